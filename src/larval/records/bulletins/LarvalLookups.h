#pragma once
// The statements of the larval screens' lookup edits: city streets, areas and staff. DoLookUp
// searches by name (:StrParam the typed text); the other method finds the code in :StrParam.

#include <QString>
#include <QStringList>

namespace vetra::larval {

// A street by name, without its neighbourhoods.
QStringList cityStreetsByName();
// Streets by name with their neighbourhoods: one row per stretch with its first and last house
// numbers, or one per street and neighbourhood.
QStringList cityStreetsWithNeighbourhoods(bool byStretch);
// The street of the code.
QStringList cityStreetByCode();

// The treatment screens' area search within :pnridedis.
QStringList treatmentAreaLookup(bool byName);
// The treatment screens' staff search within :pnridedis.
QStringList treatmentStaffLookup(bool byName);

// The survey header's staff search within :pnridedis.
QStringList surveyStaffLookup(bool byName);
// The survey header's area search: by name between :pmenor and :pmaior, by code within :pnridedis.
QStringList surveyAreaLookup(bool byName);

} // namespace vetra::larval
