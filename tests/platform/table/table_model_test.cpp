// The grid model and the data grid over a table: rows, columns, the current row both ways,
// editing, the pending new row, title sorting and the navigator.
#include "platform/table/db_grid.h"
#include "platform/table/table_model.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Grid : public ::testing::Test {
protected:
    VirtualTable t{"vtAdditionalItems"};
    void SetUp() override {
        t.addField("Description", FieldType::String, 30);
        t.addField("Quantity", FieldType::Integer);
        t.addField("UnitCost", FieldType::Currency);
        t.open();
        const QList<QPair<QString, int>> rows = {{"Cable", 3}, {"Switch", 1}, {"Socket", 2}};
        for (const auto& [d, q] : rows) {
            t.append();
            t.setValue("Description", d);
            t.setValue("Quantity", q);
            t.fieldByName("UnitCost").setAsCurrency(Currency::fromUnits(q * 12500));
            t.post();
        }
        t.first();
    }
    static QString cell(const QAbstractItemModel& m, int r, int c) {
        return m.data(m.index(r, c)).toString();
    }
};

TEST_F(Grid, ModelShowsRowsAndFollowsTheCursor) {
    TableModel m(&t);
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(cell(m, 1, 0), "Switch");
    EXPECT_EQ(cell(m, 2, 2), "2.5");
    EXPECT_EQ(m.currentRow(), 0);

    int signalled = -2;
    QObject::connect(&m, &TableModel::currentRowChanged, [&](int row) { signalled = row; });
    t.last(); // the table moves: the model says so
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_EQ(signalled, 2);
    m.setCurrentRow(1); // the model moves: the table follows
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.asString("Description"), "Switch");

    t.setIndexFieldNames("Quantity");
    EXPECT_EQ(cell(m, 0, 0), "Switch");
    EXPECT_EQ(m.currentRow(), 0);
    t.deleteRecord();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(cell(m, 0, 0), "Socket");

    t.addField("Notes", FieldType::Memo);
    EXPECT_EQ(m.columnCount(), 4);
}

TEST_F(Grid, ColumnsByFieldNameEditingAndThePendingRow) {
    TableModel m(&t);
    m.setColumns({{"Quantity", "Qty", 40, true, false, {}, {}},
                  {"Description", "Item", 200, true, true, {}, {}},
                  {"Missing", "", -1, true, false, {}, {}}});
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Qty");
    EXPECT_EQ(cell(m, 0, 1), "Cable");
    EXPECT_EQ(cell(m, 0, 2), "");
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable); // read-only column
    EXPECT_FALSE(m.setData(m.index(0, 1), "X"));
    EXPECT_FALSE(m.setData(m.index(0, 2), "X")); // no such field

    // Editing a cell moves the cursor there and starts Edit; the value shows at once.
    EXPECT_TRUE(m.setData(m.index(2, 0), 9));
    EXPECT_EQ(t.state(), TableState::Edit);
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(cell(m, 2, 0), "9");
    m.setCurrentRow(0); // leaving the row posts it
    EXPECT_EQ(t.state(), TableState::Browse);
    t.setRecNo(3);
    EXPECT_EQ(t.asInteger("Quantity"), 9);

    // An inserted row shows where it was inserted until it is posted or cancelled.
    t.setRecNo(2);
    t.insert();
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.currentRow(), 1);
    EXPECT_EQ(cell(m, 1, 1), "");
    EXPECT_EQ(cell(m, 2, 1), "Switch");
    t.cancel();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.currentRow(), 1);

    t.append();
    t.setValue("Description", "Conduit");
    EXPECT_EQ(cell(m, 3, 1), "Conduit");
    m.setCurrentRow(0); // posts the new row, then goes to the first row
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.asString("Description"), "Cable");
}

