// The one-screen spraying bulletin through its widgets, on both engines: a new bulletin saved with
// its first house in one save (numbered per district and operation, the house coded), the header's
// and the house's checks in their order, the 20-house limit, the quick entry of the next house,
// the success message of bulletins saved in a row, the category's looks, the sample look-up, the
// delete of a bulletin and of the last house, and closing with a pending bulletin.

#include "support/ArmedLostServer.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "registers/RegistersScreens.h"
#include "registers/streets/TfrmMenssagem.h"
#include "registers/streets/TfrmRelacaoLograd.h"
#include "support/TabChain.h"
#include "spraying/entry/TfrmCadastroBorrifacao2.h"
#include "spraying/records/bulletins/SprayedHouses.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// District of the logged-in user. Every header and house the tests check is filtered by it, and
// district 4000 serves as another district whose rows must come through each save and delete
// untouched.
constexpr int kDistrict = 3000;
// Must match the session's vNumIdtoOper and the num_idto_oper 1 written into every inserted header
// and house, or the screen would not see the stored rows.
constexpr int kOper = 1;
// Logs in and is expected back as numdigi of the headers and houses saved through the screen, and
// as ModificadoPor after a change.
constexpr int kUser = 3001;
// Typed into the agent field; like the supervisor it is inserted as staff of district 3000, so
// both look-ups find a name.
constexpr int kAgent = 3002;
constexpr int kLeader = 3004;
// Messages are compared with what the recorder captured, text for text, so these must match the
// screen's strings exactly, accents included.
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kNovoItem = QStringLiteral("Deseja cadastrar um novo item?");
// The "\r" is part of the expected text; the screen shows it when a twenty-first house is asked
// for.
const QString kFull = QStringLiteral("É impossível inserir alem de vinte item em um boletim.\rOperação cancelada!");

using Screen = TfrmCadastroBorrifacao2;

