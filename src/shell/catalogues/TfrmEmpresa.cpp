/*
 * Runs the company register. CatalogueScreen gets the Empresa table description and a catalogue
 * entry, and this class adds the field widgets, the toolbar and the popup actions. A second query
 * lists street types for the address fields. Novo asks before it drops a row that is being edited,
 * and deletion asks with the company's trade name. Search and report open as modal dialogs bound
 * to this screen.
 */
#include "shell/catalogues/TfrmEmpresa.h"

#include "framework/FormBuilder.h"
#include "shell/records/StaffCatalogues.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/MessageService.h"
#include "framework/BrazilianStates.h"
#include "framework/Session.h"
#include "shell/catalogues/TfrmEmpresaConsulta.h"
#include "shell/catalogues/TfrmEmpresaSelRelatorio.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// The Empresa table for the screen, keyed by codEmpresa; its column list holds each column that
// the edits built below bind to, and the remaining entries are passed on as they stand.
vetra::framework::ActionListScreen::Table empresaTable()
{
    return {QStringLiteral("Empresa"),
            {QStringLiteral("codEmpresa")},
            QStringLiteral("codEmpresa"),
            {QStringLiteral("codEmpresa"), QStringLiteral("razaoSocial"), QStringLiteral("nomeFantasia"),
             QStringLiteral("CNPJ"), QStringLiteral("inscricaoEstadual"), QStringLiteral("cep"),
             QStringLiteral("LogradouroTipo"), QStringLiteral("logradouro"), QStringLiteral("numero"),
             QStringLiteral("complemento"), QStringLiteral("bairro"), QStringLiteral("cidade"), QStringLiteral("UF"),
             QStringLiteral("telefone1"), QStringLiteral("telefone2"), QStringLiteral("fax")},
            {},
            QStringLiteral("codEmpresa"),
            true};
}

// The catalogue entry for Empresa carries the message that tells the user the company is already
// assigned to staff.
vetra::framework::CatalogueScreen::Catalogue empresaCatalogue()
{
    return {QStringLiteral("Empresa"),
            QStringLiteral("A operação não pode ser realizada pois esta empresa já foi atribuída a funcionários!"), true};
}

} // namespace

