// Screen 336: releasing a protocolled bulletin for alteration and removing releases, both behind
// the special password (the central supervisor's, checked against its stored hash).

#include "support/CanineFixture.h"
#include "support/ArmedLostServer.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/RowChangedRefusal.h"

#include "canine_survey/bulletin/BulletinScreens.h"
#include "canine_survey/bulletin/TfrmLiberaAlteracao.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "registers/records/staff/CentralSupervisor.h"
#include "registers/records/staff/StaffPassword.h"
#include "platform/db/LockTable.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

#include <memory>
#include <optional>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// The special password typed by most tests; SetUp stores only its hash for supervisor 9999, and
// the tests expect the field to show it upper-cased (as checked in ReleaseIsRecordedAndListed) yet
// still match that hash.
const QString password = QStringLiteral("segredo");

// Fixture for screen 336, run once per database engine; each test starts in inquiry 3 with
// supervisor 9999 holding the hashed password and four bulletins, three of them with a sample.
class LiberaAlteracaoScreen : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // Base setup runs first, because every insert below goes through its db().
        CanineDbTest::SetUp();
        // Inquiry 3 is the current one, so a release recorded by the screen is expected with
        // numinca 3, as in the row {1, 3, 2000, 25}.
        vetra::framework::session().vNumInca = QStringLiteral("3");
        setSupervisor(9999, vetra::registers::StaffPassword::hash(password));
        // Bulletin 25 of district 2000 with a sample in inquiry 3; bulletin 26 without samples.
        addBulletin({3, 2000, 25}, 40);
        addSample({3, 2000, 25}, QStringLiteral("2A25"));
        addBulletin({3, 2000, 26}, 41);
        addBulletin({3, 3000, 25}, 42);
        addSample({3, 3000, 25}, QStringLiteral("3A25"));
        // This bulletin lives in inquiry 2 only, so from inquiry 3 it can be blocked only by a
        // release listed in any inquiry, never found through its samples.
        addBulletin({2, 4000, 30}, 43);
        addSample({2, 4000, 30}, QStringLiteral("4A30"));
    }
    // Registers a supervisor in district 0, stores the given password text as is, and names the
    // code in the supervisor parameter; tests pass either a hash or clear text to see which the
    // screen accepts.
    void setSupervisor(int code, const QString &storedPassword)
    {
        vetra::test::insertStaff(db(), {code, 0, QStringLiteral("SUPERV"), QStringLiteral("Supervisor Central")});
        // The nridedis = 0 filter matches the row inserted just above with district 0.
        execSql(db(), QStringLiteral("update zk740006 set cdsensan = :s where cdauxsan = :c and nridedis = 0"),
                {{QStringLiteral("s"), storedPassword}, {QStringLiteral("c"), code}});
        // Which password counts as special depends on this row;
        // SpecialPasswordIsCheckedAgainstTheStoredHashOnly deletes and repoints it.
        execSql(db(), QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:n, :v)"),
                {{QStringLiteral("n"), vetra::registers::CentralSupervisor::parameterName()},
                 {QStringLiteral("v"), QString::number(code)}});
    }
    // Waiting for the window to become active lets keyboard helpers reach its fields; the ASSERT
    // here only leaves this helper, not the calling test.
    void show(TfrmLiberaAlteracao &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    QLineEdit *senha(QWidget *s) { return child<QLineEdit>(s, QStringLiteral("mkeSenha")); }
    QComboBox *distrito(QWidget *s) { return child<QComboBox>(s, QStringLiteral("cbbDistrito")); }
    QLineEdit *boletim(QWidget *s) { return child<QLineEdit>(s, QStringLiteral("mkeBoletim")); }
    QListWidget *lista(QWidget *s) { return child<QListWidget>(s, QStringLiteral("cklBoletimLiberado")); }
    // Sends a real mouse click, so the button takes the focus away from the fields.
    void click(QWidget *s, const char *name) { QTest::mouseClick(child<QPushButton>(s, QString::fromLatin1(name)), Qt::LeftButton); }
    // Fills the release fields; an empty district text leaves the combo without a choice.
    void fill(QWidget *s, const QString &typedPassword, const QString &district, const QString &bulletin)
    {
        // Clearing first keeps text from an earlier case from adding to what is typed now, since
        // the same screen is reused across cases.
        senha(s)->clear();
        typeText(senha(s), typedPassword);
        // Index -1 plus empty edit text leaves the combo with no district at all, which the "no
        // district" refusal needs.
        if (district.isEmpty()) {
            distrito(s)->setCurrentIndex(-1);
            distrito(s)->setEditText(QString());
        } else {
            // Items read like "2000 - D. S. ...", so matching on the code prefix picks the row; a
            // code not in the list gives -1 and thus no choice.
            distrito(s)->setCurrentIndex(distrito(s)->findText(district, Qt::MatchStartsWith));
        }
        boletim(s)->clear();
        typeText(boletim(s), bulletin);
    }
    // Returns the list texts in display order, which the tests compare as whole lists.
    QStringList items(QWidget *s)
    {
        QStringList out;
        for (int i = 0; i < lista(s)->count(); ++i)
            out << lista(s)->item(i)->text();
        return out;
    }
    // Checks every row whose text starts with the prefix; for example "26 - " ticks only bulletin
    // 26 among the rows used here.
    void tick(QWidget *s, const QString &startsWith)
    {
        for (int i = 0; i < lista(s)->count(); ++i) {
            if (lista(s)->item(i)->text().startsWith(startsWith))
                lista(s)->item(i)->setCheckState(Qt::Checked);
        }
    }
    // Ordered by key so rows[0] is the lowest id; columns 5 and 6 are who inserted the row and
    // when.
    QList<QVariantList> releases()
    {
        return rowsOf(db(), QStringLiteral("select id_LiberaAlteracaoBoletim, numinca, numdistrito, numboletim, dtLimite, "
                                           "inserido_por, inserido_em from LiberaAlteracaoBoletim order by 1"));
    }
    // Argument order is id, inquiry, district, bulletin, limit; the limit may lie in the past to
    // stand for an expired release.
    void addListed(int id, int inquiry, int district, int bulletin, const QDateTime &limit)
    {
        addRelease(id, {inquiry, district, bulletin}, limit);
    }
};

