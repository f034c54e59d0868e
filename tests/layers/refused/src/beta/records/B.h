#pragma once
#include "alpha/records/A.h"
