#include "shell/fm_web_site.h"

#include "platform/widgets/make_control.h"
#include "shell/main_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TfmWebSite* fmWebSite = nullptr;

TfmWebSite::TfmWebSite(QWidget* parent) : TForm(parent) {
    setObjectName("fmWebSite");
    if (fmMainForm)
        setCaption(fmMainForm->SystemName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeControl(NAMED(wbWebSite), this));
}

void TfmWebSite::FormShow() {
    if (!fmMainForm)
        return;
    const int w = fmMainForm->width() * 83 / 100;
    const int h = fmMainForm->height() * 83 / 100;
    resize(w, h);
    QRect screen;
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    move(screen.left() + (fmMainForm->width() - w) / 2,
         screen.top() + (fmMainForm->height() - h) / 2);
}
