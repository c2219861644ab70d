// The line configuration window, line draw mode, the item chooser and the highlighted line on a
// real plan page: controls, rows, pictures and the sample's pixels are checked.
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "cabling/line_sample.h"
#include "cabling_support.h"
#include "common/colours.h"
#include "model/project_rows.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_fixture.h"
#include "plan/plan_page.h"
#include "platform/widgets/image.h"
#include "services/fm_help.h"
#include "shell/fm_tool_button_undock.h"
#include "support/line_draw_button.h"
#include "support/scripted_dialogs.h"

#include "support/plan_mouse.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/wait_for.h"

#include <QApplication>

namespace {

bool shown(const QWidget* w) {
    return !w->isHidden();
}

class LineWindow : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        TfmHelp::setAddressOpener([this](const QString& a) { opened << a; });
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::close();
        f->btSaveProject->Tag = 0;
        // By code: a plan page built from its row, as opening a project builds it.
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                              .ImageWidth = 1200,
                              .ImageHeight = 800,
                              .ImageZoom = "0"},
                      QString(), true);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        plan = page->Tag;
        lc = fmLineConfiguration;
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        TfmHelp::setAddressOpener({});
        PlanFixture::TearDown();
    }
    // A line of two ends at plan points (their markers' top-left corners).
    void addTwoEnds(int tag, int kind, QPoint a, QPoint b, const QString& linkA = QString(),
                    const QString& linkB = QString()) {
        addLineEnd(plan, tag, kind, a.x(), a.y(), linkA);
        addLineEnd(plan, tag + 1, kind, b.x(), b.y(), linkB);
    }
    // The plan page built again from the rows, as reading a project does.
    void rebuild() {
        // By code: the pages taken down to be built again from the rows, as a project read does.
        f->DeleteAllPlanTabs();
        f->AddPlanTab(PlanRow{.TabSheetNumber = plan, .ImageZoom = "0"}, QString(), false);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
    }
    void click(const QString& name) {
        plan_mouse::click(*page, plan_mouse::on(*page, name, QPoint(4, 4)));
    }
    // A click on a line end's picture as the user makes it: the pointer enters, presses and
    // releases on the spot.
    void clickEnd(int tag) {
        const QString name = "LineEnd" + QString::number(tag);
        ASSERT_NE(page->findItem(name), nullptr) << tag;
        pointTo(name);
        window_mouse::click(page->surface(), plan_mouse::on(*page, name, QPoint(4, 4)));
    }
    // A line chosen as the user chooses it for the window: the page built from the rows when
    // the end is not on it yet, line drawing on, and a click on the end, which highlights it.
    void clickLine(int tag) {
        if (!page->findItem("LineEnd" + QString::number(tag)))
            rebuild();
        openWindow();
        clickEnd(tag);
        ASSERT_EQ(f->imLineEndsHighlighted->Tag, tag);
    }
    // The pointer brought from the bare plan onto a picture, which identifies it, through the
    // window as the mouse moves.
    void pointTo(const QString& name) {
        QWidget* surface = page->surface();
        window_mouse::move(surface, bareSpot());
        window_mouse::move(surface, plan_mouse::on(*page, name, QPoint(4, 4)));
    }
    // A label's line made the window's line as the user makes it: a Ctrl + click on the labelled
    // component, then "Edit Comp. Label" in the selection window, which opens the window on it.
    void editLabelOf(const QString& labelled) {
        ASSERT_FALSE(lc->isVisible());
        pointTo(labelled);
        const QPoint at = plan_mouse::on(*page, labelled, QPoint(4, 4));
        window_mouse::press(page->surface(), at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(page->surface(), at, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([] { return fmSelectedComponents->isVisible(); }, 2000));
        user::click(fmSelectedComponents->btEditComponentLabel);
        ASSERT_TRUE(waitFor([this] { return lc->isVisible(); }, 2000));
    }
    QPoint bareSpot() const {
        // Away from the corners, where the plan frame's handles stand.
        for (const QPoint p : {QPoint(700, 500), QPoint(900, 300), QPoint(300, 600)})
            if (!page->itemAt(p))
                return p;
        return QPoint(1, 1);
    }
    QImage pictureOf(int tag) { return page->itemPicture("LineEnd" + QString::number(tag)); }
    bool highlighted(int tag) { return pictureOf(tag) == f->imLineEndsHighlighted->picture(); }
    bool normal(int tag) { return pictureOf(tag) == f->imLineEnds->picture(); }
    // The window opened as the user opens it: the toolbar's line draw button, then OK in the
    // item chooser that comes up offering the current kind. Line draw mode is on after it. A
    // window closed while the mode stays on (after a label's Apply) takes a press of the button
    // to end the mode first.
    void openWindow() {
        if (lc->isVisible())
            return;
        if (f->btLineDraw->Tag != 0)
            user::click(f->btLineDraw);
        user::click(f->btLineDraw);
        ASSERT_TRUE(waitFor([] { return fmLineOptionsAndHints->isVisible(); }, 2000));
        user::click(fmLineOptionsAndHints->btOkLineOptions);
        ASSERT_TRUE(waitFor([this] { return lc->isVisible(); }, 2000));
    }
    // Closed with its button, which ends line draw mode.
    void closeWindow() {
        user::click(lc->btClose);
        ASSERT_FALSE(lc->isVisible());
    }
    // A kind chosen in the window's list, the window opened first when it is not shown.
    void chooseKind(int kind) {
        openWindow();
        user::choose(lc->cbLinePath, lc->cbLinePath->itemText(kind));
    }
    void typeText(const QString& text) { user::type(lc->edLineText, text); }
    void stepWidth(int width) {
        user::stepTo(lc->edLineWidth, lc->btIncLineWidth, lc->btDecLineWidth, width);
    }
    // The memo page opened with the "..." button, the memo typed over and the page finished.
    void typeMemo(const QStringList& lines) {
        user::click(lc->btBrowseForImage);
        ASSERT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineTextMemo);
        user::click(lc->moLineMemo);
        user::key(Qt::Key_A, Qt::ControlModifier);
        user::key(Qt::Key_Delete);
        user::typeLines(lc->moLineMemo, lines);
        user::click(lc->btSaveMemoText);
    }
    VirtualTable& lines() { return *f->vtPlacedLines; }
    QVariant valueOf(int tag, const char* field) {
        EXPECT_TRUE(lines().locate("LineTag", tag)) << tag;
        return lines().value(field);
    }
    void setMarkedDistance(double metres) {
        VirtualTable& details = *f->vtPlanDetails;
        ASSERT_TRUE(details.locate("TabSheetNumber", plan));
        details.edit();
        details.setValue("MeasurementMtrs", metres);
        details.post();
    }

    PlanPage* page = nullptr;
    int plan = 0;
    TfmLineConfiguration* lc = nullptr;
    QStringList opened;
};

} // namespace

