// The canine inquiries: numbered inserts, changes, deletes and consults, and the session's
// current inquiry, which moves only after a statement went through.

#include "RegisterScreenFixture.h"
#include "support/Workstations.h"

#include "platform/db/Database.h"
#include "registers/campaigns/TfrmINQCAN.h"

#include <QComboBox>
#include <QDateEdit>
#include <atomic>

using vetra::test::typeText;

namespace {

// Fixture for TfrmINQCAN over table zk740040. Its helpers seed rows, read the table back as one
// '|'-joined string per row, find the screen's widgets by object name, and snapshot the session's
// canine-inquiry values.
class Inqcan : public vetra::test::RegisterScreenTest
{
protected:
    void addRow(int number, const QString &description, const QString &tipo, const QString &categoria,
                const QDate &inicio, const QDate &fim)
    {
        // The six values bind in order to placeholders p0 to p5.
        exec(QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca) "
                            "values (:p0, :p1, :p2, :p3, :p4, :p5)"),
             {number, description, tipo, categoria, inicio, fim});
    }
    void addTwo()
    {
        // Two rows numbered 1 and 2, so the screen's next insert is expected to take number 3.
        addRow(1, QStringLiteral("INQUÉRITO 2025"), QStringLiteral("LV"), QStringLiteral("Amostral"),
               QDate(2025, 1, 6), QDate(2025, 12, 20));
        addRow(2, QStringLiteral("CENSO NORTE"), QStringLiteral("LTA"), QStringLiteral("Censitário"),
               QDate(2026, 2, 2), QDate(2026, 6, 30));
    }
    QStringList table()
    {
        // Ordered by numinca, so last() is the highest number; the expectations show dates read
        // back as dd/MM/yyyy hh:mm:ss.
        return rows(QStringLiteral("select numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca "
                                   "from zk740040 order by numinca"));
    }
    QComboBox *combo(const char *name) { return vetra::test::child<QComboBox>(screen(), QString::fromLatin1(name)); }
    QDateEdit *day(const char *name) { return vetra::test::child<QDateEdit>(screen(), QString::fromLatin1(name)); }
    QLineEdit *number() { return edit(QStringLiteral("edtNum_Idto_Inqr_Cani")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDes_Inqr_Cani")); }
    void setPeriod(const QDate &start, const QDate &end)
    {
        day("mseDat_Inic_Inqr_Cani")->setDate(start);
        day("mseDat_Fim_Inqr_Cani")->setDate(end);
    }
    // Opens a mode and leaves the number with Enter.
    void pick(const char *modeButton, const QString &typed)
    {
        // Enter after typing the number is what makes the screen look the row up in the chosen
        // mode.
        click(QString::fromLatin1(modeButton));
        typeInto(QStringLiteral("edtNum_Idto_Inqr_Cani"), typed);
        key(Qt::Key_Return);
    }
    // Fills a new inquiry's fields in insert mode.
    void fillNew(const QString &text, int endemia, const QString &categoria)
    {
        typeInto(QStringLiteral("dleDes_Inqr_Cani"), text);
        // As the tests show, index 0 is stored as LV and index 1 as LTA.
        combo("cbbTip_Endm")->setCurrentIndex(endemia);
        // The category is typed into the combo's edit text rather than picked from its list.
        combo("cbbTip_Catg")->setEditText(categoria);
        // Every new inquiry gets the same period, 1 March to 31 August 2026.
        setPeriod(QDate(2026, 3, 1), QDate(2026, 8, 31));
    }

    // The canine-inquiry values of the session, in one text.
    static QString current()
    {
        const vetra::framework::Session &s = vetra::framework::session();
        // Ten session values joined with '|', so one EXPECT_EQ compares the whole session state
        // and a failure prints all of it.
        return QStringList{s.vNumInca, s.vNumInca2, s.vNumInca3, s.vDescInca, s.vDescInca2, s.vDtInicioInca,
                           s.vDtFimInca, s.vDtInicioInca2, s.vDtFimInca2, s.vTituloInquerito}
            .join(u'|');
    }
    static QString currentOf(const QString &n, const QString &d, const QString &start, const QString &end)
    {
        // For ("3", "X", "01/03/2026", "31/08/2026") this gives the number three times, the
        // description twice, the period twice, and the title "Inquerito:3 - X Semana de 01/03/2026
        // a 31/08/2026".
        return QStringList{n, n, n, d, d, start, end, start, end,
                           QStringLiteral("Inquerito:") + n + QStringLiteral(" - ") + d + QStringLiteral(" Semana de ")
                               + start + QStringLiteral(" a ") + end}
            .join(u'|');
    }
    using RegisterScreenTest::key;

    // Makes the engine refuse every insert or update of zk740040 with an error that is not a
    // key violation.
    void refuse(const char *event)
    {
        const QString e = QString::fromLatin1(event);
        // SQLite raises inside the trigger body, while Postgres needs a plpgsql function before
        // the trigger. In both cases the error text is 'recusado', which the tests below expect to
        // end in a single error box.
        if (GetParam() == vetra::db::Engine::Sqlite) {
            db().execDirect(QStringLiteral("CREATE TRIGGER zk740040_recusa BEFORE ") + e
                            + QStringLiteral(" ON zk740040 BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        } else {
            db().execDirect(QStringLiteral("CREATE FUNCTION zk740040_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"));
            db().execDirect(QStringLiteral("CREATE TRIGGER zk740040_recusa BEFORE ") + e
                            + QStringLiteral(" ON zk740040 FOR EACH ROW EXECUTE FUNCTION zk740040_recusa()"));
        }
    }
    void presetSession()
    {
        vetra::framework::Session &s = vetra::framework::session();
        // Number 7 and description ANTIGO let a test tell whether an action that should not save
        // still changed the session.
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = QStringLiteral("7");
        s.vDescInca = s.vDescInca2 = QStringLiteral("ANTIGO");
    }
};

// The saves, on both engines.
class InqcanSaves : public Inqcan
{
protected:
    // COALESCE makes an empty table read as 0.
    static inline const QString kHighest = QStringLiteral("select COALESCE(max(numinca), 0) from zk740040");
    // Inserts only the number and description on the other workstation's own connection d.
    static void otherWorkstationsInquiry(vetra::db::Database &d, qint64 key)
    {
        vetra::db::Query q(d);
        q.setSql(QStringLiteral("insert into zk740040 (numinca, descinca) values (:n, :d)"));
        q.bind(QStringLiteral("n"), key);
        q.bind(QStringLiteral("d"), QStringLiteral("OUTRA ESTAÇÃO"));
        q.exec();
    }
    // Takes the first column of the first row; with no rows, the empty QString converts to 0.
    qint64 count(const QString &sql) { return rows(sql).value(0).toLongLong(); }
};

TEST_P(InqcanSaves, InsertNumbersAfterTheHighestAndMakesTheInquiryCurrent)
{
    addTwo();
    open<TfrmINQCAN>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740054   -   Inquérito Canino"));
    // On opening, the category defaults to Geral and the start day to today.
    EXPECT_EQ(combo("cbbTip_Catg")->currentText(), QStringLiteral("Geral"));
    EXPECT_EQ(day("mseDat_Inic_Inqr_Cani")->date(), QDate::currentDate());
    click(QStringLiteral("bitIncluir"));
    // In insert mode the number cannot be typed; it is assigned when the row is saved.
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("dleDes_Inqr_Cani"));

    fillNew(QStringLiteral("Raio São João"), 0, QStringLiteral("Geral"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty()); // the number is not shown
    // Number 3 is the highest (2) plus one; the description is stored in upper case and endemia
    // index 0 as LV.
    EXPECT_EQ(table().last(), QStringLiteral("3|RAIO SÃO JOÃO|LV|Geral|01/03/2026 00:00:00|31/08/2026 00:00:00"));
    EXPECT_EQ(current(), currentOf("3", "RAIO SÃO JOÃO", "01/03/2026", "31/08/2026"));
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_TRUE(number()->text().isEmpty());
    // After a successful insert, the text and endemia are cleared for the next inquiry while the
    // period stays and focus returns to the description.
    EXPECT_EQ(combo("cbbTip_Endm")->currentIndex(), -1);
    EXPECT_EQ(day("mseDat_Fim_Inqr_Cani")->date(), QDate(2026, 8, 31)); // the days stay
    EXPECT_EQ(focusName(), QStringLiteral("dleDes_Inqr_Cani"));
}

TEST_P(InqcanSaves, AFailedInsertKeepsInputAndSession)
{
    // The trigger is created before the screen opens, so the very first save is refused.
    refuse("INSERT");
    presetSession();
    const QString before = current();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("NOVO"), 1, QStringLiteral("Denúncia"));
    click(QStringLiteral("bitAtualizar"));

    // Exactly one error box. The typed input survives, the session still equals the preset
    // snapshot, and nothing reaches the table.
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("Erro ao gravar!"));
    EXPECT_EQ(description()->text(), QStringLiteral("NOVO"));
    EXPECT_EQ(combo("cbbTip_Endm")->currentText(), QStringLiteral("LTA"));
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(table().isEmpty());
}

TEST_P(InqcanSaves, ChangeUpdatesTheRowAndMakesItCurrent)
{
    addTwo();
    presetSession();
    open<TfrmINQCAN>();
    // Row 2 is loaded for change; the number field then locks so the key cannot be edited.
    pick("bitAlterar", QStringLiteral("2"));
    EXPECT_FALSE(number()->isEnabled());
    EXPECT_EQ(description()->text(), QStringLiteral("CENSO NORTE"));
    EXPECT_EQ(combo("cbbTip_Endm")->currentText(), QStringLiteral("LTA"));
    EXPECT_EQ(combo("cbbTip_Catg")->currentText(), QStringLiteral("Censitário"));
    EXPECT_EQ(day("mseDat_Inic_Inqr_Cani")->date(), QDate(2026, 2, 2));
    EXPECT_EQ(focusName(), QStringLiteral("dleDes_Inqr_Cani"));
    EXPECT_EQ(vetra::framework::session().vNumInca, QStringLiteral("7")); // finding a row is not saving it

    // selectAll makes the typed text replace the old description; the lowercase input is stored as
    // CENSO SUL.
    description()->selectAll();
    typeText(description(), QStringLiteral("censo sul"));
    day("mseDat_Fim_Inqr_Cani")->setDate(QDate(2026, 7, 31));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(table().last(), QStringLiteral("2|CENSO SUL|LTA|Censitário|02/02/2026 00:00:00|31/07/2026 00:00:00"));
    EXPECT_EQ(current(), currentOf("2", "CENSO SUL", "02/02/2026", "31/07/2026"));
    // After a change, the form returns to number entry for the next lookup.
    EXPECT_TRUE(number()->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNum_Idto_Inqr_Cani"));
}

TEST_P(InqcanSaves, AFailedChangeReachesTheErrorBoxAndKeepsSessionAndFields)
{
    addTwo();
    refuse("UPDATE");
    presetSession();
    const QString before = current();
    open<TfrmINQCAN>();
    pick("bitAlterar", QStringLiteral("1"));
    description()->selectAll();
    typeText(description(), QStringLiteral("OUTRO"));
    click(QStringLiteral("bitAtualizar"));

    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().kind, vetra::ui::MessageService::Kind::Error);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(description()->text(), QStringLiteral("OUTRO"));
    // Row 1 stays exactly as seeded.
    EXPECT_EQ(table().first(), QStringLiteral("1|INQUÉRITO 2025|LV|Amostral|06/01/2025 00:00:00|20/12/2025 00:00:00"));
}

TEST_P(InqcanSaves, TwoWorkstationsInsertingAtOnceBothGetRows)
{
    addTwo();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("DESTA ESTAÇÃO"), 0, QStringLiteral("Amostral"));

    // The other workstation holds number 3 uncommitted for a moment: this one clashes on 3
    // (or reads it as the highest) and takes 4.
    clickWhileAnotherWorkstationHolds(QStringLiteral("bitAtualizar"),
                                      QStringLiteral("insert into zk740040 (numinca, descinca) values (:p0, :p1)"),
                                      {3, QStringLiteral("OUTRA ESTAÇÃO")});

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select numinca, descinca from zk740040 where numinca > 2 order by numinca")),
              QStringList({"3|OUTRA ESTAÇÃO", "4|DESTA ESTAÇÃO"}));
    // The session takes the number actually stored, 4, not the 3 it clashed on.
    EXPECT_EQ(vetra::framework::session().vNumInca, QStringLiteral("4"));
}

