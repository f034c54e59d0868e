#pragma once
// "Consulta": the bond register's search, by code or description.

#include "shell/CatalogueSearch.h"

class TfrmUsuarioVinculoConsulta : public vetra::shell::CatalogueSearch
{
    Q_OBJECT

public:
    explicit TfrmUsuarioVinculoConsulta(vetra::shell::ActionListScreen &owner, QWidget *parent = nullptr);
};
