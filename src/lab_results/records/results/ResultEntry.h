#pragma once
// Result entry of the laboratory: the queue of received samples waiting for their result, reading
// a picked sample, finding the first waiting sample by a search field, the choice lists of the exam
// blocks, and the save of a sample's two exams, quality marks, flags, reference result and final
// result as one transaction.

#include "lab_results/records/results/FinalResult.h"
#include "platform/db/AsRead.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

namespace entryMessage {
inline const QString missingReference = QStringLiteral("Falta a informar o resultao da VELDO.");
inline const QString invalidReference = QStringLiteral("Resultado VELDO inválido.");
inline const QString missingLabCode = QStringLiteral("Falta a informação do código do laboratório.");
inline const QString missingProtocol = QStringLiteral("Fata a informação do protocolo.");
inline const QString missingBulletin = QStringLiteral("Falta a informação do boletim.");
inline const QString missingSample = QStringLiteral("Falta a informação de código da amostra.");
inline const QString saveFailed = QStringLiteral("Erro ao gravar!");
inline const QString saved = QStringLiteral("Operação realizada com sucesso!");
inline const QString askNext = QStringLiteral("Deseja cadastrar o proximo??");
inline const QString ndnExcludesOthers = QStringLiteral(
    "A marcação do NDN implica na não marcação dos outros itens da lista.\rClique em SIM para desmarcar os outros itens.");
inline const QString otherExcludesNdn = QStringLiteral(
    "Para que este item fique marcado, o item NDN não pode estar marcado.\rClique em SIM para desmarcar o item NDN.");
QString sampleNotFound(const QString &codamostra);
// A written block whose batch is not of the block's method; block is 1 or 2.
QString batchNotOfMethod(int block, const QString &numeroLote);
QString lastOfBulletin(const QString &codamostra, const QString &numboletim);
} // namespace entryMessage

// Reference-laboratory result written for samples of bulletins other than counter-proof ones, and
// proposed for a counter-proof sample that has none yet.
constexpr int defaultReferenceResult = 4;
// Bulletin category whose samples carry the reference laboratory's result.
inline const QString counterProofCategory = QStringLiteral("CP");
// Dilution of an exam filled in as technique not performed.
inline const QString noTechniqueDilution = QStringLiteral("000:00");
// Result code of a technique not performed.
inline const QString noTechniqueCode = QStringLiteral("TR");

// The entry field a refused save is about; None for a refusal of the whole save.
enum class ResultEntryField { None, Reference, LabCode, Protocol, Bulletin, Sample, FirstBatch, SecondBatch };

// A save the rules refuse; nothing was written and message() is the text for the user.
class ResultEntryRefused : public std::runtime_error
{
public:
    explicit ResultEntryRefused(const QString &message, ResultEntryField field = ResultEntryField::None)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_field(field)
    {
    }
    QString message() const { return m_message; }
    ResultEntryField field() const { return m_field; }

private:
    QString m_message;
    ResultEntryField m_field;
};

// The district code of a sample: the first character of its code followed by "000".
int districtOfSample(const QString &codamostra);

// One waiting sample: a received sample (its bulletin has a protocol and a laboratory code) of the
// inquiry whose confirmation is still empty. Results already typed keep it waiting; release does
// not.
struct WaitingSample
{
    int numdistrito = 0;
    QString districtDescription; // Distrito.Descricao, as stored
    QString codlab;
    int numboletim = 0;
    QString codamostra;
    QString nomecao;
};

// Every waiting sample of the inquiry in tree order (district, code, bulletin, sample), in one
// query whatever their number.
QList<WaitingSample> waitingSamples(vetra::db::Database &db, const QVariant &numinca);

// An exam row as the blocks show it.
struct ExamRow
{
    qint64 idExame = 0;
    QVariant material;  // Id_tipo_amostra
    QVariant date;      // Dtresultamostra
    QVariant method;    // Id_tipo_metodo_exame
    QString methodName; // tipo_metodo_exame.nome, trimmed
    QVariant result;    // Id_Tipo_resultado
    QString resultName; // tipo_resultado.nome of the result, trimmed
    QVariant batch;     // Id_lote_exame
    QString batchName;  // lote_exame.Numero_lote, trimmed
    QString dilution;   // Diluicao
    // The columns a change of the row writes, as read: the change is refused when another
    // workstation changed them since.
    vetra::db::AsRead asRead;
};

// A sample picked from the tree or found by a search.
struct PickedSample
{
    QString codamostra;
    int numdistrito = 0;
    int numboletim = 0;
    QVariant numproto;
    QString codlab;
    QString catboletim;
    QVariant tipomat;            // the bulletin's material, always block 1's material
    QString reference;           // VELDO_resultado_final, trimmed
    bool withoutMaterial = false; // LabSemComAmostra = "1"
    bool returned = false;        // LabAmostraDevolvida = "1"
    QString resultamostra;       // the final result so far, trimmed
    QList<ExamRow> exams;        // every exam row, by Id_exame
    QList<int> marks;            // quality marks recorded with the second exam's identifier
    vetra::db::AsRead asRead;    // the sample's result columns as read (what a save writes)

    bool isCounterProof() const { return catboletim.trimmed() == counterProofCategory; }
};

// The sample of the inquiry with that code (trimmed, in capitals), or none.
std::optional<PickedSample> readSample(vetra::db::Database &db, const QVariant &numinca, const QString &codamostra);

