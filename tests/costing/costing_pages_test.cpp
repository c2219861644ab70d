// The costing pages of the main window: the compare range and the price update, the additional
// items page, the order details page and the certificate page, and a project holding their data
// saved and opened again.
#include "catalogue/catalogue_settings.h"
#include "catalogue/fm_sub_component_prices.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "costing/costing_views.h"
#include "platform/table/db_grid.h"
#include "project/save_support.h"
#include "support/grid_checks.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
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

class CostingPages : public ProjectSaveFixture {
protected:
    void SetUp() override {
        ProjectSaveFixture::SetUp();
        m = fmMainForm;
        VirtualTable& types = *m->vtComponents;
        types.append();
        types.setValue("ComponentTypeID", 10);
        types.setValue("ComponentDescription", "Double Socket");
        types.setValue("TabName", "Power");
        types.setValue("ShowOnList", "1");
        types.setValue("StandardRate", QVariant::fromValue(Currency::fromInt(100)));
        types.post();
        item("A10", 10, "A");
        item("B14", 14, "B");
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
    void useRanges() {
        // The catalogue copies a cost item's range to its bill-of-materials lines.
        VirtualTable& items = *m->vtSubComponents;
        for (auto [id, range] : {std::pair{"A10", "A"}, std::pair{"B14", "B"}}) {
            ASSERT_TRUE(items.locate("SubComponentID", id));
            items.edit();
            items.setValue("SubComponentProductRange", range);
            items.post();
        }
        for (const char* r : {"A", "B"}) {
            m->vtSubComponentProductRanges->append();
            m->vtSubComponentProductRanges->setValue("ProductRange", r);
            m->vtSubComponentProductRanges->post();
            m->cbProjectInfoSelectedProductRange->addItem(r);
        }
        setDefaultProductRange("A");
        m->btProductSelectionBlankClick();
    }
    void place(double rate) {
        VirtualTable& t = *m->vtPlacedComponents;
        t.append();
        t.setValue("TabLocationTag", 1);
        t.setValue("TabDescription", "Ground");
        t.setValue("ComponentTag", t.recordCount() + 1);
        t.setValue("ComponentTypeID", 10);
        t.setValue("ComponentDescription", "Double Socket");
        t.setValue("StandardRate", QVariant::fromValue(Currency::fromDouble(rate)));
        t.post();
    }
    void compare(const QString& range) { m->cbProjectInfoSelectedProductRange->setEditText(range); }
    QString title(TCRDBGrid* grid, const QString& field) {
        return grid->model()
            ->headerData(grid->tableModel()->columnOf(field), Qt::Horizontal)
            .toString();
    }
    void addItemWithNavigator(const QString& description, double cost) {
        m->dnAdditionalItems->actInsert->trigger();
        VirtualTable& t = *m->vtAdditionalItems;
        t.setValue("Description", description);
        t.setValue("Cost", QVariant::fromValue(Currency::fromDouble(cost)));
        t.post();
    }
    // The defaults of new additional items chosen on their page, the main window shown.
    void chooseDefaults(int show, int value) {
        main_window::showQuietly(QSize(1200, 800));
        user::bringIntoSight(m->rgDefaultForShow);
        user::chooseOption(m->rgDefaultForShow, show);
        user::chooseOption(m->rgDefaultForValue, value);
    }
    QList<int> itemNumbers() {
        QList<int> out;
        VirtualTable& t = *m->vtAdditionalItems;
        for (int r = 0; r < t.recordCount(); ++r)
            out << t.valueAt(r, t.fieldIndex("ItemNumber")).toInt();
        return out;
    }

    // The main window shown on its project details page, with one of its summary pages.
    void showProjectPage(QWidget* summary) {
        m->resize(1200, 800);
        // The offscreen platform warns that it cannot pass size hints on.
        withoutQtWarningCheck([this] {
            m->show();
            QCoreApplication::processEvents();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        user::bringIntoSight(summary);
        QCoreApplication::processEvents();
    }
    QStringList savedLines() {
        m->SaveProject("User");
        QStringList lines;
        readTextLines(pathOf("Projects/Jones as at 2024-03-06 10-00-00.txt"), lines,
                      ProjectFileLimit);
        return lines;
    }

    TfmMainForm* m = nullptr;
};

TEST_F(CostingPages, TheCompareRangeShowsItsExtraAndTitlesTheCompareColumns) {
    useRanges();
    m->edProjectMarkup->setText("1.5");
    place(100);
    compare("B");
    EXPECT_EQ(m->lbProjectDetailsDefaultsProductRange->text(), "A");
    EXPECT_EQ(m->lbProductRangeExtra->text(), "Extra: B");
    EXPECT_EQ(m->lbTotalIncludingExtra->text(), "Total Incl: B");
    EXPECT_FALSE(m->dtProductRangeExtra->isHidden());
    EXPECT_EQ(m->dtProductRangeExtra->text(), "$6.00");
    EXPECT_EQ(m->dtTotalIncludingPremium->text(), "$156.00");
    EXPECT_EQ(title(m->dgSumByTypeAndPrice, "PremiumPrice"), "+ B");
    EXPECT_EQ(title(m->dgSumByTypeAndPrice, "PremiumTotal"), "Tot. B");
    EXPECT_EQ(title(m->dgSumByTab, "PremiumTotal"), "Tot. B");
    EXPECT_FALSE(
        m->dgSumByTab->isColumnHidden(m->dgSumByTab->tableModel()->columnOf("PremiumTotal")));
    EXPECT_EQ(m->GetProductRangeOptions(10), " A B");

    // Other capitals than the catalogue's are no range: the box is cleared.
    compare("b");
    EXPECT_EQ(m->cbProjectInfoSelectedProductRange->currentText(), "");
    EXPECT_TRUE(m->dtProductRangeExtra->isHidden());
    EXPECT_TRUE(m->lbProductRangeExtra->text().isEmpty());
    EXPECT_EQ(m->vtSumTotalOnly->asCurrency("ProductRangePremium"), Currency());

    compare("B");
    m->btProductSelectionBlankClick();
    EXPECT_EQ(m->cbProjectInfoSelectedProductRange->currentText(), "");
    EXPECT_TRUE(m->dtTotalIncludingPremium->isHidden());
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(CostingPages, ThePriceUpdateRepricesInTheCompareRangeAndLeavesItsNotice) {
    useRanges();
    m->edProjectMarkup->setText("1.5");
    place(100);
    compare("B");
    setClock(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 12)));
    const int tally = m->Tag;
    dialogs()
        .expectMessageText(mbYes, "Ok to Update Placed Component Prices to current Component "
                                  "Prices ?\n\nAdjusted to Product Range: B")
        .expectMessageText(mbNo, "Overwrite Special Prices ?")
        .expectMessageText(mbOK, "Prices Updated : 1\n\nIncluding Special Prices Overwritten : 0");
    m->btUpdatePricesClick();
    EXPECT_EQ(m->btUpdatePrices->Tag, 0);
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromInt(106));
    m->vtSumByTypeAndPrice->first();
    EXPECT_EQ(m->vtSumByTypeAndPrice->asCurrency("MarkedUpPrice"), Currency::fromInt(159));
    EXPECT_EQ(m->dtProductRangeExtra->text(), "$6.00");
    EXPECT_EQ(m->lbProjectPriceAdjustmentNotice->text(),
              "Component Prices updated to B at 05-Mar-25 14:07 ");
    EXPECT_EQ(m->Tag, tally + 100);

    // Again: nothing to do, the notice stays and no change is counted.
    setClock(QDateTime(QDate(2025, 3, 6), QTime(9, 0)));
    dialogs()
        .expectMessage(mbYes, "Ok to Update")
        .expectMessageText(mbNo, "Overwrite Special Prices ?")
        .expectMessageText(mbOK, "All prices were up to date");
    m->btUpdatePricesClick();
    EXPECT_EQ(m->lbProjectPriceAdjustmentNotice->text(),
              "Component Prices updated to B at 05-Mar-25 14:07 ");
    EXPECT_EQ(m->Tag, tally + 100);
}

TEST_F(CostingPages, APriceUpdateWithABadFactorStopsBeforeAnyChange) {
    useRanges();
    place(90);
    compare("B");
    dialogs().expectMessageText(mbOK, "'1..5' is not a valid floating point value");
    m->edProjectMarkup->setText("1..5");
    const QString notice = m->lbProjectPriceAdjustmentNotice->text();
    dialogs()
        .expectMessage(mbYes, "Ok to Update")
        .expectMessageText(mbYes, "Overwrite Special Prices ?")
        .expectMessageText(mbOK, "'1..5' is not a valid floating point value");
    m->btUpdatePricesClick();
    EXPECT_EQ(m->btUpdatePrices->Tag, 0);
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromInt(90));
    EXPECT_EQ(m->lbProjectPriceAdjustmentNotice->text(), notice);
}

