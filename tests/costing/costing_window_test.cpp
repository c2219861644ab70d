// The main window's totals and bill of materials: the markup box, the labels and grids that show
// the tables, the per-plan columns and the cost items page.
#include "costing/costing_views.h"
#include "platform/table/db_grid.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/clipboard_paste.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

namespace {

// Drives the real main window over a small catalogue. A Double Socket (10) has one line in the
// bill of materials and a Fan (20) has none, so the tests can tell costed components from stray
// ones. Tests place components, act as a user would through the user:: helpers, and read labels,
// grids and tables.
class CostingWindow : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        m = fmMainForm;
        VirtualTable& types = *m->vtComponents;
        for (auto [id, description] : {std::pair{10, "Double Socket"}, std::pair{20, "Fan"}}) {
            test_rows::add(types, test_rows::Type{.ComponentTypeID = id,
                                                  .ComponentDescription = description,
                                                  .TabName = "Power",
                                                  .ShowOnList = "1"});
        }
        VirtualTable& items = *m->vtSubComponents;
        items.append();
        items.setValue("SubComponentID", "TPS25");
        items.setValue("SubComponentIDView", "TPS25");
        items.setValue("SubComponentDesc", "TPS 2.5mm");
        items.setValue("SubComponentCategory", "Cable");
        items.setValue("SubComponentUnit", "m");
        items.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromInt(10)));
        items.setValue("SubComponentMarkupPercent", 20.0);
        items.post();
        // One socket takes 2.5 m at 10 plus 20 percent, so each one placed adds 2.5 x 12 = $30.00
        // to the bill, whatever rate it was placed at.
        VirtualTable& bom = *m->vtSubComponentsBOM;
        bom.append();
        bom.setValue("ComponentTypeID", 10);
        bom.setValue("SubComponentID", "TPS25");
        bom.setValue("SubComponentIDView", "TPS25");
        bom.setValue("Qty", 2.5);
        bom.post();
        // Adding the rows above is not to count as a change to the project.
        m->Tag = 0;
    }
    void place(int plan, int type, double rate) {
        VirtualTable& t = *m->vtPlacedComponents;
        // The tag is the row count plus one: unique while rows are only added, and starting again
        // at 1 once the table is emptied. Deleting a single row and then placing another could
        // repeat a tag.
        test_rows::add(t, test_rows::Component{.TabLocationTag = plan,
                                               .TabDescription = "Plan " + QString::number(plan),
                                               .ComponentTag = t.recordCount() + 1,
                                               .ComponentTypeID = type,
                                               .StandardRate = Currency::fromDouble(rate)});
    }
    // A plan exists twice, as a tab page and as a row of vtPlanDetails, tied by the number in the
    // page's Tag. Components join it through the same number in TabLocationTag, so all three must
    // agree.
    void addPlan(int number, const QString& caption) {
        auto* page = new TTabSheet;
        page->Tag = number;
        m->pcPlans->addTab(page, caption);
        test_rows::add(*m->vtPlanDetails,
                       test_rows::Plan{.TabSheetNumber = number, .TabSheetCaption = caption});
    }
    // Read from the model, so columns hidden in the grid are listed too and positions match the
    // model's column numbers.
    QStringList titles(TCRDBGrid* grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The text a grid shows in a cell, through the column's delegate.
    QString shown(TCRDBGrid* grid, int row, const QString& field) {
        // The column is found by field name, so a test does not depend on the order of the
        // columns. The delegate is asked for the text because the model's data is not yet
        // formatted as money or hours.
        const int c = grid->tableModel()->columnOf(field);
        const QModelIndex index = grid->model()->index(row, c);
        return static_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(index))
            ->displayText(index.data(), QLocale::c());
    }
    // The bill of materials worked out as the user has it worked out: its page turned to from
    // another price page (its button shows only once it has rows).
    void calculate() {
        // Turning to the price summary first makes the last step a real change of page even when
        // the cost items page is already in front. Without it a second call in the same test would
        // change no page and calculate nothing.
        user::turnTo(m->pcPlans, m->tsProjectDetails);
        user::turnTo(m->pcSummaries, m->tsPriceInformation);
        user::turnTo(m->pcPriceInformation, m->tsSumByPrice);
        user::turnTo(m->pcPriceInformation, m->tsProjectCostItems);
    }
    TfmMainForm* m = nullptr;
};

