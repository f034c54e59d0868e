/*
 * Builds the program's main window: a white panel with two campaign pictures, a status bar of five
 * panels laid out by its own layout, and two menu bars and four tool bars made from the entry
 * table. ensureMenus builds the menus and tool bars once, at construction or when first needed.
 * Every entry's QAction goes into m_items together with its table row, and command states, the
 * menu building, the rights and the archiving lock all act through that list. The first show
 * queues the login; each login refills the status bar and applies the laboratory release rule, and
 * the rights follow. Choosing an entry checks its command, then its action kind leads to a screen,
 * a message, module or database selection, data update or closing; closing runs the terminate
 * function, which by default closes both connections and quits.
 */
#include "shell/menu/TfrmMENU.h"
#include "platform/db/DbError.h"

#include "platform/db/MainConnection.h"
#include "shell/menu/MenuBuilding.h"
#include "shell/menu/MenuEntries.h"
#include "framework/ReportSelection.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/TdmdZoo.h"
#include "shell/staff/TfrmSelRelPrincipal.h"

#include "platform/db/Database.h"
#include "shell/records/StaffAccounts.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtMath>
#include <functional>
#include <numeric>
#include <utility>

using vetra::shell::EntryAction;
using vetra::shell::MenuEntry;
using vetra::framework::session;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString releaseCommand = QStringLiteral("actLabLiberaResultado");
const QString sheetCommand = QStringLiteral("actPlanilhaMensalKOLVA");
// The staff unit that unitOf must return for isLaboratoryUser to hold.
constexpr int laboratoryUnit = 10;

// Drawn rather than shipped: a coloured band with the campaign's name.
QPixmap campaignPicture(const QString &title, const QColor &colour)
{
    // A fixed 560×140 picture: the band is inset 4 pixels on every side with corners of radius 18,
    // and the title is centred over the whole picture in bold 22-point white.
    QPixmap picture(560, 140);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(picture.rect().adjusted(4, 4, -4, -4), 18, 18);
    QFont font = p.font();
    font.setPointSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, title);
    return picture;
}

vetra::framework::ScreenRegistry::Prepare prepareFor(const vetra::shell::ScreenPreset &preset)
{
    // The preset is captured by value. Each part is applied only when set: zero report or export
    // numbers and an empty tag are skipped.
    return [preset](QWidget *screen) {
        if (preset.numRelatorio)
            vetra::framework::handOver(screen, vetra::framework::ReportNumber{preset.numRelatorio});
        if (preset.numExportacao)
            vetra::framework::handOver(screen, vetra::framework::ExportTable{preset.numExportacao});
        if (preset.tag) {
            // Screens read their Tag from this property; the report dialog of the shell has its own.
            screen->setProperty("Tag", *preset.tag);
            if (auto *dialog = qobject_cast<TfrmSelRelPrincipal *>(screen))
                dialog->setTag(*preset.tag);
        }
        // Each control is looked up by object name among all of the screen's descendants; a name
        // with no match is passed over silently.
        for (const auto &[name, enabled] : preset.enabledControls) {
            if (auto *control = screen->findChild<QWidget *>(name))
                control->setEnabled(enabled);
        }
        if (preset.districtRowsOnly) {
            // The list is cleared before it is refilled, so only the health-district rows remain;
            // a screen without cbxDsidedis is left as it is.
            if (auto *list = screen->findChild<QComboBox *>(QStringLiteral("cbxDsidedis"))) {
                list->clear();
                list->addItems(vetra::framework::ReportSelection::healthDistricts());
            }
        }
    };
}

// Runs then, from the event loop, once the watched window has been painted for the first time.
class AfterFirstPaint : public QObject
{
public:
    // The filter is a child of the watched window, so it is deleted along with that window.
    AfterFirstPaint(QWidget *window, QObject *context, std::function<void()> then)
        : QObject(window), m_context(context), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the parent's first Paint fires it: std::exchange empties m_then and the filter is
        // removed, so later paints pass through. The call is queued to run after this paint, and
        // returning false lets the paint go ahead.
        if (watched == parent() && event->type() == QEvent::Paint && m_then) {
            QMetaObject::invokeMethod(m_context, std::exchange(m_then, {}), Qt::QueuedConnection);
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QObject *m_context;
    std::function<void()> m_then;
};

// A status bar panel: where it is narrower than its text, the text ends in an ellipsis.
class StatusPanel : public QLabel
{
public:
    using QLabel::QLabel;

