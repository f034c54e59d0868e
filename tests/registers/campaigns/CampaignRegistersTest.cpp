// What each campaign register does apart from the mode-button family (ModeButtonFamilyTest):
// how it opens, its validation in order, the fields each mode leaves open, its day warnings,
// the lookups it chains, and which session values are its own.

#include "support/RegisterScreenFixture.h"
#include "support/TabChain.h"

#include "platform/ui/DateEdit.h"
#include "framework/Session.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmPESQ.h"
#include "registers/campaigns/TfrmTratamento.h"

#include <QComboBox>
#include <QDateEdit>

using vetra::framework::session;
using vetra::test::typeText;
using vetra::ui::MessageService;

namespace {

// Shared fixture for every campaign register below. Widgets are reached by object name, and each
// suite is an alias or subclass of this class, so it gets its own suite name while sharing these
// helpers.
class Campaigns : public vetra::test::RegisterScreenTest
{
protected:
    QComboBox *combo(const char *name) { return vetra::test::child<QComboBox>(screen(), QString::fromLatin1(name)); }
    QDateEdit *picker(const char *name) { return vetra::test::child<QDateEdit>(screen(), QString::fromLatin1(name)); }
    vetra::ui::DateEdit *day(const char *name)
    {
        return vetra::test::child<vetra::ui::DateEdit>(screen(), QString::fromLatin1(name));
    }
    QLineEdit *line(const char *name) { return edit(QString::fromLatin1(name)); }
    // Opens a mode and leaves the number with Enter.
    void pick(const char *modeButton, const char *numberEdit, const QString &typed)
    {
        click(QString::fromLatin1(modeButton));
        typeInto(QString::fromLatin1(numberEdit), typed);
        key(Qt::Key_Return);
    }
    // Runs a query and returns each row as one string, with columns joined by '|' as the
    // expectations show.
    QStringList table(const char *sql) { return rows(QString::fromLatin1(sql)); }
};

// --- canine inquiry -------------------------------------------------------------------------

using Inqcan = Campaigns;

// A fresh canine inquiry screen preselects the Geral category and today's start date, before any
// mode is chosen.
TEST_P(Inqcan, OpensWithTheGeneralCategoryAndToday)
{
    open<TfrmINQCAN>();
    EXPECT_EQ(combo("cbbTip_Catg")->currentText(), QStringLiteral("Geral"));
    EXPECT_EQ(picker("mseDat_Inic_Inqr_Cani")->date(), QDate::currentDate());
}

// The cases run in turn on one insert form, each supplying what the previous case lacked. This
// shows the check order: description, endemia, category (empty edit text), then the period, where
// a start of 2026-01-02 is after an end of 2026-01-01. Focus lands on the field the message names.
TEST_P(Inqcan, ValidationStopsAtTheFirstMissingFieldInOrder)
{
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *description;
        int endemia;
        const char *categoria;
        QDate start, end;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, "Geral", QDate(2026, 1, 1), QDate(2026, 1, 1), "Descrição de Inquérito Canino Inválida.", "dleDes_Inqr_Cani"},
        {"X", -1, "Geral", QDate(2026, 1, 1), QDate(2026, 1, 1), "Tipo de Endemia inválido.", "cbbTip_Endm"},
        {"X", 0, "", QDate(2026, 1, 1), QDate(2026, 1, 1), "Tipo de Categoria inválido.", "cbbTip_Catg"},
        {"X", 0, "Geral", QDate(2026, 1, 2), QDate(2026, 1, 1),
         "Período Inválido: data de início maior do que data de fim.", "mseDat_Inic_Inqr_Cani"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        line("dleDes_Inqr_Cani")->setText(QString::fromUtf8(c.description));
        combo("cbbTip_Endm")->setCurrentIndex(c.endemia);
        combo("cbbTip_Catg")->setEditText(QString::fromUtf8(c.categoria));
        picker("mseDat_Inic_Inqr_Cani")->setDate(c.start);
        picker("mseDat_Fim_Inqr_Cani")->setDate(c.end);
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    // No case passed validation, so no row is written and the session's inquiry number stays
    // empty.
    EXPECT_TRUE(table("select numinca from zk740040").isEmpty());
    EXPECT_TRUE(session().vNumInca.isEmpty());
}

TEST_P(Inqcan, TabWalksTheFieldsInTheirListedOrderThenTheButtons)
{
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    // The number is no Tab stop; the description, made first, stands after the category.
    const QList<QWidget *> stops = vetra::test::tabStopsFrom(screen(), screen()->findChild<QWidget *>("cbbTip_Endm"));
    // The buttons follow the last day picker; reordering or recreating any of these widgets
    // changes this string.
    EXPECT_EQ(vetra::test::widgetNames(stops).toStdString(),
              "cbbTip_Endm cbbTip_Catg dleDes_Inqr_Cani mseDat_Inic_Inqr_Cani mseDat_Fim_Inqr_Cani "
              "bitAjuda bitAtualizar bitCancelar bitFinalizar");
}

// Checks each mode's enabled fields and focus, then closes the mode with Finalizar before the next
// case. The category combo always follows the endemia combo, and the modes that find a row by
// number put focus on the number.
TEST_P(Inqcan, FieldsOfEachMode)
{
    open<TfrmINQCAN>();
    const struct
    {
        const char *mode;
        bool number, description, endemia, focusOnNumber;
    } cases[] = {
        {"bitIncluir", false, true, true, false},
        {"bitAlterar", true, true, true, true},
        {"bitExcluir", true, true, false, true},
        {"bitConsultar", true, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        click(QString::fromLatin1(c.mode));
        EXPECT_EQ(line("edtNum_Idto_Inqr_Cani")->isEnabled(), c.number);
        EXPECT_EQ(line("dleDes_Inqr_Cani")->isEnabled(), c.description);
        EXPECT_EQ(combo("cbbTip_Endm")->isEnabled(), c.endemia);
        EXPECT_EQ(combo("cbbTip_Catg")->isEnabled(), c.endemia);
        EXPECT_TRUE(picker("mseDat_Inic_Inqr_Cani")->isEnabled());
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focusOnNumber ? "edtNum_Idto_Inqr_Cani" : "dleDes_Inqr_Cani"));
        // Finalizar disables the number and description, while both day pickers stay enabled.
        click(QStringLiteral("bitFinalizar"));
        EXPECT_FALSE(line("edtNum_Idto_Inqr_Cani")->isEnabled());
        EXPECT_FALSE(line("dleDes_Inqr_Cani")->isEnabled());
        EXPECT_TRUE(picker("mseDat_Fim_Inqr_Cani")->isEnabled()); // the days stay enabled
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Inqcan, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// --- entomological inquiry ------------------------------------------------------------------

using Inqento = Campaigns;

// Its own table and session values, never the canine inquiry's.
TEST_P(Inqento, SavesTouchOnlyItsOwnSessionValues)
{
    // Seeds entomological inquiry 4 so change and consult have a row to find.
    exec(QStringLiteral("insert into zk740056 (NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, DAT_INIC_INQR, "
                        "DAT_FIM_INQR) values (:p0, :p1, :p2, :p3, :p4, :p5)"),
         {4, QStringLiteral("Flebotomíneos 2025"), QStringLiteral("LTA"), QStringLiteral("Raio Canino"),
          QDate(2026, 5, 4), QDate(2026, 5, 29)});
    // Fills both copies of each canine value with the same inquiry, so a write by the
    // entomological screen to either copy shows in the comparison.
    vetra::framework::Session &s = session();
    s.vNumInca = s.vNumInca2 = QStringLiteral("3");
    s.vDtInicioInca = s.vDtInicioInca2 = QStringLiteral("02/01/2026");
    s.vDtFimInca = s.vDtFimInca2 = QStringLiteral("30/06/2026");
    s.vTituloInquerito = QStringLiteral("Inquerito:3 - CANINO Semana de 02/01/2026 a 30/06/2026");
    // Snapshots the canine values, including vDescInca, which is not preset, so it is compared
    // from whatever it held.
    const auto canine = [] {
        const vetra::framework::Session &c = session();
        return QStringList{c.vNumInca,   c.vNumInca2,   c.vDtInicioInca,   c.vDtInicioInca2,
                           c.vDtFimInca, c.vDtFimInca2, c.vTituloInquerito, c.vDescInca};
    };
    const QStringList before = canine();
    open<TfrmINQENTO>();

    // Insert, change and consult each end with OK. Consult of row 4 is the last OK, so the
    // entomological session values end up as row 4's.
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("dleDes_Inqr_Ento"), QStringLiteral("Captura"));
    combo("cbbTip_Endm")->setCurrentIndex(0);
    combo("cbbTip_Catg")->setEditText(QStringLiteral("Raio Humano"));
    click(QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitFinalizar"));
    pick("bitAlterar", "edtNum_Idto_Inqr_Ento", QStringLiteral("4"));
    click(QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitFinalizar"));
    pick("bitConsultar", "edtNum_Idto_Inqr_Ento", QStringLiteral("4"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    // The entomological number and description are compared as one '|'-joined string.
    EXPECT_EQ(session().vNumIdtoInqrEntl + u'|' + session().vDesInqrEntl, QStringLiteral("4|Flebotomíneos 2025"));
    EXPECT_EQ(canine(), before);
}

// The first OK on a blank form stops at the description. The second attempt has a valid
// description, endemia and category but starts after it ends.
TEST_P(Inqento, ValidationMessagesOfItsOwn)
{
    open<TfrmINQENTO>();
    click(QStringLiteral("bitIncluir"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Descrição do Inquérito Entomológico inválida."}));
    EXPECT_EQ(focusName(), QStringLiteral("dleDes_Inqr_Ento"));

    messages.clear();
    line("dleDes_Inqr_Ento")->setText(QStringLiteral("X"));
    combo("cbbTip_Endm")->setCurrentIndex(1);
    combo("cbbTip_Catg")->setEditText(QStringLiteral("Geral"));
    picker("mseDat_Inic_Inqr_Ento")->setDate(QDate(2026, 2, 1));
    picker("mseDat_Fim_Inqr_Ento")->setDate(QDate(2026, 1, 31));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Período Inválido: data de início maior do que data de fim."}));
    EXPECT_EQ(focusName(), QStringLiteral("mseDat_Inic_Inqr_Ento"));
    EXPECT_TRUE(table("select NUM_IDTO_INQR_ENTL from zk740056").isEmpty());
    // Both entomological session values are empty, so the join is a lone '|'.
    EXPECT_EQ(session().vNumIdtoInqrEntl + u'|' + session().vDesInqrEntl, QStringLiteral("|"));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Inqento, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// --- insecticide operation ------------------------------------------------------------------

class OpeIns : public Campaigns
{
protected:
    // Every OpeIns test starts with canine inquiries 4 and 6, so the operation's inquiry lookup
    // has rows to find.
    void SetUp() override
    {
        Campaigns::SetUp();
        exec(QStringLiteral("insert into zk740040 (numinca, descinca) values (:p0, :p1)"), {4, QStringLiteral("INQUÉRITO LESTE")});
        exec(QStringLiteral("insert into zk740040 (numinca, descinca) values (:p0, :p1)"), {6, QStringLiteral("RAIO OESTE")});
    }
};

// The operation's inquiry moves by its number, and the operation is saved with it.
TEST_P(OpeIns, TheInquiryFollowsItsNumber)
{
    // Operation 5 points to inquiry 6, so the lookup below must show RAIO OESTE.
    exec(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                        "values (:p0, :p1, :p2, :p3, :p4)"),
         {5, QStringLiteral("NEBULIZAÇÃO SUL"), QDate(2026, 2, 1), QDate(2026, 2, 27), 6});
    open<TfrmOpeIns>();
    click(QStringLiteral("bitAlterar"));
    // A description prefix with Return finds operation 5 and chains to its inquiry 6.
    typeInto(QStringLiteral("dleDesOper"), QStringLiteral("nebu"));
    key(Qt::Key_Return);
    ASSERT_EQ(line("dleDesInqrCani")->text(), QStringLiteral("RAIO OESTE"));

    QLineEdit *inquiryNumber = line("edtNumIdtoInqrCani");
    inquiryNumber->setFocus(Qt::OtherFocusReason);
    // Selecting all first makes the typed 4 replace the 6 instead of making 64.
    inquiryNumber->selectAll();
    typeText(inquiryNumber, QStringLiteral("4"));
    // Return leaves the number and looks up inquiry 4.
    key(Qt::Key_Return);
    EXPECT_EQ(line("dleDesInqrCani")->text(), QStringLiteral("INQUÉRITO LESTE"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(table("select NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca from zk740050"),
              QStringList({"5|NEBULIZAÇÃO SUL|01/02/2026 00:00:00|27/02/2026 00:00:00|4"}));
}

// The cases run in order on one insert form. Only the inquiry's description text is set, never its
// number, so the last case passes every earlier check and then fails converting the empty number.
TEST_P(OpeIns, ValidationAndAnInquiryWithoutNumber)
{
    open<TfrmOpeIns>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *description;
        const char *inquiry;
        QDate start, end;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", "X", QDate(2026, 1, 1), QDate(2026, 1, 1), "Descrição da Operação de Inseticida inválida", "dleDesOper"},
        {"X", "", QDate(2026, 1, 1), QDate(2026, 1, 1), "Descrição do Inquérito Canino inválida.", "dleDesInqrCani"},
        {"X", "X", QDate(2026, 1, 2), QDate(2026, 1, 1), "Período Inválido: data de início maior do que data de fim.",
         "mseDatInicOper"},
        // A description typed without its number does not convert: nothing is written, and the
        // focus goes to the number.
        {"X", "X", QDate(2026, 1, 1), QDate(2026, 1, 1), "'' não é um valor inteiro válido", "edtNumIdtoInqrCani"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        line("dleDesOper")->setText(QString::fromUtf8(c.description));
        line("dleDesInqrCani")->setText(QString::fromUtf8(c.inquiry));
        picker("mseDatInicOper")->setDate(c.start);
        picker("mseDatFimOper")->setDate(c.end);
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    EXPECT_TRUE(table("select NUM_IDTO_OPER from zk740050").isEmpty());
    // Nothing was saved, so no operation number was assigned and the session's copy stays empty.
    EXPECT_TRUE(line("edtNumIdtoOper")->text().isEmpty());
    EXPECT_TRUE(session().vNumIdtoOper2.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, OpeIns, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// --- larval survey --------------------------------------------------------------------------

using Pesq = Campaigns;

// A fresh survey screen shows today in both days.
TEST_P(Pesq, OpensWithTodayInBothDays)
{
    open<TfrmPESQ>();
    EXPECT_EQ(day("mseDtinipes")->date(), QDate::currentDate());
    EXPECT_EQ(day("mseDtfimpes")->date(), QDate::currentDate());
}

// The stored percentage 10.5 is shown with a decimal comma, as 10,5.
TEST_P(Pesq, ThePercentShowsWithADecimalComma)
{
    exec(QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
                        "values (:p0, :p1, :p2, :p3, :p4, :p5)"),
         {1, QStringLiteral("LI JANEIRO"), QStringLiteral("LI"), 10.5, QDate(2026, 1, 5), QDate(2026, 1, 30)});
    open<TfrmPESQ>();
    pick("bitAlterar", "edtNridepes", QStringLiteral("1"));
    EXPECT_EQ(line("edtPeamopes")->text(), QStringLiteral("10,5"));
    EXPECT_EQ(combo("cbbTpidepes")->currentText(), QStringLiteral("LI"));
}

// The checks run in order: description, type, then percentage, where a lone space is refused like
// an empty value.
TEST_P(Pesq, ValidationStopsAtTheFirstMissingFieldInOrder)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *description;
        int tipo;
        const char *percentual;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, "10", "Descrição da Pesquisa Inválida", "dledsidepes"},
        {"X", -1, "10", "Tipo de Pesquisa Inválida", "cbbTpidepes"},
        {"X", 0, " ", "Percentual de Amostra Inválido", "edtPeamopes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        line("dledsidepes")->setText(QString::fromUtf8(c.description));
        combo("cbbTpidepes")->setCurrentIndex(c.tipo);
        line("edtPeamopes")->setText(QString::fromUtf8(c.percentual));
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    EXPECT_TRUE(table("select nridepes from zk740001").isEmpty());
    EXPECT_TRUE(session().vNridepes.isEmpty());
}

// A day that does not convert stops OK in the application's error box; nothing is written.
TEST_P(Pesq, ABlankDayIsRefusedOnOk)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("dledsidepes"), QStringLiteral("SEM FIM"));
    combo("cbbTpidepes")->setCurrentIndex(0);
    line("edtPeamopes")->setText(QStringLiteral("10"));
    // A null QDate blanks the end day, which then fails to convert on OK.
    day("mseDtfimpes")->setDate(QDate());
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_TRUE(table("select nridepes from zk740001").isEmpty());
    EXPECT_TRUE(session().vNridepes.isEmpty());
}

// The description stays enabled in every mode, while type and percentage are open only for insert
// and change.
TEST_P(Pesq, FieldsOfEachMode)
{
    open<TfrmPESQ>();
    const struct
    {
        const char *mode;
        bool number, typeAndPercent, focusOnNumber;
    } cases[] = {
        {"bitIncluir", false, true, false},
        {"bitAlterar", true, true, true},
        {"bitExcluir", true, false, true},
        {"bitConsultar", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        click(QString::fromLatin1(c.mode));
        EXPECT_EQ(line("edtNridepes")->isEnabled(), c.number);
        EXPECT_TRUE(line("dledsidepes")->isEnabled());
        EXPECT_EQ(combo("cbbTpidepes")->isEnabled(), c.typeAndPercent);
        EXPECT_EQ(line("edtPeamopes")->isEnabled(), c.typeAndPercent);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focusOnNumber ? "edtNridepes" : "dledsidepes"));
        click(QStringLiteral("bitFinalizar"));
        EXPECT_FALSE(line("edtNridepes")->isEnabled());
        EXPECT_FALSE(line("dledsidepes")->isEnabled());
        EXPECT_TRUE(day("mseDtinipes")->isEnabled()); // the days stay enabled
        EXPECT_TRUE(day("mseDtfimpes")->isEnabled());
    }
}

// The warnings on leaving a day field; they never block OK.
TEST_P(Pesq, DayWarningsOnLeavingADay)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *leave;
        const char *start;
        const char *end;
        const char *message; // empty: no warning
        const char *focus;
    } cases[] = {
        {"mseDtinipes", "31/02/2026", "01/03/2026", "Data inicial Inválida", "mseDtinipes"},
        {"mseDtinipes", "", "01/03/2026", "Data inicial Inválida", "mseDtinipes"},
        {"mseDtinipes", "31/12/1997", "01/03/2026", "Data inicial menor que de implantação", "mseDtinipes"},
        {"mseDtinipes", "02/03/2026", "01/03/2026", "Data final menor do que data Início", "mseDtinipes"},
        {"mseDtfimpes", "01/03/2026", "", "Data final inválida", "mseDtfimpes"},
        {"mseDtfimpes", "31/02/2026", "01/03/2026", "Data final inválida", "mseDtfimpes"},
        {"mseDtfimpes", "02/03/2026", "01/03/2026", "Data final menor do que data Início", "mseDtinipes"},
        {"mseDtinipes", "01/01/1998", "01/01/1998", "", "mseDtfimpes"},
        {"mseDtfimpes", "01/03/2026", "31/03/2026", "", "edtPeamopes"},
    };
    // Same steps as the treatment day warnings, but leaving the end day Tabs to the percentage.
    // Unlike the treatment screen, this one also reports end before start when the start day is
    // left, and keeps focus there. 31/12/1997 warns while 01/01/1998 passes.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.leave) + " " + c.start + " " + c.end);
        line("dledsidepes")->setFocus(Qt::OtherFocusReason);
        const bool last = QByteArray(c.leave) == "mseDtfimpes";
        // The next widget is chosen before the texts change, so the Tab move below always leaves
        // the day under test.
        QWidget *next = last ? static_cast<QWidget *>(line("edtPeamopes")) : day("mseDtfimpes");
        day("mseDtinipes")->setText(QString::fromLatin1(c.start));
        day("mseDtfimpes")->setText(QString::fromLatin1(c.end));
        day(c.leave)->setFocus(Qt::OtherFocusReason);
        messages.clear();
        next->setFocus(Qt::TabFocusReason);
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(messages.texts(), expected);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
    }
}

// The early-start warning appears on leaving the day but does not stop OK. The table was empty, so
// the survey takes number 1, and the session keeps the days without a time part.
TEST_P(Pesq, AnEarlyFirstDayWarnsButStillSaves)
{
    open<TfrmPESQ>();
    click(QStringLiteral("bitIncluir"));
    typeInto(QStringLiteral("dledsidepes"), QStringLiteral("ANTES DA IMPLANTAÇÃO"));
    combo("cbbTpidepes")->setCurrentIndex(0);
    line("edtPeamopes")->setText(QStringLiteral("5"));
    day("mseDtfimpes")->setDate(QDate(2026, 5, 29));
    // The start day is set as text after the end date, then entered, so the Tab move to OK runs
    // its leave check.
    day("mseDtinipes")->setText(QStringLiteral("31/12/1997"));
    day("mseDtinipes")->setFocus(Qt::OtherFocusReason);
    button(QStringLiteral("bitAtualizar"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.texts(), QStringList({"Data inicial menor que de implantação"}));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table("select nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes from zk740001"),
              QStringList({"1|ANTES DA IMPLANTAÇÃO|LI|5|31/12/1997 00:00:00|29/05/2026 00:00:00"}));
    EXPECT_EQ(QStringList({session().vNridepes, session().vDsidepes, session().vDtinipes, session().vDtfimpes}),
              QStringList({"1", "ANTES DA IMPLANTAÇÃO", "31/12/1997", "29/05/2026"}));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Pesq, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

// --- vector treatment -----------------------------------------------------------------------

class Tratamento : public Campaigns
{
protected:
    // Seeds surveys 4 and 6 and treatments 1 and 3; treatment 3 carries survey 0, which the screen
    // shows as no survey.
    void addRows()
    {
        const QString survey = QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, "
                                              "dtfimpes) values (:p0, :p1, 'LI', 10, :p2, :p3)");
        exec(survey, {4, QStringLiteral("LI JANEIRO"), QDate(2026, 1, 5), QDate(2026, 1, 30)});
        exec(survey, {6, QStringLiteral("PE MARÇO"), QDate(2026, 3, 2), QDate(2026, 3, 27)});
        const QString sql = QStringLiteral("insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, "
                                           "nridepes) values (:p0, :p1, :p2, :p3, :p4, :p5)");
        exec(sql, {1, QStringLiteral("BLOQUEIO NORTE"), QStringLiteral("Pos LI"), QDate(2026, 2, 2), QDate(2026, 2, 20), 4});
        exec(sql, {3, QStringLiteral("DENÚNCIA CENTRO"), QStringLiteral("Denuncia"), QDate(2026, 4, 6), QDate(2026, 4, 10), 0});
    }
    // Reads treatments ordered by number, so first() is treatment 1.
    QStringList treatments()
    {
        return table("select nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes from zk740010 order by nridetra");
    }
    static QString current()
    {
        const vetra::framework::Session &s = session();
        return QStringList{s.vNridetra, s.vDsidetra, s.vDtinitra, s.vDtfintra}.join(u'|');
    }
};

// Unlike the survey screen, the treatment screen opens with both days blank.
TEST_P(Tratamento, OpensWithBothDaysBlank)
{
    open<TfrmTratamento>();
    EXPECT_TRUE(day("mseDtinitra")->isBlank());
    EXPECT_TRUE(day("mseDtfintra")->isBlank());
}

// Leaving the survey's number looks the survey up; the treatment is saved with it.
TEST_P(Tratamento, TheSurveyFollowsItsNumber)
{
    addRows();
    open<TfrmTratamento>();
    pick("bitAlterar", "edtNridetra", QStringLiteral("1"));
    ASSERT_EQ(line("dleDsidepes")->text(), QStringLiteral("LI JANEIRO"));

    // Focusing the survey number first makes the Tab move below a real leave, which runs the
    // lookup.
    line("edtNridepes")->setFocus(Qt::OtherFocusReason);
    line("edtNridepes")->setText(QStringLiteral("6"));
    line("dleDsidetra")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line("dleDsidepes")->text(), QStringLiteral("PE MARÇO"));
    // Index 0 is Denuncia, which the saved row shows.
    combo("cbbTporitra")->setCurrentIndex(0);
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(treatments().first(), QStringLiteral("1|BLOQUEIO NORTE|Denuncia|02/02/2026 00:00:00|20/02/2026 00:00:00|6"));
    EXPECT_EQ(current(), QStringLiteral("1|BLOQUEIO NORTE|02/02/2026|20/02/2026"));
}

// Treatment 3 was stored with survey 0 and shows an empty survey number; OK in consult still makes
// it current.
TEST_P(Tratamento, ATreatmentWithoutASurveyShowsNone)
{
    addRows();
    open<TfrmTratamento>();
    pick("bitConsultar", "edtNridetra", QStringLiteral("3"));
    EXPECT_EQ(line("dleDsidetra")->text(), QStringLiteral("DENÚNCIA CENTRO"));
    EXPECT_TRUE(line("edtNridepes")->text().isEmpty());
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(current(), QStringLiteral("3|DENÚNCIA CENTRO|06/04/2026|10/04/2026"));
}

TEST_P(Tratamento, ValidationStopsAtTheFirstMissingFieldInOrder)
{
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *description;
        int origem;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, "Descrição do Tratamento Antivetorial Inválida", "dleDsidetra"},
        {"X", -1, "Tipo de Origem de Tratamento Antivetorial Inválido", "cbbTporitra"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        line("dleDsidetra")->setText(QString::fromUtf8(c.description));
        combo("cbbTporitra")->setCurrentIndex(c.origem);
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    EXPECT_TRUE(treatments().isEmpty());
}

// Without a survey of origin the number does not convert: the error box, nothing written.
TEST_P(Tratamento, ATreatmentWithoutSurveyIsNotInserted)
{
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    // The survey number is never filled, so converting it on OK fails with a single error-kind
    // message.
    typeInto(QStringLiteral("dleDsidetra"), QStringLiteral("SEM PESQUISA"));
    combo("cbbTporitra")->setCurrentIndex(0);
    day("mseDtinitra")->setDate(QDate(2026, 5, 4));
    day("mseDtfintra")->setDate(QDate(2026, 5, 8));
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, MessageService::Kind::Error);
    EXPECT_TRUE(treatments().isEmpty());
    EXPECT_TRUE(session().vNridetra.isEmpty());
}

// The description is filled with ANTES first, so clearing it after the failed lookup of 9 is
// visible; no message is raised.
TEST_P(Tratamento, AnUnknownNumberEmptiesTheDescription)
{
    addRows();
    open<TfrmTratamento>();
    click(QStringLiteral("bitConsultar"));
    line("dleDsidetra")->setText(QStringLiteral("ANTES"));
    typeInto(QStringLiteral("edtNridetra"), QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_TRUE(line("dleDsidetra")->text().isEmpty());
    EXPECT_TRUE(messages.entries().isEmpty());
}

// Same steps as the survey day warnings; leaving the end day Tabs to the survey number. Here end
// before start is reported only on leaving the end day, and it sends focus back to the start day.
TEST_P(Tratamento, DayWarningsOnLeavingADay)
{
    open<TfrmTratamento>();
    click(QStringLiteral("bitIncluir"));
    const struct
    {
        const char *leave;
        const char *start;
        const char *end;
        const char *message;
        const char *focus;
    } cases[] = {
        {"mseDtinitra", "", "01/03/2026", "Data inicial inválida", "mseDtinitra"},
        {"mseDtinitra", "31/12/1997", "01/03/2026", "Data inicial menor que de implantação", "mseDtinitra"},
        {"mseDtfintra", "01/03/2026", "30/02/2026", "Data final inválida", "mseDtfintra"},
        {"mseDtfintra", "02/03/2026", "01/03/2026", "Data final menor do que data início", "mseDtinitra"},
        {"mseDtinitra", "01/03/2026", "01/03/2026", "", "mseDtfintra"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.leave) + " " + c.start + " " + c.end);
        line("dleDsidetra")->setFocus(Qt::OtherFocusReason);
        const bool last = QByteArray(c.leave) == "mseDtfintra";
        QWidget *next = last ? static_cast<QWidget *>(line("edtNridepes")) : day("mseDtfintra");
        day("mseDtinitra")->setText(QString::fromLatin1(c.start));
        day("mseDtfintra")->setText(QString::fromLatin1(c.end));
        day(c.leave)->setFocus(Qt::OtherFocusReason);
        messages.clear();
        next->setFocus(Qt::TabFocusReason);
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(messages.texts(), expected);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
    }
}

// These treatment checks are instantiated for SQLite alone.
INSTANTIATE_TEST_SUITE_P(Sqlite, Tratamento, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
