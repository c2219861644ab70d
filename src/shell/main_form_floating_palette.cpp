// The palette floating in the component selector window and docked again, the screen-edge strips
// that bring a hidden floating selector back, and the record of its place in the settings.
#include "catalogue/floating_palette.h"
#include "catalogue/fm_component_selector.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

namespace {

constexpr int StripWidth = 5;

// The strips stand along the window's left and right edges, above everything else; entering
// either brings the floating selector back.
class EdgeStripWatcher : public QObject {
public:
    explicit EdgeStripWatcher(TfmMainForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_) {
            if (event->type() == QEvent::Resize)
                place();
        } else if (event->type() == QEvent::Enter) {
            form_->plMouseActivatedComponenetSuiteVisibilityMouseEnter();
        } else if (event->type() == QEvent::ShowToParent) {
            place();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        TPanel* left = form_->plMouseActivatedComponenetSuiteVisibilityLeft;
        TPanel* right = form_->plMouseActivatedComponenetSuiteVisibilityRight;
        left->setGeometry(0, 0, StripWidth, form_->height());
        right->setGeometry(form_->width() - StripWidth, 0, StripWidth, form_->height());
        left->raise();
        right->raise();
    }
    TfmMainForm* form_;
};

QVector<QRect> availableScreens() {
    QVector<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

// Fields 1 to 4 of the record applied to the selector, after the screen corrections; true when
// the one-monitor correction pulled it back.
bool placeSelectorFromRecord(const QString& record, int mainWindowWidth) {
    const FloatingPaletteSpecs specs = parseFloatingPaletteSpecs(record);
    const SelectorPlace place =
        placeSelector(specs.geometry(), mainWindowWidth, int(QGuiApplication::screens().size()),
                      availableScreens());
    fmComponentSelector->resize(place.geometry.size());
    fmComponentSelector->move(place.geometry.topLeft());
    // The record holds the place without the frame: a title bar may take it past the bottom.
    keepWithinScreen(fmComponentSelector);
    return place.pulledBack;
}

} // namespace

void TfmMainForm::buildFloatingPaletteControls() {
    makeControl(NAMED(btFloatComponents), plButtons, "Float Comp.");
    plButtons->layout()->addWidget(btFloatComponents);
    connect(btFloatComponents, &QPushButton::clicked, this, [this] { btFloatComponentsClick(); });
    auto* watcher = new EdgeStripWatcher(this);
    installEventFilter(watcher);
    for (TPanel* strip : {plMouseActivatedComponenetSuiteVisibilityLeft,
                          plMouseActivatedComponenetSuiteVisibilityRight}) {
        strip->installEventFilter(watcher);
        strip->setToolTip("Component Selector");
    }
}

void TfmMainForm::btFloatComponentsClick() {
    hideWindow("fmSelectedComponents");
    TPanel* strips[] = {plMouseActivatedComponenetSuiteVisibilityLeft,
                        plMouseActivatedComponenetSuiteVisibilityRight};
    if (!fmComponentSelector->isVisible()) {
        if (placeSelectorFromRecord(lbFloatingComponentSuiteSpecs->text(), width()))
            fmComponentSelector->cbCloseAfterComponentSelection->setChecked(false);
        // Floating, the palette takes the selector's width.
        plComponents->setMinimumWidth(0);
        plComponents->setMaximumWidth(QWIDGETSIZE_MAX);
        fmComponentSelector->holdPalette(plComponents);
        plComponents->show();
        fmComponentSelector->show();
        for (TPanel* strip : strips)
            strip->show();
        btFloatComponents->Tag = 1;
    } else {
        fmComponentSelector->hide();
        // A button's width and the scroll bar's room, as wide as the buttons were last made.
        plComponents->setFixedWidth(plComponents->Tag > 0 ? plComponents->Tag + 20
                                                          : plComponents->width());
        if (auto* splitter = qobject_cast<QSplitter*>(pcPlans->parentWidget()))
            splitter->insertWidget(0, plComponents);
        plComponents->show();
        for (TPanel* strip : strips)
            strip->hide();
        btFloatComponents->Tag = 0;
    }
    if (plPlanButtons)
        PositionAddPlanButton();
}

void TfmMainForm::plMouseActivatedComponenetSuiteVisibilityMouseEnter() {
    lbFloatingComponentSuiteSpecs->setText(ComposeFloatingComponentSuiteSpecs());
    if (btFloatComponents->Tag != 1)
        return;
    fmComponentSelector->show();
    placeSelectorFromRecord(lbFloatingComponentSuiteSpecs->text(), width());
}

QString TfmMainForm::ComposeFloatingComponentSuiteSpecs() const {
    FloatingPaletteSpecs specs;
    if (fmComponentSelector) {
        specs.top = fmComponentSelector->y();
        specs.left = fmComponentSelector->x();
        specs.width = fmComponentSelector->width();
        specs.height = fmComponentSelector->height();
        specs.closeAfterSelection =
            fmComponentSelector->cbCloseAfterComponentSelection->isChecked();
    } else {
        specs = parseFloatingPaletteSpecs(lbFloatingComponentSuiteSpecs->text());
    }
    specs.floating = btFloatComponents->Tag == 1;
    return composeFloatingPaletteSpecs(specs);
}

void TfmMainForm::ApplyFloatingComponentSuiteSpecs() {
    const FloatingPaletteSpecs specs =
        parseFloatingPaletteSpecs(lbFloatingComponentSuiteSpecs->text());
    if (!fmComponentSelector)
        return;
    fmComponentSelector->cbCloseAfterComponentSelection->setChecked(specs.closeAfterSelection);
    // Only from docked: the same command docks a floating palette.
    if (specs.floating && btFloatComponents->Tag == 0)
        btFloatComponentsClick();
}
