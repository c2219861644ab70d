// Layout: pages, bands and views into per-page display lists.
#include "report_fixture.h"

#include "platform/report/report_picture.h"
#include "platform/report/report_text.h"
#include "support/picture_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double tol = 0.01;

// A one-page-header, one-data-band page over a one-row table with a memo of n lines.
struct LongMemo {
    std::unique_ptr<VirtualTable> params = makeParameters(0);
    Report report;
    ReportBand* band = nullptr;
    MemoView* memo = nullptr;

    explicit LongMemo(int lines) {
        params->edit();
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Line %1").arg(i);
        params->setValue("Notes", text.join("\n"));
        params->post();
        report.addDataset("params", params.get());
        ReportPage* page = report.addPage("rpNotes");
        page->addBand(ReportBand::Kind::PageHeader, "phNotes", 20)
            ->addMemo("hTitle", 0, 0, 100, 8, "Project notes");
        band = page->addBand(ReportBand::Kind::MasterData, "mdNotes", 8);
        band->dataset = "params";
        band->stretch = true;
        band->allowSplit = true;
        memo = band->addMemo("nNotes", 0, 0, 180, 8, "[params.\"Notes\"]");
        memo->stretch = true;
    }
};

QStringList linesOf(const QVector<DisplayPage>& pages, const QString& view) {
    QStringList out;
    for (const DisplayPage& page : pages)
        for (const DisplayItem& item : page.items)
            if (item.kind == DisplayItem::Kind::Text && item.name == view)
                out << item.text;
    return out;
}

} // namespace

TEST(ReportLayoutTest, DemoReportGivesTwoPortraitPagesThenALandscapePage) {
    auto demo = makeDemoReport();
    const PreparedReport prepared = demo->report.prepare();
    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join("; ").toStdString();
    ASSERT_EQ(prepared.pages.size(), 3);
    EXPECT_EQ(prepared.pages[0].size, QSizeF(210, 297));
    EXPECT_EQ(prepared.pages[1].size, QSizeF(210, 297));
    EXPECT_EQ(prepared.pages[2].size, QSizeF(297, 210));

    const DisplayPage& first = prepared.pages[0];
    // The page header on both portrait pages, not on the plan page.
    for (int i = 0; i < 2; ++i) {
        const auto company = prepared.pages[i].findText("Bright Sparks Electrical");
        ASSERT_EQ(company.size(), 1) << i;
        EXPECT_NEAR(company[0].rect.top(), 10 + 2 + 1 / reportUnitsPerMm, tol);
        EXPECT_NEAR(company[0].rect.left(), 10 + 45 + 2 / reportUnitsPerMm, tol);
        EXPECT_TRUE(company[0].font.bold);
    }
    EXPECT_TRUE(prepared.pages[2].findText("Bright Sparks").isEmpty());

    // Money with two decimals, right-aligned, and nothing for the zero price.
    EXPECT_EQ(first.findText("$1,305.00").size(), 1);
    EXPECT_EQ(first.findText("$2.75").size(), 1);
    EXPECT_EQ(first.findText("$2.75")[0].align, TextAlign::Right);
    const QStringList texts = first.texts();
    const int conduit = int(texts.indexOf("Conduit 20mm"));
    ASSERT_GE(conduit, 0);
    EXPECT_EQ(texts[conduit + 1], "30"); // then no price: the next text is the next row's
    EXPECT_EQ(texts[conduit + 2], "Lighting");

    // The link over the website, from the before-print handler.
    const auto links = first.itemsOf(DisplayItem::Kind::Link);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].url, "https://example.com/quote");
    EXPECT_EQ(first.findText("https://example.com/quote")[0].url, "https://example.com/quote");

    // The notes continue on the second page, every line once, in order.
    const QStringList notes = linesOf(prepared.pages, "nNotes");
    ASSERT_EQ(notes.size(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(notes[i], QStringLiteral("Note line %1 of the job").arg(i + 1));
    EXPECT_FALSE(prepared.pages[0].findText("Note line 1 of").isEmpty());
    EXPECT_FALSE(prepared.pages[1].findText("Note line 45 of").isEmpty());

    // The plan page: caption, picture and frame; the row callback ran once; hidden page: none.
    const DisplayPage& plan = prepared.pages[2];
    EXPECT_EQ(plan.findText("Plan: Ground Floor").size(), 1);
    const auto pictures = plan.itemsOf(DisplayItem::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].rect, QRectF(10, 20, 277, 170));
    EXPECT_EQ(pictures[0].image.size(), QSize(120, 80));
    EXPECT_EQ(demo->planRows, 1);
    for (const DisplayPage& page : prepared.pages)
        EXPECT_TRUE(page.findText("Hidden page text").isEmpty());
}

