// The export image of a plan: the frame's size and crop, the plan picture at its zoom, lines and
// items drawn from the rows, component pictures in number order, the legend cut or padded, the
// white beyond the surface, the refusals; through the main window the cable-path rows, the memo
// box's end, the windows a snapshot hides and brings back, and a golden image of a fixture plan.
#include "cabling/cable_lines.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "documents/fm_document_design.h"
#include "model/project_rows.h"
#include "model/project_tables.h"
#include "placement/fm_placed_components_data_view.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "plan/export_image.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_tab_details_view.h"
#include "plan/plan_page.h"
#include "plan/snapshot_windows.h"
#include "project/fm_find_a_project.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "shell/fm_tool_button_undock.h"

#include "plan_fixture.h"
#include "support/fake_plan_view.h"
#include "support/golden_file.h"
#include "support/project_data_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Black = qRgb(0, 0, 0);

QImage solid(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixels of rect (clipped to the image) that are not the colour.
int countOther(const QImage& image, QRect rect, QRgb colour) {
    rect &= image.rect();
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF);
    return n;
}

bool allOf(const QImage& image, QRect rect, QRgb colour) {
    return !rect.isEmpty() && countOther(image, rect, colour) == 0;
}

// The rows of column x that are the colour.
QVector<int> rowsOf(const QImage& image, int x, QRgb colour) {
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
            rows << y;
    return rows;
}

// A measure that does not depend on the machine's fonts: 8 pixels a character, lines 16 high.
class FixedMeasure final : public TextMeasure {
public:
    int textWidth(const QFont&, const QString& text) const override { return 8 * text.size(); }
    int textHeight(const QFont&) const override { return 16; }
};

// The composition over rows and a page with no window.
class ExportComposition : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        QDir(folder()).mkpath("TabImages");
        page.viewport = QSize(1000, 800);
        page.createItem(item("ExportTopLeft", -1, QPoint(0, 0), solid({25, 25}, Black)));
        page.createItem(item("ExportBottomRight", -2, QPoint(575, 375), solid({25, 25}, Black)));
        request.details.TabSheetNumber = 1;
        request.details.TabSheetCaption = "Ground";
        request.details.ImageZoom = "100%";
        request.details.LegendColumns = 1;
        request.page = &page;
        request.vtPlacedComponents = &components;
        request.tabImageFolder = "TabImages\\";
        request.lines = [this](QPainter& painter, QPoint origin) {
            return renderer.paint(painter, PlanLines::read(lines, 1), origin);
        };
    }

    static PlanItemSetup item(const QString& name, int tag, QPoint pos, const QImage& picture,
                              bool visible = true) {
        PlanItemSetup setup;
        setup.name = name;
        setup.tag = tag;
        setup.pos = pos;
        setup.picture = picture;
        setup.visible = visible;
        return setup;
    }

    void setFrame(QPoint topLeft, QPoint bottomRightHandle) {
        page.moveItem("ExportTopLeft", topLeft);
        page.moveItem("ExportBottomRight", bottomRightHandle);
        request.details.CornerTLX = topLeft.x();
        request.details.CornerTLY = topLeft.y();
    }

    void picture(const QString& name, QSize size, QRgb colour, int w, int h, QPoint at,
                 const QString& zoom = "100%") {
        ASSERT_TRUE(solid(size, colour).save(pathOf("TabImages/" + name)));
        request.details.TabSheetImage = name;
        request.details.ImageWidth = w;
        request.details.ImageHeight = h;
        request.details.HorizontalOffset = at.x();
        request.details.VerticalOffset = at.y();
        request.details.ImageZoom = zoom;
    }

    void addComponent(int plan, int tag, QPoint at) {
        appendRow(components, PlacedComponentRow{.TabLocationTag = plan,
                                                 .ComponentTag = tag,
                                                 .LocationX = at.x(),
                                                 .LocationY = at.y()});
    }

    // A line of the given kind between two drawing points (the rows hold them less 8).
    void addLine(int plan, int firstTag, int kind, QPoint a, QPoint b, int width = 1,
                 const QString& linkA = QString(), const QString& linkB = QString(),
                 const QString& memo = QString(), const QString& text = QString()) {
        for (int end = 0; end < 2; ++end) {
            const QPoint p = (end == 0 ? a : b) - QPoint(8, 8);
            appendRow(lines, LineEndRow{.TabLocationTag = plan,
                                        .LineTag = firstTag + end,
                                        .OtherEndTag = firstTag + 1 - end,
                                        .LocationX = p.x(),
                                        .LocationY = p.y(),
                                        .LineWidth = width,
                                        .LineColour = 0x00FF0000, // blue, as stored
                                        .LinePath = kind,
                                        .Text = end == 1 ? text : QString(),
                                        .TextFontName = "Arial",
                                        .ComponentLink = end == 0 ? linkA : linkB,
                                        .CablePathID = "CP1",
                                        .MemoText = end == 1 ? memo : QString()});
        }
    }

    ExportImageOutcome compile() { return compileExportImage(request); }

    ProjectDataFixture data;
    VirtualTable &components = *data.vtPlacedComponents, &lines = *data.vtPlacedLines;
    FakePlanView page;
    FixedMeasure measure;
    PictureCache pictures;
    LineRenderer renderer{measure, pictures};
    ExportImageRequest request;
};

