// Every registered screen of the editing family over one database that a second workstation also
// writes (SQLite and PostgreSQL): A shows a stored row and alters a field; B changes another
// column of that row and saves; A's Gravar is refused with the other user's change, A's typed
// value stays and the row is B's; after the screen's refresh A's change, typed again, saves. B
// then deletes the row: A's Gravar and A's Excluir are refused too, and nothing is written. A screen that saves or deletes through a writer of its own that
// still finds the row by its key alone fails here, under its class name. The user at work has
// the demo's inquiry and operation chosen; what a screen needs besides to list a row to alter (a
// district's login, rows the demo lacks, the click that lists them, the field A types) is its
// line in the table of preparations, the sequence itself is the same for all.

#include "DemoTwoWorkstations.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "spraying/records/bulletins/BulletinKey.h"
#include "framework/HandOver.h"
#include "framework/MasterDetailScreen.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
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
#include <optional>

using vetra::db::Database;
using vetra::db::FieldValue;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using Action = vetra::ui::DatasetActions::Action;

namespace registry_two_workstations {

using vetra::test::kRowChangedText;

using vetra::test::Agreeing;
using vetra::test::run;

class RegisteredScreensTwoWorkstations : public vetra::test::DemoTwoWorkstations
{
};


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

// A field of the main row that A can type in and the save writes: the one named, else the first
// text field; nullptr when none.
vetra::ui::DbEdit *typableField(MasterDetailScreen &screen, const QString &named)
{
    Query &q = screen.qryPrincipal();
    for (vetra::ui::DbEdit *edit : screen.findChildren<vetra::ui::DbEdit *>()) {
        if (edit->link().query() == &q && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
            && q.versionColumns().contains(edit->link().fieldName(), Qt::CaseInsensitive)
            && (named.isEmpty() ? edit->kind() == vetra::ui::DbEdit::Kind::Text && edit->maxLength() >= 2
                                : edit->objectName() == named))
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

// What the user has or does before a screen lists a row to alter, where the generic start does not
// fit: rows the demo data lacks, the district the user works for, the click that lists the rows,
// the field A types with its two values, and the questions the user answers No.
struct Preparation
{
    QString screenClass;
    // Plain SQL on the test's database before the screen opens; :inquiry and :operation are the
    // demo's canine inquiry and insecticide operation, :today and :year the day and its year.
    QStringList seed;
    // The district of the user at work (his demo login); 0 is the central level.
    int district = 0;
    // What the screen that opens this one hands it (a bulletin's key), as the registry's preparation.
    vetra::framework::ScreenRegistry::Prepare handOver;
    // What the user clicks once the screen is up to list its rows; none: the list it opens with.
    std::optional<Action> list;
    // The row the user picks in the list, by a column's value (empty: the first listed).
    QString pickColumn;
    QVariant pickValue;
    // The field A types (its object name; empty: the first text field the save writes).
    QString field;
    QString first = QStringLiteral("AA");
    QString second = QStringLiteral("ZZ");
    // The column B changes, where the screen's own writer leaves some of its table's columns
    // alone (empty: the first of the row's columns that B can change).
    QString changedByB;
    // What B deletes before the row, as his screen's delete takes it along (:k0.. the row's key).
    QStringList deletedWithIt;
    // Questions the user answers No (an offer to go on with another row).
    QStringList declined;
    // Its Excluir does nothing at all: the register never deletes its rows.
    bool neverDeletes = false;
    // Its Excluir does nothing while a change is typed: the user clicks Cancelar first.
    bool cancelsBeforeDelete = false;
    // The action that reads the row again after the other user's change was told.
    Action refresh = Action::Refresh;
};

// District 2000 as the demo data has it: its area 201, its demo user 2001, agents 2002 and 2003,
// team leader 2004. The spraying bulletins' incident "none", and a complaint bulletin of that
// district (written afresh: what an earlier screen's walk left of it goes first).
const QString sprayingClear = QStringLiteral("delete from zk740052 where numbole = 1 and nridedis = 2000");
const QString sprayingClearHeader = QStringLiteral("delete from zk740051 where numbole = 1 and nridedis = 2000");
const QString sprayingIncident = QStringLiteral(
    "insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) "
    "select 1, 'SEM INTERCORRENCIA', 'ATIVO' where not exists (select 1 from intercorrencia where id_intercorrencia = 1)");
const QString sprayingBulletin = QStringLiteral(
    "insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, numsupe, catbole, "
    "id_Borrifacao_Categoria, id_intercorrencia, numsitu, numdigi, datdigi) "
    "select 1, :operation, 2000, 201, :today, 2002, 2004, 'DE', id_Borrifacao_Categoria, 1, 0, 2001, :today "
    "from Borrifacao_Categoria where nome like 'DE %'");
// A second area of district 2000, next to its own: B, altering a bulletin's area, picks it from
// his screen's list of the district's areas (an area of another district would leave A's
// refreshed bulletin without one, refused by the screen's own check).
const QString neighbourArea = QStringLiteral(
    "insert into zk740030 (nridedis, nrideaab, dsideaab, nrantaab, tmideaab) "
    "select 2000, 202, 'AREA VIZINHA', '202', 1.5 where not exists (select 1 from zk740030 where nridedis = 2000 and nrideaab = 202)");
// A house of that bulletin, worked and sprayed inside and out.
const QString sprayedHouse = QStringLiteral(
    "insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop, deslogr, numende, "
    "SituacaoBoletim, quacarg, proutil, uniborr, numdigi, datdigi) "
    "values ('A', 1, :operation, 2000, '0001', 'JOSE DA SILVA', 'DAS FLORES', 10, 0, 1.5, 'DELTAMETRINA - SC', 2, 2001, :today)");

// Either screen of that bulletin's header: A names the other agent.
Preparation sprayingHeader(const QString &screenClass)
{
    return {.screenClass = screenClass,
            .seed = {sprayingIncident, sprayingClear, sprayingClearHeader, sprayingBulletin, neighbourArea},
            .district = 2000,
            .list = Action::Refresh,
            .field = QStringLiteral("dbeAgSanitario"),
            .first = QStringLiteral("2003"),
            .second = QStringLiteral("2002")};
}

const QList<Preparation> &preparations()
{
    static const QList<Preparation> cases{
        // The areas of the session's inquiry: the central level's sampling areas are its own
        // (district 0); census areas of the districts are listed by Atualizar.
        {.screenClass = QStringLiteral("TfrmAmostral"),
         .seed = {QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome, ano) "
                                 "values (:inquiry, 0, 1, 'AMOSTRAL NORTE', '2026')")}},
        {.screenClass = QStringLiteral("TfrmCensitario"),
         .seed = {QStringLiteral("insert into Censitario (NumInca, NumDistrito, CodCen, Nome, RG) "
                                 "values (:inquiry, 1000, 1, 'CENSITARIO NORTE', 40)")},
         .list = Action::Refresh},
        {.screenClass = QStringLiteral("TfrmCensitarioColeira"),
         .seed = {QStringLiteral("insert into censitario_coleira (NumInca, NumDistrito, Id_censitario_coleira, Nome, RG) "
                                 "values (:inquiry, 1000, 1, 'COLEIRA NORTE', 40)")},
         .list = Action::Refresh},
        {.screenClass = QStringLiteral("TfrmTrocaColeira"),
         .seed = {QStringLiteral("insert into troca_coleira (NumInca, NumDistrito, Id_troca_coleira, Nome, RG) "
                                 "values (:inquiry, 1000, 1, 'TROCA NORTE', 40)")},
         .list = Action::Refresh},
        // A district's field bulletin of today by its demo team, listed by Atualizar (the screen
        // opens empty); A names the team leader as the third agent.
        {.screenClass = QStringLiteral("TfrmAtividadeCampoLeish"),
         .seed = {QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, "
                                 "cdauxsan1, cdauxsan2, numsuperv, catboletim, sitboletim, dtdigboletim, cdauxsandig) "
                                 "values (:inquiry, 2000, 1, 201, :today, :today, 2002, 2003, 2004, 'DE', 0, :today, 2001)"),
                 neighbourArea},
         .district = 2000,
         .list = Action::Refresh,
         .field = QStringLiteral("dbeCodACE3"),
         .first = QStringLiteral("2004"),
         .second = QStringLiteral("2003")},
        // A district's spraying bulletin of today in the operation, by its demo team, with no
        // incident, listed by Atualizar (the screens open empty).
        sprayingHeader(QStringLiteral("TfrmBorrifaCabecalho")),
        sprayingHeader(QStringLiteral("TfrmCadastroBorrifacao2")),
        // The houses of that bulletin, opened from its header as the header screen opens them; A
        // retypes the owner's name, B the street's (the house's writer leaves its sample codes
        // and typist alone).
        {.screenClass = QStringLiteral("TfrmBorrifaItens"),
         .seed = {sprayingIncident, sprayingClear, sprayingClearHeader, sprayingBulletin, sprayedHouse},
         .district = 2000,
         .handOver =
             [](QWidget *screen) {
                 vetra::framework::handOver(screen, vetra::spraying::BulletinKey{
                                                        1, vetra::framework::session().vNumIdtoOper.toInt(), 2000});
             },
         .field = QStringLiteral("dbeProprietario"),
         .changedByB = QStringLiteral("deslogr")},
        // A district's human-case addresses, in one of its own areas.
        {.screenClass = QStringLiteral("TfrmRaio"),
         .seed = {QStringLiteral("insert into Raio (numInca, numDistrito, CodRaio, tipoLograd, CodLogr, Logradouro, Numero, "
                                 "nrideaab, Bairro, numQuart) values (:inquiry, 1000, 1, 'R', 1, 'DAS FLORES', 10, "
                                 "(select min(COD_AREA_ABRN) from padrao.AreaAbrang where COD_DITR_SANI = 1), 'CENTRO', '0001')")},
         .district = 1000,
         .field = QStringLiteral("dbeComplemento")},
        {.screenClass = QStringLiteral("TfrmInformacaoPosResultado"),
         .seed = {QStringLiteral("insert into informacaoPosResultado (Id_informacaoPosResultado, Nome, Descricao, ind_inativo) "
                                 "values (1, 'AMOSTRA HEMOLISADA', 'Coletar outra amostra', 'NAO')")}},
        // The month's quotas are numbers.
        {.screenClass = QStringLiteral("TfrmCotas"),
         .field = QStringLiteral("dbe1000"),
         .first = QStringLiteral("11"),
         .second = QStringLiteral("22")},
        // The demo's kit batch has no licence number yet: A types it. Its districts go with it.
        {.screenClass = QStringLiteral("TfrmLoteExame"),
         .field = QStringLiteral("dbeNumLicenca"),
         .deletedWithIt = {QStringLiteral("delete from lote_exame_distrito where id_lote_exame = :k0")},
         .cancelsBeforeDelete = true},
        // After a save the screen offers to go on adding laboratories; the user altering one does not.
        {.screenClass = QStringLiteral("TfrmLabParticular"),
         .declined = {QStringLiteral("Deseja continuar cadastrando mais laboratório?")},
         .neverDeletes = true},
        {.screenClass = QStringLiteral("TfrmCadastroQuadra"), .neverDeletes = true},
        // The demo's profile is every demo user's: B could not delete it. A profile nobody uses yet.
        {.screenClass = QStringLiteral("TfrmPerfil"),
         .seed = {QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, ind_inativo) values (50, 'VISITANTE', 'NAO')")},
         .pickColumn = QStringLiteral("CodUsuarioGrupo"),
         .pickValue = 50},
    };
    return cases;
}

