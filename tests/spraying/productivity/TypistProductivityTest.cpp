// The typist productivity selection (551) and its report through their widgets on both engines:
// the groups by operation, district and typist, the counts of each, and the filters applied.

#include "spraying/SprayingSearchFixture.h"
#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "platform/report/ReportPreview.h"
#include "spraying/productivity/TfrmSelBorGeral.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the report-selection dialog over the spraying search fixture, once per database engine.
// `run` fills the operation, district and date widgets, clicks the confirm button, and collects
// the text of each page of the preview that opens modally, then closes it. The tests check those
// page texts for the operation, district and typist groups with their totals. They also check that
// a district user finds the district combo locked to their own district, and that cancel rejects
// the dialog without a report. `SetUp` adds the fixture rows after the base setup, so each test
// starts from the same data.
class TypistProductivityScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // The fixture rows go in only after the base setup has run, since they are written through
        // `db()`.
        vetra::test::spraying_search::addSearchFixture(db());
    }

    // The defaults pick every operation and district from 1 March to 30 April 2019, so `run({})`
    // gives the unfiltered report.
    struct Choice
    {
        QString operation = QStringLiteral("Todos");
        QString district = QStringLiteral("Todos");
        QDate from{2019, 3, 1};
        QDate to{2019, 4, 30};
    };

    // The pages the preview shows, or nothing when no preview came up.
    QStringList run(const Choice &choice, bool *closed = nullptr)
    {
        TfrmSelBorGeral dialog;
        dialog.show();
        // The window must be active before its widgets are edited and clicked.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.cbbOperacao->setCurrentText(choice.operation);
        // The district is set only when the combo is enabled; for a district user it keeps the
        // preset district, as the third test checks.
        if (dialog.cbbDistrito->isEnabled())
            dialog.cbbDistrito->setCurrentText(choice.district);
        child<QDateEdit>(&dialog, QStringLiteral("dtpDataInicial"))->setDate(choice.from);
        child<QDateEdit>(&dialog, QStringLiteral("dtpDataFim"))->setDate(choice.to);
        QStringList pages;
        // The click runs first, and the second callback receives the modal window it opens.
        vetra::test::modalDuring([&] { QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton); }, [&](QWidget *modal) {
            // Only a report preview adds pages, so any other modal leaves the list empty, which
            // callers read as no report.
            if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
                EXPECT_EQ(preview->objectName(), QStringLiteral("frmRelBorProducaoDigit"));
                for (int p = 0; p < preview->model().pageCount(); ++p)
                    pages << preview->model().pageText(p);
            }
            // Every modal is closed, preview or not, so the click can return and the test goes on.
            modal->close();
        });
        // This is read after the modal is gone: true when the dialog hid itself once the report
        // was shown.
        if (closed)
            *closed = !dialog.isVisible();
        return pages;
    }
};