    // The width its whole text takes, to the fraction of a pixel rounded up.
    int textWidth() const
    {
        const QMargins margins = contentsMargins();
        // For example, a text advance of 123.2 px rounds up to 124, and the left and right
        // contents margins plus margin() on both sides are added to that.
        return qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + margins.left() + margins.right() + 2 * margin();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The area loses margin() on each side, and the text is elided to the area's width, so a
        // panel given less than its textWidth ends in an ellipsis.
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, area.width()), foregroundRole());
    }
};

// Takes up to `over` pixels from the panels that floorOf gives a floor (not -1), from each in
// proportion to what it has above its floor.
void giveWay(QList<int> &sizes, const std::function<int(int)> &floorOf, int &over)
{
    // A panel's room is how far it stands above its floor; a panel with floor -1 gets room 0 and
    // keeps its size.
    QList<int> room(sizes.size(), 0);
    int total = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const int floor = floorOf(i);
        room[i] = floor < 0 ? 0 : qMax(0, sizes[i] - floor);
        total += room[i];
    }
    // Example: over 5 with rooms 3 and 4 (total 7) gives take 5 and shares 5*3/7 = 2 and 5*4/7 =
    // 2, so 4 are taken; the loop below takes the fifth pixel from the first panel that still has
    // room.
    const int take = qMin(over, total);
    // When there is nothing to take, or no room above any floor, the sizes and over stay
    // unchanged; this also keeps total from being 0 in the division below.
    if (take <= 0)
        return;
    int taken = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const int share = int(qint64(take) * room[i] / total);
        sizes[i] -= share;
        room[i] -= share;
        taken += share;
    }
    // What the rounding left, a pixel each.
    for (int i = 0; i < sizes.size() && taken < take; ++i) {
        if (room[i] > 0) {
            --sizes[i];
            ++taken;
        }
    }
    // over keeps what this pass could not take, for the next pass.
    over -= taken;
}

// The main window's status panels side by side, each at its width while the window has room;
// a panel that must keep its text grows to it. On a narrower window the room beside the texts
// goes first, then the hint panel and only then the other texts; the last panel takes what is
// left. The panels never make the window wider.
class StatusPanelsLayout : public QLayout
{
public:
    enum class Kind {
        Hint,  // the hint under the mouse: cut before the other texts
        Keeps, // keeps its whole text as long as the window allows
        Rest,  // takes what the others leave
    };

    explicit StatusPanelsLayout(QWidget *parent)
        : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(6);
    }
    ~StatusPanelsLayout() override
    {
        // The layout owns its items, both those made by addPanel and those passed to addItem;
        // takeAt removes an item from the list and hands it back to the caller.
        for (const Panel &panel : std::as_const(m_panels))
            delete panel.item;
    }

    void addPanel(StatusPanel *panel, int width, Kind kind)
    {
        // Reparents the panel into the layout's widget.
        addChildWidget(panel);
        m_panels.append({new QWidgetItem(panel), width, kind});
        invalidate();
    }

    // An item added this way wants its size-hint width and counts as Rest.
    void addItem(QLayoutItem *item) override { m_panels.append({item, item->sizeHint().width(), Kind::Rest}); }
    int count() const override { return int(m_panels.size()); }
    QLayoutItem *itemAt(int index) const override
    {
        return index >= 0 && index < m_panels.size() ? m_panels[index].item : nullptr;
    }
    QLayoutItem *takeAt(int index) override
    {
        if (index < 0 || index >= m_panels.size())
            return nullptr;
        return m_panels.takeAt(index).item;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (int i = 0; i < m_panels.size(); ++i) {
            // With this window's five panels at 350, 200, 200, 400 and 50 and spacing 6, the hint
            // is 1200 + 24 = 1224 pixels, or more where a Keeps panel's text is wider than its
            // width.
            width += wanted(i);
            height = qMax(height, m_panels[i].item->sizeHint().height());
        }
        return QSize(width + spaces(), height).grownBy(contentsMargins());
    }

    // A minimum width of 0 means the panels never force the status bar, and so the window, any
    // wider; the height is the tallest panel's minimum.
    QSize minimumSize() const override
    {
        int height = 0;
        for (const Panel &panel : m_panels)
            height = qMax(height, panel.item->minimumSize().height());
        return QSize(0, height).grownBy(contentsMargins());
    }

    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        const QRect area = contentsRect();
        QList<int> sizes;
        for (int i = 0; i < m_panels.size(); ++i)
            sizes.append(wanted(i));
        // Positive: how many pixels the wanted widths plus spacing exceed the area. Negative:
        // spare room.
        int over = std::accumulate(sizes.cbegin(), sizes.cend(), 0) + spaces() - area.width();
        // Spare room goes to the last Rest panel. For example, wanting 1224 in an area 1400 wide
        // gives over -176, and that panel grows from 50 to 226; over stays negative, so each
        // giveWay below takes nothing.
        if (over < 0) {
            for (int i = int(m_panels.size()) - 1; i >= 0; --i) {
                if (m_panels[i].kind == Kind::Rest) {
                    sizes[i] -= over;
                    break;
                }
            }
        }
        const auto of = [this](Kind kind, std::function<int(int)> floor) {
            return [this, kind, floor](int i) { return m_panels[i].kind == kind ? floor(i) : -1; };
        };
        const auto nothing = [](int) { return 0; };
        // Four passes, each taking in proportion: Rest panels down to zero, Keeps panels down to
        // their text widths, the hint panel down to zero, and Keeps panels down to zero. For
        // example, in an area 1000 wide, over 224 takes the last panel's 50 first and leaves 174
        // for the later passes.
        giveWay(sizes, of(Kind::Rest, nothing), over);
        giveWay(sizes, of(Kind::Keeps, [this](int i) { return textWidth(i); }), over);
        giveWay(sizes, of(Kind::Hint, nothing), over);
        giveWay(sizes, of(Kind::Keeps, nothing), over);
        int x = area.left();
        for (int i = 0; i < m_panels.size(); ++i) {
            // Panels are placed left to right with spacing between them. No width drops below
            // zero, because each pass takes at most a panel's room above a floor of zero or more.
            m_panels[i].item->setGeometry(QRect(x, area.top(), sizes[i], area.height()));
            x += sizes[i] + spacing();
        }
    }

