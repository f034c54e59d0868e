// Screen 031, district protocols, and the protocol administration, through their widgets on both
// engines: the quota months, the search filters, whole bulletins moved between the trees with the
// summary, generation as a table of (bulletins, quota month) -> protocol rows or message, a
// workstation charging the same quota at the same moment, the print wiring, and deletion refused
// with a laboratory code and accepted without.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/IntakeWidgets.h"

#include "lab_intake/records/protocols/PrintRequests.h"
#include "lab_intake/protocols/TfrmDistritoProtocolo2.h"
#include "lab_intake/protocols/TfrmProtolocoAdm.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/quota/Quota.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/db/Transaction.h"
#include "support/Workstations.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <set>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using Button = vetra::ui::MessageService::Button;
namespace protocolMessage = vetra::lab_intake::protocolMessage;

using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;
using vetra::test::intake::kUser;

namespace {

// Indexed by month minus one in itemText, so a quota month must lie in 1 to 12; the texts must
// match the radio captions the screen writes exactly.
const QStringList kMonthNames = {QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                                 QStringLiteral("ABRIL"),    QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                 QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                 QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};

// The information text expected when a move has no bulletin node selected, either because a sample
// node or no node is current.
const QString kSelectBulletin = QStringLiteral("Selecione o boletim para a transferência.");
// The information text expected when a bulletin is moved before any quota month is checked; the
// move is refused and focus goes to the first month.
const QString kNoMonth = QStringLiteral("Falta selecionar o mês em que as amostras serão descontadas.");

// A dialog standing in for the protocol printout: it keeps what it was handed.
class PrintoutStandIn : public QDialog, public vetra::framework::Receives<vetra::lab_intake::ProtocolPrintRequest>
{
public:
    using QDialog::QDialog;
    // Only the protocol number is kept. The registry factory reads it after calling prepare, so
    // what the screen handed over is visible to the checks.
    void receive(const vetra::lab_intake::ProtocolPrintRequest &value) override { numproto = value.numproto; }
    QString numproto;
};

// Each TEST_P runs once per database engine. SetUp gives every test the logged-in district user,
// the session's district and inquiry numbers, the three quota months and one inquiry row per year.
class DistrictProtocols : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The login makes kDistrict the user's district. The screens read the district and inquiry
        // from the session fields set just below, so both must agree with the rows the helpers
        // insert.
        vetra::test::logIn(kUser, QStringLiteral("DISTRITO"), QString::number(kDistrict), QStringLiteral("3000 - D. S. LESTE"),
                           QStringLiteral("SUP"));
        auto &s = vetra::framework::session();
        s.vNridedis2 = QString::number(kDistrict);
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(kInca);
        // The three quota months of today's server date; the inquiries 11, 12 and 13 are the
        // previous, the current and the next year's.
        months = vetra::lab_intake::quotaMonths(db().serverNow().date());
        // One inquiry per year around the current quota year. For example, with months[1].year
        // 2026, kInca-1 holds 2025, kInca holds 2026 and kInca+1 holds 2027, so a quota month at
        // either turn of the year has an inquiry to charge.
        for (int i = -1; i <= 1; ++i)
            execSql(db(), QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (:i, :a)"),
                    {{QStringLiteral("i"), kInca + i}, {QStringLiteral("a"), QString::number(months[1].year + i)}});
    }
    void TearDown() override
    {
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        CanineDbTest::TearDown();
    }

    // The inquiry whose year holds quota item i's month.
    int inquiryOf(int item) const { return kInca + months[item].year - months[1].year; }
    QString itemText(int item, int used, int quota) const
    {
        // The caption as the screen shows it: month name, year, samples used, quota. For example,
        // month 3 of 2026 with 2 used out of 35 gives "MARÇO de 2026: 2 / 35".
        return QStringLiteral("%1 de %2: %3 / %4").arg(kMonthNames[months[item].month - 1]).arg(months[item].year).arg(used).arg(quota);
    }

    // Adds a bulletin with the given number of samples. numproto and codlab default to null, so
    // the bulletin is free and uncoded unless a protocol or lab code is passed.
    void bulletin(int district, int number, int samples, const QVariant &numproto = {}, const QVariant &codlab = {},
                  int numinca = kInca)
    {
        const vetra::canine_survey::BulletinKey k{numinca, district, number};
        addBulletin(k, numproto, {}, codlab);
        for (int i = 0; i < samples; ++i)
            addSample(k, QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + i / 10)).arg(number * 10 + i % 10));
        // Every sample gets the same dog name, so tree nodes read "code - REX" and the expected
        // texts can be written out in full.
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX' where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), district}, {QStringLiteral("b"), number}});
    }
    // Writes only the protocol header in kInca. A null mes stands for a protocol that carries no
    // month, and a null dataproto leaves the date unset.
    void protocol(int numproto, int district, const QVariant &mes, const QVariant &dataproto = {})
    {
        execSql(db(),
                QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, mes, dataproto) values (:i, :p, :d, :m, :t)"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}, {QStringLiteral("d"), district},
                 {QStringLiteral("m"), mes}, {QStringLiteral("t"), dataproto}});
    }
    // Quota ledger rows add up per district, inquiry and month. A negative qt takes quota away: 40
    // and -5 in the same month show as a quota of 35.
    void ledger(int id, int unit, int numinca, int mes, int qt)
    {
        execSql(db(),
                QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota) "
                               "values (:id, :u, :i, :m, :q)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("u"), unit}, {QStringLiteral("i"), numinca},
                 {QStringLiteral("m"), mes}, {QStringLiteral("q"), qt}});
    }
    // Looks in kInca only; an empty set means no bulletin points at that protocol number.
    std::set<int> bulletinsOf(int numproto)
    {
        std::set<int> out;
        for (const QVariantList &row : rowsOf(db(), QStringLiteral("select numboletim from zk740041 where numinca = :i and numproto = :p"),
                                              {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}}))
            out.insert(row.value(0).toInt());
        return out;
    }
    // Counts protocol rows of every district and inquiry, so it catches a protocol written
    // anywhere.
    int protocols() { return count(QStringLiteral("select count(*) from zk740044")); }

    // Waiting for the window to be active is needed before focus and key checks, since focusWidget
    // is only meaningful for the active window.
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    static void click(QWidget *screen, const char *name)
    {
        vetra::test::click(child<QPushButton>(screen, QString::fromLatin1(name)));
    }
    static QTreeWidget *available(QWidget *s) { return child<QTreeWidget>(s, QStringLiteral("trvAmostraDisponivel")); }
    static QTreeWidget *building(QWidget *s) { return child<QTreeWidget>(s, QStringLiteral("trvAmostraProtocolor")); }
    static QRadioButton *quotaItem(QWidget *s, int i) { return child<QRadioButton>(s, QStringLiteral("rdgCota%1").arg(i)); }
    // Empty lines are dropped, so indexes count only the written lines of the summary memo.
    static QStringList summary(QWidget *s)
    {
        return child<QPlainTextEdit>(s, QStringLiteral("memResumo"))->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Only the top-level bulletin captions, without their sample children, unlike treeText, which
    // lists the samples inside brackets.
    static QStringList bulletinNodes(QTreeWidget *tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0);
        return out;
    }
    static void clickItem(QTreeWidget *tree, QTreeWidgetItem *item) { vetra::test::clickTreeItem(tree, item); }
    static void selectBulletin(QTreeWidget *tree, int number) { vetra::test::selectBulletinNode(tree, number); }
    static void chooseQuota(QWidget *s, int item) { QTest::mouseClick(quotaItem(s, item), Qt::LeftButton); }
    // Selecting the bulletin node first matters, because the move button acts on the available
    // tree's current item.
    static void moveIn(QWidget *s, int number)
    {
        selectBulletin(available(s), number);
        click(s, "BitBtn1");
    }
    // The reverse move acts on the current item of the tree holding the protocol being built.
    static void moveBack(QWidget *s, int number)
    {
        selectBulletin(building(s), number);
        click(s, "bmpRetirarada");
    }

    // Filled in SetUp with the previous, current and next quota month of the server date, matching
    // quota radio items 0, 1 and 2.
    QList<vetra::lab_intake::QuotaMonth> months;
};

