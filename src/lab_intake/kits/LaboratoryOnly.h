#pragma once
// The laboratory's own screens are for laboratory and central users (the rule is the intake
// records'); a district user gets the refusal and neither opens nor writes through them.

#include <QString>

class QWidget;

namespace vetra::lab_intake {

// True when the logged-in user may go on; otherwise the refusal is shown over parent.
bool mayWorkOnLaboratory(QWidget *parent);

} // namespace vetra::lab_intake
