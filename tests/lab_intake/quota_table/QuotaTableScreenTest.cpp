// The monthly quota table through its widgets on both engines: new rows, the duplicate-month
// refusal, edits, deletes, transfers with and without the balance check, the charts, the grid,
// the month search, the print and who may change what.

#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/ScreenTest.h"
#include "support/TestSession.h"

#include "lab_intake/quota_table/QuotaCharts.h"
#include "lab_intake/quota_table/QuotaTableScreens.h"
#include "lab_intake/quota_table/TfrmConsultaCota.h"
#include "lab_intake/quota_table/TfrmCotas.h"
#include "lab_intake/quota_table/TfrmRelImprimeCota.h"
#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using Button = vetra::ui::MessageService::Button;
using vetra::framework::session;

using vetra::test::readyForRetype;
using vetra::test::intake::kInca;

namespace {

// Drives the monthly quota screen TfrmCotas through its widgets and actions on each database
// engine, seeding zk740047 rows with addRow and then checking the messages the recorder caught,
// the focus, the query state and the rows stored. SetUp points the session at inquiry kInca and
// stores two inquiry rows, 12 and 13, so rows of the other inquiry can be seeded beside them and
// shown to be neither counted nor changed; the literal 12 in the queries is that same kInca.
// quotasOf reads a row's quota columns back, and fillTransfer fills the transfer page the way a
// user leaves it before clicking. Two plain tests check the pie's value text and the screen's
// registration.
const QString taken = QStringLiteral("Já existe cota neste mês.");
// Shown when a chosen month has no row, and by the plain transfer when its month has none.
const QString noMonth = QStringLiteral("Não existe cotas cadastradas para este mês!");
// The question the plain transfer asks before moving quotas; bmpRemanejar never asks it.
const QString confirmMove = QStringLiteral("Você esta preste a remanejar as cotas do mês.\rDeseja continuar?");

// The user choosing an item of a list.
void choose(QComboBox *list, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to reach the screen's handler for that choice.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Runs once per engine, through the instantiation at the end of the file.
class QuotaTableScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        session().vNumInca = QString::number(kInca);
        session().vDescInca = QStringLiteral("INQUÉRITO 2024");
        // Inquiry 12 carries reference year 2024, which the screen reports as referenceYear and
        // stores as cotaAno on new rows; inquiry 13 exists so that its rows can sit beside 12's.
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values "
                                     "(12, 'INQUÉRITO 2024', '2024'), (13, 'INQUÉRITO 2025', '2025')"));
    }
    // Stores one quota row: quotas fill the quota columns in their order from the first, so {10,
    // 20} sets the first two, leaves the rest out of the insert and stores CotaTotal 30; spent
    // goes to CotaGasta1000 only. The month is bound as text, and tests read cotames back trimmed.
    void addRow(int numinca, int codigo, int month, int year, const QList<int> &quotas, int spent = 0)
    {
        QStringList columns{QStringLiteral("CodigoCota"), QStringLiteral("numinca"), QStringLiteral("cotames"),
                            QStringLiteral("cotaAno"), QStringLiteral("CotaTotal"), QStringLiteral("CotaGasta1000")};
        int total = 0;
        for (int q : quotas)
            total += q;
        QVariantMap values{{QStringLiteral("CodigoCota"), codigo},  {QStringLiteral("numinca"), numinca},
                           {QStringLiteral("cotames"), QString::number(month)}, {QStringLiteral("cotaAno"), year},
                           {QStringLiteral("CotaTotal"), total},    {QStringLiteral("CotaGasta1000"), spent}};
        // Index i must stay below the ten quota columns; no test passes more than ten quotas.
        for (int i = 0; i < quotas.size(); ++i) {
            columns << vetra::lab_intake::quotaColumns().at(i);
            values.insert(columns.last(), quotas.at(i));
        }
        // Each column gets a named parameter of the same name, bound from values, so columns and
        // placeholders always line up.
        QStringList params;
        for (const QString &c : columns)
            params << QLatin1Char(':') + c;
        execSql(db(), QStringLiteral("insert into zk740047 (%1) values (%2)").arg(columns.join(u','), params.join(u',')),
                values);
    }
    // Returns the row's values in quota column order, one per column, or an empty list when no
    // single row of inquiry 12 has that code; callers then get 0 from value(0) or fail the size
    // check instead of reading out of range.
    QList<qint64> quotasOf(int codigo)
    {
        const auto rows = rowsOf(db(),
                                 QStringLiteral("select %1 from zk740047 where numinca = 12 and CodigoCota = :c")
                                     .arg(vetra::lab_intake::quotaColumns().join(u',')),
                                 {{QStringLiteral("c"), codigo}});
        QList<qint64> quotas;
        if (rows.size() == 1) {
            for (const QVariant &v : rows[0])
                quotas << v.toLongLong();
        }
        return quotas;
    }
    // Typed shortcuts for the screen's quota edits and combo boxes, taking the widget's object
    // name.
    static vetra::ui::DbEdit *quota(TfrmCotas &s, const char *name) { return w<vetra::ui::DbEdit>(&s, name); }
    static QComboBox *list(TfrmCotas &s, const char *name) { return w<QComboBox>(&s, name); }
    // month counts from 1 and 0 leaves no month chosen (index -1); from and to are district
    // indices where -1 leaves none chosen; quantity goes in as raw text so malformed values reach
    // the screen's own check. setCurrentIndex is used rather than choose, so no activated signal
    // fires.
    void fillTransfer(TfrmCotas &s, int month, int from, const QString &quantity, int to)
    {
        // The transfer's page to the front, as the user has it when clicking its buttons.
        for (QWidget *page = list(s, "cbbMesRemanejamento"); page && page->parentWidget(); page = page->parentWidget()) {
            // A QTabWidget keeps its pages in an inner QStackedWidget, so an ancestor whose parent
            // is that stack is a tab page; each such page up the chain is made current, which
            // brings nested tabs forward too.
            if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
                tabs && qobject_cast<QStackedWidget *>(page->parentWidget()))
                tabs->setCurrentWidget(page);
        }
        list(s, "cbbMesRemanejamento")->setCurrentIndex(month - 1);
        list(s, "cbbOrigem")->setCurrentIndex(from);
        w<QLineEdit>(&s, "edtQuantidadeCota")->setText(quantity);
        list(s, "cbbDestino")->setCurrentIndex(to);
    }
};

