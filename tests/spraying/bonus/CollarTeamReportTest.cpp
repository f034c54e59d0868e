// The collar-team bonus from the canine-survey search: its button's refusals, the staff dialog
// opened through the registry, and the report's page.

#include "spraying/CollarTeamFixture.h"
#include "support/ScreenTest.h"

#include "canine_survey/records/search/CollarTeamBonusRequest.h"
#include "canine_survey/search/TfrmPesquisaGeral_4.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DatePicker.h"
#include "spraying/bonus/BonusScreens.h"
#include "spraying/bonus/TfrmSelAgenteBCMRIEncoleiramento.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace team = vetra::test::collar_team;
using vetra::test::whenModalShown;

namespace {

// Fixture for the collar-team bonus. It fills the March data, sets the session's vNumInca and
// registers the bonus screens, so the registry can open TfrmSelAgenteBCMRIEncoleiramento by name.
class CollarTeamReport : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        team::fillMarch(db());
        vetra::framework::session().vNumInca = QStringLiteral("10");
        vetra::spraying::registerBonusScreens(vetra::framework::screens());
    }

    static void searchMarch(TfrmPesquisaGeral_4 &screen, const QDate &from, const QDate &to)
    {
        // The district item is found by its leading "1000", so the rest of its text does not
        // matter.
        screen.cbbDistrito->setCurrentIndex(screen.cbbDistrito->findText(QStringLiteral("1000"), Qt::MatchStartsWith));
        screen.dttDataInicio->setDate(from);
        screen.dttDataFim->setDate(to);
        QTest::mouseClick(screen.bmpPesquisa, Qt::LeftButton);
        // Pending events are processed so the search results are in place before the button is
        // triggered.
        QCoreApplication::processEvents();
    }

    // Returns the item texts in list order, so a list widget's contents can be compared with one
    // expected list.
    static QStringList items(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

} // namespace

