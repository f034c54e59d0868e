// Screen 086: the bulletin report and the pending-bulletin report as their pages hold them, the
// pending samples' list, the print date of pending bulletins and the bulletin summary.

#include "support/CanineFixture.h"

#include "canine_survey/printing/PrintingScreens.h"
#include "canine_survey/printing/TfrmBoletins.h"
#include "canine_survey/printing/TfrmRelat0007.h"
#include "canine_survey/printing/TfrmRelatUL0003.h"
#include "canine_survey/printing/TfrmResumoBoletim.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TextFit.h"
#include "platform/ui/DbGrid.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/PrintedValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::BulletinSelection;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::typeText;
using vetra::test::whenModalShown;
using Kind = vetra::ui::MessageService::Kind;

using vetra::test::bulletin_screens::district;
using vetra::test::bulletin_screens::may;

namespace {

// Fixture for the printing screens: each test starts from the CanineDbTest database, with the
// session set up as a user of district 2000 in inquiry 3 and a fixed set of bulletins and sample
// lines inserted. The instantiation at the end runs every TEST_P here once per engine.
class BulletinPrinting : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because db() and the session are used right after it.
        CanineDbTest::SetUp();
        auto &s = vetra::framework::session();
        // All three inquiry values are 3. The tests expect inquiry 3's bulletins to be printed and
        // inquiry 2's to be left out, as the ANTIGO and VELHO checks show.
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QStringLiteral("3");
        s.vNridedis = QStringLiteral("2000");
        s.vNridedis2 = QStringLiteral("2000");
        // With 2, the screen opens its district combo locked on index 2 (district 2000).
        // CentralUserWithoutDistrictPrintsNothing sets 0 instead, which leaves the combo open and
        // unselected.
        s.vIndDistrito = 2;
        s.vRegional = QStringLiteral("2000 - D. S. SUL");
        // Staff 61 is the supervisor that addPrinted writes into every bulletin, shown as
        // "Supervisor: 61".
        vetra::test::insertStaff(db(), {61, district, QStringLiteral("CHEFE"), QStringLiteral("Chefe da Equipe")});
        // Area 7 of district 2000 is the area that every bulletin below is given.
        execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 7, 'VILA NOVA')"));
        // Bulletin 25 in the current inquiry and in the previous one, each with its own samples.
        addPrinted({3, district, 25}, may(6), 0, 7, 41);
        addLine({3, district, 25}, QStringLiteral("2A25"), QStringLiteral("MARIA"), QStringLiteral("REX"));
        addLine({3, district, 25}, QStringLiteral("2B25"), QStringLiteral("JOSE"), QStringLiteral("TOBY"));
        // This bulletin has the same number 25 and the same sample code 2A25 as the current one,
        // so only numinca tells them apart. The first test expects ANTIGO to stay out of the page.
        addPrinted({2, district, 25}, may(6), 0, 7, 41);
        addLine({2, district, 25}, QStringLiteral("2A25"), QStringLiteral("ANTIGO"), QStringLiteral("VELHO"));
        // Bulletin 26 is the only one with protocol 42 and is collected on 8 May. This lets the
        // protocol search for 42, and the 6–8 May period, each pick it.
        addPrinted({3, district, 26}, may(8), 0, 7, 42);
        addLine({3, district, 26}, QStringLiteral("2A26"), QStringLiteral("PEDRO"), QStringLiteral("LUA"));
        // Another district's bulletin 25.
        addPrinted({3, 3000, 25}, may(6), 0, 7, 43);
    }
    // Inserts one zk740041 bulletin header. The delivery date is always the collection date plus
    // two days; for example, may(6) gives "Entrega KOLVA: 08/05/2024". Agents 11/12, the week
    // '19/2024', category 'AM' and supervisor 61 are fixed. SetUp passes situation 0, and the
    // pending tests pass 1 with protocol 0.
    void addPrinted(const BulletinKey &k, const QDate &collection, int situation, int area, int protocol)
    {
        // Dates are bound as QDateTime at midnight, so only the day part is compared by the
        // reports and the period filters.
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, dtcoleta, dtentrega, nrideaab, "
                               "cdauxsan1, cdauxsan2, nridesep, catboletim, numsuperv, sitboletim, numproto) values "
                               "(:i, :d, :b, :c, :e, :a, 11, 12, '19/2024', 'AM', 61, :s, :p)"),
                {{QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("c"), QDateTime(collection, QTime(0, 0))},
                 {QStringLiteral("e"), QDateTime(collection.addDays(2), QTime(0, 0))},
                 {QStringLiteral("a"), area},
                 {QStringLiteral("s"), situation},
                 {QStringLiteral("p"), protocol}});
    }
    // Inserts one zk740042 sample line at quarter '00012', RUA DAS FLORES 100. The default reason
    // is a null QVariant, so motivorecusa stays null unless a number is given. The pending list
    // prints that number last, as in "2A30 3".
    void addLine(const BulletinKey &k, const QString &code, const QString &owner, const QString &dog,
                 const QVariant &reason = {})
    {
        execSql(db(),
                QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, numquart, nompropri, "
                               "tipolograd, desclograd, numendprop, nomecao, motivorecusa) values (:i, :d, :b, :c, "
                               "'00012', :o, 'RUA', 'DAS FLORES', 100, :n, :r)"),
                {{QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("c"), code},
                 {QStringLiteral("o"), owner},
                 {QStringLiteral("n"), dog},
                 {QStringLiteral("r"), reason}});
    }
    // The period chosen with a click; the date that ends it.
    static QDateEdit *periodEnd(QWidget *s)
    {
        // Selecting the period mode first makes the returned end date the one that Ok validates.
        vetra::test::click(child<QRadioButton>(s, QStringLiteral("radioperiodo")));
        return child<QDateEdit>(s, QStringLiteral("txtdatafim"));
    }
    // Waiting for the window to be active lets later typing and focus checks reach this screen. An
    // ASSERT here only returns from this helper, not from the calling test.
    void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    void click(QWidget *s, const char *name)
    {
        vetra::test::click(child<QPushButton>(s, QString::fromLatin1(name)));
    }
    // Clicks the button and answers the pages of the preview it opens (none: no preview).
    QStringList previewPages(QWidget *s, const char *button)
    {
        QStringList pages;
        // modalDuring clicks while answering each modal that opens. Only a ReportPreview adds
        // pages, so a message box shown instead of a preview leaves the list empty. The tests read
        // an empty list as "nothing printed".
        vetra::test::modalDuring([&] { click(s, button); }, [&](QWidget *modal) {
            if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
                // One text per page, in the preview's page order.
                for (int p = 0; p < preview->model().pageCount(); ++p)
                    pages << preview->model().pageText(p);
            }
        });
        return pages;
    }
    QStringList gridCodes(QWidget *s)
    {
        // Column 0 of DBGrid1 holds the sample codes listed by the pending check.
        auto *grid = child<vetra::ui::DbGrid>(s, QStringLiteral("DBGrid1"));
        QStringList codes;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            codes << grid->model()->index(r, 0).data().toString();
        return codes;
    }
};

