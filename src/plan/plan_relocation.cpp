// Relocation of plan positions and the plan details window's bookkeeping; see the header.
#include "plan/plan_relocation.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "plan/plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Trunc of an extended product, kept within the integer range (a damaged row never overflows).
int truncatedIncrement(int value, int fixedPoint, double ratio) {
    // The subtraction is widened to 64 bits because the difference of two ints can exceed an int.
    // With value 300, fixed point 100 and ratio 0.5 the increment is 100.
    const long double increment =
        (long double)((long long)value - (long long)fixedPoint) * (long double)ratio;
    const long double cut = std::trunc(increment);
    // Only NaN differs from itself. It would pass through the clamp below, and converting it to
    // int is undefined; infinities are handled by the clamp.
    if (!(cut == cut))
        return 0;
    return int(std::clamp(cut, (long double)std::numeric_limits<int>::min(),
                          (long double)std::numeric_limits<int>::max()));
}

int saturated(long long v) {
    return int(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

double zoomRatio(double newPercent, int oldPercent) {
    // A ratio of 0 makes the zoom increment 0, so positions then follow the move alone. Going from
    // 100 to 150 percent gives 0.5.
    if (oldPercent <= 0)
        return 0.0;
    return double((long double)newPercent / (long double)oldPercent - 1.0L);
}

int relocatedCoordinate(int value, int move, int fixedPoint, double ratio) {
    // The increment is taken from the value before the move, since the fixed point is also a
    // position from before it: 300 moved by 20 about 100 at ratio 0.5 gives 300 + 20 + 100 = 420.
    return saturated((long long)value + move + truncatedIncrement(value, fixedPoint, ratio));
}

int relocatedLegendCoordinate(int value, int move, int fixedPoint, double ratio) {
    // Only the moved value is raised to 0, so the result can still be negative: 30 moved by -50
    // about 100 at ratio 0.5 gives 0 - 35 = -35.
    const long long moved = std::max<long long>((long long)value + move, 0);
    return saturated(moved + truncatedIncrement(value, fixedPoint, ratio));
}

QPoint PlanRelocation::point(QPoint p) const {
    return QPoint(relocatedCoordinate(p.x(), move.x(), fixed.x(), ratio),
                  relocatedCoordinate(p.y(), move.y(), fixed.y(), ratio));
}

PlanFrameHandles relocatedFrameHandles(const PlanFrameHandles& handles, const PlanRelocation& r) {
    PlanFrameHandles out;
    const QPoint tl = r.point(handles.topLeft);
    out.topLeft = QPoint(std::max(tl.x(), 0), std::max(tl.y(), 0));
    const QPoint br = r.point(handles.bottomRight);
    // This measures from the top-left already raised to 0, so that corner must be settled first. A
    // top-left relocated to -30 and a bottom-right to 10 end at 0 and 25.
    out.bottomRight = QPoint(std::max(br.x(), out.topLeft.x() + PlanHandleSize),
                             std::max(br.y(), out.topLeft.y() + PlanHandleSize));
    out.legend =
        QPoint(relocatedLegendCoordinate(handles.legend.x(), r.move.x(), r.fixed.x(), r.ratio),
               relocatedLegendCoordinate(handles.legend.y(), r.move.y(), r.fixed.y(), r.ratio));
    return out;
}

bool addChangeLetter(QString& letters, char letter) {
    if (letters.contains(QLatin1Char(letter)))
        return false;
    letters += QLatin1Char(letter);
    return true;
}

PlanSaveSteps planSaveSteps(const QString& letters, bool adjustPositions,
                            const QString& frameState) {
    auto has = [&](char c) { return letters.contains(QLatin1Char(c)); };
    PlanSaveSteps s;
    // These two steps are set before the return below, so they apply even when positions are not
    // adjusted.
    s.legendPosition = has(PlanChange::LegendColumns);
    s.countChange = !letters.isEmpty();
    if (!adjustPositions)
        return s;
    const bool carried =
        has(PlanChange::Name) || has(PlanChange::Location) || has(PlanChange::Zoom);
    s.components = carried;
    // A new distance alone touches the lines but leaves the components as they are.
    s.lines = carried || has(PlanChange::Measurement);
    s.measurementText = has(PlanChange::Measurement);
    s.cableLengths = has(PlanChange::Measurement);
    // The frame step depends on no letter, so a tab order change alone also relocates a frame in
    // any other state.
    s.frame = frameState != QLatin1String("SCREEN");
    return s;
}

QString measurementItemText(double mtrs) {
    return FloatToStr(mtrs) + QStringLiteral(" mtrs");
}

double zoomFactorOfPercent(double percent) {
    return (percent - 100) / 100 + 1;
}

ZoomInput readZoomBox(const QString& text, int percentAtShow) {
    ZoomInput in;
    double p = 0;
    const bool number = TryStrToFloat(text, p) && std::isfinite(p);
    const bool unchanged = number && p == double(percentAtShow);
    if (!number || !(p > 0) || (p < MinimumZoomPercent && !unchanged) || p > 99999) {
        // On refusal percent stays 0, so callers must check ok() first. The upper limit also
        // applies to an unchanged percentage.
        in.message = ZoomBoxRefusal;
        return in;
    }
    in.percent = p;
    return in;
}

DistanceInput readDistanceBox(const QString& text) {
    DistanceInput in;
    double v = 0;
    const QString digits = DecimalsOnly(text);
    if (digits.isEmpty())
        return in; // an empty box is no distance
    // The filtered text can still fail to parse, for example with two points.
    if (!TryStrToFloat(digits, v) || !std::isfinite(v)) {
        in.message = DistanceBoxRefusal;
        return in;
    }
    in.mtrs = v;
    return in;
}

QPoint centredPicturePosition(QSize page, int legendWidth, QSize picture) {
    // A picture larger than the free area gets a negative position: page width 1000, legend 200
    // and picture 1001 give -201 / 2 = -100.
    return QPoint(((page.width() - legendWidth) - picture.width()) / 2,
                  (page.height() - picture.height()) / 2);
}

QPoint absoluteMoveTotal(QPoint total, QPoint current, QPoint target) {
    return total - current + target;
}
