#pragma once
// "Identificação do Usuário": the login. District and name from lists, the password checked
// against the stored hash, the current or the history database; a central supervisor can open
// the session for a district user. A successful login shows the module selection before it
// closes. "Sair" and Esc set vSair and close it; the main window then ends the program.

#include "platform/ui/Screen.h"
#include "shell/records/StaffAccounts.h"

#include <QString>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDBLookUpEdit;

namespace vetra::db {
class Query;
}

// Not a screen family member: the login runs before any session exists, with its own supervisor and history paths.
class TfrmIdentUsu : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmIdentUsu(QWidget *parent = nullptr);
    ~TfrmIdentUsu() override;

    // The Parametro row holding the central supervisor's user code (a deployment setting).
    static QString supervisorParameter();
    // Its value; empty when the row is missing (then there is no supervisor path).
    static QString codigoSupervisorCentral();

    // 0 "Processamento", 1 "Pesquisa".
    int bancoIndex() const;
    // The name list's query.
    const vetra::db::Query &qryPrincipal() const { return *m_qryPrincipal; }
    // Whether the fields are red (a supervisor unlock is active).
    bool supervisorUnlockActive() const { return m_unlock; }

    void FormShow();
    void cbxDsidedisExit();
    void dbcNomeUserExit(QWidget *next);
    void edtCdauxsanExit(QWidget *next);
    void mkeCdsensanExit(QWidget *next);
    void bitOkClick();
    void bitSairClick();

    QComboBox *cbxDsidedis;
    QComboBox *dbcNomeUser;
    QLineEdit *mkeCdsensan;
    TDBLookUpEdit *dleNmauxsan;
    QLineEdit *edtCdauxsan;
    QComboBox *cbbCdatisan;
    QComboBox *cbbTpvinsan;
    QPushButton *bitOk;
    QPushButton *bitSair;
    QRadioButton *rdbProcessamento;
    QRadioButton *rdbPesquisa;
    QLabel *lblBanco;

protected:
    void firstShown() override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadDistricts();
    void focusMoved(QWidget *old, QWidget *now);
    void setUnlock(bool on);
    QString districtCode() const; // first four characters of the district row
    void ordinaryLogin();
    void supervisorLogin();
    // The staff row q stands on is not blocked and the typed password is its own; otherwise the
    // user is told (wrongPassword for a password that does not match) and false comes back.
    bool unblockedWithPassword(const vetra::shell::StaffAccounts::LoginRow &row, const QString &wrongPassword);
    void switchDatabase();

    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    QButtonGroup *m_banco;
    QString m_vSenhaUsuario; // stored hash of the user found by the code lookup
    bool m_unlock = false;
};
