/*
 * Shows the page files of a folder as thumbnails and, on hiding, passes the picked one to the
 * import editor. The Tag of btCancelPDFImageSelect carries the choice: PDFImageChoice stores a
 * page number there and hides the form, cancelling stores -1, and FormHide acts on the value.
 * DisplayImages builds the thumbnails and FreeSampleImages deletes them, both by object names
 * numbered from 0. The folder label, the Tag of sbImageChoices and the main window's plan file
 * name are read here but not set, so they must be in place beforehand.
 */
#include "plan/fm_image_choices.h"

#include "common/paths.h"
#include "krx/krx_page_names.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/krx_extract.h"
#include "plan/pdf_extract_hand_over.h"
#include "plan/plan_picture_sources.h"
#include "platform/widgets/image.h"
#include "services/work_folders.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

TfmImageChoices* fmImageChoices = nullptr;

TfmImageChoices::TfmImageChoices(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("fmImageChoices");
    // Docked over the plan area, the chooser is opaque: no page below it shows through.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new TPanel(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->addWidget(new TLabel("Double Click the required image from : ", bar));
    lbImageFileFolder = new TLabel(bar);
    lbImageFileFolder->setObjectName("lbImageFileFolder");
    QFont bold = lbImageFileFolder->font();
    bold.setBold(true);
    lbImageFileFolder->setFont(bold);
    barRow->addWidget(lbImageFileFolder, 1);
    cbLargerImages = new TCheckBox("Larger Images", bar);
    cbLargerImages->setObjectName("cbLargerImages");
    barRow->addWidget(cbLargerImages);
    btCancelPDFImageSelect = new TButton("Cancel", bar);
    btCancelPDFImageSelect->setObjectName("btCancelPDFImageSelect");
    btCancelPDFImageSelect->Tag = -1;
    barRow->addWidget(btCancelPDFImageSelect);
    layout->addWidget(bar);

    sbImageChoices = new TScrollBox(this);
    sbImageChoices->setObjectName("sbImageChoices");
    // The chooser has no title: its pages are read by what they are.
    sbImageChoices->setAccessibleName("PDF Pages");
    thumbnails_ = new QWidget;
    thumbnails_->setObjectName("sbImageChoicesContent");
    sbImageChoices->setWidget(thumbnails_);
    sbImageChoices->setWidgetResizable(false);
    sbImageChoices->viewport()->installEventFilter(this);
    layout->addWidget(sbImageChoices, 1);

    vtImageList = new VirtualTable("vtImageList", this);
    // Wider than a page file's path can reasonably be, so no path is ever cut short.
    vtImageList->addField("ImageFileName", FieldType::String, 260);
    vtImageList->addField("PageNumber", FieldType::Integer);
    vtImageList->setIndexFieldNames("PageNumber");
    vtImageList->open();

    connect(cbLargerImages, &QCheckBox::clicked, this, [this] { cbLargerImagesClick(); });
    connect(btCancelPDFImageSelect, &QPushButton::clicked, this,
            [this] { btCancelPDFImageSelectClick(); });
}

// A number with no thumbnail, negative ones included, gives nullptr; pageKey and FreeSampleImages
// rely on this.
TImage* TfmImageChoices::sampleImage(int i) const {
    return thumbnails_->findChild<TImage*>("SampleImage" + QString::number(i),
                                           Qt::FindDirectChildrenOnly);
}

void TfmImageChoices::FormShow() {
    DisplayImages(cbLargerImages->isChecked() ? 1 : 2);
}

void TfmImageChoices::cbLargerImagesClick() {
    // The old set must go first: the new thumbnails take the same names, and sampleImage could
    // then find an old one.
    FreeSampleImages();
    DisplayImages(cbLargerImages->isChecked() ? 1 : 2);
}

void TfmImageChoices::DisplayImages(int Columns) {
    columns_ = std::max(1, Columns);
    // The label shows the folder in the desktop's form; the page files keep the program's own.
    const QString folder = storedPath(lbImageFileFolder->text());
    const QString stem = krx::allPagesStem(fmMainForm->odPlanFile.FileName);
    const QStringList files = krxPageFiles(folder);
    vtImageList->emptyTable();
    for (const QString& file : files) {
        vtImageList->append();
        vtImageList->setValue("ImageFileName", file);
        vtImageList->setValue("PageNumber", krx::pageNumberOfFile(file, stem));
        vtImageList->post();
    }

    // Thumbnail i shows page i + 1; a page the folder lacks leaves an empty box. The sizes come
    // from the file headers, and each page is decoded only at its thumbnail's size, so pages of
    // hundreds of megapixels cost neither the time nor the memory of their full size.
    QStringList pageFiles;
    QList<QSize> sizes;
    for (int i = 0; i < files.size(); ++i) {
        const bool found = vtImageList->locate("PageNumber", i + 1);
        // Reads the row locate has just moved to. A missing page still adds an entry to both
        // lists, so index i means the same page in pageFiles, sizes and boxes.
        pageFiles << (found ? vtImageList->asString("ImageFileName") : QString());
        sizes << (found ? QImageReader(nativePath(pageFiles.last())).size() : QSize());
    }
    const QList<QRect> boxes = thumbnailBoxes(sbImageChoices->width(), Columns, sizes);
    int bottom = 0;
    for (int i = 0; i < files.size(); ++i) {
        QImage picture;
        // A missing file, an unreadable header or an empty box leaves picture null, but the
        // thumbnail is still made: pageKey counts up from 0 and stops at the first number without
        // one.
        if (!pageFiles[i].isEmpty() && sizes[i].isValid() && !boxes[i].isEmpty()) {
            QImageReader reader(nativePath(pageFiles[i]));
            // Must be set before read. A 3000 x 2000 page in a 300 x 300 box is decoded at 300 x
            // 200.
            reader.setScaledSize(sizes[i].scaled(boxes[i].size(), Qt::KeepAspectRatio));
            reader.read(&picture);
        }
        auto* image = new TImage(thumbnails_);
        image->setName("SampleImage" + QString::number(i));
        image->setStretch(true);
        image->setProportional(true);
        image->setPicture(picture);
        image->setGeometry(boxes[i]);
        // PDFImageChoice passes this page number on: thumbnail 0 shows page 1 and carries 1, while
        // 0 marks a missing page.
        image->Tag = pageFiles[i].isEmpty() ? 0 : i + 1;
        image->setHint(shownText(pageFiles[i]));
        image->setFocusPolicy(Qt::StrongFocus);
        image->setAccessibleName("Page " + QString::number(i + 1));
        image->installEventFilter(this);
        connect(image, &TImage::doubleClicked, this,
                [this](TImage* sender, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
                    PDFImageChoice(sender);
                });
        // Widgets added to a parent that is already visible stay hidden until shown, as when
        // cbLargerImages is clicked.
        image->show();
        bottom = std::max(bottom, boxes[i].bottom());
    }
    // bottom() is the last pixel row inside a box, so + 21 leaves 20 pixels free below: a lowest
    // box covering rows 0 to 299 gives a height of 320.
    thumbnails_->resize(std::max(1, sbImageChoices->viewport()->width()), bottom + 21);
}

