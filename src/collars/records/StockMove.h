#pragma once
// The one way collar stock moves: every collar screen and the canine field bulletin describe
// their movement as a StockOperation (built by the functions below, which hold the operation
// words and journal texts) and hand it to applyStockOperation, which moves the balance rows of
// coleira_saldo and writes the Coleira_transacoes row inside the caller's transaction.
//
// Rules kept here, so no caller can break them:
//   - a count moves relatively (n = n + delta) in one statement per row, with the affected-row
//     check; nothing reads a count to compute the value it writes;
//   - no count ever goes below zero: such a move is refused (StockRefused) and nothing of the
//     operation is written, while the caller's transaction stays usable;
//   - a holder without a balance row gets one (created with the delta) when the move adds stock,
//     so journal and balance never diverge;
//   - the journal key is "highest + 1" allocated under the table lock with the bounded retry.
//
// Locks (PostgreSQL; SQLite's writers exclude each other whole). A move locks what it touches, not
// the city: first the stock rows it moves, each holder (district, team leader or 0 for the
// district row) an advisory lock of coleira_saldo in one fixed order (lockStockHolders), so moves
// of other districts and of other teams of the district go on at once while two moves of one
// holder queue, and the one that waited judges the count the other left. Its journal row comes
// last, under the journal's own lock (the highest key and its insert), held from there to the
// commit: the keys stay gap-free and in the order the moves committed, which the journal's lists
// (a team's history, the undo lists, the donations waiting) are sorted by. A new balance row is
// numbered under coleira_saldo's table lock, taken after the journal's. Every move takes them in
// that order (holders, journal, balance numbering), so none waits for a lock while holding one
// that the move it waits for still needs.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vetra::db {
class Database;
}

namespace vetra::collars {

// Collar sizes as samples and screens write them: "P" small, "M" medium, "G" large.
enum class CollarSize { Small, Medium, Large };

// "P", "M", "G" (surrounding blanks ignored); nullopt for "NENHUM", empty, null or anything else.
std::optional<CollarSize> collarSize(const QVariant &text);
QString sizeCode(CollarSize size);

// The most collars one typed quantity may hold. The counts are INTEGER columns that add typed
// quantities up (a batch's dispensed collars, a team's balance); a cap far above any real batch
// and far below INTEGER's limit keeps those sums from overflowing.
inline constexpr int maxTypedCollars = 1000000;

// A number of collars per size.
struct Collars
{
    int small = 0;
    int medium = 0;
    int large = 0;

    static Collars one(CollarSize size);
    int &of(CollarSize size);
    int of(CollarSize size) const;
    bool isZero() const { return small == 0 && medium == 0 && large == 0; }
    Collars abs() const;
    Collars operator-() const { return {-small, -medium, -large}; }
    Collars operator+(const Collars &o) const { return {small + o.small, medium + o.medium, large + o.large}; }
    Collars operator-(const Collars &o) const { return *this + (-o); }
    bool operator==(const Collars &) const = default;
};

// Whose stock: the district row (no team leader) or the row of a team leader in a district.
struct StockHolder
{
    int district = 0;
    std::optional<int> teamLeader;

