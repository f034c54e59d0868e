// The registry as every subsystem's registerScreens leaves it: each screen class a menu entry
// names is registered or waits for the subsystem that brings it, each class a screen opens
// through the registry is registered, and whatever is registered opens modally as its own class,
// with a caption and an object name. Nothing here lists the registered screens: a new screen
// needs no edit of this file, a newly registered one only leaves the waiting list.

#include "RegisteredScreens.h"

#include "platform/ui/TabOrder.h"
#include "shell/menu/MenuEntries.h"
#include "support/TabChain.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using vetra::framework::ScreenRegistry;
using vetra::test::forEachOpenedScreen;
using vetra::test::RegisteredScreens;

namespace {

// Screens that menu entries name and whose subsystem is not built yet, by that subsystem. The
// list only shrinks: once a subsystem registers a screen, the test fails until it leaves here.
const QList<std::pair<const char *, QStringList>> waitingForTheirSubsystem{
    {"canine_survey",
     {}},
    {"lab_intake",
     {}},
    {"lab_results",
     {}},
    {"spraying",
     {}},
    {"larval",
     {}},
};

// The screens of the menus' entries and of the tool bars' buttons.
QSet<QString> namedByTheMenu()
{
    QList<const vetra::shell::MenuEntry *> entries;
    for (const vetra::shell::MenuEntry &entry : vetra::shell::menuEntries())
        entries << &entry;
    for (const vetra::shell::ToolButtonEntry &button : vetra::shell::toolButtonEntries()) {
        if (!button.entry.isEmpty())
            entries << vetra::shell::findMenuEntry(button.entry);
    }
    QSet<QString> named;
    for (const vetra::shell::MenuEntry *entry : std::as_const(entries)) {
        EXPECT_NE(entry, nullptr);
        if (entry && entry->action == vetra::shell::EntryAction::Screen)
            named << entry->screenClass;
    }
    return named;
}

TEST(ScreenRegistry, EveryScreenTheMenuNamesIsRegisteredOrWaitsForItsSubsystem)
{
    ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QSet<QString> named = namedByTheMenu();
    ASSERT_FALSE(named.isEmpty());

    QSet<QString> waiting;
    for (const auto &[subsystem, screens] : waitingForTheirSubsystem) {
        for (const QString &screen : screens) {
            SCOPED_TRACE(std::string(subsystem) + ": " + screen.toStdString());
            EXPECT_FALSE(waiting.contains(screen)) << "listed twice";
            waiting << screen;
            EXPECT_TRUE(named.contains(screen)) << "no menu entry names it: take it off the waiting list";
            EXPECT_FALSE(registry.contains(screen)) << "it is registered now: take it off the waiting list";
        }
    }
    for (const QString &screen : named) {
        if (!waiting.contains(screen)) {
            EXPECT_TRUE(registry.contains(screen)) << screen.toStdString() << " is named by the menu, but no "
                                                   << "subsystem registers it and it waits for none";
        }
    }
}

// The string literals of a C++ source outside its comments, and its code with comments and
// literals blanked (so a word in a comment or a message is not taken for a call).
struct SourceParts
{
    QStringList literals;
    QString code;
};

SourceParts splitSource(const QString &text)
{
    SourceParts parts;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            while (i < n && text.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' && i > 0 && text.at(i - 1).isDigit() && next.isLetterOrNumber()) {
            ++i; // a digit separator (1'000)
        } else if (c == u'"' || c == u'\'') {
            QString literal;
            for (++i; i < n && text.at(i) != c; ++i) {
                if (text.at(i) == u'\\' && i + 1 < n)
                    ++i;
                literal += text.at(i);
            }
            ++i;
            if (c == u'"')
                parts.literals << literal;
            parts.code += QLatin1String("\"\"");
        } else {
            parts.code += c;
            ++i;
        }
    }
    return parts;
}

// Every screen class a source under src/ opens through the registry, by the file that names it.
// A file that calls the registry (directly, or through a helper of its own that passes a class
// name on, or from a table of names) opens the screen classes its literals name.
QMap<QString, QStringList> openedThroughTheRegistry()
{
    static const QRegularExpression callsTheRegistry(QStringLiteral("\\bscreens\\s*\\(\\s*\\)\\s*\\.\\s*(open|contains)\\s*\\("));
    static const QRegularExpression screenClass(QStringLiteral("^T(?:[Ff][Rr][Mm]|Form)[A-Za-z0-9_]*$"));
    const QString root = QStringLiteral(VETRA_SOURCE_DIR "/src");
    QMap<QString, QStringList> opened;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(root.size() + 1);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const SourceParts parts = splitSource(QString::fromUtf8(file.readAll()));
        if (!callsTheRegistry.match(parts.code).hasMatch())
            continue;
        for (const QString &literal : parts.literals) {
            if (screenClass.match(literal).hasMatch() && !opened[literal].contains(name))
                opened[literal] << name;
        }
    }
    return opened;
}

