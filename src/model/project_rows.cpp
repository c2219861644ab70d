// Reading and appending the project's rows, field by field in each shape's visiting order.
#include "model/project_rows.h"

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

// Each kind of member as the value its field's typed setter takes. A text of a row given up is
// moved into the value (and from there into the cell); an empty optional leaves the field null.
using RowValue = VirtualTable::RowValue;
void valueOf(int v, RowValue& out) {
    out.as = RowValue::As::Integer;
    out.whole = v;
}
void valueOf(bool v, RowValue& out) {
    out.as = RowValue::As::Boolean;
    out.whole = v;
}
void valueOf(double v, RowValue& out) {
    out.as = RowValue::As::Float;
    out.real = v;
}
void valueOf(const QString& v, RowValue& out) {
    out.as = RowValue::As::String;
    out.text = v;
}
void valueOf(QString&& v, RowValue& out) {
    out.as = RowValue::As::String;
    out.text = std::move(v);
}
void valueOf(const std::optional<QString>& v, RowValue& out) {
    if (v)
        valueOf(*v, out);
    else
        out.as = RowValue::As::Null;
}
void valueOf(std::optional<QString>&& v, RowValue& out) {
    if (v)
        valueOf(std::move(*v), out);
    else
        out.as = RowValue::As::Null;
}
void valueOf(const std::optional<Currency>& v, RowValue& out) {
    out.as = v ? RowValue::As::Currency : RowValue::As::Null;
    out.whole = v ? v->units() : 0;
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
    for (const TableField& f : fields_)
        indexes_.push_back(f.index());
    if constexpr (HasControlName<Row>)
        indexes_.push_back(name_.index());
    values_.resize(indexes_.size());
}

template <class Row> Row ProjectRowTable<Row>::read(int position) const {
    Row row;
    int i = 0;
    Row::visit(row,
               [&](const char*, auto& member) { readInto(member, fields_[i++], t_, position); });
    return row;
}

namespace {

// The row's members set on the fields, given in the shape's visiting order, in one call for the
// row. A row given up (an rvalue) has its texts moved into the table; the control's name follows
// from its tag, a number, which a move leaves as it was.
template <class Row, class Given>
void writeRow(Given&& row, const std::vector<int>& fields, std::vector<RowValue>& values,
              VirtualTable& t) {
    size_t i = 0;
    Row::visit(row, [&](const char*, auto& member) {
        if constexpr (std::is_rvalue_reference_v<Given&&>)
            valueOf(std::move(member), values[i++]);
        else
            valueOf(member, values[i++]);
    });
    if constexpr (HasControlName<Row>)
        valueOf(row.controlName(), values[i++]);
    Q_ASSERT(i == fields.size());
    t.setValues(fields.data(), values.data(), int(i));
}

} // namespace

template <class Row> void ProjectRowTable<Row>::write(const Row& row) const {
    Q_ASSERT(writable_);
    writeRow<Row>(row, indexes_, values_, *writable_);
}

template <class Row> void ProjectRowTable<Row>::write(Row&& row) const {
    Q_ASSERT(writable_);
    writeRow<Row>(std::move(row), indexes_, values_, *writable_);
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
