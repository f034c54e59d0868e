/*
 * Edits the sprayed houses of one stored spraying bulletin on a master-detail screen whose query
 * is narrowed to the bulletin key handed in by receive. The house widgets come from
 * SprayedHouseFields and are laid out here as one page. Inserts and alterations are not posted
 * through the query: actGravarExecute writes the typed house with addHouse or alterHouse, then
 * cancels the query's pending row and reopens it on the saved code. m_bulletin is the state every
 * step shares, so receive must run before the list, a save or a delete means anything. After a new
 * house is saved, continueInsertion can start the next one with its street and spraying values
 * carried over.
 */
#include "spraying/items/TfrmBorrifaItens.h"
#include "spraying/bulletin_parts/BulletinHeaderScreen.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;
using Action = vetra::ui::DatasetActions::Action;

namespace sp = vetra::spraying;
namespace c = vetra::spraying::houseColumn;

namespace {

// Shown both when startNewItem finds the open list already at the limit and when the save itself
// throws BulletinFull.
const QString bulletinFullMessage =
    QStringLiteral("Já foi atingida a quantidade máxima de imóvel por boletim.\rOperação cancelada!");
const QString lastOfSequenceMessage = QStringLiteral("Fim da inserção da seqüência!");

// The houses are part of the bulletin of menu entry 506: the group's rights there gate them.
constexpr int bulletinForm = 506;

} // namespace

