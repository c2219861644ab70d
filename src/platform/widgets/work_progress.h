// The progress of work that holds the user-interface thread (an export, a plan split): a bar and a
// line of text that stay painted while the work runs, so the user sees that it goes on and how far
// it has come.
#pragma once

#include "platform/widgets/form.h"

#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;

// The small window a WorkProgress shows when it has no bar of its own window to drive.
class ProgressWindow : public TForm {
    Q_OBJECT
public:
    // A window over over's window (never behind it), captioned caption.
    ProgressWindow(QWidget* over, const QString& caption);

    QLabel* lbProgressText = nullptr;
    QProgressBar* pbProgress = nullptr;
};

class WorkProgress {
public:
    // Progress shown in a window of its own over over, captioned caption: the window comes up
    // once the work has run, or is on its way to run, a second; shorter work shows none.
    WorkProgress(QWidget* over, const QString& caption);
    // Progress shown on bar, a control of the window that runs the work and shows it already.
    explicit WorkProgress(QProgressBar* bar);
    // The window of its own is closed; a given bar is left as it is.
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // done of total steps of the stage that text names are finished; painted at once.
    void update(const QString& text, int done, int total);

    // The window of its own, while it is shown (nullptr before and after).
    ProgressWindow* window() const { return window_; }

    // How long work runs before its window comes up (a second); tests set 0 to see it at once.
    static void setShowAfterForTesting(int milliseconds);

private:
    bool dueToShow(int done, int total) const;
    void paint(QWidget* shown);

    QPointer<QWidget> over_;
    QString caption_;
    QPointer<QProgressBar> bar_;
    ProgressWindow* window_ = nullptr;
    QElapsedTimer clock_;
};
