#include "platform/widgets/screen_fit.h"

#include "platform/widgets/form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace {

bool framed(const QWidget* window) {
    return window->frameGeometry() != window->geometry();
}

// Watches a window for its frame: the window manager moves the window into its frame, or
// resizes it, when the frame arrives.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void()> place)
        : QObject(window), shown_(window->isVisible()), place_(std::move(place)) {
        setObjectName(QStringLiteral("qv_frameWatch"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize) && framed(window)) {
            window->removeEventFilter(this);
            deleteLater();
            place_();
            for (const std::function<void()>& then : then_)
                then();
        } else if (type == QEvent::Show) {
            shown_ = true;
        } else if (type == QEvent::Hide && shown_) {
            window->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

public:
    void addThen(std::function<void()> then) { then_.push_back(std::move(then)); }

private:
    bool shown_;
    std::function<void()> place_;
    std::vector<std::function<void()>> then_;
};

QObject* frameWatchOf(QWidget* window) {
    return window->findChild<QObject*>(QStringLiteral("qv_frameWatch"), Qt::FindDirectChildrenOnly);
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

} // namespace

void placeWindow(QWidget* window, FramePlacement place) {
    const QSize frame = frameSizeOf(window);
    const QPoint at = place(frame);
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint kept = at;
    if (screen) {
        const QRect area = screen->availableGeometry();
        kept += QPoint(shiftInto(at.x(), frame.width(), area.left(), area.width()),
                       shiftInto(at.y(), frame.height(), area.top(), area.height()));
    }
    if (window->pos() != kept)
        window->move(kept);
    if (!framed(window))
        whenFramed(window, [window, place = std::move(place)] { placeWindow(window, place); });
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
    if (QObject* waiting = frameWatchOf(window)) {
        window->removeEventFilter(waiting);
        delete waiting;
    }
    new FrameWatch(window, std::move(place));
}

void afterPlacement(QWidget* window, std::function<void()> then) {
    then();
    if (QObject* waiting = frameWatchOf(window))
        static_cast<FrameWatch*>(waiting)->addThen(std::move(then));
}
