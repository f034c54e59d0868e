// The collar stock-move service on both engines: what each operation moves and writes, refusals
// below zero, holders without a row, failures half-way, undo and donation receipt, and
// workstations moving the same team's stock at once.

#include "support/CollarsTestFixture.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "collars/records/StockMove.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <functional>

using namespace vetra::collars;
using vetra::db::Database;
using vetra::db::DbError;
using vetra::db::Transaction;
using vetra::test::balanceOf;
using vetra::test::countOf;
using vetra::test::journalRows;
using vetra::test::kDistrict;
using vetra::test::kLeader;
using vetra::test::kUser;
using vetra::test::seedBalance;

namespace {

const StockHolder kDistrictRow = StockHolder::ofDistrict(kDistrict);
const StockHolder kTeamRow = StockHolder::ofTeam(kDistrict, kLeader);
// Rows no operation of the district's team may touch.
const StockHolder kOtherTeam = StockHolder::ofTeam(kDistrict, 56);
const StockHolder kOtherDistrict = StockHolder::ofDistrict(3000);
const StockHolder kSameLeaderElsewhere = StockHolder::ofTeam(3000, kLeader);

class StockMove : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seedBalance(db(), kDistrictRow, {10, 10, 100});
        seedBalance(db(), kTeamRow, {5, 5, 5});
        seedBalance(db(), kOtherTeam, {1, 1, 1});
        seedBalance(db(), kOtherDistrict, {2, 2, 2});
        seedBalance(db(), kSameLeaderElsewhere, {3, 3, 3});
    }

    void expectOthersUntouched()
    {
        EXPECT_EQ(balanceOf(db(), kOtherTeam), (Collars{1, 1, 1}));
        EXPECT_EQ(balanceOf(db(), kOtherDistrict), (Collars{2, 2, 2}));
        EXPECT_EQ(balanceOf(db(), kSameLeaderElsewhere), (Collars{3, 3, 3}));
    }

    qint64 journalCount() { return countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes")); }
};

struct MoveCase
{
    const char *name;
    std::function<StockOperation()> build;
    Collars district; // the district row after
    Collars team;     // the team row after
    // The journal row.
    QString operation;
    QVariant leader;
    Collars raw;
    Collars ready;
    QVariant note;
    QVariant operationDate; // a QDateTime, null, or "server" for the server's time
    QVariant batch = {};
    QVariant allotment = {};
    QVariant destination = {};
};

const QVariant kServerTime = QStringLiteral("server");

