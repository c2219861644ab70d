/*
 * Builds the data and the sample report that the report tests share. loadMaterials and
 * makeParameters each fill a table; makeDemoReport stores both in a DemoReport, registers them
 * with its report as datasets, adds the pages, bands and views, and then loads the pictures. The
 * report is given plain pointers to the tables, so the DemoReport has to live as long as its
 * report is used. runTool stands apart and hands back the output of an outside program.
 */
#include "report_fixture.h"

#include "common/text_file.h"

#include <QProcess>
#include <gtest/gtest.h>

QString reportFixture(const QString& name) {
    return QStringLiteral(QV_FIXTURES_DIR "/platform_report/") + name;
}

std::unique_ptr<VirtualTable> loadMaterials() {
    auto table = std::make_unique<VirtualTable>("materials");
    table->addField("Category", FieldType::String, 40);
    table->addField("Description", FieldType::String, 80);
    table->addField("Qty", FieldType::Integer);
    table->addField("Price", FieldType::Currency);
    table->addField("URL", FieldType::String, 120);
    table->open();
    QStringList lines;
    // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one. A failed read marks the test as failed, and the function carries
    // on.
    EXPECT_TRUE(readTextLines(reportFixture("materials.csv"), lines, ProjectFileLimit));
    for (int i = 1; i < lines.size(); ++i) {
        // A plain split, so fields in the fixture must not contain commas. A line with fewer than
        // five fields, such as a blank one, is passed over.
        const QStringList f = lines[i].split(',');
        if (f.size() < 5)
            continue;
        table->append();
        table->setValue("Category", f[0]);
        table->setValue("Description", f[1]);
        table->setValue("Qty", f[2].toInt());
        table->setValue("Price", QVariant::fromValue(Currency::fromDouble(f[3].toDouble())));
        table->setValue("URL", f[4]);
        table->post();
    }
    return table;
}

std::unique_ptr<VirtualTable> makeParameters(int noteLines) {
    auto table = std::make_unique<VirtualTable>("parameters");
    table->addField("CompanyName", FieldType::String, 60);
    table->addField("Website", FieldType::String, 120);
    table->addField("Notes", FieldType::Memo);
    table->addField("PlanCaption", FieldType::String, 30);
    table->open();
    QStringList notes;
    // Numbered from 1, so a test can tell that the lines print complete and in order. With
    // noteLines 0 the memo is empty.
    for (int i = 1; i <= noteLines; ++i)
        notes << QStringLiteral("Note line %1 of the job").arg(i);
    table->append();
    table->setValue("CompanyName", "Bright Sparks Electrical");
    table->setValue("Website", "https://example.com/quote");
    table->setValue("Notes", notes.join("\r\n"));
    table->setValue("PlanCaption", "Ground Floor");
    table->post();
    return table;
}

