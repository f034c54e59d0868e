#pragma once
// The daily field bulletin's header as the current bulletin screen looks it up: the staff and
// area lists, the materials, whether a number is taken, the week and the inquiry's cycle of a
// collection date, and the team leader's row.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

class FieldBulletin
{
public:
    // The district's active staff (cdauxsan, nridedis, nmauxsan upper case), by name.
    static void openStaff(vetra::db::Query &list, int district);
    // The areas (nrideaab, dsideaab) of the district, or of every district when none.
    static void openAreas(vetra::db::Query &list, std::optional<int> district);
    // The materials (id_tipo_amostra, nome) by name: only the one named noneName, or those of the
    // district's methods.
    static void openMaterials(vetra::db::Query &list, bool onlyNone, const QString &noneName, int district);
    // A bulletin of that number is stored in the inquiry and district.
    static bool numberTaken(vetra::db::Database &db, const BulletinKey &bulletin);
    // The label of the epidemiological week the day falls in (null: none or no day).
    static QVariant weekOf(vetra::db::Database &db, const QDate &day);
    // The day lies in the inquiry's cycle.
    static bool inInquiryCycle(vetra::db::Database &db, int numinca, const QDate &day);
    // The bulletin search's statement up to "where 1=1": the bulletin with the names of the
    // people it names; the search adds its conditions.
    static QStringList searchStatement();
};

} // namespace vetra::canine_survey
