// "038 - Controle de cota." through its widgets on both engines: the refusals, the movements and
// their memos, the summary and the tab change held back while an entry is pending.

#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "lab_intake/quota/TfrmControleCota.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/quota/QuotaLedger.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using vetra::test::readyForRetype;
using vetra::test::intake::kInca;

namespace {

class QuotaLedgerScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        vetra::framework::session().vNumInca = QString::number(kInca);
    }
    static void choose(QComboBox *c, const QString &text)
    {
        c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text));
        ASSERT_EQ(c->currentText(), text);
    }
    QStringList rows()
    {
        QStringList out;
        for (const QVariantList &r : rowsOf(db(), QStringLiteral("select nridedis, qt_cota, operacao, inserido_por, numinca "
                                                                 "from laboratorio_cota order by id_laboratorio_cota")))
            out << QStringLiteral("%1:%2:%3:%4:%5").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toString())
                       .arg(r[3].toInt()).arg(r[4].toInt());
        return out;
    }
    qint64 balance(int unit, int month) { return vetra::lab_intake::quotaBalance(db(), unit, kInca, month); }
    void fillTransfer(TfrmControleCota &s, const QString &month, const QString &donor, const QString &receiver,
                      const QString &quantity)
    {
        w<QPushButton>(&s, "bmpNovoRemanejamento")->click();
        choose(w<QComboBox>(&s, "cbbMesRemaneja"), month);
        choose(w<QComboBox>(&s, "cbbDoador"), donor);
        choose(w<QComboBox>(&s, "cbbBeneficiado"), receiver);
        w<QLineEdit>(&s, "mkeQtCotaRemaneja")->setText(quantity);
    }
    // The initial distribution's tab to the front, so the mouse reaches its buttons.
    static void showDistribution(TfrmControleCota &s)
    {
        s.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    }
    void distribute(TfrmControleCota &s, const QString &month, const QString &quantity)
    {
        showDistribution(s);
        w<QPushButton>(&s, "bmpNovaCotaInicial")->click();
        choose(w<QComboBox>(&s, "cbbMesNova"), month);
        choose(w<QComboBox>(&s, "cbbDistritoNova"), QStringLiteral("0000 - KOLVA"));
        w<QLineEdit>(&s, "mkeQtCotaNova")->setText(quantity);
        recorder->answer(QMessageBox::Yes);
        vetra::test::click(w<QPushButton>(&s, "bmpGravaCotaInicial"));
    }
};

const QString kMay = QStringLiteral("5 - Maio");
const QString kPoolItem = QStringLiteral("10 - KOLVA");
const QString kNorthItem = QStringLiteral("1000 - D. S. NORTE");
const QString kSouthItem = QStringLiteral("2000 - D. S. SUL");
const QString kCentralItem = QStringLiteral("11 - Nível Central - BAXEL");

TEST_P(QuotaLedgerScreen, EntryTabsStartLockedAndOpenWithTheirNewButtons)
{
    TfrmControleCota s;
    show(s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("038 - Controle de cota."));
    const char *transfer[] = {"cbbMesRemaneja", "cbbDoador", "cbbBeneficiado", "mkeQtCotaRemaneja",
                              "bmpGravarNovoRemanejamento", "bmpCancelarNovoRemanejamento"};
    const char *initial[] = {"cbbMesNova", "cbbDistritoNova", "mkeQtCotaNova", "bmpGravaCotaInicial", "bmpCancelCotaInicial"};
    for (const char *n : transfer)
        EXPECT_FALSE(w<QWidget>(&s, n)->isEnabled()) << n;
    for (const char *n : initial)
        EXPECT_FALSE(w<QWidget>(&s, n)->isEnabled()) << n;
    // The unit lists: code, a blank and the description from its "-".
    QComboBox *donors = w<QComboBox>(&s, "cbbDoador");
    for (const QString &item : {kPoolItem, kNorthItem, kCentralItem, QStringLiteral("0 - CCZ")})
        EXPECT_GE(donors->findText(item), 0) << item.toStdString();
    EXPECT_EQ(w<QComboBox>(&s, "cbbMesResumo")->itemText(2), QStringLiteral("3 - Março"));
    w<QPushButton>(&s, "bmpNovoRemanejamento")->click();
    for (const char *n : transfer)
        EXPECT_TRUE(w<QWidget>(&s, n)->isEnabled()) << n;
    w<QPushButton>(&s, "bmpCancelarNovoRemanejamento")->click();
    for (const char *n : transfer)
        EXPECT_FALSE(w<QWidget>(&s, n)->isEnabled()) << n;
}

