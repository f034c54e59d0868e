#include "collars/records/StockMove.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cstdlib>

namespace vetra::collars {

namespace {

const QString balanceTable = QStringLiteral("coleira_saldo");
const QString journalTable = QStringLiteral("Coleira_transacoes");
const QString notFound = QStringLiteral("Registro não encontrado.");

QVariant orNull(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QString sizeWord(CollarSize size)
{
    switch (size) {
    case CollarSize::Small:
        return QStringLiteral("pequenas");
    case CollarSize::Medium:
        return QStringLiteral("médias");
    case CollarSize::Large:
        break;
    }
    return QStringLiteral("grandes");
}

QString holderText(const StockHolder &holder)
{
    return holder.teamLeader ? QStringLiteral("da equipe %1").arg(*holder.teamLeader)
                             : QStringLiteral("do distrito %1").arg(holder.district);
}

StockRefused shortOf(const StockHolder &holder, CollarSize size)
{
    return StockRefused(QStringLiteral("Não há coleiras %1 suficientes no saldo %2.\rA operação não pode ser concluída.")
                            .arg(sizeWord(size), holderText(holder)),
                        holder, size);
}

// The row's condition; binds :pnridedis and, for a team, :pcdauxsan.
QString holderCondition(const StockHolder &holder)
{
    return holder.teamLeader ? QStringLiteral("nridedis = :pnridedis and cdauxsan = :pcdauxsan")
                             : QStringLiteral("nridedis = :pnridedis and cdauxsan is null");
}

void bindHolder(db::Query &q, const StockHolder &holder)
{
    q.bind(QStringLiteral("pnridedis"), holder.district);
    if (holder.teamLeader)
        q.bind(QStringLiteral("pcdauxsan"), *holder.teamLeader);
}

// The relative update, refused by its own condition when a count would go below zero.
bool moveRow(db::Database &db, const BalanceMove &move)
{
    db::Query q(db);
    q.setSql(QStringLiteral("update coleira_saldo set "
                            "qt_coleira_pequena_pronta = qt_coleira_pequena_pronta + :pp, "
                            "qt_coleira_media_pronta = qt_coleira_media_pronta + :pm, "
                            "qt_coleira_grande_pronta = qt_coleira_grande_pronta + :pg "
                            "where ")
             + holderCondition(move.holder)
             + QStringLiteral(" and qt_coleira_pequena_pronta + :pp >= 0 and qt_coleira_media_pronta + :pm >= 0 "
                              "and qt_coleira_grande_pronta + :pg >= 0"));
    q.bind(QStringLiteral("pp"), move.delta.small);
    q.bind(QStringLiteral("pm"), move.delta.medium);
    q.bind(QStringLiteral("pg"), move.delta.large);
    bindHolder(q, move.holder);
    return q.exec() == 1;
}

// The holder's counts, when it has a row (read only to say what was short).
std::optional<Collars> readRow(db::Database &db, const StockHolder &holder)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                            "from coleira_saldo where ")
             + holderCondition(holder));
    bindHolder(q, holder);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Collars{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()};
}

StockRefused refusal(const StockHolder &holder, const Collars &held, const Collars &delta)
{
    for (CollarSize size : {CollarSize::Small, CollarSize::Medium, CollarSize::Large}) {
        if (held.of(size) + delta.of(size) < 0)
            return shortOf(holder, size);
    }
    return shortOf(holder, CollarSize::Small);
}

bool takesStock(const Collars &delta)
{
    return delta.small < 0 || delta.medium < 0 || delta.large < 0;
}

void createRow(db::Database &db, const BalanceMove &move, int user)
{
    db::insertWithNextKey(
        db, balanceTable, {}, [&] { return db::readHighestKey(db, QStringLiteral("select max(id_coleira_saldo) from coleira_saldo")); },
        [&](qint64 key) {
            db::Query q(db);
            q.setSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, "
                                    "qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta, "
                                    "status_registro, inseridoPor, inseridoEm) "
                                    "values (:pid, :pnridedis, :pcdauxsan, :pp, :pm, :pg, 'ATIVO', :puser, getdate())"));
            q.bind(QStringLiteral("pid"), key);
            q.bind(QStringLiteral("pnridedis"), move.holder.district);
            q.bind(QStringLiteral("pcdauxsan"), orNull(move.holder.teamLeader));
            q.bind(QStringLiteral("pp"), move.delta.small);
            q.bind(QStringLiteral("pm"), move.delta.medium);
            q.bind(QStringLiteral("pg"), move.delta.large);
            q.bind(QStringLiteral("puser"), user);
            q.exec();
        });
}

