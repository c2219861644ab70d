// A plan page of the plan tabs: the tab sheet "Loading" + n (Tag n) holding the plan scroll box
// "PlanFrame" + n, whose content widget carries the plan picture "PlanImage" + n and, over it,
// the mouse surface "GridImage" + n. The plan items (the line ends, the placed components, the
// frame handles, the legend corner) are records of the page (PlanItem), drawn by the surface in
// their stacking order with the picture, the grid and the lines, and found under the pointer by
// the page, which gives each item its own mouse events as a control of its own would have them.
// Items are found by name through a map; positions are plan (content) coordinates. The page is
// the PlanView of its plan, and hands its mouse events to its current tool. A page may be given
// its builder instead of its items: the builder runs once, when the page is first shown or its
// items are first asked for.
#pragma once

#include "plan/plan_item.h"
#include "plan/plan_item_grid.h"
#include "plan/plan_tool.h"
#include "plan/plan_view.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <vector>

class PlanPage;
class QPainter;

// The plan scroll box: both bars always shown and tracking; the wheel does not scroll it itself
// (the main window's wheel hook does, so a plan never scrolls twice).
class PlanScrollBox : public TScrollBox {
    Q_OBJECT
public:
    explicit PlanScrollBox(PlanPage* page, QWidget* parent);

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PlanPage* page_;
};

// The mouse surface: fills the scrollable area, draws the plan picture, the grid, the lines and
// the items, and passes the mouse to the page, which hands it to the item under the pointer.
class PlanSurface : public QWidget {
    Q_OBJECT
public:
    explicit PlanSurface(PlanPage* page, QWidget* parent);
    int Tag = 0;
    PlanPage* page() const { return page_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PlanPage* page_;
};

class PlanPage : public TTabSheet, public PlanView {
    Q_OBJECT
public:
    // An empty page for plan n: the scroll box, its content and the surface; the picture and the
    // items are added by the page's builder.
    explicit PlanPage(int planNumber, QWidget* parent = nullptr);
    ~PlanPage() override;

    // Every accessor of the page's controls and items builds a page still waiting for its builder.
    PlanScrollBox* scrollBox() const { return ensureBuilt(), scrollBox_; }
    QWidget* content() const { return ensureBuilt(), content_; }
    PlanSurface* surface() const { return ensureBuilt(), surface_; }
    TImage* planImage() const { return ensureBuilt(), planImage_; }
    // The page's own controls by name: "PlanFrame" + n, "PlanImage" + n, "GridImage" + n; null
    // for any other name.
    QWidget* findControl(const QString& name) const;
    // The item of a name; null when none (the picture and the surface are no items).
    PlanItem* findItem(const QString& name) const;
    // The item that takes the mouse at a plan point: the topmost shown one over the surface;
    // null where the surface itself takes it.
    PlanItem* itemAt(QPoint planPos) const;
    // The items and the picture and surface, counted as a control each.
    int itemCount() const { return ensureBuilt(), int(items_.size()) + 2; }

    // The page's picture and items are made by build, when they are first needed.
    using Builder = std::function<void(PlanPage& page)>;
    void setBuilder(Builder build);
    // False while the builder has not run.
    bool built() const { return !builder_; }
    // Runs the builder now when it has not run yet.
    void ensureBuilt() const;
    // Whether the pages of a project being read wait for their first showing (the default); off,
    // each is built as it is added.
    static bool& waitForShowWhileReading();

    // The plan picture control "PlanImage" + n: at (0, 0), the picture drawn at offset.
    void setPlanPicture(const QImage& scaled, QPoint offset);
    // The same for a picture that could not be had: white of its size, drawn as white without a
    // picture of that size being filled.
    void setWhitePlanPicture(QSize size, QPoint offset);
    // The same over the control's present area: it keeps at least its size; blank is white (a
    // null picture leaves it all white).
    void redrawPlanPicture(const QImage& scaled, QPoint offset);
    // Room for count more items, for a builder that knows how many it adds.
    void reserveItems(int count);
    // Adds an item without updating the range (builders call updateScrollRange once).
    PlanItem* addItem(const PlanItemSetup& setup);
    // Draws an item whose picture was edited in place.
    void itemPictureChanged(PlanItem& item);

    // Recomputes the scrollable area from the visible items now; the page also does it by itself
    // (coalesced) whenever an item moves, resizes, shows or hides.
    void updateScrollRange();

    // The tool that receives this page's mouse events (may be null: the mouse does nothing).
    PlanTool* tool() const { return tool_; }
    void setTool(PlanTool* tool);

    // The paint handler of every page's surface (the main window's: the grid, then the lines).
    using SurfacePainter = std::function<void(PlanPage& page, QPainter& painter)>;
    static void setSurfacePainter(SurfacePainter painter);
    static const SurfacePainter& surfacePainter();
    // What the surface's paint handler draws after the grid: the plan's frame, lines and items.
    // One painter for every page, set by the line renderer.
    static void setLinePainter(SurfacePainter painter);
    static const SurfacePainter& linePainter();