// Other workstations keep numbering inquiries while this one inserts: every insert goes through and
// the numbers run on without a gap or a repeat.
TEST_P(InqcanSaves, InsertsWhileOtherWorkstationsNumberInquiries)
{
    addTwo();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    // Two more workstations on their own connections keep inserting throughout, counting their
    // rows in theirs.
    vetra::test::Workstations others(testDb().params(), 2);
    std::atomic<int> theirs{0};
    vetra::test::keepNumbering(
        others, QStringLiteral("zk740040"), kHighest,
        [](vetra::db::Database &d, qint64 key, int) { otherWorkstationsInquiry(d, key); }, theirs);
    // The form stays in insert mode after each save, as the first save test shows, so the ten
    // saves need no further click on bitIncluir.
    constexpr int kSaves = 10;
    for (int i = 0; i < kSaves; ++i) {
        fillNew(QStringLiteral("DESTA ESTAÇÃO %1").arg(i), 0, QStringLiteral("Amostral"));
        click(QStringLiteral("bitAtualizar"));
    }
    try {
        // An exception from finish fails the test with its message.
        others.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }

    // The streamed text is only evaluated when the check fails, so first() is never called on an
    // empty list.
    EXPECT_TRUE(messages.entries().isEmpty()) << messages.entries().first().text.toStdString();
    // Seeded, own and other rows together. Because numbering starts at 1, a row count equal to the
    // highest number shows the numbers 1..total have no gap or repeat.
    const qint64 total = 2 + kSaves + theirs;
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740040")), total);
    EXPECT_EQ(count(kHighest), total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740040 where descinca like 'DESTA ESTAÇÃO %'")), kSaves);
}

// Another workstation holds forty new inquiries uncommitted: the insert waits for them and takes
// the next number, where counting up from a stale highest would clash more often than it retries.
TEST_P(InqcanSaves, InsertWaitsForFortyNumbersAnotherWorkstationHolds)
{
    addTwo();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("DESTA ESTAÇÃO"), 0, QStringLiteral("Amostral"));
    // The other workstation holds 40 uncommitted inquiries, so the expected number is 2 seeded +
    // 40 held + 1 = 43.
    vetra::test::HeldNumbering other(testDb().params(), QStringLiteral("ZK740040"), kHighest, 40, &otherWorkstationsInquiry);
    // The click only comes after all forty rows are held, so the insert cannot run ahead of them.
    other.waitUntilHeld();
    other.release();
    click(QStringLiteral("bitAtualizar"));
    const bool waited = other.finish();

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select numinca from zk740040 where descinca = 'DESTA ESTAÇÃO'")), QStringList{"43"});
    EXPECT_EQ(vetra::framework::session().vNumInca, QStringLiteral("43"));
    // Waiting is asserted only on Postgres; on SQLite only the resulting number is checked.
    if (GetParam() == vetra::db::Engine::Postgres)
        EXPECT_TRUE(waited) << "the insert did not wait for the other workstation";
}

