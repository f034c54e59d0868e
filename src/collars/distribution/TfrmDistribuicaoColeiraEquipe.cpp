/*
 * Builds the district collar hub. Its visible activity page shows the ready-collar totals of the
 * district, a final date and a grid of team rows. Two hidden pages, planning and bank, have
 * buttons wired to the same operations. Two queries back the page, one for the totals edits and
 * one for the grid and navigator, and atualizarGridColeiraSaldo reopens both for the session's
 * district at dtpFinal's date. Each operation opens a dialog by class name through the screen
 * registry inside runFormAction, which refreshes the figures after an opened dialog. Team
 * operations first hand the dialog the selected team, the final date, and callbacks that move the
 * hub's dates.
 */
#include "collars/distribution/TfrmDistribuicaoColeiraEquipe.h"

#include "collars/distribution/HubHandOver.h"
#include "collars/distribution/TfrmRelHistoricoEquipe.h"
#include "collars/planning/BankPage.h"
#include "collars/planning/PlanningPage.h"
#include "collars/records/StockLists.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using vetra::framework::session;

namespace {

// The database alias shared by both queries.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");


} // namespace

// Both queries are children of the screen, so Qt deletes them with it; they stay closed until
// firstShown runs the first refresh.
TfrmDistribuicaoColeiraEquipe::TfrmDistribuicaoColeiraEquipe(QWidget *parent)
    : PickActionScreen(parent)
    , m_qryColeiraSaldo(new vetra::db::Query(mainAlias, this))
    , m_qryColeiraSaldoDistrito(new vetra::db::Query(mainAlias, this))
{
    setObjectName(QStringLiteral("frmDistribuicaoColeiraEquipe"));
    setWindowTitle(QStringLiteral("641 - Planejamento de atividade de campo."));
    setProperty("Tag", 641);
    m_qryColeiraSaldo->setObjectName(QStringLiteral("qryColeiraSaldo"));
    m_qryColeiraSaldoDistrito->setObjectName(QStringLiteral("qryColeiraSaldoDistrito"));

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsAtividade"));
    pgcPrincipal->addTab(page, QStringLiteral("Atividade"));

    // District totals.
    auto *totals = new QGroupBox(QStringLiteral("Totais no distrito"), page);
    totals->setObjectName(QStringLiteral("grbTotaisDistrito"));
    QFont bold = totals->font();
    bold.setBold(true);
    totals->setFont(bold);
    auto *totalsLayout = new QHBoxLayout(totals);
    // Makes a read-only integer edit bound to one field of the district totals query, with its
    // label. The edit's font is reset so that only the group caption stays bold.
    const auto total = [&](const QString &name, const QString &caption, const QString &field) {
        auto *edit = new vetra::ui::DbEdit(totals);
        edit->setObjectName(name);
        edit->setFont(QFont());
        edit->setKind(vetra::ui::DbEdit::Kind::Integer);
        edit->bind(*m_qryColeiraSaldoDistrito, field);
        edit->link().setReadOnly(true);
        auto *label = new QLabel(caption, totals);
        label->setBuddy(edit);
        totalsLayout->addWidget(label);
        totalsLayout->addWidget(edit);
        return edit;
    };
    dbeTotalDistritoPequena = total(QStringLiteral("dbeTotalDistritoPequena"), QStringLiteral("Pequena:"),
                                    QStringLiteral("qt_coleira_pequena_pronta"));
    dbeTotalDistritoMedia = total(QStringLiteral("dbeTotalDistritoMedia"), QStringLiteral("Média:"),
                                  QStringLiteral("qt_coleira_media_pronta"));
    dbeTotalDistritoGrande = total(QStringLiteral("dbeTotalDistritoGrande"), QStringLiteral("Grande:"),
                                   QStringLiteral("qt_coleira_grande_pronta"));
    totalsLayout->addStretch(1);

    // Date, search, history and navigation.
    dtpInicial = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpInicial"));
    // Used by no query; the team dialogs move it with their start date.
    vetra::ui::showDate(dtpInicial, QDate(2000, 1, 1));
    // Hidden together with its label. Its 2000-01-01 default keeps BitBtn9Click's check from
    // tripping until a team dialog's period sets a later start, or the user picks a final date
    // before 2000.
    dtpInicial->hide();
    dtpFinal = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpFinal"));
    auto *inicialLabel = makeLabel(QStringLiteral("Data inicial:"), dtpInicial);
    inicialLabel->hide();
    BitBtn9 = makeButton(QStringLiteral("BitBtn9"), QStringLiteral("&Pesquisar."));
    actRelHistoricoEquipe = new QAction(QStringLiteral("Histórico da equipe"), this);
    actRelHistoricoEquipe->setObjectName(QStringLiteral("actRelHistoricoEquipe"));
    btnRelHistoricoEquipe = new QToolButton(page);
    btnRelHistoricoEquipe->setObjectName(QStringLiteral("btnRelHistoricoEquipe"));
    btnRelHistoricoEquipe->setDefaultAction(actRelHistoricoEquipe);
    btnRelHistoricoEquipe->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    DBNavigator1 = new vetra::ui::DbNavigator(page);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    // Row 0 holds the captions and row 1 the controls; column 5 takes the spare width, so the
    // controls stay at the left.
    auto *dateRow = new QGridLayout;
    dateRow->addWidget(inicialLabel, 0, 0);
    dateRow->addWidget(dtpInicial, 1, 0);
    dateRow->addWidget(makeLabel(QStringLiteral("Data final para pesquisa:"), dtpFinal), 0, 1);
    dateRow->addWidget(dtpFinal, 1, 1);
    dateRow->addWidget(BitBtn9, 1, 2);
    dateRow->addWidget(btnRelHistoricoEquipe, 1, 3);
    dateRow->addWidget(DBNavigator1, 1, 4);
    dateRow->setColumnStretch(5, 1);

    // Team rows.
    dbgColeiraSaldo = new vetra::ui::DbGrid(page);
    dbgColeiraSaldo->setObjectName(QStringLiteral("dbgColeiraSaldo"));
    dbgColeiraSaldo->setAccessibleName(QStringLiteral("Equipes"));
    dbgColeiraSaldo->setColumns({{QStringLiteral("Descricao"), QStringLiteral("Distrito")},
                                 {QStringLiteral("cdauxsan"), QStringLiteral("Cód. Equipe")},
                                 {QStringLiteral("nmauxsan"), QStringLiteral("Equipe")},
                                 {QStringLiteral("ColeirasRemanecentesP"), QStringLiteral("Qt. pequena")},
                                 {QStringLiteral("coleirasRemanecentesM"), QStringLiteral("Qt. média")},
                                 {QStringLiteral("coleirasRemanecentesG"), QStringLiteral("Qt. grande")}});
    // The grid and the navigator share the team query, so the navigator moves the grid's current
    // row, which selectedTeam and the history report read.
    dbgColeiraSaldo->bind(*m_qryColeiraSaldo);
    // Only the first three columns get fixed widths; the three quantity columns keep the grid's
    // default.
    dbgColeiraSaldo->setColumnWidth(0, 212);
    dbgColeiraSaldo->setColumnWidth(1, 95);
    dbgColeiraSaldo->setColumnWidth(2, 237);
    DBNavigator1->bind(*m_qryColeiraSaldo);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(totals);
    pageLayout->addLayout(dateRow);
    pageLayout->addWidget(dbgColeiraSaldo, 1);

    // Operations.
    bmpRecebeColeirasNEBU = makeButton(QStringLiteral("bmpRecebeColeirasNEBU"), QStringLiteral("Receber coleiras"));
    bmpFracionarColeiras = makeButton(QStringLiteral("bmpFracionarColeiras"), QStringLiteral("Fracionar coleiras..."));
    bmpLiberarColeirasEquipes = makeButton(QStringLiteral("bmpLiberarColeirasEquipes"), QStringLiteral("Liberar equipe..."));
    bmpPerdasDevolucaoEquipes = makeButton(QStringLiteral("bmpPerdasDevolucaoEquipes"), QStringLiteral("Perda/Devolução"));
    bmpDoarColeirasDistrito = makeButton(QStringLiteral("bmpDoarColeirasDistrito"), QStringLiteral("Doar para distrito"));
    BitBtn12 = makeButton(QStringLiteral("BitBtn12"), QStringLiteral("&Atualizar"));
    // Hidden, but its click still runs the refresh.
    BitBtn12->hide();
    BitBtn15 = makeButton(QStringLiteral("BitBtn15"), QStringLiteral("Filtrar..."));
    // Hidden and left out of every layout; its click forwards to the planning page's filter.
    BitBtn15->hide();
    BitBtn13 = makeButton(QStringLiteral("BitBtn13"), QStringLiteral("&Fechar"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bmpRecebeColeirasNEBU, bmpFracionarColeiras, bmpLiberarColeirasEquipes,
                           bmpPerdasDevolucaoEquipes, bmpDoarColeirasDistrito, BitBtn12})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn13);

    // Only "Atividade" is ever shown; the planning page keeps its tab hidden.
    tbsPlanejamento = new vetra::collars::PlanningPage;
    // addTab returns the new tab's index, which setTabVisible uses to hide the tab header. The
    // page itself stays in the widget, and its buttons are connected below.
    pgcPrincipal->setTabVisible(pgcPrincipal->addTab(tbsPlanejamento, QStringLiteral("Planejamento")), false);
    tbsBanco = new vetra::collars::BankPage;
    pgcPrincipal->setTabVisible(pgcPrincipal->addTab(tbsBanco, QStringLiteral("Banco")), false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcPrincipal, 1);
    layout->addLayout(buttons);
    QStatusBar *bar = createStatusBar(QStringLiteral("StatusBar1"), 2);
    layout->addWidget(bar);
    resize(948, 573);

    connect(BitBtn9, &QPushButton::clicked, this, &TfrmDistribuicaoColeiraEquipe::BitBtn9Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TfrmDistribuicaoColeiraEquipe::atualizarGridColeiraSaldo);
    connect(actRelHistoricoEquipe, &QAction::triggered, this, &TfrmDistribuicaoColeiraEquipe::actRelHistoricoEquipeExecute);
    connect(bmpRecebeColeirasNEBU, &QPushButton::clicked, this, &TfrmDistribuicaoColeiraEquipe::bmpRecebeColeirasNEBUClick);
    connect(bmpFracionarColeiras, &QPushButton::clicked, this, &TfrmDistribuicaoColeiraEquipe::bmpFracionarColeirasClick);
    connect(bmpLiberarColeirasEquipes, &QPushButton::clicked, this,
            &TfrmDistribuicaoColeiraEquipe::bmpLiberarColeirasEquipesClick);
    connect(bmpPerdasDevolucaoEquipes, &QPushButton::clicked, this,
            &TfrmDistribuicaoColeiraEquipe::bmpPerdasDevolucaoEquipesClick);
    connect(bmpDoarColeirasDistrito, &QPushButton::clicked, this, &TfrmDistribuicaoColeiraEquipe::bmpDoarColeirasDistritoClick);
    // Runs the planning page's filter, then gives focus to the planning grid so the filtered rows
    // can be browsed at once.
    connect(BitBtn15, &QPushButton::clicked, this, [this] {
        tbsPlanejamento->btnFiltrarClick();
        tbsPlanejamento->dbgPlanejamento->setFocus(Qt::OtherFocusReason);
    });
    // The planning page's three operations are the visible ones of "Atividade".
    connect(tbsPlanejamento->btnPerdaDevolucao, &QPushButton::clicked, this,
            &TfrmDistribuicaoColeiraEquipe::bmpPerdasDevolucaoEquipesClick);
    connect(tbsPlanejamento->btnFracionarColeiras, &QPushButton::clicked, this,
            &TfrmDistribuicaoColeiraEquipe::bmpFracionarColeirasClick);
    connect(tbsPlanejamento->btnMigrarBanco, &QPushButton::clicked, this,
            &TfrmDistribuicaoColeiraEquipe::bmpDoarColeirasDistritoClick);
    // The bank page's dialogs: the loss and return screen with Tag 2, the split starting from
    // the bank's totals.
    connect(tbsBanco->btnBancoPerdaDevolucao, &QPushButton::clicked, this, [this] {
        openOperation(QStringLiteral("TfrmPerdaDevolucao"), [](QWidget *dialog) { dialog->setProperty("Tag", 2); });
    });
    connect(tbsBanco->btnBancoFracionar, &QPushButton::clicked, this, [this] {
        // The bank's totals are copied at click time and captured by value, so the split dialog
        // receives the figures as they were when the button was pressed.
        const vetra::collars::BankTotals bank{tbsBanco->totals()};
        openOperation(QStringLiteral("TfrmFracionarColeirasGrande"),
                      [bank](QWidget *dialog) { vetra::framework::handOver(dialog, bank); });
    });
    // Both the bank page's exit and BitBtn13 close the whole hub, not just a page.
    connect(tbsBanco->btnBancoSair, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn13, &QPushButton::clicked, this, &QDialog::close);
    setCancelButton(BitBtn13);
}

