// The report-selection family, once for every member: the period check, the district list, the
// filter handed to the report, and closing.

#include "support/StaffFixture.h"

#include "framework/ReportSelection.h"
#include "framework/Session.h"
#include "platform/report/ReportPreview.h"
#include "registers/territory/Tfrmzk740008_Sel_Quadra.h"
#include "shell/catalogues/TfrmEmpresaSelRelatorio.h"
#include "shell/staff/TfrmSelRelPrincipal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>

using vetra::framework::ReportFilter;
using vetra::framework::ReportSelection;
using vetra::framework::session;
using vetra::test::child;

namespace {

// The Tag under which the tests plug a report into the laboratory's selection.
constexpr int testTag = 4242;

struct ReportMember
{
    const char *name;
    std::function<std::unique_ptr<ReportSelection>()> make;
    const char *runButton;
    const char *closeButton;
    // The controls the member declares.
    bool period;
    const char *districtList;
    QStringList districtExtras;
    // What the member needs chosen before it runs.
    std::function<void(ReportSelection &)> ready;
    // The report runs in a preview; otherwise it is the one the tests plug in.
    bool previews;
};

const QList<ReportMember> &reportMembers()
{
    static const QList<ReportMember> list{
        {"laboratorio",
         [] {
             auto d = std::make_unique<TfrmSelRelPrincipal>();
             d->setTag(testTag);
             return d;
         },
         "BmpVisualizar", "BitBtn1", true, "cbbDistrito", {}, {}, false},
        {"quadras", [] { return std::make_unique<Tfrmzk740008_Sel_Quadra>(); }, "BitBtn2", nullptr, false, "cbbDistrito",
         {QStringLiteral("0000 - KOLVA / CCZ / BAXEL")}, {}, true},
        {"empresas", [] { return std::make_unique<TfrmEmpresaSelRelatorio>(QVariant(1)); }, "bitOk", "bitCancelar", false,
         nullptr, {}, [](ReportSelection &d) { child<QRadioButton>(&d, QStringLiteral("rbtGeral"))->setChecked(true); },
         true},
    };
    return list;
}

class ReportSelectionFamily : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        TfrmSelRelPrincipal::setReport(testTag, [this](const ReportFilter &filter, QWidget *) { handed = filter; });
    }
    void TearDown() override
    {
        TfrmSelRelPrincipal::setReport(testTag, {});
        StaffDbTest::TearDown();
    }

    std::unique_ptr<ReportSelection> open(const ReportMember &m)
    {
        auto d = m.make();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        handed.reset();
        recorder->clear();
        return d;
    }

    // Clicks the run button; true when the report ran.
    bool run(const ReportMember &m, ReportSelection &d)
    {
        bool previewed = false;
        if (m.previews) {
            vetra::test::whenModalShown([&](QWidget *modal) {
                previewed = qobject_cast<vetra::report::ReportPreview *>(modal) != nullptr;
                modal->close();
            }, [] { ADD_FAILURE() << "no preview appeared"; });
        }
        QTest::mouseClick(child<QPushButton>(&d, QString::fromLatin1(m.runButton)), Qt::LeftButton);
        return m.previews ? previewed : handed.has_value();
    }

    std::optional<ReportFilter> handed;
};

TEST_P(ReportSelectionFamily, APeriodThatStartsAfterItEndsIsRefused)
{
    struct Case
    {
        QDate start, end;
        bool refused;
    };
    const Case cases[] = {
        {{2024, 2, 5}, {2024, 1, 20}, true},
        {{2024, 1, 20}, {2024, 2, 5}, false},
        {{2024, 1, 20}, {2024, 1, 20}, false},
    };
    for (const ReportMember &m : reportMembers()) {
        if (!m.period)
            continue;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(m.name) + " " + c.start.toString(Qt::ISODate).toStdString());
            auto d = open(m);
            QDateEdit *start = child<QDateEdit>(d.get(), QStringLiteral("dtpInicio"));
            QDateEdit *end = child<QDateEdit>(d.get(), QStringLiteral("dtpFim"));
            start->setDate(c.start);
            end->setDate(c.end);
            EXPECT_EQ(run(m, *d), !c.refused);
            EXPECT_EQ(recorder->texts(), c.refused ? QStringList{QStringLiteral("A data de inicial não pode ser maior que a final.")}
                                                   : QStringList{});
            if (c.refused) {
                EXPECT_TRUE(d->isVisible());
            } else {
                ASSERT_TRUE(handed.has_value());
                EXPECT_EQ(handed->start, c.start);
                EXPECT_EQ(handed->end, c.end);
            }
        }
    }
}

