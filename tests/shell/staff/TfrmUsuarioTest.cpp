// The user register: checks, duplicates, codes, derived columns, password hash, rights.

#include "shell/ShellFixture.h"
#include "support/ArmedLostServer.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "framework/Session.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/staff/TfrmSelRelPrincipal.h"
#include "shell/staff/TfrmUsuario.h"
#include "platform/ui/DatePicker.h"

#include <QApplication>
#include <QMessageBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using vetra::db::Query;
using vetra::framework::session;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::insertGroup;
using vetra::test::insertStaff;
using vetra::test::kSaved;
using vetra::test::logIn;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::Staff;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {


// Logs in as user 55 of district 3000. The save tests expect 55 as the inserter and 3000 as the
// unit of every new row, and ADM is the default profile.
void logInDistrict3000(const QString &profile = QStringLiteral("ADM"))
{
    logIn(55, QStringLiteral("FISCAL LESTE"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"), profile);
}

// Chooses the item shown as text with the keyboard, as a user would.
void choose(QComboBox *combo, const QString &text)
{
    ASSERT_NE(combo, nullptr);
    // The keys below go to the focused widget, so the combo takes the focus first.
    combo->setFocus(Qt::OtherFocusReason);
    // When the text is already shown, no key is pressed, which keeps the current item untouched.
    if (combo->currentText() == text)
        return;
    // Home goes to the first item, then Down steps until the text shows, at most count() times.
    // With items A, B and C, choosing C takes Home then two Downs. A missing text fails the ASSERT
    // after the loop.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

// Ticks or unticks a check box from the keyboard.
void toggle(QWidget *box)
{
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    // Space flips the focused check box, as a user's key press would, so any handlers bound to the
    // change run.
    QTest::keyClick(box, Qt::Key_Space);
}

struct NewUser
{
    QString nome;
    QString login;
    QString senha;
    // Empty fields are skipped by fill, which lets the check tests leave out exactly one value.
    QString grupo; // shown name of the access profile; empty: none chosen
};

class UsuarioBase
{
protected:
    void show(TfrmUsuario &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    T *w(TfrmUsuario &screen, const char *name)
    {
        return child<T>(&screen, QString::fromLatin1(name));
    }
    // Novo and the fields of a new person.
    void fill(TfrmUsuario &screen, const NewUser &u)
    {
        // Novo opens a new row in insert state before anything is typed.
        clickAction(&screen, QStringLiteral("actNovo"));
        if (!u.nome.isEmpty())
            typeText(w<QLineEdit>(screen, "dbeNome"), u.nome);
        // The profile, login and password sit on the second page, so it is brought forward.
        // Because the password is filled last, the focus ends there, as a later test asserts.
        screen.pageControl()->setCurrentIndex(1);
        if (!u.grupo.isEmpty())
            choose(w<QComboBox>(screen, "dblUsuarioGrupo"), u.grupo);
        if (!u.login.isEmpty())
            typeText(w<QLineEdit>(screen, "dbeNmauxsan"), u.login);
        if (!u.senha.isEmpty())
            typeText(w<QLineEdit>(screen, "edtSenha"), u.senha);
    }
    // Profiles 4 and 6 are the values CodUsuarioGrupo is expected to hold. Profile 9 is marked
    // "SIM", and the profile list shown to the user leaves it out.
    static void groups(vetra::db::Database &db)
    {
        insertGroup(db, 4, QStringLiteral("OPERADOR"));
        insertGroup(db, 6, QStringLiteral("ADMINISTRADOR"));
        insertGroup(db, 9, QStringLiteral("DESATIVADO"), QStringLiteral("SIM"));
    }
};

// A register whose first new code is taken by another workstation in the middle of the save.
class RacedUsuario : public TfrmUsuario
{
public:
    // One-shot hook applied to the first code newKey hands out. It can change the code or act at
    // that moment, then it is cleared.
    std::function<qint64(qint64 code)> firstKey;
    // Every code newKey returned, in order, so a test can count how often a new code was read.
    QList<qint64> keys;

protected:
    qint64 newKey() override
    {
        // The base class computes the code first. The hook only sees or replaces that value.
        qint64 code = TfrmUsuario::newKey();
        if (firstKey) {
            code = firstKey(code);
            // Clearing the hook means any further call goes through the base alone.
            firstKey = nullptr;
        }
        keys << code;
        return code;
    }
};

// Runs the save tests against every database engine (see the instantiation below), with the three
// profiles and the district 3000 login in place.
class UsuarioSave : public vetra::test::StaffDbTest, protected UsuarioBase
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        groups(db());
        logInDistrict3000();
    }

    // A supervisor of district 1000 with a password, and a central user at work who may change him.
    void supervisorOfDistrict1000AndCentralUser()
    {
        Staff sup{8, 1000, QStringLiteral("CHEFE"), QStringLiteral("CHEFE DO NORTE")};
        sup.cdatisan = QStringLiteral("SUP");
        sup.codUsuarioGrupo = 4;
        insertStaff(db(), sup);
        // Gives row 8 a stored password hash, a Distrito of 1 and a tpvinsan value, so the
        // alteration test can check they survive an edit.
        execSql(db(), QStringLiteral("update zk740006 set cdsensan = :h, Distrito = 1, tpvinsan = 'EFETIVO' where cdauxsan = 8"),
                {{QStringLiteral("h"), vetra::registers::StaffPassword::hash(QStringLiteral("VELHA"))}});
        // User 77 logs in at the central unit with profile SUP, which may change a row of another
        // district.
        logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
              QStringLiteral("SUP"));
    }
};

TEST_P(UsuarioSave, NewPersonGetsTheLowestFreeCodeTheUnitAndAHashedPassword)
{
    struct Case
    {
        QList<Staff> existing;
        int expected;
    };
    // Codes count over every district and over inactive rows.
    const QList<Case> cases{
        {{}, 1},
        {{{1, 1000, QStringLiteral("A")}, {2, 0, QStringLiteral("B")}, {4, 3000, QStringLiteral("C"), {}, QStringLiteral("E")}}, 3},
        {{{1, 1000, QStringLiteral("A")}, {2, 0, QStringLiteral("B")}, {3, 3000, QStringLiteral("C")}}, 4},
        {{{2, 1000, QStringLiteral("A")}, {3, 0, QStringLiteral("B")}}, 1},
    };
    // A distinct login per case keeps each save from meeting an earlier case's row.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // Emptying the table makes each case start from only its own rows.
        execSql(db(), QStringLiteral("delete from zk740006"));
        for (const Staff &s : c.existing)
            insertStaff(db(), s);
        recorder->clear();
        const QString login = QStringLiteral("maria%1").arg(++n);
        {
            TfrmUsuario screen;
            show(screen);
            // Taken from the database server's clock, so InseridoEm is compared with the same
            // clock that stamped it.
            const QDateTime before = db().serverNow();
            fill(screen, {QStringLiteral("maria da silva"), login, QStringLiteral("abc12"), QStringLiteral("ADMINISTRADOR")});
            clickAction(&screen, QStringLiteral("actGravar"));
            EXPECT_EQ(recorder->texts(), QStringList{kSaved});
            EXPECT_EQ(w<QLineEdit>(screen, "dbeCdauxsan")->text(), QString::number(c.expected));

            const auto rows = rowsOf(db(),
                                     QStringLiteral("select nridedis, Distrito, cdatisan, Bloqueado, Controle, UltimaOperacao, "
                                                    "InseridoPor, InseridoEm, CodUsuarioGrupo, cdsensan, Nome, nmauxsan "
                                                    "from zk740006 where cdauxsan = :c"),
                                     {{QStringLiteral("c"), c.expected}});
            ASSERT_EQ(rows.size(), 1);
            const QVariantList &r = rows[0];
            // nridedis 3000 and Distrito 3 follow the login. ADM comes from the chosen
            // ADMINISTRADOR profile. Bloqueado "0", Controle "A" and UltimaOperacao "I" are set
            // without being typed. User 55 is the inserter and profile 6 is stored.
            EXPECT_EQ(r[0].toInt(), 3000);
            EXPECT_EQ(r[1].toInt(), 3);
            EXPECT_EQ(r[2].toString(), QStringLiteral("ADM"));
            EXPECT_EQ(r[3].toString(), QStringLiteral("0"));
            EXPECT_EQ(r[4].toString(), QStringLiteral("A"));
            EXPECT_EQ(r[5].toString(), QStringLiteral("I"));
            EXPECT_EQ(r[6].toInt(), 55);
            EXPECT_GE(r[7].toDateTime(), before);
            EXPECT_EQ(r[8].toInt(), 6);
            // The stored password is an argon2id hash, and neither the typed nor the upper-cased
            // text appears in it.
            EXPECT_TRUE(r[9].toString().startsWith(QStringLiteral("$argon2id$")));
            EXPECT_FALSE(r[9].toString().contains(QStringLiteral("ABC12")));
            if (n == 1) { // hashing is slow on purpose: check the hash once
                // The hash accepts the password with spaces around it and in lower case, and
                // rejects a different one.
                EXPECT_TRUE(vetra::registers::StaffPassword::verify(r[9].toString(), QStringLiteral(" abc12 ")));
                EXPECT_FALSE(vetra::registers::StaffPassword::verify(r[9].toString(), QStringLiteral("ABC13")));
            }
            // Name and login are stored upper-cased although they were typed in lower case.
            EXPECT_EQ(r[10].toString(), QStringLiteral("MARIA DA SILVA"));
            EXPECT_EQ(r[11].toString(), login.toUpper());
            // The register never reads the hash back.
            EXPECT_TRUE(screen.qryPrincipal().field(QStringLiteral("cdsensan")).isNull());
            EXPECT_TRUE(w<QLineEdit>(screen, "edtSenha")->text().isEmpty());
        }
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_P(UsuarioSave, TwoWorkstationsSavingAtOnceGetDifferentCodes)
{
    // Code 1 is taken, so both workstations read 2 as the lowest free code.
    insertStaff(db(), {1, 3000, QStringLiteral("PRIMEIRO"), QStringLiteral("PRIMEIRO")});
    // A second connection with the same parameters, used as the other workstation.
    vetra::db::Database other(QStringLiteral("Estacao2"), testDb().params());
    other.open();
    // Saves a row with the given code in its own committed transaction, so this workstation sees
    // it as taken.
    auto otherSaves = [&](qint64 code) {
        vetra::db::Transaction tx(other);
        insertStaff(other, {int(code), 1000, QStringLiteral("OUTRO"), QStringLiteral("OUTRA ESTACAO")});
        tx.commit();
    };

    RacedUsuario screen;
    show(screen);
    fill(screen, {QStringLiteral("JOSE"), QStringLiteral("JOSE"), QStringLiteral("X1"), QStringLiteral("OPERADOR")});
    if (isPostgres()) {
        // The other workstation commits code 2 after this one read it and before it inserts.
        screen.firstKey = [&](qint64 code) {
            otherSaves(code);
            return code;
        };
    } else {
        // SQLite writes one at a time: the other workstation saved just before, and this one
        // still holds the code it read earlier.
        otherSaves(2);
        screen.firstKey = [](qint64) { return qint64(2); };
    }
    // Every number the save tries passes through a post of the new row (not the later post that
    // forgets the typed password).
    QList<qint64> tried;
    // Records the code on each post of the new row. The two conditions cover the row whether the
    // query is still in insert state or the row is only marked as an inserted change.
    screen.qryPrincipal().setBeforePost([&](Query &q) {
        if (q.state() == Query::State::Insert || q.rowChange(q.row()) == Query::RowChange::Insert)
            tried << q.field(QStringLiteral("cdauxsan")).asInt64();
    });
    clickAction(&screen, QStringLiteral("actGravar"));

    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    // Read once; the clash moves on to the next number.
    EXPECT_EQ(screen.keys, QList<qint64>{2});
    EXPECT_EQ(tried, (QList<qint64>{2, 3}));
    const auto rows = rowsOf(db(), QStringLiteral("select cdauxsan, nmauxsan from zk740006 order by cdauxsan"));
    ASSERT_EQ(rows.size(), 3);
    // Code 2 keeps the other workstation's row and this screen's row is stored as 3.
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("OUTRO"));
    EXPECT_EQ(rows[2][0].toInt(), 3);
    EXPECT_EQ(rows[2][1].toString(), QStringLiteral("JOSE"));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(UsuarioSave, AlteringAsksKeepsTheUnitThePasswordAndASupervisorProfile)
{
    supervisorOfDistrict1000AndCentralUser();

    TfrmUsuario screen;
    show(screen);
    // Atualizar loads the list. The central user sees the one row of district 1000.
    clickAction(&screen, QStringLiteral("actAtualizar"));
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);

    // No: nothing written, back to browsing.
    clickAction(&screen, QStringLiteral("actAlterar"));
    typeText(w<QLineEdit>(screen, "dbeApelido"), QStringLiteral("ze"));
    // The recorder answers the confirmation with No before Gravar asks it.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{QStringLiteral("Confirma a alteração deste registro?")});
    // Answering No drops the edit back to browsing and writes nothing, not even a modification
    // time.
    EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Browse);
    EXPECT_TRUE(scalar(db(), QStringLiteral("select Apelido from zk740006")).isNull());
    EXPECT_TRUE(scalar(db(), QStringLiteral("select ModificadoEm from zk740006")).isNull());

    // Yes: the change, and nothing the user did not change moves.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actAlterar"));
    typeText(w<QLineEdit>(screen, "dbeApelido"), QStringLiteral("ze"));
    screen.pageControl()->setCurrentIndex(1);
    choose(w<QComboBox>(screen, "dblUsuarioGrupo"), QStringLiteral("ADMINISTRADOR"));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    // An alteration shows only the confirmation, with no saved message afterwards.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Confirma a alteração deste registro?")}); // no success box
    const auto r = rowsOf(db(), QStringLiteral("select nridedis, Distrito, cdatisan, tpvinsan, Apelido, UltimaOperacao, "
                                               "ModificadoPor, ModificadoEm, CodUsuarioGrupo, cdsensan from zk740006"))[0];
    // Unit 1000, Distrito 1, profile text SUP and tpvinsan stay as stored, although the user works
    // at the central unit and chose ADMINISTRADOR. Only CodUsuarioGrupo becomes 6. The modifier is
    // 77, and with the password box left empty the old hash is kept.
    EXPECT_EQ(r[0].toInt(), 1000);
    EXPECT_EQ(r[1].toInt(), 1);
    EXPECT_EQ(r[2].toString(), QStringLiteral("SUP"));
    EXPECT_EQ(r[3].toString(), QStringLiteral("EFETIVO"));
    EXPECT_EQ(r[4].toString(), QStringLiteral("ZE"));
    EXPECT_EQ(r[5].toString(), QStringLiteral("A"));
    EXPECT_EQ(r[6].toInt(), 77);
    EXPECT_TRUE(r[7].toDateTime().isValid());
    EXPECT_EQ(r[8].toInt(), 6);
    EXPECT_TRUE(vetra::registers::StaffPassword::verify(r[9].toString(), QStringLiteral("VELHA")));

    // A new password replaces the old one.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actAlterar"));
    screen.pageControl()->setCurrentIndex(1);
    // A password typed while altering is hashed and stored in place of the old one.
    typeText(w<QLineEdit>(screen, "edtSenha"), QStringLiteral("nova1"));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    const QString hash = scalar(db(), QStringLiteral("select cdsensan from zk740006")).toString();
    EXPECT_TRUE(vetra::registers::StaffPassword::verify(hash, QStringLiteral("NOVA1")));
    EXPECT_FALSE(vetra::registers::StaffPassword::verify(hash, QStringLiteral("VELHA")));
}

// A person another workstation changed after this one read the list is not written over: the
// user is told, the row stays in edit with what was typed, and the stored row is the other's.
TEST_P(UsuarioSave, AChangeOverAnotherWorkstationsChangeIsRefusedAndTheTypingStays)
{
    supervisorOfDistrict1000AndCentralUser();
    TfrmUsuario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAtualizar"));
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);

    clickAction(&screen, QStringLiteral("actAlterar"));
    // Another connection changes the row after this screen started editing it, so the stored row
    // no longer matches what this screen read.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740006 set Nome = 'CHEFE DO SUL'"));
    typeText(w<QLineEdit>(screen, "dbeApelido"), QStringLiteral("ze"));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Confirma a alteração deste registro?"),
                                              vetra::test::kRowChangedText}));
    // After the refusal the row stays in edit state, holding what the user typed.
    EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Edit);
    // Compared upper-cased so the check holds whatever case the box shows.
    EXPECT_EQ(w<QLineEdit>(screen, "dbeApelido")->text().toUpper(), QStringLiteral("ZE"));
    const auto r = rowsOf(db(), QStringLiteral("select Nome, Apelido from zk740006"))[0];
    // The stored row keeps the other workstation's name, and the typed Apelido was not written.
    EXPECT_EQ(r[0].toString(), QStringLiteral("CHEFE DO SUL"));
    EXPECT_TRUE(r[1].isNull());
    EXPECT_FALSE(db().inTransaction());
}

