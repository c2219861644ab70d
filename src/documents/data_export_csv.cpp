/*
 * Turns a profile's items and a table into comma-separated text, and builds the cost item table
 * that can be exported in this way. Items are first resolved to columns, then each row is appended
 * to a line from those columns. One walk, forEachExportLine, serves both the list of lines and the
 * file bytes, so the two cannot differ in rows or order. Every value carries its own trailing
 * comma while a line is built, and the last comma is cut at the end.
 */
#include "documents/data_export_csv.h"

#include "common/currency.h"
#include "common/text_file.h"
#include "documents/data_export_profiles.h"
#include "documents/data_export_sources.h"
#include "platform/table/table_pass_scope.h"

namespace {

bool needsQuotes(const QString& value) {
    for (const QChar c : value)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            return true;
    return false;
}

// The comma follows each value, so the caller has one to remove at the end of the line. A count of
// 0 adds nothing, not even a comma.
void appendRepeated(QString& line, const QString& value, int count) {
    for (int i = 0; i < count; ++i) {
        line += value;
        line += QLatin1Char(',');
    }
}

} // namespace

QString csvValue(const QString& value) {
    if (!needsQuotes(value))
        return value;
    QString quoted = value;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled too: 5" pipe becomes "5"" pipe".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString exportTitleRow(const QStringList& items) {
    QStringList titles;
    for (const QString& item : items) {
        const QString title = csvValue(itemColumnTitle(item));
        // A text item "x[Note]3" gives Note,Note,Note, and one with count 0 gives no title,
        // matching the cells appendRepeated writes for it.
        for (int i = itemColumnCount(item); i > 0; --i)
            titles << title;
    }
    return titles.join(QLatin1Char(','));
}

// Runs once per export, ahead of the rows: field names are looked up and fixed texts quoted here,
// so the row loop repeats neither.
QVector<ExportColumn> exportColumns(int source, const QStringList& items,
                                    const VirtualTable& table) {
    QVector<ExportColumn> columns;
    columns.reserve(items.size());
    for (const QString& item : items) {
        ExportColumn c;
        if (isDataFieldItem(item)) {
            const QString field = GetTableColumn(source, itemTitle(item));
            c.named = !field.isEmpty();
            if (c.named)
                c.field = TableField(table, field);
        } else {
            c.isText = true;
            c.named = true;
            c.text = csvValue(itemTitle(item));
            c.count = itemColumnCount(item);
        }
        columns << c;
    }
    return columns;
}

QString exportDataLine(const VirtualTable& table, int position,
                       const QVector<ExportColumn>& columns) {
    QString line;
    appendExportDataLine(line, table, position, columns);
    return line;
}

void appendExportDataLine(QString& line, const VirtualTable& table, int position,
                          const QVector<ExportColumn>& columns) {
    // The line may already hold text from the caller. Comparing with its starting length keeps the
    // final chop from removing a character of that text when no column added anything.
    const qsizetype start = line.size();
    for (const ExportColumn& c : columns) {
        if (c.isText) {
            appendRepeated(line, c.text, c.count);
        } else if (c.named) {
            // A field the table lacks still gets its comma, so the values after it stay in their
            // columns.
            if (c.field.exists())
                line += csvValue(c.field.textAt(table, position));
            line += QLatin1Char(',');
        }
    }
    if (line.size() > start)
        line.chop(1); // the trailing comma
}

// For the two filtered sources, a table without the deciding column exports no rows at all.
bool exportsRow(int source, const VirtualTable& table, int position) {
    if (source == ComponentSuiteSource) {
        const TableField f(table, QStringLiteral("ShowOnList"));
        return f.exists() && f.textAt(table, position) == QLatin1String("1");
    }
    if (source == CostItemTotalsSource) {
        const TableField f(table, QStringLiteral("Description"));
        return f.exists() && !f.textAt(table, position).isEmpty();
    }
    return true;
}

void forEachExportLine(int source, const QStringList& items, VirtualTable& table, bool titleRow,
                       const std::function<void(const QString&)>& take) {
    if (titleRow)
        take(exportTitleRow(items));
    // Must be created before the index is changed below, since it puts back the index it found.
    const TablePassScope pass(table);
    // The order can depend on the first item of the profile. An empty order leaves the table's
    // current one in place.
    const QString order = exportIndexOrder(source, items.isEmpty() ? QString() : items.first());
    if (!order.isEmpty())
        table.setIndexFieldNames(order);
    const QVector<ExportColumn> columns = exportColumns(source, items, table);
    const int rows = table.recordCount();
    QString line;
    for (int position = 0; position < rows; ++position) {
        if (!exportsRow(source, table, position))
            continue;
        line.clear();
        appendExportDataLine(line, table, position, columns);
        take(line);
    }
}

