#include "canine_survey/search/TfrmPesquisaGeral_4.h"

#include "canine_survey/records/search/CanineSearchCollars.h"
#include "canine_survey/records/search/CanineSearchExport.h"
#include "canine_survey/records/search/CollarTeamBonusRequest.h"
#include "canine_survey/records/search/LaudoPrintCheck.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "canine_survey/search/CanineSearchModel.h"
#include "canine_survey/search/TfrmMultiplosCodigoCategoria.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/StaffPick.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/records/laudo/LaudoRequest.h"
#include "lab_results/records/laudo/PrintLog.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"
#include "canine_survey/records/search/CanineSearchLists.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

using namespace vetra::canine_survey;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString severalCodes = QStringLiteral("VÁRIOS");
// Rows read and shown at once, with their history and exams; the rest follow between the
// screen's events.
constexpr int firstScreenRows = 100;
// Rows of work per read, and how long the reading holds the events back at most (ms).
constexpr int fillSliceRows = 2000;
constexpr int fillSliceMs = 30;
// The grid learns of new rows at most this often (ms): each time it lays out its scroll range.
constexpr int gridNoticeMs = 150;

const QStringList districtItems{
    QStringLiteral("0000 - CCZ"),           QStringLiteral("1000 - D.S. NORTE"),  QStringLiteral("2000 - D.S. SUL"),
    QStringLiteral("3000 - D.S. LESTE"),    QStringLiteral("4000 - D.S. OESTE"),  QStringLiteral("5000 - D.S. CENTRO"),
    QStringLiteral("6000 - D.S. NOROESTE"), QStringLiteral("7000 - D.S. NORDESTE"), QStringLiteral("8000 - D.S. SUDOESTE"),
    QStringLiteral("9000 - D.S. SUDESTE"),
};

const QStringList categoryItems{
    QStringLiteral("AD - Adoção"),          QStringLiteral("AM - Amostral"),
    QStringLiteral("CE - Censitário"),      QStringLiteral("CP - Contra prova"),
    QStringLiteral("CC - Censitário + Coleira"), QStringLiteral("CA - Castração"),
    QStringLiteral("DE - Denúncia"),        QStringLiteral("IN - Indeterminado"),
    QStringLiteral("MO - Monitorar"),       QStringLiteral("OC - Observação CCZ"),
    QStringLiteral("RH - Raio humano"),     QStringLiteral("RC - Resgate CCZ"),
    QStringLiteral("TC - Troca de coleira"),
};

QDateEdit *datePicker(QDateEdit *edit)
{
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

// The code fields take no letters.
const QString noLetters = QStringLiteral("[^A-Za-z]*");

// Keys that change the text of a code or name field, as the old key test counted them.
bool editsText(const QKeyEvent *key)
{
    const int k = key->key();
    return k == Qt::Key_Backspace || k == Qt::Key_Delete || (k >= Qt::Key_Period && k <= Qt::Key_Z);
}

} // namespace

