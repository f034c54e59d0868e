// The older positive-dog history screen through its widgets, on both engines: loading a sample,
// the modes, the add and delete rules as a table of (history, user, mode) -> message, a save
// and a delete with what they write.

#include "support/CanineFixture.h"
#include "lab_results/LabIds.h"

#include "framework/Session.h"
#include "lab_results/dog_history/TfrmLaudoPositivo.h"
#include "lab_results/records/history/DogHistory.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"
#include "support/TestSession.h"
#include "support/uitest.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::lab::kInca;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
namespace older = vetra::lab_results::olderHistoryMessage;

namespace {

// Success text of an accepted add. The table test and the save test compare whole message lists,
// so this must match the screen's text to the character.
const QString laudoUpdated = QStringLiteral("Laudo atualizado com sucesso");
// Asked before every delete, with a carriage return between its two sentences. Besides being
// compared verbatim, its presence in a case's expected messages is what makes the table test queue
// a Yes answer.
const QString deleteQuestion = QStringLiteral("O registro será excluído definitivamente!\rDeseja continuar?");
// Told after a confirmed delete. It follows the question in the same recorded list, so a No answer
// leaves it out.
const QString deleted = QStringLiteral("Registro excluído com sucesso!");

// Each test starts from its own database, logged in at the central level as SUP. It has two
// samples: 3A101 of inquiry kInca, district 3000, bulletin 101, with a dog, an owner and an
// address; and 4A201 of inquiry 13, which the screen treats as unknown. History rows of 3A101 are
// added per test through row().
class LaudoPositivoScreen : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // The base setup has to run first: every call below writes through db() into the database
        // it prepares.
        CanineDbTest::SetUp();
        as(QStringLiteral("0000"), QStringLiteral("SUP"));
        // Protocol 5 and laboratory code 3JA5 are what the loading test reads back as "Protocolo:
        // 5" and "Cód. laboratório: 3JA5".
        addBulletin({kInca, 3000, 101}, 5, {}, QStringLiteral("3JA5"));
        addSample({kInca, 3000, 101}, QStringLiteral("3A101"));
        // Fills what the labels of 3A101 show. The address label joins tipolograd, desclograd,
        // numendprop and aptocomprop as "RUA DAS FLORES, 45, CASA 2". tpocorlaudo '3' is the
        // sample's own occurrence code, which a Consulta load selects as "3 - Em Tratamento".
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX', CaoSexo = 'M', nompropri = 'JOAO', "
                                     "tipolograd = 'RUA', desclograd = 'DAS FLORES', numendprop = 45, "
                                     "aptocomprop = 'CASA 2', outmotivrec = 'ARISCO', tpocorlaudo = '3' "
                                     "where codamostra = '3A101'"));
        // Inquiry 13 differs from kInca, the session's inquiry, so loading 4A201 must report
        // "Amostra não Cadastrada" and clear the screen.
        addBulletin({13, 4000, 201});
        addSample({13, 4000, 201}, QStringLiteral("4A201"));
    }

    // A user of a four-digit district ("0000" the central level) with a profile.
    void as(const QString &district, const QString &profile)
    {
        // The central level logs in with district "0", while other districts keep their four
        // digits. The label argument becomes the second status panel, e.g. "0000 - DISTRITO". User
        // 90 is the typist the save test expects in Cddiglaudo, and row() writes the same number.
        vetra::test::logIn(90, QStringLiteral("ANA"), district == QStringLiteral("0000") ? QStringLiteral("0") : district,
                           district + QStringLiteral(" - DISTRITO"), profile);
        // Set after logIn: the four-digit district, plus the inquiry number and description that
        // the first status panel shows as "Inquérito Canino Nº12: INQUÉRITO 2012".
        auto &s = vetra::framework::session();
        s.vNridedis2 = district;
        s.vNumInca = QString::number(kInca);
        s.vDescInca = QStringLiteral("INQUÉRITO 2012");
    }

    // Key clicks and focus changes only reach an active window, so every test waits for activation
    // before driving widgets. An ASSERT failure here leaves only this helper, and the calling test
    // goes on.
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Finds a child of the screen by its object name; every helper below goes through it.
    template <typename T>
    static T *w(QWidget &screen, const char *name)
    {
        return child<T>(&screen, QString::fromLatin1(name));
    }
    static void click(QWidget &screen, const char *button)
    {
        QTest::mouseClick(w<QPushButton>(screen, button), Qt::LeftButton);
    }
    // Clears the code field, types the code key by key, then moves the focus to the occurrence
    // list, as a typist leaving the field would. Every test expects the sample to be read by the
    // time this returns.
    static void load(QWidget &screen, const QString &code)
    {
        auto *edit = w<QLineEdit>(screen, "txtcodamostra");
        edit->setFocus();
        edit->clear();
        typeText(edit, code);
        w<QComboBox>(screen, "txttipoocorrencia")->setFocus();
    }
    // A negative type clears the list's choice. Otherwise the item is found by the prefix "N - ",
    // so type 1 would not pick "12 - Eutanásia CCZ". The date is emptied with select-all and
    // Delete before the digits are typed, e.g. "20032012" for 20/03/2012; an empty string leaves
    // the date blank.
    static void enter(QWidget &screen, int type, const QString &date)
    {
        auto *types = w<QComboBox>(screen, "txttipoocorrencia");
        types->setCurrentIndex(type < 0 ? -1 : types->findText(QString::number(type) + QStringLiteral(" - "), Qt::MatchStartsWith));
        auto *dateEdit = w<QLineEdit>(screen, "txtdataocorrencia");
        dateEdit->setFocus();
        dateEdit->selectAll();
        QTest::keyClick(dateEdit, Qt::Key_Delete);
        typeText(dateEdit, date);
    }
    // A stored row of 3A101, entered by the central level.
    void row(int number, const QString &code, const QDate &date)
    {
        // Bulletin 101, district 3000 and inquiry 12 match the sample's setup. Typist 90 with
        // typing district 0 marks a central-level entry. One date serves as both the result date
        // and the typing date, which is why the grid shows it twice.
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                               "tpocorlaudo, dtresultlaudo, Cddiglaudo, dtdiglaudo, numdistritoDig) "
                               "values (:k, '3A101', 101, 3000, 12, :t, :dt, 90, :dt, 0)"),
                {{QStringLiteral("k"), number}, {QStringLiteral("t"), code}, {QStringLiteral("dt"), QDateTime(date, QTime(0, 0))}});
    }
    // Ordered by CodHistorico and district so whole lists compare in a fixed order, e.g. {{1,
    // 3000, "12"}, {2, 3000, "3"}} after two adds.
    QList<QVariantList> stored()
    {
        return rowsOf(db(), QStringLiteral("select CodHistorico, numdistrito, tpocorlaudo from zk740043 "
                                           "order by CodHistorico, numdistrito"));
    }
    // A cell without an item comes back as an empty string, so a short row fails the comparison
    // instead of dereferencing null.
    static QStringList gridRow(QWidget &screen, int r)
    {
        auto *grid = w<QTableWidget>(screen, "DBGrid1");
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return cells;
    }
};