// The search fields of the queue, in the screen's order.
enum class SearchField { LabCode, Protocol, Bulletin, SampleCode };

struct FoundSample
{
    int numboletim = 0;
    QString codlab;
    QVariant numproto;
    QString codamostra;
};

// The first waiting sample (by bulletin, then sample code) matching the typed text: the laboratory
// code or the sample code equal to it, the protocol or the bulletin number equal to the number it
// holds (any district). None when nothing matches or a number field holds no number.
std::optional<FoundSample> findWaitingSample(vetra::db::Database &db, const QVariant &numinca, SearchField field,
                                             const QString &typed);

// An entry of a choice list: its key and the text shown.
struct Choice
{
    QVariant id;
    QString text;
};

// Every material (tipo_amostra), by identifier.
QList<Choice> materialChoices(vetra::db::Database &db);
// The methods linked to the material in any district, by name; none without a material.
QList<Choice> methodChoices(vetra::db::Database &db, const QVariant &material);
// The result codes the method may give (text: nome), by code; none without a method.
QList<Choice> resultChoices(vetra::db::Database &db, const QVariant &method);
// The method's kit batches (text: Numero_lote); releasedOnly keeps those whose ind_inativo is
// "LIBERADO". None without a method.
QList<Choice> batchChoices(vetra::db::Database &db, const QVariant &method, bool releasedOnly);
// The active quality marks (ind_ativacao "NAO"), by identifier: "NDN" comes first.
QList<Choice> qualityMarkChoices(vetra::db::Database &db);
// The active result codes for the reference laboratory, text nome + " - " + descricao.
QList<Choice> referenceChoices(vetra::db::Database &db);
// The identifier of the result code nome; null when the catalogue has none.
QVariant resultCodeId(vetra::db::Database &db, const QString &nome);

// The final-result line of a loaded sample: code + ":  " + r1 + " + " + r2 + " = " + final, or
// code + " : Sem Resultado final." while the sample has none.
QString loadedResultLine(const QString &codamostra, const QString &firstCode, const QString &secondCode,
                         const QString &resultamostra);

// What an exam block holds when the sample is saved.
enum class BlockState { Browse, Edit, New };

struct ExamBlock
{
    BlockState state = BlockState::New;
    // The row the block shows (Edit, or Browse on a stored row); a New block's number is only
    // provisional and is ignored: new rows are numbered at insert.
    QVariant idExame;
    QVariant material;
    QVariant date;
    QVariant method;
    QVariant result;
    QString resultName; // nome of the chosen result, for the rule
    QVariant batch;
    QVariant dilution;
    // Edit: the row as it was read (ExamRow::asRead, or as the last save wrote it).
    vetra::db::AsRead asRead;

    // The block carries a sample row: one it writes, or a stored one it shows.
    bool carriesRow() const { return state != BlockState::Browse || !idExame.isNull(); }
};

struct ResultSave
{
    QVariant numinca;
    QString codlab;
    QString numproto;
    QString numboletim;
    QString codamostra;
    QVariant user; // vCdauxsan
    ExamBlock first;
    ExamBlock second;
    bool withoutMaterial = false; // "Sem Amostra."
    bool returned = false;        // "Amostra Devolv."
    QList<int> marks;             // ticked quality marks
    bool referenceShown = false;  // counter-proof: the reference lookup is shown
    QVariant reference;           // its chosen identifier
    vetra::db::AsRead sampleAsRead; // PickedSample::asRead, or as the last save left the sample
};

// The first message of the checks that stop a save before anything is written (reference result,
// laboratory code, protocol, bulletin, sample code, then a batch of a block to be written that is
// not of the block's method, in that order), with the field it is about; an empty message when
// they pass.
struct ResultSaveCheck
{
    QString message;
    ResultEntryField field = ResultEntryField::None;
};
ResultSaveCheck saveCheck(vetra::db::Database &db, const ResultSave &save);
QString saveCheckMessage(vetra::db::Database &db, const ResultSave &save);

struct SavedResult
{
    QVariant firstId;  // the first exam's identifier (null when the block carries no row)
    QVariant secondId; // the same for the second
    bool firstWritten = false;
    bool secondWritten = false;
    // Both blocks carried a row, so the rule was looked up.
    bool looked = false;
    FinalResult final;
    // r1 + " + " + r2 + " : " + final, or the rule's "Resultado não previsto." text; empty when
    // the rule was not looked up.
    QString label;
    QDateTime at; // the server time the save wrote
    // The rows as this save left them, for the next save of the same sample.
    vetra::db::AsRead firstAsRead;
    vetra::db::AsRead secondAsRead;
    vetra::db::AsRead sampleAsRead;
};

// Saves the sample in one transaction: the first block's row, then the second's (new rows numbered
// highest + 1 at insert, with the bounded retry), the quality marks tied to the second exam, the
// flags, the final result of the rule (the previous one is kept when no rule matches) and the
// reference-laboratory column. Audit and result dates are the server's time, read now. A block in
// Browse is not written. A stored exam and the sample are written only as they were read (the
// block's and the save's AsRead): when another workstation changed or deleted either since, the
// whole save is refused with DbError::rowChanged. Throws ResultEntryRefused (the checks above, or a
// user who may not use the laboratory screens) and DbError; either way nothing is written.
SavedResult saveResult(vetra::db::Database &db, const ResultSave &save);

} // namespace vetra::lab_results
