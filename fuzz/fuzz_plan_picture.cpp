// Picture files through the program's picture readers: any bytes, under any of the names a
// picture may have, are read by the plan picture reader (read, refused as too large or reported
// unreadable with a reason, never larger than the limit it promises), by the picture import's
// reader (a picture or its reason), by the report's picture
// reader (a picture or its reason), by the icon designer's glyph reader (a glyph of a glyph size
// or a refusal), and walked by the check for a file cut short; never a crash.
#include "fuzz_support.h"

#include "catalogue/icon_design.h"
#include "plan/picture_editing.h"
#include "plan/plan_picture_file.h"
#include "platform/report/report_picture.h"

#include <iterator>

namespace {

void checkPlanPictureLoad(const PlanPictureLoad& load, const QString& path) {
    switch (load.status) {
    case PlanPictureLoad::Status::Ok:
        FUZZ_CHECK(!load.image.isNull() && load.image.size() == load.size, path);
        FUZZ_CHECK(!planPictureTooLarge(load.image.size()), path);
        break;
    case PlanPictureLoad::Status::TooLarge:
        FUZZ_CHECK(planPictureTooLarge(load.size), path);
        break;
    case PlanPictureLoad::Status::Unreadable:
        FUZZ_CHECK(load.image.isNull() && !planPictureFailureText(load, path, "P").isEmpty(), path);
        break;
    case PlanPictureLoad::Status::Missing:
        fuzzFailure("a file that exists read as missing", path);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    if (size == 0)
        return 0;
    // The first byte picks the name, so the reader's guess by extension is tried too.
    static const char* const names[] = {"plan.jpg", "plan.png", "plan.bmp",
                                        "plan.gif", "plan.tif", "plan.txt"};
    const char* name = names[data[0] % std::size(names)];
    const QString path = scratchFile(bytesOf(data + 1, size - 1), name);
    // Each reader's picture is let go before the next reads: a plan picture may take a gigabyte,
    // and three held at once would be the harness's memory, not the program's.
    checkPlanPictureLoad(loadPlanPicture(path), path);
    pictureFileCutShort(path);
    {
        QString importError;
        const QImage imported = picture_editing::loadPicture(path, &importError);
        FUZZ_CHECK(!imported.isNull() || !importError.isEmpty(), path);
    }
    {
        const ReportPicture report = loadReportPicture(path);
        FUZZ_CHECK(!report.image.isNull() || !report.error.isEmpty(), path);
    }
    const IconFileRead glyph = readIconFile(path);
    FUZZ_CHECK(glyph.status != IconFileRead::Status::Missing, path);
    if (glyph.status == IconFileRead::Status::Read) {
        FUZZ_CHECK(isIconSize(glyph.icon.size()), path);
        designSpaceImage(glyph.icon);
        transformedIcon(glyph.icon, IconTransform(data[0] % 3));
    }
    return 0;
}
