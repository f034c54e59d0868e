// The collar distribution hub (641), its team history report and the team search dialog, through
// their widgets on a small fixture of one district.

#include "support/ArmedLostServer.h"
#include "support/FocusedForRetype.h"
#include "support/CollarsTestFixture.h"
#include "support/Keyboard.h"
#include "support/StaffFixture.h"

#include "collars/distribution/HubHandOver.h"
#include "collars/distribution/TfrmDistColeiraEquipePesq.h"
#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"
#include "collars/records/StockMove.h"
#include "collars/records/TeamFigures.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace vetra::collars;
using vetra::test::child;
using vetra::test::clickRow;
using vetra::test::execSql;
using vetra::test::gridRows;
using vetra::test::insertStaff;
using vetra::test::kDistrict;
using vetra::test::kUser;
using vetra::test::seedBalance;
using vetra::test::typeText;
using vetra::test::whenModalShown;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// Builds days of March of one fixed year, so every stamp in the fixture and every date the tests
// pick fall in the same month.
QDate march(int day)
{
    return QDate(2026, 3, day);
}

// A dialog standing in for a team operation of the hub: it takes what the hub hands over.
class FakeTeamDialog : public QDialog, public vetra::framework::Receives<HubTeam>
{
public:
    using QDialog::QDialog;
    void receive(const HubTeam &value) override { team = value; }
    HubTeam team;
};

// Registers a stand-in under screenClass for the test's duration, and then puts the registry back
// as it was; the test's callback runs while it is shown, with what the hub handed over.
class StandIn
{
public:
    // whileShown runs while the dialog is modal and before it is rejected, so it can change the
    // database or report dates back to the hub through the handed-over team.
    StandIn(const QString &screenClass, std::function<void(FakeTeamDialog &)> whileShown)
        : m_class(screenClass)
    {
        // The factory captures this, so the StandIn must outlive every hub click that can open
        // screenClass.
        vetra::framework::screens().add(screenClass, [this, whileShown](QWidget *parent,
                                                                        const vetra::framework::ScreenRegistry::Prepare &prepare) {
            FakeTeamDialog dialog(parent);
            dialog.setWindowTitle(m_class);
            // prepare is the hub's hand-over step; it runs before handed is read, so handed holds
            // exactly what the hub passed in.
            if (prepare)
                prepare(&dialog);
            ++opened;
            handed = dialog.team;
            // The callback is armed before exec so it fires once the modal is up; the reject
            // afterwards ends exec and lets the hub's click finish.
            whenModalShown([&](QWidget *) {
                whileShown(dialog);
                dialog.reject();
            });
            dialog.exec();
        });
    }
    ~StandIn() { vetra::framework::screens() = m_saved; }

    int opened = 0;
    HubTeam handed;

private:
    QString m_class;
    const vetra::framework::ScreenRegistry m_saved = vetra::framework::screens();
};

