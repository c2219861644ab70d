// Loading the component suite into the main window's palette, selecting on it, saving the suite
// and the reload offer, with the program's windows.
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/palette_category_bar.h"
#include "common/text_file.h"
#include "costing/costing_views.h"
#include "platform/table/db_grid.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/golden_file.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The load shows this text for the fixture line whose rate, "12x", is not a number. The comparison
// is with the whole message, so it also fixes that the path is reported with a forward slash
// although the tests type it with a backslash. Type 1013 is left out of the palette and the load
// goes on, so a test that loads the fixture has to expect this message first.
const QString BadRateLine = "An error occurred while reading this line from the components "
                            "file\n\n,LIGHTING,1013,Bad Rate,,12x,1,1,,,,,,,,\n\nPlease check "
                            "and correct this line.\n\nComponent file name : "
                            "Components/Components.txt";

class Palette : public ProgramWindowsFixture {
protected:
    // The paths are typed into the settings before any test loads, because LoadComponentSuite
    // takes no arguments. The width of 163 is what the button checks build on: the buttons come
    // out 20 narrower, at 143.
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        m = fmMainForm;
        setSuite("Components\\Components.txt", "Components\\");
        m->pcComponents->resize(163, 600);
    }
    // Changes the settings only; nothing is loaded until the test calls LoadComponentSuite. The
    // suite file and the symbol folder are separate, so a test can break one and leave the other
    // good.
    void setSuite(const QString& file, const QString& images) {
        settings_window::typeAlone({{fmComponentView->edComponentConfigurationFilename, file},
                                    {fmComponentView->edLocationOfComponentImageFiles, images}});
    }
    // Puts the fixture in place without loading it. The three symbols for the reserved pages are
    // not copied, which lets a test see that the load writes them itself. Calling it again has to
    // bring the original text back, as the product range test edits the file between loads.
    void useFixtureSuite() {
        QDir().mkpath(pathOf("Components"));
        copyFixture("catalogue/Components.txt", "Components/Components.txt");
        for (const char* symbol : {"Double Socket.bmp", "LED Downlight.bmp", "Wall Light.bmp"})
            copyResource(QString("Components/") + symbol);
    }
    // The bad line's message is expected before the load, since the load itself brings it up.
    void loadFixtureSuite() {
        useFixtureSuite();
        dialogs().expectMessageText(mbOK, BadRateLine);
        m->LoadComponentSuite();
    }
    // Another user saves the suite file: its time moves on by some seconds.
    void anotherUserSavesTheSuite(int seconds) {
        // The file is opened only because setFileTime works on an open file; its content stays as
        // it was. Only the time tells the program of a save, so a reload afterwards finds the same
        // components.
        QFile suite(pathOf("Components/Components.txt"));
        ASSERT_TRUE(suite.open(QIODevice::ReadWrite));
        ASSERT_TRUE(suite.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                      QFileDevice::FileModificationTime));
        suite.close();
        // Without a difference from the stamp taken at the load, a test that expects no offer
        // would pass for the wrong reason. A failed ASSERT in here leaves only this helper; the
        // calling test runs on with the failure recorded.
        ASSERT_NE(m->lbComponentFileDateStamp->text(), m->GetComponentFileDateTime());
    }
    // One "object name=caption" entry per page, in tab order. The object name is "ts" and the
    // category without its blanks, so CIRCUIT COUNTER gives "tsCIRCUITCOUNTER=CIRCUIT COUNTER".
    QStringList pageNames() const {
        QStringList names;
        for (int i = 0; i < m->pcComponents->count(); ++i)
            names << m->pcComponents->widget(i)->objectName() + "=" + m->pcComponents->tabText(i);
        return names;
    }
    // Null when the type has no button. The search runs at every call, so it finds the new button
    // after a reload has rebuilt the palette, where a kept pointer would be stale.
    TSpeedButton* button(int type) const {
        return m->findChild<TSpeedButton*>("sb" + QString::number(type));
    }
    // A palette button clicked, its category's page turned to first.
    static void press(QAbstractButton* b) {
        user::bringIntoSight(b);
        user::click(b);
    }
    TfmMainForm* m = nullptr;
};

} // namespace

