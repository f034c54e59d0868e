#pragma once
// A screen may use its own subsystem's records, but not another subsystem's screens.
#include "delta/records/Rules.h"
#include "epsilon/entry/OtherScreen.h"
