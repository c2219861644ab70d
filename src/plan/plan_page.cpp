// The plan page's widgets, its items, its name map, its scroll range and the mouse hand-over to
// its tool.
#include "plan/plan_page.h"

#include "plan/plan_picture_file.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace {

// The plan picture's control: the surface draws the picture in its place among the items, so the
// control itself draws nothing.
class PlanPictureControl : public TImage {
public:
    using TImage::TImage;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// Beyond this many areas waiting to be drawn their bounds are drawn once instead.
constexpr int MaxPendingAreas = 64;
// A paint of a region of at most this many parts may draw them one by one.
constexpr int MaxSeparateParts = 16;

PlanPage::SurfacePainter& linePainterSlot() {
    static PlanPage::SurfacePainter painter;
    return painter;
}

PlanPage::SurfacePainter& surfacePainterSlot() {
    static PlanPage::SurfacePainter painter;
    return painter;
}

std::function<void(PlanPage&, bool)>& hoverHookSlot() {
    static std::function<void(PlanPage&, bool)> hook;
    return hook;
}

} // namespace

// ------------------------------------------------------------------------------ scroll box

PlanScrollBox::PlanScrollBox(PlanPage* page, QWidget* parent) : TScrollBox(parent), page_(page) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
}

bool PlanScrollBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        event->accept();
        return true;
    }
    return TScrollBox::viewportEvent(event);
}

void PlanScrollBox::resizeEvent(QResizeEvent* event) {
    TScrollBox::resizeEvent(event);
    if (widget())
        page_->updateScrollRange();
}

// --------------------------------------------------------------------------------- items

void PlanItem::pictureChanged() {
    page_->itemPictureChanged(*this);
}

const QImage& PlanItem::shownPicture() const {
    if (!transparent_)
        return picture_;
    if (!maskedMade_) {
        masked_ = withKeyColourCleared(picture_);
        maskedMade_ = true;
    }
    return masked_.isNull() ? picture_ : masked_;
}

// --------------------------------------------------------------------------------- surface

PlanSurface::PlanSurface(PlanPage* page, QWidget* parent) : QWidget(parent), page_(page) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool PlanSurface::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        page_->surfaceMouse(static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::Enter:
        page_->surfaceEnter(static_cast<QEnterEvent*>(e)->position().toPoint());
        return true;
    case QEvent::Leave:
        page_->surfaceLeave();
        return true;
    case QEvent::ToolTip: {
        // The hint of the item under the pointer, kept while the pointer stays on that item.
        const auto* help = static_cast<QHelpEvent*>(e);
        const PlanItem* item = page_->itemAt(help->pos());
        if (item && !item->Hint().isEmpty())
            QToolTip::showText(help->globalPos(), item->Hint(), this, item->geometry());
        else
            QToolTip::hideText();
        return true;
    }
    default:
        return QWidget::event(e);
    }
}

void PlanSurface::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    // A region of a few parts far smaller than their bounds (where the outline of a band was and
    // is now) is drawn part by part: what lies inside the bounds and outside the parts is
    // neither looked up nor stroked.
    const QRegion& region = e->region();
    if (region.rectCount() > 1 && region.rectCount() <= MaxSeparateParts) {
        qint64 parts = 0;
        for (const QRect& r : region)
            parts += qint64(r.width()) * r.height();
        const QRect bounds = region.boundingRect();
        if (parts * 2 < qint64(bounds.width()) * bounds.height()) {
            for (const QRect& r : region) {
                painter.save();
                painter.setClipRect(r);
                page_->paintSurface(painter, r);
                painter.restore();
            }
            return;
        }
    }
    page_->paintSurface(painter, e->rect());
}

// ------------------------------------------------------------------------------------ page