TEST(ReportLayoutTest, AMemoLongerThanThePageSplitsWithThePageHeaderRepeated) {
    LongMemo memo(150);
    const PreparedReport prepared = memo.report.prepare();
    ASSERT_GE(prepared.pages.size(), 2);
    const QStringList lines = linesOf(prepared.pages, "nNotes");
    ASSERT_EQ(lines.size(), 150);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("Line %1").arg(i + 1));
    for (const DisplayPage& page : prepared.pages) {
        ASSERT_EQ(page.findText("Project notes").size(), 1);
        EXPECT_NEAR(page.findText("Project notes")[0].rect.top(), 10 + 1 / reportUnitsPerMm, tol);
        for (const DisplayItem& item : page.items) {
            EXPECT_GE(item.rect.top(), 10 - tol);
            EXPECT_LE(item.rect.bottom(), 297 - 10 + tol) << item.text.toStdString();
            if (item.name == "nNotes") {
                EXPECT_GE(item.rect.top(), 30 - tol); // under the page header
            }
        }
    }
    // Without splitting, a band taller than the page is printed whole from a fresh page.
    memo.band->allowSplit = false;
    const PreparedReport whole = memo.report.prepare();
    ASSERT_EQ(whole.pages.size(), 1);
}

TEST(ReportLayoutTest, ANonStretchingMemoShrinksToPrintAllItsTextAndAnAutoWidthMemoGrows) {
    LongMemo memo(3);
    memo.memo->stretch = false;
    memo.memo->height = 10; // two lines of 10 point text
    const PreparedReport shrunk = memo.report.prepare();
    EXPECT_EQ(linesOf(shrunk.pages, "nNotes"), QStringList({"Line 1", "Line 2", "Line 3"}));
    for (const DisplayItem& item : shrunk.pages[0].itemsOf(DisplayItem::Kind::Text)) {
        if (item.name != "nNotes")
            continue;
        EXPECT_LT(item.font.size, 10);
        EXPECT_GE(item.font.size, 7);
        EXPECT_LE(item.rect.bottom(), 30 + 10 + 0.01); // inside the memo, under the header
    }
    // Text that does not fit even at 7 pt prints at 7 pt, every line, running down past the box.
    memo.memo->text = "Line 1\nLine 2\nLine 3\nLine 4\nLine 5";
    const PreparedReport floored = memo.report.prepare();
    EXPECT_EQ(linesOf(floored.pages, "nNotes"),
              QStringList({"Line 1", "Line 2", "Line 3", "Line 4", "Line 5"}));
    double last = 0;
    for (const DisplayItem& item : floored.pages[0].itemsOf(DisplayItem::Kind::Text)) {
        if (item.name != "nNotes")
            continue;
        EXPECT_DOUBLE_EQ(item.font.size, 7);
        EXPECT_GT(item.rect.top(), last - tol); // one under the other
        last = item.rect.bottom();
    }
    EXPECT_GT(last, 30 + 10);
    // A one-line memo takes the largest size at which its text fits its width, words whole.
    memo.memo->height = 5;
    memo.memo->width = 45;
    memo.memo->text = "Electricity (Safety) Regulations 2010";
    const PreparedReport line = memo.report.prepare();
    EXPECT_EQ(linesOf(line.pages, "nNotes"),
              QStringList({"Electricity (Safety) Regulations 2010"}));
    const auto statement = line.pages[0].findText("2010");
    ASSERT_EQ(statement.size(), 1);
    EXPECT_LE(ReportText::width(statement[0].font, statement[0].text), statement[0].rect.width());
    ReportFont larger = statement[0].font;
    larger.size += 0.5;
    EXPECT_GT(ReportText::width(larger, statement[0].text), statement[0].rect.width());

    memo.memo->height = 10;
    memo.memo->width = 80;

    memo.memo->autoWidth = true;
    memo.memo->width = 10;
    memo.memo->text = "A title that is much longer than ten millimetres";
    const PreparedReport grown = memo.report.prepare();
    const auto items = grown.pages[0].findText("A title");
    ASSERT_EQ(items.size(), 1);
    EXPECT_GT(items[0].rect.width(), 50);
    EXPECT_NEAR(items[0].rect.width(), ReportText::width(ReportFont(), items[0].text), 0.01);
    // The size it prints at is known before it prints, to place it from the before-print handler.
    const QSizeF size = memo.report.printedSize(*memo.memo);
    EXPECT_NEAR(size.width(), items[0].rect.width() + 4 / reportUnitsPerMm, 0.01);
    EXPECT_NEAR(size.height(), 10, 0.01);

    // Given the widest it may grow, it shrinks its text to stay within it.
    memo.memo->maxWidth = 60;
    const PreparedReport bounded = memo.report.prepare();
    const auto title = bounded.pages[0].findText("A title");
    ASSERT_EQ(title.size(), 1);
    EXPECT_EQ(title[0].text, "A title that is much longer than ten millimetres");
    EXPECT_LE(title[0].rect.width(), 60 - 4 / reportUnitsPerMm + 0.01);
    EXPECT_LT(title[0].font.size, 10);
    EXPECT_GE(title[0].font.size, 7);
    EXPECT_LE(memo.report.printedSize(*memo.memo).width(), 60 + 0.01);
    // Too narrow for the whole text at 7 pt: lines broken between words, each within the width.
    memo.memo->maxWidth = 30;
    const PreparedReport wrapped = memo.report.prepare();
    QStringList words;
    for (const DisplayItem& item : wrapped.pages[0].itemsOf(DisplayItem::Kind::Text)) {
        if (item.name != "nNotes")
            continue;
        words << item.text;
        EXPECT_DOUBLE_EQ(item.font.size, 7);
        EXPECT_LE(ReportText::width(item.font, item.text), 30 - 4 / reportUnitsPerMm + 0.01);
    }
    EXPECT_GT(words.size(), 1);
    EXPECT_EQ(words.join(' '), "A title that is much longer than ten millimetres");
    // A word wider than the whole room stays whole, past the room, never broken or cut.
    memo.memo->text = "Q-2025-0142-HARBOUR-VIEWS-EXTENSION";
    memo.memo->maxWidth = 20;
    const PreparedReport unbroken = memo.report.prepare();
    const auto word = unbroken.pages[0].findText("Q-2025");
    ASSERT_EQ(word.size(), 1);
    EXPECT_EQ(word[0].text, "Q-2025-0142-HARBOUR-VIEWS-EXTENSION");
    EXPECT_DOUBLE_EQ(word[0].font.size, 7);
    EXPECT_GE(word[0].rect.width() + 0.01, ReportText::width(word[0].font, word[0].text));
}