TEST_P(QuotaTableScreen, NewRowsAreNumberedWithinTheInquiryAndAMonthIsTakenOnce)
{
    // Code 7 of inquiry 13 is seeded first: inquiry 12's first new row still gets code 1, so
    // numbering counts only within the inquiry.
    addRow(13, 7, 3, 2025, {1});
    TfrmCotas screen;
    recorder->clear();
    show(screen);
    // An inquiry without rows opens with this info message.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Nenhuma cota cadastrada.")});
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Sistema de Cotas  - Usuário : SUPERVISOR "));
    EXPECT_EQ(screen.referenceYear(), 2024);

    struct Case
    {
        int month; // 0: none chosen
        QList<QString> typed;
        QString message;
        int codigo;
        qint64 total;
    };
    // Cases run in order on one screen: month 3 with 1000 = 10 and 3000 = 5 totals 15 and gets
    // code 1; month 4 gets code 2; month 3 again is refused; no month still saves, as month 0 with
    // code 3, so the refused case used up no code.
    const Case cases[] = {
        {3, {QStringLiteral("10"), QString(), QStringLiteral("5")}, QString(), 1, 15},
        {4, {QStringLiteral("1")}, QString(), 2, 1},
        {3, {QStringLiteral("2")}, taken, 0, 0},
        {0, {}, QString(), 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        recorder->clear();
        clickAction(&screen, QStringLiteral("actNovo"));
        ASSERT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
        // Each new row starts with no month chosen, so leaving the list alone saves month 0.
        EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), -1);
        if (c.month > 0)
            list(screen, "cbbMes")->setCurrentIndex(c.month - 1);
        const char *edits[] = {"dbe1000", "dbe2000", "dbe3000"};
        // An empty text leaves that edit untouched, as with the first case's 2000 field.
        for (int i = 0; i < c.typed.size(); ++i) {
            if (!c.typed.at(i).isEmpty())
                typeText(quota(screen, edits[i]), c.typed.at(i));
        }
        // The live total is checked only for cases expected to save.
        if (c.codigo > 0) {
            EXPECT_EQ(w<QLineEdit>(&screen, "edtTotalCota")->text(), QString::number(c.total));
        }
        // The count taken before the save proves that a refused save stores nothing.
        const qint64 before = scalar(db(), QStringLiteral("select count(*) from zk740047")).toLongLong();
        clickAction(&screen, QStringLiteral("actGravar"));
        // A save and a refusal alike end with no transaction left open.
        EXPECT_FALSE(db().inTransaction());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.message});
            // The month is what is taken: the focus is there to choose another.
            EXPECT_TRUE(readyForRetype(QStringLiteral("cbbMes")));
            EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
            EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047")).toLongLong(), before);
            // Cancelling drops the refused row so the next case starts its own insert.
            clickAction(&screen, QStringLiteral("actCancelar"));
            continue;
        }
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
        const auto rows = rowsOf(db(),
                                 QStringLiteral("select cotames, cotaAno, CotaTotal, cota2000, cotaCCZ, CotaGasta1000, "
                                                "CotaGastaCCZ, InseridoPor from zk740047 where numinca = 12 and CodigoCota = :c"),
                                 {{QStringLiteral("c"), c.codigo}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString().trimmed(), QString::number(c.month));
        EXPECT_EQ(rows[0][1].toInt(), 2024);
        EXPECT_EQ(rows[0][2].toLongLong(), c.total);
        // Columns 3 to 6 are cota2000, cotaCCZ and the two spent counters: each is stored as 0,
        // not null, when nothing was typed; cota2000 takes typed[1] when there is one, and an
        // empty typed[1] reads as 0.
        for (int i = 3; i <= 6; ++i) {
            EXPECT_FALSE(rows[0][i].isNull()) << i;
            EXPECT_EQ(rows[0][i].toLongLong(), i == 3 && c.typed.size() > 1 ? c.typed.at(1).toLongLong() : 0) << i;
        }
        EXPECT_EQ(rows[0][7].toInt(), 77);
        EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("CodigoCota")).asInt(), c.codigo);
    }
    // The other inquiry's row was never counted nor touched.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047 where numinca = 13")).toInt(), 1);
}

