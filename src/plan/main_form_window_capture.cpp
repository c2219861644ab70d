// The list of other applications' windows and the picture source that captures one of them.
#include "plan/fm_capture_from_window.h"
#include "plan/open_windows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/screen_fit.h"
#include "shell/main_form.h"

namespace {

// The enumeration's callback: a viewable window with a title joins the list.
void AddVisibleWindowToList(const DesktopWindow& window, QStringList& list) {
    if (!window.title.isEmpty())
        list << openWindowEntry(window.title, window.handle);
}

} // namespace

void TfmMainForm::GetWindowsList() {
    TfmCaptureFromWindow* capture = fmCaptureFromWindow;
    if (!capture)
        return;
    capture->cbOpenWindows->clear();
    QStringList entries;
    DesktopWindows desktop;
    for (const DesktopWindow& window : desktop.list())
        AddVisibleWindowToList(window, entries);
    capture->cbOpenWindows->addItems(entries);

    VirtualTable* table = capture->vtOpenWindows;
    table->emptyTable();
    for (const QString& entry : entries) {
        QString title;
        qint64 handle = 0;
        if (!readOpenWindowEntry(entry, title, handle))
            continue;
        table->append();
        table->setValue("WindowHandle", handle);
        table->setValue("WindowTitle", title);
        table->post();
    }
    table->first();
}

void TfmMainForm::upGetPlanImagefromanotherApplicationWindow1Click() {
    {
        // Where no window system can be read there is nothing to choose from.
        DesktopWindows desktop;
        if (!desktop.available()) {
            Dialogs::message(MsgKind::Information, desktop.why());
            return;
        }
    }
    puNewTabImage->Tag = 2;
    // An eighth of the main window in from its top-left, three quarters of its size.
    const QRect main = frameGeometry();
    fmCaptureFromWindow->setGeometry(main.left() + main.width() / 8, main.top() + main.height() / 8,
                                     main.width() * 6 / 8, main.height() * 6 / 8);
    keepWithinScreen(fmCaptureFromWindow);
    fmCaptureFromWindow->show();
    fmCaptureFromWindow->raise();
}
