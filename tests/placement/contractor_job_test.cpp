// A contractor's whole job on the program's real windows, each control driven through the events
// a user's hand makes (support/user_input.h), from the program's start on the shipped suite to the
// saved file opened again by a fresh program. Four jobs between them: a house with a plan from a
// picture, two cable paths and their allowances; an upper floor from a two-page PDF arranged and
// moved to another plan; a new component type priced from its bill of materials, with the
// additional items, the certificate, the CSV export and the quote's PDF; a job imported into
// another project and its plan replicated. After each step the tables and the saved file are read
// back; the expected figures are worked out here from the program's rules (metres from the marked
// scale to one decimal, marked-up prices to the cent with ties to the even cent), and a failure
// names its step and the first row that differs.
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_configure_counter_substitutions.h"
#include "cabling/fm_line_configuration.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/palette_category_bar.h"
#include "common/clock.h"
#include "common/currency.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "costing/costing_views.h"
#include "documents/fm_data_export.h"
#include "documents/fm_export_documents.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "plan/fm_image_choices.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_page.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "project/fm_find_a_project.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/cable_specifications_button.h"
#include "support/csv_records.h"
#include "support/golden_file.h"
#include "support/krx_test_support.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"
#include "support/settings_window.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_mouse.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStandardPaths>
#include <cmath>
#include <optional>

namespace {

// Every row of a table in its current order, the fields joined by "|", for comparisons that name
// the first row that differs; a line break is one, however it is kept, and the fields named are
// left out.
QStringList tableRows(const VirtualTable& t, const QStringList& leftOut = {}) {
    // Rows come out in the table's current order and fields in field order. The fields are not
    // escaped, so a value holding "|" cannot be split back out: the result is for comparing, not
    // for parsing. Reading goes by row number, so the table's current record plays no part.
    QStringList rows;
    for (int r = 0; r < t.recordCount(); ++r) {
        QStringList fields;
        for (int i = 0; i < t.fieldCount(); ++i)
            if (!leftOut.contains(t.fieldDef(i).name))
                fields << t.textAt(r, i).replace("\r\n", "\n");
        rows << fields.join('|');
    }
    return rows;
}

::testing::AssertionResult sameRows(const QString& table, const QStringList& expected,
                                    const QStringList& actual) {
    // The loop runs to the end of the longer list, so a missing or an extra row is reported like a
    // changed one. With three expected rows and two actual ones that agree, the message says that
    // row 3 differs and gives "(no row)" as the actual one.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = i < expected.size() ? expected.at(i) : QStringLiteral("(no row)");
        const QString a = i < actual.size() ? actual.at(i) : QStringLiteral("(no row)");
        // Line breaks shown as the characters they are.
        const auto shown = [](QString row) {
            // The row is taken by value, so the replacing changes this copy alone and the lists
            // stay as they were for the caller.
            return row.replace('\r', "\\r").replace('\n', "\\n").toStdString();
        };
        if (e != a)
            return ::testing::AssertionFailure()
                   << table.toStdString() << " row " << i + 1 << " differs:\n  expected "
                   << shown(e) << "\n  actual   " << shown(a);
    }
    // Two empty lists count as the same. A caller that needs rows to be there has to check the
    // size itself.
    return ::testing::AssertionSuccess();
}

