// The program's own catalogue tables (main window and supplier prices window) as one set.
#pragma once

#include "catalogue/catalogue_tables.h"

CatalogueTables mainCatalogueTables();

// The main window's compare range box lists the known product ranges; a chosen range that is
// still one of them stays chosen, without running the box's change handling.
void fillCompareRangeChoices();
