// The in-memory table: column storage, the ordered view of visible rows kept as a vector of row
// slots (maintained by binary insertion), the shared cursor, editing, locate and row events.
#include "platform/table/virtual_table.h"

#include "platform/table/ignored_table_change.h"
#include "platform/table/table_filter.h"

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtDebug>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

Q_LOGGING_CATEGORY(lcIgnoredTableChange, IgnoredTableChangeCategory, QtWarningMsg)

namespace {

// How a field's values are stored: texts, 64-bit integers (integer, boolean, currency units,
// date-time as milliseconds since the epoch) or doubles.
enum class Kind { Text, Int, Real };

Kind kindOf(FieldType t) {
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        return Kind::Text;
    case FieldType::Float:
        return Kind::Real;
    default:
        return Kind::Int;
    }
}

struct Cell {
    bool null = true;
    qint64 i = 0;
    double f = 0;
    QString s;
};

// A value without copying its text, for comparisons.
struct CellRef {
    bool null;
    qint64 i;
    double f;
    const QString* s;
};

// A vector brought to n elements, the new ones holding fill. A table read from a file grows a row
// at a time, which one push_back does far more cheaply than the general resize.
template <class T> void sizeTo(std::vector<T>& v, int n, const T& fill) {
    if (v.size() + 1 == size_t(n))
        v.push_back(fill);
    else
        v.resize(size_t(n), fill);
}

// The first n texts made null. Many cells share one text (a plan's caption, a font, a cable
// path): giving back each cell's reference on its own is an atomic change of the text's count,
// the largest cost of emptying a large table. The references to one text are counted instead,
// in a few places for the texts met last, and given back at once, all but the one of the cell
// that holds the text.
void releaseTexts(std::vector<QString>& texts, size_t n) {
    struct Held {
        QString text;   // one cell's reference, released as any text
        int others = 0; // the references of cells made null without giving theirs back
        void giveBack() {
            if (others > 0)
                text.data_ptr().d_ptr()->ref_.fetchAndSubOrdered(others);
            others = 0;
            text = QString();
        }
    };
    std::array<Held, 16> held;
    for (size_t r = 0; r < n; ++r) {
        QString& cell = texts[r];
        const QArrayData* const data = cell.data_ptr().d_ptr();
        if (!data) { // null, or a text that is not counted
            cell.clear();
            continue;
        }
        Held& h = held[(quintptr(data) >> 4) % held.size()];
        if (h.text.data_ptr().d_ptr() == data) {
            // The reference stays counted in h; the cell forgets it.
            ++h.others;
            new (&cell) QString();
        } else {
            h.giveBack();
            h.text = std::move(cell); // the cell takes the null text h held
        }
    }
    for (Held& h : held)
        h.giveBack();
}

// A text as its field holds it: a String field of a size keeps that many characters. A text
// given as an rvalue is moved into the cell.
template <class V> void storeText(QString& cell, const FieldDef& def, V&& text) {
    if (def.type == FieldType::String && def.size > 0 && text.size() > def.size)
        cell = LeftCharacters(text, def.size);
    else
        cell = std::forward<V>(text);
}

struct Column {
    FieldDef def;
    Kind kind = Kind::Text;
    std::vector<quint8> nulls;
    std::vector<qint64> ints;
    std::vector<double> reals;
    std::vector<QString> texts;

    void resize(int n) {
        sizeTo(nulls, n, quint8(1));
        switch (kind) {
        case Kind::Text:
            sizeTo(texts, n, QString());
            break;
        case Kind::Int:
            sizeTo(ints, n, qint64(0));
            break;
        case Kind::Real:
            sizeTo(reals, n, 0.0);
            break;
        }
    }
    Cell get(int r) const {
        Cell c;
        c.null = nulls[r];
        if (c.null)
            return c;
        switch (kind) {
        case Kind::Text:
            c.s = texts[r];
            break;
        case Kind::Int:
            c.i = ints[r];
            break;
        case Kind::Real:
            c.f = reals[r];
            break;
        }
        return c;
    }
    CellRef ref(int r) const {
        static const QString empty;
        CellRef c{bool(nulls[r]), 0, 0, &empty};
        if (c.null)
            return c;
        switch (kind) {
        case Kind::Text:
            c.s = &texts[r];
            break;
        case Kind::Int:
            c.i = ints[r];
            break;
        case Kind::Real:
            c.f = reals[r];
            break;
        }
        return c;
    }
    void set(int r, const Cell& c) {
        nulls[r] = c.null;
        switch (kind) {
        case Kind::Text:
            texts[r] = c.null ? QString() : c.s;
            break;
        case Kind::Int:
            ints[r] = c.null ? 0 : c.i;
            break;
        case Kind::Real:
            reals[r] = c.null ? 0 : c.f;
            break;
        }
    }
    // The first n cells null again, their texts released.
    void clearFirst(size_t n) {
        std::fill_n(nulls.begin(), n, quint8(1));
        switch (kind) {
        case Kind::Text:
            releaseTexts(texts, n);
            break;
        case Kind::Int:
            std::fill_n(ints.begin(), n, qint64(0));
            break;
        case Kind::Real:
            std::fill_n(reals.begin(), n, 0.0);
            break;
        }
    }
    // As set, the text taken over rather than shared: for a cell of the edit buffer, whose value
    // is not read again.
    void take(int r, Cell&& c) {
        nulls[r] = c.null;
        switch (kind) {
        case Kind::Text:
            if (c.null)
                texts[r].clear();
            else
                texts[r] = std::move(c.s);
            c.s.clear(); // the former text the move left there
            break;
        case Kind::Int:
            ints[r] = c.null ? 0 : c.i;
            break;
        case Kind::Real:
            reals[r] = c.null ? 0 : c.f;
            break;
        }
    }
};

CellRef refOf(const Cell& c) {
    return CellRef{c.null, c.i, c.f, &c.s};
}

// Nulls sort first; texts compare ordinally (UTF-16 code units) unless case is ignored.
int compareRefs(Kind kind, const CellRef& a, const CellRef& b, bool cis) {
    if (a.null || b.null)
        return int(b.null) - int(a.null);
    switch (kind) {
    case Kind::Text: {
        const int r = a.s->compare(*b.s, cis ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return (r > 0) - (r < 0);
    }
    case Kind::Int:
        return (a.i > b.i) - (a.i < b.i);
    case Kind::Real:
        return (a.f > b.f) - (a.f < b.f);
    }
    return 0;
}

bool sameRefs(Kind kind, const CellRef& a, const CellRef& b) {
    if (a.null || b.null)
        return a.null == b.null;
    switch (kind) {
    case Kind::Text:
        return *a.s == *b.s;
    case Kind::Int:
        return a.i == b.i;
    case Kind::Real:
        return a.f == b.f;
    }
    return false;
}

// ---- value conversions

const QMetaType& currencyType() {
    static const QMetaType t = QMetaType::fromType<Currency>();
    return t;
}

qint64 currencyUnitsFromDouble(double v) {
    return Currency::fromDouble(v).units();
}

QString floatText(double v) {
    return FloatToStr(v);
}

QString currencyText(qint64 units) {
    return CurrToStr(Currency::fromUnits(units));
}

const char* dateTimeFormat = "yyyy-MM-dd hh:mm:ss";

QDateTime dateTimeFromText(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

bool boolFromText(const QString& text, bool& out) {
    const QString t = text.trimmed();
    if (!t.compare(u"true", Qt::CaseInsensitive) || !t.compare(u"t", Qt::CaseInsensitive) ||
        t == u"1") {
        out = true;
        return true;
    }
    if (!t.compare(u"false", Qt::CaseInsensitive) || !t.compare(u"f", Qt::CaseInsensitive) ||
        t == u"0") {
        out = false;
        return true;
    }
    return false;
}

// Reads a number from a variant of any type (numbers, currency, boolean, text).
bool numberOf(const QVariant& v, double& out) {
    if (v.metaType() == currencyType()) {
        out = v.value<Currency>().toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

// Converts v to a value of the field; false (and a warning) when it does not fit.
bool cellFromVariant(const FieldDef& def, const QVariant& v, Cell& c) {
    c = Cell();
    if (!v.isValid() || v.isNull())
        return true; // null
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString text;
        if (v.metaType() == currencyType())
            text = currencyText(v.value<Currency>().units());
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            text = floatText(v.toDouble());
        else if (v.typeId() == QMetaType::Bool)
            text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.typeId() == QMetaType::QDateTime)
            text = v.toDateTime().toString(QString::fromLatin1(dateTimeFormat));
        else
            text = v.toString();
        storeText(c.s, def, std::move(text));
        c.null = false;
        return true;
    }
    case FieldType::Integer: {
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::QString) {
            n = v.toString().trimmed().toLongLong(&ok);
        } else if (v.typeId() == QMetaType::Bool) {
            n = v.toBool();
            ok = true;
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                   v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Short) {
            n = v.toLongLong(&ok);
        } else {
            double d = 0;
            ok = numberOf(v, d) && std::isfinite(d) && std::fabs(d) < 9.2e18;
            if (ok)
                n = qint64(std::nearbyint(d));
        }
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return false;
        c.i = n;
        break;
    }
    case FieldType::Float: {
        double d = 0;
        if (!numberOf(v, d))
            return false;
        c.f = d;
        break;
    }
    case FieldType::Currency: {
        if (v.metaType() == currencyType()) {
            c.i = v.value<Currency>().units();
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            c.i = v.toLongLong() * 10000;
        } else {
            double d = 0;
            if (!numberOf(v, d) || !std::isfinite(d) || std::fabs(d) > 9.2e14)
                return false;
            c.i = currencyUnitsFromDouble(d);
        }
        break;
    }
    case FieldType::Boolean: {
        if (v.typeId() == QMetaType::QString) {
            bool b = false;
            if (!boolFromText(v.toString(), b))
                return false;
            c.i = b;
        } else {
            c.i = v.toBool();
        }
        break;
    }
    case FieldType::DateTime: {
        const QDateTime d =
            v.typeId() == QMetaType::QString ? dateTimeFromText(v.toString()) : v.toDateTime();
        if (!d.isValid())
            return false;
        c.i = d.toMSecsSinceEpoch();
        break;
    }
    }
    c.null = false;
    return true;
}

