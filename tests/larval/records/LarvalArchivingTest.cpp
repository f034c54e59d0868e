// Archiving finished campaigns into the history database: the whole run, a failure half-way and
// the run again, the refusals, the survey row, and two runs at once; each engine's own road for
// the rows (an attached file on SQLite, COPY on PostgreSQL), a step failing in the middle of its
// rows, a run interrupted inside a step, and the foreign keys the roads check; a server that falls
// silent in the middle of a step.

#include "larval/LarvalCampaignData.h"
#include "support/Relay.h"
#include "support/RowChangedRefusal.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "larval/records/LarvalArchiving.h"
#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <atomic>

namespace {

using vetra::larval::ArchiveKind;
using vetra::larval::ArchiveLock;
using vetra::larval::LarvalArchiving;
using vetra::test::execSql;
using vetra::test::scalar;
using vetra::test::TestDatabase;

const QString kHistoryAlias = QStringLiteral("SQLSRVZZOO_Pesq");

qint64 countOf(vetra::db::Database &db, const QString &sql)
{
    return scalar(db, sql).toLongLong();
}

class LarvalArchivingTest : public ::testing::TestWithParam<vetra::db::Engine>
{
protected:
    void SetUp() override
    {
        m_production = TestDatabase::create(GetParam());
        m_history = TestDatabase::create(GetParam(), kHistoryAlias);
        vetra::test::seedLarvalRegisters(production());
        vetra::test::seedSurvey(production(), 3, 6, 3);
        vetra::test::seedSurvey(production(), 4, 2, 2);
        vetra::test::seedTreatment(production(), 6, 3, 4, 3);
        vetra::test::seedTreatment(production(), 7, 4, 1, 1);
    }

    vetra::db::Database &production() { return m_production->db(); }
    vetra::db::Database &history() { return m_history->db(); }

    // The step that stopped the run, or 0 when every step answered.
    int runAll(ArchiveKind kind, int campaign, int from = 1)
    {
        LarvalArchiving archiving(production(), history());
        for (int step = from; step <= LarvalArchiving::lastStep(kind); ++step) {
            if (archiving.runStep(kind, campaign, step) == QLatin1String("N"))
                return step;
        }
        return 0;
    }

    // Rows of each survey table of a campaign in db.
    QList<qint64> surveyRows(vetra::db::Database &db, int campaign)
    {
        QList<qint64> n;
        for (const char *table : {"zk740001", "zk740002", "zk740003", "zk740004", "zk740005"})
            n << countOf(db, QStringLiteral("select count(*) from %1 where nridepes = %2").arg(QLatin1String(table)).arg(campaign));
        n << countOf(db, QStringLiteral("select count(*) from zk740009 where tpidemod = 1 and nrideser = %1").arg(campaign));
        return n;
    }
    QList<qint64> treatmentRows(vetra::db::Database &db, int campaign)
    {
        QList<qint64> n;
        for (const char *table : {"zk740010", "zk740011", "zk740012", "zk740013"})
            n << countOf(db, QStringLiteral("select count(*) from %1 where nridetra = %2").arg(QLatin1String(table)).arg(campaign));
        n << countOf(db, QStringLiteral("select count(*) from zk740009 where tpidemod = 2 and nrideser = %1").arg(campaign));
        return n;
    }
    QList<qint64> registerRows(vetra::db::Database &db)
    {
        QList<qint64> n;
        for (const char *table : {"zk740006", "zk740007", "zk740008", "zk740020", "zk740030"})
            n << countOf(db, QStringLiteral("select count(*) from ") + QLatin1String(table));
        return n;
    }

