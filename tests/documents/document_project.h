// A fixture project for the documents, with no window: a contractor's company, a client, placed
// components priced by the real totals and bill of materials, additional items, notes with links,
// certificate data, text files, logos and plan snapshots in a folder. The tests render it, and so
// does the benchmark.
#pragma once

#include "../costing/costing_tables.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "documents/document_report.h"
#include "documents/report_data.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>

// Fills the costing tables with a small electrical job, writes the files the documents use into a
// folder, and turns chosen sections into a configured report. The constructor does the slow work
// once: suite, additional items, files and plans, then totals and bill of materials, and last the
// report input, which reads those totals. After that, report() or compile() can be called again
// and again, each time rebuilding the report data from input. The reports are given this object
// and pointers to its tables, so the project has to outlive them.
struct DocumentProject : CostingTables {
    QString folder; // native, absolute, ends with "/"
    // Short names for tables reached through pointers. They are bound while the object is
    // constructed, after the CostingTables base, so the pointers must be valid by then; pointing
    // one elsewhere later would not move the reference.
    VirtualTable &reportParameters = *vtReportParamaters, &cocData = *vtCoCData,
                 &planDetails = *vtPlanDetails;
    // Handed to each compile and then to the report, which is how the compiled additional items
    // and links get from one to the other.
    VirtualTable published{"vtPublishedAdditionalItems"}, links{"vtProjectNotesURLs"};
    // Stays between compiles, and compile() replaces just its sections. A caller may change any
    // other field before the next compile.
    ReportDataInput input;
    int planCount = 0;

    // components placed over types of a realistic suite, spread over plans.
    DocumentProject(const QString& dir, int plans = 3, int componentCount = 60) {
        folder = QDir(dir).absolutePath() + "/";
        // Set before addSuite(), which spreads the components over this number of plans.
        planCount = plans;
        addSuite(componentCount);
        addAdditionalItems();
        writeFiles();
        addPlans(plans);
        // The markup of 1.15 and the text "Tax Exempt" appear again in fillInput() as input.tax.
        // Change them in both places, or the price page will work with other values than the
        // totals.
        ProjectTotalsInput totalsIn = totalsInput("1.15");
        totalsIn.exemptAdditionalItems = true;
        totalsIn.exemptText = "Tax Exempt";
        // Runs after the components and additional items are in their tables, since these are what
        // it adds up.
        totals(totalsIn);
        calculateBOM();
        // Orders the lists by description and then by comment. The field is called Comment in the
        // first table and Comments in the second.
        listByTypeAndComment.setIndexFieldNames("ComponentDescription;Comment");
        sumByTypeAndPrice.setIndexFieldNames("ComponentDescription;Comments");
        // Comes last because it copies amounts out of sumTotalOnly, which has to be filled by
        // then.
        fillInput();
    }

    // Puts the letters, such as "TP", into input.sections as a single entry and returns the
    // warnings in the order they were raised. The lambda writes to a local list by reference, so
    // it is meant to be called during the compile and not kept.
    QStringList compile(const QString& sections) {
        input.sections = {sections};
        QStringList warnings;
        compileReportData(input, *this, &published, &links,
                          [&](const QString& text) { warnings << text; });
        return warnings;
    }

    // The defaults ask for the marked-up price with totals. The file names must match those that
    // writeFiles() saves, because the paths are put together here without a look at the folder.
    DocumentChoices choices(const QString& sections, int price = 2, bool extended = true) {
        DocumentChoices c;
        c.sections = {sections};
        c.priceInCompList = price;
        c.extendedInCompList = extended;
        c.blockLogo = folder + "Block Logo.png";
        c.certificateLogo = folder + "Certificate Logo.png";
        c.signature = folder + "Signature.png";
        c.tickFolder = folder;
        return c;
    }

