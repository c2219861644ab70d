// The cable calculations window through the program's windows: a three-component path on a plan
// with a scale of 100 pixels to the metre, opened as the palette and the path openers open it.
#include "cabling/cable_path_details.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling_support.h"
#include "costing/costing_views.h"
#include "model/project_rows.h"
#include "placement/fm_selected_components.h"
#include "plan/current_plan.h"
#include "plan/plan_page.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/cable_specifications_button.h"
#include "support/grid_checks.h"
#include "support/grid_input.h"
#include "support/keyboard_walk.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Pixels dark enough to be text.
int darkPixels(const QImage& image, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

class CableCalculationsWindow : public ProgramWindowsFixture {
protected:
    CableCalculationsWindow() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // No grid over the plan, as this installation's settings file has it.
        writeFile(settings_window::fileName, settings_window::gridOff);
        createWindows();
        fmMainForm->pcPlans->Tag = plan;
        // The suite's marker and fitting types, so the plan shows its components as they are.
        addType(901, "Measurement Marker");
        addType(5, "Fitting");
        addComponent(901, {10, 10}, "Marker");
        addComponent(901, {110, 10}, "Marker");
        // Comp3 -> Comp4 -> Comp5: 100 pixels, then 200 pixels.
        addComponent(5, {42, 42}, "Light");
        addComponent(5, {142, 42}, "Switch");
        addComponent(5, {142, 242}, "Socket");
        addSegment(1000000, {50, 50}, {150, 50}, "Comp3", "Comp4");
        addSegment(1000002, {150, 50}, {150, 250}, "Comp4", "Comp5");
        addGroundFloorPage();
        setMarkedDistance(1);
        addCostItem("TPS25", "2.5mm TPS", 2.0, 20);
        // The project as saved: lengths measured, nothing unsaved.
        // By code: the lengths measured as a plan change measures them, on rows set by code.
        fmMainForm->RecalculatePlanCablePathLengths();
        fmMainForm->Tag = 0;
    }
    void TearDown() override {
        fmCableCalculations->hide();
        QCoreApplication::processEvents();
        ProgramWindowsFixture::TearDown();
    }

    void setMarkedDistance(double metres) {
        VirtualTable& details = *fmMainForm->vtPlanDetails;
        ASSERT_TRUE(details.locate("TabSheetNumber", plan));
        details.edit();
        details.setValue("MeasurementMtrs", metres);
        details.post();
    }
    void addType(int id, const QString& description) {
        test_rows::add(*fmMainForm->vtComponents,
                       test_rows::Type{.ComponentTypeID = id,
                                       .ComponentDescription = description,
                                       .GlyphSize = 16});
    }
    void addComponent(int type, QPoint at, const QString& description, int onPlan = 0) {
        appendPlacedComponent(*fmMainForm->vtPlacedComponents, onPlan ? onPlan : plan,
                              ++componentTag, type, at, description);
    }
    void addSegment(int tag, QPoint a, QPoint b, const QString& from, const QString& to,
                    const QString& id = "C1", int onPlan = 0) {
        TestLine l;
        l.plan = onPlan ? onPlan : plan;
        l.firstTag = tag;
        l.a = a;
        l.b = b;
        l.kind = 10;
        l.width = 0;
        l.linkA = from;
        l.linkB = to;
        l.cablePath = id;
        appendLine(lines(), l);
    }
    void addCostItem(const QString& id, const QString& desc, double cost, double percent) {
        VirtualTable& t = *fmMainForm->vtSubComponents;
        t.append();
        t.setValue("SubComponentID", id);
        t.setValue("SubComponentIDView", id);
        t.setValue("SubComponentDesc", desc);
        t.setValue("SubComponentCategory", "CABLE");
        t.setValue("SubComponentUnit", "m");
        t.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromDouble(cost)));
        t.setValue("SubComponentMarkupPercent", percent);
        t.post();
    }
    void renameEnds(const QString& id) {
        for (lines().first(); !lines().eof(); lines().next()) {
            lines().edit();
            lines().setValue("CablePathID", id);
            lines().post();
        }
        fmMainForm->Tag = 0;
    }
    // The path handed over as the user hands it: on the shown plan, a Ctrl + click on the path's
    // first component, "Select All on Cable Path" and the selection window's cable path button,
    // which opens the window on the path and closes the selection.
    void openOnPath(const QString& id = "C1") {
        if (!fmMainForm->isVisible())
            main_window::showQuietly();
        PlanPage* page = nullptr;
        for (int i = 0; i < fmMainForm->pcPlans->count() && !page; ++i)
            if (auto* p = qobject_cast<PlanPage*>(fmMainForm->pcPlans->widget(i));
                p && p->Tag == plan)
                page = p;
        ASSERT_NE(page, nullptr);
        user::showTab(fmMainForm->pcPlans, page);
        QWidget* viewport = page->scrollBox()->viewport();
        const QPoint at = page->shownItemPosition("Comp3") + QPoint(4, 4);
        // From the bare plan, so the component is entered and identified.
        window_mouse::move(viewport, QPoint(400, 400));
        window_mouse::move(viewport, at);
        window_mouse::press(viewport, at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport, at, Qt::LeftButton, Qt::ControlModifier);
        TfmSelectedComponents* selection = fmSelectedComponents;
        ASSERT_TRUE(waitFor([selection] { return selection->isVisible(); }, 2000));
        user::click(selection->btSelectAllOnCablePath);
        ASSERT_EQ(selection->lbSelectedCablePath->text(), id);
        user::click(selection->btOpenCablePathCalculations);
        ASSERT_FALSE(selection->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fmCableCalculations));
        QCoreApplication::processEvents();
    }
    // The palette's "Cable Specifications" button pressed on the shown main window, over the
    // plan page that is current.
    void openFromPalette() { palette::pressCableSpecifications(); }
    // Clicks on the window in front, made active first as a click on it makes it.
    void click(QWidget* w) { user::click(w); }
    void showPage(QWidget* page) { user::showTab(fmCableCalculations->pcCablePathDetails, page); }
    // (CablePathID TotalLength SubComponentID) of every row of the all-paths grid.
    QStringList pathRows() const {
        const VirtualTable& p = *fmCableCalculations->vtCablePathsForPlan;
        QStringList rows;
        for (int r = 0; r < p.recordCount(); ++r)
            rows << QString("%1 %2 %3")
                        .arg(TableField(p, "CablePathID").textAt(p, r))
                        .arg(TableField(p, "TotalLength").floatAt(p, r))
                        .arg(TableField(p, "SubComponentID").textAt(p, r))
                        .trimmed();
        return rows;
    }
    void setEnd(int tag, const char* field, const QVariant& value) {
        ASSERT_TRUE(lines().locate("LineTag", tag));
        lines().edit();
        lines().setValue(field, value);
        lines().post();
    }
    void setComponentItem(int tag, const QString& item) {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        ASSERT_TRUE(t.locate("ComponentTag", tag));
        t.edit();
        t.setValue("CableSubComponentID", item);
        t.post();
    }
    // A check box clicked on its box, which turns it over.
    void tick(QAbstractButton* box) { user::tick(box, !box->isChecked()); }
    VirtualTable& lines() { return *fmMainForm->vtPlacedLines; }
    VirtualTable& junctions() { return *fmCableCalculations->vtCablePathJunctions; }
    QVariant end(int tag, const char* field) {
        EXPECT_TRUE(lines().locate("LineTag", tag)) << tag;
        return lines().value(field);
    }
    QString componentItem(int tag) {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        EXPECT_TRUE(t.locate("ComponentTag", tag)) << tag;
        return t.asString("CableSubComponentID");
    }
    // The texts of one grid column as its cells show them, top to bottom.
    static QStringList columnTexts(TCRDBGrid* grid, const QString& field) {
        QStringList texts;
        const int c = grid->tableModel()->columnOf(field);
        auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(c));
        if (!delegate)
            delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegate());
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QVariant value = grid->model()->index(r, c).data();
            texts << (delegate ? delegate->displayText(value, QLocale::c()) : value.toString());
        }
        return texts;
    }

    const int plan = 3;
    int componentTag = 0;
};

