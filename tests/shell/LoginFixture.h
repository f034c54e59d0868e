#pragma once
// Drives the login and the module selection as a user does: real widgets, focus moves between
// the fields (the exit handlers run on them), typed password, clicked buttons.

#include "support/StaffFixture.h"

#include "framework/Session.h"
#include "registers/records/staff/StaffPassword.h"
#include "shell/startup/TfrmIdentUsu.h"
#include "shell/startup/TfrmModulos.h"

#include "platform/ui/TDBLookUpEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace vetra::test {

// A user row as the login reads it; the password stored as the register stores it.
struct LoginUser
{
    int cdauxsan = 0;
    int nridedis = 0;
    QString nmauxsan;
    QString password;
    QString cdatisan = QStringLiteral("ADM");
    QString bloqueado = QStringLiteral("0");
    QString controle = QStringLiteral("A");
    QVariant distrito;
    QVariant grupo = 1;
};

inline void insertLoginUser(db::Database &db, const LoginUser &u)
{
    execSql(db,
            QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, tpvinsan, cdatisan, cdsensan, Bloqueado, "
                           "Controle, Distrito, CodUsuarioGrupo) values (:c, :d, :n, 'EFETIVO', :p, :s, :b, :ctl, :dist, :g)"),
            {{QStringLiteral("c"), u.cdauxsan},
             {QStringLiteral("d"), u.nridedis},
             {QStringLiteral("n"), u.nmauxsan},
             {QStringLiteral("p"), u.cdatisan},
             {QStringLiteral("s"), registers::StaffPassword::hash(u.password)},
             {QStringLiteral("b"), u.bloqueado},
             {QStringLiteral("ctl"), u.controle},
             {QStringLiteral("dist"), u.distrito},
             {QStringLiteral("g"), u.grupo}});
}

inline void setSupervisorCode(db::Database &db, const QString &code)
{
    execSql(db, QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:n, :v)"),
            {{QStringLiteral("n"), TfrmIdentUsu::supervisorParameter()}, {QStringLiteral("v"), code}});
}

// Focus moves only count in the active window.
inline void showActive(QDialog &dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// District row (by its first four characters), then the name: leaving each field runs its exit
// handler, as with the mouse. An empty name leaves the name list without a choice.
inline void chooseUser(TfrmIdentUsu &login, const QString &district, const QString &name)
{
    login.cbxDsidedis->setFocus();
    for (int i = 0; i < login.cbxDsidedis->count(); ++i) {
        if (login.cbxDsidedis->itemText(i).startsWith(district))
            login.cbxDsidedis->setCurrentIndex(i);
    }
    login.dbcNomeUser->setFocus(); // leaves the district list: the names are read
    login.dbcNomeUser->setCurrentIndex(login.dbcNomeUser->findText(name));
    login.mkeCdsensan->setFocus(); // leaves the name list: the code lookup runs
}

inline void typePassword(TfrmIdentUsu &login, const QString &password)
{
    login.mkeCdsensan->setFocus();
    login.mkeCdsensan->clear();
    typeText(login.mkeCdsensan, password);
}

// What the module selection shown by a successful login does: accept (as its OK would,
// without choosing), choose the canine inquiry and press OK, or leave through "Sair".
enum class ModulesAnswer { Accept, CanineInquiry, Sair };

// Clicks OK; a module selection that appears is answered. Answers whether it appeared. The
// watch lives only as long as the click, so it never answers a later dialog.
inline bool clickOk(TfrmIdentUsu &login, ModulesAnswer answer = ModulesAnswer::Accept)
{
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *modulos = qobject_cast<TfrmModulos *>(QApplication::activeModalWidget());
        if (!modulos || !modulos->isVisible())
            return;
        watch.stop();
        shown = true;
        if (answer == ModulesAnswer::Accept) {
            modulos->accept();
        } else if (answer == ModulesAnswer::CanineInquiry) {
            auto *radio = modulos->findChild<QRadioButton *>(QStringLiteral("rdgModulo2_0"));
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            QTest::mouseClick(modulos->bitAtualizar, Qt::LeftButton);
        } else {
            QTest::mouseClick(modulos->bitSair, Qt::LeftButton);
        }
    });
    watch.start(10);
    QTest::mouseClick(login.bitOk, Qt::LeftButton);
    return shown;
}

} // namespace vetra::test
