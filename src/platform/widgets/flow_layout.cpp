/*
 * Lays widgets out in rows that wrap at the available width, keeping tagged neighbours together.
 * Shown items are first gathered into groups, flowRows wraps each group as one box, and places
 * then spreads the group's items inside that box. The height for a width and the final geometry
 * both come from places, so they agree on where rows break. The layout owns the items in items_
 * until takeAt hands them back.
 */
#include "platform/widgets/flow_layout.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

QVector<QRect> flowRows(const QVector<QSize>& sizes, int width, int spacing) {
    QVector<QRect> rects;
    rects.reserve(sizes.size());
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const QSize& size : sizes) {
        // x already includes the gap after the previous item, and x > 0 keeps an overwide first
        // item from leaving an empty row above it. With width 100 and spacing 10, three 40-wide
        // items would start at 0, 50 and 100; 100 + 40 passes 100, so the third wraps.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        rects.append(QRect(QPoint(x, y), size));
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return rects;
}

FlowLayout::FlowLayout(QWidget* parent, int groupSpacing)
    : QLayout(parent), groupSpacing_(groupSpacing) {}

FlowLayout::~FlowLayout() {
    // takeAt returns nullptr once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int FlowLayout::count() const {
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    invalidate();
    return items_.takeAt(index);
}

namespace {

struct Group {
    QList<QLayoutItem*> items;
    QSize size;
};

QList<Group> groupsOf(const QList<QLayoutItem*>& items, int spacing) {
    QList<Group> groups;
    QVariant last;
    for (QLayoutItem* item : items) {
        if (item->isEmpty())
            continue;
        const QVariant group =
            item->widget() ? item->widget()->property(FlowLayout::GroupProperty) : QVariant();
        // An item without the property opens a group of its own. Hidden items are skipped before
        // last changes, so one between two equal values does not split their group.
        if (groups.isEmpty() || !group.isValid() || group != last)
            groups.append(Group{{}, QSize(0, 0)});
        last = group;
        Group& g = groups.last();
        const QSize size = item->sizeHint();
        g.size.setWidth(g.size.width() + (g.items.isEmpty() ? 0 : spacing) + size.width());
        g.size.setHeight(std::max(g.size.height(), size.height()));
        g.items << item;
    }
    return groups;
}

} // namespace

QVector<QRect> FlowLayout::places(int width, QList<QLayoutItem*>* shown) const {
    const int between = std::max(0, spacing());
    const QList<Group> groups = groupsOf(items_, between);
    QVector<QSize> sizes;
    for (const Group& g : groups)
        sizes << g.size;
    // Groups stand groupSpacing_ further apart than items within a group: spacing 6 and
    // groupSpacing_ 10 leave 16 between groups.
    const QVector<QRect> groupRects = flowRows(sizes, width, groupSpacing_ + between);
    QVector<QRect> rects;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        int x = groupRects[i].left();
        for (QLayoutItem* item : groups[i].items) {
            const QSize size = item->sizeHint();
            rects << QRect(QPoint(x, groupRects[i].top()), size);
            x += size.width() + between;
            if (shown)
                shown->append(item);
        }
    }
    return rects;
}

int FlowLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    int bottom = 0;
    // QRect::bottom() is top + height - 1, hence the + 1. With nothing shown only the margins
    // remain.
    for (const QRect& r : places(width - m.left() - m.right(), nullptr))
        bottom = std::max(bottom, r.bottom() + 1);
    return bottom + m.top() + m.bottom();
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

QSize FlowLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    // The largest width a widget can have, so that the groups come out on one row.
    const QVector<QRect> one = places(QWIDGETSIZE_MAX, nullptr);
    int right = 0;
    int bottom = 0;
    for (const QRect& r : one) {
        right = std::max(right, r.right() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    return QSize(right + m.left() + m.right(), bottom + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest group; the height its width needs comes from heightForWidth.
    const QMargins m = contentsMargins();
    int widest = 0;
    for (const Group& g : groupsOf(items_, std::max(0, spacing())))
        widest = std::max(widest, g.size.width());
    return QSize(widest + m.left() + m.right(), sizeHint().height());
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QMargins m = contentsMargins();
    QList<QLayoutItem*> shown;
    const QVector<QRect> rects = places(rect.width() - m.left() - m.right(), &shown);
    const QPoint corner = rect.topLeft() + QPoint(m.left(), m.top());
    // places fills shown in step with its rectangles, so one index serves both; hidden items keep
    // their old geometry.
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(rects[i].translated(corner));
}
