// The bulletin and sample look-ups, the laboratory result list and the sample-control charts
// through their widgets on both engines: the look-ups' colour rules and criterion check, the
// workbook's cells read back, and the charts' series for a small month.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"

#include "lab_intake/lookups/ResultColours.h"
#include "lab_intake/lookups/TfrmConsulta.h"
#include "lab_intake/lookups/TfrmConsultaDetalhe.h"
#include "lab_intake/lookups/TfrmVerAmostra.h"
#include "lab_intake/lookups/TfrmVerificaBoletim.h"
#include "lab_intake/records/tracking/SampleControlLookup.h"
#include "lab_intake/result_list/TfrmSelRelLab.h"
#include "lab_intake/sample_control/TfrmDesempenhoDistrito.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/chart/ChartView.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;

namespace {

// Pure green, the colour expected for a negative result; it is kept apart because the palette's
// named colours are not used for it.
const QColor kLime(0, 255, 0);

// Fixture for the look-up, result-list and chart screens, run once per database engine through the
// parameterised suite at the end of the file.
class IntakeLookups : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // Logs in as a district supervisor, which is where the bulletin look-up's locked district
        // box gets its text.
        vetra::test::logIn(77, QStringLiteral("DISTRITO"), QString::number(kDistrict), QStringLiteral("3000 - D. S. LESTE"),
                           QStringLiteral("SUP"));
        auto &s = vetra::framework::session();
        s.vNridedis2 = QString::number(kDistrict);
        // All three inquiry slots point at the current inquiry, so every screen here filters by
        // it.
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(kInca);
        // Two inquiry rows, the current one and the one before it. Each test then seeds look-alike
        // data in the older inquiry to prove it stays out of the results.
        for (int i : {kInca - 1, kInca})
            execSql(db(), QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (:i, :a)"),
                    {{QStringLiteral("i"), i}, {QStringLiteral("a"), QString::number(2014 + i)}});
    }
    void TearDown() override
    {
        // Resets the screen registry so screens opened in one test do not leak into the next.
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        CanineDbTest::TearDown();
    }
    // A bulletin whose samples take the results given ("PO", "NE OK" for a confirmed one, ...).
    void bulletin(int numinca, int district, int number, const QStringList &results, const QVariant &numproto = {},
                  const QVariant &codlab = {}, const QDate &delivery = {})
    {
        // The bulletin is created first, and the collection and delivery dates and the material
        // are then set in one update. An invalid delivery leaves both dates null; material 0 reads
        // as filter paper in the detail screen.
        const vetra::canine_survey::BulletinKey k{numinca, district, number};
        addBulletin(k, numproto, {}, codlab);
        execSql(db(),
                QStringLiteral("update zk740041 set dtcoleta = :d, dtentrega = :d, tipomat = 0 where numinca = :i and "
                               "numdistrito = :t and numboletim = :b"),
                {{QStringLiteral("d"), delivery.isValid() ? QVariant(QDateTime(delivery, QTime(0, 0))) : QVariant()},
                 {QStringLiteral("i"), numinca}, {QStringLiteral("t"), district}, {QStringLiteral("b"), number}});
        // One sample per entry of results, each entry in the same order as its index.
        for (int i = 0; i < results.size(); ++i) {
            // Sample code is the district's thousands digit, then the inquiry number, then
            // number*10+i. For example, in district 3000, bulletin 15's third sample (i=2) ends in
            // 152.
            const QString code = QStringLiteral("%1%2%3").arg(district / 1000).arg(numinca).arg(number * 10 + i);
            addSample(k, code);
            // Splits an entry such as "NE OK" into the result and the confirmation mark. "PO"
            // gives no mark, and "" leaves the result null.
            const QStringList parts = results.at(i).split(QLatin1Char(' '));
            // Owner name "DONO <code>", dog "REX" and address number 100+i give the consulta
            // screen's criteria one distinct value per sample. The second sample's 101 is what the
            // address search finds.
            execSql(db(),
                    QStringLiteral("update zk740042 set resultamostra = :r, confamostra = :c, nompropri = :o, nomecao = 'REX', "
                                   "numendprop = :n where numinca = :i and numdistrito = :t and numboletim = :b and codamostra = :a"),
                    {{QStringLiteral("r"), parts.value(0).isEmpty() ? QVariant() : QVariant(parts.value(0))},
                     {QStringLiteral("c"), parts.size() > 1 ? QVariant(parts.value(1)) : QVariant()},
                     {QStringLiteral("o"), QStringLiteral("DONO %1").arg(code)},
                     {QStringLiteral("n"), 100 + i},
                     {QStringLiteral("i"), numinca},
                     {QStringLiteral("t"), district},
                     {QStringLiteral("b"), number},
                     {QStringLiteral("a"), code}});
        }
    }
    // A protocol row dated 4 May 2026; the detail screen shows that date back.
    void protocolRow(int numinca, int numproto, int district)
    {
        execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto) values (:i, :p, :d, :t)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("p"), numproto}, {QStringLiteral("d"), district},
                 {QStringLiteral("t"), QDateTime(QDate(2026, 5, 4), QTime(0, 0))}});
    }
    // A laboratory code row dated 6 May 2026, shown back as dtcodlab in the detail screen.
    void codeRow(int numinca, const QString &code)
    {
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca, dtcodlab) values (:c, :i, :t)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("i"), numinca}, {QStringLiteral("t"), QDateTime(QDate(2026, 5, 6), QTime(0, 0))}});
    }

    static void show(QWidget &screen)
    {
        screen.show();
        // Waits for activation so that later clicks and key events reach the window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    static void click(QWidget *screen, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Each grid row as its first column's text and the row's background ("" for the default).
    static QStringList rowsWithColours(vetra::ui::DbGrid *grid, int textColumn = 1)
    {
        // Reads the background from column 0 and the text from textColumn, so a row's colour is
        // checked however the text columns are laid out.
        QStringList out;
        QAbstractItemModel *model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            // A null background means the default colour, which is written as an empty colour name
            // after '='.
            const QVariant brush = model->index(r, 0).data(Qt::BackgroundRole);
            out << model->index(r, textColumn).data().toString() + QLatin1Char('=')
                       + (brush.isNull() ? QString() : brush.value<QBrush>().color().name());
        }
        return out;
    }
};

