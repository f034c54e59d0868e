#pragma once
// "Logradouro - ULQX0013": a pick list over a street query the calling screen has already run
// (the data module's queZPDR, or a query of the caller's own that also selects NUM_CEP). Enter
// in the grid keeps the current row as handBack(), closes the listed query and closes the dialog
// with Accepted; "&Sair" closes with Rejected (see registers/StreetHandBack.h). The caller may
// write the two status panels (setStatusPanel) before showing it. Screens of other subsystems
// open it through the screen registry with a StreetList, whose search it runs on a query of its own.

#include "framework/HandOver.h"
#include "framework/SearchScreen.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetHandBack.h"

#include <memory>
#include <optional>

class QPushButton;

class TfrmPesquisalogradpadrao : public vetra::framework::SearchScreen,
                                 public vetra::framework::Receives<vetra::registers::StreetList>
{
    Q_OBJECT

public:
    explicit TfrmPesquisalogradpadrao(QWidget *parent = nullptr);
    ~TfrmPesquisalogradpadrao() override;

    // The open street query to list; it must outlive the dialog.
    void setStreetQuery(vetra::db::Query &query);
    void receive(const vetra::registers::StreetList &list) override;

    // Enter in the grid.
    void DBGrid1KeyPress();

    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }

    vetra::ui::DbGrid *DBGrid1;
    QPushButton *BitBtn1;

private:
    std::unique_ptr<vetra::db::Query> m_listed; // the query of a StreetList
    std::optional<vetra::registers::StreetHandBack> m_handBack;
};