// Gravar's checks bring "Dados Complementares" to the front to look at its fields. When the save
// is then refused about the record (another workstation's change, a lost server), the user is put
// back where they typed: the first page, the focus in "Complemento", so the next key lands there.
// The boxes are real ones, answered from the keyboard.
TEST_P(UsuarioSave, ASaveRefusedAboutTheRecordPutsBackThePageAndTheFieldTheUserLeft)
{
    supervisorOfDistrict1000AndCentralUser();
    // Gives Complemento text, so the typing below adds to an existing value.
    execSql(db(), QStringLiteral("update zk740006 set Complemento = 'CASA'"));
    struct Refusal
    {
        const char *name;
        std::function<void()> arm;
        std::function<QString()> text;
    };
    // Declared outside the table so the armed server stays alive until it is reset after the boxes
    // close.
    std::unique_ptr<vetra::test::ArmedLostServer> lost;
    const Refusal refusals[] = {
        {"another workstation's change",
         [&] {
             vetra::test::onOtherWorkstation(testDb().params(),
                                             QStringLiteral("update zk740006 set Nome = Nome || ' X'"));
         },
         [] { return vetra::test::kRowChangedText; }},
        {"a lost server", [&] { lost = std::make_unique<vetra::test::ArmedLostServer>(); },
         [&] { return vetra::ui::MessageService::displayText(vetra::test::lostServerText(db())); }},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        TfrmUsuario screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAtualizar"));
        ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
        clickAction(&screen, QStringLiteral("actAlterar"));
        auto *complemento = w<QLineEdit>(screen, "dbeComplemento");
        // The page in front before the save, to compare with the page after the refusal.
        auto *page = screen.pageControl()->currentWidget();
        ASSERT_TRUE(page->isAncestorOf(complemento));
        vetra::test::click(complemento);
        vetra::test::press(Qt::Key_End);
        // Types " A" at the end and moves the caret one place left, so the caret is inside the
        // typed text.
        vetra::test::type(QStringLiteral(" A"));
        vetra::test::press(Qt::Key_Left);
        // Armed only after the typing, so the refusal affects the save and not the edit.
        r.arm();
        {
            // Real message boxes are answered with Yes while this object lives: first the
            // confirmation, then the refusal.
            vetra::test::AnsweredBoxes boxes;
            boxes.answer({QMessageBox::Yes});
            clickAction(&screen, QStringLiteral("actGravar"));
            // Waits until the screen is active again after the boxes close, before checking focus.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Confirma a alteração deste registro?"), r.text()}));
        }
        // Releases the armed server. On the first pass it holds nothing and this does nothing.
        lost.reset();
        vetra::db::Database::userActed();
        EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Edit);
        EXPECT_EQ(screen.pageControl()->currentWidget(), page);
        // ASSERT because the key typed next only means something if it reaches this field.
        ASSERT_EQ(QApplication::focusWidget(), complemento);
        // The next key lands in the field, added to what was typed there.
        vetra::test::type(QStringLiteral("Z"));
        QString typed = complemento->text();
        // Z appears once, and the rest is "CASA A", so the key landed in this field and nothing
        // typed before was lost.
        EXPECT_EQ(typed.count(u'Z'), 1) << typed.toStdString();
        EXPECT_EQ(typed.remove(u'Z'), QStringLiteral("CASA A"));
    }
}

