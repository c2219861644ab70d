#include "cabling/line_renderer.h"

#include "cabling/connection_curve.h"
#include "common/colours.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/painted_area.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum LineKind {
    CornerHorizVert = 0,
    CornerVertHoriz = 1,
    Direct = 2,
    DogLegHorizVert = 3,
    DogLegVertHoriz = 4,
    Rectangle = 5,
    RectangleText = 6,
    ConnectionCurve = 7,
    Image = 8,
    RectangleMemo = 9,
    CablePath = 10,
    ComponentLabel = 11,
    PlanMeasurements = 12,
};

constexpr qint64 GreyTextColour = 0xFF000011;

QColor storedColour(int value) {
    return colorFromStored(qint64(quint32(value)));
}

// Halves of plan coordinates are integer halves truncated toward zero, as stored drawings expect.
int half(int v) {
    return v / 2;
}

bool penStyleFor(int lineStyle, Qt::PenStyle& style) {
    switch (lineStyle) {
    case 0:
        style = Qt::SolidLine;
        return true;
    case 1:
        style = Qt::DashLine;
        return true;
    case 2:
        style = Qt::DotLine;
        return true;
    case 3:
        style = Qt::DashDotLine;
        return true;
    case 4:
        style = Qt::DashDotDotLine;
        return true;
    default:
        return false;
    }
}

