// A received protocol's results through the real screens, each opened through the program's
// registry as the menu opens it, on both engines: 041 types both samples' exams and moves from
// the first to the second, 042 releases them, the canine-survey search finds them and prints one
// laudo page per sample after logging the run, and the print log lists that run.

#include "support/CanineFixture.h"
#include "lab_results/LabIds.h"
#include "support/IntakeWidgets.h"

#include "app/AllScreens.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>

using vetra::canine_survey::BulletinKey;
using vetra::test::child;
using vetra::test::openAndWork;
using vetra::test::execSql;
using vetra::test::lab::kDistrict;
using vetra::test::lab::kInca;
using vetra::test::scalar;
using Button = vetra::ui::MessageService::Button;

// Readable values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// Joins with " | " so that list mismatches print on one readable line.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

// Logged-in user; the test expects this code in respconfamostra and as "79 - KOLVA" in the print
// log.
constexpr int kLabUser = 79;
// The laboratory code used both when receiving the protocol and as the search text on screens 042
// and 034.
const QString kCode = QStringLiteral("3K5");

// Parameterised by database engine (see the instantiation at the end), so every step runs once per
// engine.
class ResultJourney : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The laboratory's releaser, with council and signature, and the technical lead.
        vetra::test::insertStaff(db(), {kLabUser, 0, QStringLiteral("KOLVA"), QStringLiteral("KOLVA")});
        // Gives the releaser the name, council and schooling that the laudo prints; the test
        // checks the name on page two.
        execSql(db(), QStringLiteral("update zk740006 set Distrito = 10, Nome = 'MARIA DAS DORES', Id_conselho = 1, "
                                     "CodigoConselho = 'CRMV 1234', Escolaridade = 'MÉDICA VETERINÁRIA' where cdauxsan = :u"),
                {{QStringLiteral("u"), kLabUser}});
        // Stores a 60-pixel-wide PNG, which the laudo check later identifies by its width.
        execSql(db(), QStringLiteral("insert into assinatura (cdauxsan, nridedis, imagen) values (:u, 0, :i)"),
                {{QStringLiteral("u"), kLabUser}, {QStringLiteral("i"), signature()}});
        // Technical lead, flagged ResponsavelTecnico = 'SIM' by the next statement.
        vetra::test::insertStaff(db(), {80, 0, QStringLiteral("LIDER"), QStringLiteral("LIDER")});
        execSql(db(), QStringLiteral("update zk740006 set Nome = 'JOÃO TÉCNICO', Id_conselho = 1, CodigoConselho = 'CRMV 99', "
                                     "ResponsavelTecnico = 'SIM' where cdauxsan = 80"));

        // Protocol 5 of district 3000, received under code 3K5: one bulletin of two dogs.
        const BulletinKey k{kInca, kDistrict, 101};
        addBulletin(k, 5, {}, kCode);
        // Same date for collection and delivery, both within the inquiry's 2026 period.
        execSql(db(), QStringLiteral("update zk740041 set tipomat = 2, dtcoleta = :c, dtentrega = :c where numboletim = 101"),
                {{QStringLiteral("c"), QDateTime(QDate(2026, 5, 4), QTime(0, 0))}});
        addSample(k, QStringLiteral("3A1010"));
        addSample(k, QStringLiteral("3A1011"));
        // Has no where clause, so both samples become dog REX, male, owner ANA; the laudo pages
        // expect "REX / … / MACHO".
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX', caoSexo = 'M', nompropri = 'ANA', "
                                     "tipolograd = 'RUA', desclograd = 'DAS FLORES', numendprop = 12"));

        // The period spans all of 2026, covering the bulletin's dates.
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, dtinicioinca, dtfiminca) values (:i, 'INQUERITO', :a, :b)"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("a"), QDate(2026, 1, 1)}, {QStringLiteral("b"), QDate(2026, 12, 31)}});
        vetra::test::logIn(kLabUser, QStringLiteral("KOLVA"), QStringLiteral("0"), QStringLiteral("0000 - CCZ"));
        auto &s = vetra::framework::session();
        // All three inquiry fields of the session are set, since the different screens may read
        // any of them.
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QString::number(kInca);

        // Starts from an empty registry so screens are opened exactly as registerAllScreens
        // registers them.
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        vetra::app::registerAllScreens(vetra::framework::screens());
    }
    void TearDown() override
    {
        // Clears the registry before base teardown so no registrations leak into the next test.
        vetra::framework::screens() = vetra::framework::ScreenRegistry();
        CanineDbTest::TearDown();
    }

    static QByteArray signature()
    {
        // Width 60 is the marker checked in the laudo's image items.
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).drawLine(2, 15, 58, 5);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return child<T>(screen, QString::fromLatin1(name));
    }
    // Focuses the combo before selecting; ASSERT_GE returns from this helper only, and the test
    // then continues.
    static void choose(QWidget *screen, const char *name, const QString &item)
    {
        auto *combo = w<QComboBox>(screen, name);
        combo->setFocus();
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << name << " has no " << item.toStdString();
        combo->setCurrentIndex(index);
    }
    // Requires exactly one recursive match, so an ambiguous prefix fails the test instead of
    // clicking the wrong node.
    static void clickNode(QTreeWidget *tree, const QString &text, Qt::MatchFlags how)
    {
        tree->expandAll();
        const auto found = tree->findItems(text, how | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        vetra::test::clickTreeItem(tree, found.first());
    }
    // The column name is spliced into the SQL; a null value reads as an empty string after
    // trimming.
    QString sample(const char *column, const QString &code)
    {
        return scalar(db(), QStringLiteral("select %1 from zk740042 where codamostra = :c").arg(QLatin1String(column)),
                      {{QStringLiteral("c"), code}})
            .toString()
            .trimmed();
    }
    // Selects exam 1 (DPP) with its result, then the serum material for exam 2, then exam 2
    // (ELISA) with its result.
    static void typeResults(QWidget *screen, const QString &first, const QString &second)
    {
        choose(screen, "dblMetodo_1", QStringLiteral("DPP"));
        choose(screen, "dblReslt_1", first);
        choose(screen, "dblMaterialBiologico2", QStringLiteral("Soro"));
        choose(screen, "dblMetodo_2", QStringLiteral("ELISA"));
        choose(screen, "dblReslt_2", second);
    }
};

