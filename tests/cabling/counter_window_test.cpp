// Circuit counters with the program's windows: the recount on a plan page with the counters'
// pictures, the palette page's buttons, and the substitution window's edits, saving and refusal.
#include "cabling/fm_configure_counter_substitutions.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "model/project_rows.h"
#include "plan/plan_fixture.h"
#include "plan/plan_page.h"
#include "platform/widgets/image.h"
#include "services/fm_help.h"
#include "support/page_buttons.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/wait_for.h"

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

class Counters : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        TfmHelp::setAddressOpener([this](const QString& a) { opened << a; });
        settings_window::type(fmComponentView->edComponentConfigurationFilename, "Components.txt");
        settings_window::close();
        writePicture("Images/One circuit.bmp", QSize(24, 24), Qt::red);
        writePicture("Images/Two circuits.bmp", QSize(32, 32), Qt::blue);
        w = fmConfigureCounterSubstitutions;
    }
    void TearDown() override {
        TfmHelp::setAddressOpener({});
        PlanFixture::TearDown();
    }
    // Another group user's save of the suite, as its file time a minute later shows it.
    void anotherUserSavesTheSuite() {
        QFile suite(pathOf("Components.txt"));
        ASSERT_TRUE(suite.open(QIODevice::ReadWrite));
        ASSERT_TRUE(suite.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                      QFileDevice::FileModificationTime));
        suite.close();
    }
    // The suite file of the counter and three lighting types, the counter's line holding the
    // substitution list as the file stores it (without its closing " 0"), read as the program's
    // start reads it. The list is the one the program reads from the file.
    void readSuite(const QString& stored) {
        writeFile("Components.txt",
                  "// TabName,UniqueID,Description,ImageFile.bmp,StdRate,ShowList,ShowLegend\r\n"
                  "// Note - components on the same tab must be listed together\r\n"
                  "\r\n"
                  "CIRCUIT COUNTER,900,Circuit Counter,Circuit Counter 16x16.bmp,0,1,1," +
                      stored.toUtf8() +
                      ",\r\n"
                      "LIGHTING,905,One circuit,One circuit.bmp,0,1,1,,\r\n"
                      "LIGHTING,906,Two circuits,Two circuits.bmp,0,1,1,,\r\n"
                      "LIGHTING,912,Three circuits,One circuit.bmp,0,1,1,,\r\n");
        // By code: the suite read as the first activation reads it, without its other steps.
        f->ClearComponentSuite();
        f->LoadComponentSuite();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", 912));
    }
    // A type chosen on the palette with its button.
    void choose(int type) {
        auto* button = f->pcComponents->findChild<QAbstractButton*>("sb" + QString::number(type));
        ASSERT_NE(button, nullptr) << type;
        user::bringIntoSight(button);
        user::click(button);
        ASSERT_EQ(f->plSelectedComponent->Tag, type);
    }
    QAbstractButton* addButton() const {
        return w->plSubstituteControls->findChild<QAbstractButton*>("btAddSelectedComponent");
    }
    // The list made in the window as the user makes it: emptied, each type chosen on the
    // palette and added, the choice put back, then saved.
    void saveList(const QList<int>& types) {
        openWindow();
        click(w->plSubstituteControls->findChild<QAbstractButton*>("btDeleteAll"));
        for (const int type : types) {
            choose(type);
            click(addButton());
        }
        if (f->plSelectedComponent->Tag != 0)
            user::click(f->btUnSelectComponent);
        click(w->btSaveComponentSubstitutions);
        ASSERT_FALSE(w->isVisible());
    }
    void addCounter(int plan, int tag, QPoint at) {
        appendRow(*f->vtPlacedComponents,
                  PlacedComponentRow{.TabLocationTag = plan,
                                     .ComponentTag = tag,
                                     .ComponentTypeID = 900,
                                     .ComponentDescription = "Circuit Counter",
                                     .LocationX = at.x(),
                                     .LocationY = at.y(),
                                     .CounterComponentID = 900});
    }
    // The buttons the window made for the list, top to bottom.
    QList<QAbstractButton*> listButtons() const {
        QList<QAbstractButton*> buttons = w->plSubstituteControls->findChildren<QAbstractButton*>(
            QString(), Qt::FindDirectChildrenOnly);
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->y() < b->y(); });
        return buttons;
    }
    // The window opened with "Configure Substitutions" on the palette's counter page; when it is
    // up it is closed with its Cancel first, so it starts again from the list in force.
    void openWindow() {
        if (w->isVisible())
            click(w->btClose);
        auto* button =
            f->pcComponents->findChild<QAbstractButton*>("btConfigureCounterSubstitutions");
        ASSERT_NE(button, nullptr);
        user::bringIntoSight(button);
        user::click(button);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }, 2000));
    }
    TButton* windowButton(const QString& name) const { return w->findChild<TButton*>(name); }
    void click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    TfmConfigureCounterSubstitutions* w = nullptr;
    QStringList opened;
};

} // namespace

