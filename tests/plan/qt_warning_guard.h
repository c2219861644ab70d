// The plan tests use the shared warning guard of the test main.
#pragma once

#include "support/qt_warnings.h"