TEST_F(CostingWindow, TheMarkupBoxKeepsDigitsAndRecalculatesTheTotals) {
    // 19.99 x 1.15 = 22.9885, which is shown and stored in the total as 22.99.
    place(1, 10, 19.99);
    main_window::showQuietly();
    user::pasteOver(m->edProjectMarkup, "1.15");
    EXPECT_EQ(m->vtSumTotalOnly->asCurrency("ComponentsTotal"), Currency::fromDouble(22.99));
    EXPECT_EQ(m->dtComponentsTotal->text(), "$22.99");
    EXPECT_EQ(m->dtProjectTotal->text(), "$22.99");
    // The markup does not enter the bill of materials; the edit runs it all the same.
    EXPECT_EQ(m->dtProjectBOMTotal->text(), "$30.00");

    const int tally = m->Tag;
    // Characters that cannot belong to a number are dropped, leaving 1.2, and 19.99 x 1.2 = 23.988
    // reads $23.99. The change count is checked only for having risen, not by how much.
    user::pasteOver(m->edProjectMarkup, "x1.2a");
    EXPECT_EQ(m->edProjectMarkup->text(), "1.2");
    EXPECT_EQ(m->dtComponentsTotal->text(), "$23.99");
    EXPECT_GT(m->Tag, tally);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(CostingWindow, APostedComponentRecalculatesTheTotalsUnlessABusyFlagIsUp) {
    // Each busy flag is the Tag of a button. While one is up, a posted component must leave the
    // totals alone, since the work in progress will post many rows.
    const struct {
        const char* name;
        int* flag; // raised while the component is posted; null: none
        const char* total;
    } cases[] = {
        {"no busy flag", nullptr, "$15.00"},
        {"a project being read", &m->btFindAProject->Tag, "$0.00"},
        {"prices being rewritten", &m->btUpdatePrices->Tag, "$0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->vtPlacedComponents->emptyTable();
        // The rows emptied by code stand for a new project; its totals are worked out as it
        // starts.
        m->RecalculateProjectTotals();
        ASSERT_EQ(m->dtComponentsTotal->text(), "$0.00");
        // The flag is up only while the row is posted. Lowering it does not recalculate either, so
        // the label still shows the $0.00 from before.
        if (c.flag)
            *c.flag = 1;
        place(1, 10, 15);
        if (c.flag)
            *c.flag = 0;
        EXPECT_EQ(m->dtComponentsTotal->text(), c.total);
    }
}

TEST_F(CostingWindow, AMarkupThatIsNotANumberIsReportedOnceAndChangesNothing) {
    place(1, 10, 10);
    place(1, 20, 4);
    main_window::showQuietly();
    // (10 + 4) x 2 = $28.00, the figure that must survive the bad markup below.
    user::pasteOver(m->edProjectMarkup, "2");
    ASSERT_EQ(m->dtComponentsTotal->text(), "$28.00");

    // Announced before the paste, because the message comes up while the paste is still being
    // handled.
    dialogs().expectMessageText(mbOK, "'1..2' is not a valid floating point value");
    user::pasteOver(m->edProjectMarkup, "1..2x"); // filtered to "1..2" by a nested run
    EXPECT_EQ(m->edProjectMarkup->text(), "1..2");
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().at(0).kind, MsgKind::Error);
    EXPECT_EQ(m->dtComponentsTotal->text(), "$28.00");
    // The summary rows are still there as well, so a markup that cannot be read stops the work
    // before the old results are cleared.
    EXPECT_EQ(m->vtSumByType->recordCount(), 2);

    // A good markup afterwards works as usual: 14 x 1 = $14.00.
    user::pasteOver(m->edProjectMarkup, "1");
    EXPECT_EQ(m->dtComponentsTotal->text(), "$14.00");
}

TEST_F(CostingWindow, TheSpecialPriceBoxRecalculates) {
    // The rate is zero, so the whole total comes from the special price set next on this same row,
    // which is still the current one.
    place(1, 10, 0);
    VirtualTable& t = *m->vtPlacedComponents;
    t.edit();
    t.setValue("SpecialPrice", QVariant::fromValue(Currency::fromInt(50)));
    t.post();
    main_window::showQuietly();
    user::pasteOver(m->edProjectMarkup, "1.2");
    user::bringIntoSight(m->cbIncludeSpecialPricesInMarginCalculations);
    // Unticked, the special price stays as entered at 50. Ticked, it takes the markup: 50 x 1.2 =
    // $60.00.
    user::tick(m->cbIncludeSpecialPricesInMarginCalculations, false);
    EXPECT_EQ(m->dtComponentsTotal->text(), "$50.00");
    user::tick(m->cbIncludeSpecialPricesInMarginCalculations, true);
    EXPECT_EQ(m->dtComponentsTotal->text(), "$60.00");
}

TEST_F(CostingWindow, SummaryGridsShowMoneyAndTheirTitles) {
    place(1, 10, 19.99);
    main_window::showQuietly();
    user::pasteOver(m->edProjectMarkup, "1.15");
    EXPECT_EQ(titles(m->dgSumByTypeAndPrice),
              QStringList({"Component Description", "Category", "Count", "Price", "Mk Up Price",
                           "Total", "Compare Price", "Compare Total", "Comments"}));
    EXPECT_EQ(shown(m->dgSumByTypeAndPrice, 0, "MarkedUpPrice"), "$22.99");
    EXPECT_EQ(shown(m->dgSumByTypeAndPrice, 0, "Count"), "1");
    // The compare columns wait for a compare range.
    EXPECT_TRUE(m->dgSumByTypeAndPrice->isColumnHidden(6));
    // Column 0 is in the model but not shown to the user.
    EXPECT_TRUE(m->dgSumByTab->isColumnHidden(0));
    EXPECT_EQ(m->pcPriceInformation->tabText(m->pcPriceInformation->indexOf(m->tsProjectCostItems)),
              "Comp. Calc. Cost Items");
}

TEST_F(CostingWindow, TwoPlansGiveOnePlanColumnEachInBothGrids) {
    main_window::showQuietly();
    addPlan(3, "Ground");
    place(3, 10, 0);
    calculate();
    // With a single plan there are no columns per plan, only the nine fixed ones, as the totals
    // would just be repeated.
    EXPECT_EQ(m->dgProjectBOM->model()->columnCount(), 9);

    addPlan(5, "Upstairs");
    place(5, 20, 40);
    calculate();
    // The plan columns follow the fixed ones, nine in this grid and five in the stray grid, in the
    // order of the plans.
    EXPECT_EQ(titles(m->dgProjectBOM).mid(9), QStringList({"Ground", "Upstairs"}));
    EXPECT_EQ(titles(m->dgProjectBOMStrayComponents).mid(5), QStringList({"Ground", "Upstairs"}));
    // The field name is the plan's number followed by Desc. The cell holds that plan's price and
    // quantity: one socket, 2.5 m for $30.00. The fan has no line in the bill, so it lands in the
    // stray grid at its own rate of 40.
    EXPECT_EQ(shown(m->dgProjectBOM, 0, "3Desc"), "$30.00 (2.5 m)");
    EXPECT_EQ(m->dgProjectBOM->columnWidth(9), 130);
    EXPECT_EQ(shown(m->dgProjectBOMStrayComponents, 0, "5Desc"), "$40.00 (1)");
    EXPECT_EQ(shown(m->dgProjectBOMStrayComponents, 0, "ComponentPrice"), "$40.00");
    // Six names more than the ten left without plan columns, which is three fields for each of the
    // two plans.
    EXPECT_EQ(m->cbProjectBOMFieldNames->count(), 16);

    // Only the tab goes: the test deletes neither the plan's row nor its component. One plan tab
    // fewer takes the plan columns away again, and the extra fields and names must go with them,
    // not pile up from one calculation to the next.
    m->pcPlans->removeTab(2);
    calculate();
    EXPECT_EQ(m->dgProjectBOM->model()->columnCount(), 9);
    EXPECT_EQ(m->dgProjectBOMStrayComponents->model()->columnCount(), 5);
    EXPECT_EQ(m->vtProjectBOM->fieldCount(), 10);
    EXPECT_EQ(m->cbProjectBOMFieldNames->count(), 10);
}

TEST_F(CostingWindow, HoursSummedOverManyComponentsReadAsTheirFourDecimals) {
    // A tenth of an hour sixty times over: summed as binary fractions it reads 5.99999999999999.
    VirtualTable& items = *m->vtSubComponents;
    items.append();
    items.setValue("SubComponentID", "TIME-HR");
    items.setValue("SubComponentIDView", "TIME-HR");
    items.setValue("SubComponentDesc", "Labour");
    items.setValue("SubComponentCategory", "TIME");
    items.setValue("SubComponentUnit", "hr");
    items.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromInt(50)));
    items.post();
    VirtualTable& bom = *m->vtSubComponentsBOM;
    bom.append();
    bom.setValue("ComponentTypeID", 20);
    bom.setValue("SubComponentID", "TIME-HR");
    bom.setValue("SubComponentIDView", "TIME-HR");
    bom.setValue("Qty", 0.1);
    bom.post();
    main_window::showQuietly();
    addPlan(3, "Ground");
    // Sixty fans of 0.1 hours make 6 hours. They are separate rows, so the quantity really is
    // added up sixty times.
    for (int i = 0; i < 60; ++i)
        place(3, 20, 0);
    calculate();
    EXPECT_EQ(m->dtProjectBOMTimeTotalHours->text(), "6");
    ASSERT_TRUE(m->vtProjectBOM->locate("SubComponentIDView", "TIME-HR"));
    // recNo counts from 1 and grid rows from 0.
    const int row = m->vtProjectBOM->recNo() - 1;
    EXPECT_EQ(shown(m->dgProjectBOM, row, "SubComponentTotalQty"), "6");
}