TEST_P(StockMove, EachOperationMovesItsRowsAndWritesItsJournalRow)
{
    const QDate day(2026, 3, 10);
    const QDateTime midnight(day, QTime(0, 0));
    const MoveCase cases[] = {
        {"new sample with a medium collar", [] { return bulletinUse(kDistrict, kLeader, 12, QStringLiteral("3"), CollarSize::Medium, kUser); },
         {10, 10, 100}, {5, 4, 5}, QStringLiteral("UsoBoletim-12"), kLeader, {}, {0, 1, 0},
         QStringLiteral("Inserção do boletim 12, inquérito 3, uso de coleira M"), QVariant()},
        {"sample's collar changed from small to large",
         [] { return *bulletinChange(kDistrict, kLeader, 12, CollarSize::Small, CollarSize::Large, kUser); },
         {10, 10, 100}, {6, 5, 4}, QStringLiteral("AlteraBoletim-12"), kLeader, {}, {0, 0, 1},
         QStringLiteral("Alteração de registro, mudou coleira para G"), QVariant()},
        {"sample's collar taken off",
         [] { return *bulletinChange(kDistrict, kLeader, 12, CollarSize::Large, std::nullopt, kUser); },
         {10, 10, 100}, {5, 5, 6}, QStringLiteral("AlteraBoletim-12"), kLeader, {}, {0, 0, 0},
         QStringLiteral("Alteração de registro, mudou coleira para NENHUM"), QVariant()},
        {"sample given a collar it had not",
         [] { return *bulletinChange(kDistrict, kLeader, 12, std::nullopt, CollarSize::Small, kUser); },
         {10, 10, 100}, {4, 5, 5}, QStringLiteral("AlteraBoletim-12"), kLeader, {}, {1, 0, 0},
         QStringLiteral("Alteração de registro, mudou coleira para P"), QVariant()},
        {"sample with a small collar deleted",
         [] { return sampleDeleted(kDistrict, kLeader, 12, QStringLiteral("C0012A"), CollarSize::Small, kUser); },
         {10, 10, 100}, {6, 5, 5}, QStringLiteral("DeletaAmostra-12"), kLeader, {}, {1, 0, 0},
         QStringLiteral("Deletou uma amostra, boletim: 12,P:1,M:0,G:0Amostra:C0012A"), QVariant()},
        {"bulletin with two small and one large collar deleted",
         [] { return *bulletinDeleted(kDistrict, kLeader, 12, {2, 0, 1}, kUser); },
         {10, 10, 100}, {7, 5, 6}, QStringLiteral("DeletaBoletim-12"), kLeader, {}, {2, 0, 1},
         QStringLiteral("Deletou boletim: 12,P:2,M:0,G:1"), QVariant()},
        {"release to the team", [day] { return releaseToTeam(kDistrict, kLeader, {3, 2, 1}, day, kUser); },
         {7, 8, 99}, {8, 7, 6}, QStringLiteral("LiberaParaEquipe"), kLeader, {}, {3, 2, 1}, QVariant(), midnight},
        {"team loss", [day] { return teamLoss(kDistrict, kLeader, {1, 0, 2}, day, kUser); },
         {10, 10, 100}, {4, 5, 3}, QStringLiteral("Perda"), kLeader, {}, {-1, 0, -2}, QVariant(), midnight},
        {"team return", [day] { return teamReturn(kDistrict, kLeader, {2, 1, 0}, day, kUser); },
         {12, 11, 100}, {3, 4, 5}, QStringLiteral("Devolucao"), kLeader, {}, {-2, -1, 0}, QVariant(), midnight},
        {"team adjustment", [day] { return teamAdjustment(kDistrict, kLeader, {1, 1, 1}, day, QStringLiteral("Contagem"), kUser); },
         {10, 10, 100}, {6, 6, 6}, QStringLiteral("Ajuste"), kLeader, {}, {1, 1, 1}, QStringLiteral("Contagem"), midnight},
        {"split of twenty large collars", [] { return split(kDistrict, {10, 6, 4}, {20, 9, 4}, kUser); },
         {30, 19, 84}, {5, 5, 5}, QStringLiteral("Fracionou"), QVariant(), {10, 6, 4}, {20, 9, 4}, QVariant(), QVariant()},
        {"batch receipt", [] { return batchReceipt(kDistrict, 5, 8, 300, kUser); },
         {10, 10, 400}, {5, 5, 5}, QStringLiteral("RecebimentoLote"), QVariant(), {0, 0, 300}, {0, 0, 300}, QVariant(),
         QVariant(), 5, 8},
        {"donation to another district", [] { return donation(kDistrict, 3000, {1, 2, 3}, kUser); },
         {9, 8, 97}, {5, 5, 5}, QStringLiteral("TranferenciaDistrito"), QVariant(), {}, {-1, -2, -3}, QVariant(),
         kServerTime, QVariant(), QVariant(), 3000},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const qint64 key = applyStockOperation(db(), c.build());
        EXPECT_EQ(key, 1);
        EXPECT_EQ(balanceOf(db(), kDistrictRow), c.district);
        EXPECT_EQ(balanceOf(db(), kTeamRow), c.team);
        expectOthersUntouched();
        const auto rows = journalRows(db());
        ASSERT_EQ(rows.size(), 1u);
        const auto &r = rows.front();
        EXPECT_EQ(r.key, key);
        EXPECT_EQ(r.operation, c.operation);
        EXPECT_EQ(r.district, kDistrict);
        EXPECT_EQ(r.previousDistrict.toInt(), kDistrict);
        EXPECT_EQ(r.leader.isNull(), c.leader.isNull());
        if (!c.leader.isNull()) {
            EXPECT_EQ(r.leader.toInt(), c.leader.toInt());
        }
        EXPECT_EQ(r.raw, c.raw);
        EXPECT_EQ(r.ready, c.ready);
        EXPECT_EQ(r.status, QStringLiteral("ATIVO"));
        EXPECT_EQ(r.insertedBy.toInt(), kUser);
        EXPECT_FALSE(r.insertedAt.isNull());
        EXPECT_EQ(r.note.isNull(), c.note.isNull());
        EXPECT_EQ(r.note.toString(), c.note.toString());
        if (c.operationDate == kServerTime) {
            EXPECT_FALSE(r.operationDate.isNull());
        } else if (c.operationDate.isNull()) {
            EXPECT_TRUE(r.operationDate.isNull());
        } else {
            EXPECT_EQ(r.operationDate.toDateTime(), c.operationDate.toDateTime());
        }
        EXPECT_EQ(r.batch.isNull(), c.batch.isNull());
        EXPECT_EQ(r.batch.toInt(), c.batch.toInt());
        EXPECT_EQ(r.allotment.toInt(), c.allotment.toInt());
        EXPECT_EQ(r.destination.isNull(), c.destination.isNull());
        EXPECT_EQ(r.destination.toInt(), c.destination.toInt());
    }
}

TEST_P(StockMove, JournalKeysFollowTheHighest)
{
    const QDate day(2026, 3, 10);
    EXPECT_EQ(applyStockOperation(db(), teamAdjustment(kDistrict, kLeader, {1, 0, 0}, day, {}, kUser)), 1);
    db().execDirect(QStringLiteral("update Coleira_transacoes set id_coleira_transacoes = 40"));
    EXPECT_EQ(applyStockOperation(db(), teamAdjustment(kDistrict, kLeader, {1, 0, 0}, day, {}, kUser)), 41);
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{7, 5, 5}));
}