// District 2000 with three teams: 55 active, 56 inactive (a stock row, no movement), 57 active;
// the central level with a team of its own; district 1000 with a team.
class Hub : public vetra::test::StaffDbTest
{
protected:
    // Each later step depends on the login to district kDistrict, because the hub lists only that
    // district's teams.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        vetra::test::logIn(kUser, QStringLiteral("COORDENADOR"), QString::number(kDistrict),
                           QStringLiteral("2000 - D. S. SUL"), QStringLiteral("SUP"));
        vetra::test::ensureSampleTable(db());
        insertStaff(db(), {kUser, kDistrict, QStringLiteral("Coordenador")});
        insertStaff(db(), {55, kDistrict, QStringLiteral("Ana Souza")});
        insertStaff(db(), {56, kDistrict, QStringLiteral("Bruno Lima"), {}, QStringLiteral("E")});
        insertStaff(db(), {57, kDistrict, QStringLiteral("Carla Dias")});
        insertStaff(db(), {59, kDistrict, QStringLiteral("Ana Inativa"), {}, QStringLiteral("E")});
        insertStaff(db(), {58, 0, QStringLiteral("Davi Central")});
        insertStaff(db(), {60, 1000, QStringLiteral("Eva Norte")});

        seedBalance(db(), StockHolder::ofDistrict(kDistrict), {100, 100, 100});
        // Team 56 gets a stored balance but no movement; the grid shows it as 0 0 0, so figures
        // come from movements only.
        seedBalance(db(), StockHolder::ofTeam(kDistrict, 56), {3, 3, 3}); // stored counts are never shown
        apply(releaseToTeam(kDistrict, 55, {10, 8, 6}, march(1), kUser));
        // Stamped at midnight of the 15th, so a search at the 15th includes it.
        apply(releaseToTeam(kDistrict, 55, {2, 2, 2}, march(15), kUser)); // on the final date, at 00:00
        apply(releaseToTeam(kDistrict, 55, {5, 0, 0}, march(16), kUser)); // the day after
        apply(teamLoss(kDistrict, 55, {1, 0, 0}, march(5), kUser));
        apply(teamReturn(kDistrict, 55, {2, 1, 0}, march(6), kUser));
        apply(teamAdjustment(kDistrict, 55, {1, 0, 2}, march(7), QStringLiteral("Contagem"), kUser));
        // The undone adjustment must count nowhere: neither in team 55's figures nor in the
        // history report.
        undoStockOperation(db(), apply(teamAdjustment(kDistrict, 55, {0, 3, 0}, march(7), {}, kUser)), kDistrict, kUser);
        apply(releaseToTeam(kDistrict, 57, {4, 4, 4}, march(1), kUser));
        // At the last minute of the 15th and half a minute later.
        at(apply(releaseToTeam(kDistrict, 57, {1, 0, 0}, march(16), kUser)), QDateTime(march(15), QTime(23, 59)));
        // Both releases are dated the 16th but restamped on the 15th; the 57 row at the 15th (5 4
        // 4) shows that 23:59 counts and 23:59:30 does not.
        at(apply(releaseToTeam(kDistrict, 57, {0, 1, 0}, march(16), kUser)), QDateTime(march(15), QTime(23, 59, 30)));

        // Field use of team 55: P, P and G on the 2nd (the other sizes never count), M of an
        // earlier inquiry on the 15th.
        vetra::test::insertBulletin(db(), 3, kDistrict, 1, 55, QDateTime(march(2), QTime(0, 0)));
        // Bulletin 3 holds six samples; only the P, P and G rows count as field use, while NENHUM,
        // an empty size and a null size count as nothing.
        vetra::test::insertSample(db(), 3, kDistrict, 1, "A", QStringLiteral("P"));
        vetra::test::insertSample(db(), 3, kDistrict, 1, "B", QStringLiteral("P"));
        vetra::test::insertSample(db(), 3, kDistrict, 1, "C", QStringLiteral("NENHUM"));
        vetra::test::insertSample(db(), 3, kDistrict, 1, "D", QStringLiteral("G"));
        vetra::test::insertSample(db(), 3, kDistrict, 1, "E", QStringLiteral(""));
        vetra::test::insertSample(db(), 3, kDistrict, 1, "F", QVariant());
        // The M sample is stamped 23:59 on the 15th, so it counts at the 15th but not at the 10th,
        // where the 55 row keeps 7 medium.
        vetra::test::insertBulletin(db(), 2, kDistrict, 1, 55, QDateTime(march(15), QTime(23, 59)));
        vetra::test::insertSample(db(), 2, kDistrict, 1, "A", QStringLiteral("M"));

        // Central level and district 1000 give the scoping tests rows that the district-2000 grid
        // must never list.
        seedBalance(db(), StockHolder::ofDistrict(0), {50, 40, 30});
        apply(releaseToTeam(0, 58, {5, 0, 0}, march(1), kUser));
        seedBalance(db(), StockHolder::ofDistrict(1000), {10, 10, 10});
        apply(releaseToTeam(1000, 60, {1, 1, 1}, march(1), kUser));
    }

    // Returns the new transaction's key, which at() and undoStockOperation take.
    qint64 apply(const StockOperation &op) { return applyStockOperation(db(), op); }

    // Overwrites only the operation timestamp of one transaction, so its time of day can differ
    // from the date the operation was created with.
    void at(qint64 key, const QDateTime &when)
    {
        execSql(db(), QStringLiteral("update Coleira_transacoes set dataOperacao = :w where id_coleira_transacoes = :k"),
                {{QStringLiteral("w"), when}, {QStringLiteral("k"), key}});
    }

    void show(TfrmDistribuicaoColeiraEquipe &hub)
    {
        hub.show();
        // Waiting for activation makes the later clicks and focus checks land on the hub.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hub));
    }

    // Picks the date and clicks "&Pesquisar.".
    void searchAt(TfrmDistribuicaoColeiraEquipe &hub, const QDate &date)
    {
        // Back in the hub after any dialog it opened, as the desktop gives it back.
        hub.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hub));
        child<QDateEdit>(&hub, QStringLiteral("dtpFinal"))->setDate(date);
        // The hub recomputes only on this click, not on a date change (see
        // ChangingTheDateAloneRecomputesNothing).
        vetra::test::click(child<QPushButton>(&hub, QStringLiteral("BitBtn9")));
    }

    QStringList totals(TfrmDistribuicaoColeiraEquipe &hub)
    {
        QStringList t;
        // The three district totals in small, medium, large order, as the edits show them, which
        // is empty when the district has no stock row.
        for (const char *name : {"dbeTotalDistritoPequena", "dbeTotalDistritoMedia", "dbeTotalDistritoGrande"})
            t << child<vetra::ui::DbEdit>(&hub, QString::fromLatin1(name))->text();
        return t;
    }

    vetra::ui::DbGrid *grid(TfrmDistribuicaoColeiraEquipe &hub)
    {
        return child<vetra::ui::DbGrid>(&hub, QStringLiteral("dbgColeiraSaldo"));
    }
};