TEST(ResultColours, EachResultHasItsColourAndOnlyConfirmedRowsTakeItInTheBulletinLookUp)
{
    // "DV" is expected in the palette's button colour, so the check follows whatever palette the
    // platform gives.
    const QColor grey = QApplication::palette().color(QPalette::Button);
    struct Case
    {
        const char *result;
        QColor colour;
    };
    // An empty result and "NR" both have no colour (an invalid QColor). " PO " checks that
    // surrounding spaces are ignored.
    const Case cases[] = {{"NE", kLime},           {"MO", QColor(Qt::yellow)}, {"IN", QColor(Qt::yellow)},
                          {"PO", QColor(Qt::red)}, {"DV", grey},               {"", QColor()},
                          {"NR", QColor()},        {" PO ", QColor(Qt::red)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(vetra::lab_intake::resultColour(QString::fromLatin1(c.result)), c.colour);
        // With the mark "OK", the confirmed colour equals the plain result colour. With no mark or
        // any other mark it is invalid, so unconfirmed rows stay uncoloured.
        EXPECT_EQ(vetra::lab_intake::confirmedResultColour(QString::fromLatin1(c.result), QStringLiteral("OK")), c.colour);
        EXPECT_FALSE(vetra::lab_intake::confirmedResultColour(QString::fromLatin1(c.result), QString()).isValid());
        EXPECT_FALSE(vetra::lab_intake::confirmedResultColour(QString::fromLatin1(c.result), QStringLiteral("NO")).isValid());
    }
    // The legend's five captions in the screen's order.
    EXPECT_EQ(vetra::lab_intake::resultLegend(),
              (QStringList{"Negativa", "Inconclusiva/Monitorar", "Positiva", "Devolvida", "Sem Confirmação"}));
}

TEST_P(IntakeLookups, TheBulletinLookUpListsTheDistrictsBulletinOrProtocolOfTheInquiryColouredWhenConfirmed)
{
    // Bulletin 15 has an unconfirmed PO and three confirmed results, in protocol 3. Its decoys are
    // bulletin 15 of the older inquiry and of district 1000.
    bulletin(kInca, kDistrict, 15, {"PO", "NE OK", "MO OK", "PO OK"}, 3);
    bulletin(kInca - 1, kDistrict, 15, {"PO OK"});
    bulletin(kInca, 1000, 15, {"NE OK"});
    // Bulletin 16 is also in protocol 3; bulletin 17 is in protocol 4, so only 16 joins the
    // protocol search.
    bulletin(kInca, kDistrict, 16, {"DV OK"}, 3);
    bulletin(kInca, kDistrict, 17, {"NE OK"}, 4);
    protocolRow(kInca, 3, kDistrict);
    protocolRow(kInca, 4, kDistrict);

    TfrmVerificaBoletim screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("ULQX0004 - Verificar Boletim"));
    auto *district = child<QLineEdit>(&screen, QStringLiteral("txtdistrito"));
    EXPECT_EQ(district->text(), QStringLiteral("3000"));
    EXPECT_FALSE(district->isEnabled());
    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("DBGrid1"));

    // No code: nothing happens.
    click(&screen, "btnok");
    // An empty code returns before any query, leaving the grid empty.
    EXPECT_EQ(grid->model()->rowCount(), 0);

    const QString yellow = QColor(Qt::yellow).name();
    const QString red = QColor(Qt::red).name();
    const QString grey = QApplication::palette().color(QPalette::Button).name();
    child<QLineEdit>(&screen, QStringLiteral("txtcodigo"))->setText(QStringLiteral("15"));
    click(&screen, "btnok");
    // Another inquiry's bulletin 15 stays out.
    EXPECT_EQ(rowsWithColours(grid), (QStringList{"312150=", "312151=" + kLime.name(), "312152=" + yellow,
                                                   "312153=" + red}));

    {
        auto *option = child<QRadioButton>(&screen, QStringLiteral("radioprotocolo"));
        // Clicks near the left edge, where the radio indicator is, so the option really toggles.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    child<QLineEdit>(&screen, QStringLiteral("txtcodigo"))->setText(QStringLiteral("3"));
    click(&screen, "btnok");
    // Searching protocol 3 lists bulletin 15's four samples and then bulletin 16's confirmed DV in
    // the button grey. Protocol 4's bulletin 17 is left out.
    EXPECT_EQ(rowsWithColours(grid), (QStringList{"312150=", "312151=" + kLime.name(), "312152=" + yellow,
                                                   "312153=" + red, "312160=" + grey}));
}