TEST_P(DistrictProtocols, OpeningShowsTheMaterialsAndTheThreeQuotaMonthsWithTheirUse)
{
    // Item 1's quota is 40 plus -5, which is 35. The rows for district 4000 and for inquiry
    // kInca+5 are excluded.
    ledger(1, kDistrict, inquiryOf(1), months[1].month, 40);
    ledger(2, kDistrict, inquiryOf(2), months[2].month, 100);
    ledger(3, kDistrict, inquiryOf(1), months[1].month, -5);
    // Another district's quota and use, and the same month of another inquiry, do not count.
    ledger(4, 4000, inquiryOf(1), months[1].month, 7);
    ledger(5, kDistrict, kInca + 5, months[1].month, 9);
    // Item 1's use is 2: only bulletin 103's two samples in a protocol of this district and month
    // count. Protocol 2 belongs to another district and protocol 3 has no month.
    protocol(1, kDistrict, months[1].month);
    bulletin(kDistrict, 103, 2, 1);
    protocol(2, 4000, months[1].month);
    bulletin(4000, 103, 4, 2);
    // A protocol of the older screens carries no month.
    protocol(3, kDistrict, QVariant());
    bulletin(kDistrict, 104, 3, 3);

    TfrmDistritoProtocolo2 screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("031 - Protocolo"));
    EXPECT_EQ(quotaItem(&screen, 0)->text(), itemText(0, 0, 0));
    EXPECT_EQ(quotaItem(&screen, 1)->text(), itemText(1, 2, 35));
    EXPECT_EQ(quotaItem(&screen, 2)->text(), itemText(2, 0, 100));
    // The screen opens with no month checked, so a month must be chosen before any move.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(quotaItem(&screen, i)->isChecked()) << i;

    auto *material = child<QComboBox>(&screen, QStringLiteral("cbbMaterialBiologico"));
    // Index -1 means no material is preselected, so an unfiltered search is possible straight
    // away.
    EXPECT_EQ(material->currentIndex(), -1);
    ASSERT_GE(material->count(), 2);
    EXPECT_EQ(material->itemText(0), QStringLiteral("0 - Papel filtro"));
    EXPECT_EQ(material->itemText(1), QStringLiteral("1 - Soro"));
    auto *category = child<QComboBox>(&screen, QStringLiteral("cbbCategoria"));
    EXPECT_EQ(category->count(), 11);
    EXPECT_EQ(category->itemText(10), QStringLiteral("TC - Troca de coleira"));
    EXPECT_TRUE(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled());
    // Nothing is listed until the search button is pressed.
    EXPECT_TRUE(available(&screen)->topLevelItemCount() == 0);

    // Enter in each filter field goes on to the next control.
    const char *order[] = {"cbbMaterialBiologico", "txtdata", "cbbCategoria", "edtCodigo", "bmpPesquisar"};
    // The loop stops one short because the last control, the search button, has no successor to
    // reach.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        QWidget *field = child<QWidget>(&screen, QString::fromLatin1(order[i]));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(&screen, QString::fromLatin1(order[i + 1])));
    }
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(DistrictProtocols, SearchListsOnlyTheDistrictsFreeBulletinsThatMatchTheFilters)
{
    // The district's free bulletins are 101, 102, 1207 and 104, since protocol number 0 counts as
    // free. Bulletin 103 is in a protocol, and the district 4000 and kInca+1 bulletins belong
    // elsewhere, so none of those three is listed.
    bulletin(kDistrict, 101, 2);
    bulletin(kDistrict, 102, 1);
    bulletin(kDistrict, 1207, 1);
    // Protocol number 0 is no protocol.
    bulletin(kDistrict, 104, 1, 0);
    protocol(1, kDistrict, months[1].month);
    bulletin(kDistrict, 103, 1, 1);
    bulletin(4000, 101, 1);
    bulletin(kDistrict, 105, 1, {}, {}, kInca + 1);
    execSql(db(), QStringLiteral("update zk740041 set tipomat = 1, dtentrega = :d where numboletim = 101"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 10), QTime(0, 0))}});
    // A delivery time of 14:30 checks that the date filter matches the whole day and not the exact
    // instant.
    execSql(db(), QStringLiteral("update zk740041 set tipomat = 2, catboletim = 'CE', dtentrega = :d where numboletim = 102"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 11), QTime(14, 30))}});
    // As the field bulletin writes it: the day alone.
    execSql(db(), QStringLiteral("update zk740041 set dtentrega = :d where numboletim = 104"),
            {{QStringLiteral("d"), QDate(2026, 3, 12)}});

    struct Case
    {
        const char *name;
        // findText on an empty string finds no item, so setCurrentIndex(-1) leaves the combo with
        // no choice.
        QString material;  // item text, empty for none
        // Typed from cursor position 0 as day, month and two-digit year: "110326" is 11 March
        // 2026, which is bulletin 102's delivery day.
        const char *date;  // keys typed, empty for none
        QString category;
        QString code;
        QStringList listed;
    };
    const QString b101 = QStringLiteral("Boletim:101[3A1010 - REX,3A1011 - REX]");
    const QString b102 = QStringLiteral("Boletim:102[3A1020 - REX]");
    const QString b104 = QStringLiteral("Boletim:104[3A1040 - REX]");
    const QString b1207 = QStringLiteral("Boletim:1207[3A12070 - REX]");
    // Each case opens a fresh screen, so no filter from an earlier case carries over.
    const Case cases[] = {
        {"none", {}, "", {}, {}, {b101, b102, b104, b1207}},
        {"material", QStringLiteral("1 - Soro"), "", {}, {}, {b101}},
        {"delivery date", {}, "110326", {}, {}, {b102}},
        {"delivery date at midnight", {}, "100326", {}, {}, {b101}},
        {"delivery date written as a date", {}, "120326", {}, {}, {b104}},
        {"category", {}, "", QStringLiteral("CE - Censitário"), {}, {b102}},
        {"sample code", {}, "", {}, QStringLiteral("3b1207"), {b1207}},
        {"all four", QStringLiteral("2 - Sangue Total (DPP)"), "110326", QStringLiteral("CE - Censitário"), QStringLiteral("3A102"), {b102}},
        {"nothing matches", QStringLiteral("1 - Soro"), "", QStringLiteral("CE - Censitário"), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmDistritoProtocolo2 screen;
        show(screen);
        auto *material = child<QComboBox>(&screen, QStringLiteral("cbbMaterialBiologico"));
        // An empty material leaves the index at -1, which is the unfiltered state.
        material->setCurrentIndex(material->findText(c.material));
        auto *date = child<vetra::ui::DateEdit>(&screen, QStringLiteral("txtdata"));
        date->setFocus();
        // Cursor at 0 so the typed digits fill the date from its first position.
        date->setCursorPosition(0);
        QTest::keyClicks(date, QString::fromLatin1(c.date));
        auto *category = child<QComboBox>(&screen, QStringLiteral("cbbCategoria"));
        category->setCurrentIndex(category->findText(c.category));
        typeText(child<QLineEdit>(&screen, QStringLiteral("edtCodigo")), c.code);
        click(&screen, "bmpPesquisar");
        EXPECT_EQ(vetra::test::treeText(available(&screen)), c.listed);
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(DistrictProtocols, GeneratingChargesTheChosenMonthOnlyWithinTheQuotaAndTheSampleLimit)
{
    // The current month has 6, one of them used by protocol 1: 5 left. The next month has 100,
    // the previous none.
    ledger(1, kDistrict, inquiryOf(1), months[1].month, 6);
    // Item 1 has 6 minus the one sample of bulletin 100 in protocol 1, so 5 are left. Item 2 has
    // 100, and item 0 has no ledger row, so it has 0.
    ledger(2, kDistrict, inquiryOf(2), months[2].month, 100);
    protocol(1, kDistrict, months[1].month);
    bulletin(kDistrict, 100, 1, 1);
    bulletin(kDistrict, 101, 3);
    bulletin(kDistrict, 102, 2);
    bulletin(kDistrict, 104, 1);
    bulletin(kDistrict, 110, 60);
    bulletin(kDistrict, 111, 1);

    const QString generated = QStringLiteral("O protocolo nº2 foi gerado, deseja imprimi-lo?");
    // The second sentence ends with the number of the bulletin whose move went past 60 samples. It
    // is joined by a bare carriage return, exactly as the screen writes it.
    const QString over60 = QStringLiteral("A quantidade de amostra supera a de 60 unidades, que é o máximo permitido para um "
                                          "pacote.\rÉ extremamente recomendado a retirado do boletim nº111.");
    struct Case
    {
        int item;
        QList<int> moved;
        QStringList messages;   // in order
        std::set<int> taken;    // empty: no protocol
        bool generateEnabled;
        int usedAfter;          // the month's use once reloaded
        int quota;
    };
    const Case cases[] = {
        {1, {101}, {generated}, {101}, true, 4, 6},
        // Exactly what is left.
        {1, {101, 102}, {generated}, {101, 102}, true, 6, 6},
        // One over: the move warns and generation stays off.
        {1, {101, 102, 104}, {protocolMessage::noQuota}, {}, false, 1, 6},
        // The next month, charged to its own year's inquiry at the turn of the year.
        {2, {110}, {generated}, {110}, true, 60, 100},
        // The 61st sample's move only warns; generation refuses.
        {2, {110, 111}, {over60, protocolMessage::tooManySamples}, {}, true, 0, 100},
        {0, {111}, {protocolMessage::noQuota}, {}, false, 0, 0},
        // Nothing chosen.
        {1, {}, {protocolMessage::noBulletins}, {}, true, 1, 6},
    };
    for (const Case &c : cases) {
        QStringList numbers;
        for (int n : c.moved)
            numbers << QString::number(n);
        SCOPED_TRACE(QStringLiteral("item %1: %2").arg(c.item).arg(numbers.join(QLatin1Char(','))).toStdString());
        // Each case is rolled back, so every case starts from protocol 1 alone and a generated
        // protocol always gets number 2.
        vetra::db::Transaction around(db());
        recorder->clear();
        {
            // The inner block destroys the screen before the rollback, so no query of the screen
            // outlives the transaction.
            TfrmDistritoProtocolo2 screen;
            show(screen);
            click(&screen, "bmpPesquisar");
            chooseQuota(&screen, c.item);
            for (int n : c.moved)
                moveIn(&screen, n);
            EXPECT_EQ(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled(), c.generateEnabled);
            if (!c.taken.empty())
                recorder->answer(QMessageBox::No);
            click(&screen, "bmpGerarProtoloco");
            EXPECT_EQ(recorder->texts(), c.messages);
            if (!c.taken.empty()) {
                EXPECT_EQ(bulletinsOf(2), c.taken);
                const QList<QVariantList> rows = rowsOf(
                    db(), QStringLiteral("select numdistrito, cdauxsan, mes, dataproto from zk740044 where numinca = :i and numproto = 2"),
                    {{QStringLiteral("i"), kInca}});
                ASSERT_EQ(rows.size(), 1);
                EXPECT_EQ(rows[0].value(0).toInt(), kDistrict);
                // The generating user is written into cdauxsan, the month is the chosen item's
                // month, and the protocol date is set.
                EXPECT_EQ(rows[0].value(1).toInt(), kUser);
                EXPECT_EQ(rows[0].value(2).toInt(), months[c.item].month);
                EXPECT_FALSE(rows[0].value(3).isNull());
                // Cleared and reloaded: the month now shows what the protocol charged to it.
                EXPECT_EQ(available(&screen)->topLevelItemCount(), 0);
                EXPECT_EQ(building(&screen)->topLevelItemCount(), 0);
                EXPECT_TRUE(summary(&screen).isEmpty());
                // After generating, the screen clears the trees, the summary and the month choice,
                // then reloads the captions from the database.
                EXPECT_FALSE(quotaItem(&screen, c.item)->isChecked());
            } else {
                EXPECT_EQ(protocols(), 1);
                EXPECT_TRUE(bulletinsOf(2).empty());
                // Nothing generated: the protocol being built stays as it was.
                EXPECT_EQ(building(&screen)->topLevelItemCount(), int(c.moved.size()));
            }
            EXPECT_EQ(quotaItem(&screen, c.item)->text(), itemText(c.item, c.usedAfter, c.quota));
            // A quota refusal also leaves noQuota as the last summary line, not only in the
            // message box.
            if (c.messages.value(0) == protocolMessage::noQuota) {
                EXPECT_EQ(summary(&screen).value(summary(&screen).size() - 1), protocolMessage::noQuota);
            }
        }
        around.rollback();
    }
}

TEST_P(DistrictProtocols, MovesTakeWholeBulletinsAndRewriteTheSummary)
{
    ledger(1, kDistrict, inquiryOf(1), months[1].month, 6);
    protocol(1, kDistrict, months[1].month);
    bulletin(kDistrict, 100, 1, 1);
    bulletin(kDistrict, 101, 3);
    bulletin(kDistrict, 102, 2);

    TfrmDistritoProtocolo2 screen;
    show(screen);
    click(&screen, "bmpPesquisar");
    const QStringList all = vetra::test::treeText(available(&screen));
    // Bulletins 101 and 102 are free; bulletin 100 is already in protocol 1.
    ASSERT_EQ(all.size(), 2);

    // A sample node, or no node, is no bulletin; without a month nothing moves either. Each
    // refusal leaves the focus where the choice is made: the tree, or the first month.
    clickItem(available(&screen), available(&screen)->topLevelItem(0)->child(1));
    click(&screen, "BitBtn1");
    EXPECT_EQ(QApplication::focusWidget(), available(&screen));
    available(&screen)->setCurrentItem(nullptr);
    click(&screen, "BitBtn1");
    EXPECT_EQ(QApplication::focusWidget(), available(&screen));
    selectBulletin(available(&screen), 101);
    click(&screen, "BitBtn1");
    // The refusal for a missing month prepares the first quota radio for a new choice, as
    // readyForRetype checks.
    EXPECT_TRUE(vetra::test::readyForRetype(QStringLiteral("rdgCota0")));
    EXPECT_EQ(recorder->texts(), (QStringList{kSelectBulletin, kSelectBulletin, kNoMonth}));
    EXPECT_EQ(recorder->entries().value(2).kind, Kind::Info);
    EXPECT_EQ(vetra::test::treeText(available(&screen)), all);
    EXPECT_TRUE(building(&screen)->topLevelItemCount() == 0);
    recorder->clear();

    chooseQuota(&screen, 1);
    moveIn(&screen, 101);
    EXPECT_EQ(vetra::test::treeText(building(&screen)), QStringList{all[0]});
    EXPECT_EQ(vetra::test::treeText(available(&screen)), QStringList{all[1]});
    // After moving 101, item 1 still shows 1 used of 6, because the caption reflects stored
    // protocols and not the one being built.
    const QString chosen = QStringLiteral("Cota selecionada: ") + itemText(1, 1, 6);
    EXPECT_EQ(summary(&screen), (QStringList{QStringLiteral(" Total de boletim: 1"), QStringLiteral(" Total de amostra: 3"), chosen,
                                             QString(35, QLatin1Char('_')), QStringLiteral("Total disponivel depois da geração: 2")}));
    moveIn(&screen, 102);
    EXPECT_EQ(summary(&screen).value(1), QStringLiteral(" Total de amostra: 5"));
    EXPECT_EQ(summary(&screen).value(4), QStringLiteral("Total disponivel depois da geração: 0"));
    EXPECT_TRUE(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled());
    EXPECT_TRUE(recorder->texts().isEmpty());
    vetra::test::saveScreenshot(&screen, QStringLiteral("031-Protocolo"));

    // A move back puts the bulletin with its samples among the available ones.
    moveBack(&screen, 101);
    EXPECT_EQ(vetra::test::treeText(available(&screen)), QStringList{all[0]});
    EXPECT_EQ(vetra::test::treeText(building(&screen)), (QStringList{QStringLiteral("Boletim:102[3A1020 - REX,3A1021 - REX]")}));
    // A move back rewrites the summary in a longer form that also lists the month's quota and its
    // stored use.
    EXPECT_EQ(summary(&screen),
              (QStringList{QStringLiteral(" Total de boletim: 1"), QStringLiteral(" Total de amostra: 2"), chosen,
                           QStringLiteral("Cota disponivél: 6"), QStringLiteral("Total de amostra: 1"), QString(35, QLatin1Char('_')),
                           QStringLiteral("Total disponivel depois da geração: 5")}));
    // Sample nodes do not move back.
    clickItem(building(&screen), building(&screen)->topLevelItem(0)->child(0));
    click(&screen, "bmpRetirarada");
    EXPECT_EQ(recorder->texts(), QStringList{kSelectBulletin});
    EXPECT_EQ(QApplication::focusWidget(), building(&screen));
    EXPECT_EQ(building(&screen)->topLevelItemCount(), 1);

    // Another workstation spends the month: the move back says so and turns generation off.
    recorder->clear();
    // Another workstation's ledger row of -7 brings the month's quota to -1 while the screen is
    // open; the next move reads the ledger again and finds the quota spent.
    ledger(2, kDistrict, inquiryOf(1), months[1].month, -7);
    moveIn(&screen, 101);
    EXPECT_EQ(recorder->texts(), QStringList{protocolMessage::noQuota});
    EXPECT_EQ(recorder->entries().value(0).kind, Kind::Warning);
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled());
    recorder->clear();
    moveBack(&screen, 101);
    EXPECT_TRUE(recorder->texts().isEmpty());
    // From the seventh line on, the summary holds the negative balance and the refusal lines,
    // ending with noQuota even though the move back showed no message.
    EXPECT_EQ(summary(&screen).mid(6),
              (QStringList{QStringLiteral("Total disponivel depois da geração: -2"), QStringLiteral("Não será possível gerar o protocolo com está seleção."),
                           QStringLiteral("A quantidade ultrapassa a cota disponível."), protocolMessage::noQuota}));
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled());

    // Clearing empties the filters, the trees and the summary, and keeps the button as it is.
    typeText(child<QLineEdit>(&screen, QStringLiteral("edtCodigo")), QStringLiteral("3A101"));
    // Clearing leaves the generate button off; only a new move re-evaluates it.
    click(&screen, "bmpLimpar");
    EXPECT_TRUE(child<QLineEdit>(&screen, QStringLiteral("edtCodigo"))->text().isEmpty());
    EXPECT_EQ(available(&screen)->topLevelItemCount(), 0);
    EXPECT_EQ(building(&screen)->topLevelItemCount(), 0);
    EXPECT_TRUE(summary(&screen).isEmpty());
    EXPECT_FALSE(quotaItem(&screen, 1)->isChecked());
    EXPECT_FALSE(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled());
    // None of the moves or clears writes a protocol.
    EXPECT_EQ(protocols(), 1);
}

