// Result sheets by bulletin or protocol: what is read for each choice, the pages of the sheet,
// and screen 032 through its widgets, on both engines.

#include "support/CanineFixture.h"
#include "support/PrintedWords.h"
#include "support/ScreenTest.h"
#include "support/FocusedForRetype.h"

#include "framework/Session.h"
#include "lab_intake/records/tracking/TrackingSheets.h"
#include "lab_intake/sheets/TfrmEnvelopes.h"
#include "lab_intake/sheets/TfrmRelat0017.h"
#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using vetra::lab_intake::ResultSheets;
using vetra::lab_intake::SheetChoice;

namespace {

// Inquiry 12: protocol 5 holds bulletins 101 (serum: 3A101 REX, 3B101 LUA), 102 (filter paper:
// 3A102 BOB) and 103 (no samples) of district 3000, and bulletin 101 of district 4000 (4A101
// ZECA); bulletin 105 of 3000 is in no protocol; protocol 6 exists without bulletins. Inquiry 13
// has its own protocol 5 with bulletin 101 of 3000 (3A101 VELHO).
class SheetsDbTest : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The screens read the inquiry from the session. That is why their protocol-5 prints show
        // inquiry 12's dogs and never VELHO, which belongs to inquiry 13's protocol 5.
        vetra::framework::session().vNumInca = QStringLiteral("12");
        protocol(12, 5);
        protocol(12, 6);
        protocol(13, 5);
        // tipomat 1 shows as "Soro" and 0 as "Pepel Filtro" in the expected sheets. Only bulletin
        // 101 is serum, and it is the first of protocol 5.
        bulletin(12, 3000, 101, 5, 1);
        // 3B101 is inserted before 3A101, yet the sheets list 3A101 first, so samples come out in
        // code order, not insert order.
        sample(12, 3000, 101, QStringLiteral("3B101"), QStringLiteral("LUA"));
        sample(12, 3000, 101, QStringLiteral("3A101"), QStringLiteral("REX"));
        bulletin(12, 3000, 102, 5, 0);
        sample(12, 3000, 102, QStringLiteral("3A102"), QStringLiteral("BOB"));
        bulletin(12, 3000, 103, 5, 0);
        bulletin(12, 4000, 101, 5, 0);
        sample(12, 4000, 101, QStringLiteral("4A101"), QStringLiteral("ZECA"));
        // An empty QVariant protocol leaves bulletin 105 outside every protocol.
        bulletin(12, 3000, 105, {}, 0);
        sample(12, 3000, 105, QStringLiteral("3A105"), QStringLiteral("NINA"));
        bulletin(13, 3000, 101, 5, 0);
        sample(13, 3000, 101, QStringLiteral("3A101"), QStringLiteral("VELHO"));
    }
    void protocol(int numinca, int numproto)
    {
        execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto) values (:i, :p)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("p"), numproto}});
    }
    // Adds the bulletin under its protocol and then sets its material type and a collection date
    // of 9 March 2026. The page prints that date as "09/03/2026".
    void bulletin(int numinca, int district, int number, const QVariant &numproto, int tipomat)
    {
        addBulletin({numinca, district, number}, numproto);
        execSql(db(),
                QStringLiteral("update zk740041 set tipomat = :t, dtcoleta = :c where numinca = :i and numdistrito = :d "
                               "and numboletim = :b"),
                {{QStringLiteral("t"), tipomat},
                 {QStringLiteral("c"), QDateTime(QDate(2026, 3, 9), QTime(0, 0))},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
    }
    // Names the dog of one sample, found by inquiry, district and sample code.
    void sample(int numinca, int district, int number, const QString &code, const QString &dog)
    {
        addSample({numinca, district, number}, code);
        execSql(db(), QStringLiteral("update zk740042 set nomecao = :n where numinca = :i and numdistrito = :d and codamostra = :c"),
                {{QStringLiteral("n"), dog}, {QStringLiteral("i"), numinca}, {QStringLiteral("d"), district},
                 {QStringLiteral("c"), code}});
    }
};

// The sheets as "<district>/<bulletin>: code name, ..." lines and the material description.
QStringList summary(const ResultSheets &sheets)
{
    QStringList out{QStringLiteral("material: ") + sheets.txtdescmat};
    for (const auto &b : sheets.bulletins) {
        QStringList samples;
        for (const auto &s : b.samples)
            samples << s.codamostra + QLatin1Char(' ') + s.nomecao;
        // A bulletin without samples still gets a line, ending in ": ", as with "3000/103 prot 5:
        // ".
        out << QStringLiteral("%1/%2 prot %3: ").arg(b.numdistrito).arg(b.numboletim).arg(b.numproto) + samples.join(QStringLiteral(", "));
    }
    return out;
}

class SheetsRecords : public SheetsDbTest
{
};

TEST_P(SheetsRecords, WhatEachChoiceReads)
{
    struct Case
    {
        const char *what;
        SheetChoice choice;
        int district;
        int number;
        QStringList expected;
    };
    // A bulletin choice reads one bulletin by district and number; one in no protocol yields no
    // bulletins and an empty material. A protocol choice reads every bulletin of that district in
    // the protocol, by number, and takes the material from the first, so protocol 5 of 3000 reads
    // as serum.
    const Case cases[] = {
        {"a serum bulletin", SheetChoice::Bulletin, 3000, 101,
         {"material: Soro", "3000/101 prot 5: 3A101 REX, 3B101 LUA"}},
        {"a filter-paper bulletin", SheetChoice::Bulletin, 3000, 102, {"material: Pepel Filtro", "3000/102 prot 5: 3A102 BOB"}},
        {"a bulletin in no protocol", SheetChoice::Bulletin, 3000, 105, {"material: "}},
        {"the same bulletin number of another district", SheetChoice::Bulletin, 4000, 101,
         {"material: Pepel Filtro", "4000/101 prot 5: 4A101 ZECA"}},
        {"a protocol, its first bulletin on serum", SheetChoice::Protocol, 3000, 5,
         {"material: Soro", "3000/101 prot 5: 3A101 REX, 3B101 LUA", "3000/102 prot 5: 3A102 BOB", "3000/103 prot 5: "}},
        {"the protocol's bulletins of another district", SheetChoice::Protocol, 4000, 5,
         {"material: Pepel Filtro", "4000/101 prot 5: 4A101 ZECA"}},
        {"a protocol without bulletins", SheetChoice::Protocol, 3000, 6, {"material: "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The inquiry is passed as 12, so inquiry 13's protocol 5 never appears.
        EXPECT_EQ(summary(vetra::lab_intake::readResultSheets(db(), c.choice, 12, c.district, c.number)), c.expected);
    }
}

TEST_P(SheetsRecords, OnePagePerBulletinWithItsOwnCount)
{
    const ResultSheets sheets = vetra::lab_intake::readResultSheets(db(), SheetChoice::Protocol, 12, 3000, 5);
    const vetra::report::PageModel model = TfrmRelat0017::layout(sheets);
    // Protocol 5 of district 3000 has bulletins 101, 102 and 103, giving one page each, including
    // the empty 103.
    ASSERT_EQ(model.pageCount(), 3);
    const QSizeF size = model.pageSizeMm();
    // Portrait, with a width of about 215.9 mm.
    EXPECT_LT(size.width(), size.height());
    EXPECT_NEAR(size.width(), 215.9, 0.5);
    // Per-page sample counts: bulletin 101 has 2, 102 has 1 and 103 has 0.
    const char *const counts[] = {"QTE 2", "QTE 1", "QTE 0"};
    const char *const bulletins[] = {"101", "102", "103"};
    for (int p = 0; p < 3; ++p) {
        const QString text = model.pageText(p);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("VETRA - LABORATÓRIO DE ZOONOSES - Diagnóstico Laboratorial de Leishmaniose")));
        EXPECT_TRUE(text.contains(QStringLiteral("Boletim: ") + QString::fromLatin1(bulletins[p])));
        EXPECT_TRUE(text.contains(QStringLiteral("Soro")));
        EXPECT_TRUE(text.contains(QString::fromLatin1(counts[p])));
        EXPECT_TRUE(text.contains(QStringLiteral("Data da Coleta: 09/03/2026")));
        EXPECT_TRUE(text.contains(QStringLiteral("COD NOME CAO RESULTADO OBSERVAÇÃO")));
        EXPECT_TRUE(text.contains(QStringLiteral("Responsável Liberação KOLVA / Data:")));
    }
    EXPECT_TRUE(model.pageText(0).contains(QStringLiteral("3A101 REX Het Mof Corrig")));
    // Each page lists only its own bulletin's samples.
    EXPECT_FALSE(model.pageText(1).contains(QStringLiteral("3A101")));
    EXPECT_TRUE(model.pageText(1).contains(QStringLiteral("3A102 BOB")));
    // The empty bulletin's one blank line still carries the quality marks.
    EXPECT_TRUE(model.pageText(2).contains(QStringLiteral("Het Mof Corrig")));
}

TEST_P(SheetsRecords, ADogNameAsLongAsTheFieldTakesWrapsLeftOfTheResultBox)
{
    // Six copies of "DUQUESA MARGARIDA " cut to 100 characters: five whole copies plus "DUQUESA
    // MA". The name has no trailing space and holds MARGARIDA five times.
    const QString name = QStringLiteral("DUQUESA MARGARIDA ").repeated(6).left(100);
    ASSERT_EQ(name.size(), 100);
    // Code 3A100 sorts just before 3A101, so this long line sits right above 3A101's.
    sample(12, 3000, 101, QStringLiteral("3A100"), name);
    const ResultSheets sheets = vetra::lab_intake::readResultSheets(db(), SheetChoice::Bulletin, 12, 3000, 101);
    const vetra::report::PageModel model = TfrmRelat0017::layout(sheets);
    ASSERT_EQ(model.pageCount(), 1);

    const vetra::report::PageItem *drawn = nullptr;
    const vetra::report::PageItem *next = nullptr;
    QList<QRectF> boxes;
    // Items are scanned in page order. Every box met after the long name's text and before 3A101's
    // code belongs to the long name's row.
    for (const vetra::report::PageItem &item : model.items(0)) {
        if (item.kind == vetra::report::PageItem::Kind::Text && item.text.startsWith(QStringLiteral("DUQUESA")))
            drawn = &item;
        if (item.kind == vetra::report::PageItem::Kind::Text && item.text == QStringLiteral("3A101"))
            next = &item;
        if (item.kind == vetra::report::PageItem::Kind::Box && drawn && !next)
            boxes << item.rect; // the boxes of the long name's line
    }
    ASSERT_TRUE(drawn && next);
    ASSERT_EQ(boxes.size(), 5);
    // Whole and at full size, on lines that end before the "RESULTADO" box; the next sample's
    // line starts under it.
    EXPECT_EQ(drawn->drawnText, drawn->text);
    EXPECT_EQ(drawn->drawnFont, drawn->font);
    // Every line break stands in for a space, so rejoining the lines gives back the whole trimmed
    // name.
    EXPECT_EQ(QString(drawn->text).replace(QLatin1Char('\n'), QLatin1Char(' ')), name.trimmed());
    // More than one break means the name spans at least three lines.
    EXPECT_GT(drawn->text.count(QLatin1Char('\n')), 1);
    // The wrapped text must end at least kTextGap left of the first box; the 1e-6 absorbs
    // floating-point rounding.
    EXPECT_LE(drawn->drawnRect.right(), boxes.at(0).left() - vetra::report::kTextGap + 1e-6);
    EXPECT_GE(next->rect.top(), drawn->drawnRect.bottom());
    EXPECT_TRUE(vetra::report::textCollisions(model).isEmpty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("envelope.pdf"));
    ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
    // Rendering to PDF must place every word where the model put it, with no ellipsis and all five
    // MARGARIDA printed, so nothing was cut.
    EXPECT_EQ(vetra::test::misplacedWords(model, pdf).join(QLatin1Char('\n')), QString());
    const QStringList printed = vetra::test::pdfPageTexts(pdf);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_FALSE(printed.first().contains(QChar(0x2026)));
    EXPECT_EQ(printed.first().count(QStringLiteral("MARGARIDA")), name.count(QStringLiteral("MARGARIDA")));
}

// Runs once per engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SheetsRecords, vetra::test::allEngines(), vetra::test::engineName);

class EnvelopesScreen : public SheetsDbTest
{
protected:
    static void show(QWidget &screen)
    {
        screen.show();
        // Waits until the window is active so the focus and clicks below reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return vetra::test::child<T>(screen, QString::fromLatin1(name));
    }
    // Clicks Ok with the number typed under the option; the preview's pages, or nullopt when none
    // was shown.
    std::optional<QStringList> print(QWidget *screen, bool byBulletin, const QString &typed)
    {
        // Picks the option whose edit will be typed into; the edits are found by object name.
        w<QRadioButton>(screen, byBulletin ? "radioboletim" : "radioprotocolo")->setChecked(true);
        auto *edit = w<QLineEdit>(screen, byBulletin ? "txtboletim" : "txtprotocolo");
        // Clearing first keeps a previous case's number from being sent with the new one.
        edit->clear();
        typeText(edit, typed);
        std::optional<QStringList> pages;
        // Clicks Ok and looks at each modal window it opens. Only a report preview fills pages, so
        // any other modal leaves the result as nullopt.
        vetra::test::modalDuring([&] { QTest::mouseClick(w<QPushButton>(screen, "btnok"), Qt::LeftButton); },
                                 [&](QWidget *modal) {
                                     if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
                                         QStringList texts;
                                         for (int p = 0; p < preview->model().pageCount(); ++p)
                                             texts << preview->model().pageText(p);
                                         pages = texts;
                                     }
                                 });
        return pages;
    }
};

