#pragma once
// "121 - Cadastro de perfil de usuário.": the access profiles (UsuarioGrupo), their rights per
// form (UsuarioGrupoFrm over the catalogue formulario), and a try-out of a profile's rights on
// the main menu.

#include "platform/ui/Screen.h"
#include "framework/FormRights.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace vetra::ui
namespace vetra::shell {
class MenuRightsTarget;
}

class TfrmPerfil : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 121;

    // menu is what the menu test switches; by default the session's main window when it
    // implements MenuRightsTarget. Without one the test buttons stay disabled.
    explicit TfrmPerfil(QWidget *parent = nullptr, vetra::shell::MenuRightsTarget *menu = nullptr);
    ~TfrmPerfil() override;

    vetra::db::Query &qryUsuarioGrupo() { return *m_qryUsuarioGrupo; }
    vetra::db::Query &qryUsuarioGrupoFrm() { return *m_qryUsuarioGrupoFrm; }
    vetra::db::Query &qryFormulario() { return *m_qryFormulario; }
    vetra::ui::DatasetActions &datasetActions() { return *m_actions; }
    QTabWidget *pageControl() const { return m_pages; }

    // Closing puts the logged-in user's rights back when the menu test changed them.
    void done(int result) override;

private:
    void buildLayout();
    void openProfiles(bool empty);
    void profileChanged();
    void rightsRowChanged();

    void actNovoExecute();
    void actAlterarExecute();
    void actExcluirExecute();
    void actAtualizarExecute();
    void actGravarExecute();
    void actCancelarExecute();

    void lstModulosClick();
    void btnIncluirFormularioClick();
    void btnExcluirFormularioClick();
    void btnTestarMenuClick();
    void btnVoltarMenuClick();

    bool nameTaken(const QString &name);
    void save(bool inserting);
    // The chosen module's digit; 0 when none is chosen.
    int moduleDigit() const;
    // The current profile's code; 0 when there is none.
    int profileCode();
    void openRights(int profile, int module);
    void openForms(int module);
    void info(const QString &text);

    vetra::framework::FormRights m_rights;
    vetra::shell::MenuRightsTarget *m_menu;
    bool m_menuTested = false;

    std::unique_ptr<vetra::db::Query> m_qryUsuarioGrupo;
    std::unique_ptr<vetra::db::Query> m_qryUsuarioGrupoFrm;
    std::unique_ptr<vetra::db::Query> m_qryFormulario;
    std::unique_ptr<vetra::db::Query> m_qryAuxiliar;
    vetra::ui::DatasetActions *m_actions;
    QAction *actImprimir;
    QAction *actSair;
    QToolBar *m_toolBar;
    QTabWidget *m_pages;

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