TEST_F(LineWindow, ItemModeShowsTheControlsOfEachKind) {
    const struct {
        int kind;
        const char* content;
        bool text, browse, editMemo, note, font;
        const char* hint;
    } cases[] = {
        {0, "", false, false, false, false, false, ""},
        {5, "", false, false, false, false, false, ""},
        {6, "Text", true, false, false, false, true,
         "Insert ; to break text to two lines (max 100 characters)"},
        {7, "", false, false, false, false, false, ""},
        {8, "File", true, true, false, false, false, ""},
        {9, "Memo Text", false, true, true, false, true, ""},
        {10, "Cable Path ID", true, false, false, true, false,
         "Enter an ID Code to identify this Cable Path"},
        {11, "Label Text", false, true, true, false, true, ""},
        {12, "Text", true, false, false, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        chooseKind(c.kind);
        EXPECT_EQ(lc->lbContentString->text(), c.content);
        EXPECT_EQ(shown(lc->edLineText), c.text);
        EXPECT_EQ(shown(lc->btBrowseForImage), c.browse);
        EXPECT_EQ(shown(lc->lbClickToEditMenu), c.editMemo);
        EXPECT_EQ(shown(lc->lbNoteForCablePath), c.note);
        EXPECT_EQ(shown(lc->plTextFontAndSize), c.font);
        if (c.text && c.kind != 8) {
            EXPECT_EQ(lc->edLineText->toolTip(), c.hint);
        }
        EXPECT_FALSE(lc->pcLineConfuguration->isTabVisible(2)); // the memo page's tab
    }
    // The image kind's box is right-aligned and its hint follows its text.
    chooseKind(8);
    EXPECT_EQ(lc->btBrowseForImage->toolTip(), "Click to browse for Image File");
    EXPECT_TRUE(lc->edLineText->alignment() & Qt::AlignRight);
    typeText("Images\\plan.png");
    EXPECT_EQ(lc->edLineText->toolTip(), "Images\\plan.png");
}

TEST_F(LineWindow, MeasurementTemplateIsFilledOnlyIntoAnEmptyBoxUnlessTheKindIsChosen) {
    const QString tmpl = "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm";
    // Opened again on a measurement (the plan has no markers yet), the window keeps the text
    // typed in its box, and fills an emptied box.
    const auto reopen = [this] {
        closeWindow();
        dialogs().expectMessage(mbOK, "Please set up Measurement Markers for this plan ...");
        openWindow();
        dialogs().verifyAllUsed();
    };
    chooseKind(12);
    typeText("D.D m");
    reopen();
    EXPECT_EQ(lc->edLineText->text(), "D.D m");
    typeText("");
    reopen();
    EXPECT_EQ(lc->edLineText->text(), tmpl);
    typeText("D.D m");
    chooseKind(12);
    EXPECT_EQ(lc->edLineText->text(), tmpl);
}

TEST_F(LineWindow, ChoosingAKindClearsALeftOverFileAndGivesCablePathsAWidth) {
    // A file name typed as a text, and the width stepped down to none.
    chooseKind(6);
    typeText("C:\\Pictures\\logo.png");
    stepWidth(0);
    chooseKind(8);
    EXPECT_EQ(lc->edLineText->text(), "C:\\Pictures\\logo.png");
    EXPECT_EQ(lc->edLineWidth->text(), "0");
    chooseKind(10);
    EXPECT_EQ(lc->edLineText->text(), "");
    EXPECT_EQ(lc->edLineWidth->text(), "1");
}

TEST_F(LineWindow, WidthButtonsStayWithinTheirLimitsAndRedrawTheSample) {
    chooseKind(2);
    stepWidth(9);
    user::click(lc->btIncLineWidth);
    EXPECT_EQ(lc->edLineWidth->text(), "10");
    // At the limit the width stays, but the sample is drawn again: a colour chosen without a
    // redraw shows up. A colour the user chooses redraws the sample itself, so the colour is
    // set by code here, to see the button's redraw alone.
    lc->cbLineColour->setSelected(StoredColor::Red);
    user::click(lc->btIncLineWidth);
    EXPECT_EQ(lc->edLineWidth->text(), "10");
    const QRect band(QPoint(0, 0), LineSampleBand);
    EXPECT_GT(countColour(lc->sampleImage(), band, Qt::red), 100);
    stepWidth(1);
    user::click(lc->btDecLineWidth);
    EXPECT_EQ(lc->edLineWidth->text(), "0");
    lc->cbLineColour->setSelected(StoredColor::Blue);
    user::click(lc->btDecLineWidth);
    EXPECT_EQ(lc->edLineWidth->text(), "0");
    // Width 0: no route at all.
    EXPECT_EQ(countColour(lc->sampleImage(), band, Qt::blue), 0);
    EXPECT_EQ(countColour(lc->sampleImage(), band, Qt::red), 0);
}

TEST_F(LineWindow, CablePathIdIsCheckedOnEveryKeyAcrossTheProject) {
    addTwoEnds(1000000, 10, QPoint(10, 10), QPoint(90, 10));
    ASSERT_TRUE(lines().locate("LineTag", 1000001));
    lines().edit();
    lines().setValue("CablePathID", "Main");
    lines().setValue("TabLocationTag", plan + 5); // an end of another plan
    lines().post();
    lines().locate("LineTag", 1000000);
    chooseKind(10);
    user::click(lc->edLineText);
    user::keys("Ma");
    EXPECT_EQ(lc->lbNoteForCablePath->text(), "Path ID : Ma is OK");
    EXPECT_TRUE(lc->btApplyLineConfiguration->isEnabled());
    user::keys("in");
    EXPECT_EQ(lc->lbNoteForCablePath->text(), "Path ID : Main already used in project");
    EXPECT_FALSE(lc->btApplyLineConfiguration->isEnabled());
    EXPECT_EQ(lines().asInteger("LineTag"), 1000001); // the current row is the end found
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::key(Qt::Key_Delete);
    user::keys("main");
    EXPECT_EQ(lc->lbNoteForCablePath->text(), "Path ID : main is OK");
    EXPECT_TRUE(lc->btApplyLineConfiguration->isEnabled());
}

TEST_F(LineWindow, BrowseTakesAPictureFileOrOpensTheMemoPage) {
    writePicture("Images/logo.png", QSize(40, 80), Qt::green);
    chooseKind(8);
    dialogs().expectFile(pathOf("Images/logo.png"));
    user::click(lc->btBrowseForImage);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(lc->edLineText->text().endsWith("logo.png"));
    EXPECT_TRUE(lc->imageFileExists());
    EXPECT_EQ(lc->samplePictureSize(), QSize(40, 80));
    const QRect band(QPoint(0, 0), LineSampleBand);
    EXPECT_GT(countColour(lc->sampleImage(), band, Qt::green), 200);
    // Cancelled: nothing changes.
    const QString before = lc->edLineText->text();
    dialogs().expectFile(QString());
    user::click(lc->btBrowseForImage);
    EXPECT_EQ(lc->edLineText->text(), before);

    // The memo kinds edit their memo on the line's higher end.
    addTwoEnds(1000000, 9, QPoint(10, 10), QPoint(90, 50));
    lines().locate("LineTag", 1000000);
    chooseKind(9);
    user::click(lc->btBrowseForImage);
    EXPECT_TRUE(lc->pcLineConfuguration->isTabVisible(2));
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineTextMemo);
    EXPECT_EQ(lines().asInteger("LineTag"), 1000001);
    user::click(lc->moLineMemo);
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::key(Qt::Key_Delete);
    user::typeLines(lc->moLineMemo, {"Switch board", "Room 2"});
    user::click(lc->btSaveMemoText);
    EXPECT_FALSE(lc->pcLineConfuguration->isTabVisible(2));
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineConfiguration);
    // The memo stays in the box; the line gets it through Apply only.
    EXPECT_EQ(lc->moLineMemo->toPlainText(), "Switch board\nRoom 2");
    EXPECT_EQ(valueOf(1000001, "MemoText").toString(), "");
}

