/*
 * Runs the incident register over the intercorrencia table: a single page with the fields above a
 * grid on the same query, opened with its rows listed. checkRecord requires a name and a status.
 * fillRecord hands the four audit column names, the server time and the session's user code to
 * AuditColumns::stamp. afterSave and showSaveError report the outcome of a save. actExcluirExecute
 * checks use in zk740051, asks for confirmation, drops any pending edit and deletes by key through
 * deleteIncident before reopening the list.
 */
#include "spraying/catalogues/TfrmIntercorrencia.h"

#include "framework/AuditColumns.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/bulletins/SprayingCatalogues.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

const QString kKey = QStringLiteral("id_intercorrencia");

vetra::framework::ActionListScreen::Table intercorrenciaTable()
{
    // The audit columns have names of their own here: stamped by fillRecord().
    return {QStringLiteral("intercorrencia"),
            {kKey},
            kKey,
            {kKey, QStringLiteral("nome_intercorrencia"), QStringLiteral("desc_intercorrencia"), QStringLiteral("status"),
             QStringLiteral("inserido_por"), QStringLiteral("inserido_em"), QStringLiteral("modificado_por"),
             QStringLiteral("modificado_em")},
            {},
            kKey,
            false,
            {QStringLiteral("inserido_por"), QStringLiteral("inserido_em")}};
}

} // namespace

TfrmIntercorrencia::TfrmIntercorrencia(QWidget *parent)
    : ActionListScreen(formTag, intercorrenciaTable(), parent)
{
    setObjectName(QStringLiteral("frmIntercorrencia"));
    setWindowTitle(QStringLiteral("Intercorrência"));
    // Deleting an incident is refused with this message while a row of zk740051 holds its
    // id_intercorrencia.
    setInUse({{QStringLiteral("zk740051"), kKey,
               QStringLiteral("O registro não pode ser excluído pois já esta sendo usando em um boletim.")}});

    vetra::ui::DatasetActions &a = datasetActions();
    useControlShortcuts();
    // The register has no search of its own: the button is there and does nothing.
    actPesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    actPesquisar->setObjectName(QStringLiteral("actPesquisar"));
    actPesquisar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The action is added to the window, so Ctrl+P is caught here as well as on the tool bar.
    addAction(actPesquisar);
    actFechar()->setText(QStringLiteral("Sair"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       a.action(Action::First), a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last),
                       nullptr, actPesquisar, actFechar()});

    dbeCodigo = makeCodeEdit(QStringLiteral("dbeCodigo"), kKey);
    dbeNomeIntercorrencia = makeDbEdit(QStringLiteral("dbeNomeIntercorrencia"), QStringLiteral("nome_intercorrencia"), 80);
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), QStringLiteral("desc_intercorrencia"));
    dbmDescricao->setMaximumHeight(80);
    dbcStatus = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcStatus"));
    // The only two choices are the texts stored in status; the tooltip tells the user that only
    // "ATIVO" ones reach the bulletin form.
    dbcStatus->addItems({QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
    dbcStatus->bind(qryPrincipal(), QStringLiteral("status"));
    dbcStatus->setToolTip(QStringLiteral("Somente os registros com status ATIVO serão exibidos no formulário do boletim."));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsRegistro"));
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeCodigo)
        .row(QStringLiteral("Intecorrência:"), dbeNomeIntercorrencia)
        .row(QStringLiteral("Descrição da intercorrência:"), dbmDescricao)
        .row(QStringLiteral("Status:"), dbcStatus);
    layout->addLayout(form);
    dbgPrincipal = new vetra::ui::DbGrid(page);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setAccessibleName(QStringLiteral("Intercorrências"));
    // The grid shows the audit columns next to the name and description, but it has no status
    // column.
    dbgPrincipal->setColumns({{kKey, QStringLiteral("Código")},
                              {QStringLiteral("nome_intercorrencia"), QStringLiteral("Intercorrência")},
                              {QStringLiteral("desc_intercorrencia"), QStringLiteral("Descrição")},
                              {QStringLiteral("inserido_por"), QStringLiteral("Quem inseriu")},
                              {QStringLiteral("inserido_em"), QStringLiteral("Criação do registro")},
                              {QStringLiteral("modificado_por"), QStringLiteral("Quem modificou")},
                              {QStringLiteral("modificado_em"), QStringLiteral("modificado_em")}});
    // The grid and the fields share qryPrincipal, so moving in the grid changes the row the fields
    // edit.
    dbgPrincipal->bind(qryPrincipal());
    // Not a read-only list: Tab walks its cells before it leaves.
    dbgPrincipal->setTabKeyNavigation(true);
    layout->addWidget(dbgPrincipal, 1);
    pageControl()->addTab(page, QStringLiteral("Registro de tipos de intercorrências"));
    resize(720, 480);

    // Unlike the category register, this screen opens with its rows already listed.
    reopen();
}

