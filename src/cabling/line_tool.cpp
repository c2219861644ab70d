/*
 * Holds the rules between the line tool's values and the rows of a line's two ends. kindChosen
 * adjusts the tool when its kind changes, applyRefusal tells whether the values may be applied,
 * and lineEndFields works out what each end receives. The memo travels as a list of lines in the
 * tool and as one text in the row, with storedMemoText and memoTextLines converting between the
 * two.
 */
#include "cabling/line_tool.h"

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

// Text stays empty for the kinds and ends that carry none. The memo differs: unset means keep,
// while an empty memo list still sets an empty text, which clears the stored one.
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
        f.memo = storedMemoText(tool.memo);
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
    // The pair comes first in the pattern so that "\r\n" counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = memo.split(lineBreak);
    // Only one empty piece is dropped, so blank lines at the end survive: "a\r\n\r\n" gives "a"
    // and one blank line, which storedMemoText turns back into the same text.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString storedMemoText(const QStringList& lines) {
    QString memo;
    for (const QString& line : lines)
        memo += line + QStringLiteral("\r\n");
    return memo;
}
