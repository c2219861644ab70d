#include "platform/widgets/screen_fit.h"

#include <QGuiApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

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
        } else if (type == QEvent::Show) {
            shown_ = true;
        } else if (type == QEvent::Hide && shown_) {
            window->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool shown_;
    std::function<void()> place_;
};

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

void keepWithinScreen(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->activate();
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint shift(shiftInto(frame.left(), frame.width(), area.left(), area.width()),
                       shiftInto(frame.top(), frame.height(), area.top(), area.height()));
    if (!shift.isNull())
        window->move(window->pos() + shift);
    if (!framed(window))
        whenFramed(window, [window] { keepWithinScreen(window); });
}

void whenFramed(QWidget* window, std::function<void()> place) {
    if (framed(window))
        return;
    if (QObject* waiting = window->findChild<QObject*>(QStringLiteral("qv_frameWatch"),
                                                       Qt::FindDirectChildrenOnly)) {
        window->removeEventFilter(waiting);
        delete waiting;
    }
    new FrameWatch(window, std::move(place));
}