// Another workstation generates for the same month while the screen does: it holds the month's
// quota first, so the screen's generation, re-checking the quota inside its own transaction,
// waits for it and then finds the quota spent.
TEST_P(DistrictProtocols, AWorkstationChargingTheSameQuotaAtOnceLeavesTheScreenRefused)
{
    // The quota is 5. The screen holds 3 samples and the other workstation 3 (bulletins 102 and
    // 104), so only one of them fits.
    ledger(1, kDistrict, inquiryOf(1), months[1].month, 5);
    bulletin(kDistrict, 101, 3);
    bulletin(kDistrict, 102, 2);
    bulletin(kDistrict, 104, 1);

    TfrmDistritoProtocolo2 screen;
    show(screen);
    click(&screen, "bmpPesquisar");
    chooseQuota(&screen, 1);
    moveIn(&screen, 101);
    ASSERT_TRUE(child<QPushButton>(&screen, QStringLiteral("bmpGerarProtoloco"))->isEnabled());

    const int month = months[1].month;
    const int quotaInquiry = inquiryOf(1);
    // The other workstation takes hold of protocol numbering in zk740044 before generating, so its
    // protocol becomes number 1 and the screen's generation has to wait behind it.
    vetra::test::HeldNumbering other(
        testDb().params(), QStringLiteral("zk740044"),
        QStringLiteral("select max(numproto) from zk740044 where numinca = %1").arg(kInca), 1,
        [=](vetra::db::Database &d, qint64) {
            vetra::lab_intake::generateProtocol(d, {kInca, kDistrict, {102, 104}, quotaInquiry, month, 99});
        },
        {kInca});
    // The hold must be in place before release lets the other workstation go on; only then does
    // the click, whose own transaction re-checks the quota, run after it. finish comes after the
    // click and waits for the other side to end.
    other.waitUntilHeld();
    other.release();
    click(&screen, "bmpGerarProtoloco");
    other.finish();

    // The screen's re-check finds only 5 - 3 = 2 left against its 3 samples, so it refuses with
    // noQuota and writes nothing.
    EXPECT_EQ(recorder->texts(), QStringList{protocolMessage::noQuota});
    EXPECT_EQ(protocols(), 1);
    EXPECT_EQ(bulletinsOf(1), (std::set<int>{102, 104}));
    // Bulletin 101 stays free after the refusal, so no partial protocol is left behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041 where numboletim = 101 and numproto is null")), 1);
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), kDistrict, quotaInquiry, month), 2);
}

