/*
 * Maintenance screen for post-result notes in the informacaoPosResultado table. It is an
 * action-list screen whose dataset actions get names, captions and Ctrl shortcuts, with writes
 * limited to the laboratory, and one page holds the edit fields above a grid of all notes. Saving
 * goes through checkRecord (name and description required, name unique among the other notes) and
 * fillRecord (audit columns), after which reopenAfterSave reloads the list and returns to the
 * saved row. Deleting is refused while an exam uses the note; otherwise it asks for confirmation
 * and removes the note against the row as the list read it.
 */
#include "lab_results/notes/TfrmInformacaoPosResultado.h"

#include "framework/AuditColumns.h"
#include "framework/FormBuilder.h"
#include "platform/db/AsRead.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "lab_results/LabResultsScreens.h"
#include "lab_results/records/results/PostResultNotes.h"

#include <QAction>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QTabWidget>
#include <tuple>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// The key column is read for the duplicate check, for deletion and for relocating the row after a
// save.
const QString keyColumn = QStringLiteral("Id_informacaoPosResultado");

// The key column fills three slots on its own and is also one of the columns read. The insert
// audit columns appear both among the columns read and in the last list.
vetra::framework::ActionListScreen::Table notesTable()
{
    return {QStringLiteral("informacaoPosResultado"),
            {keyColumn},
            keyColumn,
            {keyColumn, QStringLiteral("Nome"), QStringLiteral("Descricao"), QStringLiteral("ind_inativo"),
             QStringLiteral("Inserido_Por"), QStringLiteral("Inserido_Em"), QStringLiteral("Modificado_Por"),
             QStringLiteral("Modificado_Em")},
            {},
            keyColumn,
            false,
            {QStringLiteral("Inserido_Por"), QStringLiteral("Inserido_Em")}};
}

} // namespace