TEST_P(StockMove, NothingToMoveWhenTheCollarStaysOrNoSampleHadOne)
{
    EXPECT_FALSE(bulletinChange(kDistrict, kLeader, 12, CollarSize::Medium, CollarSize::Medium, kUser));
    EXPECT_FALSE(bulletinChange(kDistrict, kLeader, 12, std::nullopt, std::nullopt, kUser));
    EXPECT_FALSE(bulletinDeleted(kDistrict, kLeader, 12, {}, kUser));
}

TEST_P(StockMove, SizesAreReadAsTheSamplesWriteThem)
{
    const struct
    {
        QVariant text;
        std::optional<CollarSize> size;
    } cases[] = {{QStringLiteral("P"), CollarSize::Small}, {QStringLiteral("M"), CollarSize::Medium},
                 {QStringLiteral("G "), CollarSize::Large}, {QStringLiteral("NENHUM"), std::nullopt},
                 {QString(), std::nullopt}, {QVariant(), std::nullopt}, {QStringLiteral("p"), std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toString().toStdString());
        EXPECT_EQ(collarSize(c.text), c.size);
        if (c.size) {
            EXPECT_EQ(sizeCode(*c.size), c.text.toString().trimmed());
        }
    }
}

// A count never goes below zero: the move is refused with the holder and size that are short,
// and nothing of the operation is written.
TEST_P(StockMove, AMoveBelowZeroIsRefusedAndWritesNothing)
{
    const QDate day(2026, 3, 10);
    const struct
    {
        const char *name;
        StockOperation op;
        QString message;
        StockHolder holder;
        CollarSize size;
    } cases[] = {
        {"sample's collar from a team out of medium collars",
         bulletinUse(kDistrict, 56, 12, QStringLiteral("3"), CollarSize::Medium, kUser), QString(), kOtherTeam,
         CollarSize::Medium},
        {"release above the district's large collars", releaseToTeam(kDistrict, kLeader, {1, 1, 101}, day, kUser),
         QStringLiteral("Não há coleiras grandes suficientes no saldo do distrito 2000.\rA operação não pode ser concluída."),
         kDistrictRow, CollarSize::Large},
        {"loss above what the team holds", teamLoss(kDistrict, kLeader, {6, 0, 0}, day, kUser),
         QStringLiteral("Não há coleiras pequenas suficientes no saldo da equipe 55.\rA operação não pode ser concluída."),
         kTeamRow, CollarSize::Small},
        // The district row is moved first; the team's refusal must take that back too.
        {"return above what the team holds, after the district's credit", teamReturn(kDistrict, kLeader, {0, 6, 0}, day, kUser),
         QStringLiteral("Não há coleiras médias suficientes no saldo da equipe 55.\rA operação não pode ser concluída."),
         kTeamRow, CollarSize::Medium},
        {"split of more large collars than the district holds", split(kDistrict, {80, 30, 20}, {160, 45, 20}, kUser),
         QString(), kDistrictRow, CollarSize::Large},
        {"donation above the district's small collars", donation(kDistrict, 3000, {11, 0, 0}, kUser), QString(),
         kDistrictRow, CollarSize::Small},
    };
    db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_media_pronta = 0 where cdauxsan = 56"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool callersTransaction : {false, true}) {
            SCOPED_TRACE(callersTransaction ? "in the caller's transaction" : "in its own transaction");
            std::optional<Transaction> tx;
            if (callersTransaction) {
                tx.emplace(db());
                // The transaction moves another team after the refusal: it locks both first.
                std::vector<StockHolder> holders = holdersOf(c.op);
                holders.push_back(StockHolder::ofTeam(kDistrict, 58));
                lockStockHolders(db(), holders);
            }
            try {
                applyStockOperation(db(), c.op);
                ADD_FAILURE() << "not refused";
            } catch (const StockRefused &e) {
                if (!c.message.isEmpty()) {
                    EXPECT_EQ(e.message(), c.message);
                }
                ASSERT_TRUE(e.holder());
                EXPECT_EQ(*e.holder(), c.holder);
                EXPECT_EQ(e.size(), c.size);
            }
            if (tx) {
                // The caller's transaction is still whole: its own work commits.
                applyStockOperation(db(), teamAdjustment(kDistrict, 58, {1, 0, 0}, day, {}, kUser));
                tx->commit();
                db().execDirect(QStringLiteral("delete from Coleira_transacoes"));
                db().execDirect(QStringLiteral("delete from coleira_saldo where cdauxsan = 58"));
            }
            EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 100}));
            EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
            EXPECT_EQ(balanceOf(db(), kOtherTeam), (Collars{1, 0, 1}));
            EXPECT_EQ(journalCount(), 0);
        }
    }
}