TEST_P(CollarTeamReport, FromTheCanineSearch)
{
    TfrmPesquisaGeral_4 screen;
    show(screen);
    EXPECT_EQ(screen.ToolButton4->text(), QStringLiteral("Rel. encoleiramento/BCMRI"));

    // Before any search, the button refuses with a request to search. After a search over March
    // 2025 finds nothing, the refusal asks to search again.
    screen.ToolButton4->trigger();
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Falta dados para gerar o relatório.\rPor favor, falta realizar uma pesquisa.")});

    recorder->clear();
    searchMarch(screen, QDate(2025, 3, 1), QDate(2025, 3, 31));
    screen.ToolButton4->trigger();
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Falta dados para gerar o relatório.\rPor favor, pesquise novamente.")});

    recorder->clear();
    searchMarch(screen, QDate(2026, 3, 1), QDate(2026, 3, 31));
    vetra::report::PageModel model;
    bool dialogShown = false;
    // The dialog handler unchecks BETO and registers the preview handler before clicking BitBtn1.
    // The preview opens modally from that click and would otherwise block. The model is copied
    // before the preview is closed.
    whenModalShown([&](QWidget *w) {
        auto *dialog = qobject_cast<TfrmSelAgenteBCMRIEncoleiramento *>(w);
        ASSERT_NE(dialog, nullptr);
        dialogShown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ACEs para cálculo BCMRI e dados de encoleiramento."));
        EXPECT_EQ(items(dialog->clbPrincipal),
                  (QStringList{QStringLiteral("501 - ANA"), QStringLiteral("502 - BETO"), QStringLiteral("503 - CIDA")}));
        dialog->clbPrincipal->item(1)->setCheckState(Qt::Unchecked);
        whenModalShown([&](QWidget *preview) {
            if (auto *p = qobject_cast<vetra::report::ReportPreview *>(preview))
                model = p->model();
            preview->close();
        });
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    screen.ToolButton4->trigger();
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(model.pageCount(), 1);
    QString text;
    for (int p = 0; p < model.pageCount(); ++p)
        text += model.pageText(p) + QLatin1Char('\n');
    // The expected figures agree with each other. ANA's 5 over 3 gives 1,67, and CIDA's 1 and 2
    // over 2 give 0,50 and 1,00. The team averages are (5 + 1) / (3 + 2) = 1,20 and (5 + 2) / 5 =
    // 1,40. The collars left are supplied minus used: P 5 − 3 = 2, M 1 − 2 = -1, G 2 − 1 = 1.
    for (const char *expected : {"Vetra - Zelmora", "BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores",
                                 "BM/Cód. ACE/Nome ACE", "00000-0 /501/ANA 3 6 5 5 1,67 1,67",
                                 "00000-0 /503/CIDA 2 2 1 2 0,50 1,00", "MÉDIA DE COLETA DA EQUIPE: 1,20",
                                 "MÉDIA DE ENCOLEIRAMENTO DA EQUIPE: 1,40",
                                 "QUANTIDADE DE COLEIRAS FORNECIDAS PARA EQUIPE: P:5 M:1 G:2",
                                 "QUANTIDADE DE COLEIRAS UTILIZADAS PELA EQUIPE: P:3 M:2 G:1",
                                 "QUANTIDADE DE COLEIRAS QUE PERMANECE COM A EQUIPE: P: 2 M: -1 G: 1",
                                 "Nº de cães encoleirados: Quantidade de cães que receberam ou trocaram a coleira.",
                                 "Pag.: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The unchecked agent is left out of the report.
    EXPECT_FALSE(text.contains(QStringLiteral("BETO")));
    EXPECT_TRUE(screen.isVisible());
}

TEST_P(CollarTeamReport, DialogRefusalsAndCancel)
{
    // The dialog is opened straight from the registry. The March filter and the central user are
    // handed over to it before it shows.
    const vetra::canine_survey::CollarTeamBonusRequest request{team::marchFilter(), team::centralUser()};
    bool previewShown = false;
    whenModalShown([&](QWidget *w) {
        auto *dialog = qobject_cast<TfrmSelAgenteBCMRIEncoleiramento *>(w);
        ASSERT_NE(dialog, nullptr);
        // With every agent unchecked, BitBtn1 refuses: the dialog stays open and no preview
        // becomes the active modal. BitBtn2 then cancels the dialog.
        for (int i = 0; i < dialog->clbPrincipal->count(); ++i)
            dialog->clbPrincipal->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        previewShown = qobject_cast<vetra::report::ReportPreview *>(QApplication::activeModalWidget()) != nullptr;
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    vetra::framework::screens().open(QStringLiteral("TfrmSelAgenteBCMRIEncoleiramento"), nullptr,
                                     [&](QWidget *s) { vetra::framework::handOver(s, request); });
    EXPECT_FALSE(previewShown);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Selecione pelo menos um colaborador.")});
}

TEST_P(CollarTeamReport, SearchThatNamesNobody)
{
    // A bulletin with all its agent fields empty, plus a sample, gives a search that matches data
    // but names no agent.
    team::addBulletin(db(), 6, QDate(2026, 3, 6), {}, {}, {}, {});
    team::addSample(db(), 6, "S11", "P", 5, 1);
    vetra::canine_survey::CollarTeamBonusRequest request{team::marchFilter(), team::centralUser()};
    // Narrowing the filter to bulletin "6" keeps only that agentless bulletin. The dialog is then
    // never shown, and the screen refuses with a message instead.
    request.filter.bulletin = QStringLiteral("6");
    // Were the dialog shown, the watch would close it and name it.
    vetra::test::ModalWatch watch(nullptr);
    vetra::framework::screens().open(QStringLiteral("TfrmSelAgenteBCMRIEncoleiramento"), nullptr,
                                     [&](QWidget *s) { vetra::framework::handOver(s, request); });
    EXPECT_EQ(watch.shown(), QStringList());
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Não foi encontrado registro para geração do relatório.\rFaça uma nova pesquisa.")});
}

INSTANTIATE_TEST_SUITE_P(Engines, CollarTeamReport, vetra::test::allEngines(), vetra::test::engineName);
