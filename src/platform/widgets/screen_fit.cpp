#include "platform/widgets/screen_fit.h"

#include "platform/widgets/form.h"
#include "platform/widgets/x_connection.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Qt may shift a window's place by a frame it has not measured yet, and measures the frame the
// window manager makes before giving it its size as one smaller than the window: only a frame
// larger than the window tells that there is one.
bool framed(const QWidget* window) {
    const QSize frame = window->frameGeometry().size();
    const QSize size = window->size();
    return frame != size && frame.width() >= size.width() && frame.height() >= size.height();
}

// A window not shown yet gets the size its first showing gives it (its layout's), so that it is
// placed by the size the user sees.
void settle(QWidget* window) {
    if (window->testAttribute(Qt::WA_WState_Visible))
        return;
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
}

// The size of the window's frame: its own once the window manager has framed it, until then the
// window's size with the main window's frame around it (window managers frame the windows of a
// program alike).
QSize frameSizeOf(QWidget* window) {
    settle(window);
    if (framed(window))
        return window->frameGeometry().size();
    QSize size = window->size();
    const QWidget* main = TForm::mainWindow();
    if (main && main != window && main->isVisible() && framed(main))
        size += main->frameGeometry().size() - main->geometry().size();
    return size;
}

// The shift that brings [from, from + size) into [start, start + room), or 0 when it does not fit.
int shiftInto(int from, int size, int start, int room) {
    if (size > room)
        return 0;
    if (from + size > start + room)
        return start + room - from - size;
    if (from < start)
        return start - from;
    return 0;
}

// Where place puts the window's frame, brought onto its screen's working area in each direction
// in which the whole frame fits.
QPoint placedFrameAt(QWidget* window, const FramePlacement& place,
                     const QMargins& extents = QMargins()) {
    const QSize frame = extents.isNull() ? frameSizeOf(window) : window->size().grownBy(extents);
    const QPoint at = place(frame);
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return at;
    const QRect area = screen->availableGeometry();
    return at + QPoint(shiftInto(at.x(), frame.width(), area.left(), area.width()),
                       shiftInto(at.y(), frame.height(), area.top(), area.height()));
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
    static const xcb_atom_t atom = [c] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}

// The frame the window manager says it draws around a window: left, top, right, bottom.
QMargins frameExtents(QWidget* window) {
    xcb_connection_t* c = xConnection();
    if (!c || !window->windowHandle())
        return QMargins();
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, xcb_window_t(window->winId()),
                                                frameExtentsAtom(c), XCB_ATOM_CARDINAL, 0, 4),
                               nullptr);
    QMargins extents;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply));
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return extents;
}

void frameExtentsChanged(QWidget* window);

