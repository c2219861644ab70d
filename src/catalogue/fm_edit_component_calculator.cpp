// The editor's Component Calculator page: the cost items with their filter and search, the
// current type's bill of materials and its recalculation, and pricing types from it.
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/catalogue_settings.h"
#include "catalogue/component_bom.h"
#include "catalogue/main_catalogue.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "shell/main_form.h"

#include <QTimer>

namespace {

// The leading space is what cbCostItemCategoryFilterClick recognises the entry by, so a new
// wording must keep it.
constexpr auto ShowAll = " - Show All - ";

TfmMainForm* mainForm() {
    return fmMainForm;
}

// A row without a SubComponentID, such as one just inserted and not yet filled in, does not count
// as a cost item.
bool hasCurrentCostItem(const VirtualTable& costItems) {
    return !costItems.isEmpty() && !costItems.asString("SubComponentID").isEmpty();
}

} // namespace

// Runs after the page has been built, since it uses the page's widgets. The combo boxes are joined
// by activated and the search box by textEdited, which Qt sends for the user's actions and not for
// changes made by code. That is why the handlers here can clear or reset each other's controls
// without setting one another off.
void TfmEditComponentDetails::connectCalculatorPage() {
    connect(btBOMRecalculate, &QPushButton::clicked, this, [this] { btBOMRecalculateClick(); });
    connect(btAddToBOM, &QPushButton::clicked, this, [this] { btAddToBOMClick(); });
    connect(btUpdatePriceFromCalculator, &QPushButton::clicked, this,
            [this] { btUpdatePriceFromCalculatorClick(); });
    connect(btComponentRePriceFromBOM, &QPushButton::clicked, this,
            [this] { btComponentRePriceFromBOMClick(); });
    connect(btCopyMarginToSelectedCategory, &QPushButton::clicked, this,
            [this] { btCopyMarginToSelectedCategoryClick(); });
    connect(btLoadSampleCostItems, &QPushButton::clicked, this, [this] { LoadSampleCostItems(); });
    connect(cbCostItemCategoryFilter, &QComboBox::activated, this,
            [this] { cbCostItemCategoryFilterClick(); });
    connect(edCostItemSearch, &QLineEdit::textEdited, this, [this] { edCostItemSearchChange(); });
    connect(cbDefaultProductRange, &QComboBox::activated, this,
            [this] { cbDefaultProductRangeChange(); });
    connect(dgSubComponentsBOM, &QAbstractItemView::doubleClicked, this,
            [this] { dgSubComponentsBOMDblClick(); });
    dnSubComponentsDefinition->OnConfirmDelete = [this] {
        return dnSubComponentsDefinitionConfirmDelete();
    };
    // A new cost item asked for by the user passes the table's insert guard.
    QAction* insert = dnSubComponentsDefinition->actInsert;
    // The navigator's own handler is taken off first; otherwise one click would insert twice.
    disconnect(insert, &QAction::triggered, dnSubComponentsDefinition, nullptr);
    connect(insert, &QAction::triggered, this, [] {
        VirtualTable* t = mainForm()->vtSubComponents;
        // Tag 2 tells the insert guard that the user asked for this row. If the table did not
        // enter the Insert state the mark is taken back at once; otherwise it is still set when
        // this handler returns.
        t->Tag = 2;
        t->insert();
        if (t->state() != TableState::Insert)
            t->Tag = 0;
    });
    // Qt calls slots in the order they were connected, so whatever the navigator connected earlier
    // has already changed the table when the recalculation starts.
    for (QAction* a : {dnSubComponentsBOM->actDelete, dnSubComponentsBOM->actEdit,
                       dnSubComponentsBOM->actPost, dnSubComponentsBOM->actCancel})
        connect(a, &QAction::triggered, this, [this] { RecalculateBOMForComponent(); });
}

