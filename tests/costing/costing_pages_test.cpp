// The costing pages of the main window: the compare range and the price update, the additional
// items page, the order details page and the certificate page, and a project holding their data
// saved and opened again.
#include "catalogue/catalogue_settings.h"
#include "catalogue/fm_sub_component_prices.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "costing/costing_views.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "project/fm_start_up_window.h"
#include "project/save_support.h"
#include "support/clipboard_paste.h"
#include "support/grid_checks.h"
#include "support/grid_mouse.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <tuple>

namespace {

// Drives the costing pages through the main window with clicks, keys and the wheel, then checks
// the tables, labels and saved project files behind them. The fixture starts each test with one
// component type at $100 whose bill of materials holds A10 at $10 in range A and B14 at $14 in
// range B. Tests about ranges call useRanges first, and place adds a component so that there is
// something to price. Expected message boxes are queued in dialogs() before the action that raises
// them. The window's Tag carries the tally of changes that several tests compare.
class CostingPages : public ProjectSaveFixture {
protected:
    void SetUp() override {
        ProjectSaveFixture::SetUp();
        m = fmMainForm;
        VirtualTable& types = *m->vtComponents;
        test_rows::add(types, test_rows::Type{.ComponentTypeID = 10,
                                              .ComponentDescription = "Double Socket",
                                              .TabName = "Power",
                                              .ShowOnList = "1",
                                              .StandardRate = Currency::fromInt(100)});
        item("A10", 10, "A");
        item("B14", 14, "B");
        // The tally of changes starts from zero, so the rows set up above do not count as the
        // user's changes.
        m->Tag = 0;
    }
    // A cost item of one unit in the type's bill of materials, in a range.
    void item(const QString& id, double cost, const QString& range) {
        VirtualTable& items = *m->vtSubComponents;
        items.append();
        items.setValue("SubComponentID", id);
        items.setValue("SubComponentIDView", id);
        items.setValue("SubComponentDesc", "Item " + id);
        items.setValue("SubComponentCategory", "Fittings");
        items.setValue("SubComponentUnit", "each");
        items.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromDouble(cost)));
        items.post();
        // The bill of materials line repeats the id of the cost item, which ties the two together.
        // Its marked up cost equals the plain cost, so the amounts expected in the tests come from
        // 10 and 14 directly.
        VirtualTable& bom = *m->vtSubComponentsBOM;
        bom.append();
        bom.setValue("ComponentTypeID", 10);
        bom.setValue("SubComponentID", id);
        bom.setValue("SubComponentIDView", id);
        bom.setValue("Qty", 1.0);
        bom.setValue("ProductRange", range);
        bom.setValue("MarkedUpCost", QVariant::fromValue(Currency::fromDouble(cost)));
        bom.post();
    }
    // Turns the bare fixture into one with product ranges: the cost items get their range, the
    // range table and the compare box get A and B, and A becomes the default. A test that skips
    // this call runs without ranges.
    void useRanges() {
        // The catalogue copies a cost item's range to its bill-of-materials lines.
        VirtualTable& items = *m->vtSubComponents;
        for (auto [id, range] : {std::pair{"A10", "A"}, std::pair{"B14", "B"}}) {
            // A failed ASSERT leaves just this helper and not the test that called it, as in the
            // other helpers here.
            ASSERT_TRUE(items.locate("SubComponentID", id));
            items.edit();
            items.setValue("SubComponentProductRange", range);
            items.post();
        }
        for (const char* r : {"A", "B"}) {
            m->vtSubComponentProductRanges->append();
            m->vtSubComponentProductRanges->setValue("ProductRange", r);
            m->vtSubComponentProductRanges->post();
            // The box is filled by hand along with the table, because compare looks a range up
            // among the entries of the box.
            m->cbProjectInfoSelectedProductRange->addItem(r);
        }
        // With A as the default, comparing with B asks what B costs over A: 14 against 10 for one
        // unit.
        setDefaultProductRange("A");
        // The suite's loader shows the compare range box when it reads ranges.
        m->ProductRangeControlsToggle("ON");
        showMain();
        user::bringIntoSight(m->cbProjectInfoSelectedProductRange);
    }
    // The rate is the placed component's own price and may differ from the $100 of its type. Tests
    // pass 90 when a price update must have something it could change.
    void place(double rate) {
        VirtualTable& t = *m->vtPlacedComponents;
        // The tag follows from the number of rows, so several placed components would get 1, 2, 3
        // and so on.
        test_rows::add(t, test_rows::Component{.TabLocationTag = 1,
                                               .TabDescription = "Ground",
                                               .ComponentTag = t.recordCount() + 1,
                                               .ComponentTypeID = 10,
                                               .ComponentDescription = "Double Socket",
                                               .StandardRate = Currency::fromDouble(rate)});
        // The row stands for a component placed on a plan, which shows the price update.
        m->btUpdatePrices->show();
    }
    // A range of the list chosen from the compare box; any other text pasted into it.
    void compare(const QString& range) {
        TComboBox* box = m->cbProjectInfoSelectedProductRange;
        // findText compares whole texts with their capitals, so "b" is not found and is pasted
        // like any unknown text.
        if (box->findText(range) >= 0)
            user::set(box, range);
        else
            user::pasteOver(box->lineEdit(), range);
    }
    // The main window shown, when it is not, at the size of a small laptop's screen.
    void showMain() {
        // A window that is already open keeps its size, so a test can choose another size and
        // still use the helpers that call this.
        if (!m->isVisible())
            main_window::showQuietly(QSize(1200, 800));
    }
    // The "Update Prices" button of the project page pressed.
    void updatePrices() {
        // The button can only be clicked while it is in view. The answers to the message boxes
        // must be queued before this helper is called, since the click raises them.
        showMain();
        user::bringIntoSight(m->btUpdatePrices);
        user::click(m->btUpdatePrices);
    }
    // The row of the additional items grid the navigator's insert button just made: the one
    // without a description.
    int newItemRow() {
        // The search relies on the other rows all having a description. It takes the first blank
        // one and returns -1 when there is none.
        TCRDBGrid* grid = m->dgAdditionalItems;
        const int description = grid->tableModel()->columnOf("Description");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, description).data().toString().isEmpty())
                return r;
        return -1;
    }
    QString title(TCRDBGrid* grid, const QString& field) {
        return grid->model()
            ->headerData(grid->tableModel()->columnOf(field), Qt::Horizontal)
            .toString();
    }
    // An item added on its page: the navigator's insert button pressed, the description and the
    // total typed into the new row, the row posted with the navigator's tick.
    void addItemWithNavigator(const QString& description, double cost) {
        showMain();
        user::bringIntoSight(m->dgAdditionalItems);
        // The navigator can add a row to an empty table, which the grid's Insert key cannot, and
        // it fills in the defaults chosen on the page.
        user::navigate(m->dnAdditionalItems, m->dnAdditionalItems->actInsert);
        // The row is looked for rather than taken to be the last, so the helper does not depend on
        // where the grid puts it.
        const int row = newItemRow();
        ASSERT_GE(row, 0) << "no new row";
        user::typeInCell(m->dgAdditionalItems, row, "Description", description);
        user::typeInCell(m->dgAdditionalItems, row, "Cost", QString::number(cost));
        // Typing into the cells may already have posted the row, so the tick is pressed only while
        // an edit is still open.
        if (m->vtAdditionalItems->state() != TableState::Browse)
            user::navigate(m->dnAdditionalItems, m->dnAdditionalItems->actPost);
        ASSERT_EQ(m->vtAdditionalItems->state(), TableState::Browse);
    }
    // The defaults of new additional items chosen on their page, the main window shown.
    void chooseDefaults(int show, int value) {
        // For both groups, option 0 stands for Yes and option 1 for No in the new row. The call
        // with 0 and 1 therefore gives an item that is shown without its value.
        showMain();
        user::bringIntoSight(m->rgDefaultForShow);
        user::chooseOption(m->rgDefaultForShow, show);
        user::chooseOption(m->rgDefaultForValue, value);
    }
    // The order page's "Recalculate" button pressed.
    void recalculateOrder() { user::click(m->btRecalculateOrder); }
    // An order comment typed into the row of a cost item and the row posted; an empty comment
    // is a key typed and taken back.
    void typeOrderComment(const QString& item, const QString& comment) {
        TCRDBGrid* grid = m->dgOrderComments;
        // The row is found by its cost item, because a recalculation may have put the rows in
        // another place.
        const int row = user::rowWith(grid, "OrderItemID", item);
        ASSERT_GE(row, 0) << item.toStdString();
        grid_input::clickCell(grid, row, "OrderComments");
        // Typing nothing would leave the cell untouched. One key typed and taken back opens the
        // edit and lets an empty comment be written over an older one.
        if (comment.isEmpty()) {
            user::keys("x");
            user::key(Qt::Key_Backspace);
        } else {
            user::keys(comment);
        }
        user::key(Qt::Key_Return);
        // Return may have posted the row already, and the navigator is needed only if it has not.
        if (m->vtOrderComments->state() != TableState::Browse)
            user::navigate(m->dnOrderComments, m->dnOrderComments->actPost);
        ASSERT_EQ(m->vtOrderComments->state(), TableState::Browse);
        // The row is located again before reading, so the check does not rest on the row that was
        // current after the post. It also leaves the table standing on this item for the caller.
        ASSERT_TRUE(m->vtOrderComments->locate("OrderItemID", item));
        ASSERT_EQ(m->vtOrderComments->asString("OrderComments"), comment);
    }
    // Goes through the rows by index in table order, so a deleted number shows as a gap in the
    // list.
    QList<int> itemNumbers() {
        QList<int> out;
        VirtualTable& t = *m->vtAdditionalItems;
        for (int r = 0; r < t.recordCount(); ++r)
            out << TableField(t, "ItemNumber").intAt(t, r);
        return out;
    }

    // The main window shown on its project details page, with one of its summary pages.
    void showProjectPage(QWidget* summary) {
        // The size is set before the window is shown, so the first layout already has the width
        // and height the tests measure against.
        m->resize(1200, 800);
        // The offscreen platform warns that it cannot pass size hints on.
        withoutQtWarningCheck([this] {
            m->show();
            QCoreApplication::processEvents();
        });
        // Mouse positions and column widths mean little before the window is exposed, so the test
        // stops here if that never happens.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        user::bringIntoSight(summary);
        // Turning the page leaves layout work in the event queue. It is done now, before a caller
        // measures or clicks.
        QCoreApplication::processEvents();
    }
    // The start-up window that the program's first activation opens over the main window,
    // closed with its Close button.
    void closeStartUpWindow() {
        // The window is shown and told of its activation by hand, then closed as a user would
        // close it.
        fmStartUpWindow->show();
        settings_window::activated(fmStartUpWindow);
        user::click(fmStartUpWindow->btClose);
        ASSERT_FALSE(fmStartUpWindow->isVisible());
        // The main window must hear that it is active again, since the price note appears only
        // once the start-up window has gone.
        settings_window::activated(m);
    }
    // Saves the project and returns the lines of the file written. The file name is built from the
    // project name and the test clock, so the caller must have loaded the project "Jones" and left
    // the clock at its starting time.
    QStringList savedLines() {
        m->SaveProject("User");
        QStringList lines;
        readTextLines(pathOf("Projects/Jones as at 2024-03-06 10-00-00.txt"), lines,
                      ProjectFileLimit);
        return lines;
    }

    // Points to the program's one main window, taken over in SetUp; the fixture does not own or
    // delete it.
    TfmMainForm* m = nullptr;
};

