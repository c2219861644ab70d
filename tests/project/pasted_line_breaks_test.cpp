// A line break pasted into a one-line box (an address copied from an e-mail) must not reach the
// project file as a line break: the project saves and opens back with the same visible text and
// every record intact, whichever line end the paste carried. Whatever characters are typed into
// the boxes and memos open back the same too.
#include "common/clock.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"
#include "project/fixture_project_windows.h"
#include "project/project_record_controls.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/clipboard_paste.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/typed_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class PastedLineBreaks : public FixtureProjectWindows {
protected:
    void open(const QString& file) {
        // The second plan's picture is not on this machine, each time the project is opened.
        dialogs().expectMessage(mbOK, "Image file : /home/other/plan.png");
        f->OpenNominatedProject(file);
        dialogs().verifyAllUsed();
    }

    // The project opened and the main window shown wide enough for the order grid's columns.
    void openAndShow(const QString& file) {
        open(file);
        main_window::showQuietly(QSize(3000, 900));
    }

    // The additional items titles lose their commas as the user leaves them; the file turns
    // the commas of every other box into blanks.
    QString openedBack(QLineEdit* box, const QString& left) const {
        if (box == f->edAdditionalItemsTitle || box == f->edAdditionalItemsText)
            return QString(left).remove(',');
        return QString(left).replace(',', ' ');
    }

    // The one-line boxes of the project page and the certificate page.
    QVector<QLineEdit*> oneLineBoxes() const {
        QVector<QLineEdit*> boxes;
        for (TEdit* e : clientDetailEdits(*f))
            boxes << e;
        for (const RecordControl& c : certificateControls(*f))
            if (c.kind == RecordKind::Text)
                boxes << static_cast<QLineEdit*>(c.control);
        boxes << f->edAdditionalItemsTitle << f->edAdditionalItemsText
              << f->cbProjectReference->lineEdit();
        return boxes;
    }

    // Pastes into the order comments cell of the grid's row, through the grid's own editor.
    void pasteOrderComment(int row, const QString& text) {
        TableModel* model = f->dgOrderComments->tableModel();
        int column = -1;
        for (int c = 0; c < model->columns().size(); ++c)
            if (model->columns()[c].fieldName == "OrderComments")
                column = c;
        ASSERT_GE(column, 0);
        const QModelIndex index = model->index(row, column);
        user::bringIntoSight(f->dgOrderComments);
        f->dgOrderComments->scrollTo(index);
        user::clickAt(f->dgOrderComments->viewport(),
                      f->dgOrderComments->visualRect(index).center());
        user::key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(f->dgOrderComments->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(text);
        user::key(Qt::Key_A, Qt::ControlModifier);
        user::key(Qt::Key_V, Qt::ControlModifier);
        user::key(Qt::Key_Return);
        // The grid commits a Return-closed edit from the event loop.
        QCoreApplication::processEvents();
        if (f->vtOrderComments->state() != TableState::Browse)
            user::navigate(f->dnOrderComments, f->dnOrderComments->actPost);
    }
};

