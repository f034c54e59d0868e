#pragma once
// "Usuário e Agente Cadastrado" (RIC007): the staff of each district, the laboratory left out,
// with "Total cadastrado na regional:" after each district. Reads the district chosen in the
// report dialog: "Todos" or a text that begins with the four-digit district code.

#include "platform/report/PageModel.h"

#include <QString>

class QWidget;

class TfrmUsuarioRelGeral
{
public:
    explicit TfrmUsuarioRelGeral(const QString &districtText);

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;

private:
    QString m_districtText;
};