TEST_F(CostingWindow, TheCostItemsPageShowsOnlyThePanelsWithRows) {
    // By code: turned to, the page calculates first, so no user sees an empty bill's caption.
    m->tsProjectCostItemsEnter();
    EXPECT_EQ(m->btCalculateProjectBOM->text(), "Calculate");
    main_window::showQuietly();
    calculate();
    EXPECT_EQ(m->btCalculateProjectBOM->text(), "Re-Calculate");
    // isHidden tells whether the panel itself was hidden, whatever page is in front, where
    // isVisible would also depend on its parents. The bill's fixed rows do not count as rows for
    // these panels.
    EXPECT_TRUE(m->plCostItemsContainer->isHidden());
    EXPECT_TRUE(m->plTotals->isHidden());
    EXPECT_TRUE(m->plComponentsContainer->isHidden());
    EXPECT_TRUE(m->lbCablePathAndBOM->isHidden());

    place(1, 10, 0);
    place(1, 20, 5);
    // Back to the socket placed first. Naming a cable item on it moves its TPS25 line out of the
    // cost items and into the cable path, while the fan stays a stray component.
    m->vtPlacedComponents->first();
    m->vtPlacedComponents->edit();
    m->vtPlacedComponents->setValue("CableSubComponentID", "TPS25");
    m->vtPlacedComponents->post();
    calculate();
    EXPECT_TRUE(m->plCostItemsContainer->isHidden()); // its one line went to the cable path
    EXPECT_FALSE(m->plComponentsContainer->isHidden());
    EXPECT_FALSE(m->lbCablePathAndBOM->isHidden());

    // This socket names no cable item, so its TPS25 line stays among the cost items and brings
    // their panel and the totals back.
    place(1, 10, 0);
    calculate();
    EXPECT_FALSE(m->plCostItemsContainer->isHidden());
    EXPECT_FALSE(m->plTotals->isHidden());
    EXPECT_FALSE(m->plComponentsContainer->isHidden());
}

