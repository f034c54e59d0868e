#pragma once
// The Qt headers most sources include; kept small so that loading it stays cheap. The libraries
// without widgets have the same less <QWidget> (vetra_pch_core.h).
#include "vetra_pch_core.h"
#include <QWidget>