    std::unique_ptr<TestDatabase> m_production;
    std::unique_ptr<TestDatabase> m_history;
};

TEST(LarvalArchivingSteps, StepsAndTheirMessages)
{
    EXPECT_EQ(LarvalArchiving::lastStep(ArchiveKind::Survey), 16);
    EXPECT_EQ(LarvalArchiving::lastStep(ArchiveKind::Treatment), 10);
    const QStringList survey{"Erro Inserindo Registros na Tabela ZK740001", "Erro Inserindo Registros na Tabela ZK740007",
                             "Erro Inserindo Registros na Tabela ZK740030", "Erro Inserindo Registros na Tabela ZK740002",
                             "Erro Inserindo Registros na Tabela ZK740003", "Erro Inserindo Registros na Tabela ZK740020",
                             "Erro Inserindo Registros na Tabela ZK740004", "Erro Inserindo Registros na Tabela ZK740005",
                             "Erro Inserindo Registros na Tabela ZK740006", "Erro Inserindo Registros na Tabela ZK740008",
                             "Erro Inserindo Registros na Tabela ZK740009", "Erro Excluindo Registros na Tabela ZK740009",
                             "Erro Excluindo Registros na Tabela ZK740005", "Erro Excluindo Registros na Tabela ZK740004",
                             "Erro Excluindo Registros na Tabela ZK740003", "Erro Excluindo Registros na Tabela ZK740002"};
    const QStringList treatment{"Erro Inserindo Registros na Tabela ZK740010", "Erro Inserindo Registros na Tabela ZK740011",
                                "Erro Inserindo Registros na Tabela ZK740012", "Erro Inserindo Registros na Tabela ZK740013",
                                "Erro Inserindo Registros na Tabela ZK740009", "Erro Excluindo Registros na Tabela ZK740009",
                                "Erro Excluindo Registros na Tabela ZK740013", "Erro Excluindo Registros na Tabela ZK740012",
                                "Erro Excluindo Registros na Tabela ZK740011", "Erro Excluindo Registros na Tabela ZK740010"};
    for (int s = 1; s <= 16; ++s)
        EXPECT_EQ(LarvalArchiving::failureMessage(ArchiveKind::Survey, s), survey.at(s - 1));
    for (int s = 1; s <= 10; ++s)
        EXPECT_EQ(LarvalArchiving::failureMessage(ArchiveKind::Treatment, s), treatment.at(s - 1));
    EXPECT_TRUE(LarvalArchiving::failureMessage(ArchiveKind::Survey, 17).isEmpty());
    EXPECT_TRUE(LarvalArchiving::failureMessage(ArchiveKind::Treatment, 0).isEmpty());
}

TEST_P(LarvalArchivingTest, ASurveyRunMovesTheCampaignAndKeepsItsOwnRow)
{
    const QList<qint64> before = surveyRows(production(), 3);
    ASSERT_EQ(before, (QList<qint64>{1, 6, 18, 18, 6, 1}));
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);

    EXPECT_EQ(surveyRows(history(), 3), before);
    // The survey's own row stays until 091 removes it.
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(surveyRows(production(), 4), (QList<qint64>{1, 2, 4, 4, 2, 1}));
    EXPECT_EQ(surveyRows(history(), 4), (QList<qint64>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(registerRows(history()), registerRows(production()));
    // Values travel as they are.
    EXPECT_EQ(scalar(history(), QStringLiteral("select dscomenp from zk740005 where nridepes = 3 and nrideati = 2")).toString(),
              QStringLiteral("FUNDOS"));
    EXPECT_EQ(scalar(history(), QStringLiteral("select dtreaati from zk740002 where nridepes = 3 and nrideati = 1")).toDate(),
              QDate(2026, 3, 5));
    EXPECT_EQ(scalar(history(), QStringLiteral("select cdsensan from zk740006 where cdauxsan = 41")).toString(),
              QStringLiteral("segredo"));
    // The treatment's concluded blocks are not the survey's.
    EXPECT_EQ(treatmentRows(production(), 6), (QList<qint64>{1, 4, 12, 4, 1}));
}

TEST_P(LarvalArchivingTest, ATreatmentRunMovesEverythingItsOwnRowLast)
{
    const QList<qint64> before = treatmentRows(production(), 6);
    EXPECT_EQ(runAll(ArchiveKind::Treatment, 6), 0);
    EXPECT_EQ(treatmentRows(history(), 6), before);
    EXPECT_EQ(treatmentRows(production(), 6), (QList<qint64>{0, 0, 0, 0, 0}));
    EXPECT_EQ(treatmentRows(production(), 7), (QList<qint64>{1, 1, 1, 1, 1}));
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 6, 18, 18, 6, 1}));
}

TEST_P(LarvalArchivingTest, AFailureHalfWayStopsThereAndTheRunAgainCompletesWithoutDuplicates)
{
    const QList<qint64> before = surveyRows(production(), 3);
    const QList<qint64> registers = registerRows(production());
    // The history database refuses the exams: step 7.
    vetra::test::refuseWrites(history(), QStringLiteral("zk740004"));
    LarvalArchiving archiving(production(), history());
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 7);
    EXPECT_FALSE(archiving.runStep(ArchiveKind::Survey, 3, 7) == QLatin1String("S"));
    // Steps before it stay done; nothing of the failed step is kept; production is whole.
    EXPECT_EQ(surveyRows(history(), 3), (QList<qint64>{1, 6, 18, 0, 0, 0}));
    EXPECT_EQ(surveyRows(production(), 3), before);

    vetra::test::allowWrites(history(), QStringLiteral("zk740004"));
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(surveyRows(history(), 3), before);
    EXPECT_EQ(registerRows(history()), registers);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));

    // A third run finds nothing more to move and leaves the history as it is.
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(surveyRows(history(), 3), before);
}

