/*
 * Builds and runs the canine-survey search. CanineSearchStatement::build checks the filter's typed
 * values and turns them into one condition plus an inquiry term and a visibility expression;
 * select, fromWhere and bindTo then render and bind statements over the sample and bulletin join.
 * Rows go into a shared row store viewed through CanineSearchRow; each sample's first occurrences
 * and exams come from two further statements ranked in memory by FamilyRanking, and last report
 * prints from a log query. CanineSearchSession keeps the current statement, order and rows, and
 * can read a search step by step on a second connection through CanineSearchReading's phases.
 */
#include "canine_survey/records/search/CanineSearch.h"

#include "canine_survey/records/samples/ResultVisibility.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/db/RowFetcher.h"
#include "platform/db/SqlStatement.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <string_view>
#include <type_traits>
#include <utility>

using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

namespace vetra::canine_survey {

namespace {

// The confirmation value of a released result, compared both in the statements and in rowLook.
const QString released = QStringLiteral("OK");
// Suffixes of the result items; build tells which column to filter by which suffix the chosen item
// ends with.
const QString jvxSuffix = QStringLiteral(" - JVX");
const QString veldoSuffix = QStringLiteral(" - VELDO");

// The fields in the order of SearchField, with the expression each is read from.
struct FieldSource
{
    const char *name;
    const char *expression;
};
// Entry i must match SearchField value i: select() emits the columns in this order and a row reads
// column int(field), so the statement's first columns are SearchField's.
constexpr FieldSource fieldSources[] = {
    {"R_veldo", "t_result.nome || '-' || t_result.descricao"},
    {"numinca", "a.numinca"},
    {"numdistrito", "a.numdistrito"},
    {"numproto", "b.numproto"},
    {"numboletim", "a.numboletim"},
    {"codamostra", "a.codamostra"},
    {"nomecao", "a.nomecao"},
    {"nrideaab", "b.nrideaab"},
    {"numquart", "a.numquart"},
    {"nompropri", "a.nompropri"},
    {"codlograd", "a.codlograd"},
    {"descLograd", "a.descLograd"},
    {"numendprop", "a.numendprop"},
    {"aptocomprop", "a.aptocomprop"},
    {"dtcoleta", "b.dtcoleta"},
    {"dtentrega", "b.dtentrega"},
    {"codlab", "b.codlab"},
    {"catboletim", "b.catboletim"},
    {"RaioCensitario", "b.RaioCensitario"},
    {"LabAmostraDevolvida", "a.LabAmostraDevolvida"},
    {"numsuperv", "b.numsuperv"},
    {"dtconfamostra", "a.dtconfamostra"},
    {"cdauxsan1", "ace1.cdauxsan"},
    {"nmauxsan1", "ace1.nmauxsan"},
    {"cdauxsan2", "ace2.cdauxsan"},
    {"nmauxsan2", "ace2.nmauxsan"},
    {"cdauxsan3", "ace3.cdauxsan"},
    {"nmauxsan3", "ace3.nmauxsan"},
    {"resultamostra", "a.resultamostra"},
    {"confamostra", "a.confamostra"},
    {"VELDO_resultado_final", "a.VELDO_resultado_final"},
    {"tamanhoColeira", "a.tamanhoColeira"},
};
// Keeps the table and the enum the same length; a SearchField added without a source stops the
// build.
static_assert(std::size(fieldSources) == size_t(SearchField::Count));

// The sample with its bulletin and the reference laboratory's result: what every condition reads.
const QString baseFrom = QStringLiteral(
    " from zk740042 a"
    " left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim)"
    " left join tipo_resultado t_result on (a.VELDO_resultado_final = CAST(t_result.Id_Tipo_resultado AS VARCHAR(10)))");

// The bulletin's agents, named in the grid.
const QString staffJoins = QStringLiteral(
    " left join zk740006 ace1 on (b.cdauxsan1 = ace1.cdauxsan and a.numdistrito = ace1.nridedis)"
    " left join zk740006 ace2 on (b.cdauxsan2 = ace2.cdauxsan and a.numdistrito = ace2.nridedis)"
    " left join zk740006 ace3 on (b.cdauxsan3 = ace3.cdauxsan and a.numdistrito = ace3.nridedis)");

// The area register of the categories the multiple-code dialog offers, and its code column.
struct CategoryRegister
{
    const char *category;
    const char *table;
    const char *codeColumn;
};
// Only these four categories get an exists test against a register; a code of any other category
// is matched by its code, inquiry, district and category alone.
constexpr CategoryRegister categoryRegisters[] = {
    {"CE", "Censitario", "CodCen"},
    {"AM", "Amostral", "codAmostral"},
    {"CC", "censitario_coleira", "Id_censitario_coleira"},
    {"TC", "troca_coleira", "Id_troca_coleira"},
};

struct RoleItem
{
    const char *item;
    CollaboratorRole role;
    const char *column;
};
// Each entry is the item's text, the role it maps to and the column holding that role's
// collaborator code; collaboratorRole, roleColumn and build all scan this one table.
const RoleItem roleItems[] = {
    {"1º ACE I", CollaboratorRole::Ace1, "b.cdauxsan1"},
    {"2º ACE I", CollaboratorRole::Ace2, "b.cdauxsan2"},
    {"3º ACE I", CollaboratorRole::Ace3, "b.cdauxsan3"},
    {"ACE II supervisor", CollaboratorRole::Supervisor, "b.numsuperv"},
    {"Digitador distrito", CollaboratorRole::DistrictTypist, "b.cdauxsandig"},
    {"Digitador laboratório", CollaboratorRole::LaboratoryTypist, "a.cddigkolva"},
};

// The first four columns of each family statement; storedKey reads them as columns 0 to 3, which
// is why the family column enums start at 4.
const QString keyColumns = QStringLiteral("a.numinca, a.numdistrito, a.numboletim, a.codamostra");

// A whole number typed into field, or the program's conversion message.
std::optional<FilterRefusal> checkNumber(FilterField field, const QString &text)
{
    // A blank field is no filter, so it is never refused.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        // Only the throw matters: the number is dropped, and addNumber later passes the trimmed
        // text itself as the value.
        vetra::ui::toInt(text);
    } catch (const vetra::ui::ConversionError &e) {
        return FilterRefusal{field, e.message()};
    }
    return std::nullopt;
}

// Number filters compared whole.
void addNumber(vetra::framework::SearchCondition &c, const char *column, const QString &text)
{
    // The trimmed text, not a parsed number, is the value; build has already refused every text
    // toInt would not read.
    if (!text.trimmed().isEmpty())
        c.add({QString(), QLatin1String(column), SearchKind::Number}, SearchMatch::Whole, text.trimmed());
}

void addText(vetra::framework::SearchCondition &c, const char *column, const QString &text, SearchMatch match)
{
    if (!text.trimmed().isEmpty())
        c.add({QString(), QLatin1String(column), SearchKind::Text}, match, text.trimmed());
}

// A date mask with nothing typed holds only slashes and blanks, such as "  /  /    ", and counts
// as no date rather than a bad one.
bool blankMask(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

ResultColour colourOf(const QString &code)
{
    // Codes are compared exactly, so callers pass texts already trimmed or cut to two characters;
    // an unknown code keeps the default colour.
    if (code == QLatin1String("PO") || code == QLatin1String("RE"))
        return ResultColour::Red;
    if (code == QLatin1String("IN") || code == QLatin1String("MO"))
        return ResultColour::Green;
    if (code == QLatin1String("NR"))
        return ResultColour::Blue;
    return ResultColour::Default;
}

} // namespace

bool SearchUser::isDistrictUser() const
{
    return !ResultVisibility::seesEveryResult(district);
}

int SearchUser::ownDistrict() const
{
    // A district text that does not parse gives 0 through toInt.
    return district.trimmed().toInt();
}

CollaboratorRole collaboratorRole(const QString &item)
{
    // A blank item is Any; a non-blank text outside the table is Unknown, which matches neither
    // the Any branch nor any table role in build, so then no collaborator condition is added.
    if (item.trimmed().isEmpty())
        return CollaboratorRole::Any;
    for (const RoleItem &r : roleItems) {
        // Compared untrimmed and character for character with the table's text.
        if (item == QString::fromUtf8(r.item))
            return r.role;
    }
    return CollaboratorRole::Unknown;
}

QStringList collaboratorRoleItems()
{
    QStringList items;
    for (const RoleItem &r : roleItems)
        items << QString::fromUtf8(r.item);
    // Three empty items: no role, the code in any of the places.
    items << QString() << QString() << QString();
    return items;
}

QString roleColumn(CollaboratorRole role)
{
    for (const RoleItem &r : roleItems) {
        if (r.role == role)
            return QLatin1String(r.column);
    }
    // Any and Unknown have no column and give an empty text.
    return {};
}

QStringList resultItems(const QStringList &resultNames)
{
    // Each name appears twice, once with each suffix, separated by a dashed item and followed by
    // divergentResults; build reads the code back as the first two characters, so a name "PO"
    // gives "PO - JVX" and "PO - VELDO", both read as "PO".
    QStringList items;
    for (const QString &name : resultNames)
        items << name.trimmed() + jvxSuffix;
    // The separator ends with neither suffix and is not divergentResults, so choosing it adds no
    // result filter.
    items << QStringLiteral("--------------------");
    for (const QString &name : resultNames)
        items << name.trimmed() + veldoSuffix;
    items << divergentResults;
    return items;
}

QString fieldName(SearchField field)
{
    // Indexes the table by the enum value; SearchField::Count itself is past the table's end.
    return QLatin1String(fieldSources[size_t(field)].name);
}

std::variant<CanineSearchStatement, FilterRefusal> CanineSearchStatement::build(const CanineSearchFilter &f,
                                                                               const SearchUser &user)
{
    // Every typed number first, so a refusal leaves nothing half built.
    const std::pair<FilterField, const QString *> numbers[] = {
        {FilterField::District, &f.district},         {FilterField::Protocol, &f.protocol},
        {FilterField::Bulletin, &f.bulletin},         {FilterField::Material, &f.material},
        {FilterField::CategoryCode, &f.categoryCode}, {FilterField::CoverageArea, &f.coverageArea},
        {FilterField::StreetCode, &f.streetCode},     {FilterField::HouseNumber, &f.houseNumber},
        {FilterField::Collaborator, &f.collaboratorCode},
    };
    // Checked in the array's order and the first refusal is returned, so with several bad fields
    // only the earliest, say the district before the protocol, is reported.
    for (const auto &[field, text] : numbers) {
        if (auto refusal = checkNumber(field, *text))
            return *refusal;
    }
    // Stays a null date when the mask is blank, which later leaves out the delivery condition.
    QDate delivery;
    if (!blankMask(f.expectedDelivery)) {
        try {
            delivery = vetra::ui::toDate(f.expectedDelivery.trimmed());
        } catch (const vetra::ui::ConversionError &e) {
            return FilterRefusal{FilterField::ExpectedDelivery, e.message()};
        }
    }
    // Both collection dates are required whatever else is filled, because their range condition is
    // always added further down.
    if (!f.from.isValid() || !f.to.isValid())
        return FilterRefusal{FilterField::Dates, QStringLiteral("Informe a data de início e a data de fim da pesquisa.")};

    CanineSearchStatement s;
    auto &c = s.m_condition;

    // District users see their own district's samples, whatever else is chosen.
    if (user.isDistrictUser())
        c.add(QStringLiteral("a.numdistrito = :pDistritoUsuario"), {{QStringLiteral("pDistritoUsuario"), user.ownDistrict()}});

    // A list of category codes replaces the inquiry, district and category-code filters:
    // m_inquiryCondition stays empty, so fromWhere then does not restrict to the current inquiry.
    if (!f.categoryCodes.isEmpty()) {
        // Each code within its own inquiry and district, found in its own register: a row of one
        // category is never tested against another category's register.
        QStringList alternatives;
        QVariantMap values;
        // Each code gets its own numbered markers, so the third code binds :pMultCod2,
        // :pMultInca2, :pMultDist2 and :pMultCat2 and no two alternatives share a name.
        for (int i = 0; i < f.categoryCodes.size(); ++i) {
            const CategoryCode &code = f.categoryCodes.at(i);
            const QString n = QString::number(i);
            QString alternative = QStringLiteral("(b.RaioCensitario = :pMultCod%1 and b.numinca = :pMultInca%1 and "
                                                 "b.numdistrito = :pMultDist%1 and b.catboletim = :pMultCat%1")
                                      .arg(n);
            // At most one register matches a category; its exists test is correlated to the
            // bulletin's inquiry, district and code, with the register aliased r plus the code's
            // index.
            for (const CategoryRegister &r : categoryRegisters) {
                if (code.category == QLatin1String(r.category)) {
                    alternative += QStringLiteral(" and exists (select 1 from %1 r%2 where r%2.NumInca = b.numinca and "
                                                  "r%2.NumDistrito = b.numdistrito and r%2.%3 = b.RaioCensitario)")
                                       .arg(QLatin1String(r.table), n, QLatin1String(r.codeColumn));
                }
            }
            alternatives << alternative + QLatin1Char(')');
            values.insert(QStringLiteral("pMultCod") + n, code.code);
            values.insert(QStringLiteral("pMultInca") + n, code.numinca);
            values.insert(QStringLiteral("pMultDist") + n, code.district);
            values.insert(QStringLiteral("pMultCat") + n, code.category);
        }
        // The alternatives are joined with or inside one pair of parentheses, so together they
        // form a single term when and-ed with the other conditions.
        c.add(QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')'), values);
    } else {
        // Kept apart from the condition and appended by fromWhere, so fromWhereAnyInquiry can
        // leave it out.
        s.m_inquiryCondition = QStringLiteral("a.numinca = :pInquerito");
        if (!f.district.trimmed().isEmpty())
            c.add(QStringLiteral("a.numdistrito = :pDistrito"), {{QStringLiteral("pDistrito"), f.district.trimmed().toInt()}});
        addNumber(c, "b.RaioCensitario", f.categoryCode);
    }

