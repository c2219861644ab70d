// The plan page's widgets, its name map, its scroll range and the mouse hand-over to its tool.
#include "plan/plan_page.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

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

// --------------------------------------------------------------------------------- surface

PlanSurface::PlanSurface(PlanPage* page, QWidget* parent) : QWidget(parent), page_(page) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PlanSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const auto& paint = PlanPage::surfacePainter())
        paint(*page_, painter);
}

void PlanSurface::mousePressEvent(QMouseEvent* e) {
    page_->sendMouse(&PlanTool::press, this, e->button(), e->buttons(), e->modifiers(),
                     e->position().toPoint());
}

void PlanSurface::mouseMoveEvent(QMouseEvent* e) {
    page_->sendMouse(&PlanTool::move, this, e->button(), e->buttons(), e->modifiers(),
                     e->position().toPoint());
}

void PlanSurface::mouseReleaseEvent(QMouseEvent* e) {
    page_->sendMouse(&PlanTool::release, this, e->button(), e->buttons(), e->modifiers(),
                     e->position().toPoint());
}

void PlanSurface::mouseDoubleClickEvent(QMouseEvent* e) {
    page_->sendMouse(&PlanTool::doubleClick, this, e->button(), e->buttons(), e->modifiers(),
                     e->position().toPoint());
}

void PlanSurface::enterEvent(QEnterEvent* e) {
    if (const auto& hook = PlanPage::surfaceHoverHook())
        hook(*page_, true);
    page_->sendMouse(&PlanTool::enter, this, Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                     e->position().toPoint());
}

void PlanSurface::leaveEvent(QEvent*) {
    if (const auto& hook = PlanPage::surfaceHoverHook())
        hook(*page_, false);
    page_->sendMouse(&PlanTool::leave, this, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint());
}

// ------------------------------------------------------------------------------------ page

PlanPage::PlanPage(int planNumber, QWidget* parent) : TTabSheet(parent) {
    Tag = planNumber;
    const QString n = QString::number(planNumber);
    setObjectName("Loading" + n);
    scrollBox_ = new PlanScrollBox(this, this);
    scrollBox_->setObjectName("PlanFrame" + n);
    content_ = new QWidget;
    content_->setObjectName("PlanContent" + n);
    content_->setAutoFillBackground(true);
    content_->setBackgroundRole(QPalette::Base);
    scrollBox_->setWidget(content_);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox_);

    planImage_ = new TImage(content_);
    planImage_->setName("PlanImage" + n);
    planImage_->setTransparent(true);
    planImage_->move(0, 0);
    items_.insert(planImage_->Name(), planImage_);
    planImage_->installEventFilter(this);

    surface_ = new PlanSurface(this, content_);
    surface_->setObjectName("GridImage" + n);
    surface_->raise();
    items_.insert(surface_->objectName(), surface_);
    updateScrollRange();
}

PlanPage::~PlanPage() {
    // The items go while the page is whole, without the per-item bookkeeping.
    dying_ = true;
    items_.clear();
    // A widget destroyed while an event for it is still queued searches the whole queue for it.
    // Every item made since the event loop last ran has its polish request queued, so these go
    // first, in one pass, and removing a page stays linear in its items. (A widget elsewhere that
    // loses its request is polished all the same when it is shown.)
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
    return items_.value(name);
}

TImage* PlanPage::findImage(const QString& name) const {
    ensureBuilt();
    return qobject_cast<TImage*>(items_.value(name));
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
}

void PlanPage::redrawPlanPicture(const QImage& scaled, QPoint offset) {
    ensureBuilt();
    planImage_->setStretch(false);
    const QSize size(std::max(planImage_->width(), scaled.width() + offset.x()),
                     std::max(planImage_->height(), scaled.height() + offset.y()));
    QImage shown(size, QImage::Format_RGB32);
    if (!shown.isNull()) {
        shown.fill(Qt::white);
        QPainter p(&shown);
        p.drawImage(offset, scaled);
    }
    planImage_->move(0, 0);
    showPlanPicture(shown);
    planImage_->resize(size);
    planImage_->setStretch(true);
    scheduleRangeUpdate();
}

