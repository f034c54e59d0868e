// The auxiliary street registers: TfrmCadLograd (mode buttons) and its private-exam variant,
// TfrmCadastraLograd (action list) with its search, and the streets they hand back to callers.

#include "support/FocusedForRetype.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "registers/RegistersScreens.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/street_prompts/StreetEdits.h"
#include "registers/streets/TfrmCadLograd.h"
#include "registers/streets/TfrmCadLograd_Herdado.h"
#include "registers/streets/TfrmCadastraLograd.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using vetra::registers::StreetEdits;
using vetra::registers::StreetHandBack;
using vetra::test::actionEnabled;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using State = vetra::db::Query::State;

namespace {

const QString fillQuestion = QStringLiteral("Deseja Preencher os Dados de Logradouro com os Dados Atuais ?");

// Writes a street row straight into the table with the given id, outside any screen, so a test
// controls the numbering (an id 7 makes the next insert 8) and the stored case (a lower-case "trv"
// stays lower case).
void insertStreet(vetra::db::Database &db, int id, const QString &tipo, const QString &nome, const QString &bairro)
{
    execSql(db, QStringLiteral("insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd) values (:i, :t, :n, :b)"),
            {{QStringLiteral("i"), id}, {QStringLiteral("t"), tipo}, {QStringLiteral("n"), nome}, {QStringLiteral("b"), bairro}});
}

// Reads every row ordered by id and formats each one as "id tipo nome / bairro", e.g. "1 RUA DAS
// FLORES / CENTRO", so one list comparison checks both the content and the order; an empty table
// gives an empty list.
QStringList streets(vetra::db::Database &db)
{
    QStringList out;
    for (const QVariantList &r : rowsOf(db, QStringLiteral("select idlograd, tipolograd, desclograd, bairrolograd from zk740046 "
                                                          "order by idlograd")))
        out << QStringLiteral("%1 %2 %3 / %4").arg(r[0].toInt()).arg(r[1].toString(), r[2].toString(), r[3].toString());
    return out;
}

// A caller with plain street edits (TfrmSequencias, TfrmBorrifSequencia): a street handed back
// fills the four edits.
struct EditsCaller
{
    // The four edits are kept in the order code, sequence, type, name, which is the order both
    // edits() and values() use.
    QLineEdit code, sequence, type, name;
    // The StreetEdits holds pointers into this object, so the caller must outlive every use of
    // what edits() returns.
    StreetEdits edits() { return {&code, &sequence, &type, &name}; }
    // Reads the edits back in the same order, so a test compares them against a four-string list
    // such as {"0", "0", "trv", "BELA VISTA"}.
    QStringList values() const { return {code.text(), sequence.text(), type.text(), name.text()}; }
};

// Runs once per database engine (see the instantiation below), with the staff database and a
// message recorder that both records the messages shown and answers the questions asked.
class CadLograd : public vetra::test::StaffDbTest
{
protected:
    // Waits until the window is active, because the focusWidget checks only hold once it has
    // focus; a failed ASSERT here returns from show alone, so the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    QLineEdit *line(QWidget &s, const char *name) { return child<QLineEdit>(&s, QString::fromLatin1(name)); }
    QPushButton *button(QWidget &s, const char *name) { return child<QPushButton>(&s, QString::fromLatin1(name)); }
    void click(QWidget &s, const char *name) { QTest::mouseClick(button(s, name), Qt::LeftButton); }
    // Focuses the type combo and empties all three fields before typing, so the same screen can be
    // refilled case after case; the type is typed into the combo's line edit because the combo is
    // editable.
    void fill(TfrmCadLograd &s, const QString &tipo, const QString &nome, const QString &bairro)
    {
        s.txttipolograd->setFocus(Qt::OtherFocusReason);
        s.txttipolograd->setEditText(QString());
        s.txtlograd->clear();
        s.txtbairro->clear();
        typeText(s.txttipolograd->lineEdit(), tipo);
        typeText(s.txtlograd, nome);
        typeText(s.txtbairro, bairro);
    }
    // Enter on the focused grid picks its current row, which makes the register ask fillQuestion,
    // so each caller queues an answer before calling this.
    void enterInGrid(TfrmCadLograd &s)
    {
        s.DBGrid1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(s.DBGrid1, Qt::Key_Return);
    }
    // Street 1 picked for Alterar and retyped "DAS ROSAS" while another workstation moves it to
    // the neighbourhood NORTE; then OK, with the recorder emptied.
    void alterOverAnotherWorkstationsChange(TfrmCadLograd &s)
    {
        // The tag is set before show because the show step reads it; 1 is the tag these alter and
        // delete tests use.
        s.setTag(1);
        show(s);
        click(s, "btnalterar");
        typeText(s.txtconsultlograd, QStringLiteral("DAS F"));
        click(s, "btnverificar");
        // Answering No to the fill question loads the row into the fields and keeps the register
        // open, as NaoLoadsTheRowForAlterarAndExcluir checks.
        recorder->answer(QMessageBox::No);
        enterInGrid(s);
        // The update runs after the row was loaded, so when OK is clicked the row on screen no
        // longer matches the database.
        vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740046 set bairrolograd = 'NORTE'"));
        s.txtlograd->clear();
        typeText(s.txtlograd, QStringLiteral("DAS ROSAS"));
        // Emptied so that only the messages of the OK click remain for the caller's checks.
        recorder->clear();
        click(s, "btnok");
    }
};

TEST_P(CadLograd, InsertChecksFieldsRefusesDuplicatesAndNumbersHighestPlusOne)
{
    TfrmCadLograd screen;
    show(screen);
    // Until a mode is chosen the fields are disabled; Incluir sets vModo to "i", relabels OK and
    // disables its own button.
    EXPECT_FALSE(screen.txtlograd->isEnabled());
    click(screen, "btnincluir");
    EXPECT_EQ(screen.vModo(), QStringLiteral("i"));
    EXPECT_EQ(screen.btnok->text(), QStringLiteral("&Incluir"));
    EXPECT_FALSE(screen.btnincluir->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen.txttipolograd);

    // Each refused case leaves exactly one field empty, and its position matches focusOf, e.g. the
    // third case empties bairro and expects the focus on txtbairro.
    const struct
    {
        const char *tipo, *nome, *bairro, *message;
    } refused[] = {
        {"", "DAS FLORES", "CENTRO", "Tipo de Logradouro Inválido"},
        {"RUA", "", "CENTRO", "Logradouro Inválido"},
        {"RUA", "DAS FLORES", "", "Bairro Inválido Inválido"},
    };
    const QList<QWidget *> focusOf{screen.txttipolograd, screen.txtlograd, screen.txtbairro};
    // Cancelar runs before each fill, and the insert messages seen after the loop show the screen
    // is still in insert mode afterwards.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(refused[i].message);
        recorder->clear();
        click(screen, "btncancelar");
        fill(screen, QString::fromUtf8(refused[i].tipo), QString::fromUtf8(refused[i].nome), QString::fromUtf8(refused[i].bairro));
        click(screen, "btnok");
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QString::fromUtf8(refused[i].message)});
        // The focus may land on a child of the expected field (the type combo's line edit), so
        // both the field itself and any descendant count.
        EXPECT_TRUE(QApplication::focusWidget() == focusOf[i] || focusOf[i]->isAncestorOf(QApplication::focusWidget()));
    }
    // None of the refused cases wrote a row.
    EXPECT_TRUE(streets(db()).isEmpty());

    // The first street gets 1; typed text comes in upper case.
    recorder->clear();
    click(screen, "btncancelar");
    // Lower-case input; the row is expected in upper case.
    fill(screen, QStringLiteral("rua"), QStringLiteral("das flores"), QStringLiteral("centro"));
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Logradouro Adicionado com Sucesso")});
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS FLORES / CENTRO"});
    // After an insert, the search text holds the new name and the grid shows its single match,
    // while the edit fields are emptied and vModo stays "i" for the next insert.
    EXPECT_EQ(screen.txtconsultlograd->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(screen.DBGrid1->query()->recordCount(), 1);
    EXPECT_TRUE(screen.txtlograd->text().isEmpty());
    EXPECT_EQ(screen.vModo(), QStringLiteral("i"));

    // The same type, name and neighbourhood again is refused; after 1 and 7 the next is 8.
    insertStreet(db(), 7, QStringLiteral("AVE"), QStringLiteral("BRASIL"), QStringLiteral("SUL"));
    recorder->clear();
    fill(screen, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"));
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O Logradouro Especificado já Existe")});
    // A duplicate needs the same type, name and neighbourhood; the refusal leaves the type field
    // ready to be typed over and writes no row.
    EXPECT_TRUE(vetra::test::readyForRetype(screen.txttipolograd));
    EXPECT_EQ(streets(db()).size(), 2);
    recorder->clear();
    // Changing only the neighbourhood is enough to make the street distinct.
    fill(screen, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("NORTE"));
    click(screen, "btnok");
    EXPECT_EQ(streets(db()).last(), QStringLiteral("8 RUA DAS FLORES / NORTE"));
    // Neither the refused insert nor the accepted one leaves a transaction open.
    EXPECT_FALSE(db().inTransaction());

    // Finalizar returns the screen to its neutral state: OK is relabelled and disabled, and the
    // focus goes to Incluir.
    click(screen, "btnfinalizar");
    EXPECT_EQ(screen.btnok->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(screen.btnincluir->isEnabled());
    EXPECT_FALSE(screen.btnok->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen.btnincluir);
}

TEST_P(CadLograd, NaoLoadsTheRowForAlterarAndExcluir)
{
    insertStreet(db(), 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"));
    insertStreet(db(), 2, QStringLiteral("AVE"), QStringLiteral("DAS ACÁCIAS"), QStringLiteral("NORTE"));
    TfrmCadLograd screen;
    screen.setTag(1);
    show(screen);
    click(screen, "btnalterar");
    // Lower-case "das a" selects "DAS ACÁCIAS" and not "DAS FLORES".
    typeText(screen.txtconsultlograd, QStringLiteral("das a"));
    click(screen, "btnverificar");
    // Verificar moves the focus to the grid, so Enter can pick a row right away.
    EXPECT_EQ(QApplication::focusWidget(), screen.DBGrid1);
    // With tag 1 and the answer No, the row is only loaded: nothing is handed back and the
    // register stays visible.
    recorder->answer(QMessageBox::No);
    enterInGrid(screen);
    EXPECT_EQ(recorder->texts(), QStringList{fillQuestion});
    EXPECT_FALSE(screen.handBack().has_value());
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ((QStringList{screen.txtidlograd->text(), screen.txttipolograd->currentText(), screen.txtlograd->text(),
                           screen.txtbairro->text()}),
              (QStringList{"2", "AVE", "DAS ACÁCIAS", "NORTE"}));

    screen.txtbairro->clear();
    typeText(screen.txtbairro, QStringLiteral("leste"));
    // In alter mode OK rewrites only the loaded row 2, upper-casing the typed neighbourhood.
    click(screen, "btnok");
    EXPECT_EQ(streets(db()), (QStringList{"1 RUA DAS FLORES / CENTRO", "2 AVE DAS ACÁCIAS / LESTE"}));
    EXPECT_EQ(screen.txtbairro->text(), QStringLiteral("LESTE")); // the fields stay filled

    click(screen, "btnfinalizar");
    // After Finalizar, Excluir relabels OK, and the old search text is cleared before searching
    // again.
    click(screen, "btnexcluir");
    EXPECT_EQ(screen.btnok->text(), QStringLiteral("&Excluir"));
    screen.txtconsultlograd->clear();
    typeText(screen.txtconsultlograd, QStringLiteral("DAS F"));
    click(screen, "btnverificar");
    recorder->clear();
    // The answer is queued before Enter because the question is asked while the row is being
    // picked.
    recorder->answer(QMessageBox::No);
    enterInGrid(screen);
    // OK deletes the loaded row 1 and clears the id field.
    click(screen, "btnok");
    EXPECT_EQ(streets(db()), QStringList{"2 AVE DAS ACÁCIAS / LESTE"});
    EXPECT_TRUE(screen.txtidlograd->text().isEmpty());
    // The fill question is the only message, so the deletion itself shows none.
    EXPECT_EQ(recorder->texts(), QStringList{fillQuestion});
}

// A street another workstation changed or deleted after this one loaded it is neither changed
// nor deleted: the user is told and the fields keep what was typed.
TEST_P(CadLograd, AStreetAnotherWorkstationChangedIsNotWrittenOver)
{
    insertStreet(db(), 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"));
    TfrmCadLograd screen;
    // The helper asserts inside itself, so a failed show has to stop the test here.
    ASSERT_NO_FATAL_FAILURE(alterOverAnotherWorkstationsChange(screen));
    // The refusal text is the only message; the typed name stays in the field and the database
    // keeps the other workstation's NORTE.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(screen.txtlograd->text(), QStringLiteral("DAS ROSAS"));
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS FLORES / NORTE"});

    // Loaded again, it changes; a second change over the first one's row goes through too.
    screen.txtconsultlograd->clear();
    // Picking the row again loads the version that has NORTE.
    typeText(screen.txtconsultlograd, QStringLiteral("DAS F"));
    click(screen, "btnverificar");
    recorder->answer(QMessageBox::No);
    enterInGrid(screen);
    screen.txtlograd->clear();
    typeText(screen.txtlograd, QStringLiteral("DAS ROSAS"));
    recorder->clear();
    // The first OK stores DAS ROSAS, and the second OK on the same loaded row also goes through:
    // this screen's own earlier write is not treated as another workstation's change.
    click(screen, "btnok");
    screen.txtbairro->clear();
    typeText(screen.txtbairro, QStringLiteral("SUL"));
    click(screen, "btnok");
    // A successful change in this mode shows no message at all.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'\n').toStdString();
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS ROSAS / SUL"});

    // Deleted there: said so here.
    click(screen, "btnfinalizar");
    click(screen, "btnexcluir");
    screen.txtconsultlograd->clear();
    typeText(screen.txtconsultlograd, QStringLiteral("DAS R"));
    click(screen, "btnverificar");
    recorder->answer(QMessageBox::No);
    enterInGrid(screen);
    // The row is deleted after it was loaded here, so OK meets a row that no longer exists.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from zk740046"));
    recorder->clear();
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::kRowChangedText});
    // The refused deletion leaves the id in the field.
    EXPECT_EQ(screen.txtidlograd->text(), QStringLiteral("1"));
}

// After the other workstation's change was told, Alterar reads the street again from the database
// (its change in the fields, the typing dropped) and OK then stores.
TEST_P(CadLograd, AfterARefusalAlterarReadsTheStreetAgain)
{
    insertStreet(db(), 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"));
    TfrmCadLograd screen;
    ASSERT_NO_FATAL_FAILURE(alterOverAnotherWorkstationsChange(screen));
    ASSERT_EQ(recorder->texts(), QStringList{vetra::test::kRowChangedText});

    // The pick closed the list, as it always did; the open mode's button is the way back.
    recorder->clear();
    // Pressing Alterar again reloads the street from the database without any message: the typed
    // DAS ROSAS is dropped, and NORTE comes from the other workstation.
    click(screen, "btnalterar");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'\n').toStdString();
    EXPECT_EQ((QStringList{screen.txtlograd->text(), screen.txtbairro->text()}), (QStringList{"DAS FLORES", "NORTE"}));
    screen.txtlograd->clear();
    typeText(screen.txtlograd, QStringLiteral("DAS ROSAS"));
    recorder->clear();
    click(screen, "btnok");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'\n').toStdString();
    // The stored row combines the new name with the other workstation's neighbourhood.
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS ROSAS / NORTE"});
}

TEST_P(CadLograd, AlterarWithoutAChosenRowIsAConversionErrorAndWritesNothing)
{
    insertStreet(db(), 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"));
    TfrmCadLograd screen;
    show(screen);
    // No grid row is picked, so OK runs with nothing loaded; exactly one Error-kind message and an
    // unchanged table are expected.
    click(screen, "btnalterar");
    fill(screen, QStringLiteral("AVE"), QStringLiteral("NOVA"), QStringLiteral("SUL"));
    click(screen, "btnok");
    ASSERT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS FLORES / CENTRO"});
}

// Each CadLograd test runs once per engine, with the case named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CadLograd, vetra::test::allEngines(), vetra::test::engineName);

// Uses SQLite only, with three streets seeded; "trv" is stored in lower case so the tests can see
// that values are handed back exactly as stored.
class AuxStreets : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        insertStreet(db(), 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("CENTRO"));
        insertStreet(db(), 2, QStringLiteral("trv"), QStringLiteral("BELA VISTA"), QStringLiteral("JARDIM"));
        insertStreet(db(), 3, QStringLiteral("AVE"), QStringLiteral("ACÁCIAS"), QStringLiteral("CENTRO SUL"));
        // Both statics belong to the class and not to any screen, so they are cleared before and
        // after each test to keep a value from leaking into the next one.
        TfrmCadastraLograd::vChamadorCadastraLograd.clear();
        TfrmCadastraLograd::vLogradouroCadastraLograd.clear();
    }
    void TearDown() override
    {
        TfrmCadastraLograd::vChamadorCadastraLograd.clear();
        TfrmCadastraLograd::vLogradouroCadastraLograd.clear();
        StaffSqliteTest::TearDown();
    }
};

