/*
 * Protocol generation screen for bulletins not yet protocolled in the session's district. The user
 * picks a quota month and a delivery date, plus an optional category and code. "Verificar"
 * (BitBtn2Click) fills dbgSelecao with the matching bulletins, and "Incluir" (BitBtn3Click) copies
 * the selected rows' bulletin and sample count into stgProtocolo under a title row, with totals.
 * "Gerar" (BitBtn4Click) checks that a search was done, the sample limit and the month, then sends
 * the listed bulletins to generateOlderProtocol and resets the screen. A pie chart shows sent, not
 * sent and available quota for the chosen month, or for today's month when none is chosen.
 * m_quotaItems runs parallel to cbbCota's items, and m_searched records that the selection list
 * came from a search.
 */
#include "lab_intake/older_protocols/TfrmDistritoProtocolo.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/TabOrder.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/protocols/OlderProtocolLists.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/protocols/ProtocolParts.h"

#include "framework/Session.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QuietList.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::lab_intake::OlderProtocolLists;
using vetra::db::Query;
using vetra::framework::session;
namespace olderMessage = vetra::lab_intake::olderProtocolMessage;
namespace parts = vetra::lab_intake::protocolParts;

namespace {

// Row 0 of stgProtocolo holds these two texts as its header. BitBtn4Click also skips any cell
// equal to the bulletin title.
const QString listTitleBulletin = QStringLiteral("Boletim");
const QString listTitleSamples = QStringLiteral("Quat. Amostra");

// Categories whose code is an area code rather than a sample code.
const QStringList areaCategories = {QStringLiteral("RH"), QStringLiteral("CE"), QStringLiteral("AM")};

QString materialText(const QVariant &tipomat)
{
    if (tipomat.isNull())
        return {};
    // 0 shows as filter paper and 1 as serum. Any other number shows as itself, for example 2
    // shows as "2".
    switch (tipomat.toInt()) {
    case 0:
        return QStringLiteral("Papel Filtro");
    case 1:
        return QStringLiteral("Soro");
    default:
        return tipomat.toString();
    }
}

QString dateText(const QVariant &value)
{
    // Only the date part is shown. A null value gives an empty cell.
    return value.isNull() ? QString() : vetra::ui::formatDate(value.toDateTime().date());
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cells can be selected but not typed into.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TfrmDistritoProtocolo::TfrmDistritoProtocolo(QWidget *parent)
    : MasterDetailView(parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmDistritoProtocolo"));
    // The user's name joins the caption when the screen is shown.
    setWindowTitle(QStringLiteral("031 - Protocolo"));
    // Enter moves focus from field to field.
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action is owned by the screen and added to the toolbar in the order it is created.
    auto action = [this, bar](const QString &name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        bar->addAction(a);
        return a;
    };
    actImprimirProtocolo = action(QStringLiteral("actImprimirProtocolo"), QStringLiteral("&Imprimir"));
    actExcluirProtocolo = action(QStringLiteral("actExcluirProtocolo"), QStringLiteral("&Excluir Protocolo"));
    actFechar = action(QStringLiteral("actFechar"), QStringLiteral("&Fechar"));

    lblNoticias = new QLabel(this);
    lblNoticias->setObjectName(QStringLiteral("lblNoticias"));
    cbbCota = makeField<QComboBox>(QStringLiteral("cbbCota"));
    txtdata = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdata"));
    cbbCategoria = makeField<QComboBox>(QStringLiteral("cbbCategoria"));
    cbbCategoria->addItems(parts::categoryItems(parts::Categories::Older));
    edtCodigo = makeField<QLineEdit>(QStringLiteral("edtCodigo"));
    // Only filter paper is ever searched: the material choice stays hidden.
    radiofiltro = makeField<QRadioButton>(QStringLiteral("radiofiltro"));
    radiofiltro->setText(QStringLiteral("Papel Filtro"));
    radiofiltro->setChecked(true);
    radiofiltro->hide();
    RadioButton2 = makeField<QRadioButton>(QStringLiteral("RadioButton2"));
    RadioButton2->setText(QStringLiteral("Soro"));
    RadioButton2->hide();
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Verificar"));

    // Each list stands in its group, under the group's title.
    dbgSelecao = addView<QTableWidget>(
        {.name = QStringLiteral("dbgSelecao"), .accessibleName = QStringLiteral("Lista de boletins não protocolados"), .inRow = false});
    // Columns are positional. BitBtn3Click reads the bulletin from column 0 and the sample count
    // from column 5.
    dbgSelecao->setColumnCount(7);
    dbgSelecao->setHorizontalHeaderLabels({QStringLiteral("Boletim"), QStringLiteral("Coleta"), QStringLiteral("Entrega"),
                                           QStringLiteral("Categoria"), QStringLiteral("Material"), listTitleSamples,
                                           QStringLiteral("Cód. Categoria")});
    dbgSelecao->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection lets a click toggle a row without Ctrl, so several bulletins can be picked
    // for one protocol.
    dbgSelecao->setSelectionMode(QAbstractItemView::MultiSelection);
    dbgSelecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSelecao->verticalHeader()->hide();
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("   Incluir"));

    stgProtocolo = addView<QTableWidget>(
        {.name = QStringLiteral("stgProtocolo"), .accessibleName = QStringLiteral("Lista de boletins a serem protocolados"), .inRow = false});
    // Column 0 holds the bulletin and column 1 its sample count. Row 0 is the title row set by
    // clearList().
    stgProtocolo->setColumnCount(2);
    stgProtocolo->horizontalHeader()->hide();
    stgProtocolo->verticalHeader()->hide();
    stgProtocolo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtTotalBoletim = makeField<QLineEdit>(QStringLiteral("edtTotalBoletim"));
    // The totals are only computed by BitBtn3Click and cleared by clearList().
    edtTotalBoletim->setReadOnly(true);
    edtTotalAmostra = makeField<QLineEdit>(QStringLiteral("edtTotalAmostra"));
    edtTotalAmostra->setReadOnly(true);
    bmpLimpar = makeButton(QStringLiteral("bmpLimpar"), QStringLiteral("&Limpar"));
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("Gerar"));

