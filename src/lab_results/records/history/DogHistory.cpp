/*
 * Keeps the occurrence history of a dog sample in `zk740043`, typed by the `TipoHistorico`
 * catalogue. It also builds the history grid, the printed history report and the rules of the
 * older-history screen. A new or changed occurrence is first checked by `occurrenceCheck`, whose
 * refusals follow the types that close the case (`UltimaOcorrencia`). Inserts are numbered by
 * `insertOccurrence` under the sample code's lock. Changes and deletes go through an `AsRead`
 * captured by `historyRows` or `olderHistoryRows` from `occurrenceVersionColumns`. The session
 * supplies the user and district stamped on rows and the inquiry shown on the report.
 */
#include "lab_results/records/history/DogHistory.h"

#include "lab_results/records/laudo/PrintLog.h"
#include "registers/records/territory/HealthDistricts.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace vetra::lab_results {

namespace dogHistoryMessage {

QString mustPrecedeClosing(const QDate &closingDate)
{
    // The closing date is shown as dd/MM/yyyy, and the `\r` splits the message into two lines in
    // the dialog.
    return QStringLiteral("A data da nova ocorrência deve ser anterior a do dia  ")
           + closingDate.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(", que é a data da ocorrência que finaliza o caso.") + QStringLiteral("\r")
           + QStringLiteral("A Operação foi cancelada!");
}

QString dateBlocksChange(const QString &typeName)
{
    return QStringLiteral("A data da ocorrência ") + typeName + QStringLiteral(" impede esta alteração.")
           + QStringLiteral("\r") + QStringLiteral("Operação foi cancelada!");
}

QString bothClose(const QString &typeName)
{
    return QStringLiteral("A ocorrênia já cadastrada, ") + QLatin1Char('"') + typeName + QLatin1Char('"')
           + QStringLiteral(" , impede o cadastro deste novo registro. Ambas são ocorrências que finiliza o caso.")
           + QStringLiteral("\r") + QStringLiteral("A Operação foi cancelada!");
}

} // namespace dogHistoryMessage

namespace {

// The `UltimaOcorrencia` value that marks a type as one that closes the case.
const QString closingFlag = QStringLiteral("SIM");

bool closes(const QVariant &flag)
{
    // The flag is compared after trimming and upper-casing, so " sim " closes; a null flag reads
    // as empty and does not.
    return flag.toString().trimmed().toUpper() == closingFlag;
}

// A session number as stored: null when the session has none.
QVariant sessionNumber(const QString &text)
{
    bool ok = false;
    // For example, " 12 " gives 12, while "" or "abc" fail `toInt` and give a null variant, which
    // is stored as NULL.
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

QDateTime atMidnight(const QDate &date)
{
    // Occurrence dates are stored as date-times at 00:00, so equal days compare equal in SQL.
    return QDateTime(date, QTime(0, 0));
}

} // namespace

bool typeCloses(vetra::db::Database &db, int type)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select UltimaOcorrencia from TipoHistorico where CodTipoHistorico = :pcod"));
    q.bind(QStringLiteral("pcod"), type);
    q.open();
    // A type code with no catalogue row counts as not closing.
    return !q.isEmpty() && closes(q.field(QStringLiteral("UltimaOcorrencia")).asVariant());
}

QList<TypedOccurrence> typedOccurrences(vetra::db::Database &db, const HistorySample &sample)
{
    vetra::db::Query q(db);
    // The join is an inner join, so rows with no or unknown type are left out. Date then
    // `CodHistorico` order makes `last()` the latest-dated row. The filter does not include
    // `numboletim`.
    q.add(QStringLiteral("select h.dtresultlaudo, h.CodHistorico, t.CodTipoHistorico, t.Nome, t.UltimaOcorrencia"));
    q.add(QStringLiteral("from zk740043 h join TipoHistorico t on t.CodTipoHistorico = h.CodTipoHistorico"));
    q.add(QStringLiteral("where h.codamostra = :pcod and h.numinca = :pinca and h.numdistrito = :pdis"));
    q.add(QStringLiteral("order by h.dtresultlaudo, h.CodHistorico"));
    q.bind(QStringLiteral("pcod"), sample.codamostra);
    q.bind(QStringLiteral("pinca"), sample.numinca);
    q.bind(QStringLiteral("pdis"), sample.numdistrito);
    q.open();
    QList<TypedOccurrence> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.field(QStringLiteral("dtresultlaudo")).asDate(), q.field(QStringLiteral("CodTipoHistorico")).asInt(),
                    q.field(QStringLiteral("Nome")).asString(), closes(q.field(QStringLiteral("UltimaOcorrencia")).asVariant())});
    return out;
}