TEST_P(QuotaTableScreen, AnEditChangesTheQuotasAndTotalNeverTheMonthNorTheSpentCounters)
{
    // Month 5 with 1000 = 10, 2000 = 20 and 4 spent: the list shows index 4 and the total 30.
    addRow(kInca, 1, 5, 2024, {10, 20}, 4);
    TfrmCotas screen;
    show(screen);
    EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), 4);
    EXPECT_EQ(w<QLineEdit>(&screen, "edtTotalCota")->text(), QStringLiteral("30"));
    clickAction(&screen, QStringLiteral("actAlterar"));
    quota(screen, "dbe2000")->clear();
    typeText(quota(screen, "dbe2000"), QStringLiteral("7"));
    typeText(quota(screen, "dbeCCZ"), QStringLiteral("3"));
    // The total follows the typing before any save: 10 + 7 + 3 = 20.
    EXPECT_EQ(w<QLineEdit>(&screen, "edtTotalCota")->text(), QStringLiteral("20"));
    // A sample screen counts a spent sample meanwhile.
    execSql(db(), QStringLiteral("update zk740047 set CotaGasta1000 = CotaGasta1000 + 1"));
    clickAction(&screen, QStringLiteral("actGravar"));
    const auto rows = rowsOf(db(), QStringLiteral("select cota1000, cota2000, cotaCCZ, CotaTotal, CotaGasta1000, cotames, "
                                                  "cotaAno, ModificadoPor from zk740047"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 10);
    EXPECT_EQ(rows[0][1].toInt(), 7);
    EXPECT_EQ(rows[0][2].toInt(), 3);
    EXPECT_EQ(rows[0][3].toInt(), 20);
    // The counter is 5, the 4 loaded plus the outside update, so saving the edit did not write
    // back the value the screen had loaded.
    EXPECT_EQ(rows[0][4].toInt(), 5);
    EXPECT_EQ(rows[0][5].toString().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(rows[0][6].toInt(), 2024);
    EXPECT_EQ(rows[0][7].toInt(), 77);
    EXPECT_EQ(w<QLineEdit>(&screen, "edtTotalPizza")->text(), QStringLiteral("20"));
}

TEST_P(QuotaTableScreen, AFailedSaveSaysSoAndKeepsTheRowOpen)
{
    TfrmCotas screen;
    show(screen);
    // From here writes to zk740047 fail, so the save below takes its error path.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740047"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actNovo"));
    list(screen, "cbbMes")->setCurrentIndex(0);
    typeText(quota(screen, "dbe1000"), QStringLiteral("9"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    // The typed value survives the failure, so the user can save again without retyping.
    EXPECT_EQ(quota(screen, "dbe1000")->text(), QStringLiteral("9"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047")).toInt(), 0);
}

TEST_P(QuotaTableScreen, DeleteAsksAndRemovesOnlyThatRowOfTheInquiry)
{
    addRow(kInca, 1, 5, 2024, {10});
    // Inquiry 13 has a row with the same code and month, so the delete must tell the inquiries
    // apart.
    addRow(13, 1, 5, 2025, {10});
    const QString question = QStringLiteral(
        "Este registro será excluído definitivamente, e não poderá ser recuperado!\"Deseja continuar a exclusão?");
    // Each answer gets its own screen, with No first so the row is still there for Yes.
    for (Button answer : {Button::No, Button::Yes}) {
        TfrmCotas screen;
        show(screen);
        recorder->clear();
        recorder->answer(answer);
        clickAction(&screen, QStringLiteral("actDeletar"));
        EXPECT_EQ(recorder->texts(Kind::Question), QStringList{question});
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047 where numinca = 12")).toInt(),
                  answer == Button::Yes ? 0 : 1);
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047 where numinca = 13")).toInt(), 1);
    }
}

TEST_P(QuotaTableScreen, MonthChoiceLoadsItsRowOrSaysThereIsNone)
{
    addRow(kInca, 1, 2, 2024, {1, 2});
    addRow(kInca, 2, 11, 2024, {5, 0, 0, 0, 0, 0, 0, 0, 0, 7});
    TfrmCotas screen;
    show(screen);
    // On opening, the list shows the first row's month, 2, at index 1.
    EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), 1);
    recorder->clear();
    // Index 10 is month 11: its row holds 1000 = 5 and CCZ = 7, so the total is 12.
    choose(list(screen, "cbbMes"), 10);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(list(screen, "cbbMesRemanejamento")->currentIndex(), 10);
    EXPECT_EQ(w<QLineEdit>(&screen, "edtTotalCota")->text(), QStringLiteral("12"));
    const vetra::chart::ChartModel &bars = w<vetra::chart::ChartView>(&screen, "GraficoCotas")->model();
    EXPECT_EQ(bars.title, QStringLiteral("Sistema de Cotas"));
    EXPECT_EQ(bars.categories,
              (QStringList{QStringLiteral("NORTE"), QStringLiteral("SUL"), QStringLiteral("LESTE"), QStringLiteral("OESTE"),
                           QStringLiteral("CENTRO"), QStringLiteral("NOROESTE"), QStringLiteral("NORDESTE"),
                           QStringLiteral("SUDOESTE"), QStringLiteral("SUDESTE"), QStringLiteral("CCZ")}));
    ASSERT_EQ(bars.series.size(), 1);
    // The bars have one point per district in quota column order, the first for NORTE and the last
    // for CCZ.
    ASSERT_EQ(bars.series[0].points.size(), 10);
    EXPECT_EQ(bars.series[0].points[0].value, 5);
    EXPECT_EQ(bars.series[0].points[9].value, 7);
    const vetra::chart::ChartModel &pie = w<vetra::chart::ChartView>(&screen, "Chart2")->model();
    EXPECT_EQ(pie.kind, vetra::chart::ChartKind::Pie);
    EXPECT_EQ(pie.series[0].points[9].label, QStringLiteral("CCZ 7"));
    EXPECT_EQ(pie.series[0].points[9].value, 7);
    // A pie label carries the value only when it is not zero: NORTE 5, but SUL alone.
    EXPECT_EQ(pie.series[0].points[0].label, QStringLiteral("NORTE 5"));
    EXPECT_EQ(pie.series[0].points[1].label, QStringLiteral("SUL"));
    EXPECT_TRUE(pie.pointLabelsVisible);

    // Month 7 has no row: after the message the query again holds both months and the list goes
    // back to the first, month 2.
    choose(list(screen, "cbbMes"), 6);
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{noMonth});
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
    EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), 1);

    // The grid lists the inquiry's months in month order, 4000 before 3000.
    auto *grid = w<vetra::ui::DbGrid>(&screen, "DBGrid1");
    QStringList titles;
    for (const auto &column : grid->columns())
        titles << column.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Mês"), QStringLiteral("Ano"), QStringLiteral("1000"), QStringLiteral("2000"),
                                   QStringLiteral("4000"), QStringLiteral("3000"), QStringLiteral("5000"),
                                   QStringLiteral("6000"), QStringLiteral("7000"), QStringLiteral("8000"),
                                   QStringLiteral("9000"), QStringLiteral("CCZ"), QStringLiteral("Total de Cotas")}));
    // The month list follows the current record: the last row, month 11, shows index 10.
    screen.qryPrincipal().last();
    EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), 10);
}