TfrmEmpresa::TfrmEmpresa(QWidget *parent)
    : CatalogueScreen(formTag, empresaTable(), empresaCatalogue(), parent)
    , qryTipoLogradouro(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmEmpresa"));
    // The title ends with the session's vNmauxsan value followed by one space.
    setWindowTitle(QStringLiteral("Empresa  - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    // Only the text of the Delete action changes; that same action object then goes on both the
    // toolbar and the popup.
    a.action(Action::Delete)->setText(QStringLiteral("Deletar"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr, actConsultar(), actImprimir(),
                       actAjuda(), actFechar()});
    setPopupActions({actInformacoes(), actConsultar(), actAjuda(), a.action(Action::New), a.action(Action::Post),
                     a.action(Action::Delete), a.action(Action::Cancel)});

    qryTipoLogradouro->setObjectName(QStringLiteral("qryTipoLogradouro"));
    // The street-type query is only prepared here; it is opened at the end, after the address
    // fields built from it exist.
    vetra::shell::StaffCatalogues::selectStreetTypes(*qryTipoLogradouro);

    dbeCodEmpresa = makeCodeEdit(QStringLiteral("dbeCodEmpresa"), QStringLiteral("codEmpresa"));
    dbeRazaoSocial = makeDbEdit(QStringLiteral("dbeRazaoSocial"), QStringLiteral("razaoSocial"), 70);
    dbeNomeFantasia = makeDbEdit(QStringLiteral("dbeNomeFantasia"), QStringLiteral("nomeFantasia"), 60);
    dbeCNPJ = makeDbEdit(QStringLiteral("dbeCNPJ"), QStringLiteral("CNPJ"), 16);
    dbeInscricaoEstadual = makeDbEdit(QStringLiteral("dbeInscricaoEstadual"), QStringLiteral("inscricaoEstadual"), 16);
    dbeTelefone1 = makeDbEdit(QStringLiteral("dbeTelefone1"), QStringLiteral("telefone1"), 10);
    dbeTelefone2 = makeDbEdit(QStringLiteral("dbeTelefone2"), QStringLiteral("telefone2"), 10);
    dbeFax = makeDbEdit(QStringLiteral("dbeFax"), QStringLiteral("fax"), 10);
    dbeCep = makeDbEdit(QStringLiteral("dbeCep"), QStringLiteral("cep"), 10);
    // The address widgets are built against qryTipoLogradouro, and addAddressRows later places
    // them below the CEP row.
    m_address = makeAddressFields(*qryTipoLogradouro);

    auto *dados = new QGroupBox(QStringLiteral("Dados da Empresa"));
    auto *d = new QFormLayout(dados);
    vetra::framework::FormBuilder(d, this)
        .row(QStringLiteral("Código"), dbeCodEmpresa)
        .row(QStringLiteral("Razão Social"), dbeRazaoSocial)
        .row(QStringLiteral("Nome Fantasia"), dbeNomeFantasia)
        .row(QStringLiteral("CNPJ"), dbeCNPJ)
        .row(QStringLiteral("Inscrição Estadual"), dbeInscricaoEstadual)
        .row(QStringLiteral("Telefone1"), dbeTelefone1)
        .row(QStringLiteral("Telefone2"), dbeTelefone2)
        .row(QStringLiteral("Fax"), dbeFax);
    auto *endereco = new QGroupBox(QStringLiteral("Endereço"));
    auto *e = new QFormLayout(endereco);
    vetra::framework::FormBuilder(e, this).row(QStringLiteral("CEP"), dbeCep);
    addAddressRows(e, m_address);

    // The company-data and address group boxes sit side by side in one row with no margins, and
    // that row becomes the principal page.
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dados);
    row->addWidget(endereco);
    setPrincipalPage(addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields));
    resize(820, 420);

    // Both queries open only after every field widget exists: the street types first, then the
    // company rows through reopen().
    qryTipoLogradouro->open();
    reopen();
}

TfrmEmpresa::~TfrmEmpresa() = default;

QWidget *TfrmEmpresa::firstField() const
{
    return dbeRazaoSocial;
}

void TfrmEmpresa::actNovoExecute()
{
    // With a row pending, declining the confirmation returns and leaves that row untouched; when
    // nothing is being edited, or the user agrees, the base class starts the new row.
    if (isEditing()
        && !vetra::ui::messages().confirm(
            QStringLiteral("Já existe um processo em andamento.\rDeseja cancelar o registro atual e cadastrar um novo?"),
            this))
        return;
    CatalogueScreen::actNovoExecute();
}

QString TfrmEmpresa::deleteQuestion() const
{
    // qryPrincipal() is non-const, so this const method casts away const to reach it and only
    // reads from it. With trade name Alfa, the text ends "empresa: Alfa, Deseja continuar? ".
    auto &q = const_cast<TfrmEmpresa *>(this)->qryPrincipal();
    return QStringLiteral("Você esta preste a deletar definitivamente o registro da empresa: ")
        + q.field(QStringLiteral("nomeFantasia")).asString() + QStringLiteral(", Deseja continuar? ");
}

void TfrmEmpresa::openSearch()
{
    // The search runs modally and gets this screen as its ActionListScreen owner.
    TfrmEmpresaConsulta search(*this, this);
    search.exec();
}

void TfrmEmpresa::openReport()
{
    vetra::db::Query &q = qryPrincipal();
    // The current codEmpresa is handed over only when the query is open and holds a row; otherwise
    // the dialog gets a null QVariant.
    const QVariant current = q.isOpen() && !q.isEmpty() ? q.field(QStringLiteral("codEmpresa")).asVariant() : QVariant();
    TfrmEmpresaSelRelatorio choice(current, this);
    choice.exec();
}
