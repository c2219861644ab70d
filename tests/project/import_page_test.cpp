// The import page of the project list window over a source in the project folder: the name check,
// the plan lists and choices, a plan imported through the button into the open project with new
// numbers and its page, client details filled, a malformed source refused, and the project saved
// and opened again with the same rows.
#include "plan/plan_fixture.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "plan/plan_page.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "project/fm_find_a_project.h"
#include "project/import_source.h"
#include "support/check_list_mouse.h"
#include "support/project_list_open.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/user_settings.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

namespace {

// The name here meets a field the overwrite test has already filled, while the contact and the
// phone meet empty ones, so these three records show both outcomes of an import without overwrite.
QStringList clientDetails() {
    return {"CLIENT DETAILS,CLIENTNAME,Source Name", "CLIENT DETAILS,CLIENTCONTACT,Jo",
            "CLIENT DETAILS,CLIENTPHONE,09 555"};
}

// Each test writes a source file, opens it through the list window w, ticks choices and imports
// into the project open in the main form f. The Tag values of pcPlans, vtPlacedComponents and
// vtPlacedLines hold the next free plan, component and line end number, so a test sets them before
// importing and can foretell every new number.
class ImportPage : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        settings_window::tick(fmComponentView->cbRecycleDeletedFiles, false);
        settings_window::close();
        // The tab names become the headings of the choice list and the ids its choices: type 7 is
        // listed as "7" under "Lighting".
        addType(5, "Power", "Socket");
        addType(7, "Lighting", "Switch");
        addType(903, "Labels", "Component Label");
        writePicture("TabImages/g.png", QSize(40, 30), Qt::white);
        f->btSaveProject->Tag = 0;
        // The import page refuses to open while the project is still called "New Project", so the
        // tests start with a real name.
        user::set(f->edProjectName, "Current Job");
        w = fmFindAProject;
    }
    // A test may end with the window still showing, as the one that only lists the choices does,
    // so it is hidden before the base fixture takes its things down.
    void TearDown() override {
        w->hide();
        PlanFixture::TearDown();
    }
    // The helper that adds a type is given no tab name, so the row is found again by its id and
    // edited. A failed ASSERT leaves only this helper, not SetUp.
    void addType(int id, const QString& tab, const QString& description) {
        addComponentType(id, description, 25, QString());
        ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", id));
        f->vtComponents->edit();
        f->vtComponents->setValue("TabName", tab);
        f->vtComponents->post();
    }
    // The name is relative to the Projects folder and may hold a subfolder, as in "Archive/Old as
    // at ...". The project list shows just the part before " as at ", which is the name to give
    // openImportPage.
    void writeSource(const QString& name, const QStringList& lines) {
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + name), lines));
    }
    // The source of the rules' tests with client details, a description, an additional item
    // and notes.
    QStringList twoPlans() {
        return QStringList{"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N"} + clientDetails() +
               QStringList{"DESCOFWORK", "Rewire the kitchen", "ENDDESCOFWORK"} +
               import_source::planRecords() +
               QStringList{
                   "ADDITIONAL ITEMS TITLE,Extras",
                   "ADDITIONAL ITEMS TEXT,As agreed",
                   "ADDITIONALITEMMO,Skip bin,120,Yes,No,,,,1.00,0.00",
                   "DESCRIPTIONMEMO",
                   "Skip bin for a week",
                   "ENDDESCRIPTIONMEMO",
                   "PROJECTNOTES",
                   "Source note",
                   "",
                   "PROJECTNOTEURLS",
                   "Site;https://example.com",
               };
    }
    // Shows the list and the import page for the named project.
    void openImportPage(const QString& project) {
        // If the project cannot be chosen, the button is not clicked, since it would act on
        // whatever row is current. The calling test still goes on after this return.
        ASSERT_NO_FATAL_FAILURE(user::chooseInProjectList(project));
        user::click(w->btImportOptions);
    }
    // Headings and choices come back together in list order, so a comparison also checks which
    // heading each choice stands under.
    QStringList listTexts() const {
        QStringList texts;
        for (int i = 0; i < w->cbSelectTabItems->count(); ++i)
            texts << w->cbSelectTabItems->item(i)->text();
        return texts;
    }
    // Ticks every choice of that text (a type stored under two descriptions has two) by a click
    // on its tick box.
    void tick(const QString& text) {
        // The match is on the whole text, so "5" finds both choices of type 5 and nothing that
        // merely contains a 5.
        const auto items = w->cbSelectTabItems->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        for (QListWidgetItem* item : items) {
            check_list_mouse::clickBox(w->cbSelectTabItems, item);
            // A heading takes no tick, so naming one by mistake fails here and not later as a
            // puzzling import result.
            ASSERT_EQ(item->checkState(), Qt::Checked) << text.toStdString();
        }
    }
    void choosePlan(const QString& caption) {
        // Entry 0 stands for no plan chosen and findText gives -1 for an unknown caption, so only
        // an index above 0 is a plan.
        ASSERT_GT(w->cbSelectedPlan->findText(caption), 0);
        user::choose(w->cbSelectedPlan, caption);
    }
    // Any message the import will show must be expected before this call, because it comes up
    // during the click. Events posted by the import are then handled, so the checks that follow
    // see their effects.
    void import() {
        withoutQtWarningCheck([&] {
            QTest::mouseClick(w->btImport, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
    }
    // Every row as text, without the fields named.
    static QStringList rows(VirtualTable* t, const QStringList& without = {}) {
        // Rows are taken in the table's present order and compared by position, so two snapshots
        // are equal only if the table is sorted alike both times.
        QStringList out;
        for (int r = 0; r < t->recordCount(); ++r) {
            QStringList values;
            for (int n = 0; n < t->fieldCount(); ++n)
                if (!without.contains(t->field(n).name()))
                    values << t->textAt(r, n);
            out << values.join('|');
        }
        return out;
    }
    // Adds 1 for each row whose TabLocationTag is the plan's number. Compared with recordCount, it
    // shows whether any row landed on another plan.
    int rowsOfPlan(VirtualTable* t, int plan) {
        int n = 0;
        for (int r = 0; r < t->recordCount(); ++r)
            n += TableField(*t, "TabLocationTag").intAt(*t, r) == plan;
        return n;
    }

    // Points at the program's own list window, taken in SetUp once the windows exist; the fixture
    // does not delete it.
    TfmFindAProject* w = nullptr;
};

// The placeholder name counts as no name at all. The refusal also closes the list and empties the
// name field, without raising the illegal name label.
TEST_F(ImportPage, WithoutAProjectNameThePageDoesNotOpen) {
    writeSource("Source as at 2024-03-05 14-07-09.txt", twoPlans());
    user::set(f->edProjectName, "New Project");
    ASSERT_NO_FATAL_FAILURE(user::chooseInProjectList("Source"));
    dialogs().expectMessageText(mbOK, "Please enter a Project Name first");
    user::click(w->btImportOptions);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f->edProjectName->text(), "");
    EXPECT_FALSE(f->lbIllegalName->isVisible());
}

TEST_F(ImportPage, ASinglePlanIsChosenByItselfAndItsChoicesListed) {
    QStringList lines = twoPlans();
    // Dropping the one record that starts with "PLAN,1," leaves plan 2, Ground, as the only plan
    // on offer.
    lines.removeIf([](const QString& l) { return l.startsWith("PLAN,1,"); });
    writeSource("Single as at 2024-03-05 14-07-09.txt", lines);
    openImportPage("Single");
    EXPECT_EQ(w->pcProjectOptions->currentWidget(), w->tsImportOptions);
    EXPECT_TRUE(w->tsImportOptions->isVisible());
    // The page is current and visible although its tab is hidden: the user reaches it by the
    // import buttons, not by a tab.
    EXPECT_FALSE(
        w->pcProjectOptions->isTabVisible(w->pcProjectOptions->indexOf(w->tsImportOptions)));
    EXPECT_EQ(w->dbtProjwectName->text(), "Single");
    EXPECT_EQ(w->dbtClientName->text(), "Source Name");
    // Index 1 is the first real plan, after the entry for none. With two plans in the source the
    // index stays at 0 until the user chooses.
    EXPECT_EQ(w->cbSelectedPlan->currentIndex(), 1);
    EXPECT_EQ(w->cbSelectedPlan->currentText(), "Ground");
    // The second list holds the plan's source number before its caption, which tells apart plans
    // that share a caption.
    EXPECT_EQ(w->cbSelectedPlanDupe->currentText(), "2-Ground");
    EXPECT_EQ(w->lbTitleForItemsOnPlan->text(), "Select the items from ... Ground");
    // Headings and choices; the measurement gets a choice of its own.
    EXPECT_EQ(listTexts(), QStringList({"ITEMS by TYPE", "Curve", "Measurement", "Width=2  Solid  ",
                                        "Labels", "903", "Lighting", "7", "Power", "5", "5"}));
    EXPECT_FALSE(w->cbSelectTabItems->item(0)->flags() & Qt::ItemIsUserCheckable);

    // Select all ticks every choice and no heading.
    user::tick(w->cbSelectAllItems, !w->cbSelectAllItems->isChecked());
    EXPECT_EQ(w->cbSelectTabItems->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w->cbSelectTabItems->item(0)->checkState(), Qt::Unchecked);
    user::tick(w->cbSelectAllItems, !w->cbSelectAllItems->isChecked());
    // Item 10 is the last of the eleven rows, so this shows that unticking reached the end of the
    // list.
    EXPECT_EQ(w->cbSelectTabItems->item(10)->checkState(), Qt::Unchecked);
}

TEST_F(ImportPage, APlanComesInUnderTheNextNumbersAndReadsBackTheSameAfterASave) {
    writeSource("Source as at 2024-03-05 14-07-09.txt", twoPlans());
    // The plan should become 5. The components take 40 to 44, which leaves the counter at 45, and
    // the eight line ends take 1000500 to 1000507, which leaves it at 1000508.
    f->pcPlans->Tag = 5;
    f->vtPlacedComponents->Tag = 40;
    f->vtPlacedLines->Tag = 1000500;
    openImportPage("Source");
    EXPECT_EQ(w->cbSelectedPlan->count(), 3);
    EXPECT_EQ(w->cbSelectedPlan->currentIndex(), 0) << "two plans: none is chosen";
    choosePlan("Ground");
    tick("5");
    tick("Measurement");
    const QString source = pathOf("Projects/Source as at 2024-03-05 14-07-09.txt");
    // The source's lines are kept from before the import, to compare with the file afterwards.
    QStringList before;
    ASSERT_TRUE(readTextLines(source, before, ProjectFileLimit));
    import();
    dialogs().verifyAllUsed();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->pcProjectOptions->currentWidget(), w->tsProjects);
    EXPECT_FALSE(w->lbImporting->isVisible());

    // A successful locate also makes the row current, and the asString and asInteger calls after
    // it read from that row. The same holds for each locate below.
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 5));
    EXPECT_EQ(f->vtPlanDetails->asString("TabSheetCaption"), "Ground");
    EXPECT_EQ(f->pcPlans->Tag, 6);
    // The sockets and the label of socket 3; the switch's label had no line come with it.
    EXPECT_EQ(rowsOfPlan(f->vtPlacedComponents, 5), 4);
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 4);
    EXPECT_EQ(rowsOfPlan(f->vtPlacedLines, 5), f->vtPlacedLines->recordCount());
    EXPECT_TRUE(f->vtPlacedComponents->locate("Name", "Comp40"));
    EXPECT_TRUE(f->vtPlacedComponents->locate("Name", "Comp41"));
    // Number 42 was handed to the switch's label before the label was left out. The gap stays:
    // later components are not renumbered to fill it.
    EXPECT_FALSE(f->vtPlacedComponents->locate("Name", "Comp42")) << "the switch's label";
    EXPECT_TRUE(f->vtPlacedComponents->locate("Name", "Comp43"));
    EXPECT_TRUE(f->vtPlacedComponents->locate("Name", "Comp44"));
    EXPECT_EQ(f->vtPlacedComponents->Tag, 45);
    // The free ends first (the socket's path and the measurement), then those on components;
    // socket-switch, the switch's label line and the unticked free lines stay out.
    ASSERT_EQ(f->vtPlacedLines->recordCount(), 8);
    // Every line is stored as two rows, one for each end, that name each other in OtherEndTag.
    // Four lines make the eight rows: the two free ones take 1000500 to 1000503, so the first line
    // between components starts at 1000504 and joins Comp40 to Comp41.
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000504));
    EXPECT_EQ(f->vtPlacedLines->asInteger("OtherEndTag"), 1000505);
    EXPECT_EQ(f->vtPlacedLines->asString("ComponentLink"), "Comp40");
    EXPECT_EQ(f->vtPlacedLines->asString("Name"), "LineEnd1000504");
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000505));
    EXPECT_EQ(f->vtPlacedLines->asString("ComponentLink"), "Comp41");
    // This is the first end of the second free line, the measurement.
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000502));
    EXPECT_EQ(f->vtPlacedLines->asInteger("LinePath"), 12);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000507));
    EXPECT_EQ(f->vtPlacedLines->asString("ComponentLink"), "Comp43");
    EXPECT_EQ(f->vtPlacedLines->asString("MemoText"), "Socket 3");
    EXPECT_EQ(f->vtPlacedLines->Tag, 1000508);
    // Each component that came in, by its source number, its new one and its type.
    VirtualTable& xref = *w->vtImportedComponetNumbersXRef;
    EXPECT_EQ(import_source::componentNumberRows(xref), import_source::ImportedComponentNumbers);

    PlanPage* page = f->PlanPageOf(5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(f->ActivePlanPage(), page);
    EXPECT_TRUE(page->hasItem("Comp40"));
    EXPECT_TRUE(page->hasItem("LineEnd1000504"));
    EXPECT_GE(f->Tag, 100);
    EXPECT_FALSE(f->plComponentLegend->isVisible());
    QStringList after;
    ASSERT_TRUE(readTextLines(source, after, ProjectFileLimit));
    EXPECT_EQ(after, before) << "the source is never written";

    // Saved and opened again: the same rows (a plan's page number is its place among the tabs).
    const QStringList components = rows(f->vtPlacedComponents);
    // These snapshots must be taken before the save and the reopening, which fills the same tables
    // again from the file.
    const QStringList lines = rows(f->vtPlacedLines);
    const QStringList plans = rows(f->vtPlanDetails, {"PageNumber"});
    ASSERT_TRUE(f->SaveProject("User"));
    const QString saved = f->lbLastLoadedOrSavedProjectFileSpec->text();
    withoutQtWarningCheck([&] {
        f->OpenNominatedProject(saved);
        QCoreApplication::processEvents();
    });
    dialogs().verifyAllUsed();
    // The rows are compared by position, so the reopened lines are put in the order of their
    // numbers first, the order in which the import added them.
    f->vtPlacedLines->setIndexFieldNames("LineTag");
    EXPECT_EQ(rows(f->vtPlacedComponents), components);
    EXPECT_EQ(rows(f->vtPlacedLines), lines);
    EXPECT_EQ(rows(f->vtPlanDetails, {"PageNumber"}), plans);
}

