#pragma once
// Two records libraries that need each other.
#include "beta/records/B.h"
