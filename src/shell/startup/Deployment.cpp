#include "shell/startup/Deployment.h"

#include "registers/records/StaffPassword.h"
#include "shell/startup/TfrmIdentUsu.h"

#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QRandomGenerator>

namespace vetra::shell {

using vetra::registers::StaffPassword;

namespace {

// The supervisor profile of db/115_formulario.sql: every right on every form.
constexpr int kEveryRightGroup = 1;

bool exists(db::Database &db, const QString &sql, const QString &name, const QVariant &value)
{
    db::Query q(db);
    q.setSql(sql);
    if (!name.isEmpty())
        q.bind(name, value);
    q.open();
    return !q.isEmpty();
}

// The administrator's profile: every flag on the user register and the profile register, no
// other form.
int installAdministratorProfile(db::Database &db)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 group = db::insertWithNextKey(
        db, QStringLiteral("UsuarioGrupo"), {}, [&] { return db::readHighestKey(db, QStringLiteral("select max(CodUsuarioGrupo) from UsuarioGrupo")); },
        [&](qint64 key) {
            db::Query q(db);
            q.setSql(QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, Descricao, InseridoEm, ind_inativo) "
                                    "values (:pcod, :pnome, :pdescricao, :pem, 'NAO')"));
            q.bind(QStringLiteral("pcod"), key);
            q.bind(QStringLiteral("pnome"), QStringLiteral("ADMINISTRADOR"));
            q.bind(QStringLiteral("pdescricao"), QStringLiteral("Perfil com acesso aos cadastros de usuário e de perfil"));
            q.bind(QStringLiteral("pem"), now);
            q.exec();
        });

    db::Query forms(db);
    forms.setSql(QStringLiteral("select CodFormulario, TipoFrm from formulario "
                                "where NomeReal = :pusuario or NomeReal = :pperfil order by CodFormulario"));
    forms.bind(QStringLiteral("pusuario"), QStringLiteral("TfrmUsuario"));
    forms.bind(QStringLiteral("pperfil"), QStringLiteral("TfrmPerfil"));
    forms.open();
    for (forms.first(); !forms.eof(); forms.next()) {
        db::insertWithNextKey(
            db, QStringLiteral("UsuarioGrupoFrm"), {}, [&] { return db::readHighestKey(db, QStringLiteral("select max(CodUsuarioGrupoFrm) from UsuarioGrupoFrm")); },
            [&](qint64 key) {
                db::Query q(db);
                q.setSql(QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, "
                                        "Inserir, Alterar, Excluir, Consultar, Visualizar, TipoFrm) values (:pcod, :pgrupo, "
                                        ":pform, 'SIM', 'SIM', 'SIM', 'SIM', 'SIM', :ptipo)"));
                q.bind(QStringLiteral("pcod"), key);
                q.bind(QStringLiteral("pgrupo"), group);
                q.bind(QStringLiteral("pform"), forms.field(QStringLiteral("CodFormulario")).asInt());
                q.bind(QStringLiteral("ptipo"), forms.field(QStringLiteral("TipoFrm")).asString());
                q.exec();
            });
    }
    return int(group);
}

// Inserts the account unless its code is taken; answers whether it did.
bool insertAccount(db::Database &db, const Deployment::Account &a, const QString &password, int group)
{
    if (exists(db, QStringLiteral("select 1 from zk740006 where cdauxsan = :pcod"), QStringLiteral("pcod"), a.cdauxsan))
        return false;
    db::Query user(db);
    user.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, Nome, tpvinsan, nridedis, Distrito, cdatisan, "
                               "cdsensan, Controle, Bloqueado, CodUsuarioGrupo, InseridoEm) values (:pcod, :pnome, "
                               ":pnome, :pvinculo, :pdistrito, :punidade, :pperfil, :psenha, 'A', '0', :pgrupo, :pem)"));
    user.bind(QStringLiteral("pcod"), a.cdauxsan);
    user.bind(QStringLiteral("pnome"), a.nmauxsan);
    user.bind(QStringLiteral("pvinculo"), QStringLiteral("EFETIVO"));
    user.bind(QStringLiteral("pdistrito"), a.nridedis);
    user.bind(QStringLiteral("punidade"), a.distrito);
    user.bind(QStringLiteral("pperfil"), a.cdatisan);
    // What the login's upper-case field turns the typed password into.
    user.bind(QStringLiteral("psenha"), StaffPassword::hash(password.toUpper()));
    user.bind(QStringLiteral("pgrupo"), group);
    user.bind(QStringLiteral("pem"), QDateTime::currentDateTime());
    user.exec();
    return true;
}

} // namespace

