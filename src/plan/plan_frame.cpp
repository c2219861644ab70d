// The plan frame's rules; see the header.
#include "plan/plan_frame.h"

#include <algorithm>
#include <cmath>

namespace {

// Ceil of a zoomed length in extended precision.
int zoomedCeil(int length, long double zoom) {
    // A partly covered pixel counts as a whole one: 1001 at zoom 0.5 is 500.5 and becomes 501.
    const long double product = std::ceil(zoom * length);
    // Written as a negated test so that NaN, which fails every ordered comparison, gives 0 too.
    // Both ends are tested before the cast because converting an out-of-range value to int is
    // undefined.
    if (!(product > -2147483648.0L))
        return 0;
    return product >= 2147483647.0L ? 2147483647 : int(product);
}

// The offsets are not zoomed, just the picture's size: offset 10 and width 1000 at zoom 0.5 give
// x2 = 10 + 500 - 1 = 509.
PlanFrameRect pictureFrame(const PlanFrameInput& in) {
    return {in.HorizontalOffset, in.VerticalOffset,
            in.HorizontalOffset + zoomedCeil(in.ImageWidth, in.zoom) - 1,
            in.VerticalOffset + zoomedCeil(in.ImageHeight, in.zoom) - 1};
}

// Left and top stop at 0 while right and bottom grow freely, so the margin can be narrower near
// the origin: x1 = 30 becomes 0, x2 = 509 becomes 559.
PlanFrameRect widened(PlanFrameRect r) {
    r.x1 = std::max(0, r.x1 - FrameMargin);
    r.y1 = std::max(0, r.y1 - FrameMargin);
    r.x2 += FrameMargin;
    r.y2 += FrameMargin;
    return r;
}

// Touching an edge counts as outside. With BRX = 100 an item at x = 84 ends at 100 and is outside,
// one at 83 passes. The item's own size is not used here.
bool outsideFrame(const PlanFrameInput& in, const FrameItem& item) {
    const int s = FrameCheckItemSize;
    return !(in.TLX < item.x && item.x + s < in.BRX && in.TLY < item.y && item.y + s < in.BRY);
}

// Edges that merely touch do not overlap: with LL = 100 an item at x = 84 is clear of the legend,
// one at 85 is under it, provided the other three tests hold too.
bool underLegend(const PlanFrameInput& in, const FrameItem& item) {
    const int s = FrameCheckItemSize;
    return item.x + s > in.LL && item.x < in.LR && item.y + s > in.LT && item.y < in.LB;
}

} // namespace

FrameItemBox frameItemBox(const QVector<FrameItem>& lineEnds,
                          const QVector<FrameItem>& components) {
    FrameItemBox box;
    // Both corners start at the bare position; the loop below adds the item size to the far
    // corner. Starting from 0 instead would stretch the box to the origin.
    if (!lineEnds.isEmpty())
        box = {lineEnds.first().x, lineEnds.first().y, lineEnds.first().x, lineEnds.first().y};
    for (const FrameItem& e : lineEnds) {
        box.minX = std::min(box.minX, e.x);
        box.minY = std::min(box.minY, e.y);
        box.maxX = std::max(box.maxX, e.x + FrameCheckItemSize);
        box.maxY = std::max(box.maxY, e.y + FrameCheckItemSize);
    }
    if (!components.isEmpty()) {
        // A corner at 0 counts as not set yet.
        const FrameItem& c = components.first();
        // Without this step a plan with components alone would keep a minimum of 0. One component
        // of size 32 at (200, 150) sets both corners to its position, and the loop below then
        // makes the box 200, 150 to 232, 182.
        if (box.minX == 0)
            box.minX = c.x;
        if (box.minY == 0)
            box.minY = c.y;
        if (box.maxX == 0)
            box.maxX = c.x;
        if (box.maxY == 0)
            box.maxY = c.y;
    }
    for (const FrameItem& c : components) {
        box.minX = std::min(box.minX, c.x);
        box.minY = std::min(box.minY, c.y);
        box.maxX = std::max(box.maxX, c.x + c.size);
        box.maxY = std::max(box.maxY, c.y + c.size);
    }
    return box;
}

// The two tests are independent, so one item can count both as outside the frame and as under the
// legend, and total() can exceed the number of items.
FrameCheckCounts checkFrameAlignment(const PlanFrameInput& in) {
    FrameCheckCounts counts;
    for (const FrameItem& e : in.lineEnds) {
        counts.endsOutside += outsideFrame(in, e) ? 1 : 0;
        counts.endsInLegend += underLegend(in, e) ? 1 : 0;
    }
    for (const FrameItem& c : in.components) {
        counts.componentsOutside += outsideFrame(in, c) ? 1 : 0;
        counts.componentsInLegend += underLegend(in, c) ? 1 : 0;
    }
    counts.legendOutside = !(in.LL > in.TLX && in.LR < in.BRX && in.LT > in.TLY && in.LB < in.BRY);
    return counts;
}

