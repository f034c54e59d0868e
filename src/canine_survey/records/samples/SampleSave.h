#pragma once
// Saving a dog sample of the field bulletin: the collar it uses moves the team's balance and
// writes the collar journal (through the collar stock-move service), and the sample row (with
// its exam, when the district types exams) is written, all in one transaction. A refusal or a
// failure leaves nothing written.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

struct SampleSaveRequest
{
    BulletinKey bulletin;
    QString codamostra;
    bool isNew = true;
    std::optional<int> leader; // the bulletin's team leader (numsuperv); the collars are his team's
    QVariant collar;           // tamanhoColeira as chosen now
    QString numInca;           // the inquiry as the session holds it, for the journal's text
    int user = 0;              // vCdauxsan
};

struct SampleSaveOutcome
{
    enum class Result { Saved, Refused, Failed };
    Result result = Result::Failed;
    // Refused and Failed: the text for the user ("Erro ao gravar!", or that the server cannot be
    // reached).
    QString message;

    bool saved() const { return result == Result::Saved; }
};

class SampleSave
{
public:
    static QString failedMessage() { return QStringLiteral("Erro ao gravar!"); }
    // A collar comes from (or goes back to) the team leader's balance: no leader, no collar.
    static QString noLeaderMessage();
    // An altered sample gives its collar back to a team without a balance row.
    static QString teamMissingMessage();

    // One transaction: the bulletin's lock (lockBulletin; a bulletin deleted meanwhile is a
    // failure), the server's time, the collar move, then writeRows(serverTime), which writes the
    // sample row and its exam inside it and throws on failure; commit.
    static SampleSaveOutcome save(vetra::db::Database &db, const SampleSaveRequest &request,
                                  const std::function<void(const QDateTime &serverTime)> &writeRows);

    // The ready collars of the team's balance row, all sizes; 0 without a row or a leader.
    static int readyCollars(vetra::db::Database &db, int district, std::optional<int> leader);
};

} // namespace vetra::canine_survey
