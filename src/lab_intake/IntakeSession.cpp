/*
 * Turns the session's inquiry and district codes, held as text and trimmed here, into the numbers
 * the intake screens query with.
 */
#include "lab_intake/IntakeSession.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vetra::lab_intake {

QVariant sessionInquiry()
{
    bool ok = false;
    const int numinca = vetra::framework::session().vNumInca.trimmed().toInt(&ok);
    return ok ? QVariant(numinca) : QVariant();
}

int inquiryNumber()
{
    return vetra::framework::session().vNumInca.trimmed().toInt();
}

int sessionDistrict()
{
    return vetra::framework::session().vNridedis.trimmed().toInt();
}

int sessionDistrictDigit()
{
    const QString code = vetra::framework::session().vNridedis2.trimmed();
    // A code starting with "3" gives 3000; an empty code, or one whose first character is no
    // digit, gives 0.
    return code.isEmpty() ? 0 : code.left(1).toInt() * 1000;
}

} // namespace vetra::lab_intake
