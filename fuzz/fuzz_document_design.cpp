// Document design files: any file reads without harm in both layouts, and what the editor writes
// from what it read reads back the same and is written again line for line.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "documents/document_design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const TextLines lines(bytesOf(data, size));
    readPreviewLines(lines);
    const DesignReadResult first = readDesignLines(lines);
    const QStringList written = designFileLines(first.design);
    const DesignReadResult second = readDesignLines(written);
    FUZZ_CHECK(second.ok, second.error);
    FUZZ_CHECK(designFileLines(second.design) == written, written.join('\n'));
    for (const QString& line : written)
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), line);
    return 0;
}