// The same refusal after the user selected part of a field: the checks' trip to the other page
// leaves the selection as it was, so what is typed next replaces the selected text.
TEST_P(UsuarioSave, ASaveRefusedAboutTheRecordLeavesTheSelectionTheUserMade)
{
    supervisorOfDistrict1000AndCentralUser();
    // Both fields hold a value, so part of it can be selected.
    execSql(db(), QStringLiteral("update zk740006 set Bairro = 'BAIRRO DE A', DataNascimento = :d"),
            {{QStringLiteral("d"), QDate(1980, 3, 15)}});
    struct Selection
    {
        const char *field;
        // Keys pressed after Home has put the caret at the start of the field.
        std::function<void()> select; // keys from the field's start
        const char *selected;
        const char *typed;
        const char *result;
    };
    const Selection selections[] = {
        // The last letter, the caret before it.
        {"dbeBairro",
         [] {
             vetra::test::press(Qt::Key_End);
             vetra::test::press(Qt::Key_Left, Qt::ShiftModifier);
         },
         "A", "Z", "BAIRRO DE Z"},
        // The year, the caret after it.
        {"dbeDataNascimento",
         [] {
             // Six Rights pass "15/03/" in the dd/MM/yyyy text, then Shift+End selects the year
             // "1980".
             for (int i = 0; i < 6; ++i)
                 vetra::test::press(Qt::Key_Right);
             vetra::test::press(Qt::Key_End, Qt::ShiftModifier);
         },
         "1980", "1975", "15/03/1975"},
    };
    for (const Selection &c : selections) {
        SCOPED_TRACE(c.field);
        TfrmUsuario screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAtualizar"));
        ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
        clickAction(&screen, QStringLiteral("actAlterar"));
        auto *field = w<QLineEdit>(screen, c.field);
        auto *page = screen.pageControl()->currentWidget();
        ASSERT_TRUE(page->isAncestorOf(field));
        vetra::test::click(field);
        vetra::test::press(Qt::Key_Home);
        c.select();
        ASSERT_EQ(field->selectedText(), QString::fromLatin1(c.selected));
        // The other workstation's change comes after the selection, so the refusal meets the
        // selection the user made.
        vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740006 set Nome = Nome || ' X'"));
        {
            vetra::test::AnsweredBoxes boxes;
            boxes.answer({QMessageBox::Yes});
            clickAction(&screen, QStringLiteral("actGravar"));
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            EXPECT_EQ(boxes.texts(),
                      (QStringList{QStringLiteral("Confirma a alteração deste registro?"), vetra::test::kRowChangedText}));
        }
        EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Edit);
        EXPECT_EQ(screen.pageControl()->currentWidget(), page);
        ASSERT_EQ(QApplication::focusWidget(), field);
        // The selection survives the save's checks and the refusal, so the typing below replaces
        // it.
        EXPECT_EQ(field->selectedText(), QString::fromLatin1(c.selected));
        vetra::test::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.result));
    }
}