    addNumber(c, "b.numproto", f.protocol);
    addText(c, "b.codlab", f.labCode, SearchMatch::Whole);
    addNumber(c, "a.numboletim", f.bulletin);
    // The sample's material is the bulletin's first material.
    addNumber(c, "b.tipomat", f.material);
    // Only the first two characters of the chosen category are compared, so an item beginning "CE"
    // is compared as "CE".
    if (!f.category.trimmed().isEmpty())
        c.add(QStringLiteral("b.catboletim = :pCategoria"), {{QStringLiteral("pCategoria"), f.category.trimmed().left(2)}});

    const QString result = f.result.trimmed();
    bool resultFiltered = false;
    // The suffix picks the column, the sample's own result for JVX or the result type's name for
    // VELDO, and the item's first two characters are the code.
    if (result.endsWith(jvxSuffix) || result.endsWith(veldoSuffix)) {
        const QString column = result.endsWith(jvxSuffix) ? QStringLiteral("a.resultamostra") : QStringLiteral("t_result.nome");
        const QString code = result.left(2);
        // A positive also finds the reactive ones.
        if (code == QLatin1String("PO"))
            c.add(QStringLiteral("%1 in ('PO', 'RE')").arg(column));
        else
            c.add(column + QStringLiteral(" = :pResultado"), {{QStringLiteral("pResultado"), code}});
        resultFiltered = true;
    } else if (result == divergentResults) {
        c.add(QStringLiteral("a.resultamostra is not null and t_result.nome is not null and a.resultamostra <> t_result.nome"));
        resultFiltered = true;
    }
    // Any result filter also adds the visibility restriction, so a row cannot be found by a result
    // the user may not see.
    if (resultFiltered) {
        // Only released results, and for a district only those it may already see.
        c.add(QStringLiteral("a.confamostra = :pLiberado"), {{QStringLiteral("pLiberado"), released}});
        ResultVisibility::restrict(c, QStringLiteral("a"), user.district, user.serverNow);
    }

