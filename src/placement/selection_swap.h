// The rules of swapping the selected components' type: whether the question about special prices
// and comments is asked, and what a row of the placed components or of the selection takes from
// its new type.
#pragma once

#include "common/currency.h"

#include <QString>

class VirtualTable;

// True when a selection row has a special price other than 0 or a price comment.
bool membersHavePricesOrComments(const VirtualTable& rows);

// What a component takes from its new type.
struct SwapType {
    int id = 0;
    QString description;
    int glyphSize = 0;
    Currency standardRate;
};
// The type that is the current row of the component types.
SwapType swapTypeOf(const VirtualTable& types);

// Writes the type into row (in edit state): its number, description, symbol size and standard
// rate, the rotation 0 and, unless keepPrices, no special price and no comment. A row with a
// counter field marks a circuit counter as such and any other type with 0.
void writeSwappedType(VirtualTable& row, const SwapType& type, bool keepPrices);
