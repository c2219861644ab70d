// The floating windows a snapshot command (printing a plan, exporting documents) keeps off the
// plans while it composes them: hidden for the command's lifetime and shown again on every way
// out of it, a refusal or a failure included.
#pragma once

class SnapshotFloatingWindows {
public:
    // Hides the floating component selector and toolbar that are shown (marking them).
    SnapshotFloatingWindows();
    // Shows the marked ones again.
    ~SnapshotFloatingWindows();
    SnapshotFloatingWindows(const SnapshotFloatingWindows&) = delete;
    SnapshotFloatingWindows& operator=(const SnapshotFloatingWindows&) = delete;
};
