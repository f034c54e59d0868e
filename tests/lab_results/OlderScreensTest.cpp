// The older laudo screen (043) and the older result entry through their widgets, on both engines:
// the criterion's refusals, the emission record and the three variants of the report, the
// not-printed list with its mark; loading a sample, the result keys and the ELISA x RIFI table, the
// checks and the save that walks on to the next sample, the edit window, batches and confirmation.

#include "LabReportUi.h"
#include "lab_results/OlderLabFixture.h"
#include "support/Keyboard.h"
#include "support/PrintedValues.h"

#include "lab_results/older_entry/OlderConfirmationBox.h"
#include "lab_results/older_entry/OlderExamReadings.h"
#include "lab_results/older_entry/OlderKitBatches.h"
#include "lab_results/older_entry/OlderMaterialFlags.h"
#include "lab_results/older_entry/OlderQualityBox.h"
#include "lab_results/older_entry/OlderSampleFields.h"
#include "lab_results/older_entry/TfrmResultado.h"
#include "lab_results/older_laudo/TfrmLaudo.h"
#include "lab_results/older_laudo/TfrmRelatLaudo.h"
#include "lab_results/records/laudo/OlderLaudo.h"
#include "platform/report/Render.h"
#include "platform/report/TextFit.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using vetra::test::execSql;
using vetra::test::previewText;
namespace m = vetra::lab_results::olderResultMessage;

