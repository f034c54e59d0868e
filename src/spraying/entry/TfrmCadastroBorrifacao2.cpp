/*
 * Edits a daily spraying bulletin on one screen. A header query (qryBoletim) holds the bulletins,
 * and a detail query (qrySeguencia) holds the sprayed houses linked by numbole, num_idto_oper and
 * nridedis. A separate query feeds the canine-inquiry list. saveBulletin copies the widgets into
 * both records, checks them, puts the header in edit and saves both together. While it runs,
 * m_saving stops the scroll handlers from reopening the houses. Moving or opening the header
 * reopens its houses and category, and moving or opening the houses refreshes the count and the
 * house lists.
 */
#include "spraying/entry/TfrmCadastroBorrifacao2.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "spraying/bulletin_parts/CategoryCodeFields.h"
#include "spraying/bulletin_parts/SprayedHouseGrid.h"
#include "spraying/entry/BulletinPrint.h"
#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"
#include "spraying/records/SprayingLookups.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingEntry.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;
using Action = vetra::ui::DatasetActions::Action;

namespace sp = vetra::spraying;
namespace c = vetra::spraying::houseColumn;

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kDeleteQuestion = QStringLiteral("O registro será excluído definitivamente. Deseja continuar.");
// Shown when the stored houses reach sp::maxHousesPerBulletin, before or after the pending
// bulletin is saved.
const QString kFull = QStringLiteral("É impossível inserir alem de vinte item em um boletim.\rOperação cancelada!");
// Handed to removeLastHouse as its refusal text.
const QString kOnlyLast = QStringLiteral("Somente ultimo item poderá ser excluído.");