QWidget *TfrmIntercorrencia::firstField() const
{
    return dbeNomeIntercorrencia;
}

bool TfrmIntercorrencia::checkRecord()
{
    vetra::db::Query &q = qryPrincipal();
    if (q.field(QStringLiteral("nome_intercorrencia")).asString().trimmed().isEmpty())
        return refuse(dbeNomeIntercorrencia, QStringLiteral("Falta preencher o nome da intercorrência."));
    // A status that is blank or only spaces is refused at the combo box.
    if (q.field(QStringLiteral("status")).asString().trimmed().isEmpty())
        return refuse(dbcStatus, QStringLiteral("Falta informar o status."));
    return true;
}

void TfrmIntercorrencia::fillRecord(bool inserting, const QDateTime &serverTime)
{
    vetra::db::Query &q = qryPrincipal();
    static const vetra::framework::AuditColumns::Names names{QStringLiteral("inserido_por"), QStringLiteral("inserido_em"),
                                                             QStringLiteral("modificado_por"),
                                                             QStringLiteral("modificado_em")};
    // inserting and the server time are passed straight to stamp, which receives the four column
    // names in the order insert-by, insert-at, modify-by, modify-at.
    vetra::framework::AuditColumns::stamp(q, inserting, serverTime, names, session().userCode());
}

void TfrmIntercorrencia::afterSave(bool)
{
    // The same message follows a save, whether it inserted or updated, because the flag is
    // ignored.
    info(QStringLiteral("Operação realizada com sucesso."));
}

void TfrmIntercorrencia::showSaveError(const std::exception &error)
{
    // The exception is turned into the message by saveFailureText, with "Erro ao tentar gravar."
    // given as its default text.
    vetra::ui::messages().error(vetra::db::saveFailureText(error, QStringLiteral("Erro ao tentar gravar.")), this);
}

void TfrmIntercorrencia::actExcluirExecute()
{
    vetra::db::Query &q = qryPrincipal();
    // About the stored row; a change being typed to it is dropped only once the delete is confirmed.
    if (!q.isEmpty() && deleteRefused())
        return;
    if (!vetra::ui::messages().confirm(QStringLiteral("Deseja realmente excluir este registro?"), this))
        return;
    // cancel runs before the emptiness test: dropping a row that is still being inserted can leave
    // the list empty, and that case ends with "Não há registro a ser excluído.".
    q.cancel();
    if (q.isEmpty()) {
        info(QStringLiteral("Não há registro a ser excluído."));
        return;
    }
    // The key is read from the current row after cancel, so it is the stored key that is deleted,
    // passed along with storedAsRead().
    vetra::spraying::deleteIncident(vetra::db::mainConnection(), q.value(q.row(), q.fieldIndex(kKey)), storedAsRead());
    // The list is reopened so the deleted row goes away before the success message is shown.
    reopen();
    info(QStringLiteral("Registro excluído com sucesso."));
}