using grid_input::clickCell;
using grid_input::typeText;

TEST_F(CableCalculationsWindow, ShowsTheJunctionRowsOfAThreeComponentPath) {
    openOnPath();
    EXPECT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->windowTitle(), "Cable Specifications");
    TCRDBGrid* grid = fmCableCalculations->dgCablePathJunctions;
    EXPECT_EQ(columnTexts(grid, "ComponentName"),
              (QStringList{"Comp3", "LineEnd1000000", "Comp4", "LineEnd1000002", "Comp5"}));
    EXPECT_EQ(columnTexts(grid, "CableLength"), (QStringList{"0", "1", "0", "2", "0"}));
    EXPECT_EQ(fmCableCalculations->lbJunctionsTotal->text(), "3.00");
    EXPECT_EQ(fmCableCalculations->lbCableRunLength->text(), "Cable Length = 3");
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "C1");
    EXPECT_EQ(fmCableCalculations->pcCablePathDetails->tabText(1),
              "All Cable Paths for Ground Floor");
    EXPECT_EQ(fmCableCalculations->edLineWidth->text(), "0");
    // Only the Length column takes typing.
    const auto flags = [grid](const char* field) {
        return grid->model()->flags(grid->model()->index(0, grid->tableModel()->columnOf(field)));
    };
    EXPECT_TRUE(flags("CableLength") & Qt::ItemIsEditable);
    EXPECT_FALSE(flags("ComponentDescription") & Qt::ItemIsEditable);
    // The Type column says what each row measures, wider than the identifier it stands on.
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect type =
        grid->visualRect(grid->model()->index(1, grid->tableModel()->columnOf("CablePathID")));
    EXPECT_GT(countInk(shot, QRect(type.left() + 40, type.top() + 2, 30, type.height() - 4)), 5);
    // The typed figures stand on money green, the other columns on the view's own background.
    const auto cellCorner = [&](int row, const char* field) {
        const QRect cell =
            grid->visualRect(grid->model()->index(row, grid->tableModel()->columnOf(field)));
        return shot.pixelColor(cell.left() + 3, cell.top() + 3);
    };
    EXPECT_EQ(cellCorner(1, "CableLength"), MoneyGreen);
    EXPECT_NE(cellCorner(1, "ItemOrder"), MoneyGreen);
}