OccurrenceRefusal closingRefusal(const QList<TypedOccurrence> &existing, bool chosenCloses, const OccurrenceEntry &entry)
{
    using F = OccurrenceField;
    // With no typed occurrences yet, any type and date are accepted.
    if (existing.isEmpty())
        return {};
    const QDate n = entry.date;
    const TypedOccurrence &last = existing.last();
    // Adding a closing type after a closing occurrence is refused before any other check.
    if (entry.adding && chosenCloses && last.closes && last.date < n)
        return {dogHistoryMessage::alreadyClosed, F::Type};
    // The rows are walked in date order and the first refusal found wins. The checks at 342 and
    // 344 do not depend on later rows, so they decide on the first row that reaches them. Example:
    // existing rows are 10/01 (not closing) and 20/01 (closing), and a non-closing entry is added
    // for 25/01. The first row passes every check; the second closes and 20/01 <= 25/01, so
    // `mustPrecedeClosing(20/01)` is returned. The same entry dated 15/01 passes.
    for (const TypedOccurrence &r : existing) {
        if (entry.adding && r.closes && r.date <= n)
            return {dogHistoryMessage::mustPrecedeClosing(r.date), F::Date};
        // When editing to a date earlier than the latest occurrence, the first row whose type
        // differs from the row's stored type blocks the change, and its name is shown.
        if (!entry.adding && last.date > n && QVariant(r.type) != entry.storedType)
            return {dogHistoryMessage::dateBlocksChange(r.name), F::Date};
        // A closing type dated before the last occurrence: the type is named first.
        if (chosenCloses && last.date > n)
            return {dogHistoryMessage::inconsistent, F::Type};
        // Only one closing occurrence per sample, checked against every existing closing row.
        if (entry.adding && r.closes && chosenCloses)
            return {dogHistoryMessage::bothClose(r.name), F::Type};
    }
    return {};
}

// Decides whether the user may touch a row from the district the row was entered by.
bool mayTouchRow(const QVariant &numdistritoDig, const QString &userDistrict)
{
    // Rows with no entering district, null or blank, are open to every user.
    if (numdistritoDig.isNull() || numdistritoDig.toString().trimmed().isEmpty())
        return true;
    const QVariant user = sessionNumber(userDistrict);
    // Otherwise the session district must parse to the same number. For example, row 2000 and user
    // "2000" pass; user "" or "2001" do not.
    return !user.isNull() && user.toInt() == numdistritoDig.toInt();
}

// Returns the first refusal with the field to focus; an empty message means the entry is accepted.
// The checks run in order: type, then date, then the central-only type, then district ownership,
// then the closing rules, then the sample code.
OccurrenceRefusal occurrenceCheck(vetra::db::Database &db, const HistorySample &sample, const OccurrenceEntry &entry,
                                  const QString &userDistrict)
{
    using F = OccurrenceField;
    if (entry.type.isNull())
        return {dogHistoryMessage::noType, F::Type};
    if (!entry.date.isValid())
        return {dogHistoryMessage::noDate, F::Date};
    // Only the session district "0" may use the central-only type.
    if (entry.type.toInt() == centralOnlyType && userDistrict.trimmed() != QStringLiteral("0"))
        return {dogHistoryMessage::centralOnly, F::Type};
    if (!mayTouchRow(entry.numdistritoDig, userDistrict))
        return {dogHistoryMessage::otherDistrict, F::None};
    // The closing rules need the sample's rows, so they run only when a code is given; a blank
    // code falls through to the refusal below.
    if (!sample.codamostra.trimmed().isEmpty()) {
        const OccurrenceRefusal refusal = closingRefusal(typedOccurrences(db, sample), typeCloses(db, entry.type.toInt()), entry);
        if (!refusal.message.isEmpty())
            return refusal;
    }
    if (sample.codamostra.trimmed().isEmpty())
        return {dogHistoryMessage::noSampleCode, F::SampleCode};
    return {};
}

QString occurrenceRefusal(vetra::db::Database &db, const HistorySample &sample, const OccurrenceEntry &entry,
                          const QString &userDistrict)
{
    // Only the message is kept; an empty string means accepted.
    return occurrenceCheck(db, sample, entry, userDistrict).message;
}

