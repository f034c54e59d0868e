/*
 * Runs the read-only queries behind the search screens' lists and fields. Each function sets its
 * statement and binds its values by name. Some return what they read: lists in key order, periods
 * as DateSpan. The open… functions instead leave the caller's query open for the caller to walk.
 */
#include "canine_survey/records/search/CanineSearchLists.h"

#include "platform/db/Query.h"

#include <QStringList>
#include <QVariantMap>

namespace vetra::canine_survey {

QStringList resultTypeNames(db::Database &db)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select nome from tipo_resultado order by Id_Tipo_resultado"));
    q.open();
    QStringList names;
    // Rows are read by index up to recordCount, so the list keeps the query's order: the first
    // name is that of the lowest Id_Tipo_resultado.
    for (int r = 0; r < q.recordCount(); ++r)
        names << q.value(r, 0).toString();
    return names;
}

QStringList sampleTypeItems(db::Database &db)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select id_tipo_amostra, nome from tipo_amostra order by id_tipo_amostra"));
    q.open();
    QStringList items;
    for (int r = 0; r < q.recordCount(); ++r)
        items << q.value(r, 0).toString() + QStringLiteral(" - ") + q.value(r, 1).toString().trimmed();
    return items;
}

std::optional<DateSpan> inquiryPeriod(db::Database &db, int numinca)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select dtinicioinca, dtfiminca from zk740040 where numinca = :n"));
    q.bind(QStringLiteral("n"), numinca);
    q.open();
    // An inquiry number with no row gives nothing rather than two invalid dates.
    if (q.isEmpty())
        return std::nullopt;
    // Only the first row is read, its first column being the start and its second the end.
    return DateSpan{q.value(0, 0).toDate(), q.value(0, 1).toDate()};
}

DateSpan inquiriesSpan(db::Database &db, const QList<int> &numincas)
{
    QStringList names;
    QVariantMap values;
    // Each inquiry gets its own placeholder: the list [12, 15] gives "in (:pInca0, :pInca1)", with
    // 12 bound to pInca0 and 15 to pInca1.
    for (int i = 0; i < numincas.size(); ++i) {
        names << QStringLiteral(":pInca") + QString::number(i);
        values.insert(QStringLiteral("pInca") + QString::number(i), numincas.at(i));
    }
    db::Query q(db);
    q.setSql(QStringLiteral("select min(dtinicioinca) as dtinicioinca, max(dtfiminca) as dtfiminca from zk740040 "
                            "where numinca in (")
             + names.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // Values are bound by name, so the map's sorted key order, which puts pInca10 before pInca2,
    // does not matter.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    // The aggregate always yields one row; when no inquiry matches, both values are null and
    // convert to invalid dates.
    return {q.value(0, 0).toDate(), q.value(0, 1).toDate()};
}

void openInquiriesNewestFirst(db::Query &q)
{
    // The statement is opened on the caller's query, and the caller reads the rows; the highest
    // numinca comes first.
    q.setSql(QStringLiteral("select numinca, descinca, tipoinca from zk740040 order by numinca desc"));
    q.open();
}

void openCategoryRegisters(db::Query &q, const QVariant &numinca, const QVariant &district)
{
    // Four registers are stacked into one result with the same six columns. tabela marks each
    // row's source (CE, AM, CC or TC), and the same two named values filter every branch.
    q.setSql(QStringLiteral(
        "select 'CE' as tabela, numinca, NumDistrito, CodCen as id, upper(Nome) as Nome, Descricao from Censitario "
        "where NumInca = :pInca and NumDistrito = :pDist "
        "union all select 'AM' as tabela, numinca, NumDistrito, CodAmostral as id, upper(Nome) as Nome, obs as Descricao "
        "from Amostral where NumInca = :pInca and NumDistrito = :pDist "
        "union all select 'CC' as tabela, numinca, NumDistrito, Id_censitario_coleira as id, upper(Nome) as Nome, Descricao "
        "from censitario_coleira where NumInca = :pInca and NumDistrito = :pDist "
        "union all select 'TC' as tabela, numinca, NumDistrito, Id_troca_coleira as id, upper(Nome) as Nome, Descricao "
        "from troca_coleira where NumInca = :pInca and NumDistrito = :pDist"));
    q.bind(QStringLiteral("pInca"), numinca);
    q.bind(QStringLiteral("pDist"), district);
    q.open();
}

} // namespace vetra::canine_survey