TEST_F(Counters, RecountOnAPlanGivesTheCounterItsTypeAndPicture) {
    readSuite("905 906");
    ASSERT_EQ(f->lbCircuitCounterSubs->text(), "905 906 0");
    // By code: a plan page built from its row, as opening a project builds it.
    f->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "Ground", .ImageWidth = 1200, .ImageHeight = 800, .ImageZoom = "0"},
        QString(), true);
    PlanPage* page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    const int plan = page->Tag;
    addCounter(plan, 1, QPoint(100, 100));
    addComponent(plan, 2, 905, 300, 100, 0);
    for (int tag : {1000000, 1000001})
        addLineEnd(plan, tag, 7, 100, 100 + tag % 2 * 200, tag % 2 ? "Comp2" : "Comp1");
    // The plan page built from the rows, as reading a project does: it recounts.
    // By code: the pages taken down to be built again from the rows, as a project read does.
    f->DeleteAllPlanTabs();
    f->AddPlanTab(PlanRow{.TabSheetNumber = plan, .ImageZoom = "0"}, QString(), false);
    page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 1));
    EXPECT_EQ(f->vtPlacedComponents->asInteger("ComponentTypeID"), 905);
    EXPECT_EQ(f->vtPlacedComponents->asInteger("CounterComponentCount"), 1);
    PlanItem* counter = page->findItem("Comp1");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->size(), QSize(24, 24));
    EXPECT_EQ(counter->picture().pixelColor(12, 12), QColor(Qt::red));

    // A second curve: two ends, the second substitute and its picture.
    for (int tag : {1000002, 1000003})
        addLineEnd(plan, tag, 7, 100, 100, "Comp1");
    // By code: the recount is the operation under test, after rows added by code.
    f->UpdateCircuitCounters();
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 1));
    EXPECT_EQ(f->vtPlacedComponents->asInteger("CounterComponentCount"), 3);
    EXPECT_EQ(f->vtPlacedComponents->asString("ComponentDescription"), "Two circuits");
    EXPECT_EQ(counter->size(), QSize(32, 32));
    EXPECT_EQ(counter->picture().pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_EQ(f->btUpdatePrices->Tag, 0);
}

TEST_F(Counters, RecountLowersTheBusyFlagAfterAnError) {
    readSuite("");
    // By code: a plan page built from its row, as opening a project builds it.
    f->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "Ground", .ImageWidth = 1200, .ImageHeight = 800, .ImageZoom = "0"},
        QString(), true);
    addCounter(f->ActivePlanPage()->Tag, 1, QPoint(100, 100));
    const auto kept = f->vtPlacedComponents->AfterPost;
    f->vtPlacedComponents->AfterPost = [] { throw std::runtime_error("post failed"); };
    // By code: the recount is the operation under test, after rows added by code.
    EXPECT_THROW(f->UpdateCircuitCounters(), std::runtime_error);
    f->vtPlacedComponents->AfterPost = kept;
    EXPECT_EQ(f->btUpdatePrices->Tag, 0);
}

