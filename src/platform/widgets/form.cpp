#include "platform/widgets/form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPointer>

namespace {

QPointer<QWidget> theMainWindow;

} // namespace

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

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
    QWidget::setVisible(visible);
}

TForm::~TForm() {
    setProperty(GoingProperty, true);
}

bool TForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

void TForm::showEvent(QShowEvent* e) {
    FormShow();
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
