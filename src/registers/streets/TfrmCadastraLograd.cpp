/*
 * Action-list register of zk740046 whose grid can hand a street back. The constructor sets up
 * toolbar actions, data edits, the grid and the grid's Enter and Esc keys. FormShow reopens the
 * list and, when the typed name finds nothing, offers a new row. qryPrincipalAfterScroll refreshes
 * the hand-back after each scroll, each save and each Consultar. It does so only for the
 * "frmBorrifSequencia" caller and only on a saved row in browse state.
 */
#include "registers/streets/TfrmCadastraLograd.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmCadastraLogradConsulta.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using vetra::registers::StreetHandBack;
using Action = vetra::ui::DatasetActions::Action;

namespace {

vetra::framework::ActionListScreen::Table zk740046Table()
{
    return {QStringLiteral("zk740046"),
            {QStringLiteral("idlograd")},
            QStringLiteral("idlograd"),
            {QStringLiteral("idlograd"), QStringLiteral("tipolograd"), QStringLiteral("desclograd"), QStringLiteral("bairrolograd")},
            {},
            QStringLiteral("desclograd")};
}

} // namespace

TfrmCadastraLograd::TfrmCadastraLograd(QWidget *parent)
    : ActionListScreen(formTag, zk740046Table(), parent)
{
    setObjectName(QStringLiteral("frmCadastraLograd"));
    setWindowTitle(QStringLiteral("Cadastro de Logradouro"));
    setNewRowOnEmptyList(true);

    vetra::ui::DatasetActions &a = datasetActions();
    // The register deletes nothing.
    a.setAllowed(Action::Delete, false);
    a.action(Action::Cancel)->setText(QStringLiteral("Cancelar"));
    actImprimir = new QAction(QStringLiteral("Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actConsultar = new QAction(QStringLiteral("Consultar"), this);
    actConsultar->setObjectName(QStringLiteral("actConsultar"));
    connect(actConsultar, &QAction::triggered, this, [this] { actConsultarExecute(); });
    actAjuda = new QAction(QStringLiteral("Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    // Toolbar order: the dataset actions, then Imprimir, Consultar, Ajuda and Fechar; Delete is
    // not placed.
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Post), a.action(Action::Cancel),
                       a.action(Action::Refresh), actImprimir, actConsultar, actAjuda, actFechar()});

    dbeCodigo = makeCodeEdit(QStringLiteral("dbeCodigo"), QStringLiteral("idlograd"));
    // Type is capped at 3 characters and description and neighbourhood at 50, as in the
    // mode-button register.
    dbeTipo = makeDbEdit(QStringLiteral("dbeTipo"), QStringLiteral("tipolograd"), 3);
    dbeDescricao = makeDbEdit(QStringLiteral("dbeDescricao"), QStringLiteral("desclograd"), 50);
    dbeBairro = makeDbEdit(QStringLiteral("dbeBairro"), QStringLiteral("bairrolograd"), 50);

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    auto *dados = new QGroupBox(QStringLiteral("Dados do Logradouro"));
    auto *form = new QFormLayout(dados);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código :"), dbeCodigo)
        .row(QStringLiteral("Tipo :"), dbeTipo)
        .row(QStringLiteral("Descricao :"), dbeDescricao)
        .row(QStringLiteral("Bairro :"), dbeBairro);
    contentLayout->addWidget(dados);
    dbgPrincipal = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgPrincipal"), QStringLiteral("Logradouros"));
    dbgPrincipal->setColumns({{QStringLiteral("idlograd"), QStringLiteral("Código")},
                              {QStringLiteral("tipolograd"), QStringLiteral("Tipo")},
                              {QStringLiteral("desclograd"), QStringLiteral("Descrição")},
                              {QStringLiteral("bairrolograd"), QStringLiteral("Bairro")}});
    dbgPrincipal->bind(qryPrincipal());
    contentLayout->addWidget(dbgPrincipal, 1);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral(" Principal"), content);
    // With a single page the tab bar stays hidden.
    pageControl()->setTabBarAutoHide(true);

    onKeyPress(dbgPrincipal, [this](const QKeyEvent *event) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter closes with whatever the last qualifying scroll handed back; for other callers
            // handBack() stays empty.
            accept();
            return true;
        case Qt::Key_Escape:
            // Esc drops the hand-back and flags the clearing before rejecting, so the caller can
            // tell it from Fechar.
            m_handBack.reset();
            m_streetCleared = true;
            reject();
            return true;
        default:
            return false;
        }
    });
    // Every row move refreshes the hand-back.
    connect(&qryPrincipal(), &vetra::db::Query::afterScroll, this, [this] { qryPrincipalAfterScroll(); });
    resize(560, 440);
}

void TfrmCadastraLograd::firstShown()
{
    FormShow();
}

void TfrmCadastraLograd::FormShow()
{
    // The hand-back is taken from the row current after reopening, before any prompt.
    reopen();
    qryPrincipalAfterScroll();
    // The offer comes only when a name was typed and the list is empty: a blank name never
    // prompts.
    if (vLogradouroCadastraLograd.trimmed().isEmpty() || !qryPrincipal().isEmpty())
        return;
    if (vetra::ui::messages().confirm(QStringLiteral("Registro não encontrado.\rDeseja cadastrar uma nova rua."), this))
        actNovoExecute();
}

bool TfrmCadastraLograd::handsBack() const
{
    // An exact, case-sensitive match; any other caller gets no hand-back.
    return vChamadorCadastraLograd == QLatin1String("frmBorrifSequencia");
}

void TfrmCadastraLograd::qryPrincipalAfterScroll()
{
    vetra::db::Query &q = qryPrincipal();
    // A row still being typed is no street yet.
    if (!handsBack() || q.state() != vetra::db::Query::State::Browse || q.isEmpty())
        return;
    m_handBack = StreetHandBack::auxiliary(q.field(QStringLiteral("tipolograd")).asString(),
                                           q.field(QStringLiteral("desclograd")).asString());
    // A new qualifying row undoes an earlier clearing.
    m_streetCleared = false;
}

QWidget *TfrmCadastraLograd::firstField() const
{
    // Editing starts at the type rather than the code.
    return dbeTipo;
}

void TfrmCadastraLograd::actAlterarExecute()
{
    // Alterar on an empty list shows a message and opens no edit.
    if (qryPrincipal().isEmpty()) {
        info(QStringLiteral("Registro não encontrado!"));
        return;
    }
    ActionListScreen::actAlterarExecute();
}

void TfrmCadastraLograd::actCancelarExecute()
{
    // A new row goes through the base cancel; an edited row is only cancelled on the query.
    if (qryPrincipal().state() == vetra::db::Query::State::Insert)
        ActionListScreen::actCancelarExecute();
    else
        qryPrincipal().cancel();
}

// An empty body, so nothing is deleted even if the action fires.
void TfrmCadastraLograd::actExcluirExecute() {}

int TfrmCadastraLograd::keyAttempts() const
{
    return boundedKeyAttempts;
}

void TfrmCadastraLograd::afterSave(bool inserted)
{
    // The hand-back is refreshed before the base step, so a saved row back in browse state becomes
    // the street handed back.
    qryPrincipalAfterScroll();
    ActionListScreen::afterSave(inserted);
}

void TfrmCadastraLograd::actConsultarExecute()
{
    TfrmCadastraLogradConsulta consulta(*this, this);
    // The consultation works on this screen and may change its current row, so the hand-back is
    // read again afterwards.
    consulta.exec();
    qryPrincipalAfterScroll();
}
