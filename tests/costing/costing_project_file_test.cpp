// A project read from its file is totalled and counted once at the end of the reading, and its
// order comments attach to the counted order rows, so that saving it again keeps them.
#include "project/save_support.h"

#include "common/text_file.h"
#include "costing/costing_views.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"

namespace {

// Gives the catalogue one type and the one item it is made of, so that a project file naming type
// 10 can be priced both by the rates in its rows and by its bill of materials. One Double Socket
// takes 2.5 m of TPS25 at 10 plus 20 percent, which is 2.5 x 12 = $30.00.
class CostedProjectFile : public ProjectSaveFixture {
protected:
    void SetUp() override {
        ProjectSaveFixture::SetUp();
        settings_window::openAlone();
        settings_window::type(fmComponentView->edDefaultNotesFilespec, "Default Notes.txt");
        settings_window::closeAlone();
        writeFile("Default Notes.txt", "Call first\r\n~URLS~\r\n");
        TfmMainForm* m = fmMainForm;
        test_rows::add(*m->vtComponents, test_rows::Type{.ComponentTypeID = 10,
                                                         .ComponentDescription = "Double Socket",
                                                         .TabName = "Power",
                                                         .ShowOnList = "1"});
        m->vtSubComponents->append();
        m->vtSubComponents->setValue("SubComponentID", "TPS25");
        m->vtSubComponents->setValue("SubComponentIDView", "TPS25");
        m->vtSubComponents->setValue("SubComponentDesc", "TPS 2.5mm");
        m->vtSubComponents->setValue("SubComponentCategory", "Cable");
        m->vtSubComponents->setValue("SubComponentUnit", "m");
        m->vtSubComponents->setValue("SubComponentUnitCost",
                                     QVariant::fromValue(Currency::fromInt(10)));
        m->vtSubComponents->setValue("SubComponentMarkupPercent", 20.0);
        m->vtSubComponents->post();
        m->vtSubComponentsBOM->append();
        m->vtSubComponentsBOM->setValue("ComponentTypeID", 10);
        m->vtSubComponentsBOM->setValue("SubComponentID", "TPS25");
        m->vtSubComponentsBOM->setValue("SubComponentIDView", "TPS25");
        m->vtSubComponentsBOM->setValue("Qty", 2.5);
        m->vtSubComponentsBOM->post();
        // The change count starts from zero here, after the catalogue rows are in, so that the
        // test can tell whether opening a project adds to it.
        m->Tag = 0;
    }
};

TEST_F(CostedProjectFile, OpenedTotalledAndSavedAgainWithItsOrderComment) {
    const QString file = "Jones as at 2024-03-05 14-07-09.txt";
    // Two sockets at 20.00 under a markup of 1.5 give components of 2 x 20 x 1.5 = $60.00. Their
    // bill of materials is 2 x 2.5 m x 12, also $60.00, without that markup. The second order
    // comment names an item that no component uses.
    ASSERT_TRUE(writeTextFileAtomically(
        pathOf("Projects/" + file),
        {"PROJECT,1.5,Last Saved : 2024-03-05 14-07-09,,N",
         "COMPONENT,1,Ground,1,10,Double Socket,10,20,20.00,0.00,,0,0,",
         "COMPONENT,1,Ground,2,10,Double Socket,30,20,20.00,0.00,,0,0,",
         "ORDERCOMMENT,C,TPS25,0,Bring 100m", "ORDERCOMMENT,C,GONE,0,Not in the project"}));
    TfmMainForm* m = fmMainForm;
    m->OpenNominatedProject("Projects\\" + file);
    EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join("\n").toStdString();

    EXPECT_EQ(m->dtComponentsTotal->text(), "$60.00");
    EXPECT_EQ(m->dtProjectBOMTotal->text(), "$60.00");
    ASSERT_EQ(m->vtOrderComments->recordCount(), 1);
    EXPECT_EQ(m->vtOrderComments->asString("OrderComments"), "Bring 100m");
    // Two sockets of 2.5 m each. A count taken after the first row would give 2.5, and one taken
    // twice 10.
    EXPECT_DOUBLE_EQ(m->vtOrderComments->asFloat("TotalQty"), 5);
    EXPECT_EQ(m->Tag, 0);

    m->SaveProject("User");
    QStringList saved;
    // The save writes a new file under a later time, so these lines come from the save and not
    // from the file opened above.
    ASSERT_TRUE(readTextLines(pathOf("Projects/Jones as at 2024-03-06 10-00-00.txt"), saved,
                              ProjectFileLimit));
    EXPECT_TRUE(saved.contains("ORDERCOMMENT,C,TPS25,0,Bring 100m"));
    // An item no longer in the project has nothing to order: it is not written.
    EXPECT_FALSE(saved.join("\n").contains("GONE"));
}

// Rates a file holds past what a job can are held to the limit, so the total cannot wrap to a
// negative sum: it is the total of rates at the limit.
TEST_F(CostedProjectFile, RatesNearTheCurrencyLimitGiveATotalThatCannotWrap) {
    TfmMainForm* m = fmMainForm;
    // Opens a project of two sockets at the given rate and returns the components total as shown.
    // The checks inside are EXPECT because a fatal ASSERT can stand only in a function that
    // returns void.
    const auto open = [&](const QString& name, const QString& rate) {
        const QString file = name + " as at 2024-03-05 14-07-09.txt";
        EXPECT_TRUE(writeTextFileAtomically(
            pathOf("Projects/" + file),
            {"PROJECT,1.5,Last Saved : 2024-03-05 14-07-09,,N",
             "COMPONENT,1,Ground,1,10,Double Socket,10,20," + rate + ",0.00,,0,0,",
             "COMPONENT,1,Ground,2,10,Double Socket,30,20," + rate + ",0.00,,0,0,"}));
        m->OpenNominatedProject("Projects\\" + file);
        EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join("\n").toStdString();
        return m->dtComponentsTotal->text();
    };
    const QString atLimit = open("Limit", "99999999.99");
    EXPECT_TRUE(atLimit.startsWith("$")) << atLimit.toStdString();
    // Twice this rate is 922337203685477.5808, one ten-thousandth more than a signed 64-bit count
    // of ten-thousandths can hold, and the markup of 1.5 comes on top.
    const QString past = open("Big", "461168601842738.7904");
    // The next line reads the row the table stands on, so the move must succeed. It shows that the
    // stored rate itself is held to the limit, not just the sum.
    ASSERT_TRUE(m->vtPlacedComponents->locate("ComponentTag", 2));
    EXPECT_EQ(m->vtPlacedComponents->asCurrency("StandardRate"), JobAmountLimit);
    EXPECT_EQ(past, atLimit);
    EXPECT_FALSE(past.contains('-')) << past.toStdString();
}

} // namespace