TEST_P(QuotaLedgerScreen, TransferRefusalsWriteNothing)
{
    vetra::lab_intake::distributeInitialQuota(db(), {kInca, 5, 20, 77});
    vetra::lab_intake::transferQuota(db(), 10, 1000, {kInca, 5, 3, 77}, kPoolItem);
    const QStringList before = rows();
    struct Case
    {
        QString month, donor, receiver, quantity;
        Kind kind;
        QString message;
        bool asked; // the confirmation came first
        QString field; // where the focus ends, for the corrected value
    };
    const Case cases[] = {
        {{}, kNorthItem, kSouthItem, QStringLiteral("1"), Kind::Info, QStringLiteral("Falta selecionar mês."), false,
         QStringLiteral("cbbMesRemaneja")},
        {kMay, {}, kSouthItem, QStringLiteral("1"), Kind::Info, QStringLiteral("Falta selecionar o distrito que irá doar a cota."),
         false, QStringLiteral("cbbDoador")},
        {kMay, kNorthItem, {}, QStringLiteral("1"), Kind::Info, QStringLiteral("Falta selecionar o distrito que irá receber a cota."),
         false, QStringLiteral("cbbBeneficiado")},
        {kMay, kNorthItem, kSouthItem, QStringLiteral(" "), Kind::Info, QStringLiteral("Falta informar a quantidade de cota."),
         false, QStringLiteral("mkeQtCotaRemaneja")},
        {kMay, kNorthItem, kSouthItem, QStringLiteral("-1"), Kind::Info, QStringLiteral("O valor da cota não pode ser negativo."),
         false, QStringLiteral("mkeQtCotaRemaneja")},
        {kMay, kNorthItem, kSouthItem, QStringLiteral("1,5"), Kind::Error,
         QStringLiteral("Erro nos dados informados.Verifique o campo \"Quant. em cota:\""), false, QStringLiteral("mkeQtCotaRemaneja")},
        {kMay, kNorthItem, kNorthItem, QStringLiteral("1"), Kind::Info,
         QStringLiteral("A unidade que vai doar as cotas é a mesma que receberá.\r Operação não permitida."), false,
         QStringLiteral("cbbBeneficiado")},
        {kMay, kNorthItem, kSouthItem, QStringLiteral("4"), Kind::Info,
         QStringLiteral("O distrito 1000 - D. S. NORTE tem 3 cotas. Quantidade insuficiente para a transação."), true,
         QStringLiteral("mkeQtCotaRemaneja")},
        {kMay, kCentralItem, kSouthItem, QStringLiteral("1"), Kind::Info, vetra::lab_intake::quotaLedgerMessage::centralLevelDonor,
         true, QStringLiteral("cbbDoador")},
    };
    TfrmControleCota s;
    show(s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        fillTransfer(s, c.month, c.donor, c.receiver, c.quantity);
        if (c.asked)
            recorder->answer(QMessageBox::Yes);
        // The mouse gives the button the focus; the refusal takes it to its field.
        vetra::test::click(w<QPushButton>(&s, "bmpGravarNovoRemanejamento"));
        ASSERT_EQ(recorder->entries().size(), c.asked ? 2 : 1);
        EXPECT_EQ(recorder->entries().last().kind, c.kind);
        EXPECT_EQ(recorder->entries().last().text, c.message);
        EXPECT_TRUE(readyForRetype(c.field));
        EXPECT_EQ(rows(), before);
        // The fields stay as typed.
        EXPECT_EQ(w<QLineEdit>(&s, "mkeQtCotaRemaneja")->text(), c.quantity);
        EXPECT_TRUE(w<QPushButton>(&s, "bmpGravarNovoRemanejamento")->isEnabled());
    }
    // Answering No writes nothing either.
    recorder->clear();
    fillTransfer(s, kMay, kNorthItem, kSouthItem, QStringLiteral("1"));
    recorder->answer(QMessageBox::No);
    w<QPushButton>(&s, "bmpGravarNovoRemanejamento")->click();
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{QStringLiteral("Tem certeza que deseja incluir 1 cotas ao  D. S. SUL.")});
    EXPECT_EQ(rows(), before);
}

