/*
 * Form 640 keeps collar batches on one tab and their allotments to districts on another. The batch
 * tab shows rows of qryPrincipal through bound edits and two unbound date pickers. Its Gravar and
 * Excluir check the typed values and write through insertBatch, updateBatch and excludeBatch
 * rather than by posting the row, then reopen the active list. The distribution tab passes its
 * inputs to allot or excludeAllotment through runFormAction and runAction, and lists allotments in
 * qryDistribuicao for the district held in m_listed, where 0 means every district. Leaving the
 * batch tab cancels an unsaved batch, after a question, and reloads the lot choices with their
 * available counts.
 */
#include "collars/batches/TfrmRegistroColeira.h"

#include "collars/batches/TfrmRegistroColeiraPesquisa.h"
#include "collars/batches/TfrmRegistroColeiraRelSES.h"
#include "collars/batches/TfrmRelColeiraDistribuicaoDistrito.h"
#include "collars/operations/OperationSupport.h"
#include "collars/records/CollarBatch.h"
#include "collars/records/CollarBatchLists.h"
#include "collars/records/StockMove.h"
#include "platform/db/AsRead.h"
#include "framework/FormBuilder.h"
#include "framework/FormRights.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::DatasetActions;
using vetra::ui::messages;

namespace {

// Both tabs read their rights under this form number.
constexpr int formNumber = 640;
// Shown after a saved batch, a saved allotment and an excluded allotment.
const QString savedBang = QStringLiteral("Operação realizada com sucesso!");

// A batch or allotment quantity that is negative, not a whole number or beyond the cap.
QString quantityRangeMessage()
{
    // Both the batch's received quantity and an allotment above the cap get this text, with
    // maxTypedCollars as the upper bound.
    return QStringLiteral("A quantidade de coleira deve ser um número inteiro de 0 a %1, sem ponto de milhar.")
        .arg(vetra::collars::maxTypedCollars);
}

// The first entry of the filter combo. Choosing it lists allotments with district 0, which stands
// for every district.
const QString everyDistrict = QStringLiteral("Todos distritos");

// Both Base and Button are painted, so line edits as well as combos and pickers show the mark. The
// page builders wire clearMark to the user's edits to remove it.
void paintYellow(QWidget *field)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    pal.setColor(QPalette::Button, Qt::yellow);
    field->setPalette(pal);
}

} // namespace

TfrmRegistroColeira::TfrmRegistroColeira(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmRegistroColeira"));
    setWindowTitle(QStringLiteral("640 - Registro de coleiras"));

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->setDocumentMode(true);
    tbsSES = buildBatchPage();
    tbsDistribuicao = buildDistributionPage();
    pgcPrincipal->addTab(tbsSES, QStringLiteral("Registro de coleiras (SES)"));
    pgcPrincipal->addTab(tbsDistribuicao, QStringLiteral("Distribuição para as regionais"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcPrincipal);
    resize(760, 520);

    // When pageChanging refuses, the previous tab is put back with signals blocked, so this
    // handler does not run again for the restore. For example: a batch is being typed on tab 0,
    // the user clicks tab 1 and answers Cancel, and tab 0 comes back. When the change is accepted,
    // m_page records the new tab.
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int index) {
        if (!pageChanging(index)) {
            const QSignalBlocker block(pgcPrincipal);
            pgcPrincipal->setCurrentIndex(m_page);
        } else {
            m_page = index;
        }
    });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // Empty until shown.
    CollarBatchLists::openNone(*qryPrincipal);
}

TfrmRegistroColeira::~TfrmRegistroColeira() = default;