TEST_P(LiberaAlteracaoScreen, ReleaseIsRecordedAndListed)
{
    TfrmLiberaAlteracao screen;
    show(screen);
    // The server's date, not the local clock's, is what the limit field starts on.
    const QDate serverDate = db().serverNow().date();
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("dtpDataLimite"))->date(), serverDate);
    EXPECT_TRUE(items(&screen).isEmpty());
    // Ten districts are offered, with the central unit 0000 first.
    EXPECT_EQ(distrito(&screen)->count(), 10);
    EXPECT_EQ(distrito(&screen)->itemText(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_TRUE(distrito(&screen)->itemText(2).startsWith(QStringLiteral("2000 - D. S. ")));

    fill(&screen, password, QStringLiteral("2000"), QStringLiteral("25"));
    EXPECT_EQ(senha(&screen)->text(), password.toUpper());
    const QDate limitDate = serverDate.addDays(3);
    child<QDateEdit>(&screen, QStringLiteral("dtpDataLimite"))->setDate(limitDate);
    // The 500 ms are dropped on storage: the count below matches 14:30:15 exactly.
    child<QTimeEdit>(&screen, QStringLiteral("dtpMinuto"))->setTime(QTime(14, 30, 15, 500));
    // One second is taken off so that a stored timestamp truncated to whole seconds still passes
    // the lower-bound check.
    const QDateTime before = db().serverNow().addSecs(-1);
    click(&screen, "BitBtn1");

    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    const auto rows = releases();
    ASSERT_EQ(rows.size(), 1);
    // Key 1, inquiry 3, district 2000, bulletin 25: the first release gets id 1 on an empty table.
    EXPECT_EQ(rows[0].mid(0, 4), (QVariantList{1, 3, 2000, 25}));
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from LiberaAlteracaoBoletim where dtLimite = :l"),
                                  {{QStringLiteral("l"), QDateTime(limitDate, QTime(14, 30, 15))}})
                  .toInt(),
              1);
    EXPECT_EQ(rows[0].value(5).toInt(), 77);
    EXPECT_GE(rows[0].value(6).toDateTime(), before);
    // A list row reads "bulletin - dd/MM/yyyy hh:mm:ss Distrito: district".
    EXPECT_EQ(items(&screen),
              QStringList{QStringLiteral("25 - ") + limitDate.toString(QStringLiteral("dd/MM/yyyy"))
                          + QStringLiteral(" 14:30:15 Distrito: 2000")});
    // The limit date goes back to the server's date; the time stays.
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("dtpDataLimite"))->date(), serverDate);
    // Only the date resets after a successful release; the typed time stays for the next one.
    EXPECT_EQ(child<QTimeEdit>(&screen, QStringLiteral("dtpMinuto"))->time().toString(), QStringLiteral("14:30:15"));

    // The same number in another district goes beside it, under the next key; a limit already
    // past is accepted.
    fill(&screen, password, QStringLiteral("3000"), QStringLiteral("25"));
    child<QDateEdit>(&screen, QStringLiteral("dtpDataLimite"))->setDate(serverDate.addDays(-1));
    click(&screen, "BitBtn1");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(releases().size(), 2);
    // Same bulletin number, district 3000, stored under key 2 as the second row.
    EXPECT_EQ(releases()[1].mid(0, 4), (QVariantList{2, 3, 3000, 25}));
    EXPECT_EQ(items(&screen).size(), 2);
}

