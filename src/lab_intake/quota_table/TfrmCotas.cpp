/*
 * Maintains the current inquiry's monthly quota rows. Each row holds ten district quotas, their
 * total and spent counters. The first tab edits the quotas and shows a live total and a bar chart.
 * The second tab moves quota between two districts of a month and draws it as a pie. The third tab
 * is a grid, and the fourth opens the report screens. Scrolling the query, saving, cancelling and
 * loading a month all end in drawCurrent(), which syncs both month lists, the totals and both
 * charts. Loading a month reopens the list filtered to that month and year.
 */
#include "lab_intake/quota_table/TfrmCotas.h"

#include "framework/FormBuilder.h"
#include "lab_intake/quota_table/QuotaCharts.h"
#include "lab_intake/quota_table/TfrmConsultaCota.h"
#include "lab_intake/quota_table/TfrmRelImprimeCota.h"
#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::framework::session;
using vetra::lab_intake::QuotaMove;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Shared by month loads, transfers and reallocations when the chosen month has no row.
const QString noMonthRows = QStringLiteral("Não existe cotas cadastradas para este mês!");
const QString quantityMissing = QStringLiteral("Digite a quantidade de cota para a transferência.");
// As the field's validator: the quota columns are INTEGER and add transfers up.
constexpr int maxTransfer = 999999999;
// The message embeds maxTransfer, so the limit the user reads matches the limit readWholeNumber
// enforces.
const QString quantityRange
    = QStringLiteral("A quantidade de cota deve ser um número inteiro de 0 a %1, sem ponto de milhar.").arg(maxTransfer);

// The list is ordered by year and then by the month cast to an integer. cotames is stored as text
// (fillRecord writes QString::number), so without the cast "10" would sort after "1" instead of
// after "9".
vetra::framework::ActionListScreen::Table quotaTable()
{
    // Column order: the key, the inquiry and the month, then the ten quota columns, the year and
    // the total, and last the spent counters.
    QStringList columns{QStringLiteral("CodigoCota"), QStringLiteral("numinca"), QStringLiteral("cotames")};
    columns << vetra::lab_intake::quotaColumns();
    columns << QStringLiteral("cotaAno") << QStringLiteral("CotaTotal");
    columns << vetra::lab_intake::spentQuotaColumns();
    // An edit never moves a row to another inquiry, month or year; the spent counters belong to
    // the sample screens, so an edit does not write back what it read of them.
    QStringList insertOnly{QStringLiteral("numinca"), QStringLiteral("cotames"), QStringLiteral("cotaAno")};
    insertOnly << vetra::lab_intake::spentQuotaColumns();
    return {QStringLiteral("zk740047"),
            {QStringLiteral("numinca"), QStringLiteral("CodigoCota")},
            QStringLiteral("CodigoCota"),
            columns,
            {},
            QStringLiteral("cotaAno, CAST(cotames AS INTEGER)"),
            true,
            insertOnly};
}

// "1000 - D. S. NORTE" ... then "0000 - CCZ".
QStringList districtItems()
{
    // Origin and destination use their list position as the quota index passed to editedQuotas()
    // and moveQuota. The registry's districts come first and CCZ is appended last.
    QStringList items = vetra::registers::HealthDistricts::items();
    items << QStringLiteral("0000 - CCZ");
    return items;
}

// Takes the part after " - D. S. ", so "1000 - D. S. NORTE" gives "NORTE". An item without that
// separator yields an empty name.
QStringList shortNames()
{
    QStringList names;
    for (const QString &item : vetra::registers::HealthDistricts::items())
        names << item.section(QStringLiteral(" - D. S. "), 1);
    return names;
}

// Both month lists start with nothing selected, so a month must be picked before a load or a
// transfer.
QComboBox *monthList(QComboBox *list)
{
    list->addItems(vetra::lab_intake::quotaMonthItems());
    list->setCurrentIndex(-1);
    return list;
}

} // namespace