TEST_P(DistrictProtocols, PrintingHandsTheNumberToTheProtocolPrintout)
{
    QStringList printed;
    vetra::framework::screens().add(QStringLiteral("TfrmRelProtocolo2"),
                                    [&](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                        PrintoutStandIn printout(parent);
                                        if (prepare)
                                            prepare(&printout);
                                        printed << printout.numproto;
                                    });
    ledger(1, kDistrict, inquiryOf(1), months[1].month, 10);
    bulletin(kDistrict, 101, 3);

    TfrmDistritoProtocolo2 screen;
    show(screen);
    // After generating, Yes prints the new protocol.
    click(&screen, "bmpPesquisar");
    chooseQuota(&screen, 1);
    moveIn(&screen, 101);
    // Yes to the question after generating prints the protocol just made, number 1.
    recorder->answer(QMessageBox::Yes);
    click(&screen, "bmpGerarProtoloco");
    EXPECT_EQ(printed, QStringList{QStringLiteral("1")});
    EXPECT_EQ(bulletinsOf(1), std::set<int>{101});

    // The print button asks for any number and hands it as typed; a blank reply or Cancel prints nothing.
    struct Case
    {
        QString typed;
        bool accept;
        QStringList printed;
    };
    const Case cases[] = {
        {QStringLiteral(" 7"), true, {QStringLiteral(" 7")}},
        {QStringLiteral("   "), true, {}},
        {QStringLiteral("1"), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        printed.clear();
        QString caption;
        QString label;
        // The hook runs when the input dialog is shown modally; it records the caption and label,
        // and types the reply into the empty line edit before accepting or rejecting.
        vetra::test::whenModalShown([&](QWidget *shown) {
            auto *box = qobject_cast<QInputDialog *>(shown);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            label = box->labelText();
            auto *edit = box->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->text().isEmpty());
            typeText(edit, c.typed);
            if (c.accept)
                box->accept();
            else
                box->reject();
        });
        click(&screen, "bmpImprimirProtoc");
        EXPECT_EQ(caption, QStringLiteral("Digite o nº do protocolo desejado!"));
        EXPECT_EQ(label, QStringLiteral("Nº do Protocolo :"));
        EXPECT_EQ(printed, c.printed);
    }
    // The input dialogs pass through no message box; only the question asked after generating was
    // recorded.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O protocolo nº1 foi gerado, deseja imprimi-lo?")});

    // Without the printout in the program, the screen says so.
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    recorder->clear();
    vetra::test::whenModalShown([&](QWidget *shown) {
        auto *box = qobject_cast<QInputDialog *>(shown);
        ASSERT_NE(box, nullptr);
        box->setTextValue(QStringLiteral("1"));
        box->accept();
    });
    click(&screen, "bmpImprimirProtoc");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Formulário não disponível.")});
}