namespace {

// Builds the laudo screen only after the base SetUp has seeded the data and session. TearDown
// resets it before the base TearDown runs, so the screen never outlives the data it was opened on.
class OlderLaudoScreen : public vetra::test::OlderLabDbTest
{
protected:
    void SetUp() override
    {
        OlderLabDbTest::SetUp();
        screen = std::make_unique<TfrmLaudo>();
        vetra::test::showDialog(*screen);
    }
    void TearDown() override
    {
        screen.reset();
        OlderLabDbTest::TearDown();
    }
    // The user's own district, as the login leaves it.
    void ofDistrict(int district)
    {
        // Four digits with leading zeros, so 3000 gives "3000" and 10 would give "0010". The
        // indicator takes the thousands: 3000 / 1000 = 3.
        vetra::framework::session().vNridedis2 = QStringLiteral("%1").arg(district, 4, 10, QLatin1Char('0'));
        vetra::framework::session().vIndDistrito = quint8(district / 1000);
    }
    // Column 2 of each row, in row order, is what the tests compare with sample codes.
    QStringList gridCodes()
    {
        QStringList out;
        for (int r = 0; r < screen->DBGrid1->rowCount(); ++r)
            out << screen->DBGrid1->item(r, 2)->text();
        return out;
    }
    std::unique_ptr<TfrmLaudo> screen;
};

// Checks the opening defaults, then the refusal of each criterion: an empty bulletin, an empty
// protocol, and a start date after the end date. Each refusal gives one message, puts focus on the
// field at fault and writes nothing.
TEST_P(OlderLaudoScreen, RefusesAnEmptyCriterionWithFocusOnIt)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("043 - Emissão de Laudos"));
    EXPECT_TRUE(screen->radioboletim->isChecked());
    EXPECT_TRUE(screen->radiopositivo->isChecked());
    EXPECT_EQ(screen->txtdataini->date(), QDate::currentDate());
    EXPECT_EQ(screen->cbxdistrito->count(), 10);
    EXPECT_EQ(screen->cbxdistrito->itemText(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));

    // Index 3 is the entry the screen itself selects for district 3000 in the not-printed test.
    screen->cbxdistrito->setCurrentIndex(3);
    // Bulletin mode is the default and txtboletim is still empty.
    QTest::mouseClick(screen->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Boletim Inválido")});
    EXPECT_EQ(QApplication::focusWidget(), screen->txtboletim);

    recorder->clear();
    // Only the mode changes; txtprotocolo was never filled.
    screen->radioprotocolo->setChecked(true);
    QTest::mouseClick(screen->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Protocolo Inválido")});
    EXPECT_EQ(QApplication::focusWidget(), screen->txtprotocolo);

    recorder->clear();
    screen->radioperiodo->setChecked(true);
    screen->txtdataini->setDate(QDate(2026, 3, 10));
    // One day before the start, the smallest inverted range.
    screen->txtdatafim->setDate(QDate(2026, 3, 9));
    QTest::mouseClick(screen->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Data Inicial não pode ser maior que a Data Final")});
    EXPECT_EQ(QApplication::focusWidget(), screen->txtdataini);
    EXPECT_TRUE(recorded().isEmpty());
}

// Bulletin 101 in the monitor variant with the emission box checked: the preview text is captured,
// and the emission is written for the listed samples.
TEST_P(OlderLaudoScreen, RecordsTheEmissionThenPreviewsTheMonitorReport)
{
    screen->cbxdistrito->setCurrentIndex(3);
    screen->txtboletim->setText(QStringLiteral("101"));
    screen->radiomonduv->setChecked(true);
    screen->chkemirelat->setChecked(true);
    const QString text = previewText([&] { QTest::mouseClick(screen->BitBtn1, Qt::LeftButton); });
    EXPECT_TRUE(text.contains(QStringLiteral("LAUDO MONITORAR - DUV   BOLETIM"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Amostra: 3B101")));
    EXPECT_TRUE(text.contains(QStringLiteral("Amostra: 3C101")));
    // Area 7 and the name from the fixture's area row.
    EXPECT_TRUE(text.contains(QStringLiteral("Distrito Sanitário: 7 VILA NOVA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Código KOLVA: 3JA5")));
    EXPECT_FALSE(text.contains(QStringLiteral("Amostra: 3A101 ")));
    // The inquiry's MO and IN of the bulletin only; the report also shows the older inquiry's.
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("12:3B101"), QStringLiteral("12:3C101")}));
    // emirelat holds the day of emission, compared as a date with today.
    EXPECT_EQ(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("emirelat")).toDate(), QDate::currentDate());
}

// The default positive variant on bulletin 101, then the negative one over a period. With the
// emission box unchecked, neither run writes emirelat.
TEST_P(OlderLaudoScreen, PositiveAndNegativeVariantsWithoutRecording)
{
    screen->cbxdistrito->setCurrentIndex(3);
    screen->txtboletim->setText(QStringLiteral("101"));
    const QString positive = previewText([&] { QTest::mouseClick(screen->BitBtn1, Qt::LeftButton); });
    EXPECT_TRUE(positive.contains(QStringLiteral("DIAGNÓSTICO SOROLÓGICO DE LEISHMANIOSE CANINA"))) << positive.toStdString();
    // The positive variant prints the district's label in this form, unlike the area line of the
    // monitor report.
    EXPECT_TRUE(positive.contains(QStringLiteral("Dist. Sanit.: D. S. LESTE")));
    // Bulletin 101 was stored with material 1, which prints as "Soro".
    EXPECT_TRUE(positive.contains(QStringLiteral("Material: Soro")));
    EXPECT_TRUE(positive.contains(QStringLiteral("Nome do Cão : CÃO 3A101,  Código Amostra : 3A101")));
    // Owner address from the confirmed helper: street type, street and number 10.
    EXPECT_TRUE(positive.contains(QStringLiteral("Endereço: RUA: FLORES  Nº10")));

    screen->radionegativo->setChecked(true);
    screen->radioperiodo->setChecked(true);
    screen->txtdataini->setDate(QDate(2026, 3, 1));
    screen->txtdatafim->setDate(QDate(2026, 3, 31));
    const QString negative = previewText([&] { QTest::mouseClick(screen->BitBtn1, Qt::LeftButton); });
    // The period 01/03 to 31/03/2026 covers bulletins collected on the 10th and the 20th; 3E101 is
    // the NE sample.
    EXPECT_TRUE(negative.contains(QStringLiteral("LAUDO NEGATIVO   PERIODO"))) << negative.toStdString();
    EXPECT_TRUE(negative.contains(QStringLiteral("Amostra: 3E101")));
    EXPECT_TRUE(recorded().isEmpty());
}

// The not-printed list filtered by MO for the logged district, the colour of its mark, copying a
// row into the criterion with Enter, and how recording emissions shrinks the list.
TEST_P(OlderLaudoScreen, NotPrintedListOfTheUsersDistrictWithItsMark)
{
    ofDistrict(3000);
    // Another district is picked first; listing resets the combo to the user's district at index 3
    // and disables it.
    screen->cbxdistrito->setCurrentIndex(5);
    // Lists 3B101 and 3A102 of inquiry 12, district 3000. 4A201 is in district 4000, and 3A101 of
    // inquiry 13 is outside the session inquiry.
    screen->cbxresamos->setCurrentText(QStringLiteral("MO - Monitorar"));
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(gridCodes(), (QStringList{QStringLiteral("3B101"), QStringLiteral("3A102")}));
    // Red while unprinted samples remain; the mark turns green once the list is empty.
    EXPECT_EQ(screen->markColour(), QColor(Qt::red));
    EXPECT_EQ(screen->cbxdistrito->currentIndex(), 3);
    EXPECT_FALSE(screen->cbxdistrito->isEnabled());

    // Enter on the second row copies its bulletin, protocol and delivery date.
    screen->DBGrid1->setFocus();
    screen->DBGrid1->selectRow(1);
    QTest::keyClick(screen->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(screen->txtboletim->text(), QStringLiteral("102"));
    EXPECT_EQ(screen->txtprotocolo->text(), QStringLiteral("5"));
    // Bulletin 102 was collected on 20/03, and the fixture delivers two days later.
    EXPECT_EQ(screen->txtdataini->date(), QDate(2026, 3, 22));
    EXPECT_EQ(screen->txtdatafim->date(), QDate(2026, 3, 22));

    // Recording the bulletin's emission takes its samples off the list; the protocol's, the rest.
    screen->radiomonduv->setChecked(true);
    screen->chkemirelat->setChecked(true);
    previewText([&] { QTest::mouseClick(screen->BitBtn1, Qt::LeftButton); });
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    // Listing again after the preview reads the emission just written, so only bulletin 101's
    // sample is left.
    EXPECT_EQ(gridCodes(), QStringList{QStringLiteral("3B101")});
    EXPECT_EQ(screen->markColour(), QColor(Qt::red));
    // txtprotocolo still holds 5 from the Enter on the grid, so protocol mode now takes in
    // bulletin 101 as well.
    screen->radioprotocolo->setChecked(true);
    previewText([&] { QTest::mouseClick(screen->BitBtn1, Qt::LeftButton); });
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(gridCodes().isEmpty());
    EXPECT_EQ(screen->markColour(), QColor(Qt::green));
}

// A dog's name, an owner, a street, a complement and an area as long as their fields take: a line
// too long for the page goes on under itself, and the codes after the long values (the sample's,
// the block's, the laboratory's) print whole on every variant.
TEST_P(OlderLaudoScreen, LongValuesWrapAndTheCodesAfterThemArePrintedWhole)
{
    using vetra::test::valueOfLength;
    const vetra::test::LongSampleValues longValues;
    const QString &dog = longValues.dog;
    const QString &owner = longValues.owner;
    const QString &street = longValues.street;
    const QString &complement = longValues.complement;
    // Built to 40 characters from this text and stored in area 7's row, which all three variants
    // print.
    const QString area = valueOfLength(QStringLiteral("JARDIM DAS ACÁCIAS E VILA NOVA"), 40);
    execSql(db(), QStringLiteral("update zk740030 set dsideaab = :a where nridedis = 3000 and nrideaab = 7"),
            {{QStringLiteral("a"), area}});
    struct Case
    {
        vetra::lab_results::OlderLaudoClass variant;
        const char *code;
    };
    // One sample per variant, picked by its result: 3A101 PO, 3B101 MO, 3E101 NE.
    const Case cases[] = {{vetra::lab_results::OlderLaudoClass::Positive, "3A101"},
                          {vetra::lab_results::OlderLaudoClass::Monitor, "3B101"},
                          {vetra::lab_results::OlderLaudoClass::Negative, "3E101"}};
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        // Samples changed in earlier passes keep their long values, but each variant lists a
        // different result.
        setSample(kInca, code, QStringLiteral("nomecao"), dog);
        setSample(kInca, code, QStringLiteral("nompropri"), owner);
        setSample(kInca, code, QStringLiteral("desclograd"), street);
        setSample(kInca, code, QStringLiteral("aptocomprop"), complement);
        vetra::lab_results::OlderLaudoSelection selection;
        selection.district = 3000;
        selection.bulletin = QStringLiteral("101");
        selection.resultClass = c.variant;
        selection.numinca = kInca;
        // Builds the report straight from a selection, without the screen, for bulletin 101 of
        // district 3000 in the session inquiry.
        const TfrmRelatLaudo report(selection);
        const vetra::report::PageModel &model = report.model();
        ASSERT_GT(model.pageCount(), 0);
        // On every page, each text item's drawnText must equal its text, so no value is drawn
        // differently from what was given.
        for (int page = 0; page < model.pageCount(); ++page) {
            for (const vetra::report::PageItem &item : model.items(page)) {
                if (item.kind == vetra::report::PageItem::Kind::Text) {
                    EXPECT_EQ(item.drawnText.toStdString(), item.text.toStdString());
                }
            }
        }
        // QTemporaryDir deletes the folder and the PDF when it goes out of scope at the end of
        // each pass.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("laudo.pdf"));
        ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
        // Each listed value, including block "0012" and laboratory code "3JA5", must appear whole
        // inside the printable area. faults names the values that don't.
        const QStringList faults = vetra::test::wholeValueFaults(
            pdf, {dog, code, owner, street, complement, area, QStringLiteral("0012"), QStringLiteral("3JA5")},
            vetra::report::printableArea(model));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Each test runs once per engine from allEngines, with engineName naming the instance.
INSTANTIATE_TEST_SUITE_P(Engines, OlderLaudoScreen, vetra::test::allEngines(), vetra::test::engineName);

// Adds kit batch L-77, valid until 31/01/2027, and sets the session user and district. Opening is
// left to each test, so a test can insert staff rows before the screen reads them.
class OlderEntryScreen : public vetra::test::OlderLabDbTest
{
protected:
    void SetUp() override
    {
        OlderLabDbTest::SetUp();
        execSql(db(), QStringLiteral("insert into labLote (NumLote, DtValidade, Fabricante, NumLicenca) values "
                                     "('L-77', :v, 'BIO MANGUINHOS', 'LIC 9')"),
                {{QStringLiteral("v"), QDate(2027, 1, 31).startOfDay()}});
        vetra::framework::session().vNmauxsan = QStringLiteral("SUPERVISOR");
        vetra::framework::session().vNridedis2 = QStringLiteral("0010");
    }
    void TearDown() override
    {
        screen.reset();
        OlderLabDbTest::TearDown();
    }
    void open()
    {
        screen = std::make_unique<TfrmResultado>();
        vetra::test::showDialog(*screen);
    }
    // Types the code and leaves the field, which loads the sample.
    void load(const QString &code)
    {
        // The code field has focus before the text is set, so that moving focus to ELISA counts as
        // leaving the code field, which loads the sample.
        screen->sample()->txtcodamostra->setFocus();
        screen->sample()->txtcodamostra->setText(code);
        screen->readings()->txtresultelisa->setFocus();
    }
    // Focus first, so the key reaches the field's own key handling as a user's press would.
    void typeKey(QLineEdit *field, char key)
    {
        field->setFocus();
        QTest::keyClick(field, key);
    }
    std::unique_ptr<TfrmResultado> screen;
};

// Three staff rows for code 77: among these cases, only "ANA LABKOLVA" with "ADM" confirms. The
// confirmation area is visible and enabled exactly when confirms() is true.
TEST_P(OlderEntryScreen, ConfirmationAreaFollowsTheAdministratorsName)
{
    struct Case
    {
        const char *name;
        QString cdatisan;
        bool confirms;
    };
    const QList<Case> cases{
        {"ANA LABKOLVA", QStringLiteral("ADM"), true},
        {"ANA KOLVA", QStringLiteral("ADM"), false},
        {"ANA LABKOLVA", QStringLiteral("OPE"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's row, so each case inserts staff 77 anew.
        execSql(db(), QStringLiteral("delete from zk740006 where cdauxsan = 77"));
        vetra::test::insertStaff(db(), {77, 10, QString::fromUtf8(c.name), QStringLiteral("ANA"), QStringLiteral("A"),
                                        QStringLiteral("0"), c.cdatisan});
        open();
        // The opening title ends with a space after the session user's name.
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("Resultado KOLVA - Usuário logado: SUPERVISOR "));
        EXPECT_EQ(screen->confirms(), c.confirms);
        EXPECT_EQ(screen->confirmation()->isVisible(), c.confirms);
        EXPECT_EQ(screen->confirmation()->isEnabled(), c.confirms);
        // Resetting here makes the next case's open build a new screen after its staff row
        // changes.
        screen.reset();
    }
}

// Update mode relabels OK and swaps which group box is enabled. Single keys become exam results,
// and the ELISA x RIFI pair gives the general result or is refused. The returned and quality flags
// act on each other.
TEST_P(OlderEntryScreen, KeysMapToExamResultsAndTheTableGivesTheGeneralResult)
{
    open();
    screen->btnatualizarClick();
    EXPECT_EQ(screen->btnok->text(), QStringLiteral("&Atualizar"));
    EXPECT_FALSE(screen->GroupBox1->isEnabled());
    EXPECT_TRUE(screen->GroupBox3->isEnabled());

    // 'r' becomes "RE" and shows the exam legend; an unknown key such as 'x' leaves the field as
    // it was.
    typeKey(screen->readings()->txtresultelisa, 'r');
    EXPECT_EQ(screen->readings()->txtresultelisa->text(), QStringLiteral("RE"));
    EXPECT_EQ(screen->readings()->Labeldesc->text(), m::examLegend);
    typeKey(screen->readings()->txtresultelisa, 'x');
    EXPECT_EQ(screen->readings()->txtresultelisa->text(), QStringLiteral("RE"));
    typeKey(screen->readings()->txtresultrifi, 'N');
    EXPECT_EQ(screen->readings()->txtresultrifi->text(), QStringLiteral("NR"));
    // The exit handler is called directly: RE with NR gives MO.
    screen->readings()->txtresultrifiExit();
    EXPECT_EQ(screen->readings()->txtresult->text(), QStringLiteral("MO"));

    struct Case
    {
        const char *elisa;
        const char *rifi;
        const char *general;
        bool refused;
    };
    const QList<Case> cases{{"RE", "TR", "", true},  {"IN", "TR", "", true},  {"NR", "", "", true},
                            {"", "", "MO", false},   {"TR", "TR", "TR", false}, {"NR", "AI", "AI", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.elisa) + "x" + c.rifi);
        recorder->clear();
        // Preset to MO each time, so each case shows what the exit handler leaves there.
        screen->readings()->txtresult->setText(QStringLiteral("MO"));
        screen->readings()->txtresultelisa->setText(QString::fromLatin1(c.elisa));
        screen->readings()->txtresultrifi->setText(QString::fromLatin1(c.rifi));
        screen->readings()->txtresultrifiExit();
        EXPECT_EQ(screen->readings()->txtresult->text(), QString::fromLatin1(c.general));
        EXPECT_EQ(recorder->texts(), c.refused ? QStringList{m::invalidSequence} : QStringList{});
    }
    // Leaving ELISA with either exam "AI" sets the general result.
    screen->readings()->txtresult->clear();
    screen->readings()->txtresultelisa->setText(QStringLiteral("AI"));
    screen->readings()->txtresultelisaExit();
    EXPECT_EQ(screen->readings()->txtresult->text(), QStringLiteral("AI"));

    // Returned: all three "TR".
    screen->material()->ccbAmostraDevolvida->click();
    EXPECT_EQ(screen->readings()->txtresultelisa->text(), QStringLiteral("TR"));
    EXPECT_EQ(screen->readings()->txtresultrifi->text(), QStringLiteral("TR"));
    EXPECT_EQ(screen->readings()->txtresult->text(), QStringLiteral("TR"));

    // NDN excludes the other quality flags.
    screen->quality()->ccbHeterogenea->click();
    screen->quality()->ccbNadaDignoNota->click();
    EXPECT_FALSE(screen->quality()->ccbHeterogenea->isChecked());
    // Any other quality flag in turn clears NDN.
    screen->quality()->ccbMofada->click();
    EXPECT_FALSE(screen->quality()->ccbNadaDignoNota->isChecked());
}

// Loading 3B101 in consult mode fills the sample fields, quality flags and returned state. Unknown
// and refused codes are rejected. A sample with no laboratory code loads but cannot be saved.
TEST_P(OlderEntryScreen, LoadsASampleAndRefusesUnknownOrUncollectedOnes)
{
    // A refusal reason on 3C101 makes its load fail later as not collected.
    setSample(12, QStringLiteral("3C101"), QStringLiteral("motivorecusa"), 2);
    // Quality "HC" checks both Heterogênea and Corrigida and leaves Mofada clear; "1" in
    // LabAmostraDevolvida marks the sample as returned.
    setSample(12, QStringLiteral("3B101"), QStringLiteral("LabQualiAmostra"), QStringLiteral("HC"));
    setSample(12, QStringLiteral("3B101"), QStringLiteral("LabAmostraDevolvida"), QStringLiteral("1"));
    open();
    screen->btnconsultarClick();
    // Typed in lower case, the code still finds 3B101.
    load(QStringLiteral("3b101"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(screen->sample()->txtcodlab->text(), QStringLiteral("3JA5"));
    EXPECT_EQ(screen->sample()->txtboletim->text(), QStringLiteral("101"));
    EXPECT_EQ(screen->sample()->txtdistrito->text(), QStringLiteral("3000"));
    EXPECT_EQ(screen->sample()->lblAnimal->text(), QStringLiteral("CÃO 3B101"));
    EXPECT_TRUE(screen->quality()->ccbHeterogenea->isChecked());
    EXPECT_TRUE(screen->quality()->ccbCorrigida->isChecked());
    EXPECT_FALSE(screen->quality()->ccbMofada->isChecked());
    // A returned sample shows "TR" in the three results.
    EXPECT_EQ(screen->readings()->txtresult->text(), QStringLiteral("TR"));
    EXPECT_TRUE(screen->material()->cbbComAmostra->isChecked());
    // Bulletin 101 has material 1, and the RIFI dilution field is shown for it.
    EXPECT_TRUE(screen->batches()->edtDiluiRIFI->isVisible()) << "serum";
    EXPECT_FALSE(screen->confirmation()->edtVeldo->isVisible()) << "not a counter-proof bulletin";

    // 3Z101 exists nowhere; 3C101 carries the refusal reason set above.
    const QList<std::pair<QString, QString>> refusals{{QStringLiteral("3Z101"), m::notRegistered},
                                                      {QStringLiteral("3C101"), m::notCollected}};
    for (const auto &[code, message] : refusals) {
        recorder->clear();
        load(code);
        EXPECT_EQ(recorder->texts(), QStringList{message});
        EXPECT_TRUE(screen->sample()->txtcodamostra->text().isEmpty());
        // After a refusal the code is emptied and the animal label goes back to its dots.
        EXPECT_EQ(screen->sample()->lblAnimal->text(), QStringLiteral(".................."));
    }

    // No laboratory code: the sample stays loaded with the notice, and cannot be saved.
    recorder->clear();
    // Finalizar, then Atualizar, moves from consult mode to update mode before 3A103 is loaded.
    screen->btnfinalizarClick();
    screen->btnatualizarClick();
    load(QStringLiteral("3A103"));
    EXPECT_EQ(recorder->texts(), QStringList{m::noLabCode});
    EXPECT_EQ(screen->sample()->txtcodamostra->text(), QStringLiteral("3A103"));
    screen->readings()->txtresultelisa->setText(QStringLiteral("NR"));
    screen->readings()->txtresultrifi->setText(QStringLiteral("NR"));
    screen->readings()->txtresult->setText(QStringLiteral("NR"));
    screen->quality()->ccbNadaDignoNota->setChecked(true);
    recorder->clear();
    // Every other field is filled, so the missing laboratory code is the only message, given as a
    // warning, and Situacao stays null.
    vetra::test::click(screen->btnok);
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().text, m::noLabCode);
    EXPECT_EQ(recorder->entries().first().kind, vetra::ui::MessageService::Kind::Warning);
    // The code is only shown: the sample code is where another sample is typed.
    EXPECT_EQ(QApplication::focusWidget(), screen->sample()->txtcodamostra);
    EXPECT_EQ(screen->sample()->txtcodamostra->selectedText(), QStringLiteral("3A103"));
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3A103"), QStringLiteral("Situacao")).isNull());
}

// Saving 3D101 first fails without a quality flag, then stores results, date, batch and flag and
// moves to 3E101. Saving 3E101, the bulletin's last sample, clears the screen but keeps the date
// and batch.
TEST_P(OlderEntryScreen, SavesAndWalksToTheNextSampleOfTheBulletin)
{
    open();
    screen->btnatualizarClick();
    load(QStringLiteral("3D101"));
    // With no result date stored, the field shows the server's date as dd/MM/yy.
    EXPECT_EQ(screen->batches()->txtdtresult->text(), db().serverNow().date().toString(QStringLiteral("dd/MM/yy")))
        << "no result date yet: today's";
    screen->readings()->txtresultelisa->setText(QStringLiteral("RE"));
    screen->readings()->txtresultrifi->setText(QStringLiteral("NR"));
    screen->readings()->txtresultrifiExit();
    // Two-digit year: "02/04/26" is stored as 2 April 2026.
    screen->batches()->txtdtresult->setText(QStringLiteral("02/04/26"));
    screen->batches()->edtLotElisa->setText(QStringLiteral("L-77"));

    // No quality flag yet.
    QTest::mouseClick(screen->btnok, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{m::noQuality});
    EXPECT_EQ(QApplication::focusWidget(), screen->quality()->ccbNadaDignoNota);

    recorder->clear();
    screen->quality()->ccbNadaDignoNota->click();
    QTest::mouseClick(screen->btnok, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{m::saved});
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("resultamostra")).toString(), QStringLiteral("MO"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("LabQualiAmostra")).toString(), QStringLiteral("N"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("NumLotELISA")).toString(), QStringLiteral("L-77"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("dtresultamostra")).toDate(), QDate(2026, 4, 2));
    // The RIFI dilution was never typed, yet it is stored as the text " :    ".
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("LabDiluicaoRIFI")).toString(), QStringLiteral(" :    "));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("cddigkolva")).toInt(), 77);
    // The next letter of the bulletin is loaded.
    EXPECT_EQ(screen->sample()->txtcodamostra->text(), QStringLiteral("3E101"));
    EXPECT_EQ(screen->sample()->lblAnimal->text(), QStringLiteral("CÃO 3E101"));

    // After the last sample the screen clears and puts back the last date and batch.
    setSample(12, QStringLiteral("3E101"), QStringLiteral("dtresultamostra"), QDate(2026, 3, 30).startOfDay());
    load(QStringLiteral("3E101"));
    screen->readings()->txtresultelisa->setText(QStringLiteral("NR"));
    screen->readings()->txtresultrifi->setText(QStringLiteral("NR"));
    screen->readings()->txtresultrifiExit();
    screen->batches()->edtLotElisa->setText(QStringLiteral("L-77"));
    screen->quality()->ccbNadaDignoNota->setChecked(true);
    recorder->clear();
    QTest::mouseClick(screen->btnok, Qt::LeftButton);
    // No sample follows 3E101 in bulletin 101, so the walk after the save ends in notRegistered.
    EXPECT_EQ(recorder->texts(), (QStringList{m::saved, m::notRegistered}));
    EXPECT_TRUE(screen->sample()->txtcodamostra->text().isEmpty());
    EXPECT_EQ(screen->batches()->txtdtresult->text(), QStringLiteral("30/03/26"));
    EXPECT_EQ(screen->batches()->edtLotElisa->text(), QStringLiteral("L-77"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3E101"), QStringLiteral("resultamostra")).toString(), QStringLiteral("NR"));
}

// Refusals before any write: a missing exam, a general result the exams don't give, and a
// confirmation older than the edit window. Consult mode then saves nothing and shows nothing.
TEST_P(OlderEntryScreen, ChecksBeforeWritingAndTheServersEditWindow)
{
    open();
    screen->btnatualizarClick();
    load(QStringLiteral("3B101"));
    screen->quality()->ccbNadaDignoNota->setChecked(true);
    // A missing result: the focus in the first exam without one.
    for (QLineEdit *missing : {screen->readings()->txtresultelisa, screen->readings()->txtresultrifi}) {
        SCOPED_TRACE(missing->objectName().toStdString());
        recorder->clear();
        screen->readings()->txtresultelisa->setText(QStringLiteral("NR"));
        screen->readings()->txtresultrifi->setText(QStringLiteral("NR"));
        // ELISA is emptied on the first pass and RIFI on the second; the focus follows the empty
        // one.
        missing->clear();
        vetra::test::click(screen->btnok);
        EXPECT_EQ(recorder->texts(), QStringList{m::invalidResults});
        EXPECT_EQ(QApplication::focusWidget(), missing);
    }

    // A general result of the newer entry is refused unless the sample had no material; the
    // general result is only shown, so the focus goes to the ELISA it is worked out from.
    // (Typed while the focus is away from RIFI, whose leaving works the general result out again.)
    screen->quality()->ccbNadaDignoNota->setFocus();
    recorder->clear();
    screen->readings()->txtresultelisa->setText(QStringLiteral("RE"));
    screen->readings()->txtresultrifi->setText(QStringLiteral("RE"));
    // PO over RE x RE, typed while focus is on a quality box, so no exit handler replaces it
    // before OK.
    screen->readings()->txtresult->setText(QStringLiteral("PO"));
    vetra::test::click(screen->btnok);
    EXPECT_EQ(recorder->texts(), QStringList{m::invalidGeneral});
    EXPECT_EQ(QApplication::focusWidget(), screen->readings()->txtresultelisa);
    EXPECT_EQ(screen->readings()->txtresultelisa->selectedText(), QStringLiteral("RE"));
    // Situacao still null: the refused save wrote nothing.
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("Situacao")).isNull());

    // Confirmed two days ago: past the window, on the server's clock.
    const QDateTime confirmed(db().serverNow().date().addDays(-2), QTime(23, 59));
    // At 23:59 two days ago, the message gives the window's last day as confirmed.date() + 1,
    // which is yesterday.
    setSample(12, QStringLiteral("3B101"), QStringLiteral("dtconfamostra"), confirmed);
    recorder->clear();
    // With general RE, the closed window is the only message.
    screen->readings()->txtresult->setText(QStringLiteral("RE"));
    QTest::mouseClick(screen->btnok, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{m::editWindowClosed(confirmed.date().addDays(1))});
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("Situacao")).isNull());

    // Yesterday's confirmation may still change; in consult mode nothing is written.
    setSample(12, QStringLiteral("3B101"), QStringLiteral("dtconfamostra"), QDateTime(confirmed.date().addDays(1), QTime(0, 1)));
    // Finalizar, then Consultar, reloads 3B101 read-only. OK now writes nothing and shows no
    // message, although the confirmation is inside the window.
    screen->btnfinalizarClick();
    screen->btnconsultarClick();
    load(QStringLiteral("3B101"));
    screen->quality()->ccbNadaDignoNota->setChecked(true);
    recorder->clear();
    QTest::mouseClick(screen->btnok, Qt::LeftButton);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(sampleValue(12, QStringLiteral("3B101"), QStringLiteral("Situacao")).isNull());
}