// The open project as read from a file whose highest numbers are near the limit a file holds:
// a plan whose components or lines would be numbered past it is not imported, and nothing else
// the import would bring comes in either.
TEST_F(ImportPage, APlanThatWouldBeNumberedPastTheLimitIsRefusedWhole) {
    // Each case gives the next free number of all three kinds, with just one too close to the
    // limit, and a part of the message that names that kind. The highest number allowed is
    // 2000000000, so a next plan number of 2000000001 is already past it.
    struct Case {
        const char* name;
        int plan, component, lineEnd;
        const char* message;
    };
    const Case cases[] = {
        {"plans used up", 2000000001, 40, 1000500, "used up its plan numbers"},
        // The components take five numbers (one goes to a label left behind): three are left.
        {"components used up", 5, 1999999998, 1000500, "used up its component numbers"},
        // Eight line ends come in: six numbers are left.
        {"lines used up", 5, 40, 1999999995, "used up its line numbers"},
    };
    writeSource("Source as at 2024-03-05 14-07-09.txt", twoPlans());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->pcPlans->Tag = c.plan;
        f->vtPlacedComponents->Tag = c.component;
        f->vtPlacedLines->Tag = c.lineEnd;
        // With text already in the field and the description ticked for import, a partly done
        // import would show as added text.
        user::set(f->moDescriptionOfWork, "Existing work");
        openImportPage("Source");
        choosePlan("Ground");
        tick("5");
        tick("Measurement");
        // The same window serves every round and the box may still be ticked from the one before;
        // a blind click would then untick it.
        if (!w->cbDescriptionOfWork->isChecked())
            QTest::mouseClick(w->cbDescriptionOfWork, Qt::LeftButton);
        ASSERT_TRUE(w->cbDescriptionOfWork->isChecked());
        dialogs().expectMessage(mbOK, c.message);
        import();
        dialogs().verifyAllUsed();
        EXPECT_TRUE(f->vtPlanDetails->isEmpty());
        EXPECT_TRUE(f->vtPlacedComponents->isEmpty());
        EXPECT_TRUE(f->vtPlacedLines->isEmpty());
        EXPECT_EQ(f->moDescriptionOfWork->toPlainText(), "Existing work");
        // A refused import uses up no numbers either: all three counters stand where they were.
        EXPECT_EQ(f->pcPlans->Tag, c.plan);
        EXPECT_EQ(f->vtPlacedComponents->Tag, c.component);
        EXPECT_EQ(f->vtPlacedLines->Tag, c.lineEnd);
        // The next round opens the list anew, so the window is hidden whatever state the refusal
        // left it in.
        w->hide();
    }

    // With exactly the numbers it needs, it comes in and the saved project opens again.
    f->pcPlans->Tag = 2000000000;
    // Five components from 1999999996 and eight line ends from 1999999993 both finish exactly on
    // 2000000000, the last number allowed.
    f->vtPlacedComponents->Tag = 1999999996;
    f->vtPlacedLines->Tag = 1999999993;
    openImportPage("Source");
    choosePlan("Ground");
    tick("5");
    tick("Measurement");
    import();
    dialogs().verifyAllUsed();
    EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 2000000000));
    EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", 2000000000));
    ASSERT_TRUE(f->SaveProject("User"));
    withoutQtWarningCheck([&] {
        f->OpenNominatedProject(f->lbLastLoadedOrSavedProjectFileSpec->text());
        QCoreApplication::processEvents();
    });
    dialogs().verifyAllUsed();
    // The reopened project must accept the highest number too, so the limit for importing agrees
    // with the one for reading a file.
    EXPECT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 2000000000));
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 4);
}

