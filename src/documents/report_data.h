// The data every exported document reads: the one-row report parameters (project, company,
// client, prices with tax, texts, logo files), the one-row certificate data, the additional items
// shown in the documents and the links under the project notes. Compiled afresh at every export
// from plain values and tables, so a test runs it with no window.
#pragma once

#include "common/currency.h"
#include "model/project_data.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class VirtualTable;

// The letters of the document sections, in list order.
inline constexpr char documentSectionLetters[] = "TLINSMPCA";

// The chosen sections as their letters ("TP"); a section is chosen when its letter is in it.
struct DocumentSections {
    QString letters;
    bool has(char letter) const { return letters.contains(QLatin1Char(letter)); }
};

// The size of a text field of vtReportParamaters or vtCoCData (its characters); 0 for a field
// of another kind or of no such name.
int documentTextFieldSize(const QString& field);

void defineReportParametersFields(VirtualTable& t);
void defineCoCDataFields(VirtualTable& t);
void definePublishedAdditionalItemsFields(VirtualTable& t);
void defineProjectNotesURLsFields(VirtualTable& t);

// ---- the document tax

struct DocumentTaxInput {
    QString rateText; // the tax rate as typed, per cent
    Currency projectTotal;
    Currency additionsExemptTotal;
    Currency bomTimeTotal;
    QString markupText; // the project markup factor as typed
    bool exemptAdditionalItems = false;
    bool exemptTime = false;
    QString taxLabel;
    QString exemptDesignatedText;
};

struct DocumentTax {
    QString rateText; // the rate as a number in its shortest form; empty when not a number
    bool hasTaxableTotal = false; // false: TaxableTotal stays empty (rate 0)
    Currency taxableTotal, taxAmount, taxExempt, totalIncTax;
    QString taxLabel, taxExemptLabel;
};

// The tax arithmetic of the documents. A rate text that is not a number counts as 0, as it does
// for the project totals, and gives no TaxRate text; a markup factor that is not a number counts
// as 1.0, which leaves the time total unchanged.
DocumentTax documentTax(const DocumentTaxInput& in);

// ---- the certificate

// What a certificate control holds: a text, the lines of a memo, a tick or a date.
struct CertificateEntry {
    QString text;
    QStringList lines;
    bool ticked = false;
    QDate date;
};

// The picture a tick field names: the tick state as the picture's file name ("CoC Checked.BMP"
// or "CoC Unchecked.BMP"). The field keeps the name without its folder, so that no folder can make
// it too long for its field; tickPicturePath joins the component image folder back on.
QString tickPictureName(bool ticked);
QString tickPicturePath(const QString& componentImageFolder, const QString& tickField);

// The 16 tick fields of vtCoCData, in table order.
const QStringList& certificateTickFields();

// ---- the compilation

struct ReportDataInput {
    DocumentSections sections;
    QDate today;

    // Values of the plain text fields of vtReportParamaters by field name, from ProjectName to
    // ClientPostalAddress3 except Date and TaxRate (missing names stay empty).
    QHash<QString, QString> texts;
    QString lastSaveTime; // the caption of the last save time

    DocumentTaxInput tax;

    QStringList projectNotes;        // section N
    QStringList projectNotesURLs;    // section N: "description;address" lines
    QStringList descriptionOfWork;   // section T, first 8 lines
    QStringList additionalPriceNote; // section T, first 6 lines
    QString certificateTextFile;     // section T (empty: no certificate text, no message)
    QString termsFile;               // section C
    QString acceptanceFile;          // section A
    QString additionalItemsTitle, additionalItemsText; // section I
    VirtualTable* additionalItems = nullptr;           // section I

    // The logo settings (their files are checked) and the two names taken as they stand.
    // logoFolder is where the temporary logo pictures are (ending with "\" or "/"; empty: the
    // working folder).
    QString logoFolder;
    QString stripLogoSetting, blockLogoSetting, leftLogoSetting, rightLogoSetting;
    QString certificateLogo, cocSignature;

    // Section S: the certificate controls by vtCoCData field name.
    QHash<QString, CertificateEntry> certificate;
};

// Fills the data's vtReportParamaters and vtCoCData, and the export's own tables of the shown
// additional items and of the notes' links (either may be absent), in the order of the export. A
// text file of a chosen section that is missing is told through warn (the message box text) and
// its field stays empty. Tables without fields get them first.
void compileReportData(const ReportDataInput& in, const DocumentTables& data,
                       VirtualTable* publishedAdditionalItems, VirtualTable* projectNotesURLs,
                       const std::function<void(const QString&)>& warn);

// Description and address of one notes-link line (the parts before, and between, its first two
// ";").
void splitNotesLink(const QString& line, QString& description, QString& url);
