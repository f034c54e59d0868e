// Positive dogs from the animal-control centre: which released samples are listed for a
// destination district and result, the printed list, and screen 039 through its widgets, on both
// engines.

#include "support/CanineFixture.h"
#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "lab_intake/control_centre_dogs/TfrmAnimalOriundoCCZ_2.h"
#include "lab_intake/control_centre_dogs/TfrmRelAnimalOriundoCCZ.h"
#include "lab_intake/records/tracking/TrackingCcz.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbGrid.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Inquiry 12, received bulletins 301 (3000), 501 (5000), 401 and 402 (4000), 201 (2000); bulletin
// 302 (3000) is protocolled but not received. Samples by code: see each sample() call.
class CczDbTest : public vetra::test::CanineDbTest
{
protected:
    // Order matters: the base fixture is set up first, then the session's inquiry is set to 12,
    // then the bulletins and samples are added. The screen tests expect only inquiry 12 rows,
    // while listed() passes 12 explicitly.
    void SetUp() override
    {
        CanineDbTest::SetUp();
        vetra::framework::session().vNumInca = QStringLiteral("12");
        addBulletin({12, 3000, 301}, 1, {}, QStringLiteral("3JA1"));
        // Bulletin 302 gets no value in the last argument, unlike every other bulletin here, and
        // its sample 3A302 is expected to be left out of every list.
        addBulletin({12, 3000, 302}, 1, {}, {});
        addBulletin({12, 5000, 501}, 2, {}, QStringLiteral("5JA2"));
        addBulletin({12, 4000, 401}, 3, {}, QStringLiteral("4JA3"));
        addBulletin({12, 4000, 402}, 3, {}, QStringLiteral("4JA3"));
        addBulletin({12, 2000, 201}, 4, {}, QStringLiteral("2JA4"));
        // Inquiry 13 repeats district 3000 and bulletin 301, so only the inquiry number tells its
        // 3A301 apart from inquiry 12's.
        addBulletin({13, 3000, 301}, 1, {}, QStringLiteral("3JB1"));

        sample({12, 3000, 301}, QStringLiteral("3A301"), QStringLiteral("REX"), QStringLiteral("PO"), 3000, true);
        // The numinca filter is needed because code 3A301 exists in both inquiries. Without it,
        // the owner and address would also land on inquiry 13's row.
        execSql(db(), QStringLiteral("update zk740042 set nompropri = 'ANA', numquart = 'Q12', tipolograd = 'RUA', "
                                     "desclograd = 'DAS FLORES', numendprop = 12, aptocomprop = 'APTO 3' "
                                     "where codamostra = '3A301' and numinca = 12"));
        // 5A501 sits on a district 5000 bulletin but carries CCZ district 3000, so it is listed
        // under 3000 and 5000/PO stays empty.
        sample({12, 5000, 501}, QStringLiteral("5A501"), QStringLiteral("BIA"), QStringLiteral("PO"), 3000, true);
        // A complement of only blanks goes with the address test below, where "   " yields no ",
        // APTO" part.
        execSql(db(), QStringLiteral("update zk740042 set tipolograd = 'AV', desclograd = 'BRASIL', numendprop = 7, "
                                     "aptocomprop = '   ' where codamostra = '5A501'"));
        sample({12, 3000, 301}, QStringLiteral("3B301"), QStringLiteral("LUA"), QStringLiteral("PO"), 3000, true);
        // An occurrence on the sample row itself keeps 3B301 out of the list.
        execSql(db(), QStringLiteral("update zk740042 set tpocorlaudo = '6' where codamostra = '3B301'"));
        sample({12, 3000, 302}, QStringLiteral("3A302"), QStringLiteral("TOM"), QStringLiteral("PO"), 3000, true);
        // Released is false here, so confamostra stays NULL.
        sample({12, 3000, 301}, QStringLiteral("3C301"), QStringLiteral("MEL"), QStringLiteral("PO"), 3000, false);
        sample({12, 4000, 401}, QStringLiteral("4A401"), QStringLiteral("ZIG"), QStringLiteral("PO"), 3000, true);
        sample({12, 4000, 402}, QStringLiteral("4A402"), QStringLiteral("ZAP"), QStringLiteral("PO"), 3000, true);
        sample({12, 3000, 301}, QStringLiteral("3D301"), QStringLiteral("DUDA"), QStringLiteral("NE"), 3000, true);
        sample({12, 2000, 201}, QStringLiteral("2A201"), QStringLiteral("SOL"), QStringLiteral("PO"), 2000, true);
        sample({13, 3000, 301}, QStringLiteral("3A301"), QStringLiteral("VELHO"), QStringLiteral("PO"), 3000, true);

        // The centre's history: an open case on bulletin 401, a closed one on 402; a district's
        // open case on 301 does not count.
        history(1, 0, 401, QStringLiteral("4A401"), QStringLiteral("3"));
        // The centre's history rows use district 0. Occurrence "3" on 4A401 excludes it, while
        // occurrence "12" on 4A402 leaves it listed.
        history(2, 0, 402, QStringLiteral("4A402"), QStringLiteral("12"));
        // Same occurrence "3" as 4A401 but under district 3000, and 3A301 is still expected in
        // 3000/PO.
        history(3, 3000, 301, QStringLiteral("3A301"), QStringLiteral("3"));
    }
    // Adds the sample, then sets dog, result, CCZ district and release in one update keyed by
    // inquiry, district and code. Unreleased samples get a typed null, so the column is NULL
    // rather than an empty string.
    void sample(const vetra::canine_survey::BulletinKey &k, const QString &code, const QString &dog, const QString &result,
                int ccz, bool released)
    {
        addSample(k, code);
        execSql(db(),
                QStringLiteral("update zk740042 set nomecao = :n, resultamostra = :r, CCZDistrito = :z, confamostra = :c "
                               "where numinca = :i and numdistrito = :d and codamostra = :k"),
                {{QStringLiteral("n"), dog},
                 {QStringLiteral("r"), result},
                 {QStringLiteral("z"), ccz},
                 {QStringLiteral("c"), released ? QVariant(QStringLiteral("OK")) : QVariant(QMetaType::fromType<QString>())},
                 {QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("k"), code}});
    }
    // Every history row is written for inquiry 12, whatever the other arguments.
    void history(int id, int district, int number, const QString &code, const QString &occurrence)
    {
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, tpocorlaudo) "
                               "values (:h, :c, :b, :d, 12, :o)"),
                {{QStringLiteral("h"), id}, {QStringLiteral("c"), code}, {QStringLiteral("b"), number},
                 {QStringLiteral("d"), district}, {QStringLiteral("o"), occurrence}});
    }
    // Runs the same prepared query the report uses, for inquiry 12, and returns the sample codes
    // in the order the query yields them. An empty result gives an empty list.
    QStringList listed(int ccz, const QString &result)
    {
        vetra::db::Query q(db());
        vetra::lab_intake::prepareCczPositives(q, 12, ccz, result);
        q.open();
        QStringList codes;
        for (q.first(); !q.eof(); q.next())
            codes << q.field(QStringLiteral("codamostra")).asString();
        return codes;
    }
};

