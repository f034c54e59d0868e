/*
 * Edits exam kit batches in lote_exame together with the districts ticked for each, which are kept
 * in lote_exame_distrito as a detail of the batch. Neither the district check list nor the expiry
 * picker is bound to data. qryPrincipalAfterScroll fills both from the stored row whenever the
 * main query opens or moves while browsing. districtsIntoDetail turns the ticks into detail rows
 * just before the save, and fillRecord copies the picker into Data_validade. New and Edit unlock
 * the list, a successful save locks it, and a failed save puts back the ticks and expiry captured
 * in actGravarExecute.
 */
#include "lab_intake/kits/TfrmLoteExame.h"

#include "framework/AuditColumns.h"
#include "framework/FormBuilder.h"
#include "lab_intake/kits/LaboratoryOnly.h"
#include "lab_intake/kits/TfrmLoteExamePesquisa.h"
#include "lab_intake/kits/TfrmLoteExameRealatorio.h"
#include "lab_intake/records/reception/KitBatches.h"
#include "platform/ui/DatePicker.h"
#include "registers/records/territory/HealthDistricts.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QTimer>

using vetra::db::Query;
using vetra::lab_intake::KitBatches;
using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Both the leaving check and the insert check show this message, but they refuse different days:
// leaving refuses only days before today, while saving an insert also refuses today.
const QString kDataCorrente = QStringLiteral("A data não pode ser inferior a da data corrente.");

vetra::framework::ActionListScreen::Table loteTable()
{
    return {QStringLiteral("lote_exame"),
            {QStringLiteral("Id_lote_exame")},
            QStringLiteral("Id_lote_exame"),
            {QStringLiteral("Id_lote_exame"), QStringLiteral("Numero_lote"), QStringLiteral("Data_validade"),
             QStringLiteral("Nome_fabricante"), QStringLiteral("Numero_licenca"), QStringLiteral("id_tipo_metodo_exame"),
             QStringLiteral("Inserido_em"), QStringLiteral("Inserido_por"), QStringLiteral("Modificado_em"),
             QStringLiteral("Modificado_por"), QStringLiteral("ind_inativo")},
            {},
            QStringLiteral("Id_lote_exame"),
            false,
            {QStringLiteral("Inserido_em"), QStringLiteral("Inserido_por")}};
}

vetra::framework::MasterDetailScreen::Detail districtDetail()
{
    return {QStringLiteral("qryLoteDistrito"),
            {QStringLiteral("lote_exame_distrito"),
             {QStringLiteral("id_lote_exame"), QStringLiteral("NumDistrito")},
             {},
             {QStringLiteral("id_lote_exame"), QStringLiteral("NumDistrito")},
             {},
             QStringLiteral("NumDistrito")},
            {{QStringLiteral("id_lote_exame"), QStringLiteral("Id_lote_exame")}}};
}

// The district an item stands for: its first four characters ("0000" is the central level).
int itemDistrict(const QString &item)
{
    return item.left(4).toInt();
}

} // namespace

QStringList TfrmLoteExame::districtItems()
{
    // The central item comes first, so it is item 0, and the ticks captured for a failed save line
    // up by index with this same order.
    return QStringList{QStringLiteral("0000 - NEBU CENTRAL / CCZ")} + vetra::registers::HealthDistricts::items();
}

