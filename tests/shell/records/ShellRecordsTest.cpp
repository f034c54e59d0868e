// The shell's records on both engines: the saves that must hang together (a signature replaced,
// a district's ticks saved) leave everything as it was when a statement fails; the staff
// uniqueness check and the free codes; the administrator's rights; the first published version.

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/records/AccessProfiles.h"
#include "shell/records/ProgramDatabases.h"
#include "shell/records/StaffAccounts.h"
#include "shell/records/StaffParticipations.h"
#include "shell/records/StaffSignatures.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"

using namespace vetra::shell;
using vetra::test::execSql;
using vetra::test::insertGroup;
using vetra::test::insertRights;
using vetra::test::insertStaff;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace {

// Each TEST_P here runs once per database engine given at the suite's instantiation, on the
// connection db() returns.
class ShellRecords : public vetra::test::DbTest
{
protected:
    // An absent row reads as an invalid QVariant, which converts to an empty QByteArray.
    QByteArray signatureOf(int district, int code)
    {
        return scalar(db(), QStringLiteral("select imagen from assinatura where nridedis = :d and cdauxsan = :c"),
                      {{QStringLiteral("d"), district}, {QStringLiteral("c"), code}})
            .toByteArray();
    }

    // The person's signature as a screen reads it: nothing when there is none.
    std::optional<vetra::db::AsRead> shownSignature(int district, int code)
    {
        // The snapshot returned is what replace later compares against the stored row to see
        // whether another connection changed it in between.
        vetra::db::Query q(db());
        StaffSignatures::openSignature(q, district, code);
        if (q.isEmpty())
            return std::nullopt;
        return vetra::db::AsRead::fromCurrentRow(q, {QStringLiteral("imagen")});
    }

    // The codes of the people with a row for the course, with their row keys.
    QList<QVariantList> courseRows(int course)
    {
        // Ordering by the row key makes the list comparable with a fixed expected list.
        return rowsOf(db(),
                      QStringLiteral("select CodUsuarioCurso, cdauxsan from UsuarioCurso where CodCurso = :c "
                                     "order by CodUsuarioCurso"),
                      {{QStringLiteral("c"), course}});
    }
};

TEST_P(ShellRecords, ASignatureIsReplacedWholeOrNotAtAll)
{
    // The first call finds no signature (shownSignature gives nullopt) and inserts. The second
    // replaces, and the count of one shows the old row is not kept beside the new one.
    StaffSignatures::replace(db(), 0, 5, QByteArray("first"), shownSignature(0, 5));
    StaffSignatures::replace(db(), 0, 5, QByteArray("second"), shownSignature(0, 5));
    EXPECT_EQ(signatureOf(0, 5), QByteArray("second"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from assinatura")).toInt(), 1);

    // The old signature goes only together with the new one coming in.
    vetra::test::refuseWrites(db(), QStringLiteral("assinatura"));
    // The throw must leave "second" in place and no transaction open, so the delete of the old
    // image is undone with the failed insert.
    EXPECT_ANY_THROW(StaffSignatures::replace(db(), 0, 5, QByteArray("third"), shownSignature(0, 5)));
    EXPECT_EQ(signatureOf(0, 5), QByteArray("second"));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ShellRecords, TicksAddAndRemoveOnlyTheirDistrictsRowsOfTheChoice)
{
    execSql(db(), QStringLiteral("insert into Curso (CodCurso, Nome) values (1, 'A'), (2, 'B')"));
    // Rows 0 and 2 taken: the first new row takes 1, the next 3.
    execSql(db(), QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values "
                                 "(0, 5, 0, 1), (2, 6, 1000, 1), (4, 5, 0, 2)"));
    // The course participation table describes which table and columns the generic participation
    // calls work on.
    const ParticipationTable courses = StaffParticipations::courses();
    // Codes 0, 2 and 4 are taken, so 1 is the lowest free one.
    EXPECT_EQ(StaffParticipations::lowestFreeCode(db(), courses), 1);
    // Person 6 has a course-1 row too, but in district 1000, so only person 5 of district 0
    // counts.
    EXPECT_EQ(StaffParticipations::peopleWithRows(db(), courses, 0, {1}),
              (QSet<StaffParticipations::Person>{{5, 0}}));

    // Person 5 unticked, 7 and 8 ticked, person 9 left unticked without a row.
    StaffParticipations::save(db(), courses, 0, {1},
                              {{{5, 0}, false, true}, {{7, 0}, true, false}, {{8, 0}, true, false}, {{9, 0}, false, false}},
                              [&] { return StaffParticipations::lowestFreeCode(db(), courses); });
    // Each change pairs a person with whether they are ticked now and whether they had a row. The
    // delete of person 5 runs before the inserts and the code callback is asked afresh each time,
    // so 7 takes the freed 0 and 8 takes 1. Person 9 gets no row, and person 6 of district 1000 is
    // untouched.
    EXPECT_EQ(courseRows(1), (QList<QVariantList>{{0, 7}, {1, 8}, {2, 6}}));
    // The other course's row of person 5 stays.
    EXPECT_EQ(courseRows(2), (QList<QVariantList>{{4, 5}}));
}

TEST_P(ShellRecords, AFailedTickSaveLeavesEveryRowAsItWas)
{
    execSql(db(), QStringLiteral("insert into Curso (CodCurso, Nome) values (1, 'A')"));
    execSql(db(), QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values "
                                 "(0, 5, 0, 1)"));
    // From here every write to UsuarioCurso fails, so the first insert of the save throws.
    vetra::test::refuseWrites(db(), QStringLiteral("UsuarioCurso"));
    const ParticipationTable courses = StaffParticipations::courses();
    // The delete of person 5 comes first and goes through; the insert of 7 fails.
    EXPECT_ANY_THROW(StaffParticipations::save(db(), courses, 0, {1}, {{{5, 0}, false, true}, {{7, 0}, true, false}},
                                               [&] { return StaffParticipations::lowestFreeCode(db(), courses); }));
    // Person 5's row is back, so the delete that went through was rolled back together with the
    // failed insert.
    EXPECT_EQ(courseRows(1), (QList<QVariantList>{{0, 5}}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ShellRecords, ANameOrLoginIsTakenOnlyByAnActiveRowOfTheDistrict)
{
    insertStaff(db(), {5, 1000, QStringLiteral("ana"), QStringLiteral("Ana Souza")});
    // The fifth field "E" marks Bia as excluded, and the cases show an excluded row never counts
    // as taken.
    insertStaff(db(), {6, 1000, QStringLiteral("bia"), QStringLiteral("Bia Lima"), QStringLiteral("E")});
    insertStaff(db(), {7, 2000, QStringLiteral("caio"), QStringLiteral("Caio Reis")});
    // Names and logins match regardless of case ("ANA SOUZA", "Ana"). A value is taken only in its
    // own district and only in the column asked about.
    const struct
    {
        StaffAccounts::UniqueColumn column;
        const char *value;
        int district;
        bool taken;
    } cases[] = {
        {StaffAccounts::UniqueColumn::FullName, "ANA SOUZA", 1000, true},
        {StaffAccounts::UniqueColumn::Login, "Ana", 1000, true},
        {StaffAccounts::UniqueColumn::Login, "ana", 2000, false},
        {StaffAccounts::UniqueColumn::FullName, "Bia Lima", 1000, false}, // excluded
        {StaffAccounts::UniqueColumn::Login, "caio", 2000, true},
        {StaffAccounts::UniqueColumn::FullName, "caio", 2000, false},     // a login, not a name
    };
    for (const auto &c : cases)
        EXPECT_EQ(StaffAccounts::taken(db(), c.column, QString::fromUtf8(c.value), c.district), c.taken) << c.value;
}

TEST_P(ShellRecords, TheLowestFreeStaffCodeStartsAtOne)
{
    // An empty table gives 1, not 0.
    EXPECT_EQ(StaffAccounts::lowestFreeCode(db()), 1);
    insertStaff(db(), {1, 0, QStringLiteral("a"), QStringLiteral("A")});
    insertStaff(db(), {2, 1000, QStringLiteral("b"), QStringLiteral("B")});
    insertStaff(db(), {4, 0, QStringLiteral("c"), QStringLiteral("C")});
    // Codes 1, 2 and 4 are taken across districts 0 and 1000, so codes are counted over all
    // districts and 3 is the first gap.
    EXPECT_EQ(StaffAccounts::lowestFreeCode(db()), 3);
    EXPECT_TRUE(StaffAccounts::codeTaken(db(), 2));
    EXPECT_FALSE(StaffAccounts::codeTaken(db(), 3));
}

TEST_P(ShellRecords, AProfileGetsEveryRightOnTheNamedFormsOnly)
{
    // The profile and its rights are written in one transaction and committed before anything is
    // read back.
    vetra::db::Transaction tx(db());
    const int profile = AccessProfiles::createProfile(db(), QStringLiteral("TESTE"), QStringLiteral("d"),
                                                      QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    AccessProfiles::grantEveryRight(db(), profile, {QStringLiteral("TfrmUsuario"), QStringLiteral("TfrmPerfil")});
    tx.commit();
    // A new profile is stored active: ind_inativo holds "NAO".
    EXPECT_EQ(scalar(db(), QStringLiteral("select ind_inativo from UsuarioGrupo where CodUsuarioGrupo = :g"),
                     {{QStringLiteral("g"), profile}})
                  .toString(),
              QStringLiteral("NAO"));
    // Concatenating the five right columns gives one string per form; five "SIM" values give
    // "SIMSIMSIMSIMSIM".
    const QList<QVariantList> granted =
        rowsOf(db(),
               QStringLiteral("select b.NomeReal, a.Inserir || a.Alterar || a.Excluir || a.Consultar || a.Visualizar "
                              "from UsuarioGrupoFrm a join formulario b on (a.CodFormulario = b.CodFormulario) "
                              "where a.CodUsuarioGrupo = :g order by b.NomeReal"),
               {{QStringLiteral("g"), profile}});
    ASSERT_FALSE(granted.isEmpty());
    QSet<QString> forms;
    for (const QVariantList &row : granted) {
        forms.insert(row.at(0).toString());
        EXPECT_EQ(row.at(1).toString(), QStringLiteral("SIMSIMSIMSIMSIM"));
    }
    EXPECT_EQ(forms, (QSet<QString>{QStringLiteral("TfrmPerfil"), QStringLiteral("TfrmUsuario")}));
    // The menu reads the same rows back.
    EXPECT_EQ(AccessProfiles::menuRights(db(), profile).size(), granted.size());
}

// A second workstation changes or deletes a row this one read (a profile, a rights row, an
// agent, the own password, a signature, a person's tick): this one's change or delete is refused
// whole and the stored rows are the other's.
TEST_P(ShellRecords, ARowAnotherWorkstationChangedSinceItWasReadIsNotWrittenOver)
{
    // Each case its own rows: a case that fails leaves the next one as it was.
    insertGroup(db(), 3, QStringLiteral("CAMPO"));
    // Profile 3 gets two rights rows that the first two cases delete, and profile 4 is the one the
    // rename case deletes.
    insertGroup(db(), 4, QStringLiteral("LABORATORIO"));
    insertRights(db(), 3, 602, QStringLiteral("SIM"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    insertRights(db(), 3, 121, QStringLiteral("SIM"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    insertStaff(db(), {5, 0, QStringLiteral("ana"), QStringLiteral("Ana Souza")});
    insertStaff(db(), {7, 0, QStringLiteral("bia"), QStringLiteral("Bia Lima")});
    insertStaff(db(), {8, 0, QStringLiteral("caio"), QStringLiteral("Caio Reis")});
    execSql(db(), QStringLiteral("insert into Curso (CodCurso, Nome) values (1, 'A'), (2, 'B')"));
    execSql(db(), QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values "
                                 "(0, 5, 0, 1), (1, 5, 0, 2), (2, 7, 0, 2)"));
    // Signatures exist for persons 5 and 7 but not 8, so the three signature cases cover a change,
    // a delete and a row appearing.
    StaffSignatures::replace(db(), 0, 5, QByteArray("first"), std::nullopt);
    StaffSignatures::replace(db(), 0, 7, QByteArray("first"), std::nullopt);
    // A second connection to the same database under its own name. Its statements run between this
    // connection's read and its write.
    vetra::db::Database other(QStringLiteral("Vetra_ZPDR_2"), testDb().params());

    // Snapshots every column of the first row of the query as read, so a write can be checked
    // against it.
    const auto rowOf = [this](const QString &sql) {
        vetra::db::Query q(db());
        q.setSql(sql);
        q.open();
        return vetra::db::AsRead::fromCurrentRow(q, q.fieldNames());
    };
    // Reads the columns of the agent row that a concurrent change is to be seen in.
    const auto agentRead = [&](int code) {
        return rowOf(QStringLiteral("select nmauxsan, tpvinsan, cdatisan from zk740006 where cdauxsan = %1").arg(code));
    };
    // storedPassword fills the snapshot through its out parameter, for person 5 of district 0.
    const auto passwordRead = [this] {
        vetra::db::AsRead r;
        StaffAccounts::storedPassword(db(), 0, 5, &r);
        return r;
    };
    // New values for person 7, whose stored name is "bia". The other connection changes cdatisan
    // first, so the update must be refused.
    StaffAccounts::Agent agent;
    agent.nridedis = 0;
    agent.cdauxsan = 7;
    agent.nmauxsan = QStringLiteral("beatriz");
    agent.tpvinsan = QStringLiteral("E");
    agent.cdatisan = QStringLiteral("OPE");
    const ParticipationTable courses = StaffParticipations::courses();
    const auto lowest = [&] { return StaffParticipations::lowestFreeCode(db(), courses); };

    // read performs the screen's read at once and returns the write to run later. That lets the
    // other connection's statement land in between. stored is compared as a string, so an expected
    // 1 matches a count read back as "1".
    struct Case
    {
        const char *what;
        std::function<std::function<void()>()> read; // reads as the screen does; the write to make
        const char *otherSql;
        const char *storedSql;
        QVariant stored;
    };
    const Case cases[] = {
        {"rights row changed before its delete", [&] {
             // The init-capture takes the snapshot when read runs, restricted to the right
             // columns, so the row the other connection changes afterwards no longer matches it.
             return [=, this, r = rowOf(QStringLiteral("select * from UsuarioGrupoFrm where CodUsuarioGrupoFrm = 60203"))
                                      .only(AccessProfiles::rightColumns())] { AccessProfiles::deleteRight(db(), 60203, r); };
         },
         "update UsuarioGrupoFrm set Excluir = 'SIM' where CodUsuarioGrupoFrm = 60203",
         "select Excluir from UsuarioGrupoFrm where CodUsuarioGrupoFrm = 60203", QStringLiteral("SIM")},
        {"rights row deleted", [&] {
             return [=, this, r = rowOf(QStringLiteral("select * from UsuarioGrupoFrm where CodUsuarioGrupoFrm = 12103"))
                                      .only(AccessProfiles::rightColumns())] { AccessProfiles::deleteRight(db(), 12103, r); };
         },
         "delete from UsuarioGrupoFrm where CodUsuarioGrupoFrm = 12103",
         "select count(*) from UsuarioGrupoFrm where CodUsuarioGrupo = 3", 1},
        {"profile renamed before its delete", [&] {
             // The profile delete compares Nome and Descricao, and the other connection renames
             // Nome.
             return [=, this, r = rowOf(QStringLiteral("select Nome, Descricao from UsuarioGrupo where CodUsuarioGrupo = 4"))] {
                 AccessProfiles::deleteProfile(db(), 4, r);
             };
         },
         "update UsuarioGrupo set Nome = 'LAB' where CodUsuarioGrupo = 4",
         "select Nome from UsuarioGrupo where CodUsuarioGrupo = 4", QStringLiteral("LAB")},
        {"agent changed", [&] { return [=, this, r = agentRead(7)] { StaffAccounts::updateAgent(db(), agent, r); }; },
         "update zk740006 set cdatisan = 'SUP' where cdauxsan = 7",
         "select nmauxsan || cdatisan from zk740006 where cdauxsan = 7", QStringLiteral("biaSUP")},
        {"agent renamed before the exclusion", [&] { return [=, this, r = agentRead(8)] { StaffAccounts::excludeAgent(db(), 0, 8, r); }; },
         "update zk740006 set nmauxsan = 'cai' where cdauxsan = 8",
         "select nmauxsan || Controle from zk740006 where cdauxsan = 8", QStringLiteral("caiA")},
        {"password changed", [&] {
             // The snapshot holds the stored hash as read; the other connection then writes
             // "hash-b".
             return [=, this, r = passwordRead()] { StaffAccounts::changePassword(db(), 5, 0, QStringLiteral("hash-a"), r); };
         },
         "update zk740006 set cdsensan = 'hash-b' where cdauxsan = 5",
         "select cdsensan from zk740006 where cdauxsan = 5", QStringLiteral("hash-b")},
        {"signature replaced", [&] {
             return [=, this, r = shownSignature(0, 5)] { StaffSignatures::replace(db(), 0, 5, QByteArray("mine"), r); };
         },
         "update assinatura set imagen = NULL where cdauxsan = 5", "select count(*) from assinatura where imagen is null", 1},
        {"signature deleted", [&] {
             return [=, this, r = shownSignature(0, 7)] { StaffSignatures::replace(db(), 0, 7, QByteArray("mine"), r); };
         },
         "delete from assinatura where cdauxsan = 7", "select count(*) from assinatura where cdauxsan = 7", 0},
        {"signature stored since none was", [&] {
             // shownSignature returns nullopt here since person 8 has none. The replace must still
             // be refused once the other connection has inserted a row.
             return [=, this, r = shownSignature(0, 8)] { StaffSignatures::replace(db(), 0, 8, QByteArray("mine"), r); };
         },
         "insert into assinatura (cdauxsan, nridedis) values (8, 0)",
         "select count(*) from assinatura where cdauxsan = 8 and imagen is null", 1},
        // Person 5 unticked here and 7 ticked there: the walk writes neither.
        {"person ticked since the list was read", [&] {
             return [=, this] {
                 StaffParticipations::save(db(), courses, 0, {1}, {{{5, 0}, false, true}, {{7, 0}, false, false}}, lowest);
             };
         },
         "insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values (3, 7, 0, 1)",
         "select count(*) from UsuarioCurso where CodCurso = 1", 2},
        {"person unticked since the list was read", [&] {
             // Persons 5 and 7 both had course-2 rows, and the save would delete 7's. The other
             // connection deletes 5's row first, so the refusal leaves 7's row as the only one.
             return [=, this] {
                 StaffParticipations::save(db(), courses, 0, {2}, {{{5, 0}, true, true}, {{7, 0}, false, true}}, lowest);
             };
         },
         "delete from UsuarioCurso where cdauxsan = 5 and CodCurso = 2", "select cdauxsan from UsuarioCurso where CodCurso = 2", 7},
    };
    // Each case reads, lets the other connection write, and expects the write refused as a changed
    // row. No transaction may be left open, and the stored value must be the other connection's.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::function<void()> write = c.read();
        execSql(other, QString::fromLatin1(c.otherSql));
        EXPECT_TRUE(vetra::test::refusedAsChanged(write));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(scalar(db(), QString::fromLatin1(c.storedSql)).toString(), c.stored.toString());
    }
}

TEST_P(ShellRecords, TheFirstVersionIsPublishedOnlyIntoAnEmptyTable)
{
    // With no version stored the call returns an empty QString.
    EXPECT_EQ(ProgramDatabases::publishedVersion(db()), QString());
    EXPECT_TRUE(ProgramDatabases::publishFirstVersion(db(), 18, QStringLiteral("Versão 18"), QDateTime::currentDateTime()));
    // The table already holds version 18, so a second publish returns false and the stored version
    // stays "18".
    EXPECT_FALSE(ProgramDatabases::publishFirstVersion(db(), 19, QStringLiteral("Versão 19"), QDateTime::currentDateTime()));
    EXPECT_EQ(ProgramDatabases::publishedVersion(db()), QStringLiteral("18"));
}

// Runs every ShellRecords test on each engine allEngines lists, named by engineName in the test
// output.
INSTANTIATE_TEST_SUITE_P(Engines, ShellRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
