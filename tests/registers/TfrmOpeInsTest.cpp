// The insecticide operations: numbered inserts shown as tried, the operation's inquiry through
// its lookup, and the session's current operation, which moves only after success.

#include "RegisterScreenFixture.h"

#include "platform/db/Database.h"
#include "registers/campaigns/TfrmOpeIns.h"

#include <QDateEdit>

using vetra::test::typeText;

namespace {

// Fixture for TfrmOpeIns: it seeds operations and inquiries and reads the zk740050 table and the
// session's ten current-operation fields.
class OpeIns : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first. Inquiries 4 (INQUÉRITO LESTE) and 6 (RAIO OESTE) are then
        // seeded for every test, because each operation's inquiry is looked up by number.
        RegisterScreenTest::SetUp();
        exec(QStringLiteral("insert into zk740040 (numinca, descinca) values (:p0, :p1)"), {4, QStringLiteral("INQUÉRITO LESTE")});
        exec(QStringLiteral("insert into zk740040 (numinca, descinca) values (:p0, :p1)"), {6, QStringLiteral("RAIO OESTE")});
    }
    void addOperation(int number, const QString &description, const QDate &start, const QDate &end, int inquiry)
    {
        exec(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                            "values (:p0, :p1, :p2, :p3, :p4)"),
             {number, description, start, end, inquiry});
    }
    QStringList table()
    {
        // Ordered by number, so last() is the highest-numbered operation.
        return rows(QStringLiteral("select NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca "
                                   "from zk740050 order by NUM_IDTO_OPER"));
    }
    QDateEdit *day(const char *name) { return vetra::test::child<QDateEdit>(screen(), QString::fromLatin1(name)); }
    QLineEdit *number() { return edit(QStringLiteral("edtNumIdtoOper")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDesOper")); }
    QLineEdit *inquiryNumber() { return edit(QStringLiteral("edtNumIdtoInqrCani")); }
    QLineEdit *inquiry() { return edit(QStringLiteral("dleDesInqrCani")); }
    // A successful save writes the number and description into three pairs of fields and the days
    // into two pairs; this joins all ten in a fixed order.
    static QString current()
    {
        const vetra::framework::Session &s = vetra::framework::session();
        return QStringList{s.vNumIdtoOper2, s.vDesOper2, s.vDatInicOper, s.vDatFimOper, s.vNumIdtoOper,
                           s.vDesOper, s.vNumIdtoOper3, s.vDesOper3, s.vDatInicOper2, s.vDatFimOper2}
            .join(u'|');
    }
    // Builds the expected current() string by repeating each value in the same positions current()
    // reads it from, so that one call checks all ten fields.
    static QString currentOf(const char *n, const char *d, const char *start, const char *end)
    {
        return QStringList{n, d, start, end, n, d, n, d, start, end}.join(u'|');
    }
    // Fills a new operation in insert mode, its inquiry by number.
    void fillNew(const QString &text, const QString &inquiryTyped)
    {
        typeInto(QStringLiteral("dleDesOper"), text);
        day("mseDatInicOper")->setDate(QDate(2026, 4, 1));
        day("mseDatFimOper")->setDate(QDate(2026, 4, 30));
        typeInto(QStringLiteral("edtNumIdtoInqrCani"), inquiryTyped);
        key(Qt::Key_Return); // leaving the inquiry number looks up its description
    }
    using RegisterScreenTest::key;
};

class OpeInsSaves : public OpeIns
{
};

TEST_P(OpeInsSaves, InsertShowsTheNumberAndMakesTheOperationCurrent)
{
    // Operation 2 already exists, so the insert below is expected to get number 3.
    addOperation(2, QStringLiteral("BORRIFAÇÃO CENTRO"), QDate(2026, 1, 5), QDate(2026, 1, 30), 4);
    open<TfrmOpeIns>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740055   -   Operação de Inseticida"));
    click(QStringLiteral("bitIncluir"));
    EXPECT_FALSE(number()->isEnabled());
    // Because the number is disabled in insert mode, focus starts on the description.
    EXPECT_EQ(focusName(), QStringLiteral("dleDesOper"));

    fillNew(QStringLiteral("Nebulização"), QStringLiteral("6"));
    // Inquiry 6 resolves through the seeded SetUp row to its description.
    EXPECT_EQ(inquiry()->text(), QStringLiteral("RAIO OESTE"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    // The typed "Nebulização" is stored upper-cased, with the days at midnight and inquiry number
    // 6.
    EXPECT_EQ(table().last(), QStringLiteral("3|NEBULIZAÇÃO|01/04/2026 00:00:00|30/04/2026 00:00:00|6"));
    EXPECT_EQ(current(), currentOf("3", "NEBULIZAÇÃO", "01/04/2026", "30/04/2026"));
    // After a successful insert the fields are cleared, ready for the next operation.
    EXPECT_TRUE(number()->text().isEmpty());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_TRUE(inquiryNumber()->text().isEmpty());
    EXPECT_TRUE(inquiry()->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("dleDesOper"));
}

TEST_P(OpeInsSaves, AFailedInsertKeepsInputAndSession)
{
    // This trigger refuses every insert, so OK fails with a database error. SQLite aborts from a
    // BEFORE INSERT trigger; PostgreSQL needs a plpgsql function raising an exception, attached as
    // a row trigger.
    if (GetParam() == vetra::db::Engine::Sqlite) {
        db().execDirect(QStringLiteral("CREATE TRIGGER zk740050_recusa BEFORE INSERT ON zk740050 "
                                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    } else {
        db().execDirect(QStringLiteral("CREATE FUNCTION zk740050_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"));
        db().execDirect(QStringLiteral("CREATE TRIGGER zk740050_recusa BEFORE INSERT ON zk740050 "
                                       "FOR EACH ROW EXECUTE FUNCTION zk740050_recusa()"));
    }
    // A non-empty current number makes "before" distinct from an untouched empty session, so the
    // comparison after the failure is meaningful.
    vetra::framework::session().vNumIdtoOper2 = QStringLiteral("9");
    const QString before = current();
    open<TfrmOpeIns>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("NOVA"), QStringLiteral("4"));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_EQ(messages.texts(vetra::ui::MessageService::Kind::Error), QStringList({"Erro ao gravar!"}));
    EXPECT_TRUE(number()->text().isEmpty()); // no number announced
    EXPECT_EQ(description()->text(), QStringLiteral("NOVA"));
    // The inquiry's looked-up description also survives the failed save.
    EXPECT_EQ(inquiry()->text(), QStringLiteral("INQUÉRITO LESTE"));
    EXPECT_EQ(current(), before);
    // The refused insert left no row.
    EXPECT_TRUE(table().isEmpty());
}

TEST_P(OpeInsSaves, TwoWorkstationsInsertingAtOnceBothGetRows)
{
    open<TfrmOpeIns>();
    click(QStringLiteral("bitIncluir"));
    fillNew(QStringLiteral("DESTA ESTAÇÃO"), QStringLiteral("4"));

    // Another workstation inserts operation 1 while this OK is being processed. This station is
    // expected to end up with number 2, with both rows kept and no error shown.
    clickWhileAnotherWorkstationHolds(QStringLiteral("bitAtualizar"),
                                      QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, numinca) values (:p0, :p1, 6)"),
                                      {1, QStringLiteral("OUTRA ESTAÇÃO")});

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select NUM_IDTO_OPER, DES_OPER from zk740050 order by NUM_IDTO_OPER")),
              QStringList({"1|OUTRA ESTAÇÃO", "2|DESTA ESTAÇÃO"}));
    // The session takes the number that was actually stored, 2, not a number computed before the
    // other insert.
    EXPECT_EQ(vetra::framework::session().vNumIdtoOper2, QStringLiteral("2"));
}

// The saving tests run on every engine; the rest of OpeIns runs on SQLite only.
INSTANTIATE_TEST_SUITE_P(Engines, OpeInsSaves, vetra::test::allEngines(), vetra::test::engineName);

TEST_P(OpeIns, ChoosingByDescriptionFillsDaysAndTheInquiry)
{
    addOperation(2, QStringLiteral("BORRIFAÇÃO CENTRO"), QDate(2026, 1, 5), QDate(2026, 1, 30), 4);
    addOperation(5, QStringLiteral("NEBULIZAÇÃO SUL"), QDate(2026, 2, 1), QDate(2026, 2, 27), 6);
    open<TfrmOpeIns>();
    click(QStringLiteral("bitAlterar"));
    // A lowercase fragment of the description is enough for the Return lookup to find NEBULIZAÇÃO
    // SUL and fill its number, days and inquiry.
    typeInto(QStringLiteral("dleDesOper"), QStringLiteral("nebu"));
    key(Qt::Key_Return);
    EXPECT_EQ(description()->text(), QStringLiteral("NEBULIZAÇÃO SUL"));
    EXPECT_EQ(number()->text(), QStringLiteral("5"));
    EXPECT_EQ(day("mseDatInicOper")->date(), QDate(2026, 2, 1));
    EXPECT_EQ(day("mseDatFimOper")->date(), QDate(2026, 2, 27));
    EXPECT_EQ(inquiryNumber()->text(), QStringLiteral("6"));
    EXPECT_EQ(inquiry()->text(), QStringLiteral("RAIO OESTE"));

    // Moved to the other inquiry by number, and saved.
    inquiryNumber()->setFocus(Qt::OtherFocusReason);
    // Selecting all makes the typed "4" replace the loaded "6" instead of being appended to it.
    inquiryNumber()->selectAll();
    typeText(inquiryNumber(), QStringLiteral("4"));
    key(Qt::Key_Return);
    EXPECT_EQ(inquiry()->text(), QStringLiteral("INQUÉRITO LESTE"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.entries().isEmpty());
    // Only the inquiry changed, from 6 to 4; the description and days are saved as they were
    // loaded.
    EXPECT_EQ(table().last(), QStringLiteral("5|NEBULIZAÇÃO SUL|01/02/2026 00:00:00|27/02/2026 00:00:00|4"));
    EXPECT_EQ(current(), currentOf("5", "NEBULIZAÇÃO SUL", "01/02/2026", "27/02/2026"));
}

TEST_P(OpeIns, TheNumberIsFoundThroughTheDescriptionLookup)
{
    addOperation(2, QStringLiteral("BORRIFAÇÃO CENTRO"), QDate(2026, 1, 5), QDate(2026, 1, 30), 4);
    open<TfrmOpeIns>();
    // In each case a number is typed in a mode and looked up. An unknown number keeps focus on the
    // number field; a found one moves focus to OK.
    const struct
    {
        const char *mode;
        const char *typed;
        QStringList messages;
        const char *description;
        const char *focus;
    } cases[] = {
        {"bitConsultar", "9", {"Número da Operação de Inseticida não cadastrado."}, "", "edtNumIdtoOper"},
        {"bitConsultar", "2", {}, "BORRIFAÇÃO CENTRO", "bitAtualizar"},
        {"bitExcluir", "2", {}, "BORRIFAÇÃO CENTRO", "bitAtualizar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.typed);
        messages.clear();
        click(QString::fromLatin1(c.mode));
        typeInto(QStringLiteral("edtNumIdtoOper"), QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(description()->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
        // Only consult is closed here. The loop ends in delete mode with operation 2 loaded, which
        // the OK after the loop then deletes.
        if (qstrcmp(c.mode, "bitConsultar") == 0)
            click(QStringLiteral("bitFinalizar"));
    }
    // The delete mode's OK removes the operation and leaves the session alone.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(table().isEmpty());
    // The delete did not make any operation current.
    EXPECT_TRUE(vetra::framework::session().vNumIdtoOper2.isEmpty());
}

TEST_P(OpeIns, ValidationAndAnInquiryWithoutNumber)
{
    open<TfrmOpeIns>();
    click(QStringLiteral("bitIncluir"));
    // The cases follow the order of the checks on OK: operation description, inquiry description,
    // period, and then the inquiry number, which is never typed.
    const struct
    {
        const char *description;
        const char *inquiry;
        QDate start, end;
        const char *message;
        const char *focus;
    } cases[] = {
        {"", "X", QDate(2026, 1, 1), QDate(2026, 1, 1), "Descrição da Operação de Inseticida inválida", "dleDesOper"},
        {"X", "", QDate(2026, 1, 1), QDate(2026, 1, 1), "Descrição do Inquérito Canino inválida.", "dleDesInqrCani"},
        {"X", "X", QDate(2026, 1, 2), QDate(2026, 1, 1), "Período Inválido: data de início maior do que data de fim.",
         "mseDatInicOper"},
        // A description typed without its number does not convert: nothing is written.
        {"X", "X", QDate(2026, 1, 1), QDate(2026, 1, 1), "'' não é um valor inteiro válido", "bitAtualizar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        // Every case sets all four fields, so each case fails only on its own value.
        description()->setText(QString::fromUtf8(c.description));
        inquiry()->setText(QString::fromUtf8(c.inquiry));
        day("mseDatInicOper")->setDate(c.start);
        day("mseDatFimOper")->setDate(c.end);
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focus));
    }
    // None of the refused saves wrote a row, announced a number or moved the session.
    EXPECT_TRUE(table().isEmpty());
    EXPECT_TRUE(number()->text().isEmpty());
    EXPECT_TRUE(vetra::framework::session().vNumIdtoOper2.isEmpty());
}

// Non-saving OpeIns tests run on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Sqlite, OpeIns, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