// Gathers several requests into one recalculation. The first starts a zero timer, which fires once
// control is back in the event loop, and later ones return while it is pending: five calls from
// one handler give one recalculation. With this object as the timer's context, nothing runs if the
// editor is destroyed first.
void TfmEditComponentDetails::scheduleBOMRecalculation() {
    if (recalculationPending_)
        return;
    recalculationPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before the work, so that a request made during the recalculation is queued and
        // not lost.
        recalculationPending_ = false;
        RecalculateBOMForComponent();
    });
}

// The total last stored by setComponentBOMTotal, or zero when there is no main form, no table or
// no row yet.
Currency TfmEditComponentDetails::componentBOMTotal() const {
    VirtualTable* sums = mainForm() ? mainForm()->vtSumTotalOnly : nullptr;
    return sums && !sums->isEmpty() ? sums->asCurrency("ComponentBOMTotal") : Currency();
}

// Keeps the total in a single row of vtSumTotalOnly, added the first time and edited afterwards,
// then brings the label and the price button into line with it. A zero total disables the button,
// so an empty calculation cannot be offered as a price.
void TfmEditComponentDetails::setComponentBOMTotal(Currency total) {
    if (VirtualTable* sums = mainForm()->vtSumTotalOnly) {
        if (sums->isEmpty())
            sums->append();
        else
            sums->edit();
        sums->fieldByName("ComponentBOMTotal").setAsCurrency(total);
        sums->post();
    }
    lbComponentBOMTotal->setText(formatMoney(total));
    btUpdatePriceFromCalculator->setEnabled(total != Currency());
}

// Rebuilds the bill of materials for the current component and stores its total. The cost item
// filter is taken off first, so that the calculation sees the whole table, and both filter
// controls are emptied to match. Tag 1 on btBOMRecalculate turns the call into nothing;
// btComponentRePriceFromBOMClick sets it while it walks the components.
void TfmEditComponentDetails::RecalculateBOMForComponent() {
    if (btBOMRecalculate->Tag == 1 || !mainForm())
        return;
    TfmMainForm* m = mainForm();
    VirtualTable* costItems = m->vtSubComponents;
    VirtualTable* bom = m->vtSubComponentsBOM;
    // The current cost item stays current, whatever filter it was found through.
    const Bookmark costItem = costItems->isEmpty() ? NoBookmark : costItems->bookmark();
    if (costItems->filtered()) {
        costItems->setFiltered(false);
        costItems->setFilterPredicate({});
    }
    btCopyMarginToSelectedCategory->setEnabled(false);
    cbCostItemCategoryFilter->setCurrentIndex(-1);
    edCostItemSearch->clear();

    // Type 0 stands for no component. A component being inserted counts even if the table has no
    // other row.
    const int type = m->vtComponents->isEmpty() && m->vtComponents->state() != TableState::Insert
                         ? 0
                         : m->vtComponents->asInteger("ComponentTypeID");
    // Marks the table as busy while its lines are rewritten. The move to the first line comes
    // before the mark is lowered, so it does not count as the user's.
    bom->Tag = 1;
    const Currency total = recalculateComponentBOM(*costItems, *bom, type, defaultProductRange());
    bom->first();
    bom->Tag = 0;
    // The cursor goes back only if the remembered row still exists and the table is browsing; a
    // row being edited or inserted is left where it is.
    if (costItem != NoBookmark && costItems->bookmarkValid(costItem) &&
        costItems->state() == TableState::Browse)
        costItems->gotoBookmark(costItem);
    setComponentBOMTotal(total);
}

void TfmEditComponentDetails::btBOMRecalculateClick() {
    mainForm()->CheckDefaultProductRangeSelection();
    RecalculateBOMForComponent();
}

