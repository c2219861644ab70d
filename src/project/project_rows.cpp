// Reading and appending the project's rows, field by field in each shape's visiting order.
#include "project/project_rows.h"

#include "platform/table/virtual_table.h"

#include <algorithm>
#include <type_traits>

QString numberedName(QStringView prefix, int number) {
    const bool negative = number < 0;
    // As unsigned, the lowest int has its digits too.
    unsigned value = negative ? 0u - unsigned(number) : unsigned(number);
    qsizetype count = 1;
    for (unsigned rest = value; rest >= 10; rest /= 10)
        ++count;
    QString name(prefix.size() + negative + count, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    std::copy_n(prefix.utf16(), prefix.size(), out);
    out += prefix.size();
    if (negative)
        *out++ = u'-';
    // The digits from the last.
    for (char16_t* digit = out + count; digit != out; value /= 10)
        *--digit = char16_t(u'0' + value % 10);
    return name;
}

namespace {

// Each kind of member against its field.
void readInto(int& v, const TableField& f, const VirtualTable& t, int row) {
    v = f.intAt(t, row);
}
void readInto(bool& v, const TableField& f, const VirtualTable& t, int row) {
    v = f.boolAt(t, row);
}
void readInto(double& v, const TableField& f, const VirtualTable& t, int row) {
    v = f.floatAt(t, row);
}
void readInto(QString& v, const TableField& f, const VirtualTable& t, int row) {
    v = f.textAt(t, row);
}
void readInto(std::optional<QString>& v, const TableField& f, const VirtualTable& t, int row) {
    if (f.isNullAt(t, row))
        v.reset();
    else
        v = f.textAt(t, row);
}
void readInto(std::optional<Currency>& v, const TableField& f, const VirtualTable& t, int row) {
    if (f.isNullAt(t, row))
        v.reset();
    else
        v = f.moneyAt(t, row);
}

// Typed writes: no variant per value. The field's index came from this table, so the field is
// taken by it directly (a field gone since is refused by the write as by field()).
Field fieldOf(const TableField& f, VirtualTable& t) {
    return Field(&t, f.index());
}
void writeFrom(int v, const TableField& f, VirtualTable& t) {
    if (f.exists())
        fieldOf(f, t).setAsInteger(v);
}
void writeFrom(bool v, const TableField& f, VirtualTable& t) {
    if (f.exists())
        fieldOf(f, t).setAsBoolean(v);
}
void writeFrom(double v, const TableField& f, VirtualTable& t) {
    if (f.exists())
        fieldOf(f, t).setAsFloat(v);
}
void writeFrom(const QString& v, const TableField& f, VirtualTable& t) {
    if (f.exists())
        fieldOf(f, t).setAsString(v);
}
// A text of a row given up is moved into the field.
void writeFrom(QString&& v, const TableField& f, VirtualTable& t) {
    if (f.exists())
        fieldOf(f, t).setAsString(std::move(v));
}
// An empty optional leaves the field null.
void writeFrom(const std::optional<QString>& v, const TableField& f, VirtualTable& t) {
    if (v)
        writeFrom(*v, f, t);
    else
        f.clear(t);
}
void writeFrom(std::optional<QString>&& v, const TableField& f, VirtualTable& t) {
    if (v)
        writeFrom(std::move(*v), f, t);
    else
        f.clear(t);
}
void writeFrom(const std::optional<Currency>& v, const TableField& f, VirtualTable& t) {
    if (v && f.exists())
        fieldOf(f, t).setAsCurrency(*v);
    else
        f.clear(t);
}

// Plans have no control of their own.
template <class Row> constexpr bool HasControlName = !std::is_same_v<Row, PlanRow>;

} // namespace

template <class Row> ProjectRowTable<Row>::ProjectRowTable(const VirtualTable& table) : t_(table) {
    const Row shape{};
    Row::visit(shape, [this](const char* name, const auto&) {
        fields_.append(TableField(t_, QLatin1String(name)));
    });
    if constexpr (HasControlName<Row>)
        name_ = TableField(t_, QStringLiteral("Name"));
}

template <class Row> Row ProjectRowTable<Row>::read(int position) const {
    Row row;
    int i = 0;
    Row::visit(row,
               [&](const char*, auto& member) { readInto(member, fields_[i++], t_, position); });
    return row;
}

namespace {

// The row's members set on the fields, given in the shape's visiting order. A row given up (an
// rvalue) has its texts moved into the table; the control's name follows from its tag, a number,
// which a move leaves as it was.
template <class Row, class Given>
void writeRow(Given&& row, const QVector<TableField>& fields, const TableField& name,
              VirtualTable& t) {
    int i = 0;
    Row::visit(row, [&](const char*, auto& member) {
        if constexpr (std::is_rvalue_reference_v<Given&&>)
            writeFrom(std::move(member), fields[i++], t);
        else
            writeFrom(member, fields[i++], t);
    });
    if constexpr (HasControlName<Row>)
        writeFrom(row.controlName(), name, t);
}

} // namespace

template <class Row> void ProjectRowTable<Row>::write(const Row& row) const {
    Q_ASSERT(writable_);
    writeRow<Row>(row, fields_, name_, *writable_);
}

template <class Row> void ProjectRowTable<Row>::write(Row&& row) const {
    Q_ASSERT(writable_);
    writeRow<Row>(std::move(row), fields_, name_, *writable_);
}

template <class Row> void ProjectRowTable<Row>::append(const Row& row) const {
    Q_ASSERT(writable_);
    writable_->append();
    write(row);
    writable_->post();
}

template <class Row> void ProjectRowTable<Row>::append(Row&& row) const {
    Q_ASSERT(writable_);
    writable_->append();
    write(std::move(row));
    writable_->post();
}

template class ProjectRowTable<PlanRow>;
template class ProjectRowTable<PlacedComponentRow>;
template class ProjectRowTable<LineEndRow>;