TEST_F(CostingPages, TheCompareRangeShowsItsExtraAndTitlesTheCompareColumns) {
    useRanges();
    // The factor goes in before the component is placed, so the first totals already use it.
    user::pasteOver(m->edProjectMarkup, "1.5");
    place(100);
    compare("B");
    EXPECT_EQ(m->lbProjectDetailsDefaultsProductRange->text(), "A");
    EXPECT_EQ(m->lbProductRangeExtra->text(), "Extra: B");
    EXPECT_EQ(m->lbTotalIncludingExtra->text(), "Total Incl: B");
    EXPECT_FALSE(m->dtProductRangeExtra->isHidden());
    // One unit of B costs 14 - 10 = 4 more than A, and 4 at the factor 1.5 is 6. The base price is
    // 100 * 1.5 = 150, which makes the total with the extra 156.
    EXPECT_EQ(m->dtProductRangeExtra->text(), "$6.00");
    EXPECT_EQ(m->dtTotalIncludingPremium->text(), "$156.00");
    EXPECT_EQ(title(m->dgSumByTypeAndPrice, "PremiumPrice"), "+ B");
    EXPECT_EQ(title(m->dgSumByTypeAndPrice, "PremiumTotal"), "Tot. B");
    EXPECT_EQ(title(m->dgSumByTab, "PremiumTotal"), "Tot. B");
    // The compare column of the tab summary must be in view, not just titled.
    EXPECT_FALSE(
        m->dgSumByTab->isColumnHidden(m->dgSumByTab->tableModel()->columnOf("PremiumTotal")));
    // The ranges found in the type's bill of materials come back with a blank in front of each,
    // the first included.
    EXPECT_EQ(m->GetProductRangeOptions(10), " A B");
    // The compare amounts stand right in their cells, as the money beside them does.
    user::bringIntoSight(m->dgSumByTypeAndPrice);
    // The first field is ordinary money and serves as the yardstick for the two compare fields
    // after it.
    for (const char* field : {"MarkedUpPrice", "PremiumPrice", "PremiumTotal"}) {
        SCOPED_TRACE(field);
        TCRDBGrid* grid = m->dgSumByTypeAndPrice;
        const int column = grid->tableModel()->columnOf(field);
        // The wider column leaves free space beside a short amount. Without it, text filling the
        // cell would start at the left whichever way it is aligned.
        user::dragColumnWidth(grid, column, 140);
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        const QImage drawn = grid->viewport()->grab(cell).toImage();
        // The text's pixels stand out from the cell's background at its left margin.
        const int background = qGray(drawn.pixel(1, drawn.height() / 2));
        // The picture is searched column by column from the left for the first pixel that differs
        // from the background by more than 80 grey levels. That column is where the text begins,
        // and -1 means nothing was drawn.
        int left = -1;
        for (int x = 0; x < drawn.width() && left < 0; ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (std::abs(qGray(drawn.pixel(x, y)) - background) > 80) {
                    left = x;
                    break;
                }
        ASSERT_GE(left, 0) << "no text drawn";
        // Text set to the right must start beyond the middle of the 140 pixel cell; text set to
        // the left would start near its edge.
        EXPECT_GT(left, drawn.width() / 2) << "the text starts at " << left;
    }

    // Other capitals than the catalogue's are no range: the box is cleared.
    compare("b");
    EXPECT_EQ(m->cbProjectInfoSelectedProductRange->currentText(), "");
    EXPECT_TRUE(m->dtProductRangeExtra->isHidden());
    EXPECT_TRUE(m->lbProductRangeExtra->text().isEmpty());
    // The extra must be gone from the totals table as well, not just hidden on the page.
    EXPECT_EQ(m->vtSumTotalOnly->asCurrency("ProductRangePremium"), Currency());

    // A range is chosen again so that the blank button has something to clear.
    compare("B");
    user::click(m->btProductSelectionBlank);
    EXPECT_EQ(m->cbProjectInfoSelectedProductRange->currentText(), "");
    EXPECT_TRUE(m->dtTotalIncludingPremium->isHidden());
    // Neither the unknown range nor the cleared one may raise a message.
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(CostingPages, ThePriceUpdateRepricesInTheCompareRangeAndLeavesItsNotice) {
    useRanges();
    user::pasteOver(m->edProjectMarkup, "1.5");
    place(100);
    compare("B");
    // The clock is fixed because its time goes into the notice checked below.
    setClock(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 12)));
    const int tally = m->Tag;
    // The boxes come in this order: the question naming the compare range, the question about
    // special prices, and the result with its two counts.
    dialogs()
        .expectMessageText(mbYes, "Ok to Update Placed Component Prices to current Component "
                                  "Prices ?\n\nAdjusted to Product Range: B")
        .expectMessageText(mbNo, "Overwrite Special Prices ?")
        .expectMessageText(mbOK, "Prices Updated : 1\n\nIncluding Special Prices Overwritten : 0");
    updatePrices();
    // The button's Tag must be zero once the command is over, and the test with the bad factor
    // expects the same after a run that stops early.
    EXPECT_EQ(m->btUpdatePrices->Tag, 0);
    // The rate rises from 100 by the extra of 6, and the factor 1.5 turns 106 into the 159
    // expected in the price summary.
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromInt(106));
    // The update works the summary out again, so the table is put on its first row before it is
    // read.
    m->vtSumByTypeAndPrice->first();
    EXPECT_EQ(m->vtSumByTypeAndPrice->asCurrency("MarkedUpPrice"), Currency::fromInt(159));
    EXPECT_EQ(m->dtProductRangeExtra->text(), "$6.00");
    // The notice gives the time to the minute, so the 12 seconds of the clock are dropped. The
    // blank at its end is part of the text.
    EXPECT_EQ(m->lbProjectPriceAdjustmentNotice->text(),
              "Component Prices updated to B at 05-Mar-25 14:07 ");
    // A run that changes prices adds 100 to the tally, not one for each price.
    EXPECT_EQ(m->Tag, tally + 100);

    // Again: nothing to do, the notice stays and no change is counted.
    setClock(QDateTime(QDate(2025, 3, 6), QTime(9, 0)));
    // Both questions are asked again although nothing will change; that no price differs is told
    // only in the last box.
    dialogs()
        .expectMessage(mbYes, "Ok to Update")
        .expectMessageText(mbNo, "Overwrite Special Prices ?")
        .expectMessageText(mbOK, "All prices were up to date");
    updatePrices();
    // The clock has moved on a day, so a rewritten notice would show 06-Mar-25 here.
    EXPECT_EQ(m->lbProjectPriceAdjustmentNotice->text(),
              "Component Prices updated to B at 05-Mar-25 14:07 ");
    EXPECT_EQ(m->Tag, tally + 100);
}

