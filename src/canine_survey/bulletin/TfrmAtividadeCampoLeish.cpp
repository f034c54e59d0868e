#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"

#include "canine_survey/bulletin/BulletinChoice.h"
#include "canine_survey/bulletin/DeliveryQuestion.h"
#include "canine_survey/bulletin/FieldExamGroup.h"
#include "canine_survey/bulletin/SampleAddressLookups.h"
#include "canine_survey/bulletin_parts/CategoryChoice.h"
#include "canine_survey/bulletin_parts/HeaderValues.h"
#include "canine_survey/records/bulletin/BulletinCategories.h"
#include "canine_survey/records/bulletin/BulletinProtocol.h"
#include "canine_survey/records/bulletin/BulletinRelease.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/bulletin/FieldBulletin.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"
#include "shell/records/StaffAccounts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using vetra::canine_survey::blank;
using vetra::canine_survey::BulletinCategories;
using vetra::canine_survey::BulletinHeader;
using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::CategoryChoice;
using vetra::canine_survey::dayOf;
using vetra::canine_survey::DeliveryChange;
using vetra::canine_survey::FieldBulletin;
using vetra::canine_survey::HeaderLists;
using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Every column of the bulletin. The laboratory's columns and the first save's stamp are never
// written back by a change, so a protocol or reception that lands while the header is altered
// stays; a protocol leaves only through BulletinProtocol.
vetra::framework::MasterDetailScreen::Table bulletinTable()
{
    const QStringList keys{QStringLiteral("numinca"), QStringLiteral("numdistrito"), QStringLiteral("numboletim")};
    vetra::framework::MasterDetailScreen::Table t;
    t.name = QStringLiteral("zk740041");
    t.keyColumns = keys;
    t.columns = QStringList{QStringLiteral("numboletim"),   QStringLiteral("numdistrito"), QStringLiteral("numinca"),
                            QStringLiteral("dtdigboletim"), QStringLiteral("nrideaab"),    QStringLiteral("dtcoleta"),
                            QStringLiteral("dtentrega"),    QStringLiteral("cdauxsandig"), QStringLiteral("cdauxsan1"),
                            QStringLiteral("cdauxsan2"),    QStringLiteral("cdauxsan3"),   QStringLiteral("nridesep"),
                            QStringLiteral("catboletim"),   QStringLiteral("numsuperv"),   QStringLiteral("tipomat"),
                            QStringLiteral("sitboletim"),   QStringLiteral("numproto"),    QStringLiteral("codlab"),
                            QStringLiteral("emirelat"),     QStringLiteral("RaioCensitario"), QStringLiteral("id_catboletim")};
    t.orderBy = QStringLiteral("numboletim");
    t.insertOnly = QStringList{QStringLiteral("dtdigboletim"), QStringLiteral("cdauxsandig"), QStringLiteral("numproto"),
                               QStringLiteral("codlab"),       QStringLiteral("emirelat"),    QStringLiteral("id_catboletim")};
    return t;
}

namespace text {
const QString success = QStringLiteral("Operação realizada com sucesso!");
const QString deleteFailed = QStringLiteral("Um erro ocorreu durante a exclusão do boletim!");
} // namespace text

} // namespace

TfrmAtividadeCampoLeish::TfrmAtividadeCampoLeish(QWidget *parent)
    : MasterDetailScreen(formTag, bulletinTable(), parent)
{
    setObjectName(QStringLiteral("frmAtividadeCampoLeish"));
    setWindowTitle(QStringLiteral("030 - Atividade de campo leishmaniose."));
    qryPrincipal().setObjectName(QStringLiteral("qryBoletim"));

    useControlShortcuts();
    datasetActions().useActionListNames();

    actExportar = new QAction(QStringLiteral("Exportar dados..."), this);
    actExportar->setObjectName(QStringLiteral("actExportar"));
    connect(actExportar, &QAction::triggered, this, [this] {
        // nothing is written
        vetra::ui::askSaveFile(this, {QStringLiteral("SaveDialog1"), QStringLiteral("Exportar dados"),
                                      vetra::os::exportFolder()});
    });
    actPesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    actPesquisar->setObjectName(QStringLiteral("actPesquisar"));
    actPesquisar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actPesquisar, &QAction::triggered, this, &TfrmAtividadeCampoLeish::actPesquisarExecute);
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    buildLayout();

    connect(&qryPrincipal(), &Query::afterScroll, this, &TfrmAtividadeCampoLeish::qryBoletimAfterScroll);
    connect(&qryPrincipal(), &Query::stateChanged, this, &TfrmAtividadeCampoLeish::stateChanged);

    openLists();
    // No bulletin until the user searches, refreshes or starts one.
    reopenEmpty();
    stateChanged();
}