TEST_P(BulletinPrinting, OnePagePerBulletinOfTheCurrentInquiryWithItsOwnSamples)
{
    // The layout is called directly with a By::Bulletin selection for inquiry 3, district 2000,
    // bulletin 25. The print time is fixed, so "20/05/2024" and "09:30:00" are predictable.
    const vetra::report::PageModel model = TfrmRelat0007::layout(
        db(), {BulletinSelection::By::Bulletin, 3, district, 25, {}, {}}, QDateTime(may(20), QTime(9, 30)));
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pageLayout().orientation(), QPageLayout::Landscape);
    const QString page = model.pageText(0);
    // "Total de Amostras: 2" counts only inquiry 3's two lines. Each row reads quarter, owner,
    // street type and name, number, dog and code. Nothing stands between 100 and the dog because
    // addLine leaves aptocomprop unset.
    for (const char *expected : {"VETRA - Zelmora", "Boletim de Inquérito Canino", "20/05/2024", "09:30:00",
                                 "Boletim: 25", "Distrito: 2000", "Data Coleta: 06/05/2024", "Entrega KOLVA: 08/05/2024",
                                 "Área: 7", "Agente 1: 11", "Agente 2: 12", "SemEpi: 19/2024", "Categoria: AM",
                                 "Supervisor: 61", "Total de Amostras: 2", "Quadra", "Proprietario", "Endereço", "Nº",
                                 "Apto/Comp", "Nome Cão", "Amostra Duv/Mon",
                                 "00012 MARIA RUA DAS FLORES 100 REX 2A25", "00012 JOSE RUA DAS FLORES 100 TOBY 2B25"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    // The previous inquiry's bulletin 25 and its sample stay out.
    EXPECT_FALSE(page.contains(QStringLiteral("ANTIGO"))) << page.toStdString();
}

// Values as long as their columns take (owner 60, street 50, complement 250, dog 100): each goes
// on under itself in its column, on the bulletin and on the pending list. The PDF shows every word
// of them, nothing cut, overlapping or outside the printable area.
TEST_P(BulletinPrinting, LongValuesArePrintedWhole)
{
    struct Case
    {
        int owner;
        int street;
        int complement;
        int dog;
    };
    // The three cases are shorter values, full widths with the complement at half, and every
    // column at its full width.
    const Case cases[] = {{40, 30, 60, 40}, {60, 50, 120, 100}, {60, 50, 250, 100}};
    using vetra::test::valueOfLength;
    // Bulletin 30 is not worked (situation 1), so the pending report lays it out as well as the
    // bulletin report.
    const BulletinKey pending{3, district, 30};
    addPrinted(pending, may(10), 1, 7, 0);
    QStringList values;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        // The codes run 2A30, 2B30, 2C30; for example, i = 1 gives 'A' + 1 = 'B', so "2B30". None
        // of them occurs in SetUp, so the update below touches one line only.
        const QString code = QStringLiteral("2%1").arg(QChar(u'A' + i)) + QStringLiteral("30");
        const QString owner = valueOfLength(QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO ALBUQUERQUE VIEIRA"), c.owner);
        const QString street = valueOfLength(QStringLiteral("PRESIDENTE JUSCELINO KUBITSCHEK"), c.street);
        const QString complement = valueOfLength(QStringLiteral("BLOCO C APARTAMENTO 1204 FUNDOS"), c.complement);
        const QString dog = valueOfLength(QStringLiteral("PRÍNCIPE ALEXANDRE DE BRAGANÇA"), c.dog);
        // Reason 3 gives each line a refusal reason, like the pending samples of the other tests.
        addLine(pending, code, owner, dog, 3);
        // The street and complement are set afterwards because addLine fixes the street name and
        // writes no complement.
        execSql(db(), QStringLiteral("update zk740042 set desclograd = :rua, aptocomprop = :apto where codamostra = :c"),
                {{QStringLiteral("rua"), street}, {QStringLiteral("apto"), complement}, {QStringLiteral("c"), code}});
        // Every value, including the fixed street type "RUA", must appear whole in the PDF.
        values << code << owner << QStringLiteral("RUA") << street << complement << dog;
    }

    const BulletinSelection selection{BulletinSelection::By::Bulletin, 3, district, 30, {}, {}};
    const QDateTime printedAt(may(20), QTime(9, 30));
    // Both reports get the same selection and print time. SCOPED_TRACE names the report by its
    // title when a check fails.
    for (const vetra::report::PageModel &model :
         {TfrmRelat0007::layout(db(), selection, printedAt), TfrmRelatUL0003::layout(db(), selection, printedAt)}) {
        SCOPED_TRACE(model.title().toStdString());
        ASSERT_EQ(model.pageCount(), 1);
        QStringList collisions;
        // Overlaps are first looked for on the page model itself. Then the same model is rendered
        // to a PDF in a temporary directory, which is removed at the end of each pass.
        for (const vetra::report::TextCollision &c : vetra::report::textCollisions(model))
            collisions << vetra::report::describe(model, c);
        EXPECT_TRUE(collisions.isEmpty()) << collisions.join(QLatin1Char('\n')).toStdString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("boletim.pdf"));
        ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
        const QStringList faults = vetra::test::wholeValueFaults(pdf, values, vetra::report::printableArea(model));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(BulletinPrinting, ScreenPrintsByNumberProtocolOrPeriod)
{
    TfrmBoletins screen;
    show(screen);
    // A district user prints the own district only.
    auto *districts = child<QComboBox>(&screen, QStringLiteral("cbxdistrito"));
    // The combo holds ten districts. A district user's combo sits on vIndDistrito's index and
    // cannot be changed.
    EXPECT_EQ(districts->count(), 10);
    EXPECT_EQ(districts->currentIndex(), 2);
    EXPECT_FALSE(districts->isEnabled());
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("txtdataini"))->date(), QDate::currentDate());

    // No radio is touched, so Ok prints by the bulletin number just typed.
    typeText(child<QLineEdit>(&screen, QStringLiteral("txtboletim")), QStringLiteral("25"));
    QStringList pages = previewPages(&screen, "btnok");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Total de Amostras: 2")));

    // Protocol 42 belongs only to bulletin 26, which has a single sample.
    child<QRadioButton>(&screen, QStringLiteral("radioprotocolo"))->setChecked(true);
    typeText(child<QLineEdit>(&screen, QStringLiteral("txtprotocolo")), QStringLiteral("42"));
    pages = previewPages(&screen, "btnok");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Boletim: 26"))) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Total de Amostras: 1")));

    // The period 6–8 May includes both ends, giving bulletins 25 and 26 in that order. District
    // 3000's bulletin 25, also collected on 6 May, makes no third page.
    child<QRadioButton>(&screen, QStringLiteral("radioperiodo"))->setChecked(true);
    child<QDateEdit>(&screen, QStringLiteral("txtdataini"))->setDate(may(6));
    child<QDateEdit>(&screen, QStringLiteral("txtdatafim"))->setDate(may(8));
    pages = previewPages(&screen, "btnok");
    ASSERT_EQ(pages.size(), 2) << "both days of the period count";
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Boletim: 25")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Boletim: 26")));
    // None of the three prints leaves any message.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
}

