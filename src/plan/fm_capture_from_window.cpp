/*
 * Lists open windows by title, pictures the selected one and turns that picture into a file for
 * the main window to load. UpdateWindowImage is the common path: a click in the list, either tick
 * box and the import all run it, and it reads the current row of vtOpenWindows. Rows are not added
 * here; btRefreshListClick asks the main window for them. The picturing itself goes through
 * desktop_, which is created on first need and dropped when the form hides.
 */
#include "plan/fm_capture_from_window.h"

#include "common/paths.h"
#include "plan/open_windows.h"
#include "plan/picture_editing.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "services/main_window_face.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

TfmCaptureFromWindow* fmCaptureFromWindow = nullptr;

namespace {
constexpr int ListWidth = 259;
}

// The flags leave a title bar without the usual window buttons, so btMaximiseMinimise and btClose
// stand in for them.
TfmCaptureFromWindow::TfmCaptureFromWindow(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmCaptureFromWindow");
    setCaption("Capture From Application Window ...");

    vtOpenWindows = new VirtualTable("vtOpenWindows", this);
    vtOpenWindows->addField("WindowTitle", FieldType::String, 100);
    vtOpenWindows->addField("WindowHandle", FieldType::Integer);
    vtOpenWindows->setIndexFieldNames("WindowTitle");
    vtOpenWindows->open();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    makeControl(NAMED(btRefreshList), this, "Refresh List");
    left->addWidget(btRefreshList);
    makeControl(NAMED(dgOpenWindows), this);
    dgOpenWindows->setFixedWidth(ListWidth);
    dgOpenWindows->setTable(vtOpenWindows);
    // 259 - 30 gives a column of 229 pixels, which leaves 30 pixels of the grid's fixed width
    // free.
    dgOpenWindows->addColumn("WindowTitle", "Window Title", ListWidth - 30);
    dgOpenWindows->setReadOnly(true);
    dgOpenWindows->setTitleClickSorting(true);
    dgOpenWindows->verticalHeader()->hide();
    left->addWidget(dgOpenWindows, 1);
    makeControl(NAMED(cbStretchWindow), this, "View Whole Window");
    left->addWidget(cbStretchWindow);
    makeControl(NAMED(cbAllOrClient), this, "Omit Window Title");
    left->addWidget(cbAllOrClient);
    makeControl(NAMED(btSelectWindowToImport), this, "Import Selected Window");
    left->addWidget(btSelectWindowToImport);
    makeControl(NAMED(btMaximiseMinimise), this, "Maximise - Minimise");
    left->addWidget(btMaximiseMinimise);
    makeControl(NAMED(btClose), this, "Close");
    left->addWidget(btClose);
    makeControl(NAMED(imSelectedWiundowView), this);
    imSelectedWiundowView->setMinimumSize(100, 100);
    row->addWidget(imSelectedWiundowView, 1);

    cbOpenWindows = makeControl<TComboBox>("cbOpenWindows", this);
    // The box sits in no layout, so unless hidden it would appear with the form among the laid-out
    // controls.
    cbOpenWindows->hide();

    connect(dgOpenWindows, &QAbstractItemView::clicked, this, [this] { dgOpenWindowsCellClick(); });
    connect(cbAllOrClient, &QCheckBox::clicked, this, [this] { cbAllOrClientClick(); });
    connect(cbStretchWindow, &QCheckBox::clicked, this, [this] { cbStretchWindowClick(); });
    connect(btSelectWindowToImport, &QPushButton::clicked, this,
            [this] { btSelectWindowToImportClick(); });
    connect(btMaximiseMinimise, &QPushButton::clicked, this, [this] { btMaximiseMinimiseClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
    connect(btRefreshList, &QPushButton::clicked, this, [this] { btRefreshListClick(); });
}

TfmCaptureFromWindow::~TfmCaptureFromWindow() = default;

// The reference holds until FormHide destroys the object, so call this again rather than keep the
// result; the next call then makes a new one.
DesktopWindows& TfmCaptureFromWindow::desktop() {
    if (!desktop_)
        desktop_ = std::make_unique<DesktopWindows>();
    return *desktop_;
}

void TfmCaptureFromWindow::FormHide() {
    // Ends the redirections made to picture covered windows.
    desktop_.reset();
}

WindowPictureResult TfmCaptureFromWindow::GetWindowImage(qint64 Handle, QImage& Bitmap) {
    // The cast below keeps 32 bits. A larger value must be stopped first, since 4294967296 would
    // turn into 0; it is reported as Closed and Bitmap stays untouched.
    if (Handle < 0 || Handle > 0xffffffffLL)
        return WindowPictureResult::Closed;
    WindowPicture picture = desktop().picture(quint32(Handle), cbAllOrClient->isChecked());
    Bitmap = picture.image;
    return picture.result;
}

// Clears the old picture first, so a failure leaves an empty view and no stale picture to import.
// An empty list returns false without a message.
bool TfmCaptureFromWindow::UpdateWindowImage() {
    imSelectedWiundowView->clearPicture();
    const bool whole = cbStretchWindow->isChecked();
    imSelectedWiundowView->setStretch(whole);
    imSelectedWiundowView->setProportional(whole);
    if (vtOpenWindows->isEmpty())
        return false;
    const QString title = vtOpenWindows->asString("WindowTitle");
    QImage bitmap;
    switch (GetWindowImage(vtOpenWindows->value("WindowHandle").toLongLong(), bitmap)) {
    case WindowPictureResult::Pictured:
        imSelectedWiundowView->setPicture(bitmap);
        return true;
    case WindowPictureResult::Closed:
        Dialogs::message(MsgKind::Information, "The window " + title +
                                                   " has been closed since the list was made.\n\n"
                                                   "Click Refresh List for the windows open now.");
        return false;
    case WindowPictureResult::Unavailable:
        // desktop() returns the object GetWindowImage has just used, so why() is asked of the one
        // that failed.
        Dialogs::message(MsgKind::Information, desktop().why());
        return false;
    case WindowPictureResult::Failed:
        break;
    }
    Dialogs::message(MsgKind::Error, "The picture of the window " + title + " could not be read.");
    return false;
}

void TfmCaptureFromWindow::dgOpenWindowsCellClick() {
    UpdateWindowImage();
}

void TfmCaptureFromWindow::cbAllOrClientClick() {
    UpdateWindowImage();
}

void TfmCaptureFromWindow::cbStretchWindowClick() {
    UpdateWindowImage();
}

void TfmCaptureFromWindow::btSelectWindowToImportClick() {
    // Pictures the window again, so what is saved matches the current row and tick boxes; a window
    // closed in the meantime stops the import here.
    if (!UpdateWindowImage())
        return;
    if (!AskYesNo(importWindowQuestion(vtOpenWindows->asString("WindowTitle"))))
        return;
    const QString file = selectedWindowFileName(planImageFolder(), groupUser(), contactPerson());
    QString error;
    if (!picture_editing::saveBitmap(imSelectedWiundowView->picture(), file, &error)) {
        Dialogs::message(MsgKind::Error, "The window picture could not be saved as " +
                                             nativePath(file) + "\n\n" + error);
        return;
    }
    // The main window is given a path, so the file must be saved before this call. The earlier
    // returns leave the form open for another try.
    fmMainForm->GetImageFromGraphicFile(file);
    hide();
}

void TfmCaptureFromWindow::btMaximiseMinimiseClick() {
    // Tag, not the window's real state, decides the direction: 0 maximises and sets 1, 1 restores
    // and sets 0.
    if (btMaximiseMinimise->Tag == 1) {
        btMaximiseMinimise->Tag = 0;
        showNormal();
    } else {
        btMaximiseMinimise->Tag = 1;
        showMaximized();
    }
}

void TfmCaptureFromWindow::btCloseClick() {
    hide();
}

void TfmCaptureFromWindow::btRefreshListClick() {
    fmMainForm->GetWindowsList();
    DesktopWindows& windows = desktop();
    // The list is rebuilt either way; this message gives the reason when windows cannot be
    // pictured.
    if (!windows.available())
        Dialogs::message(MsgKind::Information, windows.why());
}