PlanPage::PlanPage(int planNumber, QWidget* parent) : TTabSheet(parent) {
    Tag = planNumber;
    const QString n = QString::number(planNumber);
    setObjectName("Loading" + n);
    scrollBox_ = new PlanScrollBox(this, this);
    // Its tab names the plan; the scroll box holds it.
    scrollBox_->setAccessibleName("Plan");
    scrollBox_->setObjectName("PlanFrame" + n);
    content_ = new QWidget;
    content_->setObjectName("PlanContent" + n);
    content_->setAutoFillBackground(true);
    content_->setBackgroundRole(QPalette::Base);
    scrollBox_->setWidget(content_);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox_);

    planImage_ = new PlanPictureControl(content_);
    planImage_->setName("PlanImage" + n);
    planImage_->setTransparent(true);
    planImage_->move(0, 0);
    planImage_->installEventFilter(this);

    surface_ = new PlanSurface(this, content_);
    surface_->setObjectName("GridImage" + n);
    surface_->raise();

    pictureEntry_.name_ = planImage_->Name();
    surfaceEntry_.name_ = surface_->objectName();
    linkAbove(&pictureEntry_, nullptr);
    linkAbove(&surfaceEntry_, &pictureEntry_);
    updateScrollRange();
}

PlanPage::~PlanPage() {
    // The items go while the page is whole, without the per-item bookkeeping.
    dying_ = true;
    items_.clear();
    grid_.clear();
    // In stacking order, which is mostly the order the items were made in: their memory is
    // walked from one end to the other, where the hash's order would reach each item (and its
    // strings) at random, a cache miss each on a large plan.
    for (PlanItem* e = bottom_; e;) {
        PlanItem* const above = e->above_;
        if (e != &pictureEntry_ && e != &surfaceEntry_)
            delete e;
        e = above;
    }
    bottom_ = top_ = nullptr;
    qDeleteAll(freed_);
    freed_.clear();
    // A widget destroyed while an event for it is still queued searches the whole queue for it.
    // The page's own widgets may have their polish requests queued still; these go first, in one
    // pass. (A widget elsewhere that loses its request is polished all the same when it is shown.)
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    delete scrollBox_;
    scrollBox_ = nullptr;
    content_ = nullptr;
}

void PlanPage::setBuilder(Builder build) {
    builder_ = std::move(build);
}

void PlanPage::ensureBuilt() const {
    if (!builder_ || dying_)
        return;
    // Taken first: the builder itself uses the page's accessors.
    const Builder build = std::move(builder_);
    builder_ = nullptr;
    build(*const_cast<PlanPage*>(this));
}

bool& PlanPage::waitForShowWhileReading() {
    static bool wait = true;
    return wait;
}

void PlanPage::showEvent(QShowEvent* event) {
    ensureBuilt();
    TTabSheet::showEvent(event);
}

QWidget* PlanPage::findControl(const QString& name) const {
    ensureBuilt();
    if (name == scrollBox_->objectName())
        return scrollBox_;
    if (name == planImage_->objectName())
        return planImage_;
    if (name == surface_->objectName())
        return surface_;
    return nullptr;
}

PlanItem* PlanPage::findItem(const QString& name) const {
    ensureBuilt();
    return items_.value(name);
}

PlanItem* PlanPage::itemAt(QPoint planPos) const {
    ensureBuilt();
    // From the top down to the surface: what lies under the surface never takes the mouse.
    findShownItems(QRect(planPos, QSize(1, 1)));
    for (auto e = found_.rbegin(); e != found_.rend() && (*e)->stackKey_ > surfaceEntry_.stackKey_;
         ++e)
        if ((*e)->takesMouse_)
            return *e;
    return nullptr;
}