TEST_F(CostingPages, WithRangesAndNoneChosenTheUpdateOffersTheBox) {
    useRanges();
    place(90);
    dialogs().expectMessageText(mbYes, "Do you want to select a Product Range ?");
    m->btUpdatePricesClick();
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromInt(90));
    m->cbProjectInfoSelectedProductRange->hidePopup();
}

TEST_F(CostingPages, ItemNumbersGrowByTenAndAreNeverReused) {
    chooseDefaults(0, 1);
    addItemWithNavigator("Travel", 25);
    addItemWithNavigator("Permit", 40);
    addItemWithNavigator("Skip bin", 100);
    EXPECT_EQ(itemNumbers(), (QList<int>{10, 20, 30}));
    EXPECT_EQ(m->dtAdditionsTotal->text(), "$165.00");
    VirtualTable& t = *m->vtAdditionalItems;
    EXPECT_EQ(t.asString("ShowInExportDocument"), "Yes");
    EXPECT_EQ(t.asString("ShowValueInDocument"), "No");
    EXPECT_EQ(t.asString("DescriptionMemo"), "Document text here ...");
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "Document text here ...");
    EXPECT_EQ(m->lbAddlItemNumber->text(), "30");

    ASSERT_TRUE(t.locate("ItemNumber", 20));
    dialogs().expectMessage(mbYes, "Delete record?");
    m->dnAdditionalItems->actDelete->trigger();
    EXPECT_EQ(m->dtAdditionsTotal->text(), "$125.00");
    addItemWithNavigator("Scaffold", 5);
    EXPECT_EQ(itemNumbers(), (QList<int>{10, 30, 40}));
}

