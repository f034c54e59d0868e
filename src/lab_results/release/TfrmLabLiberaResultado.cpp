/*
 * Screen for releasing laboratory results. The user picks a district, a search option and a
 * number, and Localizar builds a protocol → bulletin → sample tree from releaseTree; picking any
 * node lists that node's samples from releaseRows. Each list row r stands for m_rows[r], so the
 * tick in row r's first column is the release decision for that sample. Gravar pairs the rows with
 * their ticks, refuses a ticked sample without a final result, asks for confirmation, passes the
 * ticks to saveRelease and then reads the list again. Imprimir opens a separate chooser screen by
 * class name.
 */
#include "lab_results/release/TfrmLabLiberaResultado.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
// The chooser takes its preset type from its own subsystem's screens.
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_intake/records/protocols/PrintRequests.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TickViews.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using vetra::framework::session;
using vetra::lab_results::ReleaseNode;
using vetra::lab_results::ReleaseOutcome;
using vetra::lab_results::ReleaseRow;
using vetra::ui::messages;
namespace releaseMessage = vetra::lab_results::releaseMessage;

namespace {

// Class name the screen registry opens for Imprimir; no type of it is used here.
const QString chooserClass = QStringLiteral("TfrmSelRelLabProtocolo");

// What a tree node stands for.
constexpr int kindRole = Qt::UserRole + 1;
// Data roles on column 0 of each tree node, read back by tvwDistritoChange. A protocol node
// carries protocolRole only; bulletin and sample nodes carry the district and bulletin roles, and
// only sample nodes carry sampleRole.
constexpr int protocolRole = Qt::UserRole + 2;
constexpr int districtRole = Qt::UserRole + 3;
constexpr int bulletinRole = Qt::UserRole + 4;
constexpr int sampleRole = Qt::UserRole + 5;

// The first four characters of each entry are the district number that actLocalizarExecute reads,
// e.g. "3000 - D.S. LESTE" gives 3000.
const QStringList districts{
    QStringLiteral("0000 - CCZ"),           QStringLiteral("1000 - D.S. NORTE"),    QStringLiteral("2000 - D.S. SUL"),
    QStringLiteral("3000 - D.S. LESTE"),    QStringLiteral("4000 - D.S. OESTE"),    QStringLiteral("5000 - D.S. CENTRO"),
    QStringLiteral("6000 - D.S. NOROESTE"), QStringLiteral("7000 - D.S. NORDESTE"), QStringLiteral("8000 - D.S. SUDOESTE"),
    QStringLiteral("9000 - D.S. SUDESTE")};

// Headers of the sample list; listRow must build its texts in this same order and count, 15
// columns.
const QStringList columns{QStringLiteral("Cód. Amostra"),     QStringLiteral("Cod. KOLV"),
                          QStringLiteral("Animal"),           QStringLiteral("Método exame 1"),
                          QStringLiteral("Result. 1"),        QStringLiteral("Método exame 2"),
                          QStringLiteral("Result. 2"),        QStringLiteral("Resultado final"),
                          QStringLiteral("Confirmação"),      QStringLiteral("Responsável"),
                          QStringLiteral("Data confirmação"), QStringLiteral("Data digit. resultado"),
                          QStringLiteral("Protocolo"),        QStringLiteral("Amostra Devolvida"),
                          QStringLiteral("C/S Amostra")};

// The session's canine inquiry as a number; null when none is chosen.
QVariant inquiry()
{
    // The inquiry is stored as text in the session: " 12 " gives 12, while an empty or non-numeric
    // text gives a null QVariant that is passed on as is.
    bool ok = false;
    const int numinca = session().vNumInca.trimmed().toInt(&ok);
    return ok ? QVariant(numinca) : QVariant();
}

// Empty text for a null date, so a sample never confirmed or typed shows a blank cell rather than
// a formatted default date.
QString dateTimeText(const QVariant &v)
{
    return v.isNull() ? QString() : vetra::ui::formatDateTime(v.toDateTime());
}

// One list row for a release row, every cell read-only; only the first cell is checkable, and it
// starts ticked when the sample is already released.
QList<QStandardItem *> listRow(const ReleaseRow &row)
{
    // Final result and confirmation come as QVariant and are trimmed; the two flags become the
    // "Devolvida"/"Aceita" and "Com"/"Sem amostra." texts.
    const QStringList texts{row.codamostra.trimmed(),
                            row.codlab,
                            row.nomecao,
                            row.method1,
                            row.result1,
                            row.method2,
                            row.result2,
                            row.resultamostra.toString().trimmed(),
                            row.mark.confamostra.toString().trimmed(),
                            row.responsavel,
                            dateTimeText(row.mark.dtconfamostra),
                            dateTimeText(row.dtresultamostra),
                            row.numproto.toString(),
                            row.returned ? QStringLiteral("Devolvida") : QStringLiteral("Aceita"),
                            row.withoutMaterial ? QStringLiteral("Sem amostra.") : QStringLiteral("Com amostra.")};
    QList<QStandardItem *> items;
    for (const QString &text : texts) {
        auto *item = new QStandardItem(text);
        item->setEditable(false);
        items << item;
    }
    // The tick lives on column 0 only: actGravarExecute and ckbTodosClick read and write item(r,
    // 0).
    items.first()->setCheckable(true);
    items.first()->setCheckState(row.released() ? Qt::Checked : Qt::Unchecked);
    return items;
}

} // namespace