// Each test gets its own database from ScreenDbTest and runs once per engine (see the
// instantiation at the end); the screen under test is kept in a member so TearDown can destroy it.
class CadastroBorrifacao2 : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because db() and the recorder used below only exist after it.
        ScreenDbTest::SetUp();
        // The registers' screens are registered because the street look-up opens the street list
        // and the message box through the registry.
        vetra::registers::registerScreens(vetra::framework::screens());
        // The user name "DIGITADOR" given here is what the window title shows, and the district
        // 3000 given here is the one new bulletins are saved under.
        vetra::test::logIn(kUser, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO TRES"));
        vetra::framework::Session &s = vetra::framework::session();
        // The operation fields of the session feed the third status panel: "OPERACAO 2026 (de
        // 02/03/2026 a 30/11/2026)". Its dates bound the spraying date, so 01/03/2026 and
        // 01/12/2026 fall outside it.
        s.vNumIdtoOper = QString::number(kOper);
        s.vDesOper3 = QStringLiteral("OPERACAO 2026");
        s.vDatInicOper2 = QStringLiteral("02/03/2026");
        s.vDatFimOper2 = QStringLiteral("30/11/2026");
        // The operation row points at numinca 12, the inquiry "INQUERITO 2026". A saved sample
        // house stores that 12 in CodampInq, and the unknown-sample message names its year 2026.
        execSql(db(), QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                                     "values (1, 'OPERACAO 2026', :i, :f, 12)"),
                {{QStringLiteral("i"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                 {QStringLiteral("f"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))}});
        // A second inquiry of another year is inserted so the inquiry list holds more than one
        // entry and choose() really has to pick the 2026 one.
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values "
                                     "(12, 'INQUERITO 2026', '2026'), (13, 'INQUERITO 2025', '2025')"));
        // Two weeks: 10 covers 01/03 to 07/03/2026 and 11 covers 08/03 to 14/03/2026 (first plus
        // six days). So 03/03 gives "SEMANA 10/2026", 10/03 gives "SEMANA 11/2026", and 20/03
        // finds no week.
        for (const auto &[number, first] : {std::pair{10, QDate(2026, 3, 1)}, std::pair{11, QDate(2026, 3, 8)}}) {
            execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                                         "values (2026, :n, :i, :f, :l)"),
                    {{QStringLiteral("n"), number},
                     {QStringLiteral("i"), first},
                     {QStringLiteral("f"), first.addDays(6)},
                     {QStringLiteral("l"), QStringLiteral("SEMANA %1/2026").arg(number)}});
        }
        // Area 1 belongs to district 3000 and area 7 only to district 4000. Typing 7 under the
        // logged-in district therefore counts as an area not found.
        execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 1, 'AREA UM'), "
                                     "(4000, 7, 'AREA DE OUTRO')"));
        // The typist, agent and supervisor are all staff of district 3000. The codes typed into
        // the agent and supervisor fields find a name only because of these rows.
        vetra::test::insertStaff(db(), {kUser, kDistrict, QStringLiteral("DIGITADOR"), QStringLiteral("Digitador Três")});
        vetra::test::insertStaff(db(), {kAgent, kDistrict, QStringLiteral("agente a"), QStringLiteral("Agente A")});
        vetra::test::insertStaff(db(), {kLeader, kDistrict, QStringLiteral("encarregado"), QStringLiteral("Encarregado")});
        // Block '00012' of area 1 exists for district 3000. The houses typed as block "12" are
        // stored and shown as "00012".
        execSql(db(), QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm) values "
                                     "(3000, 1, 41, '00012'), (4000, 7, 41, '00099')"));
        // Street 500, sequence 1, "RUA DAS FLORES", linked to a neighbourhood. It is the street
        // found by typeStreet and copied into every house the tests type.
        execSql(db(), QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, tip_clss_bair, sit_regt) "
                                     "values (1, 'CENTRO', 'O', 'A')"));
        execSql(db(), QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR) "
                                     "values (500, 1, 'RUA', 'DAS FLORES')"));
        execSql(db(), QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR, ind_bair_cord) "
                                     "values (500, 1, 'N')"));
    }
    void TearDown() override
    {
        // The screen is destroyed before the base TearDown, so its queries and widgets are gone
        // before the database they use is torn down.
        screen.reset();
        ScreenDbTest::TearDown();
    }

    Screen &open()
    {
        // Replaces any screen an earlier call made; the loop test uses this to start each round on
        // a fresh screen.
        screen = std::make_unique<Screen>();
        // The screen has to be shown for setFocus and the focus-out handlers the tests depend on
        // to take effect.
        show(*screen);
        return *screen;
    }

    // A stored header with houses "A" onwards, as another session saved them.
    void storedBulletin(int numbole, int houses, int district = kDistrict, const QString &catbole = QStringLiteral("DE"))
    {
        // The header is dated 03/03/2026 with week "SEMANA 10/2026" and numsitu 0, and is typed by
        // kUser. It is written straight to the table, bypassing the screen, as if another session
        // had saved it.
        execSql(db(),
                QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, semepid, "
                               "catbole, numsupe, numsitu, numdigi, datdigi) values (:n, 1, :d, 1, :dt, :ag, "
                               "'SEMANA 10/2026', :c, :su, 0, :u, :dt)"),
                {{QStringLiteral("n"), numbole},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("dt"), QDateTime(QDate(2026, 3, 3), QTime(0, 0))},
                 {QStringLiteral("ag"), kAgent},
                 {QStringLiteral("c"), catbole},
                 {QStringLiteral("su"), kLeader},
                 {QStringLiteral("u"), kUser}});
        // House i gets the code houseCode gives for place i and street number i+1. With bulletin 2
        // the codes read "3A2" to "3E2" for five houses, and house 19 (index) of bulletin 3 is
        // "3T3".
        for (int i = 0; i < houses; ++i) {
            execSql(db(),
                    QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, nomprop, numquat, "
                                   "codlogr, seqlogr, tiplogr, deslogr, numende, SituacaoBoletim, motirec) values (:s, :n, "
                                   "1, :d, 'DONO', '00012', 500, 1, 'RUA', 'DAS FLORES', :e, 1, 0)"),
                    {{QStringLiteral("s"), vetra::spraying::houseCode({numbole, kOper, district}, i)},
                     {QStringLiteral("n"), numbole},
                     {QStringLiteral("d"), district},
                     {QStringLiteral("e"), i + 1}});
        }
    }

    static void typeInto(QWidget *field, const QString &text)
    {
        // Focus goes to the field first, so that moving focus afterwards makes it lose focus and
        // runs the screen's checks on leaving it.
        field->setFocus();
        // In a line edit the old text is selected so the typing replaces it; for an empty text,
        // Delete removes the selection. Other widgets only get focus and any typed text.
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->selectAll();
            if (text.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
        }
        if (!text.isEmpty())
            typeText(field, text);
    }
    static void choose(QComboBox *list, const QString &text)
    {
        // ASSERT_GE returns only from this helper, so a missing entry marks the test failed but
        // the caller carries on.
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }

    // Novo and a valid header, the date left so its week is found.
    void typeHeader(Screen &s, const QString &category = QStringLiteral("CPA - Cão positivo Amostral"))
    {
        // Novo starts a new bulletin, which with its first house is saved by one Gravar.
        clickAction(&s, QStringLiteral("actAppend"));
        typeInto(s.dbeCodArea, QStringLiteral("1"));
        typeInto(s.dbeAgSanitario, QString::number(kAgent));
        typeInto(s.dbeDataColeta, QStringLiteral("03/03/2026"));
        // Moving focus from the date to the supervisor makes the date lose focus, which looks up
        // its week; without it the week field stays empty.
        s.dbeCodSupervisor->setFocus();
        typeInto(s.dbeCodSupervisor, QString::number(kLeader));
        // Default category "CPA - Cão positivo Amostral", which the first test saves without a
        // sample or register code, so the header alone passes its checks.
        choose(s.cbbCategoria, category);
    }
    // The street found by its code, as Enter in the code field finds it.
    static void typeStreet(Screen &s, const QString &code = QStringLiteral("500"))
    {
        typeInto(s.dbeCodLograd, code);
        // Enter in the code field looks the street up and fills its sequence, type and name ("1",
        // "RUA", "DAS FLORES" for code 500).
        QTest::keyClick(s.dbeCodLograd, Qt::Key_Return);
    }
    // A worked house: 2,5 loads of the first product inside and outside.
    static void typeHouse(Screen &s, const QString &owner = QStringLiteral("MARIA"))
    {
        typeInto(s.dbeProprietario, owner);
        // Situation index 0 is a worked house. Index 1 is a house not worked, which needs a reason
        // and leaves load, product and part idle.
        s.cbbSituacao->setCurrentIndex(0);
        // Typed with a decimal comma; it is stored as 2.5 in quacarg.
        typeInto(s.dbeCarga, QStringLiteral("2,5"));
        // Index 0 of the product list is stored as the first of insecticideProducts(); index 2 of
        // the sprayed part is stored as uniborr 2.
        s.dbcProdUtil->setCurrentIndex(0);
        s.cbbUnidadeBorrifada->setCurrentIndex(2);
        typeInto(s.dbeQuarteirao, QStringLiteral("12"));
        typeStreet(s);
        typeInto(s.dbeNumLograd, QStringLiteral("10"));
    }
    // Gravar goes through the toolbar action, as a click would.
    static void post(Screen &s) { clickAction(&s, QStringLiteral("actPost")); }
    // The house actions are triggered directly, since the tests look them up by name rather than
    // through a toolbar.
    static void appendHouse(Screen &s) { s.findChild<QAction *>(QStringLiteral("actAppend_Seguencia"))->trigger(); }

    // Reads the first column of a one-value query as an int; used for counts and for max(numbole).
    int count(const QString &sql) { return scalar(db(), sql).toInt(); }
    QStringList houseCodes(int numbole, int district = kDistrict)
    {
        QStringList list;
        // Ordered by seqbole, so within one bulletin the codes come out by their letter, A first,
        // and last() is the newest house.
        for (const QVariantList &r : rowsOf(db(), QStringLiteral("select seqbole from zk740052 where numbole = :n and "
                                                                 "nridedis = :d and num_idto_oper = 1 order by seqbole"),
                                            {{QStringLiteral("n"), numbole}, {QStringLiteral("d"), district}}))
            list << r.value(0).toString().trimmed();
        return list;
    }

    std::unique_ptr<Screen> screen;
};

