// Importing parts of another saved project: the choices a plan of it offers, which of its
// components and line ends come in, their new numbers, and how client details and memo lines
// join the open project's. Plain functions over the source as read (staged) and plain values, so
// a test calls each rule without a window; the project list window's import page is their view.
#pragma once

#include "model/project_rows.h"
#include "project/project_file_reader.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class VirtualTable;

// The heading of the line kind choices.
inline constexpr const char* ImportLineKindCategory = "ITEMS by TYPE";

// The choice key of a free line: "Width=" + width, two blanks, "Solid" (style 0) or "Dashed",
// two blanks for the straight kinds 0 to 6; "Curve", "Image", "Memo", "Path", "Label" for 7 to 11;
// "Measurement" for plan measurements (12); empty for a kind the program does not draw.
QString importLineKindKey(int width, int style, int kind);

// A plan of the source is known by its number and caption joined by "-" (3-Ground Floor), so
// two plans of one caption stay apart.
QString importPlanKey(const PlanRow& plan);
// The position in source.plans of the plan with that key, or -1.
int importPlanIndex(const StagedProject& source, const QString& key);

// The component suite as the import reads it: a type's palette tab and description.
class ImportSuite {
public:
    // Reads ComponentTypeID, TabName and ComponentDescription; the first row of a type counts,
    // as a locate finds it. Without a table the suite holds no type.
    explicit ImportSuite(const VirtualTable* components);
    bool holds(int typeId) const { return types_.contains(typeId); }
    QString tabName(int typeId) const { return types_.value(typeId).tabName; }
    QString description(int typeId) const { return types_.value(typeId).description; }

private:
    struct Type {
        QString tabName;
        QString description;
    };
    QHash<int, Type> types_;
};

// One choice offered for a plan (a row of vtImportControl).
struct ImportChoice {
    QString Category;    // the type's palette tab, or ImportLineKindCategory
    QString Description; // the description stored with the placed components, or the line key
    int ComponentTypeID = 0;
    QString LineTypeID; // the line kind key; empty for a component type
    bool operator==(const ImportChoice&) const = default;
};

// The choices of the plan at planIndex, ordered by Category, then Description, one per pair: a
// component type the suite holds, under the description its components carry in the source, and
// a line kind for each kind of the lines with no end on a component (lines on components follow
// their components).
QVector<ImportChoice> importChoices(const StagedProject& source, int planIndex,
                                    const ImportSuite& suite);

// The lines of a set of line ends: the indexes of the ends that name each other, the end with the
// lower number first; an end whose partner is not among them is a line of its own (second -1).
struct ImportLine {
    int first = -1;
    int second = -1;
};
QVector<ImportLine> importLines(const QVector<LineEndRow>& ends);

// Which line ends come in, one flag per end: both ends of a line or neither. A line with ends on
// components comes in when each of those components comes in (named "Comp" + source number in
// importedComponents); a line on no component when its kind key (of its first end) is chosen.
QVector<bool> importedLineEnds(const QVector<LineEndRow>& ends,
                               const QSet<QString>& importedComponents,
                               const QSet<QString>& chosenLineKinds);

// Gives the ends new numbers in their order: each line takes the next pair T, T + 1 of the
// counter (which grows by 2 per line), its lower-numbered end T and the other T + 1, each naming
// the other; ComponentLink is relinked through newComponentNumber (source number -> new).
void renumberLineEnds(QVector<LineEndRow>& ends, int& nextLineTag,
                      const QHash<int, int>& newComponentNumber);

struct ImportCounters {
    int plan = 1;
    int component = 1;
    int lineEnd = 1000000;
};

struct ImportedPlan {
    PlanRow plan;
    QVector<PlacedComponentRow> components;
    QVector<LineEndRow> lineEnds; // the free ends in file order, then those on components
    // Source component number -> new number (vtImportedComponetNumbersXRef), one for each of
    // components at the same position.
    QVector<QPair<int, int>> componentNumbers;
    ImportCounters next;
};

// The plan at planIndex with the chosen component types and line kinds, renumbered from the
// counters: the plan takes the plan counter, every component the next component number (its
// description from the suite when it holds the type), component labels always come (those whose
// labelled component stays out lose their line and are removed afterwards), and the lines as
// importedLineEnds says, each with a new pair of numbers.
ImportedPlan importPlan(const StagedProject& source, int planIndex, const QSet<int>& chosenTypes,
                        const QSet<QString>& chosenLineKinds, const ImportCounters& counters,
                        const ImportSuite& suite);

// Appends a row to xref (SourceNumber, NewImportNumber, ComponentTypeID) for each component of
// imported, in their order: one pass, whatever the number of components.
void fillComponentNumberXRef(VirtualTable& xref, const ImportedPlan& imported);

// The open project's client details (in the order of ClientDetailKeys) after the source's
// records: with overwrite each record's value replaces the field's, an empty one included;
// without it only an empty field takes the value.
QStringList mergeClientDetails(const QStringList& current,
                               const QVector<QPair<QString, QString>>& records, bool overwrite);

// A memo's text with lines added after the lines it holds.
QString memoWithLinesAdded(const QString& text, const QStringList& lines);

// The component labels (names) of placed that no line end of lines names: an import removes
// them, wherever they stand.
QStringList unlinkedComponentLabels(const VirtualTable& placed, const VirtualTable& lines);

// The number a plan added now takes: the plan counter, or past the highest plan number of
// planDetails when the counter has fallen behind it.
int newPlanNumber(const VirtualTable& planDetails, int counter);
