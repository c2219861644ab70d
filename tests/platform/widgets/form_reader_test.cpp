// A window as a screen reader and the keyboard find it: its role, the labels that name the boxes
// beside them, the focus given to the window going on to its first control, and a label that
// acts as a button.
#include "platform/widgets/focus_events.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"
#include "support/user_input.h"
#include "support/window_focus.h"

#include <QAccessible>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Asks Qt's accessibility interface, which is what a screen reader reads, instead of the widget's
// own properties. An empty string means that the widget has no interface or that its interface has
// no name.
QString nameOf(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

QAccessible::Role roleOf(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->role() : QAccessible::NoRole;
}

TEST(FormReader, AWindowIsAWindowAModalOneADialogAndADockedOneAPane) {
    TForm window;
    window.setCaption("Plan Details");
    window.show();
    EXPECT_EQ(roleOf(&window), QAccessible::Window);
    EXPECT_EQ(nameOf(&window), "Plan Details");
    window.hide();
    // Qt applies a change of modality only to a window that is hidden at the time, hence the hide
    // before and the second show after.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    EXPECT_EQ(roleOf(&window), QAccessible::Dialog);
    window.hide();

    TForm host;
    // Qt::Widget makes this form a child inside host instead of a window of its own. It is created
    // before host is shown, so host.show() shows it too, and host deletes it.
    auto* docked = new TForm(&host, Qt::Widget);
    host.show();
    EXPECT_EQ(roleOf(docked), QAccessible::Pane);
}

// Labels in each way a window lays them out, and the box each names.
TEST(FormReader, EveryLabelBesideABoxNamesIt) {
    TForm window;
    auto* column = new QVBoxLayout(&window);
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto* name = new TEdit(&window);
    // QFormLayout makes an edit the label's buddy only when the edit itself is the row's field.
    // Here the field is a layout, so the edit has to be found inside the nested row.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name);
    form->addRow("Project Name:", nameRow);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    grid->addWidget(new TLabel("Resolution (100-1000)", &window), 0, 0);
    auto* resolution = new TEdit(&window);
    grid->addWidget(resolution, 0, 1);
    // This label's box stands below it, in row 2 of the same column, while its neighbour on the
    // right is another label. The list must take its name from column 0, not from "Plans ...".
    grid->addWidget(new TLabel("Data Fields in Profile...", &window), 1, 0);
    grid->addWidget(new TLabel("Plans ...", &window), 1, 1);
    auto* fields = new TListBox(&window);
    grid->addWidget(fields, 2, 0);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    row->addWidget(new TLabel("Password", &window));
    auto* password = new TEdit(&window);
    row->addWidget(password);
    // Placed by hand, as on the plan details window: the box right of its label.
    auto* panel = new TPanel(&window);
    panel->setMinimumSize(300, 60);
    column->addWidget(panel);
    // No layout holds these two, so only their geometry relates them: the label covers x 4 to 63
    // and the box starts at 70, with the same top and height.
    auto* zoom = new TLabel("Zoom %", panel);
    zoom->setGeometry(4, 4, 60, 20);
    auto* zoomBox = new TEdit(panel);
    zoomBox->setGeometry(70, 4, 60, 20);
    // A label with "&" stays a plain label; a box named on purpose keeps its name.
    row->addWidget(new TLabel("Tools & Settings", &window));
    // A QLabel with a buddy reads "&" as a shortcut mark and no longer draws it as a character.
    // This box is expected to stay without a name.
    auto* tools = new TEdit(&window);
    row->addWidget(tools);
    row->addWidget(new TLabel("Pages", &window));
    auto* pages = new TEdit(&window);
    pages->setAccessibleName("Selected Page number");
    row->addWidget(pages);
    window.show();

    const struct {
        QWidget* box;
        const char* name;
    } cases[] = {{name, "Project Name:"},
                 {resolution, "Resolution (100-1000)"},
                 {fields, "Data Fields in Profile..."},
                 {password, "Password"},
                 {zoomBox, "Zoom %"},
                 {tools, ""},
                 {pages, "Selected Page number"}};
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(c.box), c.name) << c.name;
    // A second show pairs nothing twice.
    window.hide();
    window.show();
    EXPECT_EQ(nameOf(password), "Password");
}

TEST(FormReader, TheFocusGivenToTheWindowGoesToItsFirstControl) {
    TForm window;
    auto* column = new QVBoxLayout(&window);
    auto* hidden = new TEdit(&window);
    auto* disabled = new TButton("Off", &window);
    auto* first = new TEdit(&window);
    column->addWidget(new TLabel("Name", &window));
    for (QWidget* w : {static_cast<QWidget*>(hidden), static_cast<QWidget*>(disabled),
                       static_cast<QWidget*>(first)})
        column->addWidget(w);
    // An explicit hide() outlasts the parent's show(), so this edit is still hidden when the focus
    // is given.
    hidden->hide();
    disabled->setEnabled(false);
    window.show();
    ASSERT_TRUE(window_focus::makeActive(&window));
    // The label, the hidden edit and the disabled button all come before the expected control, and
    // none of them can take the focus.
    window.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST(FormReader, APressableLabelIsAStopOfTheTabOrderAndTakesEnterSpaceAndAClick) {
    TForm window;
    auto* column = new QVBoxLayout(&window);
    auto* box = new TEdit(&window);
    auto* label = new TLabel("Price : None  [Click here to change]", &window);
    column->addWidget(box);
    column->addWidget(label);
    int pressed = 0;
    pressableLabel(label, [&pressed] { ++pressed; });
    window.show();
    ASSERT_TRUE(window_focus::makeActive(&window));
    box->setFocus();
    user::key(Qt::Key_Tab);
    // Fatal, because the keys below are meant for the label and need it to have the focus.
    ASSERT_EQ(QApplication::focusWidget(), label);
    user::key(Qt::Key_Return);
    user::key(Qt::Key_Space);
    user::key(Qt::Key_A);
    user::click(label);
    // Return, Space and the click count one each; the letter A adds nothing.
    EXPECT_EQ(pressed, 3);
}

TEST(FormReader, FocusControlBringsBackTheWindowOfTheControl) {
    TForm first;
    auto* box = new TEdit(&first);
    (new QVBoxLayout(&first))->addWidget(box);
    TForm second;
    auto* other = new TEdit(&second);
    (new QVBoxLayout(&second))->addWidget(other);
    first.show();
    second.show();
    ASSERT_TRUE(window_focus::makeActive(&second));
    focusControl(box);
    // The window system activates a window asynchronously, so typing has to wait, or the "x" could
    // land in the other box.
    ASSERT_TRUE(waitFor([&first] { return first.isActiveWindow(); }, 5000));
    user::keys("x");
    EXPECT_EQ(box->text(), "x");
    EXPECT_EQ(other->text(), "");
}

} // namespace
