// The older protocol screens through their widgets on both engines: the older district screen's
// quota list and pie, its search of filter-paper bulletins, the multi-row include, and generation
// as a table of (chosen bulletins, quota) -> protocol or message.

#include "support/CanineFixture.h"
#include "support/PrintedValues.h"
#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include "lab_intake/older_protocols/TfrmDistritoProtocolo.h"
#include "lab_intake/older_protocols/TfrmRelProtocolo.h"
#include "lab_intake/older_protocols/TfrmRelatUL0001.h"
#include "lab_intake/older_protocols/Tfrmprotocolo.h"
#include "lab_intake/records/protocols/OlderProtocol.h"
#include "lab_intake/records/protocols/Protocols.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/chart/ChartView.h"
#include "platform/files/DbfReader.h"
#include "platform/report/Render.h"
#include "platform/report/TextFit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
namespace olderMessage = vetra::lab_intake::olderProtocolMessage;
namespace protocolMessage = vetra::lab_intake::protocolMessage;

using vetra::test::readyForRetype;
using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;
using vetra::test::intake::kYear;

namespace {

// Default delivery day of the bulletins; their collection day is two days earlier.
const QDate kDelivery(kYear, 6, 10);

class OlderProtocolScreens : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        vetra::test::logIn(77, QStringLiteral("DISTRITO"), QString::number(kDistrict), QStringLiteral("3000 - D. S. LESTE"),
                           QStringLiteral("SUP"));
        auto &s = vetra::framework::session();
        s.vNridedis2 = QString::number(kDistrict);
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(kInca);
        // Regional and inquiry title go to the district screen's two status panels.
        s.vRegional = QStringLiteral("3000 - LESTE");
        s.vTituloInquerito = QStringLiteral("Inquérito 2026");
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (:i, '2026')"),
                {{QStringLiteral("i"), kInca}});
    }
    void TearDown() override
    {
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        CanineDbTest::TearDown();
    }
    void bulletin(int number, int samples, int tipomat = 0, const QString &category = QStringLiteral("AM"),
                  const QDate &delivery = kDelivery, const QVariant &numproto = {}, const QVariant &codlab = {})
    {
        const vetra::canine_survey::BulletinKey k{kInca, kDistrict, number};
        addBulletin(k, numproto, {}, codlab);
        // RaioCensitario is number+500, so bulletin 5's area code is 505. That is the code the
        // area filter searches.
        execSql(db(),
                QStringLiteral("update zk740041 set dtcoleta = :c, dtentrega = :e, tipomat = :t, catboletim = :g, "
                               "RaioCensitario = :r where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("c"), QDateTime(delivery.addDays(-2), QTime(0, 0))},
                 {QStringLiteral("e"), QDateTime(delivery, QTime(0, 0))},
                 {QStringLiteral("t"), tipomat},
                 {QStringLiteral("g"), category},
                 {QStringLiteral("r"), number + 500},
                 {QStringLiteral("i"), kInca},
                 {QStringLiteral("d"), kDistrict},
                 {QStringLiteral("b"), number}});
        // Sample code is "3", a letter that starts at 'A' and advances every 100 samples, then
        // number*100 + i%100. For example, bulletin 6's first sample is 3A600, and bulletin 1's
        // 101st sample is 3B100.
        for (int i = 0; i < samples; ++i)
            addSample(k, QStringLiteral("3%1%2").arg(QChar(u'A' + i / 100)).arg(number * 100 + i % 100));
    }
    void quotaRow(int codigo, int month, int cota3000)
    {
        // Only the district 3000 quota is filled, for year 2026; the month is stored as text.
        execSql(db(),
                QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno, cota3000) values (:c, :i, :m, 2026, :q)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("i"), kInca}, {QStringLiteral("m"), QString::number(month)},
                 {QStringLiteral("q"), cota3000}});
    }
    // The bulletins the current inquiry's protocol holds, in ascending number. This confirms which
    // bulletins a generation really stamped.
    QList<int> bulletinsOf(qint64 numproto)
    {
        QList<int> out;
        for (const QVariantList &row : vetra::test::rowsOf(
                 db(), QStringLiteral("select numboletim from zk740041 where numinca = :i and numproto = :p order by numboletim"),
                 {{QStringLiteral("i"), kInca}, {QStringLiteral("p"), numproto}}))
            out << row.value(0).toInt();
        return out;
    }

    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    static void click(QWidget *screen, const char *name)
    {
        vetra::test::click(child<QPushButton>(screen, QString::fromLatin1(name)));
    }
    static QTableWidget *grid(QWidget *s) { return child<QTableWidget>(s, QStringLiteral("dbgSelecao")); }
    static QTableWidget *list(QWidget *s) { return child<QTableWidget>(s, QStringLiteral("stgProtocolo")); }
    static QStringList column(QTableWidget *table, int c, int from = 0)
    {
        QStringList out;
        for (int r = from; r < table->rowCount(); ++r)
            out << (table->item(r, c) ? table->item(r, c)->text() : QString());
        return out;
    }
    // Searches the delivery date with the quota item chosen.
    void search(QWidget *s, int quotaIndex, const QString &date = QStringLiteral("10/06/26"))
    {
        child<QComboBox>(s, QStringLiteral("cbbCota"))->setCurrentIndex(quotaIndex);
        auto *edit = child<vetra::ui::DateEdit>(s, QStringLiteral("txtdata"));
        // Clears the date box first, because typed text would otherwise join what it already
        // holds.
        edit->clear();
        edit->setFocus();
        typeText(edit, date);
        click(s, "BitBtn2");
    }
    // Clicks the grid's rows (each click adds the row to the selection), then "Incluir".
    static void include(QWidget *s, const QList<int> &rows)
    {
        QTableWidget *g = grid(s);
        // Starts from no selection, so the rows clicked are exactly the rows included.
        g->clearSelection();
        for (int r : rows)
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 0)).center());
        click(s, "BitBtn1");
    }
    // The pie's slices as "label=value".
    static QStringList slices(QWidget *s)
    {
        QStringList out;
        const auto &model = child<vetra::chart::ChartView>(s, QStringLiteral("Chart1"))->model();
        // Before any month is chosen the pie may have no series, which gives an empty list.
        if (model.series.isEmpty())
            return out;
        for (const auto &p : model.series.first().points)
            out << QStringLiteral("%1=%2").arg(p.label).arg(p.value);
        return out;
    }
};

