/*
 * Builds the census area register on AreaRegister. The constructor passes the table description,
 * the numbering and usage hooks, the bulletin category and the refusal message, then lays out
 * actions, a form tab and a grid tab and opens the rows. The overrides switch the district combo
 * on and off around insert, edit, refresh, cancel and save. For a central-level user the combo is
 * disabled while an existing area is edited and enabled again after cancel, save or refresh.
 */
#include "registers/territory/TfrmCensitario.h"

#include "framework/FormBuilder.h"
#include "registers/records/territory/TerritoryLists.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/AreaBulletins.h"
#include "registers/territory/TfrmRelCensitario.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

using vetra::registers::AreaBulletins;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// The Censitario table with its three-column key (NumInca, NumDistrito, CodCen), the six columns
// it lists, and rows ordered by district and then code.
vetra::framework::ActionListScreen::Table censitarioTable()
{
    return {QStringLiteral("Censitario"),
            {QStringLiteral("NumInca"), QStringLiteral("NumDistrito"), QStringLiteral("CodCen")},
            QStringLiteral("CodCen"),
            {QStringLiteral("NumInca"), QStringLiteral("NumDistrito"), QStringLiteral("CodCen"), QStringLiteral("Nome"),
             QStringLiteral("Descricao"), QStringLiteral("RG")},
            {},
            QStringLiteral("NumDistrito, CodCen")};
}

} // namespace

// Passes formTag, the table, the AreaBulletins hooks plus the census district list, the census
// category, the message shown when a used area cannot be deleted, and the caption.
TfrmCensitario::TfrmCensitario(QWidget *parent)
    : AreaRegister({formTag, censitarioTable(),
                    {&AreaBulletins::numInca, &AreaBulletins::highestCode, &AreaBulletins::used,
                     &vetra::registers::TerritoryLists::openCensusDistricts},
                    AreaBulletins::censusCategory,
                    QStringLiteral("Este censitário faz parte de algum boletim, razão pela qual não é possível exclui-lo!"),
                    QStringLiteral("Censitário"), {}},
                   parent)
{
    setObjectName(QStringLiteral("frmCensitario"));

    vetra::ui::DatasetActions &a = datasetActions();
    Action1 = new QAction(QStringLiteral("&Imprimir"), this);
    Action1->setObjectName(QStringLiteral("Action1"));
    connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, Action1, nullptr,
                       actFechar()});

    dbeCodCen = makeCodeEdit(QStringLiteral("dbeCodCen"), QStringLiteral("CodCen"));
    // The code is never enabled on this screen, so users do not type it.
    dbeCodCen->setEnabled(false);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 50);
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), QStringLiteral("Descricao"));
    dblDistrito = makeDistrictField();
    dbeRg = makeDbEdit(QStringLiteral("dbeRg"), QStringLiteral("RG"), 9, false);
    dbeRg->setKind(vetra::ui::DbEdit::Kind::Integer);

    watchMarks({dbeNome, dblDistrito, dbeRg}, dbmDescricao, descricaoLimit);

    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeCodCen)
        .row(QStringLiteral("Nome:"), dbeNome)
        .row(QStringLiteral("Descrição:"), dbmDescricao)
        .row(QStringLiteral("Distrito:"), dblDistrito)
        .row(QStringLiteral("Censo canino:"), dbeRg);
    pageControl()->addTab(fields, QStringLiteral("Principal"));
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{QStringLiteral("CodCen"), QStringLiteral("Código")},
                                {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                {QStringLiteral("NumDistrito"), QStringLiteral("Distrito")},
                                {QStringLiteral("RG"), QStringLiteral("RG")},
                                {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    resize(620, 400);

    // Runs last, once every bound field and both tabs exist.
    reopen();
}

TfrmCensitario::~TfrmCensitario() = default;

// Focus starts at the name, since the code field stays disabled.
QWidget *TfrmCensitario::firstField() const
{
    return dbeNome;
}

void TfrmCensitario::actNovoExecute()
{
    // Enabled for every user before the base insert starts, so a new area can take a district.
    dblDistrito->setEnabled(true);
    AreaRegister::actNovoExecute();
}

void TfrmCensitario::actAlterarExecute()
{
    // With no current row there is nothing to edit, and the call returns without a message.
    if (qryPrincipal().isEmpty())
        return;
    AreaRegister::actAlterarExecute();
    // The district is part of the key: a central-level user cannot move an area.
    if (isCentral())
        dblDistrito->setEnabled(false);
}

void TfrmCensitario::actAtualizarExecute()
{
    // Re-enabled for the central level before the base refresh.
    if (isCentral())
        dblDistrito->setEnabled(true);
    AreaRegister::actAtualizarExecute();
}

void TfrmCensitario::actCancelarExecute()
{
    // Cancels on the query directly instead of through the base class, then undoes the edit-time
    // disabling for the central level.
    qryPrincipal().cancel();
    if (isCentral())
        dblDistrito->setEnabled(true);
}

// The census register names no engine detail.
void TfrmCensitario::showSaveError(const std::exception &error)
{
    // Shows the text from saveFailureText, with "Erro ao tentar gravar." as the general message.
    vetra::ui::messages().error(vetra::db::saveFailureText(error, QStringLiteral("Erro ao tentar gravar.")), this);
}

void TfrmCensitario::actExcluirExecute()
{
    vetra::db::Query &q = qryPrincipal();
    // With no row or no code there is no area to delete, so the user gets an error and nothing is
    // removed.
    if (q.isEmpty() || q.field(QStringLiteral("CodCen")).isNull()) {
        vetra::ui::messages().error(QStringLiteral("Erro ao tentar localizar o registro."), this);
        return;
    }
    deleteListingAsRefreshed();
}

bool TfrmCensitario::checkRecord()
{
    // Checks the name and the RG with the shared area check; false is passed as its third
    // argument.
    return checkNamedArea(dbeNome, dbeRg, false);
}

void TfrmCensitario::afterSave(bool inserted)
{
    // Only after saving a change does the central level get the district back, since only
    // actAlterarExecute disabled it.
    if (!inserted && isCentral())
        dblDistrito->setEnabled(true);
    AreaRegister::afterSave(inserted);
}

void TfrmCensitario::Action1Execute()
{
    // The census report is built for the session's numInca and previewed over this screen.
    TfrmRelCensitario(numInca()).preview(this);
}