// The base screen gets the menu entry whose rights gate this screen and the shape of its rows: the
// key columns of a house, the sprayed-house columns and seqbole; rowConditions narrows the rows to
// the received bulletin.
TfrmBorrifaItens::TfrmBorrifaItens(QWidget *parent)
    : MasterDetailScreen(bulletinForm, {QStringLiteral("zk740052"),
                             {c::seqbole, QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis")},
                             {},
                             sp::sprayedHouseColumns(),
                             {},
                             c::seqbole},
                         parent)
{
    setObjectName(QStringLiteral("frmBorrifaItens"));
    setWindowTitle(QStringLiteral("Unidades borrifadas."));
    qryPrincipal().setObjectName(QStringLiteral("qryItens"));

    // The actions under their names on this screen.
    datasetActions().useActionListNames();
    useControlShortcuts();
    sp::nameExitAction(actFechar());
    setDatasetToolBar();

    Query &q = qryPrincipal();
    // The shared house widgets (dbeSetorCTM, dbeQuarteirao, dbeObs and the rest) are created here
    // on the main query, so this must run before the rows below place them; the options pick this
    // screen's variant of those fields.
    makeHouseFields(this, q, {.streetButton = QStringLiteral("bmpLocalizaLograd"),
                              .streetButtonText = QStringLiteral("Localizar logradouro"),
                              .sector = true,
                              .blockLength = 6,
                              .loadLength = 4,
                              .upperNameAndRemarks = false,
                              .shortParts = true,
                              .reasonBlanks = 2,
                              .idleDisabled = true,
                              .emptyCodeIsFirst = true,
                              .listedStreetFillsNumber = true,
                              .streetSearch = sp::HouseFieldsStyle::StreetSearch::Register,
                              .blockSectorInArea = true,
                              .loadAboveZero = true});
    // The street button made by makeHouseFields is kept in the public member so the street
    // description row can place it.
    bmpLocalizaLograd = streetButton();

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pnlItens"));
    auto *grid = new QGridLayout(page);
    vetra::framework::FormBuilder rows(grid, page);
    rows.row(QStringLiteral("Sequência:"), dbeSeguencia)
        .row(QStringLiteral("Setor:"), dbeSetorCTM)
        .row(QStringLiteral("Quadra:"), dbeQuarteirao)
        .row(QStringLiteral("Proprietário:"), dbeProprietario)
        .row(QStringLiteral("Nº Lograd.:"), dbeCodLograd)
        .row(QStringLiteral("Seg.:"), dbeSelLograd)
        .row(QStringLiteral("Tipo:"), dbeTipoLograd)
        .row({{QStringLiteral("Descrição Lograd.:"), dbeDescLograd}, bmpLocalizaLograd})
        .row(QStringLiteral("Número:"), dbeNumLograd)
        .row(QStringLiteral("Complemento:"), dbeComplemento)
        .row(QStringLiteral("Situação: "), cbbSituacao)
        .row(QStringLiteral("Motivo:"), cbbMotivo)
        .row(QStringLiteral("Unidade Borrifada:"), cbbUnidadeBorrifada)
        .row(QStringLiteral("Qt. carga:"), dbeCarga)
        .row(QStringLiteral("Produto Utilizado:"), dbcProdUtil)
        .row(QStringLiteral("Observações:"), dbeObs);
    // The stretch on the row after the last field keeps the fields packed at the top; column 1
    // holds the fields and takes the spare width.
    grid->setRowStretch(rows.currentRow(), 1);
    grid->setColumnStretch(1, 1);
    // With a single page, the auto-hidden tab bar does not show.
    pageControl()->setTabBarAutoHide(true);
    pageControl()->addTab(page, QStringLiteral("Unidades borrifadas"));
    // The sequence and the street segment are left out of the tab order, so tabbing goes from the
    // sector through the remarks.
    vetra::framework::FormBuilder::tabOrder({dbeSetorCTM, dbeQuarteirao, dbeProprietario, dbeCodLograd, dbeTipoLograd,
                                             dbeDescLograd, dbeNumLograd, dbeComplemento, cbbSituacao, cbbMotivo,
                                             cbbUnidadeBorrifada, dbeCarga, dbcProdUtil, dbeObs});

    // The remarks take Enter themselves.
    onEnter(dbeObs, [this] {
        // Enter posts only while a house is being inserted or altered; in either case the focus is
        // then moved on from the remarks.
        if (houseEditing())
            datasetActions().action(Action::Post)->trigger();
        moveFocus(dbeObs);
    });
    // Emptying the owner: no single key.
    onKeyReleased(dbeProprietario, [this](const QKeyEvent *key) {
        const int k = key->key();
        // Backspace or Delete that leaves the owner blank while editing clears the whole address:
        // block, sector, street code, segment, type, name, number, complement and load all become
        // empty together.
        if ((k == Qt::Key_Backspace || k == Qt::Key_Delete) && houseEditing() && dbeProprietario->text().trimmed().isEmpty())
            setHouseColumns({c::block, c::sector, c::streetCode, c::streetSequence, c::streetType, c::streetName,
                             c::number, c::complement, c::load}, {});
    });

    // After a scroll or an open, the lists are shown from the current row only when that row is a
    // stored house, not a new one being typed.
    const auto follow = [this] {
        if (onStoredHouse())
            showHouseLists();
    };
    connect(&q, &Query::afterScroll, this, follow);
    connect(&q, &Query::afterOpen, this, follow);

    resize(560, 560);
}

TfrmBorrifaItens::~TfrmBorrifaItens() = default;

void TfrmBorrifaItens::receive(const sp::BulletinKey &bulletin)
{
    // The key is stored before reopening because rowConditions reads it; a bulletin with no area
    // found gives the place a null area.
    m_bulletin = bulletin;
    setBulletinPlace(bulletin.nridedis, sp::bulletinArea(qryPrincipal().database(), bulletin).value_or(QVariant()));
    reopenItems();
}

void TfrmBorrifaItens::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    // All three parts of the key are bound, so the list holds exactly the houses of one bulletin.
    conditions << QStringLiteral("nridedis = :pnridedis") << QStringLiteral("num_idto_oper = :poper")
               << QStringLiteral("numbole = :pnumbole");
    params.insert(QStringLiteral("pnridedis"), m_bulletin.nridedis);
    params.insert(QStringLiteral("poper"), m_bulletin.numIdtoOper);
    params.insert(QStringLiteral("pnumbole"), m_bulletin.numbole);
}

QWidget *TfrmBorrifaItens::firstField() const
{
    return dbeSetorCTM;
}

void TfrmBorrifaItens::reopenItems(const QString &current)
{
    // When no code is given, or it is not found, the row made current by the reopen stays current.
    reopen();
    if (!current.isEmpty())
        qryPrincipal().locate(c::seqbole, current);
    if (onStoredHouse())
        showHouseLists();
}