// Walks the screen from opening through Consulta: which groups are enabled in each mode, the
// labels and grid a known sample fills, and the full clearing when a code is not found in the
// session's inquiry.
TEST_P(LaudoPositivoScreen, ASampleCodeShowsTheDogAndItsHistoryOrClearsTheScreen)
{
    // One stored row, so the grid check after the load expects exactly one line.
    row(1, QStringLiteral("3"), QDate(2012, 3, 1));
    TfrmLaudoPositivo screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Destino do Animal - Histórico"));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Inquérito Canino Nº12: INQUÉRITO 2012"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("0000 - DISTRITO"));
    // At opening only the command group is enabled; the entry groups wait for a mode button.
    EXPECT_TRUE(w<QGroupBox>(screen, "GroupBox1")->isEnabled());
    EXPECT_FALSE(w<QGroupBox>(screen, "groupbox3")->isEnabled());
    EXPECT_FALSE(w<QGroupBox>(screen, "GroupBox4")->isEnabled());
    // The inquiry field stays hidden but carries the session's inquiry number.
    EXPECT_FALSE(w<QLineEdit>(screen, "txtnuminca")->isVisible());
    EXPECT_EQ(w<QLineEdit>(screen, "txtnuminca")->text(), QStringLiteral("12"));

    // Consulta: the data without the OK button or a date.
    click(screen, "bmpConsulta");
    // Consulta puts the screen in mode "a" and disables the command group until Finalizar.
    EXPECT_EQ(screen.modo(), QStringLiteral("a"));
    EXPECT_FALSE(w<QGroupBox>(screen, "GroupBox1")->isEnabled());
    EXPECT_FALSE(w<QPushButton>(screen, "btnok")->isEnabled());
    EXPECT_EQ(w<QPushButton>(screen, "btnok")->text(), QStringLiteral("&Atualizar"));
    EXPECT_TRUE(w<vetra::ui::DateEdit>(screen, "txtdataocorrencia")->isBlank());
    load(screen, QStringLiteral("3A101"));
    // A sample of the session's inquiry loads without any message.
    EXPECT_TRUE(recorder->texts().isEmpty());
    const QList<std::pair<const char *, QString>> labels{
        {"lblAnimal", QStringLiteral("Animal: REX (Macho)")},
        {"lblProtocolo", QStringLiteral("Protocolo: 5")},
        {"lblCodLaboratorio", QStringLiteral("Cód. laboratório: 3JA5")},
        {"lblProprietario", QStringLiteral("Proprietáio :JOAO")},
        {"lblEndereco", QStringLiteral("Endereço: RUA DAS FLORES, 45, CASA 2")},
        {"lblObservacao", QStringLiteral("Observação: ARISCO")}};
    for (const auto &[name, text] : labels)
        EXPECT_EQ(w<QLabel>(screen, name)->text(), text) << name;
    EXPECT_EQ(w<QLineEdit>(screen, "txtboletim")->text(), QStringLiteral("101"));
    // The sample's own occurrence code is chosen in the list.
    EXPECT_EQ(w<QComboBox>(screen, "txttipoocorrencia")->currentText(), QStringLiteral("3 - Em Tratamento"));
    ASSERT_EQ(w<QTableWidget>(screen, "DBGrid1")->rowCount(), 1);
    // Grid columns are the occurrence as listed, then the result date and the typing date. Both
    // dates read 01/03/2012 because row() writes the same date to both.
    EXPECT_EQ(gridRow(screen, 0), (QStringList{QStringLiteral("3 - Em Tratamento"), QStringLiteral("01/03/2012"),
                                              QStringLiteral("01/03/2012")}));

    // A code of another inquiry is not there: everything is cleared and the focus is back on the code.
    load(screen, QStringLiteral("4A201"));
    // 4A201 belongs to inquiry 13, not the session's, so it counts as unregistered.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Amostra não Cadastrada")});
    EXPECT_TRUE(w<QLineEdit>(screen, "txtcodamostra")->text().isEmpty());
    EXPECT_TRUE(w<QLineEdit>(screen, "txtboletim")->text().isEmpty());
    EXPECT_EQ(w<QLabel>(screen, "lblAnimal")->text(), QStringLiteral("Animal:"));
    EXPECT_EQ(w<QComboBox>(screen, "txttipoocorrencia")->currentIndex(), -1);
    EXPECT_EQ(w<QTableWidget>(screen, "DBGrid1")->rowCount(), 0);
    // Focus returns to the code field so the next code can be typed at once.
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(screen, "txtcodamostra"));

    // Finalizar returns to the command group.
    click(screen, "btnfinalizar");
    // Finalizar restores the opening state and the OK caption that Consulta had turned into
    // "&Atualizar".
    EXPECT_TRUE(w<QGroupBox>(screen, "GroupBox1")->isEnabled());
    EXPECT_FALSE(w<QGroupBox>(screen, "groupbox3")->isEnabled());
    EXPECT_EQ(w<QPushButton>(screen, "btnok")->text(), QStringLiteral("&OK"));
}

