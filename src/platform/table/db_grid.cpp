// The data grid and its navigator.
#include "platform/table/db_grid.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/tagged.h" // keepOnOneLine

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Draws through the grid's owner-draw hook and edits pick-list columns with a combo box.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TCRDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (grid_->OnDrawColumnCell) {
            const QString field = fieldName(index);
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            if (grid_->OnDrawColumnCell(painter, opt, index, field))
                return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const GridColumn* c = column(index);
        if (!c || c->pickList.isEmpty()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                keepOnOneLine(line);
            return editor;
        }
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        keepOnOneLine(combo->lineEdit());
        combo->addItems(c->pickList);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Ctrl+Tab leaves the grid from its editor too (plain Tab goes on to the next cell).
    bool eventFilter(QObject* object, QEvent* event) override {
        bool forward = true;
        if (event->type() == QEvent::KeyPress &&
            KeyedTableView::isLeavingKey(static_cast<QKeyEvent*>(event), forward)) {
            grid_->leaveGrid(forward);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    const GridColumn* column(const QModelIndex& index) const {
        TableModel* m = grid_->tableModel();
        if (!m || index.column() < 0 || index.column() >= m->columns().size())
            return nullptr;
        return &m->columns()[index.column()];
    }
    QString fieldName(const QModelIndex& index) const {
        const GridColumn* c = column(index);
        return c ? c->fieldName : QString();
    }
    TCRDBGrid* grid_;
};

// The room a cell's text needs beside it: the style's margins either side.
int cellMarginOf(const QTableView& grid) {
    return 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 4);
}

// A cell's text as the column's delegate shows it (money with its sign and cents).
QString shownText(const QTableView& grid, const QModelIndex& index) {
    const QVariant value = index.data(Qt::DisplayRole);
    const auto* shown = qobject_cast<const QStyledItemDelegate*>(grid.itemDelegateForIndex(index));
    return shown ? shown->displayText(value, grid.locale()) : value.toString();
}

int shownTextWidth(const QTableView& grid, const QModelIndex& index, const QFontMetrics& font) {
    return font.horizontalAdvance(shownText(grid, index));
}

} // namespace

// ---- TCRDBGrid

TCRDBGrid::TCRDBGrid(QWidget* parent) : KeyedTableView(parent) {
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    watchTitleHeader();
}

void TCRDBGrid::setTitleHeader(QHeaderView* header) {
    // The view deletes the header it had, and with it the connections to it.
    setHorizontalHeader(header);
    watchTitleHeader();
    if (model_)
        fitColumns();
}

void TCRDBGrid::watchTitleHeader() {
    QHeaderView* header = horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, &TCRDBGrid::onTitleClicked);
    // A width the user drags is kept: the fitting below leaves that column alone.
    connect(header, &QHeaderView::sectionResized, this, [this](int section) {
        if (applying_ || !horizontalHeader()->isVisible())
            return;
        if (section >= userSized_.size())
            userSized_.resize(section + 1);
        userSized_[section] = true;
    });
}

void TCRDBGrid::setPictureColumn(const QString& fieldName, const QString& spokenField) {
    pictureFields_.insert(fieldName);
    if (!spokenField.isEmpty()) {
        spokenFields_.insert(fieldName, spokenField);
        if (model_)
            model_->setSpokenField(fieldName, spokenField);
    }
    fitColumns();
}

void TCRDBGrid::setPictureColumn(const QString& fieldName, const TableModel::SpokenText& spoken) {
    pictureFields_.insert(fieldName);
    spokenTexts_.insert(fieldName, spoken);
    if (model_)
        model_->setSpokenText(fieldName, spoken);
    fitColumns();
}

void TCRDBGrid::setDrawnText(const QString& fieldName, const QFont& font, int margin) {
    drawnTexts_.insert(fieldName, {font, margin});
    fitColumns();
}