    addText(c, "a.codamostra", f.sampleCode, SearchMatch::Whole);
    addNumber(c, "b.nrideaab", f.coverageArea);
    // The typed block is compared in the form SampleBlock::normalized gives it, not as typed.
    if (!f.block.trimmed().isEmpty())
        c.add(QStringLiteral("a.numquart = :pQuarteirao"), {{QStringLiteral("pQuarteirao"), SampleBlock::normalized(f.block)}});
    // AnyPart lets a fragment of the owner's name match, as for the street and dog names below.
    addText(c, "a.nompropri", f.ownerName, SearchMatch::AnyPart);
    addText(c, "a.descLograd", f.streetName, SearchMatch::AnyPart);
    addNumber(c, "a.numendprop", f.houseNumber);
    addText(c, "a.nomecao", f.dogName, SearchMatch::AnyPart);
    addNumber(c, "a.codlograd", f.streetCode);
    if (delivery.isValid()) {
        // A day, whether stored with a time or without.
        c.add(QStringLiteral("b.dtentrega >= :pEntrega and b.dtentrega < :pEntregaFim"),
              {{QStringLiteral("pEntrega"), delivery}, {QStringLiteral("pEntregaFim"), delivery.addDays(1)}});
    }
    // The last day counts up to 23:59, so the range runs from the start of from to that minute of
    // to.
    c.add(QStringLiteral("b.dtcoleta >= :pColetaInicio and b.dtcoleta <= :pColetaFim"),
          {{QStringLiteral("pColetaInicio"), f.from}, {QStringLiteral("pColetaFim"), QDateTime(f.to, QTime(23, 59))}});
    if (!f.batch.trimmed().isEmpty()) {
        // Batch numbers compare case-insensitively, UPPER on both sides; a sample matches when any
        // of its exams belongs to a batch of that number.
        c.add(QStringLiteral("exists (select 1 from exame lx inner join lote_exame ll on (ll.Id_lote_exame = lx.Id_lote_exame) "
                             "where lx.Numinca = a.numinca and lx.Numdistrito = a.numdistrito and lx.Numboletim = a.numboletim "
                             "and lx.Codamostra = a.codamostra and UPPER(ll.Numero_lote) = UPPER(:pLote))"),
              {{QStringLiteral("pLote"), f.batch.trimmed()}});
    }
    if (!f.collaboratorCode.trimmed().isEmpty()) {
        // One marker serves every place, so the Any branch binds :pColaborador once for all six
        // columns.
        const QVariantMap code{{QStringLiteral("pColaborador"), f.collaboratorCode.trimmed().toInt()}};
        if (f.role == CollaboratorRole::Any) {
            QStringList places;
            for (const RoleItem &r : roleItems)
                places << QLatin1String(r.column) + QStringLiteral(" = :pColaborador");
            c.add(QLatin1Char('(') + places.join(QStringLiteral(" or ")) + QLatin1Char(')'), code);
        } else {
            for (const RoleItem &r : roleItems) {
                if (r.role == f.role)
                    c.add(QLatin1String(r.column) + QStringLiteral(" = :pColaborador"), code);
            }
        }
    }
    // Bound as :pInquerito only when m_inquiryCondition is set.
    s.m_inquiry = user.currentInquiry;
    vetra::framework::SearchCondition visibility;
    ResultVisibility::restrict(visibility, QStringLiteral("a"), user.district, user.serverNow);
    // Visibility is kept out of the where clause: it feeds select()'s case columns, so rows with
    // hidden results are still found but show no result. An empty restriction becomes 1=1, every
    // result visible.
    s.m_visible = visibility.isEmpty() ? QStringLiteral("1=1") : visibility.text();
    s.m_visibleValues = visibility.params();
    return s;
}

QString CanineSearchStatement::fromWhere(const QString &extraJoins) const
{
    QString where = fromWhereAnyInquiry(extraJoins);
    if (!m_inquiryCondition.isEmpty())
        where += QStringLiteral(" and ") + m_inquiryCondition;
    return where;
}

QString CanineSearchStatement::fromWhereAnyInquiry(const QString &extraJoins) const
{
    const QString text = m_condition.text();
    // where 1=1 lets every following term start with and whether or not the condition is empty.
    return baseFrom + extraJoins + QStringLiteral(" where 1=1") + (text.isEmpty() ? QString() : QStringLiteral(" and ") + text);
}

// ResultadoVisivel is 1 where the visibility expression holds; CalResultFinal carries the sample's
// result only when visible and, for a non-laboratory caller, also released.
QString CanineSearchStatement::select(const QString &order, bool laboratoryUser) const
{
    QStringList fields;
    for (const FieldSource &s : fieldSources)
        fields << QLatin1String(s.expression) + QStringLiteral(" as ") + QLatin1String(s.name);
    // The shown result with the rows, so no row is visited for it.
    fields << QStringLiteral("case when %1 then 1 else 0 end as ResultadoVisivel").arg(m_visible)
           << QStringLiteral("case when %1 and %2 then a.resultamostra end as CalResultFinal")
                  .arg(m_visible, laboratoryUser ? QStringLiteral("1=1") : QStringLiteral("a.confamostra = 'OK'"))
           // The week, for the status bar's count of weeks.
           << QStringLiteral("b.nridesep as nridesep");
    // The staff joins are added only here; the count and family statements use fromWhere without
    // them. order is inserted as given, so callers pass sortColumn's or defaultOrder's names.
    return QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + fromWhere(staffJoins)
           + QStringLiteral(" order by ") + order;
}

void CanineSearchStatement::bindTo(db::Query &query) const
{
    m_condition.bindTo(query);
    // Only the statements that hold them take the inquiry's and the visibility's values.
    const QString sql = query.sql();
    if (!m_inquiryCondition.isEmpty() && sql.contains(QStringLiteral(":pInquerito")))
        query.bind(QStringLiteral("pInquerito"), m_inquiry);
    for (auto it = m_visibleValues.cbegin(); it != m_visibleValues.cend(); ++it) {
        if (sql.contains(QLatin1Char(':') + it.key()))
            query.bind(it.key(), it.value());
    }
}

QVariantMap CanineSearchStatement::values() const
{
    // Unlike bindTo, returns every value whether or not a given statement uses it; positional
    // later picks the ones a statement's markers name.
    QVariantMap all = m_condition.params();
    if (!m_inquiryCondition.isEmpty())
        all.insert(QStringLiteral("pInquerito"), m_inquiry);
    all.insert(m_visibleValues);
    return all;
}

std::optional<QString> CanineSearch::sortColumn(const QString &field)
{
    // Case-insensitive against the field names, returning the table's own spelling; an unknown
    // name gives none, so only these names reach an order by.
    for (const FieldSource &s : fieldSources) {
        if (field.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.name);
    }
    return std::nullopt;
}

QString CanineSearch::defaultOrder()
{
    return QStringLiteral("numdistrito, numboletim, codamostra");
}