private:
    struct Panel
    {
        QLayoutItem *item;
        int width;
        Kind kind;
    };

    int textWidth(int index) const
    {
        // A panel that is not a StatusPanel counts as having no text width, so as a Keeps panel it
        // wants only its set width.
        const auto *panel = dynamic_cast<const StatusPanel *>(m_panels[index].item->widget());
        return panel ? panel->textWidth() : 0;
    }
    int wanted(int index) const
    {
        const Panel &panel = m_panels[index];
        return panel.kind == Kind::Keeps ? qMax(panel.width, textWidth(index)) : panel.width;
    }
    // n panels have n-1 gaps: five panels at spacing 6 give 24.
    int spaces() const { return m_panels.isEmpty() ? 0 : spacing() * int(m_panels.size() - 1); }

    QList<Panel> m_panels;
};

// Whether every menu that holds the entry is enabled: a disabled submenu or heading keeps its
// entries shut also from what triggers them without opening it (an accessibility client's press).
bool reachable(const QAction *entry)
{
    // Walks up from the action's menu through the menus that hold it. For a tool button the parent
    // is a tool bar rather than a menu, so the loop never runs and the button counts as reachable.
    const auto *menu = qobject_cast<const QMenu *>(entry->parent());
    for (; menu; menu = qobject_cast<const QMenu *>(menu->parent())) {
        if (!menu->menuAction()->isEnabled())
            return false;
    }
    return true;
}

// Disconnects dtbZoo and dtbDBF and leaves the program's event loop.
void disconnectAndQuit()
{
    // When dmdZoo gives nothing, only the event loop is left.
    if (TdmdZoo *dmd = dmdZoo()) {
        dmd->dtbZoo().close();
        dmd->dtbDBF().close();
    }
    QCoreApplication::quit();
}

} // namespace