TEST_F(ImportPage, ChoicesTickByTheirBoxOrTheirTextAndAnItemWithoutQuantityHasOne) {
    QStringList lines = twoPlans();
    // The record goes in just before the notes, after the other item's description has ended. Its
    // quantity field is empty.
    lines.insert(lines.indexOf("PROJECTNOTES"), "ADDITIONALITEM,Permit,50,Yes,No,,,,,");
    writeSource("Source as at 2024-03-05 14-07-09.txt", lines);
    openImportPage("Source");
    choosePlan("Ground");
    QListWidget* list = w->cbSelectTabItems;
    // EXPECT does not stop the test, so a missing choice comes back as nullptr and the ASSERT
    // below ends the test before the pointer is used.
    const auto only = [list](const QString& text) {
        const auto items = list->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << text.toStdString();
        return items.isEmpty() ? nullptr : items.first();
    };
    QListWidgetItem* lighting = only("7");
    QListWidgetItem* curve = only("Curve");
    ASSERT_TRUE(lighting && curve);
    check_list_mouse::clickText(list, lighting);
    EXPECT_EQ(lighting->checkState(), Qt::Checked) << "a click on the text ticks";
    check_list_mouse::clickBox(list, curve);
    EXPECT_EQ(curve->checkState(), Qt::Checked) << "a click on the box ticks";
    check_list_mouse::clickBox(list, curve);
    EXPECT_EQ(curve->checkState(), Qt::Unchecked) << "a second click unticks";
    check_list_mouse::clickBox(list, list->item(0));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked) << "a heading takes no tick";
    QTest::mouseClick(w->cbAdditionalItems, Qt::LeftButton);
    ASSERT_TRUE(w->cbAdditionalItems->isChecked());
    import();
    dialogs().verifyAllUsed();

    // The switch came with its label, the sockets and the unticked curve did not.
    QStringList types, kinds;
    for (int r = 0; r < f->vtPlacedComponents->recordCount(); ++r)
        types << TableField(*f->vtPlacedComponents, "ComponentTypeID")
                     .textAt(*f->vtPlacedComponents, r);
    for (int r = 0; r < f->vtPlacedLines->recordCount(); ++r)
        kinds << TableField(*f->vtPlacedLines, "LinePath").textAt(*f->vtPlacedLines, r);
    EXPECT_EQ(types, QStringList({"7", "903"}));
    // Two rows of the same kind are the two ends of one line, the one that joins the switch to its
    // label.
    EXPECT_EQ(kinds, QStringList({"11", "11"}));

    // Quantity 1 where the source gives none, whatever it gives otherwise.
    ASSERT_EQ(f->vtAdditionalItems->recordCount(), 2);
    ASSERT_TRUE(f->vtAdditionalItems->locate("Description", "Permit"));
    EXPECT_FALSE(f->vtAdditionalItems->isNull("Quantity"));
    EXPECT_EQ(f->vtAdditionalItems->asFloat("Quantity"), 1.0);
    ASSERT_TRUE(f->vtAdditionalItems->locate("Description", "Skip bin"));
    EXPECT_EQ(f->vtAdditionalItems->asFloat("Quantity"), 1.0);
    // Saved and opened again, the quantity reads back.
    ASSERT_TRUE(f->SaveProject("User"));
    QStringList saved;
    // The label shows the saved file with backslashes, as the program writes its paths; they are
    // turned into slashes to find the file on disk.
    ASSERT_TRUE(readTextLines(
        pathOf(QString(f->lbLastLoadedOrSavedProjectFileSpec->text()).replace('\\', '/')), saved,
        ProjectFileLimit));
    // The item came in as ADDITIONALITEM but is saved as ADDITIONALITEMMO, with the filled-in
    // quantity of 1 written out.
    EXPECT_EQ(saved.filter(QRegularExpression("^ADDITIONALITEMMO,Permit,")),
              QStringList({"ADDITIONALITEMMO,Permit,50,Yes,No,,,,1,0.00"}));
}