TEST_P(CadastroBorrifacao2, ANewBulletinIsSavedWithItsFirstHouseInOneSave)
{
    storedBulletin(5, 1, 4000);
    Screen &s = open();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Operação de Inseticida - Usuário logado: DIGITADOR "));
    EXPECT_EQ(s.statusPanel(1), QStringLiteral("Qt. registro: 0"));
    EXPECT_EQ(s.statusPanel(3), QStringLiteral("OPERACAO 2026 (de 02/03/2026 a 30/11/2026)"));
    // A new screen starts with no bulletin loaded, so the record count panel reads 0.
    EXPECT_TRUE(s.qryBoletim().isEmpty());

    typeHeader(s);
    // The week was found from 03/03/2026 when focus left the date, and the area name from code 1
    // of district 3000.
    EXPECT_EQ(s.dbeSemEpi->text(), QStringLiteral("SEMANA 10/2026"));
    EXPECT_EQ(s.dbeDescricaoArea->currentText(), QStringLiteral("AREA UM"));
    typeHouse(s);
    EXPECT_EQ(s.dbeSelLograd->text(), QStringLiteral("1"));
    EXPECT_EQ(s.dbeTipoLograd->text(), QStringLiteral("RUA"));
    EXPECT_EQ(s.dbeDescLograd->text(), QStringLiteral("DAS FLORES"));
    // Taken one second before the save, so a stamp written in the same second as this reading
    // still compares as not earlier.
    const QDateTime before = db().serverNow().addSecs(-1);
    post(s);
    // Exactly one message: the success message of the first save in a row.
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});

    // The first bulletin of the district, whatever the other districts hold; "CPA" is stored whole.
    const auto headers = rowsOf(db(), QStringLiteral("select numbole, catbole, numsitu, numdigi, semepid, areabrg, agesani, "
                                                     "numsupe, datdigi from zk740051 where nridedis = 3000"));
    // Only one header is stored for district 3000, so header and house went in together with a
    // single Gravar.
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0][0].toInt(), 1);
    // The combo text "CPA - Cão positivo Amostral" is stored as its code "CPA" only, in full.
    EXPECT_EQ(headers[0][1].toString(), QStringLiteral("CPA"));
    EXPECT_EQ(headers[0][2].toInt(), 0);
    EXPECT_EQ(headers[0][3].toInt(), kUser);
    EXPECT_EQ(headers[0][4].toString(), QStringLiteral("SEMANA 10/2026"));
    EXPECT_EQ(headers[0][5].toInt(), 1);
    EXPECT_EQ(headers[0][6].toInt(), kAgent);
    EXPECT_EQ(headers[0][7].toInt(), kLeader);
    EXPECT_GE(headers[0][8].toDateTime(), before);
    const auto houses = rowsOf(db(), QStringLiteral("select seqbole, numquat, nomprop, codlogr, seqlogr, tiplogr, deslogr, "
                                                    "numende, quacarg, proutil, uniborr, motirec, SituacaoBoletim, numdigi, "
                                                    "datdigi, codamp, CodampInq from zk740052 where nridedis = 3000"));
    ASSERT_EQ(houses.size(), 1);
    const QVariantList &h = houses[0];
    // The first house of bulletin 1 of operation 1 in district 3000 gets code "3A1".
    EXPECT_EQ(h[0].toString(), QStringLiteral("3A1"));
    // Block "12" as typed is stored padded as "00012", the block row of area 1.
    EXPECT_EQ(h[1].toString(), QStringLiteral("00012"));
    EXPECT_EQ(h[2].toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(h[3].toInt(), 500);
    EXPECT_EQ(h[4].toInt(), 1);
    EXPECT_EQ(h[5].toString(), QStringLiteral("RUA"));
    EXPECT_EQ(h[6].toString(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(h[7].toInt(), 10);
    EXPECT_DOUBLE_EQ(h[8].toDouble(), 2.5);
    EXPECT_EQ(h[9].toString(), vetra::spraying::insecticideProducts().first());
    EXPECT_EQ(h[10].toInt(), 2);
    // A worked house stores no reason, and a house of category CPA stores no sample code and no
    // inquiry.
    EXPECT_TRUE(h[11].isNull());
    EXPECT_EQ(h[12].toInt(), 0);
    EXPECT_EQ(h[13].toInt(), kUser);
    EXPECT_GE(h[14].toDateTime(), before);
    EXPECT_TRUE(h[15].isNull());
    EXPECT_TRUE(h[16].isNull());

    // The screen shows the saved bulletin with its own category, not "CP - Contra Prova".
    EXPECT_EQ(s.dbeCodBoletim->text(), QStringLiteral("1"));
    // After the save the screen shows the stored number and house code, and the record count moves
    // from 0 to 1.
    EXPECT_EQ(s.dbeSeguencia->text(), QStringLiteral("3A1"));
    EXPECT_EQ(s.statusPanel(1), QStringLiteral("Qt. registro: 1"));
    // Reloading the bulletin rebuilds the category's text from the stored "CPA" rather than
    // keeping what was chosen.
    clickAction(&s, QStringLiteral("actRefresh"));
    EXPECT_EQ(s.categoryText(), QStringLiteral("CPA - Cão positivo Amostral"));
}

TEST_P(CadastroBorrifacao2, TheHeaderChecksStopTheSaveInTheirOrder)
{
    // Each case spoils one field of an otherwise valid header and house, and gives the message and
    // the object name of the widget that must take focus.
    const struct
    {
        const char *name;
        std::function<void(Screen &)> spoil;
        QString message;
        const char *focus;
    } cases[] = {
        {"area", [](Screen &s) { typeInto(s.dbeCodArea, {}); }, QStringLiteral("Falta digitar a Área de Abrangência."),
         "dbeCodArea"},
        {"area unknown", [](Screen &s) { typeInto(s.dbeCodArea, QStringLiteral("7")); },
         QStringLiteral("Falta selecionar a \"Área de Abrangência\"."), "dbeDescricaoArea"},
        {"agent", [](Screen &s) { typeInto(s.dbeAgSanitario, {}); }, QStringLiteral("Falta digitar o \"Agente Sanitário\". "),
         "dbeAgSanitario"},
        {"agent unknown", [](Screen &s) { typeInto(s.dbeAgSanitario, QStringLiteral("999")); },
         QStringLiteral("Falta selecionar a \"Agente Sanitário\"."), "dblDescAgSanitario"},
        {"date", [](Screen &s) { typeInto(s.dbeDataColeta, {}); }, QStringLiteral("Digite a data da Borrifação."),
         "dbeDataColeta"},
        {"week",
         [](Screen &s) {
             // 20/03/2026 lies inside the operation but in no week, so leaving the date clears the
             // week and Gravar stops at it.
             typeInto(s.dbeDataColeta, QStringLiteral("20/03/2026"));
             s.dbeCodSupervisor->setFocus();
         },
         QStringLiteral("Semana epdemiológica não encontrado."), "dbeDataColeta"},
        {"supervisor", [](Screen &s) { typeInto(s.dbeCodSupervisor, {}); }, QStringLiteral("Digite o número  do supervisor."),
         "dbeCodSupervisor"},
        {"supervisor unknown", [](Screen &s) { typeInto(s.dbeCodSupervisor, QStringLiteral("999")); },
         QStringLiteral("Selecione o supervisor."), "dblDescSupervisor"},
        {"category", [](Screen &s) { s.cbbCategoria->setCurrentIndex(-1); }, QStringLiteral("Selecione o categoria do boletim."),
         "cbbCategoria"},
        {"register code", [](Screen &s) { choose(s.cbbCategoria, QStringLiteral("CE - Censitário")); },
         QStringLiteral("Falta digitar a código categoria."), "dbeCodCategoria"},
    };
    Screen &s = open();
    // One screen serves every case. actCancel at the end of each round drops the pending insert so
    // the next round's Novo starts clean.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typeHeader(s);
        typeHouse(s);
        c.spoil(s);
        // The recorder is cleared just before Gravar, so only the save's messages are compared.
        recorder->clear();
        post(s);
        // value() gives an empty string instead of failing when no message was shown; then the
        // comparison just fails.
        EXPECT_EQ(recorder->texts().value(recorder->texts().size() - 1), c.message);
        // The widget named in the case must hold focus after the refusal; an empty name stands for
        // no focused widget at all.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
        // A refused save must store neither the header nor the house.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 0);
        clickAction(&s, QStringLiteral("actCancel"));
    }
}

TEST_P(CadastroBorrifacao2, ADateOutsideTheOperationKeepsTheFormerWeek)
{
    Screen &s = open();
    typeHeader(s);
    recorder->clear();
    // 01/03/2026 lies before the operation start of 02/03/2026, so leaving the field gives "Data
    // fora da conformidade!" and keeps week 10 from the date before.
    typeInto(s.dbeDataColeta, QStringLiteral("01/03/2026"));
    s.dbeCodSupervisor->setFocus();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Data fora da conformidade!")});
    EXPECT_EQ(s.dbeSemEpi->text(), QStringLiteral("SEMANA 10/2026"));
    recorder->clear();
    // 20/03/2026 lies inside the operation but in no week, so the message differs and the week
    // field is cleared.
    typeInto(s.dbeDataColeta, QStringLiteral("20/03/2026"));
    s.dbeCodSupervisor->setFocus();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Semana não!\rVerifique a data da operação de inseticida.")});
    EXPECT_TRUE(s.dbeSemEpi->text().isEmpty());
}

// The week saved is the one of the date saved, worked out again by Gravar: a date outside the
// operation keeps the former week on leaving, and is refused at the save as a date of no week;
// a week look-up that loses its server says so once and stores nothing.
TEST_P(CadastroBorrifacao2, GravarWorksOutTheWeekOfTheDateItSaves)
{
    Screen &s = open();
    typeHeader(s);
    typeHouse(s);
    // 01/12/2026 lies after the operation end of 30/11/2026. Leaving the field keeps week 10, so
    // the screen still shows a week for a date that has none.
    typeInto(s.dbeDataColeta, QStringLiteral("01/12/2026"));
    s.dbeCodSupervisor->setFocus();
    ASSERT_EQ(s.dbeSemEpi->text(), QStringLiteral("SEMANA 10/2026"));
    recorder->clear();
    post(s);
    // Gravar works the week out again from the date, finds none, clears the week field and sends
    // focus back to the date.
    EXPECT_EQ(recorder->texts().value(recorder->texts().size() - 1), QStringLiteral("Semana epdemiológica não encontrado."));
    EXPECT_EQ(QApplication::focusWidget(), s.dbeDataColeta);
    EXPECT_TRUE(s.dbeSemEpi->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);

    // 10/03/2026 falls in week 11. Focus moves to the category so the date is left and its week
    // looked up before the save.
    typeInto(s.dbeDataColeta, QStringLiteral("10/03/2026"));
    s.cbbCategoria->setFocus();
    recorder->clear();
    {
        // The lost-server fault is armed only for this block; fired() proves the save really ran
        // into it.
        const vetra::test::ArmedLostServer fault;
        post(s);
        EXPECT_TRUE(fault.fired());
    }
    // One message only, the lost-server text, and nothing in either table afterwards: the failed
    // save leaves neither header nor house behind.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 0);

    // The same Gravar tried again after the fault succeeds and stores the date with the week
    // worked out from it, 11 rather than the 10 shown before.
    recorder->clear();
    post(s);
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select datborr, semepid from zk740051"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("SEMANA 11/2026"));
}

TEST_P(CadastroBorrifacao2, TheHouseChecksStopTheSaveInTheirOrder)
{
    // Same layout as the header cases; here the category is "DE - Denúncia" so no sample or
    // register code check can get in the way.
    const struct
    {
        const char *name;
        std::function<void(Screen &)> spoil;
        QString message;
        const char *focus;
    } cases[] = {
        {"owner", [](Screen &s) { typeInto(s.dbeProprietario, {}); }, QStringLiteral("Falta digitar o nome do proprietário."),
         "dbeProprietario"},
        {"situation", [](Screen &s) { s.cbbSituacao->setCurrentIndex(-1); }, QStringLiteral("Selecione a situação do imóvel."),
         "cbbSituacao"},
        {"load", [](Screen &s) { typeInto(s.dbeCarga, {}); },
         QStringLiteral("Falta digitar a quantidade de carga utilizada."), "dbeCarga"},
        {"product", [](Screen &s) { s.dbcProdUtil->setCurrentIndex(-1); },
         QStringLiteral("Selecione o tipo de produto utilizado."), "dbcProdUtil"},
        {"part", [](Screen &s) { s.cbbUnidadeBorrifada->setCurrentIndex(-1); },
         QStringLiteral("Selecione o tipo de unidade borrifada."), "cbbUnidadeBorrifada"},
        {"reason", [](Screen &s) { s.cbbSituacao->setCurrentIndex(1); }, QStringLiteral("Selecione o motivo."), "cbbMotivo"},
        {"block", [](Screen &s) { typeInto(s.dbeQuarteirao, {}); }, QStringLiteral("Digite o número do quarteirão."),
         "dbeQuarteirao"},
        {"street code",
         [](Screen &s) {
             // Leaving the code empty and moving to the street number makes the code field lose
             // focus before the save.
             typeInto(s.dbeCodLograd, {});
             s.dbeNumLograd->setFocus();
         },
         QStringLiteral("Digite o código do logradouro."), "dbeCodLograd"},
        {"street sequence", [](Screen &s) { typeInto(s.dbeCodLograd, QStringLiteral("501")); },
         QStringLiteral("O arquivo não pode ser gravado, o campo da seqüência da logradouro não pode ficar em branco."),
         "dbeCodLograd"},
        {"number", [](Screen &s) { typeInto(s.dbeNumLograd, {}); }, QStringLiteral("Digite o número do logradouro."),
         "dbeNumLograd"},
        {"load above ten", [](Screen &s) { s.dbeCarga->setText(QStringLiteral("10,5")); },
         QStringLiteral("A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de "
                        "inseticida."),
         "dbeCarga"},
    };
    Screen &s = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typeHeader(s, QStringLiteral("DE - Denúncia"));
        typeHouse(s);
        c.spoil(s);
        recorder->clear();
        post(s);
        // The assertion stops the test before last() is called on an empty list.
        ASSERT_FALSE(recorder->texts().isEmpty());
        EXPECT_EQ(recorder->texts().last(), c.message);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
        clickAction(&s, QStringLiteral("actCancel"));
    }
}