TEST_F(LineWindow, MemoSampleOfAnEmptyMemoAddsAQuestionLine) {
    ASSERT_EQ(lc->moLineMemo->toPlainText(), ""); // nothing typed yet
    chooseKind(11);
    EXPECT_EQ(lc->moLineMemo->toPlainText(), "? Text ?");
}

TEST_F(LineWindow, ApplyWritesBothEndsByTheirTagRules) {
    addTwoEnds(1000000, 2, QPoint(10, 10), QPoint(90, 50));
    addTwoEnds(1000002, 2, QPoint(10, 200), QPoint(90, 250));
    rebuild();
    setMarkedDistance(2.5);
    clickLine(1000001); // the higher end
    chooseKind(6);
    typeText("Kitchen");
    stepWidth(3);
    user::chooseColour(lc->cbLineColour, StoredColor::Blue);
    user::choose(lc->cbLineStyle, lc->cbLineStyle->itemText(2));
    user::click(lc->btApplyLineConfiguration);
    for (int tag : {1000000, 1000001}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(valueOf(tag, "LinePath").toInt(), 6);
        EXPECT_EQ(valueOf(tag, "LineWidth").toInt(), 3);
        EXPECT_EQ(valueOf(tag, "LineStyle").toInt(), 2);
        EXPECT_EQ(colourOfField(valueOf(tag, "LineColour").toInt()), StoredColor::Blue);
        EXPECT_EQ(valueOf(tag, "Text").toString(), "Kitchen");
    }
    EXPECT_EQ(valueOf(1000002, "LinePath").toInt(), 2); // another line is left alone

    // A measurement keeps its template on the lower end; the recalculation fills the other.
    addComponent(plan, 1, 901, 10, 400, 0);
    addComponent(plan, 2, 901, 110, 400, 0);
    clickLine(1000000);
    chooseKind(12);
    user::click(lc->btApplyLineConfiguration);
    EXPECT_EQ(valueOf(1000000, "Text").toString(), lc->edLineText->text());
    // 80 x 40 pixels at 2.5 m a 100 pixels.
    EXPECT_EQ(valueOf(1000001, "Text").toString(), "Width= 2m Length= 1m ;Dist= 2.2m Area= 2sqm");
}