namespace {

// The columns a new row is written with; the two screens fill different ones.
struct NewRow
{
    // The sample's four key columns, written as the row's key besides `CodHistorico`.
    HistorySample sample;
    // The type code as text: `addOccurrence` writes the type number here; the older screen writes
    // its own code.
    QString tpocorlaudo;
    // Null for older-screen rows, which are stored with no `CodTipoHistorico`.
    QVariant type;
    QDate date;
    // The `dtdiglaudo` value: the server's time for new occurrences, or the typed day at midnight
    // for older ones.
    QVariant enteredAt;
    QVariant cddiglaudo;
    QVariant numdistritoDig;
};

// Which rows the next CodHistorico is counted among.
enum class Numbering { PerCode, PerSampleKey };

// Both screens number under the lock of the sample code, so neither takes a number the other
// is about to write.
int insertOccurrence(vetra::db::Database &db, const NewRow &row, Numbering numbering)
{
    // The trimmed code is both the lock key and the stored `codamostra`, so " A1" and "A1" share
    // one lock and one count.
    const QString code = row.sample.codamostra.trimmed();
    vetra::db::Transaction tx(db);
    // `insertWithNextKey` is handed two steps: the first reads the highest `CodHistorico` among
    // the counted rows, and the second writes the row with the number it is given.
    const qint64 key = vetra::db::insertWithNextKey(
        db, QStringLiteral("zk740043"), {code},
        [&] {
            QString sql = QStringLiteral("select max(CodHistorico) from zk740043 where codamostra = :pcod");
            QVariantMap binds{{QStringLiteral("pcod"), code}};
            // Per sample key, the count is narrowed to the sample's `numboletim`, `numdistrito`
            // and `numinca`, so each such sample numbers on its own.
            if (numbering == Numbering::PerSampleKey) {
                sql += QStringLiteral(" and numboletim = :pbol and numdistrito = :pdis and numinca = :pinca");
                binds.insert(QStringLiteral("pbol"), row.sample.numboletim);
                binds.insert(QStringLiteral("pdis"), row.sample.numdistrito);
                binds.insert(QStringLiteral("pinca"), row.sample.numinca);
            }
            return vetra::db::readHighestKey(db, sql, binds);
        },
        [&](qint64 next) {
            vetra::db::Query q(db);
            q.add(QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca,"
                                 " tpocorlaudo, CodTipoHistorico, dtvisitalaudo, dtresultlaudo, Cddiglaudo, dtdiglaudo,"
                                 " numdistritoDig)"));
            q.add(QStringLiteral("values (:pkey, :pcod, :pbol, :pdis, :pinca, :ptpo, :ptipo, :pvisita, :pdata, :pdig,"
                                 " :pdtdig, :pdisdig)"));
            q.bind(QStringLiteral("pkey"), next);
            q.bind(QStringLiteral("pcod"), code);
            q.bind(QStringLiteral("pbol"), row.sample.numboletim);
            q.bind(QStringLiteral("pdis"), row.sample.numdistrito);
            q.bind(QStringLiteral("pinca"), row.sample.numinca);
            q.bind(QStringLiteral("ptpo"), row.tpocorlaudo);
            // A null type is bound as a null of int type rather than an untyped null variant.
            q.bind(QStringLiteral("ptipo"), row.type.isNull() ? QVariant(QMetaType::fromType<int>()) : row.type);
            // `dtvisitalaudo` is always written as null on insert, and again by
            // `changeOccurrence`.
            q.bind(QStringLiteral("pvisita"), QVariant(QMetaType::fromType<QDateTime>()));
            q.bind(QStringLiteral("pdata"), atMidnight(row.date));
            q.bind(QStringLiteral("pdig"), row.cddiglaudo);
            q.bind(QStringLiteral("pdtdig"), row.enteredAt);
            q.bind(QStringLiteral("pdisdig"), row.numdistritoDig);
            q.exec();
        });
    tx.commit();
    // The key is narrowed to int for the screens.
    return int(key);
}

} // namespace

int addOccurrence(vetra::db::Database &db, const HistorySample &sample, int type, const QDate &date)
{
    const vetra::framework::Session &s = vetra::framework::session();
    // The type is stored twice, as `CodTipoHistorico` and as its text in `tpocorlaudo`, which is
    // what `reportObsLine` reads. The user and district come from the session and become null when
    // not numeric.
    NewRow row{sample, QString::number(type), type, date, {}, sessionNumber(s.vCdauxsan), sessionNumber(s.vNridedis)};
    // The entry time is the server's, read inside the save's transaction.
    vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
    // The entry time is read under the locking transaction, so it is taken while the insert's
    // numbering runs in the same transaction.
    row.enteredAt = db.serverNow();
    const int key = insertOccurrence(db, row, Numbering::PerCode);
    tx.commit();
    return key;
}

int addOlderOccurrence(vetra::db::Database &db, const OlderOccurrence &older)
{
    // The older screen writes no type, and stamps the typed entry day at midnight instead of the
    // server time; its rows are numbered per sample key.
    const NewRow row{older.sample, older.tpocorlaudo.trimmed(), {}, older.date, atMidnight(older.enteredOn),
                     older.cddiglaudo, older.numdistritoDig};
    return insertOccurrence(db, row, Numbering::PerSampleKey);
}

