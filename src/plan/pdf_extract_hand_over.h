// Where a PDF extraction hands over to the plan picture import editor and gets the main window
// back from it.
#pragma once

#include <QString>

// Opens the import editor with a page file ("#": nothing to open).
void openPdfPageInImportEditor(const QString& file);
// Hides the component palette and the toolbar as the editor's opening does.
void hidePaletteForPdfExtract();
// Gives the main window back as the editor's closing does.
void giveMainWindowBackAfterPdfExtract();
