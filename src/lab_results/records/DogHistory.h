#pragma once
// The occurrences of a positive dog (zk740043, typed by TipoHistorico): who may enter, change or
// delete one, the rules that keep a closed case closed, the numbering of new rows and the notes the
// history screen and its report show.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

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

// The closing rules alone: the refusal, or empty when the entry may be saved.
QString closingRefusal(const QList<TypedOccurrence> &existing, bool chosenCloses, const OccurrenceEntry &entry);

// Every check before a save, in the screen's order, for the user of district userDistrict
// (vNridedis): the refusal, or empty.
QString occurrenceRefusal(vetra::db::Database &db, const HistorySample &sample, const OccurrenceEntry &entry,
                          const QString &userDistrict);

// Whether a user of userDistrict may change or delete a row entered by numdistritoDig.
bool mayTouchRow(const QVariant &numdistritoDig, const QString &userDistrict);

// A new occurrence: CodHistorico is the highest of every row of the code (any inquiry) + 1, taken
// under the table lock; entry audit from the session, server time. Returns CodHistorico.
int addOccurrence(vetra::db::Database &db, const HistorySample &sample, int type, const QDate &date);

// The key of an occurrence row.
struct OccurrenceKey
{
    int codHistorico = 0;
    HistorySample sample;
};

// Changes the type and date of a row, with the change audit from the session and the server time.
void changeOccurrence(vetra::db::Database &db, const OccurrenceKey &key, int type, const QDate &date);

// Deletes a row by its number, code and inquiry.
void deleteOccurrence(vetra::db::Database &db, const OccurrenceKey &key);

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
};

// The sample's rows of the inquiry, in date order, with their notes (one query).
QList<HistoryRow> historyRows(vetra::db::Database &db, const QString &codamostra, int numinca);

// The report's "OBS:" line for the occurrences of a sample in date order: each is looked up by
// tpocorlaudo as code; a closing type names the case's end, an empty name says it is open; "NR"
// results end the case whatever happened.
inline const QString reportObsDashes = QString(100, QLatin1Char('-'));
QString reportObsLine(vetra::db::Database &db, const QString &codamostra, int numinca, const QString &resultAmostra);

} // namespace vetra::lab_results
