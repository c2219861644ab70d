/*
 * Turns the export's settings and counts into ticks, texts, file names and sort orders. The ticks,
 * captions and section letters share one index from 0 to 8, so their orders must change together.
 * For the output, exportOutputName gives the base name, exportFileProposal makes a file of it, and
 * exportOutputFiles lists what the chosen path will produce, which existingFiles and
 * replaceFilesQuestion can turn into a prompt. Results depend on the arguments, except that
 * exportFileProposal and existingFiles also look at the disk.
 */
#include "documents/export_rules.h"

#include "common/paths.h"
#include "common/text_fields.h"
#include "documents/report_data.h"
#include "platform/report/jpeg_export.h"

const QStringList& documentSectionCaptions() {
    static const QStringList captions = {"Total Project Price",
                                         "Component Listing",
                                         "Additional Items Listing",
                                         "Project Notes",
                                         "Safety Cert / CoC",
                                         "Materials Order",
                                         "Plans",
                                         "Terms and Conditions",
                                         "Acceptance of Quote"};
    return captions;
}

// Works in layers, each overriding the last: the defaults, then the adjustment for the number of
// plans, then the quick export. A quick export replaces the ticks but leaves planListEnabled and
// tickSettingsPlans as the plan count set them.
ExportListsState exportListsOnActivation(const QVector<bool>& defaults, int planCount,
                                         QuickExport quick) {
    ExportListsState s;
    s.sections = defaults;
    // A shorter settings list is filled up with unticked entries, so the fixed indexes below stay
    // in range.
    s.sections.resize(documentSectionCount);
    // Taken before Plans can be cleared. No defaults and 3 plans tick Plans and the settings box;
    // Plans as the only default with 0 plans ends with nothing ticked.
    const bool anyTicked = s.sections.contains(true);
    if (!anyTicked && planCount > 0) {
        s.sections[plansSection] = true;
        s.tickSettingsPlans = true;
    }
    if (planCount <= 0) {
        s.sections[plansSection] = false;
        s.planListEnabled = false;
    }
    s.plans = QVector<bool>(qMax(0, planCount), true);
    const auto only = [&s](std::initializer_list<int> items) {
        s.sections.fill(false);
        for (int item : items)
            s.sections[item] = true;
    };
    switch (quick) {
    case QuickExport::None:
        break;
    case QuickExport::Order:
        only({5});
        break;
    case QuickExport::ComponentList:
        only({1, 2});
        break;
    case QuickExport::Certificate:
        only({4});
        // Set after only() has cleared the list, so the certificate takes the plans along when
        // there are any.
        s.sections[plansSection] = planCount > 0;
        break;
    }
    return s;
}

void exportPlansOnly(ExportListsState& state, int planCount) {
    if (planCount > 0) {
        state.sections.fill(false, documentSectionCount);
        state.sections[plansSection] = true;
        state.planListEnabled = true;
    }
    // Qt's fill reads a size of -1 as keeping the present length, so a negative count is raised to
    // 0 to empty the list. With no plans the section ticks stay untouched.
    state.plans.fill(true, qMax(0, planCount));
}

QString exportSectionLetters(const QVector<bool>& sections) {
    QString letters;
    for (int i = 0; i < sections.size() && i < documentSectionCount; ++i)
        if (sections[i])
            letters += QLatin1Char(documentSectionLetters[i]);
    return letters;
}

QString componentListPriceLabel(int priceInCompList, bool extended) {
    static const char* const kinds[] = {"None", "Price", "Mk Up Price"};
    // Keeps the index inside kinds: -1 reads as None and 7 as Mk Up Price. The extended suffix is
    // dropped for None, which has no price to extend.
    const int option = qBound(0, priceInCompList, 2);
    QString label = QStringLiteral("Component List - Price Inclusion : ") + kinds[option];
    if (option > 0 && extended)
        label += QStringLiteral(" (extended)");
    return label + QStringLiteral("  [Click here to change]");
}

QString unsavedChangesRefusal(const QString& projectName) {
    return QStringLiteral("Project : ") + projectName + QStringLiteral(" - changes not saved.") +
           QStringLiteral("\n\nPlease save project changes before exporting as the ") +
           QStringLiteral("\n\ndocument includes the date the project was last saved.");
}

