// The batch-based planning records: the suggested split, the district's batch list, a team's
// figures and memo, its returns and losses, and the planning filter, on both engines.

#include "support/ArmedLostServer.h"
#include "support/FocusedForRetype.h"
#include "support/CollarsTestFixture.h"
#include "support/Keyboard.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"

#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"
#include "collars/planning/PlanningPage.h"
#include "collars/planning/PlanningScreens.h"
#include "collars/planning/TfrmColeirasDevolucao.h"
#include "collars/planning/TfrmColeirasPerdas.h"
#include "collars/planning/TfrmFiltro.h"
#include "collars/records/CollarPlanning.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DatePicker.h"

#include <QComboBox>
#include <QLabel>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using vetra::collars::Collars;
using vetra::collars::PlanningFilter;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace vetra::test {

// Writes a batch whose received count is stored as both received and dispensed, with status
// "ATIVO" unless given. The batch's status decides whether its allotments are listed.
inline void insertBatch(db::Database &db, int key, const QString &number, const QString &maker, int received,
                        const QString &status = QStringLiteral("ATIVO"))
{
    execSql(db,
            QStringLiteral("insert into coleira_lote (Id_Coleira_Lote, Numero_Lote, Fabricante, Qt_Coleira_recebida, "
                           "Qt_Coleira_dispencada, Status_Registro) values (:k, :n, :f, :q, :q, :s)"),
            {{QStringLiteral("k"), key},
             {QStringLiteral("n"), number},
             {QStringLiteral("f"), maker},
             {QStringLiteral("q"), received},
             {QStringLiteral("s"), status}});
}

// An allotment is two rows. One is the district's share in Coleira_Distrito, with its quantity and
// how many collars are already planned for teams; the other links it to its batch. The unplanned
// remainder is quantity minus planned, so 100 and 40 leave 60.
inline void insertAllotment(db::Database &db, int key, int batch, int district, int quantity, int planned,
                            const QString &status = QStringLiteral("ATIVO"))
{
    execSql(db,
            QStringLiteral("insert into Coleira_Distrito (Id_Coleira_Distrito, CodDistrito, Quantidade_Coleira, "
                           "Status_Registro, Qt_Coleira_despencada_equipe) values (:k, :d, :q, :s, :p)"),
            {{QStringLiteral("k"), key},
             {QStringLiteral("d"), district},
             {QStringLiteral("q"), quantity},
             {QStringLiteral("s"), status},
             {QStringLiteral("p"), planned}});
    // Without this link row the allotment has no batch, so no lot number or maker to show in the
    // lists.
    execSql(db, QStringLiteral("insert into Coleira_Lote_Coleira_Distrito (Id_Coleira_Distrito, id_coleira_lote) values (:k, :b)"),
            {{QStringLiteral("k"), key}, {QStringLiteral("b"), batch}});
}

// One planning row's values. The status and release date have defaults, and the grid test reads
// that default date back for the first row.
struct PlanningInsert
{
    int key;
    int allotment;
    int team;
    int district;
    const char *operation;
    Collars ready;
    const char *status = "ATIVO";
    QDateTime released = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
};

// The batch is always 1. Qt_Coleira and the three planned size counts are not written, so they
// keep their column defaults, which the grid test shows as zeros.
inline void insertPlanning(db::Database &db, const PlanningInsert &p)
{
    execSql(db,
            QStringLiteral("insert into coleira_planejamento_equipe (Id_Coleira_Planejamento_Equipe, Id_Coleira_Distrito, "
                           "cdauxsan, nridedis, Qt_Coleira_Pequena_Pronta, Qt_Coleira_Media_Pronta, Qt_Coleira_Grande_Pronta, "
                           "Status_Registro, Data_Leberacao, Operacao, Id_Coleira_Lote) "
                           "values (:k, :a, :t, :d, :p, :m, :g, :s, :r, :o, 1)"),
            {{QStringLiteral("k"), p.key},
             {QStringLiteral("a"), p.allotment},
             {QStringLiteral("t"), p.team},
             {QStringLiteral("d"), p.district},
             {QStringLiteral("p"), p.ready.small},
             {QStringLiteral("m"), p.ready.medium},
             {QStringLiteral("g"), p.ready.large},
             {QStringLiteral("s"), QString::fromLatin1(p.status)},
             {QStringLiteral("r"), p.released},
             {QStringLiteral("o"), QString::fromLatin1(p.operation)}});
}

// A sample needs a bulletin header. The first insert adds the header for an inquiry, district and
// bulletin only when none exists, so several samples can share one bulletin. The team goes in the
// header's numsuperv, the collar size goes on the sample, and the sample code is written as text.
inline void insertSample(db::Database &db, int inca, int district, int bulletin, int leader, int sample, const QVariant &size)
{
    execSql(db,
            QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numsuperv) select :i, :d, :b, :l "
                           "where not exists (select 1 from zk740041 where numinca = :i and numdistrito = :d and numboletim = :b)"),
            {{QStringLiteral("i"), inca}, {QStringLiteral("d"), district}, {QStringLiteral("b"), bulletin}, {QStringLiteral("l"), leader}});
    execSql(db,
            QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, tamanhoColeira) "
                           "values (:c, :i, :d, :b, :s)"),
            {{QStringLiteral("c"), QString::number(sample)},
             {QStringLiteral("i"), inca},
             {QStringLiteral("d"), district},
             {QStringLiteral("b"), bulletin},
             {QStringLiteral("s"), size}});
}

} // namespace vetra::test

