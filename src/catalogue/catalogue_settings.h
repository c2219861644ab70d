// The settings the catalogue reads: the settings window's through the settings face, and the
// default product range the component editor holds.
#pragma once

#include "services/settings_face.h"

#include <QString>

QString defaultProductRange(); // fmEditComponentDetails.lbDefaultProductRange
// Both its labels: the editor's and the project page's lbProjectDetailsDefaultsProductRange.
void setDefaultProductRange(const QString& range);