// Adds the current cost item to the current component once. The calculation runs twice: first so
// that the search for a duplicate looks at this component's lines, then to bring the new line into
// the total.
void TfmEditComponentDetails::btAddToBOMClick() {
    TfmMainForm* m = mainForm();
    VirtualTable* costItems = m->vtSubComponents;
    VirtualTable* bom = m->vtSubComponentsBOM;
    VirtualTable* components = m->vtComponents;
    if (!hasCurrentCostItem(*costItems) || components->isEmpty())
        return;
    // An open edit is stored first. The recalculation restores the cursor only in the Browse
    // state, and the lines below rely on the same cost item still being current.
    if (costItems->state() != TableState::Browse)
        costItems->post();
    // The lines searched are those of the component now current.
    RecalculateBOMForComponent();
    const QString view = costItems->asString("SubComponentIDView");
    if (bom->locate("SubComponentIDView", view)) {
        Dialogs::message(MsgKind::Warning, "Cost Item : " + view + " : " +
                                               costItems->asString("SubComponentDesc") +
                                               "\nAlready included in Component Calculation for\n" +
                                               components->asString("ComponentDescription"));
        return;
    }
    // The line's own after-post handling would recalculate once more after this click and go
    // back to the first line: the recalculation here is the one, and the new line stays current.
    bom->Tag = 1;
    appendBOMLine(*bom, components->asInteger("ComponentTypeID"), *costItems);
    bom->Tag = 0;
    m->RecordChangesToComponents();
    RecalculateBOMForComponent();
    // The recalculation ends on the first line, so the new one has to be found again.
    bom->locate("SubComponentIDView", view);
}

// Recalculates first, so that the price is taken from the lines as they are now. The total passes
// through vtSumTotalOnly, which the recalculation writes and componentBOMTotal reads.
void TfmEditComponentDetails::btUpdatePriceFromCalculatorClick() {
    RecalculateBOMForComponent();
    VirtualTable* components = mainForm()->vtComponents;
    components->edit();
    components->fieldByName("StandardRate").setAsCurrency(componentBOMTotal());
    components->post();
}

// Works out each type's total in one pass over the lines, then walks the components and writes the
// prices that differ. Three tags hold back other work in turn, and each is lowered again before
// the closing recalculation, which would otherwise do nothing.
void TfmEditComponentDetails::btComponentRePriceFromBOMClick() {
    TfmMainForm* m = mainForm();
    if (!AskYesNo("UPDATE ALL COMPONENT PRICES\n\nThis function will update the Price of all\n"
                  "Components with the Buy Price plus Margin value\nas shown in the Component "
                  "Calculator.\n\nOk to proceed ?"))
        return;
    VirtualTable* components = m->vtComponents;
    // The walk moves the cursor, so a component still being edited is stored before it starts.
    if (components->state() != TableState::Browse)
        components->post();
    m->vtSubComponents->Tag = 1;
    // Every type's lines in one pass, then the prices that differ; the per-type recalculation
    // of a cursor move is held back meanwhile.
    m->vtSubComponentsBOM->Tag = 1;
    const QHash<int, Currency> totals = recalculateAllComponentBOMs(
        *m->vtSubComponents, *m->vtSubComponentsBOM, defaultProductRange());
    m->vtSubComponentsBOM->Tag = 0;
    // From here RecalculateBOMForComponent returns at once, so stepping through the components
    // does not start a calculation at each row.
    btBOMRecalculate->Tag = 1;
    int updated = 0;
    const int rows = components->recordCount();
    for (components->first(); !components->eof(); components->next()) {
        // A type missing from the totals gives a zero amount and keeps its price. With a total of
        // 12.50, a price of 10.00 is replaced and counted, while a price already at 12.50 is
        // passed over and not posted.
        const Currency total = totals.value(components->asInteger("ComponentTypeID"));
        if (total != Currency() && total != components->asCurrency("StandardRate")) {
            components->edit();
            components->fieldByName("StandardRate").setAsCurrency(total);
            components->post();
            ++updated;
        }
    }
    btBOMRecalculate->Tag = 0;
    ShowMessage("Update of Component Prices completed\n\n" + QString::number(updated) + " of " +
                QString::number(rows) +
                " Component Prices updated\n\nPlease save these "
                "Component updates before exiting " +
                m->SystemName);
    m->vtSubComponents->Tag = 0;
    // The walk ends past the last row. The component shown before is found again by the type id in
    // plSelectedComponent's Tag, and its lines are then calculated.
    components->locate("ComponentTypeID", m->plSelectedComponent->Tag);
    RecalculateBOMForComponent();
}

