/*
 * Builds the shared staff tick-list screen that subclasses fill with their own choice boxes
 * through addChoice and fillLookup, supplying missingChoice and choiceValues. OK reads the
 * district's active staff into one model, which two views show, and ticks those who already have a
 * participation row for the choice. Gravar hands every row's tick, together with its as-listed
 * state, to StaffParticipations::save. m_loaded holds the choice the list was read for: changing
 * any choice clears both the list and m_loaded, and followLoaded enables Gravar and Cancelar only
 * while a list is loaded.
 */
#include "shell/staff/StaffTickScreen.h"
#include "platform/db/DbError.h"

#include "framework/FormBuilder.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "shell/records/StaffAccounts.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "platform/ui/TickViews.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace vetra::shell {

using vetra::framework::session;

namespace {

// Item data roles on each row's name cell (column 0) hold the person's code and district, which
// actGravarExecute reads back; the lookups also keep their key under keyRole.
constexpr int keyRole = Qt::UserRole + 1;
constexpr int districtRole = Qt::UserRole + 2;
// Whether the person had a row when the list was read: the save writes only over that.
constexpr int listedRole = Qt::UserRole + 3;

} // namespace

StaffTickScreen::StaffTickScreen(const ParticipationTable &table, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_table(table)
{
    actGravar = new QAction(QStringLiteral("Gravar"), this);
    actGravar->setObjectName(QStringLiteral("actGravar"));
    actCancelar = new QAction(QStringLiteral("Cancelar"), this);
    actCancelar->setObjectName(QStringLiteral("actCancelar"));
    actFechar = new QAction(QStringLiteral("Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actGravar, &QAction::triggered, this, &StaffTickScreen::actGravarExecute);
    connect(actCancelar, &QAction::triggered, this, &StaffTickScreen::actCancelarExecute);
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(actGravar);
    toolBar->addAction(actCancelar);
    toolBar->addSeparator();
    toolBar->addAction(actFechar);

    // One four-column model feeds both views, so a tick made in either shows in the other, and
    // clearing the model empties both.
    m_items = new QStandardItemModel(0, 4, this);
    m_items->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("Código"),
                                        QStringLiteral("Distrito")});
    // Tick views: an assistive tool's Toggle on a person ticks the person, as Space does.
    lvwDetalhes = makeField<vetra::ui::TickTreeView>(QStringLiteral("lvwDetalhes"), QStringLiteral("Funcionários"));
    lvwDetalhes->setModel(m_items);
    lvwDetalhes->setRootIsDecorated(false);
    lvwDetalhes->setUniformRowHeights(true);
    lvwDetalhes->setAllColumnsShowFocus(true);
    lvwDetalhes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwIcones = makeField<vetra::ui::TickListView>(QStringLiteral("lvwIcones"), QStringLiteral("Funcionários"));
    lvwIcones->setModel(m_items);
    lvwIcones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwIcones->setResizeMode(QListView::Adjust);
    lvwUsuarios = new QStackedWidget(this);
    lvwUsuarios->setObjectName(QStringLiteral("lvwUsuarios"));
    lvwUsuarios->addWidget(lvwDetalhes);
    lvwUsuarios->addWidget(lvwIcones);

    // The pop-up menu of the list: its four view styles.
    auto *styles = new QActionGroup(this);
    // The order must match the ViewStyle enum, because setViewStyle indexes m_styleActions by
    // int(style): Icones is action 0 and LadoALado action 3.
    const QList<QPair<ViewStyle, QPair<QString, QString>>> styleItems{
        {ViewStyle::Icones, {QStringLiteral("mniIcones"), QStringLiteral("&Ícones")}},
        {ViewStyle::Lista, {QStringLiteral("mniLista"), QStringLiteral("&Lista")}},
        {ViewStyle::Detalhes, {QStringLiteral("mniDetalhes"), QStringLiteral("&Detalhes")}},
        {ViewStyle::LadoALado, {QStringLiteral("mniLadoALado"), QStringLiteral("&Lado a Lado")}}};
    for (const auto &[style, names] : styleItems) {
        auto *a = new QAction(names.second, styles);
        a->setObjectName(names.first);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, style = style] { setViewStyle(style); });
        m_styleActions << a;
    }
    // Both views carry the same four actions, so the pop-up menu is the same whichever view is
    // showing.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(lvwDetalhes), static_cast<QAbstractItemView *>(lvwIcones)}) {
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        view->addActions(m_styleActions);
    }

    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("OK"));
    connect(bitOk, &QPushButton::clicked, this, &StaffTickScreen::bitOkClick);
    chkSelecionarTodos = makeField<QCheckBox>(QStringLiteral("chkSelecionarTodos"));
    chkSelecionarTodos->setText(QStringLiteral("Selecionar todos"));
    // toggled, not clicked: a tick set without a click (an assistive tool) ticks everyone too.
    connect(chkSelecionarTodos, &QCheckBox::toggled, this, &StaffTickScreen::tickAll);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *pageLayout = new QVBoxLayout(page);
    m_choices = new QFormLayout;
    pageLayout->addLayout(m_choices);
    pageLayout->addWidget(bitOk, 0, Qt::AlignLeft);
    pageLayout->addWidget(lvwUsuarios, 1);
    pageLayout->addWidget(chkSelecionarTodos);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(page, QStringLiteral("&Principal"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(m_pages, 1);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // Checks the Detalhes action and shows the tree; followLoaded then disables Gravar and
    // Cancelar, since nothing is loaded yet.
    setViewStyle(ViewStyle::Detalhes);
    followLoaded();
    resize(620, 480);
}

StaffTickScreen::~StaffTickScreen() = default;

void StaffTickScreen::addChoice(const QString &label, QComboBox *combo)
{
    // Any change of index in the box empties the list, so ticks can never be saved against a
    // choice other than the one they were read for.
    vetra::framework::FormBuilder(m_choices, this).row(label, combo);
    connect(combo, &QComboBox::currentIndexChanged, this, &StaffTickScreen::clearList);
}

void StaffTickScreen::fillLookup(QComboBox *combo, const std::function<void(vetra::db::Query &)> &select,
                                 const QString &keyColumn, const QStringList &listColumns)
{
    // The model has one column per listColumns entry and belongs to the combo. Each row's key is
    // stored under keyRole on its first cell, which is the cell currentData reads from.
    auto *model = new QStandardItemModel(0, int(listColumns.size()), combo);
    vetra::db::Query q(vetra::db::mainConnection());
    select(q);
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
        QList<QStandardItem *> row;
        for (const QString &column : listColumns)
            row << new QStandardItem(q.value(r, q.fieldIndex(column)).toString().trimmed());
        row.first()->setData(q.value(r, q.fieldIndex(keyColumn)), keyRole);
        model->appendRow(row);
    }
    combo->setModel(model);
    // With more than one column, a headerless tree lays them side by side in the drop-down; the
    // closed box shows only the first column.
    if (listColumns.size() > 1) {
        auto *view = new QTreeView(combo);
        view->setHeaderHidden(true);
        view->setRootIsDecorated(false);
        combo->setView(view);
    }
    // Starts with no item chosen, so chosenKey returns null until the user picks one.
    combo->setCurrentIndex(-1);
}

