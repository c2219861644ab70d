#include "cabling/line_renderer.h"

#include "cabling/connection_curve.h"
#include "common/colours.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/table/virtual_table.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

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

// The pen of a line. Dash patterns scale with the pen width (Qt's own rule): a 4-pixel dashed line
// has dashes four times as long as a 1-pixel one, so every style stays recognisable at every
// width, on the screen and in the export image alike. Square caps and mitred joins keep the
// corners of routes and rectangles closed on wide pens. A width of 0 is a 1-pixel pen; the kinds
// that draw an outline skip it at width 0 before they get here.
QPen linePen(int colour, int width, Qt::PenStyle style) {
    QPen pen(storedColour(colour));
    pen.setWidth(std::max(0, width));
    pen.setStyle(style);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // A 1-pixel pen is the same as a cosmetic one here (plan pixels are device pixels) and takes
    // the raster engine's fast path.
    pen.setCosmetic(width <= 1);
    return pen;
}

// A rectangle as two strokes from A: down or up to B's row, then across to B's column.
void drawBox(QPainter& painter, QPoint a, QPoint b) {
    const QPoint first[3] = {a, QPoint(a.x(), b.y()), b};
    const QPoint second[3] = {a, QPoint(b.x(), a.y()), b};
    painter.drawPolyline(first, 3);
    painter.drawPolyline(second, 3);
}

void drawRoute(QPainter& painter, std::initializer_list<QPoint> points) {
    painter.drawPolyline(std::data(points), int(points.size()));
}

// Text with its top-left at (x, y), on a transparent background.
void drawTextAt(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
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
    const QString upper = first.Text.toUpper();
    return upper.contains(QLatin1String("D.D")) && !upper.contains(QLatin1String("W.W")) &&
           !upper.contains(QLatin1String("L.L")) && !upper.contains(QLatin1String("A.A"));
}

struct Columns {
    int TabLocationTag, LineTag, OtherEndTag, LocationX, LocationY, LineWidth, LineColour,
        LineStyle, LinePath, Text, MemoText, TextFontName, TextFontSize, ComponentLink, CablePathID;

    explicit Columns(const VirtualTable& t)
        : TabLocationTag(t.fieldIndex("TabLocationTag")), LineTag(t.fieldIndex("LineTag")),
          OtherEndTag(t.fieldIndex("OtherEndTag")), LocationX(t.fieldIndex("LocationX")),
          LocationY(t.fieldIndex("LocationY")), LineWidth(t.fieldIndex("LineWidth")),
          LineColour(t.fieldIndex("LineColour")), LineStyle(t.fieldIndex("LineStyle")),
          LinePath(t.fieldIndex("LinePath")), Text(t.fieldIndex("Text")),
          MemoText(t.fieldIndex("MemoText")), TextFontName(t.fieldIndex("TextFontName")),
          TextFontSize(t.fieldIndex("TextFontSize")), ComponentLink(t.fieldIndex("ComponentLink")),
          CablePathID(t.fieldIndex("CablePathID")) {}
};

int intAt(const VirtualTable& t, int position, int column) {
    return t.valueAt(position, column).toInt();
}

LineEndRow rowAt(const VirtualTable& t, const Columns& c, int position) {
    LineEndRow row;
    row.TabLocationTag = intAt(t, position, c.TabLocationTag);
    row.LineTag = intAt(t, position, c.LineTag);
    row.OtherEndTag = intAt(t, position, c.OtherEndTag);
    row.LocationX = intAt(t, position, c.LocationX);
    row.LocationY = intAt(t, position, c.LocationY);
    row.LineWidth = intAt(t, position, c.LineWidth);
    row.LineColour = intAt(t, position, c.LineColour);
    row.LineStyle = intAt(t, position, c.LineStyle);
    row.LinePath = intAt(t, position, c.LinePath);
    row.Text = t.textAt(position, c.Text);
    row.MemoText = t.textAt(position, c.MemoText);
    row.TextFontName = t.textAt(position, c.TextFontName);
    row.TextFontSize = intAt(t, position, c.TextFontSize);
    row.ComponentLink = t.textAt(position, c.ComponentLink);
    row.CablePathID = t.textAt(position, c.CablePathID);
    return row;
}

} // namespace

// ---- reading the rows ----------------------------------------------------------------------