// As the user meets it: Gravar clicked with a quantity that is no whole number, the box about
// "Quant. em cota:" answered, and the right quantity typed at once, with no click into the field.
// It replaces the wrong one, and the transfer stores it with the month and units chosen before.
TEST_P(QuotaLedgerScreen, AQuantityTypedAtOnceAfterTheQuantityBoxIsTheOneTransferred)
{
    vetra::lab_intake::distributeInitialQuota(db(), {kInca, 5, 20, 77});
    TfrmControleCota s;
    show(s);
    vetra::test::click(w<QPushButton>(&s, "bmpNovoRemanejamento"));
    choose(w<QComboBox>(&s, "cbbMesRemaneja"), kMay);
    choose(w<QComboBox>(&s, "cbbDoador"), kPoolItem);
    choose(w<QComboBox>(&s, "cbbBeneficiado"), kNorthItem);
    vetra::test::type(w<QLineEdit>(&s, "mkeQtCotaRemaneja"), QStringLiteral("1,5"));
    QPushButton *gravar = w<QPushButton>(&s, "bmpGravarNovoRemanejamento");
    vetra::test::click(gravar);
    ASSERT_EQ(recorder->texts(Kind::Error),
              QStringList{QStringLiteral("Erro nos dados informados.Verifique o campo \"Quant. em cota:\"")});

    vetra::test::type(QStringLiteral("7"));
    recorder->answer(QMessageBox::Yes);
    vetra::test::click(gravar);
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{QStringLiteral("Tem certeza que deseja incluir 7 cotas ao  D. S. NORTE.")});
    const QList<QVariantList> moved = rowsOf(
        db(), QStringLiteral("select nridedis, qt_cota, mes, operacao, nridedis_operacao, inserido_por from laboratorio_cota "
                             "where transacao = (select max(transacao) from laboratorio_cota) order by id_laboratorio_cota"));
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0][0].toInt(), 1000);
    EXPECT_EQ(moved[0][1].toInt(), 7);
    EXPECT_EQ(moved[0][2].toInt(), 5);
    EXPECT_EQ(moved[0][3].toString().trimmed(), QStringLiteral("CREDITO"));
    EXPECT_EQ(moved[0][4].toInt(), 1000);
    EXPECT_EQ(moved[1][0].toInt(), 10);
    EXPECT_EQ(moved[1][1].toInt(), -7);
    EXPECT_EQ(moved[1][2].toInt(), 5);
    EXPECT_EQ(moved[1][3].toString().trimmed(), QStringLiteral("DEBITO"));
    EXPECT_TRUE(moved[1][4].isNull());
    EXPECT_EQ(moved[1][5].toInt(), 77);
    EXPECT_EQ(balance(10, 5), 13);
    EXPECT_EQ(balance(1000, 5), 7);
}

