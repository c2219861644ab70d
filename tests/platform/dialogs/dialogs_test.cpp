// The dialog service with a script installed, and the real message box it shows without one.
#include "platform/dialogs/dialogs.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QColor>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Exercises the dialog service in its two modes. While a ScriptedDialogs object lives, each
// Dialogs call takes the next queued answer and leaves a record of what would have been shown.
// With no script installed, the call opens a real dialog and waits for it, so those tests queue a
// zero-delay timer beforehand; its handler runs inside the dialog's event loop, inspects the open
// window and clicks a button. The installed script is shared state, which is why tests of real
// dialogs that assert on it require Dialogs::script() to be null first.
TEST(ScriptedDialogsTest, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedDialogs script;
    script.expectMessage(mbYes).expectMessage(mbNo).expectFile(QStringLiteral("C:\\a\\b.txt"));

    EXPECT_EQ(Dialogs::message(MsgKind::Confirmation, QStringLiteral("First?"), mbYes | mbNo),
              mbYes);
    EXPECT_FALSE(AskYesNo(QStringLiteral("Second?")));
    EXPECT_EQ(Dialogs::openFile(QStringLiteral("Open"), QStringLiteral("Projects\\"),
                                QStringLiteral("Text|*.txt")),
              QStringLiteral("C:\\a\\b.txt"));

    // The checks below index into the list, so a wrong size has to stop the test here.
    ASSERT_EQ(script.shown().size(), 3);
    // For a file dialog the recorded text is the starting path, not the caption or the filter,
    // hence "Projects\" as the third entry.
    EXPECT_EQ(script.shownTexts(), QStringList({QStringLiteral("First?"), QStringLiteral("Second?"),
                                                QStringLiteral("Projects\\")}));
    const DialogRecord& first = script.shown()[0];
    EXPECT_EQ(first.type, DialogRecord::Type::Message);
    EXPECT_EQ(first.kind, MsgKind::Confirmation);
    EXPECT_EQ(first.buttons, mbYes | mbNo);
    // The first call passed no caption, so the record holds the default title.
    EXPECT_EQ(first.caption, QStringLiteral("Quorvantide"));
    EXPECT_EQ(script.shown()[2].type, DialogRecord::Type::File);
    EXPECT_EQ(script.shown()[2].fileKind, FileDialogKind::Open);
    EXPECT_EQ(script.shown()[2].caption, QStringLiteral("Open"));
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST(ScriptedDialogsTest, RecordsTheGivenCaptionAndOkWhenNoButtonsAreGiven) {
    ScriptedDialogs script;
    script.expectMessage(mbOK);
    Dialogs::message(MsgKind::Error, QStringLiteral("Bad"), mbNone, QStringLiteral("Oops"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("Oops"));
    // The call passed mbNone, but the record holds mbOK: an empty button set is replaced by OK
    // before it is recorded.
    EXPECT_EQ(script.shown()[0].buttons, mbOK);
    EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
}

TEST(ScriptedDialogsTest, ChecksExpectedTextsExactlyOrByPart) {
    ScriptedDialogs script;
    // expectMessageText is given the whole message, while the second argument of expectMessage is
    // a fragment: "overwrite" is found inside "Do you want to overwrite it?". For expectFileText
    // the first argument is the answer and the second is the starting path the call must pass.
    script.expectMessageText(mbOK, QStringLiteral("Saved."))
        .expectMessage(mbCancel, QStringLiteral("overwrite"))
        .expectFileText(QStringLiteral("x.csv"), QStringLiteral("Export\\list.csv"));
    ShowMessage(QStringLiteral("Saved."));
    EXPECT_EQ(Dialogs::message(MsgKind::Warning, QStringLiteral("Do you want to overwrite it?"),
                               mbOK | mbCancel),
              mbCancel);
    EXPECT_EQ(Dialogs::saveFile(QString(), QStringLiteral("Export\\list.csv"), QString()),
              QStringLiteral("x.csv"));
}

TEST(ScriptedDialogsTest, UnexpectedMessageFailsNamingItsTextAndCancels) {
    ScriptedDialogs script;
    // Starts at -1, which is none of the answers checked, so the checks below prove that the
    // failing call still returned a button.
    int answer = -1;
    // Nothing is queued, so the call raises a test failure. EXPECT_NONFATAL_FAILURE catches it and
    // passes only if there is exactly one failure and its message contains the given text.
    EXPECT_NONFATAL_FAILURE(answer = Dialogs::message(MsgKind::Confirmation,
                                                      QStringLiteral("Delete it?"),
                                                      mbYes | mbNo | mbCancel),
                            "Delete it?");
    EXPECT_EQ(answer, mbCancel);
    EXPECT_NONFATAL_FAILURE(
        answer = Dialogs::message(MsgKind::Confirmation, QStringLiteral("Keep it?"), mbYes | mbNo),
        "Keep it?");
    // The fallback depends on the buttons offered: Yes, No and Cancel gave mbCancel above, while
    // Yes and No alone give mbNo.
    EXPECT_EQ(answer, mbNo);
    QString path = QStringLiteral("unchanged");
    EXPECT_NONFATAL_FAILURE(path = Dialogs::chooseFolder(QString(), QStringLiteral("Start\\")),
                            "Start\\");
    EXPECT_TRUE(path.isEmpty());
    // Calls without a queued answer are recorded too, so all three appear.
    EXPECT_EQ(script.shown().size(), 3);
}

TEST(ScriptedDialogsTest, MismatchedTextOrTypeFailsAndKeepsTheAnswerQueued) {
    ScriptedDialogs script;
    script.expectMessage(mbYes, QStringLiteral("Replace"));
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = Dialogs::message(MsgKind::Confirmation,
                                                      QStringLiteral("Remove all?"), mbYes | mbNo),
                            "Remove all?");
    EXPECT_EQ(answer, mbNo);
    QString path = QStringLiteral("unchanged");
    EXPECT_NONFATAL_FAILURE(
        path = Dialogs::openFile(QString(), QStringLiteral("Plans\\"), QString()), "open dialog");
    EXPECT_TRUE(path.isEmpty());
    // Neither the wrong text ("Replace" is not in "Remove all?") nor the wrong dialog type used up
    // the answer.
    EXPECT_EQ(script.pendingAnswers(), 1);
    // Uses up the queued answer. Left in place, it would raise a failure when the script is
    // destroyed.
    EXPECT_EQ(Dialogs::message(MsgKind::Confirmation, QStringLiteral("Replace it?"), mbYes | mbNo),
              mbYes);
}

TEST(ScriptedDialogsTest, UnusedAnswersFailWhenTheScriptEnds) {
    // The inner braces make the script's destructor run inside the macro, which is where the
    // failure about the unused answer has to be raised to be caught.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectMessage(mbOK, QStringLiteral("Never said"));
        },
        "Never said");
}