// These columns tie a house to its bulletin. The detail link maps each one to the same name, and
// startItem copies them from the header into each new house.
const QStringList headerKey{QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis")};

// Describes the single house detail: table zk740052, with seqbole plus the header key as its key,
// and the sprayed-house columns as fields.
vetra::framework::MasterDetailScreen::Detail itemsDetail()
{
    QStringList columns = sp::sprayedHouseColumns();
    // The block's sector belongs to the sprayed-house editor.
    columns.removeAll(c::sector);
    vetra::framework::MasterDetailScreen::Table table{
        QStringLiteral("zk740052"), QStringList{c::seqbole} + headerKey, {}, columns, {}, c::seqbole};
    return {QStringLiteral("qrySeguencia"), table, {{headerKey[0], headerKey[0]}, {headerKey[1], headerKey[1]}, {headerKey[2], headerKey[2]}}};
}

// Whitespace-only text counts as blank.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

// m_qryInquerito has its own query on the Vetra_ZPDR connection and is owned by the screen.
TfrmCadastroBorrifacao2::TfrmCadastroBorrifacao2(QWidget *parent)
    : BulletinHeaderScreen(QStringLiteral("frmCadastroBorrifacao2"), QStringLiteral("qryBoletim"), {}, parent)
    , m_qryInquerito(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    const vetra::framework::Session &s = session();
    // This is the only detail added, which openItems relies on when it opens detail 0.
    m_qrySeguencia = &addDetail(itemsDetail());
    m_qryInquerito->setObjectName(QStringLiteral("qryInquerito"));

    // The header's tool bar.
    QAction *actPesquisar = sp::addScreenAction(this, "actPesquisar", QStringLiteral("Pesquisar"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        // The dialog reports the chosen bulletin number, and showBulletin reopens the header on
        // it.
        TfrmCadastroBorrifacao2Pesq dialog(this);
        dialog.setOnChosen([this](int numbole) { showBulletin(numbole); });
        dialog.exec();
    });
    QAction *actInformation = addInformationAction();
    QAction *actAjuda = sp::addScreenAction(this, "actAjuda", QStringLiteral("Ajuda"), QKeySequence(Qt::Key_F1), [] {
        // The help file is not part of the program: it opens only when the folder holds it.
        const QString path = vetra::os::programFolder() + QStringLiteral("/TEMP/ajuda1.CHM");
        if (QFileInfo::exists(path))
            vetra::os::openDocument(path);
    });
    // Prints the bulletins the header query lists, and says so when it lists none.
    QAction *ToolButton24 = sp::addScreenAction(this, "ToolButton24", QStringLiteral("Imprimir"), {}, [this] {
        const QList<sp::BulletinKey> bulletins = listedBulletins(qryPrincipal());
        if (bulletins.isEmpty())
            info(QStringLiteral("Não há registro!"));
        else
            sp::previewBulletins(this, bulletins);
    });
    // Listed on the pop-up menu only; it does nothing.
    sp::addScreenAction(this, "actPrint", QStringLiteral("Imprimir..."));
    setDatasetToolBar({ToolButton24, actPesquisar, actInformation, actAjuda});
    toolBar()->setObjectName(QStringLiteral("ToolBar1"));
    // The inquiry query is prepared before it is opened at the end of the constructor.
    sp::prepareInquiries(*m_qryInquerito);

    // ---- Header ----
    auto *headerPage = new QWidget;
    auto header = vetra::framework::FormBuilder::grid(headerPage);
    makeHeaderFields(header);
    // The category fields read and write the header record and ask isEditing whether they may
    // change it.
    m_category = new sp::CategoryCodeFields(this, qryPrincipal(), [this] { return isEditing(); });
    cbbCategoria = m_category->cbbCategoria;
    dbeCodCategoria = m_category->dbeCodCategoria;
    SpeedButton1 = m_category->SpeedButton1;
    header.row({{QStringLiteral("Categoria:"), cbbCategoria}, {QStringLiteral("Código:"), dbeCodCategoria}, SpeedButton1});
    // Column 3 takes the spare width of the category row.
    static_cast<QGridLayout *>(header.layout())->setColumnStretch(3, 1);

    // ---- Items ----
    Query &q = *m_qrySeguencia;
    QGroupBox *group = vetra::framework::FormBuilder::makeGroup(nullptr, QStringLiteral("grbSequencia"), QStringLiteral("Sequência"));
    auto *groupLayout = new QVBoxLayout(group);
    auto *ToolBar2 = new QToolBar(group);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_itemActions = new vetra::ui::DatasetActions(q, this);
    // The houses' actions take the action list's names for the sequence, and no keys.
    m_itemActions->useActionListNames();
    // The suffix keeps these actions' names apart from the header's, and clearing the shortcuts
    // leaves the keys to the header actions.
    for (QAction *action : m_itemActions->actions()) {
        action->setObjectName(action->objectName() + QStringLiteral("_Seguencia"));
        action->setShortcut({});
        ToolBar2->addAction(action);
    }
    m_itemActions->setHandler(Action::New, [this] { actAppend_SeguenciaExecute(); });
    m_itemActions->setHandler(Action::Edit, [this] { actEdit_SeguenciaExecute(); });
    m_itemActions->setHandler(Action::Delete, [this] { actDelete_SeguenciaExecute(); });
    // Refresh drops the house being typed before reopening the houses.
    m_itemActions->setHandler(Action::Refresh, [this] { m_qrySeguencia->cancel(); openItems(); });
    // Post on the houses saves the whole bulletin, header included.
    m_itemActions->setHandler(Action::Post, [this] { saveBulletin(); });
    m_itemActions->setHandler(Action::Cancel, [this] { actCancel_SeguenciaExecute(); });
    // Novo and Alterar of the houses work whatever the houses' state; their handlers decide.
    m_itemActions->setFollowsState(false);
    // A house added, changed or deleted is a change of its bulletin: the same rights gate it.
    m_itemActions->setAllowed(Action::New, rights().alterar);
    m_itemActions->setAllowed(Action::Edit, rights().alterar);
    m_itemActions->setAllowed(Action::Delete, rights().excluir);
    groupLayout->addWidget(ToolBar2);

    makeHouseFields(this, q, {.streetButton = QStringLiteral("SpeedButton2"),
                              .streetButtonText = QStringLiteral("Pesquisar logradouro"),
                              .inquiries = m_qryInquerito.get(),
                              .codeForgetsStreet = true});
    SpeedButton2 = streetButton();
    auto *itemFields = new QWidget;
    vetra::framework::FormBuilder::grid(itemFields)
        .row({{QStringLiteral("Sequência:"), dbeSeguencia}, {QStringLiteral("Proprietário:"), dbeProprietario, 3}})
        .row({{QStringLiteral(" Situação: "), cbbSituacao}, {QStringLiteral("Qt. carga:"), dbeCarga},
              {QStringLiteral("Produto Utilizado:"), dbcProdUtil}})
        .row({{QStringLiteral("Unidade Borrifada:"), cbbUnidadeBorrifada}, {QStringLiteral("Motivo:"), cbbMotivo},
              {QStringLiteral("Quarteirão:"), dbeQuarteirao}})
        .row({{QStringLiteral("Nº Lograd.:"), dbeCodLograd}, {QStringLiteral("Seg.:"), dbeSelLograd},
              {QStringLiteral("Tipo:"), dbeTipoLograd}})
        .row({{QStringLiteral("Descrição Lograd.:"), dbeDescLograd, 2}, SpeedButton2,
              {QStringLiteral("Número:"), dbeNumLograd}})
        .row({{QStringLiteral("Complemento:"), dbeComplemento},
              {QStringLiteral("Cód. Amostra Inquérito :"), dbeCodAmostraInq},
              {QStringLiteral("Inquérito Canino :"), dblDescInq}})
        .row({{QStringLiteral("Observações:"), dbeObs, 5}});
    groupLayout->addWidget(itemFields);

    // With no focus, the grid is skipped when tabbing through the house fields.
    dbgPrincipal = new sp::SprayedHouseGrid(group, q, sp::SprayedHouseGrid::entryColumns());
    dbgPrincipal->setFocusPolicy(Qt::NoFocus);
    groupLayout->addWidget(dbgPrincipal, 1);

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(headerPage);
    pageLayout->addWidget(group, 1);
    pageControl()->addTab(page, QStringLiteral("Boletim Diário"));

    // Panel 1 holds the house count (updateItemCount), panel 2 the session's vNmauxsan, and panel
    // 3 vDesOper3 with the operation's first and last day.
    screenLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 4));
    setStatusPanel(2, s.vNmauxsan);
    setStatusPanel(3, s.vDesOper3 + QStringLiteral(" (de ") + s.vDatInicOper2 + QStringLiteral(" a ") + s.vDatFimOper2
                          + QStringLiteral(")"));
    resize(980, 700);

    // Looks: the sample fields wait for a category.
    setLook(dbeCodAmostraInq, false);
    setLook(dblDescInq, false);
    setBulletinPlace(district());
    dbeSelLograd->setPalette(dbeSeguencia->palette());

    // Enter in the remarks saves the house instead of moving on; the date's exit decides itself
    // where the focus goes.
    onEnter(dbeObs, [this] { dbeObsEnter(); });
    onLeave(dbeDataColeta, [this] { dbeDataColetaExit(); return true; });

    connect(m_category, &sp::CategoryCodeFields::categoryFollowed, this, &TfrmCadastroBorrifacao2::samplesFollowCategory);
    // Both opening and scrolling the header reopen its houses and category.
    connect(&qryPrincipal(), &Query::afterScroll, this, [this] { qryBoletimAfterScroll(); });
    connect(&qryPrincipal(), &Query::afterOpen, this, [this] { qryBoletimAfterScroll(); });
    // Both opening and scrolling the houses refresh the count and the house lists.
    connect(&q, &Query::afterScroll, this, [this] { qrySeguenciaAfterScroll(); });
    connect(&q, &Query::afterOpen, this, [this] { qrySeguenciaAfterScroll(); });

    // What the form does as it shows.
    m_qryInquerito->open();
    // The screen starts with no bulletin loaded; one is shown through search or New.
    reopenEmpty();
}

