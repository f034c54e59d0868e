#pragma once
// The position register's search, by code, description, official code or duties. Its edits
// lose their accents on Enter, as the register's do.

#include "shell/CatalogueSearch.h"

class TfrmUsuarioCargoConsulta : public vetra::shell::CatalogueSearch
{
    Q_OBJECT

public:
    explicit TfrmUsuarioCargoConsulta(vetra::shell::ActionListScreen &owner, QWidget *parent = nullptr);
};
