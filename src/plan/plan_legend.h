// The plan legend with no window: counting a plan's components per type into the catalogue's
// Legend column, the order of the entries, wrapping a description to the column, the layout of
// symbols and texts in columns and rows, and drawing it all into the legend picture. Text sizes
// come from a replaceable measure, since fonts differ from machine to machine.
#pragma once

#include "common/text_measure.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>
#include <functional>

class VirtualTable;

inline constexpr int LegendColumnWidth = 175;
// The room a description leaves beside the symbol within a column.
inline constexpr int LegendTextWidth = LegendColumnWidth - 35;
// The height of a legend with its heading only, and the least surface it is drawn on.
inline constexpr int LegendHeadingHeight = 30;

// The legend's fonts: Arial in points at 96 pixels to the inch; the heading is bold.
QFont legendFont(int points, bool bold);

// The measure every legend is laid out with; tests replace it (null restores the fonts' own).
const TextMeasure& legendTextMeasure();
void setLegendTextMeasure(const TextMeasure* measure);

// Wraps a text to maxWidth pixels: "~" + the lines separated by "~" + "~~". A line breaks at its
// last space before the limit; a word with no space since the line began is broken with "-".
QString formatLegendDescription(const QString& description, const TextMeasure& measure,
                                const QFont& font, int maxWidth);

// One component type on the legend, in the order it is listed.
struct LegendEntry {
    int typeId = 0;
    QString description;
    int count = 0;
    int glyphSize = 16;
    QImage symbol;
};

struct LegendTextLine {
    QPoint at; // top-left of the text
    QString text;
};
struct LegendPlacedEntry {
    QPoint symbolAt;
    QImage symbol;
    QVector<LegendTextLine> lines;
};
struct LegendLayout {
    int width = 0;  // columns x 175
    int height = 0; // LegendHeadingHeight without entries
    QVector<LegendPlacedEntry> entries;
};

// Columns fill each row from the left, at x = 10, 185, 360, ...; the rows start at y = 30 and are
// at least 16 high. Entries with a count of 0 are left out.
LegendLayout layoutLegend(const QVector<LegendEntry>& entries, int columns,
                          const TextMeasure& measure, const QFont& textFont);

// The legend picture: layout.width x layout.height, white, "Legend" at (10, 5), the symbols and
// texts; whatever lies below surfaceHeight (twice the frame's height) is cut off.
QImage drawLegend(const LegendLayout& layout, int surfaceHeight, int fontSize);

// The surface height for a frame of height frameHeight: twice it, and never below the heading
// (a frame of no height, or with crossed handles, has none of its own).
int legendSurfaceHeight(int frameHeight);

// Left of the hidden legend panel in a window of the given client width: the stored position,
// never past the right edge; 0 means at the right edge.
int legendPanelLeft(int legendPosition, int clientWidth);

// The sort options: 0 by description, 1 by palette page and then description.
QString legendOrderIndex(int sortOption);

// What building a legend reads besides the tables.
struct LegendBuild {
    int plan = 0;
    int columns = 1;
    int fontSize = 9;
    int sortOption = 0;
    int frameHeight = 0;
    // The symbol of a type's GlyphImageFile: the file in the symbol folder, or the default one.
    std::function<QImage(const QString& glyphImageFile)> symbol;
};
struct LegendResult {
    LegendLayout layout;
    QImage picture;
    int entryCount = 0; // components counted
};

// Counts the plan's components by type into vtComponents' Legend column (types missing from the
// catalogue or not shown on legends are left out), lists the counted types in the sort order, and
// draws the legend. Only rows whose count changes are posted, with the catalogue table's
// after-post handler held back: the working counts are no catalogue change. vtPlacedComponents is
// left on its current row, ordered by ComponentTag; vtComponents ordered by ComponentTypeID.
LegendResult compileLegend(VirtualTable& vtPlacedComponents, VirtualTable& vtComponents,
                           const LegendBuild& build);