// Each case builds a history for 3A101, logs in as a district and profile, runs one add or delete
// through OK, and checks the messages and the rows left. An accepted add stores one row more, so
// an add over two stored rows leaves three.
TEST_P(LaudoPositivoScreen, AddAndDeleteRulesByHistoryUserAndMode)
{
    struct Case
    {
        const char *name;
        QStringList codes; // the history's rows in entry order
        QString district;
        QString profile;
        const char *mode; // the mode button
        QStringList messages;
        // zk740043 rows after OK, counted over the whole table.
        int rowsAfter;
    };
    // By the case names, code 6 ends a history and code 3 does not. "reopened" puts 3 last, so
    // only the last row decides.
    const QStringList ended{QStringLiteral("3"), QStringLiteral("6")};
    const QStringList reopened{QStringLiteral("6"), QStringLiteral("3")};
    const QStringList one{QStringLiteral("3")};
    // Adds after an ending row are refused to districts but not to the central level. Another
    // district's sample is refused to ADM but not to SUP. Deletes are refused to OPE and to an ADM
    // of another district, but not to SUP.
    const Case cases[] = {
        {"first row by the own district", {}, QStringLiteral("3000"), QStringLiteral("OPE"), "btnatualizar", {laudoUpdated}, 1},
        {"after an ending row, district", ended, QStringLiteral("3000"), QStringLiteral("ADM"), "btnatualizar",
         {older::closedForDistricts}, 2},
        {"after an ending row, central level", ended, QStringLiteral("0000"), QStringLiteral("OPE"), "btnatualizar",
         {laudoUpdated}, 3},
        {"only the last row counts", reopened, QStringLiteral("3000"), QStringLiteral("OPE"), "btnatualizar", {laudoUpdated}, 3},
        {"another district's sample", {}, QStringLiteral("4000"), QStringLiteral("ADM"), "btnatualizar",
         {older::noPrivilege}, 0},
        {"another district's sample, SUP", {}, QStringLiteral("4000"), QStringLiteral("SUP"), "btnatualizar", {laudoUpdated}, 1},
        {"delete by an operator", one, QStringLiteral("3000"), QStringLiteral("OPE"), "btnexcluir",
         {older::deleteProfile}, 1},
        {"delete by an ADM of another district", one, QStringLiteral("4000"), QStringLiteral("ADM"), "btnexcluir",
         {older::otherDistrict}, 1},
        {"delete by an ADM of the district", one, QStringLiteral("3000"), QStringLiteral("ADM"), "btnexcluir",
         {deleteQuestion, deleted}, 0},
        {"delete by an ADM of the central level", one, QStringLiteral("0000"), QStringLiteral("ADM"), "btnexcluir",
         {deleteQuestion, deleted}, 0},
        {"delete by a SUP of another district", one, QStringLiteral("4000"), QStringLiteral("SUP"), "btnexcluir",
         {deleteQuestion, deleted}, 0},
    };
    // Each case starts from an empty history table. Rows get numbers 1, 2, ... and dates 1, 2, ...
    // March 2012, so entry order and CodHistorico order agree.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execSql(db(), QStringLiteral("delete from zk740043"));
        int number = 0;
        for (const QString &code : c.codes) {
            ++number;
            row(number, code, QDate(2012, 3, number));
        }
        // Logged in before the screen is built, with the recorder then cleared, so only this
        // case's messages count.
        as(c.district, c.profile);
        recorder->clear();
        // A new screen per case keeps the mode and the loaded sample from leaking into the next
        // case.
        TfrmLaudoPositivo screen;
        show(screen);
        click(screen, c.mode);
        load(screen, QStringLiteral("3A101"));
        // Adds always try type 9 on 20/03/2012. A delete queues Yes only when the question is
        // expected, so a refused delete has no answer waiting.
        if (QString::fromLatin1(c.mode) == QStringLiteral("btnatualizar"))
            enter(screen, 9, QStringLiteral("20032012"));
        else if (c.messages.contains(deleteQuestion))
            recorder->answer(QMessageBox::Yes);
        click(screen, "btnok");
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(stored().size(), c.rowsAfter);
    }
}

