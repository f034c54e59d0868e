/*
 * Edits bulletin headers on a master-detail screen. qryPrincipal holds the header, and m_qryItens
 * holds the sprayed houses of the stored header on screen. The houses are reopened after each
 * scroll, open, save, delete or search, but not while the header is being edited. The constructor
 * builds the header fields, the day field, the catalogue combos and the house grid, wires the
 * reloads, and then opens empty. checkRecord validates in screen order, and fillRecord writes the
 * header with the user code and the category text. The item editor and the printout are opened
 * through the screen registry, with the current key or bulletin list handed over.
 */
#include "spraying/bulletin/TfrmBorrifaCabecalho.h"

#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "spraying/bulletin/TfrmBorrifaCabecalhoPesquisa.h"
#include "spraying/bulletin_parts/BulletinCatalogueFields.h"
#include "spraying/bulletin_parts/SprayedHouseGrid.h"
#include "spraying/bulletin_parts/SprayingDayField.h"
#include "spraying/records/SprayingLookups.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingReport.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;
namespace sp = vetra::spraying;

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kNaoEncontrado = QStringLiteral("Registro não encontrado!");
} // namespace

TfrmBorrifaCabecalho::TfrmBorrifaCabecalho(QWidget *parent)
    : BulletinHeaderScreen(QStringLiteral("frmBorrifaCabecalho"), QStringLiteral("qryCabecalho"),
                           {QStringLiteral("CodCadastravelInq"), QStringLiteral("id_Borrifacao_Categoria"),
                            QStringLiteral("id_intercorrencia"), QStringLiteral("outra_intercorrencia")},
                           parent)
    , m_qryItens(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    const vetra::framework::Session &s = session();
    m_qryItens->setObjectName(QStringLiteral("qryItens"));

    // Ctrl+P belongs to both on the old tool bar; Pesquisar, the first in the list, takes it.
    QAction *actPrint = sp::addScreenAction(this, "actPrint", QStringLiteral("Imprimir..."), {}, [this] { actPrintExecute(); });
    // The dialog gets qryItens, so its grid shows the current header's houses. A bulletin it asks
    // for is loaded by locateBulletin, which also reopens those houses.
    QAction *actPesquisar = sp::addScreenAction(this, "actPesquisar", QStringLiteral("Pesquisar"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        TfrmBorrifaCabecalhoPesquisa dialog(qryItens(), this);
        connect(&dialog, &TfrmBorrifaCabecalhoPesquisa::bulletinAsked, this, &TfrmBorrifaCabecalho::locateBulletin);
        dialog.exec();
    });
    // Informações and Ajuda keep their keys; their buttons are hidden.
    addInformationAction();
    sp::addScreenAction(this, "actAjuda", QStringLiteral("Ajuda"), QKeySequence(Qt::Key_F1),
                        [this] { messages().info(QStringLiteral("Ajuda em construção!"), this); });
    QAction *actItensboletim = sp::addScreenAction(this, "actItensboletim", QStringLiteral("Itens do boletim..."), {},
                                                   [this] { actItensboletimExecute(); });
    // Only Imprimir and Pesquisar go on the dataset tool bar. Itens do boletim is reached through
    // its button and the grid's context menu.
    setDatasetToolBar({actPrint, actPesquisar}, true);

    auto *content = new QWidget;
    auto rows = vetra::framework::FormBuilder::grid(content);
    makeHeaderFields(rows);
    QFont bold = dbeCodBoletim->font();
    bold.setBold(true);
    dbeCodBoletim->setFont(bold);
    // The day field asks isEditing through the callback each time, so it follows the screen's
    // current state.
    m_day = new sp::SprayingDayField(this, dbeDataColeta, qryPrincipal(), [this] { return isEditing(); });
    // The epidemiological week editor gets the window colour as its base, so it looks like the
    // surrounding window.
    QPalette grey = dbeSemEpi->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    dbeSemEpi->setPalette(grey);

    m_catalogues = new sp::BulletinCatalogueFields(this, qryPrincipal());
    auto *BitBtn1 = makeButton(QStringLiteral("BitBtn1"), actItensboletim->text());
    connect(BitBtn1, &QPushButton::clicked, actItensboletim, &QAction::trigger);

    auto *dbgPrincipal = new sp::SprayedHouseGrid(this, *m_qryItens, sp::SprayedHouseGrid::headerColumns());
    dbgPrincipal->setAccessibleName(QStringLiteral("Imóveis do boletim"));
    dbgPrincipal->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgPrincipal->addAction(actItensboletim);
    // A reorder reopens the houses only on a stored header; an unsaved header has no houses to
    // order.
    connect(dbgPrincipal, &sp::SprayedHouseGrid::orderAsked, this, [this](const QString &orderBy) {
        if (onStoredRow())
            openItems(orderBy);
    });

    m_catalogues->layOut(rows);
    auto *grid = static_cast<QGridLayout *>(rows.layout());
    // The button goes in the last column of the current row. The grid takes the next row across
    // all four columns and gets all spare height.
    grid->addWidget(BitBtn1, rows.currentRow(), 3, Qt::AlignRight);
    grid->addWidget(dbgPrincipal, rows.currentRow() + 1, 0, 1, 4);
    grid->setRowStretch(rows.currentRow() + 1, 1);
    grid->setColumnStretch(3, 1);
    pageControl()->addTab(content, QStringLiteral("Boletim"));
    pageControl()->setTabBarAutoHide(true);

    screenLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 4));
    setStatusPanel(1, s.vRegional);
    setStatusPanel(2, s.vTituloInquerito);
    resize(980, 640);

    // While a header is being typed, scrolling or reopening leaves the houses untouched, so the
    // grid does not change under an edit.
    connect(&qryPrincipal(), &Query::afterScroll, this, [this] { if (!isEditing()) openItems(); });
    connect(&qryPrincipal(), &Query::afterOpen, this, [this] { if (!isEditing()) openItems(); });

    // The afterOpen connection already exists at this point, so this open also opens the houses
    // before the count below is read. The count shows 0 when the items query is not open.
    reopenEmpty();
    setStatusPanel(0, QStringLiteral("Qt. registro: ") + QString::number(m_qryItens->isOpen() ? m_qryItens->recordCount() : 0));
    // Sets the free-text incident field for the combo's starting value; the combo's signal covers
    // only later changes.
    m_catalogues->followIncident();
}