TEST_P(LarvalArchivingTest, AFailedDeleteKeepsTheRowsAndTheRunAgainFinishesIt)
{
    const QList<qint64> before = treatmentRows(production(), 6);
    vetra::test::refuseWrites(production(), QStringLiteral("zk740012"), QStringLiteral("DELETE"));
    EXPECT_EQ(runAll(ArchiveKind::Treatment, 6), 8);
    EXPECT_EQ(treatmentRows(production(), 6), (QList<qint64>{1, 4, 12, 0, 0}));
    EXPECT_EQ(treatmentRows(history(), 6), before);

    vetra::test::allowWrites(production(), QStringLiteral("zk740012"), QStringLiteral("DELETE"));
    EXPECT_EQ(runAll(ArchiveKind::Treatment, 6), 0);
    EXPECT_EQ(treatmentRows(production(), 6), (QList<qint64>{0, 0, 0, 0, 0}));
    EXPECT_EQ(treatmentRows(history(), 6), before);
}

TEST_P(LarvalArchivingTest, NothingIsDeletedThatTheHistoryDoesNotHold)
{
    // Bulletins keyed in after the copy steps ran are not in the history database.
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3, 1), 0);
    execSql(production(), QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis) values (4, 50, 2000)"));
    LarvalArchiving archiving(production(), history());
    for (int step = 1; step <= 11; ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 4, step), QStringLiteral("S")) << step;
    execSql(production(), QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis) values (4, 51, 2000)"));
    for (int step = 12; step <= 15; ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 4, step), QStringLiteral("S")) << step;
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 4, 16), QStringLiteral("N"));
    EXPECT_FALSE(archiving.lastFailure().isEmpty());
    EXPECT_EQ(countOf(production(), QStringLiteral("select count(*) from zk740002 where nridepes = 4")), 4);
}

TEST_P(LarvalArchivingTest, TheSurveyRowGoesOnlyWhenNothingOfItIsLeftToArchive)
{
    using Removal = LarvalArchiving::SurveyRemoval;
    const auto surveyRowsLeft = [&](int survey) {
        return countOf(production(), QStringLiteral("select count(*) from zk740001 where nridepes = %1").arg(survey));
    };
    // Treatments 6 and 7 follow surveys 3 and 4.
    EXPECT_EQ(LarvalArchiving::removeSurvey(production(), 3), Removal::StillReferenced);
    EXPECT_EQ(surveyRowsLeft(3), 1);
    EXPECT_EQ(runAll(ArchiveKind::Treatment, 6), 0);
    // No treatment names it now, but its bulletins are still to be archived: without the row
    // the survey's archive could never find them.
    EXPECT_EQ(LarvalArchiving::removeSurvey(production(), 3), Removal::BulletinsInProduction);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 6, 18, 18, 6, 1}));
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(LarvalArchiving::removeSurvey(production(), 3), Removal::Removed);
    EXPECT_EQ(surveyRowsLeft(3), 0);
    EXPECT_EQ(surveyRowsLeft(4), 1);

    // A survey with concluded blocks only keeps its row too; one with nothing at all goes.
    vetra::test::seedSurvey(production(), 5, 0, 0);
    EXPECT_EQ(LarvalArchiving::removeSurvey(production(), 5), Removal::BulletinsInProduction);
    execSql(production(), QStringLiteral("delete from zk740009 where tpidemod = 1 and nrideser = 5"));
    EXPECT_EQ(LarvalArchiving::removeSurvey(production(), 5), Removal::Removed);
    EXPECT_EQ(surveyRowsLeft(5), 0);

    // Another workstation removed survey 8 after it was listed here: nothing is said to be removed.
    vetra::test::seedSurvey(production(), 8, 0, 0);
    execSql(production(), QStringLiteral("delete from zk740009 where tpidemod = 1 and nrideser = 8"));
    vetra::test::onOtherWorkstation(production().params(), QStringLiteral("delete from zk740001 where nridepes = 8"));
    EXPECT_TRUE(vetra::test::refusedAsChanged([&] { LarvalArchiving::removeSurvey(production(), 8); }));
    EXPECT_FALSE(production().inTransaction());
}

