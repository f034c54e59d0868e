/*
 * Gives the staff screen tests their data and their logged-in user. execSql, rowsOf and scalar run
 * SQL with named bindings on a Database, and the staff, group and rights inserters are built on
 * them, so every insert goes through a Query. logIn resets the global framework session and fills
 * its fields. Both fixtures create the database, then log in, then create the MessageRecorder, and
 * take these down in reverse order. StaffDbTest runs on whatever engine DbTest's parameter gives;
 * StaffSqliteTest holds its own SQLite TestDatabase. The tool bar helpers find an action on a
 * screen by its object name, then click it or read whether it is enabled.
 */
#pragma once
// A fresh database of either engine with a logged-in session, the message recorder, and the
// rows the staff screens read.

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/uitest.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "framework/Session.h"

#include <QAction>
#include <QToolBar>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace vetra::test {

// Runs sql with its values bound by name on db.
inline void execSql(db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    db::Query q(db);
    q.setSql(sql);
    // Each key names a placeholder without its colon: insertStaff's map uses "c" for :c. An empty
    // map runs the statement as it stands.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    // exec, not open, so no result set is read. This suits inserts, updates and DDL.
    q.exec();
}

// The rows of sql, each as its values in column order.
inline QList<QVariantList> rowsOf(db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    db::Query q(db);
    q.setSql(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    // open rather than exec, because the rows are read afterwards by index through recordCount and
    // value(r, c).
    q.open();
    QList<QVariantList> rows;
    // Every row is copied in full. A query of 3 rows and 2 columns gives 3 lists of 2 values; a
    // query with no rows gives an empty list.
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.value(r, c);
        rows << row;
    }
    return rows;
}

// The first column of the first row, or an invalid QVariant when the query yields no rows. A row
// with no columns also gives an invalid value, through QList::value's default.
inline QVariant scalar(db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    const QList<QVariantList> rows = rowsOf(db, sql, values);
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

// A staff row with the columns most tests need.
struct Staff
{
    int cdauxsan = 0;
    int nridedis = 0;
    QString nmauxsan;
    QString nome;
    QString controle = QStringLiteral("A");
    QString bloqueado = QStringLiteral("0");
    QString cdatisan = QStringLiteral("OPE");
    // Left as an invalid QVariant unless a test sets it, and bound as it stands in insertStaff.
    QVariant codUsuarioGrupo;
};

// Writes s into zk740006 one field per column. nmauxsan fills the :login placeholder and cdatisan
// fills :perfil.
inline void insertStaff(db::Database &db, const Staff &s)
{
    execSql(db,
            QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Nome, Controle, Bloqueado, cdatisan, "
                           "CodUsuarioGrupo) values (:c, :d, :login, :nome, :controle, :bloqueado, :perfil, :grupo)"),
            {{QStringLiteral("c"), s.cdauxsan},
             {QStringLiteral("d"), s.nridedis},
             {QStringLiteral("login"), s.nmauxsan},
             {QStringLiteral("nome"), s.nome},
             {QStringLiteral("controle"), s.controle},
             {QStringLiteral("bloqueado"), s.bloqueado},
             {QStringLiteral("perfil"), s.cdatisan},
             {QStringLiteral("grupo"), s.codUsuarioGrupo}});
}

inline void insertGroup(db::Database &db, int code, const QString &name, const QString &inactive = QStringLiteral("NAO"))
{
    execSql(db, QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, ind_inativo) values (:c, :n, :i)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), name}, {QStringLiteral("i"), inactive}});
}

// The group's rights row for the form whose Tag is tag (the catalogue's row, or a new one).
inline void insertRights(db::Database &db, int group, int tag, const QString &inserir, const QString &alterar,
                         const QString &excluir, const QString &consultar = QStringLiteral("SIM"))
{
    // min() returns a row even when no form matches, so a tag with no form comes back as a null
    // value rather than as no row. The isNull check below relies on this.
    QVariant form = scalar(db, QStringLiteral("select min(CodFormulario) from formulario where Tag = :t"),
                           {{QStringLiteral("t"), tag}});
    if (form.isNull()) {
        // A new form takes the tag itself as its code: tag 42 gives CodFormulario 42.
        form = tag;
        execSql(db, QStringLiteral("insert into formulario (CodFormulario, Nome, Tag) values (:f, :n, :t)"),
                {{QStringLiteral("f"), form}, {QStringLiteral("n"), QStringLiteral("form")}, {QStringLiteral("t"), tag}});
    }
    // The rights key is tag * 100 + group: tag 3 and group 7 give 307. Calling this twice for the
    // same pair builds the same key again. Visualizar is always 'SIM'.
    execSql(db,
            QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Inserir, "
                           "Alterar, Excluir, Consultar, Visualizar) values (:k, :g, :f, :i, :a, :e, :c, 'SIM')"),
            {{QStringLiteral("k"), tag * 100 + group},
             {QStringLiteral("g"), group},
             {QStringLiteral("f"), form},
             {QStringLiteral("i"), inserir},
             {QStringLiteral("a"), alterar},
             {QStringLiteral("e"), excluir},
             {QStringLiteral("c"), consultar}});
}

