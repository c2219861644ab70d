// Data-aware edits over a table's current row: what they show, typing into edit state, writing
// the typed text on commit (money read as users see it), refusing text that is no value, and the
// grid's money cells read with the same rule.
#include "platform/table/field_edit_link.h"
#include "platform/table/table_model.h"
#include "platform/table/virtual_table.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EditLink : public ::testing::Test {
protected:
    VirtualTable t{"vtPlacedComponents"};
    // The edits stand in a shown window, so the typing reaches them as a user's does.
    QWidget window;
    QLineEdit price{&window};
    QLineEdit comment{&window};
    void SetUp() override {
        t.addField("SpecialPrice", FieldType::Currency);
        t.addField("PriceComment", FieldType::String, 50);
        t.open();
        for (const qint64 units : {12505000LL, 0LL}) {
            t.append();
            t.fieldByName("SpecialPrice").setAsCurrency(Currency::fromUnits(units));
            t.setValue("PriceComment", "Row " + QString::number(units));
            t.post();
        }
        t.first();
        comment.move(0, 30);
        window.resize(200, 60);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(EditLink, ShowsTheCurrentRowAndFollowsTheCursor) {
    FieldEditLink priceLink(&price, &t, "SpecialPrice");
    FieldEditLink commentLink(&comment, &t, "PriceComment");
    EXPECT_EQ(price.text(), "$1,250.50");
    EXPECT_EQ(comment.text(), "Row 12505000");
    t.next();
    EXPECT_EQ(price.text(), "$0.00");
    t.edit();
    t.setValue("PriceComment", "Changed by code");
    EXPECT_EQ(comment.text(), "Changed by code");
    t.cancel();
    EXPECT_EQ(comment.text(), "Row 0");
}

TEST_F(EditLink, TypingEditsTheRowAndCommitWritesIt) {
    struct Case {
        const char* name;
        const char* typed;
        bool ok;
        qint64 units;
    } cases[] = {
        {"plain amount", "1250", true, 12500000},     {"thousands comma", "1,250", true, 12500000},
        {"as shown", "$1,250.50", true, 12505000},    {"empty clears", "", true, -1},
        {"not an amount", "twelve", false, 12505000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.first();
        t.edit();
        t.fieldByName("SpecialPrice").setAsCurrency(Currency::fromUnits(12505000));
        t.post();
        FieldEditLink link(&price, &t, "SpecialPrice");
        // Clicked into, its text selected with Ctrl+A and typed over; the focus stays in it.
        user::type(&price, c.typed, false);
        EXPECT_EQ(t.state(), TableState::Edit) << "the first key puts the row into edit state";
        EXPECT_TRUE(link.modified());
        EXPECT_EQ(link.commit(), c.ok);
        if (c.ok) {
            t.post();
            if (c.units < 0) {
                EXPECT_TRUE(t.isNull("SpecialPrice"));
            } else {
                EXPECT_EQ(t.asCurrency("SpecialPrice").units(), c.units);
                EXPECT_EQ(price.text().isEmpty(), false) << "shown as money again after the post";
            }
        } else {
            EXPECT_EQ(price.text(), c.typed) << "the text stays for correcting";
            t.cancel();
            EXPECT_EQ(t.asCurrency("SpecialPrice").units(), c.units);
            EXPECT_EQ(price.text(), "$1,250.50");
        }
    }
}

// A table filled with its view signals held (as a project is read): the edit shows the row
// the pass leaves current once it ends, and an edit typed then is written back as ever.
TEST_F(EditLink, FilledWithSignalsHeldShowsTheLastRowAndWritesEditsBack) {
    FieldEditLink link(&price, &t, "SpecialPrice");
    {
        const ViewSignalsHeld quiet({&t});
        t.emptyTable();
        for (const qint64 units : {10000LL, 25000LL, 3330000LL}) {
            t.append();
            t.fieldByName("SpecialPrice").setAsCurrency(Currency::fromUnits(units));
            t.post();
        }
        EXPECT_EQ(price.text(), "$1,250.50") << "the views wait for the pass";
    }
    EXPECT_EQ(price.text(), "$333.00");
    user::type(&price, "$12.75", false);
    ASSERT_TRUE(link.commit());
    t.post();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.asCurrency("SpecialPrice").units(), 127500);
    EXPECT_EQ(price.text(), "$12.75");
}

TEST_F(EditLink, GridMoneyCellsReadMoneyAsShown) {
    TableModel m(&t);
    const int column = 0;
    EXPECT_TRUE(m.setData(m.index(1, column), QStringLiteral("$1,250.50")));
    m.setCurrentRow(0);
    t.setRecNo(2);
    EXPECT_EQ(t.asCurrency("SpecialPrice").units(), 12505000);
}

} // namespace
