/*
 * Shows records as a text table whose row 0 is the header, so grid row n is model row n - 1 and
 * record n - 1. The grid writes straight into the model's titles and records, and a change of
 * shape goes through the model's reset, after which the widths are put on the header again. Widths
 * are kept in the grid as well as in the header, one for each column. The current cell is kept
 * beside the view's own, because the model has no index for a title. Mouse events reach the
 * window's callbacks from the cells directly and from the titles through an event filter.
 */
#include "platform/widgets/string_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdlib>

namespace {
constexpr int DefaultColumnWidth = 30;
}

// The title row is not a model row: 5 grid rows give 4 here. A valid parent has no rows, as the
// table is flat.
int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, rows_ - 1);
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    const int r = index.row();
    // The record list and each record may be shorter than the grid; what is missing shows as
    // blank.
    return r < int(records_.size()) ? records_.at(r).value(index.column()) : QString();
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    return titles_.value(section);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Keeps at least one column and two grid rows, whatever is asked for; setCurrentCell relies on
// this for its clamping ranges.
void StringGridModel::reset(int columns, int rows, QStringList titles,
                            QVector<QStringList> records) {
    beginResetModel();
    columns_ = std::max(1, columns);
    rows_ = std::max(2, rows);
    titles_ = std::move(titles);
    records_ = std::move(records);
    endResetModel();
}

TStringGrid::TStringGrid(QWidget* parent)
    : KeyedTableView(parent), model_(new StringGridModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* titles = horizontalHeader();
    titles->setMinimumSectionSize(0);
    titles->setDefaultSectionSize(DefaultColumnWidth);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A title click names the column; it does not select it.
    disconnect(titles, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(titles, &QHeaderView::sectionEntered, this, nullptr);
    titles->viewport()->installEventFilter(this);
    // A width dragged by the user is stored here, so the next applyWidths does not undo it.
    connect(titles, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical >= 0 && logical < int(widths_.size()))
            widths_[logical] = size;
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnTopLeftChanged)
            OnTopLeftChanged();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnTopLeftChanged)
            OnTopLeftChanged();
    });
    // Must follow setModel, which creates the selection model. Keyboard moves update the current
    // cell this way; an invalid index, as when the selection is cleared, leaves the last cell
    // standing.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    col_ = current.column();
                    row_ = current.row() + 1;
                }
            });
    widths_ = {DefaultColumnWidth};
}

// Records keep their fields past the new last column, so widening the grid again brings that text
// back; the widths cut off return as the default.
void TStringGrid::setColCount(int columns) {
    columns = std::max(1, columns);
    QStringList t = model_->titles_;
    QVector<QStringList> r = model_->records_;
    model_->reset(columns, model_->rows_, t, r);
    widths_.resize(columns, DefaultColumnWidth);
    applyWidths();
}

void TStringGrid::setRowCount(int rows) {
    QVector<QStringList> r = model_->records_;
    // Records past the new end are dropped for good: 3 rows keep 2 records, and 0 or 1 keeps none
    // although the grid still has two rows.
    if (r.size() > rows - 1)
        r.resize(std::max(0, rows - 1));
    model_->reset(model_->columns_, rows, model_->titles_, r);
    applyWidths();
}

QString TStringGrid::Cells(int column, int row) const {
    if (column < 0 || column >= ColCount() || row < 0 || row >= RowCount())
        return QString();
    if (row == 0)
        return model_->titles_.value(column);
    return model_->records_.value(row - 1).value(column);
}

void TStringGrid::setCells(int column, int row, const QString& text) {
    if (column < 0 || column >= ColCount() || row < 0 || row >= RowCount())
        return;
    if (row == 0) {
        while (model_->titles_.size() <= column)
            model_->titles_.append(QString());
        model_->titles_[column] = text;
        emit model_->headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    // Records are filled up only as far as needed: writing to row 5 with 2 records adds three
    // empty ones, and the text goes into record 4.
    while (model_->records_.size() < row)
        model_->records_.append(QStringList());
    QStringList& cells = model_->records_[row - 1];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const QModelIndex at = model_->index(row - 1, column);
    emit model_->dataChanged(at, at);
}

QStringList TStringGrid::titles() const {
    QStringList t;
    for (int c = 0; c < ColCount(); ++c)
        t.append(Cells(c, 0));
    return t;
}

void TStringGrid::setTitles(const QStringList& titles) {
    model_->titles_ = titles;
    emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, ColCount() - 1));
}