TEST_F(ExportComposition, FrameHandlesGiveTheSizeAndTheCornerTheCrop) {
    // Handles 575 across and 375 down from each other: the frame reaches the second handle's
    // bottom-right pixel.
    setFrame(QPoint(100, 50), QPoint(675, 425));
    picture("plan.png", QSize(10, 10), Red, 10, 10, QPoint(100, 50));
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_EQ(out.image.size(), QSize(600, 400));
    // The picture's corner at plan (100, 50) is the image's (0, 0).
    EXPECT_TRUE(allOf(out.image, QRect(0, 0, 10, 10), Red));
    EXPECT_TRUE(allOf(out.image, QRect(10, 0, 590, 400), White));
    EXPECT_TRUE(allOf(out.image, QRect(0, 10, 10, 390), White));
}

TEST_F(ExportComposition, PlanWithoutPictureIsWhiteUnderItsLinesAndComponents) {
    request.details.ImageWidth = 800;
    request.details.ImageHeight = 600;
    request.details.HorizontalOffset = 30;
    request.details.VerticalOffset = 40;
    setFrame(QPoint(0, 0), QPoint(875, 675));
    addLine(1, 1000000, 2, QPoint(100, 300), QPoint(500, 300));
    page.createItem(item("Comp1", 1, QPoint(200, 200), solid({16, 16}, Green)));
    addComponent(1, 1, QPoint(600, 100));
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    // The component at its row's location, the line, and white everywhere else.
    EXPECT_TRUE(allOf(out.image, QRect(600, 100, 16, 16), Green));
    EXPECT_EQ(countOther(out.image, QRect(100, 300, 401, 1), Blue), 0);
    EXPECT_EQ(countOther(out.image, out.image.rect(), White), 16 * 16 + 401);
    EXPECT_TRUE(allOf(out.image, QRect(200, 200, 16, 16), White)); // not where its control is
}

TEST_F(ExportComposition, ZoomScalesThePictureFromItsStoredSize) {
    const struct {
        const char* name;
        const char* zoom;
        int width, height; // stored
        int shownWidth, shownHeight;
    } cases[] = {
        {"percent", "150%", 40, 20, 60, 30},     {"100 percent", "100%", 40, 20, 40, 20},
        {"two steps in", "2", 100, 50, 121, 60}, {"zoom 0 is the stored size", "0", 40, 20, 40, 20},
        {"one step out", "-1", 100, 50, 90, 45}, {"fraction of a percent", "37.5%", 80, 40, 30, 15},
    };
    setFrame(QPoint(0, 0), QPoint(275, 175));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file's own size does not matter while both stored sides are set.
        picture("plan.png", QSize(7, 9), Red, c.width, c.height, QPoint(5, 6), c.zoom);
        ExportImageOutcome out = compile();
        ASSERT_TRUE(out.ok()) << c.zoom;
        EXPECT_TRUE(allOf(out.image, QRect(5, 6, c.shownWidth, c.shownHeight), Red)) << c.zoom;
        EXPECT_EQ(countOther(out.image, out.image.rect(), White), c.shownWidth * c.shownHeight)
            << c.zoom;
    }
    // A stored side of 0: the file's size, unzoomed.
    for (const QSize stored : {QSize(0, 20), QSize(40, 0)}) {
        picture("plan.png", QSize(33, 22), Red, stored.width(), stored.height(), QPoint(5, 6),
                "150%");
        ExportImageOutcome out = compile();
        ASSERT_TRUE(out.ok());
        EXPECT_TRUE(allOf(out.image, QRect(5, 6, 33, 22), Red));
        EXPECT_EQ(countOther(out.image, out.image.rect(), White), 33 * 22);
    }
}