// The survey's row as 091 lists it (every survey, by number), read at the survey's number.
vetra::db::AsRead listedSurvey(vetra::db::Query &list, int survey)
{
    vetra::larval::setCampaignRows(list, ArchiveKind::Survey, vetra::larval::CampaignOrder::ByNumber);
    list.open();
    if (!list.locate(QStringLiteral("nridepes"), survey))
        throw std::runtime_error("the survey is not listed");
    return vetra::db::AsRead::fromCurrentRow(list, LarvalArchiving::surveyColumns());
}

TEST_P(LarvalArchivingTest, ASurveyAnotherUserEditedSinceItWasListedIsRefusedWhole)
{
    using Removal = LarvalArchiving::SurveyRemoval;
    const auto surveyRow = [&](int survey) {
        QStringList text;
        for (const QVariantList &row : vetra::test::rowsOf(production(), QStringLiteral("select dsidepes, tpidepes, peamopes, dtinipes, "
                                                                                        "dtfimpes from zk740001 where nridepes = :n"),
                                                           {{QStringLiteral("n"), survey}}))
            for (const QVariant &v : row)
                text << v.toString();
        return text.join(QLatin1Char(' ')).toStdString();
    };
    // Surveys 8 and 9 have nothing left to archive and no treatment names them.
    for (int survey : {8, 9}) {
        vetra::test::seedSurvey(production(), survey, 0, 0);
        execSql(production(), QStringLiteral("delete from zk740009 where tpidemod = 1 and nrideser = %1").arg(survey));
    }
    // As listed and unchanged (its dates and its share as the engine gave them), it goes.
    vetra::db::Query list(production());
    EXPECT_EQ(LarvalArchiving::removeSurvey(production(), 9, listedSurvey(list, 9)), Removal::Removed);
    EXPECT_TRUE(surveyRow(9).empty());

    // Each column the list showed, changed by another workstation after the list was read.
    for (const QString &change : {QStringLiteral("dsidepes = 'LIRAa REVISTO'"), QStringLiteral("tpidepes = 'LI'"),
                                  QStringLiteral("peamopes = 12.5"), QStringLiteral("dtfimpes = dtinipes")}) {
        const vetra::db::AsRead asRead = listedSurvey(list, 8);
        vetra::test::onOtherWorkstation(production().params(), QStringLiteral("update zk740001 set %1 where nridepes = 8").arg(change));
        const auto edited = surveyRow(8);
        EXPECT_TRUE(vetra::test::refusedAsChanged([&] { LarvalArchiving::removeSurvey(production(), 8, asRead); })) << change.toStdString();
        EXPECT_EQ(surveyRow(8), edited) << change.toStdString();
        EXPECT_FALSE(production().inTransaction());
    }
}

TEST_P(LarvalArchivingTest, AnEngineErrorOnTheSurveyRowPassesThroughClassified)
{
    // Survey 5 has nothing left to archive and no treatment names it.
    vetra::test::seedSurvey(production(), 5, 0, 0);
    execSql(production(), QStringLiteral("delete from zk740009 where tpidemod = 1 and nrideser = 5"));
    vetra::test::refuseWrites(production(), QStringLiteral("zk740001"), QStringLiteral("DELETE"));
    try {
        LarvalArchiving::removeSurvey(production(), 5);
        ADD_FAILURE() << "no error";
    } catch (const vetra::db::DbError &e) {
        EXPECT_FALSE(vetra::larval::isForeignKeyViolation(e));
    }
    EXPECT_EQ(countOf(production(), QStringLiteral("select count(*) from zk740001 where nridepes = 5")), 1);
}

// The schema grows: profiles name a kind of profile, a table of its own whose key the profile
// names implicitly (its primary key). Both databases have it, as both hold the whole schema.
void growProfiles(vetra::db::Database &db)
{
    execSql(db, QStringLiteral("create table tipo_perfil (id_tipo_perfil INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(20))"));
    execSql(db, QStringLiteral("alter table UsuarioGrupo add column id_tipo_perfil INTEGER REFERENCES tipo_perfil"));
}