// A holder without a row gets one when stock arrives (release, return of collars, receipt), so
// journal and balance never diverge; taking stock from no row is refused.
TEST_P(StockMove, AHolderWithoutARowGetsOneWhenStockArrives)
{
    const QDate day(2026, 3, 10);
    const StockHolder newTeam = StockHolder::ofTeam(kDistrict, 77);
    applyStockOperation(db(), releaseToTeam(kDistrict, 77, {2, 0, 1}, day, kUser));
    EXPECT_EQ(balanceOf(db(), newTeam), (Collars{2, 0, 1}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{8, 10, 99}));
    EXPECT_EQ(countOf(db(), QStringLiteral("select inseridoPor from coleira_saldo where cdauxsan = 77")), kUser);
    applyStockOperation(db(), releaseToTeam(kDistrict, 77, {1, 1, 1}, day, kUser));
    EXPECT_EQ(balanceOf(db(), newTeam), (Collars{3, 1, 2}));

    const StockHolder otherNewTeam = StockHolder::ofTeam(kDistrict, 78);
    applyStockOperation(db(), *bulletinDeleted(kDistrict, 78, 4, {0, 2, 0}, kUser));
    EXPECT_EQ(balanceOf(db(), otherNewTeam), (Collars{0, 2, 0}));

    const StockHolder newDistrict = StockHolder::ofDistrict(4000);
    applyStockOperation(db(), batchReceipt(4000, 1, 2, 50, kUser));
    EXPECT_EQ(balanceOf(db(), newDistrict), (Collars{0, 0, 50}));

    EXPECT_EQ(journalCount(), 4);
    try {
        applyStockOperation(db(), bulletinUse(kDistrict, 79, 4, QStringLiteral("3"), CollarSize::Small, kUser));
        ADD_FAILURE() << "a collar taken from a team without stock";
    } catch (const StockRefused &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não há coleiras pequenas suficientes no saldo da equipe 79.\rA operação não pode ser concluída."));
    }
    EXPECT_FALSE(balanceOf(db(), StockHolder::ofTeam(kDistrict, 79)));
    EXPECT_EQ(journalCount(), 4);
}

// The journal row fails after the stock moved: nothing stays, in the service's own transaction
// and in the caller's.
TEST_P(StockMove, AFailureHalfWayLeavesStockAndJournalAsTheyWere)
{
    const QDate day(2026, 3, 10);
    vetra::test::refuseWrites(db(), QStringLiteral("Coleira_transacoes"), QStringLiteral("INSERT"));
    EXPECT_THROW(applyStockOperation(db(), releaseToTeam(kDistrict, 77, {3, 2, 1}, day, kUser)), DbError);
    {
        Transaction tx(db());
        EXPECT_THROW(applyStockOperation(db(), teamReturn(kDistrict, kLeader, {1, 1, 1}, day, kUser)), DbError);
        // The caller gives up on its save.
    }
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 100}));
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
    EXPECT_FALSE(balanceOf(db(), StockHolder::ofTeam(kDistrict, 77)));
    EXPECT_EQ(journalCount(), 0);
    expectOthersUntouched();
}

// A caller's save that fails after the stock move (the sample's own insert, say) takes the move
// back with it.
TEST_P(StockMove, TheCallersRollbackTakesTheMoveBack)
{
    {
        Transaction tx(db());
        applyStockOperation(db(), bulletinUse(kDistrict, kLeader, 12, QStringLiteral("3"), CollarSize::Large, kUser));
        EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 4}));
    }
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
    EXPECT_EQ(journalCount(), 0);
}

TEST_P(StockMove, UndoMovesTheStockBackAndMarksTheRow)
{
    const QDate day(2026, 3, 10);
    const struct
    {
        const char *name;
        StockOperation op;
        QString reason;
    } cases[] = {
        {"release", releaseToTeam(kDistrict, kLeader, {3, 2, 1}, day, kUser), QStringLiteral("Desabilitando registro.")},
        {"loss", teamLoss(kDistrict, kLeader, {2, 0, 1}, day, kUser), QStringLiteral("Desabilitando registro.")},
        {"return", teamReturn(kDistrict, kLeader, {1, 2, 3}, day, kUser), QStringLiteral("Desabilitando registro.")},
        {"adjustment", teamAdjustment(kDistrict, kLeader, {1, 1, 1}, day, QStringLiteral("x"), kUser),
         QStringLiteral("Desabilitando registro.")},
        {"split", split(kDistrict, {10, 6, 4}, {20, 9, 4}, kUser), QStringLiteral("Fracionamento excluído pelo usuário.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const qint64 key = applyStockOperation(db(), c.op);
        undoStockOperation(db(), key, kDistrict, 9);
        EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 100}));
        EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
        const auto rows = journalRows(db());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].status, QStringLiteral("INATIVO"));
        EXPECT_EQ(rows[0].note.toString(), c.reason);
        EXPECT_EQ(countOf(db(), QStringLiteral("select modificadoPor from Coleira_transacoes")), 9);
        EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes where modificadoEM is not null")), 1);
        // Once undone, the row is no longer there to undo.
        try {
            undoStockOperation(db(), key, kDistrict, 9);
            ADD_FAILURE() << "undone twice";
        } catch (const StockRefused &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Registro não encontrado."));
        }
        EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 100}));
        EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
    }
}