TfrmMENU::TfrmMENU(QWidget *parent, Menus menus)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMENU"));
    setWindowTitle(QStringLiteral("ZK740000   -   Menu Principal"));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMENU"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    m_imgLeishmaniose = new QLabel(panel);
    m_imgLeishmaniose->setObjectName(QStringLiteral("imgLeishmaniose"));
    m_imgLeishmaniose->setAccessibleName(QStringLiteral("Campanha de leishmaniose"));
    m_imgEncoleiramento = new QLabel(panel);
    m_imgEncoleiramento->setObjectName(QStringLiteral("imgEncoleiramento"));
    m_imgEncoleiramento->setAccessibleName(QStringLiteral("Campanha de encoleiramento"));
    auto *version = new QLabel(QStringLiteral("Versão 19.10.03 de 29/01/2024"), panel);
    version->setObjectName(QStringLiteral("lblVersao"));
    QPalette silver = version->palette();
    silver.setColor(QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));
    version->setPalette(silver);
    auto *product = new QLabel(QStringLiteral("Zelmora - VETRA"), panel);
    product->setObjectName(QStringLiteral("lblProduto"));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(m_imgLeishmaniose, 0, Qt::AlignHCenter);
    layout->addWidget(m_imgEncoleiramento, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(version, 0, Qt::AlignRight);
    layout->addWidget(product, 0, Qt::AlignRight);
    setCentralWidget(panel);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    auto *panels = new QWidget(bar);
    auto *panelsLayout = new StatusPanelsLayout(panels);
    // Panel 0 is the hint panel, panel 4 takes what is left, and panels 1 to 3 keep their texts.
    // These widths are what the panels want before their texts are counted.
    const int widths[] = {350, 200, 200, 400, 50};
    for (int i = 0; i < 5; ++i) {
        auto *label = new StatusPanel(panels);
        label->setObjectName(QStringLiteral("StatusBar1Panel") + QString::number(i));
        label->setAlignment(i == 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        using Kind = StatusPanelsLayout::Kind;
        panelsLayout->addPanel(label, widths[i], i == 0 ? Kind::Hint : i == 4 ? Kind::Rest : Kind::Keeps);
        m_panels << label;
    }
    // Stretch 1 lets the panels' widget take the status bar's whole width.
    bar->addWidget(panels, 1);
    m_panels[0]->setText(QStringLiteral("Menu Principal do Zelmora   -   Vetra"));
    m_panels[4]->setText(QStringLiteral("*"));
    setStatusBar(bar);

    // Otherwise ensureMenus builds the menus on first need: the first show, installOperationMenu,
    // actMontarMenu or rightsItems.
    if (menus == Menus::AtCreation)
        ensureMenus();
    m_terminate = disconnectAndQuit;

    // FormCreate disables the laboratory commands possibly before any entry exists;
    // setCommandEnabled records the state so that ensureMenus can replay it later.
    FormCreate();
}

TfrmMENU::~TfrmMENU()
{
    // The pointers are cleared only while they still point to this window, so another window's
    // registration is left alone.
    if (session().frmMENU == this)
        session().frmMENU = nullptr;
    if (vetra::shell::mainMenuHost() == this)
        vetra::shell::setMainMenuHost(nullptr);
}

void TfrmMENU::ensureMenus()
{
    // The flag is set before building begins, so a call made during the building returns instead
    // of building a second time.
    if (m_menusBuilt)
        return;
    m_menusBuilt = true;
    buildMenus();
    buildToolBars();
    // What the commands were set to meanwhile, as if the entries had been there.
    for (const ActionItem &item : std::as_const(m_items)) {
        // A command that was never set keeps the state the building gave its entries.
        const auto it = m_commandStates.constFind(item.entry->command);
        if (it != m_commandStates.constEnd())
            item.action->setEnabled(it.value());
    }
}

QAction *TfrmMENU::addEntryAction(const MenuEntry &entry, QWidget *owner, bool toolButton)
{
    auto *action = new QAction(entry.text, owner);
    action->setObjectName(entry.objectName);
    if (!entry.hint.isEmpty())
        action->setStatusTip(entry.hint);
    // The entry is held by reference here and by pointer in m_items, so it must outlive the
    // action; both callers pass rows of the menuEntries() table. A trigger that comes through a
    // disabled submenu or heading does nothing.
    connect(action, &QAction::triggered, this, [this, action, &entry] {
        if (reachable(action))
            choose(entry);
    });
    // The toolButton flag keeps buttons out of actMontarMenu, while commands, rights and the
    // archiving lock still reach them.
    m_items.append({action, &entry, toolButton});
    return action;
}

void TfrmMENU::buildMenus()
{
    // Both menu bars live for the whole run; the operation menu replaces the main one by
    // hiding it, so the building and the rights still reach every entry of both.
    auto *bars = new QWidget(this);
    auto *barsLayout = new QVBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    barsLayout->setSpacing(0);
    m_mainMenu = new QMenuBar(bars);
    m_mainMenu->setObjectName(QStringLiteral("MainMenu1"));
    m_operationMenu = new QMenuBar(bars);
    m_operationMenu->setObjectName(QStringLiteral("memOperacaoInseticida"));
    m_operationMenu->hide();
    barsLayout->addWidget(m_mainMenu);
    barsLayout->addWidget(m_operationMenu);
    setMenuWidget(bars);

    // Maps each submenu's object name to its QMenu, so every parent's row must come before the
    // rows that name it.
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &entry : vetra::shell::menuEntries()) {
        QMenuBar *bar = entry.menu == vetra::shell::MenuBarId::Main ? m_mainMenu : m_operationMenu;
        if (entry.submenu) {
            QWidget *owner = entry.isHeading() ? static_cast<QWidget *>(bar) : menus.value(entry.parent);
            auto *menu = new QMenu(entry.text, owner);
            menu->setObjectName(entry.objectName);
            QAction *action = menu->menuAction();
            // The submenu's action takes the entry's object name, so rights and lookups by name
            // treat it like a plain entry.
            action->setObjectName(entry.objectName);
            if (!entry.hint.isEmpty())
                action->setStatusTip(entry.hint);
            if (entry.isHeading())
                bar->addMenu(menu);
            else
                menus.value(entry.parent)->addMenu(menu);
            menus.insert(entry.objectName, menu);
            // A submenu is recorded like an entry, so the building and the rights can hide or
            // disable it as a whole; it gets no triggered connection, and choosing it only opens
            // it.
            m_items.append({action, &entry, false});
            continue;
        }
        QWidget *owner = entry.isHeading() ? static_cast<QWidget *>(bar) : menus.value(entry.parent);
        QAction *action = addEntryAction(entry, owner, false);
        // visibleAtStart sets only the first state; actMontarMenu later sets visibility and
        // enablement from the building's result.
        action->setVisible(entry.visibleAtStart);
        owner->addAction(action);
    }
}

