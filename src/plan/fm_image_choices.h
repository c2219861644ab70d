// The page chooser: the pages of a PDF extraction as thumbnails, one or two to a row; a double
// click picks a page and hands it to the import editor. Docked into the main window's plan area
// while shown; created once at start.
#pragma once

#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class QKeyEvent;
class TImage;

class TfmImageChoices : public TForm {
    Q_OBJECT
public:
    explicit TfmImageChoices(QWidget* parent = nullptr);

    TLabel* lbImageFileFolder = nullptr;
    TCheckBox* cbLargerImages = nullptr;
    // Tag: the page in use (-1 after Cancel and at start).
    TButton* btCancelPDFImageSelect = nullptr;
    // Tag: the number of page files of the last successful run.
    TScrollBox* sbImageChoices = nullptr;
    VirtualTable* vtImageList = nullptr; // ImageFileName, PageNumber; ordered by PageNumber

    void FormShow() override;
    void FormHide() override;
    void cbLargerImagesClick();
    void DisplayImages(int Columns);
    void FreeSampleImages();
    void PDFImageChoice(TImage* Sender);
    void btCancelPDFImageSelectClick();
    // A wheel turn at a global position: 20 pixels up for a positive delta, down otherwise, when
    // the pointer lies strictly inside the scroll box.
    void FormMouseWheel(const QPoint& globalPos, int delta);
    void sbImageChoicesMouseWheel() {}

    // The thumbnail picture named "SampleImage" + i, or nullptr.
    TImage* sampleImage(int i) const;
    // Docks the chooser into the main window's plan area, filling it.
    void dockIntoPlanArea();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void undock();
    // The arrows move the focus between the page pictures (up and down by a row), Enter or
    // Space picks the focused one as its double click does. True when the key was taken.
    bool pageKey(TImage* page, const QKeyEvent* key);
    QWidget* thumbnails_ = nullptr; // the scroll box's content
    int columns_ = 2;
};

extern TfmImageChoices* fmImageChoices;