TEST_F(CostingPages, APriceUpdateWithABadFactorStopsBeforeAnyChange) {
    useRanges();
    // At 90 the component differs from its type's 100, so an update that went ahead would show in
    // the rate.
    place(90);
    compare("B");
    // Leaving the factor box already raises the message once, so it must be expected before the
    // text is pasted. The same message comes again when the update reads the factor.
    dialogs().expectMessageText(mbOK, "'1..5' is not a valid floating point value");
    user::pasteOver(m->edProjectMarkup, "1..5");
    const QString notice = m->lbProjectPriceAdjustmentNotice->text();
    // Both questions get a Yes, so the factor is all that can stop the update.
    dialogs()
        .expectMessage(mbYes, "Ok to Update")
        .expectMessageText(mbYes, "Overwrite Special Prices ?")
        .expectMessageText(mbOK, "'1..5' is not a valid floating point value");
    updatePrices();
    EXPECT_EQ(m->btUpdatePrices->Tag, 0);
    // The rate and the notice must both be as before, which shows that the factor is read ahead of
    // the first change.
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromInt(90));
    EXPECT_EQ(m->lbProjectPriceAdjustmentNotice->text(), notice);
}

TEST_F(CostingPages, WithRangesAndNoneChosenTheUpdateOffersTheBox) {
    useRanges();
    place(90);
    // With ranges in the catalogue and an empty compare box, this question comes in place of the
    // usual one. After the Yes the command ends without touching a price.
    dialogs().expectMessageText(mbYes, "Do you want to select a Product Range ?");
    updatePrices();
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromInt(90));
    // The list of the box is closed, so that no popup outlives the test.
    m->cbProjectInfoSelectedProductRange->hidePopup();
}

