#include "cabling/line_tool.h"

#include "cabling/line_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

QString measurementTemplate() {
    return QStringLiteral("Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm");
}

void kindChosen(LineTool& tool) {
    if (tool.kind == lkCablePath && tool.width == 0)
        tool.width = 1;
    if (tool.kind != lkImage && tool.text.contains('\\'))
        tool.text.clear();
    if (tool.kind == lkPlanMeasurements)
        tool.text = measurementTemplate();
}

LineEndFields lineEndFields(const LineTool& tool, bool lowerTag) {
    LineEndFields f;
    f.width = tool.width;
    f.colour = tool.colour;
    f.style = tool.style;
    f.kind = tool.kind;
    f.fontName = tool.fontName;
    f.fontSize = tool.fontSize;
    if (tool.kind == lkRectangleText || tool.kind == lkImage ||
        (tool.kind == lkPlanMeasurements && lowerTag))
        f.text = tool.text;
    if ((tool.kind == lkRectangleMemo || tool.kind == lkComponentLabel) && !lowerTag) {
        QString memo;
        for (const QString& line : tool.memo)
            memo += line + QStringLiteral("\r\n");
        f.memo = memo;
    }
    return f;
}

ApplyRefusal applyRefusal(int kind, bool selectionVisible, int selectedRows,
                          double measurementMtrs) {
    if (kind == lkCablePath && !selectionVisible)
        return ApplyRefusal::CablePathOutsideSelection;
    if (kind == lkComponentLabel && selectedRows > 1)
        return ApplyRefusal::LabelForSeveral;
    if (kind == lkPlanMeasurements && measurementMtrs <= 1)
        return ApplyRefusal::MeasurementWithoutDistance;
    return ApplyRefusal::None;
}

QStringList memoTextLines(const QString& memo) {
    if (memo.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = memo.split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QImage componentLabelPicture(const QStringList& lines, const QString& fontName, int fontSize,
                             int colour, int width, int style) {
    if (lines.isEmpty())
        return QImage();
    const QFont font = lineTextFont(fontName, fontSize);
    const QFontMetrics metrics(font);
    const int inset = std::max(0, width) + 5;
    const int h = metrics.height(); // the height of a line, as of "?"
    int pictureWidth = 0;
    for (const QString& line : lines)
        pictureWidth = std::max(pictureWidth, metrics.horizontalAdvance(line) + 2 * inset);
    const int pictureHeight = 2 * inset + int(lines.size()) * h;
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Qt::PenStyle penStyle = Qt::SolidLine;
    const QPen pen = planLinePen(colour, width, style, penStyle);
    painter.setFont(font);
    painter.setPen(pen.color());
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(inset, inset + h * i + metrics.ascent()), lines[i]);
    if (width > 0) {
        const int half = (width + width % 2) / 2;
        const int right = pictureWidth - half;
        const int bottom = pictureHeight - half;
        painter.setPen(pen);
        strokePlanLine(painter,
                       QPolygon({QPoint(half, half), QPoint(right, half), QPoint(right, bottom),
                                 QPoint(half, bottom), QPoint(half, half)}));
    }
    return picture;
}
