/*
 * Builds the statement of the older spraying search. Each non-blank filter adds one condition with
 * its own named parameter to a SearchCondition, and the period adds two date markers. select() and
 * fromWhere() join the fixed select list, the from-part, the conditions and the period. values()
 * and bindTo() supply every marker's value. The totals reuse fromWhere() under a sum, and result()
 * packages the ordered select, its values and the row count for the export.
 */
#include "spraying/records/search/OlderSprayingSearch.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "registers/records/territory/BlockNumber.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/search/SprayingSearch.h"

#include <QSet>

using vetra::framework::SearchCondition;
using vetra::framework::SearchMatch;

namespace vetra::spraying {

namespace {

// "case c.numsitu when 0 then '0 - Casa trabalhada' ... end": the texts come from the fixed list.
QString situationText()
{
    QString text = QStringLiteral("case c.numsitu");
    // The first space-separated word of each item is the when-value and the whole item is the
    // text, e.g. "0 - Casa trabalhada" gives "when 0 then '0 - Casa trabalhada'". The items are
    // written into the SQL as literals, not bound.
    for (const QString &item : situationItems())
        text += QStringLiteral(" when %1 then '%2'").arg(item.section(QLatin1Char(' '), 0, 0), item);
    return text + QStringLiteral(" end");
}

// Built once on first call. Its aliases are the names the export reads through its own column
// list, so an alias renamed here breaks the export's column check.
const QString &selectList()
{
    // Lower-case names on both engines; the house's own typist, date and register code are told
    // apart from the header's by their "item_" names.
    static const QString text =
        QStringLiteral("select a.num_idto_oper as num_idto_oper, b.des_oper as des_oper, "
                       "b.dat_inic_oper as dat_inic_oper, b.dat_fim_oper as dat_fim_oper, b.numinca as numinca, "
                       "a.numbole as numbole, a.nridedis as nridedis, c.areabrg as areabrg, c.datborr as datborr, "
                       "c.agesani as agesani, c.semepid as semepid, c.catbole as catbole, c.numsupe as numsupe, "
                       "c.numdigi as numdigi, c.datdigi as datdigi, c.numsitu as numsitu, c.emirela as emirela, "
                       "c.codcadastravel as codcadastravel, c.modificadopor as modificadopor, "
                       "c.modificadiem as modificadiem, a.seqbole as seqbole, a.codamp as codamp, "
                       "a.codampinq as codampinq, a.numquat as numquat, a.nomprop as nomprop, a.codlogr as codlogr, "
                       "a.seqlogr as seqlogr, a.tiplogr as tiplogr, a.deslogr as deslogr, a.numende as numende, "
                       "a.numapto as numapto, a.quacarg as quacarg, a.proutil as proutil, a.uniborr as uniborr, "
                       "a.motirec as motirec, a.obsborr as obsborr, a.numdigi as item_numdigi, "
                       "a.datdigi as item_datdigi, a.codcadastravel as item_codcadastravel, "
                       "a.situacaoboletim as situacaoboletim, ")
        + situationText() + QStringLiteral(" as calnumsitu");
    return text;
}

// "where 1=1" lets every later condition begin with " and ". The period test on c.datborr is false
// for a house without a c row, so the left join to zk740051 still drops such houses.
const QString fromPart = QStringLiteral(
    " from zk740052 a"
    " left outer join zk740050 b on (b.num_idto_oper = a.num_idto_oper)"
    " left outer join zk740051 c on (c.num_idto_oper = a.num_idto_oper"
    " and c.numbole = a.numbole and c.nridedis = a.nridedis)"
    " where 1=1");

// The values of these two markers come from values(), which always supplies both.
const QString periodCondition = QStringLiteral(" and (c.datborr between :dataInicia and :dataFim)");

void addNumber(SearchCondition &condition, const QString &column, const QString &param, const QString &typed)
{
    const QString value = typed.trimmed();
    // For example " 42 " binds 42; text that is not a number throws from toInt.
    if (!value.isEmpty())
        condition.add(column + QStringLiteral(" = :") + param, {{param, vetra::ui::toInt(value)}});
}

// Typed codes compare without regard to case, as the server did.
void addCode(SearchCondition &condition, const QString &column, const QString &param, const QString &typed)
{
    const QString value = typed.trimmed();
    // Both sides are upper-cased, so "ab1" finds "AB1".
    if (!value.isEmpty())
        condition.add(QStringLiteral("UPPER(%1) = UPPER(:%2)").arg(column, param), {{param, value}});
}

void addPart(SearchCondition &condition, const QString &column, const QString &param, const QString &typed)
{
    const QString value = typed.trimmed();
    if (!value.isEmpty()) {
        // The typed text may match anywhere in the column, with case ignored.
        condition.add(QStringLiteral("UPPER(%1) LIKE UPPER(:%2) ESCAPE '\\'").arg(column, param),
                      {{param, SearchCondition::likePattern(value, SearchMatch::AnyPart)}});
    }
}

// The digit a list item starts with ("1 - Peri" -> 1).
void addListCode(SearchCondition &condition, const QString &column, const QString &param, const QString &item)
{
    const QString value = item.trimmed();
    if (!value.isEmpty())
        condition.add(column + QStringLiteral(" = :") + param, {{param, vetra::ui::toInt(value.left(1))}});
}

} // namespace

OlderSprayingSearchStatement OlderSprayingSearchStatement::build(const OlderSprayingSearchFilter &f, int ownDistrict)
{
    OlderSprayingSearchStatement s;
    SearchCondition &c = s.m_condition;
    addCode(c, QStringLiteral("a.seqbole"), QStringLiteral("pAmostra"), f.itemCode);
    addNumber(c, QStringLiteral("c.numbole"), QStringLiteral("pBoletim"), f.bulletin);
    // A district user's own district replaces whatever the district list holds.
    if (ownDistrict != 0)
        c.add(QStringLiteral("c.nridedis = :pDistrito"), {{QStringLiteral("pDistrito"), ownDistrict}});
    else
        addNumber(c, QStringLiteral("c.nridedis"), QStringLiteral("pDistrito"), f.district.left(4));
    addNumber(c, QStringLiteral("c.areabrg"), QStringLiteral("pArea"), f.area);
    // The test looks at the first two characters, so an item whose first two characters are blank
    // adds no condition.
    if (!f.category.left(2).trimmed().isEmpty()) {
        c.add(QStringLiteral("c.catbole = :pCategoria"), {{QStringLiteral("pCategoria"), categoryCode(f.category)}});
    }
    addNumber(c, QStringLiteral("c.CodCadastravel"), QStringLiteral("pCodCadastravel"), f.registerCode);
    addCode(c, QStringLiteral("a.codamp"), QStringLiteral("pCodAmostra"), f.sampleCode);
    if (!f.block.trimmed().isEmpty()) {
        addCode(c, QStringLiteral("a.numquat"), QStringLiteral("pQuadra"),
                vetra::registers::BlockNumber::padded(f.block.trimmed()));
    }
    addPart(c, QStringLiteral("a.nomprop"), QStringLiteral("pProprietario"), f.owner);
    addNumber(c, QStringLiteral("a.codlogr"), QStringLiteral("pCodLogradouro"), f.streetCode);
    addPart(c, QStringLiteral("a.deslogr"), QStringLiteral("pLogradouro"), f.streetName);
    addNumber(c, QStringLiteral("a.numende"), QStringLiteral("pNumero"), f.houseNumber);
    if (!f.product.trimmed().isEmpty())
        c.add(QStringLiteral("a.proutil = :pProduto"), {{QStringLiteral("pProduto"), f.product.trimmed()}});
    addListCode(c, QStringLiteral("a.motirec"), QStringLiteral("pMotivo"), f.reason);
    addListCode(c, QStringLiteral("a.SituacaoBoletim"), QStringLiteral("pSituacao"), f.situation);
    addListCode(c, QStringLiteral("a.uniborr"), QStringLiteral("pUnidade"), f.unit);
    // Both ends are at midnight, so a spraying date with a time on the last day falls outside the
    // period.
    s.m_start = QDateTime(f.from, QTime(0, 0));
    s.m_end = QDateTime(f.to, QTime(0, 0));
    return s;
}

QString OlderSprayingSearchStatement::noRows()
{
    // "and 1=2" makes the statement return the columns with no row. It needs no binding because
    // neither part holds a marker.
    return selectList() + fromPart + QStringLiteral(" and 1=2");
}

QString OlderSprayingSearchStatement::fromWhere() const
{
    QString text = fromPart;
    if (!m_condition.isEmpty())
        text += QStringLiteral(" and ") + m_condition.text();
    // The period is always appended, so every statement built from this needs both date values
    // even when no filter was typed.
    return text + periodCondition;
}

QString OlderSprayingSearchStatement::select(const QString &orderField) const
{
    QString text = selectList() + fromWhere();
    // Only a name that sortable() accepts is ever written into the SQL text; anything else leaves
    // the rows unordered.
    if (!orderField.isEmpty() && sortable(orderField))
        text += QStringLiteral(" order by ") + orderField.toLower();
    return text;
}

QVariantMap OlderSprayingSearchStatement::values() const
{
    QVariantMap v = m_condition.params();
    // The period keys are inserted after the condition's params. None of the params named in
    // build() share these names, so nothing is overwritten.
    v.insert(QStringLiteral("dataInicia"), m_start);
    v.insert(QStringLiteral("dataFim"), m_end);
    return v;
}

void OlderSprayingSearchStatement::bindTo(vetra::db::Query &query) const
{
    const QVariantMap v = values();
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        query.bind(it.key(), it.value());
}

OlderSearchResult OlderSprayingSearchStatement::result(const QString &orderField, qint64 rows) const
{
    return OlderSearchResult{select(orderField), values(), rows};
}

const QList<std::pair<QString, QString>> &OlderSprayingSearchStatement::gridColumns()
{
    // The first element of each pair is an alias of the select list, and the same list decides
    // what sortable() accepts.
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("num_idto_oper"), QStringLiteral("Nº Identif. Operação")},
        {QStringLiteral("des_oper"), QStringLiteral("Descrição Operação")},
        {QStringLiteral("dat_inic_oper"), QStringLiteral("Data Inicio Operação")},
        {QStringLiteral("dat_fim_oper"), QStringLiteral("Data Final Operação")},
        {QStringLiteral("numinca"), QStringLiteral("Nº Ref. Inquérito")},
        {QStringLiteral("numbole"), QStringLiteral("Boletim")},
        {QStringLiteral("nridedis"), QStringLiteral("Distrito")},
        {QStringLiteral("areabrg"), QStringLiteral("Área de Abrang.")},
        {QStringLiteral("datborr"), QStringLiteral("Data Borrifação")},
        {QStringLiteral("agesani"), QStringLiteral("Agente Sanitário")},
        {QStringLiteral("semepid"), QStringLiteral("Seman. Epid.:")},
        {QStringLiteral("catbole"), QStringLiteral("Categoria")},
        {QStringLiteral("numsupe"), QStringLiteral("Nº Supervisor")},
        {QStringLiteral("numdigi"), QStringLiteral("Cód Dig.")},
        {QStringLiteral("datdigi"), QStringLiteral("Data Digitação")},
        {QStringLiteral("seqbole"), QStringLiteral("Amostra")},
        {QStringLiteral("codamp"), QStringLiteral("codamp")},
        {QStringLiteral("codampinq"), QStringLiteral("CodampInq")},
        {QStringLiteral("numquat"), QStringLiteral("Quart.")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Lograd.")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo Lograd.")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
        {QStringLiteral("numende"), QStringLiteral("Nº Lograd.")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento")},
        {QStringLiteral("quacarg"), QStringLiteral("Quant. Carga")},
        {QStringLiteral("proutil"), QStringLiteral("Produto Utilizado")},
        {QStringLiteral("uniborr"), QStringLiteral("Unidade Borrifada")},
        {QStringLiteral("motirec"), QStringLiteral("Motivo Recusa")},
        {QStringLiteral("obsborr"), QStringLiteral("OBS")},
        {QStringLiteral("situacaoboletim"), QStringLiteral("Situação Boletim")},
    };
    return columns;
}

