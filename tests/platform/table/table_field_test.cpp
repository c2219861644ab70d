// A field found once and read by position: the texts, numbers and truth values of every field type,
// a field the table lacks, and a table that is not there at all.
#include "platform/table/table_field.h"
#include "support/qt_warnings.h"

#include <QDateTime>
#include <climits>
#include <gtest/gtest.h>
#include <utility>

namespace {

// One field of each type: the costing, the project file and the grids all read through these.
class Fields : public ::testing::Test {
protected:
    VirtualTable t{"vtFields"};

    void SetUp() override {
        t.addField("Name", FieldType::String, 10);
        t.addField("Notes", FieldType::Memo);
        t.addField("Count", FieldType::Integer);
        t.addField("Ratio", FieldType::Float);
        t.addField("Price", FieldType::Currency);
        t.addField("Done", FieldType::Boolean);
        t.addField("When", FieldType::DateTime);
        t.open();
    }
    // One row with a value in one field, the others null.
    void row(const char* field, const QVariant& value) {
        t.append();
        t.setValue(field, value);
        t.post();
    }
};

// A value of any type reads as the text its field's asString gives, the text the project file and
// the grids carry: "True" and "1E-5", not a variant's "true" and "1e-05". A whole number reads as
// its variant's text too, which the order list relies on to find a component type by its number.
TEST_F(Fields, EveryTypeReadsAsItsFieldsText) {
    struct Case {
        const char* field;
        QVariant value;
        const char* text;
    } cases[] = {
        {"Name", QString("Bartholomew-Smith"), "Bartholome"},
        {"Notes", QString("Line one\nLine two"), "Line one\nLine two"},
        {"Count", 12, "12"},
        {"Count", INT_MIN, "-2147483648"},
        {"Count", INT_MAX, "2147483647"},
        {"Ratio", 2.75, "2.75"},
        {"Ratio", 1e-5, "1E-5"},
        {"Ratio", 1250.0, "1250"},
        {"Ratio", 0.1 + 0.2, "0.3"},
        {"Price", QVariant::fromValue(Currency::fromUnits(12345)), "1.2345"},
        {"Price", QVariant::fromValue(Currency::fromUnits(-50000)), "-5"},
        {"Done", true, "True"},
        {"Done", false, "False"},
        {"When", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30)), "2024-01-31 10:20:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        t.emptyTable();
        row(c.field, c.value);
        const TableField f(t, c.field);
        ASSERT_TRUE(f.exists());
        EXPECT_EQ(f.textAt(t, 0), QString::fromUtf8(c.text));
        EXPECT_EQ(f.textAt(t, 0), t.fieldByName(c.field).asString());
        QString scratch;
        EXPECT_EQ(f.textRefAt(t, 0, scratch), QString::fromUtf8(c.text));
        if (QString(c.field) == "Count") {
            EXPECT_EQ(f.textAt(t, 0), f.valueAt(t, 0).toString());
        }
    }
}

// A null value and a field the table lacks read as empty and zero; the lacking field takes no
// write, so a pass over a table of an older shape runs on.
TEST_F(Fields, NullAndLackingFieldsReadAsNothing) {
    row("Name", QString("named"));
    for (const char* name : {"Count", "Ratio", "Price", "Done", "When", "Notes", "NoSuchField"}) {
        SCOPED_TRACE(name);
        const TableField f(t, name);
        EXPECT_TRUE(f.isNullAt(t, 0));
        EXPECT_TRUE(f.textAt(t, 0).isEmpty());
        EXPECT_EQ(f.intAt(t, 0), 0);
        EXPECT_EQ(f.floatAt(t, 0), 0);
        EXPECT_EQ(f.moneyAt(t, 0), Currency());
        EXPECT_FALSE(f.boolAt(t, 0));
    }
    const TableField lacking(t, "NoSuchField");
    EXPECT_FALSE(lacking.exists());
    t.edit();
    lacking.set(t, QString("ignored"));
    lacking.clear(t);
    t.post();
    EXPECT_EQ(t.fieldCount(), 7);
    EXPECT_EQ(TableField(t, "Name").textAt(t, 0), "named");
}

// A whole number and a decimal read as the value's variant converts them, for every type, so a
// read moved from the variant keeps its result. An amount reads as the money field holds it; a
// decimal reads as its amount too, where the variant gives no amount for it at all.
TEST_F(Fields, NumbersReadAsTheVariantConvertsThem) {
    const std::pair<const char*, QVariant> values[] = {
        {"Name", QString(" 42 ")},
        {"Name", QString("2.5")},
        {"Count", -7},
        {"Ratio", 2.75},
        {"Ratio", -1.5},
        {"Price", QVariant::fromValue(Currency::fromUnits(12345))},
        {"Done", true},
        {"When", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30))},
    };
    for (const auto& [field, value] : values) {
        SCOPED_TRACE(std::string(field) + " " + value.toString().toStdString());
        t.emptyTable();
        row(field, value);
        const TableField f(t, field);
        EXPECT_EQ(f.intAt(t, 0), f.valueAt(t, 0).toInt());
        EXPECT_EQ(f.floatAt(t, 0), f.valueAt(t, 0).toDouble());
    }
    t.emptyTable();
    row("Price", QVariant::fromValue(Currency::fromUnits(12345)));
    const TableField price(t, "Price");
    EXPECT_EQ(price.moneyAt(t, 0), price.valueAt(t, 0).value<Currency>());
    EXPECT_EQ(price.moneyAt(t, 0), Currency::fromUnits(12345));
    t.emptyTable();
    row("Ratio", 2.75);
    const TableField ratio(t, "Ratio");
    EXPECT_EQ(ratio.moneyAt(t, 0), Currency::fromDouble(2.75));
    EXPECT_EQ(ratio.valueAt(t, 0).value<Currency>(), Currency());
}

// A table not given (a group of tables filled in part) has no rows and none of its fields.
TEST(TableFieldOfNoTable, HasNoRowsAndNoFields) {
    const VirtualTable* none = nullptr;
    EXPECT_EQ(rowCount(none), 0);
    EXPECT_FALSE(TableField(none, "Name").exists());
    VirtualTable t("vtOne");
    t.addField("Name", FieldType::String, 10);
    t.open();
    t.append();
    t.setValue("Name", "x");
    t.post();
    EXPECT_EQ(rowCount(&t), 1);
    EXPECT_TRUE(TableField(&t, "name").exists()) << "names match without regard to case";
}

// A truth value reads as the value's variant converts it, so a flag kept as text or number by an
// older table shape still reads: text is true unless empty, "0" or "false" in any case.
TEST_F(Fields, TruthFollowsTheVariantsRules) {
    struct Case {
        const char* field;
        QVariant value;
        bool truth;
    } cases[] = {
        {"Done", true, true},
        {"Done", false, false},
        {"Count", 2, true},
        {"Count", 0, false},
        {"Name", QString("True"), true},
        {"Name", QString("1"), true},
        {"Name", QString("x"), true},
        {"Name", QString("0"), false},
        {"Name", QString("FALSE"), false},
        {"Name", QString(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        t.emptyTable();
        row(c.field, c.value);
        EXPECT_EQ(TableField(t, c.field).boolAt(t, 0), c.truth);
    }
}

} // namespace
