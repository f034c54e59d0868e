// The older private exam screen through its widgets, on both engines: numbering over the whole
// table, proper names, the postal-code, block and street look-ups, its search dialog, the delete,
// the close question and the auxiliary street register it opens (registers' TfrmCadLograd_Herdado).

#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "lab_results/PrivateExamFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "registers/streets/TfrmCadLograd_Herdado.h"
#include "lab_results/private_exams/TfrmExameParticular.h"
#include "lab_results/private_exams/TfrmExameParticularConsulta.h"
#include "registers/RegistersScreens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

using State = vetra::db::Query::State;
using vetra::framework::session;

// Fixture for the older screen. SetUp sets the user's district, seeds streets and blocks, and
// registers the registers' screens, which the last test needs to open the auxiliary street
// register. insertOlder fills only the older code column, the owner and the dog.
class ExameParticularScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // The district in which typed blocks are looked up.
        session().vNridedis2 = QStringLiteral("3000");
        vetra::test::insertPrivateStreets(db());
        vetra::test::insertPrivateBlocks(db());
        vetra::registers::registerScreens(vetra::framework::screens());
    }

    void insertOlder(int code, const QString &owner, const QString &dog = {})
    {
        // Writes CodigoExameParticular rather than CodExPar, so the older screen lists the row.
        execSql(db(),
                QStringLiteral("insert into ExameParticular (CodigoExameParticular, Proprietario, NomeCao) "
                               "values (:c, :o, :d)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("o"), owner}, {QStringLiteral("d"), dog}});
    }

    vetra::ui::DbEdit *edit(TfrmExameParticular &s, const char *name) { return w<vetra::ui::DbEdit>(&s, name); }

    void typeAndLeave(TfrmExameParticular &s, const char *name, const QString &text)
    {
        auto *e = edit(s, name);
        e->setFocus(Qt::TabFocusReason);
        typeText(e, text);
        // Leaving for the street number triggers the typed edit's exit handling.
        edit(s, "dbeNumero")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Reads the screen's current record, so values are checked before any save reaches the table.
    QVariant stored(TfrmExameParticular &s, const char *column)
    {
        return s.qryPrincipal().field(QString::fromLatin1(column)).asVariant();
    }
};

TEST_P(ExameParticularScreen, ANewExamIsNumberedOverTheTableWithProperNames)
{
    // Code 6 is the highest older code, so the new exam takes 7.
    insertOlder(6, QStringLiteral("Ana"));
    // A row of the current register has no code here and is not listed.
    execSql(db(), QStringLiteral("insert into ExameParticular (CodExPar, numinca) values (50, 12)"));
    TfrmExameParticular screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Exame Particular  - Usuário : SUPERVISOR "));
    // Only the row with an older code is listed.
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
    clickAction(&screen, QStringLiteral("bmbNovo"));
    EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeDataDenuncia"));
    // A new exam's report date is the server's date.
    EXPECT_EQ(stored(screen, "DataDenuncia").toDate(), db().serverNow().date());

    struct Case
    {
        const char *edit;
        const char *column;
        QString typed;
        QString stored;
    };
    // Each word gets a capital and runs of inner spaces become one; two leading spaces also become
    // one, as " Rex" shows.
    const Case cases[] = {
        {"dbeProprietario", "Proprietario", QStringLiteral("joão  da SILVA"), QStringLiteral("João Da Silva")},
        {"dbeNomeCao", "NomeCao", QStringLiteral("  REX"), QStringLiteral(" Rex")},
        {"dbeClinica", "Clinica", QStringLiteral("clínica   vet"), QStringLiteral("Clínica Vet")},
        {"dbeComplemento", "ComplementoLogradouro", QStringLiteral("apto 2"), QStringLiteral("Apto 2")},
        {"dbeBairro", "Bairro", QStringLiteral("santa efigênia"), QStringLiteral("Santa Efigênia")},
        {"dbeLaboratorio", "Laboratorio", QStringLiteral("LAB  X"), QStringLiteral("Lab X")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        typeAndLeave(screen, c.edit, c.typed);
        EXPECT_EQ(stored(screen, c.column).toString(), c.stored);
    }
    // Leaving the death date puts the focus on Gravar.
    edit(screen, "dbeDataSacrificio")->setFocus(Qt::TabFocusReason);
    edit(screen, "dbeDataColeta")->setFocus(Qt::TabFocusReason);
    QToolBar *bar = screen.findChild<QToolBar *>();
    // The focus lands on Gravar's toolbar widget.
    EXPECT_EQ(QApplication::focusWidget(), bar->widgetForAction(screen.findChild<QAction *>(QStringLiteral("bmbGravar"))));
    clickAction(&screen, QStringLiteral("bmbGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    const auto rows = rowsOf(db(), QStringLiteral("select Proprietario, NomeCao, Bairro, InseridoPor from ExameParticular "
                                                  "where CodigoExameParticular = 7"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("João Da Silva"), QStringLiteral(" Rex"),
                                     QStringLiteral("Santa Efigênia"), 77}));
}

TEST_P(ExameParticularScreen, PostalCodeAndBlockAreCheckedAsTheyAreLeft)
{
    TfrmExameParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("bmbNovo"));
    struct Case
    {
        QString typed;
        QString message;
        QVariant cep, street, type;
    };
    // Seven digits are refused with nothing stored. A known code fills CEP, street and type. An
    // unknown code clears CEP but keeps the previous case's street, since all cases share one
    // record.
    const Case cases[] = {
        {QStringLiteral("3011002"), QStringLiteral("Cep Invalido!"), {}, {}, {}},
        {QStringLiteral("30110-030"), {}, QStringLiteral("30110030"), QStringLiteral("RUA DAS FLORES ALTAS"),
         QStringLiteral("RUA")},
        {QStringLiteral("30110999"), QStringLiteral("Cep Inesistente!"), {}, QStringLiteral("RUA DAS FLORES ALTAS"),
         QStringLiteral("RUA")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder->clear();
        // Emptied so each case starts from its own text.
        edit(screen, "dbeCEP")->clear();
        typeAndLeave(screen, "dbeCEP", c.typed);
        EXPECT_EQ(recorder->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(stored(screen, "Cep"), c.cep);
        EXPECT_EQ(stored(screen, "Logradouro"), c.street);
        EXPECT_EQ(stored(screen, "TipoLogradouro"), c.type);
    }

    // Blocks: padded to five and looked up in the user's district.
    struct Block
    {
        QString typed;
        bool found;
    };
    for (const Block &b : {Block{QStringLiteral("12"), true}, Block{QStringLiteral("77"), false}}) {
        SCOPED_TRACE(b.typed.toStdString());
        recorder->clear();
        edit(screen, "dbeNumeroQuarteirao")->clear();
        typeAndLeave(screen, "dbeNumeroQuarteirao", b.typed);
        if (b.found) {
            EXPECT_TRUE(recorder->texts().isEmpty());
            // Found block 12 is stored as a number equal to what was typed.
            EXPECT_EQ(stored(screen, "NumeroQuarteirao").toInt(), b.typed.toInt());
        } else {
            EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Quarteirão não Cadastrado")});
            EXPECT_TRUE(stored(screen, "NumeroQuarteirao").isNull());
            // An unknown block is cleared and the focus stays in it.
            EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNumeroQuarteirao"));
        }
    }
}

TEST_P(ExameParticularScreen, EnterInTheStreetSearchesTheStreetDatabase)
{
    TfrmExameParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("bmbNovo"));
    auto *street = edit(screen, "dbeLogradouro");

    // A name one street has exactly: nothing is listed.
    street->setFocus();
    typeText(street, QStringLiteral("rua das flores"));
    QTest::keyClick(street, Qt::Key_Return);
    EXPECT_TRUE(recorder->texts().isEmpty());
    // An exact name opens no list and leaves CEP empty.
    EXPECT_TRUE(stored(screen, "Cep").isNull());

    // Part of a name: the street list, whose choice gives the name and the postal code.
    street->clear();
    typeText(street, QStringLiteral("flores altas"));
    QString listed;
    // Chooses the picker's single row with Enter.
    vetra::test::whenModalShown([&](QWidget *dialog) {
        listed = QString::fromLatin1(dialog->metaObject()->className());
        auto *grid = dialog->findChild<vetra::ui::DbGrid *>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->query()->recordCount(), 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QTest::keyClick(street, Qt::Key_Return);
    EXPECT_EQ(listed, QStringLiteral("TfrmLocalizaLogradouro"));
    EXPECT_EQ(stored(screen, "Logradouro").toString(), QStringLiteral("RUA DAS FLORES ALTAS"));
    EXPECT_EQ(stored(screen, "Cep").toString(), QStringLiteral("30110030"));

    // No street: the question about the auxiliary register, answered No.
    street->clear();
    typeText(street, QStringLiteral("beco sem saída"));
    recorder->answer(QMessageBox::No);
    QTest::keyClick(street, Qt::Key_Return);
    // Answered No to the question about the auxiliary register.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Logradouro não encontrado, deseja verificar na base auxiliar?")});
}

// Enter moves on from the street only once a typed name was looked up; an empty street keeps it.
TEST_P(ExameParticularScreen, EnterInTheStreetMovesOnOnlyPastATypedName)
{
    TfrmExameParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("bmbNovo"));
    auto *street = edit(screen, "dbeLogradouro");
    street->setFocus();
    // Enter on an empty street keeps the focus there and asks nothing.
    QTest::keyClick(street, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), street);
    EXPECT_TRUE(recorder->texts().isEmpty());

    typeText(street, QStringLiteral("rua das flores"));
    QTest::keyClick(street, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeNumero"));
    // Found as typed, the name is stored in proper case.
    EXPECT_EQ(stored(screen, "Logradouro").toString(), QStringLiteral("Rua Das Flores"));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(ExameParticularScreen, TheSearchMovesToTheFirstCodeFoundAndTheScreenFollowsWhenItCloses)
{
    insertOlder(3, QStringLiteral("Maria Souza"), QStringLiteral("Bob"));
    insertOlder(5, QStringLiteral("João Souza"), QStringLiteral("Rex"));
    insertOlder(8, QStringLiteral("Ana"), QStringLiteral("Rex"));
    TfrmExameParticular screen;
    show(screen);
    // The search opens on code 3.
    TfrmExameParticularConsulta search(3, &screen);
    search.show();
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Exame Particular  -  Consulta"));
    auto *field = child<QComboBox>(&search, QStringLiteral("cbbParametroProcura"));
    auto *text = child<QLineEdit>(&search, QStringLiteral("edtParametro"));
    struct Case
    {
        int field;
        QString text;
        QString message;
        int code;               // where the search stands afterwards
        QWidget *refused;       // the field a refusal leaves the focus in
    };
    // Field 0 is the owner and 1 the dog. "rex" stops at 5, the first of the two Rex codes. A
    // refusal or a miss keeps the search on its last code.
    const Case cases[] = {
        {-1, QStringLiteral("souza"), QStringLiteral("Falta selecionar o campo procurado."), 3, field},
        {0, QString(), QStringLiteral("Falta digitar o texto da procura."), 3, text},
        {0, QStringLiteral("inexistente"), QStringLiteral("Registro não encontrado!"), 3, nullptr},
        {0, QStringLiteral("joão"), {}, 5, nullptr},
        {1, QStringLiteral("rex"), {}, 5, nullptr},
        {0, QStringLiteral("ana"), {}, 8, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        recorder->clear();
        field->setCurrentIndex(c.field);
        text->setText(c.text);
        vetra::test::click(child<QPushButton>(&search, QStringLiteral("btnLocalizar")));
        EXPECT_EQ(recorder->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.refused) {
            EXPECT_EQ(QApplication::focusWidget(), c.refused);
        }
        EXPECT_EQ(search.exams().field(QStringLiteral("CodigoExameParticular")).asInt(), c.code);
        // The screen stays where it was while the search is open.
        EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("CodigoExameParticular")).asInt(), 3);
    }
    clickAction(&search, QStringLiteral("actFechar"));
    // The code the search stood on when closed.
    EXPECT_EQ(search.picked().toInt(), 8);

    // Through the screen's Consultar: the screen moves to the exam the search stood on.
    vetra::test::whenModalShown([](QWidget *dialog) {
        auto *opened = qobject_cast<TfrmExameParticularConsulta *>(dialog);
        ASSERT_NE(opened, nullptr);
        // Opened from the screen, the search starts on the screen's current code.
        EXPECT_EQ(opened->exams().field(QStringLiteral("CodigoExameParticular")).asInt(), 3);
        child<QComboBox>(opened, QStringLiteral("cbbParametroProcura"))->setCurrentIndex(0);
        child<QLineEdit>(opened, QStringLiteral("edtParametro"))->setText(QStringLiteral("joão"));
        QTest::mouseClick(child<QPushButton>(opened, QStringLiteral("btnLocalizar")), Qt::LeftButton);
        opened->accept();
    });
    clickAction(&screen, QStringLiteral("bmbConsultar"));
    // The screen follows the code the search found, 5.
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("CodigoExameParticular")).asInt(), 5);
}

TEST_P(ExameParticularScreen, DeletarAsksAndDeletesTheRowOfThatCode)
{
    insertOlder(3, QStringLiteral("Maria"));
    insertOlder(5, QStringLiteral("João"));
    TfrmExameParticular screen;
    show(screen);
    ASSERT_TRUE(screen.qryPrincipal().locate(QStringLiteral("CodigoExameParticular"), 5));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("bmbDeletar"));
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Este registro será excluído definitivamente, e não poderá ser recuperado!\"Deseja "
                                         "continuar a exclusão?")});
    // Only code 3 remains.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodigoExameParticular from ExameParticular")),
              QList<QVariantList>{{3}});
}

