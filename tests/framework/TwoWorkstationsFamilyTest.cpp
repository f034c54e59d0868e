// Two workstations on one database: a family's save or delete of a row another workstation changed
// or deleted since it was read is refused with the other user's change, what was typed stays on
// screen, and nothing is written; a header saved with its items is refused whole. Once per family:
// the editing base (its master-detail case) and the mode-button registers.

#include "support/RowChangedRefusal.h"
#include "support/RegisterScreenFixture.h"
#include "support/Relay.h"
#include "ProfileWithRights.h"
#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "framework/MasterDetailScreen.h"
#include "registers/campaigns/TfrmTipoZoo.h"

#include <QMessageBox>
#include <QTest>

using vetra::db::Database;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Action = vetra::ui::DatasetActions::Action;
using Kind = vetra::ui::MessageService::Kind;
using State = Query::State;

namespace two_workstations {

using vetra::test::kRowChangedText;

// A profile and its rights rows, with the whole dataset tool bar.
class GroupWithRights : public vetra::test::ProfileWithRights
{
public:
    // After the tool bar is set, reopen() reads the rows again; the tests click the bar's actions
    // by their object names.
    GroupWithRights()
        : ProfileWithRights(QStringLiteral("Inserir"))
    {
        setDatasetToolBar();
        reopen();
    }

protected:
    // The items are listed with their header.
    void reopenAfterSave(bool) override { openItems(); }
};

class TwoWorkstationsEditing : public vetra::test::StaffDbTest
{
protected:
    // Each test starts from one header, group 40 "PRIMEIRO", with one item row, 7, for form 5001
    // and Inserir 'NAO'. Form 5002 is there for an item to be added.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // Emptied first, so item 7 is the only row and storedItems compares the whole table.
        execSql(db(), QStringLiteral("delete from UsuarioGrupoFrm"));
        for (int form : {5001, 5002})
            execSql(db(), QStringLiteral("insert into formulario (CodFormulario, Nome, Tag) values (:f, 'F', :f)"),
                    {{QStringLiteral("f"), form}});
        vetra::test::insertGroup(db(), 40, QStringLiteral("PRIMEIRO"));
        execSql(db(), QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Inserir) "
                                     "values (7, 40, 5001, 'NAO')"));
        // A second Database under its own connection name plays workstation B; its writes are
        // outside the screen's connection and any transaction it holds.
        other = std::make_unique<Database>(QStringLiteral("WorkstationB"), testDb().params());
        screen = std::make_unique<GroupWithRights>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        ASSERT_TRUE(screen->qryPrincipal().locate(QStringLiteral("CodUsuarioGrupo"), 40));
        // The header is positioned on 40 before its items are opened, so the items are group 40's.
        screen->openItems();
    }
    void TearDown() override
    {
        // The screen goes first, then B's connection, and only then the base fixture's database.
        screen.reset();
        other.reset();
        StaffDbTest::TearDown();
    }

    // B saves its own change of the header or of the item.
    void bSaves(const QString &sql) { other->execDirect(sql); }
    // Folds Nome and ind_inativo into "Nome|ind_inativo", or "(gone)" when the row no longer
    // exists, so one comparison covers both columns and a deletion.
    QString storedHeader()
    {
        const auto r = rowsOf(db(), QStringLiteral("select Nome, ind_inativo from UsuarioGrupo where CodUsuarioGrupo = 40"));
        return r.isEmpty() ? QStringLiteral("(gone)") : r[0][0].toString() + QLatin1Char('|') + r[0][1].toString();
    }
    // Each item row as "code/form/Inserir", in code order.
    QStringList storedItems()
    {
        QStringList out;
        for (const QVariantList &r : rowsOf(db(), QStringLiteral("select CodUsuarioGrupoFrm, CodFormulario, Inserir "
                                                                "from UsuarioGrupoFrm order by CodUsuarioGrupoFrm")))
            out << QStringLiteral("%1/%2/%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toString());
        return out;
    }
    // selectAll() makes the typing replace the name instead of adding to it.
    void retypeName(const QString &text)
    {
        screen->nome->setFocus();
        screen->nome->selectAll();
        typeText(screen->nome, text);
    }
    // Exactly one message, the row-changed warning, and no transaction left open on the screen's
    // database, so nothing of the save stays pending there.
    void expectRefused()
    {
        ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(recorder->entries()[0].text, kRowChangedText);
        EXPECT_EQ(recorder->entries()[0].kind, Kind::Warning);
        EXPECT_FALSE(db().inTransaction());
    }

    std::unique_ptr<Database> other;
    std::unique_ptr<GroupWithRights> screen;
};

