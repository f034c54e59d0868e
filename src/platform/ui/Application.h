#pragma once
// The program's application object: its catch-all error box.

#include <QApplication>
#include <exception>

namespace vetra::ui {

// An exception that escapes an event handler (a click, a key, a queued call) is caught in
// notify() and shown by the standard error box: the error's own text with one OK button,
// through messages().error(). The event loop then goes on. Constructing it also puts the
// program's accessibility interfaces in place (installAccessibility()) and its style: the desktop's
// own, except that a drop-down list asks for no more width than listWidthInCharacters average
// characters however long its items are (its pop-up still shows them whole), so no catalogue value
// widens a window; main() sets the formats, the translations and the names.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // The most a list asks for, in average characters, unless its screen asked for more.
    static constexpr int listWidthInCharacters = 40;

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error box for error: what() of a std::exception (UTF-8), or a fixed text
    // for anything else thrown. Answers false only when there is no error.
    static bool handleEscaped(std::exception_ptr error);
    // The error box for a caught error: the user reads its message (for a database failure
    // the engine's own); the statement behind a database failure goes to the log (category
    // "vetra.db.error"). A text a field refused (a ConversionError naming it) leaves the focus in
    // that field.
    static void showError(const std::exception &error, QWidget *parent = nullptr);
};

} // namespace vetra::ui
