/*
 * Turns the screen's filters into SQL text with named parameters, plus the values to bind to them,
 * and reads the status-bar figures with that same text. addConditions is the one place where
 * filters become conditions. build keeps those conditions in two SearchConditions, with the unit
 * apart, together with the period bounds, and bonusFilter runs addConditions again under other
 * aliases. The text from select or fromWhere and the map from values must be built with the same
 * withUnit, since the parameter names in the text are exactly the keys of that map. Ordering goes
 * only through the fixed table in orderExpression.
 */
#include "spraying/records/search/SprayingSearch.h"

#include "canine_survey/records/search/CanineExportFile.h"
#include "canine_survey/records/search/CanineSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "spraying/records/bulletins/SprayedHouses.h"

#include <QHash>

using vetra::framework::SearchCondition;
using vetra::framework::SearchMatch;

namespace vetra::spraying {

namespace {

// Each entry becomes "code - label": code 1 with label Peri gives "1 - Peri". caseOf and
// leadingCode both rely on the code coming first.
QStringList codedItems(const QList<CodeLabel> &list)
{
    QStringList items;
    for (const CodeLabel &c : list)
        items << QString::number(c.code) + QStringLiteral(" - ") + c.label;
    return items;
}

// "case <column> when 0 then '0 - ...' ... end": the texts come from the fixed lists above.
QString caseOf(const QString &column, const QStringList &items)
{
    // Each branch's code is the item's text up to its first blank, so "2 - Intra e peri" gives "
    // when 2 then '2 - Intra e peri'". The result column then shows the whole item instead of the
    // stored number, and a stored value with no branch gives null.
    QString text = QStringLiteral("case ") + column;
    for (const QString &item : items)
        text += QStringLiteral(" when %1 then '%2'").arg(item.section(QLatin1Char(' '), 0, 0), item);
    return text + QStringLiteral(" end");
}

// Built once, at the first call, and shared by select and noRows. SprayingSearchExport::write
// looks these output names up by name and throws when one is absent, so renaming a column here
// breaks the export.
const QString &selectList()
{
    static const QString text =
        QStringLiteral("select b.datborr as dtBorri, c.NUM_IDTO_OPER, c.DES_OPER, e.coo_x as coo_x_qd, "
                       "e.coo_y as coo_y_qd, a.seqbole, a.numbole, a.num_idto_oper as num_idto_oper_1, a.nridedis, "
                       "a.numquat, a.nomprop, a.codlogr, a.seqlogr, a.tiplogr, a.deslogr, a.numende, a.numapto, "
                       "a.quacarg, a.proutil, a.obsborr, a.nrsetctm, b.areabrg, b.datborr, b.agesani, "
                       "upper(i.nmauxsan) as nomeAgesani, b.semepid, b.catbole, b.numsupe, "
                       "upper(f.nmauxsan) as supervisor, b.numsitu, b.numdigi, upper(g.nmauxsan) as digitador, "
                       "b.datdigi, b.ModificadiEm as dtModBol, upper(j.nmauxsan) as NomeModificadoPor, "
                       // The code of whoever changed the bulletin last, as the dictionary names it.
                       "b.ModificadoPor as UsModBol, b.id_Borrifacao_Categoria, d.nome as Borrifacao_Categoria, "
                       // No screen geocodes the houses: the address coordinates stay empty.
                       "CAST(NULL AS DOUBLE PRECISION) as coo_end_X, CAST(NULL AS DOUBLE PRECISION) as coo_end_Y, "
                       "CAST(NULL AS VARCHAR(80)) as coo_OBS, ")
        + caseOf(QStringLiteral("a.motirec"), reasonItems()) + QStringLiteral(" as motirec, ")
        + caseOf(QStringLiteral("a.uniborr"), sprayedUnitItems()) + QStringLiteral(" as uniborr, ")
        + caseOf(QStringLiteral("a.SituacaoBoletim"), situationItems()) + QStringLiteral(" as SitBol");
    return text;
}

// Every join is a left join from the houses (a). The period condition on b.datborr still drops a
// house with no matching bulletin, because a null date is never between two bounds. "where 1=1"
// lets each later condition start with " and ".
const QString fromPart = QStringLiteral(
    " from zk740052 a"
    " left join zk740051 b on a.numbole = b.numbole and a.num_idto_oper = b.num_idto_oper and a.nridedis = b.nridedis"
    " left join zk740050 c on b.num_idto_oper = c.num_idto_oper"
    " left join Borrifacao_Categoria d on b.id_Borrifacao_Categoria = d.id_Borrifacao_Categoria"
    " left join zk740008 e on a.nridedis = e.nridedis and b.areabrg = e.nrideaab and a.numquat = e.cdquactm"
    " left join zk740006 f on b.numsupe = f.cdauxsan and a.nridedis = f.nridedis"
    " left join zk740006 g on b.numdigi = g.cdauxsan and a.nridedis = g.nridedis"
    " left join zk740006 i on b.agesani = i.cdauxsan and a.nridedis = i.nridedis"
    " left join zk740006 j on b.ModificadoPor = j.cdauxsan and a.nridedis = j.nridedis"
    " where 1=1");

const QString periodCondition = QStringLiteral(" and (b.datborr between :dataInicia and :dataFim)");

// The code at the head of a list item ("1 - Peri" -> 1).
int leadingCode(const QString &item)
{
    // Only the first character after trimming is read: "1 - Peri" gives 1.
    return vetra::ui::toInt(item.trimmed().left(1));
}

void addNumber(SearchCondition &condition, const QString &column, const QString &param, const QString &typed)
{
    // A blank filter adds nothing. Otherwise the trimmed text goes through vetra::ui::toInt and is
    // bound as a number, so " 42 " compares as 42.
    const QString value = typed.trimmed();
    if (value.isEmpty())
        return;
    condition.add(column + QStringLiteral(" = :") + param, {{param, vetra::ui::toInt(value)}});
}

void addText(SearchCondition &condition, const QString &column, const QString &param, const QString &typed)
{
    // Equality with the trimmed text as given; callers upper-case it first where the column is
    // kept in upper case.
    const QString value = typed.trimmed();
    if (value.isEmpty())
        return;
    condition.add(column + QStringLiteral(" = :") + param, {{param, value}});
}

void addPrefix(SearchCondition &condition, const QString &column, const QString &param, const QString &typed)
{
    const QString value = typed.trimmed();
    if (value.isEmpty())
        return;
    // Both sides are upper-cased, so the match ignores case. The bound value is likePattern's
    // pattern for a match at the start, and the ESCAPE clause makes a backslash in it escape the
    // next character.
    condition.add(QStringLiteral("UPPER(%1) LIKE UPPER(:%2) ESCAPE '\\'").arg(column, param),
                  {{param, SearchCondition::likePattern(value, SearchMatch::Start)}});
}

} // namespace

QStringList situationItems()
{
    return codedItems(houseSituations());
}

QStringList reasonItems()
{
    return codedItems(notSprayedReasons());
}

QStringList sprayedUnitItems()
{
    return codedItems(sprayedPartsShort());
}

QStringList searchRoleItems()
{
    // The order matters: addConditions tests the role against these items by position, giving
    // agesani, numsupe and numdigi in turn.
    return {QStringLiteral("1º ACE I"), QStringLiteral("ACE II supervisor"), QStringLiteral("Digitador distrito")};
}

namespace {

// The filters' conditions with the houses (zk740052) under alias a and their bulletins (zk740051)
// under alias b; the unit goes apart, since days and weeks count every unit.
void addConditions(const SprayingSearchFilter &f, int ownDistrict, const QString &a, const QString &b,
                   SearchCondition &c, SearchCondition &unit)
{
    // Qualifies a column with the alias given, so the same conditions serve both a/b and imov/bol.
    const auto col = [](const QString &alias, const char *column) {
        return alias + QLatin1Char('.') + QString::fromLatin1(column);
    };
    // With an own district, that number is bound as it is and the district filter's text is never
    // read.
    if (ownDistrict != 0) {
        c.add(col(a, "nridedis") + QStringLiteral(" = :pDistrito"), {{QStringLiteral("pDistrito"), ownDistrict}});
    } else {
        const QString district = f.district.trimmed();
        // At central level, a text starting with "0" puts no condition. Otherwise its first four
        // characters are read as the district number, so the list item must begin with that
        // number.
        if (!district.isEmpty() && !district.startsWith(QLatin1Char('0')))
            addNumber(c, col(a, "nridedis"), QStringLiteral("pDistrito"), district.left(4));
    }
    addNumber(c, col(b, "areabrg"), QStringLiteral("pArea"), f.area);
    addNumber(c, col(a, "nrsetctm"), QStringLiteral("pSetor"), f.sector);
    addText(c, col(a, "numquat"), QStringLiteral("pQuadra"), f.block.toUpper());
    addNumber(c, col(a, "codlogr"), QStringLiteral("pCodLogradouro"), f.streetCode);
    addPrefix(c, col(a, "deslogr"), QStringLiteral("pLogradouro"), f.streetName);
    addNumber(c, col(a, "numende"), QStringLiteral("pNumero"), f.houseNumber);
    addPrefix(c, col(a, "nomprop"), QStringLiteral("pProprietario"), f.ownerName);
    addNumber(c, col(a, "numbole"), QStringLiteral("pBoletim"), f.bulletin);
    addText(c, col(a, "seqbole"), QStringLiteral("pCodAmostra"), f.itemCode.toUpper());
    if (f.categoryId)
        c.add(col(b, "id_Borrifacao_Categoria") + QStringLiteral(" = :pCategoria"),
              {{QStringLiteral("pCategoria"), *f.categoryId}});
    if (!f.situation.trimmed().isEmpty())
        c.add(col(a, "SituacaoBoletim") + QStringLiteral(" = :pSituacao"),
              {{QStringLiteral("pSituacao"), leadingCode(f.situation)}});
    if (!f.reason.trimmed().isEmpty())
        c.add(col(a, "motirec") + QStringLiteral(" = :pMotivo"), {{QStringLiteral("pMotivo"), leadingCode(f.reason)}});
    addText(c, col(a, "proutil"), QStringLiteral("pProduto"), f.product);
    if (!f.unit.trimmed().isEmpty())
        unit.add(col(a, "uniborr") + QStringLiteral(" = :pUnidade"), {{QStringLiteral("pUnidade"), leadingCode(f.unit)}});
    // contains() is tried against each role in order, and the first match picks the column. A role
    // matching none adds no condition, and the staff code is then ignored.
    if (!f.staffCode.trimmed().isEmpty()) {
        const QStringList roles = searchRoleItems();
        const QString role = f.role;
        if (role.contains(roles.at(0)))
            addNumber(c, col(b, "agesani"), QStringLiteral("pColaborador"), f.staffCode);
        else if (role.contains(roles.at(1)))
            addNumber(c, col(b, "numsupe"), QStringLiteral("pColaborador"), f.staffCode);
        else if (role.contains(roles.at(2)))
            addNumber(c, col(b, "numdigi"), QStringLiteral("pColaborador"), f.staffCode);
    }
}

} // namespace

SprayingSearchStatement SprayingSearchStatement::build(const SprayingSearchFilter &f, int ownDistrict)
{
    SprayingSearchStatement s;
    addConditions(f, ownDistrict, QStringLiteral("a"), QStringLiteral("b"), s.m_condition, s.m_unit);
    // The first day from 00:00 to the last day at 23:59, bound to :dataInicia and :dataFim.
    s.m_start = QDateTime(f.from, QTime(0, 0));
    s.m_end = QDateTime(f.to, QTime(23, 59));
    return s;
}

SearchCondition SprayingSearchStatement::bonusFilter(const SprayingSearchFilter &f, int ownDistrict)
{
    SearchCondition c;
    SearchCondition unit;
    // Same filters under the bonus table's aliases. The unit is merged into the one condition, and
    // no period condition or value is added.
    addConditions(f, ownDistrict, QStringLiteral("imov"), QStringLiteral("bol"), c, unit);
    if (!unit.isEmpty())
        c.add(unit.text(), unit.params());
    return c;
}

QString SprayingSearchStatement::noRows()
{
    // A condition that is never true gives the result's columns without reading a row. No
    // parameter appears in this text, so nothing needs binding.
    return selectList() + fromPart + QStringLiteral(" and 1=2");
}

QString SprayingSearchStatement::fromWhere(bool withUnit) const
{
    QString text = fromPart;
    if (!m_condition.isEmpty())
        text += QStringLiteral(" and ") + m_condition.text();
    if (withUnit && !m_unit.isEmpty())
        text += QStringLiteral(" and ") + m_unit.text();
    return text + periodCondition;
}

QString SprayingSearchStatement::select(const QString &orderField) const
{
    QString text = selectList() + fromWhere(true);
    // An empty or unknown field gives an empty expression and leaves the statement unordered.
    if (const QString order = orderExpression(orderField); !order.isEmpty())
        text += QStringLiteral(" order by ") + order;
    return text;
}

QVariantMap SprayingSearchStatement::values(bool withUnit) const
{
    // Holds the parameters of the conditions fromWhere(withUnit) writes, plus the two period
    // bounds. Pairing values(false) with fromWhere(true) would leave :pUnidade unbound.
    QVariantMap v = m_condition.params();
    if (withUnit)
        v.insert(m_unit.params());
    v.insert(QStringLiteral("dataInicia"), m_start);
    v.insert(QStringLiteral("dataFim"), m_end);
    return v;
}

void SprayingSearchStatement::bindTo(vetra::db::Query &query, bool withUnit) const
{
    const QVariantMap v = values(withUnit);
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        query.bind(it.key(), it.value());
}

QString SprayingSearchStatement::orderExpression(const QString &field)
{
    // The grid's fields, each with the column it shows, qualified: a bare name that both the
    // houses and their bulletins have (numbole, datdigi, ...) is ambiguous to SQLite. The labels
    // and names the select list makes go by their output names. Never a text from elsewhere.
    static const QHash<QString, QString> expressions{
        {QStringLiteral("numbole"), QStringLiteral("a.numbole")},
        {QStringLiteral("seqbole"), QStringLiteral("a.seqbole")},
        {QStringLiteral("nridedis"), QStringLiteral("a.nridedis")},
        {QStringLiteral("numquat"), QStringLiteral("a.numquat")},
        {QStringLiteral("nomprop"), QStringLiteral("a.nomprop")},
        {QStringLiteral("codlogr"), QStringLiteral("a.codlogr")},
        {QStringLiteral("tiplogr"), QStringLiteral("a.tiplogr")},
        {QStringLiteral("deslogr"), QStringLiteral("a.deslogr")},
        {QStringLiteral("numende"), QStringLiteral("a.numende")},
        {QStringLiteral("numapto"), QStringLiteral("a.numapto")},
        {QStringLiteral("quacarg"), QStringLiteral("a.quacarg")},
        {QStringLiteral("proutil"), QStringLiteral("a.proutil")},
        {QStringLiteral("uniborr"), QStringLiteral("uniborr")},
        {QStringLiteral("motirec"), QStringLiteral("motirec")},
        {QStringLiteral("obsborr"), QStringLiteral("a.obsborr")},
        {QStringLiteral("sitbol"), QStringLiteral("SitBol")},
        {QStringLiteral("nrsetctm"), QStringLiteral("a.nrsetctm")},
        {QStringLiteral("areabrg"), QStringLiteral("b.areabrg")},
        {QStringLiteral("datborr"), QStringLiteral("b.datborr")},
        {QStringLiteral("agesani"), QStringLiteral("b.agesani")},
        {QStringLiteral("nomeagesani"), QStringLiteral("nomeAgesani")},
        {QStringLiteral("semepid"), QStringLiteral("b.semepid")},
        {QStringLiteral("catbole"), QStringLiteral("b.catbole")},
        {QStringLiteral("numsupe"), QStringLiteral("b.numsupe")},
        {QStringLiteral("supervisor"), QStringLiteral("supervisor")},
        {QStringLiteral("numdigi"), QStringLiteral("b.numdigi")},
        {QStringLiteral("digitador"), QStringLiteral("digitador")},
        {QStringLiteral("datdigi"), QStringLiteral("b.datdigi")},
        {QStringLiteral("des_oper"), QStringLiteral("c.DES_OPER")},
    };
    // Lookup goes through toLower, so "NumBole" and "numbole" both give a.numbole.
    return expressions.value(field.toLower());
}

bool SprayingSearchStatement::sortable(const QString &field)
{
    return !orderExpression(field).isEmpty();
}

SprayingTotals SprayingTotals::read(vetra::db::Database &db, const SprayingSearchStatement &statement, int rows)
{
    SprayingTotals t;
    t.rows = rows;
    {
        // This Query lives in its own scope, so it is destroyed before the second one is made.
        // fromWhere(false) leaves the unit out, so days and weeks count every unit's bulletins.
        vetra::db::Query q(db);
        q.setSql(QStringLiteral("select count(distinct b.datborr) as dias, count(distinct b.semepid) as semana")
                 + statement.fromWhere(false));
        statement.bindTo(q, false);
        q.open();
        t.days = q.value(0, 0).toLongLong();
        t.weeks = q.value(0, 1).toLongLong();
    }
    vetra::db::Query q(db);
    // The load follows the grid and sums only the unit searched. A sum over no row is null.
    q.setSql(QStringLiteral("select sum(a.quacarg) as totalCarga") + statement.fromWhere(true));
    statement.bindTo(q, true);
    q.open();
    t.load = q.value(0, 0);
    return t;
}

QString SprayingTotals::rowsPanel() const
{
    return QStringLiteral("Total registro: ") + QString::number(rows);
}

QString SprayingTotals::daysPanel() const
{
    return QStringLiteral("Qt.Dias: ") + QString::number(days);
}

QString SprayingTotals::weeksPanel() const
{
    return QStringLiteral("Qt.Semana: ") + QString::number(weeks);
}

QString SprayingTotals::productivityPanel() const
{
    using vetra::canine_survey::formatProductivity;
    // No row gives 0 for both figures without dividing.
    if (rows == 0)
        return QStringLiteral("Produtividade: Diario ") + formatProductivity(0) + QStringLiteral("  Semanal ")
               + formatProductivity(0);
    // Rows found but a count of zero, for instance when every week label is null, which
    // count(distinct) skips. The error text is returned instead of dividing by zero.
    if (days <= 0 || weeks <= 0)
        return productivityError;
    // Example: 120 rows over 4 days and 2 weeks give 30 per day and 60 per week. rows counts only
    // the unit searched, while days and weeks count every unit.
    return QStringLiteral("Produtividade: Diario ") + formatProductivity(double(rows) / double(days))
           + QStringLiteral("  Semanal ") + formatProductivity(double(rows) / double(weeks));
}

QString SprayingTotals::loadPanel() const
{
    return QStringLiteral("Carga: ") + vetra::canine_survey::CanineExportFile::text(load);
}

} // namespace vetra::spraying
