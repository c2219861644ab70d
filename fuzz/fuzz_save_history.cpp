// The save history file and the automatic-save file names: any history file reads, and any name
// gives a project name without crashing; a name built from a project name gives that name back.
#include "fuzz_support.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "project/project_file_reader.h"
#include "services/recent_projects.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QByteArray bytes = bytesOf(data, size);
    const QString history = scratchFile(bytes, "Quorvantide.HST");
    const SaveHistory read = readSaveHistory(history, scratchFolder() + "/");
    FUZZ_CHECK(read.read, history);
    FUZZ_CHECK(read.projects.size() <= RecentProjectLimit, QString());

    const QStringList lines = textLinesOf(bytes);
    // Every line is tried alike and the fuzzer puts any line first: the first lines are enough.
    for (qsizetype i = 0; i < lines.size() && i < 32; ++i) {
        const QString& line = lines[i];
        pastProjectSaveFromLine(line);
        autoSaveProjectName(line);
        projectNameFromFileName(line);
        // A plain project name survives being put into and taken out of the file names. The
        // names left out are those the file name rules themselves give up: a name holding " as at
        // ", a "." or a group user's "(...)" is cut where the rules cut, and the save refuses
        // separators.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('(')) &&
            !line.startsWith(QLatin1String("AutoSave")) && !line.contains(QLatin1Char('\\')) &&
            !line.contains(QLatin1Char('/')) && !line.contains(QLatin1Char(')')) &&
            !line.contains(QLatin1Char('.')) && !line.contains(QLatin1String(" as at "))) {
            const QString autoSave = extractFileName(autoSaveFilePath("P\\", line, false, ""));
            FUZZ_CHECK(autoSaveProjectName(autoSave) == line, autoSave);
            FUZZ_CHECK(projectNameFromFileName(autoSave) == line, autoSave);
            FUZZ_CHECK(projectNameFromFileName(line + " as at 2024-03-05 14-07-09.txt") == line,
                       line);
        }
    }
    return 0;
}
