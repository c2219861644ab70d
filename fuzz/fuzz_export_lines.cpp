// The data export's CSV lines over any typed values and text items: every line of the export
// reads back (RFC 4180) as one record of as many fields as the title row names, each value as the
// table holds it and each text as typed. Input: texts separated by 0xFF bytes: the code,
// description and category of two cost items, a text item's text, column title and count.
#include "fuzz_support.h"

#include "../tests/support/project_data_fixture.h"
#include "common/text_file.h"
#include "documents/data_export_csv.h"
#include "documents/data_export_profiles.h"
#include "documents/data_export_sources.h"
#include "platform/table/virtual_table.h"
#include "support/csv_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    QStringList piece;
    for (const QByteArray& bytes : bytesOf(data, size).split('\xff'))
        piece << fromWindows1252(bytes);
    while (piece.size() < 9)
        piece << QString();

    ProjectDataFixture tables;
    VirtualTable& items = *tables.vtSubComponents;
    for (int row = 0; row < 2; ++row) {
        items.append();
        // Codes of their own (the number first: the field keeps only its size), so each
        // exported line names its row.
        const QString code = QString::number(row) + piece[3 * row];
        items.setValue("SubComponentID", code);
        items.setValue("SubComponentIDView", code);
        items.setValue("SubComponentDesc", piece[3 * row + 1]);
        items.setValue("SubComponentCategory", piece[3 * row + 2]);
        items.post();
    }
    // The count as the item editor takes it: a small whole number.
    const int count = piece[8].size() % 4;
    const QStringList profile = {
        dataFieldItem("ID Code", "Code"), textFieldItem(piece[6], piece[7], QString::number(count)),
        dataFieldItem("Description", piece[7]), dataFieldItem("Category", "Category")};
    const ExportFile file = exportFile(CostItemsSource, profile, items, true);
    const QList<QStringList> records = readCsv(decodeText(file.bytes));
    FUZZ_CHECK(records.size() == 3 && file.lines == 3, decodeText(file.bytes));
    const QStringList titles = records[0];
    FUZZ_CHECK(titles.size() == 3 + count, titles.join('|'));
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(titles[1 + i] == piece[7], titles.join('|'));
    // The rows in the source's order, each value as the table keeps it.
    for (int r = 1; r < 3; ++r) {
        const QStringList& record = records[r];
        FUZZ_CHECK(record.size() == titles.size(), record.join('|'));
        FUZZ_CHECK(items.locate("SubComponentID", record[0]), record.join('|'));
        for (int i = 0; i < count; ++i)
            FUZZ_CHECK(record[1 + i] == piece[6], record.join('|') + "\n" + piece[6]);
        FUZZ_CHECK(record[1 + count] == items.asString("SubComponentDesc") &&
                       record[2 + count] == items.asString("SubComponentCategory"),
                   record.join('|'));
    }
    return 0;
}