bool TfmImageChoices::pageKey(TImage* page, const QKeyEvent* key) {
    // The keypad modifier is let through because keys on the keypad carry it; with Shift, Ctrl or
    // Alt the key is not taken.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int at = 0;
    while (sampleImage(at) && sampleImage(at) != page)
        ++at;
    if (!sampleImage(at))
        return false;
    int to = at;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // page must not be used after this, because hiding leads to FormHide, which deletes the
        // thumbnails.
        PDFImageChoice(page);
        return true;
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
        to = at - columns_;
        break;
    case Qt::Key_Down:
        to = at + columns_;
        break;
    default:
        return false;
    }
    // With two columns, Down moves from thumbnail 1 to 3, while Up gives -1, which finds nothing:
    // the focus stays, yet the key counts as taken.
    if (TImage* next = sampleImage(to)) {
        next->setFocus(Qt::OtherFocusReason);
        sbImageChoices->ensureWidgetVisible(next, 0, 0);
    }
    return true;
}

void TfmImageChoices::FreeSampleImages() {
    // With Tag at the page count, the loop runs one past the last thumbnail, which the null check
    // covers. Direct deletion frees the names before DisplayImages reuses them.
    for (int i = 0; i <= sbImageChoices->Tag; ++i)
        if (TImage* image = sampleImage(i))
            delete image;
}

void TfmImageChoices::PDFImageChoice(TImage* Sender) {
    btCancelPDFImageSelect->Tag = Sender->Tag;
    hide();
}

void TfmImageChoices::FormHide() {
    // Only an explicit hide of the chooser, not a hidden parent or a minimised window.
    if (!isHidden())
        return;
    FreeSampleImages();
    undock();
    // -1 skips the search. locate also moves the cursor to the row whose file name is read next,
    // and a number with no row opens nothing.
    if (btCancelPDFImageSelect->Tag >= 0 &&
        vtImageList->locate("PageNumber", btCancelPDFImageSelect->Tag))
        openPdfPageInImportEditor(vtImageList->asString("ImageFileName"));
}

void TfmImageChoices::btCancelPDFImageSelectClick() {
    // Must come before hide(), or FormHide would open a page picked earlier.
    btCancelPDFImageSelect->Tag = -1;
    hide();
    giveMainWindowBackAfterPdfExtract();
    fmMainForm->PositionAddPlanButton();
    fmMainForm->plScreenInsert->hide();
    fmMainForm->plScreenInsert->lower();
    if (fmMainForm->plComponents)
        fmMainForm->plComponents->setEnabled(true);
    if (fmPlanTabDetails && fmPlanTabDetails->isVisible())
        fmPlanTabDetails->raise();
    // The folder is removed only when it is the program's own work folder.
    removeProgramWorkFolder(lbImageFileFolder->text(), fmMainForm->KRXOutputDirectory);
    undock();
    hide();
}

void TfmImageChoices::FormMouseWheel(const QPoint& globalPos, int delta) {
    const QRect inside(sbImageChoices->mapToGlobal(QPoint(0, 0)), sbImageChoices->size());
    if (globalPos.x() <= inside.left() || globalPos.y() <= inside.top() ||
        globalPos.x() >= inside.right() || globalPos.y() >= inside.bottom())
        return;
    QScrollBar* bar = sbImageChoices->verticalScrollBar();
    // The size of delta does not count: 120 and 30 both move 20 pixels up. setValue stops at the
    // ends of the bar's range.
    bar->setValue(bar->value() + (delta > 0 ? -20 : 20));
}

bool TfmImageChoices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->parent() == thumbnails_) {
        if (auto* page = qobject_cast<TImage*>(watched);
            page && pageKey(page, static_cast<QKeyEvent*>(event)))
            return true;
    }
    // The scroll box does not scroll itself: the chooser's 20-pixel steps apply.
    if (watched == sbImageChoices->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        FormMouseWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y());
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TfmImageChoices::dockIntoPlanArea() {
    dockIntoPanel(fmMainForm->plScreenInsert, this);
}

void TfmImageChoices::undock() {
    // Does nothing once undocked, so it may be called repeatedly. setParent replaces the window
    // flags, so the constructor's are given again.
    if (parentWidget())
        setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
}