QVariant variantOf(FieldType type, const Cell& c) {
    if (c.null)
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return c.s;
    case FieldType::Integer:
        return int(c.i);
    case FieldType::Float:
        return c.f;
    case FieldType::Currency:
        return QVariant::fromValue(Currency::fromUnits(c.i));
    case FieldType::Boolean:
        return bool(c.i);
    case FieldType::DateTime:
        return QDateTime::fromMSecsSinceEpoch(c.i);
    }
    return QVariant();
}

QString textOf(FieldType type, const Cell& c) {
    if (c.null)
        return QString();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return c.s;
    case FieldType::Integer:
        return QString::number(c.i);
    case FieldType::Float:
        return floatText(c.f);
    case FieldType::Currency:
        return currencyText(c.i);
    case FieldType::Boolean:
        return c.i ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::DateTime:
        return QDateTime::fromMSecsSinceEpoch(c.i).toString(QString::fromLatin1(dateTimeFormat));
    }
    return QString();
}

double doubleOf(FieldType type, const Cell& c) {
    if (c.null)
        return 0;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return c.s.trimmed().toDouble();
    case FieldType::Float:
        return c.f;
    case FieldType::Currency:
        return double(c.i) / 10000.0;
    case FieldType::DateTime: // days since 1899-12-30, the date-time numbers stored files hold
        return double(c.i) / 86400000.0 + 25569.0;
    default:
        return double(c.i);
    }
}

struct RegisterConversions {
    RegisterConversions() {
        QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
        QMetaType::registerConverter<Currency, QString>(
            [](const Currency& c) { return currencyText(c.units()); });
    }
};

constexpr qint64 RankGap = qint64(1) << 20;
constexpr quint32 FileMagic = 0x51565654; // "QVVT"
constexpr quint32 FileVersion = 1;