TEST_P(IntakeLookups, TheSampleLookUpColoursEveryRowByItsResult)
{
    // Unconfirmed "PO" and "NE" still get coloured on this screen, which is unlike the bulletin
    // look-up; the empty result gets none.
    bulletin(kInca, kDistrict, 15, {"PO", "NE", "IN OK", ""});
    bulletin(kInca, 1000, 15, {"NE OK"});
    bulletin(kInca - 1, kDistrict, 15, {"NE OK"});
    TfrmVerAmostra screen;
    // The district and bulletin reach the screen through the hand-over before it is shown. The
    // other district and the older inquiry seeded above must not appear.
    vetra::framework::handOver(&screen, vetra::lab_intake::SampleLookupRequest{kDistrict, 15});
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Amostras"));
    // The code sits in column 0 on this grid, hence textColumn 0.
    EXPECT_EQ(rowsWithColours(child<vetra::ui::DbGrid>(&screen, QStringLiteral("DBGrid1")), 0),
              (QStringList{"312150=" + QColor(Qt::red).name(), "312151=" + kLime.name(),
                           "312152=" + QColor(Qt::yellow).name(), "312153="}));
}

TEST_P(IntakeLookups, TheSearchWantsACriterionAndFindsOnlyReceivedSamplesByExactValues)
{
    codeRow(kInca, QStringLiteral("3JN7"));
    protocolRow(kInca, 3, kDistrict);
    // Bulletin 15 counts as received because it has a lab code and a protocol. Bulletin 16 has a
    // protocol but no code. The older inquiry's copy is received but lies outside the current
    // inquiry.
    bulletin(kInca, kDistrict, 15, {"PO OK", "NE"}, 3, QStringLiteral("3JN7"), QDate(2026, 5, 2));
    // In a protocol but not received yet; and received in another inquiry.
    bulletin(kInca, kDistrict, 16, {"NE"}, 3, {}, QDate(2026, 5, 2));
    codeRow(kInca - 1, QStringLiteral("3JN7"));
    protocolRow(kInca - 1, 3, kDistrict);
    bulletin(kInca - 1, kDistrict, 15, {"NE"}, 3, QStringLiteral("3JN7"), QDate(2026, 5, 2));

    TfrmConsulta screen;
    show(screen);
    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("DBGrid1"));
    // The grid stays hidden until a search finds something.
    EXPECT_FALSE(grid->isVisible());
    click(&screen, "btnok");
    // Searching with every criterion empty gives this information box, and focus returns to the
    // owner field.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Selecione pelo menos um critério de consulta"});
    EXPECT_TRUE(vetra::test::readyForRetype(QStringLiteral("txtnomprop")));

    struct Criterion
    {
        const char *field;
        QString typed;
        QStringList found;
    };
    // Each criterion matches only bulletin 15's samples. "DONO 31215" is a prefix of a real owner
    // and finds nothing, so names must match exactly. A start date of 03/05 is after the delivery
    // on 02/05, and an end date of 01/05 is before it, so both find nothing.
    const Criterion criteria[] = {
        {"txtnomprop", QStringLiteral("DONO 312150"), {"312150"}},
        {"txtnomprop", QStringLiteral("DONO 31215"), {}},
        {"txtnomecao", QStringLiteral("REX"), {"312150", "312151"}},
        {"txtnumende", QStringLiteral("101"), {"312151"}},
        {"txtdatinic", QStringLiteral("02/05/2026"), {"312150", "312151"}},
        {"txtdatinic", QStringLiteral("03/05/2026"), {}},
        {"txtdatfina", QStringLiteral("01/05/2026"), {}},
    };
    for (const Criterion &c : criteria) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed.toStdString());
        // Cancel clears the previous criterion first, so each search runs with one field only.
        click(&screen, "btncancelar");
        auto *edit = child<QLineEdit>(&screen, QString::fromLatin1(c.field));
        edit->setFocus();
        typeText(edit, c.typed);
        click(&screen, "btnok");
        QStringList found;
        // Column 0 of the result grid holds the sample code.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            found << grid->model()->index(r, 0).data().toString();
        EXPECT_EQ(found, c.found);
    }
    EXPECT_TRUE(grid->isVisible());
    // The screen grows to this height once the grid has been shown.
    EXPECT_EQ(screen.height(), 349);
}

