/*
 * Supplies rules for placed components that work on the facts, pictures and tables passed in,
 * without reaching for a window. Hint text is built as a title and a second part split by a bar,
 * and balloonTextOf later turns that form into rich text. The line queries build on each other:
 * the ends of a component's lines are gathered from the rows that link to it.
 */
#include "placement/placement_rules.h"

#include "common/number_text.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QSet>
#include <algorithm>
#include <vector>

ComponentHint componentHintOf(const ComponentHintFacts& f) {
    ComponentHint hint;
    if (f.typeId == MeasurementMarkerTypeId) {
        const QString title =
            f.planMetres <= 1
                ? QStringLiteral(
                      "Position markers to known dimension and enter value into Plan Details")
                : "Measurement for Cable Calculations = " + FloatToStr(f.planMetres) + " mtrs";
        hint.text = title + "|" + "Drag and Drop to Move, Right Click for Menu Options";
        // With no usable dimension the marker's hint appears even when hints are off, because it
        // tells the user what to do next.
        hint.shown = f.hintsOn || f.planMetres <= 1;
        return hint;
    }
    QString text = f.description;
    // A special price of zero counts as none, and the standard rate is shown instead.
    if (!f.pricingSuppressed && f.typeId != ComponentLabelTypeId) {
        text += f.specialPrice == Currency() ? "   Price $ " + CurrToStr(f.standardRate)
                                             : "   Special Price $ " + CurrToStr(f.specialPrice);
    }
    if (f.counterId == CircuitCounterTypeId)
        text += "        Circuits = " + QString::number(f.counterCount);
    hint.text = text + "   " + f.priceComment + "|" + f.secondLine;
    hint.shown = f.hintsOn;
    return hint;
}

namespace {

// Rich text folds runs of blanks into one; the hint's columns of blanks are kept as they are.
QString htmlKeepingBlanks(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

} // namespace

QString balloonTextOf(const QString& hint) {
    // Only the first bar splits the hint; text without one is returned unchanged and unescaped.
    const int bar = hint.indexOf('|');
    if (bar < 0)
        return hint;
    return "<b>" + htmlKeepingBlanks(hint.left(bar)) + "</b><br>" +
           htmlKeepingBlanks(hint.mid(bar + 1));
}

void drawSelectionTriangle(QImage& picture, int glyph, const QColor& colour) {
    if (picture.isNull())
        return;
    // setPixel needs a 32-bit format here, since in an indexed picture the value would be taken as
    // a colour table index.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    // For a glyph of 16, n is 13: row 0 fills x 15 down to 3, and row 12 only x 15, a right angle
    // in the glyph's top-right corner. Pixels outside the picture are skipped.
    const int n = 5 + glyph / 2;
    const QRgb rgb = colour.rgba();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n - j; ++i) {
            const int x = glyph - 1 - i;
            if (x >= 0 && x < picture.width() && j < picture.height())
                picture.setPixel(x, j, rgb);
        }
}

QVector<int> lineRowsOfComponent(const VirtualTable& lines, int plan, const QString& name) {
    QVector<int> rows;
    const TableField tab(lines, "TabLocationTag");
    const TableField link(lines, "ComponentLink");
    // A row whose plan or link is null never matches, whatever plan or name is asked for.
    for (int p = 0, n = lines.recordCount(); p < n; ++p)
        if (!tab.isNullAt(lines, p) && tab.intAt(lines, p) == plan && !link.isNullAt(lines, p) &&
            link.textAt(lines, p) == name)
            rows << p;
    return rows;
}

QVector<int> lineEndsOfComponent(VirtualTable& lines, int plan, const QString& name) {
    QVector<int> tags;
    if (name.isEmpty() || lines.isEmpty())
        return tags;
    // The linked rows, taken in the order they were made.
    const TableField tag(lines, "LineTag");
    const TableField other(lines, "OtherEndTag");
    std::vector<std::pair<Bookmark, int>> linked;
    for (const int p : lineRowsOfComponent(lines, plan, name))
        linked.emplace_back(lines.bookmarkAt(p), p);
    // Pairs sort by bookmark first, so the row position only travels along.
    std::sort(linked.begin(), linked.end());
    // Keeps each tag once, at its first appearance: rows with ends 3, 7 and then 7, 9 give 3, 7,
    // 9.
    QSet<int> seen;
    for (const auto& [row, p] : linked)
        for (const int t : {tag.intAt(lines, p), other.intAt(lines, p)})
            if (!seen.contains(t)) {
                seen.insert(t);
                tags.append(t);
            }
    return tags;
}
