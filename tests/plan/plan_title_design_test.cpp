// The plan title block designer: the preview's geometry as numbers, and the designer on the
// settings page as a user works it (logos, the text block's place, the border, dragging a title
// label, swapping and restoring).
#include "plan/plan_title_design.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/user_settings.h"
#include "support/window_mouse.h"

#include <QDir>
#include <QTest>

// Pins the default layout in preview pixels. The expected values fit a picture 845 wide and 484
// high, so the last pixel column is 844 and the last row 483. The slot is what remains between top
// and bottom after a 4 pixel margin and a 1 pixel line on each side: 483 - 417 - 8 - 2 = 56.
TEST(PlanTitleGeometry, TheTitleBlocksTopAndItsSlots) {
    PlanTitleInputs in;
    in.titleHeightMm = 20;
    PlanTitleLayout lay = planTitleLayout(in);
    EXPECT_EQ(lay.top, 417); // Floor((1 - 20/210) x 484) - 20
    EXPECT_EQ(lay.x0, 0);
    EXPECT_EQ(lay.x1, 844);
    EXPECT_EQ(lay.y1, 483);
    EXPECT_EQ(lay.slotHeight, 483 - 417 - 8 - 2);
    EXPECT_EQ(lay.borderStyle, Qt::SolidLine);
    EXPECT_EQ(lay.slotTop, 417 + 4 + 1);

    // Width 0 does not drop the border: it is drawn dotted, and the edges stay where they were for
    // a thin line.
    in.lineWidth = 0;
    lay = planTitleLayout(in);
    EXPECT_EQ(lay.borderStyle, Qt::DotLine);
    EXPECT_EQ(lay.x0, 0);
    EXPECT_EQ(lay.y1, 483);

    // A thick line is moved inwards by half its width, rounded down, so that it stays within the
    // picture: 5 / 2 = 2 gives 0 + 2 on the left and 844 - 2 = 842 on the right.
    in.lineWidth = 5;
    lay = planTitleLayout(in);
    EXPECT_EQ(lay.x0, 2);
    EXPECT_EQ(lay.x1, 842);
}