    TitledPlanInput titledInput(bool a3 = false) {
        TitledPlanInput t;
        t.a3 = a3;
        t.leftLogo = true;
        // The sizes are read back from the saved pictures, 500 by 200 pixels on the left and 400
        // by 200 on the right, so they follow any change in writeFiles(). A file that cannot be
        // read gives a size of 0 by 0.
        t.leftLogoSize = QImage(folder + "Left Logo.png").size();
        t.rightLogo = true;
        t.rightLogoSize = QImage(folder + "Right Logo.png").size();
        t.titlesPosition = 1;
        t.titles = {{"Company and Name", "Arial", 12, 5, 60},
                    {"Project and Plan Name", "Arial", 10, 5, 15},
                    {"Date", "Arial", 10, 70, 60},
                    {"Project Reference", "Arial", 10, 70, 15}};
        return t;
    }

    // The report of the chosen sections, compiled and configured.
    std::unique_ptr<DocumentReport> report(const QString& sections, bool classic = false,
                                           bool a3 = false) {
        // The tables have to be compiled before the report is built on them. The warnings are
        // dropped here; a caller who wants them calls compile() directly.
        compile(sections);
        // Leaves out plans that have no snapshot file name. The filter stays on planDetails after
        // this call, so code that reads the table later sees the filtered rows too.
        planDetails.setFilterPredicate(
            [](const VirtualTable& t) { return !t.asString("TabSheetSnapshot").isEmpty(); });
        planDetails.setFiltered(true);
        auto r = std::make_unique<DocumentReport>(*this, &published, &links);
        DocumentChoices c = choices(sections);
        c.classicPlanLayout = classic;
        // Logo paths go in beside titledInput(), which carries just their sizes and switches.
        r->configure(c, titledInput(a3), folder + "Left Logo.png", folder + "Right Logo.png");
        return r;
    }

private:
    // Creates component types, the items they use and the placed components, in that order, so
    // that lines and placements refer to ids that already exist.
    void addSuite(int componentCount) {
        const char* types[][2] = {
            {"Double Socket", "Power"},
            {"Double Socket USB", "Power"},
            {"Single Socket", "Power"},
            {"Weatherproof Socket", "Power"},
            {"Cooker Connection", "Power"},
            {"LED Downlight", "Lighting"},
            {"Ceiling Light", "Lighting"},
            {"Wall Light", "Lighting"},
            {"Outdoor Flood Light", "Lighting"},
            {"One Gang Switch", "Switches"},
            {"Two Gang Switch", "Switches"},
            {"Two Way Switch", "Switches"},
            {"Dimmer Switch", "Switches"},
            {"Smoke Alarm", "Safety"},
            {"Exhaust Fan", "Ventilation"},
            {"Data Point", "Data"},
            {"TV Point", "Data"},
            {"Switchboard", "Distribution"},
        };
        const int typeCount = int(std::size(types));
        for (int t = 0; t < typeCount; ++t)
            addType(1001 + t, types[t][0], types[t][1]);
        // Types beyond the suite's names for large projects.
        const int extra = qMax(0, componentCount / 20 - typeCount);
        for (int t = 0; t < extra; ++t)
            addType(2001 + t, QStringLiteral("Special Fitting %1").arg(t + 1), "Special");
        addItem("TPS25", "TPS Cable 2.5mm", "Cable", "m", 2.1, 20);
        addItem("TPS15", "TPS Cable 1.5mm", "Cable", "m", 1.6, 20);
        addItem("GPO2", "PDL Double Outlet", "Fittings", "ea", 9.5, 30);
        addItem("LED9", "LED Downlight 9W", "Lighting", "ea", 24, 30);
        addItem("SW1", "Switch Mech 1G", "Fittings", "ea", 6.5, 30);
        addItem("LAB", "Labour", "TIME", "hr", 75, 0);
        addItem("BOX", "Flush Box", "Sundries", "ea", 1.2, 40);
        // Gives each named type a cable, a fitting, labour and a box. For t = 5, the LED
        // Downlight, that is 7 of TPS15, one LED9, 0.35 of LAB and one BOX. The extra types get no
        // lines.
        for (int t = 0; t < typeCount; ++t) {
            addLine(1001 + t, t < 5 ? "TPS25" : "TPS15", 6 + t % 4);
            addLine(1001 + t, t < 5 ? "GPO2" : (t < 9 ? "LED9" : "SW1"), 1);
            addLine(1001 + t, "LAB", 0.25 + 0.05 * (t % 3));
            addLine(1001 + t, "BOX", 1);
        }
        const int allTypes = typeCount + extra;
        for (int c = 0; c < componentCount; ++c) {
            // Steps through the types by 7 to mix them. With the 18 named types, components 0, 1,
            // 2 and 3 get types 0, 7, 14 and 3, and the first 18 components use each type once,
            // because 7 and 18 share no factor.
            const int t = (c * 7) % allTypes;
            // Turns the index back into an id: 0 to 17 become 1001 to 1018, and 18 becomes 2001,
            // the first extra type.
            const int type = t < typeCount ? 1001 + t : 2001 + t - typeCount;
            // Plans are numbered from 1, as in addPlans(). qMax keeps the remainder from dividing
            // by zero when there are no plans. Component 0 and each 11th one say Kitchen, each
            // 13th otherwise says Garage, and the rest have no comment, so equal types also differ
            // by comment.
            place(c % qMax(1, planCount) + 1, type, 18.5 + 3.25 * (t % 9), 0,
                  c % 11 == 0 ? "Kitchen" : (c % 13 == 0 ? "Garage" : QString()));
        }
    }