TEST_F(ExportComposition, OnlyThisPlansRowsWithControlsAppearLaterTagsOnTop) {
    setFrame(QPoint(0, 0), QPoint(275, 175));
    // Appended out of number order, overlapping: the higher number covers the lower.
    page.createItem(item("Comp7", 7, QPoint(0, 0), solid({20, 20}, Red)));
    page.createItem(item("Comp3", 3, QPoint(0, 0), solid({20, 20}, Blue)));
    addComponent(1, 7, QPoint(50, 50));
    addComponent(1, 3, QPoint(40, 40));
    // A hidden control is drawn all the same.
    page.createItem(item("Comp4", 4, QPoint(0, 0), solid({10, 10}, Green), false));
    addComponent(1, 4, QPoint(150, 20));
    // Another plan's row, even with a control of its name here; a row without a control.
    page.createItem(item("Comp5", 5, QPoint(0, 0), solid({10, 10}, Green)));
    addComponent(2, 5, QPoint(150, 100));
    addComponent(1, 6, QPoint(200, 100));
    // Another plan's line.
    addLine(2, 1000000, 2, QPoint(10, 150), QPoint(250, 150));
    components.locate("ComponentTag", 4);

    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(allOf(out.image, QRect(40, 40, 10, 10), Blue));
    EXPECT_TRUE(allOf(out.image, QRect(50, 50, 20, 20), Red));
    EXPECT_TRUE(allOf(out.image, QRect(150, 20, 10, 10), Green));
    EXPECT_EQ(countOther(out.image, out.image.rect(), White), 20 * 20 + 20 * 20 - 100 + 100);
    EXPECT_EQ(components.asInteger("ComponentTag"), 4); // the cursor did not move
}

TEST_F(ExportComposition, LegendIsPaddedWithWhiteOrCutToItsColumnsAndHeight) {
    setFrame(QPoint(0, 0), QPoint(575, 375));
    picture("plan.png", QSize(600, 400), Red, 600, 400, QPoint(0, 0));
    request.details.LegendTLX = 100;
    request.details.LegendTLY = 50;

    // Smaller than 2 columns by 60: white up to 350 x 60.
    page.createItem(item("LegendCorner", -3, QPoint(0, 0), solid({100, 40}, Black)));
    request.details.LegendColumns = 2;
    request.details.LegendHeight = 60;
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(allOf(out.image, QRect(100, 50, 100, 40), Black));
    EXPECT_EQ(countOther(out.image, QRect(100, 50, 350, 60), White), 100 * 40);
    EXPECT_EQ(out.image.pixel(450, 50), Red);
    EXPECT_EQ(out.image.pixel(100, 110), Red);

    // Larger than 1 column by 30: cut there, the plan shows beyond it.
    page.setItemPicture("LegendCorner", solid({400, 300}, Black));
    request.details.LegendColumns = 1;
    request.details.LegendHeight = 30;
    out = compile();
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(allOf(out.image, QRect(100, 50, 175, 30), Black));
    EXPECT_EQ(countOther(out.image, out.image.rect(), Red), 175 * 30);

    // Never compiled (height 0): nothing drawn.
    request.details.LegendHeight = 0;
    out = compile();
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(allOf(out.image, out.image.rect(), Red));
}

TEST_F(ExportComposition, LegendCoversComponentsWhichCoverLinesWhichCoverThePicture) {
    setFrame(QPoint(0, 0), QPoint(275, 175));
    picture("plan.png", QSize(300, 200), Red, 300, 200, QPoint(0, 0));
    addLine(1, 1000000, 2, QPoint(0, 20), QPoint(299, 20));
    page.createItem(item("Comp1", 1, QPoint(0, 0), solid({20, 20}, Green)));
    addComponent(1, 1, QPoint(10, 10));
    page.createItem(item("LegendCorner", -3, QPoint(0, 0), solid({400, 400}, Black)));
    request.details.LegendTLX = 25;
    request.details.LegendTLY = 15;
    request.details.LegendHeight = 10;
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.image.pixel(5, 20), Blue);   // line over picture
    EXPECT_EQ(out.image.pixel(15, 20), Green); // component over line
    EXPECT_EQ(out.image.pixel(27, 20), Black); // legend over component and line
    EXPECT_EQ(out.image.pixel(250, 20), Blue);
    EXPECT_EQ(out.image.pixel(250, 21), Red);
}

