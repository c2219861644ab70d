// What the catalogue's windows share beside the main window's catalogue tables.
#pragma once

class TfmMainForm;
class VirtualTable;

// The chosen type's price, description and symbol in the palette's header, from the current
// vtComponents row.
void showSelectedComponentType(TfmMainForm& form);

// The supplier price matches of the supplier prices window; null before that window exists.
VirtualTable* supplierPriceMatches();

// The main window's compare range box lists the known product ranges; a chosen range that is
// still one of them stays chosen, without running the box's change handling.
void fillCompareRangeChoices();
