/*
 * Seeds a new database with demo accounts and campaigns. install() first checks the
 * supervisor-code setting in Parametro. Only when that setting is missing does it write the
 * setting, insert every account of accounts() whose code is free, all with one shared password
 * hash, and add the campaigns. All of this runs in one transaction that is committed at the end.
 * The exists helper backs each of these checks.
 */
#include "shell/startup/DemoDeployment.h"

#include "registers/records/StaffPassword.h"
#include "shell/startup/TfrmIdentUsu.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QRandomGenerator>

namespace vetra::shell {

using vetra::registers::StaffPassword;

namespace {

// The supervisor profile of db/115_formulario.sql: every right on every form.
constexpr int kEveryRightGroup = 1;

// Runs the query and answers whether it returned any row. The parameter is bound only when name is
// non-empty, so a query without placeholders passes an empty name and value.
bool exists(db::Database &db, const QString &sql, const QString &name, const QVariant &value)
{
    db::Query q(db);
    q.setSql(sql);
    if (!name.isEmpty())
        q.bind(name, value);
    q.open();
    return !q.isEmpty();
}

} // namespace

int DemoDeployment::supervisorCode()
{
    return 9999;
}

const QList<DemoDeployment::Account> &DemoDeployment::accounts()
{
    // Built once on the first call and kept afterwards. For d of 3 the loop gives code 3001,
    // nridedis 3000, unit 3, name "USUARIO DEMO 3000" and profile ADM; odd districts get ADM and
    // even ones OPE. That makes eleven accounts in all.
    static const QList<Account> list = [] {
        QList<Account> all{{supervisorCode(), 0, 0, QStringLiteral("SUPERVISOR CENTRAL"), QStringLiteral("SUP")}};
        for (int d = 1; d <= 9; ++d) {
            all.append({d * 1000 + 1, d * 1000, d, QStringLiteral("USUARIO DEMO %1").arg(d * 1000),
                        d % 2 ? QStringLiteral("ADM") : QStringLiteral("OPE")});
        }
        all.append({9100, 0, 10, QStringLiteral("LABORATORIO KOLVA DEMO"), QStringLiteral("ADM")});
        return all;
    }();
    return list;
}

QString DemoDeployment::generatePassword()
{
    // No 0/O or 1/I: the password is read off a terminal and typed.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 10; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

bool DemoDeployment::install(db::Database &db, const QString &password)
{
    // An existing setting means the installation was already deployed, so nothing is written and
    // the answer is false.
    if (exists(db, QStringLiteral("select 1 from Parametro where nome_parametro = :pnome"), QStringLiteral("pnome"),
               TfrmIdentUsu::supervisorParameter()))
        return false;
    // What the login's upper-case field turns the typed password into.
    const QString hash = StaffPassword::hash(password.toUpper());
    db::Transaction tx(db);
    db::Query insert(db);
    insert.setSql(QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:pnome, :pvalor)"));
    insert.bind(QStringLiteral("pnome"), TfrmIdentUsu::supervisorParameter());
    insert.bind(QStringLiteral("pvalor"), QString::number(supervisorCode()));
    insert.exec();

    db::Query user(db);
    // Prepared once and rebound for each account. The name fills both nmauxsan and Nome, while
    // Controle and Bloqueado take fixed literals.
    user.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, Nome, tpvinsan, nridedis, Distrito, cdatisan, "
                               "cdsensan, Controle, Bloqueado, CodUsuarioGrupo, InseridoEm) values (:pcod, :pnome, "
                               ":pnome, :pvinculo, :pdistrito, :punidade, :pperfil, :psenha, 'A', '0', :pgrupo, :pem)"));
    for (const Account &a : accounts()) {
        // A code already present is skipped, so an existing user keeps its row and its password.
        if (exists(db, QStringLiteral("select 1 from zk740006 where cdauxsan = :pcod"), QStringLiteral("pcod"), a.cdauxsan))
            continue;
        user.bind(QStringLiteral("pcod"), a.cdauxsan);
        user.bind(QStringLiteral("pnome"), a.nmauxsan);
        user.bind(QStringLiteral("pvinculo"), QStringLiteral("EFETIVO"));
        user.bind(QStringLiteral("pdistrito"), a.nridedis);
        user.bind(QStringLiteral("punidade"), a.distrito);
        user.bind(QStringLiteral("pperfil"), a.cdatisan);
        user.bind(QStringLiteral("psenha"), hash);
        user.bind(QStringLiteral("pgrupo"), kEveryRightGroup);
        user.bind(QStringLiteral("pem"), QDateTime::currentDateTime());
        user.exec();
    }
    // Runs before the commit, so the campaigns are committed together with the accounts.
    installCampaigns(db);
    tx.commit();
    return true;
}

bool DemoDeployment::installCampaigns(db::Database &db)
{
    const int year = QDate::currentDate().year();
    bool added = false;
    db::Transaction tx(db);
    // Each table gets its row only when it holds no row at all. added becomes true if either
    // insert ran.
    if (!exists(db, QStringLiteral("select 1 from zk740040"), {}, {})) {
        db::Query q(db);
        q.setSql(QStringLiteral("insert into zk740040 (numinca, descinca, dtinicioinca, dtfiminca, anoReferencia) "
                                "values (1, :pdesc, :pinicio, :pfim, :pano)"));
        q.bind(QStringLiteral("pdesc"), QStringLiteral("INQUERITO CANINO %1").arg(year));
        q.bind(QStringLiteral("pinicio"), QDate(year, 1, 1));
        q.bind(QStringLiteral("pfim"), QDate(year, 12, 31));
        q.bind(QStringLiteral("pano"), QString::number(year));
        q.exec();
        added = true;
    }
    if (!exists(db, QStringLiteral("select 1 from zk740050"), {}, {})) {
        db::Query q(db);
        // The operation points at inquiry number 1 and runs from March 1 to November 30 of the
        // current year.
        q.setSql(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                                "values (1, :pdesc, :pinicio, :pfim, 1)"));
        q.bind(QStringLiteral("pdesc"), QStringLiteral("OPERACAO DE INSETICIDA %1").arg(year));
        q.bind(QStringLiteral("pinicio"), QDate(year, 3, 1));
        q.bind(QStringLiteral("pfim"), QDate(year, 11, 30));
        q.exec();
        added = true;
    }
    tx.commit();
    return added;
}

} // namespace vetra::shell
