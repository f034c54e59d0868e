#pragma once
// Screen class name -> a function that creates the screen, prepares it and opens it modally.
// Each subsystem fills it through its registerScreens(ScreenRegistry&); the main menu opens
// screens through it without depending on every subsystem. Keys are class names, not menu Tags:
// several entries share a Tag (0, 508) and one screen can hang on several entries.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vetra::framework {

class ScreenRegistry
{
public:
    // Runs on the fresh instance before it is shown: a Tag, a caption, the state of a control,
    // a value handed over (framework/HandOver.h).
    using Prepare = std::function<void(QWidget *screen)>;
    using Opener = std::function<void(QWidget *parent, const Prepare &prepare)>;

    // A second registration of the same class replaces the first.
    void add(const QString &screenClass, Opener opener);
    // The usual opener: a fresh Form, prepared, shown modally, discarded when it closes.
    template <typename Form>
    void addModal()
    {
        add(QString::fromLatin1(Form::staticMetaObject.className()), [](QWidget *parent, const Prepare &prepare) {
            Form form(parent);
            if (prepare)
                prepare(&form);
            form.exec();
        });
    }
    bool contains(const QString &screenClass) const { return m_openers.contains(screenClass); }
    // Opens the screen; false when no screen of that class is registered.
    bool open(const QString &screenClass, QWidget *parent, const Prepare &prepare = {}) const;
    QStringList screenClasses() const { return m_openers.keys(); }

private:
    QMap<QString, Opener> m_openers;
};

// The registry of the running program.
ScreenRegistry &screens();

} // namespace vetra::framework