// "A;B" or "A,B" into trimmed, non-empty parts (no regular expression: Locate calls this often).
QStringList splitFieldList(const QString& names) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= names.size(); ++i) {
        if (i == names.size() || names[i] == u';' || names[i] == u',') {
            const QString t = names.mid(start, i - start).trimmed();
            if (!t.isEmpty())
                out << t;
            start = i + 1;
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct VirtualTable::Impl {
    struct Key {
        QString name;
        int field = -1;
        bool desc = false;
        bool cis = false;
    };
    // A filter condition with its field and value resolved against the current fields.
    struct Condition {
        int field = -1;
        FilterOp op = FilterOp::Equal;
        bool wildcard = false;
        bool numeric = false; // compare as numbers (integer, float, currency)
        double number = 0;
        Cell value; // text, boolean or date-time operand
    };

    VirtualTable* q;
    QString name;
    std::vector<Column> cols;

    // Row slots: slotCount are in use, deleted ones are reused. Every column and row array holds
    // slotRoom entries, so that a row appended writes its cells in place; the slots from
    // slotCount on hold null cells, but for the one of a row being inserted.
    int slotCount = 0;
    int slotRoom = 0;
    std::vector<qint64> ids;   // bookmark of the row in the slot
    std::vector<qint64> ranks; // position in insertion (physical) order; breaks index ties
    std::vector<quint8> alive;
    std::vector<int> freeSlots;
    // A bookmark is the slot in its low 32 bits under a serial number of the row above them, so
    // it finds its slot without a lookup, and a row that reused the slot has another bookmark.
    qint64 nextSerial = 1;

    std::vector<int> phys;  // live slots by rank
    std::vector<int> order; // visible slots in index order

    // Counts every change to the rows or the fields. The order of every row under the index
    // before the last index change is kept with the count it was made at: a pass that changes
    // the index and puts it back before any row changed gets it back without sorting again.
    quint64 rowChanges = 0;
    struct FormerOrder {
        bool valid = false;
        QString index;
        quint64 rowChanges = 0;
        std::vector<int> order;
    } former;

    TableState state = TableState::Inactive;
    int pos = -1;
    bool eof = true;
    bool bof = true;

    std::vector<Cell> buffer; // the row being edited, apart from its stored cells until posted
    // The row being inserted is written in the cells of the slot it takes when posted, which no
    // view reads while it is in no order: the post stores it without moving a value.
    int insertSlot = -1;
    int editSlot = -1;
    int insertBeforeSlot = -1;
    int insertPos = -1;

    QString indexSpec;
    std::vector<Key> keys;

    QString filterText;
    QVector<FilterCondition> parsed;
    std::vector<Condition> conditions;
    bool filterUsable = true; // false: the text does not parse or names a missing field
    std::function<bool(const VirtualTable&)> predicate;
    quint64 predicateChanges = 0;
    bool filtered = false;

    int busy = 0;              // depth of this table's own event handlers
    mutable int evalSlot = -1; // the row a filter predicate reads

    explicit Impl(VirtualTable* table) : q(table) {
        static RegisterConversions once;
        Q_UNUSED(once);
    }

    QString label() const { return name.isEmpty() ? QStringLiteral("(unnamed)") : name; }
    bool editing() const { return state == TableState::Edit || state == TableState::Insert; }

    // ---- guards
    bool refuse(const char* op) const {
        if (state == TableState::Inactive) {
            qCWarning(lcIgnoredTableChange, "VirtualTable %s: %s on a closed table ignored",
                      qPrintable(label()), op);
            return true;
        }
        if (busy > 0) {
            qCWarning(lcIgnoredTableChange,
                      "VirtualTable %s: %s inside one of its own event handlers ignored",
                      qPrintable(label()), op);
            return true;
        }
        return false;
    }

    struct BusyGuard {
        int& n;
        explicit BusyGuard(int& c) : n(c) { ++n; }
        ~BusyGuard() { --n; }
    };
    bool fire(const std::function<bool()>& f) {
        if (!f)
            return true;
        BusyGuard g(busy);
        return f();
    }
    void fire(const std::function<void()>& f) {
        if (!f)
            return;
        BusyGuard g(busy);
        f();
    }
    // ---- view signals, gathered while held
    enum ViewSignal : quint8 {
        StructureSignal = 1,
        RowsSignal = 2,
        CurrentRowSignal = 4,
        StateSignal = 8,
    };
    int holds = 0;
    quint8 pending = 0;
    bool resetOnRelease = false;
    std::vector<quint8> pendingFields; // by field index, while held

    void notify(ViewSignal s) {
        if (holds > 0) {
            pending |= s;
            return;
        }
        switch (s) {
        case StructureSignal:
            emit q->structureChanged();
            break;
        case RowsSignal:
            emit q->rowsChanged();
            break;
        case CurrentRowSignal:
            emit q->currentRowChanged();
            break;
        case StateSignal:
            emit q->stateChanged();
            break;
        }
    }
    // Every value written while held comes here: the common case, a field the pending list
    // already has room for, stays inline.
    void notifyField(int field) {
        if (holds > 0 && size_t(field) < pendingFields.size()) {
            pendingFields[size_t(field)] = 1;
            return;
        }
        notifyFieldFirst(field);
    }
    Q_NEVER_INLINE void notifyFieldFirst(int field) {
        if (holds == 0) {
            emit q->fieldChanged(field);
            return;
        }
        if (pendingFields.size() <= size_t(field))
            pendingFields.resize(field + 1, 0);
        pendingFields[field] = 1;
    }
    // Each kind of signal that happened while held, once. A field change matters to views only
    // while its row is still being edited, and only while the fields stand where they stood.
    void releaseHeld() {
        const quint8 happened = std::exchange(pending, 0);
        const std::vector<quint8> fields = std::exchange(pendingFields, {});
        if (std::exchange(resetOnRelease, false)) {
            emit q->structureChanged();
            return;
        }
        if (happened & StructureSignal)
            emit q->structureChanged();
        if (happened & RowsSignal)
            emit q->rowsChanged();
        if (happened & CurrentRowSignal)
            emit q->currentRowChanged();
        if (editing() && !(happened & StructureSignal))
            for (size_t f = 0; f < fields.size() && f < cols.size(); ++f)
                if (fields[f])
                    emit q->fieldChanged(int(f));
        if (happened & StateSignal)
            emit q->stateChanged();
    }

    void setState(TableState s) {
        if (state == s)
            return;
        state = s;
        notify(StateSignal);
        fire(q->OnStateChange);
    }

    // ---- rows
    int allocSlot() {
        int slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = appendSlot();
        }
        claimSlot(slot);
        return slot;
    }
    // Every column and row array brought to room for at least n slots, the new ones null. Rooms
    // grow by half at least, so rows appended one at a time seldom grow them.
    void makeRoom(int n) {
        if (n <= slotRoom)
            return;
        slotRoom = std::max(n, slotRoom + slotRoom / 2);
        for (Column& c : cols)
            c.resize(slotRoom);
        ids.resize(size_t(slotRoom), NoBookmark);
        ranks.resize(size_t(slotRoom), 0);
        alive.resize(size_t(slotRoom), 0);
    }
    // One more slot after the last, its cells null.
    int appendSlot() {
        makeRoom(slotCount + 1);
        return slotCount++;
    }
    Bookmark newBookmark(int slot) {
        const qint64 serial = nextSerial;
        // Kept positive; a serial comes back only after 2^31 rows more, on a slot reused since.
        nextSerial = serial == std::numeric_limits<qint32>::max() ? 1 : serial + 1;
        return (serial << 32) | qint64(quint32(slot));
    }
    // The slot of the row a bookmark names, or -1 when that row is gone.
    int slotOf(Bookmark b) const {
        if (b <= 0)
            return -1;
        const qint64 slot = b & 0xffffffff;
        return slot < slotCount && ids[size_t(slot)] == b ? int(slot) : -1;
    }
    // Slot holds a new row from now on, under the next bookmark.
    void claimSlot(int slot) {
        ids[slot] = newBookmark(slot);
        alive[slot] = 1;
    }
    // The slot allocSlot gives next, with room made for it. Nothing else takes a slot while a
    // row is being inserted (anything that could posts or drops that row first), so the slot an
    // insert starts in is the one its post claims.
    int nextSlot() {
        if (!freeSlots.empty())
            return freeSlots.back();
        makeRoom(slotCount + 1);
        return slotCount;
    }
    void freeSlot(int slot) {
        ++rowChanges;
        for (Column& c : cols)
            c.set(slot, Cell());
        ids[slot] = NoBookmark;
        alive[slot] = 0;
        freeSlots.push_back(slot);
    }
    int physIndex(int slot) const {
        auto it = std::lower_bound(phys.begin(), phys.end(), ranks[slot],
                                   [&](int s, qint64 r) { return ranks[s] < r; });
        return int(it - phys.begin());
    }
    void renumberRanks() {
        for (size_t i = 0; i < phys.size(); ++i)
            ranks[phys[i]] = qint64(i + 1) * RankGap;
    }
    // Places a new slot in physical order before `before` (-1: at the end).
    void placePhysical(int slot, int before) {
        if (before < 0 || !alive[before] || phys.empty()) {
            ranks[slot] = (phys.empty() ? 0 : ranks[phys.back()]) + RankGap;
            phys.push_back(slot);
            return;
        }
        int p = physIndex(before);
        qint64 next = ranks[phys[p]];
        qint64 prev = p > 0 ? ranks[phys[p - 1]] : next - 2 * RankGap;
        if (next - prev < 2) {
            renumberRanks();
            next = ranks[phys[p]];
            prev = p > 0 ? ranks[phys[p - 1]] : next - 2 * RankGap;
        }
        ranks[slot] = prev + (next - prev) / 2;
        phys.insert(phys.begin() + p, slot);
    }

    // ---- order
    bool less(int a, int b) const {
        for (const Key& k : keys) {
            const Column& c = cols[k.field];
            int r = compareRefs(c.kind, c.ref(a), c.ref(b), k.cis);
            if (r)
                return k.desc ? r > 0 : r < 0;
        }
        return ranks[a] < ranks[b];
    }
    int orderIndex(int slot) const { // the slot's position in order, or -1
        auto it = std::lower_bound(order.begin(), order.end(), slot,
                                   [&](int a, int b) { return less(a, b); });
        return it != order.end() && *it == slot ? int(it - order.begin()) : -1;
    }
    int insertionIndex(int slot) const {
        // Rows are mostly appended in the index's order: such a row goes last, unsearched.
        if (order.empty() || !less(slot, order.back()))
            return int(order.size());
        auto it = std::upper_bound(order.begin(), order.end(), slot,
                                   [&](int a, int b) { return less(a, b); });
        return int(it - order.begin());
    }
    int currentSlot() const { return pos >= 0 && pos < int(order.size()) ? order[pos] : -1; }

    bool passes(int slot) const {
        if (!filtered)
            return true;
        if (!filterUsable)
            return false;
        for (const Condition& c : conditions)
            if (!conditionHolds(c, slot))
                return false;
        if (predicate) {
            auto* self = const_cast<Impl*>(this);
            BusyGuard g(self->busy);
            const int saved = evalSlot;
            evalSlot = slot;
            const bool r = predicate(*q);
            evalSlot = saved;
            return r;
        }
        return true;
    }
    bool conditionHolds(const Condition& c, int slot) const {
        const Column& col = cols[c.field];
        int r;
        if (col.nulls[slot] && col.kind != Kind::Text) {
            return c.op == FilterOp::NotEqual; // a null number matches nothing else
        } else if (c.wildcard) {
            const Cell v = col.get(slot);
            const bool m = matchesWildcard(textOf(col.def.type, v), c.value.s);
            return c.op == FilterOp::Equal ? m : !m;
        } else if (c.numeric) {
            const double d = doubleOf(col.def.type, col.get(slot));
            r = (d > c.number) - (d < c.number);
        } else if (col.kind == Kind::Text) {
            // A null text reads as empty text.
            static const QString empty;
            const QString& s = col.nulls[slot] ? empty : col.texts[slot];
            const int x = s.compare(c.value.s);
            r = (x > 0) - (x < 0);
        } else {
            r = compareRefs(col.kind, col.ref(slot), refOf(c.value), false);
        }
        switch (c.op) {
        case FilterOp::Equal:
            return r == 0;
        case FilterOp::NotEqual:
            return r != 0;
        case FilterOp::Less:
            return r < 0;
        case FilterOp::Greater:
            return r > 0;
        case FilterOp::LessEqual:
            return r <= 0;
        case FilterOp::GreaterEqual:
            return r >= 0;
        }
        return false;
    }

    // The order of less() for an index of one number field, sorted over copies of the keys: the
    // common index (a tag, a plan number) of tables of many thousand rows, changed by passes
    // that put it back afterwards.
    void sortByOneNumber() {
        const Key& k = keys[0];
        const Column& c = cols[k.field];
        struct Entry {
            bool null;
            double value; // a real field's value
            qint64 whole; // any other number field's value
            qint64 rank;
            int slot;
        };
        std::vector<Entry> entries;
        entries.reserve(order.size());
        const bool real = c.kind == Kind::Real;
        for (int s : order)
            entries.push_back(
                {bool(c.nulls[s]), real ? c.reals[s] : 0.0, real ? 0 : c.ints[s], ranks[s], s});
        const bool desc = k.desc;
        const auto before = [real, desc](const Entry& a, const Entry& b) {
            if (a.null != b.null) // nulls first, last when descending
                return desc ? b.null : a.null;
            if (!a.null) {
                const int r = real ? (a.value > b.value) - (a.value < b.value)
                                   : (a.whole > b.whole) - (a.whole < b.whole);
                if (r)
                    return desc ? r > 0 : r < 0;
            }
            return a.rank < b.rank;
        };
        // Rows read from a file, or appended in tag order, mostly come in order already; the
        // ranks make the order total, so rows in order stay as they are.
        if (std::is_sorted(entries.begin(), entries.end(), before))
            return;
        std::sort(entries.begin(), entries.end(), before);
        for (size_t i = 0; i < entries.size(); ++i)
            order[i] = entries[i].slot;
    }

    // Rebuilds the ordered view; keepSlot (when still visible) stays current, else the first row.
    void rebuild(int keepSlot) {
        order.clear();
        order.reserve(phys.size());
        for (int s : phys)
            if (passes(s))
                order.push_back(s);
        if (keys.size() == 1 && cols[keys[0].field].kind != Kind::Text)
            sortByOneNumber();
        else if (!keys.empty())
            std::sort(order.begin(), order.end(), [&](int a, int b) { return less(a, b); });
        keepCurrent(keepSlot);
    }
    // After the order was made anew: keepSlot (when still visible) stays current, else the first
    // row.
    void keepCurrent(int keepSlot) {
        const int p = keepSlot >= 0 ? orderIndex(keepSlot) : -1;
        if (p >= 0) {
            pos = p;
        } else {
            pos = order.empty() ? -1 : 0;
            bof = true;
        }
        if (order.empty())
            eof = bof = true;
    }

    // ---- structure
    int fieldIndex(const QString& n) const {
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].def.name == n)
                return int(i);
        for (size_t i = 0; i < cols.size(); ++i)
            if (!cols[i].def.name.compare(n, Qt::CaseInsensitive))
                return int(i);
        return -1;
    }

    void parseIndex(const QString& indexText) {
        keys.clear();
        for (const QString& part : splitFieldList(indexText)) {
            const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
            Key k;
            k.name = words.value(0);
            for (int i = 1; i < words.size(); ++i) {
                const QString w = words[i].toUpper();
                if (w == u"DESC")
                    k.desc = true;
                else if (w == u"CIS")
                    k.cis = true;
                else if (w != u"ASC")
                    qWarning("VirtualTable %s: unknown index option %s", qPrintable(label()),
                             qPrintable(words[i]));
            }
            keys.push_back(k);
        }
    }
    // Maps index keys and filter conditions to the current fields.
    void resolve() {
        std::vector<Key> kept;
        for (Key k : keys) {
            k.field = fieldIndex(k.name);
            if (k.field < 0)
                qWarning("VirtualTable %s: index field %s not found", qPrintable(label()),
                         qPrintable(k.name));
            else
                kept.push_back(k);
        }
        keys = kept;
        resolveFilter();
    }
    void resolveFilter() {
        conditions.clear();
        if (!filterUsable && !parsed.isEmpty())
            filterUsable = true;
        for (const FilterCondition& fc : parsed) {
            Condition c;
            c.field = fieldIndex(fc.fieldName);
            c.op = fc.op;
            if (c.field < 0) {
                qWarning("VirtualTable %s: filter field %s not found", qPrintable(label()),
                         qPrintable(fc.fieldName));
                filterUsable = false;
                conditions.clear();
                return;
            }
            const FieldDef& def = cols[c.field].def;
            bool ok = true;
            if (fc.wildcard) {
                c.wildcard = true;
                c.value.s = fc.literal;
            } else {
                switch (def.type) {
                case FieldType::String:
                case FieldType::Memo:
                    c.value.s = fc.literal;
                    c.value.null = false;
                    break;
                case FieldType::Integer:
                case FieldType::Float:
                case FieldType::Currency:
                    c.numeric = true;
                    c.number = fc.literal.trimmed().toDouble(&ok);
                    break;
                case FieldType::Boolean: {
                    bool b = false;
                    ok = boolFromText(fc.literal, b);
                    c.value.null = false;
                    c.value.i = b;
                    break;
                }
                case FieldType::DateTime: {
                    const QDateTime d = dateTimeFromText(fc.literal);
                    ok = d.isValid();
                    c.value.null = false;
                    c.value.i = ok ? d.toMSecsSinceEpoch() : 0;
                    break;
                }
                }
            }
            if (!ok) {
                qWarning("VirtualTable %s: filter value %s does not suit field %s",
                         qPrintable(label()), qPrintable(fc.literal), qPrintable(def.name));
                filterUsable = false;
                conditions.clear();
                return;
            }
            conditions.push_back(c);
        }
    }

    // ---- reading the current row
    // The slot field reads come from: a row under filter evaluation, else storage (-1: buffer).
    int readSlot() const {
        if (evalSlot >= 0)
            return evalSlot;
        if (state == TableState::Insert)
            return insertSlot;
        if (state == TableState::Edit)
            return -1;
        return currentSlot();
    }
    Cell cell(int field) const {
        if (field < 0 || field >= int(cols.size()))
            return Cell();
        const int slot = readSlot();
        if (slot >= 0)
            return cols[field].get(slot);
        if (editing() && field < int(buffer.size()))
            return buffer[field];
        return Cell();
    }
    FieldType typeOf(int field) const {
        return field >= 0 && field < int(cols.size()) ? cols[field].def.type : FieldType::String;
    }

    void setField(int field, const QVariant& v) {
        if (field < 0 || field >= int(cols.size())) {
            qCWarning(lcIgnoredTableChange, "VirtualTable %s: setting an unknown field ignored",
                      qPrintable(label()));
            return;
        }
        if (!editing()) {
            qCWarning(lcIgnoredTableChange,
                      "VirtualTable %s: field %s set outside Edit or Insert state ignored",
                      qPrintable(label()), qPrintable(cols[field].def.name));
            return;
        }
        Cell c;
        if (!cellFromVariant(cols[field].def, v, c)) {
            qCWarning(
                lcIgnoredTableChange, "VirtualTable %s: value %s does not suit field %s; ignored",
                qPrintable(label()), qPrintable(v.toString()), qPrintable(cols[field].def.name));
            return;
        }
        if (state == TableState::Insert)
            cols[field].take(insertSlot, std::move(c));
        else
            buffer[field] = std::move(c);
        notifyField(field);
    }
    // A text or a real already in the field's own storage, with no variant made for it; kind
    // says how the field must store it, else the value goes through the variant as any other.
    // A text given as an rvalue is moved into the cell.
    template <class V> void setTyped(int field, V&& v, Kind kind) {
        using T = std::remove_cvref_t<V>;
        if (field < 0 || field >= int(cols.size()) || !editing() || cols[field].kind != kind) {
            setField(field, QVariant::fromValue(v));
            return;
        }
        Column& col = cols[field];
        const bool inserting = state == TableState::Insert;
        if (inserting)
            col.nulls[size_t(insertSlot)] = 0;
        else
            buffer[field].null = false;
        if constexpr (std::is_same_v<T, QString>) {
            storeText(inserting ? col.texts[size_t(insertSlot)] : buffer[field].s, col.def,
                      std::forward<V>(v));
        } else {
            static_assert(std::is_same_v<T, double>);
            (inserting ? col.reals[size_t(insertSlot)] : buffer[field].f) = v;
        }
        notifyField(field);
    }
    // A whole number (an integer, a boolean, currency units) for a field of exactly that type,
    // stored as it is with one test of the field. False, with nothing written, for another
    // field or outside an edit: the caller then writes the value through its variant.
    bool setWhole(int field, qint64 v, FieldType type) {
        if (field < 0 || field >= int(cols.size()) || cols[field].def.type != type || !editing())
            return false;
        if (state == TableState::Insert) {
            Column& col = cols[field];
            col.nulls[size_t(insertSlot)] = 0;
            col.ints[size_t(insertSlot)] = v;
        } else {
            Cell& c = buffer[field];
            c.null = false;
            c.i = v;
        }
        notifyField(field);
        return true;
    }

    // The field made null, as an invalid variant makes it, without the variant's reading.
    // False, with nothing written, for an unknown field or outside an edit.
    bool setNull(int field) {
        if (field < 0 || field >= int(cols.size()) || !editing())
            return false;
        if (state == TableState::Insert)
            cols[field].set(insertSlot, Cell());
        else
            buffer[field] = Cell();
        notifyField(field);
        return true;
    }

    // ---- editing
    // Posts a pending edit; false when BeforePost refused it.
    bool postPending() {
        if (!editing())
            return true;
        if (!fire(q->BeforePost))
            return false;
        store();
        setState(TableState::Browse);
        notify(RowsSignal);
        notify(CurrentRowSignal);
        fire(q->AfterPost);
        return true;
    }
    void store() {
        ++rowChanges;
        int slot;
        int at;
        if (state == TableState::Insert) {
            slot = allocSlot();
            Q_ASSERT(slot == insertSlot);
            placePhysical(slot, insertBeforeSlot);
            at = std::clamp(insertPos, 0, int(order.size()));
        } else {
            slot = editSlot;
            for (size_t i = 0; i < cols.size(); ++i)
                cols[i].take(slot, std::move(buffer[i]));
            at = pos;
            const int n = int(order.size());
            if (at < 0 || at >= n || order[at] != slot) // cannot happen: moves post first
                at = int(std::find(order.begin(), order.end(), slot) - order.begin());
            if (at < n) {
                const bool inPlace = passes(slot) && (at == 0 || less(order[at - 1], slot)) &&
                                     (at == n - 1 || less(slot, order[at + 1]));
                if (inPlace) {
                    finishStore();
                    return;
                }
                order.erase(order.begin() + at);
            }
        }
        if (passes(slot)) {
            at = insertionIndex(slot);
            order.insert(order.begin() + at, slot);
        }
        // A row the filter hides leaves the cursor on the row now at its place.
        pos = order.empty() ? -1 : std::clamp(at, 0, int(order.size()) - 1);
        finishStore();
    }
    void finishStore() {
        insertSlot = editSlot = insertBeforeSlot = insertPos = -1;
        eof = bof = order.empty();
    }
    void discardEdit() {
        buffer.clear();
        if (insertSlot >= 0) // the slot takes no row: its cells null again
            for (Column& c : cols)
                c.set(insertSlot, Cell());
        insertSlot = editSlot = insertBeforeSlot = insertPos = -1;
    }

    void beginInsert(bool atEnd) {
        if (refuse(atEnd ? "Append" : "Insert") || !postPending())
            return;
        if (!fire(q->BeforeInsert))
            return;
        // The new row starts from the null cells of the slot it will take.
        insertSlot = nextSlot();
        editSlot = -1;
        const int cur = currentSlot();
        if (atEnd || cur < 0) {
            insertBeforeSlot = -1;
            insertPos = int(order.size());
        } else {
            insertBeforeSlot = cur;
            insertPos = pos;
        }
        eof = bof = false;
        setState(TableState::Insert);
        notify(RowsSignal);
        notify(CurrentRowSignal);
        fire(q->AfterInsert);
        fire(q->AfterScroll);
    }

    // ---- moves: post, BeforeScroll, move, AfterScroll
    bool beginMove(const char* op) {
        if (refuse(op) || !postPending())
            return false;
        return fire(q->BeforeScroll);
    }
    void endMove() {
        notify(CurrentRowSignal);
        fire(q->AfterScroll);
    }
    void moveTo(int p) {
        pos = p;
        eof = bof = order.empty();
    }

    // ---- filter changes: post first; afterwards the cursor goes to the first row
    bool beginFilterChange() {
        if (busy > 0) {
            qCWarning(lcIgnoredTableChange,
                      "VirtualTable %s: filter change inside one of its own event handlers ignored",
                      qPrintable(label()));
            return false;
        }
        return postPending();
    }
    void endFilterChange() {
        rebuild(-1);
        notify(RowsSignal);
        if (state != TableState::Inactive)
            q->first();
    }

    // ---- locate
    bool findRow(const std::vector<int>& fields, const std::vector<Cell>& values, int& found) {
        // Leading index keys that are all located fields narrow the search by binary search.
        size_t prefix = 0;
        std::vector<int> valueOfKey;
        for (const Key& k : keys) {
            auto it = std::find(fields.begin(), fields.end(), k.field);
            if (it == fields.end())
                break;
            valueOfKey.push_back(int(it - fields.begin()));
            ++prefix;
        }
        auto matches = [&](int slot) {
            for (size_t i = 0; i < fields.size(); ++i) {
                const Column& c = cols[fields[i]];
                if (!sameRefs(c.kind, c.ref(slot), refOf(values[i])))
                    return false;
            }
            return true;
        };
        if (prefix == 0) {
            // A scan: the first field is tested in a loop specialised to its storage.
            const Column& c0 = cols[fields[0]];
            const Cell& v0 = values[0];
            const int n = int(order.size());
            auto hit = [&](int p) {
                found = p;
                return true;
            };
            if (v0.null) {
                for (int p = 0; p < n; ++p)
                    if (c0.nulls[order[p]] && matches(order[p]))
                        return hit(p);
                return false;
            }
            switch (c0.kind) {
            case Kind::Int:
                for (int p = 0; p < n; ++p) {
                    const int s = order[p];
                    if (c0.ints[s] == v0.i && !c0.nulls[s] && matches(s))
                        return hit(p);
                }
                break;
            case Kind::Real:
                for (int p = 0; p < n; ++p) {
                    const int s = order[p];
                    if (c0.reals[s] == v0.f && !c0.nulls[s] && matches(s))
                        return hit(p);
                }
                break;
            case Kind::Text:
                for (int p = 0; p < n; ++p) {
                    const int s = order[p];
                    if (c0.texts[s] == v0.s && !c0.nulls[s] && matches(s))
                        return hit(p);
                }
                break;
            }
            return false;
        }
        auto cmpPrefix = [&](int slot) { // slot against the searched values, in index terms
            for (size_t i = 0; i < prefix; ++i) {
                const Key& k = keys[i];
                const Column& c = cols[k.field];
                int r = compareRefs(c.kind, c.ref(slot), refOf(values[valueOfKey[i]]), k.cis);
                if (r)
                    return k.desc ? -r : r;
            }
            return 0;
        };
        auto it = std::partition_point(order.begin(), order.end(),
                                       [&](int slot) { return cmpPrefix(slot) < 0; });
        for (; it != order.end() && cmpPrefix(*it) == 0; ++it) {
            if (matches(*it)) {
                found = int(it - order.begin());
                return true;
            }
        }
        return false;
    }
};