void PlanPage::findShownItems(const QRect& area) const {
    found_.clear();
    grid_.collect(area, found_);
    found_.erase(std::remove_if(found_.begin(), found_.end(),
                                [&area](const PlanItem* e) {
                                    return e->hidden_ || !e->geometry_.intersects(area);
                                }),
                 found_.end());
    // An item listed in several of the cells comes once, in its place in the stacking.
    std::sort(found_.begin(), found_.end(),
              [](const PlanItem* a, const PlanItem* b) { return a->stackKey_ < b->stackKey_; });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

void PlanPage::setPlanPicture(const QImage& scaled, QPoint offset) {
    ensureBuilt();
    if (offset == QPoint(0, 0) && !scaled.hasAlphaChannel()) {
        // No margins: the picture is shown as it is (converted once when it is not 32-bit).
        showPlanPicture(scaled.format() == QImage::Format_RGB32
                            ? scaled
                            : scaled.convertToFormat(QImage::Format_RGB32));
        planImage_->resize(scaled.size());
        scheduleRangeUpdate();
        surface_->update();
        return;
    }
    QImage shown(scaled.width() + offset.x(), scaled.height() + offset.y(), QImage::Format_RGB32);
    if (!shown.isNull()) {
        // Blank margins are white, as a new canvas is.
        shown.fill(Qt::white);
        QPainter p(&shown);
        p.drawImage(offset, scaled);
    }
    showPlanPicture(shown);
    planImage_->resize(shown.size());
    scheduleRangeUpdate();
    surface_->update();
}

void PlanPage::setWhitePlanPicture(QSize size, QPoint offset) {
    ensureBuilt();
    // The blank margins are white as well; a size with no area shows nothing, as an empty
    // picture does.
    QSize shown(size.width() + offset.x(), size.height() + offset.y());
    if (shown.isEmpty())
        shown = QSize(0, 0);
    showPlanPicture(QImage(), shown);
    planImage_->resize(shown);
    scheduleRangeUpdate();
    surface_->update();
}

void PlanPage::redrawPlanPicture(const QImage& scaled, QPoint offset) {
    ensureBuilt();
    planImage_->setStretch(false);
    const QSize size(std::max(planImage_->width(), scaled.width() + offset.x()),
                     std::max(planImage_->height(), scaled.height() + offset.y()));
    planImage_->move(0, 0);
    if (scaled.isNull() && !size.isEmpty()) {
        // Nothing to draw on the white: no picture of the size is filled.
        showPlanPicture(QImage(), size);
    } else {
        QImage shown(size, QImage::Format_RGB32);
        if (!shown.isNull()) {
            shown.fill(Qt::white);
            QPainter p(&shown);
            p.drawImage(offset, scaled);
        }
        showPlanPicture(shown);
    }
    planImage_->resize(size);
    planImage_->setStretch(true);
    scheduleRangeUpdate();
    surface_->update();
}

void PlanPage::showPlanPicture(const QImage& shown, QSize white) {
    // The picture's key colour (its bottom-left pixel) lets the page's white show through. Where
    // the key is white itself the picture looks the same drawn as it is, and is not held a second
    // time with the key cleared.
    const bool keyIsWhite =
        !white.isEmpty() ||
        (!shown.isNull() && shown.pixel(0, shown.height() - 1) == qRgb(255, 255, 255));
    const bool keyIsPageWhite =
        keyIsWhite && content_->palette().color(QPalette::Base) == QColor(Qt::white);
    planImage_->setTransparent(false);
    if (white.isEmpty())
        planImage_->setPicture(shown);
    else
        planImage_->setWhitePicture(white);
    planImage_->setTransparent(!keyIsPageWhite);
}

void PlanPage::reserveItems(int count) {
    ensureBuilt();
    items_.reserve(items_.size() + count);
}

PlanItem* PlanPage::addItem(const PlanItemSetup& setup) {
    ensureBuilt();
    if (setup.name == pictureEntry_.name_ || setup.name == surfaceEntry_.name_)
        return nullptr;
    if (items_.contains(setup.name))
        freeItem(setup.name);
    auto* item = new PlanItem(this);
    item->name_ = setup.name;
    item->Tag = setup.tag;
    item->transparent_ = setup.transparent;
    item->picture_ = setup.picture;
    item->geometry_ = QRect(setup.pos, setup.size.isEmpty() ? setup.picture.size() : setup.size);
    item->hint_ = setup.hint;
    item->hidden_ = !setup.visible;
    items_.insert(item->name_, item);
    grid_.insert(item, item->geometry_);
    linkAbove(item, top_);
    if (!item->hidden_) {
        updateItemArea(*item);
        itemReachAdds(*item);
    }
    scheduleRangeUpdate();
    return item;
}

void PlanPage::itemPictureChanged(PlanItem& item) {
    item.maskedMade_ = false;
    item.masked_ = QImage();
    if (!item.hidden_)
        updateItemArea(item);
}

void PlanPage::updateItemArea(const PlanItem& item) {
    updateArea(item.geometry_);
}

void PlanPage::updateArea(const QRect& area) {
    // Nothing is drawn while the page is being built or not shown; it is drawn whole when shown.
    if (building_ || dying_ || !surface_->isVisible())
        return;
    const QRect bounds = pendingBounds_.united(area);
    if (++pendingAreas_ <= MaxPendingAreas)
        surface_->update(area);
    else if (bounds != pendingBounds_)
        surface_->update(bounds);
    pendingBounds_ = bounds;
}

void PlanPage::paintSurface(QPainter& painter, const QRect& exposed) {
    pendingAreas_ = 0;
    pendingBounds_ = QRect();
    // Only the items the area reaches, with the picture and the surface in their places among
    // them; the stacking decides the order.
    findShownItems(exposed);
    const PlanItem* const specials[] = {
        pictureEntry_.stackKey_ < surfaceEntry_.stackKey_ ? &pictureEntry_ : &surfaceEntry_,
        pictureEntry_.stackKey_ < surfaceEntry_.stackKey_ ? &surfaceEntry_ : &pictureEntry_};
    auto next = found_.cbegin();
    int special = 0;
    while (next != found_.cend() || special < 2) {
        const PlanItem* e = nullptr;
        if (special < 2 &&
            (next == found_.cend() || specials[special]->stackKey_ < (*next)->stackKey_))
            e = specials[special++];
        else
            e = *next++;
        if (e == &surfaceEntry_) {
            if (const auto& paint = PlanPage::surfacePainter()) {
                painter.save();
                paint(*this, painter);
                painter.restore();
            }
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            continue;
        }
        if (e == &pictureEntry_) {
            if (planImage_->isHidden() || !planImage_->hasPicture() ||
                !planImage_->geometry().intersects(exposed))
                continue;
            painter.save();
            painter.setClipRect(planImage_->geometry(), Qt::IntersectClip);
            planImage_->drawPicture(painter, planImage_->pos(), exposed & planImage_->geometry());
            painter.restore();
            continue;
        }
        if (e->picture_.isNull())
            continue;
        // The picture at its own size, cut at the item's edges.
        const QImage& shown = e->shownPicture();
        painter.drawImage(e->geometry_.topLeft(), shown,
                          QRect(QPoint(0, 0), e->geometry_.size().boundedTo(shown.size())));
    }
}

void PlanPage::unlink(PlanItem* e) {
    (e->below_ ? e->below_->above_ : bottom_) = e->above_;
    (e->above_ ? e->above_->below_ : top_) = e->below_;
    e->below_ = e->above_ = nullptr;
}

void PlanPage::linkAbove(PlanItem* e, PlanItem* below) {
    e->below_ = below;
    e->above_ = below ? below->above_ : bottom_;
    (e->above_ ? e->above_->below_ : top_) = e;
    (below ? below->above_ : bottom_) = e;
    if (!e->above_)
        e->stackKey_ = e->below_ ? e->below_->stackKey_ + 1 : 0;
    else if (!e->below_)
        e->stackKey_ = e->above_->stackKey_ - 1;
    else
        renumberStacking();
}

void PlanPage::renumberStacking() {
    qint64 key = 0;
    for (PlanItem* e = bottom_; e; e = e->above_)
        e->stackKey_ = key++;
}

PlanItem* PlanPage::stackEntry(const QString& name) const {
    if (name == pictureEntry_.name_)
        return const_cast<PlanItem*>(&pictureEntry_);
    if (name == surfaceEntry_.name_)
        return const_cast<PlanItem*>(&surfaceEntry_);
    return items_.value(name);
}

void PlanPage::scheduleRangeUpdate() {
    if (building_ || rangeUpdatePending_ || dying_)
        return;
    rangeUpdatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rangeUpdatePending_ = false;
            updateScrollRange();
        },
        Qt::QueuedConnection);
}

