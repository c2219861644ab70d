// The plan frame's rules with no window: the frames that the frame actions set, the alignment
// check of line ends, components and the legend against the frame, its report, and the
// zoom-to-frame and scroll-to-frame arithmetic. Positions are plan coordinates.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <optional>

// The action codes kept in the frame menu's Tag.
enum PlanFrameAction : int {
    FramePageAtOrigin = 0,       // the page area at the plan's origin (projects being read)
    FrameScreen = 1,             // the visible page area at the scroll position
    FramePicture = 2,            // the zoomed plan picture
    FramePictureWithMargin = 3,  // the same with a margin
    FrameItemsAndLegend = 4,     // line ends, components and legend, with a margin
    FrameItemsLegendPicture = 5, // those and the picture, with a margin
    FrameCheck = 6,              // the alignment check, silent when all is well
    FrameCheckReportingOk = 7,   // the alignment check that also reports success
};

// The names of the frame's two corner handles and of the legend's corner item on the plan page.
inline const QString TopLeftHandle = QStringLiteral("ExportTopLeft");
inline const QString BottomRightHandle = QStringLiteral("ExportBottomRight");
inline const QString LegendCorner = QStringLiteral("LegendCorner");

inline constexpr int FrameHandleSize = 25;
inline constexpr int FrameMargin = 50;
// Line ends, and components for the check, count as 16 x 16 pixels.
inline constexpr int FrameCheckItemSize = 16;

// A placed item of the plan: its top-left corner and its size (16 for a line end, the glyph
// size for a component).
struct FrameItem {
    int x = 0;
    int y = 0;
    int size = FrameCheckItemSize;
};

// What a frame action and the check read of one plan.
struct PlanFrameInput {
    int code = FrameCheck;
    // The frame: the top-left handle's position and the bottom-right edges (the bottom-right
    // handle's position + 25), one past the last framed pixel.
    int TLX = 0, TLY = 0, BRX = 0, BRY = 0;
    // The legend corner: LL, LT its position, LR, LB that plus its width and height.
    int LL = 0, LT = 0, LR = 0, LB = 0;
    // Scroll-bar allowances (18 where a bar is shown), the page's size and the scroll position.
    int ax = 0, ay = 0;
    QSize page;
    QPoint scroll;
    // The plan picture.
    long double zoom = 1;
    int HorizontalOffset = 0, VerticalOffset = 0, ImageWidth = 0, ImageHeight = 0;
    // The plan's rows in their tables' order.
    QVector<FrameItem> lineEnds;
    QVector<FrameItem> components;
};

struct FrameCheckCounts {
    int endsOutside = 0;
    int endsInLegend = 0;
    int componentsOutside = 0;
    int componentsInLegend = 0;
    bool legendOutside = false;
    int total() const {
        return endsOutside + endsInLegend + componentsOutside + componentsInLegend +
               (legendOutside ? 1 : 0);
    }
};

// The box of line ends and components that actions 4 and 5 frame. Line ends start it at the first
// end (0 without one); a corner still at 0 then takes the first component's position.
struct FrameItemBox {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};
FrameItemBox frameItemBox(const QVector<FrameItem>& lineEnds, const QVector<FrameItem>& components);

// The check of codes 6 and 7: an item is inside the frame only strictly within it, and under the
// legend when it overlaps the legend's box; the legend must lie strictly inside the frame.
FrameCheckCounts checkFrameAlignment(const PlanFrameInput& in);

// A frame as an action sets it: x2, y2 one past the last framed pixel.
struct PlanFrameRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QPoint topLeftHandle() const { return QPoint(x1, y1); }
    QPoint bottomRightHandle() const { return QPoint(x2 - FrameHandleSize, y2 - FrameHandleSize); }
    // The bottom-right handle lies left of or above the top-left one: no frame to set.
    bool crossed() const { return x2 - FrameHandleSize < x1 || y2 - FrameHandleSize < y1; }
};

// The frame of actions 0 to 5; nullopt for the checks (6, 7) and unknown codes.
std::optional<PlanFrameRect> planFrameOf(const PlanFrameInput& in);

// The refusal of a frame action whose result would have crossed handles.
QString crossedFrameActionText();
// The refusal of zoom-to-frame on crossed handles.
QString crossedFrameZoomText();

// The timed message of the check: shown with caption and text for ms milliseconds, or hidden
// (mode empty) when all is well and the code does not report success.
struct AlignmentReport {
    QString caption;
    QString text;
    QString mode; // "Show", or empty to hide
    int milliseconds = 0;
};
QString alignmentCheckText(const FrameCheckCounts& counts);
AlignmentReport alignmentReport(int code, const FrameCheckCounts& counts,
                                const QString& planCaption);

// The zoom multiplier that makes the framed area fill the scroll box (0.95 of the exact fit),
// from the top-left handle, the bottom-right handle and the box less its allowances; nullopt when
// the handles are crossed (the frame has no width or height to divide by) or the box is empty.
std::optional<long double> frameZoomMultiplier(QPoint topLeftHandle, QPoint bottomRightHandle,
                                               QSize usableBox);
// The zoom percentage after that: Floor(present x multiplier), never below minimumPercent.
int frameZoomPercent(int presentPercent, long double multiplier, int minimumPercent);

// The scroll position that brings the frame's top-left corner to the top-left of the visible
// area: each direction that scrolls (its range exceeds the viewport) goes to the corner, the
// other keeps its position.
QPoint scrollToFrame(QPoint topLeftHandle, QPoint scroll, QSize range, QSize viewport);
