/*
 * Holds the rules for exams done by private laboratories. It turns radio-button states into
 * reading codes and pairs of readings into a final result through a fixed table. It normalises
 * typed block and postal codes, and it builds the queries behind the pending list, the highest
 * exam code, the street search and the lookup lists. Each street method closes, clears and
 * rebuilds the caller's query, so any call replaces the statement the query held. byPostalCode
 * uses that one query twice: first for the street numbers, then for the street rows. The lookup
 * methods only set SQL and leave opening to the screen.
 */
#include "lab_results/records/private_exams/PrivateExam.h"

#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QHash>

namespace vetra::lab_results {

QString privateReadingCode(bool reagent, bool indeterminate, bool notReagent)
{
    // The order of the tests sets the priority when more than one flag is true: reagent beats
    // indeterminate, which beats not reagent.
    if (reagent)
        return QStringLiteral("RE");
    if (indeterminate)
        return QStringLiteral("IN");
    if (notReagent)
        return QStringLiteral("NR");
    return QStringLiteral("TR");
}

QString privateExamResult(const QString &elisa, const QString &rifi)
{
    // The key is the ELISA reading, one space, then the RIFI reading. For example, ELISA "RE" with
    // RIFI "NR" looks up "RE NR" and gives "MO".
    static const QHash<QString, QString> results{
        {QStringLiteral("RE RE"), QStringLiteral("PO")}, {QStringLiteral("RE NR"), QStringLiteral("MO")},
        {QStringLiteral("RE IN"), QStringLiteral("IN")}, {QStringLiteral("NR RE"), QStringLiteral("PO")},
        {QStringLiteral("NR IN"), QStringLiteral("IN")}, {QStringLiteral("NR NR"), QStringLiteral("NR")},
        {QStringLiteral("NR TR"), QStringLiteral("NR")}, {QStringLiteral("IN IN"), QStringLiteral("IN")},
        {QStringLiteral("IN RE"), QStringLiteral("RE")}, {QStringLiteral("IN NR"), QStringLiteral("NR")},
        {QStringLiteral("TR NR"), QStringLiteral("NR")}, {QStringLiteral("TR IN"), QStringLiteral("IN")},
        {QStringLiteral("TR RE"), QStringLiteral("RE")}, {QStringLiteral("TR TR"), QStringLiteral("TR")},
        {QStringLiteral("RE TR"), QStringLiteral("RE")}, {QStringLiteral("IN TR"), QStringLiteral("IN")},
    };
    // A pair outside the table, such as lowercase "re" readings, gets an empty string from
    // value().
    return results.value(elisa + QLatin1Char(' ') + rifi);
}

const QStringList &privateExamTypes()
{
    // takesTypedResult reads the two-digit prefix of these entries, so the prefixes must stay in
    // this form.
    static const QStringList types{
        QStringLiteral("01 - ELISA"),
        QStringLiteral("02 - RIFI"),
        QStringLiteral("03 - ELISA & RIFI"),
        QStringLiteral("04 - FC - FIXAÇÃO DO COMPLEMENTO"),
        QStringLiteral("05 - PARASITOLÓGICO"),
        QStringLiteral("06 - PCR"),
        QStringLiteral("07 - K-DETECT"),
        QStringLiteral("08 - TRI (teste rápido)"),
        QStringLiteral("09 - TRI (teste rápido) e ELISA"),
        QStringLiteral("10 - LAUDO CLÍNICO-EPIDEMIOLÓGICO "),
        QStringLiteral("11 - RESGATE CCZ "),
    };
    return types;
}

const QStringList &privateExamMaterials()
{
    static const QStringList materials{QStringLiteral("0 - Papel filtro"), QStringLiteral("1 - Soro"),
                                       QStringLiteral("2 - Outros")};
    return materials;
}

const QStringList &euthanasiaBodies()
{
    static const QStringList bodies{QStringLiteral("Centro de Controle de Zoonoses - CCZ"),
                                    QStringLiteral("Particular")};
    return bodies;
}

bool takesTypedResult(const QString &examType)
{
    static const QStringList typed{QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                   QStringLiteral("07")};
    // Only the first two characters are compared, so "05 - PARASITOLÓGICO" and a bare "05" both
    // take the typed result, while "4 - ..." does not.
    return typed.contains(examType.left(2));
}

QString privateExamBlock(const QString &typed)
{
    // For example, "12A" becomes "0012A" and "1234" becomes "01234". Fewer than three or more than
    // four characters stay as typed.
    if (typed.size() == 3)
        return QStringLiteral("00") + typed;
    if (typed.size() == 4)
        return QStringLiteral("0") + typed;
    return typed;
}

QString storedPostalCode(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        // Non-digits are dropped and digits after the eighth are ignored, so both "12345-678" and
        // "1234567890" give "12345678".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 8)
            digits += c;
    }
    return digits;
}