TEST_P(OlderProtocolScreens, OpeningShowsTheCaptionTheInquirysQuotaMonthsAndTheTodaysPie)
{
    quotaRow(1, 6, 30);
    quotaRow(2, 7, 20);
    TfrmDistritoProtocolo screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("031 - Protocolo - Usuário logado: DISTRITO "));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("3000 - LESTE"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("Inquérito 2026"));
    auto *cota = child<QComboBox>(&screen, QStringLiteral("cbbCota"));
    ASSERT_EQ(cota->count(), 2);
    // The quota with the higher code comes first, and no month is pre-selected.
    EXPECT_EQ(cota->itemText(0), QStringLiteral("2 -  Julho 2026"));
    EXPECT_EQ(cota->itemText(1), QStringLiteral("1 -  Junho 2026"));
    EXPECT_EQ(cota->currentIndex(), -1);
    // The protocol list starts with just its header row.
    EXPECT_EQ(column(list(&screen), 0), QStringList{"Boletim"});
    EXPECT_EQ(column(list(&screen), 1), QStringList{"Quat. Amostra"});
    auto *categoria = child<QComboBox>(&screen, QStringLiteral("cbbCategoria"));
    EXPECT_EQ(categoria->count(), 9);
    EXPECT_EQ(categoria->itemText(8), QStringLiteral("CA - Castração"));
    // The pie already has its three slices before a month is chosen.
    EXPECT_EQ(slices(&screen).size(), 3);
}