TEST_P(StockMove, UndoIsRefusedWhenItWouldGoBelowZeroOrTheRowIsNotTheDistricts)
{
    const QDate day(2026, 3, 10);
    const qint64 adjustment = applyStockOperation(db(), teamAdjustment(kDistrict, kLeader, {0, 0, 3}, day, {}, kUser));
    applyStockOperation(db(), teamLoss(kDistrict, kLeader, {0, 0, 7}, day, kUser)); // team holds 1 large now
    try {
        undoStockOperation(db(), adjustment, kDistrict, kUser);
        ADD_FAILURE() << "undo below zero";
    } catch (const StockRefused &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não há coleiras grandes suficientes no saldo da equipe 55.\rA operação não pode ser concluída."));
    }
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes where status_registro = 'ATIVO'")), 2);
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 1}));

    const qint64 release = applyStockOperation(db(), releaseToTeam(kDistrict, kLeader, {1, 0, 0}, day, kUser));
    const qint64 donated = applyStockOperation(db(), donation(kDistrict, 3000, {1, 0, 0}, kUser));
    const qint64 used = applyStockOperation(db(), bulletinUse(kDistrict, kLeader, 3, QStringLiteral("3"), CollarSize::Small, kUser));
    const struct
    {
        const char *name;
        qint64 key;
        int district;
        QString message;
    } cases[] = {
        {"another district's row", release, 3000, QStringLiteral("Registro não encontrado.")},
        {"no such row", 999, kDistrict, QStringLiteral("Registro não encontrado.")},
        {"a donation", donated, kDistrict, QStringLiteral("Esta operação não pode ser desfeita.")},
        {"a field bulletin's row", used, kDistrict, QStringLiteral("Esta operação não pode ser desfeita.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            undoStockOperation(db(), c.key, c.district, kUser);
            ADD_FAILURE() << "undone";
        } catch (const StockRefused &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes where status_registro = 'ATIVO'")), 5);
}

TEST_P(StockMove, ADonationIsReceivedOnceByItsDestination)
{
    const qint64 donated = applyStockOperation(db(), donation(kDistrict, 5000, {5, 0, 2}, kUser));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{5, 10, 98}));
    try {
        receiveDonation(db(), donated, 3000, kUser);
        ADD_FAILURE() << "received by a district it was not sent to";
    } catch (const StockRefused &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Registro não encontrado."));
    }
    const qint64 receipt = receiveDonation(db(), donated, 5000, 8);
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(5000)), (Collars{5, 0, 2}));
    const auto rows = journalRows(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].status, QStringLiteral("INATIVO"));
    EXPECT_EQ(rows[0].confirmed.toString(), QStringLiteral("SIM"));
    EXPECT_EQ(rows[1].key, receipt);
    EXPECT_EQ(rows[1].operation, QStringLiteral("TranferenciaDistritoRecebimento"));
    EXPECT_EQ(rows[1].district, 5000);
    EXPECT_EQ(rows[1].destination.toInt(), 5000);
    EXPECT_EQ(rows[1].ready, (Collars{5, 0, 2}));
    EXPECT_EQ(rows[1].insertedBy.toInt(), 8);
    EXPECT_FALSE(rows[1].operationDate.isNull());
    EXPECT_THROW(receiveDonation(db(), donated, 5000, 8), StockRefused);
    EXPECT_EQ(balanceOf(db(), StockHolder::ofDistrict(5000)), (Collars{5, 0, 2}));
}

TEST_P(StockMove, TheSchemaKeepsTheOperationWordsAndOneRowPerHolder)
{
    const QString insert = QStringLiteral(
        "insert into Coleira_transacoes (id_coleira_transacoes, nridedis, operacao, status_registro) values (1, 2000, '%1', 'ATIVO')");
    EXPECT_THROW(db().execDirect(insert.arg(QStringLiteral("TransferenciaDistrito"))), DbError);
    EXPECT_THROW(db().execDirect(insert.arg(QStringLiteral("UsoBoletim"))), DbError);
    EXPECT_NO_THROW(db().execDirect(insert.arg(QStringLiteral("UsoBoletim-4"))));
    // A second district row or team row for the same holder.
    EXPECT_THROW(seedBalance(db(), kDistrictRow, {}), DbError);
    EXPECT_THROW(seedBalance(db(), kTeamRow, {}), DbError);
    EXPECT_THROW(db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_media_pronta = -1 where cdauxsan = 55")),
                 DbError);
}