std::optional<qint64> postalCodeNumber(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    // More digits than a postal code has cannot be one (and would not fit the column's number).
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    // At most nine digits always fit in qint64, so toLongLong cannot overflow here.
    return digits.toLongLong();
}

bool blockInArea(vetra::db::Database &db, const QString &block, const QVariant &area)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select cdquactm from zk740008 where cdquactm = :pquadra and nrideaab = :parea"));
    q.bind(QStringLiteral("pquadra"), block);
    q.bind(QStringLiteral("parea"), area);
    q.open();
    // This is an existence check, so one matching row is enough.
    return !q.isEmpty();
}

std::optional<int> pendingDistrict(const QString &vRegional)
{
    // Only the first four characters count. "3000xyz" gives 3, while "30" or "3001" gives none.
    const QString unit = vRegional.left(4);
    for (int d = 0; d <= 9; ++d) {
        if (unit == QString::number(d) + QStringLiteral("000"))
            return d;
    }
    return std::nullopt;
}

void openPendingExams(vetra::db::Query &pending, const QVariant &numinca, const QString &vRegional)
{
    // The query is closed and cleared so the same object can be reopened for another inquiry or
    // unit without keeping the old text or bindings.
    pending.close();
    pending.clear();
    pending.add(QStringLiteral("select CodExPar, NomeCao, NomeProprietario, DtExame, DtColeta, DtEntradaCCZ, "
                               "DtEutanasia, MaterialColetado, TipoExame, ResultAmostra, TipoLogr, DescLogr, "
                               "CompLogr, Bairro"));
    pending.add(QStringLiteral("from ExameParticular where numinca = :pnuminca and DtEutanasia is null"));
    pending.bind(QStringLiteral("pnuminca"), numinca);
    // Without a district the list spans every district, so it is ordered by nridedis first.
    if (const std::optional<int> district = pendingDistrict(vRegional)) {
        pending.add(QStringLiteral("and nridedis = :pdistrito"));
        pending.bind(QStringLiteral("pdistrito"), *district);
    }
    pending.add(QStringLiteral("order by nridedis, CodExPar"));
    pending.open();
}

qint64 highestPrivateExamCode(vetra::db::Database &db, const QVariant &numinca)
{
    return vetra::db::readHighestKey(
        db, QStringLiteral("select max(CodExPar) as Maior from ExameParticular where numinca = :pnuminca"),
        {{QStringLiteral("pnuminca"), numinca}});
}

namespace {

// Both select forms share these columns, so every street query opens with the same five columns in
// the same order.
const QString streetColumns = QStringLiteral("p.NUM_LOGR, p.NUM_SEQU_LOGR, p.TIP_LOGR, p.NOM_LOGR, p.NOM_BAIR");

void startStreets(vetra::db::Query &q, bool withPostalCode)
{
    q.close();
    q.clear();
    // The inner join drops streets that have no CEPLogradouro row and repeats a street once for
    // each of its postal codes.
    if (withPostalCode) {
        q.add(QStringLiteral("select ") + streetColumns + QStringLiteral(", c.NUM_CEP"));
        q.add(QStringLiteral("from padrao.PesquisaLograd p join padrao.CEPLogradouro c on (c.NUM_LOGR = p.NUM_LOGR)"));
    } else {
        q.add(QStringLiteral("select ") + streetColumns);
        q.add(QStringLiteral("from padrao.PesquisaLograd p"));
    }
}

} // namespace

