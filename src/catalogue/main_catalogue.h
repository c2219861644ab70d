// The program's own catalogue tables (main window and supplier prices window) as one set.
#pragma once

#include "catalogue/catalogue_tables.h"

CatalogueTables mainCatalogueTables();