TEST_F(CostingPages, TheGridInsertsOnlyOnARowAndWithoutTheDefaults) {
    VirtualTable& t = *m->vtAdditionalItems;
    t.insert(); // an empty grid adds no row
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_TRUE(t.isEmpty());

    chooseDefaults(0, 0);
    addItemWithNavigator("Travel", 25);
    m->dgAdditionalItems->setFocus();
    QTest::keyClick(m->dgAdditionalItems, Qt::Key_Insert);
    ASSERT_EQ(t.state(), TableState::Insert);
    EXPECT_EQ(t.asString("ShowInExportDocument"), "No");
    EXPECT_EQ(t.asString("ShowValueInDocument"), "No");
    EXPECT_EQ(t.asString("DescriptionMemo"), "");
    EXPECT_EQ(t.asInteger("ItemNumber"), 20);
    t.cancel();
}

TEST_F(CostingPages, TheDocumentTextStartsFromTheDescription) {
    addItemWithNavigator("Travel", 25);
    m->dmAddlItemDescriptionEnter();
    EXPECT_EQ(m->vtAdditionalItems->asString("DescriptionMemo"), "Travel");
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "Travel");

    // What is typed into the memo becomes the row's text.
    m->dmAddlItemDescription->setPlainText("Travel to site, two days");
    m->vtAdditionalItems->post();
    EXPECT_EQ(m->vtAdditionalItems->asString("DescriptionMemo"), "Travel to site, two days");
    // A text that only begins with the placeholder is the user's.
    m->dmAddlItemDescription->setPlainText("Document text here ... and more");
    m->vtAdditionalItems->post();
    m->dmAddlItemDescriptionEnter();
    EXPECT_EQ(m->vtAdditionalItems->asString("DescriptionMemo"), "Document text here ... and more");
}

