#pragma once
// "Pesquisa": the company register's search, by code, registered name, trade name or CNPJ.

#include "framework/CatalogueSearch.h"

class TfrmEmpresaConsulta : public vetra::framework::CatalogueSearch
{
    Q_OBJECT

public:
    explicit TfrmEmpresaConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent = nullptr);
};