TEST_F(CostingPages, ItemNumbersGrowByTenAndAreNeverReused) {
    // Show is set to Yes and value to No, so the two fields checked below cannot be mixed up
    // unnoticed.
    chooseDefaults(0, 1);
    addItemWithNavigator("Travel", 25);
    addItemWithNavigator("Permit", 40);
    addItemWithNavigator("Skip bin", 100);
    EXPECT_EQ(itemNumbers(), (QList<int>{10, 20, 30}));
    // 25 + 40 + 100 gives 165, and taking out the permit's 40 later leaves 125.
    EXPECT_EQ(m->dtAdditionsTotal->text(), "$165.00");
    VirtualTable& t = *m->vtAdditionalItems;
    EXPECT_EQ(t.asString("ShowInExportDocument"), "Yes");
    EXPECT_EQ(t.asString("ShowValueInDocument"), "No");
    EXPECT_EQ(t.asString("DescriptionMemo"), "Document text here ...");
    // The memo and the number label must follow the table to the row just added, number 30.
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "Document text here ...");
    EXPECT_EQ(m->lbAddlItemNumber->text(), "30");

    // The middle item is deleted, so the numbers get a gap that a new item could wrongly fill.
    user::clickRowWith(m->dgAdditionalItems, "ItemNumber", "20");
    ASSERT_EQ(t.asInteger("ItemNumber"), 20);
    dialogs().expectMessage(mbYes, "Delete record?");
    user::navigate(m->dnAdditionalItems, m->dnAdditionalItems->actDelete);
    EXPECT_EQ(m->dtAdditionsTotal->text(), "$125.00");
    addItemWithNavigator("Scaffold", 5);
    // The new item takes the largest number plus ten, 30 + 10 = 40, and the gap at 20 stays open.
    EXPECT_EQ(itemNumbers(), (QList<int>{10, 30, 40}));
}

TEST_F(CostingPages, TheGridInsertsOnlyOnARowAndWithoutTheDefaults) {
    VirtualTable& t = *m->vtAdditionalItems;
    // Both defaults are set to Yes, so the No values found further down prove that the grid's own
    // insert does not use them.
    chooseDefaults(0, 0);
    TCRDBGrid* grid = m->dgAdditionalItems;
    user::bringIntoSight(grid);
    // The click gives the empty grid the focus; without it the Insert key would go elsewhere and
    // the check would pass for the wrong reason.
    user::clickAt(grid->viewport(), QPoint(20, 10));
    ASSERT_TRUE(grid->hasFocus());
    user::key(Qt::Key_Insert); // an empty grid adds no row
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_TRUE(t.isEmpty());
    // The table refuses it too, whoever asks for it outside the navigator and the reader.
    t.insert();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_TRUE(t.isEmpty());

    addItemWithNavigator("Travel", 25);
    // With a row to stand on, the same key now opens a new one.
    user::clickRowWith(grid, "Description", "Travel");
    user::key(Qt::Key_Insert);
    ASSERT_EQ(t.state(), TableState::Insert);
    // The row gets No, No and an empty document text in place of the page's defaults, but its
    // number is still given out: 10 + 10 = 20.
    EXPECT_EQ(t.asString("ShowInExportDocument"), "No");
    EXPECT_EQ(t.asString("ShowValueInDocument"), "No");
    EXPECT_EQ(t.asString("DescriptionMemo"), "");
    EXPECT_EQ(t.asInteger("ItemNumber"), 20);
    // The open row is cancelled, so the test does not end with an unposted item in the table.
    user::navigate(m->dnAdditionalItems, m->dnAdditionalItems->actCancel);
}

TEST_F(CostingPages, TheDocumentTextStartsFromTheDescription) {
    addItemWithNavigator("Travel", 25);
    TMemo* memo = m->dmAddlItemDescription;
    // A click into the memo is what a user does to start writing, and it is the moment the
    // starting text is replaced.
    const auto intoMemo = [memo] { user::clickAt(memo->viewport(), QPoint(20, 10)); };
    // The memo is left with a click into the title box.
    const auto leaveMemo = [this] { user::click(m->edAdditionalItemsTitle); };
    intoMemo();
    // The description takes the place of the starting text in the row as well as in the memo on
    // the screen.
    EXPECT_EQ(m->vtAdditionalItems->asString("DescriptionMemo"), "Travel");
    EXPECT_EQ(memo->toPlainText(), "Travel");

    // What is typed into the memo becomes the row's text.
    user::set(memo, "Travel to site, two days");
    leaveMemo();
    EXPECT_EQ(m->vtAdditionalItems->asString("DescriptionMemo"), "Travel to site, two days");
    // A text that only begins with the placeholder is the user's.
    user::set(memo, "Document text here ... and more");
    leaveMemo();
    // Entering the memo again must leave this text alone, so the starting text is recognised by
    // the whole of it and not by its beginning.
    intoMemo();
    EXPECT_EQ(m->vtAdditionalItems->asString("DescriptionMemo"), "Document text here ... and more");
}

TEST_F(CostingPages, TheDesignatedTextIsAddedOnce) {
    // The page's tax panel with its button shows when additional items may be exempt.
    settings_window::openAlone();
    // The text to add comes from the settings window, so it has to be typed there before the
    // button on the page is pressed.
    settings_window::type(fmComponentView->edExemptByDesignatedText, "GST Free");
    settings_window::tick(fmComponentView->cbExemptAdditionalItems, true);
    settings_window::closeAlone();
    const auto addText = [this] { user::click(m->btAddTextToAdditionalItem); };
    addItemWithNavigator("Travel", 25);
    addText();
    EXPECT_EQ(m->vtAdditionalItems->asString("Description"), "Travel GST Free");

    dialogs().expectMessageText(mbOK, "Designated Text already added");
    // The setting now has other capitals than the text already in the description. It must still
    // count as added, so the comparison takes no notice of capitals.
    settings_window::typeAlone({{fmComponentView->edExemptByDesignatedText, "gst free"}});
    addText();
    // The queued expectation checks the text and the answer, so the kind of box is checked
    // separately.
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Warning);

    addItemWithNavigator(QString(41, 'x'), 1); // 41 + 1 + 8 = 50 fits
    addText();
    EXPECT_EQ(m->vtAdditionalItems->asString("Description").size(), 50);
    addItemWithNavigator(QString(42, 'x'), 1);
    dialogs().expectMessageText(mbOK, "Insuffient space left for Designated Text");
    addText();
    // A refused text leaves the description as it was, with no part of the designated text added.
    EXPECT_EQ(m->vtAdditionalItems->asString("Description"), QString(42, 'x'));
}

