#pragma once
// What an address screen does with a street search it ran on the standard street base: the
// street list (TfrmPesquisalogradpadrao) when the search finds names; otherwise the "street not
// found" box (TfrmMenssagem) and, on "Sim", the auxiliary street register (TfrmCadLograd) with
// the caller's Tag and the typed name. All are opened through the screen registry.

#include "registers/records/StreetHandBack.h"
#include "registers/records/StreetViewSearch.h"

#include <functional>

class QWidget;

namespace vetra::db {
class Database;
}

namespace vetra::registers {

// False when the search found nothing and the user said "Não": the caller then empties its
// street fields.
bool offerStreets(QWidget *caller, vetra::db::Database &db, const StreetViewSearch &search, int auxiliaryTag,
                  const QString &typedName, const std::function<void(const StreetHandBack &)> &take);

} // namespace vetra::registers