TfrmCotas::TfrmCotas(QWidget *parent)
    : ActionListScreen(formTag, quotaTable(), parent)
    , m_shortNames(shortNames())
{
    setObjectName(QStringLiteral("frmCotas"));
    setWindowTitle(QStringLiteral("Sistema de Cotas  - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));
    setNewRowOnEmptyList(true);
    useDeletarCaptions();
    // Every new row, transfer and reallocation works on this year. A month search and consultar
    // can use other years.
    m_year = vetra::lab_intake::inquiryReferenceYear(qryPrincipal().database(), session().vNumInca);

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::Refresh)->setText(QStringLiteral("A&tualizar"));
    auto *actConsultar = new QAction(QStringLiteral("C&onsultar"), this);
    actConsultar->setObjectName(QStringLiteral("actConsultar"));
    actConsultar->setVisible(false);
    connect(actConsultar, &QAction::triggered, this, &TfrmCotas::consultar);
    auto *actImprimir = new QAction(QStringLiteral("&Imprimir..."), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    connect(actImprimir, &QAction::triggered, this, &TfrmCotas::imprimir);
    // Sets the order of the toolbar buttons. The hidden Consultar action still takes its place in
    // the list.
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), actConsultar, actImprimir, actFechar()});

    // First tab: the bars, the month and the ten quotas with their total.
    auto *quotas = new QWidget;
    auto *quotasLayout = new QVBoxLayout(quotas);
    GraficoCotas = new vetra::chart::ChartView;
    GraficoCotas->setObjectName(QStringLiteral("GraficoCotas"));
    GraficoCotas->setMinimumHeight(220);
    quotasLayout->addWidget(GraficoCotas, 1);
    auto *fields = new QGridLayout;
    cbbMes = monthList(makeField<QComboBox>(QStringLiteral("cbbMes")));
    fields->addWidget(makeLabel(QStringLiteral("Mês"), cbbMes), 0, 0);
    fields->addWidget(cbbMes, 0, 1);
    const QStringList columns = vetra::lab_intake::quotaColumns();
    // Lays the ten quota fields out in two bands of five, with each label above its edit. For
    // example, i = 7 puts the label at row 3, column 2 and the edit at row 4, column 2, and the
    // total sits below at row 5.
    for (int i = 0; i < columns.size(); ++i) {
        const int district = vetra::lab_intake::quotaDistrict(i);
        const QString name = district == 0 ? QStringLiteral("dbeCCZ") : QStringLiteral("dbe%1").arg(district);
        vetra::ui::DbEdit *edit = makeDbEdit(name, columns.at(i), 0, false);
        edit->setKind(vetra::ui::DbEdit::Kind::Integer);
        // The total follows every keystroke. The charts are redrawn only when the user leaves an
        // edit, so typing does not rebuild them.
        connect(edit, &QLineEdit::textEdited, this, &TfrmCotas::refreshTotal);
        vetra::ui::onExit(edit, this, [this] { drawCharts(); });
        m_quotaEdits << edit;
        // Captions use the short name at the same index as the quota column. The column whose
        // district code is 0 is captioned CCZ.
        const QString caption = district == 0 ? QStringLiteral("CCZ") : m_shortNames.value(i);
        fields->addWidget(makeLabel(caption, edit), 1 + i / 5 * 2, i % 5);
        fields->addWidget(edit, 2 + i / 5 * 2, i % 5);
    }
    edtTotalCota = makeField<QLineEdit>(QStringLiteral("edtTotalCota"));
    edtTotalCota->setReadOnly(true);
    fields->addWidget(makeLabel(QStringLiteral("Total da cota:"), edtTotalCota), 5, 0);
    fields->addWidget(edtTotalCota, 5, 1);
    quotasLayout->addLayout(fields);
    addFieldsPage(QStringLiteral("TabSheet1"), QStringLiteral("  Cotas    "), quotas);

    // Second tab: transfers between two quotas of a month, and the pie.
    auto *transfers = new QWidget;
    transfers->setObjectName(QStringLiteral("TabSheet2"));
    auto *transfersLayout = new QVBoxLayout(transfers);
    GroupBox2 = new QGroupBox(QStringLiteral("Transferência de Cota"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *transferForm = new QFormLayout(GroupBox2);
    cbbMesRemanejamento = monthList(makeField<QComboBox>(QStringLiteral("cbbMesRemanejamento")));
    cbbOrigem = makeField<QComboBox>(QStringLiteral("cbbOrigem"));
    cbbDestino = makeField<QComboBox>(QStringLiteral("cbbDestino"));
    for (QComboBox *list : {cbbOrigem, cbbDestino}) {
        list->addItems(districtItems());
        list->setCurrentIndex(-1);
    }
    edtQuantidadeCota = makeField<QLineEdit>(QStringLiteral("edtQuantidadeCota"));
    // Digits only, whatever the locale: a locale's validator would drop a "1.000" grouping on its
    // own; the transfer reads the text through the shared whole-number reader instead.
    edtQuantidadeCota->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtQuantidadeCota));
    // The form rows put the month, origin, quantity and destination in that visual order.
    vetra::framework::FormBuilder(transferForm, this)
        .row(QStringLiteral("Mês"), cbbMesRemanejamento)
        .row(QStringLiteral("Distrito de Origem"), cbbOrigem)
        .row(QStringLiteral("Cotas"), edtQuantidadeCota)
        .row(QStringLiteral("Distrito de Destino"), cbbDestino);
    transfersLayout->addWidget(GroupBox2);
    auto *buttons = new QHBoxLayout;
    BmpTransferencia = makeButton(QStringLiteral("BmpTransferencia"), QStringLiteral("Transferir Cotas"));
    bmpRemanejar = makeButton(QStringLiteral("bmpRemanejar"), QStringLiteral("Remanejar"));
    buttons->addWidget(BmpTransferencia);
    buttons->addWidget(bmpRemanejar);
    buttons->addStretch(1);
    transfersLayout->addLayout(buttons);
    Chart2 = new vetra::chart::ChartView;
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setMinimumHeight(220);
    transfersLayout->addWidget(Chart2, 1);
    auto *pieTotal = new QHBoxLayout;
    edtTotalPizza = makeField<QLineEdit>(QStringLiteral("edtTotalPizza"));
    edtTotalPizza->setReadOnly(true);
    pieTotal->addWidget(makeLabel(QStringLiteral("Total de cota:"), edtTotalPizza));
    pieTotal->addWidget(edtTotalPizza);
    pieTotal->addStretch(1);
    transfersLayout->addLayout(pieTotal);
    // The two transfer buttons follow the transfer's fields, before the pie.
    vetra::framework::FormBuilder::tabOrder({GroupBox2, BmpTransferencia, bmpRemanejar, Chart2, edtTotalPizza});
    pageControl()->addTab(transfers, QStringLiteral("Remanejamento de Cotas"));

    QList<vetra::ui::DbGrid::Column> gridColumns{{QStringLiteral("cotames"), QStringLiteral("Mês")},
                                                 {QStringLiteral("cotaAno"), QStringLiteral("Ano")}};
    for (const QString &d : {QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("4000"), QStringLiteral("3000"),
                             QStringLiteral("5000"), QStringLiteral("6000"), QStringLiteral("7000"), QStringLiteral("8000"),
                             QStringLiteral("9000")})
        gridColumns.append({QStringLiteral("cota") + d, d});
    gridColumns.append({QStringLiteral("cotaCCZ"), QStringLiteral("CCZ")});
    gridColumns.append({QStringLiteral("CotaTotal"), QStringLiteral("Total de Cotas")});
    DBGrid1 = addGridPage(QStringLiteral("TabSheet3"), QStringLiteral("Geral"), gridColumns);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));

    // The reports tab: the RIC family, opened by class name from whichever subsystem registers it.
    auto *reports = new QWidget;
    reports->setObjectName(QStringLiteral("TabSheet4"));
    auto *reportsLayout = new QVBoxLayout(reports);
    const QList<std::pair<QString, QString>> ric{
        {QStringLiteral("TfrmRelIC20"), QStringLiteral("RIC20 - Controle Mensal de Resultado...")},
        {QStringLiteral("TfrmRelIC21"), QStringLiteral("RIC21 - Relatório Mensal do Diagnóstico Laboratórial da LVC...")},
        {QStringLiteral("TfrmRelIC22"), QStringLiteral("RIC22 - Resultado de Exame / RIFI-ELISA...")},
        {QStringLiteral("TfrmRelIC23"), QStringLiteral("RIC23 - Controle de Amostra...")},
        {QStringLiteral("TfrmRelIC24"), QStringLiteral("RIC24 - Resultado por Distrito...")},
        {QStringLiteral("TfrmRelIC25"), QStringLiteral("RIC25 - Controle de Amostra mensal...")},
        {QStringLiteral("TfrmRelIC26"), QStringLiteral("RIC26 - Controle de Cota...")},
    };
    // Buttons are named BitBtn1 to BitBtn7 by position. Each lambda captures its report class by
    // value, so every button opens its own report.
    for (int i = 0; i < ric.size(); ++i) {
        QPushButton *button = makeButton(QStringLiteral("BitBtn%1").arg(i + 1), ric.at(i).second);
        const QString report = ric.at(i).first;
        connect(button, &QPushButton::clicked, this, [this, report] { openReport(report); });
        reportsLayout->addWidget(button);
    }
    reportsLayout->addStretch(1);
    pageControl()->addTab(reports, QStringLiteral("Ralatórios"));

    // activated fires only on a user's choice, so a programmatic month change never reloads the
    // list. currentIndexChanged fires for both kinds and only refreshes the total.
    connect(cbbMes, &QComboBox::activated, this, &TfrmCotas::cbbMesActivated);
    connect(cbbMes, &QComboBox::currentIndexChanged, this, &TfrmCotas::refreshTotal);
    connect(cbbMesRemanejamento, &QComboBox::activated, this, &TfrmCotas::localizaCotas);
    // Leaving the transfer month loads it too.
    onLeave(cbbMesRemanejamento, [this] { localizaCotas(); return true; });
    connect(BmpTransferencia, &QPushButton::clicked, this, &TfrmCotas::transferirCota);
    connect(bmpRemanejar, &QPushButton::clicked, this, &TfrmCotas::remanejar);
    // While editing, a scroll is ignored so that the month lists and charts keep showing what the
    // user is typing.
    connect(&qryPrincipal(), &vetra::db::Query::afterScroll, this, [this] {
        if (!isEditing())
            drawCurrent();
    });
    // A transfer writes the stored row: not while the screen holds a change of its own.
    const bool mayTransfer = session().vNridedis == QStringLiteral("0") && rights().alterar;
    auto transferState = [this, mayTransfer] {
        GroupBox2->setEnabled(mayTransfer && !isEditing());
        BmpTransferencia->setEnabled(mayTransfer && !isEditing());
        bmpRemanejar->setEnabled(mayTransfer && !isEditing());
    };
    connect(&qryPrincipal(), &vetra::db::Query::stateChanged, this, transferState);
    transferState();

    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
    resize(820, 620);

    // Runs last because drawCurrent() reads and writes the widgets built above.
    reopenAll();
}