TEST_P(TypistProductivityScreen, EachTypistsBulletinsAndItemsWithTheDistrictsCount)
{
    bool closed = false;
    const QStringList pages = run({}, &closed);
    // The selection dialog closes itself after showing the report.
    EXPECT_TRUE(closed);
    // The fixture holds three operations in the period, and each one gets a page.
    ASSERT_EQ(pages.size(), 3);
    const QString &march = pages.at(0);
    EXPECT_TRUE(march.contains(QStringLiteral("Rel:ROI02"))) << march.toStdString();
    EXPECT_TRUE(march.contains(QStringLiteral("Módulo de Borrifação - Produção do digitador")));
    EXPECT_TRUE(march.contains(QStringLiteral("\"Todos\" de 01/03/2019 a 30/04/2019")));
    // The whole operation number.
    EXPECT_TRUE(march.contains(QStringLiteral("4 - OPERAÇÃO MARÇO")));
    EXPECT_TRUE(march.contains(QStringLiteral("3000 - D. S. LESTE")));
    EXPECT_TRUE(march.contains(QStringLiteral("13 - carla digitadora")));
    EXPECT_TRUE(march.contains(QStringLiteral("57 31 05/03/2019 09:00:00 06/03/2019 10:20:30 davi 3")));
    EXPECT_TRUE(march.contains(QStringLiteral("58 32 01/04/2019 08:00:00 1")));
    // The typist's totals add up the two bulletin lines above: 2 bulletins, and 3 + 1 = 4 items.
    EXPECT_TRUE(march.contains(QStringLiteral("Total de boletim do digitador: 2 Total de item do boletim: 4")));
    EXPECT_TRUE(march.contains(QStringLiteral("14 - davi")));
    EXPECT_TRUE(march.contains(QStringLiteral("Total de boletim do digitador: 1 Total de item do boletim: 1")));
    // The district count is the first typist's 2 bulletins plus the second typist's 1, which gives
    // 3.
    EXPECT_TRUE(march.contains(QStringLiteral("Total do distrito: Total de boletim do distrito: 3")));
    EXPECT_TRUE(march.contains(QStringLiteral("Total da descrição da operação")));
    EXPECT_FALSE(march.contains(QStringLiteral("OPERAÇÃO DOZE")));

    // Each operation on its page; the district count starts again.
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("12 - OPERAÇÃO DOZE")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("1000 - D. S. NORTE")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Total de boletim do distrito: 1")));
    // An operation without bulletins prints its group with no bulletin.
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("13 - OPERAÇÃO VAZIA")));
    // A group with no bulletins still prints, with a district count of 0.
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("Total de boletim do distrito: 0")));
}

TEST_P(TypistProductivityScreen, TheOperationDistrictAndTypingPeriodLimitTheRows)
{
    Choice oper;
    oper.operation = QStringLiteral("12 - OPERAÇÃO DOZE");
    // Picking one operation leaves only its page.
    QStringList pages = run(oper);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("\"12 - OPERAÇÃO DOZE\" de 01/03/2019 a 30/04/2019")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("21 - zeca agente")));

    Choice district;
    district.district = QStringLiteral("1000 - D. S. NORTE");
    // All three operation pages remain, but the first loses the typist from the other district.
    pages = run(district);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("carla")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("21 - zeca agente")));

    // Typed in April: bulletins 58 and 59 only.
    Choice april;
    // Only the start moves, so the period becomes 1 to 30 April.
    april.from = QDate(2019, 4, 1);
    pages = run(april);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("57 31")));
    // Bulletin 57, typed in March, drops out, so the district total falls from 3 to 2.
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Total de boletim do distrito: 2")));
    EXPECT_FALSE(pages.at(1).contains(QStringLiteral("zeca")));
}

TEST_P(TypistProductivityScreen, ADistrictUserListsItsOwnDistrictOnly)
{
    // The user's district is set, which makes the dialog treat the user as a district user.
    vetra::test::logIn(11, QStringLiteral("ana agente"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"),
                       QStringLiteral("OPE"));
    {
        // This dialog is scoped so it is destroyed before `run` builds its own.
        TfrmSelBorGeral dialog;
        // The combo is disabled and preset to the user's district before the dialog is even shown.
        EXPECT_FALSE(dialog.cbbDistrito->isEnabled());
        EXPECT_EQ(dialog.cbbDistrito->currentText(), QStringLiteral("1000 - D. S. NORTE"));
    }
    const QStringList pages = run({});
    ASSERT_EQ(pages.size(), 3);
    // The pages are joined so that no page anywhere mentions the other district's typist.
    EXPECT_FALSE(pages.join(QLatin1Char('\n')).contains(QStringLiteral("carla")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("21 - zeca agente")));
}

TEST_P(TypistProductivityScreen, CancelClosesWithoutAReport)
{
    TfrmSelBorGeral dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleção de relatório."));
    EXPECT_EQ(dialog.cbbOperacao->itemText(0), QStringLiteral("Todos"));
    // Item 0 is the catch-all entry, and the operations follow it.
    EXPECT_EQ(dialog.cbbOperacao->itemText(2), QStringLiteral("12 - OPERAÇÃO DOZE"));
    EXPECT_EQ(dialog.cbbDistrito->count(), 13);
    // Cancel hides the dialog with a rejected result and opens no preview.
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Each parameterised test runs once per engine, and `engineName` names the instance.
INSTANTIATE_TEST_SUITE_P(Engines, TypistProductivityScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
