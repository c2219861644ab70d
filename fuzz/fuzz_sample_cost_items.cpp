// The sample cost item file on any bytes, read as the component editor's "Load Sample Cost Items"
// reads it: each line parsed, and every line that parses posted as a cost item. A line that does
// not parse is shown to the user and skipped; every other one becomes one row.
#include "fuzz_support.h"

#include "../tests/support/project_data_fixture.h"
#include "catalogue/component_bom.h"
#include "common/text_file.h"
#include "platform/table/virtual_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QString file = scratchFile(bytesOf(data, size), "Sample Cost Items.txt");
    TextLines lines;
    if (!readTextLines(file, lines, ListFileLimit))
        return 0;
    ProjectDataFixture tables;
    VirtualTable& costItems = *tables.vtSubComponents;
    int parsed = 0;
    for (const QString& line : lines) {
        const SampleCostItem item = parseSampleCostItemLine(line);
        if (!item.ok)
            continue;
        ++parsed;
        appendSampleCostItem(costItems, item);
    }
    FUZZ_CHECK(costItems.recordCount() == parsed, QString::number(parsed));
    return 0;
}