// The batch page creates qryPrincipal itself. The constructor therefore builds this page first and
// opens the query only afterwards.
QWidget *TfrmRegistroColeira::buildBatchPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsSES"));

    qryPrincipal = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));

    // Each bound edit clears its yellow mark on the user's own typing; textEdited is not emitted
    // for changes made by the program.
    auto dbEdit = [this, page](const char *name, const char *field) {
        auto *e = new vetra::ui::DbEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->bind(*qryPrincipal, QString::fromLatin1(field));
        connect(e, &QLineEdit::textEdited, e, [e] { clearMark(e); });
        return e;
    };
    dbeCodigo = dbEdit("dbeCodigo", "Id_Coleira_Lote");
    dbeCodigo->setKind(vetra::ui::DbEdit::Kind::Integer);
    // The key comes from insertBatch and is shown only after the list is reread.
    dbeCodigo->link().setReadOnly(true);
    dbeLote = dbEdit("dbeLote", "Numero_Lote");
    dbeLote->setMaxLength(50);
    dbeFabricante = dbEdit("dbeFabricante", "Fabricante");
    dbeFabricante->setMaxLength(200);
    // Gravar also upper-cases the maker itself, so the stored value is upper case whatever the
    // edit holds.
    dbeFabricante->setUpperCase(true);
    // The pickers start disabled; inputsFollowTheQuery enables them only while a batch row is
    // being edited.
    auto picker = [page](const char *name) {
        auto *p = new vetra::ui::DatePicker(page);
        p->setObjectName(QString::fromLatin1(name));
        p->setEnabled(false);
        return p;
    };
    dtpDataValidade = picker("dtpDataValidade");
    dtpDataRecebimento = picker("dtpDataRecebimento");
    bdeQuantidadeColeiraSES = dbEdit("bdeQuantidadeColeiraSES", "Qt_Coleira_recebida");
    // Held as typed: Gravar reads the quantity itself, through the shared whole-number reader and
    // in the order of its checks, so a bad one gets the screen's message rather than a conversion
    // error ahead of them. The batch is written by the batch service, never by posting this row.
    bdeQuantidadeColeiraSES->setKind(vetra::ui::DbEdit::Kind::Text);

    m_actions = new DatasetActions(*qryPrincipal, this);
    auto shortcut = [this](DatasetActions::Action which, const QKeySequence &keys) {
        m_actions->action(which)->setShortcut(keys);
    };
    shortcut(DatasetActions::Action::New, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    shortcut(DatasetActions::Action::Edit, QKeySequence(Qt::CTRL | Qt::Key_A));
    shortcut(DatasetActions::Action::Delete, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    shortcut(DatasetActions::Action::Refresh, QKeySequence(Qt::CTRL | Qt::Key_F5));
    shortcut(DatasetActions::Action::Post, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return));
    shortcut(DatasetActions::Action::Cancel, QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    shortcut(DatasetActions::Action::First, QKeySequence(Qt::CTRL | Qt::Key_Home));
    shortcut(DatasetActions::Action::Prior, QKeySequence(Qt::CTRL | Qt::Key_Left));
    shortcut(DatasetActions::Action::Next, QKeySequence(Qt::CTRL | Qt::Key_Right));
    shortcut(DatasetActions::Action::Last, QKeySequence(Qt::CTRL | Qt::Key_End));
    // Only New, Refresh, Post and Delete get handlers of this screen; Edit, Cancel and the four
    // moves keep what DatasetActions does with them.
    m_actions->setHandler(DatasetActions::Action::New, [this] { actNovoExecute(); });
    m_actions->setHandler(DatasetActions::Action::Refresh, [this] { actAtualizarExecute(); });
    m_actions->setHandler(DatasetActions::Action::Post, [this] { actGravarExecute(); });
    m_actions->setHandler(DatasetActions::Action::Delete, [this] { actExcluirExecute(); });
    // Rights limit New, Edit and Delete only; Refresh, Post, Cancel and the moves are not gated
    // here.
    const vetra::framework::FormRights rights = vetra::framework::FormRights::forForm(formNumber);
    m_actions->setAllowed(DatasetActions::Action::New, rights.inserir);
    m_actions->setAllowed(DatasetActions::Action::Edit, rights.alterar);
    m_actions->setAllowed(DatasetActions::Action::Delete, rights.excluir);

    actPesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    actPesquisar->setObjectName(QStringLiteral("actPesquisar"));
    actPesquisar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actSair = new QAction(QStringLiteral("Sair"), this);
    actSair->setObjectName(QStringLiteral("actSair"));
    actSair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The batches' report, on a button of its own: Ctrl+P belongs to Pesquisar.
    actImprimir = new QAction(QStringLiteral("Imprimir..."), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    connect(actPesquisar, &QAction::triggered, this, &TfrmRegistroColeira::actPesquisarExecute);
    connect(actImprimir, &QAction::triggered, this, &TfrmRegistroColeira::actImprimirExecute);
    connect(actSair, &QAction::triggered, this, &TfrmRegistroColeira::actSairExecute);

    auto *tools = new QToolBar(page);
    tools->setObjectName(QStringLiteral("tlbPrincipal"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The bar shows the dataset actions, then a separator, then Pesquisar, Imprimir and Sair.
    tools->addActions(m_actions->actions());
    tools->addSeparator();
    tools->addAction(actPesquisar);
    tools->addAction(actImprimir);
    tools->addAction(actSair);

    dbgGeral = new vetra::ui::DbGrid(page);
    dbgGeral->setObjectName(QStringLiteral("dbgGeral"));
    dbgGeral->setAccessibleName(QStringLiteral("Registros"));
    dbgGeral->setColumns({{QStringLiteral("Numero_Lote"), QStringLiteral("Nº Lote")},
                          {QStringLiteral("Qt_Coleira_recebida"), QStringLiteral("Quantidade")},
                          {QStringLiteral("Data_Validade"), QStringLiteral("Dt. validade")},
                          {QStringLiteral("Data_Recebimento"), QStringLiteral("Dt. recebimento")},
                          {QStringLiteral("Fabricante"), QStringLiteral("Fabricante")}});
    dbgGeral->bind(*qryPrincipal);

    auto *fields = new QGridLayout;
    vetra::framework::FormBuilder(fields, page)
        .row({{QStringLiteral("Código:"), dbeCodigo}, {QStringLiteral("Nº Lote:"), dbeLote}})
        .row({{QStringLiteral("Fabricante:"), dbeFabricante}})
        .row({{QStringLiteral("Data Validade:"), dtpDataValidade},
              {QStringLiteral("Data recebimento:"), dtpDataRecebimento}})
        .row({{QStringLiteral("Quantidde:"), bdeQuantidadeColeiraSES}});
    fields->setColumnStretch(3, 1);
    auto *general = new QGroupBox(QStringLiteral("Geral"), page);
    (new QVBoxLayout(general))->addWidget(dbgGeral);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tools);
    layout->addLayout(fields);
    layout->addWidget(general, 1);

    // A change of state turns the pickers on or off, while scrolling and opening copy the row's
    // dates into them.
    connect(qryPrincipal, &vetra::db::Query::stateChanged, this, &TfrmRegistroColeira::inputsFollowTheQuery);
    connect(qryPrincipal, &vetra::db::Query::afterScroll, this, &TfrmRegistroColeira::datesFromRow);
    connect(qryPrincipal, &vetra::db::Query::afterOpen, this, &TfrmRegistroColeira::datesFromRow);
    return page;
}

// Builds the allotment tab over its own query, qryDistribuicao, which is independent of the batch
// row.
QWidget *TfrmRegistroColeira::buildDistributionPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsDistribuicao"));

    cbbDistrito = new QComboBox(page);
    cbbDistrito->setObjectName(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(vetra::registers::HealthDistricts::items());
    // No district is chosen at first, and Gravar refuses until one is.
    cbbDistrito->setCurrentIndex(-1);
    edtQuantidade = new QLineEdit(page);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    // Only digits can be typed, so there is no sign or separator. An empty text is still accepted
    // and is refused later as a missing quantity.
    edtQuantidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtQuantidade));
    cbbLoteQuantidade = new QComboBox(page);
    cbbLoteQuantidade->setObjectName(QStringLiteral("cbbLoteQuantidade"));
    cbbDistritoFiltro = new QComboBox(page);
    cbbDistritoFiltro->setObjectName(QStringLiteral("cbbDistritoFiltro"));
    cbbDistritoFiltro->addItem(everyDistrict);
    cbbDistritoFiltro->addItems(vetra::registers::HealthDistricts::items());
    // The filter starts with nothing chosen, so Filtrar refuses until an entry is picked.
    cbbDistritoFiltro->setCurrentIndex(-1);
    // Of these four fields only the combos get a connection here; the quantity edit gets its own
    // just below.
    for (QWidget *field : std::initializer_list<QWidget *>{cbbDistrito, edtQuantidade, cbbLoteQuantidade, cbbDistritoFiltro}) {
        if (auto *combo = qobject_cast<QComboBox *>(field))
            connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { clearMark(combo); });
    }
    connect(edtQuantidade, &QLineEdit::textEdited, edtQuantidade, [this] { clearMark(edtQuantidade); });

    auto button = [this, page](const char *name, const QString &text) {
        QPushButton *b = makeButton(QString::fromLatin1(name), text);
        b->setParent(page);
        return b;
    };
    bmpGravar = button("bmpGravar", QStringLiteral("&Gravar"));
    bmpExcluir = button("bmpExcluir", QStringLiteral("&Excluir"));
    bmpSair = button("bmpSair", QStringLiteral("&Sair"));
    bmpRelatorio = button("bmpRelatorio", QStringLiteral("&Relatório"));
    bmpFiltrar = button("bmpFiltrar", QStringLiteral("&Filtrar"));
    // Only Gravar and Excluir follow the form's rights; Sair, Relatório and Filtrar are always
    // enabled.
    const vetra::framework::FormRights rights = vetra::framework::FormRights::forForm(formNumber);
    bmpGravar->setEnabled(rights.inserir);
    bmpExcluir->setEnabled(rights.excluir);

    qryDistribuicao = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryDistribuicao->setObjectName(QStringLiteral("qryDistribuicao"));
    navDistribuicao = new vetra::ui::DbNavigator(page);
    navDistribuicao->setObjectName(QStringLiteral("navDistribuicao"));
    navDistribuicao->bind(*qryDistribuicao);
    dbgDistribuicao = new vetra::ui::DbGrid(page);
    dbgDistribuicao->setObjectName(QStringLiteral("dbgDistribuicao"));
    dbgDistribuicao->setAccessibleName(QStringLiteral("Distribuição"));
    dbgDistribuicao->setColumns({{QStringLiteral("Numero_Lote"), QStringLiteral("Nº lote")},
                                 {QStringLiteral("Fabricante"), QStringLiteral("Fabricante")},
                                 {QStringLiteral("Data_Disponivel"), QStringLiteral("Dt. distribuição")},
                                 {QStringLiteral("Quantidade_Coleira"), QStringLiteral("Quantidade")},
                                 {QStringLiteral("Descricao"), QStringLiteral("Distrito")}});
    dbgDistribuicao->bind(*qryDistribuicao);

    auto *entry = new QGridLayout;
    entry->addWidget(makeLabel(QStringLiteral("Distrito zoonoses:"), cbbDistrito), 0, 0);
    entry->addWidget(cbbDistrito, 1, 0);
    entry->addWidget(makeLabel(QStringLiteral("Quantidade:"), edtQuantidade), 0, 1);
    entry->addWidget(edtQuantidade, 1, 1);
    entry->addWidget(makeLabel(QStringLiteral("Lote:"), cbbLoteQuantidade), 0, 2);
    entry->addWidget(cbbLoteQuantidade, 1, 2);
    entry->setColumnStretch(2, 1);
    auto *filter = new QHBoxLayout;
    vetra::framework::FormBuilder(filter, page)
        .add({QStringLiteral("Filtrar pelo distritos:"), cbbDistritoFiltro})
        .add(bmpFiltrar)
        .add(navDistribuicao);
    filter->setStretchFactor(cbbDistritoFiltro, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(entry);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({bmpGravar, bmpExcluir, bmpSair, bmpRelatorio}));
    layout->addLayout(filter);
    layout->addWidget(dbgDistribuicao, 1);
    // The allotment's buttons follow its three inputs, before the filter line and the list.
    vetra::framework::FormBuilder::tabOrder({cbbDistrito, edtQuantidade, cbbLoteQuantidade, bmpGravar, bmpExcluir,
                                             bmpSair, bmpRelatorio, cbbDistritoFiltro, bmpFiltrar, navDistribuicao,
                                             dbgDistribuicao});

    connect(bmpGravar, &QPushButton::clicked, this, &TfrmRegistroColeira::bmpGravarClick);
    connect(bmpExcluir, &QPushButton::clicked, this, &TfrmRegistroColeira::bmpExcluirClick);
    connect(bmpSair, &QPushButton::clicked, this, &TfrmRegistroColeira::actSairExecute);
    connect(bmpRelatorio, &QPushButton::clicked, this, &TfrmRegistroColeira::bmpRelatorioClick);
    connect(bmpFiltrar, &QPushButton::clicked, this, &TfrmRegistroColeira::bmpFiltrarClick);
    return page;
}