QVariant StaffTickScreen::chosenKey(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData(keyRole);
}

void StaffTickScreen::setViewStyle(ViewStyle style)
{
    m_style = style;
    m_styleActions.at(int(style))->setChecked(true);
    if (style == ViewStyle::Detalhes) {
        lvwUsuarios->setCurrentWidget(lvwDetalhes);
        return;
    }
    lvwIcones->setViewMode(style == ViewStyle::Icones ? QListView::IconMode : QListView::ListMode);
    // A list runs down in columns; side by side runs across in rows.
    lvwIcones->setFlow(style == ViewStyle::Lista ? QListView::TopToBottom : QListView::LeftToRight);
    lvwIcones->setWrapping(true);
    lvwUsuarios->setCurrentWidget(lvwIcones);
}

int StaffTickScreen::userDistrict() const
{
    // The session keeps the district as text; it is trimmed and converted, and text that is not a
    // number gives 0.
    return session().vNridedis.trimmed().toInt();
}

void StaffTickScreen::bitOkClick()
{
    // A missing choice stops the load before anything is cleared, so the current list stays and
    // the refusal points at that field with its message.
    const Missing missing = missingChoice();
    if (missing.field) {
        refuse(missing.field, missing.message);
        return;
    }
    // Clearing first drops any earlier rows and ticks, so the rows appended below are only those
    // read for this choice.
    clearList();
    const QVariantList choice = choiceValues();
    vetra::db::Database &db = vetra::db::mainConnection();
    // The (code, district) pairs that already have a participation row for this choice; a person
    // is ticked, and marked as listed, exactly when their pair is in this set.
    const QSet<Person> ticked = StaffParticipations::peopleWithRows(db, m_table, userDistrict(), choice);

    // Each active staff member of the district becomes one row, with or without a participation
    // row. Code and district are kept on the name cell so the save knows whom each tick belongs
    // to.
    for (const StaffAccounts::ListedPerson &p : StaffAccounts::activeStaff(db, userDistrict())) {
        const Person person{p.cdauxsan, p.nridedis};
        auto *name = new QStandardItem(p.nome.trimmed());
        name->setCheckable(true);
        name->setCheckState(ticked.contains(person) ? Qt::Checked : Qt::Unchecked);
        name->setData(person.first, keyRole);
        name->setData(person.second, districtRole);
        // listedRole records the read-time state apart from the check box, which the user may
        // change afterwards.
        name->setData(ticked.contains(person), listedRole);
        m_items->appendRow({name, new QStandardItem(p.apelido.trimmed()), new QStandardItem(QString::number(person.first)),
                            new QStandardItem(QString::number(person.second))});
    }
    // Set only after the rows are in, so Gravar becomes enabled for exactly this choice.
    m_loaded = choice;
    followLoaded();
}