namespace {

void bindKey(vetra::db::Query &q, const OccurrenceKey &key)
{
    // Binds the five `:k` parameters that `keyCondition` uses.
    q.bind(QStringLiteral("kcod"), key.codHistorico);
    q.bind(QStringLiteral("kamostra"), key.sample.codamostra);
    q.bind(QStringLiteral("kbol"), key.sample.numboletim);
    q.bind(QStringLiteral("kdis"), key.sample.numdistrito);
    q.bind(QStringLiteral("kinca"), key.sample.numinca);
}

// The full key: the history number together with the sample's four key columns.
const QString keyCondition = QStringLiteral("where CodHistorico = :kcod and codamostra = :kamostra and numboletim = :kbol"
                                            " and numdistrito = :kdis and numinca = :kinca");

} // namespace

QStringList occurrenceVersionColumns()
{
    // These are the columns `changeOccurrence` writes. `historyRows` and `olderHistoryRows`
    // capture them into each row's `AsRead`, so a change or delete applies only while they still
    // hold the values read.
    return {QStringLiteral("tpocorlaudo"),  QStringLiteral("CodTipoHistorico"), QStringLiteral("dtresultlaudo"),
            QStringLiteral("dtvisitalaudo"), QStringLiteral("ModificadoEm"),    QStringLiteral("ModificadoDistrito"),
            QStringLiteral("ModificadoPor")};
}

void changeOccurrence(vetra::db::Database &db, const OccurrenceKey &key, int type, const QDate &date,
                      const vetra::db::AsRead &asRead)
{
    const vetra::framework::Session &s = vetra::framework::session();
    vetra::db::Transaction tx(db);
    const QDateTime now = db.serverNow();
    vetra::db::Query q(db);
    // Both type columns are set from one number, the visit date is cleared, and `ModificadoEm`
    // gets the server time read inside the transaction. The district and user come from the
    // session. `Cddiglaudo` and `dtdiglaudo` are untouched, so the entry's author stays.
    q.add(QStringLiteral("update zk740043 set tpocorlaudo = :ptpo, CodTipoHistorico = :ptipo, dtresultlaudo = :pdata,"
                         " dtvisitalaudo = :pvisita, ModificadoEm = :pem, ModificadoDistrito = :pdis,"
                         " ModificadoPor = :ppor"));
    q.add(keyCondition);
    q.bind(QStringLiteral("ptpo"), QString::number(type));
    q.bind(QStringLiteral("ptipo"), type);
    q.bind(QStringLiteral("pdata"), atMidnight(date));
    q.bind(QStringLiteral("pvisita"), QVariant(QMetaType::fromType<QDateTime>()));
    q.bind(QStringLiteral("pem"), now);
    q.bind(QStringLiteral("pdis"), sessionNumber(s.vNridedis));
    q.bind(QStringLiteral("ppor"), sessionNumber(s.vCdauxsan));
    bindKey(q, key);
    asRead.exec(q);
    tx.commit();
}

void deleteOccurrence(vetra::db::Database &db, const OccurrenceKey &key, const vetra::db::AsRead &asRead,
                      DeleteMatch match)
{
    vetra::db::Query q(db);
    // `FullKey` matches all five key columns. The other match uses only `numinca`, `codamostra`
    // and `CodHistorico`, so it removes every row sharing those three, whatever their bulletin or
    // district.
    if (match == DeleteMatch::FullKey) {
        q.add(QStringLiteral("delete from zk740043"));
        q.add(keyCondition);
        bindKey(q, key);
    } else {
        q.setSql(QStringLiteral("delete from zk740043 where numinca = :kinca and codamostra = :kamostra and CodHistorico = :kcod"));
        q.bind(QStringLiteral("kinca"), key.sample.numinca);
        q.bind(QStringLiteral("kamostra"), key.sample.codamostra);
        q.bind(QStringLiteral("kcod"), key.codHistorico);
    }
    asRead.exec(q);
}

bool findHistoryDog(vetra::db::Database &db, const QString &code, int numinca, HistoryDog &dog)
{
    vetra::db::Query q(db);
    // The sample row is joined to its bulletin on `numinca`, `numboletim` and `numdistrito`, and
    // filtered by the trimmed code and the bulletin's `numinca`.
    q.add(QStringLiteral("select a.codamostra, a.numboletim, a.numdistrito, a.numinca, a.nompropri, b.codlab, a.nomecao,"
                         " b.numproto, b.dtcoleta, a.resultamostra, a.confamostra"));
    q.add(QStringLiteral("from zk740042 a join zk740041 b on b.numinca = a.numinca and b.numboletim = a.numboletim"
                         " and b.numdistrito = a.numdistrito"));
    q.add(QStringLiteral("where a.codamostra = :pcod and b.numinca = :pinca"));
    q.bind(QStringLiteral("pcod"), code.trimmed());
    q.bind(QStringLiteral("pinca"), numinca);
    q.open();
    // When nothing matches, `false` is returned and `dog` is left as it was.
    if (q.isEmpty())
        return false;
    dog.sample = {q.field(QStringLiteral("codamostra")).asString().trimmed(), q.field(QStringLiteral("numboletim")).asInt(),
                  q.field(QStringLiteral("numdistrito")).asInt(), q.field(QStringLiteral("numinca")).asInt()};
    dog.nompropri = q.field(QStringLiteral("nompropri")).asString();
    dog.codLab = q.field(QStringLiteral("codlab")).asString();
    dog.nomeCao = q.field(QStringLiteral("nomecao")).asString();
    dog.numproto = q.field(QStringLiteral("numproto")).asVariant();
    dog.dtcoleta = q.field(QStringLiteral("dtcoleta")).asDate();
    // The sample's result is shown only once `confamostra` holds something; otherwise it stays
    // empty.
    dog.resultAmostra = q.field(QStringLiteral("confamostra")).asString().trimmed().isEmpty()
                            ? QString()
                            : q.field(QStringLiteral("resultamostra")).asString();
    return true;
}