void TfrmMENU::buildToolBars()
{
    // Tool bars are made in toolBarNames order and stay hidden until actMontarMenu shows the ones
    // its result asks for.
    for (const QString &name : vetra::shell::toolBarNames()) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        addToolBar(Qt::TopToolBarArea, bar);
        bar->hide();
        m_toolBars.insert(name, bar);
    }
    m_toolBars.value(QStringLiteral("tlbOperacaoInseticida"))->setMinimumHeight(36);
    for (const vetra::shell::ToolButtonEntry &button : vetra::shell::toolButtonEntries()) {
        QToolBar *bar = m_toolBars.value(button.toolBar);
        // An empty entry name stands for a separator.
        if (button.entry.isEmpty()) {
            bar->addSeparator();
            continue;
        }
        const MenuEntry *entry = vetra::shell::findMenuEntry(button.entry);
        Q_ASSERT(entry);
        // The button shares its entry's command, so setCommandEnabled enables or disables it
        // together with the menu entry, and triggering it chooses the same row.
        QAction *action = addEntryAction(*entry, bar, true);
        // Buttons without a form number are named by their command.
        action->setObjectName(entry->tag == 0 ? entry->objectName
                                              : button.toolBar + QLatin1Char('_') + QString::number(entry->tag));
        if (!button.text.isEmpty())
            action->setText(button.text);
        // Hidden buttons also start disabled; actMontarMenu skips tool buttons, so it never shows
        // them.
        if (button.hiddenAtStart) {
            action->setEnabled(false);
            action->setVisible(false);
        }
        bar->addAction(action);
    }
}

QString TfrmMENU::statusPanel(int index) const
{
    // An index outside 0..4 gives an empty string.
    return index >= 0 && index < m_panels.size() ? m_panels[index]->text() : QString();
}

void TfrmMENU::setTerminate(std::function<void()> terminate)
{
    m_terminate = std::move(terminate);
}

void TfrmMENU::FormCreate()
{
    vetra::framework::Session &s = session();
    // Clears the operation lists and the exit flag, then makes this window both the session's
    // frmMENU and the main menu host.
    s.vNumIdtoOper.clear();
    s.vDesOper.clear();
    s.vSair = false;
    s.frmMENU = this;
    vetra::shell::setMainMenuHost(this);
    // The laboratory's actions wait for the release rule.
    setCommandEnabled(releaseCommand, false);
    setCommandEnabled(sheetCommand, false);
}