// Tells a placed window when the window manager sets the frame it draws around it: a frame drawn
// around a window left where it stood may otherwise stay unknown to Qt.
class FrameExtentsFilter : public QAbstractNativeEventFilter {
public:
    static void install() {
        static FrameExtentsFilter* filter = nullptr;
        if (!filter && xConnection()) {
            filter = new FrameExtentsFilter;
            qApp->installNativeEventFilter(filter);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* c = xConnection();
        if (!c || notify->atom != frameExtentsAtom(c))
            return false;
        if (QWidget* window = QWidget::find(WId(notify->window))) {
            // Qt handles the event after this filter: the window is told once it has.
            QMetaObject::invokeMethod(
                window,
                [window = QPointer<QWidget>(window)] {
                    if (window)
                        frameExtentsChanged(window);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

const QString WatchName = QStringLiteral("qv_placementWatch");

// Follows a placed window while it is shown. When the window manager frames it, it is placed
// again by that frame: a window manager may leave the window where it stands and draw the frame
// around it, so that no move of the window tells of the frame, only its first showing with it.
// When it grows while it still stands where it was placed (its showing fits its pages to the
// screen, a page needs more room), it is placed again, so its frame stays on the screen; once the
// user has moved it, it stays where the user put it. Hidden once shown, it is let go.
class PlacementWatch : public QObject {
public:
    explicit PlacementWatch(QWidget* window)
        : QObject(window), window_(window), shown_(window->isVisible()) {
        setObjectName(WatchName);
        window->installEventFilter(this);
        watchExposure();
        FrameExtentsFilter::install();
    }

    // A placement of the window that put its frame at: followed from now on.
    void placed(FramePlacement place, QPoint at) {
        place_ = std::move(place);
        placedAt_ = at;
        then_.clear();
        // A window hidden once keeps the frame it had; shown again, it is framed anew.
        framePlaced_ = isMapped() && framed(window_);
    }
    void runOnFrame(std::function<void()> once) { onFrame_ = std::move(once); }
    bool waitsForFrame() const { return !framePlaced_; }
    void addThen(std::function<void()> then) { then_.push_back(std::move(then)); }

    // Places the window by its frame once the window manager has drawn it (once); true when it
    // has just been placed so. Qt reads a frame again only when the window's geometry changes:
    // where it has not read it, the frame the window manager tells places the window, and the
    // move makes Qt read it.
    bool placeByFrame() {
        if (framePlaced_ || !isMapped())
            return false;
        QMargins unread;
        if (!framed(window_)) {
            unread = frameExtents(window_);
            if (unread.isNull())
                return false;
        }
        framePlaced_ = true;
        if (onFrame_)
            std::exchange(onFrame_, nullptr)();
        if (place_) {
            placedAt_ = placedFrameAt(window_, place_, unread);
            // While Qt knows no frame it takes the window's place for that of its frame.
            const QPoint to = placedAt_ + QPoint(unread.left(), unread.top());
            // Qt reads the frame on a move the window manager reports: a window already in its
            // place is moved a pixel aside first, and back once that move is reported.
            unread_ = unread;
            if (window_->pos() != to || !unread.isNull()) {
                window_->move(window_->pos() == to ? to + QPoint(1, 0) : to);
                awaitPlace();
            } else {
                awaitLateMove();
            }
        }
        for (const std::function<void()>& then : std::exchange(then_, {}))
            then();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != window_) {
            // The native window is told of a change of its frame that leaves the window where it
            // stands, and of its first showing.
            if (type == QEvent::Move)
                checkPlace();
            if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)
                placeByFrame();
        } else if (type == QEvent::Show) {
            shown_ = true;
            watchExposure();
        } else if (type == QEvent::Hide && shown_) {
            letGo();
        } else if (type == QEvent::Move) {
            placeByFrame();
        } else if (type == QEvent::Resize) {
            if (!placeByFrame() && place_ && window_->isVisible() && window_->pos() == placedAt_)
                placeAgain();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Until the window is mapped the window manager is still taking it over and may yet move it
    // where it was asked first.
    bool isMapped() const { return window_->isVisible() && exposed_ && exposed_->isExposed(); }

    // The native window, made when the window is first shown, is told when it shows.
    void watchExposure() {
        if (QWindow* handle = window_->windowHandle(); handle && handle != exposed_) {
            exposed_ = handle;
            handle->installEventFilter(this);
        }
    }

    void placeAgain() {
        placedAt_ = placedFrameAt(window_, place_);
        unread_ = QMargins();
        if (window_->pos() != placedAt_) {
            window_->move(placedAt_);
            awaitPlace();
        }
    }

    // A window manager still taking the window over may answer a move with the place it gave the
    // window before, and not move it: the place is asked for again until the window manager
    // reports it. The user cannot have moved the window before that report.
    void awaitPlace() { movesLeft_ = 3; }
    // A window found in its place when it is framed may still be moved by the window manager to
    // a place asked for before it was mapped (seen with windows transient for the main window):
    // a move reported soon after is taken back. Later moves are the user's.
    void awaitLateMove() {
        movesLeft_ = 1;
        QTimer::singleShot(LateMoveMs, this, [this] {
            if (movesLeft_ == 1)
                movesLeft_ = 0;
        });
    }
    static constexpr int LateMoveMs = 1000;
    void checkPlace() {
        QWindow* handle = window_->windowHandle();
        if (movesLeft_ == 0 || !handle || handle->frameMargins().isNull())
            return;
        if (handle->framePosition() == placedAt_) {
            movesLeft_ = 0;
            return;
        }
        --movesLeft_;
        // The window takes the reported place after this event: it is moved once it has.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QPoint to =
                    framed(window_) ? placedAt_ : placedAt_ + QPoint(unread_.left(), unread_.top());
                if (window_->isVisible() && window_->pos() != to)
                    window_->move(to);
            },
            Qt::QueuedConnection);
    }

    // A window shown again and placed before this is deleted gets a watch of its own.
    void letGo() {
        setObjectName(QString());
        window_->removeEventFilter(this);
        if (exposed_)
            exposed_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QPointer<QWindow> exposed_;
    bool shown_;
    bool framePlaced_ = false;
    int movesLeft_ = 0;
    QMargins unread_;
    QPoint placedAt_;
    FramePlacement place_;
    std::function<void()> onFrame_;
    std::vector<std::function<void()>> then_;
};

PlacementWatch* watchOf(QWidget* window) {
    return window->findChild<PlacementWatch*>(WatchName, Qt::FindDirectChildrenOnly);
}

PlacementWatch& watch(QWidget* window) {
    PlacementWatch* watch = watchOf(window);
    return watch ? *watch : *new PlacementWatch(window);
}

// A window the program did not place keeps the place the window manager gave its frame; where Qt
// has not read that frame, the window is followed as placed there, so that Qt reads it.
void frameExtentsChanged(QWidget* window) {
    if (PlacementWatch* placed = watchOf(window)) {
        placed->placeByFrame();
        return;
    }
    if (!window->isWindow() || !window->isVisible() || framed(window) ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
        frameExtents(window).isNull())
        return;
    const auto whereTheFrameIs = [window](QSize) {
        if (framed(window))
            return window->pos();
        const QMargins frame = frameExtents(window);
        return window->pos() - QPoint(frame.left(), frame.top());
    };
    PlacementWatch& placed = watch(window);
    placed.placed(whereTheFrameIs, window->pos());
    placed.placeByFrame();
}

} // namespace

void placeWindow(QWidget* window, FramePlacement place) {
    const QPoint kept = placedFrameAt(window, place);
    if (window->pos() != kept)
        window->move(kept);
    watch(window).placed(std::move(place), kept);
}

FramePlacement bottomRightInside(const QWidget* other, int margin) {
    return [other, margin](QSize frame) {
        const QRect outer = other->frameGeometry();
        return QPoint(outer.left() + outer.width() - frame.width() - margin,
                      outer.top() + outer.height() - frame.height() - margin);
    };
}

FramePlacement centredOn(const QWidget* other) {
    return [other](QSize frame) {
        return other->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2);
    };
}

void keepWithinScreen(QWidget* window) {
    placeWindow(window, [at = window->pos()](QSize) { return at; });
}

void whenFramed(QWidget* window, std::function<void()> place) {
    if (framed(window))
        return;
    watch(window).runOnFrame(std::move(place));
}

void afterPlacement(QWidget* window, std::function<void()> then) {
    then();
    if (PlacementWatch* waiting = watchOf(window); waiting && waiting->waitsForFrame())
        waiting->addThen(std::move(then));
}