class CczRecords : public CczDbTest
{
};

// Lists are compared in order. So 3000/PO must come back as 3A301, 4A402, 5A501: inquiry 12's own
// samples plus those of other bulletins sent to CCZ 3000.
TEST_P(CczRecords, WhichSamplesAreListed)
{
    struct Case
    {
        int ccz;
        const char *result;
        QStringList codes;
    };
    // Left out of 3000/PO: 3B301 (own occurrence), 3A302 (not received), 3C301 (not released),
    // 4A401 (the centre's open case), inquiry 13's 3A301.
    const Case cases[] = {
        {3000, "PO", {"3A301", "4A402", "5A501"}},
        {3000, "NE", {"3D301"}},
        {2000, "PO", {"2A201"}},
        {5000, "PO", {}},
        {3000, "IN", {}},
    };
    // The streamed district and result name the failing case, since all cases share one assertion.
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.ccz, QString::fromLatin1(c.result)), c.codes) << c.ccz << " " << c.result;
}

// Fields are joined as "type: name ,Nº:number". ", complement" is appended only when the
// complement has more than blanks: "APTO 3" is kept, "   " is dropped.
TEST(CczAddress, ComplementOnlyWhenThereIsOne)
{
    EXPECT_EQ(vetra::lab_intake::cczAddress(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), QStringLiteral("12"),
                                            QStringLiteral("APTO 3")),
              QStringLiteral("RUA: DAS FLORES ,Nº:12 , APTO 3"));
    EXPECT_EQ(vetra::lab_intake::cczAddress(QStringLiteral("AV"), QStringLiteral("BRASIL"), QStringLiteral("7"),
                                            QStringLiteral("   ")),
              QStringLiteral("AV: BRASIL ,Nº:7"));
}

