#include "placement/component_edit_rules.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "placement/placement_rules.h"
#include "platform/table/virtual_table.h"

#include <QPair>
#include <QSet>
#include <algorithm>

QPoint editorWindowPosition(QRect mainFrame, QSize editorFrame, QPoint location,
                            QPoint plansTopLeft) {
    const int top = std::min(mainFrame.top() + mainFrame.height() - editorFrame.height() - 10,
                             location.y() + plansTopLeft.y() + 80);
    const int left = std::min(mainFrame.left() + mainFrame.width() - editorFrame.width() - 10,
                              location.x() + plansTopLeft.x() + 40);
    return QPoint(left, top);
}

int firstLineKindOf(const VirtualTable& lines, const QString& name) {
    const int link = lines.fieldIndex("ComponentLink");
    const int kind = lines.fieldIndex("LinePath");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (lines.textAt(r, link) == name)
            return lines.valueAt(r, kind).toInt();
    return -1;
}

QVector<Bookmark> rowsOfTypeOnPlan(const VirtualTable& placed, int plan, int type) {
    const int planField = placed.fieldIndex("TabLocationTag");
    const int typeField = placed.fieldIndex("ComponentTypeID");
    QVector<Bookmark> rows;
    for (int r = 0, n = placed.recordCount(); r < n; ++r)
        if (placed.valueAt(r, planField).toInt() == plan &&
            placed.valueAt(r, typeField).toInt() == type)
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
    return {location + QPoint(offset, offset), location + QPoint(50, 50)};
}

int labelLineWidthOf(const QString& typed) {
    return std::max(1, StrToIntDef(typed, 0));
}

bool locateLabelLine(VirtualTable& lines, const QString& name) {
    const int link = lines.fieldIndex("ComponentLink");
    const int kind = lines.fieldIndex("LinePath");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (lines.textAt(r, link) == name && lines.valueAt(r, kind).toInt() == LabelLineKind) {
            lines.setRecNo(r + 1);
            return true;
        }
    return false;
}
