/*
 * Prepares the lookups and checks used when a bulletin is entered. The open functions clear a
 * query the caller owns and reopen it with new filters, so the same query can be reused across
 * calls. The other functions run a query of their own and answer from whether a row came back.
 * searchStatement() returns only the head of a search, for the caller to extend.
 */
#include "canine_survey/records/bulletin/FieldBulletin.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vetra::canine_survey {

void FieldBulletin::openStaff(vetra::db::Query &staff, int district)
{
    staff.clear();
    staff.add(QStringLiteral("select cdauxsan, nridedis, UPPER(nmauxsan) as nmauxsan from zk740006"));
    // Staff whose controle is "E" are left out, and the names come back in upper case.
    staff.add(QStringLiteral("where nridedis = :pnridedis and controle <> :pcontrole"));
    staff.add(QStringLiteral("order by nmauxsan"));
    staff.bind(QStringLiteral("pnridedis"), district);
    staff.bind(QStringLiteral("pcontrole"), QStringLiteral("E"));
    staff.open();
}

void FieldBulletin::openAreas(vetra::db::Query &areas, std::optional<int> district)
{
    areas.clear();
    areas.add(QStringLiteral("select nrideaab, dsideaab from zk740030"));
    // Without a district every area is listed, and ordering by nridedis first groups the areas by
    // district.
    if (district) {
        areas.add(QStringLiteral("where nridedis = :pnridedis"));
        areas.bind(QStringLiteral("pnridedis"), *district);
    }
    areas.add(QStringLiteral("order by nridedis, nrideaab"));
    areas.open();
}

void FieldBulletin::openMaterials(vetra::db::Query &m, bool onlyNone, const QString &noneName, int district)
{
    m.close();
    m.clear();
    // distinct is needed because a material linked to several methods of the district would
    // otherwise come back once per link.
    m.add(QStringLiteral("select distinct a.id_tipo_amostra, a.nome from tipo_amostra a"));
    m.add(QStringLiteral("left join tipo_metodo_exame_tipo_amostra b on (a.id_tipo_amostra = b.id_tipo_amostra)"));
    // onlyNone lists just the material named noneName, in any district. Otherwise the condition on
    // b turns the left join into an inner one, so a material with no method in the district is not
    // listed.
    if (onlyNone) {
        m.add(QStringLiteral("where a.nome = :pnome"));
        m.bind(QStringLiteral("pnome"), noneName);
    } else {
        m.add(QStringLiteral("where b.numDistrito = :pnumdistrito"));
        m.bind(QStringLiteral("pnumdistrito"), district);
    }
    m.add(QStringLiteral("order by a.nome"));
    m.open();
}

bool FieldBulletin::numberTaken(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numBoletim from zk740041"));
    q.add(QStringLiteral("where numBoletim = :pnumboletim and numinca = :pnuminca and numdistrito = :pnumdistrito"));
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.open();
    return !q.isEmpty();
}

QVariant FieldBulletin::weekOf(vetra::db::Database &db, const QDate &day)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select dsidesep from zk740007"));
    q.add(QStringLiteral("where :pdsidesep between dtinisep and dtfimsep"));
    // An invalid date binds null, so between matches no week and the result is a null QVariant.
    q.bind(QStringLiteral("pdsidesep"), day.isValid() ? QVariant(day) : QVariant());
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).asVariant();
}

bool FieldBulletin::inInquiryCycle(vetra::db::Database &db, int numinca, const QDate &day)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numinca from zk740040"));
    q.add(QStringLiteral("where numinca = :pnuminca and :pData between dtinicioinca and dtfiminca"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    // The day is bound as a date-time at 00:00, so it is compared from the start of that day, with
    // both bounds inclusive.
    q.bind(QStringLiteral("pData"), QDateTime(day, QTime(0, 0)));
    q.open();
    return !q.isEmpty();
}

QStringList FieldBulletin::searchStatement()
{
    QStringList lines{
        QStringLiteral("select a.numdistrito, a.numboletim, a.dtdigboletim, a.dtcoleta, a.cdauxsandig, "
                       "UPPER(b.nmauxsan) as NomeDigitador,"),
        QStringLiteral("a.cdauxsan1, UPPER(c.nmauxsan) as NomeACE1,"),
        QStringLiteral("a.cdauxsan2, UPPER(d.nmauxsan) as NomeACE2, a.cdauxsan3, UPPER(e.nmauxsan) as NomeACE3, "
                       "a.catboletim,"),
        QStringLiteral("a.numsuperv, UPPER(f.nmauxsan) as NomeEncarregado, a.sitboletim, a.numproto from zk740041 a"),
    };
    // One join of the staff per person the bulletin names, each within the bulletin's district.
    const std::pair<const char *, const char *> people[] = {
        {"b", "a.cdauxsandig"}, {"c", "a.cdauxsan1"}, {"d", "a.cdauxsan2"}, {"e", "a.cdauxsan3"}, {"f", "a.numsuperv"},
    };
    // Each pair expands to a join. For example, {"c", "a.cdauxsan1"} becomes "left join zk740006 c
    // on (a.cdauxsan1 = c.cdauxsan and a.numdistrito = c.nridedis)". Because the join is a left
    // join, a bulletin with an unset person is still listed, with a null name.
    for (const auto &[alias, column] : people)
        lines << QStringLiteral("left join zk740006 %1 on (%2 = %1.cdauxsan and a.numdistrito = %1.nridedis)")
                     .arg(QLatin1String(alias), QLatin1String(column));
    // "where 1=1" lets the caller append every filter as an "and" line without checking whether it
    // is the first.
    lines << QStringLiteral("where 1=1");
    return lines;
}

} // namespace vetra::canine_survey