QString districtShortName(const QVariant &district)
{
    // A blank, null or non-numeric district gives an empty name.
    if (district.isNull() || district.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const int number = district.toString().trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (number == 0)
        return QStringLiteral("CCZ");
    // Multiples of 1000 from 1000 to 9000 index the health districts: 3000 gives item 2, and the
    // name is what follows its first " - ". Any other number gives an empty name.
    if (number >= 1000 && number <= 9000 && number % 1000 == 0)
        return vetra::registers::HealthDistricts::items().at(number / 1000 - 1).section(QStringLiteral(" - "), 1);
    return {};
}

QList<HistoryRow> historyRows(vetra::db::Database &db, const QString &codamostra, int numinca)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select h.CodHistorico, h.codamostra, h.numboletim, h.numdistrito, h.numinca,"
                         " h.CodTipoHistorico, h.dtresultlaudo, h.Cddiglaudo, h.dtdiglaudo, h.numdistritoDig,"
                         " h.ModificadoPor, h.ModificadoEm, h.ModificadoDistrito, h.tpocorlaudo, h.dtvisitalaudo, t.Nome,"
                         " dig.nmauxsan as nomeDig, alt.nmauxsan as nomeAlt"));
    q.add(QStringLiteral("from zk740043 h"));
    // Left joins keep rows with no type and rows whose entering or changing user is not in
    // `zk740006`.
    q.add(QStringLiteral("left join TipoHistorico t on t.CodTipoHistorico = h.CodTipoHistorico"));
    q.add(QStringLiteral("left join zk740006 dig on dig.nridedis = h.numdistritoDig and dig.cdauxsan = h.Cddiglaudo"));
    q.add(QStringLiteral("left join zk740006 alt on alt.nridedis = h.ModificadoDistrito and alt.cdauxsan = h.ModificadoPor"));
    q.add(QStringLiteral("where h.codamostra = :pcod and h.numinca = :pinca"));
    q.add(QStringLiteral("order by h.dtresultlaudo, h.CodHistorico"));
    q.bind(QStringLiteral("pcod"), codamostra.trimmed());
    q.bind(QStringLiteral("pinca"), numinca);
    q.open();
    QList<HistoryRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        HistoryRow row;
        row.key.codHistorico = q.field(QStringLiteral("CodHistorico")).asInt();
        row.key.sample = {q.field(QStringLiteral("codamostra")).asString(), q.field(QStringLiteral("numboletim")).asInt(),
                          q.field(QStringLiteral("numdistrito")).asInt(), q.field(QStringLiteral("numinca")).asInt()};
        row.type = q.field(QStringLiteral("CodTipoHistorico")).asVariant();
        row.date = q.field(QStringLiteral("dtresultlaudo")).asDateTime();
        row.numdistritoDig = q.field(QStringLiteral("numdistritoDig")).asVariant();
        row.asRead = vetra::db::AsRead::fromCurrentRow(q, occurrenceVersionColumns());
        // The "code - Nome" text is built only for typed rows; older rows leave it empty.
        if (!row.type.isNull())
            row.occurrence = q.field(QStringLiteral("CodTipoHistorico")).asString() + QStringLiteral(" - ")
                             + q.field(QStringLiteral("Nome")).asString();
        // The note is written only when the entering user is known by name. The "alterado" part is
        // added when `ModificadoPor` is set.
        if (!q.field(QStringLiteral("Cddiglaudo")).isNull() && !q.field(QStringLiteral("nomeDig")).isNull()) {
            row.obs = QStringLiteral("Inserido por ") + q.field(QStringLiteral("nomeDig")).asString()
                      + QStringLiteral(" no dia ") + printedDateTime(q.field(QStringLiteral("dtdiglaudo")).asVariant())
                      + QStringLiteral(" do distrito ") + districtShortName(row.numdistritoDig);
            if (!q.field(QStringLiteral("ModificadoPor")).isNull())
                row.obs += QStringLiteral(" e alterado dia ")
                           + printedDateTime(q.field(QStringLiteral("ModificadoEm")).asVariant())
                           + QStringLiteral(" pelo usuário ") + q.field(QStringLiteral("nomeAlt")).asString()
                           + QStringLiteral(" do distrito ")
                           + districtShortName(q.field(QStringLiteral("ModificadoDistrito")).asVariant());
        }
        rows.append(row);
    }
    return rows;
}