TfrmCotas::~TfrmCotas() = default;

void TfrmCotas::firstShown()
{
    if (qryPrincipal().isEmpty())
        info(QStringLiteral("Nenhuma cota cadastrada."));
}

// Limits the screen's row queries to the session's inquiry number.
void TfrmCotas::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << QStringLiteral("numinca = :pnuminca");
    params.insert(QStringLiteral("pnuminca"), session().vNumInca.toInt());
}

// Answers true at once when nothing is pending. Otherwise it asks the user whether to drop the
// insert or edit in progress.
bool TfrmCotas::mayDropPending()
{
    if (!isEditing())
        return true;
    return vetra::ui::messages().confirm(
        QStringLiteral("Operação de Inserção ou Alteração ainda não foi concluída.\r                Deseja cancelar a operação!"),
        this);
}

QWidget *TfrmCotas::firstField() const
{
    return cbbMes;
}

// The base action may leave the screen out of edit mode. In that case the quota tab is not
// touched.
void TfrmCotas::actNovoExecute()
{
    ActionListScreen::actNovoExecute();
    if (!isEditing())
        return;
    pageControl()->setCurrentIndex(0);
    // Clearing the month forces the user to choose the new row's month, since chosenMonth() reads
    // it.
    cbbMes->setCurrentIndex(-1);
    refreshTotal();
    drawCharts();
}

