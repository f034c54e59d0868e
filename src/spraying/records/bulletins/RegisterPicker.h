#pragma once
// The register rows a bulletin of the categories "AM", "CE" and "RH" names in CodCadastravel:
// sampling areas, census areas and human-case radii of the district, in the canine inquiry of
// the insecticide operation (zk740050.numinca).

#include "spraying/records/bulletins/SprayingBulletins.h"

#include <QList>
#include <QString>

namespace vetra::db {
class Query;
}

namespace vetra::spraying {

struct RegisterColumn
{
    QString field;
    QString title;
};

// The columns the picker shows for a register, the code first; none for CategoryRegister::None.
const QList<RegisterColumn> &registerColumns(CategoryRegister which);

// Opens query on the rows of the register of the district, limited to the canine inquiry of
// operation numIdtoOper; with no register (or an operation without inquiry) no rows.
void openRegisterRows(vetra::db::Query &query, CategoryRegister which, int numIdtoOper, int nridedis);

} // namespace vetra::spraying
