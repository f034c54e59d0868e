#pragma once
// The older ELISA/RIFI result entry: the result keys, the general result of the two exams by the
// fixed ELISA x RIFI table, the quality letters, the checks before a save, the two-day edit window
// of a confirmed sample, the walk to the next sample of a bulletin, and the save of the sample's
// result columns as one transaction under the laboratory's rules.

#include "platform/db/AsRead.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

namespace olderResultMessage {
inline const QString invalidSequence = QStringLiteral("Seqüência de resultados invalido!");
inline const QString notRegistered = QStringLiteral("Amostra não Cadastrada");
inline const QString notCollected = QStringLiteral("Amostra não Coletada");
inline const QString noLabCode = QStringLiteral("ESSA AMOSTRA NÃO POSSUI O CÓDIGO KOLVA!");
inline const QString invalidResults = QStringLiteral("Resultado invalido!\rOperação cancelada!");
inline const QString noQuality = QStringLiteral("Falta definir a qualidade da amostra. ");
inline const QString codeRequired = QStringLiteral("Código da Amostra Obrigatório");
inline const QString invalidGeneral = QStringLiteral("Resultado Inválido");
inline const QString invalidElisa = QStringLiteral("Resultado ELISA Inválido");
inline const QString invalidRifi = QStringLiteral("Resultado RIFI Inválido");
inline const QString invalidDate = QStringLiteral("Data do Resultado Inválida");
inline const QString saved = QStringLiteral("Resultado da amostra atualizado.");
inline const QString sqlFailed = QStringLiteral("Erro na Execução do Comando SQL");
inline const QString batchNotFound = QStringLiteral("Lote não encontrado.");
inline const QString wrongConfirmation = QStringLiteral("A confirmação do resultado está errada!");
inline const QString responsibleNotFound = QStringLiteral("Responsável não Cadastrado no KOLVA");
inline const QString confirmationHint = QStringLiteral("Somente um \"OK\" neste campo confirma o resultado da amostra");
inline const QString generalLegend = QStringLiteral(
    "IN - Inconclusivo  MO - Monitorar  NE - Negativo  NR - Não Realizada  DV - Amostra Devolvida  AI - Amostra "
    "Imprópria  RE - Reagente");
inline const QString examLegend = QStringLiteral(
    "NR - Não Reagente  RE - Reagente  IN - Indeterminado  TR - Técnica não Realizada  AI - Amostra Imprópria");
// "O último dia para alteração desta amostra foi dd/mm/yyyy.\rOperação cancelada!"
QString editWindowClosed(const QDate &lastDay);
} // namespace olderResultMessage

// The exam result a key puts into an exam field (N "NR", R "RE", I "IN", T "TR", A "AI", either
// case); empty for any other key.
QString olderExamResultForKey(QChar key);

// What leaving the RIFI field does to the general result.
struct OlderGeneral
{
    enum class Outcome { Set, Refused, Unchanged };
    Outcome outcome = Outcome::Unchanged;
    QString result; // Set: the general result; Refused: empty
};
// The ELISA x RIFI table: "AI" on either side first; a refused pair or one exam without the other
// is refused; both empty leave the general result as it is. Values are trimmed.
OlderGeneral olderGeneralResult(const QString &elisa, const QString &rifi);

// The quality letters stored for the ticked flags, in the order H, M, C, N.
struct OlderQuality
{
    bool heterogenea = false;
    bool mofada = false;
    bool corrigida = false;
    bool ndn = false;

    QString letters() const;
    // The flags a stored text ticks: empty unticks all; "N" only NDN; a combination of H, M and C
    // in that order ticks exactly those; any other text gives none (the screen keeps its ticks).
    static std::optional<OlderQuality> fromLetters(const QString &text);
    bool any() const { return heterogenea || mofada || corrigida || ndn; }
};

// The sample row with its bulletin, as the screen loads it.
struct OlderSample
{
    QString codamostra;
    int numdistrito = 0;
    int numboletim = 0;
    QVariant nrideaab;
    QVariant dtcoleta;
    QString catboletim;
    QString tipomat;
    QString codlab;
    QString nomecao;
    QVariant motivorecusa;
    QString resultamostra;
    QString resultelisa;
    QString resultrifi;
    QVariant dtresultamostra;
    QString confamostra;
    QVariant respconfamostra;
    QVariant dtconfamostra;
    QString numLotElisa;
    QString numLotRifi;
    QString labVeldo;
    QString labDiluicaoRifi;
    QString labQualiAmostra;
    QVariant labAmostraDevolvida;
    QVariant labSemComAmostra;
    // The columns the save writes, as read.
    vetra::db::AsRead asRead;
};