TEST(ScreenRegistry, SourceScanSeesLiteralsOnlyOutsideComments)
{
    const SourceParts parts = splitSource(QStringLiteral(
        "// screens().open(QStringLiteral(\"TfrmComentario\"))\n"
        "/* \"TfrmBloco\" */ f(QStringLiteral(\"TfrmA\"), 'x', \"a\\\"b\"); // \"TfrmFim\"\n"
        "g(\"http://x\", u'\\n', 1'000); screens().open(name);"));
    EXPECT_EQ(parts.literals, (QStringList{"TfrmA", "a\"b", "http://x"}));
    EXPECT_TRUE(parts.code.contains(QLatin1String("1000)")));
    EXPECT_FALSE(parts.code.contains(QLatin1String("Tfrm")));
    EXPECT_TRUE(parts.code.contains(QLatin1String("screens().open(name);")));
}

TEST(ScreenRegistry, EveryScreenClassAScreenOpensThroughTheRegistryIsRegistered)
{
    ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QMap<QString, QStringList> opened = openedThroughTheRegistry();
    // The scan reaches a direct call (the module selection's utility window) and a name handed
    // to a helper of the same screen (the collar returns of the planning page).
    ASSERT_TRUE(opened.contains(QStringLiteral("TfrmUtilitarioSistema")));
    ASSERT_TRUE(opened.contains(QStringLiteral("TfrmColeirasDevolucao")));
    for (auto it = opened.cbegin(); it != opened.cend(); ++it) {
        EXPECT_TRUE(registry.contains(it.key()))
            << it.key().toStdString() << " is opened through the registry by " << it.value().join(", ").toStdString()
            << ", but no subsystem registers it";
    }
}

TEST_F(RegisteredScreens, EachOpensModallyAsItsOwnClassWithCaptionAndObjectName)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        const QString shownClass = QString::fromLatin1(shown->metaObject()->className());
        // Opened without its subject, the sequence screen asks for the bulletin before it shows.
        if (screenClass == QLatin1String("TfrmBorrifSequencia")) {
            EXPECT_EQ(shown->objectName(), QStringLiteral("InputBox"));
            return;
        }
        // The spraying table copies have no screen of their own: the save dialog comes first.
        if (screenClass.startsWith(QLatin1String("Spraying")) && screenClass.endsWith(QLatin1String("Copy"))) {
            EXPECT_EQ(shown->objectName(), QStringLiteral("SaveDialogo"));
            return;
        }
        EXPECT_EQ(shownClass, screenClass);
        EXPECT_TRUE(shown->isModal());
        EXPECT_FALSE(shown->windowTitle().trimmed().isEmpty());
        EXPECT_FALSE(shown->objectName().isEmpty());
    });
}

// Tab walks the first page of every screen in the platform's order, taken from where its
// controls stand once it is shown and laid out: reading order (a group box or frame as one block,
// its controls in reading order inside it), buttons last, except where a screen declares the order
// its description lists. What a screen does after it was chained (a control moved, shown,
// made or chained by hand) must keep to that order too.
TEST_F(RegisteredScreens, TabWalksEachScreenInDeclaredOrReadingOrder)
{
    forEachOpenedScreen([](const QString &screenClass, QWidget *shown) {
        QList<QWidget *> expected = vetra::ui::tabOrder(shown);
        expected.removeIf([shown](const QWidget *w) { return !vetra::test::isTabReachable(w, shown); });
        // The chain is a ring: it is read from where the order begins.
        const QList<QWidget *> actual = vetra::test::tabStopsFrom(shown, expected.value(0));
        EXPECT_EQ(actual, expected) << screenClass.toStdString() << " (" << shown->metaObject()->className()
                                    << ")\n  expected: " << vetra::test::widgetNames(expected).toStdString()
                                    << "\n  actual:   " << vetra::test::widgetNames(actual).toStdString();
    });
}

} // namespace