// Builds the printed lines from the same query as the listing. The three lines are laid out with a
// fixed period and print time, so the heading "04/05/2026 09:30:00" can be checked exactly.
TEST_P(CczRecords, ThePrintedListIsLandscapeWithThePeriod)
{
    vetra::db::Query q(db());
    vetra::lab_intake::prepareCczPositives(q, 12, 3000, QStringLiteral("PO"));
    q.open();
    const QList<vetra::lab_intake::CczPositiveLine> lines = vetra::lab_intake::cczPositiveLines(q);
    ASSERT_EQ(lines.size(), 3);
    const vetra::report::PageModel model = TfrmRelAnimalOriundoCCZ::layout(
        lines, QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"), QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
    ASSERT_EQ(model.pageCount(), 1);
    // Width above height is how landscape is detected, as the page model exposes no orientation.
    EXPECT_GT(model.pageSizeMm().width(), model.pageSizeMm().height());
    const QString text = model.pageText(0);
    // In the 5A501 row nothing stands between the dog and the address, since no owner or block was
    // set. The row shows CCZ district 3000 and bulletin 501, not the bulletin's district 5000.
    for (const char *expected :
         {"04/05/2026 09:30:00", "Vetra - Zelmora", "REL1000", "KIRVANTE", "Trat. Antivetorial 3/1998 (teste/Paralelo)",
          "Animais Positivos com Entrada no CCZ - Centro de Controle do Zoonoses", "Período de 01/01/2026 a 31/12/2026",
          "Distrito: Resul. Boletim Amostra Animal Proprietário Quarteirão Endereço:",
          "3000 PO 301 3A301 REX ANA Q12 RUA: DAS FLORES ,Nº:12 , APTO 3", "3000 PO 501 5A501 BIA AV: BRASIL ,Nº:7",
          "Pag.: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Each test of CczRecords runs once per engine from allEngines(), named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CczRecords, vetra::test::allEngines(), vetra::test::engineName);

class CczScreen : public CczDbTest
{
protected:
    // Waits until the window is active, because the focus checks after a refused refresh need a
    // focused window.
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Finds a child widget of type T by its object name.
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return vetra::test::child<T>(screen, QString::fromLatin1(name));
    }
    // Reads the display text of column c for every row of the grid's model.
    static QStringList column(QWidget *screen, int c)
    {
        QAbstractItemModel *m = w<vetra::ui::DbGrid>(screen, "DBGrid1")->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
};

// The district is checked before the result. Each refusal shows one message and moves focus to the
// combo that is missing.
TEST_P(CczScreen, RefreshNeedsADistrictAndAResult)
{
    TfrmAnimalOriundoCCZ_2 screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("039 - Animais Oriundo do CCZ"));
    QTest::mouseClick(w<QPushButton>(&screen, "btnAtualizar"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{"Falta selecionar o distrito."});
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(&screen, "cbbDistrito"));

    recorder->clear();
    // Index 2 is "3000 - D.S. LESTE", as the next test checks.
    w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(2);
    QTest::mouseClick(w<QPushButton>(&screen, "btnAtualizar"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{"Falta selecionar o tipo de resultado."});
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(&screen, "cbbResultado"));
}

// District 3000 with result index 0 gives the same three samples as the 3000/PO listing. Column 3
// holds the bulletin's district, 3000/4000/5000, not the CCZ district.
TEST_P(CczScreen, RefreshListsAndCounts)
{
    TfrmAnimalOriundoCCZ_2 screen;
    show(screen);
    auto *district = w<QComboBox>(&screen, "cbbDistrito");
    EXPECT_EQ(district->count(), 9);
    EXPECT_EQ(district->itemText(2), QStringLiteral("3000 - D.S. LESTE"));
    district->setCurrentIndex(2);
    w<QComboBox>(&screen, "cbbResultado")->setCurrentIndex(0);
    QTest::mouseClick(w<QPushButton>(&screen, "btnAtualizar"), Qt::LeftButton);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(column(&screen, 5), (QStringList{"3A301", "4A402", "5A501"}));
    EXPECT_EQ(column(&screen, 3), (QStringList{"3000", "4000", "5000"}));
    auto *model = w<vetra::ui::DbGrid>(&screen, "DBGrid1")->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Resultado"));
    // A header at column 16 means the grid has at least 17 columns.
    EXPECT_EQ(model->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Categoria"));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Quant. registro : 3"));

    // Nothing found: the count 0 and the message.
    w<QComboBox>(&screen, "cbbResultado")->setCurrentIndex(1);
    QTest::mouseClick(w<QPushButton>(&screen, "btnAtualizar"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{"Nenhum registro encontrado!"});
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Quant. registro : 0"));
    EXPECT_TRUE(column(&screen, 5).isEmpty());
}

TEST_P(CczScreen, PrintShowsTheRowsAsTheyStand)
{
    // The printed period comes from these session dates, set before the screen is built.
    vetra::framework::session().vDtInicioInca = QStringLiteral("01/01/2026");
    vetra::framework::session().vDtFimInca = QStringLiteral("31/12/2026");
    TfrmAnimalOriundoCCZ_2 screen;
    show(screen);
    w<QComboBox>(&screen, "cbbDistrito")->setCurrentIndex(2);
    w<QComboBox>(&screen, "cbbResultado")->setCurrentIndex(3); // NE
    QTest::mouseClick(w<QPushButton>(&screen, "btnAtualizar"), Qt::LeftButton);
    QString text;
    bool landscape = false;
    // The print click opens a modal preview. The handler reads its first page only when the modal
    // is a ReportPreview, so text stays empty for any other window.
    vetra::test::modalDuring([&] { QTest::mouseClick(w<QPushButton>(&screen, "btnImprimir"), Qt::LeftButton); },
                             [&](QWidget *modal) {
                                 if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
                                     text = preview->model().pageText(0);
                                     landscape = preview->model().pageSizeMm().width() > preview->model().pageSizeMm().height();
                                 }
                             });
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(text.contains(QStringLiteral("Período de 01/01/2026 a 31/12/2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3D301 DUDA"))) << text.toStdString();
    // REX belongs to the PO list. Its absence shows the print uses the NE rows on the grid and
    // does not run a fresh PO query.
    EXPECT_FALSE(text.contains(QStringLiteral("REX")));
}

// Runs the screen tests once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, CczScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
