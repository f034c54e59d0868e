// Every registered screen of the editing family over one database that a second workstation also
// writes (SQLite and PostgreSQL): A shows a stored row and alters a field; B changes another
// column of that row and saves; A's Gravar is refused with the other user's change, A's typed
// value stays and the row is B's. B then deletes the row: A's Gravar and A's Excluir are refused
// too, and nothing is written. A screen that saves or deletes through a writer of its own that
// still finds the row by its key alone fails here, under its class name.

#include "DemoTwoWorkstations.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/MasterDetailScreen.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QTest>
#include <QToolBar>

#include <iostream>

using vetra::db::Database;
using vetra::db::FieldValue;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using Action = vetra::ui::DatasetActions::Action;

namespace registry_two_workstations {

using vetra::test::kRowChangedText;

using vetra::test::Agreeing;

class RegisteredScreensTwoWorkstations : public vetra::test::DemoTwoWorkstations
{
};

// The action as the user reaches it: its tool button when it has one, else the action itself; an
// error goes to the error box as from any click.
void run(QWidget *screen, QAction *action)
{
    // The bar's own button for the action: a bar refilled by the screen keeps its old buttons
    // until the event loop deletes them.
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        QWidget *button = bar->widgetForAction(action);
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    try {
        action->trigger();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, screen);
    }
}

// The where clause and values that find the stored row by its key.
struct Key
{
    QString where;
    QVariantMap values;
};

Key keyOf(const MasterDetailScreen &screen, Query &q)
{
    Key key;
    QStringList parts;
    for (const QString &k : screen.table().keyColumns) {
        parts << k + QStringLiteral(" = :k") + QString::number(parts.size());
        key.values.insert(QStringLiteral("k") + QString::number(parts.size() - 1), q.storedValue(q.row(), q.fieldIndex(k)));
    }
    key.where = parts.join(QStringLiteral(" and "));
    return key;
}

// A value of the same kind that differs from value, for B to write; null when none is known.
QVariant otherValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return FieldValue::toDateTime(value).isValid() && value.toString().size() >= 10
                   ? QVariant(FieldValue::toDateTime(value).addDays(1))
                   : QVariant(value.toString() == QLatin1String("B") ? QStringLiteral("C") : QStringLiteral("B"));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong() + 1;
    case QMetaType::Double:
        return value.toDouble() + 1;
    case QMetaType::QDate:
        return value.toDate().addDays(1);
    case QMetaType::QDateTime:
        return value.toDateTime().addDays(1);
    default:
        return {};
    }
}

// Moves q to the row key names; false when it is not listed.
bool locateKey(const MasterDetailScreen &screen, Query &q, const Key &key)
{
    const QStringList &columns = screen.table().keyColumns;
    for (int r = 0; r < q.recordCount(); ++r) {
        bool same = true;
        for (int i = 0; i < columns.size() && same; ++i)
            same = FieldValue::toText(q.storedValue(r, q.fieldIndex(columns.at(i))))
                == FieldValue::toText(key.values.value(QStringLiteral("k") + QString::number(i)));
        if (same) {
            q.moveTo(r);
            return true;
        }
    }
    return false;
}

// A text field of the main row that A can type in and the save writes; nullptr when none.
vetra::ui::DbEdit *typableField(MasterDetailScreen &screen)
{
    Query &q = screen.qryPrincipal();
    for (vetra::ui::DbEdit *edit : screen.findChildren<vetra::ui::DbEdit *>()) {
        if (edit->link().query() == &q && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
            && q.versionColumns().contains(edit->link().fieldName(), Qt::CaseInsensitive)
            && edit->kind() == vetra::ui::DbEdit::Kind::Text && edit->maxLength() >= 2)
            return edit;
    }
    return nullptr;
}