// The Image column draws each component's picture (or the line) over its placed name: a screen
// reader reads what the row shows, its description, not the placed name.
TEST_F(CableCalculationsWindow, TheJunctionPicturesAreReadAsTheirDescriptions) {
    openOnPath();
    TCRDBGrid* grid = fmCableCalculations->dgCablePathJunctions;
    const QStringList descriptions = columnTexts(grid, "ComponentDescription");
    ASSERT_EQ(descriptions.size(), 5);
    EXPECT_FALSE(descriptions.first().isEmpty());
    EXPECT_EQ(keyboard_walk::cellNames(grid, grid->tableModel()->columnOf("ComponentName")),
              descriptions);
}

// The all-paths page draws each path's start as its component's picture: a screen reader reads
// the component's description, not its placed name; a start not on the plan shows and reads
// nothing.
TEST_F(CableCalculationsWindow, TheStartPicturesOfThePathsAreReadAsTheirDescriptions) {
    addSegment(1000004, {50, 50}, {150, 250}, "Comp9", "Comp5", "C2");
    openFromPalette();
    showPage(fmCableCalculations->tsAllCablePaths);
    TCRDBGrid* grid = fmCableCalculations->dgCablePathsForPlan;
    ASSERT_EQ(pathRows().size(), 2);
    EXPECT_EQ(keyboard_walk::cellNames(grid, grid->tableModel()->columnOf("StartComponentName")),
              (QStringList{"Light", " "}));
}

