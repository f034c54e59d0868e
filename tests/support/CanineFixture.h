/*
 * Helpers for tests built on CanineDbTest: they insert canine survey bulletins, their samples and
 * the releases that allow a bulletin to be changed, all addressed by the three fields of a
 * BulletinKey, and they read data back through plain queries. The bulletin_screens namespace fixes
 * the district and the month that the screen tests' bulletins share.
 */
#pragma once
// Bulletins and samples of the canine survey for the tests of its rules and screens.

#include "support/StaffFixture.h"

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDateTime>

namespace vetra::test {

namespace bulletin_screens {
// The district of the bulletin screens' fixtures, and a day of the May their bulletins are from.
inline constexpr int district = 2000;
// may(7) gives 2024-05-07; a day that May lacks gives an invalid QDate.
inline QDate may(int day)
{
    return QDate(2024, 5, day);
}
} // namespace bulletin_screens

class CanineDbTest : public StaffDbTest
{
protected:
    // Every bulletin is inserted with sitboletim 0 and category 'AM'; protocol, supervisor and lab
    // are bound from empty QVariants unless given.
    void addBulletin(const canine_survey::BulletinKey &k, const QVariant &numproto = {}, const QVariant &numsuperv = {},
                     const QVariant &codlab = {})
    {
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numproto, numsuperv, codlab, "
                               "sitboletim, catboletim) values (:i, :d, :b, :p, :s, :l, 0, 'AM')"),
                {{QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("p"), numproto},
                 {QStringLiteral("s"), numsuperv},
                 {QStringLiteral("l"), codlab}});
    }
    // The collar size defaults to "NENHUM" when the test does not care about it.
    void addSample(const canine_survey::BulletinKey &k, const QString &code, const QString &collar = QStringLiteral("NENHUM"))
    {
        execSql(db(),
                QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira) "
                               "values (:i, :d, :b, :c, :t)"),
                {{QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("c"), code},
                 {QStringLiteral("t"), collar}});
    }
    // The release id is given by the test, so two releases need different ids; limit goes to
    // dtLimite.
    void addRelease(int id, const canine_survey::BulletinKey &k, const QDateTime &limit)
    {
        execSql(db(),
                QStringLiteral("insert into LiberaAlteracaoBoletim (id_LiberaAlteracaoBoletim, numinca, numdistrito, "
                               "numboletim, dtLimite) values (:id, :i, :d, :b, :l)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("l"), limit}});
    }
    // Ordered by code so the list can be compared with a fixed list; a bulletin with no samples
    // gives an empty one.
    QStringList sampleCodes(const canine_survey::BulletinKey &k)
    {
        QStringList codes;
        for (const QVariantList &row :
             rowsOf(db(),
                    QStringLiteral("select codamostra from zk740042 where numinca = :i and numdistrito = :d and "
                                   "numboletim = :b order by codamostra"),
                    {{QStringLiteral("i"), k.numinca}, {QStringLiteral("d"), k.numdistrito}, {QStringLiteral("b"), k.numboletim}}))
            codes << row.value(0).toString();
        return codes;
    }
    // The first column of sql's first row as an int; a value that is not a number reads as 0.
    int count(const QString &sql) { return scalar(db(), sql).toInt(); }
};

} // namespace vetra::test
