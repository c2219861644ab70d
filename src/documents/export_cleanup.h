// What an export changes in the program for its run, put back on every way out of it (a
// cancelled dialog, a refused file, a failure): the plan grid, the floating windows, the active
// plan page and plan row, the plan list's filter and order, the component list's order, the
// busy cursor and the plan snapshot files.
#pragma once

#include "plan/snapshot_windows.h"

#include <QString>
#include <functional>

struct ProjectData;
class QTabWidget;
class QWidget;

class ExportCleanup {
public:
    // Hides window and the floating windows, takes the grid off the plans when the settings say
    // so, and remembers the active page of plans and the current plan row. snapshotFolder is the
    // private folder of the plan snapshots; it is emptied now and removed at the end.
    // redrawLegend runs once the page and the rows are back, for the legend the page shows.
    ExportCleanup(const ProjectData& data, QTabWidget& plans, std::function<void()> redrawLegend,
                  QWidget& window, const QString& snapshotFolder);
    ~ExportCleanup();
    ExportCleanup(const ExportCleanup&) = delete;
    ExportCleanup& operator=(const ExportCleanup&) = delete;

    void restoreGrid();
    void showBusyCursor();
    // Where the snapshot of the plan at tab position (from 1) is written.
    QString snapshotFile(const QString& projectName, int position) const;
    int rememberedPage() const { return page_; }
    int rememberedRow() const { return row_; }

private:
    const ProjectData& data_;
    QTabWidget& plans_;
    std::function<void()> redrawLegend_;
    QWidget& window_;
    QString snapshots_;
    bool gridWasVisible_ = false;
    bool gridRestored_ = false;
    bool busyCursor_ = false;
    int page_ = 0;
    int row_ = 0;
    // Declared last: the floating windows come back after everything else is restored.
    SnapshotFloatingWindows floating_;
};
