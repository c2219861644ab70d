#include "documents/export_cleanup.h"

#include "common/paths.h"
#include "documents/export_rules.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "shell/main_form.h"
#include "shell/settings_face.h"

#include <QApplication>
#include <QDir>

namespace {

void removeSnapshotFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    QDir dir(nativePath(folder));
    if (dir.exists())
        dir.removeRecursively();
}

} // namespace

ExportCleanup::ExportCleanup(TfmMainForm& main, QWidget& window, const QString& snapshotFolder)
    : main_(main), window_(window), snapshots_(snapshotFolder) {
    window_.hide();
    gridWasVisible_ = gridVisible();
    if (removeGridForExport())
        setGridVisible(false);
    page_ = main_.pcPlans->currentIndex();
    row_ = main_.vtPlanDetails->recNo();
    // Snapshots of an earlier run that ended abnormally never reach this one's pages.
    removeSnapshotFolder(snapshots_);
    forceDirectories(snapshots_);
}

QString ExportCleanup::snapshotFile(const QString& projectName, int position) const {
    return snapshots_ + exportSnapshotName(projectName, position);
}

void ExportCleanup::restoreGrid() {
    if (gridRestored_)
        return;
    gridRestored_ = true;
    setGridVisible(gridWasVisible_);
}

void ExportCleanup::showBusyCursor() {
    if (busyCursor_)
        return;
    busyCursor_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ExportCleanup::~ExportCleanup() {
    restoreGrid();
    VirtualTable& plans = *main_.vtPlanDetails;
    plans.setFiltered(false);
    plans.setFilterPredicate({});
    if (page_ >= 0 && page_ < main_.pcPlans->count())
        main_.pcPlans->setCurrentIndex(page_);
    plans.setIndexFieldNames(QStringLiteral("TabSheetNumber"));
    if (row_ > 0 && row_ <= plans.recordCount())
        plans.setRecNo(row_);
    if (main_.vtListByTypeAndComment)
        main_.vtListByTypeAndComment->setIndexFieldNames(defaultComponentListOrder);
    if (main_.ActivePlanPage() && main_.btViewLegend->Tag == 1)
        main_.CompileTabLegend();
    // No plan snapshot outlives its export; the folder is the export's own.
    removeSnapshotFolder(snapshots_);
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
    window_.hide();
}
