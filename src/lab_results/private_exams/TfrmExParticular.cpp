/*
 * Edits the private exam register for the session's vNumInca: a list-and-form screen over the
 * ExameParticular table, keyed by CodExPar and numinca, with principal, euthanasia and pending
 * pages. The constructor builds the fields, binds them to the main query and to four lookup
 * queries, and then opens the lookups, the pending list and the main query. The ELISA and RIFI
 * radio buttons are bound to no column. showReadings paints them from ResultEliza and ResultRifi,
 * and actCalculaResultadoExecute turns the checked buttons into codes held in m_elisa, m_rifi and
 * m_final, which fillRecord writes back. Leaving the block, CEP or street field pads the value or
 * fills address columns through a street picker.
 */
#include "lab_results/private_exams/TfrmExParticular.h"

#include "framework/InnerWindow.h"
#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "lab_results/private_exams/TfrmExParticularLocaliza.h"
#include "lab_results/private_exams/TfrmLabParticular.h"
#include "lab_results/private_exams/TfrmLocalizaLogradouro.h"
#include "lab_results/records/private_exams/PrivateExam.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;
namespace records = vetra::lab_results;

namespace {

// makeQuery creates every query on this database alias, the lookups and the pending list included.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");

// Describes the register table to the base screen. The key is the pair CodExPar and numinca, new
// keys are numbered in CodExPar alone (see newKey), and changes are audited.
vetra::framework::ActionListScreen::Table examTable()
{
    vetra::framework::ActionListScreen::Table t;
    t.name = QStringLiteral("ExameParticular");
    t.keyColumns = {QStringLiteral("CodExPar"), QStringLiteral("numinca")};
    t.newKeyColumn = QStringLiteral("CodExPar");
    t.columns = {QStringLiteral("CodExPar"),         QStringLiteral("numinca"),       QStringLiteral("NomeCao"),
                 QStringLiteral("NomeProprietario"), QStringLiteral("DtExame"),       QStringLiteral("DtColeta"),
                 QStringLiteral("DtEntradaCCZ"),     QStringLiteral("DtEutanasia"),   QStringLiteral("MaterialColetado"),
                 QStringLiteral("TipoExame"),        QStringLiteral("CodLab"),        QStringLiteral("ResultEliza"),
                 QStringLiteral("ResultRifi"),       QStringLiteral("ResultAmostra"), QStringLiteral("nridedis"),
                 QStringLiteral("nrideaab"),         QStringLiteral("cdquactm"),      QStringLiteral("codX"),
                 QStringLiteral("codY"),             QStringLiteral("TipoLogr"),      QStringLiteral("DescLogr"),
                 QStringLiteral("NumLogr"),          QStringLiteral("CompLogr"),      QStringLiteral("Bairro"),
                 QStringLiteral("codLogr"),          QStringLiteral("CEP"),           QStringLiteral("EntidadeEutanasia"),
                 QStringLiteral("numKitRifi"),       QStringLiteral("numKitElisa")};
    // This is only the starting order. listAll switches to CodExPar alone, and New, Refresh,
    // Cancel and Delete all call listAll.
    t.orderBy = QStringLiteral("nridedis, CodExPar");
    t.audited = true;
    return t;
}

// Creates a named query on mainAlias and, when a select function is given, passes the new query to
// it. Nothing is opened here: the constructor opens the lookups later, and the pending query is
// handed to records::openPendingExams on each refresh.
std::unique_ptr<vetra::db::Query> makeQuery(const QString &objectName, void (*select)(vetra::db::Query &) = nullptr)
{
    auto q = std::make_unique<vetra::db::Query>(mainAlias);
    q->setObjectName(objectName);
    if (select)
        select(*q);
    return q;
}

// Maps an empty text to a null QVariant, so a blank code is stored as NULL rather than as an empty
// string. For example, an empty m_elisa puts NULL into ResultEliza.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// The pending query gets no select function here. Each call to actAtualizaPendenciasExecute sets
// it up and opens it.
TfrmExParticular::TfrmExParticular(QWidget *parent)
    : ActionListScreen(formTag, examTable(), parent)
    , m_qryPendencias(makeQuery(QStringLiteral("qryPendencias")))
    , m_qryDistrito(makeQuery(QStringLiteral("qryDistrito"), &records::PrivateExamLookups::districts))
    , m_qryLabParticular(makeQuery(QStringLiteral("qryLabParticular"), &records::PrivateExamLookups::laboratories))
    , m_qryArea(makeQuery(QStringLiteral("qryArea"), &records::PrivateExamLookups::areas))
    , m_qryTipoLogradouro(makeQuery(QStringLiteral("qryTipoLogradouro"), &records::PrivateExamLookups::streetTypes))
{
    setObjectName(QStringLiteral("frmExParticular"));
    setWindowTitle(QStringLiteral("036 - Exame Particular - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));
    setStatusPanel(1, session().vDescInca);

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::New)->setText(QStringLiteral("&Novo"));
    a.action(Action::Edit)->setText(QStringLiteral("&Alterar"));
    a.action(Action::Delete)->setText(QStringLiteral("&Excluir"));
    a.action(Action::Refresh)->setText(QStringLiteral("&Atualizar"));
    a.action(Action::Post)->setText(QStringLiteral("&Gravar"));
    a.action(Action::Cancel)->setText(QStringLiteral("&Cancelar"));
    actFechar()->setText(QStringLiteral("&Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    auto *actLocalizar = new QAction(QStringLiteral("&Localizar"), this);
    actLocalizar->setObjectName(QStringLiteral("actLocalizar"));
    connect(actLocalizar, &QAction::triggered, this, [this] { actLocalizarExecute(); });
    // Printing and help have nothing behind them in this screen.
    auto *actImprimir = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    auto *actAjuda = new QAction(QStringLiteral("&Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       actLocalizar, actImprimir, actAjuda, nullptr, actFechar()});

    // Owner.
    dbeCod = makeCodeEdit(QStringLiteral("dbeCod"), QStringLiteral("CodExPar"));
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("NomeProprietario"), 100);
    dblDistritos = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDistritos"));
    // The district combo lists the district lookup by Descricao and writes the chosen CodDistrito
    // into the record's nridedis.
    dblDistritos->setLookup(*m_qryDistrito, QStringLiteral("CodDistrito"), QStringLiteral("Descricao"));
    dblDistritos->bind(qryPrincipal(), QStringLiteral("nridedis"));
    dbeNomeCao = makeDbEdit(QStringLiteral("dbeNomeCao"), QStringLiteral("NomeCao"), 50);
    // The area code edit and the area name combo below are both bound to nrideaab. Typing a code
    // and picking a name change the same column, and each widget then shows the other's choice.
    dbeCodAreaCTM = makeDbEdit(QStringLiteral("dbeCodAreaCTM"), QStringLiteral("nrideaab"), 4);
    dbeCodAreaCTM->setKind(vetra::ui::DbEdit::Kind::Integer);
    dblDescricaoArea = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDescricaoArea"),
                                                           QStringLiteral("Nome da área de abrangência"));
    dblDescricaoArea->setLookup(*m_qryArea, QStringLiteral("nrideaab"), QStringLiteral("dsideaab"));
    dblDescricaoArea->bind(qryPrincipal(), QStringLiteral("nrideaab"));
    dbeQuadra = makeDbEdit(QStringLiteral("dbeQuadra"), QStringLiteral("cdquactm"), 6);
    dbeCEP = makeDbEdit(QStringLiteral("dbeCEP"), QStringLiteral("CEP"), 9);
    // The street type combo stores TIP_LOGR into TipoLogr. The street picker can later overwrite
    // this column through pickStreet.
    dblTipoLogr = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblTipoLogr"));
    dblTipoLogr->setLookup(*m_qryTipoLogradouro, QStringLiteral("TIP_LOGR"), QStringLiteral("DES_TIP_LOGR"));
    dblTipoLogr->bind(qryPrincipal(), QStringLiteral("TipoLogr"));
    dbeLogradouro = makeDbEdit(QStringLiteral("dbeLogradouro"), QStringLiteral("DescLogr"), 60);
    // The "..." button opens the street picker over the whole street list (btbLocalizaLogrClick),
    // whether or not the record is being edited.
    btbLocalizaLogr = makeButton(QStringLiteral("btbLocalizaLogr"), QStringLiteral("..."));
    btbLocalizaLogr->setAccessibleName(QStringLiteral("Localizar logradouro"));
    connect(btbLocalizaLogr, &QPushButton::clicked, this, [this] { btbLocalizaLogrClick(); });
    dbeNumLogr = makeDbEdit(QStringLiteral("dbeNumLogr"), QStringLiteral("NumLogr"), 9);
    dbeNumLogr->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeComplemento = makeDbEdit(QStringLiteral("dbeComplemento"), QStringLiteral("CompLogr"), 20);
    dbeBairro = makeDbEdit(QStringLiteral("dbeBairro"), QStringLiteral("Bairro"), 50);

    auto *owner = new QGroupBox(QStringLiteral("Dados do Proprietário"));
    auto *o = new QFormLayout(owner);
    vetra::framework::FormBuilder(o, this)
        .row(QStringLiteral("Código"), dbeCod)
        .row(QStringLiteral("Proprietário"), dbeNome)
        .row(QStringLiteral("Distrito"), dblDistritos)
        .row(QStringLiteral("Nome do cão"), dbeNomeCao);
    auto *area = new QHBoxLayout;
    area->addWidget(dbeCodAreaCTM);
    area->addWidget(dblDescricaoArea, 1);
    o->addRow(makeLabel(QStringLiteral("Área de abrangência"), dbeCodAreaCTM), area);
    vetra::framework::FormBuilder(o, this)
        .row(QStringLiteral("Quarteirão"), dbeQuadra)
        .row(QStringLiteral("CEP"), dbeCEP)
        .row(QStringLiteral("Tipo Logr."), dblTipoLogr);
    auto *street = new QHBoxLayout;
    street->addWidget(dbeLogradouro, 1);
    street->addWidget(btbLocalizaLogr);
    o->addRow(makeLabel(QStringLiteral("Logradouro"), dbeLogradouro), street);
    vetra::framework::FormBuilder(o, this)
        .row(QStringLiteral("Número"), dbeNumLogr)
        .row(QStringLiteral("Complemento"), dbeComplemento)
        .row(QStringLiteral("Bairro"), dbeBairro);

    // Laboratory.
    dblLabParticular = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblLabParticular"));
    // The laboratory combo lists NomeLab and stores CodLab. The Lab. Part. button beside it opens
    // the private laboratory register.
    dblLabParticular->setLookup(*m_qryLabParticular, QStringLiteral("CodLab"), QStringLiteral("NomeLab"));
    dblLabParticular->bind(qryPrincipal(), QStringLiteral("CodLab"));
    bmpLabParticular = makeButton(QStringLiteral("bmpLabParticular"), QStringLiteral("&Lab. Part."));
    connect(bmpLabParticular, &QPushButton::clicked, this, [this] { actLabParticularExecute(); });
    dbeDataColeta = makeDbEdit(QStringLiteral("dbeDataColeta"), QStringLiteral("DtColeta"), 0, false);
    dbeDataColeta->setKind(vetra::ui::DbEdit::Kind::Date);
    dbcMaterialColetado = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcMaterialColetado"));
    dbcMaterialColetado->addItems(records::privateExamMaterials());
    dbcMaterialColetado->bind(qryPrincipal(), QStringLiteral("MaterialColetado"));
    DBCTipoExame = makeField<vetra::ui::DbComboBox>(QStringLiteral("DBCTipoExame"));
    // The column keeps the type's text cut to its width.
    for (const QString &type : records::privateExamTypes())
        DBCTipoExame->addItem(type, type.left(20));
    DBCTipoExame->bind(qryPrincipal(), QStringLiteral("TipoExame"));

    GroupBox4 = new QGroupBox(QStringLiteral("Ensaio Imunoenzimático - ELISA"));
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    rdbElisaReag = new QRadioButton(QStringLiteral("Reagente"));
    rdbElisaReag->setObjectName(QStringLiteral("rdbElisaReag"));
    rdbElisaInd = new QRadioButton(QStringLiteral("Indeterminado"));
    rdbElisaInd->setObjectName(QStringLiteral("rdbElisaInd"));
    rdbElisaNaoReag = new QRadioButton(QStringLiteral("Não Reagente"));
    rdbElisaNaoReag->setObjectName(QStringLiteral("rdbElisaNaoReag"));
    dbeNumKitElisa = makeDbEdit(QStringLiteral("dbeNumKitElisa"), QStringLiteral("numKitElisa"), 15);
    auto *elisa = new QGridLayout(GroupBox4);
    elisa->addWidget(rdbElisaReag, 0, 0);
    elisa->addWidget(rdbElisaInd, 0, 1);
    elisa->addWidget(rdbElisaNaoReag, 0, 2);
    elisa->addWidget(makeLabel(QStringLiteral("Lote"), dbeNumKitElisa), 1, 0);
    elisa->addWidget(dbeNumKitElisa, 1, 1, 1, 2);

    GroupBox5 = new QGroupBox(QStringLiteral("Reação de Imunofluorescência Indireta - RIFI "));
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    rdbRifiReag = new QRadioButton(QStringLiteral("Reagente"));
    rdbRifiReag->setObjectName(QStringLiteral("rdbRifiReag"));
    rdbRifiInd = new QRadioButton(QStringLiteral("Indeterminado"));
    rdbRifiInd->setObjectName(QStringLiteral("rdbRifiInd"));
    rdbRifiNaoReag = new QRadioButton(QStringLiteral("Não Reagente"));
    rdbRifiNaoReag->setObjectName(QStringLiteral("rdbRifiNaoReag"));
    dbeNumKitRifi = makeDbEdit(QStringLiteral("dbeNumKitRifi"), QStringLiteral("numKitRifi"), 15);
    auto *rifi = new QGridLayout(GroupBox5);
    rifi->addWidget(rdbRifiReag, 0, 0);
    rifi->addWidget(rdbRifiInd, 0, 1);
    rifi->addWidget(rdbRifiNaoReag, 0, 2);
    rifi->addWidget(makeLabel(QStringLiteral("Lote"), dbeNumKitRifi), 1, 0);
    rifi->addWidget(dbeNumKitRifi, 1, 1, 1, 2);
    // Each click on a reading recomputes the codes at once, so ResultAmostra follows the buttons
    // while editing. Outside editing, the recompute only empties the held codes.
    for (QRadioButton *r : {rdbElisaReag, rdbElisaInd, rdbElisaNaoReag, rdbRifiReag, rdbRifiInd, rdbRifiNaoReag})
        connect(r, &QRadioButton::clicked, this, [this] { actCalculaResultadoExecute(); });
    // A press on a reading's box clears its choice while editing and computes the result again.
    for (QGroupBox *box : {GroupBox4, GroupBox5}) {
        onClick(box, [this, box] {
            if (isEditing()) {
                if (box == GroupBox4)
                    clearGroup(rdbElisaReag, rdbElisaInd, rdbElisaNaoReag);
                else
                    clearGroup(rdbRifiReag, rdbRifiInd, rdbRifiNaoReag);
            }
            // Outside editing the group keeps its checked button, and this call only empties
            // m_elisa, m_rifi and m_final.
            actCalculaResultadoExecute();
        });
    }

    auto *resultBox = new QGroupBox(QStringLiteral("Resultado:"));
    dbeResultAmostra = makeDbEdit(QStringLiteral("dbeResultAmostra"), QStringLiteral("ResultAmostra"), 2);
    dbeResultAmostra->setAccessibleName(QStringLiteral("Resultado"));
    auto *r = new QHBoxLayout(resultBox);
    r->addWidget(dbeResultAmostra);

    auto *lab = new QGroupBox(QStringLiteral("Dados do Laboratório"));
    auto *l = new QFormLayout(lab);
    auto *labRow = new QHBoxLayout;
    labRow->addWidget(dblLabParticular, 1);
    labRow->addWidget(bmpLabParticular);
    l->addRow(makeLabel(QStringLiteral("Laboratório"), dblLabParticular), labRow);
    vetra::framework::FormBuilder(l, this)
        .row(QStringLiteral("Data da coleta"), dbeDataColeta)
        .row(QStringLiteral("Material coletado"), dbcMaterialColetado)
        .row(QStringLiteral("Tipo de exame"), DBCTipoExame);
    l->addRow(GroupBox4);
    l->addRow(GroupBox5);
    l->addRow(resultBox);

    auto *principal = new QWidget;
    auto *row = new QHBoxLayout(principal);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(owner);
    row->addWidget(lab);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), principal);

    // Euthanasia.
    dbeDtEntradaCCZ = makeDbEdit(QStringLiteral("dbeDtEntradaCCZ"), QStringLiteral("DtEntradaCCZ"), 0, false);
    dbeDtEntradaCCZ->setKind(vetra::ui::DbEdit::Kind::Date);
    dbeDtEutanasia = makeDbEdit(QStringLiteral("dbeDtEutanasia"), QStringLiteral("DtEutanasia"), 0, false);
    dbeDtEutanasia->setKind(vetra::ui::DbEdit::Kind::Date);
    dbcEntidadeEutanasia = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcEntidadeEutanasia"));
    dbcEntidadeEutanasia->addItems(records::euthanasiaBodies());
    dbcEntidadeEutanasia->bind(qryPrincipal(), QStringLiteral("EntidadeEutanasia"));
    auto *euthanasia = new QWidget;
    euthanasia->setObjectName(QStringLiteral("tbsEutanasia"));
    auto *e = new QFormLayout(euthanasia);
    vetra::framework::FormBuilder(e, this)
        .row(QStringLiteral("Data de entrada no CCZ"), dbeDtEntradaCCZ)
        .row(QStringLiteral("Data da eutanásia"), dbeDtEutanasia)
        .row(QStringLiteral("Eutanásia realizada por"), dbcEntidadeEutanasia);
    pageControl()->addTab(euthanasia, QStringLiteral("Eutanásia"));

    // Pending exams.
    auto *pending = new QWidget;
    pending->setObjectName(QStringLiteral("tbsPendencias"));
    auto *p = new QVBoxLayout(pending);
    // Shows the session's vRegional; the text is set again on each pending refresh.
    lblDistrito = new QLabel(pending);
    lblDistrito->setObjectName(QStringLiteral("lblDistrito"));
    dbgPendencias = new vetra::ui::DbGrid(pending);
    dbgPendencias->setObjectName(QStringLiteral("dbgPendencias"));
    dbgPendencias->setAccessibleName(QStringLiteral("Exames pendentes"));
    dbgPendencias->setColumns({{QStringLiteral("CodExPar"), QStringLiteral("Código")},
                               {QStringLiteral("NomeCao"), QStringLiteral("Cão")},
                               {QStringLiteral("NomeProprietario"), QStringLiteral("Proprietário")},
                               {QStringLiteral("DtExame"), QStringLiteral("Data do exame")},
                               {QStringLiteral("DtColeta"), QStringLiteral("Data da coleta")},
                               {QStringLiteral("DtEntradaCCZ"), QStringLiteral("Entrada no CCZ")},
                               {QStringLiteral("DtEutanasia"), QStringLiteral("Data da eutanásia")},
                               {QStringLiteral("MaterialColetado"), QStringLiteral("Material")},
                               {QStringLiteral("TipoExame"), QStringLiteral("Tipo de exame")},
                               {QStringLiteral("ResultAmostra"), QStringLiteral("Resultado")},
                               {QStringLiteral("TipoLogr"), QStringLiteral("Tipo Logr.")},
                               {QStringLiteral("DescLogr"), QStringLiteral("Logradouro")},
                               {QStringLiteral("CompLogr"), QStringLiteral("Complemento")},
                               {QStringLiteral("Bairro"), QStringLiteral("Bairro")}});
    // The grid reads m_qryPendencias, not the main query, so moving in it does not move the record
    // shown in the fields.
    dbgPendencias->bind(*m_qryPendencias);
    p->addWidget(lblDistrito);
    p->addWidget(dbgPendencias, 1);
    pageControl()->addTab(pending, QStringLiteral("Pendências"));

    onFocusIn(dbeResultAmostra, [this] { dbeResultAmostraEnter(); });
    // Leaving the block field pads it. Leaving CEP or the street name looks the street up and
    // fills the address columns through the picker.
    onLeave(dbeQuadra, [this] {
        dbeQuadraExit();
        return true;
    });
    onLeave(dbeCEP, [this] {
        dbeCEPExit();
        return true;
    });
    onLeave(dbeLogradouro, [this] {
        dbeLogradouroExit();
        return true;
    });

    vetra::db::Query &q = qryPrincipal();
    // Because the reading buttons are bound to no column, they are repainted from the current row
    // on open and on each scroll.
    connect(&q, &vetra::db::Query::afterOpen, this, [this] { showReadings(); });
    connect(&q, &vetra::db::Query::afterScroll, this, [this] { showReadings(); });
    connect(&q, &vetra::db::Query::stateChanged, this, [this](vetra::db::Query::State s) {
        // A new record starts with no reading; an edit keeps the buttons as shown.
        if (s != vetra::db::Query::State::Edit)
            showReadings();
    });
    resize(980, 600);

    // The lookups are opened before the main query's reopen, so the combos have their lists when
    // the first row is shown. The pending list is opened next, with the session's vNumInca and
    // vRegional.
    m_qryDistrito->open();
    m_qryLabParticular->open();
    m_qryArea->open();
    m_qryTipoLogradouro->open();
    actAtualizaPendenciasExecute();
    reopen();
}

TfrmExParticular::~TfrmExParticular() = default;

QWidget *TfrmExParticular::firstField() const
{
    return dbeNome;
}

// Limits the list to rows of the session's vNumInca, bound as an integer parameter; toInt gives 0
// if vNumInca is not a number. When m_onlyPending is set, the list also keeps only rows whose
// DtEutanasia is null.
void TfrmExParticular::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << QStringLiteral("numinca = :pnuminca");
    params.insert(QStringLiteral("pnuminca"), session().vNumInca.toInt());
    if (m_onlyPending)
        conditions << QStringLiteral("DtEutanasia is null");
}

// Drops the pending-only filter and orders by CodExPar alone. It only changes settings and does
// not reload the query; reopenAll follows it with reopen.
void TfrmExParticular::listAll()
{
    m_onlyPending = false;
    setOrderBy(QStringLiteral("CodExPar"));
}

// Cancelling first discards unsaved changes to the current record before the full list is loaded
// again.
void TfrmExParticular::reopenAll()
{
    qryPrincipal().cancel();
    listAll();
    reopen();
}

// New, Refresh and Cancel each widen the list back to all rows before the base action runs.
void TfrmExParticular::actNovoExecute()
{
    listAll();
    ActionListScreen::actNovoExecute();
}

// The pending page is reloaded as well, since the base refresh knows only the main query.
void TfrmExParticular::actAtualizarExecute()
{
    listAll();
    ActionListScreen::actAtualizarExecute();
    actAtualizaPendenciasExecute();
}

void TfrmExParticular::actCancelarExecute()
{
    listAll();
    ActionListScreen::actCancelarExecute();
}

// With no listed row there is nothing to delete, so the list is just reopened under listAll's
// settings. For example, an empty pending-only list turns into the full list of the vNumInca
// instead of a delete.
void TfrmExParticular::actExcluirExecute()
{
    listAll();
    if (qryPrincipal().isEmpty()) {
        reopen();
        return;
    }
    ActionListScreen::actExcluirExecute();
}

// The find dialog receives this screen by reference and runs modally. This method does nothing
// with the dialog's outcome.
void TfrmExParticular::actLocalizarExecute()
{
    TfrmExParticularLocaliza dialog(*this, this);
    dialog.exec();
}

// Opens the private laboratory register (010) modally inside runInnerWindow, from the Lab. Part.
// button.
void TfrmExParticular::actLabParticularExecute()
{
    TfrmLabParticular labs(this);
    vetra::framework::runInnerWindow(this, [&] { labs.exec(); });
}

// Reloads the pending list for the session's vNumInca and vRegional and labels the page with
// vRegional. It runs at start, after Refresh and after each save.
void TfrmExParticular::actAtualizaPendenciasExecute()
{
    records::openPendingExams(*m_qryPendencias, session().vNumInca.toInt(), session().vRegional);
    lblDistrito->setText(session().vRegional);
}

// row is true when there is a record to read: the query is open and is either editing or has rows.
// Each group is cleared first, then RE, IN or NR checks one button; any other code, a blank or no
// row leaves all three unchecked. For example, ResultEliza "IN " trims to IN and checks
// Indeterminado.
void TfrmExParticular::showReadings()
{
    vetra::db::Query &q = qryPrincipal();
    const bool row = q.isOpen() && (q.isEditing() || !q.isEmpty());
    const auto show = [&](const QString &column, QRadioButton *reag, QRadioButton *ind, QRadioButton *naoReag) {
        clearGroup(reag, ind, naoReag);
        const QString code = row ? q.field(column).asString().trimmed() : QString();
        if (code == QLatin1String("RE"))
            reag->setChecked(true);
        else if (code == QLatin1String("IN"))
            ind->setChecked(true);
        else if (code == QLatin1String("NR"))
            naoReag->setChecked(true);
    };
    show(QStringLiteral("ResultEliza"), rdbElisaReag, rdbElisaInd, rdbElisaNaoReag);
    show(QStringLiteral("ResultRifi"), rdbRifiReag, rdbRifiInd, rdbRifiNaoReag);
}

// A checked auto-exclusive radio button cannot be unchecked on its own in Qt. Exclusivity is
// therefore switched off around setChecked(false) and back on afterwards, which is the only way a
// group can show no reading.
void TfrmExParticular::clearGroup(QRadioButton *a, QRadioButton *b, QRadioButton *c)
{
    for (QRadioButton *r : {a, b, c}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// Returns true if any of the six buttons in either group is checked. dbeResultAmostraEnter uses
// this to decide whether the result is computed or typed.
bool TfrmExParticular::anyReadingChecked() const
{
    for (const QRadioButton *r : {rdbElisaReag, rdbElisaInd, rdbElisaNaoReag, rdbRifiReag, rdbRifiInd, rdbRifiNaoReag}) {
        if (r->isChecked())
            return true;
    }
    return false;
}

// The held codes are emptied first. Outside editing, or when takesTypedResult accepts the exam
// type, m_elisa and m_rifi stay empty, fillRecord then stores NULL in ResultEliza and ResultRifi,
// and ResultAmostra keeps what was typed. Otherwise each group's buttons give a code through
// privateReadingCode, privateExamResult combines the two codes, and the combined result goes into
// ResultAmostra, or NULL when it is empty.
void TfrmExParticular::actCalculaResultadoExecute()
{
    m_elisa.clear();
    m_rifi.clear();
    m_final.clear();
    if (!isEditing())
        return;
    vetra::db::Query &q = qryPrincipal();
    if (records::takesTypedResult(q.field(QStringLiteral("TipoExame")).asString()))
        return;
    m_elisa = records::privateReadingCode(rdbElisaReag->isChecked(), rdbElisaInd->isChecked(),
                                          rdbElisaNaoReag->isChecked());
    m_rifi = records::privateReadingCode(rdbRifiReag->isChecked(), rdbRifiInd->isChecked(), rdbRifiNaoReag->isChecked());
    m_final = records::privateExamResult(m_elisa, m_rifi);
    q.field(QStringLiteral("ResultAmostra")).setValue(orNull(m_final));
}

// On entry, the result field becomes read-only and grey when any reading is checked, since the
// readings then decide the result. With no reading checked it takes the application's normal base
// colour and can be typed into.
void TfrmExParticular::dbeResultAmostraEnter()
{
    const bool computed = anyReadingChecked();
    dbeResultAmostra->link().setReadOnly(computed);
    QPalette pal = dbeResultAmostra->palette();
    pal.setColor(QPalette::Base,
                 computed ? QColor(Qt::lightGray) : QApplication::palette(dbeResultAmostra).color(QPalette::Base));
    dbeResultAmostra->setPalette(pal);
}

// Writes back only when privateExamBlock changes the text, so leaving an unchanged block leaves
// the record untouched. An empty padded value is stored as NULL through setValue.
void TfrmExParticular::dbeQuadraExit()
{
    if (!isEditing())
        return;
    const QString typed = dbeQuadra->text();
    const QString padded = records::privateExamBlock(typed);
    if (padded != typed)
        setValue(QStringLiteral("cdquactm"), padded);
}

// Writes only while editing. A null value or an empty string becomes NULL, so clearing a field
// never stores an empty string; for example, ("Bairro", "") stores NULL.
void TfrmExParticular::setValue(const QString &column, const QVariant &value)
{
    if (!isEditing())
        return;
    const bool blank = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    qryPrincipal().field(column).setValue(blank ? QVariant() : value);
}

// Runs the picker and then, only if the record is still being edited, copies each listed
// StreetHandBack member into its column through setValue. When handBack() is empty, every listed
// column is set to NULL.
void TfrmExParticular::pickStreet(TfrmLocalizaLogradouro &picker, const QList<StreetValue> &copy)
{
    picker.exec();
    if (!isEditing())
        return;
    const std::optional<vetra::registers::StreetHandBack> &street = picker.handBack();
    for (const auto &[recordColumn, value] : copy)
        setValue(recordColumn, street ? QVariant((*street).*value) : QVariant());
}

// Nothing happens outside editing or for a blank CEP. If postalCodeNumber cannot read the CEP, or
// byPostalCode finds no street for it, the "CEP não encontrado!" notice is shown and the address
// is left alone. Otherwise the picker copies type, name and neighbourhood, but not the CEP already
// typed.
void TfrmExParticular::dbeCEPExit()
{
    const QString typed = dbeCEP->text().trimmed();
    if (!isEditing() || typed.isEmpty())
        return;
    const std::optional<qint64> code = records::postalCodeNumber(typed);
    TfrmLocalizaLogradouro picker(this);
    if (!code || !records::PrivateExamStreets::byPostalCode(picker.streets(), *code)) {
        info(QStringLiteral("CEP não encontrado!"));
        return;
    }
    pickStreet(picker, streetWithoutPostalCode());
}

// When PrivateExamStreets::named succeeds, the field stays as typed and no picker is shown.
// Otherwise the picker lists streets whose name starts with the text, and the chosen street's CEP
// is copied too.
void TfrmExParticular::dbeLogradouroExit()
{
    const QString typed = dbeLogradouro->text().trimmed();
    if (!isEditing() || typed.isEmpty())
        return;
    TfrmLocalizaLogradouro picker(this);
    if (records::PrivateExamStreets::named(picker.streets(), typed))
        return;
    records::PrivateExamStreets::nameStartsWith(picker.streets(), typed);
    QList<StreetValue> copy = streetWithoutPostalCode();
    copy.append({QStringLiteral("CEP"), &vetra::registers::StreetHandBack::postalCode});
    pickStreet(picker, copy);
}

// Unlike the exit handlers, this runs whether or not the record is being edited. pickStreet then
// copies nothing outside editing.
void TfrmExParticular::btbLocalizaLogrClick()
{
    TfrmLocalizaLogradouro picker(this);
    records::PrivateExamStreets::all(picker.streets());
    // The whole list has no postal codes: the street is copied as the name look-up copies it.
    pickStreet(picker, streetWithoutPostalCode());
}

// Pairs each record column with the StreetHandBack member copied into it. The name look-up appends
// CEP to this list because its streets carry postal codes.
QList<TfrmExParticular::StreetValue> TfrmExParticular::streetWithoutPostalCode()
{
    return {{QStringLiteral("TipoLogr"), &vetra::registers::StreetHandBack::type},
            {QStringLiteral("DescLogr"), &vetra::registers::StreetHandBack::name},
            {QStringLiteral("Bairro"), &vetra::registers::StreetHandBack::neighbourhood}};
}

// Outside editing, Save does nothing. Otherwise the result is recomputed just before the base
// save, so the codes that fillRecord writes match the buttons at the moment of saving.
void TfrmExParticular::actGravarExecute()
{
    if (!isEditing())
        return;
    actCalculaResultadoExecute();
    ActionListScreen::actGravarExecute();
}

// A blank block passes. Otherwise blockInArea must find the block in the record's nrideaab on the
// same database; if it does not, the error is shown, focus moves to the block field and false is
// returned.
bool TfrmExParticular::checkRecord()
{
    vetra::db::Query &q = qryPrincipal();
    const QString block = q.field(QStringLiteral("cdquactm")).asString().trimmed();
    if (block.isEmpty())
        return true;
    if (records::blockInArea(q.database(), block, q.field(QStringLiteral("nrideaab")).asVariant()))
        return true;
    vetra::ui::messages().error(QStringLiteral("O quarteirão não pertence a área de abrangências!"), this);
    vetra::ui::focusField(dbeQuadra);
    return false;
}

// Both arguments are ignored. Each call stamps numinca from the session, stores the held ELISA and
// RIFI codes (NULL when empty), and rewrites CEP through storedPostalCode, storing NULL when that
// gives an empty text.
void TfrmExParticular::fillRecord(bool, const QDateTime &)
{
    vetra::db::Query &q = qryPrincipal();
    q.field(QStringLiteral("numinca")).setValue(session().vNumInca.toInt());
    q.field(QStringLiteral("ResultEliza")).setValue(orNull(m_elisa));
    q.field(QStringLiteral("ResultRifi")).setValue(orNull(m_rifi));
    q.field(QStringLiteral("CEP")).setValue(orNull(records::storedPostalCode(q.field(QStringLiteral("CEP")).asString())));
}

// The next CodExPar is one above the highest for the session's vNumInca, so codes are counted per
// vNumInca value. For example, a highest code of 41 gives 42.
qint64 TfrmExParticular::newKey()
{
    return records::highestPrivateExamCode(qryPrincipal().database(), session().vNumInca.toInt()) + 1;
}

// The numbering scope is the same single vNumInca value that newKey counts within.
QVariantList TfrmExParticular::numberingScope()
{
    return {session().vNumInca.toInt()};
}

// After the base handling, the pending list is reloaded so that it reflects the saved record.
void TfrmExParticular::afterSave(bool inserted)
{
    ActionListScreen::afterSave(inserted);
    actAtualizaPendenciasExecute();
}

// A click on a reading box and the focus coming into the result are no key and no leaving.