TEST_F(CostingPages, TheDesignatedTextIsAddedOnce) {
    settings_window::typeAlone({{fmComponentView->edExemptByDesignatedText, "GST Free"}});
    addItemWithNavigator("Travel", 25);
    m->btAddTextToAdditionalItemClick();
    EXPECT_EQ(m->vtAdditionalItems->asString("Description"), "Travel GST Free");

    dialogs().expectMessageText(mbOK, "Designated Text already added");
    settings_window::typeAlone({{fmComponentView->edExemptByDesignatedText, "gst free"}});
    m->btAddTextToAdditionalItemClick();
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Warning);

    addItemWithNavigator(QString(41, 'x'), 1); // 41 + 1 + 8 = 50 fits
    m->btAddTextToAdditionalItemClick();
    EXPECT_EQ(m->vtAdditionalItems->asString("Description").size(), 50);
    addItemWithNavigator(QString(42, 'x'), 1);
    dialogs().expectMessageText(mbOK, "Insuffient space left for Designated Text");
    m->btAddTextToAdditionalItemClick();
    EXPECT_EQ(m->vtAdditionalItems->asString("Description"), QString(42, 'x'));
}

TEST_F(CostingPages, MemosLongerThanTheirLimitAreToldAndKept) {
    struct Case {
        const char* name;
        TMemo* memo;
        int limit;
        std::function<void(TfmMainForm&)> exit;
        QString message;
    } cases[] = {
        {"price note", m->moAdditionalPriceNote, 6,
         [](TfmMainForm& f) { f.moAdditionalPriceNoteExit(); },
         "Additional Total Price Note\n6 lines max - extra lines will be ignored"},
        {"contact details", m->moCertContactDetails, 2,
         [](TfmMainForm& f) { f.moCertContactDetailsExit(); },
         "Contact Details - Name and Address\n2 lines max - extra lines will be ignored"},
        {"high risk", m->moCertHighRisk, 3, [](TfmMainForm& f) { f.moCertHighRiskExit(); },
         "Specified High Risk Details\n3 lines max - extra lines will be ignored"},
        {"description of work", m->moCertDescriptionOfWork, 8,
         [](TfmMainForm& f) { f.moCertDescriptionOfWorkExit(); },
         "Description of Work\n8 lines max - extra lines will be ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        for (int i = 1; i <= c.limit; ++i)
            lines << "line " + QString::number(i);
        const auto shown = dialogs().shown().size();
        c.memo->setPlainText(lines.join("\n") + "\n"); // a last line break adds no line
        c.exit(*m);
        EXPECT_EQ(dialogs().shown().size(), shown);
        lines << "one more";
        c.memo->setPlainText(lines.join("\n"));
        dialogs().expectMessageText(mbOK, c.message);
        c.exit(*m);
        EXPECT_EQ(c.memo->toPlainText(), lines.join("\n"));
        EXPECT_EQ(c.memo->textCursor().position(), 0);
    }
}

TEST_F(CostingPages, AnOrderCommentSurvivesARecalculationAndIsNeverReplaced) {
    place(100);
    m->CalculateProjectBOM();
    VirtualTable& orders = *m->vtOrderComments;
    ASSERT_EQ(orders.recordCount(), 2); // without ranges every line counts
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    orders.edit();
    orders.setValue("OrderComments", "Bring 10");
    orders.post();
    m->CalculateProjectBOM();
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    EXPECT_EQ(orders.asString("OrderComments"), "Bring 10");

    VirtualTable& prices = *fmSubComponentPrices->vtSubComponentPrices;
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
    m->tsOrderCommentsEnter();
    ASSERT_EQ(m->cbSupplierID->count(), 2);
    EXPECT_EQ(m->cbSupplierID->currentText(), "ACME");
    m->btGetSupplierProductDetailsClick();
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    EXPECT_EQ(orders.asString("OrderComments"), "Bring 10");
    EXPECT_EQ(orders.asInteger("ProductOptions"), 2);
    EXPECT_FALSE(m->dgOrderComments->isColumnHidden(
        m->dgOrderComments->tableModel()->columnOf("ProductOptions")));

    orders.edit();
    orders.setValue("OrderComments", "");
    orders.post();
    m->btGetSupplierProductDetailsClick();
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    EXPECT_EQ(orders.asString("OrderComments"), "P1 : Socket P1");
    m->GetSupplierProductOptions();
    EXPECT_EQ(m->dgOrderComments->columnByField("OrderComments")->pickList,
              (QStringList{"P1 : Socket P1", "P2 : Socket P2"}));
}

TEST_F(CostingPages, TheOrderAndPriceGridsShowTheirTitlesAndTextsWhole) {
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
    grid_checks::expectColumnsShowTheirText(m->dgOrderComments);
    // A comment shows a good part of its 90 characters, and every column lies in the grid.
    const int comments = m->dgOrderComments->tableModel()->columnOf("OrderComments");
    EXPECT_GE(m->dgOrderComments->columnWidth(comments),
              TCRDBGrid::EditedCharacters * m->dgOrderComments->fontMetrics().averageCharWidth());
    {
        QHeaderView* titles = m->dgOrderComments->horizontalHeader();
        EXPECT_LE(titles->sectionViewportPosition(comments) + titles->sectionSize(comments),
                  titles->viewport()->width());
    }
    // The width the user drags stays when the rows are worked out again.
    QHeaderView* header = m->dgOrderComments->horizontalHeader();
    const auto edgeOf = [&] {
        return header->sectionViewportPosition(comments) + header->sectionSize(comments) - 1;
    };
    // Clicks in the scroll bar's track right of its handle bring the column's edge into view.
    QScrollBar* bar = m->dgOrderComments->horizontalScrollBar();
    for (int page = 0; page < 5 && edgeOf() >= header->viewport()->width(); ++page)
        window_mouse::click(bar, QPoint(bar->width() - bar->height() - 2, bar->height() / 2));
    const int edge = edgeOf();
    ASSERT_LT(edge, header->viewport()->width());
    const int dragged = header->sectionSize(comments) - 100;
    window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                       QPoint(edge - 100, header->height() / 2));
    ASSERT_EQ(m->dgOrderComments->columnWidth(comments), dragged);
    window_mouse::click(m->btRecalculateOrder, QPoint(10, 10));
    EXPECT_EQ(m->dgOrderComments->columnWidth(comments), dragged);

    m->pcSummaries->setCurrentWidget(m->tsPriceInformation);
    m->pcPriceInformation->setCurrentWidget(m->tsSumByPrice);
    QCoreApplication::processEvents();
    ASSERT_GT(m->vtSumByTypeAndPrice->recordCount(), 0);
    screenshotOnRequest(m, "components_by_price");
    grid_checks::expectColumnsShowTheirText(m->dgSumByTypeAndPrice);
    // The grids of a page are fitted to their texts as the page is shown.
    m->pcPriceInformation->setCurrentWidget(m->tsCablePathSummary);
    QCoreApplication::processEvents();
    grid_checks::expectColumnsShowTheirText(m->dgCablePathSummary);
    grid_checks::expectColumnsShowTheirText(m->dgCablePathSummarybyCostItem);
}