void StaffTickScreen::tickAll(bool ticked)
{
    // Changes only the check box in column 0 of each row and leaves the listed state alone, so
    // unticking everyone and saving removes the rows of everyone who was listed.
    for (int r = 0; r < m_items->rowCount(); ++r)
        m_items->item(r, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void StaffTickScreen::clearList()
{
    m_items->removeRows(0, m_items->rowCount());
    // toggled fires tickAll(false) here, but over an already empty model, so this step only resets
    // the box.
    chkSelecionarTodos->setChecked(false);
    m_loaded.clear();
    followLoaded();
}

void StaffTickScreen::followLoaded()
{
    actGravar->setEnabled(!m_loaded.isEmpty());
    actCancelar->setEnabled(!m_loaded.isEmpty());
}

void StaffTickScreen::actCancelarExecute()
{
    clearList();
}

void StaffTickScreen::actGravarExecute()
{
    if (m_loaded.isEmpty())
        return;
    // The choice comes from m_loaded, the one the list was read for, not from what the boxes show
    // now.
    const QVariantList choice = m_loaded;
    QList<StaffParticipations::Tick> ticks;
    for (int r = 0; r < m_items->rowCount(); ++r) {
        const QStandardItem *item = m_items->item(r, 0);
        // Whatever mark the box shows counts as a tick: a state set through the model (an
        // assistive tool, the program) need not be exactly Checked.
        ticks.append({{item->data(keyRole).toInt(), item->data(districtRole).toInt()}, item->checkState() != Qt::Unchecked,
                      item->data(listedRole).toBool()});
    }
    try {
        // lowestFreeCode is passed as a callback, so the save numbers new rows through the virtual
        // method, which a subclass may override.
        StaffParticipations::save(vetra::db::mainConnection(), m_table, userDistrict(), choice, ticks,
                                  [this] { return lowestFreeCode(); });
    } catch (const vetra::db::DbError &e) {
        // Rolled back: nothing of this walk is saved.
        vetra::ui::messages().info(vetra::db::saveFailureText(e, QStringLiteral("Erro ao gravar!")), this);
        return;
    }
    // The list now shows what is stored: the next save is made over that.
    for (int r = 0; r < m_items->rowCount(); ++r)
        m_items->item(r, 0)->setData(ticks.at(r).ticked, listedRole);
    vetra::ui::messages().info(QStringLiteral("Operação realizada com sucesso!"), this);
}

qint64 StaffTickScreen::lowestFreeCode()
{
    return StaffParticipations::lowestFreeCode(vetra::db::mainConnection(), m_table);
}

} // namespace vetra::shell