// ---- Actions ------------------------------------------------------------------------------------

bool TfrmBorrifaItens::startNewItem()
{
    Query &q = qryPrincipal();
    // A closed list cannot take a new house; the caller is told so without a message.
    if (!q.isOpen())
        return false;
    // The limit is counted on the stored rows of the open list, so a bulletin already holding
    // maxHousesPerBulletin houses gets the message and no new row.
    if (q.recordCount() >= sp::maxHousesPerBulletin) {
        info(bulletinFullMessage);
        return false;
    }
    // The new house's letter is taken at its save, after the bulletin's highest stored one.
    appendHouse();
    return true;
}

void TfrmBorrifaItens::actNovoExecute()
{
    // The focus goes to the first field only when a new house was really started.
    if (startNewItem())
        focusFirstField();
}

void TfrmBorrifaItens::actAlterarExecute()
{
    Query &q = qryPrincipal();
    // Altering is refused without a message when the list is closed, empty or already being
    // edited.
    if (!q.isOpen() || q.isEmpty() || q.isEditing())
        return;
    q.edit();
    focusFirstField();
}

void TfrmBorrifaItens::actAtualizarExecute()
{
    // Any pending change is dropped before the reload, so the reopen shows only stored rows.
    qryPrincipal().cancel();
    reopenItems();
}

void TfrmBorrifaItens::actCancelarExecute()
{
    // The lists are cleared before the cancel so that, after the reopen, they show only what the
    // stored row holds.
    clearHouseLists();
    qryPrincipal().cancel();
    reopenItems();
}

void TfrmBorrifaItens::actExcluirExecute()
{
    Query &q = qryPrincipal();
    // The confirmation comes first, even before it is known whether there is anything to delete.
    if (!messages().confirm(QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), this))
        return;
    // A house being typed is dropped first, so the deletion works on stored rows and the lists
    // follow the stored current row again.
    if (q.isEditing()) {
        clearHouseLists();
        q.cancel();
        if (onStoredHouse())
            showHouseLists();
    }
    // After dropping a new house the list may be empty; then there is nothing to delete.
    if (q.isEmpty()) {
        info(QStringLiteral("Não há registro para exclusão!"));
        return;
    }
    const QString notLast =
        QStringLiteral("Somente é permitido excluir o ultimo registro!\rSelecione o ultimo registro para exclusão.");
    // removeLastHouse is given the bulletin, the message for a house that is not the last one, a
    // check that always agrees, and a callback that reopens the list on a code it hands back;
    // false stops here without the success message.
    if (!removeLastHouse(m_bulletin, notLast, [](const QString &) { return true; },
                         [this](const QString &code) { reopenItems(code); }))
        return;
    reopenItems();
    info(QStringLiteral("Operação realizada com sucesso!"));
}

bool TfrmBorrifaItens::checkItem()
{
    // The missing-field checks of the spraying data run first, each with its own message, and the
    // first one missing decides the field that gets the focus.
    if (const auto missing = missingSpraying({QStringLiteral("Selecione a situação da unidade borrifada!"),
                                              QStringLiteral("Digite a quantidade de carga!"),
                                              QStringLiteral("Selecione o produto utilizado!"),
                                              QStringLiteral("Selecione a unidade borrifada!"),
                                              QStringLiteral("Selecione o campo \"motivo\"!")}))
        return refuse(missing->field, missing->message);
    if (dbeQuarteirao->text().trimmed().isEmpty())
        return refuse(dbeQuarteirao, QStringLiteral("Digite o nº do quarteirão!"));
    // The first situation in the list combined with any of the not-sprayed reasons is refused as
    // inconsistent.
    if (cbbSituacao->currentText() == listTexts(sp::houseSituations()).at(0)
        && listTexts(sp::notSprayedReasons()).contains(cbbMotivo->currentText()))
        return refuse(cbbSituacao, QStringLiteral("Inconsistência de informação!\rCampos casa trabalhada e motivo."));
    // The load bounds are checked only when both a product and a load are typed; a load of 0 or
    // below, or one over the limit, is refused.
    if (!dbcProdUtil->currentText().isEmpty() && !dbeCarga->text().trimmed().isEmpty()) {
        const std::optional<double> load = typedLoad();
        if (load && *load <= 0)
            return refuse(dbeCarga, minimumLoadMessage);
        if (loadOverLimit())
            return refuse(dbeCarga, maxLoadMessage);
    }
    return true;
}

