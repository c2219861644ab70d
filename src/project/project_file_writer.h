// The project file's layout: every record in its order, each value formatted and cleaned, built
// from plain values and the project tables so that it can be produced without any window.
#pragma once

#include "model/project_data.h"
#include "project/project_records.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class VirtualTable;

// The values of the main window's controls and settings that the file stores, taken at the
// moment of writing. Memo values are lists of lines.
struct ProjectFileValues {
    QString projectMarkup;
    QString lastSaveTime; // the stamp, with "* AutoSave" in an automatic save
    QString projectReference;
    bool includeSpecialPrices = false;
    QStringList clientDetails; // the client edits, in the order of ClientDetailKeys
    QString priceAdjustmentNotice;
    QStringList descriptionOfWork;
    QList<int> planTabNumbers; // the plan tabs' numbers, in tab order
    QString tabImageFolder;    // the plan image folder setting
    int legendRightmost = 0;   // client width of the main window less the legend panel's width
    QString additionalItemsTitle;
    QString additionalItemsText;
    QStringList additionalPriceNote;
    CertificateValues certificate;
    QStringList projectNotes;
    QStringList projectNoteUrls;
};

// The lines of a memo: none for an empty text, no extra line for a final line break.
QStringList memoLines(const QString& text);
// The memo text whose memoLines are lines: an empty last line is kept by a final line break.
QString memoText(const QStringList& lines);

// The file's text from the plan tables, additional items and order comments of tables: every line
// followed by CR LF. The tables' current rows and orders are kept.
QString projectFileText(const ProjectFileValues& values, const ProjectData& tables);
// The same text as the file's bytes, encoded as encodeText (text_file.h) encodes it.
QByteArray projectFileBytes(const ProjectFileValues& values, const ProjectData& tables);
// The same as lines, each to be followed by CR LF.
QStringList projectFileLines(const ProjectFileValues& values, const ProjectData& tables);

// The plan image as stored in the file: without the plan image folder when it begins with it
// (compared without regard to case).
QString storedPlanImage(const QString& image, const QString& tabImageFolder);