TEST_P(DistrictProtocols, ExcluirProtocoloOpensTheProtocolAdministration)
{
    TfrmDistritoProtocolo2 screen;
    show(screen);
    QString shownClass;
    // The administration screen opens modally, so its class name is taken from the modal hook.
    vetra::test::whenModalShown([&](QWidget *shown) { shownClass = QString::fromLatin1(shown->metaObject()->className()); });
    click(&screen, "BitBtn4");
    EXPECT_EQ(shownClass, QStringLiteral("TfrmProtolocoAdm"));
}

// Selects row of grid by a click, as the user does.
void clickRow(vetra::ui::DbGrid *grid, int row)
{
    // Clicks the centre of column 0 in the given row, so the grid's current row moves as it would
    // for a user, and the dependent queries follow.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QList<int> column(vetra::db::Query &q, const QString &field)
{
    QList<int> out;
    // A closed query gives an empty list, which keeps checks on a screen that has not listed
    // anything from failing inside the helper.
    if (!q.isOpen())
        return out;
    const int c = q.fieldIndex(field);
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, c).toInt();
    return out;
}

TEST_P(DistrictProtocols, AdministrationListsTheDistrictsProtocolsOfAMonthAndDeletesOnlyUncodedOnes)
{
    const int year = months[1].year;
    // Protocols 1 and 2 are stored with months 5 and 6, yet both are dated in March, at its last
    // second and its first. They are listed for March, so the listing goes by the protocol date's
    // month and not by mes.
    const QDateTime inMarch(QDate(year, 3, 31), QTime(23, 59, 59));
    protocol(1, kDistrict, 5, inMarch);
    // Bulletin 101 carries a laboratory code, which blocks the deletion of protocol 1.
    bulletin(kDistrict, 101, 2, 1, QStringLiteral("3JA1"));
    bulletin(kDistrict, 102, 1, 1);
    protocol(2, kDistrict, 6, QDateTime(QDate(year, 3, 1), QTime(0, 0)));
    bulletin(kDistrict, 103, 2, 2);
    bulletin(kDistrict, 104, 1, 2);
    // Samples of bulletin 103 start in state 'D'; once protocol 2 is deleted they are expected
    // back in state 'A'.
    execSql(db(), QStringLiteral("update zk740042 set Situacao = 'D' where numboletim = 103"));
    // March of the year before counts too; April, another district and another inquiry do not.
    protocol(3, kDistrict, 5, QDateTime(QDate(year - 1, 3, 15), QTime(10, 0)));
    protocol(4, kDistrict, 5, QDateTime(QDate(year, 4, 1), QTime(0, 0)));
    protocol(5, 4000, 5, inMarch);
    bulletin(4000, 105, 1, 5);
    // Protocol 6 belongs to inquiry kInca+1 and is not listed, even though its district and date
    // match.
    execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto) values (:i, 6, :d, :t)"),
            {{QStringLiteral("i"), kInca + 1}, {QStringLiteral("d"), kDistrict}, {QStringLiteral("t"), inMarch}});

    TfrmProtolocoAdm adm;
    show(adm);
    EXPECT_EQ(adm.windowTitle(), QStringLiteral("Protocolo - ULQX0014"));
    auto *district = child<QComboBox>(&adm, QStringLiteral("cbxdistrito"));
    // The district combo is fixed to the user's district and cannot be changed.
    EXPECT_FALSE(district->isEnabled());
    EXPECT_TRUE(district->currentText().startsWith(QStringLiteral("3000 - D. S. ")));
    EXPECT_FALSE(adm.qproto().isOpen());

    // No month chosen: the listing fails in the error box.
    click(&adm, "BitBtn1");
    // With no month the listing fails and the failure reaches the error box exactly once.
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    recorder->clear();

    auto *month = child<QComboBox>(&adm, QStringLiteral("cbxmes"));
    ASSERT_EQ(month->count(), 12);
    EXPECT_EQ(month->itemText(2), QStringLiteral("03 - Março"));
    month->setCurrentIndex(2);
    click(&adm, "BitBtn1");
    // Protocol 4 (April), protocol 5 (district 4000) and protocol 6 (another inquiry) are left out
    // of the list.
    EXPECT_EQ(column(adm.qproto(), QStringLiteral("numproto")), (QList<int>{1, 2, 3}));
    // The first protocol's bulletins and the first bulletin's samples follow.
    EXPECT_EQ(column(adm.qboletim(), QStringLiteral("numboletim")), (QList<int>{101, 102}));
    EXPECT_EQ(adm.qamostra().recordCount(), 2);
    auto *gridproto = child<vetra::ui::DbGrid>(&adm, QStringLiteral("gridproto"));
    // Row 1 is protocol 2; its bulletins 103 and 104 replace the detail rows.
    clickRow(gridproto, 1);
    EXPECT_EQ(column(adm.qboletim(), QStringLiteral("numboletim")), (QList<int>{103, 104}));
    clickRow(child<vetra::ui::DbGrid>(&adm, QStringLiteral("gridboletim")), 1);
    EXPECT_EQ(adm.qamostra().recordCount(), 1);
    EXPECT_EQ(adm.qamostra().field(QStringLiteral("codamostra")).asString(), QStringLiteral("3A1040"));
    vetra::test::saveScreenshot(&adm, QStringLiteral("ProtocoloAdm"));
    // A protocol without bulletins shows empty detail grids.
    clickRow(gridproto, 2);
    EXPECT_EQ(adm.qboletim().recordCount(), 0);
    EXPECT_EQ(adm.qamostra().recordCount(), 0);

    struct Case
    {
        int row;
        Button answer;
        QString message;  // empty: nothing after the question
        QList<int> listed;
    };
    // Rows shift as protocols go. After protocol 2 is deleted, row 1 is protocol 3, which has no
    // bulletins and is deleted too, leaving only protocol 1.
    const Case cases[] = {
        {0, QMessageBox::Yes, protocolMessage::hasLabCode, {1, 2, 3}},
        {1, QMessageBox::No, {}, {1, 2, 3}},
        {1, QMessageBox::Yes, QStringLiteral("Protocolo excluído com êxito"), {1, 3}},
        // Without bulletins it just goes.
        {1, QMessageBox::Yes, QStringLiteral("Protocolo excluído com êxito"), {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        recorder->clear();
        clickRow(gridproto, c.row);
        recorder->answer(c.answer);
        click(&adm, "btnproto");
        QStringList expected{QStringLiteral("Deseja excluir o protocolo selecionado?")};
        if (!c.message.isEmpty())
            expected << c.message;
        EXPECT_EQ(recorder->texts(), expected);
        EXPECT_EQ(column(adm.qproto(), QStringLiteral("numproto")), c.listed);
    }
    // The refused deletion left protocol 1's bulletins in place.
    EXPECT_EQ(bulletinsOf(1), (std::set<int>{101, 102}));
    EXPECT_TRUE(bulletinsOf(2).empty());
    // Deleting protocol 2 freed its bulletins and put all 3 of their samples back in state 'A'.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042 where numboletim in (103, 104) and Situacao = 'A'")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740044 where numproto in (2, 3)")), 0);
    // Only protocols 2 and 3 are gone; the protocols outside the listing stay.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740044 where numproto in (1, 4, 5, 6)")), 4);

    // The freed bulletins are among those the protocol screen can pack again.
    TfrmDistritoProtocolo2 screen;
    show(screen);
    click(&screen, "bmpPesquisar");
    // Bulletins 103 and 104, freed by the deletion, are listed again as available; the other free
    // bulletins of this data belong to protocol 1.
    EXPECT_EQ(bulletinNodes(available(&screen)), (QStringList{QStringLiteral("Boletim:103"), QStringLiteral("Boletim:104")}));
}

// allEngines supplies the engines and engineName turns each into the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, DistrictProtocols, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
