// Opening a project builds the plan page that is shown; the others are built when first shown or
// first used. A project opened so, with each plan shown in turn, has the same rows, pages and
// saved file as one whose pages were all built while it was read.
#include "plan/plan_page.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "common/shared_numbers.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_input.h"

#include <QDir>
#include <QImage>
#include <QSet>

namespace {

// Every message is answered with OK and kept, in the order shown.
class RecordingDialogs : public DialogScript {
public:
    int answerMessage(const DialogRecord& shown) override {
        texts << shown.text;
        return mbOK;
    }
    QString answerFile(const DialogRecord&) override { return QString(); }
    QStringList texts;
};

// Four plans (the third one's picture missing) with components of known, lost, label and counter
// types, turned and not, and line ends: connection curves, a memo rectangle and labels' ends.
QStringList largeFixture() {
    QStringList lines = {"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N"};
    const int plans = 4;
    for (int plan = 1; plan <= plans; ++plan)
        lines << QString("PLAN,%1,Plan %1,plan%1.png,%2,%3,%4,0,0,0,1,100,10,10,%5,300,%6,20,,"
                         "2.75,9,")
                     .arg(plan)
                     .arg(400 + 40 * plan)
                     .arg(300)
                     .arg(plan == 2 ? 15 : 0)
                     .arg(380 + 40 * plan)
                     .arg(200 + plan);
    int lineTag = 1000000;
    for (int tag = 1; tag <= 240; ++tag) {
        const int plan = tag % plans + 1;
        // Types: 12 and 14 known, 77 lost, labels, counters.
        const int kind = tag % 6;
        const int type = kind == 0   ? 12
                         : kind == 1 ? 14
                         : kind == 2 ? 77
                         : kind == 3 ? ComponentLabelTypeId
                         : kind == 4 ? CircuitCounterTypeId
                                     : 12;
        lines << QString("COMPONENT,%1,Plan %1,%2,%3,Thing,%4,%5,45.5,0.00,,%6,%7,")
                     .arg(plan)
                     .arg(tag)
                     .arg(type)
                     .arg(tag * 7 % 380)
                     .arg(tag * 11 % 280)
                     .arg(tag % 4 * 90)
                     .arg(type == CircuitCounterTypeId ? CircuitCounterTypeId : 0);
        const QString comp = "Comp" + QString::number(tag);
        // A pair of ends from the component: a label's leader (the second end carries the text)
        // or a connection curve to the neighbour (counters count them).
        const bool label = type == ComponentLabelTypeId;
        const QString next = "Comp" + QString::number(tag + plans);
        for (int end = 0; end < 2; ++end)
            lines << QString("PLACEDLINE,%1,Plan %1,%2,%3,%4,%5,%6,,Arial,%7,%8,,0,0,0,")
                         .arg(plan)
                         .arg(lineTag + end)
                         .arg(lineTag + 1 - end)
                         .arg(tag % 300 + end * (label ? 30 : 40))
                         .arg(tag % 200 + end * (label ? 10 : 20))
                         .arg(label ? "1,255,0,11" : "2,65280,0,7")
                         .arg(label ? 12 : 10)
                         .arg(label || end == 0 ? comp : next);
        if (label)
            lines << "LINEMEMOTEXT"
                  << "Label " + QString::number(tag) << "ENDLINEMEMOTEXT";
        lineTag += 2;
    }
    lines << "ADDITIONAL ITEMS TITLE,Additional Items"
          << "ADDITIONAL ITEMS TEXT,"
          << "PROJECTNOTES"
          << "Notes"
          << ""
          << "PROJECTNOTEURLS";
    return lines;
}

// What a built page shows: each item in stacking order with its tag, place, visibility, hint and
// picture.
QStringList pageState(PlanPage& page) {
    QStringList out;
    for (const QString& name : page.stackingOrder()) {
        const QRect r = page.itemRect(name);
        const QImage picture = page.itemPicture(name);
        const PlanItem* item = page.findItem(name);
        const QWidget* control = page.findControl(name);
        const QString hint = item ? item->Hint() : control ? control->toolTip() : QString();
        out << QString("%1 tag %2 at %3,%4 %5x%6 %7 hint '%8' picture %9x%10 %11")
                   .arg(name)
                   .arg(page.itemTag(name))
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(page.itemVisible(name) ? "shown" : "hidden")
                   .arg(hint)
                   .arg(picture.width())
                   .arg(picture.height())
                   .arg(picture.isNull() ? 0
                                         : qHashBits(picture.constBits(), picture.sizeInBytes()));
    }
    return out;
}

// Every row of a table as text, in its current order.
QStringList rows(VirtualTable& t) {
    QStringList out;
    for (int p = 0; p < t.recordCount(); ++p) {
        QStringList values;
        for (int n = 0; n < t.fieldCount(); ++n)
            values << t.textAt(p, n);
        out << values.join('|');
    }
    return out;
}

struct Opened {
    QStringList messages;
    QStringList saved;
    QStringList tables;
    QVector<QStringList> pages;
    QStringList builtAtOpen;
};

class PlanPagesOnShow : public ProgramWindowsFixture {
protected:
    PlanPagesOnShow() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // The component pictures and the default notes beside the program, as the settings
        // file names them.
        writeFile(settings_window::fileName,
                  "[Components]\r\nComponentImageFileLocation=Images\\\r\n"
                  "[DocumentFiles]\r\nDefaultNotesFileName=Default Notes.txt\r\n");
        createWindows();
        f = fmMainForm;
        f->resize(1400, 900);
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        EXPECT_EQ(fmComponentView->edLocationOfComponentImageFiles->text(), "Images\\");
        EXPECT_EQ(fmComponentView->edDefaultNotesFilespec->text(), "Default Notes.txt");
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Default Notes.txt"), {"Default note"}));
        for (const char* folderName : {"Projects", "TabImages", "Images"})
            QDir(folder()).mkdir(folderName);
        for (int plan : {1, 2, 4}) {
            QImage picture(300 + 20 * plan, 200, QImage::Format_RGB32);
            picture.fill(QColor(200, 10 * plan, 30));
            picture.save(pathOf(QString("TabImages/plan%1.png").arg(plan)));
        }
        QImage glyph(24, 24, QImage::Format_ARGB32);
        glyph.fill(Qt::darkGreen);
        glyph.setPixel(1, 2, qRgb(255, 0, 0)); // turned pictures differ
        glyph.save(pathOf("Images/light.png"));
        const struct {
            int id;
            const char* description;
            int glyphSize;
            const char* file;
        } types[] = {{12, "Downlight", 20, "light.png"},
                     {14, "Power point", 16, "gone.png"},
                     {CircuitCounterTypeId, "Circuit Counter", 16, "light.png"}};
        for (const auto& t : types)
            test_rows::add(*f->vtComponents, test_rows::Type{.ComponentTypeID = t.id,
                                                             .ComponentDescription = t.description,
                                                             .TabName = "Lights",
                                                             .GlyphSize = t.glyphSize,
                                                             .GlyphImageFile = t.file,
                                                             .ShowOnList = "1"});
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/Large as at 2024-03-05 14-07-09.txt"),
                                            largeFixture()));
    }
    void TearDown() override {
        PlanPage::waitForShowWhileReading() = true;
        Dialogs::setScript(previous_);
        ProgramWindowsFixture::TearDown();
    }

    // Opens the fixture, notes which pages were built by the open, shows each plan as a tab
    // click does, and takes what the project and its pages hold.
    Opened openAndShowEachPlan(bool waitForShow) {
        Opened out;
        PlanPage::waitForShowWhileReading() = waitForShow;
        RecordingDialogs script;
        previous_ = Dialogs::script();
        Dialogs::setScript(&script);
        f->DeleteAllPlanTabs();
        f->OpenNominatedProject("Projects\\Large as at 2024-03-05 14-07-09.txt");
        for (int i = 1; i < f->pcPlans->count(); ++i)
            if (auto* page = dynamic_cast<PlanPage*>(f->pcPlans->widget(i)); page && page->built())
                out.builtAtOpen << page->objectName();
        main_window::showQuietly(f->size());
        for (int i = 1; i < f->pcPlans->count(); ++i)
            user::showTab(f->pcPlans, f->pcPlans->widget(i));
        for (int i = 1; i < f->pcPlans->count(); ++i)
            out.pages << pageState(*dynamic_cast<PlanPage*>(f->pcPlans->widget(i)));
        out.saved = projectFileLines(projectFileValuesOf(*f), *f);
        out.tables =
            rows(*f->vtPlanDetails) + rows(*f->vtPlacedComponents) + rows(*f->vtPlacedLines);
        out.messages = script.texts;
        Dialogs::setScript(previous_);
        // Put away again, so that the next open finds the window as this one did.
        f->hide();
        return out;
    }

    TfmMainForm* f = nullptr;
    DialogScript* previous_ = nullptr;
};