namespace {

using namespace vetra::test;

// For 100: large is 5% rounded half to even, which is 5. Medium is 40% of the remaining 95, which
// is 38, made even. Small is the rest, 57. The ready counts are small times 2, medium times 3/2
// and large as is, giving 114, 57, 5. Medium is made even so that times 3/2 stays whole.
TEST(PlanningSplit, SuggestsFivePercentLargeFortyPercentMediumMadeEvenAndTheRestSmall)
{
    const struct
    {
        int quantity;
        int large, medium, small;
        Collars ready;
    } cases[] = {
        {1, 0, 0, 1, {2, 0, 0}},
        {100, 5, 38, 57, {114, 57, 5}},
        {10, 0, 4, 6, {12, 6, 0}},    // 0.5 large rounds to even: none
        {30, 2, 10, 18, {36, 15, 2}}, // 1.5 large rounds to 2; 11.2 medium -> 11 -> made even 10
        {0, 0, 0, 0, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        const vetra::collars::PlanningSplit s = vetra::collars::suggestPlanningSplit(c.quantity);
        EXPECT_EQ(s.large, c.large);
        EXPECT_EQ(s.medium, c.medium);
        EXPECT_EQ(s.small, c.small);
        EXPECT_EQ(s.ready, c.ready);
        // collarsToSplit adds the three planned counts back up to the quantity asked for.
        EXPECT_EQ(s.collarsToSplit(), c.quantity);
        // Back from the ready counts to the large collars they take.
        EXPECT_EQ(vetra::collars::largeCollarsNeeded(s.ready), c.quantity);
    }
}

class CollarPlanning : public DbTest
{
};

TEST_P(CollarPlanning, TheBatchListHoldsTheDistrictsActiveAllotmentsWithCollarsNotYetPlanned)
{
    insertBatch(db(), 1, QStringLiteral("L-01"), QStringLiteral("SCALIBOR"), 500);
    insertBatch(db(), 2, QStringLiteral("L-02"), QStringLiteral("OUTRO"), 500, QStringLiteral("INATIVO"));
    insertAllotment(db(), 10, 1, 1000, 100, 40);  // 60 to plan
    insertAllotment(db(), 11, 1, 1000, 50, 50);   // all planned
    insertAllotment(db(), 12, 1, 2000, 70, 0);    // another district
    insertAllotment(db(), 13, 1, 1000, 30, 0, QStringLiteral("INATIVO"));
    insertAllotment(db(), 14, 2, 1000, 20, 0);    // of an excluded batch
    insertAllotment(db(), 15, 1, 1000, 5, 0);

    // Each item is prefixed with its allotment and batch keys, so the check also shows which
    // allotments were kept and in what order.
    QStringList items;
    for (const vetra::collars::PlanningAllotment &a : vetra::collars::planningBatchList(db(), 1000))
        items << QStringLiteral("%1/%2 ").arg(a.allotment).arg(a.batch) + a.itemText();
    // Only allotments 10 and 15 are active, in district 1000, in an active batch and with collars
    // left. Each item's quantity is the unplanned remainder, 60 for allotment 10.
    EXPECT_EQ(items, (QStringList{"10/1 QT.:60, LOTE:L-01, FABRIC.:SCALIBOR", "15/1 QT.:5, LOTE:L-01, FABRIC.:SCALIBOR"}));
    // A district with no allotments gives an empty list.
    EXPECT_TRUE(vetra::collars::planningBatchList(db(), 3000).empty());
}

TEST_P(CollarPlanning, ATeamsFiguresCountItsReleasesReturnsLossesAndFieldUse)
{
    insertBatch(db(), 1, QStringLiteral("L-01"), QStringLiteral("SCALIBOR"), 500);
    insertAllotment(db(), 10, 1, 1000, 100, 60);
    // Team 55's active rows in district 1000 are rows 1 and 2, which deliver 30, 12, 4 between
    // them. Rows 3, 4 and 5 are left out by status, team and district.
    insertPlanning(db(), {1, 10, 55, 1000, "Recebida", {20, 9, 3}});
    insertPlanning(db(), {2, 10, 55, 1000, "Recebida", {10, 3, 1}});
    insertPlanning(db(), {3, 10, 55, 1000, "Recebida", {100, 100, 100}, "INATIVO"});
    insertPlanning(db(), {4, 10, 66, 1000, "Recebida", {7, 7, 7}});   // another team
    insertPlanning(db(), {5, 10, 55, 2000, "Recebida", {8, 8, 8}});   // the same code in another district

    // District 1000, team 55, allotment 10, counts small 4, medium 3, large 1, and user 77, as the
    // rows written below bear out.
    const vetra::collars::TeamGiveBack back{1000, 55, 10, 1, {4, 3, 1}, 77};
    const qint64 returned = vetra::collars::recordTeamReturn(db(), back);
    // The return's planning row takes key 6, one past the five rows present.
    EXPECT_EQ(returned, 6);
    const qint64 lost = vetra::collars::recordTeamLoss(db(), {1000, 55, 10, 1, {2, 0, 0}, 77});
    EXPECT_EQ(lost, 8); // highest + 2
    // Neither the return nor the loss leaves a transaction open.
    EXPECT_FALSE(db().inTransaction());

    // The return's two rows: negated in the planning, as given in the bank, naming each other.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Operacao, Qt_Coleira_Pequena_Pronta, Qt_Coleira_Media_Pronta, "
                                          "Qt_Coleira_Grande_Pronta, InseridoPor, Id_Coleira_Distrito from "
                                          "coleira_planejamento_equipe where Id_Coleira_Planejamento_Equipe in (6, 8) "
                                          "order by Id_Coleira_Planejamento_Equipe")),
              (QList<QVariantList>{{QStringLiteral("Devolucao"), -4, -3, -1, 77, 10}, {QStringLiteral("Perdida"), -2, 0, 0, 77, 10}}));
    // Only the return reaches the bank: one row with the counts as given, naming planning row 6,
    // district 1000 and team 55. The loss writes no bank row.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select id_coleira_banco, Id_Coleira_Planejamento_Equipe, Operacao, "
                                          "Qt_Coleira_Pequena_Pronta, Qt_Coleira_Media_Pronta, Qt_Coleira_Grande_Pronta, "
                                          "CodDistritoAtrual, nridedis, cdauxsan from coleira_banco")),
              (QList<QVariantList>{{1, 6, QStringLiteral("Devolucao"), 4, 3, 1, 1000, 1000, 55}}));

    // Field use: the team's samples with a collar in the district's bulletins of the inquiry.
    insertSample(db(), 5, 1000, 1, 55, 1, QStringLiteral("P"));
    insertSample(db(), 5, 1000, 1, 55, 2, QStringLiteral("P"));
    insertSample(db(), 5, 1000, 1, 55, 3, QStringLiteral("G"));
    // "NENHUM" and a null size are samples without a collar, and neither is counted as used.
    insertSample(db(), 5, 1000, 1, 55, 4, QStringLiteral("NENHUM"));
    insertSample(db(), 5, 1000, 1, 55, 5, QVariant());
    insertSample(db(), 4, 1000, 2, 55, 6, QStringLiteral("M")); // an earlier inquiry
    insertSample(db(), 5, 1000, 3, 66, 7, QStringLiteral("M")); // another team
    insertSample(db(), 5, 2000, 4, 55, 8, QStringLiteral("M")); // another district

    // For inquiry 5, "used" counts team 55's samples in district 1000 by size: two "P" as small
    // and one "G" as large, giving 2, 0, 1.
    const vetra::collars::TeamPlanningFigures f = vetra::collars::teamPlanningFigures(db(), 1000, 55, 5);
    EXPECT_EQ(f.delivered, (Collars{30, 12, 4}));
    EXPECT_EQ(f.returned, (Collars{4, 3, 1}));
    EXPECT_EQ(f.lost, (Collars{2, 0, 0}));
    EXPECT_EQ(f.used, (Collars{2, 0, 1}));
    // Remaining is delivered less returned, lost and used: 30 - 4 - 2 - 2, 12 - 3 - 0 - 0 and 4 -
    // 1 - 0 - 1.
    EXPECT_EQ(f.remaining(), (Collars{22, 9, 2}));

    const QString memo = vetra::collars::teamPlanningMemo(f, QStringLiteral("o inquérito"), QStringLiteral("55 - EQUIPE"));
    EXPECT_TRUE(memo.startsWith(QStringLiteral("* Dados de todo o inquérito\n* Equipe: 55 - EQUIPE\n")));
    EXPECT_TRUE(memo.endsWith(QStringLiteral("* Quant. de coleiras remanecentes.\nPequena..: 22\nMédia....: 9\nGrande....: 2\n")))
        << memo.toStdString();

    // The latest row of team 55 in district 1000 is the loss, key 8. A team with no rows gives no
    // value.
    const auto latest = vetra::collars::latestPlanningRow(db(), 1000, 55);
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(latest->key, 8);
    EXPECT_EQ(latest->allotment.toInt(), 10);
    EXPECT_FALSE(vetra::collars::latestPlanningRow(db(), 1000, 99).has_value());

    QStringList used;
    // Allotment 10 is listed once, though the team has several rows from it, and shows its 40
    // unplanned collars.
    for (const vetra::collars::PlanningAllotment &a : vetra::collars::teamAllotments(db(), 1000, 55))
        used << a.itemText();
    EXPECT_EQ(used, QStringList{"QT.:40, LOTE:L-01, FABRIC.:SCALIBOR"});
}