namespace {

// Inner join: a sample without occurrences yields no history rows at all.
const QString historyJoins = QStringLiteral(
    " inner join zk740043 h on (h.numinca = a.numinca and h.codamostra = a.codamostra and "
    "h.numdistrito = a.numdistrito and h.numboletim = a.numboletim)"
    " left join TipoHistorico th on (h.CodTipoHistorico = th.CodTipoHistorico)");

const QString examJoins = QStringLiteral(
    " inner join exame e on (e.Numinca = a.numinca and e.Numdistrito = a.numdistrito and "
    "e.Numboletim = a.numboletim and e.Codamostra = a.codamostra)"
    " left join tipo_amostra tam on (e.Id_tipo_amostra = tam.id_tipo_amostra)"
    " left join tipo_metodo_exame tme on (e.Id_tipo_metodo_exame = tme.id_tipo_metodo_exame)"
    " left join tipo_resultado tr on (e.Id_Tipo_resultado = tr.Id_Tipo_resultado)"
    " left join lote_exame le on (e.Id_lote_exame = le.Id_lote_exame)");

// Every occurrence and every exam of the samples of fromWhere, unranked: a sample's first ones are
// picked in memory (FamilyRanking), which costs far less than a window function over the search.
// The key columns come first.
QString historySelect(const QString &fromWhere)
{
    // After the four key columns come the name, the date and the code, at the positions
    // HistoryColumn gives.
    return QStringLiteral("select %1, th.Nome as nome, h.dtresultlaudo, h.CodHistorico").arg(keyColumns) + fromWhere;
}

QString examSelect(const QString &fromWhere)
{
    return QStringLiteral("select %1, tam.nome as material, tme.nome as metodo, tr.nome as resultado, "
                          "le.Numero_lote as lote, le.Data_validade as validade, e.Id_exame")
               .arg(keyColumns)
           + fromWhere;
}

// Positions after the four key columns, matching the select lists of historySelect and examSelect;
// reordering either list means changing these.
enum HistoryColumn { hName = 4, hDate, hCode };
enum ExamColumn { eMaterial = 4, eMethod, eResult, eBatch, eValidity, eId };

// The values of a statement's markers, in their order, from values by name.
QVariantList positional(const db::SqlStatement &st, const QVariantMap &values)
{
    // Names are lowercased on both sides, so :PInquerito finds pInquerito; each occurrence of a
    // marker takes its value, so a marker used twice is given twice in order.
    QHash<QString, QVariant> byName;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        byName.insert(it.key().toLower(), it.value());
    QVariantList list;
    list.reserve(st.occurrences().size());
    for (const QString &name : st.occurrences()) {
        const auto it = byName.constFind(name.toLower());
        if (it == byName.constEnd())
            throw db::DbError::usage(QString(), QStringLiteral("Parâmetro sem valor: ") + name, st.text());
        list << *it;
    }
    return list;
}

// A stored value as QVariant::toInt() reads it, without the QVariant for the usual tags.
int storedInt(const db::RowStore &s, int row, int column)
{
    // Null reads as 0, as QVariant::toInt gives; integer tags narrow straight to int, and every
    // other tag goes through a QVariant.
    switch (s.tag(row, column)) {
    case db::RowStore::Tag::Null:
        return 0;
    case db::RowStore::Tag::Int:
    case db::RowStore::Tag::LongLong:
    case db::RowStore::Tag::Bool:
        return int(s.integer(row, column));
    default:
        return s.value(row, column).toInt();
    }
}

bool asciiSpace(char c)
{
    // Space, tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The ASCII text of a stored value without its blanks at either end; nullopt when the value is
// not an ASCII text (then only QString's rules give the same result).
std::optional<std::string_view> trimmedAscii(const db::RowStore &s, int row, int column)
{
    if (s.tag(row, column) != db::RowStore::Tag::Text)
        return std::nullopt;
    const QUtf8StringView text = s.utf8(row, column);
    const char *begin = text.data();
    const char *end = begin + text.size();
    // Any byte at or above 0x80 gives up, since QString::trimmed may strip non-ASCII whitespace
    // that this ASCII scan would keep.
    for (const char *p = begin; p != end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return std::nullopt;
    }
    while (begin != end && asciiSpace(*begin))
        ++begin;
    while (end != begin && asciiSpace(end[-1]))
        --end;
    return std::string_view(begin, size_t(end - begin));
}

// A stored value as toString().trimmed() reads it, in UTF-8.
std::string storedKeyText(const db::RowStore &s, int row, int column)
{
    // ASCII text is copied from its trimmed bytes; anything else takes the QString path, so both
    // give the same text for the same value.
    if (const auto ascii = trimmedAscii(s, row, column))
        return std::string(*ascii);
    const QByteArray text = s.value(row, column).toString().trimmed().toUtf8();
    return std::string(text.constData(), size_t(text.size()));
}

} // namespace

QString CanineSearch::historyStatement(const CanineSearchStatement &statement)
{
    return historySelect(statement.fromWhere(historyJoins));
}

QString CanineSearch::examStatement(const CanineSearchStatement &statement)
{
    return examSelect(statement.fromWhere(examJoins));
}

QVariant SearchRowSource::value(int row, int column) const
{
    const db::ColumnKind kind = kinds.at(size_t(column));
    // Date and date-time columns stored as text are parsed straight from their UTF-8 bytes; plain
    // columns and other tags go through FieldValue::normalized.
    if (kind != db::ColumnKind::Plain && store.tag(row, column) == db::RowStore::Tag::Text) {
        const QUtf8StringView text = store.utf8(row, column);
        return kind == db::ColumnKind::Date ? QVariant(db::FieldValue::dateFromUtf8(text))
                                            : QVariant(db::FieldValue::dateTimeFromUtf8(text));
    }
    return db::FieldValue::normalized(store.value(row, column), kind);
}

StoredDateTime StoredDateTime::fromStored(const db::RowStore &store, int row, int column, db::ColumnKind kind)
{
    switch (store.tag(row, column)) {
    case db::RowStore::Tag::Null:
        return {};
    case db::RowStore::Tag::Date: {
        StoredDateTime d;
        d.m_date = store.date(row, column);
        // A date without a time is that day at 00:00.
        d.m_time = QTime(0, 0);
        return d;
    }
    case db::RowStore::Tag::Text: {
        // A text in a plain column is not parsed here and falls to the general path at the end.
        if (kind == db::ColumnKind::Plain)
            break;
        // The plain forms both engines give, read without a time zone; anything else as Query reads it.
        const QUtf8StringView text = store.utf8(row, column);
        const char *v = text.data();
        // Reads two digits at a position; subtracting '0' as unsigned turns any non-digit into a
        // value above 9, so "07" gives 7 and "7:" gives -1, which later makes the QTime invalid.
        const auto two = [v](int at) {
            const unsigned hi = unsigned(v[at]) - '0', lo = unsigned(v[at + 1]) - '0';
            return hi > 9 || lo > 9 ? -1 : int(hi * 10 + lo);
        };
        const bool dateOnly = text.size() == 10;
        // Ten characters are a date alone whatever the kind; nineteen with a space and two colons
        // in place are "yyyy-MM-dd HH:mm:ss" for a date-time column. Any other shape, or an
        // invalid date or time, falls to the FieldValue parsers below.
        if (dateOnly || (kind == db::ColumnKind::DateTime && text.size() == 19 && v[10] == ' ' && v[13] == ':' && v[16] == ':')) {
            StoredDateTime d;
            d.m_date = db::FieldValue::strictIsoDate(text.first(10));
            d.m_time = dateOnly ? QTime(0, 0) : QTime(two(11), two(14), two(17));
            if (d.m_date.isValid() && d.m_time.isValid())
                return d;
        }
        // A date column's text starts at that day's start; a date-time column's text is parsed by
        // FieldValue.
        return StoredDateTime(kind == db::ColumnKind::Date ? db::FieldValue::dateFromUtf8(text).startOfDay()
                                                           : db::FieldValue::dateTimeFromUtf8(text));
    }
    default:
        break;
    }
    // Other tags, and plain-column texts, as FieldValue normalizes them for the kind.
    return StoredDateTime(db::FieldValue::normalized(store.value(row, column), kind).toDateTime());
}

namespace {
// The columns after SearchField's in the search statement.
constexpr int visibleColumn = int(SearchField::Count);
// In the order select() adds them after the fields: ResultadoVisivel, CalResultFinal and the week.
constexpr int shownResultColumn = int(SearchField::Count) + 1;
constexpr int weekColumn = int(SearchField::Count) + 2;
} // namespace

QVariant CanineSearchRow::operator[](SearchField f) const
{
    // A row without a source or with a negative index reads as null for every field.
    if (!source || sourceRow < 0)
        return {};
    // The three result fields come back null unless the row's ResultadoVisivel is 1, so a caller
    // reading through operator[] does not get a hidden result.
    const bool result = f == SearchField::resultamostra || f == SearchField::R_veldo || f == SearchField::VELDO_resultado_final;
    if (result && source->value(sourceRow, visibleColumn).toInt() != 1)
        return {};
    return source->value(sourceRow, int(f));
}

bool CanineSearchRow::hasResult() const
{
    if (!source || sourceRow < 0)
        return false;
    // Reads resultamostra from the source directly, past operator[]'s visibility check, so it
    // tells whether a result exists even when it is hidden.
    return !source->value(sourceRow, int(SearchField::resultamostra)).toString().trimmed().isEmpty();
}

std::optional<StoredDateTime> CanineSearchRow::storedDateTime(SearchField f) const
{
    // Only for columns the fetch reported as date-times; date and plain columns give none.
    if (!source || sourceRow < 0 || source->kinds.at(size_t(f)) != db::ColumnKind::DateTime)
        return std::nullopt;
    return StoredDateTime::fromStored(source->store, sourceRow, int(f), db::ColumnKind::DateTime);
}

bool CanineSearchRow::hasShownResult() const
{
    if (!source || sourceRow < 0)
        return false;
    // Decided on the raw ASCII bytes when possible; a non-text or non-ASCII value falls back to
    // the QString path below.
    if (const auto ascii = trimmedAscii(source->store, sourceRow, shownResultColumn))
        return !ascii->empty();
    // A null is told by its tag, before any text is built.
    return source->store.tag(sourceRow, shownResultColumn) != db::RowStore::Tag::Null && !shownResult().isEmpty();
}

QString CanineSearchRow::shownResult() const
{
    if (!source || sourceRow < 0)
        return {};
    return source->value(sourceRow, shownResultColumn).toString().trimmed();
}

// A sample's key, as rows and family rows are matched by it.
struct SearchSampleKey
{
    int numinca;
    int numdistrito;
    int numboletim;
    QString codamostra;
    bool operator==(const SearchSampleKey &) const = default;
};

size_t qHash(const SearchSampleKey &k, size_t seed = 0)
{
    // Combines all four parts, letting the key index a QHash.
    return qHashMulti(seed, k.numinca, k.numdistrito, k.numboletim, k.codamostra);
}

namespace {

SearchSampleKey keyOfRow(const CanineSearchRow &row)
{
    // Read through operator[], so the numbers come from QVariant::toInt and the code from the
    // row's text of codamostra.
    return {row[SearchField::numinca].toInt(), row[SearchField::numdistrito].toInt(), row[SearchField::numboletim].toInt(),
            row.text(SearchField::codamostra)};
}

} // namespace

// The same key as the family statements and the search rows hold it, read without a QVariant or a
// QString per value: the code as its trimmed UTF-8 text.
struct SearchFamilyKey
{
    int numinca = 0;
    int numdistrito = 0;
    int numboletim = 0;
    std::string codamostra;
    bool operator==(const SearchFamilyKey &) const = default;
};

struct SearchFamilyKeyHash
{
    size_t operator()(const SearchFamilyKey &k) const noexcept
    {
        // The code is hashed as its raw bytes; both key readers produce the same trimmed UTF-8, so
        // equal keys hash alike.
        return qHashMulti(0, k.numinca, k.numdistrito, k.numboletim,
                          QByteArrayView(k.codamostra.data(), qsizetype(k.codamostra.size())));
    }
};

namespace {

SearchFamilyKey storedKey(const db::RowStore &s, int row, int inquiry, int district, int bulletin, int code)
{
    // The four column positions let one reader serve the search rows, at SearchField's positions,
    // and the family rows, at 0 to 3.
    return {storedInt(s, row, inquiry), storedInt(s, row, district), storedInt(s, row, bulletin), storedKeyText(s, row, code)};
}

SearchFamilyKey familyKeyOfRow(const CanineSearchRow &row)
{
    if (!row.source || row.sourceRow < 0)
        return {};
    return storedKey(row.source->store, row.sourceRow, int(SearchField::numinca), int(SearchField::numdistrito),
                     int(SearchField::numboletim), int(SearchField::codamostra));
}

} // namespace

// The texts of a family's columns as toString().trimmed() gives them, made once for each distinct
// text: the same few names come back on most rows, and the rows share them.
class SearchTextCache
{
public:
    QString text(const SearchRowSource &rows, int row, int column)
    {
        // Non-text values are converted on each call and not cached.
        if (rows.store.tag(row, column) != db::RowStore::Tag::Text)
            return rows.value(row, column).toString().trimmed();
        const QUtf8StringView bytes = rows.store.utf8(row, column);
        // The raw, untrimmed bytes are the key, so texts differing only in blanks are cached apart
        // yet give the same text.
        const std::string_view key(bytes.data(), size_t(bytes.size()));
        auto found = m_texts.find(key);
        if (found == m_texts.end())
            found = m_texts.emplace(std::string(key), QString::fromUtf8(bytes).trimmed()).first;
        return found->second;
    }

private:
    struct Hash
    {
        using is_transparent = void;
        // is_transparent together with std::equal_to<> lets find take a string_view, so a hit
        // builds no std::string.
        size_t operator()(std::string_view v) const noexcept { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

// The rows of one family's statement and, for each sample, its first ones in the family's order:
// occurrences latest first (undated ones last, then the newest record), exams by their id.
class FamilyRanking
{
public:
    explicit FamilyRanking(bool history)
        : m_history(history)
    {
    }

    SearchRowSource rows;

    // Takes the statement's rows [from, to) into the ranking.
    void rank(int from, int to)
    {
        // History keeps three picks per sample and exams two, as many as applyFamilies fills; the
        // array holds three either way.
        const int keep = m_history ? 3 : 2;
        for (int r = from; r < to; ++r) {
            // operator[] makes an empty Picks for a sample met for the first time.
            Picks &p = m_picks[storedKey(rows.store, r, 0, 1, 2, 3)];
            // Insertion into the few kept, in order.
            int at = p.count;
            // Walks back while r ranks before the kept row; landing at or past keep means r ranks
            // after every kept row and is dropped.
            while (at > 0 && before(r, p.rows[size_t(at - 1)]))
                --at;
            if (at >= keep)
                continue;
            // Starts at keep - 1 when full, so the last kept row is overwritten, not shifted past
            // the array. With keep 2, picks [5, 9] and r ranking between them: at is 1, 9 is
            // dropped, picks become [5, r] and count stays 2.
            for (int i = std::min(p.count, keep - 1); i > at; --i)
                p.rows[size_t(i)] = p.rows[size_t(i - 1)];
            p.rows[size_t(at)] = r;
            p.count = std::min(p.count + 1, keep);
        }
    }

    // The picked rows of a sample (-1 past its last), or nullptr when it has none.
    const std::array<int, 3> *picks(const SearchFamilyKey &key) const
    {
        const auto found = m_picks.find(key);
        // Returns the whole array; readers stop at the first -1.
        return found == m_picks.end() ? nullptr : &found->second.rows;
    }

    // Texts of the family's columns, shared between the rows.
    SearchTextCache texts;

private:
    struct Picks
    {
        std::array<int, 3> rows{-1, -1, -1};
        int count = 0;
    };

    bool before(int a, int b) const
    {
        const db::RowStore &s = rows.store;
        // Exams rank by id, lowest first, read as 64-bit numbers.
        if (!m_history)
            return s.value(a, eId).toLongLong() < s.value(b, eId).toLongLong();
        const bool aNull = s.tag(a, hDate) == db::RowStore::Tag::Null;
        const bool bNull = s.tag(b, hDate) == db::RowStore::Tag::Null;
        // A dated occurrence ranks before an undated one: with a undated and b dated, bNull is
        // false.
        if (aNull != bNull)
            return bNull;
        if (!aNull) {
            // Dates as the engine compares them: ISO texts by their bytes (SQLite stores them so;
            // PostgreSQL's plain timestamps are kept as such), anything else as date-times.
            int order = 0;
            if (s.tag(a, hDate) == db::RowStore::Tag::Text && s.tag(b, hDate) == db::RowStore::Tag::Text) {
                const QUtf8StringView x = s.utf8(a, hDate);
                const QUtf8StringView y = s.utf8(b, hDate);
                const int c = std::string_view(x.data(), size_t(x.size())).compare(std::string_view(y.data(), size_t(y.size())));
                order = c < 0 ? -1 : c > 0 ? 1 : 0;
            } else {
                const QDateTime x = rows.value(a, hDate).toDateTime();
                const QDateTime y = rows.value(b, hDate).toDateTime();
                order = x < y ? -1 : y < x ? 1 : 0;
            }
            // Later date first: order > 0 means a is later, so a ranks before b.
            if (order != 0)
                return order > 0;
        }
        // Same date, or both undated: the higher CodHistorico ranks first.
        return s.value(a, hCode).toLongLong() > s.value(b, hCode).toLongLong();
    }

    bool m_history;
    std::unordered_map<SearchFamilyKey, Picks, SearchFamilyKeyHash> m_picks;
};

namespace {

// The history and exams of rows[from, to) from the two rankings; with onlyWaiting, of the rows
// not filled yet.
void applyFamilies(FamilyRanking &history, FamilyRanking &exams, std::vector<CanineSearchRow> &rows, size_t from,
                   size_t to, bool onlyWaiting)
{
    for (size_t r = from; r < to; ++r) {
        CanineSearchRow &row = rows[r];
        // With onlyWaiting, rows already calculated keep their families; otherwise every row in
        // the range is overwritten.
        if (onlyWaiting && row.calculated)
            continue;
        const SearchFamilyKey key = familyKeyOfRow(row);
        // Cleared first, so a sample without picks ends with no history rather than an earlier
        // one.
        row.history = {};
        if (const auto *picks = history.picks(key)) {
            // Stops at the first -1, the end of that sample's picks.
            for (size_t i = 0; i < 3 && (*picks)[i] >= 0; ++i) {
                const int h = (*picks)[i];
                row.history[i] = {history.texts.text(history.rows, h, hName),
                                  StoredDateTime::fromStored(history.rows.store, h, hDate, history.rows.kinds.at(hDate))};
            }
        }
        row.exams = {};
        if (const auto *picks = exams.picks(key)) {
            // An exam without a material name shows nothing; exam results go with the shown result.
            const bool shown = row.hasShownResult();
            for (size_t i = 0; i < 2 && (*picks)[i] >= 0; ++i) {
                const int e = (*picks)[i];
                QString material = exams.texts.text(exams.rows, e, eMaterial);
                // The slot stays empty and the next pick keeps its own index, so slot 0 can be
                // empty with slot 1 filled.
                if (material.isEmpty())
                    continue;
                row.exams[i] = {std::move(material), exams.texts.text(exams.rows, e, eMethod),
                                shown ? exams.texts.text(exams.rows, e, eResult) : QString(),
                                exams.texts.text(exams.rows, e, eBatch),
                                StoredDateTime::fromStored(exams.rows.store, e, eValidity, exams.rows.kinds.at(eValidity))};
            }
        }
        row.calculated = true;
    }
}

void fetchInto(db::Database &db, const QString &sql, const QVariantMap &values, SearchRowSource &into)
{
    const db::SqlStatement st(sql);
    // Markers are bound by position from values, so values must name every marker the statement
    // uses.
    into.kinds = db::RowFetcher::fetch(db, st, positional(st, values), into.store).kinds;
}

// History and exams of rows[from, to), or of every row that waits for them when narrowed is false:
// two statements whatever their number.
void fillFamilies(db::Database &db, const CanineSearchStatement &statement, std::vector<CanineSearchRow> &rows,
                  size_t from, size_t to, bool narrowed)
{
    if (from >= to)
        return;
    QString history = CanineSearch::historyStatement(statement);
    QString exams = CanineSearch::examStatement(statement);
    // Unnarrowed, the family statements repeat the search's own from and where and bind the same
    // values.
    QVariantMap values = statement.values();
    if (narrowed) {
        // The first rows are read by their inquiries and codes alone (a superset: rows are matched
        // by their whole key), without running the search again.
        values.clear();
        QStringList inquiries;
        QStringList codes;
        QSet<int> seenInquiries;
        // Each distinct inquiry gets one marker and each row one code marker, duplicates included:
        // rows of inquiry 7 with codes A and B give :pFamInca0, :pFamCod0 and :pFamCod1.
        for (size_t r = from; r < to; ++r) {
            const SearchSampleKey key = keyOfRow(rows[r]);
            if (!seenInquiries.contains(key.numinca)) {
                seenInquiries.insert(key.numinca);
                const QString name = QStringLiteral("pFamInca%1").arg(inquiries.size());
                inquiries << QLatin1Char(':') + name;
                values.insert(name, key.numinca);
            }
            const QString name = QStringLiteral("pFamCod%1").arg(codes.size());
            codes << QLatin1Char(':') + name;
            values.insert(name, key.codamostra);
        }
        // The first argument puts "%1" back in place, so the same text takes each family's joins
        // below; district and bulletin are not filtered here.
        const QString keys = QStringLiteral(" from zk740042 a%1 where a.numinca in (%2) and a.codamostra in (%3)")
                                 .arg(QStringLiteral("%1"), inquiries.join(QStringLiteral(", ")), codes.join(QStringLiteral(", ")));
        history = historySelect(keys.arg(historyJoins));
        exams = examSelect(keys.arg(examJoins));
    }
    FamilyRanking historyRanking(true);
    FamilyRanking examRanking(false);
    // Each family is fetched whole, then ranked over all of its rows.
    fetchInto(db, history, values, historyRanking.rows);
    historyRanking.rank(0, historyRanking.rows.store.rowCount());
    fetchInto(db, exams, values, examRanking.rows);
    examRanking.rank(0, examRanking.rows.store.rowCount());
    // !narrowed is onlyWaiting: a full fill skips rows already calculated, while a narrowed fill
    // overwrites its range.
    applyFamilies(historyRanking, examRanking, rows, from, to, !narrowed);
}

} // namespace

void CanineSearch::fillLastPrints(db::Database &db, const CanineSearchStatement &,
                                 std::vector<CanineSearchRow> &rows)
{
    if (rows.empty())
        return;
    // Read from the log's side, by the rows' inquiries (a few at most): the log is small next to
    // the samples, so this costs little whatever the search.
    QStringList inquiries;
    QVariantMap values;
    QSet<int> seen;
    for (const CanineSearchRow &row : rows) {
        const int inquiry = row.source && row.sourceRow >= 0
                                ? storedInt(row.source->store, row.sourceRow, int(SearchField::numinca))
                                : 0;
        // One marker per distinct inquiry, so the log is read by a few values.
        if (seen.contains(inquiry))
            continue;
        seen.insert(inquiry);
        const QString name = QStringLiteral("pPrintInca%1").arg(inquiries.size());
        inquiries << QLatin1Char(':') + name;
        values.insert(name, inquiry);
    }
    db::Query q(db);
    q.setSql(QStringLiteral("select numinca, nridedis, codAmostra, max(dataOcorencia) from Monitoracao where numinca in (%1) "
                            "group by numinca, nridedis, codAmostra")
                 .arg(inquiries.join(QStringLiteral(", "))));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    // No print rows at all: every row keeps its lastPrint.
    if (q.recordCount() == 0)
        return;
    // By inquiry, district and code; prints count for a sample with a released result, by users
    // of the sample's own district.
    QHash<SearchSampleKey, QDateTime> printed;
    printed.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r)
        printed.insert({q.value(r, 0).toInt(), q.value(r, 1).toInt(), 0, q.value(r, 2).toString().trimmed()},
                       q.value(r, 3).toDateTime());
    for (CanineSearchRow &row : rows) {
        // Only rows with a result and a non-blank confirmation get a print date; other rows keep
        // theirs.
        if (!row.hasResult() || row.text(SearchField::confamostra).isEmpty())
            continue;
        // Read through operator[]; these three are not result fields, so visibility does not blank
        // them.
        const auto found = printed.constFind({row[SearchField::numinca].toInt(), row[SearchField::numdistrito].toInt(), 0,
                                              row.text(SearchField::codamostra)});
        if (found != printed.constEnd())
            row.lastPrint = *found;
    }
}

namespace {

// Rows of source from rows.size() on join rows.
// resize() grows the vector geometrically while a search is read; each growth must move the rows,
// not copy their texts.
static_assert(std::is_nothrow_move_constructible_v<CanineSearchRow>);

void addRows(const std::shared_ptr<SearchRowSource> &source, std::vector<CanineSearchRow> &rows)
{
    const size_t count = size_t(source->store.rowCount());
    // Called after each read: rows already joined are left alone and only the new ones get the
    // source and their index.
    if (rows.size() >= count)
        return;
    const size_t from = rows.size();
    rows.resize(count);
    for (size_t r = from; r < count; ++r) {
        rows[r].source = source;
        rows[r].sourceRow = int(r);
    }
}

} // namespace

std::vector<CanineSearchRow> CanineSearch::run(db::Database &db, const CanineSearchStatement &statement,
                                               const SearchUser &user, const QString &order, int calculatedRows)
{
    auto source = std::make_shared<SearchRowSource>();
    // Laboratory users who are not district users see every visible result in CalResultFinal, not
    // only released ones.
    fetchInto(db, statement.select(order, user.laboratory && !user.isDistrictUser()), statement.values(), *source);
    std::vector<CanineSearchRow> rows;
    addRows(source, rows);
    if (rows.empty())
        return rows;
    // A negative calculatedRows means every row; with 50 of 1000 rows, only the first 50 are
    // filled now through narrowed statements, leaving the rest to completeCalculated.
    const size_t first = calculatedRows < 0 ? rows.size() : std::min(rows.size(), size_t(calculatedRows));
    fillFamilies(db, statement, rows, 0, first, first < rows.size());
    // Last prints are read for every row, calculated or not.
    fillLastPrints(db, statement, rows);
    return rows;
}

void CanineSearch::completeCalculated(db::Database &db, const CanineSearchStatement &statement,
                                      std::vector<CanineSearchRow> &rows)
{
    // Unnarrowed: reruns the family statements over the whole search and fills only rows not yet
    // calculated.
    fillFamilies(db, statement, rows, 0, rows.size(), false);
}

// A search being read: the statement's rows, then the two families, each through a cursor on the
// session's reading connection, a slice at a time; then the families go onto the rows and the last
// prints are read on the main connection.
class CanineSearchReading
{
public:
    // Rows, History and Exams each drain one cursor; Apply puts the families onto the rows a slice
    // at a time; Done reads nothing.
    enum class Phase { Rows, History, Exams, Apply, Done };

