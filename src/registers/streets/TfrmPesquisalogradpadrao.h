#pragma once
// "Logradouro - ULQX0013": a pick list over a street query the calling screen has already run
// (the data module's queZPDR, or a query of the caller's own that also selects NUM_CEP). Enter
// in the grid keeps the current row as handBack(), closes the listed query and closes the dialog
// with Accepted; "&Sair" closes with Rejected (see registers/StreetHandBack.h). The caller may
// write the two status panels (setStatusPanel) before showing it.

#include "platform/ui/Screen.h"
#include "registers/records/StreetHandBack.h"

#include <QPointer>
#include <optional>

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmPesquisalogradpadrao : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmPesquisalogradpadrao(QWidget *parent = nullptr);

    // The open street query to list; it must outlive the dialog.
    void setStreetQuery(vetra::db::Query &query);

    // Enter in the grid.
    void DBGrid1KeyPress();

    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }

    vetra::ui::DbGrid *DBGrid1;
    QPushButton *BitBtn1;

private:
    QPointer<vetra::db::Query> m_query;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
};