bool TCRDBGrid::drawnText(int column, QFont& font, int& margin) const {
    if (!model_ || column < 0 || column >= model_->columns().size())
        return false;
    const auto drawn = drawnTexts_.constFind(model_->columns()[column].fieldName);
    if (drawn == drawnTexts_.constEnd())
        return false;
    font = drawn->first;
    margin = drawn->second;
    return true;
}

bool TCRDBGrid::isPictureColumn(int column) const {
    return model_ && column >= 0 && column < model_->columns().size() &&
           pictureFields_.contains(model_->columns()[column].fieldName);
}

void TCRDBGrid::setTable(VirtualTable* table) {
    TableModel* old = model_;
    QItemSelectionModel* oldSelection = selectionModel();
    model_ = table ? new TableModel(table, this) : nullptr;
    setModel(model_);
    delete oldSelection;
    delete old;
    if (!model_)
        return;
    for (auto spoken = spokenFields_.cbegin(); spoken != spokenFields_.cend(); ++spoken)
        model_->setSpokenField(spoken.key(), spoken.value());
    for (auto spoken = spokenTexts_.cbegin(); spoken != spokenTexts_.cend(); ++spoken)
        model_->setSpokenText(spoken.key(), spoken.value());
    connect(model_, &TableModel::columnsChanged, this, &TCRDBGrid::applyColumns);
    connect(model_, &TableModel::currentRowChanged, this, [this](int row) { followTable(row); });
    connect(model_, &QAbstractItemModel::modelReset, this, &TCRDBGrid::applyColumns);
    // A post that keeps the row count is shown as changed rows. The columns were fitted at the
    // last reset or change in the row count and keep those widths; only the posted row, the
    // current one, can widen a column, so a post costs one text per column, not a sample of
    // every column.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                const int row = model_->currentRow();
                if (to.row() <= from.row() || row < from.row() || row > to.row())
                    return;
                const auto& cols = model_->columns();
                const int cellMargin = cellMarginOf(*this);
                const QFontMetrics cells = fontMetrics();
                applying_ = true;
                userSized_.resize(cols.size());
                for (int i = 0; i < cols.size(); ++i) {
                    if (cols[i].width >= 0 || !cols[i].visible || userSized_[i])
                        continue;
                    const int wanted =
                        std::min(shownTextWidth(*this, model_->index(row, i), cells) + cellMargin,
                                 FittedColumnMax);
                    if (wanted > columnWidth(i))
                        QTableView::setColumnWidth(i, wanted);
                }
                applying_ = false;
            });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TCRDBGrid::onCurrentChanged);
    // Told once the editor has closed and the grid has moved on, never from inside the move.
    connect(model_, &TableModel::typedValueRefused, this, &TCRDBGrid::refuseTypedValue,
            Qt::QueuedConnection);
    applyColumns();
    followTable(model_->currentRow());
}

VirtualTable* TCRDBGrid::table() const {
    return model_ ? model_->table() : nullptr;
}

void TCRDBGrid::setColumns(const QVector<GridColumn>& columns) {
    if (model_)
        model_->setColumns(columns);
}

void TCRDBGrid::addColumn(const QString& fieldName, const QString& title, int width) {
    if (model_)
        model_->addColumn(fieldName, title, width);
}

GridColumn* TCRDBGrid::columnByField(const QString& fieldName) {
    return model_ ? model_->column(fieldName) : nullptr;
}

void TCRDBGrid::setColumnTitle(const QString& fieldName, const QString& title) {
    if (model_)
        model_->setColumnTitle(fieldName, title);
}

void TCRDBGrid::setColumnWidth(const QString& fieldName, int width) {
    if (model_)
        model_->setColumnWidth(fieldName, width);
}

void TCRDBGrid::setColumnVisible(const QString& fieldName, bool visible) {
    if (model_)
        model_->setColumnVisible(fieldName, visible);
}

void TCRDBGrid::setColumnReadOnly(const QString& fieldName, bool readOnly) {
    if (model_)
        model_->setColumnReadOnly(fieldName, readOnly);
}

