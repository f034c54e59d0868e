#pragma once
// What an address screen of another subsystem hands the block street search (TfrmPesquisaLograd)
// and the street lists (TfrmPesquisalogradpadrao, TfrmRelacaoLograd) it opens through the screen
// registry. Each dialog calls chosen once, when it closes with a street (Accepted).

#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QString>
#include <functional>

namespace vetra::registers {

// TfrmPesquisaLograd: with a sector, "Setor + Quadra" over both; with only a block, "Quadra" over
// the block. The dialog searches before it shows.
struct BlockStreetSearch
{
    int tag = 0;
    QString setor;
    QString quadra;
    std::function<void(const StreetHandBack &)> chosen;
};

// TfrmPesquisalogradpadrao: the street search whose rows it lists, run on the main connection.
struct StreetList
{
    StreetViewSearch search;
    std::function<void(const StreetHandBack &)> chosen;
};

// TfrmRelacaoLograd: the names of the streets a search finds, run on the main connection, under
// the caller's caption ("Logradouro nº: " and the code).
struct StreetNameList
{
    StreetViewSearch search;
    QString caption;
    std::function<void(const StreetHandBack &)> chosen;
};

} // namespace vetra::registers