TfrmDistribuicaoColeiraEquipe::~TfrmDistribuicaoColeiraEquipe() = default;

// The session's district is trimmed before conversion; text that is not a number gives 0, as
// QString::toInt does on failure.
int TfrmDistribuicaoColeiraEquipe::district() const
{
    return session().vNridedis.trimmed().toInt();
}

// The final date is set to today before the first refresh, so the first team figures are at
// today's date. The planning page's batch list is loaded after the team rows.
void TfrmDistribuicaoColeiraEquipe::firstShown()
{
    vetra::ui::showDate(dtpFinal, QDate::currentDate());
    try {
        atualizarGridColeiraSaldo();
        tbsPlanejamento->loadBatchList();
    } catch (...) {
        vetra::db::rethrowDatabaseError();
        // A database error stops the opening there, with its box; the screen has no tool bar
        // whose keys the rest of the opening would give.
        vetra::ui::Application::handleEscaped(std::current_exception());
    }
}

// The district totals take only the district. The team rows also take dtpFinal, while dtpInicial
// is never passed to either query.
void TfrmDistribuicaoColeiraEquipe::atualizarGridColeiraSaldo()
{
    const int d = district();

    vetra::collars::StockLists::openDistrictTotals(*m_qryColeiraSaldoDistrito, d);
    vetra::collars::StockLists::openTeamRows(*m_qryColeiraSaldo, d, dtpFinal->date());
}