TfrmAtividadeCampoLeish::~TfrmAtividadeCampoLeish() = default;

// ---- Layout ---------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::buildLayout()
{
    Query &q = qryPrincipal();
    using Kind = vetra::ui::DbEdit::Kind;
    auto edit = [&](const char *name, const char *field, Kind kind = Kind::Integer) {
        auto *e = makeField<vetra::ui::DbEdit>(QString::fromLatin1(name));
        e->setKind(kind);
        if (kind == Kind::Date)
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->bind(q, QString::fromLatin1(field));
        return e;
    };
    auto combo = [&](HeaderLists::List list, const char *name) {
        return m_lists.combo(list, this, QString::fromLatin1(name), q);
    };

    dbeBoletim = edit("dbeBoletim", "numboletim");
    dbeCodArea = edit("dbeCodArea", "nrideaab");
    dblDesc_area = combo(HeaderLists::Area, "dblDesc_area");
    dblDesc_area->setAccessibleName(QStringLiteral("Nome da área"));
    cbbCategoria = makeField<QComboBox>(QStringLiteral("cbbCategoria"));
    connect(cbbCategoria, &QComboBox::currentIndexChanged, this, &TfrmAtividadeCampoLeish::controleCodCategoria);
    dbeCodCategoria = edit("dbeCodCategoria", "RaioCensitario");
    dblMeterialColetado = combo(HeaderLists::Material, "dblMeterialColetado");
    dbeDataColeta = edit("dbeDataColeta", "dtcoleta", Kind::Date);
    dbeDataEntrega = edit("dbeDataEntrega", "dtentrega", Kind::Date);
    // Each exit decides itself where the focus goes.
    onLeave(dbeBoletim, [this] { dbeBoletimExit(); return true; });
    onLeave(dbeDataColeta, [this] { dbeDataColetaExit(); return true; });
    onLeave(dbeDataEntrega, [this] { dbeDataEntregaExit(); return true; });
    onLeave(dbeCodCategoria, [this] { dbeCodCategoriaExit(); return true; });
    dbeSemanaEpidemiologica = edit("dbeSemanaEpidemiologica", "nridesep", Kind::Text);
    dbeSemanaEpidemiologica->link().setReadOnly(true);
    dbeSemanaEpidemiologica->setFocusPolicy(Qt::NoFocus);
    {
        QPalette pal = dbeSemanaEpidemiologica->palette();
        pal.setColor(QPalette::Base, QColor(Qt::lightGray));
        dbeSemanaEpidemiologica->setPalette(pal);
    }
    dbeCodACE1 = edit("dbeCodACE1", "cdauxsan1");
    dblNome_ACE1 = combo(HeaderLists::Agent1, "dblNome_ACE1");
    dbeCodACE2 = edit("dbeCodACE2", "cdauxsan2");
    dblNome_ACE2 = combo(HeaderLists::Agent2, "dblNome_ACE2");
    dbeCodACE3 = edit("dbeCodACE3", "cdauxsan3");
    dblNome_ACE3 = combo(HeaderLists::Agent3, "dblNome_ACE3");
    SpeedButton2 = makeField<QToolButton>(QStringLiteral("SpeedButton2"), QStringLiteral("Limpar agente 3"));
    SpeedButton2->setText(QStringLiteral("X"));
    SpeedButton2->setToolTip(QStringLiteral("Limpa os campo de código e nome do ACE 3."));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmAtividadeCampoLeish::SpeedButton2Click);
    dbeCod_Encarregado = edit("dbeCod_Encarregado", "numsuperv");
    dblNome_encarregado = combo(HeaderLists::Leader, "dblNome_encarregado");
    for (QWidget *names : std::initializer_list<QWidget *>{dblNome_ACE1, dblNome_ACE2, dblNome_ACE3, dblNome_encarregado})
        names->setAccessibleName(QStringLiteral("Nome"));
    cbbSitBoletim = makeField<QComboBox>(QStringLiteral("cbbSitBoletim"));
    cbbSitBoletim->addItems({QStringLiteral("0 - Trabalhado"), QStringLiteral("1 - Não Trabalhado")});
    bmpGravarBoletimDiario = makeButton(QStringLiteral("bmpGravarBoletimDiario"), QStringLiteral("&Gravar"));
    connect(bmpGravarBoletimDiario, &QPushButton::clicked, this,
            [this] { datasetActions().action(Action::Post)->trigger(); });

    // The header page: its tool bar, then the fields.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *pageLayout = new QVBoxLayout(TabSheet1);
    screenLayout()->removeWidget(toolBar());
    pageLayout->addWidget(toolBar());
    const vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, actExportar,
                       actPesquisar, actFechar()});

    auto *grid = new QGridLayout;
    pageLayout->addLayout(grid);
    vetra::framework::FormBuilder rows(grid, this);
    rows.row({{QStringLiteral("Boletim:"), dbeBoletim}});
    rows.row({{QStringLiteral("Área abrang.:"), dbeCodArea}, {dblDesc_area, 2}});
    rows.row({{QStringLiteral("Categoria:"), cbbCategoria, 2},
              {QStringLiteral("Código:"), dbeCodCategoria, 1, QStringLiteral("lblCodCategoria")}});
    rows.row({{QStringLiteral("1º Mat. biológico:"), dblMeterialColetado, 2}});
    rows.row({{QStringLiteral("Data coleta:"), dbeDataColeta, 1, QStringLiteral("lblDataColeta")}});
    rows.row({{QStringLiteral("Previsão de Entrega:"), dbeDataEntrega}});
    rows.row({{QStringLiteral("Sem. Epid.:"), dbeSemanaEpidemiologica}});
    rows.row({{QStringLiteral("Agente 1:"), dbeCodACE1}, {dblNome_ACE1, 2}});
    rows.row({{QStringLiteral("Agente 2:"), dbeCodACE2}, {dblNome_ACE2, 2}});
    rows.row({{QStringLiteral("Agente 3:"), dbeCodACE3}, dblNome_ACE3, SpeedButton2});
    rows.row({{QStringLiteral("Encarreg./ACE II:"), dbeCod_Encarregado}, {dblNome_encarregado, 2}});
    rows.row({{QStringLiteral("Situação do boletim:"), cbbSitBoletim, 2}});
    lblCodCategoria = rows.labelOf(dbeCodCategoria);
    lblDataColeta = rows.labelOf(dbeDataColeta);
    m_category = std::make_unique<CategoryChoice>(cbbCategoria, lblCodCategoria, dbeCodCategoria);
    rows.labelOf(cbbSitBoletim)->hide();
    cbbSitBoletim->hide();
    grid->setColumnStretch(2, 1);
    pageLayout->addStretch(1);
    pageLayout->addWidget(bmpGravarBoletimDiario, 0, Qt::AlignRight);

    // Tab order as the fields stand; the delivery date is the ninth stop.
    vetra::framework::FormBuilder::tabOrder({dbeBoletim, dbeCodArea, dblDesc_area, cbbCategoria, dbeCodCategoria,
                                             dblMeterialColetado, dbeDataColeta, dbeDataEntrega, dbeCodACE1, dblNome_ACE1,
                                             dbeCodACE2, dblNome_ACE2, dbeCodACE3, dblNome_ACE3, dbeCod_Encarregado,
                                             dblNome_encarregado});

    pageControl()->addTab(TabSheet1, QStringLiteral("&Boletim diário"));

    QStatusBar *bar = createStatusBar(QStringLiteral("StatusBar1"), 2);
    TabSheet2 = new vetra::canine_survey::SampleEntryPage(q.database(), session(), [this] { return header(); }, bar);
    pageControl()->addTab(TabSheet2, QStringLiteral("&Atividade de campo"));
    // The exam group shows for every district; only those that type exams in the field get it enabled.
    auto *exam = new vetra::canine_survey::FieldExamGroup(q.database(), session(), TabSheet2);
    TabSheet2->attachExamPart(exam, exam);
    new vetra::canine_survey::SampleAddressLookups(q.database(), session(), TabSheet2->addressFields(), this);
    connect(TabSheet2, &vetra::canine_survey::SampleEntryPage::nextBulletinRequested, this,
            &TfrmAtividadeCampoLeish::nextBulletin);
    screenLayout()->addWidget(bar);
    pageControl()->setCurrentIndex(0);
    resize(900, 640);
}

