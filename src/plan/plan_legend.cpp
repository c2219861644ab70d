// The plan legend's counting, layout and drawing; see the header.
#include "plan/plan_legend.h"

#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Not owned: a measure set here must outlive its use. Null selects the fonts' own.
const TextMeasure* replacedMeasure = nullptr;

// The catalogue table's after-post handler held back while the legend writes its counts.
class AfterPostHeldBack {
public:
    // The exchange leaves the table with an empty handler and keeps the old one, which the
    // destructor puts back on every way out of the scope.
    explicit AfterPostHeldBack(VirtualTable& table)
        : table_(table), held_(std::exchange(table.AfterPost, nullptr)) {}
    ~AfterPostHeldBack() { table_.AfterPost = std::move(held_); }
    AfterPostHeldBack(const AfterPostHeldBack&) = delete;
    AfterPostHeldBack& operator=(const AfterPostHeldBack&) = delete;

private:
    VirtualTable& table_;
    std::function<void()> held_;
};

void setLegendCount(VirtualTable& types, int count) {
    // A null count is not taken for 0, so such a row is posted once with a real 0. Rows already
    // holding the count are left unposted.
    if (!types.isNull("Legend") && types.asInteger("Legend") == count)
        return;
    types.edit();
    types.setValue("Legend", count);
    types.post();
}

} // namespace

QFont legendFont(int points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // 9 points become 12 pixels and 10 become 13. The outer and inner max keep the size at 1 or
    // more, as Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, int(std::lround(std::max(1, points) * 96.0 / 72.0))));
    font.setBold(bold);
    return font;
}

const TextMeasure& legendTextMeasure() {
    static const FontTextMeasure fonts;
    return replacedMeasure ? *replacedMeasure : fonts;
}

void setLegendTextMeasure(const TextMeasure* measure) {
    replacedMeasure = measure;
}

QString formatLegendDescription(const QString& description, const TextMeasure& measure,
                                const QFont& font, int maxWidth) {
    // Positions are 1-based as the rule counts them; at(p) is the character at position p.
    QString s = QLatin1Char('~') + description;
    // start is the position of the "~" that opens the current line, and lastSpace equals it until
    // a space is met. With one pixel per character and maxWidth 3, "AB CD" overflows at i = 4 on
    // "AB C"; the space there becomes "~", and the result is "~AB~CD~~".
    int start = 1;
    int lastSpace = 1;
    const int n = int(s.size());
    for (int i = 1; i <= n; ++i) {
        if (s.at(i - 1) == QLatin1Char(' '))
            lastSpace = i;
        // From position start + 1 up to position i + 1 (or the end of the text).
        const QString part = s.mid(start, i - start + 1);
        if (measure.textWidth(font, part) <= maxWidth)
            continue;
        if (start == lastSpace) {
            // No space since the line began: the word breaks with a hyphen before position i - 1.
            s.insert(std::max(0, i - 2), QStringLiteral("-~"));
            // This is the position of the "~" just inserted: at i = 4, "~ABCDEF" becomes
            // "~A-~BCDEF". Setting both to it marks the new line as having no space yet.
            start = i;
            lastSpace = i;
        } else {
            s[lastSpace - 1] = QLatin1Char('~');
            start = lastSpace;
        }
    }
    return s + QStringLiteral("~~");
}

LegendLayout layoutLegend(const QVector<LegendEntry>& entries, int columns,
                          const TextMeasure& measure, const QFont& textFont) {
    LegendLayout layout;
    layout.width = std::max(1, columns) * LegendColumnWidth;
    layout.height = LegendHeadingHeight;
    const int th = measure.textHeight(textFont);
    int x = 10;
    int y = LegendHeadingHeight;
    int rowH = 16;
    int bottom = 0;
    bool any = false;
    for (const LegendEntry& entry : entries) {
        // Skipped before a place is taken, so a zero count leaves no gap in the columns.
        if (entry.count == 0)
            continue;
        any = true;
        LegendPlacedEntry placed;
        placed.symbolAt = QPoint(x, y);
        placed.symbol = entry.symbol;
        const QString text = entry.description + " (" + QString::number(entry.count) + ")";
        const QStringList fields =
            formatLegendDescription(text, measure, textFont, LegendTextWidth).split('~');
        int yLine = y;
        int block = 0;
        // The text opens with "~", so field 0 is empty and is passed over; the closing "~~" yields
        // the empty field that ends the loop.
        for (int k = 1; k < fields.size() && !fields.at(k).isEmpty(); ++k) {
            // Each line is centred on the symbol's height: a 16 pixel symbol with 14 pixel text
            // moves it down by 1.
            placed.lines.append(
                {QPoint(x + entry.glyphSize + 5, yLine + (entry.glyphSize - th) / 2),
                 fields.at(k)});
            yLine += th + 5;
            block += th + 5;
        }
        layout.entries.append(placed);
        x += LegendColumnWidth;
        // The row grows to its tallest member, symbol or wrapped text, since the next row is
        // placed from this height.
        rowH = std::max({rowH, entry.glyphSize, block});
        bottom = y + rowH;
        // With two columns the width is 350 and x goes 10, 185, 360, so the row ends after the
        // second entry. A row 16 high at y = 30 puts the next at 51.
        if (x > layout.width) {
            y += 5 + rowH;
            x = 10;
            rowH = 16;
        }
    }
    // bottom was taken before any wrap, so a row that has just been filled adds no empty row to
    // the height.
    if (any)
        layout.height = bottom + 10;
    return layout;
}

