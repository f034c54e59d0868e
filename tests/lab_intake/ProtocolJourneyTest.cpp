// A district protocol's journey through the real screens, each opened through the program's
// registry as the menu and the other screens open it, on both engines: 031 packs and prints it,
// 040 receives it and checks it through the print chooser and the conference report, and the
// code administration gives the code back so that 040 can receive the protocol again. On the
// demo's data, the whole road: 030 records a dated bulletin, 031 finds it by its delivery day and
// packs it, 040 receives it.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"
#include "support/IntakeWidgets.h"

#include "app/AllScreens.h"
#include "app/FieldDemoData.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/quota/Quota.h"
#include "platform/db/FieldValue.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/streets/StreetDemoData.h"
#include "shell/startup/Deployment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

using vetra::canine_survey::BulletinKey;
using vetra::test::child;
using vetra::test::ModalWatch;
using vetra::test::openAndWork;
using vetra::test::treeText;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;

namespace {

// Two staff codes inserted in SetUp: the district's user sits in unit 3000 (kDistrict) and the
// laboratory's in unit 1000, so each login reaches its own side of the protocol.
constexpr int kDistrictUser = 77;
constexpr int kLabUser = 79;

// The exact success text of 040's OK; both tests compare the recorder's texts against this single
// entry, so any extra message box during reception fails them.
const QString kReceived = QStringLiteral("Amostras incorporadas ao código do laboratório com sucesso");
// The only message expected when 031 is asked to print protocol 2, which the second test never
// creates.
const QString kNotFound = QStringLiteral("Protocolo não encontrado.");

// The text of every page of a report's preview.
QString previewText(QWidget *window)
{
    // Any window that is not a ReportPreview gives an empty string, so catching the wrong window
    // makes the later contains checks fail rather than crash; each page ends in a newline, e.g.
    // two pages give "page0\npage1\n".
    QString text;
    if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(window)) {
        for (int p = 0; p < preview->model().pageCount(); ++p)
            text += preview->model().pageText(p) + QLatin1Char('\n');
    }
    return text;
}