TEST_P(CollarPlanning, AReleaseTakesTheAllotmentsCollarsOnlyWhileItHasThemAndAnExclusionGivesThemBack)
{
    insertBatch(db(), 1, QStringLiteral("L-01"), QStringLiteral("SCALIBOR"), 500);
    insertAllotment(db(), 10, 1, 1000, 100, 60);
    const auto planned = [&] {
        return scalar(db(), QStringLiteral("select Qt_Coleira_despencada_equipe from Coleira_Distrito where Id_Coleira_Distrito = 10"))
            .toInt();
    };
    // Thirty collars of allotment 10, split as suggested, released by user 77.
    vetra::collars::TeamRelease release{1000, 55, 10, 1, 30, vetra::collars::suggestPlanningSplit(30), QDate(2024, 3, 4), 77};
    // The first planning row takes key 1 and raises the allotment's planned count by 30, from 60
    // to 90.
    const qint64 first = vetra::collars::recordTeamRelease(db(), release);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(planned(), 90);
    // The row keeps the suggested split of 30: planned large 2, medium 10 and small 18; ready
    // large 2, medium 15 and small 36.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Operacao, Qt_Coleira, Qt_Coleiro_Grande, Qt_Coleira_Media, Qt_Coleira_Pequena, "
                                          "Qt_Coleira_Grande_Pronta, Qt_Coleira_Media_Pronta, Qt_Coleira_Pequena_Pronta, "
                                          "Data_Leberacao, cdauxsan, nridedis, Id_Coleira_Lote from coleira_planejamento_equipe")),
              (QList<QVariantList>{{QStringLiteral("Recebida"), 30, 2, 10, 18, 2, 15, 36, QDateTime(QDate(2024, 3, 4), QTime(0, 0)),
                                    55, 1000, 1}}));

    // Ten left: eleven are refused and nothing moves.
    release.quantity = 11;
    // 100 less 90 planned leaves ten. Asking for eleven throws PlanningRefused, and the planned
    // count and the single row stay as they were.
    EXPECT_THROW(vetra::collars::recordTeamRelease(db(), release), vetra::collars::PlanningRefused);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(planned(), 90);
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from coleira_planejamento_equipe")).toInt(), 1);

    // The exclusion keeps the row but marks it "INATIVO", and takes its 30 back off the planned
    // count, from 90 to 60.
    vetra::collars::excludePlanningRow(db(), first);
    EXPECT_EQ(planned(), 60);
    EXPECT_EQ(scalar(db(), QStringLiteral("select Status_Registro from coleira_planejamento_equipe")).toString(),
              QStringLiteral("INATIVO"));
    // Excluded once only.
    EXPECT_TRUE(vetra::test::refusedAsChanged([&] { vetra::collars::excludePlanningRow(db(), first); }));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(planned(), 60);
}

// A planning row another workstation excluded, or removed, since it was listed is refused, and its
// allotment is not given the collars back a second time.
TEST_P(CollarPlanning, AnExclusionOfAPlanningRowAnotherWorkstationExcludedOrRemovedIsRefused)
{
    insertBatch(db(), 1, QStringLiteral("L-01"), QStringLiteral("SCALIBOR"), 500);
    insertAllotment(db(), 10, 1, 1000, 100, 0);
    const auto planned = [&] {
        return scalar(db(), QStringLiteral("select Qt_Coleira_despencada_equipe from Coleira_Distrito where Id_Coleira_Distrito = 10"))
            .toInt();
    };
    // Two releases of 30 from the same allotment raise its planned count from 0 to 60.
    vetra::collars::TeamRelease release{1000, 55, 10, 1, 30, vetra::collars::suggestPlanningSplit(30), QDate(2024, 3, 4), 77};
    const qint64 excluded = vetra::collars::recordTeamRelease(db(), release);
    const qint64 removed = vetra::collars::recordTeamRelease(db(), release);
    ASSERT_EQ(planned(), 60);
    // The other workstation opens its own connection with the same parameters, so its changes are
    // committed apart from this one.
    const vetra::db::ConnectionParams other = testDb().params();
    vetra::test::onOtherWorkstation(other, QStringLiteral("update coleira_planejamento_equipe set Status_Registro = 'INATIVO' "
                                                          "where Id_Coleira_Planejamento_Equipe = :p0"),
                                    {excluded});
    vetra::test::onOtherWorkstation(other, QStringLiteral("delete from coleira_planejamento_equipe "
                                                          "where Id_Coleira_Planejamento_Equipe = :p0"),
                                    {removed});
    // Each exclusion is refused as changed and leaves no transaction open. It gives nothing back,
    // so planned stays 60, whether the row was marked inactive or deleted.
    for (const qint64 key : {excluded, removed}) {
        EXPECT_TRUE(vetra::test::refusedAsChanged([&] { vetra::collars::excludePlanningRow(db(), key); }));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(planned(), 60);
    }
}

TEST_P(CollarPlanning, ABankTransferDebitsTheOwnDistrictAndCreditsTheDestinationInTwoRowsNumberedInTurn)
{
    // Only key 4 exists, so the transfer's two rows take 5 and 6.
    execSql(db(), QStringLiteral("insert into coleira_banco (id_coleira_banco, nridedis, Operacao) values (4, 1000, 'Devolucao')"));
    const auto keys = vetra::collars::recordBankTransfer(db(), {1000, 2000, {6, 3, 2}, QDate(2024, 6, 1), 77});
    // The returned pair is the debit's key, then the credit's key.
    EXPECT_EQ(keys, (std::pair<qint64, qint64>{5, 6}));
    // The debit is negated, in 1000, with both district columns empty. The credit is as given, in
    // 2000, naming 2000 as current and 1000 as previous.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select id_coleira_banco, nridedis, Operacao, Qt_Coleira_Pequena_Pronta, "
                                          "Qt_Coleira_Media_Pronta, Qt_Coleira_Grande_Pronta, Status_Registro, "
                                          "Data_Leberacao, CodDistritoAtrual, CodDistritoAnterior, InseridoPor "
                                          "from coleira_banco where id_coleira_banco > 4 order by id_coleira_banco")),
              (QList<QVariantList>{
                  {5, 1000, "Trans. distrito debito", -6, -3, -2, "ATIVO", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), QVariant(),
                   QVariant(), 77},
                  {6, 2000, "Trans. distrito credito", 6, 3, 2, "ATIVO", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 2000,
                   1000, 77}}));
}