bool goesBelowZero(const Collars &held, const Collars &delta)
{
    return takesStock(held + delta);
}

void applyMove(db::Database &db, const BalanceMove &move, int user)
{
    if (move.delta.isZero())
        return;
    // A refused update may have met a count that another workstation raised just after; the
    // update is tried again while the row now read says it would succeed.
    constexpr int attempts = 3;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (moveRow(db, move))
            return;
        const std::optional<Collars> held = readRow(db, move.holder);
        if (!held)
            break;
        if (goesBelowZero(*held, move.delta) || attempt == attempts)
            throw refusal(move.holder, *held, move.delta);
    }
    if (takesStock(move.delta))
        throw refusal(move.holder, Collars{}, move.delta);
    // No row yet. Another workstation may be creating the same one: once it has committed, the
    // row is there and the update finds it.
    db::lockTable(db, balanceTable);
    if (moveRow(db, move))
        return;
    if (const std::optional<Collars> held = readRow(db, move.holder))
        throw refusal(move.holder, *held, move.delta);
    createRow(db, move, user);
}

qint64 writeJournal(db::Database &db, const JournalEntry &e)
{
    return db::insertWithNextKey(
        db, journalTable, {},
        [&] { return db::readHighestKey(db, QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes")); },
        [&](qint64 key) {
            db::Query q(db);
            q.setSql(QStringLiteral(
                         "insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, qt_coleira_pequena, "
                         "qt_coleira_media, qt_coleira_grande, qt_coleira_pequena_pronta, qt_coleira_media_pronta, "
                         "qt_coleira_grande_pronta, operacao, status_registro, id_coleira_lote, nridedis_anterior, "
                         "inseridoPor, InseridoEm, id_coleira_saldo, Id_Coleira_Distrito, observacao, nridedis_destino, "
                         "dataOperacao) values (:pid, :pnridedis, :pcdauxsan, :prp, :prm, :prg, :pp, :pm, :pg, "
                         ":poperacao, 'ATIVO', :plote, :pnridedis, :puser, getdate(), null, :pdistribuicao, "
                         ":pobservacao, :pdestino, ")
                     + (e.operationDateIsServerTime ? QStringLiteral("getdate())") : QStringLiteral(":pdata)")));
            q.bind(QStringLiteral("pid"), key);
            q.bind(QStringLiteral("pnridedis"), e.district);
            q.bind(QStringLiteral("pcdauxsan"), orNull(e.teamLeader));
            q.bind(QStringLiteral("prp"), e.raw.small);
            q.bind(QStringLiteral("prm"), e.raw.medium);
            q.bind(QStringLiteral("prg"), e.raw.large);
            q.bind(QStringLiteral("pp"), e.ready.small);
            q.bind(QStringLiteral("pm"), e.ready.medium);
            q.bind(QStringLiteral("pg"), e.ready.large);
            q.bind(QStringLiteral("poperacao"), e.operation);
            q.bind(QStringLiteral("plote"), e.batch);
            q.bind(QStringLiteral("puser"), e.insertedBy);
            q.bind(QStringLiteral("pdistribuicao"), e.allotment);
            q.bind(QStringLiteral("pobservacao"), e.note.isEmpty() ? QVariant() : QVariant(e.note));
            q.bind(QStringLiteral("pdestino"), e.destination);
            if (!e.operationDateIsServerTime)
                q.bind(QStringLiteral("pdata"), e.operationDate.isValid() ? QVariant(e.operationDate) : QVariant());
            q.exec();
        });
}

// Rows are moved in one order everywhere (district row first, then teams by leader), so two
// operations touching the same rows queue behind each other instead of deadlocking.
std::vector<BalanceMove> ordered(std::vector<BalanceMove> moves)
{
    std::stable_sort(moves.begin(), moves.end(), [](const BalanceMove &a, const BalanceMove &b) {
        if (a.holder.district != b.holder.district)
            return a.holder.district < b.holder.district;
        return a.holder.teamLeader.value_or(0) < b.holder.teamLeader.value_or(0);
    });
    return moves;
}

// Runs work in the caller's transaction (or one of its own) under a savepoint, so that a refusal
// or an error leaves nothing of it behind and the caller's transaction usable.
template<typename Work>
auto atomically(db::Database &db, Work work)
{
    std::optional<db::Transaction> own;
    if (!db.inTransaction())
        own.emplace(db);
    // The journal is written last; taking its lock first gives every stock move the same lock
    // order (journal, rows, balance numbering).
    db::lockTable(db, journalTable);
    db::Savepoint sp(db);
    auto result = work();
    sp.release();
    if (own)
        own->commit();
    return result;
}

qint64 applyInside(db::Database &db, const StockOperation &op)
{
    for (const BalanceMove &move : ordered(op.moves))
        applyMove(db, move, op.journal.insertedBy);
    return writeJournal(db, op.journal);
}

JournalEntry entry(int district, std::optional<int> leader, const QString &word, const Collars &ready, int user)
{
    JournalEntry e;
    e.district = district;
    e.teamLeader = leader;
    e.operation = word;
    e.ready = ready;
    e.insertedBy = user;
    return e;
}

QDateTime atMidnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

QString countsText(const Collars &c)
{
    return QStringLiteral(",P:%1,M:%2,G:%3").arg(c.small).arg(c.medium).arg(c.large);
}

} // namespace

std::optional<CollarSize> collarSize(const QVariant &text)
{
    const QString code = text.toString().trimmed();
    if (code == QLatin1String("P"))
        return CollarSize::Small;
    if (code == QLatin1String("M"))
        return CollarSize::Medium;
    if (code == QLatin1String("G"))
        return CollarSize::Large;
    return std::nullopt;
}

QString sizeCode(CollarSize size)
{
    switch (size) {
    case CollarSize::Small:
        return QStringLiteral("P");
    case CollarSize::Medium:
        return QStringLiteral("M");
    case CollarSize::Large:
        break;
    }
    return QStringLiteral("G");
}

Collars Collars::one(CollarSize size)
{
    Collars c;
    c.of(size) = 1;
    return c;
}

int &Collars::of(CollarSize size)
{
    switch (size) {
    case CollarSize::Small:
        return small;
    case CollarSize::Medium:
        return medium;
    case CollarSize::Large:
        break;
    }
    return large;
}

int Collars::of(CollarSize size) const
{
    return const_cast<Collars *>(this)->of(size);
}

Collars Collars::abs() const
{
    return {std::abs(small), std::abs(medium), std::abs(large)};
}

StockRefused::StockRefused(const QString &message, std::optional<StockHolder> holder, std::optional<CollarSize> size)
    : std::runtime_error(message.toStdString()), m_message(message), m_holder(holder), m_size(size)
{
}

StockOperation bulletinUse(int district, int leader, int bulletin, const QString &numInca, CollarSize size, int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), -Collars::one(size)});
    op.journal = entry(district, leader, operation::bulletinUse + QString::number(bulletin), Collars::one(size), user);
    op.journal.note = QStringLiteral("Inserção do boletim %1, inquérito %2, uso de coleira %3")
                          .arg(QString::number(bulletin), numInca, sizeCode(size));
    return op;
}