TEST_F(CostingWindow, TheCostItemsPageCalculatesWhenShown) {
    place(1, 10, 0);
    main_window::showQuietly();
    user::bringIntoSight(m->tsProjectCostItems);
    // The two fixed rows and one for TPS25. The table is left on its first row, not on the last
    // one written.
    EXPECT_EQ(m->vtProjectBOM->recordCount(), 3);
    EXPECT_EQ(m->vtProjectBOM->recNo(), 1);
    EXPECT_EQ(m->btCalculateProjectBOM->text(), "Re-Calculate");
}

TEST_F(CostingWindow, TheSettingsTaxBoxesRecalculate) {
    place(1, 10, 100);
    VirtualTable& items = *m->vtAdditionalItems;
    items.Tag = 1;
    items.append();
    items.setValue("Description", "Levy (exempt)");
    items.setValue("Cost", QVariant::fromValue(Currency::fromInt(30)));
    items.post();
    TfmComponentView* v = fmComponentView;
    settings_window::openAlone();
    settings_window::type(v->edGSTRate, "15");
    // The text is matched inside the description whatever its case: EXEMPT finds "Levy (exempt)".
    settings_window::type(v->edExemptByDesignatedText, "EXEMPT");
    settings_window::tick(v->cbExemptAdditionalItems, true);
    EXPECT_EQ(m->dtAdditionsExemptTotal->text(), "$30.00");
    // While exempt, the 30 is kept out of this total, which is the component's 100 alone. Once
    // taxable it is included, giving 130. The 15 percent tax is in neither figure.
    EXPECT_EQ(m->dtProjectTotal->text(), "$100.00");
    settings_window::tick(v->cbExemptAdditionalItems, false);
    EXPECT_EQ(m->dtAdditionsExemptTotal->text(), "$0.00");
    EXPECT_EQ(m->dtAdditionsTaxableTotal->text(), "$30.00");
    EXPECT_EQ(m->dtProjectTotal->text(), "$130.00");

    // None of the settings changed so far has worked out the bill of materials. The time exemption
    // does, without its page being turned to.
    EXPECT_TRUE(m->vtProjectBOM->isEmpty());
    // Set to the opposite of what it is, so that the box changes whatever state it starts in.
    settings_window::tick(v->cbExemptTimeFromTaxCalc, !v->cbExemptTimeFromTaxCalc->isChecked());
    settings_window::closeAlone();
    EXPECT_EQ(m->vtProjectBOM->recordCount(), 3);
}

