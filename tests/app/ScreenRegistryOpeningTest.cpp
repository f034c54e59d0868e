// Every registered screen opened as the menu opens it (from an event the application delivers),
// by a district user and by a central user, with the lost server armed at its first call to the
// server, then at each later one, until an opening makes no more calls than that: whenever the
// fault met the opening, the screen does not open and exactly one box says the server is lost;
// a screen that opens with the fault still pending opened whole, and a district user's screen
// then offers no other district. A screen whose opening goes on after its read failed is half-made.

#include "RegisteredScreens.h"

#include "app/AllScreens.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>

#include <memory>
#include <ostream>
#include <sstream>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace all_or_nothing {

using vetra::db::Database;
using vetra::db::DbError;

// The screens are walked in this many slices, each a test of its own, so that the walk spreads
// over the test processes.
constexpr int kSlices = 2;
// An opening that makes more calls than this is taken to be stuck.
constexpr int kMostCallsOfAnOpening = 400;
constexpr int kDistrict = 3000;

struct OpeningCase
{
    vetra::db::Engine engine;
    bool districtUser;
    int slice;
};

void PrintTo(const OpeningCase &c, std::ostream *os)
{
    *os << (c.engine == vetra::db::Engine::Sqlite ? "Sqlite" : "Postgres") << (c.districtUser ? "District" : "Central")
        << c.slice;
}

std::vector<OpeningCase> allCases()
{
    std::vector<OpeningCase> cases;
    for (const auto engine : {vetra::db::Engine::Sqlite, vetra::db::Engine::Postgres}) {
        for (const bool district : {true, false}) {
            for (int slice = 0; slice < kSlices; ++slice)
                cases.push_back({engine, district, slice});
        }
    }
    return cases;
}

// The districts a screen lets its user choose other than own: those an enabled list shows or
// holds among its items ("1000 - D.S. NORTE"; 0000 is the central level).
QStringList otherDistrictsOffered(QWidget *screen, int own)
{
    static const QRegularExpression district(QStringLiteral("^\\s*(\\d{4})\\s*-"));
    QStringList offered;
    for (QComboBox *list : screen->findChildren<QComboBox *>()) {
        if (list->window() != screen || !list->isEnabled() || !list->isVisibleTo(screen))
            continue;
        for (int i = 0; i < list->count(); ++i) {
            const QRegularExpressionMatch m = district.match(list->itemText(i));
            if (m.hasMatch() && m.captured(1).toInt() % 1000 == 0 && m.captured(1).toInt() != own)
                offered << list->objectName() + QStringLiteral(": ") + list->itemText(i);
        }
    }
    return offered;
}

class RegisteredScreensOpening : public ::testing::TestWithParam<OpeningCase>
{
protected:
    void SetUp() override
    {
        m_testDb = vetra::test::TestDatabase::create(GetParam().engine);
        vetra::db::ConnectionParams params = m_testDb->params();
        params.defaultNamespace = QStringLiteral("padrao");
        m_padrao = std::make_unique<Database>(QStringLiteral("DadosPadrao"), params);
        if (GetParam().districtUser)
            vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QString::number(kDistrict),
                               QStringLiteral("3000 - D. S. LESTE"), QStringLiteral("SUP"));
        else
            vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"),
                               QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("SUP"));
    }
    void TearDown() override
    {
        Database::disarmLostServer();
        Database::userActed();
        vetra::test::clearSession();
        m_padrao.reset();
        m_testDb.reset();
    }

    Database &db() { return m_testDb->db(); }

    // What one opening of screenClass did, the fault armed after passing calls to the server.
    struct Attempt
    {
        bool opened = false;       // the screen came up
        bool faultPending = false; // the fault had not fired by the time it came up, or ever
        QStringList told;          // every message shown meanwhile
        QStringList offered;       // other districts the screen offered, when it came up
    };

    // Without a fault for a negative passing.
    Attempt open(const vetra::framework::ScreenRegistry &registry, const QString &screenClass, int passing)
    {
        Attempt attempt;
        vetra::test::DecliningRecorder said;
        {
            const vetra::test::ModalWatch watch([&](QWidget *window) {
                if (QString::fromLatin1(window->metaObject()->className()) != screenClass)
                    return; // a window of its own, rejected by the watch
                attempt.faultPending = passing < 0 || Database::lostServerArmed();
                Database::disarmLostServer();
                attempt.opened = true;
                if (GetParam().districtUser)
                    attempt.offered = otherDistrictsOffered(window, kDistrict);
            });
            if (passing >= 0)
                Database::armLostServer(passing);
            // As the menu opens a screen: from an event, whose escaping error the application tells.
            vetra::test::fromAnEvent([&] { registry.open(screenClass, nullptr); });
        }
        if (!attempt.opened)
            attempt.faultPending = passing < 0 || Database::lostServerArmed();
        Database::disarmLostServer();
        // What comes next is the user's next act.
        Database::userActed();
        attempt.told = said.texts;
        return attempt;
    }

private:
    std::unique_ptr<vetra::test::TestDatabase> m_testDb;
    std::unique_ptr<Database> m_padrao;
};

TEST_P(RegisteredScreensOpening, AScreenWhoseOpeningLosesItsServerDoesNotOpenAndSaysSoOnce)
{
    vetra::framework::ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QStringList classes = registry.screenClasses();
    ASSERT_FALSE(classes.isEmpty());
    const QString lost = DbError::connectionLostText(db().serverName());
    int walked = 0;
    int failedOpenings = 0;
    for (int i = GetParam().slice; i < classes.size(); i += kSlices) {
        const QString &screenClass = classes.at(i);
        SCOPED_TRACE(screenClass.toStdString());
        ++walked;
        // The districts the screen offers its user when it opens whole.
        const Attempt whole = open(registry, screenClass, -1);
        for (int passing = 0;; ++passing) {
            ASSERT_LT(passing, kMostCallsOfAnOpening) << "an opening that never ends its calls";
            SCOPED_TRACE("fault after " + std::to_string(passing) + " calls");
            const Attempt a = open(registry, screenClass, passing);
            if (a.faultPending) {
                // The opening made no more calls than that: it met no fault.
                EXPECT_EQ(a.opened, whole.opened);
                EXPECT_FALSE(a.told.contains(lost)) << a.told.join(u'|').toStdString();
                break;
            }
            ++failedOpenings;
            EXPECT_FALSE(a.opened) << "opened after its read lost the server";
            // Told once; anything else it said, it says opening whole too (a catalogue the test
            // database lacks).
            EXPECT_EQ(a.told.count(lost), 1) << a.told.join(u'|').toStdString();
            for (const QString &text : a.told) {
                EXPECT_TRUE(text == lost || whole.told.contains(text)) << "told " << text.toStdString();
            }
            for (const QString &district : a.offered)
                EXPECT_TRUE(whole.offered.contains(district)) << "a district user is offered " << district.toStdString();
        }
    }
    EXPECT_GT(walked, 0);
    // The walk did reach the openings' reads.
    EXPECT_GT(failedOpenings, 0);
}

std::string caseName(const ::testing::TestParamInfo<OpeningCase> &c)
{
    std::ostringstream name;
    PrintTo(c.param, &name);
    return name.str();
}

INSTANTIATE_TEST_SUITE_P(UsersAndEngines, RegisteredScreensOpening, ::testing::ValuesIn(allCases()), caseName);

} // namespace all_or_nothing
} // namespace