TEST_F(CableCalculationsWindow, TheDrawnTypeAndDescriptionFitTheirColumns) {
    openOnPath();
    TCRDBGrid* grid = fmCableCalculations->dgCablePathJunctions;
    screenshotOnRequest(fmCableCalculations, "cable_window");
    QFont typeFont = grid->font();
    typeFont.setPointSize(10);
    QFont descriptionFont = grid->font();
    descriptionFont.setPointSize(11);
    descriptionFont.setBold(true);
    const int indent = 10; // where the drawn text starts in its cell
    const int type = grid->tableModel()->columnOf("CablePathID");
    EXPECT_GT(grid->columnWidth(type),
              QFontMetrics(typeFont).horizontalAdvance("Height + Termination Length") + indent);
    const int description = grid->tableModel()->columnOf("ComponentDescription");
    for (const QString& text : columnTexts(grid, "ComponentDescription"))
        EXPECT_GT(grid->columnWidth(description),
                  QFontMetrics(descriptionFont).horizontalAdvance(text) + indent)
            << text.toStdString();
    // Both fit the window beside the other columns.
    const QHeaderView* header = grid->horizontalHeader();
    EXPECT_LE(header->sectionViewportPosition(type) + header->sectionSize(type),
              grid->viewport()->width());
    // Also when the rows of a long path outgrow the grid's height: there is room for the scroll
    // bar they bring beside the Type column.
    ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_LE(header->sectionViewportPosition(type) + header->sectionSize(type) +
                  grid->verticalScrollBar()->sizeHint().width(),
              grid->viewport()->width());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
}

TEST_F(CableCalculationsWindow, OpeningAndClosingASavedProjectLeavesItSaved) {
    openOnPath();
    click(fmCableCalculations->btClose);
    EXPECT_FALSE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmMainForm->Tag, 0);
}

TEST_F(CableCalculationsWindow, CloseWithTheNewPathNameIsRefusedOnce) {
    renameEnds(NewCablePathID);
    openOnPath(NewCablePathID);
    // The refusal's box takes the focus from the window, as a box in front of it does.
    dialogs().showMessagesAsWindows();
    dialogs().expectMessageText(mbOK, "Please enter a unique Cable Run ID");
    click(fmCableCalculations->btClose);
    waitFor([] { return false; }, 100);
    dialogs().verifyAllUsed();
    EXPECT_EQ(dialogs().shown().size(), 1) << dialogs().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Error);
    EXPECT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->focusWidget(), fmCableCalculations->edCablePathID);
}

TEST_F(CableCalculationsWindow, AfterThePathNameBoxForLeavingTheWindowTypingNamesThePath) {
    renameEnds(NewCablePathID);
    openOnPath(NewCablePathID);
    dialogs().expectMessageText(mbOK, "Please enter a unique Cable Run ID");
    // The user goes to the main window's search box without naming the path.
    click(fmMainForm->edComponentSearch);
    ASSERT_TRUE(waitFor([this] { return !dialogs().shown().isEmpty(); }, 5000));
    dialogs().verifyAllUsed();
    // The box brought them back: what they type names the path.
    ASSERT_TRUE(waitFor([] { return fmCableCalculations->isActiveWindow(); }, 5000));
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::keys("Riser 2");
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "Riser 2");
    EXPECT_TRUE(fmMainForm->edComponentSearch->text().isEmpty());
}

TEST_F(CableCalculationsWindow, WidthFromZeroGoesToOneAndHidingWritesThePenAndTheTotals) {
    openOnPath();
    click(fmCableCalculations->btDecLineWidth);
    EXPECT_EQ(fmCableCalculations->edLineWidth->text(), "0");
    click(fmCableCalculations->btIncLineWidth);
    EXPECT_EQ(fmCableCalculations->edLineWidth->text(), "1");
    EXPECT_EQ(fmCableCalculations->lbDetailsApplied->Tag, 1);
    // The selection's closing at the hand-over compiled the totals of the path as it was.
    EXPECT_EQ(fmMainForm->vtCablePathSummary->recordCount(), 1);
    click(fmCableCalculations->btClose);
    for (int tag : {1000000, 1000001, 1000002, 1000003})
        EXPECT_EQ(end(tag, "LineWidth").toInt(), 1) << tag;
    EXPECT_EQ(fmCableCalculations->lbDetailsApplied->Tag, 0);
    EXPECT_GT(fmMainForm->Tag, 0);
    // The bill of materials ran after the details were written, and with it the summary.
    ASSERT_EQ(fmMainForm->vtCablePathSummary->recordCount(), 1);
    EXPECT_DOUBLE_EQ(fmMainForm->vtCablePathSummary->asFloat("TotalLength"), 3.0);
}