    static StockHolder ofDistrict(int district) { return {district, std::nullopt}; }
    static StockHolder ofTeam(int district, int leader) { return {district, leader}; }
    bool operator==(const StockHolder &) const = default;
};

struct BalanceMove
{
    StockHolder holder;
    Collars delta;
};

// One Coleira_transacoes row; written 'ATIVO', InseridoEm the server's time, nridedis_anterior
// = district, id_coleira_saldo null.
struct JournalEntry
{
    int district = 0;               // nridedis
    std::optional<int> teamLeader;  // cdauxsan
    Collars raw;                    // qt_coleira_pequena, _media, _grande (large collars of a split or receipt)
    Collars ready;                  // qt_coleira_..._pronta, with the operation's sign
    QString operation;              // operacao
    QVariant batch;                 // id_coleira_lote
    QVariant allotment;             // Id_Coleira_Distrito
    QVariant destination;           // nridedis_destino
    QString note;                   // observacao; null when empty
    QDateTime operationDate;        // dataOperacao; null when invalid (unless stamped below)
    bool operationDateIsServerTime = false;
    int insertedBy = 0;             // inseridoPor
};

struct StockOperation
{
    std::vector<BalanceMove> moves;
    JournalEntry journal;
};

// A move that would take a count below zero, or a row that is not there to act on. message()
// is the text for the user; holder() and size() say what was short (size empty otherwise).
class StockRefused : public std::runtime_error
{
public:
    StockRefused(const QString &message, std::optional<StockHolder> holder = std::nullopt,
                 std::optional<CollarSize> size = std::nullopt);
    QString message() const { return m_message; }
    std::optional<StockHolder> holder() const { return m_holder; }
    std::optional<CollarSize> size() const { return m_size; }

private:
    QString m_message;
    std::optional<StockHolder> m_holder;
    std::optional<CollarSize> m_size;
};

// Operation words of the journal, exactly as stored.
namespace operation {
inline const QString batchReceipt = QStringLiteral("RecebimentoLote");
inline const QString releaseToTeam = QStringLiteral("LiberaParaEquipe");
inline const QString loss = QStringLiteral("Perda");
inline const QString teamReturn = QStringLiteral("Devolucao");
inline const QString adjustment = QStringLiteral("Ajuste");
inline const QString split = QStringLiteral("Fracionou");
inline const QString donation = QStringLiteral("TranferenciaDistrito");
inline const QString donationReceipt = QStringLiteral("TranferenciaDistritoRecebimento");
// The field bulletin's words, followed by the bulletin number.
inline const QString bulletinUse = QStringLiteral("UsoBoletim-");
inline const QString bulletinChange = QStringLiteral("AlteraBoletim-");
inline const QString sampleDeleted = QStringLiteral("DeletaAmostra-");
inline const QString bulletinDeleted = QStringLiteral("DeletaBoletim-");
} // namespace operation

// Reasons written on an undone row.
inline const QString undoReason = QStringLiteral("Desabilitando registro.");
inline const QString undoSplitReason = QStringLiteral("Fracionamento excluído pelo usuário.");

// --- The operations. district is the user's district (vNridedis), user the user's code. ---

// Field bulletin, new sample fitted with a collar: the leader's team row loses one.
StockOperation bulletinUse(int district, int leader, int bulletin, const QString &numInca, CollarSize size, int user);
// Field bulletin, a saved sample's collar changed from `from` to `to` (nullopt = "NENHUM"): the
// new size leaves the team row, the former one comes back. Nothing to do when both are equal.
std::optional<StockOperation> bulletinChange(int district, int leader, int bulletin, std::optional<CollarSize> from,
                                             std::optional<CollarSize> to, int user);
// Field bulletin, a sample with a collar deleted: the collar comes back to the team row.
StockOperation sampleDeleted(int district, int leader, int bulletin, const QString &sampleCode, CollarSize size,
                             int user);
// Field bulletin deleted: its samples' collars (counted per size) come back to the team row.
// Nothing to do when no sample had a collar.
std::optional<StockOperation> bulletinDeleted(int district, int leader, int bulletin, const Collars &collars, int user);

// Release to a team on a date: from the district row to the team row.
StockOperation releaseToTeam(int district, int leader, const Collars &collars, const QDate &date, int user);
// A team's loss on a date: the team row loses them.
StockOperation teamLoss(int district, int leader, const Collars &collars, const QDate &date, int user);
// A team's return on a date: from the team row back to the district row.
StockOperation teamReturn(int district, int leader, const Collars &collars, const QDate &date, int user);
// An adjustment of a team's holding on a date, with its justification: the team row gains them.
StockOperation teamAdjustment(int district, int leader, const Collars &collars, const QDate &date,
                              const QString &justification, int user);
// A split: cut = the large collars taken for small, for medium and kept large; ready = the ready
// collars obtained. The district row gains the ready ones and loses every large collar taken.
StockOperation split(int district, const Collars &cut, const Collars &ready, int user);
// Receipt of a batch allotment from the central level: the district row gains large collars.
StockOperation batchReceipt(int district, const QVariant &batch, const QVariant &allotment, int quantity, int user);
// Donation to another district: the donor's district row loses them until the destination
// receives them (receiveDonation).
StockOperation donation(int district, int destination, const Collars &collars, int user);

// --- The service. Each runs in the caller's transaction, or in one of its own when none is open.
// In the caller's transaction its locks must come before the transaction's first statement under
// REPEATABLE READ (LockTable.h), or the transaction was opened with Transaction::takesLocks.

// The holders an operation moves.
std::vector<StockHolder> holdersOf(const StockOperation &op);

// Locks the stock rows of the holders in the caller's transaction, in the fixed order. Each
// service call locks its own; a transaction that makes several operations moving different
// holders (a loss and a return, one team after another) calls this first with all of them: the
// holders a transaction locks all come in its first call, a later one may repeat them but add
// none (lockScopes, LockTable.h; a usage DbError otherwise, on both engines).
void lockStockHolders(vetra::db::Database &db, const std::vector<StockHolder> &holders);

// Moves the balance rows and writes the journal row; returns the journal key. Throws
// StockRefused (nothing of the operation written) or DbError.
qint64 applyStockOperation(vetra::db::Database &db, const StockOperation &op);

// Undoes an 'ATIVO' release, loss, return, adjustment or split of the district: moves its stock
// back and marks the row 'INATIVO' with its reason. Refused ("Registro não encontrado.") when
// the row is not an active row of the district, and when the stock moved back would go below zero.
void undoStockOperation(vetra::db::Database &db, qint64 journalKey, int district, int user);

// Receives an 'ATIVO' donation addressed to the district: marks it 'INATIVO' with the
// confirmation "SIM", credits the district row and writes the receipt row; returns its key.
qint64 receiveDonation(vetra::db::Database &db, qint64 donationKey, int district, int user);

} // namespace vetra::collars
