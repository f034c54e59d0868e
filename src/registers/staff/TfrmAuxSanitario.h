#pragma once
// "ZK740053   -   Agente Sanitário": the short register of a district's staff in zk740006
// (number, name, bond, profile, password), keyed by district and number. A district user
// works on the rows of the own district; only a supervisor ("SUP") chooses the district and
// gives or takes the supervisor profile. Those rules are checked again when saving.
// The password is stored as a hash and never read back: in change mode an empty password
// keeps the stored one. Excluding an agent marks the row inactive (Controle "E").

#include "framework/ModeButtonScreen.h"
#include "shell/records/StaffAccounts.h"

#include <optional>

class QComboBox;
class QLineEdit;
class TDBLookUpEdit;

class TfrmAuxSanitario : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 14;

    explicit TfrmAuxSanitario(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    void DesabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void keyExit() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;

private:
    static bool isSupervisor();
    static int ownDistrict();
    // The code of the chosen district; throws vetra::ui::ConversionError when none is chosen.
    int districtCode() const;
    void restoreDistrict();
    // The profile stored for the row of the key, or none when the active row does not exist.
    std::optional<QString> storedProfile();
    // The supervisor-only rules for the open mode, against what is stored.
    bool supervisorRulesAllow(const QString &storedProfile);
    // Change and exclusion: the active row exists and the supervisor rules allow touching it;
    // otherwise the user is told why and false comes back.
    static QStringList agentColumns();
    bool storedRowMayChange();
    void cbbCdatisanChosen();
    // The fields as a row (the password hashed when one was typed).
    vetra::shell::StaffAccounts::Agent typedAgent();

    QComboBox *cbxDsidedis;
    QLineEdit *edtCdauxsan;
    TDBLookUpEdit *dleNmauxsan;
    QComboBox *cbbTpvinsan;
    QComboBox *cbbCdatisan;
    QLineEdit *mkeCdsensan;
};