TEST_F(LineWindow, ApplyRefusesMeasurementsOnAPlanMarkedAtOneMetreOrLess) {
    addTwoEnds(1000000, 2, QPoint(10, 10), QPoint(90, 50));
    clickLine(1000000);
    addComponent(plan, 1, 901, 10, 400, 0);
    addComponent(plan, 2, 901, 110, 400, 0);
    chooseKind(12);
    setMarkedDistance(1.0);
    user::click(lc->btApplyLineConfiguration);
    EXPECT_EQ(valueOf(1000000, "LinePath").toInt(), 2);
    setMarkedDistance(1.5);
    user::click(lc->btApplyLineConfiguration);
    EXPECT_EQ(valueOf(1000000, "LinePath").toInt(), 12);
}

TEST_F(LineWindow, ApplyOfALabelRedrawsTheLabelBox) {
    addComponentType(5, "Socket", 25, QString());
    addComponent(plan, 7, 5, 300, 300, 0);
    addComponent(plan, 8, 5, 500, 200, 0);
    // The leader runs from the labelled component (lower end) to the label (higher end).
    addTwoEnds(1000000, 11, QPoint(300, 300), QPoint(500, 200), "Comp7", "Comp8");
    rebuild();
    ASSERT_TRUE(page->hasItem("Comp8"));
    const QSize labelled = page->itemRect("Comp7").size();
    // The leader's ends sit under the components they join and are never shown, so no click
    // highlights its line: the label's edit opens the window on it.
    editLabelOf("Comp7");
    EXPECT_EQ(f->imLineEndsHighlighted->Tag, 0);
    chooseKind(11);
    typeMemo({"Board A", "Kitchen circuits"});
    stepWidth(0);
    user::click(lc->btApplyLineConfiguration);
    EXPECT_EQ(valueOf(1000001, "MemoText").toString(), "Board A\r\nKitchen circuits\r\n");
    EXPECT_EQ(valueOf(1000000, "MemoText").toString(), "");
    const QRect box = page->itemRect("Comp8");
    EXPECT_GT(box.width(), 2 * 5 + 40);
    EXPECT_GT(box.height(), 2 * 5);
    EXPECT_EQ(page->itemPicture("Comp8").pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(page->itemRect("Comp7").size(), labelled); // the labelled one stays

    // An empty memo gives a box of no size. The label's Apply closed the window: the label is
    // edited again. The memo is emptied by code: emptied in the window, its sample gives it
    // "? Text ?", so an empty one comes only from a file's rows.
    editLabelOf("Comp7");
    EXPECT_EQ(lc->moLineMemo->toPlainText(), "Board A\nKitchen circuits");
    lc->moLineMemo->clear();
    user::click(lc->btApplyLineConfiguration);
    EXPECT_EQ(valueOf(1000001, "MemoText").toString(), "");
    EXPECT_EQ(page->itemRect("Comp8").size(), QSize(0, 0));
}

TEST_F(LineWindow, GetDetailsLoadsTheHighlightedLine) {
    addTwoEnds(1000000, 12, QPoint(10, 10), QPoint(90, 50));
    ASSERT_TRUE(lines().locate("LineTag", 1000000));
    lines().edit();
    lines().setValue("Text", "Dist= D.Dm");
    lines().setValue("LineWidth", 4);
    lines().setValue("LineColour", colourField(StoredColor::BtnFace));
    lines().setValue("LineStyle", 3);
    lines().setValue("TextFontSize", 14);
    lines().post();
    ASSERT_TRUE(lines().locate("LineTag", 1000001));
    lines().edit();
    lines().setValue("Text", "Dist= 3m");
    lines().setValue("TextFontName", "No Such Font");
    lines().post();
    // A memo box's line, for the second look.
    addTwoEnds(1000002, 9, QPoint(10, 200), QPoint(90, 250));
    ASSERT_TRUE(lines().locate("LineTag", 1000003));
    lines().edit();
    lines().setValue("MemoText", "Line one\r\nLine two\r\n");
    lines().setValue("TextFontName", "No Such Font");
    lines().post();
    // A cable path of another plan, whose ID the window refuses.
    addTwoEnds(1000004, 10, QPoint(10, 10), QPoint(90, 10));
    for (const int tag : {1000004, 1000005}) {
        ASSERT_TRUE(lines().locate("LineTag", tag));
        lines().edit();
        lines().setValue("CablePathID", "Main");
        lines().setValue("TabLocationTag", plan + 5);
        lines().post();
    }
    // The pointer coming onto a measurement's end measures the plan's markers, which it has not.
    dialogs().expectMessage(mbOK, "Please set up Measurement Markers for this plan ...");
    clickLine(1000001); // the end holding the result
    dialogs().verifyAllUsed();
    // A cable path ID typed that the project already uses: the window disables Apply.
    chooseKind(10);
    typeText("Main");
    ASSERT_FALSE(lc->btApplyLineConfiguration->isEnabled());
    user::click(lc->btGetLineDetails);
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 12);
    EXPECT_EQ(lc->edLineText->text(), "Dist= D.Dm"); // the template, from the lower end
    EXPECT_EQ(lc->edLineWidth->text(), "4");
    EXPECT_EQ(lc->cbLineColour->Selected(), StoredColor::BtnFace);
    EXPECT_EQ(lc->cbLineStyle->currentIndex(), 3);
    EXPECT_EQ(lc->cbTextFontSize->currentText(), "14");
    EXPECT_EQ(lc->cbTextFontName->currentText(), "Arial"); // of the lower end
    EXPECT_TRUE(lc->btApplyLineConfiguration->isEnabled());

    // A memo box loads its memo from the higher end.
    clickLine(1000002);
    user::click(lc->btGetLineDetails);
    EXPECT_EQ(lc->moLineMemo->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(lc->cbTextFontName->currentIndex(), -1); // a font not in the list
}

TEST_F(LineWindow, ColourBoxRoundTripsEveryStoredColourThroughALine) {
    addTwoEnds(1000000, 2, QPoint(10, 10), QPoint(90, 50));
    clickLine(1000000);
    chooseKind(2);
    QVector<qint64> colours;
    for (int i = 0; i < lc->cbLineColour->count() - 1; ++i) // all but the custom item
        colours << lc->cbLineColour->itemData(i).toLongLong();
    colours << 0x123456 << 0xFF000007; // a colour and a system colour the list does not offer
    ASSERT_GE(colours.size(), 30);
    for (const qint64 colour : colours) {
        SCOPED_TRACE(colour);
        // A colour the list does not offer comes only from a file: it is set by code.
        if (lc->cbLineColour->indexOfColour(colour) >= 0)
            user::chooseColour(lc->cbLineColour, colour);
        else
            lc->cbLineColour->setSelected(colour);
        user::click(lc->btApplyLineConfiguration);
        // System colours are negative in the row, as in the project files.
        EXPECT_EQ(valueOf(1000001, "LineColour").toInt(), int(qint32(quint32(colour))));
        user::chooseColour(lc->cbLineColour, StoredColor::Black);
        user::click(lc->btGetLineDetails);
        EXPECT_EQ(lc->cbLineColour->Selected(), colour);
    }
}

TEST_F(LineWindow, ShowingChecksTheMarkersForCablePathsAndMeasurements) {
    chooseKind(12);
    stepWidth(0);
    closeWindow();
    dialogs().expectMessage(mbOK, "Please set up Measurement Markers for this plan ...");
    line_draw::on();
    dialogs().verifyAllUsed();
    EXPECT_TRUE(lc->isVisible());
    EXPECT_EQ(lc->edLineWidth->text(), "1");
    EXPECT_TRUE(lc->btApplyLineConfiguration->isEnabled());
    user::click(lc->btHelp);
    user::click(lc->btClose);
    EXPECT_FALSE(lc->isVisible());
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.value(0).endsWith("insights/#line-drawing"));
}