void PlanPage::showPlanPicture(const QImage& shown) {
    // The picture's key colour (its bottom-left pixel) lets the page's white show through. Where
    // the key is white itself the picture looks the same drawn as it is, and is not held a second
    // time with the key cleared.
    const bool keyIsPageWhite = !shown.isNull() &&
                                shown.pixel(0, shown.height() - 1) == qRgb(255, 255, 255) &&
                                content_->palette().color(QPalette::Base) == QColor(Qt::white);
    planImage_->setTransparent(false);
    planImage_->setPicture(shown);
    planImage_->setTransparent(!keyIsPageWhite);
}

void PlanPage::wireItem(TImage* image) {
    image->installEventFilter(this);
    connect(image, &TImage::mousePressed, this,
            [this](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                sendMouse(&PlanTool::press, s, b, b, m, p);
            });
    connect(image, &TImage::mouseMoved, this,
            [this](TImage* s, Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
                sendMouse(&PlanTool::move, s, Qt::NoButton, b, m, p);
            });
    connect(image, &TImage::mouseReleased, this,
            [this](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                sendMouse(&PlanTool::release, s, b, Qt::NoButton, m, p);
            });
    connect(image, &TImage::doubleClicked, this,
            [this](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
                sendMouse(&PlanTool::doubleClick, s, b, b, m, p);
            });
    connect(image, &QObject::destroyed, this, [this](QObject* o) { forget(o); });
}

TImage* PlanPage::addItem(const PlanItemSetup& setup) {
    ensureBuilt();
    if (QWidget* old = items_.value(setup.name)) {
        if (old == planImage_ || old == surface_)
            return nullptr;
        items_.remove(setup.name);
        delete old;
    }
    auto* image = new TImage(content_);
    image->setName(setup.name);
    image->Tag = setup.tag;
    if (setup.transparent)
        image->setTransparent(true);
    image->setPicture(setup.picture);
    image->setGeometry(QRect(setup.pos, setup.size.isEmpty() ? setup.picture.size() : setup.size));
    if (!setup.hint.isEmpty())
        image->setHint(setup.hint);
    image->setVisible(setup.visible);
    items_.insert(setup.name, image);
    wireItem(image);
    scheduleRangeUpdate();
    return image;
}

void PlanPage::forget(QObject* object) {
    if (dying_)
        return;
    auto it = items_.find(object->objectName());
    if (it != items_.end() && it.value() == object)
        items_.erase(it);
    scheduleRangeUpdate();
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
    for (QObject* child : content_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == surface_ || w->isHidden())
            continue;
        extent = extent.united(
            QRect(QPoint(0, 0), QSize(w->geometry().right() + 1, w->geometry().bottom() + 1)));
    }
    const QSize size(extent.width(), extent.height());
    if (content_->size() != size)
        content_->resize(size);
    if (surface_->geometry() != QRect(QPoint(0, 0), size))
        surface_->setGeometry(QRect(QPoint(0, 0), size));
}

bool PlanPage::eventFilter(QObject* watched, QEvent* event) {
    if (dying_)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        scheduleRangeUpdate();
        break;
    case QEvent::Enter:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != planImage_) {
            const auto* e = static_cast<QEnterEvent*>(event);
            sendMouse(&PlanTool::enter, w, Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                      e->position().toPoint());
        }
        break;
    case QEvent::Leave:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != planImage_)
            sendMouse(&PlanTool::leave, w, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint());
        break;
    default:
        break;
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