    // The four items cover different cases: a long text with a price, a memo that is still the
    // starting text, an item that costs nothing, and one kept out of the document.
    void addAdditionalItems() {
        struct Item {
            const char* description;
            const char* memo;
            double cost;
            const char* show;
            const char* value;
        } items[] = {
            {"Switchboard upgrade",
             "Replace the existing switchboard with a new 24-way board including RCD protection "
             "on every circuit, surge protection and a main switch rated for the supply.",
             1450, "Yes", "Yes"},
            {"Council permit", "Document text here ... (starting text)", 185, "Yes", "Yes"},
            {"Site clean-up",
             "All offcuts and packaging removed from site at the end of each working day.", 0,
             "Yes", "Yes"},
            {"Internal note", "", 60, "No", "No"},
        };
        for (const Item& i : items) {
            additional.append();
            additional.setValue("Description", i.description);
            additional.setValue("DescriptionMemo", i.memo);
            // The amount is stored as a Currency inside the QVariant and not as a plain double, so
            // the table holds the same type that the totals use.
            additional.setValue("Cost", QVariant::fromValue(Currency::fromDouble(i.cost)));
            additional.setValue("ShowInExportDocument", i.show);
            additional.setValue("ShowValueInDocument", i.value);
            additional.post();
        }
    }