void PlanPage::updateScrollRange() {
    if (!content_)
        return;
    QRect extent(QPoint(0, 0), scrollBox_->viewport()->size());
    const auto reach = [&extent](const QRect& r) {
        extent = extent.united(QRect(QPoint(0, 0), QSize(r.right() + 1, r.bottom() + 1)));
    };
    if (!planImage_->isHidden())
        reach(planImage_->geometry());
    if (!itemReachKnown_) {
        itemReach_ = QSize(0, 0);
        itemReachKnown_ = true;
        for (const PlanItem* e = bottom_; e; e = e->above_)
            if (!e->hidden_ && e != &pictureEntry_ && e != &surfaceEntry_)
                itemReachAdds(*e);
    }
    const QSize size = extent.size().expandedTo(itemReach_);
    if (content_->size() != size)
        content_->resize(size);
    if (surface_->geometry() != QRect(QPoint(0, 0), size))
        surface_->setGeometry(QRect(QPoint(0, 0), size));
}

void PlanPage::itemReachAdds(const PlanItem& item) {
    const QRect& r = item.geometry_;
    if (itemReachKnown_)
        itemReach_ = itemReach_.expandedTo(QSize(r.right() + 1, r.bottom() + 1));
}

void PlanPage::itemReachLoses(const PlanItem& item) {
    // Only an item on the reach's edge can take it in; one left of or above the origin never
    // held it out.
    const QRect& r = item.geometry_;
    if (itemReachKnown_ && ((r.right() >= 0 && r.right() + 1 >= itemReach_.width()) ||
                            (r.bottom() >= 0 && r.bottom() + 1 >= itemReach_.height())))
        itemReachKnown_ = false;
}