TEST_F(PastedLineBreaks, EveryOneLineValueSavesAndOpensBackTheSame) {
    struct Case {
        const char* name;
        const char* lineEnd;
    };
    const Case cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"lone CR", "\r"}};
    ASSERT_TRUE(
        copyFixture("project/writer_full.txt", "Projects/Smith as at 2024-03-05 14-07-09.txt"));
    openAndShow("Projects\\Smith as at 2024-03-05 14-07-09.txt");
    const int lineEnds = f->vtPlacedLines->recordCount();
    const int items = f->vtAdditionalItems->recordCount();
    const int components = f->vtPlacedComponents->recordCount();
    const QString notes = f->moProjectNotes->toPlainText();
    const QString work = f->moDescriptionOfWork->toPlainText();
    ASSERT_GT(lineEnds, 0);
    ASSERT_FALSE(notes.isEmpty());

    int minute = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString lineEnd = QString::fromLatin1(c.lineEnd);
        // Texts whose second line is a keyword of the file: the worst a break could start.
        const QStringList seconds = {"PLANT ROOM 2", "PROJECTNOTES board", "PLAN,1,x",
                                     "ENDDESCOFWORK", "COC DATA,REFERENCE,x"};
        QMap<QLineEdit*, QString> shown;
        int i = 0;
        for (QLineEdit* box : oneLineBoxes()) {
            const QString second = seconds.at(i++ % seconds.size());
            user::pasteOver(box, "Unit 5" + lineEnd + second.left(box->maxLength() - 8));
            shown[box] = box->text();
            EXPECT_EQ(box->text(), "Unit 5 " + second.left(box->maxLength() - 8))
                << box->objectName().toStdString();
        }
        // The order comment needs a quantity to be written.
        f->vtOrderComments->first();
        f->vtOrderComments->edit();
        f->vtOrderComments->setValue("TotalQty", 1.0);
        f->vtOrderComments->post();
        pasteOrderComment(0, "Deliver" + lineEnd + "PROJECTNOTES Monday");
        ASSERT_EQ(f->vtOrderComments->asString("OrderComments"), "Deliver PROJECTNOTES Monday");

        setClockForTesting([minute] { return QDateTime(QDate(2024, 4, 1), QTime(8, minute, 0)); });
        user::enter(f->edProjectName, "Smith");
        f->SaveProject("User");
        const QString saved = QString("Projects\\Smith as at 2024-04-01 08-%1-00.txt").arg(minute);
        ASSERT_TRUE(exists(QString(saved).replace('\\', '/')));
        for (QLineEdit* box : oneLineBoxes())
            box->clear();
        open(saved);

        for (QLineEdit* box : oneLineBoxes())
            EXPECT_EQ(box->text(), openedBack(box, shown.value(box)))
                << box->objectName().toStdString();
        bool found = false;
        for (f->vtOrderComments->first(); !f->vtOrderComments->eof(); f->vtOrderComments->next())
            found = found ||
                    f->vtOrderComments->asString("OrderComments") == "Deliver PROJECTNOTES Monday";
        EXPECT_TRUE(found);
        EXPECT_EQ(f->vtPlacedLines->recordCount(), lineEnds);
        EXPECT_EQ(f->vtAdditionalItems->recordCount(), items);
        EXPECT_EQ(f->vtPlacedComponents->recordCount(), components);
        EXPECT_EQ(f->moProjectNotes->toPlainText(), notes);
        EXPECT_EQ(f->moDescriptionOfWork->toPlainText(), work);
        ++minute;
    }
}

TEST_F(PastedLineBreaks, EveryCharacterTypedIntoTheProjectSavesAndOpensBackTheSame) {
    ASSERT_TRUE(
        copyFixture("project/writer_full.txt", "Projects/Smith as at 2024-03-05 14-07-09.txt"));
    openAndShow("Projects\\Smith as at 2024-03-05 14-07-09.txt");
    const int components = f->vtPlacedComponents->recordCount();
    int minute = 30;
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        QMap<QLineEdit*, QString> shown;
        for (QLineEdit* box : oneLineBoxes()) {
            user::enter(box, LeftCharacters(typed.text, box->maxLength()));
            shown[box] = box->text();
            EXPECT_EQ(box->text(), LeftCharacters(typed.text, box->maxLength()))
                << box->objectName().toStdString();
        }
        const QString memoText = typed.text + "\n" + typed.text;
        for (QPlainTextEdit* memo : {f->moProjectNotes, f->moDescriptionOfWork})
            user::enter(memo, memoText);
        ASSERT_EQ(f->moProjectNotes->toPlainText(), memoText);

        setClockForTesting([minute] { return QDateTime(QDate(2024, 4, 1), QTime(8, minute, 0)); });
        user::enter(f->edProjectName, "Smith");
        f->SaveProject("User");
        const QString saved = QString("Projects/Smith as at 2024-04-01 08-%1-00.txt").arg(minute);
        const QByteArray bytes = readFile(saved);
        EXPECT_TRUE(bytes.contains(bytesInFile(typed)));
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));
        for (QLineEdit* box : oneLineBoxes())
            box->clear();
        f->moProjectNotes->clear();
        f->moDescriptionOfWork->clear();
        open(QString(saved).replace('/', '\\'));

        for (QLineEdit* box : oneLineBoxes())
            EXPECT_EQ(box->text(), shown.value(box)) << box->objectName().toStdString();
        EXPECT_EQ(f->moProjectNotes->toPlainText(), memoText);
        EXPECT_EQ(f->moDescriptionOfWork->toPlainText(), memoText);
        EXPECT_EQ(f->vtPlacedComponents->recordCount(), components);
        ++minute;
    }
}

} // namespace
