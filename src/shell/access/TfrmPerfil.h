#pragma once
// "121 - Cadastro de perfil de usuário.": the access profiles (UsuarioGrupo, the main query),
// their rights per form (UsuarioGrupoFrm over the catalogue formulario, the detail), and a
// try-out of a profile's rights on the main menu. A profile and its new rights rows are saved
// in one transaction.

#include "framework/MasterDetailScreen.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui
namespace vetra::shell {
class MenuRightsTarget;
}

class TfrmPerfil : public vetra::framework::MasterDetailScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 121;

    // menu is what the menu test switches; by default the session's main window when it
    // implements MenuRightsTarget. Without one the test buttons stay disabled.
    explicit TfrmPerfil(QWidget *parent = nullptr, vetra::shell::MenuRightsTarget *menu = nullptr);
    ~TfrmPerfil() override;

    vetra::db::Query &qryUsuarioGrupo() { return qryPrincipal(); }
    vetra::db::Query &qryUsuarioGrupoFrm() { return detailQuery(0); }
    vetra::db::Query &qryFormulario() { return *m_qryFormulario; }

    // Closing puts the logged-in user's rights back when the menu test changed them.
    void done(int result) override;

protected:
    QWidget *firstField() const override;
    void actExcluirExecute() override;
    void actCancelarExecute() override;
    void actGravarExecute() override;
    bool checkRecord() override;
    int keyAttempts() const override { return boundedKeyAttempts; }
    void showSaveError(const std::exception &error) override;
    void afterSave(bool inserted) override;

private:
    void buildLayout();
    void profileChanged();
    void rightsRowChanged();

    void lstModulosClick();
    void btnIncluirFormularioClick();
    void btnExcluirFormularioClick();
    void btnTestarMenuClick();
    void btnVoltarMenuClick();

    bool nameTaken(const QString &name);
    // The chosen module's digit; 0 when none is chosen.
    int moduleDigit() const;
    // The current profile's code; 0 when there is none.
    int profileCode();
    void openRights(int profile, int module);
    void openForms(int module);

    vetra::shell::MenuRightsTarget *m_menu;
    bool m_menuTested = false;
    // A save posts the profile: that is no move to another profile.
    bool m_saving = false;

    std::unique_ptr<vetra::db::Query> m_qryFormulario;
    QAction *actImprimir;

    vetra::ui::DbEdit *dbeCodUsuarioGrupo;
    vetra::ui::DbEdit *dbeNome;
    vetra::ui::DbCheckBox *dbcDesabilitado;
    vetra::ui::DbMemo *dbmDescricao;

    QListWidget *lstModulos;
    QComboBox *cbxFormulario;
    QCheckBox *chkVisualizar;
    QCheckBox *chkInserir;
    QCheckBox *chkAlterar;
    QCheckBox *chkExcluir;
    QCheckBox *chkConsultar;
    QPushButton *btnIncluirFormulario;
    QPushButton *btnExcluirFormulario;
    vetra::ui::DbGrid *dbgFormularios;

    QLabel *lblNomePerfil;
    QPushButton *btnTestarMenu;
    QPushButton *btnVoltarMenu;
};