bool PlanPage::eventFilter(QObject* watched, QEvent* event) {
    if (dying_)
        return false;
    if (watched == planImage_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            scheduleRangeUpdate();
            surface_->update();
            break;
        default:
            break;
        }
    }
    return TTabSheet::eventFilter(watched, event);
}

void PlanPage::setTool(PlanTool* tool) {
    // The builder gives a page its tool; until then the page has no items to activate it on.
    if (builder_)
        return;
    if (tool_ == tool)
        return;
    if (tool_)
        tool_->deactivate(*this);
    tool_ = tool;
    if (tool_)
        tool_->activate(*this);
}

void PlanPage::sendMouse(void (PlanTool::*event)(PlanPage&, const PlanMouse&), PlanItem* sender,
                         Qt::MouseButton button, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers, QPoint pos) {
    if (!tool_)
        return;
    PlanMouse m;
    m.sender = sender;
    m.onSurface = !sender;
    m.name = sender ? sender->name_ : surface_->objectName();
    m.tag = sender ? sender->Tag : 0;
    m.button = button;
    m.buttons = buttons;
    m.modifiers = modifiers;
    m.pos = pos;
    m.planPos = sender ? pos + sender->pos() : pos;
    (tool_->*event)(*this, m);
}

// ------------------------------------------------------------------------------- the mouse

bool PlanPage::insideViewport(QPoint planPos) const {
    const QWidget* viewport = scrollBox_->viewport();
    return viewport->rect().contains(surface_->mapTo(viewport, planPos));
}

void PlanPage::sendEnter(PlanItem* target, QPoint planPos) {
    if (!target) {
        if (const auto& hook = PlanPage::surfaceHoverHook())
            hook(*this, true);
        sendMouse(&PlanTool::enter, nullptr, Qt::NoButton, Qt::NoButton, Qt::NoModifier, planPos);
        return;
    }
    sendMouse(&PlanTool::enter, target, Qt::NoButton, Qt::NoButton, Qt::NoModifier,
              planPos - target->pos());
}

void PlanPage::sendLeave(PlanItem* target) {
    if (!target) {
        if (const auto& hook = PlanPage::surfaceHoverHook())
            hook(*this, false);
    }
    sendMouse(&PlanTool::leave, target, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint());
}

void PlanPage::hoverTo(PlanItem* target, QPoint planPos) {
    if ((hover_ == Hover::Item && hovered_ == target) || (hover_ == Hover::Surface && !target))
        return;
    const Hover was = hover_;
    PlanItem* left = hovered_;
    // Whatever the leave does, it is not sent twice.
    hover_ = Hover::Stale;
    hovered_ = nullptr;
    if (was == Hover::Item || was == Hover::Surface)
        sendLeave(left);
    if (hover_ != Hover::Stale || (target && !target->alive_))
        return;
    hover_ = target ? Hover::Item : Hover::Surface;
    hovered_ = target;
    sendEnter(target, planPos);
}