// A caller shows the register as its street lookup does and applies what comes back.
TEST_F(AuxStreets, SimHandsTheStreetBackWithCodeAndSequenceZero)
{
    const struct
    {
        int tag;
        bool handsBack;
        const char *searchText; // what the show step put in the search text
    } cases[] = {{1, true, "BELA"}, {2, true, "BELA"}, {5, true, ""}, {7, true, "BELA"}, {3, false, "BELA"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        recorder->clear();
        EditsCaller caller;
        caller.code.setText(QStringLiteral("123"));
        TfrmCadLograd reg;
        reg.setTag(c.tag);
        // The typed street is given before exec, so the show step can copy it into the search
        // text.
        reg.setTypedStreet(QStringLiteral("bela"));
        QStringList during;
        bool openAfterSim = false;
        // Runs once the dialog is shown inside exec; the test acts as the user there and records
        // what the search text was at that moment.
        vetra::test::whenModalShown([&](QWidget *) {
            during << reg.txtconsultlograd->text();
            reg.txtconsultlograd->setText(QStringLiteral("BELA"));
            reg.btnverificarClick();
            recorder->answer(QMessageBox::Yes);
            reg.DBGrid1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(reg.DBGrid1, Qt::Key_Return);
            // The visibility is read right after Enter: on Yes the registers that hand a street
            // back have already closed.
            openAfterSim = reg.isVisible();
        });
        const int result = reg.exec();
        // Applies the street only when the dialog was accepted and a street came back, the same
        // way callers do.
        if (result == QDialog::Accepted && reg.handBack())
            vetra::registers::writeStreetToEdits(*reg.handBack(), caller.edits());
        EXPECT_EQ(during, QStringList{QString::fromLatin1(c.searchText)});
        EXPECT_EQ(recorder->texts(), QStringList{fillQuestion});
        if (c.handsBack) {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_FALSE(openAfterSim);
            // Code and sequence come back as "0", overwriting the caller's "123", while type and
            // name come from the picked row as stored.
            EXPECT_EQ(caller.values(), (QStringList{"0", "0", "trv", "BELA VISTA"}));
        } else {
            // The private-exam screen only browses: the register stays open, nothing comes back.
            EXPECT_TRUE(openAfterSim);
            EXPECT_FALSE(reg.handBack().has_value());
            EXPECT_EQ(caller.values(), (QStringList{"123", "", "", ""}));
        }
    }
}

TEST_F(AuxStreets, OpenedThroughTheRegistryItTakesTheCallersChoiceAndCallsItOnSim)
{
    vetra::framework::ScreenRegistry registry;
    // Fills the registry with the registers' screens, so TfrmCadLograd can be opened by name.
    vetra::registers::registerScreens(registry);
    const struct
    {
        bool sim;
        QStringList expected; // code, sequence, type, name handed back; empty: nothing
    } cases[] = {{true, {"0", "0", "trv", "BELA VISTA"}}, {false, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sim);
        recorder->clear();
        int calls = 0;
        QStringList got;
        // The choice carries tag 7, the typed text and a callback; the setup step passed to open
        // hands it to the screen before the screen is shown.
        const vetra::registers::AuxiliaryStreetChoice choice{7, QStringLiteral("bela"), [&](const StreetHandBack &s) {
                                                                  ++calls;
                                                                  got = {s.code, s.sequence, s.type, s.name};
                                                              }};
        QString searched;
        int tag = 0;
        vetra::test::whenModalShown([&](QWidget *shown) {
            auto *reg = qobject_cast<TfrmCadLograd *>(shown);
            // A failed ASSERT inside the lambda returns only from the lambda, so the later tag and
            // search checks show the failure.
            ASSERT_NE(reg, nullptr);
            tag = reg->tag();
            searched = reg->txtconsultlograd->text();
            recorder->answer(c.sim ? QMessageBox::Yes : QMessageBox::No);
            reg->DBGrid1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(reg->DBGrid1, Qt::Key_Return);
        });
        ASSERT_TRUE(registry.open(QStringLiteral("TfrmCadLograd"), nullptr,
                                  [&](QWidget *reg) { vetra::framework::handOver(reg, choice); }));
        EXPECT_EQ(tag, 7);
        EXPECT_EQ(searched, QStringLiteral("BELA"));
        // On Yes the callback runs exactly once with the picked row; on No it never runs and got
        // stays empty.
        EXPECT_EQ(calls, c.sim ? 1 : 0);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AuxStreets, Tag7SearchesAtOnceAndAnUnknownNameSaysSo)
{
    TfrmCadLograd reg;
    reg.setTag(7);
    reg.setTypedStreet(QStringLiteral("das"));
    reg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&reg));
    // With tag 7 the search runs during show: "das" matches DAS FLORES only, and the focus goes to
    // the grid.
    EXPECT_EQ(reg.DBGrid1->query()->recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), reg.DBGrid1);

    // When a name matches nothing, the register says so and leaves the search field ready to be
    // typed over.
    reg.txtconsultlograd->setText(QStringLiteral("INEXISTENTE"));
    reg.btnverificarClick();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Logradouro não cadastrado")});
    EXPECT_TRUE(vetra::test::readyForRetype(reg.txtconsultlograd));
}