TEST_P(OlderProtocolScreens, ThePieCountsTheChosenMonthsCodesAndWaitingSamples)
{
    quotaRow(1, 6, 30);
    quotaRow(2, 7, 5);
    // Lab codes 3JN1 and 3JL1 are registered for the inquiry. Only bulletin 1 gets one, and it is
    // in protocol 1.
    execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca) values ('3JN1', :i), ('3JL1', :i)"),
            {{QStringLiteral("i"), kInca}});
    bulletin(1, 4, 0, QStringLiteral("AM"), kDelivery, 1, QStringLiteral("3JN1"));
    bulletin(2, 3, 0, QStringLiteral("AM"), kDelivery);
    bulletin(3, 9, 0, QStringLiteral("AM"), QDate(kYear, 7, 20));
    TfrmDistritoProtocolo screen;
    show(screen);
    auto *cota = child<QComboBox>(&screen, QStringLiteral("cbbCota"));
    cota->setCurrentIndex(1);
    // June: bulletin 1's 4 samples are sent and bulletin 2's 3 are waiting, so 30 - 4 - 3 = 23 are
    // left.
    EXPECT_EQ(slices(&screen), (QStringList{"Enviada=4", "Não Enviada=3", "Disponível de 30=23"}));
    // July: nothing under "JL", more waiting than quota.
    cota->setCurrentIndex(0);
    // July has no bulletin with a code, so the sent slice is 0 and its label gains the "0: "
    // prefix. Bulletin 3's 9 waiting samples exceed the quota of 5, which gives 5 - 0 - 9 = -4.
    EXPECT_EQ(slices(&screen), (QStringList{"0: Enviada=0", "Não Enviada=9", "Disponível de 5=-4"}));
}