TfrmLoteExame::TfrmLoteExame(QWidget *parent)
    : ActionListScreen(formTag, loteTable(), parent)
    , m_qryMetodo(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmLoteExame"));
    setWindowTitle(QStringLiteral("609 - Lote de exame"));
    addDetail(districtDetail());
    setNewRowOnEmptyList(true);

    vetra::ui::DatasetActions &a = datasetActions();
    a.useActionListNames();
    useControlShortcuts();

    actPrint = new QAction(QStringLiteral("Imprimir..."), this);
    actPrint->setObjectName(QStringLiteral("actPrint"));
    connect(actPrint, &QAction::triggered, this, [this] { actPrintExecute(); });
    // Ctrl+P belongs to both on the old tool bar; one key can start only one of them.
    actPesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    actPesquisar->setObjectName(QStringLiteral("actPesquisar"));
    actPesquisar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actPesquisar, &QAction::triggered, this, [this] { actPesquisarExecute(); });
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       a.action(Action::First), a.action(Action::Prior), a.action(Action::Next),
                       a.action(Action::Last), nullptr, actPrint, actPesquisar, nullptr, actFechar()});

    m_qryMetodo->setObjectName(QStringLiteral("qryMetodo"));
    KitBatches::prepareMethods(*m_qryMetodo);

    dbeCodigo = makeCodeEdit(QStringLiteral("dbeCodigo"), QStringLiteral("Id_lote_exame"));
    cbbMetodo = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("cbbMetodo"));
    // The method query feeds the lookup: its id_Tipo_metodo_exame is what the batch's
    // id_tipo_metodo_exame stores, and its nome is what the user sees.
    cbbMetodo->setLookup(*m_qryMetodo, QStringLiteral("id_Tipo_metodo_exame"), QStringLiteral("nome"));
    cbbMetodo->bind(qryPrincipal(), QStringLiteral("id_tipo_metodo_exame"));
    bdeLote = makeDbEdit(QStringLiteral("bdeLote"), QStringLiteral("Numero_lote"), 50, false);
    // The picker is not bound to the batch row; qryPrincipalAfterScroll shows the stored expiry in
    // it and fillRecord writes it back.
    dtpDataValidade = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpDataValidade"));
    // The leaving check only warns and puts the server's time back; returning true always lets the
    // focus go.
    onLeave(dtpDataValidade, [this] {
        dtpDataValidadeExit();
        return true;
    });
    dbeNumLicenca = makeDbEdit(QStringLiteral("dbeNumLicenca"), QStringLiteral("Numero_licenca"), 50, false);
    dbeFabricante = makeDbEdit(QStringLiteral("dbeFabricante"), QStringLiteral("Nome_fabricante"), 100, false);
    DBComboBox1 = makeField<vetra::ui::DbComboBox>(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({QStringLiteral("LIBERADO"), QStringLiteral("BLOQUEADO")});
    DBComboBox1->bind(qryPrincipal(), QStringLiteral("ind_inativo"));
    clbDistrito = makeField<QListWidget>(QStringLiteral("clbDistrito"));
    // Two columns, as on the old form.
    clbDistrito->setFlow(QListView::TopToBottom);
    clbDistrito->setWrapping(true);
    clbDistrito->setResizeMode(QListView::Adjust);
    for (const QString &item : districtItems()) {
        auto *it = new QListWidgetItem(item, clbDistrito);
        it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        it->setCheckState(Qt::Unchecked);
    }
    clbDistrito->setMinimumHeight(110);
    ckbSelTudo = makeField<QCheckBox>(QStringLiteral("ckbSelTudo"));
    ckbSelTudo->setText(QStringLiteral("Selecionar tudo."));
    // Ticking reaches every item, but only while the list is enabled (after New or Edit), so
    // browsing a batch cannot change its ticks.
    connect(ckbSelTudo, &QCheckBox::clicked, this, [this](bool on) {
        if (!clbDistrito->isEnabled())
            return;
        for (int i = 0; i < clbDistrito->count(); ++i)
            clbDistrito->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeCodigo)
        .row(QStringLiteral("Método:"), cbbMetodo)
        .row(QStringLiteral("Nº Lote:"), bdeLote)
        .row(QStringLiteral("Data Validade:"), dtpDataValidade)
        .row(QStringLiteral("Nº Licença:"), dbeNumLicenca)
        .row(QStringLiteral("Fabricante:"), dbeFabricante)
        .row(QStringLiteral("Liberação:"), DBComboBox1)
        .row(QStringLiteral("Distrito:"), clbDistrito);
    form->addRow(QString(), ckbSelTudo);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    // The Método column shows the stored method identifier, not the method's name.
    DBGrid1 = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                          {{QStringLiteral("Id_lote_exame"), QStringLiteral("Código")},
                           {QStringLiteral("Numero_lote"), QStringLiteral("Nº Lote")},
                           {QStringLiteral("Data_validade"), QStringLiteral("Data Validade")},
                           {QStringLiteral("Nome_fabricante"), QStringLiteral("Fabricante")},
                           {QStringLiteral("Numero_licenca"), QStringLiteral("Nº Licença")},
                           {QStringLiteral("ind_inativo"), QStringLiteral("Inativo")},
                           {QStringLiteral("id_tipo_metodo_exame"), QStringLiteral("Método")}});
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    resize(640, 480);

    // Both a move and an open refill the ticks and the picker, so the first batch shown already
    // has its districts ticked.
    connect(&qryPrincipal(), &Query::afterScroll, this, [this] { qryPrincipalAfterScroll(); });
    connect(&qryPrincipal(), &Query::afterOpen, this, [this] { qryPrincipalAfterScroll(); });

    m_qryMetodo->open();
    // The start state is no batch loaded, the picker on the server's time (as actCancelarExecute
    // restores it) and the district list locked until New or Edit.
    reopenEmpty();
    vetra::ui::showDateTime(dtpDataValidade, serverNow());
    setDistrictsEnabled(false);
}

