// Clicks on the items of a check list as a user gives them: on an item's tick box, where the
// view's style puts the check indicator, or on its text, through the list's viewport. The list
// must be shown, and its window active (a window may rebuild its list when it becomes active).
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace check_list_mouse {

// The item's tick box in viewport coordinates, as the style lays an item with a check indicator.
inline QRect boxRect(QListWidget* list, QListWidgetItem* item) {
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = item->checkState();
    option.text = item->text();
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

// A point on the item's drawn text, well clear of the box.
inline QPoint textPoint(QListWidget* list, QListWidgetItem* item) {
    const QRect r = list->visualItemRect(item);
    return QPoint(r.left() + 60, r.center().y());
}

inline void clickAt(QListWidget* list, QPoint p) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
}

inline void clickBox(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    clickAt(list, boxRect(list, item).center());
}

inline void clickText(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    clickAt(list, textPoint(list, item));
}

} // namespace check_list_mouse