// Every showing starts on the batch tab with both pickers at the local clock's current time, then
// reads the active batches.
void TfrmRegistroColeira::firstShown()
{
    pgcPrincipal->setCurrentWidget(tbsSES);
    vetra::ui::showDateTime(dtpDataValidade, QDateTime::currentDateTime());
    vetra::ui::showDateTime(dtpDataRecebimento, QDateTime::currentDateTime());
    actAtualizarExecute();
}

// Every guard on the batch tab asks qryPrincipal this one question; the allotment tab never uses
// it.
bool TfrmRegistroColeira::editing() const
{
    return qryPrincipal->isEditing();
}

void TfrmRegistroColeira::inputsFollowTheQuery()
{
    // The bound edits follow the query themselves; the pickers are not bound.
    dtpDataValidade->setEnabled(editing());
    dtpDataRecebimento->setEnabled(editing());
}

// Dates are left alone while a row is being typed, so a scroll or reopen cannot overwrite them. A
// date that does not convert to a valid value also leaves its picker showing what it had.
void TfrmRegistroColeira::datesFromRow()
{
    if (editing() || !qryPrincipal->isOpen() || qryPrincipal->isEmpty())
        return;
    const QDateTime validade = qryPrincipal->field(QStringLiteral("Data_Validade")).asVariant().toDateTime();
    const QDateTime recebimento = qryPrincipal->field(QStringLiteral("Data_Recebimento")).asVariant().toDateTime();
    if (validade.isValid())
        vetra::ui::showDateTime(dtpDataValidade, validade);
    if (recebimento.isValid())
        vetra::ui::showDateTime(dtpDataRecebimento, recebimento);
}

