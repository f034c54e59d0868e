#pragma once
// Alt+letter answers a control or does nothing: it never types.

namespace vetra::ui {

// As on the desktop the old forms ran on: a key held with Alt that types a character and that no
// enabled control of the window took (a caption's mnemonic, an action's shortcut) reaches no field
// as text, nor a list as a letter to search for. The keyboard's AltGr still types: it comes as a
// level of its own (or with the group switch) on X11, and as Ctrl+Alt where the system reports it
// so; an open menu still answers its items' letters.
void installAltKeys();

} // namespace vetra::ui