void PlanPage::surfaceEnter(QPoint planPos) {
    if (grabbing_)
        return;
    if (hover_ == Hover::Outside)
        hover_ = Hover::Stale;
    hoverTo(itemAt(planPos), planPos);
}

void PlanPage::surfaceLeave() {
    const Hover was = hover_;
    PlanItem* left = hovered_;
    hover_ = Hover::Outside;
    hovered_ = nullptr;
    if (was == Hover::Item || was == Hover::Surface)
        sendLeave(left);
}

void PlanPage::surfaceMouse(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    const QEvent::Type type = e->type();
    const bool pressing = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    PlanItem* target = nullptr;
    // A press with no other button held, or a move with none, comes after a release that went
    // elsewhere (a menu or a window took the mouse): the grab it ended is over.
    if (grabbing_ && type != QEvent::MouseButtonRelease && (e->buttons() & ~e->button()) == 0) {
        grabbing_ = false;
        grabbed_ = nullptr;
    }
    if (grabbing_) {
        target = grabbed_;
    } else {
        target = itemAt(at);
        if (type != QEvent::MouseButtonRelease) {
            if (hover_ == Hover::Outside)
                hover_ = Hover::Stale;
            hoverTo(target, at);
            if (target && !target->alive_)
                target = nullptr;
        }
        if (pressing) {
            grabbing_ = true;
            grabbed_ = target;
        }
    }
    // An item's own events carry the pressed button as the buttons held and none after a
    // release, as a control of its own reported them; the surface's carry what Qt reports.
    const Qt::MouseButton b = e->button();
    const Qt::KeyboardModifiers k = e->modifiers();
    const QPoint pos = target ? at - target->pos() : at;
    switch (type) {
    case QEvent::MouseButtonPress:
        sendMouse(&PlanTool::press, target, b, target ? Qt::MouseButtons(b) : e->buttons(), k, pos);
        break;
    case QEvent::MouseButtonDblClick:
        sendMouse(&PlanTool::doubleClick, target, b, target ? Qt::MouseButtons(b) : e->buttons(), k,
                  pos);
        break;
    case QEvent::MouseMove:
        sendMouse(&PlanTool::move, target, Qt::NoButton, e->buttons(), k, pos);
        break;
    case QEvent::MouseButtonRelease:
        sendMouse(&PlanTool::release, target, b, target ? Qt::MouseButtons() : e->buttons(), k,
                  pos);
        break;
    default:
        break;
    }
    if (type == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton) {
        // The grab is over: the pointer now enters what lies under it.
        grabbing_ = false;
        grabbed_ = nullptr;
        if (insideViewport(at) && hover_ != Hover::Outside)
            hoverTo(itemAt(at), at);
    }
}

void PlanPage::release(PlanItem* item) {
    // The item may be the one whose own mouse event is being handled (a right-button delete):
    // it goes at once from the page and is destroyed once that event is over.
    item->alive_ = false;
    grid_.remove(item, item->geometry_);
    unlink(item);
    if (grabbing_ && grabbed_ == item) {
        grabbing_ = false;
        grabbed_ = nullptr;
    }
    freed_.push_back(item);
    if (!freedCleanupQueued_) {
        freedCleanupQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                freedCleanupQueued_ = false;
                qDeleteAll(freed_);
                freed_.clear();
            },
            Qt::QueuedConnection);
    }
}

void PlanPage::setLinePainter(SurfacePainter painter) {
    linePainterSlot() = std::move(painter);
}
const PlanPage::SurfacePainter& PlanPage::linePainter() {
    return linePainterSlot();
}
void PlanPage::setSurfacePainter(SurfacePainter painter) {
    surfacePainterSlot() = std::move(painter);
}
const PlanPage::SurfacePainter& PlanPage::surfacePainter() {
    return surfacePainterSlot();
}
void PlanPage::setSurfaceHoverHook(std::function<void(PlanPage&, bool)> hook) {
    hoverHookSlot() = std::move(hook);
}
const std::function<void(PlanPage&, bool)>& PlanPage::surfaceHoverHook() {
    return hoverHookSlot();
}