TEST_F(Grid, GridFollowsTheTableBothWaysAndSortsByTitle) {
    TCRDBGrid grid;
    grid.setTable(&t);
    grid.setColumnTitle("UnitCost", "Unit Cost");
    grid.setColumnVisible("Quantity", false);
    grid.setColumnWidth("Description", 150);
    grid.setPickList("Description", {"Component", "Cost Item", "Supplier Code"});
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "Unit Cost");

    grid.resize(600, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    t.setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    const auto clickOnRow = [&grid](int row) {
        window_mouse::click(grid.viewport(), grid.visualRect(grid.model()->index(row, 0)).center());
    };
    clickOnRow(1);
    EXPECT_EQ(t.recNo(), 2);

    // Title clicks order the table only when asked for.
    QHeaderView* header = grid.horizontalHeader();
    const auto clickOnTitle = [header] {
        window_mouse::click(header->viewport(),
                            QPoint(header->sectionSize(0) / 2, header->height() / 2));
    };
    clickOnTitle();
    EXPECT_EQ(t.indexFieldNames(), "");
    grid.setTitleClickSorting(true);
    clickOnTitle();
    EXPECT_EQ(t.indexFieldNames(), "Description");
    EXPECT_EQ(t.asString("Description"), "Switch"); // the current row is kept
    EXPECT_EQ(grid.currentIndex().row(), 2);
    clickOnTitle();
    EXPECT_EQ(t.indexFieldNames(), "Description DESC");
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // A refused move leaves the grid on the table's row.
    t.BeforeScroll = [] { return false; };
    clickOnRow(2);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(Grid, OwnerDrawHookIsCalledWithTheFieldName) {
    TCRDBGrid grid;
    grid.setTable(&t);
    QStringList drawn;
    grid.OnDrawColumnCell = [&](QPainter*, const QStyleOptionViewItem&, const QModelIndex& index,
                                const QString& field) {
        drawn << field + QString::number(index.row());
        return true;
    };
    grid.resize(400, 200);
    grid.show();
    QPixmap pixmap(grid.size());
    grid.render(&pixmap);
    EXPECT_TRUE(drawn.contains("Description0"));
    EXPECT_TRUE(drawn.contains("UnitCost2"));
}

TEST_F(Grid, NavigatorActionsFollowTheState) {
    TDBNavigator nav;
    nav.setTable(&t);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    const auto press = [&nav](QAction* action) {
        window_mouse::click(nav.buttonOf(action), QPoint(5, 5));
    };
    EXPECT_TRUE(nav.actInsert->isEnabled());
    EXPECT_FALSE(nav.actPost->isEnabled());
    press(nav.actInsert);
    EXPECT_EQ(t.state(), TableState::Insert);
    EXPECT_TRUE(nav.actPost->isEnabled());
    EXPECT_TRUE(nav.actCancel->isEnabled());
    t.setValue("Description", "Plug");
    press(nav.actPost);
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_FALSE(nav.actPost->isEnabled());

    bool confirm = false;
    nav.OnConfirmDelete = [&] { return confirm; };
    press(nav.actDelete);
    EXPECT_EQ(t.recordCount(), 4);
    confirm = true;
    press(nav.actDelete);
    EXPECT_EQ(t.recordCount(), 3);

    t.edit();
    EXPECT_TRUE(nav.actCancel->isEnabled());
    press(nav.actCancel);
    EXPECT_EQ(t.state(), TableState::Browse);
    t.emptyTable();
    EXPECT_FALSE(nav.actDelete->isEnabled());
}

TEST_F(Grid, NavigatorShowsExactlyTheButtonsAskedForAndEditsThroughThem) {
    TDBNavigator nav;
    nav.setTable(&t);
    nav.setShownActions({nav.actEdit, nav.actPost, nav.actCancel, nav.actRefresh});
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    for (QAction* a :
         {nav.actInsert, nav.actDelete, nav.actEdit, nav.actPost, nav.actCancel, nav.actRefresh}) {
        const bool asked = a != nav.actInsert && a != nav.actDelete;
        ASSERT_NE(nav.buttonOf(a), nullptr);
        EXPECT_EQ(nav.buttonOf(a)->isVisible(), asked) << a->toolTip().toStdString();
    }
    // The shown buttons stand side by side, none over another.
    EXPECT_LT(nav.buttonOf(nav.actEdit)->geometry().right(),
              nav.buttonOf(nav.actPost)->geometry().left());

    window_mouse::click(nav.buttonOf(nav.actEdit), QPoint(5, 5));
    EXPECT_EQ(t.state(), TableState::Edit);
    EXPECT_FALSE(nav.actEdit->isEnabled());
    t.setValue("Description", "Plug");
    // Refresh ends the edit as a post does.
    window_mouse::click(nav.buttonOf(nav.actRefresh), QPoint(5, 5));
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.asString("Description"), "Plug");
    t.emptyTable();
    EXPECT_FALSE(nav.actEdit->isEnabled());
}

