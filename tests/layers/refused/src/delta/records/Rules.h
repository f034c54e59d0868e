#pragma once
// Records reaching up into a screen of their own subsystem.
#include "delta/entry/EntryScreen.h"