// ------------------------------------------------------------------------------- PlanView

QPoint PlanPage::scrollPosition() const {
    ensureBuilt();
    return QPoint(scrollBox_->horizontalScrollBar()->value(),
                  scrollBox_->verticalScrollBar()->value());
}

void PlanPage::setScrollPosition(QPoint pos) {
    ensureBuilt();
    if (rangeUpdatePending_)
        updateScrollRange();
    scrollBox_->horizontalScrollBar()->setValue(pos.x());
    scrollBox_->verticalScrollBar()->setValue(pos.y());
}

QSize PlanPage::viewportSize() const {
    return scrollBox_->viewport()->size();
}

QSize PlanPage::rangeSize() const {
    ensureBuilt();
    return content_->size();
}

QSize PlanPage::pageSize() const {
    return size();
}

bool PlanPage::hasItem(const QString& name) const {
    ensureBuilt();
    return items_.contains(name) || name == pictureEntry_.name_ || name == surfaceEntry_.name_;
}

int PlanPage::itemTag(const QString& name) const {
    ensureBuilt();
    if (const PlanItem* item = items_.value(name))
        return item->Tag;
    if (name == pictureEntry_.name_)
        return planImage_->Tag;
    if (name == surfaceEntry_.name_)
        return surface_->Tag;
    return 0;
}

QRect PlanPage::itemRect(const QString& name) const {
    ensureBuilt();
    if (const PlanItem* item = items_.value(name))
        return item->geometry_;
    if (QWidget* w = findControl(name); w && w != scrollBox_)
        return w->geometry();
    return QRect();
}

void PlanPage::setItemGeometry(PlanItem& item, const QRect& geometry) {
    if (item.geometry_ == geometry)
        return;
    // Drawn again where it was and where it is now.
    if (!item.hidden_) {
        updateItemArea(item);
        itemReachLoses(item);
    }
    grid_.remove(&item, item.geometry_);
    item.geometry_ = geometry;
    grid_.insert(&item, item.geometry_);
    if (!item.hidden_) {
        updateItemArea(item);
        itemReachAdds(item);
        scheduleRangeUpdate();
    }
}

void PlanPage::moveItem(const QString& name, QPoint pos) {
    ensureBuilt();
    if (PlanItem* item = items_.value(name))
        setItemGeometry(*item, QRect(pos, item->size()));
    else if (name == pictureEntry_.name_)
        planImage_->move(pos);
}

void PlanPage::resizeItem(const QString& name, QSize size) {
    ensureBuilt();
    if (PlanItem* item = items_.value(name))
        setItemGeometry(*item, QRect(item->pos(), size));
    else if (name == pictureEntry_.name_)
        planImage_->resize(size);
}

bool PlanPage::itemVisible(const QString& name) const {
    ensureBuilt();
    if (const PlanItem* item = items_.value(name))
        return !item->hidden_;
    QWidget* w = findControl(name);
    return w && w != scrollBox_ && !w->isHidden();
}

void PlanPage::setItemVisible(const QString& name, bool visible) {
    ensureBuilt();
    if (PlanItem* item = items_.value(name)) {
        if (item->hidden_ == !visible)
            return;
        item->hidden_ = !visible;
        updateItemArea(*item);
        if (visible)
            itemReachAdds(*item);
        else
            itemReachLoses(*item);
        scheduleRangeUpdate();
        // A hidden item under the pointer is left at once; what lies under it is entered with
        // the next move.
        if (!visible && hover_ == Hover::Item && hovered_ == item) {
            hover_ = Hover::Stale;
            hovered_ = nullptr;
            sendLeave(item);
        }
    } else if (name == pictureEntry_.name_) {
        planImage_->setVisible(visible);
    }
}