TEST_P(QuotaTableScreen, TransfersRefuseMissingFieldsInTheirOrder)
{
    addRow(kInca, 1, 5, 2024, {10});
    struct Case
    {
        const char *button;
        int month, from;
        QString quantity;
        int to;
        QString message;
        QString field; // where the focus ends
    };
    const QString month = QStringLiteral("cbbMesRemanejamento");
    const QString quantity = QStringLiteral("edtQuantidadeCota");
    // Each case leaves out one field. The plain transfer checks month, origin, quantity,
    // destination, then whether the month has a row; bmpRemanejar checks destination before
    // quantity, as the case leaving both out shows, and words its messages differently. Month 6
    // has no row, since only month 5 is seeded.
    const Case cases[] = {
        {"BmpTransferencia", 0, 0, QStringLiteral("1"), 1, QStringLiteral("Digite o Mês."), month},
        {"BmpTransferencia", 5, -1, QStringLiteral("1"), 1, QStringLiteral("Selecione a origem das cotas."), QStringLiteral("cbbOrigem")},
        {"BmpTransferencia", 5, 0, QString(), 1, QStringLiteral("Digite a quantidade de cota para a transferência."), quantity},
        {"BmpTransferencia", 5, 0, QStringLiteral("1"), -1, QStringLiteral("Selecione a destino das cotas."), QStringLiteral("cbbDestino")},
        {"BmpTransferencia", 6, 0, QStringLiteral("1"), 1, noMonth, month},
        {"bmpRemanejar", 0, 0, QStringLiteral("1"), 1, QStringLiteral("Falta preencher o Mes!"), month},
        {"bmpRemanejar", 5, -1, QStringLiteral("1"), 1, QStringLiteral("Falta preencher o distrito de origem!"), QStringLiteral("cbbOrigem")},
        {"bmpRemanejar", 5, 0, QString(), -1, QStringLiteral("Falta preencher o distrito de destino!"), QStringLiteral("cbbDestino")},
        {"bmpRemanejar", 5, 0, QString(), 1, QStringLiteral("Digite a quantidade de cota para a transferência."), quantity},
        {"bmpRemanejar", 6, 0, QStringLiteral("1"), 1, QStringLiteral("A Cota deste mês ainda não foi cadastrada!"), month},
    };
    TfrmCotas screen;
    show(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        fillTransfer(screen, c.month, c.from, c.quantity, c.to);
        vetra::test::click(w<QPushButton>(&screen, c.button));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_TRUE(readyForRetype(c.field));
        // No refused case moves anything: the first quota stays 10.
        EXPECT_EQ(quotasOf(1).value(0), 10);
    }
}

