// Gestures on a plan under X11, through the real event path: the mouse goes to the main window's
// native window at a point, so the picture under the pointer, the stacking, the enter and leave
// of pictures and the mouse grab decide, as they do for a user. Questions are real modal windows
// (closed by a timer), and the frame menu is a real popup. Skipped without an X display.
#include "plan/plan_fixture.h"

#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "services/fm_component_view.h"
#include "support/user_input.h"
#include "support/window_focus.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <deque>

namespace {

// Answers each message box with the next answer, after a real modal window was open: a press
// that asks a question loses the mouse grab as it does for a user.
class ModalAnswers : public DialogScript {
public:
    explicit ModalAnswers(std::deque<int> answers) : answers_(std::move(answers)) {
        previous_ = Dialogs::script();
        Dialogs::setScript(this);
    }
    ~ModalAnswers() override { Dialogs::setScript(previous_); }

    int answerMessage(const DialogRecord& shown) override {
        texts << shown.text;
        QDialog box(QApplication::activeWindow());
        box.setModal(true);
        box.resize(200, 80);
        QTimer::singleShot(50, &box, &QDialog::accept);
        box.exec();
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected message: " << shown.text.toStdString();
            return mbCancel;
        }
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    QString answerFile(const DialogRecord&) override { return QString(); }
    bool allUsed() const { return answers_.empty(); }

    QStringList texts;

private:
    std::deque<int> answers_;
    DialogScript* previous_ = nullptr;
};

class PlanGestures : public PlanFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            skipped = true;
            GTEST_SKIP() << "needs an X display";
        }
        PlanFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ASSERT_TRUE(window_focus::makeActive(f));
        f->btSaveProject->Tag = 0; // no automatic save in the middle of a gesture
        writePicture("Images/socket.png", QSize(25, 25), Qt::blue);
        addComponentType(5, "Socket", 25, "socket.png");
        // By code: a plan page built from its row, as opening a project builds it.
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                              .ImageWidth = 1600,
                              .ImageHeight = 1200,
                              .ImageZoom = "0"},
                      QString(), true);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::close();
        // Place three sockets with real clicks on the bare plan, then stop placing.
        chooseSocket();
        for (const QPoint p : {QPoint(112, 112), QPoint(312, 112), QPoint(512, 112)})
            QTest::mouseClick(window(), Qt::LeftButton, {}, at(p));
        user::click(f->btUnSelectComponent);
        ASSERT_EQ(f->vtPlacedComponents->recordCount(), 3);
        settings_window::tick(fmComponentView->cbConfirmComponentDelete, true);
        settings_window::close();
    }

    void chooseSocket() { chooseComponentType(5); }

    void TearDown() override {
        if (!skipped)
            PlanFixture::TearDown();
    }

    QWindow* window() const { return f->windowHandle(); }
    // A plan point in the main window's coordinates.
    QPoint at(QPoint plan) const {
        return page->scrollBox()->viewport()->mapTo(f, plan - page->scrollPosition());
    }
    QPoint centreOf(const QString& name) const { return page->itemRect(name).center(); }

    // The pointer moves from one plan point to another in steps, as a hand moves it.
    void moveAlong(QPoint from, QPoint to) {
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(window(), at(from + (to - from) * i / 5));
    }

    void drag(const QString& name, QPoint by) {
        const QPoint from = centreOf(name);
        QTest::mouseMove(window(), at(from - QPoint(40, 40)));
        moveAlong(from - QPoint(40, 40), from);
        QTest::mousePress(window(), Qt::LeftButton, {}, at(from));
        moveAlong(from, from + by);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at(from + by));
        QCoreApplication::processEvents();
    }

    // A right press and release on a picture, the pointer coming from the bare plan.
    void rightClick(const QString& name) {
        const QPoint p = centreOf(name);
        QTest::mouseMove(window(), at(p + QPoint(0, 60)));
        moveAlong(p + QPoint(0, 60), p);
        QTest::mousePress(window(), Qt::RightButton, {}, at(p));
        QCoreApplication::processEvents();
    }

    QPoint rowOf(int tag) {
        EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", tag));
        return QPoint(f->vtPlacedComponents->asInteger("LocationX"),
                      f->vtPlacedComponents->asInteger("LocationY"));
    }

    PlanPage* page = nullptr;
    bool skipped = false;
};