TfrmLoteExame::~TfrmLoteExame() = default;

void TfrmLoteExame::firstShown()
{
    // A refused user gets the message from mayWorkOnLaboratory. The reject is queued with zero
    // delay so it runs from the event loop after showing finishes, not inside it.
    if (!vetra::lab_intake::mayWorkOnLaboratory(this))
        QTimer::singleShot(0, this, &QDialog::reject);
}

QWidget *TfrmLoteExame::firstField() const
{
    return cbbMetodo;
}

QDateTime TfrmLoteExame::serverNow()
{
    // The time comes from the main query's database, so every expiry check and the opening picker
    // go by the server's clock, not the workstation's.
    return qryPrincipal().database().serverNow();
}

void TfrmLoteExame::setDistrictsEnabled(bool on)
{
    clbDistrito->setEnabled(on);
}

void TfrmLoteExame::clearDistricts()
{
    for (int i = 0; i < clbDistrito->count(); ++i)
        clbDistrito->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmLoteExame::qryPrincipalAfterScroll()
{
    Query &q = qryPrincipal();
    // A row being typed keeps its picker and its ticks.
    if (q.state() != Query::State::Browse)
        return;
    // Ticks are cleared first, so a batch with no stored districts, or an empty list, keeps no
    // ticks from the previous row.
    clearDistricts();
    if (q.isEmpty())
        return;
    // An invalid expiry leaves the picker on whatever it last showed.
    const QDateTime expiry = q.field(QStringLiteral("Data_validade")).asDateTime();
    if (expiry.isValid())
        vetra::ui::showDateTime(dtpDataValidade, expiry);
    // Only the first digit of each stored district number is kept, and every item whose text
    // starts with that character is ticked; for example, district 2000 ticks each item beginning
    // with '2'.
    QSet<QChar> digits;
    for (int district : KitBatches::districts(q.database(), q.field(QStringLiteral("Id_lote_exame")).asVariant()))
        digits << QString::number(district).at(0);
    // 1000 ticks the item of district 1000, 0 the central level's "0000".
    for (int i = 0; i < clbDistrito->count(); ++i) {
        if (digits.contains(clbDistrito->item(i)->text().at(0)))
            clbDistrito->item(i)->setCheckState(Qt::Checked);
    }
}

void TfrmLoteExame::dtpDataValidadeExit()
{
    // The time the check itself put back is no past expiry the user chose: leaving the picker
    // again after the message goes on without telling it twice.
    if (m_putBack.isValid() && dtpDataValidade->dateTime() == m_putBack)
        return;
    // A day is not earlier than itself, whatever time of it the picker last took.
    const QDateTime now = serverNow();
    // Leaving the picker on today passes here, since today is not after today, though an insert's
    // save still refuses it in checkRecord; any earlier day is told and replaced by the server's
    // time.
    if (now.date() > dtpDataValidade->date()) {
        info(kDataCorrente);
        putBack(now);
    }
}

void TfrmLoteExame::putBack(const QDateTime &now)
{
    vetra::ui::showDateTime(dtpDataValidade, now);
    // Reading back what the picker now holds, rather than keeping now, makes m_putBack exactly the
    // value the leaving check will compare.
    m_putBack = dtpDataValidade->dateTime();
}

void TfrmLoteExame::actNovoExecute()
{
    ActionListScreen::actNovoExecute();
    // A new batch starts with no districts ticked, and the list unlocks for it.
    clearDistricts();
    setDistrictsEnabled(true);
}

void TfrmLoteExame::actAlterarExecute()
{
    // There is nothing to edit on an empty list, and Edit pressed again while a row is pending
    // does nothing.
    if (qryPrincipal().isEmpty() || isEditing())
        return;
    ActionListScreen::actAlterarExecute();
    setDistrictsEnabled(true);
}

void TfrmLoteExame::actAtualizarExecute()
{
    // Pending changes are dropped only when mayDropPending agrees. Then the filter left by a
    // search is cleared, so refresh reopens every batch.
    if (isEditing() && !mayDropPending())
        return;
    qryPrincipal().cancel();
    m_loaded = {};
    reopen(m_loaded);
}

void TfrmLoteExame::actCancelarExecute()
{
    qryPrincipal().cancel();
    // What is stored comes back: the batch's expiry, or with no batch loaded the server's time, as
    // on opening. A date refused stays on screen to refuse the next batch otherwise.
    if (qryPrincipal().isEmpty())
        vetra::ui::showDateTime(dtpDataValidade, serverNow());
    // This refills the ticks, and for a loaded batch the picker, from the stored row; it does
    // nothing while the query is still not browsing.
    qryPrincipalAfterScroll();
}

bool TfrmLoteExame::checkRecord()
{
    // The checks run in order and stop at the first refused field: method, lot number, licence,
    // manufacturer, then the expiry of a new batch only. Text that is blank after trimming counts
    // as missing.
    Query &q = qryPrincipal();
    if (q.field(QStringLiteral("id_tipo_metodo_exame")).isNull())
        return refuse(cbbMetodo, QStringLiteral("Falta selecionar o método de exame."));
    if (q.field(QStringLiteral("Numero_lote")).asString().trimmed().isEmpty())
        return refuse(bdeLote, QStringLiteral("Falta informar o lote."));
    if (q.field(QStringLiteral("Numero_licenca")).asString().trimmed().isEmpty())
        return refuse(dbeNumLicenca, QStringLiteral("Falta informar a licença."));
    if (q.field(QStringLiteral("Nome_fabricante")).asString().trimmed().isEmpty())
        return refuse(dbeFabricante, QStringLiteral("Falta informar o fabricante."));
    if (q.state() == Query::State::Insert) {
        // The batch expires at the start of its day: today itself is already past.
        const QDateTime now = serverNow();
        // An insert dated today or any earlier day is refused, and tomorrow passes. putBack then
        // returns the picker to now, so leaving it does not repeat the message.
        if (dtpDataValidade->date() <= now.date()) {
            refuse(dtpDataValidade, kDataCorrente);
            putBack(now);
            return false;
        }
    }
    return true;
}

void TfrmLoteExame::fillRecord(bool inserting, const QDateTime &serverTime)
{
    static const vetra::framework::AuditColumns::Names names{QStringLiteral("Inserido_por"), QStringLiteral("Inserido_em"),
                                                             QStringLiteral("Modificado_por"),
                                                             QStringLiteral("Modificado_em")};
    Query &q = qryPrincipal();
    // A new batch stores its expiry at midnight of the picked day; an edited batch stores the
    // picker's full date and time.
    if (inserting)
        q.field(QStringLiteral("Data_validade")).setValue(QDateTime(dtpDataValidade->date(), QTime(0, 0)));
    else
        q.field(QStringLiteral("Data_validade")).setValue(dtpDataValidade->dateTime());
    // The audit columns named above are stamped through AuditColumns with the server time passed
    // in and the session's user code.
    vetra::framework::AuditColumns::stamp(q, inserting, serverTime, names, session().userCode());
}

void TfrmLoteExame::districtsIntoDetail()
{
    // Each ticked item's district number comes from its text; for example, "0000 - NEBU CENTRAL /
    // CCZ" becomes 0.
    QList<int> checked;
    for (int i = 0; i < clbDistrito->count(); ++i) {
        if (clbDistrito->item(i)->checkState() == Qt::Checked)
            checked << itemDistrict(clbDistrito->item(i)->text());
    }
    // From the rows as stored each time, so a save tried again after a failure starts afresh.
    openDetail(0);
    Query &d = detailQuery(0);
    QSet<int> kept;
    // The rows are walked from the last back, so deleting a row does not shift the rows still to
    // visit.
    for (int r = d.recordCount() - 1; r >= 0; --r) {
        d.moveTo(r);
        const int district = d.field(QStringLiteral("NumDistrito")).asInt();
        if (checked.contains(district))
            kept << district;
        else
            d.deleteRow();
    }
    // Only ticked districts not already stored are appended, so stored rows that stay ticked are
    // left untouched.
    for (int district : std::as_const(checked)) {
        if (kept.contains(district))
            continue;
        d.append();
        d.field(QStringLiteral("NumDistrito")).setValue(district);
        d.post();
    }
}

void TfrmLoteExame::actGravarExecute()
{
    // Nothing is saved unless a row is being edited, the user passes the laboratory check (the
    // refusal is shown) and checkRecord passes; the check list is read only after all three.
    if (!isEditing() || !vetra::lab_intake::mayWorkOnLaboratory(this) || !checkRecord())
        return;
    // The typed ticks and expiry are captured before the detail is rewritten and saved, because a
    // failed save reloads the stored ones and saveFailed puts these back.
    m_typedTicks.clear();
    for (int i = 0; i < clbDistrito->count(); ++i)
        m_typedTicks << (clbDistrito->item(i)->checkState() == Qt::Checked);
    m_typedExpiry = dtpDataValidade->dateTime();
    districtsIntoDetail();
    // Only a successful save locks the list; after a failure it stays open for another try.
    if (save())
        setDistrictsEnabled(false);
}

void TfrmLoteExame::saveFailed()
{
    // Putting the typed row back moved the cursor, which reloaded the stored ticks.
    for (int i = 0; i < clbDistrito->count() && i < m_typedTicks.size(); ++i)
        clbDistrito->item(i)->setCheckState(m_typedTicks.at(i) ? Qt::Checked : Qt::Unchecked);
    vetra::ui::showDateTime(dtpDataValidade, m_typedExpiry);
}

void TfrmLoteExame::reopenAfterSave(bool)
{
    // After a save, the ticks and picker are reloaded from what was stored.
    qryPrincipalAfterScroll();
}

void TfrmLoteExame::actExcluirExecute()
{
    Query &q = qryPrincipal();
    // Deleting needs an open, non-empty list and no pending edit. Then come the laboratory check
    // and the two usage checks, each of which stops with its message before the confirmation.
    if (!q.isOpen() || q.isEmpty() || isEditing())
        return;
    if (!vetra::lab_intake::mayWorkOnLaboratory(this))
        return;
    const QVariant id = q.field(QStringLiteral("Id_lote_exame")).asVariant();
    const QString number = q.field(QStringLiteral("Numero_lote")).asString().trimmed();
    vetra::db::Database &db = q.database();
    // A batch named by an exam is blocked first, looked up by its identifier; the number in the
    // message comes from that lookup.
    if (const std::optional<QString> used = KitBatches::usedByExam(db, id)) {
        info(QStringLiteral("O lote número ") + *used + QStringLiteral(" está sendo utilizado.") + QStringLiteral("\r")
             + QStringLiteral("O lote não poderá ser excluído."));
        return;
    }
    // Samples are matched by the trimmed batch number, so a batch with a blank number skips this
    // check.
    if (!number.isEmpty()) {
        if (const std::optional<QString> sample = KitBatches::sampleUsing(db, number)) {
            info(QStringLiteral("A amostra ") + *sample + QStringLiteral(" está utilizando este lote.") + QStringLiteral("\r")
                 + QStringLiteral("A operação não pode ser concluída."));
            return;
        }
    }
    if (!vetra::ui::messages().confirm(QStringLiteral("Você esta preste a excluir definitivamente o lote ") + number
                                           + QStringLiteral("\r") + QStringLiteral(" deseje continuar?"),
                                       this))
        return;
    // The removal goes through KitBatches with the row as it was read, and the list reopens under
    // the same filter (m_loaded) that loaded it.
    KitBatches::remove(db, id, storedAsRead());
    reopen(m_loaded);
}

void TfrmLoteExame::actPesquisarExecute()
{
    TfrmLoteExamePesquisa search(this);
    search.exec();
    const QVariant id = search.chosenBatch();
    // Closing the search without a choice changes nothing, not even a pending edit.
    if (id.isNull())
        return;
    // A pending edit is dropped only when mayDropPending agrees. The chosen batch then becomes the
    // filter kept for reopening after a delete and cleared by refresh.
    if (isEditing() && !mayDropPending())
        return;
    qryPrincipal().cancel();
    m_loaded = {QStringLiteral("Id_lote_exame = :pLote"), {{QStringLiteral("pLote"), id}}};
    reopen(m_loaded);
}

void TfrmLoteExame::actPrintExecute()
{
    TfrmLoteExameRealatorio().preview(this);
}