void TCRDBGrid::setPickList(const QString& fieldName, const QStringList& items) {
    if (model_)
        model_->setPickList(fieldName, items);
}

void TCRDBGrid::setReadOnly(bool readOnly) {
    if (model_)
        model_->setReadOnly(readOnly);
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void TCRDBGrid::applyColumns() {
    if (!model_)
        return;
    const auto& cols = model_->columns();
    applying_ = true;
    userSized_.resize(cols.size());
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, !cols[i].visible);
        if (cols[i].width >= 0)
            QTableView::setColumnWidth(i, cols[i].width);
    }
    applying_ = false;
    fitColumns();
    followTable(model_->currentRow());
}

int TCRDBGrid::titleWidthOf(int column, bool tight) const {
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // (The grid never shows a sort mark unless its header is told to: room for one is kept
    // only then.)
    const int mark = horizontalHeader()->isSortIndicatorShown()
                         ? style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this) + margin
                         : 0;
    const int titleMargin = 2 * margin + mark + (tight ? 0 : 4);
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QFont font = horizontalHeader()->font();
    if (horizontalHeader()->highlightSections())
        font.setBold(true);
    // A title of more lines is as wide as its widest.
    int widest = 0;
    for (const QString& line : title.split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    return widest + titleMargin;
}

int TCRDBGrid::fittedWidth(int column, bool tight) const {
    // Text of a cell or a title needs the style's margins either side, and a title room for the
    // sort mark.
    int cellMargin = cellMarginOf(*this);
    QFont cellFont = font();
    drawnText(column, cellFont, cellMargin);
    const QFontMetrics cells(cellFont);
    const int titleWidth = titleWidthOf(column, tight);
    if (isPictureColumn(column))
        return titleWidth;
    int width = titleWidth;
    // Enough rows to see the texts the column holds, few enough for tables of thousands of rows.
    constexpr int SampledRows = 200;
    const int rows = std::min(model_->rowCount(), SampledRows);
    // A column often repeats its texts (one description, one path down a whole path): each
    // text is measured once.
    QSet<QString> measured;
    for (int r = 0; r < rows; ++r) {
        QString text = shownText(*this, model_->index(r, column));
        if (measured.contains(text))
            continue;
        width = std::max(width, cells.horizontalAdvance(text) + cellMargin);
        measured.insert(std::move(text));
    }
    const VirtualTable* t = model_->table();
    const int field = t ? t->fieldIndex(model_->columns()[column].fieldName) : -1;
    const bool editable =
        editTriggers() != QAbstractItemView::NoEditTriggers && !model_->columns()[column].readOnly;
    if (!tight && field >= 0 && editable && t->fieldDef(field).type == FieldType::String)
        width = std::max(width, std::min(t->fieldDef(field).size, EditedCharacters) *
                                        cells.averageCharWidth() +
                                    cellMargin);
    return std::max(titleWidth, std::min(width, FittedColumnMax));
}

bool TCRDBGrid::fitWhenShown() {
    if (isVisible())
        return false;
    fitPending_ = true;
    return true;
}

void TCRDBGrid::fitColumns() {
    if (!model_ || fitWhenShown())
        return;
    const auto& cols = model_->columns();
    applying_ = true;
    userSized_.resize(cols.size());
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].width < 0 && cols[i].visible && !userSized_[i])
            QTableView::setColumnWidth(i, fittedWidth(i));
    applying_ = false;
    widenOwnWidthColumns();
}

