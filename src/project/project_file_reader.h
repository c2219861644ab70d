// Reads the lines of a project file into a staging form of plain values, checking every number and
// date on the way. Nothing of the open project is touched here: the project is only replaced once
// the whole file has been read, so a file that fails part-way never leaves a half-loaded project.
#pragma once

#include "common/currency.h"
#include "common/shared_numbers.h"
#include "project/project_file_names.h"
#include "project/project_records.h"
#include "project/project_rows.h"

class TextLines;

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// The window sizes that some plan values depend on, taken from the main window before reading.
struct ProjectReadGeometry {
    // The rightmost legend position: the main window's client width less the legend panel width.
    int legendRightmost = 0;
    // The current page of the plan tabs (the project page while a file is read).
    int planAreaWidth = 0;
    int planAreaHeight = 0;
    int legendPanelWidth = 0;
    // Whether plans of earlier versions (no frame fields) get the frame of the plan area. The
    // open does; the import from another project takes the stored values as they are.
    bool frameOldPlans = true;
};

struct StagedAdditionalItem {
    QString Description;
    QString DescriptionMemo;
    std::optional<Currency> Cost;      // empty as for the placed components' prices
    bool ShowInExportDocument = false; // "Yes" in the file
    bool ShowValueInDocument = false;
    QString AdditionalItemType;
    QString AdditionalItemSupplier;
    QString AdditionalItemID;
    std::optional<double> Quantity; // empty for "1.00", the writer's text for no value
    std::optional<Currency> UnitCost;
};

struct StagedOrderComment {
    QString OrderItemType;
    QString OrderItemID;
    int PriceFlag = 0;
    QString OrderComments;
};

// One certificate record with a known key, in file order.
struct StagedCertificateValue {
    QString key;
    RecordKind kind = RecordKind::Text;
    QString text; // the value as read
    bool ticked = false;
    QDate date;
};

struct StagedProject {
    // PROJECT record: absent when the file has none.
    bool hasProjectRecord = false;
    QString projectMarkup;
    QString lastSaveTime; // without its "Last Saved : " start
    QString projectReference;
    bool includeSpecialPrices = false;

    // CLIENT DETAILS by key (CLIENTNAME, ...), the last record of a key winning.
    QVector<QPair<QString, QString>> clientDetails;
    std::optional<QString> priceAdjustmentNotice; // with its one trailing blank
    std::optional<QString> additionalItemsTitle;
    std::optional<QString> additionalItemsText;

    QStringList descriptionOfWork;
    QStringList additionalPriceNote;
    // The certificate's blocks of lines by keyword (COC DATA CONTACT DETAILS, ...) and its other
    // records with a known key, in file order.
    QHash<QString, QStringList> certificateBlocks;
    QVector<StagedCertificateValue> certificate;

    bool hasNotesSection = false;
    QStringList projectNotes;
    QStringList projectNoteUrls;

    QVector<PlanRow> plans;
    QVector<PlacedComponentRow> components;
    QVector<LineEndRow> lineEnds;
    QVector<StagedAdditionalItem> additionalItems;
    QVector<StagedOrderComment> orderComments;

    // A PLAN record without the frame fields was read: the file comes from an earlier version.
    bool oldFile = false;

    // The number counters as the file leaves them.
    int nextPlanNumber = 1;
    int nextComponentTag = FirstComponentTag;
    int nextLineTag = FirstLineEndTag;
};

struct ProjectReadError {
    int line = 0; // 1-based line of the file
    QString reason;
    bool cancelled = false; // stopped by keepGoing, not by the file
};

// Reads the project file's lines. Returns false, with the first failing line and the reason, when a
// field that must hold a number or a date does not. keepGoing, when given, is asked every so many
// lines with the number of lines read; false stops the reading (error.cancelled).
bool parseProjectFile(const QStringList& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, ProjectReadError& error,
                      const std::function<bool(int)>& keepGoing = nullptr);
// The same over a file's lines as read, each decoded once, when its turn comes.
bool parseProjectFile(const TextLines& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, ProjectReadError& error,
                      const std::function<bool(int)>& keepGoing = nullptr);

// The message that tells the user why a project file could not be read.
QString projectReadErrorMessage(const QString& fileSpec, const ProjectReadError& error);

// Text without leading and trailing blanks and control characters (line breaks, tabs).
QString trimWhiteSpace(const QString& text);
