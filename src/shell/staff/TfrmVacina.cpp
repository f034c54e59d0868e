/*
 * Builds the vaccine catalogue on table Vacina, keyed by CodVacina, on top of ActionListScreen.
 * The toolbar carries the base class's dataset actions. There is a fields page for code, name and
 * description, and a grid page of the same three columns. The UsuarioVacina link and its message
 * are registered before anything else. The table is opened only at the end of the constructor.
 */
#include "shell/staff/TfrmVacina.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Hands the base class the table Vacina, the key CodVacina and the three columns this screen edits
// and shows.
vetra::framework::ActionListScreen::Table vacinaTable()
{
    return {QStringLiteral("Vacina"),
            {QStringLiteral("CodVacina")},
            QStringLiteral("CodVacina"),
            {QStringLiteral("CodVacina"), QStringLiteral("Nome"), QStringLiteral("Descricao")},
            {},
            QStringLiteral("CodVacina"),
            true};
}

} // namespace

TfrmVacina::TfrmVacina(QWidget *parent)
    : ActionListScreen(formTag, vacinaTable(), parent)
{
    // Registers the CodVacina column of UsuarioVacina as a use of this vaccine, together with the
    // message that goes with it.
    setInUse({{QStringLiteral("UsuarioVacina"), QStringLiteral("CodVacina"), QStringLiteral("A operação não pode ser realizada pois esta vacina já foi aplicada a funcionários!")}});
    setObjectName(QStringLiteral("frmVacina"));
    setWindowTitle(QStringLiteral("Cadastro de vacina - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::Cancel)->setText(QStringLiteral("Cancel"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr, actFechar()});

    dbeCodVacina = makeCodeEdit(QStringLiteral("dbeCodVacina"), QStringLiteral("CodVacina"));
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 60);
    dbeDescricao = makeDbEdit(QStringLiteral("dbeDescricao"), QStringLiteral("Descricao"), 250);

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código"), dbeCodVacina)
        .row(QStringLiteral("Vacina"), dbeNome)
        .row(QStringLiteral("Descrição"), dbeDescricao);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("&Principal"), fields);
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{QStringLiteral("CodVacina"), QStringLiteral("Código")},
                                {QStringLiteral("Nome"), QStringLiteral("Vacina")},
                                {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    resize(560, 320);

    // Opened last, once both pages and their fields exist.
    reopen();
}

QWidget *TfrmVacina::firstField() const
{
    return dbeNome;
}