TEST_P(QuotaLedgerScreen, DistributionAndTransferWriteTheirPairsAndShowTheMovements)
{
    TfrmControleCota s;
    show(s);
    distribute(s, kMay, QStringLiteral("50"));
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{QStringLiteral("Tem certeza que deseja incluir 50 cota ao  KOLVA.")});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10:50:CREDITO:77:12"), QStringLiteral("11:50:DEBITO:77:12")}));
    QStringList memo = w<QPlainTextEdit>(&s, "memResumoNova")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(memo.size(), 4);
    EXPECT_EQ(memo[0], QStringLiteral("Movimentação do distrito: 0000 - KOLVA"));
    EXPECT_TRUE(memo[1].endsWith(QStringLiteral(" CREDITO DE 50 COTAS  ORIUNDO DO   Nível Central - BAXEL"))) << memo[1].toStdString();
    EXPECT_EQ(memo[3], QStringLiteral("Total: 50"));
    EXPECT_FALSE(w<QWidget>(&s, "bmpGravaCotaInicial")->isEnabled());
    EXPECT_TRUE(w<QLineEdit>(&s, "mkeQtCotaNova")->text().isEmpty());

    recorder->clear();
    fillTransfer(s, kMay, kPoolItem, kNorthItem, QStringLiteral("50"));
    recorder->answer(QMessageBox::Yes);
    w<QPushButton>(&s, "bmpGravarNovoRemanejamento")->click();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Tem certeza que deseja incluir 50 cotas ao  D. S. NORTE.")});
    EXPECT_EQ(balance(10, 5), 0);
    EXPECT_EQ(balance(1000, 5), 50);
    memo = w<QPlainTextEdit>(&s, "memResumoRemanejamento")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(memo.size(), 4);
    EXPECT_EQ(memo[0], QStringLiteral("Movimentação do distrito: 1000 - D. S. NORTE"));
    EXPECT_TRUE(memo[1].endsWith(QStringLiteral(" CREDITO DE 50 COTAS  ORIUNDO DO  KOLVA"))) << memo[1].toStdString();
    EXPECT_EQ(memo[3], QStringLiteral("Total: 50"));
    EXPECT_FALSE(w<QWidget>(&s, "bmpGravarNovoRemanejamento")->isEnabled());
    EXPECT_EQ(w<QComboBox>(&s, "cbbDoador")->currentIndex(), -1);

    // The summary of the pool: what it received and gave, and its balance.
    recorder->clear();
    s.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
    choose(w<QComboBox>(&s, "cbbMesResumo"), kMay);
    choose(w<QComboBox>(&s, "cbbDistritoResumo"), kPoolItem);
    w<QPushButton>(&s, "bmpGerarResumo")->click();
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    memo = w<QPlainTextEdit>(&s, "memResumoGeral")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(memo.size(), 5);
    EXPECT_EQ(memo[0], QStringLiteral("Movimentação do distrito:  KOLVA"));
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("KOLVA recebe 50 cotas de   Nível Central - BAXEL dia "))) << memo[1].toStdString();
    EXPECT_TRUE(memo[2].startsWith(QStringLiteral("KOLVA doa 50 cotas para  NORTE dia "))) << memo[2].toStdString();
    EXPECT_EQ(memo[4], QStringLiteral("Total: 0"));
}

TEST_P(QuotaLedgerScreen, DistributionRefusals)
{
    struct Case
    {
        QString month, unit, quantity;
        Kind kind;
        QString message;
        QString field;
    };
    const Case cases[] = {
        {{}, QStringLiteral("0000 - KOLVA"), QStringLiteral("5"), Kind::Info, QStringLiteral("Falta selecionar mês."),
         QStringLiteral("cbbMesNova")},
        {kMay, {}, QStringLiteral("5"), Kind::Info, QStringLiteral("Falta selecionar o distrito."), QStringLiteral("cbbDistritoNova")},
        {kMay, QStringLiteral("0000 - KOLVA"), {}, Kind::Info, QStringLiteral("Falta informar a quantidade de cota."),
         QStringLiteral("mkeQtCotaNova")},
    };
    TfrmControleCota s;
    show(s);
    showDistribution(s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        w<QPushButton>(&s, "bmpNovaCotaInicial")->click();
        choose(w<QComboBox>(&s, "cbbMesNova"), c.month);
        choose(w<QComboBox>(&s, "cbbDistritoNova"), c.unit);
        w<QLineEdit>(&s, "mkeQtCotaNova")->setText(c.quantity);
        vetra::test::click(w<QPushButton>(&s, "bmpGravaCotaInicial"));
        EXPECT_EQ(recorder->texts(c.kind), QStringList{c.message});
        EXPECT_TRUE(readyForRetype(c.field));
    }
    // Not a whole number: asked, then the operation fails, nothing is written and the quantity
    // is there to be typed again.
    recorder->clear();
    distribute(s, kMay, QStringLiteral("2,5"));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro na operação!")});
    EXPECT_TRUE(readyForRetype(QStringLiteral("mkeQtCotaNova")));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(QuotaLedgerScreen, ATakeBackBeyondWhatThePoolHasLeftIsRefusedBeforeTheQuestion)
{
    TfrmControleCota s;
    show(s);
    showDistribution(s);
    const auto takeBack = [&](const QString &quantity, bool answered) {
        recorder->clear();
        w<QPushButton>(&s, "bmpNovaCotaInicial")->click();
        choose(w<QComboBox>(&s, "cbbMesNova"), kMay);
        choose(w<QComboBox>(&s, "cbbDistritoNova"), QStringLiteral("0000 - KOLVA"));
        w<QLineEdit>(&s, "mkeQtCotaNova")->setText(quantity);
        if (answered)
            recorder->answer(QMessageBox::Yes);
        vetra::test::click(w<QPushButton>(&s, "bmpGravaCotaInicial"));
    };
    const auto refusal = [](int available) {
        return vetra::lab_intake::quotaLedgerMessage::withdrawalOverAvailability.arg(QStringLiteral("0000 - KOLVA")).arg(available);
    };
    // Nothing booked for the month: refused at once with its own words, nothing asked or written,
    // the entry stays as typed.
    takeBack(QStringLiteral("-5"), false);
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().kind, Kind::Info);
    EXPECT_EQ(recorder->entries().first().text, refusal(0));
    EXPECT_EQ(refusal(0), QStringLiteral("O distrito 0000 - KOLVA não possui cota disponível suficiente para esta retirada.\r"
                                         "Cota disponível no mês: 0."));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w<QLineEdit>(&s, "mkeQtCotaNova")->text(), QStringLiteral("-5"));
    EXPECT_TRUE(readyForRetype(QStringLiteral("mkeQtCotaNova")));
    EXPECT_TRUE(w<QPushButton>(&s, "bmpGravaCotaInicial")->isEnabled());

    // 50 booked and 45 handed to the north: 5 are left to take back.
    vetra::lab_intake::distributeInitialQuota(db(), {kInca, 5, 50, 77});
    vetra::lab_intake::transferQuota(db(), 10, 1000, {kInca, 5, 45, 77}, kPoolItem);
    const QStringList before = rows();
    takeBack(QStringLiteral("-6"), false);
    EXPECT_EQ(recorder->texts(), QStringList{refusal(5)});
    EXPECT_EQ(rows(), before);
    takeBack(QStringLiteral("-5"), true);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Tem certeza que deseja incluir -5 cota ao  KOLVA.")});
    EXPECT_EQ(rows(), before + QStringList({QStringLiteral("10:-5:DEBITO:77:12"), QStringLiteral("11:-5:DEBITO:77:12")}));
    EXPECT_EQ(balance(10, 5), 0);
    EXPECT_FALSE(w<QPushButton>(&s, "bmpGravaCotaInicial")->isEnabled());
}