void TfrmCotas::actCancelarExecute()
{
    ActionListScreen::actCancelarExecute();
    drawCurrent();
}

void TfrmCotas::actAtualizarExecute()
{
    ActionListScreen::actAtualizarExecute();
    drawCurrent();
}

// Null quota columns are stored as 0 and the total is summed from the ten columns. For example,
// 100 and 250 with the rest null write zeros and a total of 350.
void TfrmCotas::fillRecord(bool inserting, const QDateTime &)
{
    vetra::db::Query &q = qryPrincipal();
    qint64 total = 0;
    for (const QString &column : vetra::lab_intake::quotaColumns()) {
        if (q.field(column).isNull())
            q.field(column).setValue(0);
        total += q.field(column).asInt64();
    }
    q.field(QStringLiteral("CotaTotal")).setValue(total);
    if (!inserting)
        return;
    const int numinca = session().vNumInca.toInt();
    // Runs before the key fields are written. showSaveError turns a QuotaMonthTaken failure into a
    // refusal at the month list.
    vetra::lab_intake::lockAndCheckQuotaMonth(q.database(), numinca, chosenMonth(), m_year);
    q.field(QStringLiteral("numinca")).setValue(numinca);
    // The month is stored as text, which matches the text parameter loadMonth() filters on.
    q.field(QStringLiteral("cotames")).setValue(QString::number(chosenMonth()));
    q.field(QStringLiteral("cotaAno")).setValue(m_year);
    for (const QString &column : vetra::lab_intake::spentQuotaColumns())
        q.field(column).setValue(0);
}