TEST_F(CostingPages, MemosLongerThanTheirLimitAreToldAndKept) {
    showProjectPage(m->tsSafetyCoC);
    // The price note shows once the start-up window has gone.
    closeStartUpWindow();
    // A memo is typed over and left with a click into the certificate's reference box.
    const auto typeAndLeave = [this](TMemo* memo, const QString& text) {
        user::set(memo, text);
        // The reference box may be scrolled out of sight after typing in a memo further down, and
        // it has to be visible to be clicked.
        user::reveal(m->edCertificateReference);
        user::click(m->edCertificateReference);
    };
    struct Case {
        const char* name;
        TMemo* memo;
        int limit;
        // Each row carries its own way of entering text, so a memo that needs other steps can be
        // added without changing the loop.
        std::function<void(TMemo*, const QString&)> enter;
        QString message;
    } cases[] = {
        {"price note", m->moAdditionalPriceNote, 6, typeAndLeave,
         "Additional Total Price Note\n6 lines max - extra lines will be ignored"},
        {"contact details", m->moCertContactDetails, 2, typeAndLeave,
         "Contact Details - Name and Address\n2 lines max - extra lines will be ignored"},
        {"high risk", m->moCertHighRisk, 3, typeAndLeave,
         "Specified High Risk Details\n3 lines max - extra lines will be ignored"},
        {"description of work", m->moCertDescriptionOfWork, 8, typeAndLeave,
         "Description of Work\n8 lines max - extra lines will be ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first text has exactly as many lines as the limit allows, for example six for the
        // price note.
        QStringList lines;
        for (int i = 1; i <= c.limit; ++i)
            lines << "line " + QString::number(i);
        // The number of boxes so far is kept, because earlier rows of the table have already
        // raised theirs.
        const auto shown = dialogs().shown().size();
        c.enter(c.memo, lines.join("\n") + "\n"); // a last line break adds no line
        EXPECT_EQ(dialogs().shown().size(), shown);
        // One line over the limit is the smallest text that must be told.
        lines << "one more";
        dialogs().expectMessageText(mbOK, c.message);
        c.enter(c.memo, lines.join("\n"));
        // The message speaks of ignored lines, but the memo keeps the whole text. The cursor goes
        // back to the start.
        EXPECT_EQ(c.memo->toPlainText(), lines.join("\n"));
        EXPECT_EQ(c.memo->textCursor().position(), 0);
    }
}

TEST_F(CostingPages, AnOrderCommentSurvivesARecalculationAndIsNeverReplaced) {
    place(100);
    showProjectPage(m->tsOrderComments);
    recalculateOrder();
    VirtualTable& orders = *m->vtOrderComments;
    ASSERT_EQ(orders.recordCount(), 2); // without ranges every line counts
    typeOrderComment("A10", "Bring 10");
    recalculateOrder();
    // The recalculation builds the order rows again, so the item is located anew before its
    // comment is read.
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    EXPECT_EQ(orders.asString("OrderComments"), "Bring 10");

    VirtualTable& prices = *fmSubComponentPrices->vtSubComponentPrices;
    // ACME offers two products for A10 with P1 selected, and BOLT one. That gives an option count
    // and a selection which differ between the suppliers.
    for (auto [supplier, code, selected] :
         {std::tuple{"ACME", "P1", "<"}, std::tuple{"ACME", "P2", ""},
          std::tuple{"BOLT", "Q1", "<"}}) {
        prices.append();
        prices.setValue("SubComponentID", "A10");
        prices.setValue("Supplier", supplier);
        prices.setValue("ProductCode", code);
        prices.setValue("ProductDescription", QString("Socket ") + code);
        prices.setValue("Selected", selected);
        prices.post();
    }
    // The order page entered again, from another page.
    user::turnTo(m->pcSummaries, m->tsAdditionalItems);
    user::turnTo(m->pcSummaries, m->tsOrderComments);
    // Three price rows make two entries, so each supplier is listed once, and the first is chosen
    // on entering the page.
    ASSERT_EQ(m->cbSupplierID->count(), 2);
    EXPECT_EQ(m->cbSupplierID->currentText(), "ACME");
    // Nothing shows the supplier box and its button, so their command runs by code.
    m->btGetSupplierProductDetailsClick();
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    // The selected product would be P1, but a comment the user has typed is not overwritten.
    EXPECT_EQ(orders.asString("OrderComments"), "Bring 10");
    // P1 and P2 of ACME are counted; the product of BOLT is left out because that supplier is not
    // chosen.
    EXPECT_EQ(orders.asInteger("ProductOptions"), 2);
    EXPECT_FALSE(m->dgOrderComments->isColumnHidden(
        m->dgOrderComments->tableModel()->columnOf("ProductOptions")));

    // Once the comment is empty, the same command may fill it, and it takes the code and
    // description of the selected product.
    typeOrderComment("A10", "");
    m->btGetSupplierProductDetailsClick();
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    EXPECT_EQ(orders.asString("OrderComments"), "P1 : Socket P1");
    // A plain function: nothing in the window calls it.
    m->GetSupplierProductOptions();
    // The list offers both ACME products for the comment cell, the one not selected included.
    EXPECT_EQ(m->dgOrderComments->columnByField("OrderComments")->pickList,
              (QStringList{"P1 : Socket P1", "P2 : Socket P2"}));
}

TEST_F(CostingPages, TheOrderAndPriceGridsShowTheirTitlesAndTextsWhole) {
    // The description is made long before the order is worked out, so the grid has to fit its
    // column to this text and not to the short one of the fixture.
    VirtualTable& items = *m->vtSubComponents;
    ASSERT_TRUE(items.locate("SubComponentID", "A10"));
    items.edit();
    items.setValue("SubComponentDesc", "Double power point, 10 A, white, with two USB chargers");
    items.post();
    place(100);
    showProjectPage(m->tsOrderComments);
    m->resize(1366, 740);
    QCoreApplication::processEvents();
    window_mouse::click(m->btRecalculateOrder, QPoint(10, 10));
    ASSERT_EQ(m->vtOrderComments->recordCount(), 2);
    screenshotOnRequest(m, "order_details");
    // Covers titles and cell texts alike, so a column that cuts off either one fails here.
    grid_checks::expectColumnsShowTheirText(m->dgOrderComments);
    // A comment shows a good part of its 90 characters, and every column lies in the grid.
    const int comments = m->dgOrderComments->tableModel()->columnOf("OrderComments");
    EXPECT_GE(m->dgOrderComments->columnWidth(comments),
              TCRDBGrid::EditedCharacters * m->dgOrderComments->fontMetrics().averageCharWidth());
    {
        QHeaderView* titles = m->dgOrderComments->horizontalHeader();
        // The right edge of the comment column must lie within the visible width, so the row can
        // be read without scrolling.
        EXPECT_LE(titles->sectionViewportPosition(comments) + titles->sectionSize(comments),
                  titles->viewport()->width());
    }
    // The width the user drags stays when the rows are worked out again.
    QHeaderView* header = m->dgOrderComments->horizontalHeader();
    // The edge is worked out on each call, because scrolling moves it. The last pixel of the
    // section is where the header can be gripped to change the width.
    const auto edgeOf = [&] {
        return header->sectionViewportPosition(comments) + header->sectionSize(comments) - 1;
    };
    // Clicks in the scroll bar's track right of its handle bring the column's edge into view.
    QScrollBar* bar = m->dgOrderComments->horizontalScrollBar();
    // The loop ends as soon as the edge is in view and after five clicks at most, so a bar that
    // does not move cannot hang the test. The click is placed one bar height from the end, to miss
    // the arrow button there.
    for (int page = 0; page < 5 && edgeOf() >= header->viewport()->width(); ++page)
        window_mouse::click(bar, QPoint(bar->width() - bar->height() - 2, bar->height() / 2));
    const int edge = edgeOf();
    // A drag has to start inside the header, so the test stops here if the edge is still out of
    // sight.
    ASSERT_LT(edge, header->viewport()->width());
    // The width expected after dragging 100 pixels to the left is taken down before the drag,
    // while the old width can still be read.
    const int dragged = header->sectionSize(comments) - 100;
    window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                       QPoint(edge - 100, header->height() / 2));
    ASSERT_EQ(m->dgOrderComments->columnWidth(comments), dragged);
    // A recalculation fits the columns to their texts again, and that fitting must leave a width
    // set by the user alone.
    window_mouse::click(m->btRecalculateOrder, QPoint(10, 10));
    EXPECT_EQ(m->dgOrderComments->columnWidth(comments), dragged);

    user::turnTo(m->pcSummaries, m->tsPriceInformation);
    user::turnTo(m->pcPriceInformation, m->tsSumByPrice);
    // An empty grid would pass the text check without proving anything, so there must be a row
    // first.
    ASSERT_GT(m->vtSumByTypeAndPrice->recordCount(), 0);
    screenshotOnRequest(m, "components_by_price");
    grid_checks::expectColumnsShowTheirText(m->dgSumByTypeAndPrice);
    // The grids of a page are fitted to their texts as the page is shown.
    user::turnTo(m->pcPriceInformation, m->tsCablePathSummary);
    grid_checks::expectColumnsShowTheirText(m->dgCablePathSummary);
    grid_checks::expectColumnsShowTheirText(m->dgCablePathSummarybyCostItem);
}

