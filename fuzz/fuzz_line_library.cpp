// The line library file: any file reads (its bad lines reported, never a crash), and what was read,
// written back through the program's writer, reads again with no bad line as the same entries in
// description order; writing those again gives the same bytes.
#include "fuzz_support.h"

#include "cabling/line_library.h"
#include "common/text_file.h"

#include <QFile>

namespace {

QByteArray writtenBytes(const QVector<LineLibraryEntry>& entries, const char* name) {
    const QString path = scratchFolder() + "/" + name;
    QString error;
    FUZZ_CHECK(writeTextFileAtomically(path, lineLibraryLines(entries), &error), error);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), path);
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QString path = scratchFile(bytesOf(data, size), "PlanLineLibrary.TXT");
    TextLines lines;
    FUZZ_CHECK(readTextLines(path, lines, ListFileLimit), path);
    const LineLibraryRead read = readLineLibrary(lines);
    FUZZ_CHECK(read.entries.size() + read.badLines.size() <= lines.size(), QString());

    QVector<LineLibraryEntry> expected;
    for (const LineLibraryEntry& e : read.entries)
        expected.append(storedLineLibraryEntry(e));
    sortLineLibrary(expected);

    const QByteArray first = writtenBytes(read.entries, "written.TXT");
    const LineLibraryRead again = readLineLibrary(TextLines(first));
    FUZZ_CHECK(again.badLines.isEmpty(), again.badLines.value(0));
    FUZZ_CHECK(again.entries == expected, QString::number(again.entries.size()));
    FUZZ_CHECK(writtenBytes(again.entries, "rewritten.TXT") == first, QString());
    return 0;
}
