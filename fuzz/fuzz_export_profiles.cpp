// The data export profile file: any file reads and lists its profiles with their items, every
// item gives its columns, and a profile saved back under its own name reads back the same.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "documents/data_export_csv.h"
#include "documents/data_export_profiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QByteArray bytes = bytesOf(data, size);
    const QString path = scratchFile(bytes, "Data Export Specifications.txt");
    TextLines lines;
    FUZZ_CHECK(readTextLines(path, lines, ListFileLimit), path);
    const ProfileDirectory directory = listProfiles(lines);
    FUZZ_CHECK(directory.names.size() == directory.sources.size(), QString());
    for (qsizetype i = 0; i < directory.names.size() && i < 16; ++i) {
        const QString& name = directory.names[i];
        const QString& source = directory.sources[i];
        FUZZ_CHECK(!name.contains(QLatin1Char(',')) && !source.contains(QLatin1Char(',')), name);
        const QStringList items = profileItems(lines, name, source);
        int columns = 0;
        for (const QString& item : items) {
            FUZZ_CHECK(item.contains(QLatin1Char('[')), item);
            const int count = itemColumnCount(item);
            FUZZ_CHECK(count >= 0 && count <= MaxRepeatCount, item);
            columns += count;
        }
        // A profile as read never fills more columns than a spreadsheet shows.
        FUZZ_CHECK(columns <= MaxRepeatCount, name);
        exportTitleRow(items);
        const QStringList rewritten = rewrittenProfileLines(lines, name, name, source, items);
        FUZZ_CHECK(profileItems(rewritten, name, source) == items, name);
        FUZZ_CHECK(listProfiles(rewritten).names.count(name) == 1, name);
    }
    return 0;
}
