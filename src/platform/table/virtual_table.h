// The in-memory table every data set of the program lives in: typed fields, one cursor shared by
// all users, indexes, filters, locate, bookmarks and row events (also for moves made by code).
#pragma once

#include "common/currency.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <limits>
#include <memory>

enum class FieldType { String, Integer, Float, Currency, Boolean, Memo, DateTime };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // strings: longer values are cut to it
};

enum class TableState { Inactive, Browse, Edit, Insert };

// A bookmark names one row whatever the index or filter; invalid after that row is deleted.
using Bookmark = qint64;
constexpr Bookmark NoBookmark = -1;

class VirtualTable;

// The value of one field of the current row (or of the row being edited).
class Field {
public:
    Field(VirtualTable* table, int index) : table_(table), index_(index) {}

    const QString& name() const;
    FieldType type() const;
    bool isNull() const;
    QVariant value() const;
    QString asString() const; // null reads as ""
    int asInteger() const;    // null reads as 0
    double asFloat() const;
    Currency asCurrency() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;

    // Writes need the table in Edit or Insert state.
    void setValue(const QVariant& v);
    void setAsString(const QString& v);
    void setAsString(QString&& v); // the text taken over: no count up and down of a shared one
    void setAsInteger(int v);
    void setAsFloat(double v);
    void setAsCurrency(Currency v);
    void setAsBoolean(bool v);
    void setAsDateTime(const QDateTime& v);
    void clear(); // to null

private:
    VirtualTable* table_;
    int index_;
};

class VirtualTable : public QObject {
    Q_OBJECT
public:
    explicit VirtualTable(const QString& name = QString(), QObject* parent = nullptr);
    ~VirtualTable() override;

    QString name() const;

    // ---- structure
    void addField(const QString& name, FieldType type, int size = 0);
    void removeField(const QString& name);
    int fieldCount() const;
    int fieldIndex(const QString& name) const; // -1 when absent; names match without regard to case
    const FieldDef& fieldDef(int index) const;
    QVector<FieldDef> fieldDefs() const;

    void open(); // Browse state; rows are kept across close/open
    void close();
    bool active() const;

    // ---- cursor (positions are in the current index order, over the filtered rows)
    int recordCount() const;
    bool isEmpty() const;
    void first();
    void last();
    void next(); // at the last row it stays there and Eof becomes true
    void prior();
    bool eof() const;
    bool bof() const;
    int recNo() const; // 1-based, 0 when empty and for a row being inserted
    void setRecNo(int recNo);

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // ---- editing
    TableState state() const;
    void append(); // new row at the end, Insert state
    void insert(); // new row before the current one, Insert state
    void edit();   // on an empty table it appends: an edit of nothing starts the first row
    void post();
    void cancel();          // an insert cancelled: the former row is current again
    void deleteRecord();    // the following row becomes current
    void emptyTable();      // fires no row events and drops a pending edit
    void reserve(int rows); // room for that many rows, for a pass that appends them

    // ---- field access on the current row
    Field fieldByName(const QString& name);
    Field field(int index);
    QVariant value(const QString& name) const;
    QString asString(const QString& name) const;
    int asInteger(const QString& name) const;
    double asFloat(const QString& name) const;
    Currency asCurrency(const QString& name) const;
    bool asBoolean(const QString& name) const;
    bool isNull(const QString& name) const;
    void setValue(const QString& name, const QVariant& v); // Edit or Insert state

    // One value of a row for setValues, written as the typed setter it names writes it.
    struct RowValue {
        enum class As : quint8 { Integer, Boolean, Currency, Float, String, Null };
        As as = As::Null;
        qint64 whole = 0; // Integer, Boolean, Currency (its units)
        double real = 0;  // Float
        QString text;     // String: moved into the cell, left empty
    };
    // Writes values[i] to field fields[i] (-1: passed over), one after the other, exactly as
    // field(fields[i]).setAsInteger / setAsBoolean / setAsCurrency / setAsFloat / setAsString
    // (the text moved) / clear would. For a pass appending many rows while the views are held:
    // then no code of another runs between two values, so the state is tested once per row and
    // each field's type once per value, without a call per value.
    void setValues(const int* fields, RowValue* values, int count);

    // ---- search and order
    // Exact, case-sensitive match on every named field ("A;B" for several); the cursor moves only
    // when a row is found.
    bool locate(const QString& fieldNames, const QVariantList& values);
    bool locate(const QString& fieldName, const QVariant& value);

    // "A;B" or "A,B"; each field may be followed by ASC, DESC and CIS (case-insensitive).
    // Equal keys keep insertion order; empty means insertion order. The current row is kept.
    void setIndexFieldNames(const QString& indexText);
    QString indexFieldNames() const;

    // The filter expression forms: Field = 1, Field='text', Field='*text*', Field='text*',
    // <, >, <=, >=, <>, joined by "and". Filtered switches it (and the predicate) on and off.
    // Texts compare case-sensitively (a null text as empty text); numbers compare as numbers and
    // a null number matches only <>. An expression that does not parse or names a missing field
    // shows no rows (with a warning) rather than all of them.
    void setFilter(const QString& expression);
    QString filter() const;
    void setFilterPredicate(std::function<bool(const VirtualTable&)> predicate);
    // The predicate last given (empty when none), and how many times one was given, so a pass
    // can tell whether it changed the predicate (functions do not compare) and put it back.
    std::function<bool(const VirtualTable&)> filterPredicate() const;
    quint64 filterPredicateChanges() const;
    void setFiltered(bool on);
    bool filtered() const;