TEST_P(QuotaLedgerScreen, LeavingATabWithAPendingEntryIsAskedFirst)
{
    TfrmControleCota s;
    show(s);
    auto *tabs = s.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    struct Case
    {
        int from;             // 0 transfer, 1 initial distribution
        const char *newButton;
        const char *save;
        const char *quantity;
        QString question;
    };
    const Case cases[] = {
        {0, "bmpNovoRemanejamento", "bmpGravarNovoRemanejamento", "mkeQtCotaRemaneja",
         QStringLiteral("Uma operação na aba \"Remanejamento de cota:\" esta pendente.\rClique em SIM para cancelar a "
                        "operação ou em NÂO para continuar.")},
        {1, "bmpNovaCotaInicial", "bmpGravaCotaInicial", "mkeQtCotaNova",
         QStringLiteral("Uma operação na aba \"Distribuição inicial do mês:\" esta pendente.\rClique em SIM para cancelar "
                        "a operação ou em NÂO para continuar.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        tabs->setCurrentIndex(c.from);
        ASSERT_EQ(tabs->currentIndex(), c.from);
        recorder->clear();
        w<QPushButton>(&s, c.newButton)->click();
        w<QLineEdit>(&s, c.quantity)->setText(QStringLiteral("7"));
        recorder->answer(QMessageBox::No);
        tabs->setCurrentIndex(2);
        EXPECT_EQ(tabs->currentIndex(), c.from);
        EXPECT_EQ(recorder->texts(Kind::Question), QStringList{c.question});
        EXPECT_EQ(w<QLineEdit>(&s, c.quantity)->text(), QStringLiteral("7"));
        recorder->answer(QMessageBox::Yes);
        tabs->setCurrentIndex(2);
        EXPECT_EQ(tabs->currentIndex(), 2);
        EXPECT_TRUE(w<QLineEdit>(&s, c.quantity)->text().isEmpty());
        EXPECT_FALSE(w<QWidget>(&s, c.save)->isEnabled());
    }
    // Nothing pending: no question.
    recorder->clear();
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(tabs->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, QuotaLedgerScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
