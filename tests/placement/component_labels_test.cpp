// Component labels made and edited from the selection window on a shown plan: the two clicks of
// "Add Comp. Label" with the rows and pictures they make, the edit through the line
// configuration's Apply, and a labelled component saved and opened again.
#include "shown_plan_fixture.h"

#include "cabling/fm_line_configuration.h"
#include "cabling/line_tool.h"
#include "placement/component_edit_rules.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "services/fm_component_view.h"
#include "support/line_draw_button.h"
#include "support/page_buttons.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QCursor>
#include <QDir>
#include <QTest>

namespace {

class ComponentLabels : public ShownPlanFixture {
protected:
    void SetUp() override {
        ShownPlanFixture::SetUp();
        writePicture("Images/socket.png", QSize(25, 25), Qt::blue);
        addComponentType(5, "Socket", 25, "socket.png");
        // The page gives a component its picture's size: glyphs of the types' sizes.
        writePicture("Images/panel.png", QSize(32, 32), Qt::blue);
        writePicture("Images/tiny.png", QSize(15, 15), Qt::blue);
        addComponentType(7, "Panel", 32, "panel.png");
        addComponentType(8, "Tiny", 15, "tiny.png");
        config = fmLineConfiguration;
        sel = fmSelectedComponents;
    }
    void TearDown() override {
        sel->hide();
        config->hide();
        ShownPlanFixture::TearDown();
    }
    // Selects the component and gives it a label in two clicks with the given memo and width,
    // the selection window's closure mode chosen first when one is given. The line
    // configuration was left on direct lines and closed before.
    void addLabel(const QString& name, const QString& memo, const QString& width,
                  const QString& closure = QString()) {
        ctrlClick(name);
        ASSERT_TRUE(sel->isVisible());
        ASSERT_TRUE(sel->btComponentLabel->isVisible());
        if (!closure.isEmpty())
            user::choose(sel->cbClosureMode, closure);
        user::click(sel->btLineConfiguration);
        ASSERT_TRUE(waitFor([this] { return config->isVisible(); }, 2000));
        user::choose(config->cbLinePath, "Direct");
        user::click(config->btClose);
        ASSERT_FALSE(config->isVisible());
        user::click(sel->btComponentLabel);
        ASSERT_TRUE(config->isVisible()) << "the first click opens the configuration";
        EXPECT_EQ(config->cbLinePath->currentIndex(), 11);
        EXPECT_FALSE(config->btApplyLineConfiguration->isEnabled());
        EXPECT_EQ(sel->btComponentLabel->Tag, 1);
        typeMemo(memo);
        user::stepTo(config->edLineWidth, config->btIncLineWidth, config->btDecLineWidth,
                     width.toInt());
        user::choose(config->cbLineColour,
                     config->cbLineColour->itemText(config->cbLineColour->indexOfColour(0x0000FF)));
        user::choose(config->cbLineStyle, config->cbLineStyle->itemText(0));
        user::choose(config->cbTextFontName, "Arial");
        user::choose(config->cbTextFontSize, "10");
        user::click(sel->btComponentLabel);
    }
    // The memo page opened with "...", its text typed over what it held, and saved.
    void typeMemo(const QString& memo) {
        user::click(config->btBrowseForImage);
        ASSERT_TRUE(config->moLineMemo->isVisible());
        user::click(config->moLineMemo);
        user::key(Qt::Key_A, Qt::ControlModifier);
        user::key(Qt::Key_Delete);
        user::typeLines(config->moLineMemo, memo.split('\n'));
        ASSERT_EQ(config->moLineMemo->toPlainText(), memo);
        user::click(config->btSaveMemoText);
    }
    QVariant value(VirtualTable& t, const QString& key, const QVariant& at, const char* field) {
        EXPECT_TRUE(t.locate(key, at)) << key.toStdString() << " " << at.toString().toStdString();
        return t.value(field);
    }