bool TfrmMENU::event(QEvent *event)
{
    // Every hint goes to panel 0 rather than over the status bar's panels.
    if (event->type() == QEvent::StatusTip) {
        // Panel 0 is the hint panel; an empty tip clears it.
        m_panels[0]->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMENU::showEvent(QShowEvent *event)
{
    // Builds the menus before the base show, so they are there at the first paint.
    ensureMenus();
    if (!m_picturesDrawn) {
        // Drawn when first seen: nothing before that looks at them.
        m_picturesDrawn = true;
        m_imgLeishmaniose->setPixmap(campaignPicture(QStringLiteral("Leishmaniose Visceral Canina"), QColor(0x2e, 0x7d, 0x32)));
        m_imgEncoleiramento->setPixmap(campaignPicture(QStringLiteral("Encoleiramento"), QColor(0x15, 0x65, 0xc0)));
    }
    QMainWindow::showEvent(event);
    // m_shown is also set by startWithLogin, so a window started that way never queues FormShow.
    if (m_shown)
        return;
    m_shown = true;
    // From the event loop, so that ending the program leaves a running loop.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
}

void TfrmMENU::startWithLogin()
{
    if (m_shown)
        return;
    m_shown = true;
    // Tells login() to show this window, maximised, behind the login screen once that screen has
    // painted.
    m_showBehindLogin = true;
    // Where the maximised window will be, so that the login is centred as over it.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    // A native window already, so that the login is its transient child from the start.
    create();
    // The first login is queued; the window is not shown yet.
    QMetaObject::invokeMethod(this, [this] { firstLogin(); }, Qt::QueuedConnection);
}

void TfrmMENU::showBehindLogin(QWidget *loginScreen)
{
    // Runs once: the flag is cleared here, so the fallback in login() and any later call do
    // nothing.
    if (!m_showBehindLogin)
        return;
    m_showBehindLogin = false;
    showMaximized();
    if (loginScreen) {
        loginScreen->raise();
        loginScreen->activateWindow();
    }
}

void TfrmMENU::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // When the window becomes active while not maximised, it is maximised again; OR-ing keeps the
    // other state bits.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMENU::FormShow()
{
    // A queued FormShow for a window that has been hidden since does nothing.
    if (!isVisible())
        return;
    firstLogin();
}

void TfrmMENU::firstLogin()
{
    // Rights are applied only after a login that neither ended the program nor was refused.
    if (!login())
        return;
    aplicaPermissoesMenu();
    aplicaPermissoesMenu();
}

bool TfrmMENU::login()
{
    vetra::framework::ScreenRegistry::Prepare prepare;
    // Only in the startWithLogin path: the login screen gets an AfterFirstPaint that shows this
    // window and raises the login back over it. The QPointer turns a login screen deleted by then
    // into nullptr, so only this window is shown.
    if (m_showBehindLogin) {
        prepare = [this](QWidget *screen) {
            QPointer<QWidget> login(screen);
            new AfterFirstPaint(screen, this, [this, login] { showBehindLogin(login); });
        };
    }
    openScreen(QStringLiteral("TfrmIdentUsu"), prepare);
    // A login that never got painted still leaves the window up.
    if (m_showBehindLogin && !session().vSair)
        showBehindLogin(nullptr);
    // A login that set vSair ends the program here and reports false.
    if (leftTheProgram())
        return false;
    // A user code that is blank after trimming (for example "   ") shows the message and ends the
    // program.
    if (session().vCdauxsan.trimmed().isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Usuário invalido!") + QLatin1Char('\r') +
                                       QStringLiteral("O sistema será fechado."),
                                   this);
        endProgram();
        return false;
    }
    // After every login, so that a second user never keeps the first one's texts or rights.
    fillStatusBar();
    applyReleaseRule();
    return true;
}

bool TfrmMENU::leftTheProgram()
{
    if (!session().vSair)
        return false;
    endProgram();
    return true;
}

void TfrmMENU::endProgram()
{
    if (m_terminate)
        m_terminate();
}

void TfrmMENU::fillStatusBar()
{
    const vetra::framework::Session &s = session();
    m_panels[1]->setText(s.vDescInca);
    m_panels[2]->setText(QStringLiteral("Regional: ") + s.vRegional);
    m_panels[3]->setText(QStringLiteral("Usuário: ") + s.vCdauxsan + QLatin1Char('-') + s.vNmauxsan);
    // Panels 1 to 3 are rewritten from the session after every login.
    m_panels[4]->clear(); // the server's message: the splash reports no server state
}

bool TfrmMENU::isLaboratoryUser() const
{
    vetra::db::Database *db = vetra::db::findMainConnection();
    bool ok = false;
    // vNridedis must parse as an integer after trimming: " 0 " gives 0, while "abc" or a missing
    // connection means not a laboratory user.
    const int unit = session().vNridedis.trimmed().toInt(&ok);
    if (!db || !ok)
        return false;
    return vetra::shell::StaffAccounts::unitOf(*db, session().vCdauxsan2, unit) == laboratoryUnit;
}

void TfrmMENU::applyReleaseRule()
{
    const vetra::framework::Session &s = session();
    const bool manager = s.vCdatisan == QLatin1String("ADM") || s.vCdatisan == QLatin1String("SUP");
    // All three must hold: profile ADM or SUP, vNridedis exactly "0" after trimming, and the staff
    // unit equal to laboratoryUnit. Because && stops early, the database is read only for managers
    // at "0": an ADM at "3" is refused without a query.
    const bool release = manager && s.vNridedis.trimmed() == QLatin1String("0") && isLaboratoryUser();
    setCommandEnabled(releaseCommand, release);
    setCommandEnabled(sheetCommand, release);
}

void TfrmMENU::setCommandEnabled(const QString &command, bool enabled)
{
    // m_disabledCommands is what commandEnabled reads in choose(). m_commandStates keeps the last
    // state so that ensureMenus can replay it on entries built later. Commands match by exact
    // string.
    if (enabled)
        m_disabledCommands.remove(command);
    else
        m_disabledCommands.insert(command);
    m_commandStates.insert(command, enabled);
    // Like an action, the command passes its state on to its entry and tool buttons.
    for (const ActionItem &item : std::as_const(m_items)) {
        if (item.entry->command == command)
            item.action->setEnabled(enabled);
    }
}

void TfrmMENU::installOperationMenu()
{
    if (m_operationInstalled)
        return;
    // Makes sure both menu bars exist first. Once installed, the operation menu stays for the rest
    // of the run; nothing here brings the main menu back.
    ensureMenus();
    m_operationInstalled = true;
    m_mainMenu->hide();
    m_operationMenu->show();
}

void TfrmMENU::showCampaignPicture(CampaignPicture picture)
{
    // Each label is visible only when it is the picture asked for.
    m_imgLeishmaniose->setVisible(picture == CampaignPicture::Leishmaniose);
    m_imgEncoleiramento->setVisible(picture == CampaignPicture::Encoleiramento);
}

void TfrmMENU::actMontarMenu()
{
    ensureMenus();
    // states and actions are parallel lists, where index i in both is the same menu entry; tool
    // buttons are skipped. After run, the states are read back and set on the actions by index.
    QList<vetra::shell::MenuBuilding::Item> states;
    QList<QAction *> actions;
    for (const ActionItem &item : std::as_const(m_items)) {
        if (item.toolButton)
            continue;
        states.append({item.entry->tag, item.action->isVisible(), item.action->isEnabled()});
        actions.append(item.action);
    }
    const vetra::framework::Session &s = session();
    const auto result = vetra::shell::MenuBuilding(s.vTipoModulo, s.vRegional, s.vCdatisan).run(states);
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setEnabled(states[i].enabled);
        actions[i]->setVisible(states[i].visible);
    }
    // With no tool bar result, the bars keep their current visibility.
    if (result.toolBars) {
        m_toolBars.value(QStringLiteral("tlbDistrito"))->setVisible(result.toolBars->distrito);
        m_toolBars.value(QStringLiteral("tlbCCZ"))->setVisible(result.toolBars->ccz);
        m_toolBars.value(QStringLiteral("tlbKOLVA"))->setVisible(result.toolBars->kolva);
        m_toolBars.value(QStringLiteral("tlbOperacaoInseticida"))->setVisible(result.toolBars->operacaoInseticida);
    }
    if (result.installOperationMenu)
        installOperationMenu();
    // The archiving lock comes last, since the building may have enabled mnuExpurgo again.
    keepArchivingClosed();
}