// Logs a user in as the login would: code, name, district, regional text and profile.
inline void logIn(int cdauxsan, const QString &nmauxsan, const QString &nridedis, const QString &regional,
                  const QString &cdatisan = QStringLiteral("ADM"), const QString &group = {})
{
    // Reset first, so fields this function does not set start from what resetSession leaves rather
    // than from an earlier test.
    framework::resetSession();
    framework::Session &s = framework::session();
    // The code is stored twice, as text in vCdauxsan and as an int in vCdauxsan2. The profile
    // likewise fills both vCdatisan and vCdatisan2.
    s.vCdauxsan = QString::number(cdauxsan);
    s.vCdauxsan2 = cdauxsan;
    s.vNmauxsan = nmauxsan;
    s.vNridedis = nridedis;
    s.vRegional = regional;
    s.vCdatisan = cdatisan;
    s.vCdatisan2 = cdatisan;
    s.vCodUsuarioGrupo = group;
    // Every login gets the same survey title, whatever the arguments.
    s.vTituloInquerito = QStringLiteral("Inquerito:12 - INQUÉRITO 2024");
}

// Clicks the tool bar button of action.
inline void clickAction(QWidget *screen, const QString &actionName)
{
    // On failure, the ASSERT_ macros return only from this void helper, so the click is skipped.
    // The calling test keeps running unless it checks HasFatalFailure.
    auto *action = screen->findChild<QAction *>(actionName);
    ASSERT_NE(action, nullptr) << actionName.toStdString();
    // Uses the tool bar that findChild returns. An action placed on a different tool bar is
    // reported as not on the tool bar.
    auto *bar = screen->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    QWidget *button = bar->widgetForAction(action);
    ASSERT_NE(button, nullptr) << actionName.toStdString() << " is not on the tool bar";
    // A disabled button counts as a failure here, not as a click that silently does nothing. Use
    // actionEnabled to test that state.
    ASSERT_TRUE(button->isEnabled()) << actionName.toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

// False when the action is missing, which is also recorded as a non-fatal failure, or when it is
// disabled. It reads the action's own state, not its button's.
inline bool actionEnabled(QWidget *screen, const QString &actionName)
{
    auto *action = screen->findChild<QAction *>(actionName);
    EXPECT_NE(action, nullptr) << actionName.toStdString();
    return action && action->isEnabled();
}

// Each test on a fresh database of the engine it is given, logged in as a central user.
class StaffDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The database must exist before the session and the recorder, so DbTest::SetUp runs
        // first.
        DbTest::SetUp();
        logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
              QStringLiteral("SUP"));
        recorder = std::make_unique<MessageRecorder>();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the recorder goes first, then the session is reset, then the database
        // is dropped.
        recorder.reset();
        framework::resetSession();
        DbTest::TearDown();
    }

    std::unique_ptr<MessageRecorder> recorder;
};

// The same on SQLite only, for what does not depend on the engine.
class StaffSqliteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Always SQLite under the default alias, with no test parameter, so no isolation level is
        // ever set.
        m_db = TestDatabase::sqlite();
        logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
              QStringLiteral("SUP"));
        recorder = std::make_unique<MessageRecorder>();
    }
    void TearDown() override
    {
        recorder.reset();
        framework::resetSession();
        m_db.reset();
    }

    // Valid only between SetUp and TearDown, while m_db holds a database.
    db::Database &db() { return m_db->db(); }

    std::unique_ptr<MessageRecorder> recorder;

private:
    std::unique_ptr<TestDatabase> m_db;
};

} // namespace vetra::test