// Marks the field, then refuses with the message on it.
void TfrmRegistroColeira::refuseMarked(QWidget *field, const QString &message)
{
    paintYellow(field);
    refuse(field, message);
}

// The list is emptied before the new row is appended, so the new row stands alone. Both pickers
// are reset to now, and focus goes to the lot.
void TfrmRegistroColeira::actNovoExecute()
{
    CollarBatchLists::openNone(*qryPrincipal);
    qryPrincipal->append();
    vetra::ui::showDateTime(dtpDataValidade, QDateTime::currentDateTime());
    vetra::ui::showDateTime(dtpDataRecebimento, QDateTime::currentDateTime());
    dbeLote->setFocus();
}

// A pending row is cancelled before the active batches are reopened.
void TfrmRegistroColeira::actAtualizarExecute()
{
    if (editing())
        qryPrincipal->cancel();
    CollarBatchLists::openActive(*qryPrincipal);
}

// The checks run in order: lot, maker, expiry against the server's time, expiry against receipt,
// quantity present, quantity in range. For example, with expiry tomorrow and receipt in two days,
// the third check passes and the fourth refuses.
void TfrmRegistroColeira::actGravarExecute()
{
    if (!editing())
        return;
    if (dbeLote->text().trimmed().isEmpty())
        return refuseMarked(dbeLote, QStringLiteral("Falta informar o lote!"));
    if (dbeFabricante->text().trimmed().isEmpty())
        return refuseMarked(dbeFabricante, QStringLiteral("Falta informar o fabricante."));
    // The server's time is used here, compared with the picker's full date and time; the next
    // check compares dates only.
    if (vetra::db::mainConnection().serverNow() > dtpDataValidade->dateTime())
        return refuseMarked(dtpDataValidade, QStringLiteral("A data de validade não pode ser menor ou igual que a data atual."));
    if (dtpDataValidade->date() < dtpDataRecebimento->date()) {
        return refuseMarked(dtpDataValidade,
                            QStringLiteral("A data de validade não pode ser menor que a data de recebimento da coleira."));
    }
    if (bdeQuantidadeColeiraSES->text().trimmed().isEmpty())
        return refuseMarked(bdeQuantidadeColeiraSES, QStringLiteral("Falta informar a quantidade de coleira."));
    // Here, not at the table's check: nothing is written with a quantity out of range.
    const vetra::ui::WholeNumber received
        = vetra::ui::readWholeNumber(bdeQuantidadeColeiraSES->text(), 0, maxTypedCollars);
    if (!received.ok())
        return refuseMarked(bdeQuantidadeColeiraSES, quantityRangeMessage());

    // Only the pickers' dates are sent, not their times.
    BatchInput batch;
    batch.number = dbeLote->text();
    batch.maker = dbeFabricante->text().toUpper();
    batch.expiry = dtpDataValidade->date();
    batch.received = dtpDataRecebimento->date();
    batch.quantity = int(received.value);

    qint64 key = 0;
    // An insert takes its new key from insertBatch. A change uses the row's key and passes the
    // row's batch columns as they were read.
    if (qryPrincipal->state() == vetra::db::Query::State::Insert) {
        key = insertBatch(vetra::db::mainConnection(), batch);
    } else {
        key = qryPrincipal->field(QStringLiteral("Id_Coleira_Lote")).asInt64();
        try {
            updateBatch(vetra::db::mainConnection(), key, batch,
                        vetra::db::AsRead::fromCurrentRow(*qryPrincipal, batchColumns()));
        } catch (const BatchRefused &refused) {
            // Fewer collars than those already allotted: the received quantity is what to correct.
            // A batch gone meanwhile is about the record as a whole.
            messages().info(refused.message(), this);
            // Only the message that the batch was not found leaves focus where it is; any other
            // refusal sends the user to the quantity.
            if (refused.message() != QLatin1String("Registro não encontrado."))
                vetra::ui::focusField(bdeQuantidadeColeiraSES);
            return;
        }
    }
    // The list is reopened and the saved batch located by its key, so that batch is current when
    // the success message appears.
    actAtualizarExecute();
    qryPrincipal->locate(QStringLiteral("Id_Coleira_Lote"), key);
    messages().info(savedBang, this);
}

