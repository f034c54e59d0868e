#pragma once
// Qt's own texts (message box buttons, standard dialogs) in Brazilian Portuguese.

class QApplication;

namespace vetra::ui {

// Loads qtbase_pt_BR.qm from Qt's translations folder into app; calling it again does
// nothing more. Answers whether the translation is installed.
bool installPortugueseTranslations(QApplication &app);

} // namespace vetra::ui
