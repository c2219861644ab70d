#include "platform/widgets/form.h"

#include "platform/widgets/form_accessible.h"
#include "platform/widgets/label_buddies.h"
#include "platform/widgets/x_connection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

QPointer<QWidget> theMainWindow;
// The last of the program's windows that was active while shown.
QPointer<QWidget> lastShownActive;

// The window manager may already have given the keyboard back to the window the activation goes
// back to, without the program hearing of it (the focus fell back through the pointer's window
// as the stale one was unmapped): a request for a window that has the focus already changes
// nothing and reports nothing, and Qt would go on sending the keys to the hidden window. The
// focus is then taken off that window and given to it again, which the X server reports.
void refocusUnheard(QWidget* back) {
    xcb_connection_t* c = xConnection();
    if (!c || !back->windowHandle())
        return;
    const auto window = xcb_window_t(back->windowHandle()->winId());
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool hasIt = r && r->focus == window;
    std::free(r);
    if (!hasIt)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
}

// An activation that reaches a window already hidden again is a stale one: a window shown with
// an activation request and hidden before the window system mapped it is still activated once
// the map arrives. The window manager meanwhile leaves the keyboard where it was, so nothing
// would tell the program that the window it shows is the active one. Once the activations
// already on their way have arrived, and only if none of them went to a shown window (one opened
// in the hidden one's place keeps it), the activation goes back to the window that had it while
// shown, or else to the main window.
void handBackStaleActivation(QWidget* stale) {
    QTimer::singleShot(0, stale, [stale] {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (stale->isVisible() || !focus || focus != stale->windowHandle())
            return;
        QWidget* back = lastShownActive;
        if (!back || back == stale || !back->isVisible())
            back = theMainWindow;
        if (back && back != stale && back->isVisible()) {
            refocusUnheard(back);
            back->activateWindow();
        }
    });
}

// Makes a window that opens over the main window transient for it, as the window manager knows
// it: it stays above the main window, goes to its desktop, minimises with it and is no task of
// its own. Done while the window is hidden, before the window manager maps it: Qt writes the
// relation only into a window of a dialog or tool type, at each show, before it maps it (a plain
// window's is deleted there), and a relation changed on a mapped window makes the window manager
// rebuild its stacking and focus order while it is shown. A window with a parent keeps the one
// Qt gives it.
void keepOverMainWindow(QWidget* window) {
    QWidget* main = theMainWindow;
    if (!main || window == main || window->parentWidget() || !window->isWindow())
        return;
    QWindow* mainHandle = main->windowHandle();
    if (!mainHandle)
        return; // not yet made: the next show makes the relation
    if (window->windowType() == Qt::Window) {
        // A dialog keeps the title bar a plain window has.
        Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
        if (!(flags & Qt::CustomizeWindowHint))
            flags |= Qt::WindowMinMaxButtonsHint;
        window->setWindowFlags(flags);
    }
    window->winId();
    if (QWindow* handle = window->windowHandle(); handle && handle->transientParent() != mainHandle)
        handle->setTransientParent(mainHandle);
}

} // namespace

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    installFormAccessibility();
}

void TForm::setMainWindow(QWidget* main) {
    theMainWindow = main;
}

QWidget* TForm::mainWindow() {
    return theMainWindow;
}

void TForm::setVisible(bool visible) {
    if (visible && isWindow() && isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (visible && isWindow() && !isVisible())
        keepOverMainWindow(this);
    QWidget::setVisible(visible);
}

TForm::~TForm() {
    setProperty(GoingProperty, true);
}

bool TForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        if (isWindow() && !isVisible()) {
            handBackStaleActivation(this);
            return QWidget::event(e);
        }
        if (isWindow())
            lastShownActive = this;
        FormActivate();
    }
    return QWidget::event(e);
}

QAbstractButton* TForm::cancelButton() const {
    QAbstractButton* close = nullptr;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // A button of a window of its own (a progress window made over this one) is not this
        // window's.
        if (b->window() != this || !b->isVisible() || !b->isEnabled())
            continue;
        const QString caption = b->text().remove(u'&').trimmed();
        if (caption == QLatin1String("Cancel"))
            return b;
        if (caption == QLatin1String("Close") && !close)
            close = b;
    }
    return close;
}

void TForm::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (QAbstractButton* button = cancelButton()) {
            e->accept();
            button->click();
            return;
        }
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Outside a dialog a push button does not take Enter itself; a tick box or a choice
        // button is not pressed by it.
        QWidget* focus = focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focus);
        if (button && (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) &&
            button->isEnabled() && button->window() == this) {
            e->accept();
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

bool TForm::focusFirstControl() {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void TForm::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    if (QApplication::focusWidget() == this)
        focusFirstControl();
}

void TForm::showEvent(QShowEvent* e) {
    FormShow();
    // Controls may have been added since the last show, and by the show itself.
    pairLabelsWithBoxes(this);
    nameUnlabelledPanes(this);
    QWidget::showEvent(e);
}

void TForm::hideEvent(QHideEvent* e) {
    FormHide();
    QWidget::hideEvent(e);
}

void TForm::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    FormClose(canClose);
    if (canClose)
        e->accept();
    else
        e->ignore();
}

void TForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormResize();
}

void TForm::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    FormPaint();
}
