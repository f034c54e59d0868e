#pragma once
// A platform library reaching up into the framework.
#include "framework/Session.h"