TEST(ScriptedDialogsTest, IsInstalledForItsScopeAndRestoresThePreviousScript) {
    EXPECT_EQ(Dialogs::script(), nullptr);
    {
        ScriptedDialogs outer;
        EXPECT_EQ(Dialogs::script(), &outer);
        {
            // The newest script takes over, and its destructor puts the outer one back, so scripts
            // must end in the reverse order of their creation.
            ScriptedDialogs inner;
            EXPECT_EQ(Dialogs::script(), &inner);
        }
        EXPECT_EQ(Dialogs::script(), &outer);
    }
    EXPECT_EQ(Dialogs::script(), nullptr);
}

TEST(ScriptedDialogsTest, ColourDialogSeesAndReturnsStoredColours) {
    ScriptedDialogs script;
    // Colours pass through the script as decimal text with red in the lowest byte. Blue (0, 0,
    // 255) is stored as 0xFF0000, so the call must show "16711680"; the answer 0x0000FF is "255",
    // which comes back as red (255, 0, 0).
    script.expectFileText(QString::number(0x0000FF), QString::number(0xFF0000))
        .expectFile(QString());
    QColor colour(0, 0, 255); // stored as 0xFF0000
    ASSERT_TRUE(Dialogs::chooseColour(colour));
    EXPECT_EQ(colour, QColor(255, 0, 0));
    // The empty answer stands for a cancelled dialog: the call returns false and leaves the colour
    // as it was.
    EXPECT_FALSE(Dialogs::chooseColour(colour));
    EXPECT_EQ(colour, QColor(255, 0, 0));
}