TEST_F(Grid, NavigatorFollowsARefilledTableAndPostsTheTextOfAnOpenCell) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new TCRDBGrid;
    auto* nav = new TDBNavigator;
    layout->addWidget(grid);
    layout->addWidget(nav);
    grid->setTable(&t);
    nav->setTable(&t);
    t.emptyTable();
    ASSERT_FALSE(nav->actEdit->isEnabled());
    // Refilled while the views wait, as a recalculation refills its table.
    {
        const ViewSignalsHeld held({&t}, ViewSignalsHeld::Release::Reset);
        t.append();
        t.setValue("Description", "Cable");
        t.post();
    }
    EXPECT_TRUE(nav->actEdit->isEnabled());

    window.resize(500, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window_mouse::click(nav->buttonOf(nav->actEdit), QPoint(5, 5));
    ASSERT_EQ(t.state(), TableState::Edit);
    const QModelIndex at = grid->model()->index(0, grid->tableModel()->columnOf("Description"));
    window_mouse::click(grid->viewport(), grid->visualRect(at).center());
    // Each key where the focus is: the first opens the cell's editor.
    for (const char c : QByteArray("Duct"))
        QTest::keyClick(QApplication::focusWidget(), c);
    ASSERT_NE(grid->indexWidget(at), nullptr) << "the cell's editor is not open";
    // The button takes no focus: the cell's editor is still open as it is pressed.
    window_mouse::click(nav->buttonOf(nav->actPost), QPoint(5, 5));
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.asString("Description"), "Duct");
}

// A row inserted with the navigator's "+" is in sight, its first editable cell current and the
// grid focused: what the user types next goes into the new row, never over a row of before.
TEST_F(Grid, AnInsertedRowIsInSightAndTakesTheTyping) {
    for (int i = 0; i < 30; ++i) {
        t.append();
        t.setValue("Description", "Item " + QString::number(i));
        t.post();
    }
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new TCRDBGrid;
    auto* nav = new TDBNavigator;
    layout->addWidget(grid);
    layout->addWidget(nav);
    grid->setTable(&t);
    // The first column is not typed into: the typing goes to the first one that is.
    QVector<GridColumn> columns(3);
    columns[0].fieldName = "Description";
    columns[0].readOnly = true;
    columns[1].fieldName = "Quantity";
    columns[2].fieldName = "UnitCost";
    grid->setColumns(columns);
    nav->setTable(&t);
    window.resize(500, 250);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    t.last();
    const int rowsBefore = t.recordCount();
    // Twice with the last row current: the second posts the first new row and inserts again.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        window_mouse::click(nav->buttonOf(nav->actInsert), QPoint(5, 5));
        ASSERT_EQ(t.state(), TableState::Insert);
        const int row = grid->tableModel()->currentRow();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "the new row is out of sight";
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex().row(), row);
        EXPECT_EQ(grid->currentIndex().column(), 1);
        for (const char c : QByteArray("7"))
            QTest::keyClick(QApplication::focusWidget(), c);
        grid->finishCellEdit();
    }
    window_mouse::click(nav->buttonOf(nav->actPost), QPoint(5, 5));
    ASSERT_EQ(t.recordCount(), rowsBefore + 2);
    // Both new rows took the typing; no row of before changed.
    int sevens = 0;
    for (t.first(); !t.eof(); t.next()) {
        if (t.asString("Description").isEmpty()) {
            EXPECT_EQ(t.asInteger("Quantity"), 7);
            ++sevens;
        } else {
            EXPECT_NE(t.asInteger("Quantity"), 7) << t.asString("Description").toStdString();
        }
        if (t.recNo() == t.recordCount())
            break;
    }
    EXPECT_EQ(sevens, 2);
}

