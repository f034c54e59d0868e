#pragma once
// The lists the spraying screens show beside a bulletin: the district's areas and staff, the
// inquiries, the categories, the operations, and the staff search of the older bulletin.

#include "spraying/records/bulletins/BulletinKey.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::spraying {

// The areas of a district by number (nridedis, nrideaab, dsideaab); q is left unopened.
void prepareDistrictAreas(vetra::db::Query &q, int district);
// The staff of a district by name (cdauxsan, nmauxsan in capitals); q is left unopened.
void prepareDistrictStaff(vetra::db::Query &q, int district);
// Every inquiry with its kind, category, period and year, by number; q is left unopened.
void prepareInquiries(vetra::db::Query &q);
// Opens the inquiries by number: numinca, descinca.
void openInquiryNames(vetra::db::Query &q);
// Opens the canine-survey sample of that code in that inquiry.
void openInquirySample(vetra::db::Query &q, const QVariant &code, const QVariant &inquiry);

// Opens every category by key: id_Borrifacao_Categoria, nome.
void openCategoriesByKey(vetra::db::Query &q);
// Opens every category with its description and status, by key.
void openCategoryListing(vetra::db::Query &q);
// The category search, its conditions appended by the screen.
QString categorySearchSql();

// The operations by number: num_idto_oper, des_oper.
QString operationsSql();


// The houses of the bulletins with the labels of their coded columns and the typist's name; the
// caller appends the conditions.
QString bulletinItemsSql();
// Opens the houses of bulletin with those columns, in orderBy (a fixed column, never a typed
// text) and then by code; no bulletin: none.
void openBulletinItems(vetra::db::Query &q, const BulletinKey *bulletin, const QString &orderBy);

// The older bulletin's staff search by code; it binds :pdistrito and :StrParam.
QStringList staffByCodeLookup();

} // namespace vetra::spraying