TfrmPesquisaGeral_4::TfrmPesquisaGeral_4(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"), {}}, parent)
    , m_model(new CanineSearchModel(this))
    , m_fill(new QTimer(this))
{
    m_fill->setInterval(0);
    connect(m_fill, &QTimer::timeout, this, &TfrmPesquisaGeral_4::fillStep);
    setObjectName(QStringLiteral("frmPesquisaGeral_4"));
    setWindowTitle(QStringLiteral("034 - Pesquisa de inquerito canino."));

    // Export and laudo printing come with their own work; the buttons stand in their places.
    ToolButton1 = addTool(QStringLiteral("ToolButton1"), QStringLiteral("&Exportar pesquisa"));
    ToolButton2 = addTool(QStringLiteral("ToolButton2"), QStringLiteral("&Imprimir laudo - PAPEL A4"));
    ToolButton4 = addTool(QStringLiteral("ToolButton4"), QStringLiteral("Rel. encoleiramento/BCMRI"));
    addToolSeparator();
    ToolButton3 = addCloseTool(QStringLiteral("ToolButton3"), QStringLiteral("&Sair"));
    connect(ToolButton1, &QAction::triggered, this, &TfrmPesquisaGeral_4::ToolButton1Click);
    connect(ToolButton2, &QAction::triggered, this, &TfrmPesquisaGeral_4::ToolButton2Click);
    connect(ToolButton4, &QAction::triggered, this, &TfrmPesquisaGeral_4::ToolButton4Click);

    setParametersPerRow(4);
    const auto list = [this](const QString &name, const QString &label) {
        auto *field = makeField<QComboBox>(name);
        addParameter(label, field);
        return field;
    };
    const auto text = [this](const QString &name, const QString &label, FilterSetup setup = {}) {
        setup.text = {name, label};
        return addFilter(setup);
    };
    cbbDistrito = list(QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:"));
    // Typed or emptied by the central level (empty: every district).
    cbbDistrito->setEditable(true);
    cbbDistrito->addItems(districtItems);
    edtProtocolo = text(QStringLiteral("edtProtocolo"), QStringLiteral("Protocolo:"), {.accepts = noLetters});
    edtCodLab = text(QStringLiteral("edtCodLab"), QStringLiteral("Cód. Lab."), {.upperCase = true});
    edtBoletim = text(QStringLiteral("edtBoletim"), QStringLiteral("Boletim:"));
    edtCodAmostra = text(QStringLiteral("edtCodAmostra"), QStringLiteral("Amostra:"), {.upperCase = true});
    cbbMatColetado = list(QStringLiteral("cbbMatColetado"), QStringLiteral("Mat. Coleta:"));
    cbbResultado = list(QStringLiteral("cbbResultado"), QStringLiteral("Resultado:"));
    cbbCategoria = list(QStringLiteral("cbbCategoria"), QStringLiteral("Categoria:"));
    // "VÁRIOS" is written here by the multiple codes; typed codes are numbers.
    edtCodCategoria = text(QStringLiteral("edtCodCategoria"), QStringLiteral("Cód. Categoria:"),
                           {.accepts = QStringLiteral("[^A-Za-z]*|VÁRIOS")});
    mkeDataPrevEntradaLab = text(QStringLiteral("mkeDataPrevEntradaLab"), QStringLiteral("Prev. Entrad. Lab."),
                                 {.inputMask = QStringLiteral("99/99/99;_")});
    edtAreaAbragencia = text(QStringLiteral("edtAreaAbragencia"), QStringLiteral("Área Abrang.:"), {.accepts = noLetters});
    // A block may carry a letter ("0012A"), so it takes them, upper case.
    edtQuarteirao = text(QStringLiteral("edtQuarteirao"), QStringLiteral("Quarteirão:"), {.upperCase = true});
    edtCodLogradouro = text(QStringLiteral("edtCodLogradouro"), QStringLiteral("Cod. Lograd."), {.accepts = noLetters});
    edtLogradouro = text(QStringLiteral("edtLogradouro"), QStringLiteral("Logradouro"), {.upperCase = true});
    edtNumeroLograd = text(QStringLiteral("edtNumeroLograd"), QStringLiteral("Número"), {.accepts = noLetters});
    edtNomeProprietario = text(QStringLiteral("edtNomeProprietario"), QStringLiteral("Nome proprietário"), {.upperCase = true});
    edtNomeCao = text(QStringLiteral("edtNomeCao"), QStringLiteral("Nome do cão"), {.upperCase = true});
    edtLote = text(QStringLiteral("edtLote"), QStringLiteral("Lote de exame:"));
    // The staff member's line is made here (so tabbed to here) and laid out under the dates.
    cbbColaborador = makeField<QComboBox>(QStringLiteral("cbbColaborador"));
    cbbColaborador->addItems(collaboratorRoleItems());
    cbbColaborador->setCurrentIndex(-1);
    mkeCodUsuario = makeField<QLineEdit>(QStringLiteral("mkeCodUsuario"));
    mkeCodUsuario->setValidator(new QRegularExpressionValidator(QRegularExpression(noLetters), mkeCodUsuario));
    edtNomeUsuario = makeField<QLineEdit>(QStringLiteral("edtNomeUsuario"));
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("..."));
    BitBtn3->setAccessibleName(QStringLiteral("Pesquisar colaborador"));
    dttDataInicio = datePicker(makeField<QDateEdit>(QStringLiteral("dttDataInicio")));
    addParameter(QStringLiteral("Data início:"), dttDataInicio);
    dttDataFim = datePicker(makeField<QDateEdit>(QStringLiteral("dttDataFim")));
    addParameter(QStringLiteral("Data fim:"), dttDataFim);
    bmpPesquisa = addSearchButton(QStringLiteral("bmpPesquisa"), QStringLiteral("Pesquisa..."));
    bmpMultiCodigo = makeButton(QStringLiteral("bmpMultiCodigo"), QStringLiteral("Multiplos códigos"));
    addParameterLine({{QStringLiteral("Colaborador:"), cbbColaborador}, {QStringLiteral("Cód."), mkeCodUsuario},
                      {QStringLiteral("Nome:"), edtNomeUsuario}, BitBtn3},
                     {bmpMultiCodigo, bmpPesquisa});

    // The colour legend of the grid, and the export's progress beside it.
    QHBoxLayout *legend = addLegend(
        QStringLiteral("pnlLegenda"),
        {{QStringLiteral("lblLaudoImpresso"), CanineSearchModel::background(RowBackground::ReportPrinted),
          QStringLiteral("Laudo já impresso.")},
         {QStringLiteral("lblLaudoIndisponivel"), CanineSearchModel::background(RowBackground::ReportUnavailable),
          QStringLiteral("Laudo indisponível.")},
         {QStringLiteral("lblPositivo"), CanineSearchModel::colour(ResultColour::Red), QStringLiteral("Positivo")},
         {QStringLiteral("lblNaoReagente"), CanineSearchModel::colour(ResultColour::Blue), QStringLiteral("Não Reagente")},
         {QStringLiteral("lblInMo"), CanineSearchModel::colour(ResultColour::Green), QStringLiteral("IN / MO")},
         {QStringLiteral("lblOutros"), CanineSearchModel::colour(ResultColour::Default), QStringLiteral("Outros")}});
    auto *italic = new QLabel(QStringLiteral("* VELDO resultado em Itálico."), this);
    italic->setObjectName(QStringLiteral("lblVeldoItalico"));
    legend->addWidget(italic);
    legend->addStretch();
    auto *gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("gugExportacao"));
    gugExportacao = gauge;
    lblExportando = makeLabel(QStringLiteral("Exportando dados:"), gauge, QStringLiteral("lblExportando"));
    lblExportando->hide();
    gauge->hide();
    legend->addWidget(lblExportando);
    legend->addWidget(gauge);

    dbgGeral = addView(QStringLiteral("dbgGeral"), m_model);
    dbgGeral->setAccessibleName(QStringLiteral("Resultado da pesquisa"));
    dbgGeral->verticalHeader()->setDefaultSectionSize(dbgGeral->fontMetrics().height() + 4);
    dbgGeral->setColumnHidden(m_model->columnOf(QStringLiteral("resultamostra")), true);
    connect(dbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmPesquisaGeral_4::dbgGeralTitleClick);

    StatusBar1 = createStatusBar(QStringLiteral("StatusBar1"), 4);
    stbColeira = new QStatusBar(this);
    stbColeira->setObjectName(QStringLiteral("stbColeira"));
    stbColeira->setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(stbColeira);
        panel->setObjectName(QStringLiteral("stbColeiraPanel") + QString::number(i));
        stbColeira->addWidget(panel, i == 5 ? 1 : 0);
        m_collarPanels << panel;
    }
    mainLayout()->addWidget(StatusBar1);
    mainLayout()->addWidget(stbColeira);

    connect(bmpMultiCodigo, &QPushButton::clicked, this, &TfrmPesquisaGeral_4::bmpMultiCodigoClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmPesquisaGeral_4::BitBtn3Click);
    connect(mkeCodUsuario, &QLineEdit::editingFinished, this, &TfrmPesquisaGeral_4::mkeCodUsuarioExit);
    connect(edtQuarteirao, &QLineEdit::editingFinished, this, &TfrmPesquisaGeral_4::edtQuarteiraoExit);
    // A code and a name typed apart no longer belong together.
    onKeyPress(mkeCodUsuario, [this](const QKeyEvent *key) {
        if (editsText(key))
            edtNomeUsuario->clear();
        return false;
    });
    onKeyPress(edtNomeUsuario, [this](const QKeyEvent *key) {
        if (editsText(key))
            mkeCodUsuario->clear();
        return false;
    });
    resize(largestInitialSize);
}

