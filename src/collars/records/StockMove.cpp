#include "collars/records/StockMove.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QVariantMap>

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
    // No row yet. The holder's lock keeps every other move of it out until this one commits, so
    // no other workstation creates the same row meanwhile. The new row's key is numbered under the
    // balance table's lock, which comes after the journal's in every move.
    db::lockTable(db, journalTable);
    createRow(db, move, user);
}

// The journal row's insert, its key given by keyExpression, and its values by parameter name.
QString journalInsertText(const JournalEntry &e, const QString &keyExpression, const QString &tail = {})
{
    return QStringLiteral("insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, qt_coleira_pequena, "
                          "qt_coleira_media, qt_coleira_grande, qt_coleira_pequena_pronta, qt_coleira_media_pronta, "
                          "qt_coleira_grande_pronta, operacao, status_registro, id_coleira_lote, nridedis_anterior, "
                          "inseridoPor, InseridoEm, id_coleira_saldo, Id_Coleira_Distrito, observacao, nridedis_destino, "
                          "dataOperacao) values (")
           + keyExpression
           + QStringLiteral(", :pnridedis, :pcdauxsan, :prp, :prm, :prg, :pp, :pm, :pg, "
                            ":poperacao, 'ATIVO', :plote, :pnridedis, :puser, getdate(), null, :pdistribuicao, "
                            ":pobservacao, :pdestino, ")
           + (e.operationDateIsServerTime ? QStringLiteral("getdate())") : QStringLiteral(":pdata)")) + tail;
}

QVariantMap journalValues(const JournalEntry &e)
{
    QVariantMap v;
    v.insert(QStringLiteral("pnridedis"), e.district);
    v.insert(QStringLiteral("pcdauxsan"), orNull(e.teamLeader));
    v.insert(QStringLiteral("prp"), e.raw.small);
    v.insert(QStringLiteral("prm"), e.raw.medium);
    v.insert(QStringLiteral("prg"), e.raw.large);
    v.insert(QStringLiteral("pp"), e.ready.small);
    v.insert(QStringLiteral("pm"), e.ready.medium);
    v.insert(QStringLiteral("pg"), e.ready.large);
    v.insert(QStringLiteral("poperacao"), e.operation);
    v.insert(QStringLiteral("plote"), e.batch);
    v.insert(QStringLiteral("puser"), e.insertedBy);
    v.insert(QStringLiteral("pdistribuicao"), e.allotment);
    v.insert(QStringLiteral("pobservacao"), e.note.isEmpty() ? QVariant() : QVariant(e.note));
    v.insert(QStringLiteral("pdestino"), e.destination);
    if (!e.operationDateIsServerTime)
        v.insert(QStringLiteral("pdata"), e.operationDate.isValid() ? QVariant(e.operationDate) : QVariant());
    return v;
}

