// Closing the component editor under X11: its Close button runs the close checks once. Each
// question's box takes the activation from the editor while it is up, as on a desktop, and that
// deactivation runs the checks no second time, nor does the box of a refused save. Skipped
// without an X display.
#include "catalogue/component_editor_fixture.h"

#include "catalogue/palette_category_bar.h"
#include "support/qt_warnings.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/window_mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace {

// Counts the deactivations a window is given.
class DeactivationCount : public QObject {
public:
    explicit DeactivationCount(QWidget* window) : window_(window) {
        window->installEventFilter(this);
    }
    ~DeactivationCount() override { window_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate)
            ++count;
        return false;
    }

private:
    QWidget* window_;
};

// Gives each box the focus as it is mapped, as a window manager does; on a bare X server
// Qt's own request may be dropped when another window had the focus later.
class BoxesTakeTheFocus : public QObject {
public:
    BoxesTakeTheFocus() { qApp->installEventFilter(this); }
    ~BoxesTakeTheFocus() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QDialog*>(watched);
        if (box && event->type() == QEvent::Show)
            QTimer::singleShot(0, box, [box] { (void)window_focus::makeActive(box, 1500); });
        return false;
    }
};

class ComponentEditorClose : public ComponentEditorFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            skipped = true;
            GTEST_SKIP() << "needs an X display";
        }
        ComponentEditorFixture::SetUp();
        withoutQtWarningCheck([this] {
            m->resize(1400, 900);
            m->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        });
        ASSERT_TRUE(window_focus::makeActive(m));
        // Each question is a box in front of the program: it takes the activation from the
        // editor while it is up.
        dialogs().showMessagesAsWindows();
    }
    void TearDown() override {
        if (skipped)
            return;
        ComponentEditorFixture::TearDown();
    }
    // The editor closed with its Close button; each question's box takes the activation from
    // it while it is up. Then the main window is activated, as a window manager activates it
    // when the editor has gone, and what that deactivation queues is done.
    void closeAndTurnToTheMainWindow() {
        DeactivationCount deactivations(e);
        user::click(e->btComponentEditClose);
        ASSERT_FALSE(e->isVisible());
        EXPECT_GE(deactivations.count, 1) << "no question's box took the activation";
        ASSERT_TRUE(window_focus::makeActive(m));
        QTest::qWait(100);
    }

    bool skipped = false;
    BoxesTakeTheFocus boxesTakeTheFocus;
};

TEST_F(ComponentEditorClose, CloseAsksOnceAboutAnEmptyNewComponent) {
    const int rows = m->vtComponents->recordCount();
    dialogs().expectMessageText(mbYes, "Ok to Add a New Component ?");
    user::click(m->btAddComponent);
    ASSERT_TRUE(waitFor([this] { return e->isVisible(); }, 3000));
    ASSERT_TRUE(window_focus::makeActive(e));
    ASSERT_EQ(m->vtComponents->state(), TableState::Insert);
    dialogs().expectMessageText(mbYes, "Ok to Cancel Addition of New Component ?");
    ASSERT_NO_FATAL_FAILURE(closeAndTurnToTheMainWindow());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->recordCount(), rows);
    EXPECT_EQ(dialogs().shownTexts(), QStringList({"Ok to Add a New Component ?",
                                                   "Ok to Cancel Addition of New Component ?"}));
}

// A painted symbol left unsaved is asked about once, after the checks before it have passed.
TEST_F(ComponentEditorClose, CloseAsksOnceAboutAnUnsavedSymbol) {
    chooseOnPalette(1031);
    user::click(m->btEditComponent);
    ASSERT_TRUE(waitFor([this] { return e->isVisible(); }, 3000));
    ASSERT_TRUE(window_focus::makeActive(e));
    ASSERT_EQ(m->vtComponents->asInteger("ComponentTypeID"), 1031);
    ASSERT_EQ(e->pcComponentTools->currentWidget(), e->tsIconDesigner);
    window_mouse::click(e->imIconLarge, QPoint(5, 5));
    ASSERT_NE(e->imIconLarge->Tag, 0);
    dialogs().expectMessageText(mbYes, "Icon image changes not saved\n\nOk to Close ?");
    ASSERT_NO_FATAL_FAILURE(closeAndTurnToTheMainWindow());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(dialogs().shownTexts(),
              QStringList({"Icon image changes not saved\n\nOk to Close ?"}));
}

// A save the editor refuses says why in an error box; that box takes the activation from the
// editor while it is up, and the editor, with its row still in edit, asks nothing more then.
TEST_F(ComponentEditorClose, ARefusedSaveShowsItsErrorAlone) {
    chooseOnPalette(1031);
    user::click(m->btEditComponent);
    ASSERT_TRUE(waitFor([this] { return e->isVisible(); }, 3000));
    ASSERT_TRUE(window_focus::makeActive(e));
    user::type(e->edComponentDescription, "", false);
    ASSERT_EQ(m->vtComponents->state(), TableState::Edit);
    const QString refused = "Cannot save Component Details ...\n* Description cannot be blank\n";
    dialogs().expectMessageText(mbOK, refused);
    DeactivationCount deactivations(e);
    user::click(e->btSaveComponentChanges);
    EXPECT_GE(deactivations.count, 1) << "the error's box did not take the activation";
    QTest::qWait(100);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(dialogs().shownTexts(), QStringList{refused});
    // Left as the user leaves it: the edit cancelled with the editor's own check answered.
    m->vtComponents->cancel();
}

} // namespace
