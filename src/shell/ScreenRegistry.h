#pragma once
// Form number (the menu Tag) -> a function that prepares and opens the screen modally.
// Each subsystem fills it through its registerScreens(ScreenRegistry&); the main menu opens
// screens through it without depending on every subsystem.

#include <QMap>
#include <functional>

class QWidget;

namespace vetra::shell {

class ScreenRegistry
{
public:
    using Opener = std::function<void(QWidget *parent)>;

    // A second registration of the same number replaces the first.
    void add(int formNumber, Opener opener);
    // The usual opener: a fresh Form, shown modally, discarded when it closes.
    template <typename Form>
    void addModal(int formNumber)
    {
        add(formNumber, [](QWidget *parent) {
            Form form(parent);
            form.exec();
        });
    }
    bool contains(int formNumber) const { return m_openers.contains(formNumber); }
    // Opens the screen; false when no screen has that number.
    bool open(int formNumber, QWidget *parent) const;
    QList<int> formNumbers() const { return m_openers.keys(); }

private:
    QMap<int, Opener> m_openers;
};

// The registry of the running program.
ScreenRegistry &screens();

} // namespace vetra::shell
