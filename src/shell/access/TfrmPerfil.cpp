/*
 * Profile register: a master-detail screen over UsuarioGrupo, with UsuarioGrupoFrm rights rows as
 * its detail. The Perfil tab edits the profile. The configuration tab lists modules; choosing one
 * loads that module's forms into the combo and the profile's rights for it into the grid, where
 * rights rows are added or deleted. The summary tab lets a supervisor apply the profile's rights
 * to the live main menu and put the user's own back. Moving or reopening the master resets the
 * module choice and empties the grid, except while m_saving is set during a save. Closing the
 * screen restores the menu if a test left it changed.
 */
#include "shell/access/TfrmPerfil.h"
#include "platform/db/DbError.h"

#include "framework/FormBuilder.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "shell/access/MenuRights.h"
#include "shell/records/AccessProfiles.h"
#include "framework/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::shell::AccessProfiles;
using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// The alias of the database m_qryFormulario opens on.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString sim = QStringLiteral("SIM");
const QString nao = QStringLiteral("NAO");

vetra::framework::MasterDetailScreen::Table profileTable()
{
    return {QStringLiteral("UsuarioGrupo"),
            {QStringLiteral("CodUsuarioGrupo")},
            QStringLiteral("CodUsuarioGrupo"),
            {QStringLiteral("CodUsuarioGrupo"), QStringLiteral("Nome"), QStringLiteral("Descricao"), QStringLiteral("ind_inativo")},
            {},
            QStringLiteral("CodUsuarioGrupo"),
            true};
}

// The rights rows of the profile, numbered over the whole table.
vetra::framework::MasterDetailScreen::Detail rightsDetail()
{
    return {QStringLiteral("qryUsuarioGrupoFrm"),
            {QStringLiteral("UsuarioGrupoFrm"),
             {QStringLiteral("CodUsuarioGrupoFrm")},
             QStringLiteral("CodUsuarioGrupoFrm"),
             {QStringLiteral("CodUsuarioGrupoFrm"), QStringLiteral("CodUsuarioGrupo"), QStringLiteral("CodFormulario"),
              QStringLiteral("Inserir"), QStringLiteral("Alterar"), QStringLiteral("Excluir"), QStringLiteral("Consultar"),
              QStringLiteral("Visualizar")}},
            {{QStringLiteral("CodUsuarioGrupo"), QStringLiteral("CodUsuarioGrupo")}}};
}

QString flag(const QCheckBox *box)
{
    // Checked gives "SIM" and unchecked "NAO", the values rightsRowChanged reads back and
    // MenuRights compares with.
    return box->isChecked() ? sim : nao;
}

vetra::shell::MenuRightsTarget *sessionMenu()
{
    // Null when the session has no main window or it does not implement MenuRightsTarget; both
    // menu test buttons then stay disabled.
    return dynamic_cast<vetra::shell::MenuRightsTarget *>(session().frmMENU);
}

} // namespace

