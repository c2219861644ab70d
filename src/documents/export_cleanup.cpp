/*
 * Holds the program's interactive state for the length of one export and puts it back when the
 * object is destroyed. The constructor records grid, page and row before changing anything and
 * starts with an empty snapshot folder. The destructor undoes this in a fixed order: grid, filter,
 * page, sort order, row, legend, files and cursor.
 */
#include "documents/export_cleanup.h"

#include "common/paths.h"
#include "documents/export_rules.h"
#include "model/project_data.h"
#include "platform/table/virtual_table.h"
#include "services/settings_face.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

namespace {

void removeSnapshotFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    // QDir takes an empty path as the current directory, so the empty name must be turned away
    // before this recursive removal.
    QDir dir(nativePath(folder));
    if (dir.exists())
        dir.removeRecursively();
}

} // namespace

ExportCleanup::ExportCleanup(const ProjectData& data, QTabWidget& plans,
                             std::function<void()> redrawLegend, QWidget& window,
                             const QString& snapshotFolder)
    : data_(data), plans_(plans), redrawLegend_(std::move(redrawLegend)), window_(window),
      snapshots_(snapshotFolder) {
    window_.hide();
    gridWasVisible_ = gridVisible();
    if (removeGridForExport())
        setGridVisible(false);
    page_ = plans_.currentIndex();
    row_ = data_.vtPlanDetails->recNo();
    // Snapshots of an earlier run that ended abnormally never reach this one's pages.
    removeSnapshotFolder(snapshots_);
    forceDirectories(snapshots_);
}

QString ExportCleanup::snapshotFile(const QString& projectName, int position) const {
    // The two parts are joined as they stand, so the folder given to the constructor must end with
    // a separator.
    return snapshots_ + exportSnapshotName(projectName, position);
}

void ExportCleanup::restoreGrid() {
    if (gridRestored_)
        return;
    // The destructor calls this again; the flag keeps that second call from overriding a grid
    // change made since the first.
    gridRestored_ = true;
    setGridVisible(gridWasVisible_);
}

void ExportCleanup::showBusyCursor() {
    if (busyCursor_)
        return;
    // Override cursors stack in Qt, so one push is matched by the one pop in the destructor.
    busyCursor_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ExportCleanup::~ExportCleanup() {
    restoreGrid();
    VirtualTable& plans = *data_.vtPlanDetails;
    plans.setFiltered(false);
    plans.setFilterPredicate({});
    // The tab may have gone since it was remembered, or there was none and the index is -1.
    if (page_ >= 0 && page_ < plans_.count())
        plans_.setCurrentIndex(page_);
    plans.setIndexFieldNames(QStringLiteral("TabSheetNumber"));
    if (row_ > 0 && row_ <= plans.recordCount())
        plans.setRecNo(row_);
    if (data_.vtListByTypeAndComment)
        data_.vtListByTypeAndComment->setIndexFieldNames(defaultComponentListOrder);
    if (redrawLegend_)
        redrawLegend_();
    // No plan snapshot outlives its export; the folder is the export's own.
    removeSnapshotFolder(snapshots_);
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
    window_.hide();
}