// A record of an exported file compared cell by cell: a text as it stands, a number within the
// four decimals the currency fields keep. Names the first cell that differs.
::testing::AssertionResult sameCells(const QString& record, const QVariantList& cells) {
    // The split keeps empty parts, so "Workshop|Switchboard|1|" is four cells, the last of them
    // blank. The count is compared before anything else, which keeps the indexing below within
    // both lists.
    const QStringList values = record.split('|');
    if (values.size() != cells.size())
        return ::testing::AssertionFailure()
               << values.size() << " cells, not " << cells.size() << ": " << record.toStdString();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // The type of the expected value picks the comparison. 12.0 is held as a double and gets
        // the tolerance, while a plain 12 would be held as an integer and be compared as the text
        // "12". Write expected numbers with a decimal point, or as double expressions.
        const bool number = cells.at(i).typeId() == QMetaType::Double;
        bool read = !number;
        if (number)
            read =
                std::abs(values.at(i).toDouble(&read) - cells.at(i).toDouble()) < 0.00005 && read;
        if (!read && number)
            return ::testing::AssertionFailure()
                   << "cell " << i + 1 << " is " << values.at(i).toStdString() << ", not "
                   << cells.at(i).toDouble() << ": " << record.toStdString();
        // A text cell leaves the flag above true, so it is judged here alone. The match is exact,
        // blanks included: an expected "CABLE" does not match " CABLE".
        if (!number && values.at(i) != cells.at(i).toString())
            return ::testing::AssertionFailure()
                   << "cell " << i + 1 << " is " << values.at(i).toStdString() << ", not "
                   << cells.at(i).toString().toStdString() << ": " << record.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Metres of a pixel length at the plan's scale, as stored: to one decimal, ties to even.
double storedMetres(double pixels, double markedMetres, int markerPixels) {
    // For example, 200 pixels with 8 m marked over 400 pixels are 4.0 m. 212.5 pixels would be
    // 4.25 m, which is 42.5 tenths and goes to the even 42, so 4.2. nearbyint rounds ties to even
    // under the default rounding mode, where std::round would give 4.3.
    return std::nearbyint(pixels * markedMetres / markerPixels * 10) * 0.1;
}

// The fixture the jobs share. Its helpers drive the program through its global window pointers and
// check as they go with ASSERT_, which leaves the helper but not the test that called it. A test
// that cannot go on after a failed helper has to ask HasFatalFailure itself, as each does after
// startProgram.
class ContractorJob : public ProgramWindowsFixture {
protected:
    // The windows are made on request because a job prepares its folder first: the settings file,
    // an edited suite or the linked PDF program must be on disk before startProgram creates the
    // windows.
    ContractorJob() : ProgramWindowsFixture(Windows::OnRequest) {}

    // The base class goes first, since the copies and folders below need its folder. Projects and
    // Plans are the folders that the settings file of startProgram names; Drawings holds the
    // pictures a job picks and Quotes takes its exports.
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyResource("Components"));
        ASSERT_TRUE(copyResource("Documents"));
        ASSERT_TRUE(copyResource("Tips"));
        QDir(folder()).mkpath("Projects");
        QDir(folder()).mkpath("Plans");
        QDir(folder()).mkpath("Drawings");
        QDir(folder()).mkpath("Quotes");
        // The clock reads the member at every call, so a test moves the program's time by
        // assigning to it. The function holds a pointer to this fixture and so must be taken out
        // before the fixture goes.
        setClockForTesting([this] { return now; });
    }
    // The two windows a job may leave open beside the plan are hidden before the base class takes
    // the rest down. Each pointer is tested, because a test can end before its windows were made.
    // The casts give the list one element type.
    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(fmCableCalculations),
                           static_cast<QWidget*>(fmSelectedComponents)})
            if (w)
                w->hide();
        // Put back before the fixture ends: the function set in SetUp refers to this object, and a
        // later test asking for the time through it would read memory already released.
        setClockForTesting(nullptr);
        ProgramWindowsFixture::TearDown();
    }

    // The step a failure belongs to, named in its message.
    void step(const char* name) {
        // One trace is held at a time: the old step is popped before the new one is pushed, so a
        // failure names a single step. Traces come off last in, first out, so do not call this in
        // a scope that has a SCOPED_TRACE of its own alive.
        trace.reset();
        trace.emplace(__FILE__, __LINE__, std::string("step: ") + name);
    }

    // The program as it starts: its windows created, the folder settings of this installation
    // read from its settings file (the one its last exit wrote, on a start after that), the main
    // window shown and activated, which loads the suite and shows the start-up window.
    void startProgram() {
        // Written only when absent, so that a second start within one test keeps what the first
        // run's settings window chose. The file has to be there before the windows are created,
        // and the check after their creation shows that its folder was taken up.
        if (!exists(settings_window::fileName))
            writeFile(settings_window::fileName,
                      "[Folders]\r\n"
                      "ProjectFiles=Projects\\\r\n"
                      "TabImageFiles=Plans\\\r\n"
                      "[DocumentFiles]\r\n"
                      "DefaultNotesFileName=Documents\\Default Notes.txt\r\n");
        createWindows();
        // The value is compared as the file writes it, with the backslash at its end. This fails
        // early, with a clear cause, if the settings were not read.
        ASSERT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "Plans\\");
        main_window::start(QSize(1600, 1000));
        // A failure inside the start helper returns only from that helper. Without this check the
        // wait below would run out and report the missing start-up window instead of the real
        // cause.
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([] { return fmStartUpWindow->isVisible(); }, 2000));
    }

    // This installation's choices, made in the settings window: each saved version kept, deleted
    // files deleted rather than put in the desktop's trash.
    static void chooseSettings() {
        settings_window::choose(fmComponentView->cbSaveOptions, "Retain Previous Version");
        settings_window::tick(fmComponentView->cbRecycleDeletedFiles, false);
        // The settings window is closed after the last choice, before a test goes back to the main
        // window. Every group of settings in these jobs ends this way.
        settings_window::close();
    }

    // A window shown by the program gets the focus, as a window manager gives it to the window
    // that comes up (or back, when the one in front of it goes).
    static void activated(QWidget* window) {
        // Keyboard input goes to the active window, so this comes before typing into a window that
        // has just come up. It waits for the window to be visible first, asks for activation only
        // when the window lacks it, and then waits until the activation has arrived.
        ASSERT_TRUE(waitFor([window] { return window->isVisible(); }, 5000))
            << window->objectName().toStdString() << " is not shown";
        if (!window->isActiveWindow())
            window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    }

    // A project opened from the start-up window's list of recent projects, by its name.
    static void openRecentProject(const QString& name) {
        activated(fmStartUpWindow);
        user::showTab(fmStartUpWindow->pcRecentFiles, fmStartUpWindow->tsRecentProjects);
        QWidget* entry = nullptr;
        // The entries are plain widgets, and the cast picks out the labels. The loop does not stop
        // at the first match, so of two projects with the same name the last listed would be
        // opened; the jobs use a different name for each project.
        for (QWidget* w : fmStartUpWindow->recentEntries(fmStartUpWindow->tsRecentProjects))
            if (auto* label = dynamic_cast<TLabel*>(w); label && label->text() == name)
                entry = label;
        ASSERT_NE(entry, nullptr) << name.toStdString();
        user::click(entry);
        // The check has no wait: the click is expected to have opened the project and hidden the
        // start-up window by the time it returns.
        ASSERT_FALSE(fmStartUpWindow->isVisible());
    }

    // A new project from the start-up window, named on the project page.
    void newProject(const QString& name, const QString& client) {
        // The order follows the windows. The start-up window must be gone before the main window
        // is activated, and the client page must be in front before its field can be typed into.
        // The settings are chosen last, so every job made here runs with the same save and delete
        // options.
        activated(fmStartUpWindow);
        user::click(fmStartUpWindow->btNewProject);
        ASSERT_FALSE(fmStartUpWindow->isVisible());
        activated(fmMainForm);
        user::type(fmMainForm->edProjectName, name);
        user::showTab(fmMainForm->pcSummaries, fmMainForm->tsClientDetails);
        user::type(fmMainForm->edClientName, client);
        chooseSettings();
    }
    // The plan details window, shown for a new plan: the plan's name typed, saved and closed.
    void namePlan(const QString& name) {
        // Call this right after an action that adds a plan. The program brings the details window
        // up by itself at that point, and nothing here opens it. The last check reads the caption
        // of the current tab, so it also shows that the new plan is the one in front.
        ASSERT_TRUE(waitFor([] { return fmPlanTabDetails->isVisible(); }, 2000));
        user::type(fmPlanTabDetails->edTabName, name);
        user::click(fmPlanTabDetails->btSave);
        ASSERT_FALSE(fmPlanTabDetails->isVisible());
        ASSERT_EQ(fmMainForm->pcPlans->tabText(fmMainForm->pcPlans->currentIndex()), name);
    }
    // The marker pair placed at a shown point, the second dragged `apart` pixels to the right,
    // the distance typed into the plan details. Returns the marker distance in whole pixels.
    int markScale(QPoint at, int apart, const QString& metres) {
        // One click with type 901 places both markers, which the count of two below confirms. As
        // the function returns a value it cannot use ASSERT_; it returns 0 on an early failure,
        // and callers assert that the result is above 0.
        choosePaletteType(901);
        if (::testing::Test::HasFatalFailure())
            return 0;
        clickPlan(at);
        const QStringList markers = namesOfType(901, page()->Tag);
        EXPECT_EQ(markers.size(), 2);
        if (markers.size() != 2)
            return 0;
        // The names come in component number order, so the second marker is the later one of the
        // pair. Only it moves; the first stays where the plan was clicked.
        dragItem(markers.at(1), QPoint(apart, 0));
        // The distance is taken from the stored positions, not from the pixels asked for, because
        // the gap the pair had when placed is part of it. The floor gives the whole number that
        // callers divide by in storedMetres. For a drag of 400 the check below wants more than
        // 380.
        const int pixels =
            int(std::floor(pixelsBetween(locationOf(markers.at(0)), locationOf(markers.at(1)))));
        EXPECT_GT(pixels, apart - 20);
        user::click(fmMainForm->btNameTab);
        EXPECT_TRUE(waitFor([] { return fmPlanTabDetails->isVisible(); }, 2000));
        user::type(fmPlanTabDetails->edMeasurementMtrs, metres);
        user::click(fmPlanTabDetails->btSave);
        // locate moves the table to this plan's record, and asFloat then reads from that record.
        // Without it the value could come from another plan.
        EXPECT_TRUE(fmMainForm->vtPlanDetails->locate("TabSheetNumber", page()->Tag));
        EXPECT_DOUBLE_EQ(fmMainForm->vtPlanDetails->asFloat("MeasurementMtrs"), metres.toDouble());
        return pixels;
    }
    // The plan's button that adds a plan, pressed, and a source chosen from its menu.
    void addPlanFrom(QAction* source) {
        // There are two buttons for adding a plan, and the one on show is used, so this serves for
        // the first plan of a project as well as for later ones. The click opens the menu from
        // which the source is then chosen.
        QAbstractButton* add =
            fmMainForm->btAddPlan->isVisible() ? fmMainForm->btAddPlan : fmMainForm->btNewPlan;
        user::click(add);
        user::chooseInMenu(fmMainForm->puNewTabImage, source);
    }

    // The plan page in front. Clicks, bands, drags and item lookups all go to it, so after a visit
    // to the project page a test must show the plan's tab again before it uses them.
    PlanPage* page() const { return fmMainForm->ActivePlanPage(); }
    QWidget* viewport() const { return page()->scrollBox()->viewport(); }

    // The palette button of a type pressed, its category chosen first in the category bar.
    void choosePaletteType(int type) {
        // The palette shows one category at a time, so the button's page has to be found and
        // brought up before the button can be pressed. The type stays chosen afterwards and each
        // click on the plan places one more, until a test presses the button that unselects it.
        QAbstractButton* button = fmMainForm->PaletteButton(type);
        ASSERT_NE(button, nullptr) << type;
        QWidget* pageOfButton = button;
        // Climbs from the button through its parents. indexOf gives -1 for a widget that is not a
        // page of the palette, so the loop ends at the page that holds the button, or at null when
        // there is none.
        while (pageOfButton && fmMainForm->pcComponents->indexOf(pageOfButton) < 0)
            pageOfButton = pageOfButton->parentWidget();
        ASSERT_NE(pageOfButton, nullptr) << type;
        const QString category =
            fmMainForm->pcComponents->tabText(fmMainForm->pcComponents->indexOf(pageOfButton));
        QAbstractButton* chooser = nullptr;
        // The category bar's button is matched to the palette page by its caption, so the two
        // texts have to be the same for a category to be reachable.
        for (QAbstractButton* b : fmMainForm->plPaletteCategories->findChildren<QAbstractButton*>())
            if (b->text() == category)
                chooser = b;
        ASSERT_NE(chooser, nullptr) << category.toStdString();
        user::click(chooser);
        ASSERT_EQ(fmMainForm->pcComponents->currentWidget(), pageOfButton);
        user::click(button);
        ASSERT_EQ(fmMainForm->plSelectedComponent->Tag, type);
    }
    // A click on the bare plan at a shown point.
    void clickPlan(QPoint shown) {
        // The pointer first goes to a spot 30 pixels up and to the left, so the click follows a
        // real movement, as it does with a hand. What the click does depends on whether a palette
        // type is chosen.
        window_mouse::move(viewport(), shown + QPoint(-30, -30));
        window_mouse::click(viewport(), shown);
    }
    // A point in the viewport's own coordinates, for the mouse. Only the size is taken from the
    // item's rectangle; the position is the shown one. middleOf below gives the same middle in the
    // plan's stored coordinates, and the two must not be mixed.
    QPoint shownMiddle(const QString& name) const {
        const QRect r = page()->itemRect(name);
        return page()->shownItemPosition(name) + QPoint(r.width() / 2, r.height() / 2);
    }
    // Adds the item to the selection, or starts one. The target is worked out first; then the
    // pointer goes to the corner of the viewport and comes back, so it enters the item afresh even
    // when the last action ended on it. Ctrl is held for both press and release.
    void ctrlClick(const QString& name) {
        const QPoint at = shownMiddle(name);
        window_mouse::move(viewport(), QPoint(2, 2));
        window_mouse::move(viewport(), at);
        window_mouse::press(viewport(), at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport(), at, Qt::LeftButton, Qt::ControlModifier);
    }
    // A drag with Shift held selects what the rectangle covers. Both points are viewport
    // coordinates, and the drag has to start on bare plan, clear of any item.
    void band(QPoint from, QPoint to) {
        window_mouse::drag(viewport(), from, to, Qt::LeftButton, Qt::ShiftModifier);
    }
    // The start point is read once, before the button goes down, and the end is counted from it,
    // so the item's own movement during the drag does not shift the goal.
    void dragItem(const QString& name, QPoint by) {
        const QPoint from = shownMiddle(name);
        window_mouse::move(viewport(), from + QPoint(-40, -40));
        window_mouse::drag(viewport(), from, from + by);
    }
    // Does nothing but check when the selection window is already hidden, so a test may call it
    // without knowing whether an earlier action closed the window.
    static void closeSelection() {
        if (fmSelectedComponents->isVisible())
            user::click(fmSelectedComponents->btClose);
        ASSERT_FALSE(fmSelectedComponents->isVisible());
    }
    // The names in the selection's own order. That order matters for cable paths, where
    // connectAsCablePath compares it with the expected list item by item.
    QStringList selectionMembers() const {
        QStringList names;
        for (const SelectionKey& k : fmSelectedComponents->selection().members())
            names << k.name;
        return names;
    }

    // The names of the placed components of a type, in component number order.
    QStringList namesOfType(int type, int plan = 0) const {
        // A plan number of 0 takes the components of all plans. As the names come in number order,
        // the last one is the component of that type placed most recently, which the extension of
        // a cable path relies on.
        const VirtualTable& t = *fmMainForm->vtPlacedComponents;
        const TableField typeId(t, "ComponentTypeID"), planTag(t, "TabLocationTag"),
            name(t, "Name");
        QStringList names;
        for (int r = 0; r < t.recordCount(); ++r)
            if (typeId.intAt(t, r) == type && (plan == 0 || planTag.intAt(t, r) == plan))
                names << name.textAt(t, r);
        return names;
    }
    // The stored corner of a component, in plan coordinates. locate moves the table's current
    // record as a side effect, so a value read from the current record afterwards belongs to this
    // component.
    QPoint locationOf(const QString& name) const {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        EXPECT_TRUE(t.locate("Name", name)) << name.toStdString();
        return QPoint(t.asInteger("LocationX"), t.asInteger("LocationY"));
    }
    // Where lines join a component: the middle of its picture.
    QPoint middleOf(const QString& name) const {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        EXPECT_TRUE(t.locate("Name", name)) << name.toStdString();
        // Whole-number halving: a picture of 50 pixels gives 25, one of 49 gives 24. Expected
        // cable runs are measured between these points, so they have to follow the same rule as
        // the lines.
        const int half = t.asInteger("GlyphSize") / 2;
        return QPoint(t.asInteger("LocationX") + half, t.asInteger("LocationY") + half);
    }
    // The code of the cost item that a cable path has given to the component, or an empty text
    // when it has none.
    QString componentItem(const QString& name) const {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        EXPECT_TRUE(t.locate("Name", name)) << name.toStdString();
        return t.asString("CableSubComponentID");
    }
    static double pixelsBetween(QPoint a, QPoint b) {
        return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
    }

    // A cable path through the named components: the selection made with Ctrl+clicks, the
    // path's name and width typed into the line configuration, the connection pressed again.
    void makeCablePath(const QString& id, const QStringList& names, const QString& width) {
        // The order of the clicks is the order of the path: the runs are measured from each name
        // to the next. No selection may be open beforehand, or its members would come first.
        for (const QString& name : names)
            ctrlClick(name);
        connectAsCablePath(id, names, width);
    }
    // The components selected made a cable path: its name and width typed into the line
    // configuration, the connection pressed again.
    void connectAsCablePath(const QString& id, const QStringList& names, const QString& width) {
        // Compared in order, not as a set. A selection with the right members in another order
        // would join them by other runs, and every expected length after this would be wrong.
        ASSERT_EQ(selectionMembers(), names);
        // The first press sets the line configuration to cable paths and opens it; with cable
        // paths set already the user opens it himself to name the next path.
        user::click(fmLineConfiguration->cbLinePath->currentIndex() == 10
                        ? fmSelectedComponents->btLineConfiguration
                        : fmSelectedComponents->btConnectWithCablePath);
        ASSERT_TRUE(waitFor([] { return fmLineConfiguration->isVisible(); }, 2000));
        ASSERT_EQ(fmLineConfiguration->cbLinePath->currentIndex(), 10);
        user::type(fmLineConfiguration->edLineText, id);
        // The width is set by its two buttons only.
        TfmLineConfiguration& config = *fmLineConfiguration;
        user::stepTo(config.edLineWidth, config.btIncLineWidth, config.btDecLineWidth,
                     width.toInt());
        user::click(fmSelectedComponents->btConnectWithCablePath);
        // The cable window comes up active when the path is made. The events still queued are then
        // worked off, so that the window's fields show the new path before its name is read.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fmCableCalculations));
        QCoreApplication::processEvents();
        ASSERT_EQ(fmCableCalculations->edCablePathID->text(), id);
    }

    // (ComponentName CableLength) of the cable calculations window's rows.
    QStringList junctionRows() const {
        // The rows alternate: component, run, component. Three components make five rows, with
        // allowances at 0, 2 and 4 and measured runs at 1 and 3. A length without decimals is
        // written plainly, so a component with no allowance yet ends in " 0".
        const VirtualTable& j = *fmCableCalculations->vtCablePathJunctions;
        QStringList rows;
        for (int r = 0; r < j.recordCount(); ++r)
            rows << QString("%1 %2")
                        .arg(TableField(j, "ComponentName").textAt(j, r))
                        .arg(TableField(j, "CableLength").floatAt(j, r));
        return rows;
    }

    // Reads the file that the main window names as last loaded or saved, so it follows the program
    // to whatever file the latest save used.
    QStringList savedLines() const {
        QStringList lines;
        EXPECT_TRUE(readTextLines(pathOf(fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text()),
                                  lines, ProjectFileLimit));
        return lines;
    }
    // The file's lines that begin with a record keyword.
    static QStringList records(const QStringList& lines, const QString& keyword) {
        // The comma is part of the match, so a longer keyword that merely starts with the same
        // letters is not counted.
        QStringList found;
        for (const QString& line : lines)
            if (line.startsWith(keyword + ","))
                found << line;
        return found;
    }

    // A snapshot of the project's five tables as plain text. It holds copies, so it outlives the
    // windows and their tables and can be compared with those of a freshly started program.
    struct Tables {
        QStringList plans, components, lines, items, orders;
    };
    static Tables projectTables() {
        // The values fill the struct by position. All five members have the same type, so a
        // swapped pair would compile; keep this order and that of the members in step.
        return {tableRows(*fmMainForm->vtPlanDetails), tableRows(*fmMainForm->vtPlacedComponents),
                tableRows(*fmMainForm->vtPlacedLines), tableRows(*fmMainForm->vtAdditionalItems),
                tableRows(*fmMainForm->vtOrderComments)};
    }
    // The first argument is the expected side in the messages. EXPECT_ rather than ASSERT_ lets
    // one difference in each table be reported in a single run.
    static void expectSameTables(const Tables& a, const Tables& b) {
        EXPECT_TRUE(sameRows("vtPlanDetails", a.plans, b.plans));
        EXPECT_TRUE(sameRows("vtPlacedComponents", a.components, b.components));
        EXPECT_TRUE(sameRows("vtPlacedLines", a.lines, b.lines));
        EXPECT_TRUE(sameRows("vtAdditionalItems", a.items, b.items));
        EXPECT_TRUE(sameRows("vtOrderComments", a.orders, b.orders));
    }

    // A profile of the data export chosen in the window's list and exported under its own name
    // to the quote folder, with its title row; the file's records as a spreadsheet reads them,
    // each joined by "|" (so a value that split into two columns shows).
    QStringList exportProfile(const QString& profile) {
        // The export window is opened only when it is not open yet, so several profiles can be
        // exported one after the other. It stays open afterwards, and the caller closes it.
        if (!fmDataExport->isVisible())
            user::click(fmMainForm->btDataExport);
        activated(fmDataExport);
        // The button is pressed only while it is shown, so later calls use the list of profiles
        // that the first call loaded.
        if (fmDataExport->btLoadSampleProfiles->isVisible())
            user::click(fmDataExport->btLoadSampleProfiles);
        QListWidget* profiles = fmDataExport->lbSavedExportsSorted;
        // Exactly one entry must match. On any other count an empty list goes back, and the
        // caller's own check on the number of rows stops the test.
        const QList<QListWidgetItem*> found = profiles->findItems(profile, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << profile.toStdString();
        if (found.size() != 1)
            return {};
        check_list_mouse::clickText(profiles, found.first());
        EXPECT_EQ(fmDataExport->edSelectedProfile->text(), profile);
        user::tick(fmDataExport->cbTitlesRecord, true);
        const QString file = "Quotes/" + profile + ".CSV";
        // The answer to the file dialog is laid ready before the click, because the dialog is
        // asked and answered while the click is still being handled. verifyAllUsed then fails the
        // test if no dialog came.
        dialogs().expectFile(pathOf(file));
        user::click(fmDataExport->btExportData);
        dialogs().verifyAllUsed();
        QStringList rows;
        // Read as Latin-1, one character for each byte. The first record is the title row, ticked
        // above, so the data begins at index 1.
        for (const QStringList& record : readCsv(QString::fromLatin1(readFile(file))))
            rows << record.join('|');
        return rows;
    }

    // A fixed time to start from, which makes texts that hold the time predictable: the price
    // notice in the workshop job is expected to show exactly this day and hour.
    QDateTime now{QDate(2026, 3, 9), QTime(8, 30, 0)};
    // Optional, because a trace can be neither copied nor assigned, only ended and made anew for
    // the next step. It lives as long as the fixture, so a failure in TearDown still carries the
    // name of the last step.
    std::optional<::testing::ScopedTrace> trace;
};

// A drawing of a ground floor: walls in black on white.
QImage groundFloorDrawing() {
    // The size is read back from the plan's record after the import, which shows that the whole
    // picture was taken. Change it here and in those checks together.
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 6));
    p.drawRect(40, 40, 1120, 720);
    p.drawLine(600, 40, 600, 500);
    return image;
}