TEST_F(ImportPage, ClientDataWithoutOverwriteFillsOnlyTheEmptyFields) {
    writeSource("Source as at 2024-03-05 14-07-09.txt", twoPlans());
    user::set(f->edClientName, "Kept Name");
    user::set(f->moDescriptionOfWork, "Existing work");
    openImportPage("Source");
    user::tick(w->cbClientData, true);
    // Client data and notes have separate overwrite boxes. This one is off and the one for the
    // notes is on, so a mix-up between them would show in the results.
    user::tick(w->cbClientDataOverwrite, false);
    user::tick(w->cbDescriptionOfWork, true);
    user::tick(w->cbAdditionalItems, true);
    user::tick(w->cbProjectNotes, true);
    user::tick(w->cbProjectNotesOverwrite, true);
    import();
    EXPECT_EQ(f->edClientName->text(), "Kept Name");
    EXPECT_EQ(f->edClientContactPerson->text(), "Jo");
    EXPECT_EQ(f->edClientPhoneNumber->text(), "09 555");
    // The description has no overwrite here: the source's text is added on a new line below what
    // was there.
    EXPECT_EQ(f->moDescriptionOfWork->toPlainText(), "Existing work\nRewire the kitchen");
    // The empty line that follows the note in the source is kept, hence the line break at the end.
    EXPECT_EQ(f->moProjectNotes->toPlainText(), "Source note\n");
    EXPECT_EQ(f->moProjectNotesURLs->toPlainText(), "Site;https://example.com");
    ASSERT_EQ(f->vtAdditionalItems->recordCount(), 1);
    f->vtAdditionalItems->first();
    EXPECT_EQ(f->vtAdditionalItems->asString("DescriptionMemo"), "Skip bin for a week");
    EXPECT_EQ(f->vtAdditionalItems->asString("ShowInExportDocument"), "Yes");
    EXPECT_NE(f->edAdditionalItemsTitle->text(), "Extras") << "taken only with overwrite";
    // The source has two plans, so none is chosen by itself, and the ticked project data still
    // comes in without one.
    EXPECT_TRUE(f->vtPlanDetails->isEmpty()) << "no plan chosen";
}

