#include "canine_survey/records/samples/SampleSave.h"

#include "collars/records/StockMove.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::canine_survey {

namespace {

using vetra::collars::CollarSize;

// A refusal of the save itself, before anything is written.
class SaveRefused : public std::runtime_error
{
public:
    explicit SaveRefused(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// The collar the stored sample has now; read inside the save's transaction.
std::optional<CollarSize> storedCollar(vetra::db::Database &db, const SampleSaveRequest &r)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select tamanhoColeira from zk740042"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    q.add(QStringLiteral("and codamostra = :pcodamostra"));
    q.bind(QStringLiteral("pnuminca"), r.bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), r.bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), r.bulletin.numboletim);
    q.bind(QStringLiteral("pcodamostra"), r.codamostra);
    q.open();
    // Deleted by another workstation since the page read it.
    if (q.isEmpty())
        throw vetra::db::DbError::rowChanged(db.alias(), q.sql());
    return vetra::collars::collarSize(q.field(0).asVariant());
}

// A bulletin deleted by another workstation since the page showed it takes no more samples (nor
// their collars). Read under the bulletin's lock.
void requireBulletin(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select numboletim from zk740041"));
    q.add(QStringLiteral("where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.open();
    if (q.isEmpty())
        throw vetra::db::DbError::rowChanged(db.alias(), q.sql());
}

bool teamHasBalanceRow(vetra::db::Database &db, int district, int leader)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select id_coleira_saldo from coleira_saldo"));
    q.add(QStringLiteral("where cdauxsan = :pcdauxsan and nridedis = :pnridedis"));
    q.bind(QStringLiteral("pcdauxsan"), leader);
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return !q.isEmpty();
}

// The collar move of the save, inside its transaction; nothing is written before a refusal.
void moveCollar(vetra::db::Database &db, const SampleSaveRequest &r)
{
    const std::optional<CollarSize> chosen = vetra::collars::collarSize(r.collar);
    const std::optional<CollarSize> before = r.isNew ? std::nullopt : storedCollar(db, r);
    if (chosen == before)
        return;
    if (!r.leader)
        throw SaveRefused(SampleSave::noLeaderMessage());
    const int district = r.bulletin.numdistrito;
    if (r.isNew) {
        vetra::collars::applyStockOperation(
            db, vetra::collars::bulletinUse(district, *r.leader, r.bulletin.numboletim, r.numInca, *chosen, r.user));
        return;
    }
    // The stock service would open a row for the team; the bulletin wants the team registered.
    if (!chosen && !teamHasBalanceRow(db, district, *r.leader))
        throw SaveRefused(SampleSave::teamMissingMessage());
    if (const auto op = vetra::collars::bulletinChange(district, *r.leader, r.bulletin.numboletim, before, chosen, r.user))
        vetra::collars::applyStockOperation(db, *op);
}

} // namespace

QString SampleSave::noLeaderMessage()
{
    return QStringLiteral("O boletim não tem \"Encarreg./ACE II:\" informado: as coleiras saem do saldo da equipe "
                          "do encarregado.\rInforme o encarregado no boletim ou selecione \"NENHUM\" no campo coleira.");
}

QString SampleSave::teamMissingMessage()
{
    return QStringLiteral("É necessário cadastrar a equipe para continuar.\rA operação não pode ser concluída.");
}

SampleSaveOutcome SampleSave::save(vetra::db::Database &db, const SampleSaveRequest &request,
                                   const std::function<void(const QDateTime &)> &writeRows)
{
    SampleSaveOutcome outcome;
    try {
        vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
        // The same lock as the bulletin's deletion, before anything is read or written.
        lockBulletin(db, request.bulletin);
        requireBulletin(db, request.bulletin);
        const QDateTime now = db.serverNow();
        moveCollar(db, request);
        writeRows(now);
        tx.commit();
        outcome.result = SampleSaveOutcome::Result::Saved;
    } catch (const SaveRefused &e) {
        outcome.result = SampleSaveOutcome::Result::Refused;
        outcome.message = e.text;
    } catch (const vetra::collars::StockRefused &e) {
        outcome.result = SampleSaveOutcome::Result::Refused;
        outcome.message = e.message();
    } catch (const vetra::db::DbError &e) {
        // The save's failure box: a lost server is told there, as such.
        outcome.result = SampleSaveOutcome::Result::Failed;
        outcome.message = vetra::db::saveFailureText(e, failedMessage());
    }
    return outcome;
}

int SampleSave::readyCollars(vetra::db::Database &db, int district, std::optional<int> leader)
{
    if (!leader)
        return 0;
    vetra::db::Query q(db);
    q.add(QStringLiteral("select qt_coleira_pequena_pronta + qt_coleira_media_pronta + qt_coleira_grande_pronta"));
    q.add(QStringLiteral("from coleira_saldo where cdauxsan = :pcdauxsan and nridedis = :pnridedis"));
    q.bind(QStringLiteral("pcdauxsan"), *leader);
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

} // namespace vetra::canine_survey