// The longest path through the cable windows. The marked scale gives the expected runs, the runs
// and typed allowances give the totals, and those same totals are looked for in the window, in the
// stored line ends and in the exported files. A value wrong early on therefore shows up in several
// places.
TEST_F(ContractorJob, AHouseFromANewProjectToTheSameFileOpenedByAFreshProgram) {
    step("start the program");
    startProgram();
    if (HasFatalFailure())
        return;

    step("new project from the start-up window, with the client's details");
    newProject("Harbour View", "R. Okafor");
    user::type(fmMainForm->edClientPhoneNumber, "09 555 0142");
    user::type(fmMainForm->edClientAddress1, "12 Wharf Road");
    // A line with letters the code page has not: the file must keep them.
    const QStringList work = {
        "Rewire ground floor",
        QString::fromUtf8("Przew\u00F3d \u0142\u0105cz\u0105cy 2.5 mm\u00B2")};
    user::typeLines(fmMainForm->moDescriptionOfWork, work);
    EXPECT_EQ(fmMainForm->moDescriptionOfWork->toPlainText(), work.join('\n'));
    EXPECT_EQ(fmMainForm->edClientName->text(), "R. Okafor");
    // The main form's Tag counts the changes not yet saved. Saving and opening bring it back to 0,
    // and the later steps use it to show that exporting or merely looking changes nothing.
    EXPECT_GT(fmMainForm->Tag, 0) << "typed details count as changes";

    step("a plan from a PNG drawing, the whole picture");
    ASSERT_TRUE(groundFloorDrawing().save(pathOf("Drawings/ground.png")));
    // Both dialogs of the import get their answers before the action that raises them: the file
    // before the menu choice, the question about the whole image before its button is pressed.
    dialogs().expectFile(pathOf("Drawings/ground.png"));
    addPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    ASSERT_TRUE(waitFor([] { return fmScreenCapture->isVisible(); }, 2000));
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    user::click(fmScreenCapture->btUseWholeImage);
    dialogs().verifyAllUsed();
    PlanPage* ground = page();
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(fmMainForm->vtPlanDetails->recordCount(), 1);
    EXPECT_EQ(fmMainForm->vtPlanDetails->asInteger("ImageWidth"), 1200);
    EXPECT_EQ(fmMainForm->vtPlanDetails->asInteger("ImageHeight"), 800);
    namePlan("Ground Floor");

    step("the scale: the marker pair placed, the second dragged 400 pixels on, 8 m typed");
    // The result is the divisor for every expected run in this test. If it were exactly 400, 200
    // pixels between two sockets would be 4.0 m.
    const int markerPixels = markScale(QPoint(100, 600), 400, "8");
    ASSERT_GT(markerPixels, 0);

    step("components of three types placed with the palette");
    choosePaletteType(1001); // Single Socket
    // The order of the clicks fixes the component numbers and so the order in which namesOfType
    // lists the sockets. The cable path below runs through them in this order.
    for (const QPoint p : {QPoint(200, 200), QPoint(400, 200), QPoint(400, 400)})
        clickPlan(p);
    choosePaletteType(1011); // One Gang Switch
    clickPlan(QPoint(800, 200));
    choosePaletteType(1022); // Ceiling Light
    for (const QPoint p : {QPoint(800, 400), QPoint(1000, 400)})
        clickPlan(p);
    // Until the type is unselected, a click on the plan would go on placing components, so this
    // comes before any selecting.
    user::click(fmMainForm->btUnSelectComponent);
    const QStringList sockets = namesOfType(1001);
    const QStringList switches = namesOfType(1011);
    const QStringList lights = namesOfType(1022);
    ASSERT_EQ(sockets.size(), 3);
    ASSERT_EQ(switches.size(), 1);
    ASSERT_EQ(lights.size(), 2);

    step("a band selection over the sockets and a Ctrl+click on the switch");
    // The rectangle from 170 to 450 surrounds the sockets, clicked between 200 and 400, and leaves
    // out the switch at 800. The Ctrl+click that follows shows that a band selection can be added
    // to.
    band(QPoint(170, 170), QPoint(450, 450));
    ASSERT_TRUE(waitFor([] { return fmSelectedComponents->isVisible(); }, 2000));
    EXPECT_EQ(selectionMembers().size(), 3);
    ctrlClick(switches.at(0));
    EXPECT_EQ(selectionMembers().size(), 4);
    EXPECT_TRUE(selectionMembers().contains(switches.at(0)));
    user::click(fmSelectedComponents->btClose);
    ASSERT_FALSE(fmSelectedComponents->isVisible());

    step("the first cable path, through the sockets, with allowances typed into every row");
    makeCablePath("Kitchen ring", sockets, "2");
    // Taken from the stored positions rather than from the clicked points. The expected runs are
    // worked out from where the program put the sockets, so they hold even when a component does
    // not sit exactly under the pointer.
    const QPoint s0 = middleOf(sockets.at(0));
    const QPoint s1 = middleOf(sockets.at(1));
    const QPoint s2 = middleOf(sockets.at(2));
    const double run1 = storedMetres(pixelsBetween(s0, s1), 8, markerPixels);
    const double run2 = storedMetres(pixelsBetween(s1, s2), 8, markerPixels);
    // Three sockets and the two runs between them.
    ASSERT_EQ(fmCableCalculations->vtCablePathJunctions->recordCount(), 5);
    // Priced with the 2.5 mm cable, chosen from the cost item box, before the allowances.
    user::tick(fmCableCalculations->cbSetCostCodeforCableRun, true);
    {
        // The box shows longer texts, so the entry is found by the code it contains and chosen by
        // its full text. The entry's data must then be the bare code, which is what the path
        // stores.
        QComboBox* items = fmCableCalculations->cbCostItemLookup;
        const int at = items->findText("CAB-25", Qt::MatchContains);
        ASSERT_GE(at, 0);
        user::choose(items, items->itemText(at));
        EXPECT_EQ(items->currentData().toString(), "CAB-25");
    }
    TCRDBGrid* grid = fmCableCalculations->dgCablePathJunctions;
    // The component rows take the allowances; one left with Enter, the next with the mouse.
    user::typeInCell(grid, 0, "CableLength", "0.5", user::Leave::Enter);
    user::typeInCell(grid, 2, "CableLength", "0.7", user::Leave::Mouse, "ItemOrder");
    user::typeInCell(grid, 4, "CableLength", "1.2", user::Leave::Enter);
    // A click in another row leaves the row edited last, so the rows read back below hold what was
    // typed rather than an edit still open.
    grid_input::clickCell(grid, 1, "ItemOrder");
    const QStringList firstRows = junctionRows();
    EXPECT_EQ(firstRows.at(0), sockets.at(0) + " 0.5");
    EXPECT_EQ(firstRows.at(2), sockets.at(1) + " 0.7");
    EXPECT_EQ(firstRows.at(4), sockets.at(2) + " 1.2");
    // Everything after the first blank is read as the length, which works because component names
    // hold no blank. The runs are compared as numbers within a tiny margin, since a tenth has no
    // exact binary form.
    EXPECT_NEAR(firstRows.at(1).section(' ', 1).toDouble(), run1, 1e-9)
        << firstRows.at(1).toStdString();
    EXPECT_NEAR(firstRows.at(3).section(' ', 1).toDouble(), run2, 1e-9)
        << firstRows.at(3).toStdString();
    // The allowances come to 2.4 m. With two runs of 4.0 m each, the label would read "10.40".
    const double firstTotal = 0.5 + 0.7 + 1.2 + run1 + run2;
    EXPECT_EQ(fmCableCalculations->lbJunctionsTotal->text(), QString::number(firstTotal, 'f', 2));
    // The window stays open beside the plan for the next path.
    ASSERT_FALSE(fmSelectedComponents->isVisible()) << "the cable window shows alone";

    step("the second cable path, switch to the lights, selected with a band while the first "
         "path's window is still open");
    // Only the line configuration is closed. The cable window stays open on purpose, so that the
    // second path is made while the first one's rows are still on show.
    user::click(fmLineConfiguration->btClose);
    ASSERT_FALSE(fmLineConfiguration->isVisible());
    activated(fmMainForm);
    // The rectangle surrounds the switch and both lights and none of the sockets. The band has
    // made the selection already, so the path is connected without Ctrl+clicks, and the members
    // are expected in component number order.
    band(QPoint(730, 130), QPoint(1070, 470));
    ASSERT_TRUE(waitFor([] { return fmSelectedComponents->isVisible(); }, 2000));
    connectAsCablePath("Lights", {switches.at(0), lights.at(0), lights.at(1)}, "1");
    ASSERT_EQ(fmCableCalculations->vtCablePathJunctions->recordCount(), 5);
    // The new path has its own pen and no cost item of the first.
    EXPECT_EQ(fmCableCalculations->edLineWidth->text(), "1");
    EXPECT_FALSE(fmCableCalculations->cbSetCostCodeforCableRun->isChecked());
    {
        // The plan's list of paths holds both, each with its own length.
        QTabWidget* pages = fmCableCalculations->pcCablePathDetails;
        user::showTab(pages, pages->widget(1));
        const VirtualTable& paths = *fmCableCalculations->vtCablePathsForPlan;
        QStringList ids;
        for (int r = 0; r < paths.recordCount(); ++r)
            ids << TableField(paths, "CablePathID").textAt(paths, r);
        // Sorted because the step asks which paths are listed, not in what order.
        ids.sort();
        EXPECT_EQ(ids, QStringList({"Kitchen ring", "Lights"}));
        // Back to the first page, which holds the grid that the allowances are typed into next.
        user::showTab(pages, pages->widget(0));
    }
    // The component rows again, three allowances of 0.3 m, which make the 0.9 in the expected
    // total below. Both ways of leaving a cell are used here too.
    for (const int row : {0, 2, 4})
        user::typeInCell(grid, row, "CableLength", "0.3",
                         row == 2 ? user::Leave::Mouse : user::Leave::Enter, "ItemOrder");
    grid_input::clickCell(grid, 1, "ItemOrder");
    const double run3 = storedMetres(
        pixelsBetween(middleOf(switches.at(0)), middleOf(lights.at(0))), 8, markerPixels);
    const double run4 = storedMetres(pixelsBetween(middleOf(lights.at(0)), middleOf(lights.at(1))),
                                     8, markerPixels);
    const double secondTotal = 0.9 + run3 + run4;
    EXPECT_EQ(fmCableCalculations->lbJunctionsTotal->text(), QString::number(secondTotal, 'f', 2));
    user::click(fmCableCalculations->btClose);
    closeSelection();

    step("the first path extended to a fourth socket, its window shown, then reduced again");
    choosePaletteType(1001);
    clickPlan(QPoint(200, 400));
    user::click(fmMainForm->btUnSelectComponent);
    // The highest number of its type, so the socket just placed.
    const QString fourth = namesOfType(1001).last();
    // One member is enough to find the path: the next button takes in all its components. The new
    // socket is added only after that, so the extension knows which path it belongs to and starts
    // from its last socket, s2.
    ctrlClick(sockets.at(0));
    user::click(fmSelectedComponents->btSelectAllOnCablePath);
    ASSERT_EQ(fmSelectedComponents->lbSelectedCablePath->text(), "Kitchen ring");
    ctrlClick(fourth);
    user::click(fmSelectedComponents->btExtendCablePath);
    // The selection is closed before the palette's button opens the cable window, so the window is
    // reached here by the other way a user has, not from the selection.
    user::click(fmSelectedComponents->btClose);
    palette::pressCableSpecifications();
    const double run5 = storedMetres(pixelsBetween(s2, middleOf(fourth)), 8, markerPixels);
    {
        const QStringList rows = junctionRows();
        ASSERT_EQ(rows.size(), 7) << rows.join(" | ").toStdString();
        // What was typed before the extension stands, and the new run is measured.
        EXPECT_EQ(rows.mid(0, 5), firstRows);
        EXPECT_NEAR(rows.at(5).section(' ', 1).toDouble(), run5, 1e-9) << rows.at(5).toStdString();
        EXPECT_EQ(rows.at(6), fourth + " 0");
    }
    // The new component's row starts at 0 and takes its own allowance. The total must then grow by
    // the run and this 0.4 and by nothing else.
    user::typeInCell(grid, 6, "CableLength", "0.4", user::Leave::Mouse, "ItemOrder");
    EXPECT_EQ(fmCableCalculations->lbJunctionsTotal->text(),
              QString::number(firstTotal + run5 + 0.4, 'f', 2));
    user::click(fmCableCalculations->btClose);
    // The way back: the whole path is selected from one of its sockets and shortened by one step.
    // The rows must equal the earlier list exactly, so the run to the fourth socket and its typed
    // 0.4 go together.
    ctrlClick(sockets.at(0));
    user::click(fmSelectedComponents->btSelectAllOnCablePath);
    user::click(fmSelectedComponents->btReduceCablePath);
    user::click(fmSelectedComponents->btClose);
    palette::pressCableSpecifications();
    EXPECT_EQ(junctionRows(), firstRows) << "the reduction takes back only the newest segment";
    user::click(fmCableCalculations->btClose);

    step("the markup factor typed on the project page, the totals read back");
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    user::type(fmMainForm->edProjectMarkup, "1.125");
    // Marked up to the cent, ties to the even cent: 65 x 1.125 = 73.125 -> 73.12 a socket,
    // 50 x 1.125 = 56.25 the switch, 35 x 1.125 = 39.375 -> 39.38 a light; the markers are not
    // priced.
    EXPECT_EQ(fmMainForm->dtComponentsTotal->text(), "$427.49"); // 4 x 73.12 + 56.25 + 2 x 39.38
    // The same amount as the components: there are no additional items yet, and the price of the
    // cable path is not part of this total.
    EXPECT_EQ(fmMainForm->dtProjectTotal->text(), "$427.49");
    user::showTab(fmMainForm->pcPlans, ground);

    step("save the project");
    user::click(fmMainForm->btSaveProject);
    EXPECT_EQ(fmMainForm->Tag, 0);
    const QString savedName = fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text();
    ASSERT_FALSE(savedName.isEmpty());
    // The exact bytes are kept, so that after the reopening the test can show that opening alone
    // does not write to the file.
    const QByteArray saved = readFile(savedName);
    const QStringList lines = savedLines();
    ASSERT_FALSE(lines.isEmpty());
    // Each end of the first path keeps its allowance and the first end of a segment its run.
    const VirtualTable& ends = *fmMainForm->vtPlacedLines;
    const TableField pathId(ends, "CablePathID"), allowance(ends, "CableLengthComponent"),
        run(ends, "CableLengthRun"), costItem(ends, "CableSubComponentID"),
        lineWidth(ends, "LineWidth"), lineTag(ends, "LineTag"), otherEnd(ends, "OtherEndTag");
    // The middle socket belongs to two segments and so has two line ends. The sum over the four
    // ends equals the window's total only if its allowance of 0.7 is stored at one of them and not
    // at both.
    double pathMetres = 0;
    int pathEnds = 0;
    for (int r = 0; r < ends.recordCount(); ++r)
        if (pathId.textAt(ends, r) == "Kitchen ring") {
            ++pathEnds;
            pathMetres += allowance.floatAt(ends, r) + run.floatAt(ends, r);
        }
    EXPECT_EQ(pathEnds, 4);
    // The first path and its sockets carry its cable (held by the path's first end and the
    // second end of each segment); the second path and its lights none.
    for (int r = 0; r < ends.recordCount(); ++r) {
        const QString id = pathId.textAt(ends, r);
        const QString item = costItem.textAt(ends, r);
        const int width = lineWidth.intAt(ends, r);
        const int tag = lineTag.intAt(ends, r);
        // The two ends of a segment name each other, and the one with the higher tag is the
        // second. With ends numbered 1000000 to 1000003 the code is expected at 1000000, 1000001
        // and 1000003, and 1000002 stays blank.
        const bool secondEnd = tag > otherEnd.intAt(ends, r);
        if (id == "Kitchen ring") {
            EXPECT_EQ(item, secondEnd || tag == 1000000 ? "CAB-25" : "") << tag;
            EXPECT_EQ(width, 2) << tag;
        } else if (id == "Lights") {
            EXPECT_EQ(item, "") << r;
            EXPECT_EQ(width, 1) << r;
        }
    }
    for (const QString& name : sockets.mid(0, 3))
        EXPECT_EQ(componentItem(name), "CAB-25") << name.toStdString();
    for (const QString& name : lights)
        EXPECT_EQ(componentItem(name), "") << name.toStdString();
    EXPECT_EQ(componentItem(fourth), "") << "the reduction took the fourth socket off the path";
    EXPECT_NEAR(pathMetres, firstTotal, 1e-9);
    EXPECT_EQ(records(lines, "PLAN").size(), 1) << saved.left(400).toStdString();

    step("the cable runs exported by their sample profiles and read back as CSV");
    {
        // The path's metres at 1.80 a metre and the cable's 20 % margin; the lights' path has no
        // cost item and so no price.
        const QStringList runs = exportProfile("Cable Runs");
        // The title row and one row for each path. The length and price are given as doubles and
        // so compared within the tolerance: a path of 10.4 m would cost 10.4 x 1.8 x 1.2 = 22.464.
        ASSERT_EQ(runs.size(), 3) << runs.join('\n').toStdString();
        EXPECT_EQ(runs.at(0), "Plan|Cable Path|Code|Description|Length|Price");
        EXPECT_TRUE(sameCells(runs.at(1), {"Ground Floor", "Kitchen ring", "CAB-25",
                                           "TPS cable 2.5mm", firstTotal, firstTotal * 1.8 * 1.2}));
        EXPECT_TRUE(sameCells(runs.at(2), {"Ground Floor", "Lights", "", "", secondTotal, ""}));
        const QStringList byCode = exportProfile("Cable by Cost Code");
        ASSERT_EQ(byCode.size(), 4) << byCode.join('\n').toStdString();
        EXPECT_EQ(byCode.at(0), "Plan|Code|Description|Length|Cost|Price");
        // The table's blank row, where a plan without a name would add up.
        EXPECT_EQ(byCode.at(1), "|||||");
        EXPECT_TRUE(sameCells(byCode.at(2), {"", "CAB-25", "TPS cable 2.5mm", firstTotal,
                                             firstTotal * 1.8, firstTotal * 1.8 * 1.2}));
        // The row for the plan adds up the length of both paths, but the cost and price come from
        // the first alone, since the path to the lights has no cost item.
        EXPECT_TRUE(sameCells(byCode.at(3), {"Ground Floor", "", "", firstTotal + secondTotal,
                                             firstTotal * 1.8, firstTotal * 1.8 * 1.2}));
        user::click(fmDataExport->btClose);
        EXPECT_EQ(fmMainForm->Tag, 0) << "an export is no change of the project";
    }
    // Taken while the windows still exist and after the last change, so that it matches the saved
    // file.
    const Tables before = projectTables();

    step("close, and open the same file from the recent list of a fresh program");
    // Closing first runs the program's own exit, which writes the settings that the next start
    // reads. It must also be accepted without a question about unsaved changes. Only then are the
    // windows destroyed.
    ASSERT_TRUE(fmMainForm->close());
    destroyWindows();
    // An hour passes between the runs. A saved file carries the time of its save, so if the
    // opening rewrote the file, its text would differ from the bytes kept above.
    now = now.addSecs(3600);
    startProgram();
    if (HasFatalFailure())
        return;
    openRecentProject("Harbour View");
    ASSERT_FALSE(fmStartUpWindow->isVisible());
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Harbour View");
    EXPECT_EQ(fmMainForm->edClientName->text(), "R. Okafor");
    EXPECT_EQ(fmMainForm->moDescriptionOfWork->toPlainText(), work.join('\n'));
    EXPECT_EQ(fmMainForm->Tag, 0) << "an opened project has no unsaved change";
    expectSameTables(before, projectTables());
    EXPECT_TRUE(sameText(saved, readFile(savedName))) << "the open rewrote the file";

    step("nothing to save after the open: the save button waits for a change");
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
}