void TfmEditComponentDetails::btCopyMarginToSelectedCategoryClick() {
    VirtualTable* costItems = mainForm()->vtSubComponents;
    if (!hasCurrentCostItem(*costItems)) {
        btCopyMarginToSelectedCategory->setEnabled(false);
        return;
    }
    // A margin still being typed is stored first, so that the value read next is the one on
    // screen.
    if (costItems->state() != TableState::Browse)
        costItems->post();
    const double margin = costItems->asFloat("SubComponentMarkupPercent");
    if (!AskYesNo("Ok to Copy Margin (" + FloatToStr(margin) +
                  "%)\n\nfor : " + costItems->asString("SubComponentID") + " - " +
                  costItems->asString("SubComponentDesc") + "\n\nto all Cost Items in the " +
                  costItems->asString("SubComponentCategory") + " Category ?"))
        return;
    btCopyMarginToSelectedCategory->Tag = 1;
    // Counts each row posted, including the one the margin came from and rows that already had the
    // same margin.
    int count = 0;
    {
        // The braces end the scope's life before the message appears, so the table is out of its
        // pass while the user reads it.
        const TablePassScope pass(*costItems);
        for (costItems->first(); !costItems->eof(); costItems->next()) {
            costItems->edit();
            costItems->setValue("SubComponentMarkupPercent", margin);
            costItems->post();
            ++count;
        }
    }
    btCopyMarginToSelectedCategory->Tag = 0;
    ShowMessage(QString::number(count) + " Cost Items updated");
}

// The category filter and the text search exclude each other, as the table holds one predicate:
// choosing here empties the search box, and typing there resets this box.
void TfmEditComponentDetails::cbCostItemCategoryFilterClick() {
    VirtualTable* costItems = mainForm()->vtSubComponents;
    edCostItemSearch->clear();
    const QString chosen = cbCostItemCategoryFilter->currentText();
    // No choice, or an entry that starts with a space as the show-all entry does, takes the filter
    // off.
    if (chosen.startsWith(' ') || cbCostItemCategoryFilter->currentIndex() < 0) {
        costItems->setFiltered(false);
        costItems->setFilterPredicate({});
        btCopyMarginToSelectedCategory->setEnabled(false);
        return;
    }
    // The chosen name is copied into the predicate, which outlives this call.
    costItems->setFilterPredicate(
        [chosen](const VirtualTable& t) { return t.asString("SubComponentCategory") == chosen; });
    costItems->setFiltered(true);
    btCopyMarginToSelectedCategory->setEnabled(hasCurrentCostItem(*costItems));
}

// Keeps the cost items whose view id or description contains the text. Upper and lower case
// differ: "able" finds "Cable", "ABLE" does not. An empty box takes the filter off.
void TfmEditComponentDetails::edCostItemSearchChange() {
    VirtualTable* costItems = mainForm()->vtSubComponents;
    const QString text = edCostItemSearch->text();
    if (text.isEmpty()) {
        costItems->setFiltered(false);
        costItems->setFilterPredicate({});
        btCopyMarginToSelectedCategory->setEnabled(false);
        return;
    }
    // Back to the show-all entry, or to none while the list is empty. Setting the index in code
    // does not send activated, so the category handler does not run and empty the box being typed
    // in.
    cbCostItemCategoryFilter->setCurrentIndex(cbCostItemCategoryFilter->count() > 0 ? 0 : -1);
    costItems->setFilterPredicate([text](const VirtualTable& t) {
        return t.asString("SubComponentIDView").contains(text) ||
               t.asString("SubComponentDesc").contains(text);
    });
    costItems->setFiltered(true);
    btCopyMarginToSelectedCategory->setEnabled(hasCurrentCostItem(*costItems));
}

