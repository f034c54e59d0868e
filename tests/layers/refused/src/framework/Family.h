#pragma once
// The framework reaching up into a records library.
#include "alpha/records/A.h"