// Nothing happens on a closed or empty list or while a row is being typed. The refusal check runs
// before the question, so no confirmation is asked for a batch that cannot go. A refusal during
// exclusion is shown and the list is reread. A database error is shown without rereading.
void TfrmRegistroColeira::actExcluirExecute()
{
    if (!qryPrincipal->isOpen() || qryPrincipal->isEmpty() || editing())
        return;
    const qint64 key = qryPrincipal->field(QStringLiteral("Id_Coleira_Lote")).asInt64();
    try {
        const QString refusal = batchExclusionRefusal(vetra::db::mainConnection(), key);
        if (!refusal.isEmpty()) {
            messages().info(refusal, this);
            return;
        }
        if (!messages().confirm(QStringLiteral("O registro será excluído.\rConfirma a exclusão?"), this))
            return;
        excludeBatch(vetra::db::mainConnection(), key, vetra::db::AsRead::fromCurrentRow(*qryPrincipal, batchColumns()));
    } catch (const BatchRefused &refused) {
        messages().info(refused.message(), this);
        actAtualizarExecute();
        return;
    } catch (const vetra::db::DbError &e) {
        messages().error(vetra::db::saveFailureText(e, QStringLiteral("Erro na tentativa de tentar excluir o registro.")),
                         this);
        return;
    }
    actAtualizarExecute();
    messages().warning(QStringLiteral("Operação realizada com sucesso."), this);
}