// The sample of the inquiry with that code (trimmed, in capitals) joined to its bulletin; none when
// the code is empty or no row matches.
std::optional<OlderSample> readOlderSample(vetra::db::Database &db, int numinca, const QString &codamostra);

// The bulletin of the inquiry has a laboratory code that is not empty.
bool olderBulletinHasLabCode(vetra::db::Database &db, int numinca, int numdistrito, int numboletim);

// A kit batch of labLote.
struct OlderBatch
{
    QString numLote;
    QVariant dtValidade;
    QString fabricante;
    QString numLicenca;
};
std::optional<OlderBatch> findOlderBatch(vetra::db::Database &db, const QString &numLote);
// The caption a found batch shows: label is "Lote ELISA" or "Lote RIFI".
QString olderBatchCaption(const QString &label, const OlderBatch &batch);

// The name of the administrator (cdatisan "ADM") with that code in the district; none otherwise.
std::optional<QString> olderAdministratorName(vetra::db::Database &db, const QVariant &cdauxsan, const QVariant &nridedis);
// The staff name of a code (zk740006), as the responsible's look-up shows it; empty when none.
QString olderStaffName(vetra::db::Database &db, const QVariant &cdauxsan);
// An administrator confirms results when the last word of the name holds "KOLVA" from its second
// character on; a name without a blank counts as a whole and may hold it anywhere.
bool olderNameConfirms(const QString &nmauxsan);

// The last day a confirmed sample may still be changed: the confirmation day + 1. The window is
// open while the confirmation day + 2, at midnight, is later than now.
QDate olderLastEditDay(const QDateTime &dtconfamostra);
bool olderEditWindowOpen(const QDateTime &dtconfamostra, const QDateTime &now);
// The refusal of an OK on a sample confirmed too long ago, judged on the server's clock; empty
// while it may be changed (no row, no confirmation, or inside the window).
QString olderEditRefusal(vetra::db::Database &db, int numinca, const QString &codamostra);

// What the save writes and checks, as the screen holds it.
struct OlderResultSave
{
    int numinca = 0;
    QString codamostra;
    QString codlab;
    QString numLotElisa;
    QString numLotRifi;
    QString labVeldo;
    QString labDiluicaoRifi;
    bool returned = false;
    // The material radio pair: true "Com Amostra", false "Sem Amostra", none when neither is chosen.
    std::optional<bool> withMaterial;
    QString resultamostra;
    QString dateText; // the result date as typed, "dd/mm/yy" with the mask's blanks
    QVariant dtdigamostra; // the stored server time of the session
    QVariant user;         // vCdauxsan2
    QString resultelisa;
    QString resultrifi;
    OlderQuality quality;
    QString confamostra;
    QString respconfamostra;
    // The sample as it was read (OlderSample::asRead): another workstation's change since refuses
    // the save with DbError::rowChanged.
    vetra::db::AsRead asRead;
};

// The field checks before a save, in order; the first failing one, or none.
enum class OlderField { None, Code, LabCode, General, Elisa, Rifi, Date };
struct OlderCheck
{
    OlderField field = OlderField::None;
    QString message;
    bool ok() const { return field == OlderField::None; }
};
OlderCheck olderSaveCheck(const OlderResultSave &save);

// The typed result date ("dd/mm/yy", or with a four-digit year); null when it is not a date.
QDate olderResultDate(const QString &text);

// The next code of the same bulletin: the district digit, the letter after the code's second
// character, then the bulletin number.
QString olderNextSampleCode(const QString &codamostra);

// Writes the sample's result columns in one transaction: one update of the sample found by inquiry
// and code; the confirmation date is the server's time when a confirmation is saved. Throws
// ResultEntryRefused for a user who may not use the laboratory's screens or a save the checks
// refuse, and DbError when the engine fails or the sample no longer exists; nothing is written
// then. Returns the confirmation date written (null when none).
QVariant saveOlderResult(vetra::db::Database &db, const OlderResultSave &save);

} // namespace vetra::lab_results