qint64 TfrmCotas::newKey()
{
    // Numbers rows within the inquiry. If the inquiry's highest code is 41, the new row gets 42.
    return vetra::lab_intake::highestQuotaCode(qryPrincipal().database(), session().vNumInca.toInt()) + 1;
}

QVariantList TfrmCotas::numberingScope()
{
    return {session().vNumInca.toInt()};
}

void TfrmCotas::showSaveError(const std::exception &error)
{
    if (dynamic_cast<const vetra::lab_intake::QuotaMonthTaken *>(&error)) {
        refuse(cbbMes, vetra::lab_intake::quotaMonthTakenMessage);
        return;
    }
    vetra::ui::messages().error(vetra::db::saveFailureText(error, QStringLiteral("Erro ao gravar!")), this);
}

void TfrmCotas::afterSave(bool) {}

// After an insert, the whole inquiry list is reopened and the cursor is moved back to the new row
// by its key. An update only needs a redraw.
void TfrmCotas::reopenAfterSave(bool inserted)
{
    if (!inserted) {
        drawCurrent();
        return;
    }
    const QVariant key = qryPrincipal().field(QStringLiteral("CodigoCota")).asVariant();
    reopenAll();
    qryPrincipal().locate(QStringLiteral("CodigoCota"), key);
    drawCurrent();
}

QString TfrmCotas::deleteQuestion() const
{
    return QStringLiteral("Este registro será excluído definitivamente, e não poderá ser recuperado!\"Deseja continuar a exclusão?");
}

// Returns the list position plus one, which is 0 while no month is selected.
int TfrmCotas::chosenMonth() const
{
    return cbbMes->currentIndex() + 1;
}

// When no row is current, the search uses the screen's year. Otherwise it uses the current row's
// year. A month without a row brings back the full list.
void TfrmCotas::cbbMesActivated(int index)
{
    if (isEditing() || index < 0)
        return;
    const int year = qryPrincipal().isEmpty() ? m_year : qryPrincipal().field(QStringLiteral("cotaAno")).asInt();
    if (!loadMonth(index + 1, year)) {
        info(noMonthRows);
        reopenAll();
    }
    drawCurrent();
}

// Always searches the screen's year. On a miss the filtered list is left empty, and drawCurrent()
// then clears the pie total.
void TfrmCotas::localizaCotas()
{
    const int index = cbbMesRemanejamento->currentIndex();
    if (isEditing() || index < 0)
        return;
    if (!loadMonth(index + 1, m_year))
        info(noMonthRows);
    drawCurrent();
}

// The month is passed as text to match the stored cotames. The result is whether the filtered
// reopen found any row.
bool TfrmCotas::loadMonth(int month, int year)
{
    reopen({QStringLiteral("cotames = :pmes and cotaAno = :pano"),
            {{QStringLiteral("pmes"), QString::number(month)}, {QStringLiteral("pano"), year}}});
    return !qryPrincipal().isEmpty();
}

