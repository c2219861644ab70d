// The project file reader's staging parser on any bytes: it must refuse or accept, never crash,
// and a refusal names a line of the file and a reason; read from the file's bytes held whole, it
// gives the same.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "project/project_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = textLinesOf(bytes);
    // The file's lines held as its bytes read the same as the list of them.
    {
        const TextLines held(bytes);
        FUZZ_CHECK(held.size() == lines.size(), QString::number(held.size()));
        StagedProject fromList, fromBytes;
        ProjectReadError listError, bytesError;
        const bool listOk = parseProjectFile(lines, ProjectReadGeometry(), fromList, listError);
        const bool bytesOk = parseProjectFile(held, ProjectReadGeometry(), fromBytes, bytesError);
        FUZZ_CHECK(listOk == bytesOk && listError.line == bytesError.line &&
                       listError.reason == bytesError.reason,
                   bytesError.reason);
        FUZZ_CHECK(fromList.plans.size() == fromBytes.plans.size() &&
                       fromList.components.size() == fromBytes.components.size() &&
                       fromList.lineEnds.size() == fromBytes.lineEnds.size() &&
                       fromList.nextComponentTag == fromBytes.nextComponentTag,
                   QString());
    }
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