TEST_P(UsuarioSave, ProfileTextFollowsTheGroupAndTheUnitFollowsTheRegional)
{
    struct Case
    {
        const char *nridedis;
        const char *regional;
        const char *grupo;
        int nridedisSaved;
        int distrito;
        const char *cdatisan;
    };
    // Distrito follows the regional text: 3 for district 3000, 10 for the second central regional,
    // 0 for the third. cdatisan follows the profile: ADMINISTRADOR gives ADM, OPERADOR gives OPE.
    const Case cases[] = {
        {"3000", "3000 - D. S. LESTE", "ADMINISTRADOR", 3000, 3, "ADM"},
        {"0", "0000 - KOLV(Laboratório)", "OPERADOR", 0, 10, "OPE"},
        {"0", "0000 - NEBU CENTRAL / CCZ", "OPERADOR", 0, 0, "OPE"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.regional);
        logIn(77, QStringLiteral("CHEFE"), QString::fromLatin1(c.nridedis), QString::fromUtf8(c.regional), QStringLiteral("ADM"));
        // A new login per case keeps the save from meeting an earlier case's row, and lets the row
        // be found again by login.
        const QString login = QStringLiteral("PESSOA%1").arg(++n);
        TfrmUsuario screen;
        show(screen);
        fill(screen, {login, login, QStringLiteral("S"), QString::fromLatin1(c.grupo)});
        clickAction(&screen, QStringLiteral("actGravar"));
        const auto r = rowsOf(db(), QStringLiteral("select nridedis, Distrito, cdatisan from zk740006 where nmauxsan = :l"),
                              {{QStringLiteral("l"), login}});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toInt(), c.nridedisSaved);
        EXPECT_EQ(r[0][1].toInt(), c.distrito);
        EXPECT_EQ(r[0][2].toString(), QString::fromLatin1(c.cdatisan));
    }
}

// Runs every UsuarioSave test once per engine in allEngines(), each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, UsuarioSave, vetra::test::allEngines(), vetra::test::engineName);

// Fixture for the tests that need only SQLite: the three profiles and the district 3000 login.
class Usuario : public vetra::test::StaffSqliteTest, protected UsuarioBase
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        groups(db());
        logInDistrict3000();
    }
};

