// The project file reader's staging parser on any bytes: it must refuse or accept, never crash,
// and a refusal names a line of the file and a reason.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "project/project_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QStringList lines = textLinesOf(bytesOf(data, size));
    // Window sizes from a realistic screen, and from a tiny one where positions go negative.
    for (const ProjectReadGeometry& geometry :
         {ProjectReadGeometry{1200, 1000, 700, 150}, ProjectReadGeometry{0, 0, 0, 0}}) {
        StagedProject project;
        ProjectReadError error;
        int asked = 0;
        const bool ok = parseProjectFile(lines, geometry, project, error, [&asked](int) {
            ++asked;
            return true;
        });
        if (!ok) {
            FUZZ_CHECK(!error.cancelled, QString());
            FUZZ_CHECK(error.line >= 1 && error.line <= lines.size(), QString::number(error.line));
            FUZZ_CHECK(!error.reason.isEmpty(), lines.value(error.line - 1));
        } else {
            FUZZ_CHECK(project.nextComponentTag >= 1 && project.nextLineTag >= 1000000 &&
                           project.nextPlanNumber >= 1,
                       QString());
        }
    }
    // The project names the file names carry, for each line taken as a file name.
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        projectNameFromFileName(lines[i]);
        trimWhiteSpace(lines[i]);
    }
    return 0;
}
