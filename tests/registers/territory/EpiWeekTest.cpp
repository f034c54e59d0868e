// The epidemiological weeks: the week of a date that the bulletins call, and the register
// that keeps each day to at most one week.

#include "support/RegisterScreenFixture.h"

#include "platform/db/LockTable.h"
#include "platform/ui/DateEdit.h"
#include "registers/records/territory/EpiWeek.h"
#include "registers/territory/TfrmSemEpid.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

using vetra::registers::EpiWeek;

namespace {

class EpiWeeks : public vetra::test::RegisterScreenTest
{
protected:
    // first and last are QVariant, so a test can store plain dates or date-times (see the
    // time-of-day test).
    void addWeek(int year, int number, const QVariant &first, const QVariant &last, const QString &label)
    {
        exec(QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                             "values (:p0, :p1, :p2, :p3, :p4)"),
             {year, number, first, last, label});
    }
    // The last week of 2025 runs into 2026.
    void addWeeks()
    {
        addWeek(2025, 53, QDate(2025, 12, 28), QDate(2026, 1, 3), QStringLiteral("SE 53/2025"));
        addWeek(2026, 1, QDate(2026, 1, 4), QDate(2026, 1, 10), QStringLiteral("SE 01/2026"));
        addWeek(2026, 2, QDate(2026, 1, 11), QDate(2026, 1, 17), QStringLiteral("SE 02/2026"));
    }
    // Turns a lookup result into one comparable string, "number/year first-last label" with ISO
    // dates, or "none" when nothing was found; for example, "1/2026 2026-01-04-2026-01-10 SE
    // 01/2026".
    static QString describe(const std::optional<EpiWeek> &w)
    {
        if (!w)
            return QStringLiteral("none");
        return QStringLiteral("%1/%2 %3-%4 %5")
            .arg(w->number)
            .arg(w->year)
            .arg(w->first.toString(Qt::ISODate), w->last.toString(Qt::ISODate), w->label);
    }
    // Sorted by year and then by week; the expectations show dates as dd/MM/yyyy, for example
    // "2026|3|18/01/2026|24/01/2026|SE 03/2026".
    QStringList table()
    {
        return rows(QStringLiteral("select nrideano, nridesep, dtinisep, dtfimsep, dsidesep from zk740007 "
                                   "order by nrideano, nridesep"));
    }
    QLineEdit *year() { return edit(QStringLiteral("edtnrideano")); }
    QAbstractItemModel *grid() { return vetra::test::child<QTableView>(screen(), QStringLiteral("dbgSemana"))->model(); }
    QStringList gridRows()
    {
        QStringList out;
        QAbstractItemModel *m = grid();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    void typeDate(const QString &name, const char *digits)
    {
        // The cursor goes to position 0 and only digits are typed; for example, "18012026" is
        // stored as 18/01/2026.
        QLineEdit *e = edit(name);
        e->setFocus(Qt::OtherFocusReason);
        e->setCursorPosition(0);
        QTest::keyClicks(e, digits);
    }
    // Opens a mode and leaves the year with Enter.
    void leaveYear(const char *modeButton, const QString &typed)
    {
        click(QString::fromLatin1(modeButton));
        typeInto(QStringLiteral("edtnrideano"), typed);
        key(Qt::Key_Return);
    }
    // Types the four week fields in screen order: number, start, end, description.
    void fillWeek(const QString &number, const char *first, const char *last, const QString &label)
    {
        typeInto(QStringLiteral("edtnridesep"), number);
        typeDate(QStringLiteral("edtdtinisep"), first);
        typeDate(QStringLiteral("edtdtfimsep"), last);
        typeInto(QStringLiteral("edtdsidesep"), label);
    }
    using RegisterScreenTest::key;
};

// The routine and the saves, on both engines.
class EpiWeekOfDate : public EpiWeeks
{
};

TEST_P(EpiWeekOfDate, FindsTheWeekContainingADayBothEndsIncluded)
{
    // Week 53/2025 ends in 2026, so a day is matched by the stored period and not by the year. An
    // invalid QDate finds nothing.
    addWeeks();
    const struct
    {
        QDate day;
        const char *week;
    } cases[] = {
        {QDate(2026, 1, 4), "1/2026 2026-01-04-2026-01-10 SE 01/2026"},  // first day
        {QDate(2026, 1, 7), "1/2026 2026-01-04-2026-01-10 SE 01/2026"},  // inside
        {QDate(2026, 1, 10), "1/2026 2026-01-04-2026-01-10 SE 01/2026"}, // last day
        {QDate(2026, 1, 11), "2/2026 2026-01-11-2026-01-17 SE 02/2026"},
        {QDate(2026, 1, 1), "53/2025 2025-12-28-2026-01-03 SE 53/2025"}, // a week across the new year
        {QDate(2026, 1, 18), "none"},
        {QDate(2025, 12, 27), "none"},
        {QDate(), "none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(describe(EpiWeek::ofDate(db(), c.day)), QString::fromLatin1(c.week));
    }
}

// A period end written with a time of day (another program, an old load) keeps its last day.
TEST_P(EpiWeekOfDate, AnEndStoredWithATimeOfDayStillHoldsItsLastDay)
{
    // Both ends are stored at midnight as date-times; 14 Feb still matches, and 15 Feb, the next
    // day, does not.
    addWeek(2026, 6, QDateTime(QDate(2026, 2, 8), QTime(0, 0)), QDateTime(QDate(2026, 2, 14), QTime(0, 0)),
            QStringLiteral("SE 06/2026"));
    EXPECT_EQ(EpiWeek::ofDate(db(), QDate(2026, 2, 14))->number, 6);
    EXPECT_EQ(EpiWeek::ofDate(db(), QDate(2026, 2, 8))->number, 6);
    EXPECT_FALSE(EpiWeek::ofDate(db(), QDate(2026, 2, 15)));
}

TEST_P(EpiWeekOfDate, OverlappingFindsAWeekSharingADay)
{
    // A period matches a week if they share at least one day. The first case shares only 10 Jan
    // with week 1. The third covers all three weeks, and 53/2025 is the one returned.
    addWeeks();
    const struct
    {
        QDate first;
        QDate last;
        const char *week;
    } cases[] = {
        {QDate(2026, 1, 10), QDate(2026, 1, 16), "1/2026 2026-01-04-2026-01-10 SE 01/2026"},
        {QDate(2026, 1, 17), QDate(2026, 1, 23), "2/2026 2026-01-11-2026-01-17 SE 02/2026"},
        {QDate(2025, 12, 1), QDate(2026, 2, 1), "53/2025 2025-12-28-2026-01-03 SE 53/2025"}, // spans all
        {QDate(2026, 1, 18), QDate(2026, 1, 24), "none"},
        {QDate(2025, 12, 21), QDate(2025, 12, 27), "none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(describe(EpiWeek::overlapping(db(), c.first, c.last)), QString::fromLatin1(c.week));
    }
}

TEST_P(EpiWeekOfDate, TheRegisterAddsAWeekKeepsTheYearAndListsIt)
{
    addWeeks();
    open<TfrmSemEpid>();
    click(QStringLiteral("bitIncluir"));
    // In insert mode the confirm button is relabelled "Incluir", and focus goes first to the year.
    EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), QStringLiteral("Incluir"));
    EXPECT_EQ(focusName(), QStringLiteral("edtnrideano"));
    typeInto(QStringLiteral("edtnrideano"), QStringLiteral("2026"));
    key(Qt::Key_Return);
    // Leaving the year with Return lists only that year's weeks: two for 2026, even though 53/2025
    // runs into 2026.
    EXPECT_EQ(grid()->rowCount(), 2);

    fillWeek(QStringLiteral("3"), "18012026", "24012026", QStringLiteral("SE 03/2026"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(table().last(), QStringLiteral("2026|3|18/01/2026|24/01/2026|SE 03/2026"));
    // After a save, the year is kept for the next week; the number, description and both dates are
    // cleared, and the grid is listed again with the new week.
    EXPECT_EQ(year()->text(), QStringLiteral("2026"));
    for (const char *name : {"edtnridesep", "edtdsidesep"})
        EXPECT_TRUE(edit(QString::fromLatin1(name))->text().isEmpty()) << name;
    for (const char *name : {"edtdtinisep", "edtdtfimsep"})
        EXPECT_TRUE(vetra::test::child<vetra::ui::DateEdit>(screen(), QString::fromLatin1(name))->isBlank()) << name;
    EXPECT_EQ(gridRows(), QStringList({"1|04/01/2026|10/01/2026|SE 01/2026", "2|11/01/2026|17/01/2026|SE 02/2026",
                                       "3|18/01/2026|24/01/2026|SE 03/2026"}));
    QStringList titles;
    for (int c = 0; c < grid()->columnCount(); ++c)
        titles << grid()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Nº Semana", "Data Início", "Data Final", "Descrição"}));
}

// An inverted period, or one that shares a day with another week (of any year), is refused;
// nothing is written and the fields keep what was typed.
TEST_P(EpiWeekOfDate, InvertedOrOverlappingPeriodsAreRefused)
{
    addWeeks();
    const struct
    {
        const char *first;
        const char *last;
        const char *message;
    } cases[] = {
        {"24012026", "18012026", "Período Inválido: data de início maior do que data final."},
        {"17012026", "23012026", "Período Inválido: coincide com a Semana Epidemiológica 2/2026 (11/01/2026 a 17/01/2026)."},
        {"01012026", "02012026", "Período Inválido: coincide com a Semana Epidemiológica 53/2025 (28/12/2025 a 03/01/2026)."},
    };
    open<TfrmSemEpid>();
    leaveYear("bitIncluir", QStringLiteral("2026"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        messages.clear();
        fillWeek(QStringLiteral("3"), c.first, c.last, QStringLiteral("SE 03/2026"));
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        // After a refusal, focus returns to the start date.
        EXPECT_EQ(focusName(), QStringLiteral("edtdtinisep"));
        EXPECT_EQ(edit(QStringLiteral("edtnridesep"))->text(), QStringLiteral("3"));
        EXPECT_EQ(table().size(), 3);
        // The fields are cleared by hand so that the next case types into empty fields.
        for (const char *name : {"edtnridesep", "edtdtinisep", "edtdtfimsep", "edtdsidesep"})
            edit(QString::fromLatin1(name))->clear();
    }
}

// A week number already used in the year is refused by the database: the error box, the
// fields kept.
TEST_P(EpiWeekOfDate, ARepeatedWeekNumberReachesTheErrorBox)
{
    addWeeks();
    open<TfrmSemEpid>();
    leaveYear("bitIncluir", QStringLiteral("2026"));
    // Week number 2 is taken in 2026, but 18 to 24 Jan overlaps no week. The screen's own checks
    // pass, and the refusal comes from the database as an Error entry.
    fillWeek(QStringLiteral("2"), "18012026", "24012026", QStringLiteral("REPETIDA"));
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_EQ(edit(QStringLiteral("edtdsidesep"))->text(), QStringLiteral("REPETIDA"));
    EXPECT_EQ(table().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, EpiWeekOfDate, vetra::test::allEngines(), vetra::test::engineName);

// Two workstations save weeks that share days at the same instant: both stand at the table's
// lock while a third holds it, then go through one after the other, and only one week is
// stored; the other is told which week it meets.
TEST(EpiWeekTwoWorkstations, MeetingWeeksSavedAtOnceLeaveOneStored)
{
    // Runs only on Postgres, which this test database supplies.
    auto test = vetra::test::TestDatabase::postgres();
    const vetra::db::ConnectionParams params = test->params();
    EpiWeek a{2026, 1, QDate(2026, 1, 4), QDate(2026, 1, 10), QStringLiteral("SE 01/2026")};
    // The two weeks share 8, 9 and 10 Jan, so only one of them can be stored.
    EpiWeek b{2026, 2, QDate(2026, 1, 8), QDate(2026, 1, 14), QStringLiteral("SE 02/2026")};

    // The gate is a transaction on the test's own connection that holds the table lock until it
    // commits; it must hold the lock before the threads start, so that both threads meet it.
    auto gate = std::make_unique<vetra::db::Transaction>(test->db());
    vetra::db::lockTable(test->db(), QStringLiteral("zk740007"));

    // met holds the week a save ran into, if any; failure carries an exception out of the thread;
    // done is atomic because the main thread reads it while a worker writes it.
    struct Workstation
    {
        EpiWeek week;
        std::optional<EpiWeek> met;
        std::exception_ptr failure;
        std::atomic<bool> done{false};
    } first{a, {}, {}}, second{b, {}, {}};
    // Each thread opens its own Database under its own alias; the week it met, or its exception,
    // goes into its Workstation.
    const auto save = [&params](Workstation &w, const QString &alias) {
        try {
            vetra::db::Database d(alias, params);
            w.met = EpiWeek::insertUnlessOverlapping(d, w.week);
        } catch (...) {
            w.failure = std::current_exception();
        }
        w.done = true;
    };
    std::thread one(save, std::ref(first), QStringLiteral("Vetra_ZPDR_um"));
    std::thread two(save, std::ref(second), QStringLiteral("Vetra_ZPDR_dois"));
    // Waits up to 10 s until two waiting advisory locks are seen, or until either thread finishes,
    // so a thread that did not wait ends the wait early instead of hanging it.
    const bool bothWait = QTest::qWaitFor(
        [&] { return vetra::test::waitingAdvisoryLocks(test->db()) == 2 || first.done || second.done; }, 10000);
    EXPECT_TRUE(bothWait);
    EXPECT_FALSE(first.done || second.done) << "a save went past the check while the table was locked";
    // The commit releases the lock; the two saves then go through one after the other.
    gate->commit();
    one.join();
    two.join();
    // An exception from either thread is rethrown here, so it fails the test.
    for (Workstation *w : {&first, &second}) {
        if (w->failure)
            std::rethrow_exception(w->failure);
    }

    // One stored, the other met it.
    ASSERT_NE(first.met.has_value(), second.met.has_value());
    // The workstation whose met is empty is the one that stored; if first met a week, second
    // stored.
    const Workstation &stored = first.met ? second : first;
    const Workstation &refused = first.met ? first : second;
    EXPECT_EQ(refused.met->number, stored.week.number);
    vetra::db::Query q(test->db());
    q.setSql(QStringLiteral("select nridesep from zk740007"));
    q.open();
    // Exactly one row is in the table, and it is the stored week.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asInt(), stored.week.number);
}

// The screen's modes and messages.
using SemEpid = EpiWeeks;

// Alter and Delete are hidden; the year stays disabled until Incluir or Consultar opens a mode.
TEST_P(SemEpid, OpensWithInsertAndConsultOnly)
{
    open<TfrmSemEpid>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("601   -   Semana Epidemiologica"));
    EXPECT_FALSE(button(QStringLiteral("bitAlterar"))->isVisible());
    EXPECT_FALSE(button(QStringLiteral("bitExcluir"))->isVisible());
    EXPECT_TRUE(button(QStringLiteral("bitIncluir"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("bitConsultar"))->isEnabled());
    EXPECT_EQ(button(QStringLiteral("bitAtualizar"))->text(), QStringLiteral("Atualizar"));
    EXPECT_FALSE(button(QStringLiteral("bitAtualizar"))->isEnabled());
    EXPECT_FALSE(year()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitIncluir"));
}

TEST_P(SemEpid, LeavingAnEmptyYearIsRefusedInEitherMode)
{
    open<TfrmSemEpid>();
    for (const char *mode : {"bitIncluir", "bitConsultar"}) {
        SCOPED_TRACE(mode);
        messages.clear();
        leaveYear(mode, QString());
        EXPECT_EQ(messages.texts(), QStringList({"Preenchimento Obrigatório"}));
        EXPECT_EQ(focusName(), QStringLiteral("edtnrideano"));
        // Finalizar leaves the mode, so the next iteration starts from the opening state.
        click(QStringLiteral("bitFinalizar"));
    }
}

TEST_P(SemEpid, AYearWithoutWeeksIsReportedOnlyInConsultMode)
{
    addWeeks();
    open<TfrmSemEpid>();
    // Only consult mode rejects a year that has no weeks; insert mode accepts it, with an empty
    // grid, and moves focus on to the week number.
    leaveYear("bitConsultar", QStringLiteral("2030"));
    EXPECT_EQ(messages.texts(), QStringList({"Semana Epidemiológica não Cadastrada para o Ano Informado"}));
    EXPECT_EQ(focusName(), QStringLiteral("edtnrideano"));
    click(QStringLiteral("bitFinalizar"));

    messages.clear();
    leaveYear("bitIncluir", QStringLiteral("2030"));
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(focusName(), QStringLiteral("edtnridesep"));
}

TEST_P(SemEpid, ConsultListsTheYearAndOkWritesNothing)
{
    addWeeks();
    open<TfrmSemEpid>();
    leaveYear("bitConsultar", QStringLiteral("2025"));
    EXPECT_EQ(gridRows(), QStringList({"53|28/12/2025|03/01/2026|SE 53/2025"}));
    // In consult mode, confirming writes nothing even when every field is filled.
    fillWeek(QStringLiteral("54"), "04022027", "10022027", QStringLiteral("NADA"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table().size(), 3);
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(SemEpid, CancelarAndFinalizarClearTheFieldsAndTheGrid)
{
    addWeeks();
    open<TfrmSemEpid>();
    leaveYear("bitIncluir", QStringLiteral("2026"));
    typeInto(QStringLiteral("edtdsidesep"), QStringLiteral("X"));
    // Cancelar clears the fields and the grid but stays in the mode, with the year enabled and
    // focused.
    click(QStringLiteral("bitCancelar"));
    EXPECT_TRUE(year()->text().isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("edtdsidesep"))->text().isEmpty());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_TRUE(year()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtnrideano"));

    typeInto(QStringLiteral("edtnrideano"), QStringLiteral("2026"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rowCount(), 2);
    // Finalizar clears the same things and also leaves the mode: the year is disabled and focus
    // returns to Incluir.
    click(QStringLiteral("bitFinalizar"));
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_TRUE(year()->text().isEmpty());
    EXPECT_FALSE(year()->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("bitIncluir"))->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("bitIncluir"));
    EXPECT_TRUE(messages.entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SemEpid, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