TfrmInformacaoPosResultado::TfrmInformacaoPosResultado(QWidget *parent)
    : ActionListScreen(formTag, notesTable(), parent)
{
    setObjectName(QStringLiteral("frmInformacaoPosResultado"));
    setWindowTitle(QStringLiteral("635 - Informação pós-resultado de exame."));
    setToolTip(QStringLiteral("Informação pós-resultado de exame."));
    // An empty list opens straight onto a new row.
    setNewRowOnEmptyList(true);

    vetra::ui::DatasetActions &a = datasetActions();
    const QList<std::tuple<Action, const char *, QString>> named{
        {Action::New, "actAppend", QStringLiteral("Novo")},
        {Action::Edit, "actEdit", QStringLiteral("Alterar")},
        {Action::Delete, "actDelete", QStringLiteral("Excluir")},
        {Action::Refresh, "actRefresh", QStringLiteral("Atualizar")},
        {Action::Post, "actPost", QStringLiteral("Gravar")},
        {Action::Cancel, "actCancel", QStringLiteral("Cancelar")},
        {Action::First, "actFirst", QStringLiteral("Primeiro")},
        {Action::Prior, "actPrior", QStringLiteral("Anterior")},
        {Action::Next, "actNext", QStringLiteral("Próximo")},
        {Action::Last, "actLast", QStringLiteral("Último")},
    };
    // Each action's object name, caption and tooltip come from the table, and the caption and
    // tooltip share one text.
    for (const auto &[which, name, text] : named) {
        QAction *act = a.action(which);
        act->setObjectName(QString::fromLatin1(name));
        act->setText(text);
        act->setToolTip(text);
    }
    useControlShortcuts();
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setToolTip(QStringLiteral("Sair"));
    // Set after useControlShortcuts, so this shortcut is the one that stays on the close action.
    actFechar()->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // The restriction is applied against the database of the main query.
    vetra::lab_results::limitWritesToLaboratory(a, qryPrincipal().database());
    setToolBarActions({a.action(Action::First), a.action(Action::Prior), a.action(Action::Next),
                       a.action(Action::Last), nullptr, a.action(Action::New), a.action(Action::Edit),
                       a.action(Action::Delete), a.action(Action::Refresh), nullptr, a.action(Action::Post),
                       a.action(Action::Cancel), nullptr, actFechar()});

    dbeId_InformacaoPosResultado = makeCodeEdit(QStringLiteral("dbeId_InformacaoPosResultado"), keyColumn);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 50);
    dbeDescricao = makeDbEdit(QStringLiteral("dbeDescricao"), QStringLiteral("Descricao"), 100, false);
    dbcDesabilitado = new vetra::ui::DbCheckBox;
    dbcDesabilitado->setObjectName(QStringLiteral("dbcDesabilitado"));
    dbcDesabilitado->setText(QStringLiteral("Desabilitado"));
    // Writes SIM or NAO into ind_inativo; actNovoExecute also sets NAO for new rows.
    dbcDesabilitado->setValues(QStringLiteral("SIM"), QStringLiteral("NAO"));
    dbcDesabilitado->bind(qryPrincipal(), QStringLiteral("ind_inativo"));

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeId_InformacaoPosResultado)
        .row(QStringLiteral("Nome:"), dbeNome)
        .row(QStringLiteral("Descrição:"), dbeDescricao);
    form->addRow(dbcDesabilitado);
    // The list sits under the fields on the same page.
    dbgPrincipal = new vetra::ui::DbGrid;
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setColumns({{keyColumn, QStringLiteral("Código")},
                              {QStringLiteral("Nome"), QStringLiteral("Nome")},
                              {QStringLiteral("ind_inativo"), QStringLiteral("Desabilitado")},
                              {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    dbgPrincipal->bind(qryPrincipal());
    vetra::framework::FormBuilder(form, this).row(QStringLiteral("Cadastrados:"), dbgPrincipal);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    // Only one page exists, so the tab bar hides itself.
    pageControl()->setTabBarAutoHide(true);
    resize(600, 360);

    // Loads the rows only after every field and the grid are bound to the query.
    reopen();
}

QWidget *TfrmInformacaoPosResultado::firstField() const
{
    // Focus starts on the name because the code field is not typed by the user.
    return dbeNome;
}

void TfrmInformacaoPosResultado::actNovoExecute()
{
    ActionListScreen::actNovoExecute();
    // The default is set only if the base call actually left the query editing, so a refused
    // insert has nothing to fill.
    if (isEditing())
        qryPrincipal().field(QStringLiteral("ind_inativo")).setValue(QStringLiteral("NAO"));
}

bool TfrmInformacaoPosResultado::checkRecord()
{
    vetra::db::Query &q = qryPrincipal();
    // Trimmed, so a name of blanks counts as missing and surrounding spaces are not compared.
    const QString nome = q.field(QStringLiteral("Nome")).asString().trimmed();
    if (nome.isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta informar o nome."), Refusal::Warning);
    if (q.field(QStringLiteral("Descricao")).asString().trimmed().isEmpty())
        return refuse(dbeDescricao, QStringLiteral("Falta preencher o campo descrição."), Refusal::Warning);

    // Another stored note of the same name; the row being changed is not its own duplicate.
    const QVariant self = q.state() == vetra::db::Query::State::Insert ? QVariant() : q.value(q.row(), q.fieldIndex(keyColumn));
    const bool taken = vetra::lab_results::PostResultNotes::nameTaken(q.database(), nome, self);
    if (taken)
        return refuse(dbeNome, QStringLiteral("Já existe um usuário cadastrado com este nome."));
    return true;
}

void TfrmInformacaoPosResultado::fillRecord(bool inserting, const QDateTime &serverTime)
{
    vetra::db::Query &q = qryPrincipal();
    static const vetra::framework::AuditColumns::Names names{QStringLiteral("Inserido_Por"), QStringLiteral("Inserido_Em"),
                                                             QStringLiteral("Modificado_Por"),
                                                             QStringLiteral("Modificado_Em")};
    // inserting chooses which column pair is stamped, with the server time and the session's user
    // code.
    vetra::framework::AuditColumns::stamp(q, inserting, serverTime, names, session().userCode());
}

void TfrmInformacaoPosResultado::reopenAfterSave(bool)
{
    // The whole list again, a new note among the others, on the saved row.
    const QVariant id = qryPrincipal().field(keyColumn).asVariant();
    reopen();
    qryPrincipal().locate(keyColumn, id);
}

void TfrmInformacaoPosResultado::actExcluirExecute()
{
    vetra::db::Query &q = qryPrincipal();
    // Nothing to delete on an empty list, so the user is told and the handler stops.
    if (q.isEmpty()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    const QVariant id = q.value(q.row(), q.fieldIndex(keyColumn));
    const QVariant exam = vetra::lab_results::PostResultNotes::firstExamWith(q.database(), id);
    // A non-null result is the first exam that uses this note, and its number is shown in the
    // warning.
    if (!exam.isNull()) {
        vetra::ui::messages().warning(
            QStringLiteral("Reste registro está sendo usado na amostra de exame: ") + exam.toString(), this);
        return;
    }
    if (!vetra::ui::messages().confirm(QStringLiteral("Você esta preste a deletar definitivamento o registro: ") +
                                           id.toString() + QStringLiteral("\r") + QStringLiteral(" deseje continuar?"),
                                       this))
        return;
    // The note as the list read it: one another workstation changed or deleted since stays.
    const vetra::db::AsRead asRead = storedAsRead();
    // Drops any pending edit in the query, because the delete goes through PostResultNotes rather
    // than through the query.
    q.cancel();
    vetra::lab_results::PostResultNotes::remove(q.database(), id, asRead);
    // Reloads so the deleted note leaves the grid before the success message.
    reopen();
    info(QStringLiteral("Operação realizada com sucesso!"));
}