QStringList rowsText(vetra::db::Database &db, const QString &sql)
{
    QStringList rows;
    for (const QVariantList &row : vetra::test::rowsOf(db, sql)) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_P(LarvalArchivingTest, WhatTheCopiedRowsReferToTravelFirstEachParentAfterItsOwn)
{
    growProfiles(production());
    growProfiles(history());
    execSql(production(), QStringLiteral("insert into tipo_perfil (id_tipo_perfil, nome) values (5, 'CAMPO')"));
    execSql(production(), QStringLiteral("insert into tipo_perfil (id_tipo_perfil, nome) values (6, 'SEM USO')"));
    execSql(production(), QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, id_tipo_perfil) values (7, 'AGENTES', 5)"));
    execSql(production(), QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, id_tipo_perfil) values (8, 'SEM USO', 6)"));
    execSql(production(), QStringLiteral("update zk740006 set CodUsuarioGrupo = 7, Id_conselho = 2 where cdauxsan = 41"));
    // The history's own profile 1 is the one the schema brings, already there.
    execSql(production(), QStringLiteral("update zk740006 set CodUsuarioGrupo = 1 where cdauxsan = 51"));
    execSql(history(), QStringLiteral("update UsuarioGrupo set Nome = 'SUPERVISOR DO HISTORICO' where CodUsuarioGrupo = 1"));

    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(rowsText(history(), QStringLiteral("select cdauxsan, CodUsuarioGrupo, Id_conselho from zk740006 order by cdauxsan")),
              (QStringList{QStringLiteral("41|7|2"), QStringLiteral("51|1|")}));
    // Only the rows referred to, each once; a row the history holds stays as it is there.
    EXPECT_EQ(rowsText(history(), QStringLiteral("select CodUsuarioGrupo, Nome, id_tipo_perfil from UsuarioGrupo order by CodUsuarioGrupo")),
              (QStringList{QStringLiteral("1|SUPERVISOR DO HISTORICO|"), QStringLiteral("7|AGENTES|5")}));
    EXPECT_EQ(rowsText(history(), QStringLiteral("select id_tipo_perfil, nome from tipo_perfil")), QStringList{QStringLiteral("5|CAMPO")});
    EXPECT_EQ(surveyRows(history(), 3), (QList<qint64>{1, 6, 18, 18, 6, 1}));

    // The treatment's run finds what it needs in place.
    EXPECT_EQ(runAll(ArchiveKind::Treatment, 6), 0);
}

TEST_P(LarvalArchivingTest, AFailedParentNamesItsTableAndTheStepKeepsNothing)
{
    execSql(production(), QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome) values (7, 'AGENTES')"));
    execSql(production(), QStringLiteral("update zk740006 set CodUsuarioGrupo = 7 where cdauxsan = 41"));
    vetra::test::refuseWrites(history(), QStringLiteral("UsuarioGrupo"));

    LarvalArchiving archiving(production(), history());
    for (int step = 1; step <= 8; ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 3, step), QStringLiteral("S")) << step;
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 3, 9), QStringLiteral("N"));
    EXPECT_TRUE(archiving.lastFailure().startsWith(QStringLiteral("Tabela USUARIOGRUPO: "))) << archiving.lastFailure().toStdString();
    EXPECT_TRUE(archiving.lastFailure().contains(QStringLiteral("recusado"))) << archiving.lastFailure().toStdString();
    EXPECT_EQ(countOf(history(), QStringLiteral("select count(*) from zk740006")), 0);
    EXPECT_EQ(countOf(history(), QStringLiteral("select count(*) from UsuarioGrupo where CodUsuarioGrupo = 7")), 0);

    // The profile goes in, the staff is refused: the step keeps neither, and names the staff.
    vetra::test::allowWrites(history(), QStringLiteral("UsuarioGrupo"));
    vetra::test::refuseWrites(history(), QStringLiteral("zk740006"));
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 3, 9), QStringLiteral("N"));
    EXPECT_TRUE(archiving.lastFailure().startsWith(QStringLiteral("Tabela ZK740006: "))) << archiving.lastFailure().toStdString();
    EXPECT_EQ(countOf(history(), QStringLiteral("select count(*) from UsuarioGrupo where CodUsuarioGrupo = 7")), 0);

    vetra::test::allowWrites(history(), QStringLiteral("zk740006"));
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(countOf(history(), QStringLiteral("select CodUsuarioGrupo from zk740006 where cdauxsan = 41")), 7);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
}

TEST_P(LarvalArchivingTest, TheHistoryMustBeAnotherDatabase)
{
    // A session moved to the history database: both aliases reach the same one.
    vetra::db::Database alsoProduction(QStringLiteral("SQLSRVZZOO_Pesq_mesmo"), m_production->params());
    EXPECT_THROW(LarvalArchiving(production(), alsoProduction), vetra::db::DbError);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 6, 18, 18, 6, 1}));
}