// Every district's split indices are there and add up to one.
TEST_P(StockMove, EveryDistrictHasItsSplitIndices)
{
    vetra::db::Query districts(db());
    districts.setSql(QStringLiteral("select codJVX from distrito where codJVX = 0 or codJVX >= 1000 order by codJVX"));
    districts.open();
    ASSERT_EQ(districts.recordCount(), 10);
    for (districts.first(); !districts.eof(); districts.next()) {
        const QString code = districts.field(0).asString();
        SCOPED_TRACE(code.toStdString());
        double total = 0;
        for (const char *size : {"Pequena", "Media", "Grande"}) {
            vetra::db::Query q(db());
            q.setSql(QStringLiteral("select valor_parametro from Parametro where nome_parametro = :pnome"));
            q.bind(QStringLiteral("pnome"), QStringLiteral("indiceColeira") + QLatin1String(size) + code);
            q.open();
            ASSERT_EQ(q.recordCount(), 1) << size;
            bool ok = false;
            const double value = q.field(0).asString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            EXPECT_TRUE(ok);
            EXPECT_GE(value, 0);
            total += value;
        }
        EXPECT_NEAR(total, 1.0, 1e-9);
    }
}

// Workstations moving the same team's stock at once, some of them creating the row of a team that
// has none: no move is lost, none is counted twice, and the balance equals what the journal says.
TEST_P(StockMove, WorkstationsMovingTheSameTeamAtOnceLoseNothing)
{
    constexpr int kStations = 4;
    constexpr int kRounds = 15;
    const QDate day(2026, 3, 10);
    const int newLeader = 88;
    // Enough small collars that no order of the saves runs the team out.
    db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_pequena_pronta = 100 where cdauxsan = 55 and nridedis = 2000"));
    vetra::test::Workstations stations(testDb().params(), kStations);
    stations.start([&](Database &d, int station) {
        for (int round = 0; round < kRounds; ++round) {
            applyStockOperation(d, releaseToTeam(kDistrict, newLeader, {0, 0, 1}, day, kUser));
            if (station % 2 == 0) {
                applyStockOperation(d, teamAdjustment(kDistrict, kLeader, {2, 1, 0}, day, {}, kUser));
            } else {
                // The save of a sample: its collar leaves the team row in the save's transaction.
                Transaction tx(d);
                applyStockOperation(d, bulletinUse(kDistrict, kLeader, round, QStringLiteral("3"), CollarSize::Small, kUser));
                tx.commit();
            }
        }
    });
    try {
        stations.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    const int evenStations = (kStations + 1) / 2;
    const int oddStations = kStations / 2;
    EXPECT_EQ(balanceOf(db(), kTeamRow),
              (Collars{100 + 2 * kRounds * evenStations - kRounds * oddStations, 5 + kRounds * evenStations, 5}));
    EXPECT_EQ(balanceOf(db(), StockHolder::ofTeam(kDistrict, newLeader)), (Collars{0, 0, kStations * kRounds}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 100 - kStations * kRounds}));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from coleira_saldo where cdauxsan = 88")), 1);
    // Journal keys 1..n, none repeated or skipped.
    const qint64 rows = 2LL * kStations * kRounds;
    EXPECT_EQ(journalCount(), rows);
    EXPECT_EQ(countOf(db(), QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes")), rows);
    // The journal's signed movements of the team add up to its balance.
    EXPECT_EQ(countOf(db(), QStringLiteral("select 100 + sum(qt_coleira_pequena_pronta) from Coleira_transacoes "
                                           "where cdauxsan = 55 and operacao = 'Ajuste'"))
                  - countOf(db(), QStringLiteral("select sum(qt_coleira_pequena_pronta) from Coleira_transacoes "
                                                 "where cdauxsan = 55 and operacao like 'UsoBoletim-%'")),
              balanceOf(db(), kTeamRow)->small);
}

// Another workstation's move of the team is written and not yet committed when the sample's
// collar leaves the same team: the save waits for it and then moves the count the other one left,
// under either isolation level (a snapshot older than the wait would fail the update).
TEST_P(StockMove, AMoveWaitingForAnotherWorkstationsMoveOfTheSameTeamCountsOnIt)
{
    const QDate day(2026, 3, 10);
    vetra::test::HeldTransaction other(testDb().params(), [&](Database &d) {
        applyStockOperation(d, teamAdjustment(kDistrict, kLeader, {2, 0, 0}, day, {}, kUser));
    });
    other.waitUntilHeld();
    other.release();
    {
        Transaction tx(db());
        EXPECT_NO_THROW(
            applyStockOperation(db(), bulletinUse(kDistrict, kLeader, 12, QStringLiteral("3"), CollarSize::Small, kUser)));
        tx.commit();
    }
    const bool waited = other.finish();
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not meet the other workstation's move";
    }
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{6, 5, 5}));
    // Journal keys 1 and 2, in the order the saves committed.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from Coleira_transacoes")), 2);
    EXPECT_EQ(countOf(db(), QStringLiteral("select id_coleira_transacoes from Coleira_transacoes where operacao = 'Ajuste'")), 1);
    expectOthersUntouched();
}