TEST_P(IntakeLookups, AKeyInTheGridShowsTheChosenSamplesDetail)
{
    codeRow(kInca, QStringLiteral("3JN7"));
    protocolRow(kInca, 3, kDistrict);
    bulletin(kInca, kDistrict, 15, {"PO OK"}, 3, QStringLiteral("3JN7"), QDate(2026, 5, 2));
    TfrmConsulta screen;
    show(screen);
    auto *owner = child<QLineEdit>(&screen, QStringLiteral("txtnomprop"));
    owner->setFocus();
    typeText(owner, QStringLiteral("DONO 312150"));
    click(&screen, "btnok");
    auto *grid = child<vetra::ui::DbGrid>(&screen, QStringLiteral("DBGrid1"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setFocus();
    grid->selectRow(0);

    QMap<QString, QString> shown;
    QString caption;
    // The handler is registered before the key press because the detail window is modal; without
    // it, keyClick would block. It closes the window through BitBtn1.
    vetra::test::whenModalShown([&](QWidget *w) {
        auto *detail = qobject_cast<TfrmConsultaDetalhe *>(w);
        ASSERT_NE(detail, nullptr);
        caption = detail->windowTitle();
        for (const char *column : {"codamostra", "nompropri", "tipomat", "numproto", "dataproto", "codlab", "dtcodlab",
                                   "resultamostra", "dtcoleta"})
            shown.insert(QString::fromLatin1(column), detail->shown(QString::fromLatin1(column)));
        click(detail, "BitBtn1");
    });
    // Any letter key on the selected row opens the detail of that row's sample.
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(caption, QStringLiteral("Detalhe consulta - ULQX0021"));
    EXPECT_EQ(shown.value("codamostra"), QStringLiteral("312150"));
    EXPECT_EQ(shown.value("nompropri"), QStringLiteral("DONO 312150"));
    // Material 0 is written out as FILTRO. The protocol and lab-code dates come from protocolRow
    // and codeRow.
    EXPECT_EQ(shown.value("tipomat"), QStringLiteral("FILTRO"));
    EXPECT_EQ(shown.value("numproto"), QStringLiteral("3"));
    EXPECT_EQ(shown.value("dataproto"), QStringLiteral("04/05/2026"));
    EXPECT_EQ(shown.value("codlab"), QStringLiteral("3JN7"));
    EXPECT_EQ(shown.value("dtcodlab"), QStringLiteral("06/05/2026"));
    EXPECT_EQ(shown.value("resultamostra"), QStringLiteral("POSITIVO"));
    EXPECT_EQ(shown.value("dtcoleta"), QStringLiteral("02/05/2026"));
}

TEST(ConsultaDetalhe, MaterialAndResultAreWrittenOut)
{
    // Material 0 and 1 have names. Any other number is shown as its digits, and null as empty
    // text.
    const std::pair<QVariant, QString> materials[] = {
        {0, "FILTRO"}, {1, "SORO"}, {2, "2"}, {QVariant(), ""}};
    for (const auto &[value, text] : materials)
        EXPECT_EQ(TfrmConsultaDetalhe::materialText(value), text);
    // An unknown code such as "XX" is passed through unchanged, and an empty code stays empty.
    const std::pair<QString, QString> results[] = {
        {"IN", "INCONCLUSIVO"}, {"MO", "MONITORAR"},     {"NE", "NEGATIVO"}, {"PO", "POSITIVO"},
        {"NR", "NÃO REALIZADA"}, {"DV", "DEVOLVIDA"}, {"XX", "XX"},      {"", ""}};
    for (const auto &[code, text] : results)
        EXPECT_EQ(TfrmConsultaDetalhe::resultText(code), text) << code.toStdString();
}

TEST_P(IntakeLookups, TheResultListWritesTheProtocolsSamplesFromRowThree)
{
    protocolRow(kInca, 7, kDistrict);
    // Protocol 7 holds bulletin 21 with five samples and bulletin 22 with three, which is eight
    // rows in all. The older inquiry's bulletin 21 reuses protocol 7.
    bulletin(kInca, kDistrict, 21, {"PO OK", "NE OK", "NE", "MO", "IN"}, 7, QStringLiteral("3JN7"));
    bulletin(kInca, kDistrict, 22, {"NE OK", "NE OK", ""}, 7, QStringLiteral("3JN7"));
    // The same protocol number in another inquiry is not the current inquiry's.
    bulletin(kInca - 1, kDistrict, 21, {"NE OK"}, 7, QStringLiteral("3JN1"));
    // Only confirmed samples get a release date, releaser 55 and both test results, so unconfirmed
    // rows must show those cells empty.
    execSql(db(), QStringLiteral("update zk740042 set dtconfamostra = :d, respconfamostra = 55, resultrifi = 'RP', "
                                 "resultelisa = 'EP', dtdigsequencia = :d where confamostra = 'OK'"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 5, 9), QTime(14, 30))}});

    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0));
    struct Case
    {
        QString protocol;
        int lastRow;
    };
    // Samples start on row 3, so eight samples end on row 10. " 7 " is trimmed to the same
    // protocol. An empty protocol or an unknown one (8) still writes the header and stops at row
    // 2.
    for (const Case &c : {Case{QStringLiteral("7"), 10}, Case{QStringLiteral(" 7 "), 10}, Case{QString(), 2},
                          Case{QStringLiteral("8"), 2}}) {
        SCOPED_TRACE(c.protocol.toStdString());
        vetra::sheet::Workbook book;
        book.addSheet(QStringLiteral("Plan1"));
        TfrmSelRelLab::fillWorkbook(db(), kInca, c.protocol, now, book);
        const vetra::sheet::Worksheet &sheet = book.sheet(0);
        // Cell (2,7) holds the generation time passed in, whatever protocol is given.
        EXPECT_EQ(sheet.value(2, 7).toDateTime(), now);
        EXPECT_EQ(sheet.lastRow(), c.lastRow);
    }

    vetra::sheet::Workbook book;
    book.addSheet(QStringLiteral("Plan1"));
    TfrmSelRelLab::fillWorkbook(db(), kInca, QStringLiteral("7"), now, book);
    const vetra::sheet::Worksheet &sheet = book.sheet(0);
    auto row = [&sheet](int r) {
        QStringList cells;
        for (int c = 1; c <= 9; ++c)
            cells << sheet.value(r, c).toString();
        return cells;
    };
    // Columns 1 to 9 are lab code, sample, result, release date, digitisation date, mark,
    // releaser, and the two test results. The date-times are written as dd/MM/yyyy hh:mm:ss text.
    EXPECT_EQ(row(3), (QStringList{"3JN7", "312210", "PO", "09/05/2026 14:30:00", "09/05/2026 14:30:00", "OK", "55", "RP", "EP"}));
    // Not released: no release date, no mark, nobody.
    EXPECT_EQ(row(5), (QStringList{"3JN7", "312212", "NE", "", "", "", "", "", ""}));
    // Row 10 is bulletin 22's last sample, whose result was left null.
    EXPECT_EQ(row(10), (QStringList{"3JN7", "312222", "", "", "", "", "", "", ""}));
    // The sample codes are stored as text although they look numeric.
    for (int r = 3; r <= 10; ++r)
        EXPECT_EQ(sheet.value(r, 2).typeId(), QMetaType::QString) << r;
    // A number that is not whole stops before any sample is written.
    vetra::sheet::Workbook refused;
    refused.addSheet(QStringLiteral("Plan1"));
    // "7a" fails the whole-number check and throws. The sheet then has no sample rows, so its last
    // row stays below 3.
    EXPECT_ANY_THROW(TfrmSelRelLab::fillWorkbook(db(), kInca, QStringLiteral("7a"), now, refused));
    EXPECT_LT(refused.sheet(0).lastRow(), 3);
}

