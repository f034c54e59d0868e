/*
 * Builds the private laboratory register on the shared action-list screen. labTable describes the
 * table, its key and its columns. The constructor relabels the dataset actions, lays the fields
 * out in two groups on one page with a grid on a second page, then opens the street-type lookup
 * before the list itself. The base screen calls back into fillRecord before a write, newKey for a
 * new code, and afterSave then reopenAfterSave once a save is done.
 */
#include "lab_results/private_exams/TfrmLabParticular.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/MessageService.h"
#include "framework/BrazilianStates.h"
#include "lab_results/records/private_exams/PrivateExam.h"
#include "lab_results/records/private_exams/PrivateLab.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using Action = vetra::ui::DatasetActions::Action;

namespace {

// The code column is named once here and reused as the key, the new-key column, the sort order and
// the insert-only column, so a rename is one edit.
const QString codeColumn = QStringLiteral("CodLab");

vetra::framework::ActionListScreen::Table labTable()
{
    vetra::framework::ActionListScreen::Table t;
    t.name = QStringLiteral("LabParticular");
    t.keyColumns = {codeColumn};
    // The code both identifies a row and is the column a new key goes into, which is why newKey
    // below produces it.
    t.newKeyColumn = codeColumn;
    // Bairro is written and shown in the grid, but the fields page has no edit for it.
    t.columns = {codeColumn,
                 QStringLiteral("NomeLab"),
                 QStringLiteral("CNPJ"),
                 QStringLiteral("Bairro"),
                 QStringLiteral("tipoLogr"),
                 QStringLiteral("desLogradouro"),
                 QStringLiteral("numLogr"),
                 QStringLiteral("complemento"),
                 QStringLiteral("cep"),
                 QStringLiteral("cidade"),
                 QStringLiteral("UF")};
    // With codes given as the highest plus one, sorting by code puts a newly added laboratory
    // last.
    t.orderBy = codeColumn;
    // A change writes every column but the code.
    t.insertOnly = {codeColumn};
    return t;
}

} // namespace