std::optional<PlanFrameRect> planFrameOf(const PlanFrameInput& in) {
    const int w = in.page.width();
    const int h = in.page.height();
    switch (in.code) {
    case FramePageAtOrigin:
        // A page 800 wide with an allowance of 18 gives x2 = 800 - 1 - 18 = 781; FrameScreen
        // shifts the same frame by the scroll position.
        return PlanFrameRect{0, 0, w - 1 - in.ax, h - 1 - in.ay};
    case FrameScreen:
        return PlanFrameRect{in.scroll.x(), in.scroll.y(), in.scroll.x() + w - 1 - in.ax,
                             in.scroll.y() + h - 1 - in.ay};
    case FramePicture:
        return pictureFrame(in);
    case FramePictureWithMargin:
        return widened(pictureFrame(in));
    case FrameItemsAndLegend: {
        const FrameItemBox box = frameItemBox(in.lineEnds, in.components);
        // With the legend from 400 to 500 and the items from 200 to 232, x runs from 200 to 501,
        // and the margin makes it 150 to 551.
        return widened({std::min(in.LL, box.minX), std::min(in.LT, box.minY),
                        std::max(in.LR, box.maxX) + 1, std::max(in.LB, box.maxY) + 1});
    }
    case FrameItemsLegendPicture: {
        const FrameItemBox box = frameItemBox(in.lineEnds, in.components);
        PlanFrameRect r = pictureFrame(in);
        // An item box still at the origin says nothing about the top-left corner.
        if (box.minX != 0 && box.minY != 0) {
            r.x1 = std::min(r.x1, box.minX);
            r.y1 = std::min(r.y1, box.minY);
        }
        // The far corner needs no such test: a box value of 0 cannot pull in an edge that max()
        // compares it with.
        r.x2 = std::max(r.x2, box.maxX);
        r.y2 = std::max(r.y2, box.maxY);
        r.x1 = std::min(in.LL, r.x1);
        r.y1 = std::min(in.LT, r.y1);
        r.x2 = std::max(in.LR, r.x2) + 1;
        r.y2 = std::max(in.LB, r.y2) + 1;
        return widened(r);
    }
    default:
        return std::nullopt;
    }
}

QString crossedFrameActionText() {
    return QStringLiteral("The Plan Frame was not changed:\n\nthe new frame would have its bottom "
                          "right corner above or left of its top left corner.");
}

QString crossedFrameZoomText() {
    return QStringLiteral("The Plan Frame's bottom right corner is above or left of its top left "
                          "corner.\n\nDrag the corners apart before resizing the plan to the "
                          "frame.");
}

QString alignmentCheckText(const FrameCheckCounts& counts) {
    QString text;
    const struct {
        int count;
        const char* label;
    } parts[] = {
        {counts.endsOutside, "  Line Ends Outside Frame"},
        {counts.endsInLegend, "  Line Ends Inside Legend"},
        {counts.componentsOutside, "  Components Outside Frame"},
        {counts.componentsInLegend, "  Components Inside Legend"},
    };
    // Each count above 0 gets a line of its own. With nothing to report the text stays empty.
    for (const auto& part : parts)
        if (part.count > 0)
            text += QString::number(part.count) + QLatin1String(part.label) + QLatin1Char('\n');
    if (counts.legendOutside)
        text += QStringLiteral("Part of Legend Outside Frame");
    return text;
}

AlignmentReport alignmentReport(int code, const FrameCheckCounts& counts,
                                const QString& planCaption) {
    // Findings come first, whichever check code was given. The code matters just when there are
    // none: FrameCheckReportingOk then shows a short success message, and other codes return the
    // empty mode that hides it.
    if (counts.total() > 0)
        return {"Alignment check on plan: " + planCaption, alignmentCheckText(counts), "Show",
                3000};
    if (code == FrameCheckReportingOk)
        return {"Alignment check ...", "Alignment Ok", "Show", 1000};
    return {};
}

std::optional<long double> frameZoomMultiplier(QPoint topLeftHandle, QPoint bottomRightHandle,
                                               QSize usableBox) {
    if (bottomRightHandle.x() < topLeftHandle.x() || bottomRightHandle.y() < topLeftHandle.y())
        return std::nullopt;
    if (usableBox.width() <= 0 || usableBox.height() <= 0)
        return std::nullopt;
    // Last framed pixel less first: at least 24 once the handles are not crossed.
    const long double across = bottomRightHandle.x() + FrameHandleSize - 1 - topLeftHandle.x();
    const long double down = bottomRightHandle.y() + FrameHandleSize - 1 - topLeftHandle.y();
    // The smaller ratio is taken so that both directions fit. Handles at (100, 100) and (575, 375)
    // span 499 by 299; a box of 998 by 897 gives ratios 2 and 3, so the result is about 1.9.
    const long double r = std::min(usableBox.width() / across, usableBox.height() / down);
    return r * 0.95L;
}

int frameZoomPercent(int presentPercent, long double multiplier, int minimumPercent) {
    // Rounding down keeps the frame from outgrowing the box: 33 percent times 0.5 is 16.5 and
    // becomes 16, which a minimum of 20 then raises to 20.
    const long double p = std::floor(presentPercent * multiplier);
    // The negated test sends NaN to the minimum as well; the cap below keeps the cast within int.
    if (!(p >= minimumPercent))
        return minimumPercent;
    return p >= 1000000.0L ? 1000000 : int(p);
}

QPoint scrollToFrame(QPoint topLeftHandle, QPoint scroll, QSize range, QSize viewport) {
    // The directions are decided separately: a range of 2000 x 600 in a viewport of 800 x 700
    // moves x to the handle and leaves y alone.
    return QPoint(range.width() > viewport.width() ? topLeftHandle.x() : scroll.x(),
                  range.height() > viewport.height() ? topLeftHandle.y() : scroll.y());
}
