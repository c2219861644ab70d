// The data grid and its navigator.
#include "platform/table/db_grid.h"

#include "platform/dialogs/dialogs.h"
#include "platform/widgets/tagged.h" // keepOnOneLine

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

} // namespace

// ---- TCRDBGrid

TCRDBGrid::TCRDBGrid(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TCRDBGrid::onTitleClicked);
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
    connect(model_, &TableModel::columnsChanged, this, &TCRDBGrid::applyColumns);
    connect(model_, &TableModel::currentRowChanged, this, [this](int row) { followTable(row); });
    connect(model_, &QAbstractItemModel::modelReset, this, &TCRDBGrid::applyColumns);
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
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, !cols[i].visible);
        if (cols[i].width >= 0)
            QTableView::setColumnWidth(i, cols[i].width);
    }
    followTable(model_->currentRow());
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
    actPost = make(QStringLiteral("\u2713"), QStringLiteral("Post edit"));
    actCancel = make(QStringLiteral("\u2717"), QStringLiteral("Cancel edit"));
    layout->addStretch();
    for (QAction* a : {actInsert, actDelete, actPost, actCancel})
        connect(a, &QAction::triggered, this, [this, a] {
            if (BeforeAction)
                BeforeAction(a);
        });
    connect(actInsert, &QAction::triggered, this, [this] {
        if (table_)
            table_->insert();
    });
    connect(actDelete, &QAction::triggered, this, [this] {
        if (table_ && !table_->isEmpty() && (!OnConfirmDelete || OnConfirmDelete()))
            table_->deleteRecord();
    });
    connect(actPost, &QAction::triggered, this, [this] {
        if (table_ && table_->state() != TableState::Browse)
            table_->post();
    });
    connect(actCancel, &QAction::triggered, this, [this] {
        if (table_)
            table_->cancel();
    });
    updateActions();
}

void TDBNavigator::setTable(VirtualTable* table) {
    for (auto* c : {&rows_, &state_, &current_})
        disconnect(*c);
    table_ = table;
    if (table) {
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
    actPost->setEnabled(editing);
    actCancel->setEnabled(editing);
}