bool PrivateExamStreets::byPostalCode(vetra::db::Query &streets, qint64 postalCode)
{
    streets.close();
    streets.clear();
    streets.add(QStringLiteral("select distinct NUM_LOGR from padrao.CEPLogradouro where NUM_CEP = :pcep"));
    streets.add(QStringLiteral("order by NUM_LOGR"));
    streets.bind(QStringLiteral("pcep"), postalCode);
    streets.open();
    if (streets.isEmpty()) {
        streets.close();
        return false;
    }
    // Only the lowest NUM_LOGR carrying the postal code is used, the first row of the ordered
    // distinct list. Other streets with the same code are not shown.
    const qint64 street = streets.field(0).asInt64();
    startStreets(streets, true);
    // Every postal code of that street is listed, not only the one searched for.
    streets.add(QStringLiteral("where p.NUM_LOGR = :plogr"));
    streets.add(QStringLiteral("order by p.NUM_SEQU_LOGR, c.NUM_CEP"));
    streets.bind(QStringLiteral("plogr"), street);
    streets.open();
    return true;
}

bool PrivateExamStreets::named(vetra::db::Query &streets, const QString &typed)
{
    startStreets(streets, true);
    streets.add(QStringLiteral("where UPPER(p.NOM_LOGR) = UPPER(:pnome)"));
    streets.bind(QStringLiteral("pnome"), typed.trimmed());
    streets.open();
    const bool found = !streets.isEmpty();
    // The query is closed after the check, so callers get only the answer and must reopen it
    // through another method to show rows.
    streets.close();
    return found;
}

void PrivateExamStreets::nameStartsWith(vetra::db::Query &streets, const QString &typed)
{
    startStreets(streets, true);
    streets.add(QStringLiteral("where UPPER(p.NOM_LOGR) like UPPER(:pnome) escape '\\'"));
    streets.add(QStringLiteral("order by p.NOM_LOGR, p.NUM_LOGR, p.NUM_SEQU_LOGR, c.NUM_CEP"));
    // prefixPattern builds the LIKE pattern, which has to escape with the backslash that the
    // escape clause names.
    streets.bind(QStringLiteral("pnome"), vetra::registers::StreetViewSearch::prefixPattern(typed));
    streets.open();
}

void PrivateExamStreets::all(vetra::db::Query &streets)
{
    // Without the postal-code join, streets without a postal code are listed too, once per
    // PesquisaLograd row.
    startStreets(streets, false);
    streets.add(QStringLiteral("order by p.NOM_LOGR, p.NUM_LOGR, p.NUM_SEQU_LOGR"));
    streets.open();
}

void PrivateExamLookups::districts(vetra::db::Query &lookup)
{
    lookup.setSql(QStringLiteral("select CodDistrito, Descricao from distrito order by CodDistrito"));
}

void PrivateExamLookups::laboratories(vetra::db::Query &lookup)
{
    lookup.setSql(QStringLiteral("select CodLab, NomeLab from LabParticular order by NomeLab"));
}

void PrivateExamLookups::areas(vetra::db::Query &lookup)
{
    // The rows are ordered by district, though nridedis is not among the columns returned.
    lookup.setSql(QStringLiteral("select nrideaab, dsideaab from zk740030 order by nridedis, nrideaab"));
}

void PrivateExamLookups::streetTypes(vetra::db::Query &lookup)
{
    lookup.setSql(QStringLiteral("select TIP_LOGR, DES_TIP_LOGR from padrao.TipoLogradouro order by DES_TIP_LOGR"));
}

} // namespace vetra::lab_results