QString exportOutputName(const QString& projectName, int planCount, int snapshotCount,
                         const QString& planName) {
    // For a project named House with 5 plans, 1 snapshot gives "House - " and the plan name, 3
    // give "House - (3 of 5 plans)", and 0 give plain "House". A project with a single plan is
    // never given a suffix.
    if (planCount < 2 || snapshotCount < 1)
        return projectName;
    if (snapshotCount == 1)
        return projectName + QStringLiteral(" - ") + planName;
    return projectName + QStringLiteral(" - (%1 of %2 plans)").arg(snapshotCount).arg(planCount);
}

// Print mode takes the PDF branch, since only JPEG is told apart here.
ExportFileProposal exportFileProposal(const QString& outputName, ExportMode mode,
                                      const QString& quoteFolder) {
    ExportFileProposal p;
    if (mode == ExportMode::Jpeg) {
        p.extension = QStringLiteral("JPG");
        p.filter = QStringLiteral("JPG Graphic File (*.JPG)|*.JPG");
    } else {
        p.extension = QStringLiteral("PDF");
        p.filter = QStringLiteral("Acrobat Reader PDF File (*.PDF)|*.PDF");
    }
    // The output name comes from the project and plan names: it must stay a file name.
    p.file = OkFileName(outputName) + QLatin1Char('.') + p.extension;
    // A quote folder that does not exist is ignored, leaving a bare file name. Either slash counts
    // as the closing separator, so none is doubled.
    if (!quoteFolder.isEmpty() && directoryExists(quoteFolder)) {
        QString folder = quoteFolder;
        if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('\\');
        p.file = folder + p.file;
    }
    return p;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    // An empty path stays empty instead of becoming ".PDF", and an extension already typed is kept
    // even if it differs from the mode's.
    if (path.isEmpty() || !extractFileExt(path).isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

QStringList exportOutputFiles(const QString& path, ExportMode mode,
                              const QVector<DisplayPage>& pages, const JpegOptions& jpeg) {
    // Tested before the mode's own naming, so printing or an empty path never leads to a question
    // about replacing files.
    if (mode == ExportMode::Print || path.isEmpty())
        return {};
    if (mode == ExportMode::Jpeg)
        return jpegOutputFiles(pages, path, jpeg);
    return {path};
}

QStringList existingFiles(const QStringList& files) {
    QStringList existing;
    for (const QString& file : files)
        if (fileExists(file))
            existing << file;
    return existing;
}

QString replaceFilesQuestion(const QStringList& files) {
    if (files.size() == 1)
        return QStringLiteral("The file ") + nativePath(files.first()) +
               QStringLiteral(" already exists.\n\nReplace it?");
    QStringList shown;
    for (const QString& file : files.mid(0, 5))
        shown << nativePath(file);
    // The count covers the full list while at most five names are shown: 7 files give "7 of the
    // files", five paths and "...". The number is filled in before the paths are added, so a %1
    // inside a path stays as it is. An empty list would still give a question, so ask only when
    // something exists.
    return QStringLiteral("%1 of the files to write already exist:\n\n").arg(files.size()) +
           shown.join(QLatin1Char('\n')) +
           (files.size() > 5 ? QStringLiteral("\n...") : QString()) +
           QStringLiteral("\n\nReplace them?");
}

QString componentListOrder(int legendSortOption) {
    return legendSortOption == 1 ? QStringLiteral("Category;ComponentDescription")
                                 : defaultComponentListOrder;
}

// Only option 1 groups by category; other values fall back to the description. The last field is
// Comments here but Comment in the other list's default order, so the two strings are not
// interchangeable.
QString componentListWithPriceOrder(int legendSortOption) {
    return legendSortOption == 1 ? QStringLiteral("Category;ComponentDescription;Comments")
                                 : QStringLiteral("ComponentDescription;Comments");
}

// The position is added after the cut to 40 characters, so plans of one long-named project still
// get different files. Plan 12 gives at most 40 + 1 + 2 + 4 = 47 characters before the folder is
// added.
QString exportSnapshotName(const QString& projectName, int position) {
    // Kept short: the name is stored with its folder in a field of 120 characters.
    return LeftCharacters(OkFileName(projectName), 40) + QLatin1Char('-') +
           QString::number(position) + QStringLiteral(".bmp");
}

const QStringList& temporaryLogoNames() {
    static const QStringList names = {"TempStripLogo.bmp", "TempBlockLogo.bmp",
                                      "TempPlanTitleLeftHandLogo.bmp",
                                      "TempPlanTitleRightHandLogo.bmp"};
    return names;
}
