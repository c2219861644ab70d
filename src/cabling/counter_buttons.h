// The buttons that show the entries of a counter substitution list, on the circuit counter page of
// the palette and in the substitution window alike.
#pragma once

#include "platform/widgets/tagged.h"

#include <QString>

class QFontMetrics;
class VirtualTable;

// The button of entry position (from 1) of a list, for the type the entry names: Tag = the type,
// the type's picture right of the caption "position > description" fitted to width, the
// description as hint and the height of the picture + 8. A type the catalogue lacks shows the
// default component picture, the hint "Unknown Component" and no caption. Clicking it does
// nothing. fullCaption receives the unfitted caption.
TSpeedButton* counterEntryButton(const VirtualTable& components, int position, const QString& entry,
                                 int width, const QFontMetrics& metrics,
                                 QString* fullCaption = nullptr);

// A caption fitted beside a picture of pictureWidth on a button of width, in the given font.
QString fittedButtonCaption(const QString& caption, int width, int pictureWidth,
                            const QFontMetrics& metrics);
