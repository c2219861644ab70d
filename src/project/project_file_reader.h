// Reads the lines of a project file into a staging form of plain values, checking every number and
// date on the way. Nothing of the open project is touched here: the project is only replaced once
// the whole file has been read, so a file that fails part-way never leaves a half-loaded project.
#pragma once

#include "common/currency.h"
#include "common/shared_numbers.h"
#include "model/project_file_names.h"
#include "model/project_rows.h"
#include "project/project_records.h"

class TextLines;

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

// The window sizes that some plan values depend on, taken from the main window before reading.
struct ProjectReadGeometry {
    // The rightmost legend position: the main window's client width less the legend panel width.
    int legendRightmost = 0;
    // The current page of the plan tabs (the project page while a file is read).
    int planAreaWidth = 0;
    int planAreaHeight = 0;
    int legendPanelWidth = 0;
    // Whether plans of earlier versions (no frame fields) get the frame of the plan area. The
    // open does; the import from another project takes the stored values as they are.
    bool frameOldPlans = true;
};

struct StagedAdditionalItem {
    QString Description;
    QString DescriptionMemo;
    std::optional<Currency> Cost;      // empty as for the placed components' prices
    bool ShowInExportDocument = false; // "Yes" in the file
    bool ShowValueInDocument = false;
    QString AdditionalItemType;
    QString AdditionalItemSupplier;
    QString AdditionalItemID;
    std::optional<double> Quantity; // empty for "1.00", the writer's text for no value
    std::optional<Currency> UnitCost;
};

struct StagedOrderComment {
    QString OrderItemType;
    QString OrderItemID;
    int PriceFlag = 0;
    QString OrderComments;
};

// One certificate record with a known key, in file order.
struct StagedCertificateValue {
    QString key;
    RecordKind kind = RecordKind::Text;
    QString text; // the value as read
    bool ticked = false;
    QDate date;
};

// The rows of one kind a reading stages, held in blocks of a fixed number of rows rather than in
// one array. A block stays well below the size from which the allocator maps memory afresh from
// the system for each request, so a project read after another one takes the blocks that the
// earlier reading handed back instead of touching megabytes of new pages (20,000 line ends are
// about 4.5 MB). Reads like a QVector of the rows that only grows.
template <class Row> class StagedRows {
public:
    // About 32 KB a block, well below the 128 KB at which the allocator starts to map.
    static constexpr qsizetype BlockRows = std::max<qsizetype>(1, qsizetype(32768 / sizeof(Row)));

    StagedRows() = default;
    StagedRows(std::initializer_list<Row> rows) {
        for (const Row& row : rows)
            append(row);
    }

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    const Row& operator[](qsizetype i) const { return blocks_[i / BlockRows][i % BlockRows]; }
    Row& operator[](qsizetype i) { return blocks_[i / BlockRows][i % BlockRows]; }
    const Row& at(qsizetype i) const { return (*this)[i]; }
    const Row& first() const { return (*this)[0]; }
    const Row& last() const { return (*this)[size_ - 1]; }

    // Room in the list of blocks for n rows; the blocks come as rows do.
    void reserve(qsizetype n) { blocks_.reserve(size_t((n + BlockRows - 1) / BlockRows)); }
    void append(Row row) { emplace() = std::move(row); }
    // A new row at the end, as default-constructed, to be filled where it stands.
    Row& emplace() {
        if (size_ % BlockRows == 0) {
            blocks_.emplace_back();
            blocks_.back().reserve(size_t(BlockRows));
        }
        Row& row = blocks_.back().emplace_back();
        ++size_;
        return row;
    }
    void clear() {
        blocks_.clear();
        size_ = 0;
    }

    template <class Rows, class Value> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = qsizetype;
        using pointer = Value*;
        using reference = Value&;
        Iterator() = default;
        Iterator(Rows* rows, qsizetype i) : rows_(rows), i_(i) {}
        reference operator*() const { return (*rows_)[i_]; }
        pointer operator->() const { return &(*rows_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++i_;
            return was;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        Rows* rows_ = nullptr;
        qsizetype i_ = 0;
    };
    using iterator = Iterator<StagedRows, Row>;
    using const_iterator = Iterator<const StagedRows, const Row>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    std::vector<std::vector<Row>> blocks_;
    qsizetype size_ = 0;
};

struct StagedProject {
    // PROJECT record: absent when the file has none.
    bool hasProjectRecord = false;
    QString projectMarkup;
    QString lastSaveTime; // without its "Last Saved : " start
    QString projectReference;
    bool includeSpecialPrices = false;

    // CLIENT DETAILS by key (CLIENTNAME, ...), the last record of a key winning.
    QVector<QPair<QString, QString>> clientDetails;
    std::optional<QString> priceAdjustmentNotice; // with its one trailing blank
    std::optional<QString> additionalItemsTitle;
    std::optional<QString> additionalItemsText;

    QStringList descriptionOfWork;
    QStringList additionalPriceNote;
    // The certificate's blocks of lines by keyword (COC DATA CONTACT DETAILS, ...) and its other
    // records with a known key, in file order.
    QHash<QString, QStringList> certificateBlocks;
    QVector<StagedCertificateValue> certificate;

    bool hasNotesSection = false;
    QStringList projectNotes;
    QStringList projectNoteUrls;

    QVector<PlanRow> plans;
    StagedRows<PlacedComponentRow> components;
    StagedRows<LineEndRow> lineEnds;
    QVector<StagedAdditionalItem> additionalItems;
    QVector<StagedOrderComment> orderComments;

    // A PLAN record without the frame fields was read: the file comes from an earlier version.
    bool oldFile = false;

    // The number counters as the file leaves them.
    int nextPlanNumber = 1;
    int nextComponentTag = FirstComponentTag;
    int nextLineTag = FirstLineEndTag;
};

struct ProjectReadError {
    int line = 0; // 1-based line of the file
    QString reason;
    bool cancelled = false; // stopped by keepGoing, not by the file
};

// Reads the project file's lines. Returns false, with the first failing line and the reason, when a
// field that must hold a number or a date does not. keepGoing, when given, is asked every so many
// lines with the number of lines read; false stops the reading (error.cancelled).
bool parseProjectFile(const QStringList& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, ProjectReadError& error,
                      const std::function<bool(int)>& keepGoing = nullptr);
// The same over a file's lines as read, each decoded once, when its turn comes.
bool parseProjectFile(const TextLines& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, ProjectReadError& error,
                      const std::function<bool(int)>& keepGoing = nullptr);

// The message that tells the user why a project file could not be read.
QString projectReadErrorMessage(const QString& fileSpec, const ProjectReadError& error);

// Text without leading and trailing blanks and control characters (line breaks, tabs).
QString trimWhiteSpace(const QString& text);