int legendSurfaceHeight(int frameHeight) {
    return std::max(LegendHeadingHeight, 2 * std::max(0, frameHeight));
}

QImage drawLegend(const LegendLayout& layout, int surfaceHeight, int fontSize) {
    // At least one pixel each way, because a painter cannot open on a null image.
    QImage picture(std::max(1, layout.width), std::max(1, layout.height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setClipRect(QRect(0, 0, picture.width(), std::max(1, surfaceHeight)));
    painter.setPen(Qt::black);
    // TextDontClip lets text run past the rectangles given below, so only the clip rectangle cuts
    // it.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    painter.setFont(legendFont(fontSize, true));
    painter.drawText(QRect(10, 5, layout.width, LegendHeadingHeight), flags,
                     QStringLiteral("Legend"));
    painter.setFont(legendFont(fontSize, false));
    for (const LegendPlacedEntry& entry : layout.entries) {
        if (!entry.symbol.isNull())
            painter.drawImage(entry.symbolAt, entry.symbol);
        for (const LegendTextLine& line : entry.lines)
            painter.drawText(QRect(line.at, QSize(layout.width, 100)), flags, line.text);
    }
    return picture;
}

int legendPanelLeft(int legendPosition, int clientWidth) {
    // In a window 800 wide the limit is 625: a stored 700 gives 625, and 300 stays.
    const int rightmost = clientWidth - LegendColumnWidth;
    return legendPosition == 0 ? rightmost : std::min(legendPosition, rightmost);
}

QString legendOrderIndex(int sortOption) {
    return sortOption == 1 ? QStringLiteral("TabName;ComponentDescription")
                           : QStringLiteral("ComponentDescription");
}

LegendResult compileLegend(VirtualTable& vtPlacedComponents, VirtualTable& vtComponents,
                           const LegendBuild& build) {
    LegendResult result;
    // Declared before the pass scope and so destroyed after it: the handler is still held back
    // while that scope ends.
    AfterPostHeldBack quiet(vtComponents);
    const TablePassScope componentsPass(vtComponents);
    // All counts start from 0, so types that are not on this plan keep none from an earlier
    // legend.
    for (vtComponents.first(); !vtComponents.eof(); vtComponents.next())
        setLegendCount(vtComponents, 0);

    // Count the plan's components by type.
    VirtualTable& placed = vtPlacedComponents;
    QHash<int, int> counts;
    {
        const TablePassScope placedPass(placed);
        // This order puts the plan's rows next to each other, which lets the loop start at the
        // first match and stop at the first other tag.
        placed.setIndexFieldNames("TabLocationTag");
        const bool found = !placed.isEmpty() && placed.locate("TabLocationTag", build.plan);
        for (; found && !placed.eof() && placed.asInteger("TabLocationTag") == build.plan;
             placed.next()) {
            const int type = placed.asInteger("ComponentTypeID");
            if (!vtComponents.locate("ComponentTypeID", type) ||
                vtComponents.asString("ShowOnLegend") != QLatin1String("1"))
                continue;
            ++counts[type];
            ++result.entryCount;
        }
    }

    // The counted types in the legend's order.
    QVector<LegendEntry> entries;
    if (result.entryCount > 0) {
        // Neither order contains the Legend field, so posting counts inside the loop does not
        // change a row's place in it.
        vtComponents.setIndexFieldNames(legendOrderIndex(build.sortOption));
        for (vtComponents.first(); !vtComponents.eof(); vtComponents.next()) {
            const int type = vtComponents.asInteger("ComponentTypeID");
            const int count = counts.value(type);
            if (count == 0)
                continue;
            setLegendCount(vtComponents, count);
            LegendEntry entry;
            entry.typeId = type;
            entry.description = vtComponents.asString("ComponentDescription");
            entry.count = count;
            entry.glyphSize = vtComponents.asInteger("GlyphSize");
            // Calling an empty std::function throws, so without a symbol source the entry keeps a
            // null image, which drawLegend leaves out.
            if (build.symbol)
                entry.symbol = build.symbol(vtComponents.asString("GlyphImageFile"));
            entries.append(entry);
        }
    }

    // The same font that drawLegend sets for the entries, so the lines are wrapped for the size
    // they are drawn in.
    const QFont textFont = legendFont(build.fontSize, false);
    result.layout = layoutLegend(entries, build.columns, legendTextMeasure(), textFont);
    result.picture =
        drawLegend(result.layout, legendSurfaceHeight(build.frameHeight), build.fontSize);
    return result;
}