// A menu given by the caller takes precedence over the session's main window.
TfrmPerfil::TfrmPerfil(QWidget *parent, vetra::shell::MenuRightsTarget *menu)
    : MasterDetailScreen(formTag, profileTable(), parent)
    , m_menu(menu ? menu : sessionMenu())
    , m_qryFormulario(std::make_unique<Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmPerfil"));
    setWindowTitle(QStringLiteral("121 - Cadastro de perfil de usuário."));
    qryPrincipal().setObjectName(QStringLiteral("qryUsuarioGrupo"));
    m_qryFormulario->setObjectName(QStringLiteral("qryFormulario"));
    addDetail(rightsDetail());
    setNewRowOnEmptyList(true);
    setInUse({// Every staff row counts, inactive ones too.
              {QStringLiteral("zk740006"), QStringLiteral("CodUsuarioGrupo"),
               QStringLiteral("Este perfil já esta sendo usado por usuário cadastrado!")},
              {QStringLiteral("UsuarioGrupoFrm"), QStringLiteral("CodUsuarioGrupo"),
               QStringLiteral("Exclua primeiramente os formulários associado a este perfil!")}});

    // A new profile is in use until someone switches it off; the user register lists only those.
    qryPrincipal().setOnNewRecord([](Query &q) { q.field(QStringLiteral("ind_inativo")).setValue(nao); });

    useControlShortcuts();
    actImprimir = new QAction(QStringLiteral("Imprimir..."), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    buildLayout();

    // Both opening and scrolling the profile query reset the module and rights, so the grid never
    // shows another profile's rows.
    connect(&qryUsuarioGrupo(), &Query::afterOpen, this, [this] { profileChanged(); });
    connect(&qryUsuarioGrupo(), &Query::afterScroll, this, [this] { profileChanged(); });
    // Opening or scrolling the rights grid copies the current row's flags into the five check
    // boxes.
    connect(&qryUsuarioGrupoFrm(), &Query::afterOpen, this, [this] { rightsRowChanged(); });
    connect(&qryUsuarioGrupoFrm(), &Query::afterScroll, this, [this] { rightsRowChanged(); });

    // Opened last, after widgets and connections exist, so the first profileChanged finds
    // everything built.
    reopen();
}

TfrmPerfil::~TfrmPerfil() = default;

void TfrmPerfil::buildLayout()
{
    const vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, actImprimir,
                       actFechar()});
    QTabWidget *pages = pageControl();

    // "Perfil"
    Query &q = qryPrincipal();
    dbeCodUsuarioGrupo = makeField<vetra::ui::DbEdit>(QStringLiteral("dbeCodUsuarioGrupo"));
    dbeCodUsuarioGrupo->bind(q, QStringLiteral("CodUsuarioGrupo"));
    // The code field is read-only; users never type the key.
    dbeCodUsuarioGrupo->link().setReadOnly(true);
    dbeNome = makeField<vetra::ui::DbEdit>(QStringLiteral("dbeNome"));
    dbeNome->bind(q, QStringLiteral("Nome"));
    dbeNome->setUpperCase(true);
    dbeNome->setMaxLength(50);
    dbcDesabilitado = makeField<vetra::ui::DbCheckBox>(QStringLiteral("dbcDesabilitado"));
    dbcDesabilitado->setText(QStringLiteral("Desabilitado"));
    // The box writes "SIM" when checked and "NAO" when not into ind_inativo, the same values the
    // new-record default uses.
    dbcDesabilitado->setValues(sim, nao);
    dbcDesabilitado->bind(q, QStringLiteral("ind_inativo"));
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(q, QStringLiteral("Descricao"));

    auto *perfil = new QWidget;
    perfil->setObjectName(QStringLiteral("tbsPerfil"));
    auto *form = new QFormLayout(perfil);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código"), dbeCodUsuarioGrupo)
        .row(QStringLiteral("Nome"), dbeNome);
    form->addRow(QString(), dbcDesabilitado);
    vetra::framework::FormBuilder(form, this).row(QStringLiteral("Descrição"), dbmDescricao);
    pages->addTab(perfil, QStringLiteral("Perfil"));

    // "Configuração de formulários"
    lstModulos = makeField<QListWidget>(QStringLiteral("lstModulos"));
    // moduleDigit reads only the first character, so each item must start with a one-digit module
    // number: "3 - ..." gives module 3.
    lstModulos->addItems({QStringLiteral("1 - Dengue ( Pesquisa Larvária )"),
                          QStringLiteral("2 - Dengue( Tratamento Antivetorial )"),
                          QStringLiteral("3 - Leishmaniose ( Inquérito Canino )"),
                          QStringLiteral("4 - Leishmaniose ( Operação de inseticida )")});
    lstModulos->setMaximumHeight(90);
    // Reacts to any change of current row, keyboard included, not just mouse clicks.
    connect(lstModulos, &QListWidget::currentRowChanged, this, [this] { lstModulosClick(); });
    cbxFormulario = makeField<QComboBox>(QStringLiteral("cbxFormulario"));
    auto makeCheck = [this](const char *name, const QString &text) {
        auto *box = makeField<QCheckBox>(QString::fromLatin1(name));
        box->setText(text);
        // The boxes start checked, so a right added before any grid row is shown grants all five
        // flags.
        box->setChecked(true);
        return box;
    };
    chkVisualizar = makeCheck("chkVisualizar", QStringLiteral("Visualizar"));
    chkInserir = makeCheck("chkInserir", QStringLiteral("Inserir"));
    chkAlterar = makeCheck("chkAlterar", QStringLiteral("Alterar"));
    chkExcluir = makeCheck("chkExcluir", QStringLiteral("Excluir"));
    chkConsultar = makeCheck("chkConsultar", QStringLiteral("Consultar"));
    btnIncluirFormulario = makeButton(QStringLiteral("btnIncluirFormulario"), QStringLiteral("Incluir Formulário"));
    btnExcluirFormulario = makeButton(QStringLiteral("btnExcluirFormulario"), QStringLiteral("Excluir formulário"));
    // Set once from the screen's rights when the layout is built.
    btnIncluirFormulario->setEnabled(rights().inserir);
    btnExcluirFormulario->setEnabled(rights().excluir);
    connect(btnIncluirFormulario, &QPushButton::clicked, this, [this] { btnIncluirFormularioClick(); });
    connect(btnExcluirFormulario, &QPushButton::clicked, this, [this] { btnExcluirFormularioClick(); });
    dbgFormularios = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgFormularios"), QStringLiteral("Formulários do perfil"));
    dbgFormularios->setColumns({{QStringLiteral("TipoFrm"), QStringLiteral("Tipo")},
                                {QStringLiteral("CodFormulario"), QStringLiteral("Código")},
                                {QStringLiteral("nome"), QStringLiteral("nome")},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    dbgFormularios->bind(qryUsuarioGrupoFrm());

    auto *config = new QWidget;
    config->setObjectName(QStringLiteral("tbsConfiguracao"));
    auto *grid = new QGridLayout(config);
    grid->addWidget(makeLabel(QStringLiteral("Módulos:"), lstModulos), 0, 0);
    grid->addWidget(lstModulos, 1, 0, 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("Formulário:"), cbxFormulario), 2, 0);
    grid->addWidget(cbxFormulario, 3, 0, 1, 2);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *box : {chkVisualizar, chkInserir, chkAlterar, chkExcluir, chkConsultar})
        checks->addWidget(box);
    checks->addStretch();
    grid->addLayout(checks, 4, 0, 1, 2);
    grid->addWidget(btnIncluirFormulario, 5, 0);
    grid->addWidget(btnExcluirFormulario, 5, 1);
    grid->addWidget(dbgFormularios, 6, 0, 1, 2);
    grid->setRowStretch(6, 1);
    pages->addTab(config, QStringLiteral("Configuração de formulários"));

    // "Resumo de configuração"
    lblNomePerfil = new QLabel(this);
    lblNomePerfil->setObjectName(QStringLiteral("lblNomePerfil"));
    btnTestarMenu = makeButton(QStringLiteral("btnTestarMenu"),
                               QStringLiteral("Testar confuguração de menu com o perfil que está sendo editado."));
    btnVoltarMenu = makeButton(QStringLiteral("btnVoltarMenu"), QStringLiteral("Voltar configurações do usuário logado."));
    // Trying a profile on the live menu is a supervisor's tool.
    const bool mayTest = m_menu && session().vCdatisan.trimmed() == QLatin1String("SUP");
    btnTestarMenu->setEnabled(mayTest);
    btnVoltarMenu->setEnabled(mayTest);
    connect(btnTestarMenu, &QPushButton::clicked, this, [this] { btnTestarMenuClick(); });
    connect(btnVoltarMenu, &QPushButton::clicked, this, [this] { btnVoltarMenuClick(); });

    auto *resumo = new QWidget;
    resumo->setObjectName(QStringLiteral("tbsResumo"));
    auto *box = new QVBoxLayout(resumo);
    box->addWidget(lblNomePerfil);
    box->addWidget(btnTestarMenu);
    box->addWidget(btnVoltarMenu);
    box->addStretch();
    pages->addTab(resumo, QStringLiteral("Resumo de configuração"));

    resize(720, 520);
}