// The period's end typed with its year one digit short, then Ok: the date typed is told as no
// date, never replaced in silence by the one shown before; nothing is printed and the focus stays
// in the date for a retype, which the next digits make.
TEST_P(BulletinPrinting, AHalfTypedPeriodDateIsToldAndNothingPrinted)
{
    namespace kb = vetra::test;
    TfrmBoletins screen;
    show(screen);
    auto *fim = periodEnd(&screen);
    // The date shown before typing is kept, to check it is still there after the refusal.
    const QDate shown = fim->date();
    // Clicked on its day.
    kb::click(fim, QPoint(fim->fontMetrics().horizontalAdvance(QLatin1Char('0')), fim->height() / 2));
    // Seven digits fill 10/12/202, leaving the year one digit short.
    kb::type(fim, QStringLiteral("1012202"));
    EXPECT_TRUE(previewPages(&screen, "btnok").isEmpty()) << "no preview";
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("'10/12/202' não é uma data válida")});
    EXPECT_EQ(fim->date(), shown);
    EXPECT_TRUE(vetra::test::readyForRetype(fim));
    // No bulletin gets a print date (emirelat) from the refused Ok.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041 where emirelat is not null")), 0);
    // Typing without a widget goes to the focused widget. It reaches fim only because the focus
    // stayed there: 31122030 gives 31 Dec 2030.
    kb::type(QStringLiteral("31122030"));
    EXPECT_EQ(fim->date(), QDate(2030, 12, 31));
}