// Each case must give exactly one Info message, leave the focus ready on the field to retype, and
// insert nothing beyond the two rows listed beforehand.
TEST_P(LiberaAlteracaoScreen, ReleaseRefusals)
{
    struct Case
    {
        const char *name;
        QString password;
        QString district;
        QString bulletin;
        QString message;
        // Object name of the widget expected to be ready for retyping after the refusal.
        const char *field; // where the focus waits for the retype
    };
    // Bulletin 5000/7 has no bulletin record at all, yet it gets "already included" rather than
    // "not found", so a listed release is refused even when the bulletin lookup would fail; an
    // expired limit or another inquiry does not make it free either.
    const QList<Case> cases{
        {"no password", QString(), QStringLiteral("2000"), QStringLiteral("25"), QStringLiteral("Falta digitar a senha especial!"),
         "mkeSenha"},
        {"blank password", QStringLiteral("   "), QStringLiteral("2000"), QStringLiteral("25"),
         QStringLiteral("Falta digitar a senha especial!"), "mkeSenha"},
        {"no district", password, QString(), QStringLiteral("25"), QStringLiteral("Falta selecionar o distrito!"), "cbbDistrito"},
        {"no bulletin", password, QStringLiteral("2000"), QString(), QStringLiteral("Falta informar o boletim!"), "mkeBoletim"},
        {"listed, expired", password, QStringLiteral("5000"), QStringLiteral("7"), QStringLiteral("Este boletim já foi incluído!"),
         "mkeBoletim"},
        {"listed, other inquiry", password, QStringLiteral("4000"), QStringLiteral("30"),
         QStringLiteral("Este boletim já foi incluído!"), "mkeBoletim"},
        {"wrong password", QStringLiteral("errada"), QStringLiteral("2000"), QStringLiteral("25"), QStringLiteral("Senha não confere"),
         "mkeSenha"},
        {"bulletin without samples", password, QStringLiteral("2000"), QStringLiteral("26"), QStringLiteral("Boletim não encontrado!"),
         "mkeBoletim"},
        {"samples in another inquiry only", password, QStringLiteral("4000"), QStringLiteral("31"),
         QStringLiteral("Boletim não encontrado!"), "mkeBoletim"},
        {"no such bulletin", password, QStringLiteral("2000"), QStringLiteral("99"), QStringLiteral("Boletim não encontrado!"),
         "mkeBoletim"},
    };
    // Bulletin 4000/31 has a sample only in inquiry 2, so from inquiry 3 it counts as not found.
    addBulletin({2, 4000, 31}, 44);
    addSample({2, 4000, 31}, QStringLiteral("4A31"));
    // Release 7, inquiry 3, limit ten days past: still counts as listed.
    addListed(7, 3, 5000, 7, db().serverNow().addDays(-10));
    // Release 8 in inquiry 1 blocks 4000/30 even though the screen works in inquiry 3.
    addListed(8, 1, 4000, 30, db().serverNow().addDays(1));
    TfrmLiberaAlteracao screen;
    show(screen);
    // One screen serves all cases, so each relies on fill clearing the fields and on the recorder
    // being cleared.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        fill(&screen, c.password, c.district, c.bulletin);
        vetra::test::click(child<QPushButton>(&screen, QStringLiteral("BitBtn1")));
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{c.message});
        EXPECT_EQ(recorder->texts().size(), 1);
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QString::fromLatin1(c.field))));
        // Two rows means no case slipped an insert past its refusal.
        EXPECT_EQ(releases().size(), 2);
    }
}