TEST_F(Counters, PalettePageShowsTheListWithItsCommands) {
    // A type the suite does not hold comes only from the file; the list is then emptied in the
    // window.
    struct Case {
        const char* name;
        const char* list;
        QStringList captions;
        QStringList hints;
        QList<int> tags;
    } cases[] = {
        {"a known and an unknown type",
         "905 777 0",
         {"Counter Substitutions ...", "1 > One circuit", "", "Configure Substitutions", "Help"},
         {"", "One circuit", "Unknown Component", "", "Help"},
         {-1, 905, 777, 0, -1}},
        {"empty list",
         "0",
         {"Counter Substitutions ...", "Configure Substitutions", "Help"},
         {"", "", "Help"},
         {-1, 0, -1}},
    };
    readSuite("905 777");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (f->lbCircuitCounterSubs->text() != c.list)
            saveList({});
        ASSERT_EQ(f->lbCircuitCounterSubs->text(), c.list);
        QWidget page;
        page.resize(220, 600);
        auto* layout = new QVBoxLayout(&page);
        Q_UNUSED(layout);
        // By code: the palette's counter buttons made on a bare page, the rule under test.
        f->CreateCircuitCounterControlButtons(&page);
        const QList<QAbstractButton*> buttons =
            page.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList captions, hints;
        QList<int> tags;
        for (QAbstractButton* b : buttons) {
            captions << b->text().trimmed();
            hints << b->toolTip();
            if (auto* t = dynamic_cast<TButton*>(b))
                tags << t->Tag;
            else if (auto* s = dynamic_cast<TSpeedButton*>(b))
                tags << s->Tag;
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(tags, c.tags);
        // The header and "Configure Substitutions" open the window; "Help" its topic.
        click(buttons.first());
        EXPECT_TRUE(w->isVisible());
        click(w->btClose);
        click(buttons.at(buttons.size() - 2));
        EXPECT_TRUE(w->isVisible());
        click(w->btClose);
        click(buttons.last());
    }
    ASSERT_EQ(opened.size(), 2);
    for (const QString& address : opened)
        EXPECT_TRUE(address.endsWith("/insights/#circuit-counter")) << address.toStdString();
}

TEST_F(Counters, WindowListsTheWorkingCopyBesideItsButtons) {
    readSuite("905 906 912");
    openWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Configure Counter Substitutions");
    EXPECT_EQ(w->lbSubstitutions->text(), "905 906 912 0");
    EXPECT_FALSE(w->btSaveComponentSubstitutions->isEnabled());
    const QList<QAbstractButton*> buttons = listButtons();
    QStringList captions;
    for (QAbstractButton* b : buttons)
        captions << b->text().trimmed();
    EXPECT_EQ(captions,
              (QStringList{"Circuit Counter", "Delete All", "1 > One circuit", "2 > Two circuits",
                           "3 > Three circuits", "Add Selected Component"}))
        << captions.join(" | ").toStdString();
    EXPECT_TRUE(buttons.last()->isEnabled());
    // Each entry's delete (and from the second its move-up) stands on the entry's row.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        const bool listed = i < 3;
        EXPECT_EQ(w->btDelete[i]->isVisible(), listed);
        if (i > 0) {
            EXPECT_EQ(w->btMoveUp[i]->isVisible(), listed);
        }
        if (!listed)
            continue;
        const int rowTop = w->plSubstituteControls->y() + buttons.at(2 + i)->y();
        EXPECT_EQ(w->btDelete[i]->y(), rowTop);
        if (i > 0) {
            EXPECT_EQ(w->btMoveUp[i]->y(), rowTop);
        }
        EXPECT_GE(w->btDelete[i]->x(), w->plSubstituteControls->geometry().right());
    }
    // Nothing overlaps the bottom buttons, and all of it is inside the window.
    const QRect panel = w->plSubstituteControls->geometry();
    EXPECT_LT(panel.top() + buttons.last()->geometry().bottom(),
              w->btSaveComponentSubstitutions->y());
    EXPECT_LE(w->btHelp->geometry().right(), w->width());
    EXPECT_LE(w->btHelp->geometry().bottom(), w->height());
    EXPECT_EQ(w->height(), buttons.last()->geometry().bottom() + 1 + 5 + 90);
}

TEST_F(Counters, WindowButtonsEditTheWorkingCopyOnly) {
    struct Case {
        const char* name;
        const char* button;
        const char* expected;
    } cases[] = {{"delete the first", "btDelete1st", "906 912 0"},
                 {"delete the third", "btDelete3rd", "905 906 0"},
                 {"move the third up", "btMoveUp3", "905 912 906 0"},
                 {"move the second up", "btMoveUp2", "906 905 912 0"},
                 {"delete all", "btDeleteAll", "0"}};
    readSuite("905 906 912");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        QAbstractButton* b = windowButton(c.button);
        if (!b)
            b = w->plSubstituteControls->findChild<QAbstractButton*>(c.button);
        click(b);
        EXPECT_EQ(w->lbSubstitutions->text(), c.expected);
        EXPECT_EQ(f->lbCircuitCounterSubs->text(), "905 906 912 0");
        EXPECT_TRUE(w->btSaveComponentSubstitutions->isEnabled());
    }
    // Deleting the only entry leaves the empty list, and Cancel drops the working copy.
    saveList({905});
    openWindow();
    click(windowButton("btDelete1st"));
    EXPECT_EQ(w->lbSubstitutions->text(), "0");
    click(w->btClose);
    EXPECT_FALSE(w->isVisible());
    openWindow();
    EXPECT_EQ(w->lbSubstitutions->text(), "905 0");
}

