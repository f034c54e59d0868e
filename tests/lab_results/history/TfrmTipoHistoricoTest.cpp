// "404 - Tipo de Histórico " through its widgets, on both engines.

#include "support/ScreenTest.h"

#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "framework/ScreenRegistry.h"
#include "lab_results/LabResultsScreens.h"
#include "lab_results/history/TfrmTipoHistorico.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

// Screen-level fixture for the history-type catalogue. The helpers find widgets by object name and
// read or seed the tables the screen uses.
class TipoHistoricoScreen : public vetra::test::ScreenDbTest
{
protected:
    vetra::ui::DbEdit *nome(TfrmTipoHistorico &screen) { return child<vetra::ui::DbEdit>(&screen, QStringLiteral("dbeNome")); }
    vetra::ui::DbComboBox *flag(TfrmTipoHistorico &screen)
    {
        return child<vetra::ui::DbComboBox>(&screen, QStringLiteral("dbcUltimaOcorrencia"));
    }
    // locate moves the main query onto the row with that code. An ASSERT inside this void helper
    // leaves only the helper, so the calling test keeps going after a failed locate.
    void select(TfrmTipoHistorico &screen, int code)
    {
        ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("CodTipoHistorico"), code));
    }
    // Row count of the catalogue. The refusal test expects the fixture's 14 rows to be unchanged
    // after a refused save.
    int types() { return scalar(db(), QStringLiteral("select count(*) from TipoHistorico")).toInt(); }
    // Inserts one animal-history row whose tpocorlaudo and CodTipoHistorico are both type, so that
    // type counts as used by an occurrence.
    void addOccurrence(int type)
    {
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                               "tpocorlaudo, CodTipoHistorico) values (1, '3A77', 77, 3000, 9, :t, :t)"),
                {{QStringLiteral("t"), type}});
    }
    // A district user whose staff row is of unit `unit`.
    void logInDistrictUser(const QVariant &unit)
    {
        // Only staff 601 is created here. Setting its Distrito to unit, which may be null, decides
        // what the screen and the registry allow after logIn.
        vetra::test::insertStaff(db(), vetra::test::Staff{601, 3000, QStringLiteral("ZE"), QStringLiteral("ZE")});
        execSql(db(), QStringLiteral("update zk740006 set Distrito = :d where cdauxsan = 601"), {{QStringLiteral("d"), unit}});
        vetra::test::logIn(601, QStringLiteral("ZE"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"));
    }
};

TEST_P(TipoHistoricoScreen, NewTypeTakesTheHighestCodePlusOneWithItsInsertAudit)
{
    struct Case
    {
        bool emptyCatalogue;
        int expected;
    };
    // The fixture catalogue yields code 14 and an empty one yields 1. The deleting case must come
    // second, because the delete persists for the rest of the test.
    for (const Case &c : {Case{false, 14}, Case{true, 1}}) {
        SCOPED_TRACE(c.expected);
        if (c.emptyCatalogue)
            execSql(db(), QStringLiteral("delete from TipoHistorico"));
        recorder->clear();
        TfrmTipoHistorico screen;
        show(screen);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("404 - Tipo de Histórico "));
        // The server clock is read before saving, so InseridoEm is compared with the database's
        // time and not the local machine's.
        const QDateTime before = db().serverNow();
        clickAction(&screen, QStringLiteral("actNovo"));
        EXPECT_EQ(QApplication::focusWidget(), nome(screen));
        typeText(nome(screen), QStringLiteral("Adotado"));
        typeText(child<vetra::ui::DbMemo>(&screen, QStringLiteral("DBMemo1")), QStringLiteral("Levado por outra família"));
        // Index 1 is stored as "NÃO" here, while index 0 is stored as "SIM" in the change test.
        flag(screen)->setCurrentIndex(1);
        clickAction(&screen, QStringLiteral("actGravar"));

        const auto rows = rowsOf(db(),
                                 QStringLiteral("select Nome, Descricao, UltimaOcorrencia, InseridoPor, InseridoEm, "
                                                "ModificadoPor from TipoHistorico where CodTipoHistorico = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Adotado"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Levado por outra família"));
        EXPECT_EQ(rows[0][2].toString(), QStringLiteral("NÃO"));
        EXPECT_EQ(rows[0][3].toInt(), 77);
        EXPECT_GE(rows[0][4].toDateTime(), before);
        // A fresh insert fills only the insert audit pair; ModificadoPor stays null.
        EXPECT_TRUE(rows[0][5].isNull());
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
        // After a successful save, the query is back in Browse and no transaction is left open.
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_P(TipoHistoricoScreen, SaveRefusesAMissingNameOrClosingFlagAndWritesNothing)
{
    struct Case
    {
        QString name;
        int flagIndex;
        QString message;
        const char *focus;
    };
    // A name of spaces is refused the same way as an empty one. A flag index of -1, meaning
    // nothing chosen, is refused with focus sent to the combo.
    const Case cases[] = {
        {QString(), 0, QStringLiteral("Falta digitar o nome da ocorrência."), "dbeNome"},
        {QStringLiteral("   "), 0, QStringLiteral("Falta digitar o nome da ocorrência."), "dbeNome"},
        {QStringLiteral("Adotado"), -1,
         QStringLiteral("Selecione SIM, para ocorrência que finaliza o registro e NÂO para os demais casos."),
         "dbcUltimaOcorrencia"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        TfrmTipoHistorico screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        // Nothing is typed for the empty-name case, while the spaces case does type its three
        // blanks.
        if (!c.name.isEmpty())
            typeText(nome(screen), c.name);
        flag(screen)->setCurrentIndex(c.flagIndex);
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // The record stays in Insert, so the user can correct it, and the count proves nothing was
        // written.
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
        EXPECT_EQ(types(), 14);
    }
}

TEST_P(TipoHistoricoScreen, ChangeKeepsTheInsertAuditAndSetsTheChangePair)
{
    // A known InseridoPor lets the test show that an edit leaves the insert audit alone. Row 7's
    // InseridoEm is expected to stay null.
    execSql(db(), QStringLiteral("update TipoHistorico set InseridoPor = 5 where CodTipoHistorico = 7"));
    TfrmTipoHistorico screen;
    show(screen);
    select(screen, 7);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // The cursor goes to the end without selecting, so the typed text is appended: "Mudou-se"
    // becomes "Mudou-se de cidade".
    nome(screen)->end(false);
    typeText(nome(screen), QStringLiteral(" de cidade"));
    flag(screen)->setCurrentIndex(0);
    clickAction(&screen, QStringLiteral("actGravar"));
    const auto rows = rowsOf(db(), QStringLiteral("select Nome, UltimaOcorrencia, InseridoPor, InseridoEm, ModificadoPor, "
                                                  "ModificadoEm from TipoHistorico where CodTipoHistorico = 7"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Mudou-se de cidade"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("SIM"));
    EXPECT_EQ(rows[0][2].toInt(), 5);
    EXPECT_TRUE(rows[0][3].isNull());
    EXPECT_EQ(rows[0][4].toInt(), 77);
    EXPECT_TRUE(rows[0][5].toDateTime().isValid());
}

TEST_P(TipoHistoricoScreen, ChangeOnAnEmptyCatalogueFindsNoRecord)
{
    execSql(db(), QStringLiteral("delete from TipoHistorico"));
    TfrmTipoHistorico screen;
    show(screen);
    // With no rows there is nothing to edit. The screen reports it as an info message and never
    // leaves Browse.
    clickAction(&screen, QStringLiteral("actAlterar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro não encontrado.")});
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
}

TEST_P(TipoHistoricoScreen, DeleteAsksAndIsRefusedForATypeAnOccurrenceUses)
{
    // Makes type 6 used by an occurrence. Its case queues no answers, because the refusal comes
    // without a confirmation question.
    addOccurrence(6);
    struct Case
    {
        int code;
        QList<vetra::ui::MessageService::Button> answers;
        QStringList messages;
        bool gone;
    };
    const QString inUse = QStringLiteral("Este registro não pode ser excluído. Ele já foi usado como ocorrência do "
                                         "histórico do animal. \rOperação cancelada.");
    // Type 9 is asked about twice. Answering No keeps the row and Yes removes it, and the question
    // names both the code and the name.
    const Case cases[] = {
        {6, {}, {inUse}, false},
        {9, {QMessageBox::No},
         {QStringLiteral("Você esta preste a excluir definitivamente o registro nº: 9 - Recusa. \r Deseje continuar?")},
         false},
        {9, {QMessageBox::Yes},
         {QStringLiteral("Você esta preste a excluir definitivamente o registro nº: 9 - Recusa. \r Deseje continuar?")},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        recorder->clear();
        // Queued answers are used up by the confirmation box, in order.
        for (auto a : c.answers)
            recorder->answer(a);
        TfrmTipoHistorico screen;
        show(screen);
        select(screen, c.code);
        clickAction(&screen, QStringLiteral("actDeletar"));
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from TipoHistorico where CodTipoHistorico = :c"),
                         {{QStringLiteral("c"), c.code}})
                      .toInt(),
                  c.gone ? 0 : 1);
    }
}

TEST_P(TipoHistoricoScreen, OnlyLaboratoryAndCentralUsersWrite)
{
    struct Case
    {
        QVariant unit;
        bool writes;
    };
    // District unit 3 and a null unit both get a read-only screen, and unit 10 may write.
    // Refreshing stays enabled in every case.
    for (const Case &c : {Case{3, false}, Case{QVariant(), false}, Case{10, true}}) {
        SCOPED_TRACE(c.unit.toString().toStdString());
        // Emptying the staff table each round leaves user 601 as the only row, as
        // logInDistrictUser recreates it.
        execSql(db(), QStringLiteral("delete from zk740006"));
        logInDistrictUser(c.unit);
        TfrmTipoHistorico screen;
        show(screen);
        for (const char *action : {"actNovo", "actAlterar", "actDeletar"})
            EXPECT_EQ(vetra::test::actionEnabled(&screen, QString::fromLatin1(action)), c.writes) << action;
        EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actAtualizar")));
    }
}

TEST_P(TipoHistoricoScreen, TheRegistryOpensTheLaboratoryScreensForLaboratoryAndCentralUsersOnly)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerLabResultsScreens(registry);
    for (const char *screenClass : {"TfrmTipoHistorico", "TfrmInformacaoPosResultado"}) {
        SCOPED_TRACE(screenClass);
        execSql(db(), QStringLiteral("delete from zk740006"));
        logInDistrictUser(3);
        recorder->clear();
        bool opened = false;
        // For a district user, open still returns true, but the callback is never called and only
        // the access message is shown.
        EXPECT_TRUE(registry.open(QString::fromLatin1(screenClass), nullptr, [&](QWidget *) { opened = true; }));
        EXPECT_FALSE(opened);
        EXPECT_EQ(recorder->texts(Kind::Info),
                  QStringList{QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.")});

        // This update touches every staff row, which here is only user 601, now moved to unit 10.
        execSql(db(), QStringLiteral("update zk740006 set Distrito = 10"));
        recorder->clear();
        QString shown;
        vetra::test::whenModalShown([&](QWidget *w) {
            shown = QString::fromLatin1(w->metaObject()->className());
            // Rejecting the screen once it is shown ends its modal loop, so open returns and the
            // loop moves on to the next class.
            qobject_cast<QDialog *>(w)->reject();
        });
        EXPECT_TRUE(registry.open(QString::fromLatin1(screenClass), nullptr));
        EXPECT_EQ(shown, QString::fromLatin1(screenClass));
        EXPECT_TRUE(recorder->texts().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TipoHistoricoScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