TEST_F(ContractorJob, AnUpperFloorFromAPdfArrangedAndMovedToAnotherPlan) {
    step("start the program, with the PDF-to-image program of this build beside it");
    // The converter is linked in before the program starts. The test document has an upright page
    // and a landscape one, so the size of the imported picture tells which page was taken.
    QDir().mkpath(pathOf("KRX"));
    ASSERT_TRUE(QFile::link(builtKrxProgram(), pathOf("KRX/KRX")));
    ASSERT_TRUE(writeTestPdf(pathOf("Drawings/upper.pdf"), {{210, 297}, {297, 210}}));
    startProgram();
    if (HasFatalFailure())
        return;
    newProject("Cliff Road", "T. Ngata");

    step("a plan from page 2 of a two-page PDF, the first import since the program started");
    dialogs().expectFile(storedPath(pathOf("Drawings/upper.pdf")));
    addPlanFrom(fmMainForm->puSelectImageFromPDFDocument);
    ASSERT_TRUE(waitFor([] { return fmPDFExtractOptions->isVisible(); }, 2000));
    user::click(fmPDFExtractOptions->btExtract);
    // A long wait, because a separate program is started to turn the pages into pictures.
    ASSERT_TRUE(waitFor([] { return fmImageChoices->isVisible(); }, 20000));
    ASSERT_EQ(fmImageChoices->vtImageList->recordCount(), 2);
    // Counted from 0, so this is the picture of page 2.
    TImage* second = fmImageChoices->sampleImage(1);
    ASSERT_NE(second, nullptr);
    // Near the thumbnail's corner: its middle may lie below the chooser's visible part.
    const QPoint thumb(20, 20);
    // The chooser covers the plan area, the first time since the start too.
    EXPECT_GE(fmImageChoices->width(), fmMainForm->pcPlans->width() - 2);
    EXPECT_GE(fmImageChoices->height(), fmMainForm->pcPlans->height() - 2);
    // A double click on a covered or scrolled-away spot would reach another widget, so the point
    // is checked to be visible before the mouse is used.
    ASSERT_TRUE(second->visibleRegion().contains(thumb));
    user::activateWindowOf(second);
    window_mouse::move(second, thumb);
    // The event is sent to the window that holds the picture, with the point converted to that
    // window's coordinates, so it finds its way to the widget as a real click does.
    QTest::mouseDClick(window_mouse::windowOf(second), Qt::LeftButton, Qt::NoModifier,
                       window_mouse::inWindow(second, thumb));
    ASSERT_TRUE(waitFor([] { return fmScreenCapture->isVisible(); }, 5000));
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    user::click(fmScreenCapture->btUseWholeImage);
    dialogs().verifyAllUsed();
    PlanPage* upper = page();
    ASSERT_NE(upper, nullptr);
    // The landscape page at the options' 110 dots per inch: 297 x 210 mm.
    EXPECT_NEAR(fmMainForm->vtPlanDetails->asInteger("ImageWidth"), 297 / 25.4 * 110, 3);
    EXPECT_NEAR(fmMainForm->vtPlanDetails->asInteger("ImageHeight"), 210 / 25.4 * 110, 3);
    namePlan("Upper Floor");

    step("the scale marked on the PDF plan");
    const int markerPixels = markScale(QPoint(100, 700), 500, "10");
    ASSERT_GT(markerPixels, 0);

    step("a second plan without a picture");
    addPlanFrom(fmMainForm->puNoImageForNewTab);
    namePlan("Garage");
    PlanPage* garage = page();
    ASSERT_NE(garage, upper);
    // The new plan is in front after it was added, so the upper floor has to be shown again before
    // anything is placed on it.
    user::showTab(fmMainForm->pcPlans, upper);
    ASSERT_EQ(page(), upper);

    step("three data points and a TV point placed on the upper floor");
    choosePaletteType(1031);
    // Three different heights and uneven gaps, so that both the alignment and the spacing have
    // something to change.
    for (const QPoint p : {QPoint(200, 200), QPoint(330, 260), QPoint(520, 230)})
        clickPlan(p);
    choosePaletteType(1032);
    clickPlan(QPoint(760, 300));
    user::click(fmMainForm->btUnSelectComponent);
    const QStringList points = namesOfType(1031);
    const QStringList tv = namesOfType(1032);
    ASSERT_EQ(points.size(), 3);
    ASSERT_EQ(tv.size(), 1);

    step("the data points selected with a band, aligned horizontally and spaced evenly");
    // The band ends at 600 and leaves out the TV point at 760, which is added later by itself.
    band(QPoint(150, 150), QPoint(600, 320));
    ASSERT_TRUE(waitFor([] { return fmSelectedComponents->isVisible(); }, 2000));
    QStringList members = selectionMembers();
    ASSERT_EQ(members.size(), 3);
    // The first member of the selection is the one the others are aligned to. Its position is read
    // before the button is pressed, so the check also shows that it stayed where it was.
    const QPoint reference = locationOf(members.first());
    // Both boxes are set, not just the wanted one, so the result does not depend on how the window
    // was left.
    user::tick(fmSelectedComponents->cbAlignVert, false);
    user::tick(fmSelectedComponents->cbAlignHoriz, true);
    user::click(fmSelectedComponents->btAlignDo);
    for (const QString& name : points)
        EXPECT_EQ(locationOf(name).y(), reference.y()) << name.toStdString();
    // The positions after the alignment and before the spacing: the outer two are the fixed ends
    // that the expected middle position is worked out from.
    QList<int> xs;
    for (const QString& name : points)
        xs << locationOf(name).x();
    std::sort(xs.begin(), xs.end());
    user::tick(fmSelectedComponents->cbSpaceHoriz, true);
    user::tick(fmSelectedComponents->cbSpaceVert, false);
    user::click(fmSelectedComponents->btSpaceDo);
    // From the leftmost to the rightmost in equal steps, each rounded down.
    const long double stepX = (xs.last() - xs.first()) / 2.0L;
    QList<int> spaced;
    for (const QString& name : points)
        spaced << locationOf(name).x();
    std::sort(spaced.begin(), spaced.end());
    EXPECT_EQ(spaced, QList<int>({xs.first(), xs.first() + int(std::floor(stepX)),
                                  xs.first() + int(std::floor(2 * stepX))}));

    step("a Ctrl+click adds the TV point; the four move to the plan without a picture");
    ctrlClick(tv.first());
    members = selectionMembers();
    ASSERT_EQ(members.size(), 4);
    // The button opens a menu with an entry for each plan to move to. The right one is found by
    // its text, which holds the plan's caption.
    user::click(fmSelectedComponents->btMoveComponents);
    QAction* toGarage = nullptr;
    for (QAction* a : fmSelectedComponents->puMoveComponents->actions())
        if (a->text() == "Move to: Garage")
            toGarage = a;
    ASSERT_NE(toGarage, nullptr);
    user::chooseInMenu(fmSelectedComponents->puMoveComponents, toGarage);
    // Each component is looked for in three places: its record must name the new plan, the old
    // page must have let go of it and the new page must show it. A move that updated only the
    // table or only the pages would fail here.
    for (const QString& name : members) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(fmMainForm->vtPlacedComponents->locate("Name", name));
        EXPECT_EQ(fmMainForm->vtPlacedComponents->asInteger("TabLocationTag"), garage->Tag);
        EXPECT_FALSE(upper->hasItem(name));
        EXPECT_TRUE(garage->hasItem(name));
    }

    step("save: every plan and component in the file");
    user::click(fmMainForm->btSaveProject);
    EXPECT_EQ(fmMainForm->Tag, 0);
    QStringList lines;
    ASSERT_TRUE(readTextLines(pathOf(fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text()), lines,
                              ProjectFileLimit));
    EXPECT_EQ(records(lines, "PLAN").size(), 2);
}

