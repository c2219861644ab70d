// The base of every window of the program: a top-level widget with a Tag, a caption and the
// window events the program's windows react to (create, show, activate, close, resize, paint).
// A window shown again while it is shown comes to the front and takes the keyboard; every other
// top-level window without a parent opens transient for the main window, so that it stays above it.
#pragma once

#include <QWidget>

class QAbstractButton;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    // The program's main window, by which the other windows are placed and over which a message
    // opens when no window is active (none until it is set, and none again once it is gone).
    static void setMainWindow(QWidget* main);
    static QWidget* mainWindow();

    // Showing a window that is already shown raises and activates it. A hidden window other than
    // the main window is made transient for it before it shows (a plain window becomes a dialog
    // window for that, keeping its title bar).
    void setVisible(bool visible) override;

    // Set once the window's own part is gone: QWidget's destructor still closes the window and
    // moves the focus, and handlers of its controls must not run on what is left of it.
    static constexpr const char* GoingProperty = "qvWindowGoing";

    int Tag = 0;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Runs the close steps; returns false when the window refused to close.
    bool Close() { return close(); }

    // The button Escape presses: the shown, enabled button of this window captioned "Cancel",
    // else the one captioned "Close"; nullptr when there is none. Pressing it runs its own click
    // handler, with the questions that handler asks.
    QAbstractButton* cancelButton() const;

    // Gives the focus to the first control of this window's Tab order that takes it (shown,
    // enabled); false when there is none.
    bool focusFirstControl();

protected:
    // Called on every activation of the window (as the window system activates it).
    virtual void FormActivate() {}
    // Called before the window shows.
    virtual void FormShow() {}
    virtual void FormHide() {}
    // The window is about to close: set canClose to false to keep it open.
    virtual void FormClose(bool& canClose) { Q_UNUSED(canClose); }
    virtual void FormResize() {}
    virtual void FormPaint() {}

    bool event(QEvent* e) override;
    // Escape presses the Cancel or Close button; Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent* e) override;
    // The focus given to the window itself goes on to its first control: a window opened and
    // focused opens with a control to type into.
    void focusInEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