std::unique_ptr<DemoReport> makeDemoReport() {
    auto demo = std::make_unique<DemoReport>();
    demo->materials = loadMaterials();
    demo->parameters = makeParameters(45);
    Report& r = demo->report;
    r.author = "Demo Author";
    r.subject = "Demo Subject";
    r.title = "Demo Quote";
    r.creator = "Quorvantide";
    r.addDataset("materials", demo->materials.get());
    r.addDataset("params", demo->parameters.get());
    // The same table under a second name with its own callback. The notes band uses params, so
    // planRows counts the plan band's rows alone.
    ReportDataset* plan = r.addDataset("plan", demo->parameters.get());
    // The callback is stored inside the object it points to. The pointer stays good when the
    // unique_ptr is returned, because the DemoReport itself does not move.
    DemoReport* raw = demo.get();
    plan->onRow = [raw] { ++raw->planRows; };

    ReportPage* quote = r.addPage("rpQuote");
    ReportBand* head = quote->addBand(ReportBand::Kind::PageHeader, "phQuote", 30);
    head->add<PictureView>("qLogo")->setGeometry(0, 0, 40, 20);
    MemoView* company = head->addMemo("qCompany", 45, 2, 140, 9, "[params.\"CompanyName\"]");
    company->font.size = 18;
    company->font.bold = true;
    MemoView* web = head->addMemo("qWebsite", 45, 13, 100, 5, "[params.\"Website\"]");
    web->font.underline = true;
    web->colour = Qt::blue;
    head->add<LineView>("qRule")->setGeometry(0, 28, 190, 0);

    ReportBand* captions = quote->addBand(ReportBand::Kind::Header, "rhItems", 7);
    captions->addMemo("cDescription", 10, 0, 80, 6, "Description")->font.bold = true;
    MemoView* qtyCaption = captions->addMemo("cQty", 100, 0, 20, 6, "Qty");
    qtyCaption->align = TextAlign::Right;
    MemoView* priceCaption = captions->addMemo("cPrice", 130, 0, 30, 6, "Price");
    priceCaption->align = TextAlign::Right;

    ReportBand* group = quote->addBand(ReportBand::Kind::GroupHeader, "ghCategory", 8);
    group->condition = "materials.\"Category\"";
    // A group that does not fit in the rest of the page moves whole to the next one, together with
    // its caption.
    group->keepTogether = true;
    ShapeView* bar = group->add<ShapeView>("gBar");
    bar->setGeometry(0, 1, 190, 6);
    bar->frameWidth = 0;
    bar->fill = QColor(220, 220, 220);
    group->addMemo("gCategory", 2, 1, 100, 6, "[materials.\"Category\"]")->font.bold = true;

    ReportBand* rows = quote->addBand(ReportBand::Kind::MasterData, "mdItems", 6);
    rows->dataset = "materials";
    rows->addMemo("iDescription", 10, 0, 85, 6, "[materials.\"Description\"]");
    MemoView* qty = rows->addMemo("iQty", 100, 0, 20, 6, "[materials.\"Qty\"]");
    qty->align = TextAlign::Right;
    MemoView* price = rows->addMemo("iPrice", 130, 0, 30, 6, "[materials.\"Price\"]");
    price->align = TextAlign::Right;
    price->displayFormat = DisplayFormat::Money2;
    // A zero price prints nothing at all.
    price->hideZero = true;

    ReportBand* notes = quote->addBand(ReportBand::Kind::MasterData, "mdNotes", 8);
    notes->dataset = "params";
    // Band and memo both stretch and the band may split, so the 45 note lines grow past the 8 mm
    // given here and run on to the second page.
    notes->stretch = true;
    notes->allowSplit = true;
    MemoView* notesMemo = notes->addMemo("nNotes", 0, 2, 180, 6, "[params.\"Notes\"]");
    notesMemo->stretch = true;

    ReportPage* planPage = r.addPage("rpPlan");
    planPage->landscape = true;
    // Fills the page: A4 landscape is 297 by 210 mm, and margins of 10 mm leave 277 by 190, the
    // measures of the frame below.
    ReportBand* planBand = planPage->addBand(ReportBand::Kind::MasterData, "mdPlan", 190);
    planBand->dataset = "plan";
    planBand->addMemo("pCaption", 0, 0, 150, 8, "Plan: [plan.\"PlanCaption\"]")->font.bold = true;
    planBand->addMemo("pCopy", 150, 0, 127, 8, QString::fromUtf8("CUSTOMER COPY – manufacturer’s"))
        ->align = TextAlign::Right;
    PictureView* picture = planBand->add<PictureView>("pPicture");
    picture->setGeometry(0, 10, 277, 170);
    ShapeView* frame = planBand->add<ShapeView>("pFrame");
    frame->setGeometry(0, 0, 277, 190);
    frame->frameWidth = 0.5;

    ReportPage* hidden = r.addPage("rpHidden");
    hidden->visible = false;
    hidden->addBand(ReportBand::Kind::MasterData, "mdHidden", 20)
        ->addMemo("hText", 0, 0, 50, 6, "Hidden page text");

    // Has to come after the pages are built, as the views are looked up by name and the result is
    // used at once.
    r.picture("qLogo")->loadFromFile(reportFixture("logo.png"));
    r.picture("pPicture")->loadFromFile(reportFixture("plan.png"));
    // Sets the link just before the website prints, from the table's current row. The cast relies
    // on qWebsite being a memo.
    r.beforePrint = [&r](ReportView& view) {
        if (view.name() == "qWebsite")
            static_cast<MemoView&>(view).url = r.dataset("params")->table()->asString("Website");
    };
    return demo;
}

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A run longer than 30 seconds also ends here with an empty string. Otherwise the output comes
    // back whatever the exit code was, so a caller has to judge by the text.
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
