// The program may include every library, but as <folder>/<Header>.h.
#include "Main.h"
#include "gamma/records/C.h"