TEST_P(LiberaAlteracaoScreen, APasswordTypedAtOnceAfterTheRefusalIsTaken)
{
    TfrmLiberaAlteracao screen;
    show(screen);
    // Empty password, valid district and bulletin: only the password is missing.
    fill(&screen, QString(), QStringLiteral("2000"), QStringLiteral("25"));
    // The mouse takes the focus to the button, away from the fields.
    vetra::test::click(child<QPushButton>(&screen, QStringLiteral("BitBtn1")));
    ASSERT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Falta digitar a senha especial!")});
    EXPECT_TRUE(releases().isEmpty());

    recorder->clear();
    // No field is clicked; the keys land wherever the refusal left the focus, so this passes only
    // if the password field got it back.
    vetra::test::type(password);
    vetra::test::click(child<QPushButton>(&screen, QStringLiteral("BitBtn1")));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    const auto rows = releases();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].mid(0, 4), (QVariantList{1, 3, 2000, 25}));
    EXPECT_EQ(rows[0].value(5).toInt(), 77);
    // District and bulletin survive both the refusal and the successful release.
    EXPECT_EQ(distrito(&screen)->currentText().left(4), QStringLiteral("2000"));
    EXPECT_EQ(boletim(&screen)->text(), QStringLiteral("25"));
}

TEST_P(LiberaAlteracaoScreen, SpecialPasswordIsCheckedAgainstTheStoredHashOnly)
{
    // A password stored in clear is not a hash: typing it does not open anything.
    execSql(db(), QStringLiteral("update zk740006 set cdsensan = 'SEGREDO' where cdauxsan = 9999"));
    TfrmLiberaAlteracao screen;
    show(screen);
    // The clear text typed equals the stored text byte for byte, and is still refused.
    fill(&screen, QStringLiteral("SEGREDO"), QStringLiteral("2000"), QStringLiteral("25"));
    click(&screen, "BitBtn1");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Senha não confere")});

    // Without the supervisor setting there is no special password.
    execSql(db(), QStringLiteral("update zk740006 set cdsensan = :s where cdauxsan = 9999"),
            {{QStringLiteral("s"), vetra::registers::StaffPassword::hash(password)}});
    // With no parameter row, no user's password is treated as special.
    execSql(db(), QStringLiteral("delete from Parametro where nome_parametro = :n"),
            {{QStringLiteral("n"), vetra::registers::CentralSupervisor::parameterName()}});
    recorder->clear();
    fill(&screen, password, QStringLiteral("2000"), QStringLiteral("25"));
    click(&screen, "BitBtn1");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Senha não confere")});

    // A setting that names a district user: that user's password is not the special one.
    execSql(db(), QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:n, '8888')"),
            {{QStringLiteral("n"), vetra::registers::CentralSupervisor::parameterName()}});
    // Staff 8888 belongs to district 2000, not the central district 0, so naming it in the
    // parameter must not make its password special.
    vetra::test::insertStaff(db(), {8888, 2000, QStringLiteral("OUTRO"), QStringLiteral("Outro")});
    execSql(db(), QStringLiteral("update zk740006 set cdsensan = :s where cdauxsan = 8888"),
            {{QStringLiteral("s"), vetra::registers::StaffPassword::hash(QStringLiteral("outra"))}});
    recorder->clear();
    fill(&screen, QStringLiteral("outra"), QStringLiteral("2000"), QStringLiteral("25"));
    click(&screen, "BitBtn1");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Senha não confere")});
    EXPECT_TRUE(releases().isEmpty());

    // The right one, typed in lower case with blanks around it.
    execSql(db(), QStringLiteral("update Parametro set valor_parametro = '9999' where nome_parametro = :n"),
            {{QStringLiteral("n"), vetra::registers::CentralSupervisor::parameterName()}});
    recorder->clear();
    // Lower case with surrounding blanks is expected to match the hash of "segredo".
    fill(&screen, QStringLiteral(" segredo "), QStringLiteral("2000"), QStringLiteral("25"));
    click(&screen, "BitBtn1");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    // Only this last attempt records a row; every earlier one was refused.
    EXPECT_EQ(releases().size(), 1);
}