    // Draws a disc in a square as wide as the picture is high, with the text to its right. At 600
    // by 240 the disc is 192 across, starting at 24, and the text begins at x = 240 in letters 80
    // pixels high. A square picture leaves no width for text.
    static QImage drawnLogo(QSize size, QColor colour, const QString& text) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(size.height() * 0.1, size.height() * 0.1, size.height() * 0.8,
                             size.height() * 0.8));
        p.setPen(colour.darker(150));
        QFont font("DejaVu Sans");
        font.setPixelSize(size.height() / 3);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(size.height(), 0, size.width() - size.height(), size.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text);
        return image;
    }

    // The seed moves one wall and the symbols, so each plan looks different but comes out the same
    // on every run.
    static QImage drawnPlan(int seed) {
        QImage image(2400, 1500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 10));
        p.drawRect(100, 100, 2200, 1300);
        p.setPen(QPen(Qt::black, 6));
        // Moves 40 pixels for each plan: x is 900, 940 and 980 for the first three.
        p.drawLine(900 + seed * 40, 100, 900 + seed * 40, 900);
        p.drawLine(100, 900, 1700, 900);
        p.drawLine(1700, 500, 1700, 1400);
        p.setPen(QPen(QColor(0, 0, 200), 4, Qt::DashLine));
        for (int i = 0; i < 12; ++i) {
            // The remainders keep x between 250 and 2149 and y between 220 and 1269, inside the
            // outer walls, which run from 100 to 2300 and from 100 to 1400.
            const QPoint at(250 + (i * 173 + seed * 61) % 1900, 220 + (i * 97) % 1050);
            p.drawEllipse(at, 24, 24);
            if (i > 0)
                p.drawLine(at, QPoint(250 + ((i - 1) * 173 + seed * 61) % 1900,
                                      220 + ((i - 1) * 97) % 1050));
        }
        QFont font("DejaVu Sans");
        font.setPixelSize(60);
        p.setFont(font);
        p.setPen(Qt::darkGray);
        p.drawText(QPoint(300, 600), "Living");
        p.drawText(QPoint(1200, 1200), "Kitchen");
        p.drawText(QPoint(1900, 700), "Garage");
        return image;
    }

    // The file names are repeated in choices(), titledInput(), report() and fillInput(); renaming
    // one means changing it there too.
    void writeFiles() {
        drawnLogo({600, 240}, QColor(0, 110, 190), "Bright").save(folder + "Block Logo.png");
        drawnLogo({300, 300}, QColor(0, 150, 70), "").save(folder + "Certificate Logo.png");
        drawnLogo({500, 200}, QColor(200, 120, 0), "BSE").save(folder + "Left Logo.png");
        drawnLogo({400, 200}, QColor(120, 0, 160), "Plan").save(folder + "Right Logo.png");
        QImage signature(500, 100, QImage::Format_RGB32);
        signature.fill(Qt::white);
        {
            // The inner block ends the painter before the picture is saved, so the drawing is
            // finished by then.
            QPainter p(&signature);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(20, 20, 120), 5));
            QPainterPath path(QPointF(20, 70));
            path.cubicTo(80, 0, 120, 110, 190, 40);
            path.cubicTo(240, 0, 300, 95, 360, 45);
            path.cubicTo(400, 15, 440, 80, 480, 50);
            p.drawPath(path);
        }
        signature.save(folder + "Signature.png");
        // The tick pictures the program ships; a benchmark, without the resources, draws them.
        for (bool ticked : {true, false}) {
            // The report looks for these pictures in tickFolder, which choices() sets to this
            // folder, so the name comes from the same kind of lookup for both builds.
            const QString name = tickPictureName(ticked);
#ifdef QV_RESOURCES_DIR
            // QFile::copy does not overwrite: if the folder already holds a picture of that name,
            // the old one stays.
            QFile::copy(QStringLiteral(QV_RESOURCES_DIR "/Components/") + name, folder + name);
#else
            QImage box(64, 64, QImage::Format_RGB32);
            box.fill(Qt::white);
            QPainter p(&box);
            p.setPen(QPen(Qt::black, 6));
            p.drawRect(3, 3, 58, 58);
            if (ticked)
                p.drawPolyline(QPolygon({QPoint(14, 34), QPoint(27, 48), QPoint(50, 16)}));
            // Ends the painter by hand, because it would otherwise still be active on box during
            // the save.
            p.end();
            // The format is named outright, so the file is a BMP whatever ending the name has.
            box.save(folder + name, "BMP");
#endif
        }

        QStringList terms;
        // 40 clauses with an empty line after each make 80 lines, enough for the terms to run over
        // more than one page. The arg() call belongs to the clause text and fills in its number
        // before the text joins the list.
        for (int i = 1; i <= 40; ++i)
            terms << QStringLiteral("%1. The contractor will carry out the work described in "
                                    "the quote in a proper and workmanlike manner, to the "
                                    "standards that apply at the time of the work, and will "
                                    "tell the client of any change that affects the price.")
                         .arg(i)
                  << QString();
        writeTextFileAtomically(folder + "Terms.txt", terms);
        writeTextFileAtomically(
            folder + "Acceptance.txt",
            {"I accept the quote and the terms and conditions attached to it, and authorise the "
             "contractor to start the work on the date agreed.",
             "", "A deposit of 30% of the quoted price is payable on acceptance."});
        writeTextFileAtomically(
            folder + "Certificate.txt",
            {"Registered Master Electricians: every job is covered by the Master Electricians "
             "Workmanship Guarantee of up to $20,000 for twelve months.",
             "All work is tested and certified; a certificate of compliance is issued on "
             "completion."});
    }

    // Writes one picture and one table row for each plan. The first five have names; from the
    // sixth on they are called "Plan 6" and so forth, so large projects need no longer list.
    void addPlans(int plans) {
        const char* names[] = {"Ground Floor", "First Floor", "Garage", "Garden", "Roof Space"};
        for (int i = 0; i < plans; ++i) {
            // A full path and never empty, so these rows pass the snapshot filter in report().
            const QString snapshot = folder + QStringLiteral("Job12-%1.bmp").arg(i + 1);
            drawnPlan(i).save(snapshot);
            test_rows::add(
                planDetails,
                test_rows::Plan{.PageNumber = i + 1,
                                .TabSheetNumber = i + 1,
                                .TabSheetCaption = i < 5 ? QString(names[i])
                                                         : QStringLiteral("Plan %1").arg(i + 1),
                                .TabSheetSnapshot = snapshot});
        }
    }

    void fillInput() {
        // A fixed day, so the printed documents do not change with the date of the run.
        input.today = QDate(2025, 3, 5);
        input.lastSaveTime = "05-Mar-2025 14:07";
        const std::pair<const char*, const char*> texts[] = {
            {"ProjectName", "Job12 Harbour View Renovation"},
            {"CompanyName", "Bright Sparks Electrical Ltd"},
            {"ProjectReference", "Q-2025-0142"},
            {"GSTNumber", "123-456-789"},
            {"CompanyIDLabel", "GST Number"},
            {"QuoteValidityTime", "This quote is valid for 30 days"},
            {"QuoteValidityTime2", "from the date above."},
            {"QuoteValidityTime3", "Prices include materials and labour."},
            {"PaymentTerms", "30% deposit on acceptance"},
            {"PaymentTerms2", "Progress payments monthly"},
            {"PaymentTerms3", "Balance 7 days from completion"},
            {"BankAccountDetails", "12-3456-7890123-00"},
            {"CompanyDescription", "Registered Electricians"},
            {"Website", "https://brightsparks.example"},
            {"email", "office@brightsparks.example"},
            {"ContactName", "Sam Watts"},
            {"Phone", "09 555 0123"},
            {"Mobile", "021 555 0456"},
            {"PostalAddress1", "PO Box 4021, Auckland 1140"},
            {"ClientName", "Harbour View Homes"},
            {"ClientContact", "Alex Morgan"},
            {"ClientPhone", "09 555 0789"},
            {"ClientSiteAddress1", "12 Harbour View Road"},
            {"ClientSiteAddress2", "Devonport"},
            {"ClientSiteAddress3", "Auckland 0624"},
            {"ClientPostalAddress1", "PO Box 881"},
            {"ClientPostalAddress2", "Takapuna"},
            {"ClientPostalAddress3", "Auckland 0740"},
        };
        for (const auto& [field, value] : texts)
            input.texts.insert(field, value);
        // Moves to the first row before the three amounts are read from it.
        sumTotalOnly.first();
        input.tax.rateText = "15";
        input.tax.projectTotal = sumTotalOnly.asCurrency("ProjectTotal");
        input.tax.additionsExemptTotal = sumTotalOnly.asCurrency("AdditionsExemptTotal");
        input.tax.bomTimeTotal = sumTotalOnly.asCurrency("ProjectBOMTimeTotal");
        input.tax.markupText = "1.15";
        input.tax.exemptTime = true;
        input.tax.taxLabel = "GST";
        input.tax.exemptDesignatedText = "Tax Exempt";
        input.projectNotes = {"Power to the garage is run underground in 32mm conduit.",
                              "The client supplies the light fittings for the living room; "
                              "installation is included.",
                              "", "Smoke alarms are interconnected and hard-wired."};
        // Three shapes of link: a title with an address, one with a further part after a second
        // semicolon, and a plain text without an address.
        input.projectNotesURLs = {"Smoke alarm data sheet;https://example.com/smoke.pdf",
                                  "Downlight range;https://example.com/led;extra",
                                  "Ask about solar options"};
        input.descriptionOfWork = {"Rewire of the ground floor and first floor, new switchboard,",
                                   "new lighting throughout and power to the detached garage.",
                                   "All work to AS/NZS 3000."};
        input.additionalPriceNote = {"Prices exclude any work on the existing meter box.",
                                     "Light fittings supplied by the client are installed free."};
        input.certificateTextFile = folder + "Certificate.txt";
        input.termsFile = folder + "Terms.txt";
        input.acceptanceFile = folder + "Acceptance.txt";
        input.additionalItemsTitle = "Additional Items";
        input.additionalItemsText = "The following items are priced separately:";
        // Points into this same object, so input should not be used once the project is gone.
        input.additionalItems = &additional;
        input.blockLogoSetting = folder + "Block Logo.png";
        input.leftLogoSetting = folder + "Left Logo.png";
        input.rightLogoSetting = folder + "Right Logo.png";
        input.certificateLogo = folder + "Certificate Logo.png";
        input.cocSignature = folder + "Signature.png";

        // Writes the text of one certificate field by name; ticks, dates and fields of several
        // lines are set directly below.
        auto text = [&](const char* f, const char* v) { input.certificate[f].text = v; };
        text("CertificateReference", "CoC-0142");
        text("CertLocation", "12 Harbour View Road, Devonport, Auckland 0624");
        input.certificate["CertContactDetails"].lines = {"Alex Morgan, Harbour View Homes",
                                                         "PO Box 881, Takapuna, Auckland 0740",
                                                         "third line is left out"};
        text("CertElectricalWorker", "Sam Watts");
        text("CertRegistrationNumber1", "EW 123456");
        text("CertCompany", "Bright Sparks Electrical Ltd");
        text("CertPhoneEmail", "09 555 0123  office@brightsparks.example");
        // These are the seven ticked boxes. Names that are not listed here keep their default and
        // print as unticked.
        for (const char* tick : {"CertNewWork", "CertGeneral", "CertPart1NZS3000", "CertEarthing",
                                 "CertFittings", "CertTested", "CertSafeToConnect"})
            input.certificate[tick].ticked = true;
        input.certificate["CertDescriptionOfWork"].lines = {
            "Rewire of ground and first floor, 10-14 March 2025.",
            "New 24-way switchboard with RCD protection; TN-C-S supply system."};
        text("CertElectronicReference", "ECC-2025-0142");
        for (const char* f : {"CertPolarity", "CertEarthContinuity", "CertBonding"})
            text(f, "Pass");
        text("CertInsulationResistance", ">200 MOhm");
        text("CertFaultLoopImpedance", "0.42 Ohm");
        text("CertOtherTestResult", "RCD trip 18 ms");
        text("CertCertifiersName", "Sam Watts");
        text("CertRegistrationNumber2", "EW 123456");
        // The three dates are the same day, set as QDate values and not as text, so their printed
        // form is left to the report.
        for (const char* f : {"CertDate", "CertIssueDate", "CertConnectionDate"})
            input.certificate[f].date = QDate(2025, 3, 14);
    }
};