TEST_P(CadastroBorrifacao2, AHouseOfASampleCategoryNeedsItsSampleAndOthersMustNotHaveOne)
{
    // Sample "A77" of bulletin 1, district 3000 and inquiry 12, with owner, street number and
    // complement that the look-up copies into the house.
    execSql(db(), QStringLiteral("insert into zk740042 (codamostra, numboletim, numdistrito, numinca, nompropri, numquart, "
                                 "codlograd, seqlograd, tipolograd, desclograd, numendprop, aptocomprop) values "
                                 "('A77', 1, 3000, 12, 'JOANA', '00012', 500, 1, 'RUA', 'DAS FLORES', 45, 'FUNDOS')"));
    Screen &s = open();
    typeHeader(s, QStringLiteral("MO - Monitorar"));
    // A sample category ("MO") puts the sample code and inquiry in use and leaves the register
    // code idle.
    EXPECT_TRUE(Screen::hasInUseLook(s.dbeCodAmostraInq));
    EXPECT_TRUE(Screen::hasInUseLook(s.dblDescInq));
    EXPECT_FALSE(Screen::hasInUseLook(s.dbeCodCategoria));
    typeHouse(s);
    recorder->clear();
    post(s);
    // A house of a sample category with no sample is refused, with focus on the sample code.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta cadastrar o código da amostra do inquérito.")});
    EXPECT_EQ(QApplication::focusWidget(), s.dbeCodAmostraInq);

    // An unknown sample clears both fields.
    typeInto(s.dbeCodAmostraInq, QStringLiteral("A78"));
    choose(s.dblDescInq, QStringLiteral("INQUERITO 2026"));
    recorder->clear();
    // Focus goes through the inquiry list and on to the remarks, so the inquiry list is left and
    // the sample is looked up.
    s.dblDescInq->setFocus();
    s.dbeObs->setFocus();
    // "A78" is not in the 2026 inquiry. The message names the code and the inquiry's year, and
    // both the field and the house's CodampInq are cleared.
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("A amostra \"A78\" não foi encontrada no inquérito de 2026.")});
    EXPECT_TRUE(s.dbeCodAmostraInq->text().isEmpty());
    EXPECT_TRUE(s.qrySeguencia().field(QStringLiteral("CodampInq")).isNull());

    // The sample of the inquiry fills the address.
    typeInto(s.dbeCodAmostraInq, QStringLiteral("A77"));
    choose(s.dblDescInq, QStringLiteral("INQUERITO 2026"));
    s.dblDescInq->setFocus();
    s.dbeObs->setFocus();
    // The found sample copies owner "JOANA", number 45 and complement "FUNDOS" over what typeHouse
    // had typed.
    EXPECT_EQ(s.dbeProprietario->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(s.dbeNumLograd->text(), QStringLiteral("45"));
    EXPECT_EQ(s.dbeComplemento->text(), QStringLiteral("FUNDOS"));
    recorder->clear();
    post(s);
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    const auto row = rowsOf(db(), QStringLiteral("select codamp, CodampInq, nomprop, catbole from zk740052 h join zk740051 b "
                                                 "on b.numbole = h.numbole and b.nridedis = h.nridedis"));
    ASSERT_EQ(row.size(), 1);
    // codamp holds the sample code and CodampInq the inquiry number 12 of "INQUERITO 2026".
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("A77"));
    EXPECT_EQ(row[0][1].toInt(), 12);
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("JOANA"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("MO"));

    // Changing to "DE" greys the sample fields and clears what the house being changed had.
    clickAction(&s, QStringLiteral("actEdit"));
    choose(s.cbbCategoria, QStringLiteral("DE - Denúncia"));
    EXPECT_FALSE(Screen::hasInUseLook(s.dbeCodAmostraInq));
    EXPECT_FALSE(Screen::hasInUseLook(s.dblDescInq));
    EXPECT_TRUE(s.dbeCodAmostraInq->text().isEmpty());
    recorder->clear();
    post(s);
    // The insert before showed the message; a change keeps the flag, so it shows none.
    EXPECT_EQ(recorder->texts(), QStringList());
    EXPECT_TRUE(scalar(db(), QStringLiteral("select codamp from zk740052")).isNull());
    EXPECT_EQ(scalar(db(), QStringLiteral("select ModificadoPor from zk740051")).toInt(), kUser);
}

