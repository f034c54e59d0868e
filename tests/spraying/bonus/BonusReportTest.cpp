// The agents' dialog of the search's bonus and what it makes: the report "Rel.: 687" read from
// its page model, and the spreadsheet read back from its file; the refusals and the cancel.

#include "spraying/BonusFixture.h"
#include "support/ScreenTest.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/os/ProgramFolder.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "support/XlsxContents.h"
#include "spraying/bonus/BonusScreens.h"
#include "spraying/bonus/TfrmRelBonificacaoBCMRI.h"
#include "spraying/bonus/TfrmSelAgenteBCMRI.h"
#include "spraying/search/TfrmBirrifacaoPesquisa3.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>

using namespace vetra::spraying;
namespace bonus = vetra::test::bonus;
using vetra::test::whenModalShown;

namespace {

// Each TEST_P runs once per database engine on the bonus month. During each test VETRA_HOME points
// at a fresh temporary folder, which QTemporaryDir removes when the fixture is destroyed.
class BonusReport : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // Whether the variable was set is kept apart from its value, so TearDown can tell an unset
        // variable from an empty one and restore exactly what was there.
        m_hadHome = qEnvironmentVariableIsSet("VETRA_HOME");
        m_oldHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", QFile::encodeName(m_home.path()));
        bonus::fillMonth(db());
        // The screens go into this fixture's own registry. Only the search-button test also
        // registers them in the shared vetra::framework::screens().
        registerBonusScreens(m_registry);
    }
    void TearDown() override
    {
        // Restores the previous VETRA_HOME, or removes it again, before the base class tears down.
        if (m_hadHome)
            qputenv("VETRA_HOME", m_oldHome);
        else
            qunsetenv("VETRA_HOME");
        ScreenDbTest::TearDown();
    }

    // Both the selection the rows are computed from and the filters the report prints cover
    // district 3000 and March 2026. The report shows only the name part of districtItem, as "D. S.
    // LESTE".
    static SprayingBonusRequest request(SprayingBonusRequest::Output output)
    {
        SprayingBonusRequest r;
        r.output = output;
        r.selection.district = 3000;
        r.selection.from = bonus::periodFrom;
        r.selection.to = bonus::periodTo;
        r.filters.districtItem = QStringLiteral("3000 - D. S. LESTE");
        r.filters.from = bonus::periodFrom;
        r.filters.to = bonus::periodTo;
        return r;
    }

    // Opens the dialog through the registry with the request; during it, onDialog runs on the
    // shown dialog. Whether the dialog ended accepted.
    bool open(const SprayingBonusRequest &r, const std::function<void(TfrmSelAgenteBCMRI *)> &onDialog)
    {
        bool accepted = false;
        bool shown = false;
        // The hook is armed before the registry opens the screen, because the dialog runs its own
        // modal loop inside open. Any other window is closed and counted as a failure.
        whenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<TfrmSelAgenteBCMRI *>(w);
            if (!dialog) {
                ADD_FAILURE() << "not the agent dialog";
                w->close();
                return;
            }
            shown = true;
            onDialog(dialog);
        });
        m_registry.open(QStringLiteral("TfrmSelAgenteBCMRI"), nullptr, [&](QWidget *screen) {
            vetra::framework::handOver(screen, r);
            // The accepted flag is connected in the preparation callback, so it is in place before
            // the dialog is shown.
            QObject::connect(static_cast<QDialog *>(screen), &QDialog::accepted, [&accepted] { accepted = true; });
        });
        // Passes when the dialog was seen, or when the screen refused with a message before
        // showing anything.
        EXPECT_TRUE(shown || !recorder->texts().isEmpty());
        return accepted;
    }

    QString sheetFile() const
    {
        // The export folder is read at call time, so the path follows whatever VETRA_HOME holds
        // then.
        return QDir(vetra::os::exportFolder()).filePath(QStringLiteral("PlanilhaBCMRI.xlsx"));
    }

    vetra::framework::ScreenRegistry m_registry;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    bool m_hadHome = false;
};