// An impossible date typed whole into the period is told as one typed half is: the box names it,
// the date shown before stays, and the focus is in the date with its first section selected for a
// retype, which the next digits make. Ok then prints nothing until the period is put right.
TEST_P(BulletinPrinting, AnImpossibleWholeDateIsToldAndTheFocusStaysInItForARetype)
{
    namespace kb = vetra::test;
    TfrmBoletins screen;
    show(screen);
    auto *fim = periodEnd(&screen);
    const QDate shown = fim->date();
    // February has no 31st. The message comes while typing, without pressing Ok.
    kb::type(fim, QStringLiteral("31022026"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    EXPECT_EQ(fim->date(), shown);
    ASSERT_EQ(QApplication::focusWidget(), fim);
    EXPECT_TRUE(vetra::test::readyForRetype(fim));
    kb::type(QStringLiteral("08052024"));
    EXPECT_EQ(fim->date(), may(8));
}

TEST_P(BulletinPrinting, CentralUserWithoutDistrictPrintsNothing)
{
    auto &s = vetra::framework::session();
    // 0 makes the session a user without a district.
    s.vIndDistrito = 0;
    TfrmBoletins screen;
    show(screen);
    auto *districts = child<QComboBox>(&screen, QStringLiteral("cbxdistrito"));
    EXPECT_TRUE(districts->isEnabled());
    EXPECT_EQ(districts->currentIndex(), -1);
    typeText(child<QLineEdit>(&screen, QStringLiteral("txtboletim")), QStringLiteral("25"));
    QStringList pages = previewPages(&screen, "btnok");
    // A preview still opens, but with no bulletin 25, since no district is chosen.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("Boletim: 25")));

    // Index 3 is district 3000, whose bulletin 25 was inserted in SetUp.
    districts->setCurrentIndex(3);
    pages = previewPages(&screen, "btnok");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Distrito: 3000"))) << pages.at(0).toStdString();
}

TEST_P(BulletinPrinting, RefusalsPrintNothing)
{
    struct Case
    {
        const char *radio;
        const char *button;
        bool reversePeriod;
        const char *message;
        const char *focus;
    };
    // Each case gives the mode, the Ok button, whether to reverse the dates, the expected Info
    // message and the widget that must end with the focus. The bulletin cases leave their number
    // empty.
    const Case cases[] = {
        {"radioboletim", "btnok", false, "Boletim Inválido", "txtboletim"},
        {"radioprotocolo", "btnok", false, "Protocolo Inválido", "txtprotocolo"},
        {"radioperiodo", "btnok", true, "Data Inicial não pode ser maior que a Data Final", "txtdatafim"},
        {"radioboletimp", "btnokp", false, "Boletim Inválido", "txtboletimp"},
        {"radioperiodop", "btnokp", true, "Data Inicial não pode ser maior que a Data Final", "txtdatainip"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh screen for each case keeps one case's mode and dates from carrying into the
        // next.
        TfrmBoletins screen;
        show(screen);
        child<QRadioButton>(&screen, QString::fromLatin1(c.radio))->setChecked(true);
        // The print-date box is checked in every case, so a refused pending print that went on
        // anyway would write emirelat; the count at the end would then show it.
        child<QCheckBox>(&screen, QStringLiteral("chkboletimp"))->setChecked(true);
        if (c.reversePeriod) {
            // Both period pairs get a start of 9 May after an end of 8 May.
            for (const char *pair : {"txtdataini", "txtdatainip"})
                child<QDateEdit>(&screen, QString::fromLatin1(pair))->setDate(may(9));
            for (const char *pair : {"txtdatafim", "txtdatafimp"})
                child<QDateEdit>(&screen, QString::fromLatin1(pair))->setDate(may(8));
        }
        // Clearing drops messages from earlier cases, so only this case's message is compared.
        recorder->clear();
        EXPECT_TRUE(previewPages(&screen, c.button).isEmpty()) << "no preview";
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(screen.focusWidget(), child<QWidget>(&screen, QString::fromLatin1(c.focus)));
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041 where emirelat is not null")), 0);
    }
}

TEST_P(BulletinPrinting, PendingSamplesAndTheirPrintDate)
{
    // Not worked bulletins 30 (area 7, AM) and 31 (area 7, CE), 32 of the previous inquiry.
    addPrinted({3, district, 30}, may(10), 1, 7, 0);
    // The pending lines have an empty dog name and reasons 3 and 4.
    addLine({3, district, 30}, QStringLiteral("2A30"), QStringLiteral("ANA"), QString(), 3);
    addLine({3, district, 30}, QStringLiteral("2B30"), QStringLiteral("BIA"), QString(), 4);
    addPrinted({3, district, 31}, may(12), 1, 7, 0);
    // Bulletin 31 is moved to category CE, so the two categories list different bulletins.
    execSql(db(), QStringLiteral("update zk740041 set catboletim = 'CE' where numboletim = 31"));
    addLine({3, district, 31}, QStringLiteral("2A31"), QStringLiteral("CAIO"), QString(), 3);
    // Inquiry 2's bulletin 30 shares the date, area, category and reason 3. Only numinca keeps
    // 2C30 out of the list and the report.
    addPrinted({2, district, 30}, may(10), 1, 7, 0);
    addLine({2, district, 30}, QStringLiteral("2C30"), QStringLiteral("VELHO"), QString(), 3);

    TfrmBoletins screen;
    show(screen);
    auto *reason = child<QComboBox>(&screen, QStringLiteral("cbxmotrecu"));
    auto *category = child<QComboBox>(&screen, QStringLiteral("cbxcatbole"));
    auto *area = child<QLineEdit>(&screen, QStringLiteral("txtareabra"));

    // No reason, or no area: the conversion message, nothing listed.
    typeText(area, QStringLiteral("7"));
    // Area 7 is typed but no reason is chosen, which gives one Error and an empty grid.
    click(&screen, "btnverificarp");
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_TRUE(gridCodes(&screen).isEmpty());
    // Index 2 is chosen here, and the area is cleared to get the same Error from the other side.
    reason->setCurrentIndex(2);
    area->clear();
    recorder->clear();
    click(&screen, "btnverificarp");
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    // No category: an empty list.
    typeText(area, QStringLiteral("7"));
    recorder->clear();
    click(&screen, "btnverificarp");
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(gridCodes(&screen).isEmpty());

    // Category 0 lists only 2A30. 2B30, with reason 4, stays out, so index 2 of the reason combo
    // matches reason 3. Category 1 lists CE bulletin 31's 2A31.
    category->setCurrentIndex(0);
    click(&screen, "btnverificarp");
    EXPECT_EQ(gridCodes(&screen), QStringList{QStringLiteral("2A30")});
    category->setCurrentIndex(1);
    click(&screen, "btnverificarp");
    EXPECT_EQ(gridCodes(&screen), QStringList{QStringLiteral("2A31")});

    // The pending report of the period, with the print date registered.
    child<QRadioButton>(&screen, QStringLiteral("radioperiodop"))->setChecked(true);
    child<QDateEdit>(&screen, QStringLiteral("txtdatainip"))->setDate(may(10));
    child<QDateEdit>(&screen, QStringLiteral("txtdatafimp"))->setDate(may(12));
    child<QCheckBox>(&screen, QStringLiteral("chkboletimp"))->setChecked(true);
    const QStringList pages = previewPages(&screen, "btnokp");
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{QStringLiteral("Data de impressão registrada para os boletins pendentes")});
    ASSERT_EQ(pages.size(), 2);
    // Each pending row ends with the sample code and its reason. Unlike the bulletin report, there
    // is no total line.
    for (const char *expected : {"Boletim de Inquérito Canino - Pendências", "Boletim: 30", "Visita: 10/05/2024",
                                 "Proprietário", "Motivo", "ANA RUA DAS FLORES 100 2A30 3", "BIA RUA DAS FLORES 100 2B30 4"})
        EXPECT_TRUE(pages.at(0).contains(QString::fromUtf8(expected))) << expected << "\n" << pages.at(0).toStdString();
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("VELHO")));
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("Total de Amostras")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Boletim: 31")));

    // Registered for the inquiry's bulletins of the period only, worked or not.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select numinca, numboletim from zk740041 where emirelat is not null "
                                          "order by numinca, numboletim")),
              (QList<QVariantList>{{3, 30}, {3, 31}}));
    // The registered print date is today's date, whatever time part it carries.
    const QDate printed = rowsOf(db(), QStringLiteral("select emirelat from zk740041 where numboletim = 30 and numinca = 3"))
                              .value(0)
                              .value(0)
                              .toDateTime()
                              .date();
    EXPECT_EQ(printed, QDate::currentDate());
    // The same reason and category now list nothing, because both bulletins carry a print date.
    click(&screen, "btnverificarp");
    EXPECT_TRUE(gridCodes(&screen).isEmpty()) << "printed bulletins are no longer pending";
}

