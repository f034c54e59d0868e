/*
 * Builds the accounts a new installation starts with, plus the demo data. install() writes the
 * supervisor-code setting, then the supervisor, then the administrator. Each account goes through
 * insertAccount, which skips taken codes and hashes the upper-cased password. installDemoAccounts
 * and installCampaigns are separate calls with transactions of their own. Profiles, accounts and
 * campaigns are stored through AccessProfiles, StaffAccounts and CampaignLists.
 */
#include "shell/startup/Deployment.h"

#include "registers/records/campaigns/CampaignLists.h"
#include "registers/records/staff/CentralSupervisor.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/records/AccessProfiles.h"
#include "shell/records/StaffAccounts.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QRandomGenerator>

namespace vetra::shell {

using vetra::registers::CampaignLists;
using vetra::registers::CentralSupervisor;
using vetra::registers::StaffPassword;

namespace {

// The supervisor profile of db/115_formulario.sql: every right on every form.
constexpr int kEveryRightGroup = 1;

// The administrator's profile: every flag on the user register and the profile register, no
// other form.
int installAdministratorProfile(db::Database &db)
{
    // Creates a new profile and grants every flag on the two named forms. It answers the new
    // profile's number, which becomes the account's group.
    const int group = AccessProfiles::createProfile(db, QStringLiteral("ADMINISTRADOR"),
                                                    QStringLiteral("Perfil com acesso aos cadastros de usuário e de perfil"),
                                                    QDateTime::currentDateTime());
    AccessProfiles::grantEveryRight(db, group, {QStringLiteral("TfrmUsuario"), QStringLiteral("TfrmPerfil")});
    return group;
}

// Inserts the account unless its code is taken; answers whether it did.
bool insertAccount(db::Database &db, const Deployment::Account &a, const QString &password, int group)
{
    // Checked first, so a taken code leaves the existing account untouched and the caller can
    // leave it out of the created list.
    if (StaffAccounts::codeTaken(db, a.cdauxsan))
        return false;
    StaffAccounts::DeploymentAccount account;
    account.cdauxsan = a.cdauxsan;
    account.nmauxsan = a.nmauxsan;
    account.tpvinsan = QStringLiteral("EFETIVO");
    account.nridedis = a.nridedis;
    account.distrito = a.distrito;
    account.cdatisan = a.cdatisan;
    // What the login's upper-case field turns the typed password into.
    account.passwordHash = StaffPassword::hash(password.toUpper());
    account.group = group;
    account.insertedAt = QDateTime::currentDateTime();
    StaffAccounts::insertDeploymentAccount(db, account);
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
    // Built once. d of 4 gives code 4001, nridedis 4000, unit 4, name "USUARIO DEMO 4000" and
    // profile OPE, since even districts are OPE. The laboratory user comes last, with code 9100
    // and nridedis 0.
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
    // A configured supervisor means an earlier install ran, so the list comes back empty and
    // nothing is written.
    if (CentralSupervisor::isConfigured(db))
        return {};
    db::Transaction tx(db, db::Transaction::takesLocks);
    CentralSupervisor::configure(db, QString::number(supervisorCode()));

    QList<Created> created;
    const Account &supervisor = centralAccounts().at(0);
    const QString supervisorPassword = generatePassword();
    // The supervisor is listed only when it was actually inserted, so its password is reported
    // only then.
    if (insertAccount(db, supervisor, supervisorPassword, kEveryRightGroup))
        created.append({supervisor, supervisorPassword});

    const Account &administrator = centralAccounts().at(1);
    // An empty administratorPassword is replaced by a generated one, and that one is reported in
    // created.
    const QString password = administratorPassword.isEmpty() ? generatePassword() : administratorPassword;
    // Checked here, not left to insertAccount, because the profile argument is built before
    // insertAccount's own check runs. A taken code therefore gets no extra profile.
    if (!StaffAccounts::codeTaken(db, administrator.cdauxsan)) {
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
        // A password is drawn for every account, even one whose code is taken; in that case the
        // password is dropped.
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
    db::Transaction tx(db);
    // Both helpers run before the answer is formed, so a filled inquiry table does not keep the
    // operation from being added.
    const bool inquiry = CampaignLists::addFirstInquiry(db, QStringLiteral("INQUERITO CANINO %1").arg(year),
                                                        QDate(year, 1, 1), QDate(year, 12, 31));
    // The whole year, so the districts can key in a spraying day whenever the demo runs.
    const bool operation = CampaignLists::addFirstOperation(db, QStringLiteral("OPERACAO DE INSETICIDA %1").arg(year),
                                                            QDate(year, 1, 1), QDate(year, 12, 31));
    tx.commit();
    return inquiry || operation;
}

} // namespace vetra::shell
