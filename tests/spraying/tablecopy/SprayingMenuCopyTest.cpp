// The operation menu's "&Exporta" entries through the main window, which opens each copy through
// the screen registry, on both engines: the save dialog, the question, the file read back through our dBase reader, the success and the one
// error message, and what No, a cancelled dialog and a failed copy leave behind.

#include "support/ArmedLostServer.h"
#include "support/ScreenTest.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/files/DbfReader.h"
#include "shell/menu/MenuEntries.h"
#include "shell/menu/TfrmMENU.h"
#include "spraying/tablecopy/SprayingTableCopy.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

using Button = vetra::ui::MessageService::Button;

namespace {

// The question every copy asks before writing, with "\r" between its two lines; each test compares
// it to the first recorded message.
const QString copyQuestion = QStringLiteral("Esta operação pode levar alguns minutos.\rDeseja continuar?");

// Every test of this fixture runs once for each database engine (see the instantiation at the
// end), with a fresh temporary folder for the saved files and a fresh main window.
class SprayingMenuCopy : public vetra::test::ScreenDbTest
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TfrmMENU> window;

    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // Seeds one category, one bulletin of category 'CE' and its three houses; the expected
        // values of each entry come from these rows, and the three houses are the row count the
        // other tests read back.
        execSql(db(), QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome, ind_ativacao)"
                                     " values (3, 'CE - CENSITÁRIO', 'ATIVO')"));
        execSql(db(), QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, catbole, datborr)"
                                     " values (8, 2, 1000, 'CE', :d)"),
                {{QStringLiteral("d"), QDate(2026, 2, 10)}});
        for (const char *seq : {"1A8", "1B8", "1C8"})
            execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, SituacaoBoletim)"
                                         " values (:s, 8, 2, 1000, 0)"),
                    {{QStringLiteral("s"), QString::fromLatin1(seq)}});
        // The window opens each copy through this global registry, so the copy screens are
        // registered before the window is made.
        vetra::spraying::registerTableCopyScreens(vetra::framework::screens());
        window = std::make_unique<TfrmMENU>();
        window->setTerminate([] {});
    }
    void TearDown() override
    {
        // The window goes first, while the base fixture's database is still up.
        window.reset();
        ScreenDbTest::TearDown();
    }

    // Chooses the entry; the save dialog gets name in the temporary folder, or is cancelled when
    // name is empty. The object name of the dialog that came.
    QString choose(const char *entry, const QString &name)
    {
        QString shown;
        QAction *action = child<QAction>(window.get(), QString::fromLatin1(entry));
        // A missing entry gives an empty name, so the caller's check on the dialog fails instead
        // of the test crashing.
        if (!action)
            return {};
        // QAction::trigger does nothing on a disabled action, so the entry is forced on whatever
        // rights the session has.
        action->setVisible(true);
        action->setEnabled(true);
        // The handler runs for the modal the trigger opens; a file dialog with no name given is
        // left to be cancelled.
        vetra::test::modalDuring([&] { action->trigger(); }, [&](QWidget *modal) {
            shown = modal->objectName();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !name.isEmpty())
                vetra::test::chooseFile(dialog, dir.filePath(name));
        });
        return shown;
    }

    // Hidden files are listed too, so a leftover from a copy that stopped half-way would also show
    // up.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// Checks the menu table against a registry of its own: ope508 and ope509 share tag 508 but open
// different tables, and registering the copies adds exactly three screen classes.
TEST(SprayingMenuEntries, TheThreeEntriesOpenTheCopiesOfTheirTablesThroughTheRegistry)
{
    using vetra::spraying::SprayingTable;
    vetra::framework::ScreenRegistry registry;
    vetra::spraying::registerTableCopyScreens(registry);
    struct Case
    {
        const char *entry;
        int tag;
        SprayingTable table;
    };
    for (const Case &c : {Case{"ope508", 508, SprayingTable::Bulletins}, Case{"ope509", 508, SprayingTable::Houses},
                          Case{"ope510", 510, SprayingTable::Categories}}) {
        SCOPED_TRACE(c.entry);
        const vetra::shell::MenuEntry *e = vetra::shell::findMenuEntry(QString::fromLatin1(c.entry));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->tag, c.tag);
        EXPECT_EQ(e->action, vetra::shell::EntryAction::Screen);
        EXPECT_EQ(e->screenClass, vetra::spraying::tableCopyName(c.table));
        EXPECT_TRUE(registry.contains(e->screenClass));
    }
    EXPECT_EQ(registry.screenClasses().size(), 3);
}