// Clicks the push button with that object name, found among the screen's children.
void click(QWidget *screen, const char *name)
{
    QTest::mouseClick(child<QPushButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
}
// Finds a child of type T by its object name, converting the Latin-1 name to a QString.
template <typename T>
T *w(QWidget *screen, const char *name)
{
    return child<T>(screen, QString::fromLatin1(name));
}

// Runs once per database engine (TEST_P); SetUp gives each run its own staff, inquiries, quota,
// bulletins and a freshly filled screen registry.
class ProtocolJourney : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp goes first because every later step writes through its db().
        CanineDbTest::SetUp();
        vetra::test::insertStaff(db(), {kDistrictUser, kDistrict, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
        // The laboratory's user belongs to the laboratory's unit.
        vetra::test::insertStaff(db(), {kLabUser, 1000, QStringLiteral("KOLVA"), QStringLiteral("KOLVA")});
        // Sets Distrito to 10 on the row insertStaff wrote for the laboratory user.
        execSql(db(), QStringLiteral("update zk740006 set Distrito = 10 where cdauxsan = :u"), {{QStringLiteral("u"), kLabUser}});

        // The inquiries of the previous, the current and the next year, and a quota for this month.
        const QList<vetra::lab_intake::QuotaMonth> months = vetra::lab_intake::quotaMonths(db().serverNow().date());
        // Inserts inquiries kInca-1, kInca and kInca+1 with their years as text; if months[1].year
        // is 2026 they get "2025", "2026" and "2027", so only inquiry 12 matches the current year.
        for (int i = -1; i <= 1; ++i)
            execSql(db(), QStringLiteral("insert into zk740040 (numinca, anoReferencia) values (:i, :a)"),
                    {{QStringLiteral("i"), kInca + i}, {QStringLiteral("a"), QString::number(months[1].year + i)}});
        // One quota of 50 for district 3000 on inquiry 12 in the month months[1]; the rdgCota1
        // choice in packAndPrint packs against it.
        execSql(db(),
                QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota) "
                               "values (1, :u, :i, :m, 50)"),
                {{QStringLiteral("u"), kDistrict}, {QStringLiteral("i"), kInca}, {QStringLiteral("m"), months[1].month}});

        // Three free bulletins of the district, collected today: 101 and 102 go into the protocol.
        bulletin(101, 2);
        // Samples by bulletin: 101 gets 3A1010 and 3A1011, 102 gets 3A1020 to 3A1022, 103 gets
        // 3A1030; five of the six are packed.
        bulletin(102, 3);
        bulletin(103, 1);

        // Emptied and refilled so that openAndWork finds every screen by class name; TearDown
        // empties it again so no later test inherits these registrations.
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        vetra::app::registerAllScreens(vetra::framework::screens());
    }
    void TearDown() override
    {
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        CanineDbTest::TearDown();
    }

    void bulletin(int number, int samples)
    {
        // The key is inquiry 12, district 3000 and the bulletin number; the samples are added
        // under the same key.
        const BulletinKey k{kInca, kDistrict, number};
        addBulletin(k);
        for (int i = 0; i < samples; ++i)
            addSample(k, sampleCode(number, i));
        // Every sample of the bulletin gets the dog name REX, which the conference report prints
        // after each sample code.
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX' where numinca = :i and numboletim = :b"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("b"), number}});
        // Sets the collection date on the bulletin row to the server's current time.
        execSql(db(), QStringLiteral("update zk740041 set dtcoleta = :c where numinca = :i and numboletim = :b"),
                {{QStringLiteral("c"), db().serverNow()}, {QStringLiteral("i"), kInca}, {QStringLiteral("b"), number}});
    }
    // "3A" then number*10+i, e.g. bulletin 102, sample 2 gives 3A1022; codes stay distinct while a
    // bulletin has fewer than ten samples.
    static QString sampleCode(int number, int i) { return QStringLiteral("3A%1").arg(number * 10 + i); }

    void logInDistrict()
    {
        // Logs in as user 77 on unit 3000 with profile "SUP", then points the session at inquiry
        // 12 and at district "3000".
        vetra::test::logIn(kDistrictUser, QStringLiteral("DISTRITAL"), QString::number(kDistrict),
                           QStringLiteral("3000 - D. S. LESTE"), QStringLiteral("SUP"));
        inquiry();
        vetra::framework::session().vNridedis2 = QString::number(kDistrict);
    }
    void logInLaboratory()
    {
        // Logs in as user 79 on unit 1000, with no profile argument.
        vetra::test::logIn(kLabUser, QStringLiteral("KOLVA"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"));
        inquiry();
    }
    static void inquiry()
    {
        auto &s = vetra::framework::session();
        // All three inquiry fields of the session get "12", whichever one a screen reads.
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(kInca);
    }

    // 031: search, move the bulletins into the protocol on this month's quota, generate and
    // answer Yes to printing it. Gives the printout's text; protocol holds the new number.
    QString packAndPrint(const QList<int> &bulletins, int &protocol)
    {
        QString printed;
        // Opens 031 by its class name and runs the steps inside while it is shown.
        openAndWork("TfrmDistritoProtocolo2", [&](QWidget *screen) {
            click(screen, "bmpPesquisar");
            QTest::mouseClick(w<QRadioButton>(screen, "rdgCota1"), Qt::LeftButton);
            // Each bulletin is selected in the available tree and moved by BitBtn1 one at a time,
            // in the order given.
            for (int number : bulletins) {
                vetra::test::selectBulletinNode(w<QTreeWidget>(screen, "trvAmostraDisponivel"), number);
                click(screen, "BitBtn1");
            }
            // Cleared just before generating so that the texts hold only the generation question;
            // the queued Yes answers it and leads to the printout.
            recorder->clear();
            recorder->answer(QMessageBox::Yes);
            // While alive, the watch records the names of the modal windows shown and hands each
            // to the callback, which keeps the preview's text.
            ModalWatch printout([&](QWidget *shown) { printed = previewText(shown); });
            click(screen, "bmpGerarProtoloco");
            EXPECT_EQ(printout.shown(), QStringList{QStringLiteral("TfrmRelProtocolo2")});
            // Read after the click so the new protocol row exists; with no earlier protocol of
            // inquiry 12, max(numproto) is 1.
            protocol = scalar(db(), QStringLiteral("select max(numproto) from zk740044 where numinca = :i"),
                              {{QStringLiteral("i"), kInca}})
                           .toInt();
            // The question carries the protocol number, which is why it is compared only after the
            // number is read.
            EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O protocolo nº%1 foi gerado, deseja imprimi-lo?").arg(protocol)});
        });
        return printed;
    }

    // 040: the protocol typed and the code given, then OK.
    void receive(QWidget *screen, int protocol, const QString &code)
    {
        // Leaving the protocol field with Enter loads the packed bulletins into TreeView1 before
        // the laboratory code is typed.
        vetra::test::leaveWithEnter(w<QLineEdit>(screen, "txtproto"), QString::number(protocol));
        EXPECT_EQ(treeText(w<QTreeWidget>(screen, "TreeView1")), packed());
        vetra::test::leaveWithEnter(w<QLineEdit>(screen, "txtcodlab"), code);
        // Cleared before OK so the only text compared is the one OK produces.
        recorder->clear();
        click(screen, "btnok");
        EXPECT_EQ(recorder->texts(), QStringList{kReceived});
    }
    static QStringList packed()
    {
        // Each bulletin number with its sample codes in brackets, as treeText renders the tree;
        // 103 is absent because it was never packed.
        return {QStringLiteral("101[3A1010,3A1011]"), QStringLiteral("102[3A1020,3A1021,3A1022]")};
    }

    // codlab of each bulletin, "-" for none, and the situation of each sample, by bulletin.
    QStringList bulletinCodes()
    {
        // One entry per bulletin of inquiry 12 ordered by number, e.g. after reception "101:code",
        // "102:code", "103:-".
        QStringList out;
        for (const QVariantList &row :
             rowsOf(db(), QStringLiteral("select numboletim, codlab from zk740041 where numinca = :i order by numboletim"),
                    {{QStringLiteral("i"), kInca}}))
            out << row.value(0).toString() + QLatin1Char(':') + (row.value(1).isNull() ? QStringLiteral("-") : row.value(1).toString());
        return out;
    }
    QString situations()
    {
        // One character per sample in codamostra order, "-" for a null Situacao; after reception
        // it reads "CCCCC-", with 3A1030 last and untouched.
        QString out;
        for (const QVariantList &row : rowsOf(db(), QStringLiteral("select Situacao from zk740042 where numinca = :i order by codamostra"),
                                              {{QStringLiteral("i"), kInca}}))
            out += row.value(0).isNull() ? QStringLiteral("-") : row.value(0).toString();
        return out;
    }
};

TEST_P(ProtocolJourney, FromTheDistrictThroughReceptionAndConferenceAndBackToReception)
{
    // The district packs 101 and 102 and prints the protocol from 031.
    logInDistrict();
    int protocol = 0;
    const QString printout = packAndPrint({101, 102}, protocol);
    // The first protocol of inquiry 12, so 1; the later steps of the test need it.
    ASSERT_EQ(protocol, 1);
    EXPECT_TRUE(printout.contains(QStringLiteral("Proto.: 1"))) << printout.toStdString();
    EXPECT_TRUE(printout.contains(QStringLiteral("Tot. Bol.: 2"))) << printout.toStdString();
    EXPECT_TRUE(printout.contains(QStringLiteral("Tot. Amost.: 5"))) << printout.toStdString();
    EXPECT_TRUE(printout.contains(QStringLiteral("Boletim: 101 Boletim: 102"))) << printout.toStdString();
    // Two samples for 101 and three for 102, matching the counts SetUp gave them.
    for (int number : {101, 102})
        for (int i = 0; i < (number == 101 ? 2 : 3); ++i)
            EXPECT_TRUE(printout.contains(sampleCode(number, i))) << sampleCode(number, i).toStdString() << "\n" << printout.toStdString();
    // The bulletin left out is on no printout.
    EXPECT_FALSE(printout.contains(sampleCode(103, 0))) << printout.toStdString();
    // Packing sets no laboratory code on any bulletin.
    EXPECT_EQ(bulletinCodes(), (QStringList{QStringLiteral("101:-"), QStringLiteral("102:-"), QStringLiteral("103:-")}));

    // The laboratory receives it in 040 and checks it through the chooser and the conference.
    logInLaboratory();
    // "3", then the month's code from monthCode, then 7; the same shape the demo test builds from
    // district()/1000, the month and the bulletin.
    const QString code = QStringLiteral("3%1%2").arg(vetra::lab_intake::monthCode(db().serverNow().date().month())).arg(7);
    openAndWork("TfrmcodKolva", [&](QWidget *reception) {
        // Typed in lower case, yet Edit1 and the codlab rows are then compared with code as built.
        receive(reception, protocol, code.toLower());
        EXPECT_EQ(treeText(w<QTreeWidget>(reception, "TreeView2")),
                  QStringList{code + QStringLiteral("[101,102]")});
        EXPECT_EQ(w<QLineEdit>(reception, "Edit1")->text(), code);
        EXPECT_EQ(bulletinCodes(), (QStringList{QStringLiteral("101:") + code, QStringLiteral("102:") + code, QStringLiteral("103:-")}));
        // The five packed samples get situation C while 3A1030 keeps a null one.
        EXPECT_EQ(situations(), QStringLiteral("CCCCC-"));

        // Filled inside the nested watch callbacks and checked only after the watches have
        // returned.
        bool preset = false;
        QString presetCode;
        QString conference;
        QStringList conferenceShown;
        QStringList chooserShown;
        { // The watch ends before the next window opens.
            // Inside the chooser's callback a second watch catches the report opened by the
            // chooser's BitBtn1, and keeps what it showed before the callback returns.
            ModalWatch chooser(
                [&](QWidget *shown) {
                    // The chooser must open with the conference option checked and the received
                    // code already filled in.
                    preset = w<QRadioButton>(shown, "rdbConferencia")->isChecked();
                    presetCode = w<QLineEdit>(shown, "mkeCodLab")->text();
                    ModalWatch report([&](QWidget *sheet) { conference = previewText(sheet); });
                    click(shown, "BitBtn1");
                    conferenceShown = report.shown();
                });
            recorder->clear();
            click(reception, "BitBtn1");
            chooserShown = chooser.shown();
        }
        EXPECT_EQ(chooserShown, QStringList{QStringLiteral("TfrmSelRelLabProtocolo")});
        EXPECT_TRUE(preset);
        EXPECT_EQ(presetCode, code);
        EXPECT_EQ(conferenceShown, QStringList{QStringLiteral("TfrmRelConferencia")});
        EXPECT_TRUE(conference.contains(QStringLiteral("Cód. laboratório: ") + code)) << conference.toStdString();
        EXPECT_TRUE(conference.contains(QStringLiteral("Total boletim:2 Total amostra:5"))) << conference.toStdString();
        for (const QString &sample : {sampleCode(101, 0), sampleCode(101, 1), sampleCode(102, 0), sampleCode(102, 1), sampleCode(102, 2)})
            EXPECT_TRUE(conference.contains(sample + QStringLiteral(" - REX"))) << sample.toStdString() << "\n" << conference.toStdString();
        EXPECT_FALSE(conference.contains(sampleCode(103, 0))) << conference.toStdString();
        // Neither the chooser nor the conference report may raise a message box.
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();

        // "Adm Cod": the code goes, no result being released, and 040 receives the protocol again.
        QStringList listed;
        // Drives the administration window: picks this month and district 3000, lists, expects the
        // single received code, selects its row and deletes it with Yes to the confirmation.
        ModalWatch adm(
            [&](QWidget *shown) {
                // Index month-1 assumes the month list starts at January, e.g. March gives index
                // 2.
                w<QComboBox>(shown, "cbxmes")->setCurrentIndex(db().serverNow().date().month() - 1);
                auto *districts = w<QComboBox>(shown, "cbxdistrito");
                districts->setCurrentIndex(districts->findText(QString::number(kDistrict), Qt::MatchStartsWith));
                click(shown, "BitBtn1");
                auto *grid = w<vetra::ui::DbGrid>(shown, "gridproto");
                // The model check keeps an empty grid from being dereferenced; each code is
                // trimmed before comparison.
                for (int r = 0; grid->model() && r < grid->model()->rowCount(); ++r)
                    listed << grid->model()->index(r, 0).data().toString().trimmed();
                // A fatal assertion here returns only from the callback, not from the test.
                ASSERT_EQ(listed, QStringList{code});
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
                recorder->answer(QMessageBox::Yes);
                click(shown, "BitBtn2");
            });
        recorder->clear();
        click(reception, "BitBtn2");
        EXPECT_EQ(adm.shown(), QStringList{QStringLiteral("TfrmcodkolvaAdm")});
        // The deletion's confirmation, then its success, in that order and nothing else.
        EXPECT_EQ(recorder->texts(),
                  (QStringList{QStringLiteral("O protocolo código: ") + code +
                                   QStringLiteral(" será excluído definitivamente. \r Realmente deseja exclui-lo?"),
                               QStringLiteral("Operação realizada com sucesso!")}));
        // Deleting the code clears codlab on both bulletins and leaves zk740045 with no rows.
        EXPECT_EQ(bulletinCodes(), (QStringList{QStringLiteral("101:-"), QStringLiteral("102:-"), QStringLiteral("103:-")}));
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740045")).toInt(), 0);

        // Back on 040 once the administration has closed; without a window manager the test
        // gives it the activation back, so that its fields take the focus again.
        reception->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(reception));
        // The screen is cleared before the protocol is received a second time, now with the code
        // typed as built.
        click(reception, "btnlimpar");
        receive(reception, protocol, code);
        EXPECT_EQ(treeText(w<QTreeWidget>(reception, "TreeView2")), QStringList{code + QStringLiteral("[101,102]")});
    });
    // Checked after 040 has closed: the second reception leaves the same codes and situations as
    // the first.
    EXPECT_EQ(bulletinCodes(), (QStringList{QStringLiteral("101:") + code, QStringLiteral("102:") + code, QStringLiteral("103:-")}));
    EXPECT_EQ(situations(), QStringLiteral("CCCCC-"));
    // No screen may leave a transaction open.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ProtocolJourney, PrintingANumberNoProtocolHasShowsNoPreview)
{
    logInDistrict();
    int protocol = 0;
    // Packs only 101, so protocol 1 exists and 2 does not.
    packAndPrint({101}, protocol);
    ASSERT_EQ(protocol, 1);

    // What is typed into the number dialog, the windows expected to show and the messages
    // expected.
    struct Case
    {
        QString typed;
        QStringList shown;
        QStringList messages;
    };
    // The missing number comes first, so the check that protocol 1 still prints also shows that a
    // failed lookup leaves the screen usable.
    const Case cases[] = {
        {QStringLiteral("2"), {QStringLiteral("QInputDialog")}, {kNotFound}},
        // The protocol that exists still prints.
        {QStringLiteral("1"), {QStringLiteral("QInputDialog"), QStringLiteral("TfrmRelProtocolo2")}, {}},
    };
    openAndWork("TfrmDistritoProtocolo2", [&](QWidget *screen) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            recorder->clear();
            // Only the input dialog is answered, with the case's number; any other window, such as
            // the preview, is just recorded.
            ModalWatch watch(
                [&](QWidget *shown) {
                    if (auto *box = qobject_cast<QInputDialog *>(shown)) {
                        box->setTextValue(c.typed);
                        box->accept();
                    }
                });
            // Each case clicks print afresh; with "2" only the dialog and kNotFound follow, with
            // "1" the preview follows and no message.
            click(screen, "bmpImprimirProtoc");
            EXPECT_EQ(watch.shown(), c.shown);
            EXPECT_EQ(recorder->texts(), c.messages);
        }
    });
}