TEST_P(Hub, TeamFiguresAtTheChosenDate)
{
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    EXPECT_EQ(child<QDateEdit>(&hub, QStringLiteral("dtpFinal"))->date(), QDate::currentDate());
    // At today's date, district totals are 100 minus releases plus returns: small 100 − 22 + 2 =
    // 80, medium 100 − 15 + 1 = 86, large 100 − 12 = 88.
    EXPECT_EQ(totals(hub), (QStringList{"80", "86", "88"}));

    const QString d = QStringLiteral("2000 - D. S. SUL");
    const struct
    {
        QDate date;
        QList<QStringList> rows;
    } cases[] = {
        // 55: delivered 12 10 8, lost 1 0 0, returned 2 1 0, used 2 1 1, adjusted 1 0 2.
        // 57: the release at 23:59 counts, the one half a minute later does not.
        {march(15),
         {{d, "55", "ANA SOUZA", "8", "8", "9"}, {d, "56", "BRUNO LIMA", "0", "0", "0"}, {d, "57", "CARLA DIAS", "5", "4", "4"}}},
        {march(16),
         {{d, "55", "ANA SOUZA", "13", "8", "9"}, {d, "56", "BRUNO LIMA", "0", "0", "0"}, {d, "57", "CARLA DIAS", "5", "5", "4"}}},
        // Before the field use of the 2nd.
        {march(1),
         {{d, "55", "ANA SOUZA", "10", "8", "6"}, {d, "56", "BRUNO LIMA", "0", "0", "0"}, {d, "57", "CARLA DIAS", "4", "4", "4"}}},
        {QDate(2026, 2, 28),
         {{d, "55", "ANA SOUZA", "0", "0", "0"}, {d, "56", "BRUNO LIMA", "0", "0", "0"}, {d, "57", "CARLA DIAS", "0", "0", "0"}}},
    };
    // The 55 row at the 15th: small 12 − 1 − 2 − 2 + 1 = 8, medium 10 − 0 − 1 − 1 + 0 = 8, large 8
    // − 0 − 0 − 1 + 2 = 9; at the 1st only the release of that day counts, at the 28th of February
    // nothing does.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        searchAt(hub, c.date);
        EXPECT_EQ(gridRows(grid(hub)), c.rows);
        // The grid's one statement and the rule for a single team agree.
        for (const QStringList &row : c.rows) {
            // teamFigures computes one team at a time; it must give the same remaining counts as
            // the grid's row, so the two stay consistent.
            const Collars remaining = teamFigures(db(), kDistrict, row[1].toInt(), c.date).remaining();
            EXPECT_EQ((QStringList{QString::number(remaining.small), QString::number(remaining.medium),
                                   QString::number(remaining.large)}),
                      row.mid(3));
        }
    }
    // No message of any kind may appear across all four searches.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(Hub, ChangingTheDateAloneRecomputesNothing)
{
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    searchAt(hub, march(15));
    const QList<QStringList> at15 = gridRows(grid(hub));
    // Setting the date alone must leave the grid exactly as it was at the 15th.
    child<QDateEdit>(&hub, QStringLiteral("dtpFinal"))->setDate(march(16));
    EXPECT_EQ(gridRows(grid(hub)), at15);
    QTest::mouseClick(child<QPushButton>(&hub, QStringLiteral("BitBtn9")), Qt::LeftButton);
    // The click recomputes at the 16th, where 55 gains 5 small and 57 gains 1 medium, so the rows
    // differ.
    EXPECT_NE(gridRows(grid(hub)), at15);
}