TEST_P(LarvalArchivingTest, OneRunPerCampaignAtATime)
{
    vetra::db::Database other(QStringLiteral("Vetra_ZPDR_outra"), m_production->params());
    {
        const ArchiveLock first(production(), ArchiveKind::Survey, 3);
        ASSERT_TRUE(first.acquired());
        const ArchiveLock second(other, ArchiveKind::Survey, 3);
        EXPECT_FALSE(second.acquired());
        // Another campaign, or the treatment of the same number, is free.
        const ArchiveLock otherCampaign(other, ArchiveKind::Survey, 4);
        EXPECT_TRUE(otherCampaign.acquired());
        const ArchiveLock treatment(other, ArchiveKind::Treatment, 3);
        EXPECT_TRUE(treatment.acquired());
    }
    const ArchiveLock after(other, ArchiveKind::Survey, 3);
    EXPECT_TRUE(after.acquired());
}

TEST_P(LarvalArchivingTest, TwoWorkstationsArchivingOneCampaignAtOnce)
{
    const QList<qint64> before = surveyRows(production(), 3);
    const vetra::db::ConnectionParams historyParams = m_history->params();
    std::atomic<int> ran{0};
    std::atomic<int> refused{0};
    std::atomic<int> failedSteps{0};
    // Each workstation's own connection to the history database, opened and closed on its thread.
    std::vector<std::unique_ptr<vetra::db::Database>> histories;
    for (int i = 0; i < 2; ++i)
        histories.push_back(std::make_unique<vetra::db::Database>(kHistoryAlias + QStringLiteral("_ws%1").arg(i), historyParams));
    {
        vetra::test::Workstations stations(m_production->params(), 2);
        stations.start([&](vetra::db::Database &prod, int index) {
            vetra::db::Database &hist = *histories[size_t(index)];
            struct Close
            {
                vetra::db::Database &db;
                ~Close() { db.close(); }
            } closeAtEnd{hist};
            const ArchiveLock lock(prod, ArchiveKind::Survey, 3);
            if (!lock.acquired()) {
                ++refused;
                return;
            }
            LarvalArchiving archiving(prod, hist);
            for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey); ++step) {
                if (archiving.runStep(ArchiveKind::Survey, 3, step) != QLatin1String("S"))
                    ++failedSteps;
            }
            ++ran;
        });
        stations.finish();
    }
    EXPECT_EQ(failedSteps.load(), 0);
    EXPECT_GE(ran.load(), 1);
    EXPECT_EQ(ran.load() + refused.load(), 2);
    EXPECT_EQ(surveyRows(history(), 3), before);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
}

// The history refuses the rows of table that condition picks (over NEW) and takes the others: a
// step that fails in the middle of its rows.
void refuseSomeRows(vetra::db::Database &db, const QString &table, const QString &condition)
{
    const QString name = table + QStringLiteral("_recusa_algumas");
    if (db.engine() == vetra::db::Engine::Sqlite) {
        db.execDirect(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                          .arg(name, table, condition));
        return;
    }
    db.execDirect(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN IF %2 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$")
                      .arg(name, condition));
    db.execDirect(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, table));
}