TEST(PlanTitleGeometry, LogosKeepTheirShapeAndDecideWhereTheTextGoes) {
    // `chosen` is the position asked for and `position` the one the layout settles on. In these
    // cases 0 puts the text left, 1 in the middle and 2 right. With a single logo the text goes to
    // the opposite side, with none it goes to the middle, and only with both logos does the choice
    // count and stay enabled.
    struct Case {
        const char* name;
        bool left, right;
        int chosen;
        int position;
        bool enabled;
    } cases[] = {
        {"only the left logo", true, false, 0, 2, false},
        {"only the right logo", false, true, 2, 0, false},
        {"no logo", false, false, 0, 1, false},
        {"both logos keep the choice", true, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanTitleInputs in;
        // Both logos have a size in every case, so only the active flags can make the difference.
        in.leftLogo = in.rightLogo = QSize(200, 100);
        in.leftActive = c.left;
        in.rightActive = c.right;
        in.position = c.chosen;
        const PlanTitleLayout lay = planTitleLayout(in);
        EXPECT_EQ(lay.position, c.position);
        EXPECT_EQ(lay.positionEnabled, c.enabled);
    }

    // A 200 x 100 logo in a slot 50 high is 100 wide.
    PlanTitleInputs in;
    in.picture = QSize(845, 484);
    in.lineWidth = 1;
    in.titleHeightMm = 16; // top 426 - 20 = 406... slot = 483 - T - 8 - 2
    in.leftLogo = QSize(200, 100);
    in.leftActive = true;
    PlanTitleLayout lay = planTitleLayout(in);
    // The logo is scaled to the slot's height and keeps its proportions, so its width is original
    // width x slot height / original height.
    EXPECT_EQ(lay.leftLogoWidth, 200 * lay.slotHeight / 100);
    in.picture = QSize(845, 400);
    in.titleHeightMm = 10;
    lay = planTitleLayout(in);
    // The slot is read from the layout, not written as a number, so the checks below hold for
    // whatever height the smaller picture gives.
    const int slot = lay.slotHeight;
    EXPECT_EQ(lay.leftLogoWidth, 2 * slot);
    EXPECT_EQ(lay.position, 2);
    // "Right": left logo, the right logo's empty slot, then the text block.
    EXPECT_EQ(lay.leftLogoLeft, 0 + 1 + 4);
    // The inactive right logo has a width of 0, so it and the text block start at the same x,
    // directly after the left logo.
    EXPECT_EQ(lay.rightLogoLeft, lay.leftLogoLeft + lay.leftLogoWidth);
    EXPECT_EQ(lay.blockLeft, lay.rightLogoLeft);
    // The block gets what is left of the 844 pixels: less 2 for the two border lines, the left
    // logo, a 4 pixel margin, 0 for the right logo and the other 4 pixel margin.
    EXPECT_EQ(lay.blockWidth, (844 - 0) - 2 - lay.leftLogoWidth - 4 - 0 - 4);

    in.rightLogo = QSize(100, 100);
    in.rightActive = true;
    // With both logos active the choice is obeyed. Position 1 gives the order left logo, text
    // block, right logo, each starting where the one before it ends. The square right logo is as
    // wide as the slot is high.
    in.position = 1;
    lay = planTitleLayout(in);
    EXPECT_EQ(lay.leftLogoLeft, 5);
    EXPECT_EQ(lay.blockLeft, 5 + lay.leftLogoWidth);
    EXPECT_EQ(lay.rightLogoLeft, lay.blockLeft + lay.blockWidth);
    EXPECT_EQ(lay.rightLogoWidth, slot);
}

TEST(PlanTitleGeometry, LabelsArePulledBackInsideTheBlock) {
    const QSize block(600, 50);
    // h and v are percentages of the block's width and height. In the first case 10 % of 600 is x
    // = 60 and 30 % of 50 is y = 15, which fits, so both values stay.
    struct Case {
        const char* name;
        int h, v;
        QSize label;
        QPoint pos;
        bool corrected;
        int h2, v2;
    } cases[] = {
        {"inside", 10, 30, QSize(100, 15), QPoint(60, 15), false, 10, 30},
        {"95 % across and down for a wide caption", 95, 95, QSize(200, 15), QPoint(400, 35), true,
         66, 70},
        {"a label wider than the block", 50, 0, QSize(700, 15), QPoint(0, 0), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies are needed because placeTitleLabel writes corrected percentages back through h
        // and v. For the wide caption 95 % of 600 is 570, but the label may start no further than
        // 600 - 200 = 400. That is stored as 400 x 100 / 600 = 66, rounded down. Vertically 50 -
        // 15 = 35 gives 70.
        int h = c.h, v = c.v;
        const TitleLabelPlace place = placeTitleLabel(block, c.label, h, v);
        EXPECT_EQ(place.pos, c.pos);
        EXPECT_EQ(place.corrected, c.corrected);
        EXPECT_EQ(h, c.h2);
        EXPECT_EQ(v, c.v2);
    }
    // Pressed 10 pixels inside and dropped at X = 5: the label's left is 0.
    EXPECT_EQ(droppedTitleLabel(block, QSize(100, 15), QPoint(5, 20), QPoint(10, 5)),
              QPoint(0, 15));
    // The far corner: 700 - 10 = 690 is limited to 600 - 100 = 500, and 70 - 5 = 65 to 50 - 15 =
    // 35.
    EXPECT_EQ(droppedTitleLabel(block, QSize(100, 15), QPoint(700, 70), QPoint(10, 5)),
              QPoint(500, 35));
}

namespace {

class TitleDesigner : public ProgramWindowsFixture {
protected:
    TfmComponentView& v() { return *fmComponentView; }
    // Shows the window at a fixed size and opens the title design tab. The events are processed
    // afterwards so that pending layout and paint work is done before a test reads geometry. The
    // ASSERT leaves only this helper: a calling test records the failure but runs on.
    void showPage() {
        v().resize(1100, 900);
        v().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v()));
        user::showTab(v().pcConfiguration, v().tsPlanTitleDesign);
        QCoreApplication::processEvents();
    }
    // Writes a one-colour picture under the fixture's path and returns the bare name, which is
    // what the tests type into the file name boxes.
    QString logo(const QString& name, QSize size, Qt::GlobalColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(pathOf(name));
        return name;
    }
    // Moves the table's current row to the item, so a caller that edits afterwards must locate its
    // own row again.
    int rowValue(const QString& item, const char* field) {
        EXPECT_TRUE(v().vtPlanTitleSettings->locate("TitleItemName", item));
        return v().vtPlanTitleSettings->asInteger(field);
    }
};

} // namespace