TEST_P(CadastroBorrifacao2, ABulletinHoldsTwentyHouses)
{
    // Bulletin 3 already holds 19 houses, "3A3" to "3S3", so one more reaches the limit of twenty.
    storedBulletin(3, 19);
    Screen &s = open();
    s.showBulletin(3);
    EXPECT_EQ(s.statusPanel(1), QStringLiteral("Qt. registro: 19"));
    appendHouse(s);
    ASSERT_EQ(s.qrySeguencia().state(), vetra::db::Query::State::Insert);
    typeHouse(s);
    post(s);
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    // The twentieth house gets letter T: "3T3".
    EXPECT_EQ(houseCodes(3).last(), QStringLiteral("3T3"));
    EXPECT_EQ(houseCodes(3).size(), 20);

    recorder->clear();
    appendHouse(s);
    // A twenty-first house is refused before any insert starts, with the kFull message.
    EXPECT_EQ(recorder->texts(), QStringList{kFull});
    EXPECT_NE(s.qrySeguencia().state(), vetra::db::Query::State::Insert);

    // Enter in the remarks of house "T" being changed saves it and ends the sequence.
    s.qrySeguencia().last();
    s.findChild<QAction *>(QStringLiteral("actEdit_Seguencia"))->trigger();
    typeInto(s.dbeObs, QStringLiteral("ULTIMA"));
    recorder->clear();
    QTest::keyClick(s.dbeObs, Qt::Key_Return);
    // On the last of twenty places, Enter saves and ends the sequence with its own message instead
    // of offering a new house.
    EXPECT_EQ(recorder->texts(), (QStringList{kSucesso, QStringLiteral("Ultimo item da seqüência.\rSeqüência finalizada.")}));
    EXPECT_EQ(scalar(db(), QStringLiteral("select obsborr from zk740052 where seqbole = '3T3'")).toString(),
              QStringLiteral("ULTIMA"));
}

