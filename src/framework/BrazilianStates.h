#pragma once
// The state lists of the address fields.

#include <QStringList>

namespace vetra::framework {

// The home state of the deployment.
QString homeState();
// The 27 abbreviations: the home state first, then the others ordered by the state's name.
QStringList stateAbbreviations();

} // namespace vetra::framework