TEST_F(PlanPagesOnShow, EachPlanShownSavesAsEveryPageBuiltAtOnce) {
    const Opened atOnce = openAndShowEachPlan(false);
    const Opened onShow = openAndShowEachPlan(true);

    EXPECT_EQ(atOnce.builtAtOpen, QStringList({"Loading1", "Loading2", "Loading3", "Loading4"}));
    EXPECT_EQ(onShow.builtAtOpen, QStringList({"Loading1"}));
    // The same warnings, all while the project is read: the missing picture and the lost types.
    EXPECT_EQ(onShow.messages, atOnce.messages);
    ASSERT_FALSE(atOnce.messages.filter("plan3.png").isEmpty());
    EXPECT_EQ(onShow.tables, atOnce.tables);
    EXPECT_EQ(onShow.saved, atOnce.saved);
    ASSERT_EQ(onShow.pages.size(), 4);
    for (int i = 0; i < onShow.pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_GT(onShow.pages[i].size(), 60);
        EXPECT_EQ(onShow.pages[i], atOnce.pages[i]);
    }
}

TEST_F(PlanPagesOnShow, APageIsBuiltWhenItsItemsAreFirstAskedFor) {
    RecordingDialogs script;
    previous_ = Dialogs::script();
    Dialogs::setScript(&script);
    f->OpenNominatedProject("Projects\\Large as at 2024-03-05 14-07-09.txt");
    const Bookmark component = f->vtPlacedComponents->bookmark();
    const QString index = f->vtPlacedComponents->indexFieldNames();
    PlanPage* fourth = f->PlanPageOf(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->built());
    // Reading an item builds the page, and leaves the tables' cursors and order as they were.
    EXPECT_EQ(fourth->itemRect("PlanImage4").size(), QSize(560, 300)); // the row's size
    EXPECT_TRUE(fourth->built());
    EXPECT_TRUE(fourth->hasItem("Comp3"));
    EXPECT_TRUE(fourth->hasItem("LegendCorner"));
    EXPECT_EQ(f->vtPlacedComponents->bookmark(), component);
    EXPECT_EQ(f->vtPlacedComponents->indexFieldNames(), index);
    EXPECT_EQ(f->pcPlans->currentIndex(), 1);
    // Opening another project over it removes the pages, built or not.
    f->OpenNominatedProject("Projects\\Large as at 2024-03-05 14-07-09.txt");
    EXPECT_EQ(f->pcPlans->count(), 5);
    Dialogs::setScript(previous_);
}