// Runs each test of the suite once per engine that allEngines yields, naming each run by
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ProtocolJourney, vetra::test::allEngines(), vetra::test::engineName);

// ---- The road from the field to the laboratory on the demo's data ------------------------------

// The database as vetra-db init --demo leaves it: the deployment, the demo accounts and campaigns,
// the streets and the field-to-laboratory data. The district's user 1001 records a bulletin in 030
// with a typed delivery date; 031 finds it by that date and packs it; 040 receives it.
class DemoRoadJourney : public vetra::test::StaffDbTest
{
protected:
    // The bulletin number typed in 030; it is also the last part of both the sample code and the
    // laboratory code.
    static constexpr int kBulletin = 7;

    void SetUp() override
    {
        StaffDbTest::SetUp();
        // Builds the demo database in order: deployment, accounts, campaigns, streets, then the
        // field-to-laboratory data.
        vetra::shell::Deployment::install(db(), QStringLiteral("Senha-Da-Demo"));
        vetra::shell::Deployment::installDemoAccounts(db());
        vetra::shell::Deployment::installCampaigns(db());
        vetra::registers::StreetDemoData::install(db());
        vetra::app::FieldDemoData::install(db());
        // Read once so every date in a test derives from one server day.
        today = db().serverNow().date();
        // The inquiry of the current year; the assertion stops the test if the demo data gives
        // none.
        numinca = vetra::lab_intake::inquiryOfYear(db(), today.year()).toInt();
        ASSERT_GT(numinca, 0);
        // A demo street the sample page finds by its code alone: one name in one official neighbourhood.
        const QList<QVariantList> streets =
            rowsOf(db(), QStringLiteral("select a.NUM_LOGR, min(a.NOM_LOGR) from padrao.PesquisaLograd a "
                                        "left join padrao.Bairro b on (a.NUM_BAIR = b.NUM_BAIR) "
                                        "where b.sit_regt = 'A' and b.tip_clss_bair = 'O' "
                                        "group by a.NUM_LOGR having count(*) = 1 order by a.NUM_LOGR"));
        ASSERT_FALSE(streets.isEmpty());
        // The lowest matching street code, with its name trimmed because 030's description field
        // is compared with it.
        street = streets[0][0].toInt();
        streetName = streets[0][1].toString().trimmed();

        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        vetra::app::registerAllScreens(vetra::framework::screens());
    }
    void TearDown() override
    {
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        StaffDbTest::TearDown();
    }