TEST_P(BulletinPrinting, PendingReportOfOneBulletinWithoutRegistering)
{
    addPrinted({3, district, 30}, may(10), 1, 7, 0);
    addLine({3, district, 30}, QStringLiteral("2A30"), QStringLiteral("ANA"), QString(), 5);
    TfrmBoletins screen;
    show(screen);
    // With the box unchecked, bulletin 30 prints with its reason 5, and no print date is written.
    typeText(child<QLineEdit>(&screen, QStringLiteral("txtboletimp")), QStringLiteral("30"));
    QStringList pages = previewPages(&screen, "btnokp");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("2A30 5")));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041 where emirelat is not null")), 0);

    // A worked bulletin prints nothing, but its print date is registered when asked.
    child<QLineEdit>(&screen, QStringLiteral("txtboletimp"))->setText(QStringLiteral("25"));
    child<QCheckBox>(&screen, QStringLiteral("chkboletimp"))->setChecked(true);
    pages = previewPages(&screen, "btnokp");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("Boletim: 25")));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Data de impressão do boletim pendente registrado")});
    // The count keys on inquiry, bulletin and district, so only inquiry 3's bulletin 25 of
    // district 2000 counts.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041 where emirelat is not null and numinca = 3 and "
                                   "numboletim = 25 and numdistrito = 2000")),
              1);
}

