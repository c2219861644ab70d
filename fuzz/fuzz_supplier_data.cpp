// The supplier data file reader, the data file catalogue's lines and the price import on any
// bytes: no crash, counts and shapes that agree with each other, and catalogue lines that read
// back as they were written.
#include "fuzz_support.h"

#include "catalogue/catalogue_tables.h"
#include "catalogue/supplier_data_file.h"
#include "catalogue/supplier_prices.h"
#include "common/text_fields.h"
#include "common/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const QByteArray bytes = bytesOf(data + 1, size - 1);
    const QChar separator = (flags & 1) ? QLatin1Char('\t') : QLatin1Char(',');

    SupplierReadOptions options;
    options.firstRowAsTitles = flags & 2;
    options.firstTenOnly = flags & 4;
    options.searchText = (flags & 8) ? QStringLiteral("a") : QString();
    options.maxCharWidth = (flags & 16) ? 9 : 0;
    const SupplierGridData grid = readSupplierData(
        bytes, separator, options, [](const QString& s) { return int(s.size()) * 7; });
    FUZZ_CHECK(!grid.cancelled, QString());
    FUZZ_CHECK(grid.columnCount >= 1 && grid.widths.size() == grid.columnCount, QString());
    FUZZ_CHECK(grid.shown <= grid.read && grid.records.size() <= grid.shown, QString());
    FUZZ_CHECK(grid.rowCount() == grid.records.size() + (grid.titleRowFromFile ? 3 : 2), QString());
    FUZZ_CHECK(!options.firstTenOnly || grid.read <= 10, QString());
    // A line past the column bound stops the reading with nothing to show.
    FUZZ_CHECK(grid.columnCount <= SupplierColumnLimit, QString::number(grid.columnCount));
    FUZZ_CHECK(grid.lineOverColumnLimit == 0 || (grid.records.isEmpty() && grid.shown == 0 &&
                                                 grid.lineOverColumnLimit == grid.read),
               QString::number(grid.lineOverColumnLimit));
    for (int w : grid.widths)
        FUZZ_CHECK(w >= NewColumnWidth, QString::number(w));

    // Every line as a catalogue entry, and written back.
    for (const QString& line : textLinesOf(bytes)) {
        const CatalogueEntry entry = parseCatalogueEntry("," + line);
        QStringList titles;
        QVector<int> widths;
        for (int c = 0; c < 4; ++c) {
            const CatalogueColumn column = entry.column(c);
            titles.append(column.title);
            widths.append(column.width.value_or(NewColumnWidth));
            FUZZ_CHECK(!column.width || (*column.width >= 0 && *column.width <= 10000), line);
        }
        // The program refuses to catalogue such a path, with its message.
        if (!catalogueCanHoldPath(entry.path))
            continue;
        const QString written = catalogueLine(entry.description, entry.supplier, entry.path,
                                              entry.firstRowAsTitles, titles, widths);
        const CatalogueEntry again = parseCatalogueEntry("," + written);
        // Texts come back as one line: control characters and line breaks as blanks.
        FUZZ_CHECK(again.description == OneLine(entry.description) &&
                       again.supplier == cleanSupplierCode(entry.supplier) &&
                       again.path == entry.path && again.firstRowAsTitles == entry.firstRowAsTitles,
                   written);
        // Every title comes back, a comma or a line break in it as a blank.
        for (int c = 0; c < 4; ++c) {
            const CatalogueColumn column = again.column(c);
            FUZZ_CHECK(column.title == NoComma(OneLine(titles.at(c))) &&
                           column.width == widths.at(c),
                       written);
        }
    }

    // The price import over the same bytes: the report always has its title and section lines.
    VirtualTable prices("vtSubComponentPrices");
    defineSubComponentPricesTable(prices);
    for (const char* code : {"A", "\"A\"", "1", ""}) {
        prices.append();
        prices.setValue("Supplier", "S");
        prices.setValue("ProductCode", code);
        prices.setValue("SubComponentIDView", "CI");
        prices.post();
    }
    const ImportColumns columns{1 + (flags >> 5 & 1), 2, 3, 1 + (flags >> 6 & 3)};
    const PriceImport plan = planPriceImport(bytes, separator, columns, "S", "stamp", prices);
    FUZZ_CHECK(plan.report.size() >= 3 && plan.report.at(1) == ",ITEMS UPDATED,,,,,,", QString());
    applyPriceImport(plan, "stamp", prices);
    FUZZ_CHECK(prices.recordCount() == 4, QString());
    return 0;
}
