// What the plan logic (placing, dropping, frames, legend layout, selection, relocation) needs of a
// plan page, as a small interface: the page implements it over its widgets, and tests use a fake
// with no window. Item positions are plan (content) coordinates unless a name says "shown".
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// An item to create on a plan: a picture control with its Tag, name, picture and hint.
struct PlanItemSetup {
    QString name;
    int tag = 0;
    QPoint pos; // plan coordinates of its top-left corner
    QSize size; // empty: the picture's size
    QImage picture;
    QString hint; // empty: none shown
    bool visible = true;
    bool transparent = false;
};

class PlanView {
public:
    virtual ~PlanView() = default;

    // The plan number (the page's Tag).
    virtual int planNumber() const = 0;

    // Scrolling: the scroll position is kept within [0, range - viewport].
    virtual QPoint scrollPosition() const = 0;
    virtual void setScrollPosition(QPoint pos) = 0;
    virtual QSize viewportSize() const = 0;
    // The scrollable area: the larger of the viewport and the extent of the visible items.
    virtual QSize rangeSize() const = 0;
    // The page's own client size (the plan area of the window).
    virtual QSize pageSize() const = 0;

    // Items by name.
    virtual bool hasItem(const QString& name) const = 0;
    virtual int itemTag(const QString& name) const = 0;
    virtual QRect itemRect(const QString& name) const = 0; // plan coordinates
    virtual void moveItem(const QString& name, QPoint pos) = 0;
    virtual void resizeItem(const QString& name, QSize size) = 0;
    virtual bool itemVisible(const QString& name) const = 0;
    virtual void setItemVisible(const QString& name, bool visible) = 0;
    virtual QImage itemPicture(const QString& name) const = 0;
    virtual void setItemPicture(const QString& name, const QImage& picture) = 0;
    virtual void setItemHint(const QString& name, const QString& hint) = 0;
    // Creating a name that exists replaces that item.
    virtual void createItem(const PlanItemSetup& setup) = 0;
    virtual void freeItem(const QString& name) = 0;

    // Stacking: raised items receive the mouse first.
    virtual void raiseItem(const QString& name) = 0;
    virtual void lowerItem(const QString& name) = 0;
    // Names from bottom to top.
    virtual QStringList stackingOrder() const = 0;

    virtual void repaint() = 0;

    // "Shown" positions are plan positions less the scroll position.
    QPoint shownPosition(QPoint planPos) const { return planPos - scrollPosition(); }
    QPoint planPosition(QPoint shownPos) const { return shownPos + scrollPosition(); }
    QPoint shownItemPosition(const QString& name) const {
        return shownPosition(itemRect(name).topLeft());
    }
    void moveItemShown(const QString& name, QPoint shownPos) {
        moveItem(name, planPosition(shownPos));
    }
};
