// A contractor's first own component, as a new user makes it: added in the editor, given a bill
// of materials of two cost items and priced from it, placed on a plan, the project saved, and
// after a restart the component is on its palette page.
#include "catalogue/catalogue_settings.h"
#include "catalogue/component_bom.h"
#include "catalogue/fm_edit_component_details.h"
#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "platform/table/db_grid.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"

namespace {

class NewComponentRun : public ProgramWindowsFixture {
protected:
    NewComponentRun() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyResource("Components"));
        QDir(folder()).mkpath("Projects");
        QDir(folder()).mkpath("TabImages");
        // The settings file leaves the plan grid off; the folders are the settings' own.
        writeFile(settings_window::fileName, settings_window::gridOff);
        createWindows();
        ASSERT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        ASSERT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        ASSERT_FALSE(fmComponentView->cbGridVisible->isChecked());
        fmMainForm->LoadComponentSuite();
    }
    void TearDown() override {
        if (fmEditComponentDetails)
            fmEditComponentDetails->hide();
        ProgramWindowsFixture::TearDown();
    }
};

} // namespace

TEST_F(NewComponentRun, OutdoorLightIsAddedPricedPlacedAndKept) {
    TfmMainForm* m = fmMainForm;
    TfmEditComponentDetails* e = fmEditComponentDetails;
    withoutQtWarningCheck([m] {
        m->resize(1400, 900);
        m->show();
        QCoreApplication::processEvents();
    });

    // Add it and fill in the details page.
    dialogs().expectMessageText(mbYes, "Ok to Add a New Component ?");
    user::click(m->btAddComponent);
    ASSERT_TRUE(e->isVisible());
    const int type = m->vtComponents->asInteger("ComponentTypeID");
    EXPECT_GT(type, 1000);
    user::setTyped(e->cbComponentCategory, "LIGHTS");
    user::enter(e->edComponentDescription, "Outdoor Light");
    // The starter suite's flood light shows that symbol too.
    dialogs().expectMessage(mbOK, "Image now used on Components");
    user::choose(e->cbImageFiles, "Outdoor Flood Light");
    dialogs().verifyAllUsed();
    // The pick posted the type with what was typed, and the check of who else shows the symbol
    // refreshed the editor: Save Changes waits for the next edit.
    EXPECT_FALSE(e->btSaveComponentChanges->isEnabled());
    ASSERT_EQ(m->vtComponents->state(), TableState::Browse);
    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", type));
    EXPECT_EQ(m->vtComponents->asString("ComponentDescription"), "Outdoor Light");

    // Two cost items on the calculator page, the second one twice.
    user::turnTo(e->pcComponentTools, e->tsComponentCalculator);
    EXPECT_EQ(e->lbWindowConfiguration->text(), "CCF");
    VirtualTable* items = m->vtSubComponents;
    items->first();
    user::click(e->btAddToBOM);
    items->next();
    user::click(e->btAddToBOM);
    VirtualTable* bom = m->vtSubComponentsBOM;
    ASSERT_EQ(bom->recordCount(), 2);
    bom->edit();
    bom->setValue("Qty", 2.0);
    bom->post();
    user::click(e->btBOMRecalculate);
    Currency expected;
    for (bom->first(); !bom->eof(); bom->next())
        if (countsInBOMTotal(bom->asString("ProductRange"), defaultProductRange()))
            expected += bom->asCurrency("MarkedUpCost");
    EXPECT_NE(expected, Currency());
    EXPECT_EQ(e->componentBOMTotal(), expected);
    user::click(e->btUpdatePriceFromCalculator);
    EXPECT_EQ(m->vtComponents->asCurrency("StandardRate"), expected);

    // Closing saves the suite; the palette gets the new button.
    user::click(e->btComponentEditClose);
    ASSERT_FALSE(e->isVisible());
    EXPECT_EQ(m->vtComponents->Tag, 0);
    EXPECT_TRUE(readFile("Components/Components.txt").contains(",Outdoor Light,"));
    auto* button = m->findChild<TSpeedButton*>("sb" + QString::number(type));
    ASSERT_NE(button, nullptr);

    // Placed on a plan and the project saved.
    m->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "Garden", .ImageWidth = 1200, .ImageHeight = 900, .ImageZoom = "0"},
        QString(), true);
    PlanPage* page = m->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    user::bringIntoSight(button);
    user::click(button);
    user::clickAt(page->surface(), QPoint(300, 200));
    ASSERT_TRUE(m->vtPlacedComponents->locate("ComponentTypeID", type));
    EXPECT_EQ(m->vtPlacedComponents->asString("ComponentDescription"), "Outdoor Light");
    user::set(m->edProjectName, "Garden Job");
    ASSERT_TRUE(m->SaveProject("User"));

    // Restarted, the program shows it on the LIGHTS page of its palette.
    destroyWindows();
    createWindows();
    fmMainForm->LoadComponentSuite();
    auto* again = fmMainForm->findChild<TSpeedButton*>("sb" + QString::number(type));
    ASSERT_NE(again, nullptr);
    // The caption is fitted to the button; the full one is kept with it.
    EXPECT_EQ(again->property("paletteFullCaption").toString(), "Outdoor Light");
    QWidget* tab = again->parentWidget();
    while (tab && fmMainForm->pcComponents->indexOf(tab) < 0)
        tab = tab->parentWidget();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(fmMainForm->pcComponents->tabText(fmMainForm->pcComponents->indexOf(tab)), "LIGHTS");
    ASSERT_TRUE(fmMainForm->vtComponents->locate("ComponentTypeID", type));
    EXPECT_EQ(fmMainForm->vtComponents->asCurrency("StandardRate"), expected);
}