TEST_P(ResultJourney, TypedReleasedPrintedAndLogged)
{
    // 041: the first dog, Yes to the next one, which comes up loaded; the second is the tree's last.
    openAndWork("TfrmResultadoKolv", [&](QWidget *screen) {
        // The " - " after the code keeps the prefix from matching any other code that begins with
        // 3A1010.
        clickNode(w<QTreeWidget>(screen, "trvAmostraDisponivel"), QStringLiteral("3A1010 - "), Qt::MatchStartsWith);
        typeResults(screen, QStringLiteral("PO"), QStringLiteral("PO"));
        recorder->answer(Button::Yes);
        QTest::mouseClick(w<QPushButton>(screen, "bmpGravar"), Qt::LeftButton);
        // Moving on loaded the second dog.
        EXPECT_EQ(w<QLineEdit>(screen, "mkeCodAmostra")->text(), QStringLiteral("3A1011"));

        typeResults(screen, QStringLiteral("NE"), QStringLiteral("NE"));
        QTest::mouseClick(w<QPushButton>(screen, "bmpGravar"), Qt::LeftButton);
        // Two negative exams combine into a final NE.
        EXPECT_EQ(w<QLabel>(screen, "lblResultadoFinal")->text(), QStringLiteral("NE + NE : NE"));
    });
    // The last message warns that 3A1011 is the bulletin's final sample, so no further question is
    // asked.
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("Operação realizada com sucesso!"), QStringLiteral("Deseja cadastrar o proximo??"),
                           QStringLiteral("Operação realizada com sucesso!"),
                           QStringLiteral("A amostra \"3A1011\" é a ultima do boletim \"101\" Insira a próxima amostra. ")}));
    EXPECT_EQ(sample("resultamostra", QStringLiteral("3A1010")), QStringLiteral("PO"));
    EXPECT_EQ(sample("resultamostra", QStringLiteral("3A1011")), QStringLiteral("NE"));
    // Two exams per sample across two samples.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from exame")).toInt(), 4);
    // Typed, not yet released: nothing for a district to see.
    EXPECT_EQ(sample("confamostra", QStringLiteral("3A1010")), QString());

    // 042: the protocol of the code, every sample ticked, saved.
    recorder->clear();
    openAndWork("TfrmLabLiberaResultado", [&](QWidget *screen) {
        auto *district = w<QComboBox>(screen, "cbbDistrito");
        district->setFocus();
        // MatchStartsWith because the entry's text begins with the district number.
        district->setCurrentIndex(district->findText(QStringLiteral("3000"), Qt::MatchStartsWith));
        auto *options = w<QComboBox>(screen, "cbbOpcoes");
        options->setFocus();
        // Cleared before typing, so the typed text replaces whatever option was shown.
        options->lineEdit()->clear();
        vetra::test::typeText(options->lineEdit(), QStringLiteral("01 - Protocolo Laboratório"));
        auto *number = w<QLineEdit>(screen, "mdkTexto");
        number->setFocus();
        vetra::test::typeText(number, kCode);
        QTest::mouseClick(w<QPushButton>(screen, "bbtLocalizar"), Qt::LeftButton);
        // Exact node text built from the code and protocol number.
        clickNode(w<QTreeWidget>(screen, "tvwDistrito"), QStringLiteral("3K5 = Protocolo nº:5. "), Qt::MatchExactly);
        // Both samples of bulletin 101 are listed.
        EXPECT_EQ(w<QTreeView>(screen, "ltvPrincipal")->model()->rowCount(), 2);
        // Clicks near the left edge, at (6, 6), where the check indicator is drawn.
        QTest::mouseClick(w<QCheckBox>(screen, "ckbTodos"), Qt::LeftButton, {}, QPoint(6, 6));
        // Answers the confirmation that saving asks for.
        recorder->answer(Button::Yes);
        vetra::test::clickAction(screen, QStringLiteral("actGravar"));
    });
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Você esta preste a fazer uma alteração.\r Deseja continuar?"),
                                              QStringLiteral("Operação realizada com sucesso!")}));
    for (const QString &code : {QStringLiteral("3A1010"), QStringLiteral("3A1011")}) {
        EXPECT_EQ(sample("confamostra", code), QStringLiteral("OK")) << code.toStdString();
        EXPECT_EQ(sample("respconfamostra", code), QString::number(kLabUser));
    }

    // 034: the coordinator finds the code's samples and prints their laudos; the run is logged
    // before the laudo shows exactly those two.
    QStringList pages;
    // Set when any page item is an image 60 pixels wide, which is the seeded signature.
    bool hasSignature = false;
    recorder->clear();
    openAndWork("TfrmPesquisaGeral_4", [&](QWidget *search) {
        auto *district = w<QComboBox>(search, "cbbDistrito");
        district->setCurrentIndex(district->findText(QStringLiteral("3000"), Qt::MatchStartsWith));
        vetra::test::typeText(w<QLineEdit>(search, "edtCodLab"), kCode);
        QTest::mouseClick(w<QPushButton>(search, "bmpPesquisa"), Qt::LeftButton);
        // Lets the search results settle before printing is triggered.
        QCoreApplication::processEvents();
        // Answers the audit question asked before the laudo prints.
        recorder->answer(Button::Yes);
        vetra::test::ModalWatch laudo([&](QWidget *modal) {
            auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal);
            ASSERT_NE(preview, nullptr);
            for (int p = 0; p < preview->model().pageCount(); ++p) {
                pages << preview->model().pageText(p);
                for (const auto &item : preview->model().items(p))
                    hasSignature = hasSignature || (item.kind == vetra::report::PageItem::Kind::Image && item.image.width() == 60);
            }
        });
        // Triggers printing; the watch above reads the preview's pages while it is shown.
        vetra::test::child<QAction>(search, QStringLiteral("ToolButton2"))->trigger();
        // Exactly one modal, the laudo, must appear.
        EXPECT_EQ(laudo.shown(), QStringList{QStringLiteral("TfrmLaudoLaboratorio")});
    });
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("A impressão de laudo é uma operação sujeito a auditória. O sistema "
                                                            "registrará informações do usuário \"KOLVA\".\rDeseja continuar?")});
    // One log row per printed sample, with district 0 because the user logged in at the central
    // level.
    EXPECT_EQ(vetra::test::rowsOf(db(), QStringLiteral("select codAmostra, numinca, nridedis from Monitoracao order by codAmostra")),
              (QList<QVariantList>{{QStringLiteral("3A1010"), kInca, 0}, {QStringLiteral("3A1011"), kInca, 0}}));
    // One laudo page per sample, in code order.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("REX / 3A1010 / MACHO")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("RESULTADO: PO")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("REX / 3A1011 / MACHO")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("RESULTADO: NE")));
    // The releaser's name appears on the laudo.
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("MARIA DAS DORES")));
    EXPECT_TRUE(hasSignature);

    // The print log lists the run under the central level, where the user printed from.
    QString listing;
    openAndWork("TfrmSelRelMonitoraImpLaudoLV", [&](QWidget *dialog) {
        auto *radio = w<QRadioButton>(dialog, "rdbDistrito");
        // Clicks at x = 6, halfway down, to hit the radio indicator.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        auto *district = w<QComboBox>(dialog, "cbbDistrito");
        district->setCurrentIndex(district->findText(QStringLiteral("0000 - CCZ")));
        vetra::test::ModalWatch report([&](QWidget *shown) {
            auto *preview = qobject_cast<vetra::report::ReportPreview *>(shown);
            // The preview check guards against a modal that is not a ReportPreview.
            for (int p = 0; preview && p < preview->model().pageCount(); ++p)
                listing += preview->model().pageText(p);
        });
        QTest::mouseClick(w<QPushButton>(dialog, "bmpVisualizar"), Qt::LeftButton);
        EXPECT_EQ(report.shown(), QStringList{QStringLiteral("TfrmRelMonitoraImpLaudoLV")});
    });
    // Twice, matching the two Monitoracao rows logged by the run.
    EXPECT_EQ(listing.count(QStringLiteral("79 - KOLVA")), 2) << listing.toStdString();
}

// Runs the journey on every engine from allEngines, with each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ResultJourney, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
