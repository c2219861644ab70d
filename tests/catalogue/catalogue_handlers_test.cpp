// The main window's catalogue table handlers: change counting, new-row defaults, choice lists
// and the default product range check.
#include "catalogue/fm_edit_component_details.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

#include <QDir>

namespace {

// Drives the catalogue tables through the main window and checks what their handlers do on append,
// post, delete and suite load. Each step changes a table row, and the effects are read back from
// the row itself, from the change count in the vtComponents Tag, and from the labels, buttons and
// filter box of the component editor. The windows are global objects created by the base fixture,
// so m is fetched after its set-up and must be fetched again whenever a test rebuilds them.
class CatalogueHandlers : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        m = fmMainForm;
    }
    TfmMainForm* m = nullptr;
};

} // namespace

TEST_F(CatalogueHandlers, PostsCountChangesExceptWhileTheLegendIsCompiled) {
    fmEditComponentDetails->show();
    // The Tag holds the highest type number so far, so the appended row takes 1010 + 1 = 1011.
    m->lbMaximumComponentTypeID->Tag = 1010;
    m->vtComponents->append();
    EXPECT_EQ(m->vtComponents->asInteger("ComponentTypeID"), 1011);
    EXPECT_EQ(m->vtComponents->asString("ShowOnList"), "1");
    EXPECT_FALSE(m->vtComponents->asBoolean("InSelector"));
    m->vtComponents->post();
    EXPECT_EQ(m->vtComponents->Tag, 1);
    EXPECT_TRUE(fmEditComponentDetails->btSaveComponentDataOnExit->isEnabled());
    // After the post no row is in edit, so only the save on exit is offered.
    EXPECT_FALSE(fmEditComponentDetails->btSaveComponentChanges->isEnabled());

    // A non-zero Tag here marks the legend as being compiled; the post below then leaves the count
    // at 1.
    m->plComponentLegend->Tag = 1;
    m->vtComponents->edit();
    m->vtComponents->setValue("Legend", 3);
    m->vtComponents->post();
    EXPECT_EQ(m->vtComponents->Tag, 1);
    // Must be cleared before the delete, which is expected to count and bring the total to 2.
    m->plComponentLegend->Tag = 0;

    m->vtComponents->deleteRecord();
    EXPECT_EQ(m->vtComponents->Tag, 2);
}

TEST_F(CatalogueHandlers, NewCostItemsGetDefaultsAndTheirCategoryJoinsTheLists) {
    m->vtSubComponents->append();
    EXPECT_EQ(m->vtSubComponents->asString("SubComponentUnit"), "each");
    EXPECT_EQ(m->vtSubComponents->asString("SubComponentID").size(), 12);
    m->vtSubComponents->setValue("SubComponentIDView", "A1");
    m->vtSubComponents->setValue("SubComponentCategory", "CABLE");
    m->vtSubComponents->setValue("SubComponentProductRange", "GOLD");
    // A negative cost is not refused: the post stores it as zero.
    m->vtSubComponents->fieldByName("SubComponentUnitCost").setAsCurrency(Currency::fromInt(-5));
    m->vtSubComponents->post();
    // Read while the first item is still the current row; the second append moves off it.
    const QString firstCode = m->vtSubComponents->asString("SubComponentID");
    EXPECT_EQ(m->vtSubComponents->asCurrency("SubComponentUnitCost"), Currency());
    EXPECT_TRUE(m->vtSubComponentCategories->locate("SubComponentCategory", "CABLE"));
    EXPECT_EQ(fmEditComponentDetails->cbCostItemCategoryFilter->findText("CABLE") >= 0, true);
    // The first range becomes the default when none is set.
    EXPECT_EQ(fmEditComponentDetails->lbDefaultProductRange->text(), "GOLD");

    // Posting again adds nothing.
    m->vtSubComponents->edit();
    m->vtSubComponents->post();
    EXPECT_EQ(m->vtSubComponentCategories->recordCount(), 1);
    // " - Show All - " and the one category.
    EXPECT_EQ(fmEditComponentDetails->cbCostItemCategoryFilter->count(), 2);

    m->vtSubComponents->append();
    m->vtSubComponents->setValue("SubComponentIDView", "A2");
    m->vtSubComponents->post();
    // Both items are normally added within one second, so a code made from the time alone would
    // repeat.
    EXPECT_NE(m->vtSubComponents->asString("SubComponentID"), firstCode);
}

TEST_F(CatalogueHandlers, AnInvalidDefaultRangeIsReported) {
    // The range the editor's range box chose in an earlier run, which the settings file keeps;
    // the suite no longer has it.
    destroyWindows();
    // Written while no windows exist, so that the new ones pick up GOLD as they are created.
    writeFile(settings_window::fileName, "[Settings]\r\nDefaultProductRange=GOLD\r\n");
    createWindows();
    // The earlier pointer belonged to the destroyed window.
    m = fmMainForm;
    ASSERT_EQ(fmEditComponentDetails->lbDefaultProductRange->text(), "GOLD");
    QDir().mkpath(pathOf("Components"));
    // The only cost item is in the range STD, which leaves the stored default GOLD without a
    // match.
    writeFile("Components/Components.txt", "~SubComponents~\r\nA1,Item,CAT,each,1,10,STD\r\n");
    settings_window::typeAlone(
        {{fmComponentView->edComponentConfigurationFilename, "Components\\Components.txt"},
         {fmComponentView->edLocationOfComponentImageFiles, "Components\\"}});
    // Queued before the load, because the message appears while LoadComponentSuite is still
    // running.
    dialogs().expectMessageText(mbOK, "Please check ... \nDefault Cost Item Product Range\n"
                                      "Setting ...   GOLD   is invalid");
    m->LoadComponentSuite();
    // The range box is left showing so that a valid default can be picked.
    EXPECT_FALSE(fmEditComponentDetails->cbDefaultProductRange->isHidden());
}