TfrmLabLiberaResultado::TfrmLabLiberaResultado(QWidget *parent)
    : MasterDetailView(parent)
{
    setObjectName(QStringLiteral("frmLabLiberaResultado"));
    setWindowTitle(QStringLiteral("042 - Liberação de Resultado"));
    // The form number is kept in the "Tag" property.
    setProperty("Tag", formNumber);

    actImprimir = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actGravar = new QAction(QStringLiteral("&Gravar"), this);
    actGravar->setObjectName(QStringLiteral("actGravar"));
    actFechar = new QAction(QStringLiteral("&Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    actLocalizar = new QAction(QStringLiteral("&Localizar"), this);
    actLocalizar->setObjectName(QStringLiteral("actLocalizar"));
    connect(actImprimir, &QAction::triggered, this, &TfrmLabLiberaResultado::actImprimirExecute);
    connect(actGravar, &QAction::triggered, this, &TfrmLabLiberaResultado::actGravarExecute);
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);
    connect(actLocalizar, &QAction::triggered, this, &TfrmLabLiberaResultado::actLocalizarExecute);
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(actImprimir);
    toolBar->addAction(actGravar);
    toolBar->addSeparator();
    toolBar->addAction(actFechar);

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(districts);
    // No district is preselected, so Localizar refuses until the user chooses one.
    cbbDistrito->setCurrentIndex(-1);
    cbbOpcoes = makeField<QComboBox>(QStringLiteral("cbbOpcoes"));
    // Editable so that any option text can be typed, while NoInsert keeps typed text out of the
    // list; currentText() is what reaches releaseTree.
    cbbOpcoes->setEditable(true);
    cbbOpcoes->setInsertPolicy(QComboBox::NoInsert);
    cbbOpcoes->addItems({QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("02 - Protocolo Distrito")});
    cbbOpcoes->setCurrentIndex(-1);
    mdkTexto = makeField<QLineEdit>(QStringLiteral("mdkTexto"));
    // The validator puts the typed search number in capitals before releaseTree receives it.
    mdkTexto->setValidator(new vetra::framework::UpperCaseValidator(mdkTexto));
    bbtLocalizar = makeButton(QStringLiteral("bbtLocalizar"), actLocalizar->text());
    connect(bbtLocalizar, &QPushButton::clicked, actLocalizar, &QAction::trigger);

    // The protocols and the samples of the node picked share a splitter.
    tvwDistrito = addTree({.name = QStringLiteral("tvwDistrito"), .accessibleName = QStringLiteral("Protocolos"), .inRow = false});
    connect(tvwDistrito, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { tvwDistritoChange(current); });

    m_list = new QStandardItemModel(0, int(columns.size()), this);
    m_list->setHorizontalHeaderLabels(columns);
    // TickTreeView shows the samples, with the model attached here and detached again by fillList
    // while rows go in.
    ltvPrincipal = addView<vetra::ui::TickTreeView>(
        {.name = QStringLiteral("ltvPrincipal"), .accessibleName = QStringLiteral("Amostras"), .inRow = false});
    ltvPrincipal->setModel(m_list);
    ltvPrincipal->setRootIsDecorated(false);
    ltvPrincipal->setUniformRowHeights(true);
    ltvPrincipal->setAllColumnsShowFocus(true);
    ltvPrincipal->setAlternatingRowColors(true);
    ltvPrincipal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A protocol lists thousands of samples: the widths are measured on the first rows only.
    ltvPrincipal->header()->setResizeContentsPrecision(200);

    ckbTodos = makeField<QCheckBox>(QStringLiteral("ckbTodos"));
    ckbTodos->setText(QStringLiteral("Selecionar tudo."));
    // toggled, not clicked: a tick set by an assistive tool ticks every row too.
    connect(ckbTodos, &QCheckBox::toggled, this, &TfrmLabLiberaResultado::ckbTodosClick);

    auto *search = new QHBoxLayout;
    search->addWidget(makeLabel(QStringLiteral("&Distrito:"), cbbDistrito));
    search->addWidget(cbbDistrito);
    search->addWidget(makeLabel(QStringLiteral("&Opções:"), cbbOpcoes));
    search->addWidget(cbbOpcoes, 1);
    search->addWidget(makeLabel(QStringLiteral("&Número:"), mdkTexto));
    search->addWidget(mdkTexto);
    search->addWidget(bbtLocalizar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(tvwDistrito);
    split->addWidget(ltvPrincipal);
    // The sample list gets three times the tree's share of the splitter's spare width.
    split->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(search);
    layout->addWidget(split, 1);
    layout->addWidget(ckbTodos);
    // Two status panels: 0 for the regional, 1 for the inquiry title, filled by FormShow.
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    resize(980, 600);
}

// Every query of the screen goes through the main connection returned here.
vetra::db::Database &TfrmLabLiberaResultado::db() const
{
    const QString alias = QStringLiteral("Vetra_ZPDR");
    vetra::db::Database *main = &vetra::db::mainConnection();
    return *main;
}

// FormShow runs only once the window is first shown, so the title reads the logged-in user's name
// at that moment.
void TfrmLabLiberaResultado::firstShown()
{
    FormShow();
}

void TfrmLabLiberaResultado::FormShow()
{
    setWindowTitle(QStringLiteral("Liberação de Resultado - Usuário Logado: ") + session().vNmauxsan + QStringLiteral(" "));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
}

void TfrmLabLiberaResultado::clearList()
{
    m_list->removeRows(0, m_list->rowCount());
    m_rows.clear();
}

// Runs a new search: checks the district, empties the list, the picked node, the tree and the
// "select all" tick, then rebuilds the whole tree from one releaseTree call.
void TfrmLabLiberaResultado::actLocalizarExecute()
{
    // An empty district is refused with the focus sent to the combo, before anything is cleared.
    const QString district = cbbDistrito->currentText().trimmed();
    if (district.isEmpty()) {
        refuse(cbbDistrito, releaseMessage::noDistrict);
        return;
    }
    clearList();
    m_node.reset();
    {
        // Clearing the tree moves its current node; the list is already empty.
        const QSignalBlocker quiet(tvwDistrito);
        tvwDistrito->clear();
    }
    // Unticking also runs ckbTodosClick, which finds no rows left in the cleared list.
    ckbTodos->setChecked(false);

    const QVariant numinca = inquiry();
    // Only the leading number counts, e.g. "0000 - CCZ" gives 0.
    const int numdistrito = district.left(4).toInt();
    // The search option and the number go in as typed (option trimmed), with the inquiry possibly
    // null when the session has none.
    const QList<vetra::lab_results::ProtocolNode> tree = vetra::lab_results::releaseTree(
        db(), {numinca, numdistrito, cbbOpcoes->currentText().trimmed(), mdkTexto->text()});

    QStyle *look = style();
    const QIcon protocolIcon = look->standardIcon(QStyle::SP_DirIcon);
    const QIcon bulletinIcon = look->standardIcon(QStyle::SP_FileDialogDetailedView);
    const QIcon sampleIcon = look->standardIcon(QStyle::SP_FileIcon);
    // Every node is built off-tree and added in bulk with addChildren and addTopLevelItems, rather
    // than one insertion per node.
    QList<QTreeWidgetItem *> roots;
    roots.reserve(tree.size());
    for (const auto &protocol : tree) {
        QTreeWidgetItem *root = node(protocol.codlab + QStringLiteral(" = Protocolo nº:") + protocol.numproto.toString()
                                         + QStringLiteral(". "),
                                     protocolIcon,
                                     {{kindRole, int(ReleaseNode::Kind::Protocol)}, {protocolRole, protocol.numproto}});
        QList<QTreeWidgetItem *> bulletins;
        bulletins.reserve(protocol.bulletins.size());
        for (const auto &bulletin : protocol.bulletins) {
            // A bulletin node stores the district chosen in the combo, not a district read from
            // the tree data; its sample children store their own district.
            QTreeWidgetItem *b = node(QStringLiteral("Boletim nº:%1.").arg(bulletin.numboletim), bulletinIcon,
                                      {{kindRole, int(ReleaseNode::Kind::Bulletin)},
                                       {districtRole, numdistrito},
                                       {bulletinRole, bulletin.numboletim}});
            QList<QTreeWidgetItem *> samples;
            samples.reserve(bulletin.samples.size());
            for (const auto &sample : bulletin.samples) {
                samples << node(QStringLiteral("Amostra nº:") + sample.codamostra.trimmed() + QStringLiteral(". - ")
                                    + sample.nomecao,
                                sampleIcon,
                                {{kindRole, int(ReleaseNode::Kind::Sample)},
                                 {districtRole, sample.numdistrito},
                                 {bulletinRole, sample.numboletim},
                                 {sampleRole, sample.codamostra}});
            }
            b->addChildren(samples);
            bulletins << b;
        }
        root->addChildren(bulletins);
        roots << root;
    }
    // Any currentItemChanged raised while the roots go in is dropped, so the list stays empty
    // until the user picks a node.
    const QSignalBlocker quiet(tvwDistrito);
    tvwDistrito->addTopLevelItems(roots);
}

// Turns the picked tree node into a ReleaseNode from its stored roles and lists its samples; a
// null node (the tree emptied) leaves the list empty and no node picked.
void TfrmLabLiberaResultado::tvwDistritoChange(QTreeWidgetItem *node)
{
    clearList();
    m_node.reset();
    if (!node)
        return;
    const QVariant numinca = inquiry();
    switch (ReleaseNode::Kind(node->data(0, kindRole).toInt())) {
    case ReleaseNode::Kind::Protocol:
        m_node = ReleaseNode::protocol(numinca, node->data(0, protocolRole));
        break;
    case ReleaseNode::Kind::Bulletin:
        m_node = ReleaseNode::bulletin(numinca, node->data(0, districtRole).toInt(), node->data(0, bulletinRole).toInt());
        break;
    case ReleaseNode::Kind::Sample:
        // A sample node gives district, bulletin and sample code; the fourth member is left
        // default.
        m_node = ReleaseNode::sample(numinca, {node->data(0, districtRole).toInt(), node->data(0, bulletinRole).toInt(),
                                               node->data(0, sampleRole).toString(), {}});
        break;
    }
    // fillList clears the list again and reads the rows for m_node.
    fillList();
}

// Reads the rows of the picked node and fills the model; m_rows and the model rows are kept in the
// same order, which actGravarExecute and refuseTick rely on.
void TfrmLabLiberaResultado::fillList()
{
    clearList();
    if (!m_node)
        return;
    m_rows = vetra::lab_results::releaseRows(db(), *m_node);
    // The view would lay itself out again for every appended row of a protocol's thousands: it
    // gets the model back once the rows are in.
    ltvPrincipal->setModel(nullptr);
    for (const ReleaseRow &row : m_rows)
        m_list->appendRow(listRow(row));
    ltvPrincipal->setModel(m_list);
    ltvPrincipal->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TfrmLabLiberaResultado::actGravarExecute()
{
    QList<vetra::lab_results::ReleaseTick> ticks;
    ticks.reserve(m_rows.size());
    // Pairs m_rows[r] with the tick of model row r; this holds only because fillList appends one
    // model row per m_rows entry, in order.
    for (int r = 0; r < m_rows.size(); ++r)
        ticks << vetra::lab_results::ReleaseTick{m_rows[r], m_list->item(r, 0)->checkState() == Qt::Checked};

    // The check runs before the confirmation, so the user is never asked to confirm a release that
    // would be refused.
    if (const std::optional<QString> refusal = vetra::lab_results::missingFinalResult(ticks)) {
        refuseTick(ticks, *refusal);
        return;
    }
    if (!messages().confirm(releaseMessage::confirm, this))
        return;

    ReleaseOutcome outcome;
    try {
        // saveRelease can still refuse after confirmation; only a DbError is caught here, and its
        // message is built by saveFailureText with the "failed" text as fallback.
        outcome = vetra::lab_results::saveRelease(db(), ticks, session().userCode());
    } catch (const vetra::db::DbError &e) {
        messages().info(vetra::db::saveFailureText(e, releaseMessage::failed), this);
        return;
    }
    switch (outcome.status) {
    // A user without laboratory access gets the laboratory-only message and the list is left as it
    // was.
    case ReleaseOutcome::Status::NotAllowed:
        messages().info(vetra::lab_intake::laboratoryOnlyMessage, this);
        return;
    case ReleaseOutcome::Status::MissingFinalResult:
        refuseTick(ticks, outcome.message);
        return;
    case ReleaseOutcome::Status::Conflict:
        // What the other workstation saved is shown, so the user decides again on it.
        fillList();
        messages().info(outcome.message, this);
        return;
    // The list is read again so the ticks match what was stored.
    case ReleaseOutcome::Status::Saved:
        fillList();
        messages().info(releaseMessage::saved, this);
        return;
    }
}

// Moves the list's current row to the first ticked sample lacking a final result, then shows the
// refusal with the focus on the list; when no such row exists the current row stays where it was.
void TfrmLabLiberaResultado::refuseTick(const QList<vetra::lab_results::ReleaseTick> &ticks, const QString &message)
{
    // The list stands on the ticked sample without a final result, for Space to untick it.
    for (int r = 0; r < ticks.size(); ++r)
        if (ticks.at(r).ticked && !ticks.at(r).row.hasFinalResult()) {
            ltvPrincipal->setCurrentIndex(m_list->index(r, 0));
            break;
        }
    refuse(ltvPrincipal, message);
}

// Sets every row's tick to the box's state, so unticking "Selecionar tudo." also unticks rows the
// user ticked one by one.
void TfrmLabLiberaResultado::ckbTodosClick(bool ticked)
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        m_list->item(r, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Opens the chooser screen by class name, with this form as parent.
void TfrmLabLiberaResultado::actImprimirExecute()
{
    // The chooser widget is handed a default-constructed ConferencePreset through handOver.
    const auto prepare = [](QWidget *chooser) {
        vetra::framework::handOver(chooser, vetra::lab_intake::ConferencePreset{});
    };
    // open returns false when the registry cannot open the chooser; the user is then warned that
    // the form is not available.
    if (!vetra::framework::screens().open(chooserClass, this, prepare))
        messages().warning(QStringLiteral("Formulário não disponível."), this);
}
