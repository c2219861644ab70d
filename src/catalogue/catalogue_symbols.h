// The pictures the program holds itself: the three reserved component symbols (circuit counter,
// measurement marker, cable path junction) and the default component image, all 16 by 16.
#pragma once

#include <QImage>
#include <QString>

QImage circuitCounterSymbol();
QImage measurementMarkerSymbol();
QImage cablePathJunctionSymbol();
QImage defaultComponentSymbol();

// The symbol file names of the reserved types.
inline const QString CircuitCounterSymbolFile = QStringLiteral("Circuit Counter 16x16.bmp");
inline const QString MeasurementMarkerSymbolFile = QStringLiteral("Measurement Marker 16x16.bmp");
inline const QString CablePathJunctionSymbolFile = QStringLiteral("Cable Path Junction 16x16.bmp");
