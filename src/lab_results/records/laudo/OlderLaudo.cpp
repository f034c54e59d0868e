/*
 * Serves the report of older laboratory results for one district, selected by bulletin, by
 * protocol, or by a span of collection days. A selection must also name a result class and have a
 * confirmation of 'OK'. olderLaudoCheck rejects blank or inverted input. olderLaudoRows and
 * recordOlderLaudoEmission then build the same class condition and criterion filters, the first to
 * read the rows and the second to stamp them as issued. The remaining functions format district,
 * material, address and manager texts, and list samples with a result but no issue stamp.
 */
#include "lab_results/records/laudo/OlderLaudo.h"

#include "canine_survey/records/samples/LabResultColumns.h"
#include "framework/Districts.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <optional>

namespace vetra::lab_results {

namespace {

using vetra::db::Query;

// Null gives an empty string, and any other value is trimmed.
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// " 42 " gives 42. Text that is not a whole number, such as "4a" or a blank, gives no value, and
// callers then return an empty result.
std::optional<int> number(const QString &typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The class's result condition on the sample alias a; both values of the monitor class form one
// alternative.
QString classCondition(OlderLaudoClass c)
{
    switch (c) {
    case OlderLaudoClass::Positive:
        return QStringLiteral("a.resultamostra = 'PO'");
    case OlderLaudoClass::Negative:
        return QStringLiteral("a.resultamostra = 'NE'");
    case OlderLaudoClass::Monitor:
        // The parentheses keep both codes inside one alternative. Without them, "… and
        // a.resultamostra = 'MO' or a.resultamostra = 'IN'" would match every IN sample, whatever
        // the other conditions.
        return QStringLiteral("(a.resultamostra = 'MO' or a.resultamostra = 'IN')");
    }
    return {};
}

// The bulletin b of the sample a, and its protocol p.
const QString bulletinOfSample = QStringLiteral(
    "b.numinca = a.numinca and b.numdistrito = a.numdistrito and b.numboletim = a.numboletim");
// Both conditions are shared by the exists subqueries of recordOlderLaudoEmission and the protocol
// join of olderLaudoRows, so the two select the same links.
const QString protocolOfBulletin = QStringLiteral("p.numinca = b.numinca and p.numproto = b.numproto");

// Binds the period as whole days: from the start at 00:00 to before the day after the end.
void bindPeriod(QVariantMap &values, const OlderLaudoSelection &s)
{
    values.insert(QStringLiteral("pinicio"), s.start.startOfDay());
    // An end day D binds D+1 at 00:00 as an exclusive bound, so a collection late on D still falls
    // inside the period. A start equal to the end selects that single day.
    values.insert(QStringLiteral("pfimExclusivo"), s.end.addDays(1).startOfDay());
}

void bindAll(Query &q, const QVariantMap &values)
{
    // Binds every name collected in values. olderLaudoRows binds pdistrito itself, after this
    // call.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
}

} // namespace

OlderLaudoCheck olderLaudoCheck(const OlderLaudoSelection &s)
{
    namespace m = olderLaudoMessage;
    switch (s.criterion) {
    case OlderLaudoCriterion::Bulletin:
        // Only blankness is checked here. Non-numeric text passes, and number() later turns it
        // into an empty result.
        if (s.bulletin.trimmed().isEmpty())
            return {OlderLaudoField::Bulletin, m::invalidBulletin};
        break;
    case OlderLaudoCriterion::Protocol:
        if (s.protocol.trimmed().isEmpty())
            return {OlderLaudoField::Protocol, m::invalidProtocol};
        break;
    case OlderLaudoCriterion::Period:
        // An equal start and end is allowed and means one day.
        if (s.end < s.start)
            return {OlderLaudoField::Start, m::invalidPeriod};
        break;
    }
    return {};
}

qint64 recordOlderLaudoEmission(vetra::db::Database &db, const OlderLaudoSelection &s, const QDate &day)
{
    QVariantMap values;
    QString where = QStringLiteral("a.confamostra = 'OK' and ") + classCondition(s.resultClass);
    switch (s.criterion) {
    case OlderLaudoCriterion::Bulletin: {
        const auto bulletin = number(s.bulletin);
        // Returns 0 without touching the database when the typed number does not parse.
        if (!bulletin)
            return 0;
        where += QStringLiteral(" and a.numboletim = :pboletim and a.numdistrito = :pdistrito and a.numinca = :pnuminca");
        values.insert(QStringLiteral("pboletim"), *bulletin);
        values.insert(QStringLiteral("pnuminca"), s.numinca);
        break;
    }
    case OlderLaudoCriterion::Protocol: {
        const auto protocol = number(s.protocol);
        if (!protocol)
            return 0;
        where += QStringLiteral(" and a.numinca = :pnuminca and exists (select 1 from zk740041 b join zk740044 p on ")
            + protocolOfBulletin + QStringLiteral(" where ") + bulletinOfSample
            + QStringLiteral(" and b.numdistrito = :pdistrito and p.numproto = :pprotocolo)");
        values.insert(QStringLiteral("pprotocolo"), *protocol);
        values.insert(QStringLiteral("pnuminca"), s.numinca);
        break;
    }
    case OlderLaudoCriterion::Period:
        where += QStringLiteral(" and a.numdistrito = :pdistrito and exists (select 1 from zk740041 b join zk740044 p on ")
            + protocolOfBulletin + QStringLiteral(" where ") + bulletinOfSample
            + QStringLiteral(" and b.dtcoleta >= :pinicio and b.dtcoleta < :pfimExclusivo)");
        bindPeriod(values, s);
        break;
    }
    // Every criterion uses :pdistrito, so it is bound once after the switch.
    values.insert(QStringLiteral("pdistrito"), s.district);
    // The day is passed as its start, 00:00. The return value is whatever stampReportIssued
    // reports.
    return vetra::canine_survey::LabResultColumns::stampReportIssued(db, where, values, day.startOfDay());
}

QList<OlderLaudoRow> olderLaudoRows(vetra::db::Database &db, const OlderLaudoSelection &s)
{
    QVariantMap values;
    // The bulletin is an inner join, so samples without one are left out. The area (zk740030) and
    // the lab code (zk740045) are left joins, so their columns may come back null.
    QString from = QStringLiteral(
        "from zk740042 a join zk740041 b on b.numdistrito = a.numdistrito and b.numboletim = a.numboletim "
        "and b.numinca = a.numinca "
        "left join zk740030 z on z.nridedis = b.numdistrito and z.nrideaab = b.nrideaab "
        "left join zk740045 l on l.codlab = b.codlab and l.numinca = b.numinca ");
    QString where = QStringLiteral("where b.numdistrito = :pdistrito and a.confamostra = 'OK' and ")
        + classCondition(s.resultClass);
    switch (s.criterion) {
    case OlderLaudoCriterion::Bulletin: {
        const auto bulletin = number(s.bulletin);
        if (!bulletin)
            return {};
        where += QStringLiteral(" and b.numboletim = :pboletim");
        values.insert(QStringLiteral("pboletim"), *bulletin);
        break;
    }
    case OlderLaudoCriterion::Protocol: {
        const auto protocol = number(s.protocol);
        if (!protocol)
            return {};
        // The protocol table is joined only for this criterion, but the filter itself is on the
        // bulletin's numproto.
        from += QStringLiteral("join zk740044 p on ") + protocolOfBulletin + QLatin1Char(' ');
        where += QStringLiteral(" and b.numproto = :pprotocolo");
        values.insert(QStringLiteral("pprotocolo"), *protocol);
        break;
    }
    case OlderLaudoCriterion::Period:
        where += QStringLiteral(" and b.dtcoleta >= :pinicio and b.dtcoleta < :pfimExclusivo");
        bindPeriod(values, s);
        break;
    }
    Query q(db);
    // Columns are read by position below, so any change to this select list must move the indices
    // in the loop with it. The order by inquiry first keeps rows from different inquiries of a
    // period apart.
    q.setSql(QStringLiteral(
                 "select a.codamostra, a.numquart, a.nompropri, a.tipolograd, a.desclograd, a.numendprop, a.aptocomprop, "
                 "a.nomecao, a.dtresultamostra, a.resultamostra, a.resultelisa, a.resultrifi, b.numdistrito, b.numboletim, "
                 "b.numproto, b.nrideaab, z.dsideaab, b.dtcoleta, b.catboletim, b.tipomat, b.codlab, l.dtcodlab ")
             + from + where + QStringLiteral(" order by b.numinca, b.numboletim, a.codamostra"));
    bindAll(q, values);
    // Bound after bindAll, because values holds only the criterion's own parameters here.
    q.bind(QStringLiteral("pdistrito"), s.district);
    q.open();
    QList<OlderLaudoRow> rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        OlderLaudoRow row;
        row.codamostra = text(q.value(r, 0));
        row.numquart = text(q.value(r, 1));
        row.nompropri = text(q.value(r, 2));
        row.tipolograd = text(q.value(r, 3));
        row.desclograd = text(q.value(r, 4));
        row.numendprop = q.value(r, 5);
        row.aptocomprop = text(q.value(r, 6));
        row.nomecao = text(q.value(r, 7));
        row.dtresultamostra = q.value(r, 8);
        row.resultamostra = text(q.value(r, 9));
        row.resultelisa = text(q.value(r, 10));
        row.resultrifi = text(q.value(r, 11));
        row.numdistrito = q.value(r, 12).toInt();
        row.numboletim = q.value(r, 13).toInt();
        row.numproto = q.value(r, 14);
        row.nrideaab = q.value(r, 15);
        row.dsideaab = text(q.value(r, 16));
        row.dtcoleta = q.value(r, 17);
        row.catboletim = text(q.value(r, 18));
        row.tipoMat = text(q.value(r, 19));
        row.codlab = text(q.value(r, 20));
        row.dtcodlab = q.value(r, 21);
        rows << row;
    }
    return rows;
}

QString olderLaudoCriterionLabel(OlderLaudoCriterion criterion)
{
    switch (criterion) {
    case OlderLaudoCriterion::Bulletin:
        return QStringLiteral("BOLETIM");
    case OlderLaudoCriterion::Protocol:
        return QStringLiteral("PROTOCOLO");
    case OlderLaudoCriterion::Period:
        return QStringLiteral("PERIODO");
    }
    return {};
}

QString olderLaudoDistrictName(vetra::db::Database &db, int numdistrito)
{
    // District 0 prints as "CCZ". Codes that are a multiple of 1000 from 1000 to 9000 are looked
    // up. Anything else, such as 2500, prints as its number.
    if (numdistrito == 0)
        return QStringLiteral("CCZ");
    if (numdistrito < 1000 || numdistrito > 9000 || numdistrito % 1000 != 0)
        return QString::number(numdistrito);
    const auto rows = vetra::framework::districtRows(db, {.only = numdistrito});
    if (rows.isEmpty())
        return QString::number(numdistrito);
    // The catalogue's text is "<code> - <name>": the name alone.
    const QString description = text(rows.constFirst().name);
    const int dash = description.indexOf(QStringLiteral(" - "));
    // For "3000 - NAME" this returns "NAME". A text with no " - " is returned whole.
    return dash < 0 ? description : description.mid(dash + 3).trimmed();
}

QString olderLaudoMaterial(const QString &tipoMat)
{
    const QString t = tipoMat.trimmed();
    // "0" gives "Papel Filtro" and "1" gives "Soro". Any other code is printed as stored, trimmed.
    if (t == QLatin1String("0"))
        return QStringLiteral("Papel Filtro");
    if (t == QLatin1String("1"))
        return QStringLiteral("Soro");
    return t;
}

QString olderLaudoAddress(const OlderLaudoRow &row)
{
    QString out = row.tipolograd + QStringLiteral(": ") + row.desclograd + QStringLiteral("  Nº") + text(row.numendprop);
    // The complement is already trimmed by text(), so a blank complement adds nothing. A null
    // number prints as nothing after "Nº".
    if (!row.aptocomprop.isEmpty())
        out += QStringLiteral(" Complemento: ") + row.aptocomprop;
    return out;
}

QString olderLaudoManagerName(vetra::db::Database &db)
{
    Query q(db);
    q.setSql(QStringLiteral("select valor_parametro from Parametro where nome_parametro = :pnome"));
    q.bind(QStringLiteral("pnome"), QStringLiteral("GerenteLaboratorio"));
    q.open();
    // Empty when the parameter row is missing.
    return q.isEmpty() ? QString() : text(q.value(0, 0));
}

QList<NotPrintedLaudo> notPrintedLaudos(vetra::db::Database &db, int numdistrito, int numinca, const QString &resultCode)
{
    Query q(db);
    // Not printed means emirelat is null, with a confirmation present of any value. Rows come back
    // by bulletin and then by sample code.
    q.setSql(QStringLiteral(
        "select a.numboletim, a.codamostra, b.numproto, b.dtentrega from zk740042 a join zk740041 b "
        "on b.numboletim = a.numboletim and b.numdistrito = a.numdistrito and b.numinca = a.numinca "
        "where b.numdistrito = :pdistrito and a.numinca = :pnuminca and a.resultamostra = :presultado "
        "and a.emirelat is null and a.confamostra is not null order by a.numboletim, a.codamostra"));
    q.bind(QStringLiteral("pdistrito"), numdistrito);
    q.bind(QStringLiteral("pnuminca"), numinca);
    // Only the first two characters of resultCode are bound, so "NEGATIVO" matches samples stored
    // as "NE".
    q.bind(QStringLiteral("presultado"), resultCode.left(2));
    q.open();
    QList<NotPrintedLaudo> rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows << NotPrintedLaudo{q.value(r, 0).toInt(), text(q.value(r, 1)), q.value(r, 2), q.value(r, 3)};
    return rows;
}

} // namespace vetra::lab_results