    CanineSearchReading(db::Database &main, db::Database &connection, const CanineSearchStatement &statement,
                        const SearchUser &user, const QString &order)
        : m_main(main)
        , m_connection(connection)
        , m_statement(statement)
        , m_source(std::make_shared<SearchRowSource>())
    {
        // The search's cursor is opened on construction, so a statement the server refuses throws
        // before any step.
        m_cursor = open(statement.select(order, user.laboratory && !user.isDistrictUser()), *m_source);
    }

    Phase phase() const { return m_phase; }
    const std::shared_ptr<SearchRowSource> &source() const { return m_source; }

    // About `rows` rows of work; rows joins the search's rows as they are read. Throws DbError.
    void step(std::vector<CanineSearchRow> &rows, int count)
    {
        switch (m_phase) {
        case Phase::Rows:
            // Reads about count rows into the shared store; addRows then joins them to the
            // caller's vector.
            m_cursor->read(m_source->store, count);
            addRows(m_source, rows);
            if (m_cursor->atEnd()) {
                // One cursor at a time: the row cursor is released before the history cursor is
                // opened on the same connection.
                m_cursor.reset();
                m_history = std::make_unique<FamilyRanking>(true);
                m_cursor = open(CanineSearch::historyStatement(m_statement), m_history->rows);
                m_phase = Phase::History;
            }
            break;
        case Phase::History:
        case Phase::Exams: {
            FamilyRanking &ranking = m_phase == Phase::History ? *m_history : *m_exams;
            // Only the rows this step appends, from the store's previous end, are ranked.
            const int from = ranking.rows.store.rowCount();
            m_cursor->read(ranking.rows.store, count);
            ranking.rank(from, ranking.rows.store.rowCount());
            if (m_cursor->atEnd()) {
                m_cursor.reset();
                if (m_phase == Phase::History) {
                    m_exams = std::make_unique<FamilyRanking>(false);
                    m_cursor = open(CanineSearch::examStatement(m_statement), m_exams->rows);
                    m_phase = Phase::Exams;
                } else {
                    m_phase = Phase::Apply;
                }
            }
            break;
        }
        case Phase::Apply: {
            // count rows per step: with 120 rows and a count of 50, Apply takes three steps of 50,
            // 50 and 20.
            const size_t to = std::min(rows.size(), m_applied + size_t(count));
            // Not onlyWaiting: rows startReading filled early from narrowed statements are
            // overwritten from the full rankings.
            applyFamilies(*m_history, *m_exams, rows, m_applied, to, false);
            m_applied = to;
            if (m_applied >= rows.size()) {
                // The rankings are released before the last prints are read, which uses the main
                // connection, not the reading one.
                m_history.reset();
                m_exams.reset();
                CanineSearch::fillLastPrints(m_main, m_statement, rows);
                m_phase = Phase::Done;
            }
            break;
        }
        case Phase::Done:
            break;
        }
    }

private:
    std::unique_ptr<db::RowCursor> open(const QString &sql, SearchRowSource &into)
    {
        const db::SqlStatement st(sql);
        // All three statements share the search's where, so the same values serve them, bound by
        // position.
        auto cursor = std::make_unique<db::RowCursor>(m_connection, st, positional(st, m_statement.values()));
        into.kinds = cursor->columns().kinds;
        // The store is reset to the statement's column count before the first read.
        into.store.reset(int(cursor->columns().names.size()));
        return cursor;
    }