TEST(ReportLayoutTest, GroupHeaderPrintsAtEachCategoryAndKeepsWithItsRows) {
    auto demo = makeDemoReport();
    demo->report.page("rpPlan")->visible = false;
    demo->report.band("mdNotes")->visible = false;
    PreparedReport prepared = demo->report.prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    QStringList texts = prepared.pages[0].texts();
    const int cable = int(texts.indexOf("Cable")), lighting = int(texts.indexOf("Lighting")),
              switchgear = int(texts.indexOf("Switchgear"));
    ASSERT_TRUE(cable >= 0 && lighting > cable && switchgear > lighting);
    EXPECT_EQ(texts.count("Cable"), 1);
    EXPECT_EQ(texts[cable + 1], "TPS 2.5mm twin and earth");
    EXPECT_EQ(texts[lighting + 1], "LED downlight 10W");
    EXPECT_EQ(texts[switchgear + 1], "RCBO 20A");
    EXPECT_EQ(prepared.pages[0].itemsOf(DisplayItem::Kind::Rect).size(), 3); // the bars

    // Push the last group past the page end: it moves whole to the next page, with its caption,
    // while the page header repeats there.
    demo->report.band("rhItems")->height = 180; // leaves 67 mm: two groups of 26 fit
    prepared = demo->report.prepare();
    ASSERT_EQ(prepared.pages.size(), 2);
    texts = prepared.pages[0].texts();
    EXPECT_FALSE(texts.contains("Switchgear"));
    EXPECT_TRUE(texts.contains("Sensor light"));
    const QStringList second = prepared.pages[1].texts();
    EXPECT_TRUE(second.contains("Bright Sparks Electrical"));
    const int at = int(second.indexOf("Switchgear"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(second.mid(at + 1, 1), QStringList({"RCBO 20A"}));
    EXPECT_TRUE(second.contains("$1,305.00"));

    // Without keeping together, the group starts on the first page (its caption with its first
    // row) and runs on.
    demo->report.band("ghCategory")->keepTogether = false;
    prepared = demo->report.prepare();
    ASSERT_EQ(prepared.pages.size(), 2);
    texts = prepared.pages[0].texts();
    ASSERT_TRUE(texts.contains("Switchgear"));
    EXPECT_EQ(texts.last(), "$54.00");
}

TEST(ReportLayoutTest, BandsAndViewsAreShownHiddenMovedAndResizedByName) {
    auto demo = makeDemoReport();
    Report& r = demo->report;
    r.band("mdNotes")->visible = false;
    r.page("rpPlan")->visible = false;
    r.view("iQty")->visible = false;
    r.view("cDescription")->left = 50;
    r.memo("qCompany")->width = 30; // wraps the name
    PreparedReport prepared = r.prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    const DisplayPage& page = prepared.pages[0];
    EXPECT_FALSE(page.texts().contains("120"));
    EXPECT_TRUE(page.texts().contains("Batten 1200mm"));
    EXPECT_NEAR(page.findText("Description")[0].rect.left(), 10 + 50 + 2 / reportUnitsPerMm, tol);
    EXPECT_FALSE(page.findText("Bright").isEmpty());
    EXPECT_TRUE(page.findText("Bright Sparks Electrical").isEmpty());
    EXPECT_EQ(r.view("missing"), nullptr);
    EXPECT_EQ(r.memo("qLogo"), nullptr); // a picture, not a memo
    EXPECT_NE(r.picture("qLogo"), nullptr);

    // A hidden data band takes its header with it, and an empty dataset prints no header.
    r.band("mdItems")->visible = false;
    prepared = r.prepare();
    EXPECT_TRUE(prepared.pages[0].findText("Description").isEmpty());
    r.band("mdItems")->visible = true;
    demo->materials->setFilter("Category = 'None'");
    demo->materials->setFiltered(true);
    prepared = r.prepare();
    EXPECT_TRUE(prepared.pages[0].findText("Description").isEmpty());
    r.band("rhItems")->printIfEmpty = true;
    prepared = r.prepare();
    EXPECT_FALSE(prepared.pages[0].findText("Description").isEmpty());
}

TEST(ReportLayoutTest, AHeaderServesWhicheverOfTwoDataBandsIsShown) {
    auto materials = loadMaterials();
    Report r;
    r.addDataset("materials", materials.get());
    ReportPage* page = r.addPage("rpList");
    page->addBand(ReportBand::Kind::Header, "rhList", 6)->addMemo("h", 0, 0, 50, 6, "Caption");
    ReportBand* withPrice = page->addBand(ReportBand::Kind::MasterData, "mdWithPrice", 5);
    withPrice->dataset = "materials";
    withPrice->addMemo("wp", 0, 0, 80, 5, "[materials.\"Description\"] [materials.\"Price\"]");
    ReportBand* plain = page->addBand(ReportBand::Kind::MasterData, "mdPlain", 5);
    plain->dataset = "materials";
    plain->addMemo("p", 0, 0, 80, 5, "[materials.\"Description\"]");
    ReportBand* footer = page->addBand(ReportBand::Kind::Footer, "pfGap", 3);
    footer->addMemo("f", 0, 0, 20, 3, "-");

    for (bool priced : {true, false}) {
        withPrice->visible = priced;
        plain->visible = !priced;
        const QStringList texts = r.prepare().pages[0].texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts[0], "Caption");
        // A money field prints as money, as in the other lists.
        EXPECT_EQ(texts[1], priced ? "TPS 2.5mm twin and earth $2.75" : "TPS 2.5mm twin and earth");
        EXPECT_EQ(texts.count("Caption"), 1);
        EXPECT_EQ(texts.count("-"), priced ? 0 : 1); // the footer belongs to the band before it
    }

    // Footer after each row: a gap item after every row.
    plain->footerAfterEachRow = true;
    const QStringList texts = r.prepare().pages[0].texts();
    EXPECT_EQ(texts.count("-"), materials->recordCount());
    EXPECT_EQ(texts[2], "-");
}

TEST(ReportLayoutTest, DatasetsFollowTheTablesOrderAndFilterAndCallBackOnEveryRow) {
    auto materials = loadMaterials();
    materials->setIndexFieldNames("Price DESC");
    materials->setFilter("Category = 'Lighting'");
    materials->setFiltered(true);
    Report r;
    ReportDataset* ds = r.addDataset("frxMaterials", materials.get());
    QStringList seen;
    ds->onRow = [&] { seen << materials->asString("Description"); };
    ReportPage* page = r.addPage("p");
    ReportBand* band = page->addBand(ReportBand::Kind::MasterData, "md", 5);
    band->dataset = "FRXMATERIALS"; // dataset names match without regard to case
    band->addMemo("d", 0, 0, 80, 5, "[frxMaterials.\"Description\"]");
    QStringList printed;
    r.beforePrint = [&](ReportView& view) { printed << view.name(); };
    const PreparedReport prepared = r.prepare();
    const QStringList expected{"Sensor light", "Batten 1200mm", "LED downlight 10W"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(prepared.pages[0].texts(), expected);
    EXPECT_EQ(printed.size(), 3);

    // A data band without a dataset prints once; one with an unknown dataset is named.
    band->dataset.clear();
    EXPECT_EQ(r.prepare().pages[0].texts().size(), 1);
    band->dataset = "nothing";
    const PreparedReport unknown = r.prepare();
    EXPECT_TRUE(unknown.pages[0].texts().isEmpty());
    ASSERT_EQ(unknown.problems.size(), 1);
    EXPECT_TRUE(unknown.problems[0].contains("nothing"));
}

TEST(ReportLayoutTest, PicturesThatCannotBeReadLeaveTheirViewEmpty) {
    auto demo = makeDemoReport();
    PictureView* picture = demo->report.picture("pPicture");
    QString error;
    EXPECT_FALSE(picture->loadFromFile(reportFixture("broken.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(picture->image.isNull());
    EXPECT_FALSE(picture->loadFromFile(reportFixture("missing.png")));
    EXPECT_FALSE(picture->loadFromFile(QString()));
    {
        // A bitmap of a few bytes whose header claims 4109 x 51968 pixels: refused unread, not
        // decoded into hundreds of megabytes of black.
        QTemporaryDir dir;
        const QString file = dir.filePath("cut.bmp");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromBase64(
            "Qk0BAAAAAAAAAAAAAAAoAAAADRAAAAA5//8BABgAAAAAAAgAAAAAAAAAAkJNPgEAAAAAAAAAAUM="));
        out.close();
        const ReportPicture cut = loadReportPicture(file);
        EXPECT_TRUE(cut.image.isNull());
        EXPECT_TRUE(cut.error.contains("too little")) << cut.error.toStdString();

        // A whole JPEG whose one block of data is to fill 16000 x 16000 pixels: refused unread.
        const QString lying = dir.filePath("lying.jpg");
        QFile jpeg(lying);
        ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
        jpeg.write(lyingJpeg(16000, 16000));
        jpeg.close();
        const ReportPicture refused = loadReportPicture(lying);
        EXPECT_TRUE(refused.image.isNull());
        EXPECT_TRUE(refused.error.contains("too little")) << refused.error.toStdString();
    }
    const PreparedReport prepared = demo->report.prepare();
    ASSERT_EQ(prepared.pages.size(), 3);
    EXPECT_TRUE(prepared.pages[2].itemsOf(DisplayItem::Kind::Picture).isEmpty());
    EXPECT_EQ(prepared.pages[2].findText("Plan: Ground Floor").size(), 1);

    // Loaded per row from the row callback, as plan pages are.
    QStringList files{reportFixture("plan.png"), reportFixture("missing.png"),
                      reportFixture("logo.png")};
    auto table = std::make_unique<VirtualTable>("plans");
    table->addField("File", FieldType::String, 200);
    table->open();
    for (const QString& f : files) {
        table->append();
        table->setValue("File", f);
        table->post();
    }
    Report r;
    ReportDataset* ds = r.addDataset("plans", table.get());
    ReportPage* page = r.addPage("p");
    page->landscape = true;
    ReportBand* band = page->addBand(ReportBand::Kind::MasterData, "md", 190);
    band->dataset = "plans";
    PictureView* view = band->add<PictureView>("pic");
    view->setGeometry(0, 0, 100, 50);
    view->keepAspect = true;
    ds->onRow = [&] { view->loadFromFile(table->asString("File")); };
    const PreparedReport plans = r.prepare();
    ASSERT_EQ(plans.pages.size(), 3);
    EXPECT_EQ(plans.pages[0].itemsOf(DisplayItem::Kind::Picture)[0].image.size(), QSize(120, 80));
    EXPECT_TRUE(plans.pages[1].itemsOf(DisplayItem::Kind::Picture).isEmpty());
    EXPECT_EQ(plans.pages[2].itemsOf(DisplayItem::Kind::Picture)[0].image.size(), QSize(40, 20));
}

TEST(ReportLayoutTest, MixedPaperSizesAndOrientations) {
    Report r;
    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
        bool landscape;
        QSizeF expected;
    } cases[] = {{"A4 portrait", QPageSize::A4, false, {210, 297}},
                 {"A4 landscape", QPageSize::A4, true, {297, 210}},
                 {"A3 landscape", QPageSize::A3, true, {420, 297}}};
    int n = 0;
    for (const auto& c : cases) {
        ReportPage* page = r.addPage(QStringLiteral("p%1").arg(n++));
        page->paper = c.paper;
        page->landscape = c.landscape;
        page->addBand(ReportBand::Kind::MasterData, "md" + QString::number(n), 10)
            ->addMemo("m" + QString::number(n), 0, 0, 50, 6, "Page " + QString::number(n));
    }
    const PreparedReport prepared = r.prepare();
    ASSERT_EQ(prepared.pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(prepared.pages[i].size, cases[i].expected);
        EXPECT_EQ(prepared.pages[i].texts(), QStringList{"Page " + QString::number(i + 1)});
    }
}

TEST(ReportLayoutTest, DisplayListsReadBackFromJsonAsTheyWere) {
    auto demo = makeDemoReport();
    const PreparedReport prepared = demo->report.prepare();
    bool ok = false;
    const QVector<DisplayPage> back = displayPagesFromJson(displayPagesToJson(prepared.pages), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), prepared.pages.size());
    for (int p = 0; p < back.size(); ++p) {
        ASSERT_EQ(back[p].items.size(), prepared.pages[p].items.size());
        EXPECT_EQ(back[p].size, prepared.pages[p].size);
        for (int i = 0; i < back[p].items.size(); ++i) {
            const DisplayItem& a = prepared.pages[p].items[i];
            const DisplayItem& b = back[p].items[i];
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.url, b.url);
            EXPECT_EQ(a.font, b.font);
            EXPECT_EQ(a.image.size(), b.image.size());
            EXPECT_NEAR(a.rect.top(), b.rect.top(), 0.001);
            EXPECT_NEAR(a.rect.width(), b.rect.width(), 0.001);
        }
    }
    displayPagesFromJson("not json", &ok);
    EXPECT_FALSE(ok);
}

TEST(ReportLayoutTest, ASplittingBandWithAPictureTallerThanThePageStillMovesOn) {
    LongMemo memo(3);
    PictureView* picture = memo.band->add<PictureView>("tall");
    picture->image = loadReportPicture(reportFixture("plan.png")).image;
    picture->setGeometry(0, 2, 100, 400); // taller than the page
    memo.memo->top = 405;                 // the notes come after it
    const PreparedReport prepared = memo.report.prepare();
    ASSERT_EQ(prepared.pages.size(), 2);
    EXPECT_EQ(prepared.pages[0].itemsOf(DisplayItem::Kind::Picture).size(), 1);
    EXPECT_EQ(linesOf({prepared.pages[1]}, "nNotes"), QStringList({"Line 1", "Line 2", "Line 3"}));

    // A frame around a split band is cut into one part per page; an empty end adds no page.
    LongMemo framed(100);
    ShapeView* frame = framed.band->add<ShapeView>("frame");
    frame->setGeometry(0, 0, 190, 500);
    framed.band->height = 500;
    const PreparedReport split = framed.report.prepare();
    ASSERT_EQ(split.pages.size(), 2);
    double total = 0;
    for (const DisplayPage& page : split.pages) {
        const auto rects = page.itemsOf(DisplayItem::Kind::Rect);
        ASSERT_EQ(rects.size(), 1);
        EXPECT_NEAR(rects[0].rect.top(), 30, tol); // under the page header
        total += rects[0].rect.height();
    }
    EXPECT_NEAR(total, 500, tol);
    // Cut between two lines of the notes, within a line of the page's end.
    const double firstBottom = split.pages[0].itemsOf(DisplayItem::Kind::Rect)[0].rect.bottom();
    EXPECT_GT(firstBottom, 287 - ReportText::lineHeight(ReportFont()));
    EXPECT_LE(firstBottom, 287 + tol);
}

TEST(ReportLayoutTest, AMemoWithFormattingTagsPrintsStyledRunsSideBySide) {
    LongMemo memo(0);
    memo.memo->text = "Pay <b>now</b> please";
    memo.memo->align = TextAlign::Right;
    PreparedReport prepared = memo.report.prepare();
    EXPECT_EQ(linesOf(prepared.pages, "nNotes"), QStringList({"Pay <b>now</b> please"}));

    memo.memo->allowTags = true;
    prepared = memo.report.prepare();
    QVector<DisplayItem> runs;
    for (const DisplayItem& item : prepared.pages[0].items)
        if (item.name == "nNotes" && item.kind == DisplayItem::Kind::Text)
            runs << item;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].text, "Pay ");
    EXPECT_EQ(runs[1].text, "now");
    EXPECT_EQ(runs[2].text, " please");
    EXPECT_FALSE(runs[0].font.bold);
    EXPECT_TRUE(runs[1].font.bold);
    EXPECT_NEAR(runs[0].rect.right(), runs[1].rect.left(), tol);
    EXPECT_NEAR(runs[1].rect.right(), runs[2].rect.left(), tol);
    // Right-aligned as a whole: the last run ends at the memo's right edge less its gap.
    EXPECT_NEAR(runs[2].rect.right(), 10 + 180 - 2 / reportUnitsPerMm, tol);
}