// Refills the grid's pick list and the filter box from the category table while keeping the user's
// choice. The choice is read before the box is cleared, and entry 0 is not remembered because it
// is the show-all entry. A category that has gone gives -1 from findText and falls back to entry
// 0.
void TfmEditComponentDetails::RedoSubComponentCategoryChoice() {
    VirtualTable* categories = mainForm()->vtSubComponentCategories;
    const QString remembered = cbCostItemCategoryFilter->currentIndex() > 0
                                   ? cbCostItemCategoryFilter->currentText()
                                   : QString();
    QStringList names;
    for (int i = 0; i < categories->recordCount(); ++i)
        names.append(TableField(*categories, "SubComponentCategory").textAt(*categories, i));
    dgSubComponentsDefinition->setPickList("SubComponentCategory", names);
    cbCostItemCategoryFilter->clear();
    cbCostItemCategoryFilter->addItem(ShowAll);
    cbCostItemCategoryFilter->addItems(names);
    const int again = remembered.isEmpty() ? -1 : cbCostItemCategoryFilter->findText(remembered);
    cbCostItemCategoryFilter->setCurrentIndex(again > 0 ? again : 0);
}

void TfmEditComponentDetails::RedoProductRangeChoice() {
    VirtualTable* ranges = mainForm()->vtSubComponentProductRanges;
    QStringList names;
    for (int i = 0; i < ranges->recordCount(); ++i)
        names.append(TableField(*ranges, "ProductRange").textAt(*ranges, i));
    dgSubComponentsDefinition->setPickList("SubComponentProductRange", names);
    // Read before the box is emptied and refilled. A range no longer in the list gives -1, which
    // leaves the box without a choice.
    const QString chosen = defaultProductRange();
    cbDefaultProductRange->clear();
    cbDefaultProductRange->addItems(names);
    cbDefaultProductRange->setCurrentIndex(cbDefaultProductRange->findText(chosen));
    fillCompareRangeChoices();
}

void TfmEditComponentDetails::cbDefaultProductRangeChange() {
    setDefaultProductRange(cbDefaultProductRange->currentText());
}

bool TfmEditComponentDetails::dnSubComponentsDefinitionConfirmDelete() {
    VirtualTable* costItems = mainForm()->vtSubComponents;
    return AskYesNo(costItems->asString("SubComponentIDView") + " : " +
                        costItems->asString("SubComponentDesc") +
                        "\n\nIf deleted it will be removed \nfrom all Component Parts Lists"
                        "\n\nOk to Delete ?",
                    MsgKind::Warning);
}

void TfmEditComponentDetails::dgSubComponentsBOMDblClick() {
    VirtualTable* bom = mainForm()->vtSubComponentsBOM;
    if (!bom->isEmpty())
        mainForm()->vtSubComponents->locate("SubComponentID", bom->asString("SubComponentID"));
}

// Appends the sample file's cost items one by one. A line that cannot be parsed is reported and
// skipped, and the rest still load. If the file cannot be read at all, the method returns early
// and the button stays for another try.
void TfmEditComponentDetails::LoadSampleCostItems() {
    TfmMainForm* m = mainForm();
    VirtualTable* costItems = m->vtSubComponents;
    const QString path = componentImageFolder() + SampleCostItemsFileName;
    TextLines lines;
    QString tooLarge;
    // A text in tooLarge means the size limit stopped the reading; when it is empty, some other
    // failure did and the general message is shown.
    if (!readTextLines(path, lines, ListFileLimit, &tooLarge)) {
        ShowMessage(tooLarge.isEmpty()
                        ? "Cannot obtain Components from the file : " + nativePath(path)
                        : tooLarge);
        return;
    }
    for (const QString& line : lines) {
        const SampleCostItem item = parseSampleCostItemLine(line);
        if (!item.ok) {
            Dialogs::message(MsgKind::Error,
                             "An error occurred while reading the Sample Cost Item file\n\n," +
                                 line +
                                 ",,,,\n\nPlease check and correct this line.\n\n"
                                 "File name : " +
                                 nativePath(path));
            continue;
        }
        // The mark is up only for the append and is lowered before the choice lists are brought up
        // to date for the new item.
        costItems->Tag = 1;
        appendSampleCostItem(*costItems, item);
        costItems->Tag = 0;
        m->UpdateCategoryChoices();
        m->UpdateProductRangeChoices();
    }
    m->vtComponents->Tag = 1;
    btLoadSampleCostItems->hide();
}