    db::Database &m_main;
    db::Database &m_connection;
    CanineSearchStatement m_statement;
    std::shared_ptr<SearchRowSource> m_source;
    std::unique_ptr<db::RowCursor> m_cursor;
    std::unique_ptr<FamilyRanking> m_history;
    std::unique_ptr<FamilyRanking> m_exams;
    size_t m_applied = 0;
    Phase m_phase = Phase::Rows;
};

CanineSearchSession::CanineSearchSession() = default;
CanineSearchSession::~CanineSearchSession() = default;

std::optional<FilterRefusal> CanineSearchSession::searchWith(
    const CanineSearchFilter &filter, const SearchUser &user,
    const std::function<void(const CanineSearchStatement &, const QString &)> &read)
{
    // The session keeps the new statement, filter and user only after read returns; a throw from
    // build's caller or from read leaves the previous search in place.
    auto built = CanineSearchStatement::build(filter, user);
    if (const auto *refusal = std::get_if<FilterRefusal>(&built))
        return *refusal;
    auto statement = std::get<CanineSearchStatement>(std::move(built));
    // An empty m_order means the default order.
    read(statement, m_order.isEmpty() ? CanineSearch::defaultOrder() : m_order);
    m_statement = std::move(statement);
    m_filter = filter;
    m_user = user;
    return std::nullopt;
}

std::optional<FilterRefusal> CanineSearchSession::search(db::Database &db, const CanineSearchFilter &filter,
                                                         const SearchUser &user, int calculatedRows)
{
    return searchWith(filter, user, [&](const CanineSearchStatement &statement, const QString &order) {
        auto rows = CanineSearch::run(db, statement, user, order, calculatedRows);
        // The run completes before the reading is dropped, so a failing run leaves the previous
        // search's reading and rows.
        m_reading.reset();
        // The previous rows are moved into m_replaced, not destroyed here.
        m_replaced = std::exchange(m_rows, std::move(rows));
    });
}

bool CanineSearchSession::sortBy(db::Database &db, const QString &field, int calculatedRows)
{
    const auto column = CanineSearch::sortColumn(field);
    // Refused for an unknown field, or before any successful search has set a statement.
    if (!column || !m_statement)
        return false;
    try {
        auto rows = CanineSearch::run(db, *m_statement, m_user, *column, calculatedRows);
        m_reading.reset();
        m_replaced = std::exchange(m_rows, std::move(rows));
    } catch (const db::DbError &e) {
        // The server refused the order; one out of reach is told as such.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        // Other database errors leave the rows, the order and the field as they were.
        return false;
    }
    // The order is recorded only once the sorted rows are in.
    m_order = *column;
    m_orderField = field;
    return true;
}

void CanineSearchSession::startReading(db::Database &db, const CanineSearchStatement &statement, const SearchUser &user,
                                       const QString &order, int firstRows)
{
    // The search being read before goes first: its statement is released.
    m_reading.reset();
    // The reading connection is kept across searches; the reading refers to both connections.
    auto reading = std::make_unique<CanineSearchReading>(db, readingConnection(db), statement, user, order);
    std::vector<CanineSearchRow> rows;
    // At least one row of work, so a step runs even when firstRows is 0.
    reading->step(rows, std::max(1, firstRows));
    // With more rows waiting the first ones get their calculated columns now; with everything
    // read, the whole search is as run() gives it.
    const bool moreWait = reading->phase() == CanineSearchReading::Phase::Rows;
    // Past the Rows phase means the row cursor ended in this step; the history cursor it just
    // opened is dropped and the families are filled over all rows, as run() gives them. Otherwise
    // only the rows read so far are filled, through narrowed statements.
    if (!moreWait)
        reading.reset();
    fillFamilies(db, statement, rows, 0, rows.size(), moreWait);
    CanineSearch::fillLastPrints(db, statement, rows);
    m_reading = std::move(reading);
    m_replaced = std::exchange(m_rows, std::move(rows));
}

std::optional<FilterRefusal> CanineSearchSession::startSearch(db::Database &db, const CanineSearchFilter &filter,
                                                              const SearchUser &user, int firstRows)
{
    return searchWith(filter, user, [&](const CanineSearchStatement &statement, const QString &order) {
        startReading(db, statement, user, order, firstRows);
    });
}

bool CanineSearchSession::startSort(db::Database &db, const QString &field, int firstRows)
{
    const auto column = CanineSearch::sortColumn(field);
    if (!column || !m_statement)
        return false;
    try {
        // The sort's statement needs the reading connection; the search before is read out so
        // that a sort the server refuses still leaves its rows whole.
        finishReading();
        startReading(db, *m_statement, m_user, *column, firstRows);
    } catch (const db::DbError &e) {
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        return false;
    }
    m_order = *column;
    m_orderField = field;
    return true;
}

bool CanineSearchSession::readMore(int rows)
{
    if (!m_reading)
        return false;
    try {
        // A failed step drops the reading before rethrowing, so later calls return false and the
        // rows read so far stay.
        m_reading->step(m_rows, rows);
    } catch (...) {
        m_reading.reset();
        throw;
    }
    if (m_reading->phase() == CanineSearchReading::Phase::Done)
        m_reading.reset();
    // True while more remains to read.
    return m_reading != nullptr;
}

void CanineSearchSession::finishReading()
{
    // Each call runs one step, at most one phase; the loop repeats until the reading reaches Done
    // or fails.
    while (readMore(std::numeric_limits<int>::max() / 2)) {
    }
}

void CanineSearchSession::cancelReading()
{
    m_reading.reset();
}

void CanineSearchSession::releaseConnection()
{
    m_reading.reset();
    m_connection.reset();
}

db::Database &CanineSearchSession::readingConnection(db::Database &main)
{
    // Kept from search to search so its page cache stays warm; a new one only for another database.
    const db::ConnectionParams &p = main.params();
    // Reused only when the alias, engine and every connection parameter match; any difference, a
    // changed password for instance, opens a new connection.
    const bool same = m_connection && m_connectionFor == main.alias() && m_connection->engine() == p.engine
                      && m_connection->params().database == p.database && m_connection->params().host == p.host
                      && m_connection->params().port == p.port && m_connection->params().user == p.user
                      && m_connection->params().password == p.password
                      && m_connection->params().defaultNamespace == p.defaultNamespace;
    if (!same) {
        // The old connection is released before the new one is opened.
        m_connection.reset();
        static int opened = 0;
        // The counter is shared by all sessions, so each connection's name is unique: the main
        // alias, "_leitura" and the next number.
        m_connection = std::make_unique<db::Database>(main.alias() + QStringLiteral("_leitura") + QString::number(++opened), p);
        m_connectionFor = main.alias();
    }
    return *m_connection;
}

bool CanineSearchSession::incomplete() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const CanineSearchRow &r) { return !r.calculated; });
}