TEST_P(CadastroBorrifacao2, QuickEntryOffersTheNextHouseOfTheSameStreet)
{
    Screen &s = open();
    typeHeader(s, QStringLiteral("DE - Denúncia"));
    typeHouse(s);
    typeInto(s.dbeObs, QStringLiteral("PRIMEIRA"));
    // The recorder answers the "novo item" question with Yes.
    recorder->answer(QMessageBox::Yes);
    QTest::keyClick(s.dbeObs, Qt::Key_Return);
    // The question comes before the success message, and the first house is stored before the next
    // one begins.
    EXPECT_EQ(recorder->texts(), (QStringList{kNovoItem, kSucesso}));
    EXPECT_EQ(houseCodes(1), QStringList{QStringLiteral("3A1")});

    // The next house starts with the street, block and spraying data of the one saved.
    ASSERT_EQ(s.qrySeguencia().state(), vetra::db::Query::State::Insert);
    EXPECT_TRUE(s.dbeSeguencia->text().isEmpty());
    EXPECT_TRUE(s.dbeProprietario->text().isEmpty());
    EXPECT_EQ(s.dbeQuarteirao->text(), QStringLiteral("00012"));
    EXPECT_EQ(s.dbeCodLograd->text(), QStringLiteral("500"));
    EXPECT_EQ(s.dbeDescLograd->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(s.cbbSituacao->currentIndex(), 0);
    EXPECT_EQ(s.cbbUnidadeBorrifada->currentIndex(), 2);
    EXPECT_EQ(s.dbcProdUtil->currentIndex(), 0);

    typeInto(s.dbeProprietario, QStringLiteral("JOSE"));
    typeInto(s.dbeNumLograd, QStringLiteral("12"));
    recorder->clear();
    // "Não" saves the second house, ends the quick entry and leaves the header out of edit mode.
    recorder->answer(QMessageBox::No);
    QTest::keyClick(s.dbeObs, Qt::Key_Return);
    // "Não" saves without clearing the flag the first insert set: no message.
    EXPECT_EQ(recorder->texts(), QStringList{kNovoItem});
    // The second house gets the next letter, "3B1", in the same bulletin; only one header exists.
    EXPECT_EQ(houseCodes(1), (QStringList{QStringLiteral("3A1"), QStringLiteral("3B1")}));
    const auto second = rowsOf(db(), QStringLiteral("select nomprop, numende, deslogr, quacarg, uniborr from zk740052 "
                                                    "where seqbole = '3B1'"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0][0].toString(), QStringLiteral("JOSE"));
    EXPECT_EQ(second[0][1].toInt(), 12);
    EXPECT_EQ(second[0][2].toString(), QStringLiteral("DAS FLORES"));
    EXPECT_DOUBLE_EQ(second[0][3].toDouble(), 2.5);
    EXPECT_EQ(second[0][4].toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 1);
    EXPECT_FALSE(s.qryBoletim().isEditing());
}

TEST_P(CadastroBorrifacao2, OfBulletinsSavedInARowEveryOtherShowsTheMessage)
{
    Screen &s = open();
    // Three new bulletins in a row, each with Novo, a header, a house and Gravar.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        typeHeader(s, QStringLiteral("DE - Denúncia"));
        typeHouse(s);
        recorder->clear();
        post(s);
        // The success message appears for the first and third saves, never for the second.
        EXPECT_EQ(recorder->texts(), i == 2 ? QStringList() : QStringList{kSucesso});
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where nridedis = 3000")), 3);
    // The three bulletins are numbered 1, 2 and 3 in district 3000.
    EXPECT_EQ(count(QStringLiteral("select max(numbole) from zk740051")), 3);
}

TEST_P(CadastroBorrifacao2, ChoosingACategorySetsTheLooksOfTheRegisterCodeAndTheSampleFields)
{
    Screen &s = open();
    // "AM - Amostral" puts the register code in use and leaves the sample code idle.
    typeHeader(s, QStringLiteral("AM - Amostral"));
    EXPECT_TRUE(Screen::hasInUseLook(s.dbeCodCategoria));
    EXPECT_FALSE(Screen::hasInUseLook(s.dbeCodAmostraInq));
    typeInto(s.dbeCodCategoria, QStringLiteral("4"));
    // Switching to "DE" greys the register code and clears the "4" typed in it.
    choose(s.cbbCategoria, QStringLiteral("DE - Denúncia"));
    EXPECT_FALSE(Screen::hasInUseLook(s.dbeCodCategoria));
    EXPECT_TRUE(s.dbeCodCategoria->text().isEmpty());
    EXPECT_FALSE(Screen::hasInUseLook(s.dbeCodAmostraInq));
    recorder->clear();
    // With a category that takes no code, the code button only says none is needed.
    QTest::mouseClick(s.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não é necessária o preenchimento do código.")});

    // A sample typed under "IN" is cleared when "MO" is chosen, and under "MO" the sample field is
    // in use.
    choose(s.cbbCategoria, QStringLiteral("IN - Indeterminado"));
    typeInto(s.dbeCodAmostraInq, QStringLiteral("A1"));
    choose(s.cbbCategoria, QStringLiteral("MO - Monitorar"));
    EXPECT_TRUE(Screen::hasInUseLook(s.dbeCodAmostraInq));
    EXPECT_TRUE(s.dbeCodAmostraInq->text().isEmpty());

    // A house not worked: load, product and part sprayed idle, the reason in use.
    s.cbbSituacao->setCurrentIndex(1);
    EXPECT_FALSE(Screen::hasInUseLook(s.dbeCarga));
    EXPECT_FALSE(Screen::hasInUseLook(s.dbcProdUtil));
    EXPECT_FALSE(Screen::hasInUseLook(s.cbbUnidadeBorrifada));
    EXPECT_TRUE(Screen::hasInUseLook(s.cbbMotivo));
    s.cbbSituacao->setCurrentIndex(0);
    EXPECT_TRUE(Screen::hasInUseLook(s.dbeCarga));
    EXPECT_FALSE(Screen::hasInUseLook(s.cbbMotivo));
}

TEST_P(CadastroBorrifacao2, ANotWorkedHouseIsSavedWithItsReasonOnly)
{
    Screen &s = open();
    typeHeader(s, QStringLiteral("DE - Denúncia"));
    typeHouse(s);
    s.cbbSituacao->setCurrentIndex(1);
    // Choosing not worked clears the 2,5 loads typeHouse typed.
    EXPECT_TRUE(s.dbeCarga->text().isEmpty());
    s.cbbMotivo->setCurrentIndex(1);
    post(s);
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    const auto row = rowsOf(db(), QStringLiteral("select SituacaoBoletim, motirec, quacarg, proutil, uniborr from zk740052"));
    ASSERT_EQ(row.size(), 1);
    // The house stores situation 1 and reason 1 with load, product and part null, and the header's
    // numsitu becomes 1 too.
    EXPECT_EQ(row[0][0].toInt(), 1);
    EXPECT_EQ(row[0][1].toInt(), 1);
    EXPECT_TRUE(row[0][2].isNull());
    EXPECT_TRUE(row[0][3].isNull());
    EXPECT_TRUE(row[0][4].isNull());
    EXPECT_EQ(scalar(db(), QStringLiteral("select numsitu from zk740051")).toInt(), 1);
}

TEST_P(CadastroBorrifacao2, DeletingABulletinLeavesTheSameNumberOfOtherDistricts)
{
    // Bulletin 5 exists in both districts, with two houses in 3000 and one in 4000.
    storedBulletin(5, 2);
    storedBulletin(5, 1, 4000);
    Screen &s = open();
    s.showBulletin(5);
    EXPECT_EQ(s.statusPanel(1), QStringLiteral("Qt. registro: 2"));
    recorder->answer(QMessageBox::Yes);
    // Yes to the question deletes the header and all its houses; the message names bulletin number
    // 5.
    clickAction(&s, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("O registro será excluído definitivamente. Deseja continuar."),
                                              QStringLiteral("Boletim nº 5 excluído com sucesso!")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where nridedis = 3000")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where nridedis = 3000")), 0);
    // District 4000's bulletin 5 and its house are still there after the delete.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where nridedis = 4000")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where nridedis = 4000")), 1);
}

