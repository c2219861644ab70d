// The fmPlacedComponentsEdit window ("Component Details Edit"): turns the double-clicked placed
// component's picture in quarter turns, edits its special price and comment in place on its
// vtPlacedComponents row, copies them to the same type on the plan, deletes it or opens its cable
// path's details. Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class DbText;
class FieldEditLink;
class TImage;
class VirtualTable;

class TfmPlacedComponentsEdit : public TForm {
    Q_OBJECT
public:
    explicit TfmPlacedComponentsEdit(QWidget* parent = nullptr);

    // The table the data-aware controls show: fmMainForm->vtPlacedComponents.
    VirtualTable* dsPlacedComponents = nullptr;

    DbText* dtComponentDescription = nullptr;
    TImage* imComponentImage = nullptr; // the type's glyph, unturned
    RadioGroup* rgRotateIcon = nullptr; // Tag 1 while the hover sets it
    TPanel* plPriceDetails = nullptr;
    TEdit* edStandardRate = nullptr;
    TEdit* edSpecialPrice = nullptr;
    TEdit* dePriceComment = nullptr;
    TCheckBox* cbCopySpecialPrice = nullptr;
    TCheckBox* cbCopyComment = nullptr;
    TButton* btDeleteComponent = nullptr;
    TButton* btCancel = nullptr;
    TButton* btSelectCablePath = nullptr;
    TButton* btSaveComponentEdit = nullptr;
    // Hidden: the type, and the cleaned special price text while it is copied.
    DbText* dtType = nullptr;
    TLabel* lbPrice = nullptr;
    // The cable paths of the component when it lies on more than one.

    // Prepares the window for the component the mouse entered (its vtPlacedComponents row is
    // current): its type's glyph, unturned, and its turn in rgRotateIcon.
    void ShowHoveredComponent();
    void RelocateComponentsEditWindow();

    void rgRotateIconClick();
    void edSpecialPriceEnter() {}
    void edSpecialPriceExit();
    void btSaveComponentEditClick();
    void btCancelClick();
    void btDeleteComponentClick();
    void btSelectCablePathClick();
    void puSelectCableRunClick(const QString& CablePathID);
    // Loads one cable path into the cable calculations window.
    void GetCablePathDetails(const QString& CablePathID);

protected:
    void FormShow() override;
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FormDeactivate();
    // Writes what was typed into the row; false (and a message) when the special price is not
    // an amount, the row then left as it was.
    bool commitTypedValues();
    // Cancels the row's pending edit and shows its stored values again.
    void dropTypedValues();
    void refreshLinks();
    // Shows the cable calculations window on one of the component's cable paths.
    void openCablePath(const QString& CablePathID);

    FieldEditLink* standardRateLink_ = nullptr;
    FieldEditLink* specialPriceLink_ = nullptr;
    FieldEditLink* commentLink_ = nullptr;
};

extern TfmPlacedComponentsEdit* fmPlacedComponentsEdit;