TEST_F(ExportComposition, FrameBeyondTheScrollableSurfaceIsWhite) {
    // The surface: the viewport, with the handles out of the way (hidden items take no room).
    page.viewport = QSize(300, 200);
    page.setItemVisible("ExportTopLeft", false);
    page.setItemVisible("ExportBottomRight", false);
    picture("plan.png", QSize(500, 400), Red, 500, 400, QPoint(0, 0));
    addLine(1, 1000000, 2, QPoint(250, 190), QPoint(450, 190));
    setFrame(QPoint(200, 150), QPoint(375, 275));
    ASSERT_EQ(page.rangeSize(), QSize(300, 200));
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out.image.size(), QSize(200, 150));
    EXPECT_EQ(countOther(out.image, QRect(0, 0, 100, 50), Red), 50);
    EXPECT_TRUE(allOf(out.image, QRect(50, 40, 50, 1), Blue));
    EXPECT_TRUE(allOf(out.image, QRect(100, 0, 100, 150), White));
    EXPECT_TRUE(allOf(out.image, QRect(0, 50, 200, 100), White));

    // A frame that lies wholly beyond it is white.
    setFrame(QPoint(400, 300), QPoint(475, 375));
    out = compile();
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(allOf(out.image, out.image.rect(), White));
}

TEST_F(ExportComposition, CablePathsBetweenOnepairLieSideBySide) {
    setFrame(QPoint(0, 0), QPoint(275, 175));
    // Three of width 2, the second drawn with its ends the other way round.
    addLine(1, 1000000, 10, QPoint(20, 100), QPoint(220, 100), 2, "Comp1", "Comp2");
    addLine(1, 1000002, 10, QPoint(220, 100), QPoint(20, 100), 2, "Comp2", "Comp1");
    addLine(1, 1000004, 10, QPoint(20, 100), QPoint(220, 100), 2, "Comp1", "Comp2");
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok());
    // Each 2 pixels thick on its own row and the one above: at 0, +4 and -4.
    EXPECT_EQ(rowsOf(out.image, 120, Blue), QVector<int>({95, 96, 99, 100, 103, 104}));
    ASSERT_EQ(out.lines.cableLines.size(), 3);
    EXPECT_EQ(out.lines.cableLines[0].Count, 3);
    for (const CableLine& line : out.lines.cableLines)
        EXPECT_EQ(line.ComponentIDs, "Comp1Comp2");
}

TEST_F(ExportComposition, MemoBoxReachesTwoLineHeightsBelowItsLinesAndAsksForItsCorner) {
    setFrame(QPoint(0, 0), QPoint(275, 175));
    addLine(1, 1000000, 9, QPoint(20, 30), QPoint(200, 150), 1, QString(), QString(), "Board\nSub");
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok());
    // Two lines of 16: the box is 64 high; 2 x 16 beyond the wider line of 5 x 8.
    EXPECT_EQ(rowsOf(out.image, 21, Blue).first(), 30);
    EXPECT_EQ(rowsOf(out.image, 21, Blue).last(), 94);
    ASSERT_EQ(out.lines.memoCorrections.size(), 1);
    EXPECT_EQ(out.lines.memoCorrections[0].LineTag, 1000001);
    EXPECT_EQ(out.lines.memoCorrections[0].LocationX, 20 + 40 + 32 - 8);
    EXPECT_EQ(out.lines.memoCorrections[0].LocationY, 30 + 64 - 8);
    // The rows themselves are left for the caller.
    ASSERT_TRUE(lines.locate("LineTag", 1000001));
    EXPECT_EQ(lines.asInteger("LocationY"), 150 - 8);
}

TEST_F(ExportComposition, ImageItemsShowTheirPictureOrTheMissingMarkAndTextsStillAppear) {
    setFrame(QPoint(0, 0), QPoint(275, 175));
    ASSERT_TRUE(solid({200, 100}, Green).save(pathOf("item.png")));
    // A 200 x 100 picture in a 100 x 100 box: 100 x 50 from the box's corner.
    addLine(1, 1000000, 8, QPoint(20, 20), QPoint(120, 120), 0, QString(), QString(), QString(),
            "item.png");
    // A missing file: the red mark in the middle of its box, and the export goes on.
    addLine(1, 1000002, 8, QPoint(150, 20), QPoint(250, 120), 0, QString(), QString(), QString(),
            "gone.png");
    ExportImageOutcome out = compile();
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_TRUE(allOf(out.image, QRect(20, 20, 100, 50), Green));
    EXPECT_TRUE(allOf(out.image, QRect(20, 70, 100, 50), White)); // width 0: no outline
    // Red text, smoothed against white: every inked pixel keeps full red.
    const QRect middle(150, 60, 100, 20);
    EXPECT_GT(countOther(out.image, middle, White), 20);
    EXPECT_GT(100 * 20 - countOther(out.image, middle, Red), 5); // some wholly red
    int notRed = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            notRed += qRed(out.image.pixel(x, y)) != 255;
    EXPECT_EQ(notRed, 0);
    EXPECT_TRUE(out.lines.unreadablePictures.isEmpty());
}