TEST_P(OlderProtocolScreens, TheSearchWantsAMonthAndADateAndListsFreeFilterPaperBulletins)
{
    quotaRow(1, 6, 100);
    bulletin(5, 2);
    bulletin(6, 3, 0, QStringLiteral("DE"));
    bulletin(7, 4, 1);                                                          // serum
    bulletin(8, 1, 0, QStringLiteral("AM"), kDelivery, 3);                      // in a protocol
    bulletin(9, 1, 0, QStringLiteral("AM"), kDelivery.addDays(1));              // another day
    TfrmDistritoProtocolo screen;
    show(screen);
    // The checks run in order: month, then date presence, then date validity. Each failure moves
    // focus back to the field at fault.
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Selecione de qual mês estas cotas serão descontadas."});
    EXPECT_TRUE(readyForRetype(QStringLiteral("cbbCota")));
    recorder->clear();
    child<QComboBox>(&screen, QStringLiteral("cbbCota"))->setCurrentIndex(0);
    click(&screen, "BitBtn2");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Digite a data!"});
    EXPECT_TRUE(readyForRetype(QStringLiteral("txtdata")));
    recorder->clear();
    // 31 February cannot be read as a date, so it is rejected as invalid.
    search(&screen, 0, QStringLiteral("31/02/26"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Data Invalida!"});
    EXPECT_TRUE(readyForRetype(QStringLiteral("txtdata")));
    recorder->clear();

    search(&screen, 0);
    EXPECT_TRUE(recorder->texts().isEmpty());
    // Only bulletins 5 and 6 qualify. Bulletin 7 is serum, 8 is already in a protocol and 9 was
    // delivered the next day. The category does not matter while none is chosen.
    EXPECT_EQ(column(grid(&screen), 0), (QStringList{"5", "6"}));
    EXPECT_EQ(column(grid(&screen), 4), (QStringList{"Papel Filtro", "Papel Filtro"}));
    EXPECT_EQ(column(grid(&screen), 5), (QStringList{"2", "3"}));
    // Column 2 shows the delivery date in full, four-digit year included.
    EXPECT_EQ(column(grid(&screen), 2), (QStringList{"10/06/2026", "10/06/2026"}));

    // A category; an area code for the area categories, a sample code for the others.
    struct Filter
    {
        int category;
        QString code;
        QStringList found;
    };
    // Category index 4 is DE and index 1 is AM, while index 0 means no category. The code is an
    // area code under AM and a sample code with no category.
    const Filter filters[] = {
        {4, QString(), {"6"}},                  // DE - Denúncia
        {1, QStringLiteral("505"), {"5"}},      // AM: area code
        {1, QStringLiteral("506"), {}},         // bulletin 6's area, but it is no AM bulletin
        {0, QStringLiteral("3A600"), {"6"}},    // no category: a sample code
    };
    for (const Filter &f : filters) {
        SCOPED_TRACE(f.code.toStdString());
        child<QComboBox>(&screen, QStringLiteral("cbbCategoria"))->setCurrentIndex(f.category);
        child<QLineEdit>(&screen, QStringLiteral("edtCodigo"))->setText(f.code);
        search(&screen, 0);
        EXPECT_EQ(column(grid(&screen), 0), f.found);
    }
    // An area code that is no number: the conversion's box, and the focus on the code.
    recorder->clear();
    child<QComboBox>(&screen, QStringLiteral("cbbCategoria"))->setCurrentIndex(1);
    child<QLineEdit>(&screen, QStringLiteral("edtCodigo"))->setText(QStringLiteral("5X"));
    search(&screen, 0);
    // A non-numeric area code raises exactly one error box, and focus goes back to the code field.
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1) << recorder->texts().join(u'|').toStdString();
    EXPECT_TRUE(readyForRetype(QStringLiteral("edtCodigo")));
}

TEST_P(OlderProtocolScreens, GenerationIsATableOfChosenBulletinsAndQuota)
{
    struct Case
    {
        const char *name;
        QList<int> samples; // the day's bulletins' samples
        QList<int> chosen;  // rows clicked
        int quota;
        QString message;    // the information box
        QList<int> inProtocol;
    };
    // Generation accepts at most 56 samples: 30+26 passes and 30+27 is refused. Five samples under
    // a quota of 4 are refused for lack of quota, and generating with nothing included gives the
    // no-bulletins message.
    const Case cases[] = {
        {"two of three chosen", {2, 3, 4}, {0, 2}, 100, olderMessage::generated, {0, 2}},
        {"exactly 56", {30, 26}, {0, 1}, 100, olderMessage::generated, {0, 1}},
        {"57 refused", {30, 27}, {0, 1}, 100, olderMessage::tooManySamples, {}},
        {"over the quota", {5}, {0}, 4, protocolMessage::noQuota, {}},
        {"nothing included", {5}, {}, 100, protocolMessage::noBulletins, {}},
    };
    // Bulletin numbers and quota codes keep counting across cases. The expected protocol number
    // rises only when a case succeeds, so the refused cases do not use up a number.
    int number = 0;
    int codigo = 0;
    qint64 expected = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh June quota, so earlier cases' quotas do not add up.
        execSql(db(), QStringLiteral("delete from zk740047"));
        quotaRow(++codigo, 6, c.quota);
        // Each case's bulletins are delivered on their own day.
        const QDate day = kDelivery.addDays(codigo);
        QList<int> numbers;
        for (int s : c.samples) {
            bulletin(++number, s, 0, QStringLiteral("AM"), day);
            numbers << number;
        }
        TfrmDistritoProtocolo screen;
        show(screen);
        recorder->clear();
        // The search uses the two-digit year format that the date box expects.
        search(&screen, 0, day.toString(QStringLiteral("dd/MM/yy")));
        ASSERT_EQ(grid(&screen)->rowCount(), c.samples.size());
        include(&screen, c.chosen);
        QStringList listed;
        int total = 0;
        for (int r : c.chosen) {
            listed << QString::number(numbers.at(r));
            total += c.samples.at(r);
        }
        // Row 0 of the list is its header, so the included bulletins start at row 1. The totals
        // boxes hold their sample sum and their count.
        EXPECT_EQ(column(list(&screen), 0, 1), listed);
        EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtTotalAmostra"))->text(), QString::number(total));
        EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtTotalBoletim"))->text(), QString::number(c.chosen.size()));

        click(&screen, "BitBtn4");
        // After a refusal the chosen bulletins are still listed and nothing is stamped.
        if (c.inProtocol.isEmpty()) {
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.message});
            EXPECT_EQ(column(list(&screen), 0, 1), listed) << "the list is kept";
        } else {
            // The success message carries the new protocol number, and the news label repeats it.
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.message.arg(expected)});
            EXPECT_EQ(child<QLabel>(&screen, QStringLiteral("lblNoticias"))->text(),
                      QStringLiteral("Protocolo Gerado Nº : %1").arg(expected));
            QList<int> held;
            for (int r : c.inProtocol)
                held << numbers.at(r);
            EXPECT_EQ(bulletinsOf(expected), held);
            // After success the list falls back to its header row and the search grid is emptied.
            EXPECT_EQ(list(&screen)->rowCount(), 1);
            EXPECT_EQ(grid(&screen)->rowCount(), 0);
            ++expected;
        }
    }
}