QList<vetra::shell::MenuRightsTarget::Item> TfrmMENU::rightsItems() const
{
    // The rights reach every entry, built or not yet.
    const_cast<TfrmMENU *>(this)->ensureMenus();
    QList<Item> items;
    items.reserve(m_items.size());
    for (const ActionItem &item : m_items)
        items.append({item.action, item.entry->tag});
    return items;
}

void TfrmMENU::restoreUserRights()
{
    // The building always runs, but the rights are applied again only while the operation menu is
    // not installed.
    actMontarMenu();
    if (!m_operationInstalled)
        aplicaPermissoesMenu();
}

void TfrmMENU::aplicaPermissoesMenu()
{
    try {
        vetra::db::Database *db = vetra::db::findMainConnection();
        if (!db)
            return;
        bool ok = false;
        // The group code is trimmed and parsed; a code that does not parse gives group 0.
        const int group = session().vCodUsuarioGrupo.trimmed().toInt(&ok);
        vetra::shell::MenuRights::forGroup(*db, ok ? group : 0).applyTo(*this);
    } catch (const vetra::db::DbError &e) {
        // Shown by the standard error box, once; the entries keep the menu building's state.
        vetra::ui::Application::showError(e);
    }
    // Reached after the rights were applied or a DbError was shown; without a main connection the
    // method has already returned before this line.
    keepArchivingClosed();
}