// The quantity of a transfer is a whole number from 0 to the field's 999999999: a negative one, a
// grouped "1.000" or a number past the quota columns is refused before anything moves.
TEST_P(QuotaTableScreen, TransfersRefuseAQuantityThatIsNotAWholeNumberWithinRange)
{
    addRow(kInca, 1, 5, 2024, {10, 20});
    const QString range
        = QStringLiteral("A quantidade de cota deve ser um número inteiro de 0 a 999999999, sem ponto de milhar.");
    TfrmCotas screen;
    show(screen);
    for (const char *button : {"BmpTransferencia", "bmpRemanejar"}) {
        // Refused are a negative, a grouped thousand, a decimal comma and values past 999999999,
        // up to one too large for a 64-bit integer.
        for (const char *quantity : {"-5", "1.000", "2,5", "1000000000", "2147483648", "99999999999999999999"}) {
            SCOPED_TRACE(std::string(button) + " " + quantity);
            recorder->clear();
            fillTransfer(screen, 5, 0, QString::fromLatin1(quantity), 1);
            vetra::test::click(w<QPushButton>(&screen, button));
            EXPECT_EQ(recorder->texts(), QStringList{range});
            EXPECT_TRUE(readyForRetype(QStringLiteral("edtQuantidadeCota")));
            // The two seeded quotas are untouched after each refusal.
            EXPECT_EQ(quotasOf(1).mid(0, 2), (QList<qint64>{10, 20}));
        }
    }
    // The largest quantity passes the reading; the origin's balance then decides.
    recorder->clear();
    fillTransfer(screen, 5, 0, QStringLiteral("999999999"), 1);
    vetra::test::click(w<QPushButton>(&screen, "BmpTransferencia"));
    // NORTE holds only 10, so the plain transfer stops on the balance with the focus back on the
    // quantity.
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("O Distrito1000 - D. S. NORTE, não tem cotas suficiente para a transferência.")});
    EXPECT_TRUE(readyForRetype(QStringLiteral("edtQuantidadeCota")));
    EXPECT_EQ(quotasOf(1).mid(0, 2), (QList<qint64>{10, 20}));
}