std::optional<StockOperation> bulletinChange(int district, int leader, int bulletin, std::optional<CollarSize> from,
                                             std::optional<CollarSize> to, int user)
{
    if (from == to)
        return std::nullopt;
    Collars delta;
    if (to)
        delta.of(*to) -= 1;
    if (from)
        delta.of(*from) += 1;
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), delta});
    op.journal = entry(district, leader, operation::bulletinChange + QString::number(bulletin),
                       to ? Collars::one(*to) : Collars{}, user);
    op.journal.note = QStringLiteral("Alteração de registro, mudou coleira para ")
                      + (to ? sizeCode(*to) : QStringLiteral("NENHUM"));
    return op;
}

StockOperation sampleDeleted(int district, int leader, int bulletin, const QString &sampleCode, CollarSize size,
                             int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), Collars::one(size)});
    op.journal = entry(district, leader, operation::sampleDeleted + QString::number(bulletin), Collars::one(size), user);
    op.journal.note = QStringLiteral("Deletou uma amostra, boletim: ") + QString::number(bulletin)
                      + countsText(Collars::one(size)) + QStringLiteral("Amostra:") + sampleCode;
    return op;
}

std::optional<StockOperation> bulletinDeleted(int district, int leader, int bulletin, const Collars &collars, int user)
{
    if (collars.isZero())
        return std::nullopt;
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), collars});
    op.journal = entry(district, leader, operation::bulletinDeleted + QString::number(bulletin), collars, user);
    op.journal.note = QStringLiteral("Deletou boletim: ") + QString::number(bulletin) + countsText(collars);
    return op;
}