// The save tests run on every engine from allEngines.
INSTANTIATE_TEST_SUITE_P(Engines, InqcanSaves, vetra::test::allEngines(), vetra::test::engineName);

TEST_P(Inqcan, ValidationStopsAtTheFirstMissingFieldInOrder)
{
    open<TfrmINQCAN>();
    click(QStringLiteral("bitIncluir"));
    // In each case exactly one field is invalid and every earlier one is valid, so the message and
    // focus show the check order: description, endemia, category, period.
    const struct
    {
        const char *description;
        int endemia;
        const char *categoria;
        QDate start, end;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", 0, "Geral", QDate(2026, 1, 1), QDate(2026, 1, 1), "Descrição de Inquérito Canino Inválida.", "dleDes_Inqr_Cani"},
        {"X", -1, "Geral", QDate(2026, 1, 1), QDate(2026, 1, 1), "Tipo de Endemia inválido.", "cbbTip_Endm"},
        {"X", 0, "", QDate(2026, 1, 1), QDate(2026, 1, 1), "Tipo de Categoria inválido.", "cbbTip_Catg"},
        {"X", 0, "Geral", QDate(2026, 1, 2), QDate(2026, 1, 1),
         "Período Inválido: data de início maior do que data de fim.", "mseDat_Inic_Inqr_Cani"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared per case so only that case's messages are compared.
        messages.clear();
        description()->setText(QString::fromUtf8(c.description));
        combo("cbbTip_Endm")->setCurrentIndex(c.endemia);
        combo("cbbTip_Catg")->setEditText(QString::fromUtf8(c.categoria));
        setPeriod(c.start, c.end);
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    // After all four refusals no row was written and the session number is still empty.
    EXPECT_TRUE(table().isEmpty());
    EXPECT_TRUE(vetra::framework::session().vNumInca.isEmpty());
}

TEST_P(Inqcan, FieldsOfEachMode)
{
    open<TfrmINQCAN>();
    const struct
    {
        const char *mode;
        // The category combo is expected to follow the endemia combo's enabled state in every
        // mode.
        bool number, description, endemia, focusOnNumber;
    } cases[] = {
        {"bitIncluir", false, true, true, false},
        {"bitAlterar", true, true, true, true},
        {"bitExcluir", true, true, false, true},
        {"bitConsultar", true, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        click(QString::fromLatin1(c.mode));
        EXPECT_EQ(number()->isEnabled(), c.number);
        EXPECT_EQ(description()->isEnabled(), c.description);
        EXPECT_EQ(combo("cbbTip_Endm")->isEnabled(), c.endemia);
        EXPECT_EQ(combo("cbbTip_Catg")->isEnabled(), c.endemia);
        EXPECT_TRUE(day("mseDat_Inic_Inqr_Cani")->isEnabled());
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focusOnNumber ? "edtNum_Idto_Inqr_Cani" : "dleDes_Inqr_Cani"));
        // bitFinalizar leaves the mode: number and description lock while both days stay editable.
        click(QStringLiteral("bitFinalizar"));
        EXPECT_FALSE(number()->isEnabled());
        EXPECT_FALSE(description()->isEnabled());
        EXPECT_TRUE(day("mseDat_Fim_Inqr_Cani")->isEnabled()); // the days stay enabled
    }
}

TEST_P(Inqcan, DeleteRemovesTheRowAndLeavesTheSession)
{
    addTwo();
    presetSession();
    const QString before = current();
    open<TfrmINQCAN>();
    pick("bitExcluir", QStringLiteral("1"));
    // In delete mode the lookup moves focus to bitAtualizar, so Enter would confirm the delete.
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(rows(QStringLiteral("select numinca from zk740040")), QStringList({"2"}));
    // Deleting never touches the session, which still holds the preset inquiry 7.
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(Inqcan, ConsultOkMakesTheInquiryCurrentWithoutWriting)
{
    addTwo();
    open<TfrmINQCAN>();
    pick("bitConsultar", QStringLiteral("1"));
    // The description is enabled on entering consult mode but locks once a row is found.
    EXPECT_FALSE(description()->isEnabled());
    click(QStringLiteral("bitAtualizar"));
    // OK in consult mode sets the session as a save would, while the table keeps its two rows.
    EXPECT_EQ(current(), currentOf("1", "INQUÉRITO 2025", "06/01/2025", "20/12/2025"));
    EXPECT_EQ(table().size(), 2);
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST_P(Inqcan, AnUnknownNumberIsReported)
{
    addTwo();
    open<TfrmINQCAN>();
    // Number 9 is not in the table, so the lookup reports it and keeps focus on the number.
    pick("bitConsultar", QStringLiteral("9"));
    EXPECT_EQ(messages.texts(), QStringList({"Número do Inquérito Canino não cadastrado."}));
    EXPECT_EQ(focusName(), QStringLiteral("edtNum_Idto_Inqr_Cani"));
    // OK on the unknown number checks it once more and makes nothing current.
    click(QStringLiteral("bitAtualizar"));
    // The second message comes from the check OK repeats.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(vetra::framework::session().vNumInca.isEmpty());
    EXPECT_TRUE(vetra::framework::session().vTituloInquerito.isEmpty());
}

TEST_P(Inqcan, TheDescriptionLookupFillsTheWholeInquiry)
{
    addTwo();
    open<TfrmINQCAN>();
    click(QStringLiteral("bitAlterar"));
    // Lowercase "norte", part of the description, finds CENSO NORTE and fills the number and every
    // other field.
    typeInto(QStringLiteral("dleDes_Inqr_Cani"), QStringLiteral("norte"));
    key(Qt::Key_Return);
    EXPECT_EQ(description()->text(), QStringLiteral("CENSO NORTE"));
    EXPECT_EQ(number()->text(), QStringLiteral("2"));
    EXPECT_EQ(combo("cbbTip_Endm")->currentText(), QStringLiteral("LTA"));
    EXPECT_EQ(combo("cbbTip_Catg")->currentText(), QStringLiteral("Censitário"));
    EXPECT_EQ(day("mseDat_Fim_Inqr_Cani")->date(), QDate(2026, 6, 30));
}

// The remaining screen tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Sqlite, Inqcan, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
