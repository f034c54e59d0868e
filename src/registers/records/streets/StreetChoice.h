#pragma once
// What an address screen of another subsystem hands the street dialogs it opens through the
// screen registry, and where the street the user confirms goes. The dialogs call chosen once,
// when they close with a street (Accepted); a dialog closed without one calls nothing. The
// street-missing box (TfrmMenssagem) takes no value: its exec result is Accepted after "Sim".
//
//   StreetSearch search{1, sector, block, code, typedName, [&](const StreetHandBack &s) { ... }};
//   screens().open(QStringLiteral("TfrmPesquisaLograd2"), this,
//                  [&](QWidget *dialog) { handOver(dialog, search); });

#include "registers/records/streets/StreetHandBack.h"

#include <QString>
#include <Qt>
#include <functional>

namespace vetra::registers {

// TfrmPesquisaLograd2: its Tag (1: search as it shows) and its four filters, each taken only
// when not empty after trimming.
struct StreetSearch
{
    int tag = 0;
    QString setor;
    QString quadra;
    QString codLograd;
    QString lograd;
    std::function<void(const StreetHandBack &)> chosen;
};

// TfrmCadLograd, the auxiliary register: the Tag that names the caller and the street name typed
// there.
struct AuxiliaryStreetChoice
{
    int tag = 0;
    QString typedStreet;
    std::function<void(const StreetHandBack &)> chosen;
};

// The keys that change a street field's text (the old key codes 8, 127 and 46 to 122:
// Backspace, Delete, digits, letters, the numeric keypad, F1 to F11). Typing in one street field
// empties the fields paired with it, so a street is found by code or by name, not both.
bool changesStreetText(int key, Qt::KeyboardModifiers modifiers);

} // namespace vetra::registers
