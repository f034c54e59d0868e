#pragma once
// "Logradouro": a read-only list over the street query the calling screen has just run on the
// street view (its qryCodLograd, made by a StreetViewSearch). A title click runs the same search
// again in that column's order. "&Ok" (or Enter in the grid) closes with Accepted, the caller's
// query left on the chosen row, which handBack() also holds; "&Cancelar" (or Esc) closes with
// Rejected and the caller undoes what it must (see registers/StreetHandBack.h).
//
//   StreetViewSearch search = StreetViewSearch::byNamePrefix(typed);
//   search.run(qryCodLograd);
//   TfrmRelacaoLograd list(this);
//   list.setStreetQuery(qryCodLograd, search);
//   list.setWindowTitle("Logradouro " + typed);
//   if (list.exec() == QDialog::Accepted) ...

#include "framework/HandOver.h"
#include "framework/SearchScreen.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QPointer>
#include <memory>
#include <optional>

class QPushButton;

namespace vetra::ui {
class DbNavigator;
}

class TfrmRelacaoLograd : public vetra::framework::SearchScreen,
                          public vetra::framework::Receives<vetra::registers::StreetNameList>
{
    Q_OBJECT

public:
    explicit TfrmRelacaoLograd(QWidget *parent = nullptr);
    ~TfrmRelacaoLograd() override;

    // Another subsystem's screen opening the list through the registry: the search runs on a query
    // of the list's own, and the street chosen goes to the caller's callback.
    void receive(const vetra::registers::StreetNameList &list) override;
    vetra::db::Query *streetQuery() const { return m_query; }

    // The caller's open street query and the search that made it; the query must outlive the list.
    void setStreetQuery(vetra::db::Query &qryCodLograd, const vetra::registers::StreetViewSearch &search);

    // Runs the caller's search again ordered by the clicked column's field.
    void dbgPrincipalTitleClick(const QString &field);
    void bmpOkClick();
    void bmpCancelarClick();

    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }

    vetra::ui::DbGrid *dbgPrincipal;
    vetra::ui::DbNavigator *DBNavigator1;
    QPushButton *bmpOk;
    QPushButton *bmpCancelar;

private:
    QPointer<vetra::db::Query> m_query;
    std::unique_ptr<vetra::db::Query> m_listed; // the query of a StreetNameList
    vetra::registers::StreetViewSearch m_search;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
};