TEST_F(LineWindow, LineDrawModeShowsTheWindowAndTheFreeEnds) {
    addComponentType(5, "Socket", 25, QString());
    addComponent(plan, 7, 5, 300, 300, 0);
    addTwoEnds(1000000, 2, QPoint(10, 10), QPoint(90, 50));
    addTwoEnds(1000002, 2, QPoint(300, 300), QPoint(200, 200), "Comp7", QString());
    rebuild();
    chooseKind(2);
    closeWindow();
    for (int tag : {1000000, 1000001, 1000002, 1000003})
        ASSERT_FALSE(page->itemVisible("LineEnd" + QString::number(tag))) << tag;
    lines().locate("LineTag", 1000002);

    line_draw::on();
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_TRUE(lc->isVisible());
    // Its frame 10 pixels inside the main window's bottom-right corner.
    EXPECT_EQ(lc->frameGeometry().bottomRight(), f->frameGeometry().bottomRight() - QPoint(10, 10));
    EXPECT_TRUE(shown(lc->btApplyLineConfiguration));
    EXPECT_TRUE(shown(lc->btGetLineDetails));
    EXPECT_TRUE(page->itemVisible("LineEnd1000000"));
    EXPECT_TRUE(page->itemVisible("LineEnd1000001"));
    EXPECT_TRUE(page->itemVisible("LineEnd1000003"));
    EXPECT_FALSE(page->itemVisible("LineEnd1000002"));         // attached ends are left as they are
    EXPECT_EQ(page->stackingOrder().last(), "LineEnd1000003"); // free ends come to the front
    EXPECT_EQ(lines().asInteger("LineTag"), 1000002);          // the current row is kept
    const QImage onPicture = f->btLineDraw->icon().pixmap(32, 32).toImage();
    QAbstractButton* floating = fmToolButtonUndock->button("btLineDraw");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->icon().pixmap(32, 32).toImage(), onPicture);

    clickEnd(1000000);
    ASSERT_EQ(f->imLineEndsHighlighted->Tag, 1000000);
    // By code: the mode's own rule for "TOGGLE" and for other texts, which no control passes.
    f->SetLineDrawMode("TOGGLE");
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    EXPECT_FALSE(lc->isVisible());
    EXPECT_EQ(f->imLineEndsHighlighted->Tag, 0);
    EXPECT_FALSE(page->itemVisible("LineEnd1000000"));
    EXPECT_TRUE(normal(1000000));
    EXPECT_TRUE(normal(1000001));
    EXPECT_NE(f->btLineDraw->icon().pixmap(32, 32).toImage(), onPicture);
    EXPECT_EQ(floating->icon().pixmap(32, 32).toImage(),
              f->btLineDraw->icon().pixmap(32, 32).toImage());
    f->SetLineDrawMode("TOGGLE");
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_EQ(f->btLineDraw->icon().pixmap(32, 32).toImage(), onPicture);

    // Any other text re-applies the mode: hidden free ends come back.
    page->setItemVisible("LineEnd1000001", false);
    f->SetLineDrawMode("on");
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_TRUE(page->itemVisible("LineEnd1000001"));
    line_draw::off();
    EXPECT_FALSE(page->itemVisible("LineEnd1000003"));
}