// The pen of a line. How the dashed styles look at every width, on the screen and in the export
// image alike: dashes and gaps are measured in pen widths (a dash is 4 widths, a gap 2, a dot 1),
// so a 4-pixel dashed line has dashes four times as long as a 1-pixel one and keeps its look, and
// dashes have flat ends, so wide dashes do not swallow their gaps. Solid pens have square caps
// and mitred joins, which keep the corners of routes and rectangles closed on wide pens. A width
// of 0 is a 1-pixel pen; the kinds that draw an outline skip it at width 0 before they get here.
QPen linePen(int colour, int width, Qt::PenStyle style) {
    QPen pen(storedColour(colour));
    pen.setWidth(std::max(0, width));
    pen.setStyle(style);
    pen.setCapStyle(style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // A 1-pixel pen is the same as a cosmetic one here (plan pixels are device pixels) and takes
    // the raster engine's fast path.
    pen.setCosmetic(width <= 1);
    return pen;
}

// The dash patterns of the styles, in pen widths: on, off, on, off, ...
const QVector<int>& dashPattern(Qt::PenStyle style) {
    static const QVector<int> dash{4, 2}, dot{1, 2}, dashDot{4, 2, 1, 2},
        dashDotDot{4, 2, 1, 2, 1, 2}, solid;
    switch (style) {
    case Qt::DashLine:
        return dash;
    case Qt::DotLine:
        return dot;
    case Qt::DashDotLine:
        return dashDot;
    case Qt::DashDotDotLine:
        return dashDotDot;
    default:
        return solid;
    }
}

// The rectangle of pixels a level or upright run covers, from along = from to to (exclusive),
// w pixels thick and centred on the run.
QRect runRect(QPoint p, QPoint q, int from, int to, int w) {
    if (p.y() == q.y()) {
        const int x0 = q.x() >= p.x() ? p.x() + from : p.x() - to + 1;
        return QRect(x0, p.y() - w / 2, to - from, w);
    }
    const int y0 = q.y() >= p.y() ? p.y() + from : p.y() - to + 1;
    return QRect(p.x() - w / 2, y0, w, to - from);
}

// What the painter can change, in its own coordinates: the device less anything clipped away,
// widened by margin on every side.
QRect paintableRect(const QPainter& painter, int margin) {
    QRectF view;
    if (const QPaintDevice* device = painter.device())
        view =
            painter.transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        view = view.intersected(painter.clipBoundingRect());
    return view.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

// The distances along the level or upright run from p towards q at which it enters and leaves
// view; an empty span when the run passes beside it.
std::pair<qint64, qint64> spanInView(QPoint p, QPoint q, const QRect& view) {
    const bool level = p.y() == q.y();
    const int across = level ? p.y() : p.x();
    if (across < (level ? view.top() : view.left()) ||
        across > (level ? view.bottom() : view.right()))
        return {1, 0};
    const qint64 start = level ? p.x() : p.y();
    const qint64 low = level ? view.left() : view.top();
    const qint64 high = level ? view.right() : view.bottom();
    if ((level ? q.x() : q.y()) >= start)
        return {low - start, high - start};
    return {start - high, start - low};
}

// Runs longer than this skip the dashes out of view instead of filling them one by one.
constexpr int LongDashedRun = 4096;

// A polyline in the painter's pen. Level and upright segments, which most plan lines are, are
// filled as rectangles, at a fraction of the cost of the line rasteriser and far below that of
// the path stroker that wide and dashed pens need: a solid run covers the same pixels as the
// square-capped, mitred stroke (the caps close the corners); a dashed run is cut into its dashes
// with the pattern carried on round the corners, each dash flat-ended like the pen's own.
// Slanted segments are stroked with the pen itself.
void drawPolyline(QPainter& painter, const QPoint* points, int count) {
    if (count < 2)
        return;
    const QPen& pen = painter.pen();
    const int w = std::max(1, pen.width());
    const QBrush brush = pen.brush();
    const QVector<int>& pattern = dashPattern(pen.style());
    if (pattern.isEmpty() && pen.style() != Qt::SolidLine) {
        painter.drawPolyline(points, count); // a style of Qt's own: leave it to Qt
        return;
    }
    int dash = 0;                                      // index into the pattern
    int left = pattern.isEmpty() ? 0 : pattern[0] * w; // pixels left of the current dash or gap
    for (int i = 0; i + 1 < count; ++i) {
        const QPoint p = points[i];
        const QPoint q = points[i + 1];
        if (p.x() != q.x() && p.y() != q.y()) {
            painter.drawLine(p, q);
            continue;
        }
        const int length = std::abs(q.x() - p.x()) + std::abs(q.y() - p.y());
        if (pattern.isEmpty()) {
            // Half a width beyond each end: the square caps.
            if (p.y() == q.y())
                painter.fillRect(
                    QRect(std::min(p.x(), q.x()) - w / 2, p.y() - w / 2, length + w, w), brush);
            else
                painter.fillRect(
                    QRect(p.x() - w / 2, std::min(p.y(), q.y()) - w / 2, w, length + w), brush);
            continue;
        }
        if (length <= LongDashedRun) {
            // runRect for each dash, with the run's direction worked out once: a plan has
            // thousands of dashes, and the stepping between them costs as much as their filling.
            const bool level = p.y() == q.y();
            const int start = level ? p.x() : p.y();
            const bool forward = (level ? q.x() : q.y()) >= start;
            const int side = (level ? p.y() : p.x()) - w / 2;
            const int parts = int(pattern.size());
            for (int along = 0; along < length;) {
                const int step = std::min(left, length - along);
                if (dash % 2 == 0) {
                    const int from = forward ? start + along : start - along - step + 1;
                    painter.fillRect(
                        level ? QRect(from, side, step, w) : QRect(side, from, w, step), brush);
                }
                along += step;
                left -= step;
                if (left == 0) {
                    dash = dash + 1 == parts ? 0 : dash + 1;
                    left = pattern[dash] * w;
                }
            }
            continue;
        }
        // A dashed run far longer than the view (a damaged or hostile record) would cost a
        // rectangle per dash: whole pattern periods out of view are stepped over, which leaves
        // the dash state as it was, so the dashes in view and round the corners stay in place.
        qint64 inViewFrom = 0;
        qint64 inViewTo = length;
        int period = 0;
        if (length > LongDashedRun) {
            for (int part : pattern)
                period += part * w;
            std::tie(inViewFrom, inViewTo) = spanInView(p, q, paintableRect(painter, w));
        }
        for (int along = 0; along < length;) {
            if (period > 0) {
                qint64 outside = 0; // how far the run goes on out of view from here
                if (inViewFrom > inViewTo || along > inViewTo)
                    outside = length - along;
                else if (along < inViewFrom)
                    outside = std::min<qint64>(inViewFrom, length) - along;
                if (outside > period) {
                    along += int(outside / period) * period;
                    if (along >= length)
                        break;
                }
            }
            const int step = std::min(left, length - along);
            if (dash % 2 == 0 && along + step >= inViewFrom && along <= inViewTo &&
                inViewFrom <= inViewTo)
                painter.fillRect(runRect(p, q, along, along + step, w), brush);
            along += step;
            left -= step;
            if (left == 0) {
                dash = (dash + 1) % int(pattern.size());
                left = pattern[dash] * w;
            }
        }
    }
}

void drawRoute(QPainter& painter, std::initializer_list<QPoint> points) {
    drawPolyline(painter, std::data(points), int(points.size()));
}

// A rectangle as two strokes from A: down or up to B's row, then across to B's column.
void drawBox(QPainter& painter, QPoint a, QPoint b) {
    drawRoute(painter, {a, QPoint(a.x(), b.y()), b});
    drawRoute(painter, {a, QPoint(b.x(), a.y()), b});
}

// Several collinear steps in the same direction as one stroke: a curve has one point per pixel,
// and long straight runs of it stroke faster joined.
QPolygon joinStraightRuns(const QPolygon& points) {
    if (points.size() < 3)
        return points;
    QPolygon joined;
    joined.reserve(points.size());
    joined.append(points.first());
    for (int i = 1; i + 1 < points.size(); ++i) {
        // In 64 bits: a curve's points can lie far outside the int range's square roots.
        const qlonglong inX = qlonglong(points[i].x()) - joined.last().x();
        const qlonglong inY = qlonglong(points[i].y()) - joined.last().y();
        const qlonglong outX = qlonglong(points[i + 1].x()) - points[i].x();
        const qlonglong outY = qlonglong(points[i + 1].y()) - points[i].y();
        const bool straight = inX * outY == inY * outX && inX * outX + inY * outY > 0;
        if (!straight)
            joined.append(points[i]);
    }
    joined.append(points.last());
    return joined;
}

QStringList memoLines(const QString& memo) {
    if (memo.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = memo.split(lineBreak);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // a final line break ends the last line, it starts none
    return lines;
}

// The straight form of a measurement item: its template (kept on the first end) measures a
// distance only.
bool isStraightMeasurement(const LineEndRow& first) {
    if (first.LinePath != PlanMeasurements)
        return false;
    // An upper-cased copy of the template at every paint costs more than drawing the item: an
    // ASCII template is searched in either case instead, which finds the same letters. Beyond
    // ASCII, upper-casing can make letters of its own (a ligature becomes two), so it is kept.
    const QString& text = first.Text;
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString upper = ascii ? QString() : text.toUpper();
    const auto has = [&](const char* mark) {
        return ascii ? text.contains(QLatin1String(mark), Qt::CaseInsensitive)
                     : upper.contains(QLatin1String(mark));
    };
    return has("D.D") && !has("W.W") && !has("L.L") && !has("A.A");
}

} // namespace

// ---- reading the rows ----------------------------------------------------------------------

PlanLines PlanLines::read(const VirtualTable& t, int plan) {
    PlanLines result;
    const int count = t.recordCount();
    result.tableHasRows = count > 0;
    if (count == 0)
        return result;
    const LineEndRowTable rows(t);
    const TableField lineTag(t, QStringLiteral("LineTag"));
    const TableField planTag(t, QStringLiteral("TabLocationTag"));
    const TableField otherEndTag(t, QStringLiteral("OtherEndTag"));

    // The walk goes in LineTag order whatever index the table stands on.
    struct Key {
        int lineTag;
        int position;
    };
    std::vector<Key> order(count);
    for (int p = 0; p < count; ++p)
        order[p] = {lineTag.intAt(t, p), p};
    std::stable_sort(order.begin(), order.end(),
                     [](const Key& a, const Key& b) { return a.lineTag < b.lineTag; });
    QHash<int, int> stepOfTag; // the first row of each LineTag, as Locate finds it
    stepOfTag.reserve(count);
    for (int i = 0; i < count; ++i)
        if (!stepOfTag.contains(order[i].lineTag))
            stepOfTag.insert(order[i].lineTag, i);

    int i = 0;
    while (i < count) {
        const int position = order[i].position;
        if (planTag.intAt(t, position) != plan) {
            ++i;
            continue;
        }
        const auto other = stepOfTag.constFind(otherEndTag.intAt(t, position));
        if (other == stepOfTag.constEnd()) {
            ++i; // a line without its other end draws nothing
            continue;
        }
        result.lines.append({rows.read(position), rows.read(order[other.value()].position)});
        // Go on after the second end, which normally follows the first. A second end stored
        // before the first never sends the walk back: that would revisit the same rows forever.
        i = std::max(i, other.value()) + 1;
    }
    result.cableLines = spaceCableLines(result.lines);
    result.reaches = lineReaches(result.lines, result.cableLines);
    return result;
}

QVector<CableLine> spaceCableLines(const QVector<PlanLine>& lines) {
    CableLineSpacer spacer;
    for (const PlanLine& line : lines) {
        if (line.second.LinePath != CablePath)
            continue;
        QPoint a = line.first.drawingPoint();
        QPoint b = line.second.drawingPoint();
        QString linkA = line.first.ComponentLink;
        QString linkB = line.second.ComponentLink;
        spacer.place(a, linkA, b, linkB, line.second.LineWidth, line.second.LineColour,
                     line.second.LineStyle, line.second.CablePathID);
    }
    return spacer.lines();
}

PlanLinesCache::PlanLinesCache() = default;

PlanLinesCache::~PlanLinesCache() {
    QObject::disconnect(rows_);
    QObject::disconnect(structure_);
}

const PlanLines& PlanLinesCache::lines(const VirtualTable& table, int plan) {
    if (table_ != &table) {
        QObject::disconnect(rows_);
        QObject::disconnect(structure_);
        plans_.clear();
        table_ = &table;
        rows_ = QObject::connect(&table, &VirtualTable::rowsChanged, [this] { plans_.clear(); });
        structure_ =
            QObject::connect(&table, &VirtualTable::structureChanged, [this] { plans_.clear(); });
    }
    auto known = plans_.constFind(plan);
    if (known == plans_.constEnd())
        known = plans_.insert(plan, PlanLines::read(table, plan));
    return known.value();
}

namespace {

// The box a line's strokes stay within; none for a kind that draws beyond its ends' box.
std::optional<QRect> strokedArea(const PlanLine& line) {
    switch (line.second.LinePath) {
    case CornerHorizVert:
    case CornerVertHoriz:
    case Direct:
    case DogLegHorizVert:
    case DogLegVertHoriz:
    case Rectangle:
    case ComponentLabel: {
        const int width = std::max({1, line.first.LineWidth, line.second.LineWidth});
        const int margin = width + 2; // the square caps and rounding
        return QRect(line.first.drawingPoint(), line.second.drawingPoint())
            .normalized()
            .adjusted(-margin, -margin, margin, margin);
    }
    case RectangleText:
    case ConnectionCurve:
    case Image:
    case RectangleMemo:
    case CablePath:
    case PlanMeasurements:
        return std::nullopt;
    default:
        return QRect(); // an unknown kind draws nothing
    }
}

} // namespace

std::optional<QRect> changedLinesArea(const PlanLines& before, const PlanLines& after,
                                      Qt::PenStyle startStyle) {
    // Both are in LineTag order of their first ends: walked side by side, a line of a tag in
    // only one of them was removed or added. Tags met twice (a damaged file) leave the match
    // unsure.
    const auto increasing = [](const PlanLines& plan) {
        for (int i = 1; i < plan.lines.size(); ++i)
            if (plan.lines[i].first.LineTag <= plan.lines[i - 1].first.LineTag)
                return false;
        return true;
    };
    if (!increasing(before) || !increasing(after))
        return std::nullopt;
    QRect area;
    const auto changed = [&area](const PlanLine& line) {
        const std::optional<QRect> stroked = strokedArea(line);
        if (stroked)
            area |= *stroked;
        return stroked.has_value();
    };
    // The pen style each line is drawn in: a style outside 0-4 keeps the one before it.
    Qt::PenStyle styleBefore = startStyle, styleAfter = startStyle;
    int i = 0, j = 0;
    const int afterCount = int(after.lines.size()), beforeCount = int(before.lines.size());
    while (i < afterCount || j < beforeCount) {
        const PlanLine* now = i < afterCount ? &after.lines[i] : nullptr;
        const PlanLine* was = j < beforeCount ? &before.lines[j] : nullptr;
        if (now && was && now->first.LineTag == was->first.LineTag) {
            penStyleFor(now->first.LineStyle, styleAfter);
            penStyleFor(was->first.LineStyle, styleBefore);
            const bool same =
                styleAfter == styleBefore && now->first == was->first && now->second == was->second;
            if (!same && (!changed(*now) || !changed(*was)))
                return std::nullopt;
            ++i;
            ++j;
        } else if (was && (!now || was->first.LineTag < now->first.LineTag)) {
            penStyleFor(was->first.LineStyle, styleBefore);
            if (!changed(*was))
                return std::nullopt;
            ++j;
        } else {
            penStyleFor(now->first.LineStyle, styleAfter);
            if (!changed(*now))
                return std::nullopt;
            ++i;
        }
    }
    return area;
}

QFont lineTextFont(const QString& name, int points) {
    // A size of 0 or less is a default-sized font.
    const int size = points > 0 ? points : 8;
    QFont font(name);
    font.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
    font.setBold(true);
    return font;
}

// ---- drawing -------------------------------------------------------------------------------

// A text as pixels: rendered once and blended from there on every later paint, several times
// faster than laying out and drawing the glyphs again, with the same pixels.
struct LineRenderedText {
    QImage image;
    QPoint offset; // where the text's top-left lies in the image
};

// How a block is made: a box filled with the window colour, texts with their top-left corners,
// all from the anchor.
struct LineTextLayout {
    QRect box;
    QVector<QPair<QPoint, QString>> texts;
    QPoint corner;
};

// The texts of one item (a centred text with its box, a memo's lines) as one picture, placed by
// an anchor point of the item (its centre, or the memo's first end). A block whose picture would
// not fit the budget has none and is drawn from its layout at every paint.
struct LineTextBlock {
    QImage image;
    QPoint topLeft; // of the image, from the anchor
    QPoint corner;  // a memo box's bottom-right corner, from the anchor
    bool direct = false;
    LineTextLayout layout; // kept only when direct
};

// Pictures of texts and curves kept at most, in bytes.
constexpr qint64 TextPictureBudget = 64LL * 1024 * 1024;

// The largest picture of one text or memo box; a larger one is drawn from its glyphs at each
// paint. A small part of the budget, so that a few large texts (a 500-point caption is some
// 20 MB as a picture) never push each other out and have every paint make them again.
constexpr qint64 TextPictureLimit = TextPictureBudget / 8;

bool overTextBudget(QSize size, qreal ratio) {
    return qint64(std::ceil(size.width() * ratio)) * qint64(std::ceil(size.height() * ratio)) * 4 >
           TextPictureLimit;
}

// A connection curve as pixels, placed by its picture's top-left in plan coordinates.
struct LineCurvePicture {
    QImage image;
    QPoint topLeft;
    // At a pixel ratio of 1: the picture cut into bands of rows, each cropped to its drawn pixels
    // and placed by its top-left from topLeft. A curve crosses its box slantwise, so most of the
    // box is clear, and blending the clear pixels costs reading them all at every paint.
    QVector<QPair<QPoint, QImage>> bands;
};

// Rows of a curve picture per band: fewer make more pictures to blend, more keep more clear pixels.
constexpr int CurveBandRows = 16;

// The bands of a curve picture with a pixel ratio of 1, clear bands left out.
QVector<QPair<QPoint, QImage>> curveBands(const QImage& image) {
    QVector<QPair<QPoint, QImage>> bands;
    for (int top = 0; top < image.height(); top += CurveBandRows) {
        const int rows = std::min(CurveBandRows, image.height() - top);
        int left = image.width(), right = -1;
        for (int y = top; y < top + rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        }
        if (right >= left)
            bands.append({QPoint(left, top), image.copy(left, top, right - left + 1, rows)});
    }
    return bands;
}

struct LineCurveKey {
    quint64 a, b, pen, style;
    bool operator==(const LineCurveKey& o) const {
        return a == o.a && b == o.b && pen == o.pen && style == o.style;
    }
};

static size_t qHash(const LineCurveKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.a, key.b, key.pen, key.style);
}

struct LineRenderer::Texts {
    QHash<QPair<QString, int>, QFont> fonts; // entries are never removed, so last stays valid
    const QFont* last = nullptr;
    QString lastName;
    int lastPoints = 0;
    QHash<LineCurveKey, LineCurvePicture> curves; // by ends, pen and pixel ratio
    QHash<QString, LineRenderedText> rendered;    // by font, colour, pixel ratio and text
    QHash<QString, LineTextBlock> blocks;         // by kind, font, colour, pixel ratio and text
    QString blockKey;                             // the last block looked up
    qsizetype bytes = 0;
    int made = 0;

    // Pictures of texts and curves are kept within a budget, so a plan of many of them cannot
    // grow it forever.
    void account(qsizetype more) {
        if (more > 0)
            ++made;
        if (bytes + more > TextPictureBudget) {
            rendered.clear();
            blocks.clear();
            curves.clear();
            bytes = 0;
        }
        bytes += more;
    }
};

LineRenderer::LineRenderer(const TextMeasure& measure, PictureCache& pictures)
    : measure_(measure), pictures_(pictures), texts_(std::make_unique<Texts>()) {}

LineRenderer::~LineRenderer() = default;

int LineRenderer::picturesMade() const {
    return texts_->made;
}

const QFont& LineRenderer::font(const QString& name, int points) const {
    // Neighbouring lines mostly share their font.
    if (texts_->last && texts_->lastPoints == points && texts_->lastName == name)
        return *texts_->last;
    const QPair<QString, int> key(name, points);
    auto known = texts_->fonts.constFind(key);
    if (known == texts_->fonts.constEnd())
        known = texts_->fonts.insert(key, lineTextFont(name, points));
    texts_->last = &known.value();
    texts_->lastName = name;
    texts_->lastPoints = points;
    return known.value();
}

// The largest picture of one curve the renderer keeps; a larger one is drawn each time instead.
constexpr qint64 MaxCurvePictureBytes = 16 * 1024 * 1024;

// The points' bounds with a margin, in 64 bits: ends near the integer limits give an empty
// rectangle rather than one whose size overflowed.
static QRect curveBounds(const QPolygon& points, int margin) {
    qint64 left = points.first().x(), right = left;
    qint64 top = points.first().y(), bottom = top;
    for (const QPoint& p : points) {
        left = std::min<qint64>(left, p.x());
        right = std::max<qint64>(right, p.x());
        top = std::min<qint64>(top, p.y());
        bottom = std::max<qint64>(bottom, p.y());
    }
    left -= margin;
    top -= margin;
    right += margin;
    bottom += margin;
    constexpr qint64 low = std::numeric_limits<int>::min() / 2;
    constexpr qint64 high = std::numeric_limits<int>::max() / 2;
    if (left < low || top < low || right > high || bottom > high)
        return QRect();
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

// The steps of a curve in the painter's pen.
void drawCurveSteps(QPainter& painter, const QPolygon& points) {
    const QPen& pen = painter.pen();
    if (points.size() > 1 && pen.width() <= 1 && pen.style() == Qt::SolidLine) {
        // One pixel wide: the steps as one batch of lines, with no joins to lose.
        QVarLengthArray<QLine, 256> steps;
        for (qsizetype i = 0; i + 1 < points.size(); ++i)
            steps.append(QLine(points[i], points[i + 1]));
        painter.drawLines(steps.constData(), int(steps.size()));
    } else if (points.size() > 1) {
        drawPolyline(painter, points.constData(), int(points.size()));
    } else if (points.size() == 1) {
        painter.drawPoint(points.first());
    }
}

// A connection curve from a to b in the painter's pen. A curve is a stroke per pixel of its
// longer axis, the dearest item of a plan to draw; it is drawn once into a picture of its own,
// by its ends and pen, and that picture blended on every later paint, with the same pixels.
void LineRenderer::drawCurve(QPainter& painter, QPoint a, QPoint b) const {
    const QPen& pen = painter.pen();
    const int ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    const auto pack = [](int x, int y) { return (quint64(quint32(x)) << 32) | quint32(y); };
    const LineCurveKey key{pack(a.x(), a.y()), pack(b.x(), b.y()),
                           pack(int(pen.color().rgba()), pen.width()),
                           pack(int(pen.style()), ratio)};
    auto known = texts_->curves.constFind(key);
    if (known == texts_->curves.constEnd()) {
        const QPolygon points = joinStraightRuns(connectionCurve(a, b));
        LineCurvePicture picture;
        if (!points.isEmpty()) {
            const int margin = std::max(1, pen.width()) + 2;
            const QRect bounds = curveBounds(points, margin);
            const qint64 bytes = qint64(bounds.width()) * bounds.height() * ratio * ratio * 4;
            if (bounds.isEmpty() || bytes > MaxCurvePictureBytes) {
                // Too large to keep as a picture (ends far off the page): drawn straight from its
                // bounded points each time, nothing kept.
                drawCurveSteps(painter, points);
                return;
            }
            picture.topLeft = bounds.topLeft();
            picture.image = QImage(bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.image.setDevicePixelRatio(ratio);
            picture.image.fill(Qt::transparent);
            QPainter curvePainter(&picture.image);
            curvePainter.translate(-bounds.topLeft());
            curvePainter.setPen(pen);
            drawCurveSteps(curvePainter, points);
            curvePainter.end();
            if (ratio == 1) {
                picture.bands = curveBands(picture.image);
                picture.image = QImage();
            }
        }
        qsizetype bytes = picture.image.sizeInBytes();
        for (const auto& band : std::as_const(picture.bands))
            bytes += band.second.sizeInBytes();
        texts_->account(bytes);
        known = texts_->curves.insert(key, picture);
    }
    const LineCurvePicture& picture = known.value();
    if (!picture.image.isNull())
        painter.drawImage(picture.topLeft, picture.image);
    for (const auto& [at, band] : picture.bands)
        painter.drawImage(picture.topLeft + at, band);
}

QString LineRenderer::textKey(QPainter& painter, const QFont& font, const QColor& colour,
                              const QString& text) const {
    QString key;
    writeTextKey(key, painter, font, colour, text);
    return key;
}

void LineRenderer::writeTextKey(QString& key, QPainter& painter, const QFont& font,
                                const QColor& colour, const QString& text) const {
    const int ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    const QString family = font.family();
    key.reserve(key.size() + text.size() + family.size() + 24);
    key += family;
    key += QChar(0x1e);
    // Numbers as characters of their own: cheaper than writing them out in digits.
    key += QChar(ushort(font.pixelSize()));
    key += QChar(ushort(colour.rgba() >> 16));
    key += QChar(ushort(colour.rgba() & 0xFFFF));
    key += QChar(ushort(ratio));
    key += text;
}

const QString& LineRenderer::blockKey(QChar kind, QPainter& painter, const QFont& font,
                                      const QColor& colour, const QString& text) const {
    // Written over the last key, whose room stays: a repaint looks up every block, and a fresh
    // string for each would cost more than the lookup.
    QString& key = texts_->blockKey;
    key.resize(0);
    key += kind;
    writeTextKey(key, painter, font, colour, text);
    return key;
}

const LineRenderedText& LineRenderer::renderedText(QPainter& painter, const QFont& font,
                                                   const QColor& colour,
                                                   const QString& text) const {
    const QString key = textKey(painter, font, colour, text);
    auto known = texts_->rendered.constFind(key);
    if (known != texts_->rendered.constEnd())
        return known.value();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    LineRenderedText rendered;
    rendered.offset = QPoint(std::max(2, -bounds.left()), 2);
    const QSize size(rendered.offset.x() +
                         std::max(metrics.horizontalAdvance(text), bounds.right() + 1) + 2,
                     std::max(metrics.height(), bounds.bottom() + metrics.ascent() + 1) + 4);
    if (overTextBudget(size, ratio)) // drawn from the glyphs at each paint instead
        return texts_->rendered.insert(key, rendered).value();
    rendered.image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    rendered.image.setDevicePixelRatio(ratio);
    rendered.image.fill(Qt::transparent);
    if (!text.isEmpty()) {
        QPainter textPainter(&rendered.image);
        textPainter.setFont(font);
        textPainter.setPen(colour);
        textPainter.drawText(rendered.offset + QPoint(0, metrics.ascent()), text);
    }
    texts_->account(rendered.image.sizeInBytes());
    return texts_->rendered.insert(key, rendered).value();
}

// Text with its top-left at (x, y), on a transparent background.
void LineRenderer::drawTextAt(QPainter& painter, const QFont& font, const QColor& colour, int x,
                              int y, const QString& text) const {
    if (text.isEmpty())
        return;
    const LineRenderedText& rendered = renderedText(painter, font, colour, text);
    if (!rendered.image.isNull()) {
        painter.drawImage(QPoint(x, y) - rendered.offset, rendered.image);
        return;
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
    painter.restore();
}

void LineRenderer::drawBlock(QPainter& painter, QPoint anchor, const LineTextBlock& block,
                             const QFont& font, const QColor& colour) const {
    if (!block.image.isNull()) {
        painter.drawImage(anchor + block.topLeft, block.image);
        return;
    }
    if (!block.direct)
        return;
    if (!block.layout.box.isNull())
        painter.fillRect(block.layout.box.translated(anchor), colorFromStored(StoredColor::Window));
    for (const auto& [at, text] : block.layout.texts)
        drawTextAt(painter, font, colour, anchor.x() + at.x(), anchor.y() + at.y(), text);
}

const LineTextBlock* LineRenderer::knownBlock(const QString& key) const {
    // Looked up before the block's layout is wrapped up to be made: most paints make none.
    const auto known = texts_->blocks.constFind(key);
    return known == texts_->blocks.constEnd() ? nullptr : &known.value();
}

const LineTextBlock& LineRenderer::textBlock(QPainter& painter, const QString& key,
                                             const QFont& font, const QColor& colour,
                                             const std::function<LineTextLayout()>& layout) const {
    auto known = texts_->blocks.constFind(key);
    if (known != texts_->blocks.constEnd())
        return known.value();
    const LineTextLayout laid = layout();
    QRect bounds = laid.box;
    QVector<LineRenderedText> pictures; // copies: a later text may start the budget over
    for (const auto& [at, text] : laid.texts) {
        pictures.append(renderedText(painter, font, colour, text));
        const LineRenderedText& rendered = pictures.last();
        bounds |= QRect(at - rendered.offset, rendered.image.deviceIndependentSize().toSize());
    }
    LineTextBlock block;
    block.topLeft = bounds.topLeft();
    block.corner = laid.corner;
    const qreal blockRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    bool tooLarge = overTextBudget(bounds.size(), blockRatio);
    for (int i = 0; i < laid.texts.size(); ++i)
        tooLarge = tooLarge || (pictures[i].image.isNull() && !laid.texts[i].second.isEmpty());
    if (tooLarge) {
        block.direct = true;
        block.layout = laid;
        return texts_->blocks.insert(key, block).value();
    }
    if (!bounds.isEmpty()) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        block.image = QImage(bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        block.image.setDevicePixelRatio(ratio);
        block.image.fill(Qt::transparent);
        QPainter blockPainter(&block.image);
        blockPainter.translate(-bounds.topLeft());
        if (!laid.box.isNull())
            blockPainter.fillRect(laid.box, colorFromStored(StoredColor::Window));
        for (int i = 0; i < laid.texts.size(); ++i)
            blockPainter.drawImage(laid.texts[i].first - pictures[i].offset, pictures[i].image);
    }
    texts_->account(block.image.sizeInBytes());
    return texts_->blocks.insert(key, block).value();
}

namespace {

// Whether a stroke between a and b (corners, dog legs and boxes stay within their box) in a pen
// of width can reach the painted area; with no area, every stroke can.
QRect strokedBox(QPoint a, QPoint b, int width) {
    const int margin = std::max(1, width) + 2; // the square caps and rounding
    return QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin);
}

// Whether a line of kind draws nothing but strokes within the box of its ends (or nothing).
bool drawsStrokesOnly(int kind) {
    switch (kind) {
    case RectangleText:
    case ConnectionCurve:
    case Image:
    case RectangleMemo:
    case PlanMeasurements:
        return false;
    default:
        return true;
    }
}

} // namespace

QVector<LineReach> lineReaches(const QVector<PlanLine>& lines,
                               const QVector<CableLine>& cableLines) {
    QVector<LineReach> reaches;
    reaches.reserve(lines.size());
    int styledAt = -1;
    int cableLine = 0;
    Qt::PenStyle unused = Qt::SolidLine;
    for (int i = 0; i < lines.size(); ++i) {
        const PlanLine& line = lines[i];
        LineReach reach;
        if (penStyleFor(line.first.LineStyle, unused))
            styledAt = i;
        reach.styledAt = styledAt;
        QPoint a = line.first.drawingPoint();
        QPoint b = line.second.drawingPoint();
        if (line.second.LinePath == CablePath && cableLine < cableLines.size()) {
            const CableLine& spaced = cableLines[cableLine];
            reach.cableLine = cableLine++;
            a = QPoint(spaced.X1, spaced.Y1);
            b = QPoint(spaced.X2, spaced.Y2);
        }
        reach.strokes = strokedBox(a, b, std::max(0, line.first.LineWidth));
        reach.skippable = drawsStrokesOnly(line.second.LinePath);
        reaches.append(reach);
    }
    return reaches;
}

LinePaintResult LineRenderer::paint(QPainter& painter, const PlanLines& plan, QPoint origin,
                                    Qt::PenStyle startStyle) const {
    LinePaintResult result;
    result.walked = plan.tableHasRows;
    if (plan.lines.isEmpty())
        return result;

    painter.save();
    painter.translate(-origin);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(Qt::NoBrush);
    pictures_.beginPaint();
    // A repaint of a small area (a drag image moving) strokes only the lines that reach it.
    const QRect painted = paintedArea(painter);

    // Lines put together by hand come without their reaches.
    const QVector<LineReach> own = plan.reaches.size() == plan.lines.size()
                                       ? QVector<LineReach>()
                                       : lineReaches(plan.lines, plan.cableLines);
    const QVector<LineReach>& reaches = own.isEmpty() ? plan.reaches : own;
    // Neighbouring lines mostly share their pen: it is made again only when it changes, and the
    // painter, handed the same pen, has nothing to set up.
    QPen pen;
    std::optional<std::tuple<int, int, Qt::PenStyle>> penMadeFor;
    for (int i = 0; i < plan.lines.size(); ++i) {
        const LineReach& reach = reaches[i];
        const bool inPainted = painted.isNull() || reach.strokes.intersects(painted);
        // Most lines of a small repaint are strokes outside it: their rows are not even read.
        if (!inPainted && reach.skippable)
            continue;
        const LineEndRow& first = plan.lines[i].first;
        const LineEndRow& second = plan.lines[i].second;
        const bool outline = second.LineWidth != 0;
        const bool stroke = outline && inPainted;
        if (!stroke && reach.skippable)
            continue;
        // Any style other than the five keeps the one before, the first line's the start style.
        Qt::PenStyle style = startStyle;
        if (reach.styledAt >= 0)
            penStyleFor(plan.lines[reach.styledAt].first.LineStyle, style);
        QPoint a = first.drawingPoint();
        QPoint b = second.drawingPoint();
        if (reach.cableLine >= 0) {
            const CableLine& spaced = plan.cableLines[reach.cableLine];
            a = QPoint(spaced.X1, spaced.Y1);
            b = QPoint(spaced.X2, spaced.Y2);
        }

        const std::tuple<int, int, Qt::PenStyle> penOf(first.LineColour, first.LineWidth, style);
        if (penMadeFor != penOf) {
            pen = linePen(first.LineColour, first.LineWidth, style);
            penMadeFor = penOf;
        }
        painter.setPen(pen);
        const bool straightMeasurement = isStraightMeasurement(first);
        const QPoint centre(half(a.x() + b.x()), half(a.y() + b.y()));

        switch (second.LinePath) {
        case CornerHorizVert:
            if (stroke)
                drawRoute(painter, {a, QPoint(b.x(), a.y()), b});
            break;
        case CornerVertHoriz:
            if (stroke)
                drawRoute(painter, {a, QPoint(a.x(), b.y()), b});
            break;
        case Direct:
        case CablePath:
        case ComponentLabel:
            if (stroke)
                drawRoute(painter, {a, b});
            break;
        case DogLegHorizVert: {
            const int m = half(a.x() + b.x());
            if (stroke)
                drawRoute(painter, {a, QPoint(m, a.y()), QPoint(m, b.y()), b});
            break;
        }
        case DogLegVertHoriz: {
            const int m = half(a.y() + b.y());
            if (stroke)
                drawRoute(painter, {a, QPoint(a.x(), m), QPoint(b.x(), m), b});
            break;
        }
        case Rectangle:
            if (stroke)
                drawBox(painter, a, b);
            break;
        case RectangleText:
            if (outline)
                drawBox(painter, a, b);
            drawCentredText(painter, second, centre);
            break;
        case ConnectionCurve:
            drawCurve(painter, a, b); // nothing when the ends coincide
            break;
        case Image:
            if (outline)
                drawBox(painter, a, b);
            drawPicture(painter, second, a, b);
            if (pictures_.unreadable(second.Text) &&
                !result.unreadablePictures.contains(second.Text))
                result.unreadablePictures.append(second.Text);
            break;
        case RectangleMemo: {
            const QPoint corner = drawMemo(painter, second, a);
            if (corner.x() - 8 != second.LocationX || corner.y() - 8 != second.LocationY)
                result.memoCorrections.append({second.LineTag, corner.x() - 8, corner.y() - 8});
            if (outline) {
                painter.setPen(pen);
                drawBox(painter, a, corner);
            }
            break;
        }
        case PlanMeasurements:
            if (outline) {
                if (straightMeasurement)
                    drawRoute(painter, {a, b});
                else
                    drawBox(painter, a, b);
            }
            drawCentredText(painter, second, centre);
            break;
        default:
            break; // an unknown kind draws nothing
        }
    }
    painter.restore();
    result.cableLines = plan.cableLines; // shared, so a caller compares it with the last cheaply
    return result;
}

void LineRenderer::drawCentredText(QPainter& painter, const LineEndRow& second,
                                   QPoint centre) const {
    const QFont& font = this->font(second.TextFontName, second.TextFontSize);
    const QColor colour = storedColour(second.LineColour);
    const QString& text = second.Text;
    const QString& key = blockKey(QLatin1Char('T'), painter, font, colour, text);
    const LineTextBlock* known = knownBlock(key);
    const LineTextBlock& block = known ? *known : textBlock(painter, key, font, colour, [&] {
        LineTextLayout layout;
        if (!text.contains(QLatin1Char(';'))) {
            const int hw = half(measure_.textWidth(font, text));
            const int hh = half(measure_.textHeight(font));
            // From (-hw - 5, -hh - 5) up to, not including, (hw + 5, hh + 5).
            layout.box = QRect(QPoint(-hw - 5, -hh - 5), QPoint(hw + 4, hh + 4));
            layout.texts.append({QPoint(-hw, -hh), text});
            return layout;
        }
        // Two lines, left-aligned, on no box; a third part is not shown.
        const QString wrapped = QLatin1Char(';') + text + QLatin1Char(';');
        const QString line1 = GetText(wrapped, QStringLiteral(";;"), 1);
        const QString line2 = GetText(wrapped, QStringLiteral(";;"), 2);
        const int hw =
            half(std::max(measure_.textWidth(font, line1), measure_.textWidth(font, line2)));
        const int th = measure_.textHeight(font);
        layout.texts.append({QPoint(-hw, -th), line1});
        layout.texts.append({QPoint(-hw, 0), line2});
        return layout;
    });
    drawBlock(painter, centre, block, font, colour);
}

void LineRenderer::drawPicture(QPainter& painter, const LineEndRow& second, QPoint a,
                               QPoint b) const {
    const QImage picture = pictures_.picture(second.Text);
    const int w = picture.width();
    const int h = picture.height();
    int xB = b.x();
    int yB = b.y();
    bool drawn = false;
    // A box with no width or height, or a file that is no picture, has no shape to fit: it shows
    // the missing-picture text like a missing file, quietly, so every repaint goes on.
    if (!picture.isNull() && w > 0 && h > 0 && xB != a.x() && yB != a.y()) {
        const double pictureSlope = double(h) / w;
        if (double(yB - a.y()) / (xB - a.x()) < pictureSlope)
            xB = a.x() + int(std::floor(double(w) * (yB - a.y()) / h));
        if (xB != a.x() && double(yB - a.y()) / (xB - a.x()) > pictureSlope)
            yB = a.y() + int(std::floor(double(h) * (xB - a.x()) / w));
        const QRect target = QRect(a, QPoint(xB - 1, yB - 1)).normalized();
        if (xB != a.x() && yB != a.y() && !target.isEmpty()) {
            const QImage scaled = pictures_.scaledPicture(second.Text, target.size());
            if (!scaled.isNull()) {
                painter.drawImage(target.topLeft(), scaled);
            } else {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(target, picture);
                painter.restore();
            }
            drawn = true;
        }
    }
    if (drawn)
        return;
    const QFont& font = this->font(QStringLiteral("Arial"), 9);
    const QString text = QStringLiteral("? IMAGE ?");
    const int cx = half(a.x() + b.x());
    const int cy = half(a.y() + b.y());
    drawTextAt(painter, font, QColor(255, 0, 0), cx - half(measure_.textWidth(font, text)),
               cy - half(measure_.textHeight(font)), text);
}

QPoint LineRenderer::drawMemo(QPainter& painter, const LineEndRow& second, QPoint a) const {
    const QFont& font = this->font(second.TextFontName, second.TextFontSize);
    const QColor colour = storedColour(second.LineColour);
    const QString memo = second.memo();
    const QString& key = blockKey(QLatin1Char('M'), painter, font, colour, memo);
    const LineTextBlock* known = knownBlock(key);
    const LineTextBlock& block = known ? *known : textBlock(painter, key, font, colour, [&] {
        // Line i at (h, (i + 1) h); the box reaches 2 h beyond the widest line
        // and (n + 2) h down; with no lines it is the point A.
        LineTextLayout layout;
        const int h = measure_.textHeight(font);
        const QStringList lines = memoLines(memo);
        for (int i = 0; i < lines.size(); ++i) {
            layout.texts.append({QPoint(h, (i + 1) * h), lines[i]});
            layout.corner.setX(
                std::max(layout.corner.x(), measure_.textWidth(font, lines[i]) + 2 * h));
            layout.corner.setY(std::max(layout.corner.y(), (i + 3) * h));
        }
        return layout;
    });
    drawBlock(painter, a, block, font, colour);
    return a + block.corner;
}

void drawExportFrame(QPainter& painter, QPoint topLeft, QPoint bottomRight, bool screenFrame,
                     QPoint origin) {
    painter.save();
    painter.translate(-origin);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colorFromStored(screenFrame ? GreyTextColour : StoredColor::Red));
    pen.setWidth(1);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    drawBox(painter, topLeft, bottomRight);
    painter.restore();
}

QVector<MemoCorrection> applyMemoCorrections(VirtualTable& t,
                                             const QVector<MemoCorrection>& corrections) {
    QVector<MemoCorrection> applied;
    if (corrections.isEmpty() || t.isEmpty())
        return applied;
    const int current = t.asInteger("LineTag");
    for (const MemoCorrection& c : corrections) {
        if (!t.locate("LineTag", c.LineTag))
            continue;
        if (t.asInteger("LocationX") == c.LocationX && t.asInteger("LocationY") == c.LocationY)
            continue; // already on its corner: a later paint found it in place
        t.edit();
        t.setValue("LocationX", c.LocationX);
        t.setValue("LocationY", c.LocationY);
        t.post();
        applied.append(c);
    }
    t.locate("LineTag", current);
    return applied;
}

QPen planLinePen(int colour, int width, int lineStyle, Qt::PenStyle& style) {
    penStyleFor(lineStyle, style);
    return linePen(colour, width, style);
}

void strokePlanLine(QPainter& painter, const QPolygon& points) {
    drawPolyline(painter, points.constData(), int(points.size()));
}