StockOperation releaseToTeam(int district, int leader, const Collars &collars, const QDate &date, int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofDistrict(district), -collars});
    op.moves.push_back({StockHolder::ofTeam(district, leader), collars});
    op.journal = entry(district, leader, operation::releaseToTeam, collars, user);
    op.journal.operationDate = atMidnight(date);
    return op;
}

StockOperation teamLoss(int district, int leader, const Collars &collars, const QDate &date, int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), -collars});
    op.journal = entry(district, leader, operation::loss, -collars, user);
    op.journal.operationDate = atMidnight(date);
    return op;
}

StockOperation teamReturn(int district, int leader, const Collars &collars, const QDate &date, int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), -collars});
    op.moves.push_back({StockHolder::ofDistrict(district), collars});
    op.journal = entry(district, leader, operation::teamReturn, -collars, user);
    op.journal.operationDate = atMidnight(date);
    return op;
}

StockOperation teamAdjustment(int district, int leader, const Collars &collars, const QDate &date,
                              const QString &justification, int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofTeam(district, leader), collars});
    op.journal = entry(district, leader, operation::adjustment, collars, user);
    op.journal.operationDate = atMidnight(date);
    op.journal.note = justification;
    return op;
}

StockOperation split(int district, const Collars &cut, const Collars &ready, int user)
{
    const int taken = cut.small + cut.medium + cut.large;
    StockOperation op;
    op.moves.push_back({StockHolder::ofDistrict(district), ready - Collars{0, 0, taken}});
    op.journal = entry(district, std::nullopt, operation::split, ready, user);
    op.journal.raw = cut;
    return op;
}

StockOperation batchReceipt(int district, const QVariant &batch, const QVariant &allotment, int quantity, int user)
{
    const Collars received{0, 0, quantity};
    StockOperation op;
    op.moves.push_back({StockHolder::ofDistrict(district), received});
    op.journal = entry(district, std::nullopt, operation::batchReceipt, received, user);
    op.journal.raw = received;
    op.journal.batch = batch;
    op.journal.allotment = allotment;
    return op;
}

StockOperation donation(int district, int destination, const Collars &collars, int user)
{
    StockOperation op;
    op.moves.push_back({StockHolder::ofDistrict(district), -collars});
    op.journal = entry(district, std::nullopt, operation::donation, -collars, user);
    op.journal.destination = destination;
    op.journal.operationDateIsServerTime = true;
    return op;
}

qint64 applyStockOperation(db::Database &db, const StockOperation &op)
{
    return atomically(db, [&] { return applyInside(db, op); });
}