void TfrmPerfil::profileChanged()
{
    // While a save moves or reopens the master, the module choice and grid are left alone so the
    // add-right flow can reload them afterwards.
    if (m_saving)
        return;
    {
        // Blocks the list's signal so clearing the selection does not run lstModulosClick.
        const QSignalBlocker blocker(lstModulos);
        lstModulos->setCurrentRow(-1);
    }
    m_qryFormulario->close();
    cbxFormulario->clear();
    // Empties the grid and clears the form combo until a module is chosen again.
    openRights(0, 0);
    Query &q = qryUsuarioGrupo();
    // The label is blank on an empty list; a profile being inserted shows its typed name.
    lblNomePerfil->setText(q.isEmpty() && !q.isEditing() ? QString() : q.field(QStringLiteral("Nome")).asString());
}

void TfrmPerfil::rightsRowChanged()
{
    Query &g = qryUsuarioGrupoFrm();
    // With no rights row, the check boxes keep their current state.
    if (g.isEmpty())
        return;
    const std::pair<QCheckBox *, const char *> boxes[] = {{chkVisualizar, "Visualizar"}, {chkInserir, "Inserir"},
                                                          {chkAlterar, "Alterar"},       {chkExcluir, "Excluir"},
                                                          {chkConsultar, "Consultar"}};
    for (const auto &[box, column] : boxes)
        box->setChecked(g.field(QString::fromLatin1(column)).asString().trimmed() == sim);
}

