// A project whose file the program corrects as it shows it (a memo box end off its corner, label
// lines without a font, a zoom it cannot use) opens untouched: opened from the project list, with
// every plan shown by a click on its tab and painted, the change tally stays 0, saving stays off
// and Exit asks nothing.
#include "project/fm_find_a_project.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "common/shared_numbers.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "support/program_windows_fixture.h"
#include "support/project_list_open.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_settings.h"

#include <QDir>
#include <QTabBar>
#include <QTest>
#include <tuple>

namespace {

// Every message is answered with OK and kept.
class RecordingDialogs : public DialogScript {
public:
    int answerMessage(const DialogRecord& shown) override {
        texts << shown.text;
        return mbOK;
    }
    QString answerFile(const DialogRecord&) override { return QString(); }
    QStringList texts;
};

class OpenUntouched : public ProgramWindowsFixture {
protected:
    OpenUntouched() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyFixture("project/corrections", "Projects"));
        // The default notes beside the program, as the installation's settings file names them.
        writeFile(settings_window::fileName,
                  "[DocumentFiles]\r\nDefaultNotesFileName=Default Notes.txt\r\n");
        createWindows();
        f = fmMainForm;
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        EXPECT_EQ(fmComponentView->edDefaultNotesFilespec->text(), "Default Notes.txt");
        QDir(folder()).mkdir("TabImages");
        // A suite: showing the main window is not its first activation.
        test_rows::add(*f->vtComponents, test_rows::Type{.ComponentTypeID = 12,
                                                         .ComponentDescription = "Downlight",
                                                         .TabName = "Lights",
                                                         .GlyphSize = 16,
                                                         .ShowOnList = "1"});
        f->resize(1400, 900);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    void TearDown() override {
        if (previous_)
            Dialogs::setScript(previous_);
        ProgramWindowsFixture::TearDown();
    }

    // Opens the project from the project list as a user does, then shows each plan by a click on
    // its tab and lets it paint.
    void openAndShowEveryPlan(const QString& project) {
        ASSERT_NO_FATAL_FAILURE(user::openFromProjectList(project));
        QTabBar* tabs = f->pcPlans->tabBar();
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 1; i < f->pcPlans->count(); ++i) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                ASSERT_EQ(f->pcPlans->currentIndex(), i);
                auto* page = dynamic_cast<PlanPage*>(f->pcPlans->widget(i));
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(page->built());
                page->repaint();
                QTest::qWait(20); // what was queued by the paint is done
            }
    }

    TfmMainForm* f = nullptr;
    DialogScript* previous_ = nullptr;
};

TEST_F(OpenUntouched, AProjectCorrectedAsItIsShownHasNoUnsavedChanges) {
    struct Case {
        const char* project;
        int plans;
    } cases[] = {{"Memo End", 2}, {"Label Fonts", 2}, {"Zoom Range", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        RecordingDialogs script;
        previous_ = Dialogs::script();
        Dialogs::setScript(&script);
        openAndShowEveryPlan(c.project);
        Dialogs::setScript(previous_);
        previous_ = nullptr;
        EXPECT_EQ(f->pcPlans->count(), c.plans + 1);
        EXPECT_TRUE(script.texts.isEmpty()) << script.texts.join("\n").toStdString();
        if (QString(c.project) == "Memo End") {
            // Both memo box ends were moved to their boxes' corners, the second plan's when it
            // was first shown.
            for (const auto& [tag, x, y] : {std::tuple{1000001, 300, 250}, {1000003, 41, 31}}) {
                ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", tag));
                EXPECT_NE(QPoint(f->vtPlacedLines->asInteger("LocationX"),
                                 f->vtPlacedLines->asInteger("LocationY")),
                          QPoint(x, y))
                    << tag;
            }
        }
        EXPECT_EQ(f->Tag, 0);
        EXPECT_FALSE(f->btSaveProject->isEnabled());
        EXPECT_FALSE(f->tiAutoSave->isActive());
    }
    // Exit asks nothing: the scripted dialogs fail on any message.
    int closed = 0;
    QObject::connect(f, &TfmMainForm::programClosed, [&] { ++closed; });
    QTest::mouseClick(f->btExit, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(OpenUntouched, AChangeAfterTheOpenStillCounts) {
    openAndShowEveryPlan("Memo End");
    ASSERT_EQ(f->Tag, 0);
    user::showTab(f->pcPlans, f->tsProjectDetails);
    user::reveal(f->edClientName);
    user::click(f->edClientName);
    user::key(Qt::Key_End);
    user::keys("Jo");
    EXPECT_EQ(f->Tag, 2);
    EXPECT_TRUE(f->btSaveProject->isEnabled());
    dialogs().expectMessage(mbNo, "Project : Memo End - changes not saved");
    QTest::mouseClick(f->btExit, Qt::LeftButton);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(f->isVisible());
}

} // namespace