TEST_F(Usuario, OpensEmptyWithCaptionStatusAndTheUsersOwnUnit)
{
    struct Case
    {
        const char *nridedis;
        const char *regional;
        const char *box;
        bool signature;
    };
    // The district box shows a short form of the regional. The signature button is shown only at
    // the two unit 0 regionals.
    const Case cases[] = {
        {"3000", "3000 - D. S. LESTE", "3000 - D. S. LESTE", false},
        {"0", "0000 - NEBU CENTRAL / CCZ", "0000 - CCZ", true},
        {"0", "0000 - KOLV(Laboratório)", "0000 - KOLVA", true},
    };
    // A row exists, yet the screen opens empty. Rows appear only after Atualizar.
    insertStaff(db(), {1, 3000, QStringLiteral("A"), QStringLiteral("A")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.regional);
        logIn(9, QStringLiteral("ANA"), QString::fromLatin1(c.nridedis), QString::fromUtf8(c.regional));
        TfrmUsuario screen;
        show(screen);
        // The title holds the logged user's name, with two spaces before the dash and one after
        // the name.
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Cadastro de Usuário  - Usuário logado: ANA "));
        EXPECT_EQ(screen.statusPanel(0), QString::fromUtf8(c.regional));
        EXPECT_EQ(screen.qryPrincipal().recordCount(), 0);
        EXPECT_EQ(screen.pageControl()->currentIndex(), 0);
        auto *box = w<QComboBox>(screen, "dblDistrito");
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.box));
        // The district box is set from the login and cannot be changed.
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(!w<QPushButton>(screen, "bitInserirAssinatura")->isHidden(), c.signature);
        // The password box is read-only before Novo or Alterar, and Excluir starts disabled.
        EXPECT_TRUE(w<QLineEdit>(screen, "edtSenha")->isReadOnly());
        EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actExcluir")));
    }
}

TEST_F(Usuario, ChecksRefuseInOrderColourTheFieldAndFocusIt)
{
    struct Case
    {
        NewUser user;
        QString message;
        const char *field; // nullptr: no field is marked
        int page;
    };
    // The checks run in the order name, profile, login, password. Each case leaves out only one
    // value, so every earlier check passes and the one for the missing value refuses.
    const QList<Case> cases{
        {{{}, QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("OPERADOR")}, QStringLiteral("Falta digitar o nome!"), "dbeNome", 0},
        {{QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("S"), {}}, QStringLiteral("Falta selecionar o perfil do uauário! "), "dblUsuarioGrupo", 1},
        {{QStringLiteral("N"), {}, QStringLiteral("S"), QStringLiteral("OPERADOR")}, QStringLiteral("Informe o login do usuário! "), "dbeNmauxsan", 1},
        {{QStringLiteral("N"), QStringLiteral("L"), {}, QStringLiteral("OPERADOR")}, QStringLiteral("Informe a senha do usuário! "), "edtSenha", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        TfrmUsuario screen;
        show(screen);
        fill(screen, c.user);
        // Page 0 is brought back before Gravar, so a move to page 1 comes from the check itself.
        screen.pageControl()->setCurrentIndex(0);
        clickAction(&screen, QStringLiteral("actGravar"));
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries()[0].text, c.message);
        // Each refusal is shown as a Question-kind box that has only an OK button.
        EXPECT_EQ(recorder->entries()[0].kind, Kind::Question);
        EXPECT_EQ(recorder->entries()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        auto *field = w<QWidget>(screen, c.field);
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(screen.pageControl()->currentIndex(), c.page);
        // The refused row stays in insert state with its other values.
        EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Insert);
        // Typing gives the field its colour back.
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            typeText(edit, QStringLiteral("X"));
            EXPECT_NE(field->palette().color(QPalette::Base), QColor(Qt::yellow));
        }
    }
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740006")).toInt(), 0);

    // A unit the user's regional does not name: the district check comes first.
    logIn(9, QStringLiteral("ANA"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL"));
    recorder->clear();
    TfrmUsuario screen;
    show(screen);
    EXPECT_TRUE(w<QComboBox>(screen, "dblDistrito")->currentText().isEmpty());
    fill(screen, {{}, {}, {}, {}});
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Você não tem permissão de alterar os dados de funcionários de outro distrito!")});
}

TEST_F(Usuario, DuplicatesAreLookedForAmongTheActiveRowsOfTheOwnDistrict)
{
    insertStaff(db(), {1, 3000, QStringLiteral("ATIVO"), QStringLiteral("JOAO ATIVO")});
    insertStaff(db(), {2, 3000, QStringLiteral("INATIVO"), QStringLiteral("JOAO INATIVO"), QStringLiteral("E")});
    insertStaff(db(), {3, 1000, QStringLiteral("NORTE"), QStringLiteral("JOAO NORTE")});
    struct Case
    {
        const char *nome;
        const char *login;
        bool refused;
    };
    // Duplicates are refused only among active rows of the user's own district. They match on the
    // full name or the login, ignoring case.
    const Case cases[] = {
        {"joao ativo", "OUTRO1", true},     // same full name, active, own district
        {"OUTRO2", "ativo", true},          // same login, active, own district
        {"JOAO NORTE", "NORTE", false},     // another district's name and login
        {"JOAO INATIVO", "INATIVO", false}, // an inactive row of the own district
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        recorder->clear();
        TfrmUsuario screen;
        show(screen);
        fill(screen, {QString::fromLatin1(c.nome), QString::fromLatin1(c.login), QStringLiteral("S"), QStringLiteral("OPERADOR")});
        clickAction(&screen, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{c.refused ? QStringLiteral("Usuário já cadastrado!") : kSaved});
        EXPECT_EQ(screen.qryPrincipal().state(), c.refused ? Query::State::Insert : Query::State::Browse);
    }
    // Three seeded rows plus the two cases that were saved.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740006")).toInt(), 5);
}

// As the user meets it: Gravar clicked with the mouse while the password still has the focus, the
// box answered from the keyboard, and the corrected value typed at once. It lands in the field that
// clashes, is the one stored, and the password stays the one typed first.
TEST_F(Usuario, AValueTypedAtOnceAfterTheTakenUserBoxReplacesTheOneThatClashes)
{
    // Code 1 holds the login and full name that the two cases clash with.
    insertStaff(db(), {1, 3000, QStringLiteral("ATIVO"), QStringLiteral("JOAO ATIVO")});
    struct Case
    {
        NewUser typed;
        const char *field;
        QString retyped;
        QString storedNome;
        QString storedLogin;
    };
    const QList<Case> cases{
        {{QStringLiteral("MARIA LUZ"), QStringLiteral("ativo"), QStringLiteral("sen001"), QStringLiteral("OPERADOR")},
         "dbeNmauxsan", QStringLiteral("MLUZ"), QStringLiteral("MARIA LUZ"), QStringLiteral("MLUZ")},
        {{QStringLiteral("JOAO ATIVO"), QStringLiteral("jsouza"), QStringLiteral("sen002"), QStringLiteral("OPERADOR")},
         "dbeNome", QStringLiteral("JOAO SOUZA"), QStringLiteral("JOAO SOUZA"), QStringLiteral("JSOUZA")},
    };
    const QString taken = QStringLiteral("Usuário já cadastrado!");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Keeps only row 1, so the previous case's saved row cannot clash.
        execSql(db(), QStringLiteral("delete from zk740006 where cdauxsan <> 1"));
        TfrmUsuario screen;
        show(screen);
        fill(screen, c.typed);
        ASSERT_EQ(QApplication::focusWidget(), w<QLineEdit>(screen, "edtSenha"));
        // Gravar's own toolbar button is clicked with the mouse, so the password box loses focus
        // as it would for a user.
        QWidget *gravar = screen.findChild<QToolBar *>()->widgetForAction(child<QAction>(&screen, QStringLiteral("actGravar")));
        ASSERT_NE(gravar, nullptr);

        vetra::test::AnsweredBoxes boxes;
        vetra::test::click(gravar);
        // The box is answered by AnsweredBoxes while the event loop runs, so the test waits for
        // its text to appear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() == 1; }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        ASSERT_EQ(boxes.texts(), QStringList{taken});
        auto *field = w<QLineEdit>(screen, c.field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        // The field that clashes gets the focus with its whole text selected, so the typed value
        // replaces it.
        EXPECT_EQ(field->selectedText(), field->text());

        vetra::test::type(c.retyped);
        vetra::test::click(gravar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() == 2; }));
        EXPECT_EQ(boxes.texts(), (QStringList{taken, kSaved}));

        const auto rows = rowsOf(db(), QStringLiteral("select Nome, nmauxsan, cdsensan, CodUsuarioGrupo from zk740006 "
                                                      "where cdauxsan <> 1"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), c.storedNome);
        EXPECT_EQ(rows[0][1].toString(), c.storedLogin);
        // The password from the first attempt is the one stored. Profile 4 is the OPERADOR chosen.
        EXPECT_TRUE(vetra::registers::StaffPassword::verify(rows[0][2].toString(), c.typed.senha));
        EXPECT_EQ(rows[0][3].toInt(), 4);
    }
}

