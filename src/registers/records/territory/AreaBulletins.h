#pragma once
// What the area registers (census, sampling, human cases) share: the session's inquiry and the
// count of bulletins booked to an area. Bulletins of several categories keep their area code in
// the same column RaioCensitario, so an area counts only the bulletins of its own category.

#include <QString>
#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::registers {

class AreaBulletins
{
public:
    // Census ("CE"), sampling ("AM") and human-case ("RH") bulletin categories.
    static const QString censusCategory;
    static const QString samplingCategory;
    static const QString humanCaseCategory;
    // Clashes in a row before a numbered save gives up: far more workstations than ever save
    // at once.
    static constexpr int maxNumberingAttempts = 25;

    // The session's canine inquiry vNumInca as a number.
    static int numInca();
    // The highest code of an area register's table within an inquiry and district (0 when it has
    // none); table and codeColumn are fixed names of the code. Runs on query (emptied first,
    // closed after).
    static qint64 highestCode(vetra::db::Query &query, const QString &table, const QString &codeColumn, int numInca,
                              const QVariant &numDistrito);
    // True when some bulletin of category, inquiry and district is booked to area; runs on
    // query (emptied first, closed after).
    static bool used(vetra::db::Query &query, const QString &category, const QVariant &area, int numInca,
                     const QVariant &numDistrito);
};

} // namespace vetra::registers