void allowAllRows(vetra::db::Database &db, const QString &table)
{
    const QString name = table + QStringLiteral("_recusa_algumas");
    if (db.engine() == vetra::db::Engine::Sqlite) {
        db.execDirect(QStringLiteral("DROP TRIGGER %1").arg(name));
        return;
    }
    db.execDirect(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
    db.execDirect(QStringLiteral("DROP FUNCTION %1()").arg(name));
}

// The road each engine's copies take: production's file attached to the history connection on
// SQLite, COPY streamed from one connection into the other on PostgreSQL.
class LarvalArchivingRoadTest : public LarvalArchivingTest
{
protected:
    LarvalArchiving::Road engineRoad() const
    {
        return GetParam() == vetra::db::Engine::Sqlite ? LarvalArchiving::Road::Attached : LarvalArchiving::Road::Streamed;
    }

    // Whatever a step did or failed to do, both connections are left as they were: on SQLite
    // production's file detached from the history connection and the foreign keys of both on.
    void expectConnectionsAsBefore()
    {
        EXPECT_EQ(scalar(production(), QStringLiteral("select 1")).toInt(), 1);
        EXPECT_EQ(scalar(history(), QStringLiteral("select 1")).toInt(), 1);
        if (GetParam() != vetra::db::Engine::Sqlite)
            return;
        QStringList schemas;
        for (const QVariantList &row : vetra::test::rowsOf(history(), QStringLiteral("PRAGMA database_list")))
            schemas << row.value(1).toString();
        EXPECT_FALSE(schemas.contains(QStringLiteral("expurgo_producao"))) << schemas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(scalar(history(), QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        EXPECT_EQ(scalar(production(), QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }
};

TEST_P(LarvalArchivingRoadTest, EachEngineTakesItsOwnRoadAndLeavesTheConnectionsAsTheyWere)
{
    const QList<qint64> before = surveyRows(production(), 3);
    LarvalArchiving archiving(production(), history());
    for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey); ++step) {
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 3, step), QStringLiteral("S")) << step;
        if (LarvalArchiving::steps(ArchiveKind::Survey).at(step - 1).copy) {
            EXPECT_EQ(archiving.lastRoad(), engineRoad()) << step;
        }
    }
    expectConnectionsAsBefore();
    EXPECT_EQ(surveyRows(history(), 3), before);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(registerRows(history()), registerRows(production()));
}

TEST_P(LarvalArchivingRoadTest, AStepFailingInTheMiddleOfItsRowsKeepsNoneOfThem)
{
    const QList<qint64> before = surveyRows(production(), 3);
    // The exams of the fourth bulletin are refused, the others taken: step 7 fails half-way.
    refuseSomeRows(history(), QStringLiteral("zk740004"), QStringLiteral("NEW.nrideati = 4"));
    LarvalArchiving archiving(production(), history());
    for (int step = 1; step <= 6; ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 3, step), QStringLiteral("S")) << step;
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 3, 7), QStringLiteral("N"));
    EXPECT_EQ(archiving.lastRoad(), engineRoad());
    EXPECT_TRUE(archiving.lastFailure().startsWith(QStringLiteral("Tabela ZK740004: "))) << archiving.lastFailure().toStdString();
    EXPECT_TRUE(archiving.lastFailure().contains(QStringLiteral("recusado"))) << archiving.lastFailure().toStdString();
    EXPECT_EQ(surveyRows(history(), 3), (QList<qint64>{1, 6, 18, 0, 0, 0}));
    EXPECT_EQ(surveyRows(production(), 3), before);
    expectConnectionsAsBefore();

    allowAllRows(history(), QStringLiteral("zk740004"));
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(surveyRows(history(), 3), before);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
    expectConnectionsAsBefore();
}

TEST_P(LarvalArchivingRoadTest, ARunInterruptedInsideAStepStartsAgainFromTheFirstAndEndsWithoutDuplicates)
{
    const QList<qint64> before = surveyRows(production(), 3);
    const QList<qint64> registers = registerRows(production());
    struct Interrupted
    {
    };
    {
        // The program stops inside step 7, its rows written but not committed.
        LarvalArchiving archiving(production(), history());
        for (int step = 1; step <= 6; ++step)
            ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 3, step), QStringLiteral("S")) << step;
        EXPECT_THROW(archiving.runStep(ArchiveKind::Survey, 3, 7, [](qint64) { throw Interrupted{}; }), Interrupted);
    }
    EXPECT_EQ(surveyRows(history(), 3), (QList<qint64>{1, 6, 18, 0, 0, 0}));
    EXPECT_EQ(surveyRows(production(), 3), before);
    expectConnectionsAsBefore();

    // Started again, the run goes from the first step: what the history holds is not copied twice.
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(surveyRows(history(), 3), before);
    EXPECT_EQ(registerRows(history()), registers);
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
    expectConnectionsAsBefore();
}

TEST_P(LarvalArchivingRoadTest, RowsWhoseParentsTheHistoryLacksAreRefusedAndNothingIsKept)
{
    // The properties' step without the bulletins' before it.
    LarvalArchiving archiving(production(), history());
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 3, 5), QStringLiteral("N"));
    EXPECT_EQ(archiving.lastRoad(), engineRoad());
    EXPECT_TRUE(archiving.lastFailure().startsWith(QStringLiteral("Tabela ZK740003: "))) << archiving.lastFailure().toStdString();
    EXPECT_EQ(surveyRows(history(), 3), (QList<qint64>{0, 0, 0, 0, 0, 0}));
    expectConnectionsAsBefore();
}

TEST_P(LarvalArchivingRoadTest, ADeleteOfRowsOthersStillReferToIsRefusedAndKeepsThem)
{
    LarvalArchiving archiving(production(), history());
    for (int step = 1; step <= 14; ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 3, step), QStringLiteral("S")) << step;
    // An exam keyed in after its step ran: the property it belongs to cannot go.
    execSql(production(), QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa) "
                                         "values (3, 1, 1, 2, 1, 3)"));
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 3, 15), QStringLiteral("N"));
    EXPECT_TRUE(archiving.lastFailure().startsWith(QStringLiteral("Tabela ZK740003: "))) << archiving.lastFailure().toStdString();
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 6, 18, 1, 0, 0}));
    expectConnectionsAsBefore();

    // The run again takes the exam along and finishes.
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(surveyRows(history(), 3), (QList<qint64>{1, 6, 18, 19, 6, 1}));
    EXPECT_EQ(surveyRows(production(), 3), (QList<qint64>{1, 0, 0, 0, 0, 0}));
    expectConnectionsAsBefore();
}

