#pragma once
#include "platform/db/Query.h"