TEST_P(LiberaAlteracaoScreen, FailedInsertSaysSoAndWritesNothing)
{
    // Every write to the releases table fails from here on, so the insert is refused by the
    // database.
    vetra::test::refuseWrites(db(), QStringLiteral("LiberaAlteracaoBoletim"));
    TfrmLiberaAlteracao screen;
    show(screen);
    fill(&screen, password, QStringLiteral("2000"), QStringLiteral("25"));
    click(&screen, "BitBtn1");
    // A database failure comes as an Error, unlike the Info messages of input refusals.
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro ao tentar gravar.")});
    EXPECT_TRUE(releases().isEmpty());
    EXPECT_TRUE(items(&screen).isEmpty());
    // No transaction may stay open after the failure, or later work on this connection would run
    // inside it.
    EXPECT_FALSE(db().inTransaction());
}

// A release the database does not take (another workstation holding the releases' lock, an engine
// error, a server lost in the middle) is told once; the list is read again, and the limit typed
// stays for the next try. The release that then goes through stores that limit, and the date goes
// back to the server's.
TEST_P(LiberaAlteracaoScreen, AFailedReleaseKeepsTheTypedLimitAndListsAgain)
{
    // Declared outside the lambdas so the second connection and its lock outlive arm until lift
    // releases them.
    std::unique_ptr<vetra::db::Database> other;
    std::optional<vetra::db::Transaction> held;
    // arm sets the failure up, lift undoes it, and text gives the one message expected for it.
    struct Failure
    {
        const char *name;
        bool postgresOnly;
        std::function<void()> arm;
        std::function<void()> lift; // none: the server came back by itself
        std::function<QString()> text;
    };
    const Failure failures[] = {
        {"the releases locked by another workstation", false,
         [&] {
             // A separate connection, so the lock is held by a session other than the screen's.
             other = std::make_unique<vetra::db::Database>(QStringLiteral("Vetra_ZPDR_outra"), testDb().params());
             held.emplace(*other);
             vetra::db::lockTable(*other, QStringLiteral("LiberaAlteracaoBoletim"));
             // The wait for the lock, short for the test.
             db().execDirect(isPostgres() ? QStringLiteral("set lock_timeout = '200ms'")
                                          : QStringLiteral("pragma busy_timeout = 200"));
         },
         [&] {
             // The transaction is reset before the connection it was built on.
             held.reset();
             other.reset();
         },
         [] { return vetra::db::DbError::busyText(); }},
        {"an engine error", false, [&] { vetra::test::refuseWrites(db(), QStringLiteral("LiberaAlteracaoBoletim")); },
         [&] { vetra::test::allowWrites(db(), QStringLiteral("LiberaAlteracaoBoletim")); },
         [] { return QStringLiteral("Erro ao tentar gravar."); }},
        {"a lost server", true, [&] { vetra::test::dropSessionOnWrite(db(), QStringLiteral("LiberaAlteracaoBoletim")); },
         nullptr, [&] { return vetra::test::lostServerText(db()); }},
    };
    const QDate serverDate = db().serverNow().date();
    // Twenty-eight days ahead, far from the default, so a reset to the server date would show.
    const QDate limit = serverDate.addDays(28);
    for (const Failure &f : failures) {
        // The lost-server case runs only on PostgreSQL; other engines skip it.
        if (f.postgresOnly && !isPostgres())
            continue;
        SCOPED_TRACE(f.name);
        // Each round starts empty, since the other workstation's row reuses key 1 and the last
        // round's rows would clash with it.
        execSql(db(), QStringLiteral("delete from LiberaAlteracaoBoletim"));
        TfrmLiberaAlteracao screen;
        show(screen);
        auto *data = child<QDateEdit>(&screen, QStringLiteral("dtpDataLimite"));
        auto *hora = child<QTimeEdit>(&screen, QStringLiteral("dtpMinuto"));
        fill(&screen, password, QStringLiteral("2000"), QStringLiteral("25"));
        // Tab moves from the bulletin field to the limit date, so the digits below fill its
        // sections.
        vetra::test::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), data);
        vetra::test::type(limit.toString(QStringLiteral("ddMMyyyy")));
        vetra::test::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), hora);
        // "103000" fills hours, minutes and seconds: 10:30:00.
        vetra::test::type(QStringLiteral("103000"));
        ASSERT_EQ(data->date(), limit);
        ASSERT_EQ(hora->time(), QTime(10, 30));
        // Another workstation's release, recorded meanwhile, shows once the list is read again.
        vetra::test::onOtherWorkstation(testDb().params(),
                                        QStringLiteral("insert into LiberaAlteracaoBoletim (id_LiberaAlteracaoBoletim, numinca, "
                                                       "numdistrito, numboletim, dtLimite) values (1, 3, 3000, 25, :p0)"),
                                        {QDateTime(serverDate, QTime(18, 0))});

        // Armed after the other workstation's insert so that insert is not hit by the failure.
        f.arm();
        recorder->clear();
        vetra::test::click(child<QPushButton>(&screen, QStringLiteral("BitBtn1")));
        EXPECT_EQ(recorder->texts(), QStringList{f.text()});
        // Only the other workstation's row exists; the screen's release did not go through.
        EXPECT_EQ(releases().size(), 1);
        EXPECT_EQ(data->date(), limit);
        EXPECT_EQ(hora->time(), QTime(10, 30));
        // The lost server comes back with no lift step, so the round ends after the failure
        // checks.
        if (!f.lift)
            continue;
        // The list was read again after the failure and now shows the other workstation's 18:00
        // release.
        EXPECT_EQ(items(&screen), QStringList{QStringLiteral("25 - ") + serverDate.toString(QStringLiteral("dd/MM/yyyy"))
                                              + QStringLiteral(" 18:00:00 Distrito: 3000")});
        f.lift();

        recorder->clear();
        // Same fields, nothing retyped: the retry must use the limit kept from before the failure.
        vetra::test::click(child<QPushButton>(&screen, QStringLiteral("BitBtn1")));
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from LiberaAlteracaoBoletim where numdistrito = 2000 "
                                                           "and numboletim = 25 and dtLimite = :l"),
                                      {{QStringLiteral("l"), QDateTime(limit, QTime(10, 30))}})
                      .toInt(),
                  1);
        // Two rows: the other workstation's and the one just recorded.
        EXPECT_EQ(items(&screen).size(), 2);
        // After success the date goes back to the server's while 10:30 stays.
        EXPECT_EQ(data->date(), serverDate);
        EXPECT_EQ(hora->time(), QTime(10, 30));
    }
}

