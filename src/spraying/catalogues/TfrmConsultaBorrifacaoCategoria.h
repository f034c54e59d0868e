#pragma once
// "Pesquisa": the category search of the category register. A code or the beginning of a name;
// a click on a column title sorts the rows found by that column. "&Sair", a double click or the
// apostrophe key in the grid hand the chosen category back to the register.

#include "framework/SearchScreen.h"

class TfrmConsultaBorrifacaoCategoria : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmConsultaBorrifacaoCategoria(QWidget *parent = nullptr);

    void search() override;
    // The column the rows are sorted by (one of the grid's).
    QString orderBy() const { return m_orderBy; }

protected:
    void refused() override;

private:
    void run();
    void sortBy(const QString &field);

    QComboBox *cbbSelecione;
    QLineEdit *edtTexto;
    QPushButton *bmpLocalizar;
    vetra::ui::DbGrid *dbgConsulta;
    QPushButton *bmpSair;
    vetra::framework::SearchCondition m_condition;
    QString m_orderBy;
};
