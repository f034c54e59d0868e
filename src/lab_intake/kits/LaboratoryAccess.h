#pragma once
// Who may work on the laboratory's own screens: a user whose staff row names the laboratory
// (Distrito 10) or a central-level user (district 0). District users are kept out of them and
// of their writes.

#include <QString>

class QWidget;

namespace vetra::lab_intake {

// Read from the logged-in user's staff row and the session's district at each call.
bool laboratoryOrCentralUser();

// The refusal a district user gets.
QString laboratoryOnlyMessage();

// True when the user may go on; otherwise the refusal is shown over parent.
bool mayWorkOnLaboratory(QWidget *parent);

} // namespace vetra::lab_intake