TfrmBorrifaCabecalho::~TfrmBorrifaCabecalho() = default;

void TfrmBorrifaCabecalho::openItems(const QString &orderBy)
{
    // With no stored header, null is passed instead of the default key, so the items open without
    // a header.
    const sp::BulletinKey key = onStoredRow() ? currentKey(qryPrincipal()) : sp::BulletinKey{};
    sp::openBulletinItems(*m_qryItens, onStoredRow() ? &key : nullptr, orderBy);
}

// ---- Actions ------------------------------------------------------------------------------------

void TfrmBorrifaCabecalho::actAtualizarExecute()
{
    // Any typing is dropped before the header is read again.
    qryPrincipal().cancel();
    reopen();
}

void TfrmBorrifaCabecalho::actNovoExecute()
{
    // The pending edit is cancelled, and the header and house grid are emptied, before the insert
    // starts. startNew then gives the new row its default incident.
    qryPrincipal().cancel();
    reopenEmpty();
    openItems();
    qryPrincipal().insert();
    m_catalogues->startNew();
    focusFirstField();
}

void TfrmBorrifaCabecalho::actAlterarExecute()
{
    // Only a stored header that is not already being edited can enter editing.
    if (!onStoredRow() || isEditing())
        return;
    MasterDetailScreen::actAlterarExecute();
}

void TfrmBorrifaCabecalho::actCancelarExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    // After the cancel, a screen with no row, or a row with no bulletin number such as a dropped
    // insert, stays as it is. Otherwise the header is reloaded by its number so the screen shows
    // what is stored.
    if (q.isEmpty())
        return;
    const QVariant number = q.field(QStringLiteral("numbole")).asVariant();
    if (number.isNull())
        return;
    reopenWhere(QStringLiteral("numbole"), number);
}

void TfrmBorrifaCabecalho::actExcluirExecute()
{
    Query &q = qryPrincipal();
    // About the stored header; a change being typed to it is dropped only once the delete is confirmed.
    if (!onStoredRow()) {
        info(kNaoEncontrado);
        return;
    }
    if (!messages().confirm(QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), this))
        return;
    // If deleteHeader then returns false, the screen stays on the same row with the edit already
    // dropped.
    q.cancel();
    if (!deleteHeader(currentKey(q)))
        return;
    reopenEmpty();
    openItems();
    info(kSucesso);
}

bool TfrmBorrifaCabecalho::checkRecord()
{
    // Checks run in screen order and stop at the first refusal: area and agent, then the day, then
    // supervisor, then the catalogue fields. The first refusal is passed to refuse, and its result
    // is returned.
    std::optional<sp::FieldRefusal> refusal = firstBlank(
        {{dbeCodArea, QStringLiteral("Falta preencher o código da área de abrangência.")},
         {dbeDescricaoArea, QStringLiteral("Selecione a área de abrangência.")},
         {dbeAgSanitario, QStringLiteral("Digite o código do agente.")},
         {dblDescAgSanitario, QStringLiteral("Selecione o agente.")}});
    if (!refusal)
        refusal = m_day->check();
    if (!refusal)
        refusal = firstBlank({{dbeCodSupervisor, QStringLiteral("Digite o código do encarregado!")},
                              {dblDescSupervisor, QStringLiteral("Selecione o supervisor!")}});
    if (!refusal)
        refusal = m_catalogues->check();
    return !refusal || refuse(refusal->field, refusal->message);
}

