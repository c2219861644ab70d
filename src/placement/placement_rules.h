// The text and row rules of identifying, deleting and copying placed items, as functions of plain
// values and rows, so that each rule runs with no window: the balloon hints, the selection
// outline and the ends that go with a component. The drop and snap arithmetic they build on is
// the plan's (plan/drop_rules.h).
#pragma once

#include "common/currency.h"
#include "common/shared_numbers.h"
#include "plan/drop_rules.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

class VirtualTable;

// The distance of a copy from its source, on both axes.
inline constexpr int ReplicaOffset = 30;

// What a placed component's balloon hint says, and whether it is shown.
struct ComponentHintFacts {
    int typeId = 0;
    QString description;
    Currency standardRate;
    Currency specialPrice;
    QString priceComment;
    int counterId = 0;
    int counterCount = 0;
    bool pricingSuppressed = false;
    bool hintsOn = false;
    double planMetres = 0; // the plan's MeasurementMtrs
    QString secondLine;    // the caption of lbComponentHint
};
struct ComponentHint {
    QString text; // title "|" body
    bool shown = false;
};
ComponentHint componentHintOf(const ComponentHintFacts& facts);
// A hint with a "|" as the balloon shows it: the title in bold above the rest.
QString balloonTextOf(const QString& hint);

// The selection outline: a filled right triangle in the top-right corner of a glyph-sized
// picture, legs 5 + glyph div 2 long, written into the pixels.
void drawSelectionTriangle(QImage& picture, int glyph, const QColor& colour);

// The line ends to delete with a component: every end of plan whose ComponentLink is name and
// the other end of its line, from the rows (so no half line is left), each tag once, in the order
// the linked rows were made. The table's index and current row are left as they are.
QVector<int> lineEndsOfComponent(VirtualTable& lines, int plan, const QString& name);
// The positions, in the table's current order, of the line end rows of plan whose ComponentLink
// is name, found by one pass over the rows: ordering the lines for one component costs more and
// tells every view of them twice.
QVector<int> lineRowsOfComponent(const VirtualTable& lines, int plan, const QString& name);