void TfrmDistribuicaoColeiraEquipe::BitBtn9Click()
{
    // A start date set later by a dialog's period, followed by an earlier final date, refuses the
    // search, and the grid keeps its previous figures.
    if (dtpInicial->date() > dtpFinal->date()) {
        // The start date is hidden (a dialog's period sets it): the final date is the one to correct.
        refuse(dtpFinal, QStringLiteral("A data inicial não pode ser maior que a data final."));
        return;
    }
    atualizarGridColeiraSaldo();
}

// Reads the grid's current row through the shared query. A closed or empty query gives an empty
// code, which the team dialogs then receive as it is.
QString TfrmDistribuicaoColeiraEquipe::selectedTeam() const
{
    vetra::db::Query &q = *m_qryColeiraSaldo;
    if (!q.isOpen() || q.isEmpty())
        return {};
    return q.field(QStringLiteral("cdauxsan")).asString().trimmed();
}

// Both the team code and the district of the current row must be non-null. The report takes them
// from that row as integers, so it shows the row's district rather than the session's.
void TfrmDistribuicaoColeiraEquipe::actRelHistoricoEquipeExecute()
{
    vetra::db::Query &q = *m_qryColeiraSaldo;
    const bool hasRow = q.isOpen() && !q.isEmpty();
    if (!hasRow || q.field(QStringLiteral("cdauxsan")).isNull() || q.field(QStringLiteral("nridedis")).isNull()) {
        refuse(dbgColeiraSaldo, QStringLiteral("Selecione um registro no gride abaixo para exibir as informações."),
               Refusal::Warning);
        return;
    }
    // A temporary report object builds the page model and shows the modal preview, and the call
    // returns when the preview closes.
    TfrmRelHistoricoEquipe(q.field(QStringLiteral("nridedis")).asInt(), q.field(QStringLiteral("cdauxsan")).asInt())
        .preview(this);
}