TEST_P(LiberaAlteracaoScreen, RemovalTakesTheTickedBulletinInEveryInquiry)
{
    const QDateTime limit = db().serverNow().addDays(1);
    addListed(1, 3, 2000, 25, limit);
    addListed(2, 1, 2000, 25, limit); // the same district and number in another inquiry
    addListed(3, 3, 3000, 25, limit);
    addListed(4, 3, 2000, 26, limit);
    TfrmLiberaAlteracao screen;
    show(screen);
    // All four rows are listed, including the one from inquiry 1, so the list is not limited to
    // the current inquiry.
    ASSERT_EQ(items(&screen).size(), 4);
    // The first row is release 1, and its limit is shown with seconds.
    EXPECT_EQ(items(&screen).first(),
              QStringLiteral("25 - ") + limit.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" Distrito: 2000"));

    struct Refusal
    {
        const char *name;
        QString password;
        bool tick;
        QString message;
        const char *field;
    };
    const QList<Refusal> refusals{
        {"no password", QString(), true, QStringLiteral("Falta digitar a senha especial!"), "mkeSenha"},
        {"wrong password", QStringLiteral("errada"), true, QStringLiteral("Senha não confere"), "mkeSenha"},
        {"nothing ticked", password, false, QStringLiteral("Nenhum boletim selecionado!"), "cklBoletimLiberado"},
    };
    // Each round unticks everything first; bulletin 26 is ticked only where the case asks, so
    // "nothing ticked" really has none.
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        recorder->clear();
        senha(&screen)->clear();
        typeText(senha(&screen), r.password);
        for (int i = 0; i < lista(&screen)->count(); ++i)
            lista(&screen)->item(i)->setCheckState(Qt::Unchecked);
        if (r.tick)
            tick(&screen, QStringLiteral("26 - "));
        vetra::test::click(child<QPushButton>(&screen, QStringLiteral("BitBtn2")));
        EXPECT_EQ(recorder->texts(Kind::Info), QStringList{r.message});
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(&screen, QString::fromLatin1(r.field))));
        // Four rows remain after every refusal.
        EXPECT_EQ(releases().size(), 4);
    }

    recorder->clear();
    senha(&screen)->clear();
    typeText(senha(&screen), password);
    for (int i = 0; i < lista(&screen)->count(); ++i)
        lista(&screen)->item(i)->setCheckState(Qt::Unchecked);
    // Ticking one of the two rows of district 2000, bulletin 25 removes both.
    lista(&screen)->item(0)->setCheckState(Qt::Checked);
    click(&screen, "BitBtn2");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
    QList<int> left;
    for (const QVariantList &row : releases())
        left << row.value(0).toInt();
    // Ids 1 and 2 (district 2000, bulletin 25, inquiries 3 and 1) are gone; id 3 (district 3000)
    // and id 4 (bulletin 26) remain.
    EXPECT_EQ(left, (QList<int>{3, 4}));
    EXPECT_EQ(items(&screen).size(), 2);
    // The reloaded list comes back with nothing ticked.
    for (int i = 0; i < lista(&screen)->count(); ++i)
        EXPECT_EQ(lista(&screen)->item(i)->checkState(), Qt::Unchecked);
}