TEST_F(ExportComposition, RefusalsNameTheirReason) {
    setFrame(QPoint(0, 0), QPoint(275, 175));
    // A picture that cannot be read, and one that is gone.
    ASSERT_TRUE(writeFile("TabImages/broken.jpg", "not a picture at all"));
    request.details.TabSheetImage = "broken.jpg";
    ExportImageOutcome out = compile();
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.image.isNull());
    EXPECT_TRUE(out.error.startsWith("Image file : TabImages/broken.jpg\n\nFor Plan: Ground "
                                     "could not be read"))
        << out.error.toStdString();
    request.details.TabSheetImage = "gone.jpg";
    out = compile();
    EXPECT_EQ(out.error, "Image file : TabImages/gone.jpg\n\nFor Plan: Ground not found");

    // An image item whose file is no picture.
    request.details.TabSheetImage.clear();
    ASSERT_TRUE(writeFile("item.png", "garbage"));
    addLine(1, 1000000, 8, QPoint(10, 10), QPoint(100, 100), 1, QString(), QString(), QString(),
            "item.png");
    out = compile();
    EXPECT_EQ(out.error, exportItemPictureFailureText("item.png", "Ground"));

    // Crossed handles leave no frame to export.
    lines.emptyTable();
    setFrame(QPoint(300, 300), QPoint(100, 100));
    out = compile();
    EXPECT_TRUE(out.error.startsWith("The Plan Frame of plan: Ground has no area."));
    EXPECT_TRUE(out.image.isNull());
}

// ---- through the main window ----------------------------------------------------------------

// The export image itself is compiled by code: Print Plan and the documents take it straight to
// the printer or the file, and these tests compare its pixels and the rows it leaves. The window
// hiding around a snapshot is tested the same way, as the steps those commands run.
class MainFormExport : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        f->btSaveProject->Tag = 0; // no automatic save under the test
    }

    // Plan 1 with the given picture at its offset and zoom, its frame's handles at the corners
    // of frame (by default from (10, 20), 300 x 200), and lines built with it; the page built from
    // its rows by code, as an open builds it.
    PlanPage* buildPlan(const QString& image = QString(), QSize size = QSize(400, 300),
                        QPoint offset = QPoint(), const QString& zoom = "100%",
                        QRect frame = QRect(QPoint(10, 20), QPoint(285, 195))) {
        addPlanRow(1, "Ground", image, size.width(), size.height(), offset.x(), offset.y(), zoom);
        VirtualTable& plans = *f->vtPlanDetails;
        plans.edit();
        plans.setValue("CornerTLX", frame.left());
        plans.setValue("CornerTLY", frame.top());
        plans.setValue("CornerBRX", frame.right());
        plans.setValue("CornerBRY", frame.bottom());
        plans.post();
        withoutQtWarningCheck([&] {
            f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                                  .ImageWidth = size.width(),
                                  .ImageHeight = size.height(),
                                  .HorizontalOffset = offset.x(),
                                  .VerticalOffset = offset.y(),
                                  .ImageZoom = zoom},
                          image.isEmpty() ? QString() : "TabImages\\" + image, false);
        });
        return f->ActivePlanPage();
    }

    void showFloating(TForm* window) {
        withoutQtWarningCheck([window] {
            window->show();
            QCoreApplication::processEvents();
        });
    }
};

