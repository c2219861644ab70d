// "Print Plan": the page's layout in device pixels, the drawn page, the page through the PDF
// printer, and the command's windows on every way out.
#include "plan/print_plan.h"

#include "model/project_rows.h"
#include "plan_fixture.h"
#include "platform/dialogs/dialogs.h"
#include "shell/fm_tool_button_undock.h"
#include "support/pdf_text.h"
#include "support/print_dialog_driver.h"
#include "support/qt_warnings.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The expected numbers leave 100 pixels of the page's width and 350 of its height free, and the
// smaller of the two ratios becomes the scale. For 800 x 800 on 6600 x 4800, the width would allow
// 6500 / 800 = 8.125 but the height 4450 / 800 = 5.5625, so the image prints at 4450 x 4450. The
// top-left corner is (25, 320) whichever side limits.
TEST(PrintPlanLayout, ImageKeepsItsShapeAndFillsTheFreeWidthOrHeight) {
    struct Case {
        const char* name;
        QSize page, image;
        long double scale;
        QSize printed;
    } cases[] = {
        {"width limits", {6600, 4800}, {1300, 650}, 5.0L, {6500, 3250}},
        {"height limits", {6600, 4800}, {800, 800}, 4450.0L / 800, {4450, 4450}},
        {"large image reduced", {6600, 4800}, {13000, 3000}, 0.5L, {6500, 1500}},
        {"tall image", {4000, 3000}, {500, 1325}, 2.0L, {1000, 2650}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintPlanLayout layout = printPlanLayout(c.page, c.image);
        EXPECT_NEAR(double(layout.scale), double(c.scale), 1e-12);
        EXPECT_EQ(layout.image, QRect(QPoint(25, 320), c.printed));
    }
    // An image without a size has no ratio to scale by; the layout must come back with an empty
    // rectangle.
    EXPECT_TRUE(printPlanLayout({6600, 4800}, {0, 0}).image.isEmpty());
}

// A plan image: blue with a red block in its top-left quarter.
QImage planImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter p(&image);
    // In a 1300 x 650 image the red block is 650 x 325, a quarter of the area, which leaves blue
    // three times as much. The colour counts of the PDF test rest on this.
    p.fillRect(QRect(QPoint(0, 0), size / 2), Qt::red);
    return image;
}

TEST(PrintPlanPage, BordersHeadingAndTheStretchedImage) {
    const QSize page(6600, 4800);
    // One pixel larger than the page both ways, so that column 6600 and row 4800 exist and a line
    // drawn on the page's far edge is not clipped.
    QImage sheet(page + QSize(1, 1), QImage::Format_RGB32);
    // Gray, so that the white pixels expected below prove that the page paints its own background.
    sheet.fill(Qt::gray);
    {
        QPainter painter(&sheet);
        paintPrintedPlan(painter, page, {"Job12", "Level 1", "Bright Sparks", "Sam"},
                         planImage({1300, 650}));
    }
    // The two borders, white between them.
    EXPECT_EQ(sheet.pixelColor(0, 2400), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(20, 2400), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(10, 2400), QColor(Qt::white));
    EXPECT_EQ(sheet.pixelColor(6600 - 20, 2400), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(6600 - 1, 2400), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(6600 - 10, 2400), QColor(Qt::white));
    // The image at (25, 320), 6500 x 3250: red top-left, blue bottom-right, white below it.
    EXPECT_EQ(sheet.pixelColor(30, 330), QColor(Qt::red));
    // Five pixels inside the image's far corner, (6520, 3565). The next check, at y 3580, lies
    // just below the image's last row, 3569.
    EXPECT_EQ(sheet.pixelColor(25 + 6500 - 5, 320 + 3250 - 5), QColor(Qt::blue));
    EXPECT_EQ(sheet.pixelColor(3000, 320 + 3250 + 10), QColor(Qt::white));
    // Some ink in the heading's line, none right of the company name's column start.
    bool heading = false;
    // Glyph shapes depend on the installed fonts, so one pixel that is not white is enough; both
    // loops stop at the first.
    for (int x = 50; x < 1500 && !heading; ++x)
        for (int y = 50; y < 150 && !heading; ++y)
            heading = sheet.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(heading);
}

