// The pictures the program holds itself: the three reserved component symbols (circuit counter,
// measurement marker, cable path junction) and the default component image, all 16 by 16.
#pragma once

#include <QImage>
#include <QString>

QImage circuitCounterSymbol();
QImage measurementMarkerSymbol();
QImage cablePathJunctionSymbol();
// The one picture shown for a type whose symbol file is missing or cannot be read.
QImage defaultComponentSymbol();

// A type's symbol file (GlyphImageFile, in the component image folder) as stored; null when it
// is missing or no picture. Files are read once and kept in one cache for the program while each
// file's time of change and size stay the same.
QImage componentSymbolFile(const QString& glyphImageFile);
// The symbol as lists show it: the file as stored, or the default symbol.
QImage componentSymbol(const QString& glyphImageFile);
// The symbol as a placed component shows it: the file at glyphSize x glyphSize, or the default
// symbol when the file is missing or the type has no glyph size.
QImage placedComponentSymbol(const QString& glyphImageFile, int glyphSize);
// Looks at the symbol files again from here on: called where a batch of symbols starts (a plan
// page built, a list shown), so a file changed since is read anew.
void refreshComponentSymbols();

// Makes sure the symbol file at path (stored form) holds a picture that loads: a missing file, or
// one that does not load (left empty by a full disk, damaged), is written anew from image through
// the atomic writer. False, with the reason in error, when that write fails.
bool ensureSymbolFile(const QString& path, const QImage& image, QString* error = nullptr);

// The symbol file names of the reserved types.
inline const QString CircuitCounterSymbolFile = QStringLiteral("Circuit Counter 16x16.bmp");
inline const QString MeasurementMarkerSymbolFile = QStringLiteral("Measurement Marker 16x16.bmp");
inline const QString CablePathJunctionSymbolFile = QStringLiteral("Cable Path Junction 16x16.bmp");