    // The district is taken from the demo data, never written as a number here.
    int district() const { return vetra::app::FieldDemoData::examDistrict(); }
    // The district's thousands, "A", then the bulletin, e.g. a district of 2000 gives "2A7".
    QString sampleCode() const { return QStringLiteral("%1A%2").arg(district() / 1000).arg(kBulletin); }

    void logInDistrict()
    {
        // The user's code is the district's code plus one, with profile "ADM".
        vetra::test::logIn(district() + 1, QStringLiteral("USUARIO DEMO %1").arg(district()), QString::number(district()),
                           QStringLiteral("%1 - D. S. NORTE").arg(district()), QStringLiteral("ADM"), QStringLiteral("1"));
        auto &s = vetra::framework::session();
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(numinca);
        s.vNridedis2 = QString::number(district());
        s.vTipoModulo = QStringLiteral("0"); // the canine survey's module
    }
    void logInLaboratory()
    {
        const int user = vetra::app::FieldDemoData::laboratoryUser();
        // Logs in the demo's laboratory user on unit "0".
        vetra::test::logIn(user, QStringLiteral("LABORATORIO KOLVA DEMO"), QStringLiteral("0"),
                           QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("ADM"), QStringLiteral("1"));
        auto &s = vetra::framework::session();
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(numinca);
    }

