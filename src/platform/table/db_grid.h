// The data grid (TCRDBGrid) showing a TableModel, and the small navigator (TDBNavigator) with
// the insert, delete, post and cancel actions on the grid's table.
#pragma once

#include "platform/table/table_model.h"
#include "platform/widgets/keyed_table_view.h"

#include <QAction>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>
#include <functional>

class QHeaderView;
class QPainter;
class QToolButton;

class TCRDBGrid : public KeyedTableView {
    Q_OBJECT
public:
    explicit TCRDBGrid(QWidget* parent = nullptr);

    void setTable(VirtualTable* table); // nullptr detaches
    VirtualTable* table() const;
    TableModel* tableModel() const { return model_; }

    // Columns by field name (see TableModel); the view follows widths and visibility.
    void setColumns(const QVector<GridColumn>& columns);
    void addColumn(const QString& fieldName, const QString& title = QString(), int width = -1);
    GridColumn* columnByField(const QString& fieldName);
    void setColumnTitle(const QString& fieldName, const QString& title);
    void setColumnWidth(const QString& fieldName, int width);
    void setColumnVisible(const QString& fieldName, bool visible);
    void setColumnReadOnly(const QString& fieldName, bool readOnly);
    void setPickList(const QString& fieldName, const QStringList& items);
    void setReadOnly(bool readOnly);
    // A column whose cells are drawn as pictures: its texts take no room, its title does. A
    // screen reader reads spokenField's text for its cells (what the picture shows), or the
    // cell's own text when none is given.
    void setPictureColumn(const QString& fieldName, const QString& spokenField = QString());
    // ... or the text spoken gives for a row's position in the table.
    void setPictureColumn(const QString& fieldName, const TableModel::SpokenText& spoken);
    bool isPictureColumn(int column) const;
    // A column whose cells are drawn in a font of their own, with margin pixels beside the text
    // in all: its texts are measured so. drawnText() gives them for a column so drawn.
    void setDrawnText(const QString& fieldName, const QFont& font, int margin);
    bool drawnText(int column, QFont& font, int& margin) const;

    // Puts header in place of the grid's title header (the grid takes it), with the title
    // clicks and dragged widths the grid follows.
    void setTitleHeader(QHeaderView* header);

    // A click on a title orders the table by that field (again: descending). Off by default:
    // the tables' own indexes carry meaning for the code that walks them.
    void setTitleClickSorting(bool on) { titleClickSorting_ = on; }
    // Orders the table as a title click does.
    void sortByColumn(const QString& fieldName);

    // The text typed into a cell whose editor is open put into the row, the editor closed.
    void finishCellEdit();
    // The row just inserted brought into view, its first editable cell current and the focus
    // in the grid, so that what the user types next goes into the new row.
    void showInsertedRow();

    int Tag = 0;

    // Owner-drawn cells: return true when the cell has been drawn; false draws it as usual.
    std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&,
                       const QString& fieldName)>
        OnDrawColumnCell;

    // Widest a column sized to its title and content grows (the user may widen it further).
    static constexpr int FittedColumnMax = 600;
    // An editable text column shows this many characters of its field at least (its whole
    // field when shorter); the editor scrolls over the rest.
    static constexpr int EditedCharacters = 40;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watchTitleHeader();
    void applyColumns();
    // Columns without a width of their own are as wide as their title and their widest text
    // (sampled), an editable text column as wide as EditedCharacters, within FittedColumnMax.
    // A column the user has sized keeps the user's width.
    void fitColumns();
    // A title's text with the style's margins and room for the sort mark when it is shown (not
    // tight: a few pixels more), in bold where the header highlights the selection's columns, as
    // the style then draws their titles.
    int titleWidthOf(int column, bool tight = false) const;
    // Tight: only what the title and the shown texts need, without edited room.
    int fittedWidth(int column, bool tight = false) const;
    // Measuring takes a text per sampled cell: a grid that is not shown (a page not turned to)
    // is fitted when it is shown, to the texts it then holds.
    bool fitWhenShown();
    // A column with a width of its own that cuts its title or texts is widened to what they
    // need: first into the room the columns leave free in the view, then into what the other
    // columns with a width of their own have beyond their need; only the rest makes the grid
    // scroll sideways.
    void widenOwnWidthColumns();
    // Puts the view's current cell on row, in column (-1: the column it is in, else the first
    // shown one).
    void followTable(int row, int column = -1);
    // A typed text the table cannot take is refused with a message once the edit has ended.
    void refuseTypedValue(const QString& typed);
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onTitleClicked(int section);

    TableModel* model_ = nullptr;
    bool titleClickSorting_ = false;
    bool syncing_ = false;
    bool applying_ = false;
    bool fitPending_ = false;
    QVector<bool> userSized_;
    QSet<QString> pictureFields_;
    QHash<QString, QString> spokenFields_;               // of picture columns, kept across tables
    QHash<QString, TableModel::SpokenText> spokenTexts_; // likewise
    QHash<QString, QPair<QFont, int>> drawnTexts_;
};

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);

    void setTable(VirtualTable* table);
    VirtualTable* table() const { return table_; }

    QAction* actInsert;
    QAction* actDelete;
    QAction* actEdit;
    QAction* actPost;
    QAction* actCancel;
    QAction* actRefresh;

    // The buttons the navigator shows, in its own order; the others are hidden with their
    // actions. All six are shown until this is called.
    void setShownActions(const QList<QAction*>& shown);
    QToolButton* buttonOf(const QAction* action) const;

    // Called with the action's button before it acts (the insert of a row may mark who inserts).
    std::function<void(QAction*)> BeforeAction;
    // Asked before a row is deleted (for instance through the dialog service); none: no question.
    std::function<bool()> OnConfirmDelete;

    int Tag = 0;

    void updateActions();

private:
    QPointer<VirtualTable> table_;
    QMetaObject::Connection structure_, rows_, state_, current_;
};
