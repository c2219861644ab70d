#include "cabling/fm_line_configuration.h"

TfmLineConfiguration* fmLineConfiguration = nullptr;

TfmLineConfiguration::TfmLineConfiguration(QWidget* parent) : TForm(parent) {
    setObjectName("fmLineConfiguration");
    buildSettingsControls();
}

void TfmLineConfiguration::buildSettingsControls() {
    edLineWidth = new TEdit(this);
    edLineWidth->setObjectName("edLineWidth");
    cbLineColour = new ColourBox(this);
    cbLineColour->setObjectName("cbLineColour");
    cbLineStyle = new TComboBox(this);
    cbLineStyle->setObjectName("cbLineStyle");
    cbLineStyle->addItems(
        {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line", "Dash-Dot-Dot Line"});
    cbLinePath = new TComboBox(this);
    cbLinePath->setObjectName("cbLinePath");
    cbLinePath->addItems({"Corner (Horiz-Vert)", "Corner (Vert-Horiz)", "Direct",
                          "Dog-Leg (Horiz-Vert)", "Dog-Leg (Vert-Horiz)", "Rectangle",
                          "Rectangle + Text", "Connection Curve", "Image", "Rectangle + Memo",
                          "Cable Path", "Component Label", "Plan Measurements"});
    cbTextFontName = new TComboBox(this);
    cbTextFontName->setObjectName("cbTextFontName");
    cbTextFontName->addItems(installedScreenFontNames());
    cbTextFontSize = new TComboBox(this);
    cbTextFontSize->setObjectName("cbTextFontSize");
    cbTextFontSize->addItems(
        {"8", "9", "10", "12", "14", "16", "18", "20", "24", "30", "36", "48"});
}