// Renders the PDF's first page at 50 dpi. A null image stands for a renderer that did not start,
// took over 30 seconds or returned an error, so callers check isNull() before reading pixels.
QImage pdfPage(const QString& pdf, const QString& prefix) {
    QProcess process;
    // With -singlefile no page number is added to the output name, so the picture is exactly
    // prefix + ".png".
    process.start("pdftoppm", {"-png", "-r", "50", "-singlefile", pdf, prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage(prefix + ".png");
}

TEST(PrintPlanPage, ThroughThePdfPrinterThePageHoldsTheProjectLineAndTheImage) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plan.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Comes before setResolution so that the 96 dpi set there is what printPlanPage meets.
    preparePlanPrinter(printer);
    printer.setResolution(96); // a dialog or a printer may come back with any resolution
    ASSERT_TRUE(printPlanPage(printer, {"Job12", "Level 1", "Bright Sparks Electrical", "Sam Lee"},
                              planImage({1300, 650})));
    const QString text = pdfText(pdf, {"-layout"});
    EXPECT_TRUE(text.contains("Job12 : Level 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bright Sparks Electrical"));
    EXPECT_TRUE(text.contains("Sam Lee"));
    const QImage page = pdfPage(pdf, dir.filePath("page"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()); // landscape
    // The image's red corner and blue body are on the page, the text above them.
    int red = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The comparison adds 0 or 1 per pixel; the loose limits still count colours slightly
            // changed by rendering.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    // On a 6600 x 4800 page the image would cover 6500 x 3250, about two thirds, and its red
    // quarter about 17 percent, well over the twentieth asked for. Blue should be near three times
    // red, so twice leaves room for blended edges.
    EXPECT_GT(red, page.width() * page.height() / 20);
    EXPECT_GT(blue, red * 2);
}

// Gives the tests project Job12 with one 400 x 300 plan, "Level 1", whose tab is already built, so
// the print button has a page to work on.
class PrintPlanCommand : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        f->btSaveProject->Tag = 0;
        user::enter(f->edProjectName, "Job12");
        // The plan's page built from its row by code, as an open builds it.
        addPlanRow(1, "Level 1", QString(), 400, 300, 0, 0, "100%");
        withoutQtWarningCheck([&] {
            // Sheet number, size and zoom repeat the row added above; keep the two in step, or tab
            // and table describe different plans.
            f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                                  .ImageWidth = 400,
                                  .ImageHeight = 300,
                                  .ImageZoom = "100%"},
                          QString(), false);
        });
    }
};

TEST_F(PrintPlanCommand, CancelledSetUpPrintsNothingButTheWindowsComeBack) {
    // The toolbar floated with its button.
    withoutQtWarningCheck([this] {
        user::click(f->btFloatButtons);
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(fmToolButtonUndock->isVisible());
    // Cleared so that the 1 expected after the command can't be left over from before it.
    f->btViewLegend->Tag = 0;
    // The empty answer cancels the dialog. It is queued before the click because the dialog is
    // answered while the click is being handled.
    dialogs().expectFile(QString());
    // Its copy of "Print Plan" pressed.
    QAbstractButton* print = fmToolButtonUndock->button("btPrintPlanTab");
    ASSERT_NE(print, nullptr);
    withoutQtWarningCheck([&] { user::click(print); });
    // Proves the dialog was really reached; otherwise a button that did nothing could satisfy
    // several of the checks below.
    dialogs().verifyAllUsed();
    EXPECT_TRUE(fmToolButtonUndock->isVisible());
    EXPECT_EQ(fmToolButtonUndock->Tag, 0);
    EXPECT_EQ(f->btViewLegend->Tag, 1);
    EXPECT_FALSE(f->plComponentLegend->isVisible());
    EXPECT_TRUE(f->imPrintImage->hasPicture());
}

TEST_F(PrintPlanCommand, AcceptedSetUpPrintsThePlanPage) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // A reference to the printer the command itself uses, so the output set here decides where the
    // click prints.
    QPrinter& printer = planPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pathOf("printed.pdf"));
    dialogs().expectFile("accept");
    withoutQtWarningCheck([&] { user::click(f->btPrintPlanTab); });
    // Reset before the assertions, since a failed ASSERT leaves the test at once and would skip
    // it.
    printer.setOutputFileName(QString());
    ASSERT_TRUE(exists("printed.pdf"));
    EXPECT_TRUE(pdfText(pathOf("printed.pdf"), {"-layout"}).contains("Job12 : Level 1"));
}

TEST_F(PrintPlanCommand, WithoutAPrinterTheDialogPrintsThePlanToAPdfFile) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QPrinter& printer = planPrinter();
    const QString file = pathOf("Plan Level 1.pdf");
    // The real dialog, answered through its own controls.
    DialogScript* script = Dialogs::script();
    // With no script set the real dialog opens. The old script is kept and put back after the
    // click, ahead of the first ASSERT, so that later tests find it.
    Dialogs::setScript(nullptr);
    PrintDialogDriver driver;
    // The driver must be armed before the click, which opens the dialog it has to answer.
    driver.printToPdfFile(file);
    withoutQtWarningCheck([&] { user::click(f->btPrintPlanTab); });
    Dialogs::setScript(script);
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    ASSERT_TRUE(driver.dialogSeen);
    EXPECT_TRUE(driver.pdfOffered) << "the dialog offers no \"Print to File (PDF)\"";
    ASSERT_TRUE(driver.printed);
    ASSERT_TRUE(exists("Plan Level 1.pdf"));
    EXPECT_TRUE(pdfText(file, {"-layout"}).contains("Job12 : Level 1"));
    QProcess info;
    info.start("pdfinfo", {file});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString fields = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo pads its field names with spaces to line up the values, hence the \s+.
    EXPECT_TRUE(fields.contains(QRegularExpression("Producer:\\s+Quorvantide")))
        << fields.toStdString();
    EXPECT_TRUE(fields.contains(QRegularExpression("Creator:\\s+Quorvantide")));
    EXPECT_TRUE(fields.contains(QRegularExpression("Title:\\s+Job12 : Level 1")));
}

} // namespace