// The open counts each circuit counter's connection curve ends, on every plan that holds
// counters, whether its page was built or waits for its first showing.
TEST_F(PlanPagesOnShow, OpeningCountsTheCurvesOfEveryCircuitCounter) {
    RecordingDialogs script;
    previous_ = Dialogs::script();
    Dialogs::setScript(&script);
    f->OpenNominatedProject("Projects\\Large as at 2024-03-05 14-07-09.txt");
    Dialogs::setScript(previous_);
    VirtualTable& placed = *f->vtPlacedComponents;
    VirtualTable& lines = *f->vtPlacedLines;
    const auto text = [](VirtualTable& t, int p, const char* field) {
        return t.textAt(p, t.fieldIndex(QLatin1String(field)));
    };
    QSet<QString> plansWithCounters;
    int counters = 0;
    for (int p = 0; p < placed.recordCount(); ++p) {
        if (text(placed, p, "CounterComponentID") != QString::number(CircuitCounterTypeId))
            continue;
        ++counters;
        const QString plan = text(placed, p, "TabLocationTag");
        plansWithCounters << plan;
        int ends = 0;
        for (int l = 0; l < lines.recordCount(); ++l)
            ends += text(lines, l, "TabLocationTag") == plan &&
                    text(lines, l, "LinePath") == QLatin1String("7") &&
                    text(lines, l, "ComponentLink") == text(placed, p, "Name");
        EXPECT_GT(ends, 0);
        EXPECT_EQ(text(placed, p, "CounterComponentCount"), QString::number(ends))
            << text(placed, p, "Name").toStdString();
    }
    EXPECT_EQ(counters, 40);
    EXPECT_EQ(plansWithCounters.size(), 2); // plans 1 and 3
}

} // namespace
