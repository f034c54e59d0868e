// The bonus spreadsheets: the search's workbook read back from its model, and the district's of
// menu 638 made through its screen and read back from the file it writes.

#include "spraying/BonusFixture.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/ScreenTest.h"

#include "platform/os/ProgramFolder.h"
#include "support/XlsxContents.h"
#include "spraying/bonus/BonusWorkbooks.h"
#include "spraying/bonus/TfrmSelRelBCMRI.h"
#include "spraying/records/bonus/SprayingBonus.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vetra::spraying;
namespace bonus = vetra::test::bonus;

namespace {

// Fixture for the bonus workbook tests. Each test gets the month's bonus data and its own
// VETRA_HOME directory, which lasts as long as the fixture object.
class BonusWorkbooks : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // Both whether VETRA_HOME was set and its old value are kept, so an unset variable and an
        // empty one can be told apart on restore. The base setup runs first, and the month data is
        // filled only after the redirect.
        m_hadHome = qEnvironmentVariableIsSet("VETRA_HOME");
        m_oldHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", QFile::encodeName(m_home.path()));
        bonus::fillMonth(db());
    }
    void TearDown() override
    {
        // The environment is restored before the base teardown. VETRA_HOME is unset when it was
        // absent, so no empty value leaks into later tests.
        if (m_hadHome)
            qputenv("VETRA_HOME", m_oldHome);
        else
            qunsetenv("VETRA_HOME");
        ScreenDbTest::TearDown();
    }

    // Builds the rows of one bonus table for district 3000 over the fixture's period. bonusRows
    // gets the same three values that the workbook and description calls below receive.
    std::vector<BonusRow> monthRows(BonusTable table)
    {
        BonusSelection s;
        s.table = table;
        s.district = 3000;
        s.from = bonus::periodFrom;
        s.to = bonus::periodTo;
        return bonusRows(db(), s, {50, 50, 100});
    }

    // This is where the district screen's workbook is expected. The tests read it after generating
    // and check that it is absent when generation is refused.
    QString districtFile() const
    {
        return QDir(vetra::os::exportFolder()).filePath(QStringLiteral("PlanilhaBCMRIDistrito.xlsx"));
    }

    // Shows 638, picks the district item (none when empty) and the period, and generates.
    void generate(TfrmSelRelBCMRI &screen, const QString &district, const QDate &from, const QDate &to)
    {
        // findText returns -1 for an unknown text, and that index clears the selection. An empty
        // district leaves the combo as the screen built it: a fresh central screen stays at index
        // -1, and a district user's single item stays chosen.
        show(screen);
        if (!district.isEmpty())
            screen.cbbDistrito->setCurrentIndex(screen.cbbDistrito->findText(district));
        screen.dtpInicial->setDate(from);
        screen.dtpFinal->setDate(to);
        // Clicking BitBtn1 starts generation. The tests then check the dialog's state, the
        // recorded messages and the file.
        QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    bool m_hadHome = false;
};

// Reads a cell as text, so numbers are compared in their formatted form, such as "6,00".
QString text(const vetra::sheet::Worksheet &sheet, int row, int column)
{
    return sheet.value(row, column).toString();
}

} // namespace