TEST_P(CollarPlanning, AFailedReturnWritesNeitherRow)
{
    // Every write to the bank table is refused, so the return's bank row fails.
    refuseWrites(db(), QStringLiteral("coleira_banco"));
    EXPECT_ANY_THROW(vetra::collars::recordTeamReturn(db(), {1000, 55, 10, 1, {1, 1, 1}, 77}));
    EXPECT_FALSE(db().inTransaction());
    // The planning row the return also writes is gone as well: the two rows are written together
    // or not at all.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from coleira_planejamento_equipe")).toInt(), 0);
}

TEST_P(CollarPlanning, TheFilterTakesTheTeamAndTheReleaseDatesFromMidnightToTwentyThreeFiftyNine)
{
    // Row 1 falls at a midnight, row 2 at 23:59, row 3 at the midnight of row 2's day, and row 6
    // later. Row 4 is inactive and row 5 belongs to district 2000, so no filter returns either.
    insertPlanning(db(), {1, 10, 55, 1000, "Recebida", {}, "ATIVO", QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    insertPlanning(db(), {2, 10, 55, 1000, "Recebida", {}, "ATIVO", QDateTime(QDate(2024, 3, 5), QTime(23, 59))});
    insertPlanning(db(), {3, 10, 66, 1000, "Recebida", {}, "ATIVO", QDateTime(QDate(2024, 3, 5), QTime(0, 0))});
    insertPlanning(db(), {4, 10, 55, 1000, "Recebida", {}, "INATIVO", QDateTime(QDate(2024, 3, 3), QTime(0, 0))});
    insertPlanning(db(), {5, 10, 55, 2000, "Recebida", {}, "ATIVO", QDateTime(QDate(2024, 3, 3), QTime(0, 0))});
    insertPlanning(db(), {6, 10, 55, 1000, "Recebida", {}, "ATIVO", QDateTime(QDate(2024, 3, 9), QTime(12, 0))});

    const struct
    {
        PlanningFilter filter;
        QList<int> keys;
    } cases[] = {
        {{}, {1, 2, 3, 6}},
        {{55, {}, {}}, {1, 2, 6}},
        {{{}, QDate(2024, 3, 5), {}}, {2, 3, 6}},
        {{{}, {}, QDate(2024, 3, 5)}, {1, 2, 3}},
        {{55, QDate(2024, 3, 2), QDate(2024, 3, 5)}, {2}},
    };
    for (const auto &c : cases) {
        QStringList conditions;
        QVariantMap params;
        // The conditions are appended for district 1000 and refer to the alias pla. Even the empty
        // filter yields at least one condition, since the query below puts the conditions straight
        // after "where".
        vetra::collars::planningFilterConditions(c.filter, 1000, conditions, params);
        vetra::db::Query q(db());
        q.add(QStringLiteral("select pla.Id_Coleira_Planejamento_Equipe from coleira_planejamento_equipe pla"));
        q.add(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
        q.add(QStringLiteral("order by pla.Id_Coleira_Planejamento_Equipe"));
        // Each named parameter the conditions use is bound by its name.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        QList<int> keys;
        for (int r = 0; r < q.recordCount(); ++r)
            keys << q.value(r, 0).toInt();
        // On a mismatch, the joined conditions are printed so the failing clause can be seen.
        EXPECT_EQ(keys, c.keys) << conditions.join(QStringLiteral(" and ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CollarPlanning, vetra::test::allEngines(), vetra::test::engineName);

// District 1000, team 55 with two releases from allotment 10 of batch L-01; the user of the district.
class PlanningDialogs : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        logIn(77, QStringLiteral("COORDENADOR"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"),
              QStringLiteral("SUP"));
        vetra::framework::session().vNumInca = QStringLiteral("5");
        vetra::framework::session().vTituloInquerito = QStringLiteral("INQUÉRITO 5");
        insertStaff(db(), {55, 1000, QStringLiteral("Ana Souza")});
        // Staff 66 has no planning row, so it is the team without collars.
        insertStaff(db(), {66, 1000, QStringLiteral("Sem Coleiras")});
        insertBatch(db(), 1, QStringLiteral("L-01"), QStringLiteral("SCALIBOR"), 500);
        // Allotment 10 has 40 unplanned collars and allotment 11 has 30; these are the two lot
        // items the page lists.
        insertAllotment(db(), 10, 1, 1000, 100, 60);
        insertAllotment(db(), 11, 1, 1000, 30, 0);
        // Team 55 holds row 1's ready counts: small 20, medium 9 and large 3.
        insertPlanning(db(), {1, 10, 55, 1000, "Recebida", {20, 9, 3}});
        // Registers the planning screens that the hub's buttons open.
        vetra::collars::registerPlanningScreens(vetra::framework::screens());
    }
    // Waiting until the window is active lets the keyboard and focus checks reach it.
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Builds the team handed to a dialog through handOver: its code, and a written callback that
    // counts each successful write in written.
    vetra::collars::PlanningTeam team(const QString &code)
    {
        vetra::collars::PlanningTeam t;
        t.teamCode = code;
        t.written = [this] { ++written; };
        return t;
    }
    // The order is large, medium, small, unlike the bank page helper, which takes small first.
    static void setCounts(vetra::collars::TeamGiveBackDialog &d, int g, int m, int p)
    {
        d.speGrande->setValue(g);
        d.speMedia->setValue(m);
        d.spePequena->setValue(p);
    }
    int planningRows() { return scalar(db(), QStringLiteral("select count(*) from coleira_planejamento_equipe")).toInt(); }

    // Counts the writes reported through a team's written callback.
    int written = 0;
};

TEST_P(PlanningDialogs, AReturnIsCheckedCappedAtWhatTheTeamHoldsAndWrittenToPlanningAndBank)
{
    TfrmColeirasDevolucao dialog;
    vetra::framework::handOver(&dialog, team(QStringLiteral("55")));
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Devolução de coleiras"));
    // The memo opens with the inquiry title and the team's code and name.
    EXPECT_TRUE(dialog.mmoInformacoes->toPlainText().startsWith(
        QStringLiteral("* Dados de todo INQUÉRITO 5\n* Equipe: 55 - Ana Souza\n")));
    ASSERT_EQ(dialog.cbbLote->count(), 1);
    // Only allotment 10, which team 55 drew from, is offered, with its 40 unplanned collars;
    // allotment 11 is not.
    EXPECT_EQ(dialog.cbbLote->itemText(0), QStringLiteral("QT.:40, LOTE:L-01, FABRIC.:SCALIBOR"));

    // A count above what the team holds (3 large) is brought back to it.
    dialog.speGrande->setValue(5);
    // The cap is enforced as the value is set, with a message and the focus left on the field.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("A quantidade devolvida não pode ser maior que a quantidade remanecente.")});
    EXPECT_EQ(dialog.speGrande->value(), 3);
    EXPECT_TRUE(vetra::test::readyForRetype(&dialog, QStringLiteral("speGrande")));

    // Meanwhile the team lost two large collars elsewhere: the write checks what it holds now.
    vetra::collars::recordTeamLoss(db(), {1000, 55, 10, 1, {0, 0, 2}, 77});
    const int before = planningRows();
    const struct
    {
        int lote;
        int g, m, p;
        const char *message;
        const char *focus;
    } refusals[] = {
        {-1, 1, 0, 0, "Falta selecionar o lote.", "cbbLote"},
        {0, 0, 0, 0, "Pelo menos um valor precisa ser maior que zero.", "speGrande"},
        {0, 3, 0, 0, "A quantidade de coleiras G ultrapasou a quantidade disponível.\rOperação não pode ser realizada.", "speGrande"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.message);
        dialog.cbbLote->setCurrentIndex(r.lote);
        setCounts(dialog, r.g, r.m, r.p);
        recorder->clear();
        vetra::test::click(dialog.btnGiveBack);
        EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(r.message)});
        EXPECT_TRUE(vetra::test::readyForRetype(&dialog, QString::fromLatin1(r.focus)));
        // No refusal writes a row.
        EXPECT_EQ(planningRows(), before);
    }

    // The question lists the counts in order large, medium, small.
    const QString question = QStringLiteral("Confirma a devolução das coleiras relacionadas abaixo?\r Grande.: 1\r Médio..: 2\r Pequena: 4");
    dialog.cbbLote->setCurrentIndex(0);
    setCounts(dialog, 1, 2, 4);
    recorder->clear();
    // With "No" the dialog stays open and nothing is written.
    recorder->answer(QMessageBox::No);
    QTest::mouseClick(dialog.btnGiveBack, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{question});
    EXPECT_EQ(planningRows(), before);
    EXPECT_TRUE(dialog.isVisible());

    recorder->clear();
    // With "Yes" the dialog writes, reports success, calls written once and closes as accepted.
    recorder->answer(QMessageBox::Yes);
    QTest::mouseClick(dialog.btnGiveBack, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), (QStringList{question, QStringLiteral("Operação realizada com sucesso.")}));
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The planning row holds the return negated; the bank row holds the same counts positive, tied
    // to allotment 10.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Operacao, Qt_Coleira_Grande_Pronta, Qt_Coleira_Media_Pronta, "
                                          "Qt_Coleira_Pequena_Pronta, InseridoPor from coleira_planejamento_equipe "
                                          "where Operacao = 'Devolucao'")),
              (QList<QVariantList>{{QStringLiteral("Devolucao"), -1, -2, -4, 77}}));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Qt_Coleira_Grande_Pronta, Qt_Coleira_Media_Pronta, Qt_Coleira_Pequena_Pronta, "
                                          "Id_Coleira_Distrito from coleira_banco")),
              (QList<QVariantList>{{1, 2, 4, 10}}));
}