TEST_F(CableCalculationsWindow, ChosenCostItemGoesToTheFirstEndTheSecondEndsAndTheComponents) {
    openOnPath();
    tick(fmCableCalculations->cbSetCostCodeforCableRun);
    EXPECT_TRUE(fmCableCalculations->plCostItemDetails->isVisible());
    QComboBox* lookup = fmCableCalculations->cbCostItemLookup;
    user::choose(lookup, lookup->itemText(lookup->findData("TPS25")));
    ASSERT_EQ(lookup->currentData().toString(), "TPS25");
    EXPECT_EQ(fmCableCalculations->dtCostItemDescription->text(), "2.5mm TPS");
    struct Expect {
        int tag;
        const char* item;
    };
    for (const Expect& e : {Expect{1000000, "TPS25"}, Expect{1000001, "TPS25"}, Expect{1000002, ""},
                            Expect{1000003, "TPS25"}})
        EXPECT_EQ(end(e.tag, "CableSubComponentID").toString(), e.item) << e.tag;
    for (int c : {3, 4, 5})
        EXPECT_EQ(componentItem(c), "TPS25") << c;
    EXPECT_EQ(componentItem(1), "");
}

TEST_F(CableCalculationsWindow, RenamingChangesTheEndsOnEveryPlanAndTakenNamesAreRefused) {
    fmMainForm->pcPlans->Tag = plan + 1;
    // By code: a plan page built from its row, as opening a project builds it.
    fmMainForm->AddPlanTab(PlanRow{.TabSheetCaption = "Upper Floor",
                                   .ImageWidth = 800,
                                   .ImageHeight = 600,
                                   .ImageZoom = "0"},
                           QString(), true);
    addSegment(1000004, {50, 50}, {90, 50}, "Comp1", "Comp2", "C1", plan + 1);
    addSegment(1000006, {50, 50}, {90, 90}, "Comp1", "Comp2", "Taken", plan + 1);
    main_window::showQuietly();
    user::showTab(fmMainForm->pcPlans, fmMainForm->pcPlans->widget(1));
    ASSERT_TRUE(fmMainForm->vtPlanDetails->locate("TabSheetNumber", plan));
    fmMainForm->Tag = 0;
    openOnPath();
    TEdit* box = fmCableCalculations->edCablePathID;
    user::type(box, "Taken", false);
    EXPECT_EQ(fmCableCalculations->lbCablePathIDCheck->text(), "Path ID already used in project");
    EXPECT_FALSE(fmCableCalculations->btClose->isEnabled());
    EXPECT_FALSE(fmCableCalculations->btApplyNewID->isEnabled());
    // Selected with the keys again and typed over; the box turns the comma into a space.
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::keys("Main,Run");
    EXPECT_EQ(box->text(), "Main Run");
    EXPECT_EQ(fmCableCalculations->lbCablePathIDCheck->text(), "Path ID Ok");
    click(fmCableCalculations->btApplyNewID);
    for (int tag : {1000000, 1000003, 1000004, 1000005})
        EXPECT_EQ(end(tag, "CablePathID").toString(), "Main Run") << tag;
    EXPECT_EQ(end(1000006, "CablePathID").toString(), "Taken");
    EXPECT_EQ(fmCableCalculations->lbCablePathIDInTable->text(), "Main Run");
    EXPECT_FALSE(fmCableCalculations->btApplyNewID->isEnabled());
}

TEST_F(CableCalculationsWindow, DeleteAsksThenRemovesThePathFromThePlan) {
    for (int c : {3, 4, 5}) {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        ASSERT_TRUE(t.locate("ComponentTag", c));
        t.edit();
        t.setValue("CableSubComponentID", "TPS25");
        t.post();
    }
    for (int tag : {1000000, 1000001, 1000003}) {
        ASSERT_TRUE(lines().locate("LineTag", tag));
        lines().edit();
        lines().setValue("CableSubComponentID", "TPS25");
        lines().post();
    }
    fmMainForm->Tag = 0;
    openOnPath();
    dialogs().expectMessageText(mbNo, "Ok to delete the Cable Path : C1 ?");
    click(fmCableCalculations->btDeleteCablePath);
    EXPECT_EQ(lines().recordCount(), 4);
    dialogs().expectMessageText(mbYes, "Ok to delete the Cable Path : C1 ?");
    click(fmCableCalculations->btDeleteCablePath);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(lines().isEmpty());
    for (int c : {3, 4, 5})
        EXPECT_EQ(componentItem(c), "") << c;
    EXPECT_GE(fmMainForm->Tag, 10);
    EXPECT_EQ(fmCableCalculations->pcCablePathDetails->currentWidget(),
              fmCableCalculations->tsAllCablePaths);
    EXPECT_FALSE(fmCableCalculations->btDeleteCablePath->isEnabled());
    EXPECT_TRUE(fmCableCalculations->vtCablePathsForPlan->isEmpty());
    EXPECT_TRUE(junctions().isEmpty());
}

