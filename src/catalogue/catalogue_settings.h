// The settings the catalogue reads, from the settings controls that hold them.
#pragma once

#include <QString>

QString componentSuiteFileName();  // edComponentConfigurationFilename
QString componentImageFolder();    // edLocationOfComponentImageFiles
bool componentHintsShown();        // cbComponentHints
bool pricingSuppressed();          // cbSuppressPricing
bool componentImagesUserManaged(); // rgComponentIconManagement on its second item
QString defaultProductRange();     // fmEditComponentDetails.lbDefaultProductRange
// Both its labels: the editor's and the project page's lbProjectDetailsDefaultsProductRange.
void setDefaultProductRange(const QString& range);
bool deletedFilesRecycled(); // cbRecycleDeletedFiles
