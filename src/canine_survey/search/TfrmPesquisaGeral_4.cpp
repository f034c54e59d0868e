/*
 * Runs screen 034, the canine-survey search. currentFilter gathers the filter fields into a
 * CanineSearchFilter, and bmpPesquisaClick passes it with currentUser to CanineRowsFeed, which
 * fills dbgGeral's model or refuses, naming a field that fieldOf turns into a widget. A title
 * click re-sorts through the feed. Export, laudo printing and the collar report work from the
 * feed's session, and the first two call complete first so they cover every row and not only those
 * read so far. The status figures clear when reading starts or the model resets, and are filled
 * once all rows are read.
 */
#include "canine_survey/search/TfrmPesquisaGeral_4.h"

#include "canine_survey/records/bulletin/CanineCodes.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "canine_survey/records/search/CanineSearchExport.h"
#include "canine_survey/records/search/CanineSearchLists.h"
#include "canine_survey/records/search/CollarTeamBonusRequest.h"
#include "canine_survey/records/search/LaudoPrintCheck.h"
#include "canine_survey/search/CanineSearchFigures.h"
#include "canine_survey/search/CanineSearchModel.h"
#include "canine_survey/search/CategoryCodesFilter.h"
#include "canine_survey/search/ExportProgress.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/StaffPicker.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/records/laudo/LaudoRequest.h"
#include "lab_results/records/laudo/PrintLog.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/FieldExit.h"
#include "shell/records/StaffAccounts.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

using namespace vetra::canine_survey;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

// The position is the district code divided by 1000, which FormShow uses to pick the session's own
// district.
const QStringList districtItems{
    QStringLiteral("0000 - CCZ"),           QStringLiteral("1000 - D.S. NORTE"),  QStringLiteral("2000 - D.S. SUL"),
    QStringLiteral("3000 - D.S. LESTE"),    QStringLiteral("4000 - D.S. OESTE"),  QStringLiteral("5000 - D.S. CENTRO"),
    QStringLiteral("6000 - D.S. NOROESTE"), QStringLiteral("7000 - D.S. NORDESTE"), QStringLiteral("8000 - D.S. SUDOESTE"),
    QStringLiteral("9000 - D.S. SUDESTE"),
};

// The bulletin categories as this search lists them.
QStringList categoryItems()
{
    QStringList items;
    // This order is cbbCategoria's order; currentFilter sends the first two characters of the
    // chosen text as the category.
    for (const char *code : {"AD", "AM", "CE", "CP", "CC", "CA", "DE", "IN", "MO", "OC", "RH", "RC", "TC"})
        items << CanineCodes::category(QLatin1String(code))->shown;
    return items;
}

// The code fields take no letters.
const QString noLetters = QStringLiteral("[^A-Za-z]*");

} // namespace

