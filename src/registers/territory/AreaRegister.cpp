/*
 * Implements the shared part of the area registers. The listing filter, the numbering, the inquiry
 * stamp and the delete guard all scope rows by the session's inquiry (NumInca). Listing and
 * numbering also scope by district.
 */
#include "registers/territory/AreaRegister.h"

#include "platform/db/Query.h"
#include "registers/records/territory/AreaBulletins.h"
#include "framework/Session.h"


namespace vetra::registers {

namespace {

using vetra::framework::session;

const QString numIncaColumn = QStringLiteral("NumInca");
const QString districtColumn = QStringLiteral("NumDistrito");

} // namespace

AreaRegister::AreaRegister(int formNumber, const Table &table, const QString &caption, const Bulletins &bulletins,
                           QWidget *parent)
    : ActionListScreen(formNumber, table, parent)
    , m_bulletins(bulletins)
{
    setNewRowOnEmptyList(true);
    setWindowTitle(caption + QStringLiteral("  - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));

    useDeletarCaptions();
}

int AreaRegister::numInca()
{
    return AreaBulletins::numInca();
}

int AreaRegister::sessionDistrict()
{
    // The value is trimmed and then read as an integer, so " 12 " gives 12; a blank or non-numeric
    // value gives 0.
    return session().vNridedis.trimmed().toInt();
}

// Adds to the base screen's conditions: always the inquiry, and also the session district unless a
// member overrides listsEveryDistrict to return true.
void AreaRegister::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << numIncaColumn + QStringLiteral(" = :pnuminca");
    params.insert(QStringLiteral("pnuminca"), numInca());
    if (!listsEveryDistrict()) {
        conditions << districtColumn + QStringLiteral(" = :pnumdistrito");
        params.insert(QStringLiteral("pnumdistrito"), sessionDistrict());
    }
}

void AreaRegister::actAlterarExecute()
{
    if (!qryPrincipal().isEmpty())
        ActionListScreen::actAlterarExecute();
}

void AreaRegister::fillRecord(bool inserting, const QDateTime &)
{
    if (inserting)
        qryPrincipal().field(numIncaColumn).setValue(numInca());
}

// Uses the district already on the row, so that field must be filled before numbering. For
// example, if the highest code for inquiry 5 and district 2 is 7, the new area gets 8.
qint64 AreaRegister::newKey()
{
    return AreaBulletins::highestCode(qryAuxiliar(), table().name, table().newKeyColumn, numInca(),
                                      qryPrincipal().field(districtColumn).asVariant())
        + 1;
}

QVariantList AreaRegister::numberingScope()
{
    return {numInca(), qryPrincipal().field(districtColumn).asVariant()};
}

int AreaRegister::keyAttempts() const
{
    return boundedKeyAttempts;
}

// Checks bulletins of this register's category against the current row's code, inquiry and
// district. It returns true, after showing the register's own message, to stop the deletion.
bool AreaRegister::deleteRefused()
{
    vetra::db::Query &q = qryPrincipal();
    const bool used = AreaBulletins::used(qryAuxiliar(), m_bulletins.category, q.field(table().newKeyColumn).asVariant(),
                                          numInca(), q.field(districtColumn).asVariant());
    if (used)
        info(m_bulletins.usedMessage);
    return used;
}

} // namespace vetra::registers