// Leaving a batch field looks the batch up. A found batch puts its details in the title for
// captionTimerMs, and an unknown one is refused and emptied.
TEST_P(OlderEntryScreen, BatchCaptionAndItsTimer)
{
    open();
    screen->btnatualizarClick();
    screen->batches()->edtLotRIFI->setText(QStringLiteral("L-77"));
    // L-77 is found, so its validity, maker and licence go into the title and the timer starts.
    screen->batches()->batchExit(screen->batches()->edtLotRIFI, QStringLiteral("Lote RIFI"));
    EXPECT_EQ(screen->windowTitle(),
              QStringLiteral("Lote RIFI / Data de Validade: 31/01/2027  /   Fabricante: BIO MANGUINHOS  /   NºLicença: LIC 9"));
    EXPECT_TRUE(screen->batches()->Timer1->isActive());
    EXPECT_EQ(screen->batches()->Timer1->interval(), vetra::lab_results::OlderKitBatches::captionTimerMs);
    // Firing the timer by hand stops it and sets a title that differs from the one the screen
    // opened with.
    screen->batches()->Timer1Timer();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Inquérito Canino - Resultado KOLVASUPERVISOR"));
    EXPECT_FALSE(screen->batches()->Timer1->isActive());

    // L-78 has no batch row: one message, and the field is emptied.
    screen->batches()->edtLotElisa->setText(QStringLiteral("L-78"));
    screen->batches()->batchExit(screen->batches()->edtLotElisa, QStringLiteral("Lote ELISA"));
    EXPECT_EQ(recorder->texts(), QStringList{m::batchNotFound});
    EXPECT_TRUE(screen->batches()->edtLotElisa->text().isEmpty());
}