TEST_P(IntakeLookups, OkWritesTheWorkbookIntoTheExportFolder)
{
    QTemporaryDir home;
    // The export folder is taken from VETRA_HOME, so the test points it at a temporary directory
    // and puts the old value back at the end.
    const QByteArray old = qgetenv("VETRA_HOME");
    qputenv("VETRA_HOME", QFile::encodeName(home.path()));
    protocolRow(kInca, 7, kDistrict);
    bulletin(kInca, kDistrict, 21, {"NE OK"}, 7, QStringLiteral("3JN7"));
    {
        // The inner scope closes the screen before the variable is put back.
        TfrmSelRelLab screen;
        show(screen);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Seleção de Relatório"));
        child<QLineEdit>(&screen, QStringLiteral("edtProtocolo"))->setText(QStringLiteral("7"));
        click(&screen, "bmpOK");
        // OK writes Arquivo_exportado/rascunho.xlsx under the home folder and reports the path. A
        // non-empty file shows the workbook was really saved.
        EXPECT_EQ(screen.lastWorkbook(), home.filePath(QStringLiteral("Arquivo_exportado/rascunho.xlsx")));
        EXPECT_TRUE(QFileInfo(screen.lastWorkbook()).size() > 0);
    }
    qputenv("VETRA_HOME", old);
}