TEST_P(OlderProtocolScreens, GeneratingBeforeAnySearchFindsNoSample)
{
    quotaRow(1, 6, 100);
    TfrmDistritoProtocolo screen;
    show(screen);
    click(&screen, "BitBtn4");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Amostra não encontrada!"});
    // With no search made, generation finds no sample and creates no protocol row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740044")), 0);
}

QStringList items(QWidget *s, const char *name)
{
    QStringList out;
    auto *box = child<QListWidget>(s, QString::fromLatin1(name));
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

TEST_P(OlderProtocolScreens, TheOldestScreenListsMovesUpTo308AndGenerates)
{
    // The only existing protocol, number 40, belongs to another inquiry and district, yet the next
    // generation is numbered 41.
    execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito) values (3, 40, 1000)"));
    bulletin(1, 300);
    bulletin(2, 8);
    bulletin(3, 1);
    bulletin(4, 2, 1);                                        // serum
    bulletin(5, 1, 0, QStringLiteral("AM"), kDelivery, 9);    // in a protocol
    // Bulletin 3's sitboletim is set to 1. It is left out of the grid but still appears in the
    // date search below.
    execSql(db(), QStringLiteral("update zk740041 set sitboletim = 1 where numboletim = 3"));

    Tfrmprotocolo screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Protocolo"));
    // The grid: worked bulletins without protocol, coloured by material.
    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("DBGrid1"));
    EXPECT_FALSE(grid->isEnabled());
    // The grid lists bulletins 1, 2 and 4, since generating 1 and 2 later leaves one row. Its
    // backgrounds follow materialColour for filter paper and serum, and the two colours differ.
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("4"));
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), Tfrmprotocolo::materialColour(0));
    EXPECT_EQ(grid->model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), Tfrmprotocolo::materialColour(1));
    EXPECT_NE(Tfrmprotocolo::materialColour(0), Tfrmprotocolo::materialColour(1));

    click(&screen, "btnvefificar");
    // Verifying without a delivery date gives this box, and focus goes to the date field.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Digite a data de preivisão de entrega!"});
    EXPECT_TRUE(readyForRetype(QStringLiteral("txtdata")));
    recorder->clear();
    auto *date = child<vetra::ui::DateEdit>(&screen, QStringLiteral("txtdata"));
    date->setFocus();
    typeText(date, QStringLiteral("11/06/26"));
    click(&screen, "btnvefificar");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Não Existe Boletim para Protocolar"});
    recorder->clear();
    date->clear();
    date->setFocus();
    typeText(date, QStringLiteral("10/06/26"));
    click(&screen, "btnvefificar");
    // On 10/06 the filter-paper bulletins 1, 2 and 3 are listed, with their sample counts in the
    // matching list.
    EXPECT_EQ(items(&screen, "ListBox2"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(items(&screen, "ListBox3"), (QStringList{"300", "8", "1"}));

    // 300 and 8 reach 308; the bulletin of 1 sample is refused and stays first.
    for (int i = 0; i < 3; ++i)
        click(&screen, "btnincluir");
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{olderMessage::oldestLimit});
    EXPECT_EQ(items(&screen, "ListBox1"), (QStringList{"1", "2"}));
    EXPECT_EQ(items(&screen, "ListBox2"), QStringList{"3"});
    EXPECT_EQ(items(&screen, "ListBox3"), QStringList{"1"});
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("Edit1"))->text(), QStringLiteral("308"));
    recorder->clear();

    click(&screen, "btngerar");
    // The new protocol is 41, and Edit2 shows it. Both lists are emptied, and the grid keeps only
    // the serum bulletin 4.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{olderMessage::generated.arg(41)});
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("Edit2"))->text(), QStringLiteral("41"));
    EXPECT_EQ(bulletinsOf(41), (QList<int>{1, 2}));
    EXPECT_TRUE(items(&screen, "ListBox1").isEmpty());
    EXPECT_TRUE(items(&screen, "ListBox2").isEmpty());
    EXPECT_EQ(grid->model()->rowCount(), 1);
    recorder->clear();

    // Nothing to protocol: "Gerar" does nothing.
    click(&screen, "btngerar");
    // With empty lists, Generate shows no message.
    EXPECT_TRUE(recorder->texts().isEmpty());

    // The other material empties the lists; the next search lists it.
    click(&screen, "btnvefificar");
    EXPECT_EQ(items(&screen, "ListBox2"), QStringList{"3"});
    {
        auto *serum = child<QRadioButton>(&screen, QStringLiteral("radiosoro"));
        // Clicks on the indicator. Choosing serum clears the filter-paper candidates until the
        // next verify.
        QTest::mouseClick(serum, Qt::LeftButton, {}, QPoint(6, serum->height() / 2));
    }
    EXPECT_TRUE(items(&screen, "ListBox2").isEmpty());
    click(&screen, "btnvefificar");
    EXPECT_EQ(items(&screen, "ListBox2"), QStringList{"4"});
    EXPECT_EQ(items(&screen, "ListBox3"), QStringList{"2"});
}