TEST_P(CadastroBorrifacao2, OnlyTheLastHouseIsDeleted)
{
    storedBulletin(2, 5);
    Screen &s = open();
    s.showBulletin(2);
    // The third house of five is current, so the delete is refused without asking and all five
    // houses stay.
    s.qrySeguencia().moveTo(2);
    s.findChild<QAction *>(QStringLiteral("actDelete_Seguencia"))->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Somente ultimo item poderá ser excluído.")});
    EXPECT_EQ(houseCodes(2).size(), 5);
    recorder->clear();
    // On the last house the delete asks first; Yes removes "3E2" only and the record count drops
    // to 4.
    s.qrySeguencia().last();
    recorder->answer(QMessageBox::Yes);
    s.findChild<QAction *>(QStringLiteral("actDelete_Seguencia"))->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro será excluído definitivamente. Deseja continuar.")});
    EXPECT_EQ(houseCodes(2), (QStringList{"3A2", "3B2", "3C2", "3D2"}));
    EXPECT_EQ(s.statusPanel(1), QStringLiteral("Qt. registro: 4"));
}

// "Não" to the delete question of the bulletin or of its house, asked while the last house is
// being altered, leaves the alteration as typed (the house's lists included); Gravar then stores it.
TEST_P(CadastroBorrifacao2, NoToADeleteQuestionKeepsTheHouseBeingAltered)
{
    // Each round empties both tables and opens a new screen, so each action starts from the same
    // two houses of bulletin 5.
    for (const char *action : {"actDelete", "actDelete_Seguencia"}) {
        SCOPED_TRACE(action);
        execSql(db(), QStringLiteral("delete from zk740052"));
        execSql(db(), QStringLiteral("delete from zk740051"));
        recorder->clear();
        storedBulletin(5, 2);
        Screen &s = open();
        s.showBulletin(5);
        // The last house "3B5" is edited; its situation and reason indexes are kept to compare
        // after the question.
        s.qrySeguencia().last();
        s.findChild<QAction *>(QStringLiteral("actEdit_Seguencia"))->trigger();
        vetra::test::type(s.dbeProprietario, QStringLiteral("NOVO DONO"));
        const int situation = s.cbbSituacao->currentIndex();
        const int reason = s.cbbMotivo->currentIndex();
        // A negative index would mean the house's list shows nothing, and the comparison below
        // would then prove nothing.
        ASSERT_GE(situation, 0);

        // No to the delete question must leave the house in Edit, with the owner typed and both
        // lists where they were.
        recorder->answer(QMessageBox::No);
        s.findChild<QAction *>(QString::fromLatin1(action))->trigger();
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro será excluído definitivamente. Deseja continuar.")});
        EXPECT_EQ(s.qrySeguencia().state(), vetra::db::Query::State::Edit);
        EXPECT_EQ(s.dbeProprietario->text(), QStringLiteral("NOVO DONO"));
        EXPECT_EQ(s.cbbSituacao->currentIndex(), situation);
        EXPECT_EQ(s.cbbMotivo->currentIndex(), reason);

        recorder->clear();
        // Gravar after the declined delete stores the changed owner, and both houses remain.
        post(s);
        EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
        EXPECT_EQ(houseCodes(5).size(), 2);
        EXPECT_EQ(scalar(db(), QStringLiteral("select nomprop from zk740052 where seqbole = '3B5'")).toString().trimmed(),
                  QStringLiteral("NOVO DONO"));
    }
}