// The central level's code 0 ends every district's code: its rows are found by equality.
TEST_P(Hub, TheCentralLevelSeesItsOwnRowsOnly)
{
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - CCZ"),
                       QStringLiteral("SUP"));
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    searchAt(hub, march(15));
    // 50 − 5 = 45 small; districts 2000 and 1000 end in 0 but must not be counted.
    EXPECT_EQ(totals(hub), (QStringList{"45", "40", "30"}));
    EXPECT_EQ(gridRows(grid(hub)), (QList<QStringList>{{"0000 - CCZ", "58", "DAVI CENTRAL", "5", "0", "0"}}));
}

TEST_P(Hub, ADistrictWithoutStockRowsStillOpensEveryDialogAndTheHistoryWarns)
{
    vetra::test::logIn(kUser, QStringLiteral("COORDENADOR"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"),
                       QStringLiteral("SUP"));
    // Stands in for the release dialog so the test can check what the hub hands over with no row
    // picked.
    StandIn release(QStringLiteral("TfrmColeiraEquipe"), [](FakeTeamDialog &) {});
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    EXPECT_TRUE(gridRows(grid(hub)).isEmpty());
    // District 3000 has no balance row, so each total edit stays empty instead of showing 0.
    EXPECT_EQ(totals(hub), (QStringList{"", "", ""}));

    QTest::mouseClick(child<QPushButton>(&hub, QStringLiteral("bmpLiberarColeirasEquipes")), Qt::LeftButton);
    EXPECT_EQ(release.opened, 1);
    // With an empty grid the dialog still opens, handed an empty team code.
    EXPECT_EQ(release.handed.teamCode, QString());

    // Back in the hub once the dialog closed, as the desktop gives it back.
    hub.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hub));
    // The history report needs a selected row; without one it only warns.
    vetra::test::click(child<QToolButton>(&hub, QStringLiteral("btnRelHistoricoEquipe")));
    EXPECT_EQ(recorder->texts(Kind::Warning),
              QStringList{QStringLiteral("Selecione um registro no gride abaixo para exibir as informações.")});
    // The grid below is where a row is picked.
    EXPECT_EQ(QApplication::focusWidget(), grid(hub));
}