    Chart1 = new vetra::chart::ChartView(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(320, 240);

    QGridLayout *filters = parts::layOut(
        {QStringLiteral("Abatimento de Cota :"), cbbCota, txtdata, cbbCategoria, QStringLiteral("Código :"), edtCodigo, BitBtn2},
        this);
    // The material radio buttons go in the third row of the filter grid even though they are
    // hidden.
    filters->addWidget(radiofiltro, 2, 0);
    filters->addWidget(RadioButton2, 2, 1);

    auto *selection = new QGroupBox(QStringLiteral("Boletins não protocolados"), this);
    auto *selectionLayout = new QVBoxLayout(selection);
    selectionLayout->addWidget(dbgSelecao);
    selectionLayout->addWidget(BitBtn1);

    auto *list = new QGroupBox(QStringLiteral("Boletins a serem protocolados"), this);
    auto *listLayout = new QGridLayout(list);
    listLayout->addWidget(stgProtocolo, 0, 0, 1, 2);
    listLayout->addWidget(makeLabel(QStringLiteral("Total de Boletim :"), edtTotalBoletim), 1, 0);
    listLayout->addWidget(edtTotalBoletim, 1, 1);
    listLayout->addWidget(makeLabel(QStringLiteral("Total de Amostra :"), edtTotalAmostra), 2, 0);
    listLayout->addWidget(edtTotalAmostra, 2, 1);
    listLayout->addWidget(bmpLimpar, 3, 0);
    listLayout->addWidget(BitBtn4, 3, 1);

    auto *statistics = new QGroupBox(QStringLiteral(" Estatística "), this);
    auto *statisticsLayout = new QVBoxLayout(statistics);
    statisticsLayout->addWidget(Chart1);

    // The three groups share the row's width in the ratio 3:2:2.
    addViewColumn(selection, 3);
    addViewColumn(list, 2);
    addViewColumn(statistics, 2);
    // The button that moves a bulletin stands between the two lists in the tab order.
    vetra::ui::declareTabOrder({dbgSelecao, BitBtn1, stgProtocolo});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(lblNoticias);
    layout->addLayout(filters);
    layout->addLayout(viewRow(), 1);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    resize(980, 600);

    connect(actImprimirProtocolo, &QAction::triggered, this, [this] { parts::askAndPrintProtocol(this); });
    connect(actExcluirProtocolo, &QAction::triggered, this, [this] { parts::openAdministration(this); });
    connect(actFechar, &QAction::triggered, this, &QDialog::close);
    connect(cbbCota, &QComboBox::currentIndexChanged, this, [this] { cbbCotaChange(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(bmpLimpar, &QPushButton::clicked, this, [this] { bmpLimparClick(); });
}

TfrmDistritoProtocolo::~TfrmDistritoProtocolo() = default;

void TfrmDistritoProtocolo::firstShown()
{
    FormShow();
}

void TfrmDistritoProtocolo::FormShow()
{
    const auto &s = session();
    // The caption is rebuilt on each first show with the session's user name.
    setWindowTitle(QStringLiteral("031 - Protocolo - Usuário logado: ") + s.vNmauxsan + QLatin1Char(' '));
    setStatusPanel(0, s.vRegional);
    setStatusPanel(1, s.vTituloInquerito);
    // clearList() puts back the title row and empties the totals before anything else is shown.
    clearList();

    // Only the current inquiry's months are offered.
    m_quotaItems = vetra::lab_intake::olderQuotaItems(m_db, vetra::lab_intake::sessionInquiry());
    const vetra::ui::QuietList quiet(cbbCota);
    cbbCota->clear();
    for (const auto &item : std::as_const(m_quotaItems))
        cbbCota->addItem(item.text);
    // With no month chosen, the explicit call that follows draws the chart for the current month.
    cbbCota->setCurrentIndex(-1);
    cbbCotaChange();
}

void TfrmDistritoProtocolo::cbbCotaChange()
{
    const int index = cbbCota->currentIndex();
    // A month counts as chosen only when the index falls inside m_quotaItems. Index -1 falls back
    // to today's year and month, with chosen passed as false.
    const bool chosen = index >= 0 && index < m_quotaItems.size();
    const QDate today = QDate::currentDate();
    const vetra::lab_intake::QuotaMonth month = chosen ? m_quotaItems.at(index).month
                                                       : vetra::lab_intake::QuotaMonth{today.year(), today.month()};
    const auto figures = vetra::lab_intake::olderQuotaFigures(m_db, vetra::lab_intake::sessionDistrict(),
                                                              vetra::lab_intake::sessionInquiry(), month, chosen);

    vetra::chart::ChartSeries series;
    series.name = QStringLiteral("Series1");
    // A zero slice keeps a label with its count in front, for example "0: Enviada".
    series.points << vetra::chart::ChartPoint{double(figures.sent),
                                              figures.sent == 0 ? QStringLiteral("0: Enviada") : QStringLiteral("Enviada"),
                                              QColor(Qt::yellow)};
    series.points << vetra::chart::ChartPoint{double(figures.notSent),
                                              figures.notSent == 0 ? QStringLiteral("0: Não Enviada")
                                                                   : QStringLiteral("Não Enviada"),
                                              QColor(Qt::blue)};
    // The available slice names the month's quota in its label, for example "Disponível de 40".
    series.points << vetra::chart::ChartPoint{double(figures.available()),
                                              QStringLiteral("Disponível de ") + QString::number(figures.quota),
                                              QColor(0, 255, 0)};
    vetra::chart::ChartModel model;
    model.kind = vetra::chart::ChartKind::Pie;
    model.pointLabelsVisible = true;
    model.series << series;
    Chart1->setModel(model);
}

void TfrmDistritoProtocolo::BitBtn2Click()
{
    lblNoticias->clear();
    // The checks run in order: month first, then a blank date, then an unreadable date. Each
    // refusal focuses its field and stops the search.
    if (cbbCota->currentIndex() < 0) {
        refuse(cbbCota, QStringLiteral("Selecione de qual mês estas cotas serão descontadas."));
        return;
    }
    if (txtdata->isBlank()) {
        refuse(txtdata, QStringLiteral("Digite a data!"));
        return;
    }
    QDate delivery;
    try {
        // date() throws ConversionError when the typed date cannot be read.
        delivery = txtdata->date();
    } catch (const vetra::ui::ConversionError &) {
        refuse(txtdata, QStringLiteral("Data Invalida!"));
        return;
    }

    OlderProtocolLists::FreeBulletins filter;
    filter.numinca = vetra::lab_intake::sessionInquiry();
    filter.district = vetra::lab_intake::sessionDistrict();
    filter.delivery = delivery;
    // The category is taken from the first two characters of the combo text, trimmed. An item
    // starting "CE" gives "CE".
    filter.category = cbbCategoria->currentText().left(2).trimmed();
    const QString code = edtCodigo->text().trimmed();
    // For example, category "CE" with code "12" searches area 12, while any other category with
    // code "12" searches sample code "12". An empty code always goes to sampleCode as an empty
    // string.
    if (!code.isEmpty() && areaCategories.contains(filter.category)) {
        try {
            filter.area = vetra::ui::toInt(code);
        } catch (const vetra::ui::ConversionError &e) {
            // An area code that is no number: its error box, the focus then on the code.
            throw vetra::ui::ConversionError(e.message(), edtCodigo);
        }
    } else {
        filter.sampleCode = code;
    }
    const QList<QVariantList> rows = OlderProtocolLists::freeBulletins(m_db, filter);

    dbgSelecao->clearContents();
    // The grid is resized to the result count. An empty result leaves it with no rows, which
    // BitBtn4Click refuses.
    dbgSelecao->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        // The row's values are read by position, so freeBulletins must return them in the grid's
        // column order.
        dbgSelecao->setItem(r, 0, cell(row.at(0).toString()));
        dbgSelecao->setItem(r, 1, cell(dateText(row.at(1))));
        dbgSelecao->setItem(r, 2, cell(dateText(row.at(2))));
        dbgSelecao->setItem(r, 3, cell(row.at(3).toString()));
        dbgSelecao->setItem(r, 4, cell(materialText(row.at(4))));
        dbgSelecao->setItem(r, 5, cell(row.at(5).toString()));
        dbgSelecao->setItem(r, 6, cell(row.at(6).toString()));
    }
    // Until the next successful generation, this flag lets "Gerar" go ahead.
    m_searched = true;
}

void TfrmDistritoProtocolo::BitBtn3Click()
{
    lblNoticias->clear();
    QList<int> rows;
    for (const QModelIndex &index : dbgSelecao->selectionModel()->selectedRows())
        rows << index.row();
    // Rows are sorted so the protocol list follows the grid's order, not the order they were
    // clicked.
    std::sort(rows.begin(), rows.end());
    // "Incluir" rebuilds the list from the current selection, so it replaces the list each time
    // rather than adding to it.
    clearList();
    qint64 samples = 0;
    // The extra row is the title row, so bulletin i goes into row i + 1.
    stgProtocolo->setRowCount(1 + rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString count = dbgSelecao->item(rows.at(i), 5)->text();
        stgProtocolo->setItem(i + 1, 0, cell(dbgSelecao->item(rows.at(i), 0)->text()));
        stgProtocolo->setItem(i + 1, 1, cell(count));
        // A count that is not a number adds 0 to the total.
        samples += count.toLongLong();
    }
    vetra::ui::showText(edtTotalBoletim, QString::number(rows.size()));
    vetra::ui::showText(edtTotalAmostra, QString::number(samples));
}

void TfrmDistritoProtocolo::BitBtn4Click()
{
    if (!m_searched || dbgSelecao->rowCount() == 0) {
        vetra::ui::messages().info(QStringLiteral("Amostra não encontrada!"), this);
        return;
    }
    // An empty total skips the limit check. A total above maxOlderProtocolSamples stops generation
    // with a message.
    if (!edtTotalAmostra->text().trimmed().isEmpty()
        && edtTotalAmostra->text().trimmed().toLongLong() > vetra::lab_intake::maxOlderProtocolSamples) {
        vetra::ui::messages().info(olderMessage::tooManySamples, this);
        return;
    }
    const int index = cbbCota->currentIndex();
    // This repeats the month check, since the month may have been changed since the search.
    if (index < 0 || index >= m_quotaItems.size()) {
        refuse(cbbCota, QStringLiteral("Selecione de qual mês estas cotas serão descontadas."));
        return;
    }

    vetra::lab_intake::OlderProtocolRequest request;
    request.numinca = vetra::lab_intake::sessionInquiry();
    request.district = vetra::lab_intake::sessionDistrict();
    // The loop starts at row 1 to skip the title row. It also skips blank cells and any cell
    // holding the bulletin title.
    for (int r = 1; r < stgProtocolo->rowCount(); ++r) {
        const QTableWidgetItem *item = stgProtocolo->item(r, 0);
        if (item && !item->text().trimmed().isEmpty() && item->text() != listTitleBulletin)
            request.bulletins << item->text().trimmed().toInt();
    }
    request.quota = m_quotaItems.at(index).month;
    request.user = session().userCode();

    qint64 numproto = 0;
    try {
        // On a refusal its message is shown and every list is left as it was, so the user can
        // adjust and try again.
        numproto = vetra::lab_intake::generateOlderProtocol(m_db, request);
    } catch (const vetra::lab_intake::IntakeRefused &refusal) {
        vetra::ui::messages().info(refusal.message(), this);
        return;
    }
    lblNoticias->setText(QStringLiteral("Protocolo Gerado Nº : ") + QString::number(numproto));
    vetra::ui::messages().info(olderMessage::generated.arg(numproto), this);
    // After success the search results, the protocol list and m_searched are all reset. The chart
    // is redrawn to show the changed figures.
    dbgSelecao->clearContents();
    dbgSelecao->setRowCount(0);
    m_searched = false;
    clearList();
    cbbCotaChange();
}

void TfrmDistritoProtocolo::clearList()
{
    stgProtocolo->clearContents();
    // One row remains, and it holds the title texts.
    stgProtocolo->setRowCount(1);
    stgProtocolo->setItem(0, 0, cell(listTitleBulletin));
    stgProtocolo->setItem(0, 1, cell(listTitleSamples));
    edtTotalBoletim->clear();
    edtTotalAmostra->clear();
}

void TfrmDistritoProtocolo::bmpLimparClick()
{
    clearList();
}