TEST_P(TwoWorkstationsEditing, AChangeToAHeaderChangedElsewhereIsRefusedAndWhatWasTypedStays)
{
    clickAction(screen.get(), QStringLiteral("actAlterar"));
    // B writes after Alterar read the row and before A saves. B touches only ind_inativo, which is
    // why the stored header reads "PRIMEIRO|SIM".
    bSaves(QStringLiteral("update UsuarioGrupo set ind_inativo = 'SIM' where CodUsuarioGrupo = 40"));
    retypeName(QStringLiteral("DE A"));
    clickAction(screen.get(), QStringLiteral("actGravar"));

    expectRefused();
    EXPECT_EQ(storedHeader(), QStringLiteral("PRIMEIRO|SIM"));
    // The header stays in Edit with A's typing, so the save can be tried again.
    EXPECT_EQ(screen->qryPrincipal().state(), State::Edit);
    EXPECT_EQ(screen->nome->text(), QStringLiteral("DE A"));

    // Atualizar reads B's row; typed again, the change goes through on top of it.
    recorder->clear();
    clickAction(screen.get(), QStringLiteral("actAtualizar"));
    ASSERT_TRUE(screen->qryPrincipal().locate(QStringLiteral("CodUsuarioGrupo"), 40));
    clickAction(screen.get(), QStringLiteral("actAlterar"));
    retypeName(QStringLiteral("DE A"));
    clickAction(screen.get(), QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // A's name saved on top of B's ind_inativo.
    EXPECT_EQ(storedHeader(), QStringLiteral("DE A|SIM"));
}

// The second pass saves a row the first pass just wrote; neither is refused, since no one else
// changed it in between.
TEST_P(TwoWorkstationsEditing, ARowNobodyElseTouchedIsSavedAgainAndAgain)
{
    for (const QString &name : {QStringLiteral("UM"), QStringLiteral("DOIS")}) {
        recorder->clear();
        clickAction(screen.get(), QStringLiteral("actAlterar"));
        retypeName(name);
        clickAction(screen.get(), QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        EXPECT_EQ(storedHeader(), name + QStringLiteral("|NAO"));
    }
}

TEST_P(TwoWorkstationsEditing, AHeaderWithItemsIsRefusedWholeWhenAnItemWasChangedElsewhere)
{
    clickAction(screen.get(), QStringLiteral("actAlterar"));
    retypeName(QStringLiteral("DE A"));
    // Two pending item changes ride on the header save: item 7 edited and a new item for form
    // 5002. B then changes item 7.
    Query &items = screen->items();
    ASSERT_TRUE(items.locate(QStringLiteral("CodUsuarioGrupoFrm"), 7));
    items.edit();
    items.field(QStringLiteral("Inserir")).setValue(QStringLiteral("SIM"));
    items.post();
    items.append();
    items.field(QStringLiteral("CodFormulario")).setValue(5002);
    items.post();
    bSaves(QStringLiteral("update UsuarioGrupoFrm set Inserir = 'B' where CodUsuarioGrupoFrm = 7"));
    clickAction(screen.get(), QStringLiteral("actGravar"));

    expectRefused();
    EXPECT_EQ(storedHeader(), QStringLiteral("PRIMEIRO|NAO"));
    // Neither A's edit of item 7 nor the new 5002 row was written, and B's 'B' stands.
    EXPECT_EQ(storedItems(), QStringList{QStringLiteral("7/5001/B")});
    EXPECT_EQ(screen->nome->text(), QStringLiteral("DE A"));
    // The item changes are still pending, so nothing A typed is lost.
    EXPECT_TRUE(items.hasPendingUpdates());
}

// A delete case: its label, B's statement, and the storedHeader expected afterwards.
struct DeleteCase
{
    const char *what;
    const char *bSaves;
    const char *storedAfter;
};

TEST_P(TwoWorkstationsEditing, ADeleteOfAHeaderChangedOrDeletedElsewhereIsRefused)
{
    const DeleteCase cases[] = {
        {"changed", "update UsuarioGrupo set Nome = 'DE B' where CodUsuarioGrupo = 40", "DE B|NAO"},
        {"deleted", "delete from UsuarioGrupo where CodUsuarioGrupo = 40", "(gone)"},
    };
    // B first removes every item row, so each delete below meets the header with no items.
    bSaves(QStringLiteral("delete from UsuarioGrupoFrm"));
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.what);
        recorder->clear();
        // Each case reads and positions on the header as stored now (the second case reads the "DE
        // B" row left by the first), and only then lets B change it.
        clickAction(screen.get(), QStringLiteral("actAtualizar"));
        ASSERT_TRUE(screen->qryPrincipal().locate(QStringLiteral("CodUsuarioGrupo"), 40));
        bSaves(QString::fromUtf8(c.bSaves));
        // Answers Yes to the delete question, which is the first recorded entry; the refusal is
        // the second.
        recorder->answer(QMessageBox::Yes);
        clickAction(screen.get(), QStringLiteral("actExcluir"));

        ASSERT_EQ(recorder->entries().size(), 2);
        EXPECT_EQ(recorder->entries()[1].text, kRowChangedText);
        EXPECT_EQ(recorder->entries()[1].kind, Kind::Warning);
        // "changed" leaves B's "DE B|NAO"; "deleted" leaves no row.
        EXPECT_EQ(storedHeader(), QString::fromUtf8(c.storedAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstationsEditing, vetra::test::allEngines(), vetra::test::engineName);

// The row as it was read travels in the save's own statements: a change costs the round trips it
// cost when the key alone found the row.
class TwoWorkstationsRoundTrips : public TwoWorkstationsEditing
{
protected:
    void SetUp() override
    {
        TwoWorkstationsEditing::SetUp();
        relay = std::make_unique<vetra::test::Relay>(testDb().params().port);
        vetra::db::ConnectionParams params = testDb().params();
        params.host = QStringLiteral("127.0.0.1");
        params.port = relay->port();
        db().rebind(params);
    }
    void TearDown() override
    {
        // The relay outlives the fixture's connections that go through it.
        TwoWorkstationsEditing::TearDown();
        relay.reset();
    }
    // The round trips of one change of the header and its item, Alterar to Gravar.
    int changeCosts(const QString &name)
    {
        clickAction(screen.get(), QStringLiteral("actAlterar"));
        retypeName(name);
        Query &items = screen->items();
        EXPECT_TRUE(items.locate(QStringLiteral("CodUsuarioGrupoFrm"), 7));
        items.edit();
        items.field(QStringLiteral("Inserir")).setValue(name.left(3));
        items.post();
        relay->clearSent();
        clickAction(screen.get(), QStringLiteral("actGravar"));
        return relay->roundTrips();
    }

    std::unique_ptr<vetra::test::Relay> relay;
};

TEST_P(TwoWorkstationsRoundTrips, AChangeCostsNoRoundTripMore)
{
    const int asRead = changeCosts(QStringLiteral("UM"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // Confirms that the first measurement really carried version columns, that is, the row as
    // read.
    ASSERT_FALSE(screen->qryPrincipal().versionColumns().isEmpty());
    ASSERT_FALSE(screen->items().versionColumns().isEmpty());
    // The same save found by the key alone.
    screen->qryPrincipal().setVersionColumns({});
    screen->items().setVersionColumns({});
    const int keyAlone = changeCosts(QStringLiteral("DOIS"));
    EXPECT_EQ(storedHeader(), QStringLiteral("DOIS|NAO"));
    EXPECT_EQ(asRead, keyAlone);
    EXPECT_GT(asRead, 0);
}

// Measured on Postgres only.
INSTANTIATE_TEST_SUITE_P(Postgres, TwoWorkstationsRoundTrips, ::testing::Values(vetra::db::Engine::Postgres),
                         vetra::test::engineName);

// ---- The mode-button registers -----------------------------------------------------------------

class TwoWorkstationsModeButtons : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        // Row 3 is the one each test shows and that B changes or deletes.
        exec(QStringLiteral("insert into zk740021 (nridezoo, dsidezoo) values (3, 'NEBULIZAÇÃO')"));
        other = std::make_unique<Database>(QStringLiteral("WorkstationB"), testDb().params());
        open<TfrmTipoZoo>();
    }
    void TearDown() override
    {
        // Before the database it is connected to goes.
        other.reset();
        RegisterScreenTest::TearDown();
    }
    QStringList table() { return rows(QStringLiteral("select nridezoo, dsidezoo from zk740021 order by nridezoo")); }
    // Picks the mode, types code 3 and leaves the code with Tab, which brings row 3 onto the
    // screen.
    void showRow(const QString &modeButton)
    {
        click(modeButton);
        typeInto(QStringLiteral("edtNridezoo"), QStringLiteral("3"));
        key(Qt::Key_Tab);
    }

    std::unique_ptr<Database> other;
};

TEST_P(TwoWorkstationsModeButtons, AlterarOfARowChangedElsewhereIsRefusedAndKeepsWhatWasTyped)
{
    showRow(QStringLiteral("bitAlterar"));
    other->execDirect(QStringLiteral("update zk740021 set dsidezoo = 'DE B' where nridezoo = 3"));
    QLineEdit *description = edit(QStringLiteral("dleDsidezoo"));
    description->selectAll();
    typeText(description, QStringLiteral("DE A"));
    // In Alterar mode bitAtualizar saves. B changed the row after it was shown, so the save is
    // refused and the table keeps B's text.
    click(QStringLiteral("bitAtualizar"));

    EXPECT_EQ(messages.texts(), QStringList{kRowChangedText});
    EXPECT_EQ(messages.entries().value(0).kind, Kind::Warning);
    EXPECT_EQ(table(), QStringList{QStringLiteral("3|DE B")});
    EXPECT_EQ(edit(QStringLiteral("edtNridezoo"))->text(), QStringLiteral("3"));
    // Both the key and the typed description stay on screen.
    EXPECT_EQ(description->text(), QStringLiteral("DE A"));
}

TEST_P(TwoWorkstationsModeButtons, ExcluirOfARowChangedOrDeletedElsewhereIsRefused)
{
    showRow(QStringLiteral("bitExcluir"));
    other->execDirect(QStringLiteral("update zk740021 set dsidezoo = 'DE B' where nridezoo = 3"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{kRowChangedText});
    EXPECT_EQ(table(), QStringList{QStringLiteral("3|DE B")});

    // Read again, it goes; a second delete of the row already gone says so too.
    messages.clear();
    // Ends the Excluir mode before the row is shown again, now as B left it.
    click(QStringLiteral("bitFinalizar"));
    showRow(QStringLiteral("bitExcluir"));
    other->execDirect(QStringLiteral("delete from zk740021"));
    click(QStringLiteral("bitAtualizar"));
    // B deleted the row after it was shown, and the delete is still refused with the same warning.
    EXPECT_EQ(messages.texts(), QStringList{kRowChangedText});
    EXPECT_TRUE(table().isEmpty());
}

TEST_P(TwoWorkstationsModeButtons, AlterarOfARowNobodyElseTouchedGoesThrough)
{
    showRow(QStringLiteral("bitAlterar"));
    QLineEdit *description = edit(QStringLiteral("dleDsidezoo"));
    description->selectAll();
    typeText(description, QStringLiteral("Borrifação"));
    click(QStringLiteral("bitAtualizar"));
    // Unlike the editing base, a successful save here shows no message at all; on failure the
    // stream prints whatever was shown.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(table(), QStringList{QStringLiteral("3|Borrifação")});
}

// Runs the mode-button tests once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstationsModeButtons, vetra::test::allEngines(), vetra::test::engineName);

} // namespace two_workstations