TfrmLabParticular::TfrmLabParticular(QWidget *parent)
    : ActionListScreen(formTag, labTable(), parent)
    , qryTipoLogradouro(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmLabParticular"));
    setWindowTitle(QStringLiteral("010 - Laboratório Particular"));
    setNewRowOnEmptyList(true);

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::New)->setText(QStringLiteral("&Novo"));
    a.action(Action::Edit)->setText(QStringLiteral("&Alterar"));
    a.action(Action::Refresh)->setText(QStringLiteral("&Atualizar"));
    a.action(Action::Post)->setText(QStringLiteral("&Gravar"));
    a.action(Action::Cancel)->setText(QStringLiteral("&Canselar"));
    a.action(Action::Cancel)->setObjectName(QStringLiteral("actCanselar"));
    // A laboratory is not deleted from this register: the button is there and does nothing.
    a.action(Action::Delete)->setText(QStringLiteral("&Deletar"));
    a.action(Action::Delete)->setObjectName(QStringLiteral("actDeletar"));
    a.setHandler(Action::Delete, [] {});
    actFechar()->setText(QStringLiteral("&Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    auto *actConsulta = new QAction(QStringLiteral("&Consulta"), this);
    actConsulta->setObjectName(QStringLiteral("actConsulta"));
    auto *actImprimir = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    auto *actAjuda = new QAction(QStringLiteral("&Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       actConsulta, actImprimir, actAjuda, nullptr, actFechar()});

    qryTipoLogradouro->setObjectName(QStringLiteral("qryTipoLogradouro"));
    // Fills the street-type query that dblTipo uses as its lookup list.
    vetra::lab_results::PrivateExamLookups::streetTypes(*qryTipoLogradouro);

    dbeCodigo = makeCodeEdit(QStringLiteral("dbeCodigo"), codeColumn);
    // The code cannot be typed: on insert it comes from newKey.
    dbeCodigo->setEnabled(false);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("NomeLab"), 100);
    dbeCnpj = makeDbEdit(QStringLiteral("dbeCnpj"), QStringLiteral("CNPJ"), 18);
    dblTipo = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblTipo"));
    // The combo shows DES_TIP_LOGR from the street-type query and writes the matching TIP_LOGR
    // into the laboratory's tipoLogr.
    dblTipo->setLookup(*qryTipoLogradouro, QStringLiteral("TIP_LOGR"), QStringLiteral("DES_TIP_LOGR"));
    dblTipo->bind(qryPrincipal(), QStringLiteral("tipoLogr"));
    dbeLogradouro = makeDbEdit(QStringLiteral("dbeLogradouro"), QStringLiteral("desLogradouro"), 60);
    dbeNumLogr = makeDbEdit(QStringLiteral("dbeNumLogr"), QStringLiteral("numLogr"), 9);
    // Integer kind limits the street number to whole numbers.
    dbeNumLogr->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeComplemento = makeDbEdit(QStringLiteral("dbeComplemento"), QStringLiteral("complemento"), 10);
    dbeCEP = makeDbEdit(QStringLiteral("dbeCEP"), QStringLiteral("cep"), 9);
    dbeCidade = makeDbEdit(QStringLiteral("dbeCidade"), QStringLiteral("cidade"), 60);
    dbcUF = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcUF"));
    // The UF combo offers the state abbreviations as fixed items and binds the chosen one to the
    // UF column.
    dbcUF->addItems(vetra::framework::stateAbbreviations());
    dbcUF->bind(qryPrincipal(), QStringLiteral("UF"));

    auto *dados = new QGroupBox(QStringLiteral("Dados do Laboratório"));
    auto *d = new QFormLayout(dados);
    vetra::framework::FormBuilder(d, this)
        .row(QStringLiteral("Códogo"), dbeCodigo)
        .row(QStringLiteral("Nome "), dbeNome)
        .row(QStringLiteral("CNPJ"), dbeCnpj);
    auto *endereco = new QGroupBox(QStringLiteral("Endereço"));
    auto *e = new QFormLayout(endereco);
    vetra::framework::FormBuilder(e, this)
        .row(QStringLiteral("Tipo"), dblTipo)
        .row(QStringLiteral("Logradouro"), dbeLogradouro)
        .row(QStringLiteral("Número"), dbeNumLogr)
        .row(QStringLiteral("Complemento"), dbeComplemento)
        .row(QStringLiteral("CEP"), dbeCEP)
        .row(QStringLiteral("Cidade"), dbeCidade)
        .row(QStringLiteral("UF"), dbcUF);

    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dados);
    row->addWidget(endereco);
    // Name and address go on the "Principal" page; the grid on "Geral" lists every column of the
    // table.
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                {{codeColumn, QStringLiteral("Código")},
                 {QStringLiteral("NomeLab"), QStringLiteral("Nome")},
                 {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                 {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
                 {QStringLiteral("tipoLogr"), QStringLiteral("Tipo")},
                 {QStringLiteral("desLogradouro"), QStringLiteral("Logradouro")},
                 {QStringLiteral("numLogr"), QStringLiteral("Número")},
                 {QStringLiteral("complemento"), QStringLiteral("Complemento")},
                 {QStringLiteral("cep"), QStringLiteral("CEP")},
                 {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                 {QStringLiteral("UF"), QStringLiteral("UF")}});
    resize(780, 380);

    // The street-type list is opened before reopen loads the laboratories, so the lookup has its
    // rows when the list first shows.
    qryTipoLogradouro->open();
    reopen();
}

TfrmLabParticular::~TfrmLabParticular() = default;

// Focus starts on the name, because the code edit is disabled and cannot take it.
QWidget *TfrmLabParticular::firstField() const
{
    return dbeNome;
}

// Runs for inserts and edits alike, and ignores both the flag and the server time. A non-null CNPJ
// is replaced by what cnpjDigits makes of its text; a null CNPJ is left null.
void TfrmLabParticular::fillRecord(bool, const QDateTime &)
{
    vetra::db::Query &q = qryPrincipal();
    const QVariant cnpj = q.field(QStringLiteral("CNPJ")).asVariant();
    if (!cnpj.isNull())
        q.field(QStringLiteral("CNPJ")).setValue(vetra::lab_results::cnpjDigits(cnpj.toString()));
}

// Reads the highest laboratory code on the main query's database and adds one: a highest code of
// 41 gives 42.
qint64 TfrmLabParticular::newKey()
{
    return vetra::lab_results::highestPrivateLabCode(qryPrincipal().database()) + 1;
}

void TfrmLabParticular::afterSave(bool)
{
    // The register asks its own question instead of the family's message.
}

// Asks after every save, whether an insert or an edit, because the inserted flag is ignored. Yes
// starts a new row at once without reloading the list; no reloads the list.
void TfrmLabParticular::reopenAfterSave(bool)
{
    if (vetra::ui::messages().confirm(QStringLiteral("Deseja continuar cadastrando mais laboratório?"), this)) {
        actNovoExecute();
        return;
    }
    reopen();
}