void PlanPage::sendMouse(void (PlanTool::*event)(PlanPage&, const PlanMouse&), QWidget* sender,
                         Qt::MouseButton button, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers, QPoint pos) {
    if (!tool_ || !sender)
        return;
    PlanMouse m;
    m.sender = sender;
    m.onSurface = sender == surface_;
    m.name = sender->objectName();
    if (auto* image = qobject_cast<TImage*>(sender))
        m.tag = image->Tag;
    m.button = button;
    m.buttons = buttons;
    m.modifiers = modifiers;
    m.pos = pos;
    m.planPos = pos + sender->pos();
    (tool_->*event)(*this, m);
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
    return items_.contains(name);
}

int PlanPage::itemTag(const QString& name) const {
    ensureBuilt();
    if (TImage* image = findImage(name))
        return image->Tag;
    if (name == surface_->objectName())
        return surface_->Tag;
    return 0;
}

QRect PlanPage::itemRect(const QString& name) const {
    ensureBuilt();
    QWidget* w = items_.value(name);
    return w ? w->geometry() : QRect();
}

void PlanPage::moveItem(const QString& name, QPoint pos) {
    ensureBuilt();
    if (QWidget* w = items_.value(name); w && w != surface_)
        w->move(pos);
}

void PlanPage::resizeItem(const QString& name, QSize size) {
    ensureBuilt();
    if (QWidget* w = items_.value(name); w && w != surface_)
        w->resize(size);
}

bool PlanPage::itemVisible(const QString& name) const {
    ensureBuilt();
    QWidget* w = items_.value(name);
    return w && !w->isHidden();
}

void PlanPage::setItemVisible(const QString& name, bool visible) {
    ensureBuilt();
    if (QWidget* w = items_.value(name); w && w != surface_)
        w->setVisible(visible);
}

QImage PlanPage::itemPicture(const QString& name) const {
    ensureBuilt();
    TImage* image = findImage(name);
    return image ? image->picture() : QImage();
}

void PlanPage::setItemPicture(const QString& name, const QImage& picture) {
    ensureBuilt();
    if (TImage* image = findImage(name))
        image->setPicture(picture);
}

void PlanPage::setItemHint(const QString& name, const QString& hint) {
    ensureBuilt();
    if (TImage* image = findImage(name))
        image->setHint(hint);
}

void PlanPage::createItem(const PlanItemSetup& setup) {
    addItem(setup);
}

void PlanPage::freeItem(const QString& name) {
    ensureBuilt();
    QWidget* w = items_.value(name);
    if (!w || w == surface_ || w == planImage_)
        return;
    items_.remove(name);
    // The item may be the one whose own mouse event is being handled (a right-button delete):
    // it goes at once from the page and is destroyed once that event is over.
    w->hide();
    w->setObjectName(QString());
    w->deleteLater();
    scheduleRangeUpdate();
}

void PlanPage::raiseItem(const QString& name) {
    ensureBuilt();
    if (QWidget* w = items_.value(name))
        w->raise();
}

void PlanPage::lowerItem(const QString& name) {
    ensureBuilt();
    if (QWidget* w = items_.value(name))
        w->lower();
}

QStringList PlanPage::stackingOrder() const {
    ensureBuilt();
    QStringList out;
    for (QObject* child : content_->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && items_.value(w->objectName()) == w)
            out << w->objectName();
    return out;
}

void PlanPage::repaint() {
    ensureBuilt();
    if (rangeUpdatePending_)
        updateScrollRange();
    scrollBox_->viewport()->update();
    surface_->update();
}

// ----------------------------------------------------------------------------- build scope

PlanPageBuildScope::PlanPageBuildScope(PlanPage& page) : page_(page), was_(page.building_) {
    page_.building_ = true;
    // Children shown on a visible parent each recompute what their siblings cover; items added
    // to a hidden content widget are laid out once when it shows again.
    if (!was_)
        page_.content_->hide();
}

PlanPageBuildScope::~PlanPageBuildScope() {
    page_.building_ = was_;
    if (!was_) {
        page_.updateScrollRange();
        page_.content_->show();
    }
}
