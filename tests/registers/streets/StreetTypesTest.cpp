// The program's own street types: numbering, workstation audit times, the immediate delete
// and the search window over the register's list.

#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "registers/streets/TfrmTipoLogradouro.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using State = vetra::db::Query::State;

namespace {

// Writes one row straight to the table with bound parameters, without going through the screen, so
// values are stored exactly as passed; the name is a QVariant so a null name can be stored, as the
// search fixture does for code 4.
void insertType(vetra::db::Database &db, int code, const QVariant &name, const QString &padrao)
{
    execSql(db, QStringLiteral("insert into TipoLogradouro (CodigoTipoLogradouro, TipoLogradouro, TipoPadrao) values (:c, :n, :p)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), name}, {QStringLiteral("p"), padrao}});
}

// Turns every loaded record of the query into "code name", in the query's own order, looking both
// columns up by field name; a null name becomes an empty string, so code 4 shows as "4 " with a
// trailing space, and an empty query gives an empty list.
QStringList listed(vetra::db::Query &q)
{
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, q.fieldIndex(QStringLiteral("CodigoTipoLogradouro"))).toString() + QLatin1Char(' ')
                   + q.value(r, q.fieldIndex(QStringLiteral("TipoLogradouro"))).toString();
    return out;
}

// Fixture run once per database engine, through the instantiation after the second test; it adds
// two helpers for the screens the tests open.
class StreetTypes : public vetra::test::StaffDbTest
{
protected:
    // Waiting for the window to become active lets focus checks and typed text reach the screen.
    // An ASSERT inside a void helper only leaves the helper, so the calling test keeps running
    // after a failure here.
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    vetra::ui::DbEdit *edit(QWidget &screen, const char *name) { return child<vetra::ui::DbEdit>(&screen, QString::fromLatin1(name)); }
};

// A new type's code comes from the codes already stored, and its insert time comes from the local
// clock, read between the two bounds taken around the save.
TEST_P(StreetTypes, NewTypesTakeHighestPlusOneWithTheWorkstationsClock)
{
    struct Case
    {
        QList<int> existing;
        int expected;
    };
    // With an empty table the first code is 1. With codes 1 and 4 the next is 5, not the free 2,
    // so a gap in the numbering is never filled.
    for (const Case &c : {Case{{}, 1}, Case{{1, 4}, 5}}) {
        SCOPED_TRACE(c.expected);
        // Emptying the table at the start of each case keeps the row saved by the first case from
        // counting among the second case's codes.
        execSql(db(), QStringLiteral("delete from TipoLogradouro"));
        for (int code : c.existing)
            insertType(db(), code, QStringLiteral("Tipo %1").arg(code), QStringLiteral("RUA"));
        // Only messages raised by this case's save reach the comparison after Gravar.
        recorder->clear();

        TfrmTipoLogradouro screen;
        show(screen);
        // The title is compared exactly, including the blank after the user name.
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Tipo Logradouro - Usuário : SUPERVISOR "));
        clickAction(&screen, QStringLiteral("actNovo"));
        // Novo must leave focus in the name field, so typing can start at once.
        EXPECT_EQ(QApplication::focusWidget(), edit(screen, "DBEdit1"));
        typeText(edit(screen, "DBEdit1"), QStringLiteral("Travessa"));
        // The standard abbreviation is typed in lower case; the stored value checked below is
        // upper case, while the name keeps the case it was typed in.
        typeText(edit(screen, "dbeTipoPadrao"), QStringLiteral("trv"));
        // Each bound is widened by one second, so a time stored in whole seconds still falls
        // inside the window.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        clickAction(&screen, QStringLiteral("actGravar"));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        const auto rows = rowsOf(db(), QStringLiteral("select TipoLogradouro, TipoPadrao, InseridoPor, InseridoEm, ModificadoEm "
                                                      "from TipoLogradouro where CodigoTipoLogradouro = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Travessa")); // the name keeps its case
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("TRV"));
        // The creator is compared as a number, so an integer column and a decimal column from
        // either engine both match.
        EXPECT_EQ(rows[0][2].toDouble(), 77.0);
        EXPECT_GE(rows[0][3].toDateTime(), before);
        EXPECT_LE(rows[0][3].toDateTime(), after);
        // An insert leaves the change time null; only Alterar stamps it, as the next test shows.
        EXPECT_TRUE(rows[0][4].isNull());
        // The save must close its transaction on either engine.
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_P(StreetTypes, AlteringStampsTheChangeAndDeletingAsksNothing)
{
    insertType(db(), 1, QStringLiteral("Rua"), QStringLiteral("RUA"));
    insertType(db(), 2, QStringLiteral("Avenida"), QStringLiteral("AVE"));
    TfrmTipoLogradouro screen;
    show(screen);
    // Próximo moves from code 1 to code 2, the row this test alters.
    clickAction(&screen, QStringLiteral("actProximo"));
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Selecting all first makes the typed "Av." replace "Avenida" instead of being added to it.
    edit(screen, "DBEdit1")->selectAll();
    typeText(edit(screen, "DBEdit1"), QStringLiteral("Av."));
    clickAction(&screen, QStringLiteral("actGravar"));
    const auto changed = rowsOf(db(), QStringLiteral("select TipoLogradouro, ModificadoPor, ModificadoEm from TipoLogradouro "
                                                     "where CodigoTipoLogradouro = 2"));
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Av."));
    EXPECT_EQ(changed[0][1].toDouble(), 77.0);
    // Only the validity of the change time is checked here, not a time window.
    EXPECT_TRUE(changed[0][2].toDateTime().isValid());

    recorder->clear();
    // Going back to the first row makes the delete remove "Rua", so only "2 Av." can remain.
    screen.qryPrincipal().first();
    clickAction(&screen, QStringLiteral("actDeletar"));
    // Deleting raises no message at all: no confirmation and no success notice.
    EXPECT_TRUE(recorder->texts().isEmpty());
    // The register's query already lacks the deleted row without being reloaded, and the count
    // below shows the table agrees.
    EXPECT_EQ(listed(screen.qryPrincipal()), QStringList{"2 Av."});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodigoTipoLogradouro from TipoLogradouro")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, StreetTypes, vetra::test::allEngines(), vetra::test::engineName);

// SQLite-only fixture with four types; code 4 has a null name, so only the empty search text can
// list it.
class StreetTypeSearch : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        insertType(db(), 1, QStringLiteral("Rua"), QStringLiteral("RUA"));
        insertType(db(), 2, QStringLiteral("Travessa"), QStringLiteral("TRV"));
        insertType(db(), 3, QStringLiteral("Praça"), QStringLiteral("PCA"));
        insertType(db(), 4, QVariant(), QStringLiteral("VIA"));
    }
};