TEST_P(IntakeLookups, TheChartsShowTheMonthsQuotaBesideTheCountsOfEachDistrict)
{
    // The quota must be for the server's current month, which is the month the screen charts.
    const QDate today = db().serverNow().date();
    execSql(db(),
            QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno, cota1000, cota3000, cotaCCZ) "
                           "values (1, :i, :m, :a, 5, 40, 9)"),
            {{QStringLiteral("i"), kInca}, {QStringLiteral("m"), QString::number(today.month())}, {QStringLiteral("a"), today.year()}});
    // All bulletins are dated the first of that month so they fall inside it.
    const QDate day(today.year(), today.month(), 1);
    codeRow(kInca, QStringLiteral("3JN7"));
    // District bulletins: bulletin 1 has 3 samples, a protocol and a lab code, and two are
    // confirmed. Bulletin 2 has 2 samples in a protocol. Bulletin 3 has one sample and no
    // protocol. Bulletin 4 belongs to district 0, which the chart files under CCZ, with 2 samples
    // in a protocol.
    bulletin(kInca, kDistrict, 1, {"NE OK", "PO OK", "NE"}, 2, QStringLiteral("3JN7"), day);
    bulletin(kInca, kDistrict, 2, {"NE", "NE"}, 2, {}, day);
    bulletin(kInca, kDistrict, 3, {"NE"}, {}, {}, day);
    bulletin(kInca, 0, 4, {"NE", "NE"}, 5, {}, day);

    TfrmDesempenhoDistrito screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Controle de Amostras - Usuário Logado: DISTRITO "));
    // The screen opens on its second tab.
    EXPECT_EQ(child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->currentIndex(), 1);

    auto values = [](const vetra::chart::ChartSeries &s) {
        QList<double> out;
        for (const auto &p : s.points)
            out << p.value;
        return out;
    };
    const auto &district = child<vetra::chart::ChartView>(&screen, QStringLiteral("chtGeral"))->model();
    EXPECT_EQ(district.kind, vetra::chart::ChartKind::HorizontalBar);
    EXPECT_TRUE(district.view3D);
    ASSERT_EQ(district.categories.size(), 10);
    EXPECT_EQ(district.categories.at(0), QStringLiteral("D.S. NORTE"));
    EXPECT_EQ(district.categories.at(9), QStringLiteral("CCZ"));
    ASSERT_EQ(district.series.size(), 3);
    EXPECT_EQ(district.series[0].name, QStringLiteral("Total de Amostra"));
    EXPECT_EQ(district.series[0].color, QColor(Qt::red));
    // Quota per category: cota1000 at index 0, cota3000 at index 2 and cotaCCZ at index 9. Every
    // other category has no quota column filled, so it shows 0.
    EXPECT_EQ(values(district.series[0]), (QList<double>{5, 0, 40, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(district.series[1].name, QStringLiteral("Amostra Digitada"));
    // Typed samples are all samples dated in the month: 3+2+1 = 6 for district 3000, and 2 for
    // CCZ.
    EXPECT_EQ(values(district.series[1]), (QList<double>{0, 0, 6, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(district.series[2].name, QStringLiteral("Amostra Enviada"));
    // Sent samples are those whose bulletin has a protocol: 3+2 = 5 for district 3000 (bulletin 3
    // has none), and 2 for CCZ.
    EXPECT_EQ(values(district.series[2]), (QList<double>{0, 0, 5, 0, 0, 0, 0, 0, 0, 2}));

    const auto &lab = child<vetra::chart::ChartView>(&screen, QStringLiteral("chtGeral2"))->model();
    ASSERT_EQ(lab.series.size(), 3);
    EXPECT_EQ(lab.series[1].name, QStringLiteral("Amostra Recebida"));
    // Received counts only bulletin 1, the one with a lab code, which gives 3.
    EXPECT_EQ(values(lab.series[1]), (QList<double>{0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lab.series[2].name, QStringLiteral("Amostra Analisada"));
    // Analysed counts bulletin 1's two confirmed samples.
    EXPECT_EQ(values(lab.series[2]), (QList<double>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));

    // With this session the laboratory memo describes only the CCZ line, with its quota 9 and 2
    // typed and 2 sent. The district memo stays empty.
    EXPECT_EQ(child<QPlainTextEdit>(&screen, QStringLiteral("memDesempenhoLab"))->toPlainText().split(QLatin1Char('\n')),
              (QStringList{"CCZ", "Cota Total: 9 ", "Amostra Digitadas:2 ", "Amostra Enviada: 2 ", " "}));
    EXPECT_TRUE(child<QPlainTextEdit>(&screen, QStringLiteral("memDesempenho"))->toPlainText().isEmpty());

    // The zoom starts at 108 hundredths and follows its slider.
    auto *chart = child<vetra::chart::ChartView>(&screen, QStringLiteral("chtGeral2"));
    // The horizontal scale is the zoom slider's value divided by 100, so 108 gives 1.08 and 200
    // gives 2.0.
    EXPECT_DOUBLE_EQ(chart->transform().m11(), 1.08);
    child<QScrollBar>(&screen, QStringLiteral("scbZoo2"))->setValue(200);
    EXPECT_DOUBLE_EQ(chart->transform().m11(), 2.0);
    child<QScrollBar>(&screen, QStringLiteral("scbHorizontal2"))->setValue(50);
    // Moving the horizontal slider shifts the view left, which gives a negative translation.
    EXPECT_LT(chart->transform().dx(), 0);
    EXPECT_EQ(child<QScrollBar>(&screen, QStringLiteral("scbRotacao2"))->value(), 340);

    vetra::test::clickAction(&screen, QStringLiteral("actAjuda"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Em desenvolvimento."});
}

// Runs every fixture test once per database engine, named after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, IntakeLookups, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