QString reportObsLine(vetra::db::Database &db, const QString &codamostra, int numinca, const QString &resultAmostra)
{
    // An "NR" sample result ends the case at once, without reading the history.
    if (resultAmostra.trimmed() == QStringLiteral("NR"))
        return QStringLiteral("Animal com resultado NR, não reagente.\r caso finalizado.");
    // Each row's type is looked up by its tpocorlaudo as code: the rows and the catalogue, two reads.
    vetra::db::Query q(db);
    q.add(QStringLiteral("select dtresultlaudo, tpocorlaudo from zk740043"));
    q.add(QStringLiteral("where codamostra = :pcod and numinca = :pinca"));
    q.add(QStringLiteral("order by dtresultlaudo, CodHistorico"));
    q.bind(QStringLiteral("pcod"), codamostra.trimmed());
    q.bind(QStringLiteral("pinca"), numinca);
    q.open();
    QList<std::pair<QString, QDateTime>> rows;
    // The rows are kept in date order with their `tpocorlaudo` trimmed, so the loop below sees the
    // latest occurrence last.
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(QStringLiteral("tpocorlaudo")).asString().trimmed(),
                     q.field(QStringLiteral("dtresultlaudo")).asDateTime()});
    vetra::db::Query types(db);
    types.setSql(QStringLiteral("select CodTipoHistorico, Nome, UltimaOcorrencia from TipoHistorico"));
    types.open();
    QHash<int, std::pair<QString, bool>> byCode;
    for (types.first(); !types.eof(); types.next())
        byCode.insert(types.field(QStringLiteral("CodTipoHistorico")).asInt(),
                      {types.field(QStringLiteral("Nome")).asString().trimmed(),
                       closes(types.field(QStringLiteral("UltimaOcorrencia")).asVariant())});
    // The line starts as the dashes and is replaced only by rows whose code is numeric and in the
    // catalogue. A row with a blank type name sets "Caso não finalizado."; a closing type sets the
    // finishing text with its date. Other rows leave the line as it was. Example: codes "3"
    // (named, not closing) then "5" (closing) end with "Caso finalizado pela ocorrência" and the
    // name and date of "5".
    QString line = reportObsDashes;
    for (const auto &[code, date] : rows) {
        bool ok = false;
        const int number = code.toInt(&ok);
        if (!ok || !byCode.contains(number))
            continue;
        const auto &[name, closesCase] = byCode.value(number);
        if (name.isEmpty())
            line = QStringLiteral("Caso não finalizado.");
        else if (closesCase)
            line = QStringLiteral("Caso finalizado pela ocorrência ") + QLatin1Char('"') + name + QLatin1Char('"')
                   + QStringLiteral(" no dia ") + printedDateTime(date) + QLatin1Char('.');
    }
    return line;
}

namespace {

QString reportDistrict(int numdistrito)
{
    // The same district multiples as `districtShortName`, here keeping what follows " - D. S. ".
    // Every other number, 0 included, prints the central centre.
    if (numdistrito >= 1000 && numdistrito <= 9000 && numdistrito % 1000 == 0)
        return QStringLiteral("D.S. ")
               + vetra::registers::HealthDistricts::items().at(numdistrito / 1000 - 1).section(QStringLiteral(" - D. S. "), 1);
    return QStringLiteral("CCZ - Centro de Controle de Zoonoses");
}

QString reportSex(const QString &stored)
{
    // Only an exact "F" or "M" is translated; anything else, such as a lower-case or padded
    // letter, is printed as stored.
    if (stored == QStringLiteral("F"))
        return QStringLiteral("Fêmea");
    if (stored == QStringLiteral("M"))
        return QStringLiteral("Macho");
    return stored;
}

} // namespace