TEST_F(MainFormExport, ComposesTheActivePlanRefillsCablePathsAndKeepsCurrentRows) {
    addComponentType(12, "Downlight", 16, QString());
    addComponent(1, 1, 12, 100, 100, 0);
    addComponent(1, 2, 12, 150, 100, 0);
    addLineEnd(1, 1000000, 10, 100, 100, "Comp1");
    addLineEnd(1, 1000001, 10, 150, 100, "Comp2");
    addLineEnd(1, 1000002, 9, 50, 150, QString(), QString());
    addLineEnd(1, 1000003, 9, 300, 250, QString(), "One\nTwo");
    PlanPage* page = buildPlan(QString(), QSize(2000, 1500)); // larger than the window
    ASSERT_NE(page, nullptr);
    page->updateScrollRange();
    page->setScrollPosition(QPoint(30, 40));
    ASSERT_EQ(page->scrollPosition(), QPoint(30, 40));
    fmCableCalculations->vtCableLines->emptyTable();
    f->vtPlacedComponents->locate("ComponentTag", 2);
    f->vtPlacedLines->locate("LineTag", 1000001);
    const int tally = f->Tag;

    QImage image;
    ASSERT_TRUE(f->CompileExportImage(image));
    EXPECT_EQ(image.size(), QSize(300, 200));
    // The components as their pictures show, at their rows' places from the frame's corner.
    for (const auto& [name, at] :
         {std::pair{"Comp1", QPoint(90, 80)}, {"Comp2", QPoint(140, 80)}}) {
        const QImage shown = page->itemPicture(name).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.copy(QRect(at, shown.size())), shown) << name;
    }
    EXPECT_EQ(fmCableCalculations->vtCableLines->recordCount(), 1);
    EXPECT_EQ(f->vtPlacedComponents->asInteger("ComponentTag"), 2);
    EXPECT_EQ(f->vtPlacedLines->asInteger("LineTag"), 1000001);
    EXPECT_EQ(f->vtPlanDetails->asInteger("TabSheetNumber"), 1);

    // The memo box's second end went onto its corner, which counts no change: marker at the
    // stored location, so shown at the location less the scroll position.
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000003));
    const QPoint stored(f->vtPlacedLines->asInteger("LocationX"),
                        f->vtPlacedLines->asInteger("LocationY"));
    EXPECT_NE(stored, QPoint(300, 250));
    EXPECT_EQ(f->Tag, tally);
    EXPECT_EQ(page->itemRect("LineEnd1000003").topLeft(), stored);
    EXPECT_EQ(page->shownItemPosition("LineEnd1000003"), stored - QPoint(30, 40));
    // A second export finds it in place.
    ASSERT_TRUE(f->CompileExportImage(image));
    EXPECT_EQ(f->Tag, tally);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000003));
    EXPECT_EQ(f->vtPlacedLines->asInteger("LocationX"), stored.x());

    // A plan without lines leaves no cable-path rows behind.
    f->vtPlacedLines->emptyTable();
    ASSERT_TRUE(f->CompileExportImage(image));
    EXPECT_EQ(fmCableCalculations->vtCableLines->recordCount(), 0);
}

TEST_F(MainFormExport, CompiledLegendAppearsAtItsPlaceCutToItsHeight) {
    addComponentType(12, "Downlight", 16, QString());
    ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", 12));
    f->vtComponents->edit();
    f->vtComponents->setValue("ShowOnLegend", "1");
    f->vtComponents->post();
    addComponent(1, 1, 12, 40, 40, 0);
    addComponent(1, 2, 12, 60, 40, 0);
    PlanPage* page = buildPlan();
    VirtualTable& plans = *f->vtPlanDetails;
    plans.edit();
    plans.setValue("LegendTLX", 100);
    plans.setValue("LegendTLY", 60);
    plans.post();
    page->moveItem("LegendCorner", QPoint(100, 60));
    user::click(f->btViewLegend);
    user::chooseInMenu(f->puLegendRightClick, f->puToggleLegendOnOff);
    const int height = plans.asInteger("LegendHeight");
    ASSERT_GT(height, 30);

    QImage image;
    ASSERT_TRUE(f->CompileExportImage(image));
    // From the frame's corner (10, 20): the legend's 175 x LegendHeight at (90, 40).
    const QImage legend = page->itemPicture("LegendCorner")
                              .copy(0, 0, 175, height)
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.copy(90, 40, 175, height), legend);
    EXPECT_TRUE(allOf(image, QRect(90, 40 + height, 175, 200 - 40 - height), White));
}

TEST_F(MainFormExport, UnreadablePictureEndsWithAMessageAndTheFloatingWindowsComeBack) {
    writePicture("TabImages/plan.png", QSize(400, 300), Qt::red);
    buildPlan("plan.png");
    ASSERT_TRUE(writeFile("TabImages/plan.png", "damaged since the plan was opened"));
    showFloating(fmComponentSelector);
    fmToolButtonUndock->hide();

    QImage image = solid({3, 3}, Green);
    dialogs().expectMessage(mbOK, "could not be read");
    {
        SnapshotFloatingWindows hidden;
        EXPECT_FALSE(fmComponentSelector->isVisible());
        EXPECT_EQ(fmComponentSelector->Tag, 1);
        EXPECT_EQ(fmToolButtonUndock->Tag, 0); // it was not shown
        withoutQtWarningCheck([&] { EXPECT_FALSE(f->CompileExportImage(image)); });
    }
    dialogs().verifyAllUsed();
    EXPECT_EQ(image.size(), QSize(3, 3)); // left as it was
    EXPECT_TRUE(fmComponentSelector->isVisible());
    EXPECT_EQ(fmComponentSelector->Tag, 0);
    EXPECT_FALSE(fmToolButtonUndock->isVisible());
}