void TfrmAtividadeCampoLeish::openLists()
{
    m_lists.open(userDistrict(), isCentral());
    // The category list, once, by the inquiry's type and the user's level.
    std::optional<QStringList> items;
    try {
        items = BulletinCategories::load(qryPrincipal().database(), inquiry(), session().vNridedis.trimmed());
    } catch (const std::exception &) {
    }
    if (!items)
        messages().info(BulletinCategories::loadFailed(), this);
    m_category->setItems(items.value_or(QStringList()));
    m_lists.showMaterials(false, userDistrict());
}

// ---- Session ----------------------------------------------------------------------------------------

bool TfrmAtividadeCampoLeish::isCentral() const
{
    return session().vNridedis.trimmed() == QLatin1String("0");
}

int TfrmAtividadeCampoLeish::userDistrict() const
{
    return session().vNridedis.trimmed().toInt();
}

int TfrmAtividadeCampoLeish::inquiry() const
{
    return session().vNumInca.trimmed().toInt();
}

BulletinKey TfrmAtividadeCampoLeish::storedKey() const
{
    auto &q = const_cast<TfrmAtividadeCampoLeish *>(this)->qryPrincipal();
    BulletinKey key{inquiry(), userDistrict(), 0};
    if (!q.isOpen() || q.row() < 0 || q.state() == Query::State::Insert)
        return key;
    key.numinca = q.value(q.row(), q.fieldIndex(QStringLiteral("numinca"))).toInt();
    key.numdistrito = q.value(q.row(), q.fieldIndex(QStringLiteral("numdistrito"))).toInt();
    key.numboletim = q.value(q.row(), q.fieldIndex(QStringLiteral("numboletim"))).toInt();
    return key;
}

