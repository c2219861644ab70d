// The general controls: the radio group's item number, the colour box keeping any stored value,
// the colour patch and paint box as drawn, the focus handlers, the font names offered and the
// length limit of a one-line box.
#include "platform/widgets/controls.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/form.h"
#include "platform/widgets/wheel_focus.h"
#include "support/qt_warnings.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fills the image green before drawing, and DrawChildren leaves out the window background, so a
// pixel the control does not paint stays green. Tests read green as "nothing painted here"; a
// control that itself paints pure green could not be checked this way.
QImage rendered(QWidget& control) {
    QImage out(control.size(), QImage::Format_RGB32);
    out.fill(Qt::green);
    control.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

// Searches the group's children at any depth. The column test uses the position in this list as
// the item number, so it needs the buttons in the order of the items.
QList<QRadioButton*> buttonsOf(RadioGroup& group) {
    return group.findChildren<QRadioButton*>();
}

} // namespace

TEST(RadioGroupTest, ItemIndexFollowsTheStoredNumber) {
    RadioGroup group;
    group.setItems({"One", "Two", "Three"});
    EXPECT_EQ(group.ItemIndex(), -1) << "nothing is chosen before a number is set";

    // The rows share one group and run in order, each starting from the choice the row before
    // left. So -1 has to clear a button that is checked, and the last row shows that a choice
    // works again after that.
    const struct {
        const char* name;
        int set;
        int expected;
    } cases[] = {
        {"first", 0, 0},
        {"last", 2, 2},
        {"past the last chooses the last", 7, 2},
        {"negative chooses none", -1, -1},
        {"chosen again after none", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group.setItemIndex(c.set);
        EXPECT_EQ(group.ItemIndex(), c.expected);
        // Counts the checked buttons as well, so a group that merely remembered the number without
        // moving the mark would fail. With three items, 7 must end as index 2 with one button
        // checked, and -1 with none.
        int checked = 0;
        for (QRadioButton* b : buttonsOf(group))
            checked += b->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, c.expected < 0 ? 0 : 1);
    }
}

TEST(RadioGroupTest, NewItemsReplaceTheOldButtons) {
    RadioGroup group;
    group.setItems({"A", "B", "C"});
    group.setItemIndex(2);
    group.setItems({"Left", "Right"});
    // No events are processed between the two setItems calls, so the three old buttons must be
    // gone at once. If their deletion were put off, five would be found here.
    ASSERT_EQ(buttonsOf(group).size(), 2);
    EXPECT_EQ(group.Items(), QStringList({"Left", "Right"}));
    // The earlier choice of 2 is dropped, not fitted to the shorter list, which would have given
    // 1.
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
}