TfrmPesquisaGeral_4::~TfrmPesquisaGeral_4()
{
    stopFill();
    m_search.releaseConnection();
}

void TfrmPesquisaGeral_4::hideEvent(QHideEvent *event)
{
    // A closed screen reads no further and holds no connection of its own.
    stopFill();
    m_search.releaseConnection();
    SearchScreen::hideEvent(event);
}

void TfrmPesquisaGeral_4::firstShown()
{
    try {
        FormShow();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
}

void TfrmPesquisaGeral_4::FormShow()
{
    m_search.resetOrder();
    vetra::db::Database &db = vetra::db::mainConnection();
    m_serverNow = db.serverNow();
    m_laboratory = vetra::lab_intake::isLaboratoryUser(db, session().userCode());

    QStringList resultNames;
    {
        vetra::db::Query q(db);
        openResultTypeNames(q);
        for (int r = 0; r < q.recordCount(); ++r)
            resultNames << q.value(r, 0).toString();
    }
    cbbResultado->clear();
    // An empty first item takes the search back to every result, as the collaborator list's
    // empty items do for the roles.
    cbbResultado->addItem(QString());
    cbbResultado->addItems(resultItems(resultNames));
    cbbResultado->setCurrentIndex(0);

    cbbMatColetado->clear();
    {
        vetra::db::Query q(db);
        openSampleTypes(q);
        for (int r = 0; r < q.recordCount(); ++r)
            cbbMatColetado->addItem(q.value(r, 0).toString() + QStringLiteral(" - ") + q.value(r, 1).toString().trimmed());
    }
    cbbMatColetado->setCurrentIndex(-1);
    cbbCategoria->clear();
    cbbCategoria->addItems(categoryItems);
    cbbCategoria->setCurrentIndex(-1);

    // The current inquiry's dates.
    {
        vetra::db::Query q(db);
        openInquiryPeriod(q, session().vNumInca.trimmed().toInt());
        if (!q.isEmpty()) {
            dttDataInicio->setDate(q.value(0, 0).toDate());
            dttDataFim->setDate(q.value(0, 1).toDate());
        }
    }

    const int own = session().vNridedis.trimmed().toInt();
    cbbDistrito->setEnabled(own == 0);
    const int index = own / 1000;
    cbbDistrito->setCurrentIndex(index >= 0 && index < districtItems.size() ? index : 0);
}

SearchUser TfrmPesquisaGeral_4::currentUser() const
{
    return {session().vNridedis.trimmed(), session().vCdauxsan.trimmed().toInt(), session().vNumInca.trimmed().toInt(),
            m_serverNow.isValid() ? m_serverNow : QDateTime::currentDateTime(), m_laboratory};
}

CanineSearchFilter TfrmPesquisaGeral_4::currentFilter() const
{
    CanineSearchFilter f;
    f.district = cbbDistrito->currentText().trimmed().left(4);
    f.protocol = edtProtocolo->text().trimmed();
    f.labCode = edtCodLab->text().trimmed();
    f.bulletin = edtBoletim->text().trimmed();
    f.sampleCode = edtCodAmostra->text().trimmed();
    // The material's id stands before " - ".
    f.material = cbbMatColetado->currentText().section(QLatin1Char('-'), 0, 0).trimmed();
    f.result = cbbResultado->currentText().trimmed();
    f.category = cbbCategoria->currentText().trimmed().left(2);
    if (edtCodCategoria->text().trimmed() != severalCodes)
        f.categoryCode = edtCodCategoria->text().trimmed();
    f.expectedDelivery = mkeDataPrevEntradaLab->text();
    f.coverageArea = edtAreaAbragencia->text().trimmed();
    f.block = edtQuarteirao->text().trimmed();
    f.streetCode = edtCodLogradouro->text().trimmed();
    f.streetName = edtLogradouro->text().trimmed();
    f.houseNumber = edtNumeroLograd->text().trimmed();
    f.ownerName = edtNomeProprietario->text().trimmed();
    f.dogName = edtNomeCao->text().trimmed();
    f.batch = edtLote->text().trimmed();
    f.role = collaboratorRole(cbbColaborador->currentText());
    f.collaboratorCode = mkeCodUsuario->text().trimmed();
    f.from = dttDataInicio->date();
    f.to = dttDataFim->date();
    if (edtCodCategoria->text().trimmed() == severalCodes)
        f.categoryCodes = m_codes;
    return f;
}

QWidget *TfrmPesquisaGeral_4::fieldOf(FilterField field) const
{
    const QHash<FilterField, QWidget *> fields{
        {FilterField::Protocol, edtProtocolo},       {FilterField::Bulletin, edtBoletim},
        {FilterField::CategoryCode, edtCodCategoria}, {FilterField::ExpectedDelivery, mkeDataPrevEntradaLab},
        {FilterField::CoverageArea, edtAreaAbragencia}, {FilterField::StreetCode, edtCodLogradouro},
        {FilterField::HouseNumber, edtNumeroLograd}, {FilterField::Collaborator, mkeCodUsuario},
        {FilterField::Material, cbbMatColetado},     {FilterField::District, cbbDistrito},
        {FilterField::Dates, dttDataInicio},
    };
    return fields.value(field);
}

void TfrmPesquisaGeral_4::bmpPesquisaClick()
{
    // Editing the category code away from "VÁRIOS" drops the chosen codes.
    if (edtCodCategoria->text().trimmed() != severalCodes)
        m_codes.clear();
    try {
        const auto refusal = m_search.startSearch(vetra::db::mainConnection(), currentFilter(), currentUser(), firstScreenRows);
        if (refusal) {
            refuse(fieldOf(refusal->field), refusal->message);
            return;
        }
    } catch (const std::exception &e) {
        stopFill();
        m_model->setRows(nullptr, currentUser());
        vetra::ui::Application::showError(e, this);
        return;
    }
    // A new search marks no title; the order stays in force.
    m_model->setSortedColumn(-1);
    showRows();
}

void TfrmPesquisaGeral_4::showRows()
{
    m_fill->stop();
    m_model->setRows(&m_search.rows(), m_search.user());
    layOutGrid();
    if (m_search.reading()) {
        // The first screen is drawn first; the rest is read between the screen's events and the
        // bars are filled once every row is in (until then they would count another search).
        for (int i = 0; i < 4; ++i)
            setStatusPanel(i, QString());
        clearCollarPanels();
        m_sinceGridTold.start();
        m_fill->start();
        return;
    }
    // The first screen of rows is drawn first; the bars follow at once.
    QTimer::singleShot(0, this, [this] {
        if (m_search.reading())
            return;
        m_search.releaseReplaced();
        fillStatusBars();
    });
}

bool TfrmPesquisaGeral_4::filling() const
{
    return m_search.reading();
}

void TfrmPesquisaGeral_4::fillStep()
{
    try {
        QElapsedTimer slice;
        slice.start();
        bool more = true;
        while (more && slice.elapsed() < fillSliceMs)
            more = m_search.readMore(fillSliceRows);
        if (!more) {
            fillFinished();
            return;
        }
    } catch (const std::exception &e) {
        // The rows read so far stay shown.
        m_fill->stop();
        m_model->rowsAppended();
        vetra::ui::Application::showError(e, this);
        return;
    }
    if (m_sinceGridTold.elapsed() >= gridNoticeMs) {
        m_model->rowsAppended();
        layOutGrid();
        m_sinceGridTold.restart();
    }
}

void TfrmPesquisaGeral_4::fillFinished()
{
    m_fill->stop();
    m_search.releaseReplaced();
    m_model->rowsAppended();
    m_model->calculatedChanged();
    layOutGrid();
    fillStatusBars();
}

void TfrmPesquisaGeral_4::layOutGrid()
{
    // Laid out now rather than on the view's own timer, so the grid paints its new rows once
    // with whatever else changed, not once more after the layout.
    dbgGeral->doItemsLayout();
}

void TfrmPesquisaGeral_4::stopFill()
{
    m_fill->stop();
    m_search.cancelReading();
}

void TfrmPesquisaGeral_4::completeCalculated()
{
    if (m_search.reading()) {
        m_fill->stop();
        try {
            m_search.finishReading();
        } catch (const std::exception &e) {
            m_model->rowsAppended();
            vetra::ui::Application::showError(e, this);
            return;
        }
        fillFinished();
        return;
    }
    if (!m_search.incomplete())
        return;
    try {
        m_search.completeCalculated(vetra::db::mainConnection());
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
    m_model->calculatedChanged();
}

void TfrmPesquisaGeral_4::ToolButton1Click()
{
    // The file holds every row.
    completeCalculated();
    auto &messages = vetra::ui::messages();
    if (m_search.rows().empty()
        && !messages.confirm(QStringLiteral("Não há registro para ser exportado.\rDeseja continuar a operação? "), this))
        return;
    const auto choice = vetra::ui::askSaveFile(
        this, {QStringLiteral("SaveDialog1"), QStringLiteral("Exportar pesquisa"), vetra::os::exportFolder()});
    if (!choice)
        return;
    const QString chosen = choice->path;

    auto *gauge = static_cast<QProgressBar *>(gugExportacao);
    gauge->setRange(0, int(m_search.rows().size()));
    gauge->setValue(0);
    gauge->show();
    lblExportando->show();
    // The grid does not follow the rows while they are written.
    dbgGeral->setUpdatesEnabled(false);
    const auto restore = [&] {
        dbgGeral->setUpdatesEnabled(true);
        gauge->hide();
        lblExportando->hide();
    };
    try {
        CanineSearchExport::write(vetra::db::mainConnection(), m_search.rows(), currentUser(), chosen, [gauge](int written) {
            gauge->setValue(written);
            if (written % 250 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const ExportFailed &failure) {
        restore();
        messages.error(failure.message(), this);
        return;
    }
    restore();
    messages.info(QStringLiteral("Operação realizada com sucesso!"), this);
    accept();
}

void TfrmPesquisaGeral_4::ToolButton2Click()
{
    using vetra::canine_survey::LaudoCandidate;
    using vetra::canine_survey::LaudoPrintCheck;
    auto &messages = vetra::ui::messages();
    if (!m_search.statement()) {
        messages.info(LaudoPrintCheck::noRows, this);
        return;
    }
    // The checks and the laudos cover every row.
    completeCalculated();
    QList<LaudoCandidate> candidates;
    QList<vetra::lab_results::LaudoSample> samples;
    candidates.reserve(qsizetype(m_search.rows().size()));
    for (const CanineSearchRow &row : m_search.rows()) {
        candidates.append({row[SearchField::numinca].toInt(), row[SearchField::numdistrito].toInt(),
                           row.text(SearchField::codamostra), row.hasResult(),
                           row.text(SearchField::confamostra), row[SearchField::dtconfamostra].toDateTime()});
        samples.append({candidates.last().numinca, candidates.last().numdistrito, candidates.last().codamostra});
    }
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        if (const auto refusal = LaudoPrintCheck::refusal(candidates, session().vNridedis, db.serverNow())) {
            messages.info(*refusal, this);
            return;
        }
        if (!messages.confirm(LaudoPrintCheck::auditQuestion(session().vNmauxsan), this))
            return;
        // The audit rows are written, all or none, before the laudo is shown.
        vetra::lab_results::logLaudoPrints(db, samples);
    } catch (const std::exception &) {
        messages.info(QStringLiteral("Erro ao gravar registro!"), this);
        return;
    }
    vetra::framework::screens().open(QStringLiteral("TfrmLaudoLaboratorio"), this, [&samples](QWidget *laudo) {
        vetra::framework::handOver(laudo, vetra::lab_results::LaudoRequest{samples});
    });
}

void TfrmPesquisaGeral_4::ToolButton4Click()
{
    const QString missing = QStringLiteral("Falta dados para gerar o relatório.\r");
    if (!m_search.statement()) {
        vetra::ui::messages().info(missing + QStringLiteral("Por favor, falta realizar uma pesquisa."), this);
        return;
    }
    if (m_search.rows().empty()) {
        vetra::ui::messages().info(missing + QStringLiteral("Por favor, pesquise novamente."), this);
        return;
    }
    const CollarTeamBonusRequest request{m_search.filter(), m_search.user()};
    vetra::framework::screens().open(QStringLiteral("TfrmSelAgenteBCMRIEncoleiramento"), this,
                                     [&request](QWidget *screen) { vetra::framework::handOver(screen, request); });
}

void TfrmPesquisaGeral_4::fillStatusBars()
{
    const auto &statement = *m_search.statement();
    const int rows = int(m_search.rows().size());
    setStatusPanel(0, rowsPanel({rows, 0, 0}));
    try {
        // The rows read hold every day and week the statement would count.
        const std::optional<SearchCounts> read = searchCounts(m_search.rows());
        const SearchCounts counts = read ? *read : searchCounts(vetra::db::mainConnection(), statement, rows);
        setStatusPanel(1, daysPanel(counts));
        setStatusPanel(2, weeksPanel(counts));
        if (rows > 0)
            setStatusPanel(3, productivityPanel(counts));
    } catch (const std::exception &e) {
        setStatusPanel(3, QStringLiteral("Produtividade:"));
        vetra::ui::Application::showError(e, this);
    }
    clearCollarPanels();
    try {
        const QStringList panels = collarPanels(searchCollarFigures(vetra::db::mainConnection(), m_search.filter(), m_search.user(), statement));
        for (int i = 0; i < panels.size() && i < m_collarPanels.size(); ++i)
            m_collarPanels.at(i)->setText(panels.at(i));
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
}

void TfrmPesquisaGeral_4::clearCollarPanels()
{
    for (QLabel *panel : std::as_const(m_collarPanels))
        panel->clear();
}

QString TfrmPesquisaGeral_4::collarPanel(int index) const
{
    return index >= 0 && index < m_collarPanels.size() ? m_collarPanels.at(index)->text() : QString();
}

void TfrmPesquisaGeral_4::dbgGeralTitleClick(int column)
{
    if (column < 0 || column >= m_model->columnCount() || !m_search.statement())
        return;
    const QString field = m_model->column(column).field;
    bool sorted = false;
    try {
        sorted = m_search.startSort(vetra::db::mainConnection(), field, firstScreenRows);
    } catch (const std::exception &) {
        sorted = false;
    }
    if (!sorted) {
        // The previous order and rows stay.
        messages().warning(QStringLiteral("Este campo não pode ser ordenado."), this);
        return;
    }
    showRows();
    m_model->setSortedColumn(column);
}

void TfrmPesquisaGeral_4::bmpMultiCodigoClick()
{
    TfrmMultiplosCodigoCategoria dialog(this);
    dialog.receive({[this](const QList<CategoryCode> &codes) { m_codes = codes; }});
    dialog.exec();
    MontaCondicaoMultiplosCodigos();
}

void TfrmPesquisaGeral_4::MontaCondicaoMultiplosCodigos()
{
    if (m_codes.isEmpty()) {
        edtCodCategoria->clear();
        return;
    }
    edtCodCategoria->setText(severalCodes);
    // The dates span the chosen codes' inquiries; a failure keeps them.
    try {
        QVariantList numincas;
        for (const auto &c : m_codes)
            numincas << QVariant(c.numinca);
        vetra::db::Query q(vetra::db::mainConnection());
        openInquiriesSpan(q, numincas);
        const QDate from = q.value(0, 0).toDate();
        const QDate to = q.value(0, 1).toDate();
        if (from.isValid() && to.isValid()) {
            dttDataInicio->setDate(from);
            dttDataFim->setDate(to);
        }
    } catch (const std::exception &) {
    }
}

void TfrmPesquisaGeral_4::BitBtn3Click()
{
    const vetra::framework::StaffPick pick{1, mkeCodUsuario->text(), edtNomeUsuario->text(),
                                           [this](const QString &code, const QString &name) {
                                               mkeCodUsuario->setText(code);
                                               edtNomeUsuario->setText(name);
                                           }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaUsuario"), this,
                                     [&pick](QWidget *screen) { vetra::framework::handOver(screen, pick); });
}

void TfrmPesquisaGeral_4::mkeCodUsuarioExit()
{
    const QString code = mkeCodUsuario->text().trimmed();
    if (code.isEmpty())
        return;
    bool ok = false;
    const int number = code.toInt(&ok);
    if (!ok)
        return;
    try {
        vetra::db::Query q(vetra::db::mainConnection());
        openStaffMember(q, session().vNridedis.trimmed().toInt(), number);
        const QString name = q.isEmpty() ? QString() : q.value(0, 1).toString().trimmed();
        if (!name.isEmpty())
            edtNomeUsuario->setText(name);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
}

void TfrmPesquisaGeral_4::edtQuarteiraoExit()
{
    if (!edtQuarteirao->text().trimmed().isEmpty())
        edtQuarteirao->setText(SampleBlock::normalized(edtQuarteirao->text()));
}
