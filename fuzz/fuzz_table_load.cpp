// The table file loader on any bytes: a damaged file is refused without a crash or a huge
// allocation, the table keeping its rows; a file that loads saves back to one that loads the same.
#include "fuzz_support.h"

#include "platform/table/virtual_table.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QString input = scratchFile(bytesOf(data, size));
    VirtualTable table("vtFuzz");
    table.addField("Kept", FieldType::String, 10);
    table.open();
    table.append();
    table.setValue("Kept", "row");
    table.post();
    if (!table.loadFromFile(input)) {
        FUZZ_CHECK(table.recordCount() == 1 && table.asString("Kept") == "row", QString());
        return 0;
    }
    // Index on the first field exercises the ordering of whatever was read.
    if (table.fieldCount() > 0)
        table.setIndexFieldNames(table.fieldDef(0).name);
    const QString saved = scratchFolder() + "/saved";
    FUZZ_CHECK(table.saveToFile(saved), saved);
    VirtualTable again("vtAgain");
    FUZZ_CHECK(again.loadFromFile(saved), QString());
    FUZZ_CHECK(again.recordCount() == table.recordCount() &&
                   again.fieldCount() == table.fieldCount(),
               QString());
    const QString resaved = scratchFolder() + "/resaved";
    FUZZ_CHECK(again.saveToFile(resaved), resaved);
    FUZZ_CHECK(fileBytes(saved) == fileBytes(resaved), QString());
    return 0;
}