// Checks the order of the add checks (code, then type, then date), each refusal with its message
// and focus. Then it checks the columns a save writes and how CodHistorico counts up per sample.
TEST_P(LaudoPositivoScreen, ASaveWritesTheRowNumberedPerSampleAndTheChecksStopIt)
{
    TfrmLaudoPositivo screen;
    show(screen);
    click(screen, "btnatualizar");
    auto *date = w<vetra::ui::DateEdit>(screen, "txtdataocorrencia");
    // Today is the server's date, not the machine's, both for the default date and for dtdiglaudo
    // below.
    const QDate today = db().serverNow().date();
    EXPECT_EQ(date->date(), today);

    // Without a code, then without a type, then without a date.
    enter(screen, 9, QStringLiteral("20032012"));
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Código da Amostra Inválido")});
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(screen, "txtcodamostra"));
    load(screen, QStringLiteral("3A101"));
    // Adding, the loaded sample's choice is cleared and the date is today.
    EXPECT_EQ(w<QComboBox>(screen, "txttipoocorrencia")->currentIndex(), -1);
    EXPECT_EQ(date->date(), today);
    recorder->clear();
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Tipo de Ocorrência Inválida")});
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(screen, "txttipoocorrencia"));
    // Type 12 with the date emptied isolates the date check.
    enter(screen, 12, QString());
    recorder->clear();
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Data Inválida para a Ocorrência")});
    EXPECT_EQ(QApplication::focusWidget(), date);
    // None of the three refusals wrote a row.
    EXPECT_TRUE(stored().isEmpty());

    enter(screen, 12, QStringLiteral("10032012"));
    recorder->clear();
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{laudoUpdated});
    // Reads every column the save writes so each can be checked below.
    const QList<QVariantList> rows = rowsOf(
        db(), QStringLiteral("select CodHistorico, codamostra, numboletim, numdistrito, numinca, tpocorlaudo, "
                             "CodTipoHistorico, dtresultlaudo, Cddiglaudo, dtdiglaudo, numdistritoDig from zk740043"));
    ASSERT_EQ(rows.size(), 1);
    // The first history row of 3A101, so it is numbered 1.
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("3A101"));
    EXPECT_EQ(rows[0][2].toInt(), 101);
    EXPECT_EQ(rows[0][3].toInt(), 3000);
    EXPECT_EQ(rows[0][4].toInt(), kInca);
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("12"));
    // CodTipoHistorico is left empty by this screen.
    EXPECT_TRUE(rows[0][6].isNull());
    EXPECT_EQ(rows[0][7].toDate(), QDate(2012, 3, 10));
    EXPECT_EQ(rows[0][8].toInt(), 90);
    // The typing date is the server's today, while the result date at index 7 is the typed
    // 10/03/2012.
    EXPECT_EQ(rows[0][9].toDate(), today);
    // Typing district 0: the logged-in user is at the central level.
    EXPECT_EQ(rows[0][10].toInt(), 0);
    // Reloaded: the row in the grid, the entry cleared for the next one.
    ASSERT_EQ(w<QTableWidget>(screen, "DBGrid1")->rowCount(), 1);
    EXPECT_EQ(gridRow(screen, 0), (QStringList{QStringLiteral("12 - Eutanásia CCZ"), QStringLiteral("10/03/2012"),
                                              today.toString(QStringLiteral("dd/MM/yyyy"))}));
    // After a save the type list is cleared for the next entry.
    EXPECT_EQ(w<QComboBox>(screen, "txttipoocorrencia")->currentIndex(), -1);

    enter(screen, 3, QStringLiteral("11032012"));
    recorder->clear();
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{laudoUpdated});
    // The second add of the same sample is numbered 2.
    EXPECT_EQ(stored(), (QList<QVariantList>{{1, 3000, QStringLiteral("12")}, {2, 3000, QStringLiteral("3")}}));
}

