#pragma once
// "Pesquisa": the company register's search, by code, registered name, trade name or CNPJ.

#include "shell/CatalogueSearch.h"

class TfrmEmpresaConsulta : public vetra::shell::CatalogueSearch
{
    Q_OBJECT

public:
    explicit TfrmEmpresaConsulta(vetra::shell::ActionListScreen &owner, QWidget *parent = nullptr);
};
