// The keys of the grids within a window: a list of rows is one stop of the Tab order and Enter
// on a row does what a double click does; an edited grid moves by cell on Tab and is left with
// Ctrl+Tab, from a cell or from an open editor, keeping what was typed.
#include "platform/table/db_grid.h"
#include "platform/widgets/string_grid.h"
#include "support/user_input.h"
#include "support/window_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Sends keys to a window that holds a line edit, a grid over a three-row table and a button, then
// checks where the focus, the current cell and the table's row end up. The keys name no widget and
// go to whatever has the focus, so the window must be active and each test first clicks a row. The
// grid starts out editable; tests of a plain row list make it read-only before that click.
class GridKeys : public ::testing::Test {
protected:
    // Declared before window, so it is destroyed after it: the grid belongs to window and must not
    // outlive the table it shows.
    VirtualTable t{"vtRows"};
    QWidget window;
    // The three are created in this order because Qt's Tab order follows creation unless it is set
    // otherwise.
    QLineEdit* before = new QLineEdit(&window);
    TCRDBGrid* grid = new TCRDBGrid(&window);
    QPushButton* after = new QPushButton("Close", &window);

    void SetUp() override {
        t.addField("Description", FieldType::String, 30);
        t.addField("Quantity", FieldType::Integer);
        t.open();
        for (const char* d : {"Cable", "Switch", "Socket"}) {
            t.append();
            t.setValue("Description", QString(d));
            t.setValue("Quantity", 1);
            t.post();
        }
        t.first();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setTable(&t);
        window.resize(500, 300);
        window.show();
        // Only an active window gives its widgets the focus, and without it no key would arrive.
        ASSERT_TRUE(window_focus::makeActive(&window));
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
};

TEST_F(GridKeys, ARowListIsLeftWithTabAndKeepsItsRow) {
    grid->setReadOnly(true);
    user::clickRow(grid, 2);
    ASSERT_EQ(focus(), grid);
    // Each key leaves (or comes back to) the list; none moves its current row.
    const QList<QPair<Qt::KeyboardModifiers, QWidget*>> steps = {
        {Qt::NoModifier, after}, {Qt::ShiftModifier, grid},    {Qt::ShiftModifier, before},
        {Qt::NoModifier, grid},  {Qt::ControlModifier, after},
    };
    // The steps form one walk, each starting where the last ended: grid, button, grid, line edit,
    // grid, button. Row 2 is the third row, Socket, in both the grid and the table.
    for (const auto& [mods, to] : steps) {
        user::key(Qt::Key_Tab, mods);
        EXPECT_EQ(focus(), to) << int(mods);
        EXPECT_EQ(grid->currentIndex().row(), 2);
        EXPECT_EQ(t.asString("Description"), "Socket");
    }
}

TEST_F(GridKeys, EnterOnARowOfAListDoesWhatItsDoubleClickDoes) {
    grid->setReadOnly(true);
    QList<int> opened;
    // Listens to the signal of a real double click, so Enter passes only if it causes that same
    // signal.
    QObject::connect(grid, &QAbstractItemView::doubleClicked,
                     [&opened](const QModelIndex& at) { opened << at.row(); });
    user::clickRow(grid, 1);
    user::key(Qt::Key_Return);
    user::key(Qt::Key_Down);
    // Key_Return is the main key and Key_Enter the one on the number pad. Down moves from row 1 to
    // row 2 between them, so the rows opened are 1 and 2.
    user::key(Qt::Key_Enter);
    EXPECT_EQ(opened, QList<int>({1, 2}));
}

TEST_F(GridKeys, AnEditedGridMovesByCellOnTabAndIsLeftWithCtrlTab) {
    user::clickRow(grid, 0);
    ASSERT_EQ(grid->currentIndex().column(), 0);
    user::key(Qt::Key_Tab);
    EXPECT_EQ(focus(), grid);
    // Tab went from Description to Quantity, the second of the two columns, without leaving the
    // grid.
    EXPECT_EQ(grid->currentIndex().column(), 1);
    user::key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    user::key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focus(), after);
    // From the button a plain Shift+Tab is enough to come back, as only the grid uses Tab for its
    // cells.
    user::key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), grid);
    user::key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focus(), before);
}

TEST_F(GridKeys, CtrlTabFromAnOpenEditorKeepsTheTypedText) {
    user::clickRow(grid, 1);
    user::keys("Conduit");
    ASSERT_NE(focus(), grid); // the cell's editor is open
    user::key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focus(), after);
    // The typed text must already be in the row when it is posted; the table and the grid's model
    // are then checked separately.
    t.post();
    EXPECT_EQ(t.asString("Description"), "Conduit");
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "Conduit");
}

TEST(StringGridKeys, TheStringGridIsOneStopOfTheTabOrder) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new TStringGrid(&window);
    auto* after = new QPushButton("Close", &window);
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->setContent(2, 3, {"A", "B"}, {{"1", "2"}, {"3", "4"}}, {60, 60});
    window.show();
    ASSERT_TRUE(window_focus::makeActive(&window));
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // One Tab passes over all the cells and reaches the button.
    user::key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    user::key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

} // namespace
