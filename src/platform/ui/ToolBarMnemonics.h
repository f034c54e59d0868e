#pragma once
// A tool bar's captions answer Alt+letter, as a button's do.

class QWidget;

namespace vetra::ui {

// Gives each action of window's tool bars whose text marks a mnemonic ("&Gravar") that Alt+letter
// among its shortcuts, unless another control of window answers it. No event filter: the keys are
// Qt's own shortcuts of the window, and each follows its action's text. Screen calls it at its
// first showing.
void giveToolBarMnemonics(QWidget *window);

} // namespace vetra::ui