int Deployment::supervisorCode()
{
    return 9999;
}

int Deployment::administratorCode()
{
    return 9998;
}

const QList<Deployment::Account> &Deployment::centralAccounts()
{
    static const QList<Account> list{
        {supervisorCode(), 0, 0, QStringLiteral("SUPERVISOR CENTRAL"), QStringLiteral("SUP")},
        {administratorCode(), 0, 0, QStringLiteral("ADMINISTRADOR CENTRAL"), QStringLiteral("ADM")},
    };
    return list;
}

const QList<Deployment::Account> &Deployment::demoAccounts()
{
    static const QList<Account> list = [] {
        QList<Account> all;
        for (int d = 1; d <= 9; ++d) {
            all.append({d * 1000 + 1, d * 1000, d, QStringLiteral("USUARIO DEMO %1").arg(d * 1000),
                        d % 2 ? QStringLiteral("ADM") : QStringLiteral("OPE")});
        }
        all.append({9100, 0, 10, QStringLiteral("LABORATORIO KOLVA DEMO"), QStringLiteral("ADM")});
        return all;
    }();
    return list;
}

QString Deployment::generatePassword()
{
    // No 0/O or 1/I: the password is read off a terminal and typed.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 10; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

QList<Deployment::Created> Deployment::install(db::Database &db, const QString &administratorPassword)
{
    if (exists(db, QStringLiteral("select 1 from Parametro where nome_parametro = :pnome"), QStringLiteral("pnome"),
               TfrmIdentUsu::supervisorParameter()))
        return {};
    db::Transaction tx(db, db::Transaction::takesLocks);
    db::Query insert(db);
    insert.setSql(QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:pnome, :pvalor)"));
    insert.bind(QStringLiteral("pnome"), TfrmIdentUsu::supervisorParameter());
    insert.bind(QStringLiteral("pvalor"), QString::number(supervisorCode()));
    insert.exec();

    QList<Created> created;
    const Account &supervisor = centralAccounts().at(0);
    const QString supervisorPassword = generatePassword();
    if (insertAccount(db, supervisor, supervisorPassword, kEveryRightGroup))
        created.append({supervisor, supervisorPassword});

    const Account &administrator = centralAccounts().at(1);
    const QString password = administratorPassword.isEmpty() ? generatePassword() : administratorPassword;
    if (!exists(db, QStringLiteral("select 1 from zk740006 where cdauxsan = :pcod"), QStringLiteral("pcod"),
                administrator.cdauxsan)) {
        insertAccount(db, administrator, password, installAdministratorProfile(db));
        created.append({administrator, password});
    }
    tx.commit();
    return created;
}

QList<Deployment::Created> Deployment::installDemoAccounts(db::Database &db)
{
    QList<Created> created;
    db::Transaction tx(db);
    for (const Account &a : demoAccounts()) {
        const QString password = generatePassword();
        if (insertAccount(db, a, password, kEveryRightGroup))
            created.append({a, password});
    }
    tx.commit();
    return created;
}

bool Deployment::installCampaigns(db::Database &db)
{
    const int year = QDate::currentDate().year();
    bool added = false;
    db::Transaction tx(db);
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
        q.setSql(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                                "values (1, :pdesc, :pinicio, :pfim, 1)"));
        q.bind(QStringLiteral("pdesc"), QStringLiteral("OPERACAO DE INSETICIDA %1").arg(year));
        // The whole year, so the districts can key in a spraying day whenever the demo runs.
        q.bind(QStringLiteral("pinicio"), QDate(year, 1, 1));
        q.bind(QStringLiteral("pfim"), QDate(year, 12, 31));
        q.exec();
        added = true;
    }
    tx.commit();
    return added;
}

} // namespace vetra::shell