// The server rejects writes to zk740043. The failure is shown as an error-kind message, and no
// success text follows.
TEST_P(LaudoPositivoScreen, AFailedInsertSaysSoAndWritesNothing)
{
    vetra::test::refuseWrites(db(), QStringLiteral("zk740043"));
    TfrmLaudoPositivo screen;
    show(screen);
    click(screen, "btnatualizar");
    load(screen, QStringLiteral("3A101"));
    enter(screen, 3, QStringLiteral("10032012"));
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro na Execução do Comando SQL (HISTÓRICO)")});
    EXPECT_FALSE(recorder->texts().contains(laudoUpdated));
    // Writes are allowed again before the table is read.
    vetra::test::allowWrites(db(), QStringLiteral("zk740043"));
    EXPECT_TRUE(stored().isEmpty());
}

// The row under the grid's cursor is the one deleted, and only when the question is answered Yes.
TEST_P(LaudoPositivoScreen, DeleteRemovesTheRowUnderTheCursorOnlyAfterYes)
{
    row(1, QStringLiteral("3"), QDate(2012, 3, 1));
    row(2, QStringLiteral("7"), QDate(2012, 3, 5));
    TfrmLaudoPositivo screen;
    show(screen);
    click(screen, "btnexcluir");
    EXPECT_EQ(w<QPushButton>(screen, "btnok")->text(), QStringLiteral("&Excluir"));
    load(screen, QStringLiteral("3A101"));
    auto *grid = w<QTableWidget>(screen, "DBGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    // Grid row 1 is the second stored row: code 7 of 5 March.
    grid->setCurrentCell(1, 0);
    recorder->answer(QMessageBox::No);
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), QStringList{deleteQuestion});
    // Answering No keeps both rows.
    EXPECT_EQ(stored().size(), 2);

    recorder->clear();
    // The cursor is set again so the target does not depend on where the declined attempt left it.
    grid->setCurrentCell(1, 0);
    recorder->answer(QMessageBox::Yes);
    click(screen, "btnok");
    EXPECT_EQ(recorder->texts(), (QStringList{deleteQuestion, deleted}));
    // Only CodHistorico 1 (code 3) remains, and the grid is refreshed to match.
    EXPECT_EQ(stored(), (QList<QVariantList>{{1, 3000, QStringLiteral("3")}}));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(gridRow(screen, 0).first(), QStringLiteral("3 - Em Tratamento"));
}

// Runs every test of this suite once per database engine, each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LaudoPositivoScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