TEST_P(PlanningDialogs, ALossNeedsATeamAndStaysOpenWithTheNewFigures)
{
    {
        TfrmColeirasPerdas dialog;
        // An empty team code is refused as soon as the dialog is shown, leaving no lots and an
        // empty memo.
        vetra::framework::handOver(&dialog, team(QString()));
        show(dialog);
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Equipe não localizada.")});
        EXPECT_EQ(dialog.cbbLote->count(), 0);
        EXPECT_TRUE(dialog.mmoInformacoes->toPlainText().isEmpty());
    }
    recorder->clear();
    TfrmColeirasPerdas dialog;
    vetra::framework::handOver(&dialog, team(QStringLiteral("55")));
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Registro de perdas de coleiras"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    dialog.cbbLote->setCurrentIndex(0);
    setCounts(dialog, 0, 0, 5);
    recorder->answer(QMessageBox::Yes);
    // The loss asks its own question, with the counts in order large, medium, small.
    QTest::mouseClick(dialog.btnGiveBack, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Deseja realmente devolver?\r Grande.: 0\r Médio..: 0\r Pequena: 5"),
                                              QStringLiteral("Operação realizada com sucesso.")}));
    EXPECT_EQ(written, 1);
    // Unlike a return, a loss leaves the dialog open for another entry.
    EXPECT_TRUE(dialog.isVisible());
    // The loss row takes key 3 with the small count negated, and no bank row is written.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_Coleira_Planejamento_Equipe, Operacao, Qt_Coleira_Pequena_Pronta from "
                                          "coleira_planejamento_equipe where Operacao = 'Perdida'")),
              (QList<QVariantList>{{3, QStringLiteral("Perdida"), -5}}));
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from coleira_banco")).toInt(), 0);
    // The memo and the caps now count the loss.
    EXPECT_TRUE(dialog.mmoInformacoes->toPlainText().contains(QStringLiteral("* Quant. de coleiras perdidas:\nPequena..: 5\n")));
    // The count is reset to zero, and the cap on small is now 20 less the 5 lost, so 16 is brought
    // down to 15.
    EXPECT_EQ(dialog.spePequena->value(), 0);
    recorder->clear();
    dialog.spePequena->setValue(16);
    EXPECT_EQ(dialog.spePequena->value(), 15);
}