TEST_F(PlanGestures, AfterADeletingRightPressTheNextDragMoves) {
    const int first = f->vtPlacedComponents->Tag - 3;
    const QString doomed = "Comp" + QString::number(first);
    const QString next = "Comp" + QString::number(first + 1);
    ModalAnswers answers({mbNo, mbYes});

    rightClick(doomed);
    QTest::mouseRelease(window(), Qt::RightButton, {}, at(centreOf(doomed)));
    EXPECT_TRUE(page->hasItem(doomed)) << "answered No";
    // Once more, now answered Yes: the picture goes under the pointer.
    const QPoint gone = centreOf(doomed);
    moveAlong(gone, gone + QPoint(0, 80));
    rightClick(doomed);
    QTest::mouseRelease(window(), Qt::RightButton, {}, at(gone));
    EXPECT_FALSE(page->hasItem(doomed));
    EXPECT_FALSE(f->vtPlacedComponents->locate("ComponentTag", first));
    EXPECT_EQ(answers.texts,
              QStringList({"Ok to Delete this component ?", "Ok to Delete this component ?"}));
    EXPECT_TRUE(answers.allUsed());

    const QPoint before = rowOf(first + 1);
    drag(next, QPoint(60, 90));
    EXPECT_EQ(rowOf(first + 1), before + QPoint(60, 90));
    EXPECT_EQ(page->itemRect(next).topLeft(), before + QPoint(60, 90));
    EXPECT_FALSE(page->hasItem("MouseFollower"));
}

TEST_F(PlanGestures, AfterTheFrameMenuTheNextDragMovesTheComponentNotTheFrame) {
    const int last = f->vtPlacedComponents->Tag - 1;
    const QString name = "Comp" + QString::number(last);
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    const QPoint corner(f->vtPlanDetails->asInteger("CornerTLX"),
                        f->vtPlanDetails->asInteger("CornerTLY"));
    const QPoint cornerShown = page->itemRect("ExportTopLeft").topLeft();

    rightClick("ExportTopLeft");
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_EQ(menu, f->puPlanFrameSize);
    QTest::mouseRelease(window(), Qt::RightButton, {}, at(centreOf("ExportTopLeft")));
    QCoreApplication::processEvents();
    if (QApplication::activePopupWidget() == menu)
        QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    const QPoint before = rowOf(last);
    drag(name, QPoint(-70, 120));
    EXPECT_EQ(rowOf(last), before + QPoint(-70, 120));
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    EXPECT_EQ(
        QPoint(f->vtPlanDetails->asInteger("CornerTLX"), f->vtPlanDetails->asInteger("CornerTLY")),
        corner);
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), cornerShown);
}

TEST_F(PlanGestures, AFrameHandleDragsAfterAComponentDeletion) {
    const int first = f->vtPlacedComponents->Tag - 3;
    const QString doomed = "Comp" + QString::number(first);
    ModalAnswers answers({mbYes});
    rightClick(doomed);
    QTest::mouseRelease(window(), Qt::RightButton, {}, at(centreOf(doomed) + QPoint(3, 3)));
    ASSERT_FALSE(page->hasItem(doomed));

    const QPoint handle = page->itemRect("ExportTopLeft").topLeft();
    // A short move, so the frame still holds every component and its check stays silent.
    drag("ExportTopLeft", QPoint(40, 0));
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), handle + QPoint(40, 0));
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", page->Tag));
    EXPECT_EQ(f->vtPlanDetails->asInteger("CornerTLX"), handle.x() + 40);
}

} // namespace