TEST_P(QuotaTableScreen, TransferChecksTheOriginAndRemanejarDoesNot)
{
    struct Case
    {
        const char *button;
        int from, to;
        QString quantity;
        Button answer; // NoButton: nothing asked
        QString message;
        qint64 origin, destination;
    };
    const QString short3000 =
        QStringLiteral("O Distrito3000 - D. S. LESTE, não tem cotas suficiente para a transferência.");
    // Worked: 4 from 10 to 20 gives 6 and 24; all 10 may go, leaving 0; No moves nothing; 3000
    // holds 0, so moving one is refused without a question; a move onto the same district leaves
    // 20. bmpRemanejar asks nothing and checks no balance: 3 out of 3000's 0 leaves -3.
    const Case cases[] = {
        {"BmpTransferencia", 0, 1, QStringLiteral("4"), Button::Yes, QString(), 6, 24},
        {"BmpTransferencia", 0, 9, QStringLiteral("10"), Button::Yes, QString(), 0, 10},
        {"BmpTransferencia", 0, 1, QStringLiteral("4"), Button::No, QString(), 10, 20},
        {"BmpTransferencia", 2, 1, QStringLiteral("1"), Button::NoButton, short3000, 0, 20},
        {"BmpTransferencia", 1, 1, QStringLiteral("5"), Button::Yes, QString(), 20, 20},
        {"bmpRemanejar", 2, 1, QStringLiteral("3"), Button::NoButton, QString(), -3, 23},
        {"bmpRemanejar", 0, 9, QStringLiteral("2"), Button::NoButton, QString(), 8, 2},
    };
    int codigo = 0;
    for (const Case &c : cases) {
        ++codigo;
        SCOPED_TRACE(codigo);
        // Each case seeds a fresh row whose code and month are both its case number, with 1000 =
        // 10, 2000 = 20 and the rest 0, and opens a new screen on it.
        addRow(kInca, codigo, codigo, 2024, {10, 20});
        TfrmCotas screen;
        show(screen);
        recorder->clear();
        if (c.answer != Button::NoButton)
            recorder->answer(c.answer);
        fillTransfer(screen, codigo, c.from, c.quantity, c.to);
        QTest::mouseClick(w<QPushButton>(&screen, c.button), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(Kind::Question),
                  c.answer == Button::NoButton ? QStringList() : QStringList{confirmMove});
        EXPECT_EQ(recorder->texts(Kind::Info), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        const QList<qint64> after = quotasOf(codigo);
        ASSERT_EQ(after.size(), 10);
        EXPECT_EQ(after.at(c.from), c.origin);
        EXPECT_EQ(after.at(c.to), c.destination);
        // Every case ends with the query back in browse, whether quotas moved or not.
        EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Browse);
        // What the screen shows is what is stored.
        const vetra::chart::ChartModel &pie = w<vetra::chart::ChartView>(&screen, "Chart2")->model();
        EXPECT_EQ(pie.series[0].points[c.from].value, double(c.origin));
        EXPECT_EQ(pie.series[0].points[c.to].value, double(c.destination));
    }
}

TEST_P(QuotaTableScreen, RightsFollowTheGroupOnTheQuotaFormAndDistrictsCannotTransfer)
{
    addRow(kInca, 1, 5, 2024, {10});
    // Group 5 is denied all three rights on this form.
    vetra::test::insertGroup(db(), 5, QStringLiteral("CONSULTA"));
    vetra::test::insertRights(db(), 5, TfrmCotas::formTag, QStringLiteral("NAO"), QStringLiteral("NAO"),
                              QStringLiteral("NAO"));
    struct Case
    {
        QString nridedis;
        QString group;
        bool edits;
        bool transfers;
    };
    // District 0 without a group may do everything; district 3000 may edit but not transfer; group
    // 5 may do neither.
    const Case cases[] = {
        {QStringLiteral("0"), QString(), true, true},
        {QStringLiteral("3000"), QString(), true, false},
        {QStringLiteral("0"), QStringLiteral("5"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nridedis.toStdString() + "/" + c.group.toStdString());
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), c.nridedis, QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"), c.group);
        session().vNumInca = QString::number(kInca);
        TfrmCotas screen;
        show(screen);
        for (const char *action : {"actNovo", "actAlterar", "actDeletar"})
            EXPECT_EQ(vetra::test::actionEnabled(&screen, QString::fromLatin1(action)), c.edits) << action;
        EXPECT_EQ(w<QGroupBox>(&screen, "GroupBox2")->isEnabled(), c.transfers);
        EXPECT_EQ(w<QPushButton>(&screen, "bmpRemanejar")->isEnabled(), c.transfers);
        EXPECT_EQ(w<QPushButton>(&screen, "BmpTransferencia")->isEnabled(), c.transfers);
        // Printing stays enabled in every case.
        EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actImprimir")));
    }
}

