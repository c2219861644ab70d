/*
 * Builds, draws and reads a list of tickable choices grouped under headings. The item flags carry
 * the difference: a heading is not checkable, and the drawing, the clicks and the functions that
 * set or collect ticks all test that flag. A choice's text is the value given back to the caller,
 * while the caption is kept under Qt::UserRole. Whether the text is a number decides which caption
 * and picture are drawn.
 */
#include "placement/choice_check_list.h"

#include "placement/fm_selected_components.h"
#include "platform/widgets/image.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// A component choice shows its description and symbol, a line kind its key and the line-end
// picture, a heading "* name *".
class ChoiceItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The fixed height leaves one pixel above and below the 25-pixel picture cell.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ChoiceItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect r = option.rect;
        painter->save();
        painter->fillRect(r, option.palette.base());
        const bool heading = !(index.flags() & Qt::ItemIsUserCheckable);
        if (heading) {
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter, "* " + text + " *");
            // The early return needs its own restore to balance the save above.
            painter->restore();
            return;
        }
        // The tick box where the view's style puts an item's check indicator.
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        QStyleOptionViewItem box = option;
        // Fills in the check state and the check indicator feature from the item; the style needs
        // them to place the box, so this comes before the rectangle is asked for.
        initStyleOption(&box, index);
        box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, view);
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange)) |
                    (box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, view);
        int type = 0;
        QString caption = text;
        QImage picture;
        int pictureLeft = 250;
        if (isTypeChoice(text, &type)) {
            caption = index.data(Qt::UserRole).toString();
            picture = TfmSelectedComponents::normalPicture(type, 0);
            pictureLeft = 280;
        } else if (fmMainForm && fmMainForm->imLineEnds) {
            picture = fmMainForm->imLineEnds->picture();
        }
        // The point given to drawText is the baseline, so adding the ascent puts the top of the
        // text 6 pixels below the row's top.
        painter->drawText(QPoint(r.left() + 30, r.top() + 6 + option.fontMetrics.ascent()),
                          caption);
        if (!picture.isNull()) {
            // A side longer than 25 is reduced to 25, and a smaller picture keeps its size and is
            // centred: one of 15 by 20 is moved in by 5 and down by 2.
            const QSize size = picture.size().boundedTo(QSize(25, 25));
            const QRect cell(r.left() + pictureLeft, r.top() + 1, 25, 25);
            painter->drawImage(QRect(QPoint(cell.left() + (25 - size.width()) / 2,
                                            cell.top() + (25 - size.height()) / 2),
                                     size),
                               picture);
        }
        painter->restore();
    }

    // A click anywhere on a choice, the box included, ticks or unticks it once, and so do Space
    // and Select; the view's own toggle on the box alone is not used.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const Qt::ItemFlags flags = model->flags(index);
        // Headings stop here, so neither a click nor a key can give them a tick.
        if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            // Only a left release inside the row counts; dragging off the row before letting go
            // changes nothing.
            if (mouse->button() != Qt::LeftButton ||
                !option.rect.contains(mouse->position().toPoint()))
                return false;
            break;
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double click is a click of its own: its release ticks.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            break;
        }
        default:
            return false;
        }
        // The present state is read from the model at the moment of the event, so each accepted
        // event flips it exactly once.
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

bool isChoice(const QListWidgetItem* item) {
    return item->flags() & Qt::ItemIsUserCheckable;
}

} // namespace

QListWidget* makeChoiceCheckList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new ChoiceItemDelegate(list));
    // The symbols stand 280 pixels in: the list is wide enough for them.
    list->setMinimumWidth(340);
    return list;
}

void addChoiceHeading(QListWidget* list, const QString& category) {
    // Passing the list to the constructor appends the item at once, so headings and choices appear
    // in the order of the calls.
    auto* heading = new QListWidgetItem(category, list);
    heading->setFlags(Qt::NoItemFlags);
}

// The list owns the returned item, and the pointer is valid only until the item is removed or the
// list is cleared or deleted.
QListWidgetItem* addChoice(QListWidget* list, const QString& text, const QString& caption,
                           bool checked) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, caption);
    // A type's entry shows its description, not its number: a screen reader reads what it shows.
    if (isTypeChoice(text))
        item->setData(Qt::AccessibleTextRole, caption);
    // This replaces the default flags, so a choice can be ticked but not selected; read the result
    // through tickedChoices, not the list's selection.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void setEveryChoice(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        if (QListWidgetItem* item = list->item(i); isChoice(item))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Returns the item texts, not the captions: type numbers as strings and line keys, told apart
// again with isTypeChoice.
QStringList tickedChoices(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (const QListWidgetItem* item = list->item(i);
            isChoice(item) && item->checkState() == Qt::Checked)
            texts << item->text();
    return texts;
}

// The whole text must read as an integer: "12" gives true and 12, while a text with letters or an
// empty one gives false. A type pointer is written in either case, with 0 on failure, so test the
// result before using the number.
bool isTypeChoice(const QString& text, int* type) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (type)
        *type = n;
    return ok;
}
