#pragma once
// The occurrences of a positive dog (zk740043, typed by TipoHistorico): who may enter, change or
// delete one, the rules that keep a closed case closed, the numbering of new rows and the notes the
// history screen and its report show.

#include "platform/db/AsRead.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

namespace dogHistoryMessage {
inline const QString noType = QStringLiteral("Falta selecionar a ocorrência.");
inline const QString noDate = QStringLiteral("Falta digitar a data da ocorrência.");
inline const QString centralOnly = QStringLiteral("Ocorrência reservada ao Centro de Controle de Zoonoses - CCZ.");
inline const QString otherDistrict =
    QStringLiteral("Não é permitido alterar ou excluir registro de outra regional.\rOperação cancelada.");
inline const QString alreadyClosed = QStringLiteral(" Já existe uma ocorrência que finaliza o caso.\rOperação cancelada!");
inline const QString inconsistent = QStringLiteral("Uma inconsistência foi encontrado ao inserir o registro, verifique o "
                                                   "tipo da ocorrência e sua data.\rOperação foi cancelada!");
inline const QString noSampleCode = QStringLiteral("Digite o código da amostra.");
QString mustPrecedeClosing(const QDate &closingDate);
QString dateBlocksChange(const QString &typeName);
QString bothClose(const QString &typeName);
} // namespace dogHistoryMessage

// The code reserved to the central level.
constexpr int centralOnlyType = 12;

// The sample a history belongs to (zk740042 of the current inquiry).
struct HistorySample
{
    QString codamostra;
    int numboletim = 0;
    int numdistrito = 0;
    int numinca = 0;
};

// An occurrence of the sample that has a type, as the closing rules read it.
struct TypedOccurrence
{
    QDate date;
    int type = 0;
    QString name;
    bool closes = false;
};

// The row being saved.
struct OccurrenceEntry
{
    bool adding = true;
    QVariant type;         // chosen type code; null: none chosen
    QDate date;            // typed date; invalid: none typed
    QVariant numdistritoDig; // of the row in hand; null for a new row
    QVariant storedType;     // CodTipoHistorico of the row being changed, as stored
};

// Whether a type closes the case; false for a code the catalogue lacks.
bool typeCloses(vetra::db::Database &db, int type);

// The sample's occurrences that have a type, in date order (numdistrito is the shown district).
QList<TypedOccurrence> typedOccurrences(vetra::db::Database &db, const HistorySample &sample);

// The entry field a refusal is about: the type chosen, the date typed, the sample code; None for
// a refusal of the row as a whole.
enum class OccurrenceField { None, Type, Date, SampleCode };
struct OccurrenceRefusal
{
    QString message; // empty: the entry may be saved
    OccurrenceField field = OccurrenceField::None;
};

// The closing rules alone.
OccurrenceRefusal closingRefusal(const QList<TypedOccurrence> &existing, bool chosenCloses, const OccurrenceEntry &entry);

// Every check before a save, in the screen's order, for the user of district userDistrict
// (vNridedis); occurrenceRefusal gives its message alone.
OccurrenceRefusal occurrenceCheck(vetra::db::Database &db, const HistorySample &sample, const OccurrenceEntry &entry,
                                  const QString &userDistrict);
QString occurrenceRefusal(vetra::db::Database &db, const HistorySample &sample, const OccurrenceEntry &entry,
                          const QString &userDistrict);

// Whether a user of userDistrict may change or delete a row entered by numdistritoDig.
bool mayTouchRow(const QVariant &numdistritoDig, const QString &userDistrict);

// A new occurrence: CodHistorico is the highest of every row of the code (any inquiry) + 1, taken
// under the table lock; entry audit from the session, server time. Returns CodHistorico.
int addOccurrence(vetra::db::Database &db, const HistorySample &sample, int type, const QDate &date);

// A row of the older history screen: it carries only tpocorlaudo (no CodTipoHistorico) and the
// entry date read when the screen opened; CodHistorico is the highest among the rows of the same
// sample key + 1, under the same lock as addOccurrence. Returns CodHistorico.
struct OlderOccurrence
{
    HistorySample sample;   // numdistrito as the row is written
    QString tpocorlaudo;
    QDate date;             // dtresultlaudo
    QDate enteredOn;        // dtdiglaudo
    QVariant cddiglaudo;
    QVariant numdistritoDig;
};
int addOlderOccurrence(vetra::db::Database &db, const OlderOccurrence &row);

// The key of an occurrence row.
struct OccurrenceKey
{
    int codHistorico = 0;
    HistorySample sample;
};

// Changes the type and date of a row, with the change audit from the session and the server time,
// only as the row was read (asRead: its occurrenceVersionColumns() then): one another workstation
// changed or deleted since throws DbError::rowChanged.
void changeOccurrence(vetra::db::Database &db, const OccurrenceKey &key, int type, const QDate &date,
                      const vetra::db::AsRead &asRead);

// Deletes a row by its number, code and inquiry (the history screen), or by all five key
// columns (the older screen), only as it was read (as for changeOccurrence).
enum class DeleteMatch { NumberCodeInquiry, FullKey };
void deleteOccurrence(vetra::db::Database &db, const OccurrenceKey &key, const vetra::db::AsRead &asRead,
                      DeleteMatch match = DeleteMatch::NumberCodeInquiry);

// The columns a change of an occurrence writes: what a change or delete compares as read.
QStringList occurrenceVersionColumns();

