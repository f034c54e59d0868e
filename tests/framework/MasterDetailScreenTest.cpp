// The master-detail case of the editing base: a header and its items saved by one Gravar in
// one transaction, the items linked to and numbered after the header, a failing item taking the
// header back with it.

#include "ProfileWithRights.h"
#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "framework/MasterDetailScreen.h"

#include <QAction>
#include <QLayout>
#include <QTest>
#include <QToolBar>
#include <optional>

using vetra::db::Database;
using vetra::db::Engine;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using Action = vetra::ui::DatasetActions::Action;
using Kind = vetra::ui::MessageService::Kind;
using State = Query::State;

namespace {

// A header with items as the coming screens have them (a bulletin and its samples): here a
// profile and its rights rows, declared and laid out, nothing more.
class HeaderWithItems : public vetra::test::ProfileWithRights
{
public:
    HeaderWithItems()
        : ProfileWithRights(QStringLiteral("Visualizar"))
    {
        const vetra::ui::DatasetActions &a = datasetActions();
        setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Post), a.action(Action::Cancel),
                           actFechar()});
        qryPrincipal().setOnNewRecord([](Query &q) { q.field(QStringLiteral("ind_inativo")).setValue(QStringLiteral("NAO")); });
        reopen();
        openItems();
    }

    void addItem(int form)
    {
        items().append();
        items().field(QStringLiteral("CodFormulario")).setValue(form);
        items().post();
    }
    bool saveNow() { return save(); }
    void datasetToolBar(const QList<QAction *> &extra, bool postApart) { setDatasetToolBar(extra, postApart); }
    QToolBar *bar() const { return toolBar(); }
    bool storedRow() const { return onStoredRow(); }

    // Answered once instead of the highest item key, as if read before another workstation saved.
    std::optional<qint64> staleItemKey;
    QList<bool> filledItems; // inserting, per item the save filled

protected:
    int keyAttempts() const override { return boundedKeyAttempts; }
    qint64 highestDetailKey(int detail) override
    {
        if (staleItemKey)
            return *std::exchange(staleItemKey, std::nullopt);
        return MasterDetailScreen::highestDetailKey(detail);
    }
    void fillDetail(int detail, bool inserting, const QDateTime &) override
    {
        EXPECT_EQ(detail, 0);
        items().field(QStringLiteral("Visualizar")).setValue(QStringLiteral("SIM"));
        filledItems << inserting;
    }
};

class MasterDetail : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // The deployment's rights rows would set the numbers; these tests make their own.
        execSql(db(), QStringLiteral("delete from UsuarioGrupoFrm"));
        for (int form : {5001, 5002, 5003})
            execSql(db(), QStringLiteral("insert into formulario (CodFormulario, Nome, Tag) values (:f, 'F', :f)"),
                    {{QStringLiteral("f"), form}});
        screen = std::make_unique<HeaderWithItems>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    void TearDown() override
    {
        screen.reset();
        StaffDbTest::TearDown();
    }

    void newHeader(const QString &name)
    {
        clickAction(screen.get(), QStringLiteral("actNovo"));
        screen->openItems();
        typeText(screen->nome, name);
    }
    int headers() { return scalar(db(), QStringLiteral("select count(*) from UsuarioGrupo")).toInt(); }
    int highestHeader() { return scalar(db(), QStringLiteral("select max(CodUsuarioGrupo) from UsuarioGrupo")).toInt(); }
    // Key, header and form of every item, in key order.
    QStringList storedItems()
    {
        QStringList out;
        for (const QVariantList &r : rowsOf(db(), QStringLiteral("select CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Visualizar "
                                                                "from UsuarioGrupoFrm order by CodUsuarioGrupoFrm")))
            out << QStringLiteral("%1/%2/%3/%4").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toString());
        return out;
    }
    void refuseItems()
    {
        if (isPostgres()) {
            db().execDirect(QStringLiteral("create function recusa() returns trigger language plpgsql as "
                                           "$$ begin raise exception 'recusado'; end $$"));
            db().execDirect(QStringLiteral("create trigger recusa before insert on UsuarioGrupoFrm for each row execute function recusa()"));
        } else {
            db().execDirect(QStringLiteral("create trigger recusa before insert on UsuarioGrupoFrm begin select raise(abort, 'recusado'); end"));
        }
    }
    void allowItems()
    {
        db().execDirect(isPostgres() ? QStringLiteral("drop trigger recusa on UsuarioGrupoFrm") : QStringLiteral("drop trigger recusa"));
    }

    std::unique_ptr<HeaderWithItems> screen;
};