TEST_P(PlanningDialogs, TheFilterRefusesABadStartDateTakesDigitsOnlyAndHandsItsFilterBack)
{
    TfrmFiltro dialog;
    std::optional<vetra::collars::PlanningFilter> got;
    vetra::collars::PlanningTeam t;
    // The filter is handed back through the team's filtered callback, so got stays empty until the
    // dialog accepts.
    t.filtered = [&](const vetra::collars::PlanningFilter &f) { got = f; };
    vetra::framework::handOver(&dialog, t);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Filtro"));

    dialog.mkeCodEquipe->setFocus();
    // Letters typed into the team code are dropped.
    typeText(dialog.mkeCodEquipe, QStringLiteral("5a5"));
    EXPECT_EQ(dialog.mkeCodEquipe->text(), QStringLiteral("55"));
    // An impossible day is refused when filtering, not while typing, and the dialog stays open
    // without handing anything back.
    dialog.mkeDataInicial->setText(QStringLiteral("31/02/2024"));
    QTest::mouseClick(dialog.btnFiltrar, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Data inicial invalida.")});
    EXPECT_FALSE(got.has_value());
    EXPECT_TRUE(dialog.isVisible());

    dialog.mkeDataInicial->setText(QStringLiteral("02/03/2024"));
    QTest::mouseClick(dialog.btnFiltrar, Qt::LeftButton);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->team, 55);
    EXPECT_EQ(got->start, QDate(2024, 3, 2));
    // An end date left empty is handed back as no value.
    EXPECT_FALSE(got->end.has_value());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(PlanningDialogs, TheHubFillsTheHiddenPlanningPagesBatchListAndItsButtonsOpenTheDialogs)
{
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    vetra::collars::PlanningPage *page = hub.tbsPlanejamento;
    EXPECT_FALSE(hub.pgcPrincipal->isTabVisible(hub.pgcPrincipal->indexOf(page)));
    EXPECT_EQ(hub.pgcPrincipal->currentIndex(), 0);
    // The filter button is hidden, like the page.
    EXPECT_FALSE(hub.BitBtn15->isVisible());
    QStringList items;
    for (int i = 0; i < page->dblLote->count(); ++i)
        items << page->dblLote->itemText(i);
    // The lot list is filled when the hub opens, even though the page is not shown.
    EXPECT_EQ(items, (QStringList{"QT.:40, LOTE:L-01, FABRIC.:SCALIBOR", "QT.:30, LOTE:L-01, FABRIC.:SCALIBOR"}));

    // Brought to the front, as the tests of its refusals need the keyboard there.
    hub.pgcPrincipal->setCurrentWidget(page);
    ASSERT_TRUE(page->isVisible());

    // "&Devolução..." and "&Perdas..." need a team that planned collars: refused in the code.
    const struct
    {
        const char *code;
        const char *message;
    } refusals[] = {{"", "Selecione uma equipe para devolução das coleiras."},
                    {"66", "Não foi encontrado coleiras para esta equipe."}};
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.code);
        page->mkeCodACE->setText(QString::fromLatin1(r.code));
        // Hidden buttons: pressed as the program presses them.
        for (QPushButton *b : {page->btnDevolucao, page->btnPerdas}) {
            recorder->clear();
            // click() fires a button even while it is hidden, which a mouse click could not reach.
            b->click();
            EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(r.message)});
            EXPECT_TRUE(vetra::test::readyForRetype(page, QStringLiteral("mkeCodACE")));
        }
    }
    // An excluded team leader is only warned about; typed in the code, the code takes the retype.
    insertStaff(db(), {67, 1000, QStringLiteral("Ex Equipe"), {}, QStringLiteral("E")});
    page->mkeCodACE->clear();
    recorder->clear();
    // The inactive leader's code, typed and left with Tab, gives the warning and fills neither the
    // memo nor the name.
    vetra::test::type(page->mkeCodACE, QStringLiteral("67"));
    vetra::test::press(page->mkeCodACE, Qt::Key_Tab);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Este encarregado 67 está inativo. Se precisar pode ativalo "
                                                            "novamente alterando o cadastro de usuário dele.")});
    EXPECT_TRUE(page->mmoInformacoes->toPlainText().isEmpty());
    EXPECT_TRUE(page->mkeDescriaoACE->text().isEmpty());
    EXPECT_TRUE(vetra::test::readyForRetype(page, QStringLiteral("mkeCodACE")));

    page->mkeCodACE->setText(QStringLiteral("55"));
    // rebuildTeamMemo fills the name and the memo from a code set directly, without typing.
    page->rebuildTeamMemo();
    EXPECT_EQ(page->mkeDescriaoACE->text(), QStringLiteral("Ana Souza"));
    EXPECT_TRUE(page->mmoInformacoes->toPlainText().contains(QStringLiteral("* Equipe: 55 - Ana Souza")));
    for (QPushButton *b : {page->btnDevolucao, page->btnPerdas}) {
        QString shown;
        QString teamMemo;
        // Each dialog opened from the page receives team 55's memo.
        vetra::test::whenModalShown([&](QWidget *modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            if (auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("mmoInformacoes")))
                teamMemo = memo->toPlainText();
        });
        b->click();
        EXPECT_EQ(shown, b == page->btnDevolucao ? QStringLiteral("TfrmColeirasDevolucao") : QStringLiteral("TfrmColeirasPerdas"));
        EXPECT_TRUE(teamMemo.contains(QStringLiteral("* Equipe: 55 - Ana Souza"))) << teamMemo.toStdString();
    }

    // "Filtrar..." reloads the planning grid with the dialog's filter.
    insertPlanning(db(), {2, 11, 66, 1000, "Recebida", {2, 0, 0}});
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *filtro = qobject_cast<TfrmFiltro *>(modal);
        ASSERT_NE(filtro, nullptr);
        filtro->mkeCodEquipe->setText(QStringLiteral("66"));
        // Pressing filter in the dialog hands team 66 back, and the grid is reloaded with only
        // that team's row.
        filtro->btnFiltrarClick();
    });
    hub.BitBtn15->click();
    ASSERT_EQ(page->qryPlanejamento().recordCount(), 1);
    // The grid shows the leader's name upper-cased.
    EXPECT_EQ(page->qryPlanejamento().field(QStringLiteral("nmauxsan")).asString(), QStringLiteral("SEM COLEIRAS"));
    // loadPlanning without a filter shows both rows again, with team 55's row current.
    page->loadPlanning();
    EXPECT_EQ(page->qryPlanejamento().recordCount(), 2);
    EXPECT_EQ(page->qryPlanejamento().field(QStringLiteral("cdauxsan")).asInt(), 55);

    // A column title orders the rows by its field.
    emit page->dbgPlanejamento->titleClicked(1, QStringLiteral("nmauxsan"));
    ASSERT_EQ(page->qryPlanejamento().recordCount(), 2);
    EXPECT_EQ(page->qryPlanejamento().value(0, page->qryPlanejamento().fieldIndex(QStringLiteral("nmauxsan"))).toString(),
              QStringLiteral("ANA SOUZA"));
    // Ordering by ready small puts team 66's 2 before team 55's 20, so the ordering is ascending.
    emit page->dbgPlanejamento->titleClicked(5, QStringLiteral("Qt_Coleira_Pequena_Pronta"));
    EXPECT_EQ(page->qryPlanejamento().value(0, page->qryPlanejamento().fieldIndex(QStringLiteral("cdauxsan"))).toInt(), 66);
}

