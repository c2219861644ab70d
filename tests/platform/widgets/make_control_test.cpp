// The control factory: name, parent, caption by kind, geometry and Tag.
#include "platform/widgets/make_control.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/image.h"
#include "support/qt_warnings.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The pointers start null and are filled by makeControl. The controls belong to form as their
// parent, so the form deletes them and nothing here has to.
struct Window {
    QWidget form;
    TButton* btClose = nullptr;
    TGroupBox* gbOptions = nullptr;
    TEdit* edName = nullptr;
    TImage* imLogo = nullptr;
};

} // namespace

TEST(MakeControlTest, NamesTheMemberAfterItselfUnderItsParent) {
    Window w;
    // EXPECT_EQ takes w.btClose by reference, so it is read after makeControl has filled it. NAMED
    // gives the name just as the member is written, "w." included.
    EXPECT_EQ(makeControl(NAMED(w.btClose), &w.form, "Close"), w.btClose);
    makeControl(NAMED(w.edName), &w.form);
    ASSERT_NE(w.btClose, nullptr);
    ASSERT_NE(w.edName, nullptr);
    EXPECT_EQ(w.btClose->objectName(), "w.btClose");
    EXPECT_EQ(w.btClose->parent(), &w.form);
    EXPECT_EQ(w.form.findChild<TEdit*>("w.edName"), w.edName);
    EXPECT_EQ(w.edName->text(), "");
}

TEST(MakeControlTest, CaptionGoesWhereEachKindShowsIt) {
    QWidget form;
    EXPECT_EQ(makeControl<TButton>("btOk", &form, "OK")->text(), "OK");
    EXPECT_EQ(makeControl<TLabel>("lbTitle", &form, "Title")->text(), "Title");
    EXPECT_EQ(makeControl<TCheckBox>("cbOn", &form, "On")->text(), "On");
    EXPECT_EQ(makeControl<TGroupBox>("gbOptions", &form, "Options")->title(), "Options");
    EXPECT_EQ(makeControl<RadioGroup>("rgSide", &form, "Side")->title(), "Side");
    EXPECT_EQ(makeControl<TSpeedButton>("sbUp", &form, "Up")->text(), "Up");
    // Six controls made and six direct children: parts that a control makes for itself must stay
    // under that control.
    EXPECT_EQ(form.children().size(), 6);
}

TEST(MakeControlTest, PlacesAndTagsWhenAsked) {
    Window w;
    makeControl(NAMED(w.btClose), &w.form, "Close", {.geometry = {5, 6, 70, 20}, .tag = 42});
    EXPECT_EQ(w.btClose->geometry(), QRect(5, 6, 70, 20));
    EXPECT_EQ(w.btClose->Tag, 42);

    makeControl(NAMED(w.imLogo), &w.form, {.tag = 7});
    EXPECT_EQ(w.imLogo->Tag, 7);
    EXPECT_EQ(w.imLogo->Name(), "w.imLogo");

    // Without a place the control keeps the geometry a new widget has.
    const TPanel fresh(&w.form);
    // Compared with a bare TPanel under the same parent, so the test needs no figures for the
    // geometry that Qt gives a new widget.
    EXPECT_EQ(makeControl<TPanel>("plBlank", &w.form)->geometry(), fresh.geometry());
}

TEST(MakeControlTest, TimersAndActionsAreMadeTheSameWay) {
    QWidget form;
    TTimer* timer = makeControl<TTimer>("Timer", &form, {.tag = 2});
    EXPECT_EQ(timer->objectName(), "Timer");
    EXPECT_EQ(timer->parent(), &form);
    EXPECT_EQ(timer->Tag, 2);
    TMenuItem* item = makeControl<TMenuItem>("miOpen", &form, "Open");
    EXPECT_EQ(item->text(), "Open");
    EXPECT_EQ(item->parent(), &form);

    // An action has no geometry, so asking for one is reported by a warning. The expectation has
    // to stand before the call that causes it.
    ExpectQtWarning warning("makeControl: miClose has no geometry");
    makeControl<TMenuItem>("miClose", &form, "Close", {.geometry = {0, 0, 10, 10}});
}

TEST(MakeControlTest, ATagOnAControlWithoutOneIsReported) {
    QWidget form;
    ExpectQtWarning warning("makeControl: plPlain has no Tag");
    // A plain QWidget has no Tag to set; the request must give exactly one warning.
    makeControl<QWidget>("plPlain", &form, {.tag = 3});
    EXPECT_EQ(warning.seen(), 1);
}

TEST(MakeControlTest, NamedLabelsAreAddedInOrder) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    TLabel* first = addNamedLabel(layout, &form, "lbFirst", "One");
    TLabel* second = addNamedLabel(layout, &form, "lbSecond", QString());
    // Fatal, because itemAt() returns null past the end and the lines below would dereference it.
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), first);
    EXPECT_EQ(layout->itemAt(1)->widget(), second);
    EXPECT_EQ(first->objectName(), "lbFirst");
    EXPECT_EQ(first->text(), "One");
    EXPECT_EQ(second->parent(), &form);
}