TEST_F(MainFormExport, ToolWindowsStayHiddenOnlyMarkedFloatingWindowsReturn) {
    buildPlan();
    QWidget* tools[] = {
        fmSelectedComponents,   fmComponentView,       fmDocumentDesign,
        fmEditComponentDetails, fmFindAProject,        fmHelp,
        fmLineConfiguration,    fmLineOptionsAndHints, fmPlacedComponentsDataView,
        fmPlacedComponentsEdit, fmPlanTabDetails,      fmReloadComponetSuite,
        fmSystemInformation,    fmTabDetailsView,      fmTabReplication,
    };
    for (QWidget* window : tools) {
        ASSERT_NE(window, nullptr);
        withoutQtWarningCheck([window] { window->show(); });
    }
    showFloating(fmToolButtonUndock);
    f->ClearWindowsForScreenCapture();
    for (QWidget* window : tools)
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_TRUE(fmToolButtonUndock->isVisible()); // the command hides it itself

    f->HideFloatingWindowsForSnapshot();
    EXPECT_FALSE(fmToolButtonUndock->isVisible());
    EXPECT_EQ(fmToolButtonUndock->Tag, 1);
    withoutQtWarningCheck([&] { f->RestoreAfterSnapshot(); });
    EXPECT_TRUE(fmToolButtonUndock->isVisible());
    EXPECT_EQ(fmToolButtonUndock->Tag, 0);
    EXPECT_FALSE(fmComponentSelector->isVisible());
    for (QWidget* window : tools)
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

// A picture whose every pixel differs from its neighbours, so any other resampling shows.
QImage patterned(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * x + y * 5) % 256, (x ^ y) % 256));
    return image;
}

// The plan picture the page holds is drawn instead of the file read and resampled again: the
// image is the same pixel for pixel as the one made from the file, at every zoom and offset, after
// a redraw of the page's picture, and a file changed since the page was built is read anew.
TEST_F(MainFormExport, HeldPlanPictureGivesTheImageTheFileGives) {
    struct Case {
        const char* name;
        const char* zoom;
        QPoint offset;
        const char* redrawZoom; // the plan's zoom changed and its picture redrawn; null: not
        QPoint redrawOffset;
    };
    const Case cases[] = {
        {"as stored", "100%", {0, 0}, nullptr, {}},
        {"zoomed in with margins", "150%", {12, 7}, nullptr, {}},
        {"zoomed out", "50%", {0, 9}, nullptr, {}},
        {"offset before the page's corner", "100%", {-10, -5}, nullptr, {}},
        {"redrawn at another zoom and offset", "100%", {0, 0}, "200%", {4, 3}},
        {"redrawn smaller than it was", "150%", {6, 6}, "70%", {0, 0}},
    };
    addComponentType(12, "Downlight", 16, QString());
    addComponent(1, 1, 12, 40, 30, 0);
    addComponent(1, 2, 12, 170, 120, 0);
    addLineEnd(1, 1000000, 2, 40, 30, "Comp1");
    addLineEnd(1, 1000001, 2, 170, 120, "Comp2");
    const QSize stored(200, 150);
    const QImage picture = patterned(stored);
    const QRect frame(QPoint(2, 3), QPoint(430, 320));
    ASSERT_TRUE(picture.save(pathOf("TabImages/plan.png")));
    VirtualTable& plans = *f->vtPlanDetails;
    // Each case's page is built from its row as an open builds it and taken down by code, as the
    // next open takes it down; a redraw at a changed zoom and offset is the plan details' step,
    // run by code on the row: the case is the export's, not the window's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->DeleteAllPlanTabs();
        plans.emptyTable();
        PlanPage* page = buildPlan("plan.png", stored, c.offset, c.zoom, frame);
        ASSERT_NE(page, nullptr);
        if (c.redrawZoom) {
            plans.edit();
            plans.setValue("ImageZoom", c.redrawZoom);
            plans.setValue("HorizontalOffset", c.redrawOffset.x());
            plans.setValue("VerticalOffset", c.redrawOffset.y());
            plans.post();
            withoutQtWarningCheck([&] { fmPlanTabDetails->RedrawPlanImage(); });
        }
        QImage held;
        ASSERT_TRUE(f->CompileExportImage(held));
        // The same pixels in a picture the page was not given from the file: the file is read.
        const QImage shown = page->itemPicture("PlanImage1");
        page->setItemPicture("PlanImage1", shown.copy());
        QImage read;
        ASSERT_TRUE(f->CompileExportImage(read));
        ASSERT_EQ(held.size(), QSize(453, 342));
        EXPECT_EQ(held, read);
        EXPECT_NE(held.pixel(60, 50), White); // the picture is there at all
    }

    // The file changed after the page was built (a second later, as an editor saves it): the
    // export shows what the file holds now, as a page built from it anew does.
    QImage image;
    ASSERT_TRUE(f->CompileExportImage(image));
    QImage other = picture;
    other.invertPixels();
    ASSERT_TRUE(other.save(pathOf("TabImages/plan.png")));
    {
        QFile file(pathOf("TabImages/plan.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(5),
                                     QFileDevice::FileModificationTime));
    }
    QImage changed;
    ASSERT_TRUE(f->CompileExportImage(changed));
    EXPECT_NE(changed, image);
    const Case& last = cases[std::size(cases) - 1];
    f->DeleteAllPlanTabs();
    plans.emptyTable();
    buildPlan("plan.png", stored, last.redrawOffset, last.redrawZoom, frame);
    QImage rebuilt;
    ASSERT_TRUE(f->CompileExportImage(rebuilt));
    EXPECT_EQ(changed, rebuilt);
}

