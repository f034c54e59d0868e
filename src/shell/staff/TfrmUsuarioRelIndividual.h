#pragma once
// "Dados Cadastrais de Usuário" (RIC007): the sheet of one staff row, the register's current one.

#include "platform/report/PageModel.h"

#include <QVariantMap>

class QWidget;

class TfrmUsuarioRelIndividual
{
public:
    // The row's columns by name (any case); missing columns print empty.
    explicit TfrmUsuarioRelIndividual(const QVariantMap &row);

    vetra::report::PageModel build() const;
    void preview(QWidget *parent) const;

private:
    QVariantMap m_row;
};