// The cable summary grids draw their titles with a header of their own.
TEST_F(CostingPages, ACableSummaryColumnTheUserWidensKeepsItsWidthWhenCompiledAgain) {
    showProjectPage(m->tsPriceInformation);
    // The price pages are chosen with the buttons over them, captioned as their tabs.
    const auto choosePage = [this](QWidget* page) {
        const QString caption =
            m->pcPriceInformation->tabText(m->pcPriceInformation->indexOf(page));
        for (QAbstractButton* b : m->tsPriceInformation->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == caption) {
                user::click(b);
                break;
            }
        ASSERT_EQ(m->pcPriceInformation->currentWidget(), page);
    };
    choosePage(m->tsCablePathSummary);
    for (TCRDBGrid* grid : {m->dgCablePathSummary, m->dgCablePathSummarybyCostItem}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        QHeaderView* header = grid->horizontalHeader();
        const int section = grid->tableModel()->columnOf("SubComponentDesc");
        const int edge =
            header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
        const int before = grid->columnWidth(section);
        window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                           QPoint(edge + 80, header->height() / 2));
        const int dragged = grid->columnWidth(section);
        ASSERT_GT(dragged, before + 40);
        // Another price page and back: the summary is compiled again.
        choosePage(m->tsSumByPrice);
        choosePage(m->tsCablePathSummary);
        EXPECT_EQ(grid->columnWidth(section), dragged);
    }
}