// Turns each entry into its text plus [x] or [ ], so one string list compares both the entries and
// their ticks.
QStringList items(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "[x]" : "[ ]");
    return texts;
}

} // namespace

// Unticking entry 2 drops BRUNO and leaves the agentless entry " - " and ANA. With the default
// weights, ANA's row is 3 days (the day with incident 2 and the April day are not counted), 11
// houses visited, 4x0,5 + 2x0,5 + 3 = 6,00 weighted and 6 / 3 = 2,00 a day.
TEST_P(BonusReport, ReportOfTheTickedAgents)
{
    vetra::report::PageModel model;
    const bool accepted = open(request(SprayingBonusRequest::Output::Report), [&](TfrmSelAgenteBCMRI *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ACEs para cálculo BCMRI"));
        EXPECT_EQ(items(dialog->clbPrincipal),
                  (QStringList{QStringLiteral(" - [x]"), QStringLiteral("21 - ANA[x]"), QStringLiteral("22 - BRUNO[x]")}));
        dialog->clbPrincipal->item(2)->setCheckState(Qt::Unchecked);
        whenModalShown([&](QWidget *preview) {
            auto *p = qobject_cast<vetra::report::ReportPreview *>(preview);
            EXPECT_NE(p, nullptr);
            if (p)
                model = p->model();
            preview->close();
        });
        // The report preview opens inside this click, so the nested hook is armed first and copies
        // the model before closing the preview.
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pageLayout().orientation(), QPageLayout::Landscape);
    const QString page = model.pageText(0);
    for (const char *expected : {"KIRVANTE", "Rel.: 687", "Vetra - Zelmora",
                                 "BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores   Controle Químico "
                                 "Leishmaniose Visceral",
                                 "11111-1 21 ANA 3 11 4 2 3 1 1 9 6,00 2,00", "1 1 0 1 0 0 0 1 0,50 0,50",
                                 "MÉDIA DOS RESULTADOS DA EQUIPE:", "Filtros utilizados:",
                                 "D. S. LESTE, período de 01/03/2026 a 31/03/2026",
                                 "Imóveis borrifados p/ BCMRI: (Peridomicílio x 0,5) + (Intradomicílio x 0,5) + (Peri e "
                                 "intradomicílio)",
                                 "Pagina: 1"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("BRUNO")));
}

TEST_P(BonusReport, MemoHoldsTheMeanTheFiltersAndTheDescriptions)
{
    BonusSelection s;
    s.district = 3000;
    s.from = bonus::periodFrom;
    s.to = bonus::periodTo;
    const BonusWeights weights{100, 50, 200};
    // The rows come from bonusRows over the database, so the memo's mean depends on the seeded
    // month and on these weights.
    const TfrmRelBonificacaoBCMRI report(bonusRows(db(), s, weights), weights, QStringLiteral(" D. S. LESTE, período"),
                                         QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const QStringList memo = report.qrmDescricao();
    // (1 + 2x1 + 4x0,5 + 3x2) / (1 + 3 + 1) days = 11 / 5.
    ASSERT_GE(memo.size(), 3);
    // The mean wrapped at 36, then the whole with "Filtros utilizados: " at 37, the filters after it.
    EXPECT_EQ(memo.at(0), QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 2,20 "));
    EXPECT_EQ(memo.at(1), QStringLiteral("Filtros utilizados:  D. S. LESTE, período"));
    EXPECT_EQ(memo.mid(2), reportDescriptions(weights));
    EXPECT_TRUE(memo.last().startsWith(QStringLiteral("Média dos resultados da equipe:")));
    // Weights 100, 50 and 200 show in the description as intra x1, peri x0,5 and peri-and-intra
    // x2.
    EXPECT_TRUE(memo.join(QLatin1Char('\n')).contains(QStringLiteral("(Peridomicílio x 0,5) + (Intradomicílio) + (Peri e "
                                                                      "intradomicílio x 2)")));

    // With no rows the mean line holds an error text instead of a number, and the wrap carries its
    // tail onto the filters line.
    const TfrmRelBonificacaoBCMRI empty({}, weights, QStringLiteral(" * Todos"), QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    EXPECT_EQ(empty.qrmDescricao().mid(0, 2),
              (QStringList{QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro "),
                           QStringLiteral("ao calcular  .Filtros utilizados:  * Todos")}));
}

// This is a plain test, not run per engine, built from rows made in memory. Each line must hold 13
// texts that fit their rectangles and keep at least 1.0 apart in the page's units.
TEST(BonusReportLayout, NoTwoTextsOfALineRunIntoEachOther)
{
    BonusRow plain;
    plain.bm = QStringLiteral("11111-1");
    plain.agent = 1002;
    plain.name = QStringLiteral("AGENTE DEMO 1000 A");
    plain.days = 21;
    plain.visited = 1000;
    plain.weighted = 123456;
    plain.dailyMean = 5879;
    BonusRow longName = plain;
    longName.bm = QStringLiteral("9999999-99");
    longName.agent = 123456;
    longName.name = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA DE SOUZA CARVALHO LIMA NETO");
    longName.visited = 123456;
    // The chained assignment sets all six house counts to 99999, the widest figures the line has
    // to hold.
    longName.peri = longName.intra = longName.periIntra = longName.closed = longName.refused = longName.sprayed = 99999;
    longName.weighted = 99999999;
    longName.dailyMean = 9999999;
    BonusRow after = plain;
    after.agent = 1003;
    after.name = QStringLiteral("ZULMIRA");
    const TfrmRelBonificacaoBCMRI report({plain, longName, after}, BonusWeights{100, 50, 50}, QStringLiteral(" * Todos"),
                                         QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const vetra::report::PageModel model = report.build();
    ASSERT_GE(model.pageCount(), 1);
    const QList<vetra::report::PageItem> &items = model.items(0);

    // The texts that start level with the one reading first.
    const auto lineOf = [&](const QString &first) {
        // Collects every text whose top lies within 0.01 of the first text that matches exactly,
        // sorted from left to right. If that text is missing, a failure is recorded and the empty
        // line then fails the size check.
        QList<vetra::report::PageItem> line;
        const auto found = std::find_if(items.cbegin(), items.cend(), [&](const vetra::report::PageItem &i) {
            return i.kind == vetra::report::PageItem::Kind::Text && i.text == first;
        });
        if (found == items.cend()) {
            ADD_FAILURE() << "no text " << first.toStdString();
            return line;
        }
        for (const vetra::report::PageItem &i : items) {
            if (i.kind == vetra::report::PageItem::Kind::Text && qAbs(i.rect.top() - found->rect.top()) < 0.01)
                line << i;
        }
        std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
        return line;
    };
    struct Line
    {
        const char *what;
        QString first;
        QStringList texts;
    };
    const Line lines[] = {
        {"headings", QStringLiteral("BM"),
         {"BM", "Cód. ACE", "Nome ACE", "Dias\ntrabalhados", "Imóveis\nVisitados", "Peridomicílio", "Intradomicílio",
          "Peri e\nIntradomicílio", "Imóveis\nFechados", "Imóveis\nRecusados", "Imóveis\nBorrifados",
          "Imóveis\nBorrifados p/\nBCMRI", "Média Diária\nBorrifação\nBCMRI"}},
        {"an agent", QStringLiteral("11111-1"), {}},
        {"a long name and wide figures", QStringLiteral("9999999-99"), {}},
    };
    for (const Line &l : lines) {
        SCOPED_TRACE(l.what);
        const QList<vetra::report::PageItem> line = lineOf(l.first);
        ASSERT_EQ(line.size(), 13);
        // Only the headings line is compared text by text; the agent lines are checked for count
        // and spacing only.
        if (!l.texts.isEmpty()) {
            QStringList texts;
            for (const auto &i : line)
                texts << i.text;
            EXPECT_EQ(texts, l.texts);
        }
        for (int c = 0; c < line.size(); ++c) {
            SCOPED_TRACE(line[c].text.toStdString());
            // Each text stays inside its own rectangle...
            EXPECT_LE(vetra::report::printedWidthMm(line[c].text, line[c].font), line[c].rect.width() + 1e-6);
            // ... and the rectangles keep apart.
            if (c > 0) {
                EXPECT_GE(line[c].rect.left() - line[c - 1].rect.right(), 1.0) << line[c - 1].text.toStdString();
            }
        }
    }

    // The long name goes on under itself, and the next agent below it.
    const QList<vetra::report::PageItem> wide = lineOf(QStringLiteral("9999999-99"));
    ASSERT_EQ(wide.size(), 13);
    // The name must wrap, and putting spaces back in place of its line breaks must give the name
    // unchanged, so the wrap breaks only at spaces.
    EXPECT_TRUE(wide[2].text.contains(QLatin1Char('\n')));
    EXPECT_EQ(QString(wide[2].text).replace(QLatin1Char('\n'), QLatin1Char(' ')), longName.name);
    const QList<vetra::report::PageItem> next = lineOf(QStringLiteral("ZULMIRA"));
    ASSERT_FALSE(next.isEmpty());
    // The next agent's line starts no higher than the bottom of the wrapped name, so the name's
    // growth pushes the following row down instead of overlapping it.
    EXPECT_GE(next.first().rect.top(), wide[2].rect.bottom() - 1e-6);
}

TEST_P(BonusReport, SpreadsheetOfTheTickedAgents)
{
    // Unticking the agentless entry leaves ANA on row 4 and BRUNO on row 5.
    const bool accepted = open(request(SprayingBonusRequest::Output::Workbook), [&](TfrmSelAgenteBCMRI *dialog) {
        dialog->clbPrincipal->item(0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    vetra::test::XlsxContents x;
    ASSERT_TRUE(x.load(sheetFile())) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames().value(0), QStringLiteral("Relatório zoonoses"));
    // Cells are compared as text, so figures keep the report's comma decimals, as in 6,00.
    EXPECT_EQ(x.cells["A1"].value, QStringLiteral("Vetra - Zelmora"));
    EXPECT_EQ(x.cells["C4"].value, QStringLiteral("ANA"));
    EXPECT_EQ(x.cells["L4"].value, QStringLiteral("6,00"));
    EXPECT_EQ(x.cells["C5"].value, QStringLiteral("BRUNO"));
    // (6 + 0) / (3 + 1) days.
    EXPECT_EQ(x.cells["A6"].value, QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 1,50 "));
    EXPECT_TRUE(x.cells["A7"].value.startsWith(QStringLiteral("Relatório gerado em: ")));
    EXPECT_EQ(x.cells["A8"].value,
              QStringLiteral("Filtros utilizados:  D. S. LESTE, período de 01/03/2026 a 31/03/2026"));
    // Row 5, the last agent row, carries a thin bottom border in column M.
    EXPECT_EQ(x.styleOf(QStringLiteral("M5")).bottomBorder, QStringLiteral("thin"));
}

TEST_P(BonusReport, RefusalsAndCancel)
{
    // Nothing ticked: refused, the dialog stays.
    bool accepted = open(request(SprayingBonusRequest::Output::Workbook), [&](TfrmSelAgenteBCMRI *dialog) {
        for (int i = 0; i < dialog->clbPrincipal->count(); ++i)
            dialog->clbPrincipal->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        // BitBtn2 then ends the dialog without accepting, and the message recorded by the first
        // click is the only one.
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Selecione pelo menos um colaborador.")});
    // A refused request writes no workbook.
    EXPECT_FALSE(QFile::exists(sheetFile()));

}

TEST_P(BonusReport, DistrictUserIsHeldToTheOwnDistrict)
{
    // Logged in as user 23 of district 4000, the dialog lists only that agent, although the
    // request asks for district 3000.
    vetra::test::logIn(23, QStringLiteral("carla"), QStringLiteral("4000"), QStringLiteral("4000 - D. S. OESTE"));
    QStringList listed;
    open(request(SprayingBonusRequest::Output::Report), [&](TfrmSelAgenteBCMRI *dialog) {
        listed = items(dialog->clbPrincipal);
        // reject ends the modal loop; the return value of open is not needed here.
        dialog->reject();
    });
    EXPECT_EQ(listed, QStringList{QStringLiteral("23 - CARLA[x]")});
}

TEST_P(BonusReport, WeightOnTwoRowsShowsNoDialog)
{
    // Together with a row already present, this second PERI row puts the weight on two rows of
    // Parametro.
    execSql(db(), QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values ('PERI', '1')"));
    bool prepared = false;
    // Were it shown, the watch would close it and name it.
    vetra::test::ModalWatch watch(nullptr);
    m_registry.open(QStringLiteral("TfrmSelAgenteBCMRI"), nullptr, [&](QWidget *screen) {
        vetra::framework::handOver(screen, request(SprayingBonusRequest::Output::Report));
        prepared = true;
    });
    // The screen is prepared and only reports the error; it never shows the dialog.
    EXPECT_EQ(watch.shown(), QStringList());
    EXPECT_TRUE(prepared);
    EXPECT_EQ(recorder->texts(Kind::Error),
              QStringList{QStringLiteral("O peso \"peri\" do BCMRI está cadastrado mais de uma vez na tabela Parametro.")});
}

// The search's two buttons hand its filters, over the bonus table's own aliases, to the dialog:
// inside only and agent 21 leave ANA alone. The report closes the search; the spreadsheet not.
TEST_P(BonusReport, TheSearchsButtonsHandTheirFiltersAndOnlyTheReportClosesTheSearch)
{
    // The search opens the dialog through the shared registry, so the bonus screens must be
    // registered there as well.
    registerBonusScreens(vetra::framework::screens());
    for (const auto output : {SprayingBonusRequest::Output::Report, SprayingBonusRequest::Output::Workbook}) {
        SCOPED_TRACE(output == SprayingBonusRequest::Output::Report ? "report" : "workbook");
        TfrmBirrifacaoPesquisa3 search;
        show(search);
        // The district item is picked by its leading "3000"; the unit and the collaborator are
        // picked by their exact item texts.
        search.cmbDistrito->setCurrentIndex(search.cmbDistrito->findText(QStringLiteral("3000"), Qt::MatchStartsWith));
        search.cbbUnidadeBorrifada->setCurrentIndex(search.cbbUnidadeBorrifada->findText(QStringLiteral("0 - Intra")));
        search.cbbColaborador->setCurrentIndex(search.cbbColaborador->findText(QStringLiteral("1º ACE I")));
        search.mkeCodUsuario->setText(QStringLiteral("21"));
        search.dttDataInicio->setDate(bonus::periodFrom);
        search.dttDataFim->setDate(bonus::periodTo);
        QStringList listed;
        whenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<TfrmSelAgenteBCMRI *>(w);
            if (!dialog) {
                ADD_FAILURE() << "not the agent dialog";
                w->close();
                return;
            }
            listed = items(dialog->clbPrincipal);
            // A second hook is armed for the preview that the report output opens once the dialog
            // is accepted.
            whenModalShown([](QWidget *preview) { preview->close(); });
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        });
        // BitBtn4 asks for the report and BitBtn2 for the workbook.
        QTest::mouseClick(output == SprayingBonusRequest::Output::Report ? search.BitBtn4 : search.BitBtn2,
                          Qt::LeftButton);
        EXPECT_EQ(listed, QStringList{QStringLiteral("21 - ANA[x]")});
        // The search keeps the agent filter it handed over as a list holding 21.
        EXPECT_EQ(search.FiltroAgentes, QVariantList{QVariant(21)});
        EXPECT_EQ(search.isVisible(), output == SprayingBonusRequest::Output::Workbook);
    }
    // Checked after both rounds: the workbook round has written the file to the export folder.
    EXPECT_TRUE(QFile::exists(sheetFile()));
}

// Every TEST_P above runs once for each engine from allEngines, with the test name taken from
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, BonusReport, vetra::test::allEngines(), vetra::test::engineName);