void TfrmBorrifaItens::actGravarExecute()
{
    Query &q = qryPrincipal();
    if (!q.isEditing() || !checkItem())
        return;
    // Whether this is an insert is taken before the save, since the cancel after it ends the
    // insert state.
    const bool inserting = q.state() == Query::State::Insert;

    // The house is read off the screen before anything writes or cancels, so the save uses exactly
    // what was typed.
    const sp::SprayedHouse house = typedHouse();
    // For an alteration this is the stored code that is written; for an insert it is replaced by
    // the code addHouse returns.
    QString code = q.field(c::seqbole).asString().trimmed();
    // The typed house stays on screen to be corrected or saved again. A server that could not be
    // reached, or was not waited for, is said once, by the save's own box.
    const auto failed = [this](const std::exception &e) {
        // When saveFailureText gives back this screen's own message, the exception is shown as
        // well; when it gives its own text, that text alone is shown.
        const QString own = QStringLiteral("Erro ao gravar!\rOperação cancelada!");
        const QString told = vetra::db::saveFailureText(e, own);
        messages().error(told, this);
        if (told == own)
            vetra::ui::Application::showError(e, this);
    };
    // storedAsRead narrowed to the house columns passes alterHouse the row as it was read, next to
    // the typed house.
    try {
        if (inserting)
            code = sp::addHouse(q.database(), m_bulletin, house, session().vCdauxsan.toInt());
        else
            sp::alterHouse(q.database(), m_bulletin, code, house, session().vCdauxsan.toInt(),
                           storedAsRead().only(sp::houseColumns()));
    } catch (const sp::BulletinFull &) {
        // A full bulletin is told as information only; the typed house stays on screen.
        info(bulletinFullMessage);
        return;
    } catch (const sp::SprayedHouseRefused &e) {
        failed(e);
        return;
    } catch (const vetra::db::DbError &e) {
        failed(e);
        return;
    }
    // The row was written by addHouse or alterHouse, not through the query, so its pending state
    // is dropped and the reopen shows the stored row, current on its code.
    q.cancel();
    reopenItems(code);
    // A save that fills the bulletin ends the sequence here, with no offer to go on.
    if (q.recordCount() >= sp::maxHousesPerBulletin) {
        info(lastOfSequenceMessage);
        return;
    }
    // Only a new house offers to continue, with Yes as the default button.
    if (inserting
        && messages().confirm(QStringLiteral("Operação realizada com sucesso! \rdeseja continuar a inserção?"), this, {},
                              QMessageBox::Yes))
        continueInsertion();
}

void TfrmBorrifaItens::continueInsertion()
{
    // The carried columns' order sets the indexes used below: 0 the situation, 3 the part, 4 the
    // reason.
    const QStringList carried{c::situation, c::load, c::product, c::part, c::reason, c::block, c::streetCode,
                              c::streetSequence, c::streetType, c::streetName};
    // The values are read from the house just saved before startNewItem appends a row, which would
    // replace them.
    const QVariantList values = houseValues(carried);
    if (!startNewItem())
        return;
    setHouseColumns(carried, values);
    // The product list is refreshed so it shows the carried product.
    dbcProdUtil->link().refresh();
    // The situation always, the part and the reason when the house just saved had them.
    selectCode(cbbSituacao, values.at(0));
    if (!values.at(3).isNull())
        selectCode(cbbUnidadeBorrifada, values.at(3));
    if (!values.at(4).isNull())
        selectCode(cbbMotivo, values.at(4));
    // followSituation runs after the lists are chosen, so the fields that depend on the situation
    // match the carried one.
    followSituation();
    focusFirstField();
}

bool TfrmBorrifaItens::mayDropPending()
{
    // The user's answer decides whether the unsaved house may be dropped.
    return messages().confirm(QStringLiteral("O registro não foi salvo.\rDeseja realmente sair?"), this);
}