// Each entry saves under its own name with no extension: the question comes, then the success box
// as information, and the file read back holds the seeded values, sorted because row order is not
// checked.
TEST_P(SprayingMenuCopy, EachEntryWritesItsTableAfterTheQuestion)
{
    struct Case
    {
        const char *entry;
        const char *key;
        QStringList values;
    };
    const Case cases[] = {
        {"ope508", "catbole", {"CE"}},
        {"ope509", "seqbole", {"1A8", "1B8", "1C8"}},
        {"ope510", "nome", {"CE - CENSITÁRIO"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        recorder->clear();
        recorder->answer(Button::Yes);
        const QString name = QString::fromLatin1(c.entry);
        EXPECT_EQ(choose(c.entry, name), QStringLiteral("SaveDialogo"));
        EXPECT_EQ(recorder->texts(), (QStringList{copyQuestion, "Operação realizada com sucesso!"}));
        EXPECT_EQ(recorder->entries().value(1).kind, Kind::Info);
        // The name was chosen without ".dbf", so finding the file here shows the copy appends the
        // extension.
        vetra::files::DbfReader reader(dir.filePath(name + ".dbf"));
        QStringList values;
        while (reader.next())
            values << reader.text(QString::fromLatin1(c.key));
        values.sort();
        EXPECT_EQ(values, c.values);
    }
}

// A file that is not a table is overwritten rather than kept beside a second one: one file, three
// rows.
TEST_P(SprayingMenuCopy, ANameWithTheExtensionKeepsItAndAnOldFileIsReplaced)
{
    {
        QFile old(dir.filePath("casas.dbf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a table");
    }
    recorder->answer(Button::Yes);
    choose("ope509", QStringLiteral("casas.dbf"));
    EXPECT_EQ(files(), QStringList{"casas.dbf"});
    EXPECT_EQ(vetra::files::DbfReader(dir.filePath("casas.dbf")).rowCount(), 3);
}

TEST_P(SprayingMenuCopy, NoOrACancelledDialogWritesNothing)
{
    recorder->answer(Button::No);
    choose("ope510", QStringLiteral("categorias"));
    EXPECT_EQ(recorder->texts(), QStringList{copyQuestion});
    EXPECT_TRUE(files().isEmpty());

    recorder->clear();
    // With the dialog cancelled, no message appears at all, so the question comes only after a
    // file is chosen.
    EXPECT_EQ(choose("ope508", QString()), QStringLiteral("SaveDialogo"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(files().isEmpty());
}

TEST_P(SprayingMenuCopy, AFailedCopyShowsTheOneMessageAndLeavesTheOldFile)
{
    recorder->answer(Button::Yes);
    choose("ope509", QStringLiteral("casas"));
    ASSERT_EQ(vetra::files::DbfReader(dir.filePath("casas.dbf")).rowCount(), 3);

    // A load too wide for its field fails the copy half-way.
    execSql(db(), QStringLiteral("update zk740052 set quacarg = -1e30 where seqbole = '1B8'"));
    // A fourth house, so a copy that got through would leave four rows; still reading three
    // afterwards shows the old file was kept.
    execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis) values ('1D8', 8, 2, 1000)"));
    recorder->clear();
    recorder->answer(Button::Yes);
    choose("ope509", QStringLiteral("casas"));
    EXPECT_EQ(recorder->texts(), (QStringList{copyQuestion, "Erro ao transferir arquivo!"}));
    EXPECT_EQ(recorder->entries().value(1).kind, Kind::Error);
    // The first copy's three rows are still there, and no other file was left in the folder.
    EXPECT_EQ(vetra::files::DbfReader(dir.filePath("casas.dbf")).rowCount(), 3);
    EXPECT_EQ(files(), QStringList{"casas.dbf"});
}

// A copy that loses its server says so, once, in the copy's own box, and writes no file.
TEST_P(SprayingMenuCopy, ACopyLostToTheServerIsToldAsSuch)
{
    {
        // The fault is scoped so it is disarmed before the messages are checked.
        const vetra::test::ArmedLostServer fault;
        choose("ope509", QStringLiteral("casas"));
        // A statement of the copy met the fault.
        EXPECT_TRUE(fault.fired());
    }
    // Only the lost-server text was recorded: no question, no success or error box.
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_TRUE(files().isEmpty());
}

// Each test is named by its engine, so a failure shows which engine it came from.
INSTANTIATE_TEST_SUITE_P(Engines, SprayingMenuCopy, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