TEST_F(LineWindow, ClickingALineEndHighlightsItsLine) {
    addTwoEnds(1000000, 2, QPoint(10, 10), QPoint(90, 50));
    addTwoEnds(1000002, 6, QPoint(10, 200), QPoint(90, 250));
    rebuild();
    line_draw::on();

    clickEnd(1000001);
    EXPECT_EQ(f->imLineEndsHighlighted->Tag, 1000001);
    EXPECT_TRUE(highlighted(1000000));
    EXPECT_TRUE(highlighted(1000001));
    EXPECT_EQ(f->lbHighlightedLine1->text(), "LineEnd1000001");
    EXPECT_EQ(f->lbHighlightedLine2->text(), "LineEnd1000000");
    EXPECT_EQ(lines().asInteger("LineTag"), 1000001);
    // The other end of the same line keeps the line highlighted.
    clickEnd(1000000);
    EXPECT_TRUE(highlighted(1000000));
    EXPECT_TRUE(highlighted(1000001));
    EXPECT_EQ(f->imLineEndsHighlighted->Tag, 1000000);

    // Another line takes the highlight.
    clickEnd(1000002);
    EXPECT_TRUE(normal(1000000));
    EXPECT_TRUE(normal(1000001));
    EXPECT_TRUE(highlighted(1000002));
    EXPECT_TRUE(highlighted(1000003));

    // Taking the highlight off keeps the captions and the tag. By code: the operation's own
    // rule; the gestures that run it (a drag, a double click) highlight a line again at once.
    f->UnHighlightLine();
    EXPECT_TRUE(normal(1000002));
    EXPECT_TRUE(normal(1000003));
    EXPECT_EQ(f->imLineEndsHighlighted->Tag, 1000002);
    EXPECT_EQ(f->lbHighlightedLine1->text(), "LineEnd1000002");
}