TfrmCadastroBorrifacao2::~TfrmCadastroBorrifacao2() = default;

QString TfrmCadastroBorrifacao2::categoryText() const
{
    return m_category->text();
}

void TfrmCadastroBorrifacao2::updateItemCount()
{
    const Query &q = *m_qrySeguencia;
    // A closed house query counts as 0.
    setStatusPanel(1, QStringLiteral("Qt. registro: ") + QString::number(q.isOpen() ? q.recordCount() : 0));
}

// ---- Bulletin list and houses -------------------------------------------------------------------

void TfrmCadastroBorrifacao2::openItems(const QString &current)
{
    // Opens detail 0, the houses, for the current header. A non-empty current seqbole moves back
    // to that house.
    openDetail(0);
    if (!current.isEmpty())
        m_qrySeguencia->locate(c::seqbole, current);
    // Runs again after locate, so the count and the lists follow the house that locate landed on.
    qrySeguenciaAfterScroll();
}

void TfrmCadastroBorrifacao2::qryBoletimAfterScroll()
{
    // While typing or saving, a header scroll must not reopen the houses, or the pending ones
    // would be replaced.
    if (isEditing() || m_saving)
        return;
    openItems();
    m_category->showStored();
}

void TfrmCadastroBorrifacao2::qrySeguenciaAfterScroll()
{
    updateItemCount();
    Query &q = *m_qrySeguencia;
    // The save walks the pending houses: the lists keep what the house being saved shows.
    if (!q.isOpen() || q.state() == Query::State::Insert || m_saving)
        return;
    // With no houses the lists are cleared; otherwise they show the current house's values.
    if (q.isEmpty())
        clearHouseLists();
    else
        showHouseLists();
}