// A row for a screen whose list is empty in the fresh database: its key and every column that
// takes no null, with plain values tried in turn (a check or a reference refuses some); false
// when none is taken.
bool seedRow(Database &db, const MasterDetailScreen &screen)
{
    const MasterDetailScreen::Table &t = screen.table();
    struct Column
    {
        QString name;
        bool text;
    };
    QList<Column> needed;
    Query info(db);
    if (db.engine() == vetra::db::Engine::Sqlite) {
        info.setSql(QStringLiteral("select name, type, \"notnull\" from pragma_table_info(:t)"));
    } else {
        info.setSql(QStringLiteral("select column_name, data_type, case when is_nullable = 'NO' then 1 else 0 end "
                                   "from information_schema.columns where table_schema = 'public' "
                                   "and lower(table_name) = lower(:t) order by ordinal_position"));
    }
    info.bind(QStringLiteral("t"), t.name);
    info.open();
    for (; !info.eof(); info.next()) {
        const QString name = info.field(0).asString();
        const bool key = t.keyColumns.contains(name, Qt::CaseInsensitive);
        if (key || info.field(2).asInt() != 0) {
            const QString type = info.field(1).asString().toUpper();
            needed << Column{name, type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))};
        }
    }
    if (needed.isEmpty())
        return false;
    const QList<QPair<QVariant, QVariant>> tries{{QStringLiteral("A"), 1},
                                                 {QStringLiteral("ATIVO"), 1000},
                                                 {QStringLiteral("SIM"), 0},
                                                 {QStringLiteral("S"), 10}};
    for (const auto &[text, number] : tries) {
        QStringList names, params;
        Query ins(db);
        for (const Column &c : needed) {
            names << c.name;
            params << QStringLiteral(":p") + QString::number(params.size());
        }
        ins.setSql(QStringLiteral("insert into ") + t.name + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                   + QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
        for (int i = 0; i < needed.size(); ++i)
            ins.bind(QStringLiteral("p") + QString::number(i), needed.at(i).text ? text : number);
        try {
            ins.exec();
            return true;
        } catch (const vetra::db::DbError &) {
        }
    }
    return false;
}

enum class Outcome { Passed, Faults, NotTried };

// A register whose Excluir does nothing at all: its rows are never deleted.
bool neverDeletes(const MasterDetailScreen &screen)
{
    return screen.objectName() == QLatin1String("frmCadastroQuadra");
}