TEST_F(Usuario, OnlyAdmOrSupSetsTheProfileAndNeverTheirOwn)
{
    // Row 55 is the logged-in user's own row and row 56 a colleague's, both in district 3000 with
    // profile 4.
    insertStaff(db(), {55, 3000, QStringLiteral("FISCAL"), QStringLiteral("FISCAL LESTE"), QStringLiteral("A"),
                       QStringLiteral("0"), QStringLiteral("ADM"), 4});
    insertStaff(db(), {56, 3000, QStringLiteral("COLEGA"), QStringLiteral("COLEGA"), QStringLiteral("A"),
                       QStringLiteral("0"), QStringLiteral("OPE"), 4});
    struct Case
    {
        const char *profile;
        int row; // 0 the user's own row, 1 a colleague's
        bool mayChoose;
    };
    // Only ADM and SUP may choose a profile, and never on their own row.
    const Case cases[] = {{"ADM", 1, true}, {"SUP", 1, true}, {"OPE", 1, false}, {"CON", 1, false}, {"ADM", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " row " + std::to_string(c.row));
        logInDistrict3000(QString::fromLatin1(c.profile));
        recorder->clear();
        TfrmUsuario screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAtualizar"));
        // Index 0 is the user's own row 55 and index 1 the colleague's 56.
        screen.qryPrincipal().moveTo(c.row);
        clickAction(&screen, QStringLiteral("actAlterar"));
        screen.pageControl()->setCurrentIndex(1);
        auto *grupo = w<vetra::ui::DbLookupCombo>(screen, "dblUsuarioGrupo");
        EXPECT_EQ(grupo->link().isReadOnly(), !c.mayChoose);
        grupo->setFocus(Qt::OtherFocusReason);
        // Home picks ADMINISTRADOR (6), the first item. When the combo is read-only the key leaves
        // profile 4 in place.
        QTest::keyClick(grupo, Qt::Key_Home); // ADMINISTRADOR, first in the list
        recorder->answer(QMessageBox::Yes);
        clickAction(&screen, QStringLiteral("actGravar"));
        const int saved = scalar(db(), QStringLiteral("select CodUsuarioGrupo from zk740006 where cdauxsan = :c"),
                                 {{QStringLiteral("c"), c.row == 0 ? 55 : 56}})
                              .toInt();
        EXPECT_EQ(saved, c.mayChoose ? 6 : 4);
        // Restores profile 4 on both rows, so the next case starts from the same values.
        execSql(db(), QStringLiteral("update zk740006 set CodUsuarioGrupo = 4"));
    }
    // A profile that may not choose cannot give a new person a profile either.
    logInDistrict3000(QStringLiteral("OPE"));
    recorder->clear();
    TfrmUsuario screen;
    show(screen);
    // With no profile chosen and the combo read-only, the new person cannot get one, and the
    // profile check refuses.
    fill(screen, {QStringLiteral("NOVO"), QStringLiteral("NOVO"), QStringLiteral("S"), {}});
    EXPECT_TRUE(w<vetra::ui::DbLookupCombo>(screen, "dblUsuarioGrupo")->link().isReadOnly());
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta selecionar o perfil do uauário! ")});
}

TEST_F(Usuario, GroupRightsOfNaoDisableNovoAndAlterar)
{
    insertStaff(db(), {1, 3000, QStringLiteral("A"), QStringLiteral("A")});
    // Rights for group 4 on this screen, all four set to NAO. The session is then put in group 4.
    vetra::test::insertRights(db(), 4, TfrmUsuario::formTag, QStringLiteral("NAO"), QStringLiteral("NAO"),
                              QStringLiteral("NAO"), QStringLiteral("NAO"));
    session().vCodUsuarioGrupo = QStringLiteral("4");
    TfrmUsuario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAtualizar"));
    // Novo, Alterar and Consultar are disabled, while Atualizar stays available.
    EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actNovo")));
    EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actAlterar")));
    EXPECT_FALSE(vetra::test::actionEnabled(&screen, QStringLiteral("actConsultar")));
    EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actAtualizar")));
}

