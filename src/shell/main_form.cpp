#include "shell/main_form.h"

#include "common/text_fields.h"
#include "platform/widgets/make_control.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

TfmMainForm* fmMainForm = nullptr;

TfmMainForm::TfmMainForm(QWidget* parent) : TForm(parent) {
    setObjectName("fmMainForm");
    // The instance pointer is set first: the subsystems' control builders reach the window
    // through it, as every other window does.
    fmMainForm = this;
    createProjectTables(*this, this);
    buildFrame();
    buildShellControls();
    buildSettingsControls();
    buildProjectControls();
    buildCatalogueControls();
    buildPlanControls();
    buildPictureSourceControls();
    buildPlacementControls();
    buildCostingControls();
    buildSummaryControls();
    buildDataExportControls();
    buildDocumentExportControls();
    if (auto* form = qobject_cast<QFormLayout*>(tsProjectDetails->layout()))
        form->addRow(pcSummaries);
    FormCreate();
}

TfmMainForm::~TfmMainForm() {
    if (fmMainForm == this)
        fmMainForm = nullptr;
}

namespace {

// Shows and hides follower with watched, and keeps it as high as watched's strip plus the
// sideways scroll bar when the strip is wider than the follower.
class VisibilityFollower : public QObject {
public:
    VisibilityFollower(QWidget* watched, QScrollArea* follower)
        : QObject(watched), watched_(watched), follower_(follower) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_ && event->type() == QEvent::ShowToParent)
            follower_->show();
        else if (object == watched_ && event->type() == QEvent::HideToParent)
            follower_->hide();
        else if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
            fitHeight();
        return QObject::eventFilter(object, event);
    }

private:
    void fitHeight() {
        const int wide = watched_->sizeHint().width();
        const int bar =
            wide > follower_->width() ? follower_->horizontalScrollBar()->sizeHint().height() : 0;
        follower_->setFixedHeight(watched_->sizeHint().height() + bar);
    }
    QWidget* watched_;
    QScrollArea* follower_;
};

void installVisibilityFollower(QWidget* watched, QScrollArea* follower) {
    auto* filter = new VisibilityFollower(watched, follower);
    watched->installEventFilter(filter);
    follower->installEventFilter(filter);
}

} // namespace

void TfmMainForm::buildFrame() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The strip of buttons scrolls sideways in a window narrower than its buttons: with every
    // command built they need more than a 1600-pixel screen, and the window must stay on the
    // screen with every caption whole. The strip's own showing and hiding is the scroller's.
    auto* strip = new QScrollArea(this);
    strip->setObjectName("sbButtonStrip");
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    makeControl(NAMED(plButtons), strip);
    plButtons->setLayout(new QHBoxLayout);
    plButtons->layout()->setContentsMargins(2, 2, 2, 2);
    strip->setWidget(plButtons);
    installVisibilityFollower(plButtons, strip);
    outer->addWidget(strip);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter, 1);

    makeControl(NAMED(pcComponents), splitter);

    // The plan area takes the whole height beside the palette; the project's own pages lie on
    // the project details page (placed under its fields once they are built).
    makeControl(NAMED(pcPlans), splitter);
    addTabSheet(pcPlans, NAMED(tsProjectDetails), "Project Details");
    makeControl(NAMED(pcSummaries), tsProjectDetails);
    pcSummaries->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->setStretchFactor(1, 1);
}

QString TfmMainForm::GetText(const QString& S, const QString& Delims, int N) {
    return ::GetText(S, Delims, N);
}
QString TfmMainForm::OkFileName(const QString& S) {
    return ::OkFileName(S);
}
QString TfmMainForm::DecimalsOnly(const QString& S) {
    return ::DecimalsOnly(S);
}
QString TfmMainForm::ValidComponentName(const QString& S) {
    return ::ValidComponentName(S);
}
QString TfmMainForm::RemoveCharacter(const QString& S, const QString& Ch) {
    return ::RemoveCharacter(S, Ch);
}
QString TfmMainForm::NoComma(const QString& S) {
    return ::NoComma(S);
}
