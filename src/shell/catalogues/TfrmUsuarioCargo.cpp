/*
 * Builds the job-position register on the CatalogueScreen base. Two local factories describe table
 * cargo and its catalogue. The constructor relabels and orders the dataset actions, creates one
 * bound edit per column, lays them on the principal page and then reopens the data. The three
 * overrides give the base its first field and open the search dialog and the general report, both
 * modal.
 */
#include "shell/catalogues/TfrmUsuarioCargo.h"

#include "framework/FormBuilder.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "framework/Accents.h"
#include "framework/Session.h"
#include "shell/catalogues/TfrmUsuarioCargoConsulta.h"
#include "shell/catalogues/TfrmUsuarioCargoRelGeral.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Describes table cargo to the base; the column list names the same four columns the edits below
// bind to.
vetra::framework::ActionListScreen::Table cargoTable()
{
    return {QStringLiteral("cargo"),
            {QStringLiteral("CodCargo")},
            QStringLiteral("CodCargo"),
            {QStringLiteral("CodCargo"), QStringLiteral("Descricao"), QStringLiteral("Atribuicao"),
             QStringLiteral("CodigoCargo")},
            {},
            QStringLiteral("CodCargo"),
            true};
}

// Carries the text shown when an operation is refused for a position already given to staff.
vetra::framework::CatalogueScreen::Catalogue cargoCatalogue()
{
    return {QStringLiteral("Cargo"),
            QStringLiteral("A operação não pode ser realizada pois este cargo já foi atribuído a funcionários!"), false};
}

} // namespace

TfrmUsuarioCargo::TfrmUsuarioCargo(QWidget *parent)
    : CatalogueScreen(formTag, cargoTable(), cargoCatalogue(), parent)
{
    setObjectName(QStringLiteral("frmUsuarioCargo"));
    // The title appends the session's vNmauxsan followed by a trailing space.
    setWindowTitle(QStringLiteral("Cadastro de Cargos  - Usuário Logado : ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::Delete)->setText(QStringLiteral("Deletar"));
    actFechar()->setText(QStringLiteral("Sair"));
    // Edit comes before Delete here; the Vinculo screen lists them the other way round.
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr, actConsultar(), actImprimir(),
                       actAjuda(), actFechar()});

    dbeCodCargo = makeCodeEdit(QStringLiteral("dbeCodCargo"), QStringLiteral("CodCargo"));
    dbeDescricao = makeDbEdit(QStringLiteral("dbeDescricao"), QStringLiteral("Descricao"), 60, false);
    dbeCodigoCargo = makeDbEdit(QStringLiteral("dbeCodigoCargo"), QStringLiteral("CodigoCargo"), 15, false);
    dbeAtribuicao = makeDbEdit(QStringLiteral("dbeAtribuicao"), QStringLiteral("Atribuicao"), 200, false);

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código"), dbeCodCargo)
        .row(QStringLiteral("Descrição do Cargo"), dbeDescricao)
        .row(QStringLiteral("Código do Cargo"), dbeCodigoCargo)
        .row(QStringLiteral("Atribuição"), dbeAtribuicao);
    setPrincipalPage(addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields));
    resize(720, 280);

    // After the base's focus move, so it sees Enter first.
    new vetra::framework::AccentsOnEnter(this);
    // Called last, once every edit and the principal page exist.
    reopen();
}

QWidget *TfrmUsuarioCargo::firstField() const
{
    // The description edit, not the code edit, is reported to the base as the first field.
    return dbeDescricao;
}

void TfrmUsuarioCargo::openSearch()
{
    TfrmUsuarioCargoConsulta search(*this, this);
    // exec blocks until the dialog closes. The dialog lives on the stack and is destroyed on
    // return, with this screen as its owner.
    search.exec();
}

void TfrmUsuarioCargo::openReport()
{
    TfrmUsuarioCargoRelGeral().preview(this);
}
