// The main window's search box: typing shows the search window beside the palette and filters
// its list; and the palette buttons as the search and the plans find them.
#include "shell/main_form.h"

#include "catalogue/component_search.h"
#include "catalogue/fm_component_search.h"
#include "catalogue/fm_component_selector.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

// Tab and Shift+Tab pass over the box on their way to the next control, and Shift, Ctrl or Alt
// pressed alone types nothing: neither starts a search.
bool typesNothing(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// Every key pressed in the box, before the box takes it.
class SearchKeyWatcher : public QObject {
public:
    explicit SearchKeyWatcher(TfmMainForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Typing stays in the box; the down arrow takes the keyboard on to the list it filters,
        // where Enter chooses.
        if (key->key() == Qt::Key_Down &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && fmComponentSearch &&
            fmComponentSearch->isVisible()) {
            fmComponentSearch->raise();
            fmComponentSearch->activateWindow();
            fmComponentSearch->dgComponentsLeft->setFocus(Qt::TabFocusReason);
            return true;
        }
        // A search window opened by passing over the box would be left behind the main window.
        if (!typesNothing(key))
            form_->edComponentSearchKeyDown();
        return QObject::eventFilter(watched, event);
    }

private:
    TfmMainForm* form_;
};

} // namespace

void TfmMainForm::buildComponentSearchControls() {
    makeControl(NAMED(plComponentSearch), this);
    auto* row = new QHBoxLayout(plComponentSearch);
    row->setContentsMargins(2, 2, 2, 2);
    makeControl(NAMED(edComponentSearch), plComponentSearch);
    // The grey text stands in the box while nothing is typed; the first key starts the search.
    edComponentSearch->setPlaceholderText(ComponentFindPlaceholder);
    edComponentSearch->setAccessibleName(ComponentFindPlaceholder);
    QPalette grey = edComponentSearch->palette();
    grey.setColor(QPalette::PlaceholderText, grey.color(QPalette::Disabled, QPalette::Text));
    edComponentSearch->setPalette(grey);
    edComponentSearch->setToolTip("Enter a few letters of Decription or Category");
    makeControl(NAMED(btSearchClear), plComponentSearch, "Clear");
    row->addWidget(edComponentSearch, 1);
    row->addWidget(btSearchClear);
    connect(edComponentSearch, &QLineEdit::textChanged, this,
            [this] { edComponentSearchChange(); });
    edComponentSearch->installEventFilter(new SearchKeyWatcher(this));
    connect(btSearchClear, &QPushButton::clicked, this, [this] { btSearchClearClick(); });

    // Below the project's fields, above the totals it breaks down: on the row of the last save,
    // so the project page keeps its height within a laptop's screen.
    makeControl(NAMED(btOpenCostItems), tsProjectDetails, "Project Breakdown");
    if (auto* form = qobject_cast<QFormLayout*>(tsProjectDetails->layout())) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getWidgetPosition(lbLastSaveTime, &row, &role);
        auto* breakdown = new QHBoxLayout;
        if (row >= 0) {
            const QFormLayout::TakeRowResult taken = form->takeRow(row);
            breakdown->addWidget(lbLastSaveTime, 1);
            form->insertRow(row, taken.labelItem ? taken.labelItem->widget() : nullptr, breakdown);
            delete taken.fieldItem;
            delete taken.labelItem;
        } else {
            breakdown->addStretch(1);
            form->addRow(breakdown);
        }
        breakdown->addWidget(btOpenCostItems);
    }
    connect(btOpenCostItems, &QPushButton::clicked, this, [this] { btOpenCostItemsClick(); });
    connect(rgPriceInCompList, &RadioGroup::Click, this, [this] { rgPriceInCompListClick(); });
}

void TfmMainForm::btOpenCostItemsClick() {
    pcSummaries->setCurrentWidget(tsPriceInformation);
    pcPriceInformation->setCurrentWidget(tsProjectCostItems);
}

void TfmMainForm::rgPriceInCompListClick() {
    if (rgPriceInCompList->ItemIndex() == 0)
        cbExtendedinCompList->setChecked(false);
}

void TfmMainForm::edComponentSearchChange() {
    applyComponentSearch(*vtComponentSearch, edComponentSearch->text());
}

void TfmMainForm::edComponentSearchKeyDown() {
    if (!fmComponentSearch)
        return;
    if (!fmComponentSearch->isVisible()) {
        const bool selectorShown = fmComponentSelector && fmComponentSelector->isVisible();
        const QRect selector = fmComponentSelector ? fmComponentSelector->frameGeometry() : QRect();
        if (fmComponentSelector)
            fmComponentSearch->resize(fmComponentSearch->width(), fmComponentSelector->height());
        const QPoint planArea = pcPlans->mapToGlobal(QPoint(0, 0));
        placeWindow(fmComponentSearch, [selectorShown, selector, planArea](QSize frame) {
            return componentSearchWindowPlace(selectorShown, selector, frame.width(), planArea);
        });
    }
    fmComponentSearch->show();
    fmComponentSearch->raise();
    edComponentSearch->window()->activateWindow();
    edComponentSearch->setFocus();
}

void TfmMainForm::btSearchClearClick() {
    edComponentSearch->clear();
    edComponentSearch->setFocus();
}

TSpeedButton* TfmMainForm::PaletteButton(int ComponentTypeID) const {
    // The buttons live on the palette's pages, wherever the palette is.
    return pcComponents->findChild<TSpeedButton*>("sb" + QString::number(ComponentTypeID));
}

void TfmMainForm::HideSelectorAfterSelection() {
    if (!fmComponentSelector || !fmComponentSelector->isVisible() ||
        !fmComponentSelector->cbCloseAfterComponentSelection->isChecked())
        return;
    fmComponentSelector->hide();
    ShowTimedMessage("To re-show the Component Selector ...",
                     "Move the mouse to the left or right hand side of the screen", "Show", 3000);
}
