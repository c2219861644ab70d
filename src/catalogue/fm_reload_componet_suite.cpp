/*
 * Builds the window that offers the reload of a component suite and keeps the state of that offer
 * in Tag. Reloading has the main form clear and load the suite and then sets Tag to 0, while Not
 * Now closes the window and leaves Tag as it was. newerSuiteRefusesSave reads the same Tag before
 * a save, so the refusal lasts until the reload is done.
 */
#include "catalogue/fm_reload_componet_suite.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/screen_fit.h"
#include "shell/main_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfmReloadComponetSuite* fmReloadComponetSuite = nullptr;

TfmReloadComponetSuite::TfmReloadComponetSuite(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmReloadComponetSuite");
    setCaption("Reload Componet Suite");
    auto* layout = new QVBoxLayout(this);
    moReloadMessage = new TMemo(this);
    moReloadMessage->setObjectName("moReloadMessage");
    moReloadMessage->setReadOnly(true);
    moReloadMessage->setPlainText(QStringList{
        QString(), "Another user has created ", "a newer version of the ",
        "Component Configuration File ", "since your Component Suite ", "was loaded.", QString(),
        "You will not be able to save any", "Component changes already ",
        "made, or any you make before ", "exiting the system or re-loading", "the Component Suite."}
                                      .join('\n'));
    // The message is read whole, in whatever font the desktop gives it.
    moReloadMessage->setMinimumWidth(wholeTextWidth(moReloadMessage));
    // The width is applied before the height is asked for, because wrapped text needs another
    // height at another width.
    moReloadMessage->resize(moReloadMessage->minimumWidth(), moReloadMessage->height());
    moReloadMessage->setMinimumHeight(wholeTextHeight(moReloadMessage));
    layout->addWidget(moReloadMessage);
    auto* buttons = new QHBoxLayout;
    btClose = new TButton("Not Now", this);
    btClose->setObjectName("btClose");
    btReloadComponentSuite = new TButton("Reload Component Suite Now", this);
    btReloadComponentSuite->setObjectName("btReloadComponentSuite");
    buttons->addWidget(btClose);
    buttons->addWidget(btReloadComponentSuite);
    layout->addLayout(buttons);
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
    connect(btReloadComponentSuite, &QPushButton::clicked, this,
            [this] { btReloadComponentSuiteClick(); });
}

void TfmReloadComponetSuite::FormShow() {
    // The frame ends 50 pixels short of the main form's width: with a form 1200 wide and a frame
    // 400 wide, x is 1200 - 400 - 50 = 750.
    if (fmMainForm)
        placeWindow(
            this, [](QSize frame) { return QPoint(fmMainForm->width() - frame.width() - 50, 50); });
}

void TfmReloadComponetSuite::btCloseClick() {
    // The offer stays pending (Tag 1): it is not made again and suite saves stay refused.
    close();
}

void TfmReloadComponetSuite::btReloadComponentSuiteClick() {
    fmMainForm->ClearComponentSuite();
    fmMainForm->LoadComponentSuite();
    // Tag drops to 0 after the load has returned, and from then on saves are no longer refused.
    Tag = 0;
    close();
}

bool newerSuiteRefusesSave() {
    // The check runs before Tag is read, so what it finds can already count for this save.
    if (fmMainForm)
        fmMainForm->CheckForComponentUpdates();
    if (!fmReloadComponetSuite || fmReloadComponetSuite->Tag == 0)
        return false;
    Dialogs::message(MsgKind::Information, "Cannot save Component Data as another\n"
                                           "user has previously saved Component changes");
    return true;
}