BulletinHeader TfrmAtividadeCampoLeish::header()
{
    BulletinHeader h;
    h.key = storedKey();
    Query &q = qryPrincipal();
    if (!q.isOpen() || (q.row() < 0 && !q.isEditing()))
        return h;
    const auto value = [&](const char *name) { return q.field(QString::fromLatin1(name)).asVariant(); };
    h.leader = value("numsuperv");
    h.leaderName = h.leader.isNull() ? QString() : dblNome_encarregado->currentText();
    h.collection = dayOf(value("dtcoleta"));
    h.category = m_category->chosen();
    h.material = value("tipomat");
    h.area = value("nrideaab");
    return h;
}

void TfrmAtividadeCampoLeish::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    // Never another inquiry's or another district's bulletins.
    conditions << QStringLiteral("numinca = :pnuminca") << QStringLiteral("numdistrito = :pnumdistrito");
    params.insert(QStringLiteral("pnuminca"), inquiry());
    params.insert(QStringLiteral("pnumdistrito"), userDistrict());
}

// ---- Categories -------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::controleCodCategoria()
{
    const QString category = m_category->chosen();
    const vetra::canine_survey::CategoryFieldRules rules = BulletinCategories::rules(category);
    Query &q = qryPrincipal();

    m_lists.showMaterials(rules.onlyNoMaterial, userDistrict());
    dblMeterialColetado->setFocusPolicy(rules.onlyNoMaterial ? Qt::NoFocus : Qt::StrongFocus);
    if (rules.onlyNoMaterial && isEditing())
        q.field(QStringLiteral("tipomat")).setValue(BulletinCategories::noMaterial);

    lblDataColeta->setText(rules.dateLabel);
    dbeDataEntrega->link().setReadOnly(!rules.deliveryDateTyped);
    dbeDataEntrega->setEnabled(rules.deliveryDateTyped);
    // A collar exchange is delivered the day it is typed.
    if (!rules.deliveryDateTyped && isEditing())
        q.field(QStringLiteral("dtentrega")).setValue(QDate::currentDate());

    m_category->showCode(CategoryChoice::fieldCaption(category));
}