// A writer that numbers the journal without its lock (an older program, a row made by hand) has
// taken the next key and not committed yet: the move's journal row waits for it and then takes the
// key after it.
TEST_P(StockMove, AJournalKeyTakenWithoutTheLockIsPassedOver)
{
    const QDate day(2026, 3, 10);
    vetra::test::HeldTransaction other(testDb().params(), [&](Database &d) {
        d.execDirect(QStringLiteral("insert into Coleira_transacoes (id_coleira_transacoes, nridedis, operacao, "
                                    "status_registro) values (1, 3000, 'Ajuste', 'ATIVO')"));
    });
    other.waitUntilHeld();
    other.release();
    EXPECT_EQ(applyStockOperation(db(), teamAdjustment(kDistrict, kLeader, {1, 0, 0}, day, {}, kUser)), 2);
    const bool waited = other.finish();
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the journal row did not meet the other writer's key";
    }
    EXPECT_EQ(journalCount(), 2);
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{6, 5, 5}));
}

// Workstations moving stock at once, two on one team, two on other teams of the same district and
// four on another district, one team of each district without a row yet. Each releases one large
// collar at a time from its district to its team and uses it on a bulletin, asking for more than
// the districts hold: whatever the order the moves meet in, every district hands out exactly what
// it held and then refuses, no count goes below zero, no move is lost or counted twice, the
// journal keys are 1..n without a gap and each workstation's keys follow the order it committed in.
TEST_P(StockMove, DistrictsAndTeamsMovingAtOnceLoseNothingAndNeverGoBelowZero)
{
    constexpr int kRounds = 12;
    constexpr int kHeld = 20; // large collars of each district: less than its four workstations ask
    const QDate day(2026, 3, 10);
    db().execDirect(QStringLiteral("update coleira_saldo set qt_coleira_grande_pronta = 20 where cdauxsan is null"));
    const StockHolder teams[] = {kTeamRow, kTeamRow, kOtherTeam, StockHolder::ofTeam(kDistrict, 57),
                                 kSameLeaderElsewhere, kSameLeaderElsewhere, StockHolder::ofTeam(3000, 60),
                                 StockHolder::ofTeam(3000, 61)};
    constexpr int kStations = int(std::size(teams));
    struct Tally
    {
        int released = 0;
        int refused = 0;
        std::vector<qint64> keys;
    };
    std::vector<Tally> tally(kStations);
    vetra::test::Workstations stations(testDb().params(), kStations);
    stations.start([&](Database &d, int station) {
        const StockHolder team = teams[station];
        Tally &mine = tally[station];
        for (int round = 0; round < kRounds; ++round) {
            try {
                mine.keys.push_back(applyStockOperation(d, releaseToTeam(team.district, *team.teamLeader, {0, 0, 1}, day, kUser)));
            } catch (const StockRefused &e) {
                // Refused only for the district's large collars, with nothing written.
                if (!e.holder() || *e.holder() != StockHolder::ofDistrict(team.district) || e.size() != CollarSize::Large)
                    throw;
                ++mine.refused;
                continue;
            }
            ++mine.released;
            // The sample's save: its collar leaves the team in the save's own transaction.
            Transaction tx(d);
            mine.keys.push_back(applyStockOperation(
                d, bulletinUse(team.district, *team.teamLeader, round, QStringLiteral("3"), CollarSize::Large, kUser)));
            tx.commit();
        }
    });
    try {
        stations.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    int released[2] = {0, 0};
    qint64 moves = 0;
    for (int station = 0; station < kStations; ++station) {
        const Tally &t = tally[station];
        EXPECT_EQ(t.released + t.refused, kRounds);
        released[teams[station].district == kDistrict ? 0 : 1] += t.released;
        moves += qint64(t.keys.size());
        for (size_t i = 1; i < t.keys.size(); ++i)
            EXPECT_LT(t.keys[i - 1], t.keys[i]) << "workstation " << station;
    }
    // Each district gave exactly what it held and then refused; nothing went below zero.
    EXPECT_EQ(released[0], kHeld);
    EXPECT_EQ(released[1], kHeld);
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 0}));
    EXPECT_EQ(balanceOf(db(), kOtherDistrict), (Collars{2, 2, 0}));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from coleira_saldo where qt_coleira_pequena_pronta < 0 "
                                           "or qt_coleira_media_pronta < 0 or qt_coleira_grande_pronta < 0")),
              0);
    // Every collar released was used: the teams are back where they started, the new ones at zero
    // in one row each. A new team's row exists once its workstation got a collar, which depends
    // on the order the workstations met in (one may have found its district empty every time).
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
    EXPECT_EQ(balanceOf(db(), kOtherTeam), (Collars{1, 1, 1}));
    EXPECT_EQ(balanceOf(db(), kSameLeaderElsewhere), (Collars{3, 3, 3}));
    for (int station : {3, 6, 7}) {
        const auto row = balanceOf(db(), teams[station]);
        if (tally[station].released > 0) {
            EXPECT_EQ(row.value_or(Collars{-1, -1, -1}), (Collars{0, 0, 0})) << "workstation " << station;
        } else {
            EXPECT_EQ(row.value_or(Collars{0, 0, 0}), (Collars{0, 0, 0})) << "workstation " << station;
        }
    }
    // Each move once in the journal, its keys 1..n, and the journal adds up to the balances.
    EXPECT_EQ(moves, 4 * kHeld);
    EXPECT_EQ(journalCount(), moves);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(distinct id_coleira_transacoes) from Coleira_transacoes")), moves);
    EXPECT_EQ(countOf(db(), QStringLiteral("select min(id_coleira_transacoes) from Coleira_transacoes")), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes")), moves);
    for (int district : {kDistrict, 3000}) {
        EXPECT_EQ(countOf(db(), QStringLiteral("select sum(qt_coleira_grande_pronta) from Coleira_transacoes "
                                               "where nridedis = %1 and operacao = 'LiberaParaEquipe'")
                                    .arg(district)),
                  kHeld);
        EXPECT_EQ(countOf(db(), QStringLiteral("select sum(qt_coleira_grande_pronta) from Coleira_transacoes "
                                               "where nridedis = %1 and operacao like 'UsoBoletim-%%'")
                                    .arg(district)),
                  kHeld);
    }
}

