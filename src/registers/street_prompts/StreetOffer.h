#pragma once
// What an address screen does with a street search it ran on the standard street base: the
// street list (TfrmPesquisalogradpadrao) when the search finds names; otherwise the "street not
// found" box (TfrmMenssagem) and, on "Sim", the auxiliary street register (TfrmCadLograd) with
// the caller's Tag and the typed name. All are opened through the screen registry.

#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <functional>

class QWidget;

namespace vetra::db {
class Database;
}

namespace vetra::registers {

using TakeStreet = std::function<void(const StreetHandBack &)>;

// The "street not found" box; true when the user said "Sim" (the box closes accepted).
bool askStreetMissing(QWidget *caller);

// The auxiliary street register for the caller's Tag, searching typedName; take receives the
// street chosen there (empty: the register only browses).
void openAuxiliaryStreets(QWidget *caller, int auxiliaryTag, const QString &typedName, const TakeStreet &take);

// The box and, on "Sim", the auxiliary register; false when the user said "Não".
bool offerAuxiliaryStreet(QWidget *caller, int auxiliaryTag, const QString &typedName, const TakeStreet &take);

// The street list when search finds names, otherwise offerAuxiliaryStreet. False when the search
// found nothing and the user said "Não": the caller then empties its street fields.
bool offerStreets(QWidget *caller, vetra::db::Database &db, const StreetViewSearch &search, int auxiliaryTag,
                  const QString &typedName, const TakeStreet &take);

} // namespace vetra::registers