// ---- Moving between bulletins -----------------------------------------------------------------------

void TfrmAtividadeCampoLeish::qryBoletimAfterScroll()
{
    if (m_saving)
        return;
    Query &q = qryPrincipal();
    const bool onRow = q.isOpen() && (q.row() >= 0 || q.isEditing());
    m_category->select(onRow ? q.field(QStringLiteral("catboletim")).asString().trimmed() : QString());
    try {
        controleCodCategoria();
    } catch (const std::exception &) {
        // The field rules are a convenience; the bulletin is shown all the same.
    }
    TabSheet2->showBulletin();
}

void TfrmAtividadeCampoLeish::stateChanged()
{
    const Query::State state = qryPrincipal().state();
    // The number is the key: typed once, for a new bulletin.
    dbeBoletim->link().setReadOnly(state != Query::State::Insert);
    cbbCategoria->setEnabled(state == Query::State::Insert || state == Query::State::Edit);
}

void TfrmAtividadeCampoLeish::showBulletin(const BulletinKey &key)
{
    qryPrincipal().cancel();
    m_detachProtocol = false;
    m_filter = {QStringLiteral("numboletim = :pnumboletim"), {{QStringLiteral("pnumboletim"), key.numboletim}}};
    reopen(m_filter);
}

// ---- Actions ----------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::actNovoExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    m_detachProtocol = false;
    TabSheet2->clear();
    pageControl()->setCurrentIndex(0);
    q.append();
    m_category->select(QString());
    controleCodCategoria();
    dbeBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmAtividadeCampoLeish::actAlterarExecute()
{
    Query &q = qryPrincipal();
    const BulletinKey key = storedKey();
    if (key.numboletim == 0) {
        messages().info(QStringLiteral("Localise a registro a ser alterado."), this);
        actPesquisarExecute();
        return;
    }
    const auto decision = vetra::canine_survey::BulletinRelease::check(q.database(), key);
    if (!decision.allowed()) {
        messages().info(decision.message(), this);
        return;
    }
    m_detachProtocol = false;
    q.edit();
    dbeCodArea->setFocus(Qt::OtherFocusReason);
}

void TfrmAtividadeCampoLeish::actExcluirExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    const BulletinKey key = storedKey();
    if (key.numinca == 0 || key.numboletim == 0) {
        messages().info(QStringLiteral("Falta informação para a exclusão deste boletim.\rOperação cancelada."), this);
        return;
    }
    const QVariant numproto = q.value(q.row(), q.fieldIndex(QStringLiteral("numproto")));
    if (!blank(numproto)) {
        messages().info(QStringLiteral("Boletim protocolado não pode ser excluído.\rProtocolo: ") + numproto.toString()
                            + QStringLiteral("  Boletim: ") + QString::number(key.numboletim),
                        this);
        return;
    }
    if (!messages().confirm(QStringLiteral("O boletim será excluído definitivamente!\rDeseja continuar?"), this))
        return;
    const vetra::canine_survey::DeletionOutcome outcome = vetra::canine_survey::SampleDeletion::deleteBulletin(
        q.database(), key, vetra::canine_survey::DeletionActor::fromSession());
    if (!outcome.deleted) {
        messages().info(text::deleteFailed, this);
        return;
    }
    reopen(m_filter);
    messages().info(text::success, this);
}