TEST_F(CostingPages, TheNavigatorsShowTheirOwnButtonsAndEditThroughThem) {
    EXPECT_EQ(grid_checks::shownButtonHints(m->dnOrderComments),
              (QStringList{"Edit Cost Item", "Save Changes", "Cancel Changes"}));
    EXPECT_EQ(grid_checks::shownButtonHints(m->dnAdditionalItems),
              (QStringList{"Add Item", "Delete Item", "Edit Item", "Save Changes", "Cancel Changes",
                           "Refresh data"}));

    place(100);
    showProjectPage(m->tsOrderComments);
    window_mouse::click(m->btRecalculateOrder, QPoint(10, 10));
    VirtualTable& orders = *m->vtOrderComments;
    ASSERT_TRUE(orders.locate("OrderItemID", "A10"));
    TDBNavigator* n = m->dnOrderComments;
    window_mouse::click(n->buttonOf(n->actEdit), QPoint(5, 5));
    ASSERT_EQ(orders.state(), TableState::Edit);
    orders.setValue("OrderComments", "Bring 10");
    window_mouse::click(n->buttonOf(n->actPost), QPoint(5, 5));
    EXPECT_EQ(orders.state(), TableState::Browse);
    EXPECT_EQ(orders.asString("OrderComments"), "Bring 10");
}

TEST_F(CostingPages, EveryKeyInTheOrderGridCountsAChange) {
    place(100);
    m->CalculateProjectBOM();
    m->dgOrderComments->setFocus();
    const int tally = m->Tag;
    QTest::keyClick(m->dgOrderComments, Qt::Key_Down);
    QTest::keyClick(m->dgOrderComments, Qt::Key_Up);
    EXPECT_EQ(m->Tag, tally + 2);
}

TEST_F(CostingPages, BlankingTheCertificateSetsTheDatesToToday) {
    showProjectPage(m->tsSafetyCoC);
    user::wheelIntoView(m->sbSafetyCoC, m->cbCertTested);
    user::tick(m->cbCertTested);
    user::wheelIntoView(m->sbSafetyCoC, m->edCertPolarity);
    user::type(m->edCertPolarity, "OK");
    user::wheelIntoView(m->sbSafetyCoC, m->dtCertDate);
    user::setDate(m->dtCertDate, QDate(2020, 1, 1));
    m->BlankCoCFields();
    for (QDateEdit* date : {m->dtCertDate, m->dtCertIssueDate, m->dtCertConnectionDate})
        EXPECT_EQ(date->date(), QDate(2024, 3, 6));
    EXPECT_FALSE(m->cbCertTested->isChecked());
    EXPECT_TRUE(m->edCertPolarity->text().isEmpty());
}