// ---- Field ----------------------------------------------------------------------------------

const QString& Field::name() const {
    static const QString none;
    const auto& cols = table_->d->cols;
    return index_ >= 0 && index_ < int(cols.size()) ? cols[index_].def.name : none;
}
FieldType Field::type() const {
    return table_->d->typeOf(index_);
}
bool Field::isNull() const {
    return table_->d->cell(index_).null;
}
QVariant Field::value() const {
    return variantOf(type(), table_->d->cell(index_));
}
QString Field::asString() const {
    return textOf(type(), table_->d->cell(index_));
}
int Field::asInteger() const {
    const Cell c = table_->d->cell(index_);
    switch (type()) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return int(c.i);
    case FieldType::String:
    case FieldType::Memo:
        return c.s.trimmed().toInt();
    default: {
        const double d = doubleOf(type(), c);
        return std::isfinite(d) && std::fabs(d) < 2.1e9 ? int(std::nearbyint(d)) : 0;
    }
    }
}
double Field::asFloat() const {
    return doubleOf(type(), table_->d->cell(index_));
}
Currency Field::asCurrency() const {
    const Cell c = table_->d->cell(index_);
    if (c.null)
        return Currency();
    switch (type()) {
    case FieldType::Currency:
        return Currency::fromUnits(c.i);
    case FieldType::Integer:
    case FieldType::Boolean:
        return Currency::fromInt(c.i);
    default:
        return Currency::fromUnits(currencyUnitsFromDouble(doubleOf(type(), c)));
    }
}
bool Field::asBoolean() const {
    const Cell c = table_->d->cell(index_);
    if (c.null)
        return false;
    switch (type()) {
    case FieldType::String:
    case FieldType::Memo: {
        bool b = false;
        return boolFromText(c.s, b) && b;
    }
    case FieldType::Float:
        return c.f != 0;
    default:
        return c.i != 0;
    }
}
QDateTime Field::asDateTime() const {
    const Cell c = table_->d->cell(index_);
    if (c.null)
        return QDateTime();
    if (type() == FieldType::DateTime)
        return QDateTime::fromMSecsSinceEpoch(c.i);
    if (kindOf(type()) == Kind::Text)
        return dateTimeFromText(c.s);
    return QDateTime();
}