    TfmLineConfiguration* config = nullptr;
    TfmSelectedComponents* sel = nullptr;
};

TEST_F(ComponentLabels, TheSecondClickMakesTheLeaderAndTheLabel) {
    struct Case {
        const char* name;
        int type;
        const char* memo;
        const char* width;
        QPoint firstEnd;
        QStringList lines; // of the label
        int storedWidth;
    } cases[] = {
        {"glyph 32 centred",
         7,
         "Main board\nLevel 2",
         "2",
         {108, 208},
         {"Main board", "Level 2"},
         2},
        {"glyph 15 rounds toward zero", 8, "One", "1", {100, 200}, {"One"}, 1},
        {"empty memo and width 0", 5, "", "0", {104, 204}, {"? Text ?"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sel->hide();
        // By code: the pages taken down to be built again from the rows, as a project read does.
        f->DeleteAllPlanTabs();
        f->vtPlacedComponents->emptyTable();
        f->vtPlacedLines->emptyTable();
        addComponent(1, 1, c.type, 100, 200, 0);
        build();
        const int tally = f->Tag;
        addLabel("Comp1", c.memo, c.width);
        VirtualTable& lines = *f->vtPlacedLines;
        VirtualTable& placed = *f->vtPlacedComponents;
        EXPECT_EQ(lines.recordCount(), 2);
        EXPECT_EQ(lines.Tag, 1000102);
        EXPECT_EQ(placed.Tag, 101);
        EXPECT_EQ(sel->btComponentLabel->Tag, 0);
        // The ends: the first on the component, the second on the label's corner.
        const struct {
            int tag;
            int other;
            QPoint at;
            const char* link;
        } ends[] = {{1000100, 1000101, c.firstEnd, "Comp1"},
                    {1000101, 1000100, {150, 250}, "Comp100"}};
        for (const auto& e : ends) {
            ASSERT_TRUE(lines.locate("LineTag", e.tag));
            EXPECT_EQ(lines.asInteger("OtherEndTag"), e.other);
            EXPECT_EQ(QPoint(lines.asInteger("LocationX"), lines.asInteger("LocationY")), e.at);
            EXPECT_EQ(lines.asInteger("LinePath"), 11);
            EXPECT_EQ(lines.asInteger("LineWidth"), c.storedWidth);
            EXPECT_EQ(lines.asInteger("LineColour"), 0x0000FF);
            EXPECT_EQ(lines.asString("ComponentLink"), e.link);
            EXPECT_EQ(lines.asString("Name"), "LineEnd" + QString::number(e.tag));
            EXPECT_EQ(lines.asString("TextFontName"), "Arial");
            EXPECT_EQ(lines.asInteger("TextFontSize"), 10);
            EXPECT_EQ(lines.asInteger("TabLocationTag"), 1);
            EXPECT_TRUE(page->hasItem("LineEnd" + QString::number(e.tag)));
            EXPECT_EQ(page->itemRect("LineEnd" + QString::number(e.tag)).topLeft(), e.at);
        }
        EXPECT_EQ(memoTextLines(value(lines, "LineTag", 1000101, "MemoText").toString()), c.lines);
        EXPECT_EQ(memoTextLines(config->moLineMemo->toPlainText()), c.lines);
        // The label: a placed row of type 903 with its picture at the second end.
        ASSERT_TRUE(placed.locate("Name", "Comp100"));
        EXPECT_EQ(placed.asInteger("ComponentTypeID"), 903);
        EXPECT_EQ(placed.asString("ComponentDescription"), "Component Label");
        EXPECT_EQ(placed.asInteger("GlyphSize"), 20);
        EXPECT_EQ(QPoint(placed.asInteger("LocationX"), placed.asInteger("LocationY")),
                  QPoint(150, 250));
        EXPECT_EQ(placed.asInteger("ComponentTag"), 100);
        EXPECT_EQ(placed.asCurrency("SpecialPrice").units(), 0);
        const QImage expected =
            componentLabelPicture(storedMemoText(c.lines), "Arial", 10, 0x0000FF, c.storedWidth, 0);
        EXPECT_EQ(page->itemRect("Comp100"), QRect(QPoint(150, 250), expected.size()));
        EXPECT_EQ(page->itemPicture("Comp100"), expected);
        // Three posts and the label itself.
        EXPECT_EQ(f->Tag - tally, 4);
        // Manual close: the window stays and offers the edit.
        EXPECT_TRUE(sel->isVisible());
        EXPECT_TRUE(sel->btEditComponentLabel->isVisible());
        EXPECT_FALSE(sel->btComponentLabel->isVisible());
    }
}

TEST_F(ComponentLabels, CloseAfterDrawClosesTheSelection) {
    addComponent(1, 1, 5, 100, 200, 0);
    build();
    addLabel("Comp1", "Text", "1", "Close after Draw");
    EXPECT_FALSE(sel->isVisible());
    EXPECT_TRUE(page->hasItem("Comp100"));
}

TEST_F(ComponentLabels, EditLoadsTheLabelAndApplyRedrawsIt) {
    addComponent(1, 1, 5, 100, 200, 0);
    // A free line, clicked before the edit so that it is the highlighted one.
    addLineEnd(1, 1000000, 2, 500, 500);
    addLineEnd(1, 1000001, 2, 600, 500);
    build();
    f->vtPlacedLines->Tag = 1000100;
    addLabel("Comp1", "Old text", "1");
    sel->hide();
    line_draw::on();
    window_mouse::click(viewport(), page->shownItemPosition("LineEnd1000000") + QPoint(8, 8));
    ASSERT_EQ(f->imLineEndsHighlighted->Tag, 1000000);
    line_draw::off();
    config->hide();

    ctrlClick("Comp1");
    ASSERT_TRUE(sel->btEditComponentLabel->isVisible());
    QTest::mouseClick(sel->btEditComponentLabel, Qt::LeftButton);
    EXPECT_FALSE(sel->isVisible());
    ASSERT_TRUE(config->isVisible());
    EXPECT_EQ(config->cbLinePath->currentIndex(), 11);
    EXPECT_EQ(config->edLineWidth->text(), "1");
    EXPECT_EQ(config->moLineMemo->toPlainText(), "Old text");
    EXPECT_EQ(config->cbTextFontSize->currentText(), "10");
    EXPECT_TRUE(config->btApplyLineConfiguration->isEnabled());
    EXPECT_TRUE(config->btGetLineDetails->isVisible());
    EXPECT_EQ(f->vtPlacedLines->asInteger("LineTag"), 1000101) << "left on the second end";
    const QPoint button =
        config->btBrowseForImage->mapToGlobal(config->btBrowseForImage->rect().center());
    EXPECT_EQ(QCursor::pos(), button) << "the pointer on the \"...\" button";

    typeMemo("One\nTwo\nThree");
    user::stepTo(config->edLineWidth, config->btIncLineWidth, config->btDecLineWidth, 3);
    QTest::mouseClick(config->btApplyLineConfiguration, Qt::LeftButton);
    EXPECT_FALSE(config->isVisible());
    VirtualTable& lines = *f->vtPlacedLines;
    EXPECT_EQ(memoTextLines(value(lines, "LineTag", 1000101, "MemoText").toString()),
              QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(value(lines, "LineTag", 1000100, "LineWidth").toInt(), 3);
    EXPECT_EQ(value(lines, "LineTag", 1000000, "LineWidth").toInt(), 1) << "the other line";
    const QImage expected =
        componentLabelPicture(storedMemoText({"One", "Two", "Three"}), "Arial", 10, 0x0000FF, 3, 0);
    EXPECT_EQ(page->itemPicture("Comp100"), expected);
    EXPECT_EQ(page->itemRect("Comp100"), QRect(QPoint(150, 250), expected.size()));
}

TEST_F(ComponentLabels, ALabelledComponentSavesAndOpensTheSame) {
    addComponent(1, 1, 5, 100, 200, 0);
    build();
    addLabel("Comp1", "Kitchen, north\nwall", "2");
    sel->hide();
    // The label's rows: its placed component and the leader's ends (the labelled component's
    // own row takes its description from the suite when the plan is read).
    const auto rowsOf = [](VirtualTable& t) {
        QStringList out;
        for (int r = 0; r < t.recordCount(); ++r) {
            if (t.fieldIndex("ComponentTypeID") >= 0 &&
                TableField(t, "ComponentTypeID").intAt(t, r) != 903)
                continue;
            QStringList v;
            for (int n = 0; n < t.fieldCount(); ++n)
                // A count the label never writes reads back as 0; memo line ends as CR LF.
                if (t.fieldDef(n).name != "CounterComponentCount")
                    v << t.textAt(r, n).replace("\r\n", "\n");
            out << v.join('|');
        }
        out.sort();
        return out.join('\n').toStdString();
    };
    const std::string placed = rowsOf(*f->vtPlacedComponents);
    const std::string lines = rowsOf(*f->vtPlacedLines);
    const QImage picture = page->itemPicture("Comp100");
    QDir(folder()).mkpath("Projects");
    settings_window::type(fmComponentView->edLocationOfProjectFiles, "Projects\\");
    settings_window::chooseIndex(fmComponentView->cbSaveOptions, 2);
    settings_window::close();
    user::enter(f->edProjectName, "Labels");
    user::click(f->btSaveProject);
    const QStringList files = QDir(folder() + "/Projects").entryList({"Labels*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // By code: the saved file opened by name, as the project lists open it.
    f->OpenNominatedProject("Projects\\" + files.first());
    page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowsOf(*f->vtPlacedComponents), placed);
    EXPECT_EQ(rowsOf(*f->vtPlacedLines), lines);
    EXPECT_EQ(page->itemPicture("Comp100"), picture);
    EXPECT_EQ(page->itemRect("Comp100").topLeft(), QPoint(150, 250));
}

TEST(ComponentLabelRules, LeaderAndWidth) {
    EXPECT_EQ(labelLeaderOf({100, 200}, 32).firstEnd, QPoint(108, 208));
    EXPECT_EQ(labelLeaderOf({100, 200}, 32).secondEnd, QPoint(150, 250));
    EXPECT_EQ(labelLeaderOf({100, 200}, 15).firstEnd, QPoint(100, 200));
    EXPECT_EQ(labelLeaderOf({100, 200}, 13).firstEnd, QPoint(99, 199));
    const struct {
        const char* typed;
        int width;
    } widths[] = {{"0", 1}, {"-3", 1}, {"", 1}, {"abc", 1}, {"4", 4}};
    for (const auto& w : widths)
        EXPECT_EQ(labelLineWidthOf(w.typed), w.width) << w.typed;
}

TEST(ComponentLabelRules, LabelLayout) {
    // Three lines of height 16 with pen width 1: 3 x 16 + 12 high, text 6 in.
    ComponentLabelLayout l = componentLabelLayout({40, 70, 10}, 16, 1);
    EXPECT_EQ(l.size, QSize(82, 60));
    EXPECT_EQ(l.textOrigins, QVector<QPoint>({{6, 6}, {6, 22}, {6, 38}}));
    EXPECT_EQ(l.frameInset, 1);
    EXPECT_EQ(componentLabelLayout({10}, 16, 2).frameInset, 1);
    EXPECT_EQ(componentLabelLayout({10}, 16, 3).frameInset, 2);
    EXPECT_EQ(componentLabelLayout({10}, 16, 0).size, QSize(20, 26));
    // The frame drawn where the layout puts it: 2 in for width 3, the margin white.
    const QImage p = componentLabelPicture("Wide label text\n", "Arial", 10, 0x0000FF, 3, 0);
    const int mid = p.height() / 2;
    EXPECT_EQ(p.pixel(2, mid), qRgb(255, 0, 0));
    EXPECT_EQ(p.pixel(p.width() - 3, mid), qRgb(255, 0, 0));
    EXPECT_EQ(p.pixel(5, mid), qRgb(255, 255, 255));
}

} // namespace