TEST_F(Counters, AddTakesThePaletteChoiceUpToEightEntries) {
    readSuite("");
    openWindow();
    const auto add = [this] { return addButton(); };
    ASSERT_EQ(f->plSelectedComponent->Tag, 0); // nothing chosen on the palette yet
    dialogs().expectMessageText(mbOK, "Please select a component to add");
    click(add());
    EXPECT_EQ(w->lbSubstitutions->text(), "0");
    choose(906);
    click(add());
    EXPECT_EQ(w->lbSubstitutions->text(), "906 0");
    for (int i = 2; i <= 8; ++i)
        click(add());
    EXPECT_EQ(w->lbSubstitutions->text(), "906 906 906 906 906 906 906 906 0");
    EXPECT_FALSE(add()->isEnabled());
    EXPECT_TRUE(w->btDelete[7]->isVisible());
    EXPECT_TRUE(w->btMoveUp[7]->isVisible());
    user::click(f->btUnSelectComponent);
    EXPECT_EQ(f->plSelectedComponent->Tag, 0);
}

TEST_F(Counters, SaveAndCloseStoresTheListAndRebuildsThePalette) {
    readSuite("905");
    openWindow();
    choose(906);
    click(addButton());
    user::click(f->btUnSelectComponent);
    click(w->btSaveComponentSubstitutions);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f->lbCircuitCounterSubs->text(), "905 906 0");
    // The suite file holds the list without its terminator, and the palette shows it.
    EXPECT_TRUE(readFile("Components.txt").contains(",905 906"));
    QStringList captions;
    // The palette's own buttons only: the page tabs' scroll arrows are tool buttons too.
    for (auto* tool : f->pcComponents->findChildren<QToolButton*>())
        if (auto* b = dynamic_cast<TSpeedButton*>(tool); b && (b->Tag == 905 || b->Tag == 906))
            if (!b->text().trimmed().isEmpty() && b->text().contains(">"))
                captions << b->text().trimmed();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"1 > One circuit", "2 > Two circuits"}));
}

TEST_F(Counters, SaveIsRefusedWhileAnotherUsersSuiteWaits) {
    // A group user's program (started with its parameter); another user saves the suite after
    // it was read, and the reload the window's opening offers is put off with "Not Now".
    f->RunWithParameter = true;
    readSuite("905");
    const QByteArray read = readFile("Components.txt");
    anotherUserSavesTheSuite();
    openWindow();
    ASSERT_TRUE(waitFor([] { return fmReloadComponetSuite->isVisible(); }, 2000));
    user::click(fmReloadComponetSuite->btClose);
    ASSERT_EQ(fmReloadComponetSuite->Tag, 1);
    click(windowButton("btDelete1st"));
    dialogs().expectMessageText(mbOK, "Cannot save Component Data as another\n"
                                      "user has previously saved Component changes");
    click(w->btSaveComponentSubstitutions);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lbSubstitutions->text(), "0");
    EXPECT_EQ(f->lbCircuitCounterSubs->text(), "905 0");
    EXPECT_EQ(readFile("Components.txt"), read);
    EXPECT_FALSE(exists("Components.bak"));
}

// The other user saves the suite while this user's window is already open: the save looks at
// the file first, offers the reload and writes nothing.
TEST_F(Counters, SaveLooksAtTheSuiteFileFirst) {
    f->RunWithParameter = true;
    readSuite("905");
    openWindow();
    ASSERT_FALSE(fmReloadComponetSuite->isVisible());
    const QByteArray read = readFile("Components.txt");
    anotherUserSavesTheSuite();
    click(windowButton("btDelete1st"));
    dialogs().expectMessageText(mbOK, "Cannot save Component Data as another\n"
                                      "user has previously saved Component changes");
    click(w->btSaveComponentSubstitutions);
    EXPECT_TRUE(fmReloadComponetSuite->isVisible());
    EXPECT_EQ(fmReloadComponetSuite->Tag, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f->lbCircuitCounterSubs->text(), "905 0");
    EXPECT_EQ(readFile("Components.txt"), read);
    fmReloadComponetSuite->hide();
}

TEST_F(Counters, HelpOpensTheTopic) {
    readSuite("");
    openWindow();
    click(w->btHelp);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("/insights/#circuit-counter"));
}