QImage PlanPage::itemPicture(const QString& name) const {
    ensureBuilt();
    if (const PlanItem* item = items_.value(name))
        return item->picture_;
    if (name == pictureEntry_.name_)
        return planImage_->picture();
    return QImage();
}

void PlanPage::setItemPicture(const QString& name, const QImage& picture) {
    ensureBuilt();
    if (PlanItem* item = items_.value(name)) {
        item->picture_ = picture;
        itemPictureChanged(*item);
    } else if (name == pictureEntry_.name_) {
        planImage_->setPicture(picture);
    }
}

void PlanPage::setItemHint(const QString& name, const QString& hint) {
    ensureBuilt();
    if (PlanItem* item = items_.value(name))
        item->hint_ = hint;
    else if (name == pictureEntry_.name_)
        planImage_->setHint(hint);
}

void PlanPage::createItem(const PlanItemSetup& setup) {
    addItem(setup);
}

void PlanPage::freeItem(const QString& name) {
    ensureBuilt();
    PlanItem* item = items_.take(name);
    if (!item)
        return;
    if (!item->hidden_) {
        updateItemArea(*item);
        itemReachLoses(*item);
    }
    const bool left = hover_ == Hover::Item && hovered_ == item;
    release(item);
    scheduleRangeUpdate();
    // The item under the pointer is left as it goes; what lies under it is entered with the
    // next move.
    if (left) {
        hover_ = Hover::Stale;
        hovered_ = nullptr;
        if (!item->hidden_)
            sendLeave(item);
    }
}

void PlanPage::raiseItem(const QString& name) {
    ensureBuilt();
    PlanItem* e = stackEntry(name);
    if (!e || e == top_)
        return;
    updateRestackedArea(*e, e->above_, top_);
    unlink(e);
    linkAbove(e, top_);
}

void PlanPage::lowerItem(const QString& name) {
    ensureBuilt();
    PlanItem* e = stackEntry(name);
    if (!e || e == bottom_)
        return;
    updateRestackedArea(*e, bottom_, e->below_);
    unlink(e);
    linkAbove(e, nullptr);
}

void PlanPage::updateRestackedArea(const PlanItem& moved, const PlanItem* first,
                                   const PlanItem* last) {
    // An item changes only its own area as it goes above or below others.
    if (&moved != &pictureEntry_ && &moved != &surfaceEntry_) {
        if (!moved.hidden_)
            updateItemArea(moved);
        return;
    }
    // The plan picture or the surface changes only where it overlaps the items it passes (first
    // to last, from the bottom up); passing each other changes all of the surface.
    for (const PlanItem* p = first; p; p = p == last ? nullptr : p->above_)
        if (p == &pictureEntry_ || p == &surfaceEntry_) {
            surface_->update();
            return;
        }
    for (const PlanItem* p = first; p; p = p == last ? nullptr : p->above_)
        if (!p->hidden_)
            updateItemArea(*p);
}

QStringList PlanPage::stackingOrder() const {
    ensureBuilt();
    QStringList out;
    out.reserve(items_.size() + 2);
    for (const PlanItem* e = bottom_; e; e = e->above_)
        out << e->name_;
    return out;
}

void PlanPage::repaint() {
    ensureBuilt();
    if (rangeUpdatePending_)
        updateScrollRange();
    scrollBox_->viewport()->update();
    surface_->update();
}

void PlanPage::repaintArea(const QRect& area) {
    ensureBuilt();
    if (rangeUpdatePending_)
        updateScrollRange();
    updateArea(area);
}

// ----------------------------------------------------------------------------- build scope

PlanPageBuildScope::PlanPageBuildScope(PlanPage& page) : page_(page), was_(page.building_) {
    // The page is drawn once, whole, when the build is over.
    page_.building_ = true;
}

PlanPageBuildScope::~PlanPageBuildScope() {
    page_.building_ = was_;
    if (!was_) {
        page_.updateScrollRange();
        page_.surface_->update();
    }
}

void notePlanPagePicture(int plan, const PlanPage& page, const PlanPictureOrigin& origin) {
    notePlanPagePicture(
        plan, origin.stamp.isNull() ? QImage() : page.itemPicture(page.planImage()->Name()),
        origin);
}
