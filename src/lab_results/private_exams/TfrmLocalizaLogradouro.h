#pragma once
// The street picker of the private exam registers: a list of streets in a grid, which the caller
// fills through the private exam records (streets()) before showing it. Enter in the grid, a
// double click and "&Fechar" all close it; there is no cancel. The row under the cursor when it
// closes is handed back as a StreetHandBack, which the caller applies by its own rules.

#include "framework/SearchScreen.h"
#include "registers/records/streets/StreetHandBack.h"

#include <optional>

class QPushButton;

namespace vetra::ui {
class DbNavigator;
}

class TfrmLocalizaLogradouro : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmLocalizaLogradouro(QWidget *parent = nullptr);
    ~TfrmLocalizaLogradouro() override;

    // The list the picker shows, on the main connection.
    vetra::db::Query &streets() const { return results(); }
    // The street under the cursor when the picker closed; none when the list had no row or the
    // picker has not closed.
    const std::optional<vetra::registers::StreetHandBack> &handBack() const { return m_handBack; }

    void done(int result) override;

protected:
    bool handsBack() const override { return false; }

private:
    std::optional<vetra::registers::StreetHandBack> m_handBack;
    vetra::ui::DbGrid *dbgLogradouro;
    vetra::ui::DbNavigator *DBNavigator1;
    QPushButton *bmbFechar;
};
