/*
 * Fills the window with one panel and, at each show, sizes and places it from the main window's
 * size.
 */
#include "shell/fm_web_site.h"

#include "platform/widgets/make_control.h"
#include "services/main_window_face.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TfmWebSite* fmWebSite = nullptr;

TfmWebSite::TfmWebSite(QWidget* parent) : TForm(parent) {
    setObjectName("fmWebSite");
    if (mainWindowExists())
        setCaption(systemName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeControl(NAMED(wbWebSite), this));
}

void TfmWebSite::FormShow() {
    if (!mainWindowExists())
        return;
    const QSize main = mainWindowSize();
    // Integer arithmetic rounds down: a 1000 x 800 main window gives 830 x 664, offset by 85 and
    // 68 from the screen's corner.
    const int w = main.width() * 83 / 100;
    const int h = main.height() * 83 / 100;
    resize(w, h);
    // Without a primary screen the empty rectangle leaves the origin at 0, 0.
    QRect screen;
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    move(screen.left() + (main.width() - w) / 2, screen.top() + (main.height() - h) / 2);
}