TEST_F(CostingPages, TheFillButtonsTakeTheClientAndCompanyDetails) {
    settings_window::typeAlone({{fmComponentView->edEmailAddress, "jo@example.com"}});
    m->btCertCompanyInformationClick();
    EXPECT_EQ(m->edCertPhoneEmail->text(), "    jo@example.com");

    m->btCertLocationClick(); // all three parts empty
    EXPECT_EQ(m->edCertLocation->text(), "");
    m->edClientAddress1->setText("12 Main Rd");
    m->edClientAddress3->setText("Nelson");
    m->btCertLocationClick();
    EXPECT_EQ(m->edCertLocation->text(), "12 Main Rd  Nelson");

    m->edClientName->setText("Jones Ltd");
    m->edClientBillingAddress1->setText("PO Box 4");
    m->btCertContactDetailsClick();
    EXPECT_EQ(m->moCertContactDetails->toPlainText(), "Jones Ltd\nPO Box 4");
    m->edClientContactPerson->setText("Ann");
    m->btCertContactDetailsClick();
    EXPECT_EQ(m->moCertContactDetails->toPlainText(), "Jones Ltd (Ann)\nPO Box 4");

    m->moDescriptionOfWork->setPlainText("Rewire\nNew board");
    m->btCertDescriptionOfWorkClick();
    EXPECT_EQ(m->moCertDescriptionOfWork->toPlainText(), "Rewire\nNew board");

    settings_window::typeAlone(
        {{fmComponentView->edContactPerson, "Jo"}, {fmComponentView->edCompanyName, "Sparks"}});
    m->btPDFFillDataClick();
    const QString expected = "Jo\tBuilding Consent\tSparks\tSparky Rego\tPerformance Standard "
                             "Text\tLegal Description\t12 Main Rd,,Nelson\t";
    EXPECT_EQ(m->moPDFFillData->toPlainText(), expected);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(CostingPages, ItemsCommentsAndCertificateSaveAndOpenBackTheSame) {
    loadedProject("Jones", "2024-03-05 14-07-09");
    place(100);
    addItemWithNavigator("Travel, two days", 25);
    m->vtAdditionalItems->edit();
    m->vtAdditionalItems->setValue("DescriptionMemo", "Day one, site\n#FOOTER\nENDLINEMEMOTEXT");
    m->vtAdditionalItems->post();
    m->edAdditionalItemsTitle->setText("Extras");
    m->CalculateProjectBOM();
    ASSERT_TRUE(m->vtOrderComments->locate("OrderItemID", "A10"));
    m->vtOrderComments->edit();
    m->vtOrderComments->setValue("OrderComments", "Bring 10");
    m->vtOrderComments->post();
    m->edCertificateReference->setText("CoC 17");
    m->moCertHighRisk->setPlainText("Mains, 400V\n#HEADER\nCOC DATA HIGH RISK");
    m->moCertDescriptionOfWork->setPlainText("Rewire, kitchen\nCOC DATA DESCRIPTION OF WORK,x");
    showProjectPage(m->tsSafetyCoC);
    user::wheelIntoView(m->sbSafetyCoC, m->cbCertTested);
    user::tick(m->cbCertTested);
    user::wheelIntoView(m->sbSafetyCoC, m->dtCertConnectionDate);
    user::setDate(m->dtCertConnectionDate, QDate(2024, 2, 29));
    m->SaveProject("User");

    const QString saved = "Projects\\Jones as at 2024-03-06 10-00-00.txt";
    ASSERT_TRUE(fileExists(saved));
    m->OpenNominatedProject(saved);
    EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join("\n").toStdString();
    VirtualTable& items = *m->vtAdditionalItems;
    ASSERT_EQ(items.recordCount(), 1);
    items.first();
    // Commas never reach the file: each becomes a blank.
    EXPECT_EQ(items.asString("Description"), "Travel  two days");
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
    EXPECT_EQ(itemNumbers(), (QList<int>{10, 20}));
}

TEST_F(CostingPages, TheWheelScrollsTheCertificatePageAndChangesOnlyAFocusedDate) {
    loadedProject("Jones", "2024-03-05 14-07-09");
    const QDate due(2026, 12, 15);
    const QList<QDateEdit*> pickers = {m->dtCertDate, m->dtCertIssueDate, m->dtCertConnectionDate};
    for (QDateEdit* picker : pickers)
        picker->setDate(due);
    showProjectPage(m->tsSafetyCoC);
    window_mouse::click(m->edCertificateReference, QPoint(5, 5));
    ASSERT_TRUE(m->edCertificateReference->hasFocus());
    QWidget* view = m->sbSafetyCoC->viewport();
    QScrollBar* bar = m->sbSafetyCoC->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    ASSERT_GT(bar->maximum(), 0);

    // Down the page from the top, then over each picker: the page goes on, the date stays.
    for (int notch = 0; notch < 5; ++notch) {
        const int before = bar->value();
        window_mouse::wheel(view, QPoint(view->width() / 2, view->height() / 2));
        EXPECT_GT(bar->value(), before);
    }
    for (QDateEdit* picker : pickers) {
        SCOPED_TRACE(picker->objectName().toStdString());
        m->sbSafetyCoC->ensureWidgetVisible(picker, 0, 100);
        QCoreApplication::processEvents();
        const int shown = bar->value();
        const int delta = shown < bar->maximum() ? -120 : 120;
        window_mouse::wheel(picker, picker->rect().center(), delta);
        EXPECT_NE(bar->value(), shown);
        window_mouse::wheel(picker, QPoint(picker->width() - 8, picker->height() / 2), delta);
        EXPECT_EQ(picker->date(), due);
        EXPECT_FALSE(picker->hasFocus());
    }

    // A picker the user has clicked into is his to change with the wheel; the page stays.
    m->sbSafetyCoC->ensureWidgetVisible(m->dtCertIssueDate);
    QCoreApplication::processEvents();
    const QPoint day(6, m->dtCertIssueDate->height() / 2);
    window_mouse::click(m->dtCertIssueDate, day);
    ASSERT_TRUE(m->dtCertIssueDate->hasFocus());
    const int shown = bar->value();
    window_mouse::wheel(m->dtCertIssueDate, day, 120);
    EXPECT_EQ(m->dtCertIssueDate->date(), QDate(2026, 12, 16));
    EXPECT_EQ(bar->value(), shown);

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
    ASSERT_TRUE(m->vtAdditionalItems->isEmpty());
    QToolButton* insert = m->dnAdditionalItems->findChildren<QToolButton*>().at(0);
    ASSERT_EQ(insert->defaultAction(), m->dnAdditionalItems->actInsert);
    window_mouse::click(insert, QPoint(5, 5));
    ASSERT_EQ(m->vtAdditionalItems->state(), TableState::Insert);
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "Document text here ...");

    // Into the memo: the starting text gives way to the item's (empty) description.
    window_mouse::click(m->dmAddlItemDescription->viewport(), QPoint(20, 10));
    ASSERT_TRUE(m->dmAddlItemDescription->hasFocus());
    EXPECT_EQ(m->dmAddlItemDescription->toPlainText(), "");
    QTest::keyClicks(m->dmAddlItemDescription, "Travel to site");
    window_mouse::click(m->edAdditionalItemsTitle, QPoint(5, 5));
    VirtualTable& items = *m->vtAdditionalItems;
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.state(), TableState::Browse);
    EXPECT_EQ(items.asString("DescriptionMemo"), "Travel to site");

    const QStringList saved = savedLines();
    EXPECT_TRUE(saved.join('\n').contains("Travel to site")) << saved.join('|').toStdString();
    EXPECT_FALSE(saved.join('\n').contains("Document text here")) << saved.join('|').toStdString();
    m->hide();
}

} // namespace