TEST_F(AuxStreets, PrivateExamVariantLocksModesForNonAdministratorsAndTakesTheName)
{
    const struct
    {
        const char *profile;
        int tag;
        bool modes;
        const char *search;
    } cases[] = {{"ADM", 2, true, "FLORES"}, {"OPE", 1, false, "FLORES"}, {"OPE", 3, false, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + std::to_string(c.tag));
        // The session is shared by the whole program, so the profile is set before each screen is
        // built.
        vetra::framework::session().vCdatisan2 = QString::fromLatin1(c.profile);
        TfrmCadLograd_Herdado reg;
        reg.setTag(c.tag);
        reg.setTypedStreet(QStringLiteral("flores"));
        reg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&reg));
        for (QPushButton *b : {reg.btnincluir, reg.btnalterar, reg.btnconsultar, reg.btnexcluir})
            EXPECT_EQ(b->isEnabled(), c.modes) << b->objectName().toStdString();
        EXPECT_EQ(reg.txtconsultlograd->text(), QString::fromLatin1(c.search));
    }
}

class CadastraLograd : public vetra::test::StaffDbTest
{
protected:
    // Clears the shared statics after each test, since a test sets them before the screen reads
    // them.
    void TearDown() override
    {
        TfrmCadastraLograd::vChamadorCadastraLograd.clear();
        TfrmCadastraLograd::vLogradouroCadastraLograd.clear();
        StaffDbTest::TearDown();
    }
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Finds a data-bound edit by its object name.
    vetra::ui::DbEdit *edit(QWidget &s, const char *name) { return child<vetra::ui::DbEdit>(&s, QString::fromLatin1(name)); }
};