void Field::setValue(const QVariant& v) {
    table_->d->setField(index_, v);
}
void Field::setAsString(const QString& v) {
    table_->d->setTyped(index_, v, Kind::Text);
}
void Field::setAsString(QString&& v) {
    table_->d->setTyped(index_, std::move(v), Kind::Text);
}
void Field::setAsInteger(int v) {
    if (!table_->d->setWhole(index_, v, FieldType::Integer))
        setValue(v);
}
void Field::setAsFloat(double v) {
    table_->d->setTyped(index_, v, Kind::Real);
}
void Field::setAsCurrency(Currency v) {
    if (!table_->d->setWhole(index_, v.units(), FieldType::Currency))
        setValue(QVariant::fromValue(v));
}
void Field::setAsBoolean(bool v) {
    if (!table_->d->setWhole(index_, v, FieldType::Boolean))
        setValue(v);
}
void Field::setAsDateTime(const QDateTime& v) {
    setValue(v.isValid() ? QVariant(v) : QVariant());
}
void Field::clear() {
    if (!table_->d->setNull(index_))
        setValue(QVariant()); // refused there, with its warning
}

// ---- VirtualTable ---------------------------------------------------------------------------

VirtualTable::VirtualTable(const QString& name, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)) {
    d->name = name;
    setObjectName(name);
}

VirtualTable::~VirtualTable() = default;

QString VirtualTable::name() const {
    return d->name;
}

void VirtualTable::addField(const QString& name, FieldType type, int size) {
    if (name.trimmed().isEmpty() || d->fieldIndex(name) >= 0) {
        qWarning("VirtualTable %s: field \"%s\" empty or already present; not added",
                 qPrintable(d->label()), qPrintable(name));
        return;
    }
    ++d->rowChanges;
    Column c;
    c.def = FieldDef{name, type, std::max(size, 0)};
    c.kind = kindOf(type);
    c.resize(d->slotRoom);
    d->cols.push_back(std::move(c));
    if (d->state == TableState::Edit)
        d->buffer.emplace_back();
    // An index or filter naming this field may become usable.
    const int keep = d->currentSlot();
    d->parseIndex(d->indexSpec);
    d->resolve();
    d->rebuild(keep);
    d->notify(Impl::StructureSignal);
    d->notify(Impl::RowsSignal);
}