TEST_F(Grid, AGridOnAPageNotShownFitsItsColumnsToItsTextsWhenThePageIsShown) {
    QTabWidget pages;
    pages.addTab(new QWidget, "First");
    auto* grid = new TCRDBGrid;
    pages.addTab(grid, "Items");
    grid->setTable(&t);
    grid->setColumns({});
    grid->addColumn("Description", "Item");
    pages.resize(900, 300);
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    ASSERT_FALSE(grid->isVisible());

    // The table is filled afresh while its page is not shown; its views hear of it once.
    {
        const ViewSignalsHeld refill({&t}, ViewSignalsHeld::Release::Reset);
        t.emptyTable();
        for (const QString& text : {QString(28, 'W'), QString("Cable")}) {
            t.append();
            t.setValue("Description", text);
            t.post();
        }
    }
    QTabBar* tabs = pages.tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(grid->isVisible());
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(QString(28, 'W')));
    EXPECT_LE(grid->columnWidth(0), TCRDBGrid::FittedColumnMax);
}

TEST_F(Grid, ColumnsWithoutAWidthFitTheirTitleAndTextButKeepTheUsersWidth) {
    TCRDBGrid grid;
    grid.setTable(&t);
    grid.setColumns({});
    grid.addColumn("Description", "A title wider than the texts below it");
    grid.addColumn("UnitCost", "Cost", 40);
    grid.resize(900, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QFontMetrics titles = grid.horizontalHeader()->fontMetrics();
    EXPECT_GT(grid.columnWidth(0),
              titles.horizontalAdvance("A title wider than the texts below it"));
    EXPECT_EQ(grid.columnWidth(1), 40);
    // A longer text arriving widens the column.
    t.first();
    t.edit();
    t.setValue("Description", QString(30, 'W'));
    t.post();
    const int widest = grid.fontMetrics().horizontalAdvance(QString(30, 'W'));
    EXPECT_GT(grid.columnWidth(0), widest);
    EXPECT_LE(grid.columnWidth(0), TCRDBGrid::FittedColumnMax);
    // A post that keeps the row count keeps the fitted width: a shorter text does not narrow it.
    const int fitted = grid.columnWidth(0);
    t.edit();
    t.setValue("Description", "x");
    t.post();
    EXPECT_EQ(grid.columnWidth(0), fitted);
    t.edit();
    t.setValue("Description", QString(30, 'W'));
    t.post();
    // A width the user drags is kept.
    QHeaderView* header = grid.horizontalHeader();
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                       QPoint(edge - 100, header->height() / 2));
    const int dragged = grid.columnWidth(0);
    ASSERT_LT(dragged, widest);
    t.append();
    t.setValue("Description", "y");
    t.post();
    EXPECT_EQ(grid.columnWidth(0), dragged);
}

} // namespace

