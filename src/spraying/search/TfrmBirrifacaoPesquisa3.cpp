#include "spraying/search/TfrmBirrifacaoPesquisa3.h"

#include "framework/FormBuilder.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/SaveFileDialog.h"
#include "spraying/search_parts/SearchScreenParts.h"
#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/StaffPick.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/BlockNumber.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "spraying/records/SprayingExport.h"
#include "spraying/records/search/SprayingSearchExport.h"
#include "spraying/search/TfrmDicioarioBorrifacao.h"
#include "spraying/records/SprayingLookups.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "shell/records/StaffAccounts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace vetra::spraying;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString centralItem = QStringLiteral("0000 - CCZ");
const QString operationField = QStringLiteral("NUM_IDTO_OPER");

bool editsText(const QKeyEvent *key)
{
    const int k = key->key();
    return k == Qt::Key_Backspace || k == Qt::Key_Delete || (k >= Qt::Key_Space && k <= Qt::Key_ydiaeresis);
}

} // namespace

TfrmBirrifacaoPesquisa3::TfrmBirrifacaoPesquisa3(QWidget *parent)
    : Screen(parent)
    , m_principal(new vetra::db::Query(mainAlias, this))
{
    setObjectName(QStringLiteral("frmBirrifacaoPesquisa3"));
    setWindowTitle(QStringLiteral("Pesquisa - Borrifação"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    m_moves = new vetra::ui::DatasetActions(*m_principal, this);
    using Move = vetra::ui::DatasetActions::Action;
    DataSetFirst1 = m_moves->action(Move::First);
    DataSetFirst1->setObjectName(QStringLiteral("DataSetFirst1"));
    DataSetPrior2 = m_moves->action(Move::Prior);
    DataSetPrior2->setObjectName(QStringLiteral("DataSetPrior2"));
    DataSetNext2 = m_moves->action(Move::Next);
    DataSetNext2->setObjectName(QStringLiteral("DataSetNext2"));
    DataSetLast2 = m_moves->action(Move::Last);
    DataSetLast2->setObjectName(QStringLiteral("DataSetLast2"));
    actExportar = new QAction(QStringLiteral("&Exportar..."), this);
    actExportar->setObjectName(QStringLiteral("actExportar"));
    actSair = new QAction(QStringLiteral("&Sair"), this);
    actSair->setObjectName(QStringLiteral("actSair"));
    connect(actExportar, &QAction::triggered, this, &TfrmBirrifacaoPesquisa3::actExportarExecute);
    connect(actSair, &QAction::triggered, this, &QDialog::reject);
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(actExportar);
    toolBar->addSeparator();
    toolBar->addAction(DataSetFirst1);
    toolBar->addAction(DataSetPrior2);
    toolBar->addAction(DataSetNext2);
    toolBar->addAction(DataSetLast2);
    toolBar->addSeparator();
    toolBar->addAction(actSair);
    if (QWidget *exit = toolBar->widgetForAction(actSair))
        exit->setObjectName(QStringLiteral("ToolButton2"));

    cmbDistrito = makeField<QComboBox>(QStringLiteral("cmbDistrito"));
    edtArea = makeField<QLineEdit>(QStringLiteral("edtArea"));
    edtSetorCTM = makeField<QLineEdit>(QStringLiteral("edtSetorCTM"));
    edtQuarteirao = makeField<QLineEdit>(QStringLiteral("edtQuarteirao"));
    edtCodLogradouro = makeField<QLineEdit>(QStringLiteral("edtCodLogradouro"));
    edtLogradouro = makeField<QLineEdit>(QStringLiteral("edtLogradouro"));
    edtNumeroLograd = makeField<QLineEdit>(QStringLiteral("edtNumeroLograd"));
    edtNomeProprietario = makeField<QLineEdit>(QStringLiteral("edtNomeProprietario"));
    edtBoletim = makeField<QLineEdit>(QStringLiteral("edtBoletim"));
    edtCodAmostra = makeField<QLineEdit>(QStringLiteral("edtCodAmostra"));
    dblCategoriaBoletim = makeField<QComboBox>(QStringLiteral("dblCategoriaBoletim"));
    cbbSituacaoBoletim = makeField<QComboBox>(QStringLiteral("cbbSituacaoBoletim"));
    fillFilterList(cbbSituacaoBoletim, situationItems());
    cbbMotivo = makeField<QComboBox>(QStringLiteral("cbbMotivo"));
    fillFilterList(cbbMotivo, reasonItems());
    cbbProtdutoUtilizada = makeField<QComboBox>(QStringLiteral("cbbProtdutoUtilizada"));
    fillFilterList(cbbProtdutoUtilizada, insecticideProducts());
    cbbUnidadeBorrifada = makeField<QComboBox>(QStringLiteral("cbbUnidadeBorrifada"));
    fillFilterList(cbbUnidadeBorrifada, sprayedUnitItems());
    cbbColaborador = makeField<QComboBox>(QStringLiteral("cbbColaborador"));
    fillFilterList(cbbColaborador, searchRoleItems());
    mkeCodUsuario = makeField<QLineEdit>(QStringLiteral("mkeCodUsuario"));
    mkeCodUsuario->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), mkeCodUsuario));
    edtNomeUsuario = makeField<QLineEdit>(QStringLiteral("edtNomeUsuario"));
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("..."));
    BitBtn3->setAccessibleName(QStringLiteral("Pesquisar colaborador"));
    dttDataInicio = searchDatePicker(makeField<QDateEdit>(QStringLiteral("dttDataInicio"), QStringLiteral("Data inicial")));
    dttDataFim = searchDatePicker(makeField<QDateEdit>(QStringLiteral("dttDataFim")));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Pesquisar"));
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("BCMRI - Relatório"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("BCMRI - Relatório Excel"));
    for (QLineEdit *e : {edtCodLogradouro, edtLogradouro, edtNumeroLograd, edtNomeProprietario, edtCodAmostra,
                         edtNomeUsuario})
        e->setValidator(new vetra::framework::UpperCaseValidator(e));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPesquisaGeral"));
    auto *filters = new QGridLayout(page);
    // Three filters a row: with four, the lists' longest items made the page wider than a
    // 1024×768 desktop.
    constexpr int filtersPerRow = 3;
    vetra::framework::FormBuilder grid(filters, page, filtersPerRow);
    grid.add({QStringLiteral("Distrito:"), cmbDistrito});
    grid.add({QStringLiteral("Área:"), edtArea});
    grid.add({QStringLiteral("Setor CTM:"), edtSetorCTM});
    grid.add({QStringLiteral("Quadra:"), edtQuarteirao});
    grid.add({QStringLiteral("Nº Lograd.:"), edtCodLogradouro});
    grid.add({QStringLiteral("Logradouro:"), edtLogradouro});
    grid.add({QStringLiteral("Número:"), edtNumeroLograd});
    grid.add({QStringLiteral("Nome proprietário:"), edtNomeProprietario});
    grid.add({QStringLiteral("Boletim:"), edtBoletim});
    grid.add({QStringLiteral("Cód. amostra:"), edtCodAmostra});
    grid.add({QStringLiteral("Categoria:"), dblCategoriaBoletim});
    grid.add({QStringLiteral("Situação do Boletim:"), cbbSituacaoBoletim});
    grid.add({QStringLiteral("Motivo:"), cbbMotivo});
    grid.add({QStringLiteral("Produto Utilizado:"), cbbProtdutoUtilizada});
    grid.add({QStringLiteral("Unidade:"), cbbUnidadeBorrifada});
    grid.add({QStringLiteral("Colaborador:"), cbbColaborador});
    // The staff member on a row of its own, the period and the buttons on the next: on one row
    // they made the screen wider than the smallest desktop and squeezed the code and name.
    widenForText(mkeCodUsuario, QString(8, QLatin1Char('0')));
    widenForText(edtNomeUsuario, QString(30, QLatin1Char('N')));
    auto *staff = new QHBoxLayout;
    staff->addWidget(makeLabel(QStringLiteral("Cód."), mkeCodUsuario));
    staff->addWidget(mkeCodUsuario);
    staff->addWidget(makeLabel(QStringLiteral("Nome:"), edtNomeUsuario));
    staff->addWidget(edtNomeUsuario, 1);
    staff->addWidget(BitBtn3);
    filters->addLayout(staff, grid.currentRow() + 1, 0, 1, 2 * filtersPerRow);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período de realização da atividade:"), page));
    period->addWidget(makeLabel(QStringLiteral("De"), dttDataInicio));
    period->addWidget(dttDataInicio);
    period->addWidget(makeLabel(QStringLiteral("a"), dttDataFim));
    period->addWidget(dttDataFim);
    period->addStretch();
    period->addWidget(BitBtn1);
    period->addWidget(BitBtn4);
    period->addWidget(BitBtn2);
    filters->addLayout(period, grid.currentRow() + 2, 0, 1, 2 * filtersPerRow);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcPrincipal"));
    pages->addTab(page, QStringLiteral("Pesquisa Geral"));

    dbgPrincipal = new vetra::ui::DbGrid(this);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setAccessibleName(QStringLiteral("Casas borrifadas encontradas"));
    dbgPrincipal->setColumns({
        {QStringLiteral("numbole"), QStringLiteral("Boletim")},
        {QStringLiteral("seqbole"), QStringLiteral("Sequência")},
        {QStringLiteral("nridedis"), QStringLiteral("Distrito")},
        {QStringLiteral("numquat"), QStringLiteral("Quadra")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Logradouro")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo lograd.")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
        {QStringLiteral("numende"), QStringLiteral("Nº imovél")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento")},
        {QStringLiteral("quacarg"), QStringLiteral("Qt. Carga ")},
        {QStringLiteral("proutil"), QStringLiteral("Produto utilizado")},
        {QStringLiteral("uniborr"), QStringLiteral("Unidade")},
        {QStringLiteral("motirec"), QStringLiteral("Motivo da recusa")},
        {QStringLiteral("obsborr"), QStringLiteral("OBS")},
        {QStringLiteral("SitBol"), QStringLiteral("Sitiação boletim")},
        {QStringLiteral("nrsetctm"), QStringLiteral("Setor CTM")},
        {QStringLiteral("areabrg"), QStringLiteral("Área")},
        {QStringLiteral("datborr"), QStringLiteral("Data borrifação")},
        {QStringLiteral("agesani"), QStringLiteral("Cód. ACE")},
        {QStringLiteral("nomeAgesani"), QStringLiteral("Agente")},
        {QStringLiteral("semepid"), QStringLiteral("Semana")},
        {QStringLiteral("catbole"), QStringLiteral("Categoria")},
        {QStringLiteral("numsupe"), QStringLiteral("Cód. Supervisor")},
        {QStringLiteral("supervisor"), QStringLiteral("Supervisor")},
        {QStringLiteral("numdigi"), QString()},
        {QStringLiteral("digitador"), QStringLiteral("Digitador")},
        {QStringLiteral("datdigi"), QStringLiteral("Data digit.")},
        {operationField, QStringLiteral("Nº da operação")},
        {QStringLiteral("DES_OPER"), QStringLiteral("Operação inseticida")},
    });
    dbgPrincipal->bind(*m_principal);
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, &TfrmBirrifacaoPesquisa3::dbgPrincipalTitleClick);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Exportação"));
    ProgressBar1->hide();

    StatusBar1 = createStatusBar(QStringLiteral("StatusBar1"), 5);
    const int widths[] = {150, 120, 120, 240};
    for (int i = 0; i < 4; ++i) {
        if (auto *panel = StatusBar1->findChild<QLabel *>(QStringLiteral("StatusBar1Panel") + QString::number(i)))
            panel->setMinimumWidth(widths[i]);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolBar);
    layout->addWidget(pages);
    layout->addWidget(dbgPrincipal, 1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(StatusBar1);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn2Click);
    connect(edtQuarteirao, &QLineEdit::editingFinished, this, &TfrmBirrifacaoPesquisa3::edtQuarteiraoExit);
    connect(mkeCodUsuario, &QLineEdit::editingFinished, this, &TfrmBirrifacaoPesquisa3::mkeCodUsuarioExit);
    // A code and a name typed apart no longer belong together.
    onKeyPress(mkeCodUsuario, [this](const QKeyEvent *key) {
        if (!isEnter(key) && editsText(key))
            edtNomeUsuario->clear();
        return false;
    });
    onKeyPress(edtNomeUsuario, [this](const QKeyEvent *key) {
        if (!isEnter(key) && editsText(key))
            mkeCodUsuario->clear();
        return false;
    });
    resize(largestInitialSize);
}

