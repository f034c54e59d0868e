#pragma once
// The focus chain helper lives with the shared test support now.

#include "support/TabChain.h"