TEST_F(ImportPage, AMalformedSourceIsReportedByItsLineAndImportsNothing) {
    QStringList lines = twoPlans();
    // Two capital letters O stand in for the zeros of 200, so the field is no number. The text
    // searched for must equal the plan record exactly, or indexOf finds nothing to replace.
    lines[lines.indexOf("COMPONENT,2,Ground,4,5,Socket,200,100,0.00,0.00,,90,0,")] =
        "COMPONENT,2,Ground,4,5,Socket,2OO,100,0.00,0.00,,90,0,";
    writeSource("Broken as at 2024-03-05 14-07-09.txt", lines);
    const QString file = "Projects\\Broken as at 2024-03-05 14-07-09.txt";
    const QString message = "Cannot read the project file : " + shownText(file) + "\n\nLine 12 : ";
    // The source is read once when the page opens and again when the import is clicked, so the
    // same message is expected twice, each time before the step that brings it up.
    dialogs().expectMessage(mbOK, message);
    openImportPage("Broken");
    EXPECT_EQ(w->cbSelectedPlan->count(), 1) << "no plan offered";
    user::tick(w->cbClientData, true);
    // The main form's tally is noted after the page has opened, so the comparison below covers the
    // import alone.
    const int tally = f->Tag;
    dialogs().expectMessage(mbOK, message);
    import();
    dialogs().verifyAllUsed();
    EXPECT_EQ(f->edClientName->text(), "");
    EXPECT_EQ(f->Tag, tally);
    EXPECT_EQ(f->btFindAProject->Tag, 0);
}