TfrmBirrifacaoPesquisa3::~TfrmBirrifacaoPesquisa3() = default;

void TfrmBirrifacaoPesquisa3::firstShown()
{
    FormShow();
}

void TfrmBirrifacaoPesquisa3::FormShow()
{
    // The lists first: they must be there even when the operation cannot be read.
    const int own = searchUserDistrict();
    try {
        dblCategoriaBoletim->clear();
        dblCategoriaBoletim->addItem(QString());
        vetra::db::Query q(vetra::db::mainConnection());
        vetra::spraying::openCategoriesByKey(q);
        for (int r = 0; r < q.recordCount(); ++r)
            dblCategoriaBoletim->addItem(q.value(r, 1).toString().trimmed(), q.value(r, 0));

        cmbDistrito->clear();
        cmbDistrito->addItem(centralItem);
        cmbDistrito->addItems(vetra::framework::ReportSelection::healthDistricts());
        const int index = own / 1000;
        cmbDistrito->setCurrentIndex(index >= 0 && index < cmbDistrito->count() ? index : 0);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
    cmbDistrito->setEnabled(own == 0);

    // A failure from here on leaves the dates and the closed grid as they are.
    try {
        if (const auto period =
                vetra::spraying::operationPeriod(vetra::db::mainConnection(), session().vNumIdtoOper.trimmed().toInt())) {
            dttDataInicio->setDate(period->first.date());
            dttDataFim->setDate(period->last.date());
        }
        m_principal->setSql(SprayingSearchStatement::noRows());
        m_principal->open();
    } catch (const std::exception &) {
    }
}

SprayingSearchFilter TfrmBirrifacaoPesquisa3::currentFilter() const
{
    SprayingSearchFilter f;
    f.district = cmbDistrito->currentText();
    f.area = edtArea->text();
    f.sector = edtSetorCTM->text();
    f.block = edtQuarteirao->text();
    f.streetCode = edtCodLogradouro->text();
    f.streetName = edtLogradouro->text();
    f.houseNumber = edtNumeroLograd->text();
    f.ownerName = edtNomeProprietario->text();
    f.bulletin = edtBoletim->text();
    f.itemCode = edtCodAmostra->text();
    if (!dblCategoriaBoletim->currentText().isEmpty() && dblCategoriaBoletim->currentData().isValid())
        f.categoryId = dblCategoriaBoletim->currentData().toInt();
    f.situation = cbbSituacaoBoletim->currentText();
    f.reason = cbbMotivo->currentText();
    f.product = cbbProtdutoUtilizada->currentText();
    f.unit = cbbUnidadeBorrifada->currentText();
    f.role = cbbColaborador->currentText();
    f.staffCode = mkeCodUsuario->text();
    f.from = dttDataInicio->date();
    f.to = dttDataFim->date();
    return f;
}

void TfrmBirrifacaoPesquisa3::BitBtn1Click()
{
    if (!mkeCodUsuario->text().trimmed().isEmpty() && cbbColaborador->currentText().trimmed().isEmpty()) {
        refuse(cbbColaborador, QStringLiteral("Falta selecionar o colaborador."));
        return;
    }
    QCoreApplication::processEvents();
    m_principal->close();
    try {
        const SprayingSearchStatement statement = SprayingSearchStatement::build(currentFilter(), searchUserDistrict());
        m_last = statement;
        m_order.clear();
        m_principal->setSql(statement.select());
        statement.bindTo(*m_principal);
        m_principal->open();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    setStatusPanel(0, QStringLiteral("Total registro: ") + QString::number(m_principal->recordCount()));
    showTotals();
}

void TfrmBirrifacaoPesquisa3::showTotals()
{
    try {
        const SprayingTotals totals = SprayingTotals::read(vetra::db::mainConnection(), *m_last, m_principal->recordCount());
        setStatusPanel(1, totals.daysPanel());
        setStatusPanel(2, totals.weeksPanel());
        setStatusPanel(3, totals.productivityPanel());
        setStatusPanel(4, totals.loadPanel());
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
}

void TfrmBirrifacaoPesquisa3::dbgPrincipalTitleClick(int, const QString &field)
{
    if (field.compare(operationField, Qt::CaseInsensitive) == 0) {
        messages().error(QStringLiteral("Não é possível ordenar por este campo."), this);
        return;
    }
    try {
        if (!m_last || !SprayingSearchStatement::sortable(field))
            throw vetra::db::DbError::usage(mainAlias, QStringLiteral("Sem pesquisa para ordenar."));
        m_principal->close();
        m_principal->setSql(m_last->select(field));
        m_last->bindTo(*m_principal);
        m_principal->open();
    } catch (const std::exception &) {
        messages().error(QStringLiteral("Erro ao ordenar registros."), this);
        return;
    }
    m_order = field;
    setStatusPanel(0, QStringLiteral("Registro(os) encontrados: ") + QString::number(m_principal->recordCount()));
    setStatusPanel(1, QStringLiteral("Pesquisa realizada com sucesso!"));
}

void TfrmBirrifacaoPesquisa3::edtQuarteiraoExit()
{
    if (!edtQuarteirao->text().isEmpty())
        edtQuarteirao->setText(vetra::registers::BlockNumber::padded(edtQuarteirao->text()));
}

void TfrmBirrifacaoPesquisa3::mkeCodUsuarioExit()
{
    const QString code = mkeCodUsuario->text().trimmed();
    if (code.isEmpty())
        return;
    QString name;
    try {
        const auto member = vetra::shell::StaffAccounts::member(vetra::db::mainConnection(), searchUserDistrict(), code.toInt());
        name = member ? member->name : QString();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    // Staff codes are unique, so a code names one person at most.
    if (name.isEmpty())
        messages().info(QStringLiteral("Código não localizado!"), this);
    else
        edtNomeUsuario->setText(name);
}

void TfrmBirrifacaoPesquisa3::BitBtn3Click()
{
    const vetra::framework::StaffPick pick{2, mkeCodUsuario->text(), edtNomeUsuario->text(),
                                           [this](const QString &code, const QString &name) {
                                               mkeCodUsuario->setText(code);
                                               edtNomeUsuario->setText(name);
                                           }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaUsuario"), this,
                                     [&pick](QWidget *screen) { vetra::framework::handOver(screen, pick); });
}

SprayingBonusRequest TfrmBirrifacaoPesquisa3::bonusRequest(SprayingBonusRequest::Output output) const
{
    const SprayingSearchFilter filter = currentFilter();
    SprayingBonusRequest request;
    request.output = output;
    request.selection.table = BonusTable::Search;
    // The table is one district's: the list's code ("0000 - CCZ" is district 0).
    request.selection.district = cmbDistrito->currentText().left(4).trimmed().toInt();
    request.selection.from = filter.from;
    request.selection.to = filter.to;
    request.selection.filter = SprayingSearchStatement::bonusFilter(filter, searchUserDistrict());

    BonusFilterDescription &d = request.filters;
    if (!cmbDistrito->currentText().left(4).trimmed().isEmpty())
        d.districtItem = cmbDistrito->currentText();
    d.from = filter.from;
    d.to = filter.to;
    d.area = edtArea->text();
    d.block = edtQuarteirao->text();
    d.street = edtLogradouro->text();
    d.houseNumber = edtNumeroLograd->text();
    d.owner = edtNomeProprietario->text();
    d.bulletin = edtBoletim->text();
    d.itemCode = edtCodAmostra->text();
    d.category = dblCategoriaBoletim->currentText();
    d.situation = cbbSituacaoBoletim->currentText();
    d.reason = cbbMotivo->currentText();
    d.product = cbbProtdutoUtilizada->currentText();
    d.unit = cbbUnidadeBorrifada->currentText();
    d.collaborator = cbbColaborador->currentText();
    d.agentName = edtNomeUsuario->text();
    return request;
}

void TfrmBirrifacaoPesquisa3::openBonus(SprayingBonusRequest::Output output)
{
    SprayingBonusRequest request;
    try {
        request = bonusRequest(output);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    bool made = false;
    vetra::framework::screens().open(QStringLiteral("TfrmSelAgenteBCMRI"), this, [&](QWidget *dialog) {
        vetra::framework::handOver(dialog, request);
        if (auto *agents = qobject_cast<QDialog *>(dialog)) {
            connect(agents, &QDialog::accepted, this, [&made, this, agents] {
                made = true;
                FiltroAgentes = agents->property("chosenAgents").toList();
            });
        }
    });
    // The report closes the search once its preview was closed; the spreadsheet leaves it open.
    if (made && output == SprayingBonusRequest::Output::Report)
        reject();
}

void TfrmBirrifacaoPesquisa3::BitBtn4Click()
{
    openBonus(SprayingBonusRequest::Output::Report);
}

void TfrmBirrifacaoPesquisa3::BitBtn2Click()
{
    openBonus(SprayingBonusRequest::Output::Workbook);
}

void TfrmBirrifacaoPesquisa3::actExportarExecute()
{
    if (!m_principal->isOpen() || m_principal->isEmpty() || !m_last) {
        messages().question(QStringLiteral("Não há registro para ser exportado."), QMessageBox::Yes, QMessageBox::Yes,
                            this);
        return;
    }
    const auto choice = vetra::ui::askSaveFile(this, {QStringLiteral("sdgPrincipal"), QStringLiteral("Exportar pesquisa"),
                                                      vetra::os::exportFolder(), {QStringLiteral("*.dbf")}});
    if (!choice)
        return;
    const QString chosen = choice->path;
    const qsizetype cut = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = chosen.left(cut);
    const QString name = chosen.mid(cut);

    ProgressBar1->setRange(0, m_principal->recordCount());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    dbgPrincipal->setEnabled(false);
    // The grid and the bar come back however the export ends.
    struct Restore
    {
        TfrmBirrifacaoPesquisa3 *screen;
        ~Restore()
        {
            screen->ProgressBar1->hide();
            screen->dbgPrincipal->setEnabled(true);
        }
    };
    {
        const Restore restore{this};
        try {
            SprayingSearchExport::write(vetra::db::mainConnection(), *m_last, m_order, sprayingExportPath(chosen), [this](qint64 written) {
                ProgressBar1->setValue(int(written));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const std::exception &e) {
            vetra::ui::Application::showError(e, this);
            return;
        }
    }
    messages().info(QStringLiteral("Operação realizada com sucesso!\rArquivo foi salvo em ") + folder
                        + QStringLiteral("/") + name + QStringLiteral("."),
                    this);
    showDictionary();
}

TfrmDicioarioBorrifacao *TfrmBirrifacaoPesquisa3::showDictionary()
{
    try {
        auto *window = new TfrmDicioarioBorrifacao(this);
        for (const QString &line : SprayingSearchExport::dictionary())
            window->memPrincipal->appendPlainText(line);
        window->show();
        return window;
    } catch (const std::exception &) {
        messages().info(QStringLiteral("Erro ao gerar arquivo, verifique as permissões do usuário em sua maquina."), this);
        return nullptr;
    }
}