HistoryReport readHistoryReport(vetra::db::Database &db, const QString &code, int numinca)
{
    const vetra::framework::Session &s = vetra::framework::session();
    HistoryReport report;
    // The inquiry, period and print time are filled even when the sample is not found. In that
    // case `found` stays false and nothing else is set.
    report.inquiry = s.vDescInca;
    report.period = QStringLiteral("De ") + s.vDtInicioInca2 + QStringLiteral(" a ") + s.vDtFimInca2 + QLatin1Char('.');
    report.printedAt = db.serverNow();

    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.codamostra, a.numboletim, a.numdistrito, a.numinca, a.nomecao, a.CaoSexo,"
                         " a.dtresultamostra, a.resultamostra, a.tipolograd, a.desclograd, a.numendprop, a.aptocomprop,"
                         " b.numproto, b.codlab, b.dtcoleta, b.dtentrega"));
    q.add(QStringLiteral("from zk740042 a join zk740041 b on b.numinca = a.numinca and b.numboletim = a.numboletim"
                         " and b.numdistrito = a.numdistrito"));
    q.add(QStringLiteral("where a.numinca = :pinca and a.codamostra = :pcod"));
    q.bind(QStringLiteral("pinca"), numinca);
    q.bind(QStringLiteral("pcod"), code.trimmed());
    q.open();
    if (q.isEmpty())
        return report;
    auto text = [&q](const char *name) { return q.field(QString::fromLatin1(name)).asString(); };
    auto when = [&q](const char *name) { return printedDateTime(q.field(QString::fromLatin1(name)).asVariant()); };
    report.found = true;
    report.district = reportDistrict(q.field(QStringLiteral("numdistrito")).asInt());
    report.numProto = text("numproto");
    report.codLab = text("codlab");
    report.numboletim = text("numboletim");
    report.codAmostra = text("codamostra");
    report.nomecao = text("nomecao");
    report.sexo = reportSex(text("CaoSexo"));
    report.dtcoleta = when("dtcoleta");
    report.dtentrega = when("dtentrega");
    report.dtresultAmostra = when("dtresultamostra");
    report.resultAmostra = text("resultamostra");
    // The address is the street type, name and number joined by spaces; the apartment is added
    // after a comma only when not empty.
    report.endereco = text("tipolograd") + QLatin1Char(' ') + text("desclograd") + QLatin1Char(' ') + text("numendprop");
    if (!text("aptocomprop").isEmpty())
        report.endereco += QStringLiteral(", ") + text("aptocomprop");
    const int sampleInca = q.field(QStringLiteral("numinca")).asInt();

    vetra::db::Query occurrences(db);
    // The inner join lists only typed occurrences, so older-screen rows with no `CodTipoHistorico`
    // are left off the list. They can still set the observation through their `tpocorlaudo` in
    // `reportObsLine`.
    occurrences.add(QStringLiteral("select h.dtresultlaudo, t.Nome from zk740043 h"));
    occurrences.add(QStringLiteral("join TipoHistorico t on t.CodTipoHistorico = h.CodTipoHistorico"));
    occurrences.add(QStringLiteral("where h.codamostra = :pcod and h.numinca = :pinca"));
    occurrences.add(QStringLiteral("order by h.dtresultlaudo, h.CodHistorico"));
    occurrences.bind(QStringLiteral("pcod"), report.codAmostra.trimmed());
    occurrences.bind(QStringLiteral("pinca"), sampleInca);
    occurrences.open();
    for (occurrences.first(); !occurrences.eof(); occurrences.next())
        report.occurrences.append({printedDateTime(occurrences.field(QStringLiteral("dtresultlaudo")).asVariant()),
                                   occurrences.field(QStringLiteral("Nome")).asString()});
    report.obs = reportObsLine(db, report.codAmostra, sampleInca, report.resultAmostra);
    return report;
}

QString codeDistrict(const QString &codamostra)
{
    // The district of a sample code is its first character followed by "000": "3A12" gives "3000",
    // and a blank code gives "000".
    return codamostra.trimmed().left(1) + QStringLiteral("000");
}

bool endsOlderHistory(const QString &tpocorlaudo)
{
    static const QStringList codes{QStringLiteral("2"), QStringLiteral("4"),  QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"),  QStringLiteral("8"),
                                   QStringLiteral("11"), QStringLiteral("12")};
    // The code is trimmed before the lookup, so " 5" counts as "5".
    return codes.contains(tpocorlaudo.trimmed());
}

namespace {

// The central district as the older screen's users carry it, compared after trimming.
const QString centralDistrict = QStringLiteral("0000");

} // namespace

QString olderAddRefusal(const QVariant &lastCode, const QString &codamostra, const OlderHistoryUser &user)
{
    const QString district = user.district.trimmed();
    // A history whose last code ends it is closed to every district but the central one. After
    // that, a user without the "SUP" profile may add only for samples of their own district or
    // from the central district. Example: district "3000", profile "ADM" and code "3B7" pass.
    if (!lastCode.isNull() && endsOlderHistory(lastCode.toString()) && district != centralDistrict)
        return olderHistoryMessage::closedForDistricts;
    if (user.profile.trimmed() != QStringLiteral("SUP") && district != codeDistrict(codamostra)
        && district != centralDistrict)
        return olderHistoryMessage::noPrivilege;
    return {};
}