TEST_P(OlderEntryScreen, TabWalksTheSampleThenOkCancelarAndFinalizar)
{
    open();
    screen->btnatualizarClick();
    ASSERT_EQ(QApplication::focusWidget(), screen->sample()->txtcodamostra);
    QStringList walked;
    // Fifteen presses make one full loop from the code field back to it, with no message along the
    // way.
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // Read-only, disabled and hidden fields are passed by; the closed mode buttons too.
    EXPECT_EQ(walked, QStringList({"txtresultelisa", "txtresultrifi", "txtdtresult", "edtLotElisa", "edtLotRIFI",
                                   "cbbSemAmostra", "ccbAmostraDevolvida", "ccbHeterogenea", "ccbMofada",
                                   "ccbCorrigida", "ccbNadaDignoNota", "btnok", "btncancelar", "btnfinalizar",
                                   "txtcodamostra"}));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Staff 77, named with LABKOLVA and marked ADM, confirms. Entering the confirmation field fills OK
// and the responsible staff, and a wrong value is refused. The save stores the confirmation, and
// the next sample takes its time.
TEST_P(OlderEntryScreen, ConfirmingUserConfirmsWithOk)
{
    vetra::test::insertStaff(db(), {77, 10, QStringLiteral("ANA LABKOLVA"), QStringLiteral("ANA"), QStringLiteral("A"),
                                    QStringLiteral("0"), QStringLiteral("ADM")});
    open();
    ASSERT_TRUE(screen->confirms());
    screen->btnatualizarClick();
    load(QStringLiteral("3D101"));
    // Entering the field fills OK with staff 77's code and name, taken from the row inserted
    // above.
    screen->confirmation()->confirmationEntered();
    EXPECT_EQ(screen->confirmation()->txtconfresult->text(), QStringLiteral("OK"));
    EXPECT_EQ(screen->confirmation()->txtcodresponsavel->text(), QStringLiteral("77"));
    EXPECT_EQ(screen->confirmation()->txtresponsavel->text(), QStringLiteral("ANA LABKOLVA"));
    EXPECT_EQ(screen->confirmation()->labeldesc2->text(), m::confirmationHint);

    screen->confirmation()->txtconfresult->setText(QStringLiteral("XX"));
    // Leaving with anything but OK, here XX, gives one message and clears both the confirmation
    // and the responsible code.
    screen->confirmation()->confirmationLeft();
    EXPECT_EQ(recorder->texts(), QStringList{m::wrongConfirmation});
    EXPECT_TRUE(screen->confirmation()->txtconfresult->text().isEmpty());
    EXPECT_TRUE(screen->confirmation()->txtcodresponsavel->text().isEmpty());

    recorder->clear();
    screen->confirmation()->confirmationEntered();
    screen->confirmation()->confirmationLeft();
    screen->readings()->txtresultelisa->setText(QStringLiteral("NR"));
    screen->readings()->txtresultrifi->setText(QStringLiteral("NR"));
    screen->readings()->txtresultrifiExit();
    screen->quality()->ccbNadaDignoNota->setChecked(true);
    // Two seconds before the click, on the server's clock, is the lower bound for the stored
    // confirmation time.
    const QDateTime before = db().serverNow().addSecs(-2);
    QTest::mouseClick(screen->btnok, Qt::LeftButton);
    EXPECT_EQ(recorder->texts().value(0), m::saved);
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("confamostra")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("respconfamostra")).toInt(), 77);
    EXPECT_GE(sampleValue(12, QStringLiteral("3D101"), QStringLiteral("dtconfamostra")).toDateTime(), before);
    // The next sample, not yet dated, takes the date of that confirmation.
    EXPECT_EQ(screen->sample()->txtcodamostra->text(), QStringLiteral("3E101"));
    // Compared as dd/MM/yyyy HH:mm:ss text with the time stored on 3D101.
    EXPECT_EQ(screen->confirmation()->txtdtconfirm->text(),
              sampleValue(12, QStringLiteral("3D101"), QStringLiteral("dtconfamostra"))
                  .toDateTime()
                  .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// Each entry-screen test runs once per engine from allEngines, with engineName naming the
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, OlderEntryScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