// The cable summary grids draw their titles with a header of their own.
TEST_F(CostingPages, ACableSummaryColumnTheUserWidensKeepsItsWidthWhenCompiledAgain) {
    showProjectPage(m->tsPriceInformation);
    // The price pages are chosen with the buttons over them, captioned as their tabs.
    const auto choosePage = [this](QWidget* page) {
        // The buttons have no link to their page that the test could follow, so the tab's caption
        // serves as the key. Hidden buttons with the same caption are passed over.
        const QString caption =
            m->pcPriceInformation->tabText(m->pcPriceInformation->indexOf(page));
        for (QAbstractButton* b : m->tsPriceInformation->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == caption) {
                user::click(b);
                break;
            }
        // If no button matched, nothing was clicked, and this check is what reports it.
        ASSERT_EQ(m->pcPriceInformation->currentWidget(), page);
    };
    choosePage(m->tsCablePathSummary);
    for (TCRDBGrid* grid : {m->dgCablePathSummary, m->dgCablePathSummarybyCostItem}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        QHeaderView* header = grid->horizontalHeader();
        const int section = grid->tableModel()->columnOf("SubComponentDesc");
        // The drag starts on the last pixel of the description column, where the header takes hold
        // of its right edge.
        const int edge =
            header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
        const int before = grid->columnWidth(section);
        window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                           QPoint(edge + 80, header->height() / 2));
        // The width is read back after the drag instead of being worked out as 80 more, since the
        // header may not follow the mouse to the pixel. More than 40 gained is enough to show that
        // the drag took hold.
        const int dragged = grid->columnWidth(section);
        ASSERT_GT(dragged, before + 40);
        // Another price page and back: the summary is compiled again.
        choosePage(m->tsSumByPrice);
        choosePage(m->tsCablePathSummary);
        EXPECT_EQ(grid->columnWidth(section), dragged);
    }
}

TEST_F(CostingPages, TheNavigatorsShowTheirOwnButtonsAndEditThroughThem) {
    // The order page offers no button to add or delete, as its rows come from the recalculation.
    // The lists also fix the order of the buttons.
    EXPECT_EQ(grid_checks::shownButtonHints(m->dnOrderComments),
              (QStringList{"Edit Cost Item", "Save Changes", "Cancel Changes"}));
    EXPECT_EQ(grid_checks::shownButtonHints(m->dnAdditionalItems),
              (QStringList{"Add Item", "Delete Item", "Edit Item", "Save Changes", "Cancel Changes",
                           "Refresh data"}));

    place(100);
    showProjectPage(m->tsOrderComments);
    window_mouse::click(m->btRecalculateOrder, QPoint(10, 10));
    VirtualTable& orders = *m->vtOrderComments;
    const int row = user::rowWith(m->dgOrderComments, "OrderItemID", "A10");
    ASSERT_GE(row, 0);
    TDBNavigator* n = m->dnOrderComments;
    // The row is chosen before the edit button is pressed, because the button edits the current
    // row.
    user::clickRow(m->dgOrderComments, row);
    window_mouse::click(n->buttonOf(n->actEdit), QPoint(5, 5));
    ASSERT_EQ(orders.state(), TableState::Edit);
    // Clicking into the cell while the row is open must not post or cancel it. The state is
    // checked again after typing, so that the tick below is what ends the edit.
    grid_input::clickCell(m->dgOrderComments, row, "OrderComments");
    user::keys("Bring 10");
    ASSERT_EQ(orders.state(), TableState::Edit);
    window_mouse::click(n->buttonOf(n->actPost), QPoint(5, 5));
    EXPECT_EQ(orders.state(), TableState::Browse);
    EXPECT_EQ(orders.asString("OrderComments"), "Bring 10");
}

TEST_F(CostingPages, EveryKeyInTheOrderGridCountsAChange) {
    place(100);
    showProjectPage(m->tsOrderComments);
    recalculateOrder();
    user::clickRow(m->dgOrderComments, 0);
    const int tally = m->Tag;
    // Down and Up lead back to the same row and change no data, yet the tally grows by one for
    // each key.
    user::key(Qt::Key_Down);
    user::key(Qt::Key_Up);
    EXPECT_EQ(m->Tag, tally + 2);
}