void VirtualTable::removeField(const QString& name) {
    const int i = d->fieldIndex(name);
    if (i < 0) {
        qWarning("VirtualTable %s: no field %s to remove", qPrintable(d->label()),
                 qPrintable(name));
        return;
    }
    const int keep = d->currentSlot();
    ++d->rowChanges;
    d->cols.erase(d->cols.begin() + i);
    if (d->state == TableState::Edit && i < int(d->buffer.size()))
        d->buffer.erase(d->buffer.begin() + i);
    d->parseIndex(d->indexSpec);
    d->resolve();
    d->rebuild(keep);
    d->notify(Impl::StructureSignal);
    d->notify(Impl::RowsSignal);
}

int VirtualTable::fieldCount() const {
    return int(d->cols.size());
}

int VirtualTable::fieldIndex(const QString& name) const {
    return d->fieldIndex(name);
}

const FieldDef& VirtualTable::fieldDef(int index) const {
    static const FieldDef none;
    return index >= 0 && index < fieldCount() ? d->cols[index].def : none;
}

QVector<FieldDef> VirtualTable::fieldDefs() const {
    QVector<FieldDef> out;
    for (const Column& c : d->cols)
        out.append(c.def);
    return out;
}

void VirtualTable::open() {
    if (d->state != TableState::Inactive)
        return;
    d->rebuild(-1);
    d->moveTo(d->order.empty() ? -1 : 0);
    d->setState(TableState::Browse);
    d->notify(Impl::RowsSignal);
    d->notify(Impl::CurrentRowSignal);
}

void VirtualTable::close() {
    if (d->state == TableState::Inactive)
        return;
    d->discardEdit();
    d->setState(TableState::Inactive);
    d->notify(Impl::RowsSignal);
}

bool VirtualTable::active() const {
    return d->state != TableState::Inactive;
}

int VirtualTable::recordCount() const {
    return int(d->order.size());
}

bool VirtualTable::isEmpty() const {
    return d->order.empty();
}

void VirtualTable::first() {
    if (!d->beginMove("First"))
        return;
    d->moveTo(d->order.empty() ? -1 : 0);
    d->bof = true;
    d->endMove();
}

void VirtualTable::last() {
    if (!d->beginMove("Last"))
        return;
    d->moveTo(int(d->order.size()) - 1);
    d->eof = true;
    d->endMove();
}

void VirtualTable::next() {
    if (!d->beginMove("Next"))
        return;
    if (d->pos + 1 < int(d->order.size())) {
        d->moveTo(d->pos + 1);
    } else {
        d->eof = true;
        d->bof = d->order.empty();
    }
    d->endMove();
}

void VirtualTable::prior() {
    if (!d->beginMove("Prior"))
        return;
    if (d->pos > 0) {
        d->moveTo(d->pos - 1);
    } else {
        d->bof = true;
        d->eof = d->order.empty();
    }
    d->endMove();
}

bool VirtualTable::eof() const {
    return d->eof || d->order.empty();
}

bool VirtualTable::bof() const {
    return d->bof || d->order.empty();
}

int VirtualTable::recNo() const {
    if (d->state == TableState::Insert)
        return 0;
    return d->pos + 1;
}

void VirtualTable::setRecNo(int recNo) {
    if (d->order.empty())
        return;
    if (!d->beginMove("RecNo"))
        return;
    d->moveTo(std::clamp(recNo, 1, int(d->order.size())) - 1);
    d->endMove();
}

Bookmark VirtualTable::bookmark() const {
    if (d->state == TableState::Insert)
        return NoBookmark;
    const int s = d->currentSlot();
    return s >= 0 ? d->ids[s] : NoBookmark;
}

bool VirtualTable::bookmarkValid(Bookmark b) const {
    return d->slotOf(b) >= 0;
}

void VirtualTable::gotoBookmark(Bookmark b) {
    const int slot = d->slotOf(b);
    const int p = slot >= 0 ? d->orderIndex(slot) : -1;
    if (p < 0) {
        qWarning("VirtualTable %s: bookmark of a deleted or hidden row", qPrintable(d->label()));
        return;
    }
    if (!d->beginMove("GotoBookmark"))
        return;
    // A post in beginMove may have moved rows: look the row up again.
    const int now = d->orderIndex(slot);
    if (now >= 0)
        d->moveTo(now);
    d->endMove();
}

TableState VirtualTable::state() const {
    return d->state;
}

void VirtualTable::append() {
    d->beginInsert(true);
}

void VirtualTable::insert() {
    d->beginInsert(false);
}

void VirtualTable::edit() {
    if (d->refuse("Edit") || d->editing())
        return;
    if (d->order.empty()) { // editing an empty table inserts a row, which callers rely on
        append();
        return;
    }
    const int slot = d->currentSlot();
    d->buffer.resize(d->cols.size());
    for (size_t i = 0; i < d->cols.size(); ++i)
        d->buffer[i] = d->cols[i].get(slot);
    d->editSlot = slot;
    d->setState(TableState::Edit);
}

void VirtualTable::post() {
    if (d->refuse("Post"))
        return;
    if (!d->editing()) {
        qCWarning(lcIgnoredTableChange,
                  "VirtualTable %s: Post outside Edit or Insert state ignored",
                  qPrintable(d->label()));
        return;
    }
    d->postPending();
}

void VirtualTable::cancel() {
    if (d->refuse("Cancel") || !d->editing())
        return;
    const bool wasInsert = d->state == TableState::Insert;
    d->discardEdit();
    d->eof = d->bof = d->order.empty();
    d->setState(TableState::Browse);
    if (wasInsert)
        d->notify(Impl::RowsSignal);
    d->notify(Impl::CurrentRowSignal);
}

void VirtualTable::deleteRecord() {
    if (d->refuse("Delete"))
        return;
    if (d->state == TableState::Insert) {
        cancel();
        return;
    }
    if (d->order.empty()) {
        qWarning("VirtualTable %s: Delete on an empty table ignored", qPrintable(d->label()));
        return;
    }
    d->fire(BeforeDelete);
    const int slot = d->currentSlot();
    const bool wasLast = d->pos == int(d->order.size()) - 1;
    d->order.erase(d->order.begin() + d->pos);
    d->phys.erase(d->phys.begin() + d->physIndex(slot));
    d->freeSlot(slot);
    d->discardEdit();
    d->moveTo(std::min(d->pos, int(d->order.size()) - 1));
    // Deleting the last row leaves Eof set, so "while not Eof: delete or next" loops end.
    if (wasLast)
        d->eof = true;
    d->setState(TableState::Browse);
    d->notify(Impl::RowsSignal);
    d->fire(AfterDelete);
    d->endMove();
}

void VirtualTable::emptyTable() {
    if (d->busy > 0) {
        qCWarning(lcIgnoredTableChange,
                  "VirtualTable %s: EmptyTable inside one of its own event handlers ignored",
                  qPrintable(d->label()));
        return;
    }
    d->discardEdit();
    if (d->editing())
        d->state = TableState::Browse;
    ++d->rowChanges;
    // The room stays for the rows that come next, its cells null again.
    const size_t used = size_t(d->slotCount);
    for (Column& c : d->cols)
        c.clearFirst(used);
    std::fill_n(d->ids.begin(), used, NoBookmark);
    std::fill_n(d->alive.begin(), used, quint8(0));
    d->slotCount = 0;
    d->freeSlots.clear();
    d->phys.clear();
    d->order.clear();
    d->moveTo(-1);
    d->notify(Impl::RowsSignal);
    d->notify(Impl::CurrentRowSignal);
}

void VirtualTable::reserve(int rows) {
    if (rows <= d->slotCount)
        return;
    const size_t n = size_t(rows);
    if (rows > d->slotRoom) {
        d->slotRoom = rows;
        for (Column& c : d->cols)
            c.resize(rows);
        d->ids.resize(n, NoBookmark);
        d->ranks.resize(n, 0);
        d->alive.resize(n, 0);
    }
    d->phys.reserve(n);
    d->order.reserve(n);
}

Field VirtualTable::fieldByName(const QString& name) {
    const int i = d->fieldIndex(name);
    if (i < 0)
        qWarning("VirtualTable %s: field %s not found", qPrintable(d->label()), qPrintable(name));
    return Field(this, i);
}

Field VirtualTable::field(int index) {
    return Field(this, index >= 0 && index < fieldCount() ? index : -1);
}

QVariant VirtualTable::value(const QString& name) const {
    const int i = d->fieldIndex(name);
    return variantOf(d->typeOf(i), d->cell(i));
}

