/*
 * Shows a module-choice dialog made of six group boxes of radio buttons, a grid that shows one of
 * four campaign lists, and OK/Sair buttons. Choosing a button in the Leishmanioses or larval group
 * unchecks the other groups, closes every list and opens the chosen one on its last row, enabling
 * OK only when it has rows. The other four groups only show a notice and disable OK. OK copies the
 * grid's current row into session fields, lets the main menu host (if any) rebuild its menu and
 * pictures, and accepts. Sair sets vSair and rejects, and a window close request is ignored.
 */
#include "shell/startup/TfrmModulos.h"

#include "shell/menu/MainMenuHost.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "registers/records/campaigns/CampaignLists.h"

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonChoice.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::registers::CampaignLists;
using vetra::shell::MainMenuHost;
using vetra::framework::session;

namespace {

// Every campaign list is built on this one connection alias.
const QString kMainAlias = QStringLiteral("Vetra_ZPDR");

// The query is only named and prepared by the given CampaignLists function here; it is opened
// later, in showList, and the caller owns it.
std::unique_ptr<Query> makeList(const QString &name, void (*select)(Query &))
{
    auto q = std::make_unique<Query>(kMainAlias);
    q->setObjectName(name);
    select(*q);
    return q;
}

// "dd/mm/yyyy hh:nn:ss" cut to its date, as the old text conversion did.
QString firstTen(const vetra::db::Field &field)
{
    // QString::left returns the whole string when it is shorter than 10 characters, so a short or
    // empty text passes through unchanged.
    return field.asString().left(10);
}

// Formats from the date value rather than the text, so the result does not depend on the driver's
// string form; a null field gives an empty string, so a missing end date stays blank in the
// session.
QString asDate(const vetra::db::Field &field)
{
    return field.isNull() ? QString() : field.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmModulos::TfrmModulos(QWidget *parent)
    : vetra::ui::Screen(parent),
      // Each list in its key's order, so the last row (the preselected campaign) is the same on
      // both engines.
      m_quePesquisa(makeList(QStringLiteral("quePesquisa"), &CampaignLists::selectLarvalSurveys)),
      m_queTratamento(makeList(QStringLiteral("queTratamento"), &CampaignLists::selectTreatments)),
      m_queInqCan(makeList(QStringLiteral("queInqCan"), &CampaignLists::selectInquiries)),
      m_queOpeIns(makeList(QStringLiteral("queOpeIns"), &CampaignLists::selectOperations))
{
    setObjectName(QStringLiteral("frmModulos"));
    setWindowTitle(QStringLiteral("ZK740900   -   Seleciona Módulo do Sistema"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *modulos = new QGroupBox(QStringLiteral("Módulos"), this);
    rdgModulo1 = new QGroupBox(QStringLiteral("Dengue e Febre Amarela"), modulos);
    rdgModulo2 = new QGroupBox(QStringLiteral("Leishmanioses"), modulos);
    rdgModulo4 = new QGroupBox(QStringLiteral("Controle de Roedores"), modulos);
    rdgModulo5 = new QGroupBox(QStringLiteral("Controle da Raiva"), modulos);
    rdgModulo3 = new QGroupBox(QStringLiteral("Controle de Escorpião"), modulos);
    rdgModulo6 = new QGroupBox(QStringLiteral("Outros"), modulos);
    // addGroup numbers the buttons 0, 1, … in item order, so the ids passed to the click handlers
    // and read by checkedId match the list positions: 0 is "Inquérito Canino" and 1 is "Operação
    // de Inseticida" in g2.
    QButtonGroup *g1 = addGroup(rdgModulo1, QStringLiteral("rdgModulo1"),
                                {QStringLiteral("Pesquisa &Larvária"), QStringLiteral("Tratamento &Antivetorial")});
    QButtonGroup *g2 = addGroup(rdgModulo2, QStringLiteral("rdgModulo2"),
                                {QStringLiteral("Inquérito Canino"), QStringLiteral("Operação de Inseticida")});
    QButtonGroup *g3 = addGroup(rdgModulo3, QStringLiteral("rdgModulo3"), {QStringLiteral("Controle")});
    QButtonGroup *g4 = addGroup(rdgModulo4, QStringLiteral("rdgModulo4"), {QStringLiteral("Desratização")});
    QButtonGroup *g5 = addGroup(rdgModulo5, QStringLiteral("rdgModulo5"), {QStringLiteral("Controle")});
    QButtonGroup *g6 = addGroup(rdgModulo6, QStringLiteral("rdgModulo6"), {QStringLiteral("Controle")});
    // The order g1..g6 must match rdgModulo1..6: rdgModulo1Click, rdgModulo2Click and
    // bitAtualizarClick find their groups by index 0 and 1.
    m_groups = {g1, g2, g3, g4, g5, g6};
    // The larval modules are switched off in this build.
    rdgModulo1->setEnabled(false);
    // The grid places the boxes in a different order from their numbers: Roedores (4) is in row 0,
    // column 2, and Escorpião (3) is in row 1, column 1.
    auto *grid = new QGridLayout(modulos);
    grid->addWidget(rdgModulo1, 0, 0);
    grid->addWidget(rdgModulo2, 0, 1);
    grid->addWidget(rdgModulo4, 0, 2);
    grid->addWidget(rdgModulo5, 1, 0);
    grid->addWidget(rdgModulo3, 1, 1);
    grid->addWidget(rdgModulo6, 1, 2);

    grbTabela = new QGroupBox(this);
    grbTabela->setObjectName(QStringLiteral("grbTabela"));
    DBGrid1 = new vetra::ui::DbGrid(grbTabela);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Campanhas"));
    (new QVBoxLayout(grbTabela))->addWidget(DBGrid1);

    bitAtualizar = makeButton(QStringLiteral("bitAtualizar"), QStringLiteral("&OK"));
    // OK stays off until showList opens a list that has rows.
    bitAtualizar->setEnabled(false);
    bitSair = makeButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
    setCancelButton(bitSair);
    actUtilitarioSistema = new QAction(QStringLiteral("&Utilitário do Sistema"), this);
    actUtilitarioSistema->setObjectName(QStringLiteral("actUtilitarioSistema"));
    bmpUtilitarioSistema = makeButton(QStringLiteral("bmpUtilitarioSistema"), QStringLiteral("&Utilitário do Sistema"));
    bmpUtilitarioSistema->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bmpUtilitarioSistema);
    buttons->addStretch(1);
    buttons->addWidget(bitAtualizar);
    buttons->addWidget(bitSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modulos);
    layout->addWidget(grbTabela, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    // g1 and g2 pass the clicked id on. The other four groups ignore the id and pass their own
    // group, so clearOtherGroups can keep that group checked; g is captured by value because the
    // loop variable changes on each pass.
    vetra::ui::onChosen(g1, this, [this](int id) { rdgModulo1Click(id); });
    vetra::ui::onChosen(g2, this, [this](int id) { rdgModulo2Click(id); });
    for (QButtonGroup *g : {g3, g4, g5, g6})
        vetra::ui::onChosen(g, this, [this, g](int) { moduleNotAvailableClick(g); });
    connect(bitAtualizar, &QPushButton::clicked, this, &TfrmModulos::bitAtualizarClick);
    connect(bitSair, &QPushButton::clicked, this, &TfrmModulos::bitSairClick);
    // The hidden button only triggers the action, so both lead to the same screen opening.
    connect(bmpUtilitarioSistema, &QPushButton::clicked, actUtilitarioSistema, &QAction::trigger);
    connect(actUtilitarioSistema, &QAction::triggered, this,
            [this] { vetra::framework::screens().open(QStringLiteral("TfrmUtilitarioSistema"), this); });
}

// Deleting the grid here is required. The unique_ptr members are destroyed before the QWidget base
// destructor deletes its children, so without this the grid would still be bound to queries that
// no longer exist.
TfrmModulos::~TfrmModulos()
{
    // The grid goes before the lists it shows.
    delete DBGrid1;
}

// The button group is a child of the box, so Qt deletes it with the box. The buttons are named
// after the box, for example "rdgModulo2_1", and an empty item list gives a box with no buttons.
QButtonGroup *TfrmModulos::addGroup(QGroupBox *box, const QString &name, const QStringList &items)
{
    box->setObjectName(name);
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(items.at(i), box);
        item->setObjectName(name + QLatin1Char('_') + QString::number(i));
        group->addButton(item, i);
        layout->addWidget(item);
    }
    return group;
}

void TfrmModulos::firstShown()
{
    FormShow();
}

void TfrmModulos::FormShow()
{
    const QString profile = session().vCdatisan;
    // The utility command is enabled only for the exact, case-sensitive profiles "ADM" and "SUP",
    // and the action follows the button's state.
    bmpUtilitarioSistema->setEnabled(profile == QLatin1String("ADM") || profile == QLatin1String("SUP"));
    actUtilitarioSistema->setEnabled(bmpUtilitarioSistema->isEnabled());
}

// Each box has its own exclusive group, so without this step several modules could stay checked at
// once. An exclusive group ignores unchecking its checked button, so exclusivity is turned off for
// the uncheck and then restored. The chosen group and groups with nothing checked are skipped.
void TfrmModulos::clearOtherGroups(QButtonGroup *chosen)
{
    for (QButtonGroup *g : std::as_const(m_groups)) {
        if (g == chosen || !g->checkedButton())
            continue;
        g->setExclusive(false);
        g->checkedButton()->setChecked(false);
        g->setExclusive(true);
    }
}

void TfrmModulos::closeLists()
{
    for (Query *q : {m_quePesquisa.get(), m_queTratamento.get(), m_queInqCan.get(), m_queOpeIns.get()})
        q->close();
}

void TfrmModulos::showList(Query &list, const QString &message, const QList<QPair<QString, QString>> &columns)
{
    // The notice comes before the grid is rebound and the list is opened.
    vetra::ui::messages().info(message, this);
    QList<vetra::ui::DbGrid::Column> gridColumns;
    for (const auto &c : columns)
        gridColumns.append({c.first, c.second});
    DBGrid1->setColumns(gridColumns);
    // The grid is bound before the list opens. After it opens, last() makes the last row the
    // current record, which is the one bitAtualizarClick reads if the user does not move.
    DBGrid1->bind(list);
    try {
        list.open();
        list.last();
    } catch (...) {
        // Nothing listed to choose from; the error goes on to the error box.
        bitAtualizar->setEnabled(false);
        // The caller sees the same exception; OK has already been disabled, so no half-opened list
        // can be confirmed.
        throw;
    }
    DBGrid1->resizeColumnsToContents();
    // An empty list leaves OK disabled even though the radio button stays checked.
    bitAtualizar->setEnabled(!list.isEmpty());
}

void TfrmModulos::rdgModulo2Click(int index)
{
    QButtonGroup *group = m_groups.at(1);
    // OK is enabled before showList, which then sets the final state from the list's rows, or
    // disables it if the list fails to open.
    bitAtualizar->setEnabled(true);
    m_quePesquisa->close();
    m_queTratamento->close();
    clearOtherGroups(group);
    grbTabela->setTitle(group->button(index)->text());
    // closeLists also closes the list about to be shown, so showList always reopens it and
    // re-reads the data.
    closeLists();
    if (index == 0) {
        showList(*m_queInqCan, QStringLiteral("ATENÇÃO! Os dados serão gravados, para o Inquérito Canino Selecionado."),
                 {{QStringLiteral("numinca"), QStringLiteral("Número")},
                  {QStringLiteral("descinca"), QStringLiteral("Descrição do Inquétito Canino")},
                  {QStringLiteral("dtinicioinca"), QStringLiteral("Data Inicial")},
                  {QStringLiteral("dtfiminca"), QStringLiteral("Data Final")},
                  {QStringLiteral("AnoReferencia"), QStringLiteral("Referência do Ano")}});
    } else if (index == 1) {
        showList(*m_queOpeIns, QStringLiteral("ATENÇÃO! Os dados serão gravados, para a Operação de Inseticida Selecionada."),
                 {{QStringLiteral("NUM_IDTO_OPER"), QStringLiteral("Número")},
                  {QStringLiteral("DES_OPER"), QStringLiteral("Descrição da Operação de Inseticida")},
                  {QStringLiteral("DAT_INIC_OPER"), QStringLiteral("Data Inicial")},
                  {QStringLiteral("DAT_FIM_OPER"), QStringLiteral("Data Final")},
                  {QStringLiteral("numinca"), QStringLiteral("Inquérito Canino")}});
        // vNomeModulo is set here only for the operation; for the inquiry it is set on OK in
        // bitAtualizarClick.
        session().vNomeModulo = QStringLiteral("Operação de Inseticida");
    }
}

// rdgModulo1 is disabled in the constructor, so this runs only through a direct call. It closes
// only the two Leishmanioses lists and does not enable OK before showList.
void TfrmModulos::rdgModulo1Click(int index)
{
    QButtonGroup *group = m_groups.at(0);
    m_queInqCan->close();
    m_queOpeIns->close();
    clearOtherGroups(group);
    grbTabela->setTitle(group->button(index)->text());
    if (index == 0) {
        showList(*m_quePesquisa, QStringLiteral("ATENÇÃO! Os dados serão gravados, para a Pesquisa Selecionada."),
                 {{QStringLiteral("nridepes"), QStringLiteral("Número")},
                  {QStringLiteral("dsidepes"), QStringLiteral("Descrição")},
                  {QStringLiteral("dtinipes"), QStringLiteral("Data Inicial")},
                  {QStringLiteral("dtfimpes"), QStringLiteral("Data Final")}});
        session().vNomeModulo = QStringLiteral("Pesquisa Larvária");
    } else if (index == 1) {
        showList(*m_queTratamento, QStringLiteral("ATENÇÃO! Os dados serão gravados, para o Tratamento Selecionado."),
                 {{QStringLiteral("nridetra"), QStringLiteral("Número")},
                  {QStringLiteral("dsidetra"), QStringLiteral("Descrição")},
                  {QStringLiteral("dtinitra"), QStringLiteral("Data Inicial")},
                  {QStringLiteral("dtfintra"), QStringLiteral("Data Final")}});
        session().vNomeModulo = QStringLiteral("Tratamento Antivetorial");
    }
}

// The chosen group stays checked while the others are cleared. The grid keeps its title and
// binding, but every list is closed.
void TfrmModulos::moduleNotAvailableClick(QButtonGroup *chosen)
{
    closeLists();
    clearOtherGroups(chosen);
    vetra::ui::messages().info(QStringLiteral("Módulo em Desenvolvimento."), this);
    bitAtualizar->setEnabled(false);
}

void TfrmModulos::bitAtualizarClick()
{
    vetra::framework::Session &s = session();
    MainMenuHost *host = vetra::shell::mainMenuHost();
    // Both ids are read up front; checkedId is -1 when a group has nothing checked.
    // clearOtherGroups leaves at most one group checked, but the checks still give Leishmanioses
    // priority over the larval group.
    const int leishmanioses = m_groups.at(1)->checkedId();
    const int larval = m_groups.at(0)->checkedId();
    if (leishmanioses == 1) {
        // The operation menu is installed before the session values are written, and this branch
        // leaves vModulo as the session already had it.
        if (host)
            host->installOperationMenu();
        Query &q = *m_queOpeIns;
        const QString numero = q.field(QStringLiteral("NUM_IDTO_OPER")).asString();
        const QString descricao = q.field(QStringLiteral("DES_OPER")).asString();
        s.vTipoModulo = QStringLiteral("1");
        // The numbered copies (2, 3) all receive the same row values.
        s.vNumIdtoOper = s.vNumIdtoOper2 = s.vNumIdtoOper3 = numero;
        s.vDesOper = s.vDesOper2 = s.vDesOper3 = descricao;
        s.vDatInicOper = s.vDatInicOper2 = firstTen(q.field(QStringLiteral("DAT_INIC_OPER")));
        s.vDatFimOper = s.vDatFimOper2 = firstTen(q.field(QStringLiteral("DAT_FIM_OPER")));
    } else if (leishmanioses == 0) {
        Query &q = *m_queInqCan;
        const QString numero = q.field(QStringLiteral("numinca")).asString();
        const QString descricao = q.field(QStringLiteral("descinca")).asString();
        s.vTipoModulo = QStringLiteral("0");
        s.vDtInicioInca = s.vDtInicioInca2 = asDate(q.field(QStringLiteral("dtinicioinca")));
        s.vDtFimInca = s.vDtFimInca2 = asDate(q.field(QStringLiteral("dtfiminca")));
        s.vNumInca = s.vNumInca2 = s.vNumInca3 = numero;
        s.vDescInca = descricao;
        s.vNomeModulo = QStringLiteral("Inquérito Canino");
        // The title uses the dates already formatted as dd/MM/yyyy by asDate.
        s.vTituloInquerito = vetra::framework::Session::tituloInquerito(numero, descricao, s.vDtInicioInca, s.vDtFimInca);
        s.vModulo = 3;
    } else if (larval == 0) {
        Query &q = *m_quePesquisa;
        s.vModulo = 1;
        s.vNridepes = q.field(QStringLiteral("nridepes")).asString();
        s.vDsidepes = q.field(QStringLiteral("dsidepes")).asString();
        s.vDtinipes = firstTen(q.field(QStringLiteral("dtinipes")));
        s.vDtfimpes = firstTen(q.field(QStringLiteral("dtfimpes")));
    } else if (larval == 1) {
        Query &q = *m_queTratamento;
        s.vModulo = 2;
        s.vNridetra = q.field(QStringLiteral("nridetra")).asString();
        s.vDsidetra = q.field(QStringLiteral("dsidetra")).asString();
        s.vDtinitra = firstTen(q.field(QStringLiteral("dtinitra")));
        s.vDtfintra = firstTen(q.field(QStringLiteral("dtfintra")));
    }
    // Without a host, OK only writes the session and accepts.
    if (host)
        setCampaignPictures(*host);
    accept();
}

void TfrmModulos::setCampaignPictures(MainMenuHost &host)
{
    // Two passes around the menu building; the word tests are case-sensitive.
    const QString &descricao = session().vDescInca;
    // vDescInca is written only by the inquiry branch, so for other modules these tests see
    // whatever description the session already held. "ENCOLEIRAMENTO" contains "COLEIRA", so a
    // description such as "INQUERITO ENCOLEIRAMENTO" gets Encoleiramento before the menu rebuild.
    // After the rebuild it gets Leishmaniose and then Encoleiramento, and the last call wins.
    host.showCampaignPicture(descricao.contains(QLatin1String("COLEIRA")) ? MainMenuHost::CampaignPicture::Encoleiramento
                                                                           : MainMenuHost::CampaignPicture::Leishmaniose);
    host.actMontarMenu();
    if (descricao.contains(QLatin1String("INQUERITO")))
        host.showCampaignPicture(MainMenuHost::CampaignPicture::Leishmaniose);
    if (descricao.contains(QLatin1String("ENCOLEIRAMENTO")))
        host.showCampaignPicture(MainMenuHost::CampaignPicture::Encoleiramento);
}

void TfrmModulos::bitSairClick()
{
    // The lists are closed before the dialog ends, so no open query outlives the choice.
    closeLists();
    // The main window sees vSair and ends the program.
    session().vSair = true;
    reject();
}

void TfrmModulos::closeEvent(QCloseEvent *event)
{
    // Only "OK" and "Sair" end the dialog.
    event->ignore();
}
