// The search box and window, the floating component selector with its buttons and edge strips,
// and its record in the settings, with the program's windows and real key and mouse events.
#include "catalogue/fm_component_search.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_component_suite_float_options.h"
#include "documents/fm_export_documents.h"
#include "platform/profile/ini_file.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "services/fm_timed_message.h"
#include "shell/main_form.h"
#include "support/keyboard_walk.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

const QByteArray Suite = "// TabName,UniqueID,Description,ImageFile.bmp,StdRate,ShowList\r\n"
                         "// Note - components on the same tab must be listed together\r\n"
                         "\r\n"
                         "SWITCHES,1001,Light Switch,none.bmp,20,1,1,,\r\n"
                         "SWITCHES,1002,Two Way Switch,none.bmp,25,1,1,,\r\n"
                         "SOCKETS,1010,Double Socket,none.bmp,52,1,1,,\r\n"
                         "LIGHTING,1020,Swivel Downlight,none.bmp,65,1,1,,\r\n"
                         "LIGHTING,1021,Wall Light,none.bmp,70,1,1,,\r\n"
                         "~SubComponents~\r\n"
                         "~SubComponentsBOM~\r\n";

class SelectorWindows : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        m = fmMainForm;
        load(Suite);
        m->resize(1400, 900);
        showQuietly(m);
    }
    void load(const QByteArray& suite) {
        QDir().mkpath(pathOf("Components"));
        // The suite where the settings place it by default, in the program folder.
        writeFile("Components/Components.txt", suite);
        m->ClearComponentSuite();
        m->LoadComponentSuite();
    }
    // The offscreen platform warns that it cannot pass size hints on.
    static void showQuietly(QWidget* w) {
        withoutQtWarningCheck([w] {
            w->show();
            QCoreApplication::processEvents();
        });
    }
    static void settle() {
        withoutQtWarningCheck([] { QCoreApplication::processEvents(); });
    }
    // The start-up window, shown as the main window's first activation shows it, closed with
    // its Close button.
    static void closeTheStartUpWindow() {
        withoutQtWarningCheck([] {
            fmStartUpWindow->show();
            QCoreApplication::processEvents();
            user::click(fmStartUpWindow->btClose);
            QCoreApplication::processEvents();
        });
        ASSERT_FALSE(fmStartUpWindow->isVisible());
    }
    static void clickOn(QWidget* w) {
        withoutQtWarningCheck([w] {
            QTest::mouseClick(w, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
    }
    // The types the search list shows, in its order.
    QList<int> listed() const {
        QList<int> types;
        VirtualTable* t = m->vtComponentSearch;
        const TableField typeId(*t, "ComponentTypeID");
        for (int row = 0; row < t->recordCount(); ++row)
            types << typeId.intAt(*t, row);
        EXPECT_EQ(fmComponentSearch->dgComponentsLeft->model()->rowCount(), types.size());
        return types;
    }
    void type(const QString& text) {
        QTest::keyClicks(m->edComponentSearch, text);
        QCoreApplication::processEvents();
    }
    // The palette floated where the settings file of the last run records it: the windows made
    // again from that file, the suite loaded and the palette's float button pressed.
    void floatAt(const QString& specs) {
        destroyWindows();
        writeFile(settings_window::fileName,
                  ("[Settings]\r\nFloatingComponentSuiteSpecs=" + specs + "\r\n").toLatin1());
        createWindows();
        m = fmMainForm;
        ASSERT_EQ(m->lbFloatingComponentSuiteSpecs->text(), specs);
        load(Suite);
        m->resize(1400, 900);
        showQuietly(m);
        clickOn(m->btFloatComponents);
        ASSERT_TRUE(fmComponentSelector->isVisible());
    }
    // A suite whose one category holds more types than a docked palette shows.
    static QByteArray tallSuite() {
        QByteArray suite = Suite;
        for (int i = 0; i < 60; ++i)
            suite.replace("~SubComponents~", QByteArray("BIG,") + QByteArray::number(2000 + i) +
                                                 ",Item " + QByteArray::number(i) +
                                                 ",none.bmp,1,1,1,,\r\n~SubComponents~");
        return suite;
    }
    TfmMainForm* m = nullptr;
};

} // namespace

TEST_F(SelectorWindows, TypingShowsTheSearchWindowWithTheTypesThatHoldTheText) {
    EXPECT_EQ(m->edComponentSearch->text(), "");
    EXPECT_EQ(m->edComponentSearch->placeholderText(), "Component Find");
    EXPECT_EQ(m->edComponentSearch->toolTip(), "Enter a few letters of Decription or Category");
    EXPECT_FALSE(fmComponentSearch->isVisible());
    type("sw");
    EXPECT_TRUE(fmComponentSearch->isVisible());
    EXPECT_EQ(m->edComponentSearch->text(), "sw");
    EXPECT_EQ(listed(), (QList<int>{1001, 1002, 1020}));
    for (int type : listed()) {
        ASSERT_TRUE(m->vtComponentSearch->locate("ComponentTypeID", type));
        EXPECT_TRUE(m->vtComponentSearch->asString("UpperComponentDescription").contains("SW"));
    }
    // Opened 20 pixels into the plan area while the selector is hidden, as high as the selector.
    EXPECT_EQ(fmComponentSearch->pos(), m->pcPlans->mapToGlobal(QPoint(20, 20)));
    EXPECT_EQ(fmComponentSearch->height(), fmComponentSelector->height());

    type("itc");
    EXPECT_EQ(listed(), (QList<int>{1001, 1002}));
    // Clear: every type again, the grey text back, the box ready for typing.
    clickOn(m->btSearchClear);
    EXPECT_EQ(m->edComponentSearch->text(), "");
    EXPECT_EQ(listed(), (QList<int>{1001, 1002, 1010, 1020, 1021}));
    EXPECT_EQ(m->focusWidget(), m->edComponentSearch);
}

TEST_F(SelectorWindows, TabbingPastTheSearchBoxOpensNoSearchWindow) {
    clickOn(m->edComponentSearch);
    ASSERT_EQ(QApplication::focusWidget(), m->edComponentSearch);
    QTest::keyClick(m->edComponentSearch, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), m->edComponentSearch);
    clickOn(m->edComponentSearch);
    QTest::keyClick(m->edComponentSearch, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(fmComponentSearch->isVisible());
    // A key that types still opens it.
    type("s");
    EXPECT_TRUE(fmComponentSearch->isVisible());
}

TEST_F(SelectorWindows, AnApostropheFindsNothingAndRaisesNothing) {
    type("O'Brien");
    EXPECT_EQ(m->edComponentSearch->text(), "O'Brien");
    EXPECT_EQ(listed(), QList<int>{});
    EXPECT_TRUE(dialogs().shownTexts().isEmpty());
}

TEST_F(SelectorWindows, DoubleClickChoosesTheTypeOnThePaletteAndHidesTheWindow) {
    type("switch");
    ASSERT_EQ(listed(), (QList<int>{1001, 1002}));
    TCRDBGrid* grid = fmComponentSearch->dgComponentsLeft;
    settle();
    const QRect row = grid->visualRect(grid->model()->index(1, 1));
    ASSERT_FALSE(row.isEmpty());
    withoutQtWarningCheck([&] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCoreApplication::processEvents();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(m->plSelectedComponent->Tag, 1002);
    EXPECT_EQ(m->lbSelectedComponentDescription->text(), "Two Way Switch");
    EXPECT_FALSE(m->btUnSelectComponent->isHidden());
    EXPECT_FALSE(fmComponentSearch->isVisible());
}

// The Image column shows each type's picture: a screen reader reads the type's description
// there, not the picture's file name.
TEST_F(SelectorWindows, TheSearchGridsPicturesAreReadAsTheirTypesDescriptions) {
    type("switch");
    ASSERT_EQ(listed(), (QList<int>{1001, 1002}));
    TCRDBGrid* grid = fmComponentSearch->dgComponentsLeft;
    const int image = grid->tableModel()->columnOf("GlyphImageFile");
    ASSERT_GE(image, 0);
    EXPECT_EQ(keyboard_walk::cellNames(grid, image),
              keyboard_walk::cellNames(grid, grid->tableModel()->columnOf("ComponentDescription")));
    EXPECT_EQ(keyboard_walk::cellNames(grid, image).value(1), "Two Way Switch");
}

TEST_F(SelectorWindows, TheSelectButtonTakesTheHighlightedRow) {
    type("light");
    ASSERT_EQ(listed(), (QList<int>{1001, 1020, 1021}));
    QTest::keyClick(fmComponentSearch->dgComponentsLeft, Qt::Key_Down);
    QTest::keyClick(fmComponentSearch->dgComponentsLeft, Qt::Key_Down);
    clickOn(fmComponentSearch->btSelectComponent);
    EXPECT_EQ(m->plSelectedComponent->Tag, 1021);
    EXPECT_FALSE(fmComponentSearch->isVisible());

    // A type whose palette button has gone: the window hides and nothing is chosen.
    user::click(m->btUnSelectComponent);
    clickOn(m->btSearchClear);
    type("s");
    ASSERT_TRUE(fmComponentSearch->isVisible());
    delete m->PaletteButton(1001);
    ASSERT_TRUE(m->vtComponentSearch->locate("ComponentTypeID", 1001));
    clickOn(fmComponentSearch->btSelectComponent);
    EXPECT_EQ(m->plSelectedComponent->Tag, 0);
    EXPECT_FALSE(fmComponentSearch->isVisible());

    // No row to choose: nothing happens.
    clickOn(m->btSearchClear);
    type("zzz");
    ASSERT_EQ(listed(), QList<int>{});
    clickOn(fmComponentSearch->btSelectComponent);
    EXPECT_TRUE(fmComponentSearch->isVisible());
    clickOn(fmComponentSearch->btClose);
    EXPECT_FALSE(fmComponentSearch->isVisible());
}

TEST_F(SelectorWindows, ThePaletteFloatsAtItsRecordAndDocksAgain) {
    EXPECT_FALSE(m->btFloatComponents->isHidden());
    EXPECT_EQ(m->btFloatComponents->text(), "Float Comp.");
    EXPECT_EQ(m->plComponents->width(), 220);
    floatAt("100,200,300,600,N,1");
    EXPECT_EQ(fmComponentSelector->Caption(), "Component Selector");
    EXPECT_EQ(fmComponentSelector->pos(), QPoint(200, 100));
    EXPECT_EQ(fmComponentSelector->size(), QSize(300, 600));
    EXPECT_EQ(m->plComponents->window(), fmComponentSelector);
    EXPECT_EQ(m->btFloatComponents->Tag, 1);
    EXPECT_TRUE(m->plMouseActivatedComponenetSuiteVisibilityLeft->isVisible());
    EXPECT_TRUE(m->plMouseActivatedComponenetSuiteVisibilityRight->isVisible());
    EXPECT_EQ(m->plMouseActivatedComponenetSuiteVisibilityRight->geometry(),
              QRect(m->width() - 5, 0, 5, m->height()));
    // The fixed width is lifted: the palette fills the selector.
    EXPECT_EQ(m->plComponents->width(), 300);
    EXPECT_EQ(m->PaletteButton(1001)->width(), 200);

    // The search window opens beside the floating selector (to its right: the left has no room).
    type("w");
    EXPECT_EQ(fmComponentSearch->pos(), QPoint(fmComponentSelector->frameGeometry().right() + 1,
                                               fmComponentSelector->frameGeometry().top()));
    clickOn(fmComponentSearch->btClose);

    clickOn(m->btFloatComponents);
    EXPECT_FALSE(fmComponentSelector->isVisible());
    EXPECT_EQ(m->plComponents->window(), m);
    EXPECT_EQ(m->plComponents->width(), 200 + 20);
    EXPECT_EQ(m->btFloatComponents->Tag, 0);
    EXPECT_FALSE(m->plMouseActivatedComponenetSuiteVisibilityLeft->isVisible());
    EXPECT_FALSE(m->plMouseActivatedComponenetSuiteVisibilityRight->isVisible());
    EXPECT_TRUE(m->PaletteButton(1001)->isVisible());
}

TEST_F(SelectorWindows, ColumnButtonsWidenAndNarrowByAButtonAndHideHides) {
    floatAt("100,200,300,600,N,1");
    settle();
    const int button = m->plComponents->Tag;
    ASSERT_EQ(button, 200);
    EXPECT_EQ(fmComponentSelector->btIncreaseColumns->text(), " < > ");
    EXPECT_EQ(fmComponentSelector->btIncreaseColumns->toolTip(), "Increase Columns");
    EXPECT_EQ(fmComponentSelector->btReduceColumns->toolTip(), "Decrease Columns");
    clickOn(fmComponentSelector->btIncreaseColumns);
    EXPECT_EQ(fmComponentSelector->width(), 300 + button + 10);
    settle();
    // The second switch moves up beside the first.
    EXPECT_EQ(m->PaletteButton(1002)->y(), m->PaletteButton(1001)->y());
    EXPECT_GT(m->PaletteButton(1002)->x(), m->PaletteButton(1001)->x());

    clickOn(fmComponentSelector->btReduceColumns);
    EXPECT_EQ(fmComponentSelector->width(), 300);
    settle();
    EXPECT_GT(m->PaletteButton(1002)->y(), m->PaletteButton(1001)->y());
    clickOn(fmComponentSelector->btReduceColumns);
    const int narrowest = fmComponentSelector->width();
    EXPECT_LE(narrowest, 183);
    settle();
    // The buttons follow the narrower palette, whole within it.
    EXPECT_LE(m->PaletteButton(1001)->width(), m->pcComponents->width());
    clickOn(fmComponentSelector->btReduceColumns);
    EXPECT_EQ(fmComponentSelector->width(), narrowest);

    clickOn(fmComponentSelector->btHide);
    EXPECT_FALSE(fmComponentSelector->isVisible());
    EXPECT_EQ(m->btFloatComponents->Tag, 1); // still floating, only hidden
}

TEST_F(SelectorWindows, AChoiceHidesTheSelectorAndTheEdgesBringItBack) {
    floatAt("100,200,300,600,N,1");
    ASSERT_TRUE(fmComponentSelector->cbCloseAfterComponentSelection->isChecked());
    user::turnTo(m->pcComponents, m->pcComponents->widget(1));
    settle();
    clickOn(m->PaletteButton(1010));
    EXPECT_EQ(m->plSelectedComponent->Tag, 1010);
    EXPECT_FALSE(fmComponentSelector->isVisible());
    EXPECT_TRUE(fmTimedMessage->isVisible());
    EXPECT_EQ(fmTimedMessage->Caption(), "To re-show the Component Selector ...");
    EXPECT_EQ(fmTimedMessage->lbMessage->text(),
              "Move the mouse to the left or right hand side of the screen");
    fmTimedMessage->hide();

    // Moved while hidden (as the user left it), then brought back by the left edge.
    fmComponentSelector->move(250, 120);
    withoutQtWarningCheck([this] {
        window_mouse::move(m->pcPlans, QPoint(300, 300));
        window_mouse::move(m->plMouseActivatedComponenetSuiteVisibilityLeft, QPoint(2, 300));
    });
    EXPECT_TRUE(fmComponentSelector->isVisible());
    EXPECT_EQ(fmComponentSelector->pos(), QPoint(250, 120));
    EXPECT_EQ(m->lbFloatingComponentSuiteSpecs->text(), "120,250,300,600,F,1");

    // Unchecked, a choice leaves it; docked, the edges do nothing.
    user::tick(fmComponentSelector->cbCloseAfterComponentSelection, false);
    clickOn(m->PaletteButton(1010));
    EXPECT_TRUE(fmComponentSelector->isVisible());
    clickOn(m->btFloatComponents);
    EXPECT_FALSE(m->plMouseActivatedComponenetSuiteVisibilityRight->isVisible());
    // Docked, the edge strips are hidden and no pointer enters them: the entry is given by code.
    m->plMouseActivatedComponenetSuiteVisibilityMouseEnter();
    EXPECT_FALSE(fmComponentSelector->isVisible());
    EXPECT_EQ(m->plComponents->window(), m);
}

TEST_F(SelectorWindows, TheExitRecordsTheSelectorAndTheNextStartRestoresIt) {
    floatAt("130,150,338,675,N,1");
    fmComponentSelector->resize(300, 600);
    fmComponentSelector->move(200, 100);
    ASSERT_EQ(fmComponentView->WriteSettingsFile(), settings::WriteResult::Written);
    EXPECT_EQ(IniFile(pathOf("Quorvantide.ini"))
                  .ReadString("Settings", "FloatingComponentSuiteSpecs", "<missing>"),
              "100,200,300,600,F,1");
    EXPECT_EQ(m->lbFloatingComponentSuiteSpecs->text(), "100,200,300,600,F,1");

    // The windows go with the palette still floating, and come again from the settings file.
    destroyWindows();
    createWindows();
    m = fmMainForm;
    EXPECT_EQ(m->lbFloatingComponentSuiteSpecs->text(), "100,200,300,600,F,1");
    EXPECT_EQ(fmComponentSelector->pos(), QPoint(200, 100));
    EXPECT_EQ(fmComponentSelector->size(), QSize(300, 600));
    EXPECT_TRUE(fmComponentSelector->cbCloseAfterComponentSelection->isChecked());
    load(Suite);
    showQuietly(m);
    // Unticked on the floating selector and docked again: the specs applied next tick it again.
    clickOn(m->btFloatComponents);
    user::tick(fmComponentSelector->cbCloseAfterComponentSelection, false);
    clickOn(m->btFloatComponents);
    ASSERT_FALSE(fmComponentSelector->isVisible());
    ASSERT_EQ(m->lbFloatingComponentSuiteSpecs->text(), "100,200,300,600,F,1");
    // The start-up window's closing floats it again there.
    closeTheStartUpWindow();
    EXPECT_TRUE(fmComponentSelector->isVisible());
    EXPECT_EQ(m->btFloatComponents->Tag, 1);
    EXPECT_TRUE(fmComponentSelector->cbCloseAfterComponentSelection->isChecked());
    EXPECT_EQ(fmComponentSelector->pos(), QPoint(200, 100));
    EXPECT_EQ(fmComponentSelector->size(), QSize(300, 600));
    // Closed again while the palette floats, it does not dock it.
    closeTheStartUpWindow();
    EXPECT_TRUE(fmComponentSelector->isVisible());

    // Docked and unchecked at the exit.
    user::tick(fmComponentSelector->cbCloseAfterComponentSelection, false);
    clickOn(m->btFloatComponents);
    ASSERT_EQ(fmComponentView->WriteSettingsFile(), settings::WriteResult::Written);
    EXPECT_EQ(IniFile(pathOf("Quorvantide.ini"))
                  .ReadString("Settings", "FloatingComponentSuiteSpecs", "<missing>"),
              "100,200,300,600,N,0");
}

TEST_F(SelectorWindows, ATallCategoryIsPointedOutUnlessThePaletteFloats) {
    const QByteArray suite = tallSuite();
    withoutQtWarningCheck([&] { load(suite); });
    TfmComponentSuiteFloatOptions* options = fmComponentSuiteFloatOptions;
    ASSERT_TRUE(options->isVisible());
    EXPECT_EQ(options->Caption(), "Component Suite Options");
    EXPECT_EQ(options->lbCategoryList->text(), "Check these Categories ... \n\nBIG\n");
    EXPECT_EQ(options->btFloatComponents->toolTip(), "Float / Dock / Un-Hide Component Selector");
    // Centred on the main window.
    EXPECT_LE((options->frameGeometry().center() - m->frameGeometry().center()).manhattanLength(),
              2);
    clickOn(options->btFloatComponents);
    EXPECT_TRUE(fmComponentSelector->isVisible());
    options->hide();
    withoutQtWarningCheck([&] { load(suite); });
    EXPECT_FALSE(options->isVisible());
}

// With QV_SCREENSHOT_DIR set, the search window, the floating selector and the options window
// are written there as pictures to look at.
TEST_F(SelectorWindows, PicturesOfTheWindows) {
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "QV_SCREENSHOT_DIR not set";
    floatAt("100,200,338,675,N,1");
    type("sw");
    settle();
    EXPECT_TRUE(fmComponentSearch->grab().save(dir + "/component_search.png"));
    // The whole screen where there is one (an X display): the windows together.
    if (QGuiApplication::platformName() == "xcb")
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/screen.png");
    EXPECT_TRUE(fmComponentSelector->grab().save(dir + "/component_selector.png"));
    clickOn(fmComponentSelector->btIncreaseColumns);
    settle();
    EXPECT_TRUE(fmComponentSelector->grab().save(dir + "/component_selector_wide.png"));
    EXPECT_TRUE(m->grab().save(dir + "/main_floating.png"));
    clickOn(m->btFloatComponents);
    settle();
    EXPECT_TRUE(m->grab().save(dir + "/main_docked.png"));
    // Docked, a suite with a tall category brings the options window up.
    withoutQtWarningCheck([&] { load(tallSuite()); });
    ASSERT_TRUE(fmComponentSuiteFloatOptions->isVisible());
    EXPECT_TRUE(fmComponentSuiteFloatOptions->grab().save(dir + "/float_options.png"));
}

TEST_F(SelectorWindows, ProjectBreakdownOpensTheProjectCostItems) {
    user::bringIntoSight(m->pcSummaries->widget(0));
    clickOn(m->btOpenCostItems);
    EXPECT_EQ(m->btOpenCostItems->text(), "Project Breakdown");
    EXPECT_EQ(m->pcSummaries->currentWidget(), m->tsPriceInformation);
    EXPECT_EQ(m->pcPriceInformation->currentWidget(), m->tsProjectCostItems);
}

// The export window's price label leads to the component list's price options, which the user
// sets with the mouse; no price in the exported list means no extended price either.
TEST_F(SelectorWindows, TheComponentListsPriceOptionsAreSetOnTheComponentsByPricePage) {
    clickOn(fmExportDocuments->lbComponentListPrice);
    EXPECT_EQ(m->pcSummaries->currentWidget(), m->tsPriceInformation);
    ASSERT_EQ(m->pcPriceInformation->currentWidget(), m->tsSumByPrice);
    ASSERT_TRUE(m->rgPriceInCompList->isVisible());
    ASSERT_TRUE(m->cbExtendedinCompList->isVisible());
    const auto choice = [this](const QString& text) -> QRadioButton* {
        for (QRadioButton* b : m->rgPriceInCompList->findChildren<QRadioButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    };
    // A click on a choice's round box.
    const auto pick = [&](const QString& text) {
        QRadioButton* b = choice(text);
        ASSERT_NE(b, nullptr);
        withoutQtWarningCheck([b] {
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
            QCoreApplication::processEvents();
        });
    };
    pick("Mk Up Price");
    clickOn(m->cbExtendedinCompList);
    EXPECT_EQ(m->rgPriceInCompList->ItemIndex(), 2);
    EXPECT_TRUE(m->cbExtendedinCompList->isChecked());
    pick("Price");
    EXPECT_TRUE(m->cbExtendedinCompList->isChecked());
    pick("None");
    EXPECT_EQ(m->rgPriceInCompList->ItemIndex(), 0);
    EXPECT_FALSE(m->cbExtendedinCompList->isChecked());
    if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(m->grab().save(dir + "/components_by_price.png"));
    }
}

namespace {

// The darkest grey level of a picture (0 black, 255 white).
int darkest(const QImage& picture) {
    int level = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            level = std::min(level, qGray(picture.pixel(x, y)));
    return level;
}

} // namespace

TEST_F(SelectorWindows, ThePlaceholderIsGreyAndTypedTextIsNot) {
    QLineEdit* box = m->edComponentSearch;
    const QRect text = box->rect().adjusted(4, 4, -4, -4); // inside the frame
    const QImage empty = box->grab().toImage().copy(text);
    const int grey = darkest(empty);
    EXPECT_LT(grey, 230); // "Component Find" is drawn
    EXPECT_GT(grey, 80);  // in grey, not in the text colour
    type("Component");
    EXPECT_LT(darkest(box->grab().toImage().copy(text)), grey - 40);
}

TEST_F(SelectorWindows, AClickOnATitleSortsTheList) {
    type("l");
    ASSERT_EQ(listed(), (QList<int>{1001, 1010, 1020, 1021}));
    QHeaderView* titles = fmComponentSearch->dgComponentsLeft->horizontalHeader();
    settle();
    const int description = titles->logicalIndex(1);
    const QPoint at(titles->sectionViewportPosition(description) + 20, titles->height() / 2);
    withoutQtWarningCheck([&] {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    });
    // Double Socket, Light Switch, Swivel Downlight, Wall Light.
    EXPECT_EQ(listed(), (QList<int>{1010, 1001, 1020, 1021}));
}