void TfrmAtividadeCampoLeish::actAtualizarExecute()
{
    try {
        controleCodCategoria();
    } catch (const std::exception &) {
    }
    qryPrincipal().cancel();
    m_detachProtocol = false;
    m_filter = {};
    reopen(m_filter);
}

void TfrmAtividadeCampoLeish::actCancelarExecute()
{
    qryPrincipal().cancel();
    m_detachProtocol = false;
    m_category->select(QString());
}

bool TfrmAtividadeCampoLeish::mayDropPending()
{
    return messages().question(
               QStringLiteral("O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, this)
        == QMessageBox::Ok;
}

void TfrmAtividadeCampoLeish::actPesquisarExecute()
{
    std::optional<BulletinKey> chosen;
    const vetra::canine_survey::BulletinChoice choice{[&chosen](const BulletinKey &key) { chosen = key; }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesq_AtividadeCampoLeish"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, choice); });
    if (chosen)
        showBulletin(*chosen);
}

void TfrmAtividadeCampoLeish::SpeedButton2Click()
{
    if (!isEditing()) {
        messages().info(QStringLiteral("Para limpar o campo do terceiro ACE o registro deve estar no modo de inserção ou "
                                       "alteração."),
                        this);
        return;
    }
    qryPrincipal().field(QStringLiteral("cdauxsan3")).setNull();
}

// ---- Exits ------------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::dbeBoletimExit()
{
    Query &q = qryPrincipal();
    if (q.state() != Query::State::Insert)
        return;
    bool isNumber = false;
    const int number = dbeBoletim->text().trimmed().toInt(&isNumber);
    if (!isNumber) // empty, or a conversion message at Gravar
        return;
    const bool taken = FieldBulletin::numberTaken(q.database(), {inquiry(), userDistrict(), number});
    if (taken)
        refuse(dbeBoletim, QStringLiteral("Boletim já cadastrado!"), Refusal::Warning);
}

bool TfrmAtividadeCampoLeish::typedDateValid(vetra::ui::DbEdit *edit)
{
    if (edit->link().isReadOnly())
        return true;
    try {
        edit->typedValue();
        return true;
    } catch (const vetra::ui::ConversionError &) {
        return refuse(edit, QStringLiteral("Data invalida!"), Refusal::Warning);
    }
}

void TfrmAtividadeCampoLeish::dbeDataColetaExit()
{
    if (!typedDateValid(dbeDataColeta) || !isEditing())
        return;
    Query &q = qryPrincipal();
    try {
        const QDate collection = dayOf(q.field(QStringLiteral("dtcoleta")).asVariant());
        q.field(QStringLiteral("nridesep")).setValue(FieldBulletin::weekOf(q.database(), collection));
        if (!collection.isValid())
            return;
        const bool inCycle = FieldBulletin::inInquiryCycle(q.database(), inquiry(), collection);
        if (!inCycle)
            refuse(dbeDataColeta, QStringLiteral("Data fora do ciclo do inquérito canino!"));
    } catch (const std::exception &) {
        // The rules of the dates never stop the typing.
    }
}

void TfrmAtividadeCampoLeish::dbeDataEntregaExit()
{
    if (!typedDateValid(dbeDataEntrega))
        return;
    Query &q = qryPrincipal();
    try {
        if (isEditing() && q.state() == Query::State::Edit) {
            using Answer = vetra::canine_survey::DeliveryQuestion::Answer;
            const vetra::canine_survey::DeliveryQuestion asked = vetra::canine_survey::askDeliveryChange(
                q.database(), {inquiry(), userDistrict(), storedKey().numboletim},
                dayOf(q.field(QStringLiteral("dtentrega")).asVariant()), true, this);
            // Detached with the save of the new date; Cancelar leaves the protocol.
            m_detachProtocol = m_detachProtocol || asked.answer == Answer::Detach;
            if (asked.answer == Answer::Blocked || asked.answer == Answer::Refused)
                q.field(QStringLiteral("dtentrega")).setValue(asked.stored);
            if (asked.answer == Answer::Blocked || asked.answer == Answer::Detach)
                return;
        }
        checkDeliveryPeriod();
    } catch (const std::exception &) {
    }
}

void TfrmAtividadeCampoLeish::checkDeliveryPeriod()
{
    Query &q = qryPrincipal();
    if (!q.isOpen() || (q.row() < 0 && !q.isEditing()))
        return;
    const QString refusal = vetra::canine_survey::deliveryPeriodRefusal(
        vetra::canine_survey::deliveryPeriod(dayOf(q.field(QStringLiteral("dtcoleta")).asVariant()),
                                             dayOf(q.field(QStringLiteral("dtentrega")).asVariant())),
        vetra::canine_survey::Wording::Sentence);
    if (refusal.isEmpty())
        return;
    messages().info(refusal, this);
    if (!isEditing())
        return;
    for (const char *column : {"dtentrega", "dtcoleta", "nridesep"})
        q.field(QString::fromLatin1(column)).setNull();
    dbeDataColeta->setFocus(Qt::OtherFocusReason);
}

void TfrmAtividadeCampoLeish::dbeCodCategoriaExit()
{
    if (!m_category->typedCode().isEmpty() && !codeRegistered())
        refuse(dbeCodCategoria, BulletinCategories::codeWrong(), Refusal::Warning);
}

bool TfrmAtividadeCampoLeish::codeRegistered()
{
    return m_category->codeRegistered(qryPrincipal().database(), session().vNridedis.trimmed(), inquiry());
}

// ---- Saving -----------------------------------------------------------------------------------------

bool TfrmAtividadeCampoLeish::checkHeader()
{
    Query &q = qryPrincipal();
    const auto empty = [&](const char *column) { return blank(q.field(QString::fromLatin1(column)).asVariant()); };
    const auto noName = [](QComboBox *names) { return names->currentIndex() < 0 || names->currentText().trimmed().isEmpty(); };
    const bool district = !isCentral();
    const struct
    {
        bool failed;
        QWidget *field;
        const char *message;
    } checks[] = {
        {empty("numboletim"), dbeBoletim, "Falta preencher o número do boletim."},
        {district && noName(dblDesc_area), dbeCodArea, "Falta preencher a área de abrangência."},
        {empty("dtcoleta"), dbeDataColeta, "Falta informar a data da coleta."},
        {dbeDataEntrega->isEnabled() && empty("dtentrega"), dbeDataEntrega,
         "Falta informar a data de entrega da amostra no laboratório."},
        {district && noName(dblNome_ACE1), dbeCodACE1, "Falta informar o agente sanitário 1."},
        {district && noName(dblNome_ACE2), dbeCodACE2, "Falta informar o agente sanitário 2."},
    };
    for (const auto &c : checks) {
        if (c.failed)
            return refuse(c.field, QString::fromUtf8(c.message), Refusal::Warning);
    }
    const QString category = m_category->chosen();
    if (category.isEmpty())
        return refuse(cbbCategoria, BulletinCategories::categoryMissing(), Refusal::Warning);
    if (BulletinCategories::rules(category).showsCode) {
        if (m_category->typedCode().isEmpty())
            return refuse(dbeCodCategoria, BulletinCategories::codeMissing(), Refusal::Warning);
        if (!codeRegistered())
            return refuse(dbeCodCategoria, BulletinCategories::codeWrong(), Refusal::Warning);
    } else {
        if (noName(dblNome_encarregado))
            return refuse(dbeCod_Encarregado, QStringLiteral("Falta informar o encarregado."), Refusal::Warning);
        if (noName(dblMeterialColetado) && !m_lists.list(HeaderLists::Material).isEmpty())
            return refuse(dblMeterialColetado, QStringLiteral("Falta selecionar o material biológico."), Refusal::Warning);
    }

    const QVariant leader = q.field(QStringLiteral("numsuperv")).asVariant();
    if (blank(leader)) {
        return messages().confirm(
            QStringLiteral("O campo \"Encarreg./ACE II:\" não foi preenchido.\rDeseja continuar assim mesmo?"), this);
    }
    const std::optional<vetra::shell::StaffAccounts::Member> member =
        vetra::shell::StaffAccounts::member(q.database(), userDistrict(), leader);
    const QString name = member ? member->name : QString();
    const QString controle = member ? member->controle : QString();
    if (controle == QLatin1String("E")) {
        return refuse(dbeCod_Encarregado,
                      QStringLiteral("O \"Encarreg./ACE II:\"(") + name + QStringLiteral(") está cadastrado como inativo.")
                          + QStringLiteral("\r") + QStringLiteral("A operação não pode ser concluída."),
                      Refusal::Marked);
    }
    if (name.isEmpty()) {
        return refuse(dbeCod_Encarregado,
                      QStringLiteral("O registro do \"Encarreg./ACE II:\" não foi encontrado. \rA operação não pode ser "
                                     "concluída."),
                      Refusal::Marked);
    }
    return true;
}

void TfrmAtividadeCampoLeish::actGravarExecute()
{
    if (!isEditing() || !checkHeader())
        return;
    m_saving = true;
    const bool saved = save();
    m_saving = false;
    if (!saved)
        clearMark(dbeCod_Encarregado);
}

void TfrmAtividadeCampoLeish::fillRecord(bool inserting, const QDateTime &serverTime)
{
    Query &q = qryPrincipal();
    q.field(QStringLiteral("sitboletim")).setValue(0);
    q.field(QStringLiteral("catboletim")).setValue(m_category->chosen());
    if (inserting) {
        q.field(QStringLiteral("dtdigboletim")).setValue(serverTime);
        q.field(QStringLiteral("numinca")).setValue(inquiry());
        q.field(QStringLiteral("numdistrito")).setValue(userDistrict());
        q.field(QStringLiteral("cdauxsandig")).setValue(session().vCdauxsan.trimmed().toInt());
    } else if (m_detachProtocol) {
        vetra::canine_survey::BulletinProtocol::detach(q.database(), storedKey());
        q.field(QStringLiteral("numproto")).setNull();
    }
}

void TfrmAtividadeCampoLeish::showSaveError(const std::exception &)
{
    messages().info(QStringLiteral("Erro ao gravar!"), this);
}

void TfrmAtividadeCampoLeish::afterSave(bool inserted)
{
    m_saving = false;
    const bool detached = m_detachProtocol;
    m_detachProtocol = false;
    qryBoletimAfterScroll();
    if (!inserted) {
        messages().info(text::success, this);
        if (detached)
            messages().info(DeliveryChange::detached(), this);
        return;
    }
    messages().info(QStringLiteral("Operação realizada com sucesso!\rA seguencia do boletim será iniciada."), this);
    pageControl()->setCurrentWidget(TabSheet2);
    TabSheet2->startFirstSample();
}

// ---- Chaining ---------------------------------------------------------------------------------------

void TfrmAtividadeCampoLeish::nextBulletin(bool selectCategoryAgain)
{
    Query &q = qryPrincipal();
    const QString category = m_category->chosen().isEmpty() && q.row() >= 0
                                 ? q.field(QStringLiteral("catboletim")).asString().trimmed()
                                 : m_category->chosen();
    const QStringList copied{QStringLiteral("nrideaab"),  QStringLiteral("RaioCensitario"), QStringLiteral("tipomat"),
                             QStringLiteral("dtcoleta"),  QStringLiteral("dtentrega"),      QStringLiteral("nridesep"),
                             QStringLiteral("cdauxsan1"), QStringLiteral("cdauxsan2"),      QStringLiteral("cdauxsan3"),
                             QStringLiteral("numsuperv")};
    QVariantList values;
    for (const QString &column : copied)
        values << (q.row() >= 0 || q.isEditing() ? q.field(column).asVariant() : QVariant());

    actNovoExecute();
    if (selectCategoryAgain) {
        m_category->select(category);
        controleCodCategoria();
    }
    for (int i = 0; i < copied.size(); ++i)
        q.field(copied.at(i)).setValue(values.at(i));
    dbeBoletim->setFocus(Qt::OtherFocusReason);
}
