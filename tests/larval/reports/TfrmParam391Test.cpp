// The rescue dialog through its widgets: the district the user may choose, the area and agent
// lists that offer OK, its refusals, and the reports it runs (302, 392, 393).

#include "larval/LarvalReportScreenFixture.h"

#include "larval/reports/TfrmParam391.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace vetra::larval;

namespace {

class TfrmParam391Test : public vetra::test::LarvalReportScreenTest<TfrmParam391>
{
protected:
    // The base SetUp runs first, so addTreatment adds its rows on top of whatever the base fixture
    // has already prepared.
    void SetUp() override
    {
        LarvalReportScreenTest::SetUp();
        addTreatment();
    }
    // The dialog's OK is the button named bitAtualizar, and the tests read its enabled state as
    // the dialog's verdict on whether a report may run.
    QPushButton *ok() { return find<QPushButton>(QStringLiteral("bitAtualizar")); }
    // Sends a real mouse click rather than calling setChecked, so the dialog's click handlers run
    // the same way they do for a user.
    void choose(const QString &option) { QTest::mouseClick(find<QRadioButton>(option), Qt::LeftButton); }
    // Collects the text of column c from every row, top to bottom, so an empty grid gives an empty
    // list.
    QStringList column(const QString &grid, int c)
    {
        QStringList values;
        auto *g = find<QTableWidget>(grid);
        for (int r = 0; r < g->rowCount(); ++r)
            values << g->item(r, c)->text();
        return values;
    }
};

// The first row of the table is district 2000 with profile OPE: it lands on combo entry 1 and
// stays locked. SUP in district 3000 lands on entry 2 and may change it. District 0000 selects
// nothing (-1). In every case OK starts disabled.
TEST_P(TfrmParam391Test, ADistrictUserSeesTheOwnDistrictAndASupervisorMayChoose)
{
    struct Case
    {
        QString district;
        QString profile;
        int entry;
        bool enabled;
    };
    for (const Case &c : {Case{QStringLiteral("2000"), QStringLiteral("OPE"), 1, false},
                          Case{QStringLiteral("3000"), QStringLiteral("SUP"), 2, true},
                          Case{QStringLiteral("0000"), QStringLiteral("OPE"), -1, false}}) {
        // Each failure is tagged with the district and profile of its case, because the loop
        // reuses one test body.
        SCOPED_TRACE(c.district.toStdString() + " " + c.profile.toStdString());
        logInAs(c.district, c.profile, 2);
        open(392);
        EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("ZK740391   -   Parâmetro    Relatório nº 392"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxDsidedis"))->currentIndex(), c.entry);
        EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxDsidedis"))->isEnabled(), c.enabled);
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtNridetra"))->text(), QStringLiteral("5"));
        EXPECT_FALSE(ok()->isEnabled());
        // Destroys the dialog so the next case's open builds a fresh one under the new login.
        m_dialog.reset();
    }
}

// Area mode lists the areas of district 2000 and enables OK at once. Agent mode shows the agent
// names in column 1 and keeps OK enabled only while an agent row is current.
TEST_P(TfrmParam391Test, OkComesWithAnAreaAndPerAgentWithAnAgent)
{
    logInAs(QStringLiteral("2000"), QStringLiteral("OPE"), 2);
    open(392);
    choose(QStringLiteral("rdbArea"));
    EXPECT_EQ(column(QStringLiteral("dbgQuarteirao"), 0), (QStringList{"2001", "2002"}));
    EXPECT_TRUE(ok()->isEnabled());

    choose(QStringLiteral("rdbAgente"));
    EXPECT_EQ(column(QStringLiteral("dbgAgente"), 1), (QStringList{"CHEFE SUL", "MARTA"}));
    EXPECT_TRUE(ok()->isEnabled());
    // A current cell of -1, -1 leaves no agent selected, and that alone turns OK off.
    find<QTableWidget>(QStringLiteral("dbgAgente"))->setCurrentCell(-1, -1);
    EXPECT_FALSE(ok()->isEnabled());

    // Per agent without an area chosen before: no OK.
    m_dialog.reset();
    open(392);
    choose(QStringLiteral("rdbAgente"));
    EXPECT_FALSE(ok()->isEnabled());
}

// District 0000 has no district selected, so choosing area mode raises "Preenchimento
// Obrigatório". The second half shows that an OPE user forced onto another district is refused
// only when OK is pressed.
TEST_P(TfrmParam391Test, RefusesWithoutADistrictAndAnotherDistrictOutsideSup)
{
    logInAs(QStringLiteral("0000"), QStringLiteral("OPE"), 2);
    open(392);
    choose(QStringLiteral("rdbArea"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Preenchimento Obrigatório")});
    EXPECT_FALSE(ok()->isEnabled());
    m_dialog.reset();

    // Cleared so the second half's expectation does not also include the first half's message.
    messages.clear();
    logInAs(QStringLiteral("2000"), QStringLiteral("OPE"), 2);
    open(392);
    choose(QStringLiteral("rdbArea"));
    // setCurrentIndex works even though the combo is disabled for OPE, so this reaches a district
    // the user could not pick by hand.
    find<QComboBox>(QStringLiteral("cbxDsidedis"))->setCurrentIndex(2);
    // Area mode is chosen again so the dialog reloads for the district now selected before OK is
    // pressed.
    choose(QStringLiteral("rdbArea"));
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Acesso não Permitido para este Perfil de Usuário")});
    EXPECT_TRUE(m_dialog->isActiveWindow()); // no report came up
}

// Report 392 for agent row 1. Only the first seven cells of each detail line are compared. The
// third cell is matched with its trailing spaces, so a change in padding fails here.
TEST_P(TfrmParam391Test, RunsTheChosenAgentsRescueBulletin)
{
    logInAs(QStringLiteral("2000"), QStringLiteral("OPE"), 2);
    open(392);
    choose(QStringLiteral("rdbArea"));
    choose(QStringLiteral("rdbAgente"));
    find<QTableWidget>(QStringLiteral("dbgAgente"))->setCurrentCell(1, 0); // MARTA
    QList<QStringList> lines;
    QString title;
    // The lambda copies the preview's title and cells out while the preview exists, and the checks
    // run on those copies afterwards.
    EXPECT_TRUE(runWithPreview([&](LarvalReportPreview *preview) {
        lines = preview->document().detailCells();
        title = preview->windowTitle();
    }));
    EXPECT_EQ(title, QStringLiteral("Boletim Diário Tratamento Antivetorial nº: ________ "));
    // ASSERT stops the test here, so lines.at(1) is never read when fewer than two lines came
    // back.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).mid(0, 7), (QStringList{"1", "00012", "RUA DAS FLORES   FUNDOS", "10", "100", "1 - 1", "R"}));
    EXPECT_EQ(lines.at(1).mid(0, 7), (QStringList{"2", "00013", "RUA DAS FLORES   ", "20", "100", "1 - 2", "C"}));
}

// Report 393 on area row 1 (2002) ends in the "nothing to show" message rather than in a preview.
TEST_P(TfrmParam391Test, NewBulletinOfAnAreaWithoutOpenPlacesSaysSo)
{
    logInAs(QStringLiteral("2000"), QStringLiteral("OPE"), 2);
    open(393);
    choose(QStringLiteral("rdbArea"));
    find<QTableWidget>(QStringLiteral("dbgQuarteirao"))->setCurrentCell(1, 0); // 2002, no open place
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Não existe consulta a ser exibida.")});
}

// Report 302 puts the district and the area in its header. The area code and name are joined with
// no separator. The export file holds one semicolon-separated line per block of area 2001, in
// block order.
TEST_P(TfrmParam391Test, BlocksOfTheChosenAreaWithTheirTextCopy)
{
    logInAs(QStringLiteral("2000"), QStringLiteral("OPE"), 1);
    open(302);
    choose(QStringLiteral("rdbArea"));
    QStringList header;
    EXPECT_TRUE(runWithPreview([&](LarvalReportPreview *preview) { header = preview->document().headerLines; }));
    EXPECT_EQ(header, (QStringList{"2000 - D. S. SUL", "2001VILA NOVA"}));
    EXPECT_EQ(fileLines(exportFile(QStringLiteral("arquivo_302.txt"))),
              (QStringList{"2000;2001;00012;Z1;310;7", "2000;2001;00013;Z1;310;7", "2000;2001;00014;Z1;310;7"}));
}

// Runs every test above once per engine from allEngines(), and engineName names each instance.
INSTANTIATE_TEST_SUITE_P(Engines, TfrmParam391Test, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
