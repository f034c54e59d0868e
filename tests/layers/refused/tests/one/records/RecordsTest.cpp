// A test in a sub-folder: its own folder's fixtures, wherever they sit, are allowed; another
// test folder's are refused, also from that folder's own sub-folders.
#include "two/TwoFixture.h"
#include "two/entry/EntryFixture.h"
#include "RecordsFixture.h"
#include "../OwnFixture.h"
#include "one/OwnFixture.h"
#include "support/Shared.h"