TEST_P(CadastroBorrifacao2, LeavingWithAPendingBulletinAsksToSaveIt)
{
    Screen &s = open();
    typeHeader(s, QStringLiteral("DE - Denúncia"));
    typeHouse(s);
    // The owner is emptied so the save offered on leaving is refused.
    typeInto(s.dbeProprietario, {});
    // Yes with a save that is refused keeps the screen open.
    recorder->answer(QMessageBox::Yes);
    clickAction(&s, QStringLiteral("actSair"));
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("Há um processo de \"alteração\" ou \"inserção\" em andamento. Deseja gravar o "
                                          "registro?"),
                           QStringLiteral("Falta digitar o nome do proprietário.")}));
    EXPECT_TRUE(s.isVisible());
    // No closes and stores nothing.
    recorder->clear();
    // No closes the screen without saving, so no header exists.
    recorder->answer(QMessageBox::No);
    clickAction(&s, QStringLiteral("actSair"));
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
}

TEST_P(CadastroBorrifacao2, TheStreetNameFindsTheStreetsContainingItOrAsksWhatToDo)
{
    // Street 600 "FLORESTA AZUL" also contains FLORES, so a search by part of the name finds two
    // streets.
    execSql(db(), QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR) "
                                 "values (600, 1, 'AVE', 'FLORESTA AZUL')"));
    execSql(db(), QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR, ind_bair_cord) values (600, 1, 'N')"));
    Screen &s = open();
    typeHeader(s, QStringLiteral("DE - Denúncia"));

    // A part of the name: the list of the streets containing it, the chosen one taken.
    QString caption;
    int listed = -1;
    // Handles the street list when it opens modally: records its caption and count, moves to
    // street 600 and confirms it.
    vetra::test::whenModalShown([&](QWidget *w) {
        auto *list = qobject_cast<TfrmRelacaoLograd *>(w);
        ASSERT_NE(list, nullptr);
        caption = list->windowTitle();
        ASSERT_NE(list->streetQuery(), nullptr);
        listed = list->streetQuery()->recordCount();
        ASSERT_TRUE(list->streetQuery()->locate(QStringLiteral("NUM_LOGR"), 600));
        list->bmpOkClick();
    });
    typeInto(s.dbeDescLograd, QStringLiteral("flores"));
    // Enter in the street name looks it up; the caption shows the text in capitals with "%" after
    // it.
    QTest::keyClick(s.dbeDescLograd, Qt::Key_Return);
    EXPECT_EQ(caption, QStringLiteral("Logradouro FLORES%"));
    EXPECT_EQ(listed, 2);
    // The chosen street 600 fills code, sequence and name.
    EXPECT_EQ(s.dbeCodLograd->text(), QStringLiteral("600"));
    EXPECT_EQ(s.dbeSelLograd->text(), QStringLiteral("1"));
    EXPECT_EQ(s.dbeDescLograd->text(), QStringLiteral("FLORESTA AZUL"));

    // No such street: "Não" in the box clears the street.
    vetra::test::whenModalShown([&](QWidget *w) {
        auto *box = qobject_cast<TfrmMenssagem *>(w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->BitBtn2, Qt::LeftButton);
    });
    typeInto(s.dbeDescLograd, QStringLiteral("INEXISTENTE"));
    QTest::keyClick(s.dbeDescLograd, Qt::Key_Return);
    EXPECT_TRUE(s.dbeCodLograd->text().isEmpty());
    EXPECT_TRUE(s.dbeSelLograd->text().isEmpty());
    EXPECT_TRUE(s.dbeDescLograd->text().isEmpty());

    // The search button names what it did not find; outside an edit it only says so.
    typeInto(s.dbeDescLograd, QStringLiteral("NADA"));
    recorder->clear();
    // The search button names the text it did not find and leaves the field ready to be typed
    // over.
    QTest::mouseClick(s.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Logradouro NADA não encontrado!")});
    EXPECT_TRUE(vetra::test::readyForRetype(s.dbeDescLograd));
    typeInto(s.dbeDescLograd, {});
    // With the name empty the button searches by code, and names the code it did not find.
    typeInto(s.dbeCodLograd, QStringLiteral("999"));
    recorder->clear();
    QTest::mouseClick(s.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Código 999 do logradouro não encontrado!")});
    EXPECT_TRUE(vetra::test::readyForRetype(s.dbeCodLograd));
    // After Cancelar the screen is out of insert and edit, so the button only says so.
    clickAction(&s, QStringLiteral("actCancel"));
    recorder->clear();
    QTest::mouseClick(s.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro não esta no modo de inserção ou alteração.")});
}

TEST_P(CadastroBorrifacao2, TheGroupsRightsOnTheBulletinsFormGateItsActions)
{
    vetra::test::insertGroup(db(), 7, QStringLiteral("SO INCLUI"));
    // Group 7 gets rights on form 506 with the first flag "SIM" and the other two "NAO", and the
    // session user joins that group.
    vetra::test::insertRights(db(), 7, 506, QStringLiteral("SIM"), QStringLiteral("NAO"), QStringLiteral("NAO"));
    vetra::framework::session().vCodUsuarioGrupo = QStringLiteral("7");
    storedBulletin(2, 1);
    Screen &s = open();
    s.showBulletin(2);
    // With these rights only Novo for bulletins is enabled; edit and delete of bulletins and all
    // three house actions are off.
    EXPECT_TRUE(vetra::test::actionEnabled(&s, QStringLiteral("actAppend")));
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actEdit")));
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actDelete")));
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actAppend_Seguencia")));
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actEdit_Seguencia")));
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actDelete_Seguencia")));
}

TEST_P(CadastroBorrifacao2, TabGoesThroughTheHeaderThenTheHouseInOrder)
{
    Screen &s = open();
    // In insert, Tab goes from the tab bar through the header fields and then the house fields,
    // ending at the remarks.
    clickAction(&s, QStringLiteral("actAppend"));
    EXPECT_EQ(vetra::test::tabChain(&s).toStdString(),
              "qt_tabwidget_tabbar dbeCodArea dbeDescricaoArea dbeAgSanitario dblDescAgSanitario "
              "dbeDataColeta dbeCodSupervisor dblDescSupervisor cbbCategoria dbeProprietario cbbSituacao "
              "dbeCarga dbcProdUtil cbbUnidadeBorrifada cbbMotivo dbeQuarteirao dbeCodLograd "
              "dbeTipoLograd dbeDescLograd dbeNumLograd dbeComplemento dbeObs");
}

// Each test runs once per engine that allEngines lists, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CadastroBorrifacao2, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