void TfrmMENU::keepArchivingClosed()
{
    // m_archivingClosed is only ever set to true, in selectDatabase, so once set the lock holds
    // for the rest of the run.
    if (!m_archivingClosed)
        return;
    for (const ActionItem &item : std::as_const(m_items)) {
        // Matched by object name, so the lock reaches every item built from a row named
        // mnuExpurgo.
        if (item.entry->objectName == QLatin1String("mnuExpurgo"))
            item.action->setEnabled(false);
    }
}

void TfrmMENU::choose(const MenuEntry &entry)
{
    // A disabled command stops the choice even when the action itself was triggered.
    if (!commandEnabled(entry.command))
        return;
    // Only choices from the main menu apply the rights again after module or database selection;
    // from the operation menu they do not.
    const bool mainMenu = entry.menu == vetra::shell::MenuBarId::Main;
    try {
        switch (entry.action) {
        case EntryAction::None:
            break;
        case EntryAction::Screen:
            // The entry is passed so that its preset is applied to the screen before it is shown.
            openScreen(entry.screenClass, &entry);
            break;
        case EntryAction::NotAvailable:
            vetra::ui::messages().warning(QStringLiteral("Formulário não disponível."), this);
            break;
        case EntryAction::InDevelopment:
            vetra::ui::messages().info(QStringLiteral("ATENÇÃO! Função em desenvolvimento."), this);
            break;
        case EntryAction::SelectModule:
            selectModule(mainMenu);
            break;
        case EntryAction::SelectDatabase:
            selectDatabase(mainMenu);
            break;
        case EntryAction::UpdateData:
            updateData();
            break;
        case EntryAction::Exit:
            // close() leads through closeEvent and FormClose to endProgram.
            close();
            break;
        }
    } catch (...) {
        // A database error goes on as it came, to the application's error box, once.
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::handleEscaped(std::current_exception());
    }
}

void TfrmMENU::openScreen(const QString &screenClass, const MenuEntry *entry)
{
    // A null entry gives an empty Prepare, so the screen opens with nothing handed over.
    openScreen(screenClass, entry ? prepareFor(entry->preset) : vetra::framework::ScreenRegistry::Prepare());
}

void TfrmMENU::openScreen(const QString &screenClass, const vetra::framework::ScreenRegistry::Prepare &prepare)
{
    // When the registry cannot open the class, the user sees the same warning as for a
    // NotAvailable entry.
    if (!vetra::framework::screens().open(screenClass, this, prepare))
        vetra::ui::messages().warning(QStringLiteral("Formulário não disponível."), this);
}

void TfrmMENU::selectModule(bool thenRights)
{
    openScreen(QStringLiteral("TfrmModulos"));
    // The module screen may have set vSair; if so, the program ends here.
    if (leftTheProgram())
        return;
    if (thenRights)
        aplicaPermissoesMenu();
}

void TfrmMENU::selectDatabase(bool thenRights)
{
    // The archiving removes rows from the database the session is on, and the new login may
    // put it on the history database: its submenu closes for the rest of the run.
    m_archivingClosed = true;
    keepArchivingClosed();
    if (!login())
        return;
    if (thenRights)
        aplicaPermissoesMenu();
}

void TfrmMENU::updateData()
{
    openScreen(QStringLiteral("TfrmMigraDados"));
    // The rights are applied again after the data update screen, whatever it did.
    aplicaPermissoesMenu();
}

void TfrmMENU::closeEvent(QCloseEvent *event)
{
    // FormClose runs the terminate function before the base class handles the close; by default
    // that closes dtbZoo and dtbDBF and leaves the event loop.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmMENU::FormClose()
{
    endProgram();
}
