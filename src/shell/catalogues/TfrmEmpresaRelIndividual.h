#pragma once
// "Relatório de Empresa": every field of one company.

#include "platform/report/PageModel.h"

#include <QVariant>

class QWidget;

class TfrmEmpresaRelIndividual
{
public:
    explicit TfrmEmpresaRelIndividual(const QVariant &codEmpresa);

    // Reads the database and lays the report out.
    vetra::report::PageModel build() const;
    // The report in the modal preview, from which the user prints.
    void preview(QWidget *parent) const;

private:
    QVariant m_codEmpresa;
};