// One screen: first A alone (a row nobody else touched saves), then with B. faults says what went
// wrong, or why the screen could not be tried.
Outcome tryScreen(MasterDetailScreen &screen, Database &other, Database &db, QStringList &faults)
{
    const auto fault = [&](const QString &what) { faults << what; };
    Query &q = screen.qryPrincipal();
    q.first();
    const Key key = keyOf(screen, q);
    const QString table = screen.table().name;
    const auto bindKey = [&](Query &r) {
        for (auto it = key.values.cbegin(); it != key.values.cend(); ++it)
            r.bind(it.key(), it.value());
    };
    const auto stored = [&](const QString &column) {
        Query r(db);
        r.setSql(QStringLiteral("select ") + column + QStringLiteral(" from ") + table + QStringLiteral(" where ") + key.where);
        bindKey(r);
        r.open();
        return r.isEmpty() ? QStringLiteral("(gone)") : FieldValue::toText(r.field(0).asVariant());
    };
    const auto rowsLeft = [&] {
        Query r(db);
        r.setSql(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + key.where);
        bindKey(r);
        r.open();
        return r.field(0).asInt64();
    };
    vetra::ui::DatasetActions &actions = screen.datasetActions();
    // Alterar and a retyped field; the field, or nullptr when the change could not be started.
    const auto alter = [&](const QString &text) -> vetra::ui::DbEdit * {
        run(&screen, actions.action(Action::Edit));
        vetra::ui::DbEdit *edit = q.isEditing() ? typableField(screen) : nullptr;
        if (!edit)
            return nullptr;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        vetra::test::typeText(edit, text);
        return edit->text() == text ? edit : nullptr;
    };

    Agreeing boxes;
    // A alone: the row as read is the row stored, and the save goes through.
    vetra::ui::DbEdit *field = alter(QStringLiteral("AA"));
    if (!field) {
        faults << QStringLiteral("no text field to alter");
        return Outcome::NotTried;
    }
    const QString typedColumn = field->link().fieldName();
    run(&screen, actions.action(Action::Post));
    if (boxes.texts.contains(kRowChangedText)) {
        fault(QStringLiteral("a row nobody else touched was refused"));
        return Outcome::Faults;
    }
    if (q.isEditing() || stored(typedColumn) != QLatin1String("AA")) {
        faults << QStringLiteral("its checks refuse the row: ") + boxes.texts.join(QStringLiteral(" / "));
        return Outcome::NotTried;
    }
    if (!locateKey(screen, q, key)) {
        faults << QStringLiteral("the saved row is not listed");
        return Outcome::NotTried;
    }

    // With B: A alters the field again.
    boxes.texts.clear();
    field = alter(QStringLiteral("ZZ"));
    if (!field) {
        fault(QStringLiteral("Alterar after a save did not start a change"));
        return Outcome::Faults;
    }
    // B changes another column of the row and saves.
    QString changed;
    QString bValue;
    for (const QString &column : q.versionColumns()) {
        if (column.compare(typedColumn, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant now = q.storedValue(q.row(), q.fieldIndex(column));
        const QVariant next = otherValue(now.isValid() ? now : QVariant(QStringLiteral("A")));
        if (!next.isValid())
            continue;
        Query up(other);
        up.setSql(QStringLiteral("update ") + table + QStringLiteral(" set ") + column + QStringLiteral(" = :v where ")
                  + key.where);
        up.bind(QStringLiteral("v"), next);
        bindKey(up);
        try {
            if (up.exec() == 1) {
                changed = column;
                bValue = stored(column);
                break;
            }
        } catch (const vetra::db::DbError &) {
            // A check or a reference refuses this value: B changes another column.
        }
    }
    if (changed.isEmpty()) {
        faults << QStringLiteral("B found no column to change");
        return Outcome::NotTried;
    }

    run(&screen, actions.action(Action::Post));
    if (!boxes.texts.contains(kRowChangedText))
        fault(QStringLiteral("Gravar after B's change said: ") + boxes.texts.join(QStringLiteral(" / ")));
    if (field->text() != QLatin1String("ZZ"))
        fault(QStringLiteral("the typed value went: ") + field->text());
    if (!q.isEditing())
        fault(QStringLiteral("the change was dropped"));
    if (stored(changed) != bValue)
        fault(QStringLiteral("B's ") + changed + QStringLiteral(" became ") + stored(changed));
    if (stored(typedColumn) != QLatin1String("AA"))
        fault(QStringLiteral("A's value was written"));

    // B deletes the row; rows elsewhere that name it may keep B from it.
    try {
        Query del(other);
        del.setSql(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + key.where);
        bindKey(del);
        del.exec();
    } catch (const vetra::db::DbError &) {
        return faults.isEmpty() ? Outcome::Passed : Outcome::Faults;
    }
    boxes.texts.clear();
    run(&screen, actions.action(Action::Post));
    if (!boxes.texts.contains(kRowChangedText))
        fault(QStringLiteral("Gravar after B's delete said: ") + boxes.texts.join(QStringLiteral(" / ")));
    if (rowsLeft() != 0)
        fault(QStringLiteral("Gravar after B's delete wrote the row again"));

    boxes.texts.clear();
    QAction *excluir = actions.action(Action::Delete);
    if (excluir->isEnabled() && !neverDeletes(screen)) {
        run(&screen, excluir);
        if (!boxes.texts.contains(kRowChangedText))
            fault(QStringLiteral("Excluir after B's delete said: ") + boxes.texts.join(QStringLiteral(" / ")));
        if (rowsLeft() != 0)
            fault(QStringLiteral("Excluir after B's delete wrote a row"));
    }
    return faults.isEmpty() ? Outcome::Passed : Outcome::Faults;
}

TEST_P(RegisteredScreensTwoWorkstations, NoSaveOrDeleteOverwritesAnotherWorkstationsChange)
{
    vetra::framework::ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    QStringList passed, failed, notTried;
    for (const QString &screenClass : registry.screenClasses()) {
        vetra::test::whenModalShown(
            [&](QWidget *shown) {
                auto *screen = qobject_cast<MasterDetailScreen *>(shown);
                if (!screen)
                    return;
                if (screen->qryPrincipal().isEmpty() && seedRow(db(), *screen)) {
                    const Agreeing quiet;
                    run(screen, screen->datasetActions().action(Action::Refresh));
                }
                if (!screen->datasetActions().action(Action::Edit)->isEnabled() || !screen->qryPrincipal().isOpen()
                    || screen->qryPrincipal().isEmpty()) {
                    notTried << screenClass + QStringLiteral(" (no row listed)");
                    return;
                }
                for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
                    hooks->clear();
                QStringList faults;
                switch (tryScreen(*screen, *other, db(), faults)) {
                case Outcome::Passed:
                    passed << screenClass;
                    break;
                case Outcome::Faults:
                    failed << screenClass + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
                    break;
                case Outcome::NotTried:
                    notTried << screenClass + QStringLiteral(" (") + faults.join(QStringLiteral("; ")) + QLatin1Char(')');
                    break;
                }
                screen->qryPrincipal().cancel();
            },
            [] { ADD_FAILURE() << "no screen appeared"; });
        registry.open(screenClass, nullptr);
    }
    EXPECT_FALSE(passed.isEmpty());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    // What was tried and what could not be, for whoever reads the run.
    std::cout << "passed: " << passed.join(QLatin1Char(' ')).toStdString() << "\nnot tried:\n  "
              << notTried.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisteredScreensTwoWorkstations, vetra::test::allEngines(), vetra::test::engineName);

} // namespace registry_two_workstations