TEST_F(LineWindow, DoubleClickLoadsTheClickedEndIntoTheTool) {
    addTwoEnds(1000000, 6, QPoint(10, 10), QPoint(90, 50));
    ASSERT_TRUE(lines().locate("LineTag", 1000001));
    lines().edit();
    lines().setValue("Text", "Kitchen");
    lines().setValue("LineWidth", 5);
    lines().setValue("TextFontName", "No Such Font");
    lines().setValue("TextFontSize", 12);
    lines().setValue("LineColour", colourField(StoredColor::Window));
    lines().post();
    rebuild();
    line_draw::on();
    ASSERT_NE(page->findItem("LineEnd1000001"), nullptr);
    pointTo("LineEnd1000001");
    const QPoint upper = plan_mouse::on(*page, "LineEnd1000001", QPoint(4, 4));
    plan_mouse::send(*page, QEvent::MouseButtonDblClick, upper, Qt::LeftButton, Qt::LeftButton);
    plan_mouse::release(*page, upper);
    EXPECT_EQ(f->imLineEndsHighlighted->Tag, 1000001);
    EXPECT_TRUE(highlighted(1000000));
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 6);
    EXPECT_EQ(lc->edLineText->text(), "Kitchen");
    EXPECT_EQ(lc->edLineWidth->text(), "5");
    EXPECT_EQ(lc->cbLineColour->Selected(), StoredColor::Window);
    EXPECT_EQ(lc->cbTextFontName->currentIndex(), -1);
    EXPECT_EQ(lc->cbTextFontSize->currentText(), "12");
    // The lower end's text is its own, here empty.
    plan_mouse::send(*page, QEvent::MouseButtonDblClick,
                     plan_mouse::on(*page, "LineEnd1000000", QPoint(4, 4)), Qt::LeftButton,
                     Qt::LeftButton);
    EXPECT_EQ(lc->edLineText->text(), "");
}

TEST_F(LineWindow, ToolbarButtonGoesThroughTheChooserUnlessItIsBypassed) {
    TfmLineOptionsAndHints* chooser = fmLineOptionsAndHints;
    ASSERT_TRUE(shown(f->btLineDraw));
    // Its picture does not make the toolbar taller than its other buttons.
    EXPECT_LE(f->btLineDraw->sizeHint().height(), f->btSaveProject->sizeHint().height());
    chooseKind(3);
    closeWindow();
    user::click(f->btLineDraw);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->rgItemOptions->ItemIndex(), 3);
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    user::click(chooser->btCancel);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(f->btLineDraw->Tag, 0);

    user::click(f->btLineDraw);
    user::chooseOption(chooser->rgItemOptions, 5);
    user::click(chooser->btOkLineOptions);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 5);
    EXPECT_TRUE(lc->isVisible());
    // The chooser left up while drawing goes on: drawing switched off, the chooser brought up
    // again, its bypass box ticked and the button pressed once more. The box is cleared again.
    user::click(f->btLineDraw);
    user::click(f->btLineDraw);
    ASSERT_TRUE(chooser->isVisible());
    user::tick(chooser->cbByPassLineOptionsWindow, true);
    user::click(f->btLineDraw);
    ASSERT_EQ(f->btLineDraw->Tag, 1);
    ASSERT_TRUE(chooser->isVisible());
    user::tick(chooser->cbByPassLineOptionsWindow, false);
    // Continuing while drawing switches drawing off; the kind is still taken over.
    user::chooseOption(chooser->rgItemOptions, 7);
    user::click(chooser->btOkLineOptions);
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 7);

    // The button switches drawing off; ticked, the bypass box switches it on at once.
    line_draw::on();
    user::click(f->btLineDraw);
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    user::click(f->btLineDraw);
    ASSERT_TRUE(chooser->isVisible());
    // Its help opens the topic and leaves it open.
    user::click(chooser->btHelp);
    EXPECT_EQ(opened.size(), 1);
    ASSERT_TRUE(chooser->isVisible());
    user::tick(chooser->cbByPassLineOptionsWindow, true);
    user::click(chooser->btCancel);
    user::click(f->btLineDraw);
    EXPECT_EQ(f->btLineDraw->Tag, 1);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 7);

    // The chooser's texts and pictures.
    EXPECT_EQ(chooser->rgItemOptions->Items().size(), 13);
    EXPECT_EQ(chooser->rgItemOptions->Items().value(12), "Plan Measurements");
    EXPECT_EQ(chooser->cbByPassLineOptionsWindow->text(), "Don\"t show this window again");
    EXPECT_EQ(chooser->imSampleLines->picture().size(), QSize(170, 321));
    EXPECT_EQ(chooser->imSelectMethods->picture().size(), QSize(170, 242));
}

