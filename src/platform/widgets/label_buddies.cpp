#include "platform/widgets/label_buddies.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace {

bool isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The box an item of a layout holds: its widget, or the first widget of its own layout.
QWidget* boxOf(QLayoutItem* item) {
    if (!item)
        return nullptr;
    QWidget* w = item->widget();
    if (!w && item->layout())
        for (int i = 0; i < item->layout()->count() && !w; ++i)
            w = item->layout()->itemAt(i)->widget();
    return w && isBox(w) ? w : nullptr;
}

// The layout, among root and the layouts inside it, that holds w as one of its items.
QLayout* layoutHolding(QLayout* root, QWidget* w) {
    if (!root)
        return nullptr;
    if (root->indexOf(w) >= 0)
        return root;
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* found = layoutHolding(root->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

QWidget* boxInGrid(QGridLayout* grid, int index) {
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    // Right of it on its row, up to the next control that is not a box.
    for (int c = column + columns; c < grid->columnCount(); ++c) {
        QLayoutItem* item = grid->itemAtPosition(row, c);
        if (!item || item->spacerItem())
            continue;
        if (QWidget* box = boxOf(item))
            return box;
        break;
    }
    // Else the box under it, as a caption over a list.
    return boxOf(grid->itemAtPosition(row + rows, column));
}

QWidget* boxInLayout(QLayout* layout, QLabel* label) {
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getWidgetPosition(label, &row, &role);
        return role == QFormLayout::LabelRole ? boxOf(form->itemAt(row, QFormLayout::FieldRole))
                                              : nullptr;
    }
    const int index = layout->indexOf(label);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        return boxInGrid(grid, index);
    for (int i = index + 1; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item->spacerItem())
            return boxOf(item);
    }
    return nullptr;
}

// A label placed by hand: the nearest box among its siblings that starts at its right on its
// line, else one that starts just below it under its left part.
QWidget* boxBeside(QLabel* label) {
    QWidget* parent = label->parentWidget();
    if (!parent)
        return nullptr;
    const QRect at = label->geometry();
    const int gap = std::max(8, at.height());
    QWidget* best = nullptr;
    int bestDistance = 0;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!isBox(w) || w->isWindow())
            continue;
        const QRect box = w->geometry();
        int distance = -1;
        const int middle = at.center().y();
        if (box.top() <= middle && middle <= box.bottom() && box.left() >= at.right() - 2 &&
            box.left() - at.right() <= 3 * gap)
            distance = box.left() - at.right();
        else if (box.top() >= at.bottom() - 2 && box.top() - at.bottom() <= gap &&
                 box.left() <= at.left() + at.width() / 2 && box.right() >= at.left())
            distance = box.top() - at.bottom();
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = w;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void pairLabelsWithBoxes(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() || label->text().trimmed().isEmpty() ||
            label->text().contains(QLatin1Char('&')))
            continue;
        QWidget* parent = label->parentWidget();
        QLayout* layout = parent ? layoutHolding(parent->layout(), label) : nullptr;
        QWidget* box = layout ? boxInLayout(layout, label) : boxBeside(label);
        if (!box || !box->accessibleName().isEmpty())
            continue;
        label->setBuddy(box);
        // A list or grid is not named by its buddy's label: it is told the name itself.
        if (qobject_cast<QAbstractItemView*>(box))
            box->setAccessibleName(label->text().trimmed());
    }
}

void nameUnlabelledPanes(QWidget* window) {
    for (QAbstractScrollArea* pane : window->findChildren<QAbstractScrollArea*>()) {
        if (!pane->accessibleName().isEmpty() || qobject_cast<QAbstractItemView*>(pane))
            continue;
        QString shown;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(pane)) {
            if (plain->isReadOnly())
                shown = plain->toPlainText();
        } else if (auto* rich = qobject_cast<QTextEdit*>(pane)) {
            if (rich->isReadOnly())
                shown = rich->toPlainText();
        } else if (qobject_cast<QScrollArea*>(pane)) {
            pane->setAccessibleName(window->windowTitle());
            continue;
        }
        const QStringList lines = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (!line.trimmed().isEmpty()) {
                pane->setAccessibleName(line.trimmed());
                break;
            }
        }
    }
}