void TCRDBGrid::widenOwnWidthColumns() {
    if (!model_ || fitWhenShown())
        return;
    const auto& cols = model_->columns();
    userSized_.resize(cols.size());
    const auto own = [&](int i) { return cols[i].width >= 0 && cols[i].visible && !userSized_[i]; };
    applying_ = true;
    QVector<int> need(cols.size(), 0);
    int missing = 0; // what the cut columns need beyond their own widths
    int spare = 0;   // what the others have beyond their need
    for (int i = 0; i < cols.size(); ++i) {
        if (!own(i))
            continue;
        QTableView::setColumnWidth(i, cols[i].width);
        need[i] = fittedWidth(i, true);
        missing += std::max(0, need[i] - cols[i].width);
        spare += std::max(0, cols[i].width - need[i]);
    }
    if (missing > 0) {
        // The free room first; then the other columns give up what they do not need.
        int taken = std::min(
            spare, missing - std::max(0, viewport()->width() - horizontalHeader()->length()));
        for (int i = 0; i < cols.size() && taken > 0; ++i) {
            if (!own(i) || cols[i].width <= need[i])
                continue;
            const int give = std::min(taken, cols[i].width - need[i]);
            QTableView::setColumnWidth(i, cols[i].width - give);
            taken -= give;
        }
        for (int i = 0; i < cols.size(); ++i)
            if (own(i) && need[i] > cols[i].width)
                QTableView::setColumnWidth(i, need[i]);
    }
    applying_ = false;
}

void TCRDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    widenOwnWidthColumns();
}

void TCRDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (!fitPending_)
        return;
    fitPending_ = false;
    fitColumns();
}

void TCRDBGrid::followTable(int row, int column) {
    if (!model_ || syncing_)
        return;
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        int col = column >= 0 ? column : currentIndex().isValid() ? currentIndex().column() : 0;
        while (col < model_->columnCount() - 1 && isColumnHidden(col))
            ++col;
        const QModelIndex target = model_->index(row, col);
        if (currentIndex() != target)
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        scrollTo(target);
    }
    syncing_ = false;
}

void TCRDBGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex&) {
    if (!model_ || syncing_ || !current.isValid())
        return;
    syncing_ = true;
    model_->setCurrentRow(current.row());
    syncing_ = false;
    // A refused move (a post or scroll handler said no) puts the grid back on the table's row.
    // A move that posted the row left resets the model, which clears the view's current cell:
    // the view goes back to where the user went, or the next typing would reach no cell.
    if (model_->currentRow() != current.row() || currentIndex() != current)
        followTable(model_->currentRow(), current.column());
}

void TCRDBGrid::refuseTypedValue(const QString& typed) {
    Dialogs::message(MsgKind::Error, QStringLiteral("'%1' is not a valid number").arg(typed), mbOK);
}

void TCRDBGrid::sortByColumn(const QString& fieldName) {
    VirtualTable* t = table();
    if (!t || t->fieldIndex(fieldName) < 0)
        return;
    const QString indexText = t->indexFieldNames().trimmed();
    const bool ascending = !indexText.compare(fieldName, Qt::CaseInsensitive);
    t->setIndexFieldNames(ascending ? fieldName + QStringLiteral(" DESC") : fieldName);
}

void TCRDBGrid::onTitleClicked(int section) {
    if (!titleClickSorting_ || !model_ || section < 0 || section >= model_->columns().size())
        return;
    sortByColumn(model_->columns()[section].fieldName);
}

