// Circuit counters with the program's windows: the recount on a plan page with the counters'
// pictures, the palette page's buttons, and the substitution window's edits, saving and refusal.
#include "cabling/fm_configure_counter_substitutions.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "plan/plan_fixture.h"
#include "plan/plan_page.h"
#include "platform/widgets/image.h"
#include "project/project_rows.h"
#include "shell/fm_help.h"
#include "support/scripted_dialogs.h"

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
        addType(900, "CIRCUIT COUNTER", "Circuit Counter", 16, "Circuit Counter 16x16.bmp");
        addType(905, "LIGHTING", "One circuit", 24, "One circuit.bmp");
        addType(906, "LIGHTING", "Two circuits", 32, "Two circuits.bmp");
        addType(912, "LIGHTING", "Three circuits", 24, "One circuit.bmp");
        writePicture("Images/One circuit.bmp", QSize(24, 24), Qt::red);
        writePicture("Images/Two circuits.bmp", QSize(32, 32), Qt::blue);
        w = fmConfigureCounterSubstitutions;
    }
    void TearDown() override {
        TfmHelp::setAddressOpener({});
        PlanFixture::TearDown();
    }
    void addType(int id, const QString& category, const QString& description, int glyph,
                 const QString& file) {
        VirtualTable& t = *f->vtComponents;
        t.append();
        t.setValue("TabName", category);
        t.setValue("ComponentTypeID", id);
        t.setValue("ComponentDescription", description);
        t.setValue("GlyphSize", glyph);
        t.setValue("GlyphImageFile", file);
        t.setValue("ShowOnList", "1");
        t.post();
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
    void openWindow(const QString& list) {
        f->lbCircuitCounterSubs->setText(list);
        w->hide();
        // By code: opened as the palette's counter buttons open it, on a list set here.
        f->SelectSubstituteComponents(f);
        QCoreApplication::processEvents();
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
    f->lbCircuitCounterSubs->setText("905 906 0");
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
    struct Case {
        const char* name;
        const char* list;
        QStringList captions;
        QStringList hints;
        QList<int> tags;
    } cases[] = {
        {"empty list",
         "0",
         {"Counter Substitutions ...", "Configure Substitutions", "Help"},
         {"", "", "Help"},
         {-1, 0, -1}},
        {"a known and an unknown type",
         "905 777 0",
         {"Counter Substitutions ...", "1 > One circuit", "", "Configure Substitutions", "Help"},
         {"", "One circuit", "Unknown Component", "", "Help"},
         {-1, 905, 777, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->lbCircuitCounterSubs->setText(c.list);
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
        w->hide();
        click(buttons.at(buttons.size() - 2));
        EXPECT_TRUE(w->isVisible());
        w->hide();
        click(buttons.last());
    }
    ASSERT_EQ(opened.size(), 2);
    for (const QString& address : opened)
        EXPECT_TRUE(address.endsWith("/insights/#circuit-counter")) << address.toStdString();
}

TEST_F(Counters, WindowListsTheWorkingCopyBesideItsButtons) {
    openWindow("905 906 912 0");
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow("905 906 912 0");
        QAbstractButton* b = windowButton(c.button);
        if (!b)
            b = w->plSubstituteControls->findChild<QAbstractButton*>(c.button);
        click(b);
        EXPECT_EQ(w->lbSubstitutions->text(), c.expected);
        EXPECT_EQ(f->lbCircuitCounterSubs->text(), "905 906 912 0");
        EXPECT_TRUE(w->btSaveComponentSubstitutions->isEnabled());
    }
    // Deleting the only entry leaves the empty list, and Cancel drops the working copy.
    openWindow("905 0");
    click(windowButton("btDelete1st"));
    EXPECT_EQ(w->lbSubstitutions->text(), "0");
    click(w->btClose);
    EXPECT_FALSE(w->isVisible());
    openWindow("905 0");
    EXPECT_EQ(w->lbSubstitutions->text(), "905 0");
}

TEST_F(Counters, AddTakesThePaletteChoiceUpToEightEntries) {
    openWindow("0");
    auto add = [this] {
        return w->plSubstituteControls->findChild<QAbstractButton*>("btAddSelectedComponent");
    };
    f->plSelectedComponent->Tag = 0;
    dialogs().expectMessageText(mbOK, "Please select a component to add");
    click(add());
    EXPECT_EQ(w->lbSubstitutions->text(), "0");
    f->plSelectedComponent->Tag = 906;
    click(add());
    EXPECT_EQ(w->lbSubstitutions->text(), "906 0");
    for (int i = 2; i <= 8; ++i)
        click(add());
    EXPECT_EQ(w->lbSubstitutions->text(), "906 906 906 906 906 906 906 906 0");
    EXPECT_FALSE(add()->isEnabled());
    EXPECT_TRUE(w->btDelete[7]->isVisible());
    EXPECT_TRUE(w->btMoveUp[7]->isVisible());
    f->plSelectedComponent->Tag = 0;
}

TEST_F(Counters, SaveAndCloseStoresTheListAndRebuildsThePalette) {
    openWindow("905 0");
    f->plSelectedComponent->Tag = 906;
    click(w->plSubstituteControls->findChild<QAbstractButton*>("btAddSelectedComponent"));
    f->plSelectedComponent->Tag = 0;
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
    openWindow("905 0");
    click(windowButton("btDelete1st"));
    fmReloadComponetSuite->Tag = 1;
    dialogs().expectMessageText(mbOK, "Cannot save Component Data as another\n"
                                      "user has previously saved Component changes");
    click(w->btSaveComponentSubstitutions);
    fmReloadComponetSuite->Tag = 0;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lbSubstitutions->text(), "0");
    EXPECT_EQ(f->lbCircuitCounterSubs->text(), "905 0");
    EXPECT_FALSE(exists("Components.txt"));
}

TEST_F(Counters, HelpOpensTheTopic) {
    openWindow("0");
    click(w->btHelp);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("/insights/#circuit-counter"));
}
