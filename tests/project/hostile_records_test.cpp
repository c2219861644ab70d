// Projects whose records hold values no plan can show (damaged or hostile files) open and paint
// without running out of memory: a missing picture of a huge stored size, connection curves with
// ends far apart or at the integer limits.
#include "plan/plan_page.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/picture_bytes.h"
#include "support/program_windows_fixture.h"

#include <QDir>
#include <QFile>
#include <sys/resource.h>

namespace {

// The process's peak resident memory so far, in megabytes.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class HostileRecords : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        f = fmMainForm;
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        QDir(folder()).mkdir("Projects");
        QDir(folder()).mkdir("TabImages");
        // The projects bring no note lines, so opening them reads the shipped default notes.
        copyResource("Documents/Default Notes.txt");
    }

    void writeProject(const QStringList& lines) {
        QFile file(pathOf("Projects/Hostile as at 2024-01-01 00-00-00.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join("\r\n").toLatin1() + "\r\n");
    }

    // Opens the project and paints its plan page whole.
    QImage openAndPaint() {
        f->resize(1200, 800);
        f->OpenNominatedProject("Projects\\Hostile as at 2024-01-01 00-00-00.txt");
        PlanPage* page = f->ActivePlanPage();
        if (!page)
            return QImage();
        return page->scrollBox()->viewport()->grab().toImage();
    }

    // A line of the kind between the two ends ("x,y") on an empty plan, with the text and font
    // size of its ends.
    void openLine(const char* first, const char* second, int kind = 7, const char* text = "",
                  int fontSize = 10) {
        const QString end =
            QString(",2,255,1,%1,%2,Arial,%3,,,0,0,0,").arg(kind).arg(QString(text)).arg(fontSize);
        writeProject({"PROJECT,1.2,Last Saved : 2024-01-01 00-00-00,Q-1,N",
                      "PLAN,1,Ground,,800,600,0,0,0,0,2,100,10,11,700,500,600,12,,0,9,",
                      QString("PLACEDLINE,1,Ground,1000000,1000001,") + first + end,
                      QString("PLACEDLINE,1,Ground,1000001,1000000,") + second + end,
                      "PROJECTNOTES"});
        const long before = peakMegabytes();
        const QImage shown = openAndPaint();
        EXPECT_FALSE(shown.isNull());
        EXPECT_LT(peakMegabytes() - before, 200);
    }

    // Opens a project of one plan record and paints it, each message shown in turn; nothing
    // near the size the record claims is made.
    void openPlanRefusing(const QString& plan, const QStringList& messages) {
        writeProject({"PROJECT,1.2,Last Saved : 2024-01-01 00-00-00,Q-1,N", plan, "PROJECTNOTES"});
        const long before = peakMegabytes();
        for (const QString& message : messages)
            dialogs().expectMessage(mbOK, message);
        const QImage shown = openAndPaint();
        dialogs().verifyAllUsed();
        EXPECT_FALSE(shown.isNull());
        EXPECT_LT(peakMegabytes() - before, 200);
    }

    TfmMainForm* f = nullptr;
};

TEST_F(HostileRecords, MissingPictureOfAHugeStoredSizeIsRefusedBeforeItIsMade) {
    openPlanRefusing(
        "PLAN,1,Big,/nowhere/plan.png,25000,25000,0,0,0,0,2,100,10,11,900,700,600,12,"
        ",0,9,",
        {"Image file : /nowhere/plan.png", "is too large to show (25000 x 25000 pixels)"});
}

// The blank margins of a plan's offsets are part of the canvas it makes: a small picture with
// offsets of 20000 is refused as too large, and nothing of that size is made.
TEST_F(HostileRecords, PlanOffsetsCountInThePictureLimit) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(pathOf("TabImages/plan.png")));
    openPlanRefusing("PLAN,1,Big,plan.png,200,100,20000,20000,0,0,2,100,10,11,900,700,600,12,,0,9,",
                     {"For Plan: Big is too large to show (20200 x 20100 pixels)"});
}

// A whole JPEG of a few hundred bytes that claims 16000 x 16000 pixels is refused before it is
// decoded: its data could make one block of them.
TEST_F(HostileRecords, APictureWhoseDataCannotFillItIsRefusedBeforeItIsDecoded) {
    ASSERT_TRUE(writeFile("TabImages/lying.jpg", lyingJpeg(16000, 16000)));
    openPlanRefusing(
        "PLAN,1,Lying,lying.jpg,16000,16000,0,0,0,0,2,100,10,11,900,700,600,12,,0,9,",
        {"For Plan: Lying could not be read (the file holds too little of the picture it "
         "describes)."});
}

TEST_F(HostileRecords, CurveWithEndsFarApartOpensAndPaints) {
    openLine("20,150", "1000000020,150");
}

TEST_F(HostileRecords, CurveWithEndsAtTheIntegerLimitsOpensAndPaints) {
    openLine("-2147483648,-2147483648", "2147483647,2147483647");
}

TEST_F(HostileRecords, DashedLineWithEndsAtTheIntegerLimitsOpensAndPaints) {
    openLine("-2147483648,-2147483648", "2147483647,2147483647", 0);
}

TEST_F(HostileRecords, TextOfAHugeFontSizeOpensAndPaints) {
    openLine("20,20", "300,100", 6, "Main switchboard and meter", 5000);
}

} // namespace