void TfrmBorrifaCabecalho::fillRecord(bool inserting, const QDateTime &serverTime)
{
    // Kept so that showSaveError, called later for the same save, can say whether an insert or an
    // alteration failed.
    m_saveInserting = inserting;
    fillHeader(qryPrincipal(), inserting, serverTime, 0, session().userCode(), m_catalogues->categoryText());
}

void TfrmBorrifaCabecalho::showSaveError(const std::exception &error)
{
    const QString own = m_saveInserting ? QStringLiteral("Erro ao gravar!\rOperação cancelada!")
                                        : QStringLiteral("Erro ao gravar a alteração!\rOperação cancelada!");
    // saveFailureText picks the text to show. The error's own details are added only when that
    // text is still own.
    const QString told = vetra::db::saveFailureText(error, own);
    messages().error(told, this);
    // A server that could not be reached, or was not waited for, is said once, by the box above.
    if (told == own)
        vetra::ui::Application::showError(error, this);
}

void TfrmBorrifaCabecalho::afterSave(bool)
{
    // m_exibeMensagem is false only during the save made by actItensboletimExecute, so that save
    // shows no success message.
    if (m_exibeMensagem)
        info(kSucesso);
}

bool TfrmBorrifaCabecalho::mayDropPending()
{
    // Yes is the default answer. Yes starts a save and returns false, so the pending action does
    // not go on even if the save fails. Any other answer cancels the edit, reports it and allows
    // the drop.
    const bool inserting = qryPrincipal().state() == Query::State::Insert;
    const QString question = inserting
                                 ? QStringLiteral("A inclusão do registro não foi concluída.\rDeseja concluir a inclusão do registro?")
                                 : QStringLiteral("A alteração do registro não foi concluída.\rDeseja concluir a alteração?");
    if (messages().confirm(question, this, {}, QMessageBox::Yes)) {
        actGravarExecute();
        return false;
    }
    actCancelarExecute();
    info(inserting ? QStringLiteral("A inclusão do novo registro que estava em andamento, foi cancelada!")
                   : QStringLiteral("A alteração que estava em andamento foi cancelada!"));
    return true;
}

void TfrmBorrifaCabecalho::actItensboletimExecute()
{
    if (isEditing()) {
        // The header is saved first, without its message; the editor opens only on a saved one.
        bool saved = false;
        {
            // The rollback restores m_exibeMensagem when the block ends, even if something in it
            // throws. writeTyped runs before the checks, and save runs only when checkRecord
            // passes.
            const QScopedValueRollback<bool> quiet(m_exibeMensagem, false);
            writeTyped();
            saved = checkRecord() && save();
        }
        if (!saved)
            return;
    }
    if (!onStoredRow()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    const sp::BulletinKey key = currentKey(qryPrincipal());
    // The key is handed to the editor inside the open call. When open returns false, the user is
    // told the screen is not implemented and the houses are not reloaded.
    const bool opened = vetra::framework::screens().open(
        QStringLiteral("TfrmBorrifaItens"), this, [&](QWidget *editor) { vetra::framework::handOver(editor, key); });
    if (!opened) {
        messages().notImplemented(this);
        return;
    }
    // The houses are reloaded once open returns, so the grid shows the editor's changes.
    openItems();
}

void TfrmBorrifaCabecalho::actPrintExecute()
{
    if (!onStoredRow()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    // The request holds the bulletins listedBulletins takes from qryPrincipal, not only the
    // current one.
    const sp::BulletinPrintRequest request{listedBulletins(qryPrincipal())};
    vetra::framework::screens().open(QStringLiteral("TfrmBoletimBorrifacao"), this,
                                     [&](QWidget *report) { vetra::framework::handOver(report, request); });
}

bool TfrmBorrifaCabecalho::locateBulletin(const QString &typed)
{
    // Any edit is dropped before the search.
    qryPrincipal().cancel();
    int number = 0;
    try {
        // For example, "12" loads bulletin 12. Text that is not a number raises ConversionError,
        // which empties the screen and reports not found.
        number = vetra::ui::toInt(typed);
    } catch (const vetra::ui::ConversionError &) {
        reopenEmpty();
        openItems();
        info(kNaoEncontrado);
        return false;
    }
    reopenWhere(QStringLiteral("numbole"), number);
    // A number with no bulletin leaves the header empty, and the houses are reopened empty as
    // well.
    if (qryPrincipal().isEmpty()) {
        openItems();
        info(kNaoEncontrado);
        return false;
    }
    return true;
}