void TfrmCadastroBorrifacao2::showBulletin(int numbole)
{
    // Pending house and header changes are dropped before the header is reopened filtered on
    // numbole.
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    reopenWhere(QStringLiteral("numbole"), numbole);
}

// ---- Rules of the fields ------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::samplesFollowCategory(const QString &text)
{
    // The categories that name survey samples take the sample and its inquiry; others clear them.
    if (sp::categoryNamesSamples(sp::categoryCode(text))) {
        setLook(dbeCodAmostraInq, true);
        setLook(dblDescInq, true);
    } else if (!text.isEmpty()) {
        setLook(dbeCodAmostraInq, false);
        setLook(dblDescInq, false);
    } else {
        return;
    }
    setHouseColumns({c::sample, c::inquiry}, {});
}

bool TfrmCadastroBorrifacao2::withinOperation(const QDate &day)
{
    const vetra::framework::Session &s = session();
    // A bound that does not parse as dd/MM/yyyy is ignored, leaving that side open. With an empty
    // start bound, any day up to a valid last day is inside.
    const QDate first = QDate::fromString(s.vDatInicOper2.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate last = QDate::fromString(s.vDatFimOper2.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return !(first.isValid() && day < first) && !(last.isValid() && day > last);
}

void TfrmCadastroBorrifacao2::dbeDataColetaExit()
{
    // Runs only while the header is being edited. The widgets are copied into the record first, so
    // datborr holds the typed date.
    if (!isEditing())
        return;
    Query &h = qryPrincipal();
    vetra::ui::FieldLink::updateRecord(h);
    const QDate day = h.field(QStringLiteral("datborr")).asDateTime().date();
    // An invalid date nulls the week. A date outside the operation only warns and leaves semepid
    // as it was. A found week is written, and a missing week warns and then nulls it.
    if (day.isValid()) {
        if (!withinOperation(day)) {
            info(QStringLiteral("Data fora da conformidade!"));
            return;
        }
        const std::optional<QString> label = sp::weekLabelOf(h.database(), day);
        if (label) {
            h.field(QStringLiteral("semepid")).setValue(*label);
            return;
        }
        info(QStringLiteral("Semana não!\rVerifique a data da operação de inseticida."));
    }
    h.field(QStringLiteral("semepid")).setNull();
}

// ---- Checks -------------------------------------------------------------------------------------

bool TfrmCadastroBorrifacao2::weekOfSavedDate()
{
    // When not editing, the stored week shown on screen decides.
    if (!isEditing())
        return !dbeSemEpi->text().trimmed().isEmpty();
    Query &h = qryPrincipal();
    const QDate day = h.field(QStringLiteral("datborr")).asDateTime().date();
    // A date outside the operation has no week, as on leaving it.
    const std::optional<QString> label
        = day.isValid() && withinOperation(day) ? sp::weekLabelOf(h.database(), day) : std::nullopt;
    // Rewrites semepid from datborr, null when no week applies, and reports whether a week was
    // found.
    h.field(QStringLiteral("semepid")).setValue(label ? QVariant(*label) : QVariant());
    return label.has_value();
}

bool TfrmCadastroBorrifacao2::checkRecord()
{
    // Checks the header in order: area, sanitary agent and date, then the week, the supervisor and
    // the category. The house is checked only when one is being edited, and the first failure
    // refuses.
    if (const auto missing = firstBlank({{dbeCodArea, QStringLiteral("Falta digitar a Área de Abrangência.")},
                                       {dbeDescricaoArea, QStringLiteral("Falta selecionar a \"Área de Abrangência\".")},
                                       {dbeAgSanitario, QStringLiteral("Falta digitar o \"Agente Sanitário\". ")},
                                       {dblDescAgSanitario, QStringLiteral("Falta selecionar a \"Agente Sanitário\".")},
                                       {dbeDataColeta, QStringLiteral("Digite a data da Borrifação.")}}))
        return refuse(missing->field, missing->message);
    if (!weekOfSavedDate())
        return refuse(dbeDataColeta, QStringLiteral("Semana epdemiológica não encontrado."));
    if (const auto missing = firstBlank({{dbeCodSupervisor, QStringLiteral("Digite o número  do supervisor.")},
                                       {dblDescSupervisor, QStringLiteral("Selecione o supervisor.")}}))
        return refuse(missing->field, missing->message);
    if (const auto refusal = m_category->check())
        return refuse(refusal->field, refusal->message);
    return !houseEditing() || checkItem();
}

bool TfrmCadastroBorrifacao2::checkItem()
{
    // Only the first character of the situation is compared; "0" forbids a reason.
    const QString situation = cbbSituacao->currentText().left(1);
    if (blank(dbeProprietario->text()))
        return refuse(dbeProprietario, QStringLiteral("Falta digitar o nome do proprietário."));
    if (const auto missing = missingSpraying({QStringLiteral("Selecione a situação do imóvel."),
                                              QStringLiteral("Falta digitar a quantidade de carga utilizada."),
                                              QStringLiteral("Selecione o tipo de produto utilizado."),
                                              QStringLiteral("Selecione o tipo de unidade borrifada."),
                                              QStringLiteral("Selecione o motivo.")}))
        return refuse(missing->field, missing->message);
    if (situation == QLatin1String("0") && !blank(cbbMotivo->currentText()))
        return refuse(cbbMotivo, QStringLiteral("O campo MOTIVO, não precisa ser preenchido."));
    if (const auto missing = firstBlank({{dbeQuarteirao, QStringLiteral("Digite o número do quarteirão.")},
                                       {dbeCodLograd, QStringLiteral("Digite o código do logradouro.")},
                                       {dbeSelLograd,
                                        QStringLiteral("O arquivo não pode ser gravado, o campo da seqüência da "
                                                       "logradouro não pode ficar em branco."),
                                        dbeCodLograd},
                                       {dbeTipoLograd, QStringLiteral("Digite o tipo do logradouro. ")},
                                       {dbeDescLograd, QStringLiteral("Digite a descrição do logradouro.")},
                                       {dbeNumLograd, QStringLiteral("Digite o número do logradouro.")}}))
        return refuse(missing->field, missing->message);
    if (hasInUseLook(dbeCodAmostraInq) && blank(dbeCodAmostraInq->text()))
        return refuse(dbeCodAmostraInq, QStringLiteral("Falta cadastrar o código da amostra do inquérito."));
    // A missing inquiry only moves the focus and shows no message.
    if (hasInUseLook(dblDescInq) && m_qrySeguencia->field(c::inquiry).isNull()) {
        dblDescInq->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Categories that name no samples must leave both the sample code and the inquiry empty.
    if (!sp::categoryNamesSamples(sp::categoryCode(m_category->text()))) {
        if (!blank(dbeCodAmostraInq->text()))
            return refuse(dblDescInq,
                          QStringLiteral("O código da amostra do inquérito não precisa ser informada para esta categoria."));
        if (!m_qrySeguencia->field(c::inquiry).isNull())
            return refuse(dblDescInq, QStringLiteral("O inquérito não precisa ser informada para esta categoria."));
    }
    // A load typed and saved at once never left its field: it is held to the limit here.
    if (hasInUseLook(dbeCarga) && loadOverLimit())
        return refuse(dbeCarga, maxLoadMessage);
    return true;
}

// ---- Save ---------------------------------------------------------------------------------------

bool TfrmCadastroBorrifacao2::saveBulletin()
{
    // Returns false with nothing to save.
    if (!isEditing() && !houseEditing())
        return false;
    try {
        vetra::ui::FieldLink::updateRecord(qryPrincipal());
        vetra::ui::FieldLink::updateRecord(*m_qrySeguencia);
    } catch (const std::exception &e) {
        // When copying the widgets into the records throws, the error goes to
        // rethrowDatabaseError, is shown, and the save returns false before any check.
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return false;
    }
    if (!checkRecord())
        return false;
    // A house changed or added belongs to its bulletin's change.
    if (!isEditing())
        qryPrincipal().edit();
    // m_saving is cleared on every path, including a rethrown exception, so the scroll handlers
    // never stay muted.
    m_saving = true;
    bool saved = false;
    try {
        saved = save();
    } catch (...) {
        m_saving = false;
        throw;
    }
    m_saving = false;
    return saved;
}

void TfrmCadastroBorrifacao2::fillRecord(bool inserting, const QDateTime &serverTime)
{
    // The header takes the situation's list code, the session's vCdauxsan and the category text.
    fillHeader(qryPrincipal(), inserting, serverTime, listCode(cbbSituacao), session().vCdauxsan.toInt(),
               m_category->text());
}

void TfrmCadastroBorrifacao2::fillDetail(int, bool, const QDateTime &serverTime)
{
    Query &q = *m_qrySeguencia;
    // A code is taken only for a house without one, so a re-saved house keeps its code.
    // showSaveError blanks the codes of inserted houses so that the next save takes fresh ones.
    if (q.field(c::seqbole).asString().trimmed().isEmpty())
        q.field(c::seqbole).setValue(sp::takeNextHouseCode(q.database(), currentKey(q)));
    q.field(c::situation).setValue(listCode(cbbSituacao));
    q.field(c::part).setValue(listCode(cbbUnidadeBorrifada));
    q.field(c::reason).setValue(listCode(cbbMotivo));
    // The block is rewritten through paddedBlock on every save.
    q.field(c::block).setValue(paddedBlock(q.field(c::block).asString()));
    // Every save of a house stamps its typist.
    vetra::framework::AuditColumns::stamp(q, true, serverTime, sp::bulletinAuditColumns(), session().vCdauxsan.toInt());
}

void TfrmCadastroBorrifacao2::showSaveError(const std::exception &error)
{
    // A code taken inside the failed transaction is taken again by the next save.
    Query &q = *m_qrySeguencia;
    // Only rows marked as inserts are visited, and afterwards the row that was current is restored
    // when it still exists.
    const int current = q.row();
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.rowChange(r) != Query::RowChange::Insert)
            continue;
        q.moveTo(r);
        q.edit();
        q.field(c::seqbole).setNull();
        q.post();
    }
    if (current >= 0 && current < q.recordCount())
        q.moveTo(current);
    const QString own = QStringLiteral("Erro ao gravar.\rOperação cancelada!");
    // saveFailureText gives back own when it has no message of its own for the error, and then the
    // error itself is also shown.
    const QString told = vetra::db::saveFailureText(error, own);
    messages().error(told, this);
    // A server that could not be reached, or was not waited for, is said once, by the box above.
    if (told == own)
        vetra::ui::Application::showError(error, this);
}

void TfrmCadastroBorrifacao2::afterSave(bool inserted)
{
    // m_vMensagemSucesso gates the message. For an insert with the flag false, the message shows
    // and the flag becomes true; the next insert is silent and sets it false again. An update
    // speaks only while the flag is false. dbeObsEnter clears the flag before each of its saves.
    if (inserted) {
        const bool show = !m_vMensagemSucesso;
        if (show)
            info(kSucesso);
        m_vMensagemSucesso = show;
    } else if (!m_vMensagemSucesso) {
        info(kSucesso);
    }
}

void TfrmCadastroBorrifacao2::reopenAfterSave(bool)
{
    // The house that was current, found by its trimmed seqbole, is reselected after the houses
    // reopen.
    const QString current = m_qrySeguencia->isOpen() && !m_qrySeguencia->isEmpty()
                                ? m_qrySeguencia->field(c::seqbole).asString().trimmed()
                                : QString();
    openItems(current);
}

// ---- Header actions -----------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::startItem()
{
    // Appends a house and copies the non-null header key columns into it. The category then
    // follows into the house, and the count updates.
    appendHouse();
    for (const QString &column : headerKey) {
        const QVariant value = qryPrincipal().field(column).asVariant();
        if (!value.isNull())
            m_qrySeguencia->field(column).setValue(value);
    }
    m_category->follow();
    updateItemCount();
}

void TfrmCadastroBorrifacao2::actNovoExecute()
{
    // With changes pending, the user is asked to save first; declining, or a refused save, cancels
    // New.
    if (isEditing() || houseEditing()) {
        if (!messages().confirm(QStringLiteral("Deseja gravar o registro?"), this))
            return;
        if (!saveBulletin())
            return;
    }
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    reopenEmpty();
    // Inserts the header and starts its first house at once.
    qryPrincipal().insert();
    m_category->clear();
    // Typing into a house field of the new bulletin types its first house.
    startItem();
    dbeCodArea->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroBorrifacao2::actAlterarExecute()
{
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty() || isEditing())
        return;
    h.edit();
    // The current house goes into edit with the header, when there is one.
    if (m_qrySeguencia->isOpen() && !m_qrySeguencia->isEmpty())
        m_qrySeguencia->edit();
    dbeCodArea->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroBorrifacao2::actCancelarExecute()
{
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    // With nothing in edit any more, the call reopens the houses and the category for the current
    // header.
    qryBoletimAfterScroll();
}

void TfrmCadastroBorrifacao2::actAtualizarExecute()
{
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    reopen();
}

void TfrmCadastroBorrifacao2::actExcluirExecute()
{
    Query &h = qryPrincipal();
    // With no stored bulletin, or one still being inserted, the action only clears the house
    // lists.
    if (!h.isOpen() || h.isEmpty() || h.state() == Query::State::Insert) {
        clearHouseLists();
        return;
    }
    // The house's lists keep what was chosen in them unless the bulletin goes.
    if (!messages().confirm(kDeleteQuestion, this))
        return;
    clearHouseLists();
    const int numbole = h.field(QStringLiteral("numbole")).asInt();
    // Pending edits are dropped before the delete, using the number read above.
    m_qrySeguencia->cancel();
    h.cancel();
    if (!deleteHeader({numbole, operation(), district()}))
        return;
    reopenEmpty();
    reopen();
    info(QStringLiteral("Boletim nº ") + QString::number(numbole) + QStringLiteral(" excluído com sucesso!"));
    // Cleared again because the reopen above fires the scroll handlers, which refill the lists.
    clearHouseLists();
}

bool TfrmCadastroBorrifacao2::mayDropPending()
{
    // Returns true when nothing is pending. After an accepted save, it returns true only if
    // nothing is left in edit; a declined save cancels both and returns true.
    if (!isEditing() && !houseEditing())
        return true;
    if (messages().confirm(QStringLiteral("Há um processo de \"alteração\" ou \"inserção\" em andamento. Deseja gravar "
                                          "o registro?"),
                           this)) {
        saveBulletin();
        return !isEditing() && !houseEditing();
    }
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    return true;
}

// ---- House actions ------------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::actAppend_SeguenciaExecute()
{
    Query &q = *m_qrySeguencia;
    if (!q.isOpen())
        return;
    // A row being inserted is not counted yet. With a limit of N, N-1 stored houses plus one being
    // typed give stored = N-1, which passes, and the second check after the save refuses at N.
    const int stored = q.recordCount() - (q.state() == Query::State::Insert ? 1 : 0);
    if (stored >= sp::maxHousesPerBulletin) {
        info(kFull);
        return;
    }
    if (isEditing() || houseEditing()) {
        // The bulletin in progress is saved first; a refused save keeps it on screen.
        if (!saveBulletin() || houseEditing())
            return;
        if (q.recordCount() >= sp::maxHousesPerBulletin) {
            info(kFull);
            return;
        }
    }
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty())
        return;
    h.edit();
    startItem();
    dbeProprietario->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroBorrifacao2::actEdit_SeguenciaExecute()
{
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty())
        return;
    if (!isEditing())
        h.edit();
    // An empty house list leaves only the header in edit.
    if (!houseEditing() && !m_qrySeguencia->isEmpty())
        m_qrySeguencia->edit();
}

void TfrmCadastroBorrifacao2::actCancel_SeguenciaExecute()
{
    if (!houseEditing())
        return;
    m_qrySeguencia->cancel();
    qrySeguenciaAfterScroll();
}

void TfrmCadastroBorrifacao2::actDelete_SeguenciaExecute()
{
    Query &q = *m_qrySeguencia;
    if (!q.isOpen() || q.isEmpty())
        return;
    // A house not yet stored is simply cancelled.
    if (q.state() == Query::State::Insert) {
        q.cancel();
        qrySeguenciaAfterScroll();
        return;
    }
    // A change being typed to the house is dropped only once its delete is confirmed.
    try {
        // Confirms the delete of the house with this code. An empty code or a declined question
        // leaves the house as it was; a confirmed one first drops its pending changes.
        const auto asked = [this, &q](const QString &code) {
            if (code.isEmpty() || !messages().confirm(kDeleteQuestion, this))
                return false;
            q.cancel();
            return true;
        };
        if (!removeLastHouse({q.field(QStringLiteral("numbole")).asInt(), operation(), district()}, kOnlyLast, asked,
                             [this](const QString &code) { openItems(code); }))
            return;
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return;
    }
    // An edit of a stored header is cancelled after the delete, and an insert is kept.
    if (isEditing() && qryPrincipal().state() == Query::State::Edit)
        qryPrincipal().cancel();
    openItems();
}

void TfrmCadastroBorrifacao2::dbeObsEnter()
{
    // The focus moves on first; with no house in edit, nothing else happens.
    moveFocus(dbeObs);
    if (!houseEditing())
        return;
    // A sequence shown with 'T' is the last house: it is saved and the sequence is reported as
    // finished.
    if (dbeSeguencia->text().contains(QLatin1Char('T'))) {
        m_vMensagemSucesso = false;
        if (saveBulletin())
            info(QStringLiteral("Ultimo item da seqüência.\rSeqüência finalizada."));
        return;
    }
    // Declining a new house still saves the current one.
    if (!messages().confirm(QStringLiteral("Deseja cadastrar um novo item?"), this)) {
        saveBulletin();
        return;
    }
    m_vMensagemSucesso = false;
    // What the next house of the same street keeps of this one.
    Query &q = *m_qrySeguencia;
    // The carried columns and the three list indexes are read before the save, because the save
    // reopens the houses.
    vetra::ui::FieldLink::updateRecord(q);
    const QStringList carried{c::load,         c::product,    c::block,  c::streetCode, c::streetSequence,
                              c::streetType,   c::streetName, c::number, c::complement};
    const QVariantList values = houseValues(carried);
    const int situation = cbbSituacao->currentIndex();
    const int part = cbbUnidadeBorrifada->currentIndex();
    const int reason = cbbMotivo->currentIndex();
    if (!saveBulletin())
        return;
    actAppend_SeguenciaExecute();
    // When the append was refused, for example because the bulletin is full, nothing is carried
    // over.
    if (q.state() != Query::State::Insert)
        return;
    cbbSituacao->setCurrentIndex(situation);
    cbbUnidadeBorrifada->setCurrentIndex(part);
    cbbMotivo->setCurrentIndex(reason);
    setHouseColumns(carried, values);
    // The product combo is refreshed so that it shows the carried product.
    dbcProdUtil->link().refresh();
}