// The row of a table whose field holds the value, -1 when none.
int rowWith(const VirtualTable& t, const char* field, const QString& value) {
    // Gives the row number in the table's current order, which is what a click on a grid row
    // needs. The value is compared as text and the first match is taken. Callers assert that the
    // result is not negative before they use it.
    for (int r = 0; r < t.recordCount(); ++r)
        if (TableField(t, field).textAt(t, r) == value)
            return r;
    return -1;
}

// Prices are followed from a bill of materials to the printed quote. One unit price, 77.22, is
// worked out in the editor and must come back in the project's totals, in the CSV and, through the
// project total, in the PDF.
TEST_F(ContractorJob, AnOwnComponentPricedFromItsBillOfMaterialsAndTheProjectPages) {
    step("start the program, a new project and a plan without a picture");
    startProgram();
    if (HasFatalFailure())
        return;
    newProject("Bay Cottage", "M. Tane");
    addPlanFrom(fmMainForm->puNoImageForNewTab);
    namePlan("Garden");

    step("a new component type in the editor");
    TfmEditComponentDetails* e = fmEditComponentDetails;
    dialogs().expectMessageText(mbYes, "Ok to Add a New Component ?");
    user::click(fmMainForm->btAddComponent);
    ASSERT_TRUE(waitFor([e] { return e->isVisible(); }, 2000));
    // Adding the component leaves the table on the new record, so its number is read from there.
    // The rest of the test refers to the type by this number.
    const int type = fmMainForm->vtComponents->asInteger("ComponentTypeID");
    EXPECT_EQ(type, 1044) << "the highest number of the suite and one";
    user::type(e->cbComponentCategory->lineEdit(), "LIGHTS");
    user::type(e->edComponentDescription, "Garden Spike Light");
    // The flood light of the suite shows that symbol too.
    dialogs().expectMessage(mbOK, "Image now used on Components");
    user::choose(e->cbImageFiles, "Outdoor Flood Light");
    dialogs().verifyAllUsed();
    // Choosing the symbol posted the type: nothing is left to save.
    EXPECT_FALSE(e->btSaveComponentChanges->isEnabled());
    ASSERT_TRUE(fmMainForm->vtComponents->locate("ComponentTypeID", type));
    EXPECT_EQ(fmMainForm->vtComponents->asString("ComponentDescription"), "Garden Spike Light");

    step("its bill of materials: 12 m of 1.5 mm cable and a flood light, the price from it");
    user::showTab(e->pcComponentTools, e->tsComponentCalculator);
    // Each item is added with a quantity of 1. The flood light keeps it, as the lines of the suite
    // file show further down, while the cable's quantity is changed to 12.
    for (const char* item : {"CAB-15", "FLOOD-30"}) {
        const int row = rowWith(*fmMainForm->vtSubComponents, "SubComponentID", item);
        ASSERT_GE(row, 0) << item;
        user::clickRow(e->dgSubComponentsDefinition, row);
        user::click(e->btAddToBOM);
    }
    VirtualTable& bom = *fmMainForm->vtSubComponentsBOM;
    ASSERT_EQ(bom.recordCount(), 2);
    // The row is looked up by its code, so the test does not depend on the order in which the bill
    // of materials lists its items.
    user::typeInCell(e->dgSubComponentsBOM, rowWith(bom, "SubComponentID", "CAB-15"), "Qty", "12");
    user::click(e->btBOMRecalculate);
    // 1.30 x 12 = 15.60 with its 20 % margin 18.72; 45.00 with its 30 % margin 58.50.
    EXPECT_EQ(e->componentBOMTotal(), Currency::fromDouble(77.22));
    user::click(e->btUpdatePriceFromCalculator);
    // Read from the component's current record. This shows that the calculated total has become
    // the type's price, and not only a figure in the calculator.
    EXPECT_EQ(fmMainForm->vtComponents->asCurrency("StandardRate"), Currency::fromDouble(77.22));
    user::click(e->btComponentEditClose);
    ASSERT_FALSE(e->isVisible());
    EXPECT_TRUE(readFile("Components/Components.txt").contains(",Garden Spike Light,"));
    {
        // Checked in the file as well as in the windows: the type's number, the item and its
        // quantity make up one line for each item of the bill of materials.
        QStringList suite;
        ASSERT_TRUE(readTextLines(pathOf("Components/Components.txt"), suite, ProjectFileLimit));
        const QString id = QString::number(type);
        EXPECT_TRUE(suite.contains(id + ",CAB-15,12,")) << suite.join('|').toStdString();
        EXPECT_TRUE(suite.contains(id + ",FLOOD-30,1,")) << suite.join('|').toStdString();
    }

    step("the new type placed twice from its palette button, the totals read back");
    choosePaletteType(type);
    clickPlan(QPoint(300, 300));
    clickPlan(QPoint(500, 300));
    EXPECT_EQ(namesOfType(type).size(), 2);
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    // Two at 77.22. No markup has been typed in this project, so the price stands as it is.
    EXPECT_EQ(fmMainForm->dtComponentsTotal->text(), "$154.44");

    step("the calculator opened again after the suite was saved shows the bill of materials");
    // The palette type was not unselected after the placing, and the edit button opens the type
    // that is chosen. This check makes sure that the editor comes up with the right one.
    ASSERT_EQ(fmMainForm->plSelectedComponent->Tag, type);
    user::click(fmMainForm->btEditComponent);
    ASSERT_TRUE(waitFor([e] { return e->isVisible(); }, 2000));
    user::showTab(e->pcComponentTools, e->tsComponentCalculator);
    EXPECT_EQ(e->dgSubComponentsBOM->model()->rowCount(), 2);
    EXPECT_EQ(e->componentBOMTotal(), Currency::fromDouble(77.22));
    user::click(e->btComponentEditClose);
    ASSERT_FALSE(e->isVisible());
    {
        QStringList suite;
        ASSERT_TRUE(readTextLines(pathOf("Components/Components.txt"), suite, ProjectFileLimit));
        // The editor has been opened and closed a second time by now. Loading and writing the
        // suite again must not add the same item twice.
        EXPECT_EQ(suite.filter(QString::number(type) + ",CAB-15,").size(), 1)
            << "the bill of materials written once";
    }

    step("an additional item: its memo typed over the placeholder, its total in the grid");
    user::showTab(fmMainForm->pcSummaries, fmMainForm->tsAdditionalItems);
    // A new row is needed before the memo can take text. The click in the memo clears its
    // placeholder, and the check comes before the typing, so that the placeholder cannot end up in
    // front of the text.
    user::navigate(fmMainForm->dnAdditionalItems, fmMainForm->dnAdditionalItems->actInsert);
    window_mouse::click(fmMainForm->dmAddlItemDescription->viewport(), QPoint(20, 10));
    EXPECT_EQ(fmMainForm->dmAddlItemDescription->toPlainText(), "");
    user::keys("Trenching to the garden lights");
    user::typeInCell(fmMainForm->dgAdditionalItems, 0, "Description", "Trenching");
    user::typeInCell(fmMainForm->dgAdditionalItems, 0, "Cost", "240");
    VirtualTable& items = *fmMainForm->vtAdditionalItems;
    ASSERT_EQ(items.recordCount(), 1);
    items.first();
    EXPECT_EQ(items.asString("DescriptionMemo"), "Trenching to the garden lights");
    EXPECT_EQ(items.asCurrency("Cost"), Currency::fromInt(240));
    EXPECT_EQ(fmMainForm->dtAdditionsTotal->text(), "$240.00");
    // 154.44 for the components and 240.00 for the item.
    EXPECT_EQ(fmMainForm->dtProjectTotal->text(), "$394.44");

    step("the certificate's date typed with the keys; the wheel passes over the dates");
    user::showTab(fmMainForm->pcSummaries, fmMainForm->tsSafetyCoC);
    const QDate tested(2026, 3, 12);
    user::wheelIntoView(fmMainForm->sbSafetyCoC, fmMainForm->dtCertDate);
    user::setDate(fmMainForm->dtCertDate, tested);
    // These two dates are not set by the test. Their values are kept as found, so that the check
    // after the wheel compares with what the page showed before.
    const QDate issue = fmMainForm->dtCertIssueDate->date();
    const QDate connect = fmMainForm->dtCertConnectionDate->date();
    // The click puts the focus into a text field, so none of the date fields has it when the wheel
    // turns over them. A date field that took the wheel would silently change the certificate.
    window_mouse::click(fmMainForm->edCertificateReference, QPoint(5, 5));
    QWidget* view = fmMainForm->sbSafetyCoC->viewport();
    for (QDateEdit* picker :
         {fmMainForm->dtCertDate, fmMainForm->dtCertIssueDate, fmMainForm->dtCertConnectionDate}) {
        user::wheelIntoView(fmMainForm->sbSafetyCoC, picker);
        user::wheel(picker, picker->rect().center(), -2);
    }
    // The wheel is also turned over the page itself, so that scrolling past the dates is covered
    // as well as turning directly above them.
    user::wheel(view, view->rect().center(), -3);
    EXPECT_EQ(fmMainForm->dtCertDate->date(), tested);
    EXPECT_EQ(fmMainForm->dtCertIssueDate->date(), issue);
    EXPECT_EQ(fmMainForm->dtCertConnectionDate->date(), connect);

    step("save: the file holds the item, its memo and the dates as set");
    user::click(fmMainForm->btSaveProject);
    EXPECT_EQ(fmMainForm->Tag, 0);
    QStringList lines;
    ASSERT_TRUE(readTextLines(pathOf(fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text()), lines,
                              ProjectFileLimit));
    // The file writes dates as day, month and year. The issue date is formatted the same way here
    // from the value read off the page.
    EXPECT_TRUE(lines.contains("COC DATA,DATE,12/03/2026")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("COC DATA,DATE ISSUE," + issue.toString("dd/MM/yyyy")));
    EXPECT_TRUE(lines.contains("Trenching to the garden lights"));

    step("the component prices exported by the sample profile and read back as CSV");
    const QStringList csv = exportProfile("Quote Items");
    ASSERT_EQ(csv.size(), 2) << csv.join('\n').toStdString();
    EXPECT_EQ(csv.at(0), "Qty|Description|Unit Price|Total");
    const QStringList fields = csv.at(1).split('|');
    ASSERT_EQ(fields.size(), 4) << csv.at(1).toStdString();
    // The quantity is compared as a number, and so are the prices after it; the description has to
    // match as text.
    EXPECT_EQ(fields.at(0).toInt(), 2);
    EXPECT_EQ(fields.at(1), "Garden Spike Light");
    EXPECT_DOUBLE_EQ(fields.at(2).toDouble(), 77.22);
    EXPECT_DOUBLE_EQ(fields.at(3).toDouble(), 154.44);
    user::click(fmDataExport->btClose);
    ASSERT_FALSE(fmDataExport->isVisible());

    step("every document of the quote exported to one PDF, opened on completion on a desktop "
         "without a PDF viewer, its text and maker read back");
    // The last step reads the PDF with two outside tools. Where either is missing the test ends
    // here, with everything up to the CSV export checked.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
        return;
    TfmComponentView& v = *fmComponentView;
    for (TCheckBox* box : {v.cbTotalProjectPrice, v.cbComponentListing, v.cbAddlItemsListing,
                           v.cbProjectNotes, v.cbSafetyCertCoc, v.cbMaterialsOrder, v.cbPlans,
                           v.cbTermsAndConditions, v.cbAcceptanceOfQuote}) {
        settings_window::tick(box, true);
    }
    settings_window::close();
    // This desktop has no program for PDF files: its opener says so by its exit code.
    ASSERT_TRUE(writeFile("bin/xdg-open", "#!/bin/sh\nexit 3\n"));
    QFile::setPermissions(pathOf("bin/xdg-open"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The folder goes in front of the search path, so the script is found before an installed
    // opener. The guard puts the old path back however the test ends, also when an ASSERT_ returns
    // early, so later tests are not affected.
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", (pathOf("bin") + ":").toLocal8Bit() + searchPath);
    const auto restorePath = qScopeGuard([&searchPath] { qputenv("PATH", searchPath); });
    withoutQtWarningCheck([] { user::click(fmMainForm->btExport); });
    ASSERT_TRUE(waitFor([] { return fmExportDocuments->isVisible(); }, 2000));
    user::tick(fmExportDocuments->cbOpenPDFOnCompletion, true);
    const QString pdf = pathOf("Quotes/Bay Cottage.PDF");
    dialogs().expectFile(pdf);
    dialogs().expectMessageText(
        mbOK, "The desktop could not open the file. It was written to:\n\n" + pdf);
    withoutQtWarningCheck([] { user::click(fmExportDocuments->btExportToPDF); });
    // The opener runs as a process of its own, and its failure is reported some time after the
    // click has returned. The test therefore waits for the last expected message before it checks
    // that all answers were used.
    EXPECT_TRUE(waitFor([this] { return dialogs().pendingAnswers() == 0; }, 10000))
        << "the user is told where the quote was written";
    dialogs().verifyAllUsed();
    // Runs a tool to its end and gives back what it printed. A tool that does not finish within 30
    // seconds fails the test, and whatever was read until then is returned.
    const auto toolOutput = [](const char* tool, const QStringList& arguments) {
        QProcess run;
        run.start(tool, arguments);
        EXPECT_TRUE(run.waitForFinished(30000)) << tool;
        return QString::fromUtf8(run.readAllStandardOutput());
    };
    // The "-" sends the text to the standard output instead of a file, and "-layout" keeps words
    // in their places on the page. One text from each part of the quote is then looked for, with
    // both totals.
    const QString printed = toolOutput("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected : {"Bay Cottage", "M. Tane", "Garden Spike Light",
                                 "Trenching to the garden lights", "$240.00", "$394.44"})
        EXPECT_TRUE(printed.contains(expected)) << expected;
    // The quote names the program that made it, and no library.
    const QString info = toolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Quorvantide\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Quorvantide\n")))
        << info.toStdString();
    EXPECT_TRUE(
        toolOutput("pdfinfo", {"-meta", pdf}).contains("<pdf:Producer>Quorvantide</pdf:Producer>"));
    // The library's own producer entry is left blank.
    const QString bytes = QString::fromLatin1(readFile("Quotes/Bay Cottage.PDF"));
    const QRegularExpression producer("/Producer \\(([^)]*)\\)");
    for (auto found = producer.globalMatch(bytes); found.hasNext();) {
        const QString named = found.next().captured(1).trimmed();
        EXPECT_TRUE(named.isEmpty() || named == "Quorvantide")
            << "another producer named: " << named.toStdString();
    }
}

// The first job stays untouched as a source while the second takes over part of it. The same saved
// file is then opened as the program wrote it and again with older line records added, to show
// that looking at plans neither counts a change nor writes anything.
TEST_F(ContractorJob, AJobImportedIntoAnotherProjectAndItsPlanReplicated) {
    step("a first job: a plan with two sockets and a switch, saved");
    startProgram();
    if (HasFatalFailure())
        return;
    newProject("Source Job", "A. Smith");
    addPlanFrom(fmMainForm->puNoImageForNewTab);
    namePlan("Shed");
    choosePaletteType(1001);
    clickPlan(QPoint(200, 200));
    clickPlan(QPoint(400, 200));
    choosePaletteType(1011);
    clickPlan(QPoint(300, 400));
    user::click(fmMainForm->btUnSelectComponent);
    user::click(fmMainForm->btSaveProject);
    ASSERT_EQ(fmMainForm->Tag, 0);
    const QString source = fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text();
    // Kept to show after the import that the source file was only read.
    const QByteArray sourceBytes = readFile(source);

    step("a second job, and the first job's plan imported with its sockets ticked");
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    // A new project started from the main window, not the start-up window. The first job has been
    // saved, so no question comes up, and no plan may be left over from it.
    user::click(fmMainForm->btNewProject);
    ASSERT_EQ(fmMainForm->vtPlanDetails->recordCount(), 0);
    user::type(fmMainForm->edProjectName, "Target Job");
    user::click(fmMainForm->btFindAProject);
    TfmFindAProject* list = fmFindAProject;
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    const int row = rowWith(*list->vtProjectList, "ProjectName", "Source Job");
    ASSERT_GE(row, 0);
    user::clickRow(list->dgProjectList, row);
    user::click(list->btImportOptions);
    // Choosing is needed only when the box does not show the plan already.
    if (list->cbSelectedPlan->currentText() != "Shed")
        user::choose(list->cbSelectedPlan, "Shed");
    // The list is collected first so that a failure can show what was on offer.
    QStringList choices;
    for (int i = 0; i < list->cbSelectTabItems->count(); ++i)
        choices << list->cbSelectTabItems->item(i)->text();
    // The choices name the types by their number under their palette category.
    ASSERT_TRUE(choices.contains("1001")) << choices.join('|').toStdString();
    user::checkItem(list->cbSelectTabItems, "1001");
    withoutQtWarningCheck([list] { user::click(list->btImport); });
    ASSERT_FALSE(list->isVisible());
    PlanPage* imported = page();
    ASSERT_NE(imported, nullptr);
    // Only the ticked type comes over: two sockets and no switch.
    EXPECT_EQ(namesOfType(1001, imported->Tag).size(), 2);
    EXPECT_EQ(namesOfType(1011, imported->Tag).size(), 0) << "the switch was not ticked";
    EXPECT_EQ(readFile(source), sourceBytes) << "the source is never written";
    // The replication rebuilds the imported plan's page, so only its number outlives it.
    const int importedTag = imported->Tag;

    step("the imported plan replicated, the sockets ticked to go to the new plan");
    user::click(fmMainForm->btReplicatePlanTab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmTabReplication));
    user::checkItem(fmTabReplication->cbSelectTabItems, "1001");
    user::click(fmTabReplication->btCreateNewTab);
    PlanPage* copy = page();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Tag, importedTag);
    // Ticked components are moved, not copied: both sockets are on the new plan and the imported
    // one has none left. The numbers of the two plans are compared first, because the counts would
    // mean nothing if they were the same plan.
    EXPECT_EQ(namesOfType(1001, copy->Tag).size(), 2);
    EXPECT_EQ(namesOfType(1001, importedTag).size(), 0);
    namePlan("Shed sockets");

    step("saved, closed and opened again by a fresh program: the same rows, no change counted");
    user::click(fmMainForm->btSaveProject);
    const Tables before = projectTables();
    // The name and the bytes are kept in local copies, since the label they come from goes with
    // the windows.
    const QString saved = fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text();
    const QByteArray bytes = readFile(saved);
    ASSERT_TRUE(fmMainForm->close());
    destroyWindows();
    startProgram();
    if (HasFatalFailure())
        return;
    openRecentProject("Target Job");
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Target Job");
    EXPECT_EQ(fmMainForm->Tag, 0);
    expectSameTables(before, projectTables());
    EXPECT_TRUE(sameText(bytes, readFile(saved)));

    step("every plan shown once after the open: pages built as they are first shown count no "
         "change");
    // Showing a tab is enough to build its page. The change count, the save button and the file
    // are checked only after every tab has been in front once.
    for (int i = 0; i < fmMainForm->pcPlans->count(); ++i)
        user::showTab(fmMainForm->pcPlans, fmMainForm->pcPlans->widget(i));
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    EXPECT_TRUE(sameText(bytes, readFile(saved)));

    step("the job as an older program left it, a note on each plan whose box ends off its "
         "corner: opened from the project list and every plan looked at, nothing is counted and "
         "nothing written");
    // Decoding as Latin-1 and encoding back again leaves each byte as it was, so the file written
    // below differs from the saved one only by the inserted lines.
    QStringList older = QString::fromLatin1(bytes).split("\r\n");
    {
        // Finds the place just after the last component record. The starting value, the end of the
        // list, would mean that none was found, and the assertion after the loop catches that.
        qsizetype at = older.size();
        for (qsizetype i = 0; i < older.size(); ++i)
            if (older.at(i).startsWith("COMPONENT,"))
                at = i + 1;
        ASSERT_LT(at, older.size()) << bytes.toStdString();
        const VirtualTable& plans = *fmMainForm->vtPlanDetails;
        for (int r = 0; r < plans.recordCount(); ++r) {
            const QString plan = TableField(plans, "TabSheetNumber").textAt(plans, r) + "," +
                                 TableField(plans, "TabSheetCaption").textAt(plans, r) + ",";
            // Two line ends for each plan, which name each other: 1000000 and 1000001 for the
            // first plan, 1000002 and 1000003 for the second. The job has no lines of its own, so
            // these numbers are free.
            const QString first = QString::number(1000000 + 2 * r);
            const QString second = QString::number(1000001 + 2 * r);
            // The record of the second end carries the box's position, 300 and 250, and the memo
            // text follows it directly. The later steps find this end again by its odd tag.
            const QStringList note = {
                "PLACEDLINE," + plan + first + "," + second + ",40,30,1,0,0,9,,Arial,10,,,0,0,0,",
                "PLACEDLINE," + plan + second + "," + first + ",300,250,1,0,0,9,,Arial,10,,,0,0,0,",
                "LINEMEMOTEXT",
                "Check the height",
                "with the client",
                "ENDLINEMEMOTEXT"};
            // Moving the position on after each insertion keeps the lines in the order written
            // above, and the second plan's note after the first one's.
            for (const QString& line : note)
                older.insert(at++, line);
        }
    }
    const QByteArray olderBytes = older.join("\r\n").toLatin1();
    // The file is changed on disk while the program still has the project open. It is then opened
    // again through the project list, so that the program reads the changed text.
    ASSERT_TRUE(writeFile(saved, olderBytes));
    user::click(fmMainForm->btFindAProject);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmFindAProject));
    {
        TfmFindAProject& projects = *fmFindAProject;
        const int target = rowWith(*projects.vtProjectList, "ProjectName", "Target Job");
        ASSERT_GE(target, 0);
        user::clickRow(projects.dgProjectList, target);
        user::click(projects.btOpenProject);
        ASSERT_FALSE(projects.isVisible());
    }
    activated(fmMainForm);
    // Two rounds over the tabs: in the first the pages are built as they come to the front, in the
    // second they are shown once more as they stand. Neither may count a change.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < fmMainForm->pcPlans->count(); ++i) {
            user::showTab(fmMainForm->pcPlans, fmMainForm->pcPlans->widget(i));
            QTest::qWait(20); // what the paint queued is done
        }
    // The corner that the program worked out for each box end is read from the table, because it
    // is needed for the expected file below. The list follows the plans' order, so entry r belongs
    // to tag 1000001 + 2 x r.
    QList<QPoint> corners;
    for (int r = 0; r < fmMainForm->vtPlanDetails->recordCount(); ++r) {
        VirtualTable& lines = *fmMainForm->vtPlacedLines;
        ASSERT_TRUE(lines.locate("LineTag", 1000001 + 2 * r));
        corners << QPoint(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
        EXPECT_NE(corners.last(), QPoint(300, 250)) << "the box end was moved to its corner";
    }
    // The corrected ends are in the table by now, yet they count as no change and leave the file
    // alone. They reach it only with the next save, which the following step checks.
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    EXPECT_TRUE(sameText(olderBytes, readFile(saved)));

    step("a change of the user's saved: the file holds it and the corrected box ends, the rest "
         "as it was");
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    user::showTab(fmMainForm->pcSummaries, fmMainForm->tsClientDetails);
    user::type(fmMainForm->edClientName, "B. Smith");
    EXPECT_GT(fmMainForm->Tag, 0);
    user::click(fmMainForm->btSaveProject);
    EXPECT_EQ(fmMainForm->Tag, 0);
    // The expected file is made from the older one by changing just two things: the client's name,
    // blank in the file until now, and the corrected position of each box end. A difference
    // anywhere else then shows as a row that differs.
    QStringList expected = older;
    for (QString& line : expected) {
        if (line == "CLIENT DETAILS,CLIENTNAME,")
            line += "B. Smith";
        // Counted from 0, field 3 of a line record is its own tag and fields 5 and 6 are its
        // position. Fields 0 to 4 and everything from 7 on are kept. This holds because the plans'
        // captions contain no comma, which would shift the numbering.
        for (int r = 0; r < corners.size(); ++r)
            if (line.startsWith("PLACEDLINE,") &&
                line.section(',', 3, 3).toInt() == 1000001 + 2 * r)
                line = line.section(',', 0, 4) +
                       QString(",%1,%2,").arg(corners.at(r).x()).arg(corners.at(r).y()) +
                       line.section(',', 7);
    }
    const QStringList written =
        QString::fromLatin1(readFile(fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text()))
            .split("\r\n");
    // The first line holds the time of the save.
    ASSERT_FALSE(written.isEmpty());
    // Both sides leave out their first line, so the row numbers in a failure message count from
    // the second line of the file.
    EXPECT_TRUE(sameRows("saved file", expected.mid(1), written.mid(1)));
}

