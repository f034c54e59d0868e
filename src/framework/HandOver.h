#pragma once
// A value one screen hands the screen it opens, in the screen registry's preparation step: a
// report number, a table, keys, a filter. The opened screen takes values of type T by deriving
// from Receives<T>; T is a small value type of the subsystem that owns its meaning.

#include <QString>
#include <QWidget>
#include <stdexcept>

namespace vetra::framework {

template <typename T>
class Receives
{
public:
    virtual ~Receives() = default;
    virtual void receive(const T &value) = 0;
};

// Hands value to screen. A screen that takes no T is a wiring fault of its opener: it throws,
// and the error box says which screen.
template <typename T>
void handOver(QWidget *screen, const T &value)
{
    auto *receiver = dynamic_cast<Receives<T> *>(screen);
    if (!receiver) {
        throw std::logic_error(QStringLiteral("A tela %1 não recebe o valor que lhe foi entregue.")
                                   .arg(QString::fromLatin1(screen->metaObject()->className()))
                                   .toStdString());
    }
    receiver->receive(value);
}

// What a main-menu entry hands the screen it opens besides its Tag.
// The numbered statistical report the entry stands for (301 to 397; 3612 and 3732 for the
// consolidated forms of 361 and 373): the report parameter dialogs take it.
struct ReportNumber
{
    int value = 0;
};
// The production or register table an export entry stands for (1 to 13, 20, 30): the table
// export takes it.
struct ExportTable
{
    int value = 0;
};

} // namespace vetra::framework
