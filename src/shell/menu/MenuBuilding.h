#pragma once
// The menu building (actMontarMenu) as a rule over plain states: it resets every menu entry
// of both menus and applies the fixed rules of module, unit and profile. The main window
// reads its entries into this, runs it and writes the states back; tool buttons are not
// touched here (only the tool bars are shown or hidden), the group rights come afterwards.

#include <QList>
#include <QString>
#include <optional>

namespace vetra::shell {

class MenuBuilding
{
public:
    struct Item
    {
        int tag = 0;
        bool visible = true;
        bool enabled = true;
        bool operator==(const Item &) const = default;
    };

    struct ToolBars
    {
        bool distrito = false;
        bool ccz = false;
        bool kolva = false;
        bool operacaoInseticida = false;
        bool operator==(const ToolBars &) const = default;
    };

    struct Result
    {
        std::optional<ToolBars> toolBars; // none: the tool bars keep their state
        bool installOperationMenu = false;
    };

    // tipoModulo: "0" canine inquiry, "1" insecticide operation, anything else no choice yet;
    // regional: vRegional; profile: vCdatisan.
    MenuBuilding(QString tipoModulo, QString regional, QString profile);

    // items: every menu entry of the window (both menus), rewritten in place.
    Result run(QList<Item> &items) const;

    // The first four characters of vRegional, read as a number, are 1000 or more.
    static bool isDistrictUser(const QString &regional);

private:
    void canineProfile(QList<Item> &items) const;
    bool operationProfile(QList<Item> &items) const;

    QString m_tipoModulo;
    QString m_regional;
    QString m_profile;
};

} // namespace vetra::shell
