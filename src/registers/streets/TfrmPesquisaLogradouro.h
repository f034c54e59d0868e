#pragma once
// "004 - Consulta Logradouro.": streets of the street view looked up by code, type, part of the
// name and part of the neighbourhood, on the standard street database connection. It only
// displays. A title click sorts the last search by that column and marks the column.

#include "framework/SearchScreen.h"

#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmPesquisaLogradouro : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmPesquisaLogradouro(QWidget *parent = nullptr);
    ~TfrmPesquisaLogradouro() override;

    // "&OK": the search.
    void BitBtn1Click();
    // Before any search there is nothing to sort, and a click does nothing.
    void dbgPrincipalTitleClick(int column, const QString &field);
    // The grid column painted as sorted; -1 for none.
    int sortedColumn() const { return m_sortedColumn; }

    vetra::db::Query &qryPrincipal() { return results(); }

    QLineEdit *edtCodigo;
    QLineEdit *edtLograd;
    QLineEdit *edtBairro;
    QComboBox *dbcTipoLograd;
    QPushButton *BitBtn1;
    vetra::ui::DbGrid *dbgPrincipal;

protected:
    void firstShown() override;
    void searched() override;

private:
    struct Filters
    {
        QString codigo, tipo, lograd, bairro;
    };
    void FormShow();
    void openSearch(const Filters &filters, const QString &orderBy);

    Filters typed() const;

    std::unique_ptr<vetra::db::Query> m_qryTipoLograd;
    std::optional<Filters> m_lastSearch;
    int m_sortedColumn = -1;
};