// The fixture plan: a zoomed picture, three components (one turned), a thick direct line between
// two of them, a rectangle with its text and the legend. QV_UPDATE_GOLDEN=1 writes the golden
// image anew from this build (look at it before committing it).
TEST_F(MainFormExport, FixturePlanMatchesItsGoldenImage) {
    ASSERT_TRUE(copyFixture("plan/export/plan.png", "TabImages/plan.png"));
    ASSERT_TRUE(copyFixture("plan/export/switch.png", "Images/switch.png"));
    ASSERT_TRUE(copyFixture("plan/export/lamp.png", "Images/lamp.png"));
    addComponentType(12, "Switch", 16, "switch.png");
    addComponentType(13, "Lamp", 20, "lamp.png");
    addPlanRow(1, "Ground", "plan.png", 240, 160, 10, 10, "150%");
    VirtualTable& plans = *f->vtPlanDetails;
    plans.edit();
    plans.setValue("CornerTLX", 5);
    plans.setValue("CornerTLY", 5);
    plans.setValue("CornerBRX", 395);
    plans.setValue("CornerBRY", 280);
    plans.setValue("LegendTLX", 225);
    plans.setValue("LegendTLY", 200);
    plans.setValue("LegendHeight", 70);
    plans.post();
    addComponent(1, 1, 12, 40, 40, 0);
    addComponent(1, 2, 12, 200, 60, 90);
    addComponent(1, 3, 13, 120, 180, 0);
    addLineEnd(1, 1000000, 2, 40, 40, "Comp1");
    addLineEnd(1, 1000001, 2, 200, 60, "Comp2");
    addLineEnd(1, 1000002, 6, 60, 120);
    addLineEnd(1, 1000003, 6, 180, 200);
    VirtualTable& lines = *f->vtPlacedLines;
    for (const int tag : {1000000, 1000001}) {
        ASSERT_TRUE(lines.locate("LineTag", tag));
        lines.edit();
        lines.setValue("LineWidth", 2);
        lines.setValue("LineColour", 0x00FF0000);
        lines.post();
    }
    ASSERT_TRUE(lines.locate("LineTag", 1000003));
    lines.edit();
    lines.setValue("Text", "Kitchen");
    lines.post();
    withoutQtWarningCheck([&] {
        f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                              .ImageWidth = 240,
                              .ImageHeight = 160,
                              .HorizontalOffset = 10,
                              .VerticalOffset = 10,
                              .ImageZoom = "150%"},
                      "TabImages\\plan.png", false);
    });
    PlanPage* page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    QImage legend;
    ASSERT_TRUE(legend.load(QStringLiteral(QV_FIXTURES_DIR) + "/plan/export/legend.png"));
    page->setItemPicture("LegendCorner", legend);

    QImage image;
    ASSERT_TRUE(f->CompileExportImage(image));
    ASSERT_EQ(image.size(), QSize(415, 300));
    EXPECT_TRUE(matchesGoldenImage(image, "plan/export/export_golden.png",
                                   image.width() * image.height() / 200, 64));
}

} // namespace