TEST_F(TitleDesigner, ThePreviewShowsTheBorderTheLogosAndTheTitles) {
    showPage();
    user::type(v().edLeftHandLogoFileFilename, logo("left.png", QSize(200, 100), Qt::blue));
    user::type(v().edRightHandLogoFileFilename, logo("right.png", QSize(100, 100), Qt::red));
    user::tick(v().cbLeftLogoActive);
    user::tick(v().cbRightLogoActive);
    EXPECT_TRUE(v().imLeftHandLogo->isVisible());
    // The 200 x 100 picture keeps its 2 : 1 shape on the form as well.
    EXPECT_EQ(v().imLeftHandLogo->width(), 2 * v().imLeftHandLogo->height());
    EXPECT_TRUE(v().btSwapLogos->isEnabled());
    EXPECT_TRUE(v().rgTitlesPosition->isEnabled());
    const QImage page = v().imTitleDesignRect->picture();
    EXPECT_EQ(page.pixelColor(400, 0), QColor(Qt::black));   // the border
    EXPECT_EQ(page.pixelColor(400, 417), QColor(Qt::black)); // over the title block
    // A picture of the window is saved only when this variable names a folder; a normal run writes
    // nothing.
    const QString dir = qEnvironmentVariable("QV_DESIGN_SHOTS");
    if (!dir.isEmpty())
        v().grab().save(QDir(dir).filePath("plan_title_design.png"));

    // Swap exchanges the files; the boxes stay.
    user::tick(v().cbRightLogoActive, false);
    // With only the left box ticked before the swap, the checks can tell files that changed sides
    // from boxes that did not. The left logo is still the only active one, so the text is forced
    // to position 2 and the choice is locked.
    QTest::mouseClick(v().btSwapLogos, Qt::LeftButton);
    EXPECT_EQ(v().edLeftHandLogoFileFilename->text(), "right.png");
    EXPECT_TRUE(v().cbLeftLogoActive->isChecked());
    EXPECT_FALSE(v().cbRightLogoActive->isChecked());
    EXPECT_EQ(v().rgTitlesPosition->ItemIndex(), 2);
    EXPECT_FALSE(v().rgTitlesPosition->isEnabled());
    EXPECT_EQ(v().rgPlanLayoutOption->ItemIndex(), 0);

    // A removed logo is unticked and the block takes the room.
    QTest::mouseClick(v().btRemoveLeftHandLogo, Qt::LeftButton);
    EXPECT_FALSE(v().cbLeftLogoActive->isChecked());
    EXPECT_FALSE(v().imLeftHandLogo->isVisible());
    EXPECT_EQ(v().rgTitlesPosition->ItemIndex(), 1);
    v().hide();
}

// The preview shows the open project's reference, and titles that share a line stand apart
// however long the company and contact names are, as they print.
TEST_F(TitleDesigner, TheLabelsShowTheReferenceAndStandApartOnTheirLine) {
    // Typed into the main window's reference box (which stays hidden here).
    QTest::keyClicks(fmMainForm->cbProjectReference->lineEdit(), "Q-2025-0142-HARBOUR");
    // The text must have reached the box before the designer is shown, or the label check below
    // would fail for the wrong reason.
    ASSERT_EQ(fmMainForm->cbProjectReference->currentText(), "Q-2025-0142-HARBOUR");
    v().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v()));
    user::set(v().edCompanyName, "Bright Sparks Electrical Contractors and Sons Limited");
    user::set(v().edContactPerson, "Samantha-Jane Watts-Henderson");
    showPage();
    EXPECT_EQ(v().lbPlanTitleProjectRef->text(), "Q-2025-0142-HARBOUR");
    TLabel* company = v().lbPlanTitleCompany;
    ASSERT_EQ(company->text(), "Bright Sparks Electrical Contractors and Sons Limited - "
                               "Samantha-Jane Watts-Henderson");
    // The panel's own rectangle starts at 0, 0, the same coordinates in which its labels' geometry
    // is given, so the two can be compared directly.
    const QRect block = v().plPlanTitles->rect();
    const QList<TLabel*> labels = {company, v().lbPlanTitleProjectAndPlan, v().lbPlanTitleDate,
                                   v().lbPlanTitleProjectRef};
    for (TLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(block.contains(label->geometry()));
        for (TLabel* other : labels)
            if (other != label) {
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
    }
    // The shown text is whole: the label is as high as its lines need at its width.
    EXPECT_GE(company->height(), company->heightForWidth(company->width()));
    // The stored position stays as it was set: moving it apart is for the eye only.
    EXPECT_EQ(rowValue("Company and Name", "PositionHorizontal"), 5);
    const QString dir = qEnvironmentVariable("QV_DESIGN_SHOTS");
    if (!dir.isEmpty())
        v().grab().save(QDir(dir).filePath("plan_title_design_long.png"));
    v().hide();
}

