// The capture window fmCaptureFromWindow: the other applications' windows by title, a picture of
// the chosen one, and its import into the plan picture editor. Created once at start, then only
// shown and hidden.
#pragma once

#include "platform/system/desktop_windows.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <memory>

class TCRDBGrid;
class TImage;

class TfmCaptureFromWindow : public TForm {
    Q_OBJECT
public:
    explicit TfmCaptureFromWindow(QWidget* parent = nullptr);
    ~TfmCaptureFromWindow() override;

    // The entries (title + "  ~" + handle) as they were collected; never shown.
    TComboBox* cbOpenWindows = nullptr;
    // WindowTitle (string 100), WindowHandle (integer); ordered by WindowTitle.
    VirtualTable* vtOpenWindows = nullptr;
    TCRDBGrid* dgOpenWindows = nullptr;
    TButton* btRefreshList = nullptr;
    TButton* btSelectWindowToImport = nullptr;
    // Tag: 1 while the button has maximised the window.
    TButton* btMaximiseMinimise = nullptr;
    TButton* btClose = nullptr;
    TCheckBox* cbStretchWindow = nullptr;
    TCheckBox* cbAllOrClient = nullptr;
    TImage* imSelectedWiundowView = nullptr;

    // Paints the window into Bitmap (the whole window's size; only its client area at the
    // top-left while "Omit Window Title" is ticked).
    WindowPictureResult GetWindowImage(qint64 Handle, QImage& Bitmap);
    // Shows the window of the current row; false (after saying why) when it could not be pictured.
    bool UpdateWindowImage();

    void dgOpenWindowsCellClick();
    void cbAllOrClientClick();
    void cbStretchWindowClick();
    void btSelectWindowToImportClick();
    void btMaximiseMinimiseClick();
    void btCloseClick();
    void btRefreshListClick();

    // The connection that pictures windows, opened on first use and kept while the window shows.
    DesktopWindows& desktop();

protected:
    void FormHide() override;

private:
    std::unique_ptr<DesktopWindows> desktop_;
};

extern TfmCaptureFromWindow* fmCaptureFromWindow;
