// The fmCableCalculations window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class VirtualTable;

class TfmCableCalculations : public TForm {
    Q_OBJECT
public:
    explicit TfmCableCalculations(QWidget* parent = nullptr);

    // The cable-path lines of the last plan drawn, side by side (refilled by every plan paint and
    // export image); ordered by ComponentIDs.
    VirtualTable* vtCableLines = nullptr;

    // ---- the plan scale and cable lengths (cable_lengths.cpp)
    // Hidden: the marker distance of the plan measured last, in whole pixels ("-1": no markers).
    TLabel* lbMarkerDistance = nullptr;
    // The rows of the path shown: components and segments ("LineEnd" + first end's LineTag).
    VirtualTable* vtCablePathJunctions = nullptr;
    // Measures the distance between plan TabNo's first two measurement markers, publishes it in
    // lbMarkerDistance and warns when the markers are missing or too close.
    void DistanceBetweenMeasurementMarkersOnPlan(int TabNo);
    // lbMarkerDistance read back (-1 when it holds no number).
    int MarkerDistance() const;
    // Writes the metres of each segment of the path into its vtCablePathJunctions row and returns
    // the sum of CableLength over all rows.
    double GetCableRunLength(const QString& CablePathID);

private:
    void buildScaleControls();
};

extern TfmCableCalculations* fmCableCalculations;
