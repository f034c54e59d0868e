#pragma once
// What the code administration and the code deletion list read of the laboratory codes
// (zk740045) and their bulletins (zk740041); a code is taken back through
// LabCodeDeletion.h.

#include <QString>
#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::lab_intake {

class LabCodeLists
{
public:
    // Each of these closes query, gives it its statement and opens it.

    // The inquiry's codes of a month and district (the month's code and the district's digit as
    // the code carries them): codlab and dtcodlab, by code.
    static void openCodesOfMonth(vetra::db::Query &query, const QString &monthCode, const QString &districtDigit,
                                 const QVariant &numinca);
    // Every column of the inquiry's bulletins that carry the code, by district and bulletin.
    static void openBulletinsOfCode(vetra::db::Query &query, const QString &code, const QVariant &numinca);

    // The inquiry's codes with who created them (a central-level staff row): codlab, dtcodlab and
    // nmauxsan, sorted by the column given first and then the others.
    enum class CodeOrder { Code, Date, Creator };
    static void openCodesWithCreator(vetra::db::Query &query, const QVariant &numinca, CodeOrder order);
};

} // namespace vetra::lab_intake
