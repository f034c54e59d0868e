#pragma once
// "Cadastro de Usuário" (602): every person the system knows and the program's users, table
// zk740006. A member of the action-list family with its own checks: the district rules, the
// duplicate checks of new rows, the lowest free code, the derived unit and profile text, the
// password kept only as a hash, and inactivation ("Usuário inativo") instead of deletion.

#include "framework/ActionListScreen.h"
#include "shell/records/StaffAccounts.h"

#include <QVariantMap>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vetra::ui {
class DbCheckBox;
class DbComboBox;
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmUsuario : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 602;

    // The signature screen of the current row (its issue plugs it in): the row's district code,
    // staff code and login name.
    using SignatureScreen = std::function<void(QWidget *parent, int nridedis, int cdauxsan, const QString &nmauxsan)>;
    static void setSignatureScreen(SignatureScreen screen);

    explicit TfrmUsuario(QWidget *parent = nullptr);
    ~TfrmUsuario() override;

    // Sets the district box to the user's own unit.
    void actConfugura_dblDistrito();
    // The pages' colour and the blinking "Usuário Bloqueado" of an inactive row.
    void actTrabalhandoCor();
    // One tick of the blinking label's timer.
    void tmrPiscaTimer();

    // The current row's columns by name, for the individual report.
    QVariantMap currentRow();

protected:
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    bool mayDropPending() override;
    QWidget *firstField() const override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actCancelarExecute() override;

    bool checkRecord() override;
    bool confirmChange() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    // The lowest positive code that no row of any district uses.
    qint64 newKey() override;
    int keyAttempts() const override;
    void saveFailed() override;
    void afterSave(bool inserted) override;

private:
    void buildPrincipal();
    void buildComplementares();
    void openLookups();
    void actConsultarExecute();
    void actImprimirExecute(bool datesEnabled);
    void actRelatorioIndividualExecute();
    void bitInserirAssinaturaClick();
    bool isDuplicate(vetra::shell::StaffAccounts::UniqueColumn column, const QString &value);
    // Only an "ADM" or "SUP" user sets a row's access profile, and never on the own row.
    bool mayChangeGroup();
    void followState();

    std::unique_ptr<vetra::db::Query> qryDistrito;
    std::unique_ptr<vetra::db::Query> qryEmpresa;
    std::unique_ptr<vetra::db::Query> qryCargo;
    std::unique_ptr<vetra::db::Query> qryUsuarioGrupo;
    std::unique_ptr<vetra::db::Query> qryConselho;
    std::unique_ptr<vetra::db::Query> qryTipoLogradouro;
    std::unique_ptr<vetra::db::Query> qryLotacao;

    QAction *actConsultar;
    QAction *actImprimir;
    QAction *actUsuarioAgenteCadastrado;
    QAction *actRelatorioIndividual;
    QAction *actAjuda;

    // Page "Principal"
    vetra::ui::DbEdit *dbeCdauxsan;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbEdit *dbeApelido;
    vetra::ui::DbComboBox *dbcSexo;
    vetra::ui::DbEdit *dbeDataNascimento;
    vetra::ui::DbEdit *dbeBM;
    vetra::ui::DbEdit *dbeCI;
    vetra::ui::DbEdit *dbeOrgaoEspeditor;
    vetra::ui::DbEdit *dbeCPF;
    vetra::ui::DbEdit *dbePIS;
    vetra::ui::DbEdit *dbeCtps;
    vetra::ui::DbEdit *dbeTelefone1;
    vetra::ui::DbEdit *dbeTelefone2;
    vetra::ui::DbEdit *dbeCEP;
    AddressFields m_address;
    vetra::ui::DbEdit *dbeReferenciaEndereco;
    QLabel *lblBloqueado1;

    // Page "Dados Complementares"
    QComboBox *dblDistrito;
    vetra::ui::DbLookupCombo *dblEmpresa;
    vetra::ui::DbLookupCombo *dblCargo;
    vetra::ui::DbLookupCombo *dblUsuarioGrupo;
    vetra::ui::DbLookupCombo *dblLotacao;
    vetra::ui::DbEdit *dbeDtEntrada;
    vetra::ui::DbComboBox *dbcEscolaridade;
    vetra::ui::DbEdit *dbeCodigoConselho;
    vetra::ui::DbLookupCombo *dblConselho;
    vetra::ui::DbEdit *dbeNmauxsan;
    QLineEdit *edtSenha;
    vetra::ui::DbEdit *dbeDtSaida;
    vetra::ui::DbCheckBox *dbcBloqueado;
    vetra::ui::DbCheckBox *dbcControle;
    QPushButton *bitInserirAssinatura;
    QLabel *lblBloqueado2;

    QWidget *tbsPrincipal;
    QWidget *tbsDadosComplementares;
    QTimer *tmrPisca;
    // The password typed for the save under way, given back when the save fails.
    QString m_typedPassword;
};
