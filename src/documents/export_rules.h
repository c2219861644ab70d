// The rules of the document export that need no window: the sections offered and which of them
// start ticked, the price label, the refusal text, the name proposed for the output, the order of
// the component lists and the names of the working files.
#pragma once

#include "platform/report/display_list.h"
#include "platform/report/jpeg_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

enum class ExportMode { Pdf, Jpeg, Print };

// The section list's captions, in list order (the letters are documentSectionLetters).
const QStringList& documentSectionCaptions();
inline constexpr int documentSectionCount = 9;
inline constexpr int plansSection = 6;

// A request of one of the quick-export buttons, consumed by the window's next activation.
enum class QuickExport { None, Order, ComponentList, Certificate };

// The lists as an activation fills them.
struct ExportListsState {
    QVector<bool> sections;         // nine ticks
    QVector<bool> plans;            // one tick per plan
    bool planListEnabled = true;    // the plan list and its "All" button
    bool tickSettingsPlans = false; // the settings' plans box gets ticked too
};

// defaults: the nine default boxes of the settings, in list order.
ExportListsState exportListsOnActivation(const QVector<bool>& defaults, int planCount,
                                         QuickExport quick);

// "Plans Only": with plans, only the plans section; every plan ticked in every case.
void exportPlansOnly(ExportListsState& state, int planCount);

// The letters of the ticked sections, in list order ("TLP").
QString exportSectionLetters(const QVector<bool>& sections);

// "Component List - Price Inclusion : Price (extended)  [Click here to change]".
QString componentListPriceLabel(int priceInCompList, bool extended);

// The refusal of the general export while changes are not saved.
QString unsavedChangesRefusal(const QString& projectName);

// The base of the output's name: the project name, with the plan's name when one of several
// plans was taken, or "(n of m plans)" when more were.
QString exportOutputName(const QString& projectName, int planCount, int snapshotCount,
                         const QString& planName);

struct ExportFileProposal {
    QString file;      // the output name with the mode's extension, in the quote folder if any
    QString filter;    // the dialog's filter
    QString extension; // the default extension, without its point
};
ExportFileProposal exportFileProposal(const QString& outputName, ExportMode mode,
                                      const QString& quoteFolder);

// A chosen name without an extension gets the default one.
QString withDefaultExtension(const QString& path, const QString& extension);

// The files an export of pages to path writes: the PDF, the one JPEG, or a JPEG per page when
// that is asked for or the pages are too tall for one picture (named as the JPEG writer names
// them); none when printing.
QStringList exportOutputFiles(const QString& path, ExportMode mode,
                              const QVector<DisplayPage>& pages, const JpegOptions& jpeg);

// Those of files that exist already.
QStringList existingFiles(const QStringList& files);

// The question before existing output files are replaced.
QString replaceFilesQuestion(const QStringList& files);

// The orders of the two component lists for the legend order setting.
QString componentListOrder(int legendSortOption);          // vtListByTypeAndComment
QString componentListWithPriceOrder(int legendSortOption); // vtSumByTypeAndPrice
inline const QString defaultComponentListOrder = QStringLiteral("ComponentDescription;Comment");

// The snapshot picture of the plan at tab position (from 1), named after the project as the
// documents know it but cleaned so that the name cannot leave the working folder.
QString exportSnapshotName(const QString& projectName, int position);

// The four temporary logo pictures, in the order of their settings (strip, block, left, right).
const QStringList& temporaryLogoNames();