QString olderDeleteRefusal(const QString &codamostra, const OlderHistoryUser &user)
{
    const QString profile = user.profile.trimmed();
    // Only "ADM" and "SUP" may delete. "ADM" is limited to the central district or the sample's
    // own district, while "SUP" may delete anywhere.
    if (profile != QStringLiteral("ADM") && profile != QStringLiteral("SUP"))
        return olderHistoryMessage::deleteProfile;
    const QString district = user.district.trimmed();
    if (profile == QStringLiteral("ADM") && district != centralDistrict && district != codeDistrict(codamostra))
        return olderHistoryMessage::otherDistrict;
    return {};
}

QList<OlderHistoryRow> olderHistoryRows(vetra::db::Database &db, const QString &codamostra, int numinca)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select CodHistorico, codAmostra, NumBoletim, NumDistrito, Numinca, tpocorlaudo, dtresultlaudo,"
                         " dtdiglaudo, CodTipoHistorico, dtvisitalaudo, ModificadoEm, ModificadoDistrito, ModificadoPor"
                         " from zk740043"));
    q.add(QStringLiteral("where codamostra = :pcodamostra and numinca = :pnuminca"));
    // Entry order: the last row is the one entered last.
    q.add(QStringLiteral("order by CodHistorico, NumDistrito, NumBoletim"));
    q.bind(QStringLiteral("pcodamostra"), codamostra.trimmed());
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    QList<OlderHistoryRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        OlderHistoryRow row;
        row.key.codHistorico = q.field(QStringLiteral("CodHistorico")).asInt();
        row.key.sample = {q.field(QStringLiteral("codAmostra")).asString(), q.field(QStringLiteral("NumBoletim")).asInt(),
                          q.field(QStringLiteral("NumDistrito")).asInt(), q.field(QStringLiteral("Numinca")).asInt()};
        // The code is kept trimmed, as `endsOlderHistory` and `olderAddRefusal` compare it.
        row.tpocorlaudo = q.field(QStringLiteral("tpocorlaudo")).asString().trimmed();
        row.date = q.field(QStringLiteral("dtresultlaudo")).asDateTime();
        row.enteredAt = q.field(QStringLiteral("dtdiglaudo")).asDateTime();
        row.asRead = vetra::db::AsRead::fromCurrentRow(q, occurrenceVersionColumns());
        rows.append(row);
    }
    return rows;
}

QStringList historyTypeItems(vetra::db::Database &db)
{
    // The catalogue in code order: the screens read the code back from the item's first characters.
    vetra::db::Query types(db);
    types.setSql(QStringLiteral("select CodTipoHistorico, Nome from TipoHistorico order by CodTipoHistorico"));
    types.open();
    QStringList items;
    for (types.first(); !types.eof(); types.next())
        items << types.field(QStringLiteral("CodTipoHistorico")).asString() + QStringLiteral(" - ")
                     + types.field(QStringLiteral("Nome")).asString();
    return items;
}

std::optional<PositiveSample> readPositiveSample(vetra::db::Database &db, const QString &code, int numinca)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.codamostra, a.numboletim, a.numdistrito, a.numinca, a.nomecao, a.CaoSexo,"
                         " a.outmotivrec, a.nompropri, a.tipolograd, a.desclograd, a.numendprop, a.aptocomprop,"
                         " a.tpocorlaudo, b.numproto, b.codlab"));
    // With the left join, a sample with no bulletin row is still returned, with `numproto` and
    // `codlab` empty.
    q.add(QStringLiteral("from zk740042 a left join zk740041 b on b.numinca = a.numinca and b.numdistrito = a.numdistrito"
                         " and b.numboletim = a.numboletim"));
    q.add(QStringLiteral("where a.codamostra = :pcodamostra and a.numinca = :pnuminca"));
    // The code is bound as given, not trimmed as in the other lookups, so padding must match the
    // stored value.
    q.bind(QStringLiteral("pcodamostra"), code);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    // An empty optional means no sample has this code and inquiry.
    if (q.isEmpty())
        return std::nullopt;
    const auto text = [&q](const char *name) { return q.field(QString::fromLatin1(name)).asString(); };
    PositiveSample s;
    s.sample = {text("codamostra").trimmed(), q.field(QStringLiteral("numboletim")).asInt(),
                q.field(QStringLiteral("numdistrito")).asInt(), q.field(QStringLiteral("numinca")).asInt()};
    s.nomecao = text("nomecao");
    s.caoSexo = text("CaoSexo");
    s.outmotivrec = text("outmotivrec");
    s.nompropri = text("nompropri");
    s.tipolograd = text("tipolograd");
    s.desclograd = text("desclograd");
    s.numendprop = text("numendprop");
    s.aptocomprop = text("aptocomprop");
    s.tpocorlaudo = text("tpocorlaudo");
    s.numproto = text("numproto");
    s.codlab = text("codlab");
    return s;
}

} // namespace vetra::lab_results
