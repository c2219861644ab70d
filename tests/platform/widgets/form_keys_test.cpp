// Escape and Enter in a window: Escape presses its Cancel (else its Close) button through the
// button's own click, Enter presses the button that has the focus and nothing else.
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"
#include "support/user_input.h"
#include "support/window_focus.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class FormKeys : public ::testing::Test {
protected:
    TForm form;
    TEdit* edit = new TEdit(&form);
    TCheckBox* tick = new TCheckBox("Tick", &form);
    TButton* ok = new TButton("OK", &form);
    TButton* close = new TButton("&Close", &form);
    TButton* cancel = new TButton("Cancel", &form);
    QStringList pressed;

    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w :
             {static_cast<QWidget*>(edit), static_cast<QWidget*>(tick), static_cast<QWidget*>(ok),
              static_cast<QWidget*>(close), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        for (TButton* b : {ok, close, cancel})
            QObject::connect(b, &QPushButton::clicked, [this, b] { pressed << b->text(); });
        form.show();
        ASSERT_TRUE(window_focus::makeActive(&form));
        edit->setFocus();
    }
};

TEST_F(FormKeys, EscapePressesCancelElseClose) {
    user::key(Qt::Key_Escape);
    EXPECT_EQ(pressed, QStringList({"Cancel"}));
    cancel->setEnabled(false);
    user::key(Qt::Key_Escape);
    cancel->setEnabled(true);
    cancel->hide();
    user::key(Qt::Key_Escape);
    EXPECT_EQ(pressed, QStringList({"Cancel", "&Close", "&Close"}));
    close->hide();
    user::key(Qt::Key_Escape);
    EXPECT_EQ(pressed.size(), 3);
}

TEST_F(FormKeys, EnterPressesTheFocusedButtonOnly) {
    // In a box or on a tick box, Enter presses nothing.
    user::key(Qt::Key_Return);
    tick->setFocus();
    user::key(Qt::Key_Return);
    EXPECT_FALSE(tick->isChecked());
    EXPECT_TRUE(pressed.isEmpty());
    ok->setFocus();
    user::key(Qt::Key_Return);
    close->setFocus();
    user::key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, QStringList({"OK", "&Close"}));
}

} // namespace
