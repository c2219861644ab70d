// Circuit counters: the counter substitution list ("905 906 0": the type for one curve, for two,
// ..., ended by "0") with its edits, and the recount that gives each counter of a plan the type its
// number of connection-curve ends calls for. Plain functions over texts and tables.
#pragma once

#include "common/currency.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class VirtualTable;

// A list holds at most this many types; the window refuses one more.
inline constexpr int MaxCounterSubstitutions = 8;
// The line kind whose ends a counter counts.
inline constexpr int ConnectionCurveKind = 7;

// The entries before the terminator "0", in order ("905 906 0" -> "905", "906"). A list without a
// terminator ends with its text.
QStringList counterSubstitutionEntries(const QString& list);

// The list made of entries: "905 906 0", or "0" when there are none.
QString counterSubstitutionList(const QStringList& entries);

// The type a counter with count curve ends (count > 0) takes: entry count, or the last entry when
// the list is shorter. None for an empty list or an entry that is not a whole number.
std::optional<int> counterSubstituteType(const QString& list, int count);

// The list rebuilt from the entries at the positions the digits of order name, in that order; a
// position past the last entry ends it ("905 906 912 0" with "2345678" -> "906 912 0", with
// "13245678" -> "905 912 906 0").
QString changeSubstitutionOrder(const QString& list, const QString& order);

// The list with type added at its end ("0" -> "905 0", "905 0" -> "905 906 0").
QString addCounterSubstitution(const QString& list, int type);

// What the catalogue (vtComponents) holds for a type, read without moving its cursor.
struct CatalogueType {
    QString description;
    int glyphSize = 0;
    Currency rate;
    QString glyphImageFile;
};
// The first row of the type, as a locate finds it.
std::optional<CatalogueType> findCatalogueType(const VirtualTable& components, int type);

// A counter whose shown type changed: its picture is to be reloaded.
struct CounterPictureChange {
    QString name; // the placed component's Name, also its picture's
    int glyphSize = 0;
    QString glyphImageFile;
    int iconRotation = 0;
};

// Recounts the counters (CounterComponentID 900) of plan: CounterComponentCount := the number of
// kind-7 line ends on the plan whose ComponentLink names the counter (a curve with both ends on
// one counter counts 2), then the type: the plain counter type for no curve, else the list's
// substitute; a type the catalogue has gives ComponentTypeID, ComponentDescription, GlyphSize and
// StandardRate. The catalogue is read without moving its cursor; the placed table's rows are
// edited and posted (its cursor is left on the last counter). Returns the counters whose type was
// set, in table order.
QVector<CounterPictureChange> recountCircuitCounters(VirtualTable& placed,
                                                     const VirtualTable& lines,
                                                     const VirtualTable& components, int plan,
                                                     const QString& substitutions);

class PlanPage;
class TfmMainForm;
// The recount of one plan in the main window's tables (not a change of the project), with the
// counters' new pictures on page when it is given and built (a page built later takes them from
// the rows); the placed components' cursor stays on its row.
void recountPlanCircuitCounters(TfmMainForm& f, int plan, PlanPage* page);
