// The rules of the placed component editor and of component labels as functions of rows and
// plain numbers: where the editor stands, which rows a copy reaches, the copied price text, the
// cable paths of a component, and the leader line and label of a labelled component.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class VirtualTable;
using Bookmark = qint64;

// The editor beside the component: below and right of its stored plan position, moved by the
// plan tabs' place in the main window, but kept inside the main window's bottom-right corner.
// The plan's scroll position plays no part.
QPoint editorWindowPosition(QRect mainFrame, QSize editorFrame, QPoint location,
                            QPoint plansTopLeft);

// LinePath of the first row (present order) whose ComponentLink is name; -1 when none.
int firstLineKindOf(const VirtualTable& lines, const QString& name);

// The rows on plan of the given type, in present order, as bookmarks.
QVector<Bookmark> rowsOfTypeOnPlan(const VirtualTable& placed, int plan, int type);

// The special price text as the copy reads it: every "," removed, then the first "$", trimmed.
QString copiedPriceText(const QString& shown);

// ---- component labels

// The first end of the leader centred on a component of glyph size G at location, (G - 16) / 2
// truncated toward zero; the second end and the label's top-left corner 50 right and down.
struct LabelLeader {
    QPoint firstEnd;
    QPoint secondEnd; // also the label picture's top-left corner
};
LabelLeader labelLeaderOf(QPoint location, int glyphSize);

// The pen width a label is stored with: the whole number typed, raised to 1.
int labelLineWidthOf(const QString& typed);

// The row of the first end of name's label line (LinePath 11, ComponentLink exactly name) made
// current; false, and the cursor unmoved, when the component has no label.
bool locateLabelLine(VirtualTable& lines, const QString& name);