TEST_F(ImportPage, AnArchivedProjectIsASourceAndTheArchiveListShowsAgainAfter) {
    QDir(folder()).mkpath("Projects/Archive");
    writeSource("Archive/Old as at 2020-01-01 10-00-00.txt", twoPlans());
    w->show();
    // Turning to the archive's page before it was listed, the user is told to refresh it.
    dialogs().expectMessageText(
        mbOK, "Click the Refresh button to list\nprojects archived prior to this session");
    user::reveal(w->btRefreshArchive);
    dialogs().verifyAllUsed();
    user::click(w->btRefreshArchive);
    // Besides checking that the project is listed, this makes its row current, and the import page
    // then opens for that row.
    ASSERT_TRUE(w->vtArchive->locate("ProjectName", "Old"));
    user::showTab(w->pcProjectOptions, w->tsArchive);
    user::click(w->btImportFromArchiveOptions);
    // The Tag of the two buttons tells which list the page was opened from. It is 1 on the
    // archive's button here, and after the import the window is back on the archive page, not on
    // the project page.
    EXPECT_EQ(w->btImportFromArchiveOptions->Tag, 1);
    EXPECT_EQ(w->btImportOptions->Tag, 0);
    EXPECT_EQ(w->pcProjectOptions->currentWidget(), w->tsImportOptions);
    EXPECT_EQ(w->dbtProjwectName->text(), "Old");
    EXPECT_EQ(w->cbSelectedPlan->count(), 3);
    user::tick(w->cbClientData, true);
    import();
    EXPECT_EQ(f->edClientName->text(), "Source Name");
    EXPECT_EQ(w->pcProjectOptions->currentWidget(), w->tsArchive);
}

} // namespace
