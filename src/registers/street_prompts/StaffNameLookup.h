#pragma once
// The staff-name lookup the login and the staff register share: names of zk740006, listed with
// their codes, the chosen code going to the edit "edtCdauxsan".

class TDBLookUpEdit;

namespace vetra::registers {

class StaffNameLookup
{
public:
    // Sets the database, table, fields and target edit; searches, filters and events stay the screen's.
    static void configure(TDBLookUpEdit &edit);
};

} // namespace vetra::registers