// The shipped suite with the double socket's outlet in two product ranges: the plain one of the
// suite as ECO, the first range read and so the default, and a better one as PRO.
void addProductRanges(QByteArray& suite) {
    // The line ending is taken from the suite itself and is part of each text searched for, so a
    // line matches only when it ends there, with the range field still empty. When nothing matches
    // the suite is left unchanged; the caller checks for that.
    const QByteArray eol = suite.contains("\r\n") ? "\r\n" : "\n";
    suite.replace("GPO-DBL,Double socket outlet,SOCKETS,each,8.5,30," + eol,
                  "GPO-DBL,Double socket outlet,SOCKETS,each,8.5,30,ECO" + eol +
                      "GPO-DBL-PRO,Double socket outlet premium,SOCKETS,each,14.5,30,PRO" + eol);
    // Both outlets go into the double socket's bill of materials. The range in force then decides
    // which of them counts: the materials order further down lists the ECO one alone.
    suite.replace("1002,GPO-DBL,1," + eol, "1002,GPO-DBL,1," + eol + "1002,GPO-DBL-PRO,1," + eol);
}

// One workshop whose figures build on each other: the counter becomes a switchboard, a markup, a
// tax and a product range are added in turn, and the final amounts are looked for on the project
// page, in the report's table and in the CSV files. A price changed early in the test changes
// nearly every figure after it.
TEST_F(ContractorJob, AWorkshopWithACircuitCounterALabelAComparedRangeTaxedAndExported) {
    step("start the program on a suite with two product ranges, a new project, a bare plan");
    {
        // The suite is read when the program starts, so it has to be changed before that.
        QByteArray suite = readFile("Components/Components.txt");
        addProductRanges(suite);
        ASSERT_TRUE(suite.contains("GPO-DBL-PRO,1,")) << "the suite's lines have changed";
        ASSERT_TRUE(writeFile("Components/Components.txt", suite));
    }
    startProgram();
    if (HasFatalFailure())
        return;
    newProject("Workshop Fitout", "J. Rangi");
    addPlanFrom(fmMainForm->puNoImageForNewTab);
    namePlan("Workshop");
    PlanPage* workshop = page();
    ASSERT_NE(workshop, nullptr);

    step("the counter's substitutions: a sub board for one circuit, a switchboard for two");
    choosePaletteType(900);
    {
        // The button is looked up by its object name, so renaming it breaks this step at the
        // assertion that follows.
        auto* configure =
            fmMainForm->findChild<QAbstractButton*>("btConfigureCounterSubstitutions");
        ASSERT_NE(configure, nullptr);
        user::click(configure);
    }
    TfmConfigureCounterSubstitutions* subs = fmConfigureCounterSubstitutions;
    activated(subs);
    // The button is found by its caption. FAIL returns only from this lambda, so the loop that
    // calls it has to ask for a fatal failure after each call.
    const auto addChosen = [subs] {
        for (QAbstractButton* b : subs->plSubstituteControls->findChildren<QAbstractButton*>())
            if (b->text() == "Add Selected Component") {
                user::click(b);
                return;
            }
        FAIL() << "no Add Selected Component button";
    };
    // The order decides the meaning: the first type stands for one circuit and the second for two.
    // The text "1042 1041 0" shows both in that order, with a 0 for the place not used.
    for (const int type : {1042, 1041}) {
        choosePaletteType(type);
        addChosen();
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(subs->lbSubstitutions->text(), "1042 1041 0");
    user::click(subs->btSaveComponentSubstitutions);
    ASSERT_FALSE(subs->isVisible());
    EXPECT_EQ(fmMainForm->lbCircuitCounterSubs->text(), "1042 1041 0");
    {
        QStringList suite;
        ASSERT_TRUE(readTextLines(pathOf("Components/Components.txt"), suite, ProjectFileLimit));
        // The counter's line in the suite file must end up with the chosen types in it, and only
        // one such line may exist.
        EXPECT_EQ(suite.filter(QRegularExpression("^CIRCUIT COUNTER,900,.*,1042 1041")).size(), 1)
            << suite.join('\n').toStdString();
    }

    step("two double sockets and a counter placed");
    choosePaletteType(1002);
    clickPlan(QPoint(200, 200));
    clickPlan(QPoint(500, 200));
    choosePaletteType(900);
    clickPlan(QPoint(350, 450));
    user::click(fmMainForm->btUnSelectComponent);
    const QStringList sockets = namesOfType(1002);
    ASSERT_EQ(sockets.size(), 2);
    const QStringList counters = namesOfType(900);
    ASSERT_EQ(counters.size(), 1);
    const QString counter = counters.first();

    step("a connection curve from the counter to each socket, the counter recounted");
    // Looks the counter up afresh each time through the global window pointer, so it also works
    // after the program has been started again. The component keeps its name while its type,
    // description and price change with the number of circuits.
    const auto counterRow = [&counter] {
        VirtualTable& t = *fmMainForm->vtPlacedComponents;
        EXPECT_TRUE(t.locate("Name", counter));
        return QString("%1 %2 %3 %4")
            .arg(t.asInteger("ComponentTypeID"))
            .arg(t.asString("ComponentDescription"))
            .arg(t.asCurrency("StandardRate").toDouble())
            .arg(t.asInteger("CounterComponentCount"));
    };
    // What one connected socket and then two are expected to make of the counter: a sub board at
    // 510, then a switchboard at 820.
    const QStringList expectedCounter = {"1042 Sub Board 510 1", "1041 Switchboard 820 2"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        ctrlClick(counter);
        ctrlClick(sockets.at(i));
        ASSERT_EQ(selectionMembers().size(), 2);
        ASSERT_TRUE(selectionMembers().contains(sockets.at(i)));
        // The kind of line is chosen once, and the second round uses it as it was left. The
        // selection is closed at the end of each round, so that the next one starts with the
        // counter and one socket only.
        if (i == 0) {
            user::click(fmSelectedComponents->btLineConfiguration);
            activated(fmLineConfiguration);
            user::choose(fmLineConfiguration->cbLinePath, "Connection Curve");
        }
        user::click(fmSelectedComponents->btLineJoinAll);
        closeSelection();
        EXPECT_EQ(counterRow(), expectedCounter.at(i));
    }
    if (fmLineConfiguration->isVisible())
        user::click(fmLineConfiguration->btClose);
    {
        const VirtualTable& ends = *fmMainForm->vtPlacedLines;
        int curveEnds = 0;
        for (int r = 0; r < ends.recordCount(); ++r)
            curveEnds += TableField(ends, "LinePath").intAt(ends, r) == 7;
        // Two curves with two ends each. The comparison gives true or false, which adds 1 or 0.
        EXPECT_EQ(curveEnds, 4);
    }

    step("a label on the first socket, its two lines typed on the line configuration's memo");
    // Read before the label is made, since the label is expected 50 pixels to the right of this
    // corner and 50 below it.
    const QPoint first = locationOf(sockets.at(0));
    ctrlClick(sockets.at(0));
    ASSERT_TRUE(fmSelectedComponents->btComponentLabel->isVisible());
    user::click(fmSelectedComponents->btComponentLabel);
    activated(fmLineConfiguration);
    // In label mode "..." opens the memo page.
    user::click(fmLineConfiguration->btBrowseForImage);
    ASSERT_TRUE(fmLineConfiguration->moLineMemo->isVisible());
    user::click(fmLineConfiguration->moLineMemo);
    // The memo may hold text already, so everything is selected and deleted before the two lines
    // are typed.
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::key(Qt::Key_Delete);
    user::typeLines(fmLineConfiguration->moLineMemo, {"Bench sockets", "RCD protected"});
    EXPECT_EQ(fmLineConfiguration->moLineMemo->toPlainText(), "Bench sockets\nRCD protected");
    user::click(fmLineConfiguration->btSaveMemoText);
    // The same button a second time: the first press opened the line configuration, and this one
    // places the label with the saved text.
    user::click(fmSelectedComponents->btComponentLabel);
    {
        const QStringList labels = namesOfType(903);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(locationOf(labels.first()), first + QPoint(50, 50));
        EXPECT_TRUE(page()->hasItem(labels.first()));
    }
    EXPECT_TRUE(fmSelectedComponents->btEditComponentLabel->isVisible());
    closeSelection();
    if (fmLineConfiguration->isVisible())
        user::click(fmLineConfiguration->btClose);

    step("the markup typed on the project page: the counter is priced as a switchboard");
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    user::type(fmMainForm->edProjectMarkup, "1.2");
    // 65.00 x 1.2 = 78.00 a socket, 820.00 x 1.2 = 984.00 the switchboard; the label is no part.
    EXPECT_EQ(fmMainForm->dtComponentsTotal->text(), "$1,140.00");

    step("tax at 15 %, additional items holding the designated text exempt");
    settings_window::type(fmComponentView->edGSTRate, "15");
    settings_window::tick(fmComponentView->cbExemptAdditionalItems, true);
    settings_window::close();
    user::showTab(fmMainForm->pcSummaries, fmMainForm->tsAdditionalItems);
    const QStringList additions[] = {{"Council permit", "80"}, {"Trenching", "150"}};
    for (int i = 0; i < 2; ++i) {
        user::navigate(fmMainForm->dnAdditionalItems, fmMainForm->dnAdditionalItems->actInsert);
        // The events queued by the insertion are worked off first, so the grid has its new row
        // when it is searched.
        QCoreApplication::processEvents();
        // The new row is the one without a description.
        TCRDBGrid* grid = fmMainForm->dgAdditionalItems;
        const int description = grid->tableModel()->columnOf("Description");
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
            if (grid->model()->index(r, description).data().toString().isEmpty())
                row = r;
        ASSERT_GE(row, 0) << "no new row";
        user::typeInCell(fmMainForm->dgAdditionalItems, row, "Description", additions[i].at(0));
        user::typeInCell(fmMainForm->dgAdditionalItems, row, "Cost", additions[i].at(1));
    }
    // The last row posted with the navigator's tick.
    user::navigate(fmMainForm->dnAdditionalItems, fmMainForm->dnAdditionalItems->actPost);
    ASSERT_EQ(fmMainForm->vtAdditionalItems->recordCount(), 2);
    // The page's designated text, typed in other capitals, is the setting's.
    ASSERT_TRUE(fmMainForm->plTaxExempt->isVisible());
    // "Permit" matches "Council permit" although the capitals differ. Its 80 therefore count as
    // exempt and the 150 for the trenching as taxable.
    user::type(fmMainForm->edExemptByDesignatedText, "Permit");
    EXPECT_EQ(fmComponentView->edExemptByDesignatedText->text(), "Permit");
    EXPECT_EQ(fmMainForm->dtAdditionsTotal->text(), "$230.00");
    EXPECT_EQ(fmMainForm->dtAdditionsExemptTotal->text(), "$80.00");
    EXPECT_EQ(fmMainForm->dtAdditionsTaxableTotal->text(), "$150.00");
    // The components and the taxable item.
    EXPECT_EQ(fmMainForm->dtProjectTotal->text(), "$1,290.00");

    step("the PRO range chosen from the compare box: its premium beside the totals");
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    ASSERT_TRUE(fmMainForm->plProductRangeControls->isVisible());
    user::choose(fmMainForm->cbProjectInfoSelectedProductRange, "PRO");
    // The PRO outlet 14.50 + 30 % = 18.85 against the ECO one's 8.50 + 30 % = 11.05: 7.80, marked
    // up 9.36 a socket.
    EXPECT_EQ(fmMainForm->lbProductRangeExtra->text(), "Extra: PRO");
    ASSERT_TRUE(fmMainForm->dtProductRangeExtra->isVisible());
    // Two sockets at 9.36. With the project total of 1,290.00 this gives the 1,308.72 checked
    // next.
    EXPECT_EQ(fmMainForm->dtProductRangeExtra->text(), "$18.72");
    EXPECT_EQ(fmMainForm->dtTotalIncludingPremium->text(), "$1,308.72");

    step("Update Prices in the PRO range: the sockets carry the premium in their price");
    // Three dialogs come up one after the other, and the answers are laid out in that order: yes
    // to the update, no to special prices, and the closing message, which counts the two sockets
    // and leaves out the switchboard.
    dialogs().expectMessageText(mbYes, "Ok to Update Placed Component Prices to current "
                                       "Component Prices ?\n\nAdjusted to Product Range: PRO");
    dialogs().expectMessageText(mbNo, "Overwrite Special Prices ?");
    dialogs().expectMessageText(mbOK,
                                "Prices Updated : 2\n\nIncluding Special Prices Overwritten : 0");
    withoutQtWarningCheck([] { user::click(fmMainForm->btUpdatePrices); });
    dialogs().verifyAllUsed();
    for (const QString& name : sockets) {
        ASSERT_TRUE(fmMainForm->vtPlacedComponents->locate("Name", name));
        // 65.00 + 9.36.
        EXPECT_EQ(fmMainForm->vtPlacedComponents->asCurrency("StandardRate"),
                  Currency::fromDouble(74.36))
            << name.toStdString();
    }
    EXPECT_EQ(counterRow(), expectedCounter.at(1)) << "the switchboard has no PRO premium";
    // The time comes from the fixture's clock. The text on the page ends with a blank, which is
    // why the comparison after the reopening trims it first.
    EXPECT_EQ(fmMainForm->lbProjectPriceAdjustmentNotice->text(),
              "Component Prices updated to PRO at 09-Mar-26 08:30 ");
    // 74.36 x 1.2 = 89.232 -> 89.23 a socket, the premium still beside it while PRO is chosen.
    EXPECT_EQ(fmMainForm->dtComponentsTotal->text(), "$1,162.46");
    // 2 x 89.23 + 984.00 = 1,162.46 for the components, and with the taxable 150.00 the total is
    // 1,312.46. The premium of 18.72 on top gives 1,331.18.
    EXPECT_EQ(fmMainForm->dtProjectTotal->text(), "$1,312.46");
    EXPECT_EQ(fmMainForm->dtProductRangeExtra->text(), "$18.72");
    EXPECT_EQ(fmMainForm->dtTotalIncludingPremium->text(), "$1,331.18");

    step("save: the counter, the label and the price notice in the file");
    user::click(fmMainForm->btSaveProject);
    EXPECT_EQ(fmMainForm->Tag, 0);
    const QString savedName = fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text();
    const QByteArray saved = readFile(savedName);
    const QStringList lines = savedLines();
    for (const char* expected :
         {"Bench sockets", "RCD protected", "Component Prices updated to PRO at 09-Mar-26 08:30"})
        EXPECT_TRUE(lines.contains(expected) || !lines.filter(expected).isEmpty()) << expected;

    step("the price page and component list to JPEG, a file per page, taxed as worked out");
    // Showing the project details tab blanks the compare range.
    user::showTab(fmMainForm->pcPlans, workshop);
    // The visit to the plan and back is needed: with the compare range blank, the premium is out
    // of the exported totals, and the bill of materials further down uses the default range.
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    EXPECT_EQ(fmMainForm->cbProjectInfoSelectedProductRange->currentText(), "");
    EXPECT_FALSE(fmMainForm->dtProductRangeExtra->isVisible());
    {
        TfmComponentView& v = *fmComponentView;
        // Just two documents are left on, so the export is short and its totals come from the
        // price page. The others are unticked explicitly, whatever the settings held before.
        for (TCheckBox* box : {v.cbTotalProjectPrice, v.cbComponentListing}) {
            settings_window::tick(box, true);
        }
        for (TCheckBox* box :
             {v.cbAddlItemsListing, v.cbProjectNotes, v.cbSafetyCertCoc, v.cbMaterialsOrder,
              v.cbPlans, v.cbTermsAndConditions, v.cbAcceptanceOfQuote}) {
            settings_window::tick(box, false);
        }
        settings_window::close();
    }
    withoutQtWarningCheck([] { user::click(fmMainForm->btExport); });
    ASSERT_TRUE(waitFor([] { return fmExportDocuments->isVisible(); }, 2000));
    activated(fmExportDocuments);
    user::tick(fmExportDocuments->cbOpenPDFOnCompletion, false);
    {
        QAbstractButton* perPage = nullptr;
        for (QAbstractButton* b : fmExportDocuments->rgFileFormat->findChildren<QAbstractButton*>())
            if (b->text() == "Sepratae file per Page")
                perPage = b;
        ASSERT_NE(perPage, nullptr);
        user::tick(perPage, true);
        // The form has one file as choice 0 and a file for each page as choice 1. The second
        // export below expects this choice to have been kept.
        EXPECT_EQ(fmExportDocuments->rgFileFormat->ItemIndex(), 1);
    }
    dialogs().expectFile(pathOf("Quotes/Workshop Fitout.JPG"));
    withoutQtWarningCheck([] { user::click(fmExportDocuments->btExportToJPG); });
    dialogs().verifyAllUsed();
    {
        const QStringList pages = fmExportDocuments->lastOutputFiles();
        ASSERT_GE(pages.size(), 2) << pages.join('\n').toStdString();
        for (const QString& file : pages) {
            SCOPED_TRACE(file.toStdString());
            QImageReader reader(nativePath(file));
            EXPECT_EQ(reader.format(), "jpeg");
            const QImage picture = reader.read();
            // A4 upright at 200 dots per inch.
            EXPECT_NEAR(picture.width(), 1654, 2);
            EXPECT_NEAR(picture.height(), 2339, 2);
            int dark = 0;
            // Every fourth pixel in both directions is enough, one in sixteen. A blank page has no
            // dark ones, and a page with text has far more than 200.
            for (int y = 0; y < picture.height(); y += 4)
                for (int x = 0; x < picture.width(); x += 4)
                    dark += qGray(picture.pixel(x, y)) < 128;
            EXPECT_GT(dark, 200) << "the page has text on it";
        }
    }
    {
        // Taxable: the components and the taxable item, 1,312.46; 15 % of it 196.869 -> 196.87;
        // the permit added back after the tax.
        VirtualTable& report = *fmMainForm->vtReportParamaters;
        report.first();
        EXPECT_EQ(report.asCurrency("TaxableTotal"), Currency::fromDouble(1312.46));
        EXPECT_EQ(report.asCurrency("TaxExempt"), Currency::fromDouble(80));
        EXPECT_EQ(report.asCurrency("TaxAmount"), Currency::fromDouble(196.87));
        // 1,312.46 + 196.87 + 80.00.
        EXPECT_EQ(report.asCurrency("TotalIncTax"), Currency::fromDouble(1589.33));
        EXPECT_EQ(report.asString("TaxRate"), "15");
        EXPECT_EQ(report.asString("TaxLabel"), "GST");
        EXPECT_EQ(report.asString("TaxExemptLabel"), "Permit");
    }
    if (fmExportDocuments->isVisible())
        user::click(fmExportDocuments->btCancel);

    step("the same pages exported again: one question names every page file it would replace, "
         "and No keeps them");
    {
        const QStringList pages = fmExportDocuments->lastOutputFiles();
        const auto bytesOf = [](const QString& file) {
            QFile read(nativePath(file));
            EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
            return read.readAll();
        };
        // The contents are kept before the second export, so that after the answer No each file
        // can be compared byte for byte.
        QList<QByteArray> written;
        for (const QString& file : pages)
            written << bytesOf(file);
        withoutQtWarningCheck([] { user::click(fmMainForm->btExport); });
        activated(fmExportDocuments);
        EXPECT_EQ(fmExportDocuments->rgFileFormat->ItemIndex(), 1) << "a file per page still";
        user::tick(fmExportDocuments->cbOpenPDFOnCompletion, false);
        dialogs().expectFile(pathOf("Quotes/Workshop Fitout.JPG"));
        // Only the start of the message is given here, with the number of files. The full text
        // also lists their names and is checked below from the record of dialogs shown.
        dialogs().expectMessage(
            mbNo, QString("%1 of the files to write already exist").arg(pages.size()));
        withoutQtWarningCheck([] { user::click(fmExportDocuments->btExportToJPG); });
        dialogs().verifyAllUsed();
        const QString asked = dialogs().shown().last().text;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(asked.contains(nativePath(pages.at(i)))) << asked.toStdString();
            EXPECT_EQ(bytesOf(pages.at(i)), written.at(i)) << pages.at(i).toStdString();
        }
        if (fmExportDocuments->isVisible())
            user::click(fmExportDocuments->btCancel);
    }

    step("every other sample profile exported and read back as CSV");
    // The label is a placed component too, but it does not appear here: only the sockets and the
    // counter in its present type are counted.
    EXPECT_TRUE(sameRows("Component Count",
                         {"Description|Count", "Double Socket|2", "Switchboard|1"},
                         exportProfile("Component Count")));
    EXPECT_TRUE(
        sameRows("Components by Plan",
                 {"Plan|Description|Count|Unit Price|Total",
                  "Workshop|Double Socket|2|89.23|178.46", "Workshop|Switchboard|1|984|984"},
                 exportProfile("Components by Plan")));
    EXPECT_TRUE(sameRows("Component Comments",
                         {"Category|Description|Count|Comment", "DISTRIBUTION|Switchboard|1|",
                          "SOCKETS|Double Socket|2|"},
                         exportProfile("Component Comments")));
    {
        // The suite's priced types by category, then description.
        const QStringList list = exportProfile("Component Price List");
        // The title row and 22 types. The number depends on the shipped suite and has to follow
        // when a priced type is added to it.
        ASSERT_EQ(list.size(), 23) << list.join('\n').toStdString();
        EXPECT_EQ(list.at(0), "Category|Unique ID|Description|Price");
        EXPECT_EQ(list.at(1), "DATA|1031|Data Point|75");
        EXPECT_TRUE(list.contains("SOCKETS|1002|Double Socket|65"));
        const QStringList items = exportProfile("Cost Item Price List");
        ASSERT_EQ(items.size(), 33) << items.join('\n').toStdString();
        EXPECT_EQ(items.at(0), "Category|Code|Description|Unit|Unit Cost|MarkUp%");
        EXPECT_EQ(items.at(1), "CABLE|CAB-15|TPS cable 1.5mm|m|1.3|20");
        // The search gives -1 when the row is missing, which the assertion catches before the next
        // row is read. The better outlet was put directly after the plain one in the suite and
        // must be listed there too.
        const qsizetype eco = items.indexOf("SOCKETS|GPO-DBL|Double socket outlet|each|8.5|30");
        ASSERT_GT(eco, 0);
        EXPECT_EQ(items.value(eco + 1),
                  "SOCKETS|GPO-DBL-PRO|Double socket outlet premium|each|14.5|30");
    }
    // The bill of materials in the default range (the compare range is blank): per socket 6 m of
    // 2.5 mm cable, an ECO outlet, a mounting block and half an hour; the switchboard 6 breakers,
    // 2 RCDs, its enclosure and 4 hours. Labour is not ordered; the order is by description.
    EXPECT_TRUE(
        sameRows("Materials Order",
                 {"Item ID|Description|Quantity|Unit|Comments",
                  "MCB-20A|Circuit breaker 20A|6|each|", "GPO-DBL|Double socket outlet|2|each|",
                  "MOUNT|Mounting block|2|each|", "RCD-40A|RCD 40A 30mA|2|each|",
                  "SWB-12|Switchboard enclosure 12 way|1|each|", "CAB-25|TPS cable 2.5mm|12|m|"},
                 exportProfile("Materials Order")));
    {
        // Quantity, unit cost, cost, margin at the item's own percentage, cost with margin. The
        // category keeps the blank the bill of materials sorts its item rows with.
        const QStringList costing = exportProfile("Job Costing");
        // The title row and the seven cost items used by two sockets and a switchboard.
        ASSERT_EQ(costing.size(), 8) << costing.join('\n').toStdString();
        EXPECT_EQ(costing.at(0),
                  "Category|Item ID|Description|Quantity|Unit|Unit Cost|Total Cost|Margin|Total");
        // Taking the breakers as an example: 6 at 14.00 are 84.00, the margin of 30 % is 25.20,
        // and together they make 109.20. The hours are two halves for the sockets and 4 for the
        // switchboard, 5 in all.
        const QList<QVariantList> rows = {
            {" CABLE", "CAB-25", "TPS cable 2.5mm", 12.0, "m", 1.8, 21.6, 4.32, 25.92},
            {" DISTRIBUTION", "MCB-20A", "Circuit breaker 20A", 6.0, "each", 14.0, 84.0, 25.2,
             109.2},
            {" DISTRIBUTION", "RCD-40A", "RCD 40A 30mA", 2.0, "each", 65.0, 130.0, 39.0, 169.0},
            {" DISTRIBUTION", "SWB-12", "Switchboard enclosure 12 way", 1.0, "each", 180.0, 180.0,
             45.0, 225.0},
            {" SOCKETS", "GPO-DBL", "Double socket outlet", 2.0, "each", 8.5, 17.0, 5.1, 22.1},
            {" SUNDRY", "MOUNT", "Mounting block", 2.0, "each", 1.2, 2.4, 0.96, 3.36},
            {" TIME", "TIME-HR", "Electrician labour", 5.0, "hr", 65.0, 325.0, 65.0, 390.0}};
        // The title row is skipped, so expected row 0 is the second record of the file, and the
        // message numbers it that way.
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(sameCells(costing.at(i + 1), rows.at(i))) << "row " << i + 2;
        const QStringList accounts = exportProfile("Accounts Import");
        ASSERT_EQ(accounts.size(), 8) << accounts.join('\n').toStdString();
        EXPECT_EQ(accounts.at(0), "Type|Code|Description|Quantity|Blank|Blank|Amount");
        // The accounts file is checked against the same expected rows: entry 1 is the code, 2 the
        // description, 3 the quantity and 8 the total with its margin.
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(sameCells(accounts.at(i + 1), {"SALE", rows.at(i).at(1), rows.at(i).at(2),
                                                       rows.at(i).at(3), "", "", rows.at(i).at(8)}))
                << "row " << i + 2;
    }
    user::click(fmDataExport->btClose);

    step("closed and opened by a fresh program: the counter still a switchboard, the same rows");
    // The label's row leaves its counter count unwritten, and it reads back as 0; the counter's
    // own count is compared by itself.
    const QStringList uncounted = {"CounterComponentCount"};
    const Tables before = projectTables();
    const QStringList componentsBefore = tableRows(*fmMainForm->vtPlacedComponents, uncounted);
    ASSERT_TRUE(fmMainForm->close());
    destroyWindows();
    startProgram();
    if (HasFatalFailure())
        return;
    openRecentProject("Workshop Fitout");
    EXPECT_EQ(fmMainForm->Tag, 0);
    Tables after = projectTables();
    EXPECT_TRUE(sameRows("vtPlacedComponents", componentsBefore,
                         tableRows(*fmMainForm->vtPlacedComponents, uncounted)));
    // The components were compared just above without the count. Copying the earlier rows in lets
    // the shared comparison check the other four tables without tripping over that field.
    after.components = before.components;
    expectSameTables(before, after);
    EXPECT_EQ(counterRow(), expectedCounter.at(1));
    EXPECT_TRUE(sameText(saved, readFile(savedName))) << "the open rewrote the file";
    EXPECT_EQ(fmMainForm->lbProjectPriceAdjustmentNotice->text().trimmed(),
              "Component Prices updated to PRO at 09-Mar-26 08:30");

    step("notes pasted in that run to thirty pages, with two page files of an earlier long quote "
         "in the quote folder: the one-file JPEG, too tall for one picture, would write a file "
         "per page, and one question names the earlier files it would replace");
    // Numbers 01 and 12 lie far apart, so a quote of twelve pages or more would replace both.
    // Their short texts make it easy to see afterwards whether they were touched.
    ASSERT_TRUE(writeFile("Quotes/Workshop Fitout_01.JPG", "an earlier first page"));
    ASSERT_TRUE(writeFile("Quotes/Workshop Fitout_12.JPG", "an earlier twelfth page"));
    settings_window::tick(fmComponentView->cbProjectNotes, true);
    settings_window::close();
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    user::showTab(fmMainForm->pcSummaries, fmMainForm->tsProjectNotes);
    user::click(fmMainForm->moProjectNotes);
    {
        // The length is what matters: it makes the quote too tall for a single picture. The text
        // goes in through the clipboard, as pasting is the way a user would bring in so much.
        QStringList notes;
        for (int i = 1; i <= 1700; ++i)
            notes << QString("Note line %1 of the workshop").arg(i);
        QGuiApplication::clipboard()->setText(notes.join('\n'));
    }
    // The cursor goes to the end first, so the pasted lines follow whatever the notes already
    // hold.
    user::key(Qt::Key_End, Qt::ControlModifier);
    user::key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(fmMainForm->moProjectNotes->toPlainText().contains("Note line 1700"));
    // The export prints the time of the last save: the notes are saved first.
    user::click(fmMainForm->btSaveProject);
    ASSERT_EQ(fmMainForm->Tag, 0);
    withoutQtWarningCheck([] { user::click(fmMainForm->btExport); });
    activated(fmExportDocuments);
    user::tick(fmExportDocuments->cbOpenPDFOnCompletion, false);
    // A freshly started program offers one file for all pages again; the choice of a file for each
    // page belonged to the windows closed before.
    EXPECT_EQ(fmExportDocuments->rgFileFormat->ItemIndex(), 0) << "all pages in one file";
    dialogs().expectFile(pathOf("Quotes/Workshop Fitout.JPG"));
    dialogs().expectMessage(mbNo, "2 of the files to write already exist");
    withoutQtWarningCheck([] { user::click(fmExportDocuments->btExportToJPG); });
    dialogs().verifyAllUsed();
    {
        // Numbered to sort in page order.
        const QString asked = dialogs().shown().last().text;
        for (const char* file : {"Quotes/Workshop Fitout_01.JPG", "Quotes/Workshop Fitout_12.JPG"})
            EXPECT_TRUE(asked.contains(pathOf(file))) << asked.toStdString();
    }
    // After No, nothing may have been written. The earlier file keeps its text, the single picture
    // does not exist, and neither does page 2, which had no earlier file to protect and would show
    // an export that went ahead in part.
    EXPECT_EQ(readFile("Quotes/Workshop Fitout_01.JPG"), "an earlier first page");
    EXPECT_FALSE(exists("Quotes/Workshop Fitout.JPG"));
    EXPECT_FALSE(exists("Quotes/Workshop Fitout_02.JPG"));
    if (fmExportDocuments->isVisible())
        user::click(fmExportDocuments->btCancel);
}

} // namespace