TfrmPesquisaGeral_4::TfrmPesquisaGeral_4(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"), {}}, parent)
    , m_feed(new CanineRowsFeed(this))
{
    setObjectName(QStringLiteral("frmPesquisaGeral_4"));
    setWindowTitle(QStringLiteral("034 - Pesquisa de inquerito canino."));

    ToolButton1 = addTool(QStringLiteral("ToolButton1"), QStringLiteral("&Exportar pesquisa"));
    ToolButton2 = addTool(QStringLiteral("ToolButton2"), QStringLiteral("&Imprimir laudo - PAPEL A4"));
    ToolButton4 = addTool(QStringLiteral("ToolButton4"), QStringLiteral("Rel. encoleiramento/BCMRI"));
    addToolSeparator();
    ToolButton3 = addCloseTool(QStringLiteral("ToolButton3"), QStringLiteral("&Sair"));
    connect(ToolButton1, &QAction::triggered, this, &TfrmPesquisaGeral_4::ToolButton1Click);
    connect(ToolButton2, &QAction::triggered, this, &TfrmPesquisaGeral_4::ToolButton2Click);
    connect(ToolButton4, &QAction::triggered, this, &TfrmPesquisaGeral_4::ToolButton4Click);

    setParametersPerRow(4);
    // A text the search reads into the filter's member into (when there is one), trimmed.
    const auto text = [this](const QString &name, const QString &label, QString CanineSearchFilter::*into,
                             FilterSetup setup = {}) {
        // Only the setup's text is set here; whatever else the caller gave (accepts, upperCase,
        // inputMask) stays.
        setup.text = {name, label};
        QLineEdit *edit = addFilter(setup);
        // A field with no member is still added to the screen, but currentFilter reads it apart
        // (category code, expected delivery).
        if (into)
            m_typed.append({into, edit});
        return edit;
    };
    using F = CanineSearchFilter;
    cbbDistrito = addParameter<QComboBox>({QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:")});
    // Typed or emptied by the central level (empty: every district).
    cbbDistrito->setEditable(true);
    cbbDistrito->addItems(districtItems);
    edtProtocolo = text(QStringLiteral("edtProtocolo"), QStringLiteral("Protocolo:"), &F::protocol, {.accepts = noLetters});
    text(QStringLiteral("edtCodLab"), QStringLiteral("Cód. Lab."), &F::labCode, {.upperCase = true});
    edtBoletim = text(QStringLiteral("edtBoletim"), QStringLiteral("Boletim:"), &F::bulletin);
    text(QStringLiteral("edtCodAmostra"), QStringLiteral("Amostra:"), &F::sampleCode, {.upperCase = true});
    cbbMatColetado = addParameter<QComboBox>({QStringLiteral("cbbMatColetado"), QStringLiteral("Mat. Coleta:")});
    cbbResultado = addParameter<QComboBox>({QStringLiteral("cbbResultado"), QStringLiteral("Resultado:")});
    cbbCategoria = addParameter<QComboBox>({QStringLiteral("cbbCategoria"), QStringLiteral("Categoria:")});
    // "VÁRIOS" is written here by the multiple codes; typed codes are numbers.
    edtCodCategoria = text(QStringLiteral("edtCodCategoria"), QStringLiteral("Cód. Categoria:"), nullptr,
                           {.accepts = QStringLiteral("[^A-Za-z]*|VÁRIOS")});
    // currentFilter reads this text untrimmed, with the mask's separators as QLineEdit returns
    // them.
    mkeDataPrevEntradaLab = text(QStringLiteral("mkeDataPrevEntradaLab"), QStringLiteral("Prev. Entrad. Lab."), nullptr,
                                 {.inputMask = QStringLiteral("99/99/99;_")});
    edtAreaAbragencia = text(QStringLiteral("edtAreaAbragencia"), QStringLiteral("Área Abrang.:"), &F::coverageArea,
                             {.accepts = noLetters});
    // A block may carry a letter ("0012A"), so it takes them, upper case.
    edtQuarteirao = text(QStringLiteral("edtQuarteirao"), QStringLiteral("Quarteirão:"), &F::block, {.upperCase = true});
    edtCodLogradouro = text(QStringLiteral("edtCodLogradouro"), QStringLiteral("Cod. Lograd."), &F::streetCode,
                            {.accepts = noLetters});
    text(QStringLiteral("edtLogradouro"), QStringLiteral("Logradouro"), &F::streetName, {.upperCase = true});
    edtNumeroLograd = text(QStringLiteral("edtNumeroLograd"), QStringLiteral("Número"), &F::houseNumber, {.accepts = noLetters});
    text(QStringLiteral("edtNomeProprietario"), QStringLiteral("Nome proprietário"), &F::ownerName, {.upperCase = true});
    text(QStringLiteral("edtNomeCao"), QStringLiteral("Nome do cão"), &F::dogName, {.upperCase = true});
    text(QStringLiteral("edtLote"), QStringLiteral("Lote de exame:"), &F::batch);
    // The staff member's line is tabbed before the dates, though laid out under them.
    cbbColaborador = makeField<QComboBox>(QStringLiteral("cbbColaborador"));
    cbbColaborador->addItems(collaboratorRoleItems());
    // No role is chosen at first, so the filter starts with whatever collaboratorRole makes of an
    // empty text.
    cbbColaborador->setCurrentIndex(-1);
    m_staff = new vetra::framework::StaffPicker(
        this, {.tag = 1, .codeAccepts = noLetters, .typingKeys = {Qt::Key_Period, Qt::Key_Z}, .nameOf = [](int code) {
                   // The code is looked up within the session's own district; a code not found
                   // shows an empty name.
                   const auto found = vetra::shell::StaffAccounts::member(vetra::db::mainConnection(),
                                                                          session().vNridedis.trimmed().toInt(), code);
                   return found ? found->name : QString();
               }, .numbersOnly = true});
    dttDataInicio = addParameter<vetra::ui::DatePicker>({QStringLiteral("dttDataInicio"), QStringLiteral("Data início:")});
    dttDataFim = addParameter<vetra::ui::DatePicker>({QStringLiteral("dttDataFim"), QStringLiteral("Data fim:")});
    bmpPesquisa = addSearchButton(QStringLiteral("bmpPesquisa"), QStringLiteral("Pesquisa..."));
    bmpMultiCodigo = makeButton(QStringLiteral("bmpMultiCodigo"), QStringLiteral("Multiplos códigos"));
    addParameterLine({{QStringLiteral("Colaborador:"), cbbColaborador}, {QStringLiteral("Cód."), m_staff->code()},
                      {QStringLiteral("Nome:"), m_staff->name()}, m_staff->button()},
                     {bmpMultiCodigo, bmpPesquisa});
    vetra::ui::declareTabOrder(
        {cbbColaborador, m_staff->code(), m_staff->name(), m_staff->button(), dttDataInicio, dttDataFim});
    // It shares the two date pickers, so choosing several codes rewrites the period.
    m_categoryCodes = new CategoryCodesFilter(this, edtCodCategoria, dttDataInicio, dttDataFim);

    // The colour legend of the grid, and the export's progress beside it.
    QHBoxLayout *legend = addLegend(QStringLiteral("pnlLegenda"), CanineSearchModel::legend());
    auto *italic = new QLabel(QStringLiteral("* VELDO resultado em Itálico."), this);
    italic->setObjectName(QStringLiteral("lblVeldoItalico"));
    legend->addWidget(italic);
    legend->addStretch();

    dbgGeral = addView(QStringLiteral("dbgGeral"), m_feed->model());
    m_export = new ExportProgress(this, dbgGeral);
    legend->addWidget(m_export->label());
    legend->addWidget(m_export->gauge());
    m_feed->setView(dbgGeral);
    dbgGeral->setAccessibleName(QStringLiteral("Resultado da pesquisa"));
    dbgGeral->verticalHeader()->setDefaultSectionSize(dbgGeral->fontMetrics().height() + 4);
    // The column stays in the model and in columnOf; only the grid hides it.
    dbgGeral->setColumnHidden(m_feed->model()->columnOf(QStringLiteral("resultamostra")), true);
    connect(dbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmPesquisaGeral_4::dbgGeralTitleClick);

    StatusBar1 = createStatusBar(QStringLiteral("StatusBar1"), 4);
    m_figures = new CanineSearchFigures(this);
    mainLayout()->addWidget(StatusBar1);
    mainLayout()->addWidget(m_figures->collarBar());
    // A new reading clears the figures before any row arrives.
    connect(m_feed, &CanineRowsFeed::readingStarted, m_figures, &CanineSearchFigures::clear);
    // The figures count the grid's rows: whatever replaces them (a search that failed too) clears
    // them until they are counted again.
    connect(m_feed->model(), &QAbstractItemModel::modelReset, m_figures, &CanineSearchFigures::clear);
    // The figures are counted from the feed's session only once every row is read.
    connect(m_feed, &CanineRowsFeed::allRead, this, [this] { m_figures->fill(m_feed->session()); });

    connect(bmpMultiCodigo, &QPushButton::clicked, m_categoryCodes, &CategoryCodesFilter::choose);
    // On leaving the block field its text is rewritten into the form SampleBlock::normalized
    // gives.
    vetra::ui::onExit(edtQuarteirao, this, [this] { edtQuarteiraoExit(); });
    resize(largestInitialSize);
}

TfrmPesquisaGeral_4::~TfrmPesquisaGeral_4() = default;

void TfrmPesquisaGeral_4::hideEvent(QHideEvent *event)
{
    // A closed screen reads no further and holds no connection of its own.
    m_feed->release();
    SearchScreen::hideEvent(event);
}

void TfrmPesquisaGeral_4::firstShown()
{
    FormShow();
}

void TfrmPesquisaGeral_4::FormShow()
{
    // The sort order goes back to its default before the lists are filled.
    m_feed->resetOrder();
    vetra::db::Database &db = vetra::db::mainConnection();
    // Kept for currentUser, which falls back to the local clock while this is invalid.
    m_serverNow = db.serverNow();
    m_laboratory = vetra::lab_intake::isLaboratoryUser(db, session().userCode());

    cbbResultado->clear();
    // An empty first item takes the search back to every result, as the collaborator list's
    // empty items do for the roles.
    cbbResultado->addItems(QStringList{QString()} + resultItems(resultTypeNames(db)));
    cbbResultado->setCurrentIndex(0);
    cbbMatColetado->clear();
    cbbMatColetado->addItems(sampleTypeItems(db));
    // Material and category start with nothing chosen, so their texts reach the filter empty until
    // picked.
    cbbMatColetado->setCurrentIndex(-1);
    cbbCategoria->clear();
    cbbCategoria->addItems(categoryItems());
    cbbCategoria->setCurrentIndex(-1);
    // The current inquiry's dates.
    if (const auto period = inquiryPeriod(db, session().vNumInca.trimmed().toInt())) {
        vetra::ui::showDate(dttDataInicio, period->from);
        vetra::ui::showDate(dttDataFim, period->to);
    }

    const int own = session().vNridedis.trimmed().toInt();
    cbbDistrito->setEnabled(own == 0);
    const int index = own / 1000;
    // E.g. own 3000 gives index 3, "3000 - D.S. LESTE", with the combo disabled; own 0 gives "0000
    // - CCZ" and an enabled combo. A code past 9999 or a negative one falls back to index 0.
    cbbDistrito->setCurrentIndex(index >= 0 && index < districtItems.size() ? index : 0);
}

SearchUser TfrmPesquisaGeral_4::currentUser() const
{
    return {session().vNridedis.trimmed(), session().vCdauxsan.trimmed().toInt(), session().vNumInca.trimmed().toInt(),
            m_serverNow.isValid() ? m_serverNow : QDateTime::currentDateTime(), m_laboratory};
}

CanineSearchFilter TfrmPesquisaGeral_4::currentFilter()
{
    CanineSearchFilter f;
    // Each registered text field is written into its filter member through the member pointer,
    // trimmed.
    for (const auto &[into, edit] : std::as_const(m_typed))
        f.*into = edit->text().trimmed();
    // "3000 - D.S. LESTE" gives "3000"; a text typed or emptied by the central level is cut the
    // same way.
    f.district = cbbDistrito->currentText().trimmed().left(4);
    // The material's id stands before " - ".
    f.material = cbbMatColetado->currentText().section(QLatin1Char('-'), 0, 0).trimmed();
    f.result = cbbResultado->currentText().trimmed();
    f.category = cbbCategoria->currentText().trimmed().left(2);
    // It runs after the typed fields and sets either the list of codes or the single typed code.
    m_categoryCodes->applyTo(f);
    f.expectedDelivery = mkeDataPrevEntradaLab->text();
    f.role = collaboratorRole(cbbColaborador->currentText());
    f.collaboratorCode = m_staff->code()->text().trimmed();
    f.from = dttDataInicio->date();
    f.to = dttDataFim->date();
    return f;
}

QWidget *TfrmPesquisaGeral_4::fieldOf(FilterField field) const
{
    // A field not listed here, the result for one, gives nullptr from value.
    const QHash<FilterField, QWidget *> fields{
        {FilterField::Protocol, edtProtocolo},       {FilterField::Bulletin, edtBoletim},
        {FilterField::CategoryCode, edtCodCategoria}, {FilterField::ExpectedDelivery, mkeDataPrevEntradaLab},
        {FilterField::CoverageArea, edtAreaAbragencia}, {FilterField::StreetCode, edtCodLogradouro},
        {FilterField::HouseNumber, edtNumeroLograd}, {FilterField::Collaborator, m_staff->code()},
        {FilterField::Material, cbbMatColetado},     {FilterField::District, cbbDistrito},
        {FilterField::Dates, dttDataInicio},
    };
    return fields.value(field);
}

QList<CategoryCode> TfrmPesquisaGeral_4::categoryCodes() const
{
    return m_categoryCodes->codes();
}

void TfrmPesquisaGeral_4::bmpPesquisaClick()
{
    // With no refusal the feed took the search; a refusal names the field to point at and the
    // message.
    if (const auto refusal = m_feed->search(currentFilter(), currentUser()))
        refuse(fieldOf(refusal->field), refusal->message);
}

void TfrmPesquisaGeral_4::dbgGeralTitleClick(int column)
{
    // Clicks before any search (no statement) or outside the model's columns are ignored.
    if (column < 0 || column >= m_feed->model()->columnCount() || !m_feed->session().statement())
        return;
    // The previous order and rows stay.
    if (!m_feed->sortBy(column))
        messages().warning(QStringLiteral("Este campo não pode ser ordenado."), this);
}

void TfrmPesquisaGeral_4::edtQuarteiraoExit()
{
    // An empty block is left as it is.
    if (!edtQuarteirao->text().trimmed().isEmpty())
        vetra::ui::showText(edtQuarteirao, SampleBlock::normalized(edtQuarteirao->text()));
}

void TfrmPesquisaGeral_4::ToolButton1Click()
{
    // The file holds every row.
    m_feed->complete();
    const auto &rows = m_feed->session().rows();
    auto &messages = vetra::ui::messages();
    // With no rows the user may still go on, and an export of no rows is written.
    if (rows.empty()
        && !messages.confirm(QStringLiteral("Não há registro para ser exportado.\rDeseja continuar a operação? "), this))
        return;
    const auto choice = vetra::ui::askSaveFile(
        this, {QStringLiteral("SaveDialog1"), QStringLiteral("Exportar pesquisa"), vetra::os::exportFolder()});
    if (!choice)
        return;
    // The gauge's range is the full row count; the write's callback reports how many rows are
    // done.
    m_export->begin(int(rows.size()));
    try {
        CanineSearchExport::write(vetra::db::mainConnection(), rows, currentUser(), choice->path,
                                  [this](int written) { m_export->written(written); });
    } catch (const ExportFailed &failure) {
        // The grid is unfrozen and the gauge hidden before the message, on failure as on success.
        m_export->end();
        messages.error(failure.message(), this);
        return;
    }
    m_export->end();
    messages.info(QStringLiteral("Operação realizada com sucesso!"), this);
    // A successful export closes the screen.
    accept();
}

void TfrmPesquisaGeral_4::ToolButton2Click()
{
    auto &messages = vetra::ui::messages();
    // Before any search there is no statement and nothing to print.
    if (!m_feed->session().statement()) {
        messages.info(LaudoPrintCheck::noRows, this);
        return;
    }
    // The checks and the laudos cover every row.
    m_feed->complete();
    // The samples follow the candidates' order, and the same list is logged and handed to the
    // laudo.
    const QList<LaudoCandidate> candidates = LaudoPrintCheck::candidates(m_feed->session().rows());
    QList<vetra::lab_results::LaudoSample> samples;
    for (const LaudoCandidate &c : candidates)
        samples.append({c.numinca, c.numdistrito, c.codamostra});
    try {
        vetra::db::Database &db = vetra::db::mainConnection();
        // The check weighs the candidates against the session's district and the server's time,
        // not the local clock.
        if (const auto refusal = LaudoPrintCheck::refusal(candidates, session().vNridedis, db.serverNow())) {
            messages.info(*refusal, this);
            return;
        }
        if (!messages.confirm(LaudoPrintCheck::auditQuestion(session().vNmauxsan), this))
            return;
        // The audit rows are written, all or none, before the laudo is shown.
        vetra::lab_results::logLaudoPrints(db, samples);
    } catch (const vetra::db::DbError &e) {
        // A failed write opens no laudo; the message is built from the database error.
        messages.info(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar registro!")), this);
        return;
    }
    // The laudo screen is opened by its registered class name and given the samples just logged.
    vetra::framework::screens().open(QStringLiteral("TfrmLaudoLaboratorio"), this, [&samples](QWidget *laudo) {
        vetra::framework::handOver(laudo, vetra::lab_results::LaudoRequest{samples});
    });
}

void TfrmPesquisaGeral_4::ToolButton4Click()
{
    // request holds either a message saying what is missing or the request itself; only the second
    // opens the report screen.
    const auto request = CollarTeamBonusRequest::of(m_feed->session());
    if (const auto *missing = std::get_if<QString>(&request)) {
        messages().info(*missing, this);
        return;
    }
    // The selection screen is opened by its registered class name and handed the request built
    // above.
    vetra::framework::screens().open(QStringLiteral("TfrmSelAgenteBCMRIEncoleiramento"), this, [&request](QWidget *screen) {
        vetra::framework::handOver(screen, std::get<CollarTeamBonusRequest>(request));
    });
}