PlanLines PlanLines::read(const VirtualTable& t, int plan) {
    PlanLines result;
    const int count = t.recordCount();
    result.tableHasRows = count > 0;
    if (count == 0)
        return result;
    const Columns c(t);

    // The walk goes in LineTag order whatever index the table stands on.
    struct Key {
        int lineTag;
        int position;
    };
    std::vector<Key> order(count);
    for (int p = 0; p < count; ++p)
        order[p] = {intAt(t, p, c.LineTag), p};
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
        if (intAt(t, position, c.TabLocationTag) != plan) {
            ++i;
            continue;
        }
        const auto other = stepOfTag.constFind(intAt(t, position, c.OtherEndTag));
        if (other == stepOfTag.constEnd()) {
            ++i; // a line without its other end draws nothing
            continue;
        }
        result.lines.append({rowAt(t, c, position), rowAt(t, c, order[other.value()].position)});
        // Go on after the second end, which normally follows the first. A second end stored
        // before the first never sends the walk back: that would revisit the same rows forever.
        i = std::max(i, other.value()) + 1;
    }
    return result;
}

// ---- text sizes ----------------------------------------------------------------------------

int FontTextMeasure::textWidth(const QFont& font, const QString& text) const {
    return QFontMetrics(font).horizontalAdvance(text);
}

int FontTextMeasure::textHeight(const QFont& font) const {
    return QFontMetrics(font).height();
}

QFont lineTextFont(const QString& name, int points) {
    // A size of 0 or less is a default-sized font.
    const int size = points > 0 ? points : 8;
    QFont font(name);
    font.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
    font.setBold(true);
    return font;
}

// ---- pictures ------------------------------------------------------------------------------

LinePictureCache& sharedLinePictures() {
    static LinePictureCache cache;
    return cache;
}

LinePictureCache::Entry* LinePictureCache::entryFor(const QString& storedName) {
    if (storedName.trimmed().isEmpty())
        return nullptr;
    const QFileInfo info(nativePath(storedName));
    if (!info.isFile())
        return nullptr;
    const QString key = info.absoluteFilePath();
    Entry& entry = entries_[key];
    const QDateTime modified = info.lastModified();
    if (entry.bytes != info.size() || entry.modified != modified) {
        entry.modified = modified;
        entry.bytes = info.size();
        entry.scaled = QImage();
        // Large plan pictures are over Qt's default allocation limit; pictures of items are
        // allowed as much as plan pictures are.
        if (QImageReader::allocationLimit() < 1024)
            QImageReader::setAllocationLimit(1024);
        QImageReader reader(key);
        reader.setAutoTransform(true);
        entry.image = reader.read(); // null when it cannot be read: remembered until it changes
        ++reads_;
    }
    return &entry;
}

QImage LinePictureCache::picture(const QString& storedName) {
    const Entry* entry = entryFor(storedName);
    return entry ? entry->image : QImage();
}

QImage LinePictureCache::scaledPicture(const QString& storedName, QSize size) {
    Entry* entry = entryFor(storedName);
    if (!entry || entry->image.isNull() || size.isEmpty())
        return QImage();
    if (entry->scaled.size() != size)
        entry->scaled =
            entry->image.size() == size
                ? entry->image
                : entry->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return entry->scaled;
}

// ---- drawing -------------------------------------------------------------------------------