Preparation preparationOf(const QString &screenClass)
{
    for (const Preparation &p : preparations()) {
        if (p.screenClass == screenClass)
            return p;
    }
    Preparation generic;
    generic.screenClass = screenClass;
    return generic;
}

// The user at work on district (0: the central supervisor, else the district's demo login), with
// the demo's canine inquiry and insecticide operation chosen as the start of the program has him
// choose them.
void logInFor(Database &db, int district)
{
    if (district == 0) {
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"));
    } else {
        const int user = district + 1;
        vetra::test::logIn(user, vetra::test::scalar(db, QStringLiteral("select nmauxsan from zk740006 where cdauxsan = :c"),
                                                     {{QStringLiteral("c"), user}})
                                     .toString(),
                           QString::number(district), QStringLiteral("%1 - DISTRITO").arg(district), QStringLiteral("OPE"));
    }
    vetra::framework::Session &s = vetra::framework::session();
    s.vNumInca = s.vNumInca2 = s.vNumInca3 = vetra::test::scalar(db, QStringLiteral("select min(numinca) from zk740040")).toString();
    s.vNumIdtoOper = s.vNumIdtoOper2 = s.vNumIdtoOper3
        = vetra::test::scalar(db, QStringLiteral("select min(NUM_IDTO_OPER) from zk740050")).toString();
}