TEST_P(PlanningDialogs, ThePlanningPageSuggestsTheSplitChecksAndReleasesToATeam)
{
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    vetra::collars::PlanningPage *page = hub.tbsPlanejamento;
    // Sets the text and emits textEdited, as typing does, so the page's edit handlers run.
    const auto type = [](QLineEdit *edit, const QString &text) {
        edit->setText(text);
        emit edit->textEdited(text);
    };

    type(page->edtQtColeira, QStringLiteral("100"));
    // Leaving the quantity suggests the split: for 100, planned 5, 38, 57 and ready 5, 57, 114.
    page->edtQtColeiraExit();
    QStringList shown;
    for (QLineEdit *e : {page->edtGrande, page->edtMedia, page->edtPequena, page->edtGrandePronta, page->edtMediaPronta,
                         page->edtPequenaPronta})
        shown << e->text();
    EXPECT_EQ(shown, (QStringList{"5", "38", "57", "5", "57", "114"}));
    // The 176 is the sum of the ready counts: 5 + 57 + 114.
    EXPECT_EQ(page->lblStatus->text(), QStringLiteral("Coleiras G a fracionar:100  Coleiras G fracionadas:176"));

    const QString mediumProblem = QStringLiteral("A quantidade de coleira \"Média\" deve ser multiplo de 3,\r porque para "
                                                 "cada uma coleira grande é possivel fazer 3 Média.");
    // A ready medium of 56 is not a multiple of 3, so the status shows the rule and the field
    // turns yellow.
    type(page->edtMediaPronta, QStringLiteral("56"));
    EXPECT_EQ(page->lblStatus->text(), mediumProblem);
    EXPECT_EQ(page->edtMediaPronta->palette().color(QPalette::Base), QColor(Qt::yellow));
    // A ready medium of 12 gives a planned medium of 8, which is 12 * 2 / 3, and the yellow is
    // cleared.
    type(page->edtMediaPronta, QStringLiteral("12"));
    EXPECT_EQ(page->edtMedia->text(), QStringLiteral("8"));
    EXPECT_NE(page->edtMediaPronta->palette().color(QPalette::Base), QColor(Qt::yellow));

    // Ready counts are given as "large/medium/small", where an empty part leaves that field empty.
    // Each row breaks one rule and names the field that gets the focus.
    const struct
    {
        const char *ready; // "G/M/P"
        int lote;
        const char *quantity;
        const char *team;
        const char *message;
        const char *focus;
    } refusals[] = {
        {"1/3/3", 1, "10", "55", "A quantidade de coleira \"Pequena\" deve ser multiplo de 2,\r porque para cada uma coleira "
                                 "grande é possivel fazer 2 Pequena.", "edtPequenaPronta"},
        {"1/4/4", 1, "10", "55", "A quantidade de coleira \"Média\" deve ser multiplo de 3,\r porque para "
                                 "cada uma coleira grande é possivel fazer 3 Média.", "edtMediaPronta"},
        {"1/3/4", -1, "10", "55", "Selecione o lote!", "dblLote"},
        {"1/3/4", 1, "", "55", "Falta informar a quantidade de coleira que será utilizado!", "edtQtColeira"},
        {"1/3/4", 1, "10", "", "Falta informar o código da equipe ou agente.", "mkeCodACE"},
        {"1/3/4", 1, "10", "99", "Código da equipe ou agente não encontrado.", "mkeCodACE"},
        {"/3/4", 1, "10", "55", "Falta informar a quantidade de coleiras grande.", "edtGrandePronta"},
        {"1//4", 1, "10", "55", "Falta informar a quantidade de coleira media.", "edtMediaPronta"},
        {"1/3/", 1, "10", "55", "Falta informar o pequena.", "edtPequenaPronta"},
        {"1/3/4", 1, "31", "55", "A quantidade de coleira não pode ser maior que a quantidade do lote.", "edtQtColeira"},
    };
    // The page is brought to the front so the refusals can move the focus.
    hub.pgcPrincipal->setCurrentWidget(page);
    ASSERT_TRUE(page->isVisible());
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.message);
        const QStringList ready = QString::fromLatin1(r.ready).split(QLatin1Char('/'));
        page->dblLote->setCurrentIndex(r.lote);
        page->edtQtColeira->setText(QString::fromLatin1(r.quantity));
        page->mkeCodACE->setText(QString::fromLatin1(r.team));
        page->edtGrandePronta->setText(ready[0]);
        page->edtMediaPronta->setText(ready[1]);
        page->edtPequenaPronta->setText(ready[2]);
        recorder->clear();
        vetra::test::click(page->btnGravar);
        EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(r.message)});
        EXPECT_TRUE(vetra::test::readyForRetype(page, QString::fromLatin1(r.focus)));
        // After each refusal only SetUp's planning row exists.
        EXPECT_EQ(planningRows(), 1);
    }

    // Ten collars of the second allotment (30 unplanned) to team 55.
    page->dblLote->setCurrentIndex(1);
    page->edtQtColeira->setText(QStringLiteral("10"));
    page->mkeCodACE->setText(QStringLiteral("55"));
    page->dtpDataLiberacao->setDate(QDate(2024, 4, 2));
    // Ready 1, 3 and 14 stand for planned 1 large, 2 medium (3 * 2 / 3) and 7 small (14 / 2),
    // which add up to the 10 released.
    type(page->edtGrandePronta, QStringLiteral("1"));
    type(page->edtMediaPronta, QStringLiteral("3"));
    type(page->edtPequenaPronta, QStringLiteral("14"));
    recorder->clear();
    page->btnGravar->click();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // The new row takes key 2, with the planned counts derived from the ready ones.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_Coleira_Distrito, cdauxsan, Qt_Coleira, Qt_Coleiro_Grande, Qt_Coleira_Media, "
                                          "Qt_Coleira_Pequena, Qt_Coleira_Grande_Pronta, Qt_Coleira_Media_Pronta, "
                                          "Qt_Coleira_Pequena_Pronta, Data_Leberacao from coleira_planejamento_equipe "
                                          "where Id_Coleira_Planejamento_Equipe = 2")),
              (QList<QVariantList>{{11, 55, 10, 1, 2, 7, 1, 3, 14, QDateTime(QDate(2024, 4, 2), QTime(0, 0))}}));
    // The second lot drops from 30 to 20 unplanned, the quantity input is cleared and the grid
    // shows both rows.
    EXPECT_EQ(page->dblLote->itemText(1), QStringLiteral("QT.:20, LOTE:L-01, FABRIC.:SCALIBOR"));
    EXPECT_TRUE(page->edtQtColeira->text().isEmpty());
    EXPECT_EQ(page->qryPlanejamento().recordCount(), 2);

    // An exclusion that loses its server says so, once, in the exclusion's own box.
    page->qryPlanejamento().last();
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    {
        // While armed, the fault makes the server connection fail during the exclusion; fired()
        // reports that it did.
        const vetra::test::ArmedLostServer fault;
        page->btnExcluir->click();
        EXPECT_TRUE(fault.fired());
    }
    // The lost-server text appears once, after the question, and both rows stay active.
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("O registro será excluído.\rConfirma a exclusão?"),
                                              vetra::test::lostServerText(db())}));
    EXPECT_EQ(vetra::test::countOf(db(), QStringLiteral("select count(*) from coleira_planejamento_equipe "
                                                         "where Status_Registro = 'ATIVO'")),
              2);

    // "&Excluir" gives the grid's current row back to its allotment.
    page->qryPlanejamento().last();
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    // With the server back, the exclusion succeeds. The grid reloads to one row and the second lot
    // returns to 30.
    page->btnExcluir->click();
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("O registro será excluído.\rConfirma a exclusão?"),
                                              QStringLiteral("Operação realizada com sucesso.")}));
    EXPECT_EQ(page->qryPlanejamento().recordCount(), 1);
    EXPECT_EQ(page->dblLote->itemText(1), QStringLiteral("QT.:30, LOTE:L-01, FABRIC.:SCALIBOR"));

    // Another workstation excludes the row still listed here: this exclusion is refused and gives
    // nothing back a second time.
    const qint64 listed = page->qryPlanejamento().field(QStringLiteral("Id_Coleira_Planejamento_Equipe")).asInt64();
    {
        // A second connection under its own name excludes that row, and it is closed at the end of
        // the block.
        vetra::db::Database other(QStringLiteral("WorkstationB"), db().params());
        vetra::collars::excludePlanningRow(other, listed);
    }
    // The allotments are read after that exclusion, so the check below shows that this one gives
    // nothing more back.
    const QList<QVariantList> allotments =
        rowsOf(db(), QStringLiteral("select Id_Coleira_Distrito, Qt_Coleira_despencada_equipe from Coleira_Distrito "
                                    "order by Id_Coleira_Distrito"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    page->btnExcluir->click();
    // The question is still asked, and the refusal follows with the changed-row text.
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("O registro será excluído.\rConfirma a exclusão?"),
                                              vetra::test::kRowChangedText}));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_Coleira_Distrito, Qt_Coleira_despencada_equipe from Coleira_Distrito "
                                          "order by Id_Coleira_Distrito")),
              allotments);
}