TEST_P(EnvelopesScreen, EmptyNumbersAreRefused)
{
    TfrmEnvelopes screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("032 - ULQX0018 - Envelopes"));
    // The screen opens with the bulletin option selected.
    EXPECT_TRUE(w<QRadioButton>(&screen, "radioboletim")->isChecked());
    const std::tuple<bool, const char *, const char *> cases[] = {{true, "Boletim Inválido", "txtboletim"},
                                                                  {false, "Protocolo Inválido", "txtprotocolo"}};
    for (const auto &[byBulletin, message, edit] : cases) {
        recorder->clear();
        // Focus is moved to Ok first, so the edit being ready afterwards comes from how the screen
        // handles the refusal.
        w<QPushButton>(&screen, "btnok")->setFocus();
        EXPECT_FALSE(print(&screen, byBulletin, QString()).has_value());
        // Each empty number gives exactly one message, named for the chosen option.
        EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(message)});
        EXPECT_TRUE(vetra::test::readyForRetype(QString::fromLatin1(edit)));
    }
}

TEST_P(EnvelopesScreen, ANumberThatIsNotANumberPrintsNothing)
{
    TfrmEnvelopes screen;
    show(screen);
    // "1O1" has a letter O where a digit belongs, so nothing prints and the single message quotes
    // the typed text.
    EXPECT_FALSE(print(&screen, true, QStringLiteral("1O1")).has_value());
    ASSERT_EQ(recorder->texts().size(), 1);
    EXPECT_TRUE(recorder->texts().first().contains(QStringLiteral("1O1")));
    // The number is there to be typed again.
    EXPECT_TRUE(vetra::test::readyForRetype(QStringLiteral("txtboletim")));
}