namespace {

// A grid of a description 60 wide, too narrow for the first row's "Cooker connection unit", and
// a quantity of the width given, shown 600 wide.
class CutColumnGrid : public Grid {
protected:
    const QString cooker = QStringLiteral("Cooker connection unit");
    TCRDBGrid grid;
    void showGrid(int quantityWidth, bool rowNumbers) {
        t.first();
        t.edit();
        t.setValue("Description", cooker);
        t.post();
        grid.setTable(&t);
        grid.setColumns({});
        grid.addColumn("Description", "Description", 60);
        grid.addColumn("Quantity", "Qty", quantityWidth);
        if (!rowNumbers)
            grid.verticalHeader()->hide();
        grid.resize(600, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

} // namespace

TEST_F(CutColumnGrid,
       AColumnOfItsOwnWidthCuttingItsTextIsWidenedToItAndTheGridScrollsOnlyForTheRest) {
    showGrid(60, true);
    const int need = grid.fontMetrics().horizontalAdvance(cooker);
    EXPECT_GT(grid.columnWidth(0), need);
    EXPECT_EQ(grid.columnWidth(1), 60);
    // A narrow grid: the column still shows its text; the other gives what "Qty" and its
    // numbers do not need, and only then does the grid scroll sideways.
    const QHeaderView* header = grid.horizontalHeader();
    const int qtyNeed = grid.horizontalHeader()->fontMetrics().horizontalAdvance("Qty");
    for (const int narrow : {170, 100}) {
        grid.resize(narrow, 200);
        QCoreApplication::processEvents();
        EXPECT_GT(grid.columnWidth(0), need) << narrow;
        EXPECT_LT(grid.columnWidth(1), 60) << narrow;
        EXPECT_GT(grid.columnWidth(1), qtyNeed) << narrow;
        EXPECT_GT(header->length(), grid.viewport()->width()) << narrow;
        EXPECT_TRUE(grid.horizontalScrollBar()->isVisible()) << narrow;
    }
    // Wide again: no scrolling.
    grid.resize(600, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(grid.columnWidth(0), need);
    EXPECT_LE(header->length(), grid.viewport()->width());
}

TEST_F(CutColumnGrid, ACutColumnTakesWhatTheOthersHaveBeyondTheirNeedBeforeTheGridScrolls) {
    showGrid(200, false); // far wider than "Qty" and its numbers need
    const int need = grid.fontMetrics().horizontalAdvance(cooker);
    // Room enough: each keeps its width, the cut one grows into the free room.
    EXPECT_GT(grid.columnWidth(0), need);
    EXPECT_EQ(grid.columnWidth(1), 200);
    // Too narrow for both: the wide column gives what it does not need, and no scrolling.
    const QHeaderView* header = grid.horizontalHeader();
    grid.resize(need + 150, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(grid.columnWidth(0), need);
    EXPECT_LT(grid.columnWidth(1), 200);
    EXPECT_LE(header->length(), grid.viewport()->width());
    // It never gives below what its title and numbers need, however narrow the grid.
    grid.resize(80, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(grid.columnWidth(0), need);
    const int titleNeed = QFontMetrics([&] {
                              QFont bold = header->font();
                              bold.setBold(true);
                              return bold;
                          }())
                              .horizontalAdvance("Qty");
    EXPECT_GT(grid.columnWidth(1), titleNeed);
    EXPECT_LT(grid.columnWidth(1), 200);
    // A column the user has sized is not made to give: the grid scrolls instead.
    grid.resize(600, 200);
    QCoreApplication::processEvents();
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                       QPoint(edge - 20, header->height() / 2));
    const int dragged = grid.columnWidth(1);
    ASSERT_EQ(dragged, 180);
    grid.resize(need + 100, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(1), dragged);
    EXPECT_GT(grid.columnWidth(0), need);
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
}

TEST_F(Grid, TitlesAreMeasuredInTheBoldTheHeaderDrawsTheSelectionsColumnsIn) {
    // A title of wide letters, whose bold face is clearly wider.
    const QString title = QStringLiteral("WWWWWWWWWW");
    TCRDBGrid grid;
    grid.setTable(&t);
    grid.setColumns({});
    grid.addColumn("Quantity", title, 10);
    grid.resize(600, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.horizontalHeader();
    ASSERT_TRUE(header->highlightSections());
    QFont bold = header->font();
    bold.setBold(true);
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(title);
    ASSERT_GT(boldWidth, header->fontMetrics().horizontalAdvance(title));
    EXPECT_GT(grid.columnWidth(0), boldWidth);
}

namespace {

// A header of its own, as a grid with titles drawn its own way has.
class OwnHeader : public QHeaderView {
public:
    explicit OwnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
};

} // namespace

TEST_F(Grid, AHeaderOfItsOwnSortsOnATitleClickAndKeepsAWidthTheUserDrags) {
    TCRDBGrid grid;
    grid.setTitleHeader(new OwnHeader(&grid));
    grid.setTable(&t);
    grid.setColumns({});
    grid.addColumn("Description", "Description");
    grid.addColumn("Quantity", "Quantity");
    grid.setTitleClickSorting(true);
    grid.resize(600, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.horizontalHeader();
    ASSERT_NE(dynamic_cast<OwnHeader*>(header), nullptr);
    const auto middleOf = [&](int section) {
        return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                      header->height() / 2);
    };
    window_mouse::click(header->viewport(), middleOf(1));
    EXPECT_EQ(t.indexFieldNames(), "Quantity");
    EXPECT_EQ(cell(*grid.model(), 0, 0), "Switch");
    window_mouse::click(header->viewport(), middleOf(1));
    EXPECT_EQ(t.indexFieldNames(), "Quantity DESC");
    EXPECT_EQ(cell(*grid.model(), 0, 0), "Cable");
    // A dragged width stays when new rows arrive and the columns are fitted again.
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    window_mouse::drag(header->viewport(), QPoint(edge, header->height() / 2),
                       QPoint(edge + 120, header->height() / 2));
    const int dragged = grid.columnWidth(0);
    ASSERT_GT(dragged, 150);
    t.append();
    t.setValue("Description", "Plug");
    t.post();
    t.emptyTable();
    EXPECT_EQ(grid.columnWidth(0), dragged);
}