void TfrmCotas::reopenAll()
{
    reopen();
    drawCurrent();
}

// The month lists and the pie total are taken from the row only while browsing a real row. A
// stored month outside 1 to 12 clears both lists. Outside editing with no row, the pie total is
// cleared. While editing, the typed values are kept.
void TfrmCotas::drawCurrent()
{
    vetra::db::Query &q = qryPrincipal();
    if (q.isOpen() && !q.isEmpty() && q.state() == vetra::db::Query::State::Browse) {
        const int month = q.field(QStringLiteral("cotames")).asString().trimmed().toInt();
        cbbMes->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
        cbbMesRemanejamento->setCurrentIndex(cbbMes->currentIndex());
        vetra::ui::showText(edtTotalPizza, q.field(QStringLiteral("CotaTotal")).asString());
    } else if (!isEditing()) {
        edtTotalPizza->clear();
    }
    refreshTotal();
    drawCharts();
}

// Reads the ten edits in quota-column order. Blank or non-numeric text counts as 0.
QList<qint64> TfrmCotas::editedQuotas() const
{
    QList<qint64> quotas;
    for (const vetra::ui::DbEdit *edit : m_quotaEdits)
        quotas << edit->text().trimmed().toLongLong();
    return quotas;
}

void TfrmCotas::refreshTotal()
{
    qint64 total = 0;
    for (qint64 quota : editedQuotas())
        total += quota;
    vetra::ui::showText(edtTotalCota, QString::number(total));
}

void TfrmCotas::drawCharts()
{
    const QList<qint64> quotas = editedQuotas();
    GraficoCotas->setModel(vetra::lab_intake::quotaBarChart(m_shortNames, quotas));
    Chart2->setModel(vetra::lab_intake::quotaPieChart(m_shortNames, quotas));
}

// Checks the month, origin, quantity presence, quantity range and destination in that order, and
// each refusal focuses the offending field. The month's row is then reloaded so that the balance
// test uses stored figures.
void TfrmCotas::transferirCota()
{
    if (cbbMesRemanejamento->currentText().trimmed().isEmpty()) {
        refuse(cbbMesRemanejamento, QStringLiteral("Digite o Mês."));
        return;
    }
    if (cbbOrigem->currentIndex() < 0) {
        refuse(cbbOrigem, QStringLiteral("Selecione a origem das cotas."));
        return;
    }
    if (edtQuantidadeCota->text().trimmed().isEmpty()) {
        refuse(edtQuantidadeCota, quantityMissing);
        return;
    }
    const vetra::ui::WholeNumber typedQuantity = vetra::ui::readWholeNumber(edtQuantidadeCota->text(), 0, maxTransfer);
    if (!typedQuantity.ok()) {
        refuse(edtQuantidadeCota, quantityRange);
        return;
    }
    if (cbbDestino->currentIndex() < 0) {
        refuse(cbbDestino, QStringLiteral("Selecione a destino das cotas."));
        return;
    }
    if (!loadMonth(cbbMesRemanejamento->currentIndex() + 1, m_year)) {
        refuse(cbbMesRemanejamento, noMonthRows);
        reopenAll();
        return;
    }
    drawCurrent();
    const int from = cbbOrigem->currentIndex();
    const int to = cbbDestino->currentIndex();
    const qint64 quantity = typedQuantity.value;
    // The balance test uses the origin's quota as now loaded on screen.
    const QString refusal = vetra::lab_intake::transferRefusal(cbbOrigem->currentText(), editedQuotas().at(from), quantity);
    if (!refusal.isEmpty()) {
        refuse(edtQuantidadeCota, refusal);
        return;
    }
    // The move as it will be, drawn before the user confirms it.
    QList<qint64> moved = editedQuotas();
    // For example, an origin holding 500 and a destination holding 100, with a quantity of 200,
    // are previewed as 300 and 300.
    moved[from] -= quantity;
    moved[to] += quantity;
    GraficoCotas->setModel(vetra::lab_intake::quotaBarChart(m_shortNames, moved));
    Chart2->setModel(vetra::lab_intake::quotaPieChart(m_shortNames, moved));
    if (!vetra::ui::messages().confirm(QStringLiteral("Você esta preste a remanejar as cotas do mês.\rDeseja continuar?"), this)) {
        // On refusal, the charts are redrawn from the unchanged edits, which undoes the preview.
        drawCharts();
        return;
    }
    vetra::db::Database &db = qryPrincipal().database();
    const QVariant key = qryPrincipal().field(QStringLiteral("CodigoCota")).asVariant();
    // Checked again by the statement itself: another workstation may have moved quota meanwhile.
    const QuotaMove outcome = vetra::lab_intake::moveQuota(db, session().vNumInca.toInt(), key, from, to, quantity, true,
                                                           session().vCdauxsan.toInt(), db.serverNow());
    if (outcome == QuotaMove::Insufficient) // whatever the origin holds now falls short
        refuse(edtQuantidadeCota, vetra::lab_intake::transferRefusal(cbbOrigem->currentText(), -1, 0));
    else if (outcome == QuotaMove::NoRow)
        refuse(cbbMesRemanejamento, noMonthRows);
    // Reloads the month whatever the outcome, so the screen shows what the database now holds.
    loadMonth(cbbMesRemanejamento->currentIndex() + 1, m_year);
    drawCurrent();
}