// Databases of two engines (production on SQLite, the history on PostgreSQL): the rows go in blocks
// through the program, and a run failed half-way completes when started again.
TEST(LarvalArchivingBlocks, DatabasesOfTwoEnginesMoveTheRowsInBlocks)
{
    auto production = TestDatabase::create(vetra::db::Engine::Sqlite);
    auto history = TestDatabase::create(vetra::db::Engine::Postgres, kHistoryAlias);
    vetra::test::seedLarvalRegisters(production->db());
    vetra::test::seedSurvey(production->db(), 3, 6, 3);
    const auto rowsOfSurvey = [](vetra::db::Database &db) {
        QList<qint64> n;
        for (const char *table : {"zk740001", "zk740002", "zk740003", "zk740004", "zk740005"})
            n << countOf(db, QStringLiteral("select count(*) from %1 where nridepes = 3").arg(QLatin1String(table)));
        return n;
    };
    const QList<qint64> before = rowsOfSurvey(production->db());
    vetra::test::refuseWrites(history->db(), QStringLiteral("zk740004"));
    LarvalArchiving archiving(production->db(), history->db());
    int failed = 0;
    for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey) && failed == 0; ++step) {
        if (archiving.runStep(ArchiveKind::Survey, 3, step) != QLatin1String("S"))
            failed = step;
        EXPECT_EQ(archiving.lastRoad(), LarvalArchiving::Road::Blocks) << step;
    }
    EXPECT_EQ(failed, 7);
    EXPECT_EQ(rowsOfSurvey(history->db()), (QList<qint64>{1, 6, 18, 0, 0}));

    vetra::test::allowWrites(history->db(), QStringLiteral("zk740004"));
    for (int step = 1; step <= LarvalArchiving::lastStep(ArchiveKind::Survey); ++step)
        ASSERT_EQ(archiving.runStep(ArchiveKind::Survey, 3, step), QStringLiteral("S")) << step;
    EXPECT_EQ(rowsOfSurvey(history->db()), before);
    EXPECT_EQ(rowsOfSurvey(production->db()), (QList<qint64>{1, 0, 0, 0, 0}));
    EXPECT_EQ(scalar(history->db(), QStringLiteral("select dtreaati from zk740002 where nridepes = 3 and nrideati = 1")).toDate(),
              QDate(2026, 3, 5));
}

// Production and the history database on one server, whose link falls silent while a step asks
// for its rows: the step fails naming the lost server, as every action does, after one watched wait
// (one probe of the watch, which the silent link holds unanswered), not one per connection; once the
// server answers again the run completes.
class LarvalArchivingSilentServer : public LarvalArchivingTest
{
};

TEST_P(LarvalArchivingSilentServer, ACopyCutByASilentServerEndsWithTheLostServerAfterOneWatchedWait)
{
    const QList<qint64> before = surveyRows(production(), 3);
    vetra::test::Relay relay(m_production->params().port);
    const vetra::test::RelayedConnection relayedProduction(relay, production());
    const vetra::test::RelayedConnection relayedHistory(relay, history());
    const vetra::test::ProbedWaits probed;
    relay.stopAt([](const vetra::test::Relay::Message &m) { return m.type == 'Q' && m.body.startsWith("COPY ("); });
    LarvalArchiving archiving(production(), history());
    EXPECT_EQ(archiving.runStep(ArchiveKind::Survey, 3, 1), QStringLiteral("N"));
    EXPECT_EQ(archiving.lastRoad(), LarvalArchiving::Road::Streamed);
    EXPECT_EQ(archiving.lastFailure(),
              QStringLiteral("Tabela ZK740001: ") + vetra::db::DbError::connectionLostText(production().serverName()));
    EXPECT_EQ(relay.heldUnanswered(), 1);
    relay.resume();
    EXPECT_EQ(runAll(ArchiveKind::Survey, 3), 0);
    EXPECT_EQ(surveyRows(history(), 3), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, LarvalArchivingTest, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LarvalArchivingRoadTest, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Postgres, LarvalArchivingSilentServer, ::testing::Values(vetra::db::Engine::Postgres),
                         vetra::test::engineName);

} // namespace