void undoStockOperation(db::Database &db, qint64 journalKey, int district, int user)
{
    atomically(db, [&] {
        db::Query row(db);
        row.setSql(QStringLiteral("select operacao, cdauxsan, qt_coleira_pequena, qt_coleira_media, qt_coleira_grande, "
                                  "qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                                  "from Coleira_transacoes where id_coleira_transacoes = :pid and nridedis = :pnridedis "
                                  "and status_registro = 'ATIVO'"));
        row.bind(QStringLiteral("pid"), journalKey);
        row.bind(QStringLiteral("pnridedis"), district);
        row.open();
        if (row.isEmpty())
            throw StockRefused(notFound);
        const QString word = row.field(QStringLiteral("operacao")).asString();
        const QVariant leaderValue = row.field(QStringLiteral("cdauxsan")).asVariant();
        const Collars raw{row.field(2).asInt(), row.field(3).asInt(), row.field(4).asInt()};
        const Collars ready{row.field(5).asInt(), row.field(6).asInt(), row.field(7).asInt()};
        const Collars q = ready.abs();
        const StockHolder districtRow = StockHolder::ofDistrict(district);
        const bool teamOperation = word == operation::releaseToTeam || word == operation::loss
                                   || word == operation::teamReturn || word == operation::adjustment;
        if (teamOperation && leaderValue.isNull())
            throw StockRefused(notFound);
        const StockHolder teamRow = StockHolder::ofTeam(district, leaderValue.toInt());

        std::vector<BalanceMove> back;
        QString reason = undoReason;
        if (word == operation::releaseToTeam) {
            back = {{districtRow, q}, {teamRow, -q}};
        } else if (word == operation::loss) {
            back = {{teamRow, q}};
        } else if (word == operation::teamReturn) {
            back = {{teamRow, q}, {districtRow, -q}};
        } else if (word == operation::adjustment) {
            back = {{teamRow, -q}};
        } else if (word == operation::split) {
            const int taken = raw.small + raw.medium + raw.large;
            back = {{districtRow, Collars{0, 0, taken} - ready}};
            reason = undoSplitReason;
        } else {
            throw StockRefused(QStringLiteral("Esta operação não pode ser desfeita."));
        }

        // Claim the row first: a second undo of the same row finds it no longer active.
        db::Query mark(db);
        mark.setSql(QStringLiteral("update Coleira_transacoes set status_registro = 'INATIVO', modificadoPor = :puser, "
                                   "modificadoEM = getdate(), observacao = :pobservacao "
                                   "where id_coleira_transacoes = :pid and status_registro = 'ATIVO'"));
        mark.bind(QStringLiteral("puser"), user);
        mark.bind(QStringLiteral("pobservacao"), reason);
        mark.bind(QStringLiteral("pid"), journalKey);
        if (mark.exec() != 1)
            throw StockRefused(notFound);
        for (const BalanceMove &move : ordered(back))
            applyMove(db, move, user);
        return 0;
    });
}

qint64 receiveDonation(db::Database &db, qint64 donationKey, int district, int user)
{
    return atomically(db, [&] {
        db::Query row(db);
        row.setSql(QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                                  "from Coleira_transacoes where id_coleira_transacoes = :pid and operacao = :poperacao "
                                  "and nridedis_destino = :pnridedis and status_registro = 'ATIVO'"));
        row.bind(QStringLiteral("pid"), donationKey);
        row.bind(QStringLiteral("poperacao"), operation::donation);
        row.bind(QStringLiteral("pnridedis"), district);
        row.open();
        if (row.isEmpty())
            throw StockRefused(notFound);
        const Collars received = Collars{row.field(0).asInt(), row.field(1).asInt(), row.field(2).asInt()}.abs();

        db::Query mark(db);
        mark.setSql(QStringLiteral("update Coleira_transacoes set status_registro = 'INATIVO', modificadoPor = :puser, "
                                   "modificadoEM = getdate(), confirma_recebimento_distrito = 'SIM' "
                                   "where id_coleira_transacoes = :pid and status_registro = 'ATIVO'"));
        mark.bind(QStringLiteral("puser"), user);
        mark.bind(QStringLiteral("pid"), donationKey);
        if (mark.exec() != 1)
            throw StockRefused(notFound);

        StockOperation op;
        op.moves.push_back({StockHolder::ofDistrict(district), received});
        op.journal = entry(district, std::nullopt, operation::donationReceipt, received, user);
        op.journal.destination = district;
        op.journal.operationDateIsServerTime = true;
        return applyInside(db, op);
    });
}

} // namespace vetra::collars
