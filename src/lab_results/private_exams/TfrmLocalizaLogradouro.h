#pragma once
// The street picker of the private exam registers: a list of streets in a grid, which the caller
// fills through the private exam records (streets()) before showing it. Enter in the grid, a
// double click and "&Fechar" all close it; there is no cancel. The row under the cursor when it
// closes is handed back as a StreetHandBack, which the caller applies by its own rules.

#include "platform/ui/Screen.h"
#include "registers/records/streets/StreetHandBack.h"

#include <optional>

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
class DbNavigator;
} // namespace vetra::ui

class TfrmLocalizaLogradouro : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmLocalizaLogradouro(QWidget *parent = nullptr);
    ~TfrmLocalizaLogradouro() override;

    // The list the picker shows, on the main connection.
    vetra::db::Query &streets() const { return *m_streets; }
    // The street under the cursor when the picker closed; none when the list had no row or the
    // picker has not closed.
    const std::optional<vetra::registers::StreetHandBack> &handBack() const { return m_handBack; }

    void done(int result) override;

private:
    vetra::db::Query *m_streets;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
    vetra::ui::DbGrid *dbgLogradouro;
    vetra::ui::DbNavigator *DBNavigator1;
    QPushButton *bmbFechar;
};