TEST_F(CableCalculationsWindow, PaletteButtonOpensTheWindowOnlyOverAPlan) {
    fmMainForm->pcComponents->resize(220, 600);
    QDir().mkpath(pathOf("Components"));
    dialogs().expectMessage(mbOK, "Cannot obtain Components from the file : ");
    // By code: the palette built as the first activation builds it, without its other steps;
    // that activation finds no types in memory.
    fmMainForm->vtComponents->emptyTable();
    fmMainForm->LoadComponentSuite();
    auto* button = fmMainForm->pcComponents->findChild<TButton*>("btCableSpecifications");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Cable Specifications");
    main_window::showQuietly();
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    user::bringIntoSight(button);
    dialogs().expectMessageText(mbOK, "Switch to a Project Plan");
    user::click(button);
    dialogs().verifyAllUsed();
    EXPECT_FALSE(fmCableCalculations->isVisible());
    user::showTab(fmMainForm->pcPlans, fmMainForm->pcPlans->widget(1));
    ASSERT_TRUE(fmMainForm->vtPlanDetails->locate("TabSheetNumber", plan));
    user::click(button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmCableCalculations));
    EXPECT_TRUE(fmCableCalculations->isVisible());
    // Opened from the palette the window lists the plan's paths.
    EXPECT_EQ(fmCableCalculations->vtCablePathsForPlan->recordCount(), 1);
}

TEST_F(CableCalculationsWindow, SummaryPageShowsTheCompiledPathsUnderItsTitles) {
    ASSERT_TRUE(lines().locate("LineTag", 1000000));
    lines().edit();
    lines().setValue("CableSubComponentID", "TPS25");
    lines().post();
    main_window::showQuietly();
    TCRDBGrid* grid = fmMainForm->dgCablePathSummary;
    user::bringIntoSight(grid);
    ASSERT_EQ(fmMainForm->pcPriceInformation->currentWidget(), fmMainForm->tsCablePathSummary);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    grid_checks::expectColumnsShowTheirText(grid);
    grid_checks::expectColumnsShowTheirText(fmMainForm->dgCablePathSummarybyCostItem);
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Plan", "Cable Path ID", "Length (m)", "Cost Item",
                                   "Cost Item  Description", "Category", "Unit", "Buy Price",
                                   "Margin %", "Total Cost", "Margin", "Cost + Margin"}));
    EXPECT_EQ(columnTexts(grid, "TotalPrice"), QStringList{"$7.20"});
    TCRDBGrid* totals = fmMainForm->dgCablePathSummarybyCostItem;
    EXPECT_EQ(columnTexts(totals, "TabSheetCaption"), (QStringList{"", "Ground Floor", ""}));
    EXPECT_EQ(columnTexts(totals, "SubComponentID"), (QStringList{"", "", "TPS25"}));
    // Numeric titles stand at the right of their column, the others at the left.
    grid->resize(900, 300);
    QHeaderView* header = grid->horizontalHeader();
    header->resizeSection(0, 160);
    header->resizeSection(2, 160);
    const QImage image = grid->grab().toImage();
    const QRect band = header->geometry();
    const auto inkColumns = [&](int section) {
        const int left = band.left() + header->sectionViewportPosition(section);
        int first = -1;
        int last = -1;
        for (int x = left + 3; x < left + header->sectionSize(section) - 3; ++x)
            if (darkPixels(image, QRect(x, band.top() + 3, 1, band.height() - 6)) > 0) {
                first = first < 0 ? x - left : first;
                last = x - left;
            }
        return std::pair{first, last};
    };
    const auto [planFirst, planLast] = inkColumns(0);
    const auto [lengthFirst, lengthLast] = inkColumns(2);
    EXPECT_GE(planFirst, 0);
    EXPECT_LT(planFirst, 20);
    EXPECT_LT(planLast, 80);
    EXPECT_GT(lengthFirst, 60);
    EXPECT_GT(lengthLast, 160 - 20);
}