TEST_F(CostingWindow, ANewProjectStartsWithTheBillOfMaterialsFixedRows) {
    settings_window::openAlone();
    settings_window::type(fmComponentView->edDefaultNotesFilespec, "Documents\\Default Notes.txt");
    settings_window::closeAlone();
    writeFile("Documents/Default Notes.txt", "Call first\r\n~URLS~\r\n");
    place(1, 10, 0);
    main_window::showQuietly();
    // Cleared after the component is placed, so that what is left in it can come only from
    // calculate.
    m->Tag = 0;
    calculate();
    EXPECT_EQ(m->Tag, 0); // rewriting the order list and the lines counts no change
    user::click(m->btNewProject);
    // The row for TPS25 is gone and just the two fixed rows remain, adding up to nothing.
    EXPECT_EQ(m->vtProjectBOM->recordCount(), 2);
    EXPECT_EQ(m->vtSumTotalOnly->recordCount(), 1);
    EXPECT_EQ(m->dtProjectBOMTotal->text(), "$0.00");
    // With the filter off, rows it might be hiding would be counted too, so the table is shown to
    // be really empty.
    m->vtOrderComments->setFiltered(false);
    EXPECT_TRUE(m->vtOrderComments->isEmpty());
}

TEST_F(CostingWindow, AdditionalItemsPostedOrDeletedRecalculateTheTotals) {
    place(1, 10, 100);
    VirtualTable& items = *m->vtAdditionalItems;
    items.Tag = 1;
    items.append();
    items.setValue("Description", "Travel");
    items.setValue("Cost", QVariant::fromValue(Currency::fromInt(25)));
    items.post();
    EXPECT_EQ(m->dtAdditionsTotal->text(), "$25.00");
    EXPECT_EQ(m->dtProjectTotal->text(), "$125.00");
    // Deletes the row just posted, which is still the current one. No other call is made, so the
    // deletion itself must bring the totals down.
    items.deleteRecord();
    EXPECT_EQ(m->dtAdditionsTotal->text(), "$0.00");
    EXPECT_EQ(m->dtProjectTotal->text(), "$100.00");
}