namespace {

// A copy of the box's properties taken while it is open, since they are compared only after the
// call has returned.
struct ShownBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
};

// Shows a real message box and presses the given button once it is up.
int showAndPress(MsgKind kind, MsgButtons buttons, QMessageBox::StandardButton press,
                 ShownBox& seen, const QString& text = QStringLiteral("Real text")) {
    // Must be queued before the call below, which does not return until the box is closed. The
    // captured references stay valid meanwhile because this function is still waiting in that
    // call.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        // Dialogs::message hands back only the answer, so the open box has to be found among the
        // application's top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        }
        if (!box)
            return; // nothing to answer: the test fails on what it saw
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << box->standardButton(b);
        // If the wanted button is missing, the box is closed anyway; otherwise the call would wait
        // for ever and hang the test run.
        if (QAbstractButton* pressed = box->button(press))
            QTest::mouseClick(pressed, Qt::LeftButton);
        else
            box->done(QMessageBox::NoButton);
    });
    return Dialogs::message(kind, text, buttons);
}

} // namespace

TEST(DialogsTest, WithoutAScriptShowsARealBoxWithTheKindsIconAndTheGivenButtons) {
    struct Case {
        const char* name;
        MsgKind kind;
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        QList<QMessageBox::StandardButton> qtButtons;
        int answer;
    };
    const Case cases[] = {
        {"information",
         MsgKind::Information,
         mbOK,
         QMessageBox::Ok,
         QMessageBox::Information,
         {QMessageBox::Ok},
         mbOK},
        {"confirmation",
         MsgKind::Confirmation,
         mbYes | mbNo,
         QMessageBox::No,
         QMessageBox::Question,
         {QMessageBox::Yes, QMessageBox::No},
         mbNo},
        {"warning",
         MsgKind::Warning,
         mbYes | mbNo | mbCancel,
         QMessageBox::Cancel,
         QMessageBox::Warning,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         mbCancel},
        {"error",
         MsgKind::Error,
         mbOK,
         QMessageBox::Ok,
         QMessageBox::Critical,
         {QMessageBox::Ok},
         mbOK},
    };
    ASSERT_EQ(Dialogs::script(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownBox seen;
        EXPECT_EQ(showAndPress(c.kind, c.buttons, c.press, seen), c.answer);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.title, QStringLiteral("Quorvantide"));
        EXPECT_EQ(seen.text, QStringLiteral("Real text"));
        // Both lists are sorted so that the check covers which buttons are present, not the order
        // in which the box lists them.
        auto sorted = seen.buttons;
        std::sort(sorted.begin(), sorted.end());
        auto expected = c.qtButtons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }
}

// A message is shown as it was made: what the user typed in it (a name, a refused value) keeps its
// "\" and is never read as markup, in a real box and in what a script records alike.
TEST(DialogsTest, MessagesAreShownAsGivenInPlainText) {
    const QString text = QStringLiteral("'12\\5' is not a valid number\n\n<b>Bob</b> & Co");
    {
        ScriptedDialogs script;
        // The script is given the full text, so a changed backslash or tag would make this call
        // fail the test.
        script.expectMessageText(mbOK, text);
        Dialogs::message(MsgKind::Warning, text);
    }
    ShownBox seen;
    showAndPress(MsgKind::Warning, mbOK, QMessageBox::Ok, seen, text);
    EXPECT_EQ(seen.text, text);
    // text() returns the source string however it is drawn, so only the format shows that the tags
    // are not interpreted.
    EXPECT_EQ(seen.format, Qt::PlainText);
}

