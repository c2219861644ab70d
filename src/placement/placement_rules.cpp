#include "placement/placement_rules.h"

#include "common/number_text.h"
#include "plan/plan_geometry.h"
#include "platform/table/virtual_table.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

ShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                        bool doubleClick) {
    ShiftState s;
    s.shift = modifiers.testFlag(Qt::ShiftModifier);
    s.ctrl = modifiers.testFlag(Qt::ControlModifier);
    s.alt = modifiers.testFlag(Qt::AltModifier);
    s.left = buttons.testFlag(Qt::LeftButton);
    s.right = buttons.testFlag(Qt::RightButton);
    s.middle = buttons.testFlag(Qt::MiddleButton);
    s.doubleClick = doubleClick;
    return s;
}

int snapStepOf(bool gridVisible, const QString& gridSizeText) {
    if (!gridVisible)
        return 1;
    return std::max(1, StrToIntDef(gridSizeText.trimmed(), 1));
}

PlacementSpot placementSpot(QPoint press, int glyph, QSize page, QPoint scroll, int step) {
    auto axis = [glyph](int v, int extent, int pos) {
        v -= glyph / 2;
        if (v < 0)
            v = 0;
        if (v > extent - glyph + pos)
            v = extent - glyph + pos;
        return v;
    };
    PlacementSpot spot;
    spot.clamped = QPoint(axis(press.x(), page.width(), scroll.x()),
                          axis(press.y(), page.height(), scroll.y()));
    spot.shown = QPoint(snapToGrid(spot.clamped.x() - scroll.x(), step),
                        snapToGrid(spot.clamped.y() - scroll.y(), step));
    spot.plan = spot.shown + scroll;
    return spot;
}

QPoint secondEndOffset(int kind, QSize imageSize, QSize viewport) {
    if (kind != ImageItemKind)
        return QPoint(LineEndSize, LineEndSize);
    return QPoint(std::min(imageSize.width(), viewport.width() / 3),
                  std::min(imageSize.height(), viewport.height() / 3));
}

int scrollAllowanceOf(int range, int viewport) {
    return range > viewport ? ScrollBarAllowance : 0;
}

bool dropStaysInPlace(int dx, int dy, int w, int h) {
    return dx >= 0 && dx <= w && dy >= 0 && dy <= h;
}

int droppedShown(int location, int delta, int scroll, int high, int step) {
    int v = location + delta - scroll;
    if (v < 0)
        v = 0;
    if (high != Unbounded && v > high)
        v = high;
    return snapToGrid(v, step);
}

QPoint attachedEndLocation(QPoint componentLocation, int glyph) {
    const int d = (glyph - LineEndSize) / 2;
    return componentLocation + QPoint(d, d);
}

std::optional<QString> measurementText(const QString& pattern, QPoint a, QPoint b, double metres,
                                       int markerPixels) {
    // Missing markers (-1) or markers on top of each other (0) give no scale: the old text
    // stays rather than a division by zero.
    if (markerPixels <= 0)
        return std::nullopt;
    const double dx = std::abs(double(b.x() - a.x()));
    const double dy = std::abs(double(b.y() - a.y()));
    const double w = RoundTo(dx * metres / markerPixels, 1);
    const double l = RoundTo(dy * metres / markerPixels, 1);
    const double d = RoundTo(std::sqrt(dx * dx + dy * dy) * metres / markerPixels, 1);
    const double area = RoundTo(w * l, 1);
    QString text = pattern;
    const struct {
        const char* token;
        double value;
    } tokens[] = {{"W.W", w}, {"L.L", l}, {"D.D", d}, {"A.A", area}};
    for (const auto& t : tokens)
        text.replace(QString::fromLatin1(t.token), FloatToStr(t.value), Qt::CaseInsensitive);
    return text;
}

ComponentHint componentHintOf(const ComponentHintFacts& f) {
    ComponentHint hint;
    if (f.typeId == MeasurementMarkerTypeId) {
        const QString title =
            f.planMetres <= 1
                ? QStringLiteral(
                      "Position markers to known dimension and enter value into Plan Details")
                : "Measurement for Cable Calculations = " + FloatToStr(f.planMetres) + " mtrs";
        hint.text = title + "|" + "Drag and Drop to Move, Right Click for Menu Options";
        hint.shown = f.hintsOn || f.planMetres <= 1;
        return hint;
    }
    QString text = f.description;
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
    const int bar = hint.indexOf('|');
    if (bar < 0)
        return hint;
    return "<b>" + htmlKeepingBlanks(hint.left(bar)) + "</b><br>" +
           htmlKeepingBlanks(hint.mid(bar + 1));
}

void drawSelectionTriangle(QImage& picture, int glyph, const QColor& colour) {
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    const int n = 5 + glyph / 2;
    const QRgb rgb = colour.rgba();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n - j; ++i) {
            const int x = glyph - 1 - i;
            if (x >= 0 && x < picture.width() && j < picture.height())
                picture.setPixel(x, j, rgb);
        }
}

QVector<int> lineEndsOfComponent(VirtualTable& lines, int plan, const QString& name) {
    QVector<int> tags;
    if (name.isEmpty() || lines.isEmpty())
        return tags;
    // The linked rows are found by a pass over the rows, taken in the order they were made:
    // ordering the lines for one component costs more and tells every view of them twice.
    const int tab = lines.fieldIndex("TabLocationTag");
    const int link = lines.fieldIndex("ComponentLink");
    const int tag = lines.fieldIndex("LineTag");
    const int other = lines.fieldIndex("OtherEndTag");
    std::vector<std::pair<Bookmark, int>> linked;
    for (int p = 0, n = lines.recordCount(); p < n; ++p)
        if (!lines.isNullAt(p, tab) && lines.integerAt(p, tab) == plan &&
            !lines.isNullAt(p, link) && lines.textAt(p, link) == name)
            linked.emplace_back(lines.bookmarkAt(p), p);
    std::sort(linked.begin(), linked.end());
    QSet<int> seen;
    for (const auto& [row, p] : linked)
        for (const int t : {lines.integerAt(p, tag), lines.integerAt(p, other)})
            if (!seen.contains(t)) {
                seen.insert(t);
                tags.append(t);
            }
    return tags;
}