QWidget *TfrmPerfil::firstField() const
{
    return dbeNome;
}

// Cancelar keeps the list as it is.
void TfrmPerfil::actCancelarExecute()
{
    // Cancels only the master row; the rights grid is not touched.
    qryUsuarioGrupo().cancel();
}

void TfrmPerfil::actGravarExecute()
{
    // m_saving returns to false when this scope ends, even if the base save throws.
    const QScopedValueRollback saving(m_saving, true);
    MasterDetailScreen::actGravarExecute();
}

bool TfrmPerfil::checkRecord()
{
    Query &q = qryUsuarioGrupo();
    const QString name = q.field(QStringLiteral("Nome")).asString().trimmed();
    if (name.isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta preencher o nome do perfil!"));
    // A new profile may not take a name in use; renaming onto one is allowed.
    if (q.state() == Query::State::Insert && nameTaken(name))
        return refuse(dbeNome, QStringLiteral("Já existe um registro com o mesmo nome!\rOperação cancelada!"));
    return true;
}

bool TfrmPerfil::nameTaken(const QString &name)
{
    return AccessProfiles::nameTaken(qryAuxiliar().database(), name);
}

void TfrmPerfil::showSaveError(const std::exception &error)
{
    // The fallback text is used when saveFailureText has nothing more specific for the error.
    info(vetra::db::saveFailureText(error, QStringLiteral("Erro ao processar operação, tente novamente!\rOperação camcelada!")));
}

void TfrmPerfil::afterSave(bool inserted)
{
    info(inserted ? QStringLiteral("Registro inserido con sucesso!") : QStringLiteral("Registro alterado con sucesso!"));
}

void TfrmPerfil::actExcluirExecute()
{
    // An unsaved or absent profile gives code 0 and skips the in-use check before the
    // confirmation.
    const int code = profileCode();
    if (code != 0 && deleteRefused())
        return;
    if (!vetra::ui::messages().confirmCancel(QStringLiteral("Tem certeza que deseja excluir o perfil definitivamente?"),
                                             this))
        return;
    AccessProfiles::deleteProfile(qryAuxiliar().database(), code, storedAsRead());
    reopen();
    info(QStringLiteral("Operação realizada com sucesso!"));
}

int TfrmPerfil::moduleDigit() const
{
    const int row = lstModulos->currentRow();
    // No selected module gives 0, which callers treat as "nothing chosen".
    return row < 0 ? 0 : lstModulos->item(row)->text().left(1).toInt();
}

int TfrmPerfil::profileCode()
{
    Query &q = qryUsuarioGrupo();
    // 0 stands for no saved profile: the query is closed, empty or inserting a row not yet saved.
    if (!q.isOpen() || q.isEmpty() || q.state() == Query::State::Insert)
        return 0;
    return q.field(QStringLiteral("CodUsuarioGrupo")).asInt();
}

void TfrmPerfil::lstModulosClick()
{
    const int code = profileCode();
    const int module = moduleDigit();
    // Without a saved profile and a chosen module, nothing is loaded.
    if (code == 0 || module == 0)
        return;
    openForms(module);
    openRights(code, module);
}

void TfrmPerfil::openForms(int module)
{
    Query &f = *m_qryFormulario;
    AccessProfiles::openModuleForms(f, module);
    cbxFormulario->clear();
    const int key = f.fieldIndex(QStringLiteral("CodFormulario"));
    const int shown = f.fieldIndex(QStringLiteral("nome"));
    // The combo shows the form name and keeps CodFormulario as item data, which
    // btnIncluirFormularioClick reads.
    for (int r = 0; r < f.recordCount(); ++r)
        cbxFormulario->addItem(f.value(r, shown).toString(), f.value(r, key));
}

// Profile 0 opens the grid empty.
void TfrmPerfil::openRights(int profile, int module)
{
    AccessProfiles::openRights(qryUsuarioGrupoFrm(), profile, module);
}

void TfrmPerfil::btnIncluirFormularioClick()
{
    const int code = profileCode();
    const int module = moduleDigit();
    const QVariant form = cbxFormulario->currentData();
    // The combo's data is invalid when it is empty or has no current item.
    if (code == 0 || module == 0 || !form.isValid())
        return;
    Query &g = qryUsuarioGrupoFrm();
    const int column = g.fieldIndex(QStringLiteral("CodFormulario"));
    // Duplicates are checked against the rows now in the grid: this profile's rights in the chosen
    // module.
    for (int r = 0; r < g.recordCount(); ++r) {
        if (g.value(r, column).toInt() == form.toInt()) {
            refuse(cbxFormulario, QStringLiteral("Este formulário/Relatório já se encotra na lista para este perfil."));
            return;
        }
    }
    // A profile being changed is saved with its new rights row.
    if (isEditing() && !checkRecord())
        return;
    g.append();
    g.field(QStringLiteral("CodFormulario")).setValue(form);
    const std::pair<const char *, QCheckBox *> flags[] = {{"Inserir", chkInserir}, {"Alterar", chkAlterar},
                                                          {"Excluir", chkExcluir}, {"Consultar", chkConsultar},
                                                          {"Visualizar", chkVisualizar}};
    for (const auto &[name, box] : flags)
        g.field(QString::fromLatin1(name)).setValue(flag(box));
    g.post();
    bool saved = false;
    {
        const QScopedValueRollback saving(m_saving, true);
        // m_saving keeps profileChanged from clearing the module and grid while the save moves the
        // master.
        saved = save();
    }
    // Only after a successful save is the grid reloaded for the same profile and module.
    if (saved)
        openRights(code, module);
}

void TfrmPerfil::btnExcluirFormularioClick()
{
    // The user confirms before the grid is even checked for a row.
    if (!vetra::ui::messages().confirmCancel(QStringLiteral("Tem certeza que deseja excluir o registro definitivamente?"),
                                             this))
        return;
    Query &g = qryUsuarioGrupoFrm();
    if (!g.isOpen() || g.isEmpty()) {
        info(QStringLiteral("Formulário não encontrado!"));
        return;
    }
    try {
        // Deletes by the row's key and passes the row as it was read.
        AccessProfiles::deleteRight(qryAuxiliar().database(), g.field(QStringLiteral("CodUsuarioGrupoFrm")).asVariant(),
                                    vetra::db::AsRead::fromCurrentRow(g, AccessProfiles::rightColumns()));
        // A DbError skips this reload and leaves the grid as it was.
        openRights(profileCode(), moduleDigit());
    } catch (const vetra::db::DbError &e) {
        info(vetra::db::saveFailureText(e, QStringLiteral("Erro ao tentar excluir registro! Tente novamente.")));
    }
}

void TfrmPerfil::btnTestarMenuClick()
{
    const int code = profileCode();
    if (!m_menu || code == 0)
        return;
    // Reads the profile's saved rights from the database, not the grid, and applies them to the
    // live menu.
    vetra::shell::MenuRights::forGroup(qryAuxiliar().database(), code).applyTo(*m_menu);
    m_menuTested = true;
    // Pending events are processed before the click handler returns.
    QCoreApplication::processEvents();
}

void TfrmPerfil::btnVoltarMenuClick()
{
    if (!m_menu)
        return;
    m_menu->restoreUserRights();
    m_menuTested = false;
}

void TfrmPerfil::done(int result)
{
    if (m_menuTested && m_menu) {
        // Closing after a test puts the logged-in user's rights back, so the main menu does not
        // keep the tested profile's.
        m_menu->restoreUserRights();
        m_menuTested = false;
    }
    MasterDetailScreen::done(result);
}
