// The monthly controls through their widgets, on both engines: the month dialog "632 - Relatório
// mensal." and the RCI-15 preview it opens, and ZK74102 opened by the registry as the menu does;
// ZK74102's page with long names and large figures.

#include "lab_results/LabReportUi.h"
#include "lab_results/MonthlyFixture.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_results/monthly/MonthlyScreens.h"
#include "lab_results/monthly/TfrmRelControleMensalAmostra.h"
#include "lab_results/monthly/TfrmRelMensalAmontra.h"
#include "lab_results/monthly/TfrmSelRelMensal.h"
#include "platform/report/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using vetra::test::click;
using vetra::test::previewText;
using vetra::test::w;

namespace {

// Sets session inquiry 12 with its description and period; the dialog shows the description and
// RCI-15 prints the period.
class MonthlyScreens : public vetra::test::MonthlyDbTest
{
protected:
    void SetUp() override
    {
        MonthlyDbTest::SetUp();
        auto &s = vetra::framework::session();
        s.vNumInca = QStringLiteral("12");
        s.vDescInca = QStringLiteral("CANINO 2025");
        s.vDtInicioInca2 = QStringLiteral("01/01/2025");
        s.vDtFimInca2 = QStringLiteral("31/12/2025");
    }

    // Selects a month by its exact text in cbbMes and fails the test when the text is absent.
    static void pick(QWidget *screen, const QString &item)
    {
        auto *combo = w<QComboBox>(screen, "cbbMes");
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
    }
};

TEST_P(MonthlyScreens, DialogShowsTheInquiryAndItsQuotaMonths)
{
    TfrmSelRelMensal dialog;
    // Tag 15 is set before showing. The last test shows that another tag opens no preview.
    dialog.setProperty("Tag", 15);
    vetra::test::showDialog(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("632 - Relatório mensal."));
    EXPECT_EQ(w<QLabel>(&dialog, "lblDescricaoInq")->text(), QStringLiteral("CANINO 2025"));
    auto *months = w<QComboBox>(&dialog, "cbbMes");
    QStringList items;
    for (int i = 0; i < months->count(); ++i)
        items << months->itemText(i);
    EXPECT_EQ(items, (QStringList{"Todos", "1 - Janeiro", "12 - Dezembro", "2 - Fevereiro"}));
    // Not editable, so only listed months can be chosen.
    EXPECT_FALSE(months->isEditable());
}

TEST_P(MonthlyScreens, EnterInTheMonthListMovesToTheNextControl)
{
    TfrmSelRelMensal dialog;
    dialog.setProperty("Tag", 15);
    vetra::test::showDialog(dialog);
    pick(&dialog, QStringLiteral("1 - Janeiro"));
    auto *months = w<QComboBox>(&dialog, "cbbMes");
    months->setFocus();
    // Return in the month list moves focus to Visualizar and leaves the dialog open.
    QTest::keyClick(months, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>(&dialog, "bmpVisualizar"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_P(MonthlyScreens, NoMonthChosenIsRefusedAndOpensNothing)
{
    TfrmSelRelMensal dialog;
    dialog.setProperty("Tag", 15);
    vetra::test::showDialog(dialog);
    QString shown;
    // With no month picked, Visualizar shows only the noMonth message and no preview.
    previewText([&] { click(&dialog, "bmpVisualizar"); }, &shown);
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_EQ(recorder->texts(), QStringList{TfrmSelRelMensal::noMonth});
    EXPECT_TRUE(dialog.isVisible());
}

TEST_P(MonthlyScreens, OneMonthPreviewsThatMonthOnlyAndClosesTheDialog)
{
    TfrmSelRelMensal dialog;
    dialog.setProperty("Tag", 15);
    vetra::test::showDialog(dialog);
    pick(&dialog, QStringLiteral("12 - Dezembro"));
    QString shown;
    const QString text = previewText([&] { click(&dialog, "bmpVisualizar"); }, &shown);
    EXPECT_EQ(shown, QStringLiteral("TfrmRelMensalAmontra"));
    // The Total row sums the districts column by column, e.g. Analisada 4 + 1 + 0 = 5 and Cota 10
    // + 5 + 20 = 35.
    for (const QString &part : {
             QStringLiteral("RCI-15"), QStringLiteral("Controle Mensal de Amostra"),
             QStringLiteral("Período de 01/01/2025 a 31/12/2025"), QStringLiteral("Dezembro"),
             QStringLiteral("Distrito Analisada Não reagente Reagente Indeterminado Devolução Digit. S/ Amostra "
                            "S/ Resultado Monitorar A.I. Cota Recebida"),
             QStringLiteral("NORTE 4 1 2 0 1 2 1 0 1 10 5"), QStringLiteral("CCZ 1 0 1 0 0 0 0 0 0 5 1"),
             QStringLiteral("SUL 0 0 0 0 0 0 0 0 0 20 0"), QStringLiteral("Total: 5 1 3 0 1 2 1 0 1 35 6"),
             QStringLiteral("Qt. coletada no mês, sem entrada no laboratório:  NORTE(2)"),
             QStringLiteral("OBS: 2 amostra(s) não eluíram durante o exame"),
             QStringLiteral("As colunas \"Digit. S/ Amostra\" e \"Devolução\", não são contabilizadas."),
             QStringLiteral("Quadro de distribuição de amostra em sua regional e seu resultado, com entrada no "
                            "laboratório."),
         })
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\nnot in:\n" << text.toStdString();
    // One month leaves out every other month's section.
    EXPECT_FALSE(text.contains(QStringLiteral("Janeiro")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(MonthlyScreens, EveryMonthAndATagOtherThanFifteen)
{
    {
        TfrmSelRelMensal dialog;
        dialog.setProperty("Tag", 15);
        vetra::test::showDialog(dialog);
        pick(&dialog, QStringLiteral("Todos"));
        const QString text = previewText([&] { click(&dialog, "bmpVisualizar"); });
        for (const QString &part : {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Dezembro"),
                                    QStringLiteral("SUL 1 1 0 0 0 0 1 0 0 0 2"), QStringLiteral("sem entrada no laboratório:  CCZ(1)"),
                                    QStringLiteral("sem entrada no laboratório: Sem registro"),
                                    QStringLiteral("OBS: Todas as amostras eluíram durante o exame")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\nnot in:\n" << text.toStdString();
    }
    {
        TfrmSelRelMensal dialog;
        // Any tag other than 15 opens no preview, and the dialog stays shown.
        dialog.setProperty("Tag", 14);
        vetra::test::showDialog(dialog);
        pick(&dialog, QStringLiteral("Todos"));
        QString shown;
        previewText([&] { click(&dialog, "bmpVisualizar"); }, &shown);
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_P(MonthlyScreens, Zk74102OpensFromTheRegistryWithItsFigures)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerMonthlyScreens(registry);
    QString shown;
    // open returns true and goes straight to the preview, with one section per month of reference.
    const QString text =
        previewText([&] { EXPECT_TRUE(registry.open(QStringLiteral("TfrmRelControleMensalAmostra"), nullptr)); }, &shown);
    EXPECT_EQ(shown, QStringLiteral("TfrmRelControleMensalAmostra"));
    for (const QString &part : {
             QStringLiteral("ZK74102"), QStringLiteral("Controle Mensal de Amostra"),
             QStringLiteral("Mês de referência: Dezembro / 2025"), QStringLiteral("Mês de referência: Janeiro / 2025"),
             QStringLiteral("Distrito Sanitário: Qt. Pacotes: AI IN MO NR RE SA Pendente Analisada Total Devolvidas"),
             QStringLiteral("1000 - D. S. NORTE 2 2 1 1 1 2 1 1 8 9 1"), QStringLiteral("0000 - CCZ 1 0 0 0 0 1 0 0 1 1 0"),
             QStringLiteral("Totais:  3 2 1 1 1 3 1 1 9 10 1"), QStringLiteral("2000 - D. S. SUL 1 0 0 0 1 0 0 1 1 2 0"),
         })
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\nnot in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("KOLVA")));
}

TEST_P(MonthlyScreens, WithoutQuotaMonthsTheReportPrintsNoMonth)
{
    // Inquiry 13 has no quota months. The layout still makes one page with the given print time,
    // but prints no month and no Total line.
    vetra::framework::session().vNumInca = QStringLiteral("13");
    const vetra::report::PageModel model =
        TfrmRelMensalAmontra::layout(vetra::lab_results::readRci15(db(), 13), QDateTime(QDate(2026, 1, 5), QTime(9, 0)),
                                     QStringLiteral("01/01/2024 a 31/12/2024"));
    ASSERT_EQ(model.pageCount(), 1);
    const QString text = vetra::test::textOf(model);
    EXPECT_TRUE(text.contains(QStringLiteral("05/01/2026 09:00:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("Total:")));
}

// The column headings, wider in our font than their columns, and a long district name with large
// figures: each heading keeps its right edge and a gap from the next, nothing meets, every text
// stays whole in the page.
TEST(ControleMensalAmostraPage, HeadingsAndLongNamesStayApart)
{
    // Every count gets four or five digits under a long district name, to test the widest text
    // this page can hold.
    vetra::lab_results::Zk74102Month month;
    month.heading = QStringLiteral("Dezembro / 2025");
    vetra::lab_results::Zk74102Counts big;
    big.pacotes = 12345;
    big.ai = 1234;
    big.in = 1234;
    big.mo = 1234;
    big.nr = 1234;
    big.re = 1234;
    big.sa = 1234;
    big.pendente = 12345;
    big.devolvidas = 12345;
    month.lines = {{1000, QStringLiteral("1000 - DISTRITO SANITÁRIO NOROESTE E ZONA RURAL"), big},
                   {2000, QStringLiteral("2000 - D. S. SUL"), {}}};
    month.total = big;
    const vetra::report::PageModel model =
        TfrmRelControleMensalAmostra::layout({month}, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    ASSERT_EQ(model.pageCount(), 1);
    QStringList collisions;
    for (const vetra::report::TextCollision &c : vetra::report::textCollisions(model))
        collisions << vetra::report::describe(model, c);
    EXPECT_TRUE(collisions.isEmpty()) << collisions.join(QLatin1Char('\n')).toStdString();
    const QString text = model.pageText(0);
    // Analisada 7404 is 6 × 1234 (AI to SA), and Total 19749 is 7404 + 12345 Pendente.
    for (const QString &part : {QStringLiteral("Distrito Sanitário: Qt. Pacotes: AI IN MO NR RE SA Pendente Analisada Total Devolvidas"),
                                QStringLiteral("1000 - DISTRITO SANITÁRIO NOROESTE E ZONA RURAL 12345 1234 1234 1234 1234 1234 1234 "
                                               "12345 7404 19749 12345")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\nnot in:\n" << text.toStdString();

    // The last five headings, checked left to right.
    const QStringList heads{QStringLiteral("SA"), QStringLiteral("Pendente"), QStringLiteral("Analisada"),
                            QStringLiteral("Total"), QStringLiteral("Devolvidas")};
    const vetra::report::PageItem *previous = nullptr;
    for (const QString &head : heads) {
        SCOPED_TRACE(head.toStdString());
        const vetra::report::PageItem *found = nullptr;
        // Keeps the last text item on the page that equals the heading.
        for (const vetra::report::PageItem &item : model.items(0)) {
            if (item.kind == vetra::report::PageItem::Kind::Text && item.text == head)
                found = &item;
        }
        ASSERT_NE(found, nullptr);
        // The drawn right edge equals the column's right edge, so a heading wider than its column
        // still lines up on the right.
        EXPECT_DOUBLE_EQ(found->drawnRect.right(), found->rect.right());
        if (previous) {
            // At least kTextGap between neighbouring headings, less 1e-6 to allow for
            // floating-point rounding.
            EXPECT_GE(found->drawnRect.left() - previous->drawnRect.right(), vetra::report::kTextGap - 1e-6);
        }
        previous = found;
    }
}

// The suite runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, MonthlyScreens, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