// A workstation in the middle of a move of a team (its stock locked and moved, not committed)
// holds up the moves of that team alone: another district's moves and another team's of the same
// district go through meanwhile, and a move of the same team waits for it and then counts on what
// it left. PostgreSQL: SQLite's writers exclude each other whole, as they always did.
TEST_P(StockMove, AMoveInProgressHoldsUpItsOwnTeamAlone)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has one writer at a time";
    const QDate day(2026, 3, 10);
    vetra::test::HeldTransaction other(testDb().params(), [&](Database &d) {
        // The first half of a move: the team's stock locked and moved, its journal row not yet.
        lockStockHolders(d, {kTeamRow});
        d.execDirect(QStringLiteral("update coleira_saldo set qt_coleira_pequena_pronta = qt_coleira_pequena_pronta + 2 "
                                    "where nridedis = 2000 and cdauxsan = 55"));
    });
    other.waitUntilHeld();
    // Another district, another team of the district, the district's own row: none waits.
    applyStockOperation(db(), releaseToTeam(3000, kLeader, {1, 0, 0}, day, kUser));
    applyStockOperation(db(), bulletinUse(kDistrict, 56, 12, QStringLiteral("3"), CollarSize::Small, kUser));
    applyStockOperation(db(), split(kDistrict, {0, 0, 1}, {0, 0, 1}, kUser));
    // The other workstation has not committed: the moves above did not wait for it.
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{5, 5, 5}));
    EXPECT_EQ(balanceOf(db(), kSameLeaderElsewhere), (Collars{4, 3, 3}));
    EXPECT_EQ(balanceOf(db(), kOtherTeam), (Collars{0, 1, 1}));
    // The same team's move waits, then takes from what the other one left.
    other.release();
    applyStockOperation(db(), teamLoss(kDistrict, kLeader, {7, 0, 0}, day, kUser));
    EXPECT_TRUE(other.finish()) << "the team's move did not wait for the move in progress";
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{0, 5, 5}));
    EXPECT_EQ(journalCount(), 4);
    EXPECT_EQ(countOf(db(), QStringLiteral("select max(id_coleira_transacoes) from Coleira_transacoes")), 4);
}

// The holders a transaction locks come with its first operation: a later one moving another holder
// is refused before it locks or writes anything, unless the transaction locked every holder first.
TEST_P(StockMove, ATransactionLocksAllItsHoldersAtItsFirstOperation)
{
    const QDate day(2026, 3, 10);
    {
        Transaction tx(db());
        applyStockOperation(db(), teamLoss(kDistrict, kLeader, {1, 0, 0}, day, kUser));
        // The same team again: it holds that lock already.
        applyStockOperation(db(), teamLoss(kDistrict, kLeader, {1, 0, 0}, day, kUser));
        try {
            applyStockOperation(db(), teamReturn(kDistrict, kLeader, {0, 1, 0}, day, kUser));
            ADD_FAILURE() << "a holder locked after the first operation was not refused";
        } catch (const DbError &e) {
            // The layer's own refusal, not the engine's (no engine code).
            EXPECT_TRUE(e.nativeCode().isEmpty()) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("coleira_saldo (2000,0)"))) << e.what();
        }
        tx.commit();
    }
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{3, 5, 5}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 10, 100}));
    {
        Transaction tx(db());
        lockStockHolders(db(), {kTeamRow, kDistrictRow});
        applyStockOperation(db(), teamLoss(kDistrict, kLeader, {1, 0, 0}, day, kUser));
        applyStockOperation(db(), teamReturn(kDistrict, kLeader, {0, 1, 0}, day, kUser));
        tx.commit();
    }
    EXPECT_EQ(balanceOf(db(), kTeamRow), (Collars{2, 4, 5}));
    EXPECT_EQ(balanceOf(db(), kDistrictRow), (Collars{10, 11, 100}));
    EXPECT_EQ(journalCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, StockMove, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
