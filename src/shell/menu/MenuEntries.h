#pragma once
// The entries of the main window's two menus and four tool bars: text, Tag, what choosing
// them does and what the opened screen gets first. The window builds its menus from this
// table; the menu building and the rights act on the Tags.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace vetra::shell {

enum class MenuBarId { Main, Operation }; // MainMenu1, memOperacaoInseticida

// What choosing an entry does.
enum class EntryAction {
    None,          // headings, submenus, the entries that do nothing
    Screen,        // opens screenClass through the screen registry
    NotAvailable,  // warning "Formulário não disponível."
    InDevelopment, // information "ATENÇÃO! Função em desenvolvimento."
    SelectModule,  // 092
    SelectDatabase,// 093
    UpdateData,    // 094
    Exit,          // the "&Sair" heading
};

// What the opened screen gets before it is shown.
struct ScreenPreset
{
    int numRelatorio = 0;                 // handed over as a ReportNumber, when not 0
    int numExportacao = 0;                // handed over as an ExportTable, when not 0
    std::optional<int> tag;               // the screen's Tag
    QList<std::pair<QString, bool>> enabledControls; // controls by object name
    bool districtRowsOnly = false;        // cbxDsidedis refilled with the nine district rows
};

struct MenuEntry
{
    MenuBarId menu = MenuBarId::Main;
    QString objectName;
    QString parent; // object name of the heading or submenu; empty for a heading
    QString text;
    int tag = 1000;
    EntryAction action = EntryAction::None;
    QString screenClass;
    // The command that the entry and its tool buttons share: an action's name where the window
    // switches it (the laboratory release rule); otherwise the entry's own object name.
    QString command;
    QString hint;
    bool submenu = false;       // holds entries of its own
    bool visibleAtStart = true;
    ScreenPreset preset;

    bool isHeading() const { return parent.isEmpty(); }
};

struct ToolButtonEntry
{
    QString toolBar;   // tlbDistrito, tlbCCZ, tlbKOLVA, tlbOperacaoInseticida
    QString entry;     // the menu entry whose text, Tag and command the button shares; empty: separator
    QString text;      // a text of its own, when not empty
    bool hiddenAtStart = false;
};

// Every entry of both menus, headings first within their menu, in component order.
const QList<MenuEntry> &menuEntries();
// The tool bars' buttons, left to right, tool bar by tool bar.
const QList<ToolButtonEntry> &toolButtonEntries();
// The tool bars, in the order they stand.
const QList<QString> &toolBarNames();
// The entry named objectName (also the buttons-only 43); nullptr when there is none.
const MenuEntry *findMenuEntry(const QString &objectName);

} // namespace vetra::shell