TEST_F(CostingPages, BlankingTheCertificateSetsTheDatesToToday) {
    showProjectPage(m->tsSafetyCoC);
    // The certificate page is longer than its view, so each field is scrolled into sight before it
    // is used.
    user::wheelIntoView(m->sbSafetyCoC, m->cbCertTested);
    user::tick(m->cbCertTested);
    user::wheelIntoView(m->sbSafetyCoC, m->edCertPolarity);
    user::type(m->edCertPolarity, "OK");
    user::wheelIntoView(m->sbSafetyCoC, m->dtCertDate);
    // The date is set away from today, so that finding today's date afterwards proves it was
    // reset.
    user::setDate(m->dtCertDate, QDate(2020, 1, 1));
    // A new project blanks the certificate.
    dialogs()
        .expectMessage(mbYes, "changes not saved")
        .expectMessage(mbOK, "Default Project Notes File");
    user::click(m->btNewProject);
    // Today is 6 March 2024 by the test clock. The two pickers that were not touched must show it
    // as well.
    for (QDateEdit* date : {m->dtCertDate, m->dtCertIssueDate, m->dtCertConnectionDate})
        EXPECT_EQ(date->date(), QDate(2024, 3, 6));
    // The tick and the typed text are checked along with the dates, so the whole certificate is
    // seen to be blank and not the dates alone.
    EXPECT_FALSE(m->cbCertTested->isChecked());
    EXPECT_TRUE(m->edCertPolarity->text().isEmpty());
}