TEST_F(Usuario, AtualizarShowsADistrictUserOnlyTheOwnDistrict)
{
    insertStaff(db(), {1, 3000, QStringLiteral("LESTE"), QStringLiteral("LESTE")});
    insertStaff(db(), {2, 1000, QStringLiteral("NORTE"), QStringLiteral("NORTE")});
    insertStaff(db(), {3, 0, QStringLiteral("CENTRO"), QStringLiteral("CENTRO")});
    struct Case
    {
        const char *nridedis;
        const char *regional;
        int rows;
    };
    // A district user sees only the district's own row. The central user sees all three rows.
    for (const Case &c : {Case{"3000", "3000 - D. S. LESTE", 1}, Case{"0", "0000 - NEBU CENTRAL / CCZ", 3}}) {
        logIn(9, QStringLiteral("ANA"), QString::fromLatin1(c.nridedis), QString::fromLatin1(c.regional));
        TfrmUsuario screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAtualizar"));
        EXPECT_EQ(screen.qryPrincipal().recordCount(), c.rows) << c.regional;
    }
}

TEST_F(Usuario, DroppingAPendingRowAsksFirst)
{
    const QString question = QStringLiteral("O Registro esta em modo de inserção ou alteração! \r Deseja cancelar a operação? ");
    TfrmUsuario screen;
    show(screen);
    // Leaves a new row pending with only the name typed.
    fill(screen, {QStringLiteral("PENDENTE"), {}, {}, {}});

    // Answering No to each question keeps the pending row: Novo does not clear it, Atualizar does
    // not leave insert state, and Fechar does not close.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actNovo"));
    EXPECT_EQ(w<QLineEdit>(screen, "dbeNome")->text(), QStringLiteral("PENDENTE"));
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actAtualizar"));
    EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Insert);
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actFechar"));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(recorder->texts(), (QStringList{question, question, question}));

    // Yes on Fechar drops the row, closes the query and the screen, and saves nothing.
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actFechar"));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(screen.qryPrincipal().isOpen());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740006")).toInt(), 0);
}