TEST_F(StreetTypeSearch, FindsByPartOfTheNameAndAnEmptyTextListsEveryType)
{
    TfrmTipoLogradouro screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The search dialog filters this same query, so results are read from the register and not
    // from the dialog.
    vetra::db::Query &q = screen.qryPrincipal();

    QStringList found;
    // The callback runs inside the modal loop that Consultar opens, so the dialog can be driven
    // while the Consultar call is still blocked.
    vetra::test::whenModalShown([&](QWidget *consulta) {
        auto *procura = child<QLineEdit>(consulta, QStringLiteral("edtProcura"));
        auto *localizar = child<QPushButton>(consulta, QStringLiteral("bmpLocalizar"));
        // "RA" matches "Travessa" and "Praça" but not "Rua", which holds no "ra" in any case; "'%"
        // matches nothing, because the quote and the percent sign are searched for as plain text;
        // the empty text lists all four types, including the null-named one.
        const struct
        {
            const char *text;
            QStringList expected;
        } cases[] = {
            {"RA", {"2 Travessa", "3 Praça"}}, // anywhere in the name, any case
            {"AÇ", {"3 Praça"}},          // accented letters fold too
            {"'%", {}},                    // typed quotes are only text
            {"", {"1 Rua", "2 Travessa", "3 Praça", "4 "}},
        };
        for (const auto &c : cases) {
            procura->setText(QString::fromUtf8(c.text));
            QTest::mouseClick(localizar, Qt::LeftButton);
            // Each case reloads the query, so a list left over from the previous case cannot pass.
            EXPECT_EQ(listed(q), c.expected) << c.text;
        }
        // The grid shows the register's rows; a double click closes, leaving the register there.
        auto *grid = child<vetra::ui::DbGrid>(consulta, QStringLiteral("dbgPrincipal"));
        // After the empty-text case the grid holds all four types in code order, so row 2 is code
        // 3, "Praça".
        const QRect cell = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The single click selects the row first; the double click then has to close the dialog.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The visibility is read inside the callback, right after the double click: "0" means
        // hidden.
        found << QString::number(consulta->isVisible());
    });
    clickAction(&screen, QStringLiteral("actConsultar"));
    // Exactly one "0" shows that the callback ran once and that the dialog had closed.
    EXPECT_EQ(found, QStringList{"0"});
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("TipoLogradouro")).asString(), QStringLiteral("Praça"));
    // DBEdit2 shows the chosen row's code, so the register really moved to Praça.
    EXPECT_EQ(child<vetra::ui::DbEdit>(&screen, QStringLiteral("DBEdit2"))->text(), QStringLiteral("3"));
}

TEST_F(StreetTypeSearch, HelpIsUnderConstruction)
{
    TfrmTipoLogradouro screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    clickAction(&screen, QStringLiteral("actAjuda"));
    // Only Info messages are compared, so a message of another kind would neither satisfy nor
    // break this check.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Classe de ajuda em construção.")});
}

} // namespace
