// Reads the lines of a project file into a staging form of plain values, checking every number and
// date on the way. Nothing of the open project is touched here: the project is only replaced once
// the whole file has been read, so a file that fails part-way never leaves a half-loaded project.
#pragma once

#include "common/currency.h"
#include "common/shared_numbers.h"
#include "project/project_file_names.h"
#include "project/project_records.h"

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
};

struct StagedPlan {
    int PageNumber = 0;
    int TabSheetNumber = 0;
    QString TabSheetCaption;
    QString TabSheetImage;
    int ImageWidth = 0;
    int ImageHeight = 0;
    int HorizontalOffset = 0;
    int VerticalOffset = 0;
    QString ImageZoom;
    int LegendPosition = 0;
    int LegendColumns = 1;
    int CornerTLX = 0;
    int CornerTLY = 0;
    int CornerBRX = 0;
    int CornerBRY = 0;
    int LegendTLX = 0;
    int LegendTLY = 0;
    QString FrameState;
    double MeasurementMtrs = 0;
    int LegendFontSize = 9;
};

struct StagedComponent {
    int TabLocationTag = 0;
    QString TabDescription;
    int ComponentTag = 0;
    int ComponentTypeID = 0;
    QString ComponentDescription;
    int LocationX = 0;
    int LocationY = 0;
    // Empty when the file holds the writer's text for a field without a value ("0.00").
    std::optional<Currency> StandardRate;
    std::optional<Currency> SpecialPrice;
    QString PriceComment;
    int IconRotation = 0;
    int CounterComponentID = 0;
    QString CableSubComponentID;
};

struct StagedLineEnd {
    int TabLocationTag = 0;
    QString TabDescription;
    int LineTag = 0;
    int OtherEndTag = 0;
    int LocationX = 0;
    int LocationY = 0;
    int LineWidth = 0;
    int LineColour = 0;
    int LineStyle = 0;
    int LinePath = 0;
    QString Text;
    QString TextFontName;
    int TextFontSize = 10;
    QString ComponentLink;
    QString CablePathID;
    int CablePathOrder = 0;
    double CableLengthComponent = 0;
    double CableLengthRun = 0;
    QString CableSubComponentID;
    std::optional<QString> MemoText; // set when the file holds a LINEMEMOTEXT block for the end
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

    QVector<StagedPlan> plans;
    QVector<StagedComponent> components;
    QVector<StagedLineEnd> lineEnds;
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

// Text without leading and trailing blanks and control characters (line breaks, tabs).
QString trimWhiteSpace(const QString& text);