void seed(Database &db, const QStringList &statements)
{
    const QVariantMap values{{QStringLiteral("inquiry"), vetra::framework::session().vNumInca.toInt()},
                             {QStringLiteral("operation"), vetra::framework::session().vNumIdtoOper.toInt()},
                             {QStringLiteral("today"), QDate::currentDate()},
                             {QStringLiteral("year"), QDate::currentDate().year()}};
    for (const QString &sql : statements) {
        QVariantMap used;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (sql.contains(QLatin1Char(':') + it.key()))
                used.insert(it.key(), it.value());
        }
        vetra::test::execSql(db, sql, used);
    }
}

// One screen: first A alone (a row nobody else touched saves), then with B. faults says what went
// wrong, or why the screen could not be tried.
Outcome tryScreen(MasterDetailScreen &screen, const Preparation &prep, Database &other, Database &db, QStringList &faults)
{
    const auto fault = [&](const QString &what) { faults << what; };
    Query &q = screen.qryPrincipal();
    if (prep.pickColumn.isEmpty()) {
        q.first();
    } else if (!q.locate(prep.pickColumn, prep.pickValue)) {
        faults << QStringLiteral("the row to pick is not listed");
        return Outcome::NotTried;
    }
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
        vetra::ui::DbEdit *edit = q.isEditing() ? typableField(screen, prep.field) : nullptr;
        if (!edit)
            return nullptr;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        vetra::test::typeText(edit, text);
        return edit->text() == text ? edit : nullptr;
    };

    Agreeing boxes(prep.declined);
    // A alone: the row as read is the row stored, and the save goes through.
    vetra::ui::DbEdit *field = alter(prep.first);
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
    if (q.isEditing() || stored(typedColumn) != prep.first) {
        faults << QStringLiteral("its checks refuse the row: ") + boxes.texts.join(QStringLiteral(" / "));
        return Outcome::NotTried;
    }
    if (!locateKey(screen, q, key)) {
        faults << QStringLiteral("the saved row is not listed");
        return Outcome::NotTried;
    }

    // With B: A alters the field again.
    boxes.texts.clear();
    field = alter(prep.second);
    if (!field) {
        fault(QStringLiteral("Alterar after a save did not start a change"));
        return Outcome::Faults;
    }
    // B changes another column of the row and saves.
    QString changed;
    QString bValue;
    for (const QString &column : q.versionColumns()) {
        if (column.compare(typedColumn, Qt::CaseInsensitive) == 0
            || (!prep.changedByB.isEmpty() && column.compare(prep.changedByB, Qt::CaseInsensitive) != 0))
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
    if (field->text() != prep.second)
        fault(QStringLiteral("the typed value went: ") + field->text());
    if (!q.isEditing())
        fault(QStringLiteral("the change was dropped"));
    if (stored(changed) != bValue)
        fault(QStringLiteral("B's ") + changed + QStringLiteral(" became ") + stored(changed));
    if (stored(typedColumn) != prep.first)
        fault(QStringLiteral("A's value was written"));

    // A's way back is one action: Atualizar reads the row again (dropping the change, which A
    // types anew), and the save then stores A's value over B's row. A is then at work on the row
    // again, a change typed, for B's delete.
    boxes.texts.clear();
    run(&screen, actions.action(prep.refresh));
    if (q.isEditing() || !locateKey(screen, q, key)) {
        fault(QStringLiteral("the refresh did not show the row again: ") + boxes.texts.join(QStringLiteral(" / ")));
    } else if (!(field = alter(prep.second))) {
        fault(QStringLiteral("Alterar after the refresh did not start a change"));
    } else {
        run(&screen, actions.action(Action::Post));
        if (boxes.texts.contains(kRowChangedText) || q.isEditing())
            fault(QStringLiteral("Gravar after the refresh said: ") + boxes.texts.join(QStringLiteral(" / ")));
        if (stored(typedColumn) != prep.second)
            fault(QStringLiteral("Gravar after the refresh stored ") + stored(typedColumn));
        if (q.isEditing())
            run(&screen, actions.action(Action::Cancel));
    }
    if (!locateKey(screen, q, key) || !(field = alter(prep.first))) {
        fault(QStringLiteral("Alterar after the refreshed save did not start a change"));
        return Outcome::Faults;
    }

    // B deletes the row; rows elsewhere that name it may keep B from it, and the screen is then
    // told as walked only so far.
    try {
        vetra::db::Transaction tx(other);
        for (const QString &sql : prep.deletedWithIt) {
            Query along(other);
            along.setSql(sql);
            bindKey(along);
            along.exec();
        }
        Query del(other);
        del.setSql(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + key.where);
        bindKey(del);
        del.exec();
        tx.commit();
    } catch (const vetra::db::DbError &e) {
        if (!faults.isEmpty())
            return Outcome::Faults;
        faults << QStringLiteral("walked up to B's delete, which the database refused: ") + QString::fromUtf8(e.what());
        return Outcome::NotTried;
    }
    boxes.texts.clear();
    run(&screen, actions.action(Action::Post));
    if (!boxes.texts.contains(kRowChangedText))
        fault(QStringLiteral("Gravar after B's delete said: ") + boxes.texts.join(QStringLiteral(" / ")));
    if (rowsLeft() != 0)
        fault(QStringLiteral("Gravar after B's delete wrote the row again"));

    boxes.texts.clear();
    QAction *excluir = actions.action(Action::Delete);
    if (prep.cancelsBeforeDelete)
        run(&screen, actions.action(Action::Cancel));
    if (excluir->isEnabled() && !prep.neverDeletes) {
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
        const Preparation prep = preparationOf(screenClass);
        logInFor(db(), prep.district);
        seed(db(), prep.seed);
        vetra::test::whenModalShown(
            [&](QWidget *shown) {
                auto *screen = qobject_cast<MasterDetailScreen *>(shown);
                if (!screen)
                    return;
                if (prep.list) {
                    const Agreeing quiet(prep.declined);
                    run(screen, screen->datasetActions().action(*prep.list));
                }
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
                switch (tryScreen(*screen, prep, *other, db(), faults)) {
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
        registry.open(screenClass, nullptr, prep.handOver);
    }
    EXPECT_FALSE(passed.isEmpty());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    // A screen of the family the walk no longer reaches is a screen no longer tested.
    EXPECT_TRUE(notTried.isEmpty()) << notTried.join(QLatin1Char('\n')).toStdString();
    // What was tried and what could not be, for whoever reads the run.
    std::cout << "passed: " << passed.join(QLatin1Char(' ')).toStdString() << "\nnot tried:\n  "
              << (notTried.isEmpty() ? QStringLiteral("(none)") : notTried.join(QStringLiteral("\n  "))).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisteredScreensTwoWorkstations, vetra::test::allEngines(), vetra::test::engineName);

} // namespace registry_two_workstations
