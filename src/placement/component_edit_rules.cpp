/*
 * Works out editor positions, label geometry and typed values from plain numbers and text, and
 * searches table rows by position. The searches read rows without moving the cursor;
 * locateLabelLine alone moves it, and only on a match.
 */
#include "placement/component_edit_rules.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "placement/placement_rules.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QPair>
#include <QSet>
#include <algorithm>

QPoint editorWindowPosition(QRect mainFrame, QSize editorFrame, QPoint location,
                            QPoint plansTopLeft) {
    // The smaller value wins. With a main window of top 0 and height 800 and an editor 240 high,
    // the limit is 550, so a component that asks for 780 gets 550.
    const int top = std::min(mainFrame.top() + mainFrame.height() - editorFrame.height() - 10,
                             location.y() + plansTopLeft.y() + 80);
    const int left = std::min(mainFrame.left() + mainFrame.width() - editorFrame.width() - 10,
                              location.x() + plansTopLeft.x() + 40);
    return QPoint(left, top);
}

int firstLineKindOf(const VirtualTable& lines, const QString& name) {
    const TableField link(lines, "ComponentLink");
    const TableField kind(lines, "LinePath");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (link.textAt(lines, r) == name)
            return kind.intAt(lines, r);
    // Reached as well when the table is empty.
    return -1;
}

QVector<Bookmark> rowsOfTypeOnPlan(const VirtualTable& placed, int plan, int type) {
    const TableField planField(placed, "TabLocationTag");
    const TableField typeField(placed, "ComponentTypeID");
    QVector<Bookmark> rows;
    for (int r = 0, n = placed.recordCount(); r < n; ++r)
        if (planField.intAt(placed, r) == plan && typeField.intAt(placed, r) == type)
            rows.append(placed.bookmarkAt(r));
    return rows;
}

QString copiedPriceText(const QString& shown) {
    QString text = RemoveCharacter(shown, QStringLiteral(","));
    const qsizetype sign = text.indexOf(QLatin1Char('$'));
    if (sign >= 0)
        text.remove(sign, 1);
    return text.trimmed();
}

LabelLeader labelLeaderOf(QPoint location, int glyphSize) {
    // C++ division truncates toward zero, as the offset of a glyph below 16 needs.
    const int offset = (glyphSize - LineEndSize) / 2;
    // A glyph of 25 at (100, 200) gives an offset of 9 / 2 = 4, so the ends are (104, 204) and
    // (150, 250).
    return {location + QPoint(offset, offset), location + QPoint(50, 50)};
}

int labelLineWidthOf(const QString& typed) {
    // Empty or non-numeric text becomes 0 and so 1, "-2" also gives 1, and "3" stays 3.
    return std::max(1, StrToIntDef(typed, 0));
}

bool locateLabelLine(VirtualTable& lines, const QString& name) {
    const TableField link(lines, "ComponentLink");
    const TableField kind(lines, "LinePath");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (link.textAt(lines, r) == name && kind.intAt(lines, r) == LabelLineKind) {
            // Record numbers start at 1 while r starts at 0.
            lines.setRecNo(r + 1);
            return true;
        }
    return false;
}