TEST_F(CableCalculationsWindow, AllowancesTypedIntoEveryComponentRowAreKept) {
    // Five components: nine rows, the components on the odd ones.
    addComponent(5, {342, 242}, "Fan");
    addComponent(5, {342, 342}, "Heater");
    addSegment(1000004, {150, 250}, {350, 250}, "Comp5", "Comp6");
    addSegment(1000006, {350, 250}, {350, 350}, "Comp6", "Comp7");
    // By code: the lengths measured as a plan change measures them, on rows set by code.
    fmMainForm->RecalculatePlanCablePathLengths();
    fmMainForm->Tag = 0;
    fmCableCalculations->resize(980, 700);
    openFromPalette();
    TCRDBGrid* grid = fmCableCalculations->dgCablePathJunctions;
    ASSERT_EQ(grid->model()->rowCount(), 9);
    for (int row : {0, 2, 4, 6, 8}) {
        clickCell(grid, row, "CableLength");
        typeText("0.5");
    }
    // Moving on posts the last one.
    clickCell(grid, 1, "ItemOrder");
    EXPECT_EQ(columnTexts(grid, "CableLength"),
              (QStringList{"0.5", "1", "0.5", "2", "0.5", "2", "0.5", "1", "0.5"}));
    EXPECT_EQ(fmCableCalculations->lbJunctionsTotal->text(), "8.50");
    click(fmCableCalculations->btClose);
    // The first end and every second end hold the allowance at their component.
    for (int tag : {1000000, 1000001, 1000003, 1000005, 1000007})
        EXPECT_DOUBLE_EQ(end(tag, "CableLengthComponent").toDouble(), 0.5) << tag;
    for (int tag : {1000002, 1000004, 1000006})
        EXPECT_DOUBLE_EQ(end(tag, "CableLengthComponent").toDouble(), 0.0) << tag;
}

TEST_F(CableCalculationsWindow, ALengthThatIsNoNumberIsRefusedWithAMessage) {
    openFromPalette();
    TCRDBGrid* grid = fmCableCalculations->dgCablePathJunctions;
    clickCell(grid, 0, "CableLength");
    typeText("0.3");
    clickCell(grid, 2, "CableLength");
    typeText("1,5");
    dialogs().expectMessageText(mbOK, "'1,5' is not a valid number");
    clickCell(grid, 4, "CableLength");
    EXPECT_TRUE(waitFor([this] { return dialogs().pendingAnswers() == 0; }, 2000));
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Error);
    // The message shows what was typed as it was typed, a backslash included.
    typeText("2\\5");
    dialogs().expectMessageText(mbOK, "'2\\5' is not a valid number");
    clickCell(grid, 2, "CableLength");
    EXPECT_TRUE(waitFor([this] { return dialogs().pendingAnswers() == 0; }, 2000));
    clickCell(grid, 4, "CableLength");
    typeText("0.25");
    clickCell(grid, 0, "ItemOrder");
    EXPECT_EQ(columnTexts(grid, "CableLength"), (QStringList{"0.3", "1", "0", "2", "0.25"}));
    click(fmCableCalculations->btClose);
    EXPECT_DOUBLE_EQ(end(1000000, "CableLengthComponent").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(end(1000001, "CableLengthComponent").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(end(1000003, "CableLengthComponent").toDouble(), 0.25);
}

TEST_F(CableCalculationsWindow, TheAllPathsPageIsBuiltAnewOnEveryShowing) {
    // Another window takes the focus while the window is closed (the main window does in the
    // program), so that showing it again activates it.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    const auto focusElsewhere = [&elsewhere] {
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    };
    openFromPalette();
    showPage(fmCableCalculations->tsAllCablePaths);
    EXPECT_EQ(pathRows(), QStringList{"C1 3"});
    click(fmCableCalculations->btClose);
    ASSERT_FALSE(fmCableCalculations->isVisible());
    focusElsewhere();

    // Meanwhile the plan's scale doubles and a second path is drawn.
    setMarkedDistance(2);
    addSegment(1000004, {50, 50}, {150, 250}, "Comp3", "Comp5", "C2");
    setEnd(1000004, "CableSubComponentID", "TPS25");
    openFromPalette();
    showPage(fmCableCalculations->tsAllCablePaths);
    EXPECT_EQ(pathRows(), (QStringList{"C1 6", "C2 4.5 TPS25"}));
    EXPECT_EQ(fmCableCalculations->dgCablePathsForPlan->model()->rowCount(), 2);
    click(fmCableCalculations->btClose);
    focusElsewhere();

    // A new plan without paths lists none of the other plan's.
    fmMainForm->pcPlans->Tag = plan + 1;
    // By code: a plan page built from its row, as opening a project builds it.
    fmMainForm->AddPlanTab(PlanRow{.TabSheetCaption = "Upper Floor",
                                   .ImageWidth = 800,
                                   .ImageHeight = 600,
                                   .ImageZoom = "0"},
                           QString(), true);
    main_window::showQuietly();
    user::showTab(fmMainForm->pcPlans,
                  fmMainForm->pcPlans->widget(fmMainForm->pcPlans->count() - 1));
    ASSERT_EQ(currentPlanNumber(*fmMainForm), plan + 1);
    // The new plan has no markers. The window measures them as it opens, and the recalculation of
    // the plan's lengths it then runs measures them again: each says so.
    const QString noMarkers = "Please set up Measurement Markers for this plan ...";
    dialogs().expectMessage(mbOK, noMarkers);
    dialogs().expectMessage(mbOK, noMarkers);
    openFromPalette();
    dialogs().verifyAllUsed();
    EXPECT_EQ(fmCableCalculations->pcCablePathDetails->tabText(1),
              "All Cable Paths for Upper Floor");
    EXPECT_TRUE(pathRows().isEmpty());
    EXPECT_TRUE(junctions().isEmpty());
    click(fmCableCalculations->btClose);
    EXPECT_FALSE(fmCableCalculations->isVisible());
}