void CanineSearchSession::completeCalculated(db::Database &db)
{
    // While reading, finishing it runs Apply over every row, so no separate family fill is needed.
    if (m_reading) {
        finishReading();
        return;
    }
    if (m_statement)
        CanineSearch::completeCalculated(db, *m_statement, m_rows);
}

void CanineSearchSession::resetOrder()
{
    m_order.clear();
    m_orderField.clear();
}

SearchCounts searchCounts(db::Database &db, const CanineSearchStatement &statement, int rows)
{
    db::Query q(db);
    // Uses fromWhere without the staff joins; bindTo binds only what this text names.
    q.setSql(QStringLiteral("select count(distinct b.dtcoleta) as dias, count(distinct b.nridesep) as semana")
             + statement.fromWhere());
    statement.bindTo(q);
    q.open();
    // The row count is the caller's; only days and weeks are counted here.
    return {rows, q.value(0, 0).toInt(), q.value(0, 1).toInt()};
}

namespace {

// The values of one column as count(distinct) tells them apart, null ones left out: texts by their
// bytes (both engines' default comparison), numbers by their value; false for a value of another
// kind, which only the engine may compare.
class DistinctValues
{
public:
    bool add(const db::RowStore &s, int row, int column)
    {
        // Each value becomes a typed key, a tag letter then its bytes, so the text "1" and the
        // number 1 never meet.
        std::string key;
        switch (s.tag(row, column)) {
        case db::RowStore::Tag::Null:
            return true;
        case db::RowStore::Tag::Text: {
            const QUtf8StringView text = s.utf8(row, column);
            key.reserve(size_t(text.size()) + 1);
            key += 't';
            key.append(text.data(), size_t(text.size()));
            break;
        }
        case db::RowStore::Tag::Int:
        case db::RowStore::Tag::LongLong:
        case db::RowStore::Tag::Bool:
            key = number(s.integer(row, column));
            break;
        case db::RowStore::Tag::Double: {
            // 1 and 1.0 are one value to SQLite.
            const double d = s.real(row, column);
            // A double with a whole value within about ±9e18 is keyed as that integer, so 2.0 and
            // 2 count once; 2.5 keeps its raw bytes.
            if (d >= -9.0e18 && d <= 9.0e18 && double(qint64(d)) == d) {
                key = number(qint64(d));
            } else {
                key = 'd';
                key.append(reinterpret_cast<const char *>(&d), sizeof d);
            }
            break;
        }
        case db::RowStore::Tag::Date: {
            key = 'D';
            const qint64 day = s.integer(row, column);
            key.append(reinterpret_cast<const char *>(&day), sizeof day);
            break;
        }
        case db::RowStore::Tag::Variant:
            // A value only the engine may compare makes add return false, and the count is given
            // up.
            return false;
        }
        m_seen.insert(std::move(key));
        return true;
    }
    int count() const { return int(m_seen.size()); }

private:
    static std::string number(qint64 v)
    {
        std::string key(1, 'i');
        key.append(reinterpret_cast<const char *>(&v), sizeof v);
        return key;
    }
    std::unordered_set<std::string> m_seen;
};

} // namespace

