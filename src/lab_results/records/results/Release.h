#pragma once
// Release of results: the laboratory declares samples' final results final (confamostra "OK",
// dtconfamostra, respconfamostra set together) or takes the release back (all three cleared).
//
// The tree of a district's received protocols and the list of a node's samples are read
// set-based: a fixed number of statements whatever the number of bulletins and samples.
// A save writes only the samples whose tick changed since the list was read, each guarded by
// what was read, in one transaction: a sample another workstation changed meanwhile makes the
// whole save write nothing and be reported, so a release is never silently stamped over.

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

namespace releaseMessage {
inline const QString noDistrict = QStringLiteral("Falta selecionar o distrito!");
inline const QString confirm = QStringLiteral("Você esta preste a fazer uma alteração.\r Deseja continuar?");
inline const QString saved = QStringLiteral("Operação realizada com sucesso!");
inline const QString failed = QStringLiteral("Falha ao gravar!");
// The first ticked sample without a final result.
QString noFinalResult(const QString &codamostra);
// The samples another workstation released or un-released after the list was read.
QString changedElsewhere(const QStringList &codes);
} // namespace releaseMessage

// What Localizar searches: the district's protocols of the inquiry that carry a laboratory code.
struct ReleaseSearch
{
    QVariant numinca;
    int numdistrito = 0;
    // The first two characters of the option: "01" by laboratory code, "02" by protocol number,
    // "03" every protocol; empty with an empty text: every coded bulletin.
    QString option;
    QString typed;
};

struct SampleNode
{
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;
    QString nomecao;
};

struct BulletinNode
{
    int numboletim = 0;
    QList<SampleNode> samples; // the bulletin's samples of the searched district
};

struct ProtocolNode
{
    QVariant numproto; // null for coded bulletins outside any protocol
    QString codlab;
    QList<BulletinNode> bulletins; // every bulletin of the protocol, whatever its district
};

// The protocol → bulletin → sample tree, in three statements. Empty for a combination of option
// and text that searches nothing (an unknown option, a text with the empty option, a protocol
// number that is no number).
QList<ProtocolNode> releaseTree(vetra::db::Database &db, const ReleaseSearch &search);

// The node whose samples are listed.
struct ReleaseNode
{
    enum class Kind { Protocol, Bulletin, Sample };
    Kind kind = Kind::Protocol;
    QVariant numinca;
    QVariant numproto;     // Protocol
    int numdistrito = 0;   // Bulletin, Sample
    int numboletim = 0;    // Bulletin, Sample
    QString codamostra;    // Sample

    static ReleaseNode protocol(const QVariant &numinca, const QVariant &numproto);
    static ReleaseNode bulletin(const QVariant &numinca, int numdistrito, int numboletim);
    static ReleaseNode sample(const QVariant &numinca, const SampleNode &sample);
};

// The release triple of a sample as stored.
struct ReleaseMark
{
    QVariant confamostra;
    QVariant dtconfamostra;
    QVariant respconfamostra;
};

// One listed sample with what the list shows and what its save is guarded by.
struct ReleaseRow
{
    QVariant numinca;
    int numdistrito = 0;
    int numboletim = 0;
    QString codamostra;
    QString codlab;
    QString nomecao;
    // The first and the second exam (by Id_exame); blank when the sample has no such exam.
    QString method1, result1, method2, result2;
    QVariant resultamostra;
    QVariant dtresultamostra;
    ReleaseMark mark;
    QString responsavel; // nmauxsan of the releasing user
    QVariant numproto;
    bool returned = false;        // LabAmostraDevolvida "1"
    bool withoutMaterial = false; // LabSemComAmostra "1"

    bool released() const { return mark.confamostra.toString().trimmed() == QLatin1String("OK"); }
    bool hasFinalResult() const { return !resultamostra.toString().trimmed().isEmpty(); }
};

// The node's samples ordered by laboratory code, bulletin and code, with their exams: two
// statements. A sample node lists at most that one sample.
QList<ReleaseRow> releaseRows(vetra::db::Database &db, const ReleaseNode &node);

// A listed row with its tick as the user left it.
struct ReleaseTick
{
    ReleaseRow row;
    bool ticked = false;
};

// The refusal of the first ticked sample without a final result; none when every ticked one has.
std::optional<QString> missingFinalResult(const QList<ReleaseTick> &ticks);

struct ReleaseOutcome
{
    enum class Status {
        Saved,
        NotAllowed,         // the user may not use the laboratory's screens
        MissingFinalResult, // message names the sample
        Conflict,           // changedElsewhere names the samples; nothing was written
    };
    Status status = Status::Saved;
    QString message;
    QStringList changedElsewhere;
    int written = 0;
    QDateTime stamp; // the server time the released rows got
};

// Writes the rows whose tick differs from their stored release: a tick releases with the server's
// time read now and user, an untick clears the three. Each update requires the row still to hold
// the release triple and the final result the list read (null-safe): a result typed again since
// then is not released unseen. Nothing is written unless every update passes.
ReleaseOutcome saveRelease(vetra::db::Database &db, const QList<ReleaseTick> &ticks, const QVariant &user);

} // namespace vetra::lab_results
