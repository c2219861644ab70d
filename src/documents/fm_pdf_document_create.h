// The fmPDFDocumentCreate window: a design file of the older item layout read into a grid and
// drawn on an on-screen page with the designated fields filled in; nothing is written. Created once
// at start, then only shown and hidden (by the settings window's hidden button).
#pragma once

#include "documents/document_design_file.h"
#include "platform/report/display_list.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TCRDBGrid;
class TImage;
class VirtualTable;

class TfmPDFDocumentCreate : public TForm {
    Q_OBJECT
public:
    explicit TfmPDFDocumentCreate(QWidget* parent = nullptr);

    VirtualTable* vtItemSpecs = nullptr;
    VirtualTable* vtMemoStrings = nullptr;
    TCRDBGrid* CRDBGrid1 = nullptr;
    TButton* Button1 = nullptr; // "Create Document"
    TButton* Button2 = nullptr; // "Diminish"
    TScrollBox* ScrollBox1 = nullptr;
    TImage* imDocumentView = nullptr;

    void ReadDocumentSpec(const QString& FileName);
    void DecodeItemParams(const QString& Line, const QString& Scope);
    void OutputDefinedDocumentToPDF(const QString& FileName);
    QString FieldText(const QString& Text);
    QStringList MemoText(const QString& Text);

    void Button1Click();
    void Button2Click();

    // What the last drawing put on the page, in page millimetres (a PDF of it shows the same).
    const QVector<DisplayItem>& lastDrawing() const { return lastDrawing_; }
    const QImage& drawingSurface() const { return surface_; }

protected:
    void FormActivate() override;

private:
    QImage surface_; // 1122 x 793 page pixels, kept from drawing to drawing
    QVector<DisplayItem> lastDrawing_;
};

extern TfmPDFDocumentCreate* fmPDFDocumentCreate;