std::optional<SearchCounts> searchCounts(const std::vector<CanineSearchRow> &rows)
{
    DistinctValues days;
    DistinctValues weeks;
    for (const CanineSearchRow &row : rows) {
        // Any row without a store, or any value add cannot compare, gives none for the whole
        // search rather than a partial count.
        if (!row.source || row.sourceRow < 0)
            return std::nullopt;
        const db::RowStore &s = row.source->store;
        if (!days.add(s, row.sourceRow, int(SearchField::dtcoleta)) || !weeks.add(s, row.sourceRow, weekColumn))
            return std::nullopt;
    }
    return SearchCounts{int(rows.size()), days.count(), weeks.count()};
}

QString rowsPanel(const SearchCounts &counts)
{
    return QStringLiteral("Qt. registro encontrado: ") + QString::number(counts.rows);
}

QString daysPanel(const SearchCounts &counts)
{
    return QStringLiteral("Qt.Dias: ") + QString::number(counts.days);
}

QString weeksPanel(const SearchCounts &counts)
{
    return QStringLiteral("Qt.Semana: ") + QString::number(counts.weeks);
}

QString formatProductivity(double value)
{
    // The program's format (",") with the thousands marked, as this panel always showed them.
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // Keeps the locale's group separators: 1234.5 gives "1.234,50".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value, 'f', 2);
}

QString productivityPanel(const SearchCounts &counts)
{
    const auto panel = [](double daily, double weekly) {
        return QStringLiteral("Produtividade: Diario ") + formatProductivity(daily) + QStringLiteral(" Semanal ")
               + formatProductivity(weekly);
    };
    // Nothing found is nothing produced, as the spraying search shows it: not the last search's figures.
    if (counts.rows == 0)
        return panel(0, 0);
    // Rows found but no counted days or weeks: the label alone, with no division by zero.
    if (counts.days <= 0 || counts.weeks <= 0)
        return QStringLiteral("Produtividade:");
    // 30 rows over 6 days and 2 weeks give Diario 5,00 and Semanal 15,00.
    return panel(double(counts.rows) / counts.days, double(counts.rows) / counts.weeks);
}

RowLook rowLook(const CanineSearchRow &row, const SearchUser &user)
{
    RowLook look;
    const QString conf = row.text(SearchField::confamostra);
    const QDateTime releasedAt = row[SearchField::dtconfamostra].toDateTime();
    // Colours only for a released result the user may see; the VELDO colour reads the first two
    // characters of its name and description text.
    if (ResultVisibility::visible(user.district, conf, releasedAt, user.serverNow) && conf == released) {
        look.result = colourOf(row.text(SearchField::resultamostra));
        look.veldo = colourOf(row.text(SearchField::R_veldo).left(2));
    }
    // Released too recently for a district: the laudo cannot be printed yet.
    if (releasedAt.isValid() && !ResultVisibility::releaseOldEnough(releasedAt, user.serverNow))
        look.background = RowBackground::ReportUnavailable;
    // Assigned last, so a printed report outranks the unavailable background.
    if (row.lastPrint.isValid())
        look.background = RowBackground::ReportPrinted;
    return look;
}

} // namespace vetra::canine_survey
