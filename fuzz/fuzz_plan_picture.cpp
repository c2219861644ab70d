// Picture files through the plan picture reader: any bytes, under any of the names a plan picture
// may have, are read, refused as too large or reported unreadable with a reason; never a crash,
// and never a picture larger than the limit the reader promises.
#include "fuzz_support.h"

#include "plan/plan_picture_file.h"

#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    if (size == 0)
        return 0;
    // The first byte picks the name, so the reader's guess by extension is tried too.
    static const char* const names[] = {"plan.jpg", "plan.png", "plan.bmp",
                                        "plan.gif", "plan.tif", "plan.txt"};
    const char* name = names[data[0] % std::size(names)];
    const QString path = scratchFile(bytesOf(data + 1, size - 1), name);
    const PlanPictureLoad load = loadPlanPicture(path);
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
    return 0;
}