TEST_P(LiberaAlteracaoScreen, GroupRightsGateReleaseAndRemoval)
{
    vetra::test::insertGroup(db(), 5, QStringLiteral("CONSULTA"));
    // Group 5's first flag is "NAO" and its third "SIM": release off, removal on.
    vetra::test::insertRights(db(), 5, TfrmLiberaAlteracao::formNumber, QStringLiteral("NAO"), QStringLiteral("SIM"),
                              QStringLiteral("SIM"));
    vetra::test::insertGroup(db(), 6, QStringLiteral("SEM EXCLUSAO"));
    // Group 6 is the reverse: first flag "SIM", third "NAO"; the second flag is "SIM" for both
    // groups, so its effect is not tested here.
    vetra::test::insertRights(db(), 6, TfrmLiberaAlteracao::formNumber, QStringLiteral("SIM"), QStringLiteral("SIM"),
                              QStringLiteral("NAO"));
    struct Case
    {
        QString group;
        bool release;
        bool removal;
    };
    // Group 7 has no rights row, and both buttons are expected enabled for it.
    for (const Case &c : {Case{QStringLiteral("5"), false, true}, Case{QStringLiteral("6"), true, false},
                          Case{QStringLiteral("7"), true, true}}) {
        SCOPED_TRACE(c.group.toStdString());
        // The group is set before the screen is built for each case.
        vetra::framework::session().vCodUsuarioGrupo = c.group;
        TfrmLiberaAlteracao screen;
        show(screen);
        EXPECT_EQ(child<QPushButton>(&screen, QStringLiteral("BitBtn1"))->isEnabled(), c.release);
        EXPECT_EQ(child<QPushButton>(&screen, QStringLiteral("BitBtn2"))->isEnabled(), c.removal);
    }
}

TEST_P(LiberaAlteracaoScreen, OpensFromTheRegistryWithItsCaption)
{
    vetra::framework::ScreenRegistry registry;
    vetra::canine_survey::registerBulletinScreens(registry);
    ASSERT_TRUE(registry.contains(QStringLiteral("TfrmLiberaAlteracao")));
    QString caption;
    // The title is captured at the moment the screen is shown modally, since open is expected to
    // block until it closes.
    vetra::test::whenModalShown([&](QWidget *w) { caption = w->windowTitle(); });
    registry.open(QStringLiteral("TfrmLiberaAlteracao"), nullptr);
    EXPECT_EQ(caption, QStringLiteral("336 - Liberar boletim para alteração."));
}

// Every test above runs once per engine from allEngines, each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LiberaAlteracaoScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