TEST_F(CableCalculationsWindow, AComponentOnTwoPathsKeepsTheOtherPathsCostItem) {
    // Comp4 is also on C2, priced with TPS15; C1 wrote TPS25 to it last.
    addCostItem("TPS15", "1.5mm TPS", 1.5, 20);
    addComponent(5, {242, 42}, "Fan");
    addSegment(1000004, {150, 50}, {250, 50}, "Comp4", "Comp6", "C2");
    for (int tag : {1000004, 1000005})
        setEnd(tag, "CableSubComponentID", "TPS15");
    for (int tag : {1000000, 1000001, 1000003})
        setEnd(tag, "CableSubComponentID", "TPS25");
    setComponentItem(6, "TPS15");
    for (int c : {3, 4, 5})
        setComponentItem(c, "TPS25");
    // By code: the lengths measured as a plan change measures them, on rows set by code.
    fmMainForm->RecalculatePlanCablePathLengths();
    fmMainForm->Tag = 0;
    openOnPath();
    ASSERT_TRUE(fmCableCalculations->cbSetCostCodeforCableRun->isChecked());
    tick(fmCableCalculations->cbSetCostCodeforCableRun);
    for (int tag : {1000000, 1000001, 1000003})
        EXPECT_EQ(end(tag, "CableSubComponentID").toString(), "") << tag;
    EXPECT_EQ(componentItem(3), "");
    EXPECT_EQ(componentItem(5), "");
    EXPECT_EQ(componentItem(4), "TPS15");
    EXPECT_EQ(componentItem(6), "TPS15");

    // Priced again, then deleted: Comp4 goes back to C2's cost item.
    tick(fmCableCalculations->cbSetCostCodeforCableRun);
    QComboBox* lookup = fmCableCalculations->cbCostItemLookup;
    user::choose(lookup, lookup->itemText(lookup->findData("TPS25")));
    ASSERT_EQ(lookup->currentData().toString(), "TPS25");
    EXPECT_EQ(componentItem(4), "TPS25");
    dialogs().expectMessageText(mbYes, "Ok to delete the Cable Path : C1 ?");
    click(fmCableCalculations->btDeleteCablePath);
    EXPECT_EQ(componentItem(3), "");
    EXPECT_EQ(componentItem(4), "TPS15");
    EXPECT_EQ(end(1000004, "CableSubComponentID").toString(), "TPS15");
}

} // namespace