void TStringGrid::setContent(int columns, int rows, const QStringList& titles,
                             const QVector<QStringList>& records, const QVector<int>& widths) {
    model_->reset(columns, rows, titles, records);
    widths_ = widths;
    // The width list is cut or filled to the column count the reset settled on, which may differ
    // from the one passed in.
    widths_.resize(ColCount(), DefaultColumnWidth);
    applyWidths();
    col_ = 0;
    row_ = 1;
}

int TStringGrid::ColWidths(int column) const {
    return column >= 0 && column < int(widths_.size()) ? widths_.at(column) : 0;
}

void TStringGrid::setColWidths(int column, int width) {
    if (column < 0 || column >= ColCount())
        return;
    // Stored before the header is resized, whose signal then writes the same value back.
    widths_[column] = std::max(0, width);
    horizontalHeader()->resizeSection(column, widths_[column]);
}

int TStringGrid::totalColWidth() const {
    int sum = 0;
    for (int w : widths_)
        sum += w;
    return sum;
}

// The position is stored directly because the view signals nothing when its current index stays
// the same. Row 5 selects model row 4, which the signal turns back into 5. Row 0 leaves the view's
// own current index where it was.
void TStringGrid::setCurrentCell(int column, int row) {
    col_ = std::clamp(column, 0, ColCount() - 1);
    row_ = std::clamp(row, 0, RowCount() - 1);
    if (row_ >= 1 && row_ - 1 < model_->rowCount()) {
        const QModelIndex at = model_->index(row_ - 1, col_);
        setCurrentIndex(at);
        scrollTo(at);
    } else {
        horizontalHeader()->setOffsetToSectionPosition(col_);
    }
}

int TStringGrid::LeftCol() const {
    const int logical = horizontalHeader()->logicalIndexAt(0);
    return logical < 0 ? 0 : logical;
}

// With the header's signals blocked, the resize handler does not run while the stored widths are
// being applied.
void TStringGrid::applyWidths() {
    QHeaderView* titles = horizontalHeader();
    const QSignalBlocker quiet(titles);
    // One pass: while the header shows, each resize places it on screen again, which walks every
    // column before it; held back, a resize only stores the width, and the header lays itself
    // out once when it shows again.
    const bool updating = titles->updatesEnabled();
    titles->setUpdatesEnabled(false);
    for (int c = 0; c < int(widths_.size()) && c < ColCount(); ++c)
        titles->resizeSection(c, widths_.at(c));
    titles->setUpdatesEnabled(updating);
    if (updating)
        titles->viewport()->update();
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            if (OnMouseDown)
                OnMouseDown();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QHeaderView* titles = horizontalHeader();
            const int x = int(mouse->position().x());
            // For a title starting at 100 and 80 wide, a release at 178 is 2 from its end and
            // counts as an edge, while 104 is a click. Right of the last title the column is -1
            // and only OnMouseUp runs.
            const int column = titles->logicalIndexAt(x);
            // A release on a section's edge ends a resize, not a click on the title.
            const bool onEdge =
                column >= 0 && (std::abs(titles->sectionViewportPosition(column) +
                                         titles->sectionSize(column) - x) <= 3 ||
                                std::abs(titles->sectionViewportPosition(column) - x) <= 3);
            if (OnMouseUp)
                OnMouseUp();
            if (column >= 0 && !onEdge && OnTitleClick)
                OnTitleClick(column);
        }
    }
    return QTableView::eventFilter(watched, event);
}

// OnMouseDown runs before the view takes the press, so Col and Row still give the previous cell.
void TStringGrid::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown();
    QTableView::mousePressEvent(event);
}

// The clicked cell is the one under the release, even if the press was on another; a release on
// empty space gives no OnCellClick. OnMouseUp comes first.
void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (OnMouseUp)
        OnMouseUp();
    if (at.isValid()) {
        col_ = at.column();
        row_ = at.row() + 1;
        if (OnCellClick)
            OnCellClick(col_, row_);
    }
}