TEST_F(TitleDesigner, HeightAndBorderStepWithinTheirLimits) {
    showPage();
    // 40 is the upper limit and 10 the lower: one more click at either end leaves the value alone.
    user::stepTo(v().edTitleBlockHeight, v().btIncTitleHeight, v().btDecTitleHeight, 40);
    QTest::mouseClick(v().btIncTitleHeight, Qt::LeftButton);
    EXPECT_EQ(v().edTitleBlockHeight->text(), "40");
    user::stepTo(v().edTitleBlockHeight, v().btIncTitleHeight, v().btDecTitleHeight, 10);
    // Option 1 is chosen first so that the change to 0 can be seen. The click at the limit causes
    // it although the height does not change.
    user::chooseOption(v().rgPlanLayoutOption, 1);
    QTest::mouseClick(v().btDecTitleHeight, Qt::LeftButton);
    EXPECT_EQ(v().edTitleBlockHeight->text(), "10");
    EXPECT_EQ(v().rgPlanLayoutOption->ItemIndex(), 0);
    user::stepTo(v().edLineWidth, v().btIncLineWidth, v().btDecLineWidth, 1);
    // The first click goes from 1 to 0, the second shows that the width does not go below 0.
    QTest::mouseClick(v().btDecLineWidth, Qt::LeftButton);
    QTest::mouseClick(v().btDecLineWidth, Qt::LeftButton);
    EXPECT_EQ(v().edLineWidth->text(), "0");
    const QImage page = v().imTitleDesignRect->picture();
    // Counts dark pixels in 100 columns of the top row. A solid line would give 100 and a missing
    // one 0, so a count between 21 and 79 means dots.
    int dark = 0;
    for (int x = 100; x < 200; ++x)
        dark += page.pixelColor(x, 0).lightness() < 128;
    EXPECT_GT(dark, 20); // dotted
    EXPECT_LT(dark, 80);
    v().hide();
}

TEST_F(TitleDesigner, ADraggedLabelStoresItsOwnPosition) {
    showPage();
    // The list names another item: the drop must still go to the dragged one.
    user::choose(v().cbPlanTitleItemSelect, "Project Reference");
    TLabel* date = v().lbPlanTitleDate;
    // Taken before the drag, to show that the row selected in the list is not the one written.
    const int refBefore = rowValue("Project Reference", "PositionHorizontal");
    const QPoint press(5, 5);
    window_mouse::press(date, press);
    window_mouse::move(date, press + QPoint(-40, 0));
    // The mouse helpers take points relative to the label, so the panel point 105, 5 is converted.
    // This is done after the move, because the label may have moved by then and the same panel
    // point would convert differently.
    const QPoint target = date->mapFrom(v().plPlanTitles, QPoint(105, 5));
    window_mouse::release(date, target);
    EXPECT_EQ(v().cbPlanTitleItemSelect->currentText(), "Date");
    // Dropped at 105 and held 5 pixels inside, the label's left edge is at 100. The stored value
    // is that as a whole percentage of the panel's width, rounded down.
    EXPECT_EQ(date->x(), 100);
    EXPECT_EQ(rowValue("Date", "PositionHorizontal"), 100 * 100 / v().plPlanTitles->width());
    EXPECT_EQ(rowValue("Project Reference", "PositionHorizontal"), refBefore);
    v().hide();
}