TEST_P(QuotaTableScreen, SearchShowsTheMonthOfTheInquiryOrEveryMonth)
{
    addRow(kInca, 1, 2, 2024, {1});
    addRow(kInca, 2, 8, 2024, {8});
    // Month 9 exists only for inquiry 13, so the search must not find it for inquiry 12.
    addRow(13, 1, 9, 2024, {9});
    struct Case
    {
        QString year;
        int month;
        QStringList messages;
        bool closes;
        int rows;
        int shownMonth;
    };
    // A missing year or month keeps the dialog open; a month of the inquiry narrows the screen to
    // that row; a month without a row closes with a message and leaves both of the inquiry's rows,
    // shown from month 2.
    const Case cases[] = {
        {QString(), 7, {QStringLiteral("Falta preencher o ano.")}, false, 2, 2},
        {QStringLiteral("2024"), 0, {QStringLiteral("Falta selecionar o mês.")}, false, 2, 2},
        {QStringLiteral("2024"), 8, {}, true, 1, 8},
        {QStringLiteral("2024"), 9, {QStringLiteral("Cotas do mês não cadastrado.")}, true, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        TfrmCotas screen;
        show(screen);
        recorder->clear();
        // Stays true if the callback never runs, so only the cases expecting an open dialog would
        // catch that.
        bool closed = true;
        vetra::test::whenModalShown([&](QWidget *dialog) {
            auto *search = qobject_cast<TfrmConsultaCota *>(dialog);
            ASSERT_NE(search, nullptr);
            EXPECT_EQ(search->windowTitle(), QStringLiteral("Consulta cotas"));
            typeText(child<QLineEdit>(search, QStringLiteral("edtAno")), c.year);
            // Month 0 gives index -1, no month chosen.
            child<QComboBox>(search, QStringLiteral("cbbMes"))->setCurrentIndex(c.month - 1);
            QTest::mouseClick(child<QPushButton>(search, QStringLiteral("bmpOk")), Qt::LeftButton);
            closed = !search->isVisible();
        });
        screen.findChild<QAction *>(QStringLiteral("actConsultar"))->trigger();
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(screen.qryPrincipal().recordCount(), c.rows);
        EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), c.shownMonth - 1);
    }
}

TEST_P(QuotaTableScreen, ThePrintListsEachMonthByNameWithTheDistrictsAndTheTotal)
{
    // Month 3 holds 1000 = 11, 9000 = 22 and CCZ = 5: the print lists nine districts without CCZ,
    // then the total 38, which still counts CCZ's 5.
    addRow(kInca, 1, 3, 2024, {11, 0, 0, 0, 0, 0, 0, 0, 22, 5});
    addRow(kInca, 2, 12, 2024, {1});
    addRow(13, 1, 4, 2025, {99});
    // Built without a screen; the other inquiry's April row of 99 must not appear in it.
    const vetra::report::PageModel page = TfrmRelImprimeCota().build();
    ASSERT_EQ(page.pageCount(), 1);
    const QString text = page.pageText(0);
    for (const QString &expected : {QStringLiteral("Distribuição de Cotas"), QStringLiteral("INQUÉRITO 2024"),
                                    QStringLiteral("Mês:"), QStringLiteral("Total Informado:"), QStringLiteral("NORTE"),
                                    QStringLiteral("SUDESTE"), QStringLiteral("Março 11 0 0 0 0 0 0 0 22 38"),
                                    QStringLiteral("Dezembro 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Abril")));
    EXPECT_FALSE(text.contains(QStringLiteral("99")));
}

TEST_P(QuotaTableScreen, TheReportButtonsOpenTheirReportByClassName)
{
    TfrmCotas screen;
    show(screen);
    // saved is a copy of the registry, so it can be put back after the test empties it.
    const vetra::framework::ScreenRegistry saved = vetra::framework::screens();
    QStringList opened;
    for (int n = 20; n <= 26; ++n) {
        const QString name = QStringLiteral("TfrmRelIC%1").arg(n);
        // Each registered opener records its own name, captured by value, in the shared list.
        vetra::framework::screens().add(name, [&opened, name](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {
            opened << name;
        });
    }
    // BitBtn1 to BitBtn7 open TfrmRelIC20 to TfrmRelIC26 in that order.
    for (int i = 1; i <= 7; ++i)
        QTest::mouseClick(w<QPushButton>(&screen, QStringLiteral("BitBtn%1").arg(i).toLatin1().constData()), Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TfrmRelIC20"), QStringLiteral("TfrmRelIC21"), QStringLiteral("TfrmRelIC22"),
                                   QStringLiteral("TfrmRelIC23"), QStringLiteral("TfrmRelIC24"), QStringLiteral("TfrmRelIC25"),
                                   QStringLiteral("TfrmRelIC26")}));
    EXPECT_TRUE(recorder->texts(Kind::Error).isEmpty());
    // The real reports may register later: until then the error says so instead of nothing.
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    recorder->clear();
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
    // The registry is put back before the check, so later tests find it whole even if the check
    // fails.
    vetra::framework::screens() = saved;
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro na manipulação do relatório. Tente novamente.")});
}