TEST(RadioGroupTest, ItemsStandInTheirColumnsFilledTopToBottomAndAreChosenByAClick) {
    const struct {
        int columns;
        // With two columns the three items need two rows: items 0 and 1 fill column 0 and item 2
        // starts column 1.
        QList<QPoint> cells; // column, row of each item
    } cases[] = {
        {1, {{0, 0}, {0, 1}, {0, 2}}},
        {3, {{0, 0}, {1, 0}, {2, 0}}},
        {2, {{0, 0}, {0, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        RadioGroup group;
        group.setTitle("Line Style (Width = 1)");
        group.setItems({"Solid'", "Dotted", "Dashed"});
        group.setColumns(c.columns);
        group.show();
        // The buttons get their final places when the group is laid out for showing, so their
        // geometry is read only after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
        const QList<QRadioButton*> buttons = buttonsOf(group);
        ASSERT_EQ(buttons.size(), 3);
        // Goes through each pair in both orders, so the one-sided tests below (i left of j, i
        // above j) also cover the mirrored case. A button is not compared with itself, since it
        // would intersect itself.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const QRect a = buttons[i]->geometry();
                const QRect b = buttons[j]->geometry();
                if (i == j)
                    continue;
                EXPECT_FALSE(a.intersects(b)) << i << " " << j;
                if (c.cells[i].x() < c.cells[j].x()) {
                    EXPECT_LE(a.right(), b.left()) << i << " " << j;
                }
                if (c.cells[i].x() == c.cells[j].x()) {
                    EXPECT_EQ(a.left(), b.left()) << i << " " << j;
                }
                if (c.cells[i].y() == c.cells[j].y()) {
                    EXPECT_EQ(a.top(), b.top()) << i << " " << j;
                }
                if (c.cells[i].y() < c.cells[j].y()) {
                    EXPECT_LE(a.bottom(), b.top()) << i << " " << j;
                }
            }
        // Clicks near the left edge, on the round mark. A radio button stretched by its column
        // ignores clicks beyond its mark and label, so its middle could miss.
        window_mouse::click(buttons[2], QPoint(8, buttons[2]->height() / 2));
        EXPECT_EQ(group.ItemIndex(), 2);
    }
}

TEST(RadioGroupTest, ClickComesFromTheUserOnly) {
    RadioGroup group;
    group.setItems({"A", "B"});
    int clicks = 0;
    QObject::connect(&group, &RadioGroup::Click, [&] { ++clicks; });
    // Moves the choice from none to the first item, a real change, so the zero count shows that
    // setting it from code stays silent.
    group.setItemIndex(0);
    EXPECT_EQ(clicks, 0);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    for (QRadioButton* b : buttonsOf(group))
        if (b->text() == "B")
            window_mouse::click(b, QPoint(8, b->height() / 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(group.ItemIndex(), 1);
}

TEST(ColourBoxTest, AnyStoredValueIsWrittenBackAsItWasRead) {
    ColourBox box;
    const struct {
        const char* name;
        // 64 bits wide because system colours such as 0xFF00000F do not fit a signed 32-bit
        // number.
        qint64 stored;
        bool listed;
    } cases[] = {
        {"black", 0x000000, true},
        {"red", 0x0000FF, true},
        {"system colour", 0xFF00000F, true},
        {"unlisted colour", 0x123456, false},
        {"unlisted system colour", 0xFF000040, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.setSelected(c.stored);
        EXPECT_EQ(box.Selected(), c.stored);
        EXPECT_EQ(box.indexOfColour(c.stored) >= 0, c.listed);
        if (c.listed) {
            EXPECT_EQ(box.currentIndex(), box.indexOfColour(c.stored));
        } else {
            // Both unlisted values land on this same last row, so the row alone cannot give the
            // number back. Going from 0x123456 to 0xFF000040 leaves the row unchanged, yet
            // Selected() must return the new value.
            EXPECT_EQ(box.currentIndex(), box.count() - 1);
            EXPECT_EQ(box.currentText(), "Custom");
        }
    }
}

TEST(ColourBoxTest, ListsTheNamedColoursThenCustom) {
    ColourBox box;
    EXPECT_EQ(box.itemText(0), "Black");
    // A colour missing from the list would give a negative index and so an empty text, which fails
    // the comparison.
    EXPECT_EQ(box.itemText(box.indexOfColour(0x0000FF)), "Red");
    EXPECT_EQ(box.itemText(box.indexOfColour(0xFF000005)), "Window");
    EXPECT_EQ(box.itemText(box.count() - 1), "Custom");
}

TEST(ColourPanelTest, ShowsTheStoredColour) {
    ColourPanel panel;
    panel.resize(30, 30);
    panel.setColor(0x0000FF); // stored blue-green-red: red
    EXPECT_EQ(panel.Color(), 0x0000FF);
    EXPECT_EQ(rendered(panel).pixelColor(15, 15), QColor(Qt::red));
    // The low byte is red and the high byte blue; reading the number as red-green-blue would swap
    // the two colours expected here.
    panel.setColor(0xFF0000);
    EXPECT_EQ(rendered(panel).pixelColor(15, 15), QColor(Qt::blue));
}

TEST(PaintBoxTest, DrawsWhatItsOwnerPaints) {
    PaintBox box;
    box.resize(20, 20);
    EXPECT_EQ(rendered(box).pixelColor(10, 10), QColor(Qt::green)) << "nothing drawn without owner";
    // Covers x from 0 to 9 only, so the pixel at 5 turns red and the one at 15 must keep the
    // green, showing that the box adds no background of its own.
    box.OnPaint = [](QPainter& painter) { painter.fillRect(0, 0, 10, 20, Qt::red); };
    const QImage image = rendered(box);
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::green));
}

TEST(FocusHandlersTest, EnterAndExitFollowTheFocus) {
    QWidget control;
    QStringList calls;
    focusHandlers(
        &control, [&] { calls << "enter"; }, [&] { calls << "exit"; });
    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    // Sent straight to the control, so the handlers run before sendEvent returns and the test
    // needs neither a shown window nor real focus.
    QApplication::sendEvent(&control, &in);
    QApplication::sendEvent(&control, &out);
    QApplication::sendEvent(&control, &in);
    EXPECT_EQ(calls, QStringList({"enter", "exit", "enter"}));
}

TEST(FocusHandlersTest, EitherHandlerMayBeEmpty) {
    QWidget control;
    int exits = 0;
    focusHandlers(&control, nullptr, [&] { ++exits; });
    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    // Reaches the empty enter handler first; it has to be passed over without harm to the exit
    // handler that follows.
    QApplication::sendEvent(&control, &in);
    QApplication::sendEvent(&control, &out);
    EXPECT_EQ(exits, 1);
}

// A window's destructor still moves the focus out of its controls, after the window's own part
// (which the handlers call into) is gone: no handler runs then.
TEST(FocusHandlersTest, NoHandlerRunsWhileItsWindowIsDestroyed) {
    // Created with new so that the window dies at the delete below, while the counter the handler
    // refers to is still alive.
    auto* window = new TForm;
    auto* edit = new QLineEdit(window);
    int exits = 0;
    focusHandlers(edit, nullptr, [&] { ++exits; });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    user::click(edit);
    // Without the focus the destructor would have none to move, and the count of zero would prove
    // nothing.
    ASSERT_TRUE(edit->hasFocus());
    delete window;
    EXPECT_EQ(exits, 0);
}

TEST(ScreenFontNamesTest, ListsArialAndTahomaSortedOnce) {
    const QStringList names = installedScreenFontNames();
    EXPECT_EQ(names.count("Arial"), 1);
    EXPECT_EQ(names.count("Tahoma"), 1);
    // A strict "less than" checks order and uniqueness at once: two names equal but for case
    // compare as 0 and fail.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0) << names[i].toStdString();
}

// A scrolled page of value controls: the wheel passes over every one that has not the focus and
// scrolls the page; the one the user clicked into takes the wheel's step.
TEST(WheelFocusTest, OnlyAFocusedValueControlTakesTheWheel) {
    // Names no widget and is called before the controls exist, so it has to work for controls made
    // later.
    wheelChangesFocusedControlsOnly();
    QScrollArea page;
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* spin = new QSpinBox;
    spin->setRange(0, 100);
    // Each control starts away from the ends of its range (50 of 0 to 100, the second of three
    // entries), so a stray step up or down would show.
    spin->setValue(50);
    auto* combo = new QComboBox;
    combo->addItems({"first", "second", "third"});
    combo->setCurrentIndex(1);
    auto* date = new QDateEdit(QDate(2026, 12, 15));
    date->setDisplayFormat("dd-MMM-yyyy");
    date->setCalendarPopup(true);
    const struct {
        QWidget* control;
        std::function<QString()> value;
    } controls[] = {
        {spin, [spin] { return spin->text(); }},
        {combo, [combo] { return combo->currentText(); }},
        {date, [date] { return date->text(); }},
    };
    auto* edit = new QLineEdit;
    layout->addWidget(edit);
    // Each gap is taller than the 200-pixel page, so there is always a distance to scroll.
    layout->addSpacing(300);
    for (const auto& c : controls) {
        layout->addWidget(c.control);
        layout->addSpacing(300);
    }
    // The page takes ownership of the body, and with it the controls the layout placed there.
    page.setWidget(body);
    page.resize(300, 200);
    withoutQtWarningCheck([&] {
        page.show();
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    window_mouse::click(edit, QPoint(5, 5));
    ASSERT_TRUE(edit->hasFocus());
    QScrollBar* bar = page.verticalScrollBar();
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->metaObject()->className());
        page.ensureWidgetVisible(c.control, 0, 80);
        QCoreApplication::processEvents();
        const QString before = c.value();
        const int shown = bar->value();
        // Turns one notch (120) down, or up when the bar already stands at its end. Otherwise the
        // page could not move and the check that it scrolled would fail wrongly.
        window_mouse::wheel(c.control, c.control->rect().center(),
                            shown < bar->maximum() ? -120 : 120);
        EXPECT_EQ(c.value(), before);
        EXPECT_NE(bar->value(), shown);
        // Spin and combo boxes by default accept focus from the wheel; if one did so here, the
        // next notch would change its value.
        EXPECT_FALSE(c.control->hasFocus());
    }

    page.ensureWidgetVisible(spin, 0, 80);
    QCoreApplication::processEvents();
    // Clicks at the left, in the text and away from the step buttons, so the value is still 50
    // before the wheel turns.
    window_mouse::click(spin, QPoint(5, spin->height() / 2));
    ASSERT_TRUE(spin->hasFocus());
    const int shown = bar->value();
    window_mouse::wheel(spin, spin->rect().center(), 120);
    EXPECT_EQ(spin->value(), 51);
    // The focused control uses up the notch; the page must not scroll as well.
    EXPECT_EQ(bar->value(), shown);
}

TEST(EditTest, ALengthLimitNeverKeepsHalfACharacter) {
    // Typed as an input method delivers it: the character outside the basic plane in one event.
    const QString plug = QString::fromUtf8("\U0001F50C");
    const struct {
        // Counts UTF-16 units, of which the plug takes two. At limit 3, "ab" leaves one unit, so
        // the plug is dropped whole; at 4 it fits exactly and a later "c" is refused; at 5, two
        // plugs use four units and the third finds only one.
        int maxLength;
        QStringList typed;
        QString kept;
    } cases[] = {
        {3, {"a", "b", plug}, "ab"},
        {4, {"a", "b", plug}, "ab" + plug},
        {4, {"a", "b", plug, "c"}, "ab" + plug},
        {5, {plug, plug, plug}, plug + plug},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        TEdit edit;
        edit.setMaxLength(c.maxLength);
        for (const QString& typed : c.typed) {
            // One event carries the whole string, both halves of the plug together, and the
            // unknown key leaves the text alone to decide what is entered.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(&edit, &press);
        }
        EXPECT_EQ(edit.text(), c.kept);
    }
}