TEST_P(CadastraLograd, ATypedNameOnAnEmptyRegisterOffersANewStreet)
{
    // A name with spaces around it on an empty table.
    TfrmCadastraLograd::vLogradouroCadastraLograd = QStringLiteral(" DAS FLORES ");
    // Yes is queued before show because the new-street question is asked while the screen opens.
    recorder->answer(QMessageBox::Yes);
    TfrmCadastraLograd screen;
    show(screen);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro não encontrado.\rDeseja cadastrar uma nova rua.")});
    // Answering Yes puts the query in Insert state with the focus on the type edit.
    EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), edit(screen, "dbeTipo"));
    typeText(edit(screen, "dbeTipo"), QStringLiteral("rua"));
    typeText(edit(screen, "dbeDescricao"), QStringLiteral("das flores"));
    typeText(edit(screen, "dbeBairro"), QStringLiteral("centro"));
    recorder->clear();
    // Gravar stores the row upper-cased with id 1, reports success and leaves no transaction open.
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS FLORES / CENTRO"});
    EXPECT_FALSE(db().inTransaction());

    // Editing keeps the number.
    clickAction(&screen, QStringLiteral("actAlterar"));
    // Selecting the text first makes the typed neighbourhood replace the old one instead of adding
    // to it.
    edit(screen, "dbeBairro")->selectAll();
    typeText(edit(screen, "dbeBairro"), QStringLiteral("norte"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(streets(db()), QStringList{"1 RUA DAS FLORES / NORTE"});
}

INSTANTIATE_TEST_SUITE_P(Engines, CadastraLograd, vetra::test::allEngines(), vetra::test::engineName);

TEST_F(AuxStreets, CadastraLogradListsByNameDeletesNothingAndAsksNothingWhenStreetsExist)
{
    // A name that matches none of the three seeded streets.
    TfrmCadastraLograd::vLogradouroCadastraLograd = QStringLiteral("QUALQUER");
    TfrmCadastraLograd screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // With streets present, no question is asked even though the typed name matches none of them.
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Cadastro de Logradouro"));
    vetra::db::Query &q = screen.qryPrincipal();
    QStringList names;
    for (int r = 0; r < q.recordCount(); ++r)
        names << q.value(r, q.fieldIndex(QStringLiteral("desclograd"))).toString();
    // The list is ordered by name, not by id.
    EXPECT_EQ(names, (QStringList{"ACÁCIAS", "BELA VISTA", "DAS FLORES"}));
    // The delete action is disabled and has no toolbar button.
    EXPECT_FALSE(actionEnabled(&screen, QStringLiteral("actExcluir")));
    EXPECT_EQ(child<QToolBar>(&screen, QStringLiteral("ToolBar1"))->widgetForAction(screen.findChild<QAction *>(QStringLiteral("actExcluir"))),
              nullptr);
}

TEST_F(AuxStreets, AlterarOnAnEmptyListSaysSo)
{
    TfrmCadastraLograd screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The rows are deleted after the screen opened, so Atualizar must refresh the query before
    // Alterar finds it empty.
    execSql(db(), QStringLiteral("delete from zk740046"));
    clickAction(&screen, QStringLiteral("actAtualizar"));
    clickAction(&screen, QStringLiteral("actAlterar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro não encontrado!")});
    // After the refusal the query stays in Browse state instead of entering Edit.
    EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
}