// The planning page's three operations run the hub's own: what they open is what the hub's
// visible buttons open.
TEST_P(PlanningDialogs, ThePlanningPagesOperationsOpenTheHubsDialogsAndMigrationWaitsForATeamOrAQuantity)
{
    // The registry as it was goes back at the end: no other test of the program finds these stand-ins.
    const vetra::framework::ScreenRegistry registryBefore = vetra::framework::screens();
    QStringList opened;
    const QStringList classes{QStringLiteral("TfrmPerdaDevolucao"), QStringLiteral("TfrmFracionarColeirasGrande"),
                              QStringLiteral("TfrmDoarParaOutroDistrito")};
    // Each class name is registered to a handler that only records it, so the clicks can be
    // checked without opening those screens.
    for (const QString &c : classes)
        vetra::framework::screens().add(c, [&opened, c](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {
            opened << c;
        });
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    vetra::collars::PlanningPage *page = hub.tbsPlanejamento;

    const struct
    {
        const char *team;
        const char *quantity;
        bool enabled;
    } migration[] = {{"", "", false}, {"", "0", false}, {"", "5", true}, {"55", "", true}, {"55", "0", true}, {"", "", false}};
    for (const auto &r : migration) {
        SCOPED_TRACE(std::string(r.team) + "/" + r.quantity);
        page->mkeCodACE->setText(QString::fromLatin1(r.team));
        page->edtQtColeira->setText(QString::fromLatin1(r.quantity));
        EXPECT_EQ(page->btnMigrarBanco->isEnabled(), r.enabled);
    }

    page->mkeCodACE->setText(QStringLiteral("55"));
    for (QPushButton *b : {page->btnPerdaDevolucao, page->btnFracionarColeiras, page->btnMigrarBanco})
        b->click();
    EXPECT_EQ(opened, classes);
    EXPECT_EQ(page->btnPerdaDevolucao->text(), QStringLiteral("Perda/Devolução"));
    EXPECT_EQ(page->btnFracionarColeiras->text(), QStringLiteral("Fracionar coleiras..."));
    EXPECT_EQ(page->btnMigrarBanco->text(), QStringLiteral("Migrar para banco"));
    // Restores the registry copied at the start.
    vetra::framework::screens() = registryBefore;
}

TEST_P(PlanningDialogs, MovingInThePlanningGridFillsTheInputsFromTheRowAndItsTeamsMemo)
{
    // Row 2 is team 66 from allotment 11, with ready small 4, medium 6 and large 1. The next
    // statement sets its planned counts: 7 in all, 1 large, 4 medium and 2 small.
    insertPlanning(db(), {2, 11, 66, 1000, "Recebida", {4, 6, 1}, "ATIVO", QDateTime(QDate(2024, 5, 7), QTime(0, 0))});
    execSql(db(), QStringLiteral("update coleira_planejamento_equipe set Qt_Coleira = 7, Qt_Coleiro_Grande = 1, "
                                 "Qt_Coleira_Media = 4, Qt_Coleira_Pequena = 2 where Id_Coleira_Planejamento_Equipe = 2"));
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    vetra::collars::PlanningPage *page = hub.tbsPlanejamento;
    // Reads the inputs in order: code, name, quantity, planned large, medium and small, then ready
    // large, medium and small.
    const auto inputs = [page] {
        QStringList shown;
        for (QLineEdit *e : {page->mkeCodACE, page->mkeDescriaoACE, page->edtQtColeira, page->edtGrande, page->edtMedia,
                             page->edtPequena, page->edtGrandePronta, page->edtMediaPronta, page->edtPequenaPronta})
            shown << e->text();
        return shown;
    };

    // Loading moves to the first row, team 55's, and fills the inputs from it.
    page->loadPlanning();
    ASSERT_EQ(page->qryPlanejamento().recordCount(), 2);
    // The first row's planned quantities were left at their defaults.
    EXPECT_EQ(inputs(), (QStringList{"55", "Ana Souza", "0", "0", "0", "0", "3", "9", "20"}));
    EXPECT_EQ(page->dtpDataLiberacao->date(), QDate(2024, 3, 10));
    // Lot index 0 is allotment 10's item.
    EXPECT_EQ(page->dblLote->currentIndex(), 0);
    EXPECT_TRUE(page->mmoInformacoes->toPlainText().contains(QStringLiteral("* Equipe: 55 - Ana Souza")));

    // A click on the second row of the grid.
    page->dbgPlanejamento->show();
    const QRect cell = page->dbgPlanejamento->visualRect(page->dbgPlanejamento->model()->index(1, 1));
    QTest::mouseClick(page->dbgPlanejamento->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(page->qryPlanejamento().field(QStringLiteral("cdauxsan")).asInt(), 66);
    // The name is shown as stored, not upper-cased as in the grid.
    EXPECT_EQ(inputs(), (QStringList{"66", "Sem Coleiras", "7", "1", "4", "2", "1", "6", "4"}));
    EXPECT_EQ(page->dtpDataLiberacao->date(), QDate(2024, 5, 7));
    // Lot index 1 is allotment 11's item.
    EXPECT_EQ(page->dblLote->currentIndex(), 1);
    const QString memo = page->mmoInformacoes->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("* Equipe: 66 - Sem Coleiras"))) << memo.toStdString();
    // The memo is rebuilt for team 66 rather than added to.
    EXPECT_FALSE(memo.contains(QStringLiteral("Ana Souza")));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Each read of a return's opening losing its server in turn, the list of lots among them: the
// dialog does not open, and the lost server is told once.
TEST_P(PlanningDialogs, AReturnWhoseOpeningLosesTheServerDoesNotOpen)
{
    const QString lost = vetra::test::lostServerText(db());
    int failed = 0;
    // Each pass arms the lost server with the pass number, which grows by one each pass. The first
    // pass that finds the arm still set after showing is one where the opening finished first, and
    // that pass ends the loop.
    for (int passing = 0;; ++passing) {
        // Fifty passes bound the loop in case the opening never finishes.
        ASSERT_LT(passing, 50);
        SCOPED_TRACE(passing);
        TfrmColeirasDevolucao dialog;
        vetra::framework::handOver(&dialog, team(QStringLiteral("55")));
        recorder->clear();
        vetra::db::Database::armLostServer(passing);
        // The dialog is shown from inside an event.
        vetra::test::fromAnEvent([&dialog] { dialog.show(); });
        const bool fired = !vetra::db::Database::lostServerArmed();
        vetra::db::Database::disarmLostServer();
        vetra::db::Database::userActed();
        // When the fault did not fire, the dialog opened fully, with its single lot.
        if (!fired) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.cbbLote->count(), 1);
            break;
        }
        ++failed;
        // Each failed pass leaves the dialog closed, with the lost-server text shown once.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(recorder->texts(), QStringList{lost});
    }
    // More than one failed pass means the opening read the server at least twice before the pass
    // that completed.
    EXPECT_GT(failed, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanningDialogs, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
