// A test reaching into another test folder for its fixture, and one shared the right way.
#include "two/TwoFixture.h"
#include "support/Shared.h"
#include "OwnFixture.h"
#include "alpha/records/A.h"