TEST_F(CostingPages, TheFillButtonsTakeTheClientAndCompanyDetails) {
    showMain();
    settings_window::typeAlone({{fmComponentView->edEmailAddress, "jo@example.com"}});
    // A fill button of the certificate page pressed, its page turned to first.
    const auto press = [](QAbstractButton* button) {
        user::bringIntoSight(button);
        user::click(button);
    };
    press(m->btCertCompanyInformation);
    // Both phone numbers are empty, and their separators of two blanks each remain in front of the
    // address.
    EXPECT_EQ(m->edCertPhoneEmail->text(), "    jo@example.com");

    press(m->btCertLocation); // all three parts empty
    EXPECT_EQ(m->edCertLocation->text(), "");
    // The second address line is left empty on purpose, so the result shows its separator as a
    // double blank.
    user::enter(m->edClientAddress1, "12 Main Rd");
    user::enter(m->edClientAddress3, "Nelson");
    press(m->btCertLocation);
    EXPECT_EQ(m->edCertLocation->text(), "12 Main Rd  Nelson");

    user::enter(m->edClientName, "Jones Ltd");
    user::enter(m->edClientBillingAddress1, "PO Box 4");
    press(m->btCertContactDetails);
    // The client's name makes the first line and the billing address the second. Once a contact
    // person is entered, pressing the button again replaces the old text instead of adding to it.
    EXPECT_EQ(m->moCertContactDetails->toPlainText(), "Jones Ltd\nPO Box 4");
    user::enter(m->edClientContactPerson, "Ann");
    press(m->btCertContactDetails);
    EXPECT_EQ(m->moCertContactDetails->toPlainText(), "Jones Ltd (Ann)\nPO Box 4");

    user::enter(m->moDescriptionOfWork, "Rewire\nNew board");
    press(m->btCertDescriptionOfWork);
    EXPECT_EQ(m->moCertDescriptionOfWork->toPlainText(), "Rewire\nNew board");

    // The last two values the fill data needs are settings, while its address is still the one
    // typed above.
    settings_window::typeAlone(
        {{fmComponentView->edContactPerson, "Jo"}, {fmComponentView->edCompanyName, "Sparks"}});
    // Nothing shows the fill data button, so its command runs by code.
    m->btPDFFillDataClick();
    const QString expected = "Jo\tBuilding Consent\tSparks\tSparky Rego\tPerformance Standard "
                             "Text\tLegal Description\t12 Main Rd,,Nelson\t";
    EXPECT_EQ(m->moPDFFillData->toPlainText(), expected);
    // The same text goes to the memo and to the clipboard, tabs included, ready to be pasted
    // elsewhere.
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(CostingPages, ItemsCommentsAndCertificateSaveAndOpenBackTheSame) {
    // The project gets its name here, and the name of the saved file is built from it.
    loadedProject("Jones", "2024-03-05 14-07-09");
    place(100);
    // The comma is there on purpose, as the fields of a saved line are separated by commas.
    addItemWithNavigator("Travel, two days", 25);
    // The memo typed and left with a click into the title box, which is typed next.
    user::clickAt(m->dmAddlItemDescription->viewport(), QPoint(20, 10));
    // The memo holds a comma and lines that look like marks of the project file itself. A reader
    // that took them for real marks would cut the text short, so they must come back as plain
    // text.
    user::set(m->dmAddlItemDescription, "Day one, site\n#FOOTER\nENDLINEMEMOTEXT");
    user::enter(m->edAdditionalItemsTitle, "Extras");
    user::bringIntoSight(m->dgOrderComments);
    recalculateOrder();
    typeOrderComment("A10", "Bring 10");
    user::enter(m->edCertificateReference, "CoC 17");
    // The certificate memos get the same treatment, with lines that begin like the certificate's
    // own lines in the file.
    user::enter(m->moCertHighRisk, "Mains, 400V\n#HEADER\nCOC DATA HIGH RISK");
    user::enter(m->moCertDescriptionOfWork, "Rewire, kitchen\nCOC DATA DESCRIPTION OF WORK,x");
    showProjectPage(m->tsSafetyCoC);
    user::wheelIntoView(m->sbSafetyCoC, m->cbCertTested);
    user::tick(m->cbCertTested);
    user::wheelIntoView(m->sbSafetyCoC, m->dtCertConnectionDate);
    // A leap day has to survive being written as text and read again.
    user::setDate(m->dtCertConnectionDate, QDate(2024, 2, 29));
    m->SaveProject("User");

    const QString saved = "Projects\\Jones as at 2024-03-06 10-00-00.txt";
    ASSERT_TRUE(fileExists(saved));
    // Opening the file replaces what is in the window, so the values checked from here on come
    // from the file.
    m->OpenNominatedProject(saved);
    EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join("\n").toStdString();
    VirtualTable& items = *m->vtAdditionalItems;
    ASSERT_EQ(items.recordCount(), 1);
    items.first();
    // Commas never reach the file: each becomes a blank.
    EXPECT_EQ(items.asString("Description"), "Travel  two days");
    // Unlike the one-line description, the memo keeps its comma and its line breaks.
    EXPECT_EQ(items.asString("DescriptionMemo"), "Day one, site\n#FOOTER\nENDLINEMEMOTEXT");
    EXPECT_EQ(items.asCurrency("Cost"), Currency::fromInt(25));
    EXPECT_EQ(m->edAdditionalItemsTitle->text(), "Extras");
    ASSERT_TRUE(m->vtOrderComments->locate("OrderItemID", "A10"));
    EXPECT_EQ(m->vtOrderComments->asString("OrderComments"), "Bring 10");
    EXPECT_EQ(m->edCertificateReference->text(), "CoC 17");
    EXPECT_EQ(m->moCertHighRisk->toPlainText(), "Mains, 400V\n#HEADER\nCOC DATA HIGH RISK");
    EXPECT_EQ(m->moCertDescriptionOfWork->toPlainText(),
              "Rewire, kitchen\nCOC DATA DESCRIPTION OF WORK,x");
    EXPECT_TRUE(m->cbCertTested->isChecked());
    EXPECT_EQ(m->dtCertConnectionDate->date(), QDate(2024, 2, 29));
    // The next item after the reading follows the largest number read.
    addItemWithNavigator("Permit", 1);
    // The item read back has number 10, so the new one gets 20; a counter that started afresh
    // would give 10 twice.
    EXPECT_EQ(itemNumbers(), (QList<int>{10, 20}));
}

TEST_F(CostingPages, TheWheelScrollsTheCertificatePageAndChangesOnlyAFocusedDate) {
    loadedProject("Jones", "2024-03-05 14-07-09");
    const QDate due(2026, 12, 15);
    const QList<QDateEdit*> pickers = {m->dtCertDate, m->dtCertIssueDate, m->dtCertConnectionDate};
    showProjectPage(m->tsSafetyCoC);
    for (QDateEdit* picker : pickers)
        user::set(picker, due);
    QWidget* view = m->sbSafetyCoC->viewport();
    QScrollBar* bar = m->sbSafetyCoC->verticalScrollBar();
    // Back up to the top of the page.
    for (int notch = 0; notch < 100 && bar->value() > 0; ++notch)
        window_mouse::wheel(view, QPoint(2, view->height() / 2), 120);
    // The focus is moved to a plain text box, because setting the dates may have left it on a
    // picker, and a picker with the focus does react to the wheel.
    window_mouse::click(m->edCertificateReference, QPoint(5, 5));
    ASSERT_TRUE(m->edCertificateReference->hasFocus());
    // The page must start at the top and have somewhere to go, or the scrolling checks below would
    // mean nothing.
    ASSERT_EQ(bar->value(), 0);
    ASSERT_GT(bar->maximum(), 0);

    // Down the page from the top, then over each picker: the page goes on, the date stays.
    for (int notch = 0; notch < 5; ++notch) {
        const int before = bar->value();
        window_mouse::wheel(view, QPoint(view->width() / 2, view->height() / 2));
        // Each of the five notches has to move the page, so the view must be long enough not to
        // reach its end here.
        EXPECT_GT(bar->value(), before);
    }
    for (QDateEdit* picker : pickers) {
        SCOPED_TRACE(picker->objectName().toStdString());
        user::wheelIntoView(m->sbSafetyCoC, picker);
        const int shown = bar->value();
        // The wheel turns down unless the page already stands at its end, and up in that case.
        // Either way the page has room to move, so a standing page can only mean that the picker
        // kept the wheel.
        const int delta = shown < bar->maximum() ? -120 : 120;
        window_mouse::wheel(picker, picker->rect().center(), delta);
        EXPECT_NE(bar->value(), shown);
        // The wheel is tried near the right edge too, where the picker has its button and not its
        // text.
        window_mouse::wheel(picker, QPoint(picker->width() - 8, picker->height() / 2), delta);
        EXPECT_EQ(picker->date(), due);
        // Turning the wheel over a picker must not give it the focus, or the next notch would
        // change the date.
        EXPECT_FALSE(picker->hasFocus());
    }

    // A picker the user has clicked into is his to change with the wheel; the page stays.
    user::wheelIntoView(m->sbSafetyCoC, m->dtCertIssueDate);
    // Six pixels from the left lies within the day, so one notch upwards turns 15 into 16 and
    // leaves month and year alone.
    const QPoint day(6, m->dtCertIssueDate->height() / 2);
    window_mouse::click(m->dtCertIssueDate, day);
    ASSERT_TRUE(m->dtCertIssueDate->hasFocus());
    const int shown = bar->value();
    window_mouse::wheel(m->dtCertIssueDate, day, 120);
    EXPECT_EQ(m->dtCertIssueDate->date(), QDate(2026, 12, 16));
    EXPECT_EQ(bar->value(), shown);

    // The file shows that the one changed date is saved with its new day and the other two as they
    // were set.
    const QStringList saved = savedLines();
    EXPECT_TRUE(saved.contains("COC DATA,DATE,15/12/2026")) << saved.join('|').toStdString();
    EXPECT_TRUE(saved.contains("COC DATA,DATE ISSUE,16/12/2026"));
    EXPECT_TRUE(saved.contains("COC DATA,DATE CONNECT,15/12/2026"));
    m->hide();
}

TEST_F(CostingPages, TheFirstItemsDocumentTextIsWhatTheUserTypes) {
    loadedProject("Jones", "2024-03-05 14-07-09");
    showProjectPage(m->tsAdditionalItems);
    user::chooseOption(m->rgDefaultForShow, 0);
    // The case is about the very first item, so the table has to be empty before the button is
    // pressed.
    ASSERT_TRUE(m->vtAdditionalItems->isEmpty());
    QToolButton* insert = m->dnAdditionalItems->findChildren<QToolButton*>().at(0);
    // The button is picked by its place among the navigator's buttons, so the test makes sure it
    // is the one that inserts.
    ASSERT_EQ(insert->defaultAction(), m->dnAdditionalItems->actInsert);
    window_mouse::click(insert, QPoint(5, 5));
    // The row is still open and not yet posted while the memo already shows the starting text.
    ASSERT_EQ(m->vtAdditionalItems->state(), TableState::Insert);
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "Document text here ...");

    // Into the memo: the starting text gives way to the item's (empty) description.
    window_mouse::click(m->dmAddlItemDescription->viewport(), QPoint(20, 10));
    ASSERT_TRUE(m->dmAddlItemDescription->hasFocus());
    // The new item has no description yet, so the starting text is replaced by nothing and the
    // typing begins in an empty memo.
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "");
    QTest::keyClicks(m->dmAddlItemDescription, "Travel to site");
    // Leaving the memo posts the new row with its text, although no tick was pressed; the count
    // and the state below show it.
    window_mouse::click(m->edAdditionalItemsTitle, QPoint(5, 5));
    VirtualTable& items = *m->vtAdditionalItems;
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.state(), TableState::Browse);
    EXPECT_EQ(items.asString("DescriptionMemo"), "Travel to site");

    const QStringList saved = savedLines();
    EXPECT_TRUE(saved.join('\n').contains("Travel to site")) << saved.join('|').toStdString();
    // The starting text is a hint on the screen, and none of it may reach the file once the user
    // has written his own.
    EXPECT_FALSE(saved.join('\n').contains("Document text here")) << saved.join('|').toStdString();
    m->hide();
}

} // namespace