// The operations open by class name; until a dialog exists the registry has nothing to open.
TEST_P(Hub, AnOperationWithoutItsDialogIsNotAvailable)
{
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    for (const char *button : {"bmpRecebeColeirasNEBU", "bmpDoarColeirasDistrito"}) {
        SCOPED_TRACE(button);
        recorder->clear();
        QTest::mouseClick(child<QPushButton>(&hub, QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{QStringLiteral("Formulário não disponível.")});
    }
}

TEST_P(Hub, AnOperationDialogGetsTheSelectedTeamAndTheHubRefreshesWhenItCloses)
{
    StandIn release(QStringLiteral("TfrmColeiraEquipe"), [this](FakeTeamDialog &dialog) {
        // The dialog releases to the team it was given, on the 10th, and looks at the 10th.
        apply(releaseToTeam(kDistrict, dialog.team.teamCode.toInt(), {3, 0, 0}, march(10), kUser));
        dialog.team.finalDateChanged(march(10));
    });
    StandIn split(QStringLiteral("TfrmFracionarColeirasGrande"),
                  [this](FakeTeamDialog &) { apply(vetra::collars::split(kDistrict, {2, 0, 0}, {4, 0, 0}, kUser)); });
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    searchAt(hub, march(15));
    // Row 2 is team 57, which the release dialog must receive.
    clickRow(grid(hub), 2);

    QTest::mouseClick(child<QPushButton>(&hub, QStringLiteral("bmpLiberarColeirasEquipes")), Qt::LeftButton);
    ASSERT_EQ(release.opened, 1);
    EXPECT_EQ(release.handed.teamCode, QStringLiteral("57"));
    // The dialog receives the hub's date from before it opened, not the 10th it reports back.
    EXPECT_EQ(release.handed.finalDate, march(15));
    EXPECT_EQ(child<QDateEdit>(&hub, QStringLiteral("dtpFinal"))->date(), march(10));
    // Totals drop by the 3 small just released: 80 − 3 = 77.
    EXPECT_EQ(totals(hub), (QStringList{"77", "86", "88"}));
    // At the 10th team 57 has 4 + 3 = 7 small; the 15th's late releases fall outside.
    EXPECT_EQ(gridRows(grid(hub)).value(2).mid(1), (QStringList{"57", "CARLA DIAS", "7", "4", "4"}));
    // Team 55 at the 10th: small 10 − 1 − 2 − 2 + 1 = 6, medium 8 − 1 = 7, large 6 − 1 + 2 = 7;
    // the M sample of the 15th no longer counts.
    EXPECT_EQ(gridRows(grid(hub)).value(0).mid(3), (QStringList{"6", "7", "7"}));

    QTest::mouseClick(child<QPushButton>(&hub, QStringLiteral("bmpFracionarColeiras")), Qt::LeftButton);
    EXPECT_EQ(split.opened, 1);
    EXPECT_EQ(totals(hub), (QStringList{"81", "86", "86"}));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(Hub, AStartDateAfterTheFinalDateIsRefused)
{
    StandIn lossReturn(QStringLiteral("TfrmPerdaDevolucao"),
                       [](FakeTeamDialog &dialog) { dialog.team.periodChanged(march(20), march(16)); });
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    searchAt(hub, march(15));
    QTest::mouseClick(child<QPushButton>(&hub, QStringLiteral("bmpPerdasDevolucaoEquipes")), Qt::LeftButton);
    ASSERT_EQ(lossReturn.opened, 1);
    EXPECT_EQ(lossReturn.handed.teamCode, QStringLiteral("55"));
    // The refresh on closing computed at the dialog's end date.
    EXPECT_EQ(child<QDateEdit>(&hub, QStringLiteral("dtpFinal"))->date(), march(16));
    // Team 55 at the 16th: 8 + 5 small, as in TeamFiguresAtTheChosenDate.
    EXPECT_EQ(gridRows(grid(hub)).value(0).mid(3), (QStringList{"13", "8", "9"}));

    int reopened = 0;
    // Counts reopenings of the grid's query, to prove a refused search never reaches the database.
    QObject::connect(&hub.qryColeiraSaldo(), &vetra::db::Query::afterOpen, [&] { ++reopened; });
    recorder->clear();
    // The final date 15 is now earlier than the kept start 20, so the search is refused.
    searchAt(hub, march(15));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("A data inicial não pode ser maior que a data final.")});
    EXPECT_TRUE(vetra::test::readyForRetype(&hub, QStringLiteral("dtpFinal")));
    EXPECT_EQ(reopened, 0);
    // The grid still holds the 16th's figures after the refusal.
    EXPECT_EQ(gridRows(grid(hub)).value(0).mid(3), (QStringList{"13", "8", "9"}));

    recorder->clear();
    // A final date equal to the start date is accepted and reopens the query once.
    searchAt(hub, march(20));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(reopened, 1);
}