// While a row is being typed no search opens. A search closed without a choice leaves the list as
// it was.
void TfrmRegistroColeira::actPesquisarExecute()
{
    if (editing())
        return;
    TfrmRegistroColeiraPesquisa search(this);
    search.exec();
    if (!search.chosen())
        return;
    CollarBatchLists::openBatch(*qryPrincipal, *search.chosen());
}

// A preview of the batches' report, built fresh each time.
void TfrmRegistroColeira::actImprimirExecute()
{
    TfrmRegistroColeiraRelSES().preview(this);
}

// The question is asked only while a row is being typed. Any unsaved row is cancelled before the
// dialog closes as rejected.
void TfrmRegistroColeira::actSairExecute()
{
    if (editing()
        && !ask(QStringLiteral("O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"),
                Answers::OkCancel)) {
        return;
    }
    if (editing())
        qryPrincipal->cancel();
    done(QDialog::Rejected);
}

// Escape and the window's close go through the same question as Sair.
void TfrmRegistroColeira::reject()
{
    actSairExecute();
}

// m_page still names the tab being left. Going from the batch tab (m_page 0) to the distribution
// tab reloads the lots, so counts changed by a saved batch show up there. Going back the other way
// reloads nothing.
bool TfrmRegistroColeira::pageChanging(int index)
{
    if (index == m_page)
        return true;
    if (editing()) {
        if (!ask(QStringLiteral("O Registro não foi gravado, a mudança de aba cancelará a operação.\rDeseja continuar?"),
                 Answers::OkCancel)) {
            return false;
        }
        qryPrincipal->cancel();
    }
    if (pgcPrincipal->widget(m_page) == tbsSES)
        carregarLotes();
    return true;
}