TEST(DialogsTest, FileFiltersShowEachPatternOnce) {
    // A filter is given as name|patterns pairs, and patterns are added in brackets only when the
    // name lacks them. "*.PDF" counts as present in "PDF files (*.pdf)" because case is ignored.
    // "Pictures (*.jpg)" lacks *.bmp, so the whole list is appended, *.jpg included. Text without
    // a bar, already in Qt's ";;" form, passes through unchanged.
    struct Case {
        const char* given;
        const char* shown;
    } cases[] = {
        {"PDF files (*.pdf)|*.PDF", "PDF files (*.pdf)"},
        {"Acrobat Reader PDF File (*.PDF)|*.PDF", "Acrobat Reader PDF File (*.PDF)"},
        {"Text files|*.txt;*.csv|All files|*.*", "Text files (*.txt *.csv);;All files (*.*)"},
        {"Pictures (*.jpg)|*.jpg;*.bmp", "Pictures (*.jpg) (*.jpg *.bmp)"},
        {"Text (*.txt);;All (*)", "Text (*.txt);;All (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dialogs::fileDialogFilter(c.given), c.shown) << c.given;
}

// After a real box the focus is back on the control that had it, in its window in front, even
// when another window was made active while the box was up.
TEST(DialogsTest, ARealBoxGivesTheFocusBackToTheControlThatHadIt) {
    QWidget first;
    // Here box is the line edit that must regain the focus, not the message box, which the timer
    // handler calls shown.
    auto* box = new QLineEdit(&first);
    QWidget second;
    auto* other = new QLineEdit(&second);
    first.show();
    second.show();
    first.activateWindow();
    // Window activation is asynchronous, and focusWidget() is meaningful only once the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Moves activation and focus to the second window before closing the box, so merely closing it
    // is not enough to bring back the right control.
    QTimer::singleShot(0, [&] {
        second.activateWindow();
        other->setFocus();
        QMessageBox* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                shown = b;
        if (shown)
            QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(Dialogs::message(MsgKind::Error, "Please enter a unique Cable Run ID"), mbOK);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A real file, folder or colour dialog gives the focus back as a box does, whether it was
// cancelled or not, when another window was made active while it was up.
TEST(DialogsTest, RealFileAndColourDialogsGiveTheFocusBackToTheControlThatHadIt) {
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    // Each entry checks its own result, because a cancelled dialog reports it differently: an
    // empty path, or false with the colour untouched.
    const Case cases[] = {
        {"open file",
         [] {
             EXPECT_TRUE(
                 Dialogs::openFile(QStringLiteral("Open"), QString(), QStringLiteral("All|*.*"))
                     .isEmpty());
         }},
        {"save file",
         [] {
             EXPECT_TRUE(
                 Dialogs::saveFile(QStringLiteral("Save"), QString(), QStringLiteral("All|*.*"))
                     .isEmpty());
         }},
        {"choose folder",
         [] { EXPECT_TRUE(Dialogs::chooseFolder(QStringLiteral("Folder"), QString()).isEmpty()); }},
        {"choose colour",
         [] {
             QColor colour(Qt::red);
             EXPECT_FALSE(Dialogs::chooseColour(colour));
             EXPECT_EQ(colour, QColor(Qt::red));
         }},
    };
    ASSERT_EQ(Dialogs::script(), nullptr);
    QWidget first;
    auto* box = new QLineEdit(&first);
    QWidget second;
    auto* other = new QLineEdit(&second);
    first.show();
    second.show();
    // The two windows are shared by all cases, so each pass first makes the first window active
    // and focuses its line edit again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        bool cancelled = false;
        QTimer::singleShot(0, [&] {
            second.activateWindow();
            other->setFocus();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Matches by button box rather than by class, so one handler serves both file and
                // colour dialogs. It relies on the dialog being made of Qt widgets, as a native
                // one has no such button to click.
                if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
                    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
                        QTest::mouseClick(cancel, Qt::LeftButton);
                        cancelled = true;
                    }
                }
            }
        });
        c.show();
        // Shows that a dialog really opened and was cancelled, since an empty result alone could
        // also come from a call that showed nothing.
        EXPECT_TRUE(cancelled);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}