QString VirtualTable::asString(const QString& name) const {
    const int i = d->fieldIndex(name);
    return textOf(d->typeOf(i), d->cell(i));
}

int VirtualTable::asInteger(const QString& name) const {
    return Field(const_cast<VirtualTable*>(this), d->fieldIndex(name)).asInteger();
}

double VirtualTable::asFloat(const QString& name) const {
    return Field(const_cast<VirtualTable*>(this), d->fieldIndex(name)).asFloat();
}

Currency VirtualTable::asCurrency(const QString& name) const {
    return Field(const_cast<VirtualTable*>(this), d->fieldIndex(name)).asCurrency();
}

bool VirtualTable::asBoolean(const QString& name) const {
    return Field(const_cast<VirtualTable*>(this), d->fieldIndex(name)).asBoolean();
}

bool VirtualTable::isNull(const QString& name) const {
    return d->cell(d->fieldIndex(name)).null;
}

void VirtualTable::setValue(const QString& name, const QVariant& v) {
    const int i = d->fieldIndex(name);
    if (i < 0) {
        qCWarning(lcIgnoredTableChange, "VirtualTable %s: field %s not found; value ignored",
                  qPrintable(d->label()), qPrintable(name));
        return;
    }
    d->setField(i, v);
}

void VirtualTable::setValues(const int* fields, RowValue* values, int count) {
    using As = RowValue::As;
    // A value through its setter, as any other caller writes it.
    const auto throughSetter = [this](int f, RowValue& v) {
        Field field(this, f);
        switch (v.as) {
        case As::Integer:
            field.setAsInteger(int(v.whole));
            break;
        case As::Boolean:
            field.setAsBoolean(v.whole != 0);
            break;
        case As::Currency:
            field.setAsCurrency(Currency::fromUnits(v.whole));
            break;
        case As::Float:
            field.setAsFloat(v.real);
            break;
        case As::String:
            field.setAsString(std::move(v.text));
            break;
        case As::Null:
            field.clear();
            break;
        }
        v.text = QString();
    };
    Impl& t = *d;
    int i = 0;
    // While a row is being inserted with the views held, each value is stored as its setter
    // stores it, the field's type the one test left. Nothing runs between two values stored so,
    // which lets what they need be read once; a value that needs more (a field of another type,
    // one not written before under this hold) goes through its setter, and then everything is
    // read and tested again, as a setter's warning could run a message handler.
    while (i < count && t.state == TableState::Insert && t.holds > 0) {
        Column* const cols = t.cols.data();
        const size_t columns = t.cols.size();
        const size_t s = size_t(t.insertSlot);
        quint8* const pending = t.pendingFields.data();
        const size_t pendingCount = t.pendingFields.size();
        for (; i < count; ++i) {
            const int f = fields[i];
            if (f < 0)
                continue;
            if (size_t(f) >= columns || size_t(f) >= pendingCount)
                break;
            Column& c = cols[f];
            RowValue& v = values[i];
            switch (v.as) {
            case As::Integer:
            case As::Boolean:
            case As::Currency: {
                const FieldType type = v.as == As::Integer   ? FieldType::Integer
                                       : v.as == As::Boolean ? FieldType::Boolean
                                                             : FieldType::Currency;
                if (c.def.type != type)
                    goto throughItsSetter;
                qint64* const ints = c.ints.data();
                quint8* const nulls = c.nulls.data();
                ints[s] = v.as == As::Integer   ? qint64(int(v.whole))
                          : v.as == As::Boolean ? qint64(v.whole != 0)
                                                : v.whole;
                nulls[s] = 0;
                break;
            }
            case As::Float: {
                if (c.kind != Kind::Real)
                    goto throughItsSetter;
                double* const reals = c.reals.data();
                quint8* const nulls = c.nulls.data();
                reals[s] = v.real;
                nulls[s] = 0;
                break;
            }
            case As::String: {
                if (c.kind != Kind::Text)
                    goto throughItsSetter;
                QString* const texts = c.texts.data();
                quint8* const nulls = c.nulls.data();
                // The cell's former text may come back in v.text.
                storeText(texts[s], c.def, std::move(v.text));
                if (!v.text.isNull())
                    v.text = QString();
                nulls[s] = 0;
                break;
            }
            case As::Null:
                c.set(int(s), Cell());
                break;
            }
            pending[f] = 1; // as notifyField marks it while held
        }
    throughItsSetter:
        if (i < count) {
            throughSetter(fields[i], values[i]);
            ++i;
        }
    }
    for (; i < count; ++i)
        if (fields[i] >= 0)
            throughSetter(fields[i], values[i]);
}

void VirtualTable::holdViewSignals() {
    ++d->holds;
}

void VirtualTable::releaseViewSignals(Release how) {
    if (d->holds == 0) {
        qWarning("VirtualTable %s: view signals released but not held", qPrintable(d->label()));
        return;
    }
    if (how == Release::Reset)
        d->resetOnRelease = true;
    if (--d->holds == 0)
        d->releaseHeld();
}

ViewSignalsHeld::ViewSignalsHeld(std::initializer_list<VirtualTable*> tables, Release how)
    : how_(how) {
    for (VirtualTable* t : tables)
        if (t) {
            t->holdViewSignals();
            tables_.append(t);
        }
}

ViewSignalsHeld::~ViewSignalsHeld() {
    for (const QPointer<VirtualTable>& t : tables_)
        if (t)
            t->releaseViewSignals(how_);
}

bool VirtualTable::locate(const QString& fieldNames, const QVariantList& values) {
    const QStringList names = splitFieldList(fieldNames);
    if (names.isEmpty() || names.size() != values.size()) {
        qWarning("VirtualTable %s: Locate needs one value per field (%s)", qPrintable(d->label()),
                 qPrintable(fieldNames));
        return false;
    }
    std::vector<int> fields;
    std::vector<Cell> cells;
    for (int i = 0; i < names.size(); ++i) {
        const int f = d->fieldIndex(names[i]);
        if (f < 0) {
            qWarning("VirtualTable %s: Locate on unknown field %s", qPrintable(d->label()),
                     qPrintable(names[i]));
            return false;
        }
        Cell c;
        FieldDef def = d->cols[f].def;
        def.size = 0; // the value is compared as given, not cut to the field
        if (!cellFromVariant(def, values[i], c))
            return false; // a value no row of this field can hold
        fields.push_back(f);
        cells.push_back(std::move(c));
    }
    if (d->refuse("Locate") || !d->postPending())
        return false;
    int found = -1;
    if (!d->findRow(fields, cells, found))
        return false;
    if (!d->fire(BeforeScroll))
        return false;
    d->moveTo(found);
    d->endMove();
    return true;
}

bool VirtualTable::locate(const QString& fieldName, const QVariant& value) {
    return locate(fieldName, QVariantList{value});
}

void VirtualTable::setIndexFieldNames(const QString& indexText) {
    if (d->busy > 0) {
        qCWarning(lcIgnoredTableChange,
                  "VirtualTable %s: index change inside one of its own event handlers ignored",
                  qPrintable(d->label()));
        return;
    }
    if (!d->postPending())
        return;
    const int keep = d->currentSlot();
    // Every row is in the order when no filter is on, so an order kept from an earlier index
    // is that index's order as long as no row changed since.
    Impl::FormerOrder& former = d->former;
    const bool unfiltered = !d->filtered;
    const bool reuse = unfiltered && former.valid && former.index == indexText &&
                       former.rowChanges == d->rowChanges;
    Impl::FormerOrder current;
    if (unfiltered)
        current = {true, d->indexSpec, d->rowChanges, d->order};
    d->indexSpec = indexText;
    d->parseIndex(indexText);
    d->resolve();
    if (reuse) {
        d->order = std::move(former.order);
        d->keepCurrent(keep);
    } else {
        d->rebuild(keep);
    }
    former = std::move(current);
    d->notify(Impl::RowsSignal);
    d->notify(Impl::CurrentRowSignal);
}

QString VirtualTable::indexFieldNames() const {
    return d->indexSpec;
}

void VirtualTable::setFilter(const QString& expression) {
    if (!d->beginFilterChange())
        return;
    d->filterText = expression;
    QString error;
    d->filterUsable = parseFilterExpression(expression, d->parsed, &error);
    if (!d->filterUsable)
        qWarning("VirtualTable %s: filter \"%s\" not understood (%s); it shows no rows",
                 qPrintable(d->label()), qPrintable(expression), qPrintable(error));
    d->resolveFilter();
    if (d->filtered)
        d->endFilterChange();
}

QString VirtualTable::filter() const {
    return d->filterText;
}

std::function<bool(const VirtualTable&)> VirtualTable::filterPredicate() const {
    return d->predicate;
}

quint64 VirtualTable::filterPredicateChanges() const {
    return d->predicateChanges;
}

