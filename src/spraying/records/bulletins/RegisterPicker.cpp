/*
 * Supplies the register picker with a column layout per CategoryRegister and opens a query on the
 * matching register rows. The field names in registerColumns are the column names that
 * openRegisterRows' selects produce, with census aliased to match. The two switches cover the same
 * cases, so a register added to one must be added to the other.
 */
#include "spraying/records/bulletins/RegisterPicker.h"

#include "platform/db/Query.h"

namespace vetra::spraying {

// The lists are built once and returned by reference. None, and any value the switch does not
// handle, gets the empty list.
const QList<RegisterColumn> &registerColumns(CategoryRegister which)
{
    static const QList<RegisterColumn> sampling{{QStringLiteral("codAmostral"), QStringLiteral("Código:")},
                                                {QStringLiteral("nome"), QStringLiteral("Nome:")},
                                                {QStringLiteral("obs"), QStringLiteral("OBS:")},
                                                {QStringLiteral("ano"), QStringLiteral("Ano:")}};
    static const QList<RegisterColumn> census{{QStringLiteral("CodCen"), QStringLiteral("Código:")},
                                              {QStringLiteral("nome"), QStringLiteral("Nome:")},
                                              {QStringLiteral("obs"), QStringLiteral("OBS:")},
                                              {QStringLiteral("ano"), QStringLiteral("Ano:")}};
    static const QList<RegisterColumn> radius{{QStringLiteral("codRaio"), QStringLiteral("Código:")},
                                              {QStringLiteral("descricao"), QStringLiteral("Descrição:")},
                                              {QStringLiteral("tipoLograd"), QStringLiteral("Tipo Lograd.:")},
                                              {QStringLiteral("Logradouro"), QStringLiteral("Logradouro:")},
                                              {QStringLiteral("numero"), QStringLiteral("numero:")},
                                              {QStringLiteral("complemento"), QStringLiteral("Complemento:")},
                                              {QStringLiteral("nrideaab"), QStringLiteral("Aréa:")},
                                              {QStringLiteral("bairro"), QStringLiteral("Bairro:")},
                                              {QStringLiteral("numquart"), QStringLiteral("Quadra:")}};
    static const QList<RegisterColumn> none;
    switch (which) {
    case CategoryRegister::Sampling:
        return sampling;
    case CategoryRegister::Census:
        return census;
    case CategoryRegister::HumanRadius:
        return radius;
    case CategoryRegister::None:
        break;
    }
    return none;
}

// The query is closed and cleared first, so the same object can be reopened for another register.
// After the register's own select, a shared where clause limits rows to the district and the
// operation's inquiry, and they are sorted by the first column, the code.
void openRegisterRows(db::Query &query, CategoryRegister which, int numIdtoOper, int nridedis)
{
    query.close();
    query.clear();
    switch (which) {
    case CategoryRegister::Sampling:
        query.add(QStringLiteral(" select codAmostral ,nome ,obs , ano "));
        query.add(QStringLiteral(" from amostral "));
        break;
    case CategoryRegister::Census:
        // A census area keeps a description and no year of its own: the year is its inquiry's.
        query.add(QStringLiteral(" select c.codCen as CodCen, c.nome as nome, c.Descricao as obs, i.anoReferencia as ano "));
        query.add(QStringLiteral(" from censitario c left join zk740040 i on i.numinca = c.numinca "));
        break;
    case CategoryRegister::HumanRadius:
        query.add(QStringLiteral(" select codRaio,descricao, tipoLograd, Logradouro, numero, complemento, "));
        query.add(QStringLiteral(" nrideaab, bairro, numquart  from raio "));
        break;
    case CategoryRegister::None:
        // None still opens a result with the sampling columns but a condition that is never true,
        // so the picker gets columns and zero rows, and no parameters are bound.
        query.add(QStringLiteral(" select codAmostral ,nome ,obs , ano from amostral where 1=2 "));
        query.open();
        return;
    }
    // Census columns take the c. prefix because the joined zk740040 also has a numinca column; the
    // other registers read a single table and need no prefix.
    const QString qualifier = which == CategoryRegister::Census ? QStringLiteral("c.") : QString();
    // The operation's own canine inquiry, not its number.
    query.add(QStringLiteral(" where ") + qualifier
              + QStringLiteral("numinca = (select o.numinca from zk740050 o where o.NUM_IDTO_OPER = :poper)"));
    query.add(QStringLiteral(" and ") + qualifier + QStringLiteral("numDistrito = :pdistrito"));
    query.add(QStringLiteral(" order by 1"));
    query.bind(QStringLiteral("poper"), numIdtoOper);
    query.bind(QStringLiteral("pdistrito"), nridedis);
    query.open();
}

} // namespace vetra::spraying
