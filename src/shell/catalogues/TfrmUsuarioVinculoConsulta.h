#pragma once
// "Consulta": the bond register's search, by code or description.

#include "framework/CatalogueSearch.h"

class TfrmUsuarioVinculoConsulta : public vetra::framework::CatalogueSearch
{
    Q_OBJECT

public:
    explicit TfrmUsuarioVinculoConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent = nullptr);
};
