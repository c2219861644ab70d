/*
 * Creates the fmPlacedLines window and gives it its object name.
 */
#include "cabling/fm_placed_lines.h"

TfmPlacedLines* fmPlacedLines = nullptr;

TfmPlacedLines::TfmPlacedLines(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlacedLines");
}