TEST_F(AuxStreets, ConsultaFiltersByTheChosenColumn)
{
    TfrmCadastraLograd screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    vetra::db::Query &q = screen.qryPrincipal();
    // Reads the query every time it is called, so each case sees the list as its search left it.
    const auto ids = [&q] {
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, q.fieldIndex(QStringLiteral("idlograd"))).toString();
        return out;
    };
    const struct
    {
        int option;
        const char *text;
        QStringList messages;
        QStringList expected;
        bool closes;
    } cases[] = {
        {-1, "X", {"Falta selecionar alguma opção!"}, {"3", "2", "1"}, false},
        {2, "", {"Digite o texto!"}, {"3", "2", "1"}, false},
        {2, "centro", {}, {"3", "1"}, true},          // the neighbourhood contains it
        {0, "TRV", {}, {"2"}, true},                   // any case
        {1, "ACÁ", {}, {"3"}, true},
        {1, "'; drop", {"Nenhum registro encontrado!"}, {"3", "2", "1"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        recorder->clear();
        // Reopening restores the full list before each case, so no case filters on the previous
        // case's result.
        screen.reopen();
        bool stayedOpen = false;
        vetra::test::whenModalShown([&](QWidget *consulta) {
            EXPECT_EQ(consulta->windowTitle(), QStringLiteral("Consulta"));
            child<QComboBox>(consulta, QStringLiteral("cbbOpcao"))->setCurrentIndex(c.option);
            typeText(child<QLineEdit>(consulta, QStringLiteral("edtTexto")), QString::fromUtf8(c.text));
            // A refused search keeps the Consulta dialog open, and an accepted one closes it.
            QTest::mouseClick(child<QPushButton>(consulta, QStringLiteral("bmpOK")), Qt::LeftButton);
            stayedOpen = consulta->isVisible();
            // A refused search leaves the keyboard in what it names, not on OK.
            if (stayedOpen) {
                EXPECT_TRUE(vetra::test::readyForRetype(
                    child<QWidget>(consulta, c.option < 0 ? QStringLiteral("cbbOpcao") : QStringLiteral("edtTexto"))));
            }
        });
        // Opening Consulta is modal, so the callback above fills it in while this call waits.
        clickAction(&screen, QStringLiteral("actConsultar"));
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(ids(), c.expected);
        EXPECT_EQ(stayedOpen, !c.closes);
    }
}

// TfrmBorrifSequencia names itself: every move in the register is the street it gets.
TEST_F(AuxStreets, CallerNamedGetsTheRowMovedToEnterKeepsItEscClearsIt)
{
    const struct
    {
        const char *caller;
        Qt::Key key;
        int result;
        QStringList expected;
    } cases[] = {
        {"frmBorrifSequencia", Qt::Key_Return, QDialog::Accepted, {"0", "0", "trv", "BELA VISTA"}},
        {"frmBorrifSequencia", Qt::Key_Escape, QDialog::Rejected, {"", "", "", ""}},
        {"", Qt::Key_Return, QDialog::Accepted, {"9", "1", "RUA", "ANTIGA"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " " + std::to_string(c.key));
        // Set before the screen is built, since the register reads the caller's name from this
        // static.
        TfrmCadastraLograd::vChamadorCadastraLograd = QString::fromLatin1(c.caller);
        EditsCaller caller;
        // The edits are pre-filled so that both a clear and an untouched outcome can be seen.
        vetra::registers::writeStreetToEdits({QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("RUA"), QStringLiteral("ANTIGA")},
                                             caller.edits());
        TfrmCadastraLograd reg;
        vetra::test::whenModalShown([&](QWidget *) {
            reg.qryPrincipal().next(); // ACÁCIAS -> BELA VISTA
            auto *grid = child<vetra::ui::DbGrid>(&reg, QStringLiteral("dbgPrincipal"));
            grid->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(grid, c.key);
        });
        const int result = reg.exec();
        EXPECT_EQ(result, c.result);
        // streetCleared is checked before handBack, so a clear on Esc is never overwritten by a
        // street that came back.
        if (reg.streetCleared())
            vetra::registers::clearStreetEdits(caller.edits());
        else if (reg.handBack())
            vetra::registers::writeStreetToEdits(*reg.handBack(), caller.edits());
        EXPECT_EQ(caller.values(), c.expected);
    }
}

} // namespace
