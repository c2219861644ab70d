// The change tally and the automatic save it and the timer take.
#include "save_support.h"

#include "support/main_window_shown.h"
#include "support/user_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Drives the main form's change count and its automatic save, then looks at the files, labels and
// timer state that result. RegisterProjectDataChange adds to the form's Tag and starts tiAutoSave,
// while CheckAutoSaveTally compares that Tag with the one on btSaveProject, which holds the
// threshold. The timer is the second way to a save and does not depend on the threshold. Both ways
// need a project name, so tests that expect a file set edProjectName first.
class ChangeTally : public ProjectSaveFixture {
protected:
    void SetUp() override {
        ProjectSaveFixture::SetUp();
        main_window::showQuietly();
    }
    // The running automatic-save timer let fire on its own, at once rather than minutes later.
    static void letTheTimerFire() {
        QTimer* timer = fmMainForm->tiAutoSave;
        // A failed ASSERT leaves only this helper, so the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(timer->isActive());
        QSignalSpy fired(timer, &QTimer::timeout);
        // Changing the interval of a running QTimer restarts it with the new value, so the spy
        // must already be listening.
        timer->setInterval(1);
        ASSERT_TRUE(fired.wait(5000)) << "the automatic-save timer did not fire";
    }
};

TEST_F(ChangeTally, ChangeEnablesSavingAndTheTimerAndShowsTheTally) {
    fmMainForm->RegisterProjectDataChange(10);
    EXPECT_EQ(fmMainForm->Tag, 10);
    EXPECT_TRUE(fmMainForm->btSaveProject->isEnabled());
    EXPECT_TRUE(fmMainForm->btNewProject->isEnabled());
    EXPECT_TRUE(fmMainForm->tiAutoSave->isActive());
    EXPECT_EQ(fmMainForm->lbAutoSaveStatus->text(), "Enabled");
    EXPECT_EQ(fmMainForm->lbAutoSaveTally->text(), "10");
}

TEST_F(ChangeTally, AutomaticSaveOnlyWhenTheTallyPassesTheThreshold) {
    user::set(fmMainForm->edProjectName, "Smith");
    // A count equal to the threshold is not enough: 100 against 100 saves nothing, and the one
    // further change below makes 101, which saves.
    fmMainForm->btSaveProject->Tag = 100;
    fmMainForm->Tag = 100;
    fmMainForm->CheckAutoSaveTally();
    EXPECT_TRUE(projectFiles().isEmpty());
    EXPECT_EQ(fmMainForm->Tag, 100);

    fmMainForm->RegisterProjectDataChange(1);
    fmMainForm->CheckAutoSaveTally();
    EXPECT_EQ(projectFiles(), QStringList({"AutoSave Smith.txt"}));
    EXPECT_TRUE(readFile("Projects/AutoSave Smith.txt")
                    .startsWith("PROJECT,1.0,Last Saved : 2024-03-06 10-00-00* AutoSave,,N\r\n"));
    // The count restarts at 1 after a save, not at 0.
    EXPECT_EQ(fmMainForm->Tag, 1);
    EXPECT_EQ(fmMainForm->lbLastSaveTime->text(), "2024-03-06 10-00-00* AutoSave");
    EXPECT_FALSE(fmMainForm->tiAutoSave->isActive());
    EXPECT_EQ(fmMainForm->lbAutoSaveStatus->text(), "Disabled");
    EXPECT_TRUE(fmMainForm->vtPastProjectSaves->isEmpty());
    EXPECT_FALSE(exists("Quorvantide.HST"));

    // The next automatic save replaces the file.
    setClock(now.addSecs(30));
    // With the clock 30 seconds on, the stamp inside the file tells the second save from the
    // first, since the file name stays the same.
    fmMainForm->Tag = 500;
    fmMainForm->CheckAutoSaveTally();
    EXPECT_EQ(projectFiles(), QStringList({"AutoSave Smith.txt"}));
    EXPECT_TRUE(readFile("Projects/AutoSave Smith.txt").contains("10-00-30* AutoSave"));
}

TEST_F(ChangeTally, ThresholdZeroNeverSavesFromTheTally) {
    user::set(fmMainForm->edProjectName, "Smith");
    // Zero switches the count's way off; it is not a threshold that any count above 0 would pass.
    fmMainForm->btSaveProject->Tag = 0;
    fmMainForm->Tag = 100000;
    fmMainForm->CheckAutoSaveTally();
    EXPECT_TRUE(projectFiles().isEmpty());
    EXPECT_EQ(fmMainForm->Tag, 100000);
    letTheTimerFire();
    EXPECT_EQ(projectFiles(), QStringList({"AutoSave Smith.txt"}));
}

TEST_F(ChangeTally, UnnamedProjectIsNeverSavedAutomatically) {
    fmMainForm->btSaveProject->Tag = 100;
    fmMainForm->RegisterProjectDataChange(150);
    fmMainForm->CheckAutoSaveTally();
    // The count goes back to 1 here too, although no file was written.
    EXPECT_EQ(fmMainForm->Tag, 1);
    letTheTimerFire();
    EXPECT_TRUE(projectFiles().isEmpty());
    EXPECT_TRUE(fmMainForm->tiAutoSave->isActive()); // stays on, fires again later
    EXPECT_EQ(fmMainForm->lbAutoSaveStatus->text(), "Enabled");
}

TEST_F(ChangeTally, TimerWithIntervalZeroNeverFires) {
    // A plain QTimer with interval 0 would fire on each pass of the event loop, so the form has to
    // treat 0 as off itself.
    fmMainForm->tiAutoSave->setInterval(0);
    user::set(fmMainForm->edProjectName, "Smith"); // a change: the timer would start
    fmMainForm->RegisterProjectDataChange(1);
    EXPECT_FALSE(fmMainForm->tiAutoSave->isActive());
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 50)
        QCoreApplication::processEvents();
    EXPECT_TRUE(projectFiles().isEmpty());

    // Set to 0 while it runs: it stops at its next tick without saving.
    fmMainForm->tiAutoSave->setInterval(300000);
    fmMainForm->RegisterProjectDataChange(1);
    // The running timer now times out at once, and its handler has to notice the 0 and stop it.
    fmMainForm->tiAutoSave->setInterval(0);
    wait.restart();
    while (wait.elapsed() < 50)
        QCoreApplication::processEvents();
    EXPECT_FALSE(fmMainForm->tiAutoSave->isActive());
    EXPECT_TRUE(projectFiles().isEmpty());
}

TEST_F(ChangeTally, TimerSavesAutomaticallyWhenItFires) {
    user::set(fmMainForm->edProjectName, "Smith");
    fmMainForm->tiAutoSave->setInterval(10);
    fmMainForm->RegisterProjectDataChange(1);
    QElapsedTimer wait;
    wait.start();
    while (projectFiles().isEmpty() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(projectFiles(), QStringList({"AutoSave Smith.txt"}));
    EXPECT_FALSE(fmMainForm->tiAutoSave->isActive());
}

} // namespace