// The journal row, keyed "highest + 1" under the journal's lock, which it holds until the commit:
// every move waits there for the one before it, so the lock covers as little as it can. The
// insert is prepared before the lock and reads the highest key itself, returning the key it took:
// under the lock, one execution where the read, a savepoint, the insert and its release were
// four statements, and the prepared statement is freed only after the commit (kept). Only when a
// writer that numbers without the lock took that key meanwhile (the insert then does nothing)
// does the bounded retry of insertWithNextKey follow, each attempt under its savepoint.
qint64 writeJournal(db::Database &db, const JournalEntry &e, std::vector<QSqlQuery> &kept)
{
    const QVariantMap values = journalValues(e);
    {
        const db::SqlStatement insert(journalInsertText(
            e, QStringLiteral("(select COALESCE(max(id_coleira_transacoes), 0) + 1 from Coleira_transacoes)"),
            QStringLiteral(" on conflict (id_coleira_transacoes) do nothing returning id_coleira_transacoes")));
        QVariantList positional;
        for (const QString &name : insert.occurrences())
            positional << values.value(name);
        QSqlQuery q = db.prepare(insert);
        db::lockTable(db, journalTable);
        db.execute(q, insert, positional);
        const bool inserted = q.next();
        const qint64 key = inserted ? q.value(0).toLongLong() : 0;
        q.finish();
        kept.push_back(std::move(q));
        if (inserted)
            return key;
    }
    return db::insertWithNextKey(
        db, journalTable, {},
        [&] { return db::readHighestKey(db, QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes")); },
        [&](qint64 key) {
            db::Query q(db);
            q.setSql(journalInsertText(e, QStringLiteral(":pid")));
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                q.bind(it.key(), it.value());
            q.bind(QStringLiteral("pid"), key);
            q.exec();
        });
}

// Rows are moved in one order everywhere (district row first, then teams by leader). The holders'
// locks already queue two operations touching the same rows; the order keeps the row locks of
// the updates from crossing even where those locks are not taken (a writer outside the service).
std::vector<BalanceMove> ordered(std::vector<BalanceMove> moves)
{
    std::stable_sort(moves.begin(), moves.end(), [](const BalanceMove &a, const BalanceMove &b) {
        if (a.holder.district != b.holder.district)
            return a.holder.district < b.holder.district;
        return a.holder.teamLeader.value_or(0) < b.holder.teamLeader.value_or(0);
    });
    return moves;
}

QList<QVariantList> lockScopesOf(const std::vector<StockHolder> &holders)
{
    QList<QVariantList> scopes;
    for (const StockHolder &h : holders)
        scopes.push_back({h.district, h.teamLeader.value_or(0)});
    return scopes;
}

std::vector<StockHolder> holdersOfMoves(const std::vector<BalanceMove> &moves)
{
    std::vector<StockHolder> holders;
    for (const BalanceMove &m : moves) {
        if (!m.delta.isZero())
            holders.push_back(m.holder);
    }
    return holders;
}

// The transaction a service call runs in: the caller's, or one of its own when none is open. Its
// writes go under a savepoint in the caller's transaction, taken once the call's locks are held, so
// that a refusal or an error leaves nothing of it behind and the caller's transaction usable (and
// the locks held: a later operation of the transaction needs no new ones). In its own transaction
// a failure rolls everything back.
class StockCall
{
public:
    explicit StockCall(db::Database &db) : m_db(db)
    {
        if (db.inTransaction())
            // A read may come before the locks (undo, receipt): it must see what was committed
            // before them, as the locks' own rule asks (LockTable.h).
            db.readCommittedForLock(balanceTable);
        else
            m_own.emplace(db, db::Transaction::takesLocks);
    }

    // Locks the holders, then opens the savepoint for the writes.
    void lock(const std::vector<StockHolder> &holders)
    {
        lockStockHolders(m_db, holders);
        if (!m_own)
            m_savepoint.emplace(m_db);
    }

    void commit()
    {
        if (m_savepoint)
            m_savepoint->release();
        if (m_own)
            m_own->commit();
    }

    // Statements freed once the call is over (after its commit, when the transaction is its own).
    std::vector<QSqlQuery> &kept() { return m_kept; }

private:
    db::Database &m_db;
    std::vector<QSqlQuery> m_kept; // destroyed last
    std::optional<db::Transaction> m_own;
    std::optional<db::Savepoint> m_savepoint; // destroyed first: back to it, then the own transaction
};

qint64 applyInside(db::Database &db, const StockOperation &op, StockCall &call)
{
    for (const BalanceMove &move : ordered(op.moves))
        applyMove(db, move, op.journal.insertedBy);
    return writeJournal(db, op.journal, call.kept());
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

std::vector<StockHolder> holdersOf(const StockOperation &op)
{
    return holdersOfMoves(op.moves);
}

void lockStockHolders(db::Database &db, const std::vector<StockHolder> &holders)
{
    db::lockScopes(db, balanceTable, lockScopesOf(holders));
}

qint64 applyStockOperation(db::Database &db, const StockOperation &op)
{
    StockCall call(db);
    call.lock(holdersOf(op));
    const qint64 key = applyInside(db, op, call);
    call.commit();
    return key;
}

void undoStockOperation(db::Database &db, qint64 journalKey, int district, int user)
{
    StockCall call(db);
    {
        // Read before the locks, which depend on it (the team): what is read here never changes
        // on a journal row, and the claim below finds the row no longer active when another
        // workstation undid it meanwhile.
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

        call.lock(holdersOfMoves(back));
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
    }
    call.commit();
}

qint64 receiveDonation(db::Database &db, qint64 donationKey, int district, int user)
{
    StockCall call(db);
    qint64 key = 0;
    {
        // Read before the lock, as the undo reads: a donation's counts never change, and the
        // claim finds it no longer active when it was received meanwhile.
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

        StockOperation op;
        op.moves.push_back({StockHolder::ofDistrict(district), received});
        op.journal = entry(district, std::nullopt, operation::donationReceipt, received, user);
        op.journal.destination = district;
        op.journal.operationDateIsServerTime = true;
        call.lock(holdersOf(op));

        db::Query mark(db);
        mark.setSql(QStringLiteral("update Coleira_transacoes set status_registro = 'INATIVO', modificadoPor = :puser, "
                                   "modificadoEM = getdate(), confirma_recebimento_distrito = 'SIM' "
                                   "where id_coleira_transacoes = :pid and status_registro = 'ATIVO'"));
        mark.bind(QStringLiteral("puser"), user);
        mark.bind(QStringLiteral("pid"), donationKey);
        if (mark.exec() != 1)
            throw StockRefused(notFound);
        key = applyInside(db, op, call);
    }
    call.commit();
    return key;
}

} // namespace vetra::collars
