/*
 * Opens frontage and street-view look-ups on a caller's query, adding one condition for each
 * filter that is set. A frontage is joined with every name sequence of its street, so a street
 * with a former name gives two rows per frontage.
 */
#include "registers/records/streets/StreetFrontageSearch.h"

#include "platform/db/Query.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace vetra::registers {

void StreetFrontageSearch::openActive(vetra::db::Query &q, const QVariant &quadra, const QVariant &setor)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select a.NUM_SETR, a.NUM_QUDR, a.IND_LADO_LOGR,"));
    q.add(QStringLiteral(" b.num_sequ_logr, b.NUM_LOGR, b.TIP_LOGR, b.nom_logr"));
    q.add(QStringLiteral(" from padrao.testada a"));
    q.add(QStringLiteral(" inner join padrao.LogradouroNome b on (a.NUM_LOGR = b.NUM_LOGR)"));
    q.add(QStringLiteral(" where a.sit_regt = 'A'"));
    // A null value leaves that filter out; any other value, even an empty string, is bound as
    // given.
    if (!quadra.isNull()) {
        q.add(QStringLiteral(" and a.num_qudr = :pquadra"));
        q.bind(QStringLiteral("pquadra"), quadra);
    }
    if (!setor.isNull()) {
        q.add(QStringLiteral(" and a.num_setr = :psetor"));
        q.bind(QStringLiteral("psetor"), setor);
    }
    q.open();
}

void StreetFrontageSearch::openFrontages(vetra::db::Query &qry, const Filters &f, const QString &orderBy)
{
    // The text and the bindings are gathered separately and applied only after close and clear.
    // "where 1 = 1" lets every filter begin with "and". The left join keeps a frontage whose
    // official neighbourhood has no Bairro row, with NOM_BAIR null.
    QStringList lines{
        QStringLiteral("select c.NOM_BAIR, a.NUM_SETR, a.NUM_QUDR,"),
        QStringLiteral(" b.num_sequ_logr, b.NUM_LOGR, b.TIP_LOGR, b.nom_logr"),
        QStringLiteral(" from padrao.testada a"),
        QStringLiteral(" inner join padrao.LogradouroNome b on (a.NUM_LOGR = b.NUM_LOGR)"),
        QStringLiteral(" left join padrao.Bairro c on (a.NUM_BAIR_OFIC = c.NUM_BAIR)"),
        QStringLiteral(" where 1 = 1"),
    };
    QList<QPair<QString, QVariant>> values;
    if (!f.setor.isNull()) {
        lines << QStringLiteral(" and a.NUM_SETR = :psetor");
        values.append({QStringLiteral("psetor"), f.setor});
    }
    if (!f.quadra.isNull()) {
        lines << QStringLiteral(" and a.NUM_QUDR = :pquadra");
        values.append({QStringLiteral("pquadra"), f.quadra});
    }
    if (!f.codLograd.isNull()) {
        lines << QStringLiteral(" and b.NUM_LOGR = :pcodlograd");
        values.append({QStringLiteral("pcodlograd"), f.codLograd});
    }
    if (!f.lograd.isEmpty()) {
        lines << QStringLiteral(" and UPPER(b.nom_logr) like UPPER(:plograd) escape '\\'");
        values.append({QStringLiteral("plograd"), StreetViewSearch::containsPattern(f.lograd)});
    }
    // orderBy is pasted into the statement as given, so it must be column text the query
    // understands.
    lines << QStringLiteral(" order by ") + orderBy;

    qry.close();
    qry.clear();
    for (const QString &line : lines)
        qry.add(line);
    for (const auto &[name, value] : values)
        qry.bind(name, value);
    qry.open();
}

void StreetFrontageSearch::openViewStreetTypes(vetra::db::Query &q)
{
    // Each type appears once and in sorted order, ready for a type filter list.
    q.setSql(QStringLiteral("select distinct TIP_LOGR from padrao.PesquisaLograd order by TIP_LOGR"));
    q.open();
}

void StreetFrontageSearch::openView(vetra::db::Query &q, const ViewFilters &f, const QString &orderBy)
{
    q.close();
    q.clear();
    q.add(QStringLiteral(" SELECT NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR,"));
    q.add(QStringLiteral(" NOM_LOGR, NUM_BAIR, TIP_BAIR, NOM_BAIR"));
    q.add(QStringLiteral(" FROM padrao.PesquisaLograd where 1=1"));
    // Here empty text, not null, turns a filter off. The code is bound as a number, and text that
    // is not a number becomes 0.
    if (!f.codigo.isEmpty()) {
        q.add(QStringLiteral(" and NUM_LOGR = :pcodigo"));
        q.bind(QStringLiteral("pcodigo"), f.codigo.toLongLong());
    }
    // The type must match exactly, while street and neighbourhood names are compared in upper case
    // through containsPattern's pattern.
    if (!f.tipo.isEmpty()) {
        q.add(QStringLiteral(" and TIP_LOGR = :ptipo"));
        q.bind(QStringLiteral("ptipo"), f.tipo);
    }
    if (!f.lograd.isEmpty()) {
        q.add(QStringLiteral(" and UPPER(NOM_LOGR) like UPPER(:plograd) escape '\\'"));
        q.bind(QStringLiteral("plograd"), StreetViewSearch::containsPattern(f.lograd));
    }
    if (!f.bairro.isEmpty()) {
        q.add(QStringLiteral(" and UPPER(NOM_BAIR) like UPPER(:pbairro) escape '\\'"));
        q.bind(QStringLiteral("pbairro"), StreetViewSearch::containsPattern(f.bairro));
    }
    // With no order given, the rows come in whatever order the view returns.
    if (!orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + orderBy);
    q.open();
}

} // namespace vetra::registers