void VirtualTable::setFilterPredicate(std::function<bool(const VirtualTable&)> predicate) {
    if (!d->beginFilterChange())
        return;
    d->predicate = std::move(predicate);
    ++d->predicateChanges;
    if (d->filtered)
        d->endFilterChange();
}

void VirtualTable::setFiltered(bool on) {
    if (d->filtered == on || !d->beginFilterChange())
        return;
    d->filtered = on;
    d->endFilterChange();
}

bool VirtualTable::filtered() const {
    return d->filtered;
}

QVariant VirtualTable::valueAt(int position, int fieldIndex) const {
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return QVariant();
    const Column& c = d->cols[fieldIndex];
    return variantOf(c.def.type, c.get(d->order[position]));
}

QString VirtualTable::textAt(int position, int fieldIndex) const {
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return QString();
    const Column& c = d->cols[fieldIndex];
    const int slot = d->order[position];
    if (c.kind == Kind::Text) // the stored text itself, without a cell made for it
        return c.nulls[slot] ? QString() : c.texts[slot];
    return textOf(c.def.type, c.get(slot));
}

int VirtualTable::integerAt(int position, int fieldIndex) const {
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return 0;
    const Column& c = d->cols[fieldIndex];
    const int slot = d->order[position];
    switch (c.def.type) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return c.nulls[slot] ? 0 : int(c.ints[slot]);
    default:
        return valueAt(position, fieldIndex).toInt();
    }
}

double VirtualTable::floatAt(int position, int fieldIndex) const {
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return 0;
    const Column& c = d->cols[fieldIndex];
    const int slot = d->order[position];
    if (c.nulls[slot])
        return 0;
    switch (c.def.type) {
    case FieldType::Float:
        return c.reals[slot];
    case FieldType::Integer:
        return double(c.ints[slot]);
    case FieldType::Currency:
        return Currency::fromUnits(c.ints[slot]).toDouble();
    default:
        return valueAt(position, fieldIndex).toDouble();
    }
}

Currency VirtualTable::currencyAt(int position, int fieldIndex) const {
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return {};
    const Column& c = d->cols[fieldIndex];
    const int slot = d->order[position];
    if (c.nulls[slot])
        return {};
    switch (c.def.type) {
    case FieldType::Currency:
        return Currency::fromUnits(c.ints[slot]);
    case FieldType::Float:
        return Currency::fromDouble(c.reals[slot]);
    default:
        return Currency::fromDouble(valueAt(position, fieldIndex).toDouble());
    }
}

bool VirtualTable::isNullAt(int position, int fieldIndex) const {
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return true;
    return d->cols[fieldIndex].nulls[d->order[position]];
}

const QString& VirtualTable::textRefAt(int position, int fieldIndex, QString& scratch) const {
    static const QString empty;
    if (position < 0 || position >= int(d->order.size()) || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return empty;
    const Column& c = d->cols[fieldIndex];
    const int slot = d->order[position];
    if (c.kind == Kind::Text)
        return c.nulls[slot] ? empty : c.texts[slot];
    scratch = textOf(c.def.type, c.get(slot));
    return scratch;
}

VirtualTable::StoredCells VirtualTable::storedCells(int fieldIndex) const {
    const Column& c = d->cols.at(size_t(fieldIndex));
    return {c.def.type, c.nulls.data(), c.ints.data(), c.reals.data(), c.texts.data()};
}

const int* VirtualTable::rowSlots() const {
    return d->order.data();
}

Bookmark VirtualTable::bookmarkAt(int position) const {
    return position >= 0 && position < int(d->order.size()) ? d->ids[d->order[position]]
                                                            : NoBookmark;
}

int VirtualTable::insertPosition() const {
    return d->state == TableState::Insert ? d->insertPos : -1;
}

// ---- persistence --------------------------------------------------------------------------

bool VirtualTable::saveToFile(const QString& path) const {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        out.setVersion(QDataStream::Qt_6_4);
        out << FileMagic << FileVersion << qint32(d->cols.size());
        for (const Column& c : d->cols)
            out << c.def.name << qint32(c.def.type) << qint32(c.def.size);
        // Rows without fields hold nothing and read back as none.
        out << qint64(d->cols.empty() ? 0 : d->phys.size());
        for (int slot : d->phys) {
            for (const Column& c : d->cols) {
                const bool null = c.nulls[slot];
                out << quint8(null);
                if (null)
                    continue;
                switch (c.kind) {
                case Kind::Text:
                    out << c.texts[slot];
                    break;
                case Kind::Int:
                    out << c.ints[slot];
                    break;
                case Kind::Real:
                    out << c.reals[slot];
                    break;
                }
            }
        }
    }
    AtomicFileWriter file(nativePath(path));
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        qWarning("VirtualTable %s: writing %s failed: %s", qPrintable(d->label()), qPrintable(path),
                 qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool VirtualTable::loadFromFile(const QString& path, qint64 maxRows) {
    if (d->busy > 0) {
        qCWarning(lcIgnoredTableChange,
                  "VirtualTable %s: loading inside one of its own event handlers ignored",
                  qPrintable(d->label()));
        return false;
    }
    // A named pipe would hold open() for good, waiting for a writer; a device such as /dev/zero
    // never ends.
    if (QFileInfo::exists(nativePath(path)) && !fileExists(path)) {
        qWarning("VirtualTable %s: cannot read %s: not a regular file", qPrintable(d->label()),
                 qPrintable(path));
        return false;
    }
    QFile file(nativePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("VirtualTable %s: cannot read %s: %s", qPrintable(d->label()), qPrintable(path),
                 qPrintable(file.errorString()));
        return false;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    qint32 fieldCount = 0;
    in >> magic >> version >> fieldCount;
    auto bad = [&](const char* why) {
        qWarning("VirtualTable %s: %s is not a readable table file (%s)", qPrintable(d->label()),
                 qPrintable(path), why);
        return false;
    };
    if (in.status() != QDataStream::Ok || magic != FileMagic)
        return bad("no table file");
    if (version != FileVersion)
        return bad("unknown version");
    if (fieldCount < 0 || fieldCount > 10000)
        return bad("field count");
    std::vector<Column> cols;
    for (qint32 i = 0; i < fieldCount; ++i) {
        Column c;
        qint32 type = 0, size = 0;
        in >> c.def.name >> type >> size;
        if (in.status() != QDataStream::Ok || c.def.name.isEmpty() || type < 0 ||
            type > int(FieldType::DateTime) || size < 0)
            return bad("field definition");
        for (const Column& other : cols)
            if (!other.def.name.compare(c.def.name, Qt::CaseInsensitive))
                return bad("duplicate field");
        c.def.type = FieldType(type);
        c.def.size = size;
        c.kind = kindOf(c.def.type);
        cols.push_back(std::move(c));
    }
    qint64 rows = -1;
    in >> rows;
    // Every field of a row takes at least its null flag, so the bytes left bound the rows; a
    // damaged count cannot ask for memory the file does not back.
    const qint64 bytesLeft = file.size() - file.pos();
    if (in.status() != QDataStream::Ok || rows < 0 || rows > std::numeric_limits<int>::max() / 2 ||
        rows * qMax<qint64>(1, fieldCount) > bytesLeft)
        return bad("row count");
    if (rows > maxRows)
        return bad("more rows than the table holds");
    for (qint64 r = 0; r < rows; ++r) {
        for (Column& c : cols) {
            c.resize(int(r) + 1);
            quint8 null = 1;
            in >> null;
            c.nulls[r] = null ? 1 : 0;
            if (null)
                continue;
            switch (c.kind) {
            case Kind::Text:
                in >> c.texts[r];
                break;
            case Kind::Int:
                in >> c.ints[r];
                break;
            case Kind::Real:
                in >> c.reals[r];
                break;
            }
        }
        if (in.status() != QDataStream::Ok)
            return bad("rows cut short");
    }
    if (!in.atEnd())
        return bad("data after the rows");

    // The file read whole: replace structure and rows.
    d->discardEdit();
    ++d->rowChanges;
    d->cols = std::move(cols);
    const int n = int(rows);
    for (Column& c : d->cols)
        c.resize(n); // also for a file with no rows
    d->slotCount = n;
    d->slotRoom = n;
    d->ids.resize(n);
    d->ranks.resize(n);
    d->alive.assign(n, 1);
    d->freeSlots.clear();
    d->phys.resize(n);
    for (int i = 0; i < n; ++i) {
        d->ids[i] = d->newBookmark(i);
        d->ranks[i] = qint64(i + 1) * RankGap;
        d->phys[i] = i;
    }
    d->state = TableState::Browse;
    d->parseIndex(d->indexSpec);
    d->resolve();
    d->rebuild(-1);
    d->moveTo(d->order.empty() ? -1 : 0);
    d->bof = true;
    d->notify(Impl::StructureSignal);
    d->notify(Impl::RowsSignal);
    d->notify(Impl::CurrentRowSignal);
    return true;
}