TEST_P(ReportSelectionFamily, ThePeriodStartsAndStaysWithinTheGivenDates)
{
    session().vDtInicioInca2 = QStringLiteral("01/02/2024");
    session().vDtFimInca2 = QStringLiteral("30/06/2024");
    for (const ReportMember &m : reportMembers()) {
        if (!m.period)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        QDateEdit *start = child<QDateEdit>(d.get(), QStringLiteral("dtpInicio"));
        QDateEdit *end = child<QDateEdit>(d.get(), QStringLiteral("dtpFim"));
        EXPECT_EQ(start->date(), QDate(2024, 2, 1));
        EXPECT_EQ(end->date(), QDate(2024, 6, 30));
        start->setDate(QDate(2023, 12, 1));
        end->setDate(QDate(2024, 8, 1));
        EXPECT_EQ(d->filter().start, QDate(2024, 2, 1));
        EXPECT_EQ(d->filter().end, QDate(2024, 6, 30));
    }
    // Without an inquiry period both start today, free.
    session().vDtInicioInca2.clear();
    session().vDtFimInca2 = QStringLiteral("not a date");
    for (const ReportMember &m : reportMembers()) {
        if (!m.period)
            continue;
        auto d = open(m);
        EXPECT_EQ(d->filter().start, QDate::currentDate());
        EXPECT_EQ(d->filter().end, QDate::currentDate());
        child<QDateEdit>(d.get(), QStringLiteral("dtpInicio"))->setDate(QDate(2001, 1, 1));
        EXPECT_EQ(d->filter().start, QDate(2001, 1, 1));
    }
}

TEST_P(ReportSelectionFamily, TheDistrictListOffersTodosAndTheNineDistricts)
{
    for (const ReportMember &m : reportMembers()) {
        if (!m.districtList)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        auto *list = child<QComboBox>(d.get(), QString::fromLatin1(m.districtList));
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        QStringList expected{QStringLiteral("Todos"),
                             QStringLiteral("1000 - D. S. NORTE"),
                             QStringLiteral("2000 - D. S. SUL"),
                             QStringLiteral("3000 - D. S. LESTE"),
                             QStringLiteral("4000 - D. S. OESTE"),
                             QStringLiteral("5000 - D. S. CENTRO"),
                             QStringLiteral("6000 - D. S. NOROESTE"),
                             QStringLiteral("7000 - D. S. NORDESTE"),
                             QStringLiteral("8000 - D. S. SUDOESTE"),
                             QStringLiteral("9000 - D. S. SUDESTE")};
        expected << m.districtExtras;
        EXPECT_EQ(items, expected);
        EXPECT_EQ(list->currentText(), QStringLiteral("Todos"));

        // "Todos" chooses no district; an item chooses the code before " - ".
        EXPECT_FALSE(d->filter().district.code.has_value());
        EXPECT_EQ(d->filter().district.text, QStringLiteral("Todos"));
        list->setCurrentIndex(3);
        EXPECT_EQ(d->filter().district.code, 3000);
        EXPECT_EQ(d->filter().district.text, QStringLiteral("3000 - D. S. LESTE"));
        EXPECT_TRUE(d->filter().chosenItems.startsWith(QStringLiteral("/3000 - D. S. LESTE")));
        if (!m.districtExtras.isEmpty()) {
            list->setCurrentIndex(list->count() - 1);
            EXPECT_EQ(d->filter().district.code, 0);
        }
    }
}

TEST_P(ReportSelectionFamily, TheRunButtonHandsTheChosenFilterToTheReport)
{
    for (const ReportMember &m : reportMembers()) {
        SCOPED_TRACE(m.name);
        auto d = open(m);
        if (m.ready)
            m.ready(*d);
        if (m.districtList)
            child<QComboBox>(d.get(), QString::fromLatin1(m.districtList))->setCurrentIndex(2);
        const ReportFilter chosen = d->filter();
        EXPECT_TRUE(run(m, *d));
        EXPECT_TRUE(recorder->texts().isEmpty());
        if (handed) {
            EXPECT_EQ(handed->district.code, chosen.district.code);
            EXPECT_EQ(handed->district.text, QStringLiteral("2000 - D. S. SUL"));
            EXPECT_EQ(handed->start, chosen.start);
            EXPECT_EQ(handed->end, chosen.end);
            EXPECT_EQ(handed->chosenItems, QStringLiteral("/2000 - D. S. SUL"));
        }
    }
}

TEST_P(ReportSelectionFamily, CloseAndEscRejectWithoutRunning)
{
    for (const ReportMember &m : reportMembers()) {
        if (!m.closeButton)
            continue;
        for (bool esc : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (esc ? " esc" : " button"));
            auto d = open(m);
            if (esc)
                QTest::keyClick(d.get(), Qt::Key_Escape);
            else
                QTest::mouseClick(child<QPushButton>(d.get(), QString::fromLatin1(m.closeButton)), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(d->result(), QDialog::Rejected);
            EXPECT_FALSE(handed.has_value());
        }
    }
}

TEST(ReportSelectionItems, TheCodeIsTheNumberBeforeTheDash)
{
    const struct
    {
        const char *item;
        std::optional<int> code;
    } cases[] = {
        {"Todos", std::nullopt}, {"", std::nullopt},     {"1000 - D. S. NORTE", 1000}, {"5 - VILA", 5},
        {"101 - X - Y", 101},    {"ABC - X", std::nullopt}, {" 0000 - KOLVA ", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportSelection::itemCode(QString::fromLatin1(c.item)), c.code) << c.item;
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportSelectionFamily, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