TEST_P(Hub, TeamHistoryLeavesOutReceiptsSplitsAndUndoneRowsAndPrintsNoSign)
{
    // Rows the history must not list, on the team itself.
    for (const char *word : {"RecebimentoLote", "Fracionou"}) {
        // Each row takes the next free key and is stamped on the 3rd, inside the period, so only
        // its operation word can keep it out.
        execSql(db(),
                QStringLiteral("insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, "
                               "qt_coleira_grande_pronta, operacao, status_registro, inseridoPor, dataOperacao) "
                               "select max(id_coleira_transacoes) + 1, :d, 55, 40, :w, 'ATIVO', :u, :t from Coleira_transacoes"),
                {{QStringLiteral("d"), kDistrict},
                 {QStringLiteral("w"), QString::fromLatin1(word)},
                 {QStringLiteral("u"), kUser},
                 {QStringLiteral("t"), QDateTime(march(3), QTime(0, 0))}});
    }
    TfrmDistribuicaoColeiraEquipe hub;
    show(hub);
    searchAt(hub, march(15));
    // Row 0 is team 55, whose history the report prints.
    clickRow(grid(hub), 0);

    QString text;
    QString previewClass;
    // Collects every page's text of the preview, and records the class so a different modal fails
    // the next check.
    whenModalShown([&](QWidget *modal) {
        previewClass = QString::fromLatin1(modal->metaObject()->className());
        if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
            for (int p = 0; p < preview->model().pageCount(); ++p)
                text += preview->model().pageText(p) + QLatin1Char('\n');
        }
    });
    QTest::mouseClick(child<QToolButton>(&hub, QStringLiteral("btnRelHistoricoEquipe")), Qt::LeftButton);
    ASSERT_EQ(previewClass, QStringLiteral("vetra::report::ReportPreview"));

    for (const char *expected : {"Historico Equipe", "Vetra - Zelmora", "SUL", "Ana Souza", "Data operação:", "Operação",
                                 "Dt.criação do registro:", "Quem registrou:", "Pequena:", "Média:", "Grande:",
                                 "Total remanecente:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("RecebimentoLote")));
    EXPECT_FALSE(text.contains(QStringLiteral("Fracionou")));
    // Team 55 has three releases, on the 1st, the 15th and the 16th.
    EXPECT_EQ(text.count(QStringLiteral("LiberaParaEquipe")), 3);
    // Spaces around Ajuste keep a longer word from matching; only the kept adjustment of the 7th
    // is listed.
    EXPECT_EQ(text.count(QStringLiteral(" Ajuste ")), 1) << "the undone adjustment is not listed";
    // A loss and a return are stored negative and print without sign.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("-\\d")).match(text).hasMatch()) << text.toStdString();
    // The loss row prints its counts as 1 0 0 and the return as 2 1 0, with the date as
    // day/month/year.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("05/03/2026 Perda .*7 - Coordenador 1 0 0")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("06/03/2026 Devolucao .*7 - Coordenador 2 1 0")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Runs every Hub test once per database engine from allEngines, with names from engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Hub, vetra::test::allEngines(), vetra::test::engineName);

// The team search dialog over the same staff.
class TeamSearch : public Hub
{
protected:
    // Indexes into cbbSelecao; None at -1 leaves the combo with no item chosen.
    enum Selection { None = -1, ByName = 0, ByCode = 1 };

    // Sets the item first: the item change clears the parameter, so typing must come after it.
    void search(TfrmDistColeiraEquipePesq &dialog, int selection, const QString &typed)
    {
        dialog.cbbSelecao->setCurrentIndex(selection);
        typeText(dialog.edtParametro, typed);
        vetra::test::click(dialog.bmpPesquisar);
    }
    QStringList listed(TfrmDistColeiraEquipePesq &dialog)
    {
        QStringList codes;
        // Column 1 of the dialog's grid holds the member code.
        for (const QStringList &row : gridRows(dialog.DBGrid1))
            codes << row.value(1);
        return codes;
    }
};

TEST_P(TeamSearch, FindsMembersOfTheDistrictAndSaysWhyNot)
{
    const QString inactive =
        QStringLiteral("Esta equipe/usuário está inativa.\rVerifique no cadastro de usuário e tente novamente.");
    const QString notFound =
        QStringLiteral("Equipe/usuário não encontrada.\rVerifique no cadastro de usuário e tente novamente.");
    const struct
    {
        const char *name;
        int selection;
        const char *typed;
        QStringList messages;
        QStringList codes;
        // Null when a message is not expected to move focus.
        const char *focus; // the field a message leaves the focus in
    } cases[] = {
        {"no item chosen", None, "ANA", {QStringLiteral("Selecione um item de pesquisa.")}, {}, "cbbSelecao"},
        {"no parameter", ByCode, "  ", {QStringLiteral("Informe o parametro de pesquisa.")}, {}, "edtParametro"},
        {"part of a name, an inactive member further down stays", ByName, "ana", {}, {"55", "59"}, nullptr},
        {"an inactive member first", ByName, "bruno", {inactive}, {}, "edtParametro"},
        {"an inactive member by code", ByCode, "56", {inactive}, {}, "edtParametro"},
        {"a code", ByCode, "55", {}, {"55"}, nullptr},
        {"a code of another district", ByCode, "58", {notFound}, {}, "edtParametro"},
        {"a code that is not a number", ByCode, "5-5", {notFound}, {}, "edtParametro"},
        {"a percent sign matches itself", ByName, "%", {notFound}, {}, "edtParametro"},
        {"an unknown name", ByName, "zzz", {notFound}, {}, "edtParametro"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        TfrmDistColeiraEquipePesq dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        search(dialog, c.selection, QString::fromUtf8(c.typed));
        EXPECT_EQ(recorder->texts(), c.messages);
        // Every message in these cases is a warning or an info, never an error.
        for (const auto &e : recorder->entries())
            EXPECT_TRUE(e.kind == Kind::Warning || e.kind == Kind::Info);
        if (c.focus) {
            EXPECT_TRUE(vetra::test::readyForRetype(&dialog, QString::fromLatin1(c.focus)));
        }
        EXPECT_EQ(listed(dialog), c.codes);
    }
}

// A search that loses its server says so, once, in the search's own box.
TEST_P(TeamSearch, ASearchLostToTheServerIsToldAsSuch)
{
    TfrmDistColeiraEquipePesq dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    recorder->clear();
    {
        // The fault is armed only inside this scope, so the dialog's setup before it runs
        // normally.
        const vetra::test::ArmedLostServer fault;
        search(dialog, ByCode, QStringLiteral("55"));
        EXPECT_TRUE(fault.fired());
    }
    // Exactly one message, whose text comes from lostServerText for this engine.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_TRUE(listed(dialog).isEmpty());
}

TEST_P(TeamSearch, RefusedFieldsTurnYellowAndTakeTheFocus)
{
    TfrmDistColeiraEquipePesq dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::mouseClick(dialog.bmpPesquisar, Qt::LeftButton);
    // The first refusal marks the combo yellow and gives it focus.
    EXPECT_EQ(dialog.cbbSelecao->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(dialog.cbbSelecao->hasFocus());
    // With an item chosen but no parameter, the refusal moves to the edit.
    dialog.cbbSelecao->setCurrentIndex(ByName);
    QTest::mouseClick(dialog.bmpPesquisar, Qt::LeftButton);
    EXPECT_EQ(dialog.edtParametro->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(dialog.edtParametro->hasFocus());
    // Both refusals are infos, in the order they were made.
    EXPECT_EQ(recorder->texts(Kind::Info), (QStringList{QStringLiteral("Selecione um item de pesquisa."),
                                                        QStringLiteral("Informe o parametro de pesquisa.")}));
}

TEST_P(TeamSearch, LettersAreDroppedFromACodeAndAnotherItemClearsTheParameter)
{
    TfrmDistColeiraEquipePesq dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.cbbSelecao->setCurrentIndex(ByCode);
    // Under ByCode the edit accepts digits only, so the letters never arrive.
    typeText(dialog.edtParametro, QStringLiteral("5a5Z"));
    EXPECT_EQ(dialog.edtParametro->text(), QStringLiteral("55"));
    // Changing the item empties the parameter, and names then accept letters.
    dialog.cbbSelecao->setCurrentIndex(ByName);
    EXPECT_EQ(dialog.edtParametro->text(), QString());
    typeText(dialog.edtParametro, QStringLiteral("ana"));
    EXPECT_EQ(dialog.edtParametro->text(), QStringLiteral("ana"));
}

TEST_P(TeamSearch, TheChosenMemberIsHandedBackToTheCaller)
{
    const struct
    {
        const char *name;
        int selection;
        const char *typed;
        int row;
        bool ok;
        std::optional<TeamMember> expected;
    } cases[] = {
        {"a code", ByCode, "57", 0, true, TeamMember{"57", "CARLA DIAS"}},
        {"the second row of a name search", ByName, "ana", 1, true, TeamMember{"59", "ANA INATIVA"}},
        {"OK on an empty list", ByCode, "58", 0, true, std::nullopt},
        {"closed without OK", ByCode, "57", 0, false, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        // Drives the modal that chooseTeam opens: search, pick a row if the list has one, then
        // press OK if the case asks for it.
        whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmDistColeiraEquipePesq *>(modal);
            ASSERT_NE(dialog, nullptr);
            search(*dialog, c.selection, QString::fromLatin1(c.typed));
            // Guards the empty-list case, where no row can be clicked.
            if (dialog->DBGrid1->model()->rowCount() > c.row)
                clickRow(dialog->DBGrid1, c.row);
            if (c.ok)
                QTest::mouseClick(dialog->bmpOK, Qt::LeftButton);
        });
        // chooseTeam returns a member only when OK is pressed on a listed row; OK on an empty list
        // and closing without OK both give no value.
        const std::optional<TeamMember> chosen = TfrmDistColeiraEquipePesq::chooseTeam(nullptr);
        ASSERT_EQ(chosen.has_value(), c.expected.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->cdauxsan, c.expected->cdauxsan);
            EXPECT_EQ(chosen->nmauxsan, c.expected->nmauxsan);
        }
    }
}

// Repeats the team-search tests once per database engine.
INSTANTIATE_TEST_SUITE_P(Engines, TeamSearch, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