TEST_P(BulletinPrinting, SummaryShowsProtocolReceptionAndResults)
{
    // Protocol 41, dated 9 May, is the protocol addPrinted gave bulletin 25.
    execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto) values (3, 41, 2000, :d)"),
            {{QStringLiteral("d"), QDateTime(may(9), QTime(10, 0))}});
    execSql(db(), QStringLiteral("update zk740041 set codlab = '2MA0001' where numinca = 3 and numdistrito = 2000 and "
                                 "numboletim = 25"));
    // Lab code '2MA0001' is received on 11 May, which is expected as txtdatlabo.
    execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca, dtcodlab) values ('2MA0001', 3, :d)"),
            {{QStringLiteral("d"), QDateTime(may(11), QTime(8, 0))}});
    // Only 2A25 gets a confirmed PO result, so only the first grid row is coloured.
    execSql(db(), QStringLiteral("update zk740042 set resultamostra = 'PO', confamostra = 'OK' where codamostra = '2A25'"));

    // The summary is built for bulletin 25. It shows inquiry 3's two lines, not inquiry 2's 2A25.
    TfrmResumoBoletim summary(25);
    show(summary);
    EXPECT_EQ(summary.windowTitle(), QStringLiteral("Resumo - ULQX0019"));
    const auto text = [&](const char *name) { return child<QLineEdit>(&summary, QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("txtnumbole"), QStringLiteral("25"));
    EXPECT_EQ(text("txtnumprot"), QStringLiteral("41"));
    EXPECT_EQ(text("txtdatprot"), QStringLiteral("09/05/2024"));
    EXPECT_EQ(text("txtcodlabo"), QStringLiteral("2MA0001"));
    EXPECT_EQ(text("txtdatlabo"), QStringLiteral("11/05/2024"));
    auto *grid = child<vetra::ui::DbGrid>(&summary, QStringLiteral("DBGrid1"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("2A25"));
    // Confirmed PO is red (see rowColor below). 2B25 has no result and gets no background colour.
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>().isValid());

    // Without protocol nor laboratory code the dates stay empty.
    TfrmResumoBoletim other(26);
    // The protocol is nulled after this screen is built but before it is shown, and the empty
    // txtnumprot is expected. Bulletin 26 has no lab code, so txtdatlabo stays empty too.
    execSql(db(), QStringLiteral("update zk740041 set numproto = null where numboletim = 26"));
    show(other);
    EXPECT_EQ(child<QLineEdit>(&other, QStringLiteral("txtnumprot"))->text(), QString());
    EXPECT_EQ(child<QLineEdit>(&other, QStringLiteral("txtdatprot"))->text(), QString());
    EXPECT_EQ(child<QLineEdit>(&other, QStringLiteral("txtdatlabo"))->text(), QString());
}