TEST_P(OlderProtocolScreens, TheOldestScreensDeliveryBufferIsWrittenIntoTheExportFolder)
{
    QTemporaryDir home;
    const QByteArray old = qgetenv("VETRA_HOME");
    qputenv("VETRA_HOME", QFile::encodeName(home.path()));
    // Protocol 6 holds bulletin 1 with samples 3A100 and 3A101, and bulletin 2 with 3A200.
    execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito) values (:i, 6, :d)"),
            {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), kDistrict}});
    bulletin(1, 2, 0, QStringLiteral("AM"), kDelivery, 6);
    bulletin(2, 1, 0, QStringLiteral("AM"), kDelivery, 6);
    {
        Tfrmprotocolo screen;
        show(screen);
        child<QLineEdit>(&screen, QStringLiteral("Edit2"))->setText(QStringLiteral("6"));
        QString sheet;
        // Button1Click opens the delivery preview modally. The handler copies its single page's
        // text and lets it close.
        vetra::test::whenModalShown([&](QWidget *w) {
            auto *preview = qobject_cast<TfrmRelatUL0001 *>(w);
            ASSERT_NE(preview, nullptr);
            ASSERT_EQ(preview->model().pageCount(), 1);
            sheet = preview->model().pageText(0);
        });
        // Returns the path of the DBF buffer written under the export folder.
        const QString path = screen.Button1Click();
        for (const char *text : {"Protocolo de Entrega KOLVA", "Número:", "Distrito:", "3000", "Previsão de entrega:",
                                 "10/06/2026", "Envelopes:", "Amostras:", "3A100  3A101", "3A200", "Responsável KOLVA:",
                                 "___/___/______"})
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text << " in " << sheet.toStdString();
        EXPECT_EQ(path, home.filePath(QStringLiteral("Arquivo_exportado/dbproto.dbf")));
        // One record per bulletin, with its number in bol and the sample codes in a1, a2 and so
        // on. Bulletin 2's second slot is empty.
        vetra::files::DbfReader buffer(path);
        QStringList rows;
        while (buffer.next())
            rows << buffer.value(QStringLiteral("bol")).toString() + QLatin1Char(':') + buffer.value(QStringLiteral("a1")).toString()
                        + QLatin1Char(',') + buffer.value(QStringLiteral("a2")).toString();
        EXPECT_EQ(rows, (QStringList{"1:3A100,3A101", "2:3A200,"}));
    }
    qputenv("VETRA_HOME", old);
}