// Takes the same inputs as transferirCota, but with no on-screen balance test, preview or
// confirmation. It passes false to moveQuota and does not read the outcome before reloading the
// month.
void TfrmCotas::remanejar()
{
    if (cbbMesRemanejamento->currentText().trimmed().isEmpty()) {
        refuse(cbbMesRemanejamento, QStringLiteral("Falta preencher o Mes!"));
        return;
    }
    if (cbbOrigem->currentIndex() < 0) {
        refuse(cbbOrigem, QStringLiteral("Falta preencher o distrito de origem!"));
        return;
    }
    if (cbbDestino->currentIndex() < 0) {
        refuse(cbbDestino, QStringLiteral("Falta preencher o distrito de destino!"));
        return;
    }
    if (edtQuantidadeCota->text().trimmed().isEmpty()) {
        refuse(edtQuantidadeCota, quantityMissing);
        return;
    }
    const vetra::ui::WholeNumber typedQuantity = vetra::ui::readWholeNumber(edtQuantidadeCota->text(), 0, maxTransfer);
    if (!typedQuantity.ok()) {
        refuse(edtQuantidadeCota, quantityRange);
        return;
    }
    const int month = cbbMesRemanejamento->currentIndex() + 1;
    if (!loadMonth(month, m_year)) {
        refuse(cbbMesRemanejamento, QStringLiteral("A Cota deste mês ainda não foi cadastrada!"));
        reopenAll();
        return;
    }
    vetra::db::Database &db = qryPrincipal().database();
    const QVariant key = qryPrincipal().field(QStringLiteral("CodigoCota")).asVariant();
    vetra::lab_intake::moveQuota(db, session().vNumInca.toInt(), key, cbbOrigem->currentIndex(), cbbDestino->currentIndex(),
                                 typedQuantity.value, false, session().vCdauxsan.toInt(),
                                 db.serverNow());
    loadMonth(month, m_year);
    drawCurrent();
}

// Does nothing while an edit is pending. If the dialog finds no row or the load comes back empty,
// the full list is shown instead.
void TfrmCotas::consultar()
{
    if (isEditing())
        return;
    TfrmConsultaCota dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!dialog.found() || !loadMonth(dialog.month(), dialog.year()))
        reopenAll();
    drawCurrent();
}

void TfrmCotas::imprimir()
{
    TfrmRelImprimeCota report(this);
    report.exec();
}

// An open that returns false shows the generic error. A DbError is shown here only for
// TfrmRelIC20, and for every other report it propagates to the caller.
void TfrmCotas::openReport(const QString &reportClass)
{
    const QString failed = QStringLiteral("Erro na manipulação do relatório. Tente novamente.");
    try {
        if (!vetra::framework::screens().open(reportClass, this))
            vetra::ui::messages().error(failed, this);
    } catch (const vetra::db::DbError &e) {
        // Only the first report says so itself (a lost server as such); the others' failures
        // reach the error box.
        if (reportClass != QStringLiteral("TfrmRelIC20"))
            throw;
        vetra::ui::messages().error(vetra::db::saveFailureText(e, failed), this);
    }
}