LineRenderer::LineRenderer(const TextMeasure& measure, LinePictureCache& pictures)
    : measure_(measure), pictures_(pictures) {}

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

    CableLineSpacer spacer;
    Qt::PenStyle style = startStyle;
    for (const PlanLine& line : plan.lines) {
        const LineEndRow& first = line.first;
        const LineEndRow& second = line.second;
        penStyleFor(first.LineStyle, style); // any other style keeps the one before
        const QPen pen = linePen(first.LineColour, first.LineWidth, style);
        painter.setPen(pen);
        const bool straightMeasurement = isStraightMeasurement(first);

        QPoint a = first.drawingPoint();
        QPoint b = second.drawingPoint();
        if (second.LinePath == CablePath) {
            QString linkA = first.ComponentLink;
            QString linkB = second.ComponentLink;
            spacer.place(a, linkA, b, linkB, second.LineWidth, second.LineColour, second.LineStyle,
                         second.CablePathID);
        }
        const bool outline = second.LineWidth != 0;
        const QPoint centre(half(a.x() + b.x()), half(a.y() + b.y()));

        switch (second.LinePath) {
        case CornerHorizVert:
            if (outline)
                drawRoute(painter, {a, QPoint(b.x(), a.y()), b});
            break;
        case CornerVertHoriz:
            if (outline)
                drawRoute(painter, {a, QPoint(a.x(), b.y()), b});
            break;
        case Direct:
        case CablePath:
        case ComponentLabel:
            if (outline)
                painter.drawLine(a, b);
            break;
        case DogLegHorizVert: {
            const int m = half(a.x() + b.x());
            if (outline)
                drawRoute(painter, {a, QPoint(m, a.y()), QPoint(m, b.y()), b});
            break;
        }
        case DogLegVertHoriz: {
            const int m = half(a.y() + b.y());
            if (outline)
                drawRoute(painter, {a, QPoint(a.x(), m), QPoint(b.x(), m), b});
            break;
        }
        case Rectangle:
            if (outline)
                drawBox(painter, a, b);
            break;
        case RectangleText:
            if (outline)
                drawBox(painter, a, b);
            drawCentredText(painter, second, centre);
            break;
        case ConnectionCurve: {
            const QPolygon points = connectionCurve(a, b);
            if (points.size() > 1)
                painter.drawPolyline(points);
            else if (points.size() == 1)
                painter.drawPoint(points.first());
            break;
        }
        case Image:
            if (outline)
                drawBox(painter, a, b);
            drawPicture(painter, second, a, b);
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
                    painter.drawLine(a, b);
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
    result.cableLines = spacer.lines();
    return result;
}

void LineRenderer::drawCentredText(QPainter& painter, const LineEndRow& second,
                                   QPoint centre) const {
    const QFont font = lineTextFont(second.TextFontName, second.TextFontSize);
    painter.setFont(font);
    painter.setPen(storedColour(second.LineColour));
    const QString& text = second.Text;
    if (!text.contains(QLatin1Char(';'))) {
        const int hw = half(measure_.textWidth(font, text));
        const int hh = half(measure_.textHeight(font));
        // The box runs from (cx - hw - 5, cy - hh - 5) up to, not including, (cx + hw + 5, ...).
        painter.fillRect(QRect(QPoint(centre.x() - hw - 5, centre.y() - hh - 5),
                               QPoint(centre.x() + hw + 4, centre.y() + hh + 4)),
                         colorFromStored(StoredColor::Window));
        drawTextAt(painter, centre.x() - hw, centre.y() - hh, text);
        return;
    }
    const QString wrapped = QLatin1Char(';') + text + QLatin1Char(';');
    const QString line1 = GetText(wrapped, QStringLiteral(";;"), 1);
    const QString line2 = GetText(wrapped, QStringLiteral(";;"), 2);
    const int hw = half(std::max(measure_.textWidth(font, line1), measure_.textWidth(font, line2)));
    const int th = measure_.textHeight(font);
    drawTextAt(painter, centre.x() - hw, centre.y() - th, line1);
    drawTextAt(painter, centre.x() - hw, centre.y(), line2);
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
                drawn = true;
            }
        }
    }
    if (drawn)
        return;
    const QFont font = lineTextFont(QStringLiteral("Arial"), 9);
    const QString text = QStringLiteral("? IMAGE ?");
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    const int cx = half(a.x() + b.x());
    const int cy = half(a.y() + b.y());
    drawTextAt(painter, cx - half(measure_.textWidth(font, text)),
               cy - half(measure_.textHeight(font)), text);
}

QPoint LineRenderer::drawMemo(QPainter& painter, const LineEndRow& second, QPoint a) const {
    const QFont font = lineTextFont(second.TextFontName, second.TextFontSize);
    painter.setFont(font);
    painter.setPen(storedColour(second.LineColour));
    const int h = measure_.textHeight(font);
    const QStringList lines = memoLines(second.MemoText);
    int right = a.x();
    int bottom = a.y();
    for (int i = 0; i < lines.size(); ++i) {
        drawTextAt(painter, a.x() + h, a.y() + (i + 1) * h, lines[i]);
        right = std::max(right, a.x() + measure_.textWidth(font, lines[i]) + 2 * h);
        bottom = std::max(bottom, a.y() + (i + 3) * h);
    }
    return QPoint(right, bottom);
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