TEST_P(OlderProtocolScreens, TheOldestScreensSampleListPutsNineCodesToALine)
{
    execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito) values (:i, 6, :d)"),
            {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), kDistrict}});
    bulletin(1, 10, 0, QStringLiteral("AM"), kDelivery, 6);
    bulletin(2, 2, 1, QStringLiteral("AM"), kDelivery, 6);
    Tfrmprotocolo screen;
    show(screen);
    // With Edit2 empty the action asks for a number, and focus goes back to Edit2.
    screen.actRelProtocoloExecute();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Digite o número do protocolo ou do boletim!"});
    EXPECT_TRUE(readyForRetype(QStringLiteral("Edit2")));
    recorder->clear();
    child<QLineEdit>(&screen, QStringLiteral("Edit2"))->setText(QStringLiteral("7"));
    // Focus is moved away first, so the next check shows that the not-found path itself returns
    // focus to Edit2.
    child<QPushButton>(&screen, QStringLiteral("btnsair"))->setFocus();
    screen.actRelProtocoloExecute();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Não foi encontrado nenhum registro!"});
    EXPECT_TRUE(readyForRetype(QStringLiteral("Edit2")));

    // Protocol 6 holds bulletin 1 with 10 filter-paper samples (3A100 to 3A109) and bulletin 2
    // with 2 serum samples, 12 in all.
    child<QLineEdit>(&screen, QStringLiteral("Edit2"))->setText(QStringLiteral("6"));
    QString list;
    vetra::test::whenModalShown([&](QWidget *w) {
        auto *preview = qobject_cast<TfrmRelProtocolo *>(w);
        ASSERT_NE(preview, nullptr);
        for (int p = 0; p < preview->model().pageCount(); ++p)
            list += preview->model().pageText(p);
    });
    screen.actRelProtocoloExecute();
    for (const char *text : {"Protocolo das Amostras encaminhadas para o KOLVA", "Protocolo:", "Papel Filtro",
                             "3A100  3A101  3A102  3A103  3A104  3A105  3A106  3A107  3A108", "3A109", "3A200  3A201",
                             "Total de Amostras :", "12"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text << " in " << list.toStdString();
    // The first line takes nine codes and 3A109 starts the next line, so 3A108 and 3A109 never
    // share a line.
    EXPECT_FALSE(list.contains(QStringLiteral("3A108  3A109")));
    // The serum label carries a trailing space.
    EXPECT_EQ(TfrmRelProtocolo::materialText(1), QStringLiteral("Soro "));
}

// An envelope as full as the buffer holds: fourteen codes of nine characters. On the delivery sheet
// the codes wider than the line go on under it; the older protocol's list puts nine to a line.
// Either way every code is printed whole.
TEST(OlderProtocolSheets, EveryCodeOfAFullEnvelopeIsPrintedWhole)
{
    QStringList codes;
    // Codes 3AW123400 to 3AW123413, nine characters each.
    for (int i = 0; i < 14; ++i)
        codes << QStringLiteral("3AW%1").arg(123400 + i);
    ASSERT_EQ(codes.last().size(), 9);
    TfrmRelatUL0001::Sheet sheet;
    sheet.numproto = 6;
    sheet.district = 3000;
    // The envelope row starts with the bulletin number and then lists its codes.
    sheet.envelopes = {QStringList{QStringLiteral("123456789")} + codes};
    sheet.samples = codes.size();
    vetra::lab_intake::ProtocolBulletin bulletin;
    // A nine-digit bulletin number, as wide as the codes.
    bulletin.numboletim = 123456789;
    bulletin.tipomat = 0;
    bulletin.codes = codes;
    const QDateTime printed(QDate(2026, 6, 10), QTime(9, 0));
    struct Case
    {
        const char *title;
        vetra::report::PageModel model;
    };
    const Case cases[] = {{"delivery sheet", TfrmRelatUL0001::layout(sheet, printed)},
                          {"protocol list", TfrmRelProtocolo::layout(6, 3000, {bulletin}, printed)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(c.model.pageCount(), 1);
        for (const vetra::report::PageItem &item : c.model.items(0)) {
            if (item.kind == vetra::report::PageItem::Kind::Text) {
                // Each text item is drawn exactly as given, so no code is cut short or elided in
                // the layout.
                EXPECT_EQ(item.drawnText.toStdString(), item.text.toStdString());
            }
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("envelope.pdf"));
        ASSERT_TRUE(vetra::report::renderToPdf(c.model, pdf));
        // Checks the rendered PDF for any code that is split or falls outside the printable area.
        const QStringList faults = vetra::test::wholeValueFaults(pdf, codes, vetra::report::printableArea(c.model));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Runs the fixture tests once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, OlderProtocolScreens, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