bool OlderSprayingSearchStatement::sortable(const QString &field)
{
    // Each is an output name of the select list: ordering by it never reads a text from elsewhere.
    static const QSet<QString> fields = [] {
        QSet<QString> set;
        for (const auto &column : gridColumns())
            set.insert(column.first);
        return set;
    }();
    // The name is compared lower-cased, so "NumBole" sorts like "numbole".
    return fields.contains(field.toLower());
}

OlderSprayingTotals OlderSprayingTotals::read(vetra::db::Database &db, const OlderSprayingSearchStatement &statement,
                                              qint64 rows)
{
    OlderSprayingTotals t;
    t.rows = rows;
    vetra::db::Query q(db);
    // Using fromWhere() gives the same rows as the search. A sum with no rows or no loads is null,
    // and null reads as 0 here.
    q.setSql(QStringLiteral("select sum(a.quacarg) as totalCarga") + statement.fromWhere());
    statement.bindTo(q);
    q.open();
    t.load = q.value(0, 0).toDouble();
    return t;
}

QString OlderSprayingTotals::panel() const
{
    // For example rows 3 and load 4.5 give the load with two decimals in the screen's number
    // format.
    return QStringLiteral("Total reg.: ") + QString::number(rows) + QStringLiteral(" Total carga: ")
           + vetra::ui::formatNumber(load, 2);
}

QString mapViewerCommand(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select valor_parametro from Parametro where nome_parametro = :pnome"));
    q.bind(QStringLiteral("pnome"), mapViewerSetting);
    q.open();
    // An absent setting gives an empty command; a present one is trimmed.
    return q.isEmpty() ? QString() : q.value(0, 0).toString().trimmed();
}

} // namespace vetra::spraying