// prepare goes to the registry together with the class name. A class the registry cannot open ends
// with the 'Formulário não disponível.' warning instead of the refresh.
void TfrmDistribuicaoColeiraEquipe::openOperation(const QString &screenClass, const std::function<void(QWidget *)> &prepare)
{
    runFormAction({{}, {}, [&] {
                       if (!vetra::framework::screens().open(screenClass, this, prepare))
                           return Outcome{false, QStringLiteral("Formulário não disponível."), Notice::Warning, false};
                       // The figures as the operation left them.
                       return Outcome{true, {}, Notice::Info, true};
                   }});
}

// The callbacks capture this, so they move the hub's date pickers while the dialog is open. The
// refresh after it closes then uses dtpFinal as the dialog left it. The HubTeam is copied into the
// prepare lambda; with no selected row its teamCode is empty.
void TfrmDistribuicaoColeiraEquipe::openTeamOperation(const QString &screenClass)
{
    vetra::collars::HubTeam team;
    team.teamCode = selectedTeam();
    team.finalDate = dtpFinal->date();
    team.periodChanged = [this](const QDate &start, const QDate &end) {
        vetra::ui::showDate(dtpInicial, start);
        vetra::ui::showDate(dtpFinal, end);
    };
    team.finalDateChanged = [this](const QDate &end) { vetra::ui::showDate(dtpFinal, end); };
    openOperation(screenClass, [team](QWidget *dialog) { vetra::framework::handOver(dialog, team); });
}

// Receiving collars needs no team and no preparation, so the dialog opens without a hand-over.
void TfrmDistribuicaoColeiraEquipe::bmpRecebeColeirasNEBUClick()
{
    openOperation(QStringLiteral("TfrmColeirasRecebeDistrito"));
}

void TfrmDistribuicaoColeiraEquipe::bmpFracionarColeirasClick()
{
    // This is the same dialog class as the bank page's split, but it opens with no bank totals
    // handed over.
    openOperation(QStringLiteral("TfrmFracionarColeirasGrande"));
}

void TfrmDistribuicaoColeiraEquipe::bmpLiberarColeirasEquipesClick()
{
    openTeamOperation(QStringLiteral("TfrmColeiraEquipe"));
}

void TfrmDistribuicaoColeiraEquipe::bmpPerdasDevolucaoEquipesClick()
{
    // This is the same loss and return dialog that the bank page opens with Tag 2; here it
    // receives the selected team instead.
    openTeamOperation(QStringLiteral("TfrmPerdaDevolucao"));
}

void TfrmDistribuicaoColeiraEquipe::bmpDoarColeirasDistritoClick()
{
    // Also reached from the planning page's migrate button.
    openOperation(QStringLiteral("TfrmDoarParaOutroDistrito"));
}