    // ---- 030 ----
    static void act(QWidget *s, const char *name)
    {
        // Fatal failures here end only this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop there too.
        auto *a = w<QAction>(s, name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name << " is disabled";
        a->trigger();
    }
    static vetra::ui::DbEdit *edit(QWidget *s, const char *name) { return w<vetra::ui::DbEdit>(s, name); }
    static void typeInto(QWidget *s, const char *name, const QString &text)
    {
        vetra::ui::DbEdit *e = edit(s, name);
        ASSERT_NE(e, nullptr) << name;
        // Focus with the Tab reason and typed key by key, so the edit reacts as it would to a user
        // rather than to setText.
        e->setFocus(Qt::TabFocusReason);
        e->clear();
        vetra::test::typeText(e, text);
    }
    static void typeAndEnter(QWidget *s, const char *name, const QString &text)
    {
        // Wrapped so that Return is never sent when the edit was not found.
        ASSERT_NO_FATAL_FAILURE(typeInto(s, name, text));
        QTest::keyClick(edit(s, name), Qt::Key_Return);
    }
    static void chooseText(QWidget *s, const char *name, const QString &text)
    {
        auto *c = w<QComboBox>(s, name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus(Qt::TabFocusReason);
        // findText gives -1 when the text is not offered, and the assertion stops there before
        // setting an index.
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << name << ": " << text.toStdString() << " is not offered";
        c->setCurrentIndex(i);
    }
    static void chooseValue(QWidget *s, const char *name, const QVariant &value)
    {
        auto *c = w<vetra::ui::DbComboBox>(s, name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus(Qt::TabFocusReason);
        // The item is chosen by its stored value; reading that value back catches a value not
        // offered.
        c->setCurrentIndex(c->findValue(value));
        ASSERT_EQ(c->itemValue(c->currentIndex()).toString(), value.toString()) << name;
    }

    // The header of a "CP" bulletin with whole blood, collected and delivered on the days given,
    // typed as the user types them; then its one sample with a field exam not performed.
    void recordBulletin(QWidget *s, const QDate &collected, const QDate &delivered)
    {
        // Agents and team leader come from the demo data for the district, so their codes pass the
        // screen's lookups.
        const int agent1 = vetra::app::FieldDemoData::firstAgent(district());
        const int agent2 = vetra::app::FieldDemoData::secondAgent(district());
        const int leader = vetra::app::FieldDemoData::teamLeader(district());
        ASSERT_NO_FATAL_FAILURE(act(s, "actAppend"));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeBoletim", QString::number(kBulletin)));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeCodArea", QString::number(vetra::app::FieldDemoData::areaOf(district()))));
        ASSERT_NO_FATAL_FAILURE(chooseText(s, "cbbCategoria", QStringLiteral("CP - Contra prova")));
        ASSERT_NO_FATAL_FAILURE(chooseText(s, "dblMeterialColetado", QStringLiteral("Sangue Total (DPP)")));
        // Dates are typed as eight digits, e.g. 5 March 2026 as "05032026".
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeDataColeta", collected.toString(QStringLiteral("ddMMyyyy"))));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeDataEntrega", delivered.toString(QStringLiteral("ddMMyyyy"))));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeCodACE1", QString::number(agent1)));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeCodACE2", QString::number(agent2)));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeCod_Encarregado", QString::number(leader)));
        recorder->clear();
        ASSERT_NO_FATAL_FAILURE(act(s, "actPost"));
        // Posting the header shows this message and starts the sample sequence, whose code must be
        // sampleCode().
        ASSERT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
        ASSERT_EQ(edit(s, "dbeCodAmostra")->text(), sampleCode());

        ASSERT_NO_FATAL_FAILURE(typeAndEnter(s, "dbeQuadra", QStringLiteral("1")));
        // The block typed as "1" is shown zero-padded to five digits.
        EXPECT_EQ(edit(s, "dbeQuadra")->text(), QStringLiteral("00001"));
        ASSERT_NO_FATAL_FAILURE(typeAndEnter(s, "dbeProprietario", QStringLiteral("maria da penha")));
        ASSERT_NO_FATAL_FAILURE(typeAndEnter(s, "dbeCodLograd", QString::number(street)));
        // Entering the street code fills in its description with the name SetUp found.
        EXPECT_EQ(edit(s, "dbeDescLograd")->text(), streetName);
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeNumImovel", QStringLiteral("250")));
        ASSERT_NO_FATAL_FAILURE(typeInto(s, "dbeNomeCao", QStringLiteral("bidu")));
        ASSERT_NO_FATAL_FAILURE(chooseValue(s, "dbcSexoCao", QStringLiteral("M")));
        ASSERT_NO_FATAL_FAILURE(chooseValue(s, "dbcTamanhoColeira", QStringLiteral("M")));
        ASSERT_NO_FATAL_FAILURE(chooseText(s, "dblMotodo", QStringLiteral("DPP")));
        ASSERT_NO_FATAL_FAILURE(chooseText(s, "dblLote", QStringLiteral("DPP-DEMO-%1").arg(today.year())));
        ASSERT_NO_FATAL_FAILURE(chooseText(s, "dblResultado", QStringLiteral("NR")));
        // Moves the focus off the last combo box before the save is triggered.
        edit(s, "dbeNomeCao")->setFocus(Qt::TabFocusReason);

        // Saved; no further sample.
        recorder->clear();
        // The save asks whether to record another sample; No ends the bulletin after its one
        // sample.
        recorder->answer(QMessageBox::No);
        ASSERT_NO_FATAL_FAILURE(vetra::test::clickAction(w<QWidget>(s, "TabSheet2"), QStringLiteral("actGravarSeguencia")));
        ASSERT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso.\rDeseja continuar cadastrando mais amostra?"});
    }

    // ---- 031 ----
    // Searches with the material, the delivery date typed and the category; the tree found.
    static QStringList search(QWidget *screen, const QDate &delivery)
    {
        // Fills material, delivery date and category, searches, and returns the available tree's
        // text; failures here are non-fatal because the helper returns a value.
        auto *material = w<QComboBox>(screen, "cbbMaterialBiologico");
        material->setCurrentIndex(material->findText(QStringLiteral("2 - Sangue Total (DPP)")));
        EXPECT_GE(material->currentIndex(), 0);
        auto *date = w<vetra::ui::DateEdit>(screen, "txtdata");
        date->setFocus();
        date->clear();
        // Cleared and started at position 0 so the eight typed digits fill the date from its first
        // character.
        date->setCursorPosition(0);
        QTest::keyClicks(date, delivery.toString(QStringLiteral("ddMMyyyy")));
        EXPECT_EQ(date->date(), delivery);
        auto *category = w<QComboBox>(screen, "cbbCategoria");
        category->setCurrentIndex(category->findText(QStringLiteral("CP - Contra prova")));
        EXPECT_GE(category->currentIndex(), 0);
        click(screen, "bmpPesquisar");
        return treeText(w<QTreeWidget>(screen, "trvAmostraDisponivel"));
    }

    QList<QVariantList> bulletinRow()
    {
        // Delivery date raw and as text, protocol and laboratory code of the one bulletin; callers
        // assert exactly one row.
        return rowsOf(db(),
                      QStringLiteral("select dtentrega, CAST(dtentrega AS VARCHAR(30)), numproto, codlab from zk740041 "
                                     "where numinca = :i and numdistrito = :d and numboletim = :b"),
                      {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), district()}, {QStringLiteral("b"), kBulletin}});
    }

    QDate today;
    int numinca = 0;
    int street = 0;
    QString streetName;
};