// Each entry shows the available count, lot number and key, and carries the key as its data for
// allot. No lot is chosen afterwards, so Gravar asks for one.
void TfrmRegistroColeira::carregarLotes()
{
    cbbLoteQuantidade->clear();
    for (const CollarBatchLists::Available &batch : CollarBatchLists::available(vetra::db::mainConnection())) {
        cbbLoteQuantidade->addItem(QStringLiteral("Qt disponível.: [%1] - Lote:%2 - Cód.:%3")
                                       .arg(batch.available)
                                       .arg(batch.number)
                                       .arg(batch.key),
                                   batch.key);
    }
    cbbLoteQuantidade->setCurrentIndex(-1);
}

// Lists the allotments of the district in m_listed, then rereads the lots, whose available counts
// change with every allotment.
void TfrmRegistroColeira::reload()
{
    CollarBatchLists::openAllotments(*qryDistribuicao, m_listed);
    carregarLotes();
}

// The checks run in order: lot, then district, then quantity. A quantity above maxTypedCollars
// gets the range message, and every other problem, an empty text included, gets "Informe a
// quantidade!".
void TfrmRegistroColeira::bmpGravarClick()
{
    int quantity = 0;
    const auto refused = [this](QWidget *field, const QString &message) {
        refuseMarked(field, message);
        return false;
    };
    const auto checks = [&] {
        if (cbbLoteQuantidade->currentIndex() < 0)
            return refused(cbbLoteQuantidade, QStringLiteral("Informe o lote!"));
        if (cbbDistrito->currentIndex() < 0)
            return refused(cbbDistrito, QStringLiteral("Informe o distrito!"));
        const vetra::ui::WholeNumber typed = vetra::ui::readWholeNumber(edtQuantidade->text(), 0, maxTypedCollars);
        if (typed.problem == vetra::ui::WholeNumber::Problem::AboveMaximum)
            return refused(edtQuantidade, quantityRangeMessage());
        if (!typed.ok())
            return refused(edtQuantidade, QStringLiteral("Informe a quantidade!"));
        quantity = int(typed.value);
        return true;
    };
    // The quantity checked above is what allot receives. When the batch holds fewer collars than
    // typed, the refusal is shown and focus goes back to the quantity.
    runFormAction({checks, {}, [&] {
                       const qint64 batch = cbbLoteQuantidade->currentData().toLongLong();
                       const int district = vetra::registers::HealthDistricts::code(cbbDistrito->currentText());
                       try {
                           allot(vetra::db::mainConnection(), batch, district, quantity);
                       } catch (const BatchRefused &refusal) {
                           // The batch holds fewer collars than typed.
                           Outcome outcome{false, refusal.message(), Notice::Info, false};
                           outcome.afterTelling = [this] { vetra::ui::focusField(edtQuantidade); };
                           return outcome;
                       }
                       // Every district's allotments, the new one among them.
                       m_listed = 0;
                       cbbDistrito->setCurrentIndex(-1);
                       edtQuantidade->clear();
                       return Outcome{true, savedBang, Notice::Info};
                   }});
}