TEST_P(QuotaTableScreen, EnterMovesOnBetweenTheQuotaFields)
{
    addRow(kInca, 1, 5, 2024, {10, 20});
    TfrmCotas screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    const char *order[] = {"dbe1000", "dbe2000", "dbe3000"};
    // Focus starts on the first quota edit of the row being edited.
    quota(screen, order[0])->setFocus();
    for (int i = 1; i < 3; ++i) {
        // Return goes to whichever widget has focus, so each press starts where the last one left
        // off.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), quota(screen, order[i])) << order[i];
    }
    // The row is still being edited: Enter pressed no button.
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Edit);
}

TEST_P(QuotaTableScreen, LeavingTheTransferMonthLoadsItsRowOrSaysThereIsNone)
{
    addRow(kInca, 1, 2, 2024, {1});
    addRow(kInca, 2, 11, 2024, {5, 0, 0, 0, 0, 0, 0, 0, 0, 7});
    TfrmCotas screen;
    show(screen);
    // The transfer tab, index 1, is made current so its month list can take focus.
    w<QTabWidget>(&screen, "PageControl1")->setCurrentIndex(1);
    auto *month = list(screen, "cbbMesRemanejamento");
    struct Case
    {
        int month;
        QStringList messages;
        int rows;
        int shownMonth; // cbbMes afterwards
    };
    // Month 11 loads its single row and shows index 10; month 7 has none, so the query is left
    // empty and the focus stays; month 2 loads its row again at index 1.
    const Case cases[] = {{11, {}, 1, 10}, {7, {noMonth}, 0, 10}, {2, {}, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        month->setFocus();
        ASSERT_TRUE(month->hasFocus());
        month->setCurrentIndex(c.month - 1);
        recorder->clear();
        QTest::keyClick(month, Qt::Key_Tab);
        // The message is about the month: the focus stays there, and Tab then goes on.
        EXPECT_EQ(month->hasFocus(), !c.messages.isEmpty());
        EXPECT_EQ(recorder->texts(Kind::Info), c.messages);
        if (month->hasFocus()) {
            // A second Tab from the month now leaves it.
            QTest::keyClick(month, Qt::Key_Tab);
            EXPECT_FALSE(month->hasFocus());
        }
        EXPECT_EQ(screen.qryPrincipal().recordCount(), c.rows);
        // With no row loaded the month list is not checked.
        if (c.rows > 0) {
            EXPECT_EQ(list(screen, "cbbMes")->currentIndex(), c.shownMonth);
        }
    }
}

TEST_P(QuotaTableScreen, ClosingWithARowOpenAsksFirst)
{
    const QString question =
        QStringLiteral("Operação de Inserção ou Alteração ainda não foi concluída.\r                Deseja cancelar a operação!");
    TfrmCotas screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    list(screen, "cbbMes")->setCurrentIndex(3);
    typeText(quota(screen, "dbe1000"), QStringLiteral("9"));
    recorder->clear();
    // No keeps the screen open with the insert and its typed value intact.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actFechar"));
    EXPECT_EQ(recorder->texts(), QStringList{question});
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(quota(screen, "dbe1000")->text(), QStringLiteral("9"));

    // Yes cancels the insert and closes, storing nothing.
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actFechar"));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740047")).toInt(), 0);

    // With nothing open the screen closes without a question.
    TfrmCotas again;
    show(again);
    recorder->clear();
    clickAction(&again, QStringLiteral("actFechar"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_FALSE(again.isVisible());
}

// Every TEST_P above runs once per engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, QuotaTableScreen, vetra::test::allEngines(), vetra::test::engineName);

TEST(QuotaCharts, ThePiesMarksWriteValuesInThousands)
{
    // Zero gives empty text, groups of three are split by dots and a minus sign stays in front:
    // 1250 is 1.250, -1500 is -1.500.
    const std::pair<qint64, QString> cases[] = {{0, {}},
                                                {7, QStringLiteral("7")},
                                                {999, QStringLiteral("999")},
                                                {1250, QStringLiteral("1.250")},
                                                {1234567, QStringLiteral("1.234.567")},
                                                {-1500, QStringLiteral("-1.500")}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(vetra::lab_intake::pieValueText(value), text) << value;
}

TEST(QuotaTableScreens, TheQuotaTableOpensByItsClassName)
{
    // A fresh registry shows that registerQuotaTableScreens alone adds the screen under its class
    // name.
    vetra::framework::ScreenRegistry registry;
    vetra::lab_intake::registerQuotaTableScreens(registry);
    EXPECT_TRUE(registry.contains(QStringLiteral("TfrmCotas")));
}

} // namespace