    // PlanView
    int planNumber() const override { return Tag; }
    QPoint scrollPosition() const override;
    void setScrollPosition(QPoint pos) override;
    QSize viewportSize() const override;
    QSize rangeSize() const override;
    QSize pageSize() const override;
    bool hasItem(const QString& name) const override;
    int itemTag(const QString& name) const override;
    QRect itemRect(const QString& name) const override;
    void moveItem(const QString& name, QPoint pos) override;
    void resizeItem(const QString& name, QSize size) override;
    bool itemVisible(const QString& name) const override;
    void setItemVisible(const QString& name, bool visible) override;
    QImage itemPicture(const QString& name) const override;
    void setItemPicture(const QString& name, const QImage& picture) override;
    void setItemHint(const QString& name, const QString& hint) override;
    void createItem(const PlanItemSetup& setup) override;
    void freeItem(const QString& name) override;
    void raiseItem(const QString& name) override;
    void lowerItem(const QString& name) override;
    QStringList stackingOrder() const override;
    void repaint() override;
    // Draws again only the part of the plan in area (plan coordinates), for a change that is
    // known to reach no further.
    void repaintArea(const QRect& area);

    // A mouse event of the surface (sender null) or of an item, handed to the tool; pos is
    // relative to the sender.
    void sendMouse(void (PlanTool::*event)(PlanPage&, const PlanMouse&), PlanItem* sender,
                   Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers, QPoint pos);

    // Runs after the surface's enter and leave, before the tool (the main window's wheel flag).
    static void setSurfaceHoverHook(std::function<void(PlanPage&, bool entered)> hook);
    static const std::function<void(PlanPage&, bool)>& surfaceHoverHook();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class PlanSurface;
    friend class PlanItem;
    void scheduleRangeUpdate();
    // Shows shown, or white of the size white when that is not empty.
    void showPlanPicture(const QImage& shown, QSize white = QSize());
    void updateItemArea(const PlanItem& item);
    void updateArea(const QRect& area);
    void updateRestackedArea(const PlanItem& moved, const PlanItem* first, const PlanItem* last);
    void setItemGeometry(PlanItem& item, const QRect& geometry);
    void paintSurface(QPainter& painter, const QRect& exposed);

    // Stacking, bottom to top; the picture's and the surface's places are marked by entries of
    // their own.
    void unlink(PlanItem* entry);
    void linkAbove(PlanItem* entry, PlanItem* below);
    void renumberStacking();
    // The shown items whose area meets area, bottom to top, in found_.
    void findShownItems(const QRect& area) const;
    PlanItem* stackEntry(const QString& name) const;
    void release(PlanItem* item);
    // The visible items' reach (one past the furthest right edge and one past the lowest bottom
    // edge, no less than 0), kept as items come, go, move, show and hide, so that a range update
    // after a click need not walk thousands of items. The items are walked again only after one
    // on the reach's edge went, shrank, moved in or hid.
    void itemReachAdds(const PlanItem& item);
    void itemReachLoses(const PlanItem& item);

    // The mouse as controls of their own would have it: the pressed item keeps it until every
    // button is up, and the pointer enters and leaves items as it crosses them.
    enum class Hover { Outside, Stale, Surface, Item };
    void surfaceMouse(QMouseEvent* event);
    void surfaceEnter(QPoint planPos);
    void surfaceLeave();
    void hoverTo(PlanItem* target, QPoint planPos);
    void sendEnter(PlanItem* target, QPoint planPos);
    void sendLeave(PlanItem* target);
    bool insideViewport(QPoint planPos) const;

    PlanScrollBox* scrollBox_ = nullptr;
    QWidget* content_ = nullptr;
    PlanSurface* surface_ = nullptr;
    TImage* planImage_ = nullptr;
    // Keyed by views of the items' own names, so that removing thousands of items touches no
    // string twice and the hash's own memory holds no string to release.
    QHash<QStringView, PlanItem*> items_;
    // The live items by their areas, shown or hidden; kept by every change of an item's
    // geometry, its coming and its going.
    PlanItemGrid<PlanItem> grid_;
    mutable std::vector<PlanItem*> found_;
    PlanItem pictureEntry_{this};
    PlanItem surfaceEntry_{this};
    PlanItem* bottom_ = nullptr;
    PlanItem* top_ = nullptr;
    std::vector<PlanItem*> freed_;
    bool freedCleanupQueued_ = false;
    Hover hover_ = Hover::Outside;
    PlanItem* hovered_ = nullptr;
    bool grabbing_ = false;
    PlanItem* grabbed_ = nullptr; // null while grabbing: the surface has the mouse
    // The areas waiting to be drawn since the last paint, and their bounds.
    int pendingAreas_ = 0;
    QRect pendingBounds_;
    PlanTool* tool_ = nullptr;
    mutable Builder builder_;
    bool rangeUpdatePending_ = false;
    QSize itemReach_;
    bool itemReachKnown_ = false;
    bool building_ = false;
    bool dying_ = false;
    friend class PlanPageBuildScope;
};

// While it lives, item changes on the page do not recompute the range; at its end it is
// recomputed once (building thousands of items stays linear).
class PlanPageBuildScope {
public:
    explicit PlanPageBuildScope(PlanPage& page);
    ~PlanPageBuildScope();

private:
    PlanPage& page_;
    bool was_;
};
