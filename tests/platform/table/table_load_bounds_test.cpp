// A table file whose row count the file cannot back is refused before anything is allocated.
#include "platform/table/virtual_table.h"
#include "support/qt_warnings.h"

#include <gtest/gtest.h>

namespace {

TEST(TableLoadBounds, RowCountBeyondTheFileIsRefused) {
    ExpectQtWarning expected("vtKeep: .* is not a readable table file");
    for (const char* name : {"no_fields_billion_rows.bin", "one_field_rows_beyond_file.bin"}) {
        VirtualTable t("vtKeep");
        t.addField("Name", FieldType::String, 10);
        t.open();
        t.append();
        t.setValue("Name", "kept");
        t.post();
        EXPECT_FALSE(t.loadFromFile(QStringLiteral(QV_FIXTURES_DIR "/platform/table/") + name))
            << name;
        EXPECT_EQ(t.recordCount(), 1) << name;
        EXPECT_EQ(t.asString("Name"), "kept") << name;
    }
}

} // namespace