TEST_F(Usuario, AnInactiveRowTurnsThePagesRedAndBlinksItsLabel)
{
    // Row 1 is active and row 2 is marked "E", which the screen treats as inactive.
    insertStaff(db(), {1, 3000, QStringLiteral("ATIVO"), QStringLiteral("ATIVO"), QStringLiteral("A"), QStringLiteral("0"),
                       QStringLiteral("OPE"), 4});
    insertStaff(db(), {2, 3000, QStringLiteral("SAIU"), QStringLiteral("SAIU"), QStringLiteral("E")});
    TfrmUsuario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAtualizar"));
    auto *page = w<QWidget>(screen, "tbsPrincipal");
    auto *label = w<QLabel>(screen, "lblBloqueado1");
    auto *timer = w<QTimer>(screen, "tmrPisca");
    // On the active first row the tab text is not red, the label is hidden and the blink timer is
    // stopped.
    EXPECT_NE(page->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(timer->isActive());

    // Moving to the inactive row turns both tabs red, shows the label and starts the timer.
    screen.qryPrincipal().next();
    vetra::test::saveScreenshot(&screen);
    EXPECT_EQ(page->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(w<QWidget>(screen, "tbsDadosComplementares")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(timer->isActive());
    // Each timeout flips the label. Both labels hide on the first, and the label shows again on
    // the second.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(w<QLabel>(screen, "lblBloqueado2")->isHidden());
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(label->isHidden());

    // Clicking the label and choosing Ajuda each raise "Em construção!" with only a No button.
    QTest::mouseClick(label, Qt::LeftButton);
    clickAction(&screen, QStringLiteral("actAjuda"));
    ASSERT_EQ(recorder->entries().size(), 2);
    for (const auto &e : recorder->entries()) {
        EXPECT_EQ(e.text, QStringLiteral("Em construção!"));
        EXPECT_EQ(e.buttons, QMessageBox::StandardButtons(QMessageBox::No));
    }

    // Back on the active row, the label hides and the timer stops.
    screen.qryPrincipal().first();
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(timer->isActive());

    // Ticking "Usuário inativo" and saving takes the person out of use.
    clickAction(&screen, QStringLiteral("actAlterar"));
    screen.pageControl()->setCurrentIndex(1);
    // Ticking dbcControle marks row 1 with "E" on save, and the row then counts as inactive, so
    // the timer starts again.
    toggle(w<vetra::ui::DbCheckBox>(screen, "dbcControle"));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select Controle from zk740006 where cdauxsan = 1")).toString(), QStringLiteral("E"));
    EXPECT_TRUE(timer->isActive());
}

TEST_F(Usuario, EnterMovesOnAndLeavesTheAddressForTheSecondPage)
{
    TfrmUsuario screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    auto *nome = w<QLineEdit>(screen, "dbeNome");
    ASSERT_EQ(QApplication::focusWidget(), nome);
    // Return moves the focus on to the next field, as Tab would.
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(screen, "dbeApelido"));
    auto *referencia = w<QLineEdit>(screen, "dbeReferenciaEndereco");
    referencia->setFocus(Qt::OtherFocusReason);
    // Return in the last address field moves to the second page and its first field.
    QTest::keyClick(referencia, Qt::Key_Return);
    EXPECT_EQ(screen.pageControl()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(screen, "dblEmpresa"));
    EXPECT_TRUE(recorder->entries().isEmpty());
}

TEST_F(Usuario, FieldsOfTheSecondPageAndAddressAreSaved)
{
    // Gives the company and job lists one entry each, to choose below.
    execSql(db(), QStringLiteral("insert into Empresa (codEmpresa, razaoSocial, nomeFantasia) values (3, 'EMPRESA LTDA', 'EMPRESA')"));
    execSql(db(), QStringLiteral("insert into cargo (CodCargo, Descricao) values (2, 'AGENTE')"));
    TfrmUsuario screen;
    show(screen);
    fill(screen, {QStringLiteral("COMPLETO"), QStringLiteral("COMPLETO"), QStringLiteral("S"), QStringLiteral("OPERADOR")});
    screen.pageControl()->setCurrentIndex(0);
    typeText(w<QLineEdit>(screen, "dbeDataNascimento"), QStringLiteral("07/09/1980"));
    typeText(w<QLineEdit>(screen, "dbeNumero"), QStringLiteral("120"));
    choose(w<QComboBox>(screen, "dblLogradouroTipo"), QStringLiteral("AVENIDA"));
    auto *uf = w<QComboBox>(screen, "dbcUF");
    EXPECT_EQ(uf->itemText(0), QStringLiteral("MG"));
    // The UF list has 27 entries and starts with MG.
    EXPECT_EQ(uf->count(), 27);
    choose(uf, QStringLiteral("SP"));
    screen.pageControl()->setCurrentIndex(1);
    choose(w<QComboBox>(screen, "dblEmpresa"), QStringLiteral("EMPRESA"));
    choose(w<QComboBox>(screen, "dblCargo"), QStringLiteral("AGENTE"));
    choose(w<QComboBox>(screen, "dblLotacao"), QStringLiteral("CENTRO DE SAÚDE SOL NASCENTE"));
    choose(w<QComboBox>(screen, "dbcEscolaridade"), QStringLiteral("Superior Biólogo"));
    choose(w<QComboBox>(screen, "dblConselho"), QStringLiteral("CONSELHO REGIONAL DE BIOLOGIA"));
    toggle(w<vetra::ui::DbCheckBox>(screen, "dbcBloqueado"));
    clickAction(&screen, QStringLiteral("actGravar"));
    ASSERT_EQ(recorder->texts(), QStringList{kSaved});
    const auto r = rowsOf(db(), QStringLiteral("select DataNascimento, Numero, LogradouroTipo, UF, Empresa, Cargo, Lotacao, "
                                               "Escolaridade, Id_conselho, Bloqueado from zk740006"))[0];
    EXPECT_EQ(r[0].toDate(), QDate(1980, 9, 7));
    EXPECT_EQ(r[1].toInt(), 120);
    // The street type is chosen by its text and stored as its code, "AVENIDA" as "AVE". Likewise
    // 301 and 2 are the keys behind the chosen text for Lotacao and Id_conselho.
    EXPECT_EQ(r[2].toString(), QStringLiteral("AVE"));
    EXPECT_EQ(r[3].toString(), QStringLiteral("SP"));
    EXPECT_EQ(r[4].toInt(), 3);
    EXPECT_EQ(r[5].toInt(), 2);
    EXPECT_EQ(r[6].toInt(), 301);
    EXPECT_EQ(r[7].toString(), QStringLiteral("Superior Biólogo"));
    EXPECT_EQ(r[8].toInt(), 2);
    // Ticking dbcBloqueado stores "1".
    EXPECT_EQ(r[9].toString(), QStringLiteral("1"));
    // The profile list offers only profiles in use.
    auto *grupo = w<QComboBox>(screen, "dblUsuarioGrupo");
    EXPECT_EQ(grupo->findText(QStringLiteral("DESATIVADO")), -1);
}

TEST_F(Usuario, AFailedSaveShowsTheErrorAndKeepsWhatWasTyped)
{
    TfrmUsuario screen;
    show(screen);
    fill(screen, {QStringLiteral("FALHA"), QStringLiteral("FALHA"), QStringLiteral("pw1"), QStringLiteral("OPERADOR")});
    // The profile goes away before the save: the row breaks its foreign key.
    execSql(db(), QStringLiteral("delete from UsuarioGrupo where CodUsuarioGrupo = 4"));
    clickAction(&screen, QStringLiteral("actGravar"));
    // The failure raises one error box and nothing else. No transaction is left open and no row is
    // stored.
    ASSERT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_EQ(recorder->entries().size(), 1);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740006")).toInt(), 0);
    // The row stays in insert state with its values, the password box included, which shows the
    // password upper-cased.
    EXPECT_EQ(screen.qryPrincipal().state(), Query::State::Insert);
    EXPECT_EQ(w<QLineEdit>(screen, "dbeNome")->text(), QStringLiteral("FALHA"));
    EXPECT_EQ(w<QLineEdit>(screen, "edtSenha")->text(), QStringLiteral("PW1"));

    recorder->clear();
    // With the profile back, the same row saves and the kept password verifies.
    insertGroup(db(), 4, QStringLiteral("OPERADOR"));
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList{kSaved});
    EXPECT_TRUE(vetra::registers::StaffPassword::verify(scalar(db(), QStringLiteral("select cdsensan from zk740006")).toString(),
                                                    QStringLiteral("PW1")));
}

TEST_F(Usuario, SignatureButtonNeedsASavedRow)
{
    logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("SUP"));
    insertStaff(db(), {4, 2000, QStringLiteral("ASSINA"), QStringLiteral("ASSINA")});
    QList<QVariantList> calls;
    // Replaces the signature screen with a hook that records the unit, code and login it receives.
    TfrmUsuario::setSignatureScreen([&](QWidget *, int nridedis, int cdauxsan, const QString &login) {
        calls << QVariantList{nridedis, cdauxsan, login};
    });
    {
        TfrmUsuario screen;
        show(screen);
        screen.pageControl()->setCurrentIndex(1);
        auto *button = w<QPushButton>(screen, "bitInserirAssinatura");
        // With no row loaded, the button only warns and the hook is not called.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(recorder->texts(Kind::Warning),
                  QStringList{QStringLiteral("Para inserir uma assinatura você deverá  selecionar uma usuário.")});
        clickAction(&screen, QStringLiteral("actAtualizar"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clears the hook so later tests get the default signature screen.
    TfrmUsuario::setSignatureScreen({});
    // One call for row 4: unit 2000, code 4 and its login.
    EXPECT_EQ(calls, (QList<QVariantList>{{2000, 4, QStringLiteral("ASSINA")}}));
}

TEST_F(Usuario, PrintOpensTheReportDialogWithTag320)
{
    TfrmUsuario screen;
    show(screen);
    struct Case
    {
        const char *action;
        bool datesEnabled;
    };
    // Both actions open the report dialog with tag 320. Only actUsuarioAgenteCadastrado enables
    // its two date pickers.
    for (const Case &c : {Case{"actImprimir", false}, Case{"actUsuarioAgenteCadastrado", true}}) {
        SCOPED_TRACE(c.action);
        bool seen = false;
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmSelRelPrincipal *>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->tag(), 320);
            EXPECT_EQ(dialog->dtpInicio->isEnabled(), c.datesEnabled);
            EXPECT_EQ(dialog->dtpFim->isEnabled(), c.datesEnabled);
        });
        screen.findChild<QAction *>(QString::fromLatin1(c.action))->trigger();
        // Fails if the action opened no modal dialog.
        EXPECT_TRUE(seen);
    }
}

} // namespace
