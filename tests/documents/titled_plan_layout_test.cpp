// The titled plan page layout: band and line arithmetic for A4 and A3, logos and title places.
#include "document_project.h"
#include "documents/titled_plan_layout.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double unitsPerMm = 3.77953;

TitledPlanInput plainInput() {
    TitledPlanInput in;
    in.titles = {{"Company and Name", "Arial", 12, 5, 80},
                 {"Project and Plan Name", "Arial", 10, 10, 30},
                 {"Date", "Arial", 10, 90, 80},
                 {"Project Reference", "Arial", 10, 90, 30}};
    return in;
}

TEST(TitledPlanLayout, BandLineAndTitleHeightForTheirPaper) {
    struct Case {
        const char* name;
        bool a3;
        const char* lineWidth;
        double bandWidth, bandHeight;
    } cases[] = {
        {"A4", false, "1", 277 * 96 / 25.4, 190 * 96 / 25.4},
        {"A3", true, "1", 1511, 1046},
        {"A3 without a frame", true, "0", 1511, 1046},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitledPlanInput in = plainInput();
        in.a3 = c.a3;
        in.lineWidthText = c.lineWidth;
        const TitledPlanLayout l = titledPlanLayout(in);
        const double lw = QString(c.lineWidth).toDouble();
        EXPECT_NEAR(l.bandWidth, c.bandWidth, 1e-9);
        EXPECT_NEAR(l.bandHeight, c.bandHeight, 1e-9);
        EXPECT_NEAR(l.lineWidth, c.bandWidth, c.a3 ? 1e-9 : 1e-6);
        EXPECT_NEAR(l.bandHeight - l.lineTop, lw + 20 * unitsPerMm, 1e-9);
        EXPECT_NEAR(l.xTitlesHeight, 20 * unitsPerMm - 3, 1e-9);
        EXPECT_EQ(l.frameShown, lw != 0);
        EXPECT_NEAR(l.snapshot.left(), lw / 2 + 2, 1e-9);
        EXPECT_NEAR(l.snapshot.top(), lw / 2 + 2, 1e-9);
        EXPECT_NEAR(l.snapshot.width(), l.bandWidth - 2 * (lw / 2 + 2), 1e-9);
    }
    // lw 1, th 20: the line 76.59 units above the bottom.
    const TitledPlanLayout a3 = titledPlanLayout([] {
        TitledPlanInput in = plainInput();
        in.a3 = true;
        return in;
    }());
    EXPECT_NEAR(a3.bandHeight - a3.lineTop, 76.59, 0.005);
}

