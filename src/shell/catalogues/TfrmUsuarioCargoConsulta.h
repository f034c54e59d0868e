#pragma once
// The position register's search, by code, description, official code or duties. Its edits
// lose their accents on Enter, as the register's do.

#include "framework/CatalogueSearch.h"

class TfrmUsuarioCargoConsulta : public vetra::framework::CatalogueSearch
{
    Q_OBJECT

public:
    explicit TfrmUsuarioCargoConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent = nullptr);
};