TEST_P(MasterDetail, ANewHeaderAndItsItemsAreSavedTogether)
{
    vetra::test::insertGroup(db(), 40, QStringLiteral("OUTRO"));
    execSql(db(), QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario) values (7, 40, 5001)"));
    const int before = headers();
    newHeader(QStringLiteral("cabeçalho"));
    screen->addItem(5001);
    screen->addItem(5002);
    clickAction(screen.get(), QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(headers(), before + 1);
    const int header = highestHeader();
    EXPECT_EQ(header, 41);
    const auto stored = rowsOf(db(), QStringLiteral("select Nome, InseridoPor from UsuarioGrupo where CodUsuarioGrupo = 41"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toString(), QStringLiteral("CABEÇALHO"));
    EXPECT_EQ(stored[0][1].toInt(), 77);
    // Linked to the header's new key, numbered after the highest item, filled by the member.
    EXPECT_EQ(storedItems(), QStringList({QStringLiteral("7/40/5001/"), QStringLiteral("8/41/5001/SIM"), QStringLiteral("9/41/5002/SIM")}));
    EXPECT_EQ(screen->filledItems, (QList<bool>{true, true}));
    EXPECT_EQ(screen->qryPrincipal().state(), State::Browse);
    EXPECT_FALSE(screen->qryPrincipal().hasPendingUpdates());
    EXPECT_FALSE(screen->items().hasPendingUpdates());
    EXPECT_EQ(screen->items().recordCount(), 2);
    EXPECT_FALSE(db().inTransaction());
}

// A screen that lists no rows while a new one is typed opens the new header's items empty.
TEST_P(MasterDetail, ANewHeaderOnAnEmptyListOpensNoItems)
{
    screen->reopenEmpty();
    screen->qryPrincipal().insert();
    screen->openItems();
    EXPECT_EQ(screen->items().recordCount(), 0);
    typeText(screen->nome, QStringLiteral("VAZIO"));
    screen->addItem(5003);
    clickAction(screen.get(), QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    const int header = highestHeader();
    EXPECT_EQ(storedItems(), QStringList{QStringLiteral("1/%1/5003/SIM").arg(header)});
}

// One transaction: an item the engine refuses takes the new header back with it, and both stay
// pending as typed for the next Gravar.
TEST_P(MasterDetail, AFailingItemRollsBackTheHeader)
{
    const int before = headers();
    refuseItems();
    newHeader(QStringLiteral("SEM ITENS"));
    screen->addItem(5001);
    clickAction(screen.get(), QStringLiteral("actGravar"));

    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries()[0].kind, Kind::Error);
    EXPECT_EQ(headers(), before);
    EXPECT_TRUE(storedItems().isEmpty());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
    EXPECT_EQ(screen->nome->text(), QStringLiteral("SEM ITENS"));
    ASSERT_EQ(screen->items().recordCount(), 1);
    EXPECT_EQ(screen->items().rowChange(0), Query::RowChange::Insert);

    allowItems();
    recorder->clear();
    clickAction(screen.get(), QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(headers(), before + 1);
    EXPECT_EQ(storedItems(), QStringList{QStringLiteral("1/%1/5001/SIM").arg(highestHeader())});
}

// A stored header lists its own items; items added to it are saved alone, the header is not
// written.
TEST_P(MasterDetail, ItemsOfAStoredHeaderAreSavedWithoutTheHeader)
{
    vetra::test::insertGroup(db(), 40, QStringLiteral("GUARDADO"));
    vetra::test::insertGroup(db(), 41, QStringLiteral("OUTRO"));
    execSql(db(), QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario) values (1, 40, 5001)"));
    execSql(db(), QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario) values (2, 41, 5002)"));
    screen->reopen();
    ASSERT_TRUE(screen->qryPrincipal().locate(QStringLiteral("CodUsuarioGrupo"), 40));
    screen->openItems();
    ASSERT_EQ(screen->items().recordCount(), 1);
    EXPECT_EQ(screen->items().field(QStringLiteral("CodFormulario")).asInt(), 5001);
    screen->addItem(5003);
    ASSERT_TRUE(screen->saveNow());

    EXPECT_EQ(storedItems(), QStringList({QStringLiteral("1/40/5001/"), QStringLiteral("2/41/5002/"), QStringLiteral("3/40/5003/SIM")}));
    EXPECT_TRUE(scalar(db(), QStringLiteral("select ModificadoPor from UsuarioGrupo where CodUsuarioGrupo = 40")).isNull());
    EXPECT_FALSE(screen->items().hasPendingUpdates());
    EXPECT_FALSE(db().inTransaction());
}

// Another workstation saved items with the numbers this one read: the new items move on together
// until they fit.
TEST_P(MasterDetail, ItemNumbersTakenMeanwhileMoveTheItemsOn)
{
    vetra::test::insertGroup(db(), 40, QStringLiteral("OUTRO"));
    for (int key : {1, 2, 3})
        execSql(db(), QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario) "
                                     "values (:k, 40, :f)"),
                {{QStringLiteral("k"), key}, {QStringLiteral("f"), 5000 + key}});
    newHeader(QStringLiteral("NOVO"));
    screen->addItem(5001);
    screen->addItem(5002);
    screen->staleItemKey = 0;
    clickAction(screen.get(), QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    const int header = highestHeader();
    EXPECT_EQ(storedItems().mid(3), QStringList({QStringLiteral("4/%1/5001/SIM").arg(header), QStringLiteral("5/%1/5002/SIM").arg(header)}));
    EXPECT_FALSE(db().inTransaction());
}

// A save reached without Gravar's action (a member saving before it opens another window) writes
// what the edits hold first: a number typed that is none stops it, naming its edit, with nothing
// written, never saving the value the field held before.
TEST_P(MasterDetail, ASaveWithoutTheActionRefusesATextThatIsNoNumberAndWritesNothing)
{
    auto *number = new vetra::ui::DbEdit(screen->nome->parentWidget());
    number->setObjectName(QStringLiteral("dbeInativo"));
    number->bind(screen->qryPrincipal(), QStringLiteral("ind_inativo"));
    number->setKind(vetra::ui::DbEdit::Kind::Integer);
    screen->nome->parentWidget()->layout()->addWidget(number);
    const int before = headers();
    newHeader(QStringLiteral("cabeçalho"));
    typeText(number, QStringLiteral("12x"));
    try {
        screen->saveNow();
        ADD_FAILURE() << "saved";
    } catch (const vetra::ui::ConversionError &e) {
        EXPECT_EQ(e.field(), number);
    }
    EXPECT_EQ(headers(), before);
    EXPECT_EQ(screen->qryPrincipal().state(), State::Insert);
    EXPECT_FALSE(db().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Engines, MasterDetail, vetra::test::allEngines(), vetra::test::engineName);

} // namespace

// The registers' tool bar: the dataset actions in their order, a gap before Gravar when asked,
// the screen's own actions set apart, Fechar last.
TEST_P(MasterDetail, TheDatasetToolBarListsTheActionsInTheRegistersOrder)
{
    auto *print = new QAction(QStringLiteral("Imprimir"), screen.get());
    print->setObjectName(QStringLiteral("actPrint"));
    const QString navigation = QStringLiteral("actPrimeiro actAnterior actProximo actUltimo | ");
    const struct
    {
        bool postApart;
        QList<QAction *> extra;
        QString expected;
    } cases[] = {
        {false, {}, QStringLiteral("actNovo actAlterar actExcluir actAtualizar actGravar actCancelar | ") + navigation + QStringLiteral("actFechar")},
        {true, {print}, QStringLiteral("actNovo actAlterar actExcluir actAtualizar | actGravar actCancelar | ") + navigation
                            + QStringLiteral("actPrint | actFechar")},
    };
    for (const auto &c : cases) {
        screen->datasetToolBar(c.extra, c.postApart);
        QStringList names;
        for (const QAction *a : screen->bar()->actions())
            names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        EXPECT_EQ(names.join(QLatin1Char(' ')), c.expected);
    }
}

// A row looked up by a column's value is listed alone; a stored row is current only while it
// is not the one being inserted.
TEST_P(MasterDetail, ReopeningWhereAColumnHoldsAValueListsThoseRows)
{
    vetra::test::insertGroup(db(), 40, QStringLiteral("OUTRO"));
    vetra::test::insertGroup(db(), 41, QStringLiteral("MAIS UM"));
    screen->reopenWhere(QStringLiteral("CodUsuarioGrupo"), 41);
    ASSERT_EQ(screen->qryPrincipal().recordCount(), 1);
    EXPECT_EQ(screen->qryPrincipal().field(QStringLiteral("Nome")).asString(), QStringLiteral("MAIS UM"));
    EXPECT_TRUE(screen->storedRow());
    screen->qryPrincipal().insert();
    EXPECT_FALSE(screen->storedRow());
    screen->qryPrincipal().cancel();
    screen->reopenWhere(QStringLiteral("CodUsuarioGrupo"), 99);
    EXPECT_EQ(screen->qryPrincipal().recordCount(), 0);
    EXPECT_FALSE(screen->storedRow());
}