// The dog of a sample code in an inquiry, as the history screen shows it.
struct HistoryDog
{
    HistorySample sample;
    QString nompropri;
    QString codLab;
    QString nomeCao;
    QVariant numproto;
    QDate dtcoleta;
    QString resultAmostra; // empty unless the result was released (confamostra set)
};

// The sample of code in inquiry numinca joined to its bulletin, of any district; false when none.
bool findHistoryDog(vetra::db::Database &db, const QString &code, int numinca, HistoryDog &dog);

// A district's short name: "CCZ" for 0, the health district's name for 1000 to 9000, else empty.
QString districtShortName(const QVariant &district);

// One row of the history as the screen lists it.
struct HistoryRow
{
    OccurrenceKey key;
    QVariant type;       // CodTipoHistorico
    QDateTime date;      // dtresultlaudo
    QVariant numdistritoDig;
    QString occurrence;  // "Ocorrência": code " - " name, empty without a type
    QString obs;         // "Obs.": entry and change note
    vetra::db::AsRead asRead; // the row as read
};

// The sample's rows of the inquiry, in date order, with their notes (one query).
QList<HistoryRow> historyRows(vetra::db::Database &db, const QString &codamostra, int numinca);

// The report's "OBS:" line for the occurrences of a sample in date order: each is looked up by
// tpocorlaudo as code; a closing type names the case's end, an empty name says it is open; "NR"
// results end the case whatever happened.
inline const QString reportObsDashes = QString(100, QLatin1Char('-'));
QString reportObsLine(vetra::db::Database &db, const QString &codamostra, int numinca, const QString &resultAmostra);

// The individual history report of a sample: its data as the report prints them, its typed
// occurrences in date order and the OBS line. found is false when the inquiry has no such sample;
// then nothing but the page header prints.
struct HistoryReportOccurrence
{
    QString date;
    QString name;
};

struct HistoryReport
{
    bool found = false;
    QString district; // "D.S. " and the name for 1000 to 9000, else the centre's full name
    QString numProto;
    QString codLab;
    QString numboletim;
    QString codAmostra;
    QString nomecao;
    QString sexo;
    QString dtcoleta;
    QString dtentrega;
    QString dtresultAmostra;
    QString resultAmostra;
    QString endereco;
    QList<HistoryReportOccurrence> occurrences;
    QString obs = reportObsDashes;
    // The page header: the inquiry, its period and the server's date and time.
    QString inquiry;
    QString period;
    QDateTime printedAt;
};

// Reads the report of sample code in inquiry numinca; the header from the session.
HistoryReport readHistoryReport(vetra::db::Database &db, const QString &code, int numinca);

// The older history screen's rules. Users are told apart by their four-digit district
// (vNridedis2, "0000" the central level) and their profile (vCdatisan).
namespace olderHistoryMessage {
inline const QString closedForDistricts =
    QStringLiteral("O histórico foi finalizado com uma opção que não permite outro tipo de inserção de dado. Para "
                   "inserir outra informação exclua o ultimo registro do histórico e insira o novo.");
inline const QString noPrivilege = QStringLiteral("Você não tem privilegio para executar esta operação!");
inline const QString deleteProfile =
    QStringLiteral("Você não tem privilegio para executar esta operação!\rSomente usuários com o perfil \"ADM\" ou "
                   "\"SUP\" podem realizar esta operação.");
inline const QString otherDistrict = QStringLiteral("Você não pode alterar registro de outro distrito!");
} // namespace olderHistoryMessage

struct OlderHistoryUser
{
    QString district; // vNridedis2
    QString profile;  // vCdatisan
};

// The district a sample code belongs to: its first character followed by "000".
QString codeDistrict(const QString &codamostra);

// Whether an occurrence code ends the history for the district users of the older screen.
bool endsOlderHistory(const QString &tpocorlaudo);

// Adding to a sample whose last row has lastCode (null: the sample has no history): the
// refusal, or empty.
QString olderAddRefusal(const QVariant &lastCode, const QString &codamostra, const OlderHistoryUser &user);

// Deleting a row of a sample: the refusal, or empty.
QString olderDeleteRefusal(const QString &codamostra, const OlderHistoryUser &user);

// A row of the older screen's history, in entry order.
struct OlderHistoryRow
{
    OccurrenceKey key;
    QString tpocorlaudo;
    QDateTime date;      // dtresultlaudo
    QDateTime enteredAt; // dtdiglaudo
    vetra::db::AsRead asRead; // the row as read
};
QList<OlderHistoryRow> olderHistoryRows(vetra::db::Database &db, const QString &codamostra, int numinca);

// The occurrence types (TipoHistorico) as the history screens list them, by code:
// CodTipoHistorico + " - " + Nome.
QStringList historyTypeItems(vetra::db::Database &db);

// The sample of the older history screen (the positive dog's laudo), with its bulletin's
// protocol and laboratory code; texts as stored.
struct PositiveSample
{
    HistorySample sample; // codamostra trimmed
    QString nomecao;
    QString caoSexo;
    QString outmotivrec;
    QString nompropri;
    QString tipolograd;
    QString desclograd;
    QString numendprop;
    QString aptocomprop;
    QString tpocorlaudo;
    QString numproto;
    QString codlab;
};
// The sample of that code in the inquiry; none when there is no such sample.
std::optional<PositiveSample> readPositiveSample(vetra::db::Database &db, const QString &code, int numinca);

} // namespace vetra::lab_results
