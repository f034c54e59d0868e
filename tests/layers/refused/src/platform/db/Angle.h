#pragma once
// A platform library reaching up into the framework through an angle include.
#include <framework/Session.h>
#include <QString>
