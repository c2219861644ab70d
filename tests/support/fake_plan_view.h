// A plan view with no window, for testing plan logic (placing, frames, legend layout, selection)
// against the PlanView interface: items are plain records in a stacking list.
#pragma once

#include "plan/plan_view.h"

#include <QVector>
#include <algorithm>

// Holds the plan's items in a single list whose order is the stacking order, and answers the
// PlanView calls from it. Calls that take a name look the item up from the bottom; for an unknown
// name the setters do nothing and the getters return an empty, zero or false value. The scroll
// range is worked out afresh from the visible items, while the scroll position changes only when
// it is set. The state is public, so a test can prepare and read it directly.
class FakePlanView : public PlanView {
public:
    struct Item {
        PlanItemSetup setup;
        // The item's present place and size. Moving and resizing change only this, so setup.pos
        // and setup.size keep what createItem was given.
        QRect rect;
    };

    int number = 1;
    QPoint scroll;
    QSize viewport{800, 600};
    QSize page{820, 620};
    // Counts calls of repaint() only; changing an item does not add to it.
    int repaints = 0;
    QVector<Item> items; // bottom to top

    int planNumber() const override { return number; }
    QPoint scrollPosition() const override { return scroll; }
    // Limits each axis to the part of the range beyond the viewport. With a viewport 800 wide and
    // a range of 1000, a request for x = 500 gives 200 and one for -10 gives 0.
    void setScrollPosition(QPoint pos) override {
        const QSize range = rangeSize();
        scroll = QPoint(std::clamp(pos.x(), 0, std::max(0, range.width() - viewport.width())),
                        std::clamp(pos.y(), 0, std::max(0, range.height() - viewport.height())));
    }
    QSize viewportSize() const override { return viewport; }
    QSize rangeSize() const override {
        // Starting from the viewport keeps the range at least that large, even with no items.
        // QRect::right() is the last pixel inside, hence the + 1: an item at x = 900, 100 wide,
        // has right() 999 and widens the range to 1000.
        QRect extent(QPoint(0, 0), viewport);
        for (const Item& item : items)
            if (item.setup.visible)
                extent = extent.united(
                    QRect(QPoint(0, 0), QSize(item.rect.right() + 1, item.rect.bottom() + 1)));
        return extent.size();
    }
    QSize pageSize() const override { return page; }
    bool hasItem(const QString& name) const override { return find(name) >= 0; }
    // An unknown name gives 0, the same as an item whose tag is 0; hasItem tells them apart.
    int itemTag(const QString& name) const override {
        const int i = find(name);
        return i < 0 ? 0 : items[i].setup.tag;
    }
    QRect itemRect(const QString& name) const override {
        const int i = find(name);
        return i < 0 ? QRect() : items[i].rect;
    }
    void moveItem(const QString& name, QPoint pos) override {
        if (const int i = find(name); i >= 0)
            items[i].rect.moveTopLeft(pos);
    }
    void resizeItem(const QString& name, QSize size) override {
        if (const int i = find(name); i >= 0)
            items[i].rect.setSize(size);
    }
    bool itemVisible(const QString& name) const override {
        const int i = find(name);
        return i >= 0 && items[i].setup.visible;
    }
    void setItemVisible(const QString& name, bool visible) override {
        if (const int i = find(name); i >= 0)
            items[i].setup.visible = visible;
    }
    QImage itemPicture(const QString& name) const override {
        const int i = find(name);
        return i < 0 ? QImage() : items[i].setup.picture;
    }
    void setItemPicture(const QString& name, const QImage& picture) override {
        if (const int i = find(name); i >= 0)
            items[i].setup.picture = picture;
    }
    void setItemHint(const QString& name, const QString& hint) override {
        if (const int i = find(name); i >= 0)
            items[i].setup.hint = hint;
    }
    void createItem(const PlanItemSetup& setup) override {
        // Removing an item of the same name first keeps names unique, which find relies on, and
        // puts the replacement on top of the stack. A setup size with either side zero or less
        // counts as empty, and the picture's size is used.
        freeItem(setup.name);
        items.append(
            {setup, QRect(setup.pos, setup.size.isEmpty() ? setup.picture.size() : setup.size)});
    }
    void freeItem(const QString& name) override {
        if (const int i = find(name); i >= 0)
            items.remove(i);
    }
    void raiseItem(const QString& name) override {
        // The end of the list is the top: raising a in a, b, c gives b, c, a.
        if (const int i = find(name); i >= 0)
            items.append(items.takeAt(i));
    }
    void lowerItem(const QString& name) override {
        if (const int i = find(name); i >= 0)
            items.prepend(items.takeAt(i));
    }
    QStringList stackingOrder() const override {
        QStringList out;
        for (const Item& item : items)
            out << item.setup.name;
        return out;
    }
    void repaint() override { ++repaints; }

private:
    // The index holds only until the list is next changed, so callers look it up again each time.
    int find(const QString& name) const {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].setup.name == name)
                return i;
        return -1;
    }
};
