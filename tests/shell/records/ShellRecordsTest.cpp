// The shell's records on both engines: the saves that must hang together (a signature replaced,
// a district's ticks saved) leave everything as it was when a statement fails; the staff
// uniqueness check and the free codes; the administrator's rights; the first published version.

#include "platform/db/Transaction.h"
#include "shell/records/AccessProfiles.h"
#include "shell/records/ProgramDatabases.h"
#include "shell/records/StaffAccounts.h"
#include "shell/records/StaffParticipations.h"
#include "shell/records/StaffSignatures.h"
#include "support/StaffFixture.h"

using namespace vetra::shell;
using vetra::test::execSql;
using vetra::test::insertStaff;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace {

class ShellRecords : public vetra::test::DbTest
{
protected:
    QByteArray signatureOf(int district, int code)
    {
        return scalar(db(), QStringLiteral("select imagen from assinatura where nridedis = :d and cdauxsan = :c"),
                      {{QStringLiteral("d"), district}, {QStringLiteral("c"), code}})
            .toByteArray();
    }

    // The codes of the people with a row for the course, with their row keys.
    QList<QVariantList> courseRows(int course)
    {
        return rowsOf(db(),
                      QStringLiteral("select CodUsuarioCurso, cdauxsan from UsuarioCurso where CodCurso = :c "
                                     "order by CodUsuarioCurso"),
                      {{QStringLiteral("c"), course}});
    }
};

TEST_P(ShellRecords, ASignatureIsReplacedWholeOrNotAtAll)
{
    StaffSignatures::replace(db(), 0, 5, QByteArray("first"));
    StaffSignatures::replace(db(), 0, 5, QByteArray("second"));
    EXPECT_EQ(signatureOf(0, 5), QByteArray("second"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from assinatura")).toInt(), 1);

    // The old signature goes only together with the new one coming in.
    vetra::test::refuseWrites(db(), QStringLiteral("assinatura"));
    EXPECT_ANY_THROW(StaffSignatures::replace(db(), 0, 5, QByteArray("third")));
    EXPECT_EQ(signatureOf(0, 5), QByteArray("second"));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ShellRecords, TicksAddAndRemoveOnlyTheirDistrictsRowsOfTheChoice)
{
    execSql(db(), QStringLiteral("insert into Curso (CodCurso, Nome) values (1, 'A'), (2, 'B')"));
    // Rows 0 and 2 taken: the first new row takes 1, the next 3.
    execSql(db(), QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values "
                                 "(0, 5, 0, 1), (2, 6, 1000, 1), (4, 5, 0, 2)"));
    const ParticipationTable courses = StaffParticipations::courses();
    EXPECT_EQ(StaffParticipations::lowestFreeCode(db(), courses), 1);
    EXPECT_EQ(StaffParticipations::peopleWithRows(db(), courses, 0, {1}),
              (QSet<StaffParticipations::Person>{{5, 0}}));

    // Person 5 unticked, 7 and 8 ticked, person 9 left unticked without a row.
    StaffParticipations::save(db(), courses, 0, {1}, {{{5, 0}, false}, {{7, 0}, true}, {{8, 0}, true}, {{9, 0}, false}},
                              [&] { return StaffParticipations::lowestFreeCode(db(), courses); });
    EXPECT_EQ(courseRows(1), (QList<QVariantList>{{0, 7}, {1, 8}, {2, 6}}));
    // The other course's row of person 5 stays.
    EXPECT_EQ(courseRows(2), (QList<QVariantList>{{4, 5}}));
}

TEST_P(ShellRecords, AFailedTickSaveLeavesEveryRowAsItWas)
{
    execSql(db(), QStringLiteral("insert into Curso (CodCurso, Nome) values (1, 'A')"));
    execSql(db(), QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values "
                                 "(0, 5, 0, 1)"));
    vetra::test::refuseWrites(db(), QStringLiteral("UsuarioCurso"));
    const ParticipationTable courses = StaffParticipations::courses();
    // The delete of person 5 comes first and goes through; the insert of 7 fails.
    EXPECT_ANY_THROW(StaffParticipations::save(db(), courses, 0, {1}, {{{5, 0}, false}, {{7, 0}, true}},
                                               [&] { return StaffParticipations::lowestFreeCode(db(), courses); }));
    EXPECT_EQ(courseRows(1), (QList<QVariantList>{{0, 5}}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ShellRecords, ANameOrLoginIsTakenOnlyByAnActiveRowOfTheDistrict)
{
    insertStaff(db(), {5, 1000, QStringLiteral("ana"), QStringLiteral("Ana Souza")});
    insertStaff(db(), {6, 1000, QStringLiteral("bia"), QStringLiteral("Bia Lima"), QStringLiteral("E")});
    insertStaff(db(), {7, 2000, QStringLiteral("caio"), QStringLiteral("Caio Reis")});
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
    EXPECT_EQ(StaffAccounts::lowestFreeCode(db()), 1);
    insertStaff(db(), {1, 0, QStringLiteral("a"), QStringLiteral("A")});
    insertStaff(db(), {2, 1000, QStringLiteral("b"), QStringLiteral("B")});
    insertStaff(db(), {4, 0, QStringLiteral("c"), QStringLiteral("C")});
    EXPECT_EQ(StaffAccounts::lowestFreeCode(db()), 3);
    EXPECT_TRUE(StaffAccounts::codeTaken(db(), 2));
    EXPECT_FALSE(StaffAccounts::codeTaken(db(), 3));
}

TEST_P(ShellRecords, AProfileGetsEveryRightOnTheNamedFormsOnly)
{
    vetra::db::Transaction tx(db());
    const int profile = AccessProfiles::createProfile(db(), QStringLiteral("TESTE"), QStringLiteral("d"),
                                                      QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    AccessProfiles::grantEveryRight(db(), profile, {QStringLiteral("TfrmUsuario"), QStringLiteral("TfrmPerfil")});
    tx.commit();
    EXPECT_EQ(scalar(db(), QStringLiteral("select ind_inativo from UsuarioGrupo where CodUsuarioGrupo = :g"),
                     {{QStringLiteral("g"), profile}})
                  .toString(),
              QStringLiteral("NAO"));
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

TEST_P(ShellRecords, TheFirstVersionIsPublishedOnlyIntoAnEmptyTable)
{
    EXPECT_EQ(ProgramDatabases::publishedVersion(db()), QString());
    EXPECT_TRUE(ProgramDatabases::publishFirstVersion(db(), 18, QStringLiteral("Versão 18"), QDateTime::currentDateTime()));
    EXPECT_FALSE(ProgramDatabases::publishFirstVersion(db(), 19, QStringLiteral("Versão 19"), QDateTime::currentDateTime()));
    EXPECT_EQ(ProgramDatabases::publishedVersion(db()), QStringLiteral("18"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShellRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