    // ---- persistence: rows and field definitions
    // A binary file of this program's own; the path in native or stored ("\") form. Loading
    // replaces fields and rows only when the whole file reads correctly; it fires no row events.
    // Saving writes the posted rows (a pending edit is not in the file) through the atomic
    // writer, so a failed save leaves the previous file whole.
    // A file of more than maxRows rows is refused before any row is read: the rows cost many
    // times their bytes in the file, so a caller bounds them by what its table holds.
    bool saveToFile(const QString& path) const;
    bool loadFromFile(const QString& path, qint64 maxRows = std::numeric_limits<int>::max() / 2);

    // ---- for views over the table (the grid model): read any visible row without moving the
    // cursor; position is 0-based in the current order. In Insert state the pending new row is
    // not among them: insertPosition() says where a view shows it (-1 otherwise).
    QVariant valueAt(int position, int fieldIndex) const;
    QString textAt(int position, int fieldIndex) const; // as asString reads it
    // The value as valueAt's variant converts it (toInt, toDouble, to Currency; null reads as
    // 0), without making the variant for the field types that store the value as read.
    int integerAt(int position, int fieldIndex) const;
    double floatAt(int position, int fieldIndex) const;
    Currency currencyAt(int position, int fieldIndex) const;
    bool isNullAt(int position, int fieldIndex) const;
    // A text field's stored text by reference, for passes over many rows (valid until the table
    // changes); the text of a field of another type is put in scratch.
    const QString& textRefAt(int position, int fieldIndex, QString& scratch) const;
    // A field's cells as stored, for a pass that reads every row of several fields (a file
    // writer) without a call per value: the slots of rowSlots() (recordCount() of them, in the
    // current order) index the arrays. Texts hold strings and memos, reals floats, and ints the
    // rest (currency in its units, a date-time in milliseconds since the epoch). A null cell's
    // value is empty or 0. Valid until the table changes.
    struct StoredCells {
        FieldType type;
        const quint8* nulls;
        const qint64* ints;
        const double* reals;
        const QString* texts;
    };
    StoredCells storedCells(int fieldIndex) const;
    const int* rowSlots() const;
    Bookmark bookmarkAt(int position) const;
    int insertPosition() const;

    // Bulk-fill marker, number counters and similar small values the program keeps on a table.
    int Tag = 0;

    // ---- events (one handler each; handlers may move and post other tables)
    // Fired for operations made by code as for the user's, in this order:
    //   move (First, Next, Prior, Last, RecNo, bookmark, found Locate): [pending post]
    //     BeforeScroll -> move -> AfterScroll; Next at the end and Prior at the start still
    //     fire both; a Locate that finds nothing fires nothing.
    //   Append, Insert: [pending post] BeforeInsert -> new row -> OnStateChange -> AfterInsert
    //     -> AfterScroll (no BeforeScroll: BeforeInsert is the place to refuse).
    //   Post: BeforePost -> store -> OnStateChange -> AfterPost.
    //   Delete: BeforeDelete -> remove -> AfterDelete -> AfterScroll.
    //   Edit and Cancel: OnStateChange. EmptyTable, loading and index changes: none.
    //   Filter changes: [pending post], then the cursor goes to the first row as First does.
    // A handler may read and set this table's fields, but a call from it that moves this table's
    // cursor, posts, inserts, deletes, or changes its index or filter is refused with a warning.
    std::function<bool()> BeforeInsert; // false aborts silently
    std::function<void()> AfterInsert;
    std::function<bool()> BeforePost; // false aborts the post silently (row stays in edit)
    std::function<void()> AfterPost;
    std::function<void()> BeforeDelete;
    std::function<void()> AfterDelete;
    std::function<bool()> BeforeScroll; // false cancels the move
    std::function<void()> AfterScroll;
    std::function<void()> OnStateChange;

    // While held, the signals below are gathered instead of emitted; when the last hold ends,
    // each kind that happened is emitted once. A pass over many rows holds them, so views follow
    // it once instead of after every row. The row events above still fire as they happen.
    // A release with Reset gives the views one structure signal instead of what was gathered,
    // for a pass that rebuilds the table: the views read it afresh. It holds for the whole hold,
    // whichever release of a nested hold asked for it.
    enum class Release : quint8 { Gathered, Reset };
    void holdViewSignals();
    void releaseViewSignals(Release how = Release::Gathered);

signals:
    // For views over the table (the grid model); not for program logic.
    void structureChanged();
    void rowsChanged();
    void currentRowChanged();
    void fieldChanged(int fieldIndex); // a value of the row being edited or inserted
    void stateChanged();

private:
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Holds the view signals of some tables while it lives.
class ViewSignalsHeld {
public:
    using Release = VirtualTable::Release;
    explicit ViewSignalsHeld(std::initializer_list<VirtualTable*> tables,
                             Release how = Release::Gathered);
    ~ViewSignalsHeld();
    ViewSignalsHeld(const ViewSignalsHeld&) = delete;
    ViewSignalsHeld& operator=(const ViewSignalsHeld&) = delete;

private:
    QVector<QPointer<VirtualTable>> tables_;
    Release how_;
};