// One load is checked from several sides: pages, records, buttons, the editor's lists and the
// files written. The six cases below are the six records, so each loaded type is looked at once.
TEST_F(Palette, FixtureSuiteBuildsPagesButtonsAndSearchRows) {
    loadFixtureSuite();
    EXPECT_EQ(pageNames(), (QStringList{"tsSOCKETS=SOCKETS", "tsLIGHTING=LIGHTING",
                                        "tsCIRCUITCOUNTER=CIRCUIT COUNTER",
                                        "tsCABLECALCULATIONS=CABLE CALCULATIONS"}));
    EXPECT_EQ(m->pcComponents->currentIndex(), 0);
    // Type 901 without 902: nothing is added.
    EXPECT_EQ(m->vtComponents->recordCount(), 6);
    // The main table's Tag is above zero when there are changes the suite file does not have yet.
    // Reading a suite must leave it at 0, even when a line was rejected.
    EXPECT_EQ(m->vtComponents->Tag, 0);
    EXPECT_EQ(m->vtComponentSearch->recordCount(), 6);

    struct Case {
        const char* name;
        int type, height;
        QString page;
    } cases[] = {{"first socket", 1001, 24, "fpSOCKETS"},
                 {"second socket", 1002, 24, "fpSOCKETS"},
                 {"first light", 1012, 33, "fpLIGHTING"},
                 {"last light", 1014, 33, "fpLIGHTING"},
                 {"circuit counter", 900, 24, "fpCIRCUITCOUNTER"},
                 {"measurement marker", 901, 24, "fpCABLECALCULATIONS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type number ties everything together: it is in the button's object name, in its Tag
        // and in the record that supplies the description.
        TSpeedButton* b = button(c.type);
        ASSERT_NE(b, nullptr) << c.type;
        EXPECT_EQ(b->Tag, c.type);
        EXPECT_EQ(b->width(), 143);
        EXPECT_EQ(b->height(), c.height) << c.type;
        EXPECT_EQ(b->parentWidget()->objectName(), c.page) << c.type;
        // A screen reader reads the description as it stands, not the blanks that fit it.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(reader, nullptr);
        const QString name = reader->text(QAccessible::Name);
        EXPECT_EQ(name, name.trimmed());
        ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", c.type));
        EXPECT_EQ(name, m->vtComponents->asString("ComponentDescription").trimmed());
    }
    // The line with the bad rate must not leave a button behind.
    EXPECT_EQ(button(1013), nullptr);
    EXPECT_EQ(m->plComponents->Tag, 143);
    // A page's Tag adds up the height used so far: 3 at the top, then each button's height and a
    // gap of 3. Two sockets of 24 give 3 + 2 * 27 = 57, and two lights of 33 give 3 + 2 * 36 = 75
    // on the next page.
    EXPECT_EQ(static_cast<TTabSheet*>(m->pcComponents->widget(0))->Tag, 3 + 2 * (24 + 3));
    EXPECT_EQ(static_cast<TTabSheet*>(m->pcComponents->widget(1))->Tag, 3 + 2 * (33 + 3));
    EXPECT_EQ(m->lbCircuitCounterSubs->text(), "1012 1013 0");
    EXPECT_EQ(m->imMeasurementMarker->Tag, 3);
    // The highest type number among the loaded components, here the last light's.
    EXPECT_EQ(m->lbMaximumComponentTypeID->Tag, 1014);
    EXPECT_EQ(fmEditComponentDetails->cbComponentCategory->count(), 4);
    // The first range met became the default, so the range check is satisfied.
    EXPECT_EQ(fmEditComponentDetails->lbDefaultProductRange->text(), "STD");
    EXPECT_EQ(fmEditComponentDetails->cbDefaultProductRange->currentText(), "STD");
    // The suite helper copied none of these, so the load wrote them. All three are there although
    // the suite has no type 902.
    for (const char* symbol : {"Circuit Counter 16x16.bmp", "Measurement Marker 16x16.bmp",
                               "Cable Path Junction 16x16.bmp"})
        EXPECT_TRUE(exists(QString("Components/") + symbol)) << symbol;
}

// The "Product Ranges" columns of the two summary grids and the premium totals of the project
// page come with a suite that has ranges and go with one that has none.
TEST_F(Palette, ProductRangeColumnsAndPremiumTotalsFollowTheSuitesRanges) {
    main_window::showQuietly();
    // The column is found by its field name, as its position may change. The test for -1 comes
    // first so that a missing column counts as not shown and is never passed on to the grid.
    const auto rangesColumnShown = [&](TCRDBGrid* grid) {
        const int column = grid->tableModel()->columnOf("ProductRanges");
        return column >= 0 && !grid->isColumnHidden(column) &&
               grid->model()->headerData(column, Qt::Horizontal).toString() == "Product Ranges";
    };
    // The order matters: the middle case must take the columns away, and the last shows that they
    // come back after having been hidden.
    struct Case {
        const char* name;
        bool ranges;
    } cases[] = {
        {"suite with ranges", true}, {"suite without ranges", false}, {"ranges again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from the untouched fixture, or the third would still read the file
        // the second one stripped.
        useFixtureSuite();
        if (!c.ranges) {
            QFile file(pathOf("Components/Components.txt"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray suite = file.readAll();
            file.close();
            // Only a range at the very end of a line is removed, and its comma stays, so the
            // number of fields is the same. The bad line ends in a comma already and is not
            // altered, which is why the same message is expected in all three rounds.
            suite.replace(",STD\r\n", ",\r\n").replace(",PREMIUM\r\n", ",\r\n");
            ASSERT_TRUE(writeFile("Components/Components.txt", suite));
        }
        m->ClearComponentSuite();
        dialogs().expectMessageText(mbOK, BadRateLine);
        m->LoadComponentSuite();
        dialogs().verifyAllUsed();
        // Makes sure the edit really emptied the list of ranges before the columns are judged by
        // it.
        ASSERT_EQ(m->vtSubComponentProductRanges->isEmpty(), !c.ranges);
        EXPECT_EQ(rangesColumnShown(m->dgSumByType), c.ranges);
        EXPECT_EQ(rangesColumnShown(m->dgCommentsByTypeAndComment), c.ranges);
        // isVisibleTo asks whether the control would show if its page did, so the project page
        // need not be the current tab.
        EXPECT_EQ(m->dtProductRangeExtra->isVisibleTo(m->tsProjectDetails), c.ranges);
        EXPECT_EQ(m->dtTotalIncludingPremium->isVisibleTo(m->tsProjectDetails), c.ranges);
        EXPECT_EQ(m->plProductRangeControls->isVisibleTo(m->tsProjectDetails), c.ranges);
    }
}

TEST_F(Palette, ButtonsAreAtMost200Wide) {
    // Taking off the usual 20 would give 280; the upper limit of 200 applies instead.
    m->pcComponents->resize(300, 600);
    loadFixtureSuite();
    EXPECT_EQ(button(1001)->width(), 200);
}

// Saving moves the old text to the .bak file, writes the new one and reloads. The fixture opens
// with SOCKETS and the saved file with LIGHTING, so the first tab's caption shows which of the two
// the palette was built from.
TEST_F(Palette, SavingWritesTheGoldenFileAndKeepsTheOldOneAsBackup) {
    loadFixtureSuite();
    const QByteArray original = readFile("Components/Components.txt");
    ASSERT_TRUE(fmEditComponentDetails->SaveComponentData());
    EXPECT_TRUE(
        matchesGoldenFile(readFile("Components/Components.txt"), "catalogue/Components.saved.txt"));
    EXPECT_EQ(readFile("Components/Components.bak"), original);
    EXPECT_EQ(m->vtComponents->Tag, 0);
    // The reload after the save rebuilt the palette from the new file.
    EXPECT_EQ(m->pcComponents->tabText(0), "LIGHTING");
    EXPECT_NE(button(1001), nullptr);
    EXPECT_FALSE(fmEditComponentDetails->btSaveComponentDataOnExit->isEnabled());
}

TEST_F(Palette, SuiteThatCannotBeWrittenIsReportedAndLeftAlone) {
    loadFixtureSuite();
    const QByteArray original = readFile("Components/Components.txt");
    // A full disk makes the write fail.
    setWriteFailureAfterBytesForTesting(10);
    // The message gives the reason rather than a guess.
    dialogs().expectMessage(mbOK, "no space left on device");
    // The bad line's message from the load is in this list already, so the save is judged by the
    // one text it adds.
    const qsizetype shownBefore = dialogs().shownTexts().size();
    EXPECT_FALSE(fmEditComponentDetails->SaveComponentData());
    // Switched off straight after the save, because a failing ASSERT below would leave the test
    // with writes still set to fail.
    setWriteFailureAfterBytesForTesting(-1);
    ASSERT_EQ(dialogs().shownTexts().size(), shownBefore + 1);
    EXPECT_TRUE(dialogs().shownTexts().last().startsWith(
        "Cannot Reset the file : Components/Components.txt\n\n"));
    EXPECT_FALSE(dialogs().shownTexts().last().contains("another application"));
    EXPECT_EQ(readFile("Components/Components.txt"), original);
    // A failed save must not leave a backup either, just as the suite itself keeps its old bytes.
    EXPECT_FALSE(exists("Components/Components.bak"));
}

TEST_F(Palette, MissingSuiteLeavesTheReservedPagesAndWritesTheirSymbols) {
    // Only the folder is made: the suite file is missing, but the symbols have somewhere to go.
    QDir().mkpath(pathOf("Components"));
    setSuite("Components\\Nothing.txt", "Components\\");
    dialogs().expectMessageText(mbOK,
                                "Cannot obtain Components from the file : Components/Nothing.txt");
    m->LoadComponentSuite();
    EXPECT_EQ(pageNames(), (QStringList{"tsCIRCUITCOUNTER=CIRCUIT COUNTER",
                                        "tsCABLECALCULATIONS=CABLE CALCULATIONS"}));
    // With no suite to read, the load adds the three reserved types itself. The fixture, which has
    // 901 but lacks 902, gains none.
    EXPECT_EQ(m->vtComponents->recordCount(), 3);
    // The types added by the load are not offered in the search, unlike the reserved ones that
    // come from a suite file.
    EXPECT_EQ(m->vtComponentSearch->recordCount(), 0);
    EXPECT_GT(m->vtComponents->Tag, 0); // the added types reach the file at the next save
    EXPECT_EQ(m->imMeasurementMarker->Tag, 1);
    EXPECT_EQ(button(902)->parentWidget()->objectName(), "fpCABLECALCULATIONS");
    for (const char* symbol : {"Circuit Counter 16x16.bmp", "Measurement Marker 16x16.bmp",
                               "Cable Path Junction 16x16.bmp"})
        EXPECT_TRUE(exists(QString("Components/") + symbol)) << symbol;
    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", 900));
    EXPECT_EQ(m->vtComponents->asString("ShowOnList"), "0");
    EXPECT_EQ(m->vtComponents->asInteger("GlyphSize"), 16);
}

TEST_F(Palette, UnwritableReservedSymbolsAreReportedAndTheLoadGoesOn) {
    useFixtureSuite();
    // Only the symbol folder is wrong. The suite file can still be read, so all six types must
    // arrive after the three failed writes have been reported.
    setSuite("Components\\Components.txt", "NoSuchFolder\\");
    for (const char* symbol : {"Circuit Counter 16x16.bmp", "Measurement Marker 16x16.bmp",
                               "Cable Path Junction 16x16.bmp"})
        // With the system's reason.
        dialogs().expectMessage(mbOK, QString("Cannot write the symbol file : NoSuchFolder/") +
                                          symbol + "\n\nCannot create ");
    dialogs().expectMessageText(mbOK, BadRateLine);
    m->LoadComponentSuite();
    EXPECT_EQ(m->vtComponents->recordCount(), 6);
}

TEST_F(Palette, ClickSelectsTheTypeAndAGoneTypeIsReported) {
    loadFixtureSuite();
    main_window::showQuietly();
    // The header's state: description, its weight, and which of its controls show.
    const auto expectHeader = [this](const char* description, bool chosen) {
        SCOPED_TRACE(description);
        EXPECT_EQ(m->lbSelectedComponentDescription->text(), description);
        EXPECT_EQ(m->lbSelectedComponentDescription->font().bold(), chosen);
        EXPECT_FALSE(m->plSelectedComponent->isHidden());
        // isHidden reads the control's own flag, whatever its parents do. The help button and the
        // unselect button take turns, and the image and price come and go with the unselect
        // button; the header panel itself stays.
        EXPECT_EQ(m->btSelectHelp->isHidden(), chosen);
        EXPECT_EQ(m->btUnSelectComponent->isHidden(), !chosen);
        EXPECT_EQ(m->imSelectedComponentImage->isHidden(), !chosen);
        EXPECT_EQ(m->lbSelectedComponentPrice->isHidden(), !chosen);
    };
    expectHeader("No component selected", false);
    TSpeedButton* b = button(1001);
    press(b);
    EXPECT_EQ(m->plSelectedComponent->Tag, 1001);
    EXPECT_EQ(m->lbSelectedComponentPrice->text(), "Price : $ 52");
    expectHeader("Double Socket", true);
    EXPECT_TRUE(m->btEditComponent->isEnabled());

    // The setting is seen at the next selection: the second socket is chosen as usual, but its
    // price text is empty.
    settings_window::tick(fmComponentView->cbSuppressPricing, true);
    settings_window::close();
    press(button(1002));
    EXPECT_EQ(m->plSelectedComponent->Tag, 1002);
    EXPECT_EQ(m->lbSelectedComponentPrice->text(), "");

    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", 1001));
    // The record goes while its button stays, since the palette is not rebuilt here. That keeps b
    // valid and makes the next press one on a type that no longer exists.
    m->vtComponents->deleteRecord();
    dialogs().expectMessageText(mbOK, "The component: " + b->text() + " has been deleted");
    press(b);
    // The press disables the stale button and leaves the earlier selection, 1002, as it was.
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(m->plSelectedComponent->Tag, 1002);

    user::click(m->btUnSelectComponent);
    EXPECT_EQ(m->plSelectedComponent->Tag, 0);
    expectHeader("No component selected", false);
    EXPECT_FALSE(m->btEditComponent->isEnabled());
}

// The selected type's number outlives the clearing, and the load fills the header from it again.
// Four pages afterwards, not eight, show that the old ones were removed first.
TEST_F(Palette, SelectionSurvivesAReload) {
    loadFixtureSuite();
    main_window::showQuietly();
    press(button(1012));
    m->ClearComponentSuite();
    dialogs().expectMessageText(mbOK, BadRateLine);
    m->LoadComponentSuite();
    EXPECT_EQ(m->plSelectedComponent->Tag, 1012);
    EXPECT_EQ(m->lbSelectedComponentDescription->text(), "Downlight");
    EXPECT_EQ(m->pcComponents->count(), 4);
}

TEST_F(Palette, ClashingPageNameKeepsTheTypeAndSaysSo) {
    QDir().mkpath(pathOf("Components"));
    // LIGHTING returns after SOCKETS, so its second run of lines asks for a page name that is
    // taken. The clash is reported, and type 1003 joins the LIGHTING page that is already there
    // instead of being lost.
    writeFile("Components/Components.txt", "LIGHTING,1001,Downlight,,65,1,1,,\r\n"
                                           "SOCKETS,1002,Double Socket,,52,1,1,,\r\n"
                                           "LIGHTING,1003,Wall Light,,70,1,1,,\r\n");
    dialogs().expectMessage(mbOK, "already exists");
    m->LoadComponentSuite();
    ASSERT_NE(button(1003), nullptr);
    EXPECT_EQ(button(1003)->parentWidget()->objectName(), "fpLIGHTING");
    EXPECT_TRUE(m->vtComponents->locate("ComponentTypeID", 1003));
    EXPECT_EQ(m->pcComponents->count(), 4); // LIGHTING, SOCKETS and the two reserved pages
}

TEST_F(Palette, GroupUserIsOfferedANewerSuiteOnce) {
    // This flag is what turns the offers on; the test after this one leaves it alone and gets
    // none.
    m->RunWithParameter = true;
    loadFixtureSuite();
    main_window::showQuietly();
    // The file still has the time noted at the load, so a check must stay silent.
    m->CheckForComponentUpdates();
    EXPECT_FALSE(fmReloadComponetSuite->isVisible());

    anotherUserSavesTheSuite(60);
    // No check is called here: turning to another page makes the program look at the file's time
    // by itself.
    user::turnTo(m->pcComponents, m->pcComponents->widget(1));
    EXPECT_TRUE(fmReloadComponetSuite->isVisible());
    // Tag 1 records that the offer has been made. Reloading sets it back to 0, which is what
    // allows a later save to be offered again.
    EXPECT_EQ(fmReloadComponetSuite->Tag, 1);

    // The offer taken: the suite is read again and a later save is offered again.
    dialogs().expectMessageText(mbOK, BadRateLine);
    user::click(fmReloadComponetSuite->btReloadComponentSuite);
    EXPECT_FALSE(fmReloadComponetSuite->isVisible());
    EXPECT_EQ(fmReloadComponetSuite->Tag, 0);
    EXPECT_EQ(m->lbComponentFileDateStamp->text(), m->GetComponentFileDateTime());
    EXPECT_EQ(m->pcComponents->count(), 4);

    // Saved once more; this offer is put away and not made again.
    anotherUserSavesTheSuite(120);
    // The time is now 120 seconds ahead and the reloaded stamp was about 60 ahead, so the two
    // differ again. The page is fetched afresh because the reload rebuilt the pages.
    user::turnTo(m->pcComponents, m->pcComponents->widget(2));
    EXPECT_TRUE(fmReloadComponetSuite->isVisible());
    EXPECT_EQ(fmReloadComponetSuite->Tag, 1);
    user::click(fmReloadComponetSuite->btClose); // "Not Now"
    EXPECT_FALSE(fmReloadComponetSuite->isVisible());
    // The file is still newer than the loaded suite, but closing the offer left its Tag at 1, and
    // that alone keeps this check from repeating it.
    m->CheckForComponentUpdates();
    EXPECT_FALSE(fmReloadComponetSuite->isVisible());
    EXPECT_EQ(fmReloadComponetSuite->Tag, 1);
}

TEST_F(Palette, OutsideGroupUserModeNoOfferIsMade) {
    loadFixtureSuite();
    anotherUserSavesTheSuite(60);
    m->CheckForComponentUpdates();
    EXPECT_FALSE(fmReloadComponetSuite->isVisible());
}

TEST_F(Palette, StarterSuiteLoadsWithoutAMessageAndSavesBackUnchanged) {
    copyResource("Components");
    m->LoadComponentSuite();
    // Nothing had to be added, so the starter suite brings its reserved types along. Otherwise the
    // Tag would be above 0, as with a missing suite.
    EXPECT_EQ(m->vtComponents->Tag, 0);
    EXPECT_GE(m->vtComponents->recordCount(), 20);
    EXPECT_EQ(m->pcComponents->count(), 7);
    EXPECT_EQ(m->pcComponents->tabText(0), "DATA");
    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", 1021));
    EXPECT_EQ(m->vtComponents->asInteger("GlyphSize"), 25);
    EXPECT_NE(m->vtComponents->asString("GlyphImageFile"), "Default Component Image.bmp");
    EXPECT_GT(m->vtSubComponentsBOM->recordCount(), 0);

    // Read after the load and before the save, so the comparison also covers what a load might do
    // to the file.
    const QByteArray shipped = readFile("Components/Components.txt");
    ASSERT_TRUE(fmEditComponentDetails->SaveComponentData());
    EXPECT_TRUE(sameText(shipped, readFile("Components/Components.txt")));
}

TEST_F(Palette, AtTheMaximisedWindowEveryStarterCaptionIsWholeAndEveryCategoryInView) {
    copyResource("Components");
    // As at the first activation: the suite is loaded before the window has its final size.
    m->show();
    m->LoadComponentSuite();
    m->setWindowState(Qt::WindowMaximized);
    m->resize(1920, 1080);
    // Lets the resize reach the palette before anything is measured.
    QApplication::processEvents();

    int buttons = 0;
    for (TSpeedButton* b : m->pcComponents->findChildren<TSpeedButton*>()) {
        // The palette may hold speed buttons that are not components; those have no type number to
        // look up.
        if (!b->objectName().startsWith("sb"))
            continue;
        ++buttons;
        ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", b->Tag));
        // The blanks that fit the caption to its button are trimmed off; what is left must be the
        // full description, with nothing cut.
        EXPECT_EQ(b->text().trimmed(), m->vtComponents->asString("ComponentDescription"))
            << b->objectName().toStdString();
        EXPECT_EQ(b->width(), m->paletteButtonWidth());
    }
    // Every record has its button. The count also keeps the loop above from passing because it
    // found none.
    EXPECT_EQ(buttons, m->vtComponents->recordCount());
    EXPECT_EQ(m->plComponents->Tag, 200);

    // One category button per page, each fully inside the palette.
    auto* bar = m->plPaletteCategories;
    const QList<QToolButton*> categories = bar->findChildren<QToolButton*>();
    // An ASSERT, because the clicks below take the third category by its index.
    ASSERT_EQ(categories.size(), m->pcComponents->count());
    for (QToolButton* c : categories) {
        EXPECT_TRUE(c->isVisible()) << c->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(c->geometry())) << c->text().toStdString();
    }
    // The bar and the pages move together: a click turns the page and passes the checked state
    // from the first category to this one.
    user::click(categories.at(2));
    EXPECT_EQ(m->pcComponents->currentIndex(), 2);
    EXPECT_TRUE(categories.at(2)->isChecked());
    EXPECT_FALSE(categories.at(0)->isChecked());
    m->hide();
}

TEST_F(Palette, ReservedPagesOpenTheirHelpAndTheirCommands) {
    // 220 less 20 gives the 200 expected of the buttons below, which is also the widest they get.
    m->pcComponents->resize(220, 600);
    QDir().mkpath(pathOf("Components"));
    // No suite file was put in the folder, so only the two reserved pages are built, and those
    // carry the buttons looked for here.
    dialogs().expectMessage(mbOK, "Cannot obtain Components from the file : ");
    m->LoadComponentSuite();
    struct Case {
        const char* button;
        bool enabled;
    } cases[] = {{"btConfigureCounterSubstitutions", true},
                 {"btCableSpecifications", true},
                 {"btCircuitCounterHelp", true},
                 {"btCableCalculationsHelp", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = m->pcComponents->findChild<TButton*>(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_EQ(b->width(), 200);
        EXPECT_FALSE(b->text().isEmpty());
    }
}

TEST(PaletteCategoryRows, ItemsWrapWhenTheRowIsFull) {
    // Traced with a row width of 200 and a gap of 2: the first three start at 0, 62 and 124 and
    // end at 184. The fourth does not fit and goes to y = 22 + 2 = 24, below the tallest of the
    // row. At 250 it is wider than any row, yet keeps its size and has a row to itself. The last
    // one follows at y = 24 + 20 + 2 = 46.
    const QVector<QSize> sizes = {{60, 20}, {60, 20}, {60, 22}, {250, 20}, {30, 20}};
    const QVector<QRect> rects = flowRows(sizes, 200, 2);
    const QVector<QRect> expected = {QRect(0, 0, 60, 20), QRect(62, 0, 60, 20),
                                     QRect(124, 0, 60, 22), QRect(0, 24, 250, 20),
                                     QRect(0, 46, 30, 20)};
    EXPECT_EQ(rects, expected);
}

// The shipped suite: every type's rate covers its bill of materials at the cost items' margins.
TEST(StarterSuite, EveryRateCoversItsMarkedUpBillOfMaterials) {
    // Reads the shipped file directly, with none of the program's windows or loading code.
    QFile file(QString(QV_RESOURCES_DIR) + "/Components/Components.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<int, double> rates;
    QMap<QString, double> markedUp;
    QMap<int, double> bomCost;
    QMap<int, QStringList> bomCodes;
    // Empty until the first line that starts with "~"; the component lines come before it.
    QString section;
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    for (const QString& line : lines) {
        if (line.startsWith("~")) {
            section = line;
            continue;
        }
        const QStringList f = line.split(',');
        if (line.isEmpty() || line.startsWith("//") || f.size() < 4)
            continue;
        // Types below 1000 are the reserved ones and are not priced here.
        if (section.isEmpty() && f[1].toInt() >= 1000)
            rates[f[1].toInt()] = f[4].toDouble();
        else if (section == "~SubComponents~")
            markedUp[f[0]] = f[4].toDouble() * (1 + f[5].toDouble() / 100);
        else if (section == "~SubComponentsBOM~") {
            // The file is read in a single pass, so the cost items must stand before the bills
            // that use them. An item that costs 10 with a margin of 25 counts as 12.5, and a
            // quantity of 2 adds 25 to its type.
            ASSERT_TRUE(markedUp.contains(f[1])) << f[1].toStdString();
            bomCost[f[0].toInt()] += f[2].toDouble() * markedUp[f[1]];
            bomCodes[f[0].toInt()] << f[1];
        }
    }
    // Guards against a file that was read but not understood, which would leave the loop below
    // nothing to check.
    ASSERT_GE(rates.size(), 21);
    for (auto it = rates.cbegin(); it != rates.cend(); ++it) {
        SCOPED_TRACE(it.key());
        // A type without a bill of materials gives 0 here and fails, so a missing bill cannot pass
        // as a covered one.
        EXPECT_GT(bomCost.value(it.key()), 0);
        // The allowance is half of 0.01, for rates rounded to two decimals: a bill of 52.004 is
        // covered by a rate of 52.00, one of 52.006 is not.
        EXPECT_GE(it.value() + 0.005, bomCost.value(it.key()));
        // Every type but the distribution boards' own wiring has its cable.
        const QStringList codes = bomCodes.value(it.key());
        EXPECT_TRUE(codes.filter(QRegularExpression("^(CAB|CAT6|COAX)")).size() > 0 ||
                    it.key() == 1041);
    }
    // The two-way switch needs three cores and earth; every switch sits on a mounting block.
    EXPECT_TRUE(bomCodes.value(1013).contains("CAB-3C15"));
    for (int sw : {1011, 1012, 1013, 1014, 1015})
        EXPECT_TRUE(bomCodes.value(sw).contains("MOUNT")) << sw;
}

// The 16 x 16 symbols that stand for related types differ in many pixels, so they tell apart.
TEST(StarterSuite, RelatedSymbolsTellApartAtAGlance) {
    const QString folder = QString(QV_RESOURCES_DIR) + "/Components/";
    const std::pair<const char*, const char*> pairs[] = {
        {"Single Socket.bmp", "Weatherproof Socket.bmp"},
        {"Double Socket.bmp", "Double Socket USB.bmp"},
        {"One Gang Switch.bmp", "Fan Switch.bmp"},
        {"Ceiling Light.bmp", "Exhaust Fan.bmp"}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(a);
        const QImage one(folder + a), two(folder + b);
        ASSERT_FALSE(one.isNull());
        // The pixels are compared at equal coordinates, so the sizes must match. This also catches
        // a second image that failed to load, since its size is empty.
        ASSERT_EQ(one.size(), two.size());
        int differing = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                differing += one.pixel(x, y) != two.pixel(x, y);
        // An eighth of the pixels: for 16 x 16 that is 256 / 8 = 32.
        EXPECT_GE(differing, one.width() * one.height() / 8);
    }
}