TEST(TitledPlanLayout, LogosAndTheTitleArea) {
    const QSize wide(400, 100); // four times as wide as high
    struct Case {
        const char* name;
        bool left, right;
        int position;
        // In logo widths w: n >= 0 from the left edge, n < 0 from the right edge.
        double leftLogoX, rightLogoX;
        double xL, xR; // xL: widths from the left edge, xR: widths from the right edge
        const char* offPage;
    } cases[] = {
        {"no logo", false, false, 1, 0, 0, 0, 0, "moContactName"},
        {"left logo only", true, false, 2, 0, 0, 1, 0, "moCompanyNameContactName"},
        {"right logo only", false, true, 0, 0, -1, 0, 1, "moCompanyNameContactName"},
        {"both, centre", true, true, 1, 0, -1, 1, 1, "moCompanyNameContactName"},
        {"both, right", true, true, 2, 0, 1, 2, 0, "moCompanyNameContactName"},
        {"both, left", true, true, 0, -2, -1, 0, 2, "moCompanyNameContactName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitledPlanInput in = plainInput();
        in.leftLogo = c.left;
        in.rightLogo = c.right;
        in.leftLogoSize = in.rightLogoSize = wide;
        in.titlesPosition = c.position;
        const TitledPlanLayout l = titledPlanLayout(in);
        const double edge = 2.5, w = l.xTitlesHeight * 4, right = l.bandWidth - edge;
        const auto at = [&](double n) { return n >= 0 ? edge + n * w : right + n * w; };
        EXPECT_EQ(l.leftLogoShown, c.left);
        EXPECT_EQ(l.rightLogoShown, c.right);
        if (c.left) {
            EXPECT_NEAR(l.leftLogo.left(), at(c.leftLogoX), 1e-9);
        }
        if (c.right) {
            EXPECT_NEAR(l.rightLogo.left(), at(c.rightLogoX), 1e-9);
        }
        if (c.left || c.right) {
            EXPECT_NEAR((c.left ? l.leftLogo : l.rightLogo).height(), l.xTitlesHeight, 1e-9);
            EXPECT_NEAR((c.left ? l.leftLogo : l.rightLogo).top(), l.yL, 1e-9);
        }
        if (c.position == 2 && c.left && c.right) {
            // The text area is symmetric: from xL to the band width less xL.
            EXPECT_NEAR(l.xL, edge + 2 * w, 1e-9);
            EXPECT_NEAR(l.xR, l.bandWidth - l.xL, 1e-9);
        } else {
            EXPECT_NEAR(l.xL, edge + c.xL * w, 1e-9);
            EXPECT_NEAR(l.xR, right - c.xR * w, 1e-9);
        }
        EXPECT_EQ(l.offPageMemo, c.offPage);
        // Every title memo at its percentage of the area.
        ASSERT_EQ(l.memos.size(), 5);
        EXPECT_EQ(l.memos[0].memo, "moContactName");
        EXPECT_NEAR(l.memos[0].left, l.xL + std::floor((l.xR - l.xL) * 5 / 100), 1e-9);
        EXPECT_NEAR(l.memos[0].top, l.yL + std::floor(l.xTitlesHeight * 80 / 100), 1e-9);
        EXPECT_EQ(l.memos[0].fontSize, 12);
        EXPECT_EQ(l.memos[4].memo, "moProjectReference");
        EXPECT_NEAR(l.memos[4].left, l.xL + std::floor((l.xR - l.xL) * 90 / 100), 1e-9);
    }
}

TEST(TitledPlanLayout, TheReportPageFollowsTheLayoutAndKeepsTheContactNameInside) {
    QTemporaryDir dir;
    DocumentProject project(dir.path(), 1, 10);
    project.input.texts["ContactName"] = "Sam Watts of Bright Sparks Electrical";
    auto report = project.report("P", false, true);
    const PreparedReport prepared = report->prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    const DisplayPage& page = prepared.pages[0];
    EXPECT_EQ(page.size, QSizeF(420, 297));
    const TitledPlanLayout& l = report->titledLayout();
    double frameRight = 0;
    for (const DisplayItem& item : page.itemsOf(DisplayItem::Kind::Rect))
        if (item.name == "shPageFrame")
            frameRight = item.rect.right();
    EXPECT_NEAR(frameRight, 10 + 1511 / unitsPerMm, 0.01);
    // The contact name alone (logos are shown), and inside the title area.
    // The combined memo is moved off the page.
    QVector<DisplayItem> contact;
    for (const DisplayItem& item : page.findText("Sam Watts of Bright"))
        if (item.rect.right() > 0)
            contact << item;
    ASSERT_EQ(contact.size(), 1);
    EXPECT_EQ(contact[0].name, "moContactName");
    EXPECT_LE(contact[0].rect.right(), 10 + l.xR / unitsPerMm + 0.01);
}

// The titles as they print: every text stays inside the title area and clear of the others, and
// a long one takes the room its neighbours leave rather than shrinking while there is room; a
// text too long for its room at 7 pt takes a second line inside the title block, never smaller.
TEST(TitledPlanLayout, LongTitlesTakeTheFreeRoomAndStayReadable) {
    const QString longest80 =
        QString("Job12 Harbour View Renovation and Extension ").repeated(2).left(80);
    struct Case {
        const char* name;
        bool a3;
        int position; // of the title block between the logos
        QString projectName, reference, contact;
        bool fullSize;    // every title at its own size
        int projectLines; // of the project and plan name
    } cases[] = {
        {"a 25-character reference beside the date", false, 1, "Job12 Harbour View",
         "Q-2025-0142-HARBOUR-VIEWS", "Sam Watts", true, 1},
        {"a long contact name under the date", false, 1, "Job12 Harbour View", "Q-2025-0142",
         "Samantha-Jane Watts-Henderson", true, 1},
        // At 7 pt the name still needs more than its share: it takes a second line.
        {"the longest texts on A4", false, 1, longest80, QString("R").repeated(50),
         QString("W").repeated(30), false, 2},
        {"the longest texts on A3", true, 0, longest80, QString("R").repeated(50),
         QString("W").repeated(30), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        DocumentProject project(dir.path(), 1, 10);
        project.input.texts["ProjectName"] = c.projectName;
        project.input.texts["ProjectReference"] = c.reference;
        project.input.texts["ContactName"] = c.contact;
        auto report = project.report("P", false, c.a3);
        TitledPlanInput in = project.titledInput(c.a3);
        in.titlesPosition = c.position;
        in.titles = plainInput().titles;
        report->configure(project.choices("P"), in, project.folder + "Left Logo.png",
                          project.folder + "Right Logo.png");
        const PreparedReport prepared = report->prepare();
        ASSERT_EQ(prepared.pages.size(), 1);
        const TitledPlanLayout& l = report->titledLayout();
        const double areaLeft = 10 + l.xL / unitsPerMm, areaRight = 10 + l.xR / unitsPerMm;
        QVector<DisplayItem> titles;
        for (const DisplayItem& item : prepared.pages[0].itemsOf(DisplayItem::Kind::Text))
            if (item.name.startsWith("mo"))
                titles << item;
        // Four titles, a text too long for its room at 7 pt on more than one line.
        QMap<QString, QStringList> lines;
        for (const DisplayItem& title : titles)
            lines[title.name] << title.text;
        ASSERT_EQ(lines.size(), 4);
        if (c.fullSize) {
            EXPECT_EQ(titles.size(), 4);
        }
        EXPECT_EQ(lines.value("moProjectNameAndPlanName").size(), c.projectLines);
        SCOPED_TRACE(QString("area %1 mm").arg(areaRight - areaLeft).toStdString());
        const double blockTop = 10 + (l.lineTop + l.lw) / unitsPerMm;
        const double blockBottom = 10 + (l.bandHeight - l.lw) / unitsPerMm;
        for (const DisplayItem& title : titles) {
            SCOPED_TRACE(title.text.toStdString());
            EXPECT_GE(title.rect.left(), areaLeft - 0.01);
            EXPECT_LE(title.rect.right(), areaRight + 0.01);
            // A text on more lines than one stays inside the title block.
            if (lines.value(title.name).size() > 1) {
                EXPECT_GE(title.rect.top(), blockTop);
                EXPECT_LE(title.rect.bottom(), blockBottom + 0.01);
            }
            EXPECT_GE(title.font.size, 7);
            for (const DisplayItem& other : titles) {
                if (&other != &title) {
                    EXPECT_FALSE(title.rect.intersects(other.rect)) << other.text.toStdString();
                }
            }
            if (c.fullSize) {
                const double size = title.name == "moContactName" ? 12 : 10;
                EXPECT_DOUBLE_EQ(title.font.size, size);
            }
        }
        // Every text whole, its lines broken only between words.
        const auto whole = [&](const char* memo) { return lines.value(memo).join(' '); };
        EXPECT_EQ(whole("moProjectReference"), c.reference);
        EXPECT_EQ(whole("moContactName"), c.contact);
        EXPECT_EQ(whole("moProjectNameAndPlanName"), c.projectName + " : Ground Floor");
    }
}

} // namespace