// The settings name a certificate logo of the shipped files: a fresh install's certificate page
// shows it.
TEST_F(CostingWindow, AFreshInstallsCertificateShowsTheShippedLogo) {
    ASSERT_TRUE(copyResource("Documents"));
    main_window::showQuietly(QSize(1200, 800));
    user::bringIntoSight(m->tsSafetyCoC);
    ASSERT_FALSE(m->imCertificateLogo->picture().isNull());
    // The label is drawn into an image, because a picture that is loaded could still fail to show
    // on the page.
    const QImage shown = m->imCertificateLogo->grab().toImage();
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += qGray(shown.pixel(x, y)) < 160 ? 1 : 0;
    // More than a twentieth of the label must be darker than mid grey (below 160 of 255). An empty
    // light label would give next to none.
    EXPECT_GT(drawn, shown.width() * shown.height() / 20);
}

TEST_F(CostingWindow, TheCertificatePageScrollsOneLinePerWheelNotch) {
    main_window::showQuietly(QSize(1200, 800));
    user::bringIntoSight(m->tsSafetyCoC);
    QScrollBar* bar = m->sbSafetyCoC->verticalScrollBar();
    const int line = bar->singleStep();
    ASSERT_GT(line, 0);
    // The steps below go down as far as four lines. With less room the bar would stop at its end
    // and the counts would mean nothing.
    ASSERT_GT(bar->maximum(), 4 * line);
    QWidget* view = m->sbSafetyCoC->viewport();
    const QPoint at(2, view->height() / 2);
    // Negative notches scroll down. The lines are counted from the top and not from the step
    // before: 1, 2, 4, then back up to 3.
    struct Step {
        int notches, lines;
    } steps[] = {{-1, 1}, {-1, 2}, {-2, 4}, {1, 3}};
    for (const Step& step : steps) {
        user::wheel(view, at, step.notches);
        EXPECT_EQ(bar->value(), step.lines * line) << step.notches;
    }
}

TEST_F(CostingWindow, TheCertificatePageTakesTheMouseWheelWhileShown) {
    main_window::showQuietly(QSize(1200, 800));
    user::bringIntoSight(m->tsSafetyCoC);
    QScrollBar* bar = m->sbSafetyCoC->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 50);
    QWidget* view = m->sbSafetyCoC->viewport();
    // At most 20 notches, so a page that does not scroll ends in the failed check below and not in
    // an endless loop.
    for (int notch = 0; notch < 20 && bar->value() < 50; ++notch)
        user::wheel(view, QPoint(2, view->height() / 2), -1);
    const int scrolled = bar->value();
    ASSERT_GE(scrolled, 50);
    // Leaving the page lowers its Tag but keeps the scroll position. Coming back raises the Tag
    // and starts the page from the top, so the reset belongs to entering and not to leaving.
    user::turnTo(m->pcSummaries, m->tsPriceInformation);
    EXPECT_EQ(m->sbSafetyCoC->Tag, 0);
    EXPECT_EQ(bar->value(), scrolled);
    user::turnTo(m->pcSummaries, m->tsSafetyCoC);
    EXPECT_EQ(m->sbSafetyCoC->Tag, 1);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
