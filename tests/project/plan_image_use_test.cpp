// A user's save counts each plan image of the project in the plan image list: new images, images
// no project used yet, images of the same project and images shared with other projects.
#include "model/project_tables.h"
#include "project/project_save.h"

#include "platform/table/virtual_table.h"

#include <gtest/gtest.h>

namespace {

struct ImageUseCase {
    const char* name;
    const char* storedProject; // nullptr: the image is not listed yet
    int storedUses;
    const char* savingProject;
    const char* expectedProject;
    int expectedUses;
};

class PlanImageUse : public ::testing::TestWithParam<ImageUseCase> {};

TEST_P(PlanImageUse, CountsTheSavingProject) {
    const ImageUseCase& c = GetParam();
    VirtualTable images("vtTabImageList");
    defineTabImageListFields(images);
    images.setIndexFieldNames("ImageFileName");
    images.open();
    if (c.storedProject) {
        images.append();
        images.setValue("ImageFileName", "plan.jpg");
        images.setValue("ProjectName", QString::fromUtf8(c.storedProject));
        images.setValue("UsesCounter", c.storedUses);
        images.setValue("MissingFile", QString());
        images.post();
    }
    countPlanImageUse(images, "plan.jpg", QString::fromUtf8(c.savingProject));
    ASSERT_EQ(images.recordCount(), 1);
    ASSERT_TRUE(images.locate("ImageFileName", "plan.jpg"));
    EXPECT_EQ(images.asString("ProjectName"), QString::fromUtf8(c.expectedProject));
    EXPECT_EQ(images.asInteger("UsesCounter"), c.expectedUses);
    EXPECT_EQ(images.asString("MissingFile"), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanImageUse,
    ::testing::Values(ImageUseCase{"NotListed", nullptr, 0, "Kitchen", "Kitchen", 1},
                      ImageUseCase{"ListedUnused", "", 0, "Kitchen", "Kitchen", 1},
                      ImageUseCase{"SameProject", "Kitchen", 2, "Kitchen", "Kitchen", 3},
                      ImageUseCase{"SharedAlike", "Smith House", 1, "Smith Shed", "Smith *", 2},
                      ImageUseCase{"SharedUnlike", "Kitchen", 1, "Barn", "*", 2}),
    [](const ::testing::TestParamInfo<ImageUseCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
