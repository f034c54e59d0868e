/*
 * Builds the employment-bond register on the CatalogueScreen base, in the same shape as the
 * position register. Two local factories describe table vinculo and its catalogue. The constructor
 * renames and orders the dataset actions for both the tool bar and a popup menu, binds three edits
 * and reopens the data. The overrides supply the first field and open the modal search and report.
 */
#include "shell/catalogues/TfrmUsuarioVinculo.h"

#include "framework/FormBuilder.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "framework/Accents.h"
#include "framework/Session.h"
#include "shell/catalogues/TfrmUsuarioVinculoConsulta.h"
#include "shell/catalogues/TfrmUsuarioVinculoRelGeral.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// The column list names the three columns the edits bind to, with descricao and observacao in
// lower case as the edits use them.
vetra::framework::ActionListScreen::Table vinculoTable()
{
    return {QStringLiteral("vinculo"),
            {QStringLiteral("CodVinculo")},
            QStringLiteral("CodVinculo"),
            {QStringLiteral("CodVinculo"), QStringLiteral("descricao"), QStringLiteral("observacao")},
            {},
            QStringLiteral("CodVinculo"),
            true};
}

vetra::framework::CatalogueScreen::Catalogue vinculoCatalogue()
{
    // Carries the text shown when an operation is refused for a bond already given to staff.
    return {QStringLiteral("Vinculo"),
            QStringLiteral("A operação não pode ser realizada pois este vínculo já foi atribuído a funcionários!"),
            false};
}

} // namespace

TfrmUsuarioVinculo::TfrmUsuarioVinculo(QWidget *parent)
    : CatalogueScreen(formTag, vinculoTable(), vinculoCatalogue(), parent)
{
    setObjectName(QStringLiteral("frmUsuarioVinculo"));
    // The title appends the session's vNmauxsan followed by a trailing space.
    setWindowTitle(QStringLiteral("Vinculo  - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::Delete)->setText(QStringLiteral("Deletar"));
    a.action(Action::Edit)->setText(QStringLiteral("Altear"));
    actFechar()->setText(QStringLiteral("Sair"));
    actInformacoes()->setText(QStringLiteral("&Informações do Registro"));
    setToolBarActions({a.action(Action::New), a.action(Action::Delete), a.action(Action::Edit), a.action(Action::Refresh),
                       nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr, actConsultar(), actImprimir(),
                       actAjuda(), actFechar()});
    // The popup starts with record information and search, then help and the editing actions.
    // Refresh, print and close are not in it.
    setPopupActions({actInformacoes(), actConsultar(), actAjuda(), a.action(Action::New), a.action(Action::Delete),
                     a.action(Action::Edit), a.action(Action::Post), a.action(Action::Cancel)});

    dbeCodVinculo = makeCodeEdit(QStringLiteral("dbeCodVinculo"), QStringLiteral("CodVinculo"));
    dbeDescricao = makeDbEdit(QStringLiteral("dbeDescricao"), QStringLiteral("descricao"), 60, false);
    dbeObservacao = makeDbEdit(QStringLiteral("dbeObservacao"), QStringLiteral("observacao"), 100, false);

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código"), dbeCodVinculo)
        .row(QStringLiteral("Descrição"), dbeDescricao)
        .row(QStringLiteral("Observação"), dbeObservacao);
    setPrincipalPage(addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields));
    resize(720, 260);

    // After the base's focus move, so it sees Enter first.
    new vetra::framework::AccentsOnEnter(this);
    // Called last, once every edit and the principal page exist.
    reopen();
}

QWidget *TfrmUsuarioVinculo::firstField() const
{
    // The description edit, not the code edit, is reported to the base as the first field.
    return dbeDescricao;
}

void TfrmUsuarioVinculo::openSearch()
{
    TfrmUsuarioVinculoConsulta search(*this, this);
    // exec blocks until the dialog closes, and the stack-held dialog is destroyed on return.
    search.exec();
}

void TfrmUsuarioVinculo::openReport()
{
    TfrmUsuarioVinculoRelGeral().preview(this);
}
