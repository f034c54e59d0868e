#pragma once
// One way only: no cycle.
#include "alpha/records/A.h"