TEST(BulletinSummaryColours, ConfirmedResultsOnly)
{
    // Only a confirmation of "OK" gives a colour: PO is red, NE is pure green, MO and IN are
    // yellow. An empty confirmation or an unknown result gives an invalid QColor.
    const struct
    {
        const char *conf;
        const char *result;
        QColor colour;
    } cases[] = {
        {"OK", "PO", QColor(Qt::red)},    {"OK", "NE", QColor(0, 255, 0)}, {"OK", "MO", QColor(Qt::yellow)},
        {"OK", "IN", QColor(Qt::yellow)}, {"", "PO", QColor()},           {"OK", "XX", QColor()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.conf) + "/" + c.result);
        EXPECT_EQ(TfrmResumoBoletim::rowColor(QString::fromLatin1(c.conf), QString::fromLatin1(c.result)), c.colour);
    }
    // DV gives some valid colour; which one is not checked.
    EXPECT_TRUE(TfrmResumoBoletim::rowColor(QStringLiteral("OK"), QStringLiteral("DV")).isValid());
}

TEST_P(BulletinPrinting, OpensThroughTheRegistry)
{
    vetra::framework::ScreenRegistry registry;
    vetra::canine_survey::registerPrintingScreens(registry);
    QString caption;
    // The handler is set before open because the screen is shown as a modal while open runs.
    whenModalShown([&](QWidget *modal) { caption = modal->windowTitle(); });
    // registerPrintingScreens puts TfrmBoletins in the registry, and open finds it by that name
    // with no parent.
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmBoletins"), nullptr));
    EXPECT_EQ(caption, QStringLiteral("ULQX0006 - Boletins"));
}

// Each engine from allEngines runs the whole suite, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, BulletinPrinting, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