TEST_P(EnvelopesScreen, ACentralUserPrintsTheChosenDistrict)
{
    TfrmEnvelopes screen;
    show(screen);
    // With no district set in the session, the user may pick any district. Index 0 is the centre
    // and index 4 is district 4000.
    auto *district = w<QComboBox>(&screen, "cbxdistrito");
    EXPECT_TRUE(district->isEnabled());
    EXPECT_EQ(district->itemText(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_EQ(district->itemText(4), QStringLiteral("4000 - D. S. OESTE"));
    district->setCurrentIndex(4);
    const std::optional<QStringList> pages = print(&screen, false, QStringLiteral("5"));
    ASSERT_TRUE(pages.has_value());
    ASSERT_EQ(pages->size(), 1);
    // Protocol 5 of district 4000 has only bulletin 101, so one page holds ZECA and no message is
    // shown.
    EXPECT_TRUE(pages->first().contains(QStringLiteral("4A101 ZECA")));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(EnvelopesScreen, ADistrictUserPrintsOnlyItsOwnDistrict)
{
    // District index 3 in the session ties the user to district 3000.
    vetra::framework::session().vIndDistrito = 3;
    TfrmEnvelopes screen;
    show(screen);
    auto *district = w<QComboBox>(&screen, "cbxdistrito");
    EXPECT_FALSE(district->isEnabled());
    EXPECT_EQ(district->currentText(), QStringLiteral("3000 - D. S. LESTE"));
    // The combo is changed in code to 4000 while disabled; the print still uses 3000.
    district->setCurrentIndex(4); // moved behind the user's back
    const std::optional<QStringList> pages = print(&screen, false, QStringLiteral("5"));
    ASSERT_TRUE(pages.has_value());
    // Protocol 5 of 3000 gives its three bulletin pages and none of district 4000's samples.
    ASSERT_EQ(pages->size(), 3);
    EXPECT_FALSE(pages->join(QLatin1Char('\n')).contains(QStringLiteral("ZECA")));
    EXPECT_TRUE(pages->at(0).contains(QStringLiteral("3A101 REX")));
}

// Runs the screen tests once per engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, EnvelopesScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
