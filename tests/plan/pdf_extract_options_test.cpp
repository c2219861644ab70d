// The option text, the log status, the names and the chooser layout of the PDF extraction.
#include "krx/krx_page_names.h"
#include "plan/krx_extract.h"

#include <gtest/gtest.h>

namespace {

// Each case compares a finished option string with the exact text expected: a leading space before
// every switch and the fixed order -r, -w:, -p, -t. Whole turns are taken off the angle, so 450
// becomes 90, but the decision to leave -t out comes before that: "0" and empty give no switch,
// while "360" gives -t:r0. A page number counts only when the one-page choice is set and the
// number is not 0.
TEST(PdfExtractOptions, OptionTextsAsTheProgramReadsThem) {
    struct Case {
        const char* name;
        QString options;
        const char* expected;
    } cases[] = {
        {"defaults", firstExtractionOptions("110", false, false, "", "0", true), " -r:110"},
        {"page 3", firstExtractionOptions("300", false, true, "3", "0", true), " -r:300 -p:3"},
        {"page box ignored for all pages",
         firstExtractionOptions("110", false, false, "3", "", true), " -r:110"},
        {"page 0 adds no page", firstExtractionOptions("110", false, true, "0", "", true),
         " -r:110"},
        {"password flag only", firstExtractionOptions("110", true, false, "", "0", true),
         " -r:110 -w:"},
        {"360 Right", firstExtractionOptions("110", false, false, "", "360", true),
         " -r:110 -t:r0"},
        {"90 Left", firstExtractionOptions("110", false, false, "", "90", false), " -r:110 -t:l90"},
        {"all options in order", firstExtractionOptions("200", true, true, "2", "270", true),
         " -r:200 -w: -p:2 -t:r270"},
        {"empty degrees", firstExtractionOptions("110", false, false, "", "", false), " -r:110"},
        {"re-extract 450 Left", reExtractOptions("210", 4, "450", false), " -r:210 -p:4 -t:l90"},
        {"re-extract, no rotation", reExtractOptions("110", 1, "0", true), " -r:110 -p:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.options, c.expected);
    }
    // The bare -w: in the text is what tells a caller that a password has to be supplied
    // separately. reExtractOptions takes no password argument, so its text carries no such flag.
    EXPECT_TRUE(optionsWantPassword(" -r:110 -w: -p:2"));
    EXPECT_FALSE(optionsWantPassword(reExtractOptions("110", 1, "0", true)));
}

// A step is 100 and stops at the limits 100 and 1000, so 950 goes to 1000 and 110 to 100.
TEST(PdfExtractOptions, ResolutionStepsAndLimits) {
    EXPECT_EQ(increasedResolution("110"), "210");
    EXPECT_EQ(increasedResolution("950"), "1000");
    EXPECT_EQ(increasedResolution("1000"), "1000");
    EXPECT_EQ(decreasedResolution("110"), "100");
    EXPECT_EQ(decreasedResolution("100"), "100");
    EXPECT_EQ(decreasedResolution("650"), "550");
    // A value outside the range falls back to 100 and not to the nearer limit: 1001 gives 100, not
    // 1000.
    EXPECT_EQ(checkedResolution(""), "100");
    EXPECT_EQ(checkedResolution("99"), "100");
    EXPECT_EQ(checkedResolution("1001"), "100");
    EXPECT_EQ(checkedResolution("1000"), "1000");
    EXPECT_EQ(checkedResolution("450"), "450");
    // Choosing a direction turns an angle of exactly "0" into a quarter turn; an angle already
    // typed, or an emptied box, is left alone.
    EXPECT_EQ(degreesAfterDirectionChoice("0"), "90");
    EXPECT_EQ(degreesAfterDirectionChoice("45"), "45");
    EXPECT_EQ(degreesAfterDirectionChoice(""), "");
}

// krxArguments splits the options into one list entry per switch, so a file name with a space
// needs no quotes. krxCommandText builds a single readable line instead, which does need them and
// keeps the backslashes.
TEST(PdfExtractOptions, TheArgumentsNeverHoldThePasswordAndTheCommandReadsAsOneLine) {
    const QString options = firstExtractionOptions("110", true, true, "2", "0", true);
    EXPECT_EQ(krxArguments("Plans\\Job 1.pdf", options, "KRX.LOG", "KRX\\Images"),
              QStringList(
                  {"-i:Plans/Job 1.pdf", "-r:110", "-w:", "-p:2", "-l:KRX.LOG", "-o:KRX/Images"}));
    EXPECT_EQ(krxCommandText("C:\\a b.pdf", " -r:110", "KRX.LOG", "KRX\\Images"),
              "KRX\\KRX -i:\"C:\\a b.pdf\" -r:110 -l:\"KRX.LOG\" -o:\"KRX\\Images\"");
}

// The user's name enters the file name only when the first argument is true. Both kinds of slash
// are dropped while dots and spaces stay, so "..\..\etc/x" becomes "....etcx" and cannot lead into
// another folder.
TEST(PdfExtractOptions, LogNamesCleanTheGroupUsersName) {
    EXPECT_EQ(krxLogFileName(false, "Ann"), "KRX.LOG");
    EXPECT_EQ(krxLogFileName(true, "Ann Lee"), "KRXAnn Lee.LOG");
    EXPECT_EQ(krxLogFileName(true, "..\\..\\etc/x"), "KRX....etcx.LOG");
}

// Lines are tried in order, and a line counts only if a known code stands at its very start.
// Unknown codes such as E2 are passed over, so a later S can still win.
TEST(PdfExtractOptions, TheFirstStatusLineWins) {
    struct Case {
        const char* name;
        QStringList lines;
        const char* status;
    } cases[] = {
        {"success", {"S: 3 page(s) written", "P: a1.jpg"}, "S"},
        {"an error before a later success", {"KRX 1.0", "E8: page 9", "S: later"}, "E8"},
        {"locked", {"E6: locked"}, "E6"},
        {"wrong password", {"E7: wrong"}, "E7"},
        {"folder", {"E1: folder"}, "E1"},
        {"the first of two errors", {"E9: not a pdf", "E8: page"}, "E9"},
        {"an unknown code is no status", {"E2: unknown code", "S: ok"}, "S"},
        {"indented is no status", {" S: indented is no status", "info"}, ""},
        {"empty log", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krxStatusOfLines(c.lines), c.status) << qPrintable(c.lines.join('|'));
    }
    // Starts as true so that the check below proves the call itself cleared it; the empty status
    // alone would not tell a missing log from one without a result.
    bool found = true;
    EXPECT_EQ(krxStatusOfLog("no such folder\\KRX.LOG", &found), "");
    EXPECT_FALSE(found);
}

TEST(PdfExtractOptions, PageFileNames) {
    EXPECT_EQ(krx::allPagesFileName("C:\\Jobs\\Site.Plan.PDF", 12), "Site.Plan12.jpg");
    // With all pages the name is cut at the first ".pdf", in either case, before the number is
    // added; with one page only the last extension goes. The same PDF therefore gives "a2.jpg"
    // here and "a.pdf.old.jpg" below.
    EXPECT_EQ(krx::allPagesFileName("C:\\Jobs\\a.pdf.old.pdf", 2), "a2.jpg");
    EXPECT_EQ(krx::onePageFileName("C:\\Jobs\\a.pdf.old.pdf"), "a.pdf.old.jpg");
    EXPECT_EQ(krx::allPagesFileName("/jobs/House.pdf", 1), "House1.jpg");
    EXPECT_EQ(krx::onePageFileName("C:\\Jobs\\Site.Plan.PDF"), "Site.Plan.jpg");
    EXPECT_EQ(krx::onePageFileName("House.pdf"), "House.jpg");
    // Reading a number back ignores case in both name and extension. A file without digits after
    // the name, or with another name, gives -1.
    EXPECT_EQ(krx::pageNumberOfFile("KRX\\Images\\House12.JPG", "House"), 12);
    EXPECT_EQ(krx::pageNumberOfFile("KRX\\Images\\house3.jpg", "House"), 3);
    EXPECT_EQ(krx::pageNumberOfFile("KRX\\Images\\House.jpg", "House"), -1);
    EXPECT_EQ(krx::pageNumberOfFile("KRX\\Images\\Other1.jpg", "House"), -1);
}

// The status is judged before the page count: E8 with one page, or no status with two, is still a
// failure.
TEST(PdfExtractOptions, RoutingByStatusAndPageCount) {
    EXPECT_EQ(pdfRoute("S", 0), PdfRoute::NoPages);
    EXPECT_EQ(pdfRoute("S", 1), PdfRoute::OnePage);
    EXPECT_EQ(pdfRoute("S", 3), PdfRoute::Chooser);
    EXPECT_EQ(pdfRoute("E8", 1), PdfRoute::Failed);
    EXPECT_EQ(pdfRoute("", 2), PdfRoute::Failed);
    EXPECT_EQ(firstExtractionMessage("E6", "C:\\a.pdf"),
              "Opening the file: \n\nC:/a.pdf\n\nRequires a Password");
    EXPECT_EQ(firstExtractionMessage("E7", "x.pdf"), firstExtractionMessage("E6", "x.pdf"));
    EXPECT_EQ(firstExtractionMessage("E8", "x"), "Invalid page number");
    EXPECT_EQ(firstExtractionMessage("E9", "x"), "Images cannot be extracted from this file");
    EXPECT_EQ(firstExtractionMessage("E1", "x"), "Error setting working directory, Please Re-try");
    // An empty status gets no text here, whereas reExtractMessage below puts whatever status it
    // has no wording for into a general sentence, leaving two spaces when the status is empty.
    EXPECT_EQ(firstExtractionMessage("", "x"), "");
    EXPECT_EQ(reExtractMessage("E8"), "Invalid Page Range, Please Re-try");
    EXPECT_EQ(reExtractMessage("E1"), "Error setting working directory, Please Re-try");
    EXPECT_EQ(reExtractMessage("E6"), "Error: E6 Re-Extracting image from PDF file");
    EXPECT_EQ(reExtractMessage(""), "Error:  Re-Extracting image from PDF file");
}

TEST(PdfExtractOptions, ReExtractionKeepsTheViewCentreAndNamesItsPage) {
    // At scroll position 0 the result is 0, although the formula would give 400 * 100 / 3000 = 13.
    // A total height of 0 also gives 0, which avoids dividing by it.
    EXPECT_EQ(rememberedViewCentre(800, 0, 3000), "0");
    EXPECT_EQ(rememberedViewCentre(800, 600, 3000), "33"); // (400 + 600) * 100 / 3000
    EXPECT_EQ(rememberedViewCentre(801, 1100, 3000), "50");
    EXPECT_EQ(rememberedViewCentre(800, 10, 0), "0");
    // Re-extraction asks for a single page, so the expected file carries no page number.
    EXPECT_EQ(reExtractedPageFile("KRX\\Images", "C:\\Jobs\\Site.Plan.pdf"),
              "KRX\\Images\\Site.Plan.jpg");
}

// A box takes its height from the A4 ratio and the picture's orientation, not from the picture's
// exact proportions. With two columns the width is 1000 / 2 - 40 = 460, and the heights are 460 *
// 297 / 210 = 650 and 460 * 210 / 297 = 325, fractions cut off.
TEST(PdfExtractOptions, ThumbnailBoxes) {
    const QSize upright(2000, 2828);
    const QSize landscape(2828, 2000);
    // Two columns in a box 1000 wide: 460 wide, 650 high upright, 325 high landscape.
    const QList<QRect> two = thumbnailBoxes(1000, 2, {upright, landscape, upright});
    ASSERT_EQ(two.size(), 3);
    EXPECT_EQ(two[0], QRect(20, 20, 460, 650));
    EXPECT_EQ(two[1], QRect(500, 20, 460, 325));
    // The next row starts below the higher of the two.
    EXPECT_EQ(two[2], QRect(20, 20 + 650 + 20, 460, 650));
    // One column: 980 wide, each below the one before.
    const QList<QRect> one = thumbnailBoxes(1000, 1, {landscape, upright});
    // 980 * 210 / 297 = 692; the picture's own 2000 / 2828 would have given 693.
    EXPECT_EQ(one[0], QRect(20, 20, 980, 692));
    EXPECT_EQ(one[1], QRect(20, 20 + 692 + 20, 980, 1386));
    // A picture smaller than its box shrinks the box in that direction only.
    const QList<QRect> small = thumbnailBoxes(1000, 2, {QSize(300, 900)});
    // Width is the smaller of 300 and 460, height the smaller of 900 and 650, so the box no longer
    // has the picture's proportions.
    EXPECT_EQ(small[0], QRect(20, 20, 300, 650));
}

} // namespace