// Only rows with a key of 1 or more can be excluded. The refusal check asks
// allotmentExclusionRefusal first, and a refusal there leaves the list unread. A refusal raised by
// excludeAllotment itself is shown as information.
void TfrmRegistroColeira::bmpExcluirClick()
{
    Action exclude;
    exclude.notFound = QStringLiteral("Não há registro para excluir.");
    exclude.notFoundAs = Notice::Info;
    const auto key = [](vetra::db::Query &row) { return row.field(QStringLiteral("Id_Coleira_Distrito")).asInt64(); };
    exclude.picks = [key](vetra::db::Query &row) { return key(row) >= 1; };
    exclude.refusal = [key](vetra::db::Query &row) {
        return allotmentExclusionRefusal(vetra::db::mainConnection(), key(row));
    };
    exclude.relistOnRefusal = false;
    exclude.question = [](vetra::db::Query &) { return QStringLiteral("Deseja realmente excluir este registro?"); };
    exclude.answers = Answers::OkCancel;
    exclude.act = [this, key](vetra::db::Query &row) {
        const int district = row.field(QStringLiteral("CodDistrito")).asInt();
        try {
            excludeAllotment(vetra::db::mainConnection(), key(row));
        } catch (const BatchRefused &refused) {
            return Outcome{false, refused.message(), Notice::Info, false};
        }
        // The filter's district: that of the row excluded, unless every district is listed.
        m_listed = cbbDistritoFiltro->currentText() == everyDistrict ? 0 : district;
        return Outcome{true, savedBang, Notice::Info};
    };
    runAction(exclude);
}

// Picking an entry alone lists nothing; this reads the allotments of the chosen district, or of
// every district for the first entry, without changing m_listed.
void TfrmRegistroColeira::bmpFiltrarClick()
{
    if (cbbDistritoFiltro->currentIndex() < 0)
        return refuseMarked(cbbDistritoFiltro, QStringLiteral("Selecione um item."));
    const QString chosen = cbbDistritoFiltro->currentText();
    CollarBatchLists::openAllotments(*qryDistribuicao,
                                     chosen == everyDistrict ? 0 : vetra::registers::HealthDistricts::code(chosen));
}

// A preview of the collars distributed by district, built fresh each time.
void TfrmRegistroColeira::bmpRelatorioClick()
{
    TfrmRelColeiraDistribuicaoDistrito().preview(this);
}