// ---- TDBNavigator

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto make = [&](const QString& text, const QString& hint) {
        auto* a = new QAction(text, this);
        a->setToolTip(hint);
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        layout->addWidget(b);
        return a;
    };
    actInsert = make(QStringLiteral("+"), QStringLiteral("Insert record"));
    actDelete = make(QStringLiteral("-"), QStringLiteral("Delete record"));
    actEdit = make(QStringLiteral("\u270E"), QStringLiteral("Edit record"));
    actPost = make(QStringLiteral("\u2713"), QStringLiteral("Post edit"));
    actCancel = make(QStringLiteral("\u2717"), QStringLiteral("Cancel edit"));
    actRefresh = make(QStringLiteral("\u21BB"), QStringLiteral("Refresh data"));
    layout->addStretch();
    for (QAction* a : {actInsert, actDelete, actEdit, actPost, actCancel, actRefresh})
        connect(a, &QAction::triggered, this, [this, a] {
            // The buttons take no focus, so a cell still being typed into keeps its editor: its
            // text goes into the row before the button acts on it.
            if (table_)
                for (TCRDBGrid* grid : window()->findChildren<TCRDBGrid*>())
                    if (grid->table() == table_)
                        grid->finishCellEdit();
            if (BeforeAction)
                BeforeAction(a);
        });
    connect(actInsert, &QAction::triggered, this, [this] {
        if (!table_)
            return;
        table_->insert();
        if (table_->state() != TableState::Insert)
            return; // refused
        for (TCRDBGrid* grid : window()->findChildren<TCRDBGrid*>())
            if (grid->table() == table_ && grid->isVisible()) {
                grid->showInsertedRow();
                break;
            }
    });
    connect(actDelete, &QAction::triggered, this, [this] {
        if (table_ && !table_->isEmpty() && (!OnConfirmDelete || OnConfirmDelete()))
            table_->deleteRecord();
    });
    connect(actEdit, &QAction::triggered, this, [this] {
        if (table_ && !table_->isEmpty() && table_->state() == TableState::Browse)
            table_->edit();
    });
    connect(actPost, &QAction::triggered, this, [this] {
        if (table_ && table_->state() != TableState::Browse)
            table_->post();
    });
    connect(actCancel, &QAction::triggered, this, [this] {
        if (table_)
            table_->cancel();
    });
    // The rows are in memory: a refresh ends a pending edit and has the views read them again.
    connect(actRefresh, &QAction::triggered, this, [this] {
        if (!table_)
            return;
        if (table_->state() != TableState::Browse)
            table_->post();
        emit table_->rowsChanged();
    });
    updateActions();
}

void TCRDBGrid::finishCellEdit() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TCRDBGrid::showInsertedRow() {
    if (!model_ || model_->currentRow() < 0)
        return;
    const int row = model_->currentRow();
    int column = -1;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        if (column < 0)
            column = c;
        if (model_->flags(model_->index(row, c)) & Qt::ItemIsEditable) {
            column = c;
            break;
        }
    }
    if (column < 0)
        return;
    // The new row may lie beyond the scroll range the view last laid out.
    executeDelayedItemsLayout();
    followTable(row, column);
    setFocus(Qt::OtherFocusReason);
}

void TDBNavigator::setTable(VirtualTable* table) {
    for (auto* c : {&structure_, &rows_, &state_, &current_})
        disconnect(*c);
    table_ = table;
    if (table) {
        // A table refilled under held signals tells its views only that it was rebuilt.
        structure_ =
            connect(table, &VirtualTable::structureChanged, this, &TDBNavigator::updateActions);
        rows_ = connect(table, &VirtualTable::rowsChanged, this, &TDBNavigator::updateActions);
        state_ = connect(table, &VirtualTable::stateChanged, this, &TDBNavigator::updateActions);
        current_ =
            connect(table, &VirtualTable::currentRowChanged, this, &TDBNavigator::updateActions);
    }
    updateActions();
}

void TDBNavigator::updateActions() {
    const bool active = table_ && table_->active();
    const bool editing = active && table_->state() != TableState::Browse;
    actInsert->setEnabled(active); // posts a pending edit first
    actDelete->setEnabled(active && !table_->isEmpty());
    actEdit->setEnabled(active && !editing && !table_->isEmpty());
    actPost->setEnabled(editing);
    actCancel->setEnabled(editing);
    actRefresh->setEnabled(active);
}

QToolButton* TDBNavigator::buttonOf(const QAction* action) const {
    for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

void TDBNavigator::setShownActions(const QList<QAction*>& shown) {
    // A hidden action alone leaves its button on the navigator: both go.
    for (QAction* a : {actInsert, actDelete, actEdit, actPost, actCancel, actRefresh}) {
        const bool on = shown.contains(a);
        a->setVisible(on);
        if (QToolButton* b = buttonOf(a))
            b->setVisible(on);
    }
}
