// A table file whose row count the file cannot back, or that passes the caller's bound, is refused
// before its rows are read.
#include "platform/table/virtual_table.h"
#include "support/qt_warnings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A table of one row, which a refused file must leave as it is.
void fillWithOneRow(VirtualTable& t) {
    t.addField("Name", FieldType::String, 10);
    t.open();
    t.append();
    t.setValue("Name", "kept");
    t.post();
}

TEST(TableLoadBounds, RowCountBeyondTheFileIsRefused) {
    ExpectQtWarning expected("vtKeep: .* is not a readable table file");
    for (const char* name : {"no_fields_billion_rows.bin", "one_field_rows_beyond_file.bin"}) {
        VirtualTable t("vtKeep");
        fillWithOneRow(t);
        EXPECT_FALSE(t.loadFromFile(QStringLiteral(QV_FIXTURES_DIR "/platform/table/") + name))
            << name;
        EXPECT_EQ(t.recordCount(), 1) << name;
        EXPECT_EQ(t.asString("Name"), "kept") << name;
    }
}

// A caller's bound on the rows: a file of more is refused before its rows are read, one of as many
// reads whole.
TEST(TableLoadBounds, RowsBeyondTheCallersBoundAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VirtualTable source("vtSource");
    source.addField("Name", FieldType::String, 10);
    source.open();
    for (const char* name : {"a", "b", "c"}) {
        source.append();
        source.setValue("Name", name);
        source.post();
    }
    ASSERT_TRUE(source.saveToFile(dir.filePath("three.bin")));
    VirtualTable t("vtKeep");
    fillWithOneRow(t);
    {
        ExpectQtWarning expected("vtKeep: .* is not a readable table file \\(more rows than the "
                                 "table holds\\)");
        EXPECT_FALSE(t.loadFromFile(dir.filePath("three.bin"), 2));
    }
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.asString("Name"), "kept");
    ASSERT_TRUE(t.loadFromFile(dir.filePath("three.bin"), 3));
    EXPECT_EQ(t.recordCount(), 3);
}

} // namespace
