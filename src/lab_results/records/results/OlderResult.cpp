#include "lab_results/records/results/OlderResult.h"

#include "canine_survey/records/samples/LabResultColumns.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QMap>
#include <QStringList>

namespace vetra::lab_results {

namespace olderResultMessage {

// "\r" puts the cancellation on its own line. lastDay is the day that olderLastEditDay gives.
QString editWindowClosed(const QDate &lastDay)
{
    return QStringLiteral("O último dia para alteração desta amostra foi ") + lastDay.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(".") + QStringLiteral("\r") + QStringLiteral("Operação cancelada!");
}

} // namespace olderResultMessage

namespace {

using vetra::db::Query;

// The only general results that olderSaveCheck accepts, unless the sample is returned or typed
// without material.
const QStringList generalCodes{QStringLiteral("TR"), QStringLiteral("IN"), QStringLiteral("MO"), QStringLiteral("NE"),
                               QStringLiteral("RE"), QStringLiteral("NR"), QStringLiteral("DV"), QStringLiteral("AI")};
// The only ELISA and RIFI codes olderSaveCheck accepts; AI is not among them.
const QStringList examCodes{QStringLiteral("NR"), QStringLiteral("RE"), QStringLiteral("IN"), QStringLiteral("TR")};

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

// Case-insensitive: 'n' and 'N' both give "NR". Any other key gives an empty string, leaving the
// field as it was.
QString olderExamResultForKey(QChar key)
{
    switch (key.toUpper().unicode()) {
    case 'N':
        return QStringLiteral("NR");
    case 'R':
        return QStringLiteral("RE");
    case 'I':
        return QStringLiteral("IN");
    case 'T':
        return QStringLiteral("TR");
    case 'A':
        return QStringLiteral("AI");
    default:
        return {};
    }
}

OlderGeneral olderGeneralResult(const QString &elisaText, const QString &rifiText)
{
    const QString elisa = elisaText.trimmed();
    const QString rifi = rifiText.trimmed();
    using Outcome = OlderGeneral::Outcome;
    // AI on either side wins before the table is consulted, whatever the other side holds.
    if (elisa == QLatin1String("AI") || rifi == QLatin1String("AI"))
        return {Outcome::Set, QStringLiteral("AI")};
    // Both blank leaves the general result untouched. One blank side looks up an empty key and
    // ends as Refused.
    if (elisa.isEmpty() && rifi.isEmpty())
        return {Outcome::Unchanged, {}};
    // Rows ELISA, columns RIFI; an empty cell is a refused pair.
    static const QMap<QString, QMap<QString, QString>> table{
        {QStringLiteral("RE"),
         {{QStringLiteral("RE"), QStringLiteral("RE")}, {QStringLiteral("NR"), QStringLiteral("MO")},
          {QStringLiteral("IN"), QStringLiteral("IN")}}},
        {QStringLiteral("NR"),
         {{QStringLiteral("RE"), QStringLiteral("RE")}, {QStringLiteral("NR"), QStringLiteral("NR")},
          {QStringLiteral("IN"), QStringLiteral("IN")}, {QStringLiteral("TR"), QStringLiteral("NR")}}},
        {QStringLiteral("IN"),
         {{QStringLiteral("RE"), QStringLiteral("RE")}, {QStringLiteral("NR"), QStringLiteral("NR")},
          {QStringLiteral("IN"), QStringLiteral("IN")}}},
        {QStringLiteral("TR"),
         {{QStringLiteral("RE"), QStringLiteral("RE")}, {QStringLiteral("NR"), QStringLiteral("NR")},
          {QStringLiteral("IN"), QStringLiteral("IN")}, {QStringLiteral("TR"), QStringLiteral("TR")}}},
    };
    // A pair absent from the table gives an empty result. For example ELISA "RE" with RIFI "NR"
    // gives "MO", but ELISA "RE" with RIFI "TR" has no cell and is Refused.
    const QString result = table.value(elisa).value(rifi);
    if (result.isEmpty())
        return {Outcome::Refused, {}};
    return {Outcome::Set, result};
}

// Letters always come out in the order H, M, C, N, which is the order fromLetters accepts.
QString OlderQuality::letters() const
{
    QString out;
    if (heterogenea)
        out += QLatin1Char('H');
    if (mofada)
        out += QLatin1Char('M');
    if (corrigida)
        out += QLatin1Char('C');
    if (ndn)
        out += QLatin1Char('N');
    return out;
}

// Returns nullopt for stored letters that the form cannot show, so the caller can tell them apart
// from a blank quality.
std::optional<OlderQuality> OlderQuality::fromLetters(const QString &stored)
{
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return OlderQuality{};
    // N stands only alone; any combination with N, such as "HN", is refused.
    if (t == QLatin1String("N"))
        return OlderQuality{false, false, false, true};
    static const QStringList combinations{QStringLiteral("H"),  QStringLiteral("M"),  QStringLiteral("C"),
                                          QStringLiteral("HM"), QStringLiteral("HC"), QStringLiteral("MC"),
                                          QStringLiteral("HMC")};
    // Order matters: "MH" and "CH" are not listed and are refused, while "HM" is accepted.
    if (!combinations.contains(t))
        return std::nullopt;
    return OlderQuality{t.contains(QLatin1Char('H')), t.contains(QLatin1Char('M')), t.contains(QLatin1Char('C')), false};
}

std::optional<OlderSample> readOlderSample(vetra::db::Database &db, int numinca, const QString &codamostra)
{
    // The code is trimmed and upper-cased before lookup. A blank code returns nullopt without any
    // query.
    const QString code = codamostra.trimmed().toUpper();
    if (code.isEmpty())
        return std::nullopt;
    Query q(db);
    q.setSql(QStringLiteral(
        "select a.codamostra, b.numdistrito, b.numboletim, b.nrideaab, b.dtcoleta, b.catboletim, b.tipomat, b.codlab, "
        "a.nomecao, a.motivorecusa, a.resultamostra, a.resultelisa, a.resultrifi, a.dtresultamostra, a.confamostra, "
        "a.respconfamostra, a.dtconfamostra, a.NumLotELISA, a.NumLotRIFI, a.LabVELDO, a.LabDiluicaoRIFI, "
        "a.LabQualiAmostra, a.LabAmostraDevolvida, a.LabSemComAmostra, a.dtdigamostra, a.cddigkolva, a.Situacao "
        "from zk740041 b join zk740042 a on a.numboletim = b.numboletim and a.numdistrito = b.numdistrito "
        "and a.numinca = b.numinca "
        "where a.codamostra = :pcodamostra and a.numinca = :pnuminca and b.numinca = :pnuminca"));
    q.bind(QStringLiteral("pcodamostra"), code);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    OlderSample s;
    s.codamostra = text(q.value(0, 0));
    s.numdistrito = q.value(0, 1).toInt();
    s.numboletim = q.value(0, 2).toInt();
    s.nrideaab = q.value(0, 3);
    s.dtcoleta = q.value(0, 4);
    s.catboletim = text(q.value(0, 5));
    s.tipomat = text(q.value(0, 6));
    s.codlab = text(q.value(0, 7));
    s.nomecao = text(q.value(0, 8));
    s.motivorecusa = q.value(0, 9);
    s.resultamostra = text(q.value(0, 10));
    s.resultelisa = text(q.value(0, 11));
    s.resultrifi = text(q.value(0, 12));
    s.dtresultamostra = q.value(0, 13);
    s.confamostra = text(q.value(0, 14));
    s.respconfamostra = q.value(0, 15);
    s.dtconfamostra = q.value(0, 16);
    s.numLotElisa = text(q.value(0, 17));
    s.numLotRifi = text(q.value(0, 18));
    s.labVeldo = text(q.value(0, 19));
    s.labDiluicaoRifi = q.value(0, 20).toString();
    s.labQualiAmostra = text(q.value(0, 21));
    s.labAmostraDevolvida = q.value(0, 22);
    s.labSemComAmostra = q.value(0, 23);
    // Every column the save writes.
    s.asRead = vetra::db::AsRead::fromRow(
        q, 0,
        {QStringLiteral("NumLotELISA"), QStringLiteral("NumLotRIFI"), QStringLiteral("LabVELDO"),
         QStringLiteral("LabDiluicaoRIFI"), QStringLiteral("LabAmostraDevolvida"), QStringLiteral("LabSemComAmostra"),
         QStringLiteral("resultamostra"), QStringLiteral("dtresultamostra"), QStringLiteral("dtdigamostra"),
         QStringLiteral("cddigkolva"), QStringLiteral("resultelisa"), QStringLiteral("resultrifi"),
         QStringLiteral("Situacao"), QStringLiteral("LabQualiAmostra"), QStringLiteral("confamostra"),
         QStringLiteral("respconfamostra"), QStringLiteral("dtconfamostra")});
    return s;
}

bool olderBulletinHasLabCode(vetra::db::Database &db, int numinca, int numdistrito, int numboletim)
{
    Query q(db);
    q.setSql(QStringLiteral("select numboletim from zk740041 where numdistrito = :pdistrito and numboletim = :pboletim "
                            "and codlab is not null and trim(codlab) <> '' and numinca = :pnuminca"));
    q.bind(QStringLiteral("pdistrito"), numdistrito);
    q.bind(QStringLiteral("pboletim"), numboletim);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    return !q.isEmpty();
}

std::optional<OlderBatch> findOlderBatch(vetra::db::Database &db, const QString &numLote)
{
    const QString number = numLote.trimmed();
    // The number is trimmed; a blank one returns nullopt without any query.
    if (number.isEmpty())
        return std::nullopt;
    Query q(db);
    q.setSql(QStringLiteral("select NumLote, DtValidade, Fabricante, NumLicenca from labLote where NumLote = :plote"));
    q.bind(QStringLiteral("plote"), number);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return OlderBatch{text(q.value(0, 0)), q.value(0, 1), text(q.value(0, 2)), text(q.value(0, 3))};
}

QString olderBatchCaption(const QString &label, const OlderBatch &batch)
{
    const QDate expiry = batch.dtValidade.toDate();
    return label + QStringLiteral(" / Data de Validade: ")
        + (expiry.isValid() ? expiry.toString(QStringLiteral("dd/MM/yyyy")) : QString())
        + QStringLiteral("  /   Fabricante: ") + batch.fabricante + QStringLiteral("  /   NºLicença: ") + batch.numLicenca;
}

std::optional<QString> olderAdministratorName(vetra::db::Database &db, const QVariant &cdauxsan, const QVariant &nridedis)
{
    bool codeOk = false;
    bool districtOk = false;
    const int code = cdauxsan.toString().trimmed().toInt(&codeOk);
    const int district = nridedis.toString().trimmed().toInt(&districtOk);
    // Both the code and the district must parse as whole numbers. Otherwise there is no lookup and
    // the result is nullopt.
    if (!codeOk || !districtOk)
        return std::nullopt;
    Query q(db);
    q.setSql(QStringLiteral("select nmauxsan from zk740006 where cdauxsan = :pcodigo and nridedis = :pdistrito "
                            "and cdatisan = :patividade"));
    q.bind(QStringLiteral("pcodigo"), code);
    q.bind(QStringLiteral("pdistrito"), district);
    // Only staff with activity ADM in that district count as administrators. nullopt means not
    // found, unlike a found but empty name.
    q.bind(QStringLiteral("patividade"), QStringLiteral("ADM"));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return text(q.value(0, 0));
}

QString olderStaffName(vetra::db::Database &db, const QVariant &cdauxsan)
{
    bool ok = false;
    const int code = cdauxsan.toString().trimmed().toInt(&ok);
    // The staff code alone selects the person, in any district or activity. The result is empty
    // both for a non-number and for a code that is not found.
    if (!ok)
        return {};
    Query q(db);
    q.setSql(QStringLiteral("select nmauxsan from zk740006 where cdauxsan = :pcodigo"));
    q.bind(QStringLiteral("pcodigo"), code);
    q.open();
    return q.isEmpty() ? QString() : text(q.value(0, 0));
}

bool olderNameConfirms(const QString &nmauxsan)
{
    const QString name = nmauxsan.trimmed();
    // Only the last blank-separated word of the trimmed name is checked.
    const int blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return name.contains(QLatin1String("KOLVA"));
    // From the word's second character on: the word itself must not start with it.
    return name.mid(blank + 1).indexOf(QLatin1String("KOLVA")) >= 1;
}

QDate olderLastEditDay(const QDateTime &dtconfamostra)
{
    // The confirmation day and the next are editable. Confirmed on day D, the last day is D+1.
    return dtconfamostra.date().addDays(1);
}

bool olderEditWindowOpen(const QDateTime &dtconfamostra, const QDateTime &now)
{
    // Open until midnight at the start of D+2. Confirmed on day D at 14:00, edits pass all through
    // D+1 and fail from 00:00 of D+2, whatever the confirmation hour.
    return QDateTime(dtconfamostra.date().addDays(2), QTime(0, 0)) > now;
}

// An empty string means the edit is allowed. Otherwise the message gives the last editable day.
// Server time is used so that workstation clocks play no part.
QString olderEditRefusal(vetra::db::Database &db, int numinca, const QString &codamostra)
{
    const QDateTime now = db.serverNow();
    Query q(db);
    q.setSql(QStringLiteral("select dtconfamostra, confamostra from zk740042 where codamostra = :pcodamostra "
                            "and numinca = :pnuminca"));
    q.bind(QStringLiteral("pcodamostra"), codamostra.trimmed().toUpper());
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    // A missing sample or one that is not confirmed has no window and may be edited.
    if (q.isEmpty() || text(q.value(0, 1)).isEmpty())
        return {};
    const QDateTime confirmed = q.value(0, 0).toDateTime();
    // A confirmation without its date cannot be dated: nothing limits it.
    if (!confirmed.isValid() || olderEditWindowOpen(confirmed, now))
        return {};
    return olderResultMessage::editWindowClosed(olderLastEditDay(confirmed));
}

// Checks run in a fixed order and the first failure is returned, so its field can take the focus.
// An empty OlderCheck means every check passed.
OlderCheck olderSaveCheck(const OlderResultSave &save)
{
    namespace m = olderResultMessage;
    if (save.codamostra.trimmed().isEmpty())
        return {OlderField::Code, m::codeRequired};
    if (save.codlab.trimmed().isEmpty())
        return {OlderField::LabCode, m::noLabCode};
    // Only an explicit false exempts the sample; a withMaterial left unset still needs a general
    // result.
    const bool exempt = save.returned || save.withMaterial == std::optional<bool>(false);
    const QString general = save.resultamostra.trimmed();
    if (!exempt && !generalCodes.contains(general))
        return {OlderField::General, m::invalidGeneral};
    // AI as the general result also exempts both exam results. The date is still required in every
    // case.
    const bool examsExempt = exempt || general == QLatin1String("AI");
    if (!examsExempt && !examCodes.contains(save.resultelisa.trimmed()))
        return {OlderField::Elisa, m::invalidElisa};
    if (!examsExempt && !examCodes.contains(save.resultrifi.trimmed()))
        return {OlderField::Rifi, m::invalidRifi};
    if (!olderResultDate(save.dateText).isValid())
        return {OlderField::Date, m::invalidDate};
    return {};
}

QDate olderResultDate(const QString &typed)
{
    const QString t = typed.trimmed();
    QDate date = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        // The four-digit form is tried first. In Qt, "yy" parses into the 1900s, so "05/03/24"
        // gives 1924, which the lines below move to 2024.
        date = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Two-digit years are of this century.
        if (date.isValid() && date.year() < 2000)
            date = date.addYears(100);
    }
    return date;
}

QString olderNextSampleCode(const QString &codamostra)
{
    const QString code = codamostra.trimmed().toUpper();
    if (code.size() < 2)
        return code;
    // Steps the second character by one code point: "AB123" becomes "AC123". A code shorter than
    // two characters comes back unchanged apart from trimming and case.
    return code.left(1) + QChar(code.at(1).unicode() + 1) + code.mid(2);
}

QVariant saveOlderResult(vetra::db::Database &db, const OlderResultSave &save)
{
    // Both refusals are thrown before any transaction opens, so nothing is written.
    if (!vetra::lab_intake::mayUseLaboratoryScreens(db))
        throw ResultEntryRefused(vetra::lab_intake::laboratoryOnlyMessage);
    if (const OlderCheck check = olderSaveCheck(save); !check.ok())
        throw ResultEntryRefused(check.message);

    vetra::db::Transaction tx(db);
    const QString confirmation = save.confamostra.trimmed();
    // A null QDateTime is written when there is no confirmation, which clears any earlier
    // confirmation date.
    QVariant confirmedAt = QVariant(QMetaType::fromType<QDateTime>());
    if (!confirmation.isEmpty())
        confirmedAt = db.serverNow();
    bool responsibleOk = false;
    // A responsible code that is not a number is stored as a null integer.
    const int responsible = save.respconfamostra.trimmed().toInt(&responsibleOk);

    vetra::canine_survey::OlderResultColumns columns;
    columns.numLotElisa = save.numLotElisa;
    columns.numLotRifi = save.numLotRifi;
    columns.labVeldo = save.labVeldo;
    columns.labDiluicaoRifi = save.labDiluicaoRifi;
    columns.labAmostraDevolvida = save.returned ? QStringLiteral("1") : QStringLiteral("0");
    // Three states: unset writes null, true writes "1", false writes "0".
    columns.labSemComAmostra = save.withMaterial ? QVariant(*save.withMaterial ? QStringLiteral("1") : QStringLiteral("0"))
                                                 : QVariant(QMetaType::fromType<QString>());
    columns.resultamostra = save.resultamostra.trimmed();
    // The date already passed olderSaveCheck; it is stored at the start of its day.
    columns.dtresultamostra = olderResultDate(save.dateText).startOfDay();
    columns.dtdigamostra = save.dtdigamostra;
    columns.cddigkolva = save.user;
    columns.resultelisa = save.resultelisa.trimmed();
    columns.resultrifi = save.resultrifi.trimmed();
    columns.labQualiAmostra = save.quality.letters();
    columns.confamostra = confirmation.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(confirmation);
    columns.respconfamostra = responsibleOk ? QVariant(responsible) : QVariant(QMetaType::fromType<int>());
    columns.dtconfamostra = confirmedAt;
    // The update compares the asRead snapshot. Fewer than one row written means the sample changed
    // or vanished since it was read, and the throw skips the commit.
    if (vetra::canine_survey::LabResultColumns::writeOlderResult(
            db, {save.numinca, save.codamostra.trimmed().toUpper()}, columns, save.asRead)
        < 1)
        throw vetra::db::DbError::rowChanged(db.alias(), QStringLiteral("update zk740042"));
    tx.commit();
    return confirmedAt;
}

} // namespace vetra::lab_results