TEST_F(LineWindow, MeasuringADistanceWithTheMouse) {
    // Two measurement markers from the palette, the second dragged 100 pixels from the first.
    addComponentType(901, "Measurement Marker", 25, QString());
    chooseComponentType(901);
    window_mouse::click(page->surface(), QPoint(112, 412));
    VirtualTable& comps = *f->vtPlacedComponents;
    ASSERT_EQ(comps.recordCount(), 2);
    comps.first();
    const QString second = (comps.next(), comps.asString("Name"));
    PlanItem* marker = page->findItem(second);
    ASSERT_NE(marker, nullptr);
    const QPoint markerAt = marker->pos();
    window_mouse::move(page->surface(), bareSpot());
    window_mouse::drag(page->surface(), markerAt + QPoint(12, 12), markerAt + QPoint(87, 12));
    window_mouse::move(page->surface(), bareSpot());
    // The marked distance: 100 pixels are 2 metres.
    setMarkedDistance(2.0);

    // Line drawing of a plan measurement, chosen in the item chooser.
    user::click(f->btLineDraw);
    user::chooseOption(fmLineOptionsAndHints->rgItemOptions, 12);
    user::click(fmLineOptionsAndHints->btOkLineOptions);
    ASSERT_EQ(f->btLineDraw->Tag, 1);
    ASSERT_EQ(lc->edLineText->text(), "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm");

    // A press on the plan makes the item; its second end is dragged 30 right and 40 down more.
    const int first = f->vtPlacedLines->Tag;
    window_mouse::click(page->surface(), QPoint(308, 108));
    ASSERT_TRUE(lines().locate("LineTag", first + 1));
    PlanItem* end = page->findItem("LineEnd" + QString::number(first + 1));
    ASSERT_NE(end, nullptr);
    const QPoint endAt = end->pos();
    window_mouse::move(page->surface(), bareSpot());
    window_mouse::drag(page->surface(), endAt + QPoint(8, 8), endAt + QPoint(38, 48));

    // 46 x 56 pixels between the ends at 2 m a 100 pixels.
    const QPoint a(valueOf(first, "LocationX").toInt(), valueOf(first, "LocationY").toInt());
    const QPoint b(valueOf(first + 1, "LocationX").toInt(),
                   valueOf(first + 1, "LocationY").toInt());
    EXPECT_EQ(b - a, QPoint(46, 56));
    EXPECT_EQ(valueOf(first + 1, "Text").toString(),
              "Width= 0.9m Length= 1.1m ;Dist= 1.4m Area= 1sqm");
}

TEST_F(LineWindow, CablePathApplyOutsideTheSelectionOnlyChecksTheMarkers) {
    addTwoEnds(1000000, 2, QPoint(10, 10), QPoint(90, 50));
    clickLine(1000000);
    chooseKind(10);
    const int tally = f->Tag;
    dialogs().expectMessage(mbOK, "Please set up Measurement Markers for this plan ...");
    user::click(lc->btApplyLineConfiguration);
    dialogs().verifyAllUsed();
    EXPECT_EQ(valueOf(1000000, "LinePath").toInt(), 2);
    EXPECT_EQ(valueOf(1000001, "LinePath").toInt(), 2);
    EXPECT_EQ(f->Tag, tally);
}

TEST_F(LineWindow, LeavingTheWindowLeavesTheMemoPage) {
    chooseKind(9);
    user::click(lc->btBrowseForImage);
    ASSERT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineTextMemo);
    // The main window made active, as a click on it makes it.
    user::activateWindowOf(f);
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineConfiguration);
    EXPECT_FALSE(lc->pcLineConfuguration->isTabVisible(2));
    closeWindow();
}
