#include "catalogue/fm_edit_component_details.h"

#include "catalogue/catalogue_symbols.h"

#include <QPixmap>
#include <QVBoxLayout>

TfmEditComponentDetails* fmEditComponentDetails = nullptr;

TfmEditComponentDetails::TfmEditComponentDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmEditComponentDetails");
    buildSettingsControls();

    auto* layout = new QVBoxLayout(this);
    auto add = [&](auto* widget, const char* name) {
        widget->setObjectName(name);
        layout->addWidget(widget);
        return widget;
    };
    lbHintToReloadComponentSuite = add(new TLabel(this), "lbHintToReloadComponentSuite");
    lbHintToReloadProject = add(new TLabel(this), "lbHintToReloadProject");
    btSaveComponentDataOnExit =
        add(new TButton("Close and Save Components Update Component Selector", this),
            "btSaveComponentDataOnExit");
    btSaveComponentDataOnExit->setToolTip("Save Component Changes to disc and reload the "
                                          "Component Suite and Close the edit window");
    btSaveComponentDataOnExit->setEnabled(false);
    btSaveComponentChanges = add(new TButton("Save Changes", this), "btSaveComponentChanges");
    btSaveComponentChanges->setToolTip("Save Component Details Changes");
    btComponentEditClose = add(new TButton("Close", this), "btComponentEditClose");
    btOpenIconDesigner = add(new TButton(this), "btOpenIconDesigner");
    btDeleteComponent = add(new TButton(this), "btDeleteComponent");
    btBOMRecalculate = add(new TButton(this), "btBOMRecalculate");
    btCopyMarginToSelectedCategory = add(new TButton(this), "btCopyMarginToSelectedCategory");
    btLoadSampleCostItems = add(new TButton(this), "btLoadSampleCostItems");
    cbComponentCategory = add(new TComboBox(this), "cbComponentCategory");
    cbImageFiles = add(new TComboBox(this), "cbImageFiles");
    cbDefaultProductRange = add(new TComboBox(this), "cbDefaultProductRange");
    cbCostItemCategoryFilter = add(new TComboBox(this), "cbCostItemCategoryFilter");
    lbDefaultProductRangeSelect = add(new TLabel(this), "lbDefaultProductRangeSelect");
    imDefaultComponentImage = add(new TLabel(this), "imDefaultComponentImage");
    imDefaultComponentImage->setPixmap(QPixmap::fromImage(defaultComponentSymbol()));
}

void TfmEditComponentDetails::buildSettingsControls() {
    lbDefaultProductRange = new TLabel(this);
    lbDefaultProductRange->setObjectName("lbDefaultProductRange");
    ColourPanel** patches[] = {&pnColour1, &pnColour2, &pnColour3, &pnColour4, &pnColour5,
                               &pnColour6, &pnColour7, &pnColour8, &pnColour9};
    for (int i = 0; i < 9; ++i) {
        *patches[i] = new ColourPanel(this);
        (*patches[i])->setObjectName(QString("pnColour%1").arg(i + 1));
    }
}

ColourPanel* TfmEditComponentDetails::colourPatch(int number) const {
    ColourPanel* const patches[] = {pnColour1, pnColour2, pnColour3, pnColour4, pnColour5,
                                    pnColour6, pnColour7, pnColour8, pnColour9};
    return number >= 1 && number <= 9 ? patches[number - 1] : nullptr;
}

QImage TfmEditComponentDetails::defaultComponentImage() const {
    return imDefaultComponentImage->pixmap().toImage();
}

QImage defaultComponentGlyph() {
    return fmEditComponentDetails ? fmEditComponentDetails->defaultComponentImage()
                                  : defaultComponentSymbol();
}

QImage defaultPlacedComponentPicture() {
    QImage image =
        fmEditComponentDetails ? fmEditComponentDetails->defaultComponentImage() : QImage();
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
    }
    return image.size() == QSize(16, 16) ? image : image.scaled(16, 16);
}