TEST_P(BonusWorkbooks, SearchWorkbookLayout)
{
    // The filters are padded with 200 letters so that the "Filtros utilizados" line passes 220
    // characters and has to be split across two rows.
    QString filters = QStringLiteral(" D. S. LESTE, período de 01/03/2026 a 31/03/2026, Prop.:");
    filters += QString(200, QLatin1Char('M'));
    const vetra::sheet::Workbook book = planilhaBCMRI(monthRows(BonusTable::Search),
                                                      QDateTime(QDate(2026, 12, 13), QTime(10, 11, 12)), filters,
                                                      {50, 50, 100});
    ASSERT_EQ(book.sheetCount(), 1);
    const vetra::sheet::Worksheet &sheet = book.sheet(0);
    EXPECT_EQ(sheet.name(), QStringLiteral("Relatório zoonoses"));

    // Row layout of the search sheet: rows 1 and 2 are title lines merged over the 13 columns, row
    // 3 holds the headings, row 4 the bulletins without agent, rows 5 and 6 the agents ANA and
    // BRUNO, row 7 the team average, row 8 the generation time, rows 9 and 10 the filter line, and
    // the descriptions start at row 11.
    EXPECT_EQ(text(sheet, 1, 1), QStringLiteral("Vetra - Zelmora"));
    EXPECT_EQ(text(sheet, 2, 1), QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores "));
    EXPECT_EQ(sheet.merges(), (QList<vetra::sheet::CellRange>{{1, 1, 1, 13}, {2, 1, 2, 13}}));
    for (int row : {1, 2}) {
        const vetra::sheet::CellStyle &st = sheet.findCell(row, 1)->style();
        EXPECT_TRUE(st.bold);
        EXPECT_EQ(st.fontSize, 13);
        EXPECT_EQ(st.alignment, vetra::sheet::HorizontalAlignment::Center);
    }

    const QStringList headings{QStringLiteral("BM"),
                               QStringLiteral("Código ACE"),
                               QStringLiteral("Nome ACE"),
                               QStringLiteral("Dias \ntrabalhados"),
                               QStringLiteral("Imóveis \nvisitados"),
                               QStringLiteral("Peri \ndomicílio"),
                               QStringLiteral("Intra \ndomicílio"),
                               QStringLiteral("Peri e intra \ndomicílio"),
                               QStringLiteral("Imóveis \nfechada"),
                               QStringLiteral("Imóveis \nrecusada"),
                               QStringLiteral("Imóveis \nborrifados"),
                               QStringLiteral("Imóveis borrifados \np/BCMRI"),
                               QStringLiteral("Média diária \nborrifação BCMRI")};
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(text(sheet, 3, c), headings.at(c - 1)) << c;
        EXPECT_EQ(sheet.findCell(3, c)->style().alignment, vetra::sheet::HorizontalAlignment::Center);
    }
    EXPECT_EQ(sheet.rowHeight(3), 30);

    // ANA's daily average follows from her own cells: 6,00 houses for the bonus over 3 worked days
    // gives 2,00.
    const QStringList ana{QStringLiteral("11111-1"), QStringLiteral("21"), QStringLiteral("ANA"), QStringLiteral("3"),
                          QStringLiteral("11"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("6,00"),
                          QStringLiteral("2,00")};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(text(sheet, 5, c), ana.at(c - 1)) << c;
    EXPECT_EQ(text(sheet, 6, 3), QStringLiteral("BRUNO"));
    EXPECT_EQ(text(sheet, 4, 7), QStringLiteral("1")); // the bulletins without agent

    // Thin bottom borders under the title, the headings and the last agent only.
    for (int row = 1; row <= 7; ++row) {
        for (int c = 1; c <= 13; ++c) {
            const vetra::sheet::Cell *cell = sheet.findCell(row, c);
            // Absent cells count as having no border, so rows 4, 5 and 7 pass whether or not their
            // cells exist. Rows 2, 3 and 6 need a thin bottom border in all 13 columns.
            const bool ruled = row == 2 || row == 3 || row == 6;
            EXPECT_EQ(cell ? cell->style().borderBottom : vetra::sheet::BorderStyle::None,
                      ruled ? vetra::sheet::BorderStyle::Thin : vetra::sheet::BorderStyle::None)
                << row << "," << c;
        }
    }

    EXPECT_EQ(text(sheet, 7, 1), QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 1,30 "));
    EXPECT_EQ(text(sheet, 8, 1), QStringLiteral("Relatório gerado em: 13/12/2026 10:11:12"));
    const QString filterLine = QStringLiteral("Filtros utilizados: ") + filters;
    ASSERT_GT(filterLine.size(), 220);
    // The split is by characters: row 9 holds the first 220, row 10 holds the rest, and nothing is
    // dropped.
    EXPECT_EQ(text(sheet, 9, 1), filterLine.left(220));
    EXPECT_EQ(text(sheet, 10, 1), filterLine.mid(220));
    // The description lines come from the same function the workbook uses, fed the same three
    // values, so this checks where they are placed rather than their wording.
    const QStringList descriptions = sheetDescriptions({50, 50, 100});
    for (int i = 0; i < descriptions.size(); ++i)
        EXPECT_EQ(text(sheet, 11 + i, 1), descriptions.at(i));
    EXPECT_EQ(sheet.lastRow(), 19);
    EXPECT_EQ(sheet.lastColumn(), 13);

    // These are the widths set on the model; the agent name column is the widest at 35.
    const double widths[] = {10, 10, 35, 19, 19, 10, 10, 14, 11, 11, 20, 25, 20};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(sheet.columnWidth(c), widths[c - 1]) << c;
}

TEST_P(BonusWorkbooks, SearchWorkbookWithoutRows)
{
    // With no rows, the sheet still gets its headings and closing lines. The team average cannot
    // be computed, so it reads "Erro ao calcular".
    const vetra::sheet::Workbook book = planilhaBCMRI({}, QDateTime(QDate(2026, 12, 13), QTime(8, 0)),
                                                      QStringLiteral(" * Todos"), {50, 50, 100});
    const vetra::sheet::Worksheet &sheet = book.sheet(0);
    // Even with no agents, the heading row keeps its thin bottom border.
    EXPECT_EQ(sheet.findCell(3, 13)->style().borderBottom, vetra::sheet::BorderStyle::Thin);
    EXPECT_EQ(text(sheet, 4, 1), QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular"));
    EXPECT_EQ(text(sheet, 6, 1), QStringLiteral("Filtros utilizados:  * Todos"));
    // The last row drops from 19 to 15. The bulletin row and the two agent rows are gone, and the
    // short filter fits on one row, which makes four rows fewer.
    EXPECT_EQ(sheet.lastRow(), 15);
}

TEST_P(BonusWorkbooks, DistrictScreenWritesTheWorkbook)
{
    TfrmSelRelBCMRI screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("BCMRI"));
    // The central user sees all 9 districts with none preselected, so generating needs an explicit
    // choice.
    ASSERT_EQ(screen.cbbDistrito->count(), 9);
    EXPECT_EQ(screen.cbbDistrito->itemText(0), QStringLiteral("1000 - D. S. NORTE"));
    EXPECT_EQ(screen.cbbDistrito->currentIndex(), -1);
    generate(screen, QStringLiteral("3000 - D. S. LESTE"), bonus::periodFrom, bonus::periodTo);
    // Success must show no message; if one is shown, the joined texts are printed.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    // Success accepts the dialog and closes it.
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);

    vetra::test::XlsxContents x;
    ASSERT_TRUE(x.load(districtFile())) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames().value(0), QStringLiteral("Relatório zoonoses"));
    // The district sheet has 12 columns, without the BM column, so its title merges A1:L1. Rows 2
    // to 4 hold the district and the period as label and value pairs.
    EXPECT_EQ(x.merges, QStringList{QStringLiteral("A1:L1")});
    EXPECT_EQ(x.cells["A1"].value, QStringLiteral("BCMRI - Bonificação por Cumprimento de Metas Resultados e Indicadores "));
    EXPECT_TRUE(x.styleOf(QStringLiteral("A1")).bold);
    EXPECT_EQ(x.styleOf(QStringLiteral("A1")).horizontal, QStringLiteral("center"));
    EXPECT_EQ(x.cells["A2"].value, QStringLiteral("Distrito:"));
    EXPECT_EQ(x.cells["B2"].value, QStringLiteral("3000 - D. S. LESTE"));
    EXPECT_EQ(x.cells["A3"].value, QStringLiteral("Dt. inicial:"));
    EXPECT_EQ(x.cells["B3"].value, QStringLiteral("01/03/2026"));
    EXPECT_EQ(x.cells["A4"].value, QStringLiteral("Dt. Final:"));
    EXPECT_EQ(x.cells["B4"].value, QStringLiteral("31/03/2026"));
    const QStringList headings{QStringLiteral("Código ACE"), QStringLiteral("Nome ACE"), QStringLiteral("Dias trabalhados"),
                               QStringLiteral("Imóveis visitados"), QStringLiteral("Peri"), QStringLiteral("Intra"),
                               QStringLiteral("Peri e intra"), QStringLiteral("Fechada"), QStringLiteral("Recusada"),
                               QStringLiteral("Imóveis trabalhado"), QStringLiteral("Imóveis trabalhados BCMRI"),
                               QStringLiteral("Média diária BCMRI")};
    const QStringList ana{QStringLiteral("21"), QStringLiteral("ANA"), QStringLiteral("3"), QStringLiteral("11"),
                          QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"),
                          QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("6,00"), QStringLiteral("2,00")};
    const QStringList bruno{QStringLiteral("22"), QStringLiteral("BRUNO"), QStringLiteral("0"), QStringLiteral("2"),
                            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                            QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    // Column letters A to L are built from the index. Row 5 holds the headings, row 6 the
    // bulletins without agent, row 7 ANA and row 8 BRUNO. Thin bottom borders rule rows 4, 5 and 8
    // but not row 7.
    for (int c = 0; c < 12; ++c) {
        const QString column(QChar(u'A' + c));
        EXPECT_EQ(x.cells[column + "5"].value, headings.at(c)) << c;
        EXPECT_EQ(x.cells[column + "7"].value, ana.at(c)) << c;
        EXPECT_EQ(x.cells[column + "8"].value, bruno.at(c)) << c;
        EXPECT_EQ(x.styleOf(column + "4").bottomBorder, QStringLiteral("thin"));
        EXPECT_EQ(x.styleOf(column + "5").bottomBorder, QStringLiteral("thin"));
        EXPECT_EQ(x.styleOf(column + "8").bottomBorder, QStringLiteral("thin"));
        EXPECT_NE(x.styleOf(column + "7").bottomBorder, QStringLiteral("thin"));
    }
    EXPECT_EQ(x.cells["C6"].value, QStringLiteral("1")); // the bulletins without agent
    // Nothing is written below the last agent.
    EXPECT_FALSE(x.cells.contains(QStringLiteral("A9")));
    const double widths[] = {10, 35, 19, 19, 10, 10, 14, 11, 11, 20, 25, 25};
    // The file keeps the width with the spreadsheet program's cell padding added.
    for (int c = 1; c <= 12; ++c) {
        // A width w passes when the stored value lies in the half-open range [w, w + 1), checked
        // for each of the 12 columns.
        EXPECT_GE(x.columnWidths.value(c), widths[c - 1]) << c;
        EXPECT_LT(x.columnWidths.value(c), widths[c - 1] + 1) << c;
    }
}

TEST_P(BonusWorkbooks, DistrictUserIsHeldToTheOwnDistrict)
{
    // Logs in a user bound to district 4000, so the combo offers only that district and already
    // has it chosen. generate is given no district, so the preselection is what gets used.
    vetra::test::logIn(23, QStringLiteral("carla"), QStringLiteral("4000"), QStringLiteral("4000 - D. S. OESTE"));
    TfrmSelRelBCMRI screen;
    ASSERT_EQ(screen.cbbDistrito->count(), 1);
    EXPECT_EQ(screen.cbbDistrito->currentText(), QStringLiteral("4000 - D. S. OESTE"));
    generate(screen, {}, bonus::periodFrom, bonus::periodTo);
    vetra::test::XlsxContents x;
    ASSERT_TRUE(x.load(districtFile())) << x.error().toStdString();
    EXPECT_EQ(x.cells["B2"].value, QStringLiteral("4000 - D. S. OESTE"));
    EXPECT_EQ(x.cells["B6"].value, QStringLiteral("CARLA"));
    // Only CARLA appears for that district, since B7 is absent.
    EXPECT_FALSE(x.cells.contains(QStringLiteral("B7")));
}

TEST_P(BonusWorkbooks, DistrictScreenEdges)
{
    // Each case is an input the screen does not refuse. The screen still closes and writes a
    // workbook with headings and no agent rows.
    struct Case
    {
        const char *what;
        QString district;
        QDate from;
        QDate to;
    };
    const Case cases[] = {
        {"no district chosen", {}, bonus::periodFrom, bonus::periodTo},
        {"end before start", QStringLiteral("3000 - D. S. LESTE"), bonus::periodTo, bonus::periodFrom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmSelRelBCMRI screen;
        generate(screen, c.district, c.from, c.to);
        EXPECT_FALSE(screen.isVisible());
        vetra::test::XlsxContents x;
        ASSERT_TRUE(x.load(districtFile())) << x.error().toStdString();
        EXPECT_EQ(x.cells["A5"].value, QStringLiteral("Código ACE"));
        EXPECT_FALSE(x.cells.contains(QStringLiteral("A6")));
        EXPECT_EQ(x.styleOf(QStringLiteral("L5")).bottomBorder, QStringLiteral("thin"));
        // The file is removed so that the next case's load cannot pass on this case's workbook.
        QFile::remove(districtFile());
    }
}

TEST_P(BonusWorkbooks, DistrictScreenRefusesWithoutTheWeights)
{
    // Removing the "peri" parameter makes generation refuse with an error. The dialog stays open
    // and no file is written.
    execSql(db(), QStringLiteral("delete from Parametro where nome_parametro = 'peri'"));
    TfrmSelRelBCMRI screen;
    generate(screen, QStringLiteral("3000 - D. S. LESTE"), bonus::periodFrom, bonus::periodTo);
    EXPECT_EQ(recorder->texts(Kind::Error),
              QStringList{QStringLiteral("O peso \"peri\" do BCMRI não está cadastrado na tabela Parametro.")});
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(QFile::exists(districtFile()));
}

// Alt+G from a field clicks "Gerar relatório" without taking the focus: once the refusal about
// the weights is answered from the keyboard, the focus is back in the field the user left, the
// next keys land there (never on the button, where a Space would press it again).
TEST_P(BonusWorkbooks, AltGFromAFieldEndsWithTheFocusBackInThatField)
{
    execSql(db(), QStringLiteral("delete from Parametro where nome_parametro = 'intra'"));
    TfrmSelRelBCMRI screen;
    show(screen);
    screen.cbbDistrito->setCurrentIndex(screen.cbbDistrito->findText(QStringLiteral("3000 - D. S. LESTE")));
    // Shift+Tab and then Tab move the focus away and back by keyboard, so dtpFinal holds it the
    // way a user would leave it.
    vetra::test::press(screen.dtpFinal, Qt::Key_Tab, Qt::ShiftModifier);
    vetra::test::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), screen.dtpFinal);
    const QString refusal = QStringLiteral("O peso \"intra\" do BCMRI não está cadastrado na tabela Parametro.");
    {
        // Message boxes opened while this object lives are answered and their texts recorded. The
        // scope ends before the focus is checked.
        vetra::test::AnsweredBoxes boxes;
        vetra::test::press(Qt::Key_G, Qt::AltModifier);
        // A button's letter clicks it a moment after the key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty() && !screen.BitBtn1->isDown(); }));
        // The screen must be active again after the box closes; only then does the focus check
        // mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{refusal});
    }
    EXPECT_TRUE(screen.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), screen.dtpFinal);
    recorder->clear();
    // The digits typed now must go into the end date. If they landed on the button, the refusal
    // would show again and the empty-messages check would fail.
    vetra::test::type(QStringLiteral("28022026"));
    EXPECT_EQ(screen.dtpFinal->date(), QDate(2026, 2, 28));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(districtFile()));
}

// Every test in the suite runs once per engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, BonusWorkbooks, vetra::test::allEngines(), vetra::test::engineName);