QStringList exportLines(int source, const QStringList& items, VirtualTable& table, bool titleRow) {
    QStringList lines;
    // The line is copied into the list, so clearing the buffer for the next row leaves the stored
    // lines intact.
    forEachExportLine(source, items, table, titleRow,
                      [&lines](const QString& line) { lines << line; });
    return lines;
}

ExportFile exportFile(int source, const QStringList& items, VirtualTable& table, bool titleRow) {
    ExportFile file;
    TextFileBytes bytes;
    forEachExportLine(source, items, table, titleRow, [&](const QString& line) {
        // The 2 is for CR LF. Growing to at least double keeps the number of reallocations small:
        // with 10000 bytes held and a line of 100, the new capacity is 24196. The title row is
        // counted in file.lines as well.
        if (bytes.capacity() - bytes.size() < line.size() + 2)
            bytes.reserve(2 * bytes.size() + line.size() + 4096);
        bytes.addLine(line);
        ++file.lines;
    });
    file.bytes = bytes.take();
    return file;
}

void defineProjectItemsFields(VirtualTable& items) {
    items.addField("ItemType", FieldType::String, 1);
    items.addField("Category", FieldType::String, 25);
    items.addField("SubComponentID", FieldType::String, 20);
    items.addField("Description", FieldType::String, 40);
    items.addField("Quantity", FieldType::Float);
    items.addField("Units", FieldType::String, 5);
    items.addField("UnitCost", FieldType::Currency);
    items.addField("TotalCost", FieldType::Currency);
    items.addField("Margin", FieldType::Currency);
    items.addField("Price", FieldType::Currency);
    items.addField("Total", FieldType::Currency);
    // With ItemType leading the index, the "C" rows sort before the "P" rows.
    items.setIndexFieldNames("ItemType,Category,SubComponentID,Description");
    items.open();
}

// Replaces whatever the table held. Both sources are read by position, and rows without a
// description are stored here too, though exportsRow drops them from a cost item totals export.
void fillProjectItems(VirtualTable& items, const VirtualTable& projectBOM,
                      const VirtualTable& strayComponents) {
    items.emptyTable();
    // Each pair names the target field first and the source field second. It writes into the row
    // being appended, so it belongs between append and post.
    const auto copy = [&](const VirtualTable& from, int position,
                          std::initializer_list<std::pair<const char*, const char*>> fields) {
        for (const auto& [to, field] : fields) {
            items.setValue(QString::fromLatin1(to),
                           TableField(from, QString::fromLatin1(field)).valueAt(from, position));
        }
    };
    // Amounts that a kind of row does not have are set to zero instead of being left empty,
    // because an empty field would be exported as nothing.
    const QVariant zero = QVariant::fromValue(Currency());
    for (int p = 0; p < projectBOM.recordCount(); ++p) {
        items.append();
        items.setValue("ItemType", "C");
        copy(projectBOM, p,
             {{"Category", "SubComponentCategory"},
              {"SubComponentID", "SubComponentID"},
              {"Description", "SubComponentDesc"},
              {"Quantity", "SubComponentTotalQty"},
              {"Units", "SubComponentUnit"},
              {"UnitCost", "SubComponentUnitCost"},
              {"TotalCost", "SubComponentCost"},
              {"Margin", "SubComponentTotalMarkup"},
              {"Total", "SubComponentTotalCost"}});
        items.setValue("Price", zero);
        items.post();
    }
    for (int p = 0; p < strayComponents.recordCount(); ++p) {
        items.append();
        items.setValue("ItemType", "P");
        items.setValue("SubComponentID", "Component");
        items.setValue("Units", "each");
        copy(strayComponents, p,
             {{"Category", "ComponentCategory"},
              {"Description", "ComponentDescription"},
              {"Quantity", "ComponentTotalQty"},
              {"Price", "ComponentPrice"},
              {"Total", "ComponentPriceTotal"}});
        for (const char* field : {"UnitCost", "TotalCost", "Margin"})
            items.setValue(field, zero);
        items.post();
    }
}
