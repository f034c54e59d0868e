#include "shell/access/TfrmPerfil.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "shell/access/MenuRights.h"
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
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString sim = QStringLiteral("SIM");
const QString nao = QStringLiteral("NAO");

const QString profileColumns = QStringLiteral(
    "select CodUsuarioGrupo, Nome, Descricao, InseridoPor, InseridoEm, ModificadoPor, ModificadoEm, ind_inativo");

QString flag(const QCheckBox *box)
{
    return box->isChecked() ? sim : nao;
}

vetra::shell::MenuRightsTarget *sessionMenu()
{
    return dynamic_cast<vetra::shell::MenuRightsTarget *>(session().frmMENU);
}

} // namespace

TfrmPerfil::TfrmPerfil(QWidget *parent, vetra::shell::MenuRightsTarget *menu)
    : vetra::ui::Screen(parent)
    , m_rights(vetra::framework::FormRights::forForm(formTag))
    , m_menu(menu ? menu : sessionMenu())
    , m_qryUsuarioGrupo(std::make_unique<Query>(mainAlias))
    , m_qryUsuarioGrupoFrm(std::make_unique<Query>(mainAlias))
    , m_qryFormulario(std::make_unique<Query>(mainAlias))
    , m_qryAuxiliar(std::make_unique<Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmPerfil"));
    setWindowTitle(QStringLiteral("121 - Cadastro de perfil de usuário."));
    m_qryUsuarioGrupo->setObjectName(QStringLiteral("qryUsuarioGrupo"));
    m_qryUsuarioGrupoFrm->setObjectName(QStringLiteral("qryUsuarioGrupoFrm"));
    m_qryFormulario->setObjectName(QStringLiteral("qryFormulario"));
    m_qryAuxiliar->setObjectName(QStringLiteral("qryAuxiliar"));

    // updUsuarioGrupo
    m_qryUsuarioGrupo->setInsertSql(QStringLiteral(
        "insert into UsuarioGrupo (CodUsuarioGrupo, Nome, Descricao, InseridoPor, InseridoEm, ModificadoPor, "
        "ModificadoEm, ind_inativo) values (:CodUsuarioGrupo, :Nome, :Descricao, :InseridoPor, :InseridoEm, "
        ":ModificadoPor, :ModificadoEm, :ind_inativo)"));
    m_qryUsuarioGrupo->setModifySql(QStringLiteral(
        "update UsuarioGrupo set CodUsuarioGrupo = :CodUsuarioGrupo, Nome = :Nome, Descricao = :Descricao, "
        "InseridoPor = :InseridoPor, InseridoEm = :InseridoEm, ModificadoPor = :ModificadoPor, "
        "ModificadoEm = :ModificadoEm, ind_inativo = :ind_inativo where CodUsuarioGrupo = :OLD_CodUsuarioGrupo"));
    m_qryUsuarioGrupo->setDeleteSql(
        QStringLiteral("delete from UsuarioGrupo where CodUsuarioGrupo = :OLD_CodUsuarioGrupo"));
    // A new profile is in use until someone switches it off; the user register lists only those.
    m_qryUsuarioGrupo->setOnNewRecord([](Query &q) { q.field(QStringLiteral("ind_inativo")).setValue(nao); });

    m_actions = new vetra::ui::DatasetActions(*m_qryUsuarioGrupo, this);
    m_actions->setHandler(Action::New, [this] { actNovoExecute(); });
    m_actions->setHandler(Action::Edit, [this] { actAlterarExecute(); });
    m_actions->setHandler(Action::Delete, [this] { actExcluirExecute(); });
    m_actions->setHandler(Action::Refresh, [this] { actAtualizarExecute(); });
    m_actions->setHandler(Action::Post, [this] { actGravarExecute(); });
    m_actions->setHandler(Action::Cancel, [this] { actCancelarExecute(); });
    m_actions->setAllowed(Action::New, m_rights.inserir);
    m_actions->setAllowed(Action::Edit, m_rights.alterar);
    m_actions->setAllowed(Action::Delete, m_rights.excluir);
    const std::pair<Action, QKeySequence> keys[] = {
        {Action::New, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {Action::Edit, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {Action::Delete, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {Action::Refresh, QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {Action::Post, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return)},
        {Action::Cancel, QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {Action::First, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {Action::Prior, QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {Action::Next, QKeySequence(Qt::CTRL | Qt::Key_Right)},
        {Action::Last, QKeySequence(Qt::CTRL | Qt::Key_End)},
    };
    for (const auto &[which, key] : keys)
        m_actions->action(which)->setShortcut(key);

    actImprimir = new QAction(QStringLiteral("Imprimir..."), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actSair = new QAction(QStringLiteral("Sair"), this);
    actSair->setObjectName(QStringLiteral("actSair"));
    actSair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actSair, &QAction::triggered, this, [this] { reject(); });

    buildLayout();

    connect(m_qryUsuarioGrupo.get(), &Query::afterOpen, this, [this] { profileChanged(); });
    connect(m_qryUsuarioGrupo.get(), &Query::afterScroll, this, [this] { profileChanged(); });
    connect(m_qryUsuarioGrupoFrm.get(), &Query::afterOpen, this, [this] { rightsRowChanged(); });
    connect(m_qryUsuarioGrupoFrm.get(), &Query::afterScroll, this, [this] { rightsRowChanged(); });

    openProfiles(false);
}

TfrmPerfil::~TfrmPerfil() = default;

void TfrmPerfil::buildLayout()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const vetra::ui::DatasetActions &a = *m_actions;
    m_toolBar->addActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                           a.action(Action::Refresh)});
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.action(Action::Post), a.action(Action::Cancel)});
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.action(Action::First), a.action(Action::Prior), a.action(Action::Next),
                           a.action(Action::Last)});
    m_toolBar->addSeparator();
    m_toolBar->addActions({actImprimir, actSair});

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    // "Perfil"
    Query &q = *m_qryUsuarioGrupo;
    dbeCodUsuarioGrupo = makeField<vetra::ui::DbEdit>(QStringLiteral("dbeCodUsuarioGrupo"));
    dbeCodUsuarioGrupo->bind(q, QStringLiteral("CodUsuarioGrupo"));
    dbeCodUsuarioGrupo->link().setReadOnly(true);
    dbeNome = makeField<vetra::ui::DbEdit>(QStringLiteral("dbeNome"));
    dbeNome->bind(q, QStringLiteral("Nome"));
    dbeNome->setUpperCase(true);
    dbeNome->setMaxLength(50);
    dbcDesabilitado = makeField<vetra::ui::DbCheckBox>(QStringLiteral("dbcDesabilitado"));
    dbcDesabilitado->setText(QStringLiteral("Desabilitado"));
    dbcDesabilitado->setValues(sim, nao);
    dbcDesabilitado->bind(q, QStringLiteral("ind_inativo"));
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(q, QStringLiteral("Descricao"));

    auto *perfil = new QWidget;
    perfil->setObjectName(QStringLiteral("tbsPerfil"));
    auto *form = new QFormLayout(perfil);
    form->addRow(makeLabel(QStringLiteral("Código"), dbeCodUsuarioGrupo), dbeCodUsuarioGrupo);
    form->addRow(makeLabel(QStringLiteral("Nome"), dbeNome), dbeNome);
    form->addRow(QString(), dbcDesabilitado);
    form->addRow(makeLabel(QStringLiteral("Descrição"), dbmDescricao), dbmDescricao);
    m_pages->addTab(perfil, QStringLiteral("Perfil"));

    // "Configuração de formulários"
    lstModulos = makeField<QListWidget>(QStringLiteral("lstModulos"));
    lstModulos->addItems({QStringLiteral("1 - Dengue ( Pesquisa Larvária )"),
                          QStringLiteral("2 - Dengue( Tratamento Antivetorial )"),
                          QStringLiteral("3 - Leishmaniose ( Inquérito Canino )"),
                          QStringLiteral("4 - Leishmaniose ( Operação de inseticida )")});
    lstModulos->setMaximumHeight(90);
    connect(lstModulos, &QListWidget::currentRowChanged, this, [this] { lstModulosClick(); });
    cbxFormulario = makeField<QComboBox>(QStringLiteral("cbxFormulario"));
    auto makeCheck = [this](const char *name, const QString &text) {
        auto *box = makeField<QCheckBox>(QString::fromLatin1(name));
        box->setText(text);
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
    btnIncluirFormulario->setEnabled(m_rights.inserir);
    btnExcluirFormulario->setEnabled(m_rights.excluir);
    connect(btnIncluirFormulario, &QPushButton::clicked, this, [this] { btnIncluirFormularioClick(); });
    connect(btnExcluirFormulario, &QPushButton::clicked, this, [this] { btnExcluirFormularioClick(); });
    dbgFormularios = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgFormularios"), QStringLiteral("Formulários do perfil"));
    dbgFormularios->setColumns({{QStringLiteral("TipoFrm"), QStringLiteral("Tipo")},
                                {QStringLiteral("CodFormulario"), QStringLiteral("Código")},
                                {QStringLiteral("nome"), QStringLiteral("nome")},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    dbgFormularios->bind(*m_qryUsuarioGrupoFrm);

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
    m_pages->addTab(config, QStringLiteral("Configuração de formulários"));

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
    m_pages->addTab(resumo, QStringLiteral("Resumo de configuração"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pages, 1);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    resize(720, 520);
}

void TfrmPerfil::openProfiles(bool empty)
{
    Query &q = *m_qryUsuarioGrupo;
    q.close();
    q.clear();
    q.add(profileColumns);
    q.add(QStringLiteral("from UsuarioGrupo"));
    q.add(empty ? QStringLiteral("where 1=2") : QStringLiteral("order by CodUsuarioGrupo"));
    q.open();
}

void TfrmPerfil::profileChanged()
{
    {
        const QSignalBlocker blocker(lstModulos);
        lstModulos->setCurrentRow(-1);
    }
    m_qryFormulario->close();
    cbxFormulario->clear();
    openRights(0, 0);
    Query &q = *m_qryUsuarioGrupo;
    lblNomePerfil->setText(q.isEmpty() && !q.isEditing() ? QString() : q.field(QStringLiteral("Nome")).asString());
}

void TfrmPerfil::rightsRowChanged()
{
    Query &g = *m_qryUsuarioGrupoFrm;
    if (g.isEmpty())
        return;
    const std::pair<QCheckBox *, const char *> boxes[] = {{chkVisualizar, "Visualizar"}, {chkInserir, "Inserir"},
                                                          {chkAlterar, "Alterar"},       {chkExcluir, "Excluir"},
                                                          {chkConsultar, "Consultar"}};
    for (const auto &[box, column] : boxes)
        box->setChecked(g.field(QString::fromLatin1(column)).asString().trimmed() == sim);
}

void TfrmPerfil::actNovoExecute()
{
    openProfiles(true);
    m_qryUsuarioGrupo->append();
    dbeNome->setFocus();
}

void TfrmPerfil::actAlterarExecute()
{
    m_qryUsuarioGrupo->edit();
    dbeNome->setFocus();
}

void TfrmPerfil::actCancelarExecute()
{
    m_qryUsuarioGrupo->cancel();
}

void TfrmPerfil::actAtualizarExecute()
{
    openProfiles(false);
}

void TfrmPerfil::actGravarExecute()
{
    Query &q = *m_qryUsuarioGrupo;
    if (!q.isEditing())
        return;
    const bool inserting = q.state() == Query::State::Insert;
    const QString name = q.field(QStringLiteral("Nome")).asString().trimmed();
    if (name.isEmpty()) {
        info(QStringLiteral("Falta preencher o nome do perfil!"));
        return;
    }
    // A new profile may not take a name in use; renaming onto one is allowed.
    if (inserting && nameTaken(name)) {
        info(QStringLiteral("Já existe um registro com o mesmo nome!\rOperação cancelada!"));
        return;
    }
    save(inserting);
}

bool TfrmPerfil::nameTaken(const QString &name)
{
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("select nome from UsuarioGrupo"));
    aux.add(QStringLiteral("where UPPER(nome) = UPPER(:pNome)"));
    aux.add(QStringLiteral("limit 1"));
    aux.bind(QStringLiteral("pNome"), name);
    aux.open();
    const bool taken = !aux.isEmpty();
    aux.close();
    return taken;
}

void TfrmPerfil::save(bool inserting)
{
    Query &q = *m_qryUsuarioGrupo;
    const int row = q.row();
    QVariantList typed;
    for (int c = 0; c < q.fieldCount(); ++c)
        typed << q.field(c).asVariant();
    try {
        vetra::db::Database &db = q.database();
        vetra::db::Transaction tx(db);
        const QDateTime now = db.serverNow();
        if (inserting) {
            vetra::db::lockTable(db, QStringLiteral("UsuarioGrupo"));
            Query &aux = *m_qryAuxiliar;
            aux.close();
            aux.clear();
            aux.add(QStringLiteral("select max(CodUsuarioGrupo) as valor from UsuarioGrupo"));
            aux.open();
            const qint64 next = aux.field(QStringLiteral("valor")).asInt64() + 1;
            aux.close();
            q.field(QStringLiteral("CodUsuarioGrupo")).setValue(next);
            q.field(QStringLiteral("InseridoEm")).setValue(now);
            q.field(QStringLiteral("InseridoPor")).setValue(session().userCode());
        } else {
            q.field(QStringLiteral("ModificadoEm")).setValue(now);
            q.field(QStringLiteral("ModificadoPor")).setValue(session().userCode());
        }
        q.post();
        q.applyUpdates();
        tx.commit();
        q.commitUpdates();
    } catch (const std::exception &) {
        // The transaction is rolled back; the user gets the typed row back to save again.
        q.cancelUpdates();
        if (inserting) {
            q.append();
        } else {
            q.moveTo(row);
            q.edit();
        }
        for (int c = 0; c < typed.size() && c < q.fieldCount(); ++c)
            q.field(c).setValue(typed.at(c));
        info(QStringLiteral("Erro ao processar operação, tente novamente!\rOperação camcelada!"));
        return;
    }
    info(inserting ? QStringLiteral("Registro inserido con sucesso!") : QStringLiteral("Registro alterado con sucesso!"));
}

void TfrmPerfil::actExcluirExecute()
{
    const int code = profileCode();
    if (code != 0) {
        // Every staff row counts, inactive ones too.
        const std::pair<const char *, const char *> checks[] = {
            {"select CodUsuarioGrupo from zk740006", "Este perfil já esta sendo usado por usuário cadastrado!"},
            {"select CodUsuarioGrupo from UsuarioGrupoFrm", "Exclua primeiramente os formulários associado a este perfil!"},
        };
        Query &aux = *m_qryAuxiliar;
        for (const auto &[select, refusal] : checks) {
            aux.close();
            aux.clear();
            aux.add(QString::fromLatin1(select));
            aux.add(QStringLiteral("where CodUsuarioGrupo = :pCodUsuarioGrupo"));
            aux.add(QStringLiteral("limit 1"));
            aux.bind(QStringLiteral("pCodUsuarioGrupo"), code);
            aux.open();
            const bool used = !aux.isEmpty();
            aux.close();
            if (used) {
                info(QString::fromUtf8(refusal));
                return;
            }
        }
    }
    if (!vetra::ui::messages().confirmCancel(QStringLiteral("Tem certeza que deseja excluir o perfil definitivamente?"),
                                             this))
        return;
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("delete from UsuarioGrupo"));
    aux.add(QStringLiteral("where CodUsuarioGrupo = :pCodUsuarioGrupo"));
    aux.bind(QStringLiteral("pCodUsuarioGrupo"), code);
    aux.exec();
    openProfiles(false);
    info(QStringLiteral("Operação realizada com sucesso!"));
}

int TfrmPerfil::moduleDigit() const
{
    const int row = lstModulos->currentRow();
    return row < 0 ? 0 : lstModulos->item(row)->text().left(1).toInt();
}

int TfrmPerfil::profileCode()
{
    Query &q = *m_qryUsuarioGrupo;
    if (!q.isOpen() || q.isEmpty() || q.state() == Query::State::Insert)
        return 0;
    return q.field(QStringLiteral("CodUsuarioGrupo")).asInt();
}

void TfrmPerfil::lstModulosClick()
{
    const int code = profileCode();
    const int module = moduleDigit();
    if (code == 0 || module == 0)
        return;
    openForms(module);
    openRights(code, module);
}

void TfrmPerfil::openForms(int module)
{
    Query &f = *m_qryFormulario;
    f.close();
    f.clear();
    f.add(QStringLiteral("select CodFormulario, NomeReal, CAST(Tag AS VARCHAR(4)) || '-' || Nome as nome, Tag,"));
    f.add(QStringLiteral("NomeAntigo, Descricao, TipoFrm"));
    f.add(QStringLiteral("from formulario"));
    f.add(QStringLiteral("where Modulo like :pModulo"));
    f.add(QStringLiteral("order by Tag, CodFormulario"));
    f.bind(QStringLiteral("pModulo"), QStringLiteral("%%1%").arg(module));
    f.open();
    cbxFormulario->clear();
    const int key = f.fieldIndex(QStringLiteral("CodFormulario"));
    const int shown = f.fieldIndex(QStringLiteral("nome"));
    for (int r = 0; r < f.recordCount(); ++r)
        cbxFormulario->addItem(f.value(r, shown).toString(), f.value(r, key));
}

// Profile 0 opens the grid empty.
void TfrmPerfil::openRights(int profile, int module)
{
    Query &g = *m_qryUsuarioGrupoFrm;
    g.close();
    g.clear();
    g.add(QStringLiteral("select a.CodUsuarioGrupoFrm, a.CodUsuarioGrupo, a.CodFormulario, a.Inserir,"));
    g.add(QStringLiteral("a.Alterar, a.Excluir, a.Consultar, a.Visualizar, b.nome, b.descricao, b.TipoFrm"));
    g.add(QStringLiteral("from UsuarioGrupoFrm a"));
    g.add(QStringLiteral("left join formulario b on (a.CodFormulario = b.CodFormulario)"));
    if (profile == 0) {
        g.add(QStringLiteral("where 1=2"));
    } else {
        g.add(QStringLiteral("where a.CodUsuarioGrupo = :pCodUsuarioGrupo and b.Modulo like :pModulo"));
        g.add(QStringLiteral("order by b.Tag, a.CodUsuarioGrupoFrm"));
        g.bind(QStringLiteral("pCodUsuarioGrupo"), profile);
        g.bind(QStringLiteral("pModulo"), QStringLiteral("%%1%").arg(module));
    }
    g.open();
}

void TfrmPerfil::btnIncluirFormularioClick()
{
    const int code = profileCode();
    const int module = moduleDigit();
    const QVariant form = cbxFormulario->currentData();
    if (code == 0 || module == 0 || !form.isValid())
        return;
    Query &g = *m_qryUsuarioGrupoFrm;
    const int column = g.fieldIndex(QStringLiteral("CodFormulario"));
    for (int r = 0; r < g.recordCount(); ++r) {
        if (g.value(r, column).toInt() == form.toInt()) {
            info(QStringLiteral("Este formulário/Relatório já se encotra na lista para este perfil."));
            return;
        }
    }
    Query &aux = *m_qryAuxiliar;
    const auto readHighest = [&aux] {
        aux.close();
        aux.clear();
        aux.add(QStringLiteral("select max(CodUsuarioGrupoFrm) as valor from UsuarioGrupoFrm"));
        aux.open();
        const qint64 highest = aux.field(QStringLiteral("valor")).asInt64();
        aux.close();
        return highest;
    };
    const auto insert = [&, this](qint64 key) {
        aux.clear();
        aux.add(QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario,"));
        aux.add(QStringLiteral("Inserir, Alterar, Excluir, Consultar, Visualizar)"));
        aux.add(QStringLiteral("values (:pCodigo, :pCodUsuarioGrupo, :pCodFormulario,"));
        aux.add(QStringLiteral(":pInserir, :pAlterar, :pExcluir, :pConsultar, :pVisualizar)"));
        aux.bind(QStringLiteral("pCodigo"), key);
        aux.bind(QStringLiteral("pCodUsuarioGrupo"), code);
        aux.bind(QStringLiteral("pCodFormulario"), form);
        aux.bind(QStringLiteral("pInserir"), flag(chkInserir));
        aux.bind(QStringLiteral("pAlterar"), flag(chkAlterar));
        aux.bind(QStringLiteral("pExcluir"), flag(chkExcluir));
        aux.bind(QStringLiteral("pConsultar"), flag(chkConsultar));
        aux.bind(QStringLiteral("pVisualizar"), flag(chkVisualizar));
        aux.exec();
    };
    // Not guarded: an engine error reaches the application's error box.
    vetra::db::insertWithNextKey(aux.database(), QStringLiteral("UsuarioGrupoFrm"), {}, readHighest, insert);
    openRights(code, module);
    info(QStringLiteral("Registro alterado con sucesso!"));
}

void TfrmPerfil::btnExcluirFormularioClick()
{
    if (!vetra::ui::messages().confirmCancel(QStringLiteral("Tem certeza que deseja excluir o registro definitivamente?"),
                                             this))
        return;
    Query &g = *m_qryUsuarioGrupoFrm;
    if (!g.isOpen() || g.isEmpty()) {
        info(QStringLiteral("Formulário não encontrado!"));
        return;
    }
    try {
        Query &aux = *m_qryAuxiliar;
        aux.close();
        aux.clear();
        aux.add(QStringLiteral("delete from UsuarioGrupoFrm"));
        aux.add(QStringLiteral("where CodUsuarioGrupoFrm = :pCodUsuarioGrupoFrm"));
        aux.bind(QStringLiteral("pCodUsuarioGrupoFrm"), g.field(QStringLiteral("CodUsuarioGrupoFrm")).asVariant());
        aux.exec();
        openRights(profileCode(), moduleDigit());
    } catch (const std::exception &) {
        info(QStringLiteral("Erro ao tentar excluir registro! Tente novamente."));
    }
}

void TfrmPerfil::btnTestarMenuClick()
{
    const int code = profileCode();
    if (!m_menu || code == 0)
        return;
    vetra::shell::MenuRights::forGroup(m_qryAuxiliar->database(), code).applyTo(*m_menu);
    m_menuTested = true;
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
    Query &q = *m_qryUsuarioGrupo;
    if (q.isEditing())
        q.cancel();
    if (m_menuTested && m_menu) {
        m_menu->restoreUserRights();
        m_menuTested = false;
    }
    vetra::ui::Screen::done(result);
}

void TfrmPerfil::info(const QString &text)
{
    vetra::ui::messages().info(text, this);
}