TEST_F(TitleDesigner, AStoredPositionOutsideTheBlockIsPulledBackAndWritten) {
    // The position is put into the table before the page is shown, so the drawing has to cope with
    // it as a stored value and not as a drag.
    ASSERT_TRUE(v().vtPlanTitleSettings->locate("TitleItemName", "Project and Plan Name"));
    v().vtPlanTitleSettings->edit();
    v().vtPlanTitleSettings->setValue("PositionHorizontal", 95);
    v().vtPlanTitleSettings->setValue("PositionVertical", 95);
    v().vtPlanTitleSettings->post();
    showPage();
    // Draws once more from the stored percentages, so the checks see a label placed from the
    // corrected values.
    v().DrawPlanTitleDesign();
    TLabel* label = v().lbPlanTitleProjectAndPlan;
    const QSize block = v().plPlanTitles->size();
    // Against the right and bottom edges (the stored percentages are rounded down, so a later
    // drawing may stand a pixel inside them).
    EXPECT_LE(label->x() + label->width(), block.width());
    EXPECT_GE(label->x() + label->width(), block.width() - 2);
    EXPECT_LE(label->y() + label->height(), block.height());
    EXPECT_GE(label->y() + label->height(), block.height() - 2);
    // The correction is written back to the table and not just applied to the label on screen.
    EXPECT_LT(rowValue("Project and Plan Name", "PositionHorizontal"), 95);
    EXPECT_LT(rowValue("Project and Plan Name", "PositionVertical"), 95);
    v().hide();
}

TEST_F(TitleDesigner, RestoreBringsBackTheDesignAsAtStart) {
    showPage();
    QTest::mouseClick(v().btIncTitleHeight, Qt::LeftButton);
    ASSERT_TRUE(v().vtPlanTitleSettings->locate("TitleItemName", "Date"));
    v().vtPlanTitleSettings->edit();
    v().vtPlanTitleSettings->setValue("FontSize", 24);
    v().vtPlanTitleSettings->post();
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    dialogs().expectMessage(mbYes, "Ok to restore all Plan Title settings as last saved ?");
    QTest::mouseClick(v().btRestorePlanTitleSettings, Qt::LeftButton);
    dialogs().verifyAllUsed();
    EXPECT_EQ(v().edTitleBlockHeight->text(), "20");
    // Still four rows: the saved ones replace the current ones and are not added to them.
    EXPECT_EQ(v().vtPlanTitleSettings->recordCount(), 4);
    EXPECT_EQ(rowValue("Date", "FontSize"), 10);
    EXPECT_EQ(v().rgPlanLayoutOption->ItemIndex(), 1);
    v().hide();
}

// The settings file holds the title items the table has room for: a file of more rows (put there
// by hand or by another program) is refused as a whole, before its rows are read, and the design
// the user has stays for the settings written at exit.
TEST_F(TitleDesigner, RestoreRefusesAFileOfMoreRowsThanTheTitleItems) {
    showPage();
    ASSERT_TRUE(v().vtPlanTitleSettings->locate("TitleItemName", "Date"));
    v().vtPlanTitleSettings->edit();
    // A size that differs from the saved 10, so that the last check can tell a kept design from a
    // restored one.
    v().vtPlanTitleSettings->setValue("FontSize", 24);
    v().vtPlanTitleSettings->post();
    VirtualTable larger("vtLarger");
    larger.addField("TitleItemName", FieldType::String, 30);
    larger.open();
    // Five rows are one more than the four title items. One field is enough, as the row count
    // alone decides the refusal.
    for (int i = 0; i < 5; ++i) {
        larger.append();
        larger.setValue("TitleItemName", QString("Item %1").arg(i));
        larger.post();
    }
    // Takes the place of the settings file that the restore reads.
    ASSERT_TRUE(larger.saveToFile(pathOf("Plan Title Block Settings")));
    dialogs().expectMessage(mbYes, "Ok to restore all Plan Title settings as last saved ?");
    // Two messages are expected: the question, answered with yes, and then the notice that the
    // restore failed.
    dialogs().expectMessage(mbOK, "The plan title items cannot be restored");
    {
        // The block limits the expected warning to the click, so the checks after it run without
        // it.
        ExpectQtWarning refused("more rows than the table holds");
        QTest::mouseClick(v().btRestorePlanTitleSettings, Qt::LeftButton);
    }
    dialogs().verifyAllUsed();
    EXPECT_EQ(v().vtPlanTitleSettings->recordCount(), 4);
    EXPECT_EQ(rowValue("Date", "FontSize"), 24);
    v().hide();
}
