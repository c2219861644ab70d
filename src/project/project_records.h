// The keyed records of a project file that stand one to one for controls of the project: the
// client details and the certificate of compliance. One table of each, in the order the file
// holds them, which the writer, the reader, the open, the save, the new project and the blanking
// all walk.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <iterator>

// How a record's value meets its control.
enum class RecordKind {
    Text,  // edit: the text as it is
    Tick,  // check box: "True" / "False"
    Date,  // date picker: "dd/mm/yyyy"
    Lines, // memo: a block of lines under its own keyword, between #HEADER and #FOOTER
};

struct RecordKey {
    const char* key; // the record's key, or the keyword of a block of lines
    RecordKind kind;
};

// The CLIENT DETAILS keys, in the order written.
inline constexpr const char* ClientDetailKeys[] = {
    "CLIENTNAME",
    "CLIENTCONTACT",
    "CLIENTPHONE",
    "CLIENTMOBILE",
    "CLIENTEMAIL",
    "CLIENTADDRESS1",
    "CLIENTADDRESS2",
    "CLIENTADDRESS3",
    "CLIENTBILLINGADDRESS1",
    "CLIENTBILLINGADDRESS2",
    "CLIENTBILLINGADDRESS3",
};
inline constexpr int ClientDetailKeyCount = int(std::size(ClientDetailKeys));

// The certificate records ("COC DATA,<key>,<value>") and its three blocks, in the order written.
inline constexpr RecordKey CertificateKeys[] = {
    {"REFERENCE", RecordKind::Text},
    {"LOCATION", RecordKind::Text},
    {"COC DATA CONTACT DETAILS", RecordKind::Lines},
    {"ELECTRICAL WORKER", RecordKind::Text},
    {"REGISTRATION NUMBER1", RecordKind::Text},
    {"COMPANY", RecordKind::Text},
    {"PHONE EMAIL", RecordKind::Text},
    {"ADDITIONS", RecordKind::Tick},
    {"ALTERATIONS", RecordKind::Tick},
    {"NEW WORK", RecordKind::Tick},
    {"LOW RISK", RecordKind::Tick},
    {"GENERAL", RecordKind::Tick},
    {"HIGH RISK", RecordKind::Tick},
    {"COC DATA HIGH RISK", RecordKind::Lines},
    {"PART 1", RecordKind::Tick},
    {"PART 2", RecordKind::Tick},
    {"ADD STANDARDS", RecordKind::Tick},
    {"ADD STANDARDS DETAILS", RecordKind::Text},
    {"COC DATA DESCRIPTION OF WORK", RecordKind::Lines},
    {"SPECIFIED DESIGN", RecordKind::Tick},
    {"EARTHING", RecordKind::Tick},
    {"FITTINGS", RecordKind::Tick},
    {"SUPPLIER", RecordKind::Tick},
    {"MANUFACTURER", RecordKind::Tick},
    {"TESTED", RecordKind::Tick},
    {"SAFE", RecordKind::Tick},
    {"ELECTRONIC REFERENCE", RecordKind::Text},
    {"POLARITY", RecordKind::Text},
    {"INSULATION", RecordKind::Text},
    {"CONTINUITY", RecordKind::Text},
    {"BONDING", RecordKind::Text},
    {"FAULT LOOP", RecordKind::Text},
    {"OTHER TEST", RecordKind::Text},
    {"DATE", RecordKind::Date},
    {"CERT NAME", RecordKind::Text},
    {"REGISTRATION NUMBER2", RecordKind::Text},
    {"DATE ISSUE", RecordKind::Date},
    {"DATE CONNECT", RecordKind::Date},
};
inline constexpr int CertificateKeyCount = int(std::size(CertificateKeys));

// The row of a certificate key or block keyword, or -1.
int certificateKeyIndex(const QString& key);

// One certificate value; the field of its row's kind is the one that counts.
struct CertificateValue {
    QString text;
    bool ticked = false;
    QDate date;
    QStringList lines;
};

// The certificate's values, one per row of CertificateKeys.
struct CertificateValues {
    QVector<CertificateValue> rows = QVector<CertificateValue>(CertificateKeyCount);
    // The value of a key of the table (asserted).
    CertificateValue& operator[](const char* key);
    const CertificateValue& operator[](const char* key) const;
};