TEST_P(DemoRoadJourney, ABulletinDeliveredOnADayIsFoundByThatDayPackedAndReceived)
{
    // Collected today, delivered two days later: the delivery date is what 031 searches by.
    const QDate collected = today;
    // Two days after collection, e.g. collected on the 10th, delivered on the 12th, so searching
    // by the collection day must find nothing.
    const QDate delivered = today.addDays(2);

    logInDistrict();
    openAndWork("TfrmAtividadeCampoLeish", [&](QWidget *screen) {
        // Typing only reaches the screen once its window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        recordBulletin(screen, collected, delivered);
        // The screen went on to a new bulletin (or, failing, kept this one); leaving gives it up.
        recorder->clear();
        // Queued for the leave question the screen asks when openAndWork closes it.
        recorder->answer(QMessageBox::Ok);
    });
    // Fatal failures inside the lambda only ended the lambda; this stops the test there.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(recorder->texts(), QStringList{"O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"});
    // The screen writes the delivery day as a date: on SQLite its ISO text alone.
    QList<QVariantList> row = bulletinRow();
    ASSERT_EQ(row.size(), 1);
    // Whatever the engine stores, the delivery day reads back as midnight of that day.
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(row[0][0]), QDateTime(delivered, QTime(0, 0)));
    // Only SQLite is checked for the text form, the ISO date with no time.
    if (GetParam() == vetra::db::Engine::Sqlite) {
        EXPECT_EQ(row[0][1].toString(), delivered.toString(QStringLiteral("yyyy-MM-dd")));
    }
    ASSERT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740042 where numinca = :i and codamostra = :c"),
                     {{QStringLiteral("i"), numinca}, {QStringLiteral("c"), sampleCode()}})
                  .toInt(),
              1);

    // 031: the collection day finds nothing, the delivery day finds the bulletin; it is packed
    // on this month's quota.
    const QString listed = QStringLiteral("Boletim:%1[%2 - BIDU]").arg(kBulletin).arg(sampleCode());
    int protocol = 0;
    openAndWork("TfrmDistritoProtocolo2", [&](QWidget *screen) {
        // The collection day yields an empty tree; the delivery day yields the bulletin with its
        // one sample and dog name.
        EXPECT_EQ(search(screen, collected), QStringList());
        ASSERT_EQ(search(screen, delivered), QStringList{listed});
        QTest::mouseClick(w<QRadioButton>(screen, "rdgCota1"), Qt::LeftButton);
        vetra::test::selectBulletinNode(w<QTreeWidget>(screen, "trvAmostraDisponivel"), kBulletin);
        click(screen, "BitBtn1");
        EXPECT_EQ(treeText(w<QTreeWidget>(screen, "trvAmostraProtocolor")), QStringList{listed});
        recorder->clear();
        // No to printing, so no preview opens and only the question is recorded.
        recorder->answer(QMessageBox::No);
        click(screen, "bmpGerarProtoloco");
        protocol = scalar(db(), QStringLiteral("select max(numproto) from zk740044 where numinca = :i"),
                          {{QStringLiteral("i"), numinca}})
                       .toInt();
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O protocolo nº%1 foi gerado, deseja imprimi-lo?").arg(protocol)});
    });
    ASSERT_GT(protocol, 0);
    row = bulletinRow();
    ASSERT_EQ(row.size(), 1);
    // Generating the protocol writes its number on the bulletin row.
    EXPECT_EQ(row[0][2].toInt(), protocol);

    // 040: the laboratory lists the protocol's bulletin and receives it under its code.
    logInLaboratory();
    // The district's thousands, the month's code, then the bulletin number.
    const QString code = QStringLiteral("%1%2%3").arg(district() / 1000).arg(vetra::lab_intake::monthCode(today.month())).arg(kBulletin);
    openAndWork("TfrmcodKolva", [&](QWidget *reception) {
        // Leaving the protocol field lists its one bulletin in TreeView1, which is then received
        // under the code.
        vetra::test::leaveWithEnter(w<QLineEdit>(reception, "txtproto"), QString::number(protocol));
        EXPECT_EQ(treeText(w<QTreeWidget>(reception, "TreeView1")),
                  QStringList{QStringLiteral("%1[%2]").arg(kBulletin).arg(sampleCode())});
        vetra::test::leaveWithEnter(w<QLineEdit>(reception, "txtcodlab"), code);
        recorder->clear();
        click(reception, "btnok");
        EXPECT_EQ(recorder->texts(), QStringList{kReceived});
        EXPECT_EQ(treeText(w<QTreeWidget>(reception, "TreeView2")), QStringList{code + QStringLiteral("[%1]").arg(kBulletin)});
    });
    row = bulletinRow();
    ASSERT_EQ(row.size(), 1);
    // Reception writes the code onto the bulletin and situation C onto its sample.
    EXPECT_EQ(row[0][3].toString(), code);
    EXPECT_EQ(scalar(db(), QStringLiteral("select Situacao from zk740042 where numinca = :i and codamostra = :c"),
                     {{QStringLiteral("i"), numinca}, {QStringLiteral("c"), sampleCode()}})
                  .toString(),
              QStringLiteral("C"));
    // No screen of the road may leave a transaction open.
    EXPECT_FALSE(db().inTransaction());
}

// Runs the demo road once per engine, as for the first suite.
INSTANTIATE_TEST_SUITE_P(Engines, DemoRoadJourney, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