TEST_P(ExameParticularScreen, ClosingDuringAnEditAsksFirst)
{
    TfrmExameParticular screen;
    show(screen);
    clickAction(&screen, QStringLiteral("bmbNovo"));
    const QString question = QStringLiteral(
        "Operação de Inserção ou Alteração ainda não foi concluida.\r                Deseja continuar a operação!");
    // With No the screen stays open and the insert goes on.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("bmbFechar"));
    EXPECT_EQ(recorder->texts(), QStringList{question});
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("bmbFechar"));
    EXPECT_FALSE(screen.isVisible());
    // With Yes the screen closes and the pending insert is not saved.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from ExameParticular")).toInt(), 0);
}

TEST_P(ExameParticularScreen, LocalizarEnderecoOpensTheAuxiliaryRegisterOnTheStreetTyped)
{
    for (const char *profile : {"SUP", "ADM"}) {
        SCOPED_TRACE(profile);
        session().vCdatisan2 = QString::fromLatin1(profile);
        TfrmExameParticular screen;
        show(screen);
        clickAction(&screen, QStringLiteral("bmbNovo"));
        typeAndLeave(screen, "dbeLogradouro", QStringLiteral("rua nova"));
        bool opened = false;
        vetra::test::whenModalShown([&](QWidget *dialog) {
            auto *reg = qobject_cast<TfrmCadLograd_Herdado *>(dialog);
            ASSERT_NE(reg, nullptr) << dialog->metaObject()->className();
            opened = true;
            // Opened with tag 2 and the typed street, upper-cased, as its search text.
            EXPECT_EQ(reg->tag(), 2);
            EXPECT_EQ(reg->txtconsultlograd->text(), QStringLiteral("RUA NOVA"));
            const bool admin = QLatin1String(profile) == QLatin1String("ADM");
            // Insert, edit, consult and delete are enabled only for the ADM profile.
            for (QPushButton *b : {reg->btnincluir, reg->btnalterar, reg->btnconsultar, reg->btnexcluir})
                EXPECT_EQ(b->isEnabled(), admin) << b->objectName().toStdString();
            reg->reject();
        });
        QTest::mouseClick(w<QPushButton>(&screen, "sbtLocalizaEndereco"), Qt::LeftButton);
        EXPECT_TRUE(opened);
        // The typed street is kept in proper case after the register closes.
        EXPECT_EQ(stored(screen, "Logradouro").toString(), QStringLiteral("Rua Nova"));
        screen.qryPrincipal().cancel();
    }
}

// Runs every test once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, ExameParticularScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
