/*
 * Builds the about window, with a painted picture on the left and the version, contact details and
 * Close button on the right. The texts are read once, in the constructor, so later changes to them
 * do not reach the window. A left click on lbWebSite comes through eventFilter to lbWebSiteClick,
 * which hands the opening over to fmHelp. That window must therefore exist before the link is
 * clicked. Closing only hides the window.
 */
#include "services/fm_system_information.h"

#include "platform/widgets/make_control.h"
#include "services/fm_help.h"
#include "services/main_window_face.h"
#include "services/program_info.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TfmSystemInformation* fmSystemInformation = nullptr;

namespace {
// The program's picture: its name on a plain ground.
QPixmap programPicture(const QString& name) {
    // The same size as the fixed size given to imPicture, so the picture is shown without being
    // scaled.
    QPixmap picture(449, 300);
    picture.fill(QColor(32, 64, 112));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font("Tahoma");
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, name);
    return picture;
}
} // namespace

TfmSystemInformation::TfmSystemInformation(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmSystemInformation");
    // systemName gives an empty value while there is no main window, which would leave both the
    // caption and the picture blank; hence the fixed name.
    const QString name = mainWindowExists() ? systemName() : QStringLiteral("Quorvantide");
    setCaption(name);
    resize(874, 316);

    auto* layout = new QHBoxLayout(this);
    makeControl(NAMED(imPicture), this);
    imPicture->setPixmap(programPicture(name));
    imPicture->setFixedSize(449, 300);
    imPicture->setScaledContents(true);
    layout->addWidget(imPicture);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);
    QFont bold = font();
    bold.setBold(true);
    makeControl(NAMED(lbVersion), this, programVersionCaption())->setFont(bold);
    right->addWidget(lbVersion);

    auto* contact = makeControl<TPanel>("plContact", this);
    auto* grid = new QGridLayout(contact);
    grid->addWidget(new TLabel("Contact ...", contact), 0, 0);
    makeControl(NAMED(lbEmail), contact, makerEmailAddress())->setFont(bold);
    // Lets the user mark the address with the mouse and copy it.
    lbEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lbEmail, 0, 1);
    grid->addWidget(new TLabel("Visit ...", contact), 1, 0);
    makeControl(NAMED(lbWebSite), contact, makerWebAddress());
    QFont link = bold;
    link.setUnderline(true);
    lbWebSite->setFont(link);
    QPalette palette = lbWebSite->palette();
    // The link colour is taken from the label's own palette, so it follows the colour scheme in
    // use when the window is built.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    lbWebSite->setPalette(palette);
    lbWebSite->setCursor(Qt::PointingHandCursor);
    lbWebSite->installEventFilter(this);
    grid->addWidget(lbWebSite, 1, 1);
    right->addWidget(contact);
    right->addStretch(1);

    makeControl(NAMED(btCancel), this, "Close");
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    right->addWidget(btCancel, 0, Qt::AlignRight);
}

void TfmSystemInformation::btCancelClick() {
    hide();
}

void TfmSystemInformation::lbWebSiteClick() {
    // The empty topic makes helpTopicAddress return the base address alone; the label's text plays
    // no part in what is opened.
    fmHelp->OpenWebsiteWindow(QString());
}

bool TfmSystemInformation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbWebSite && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbWebSiteClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}
