#pragma once
// The dog samples of one field bulletin (zk740042) as the current sample page edits them: the
// statements of its editable list, and the look-up lists the page shows beside them.

#include "canine_survey/records/bulletin/BulletinKey.h"

namespace vetra::db {
class Query;
}

namespace vetra::canine_survey {

class BulletinSamples
{
public:
    // Gives the page's list its insert, update and delete statements (every column the page
    // reads and writes back, keyed by the row as read and written only while every column it
    // writes still holds what was read: another workstation's change since fails the apply with
    // DbError::rowChanged).
    static void makeEditable(vetra::db::Query &list);
    // Opens the list on the bulletin's samples, by sample code.
    static void open(vetra::db::Query &list, const BulletinKey &bulletin);

    // The active street types of the standard street database (TIP_LOGR, DES_TIP_LOGR); set, not opened.
    static void prepareStreetTypes(vetra::db::Query &lookup);
    // The districts (CodDistrito, Descricao, codJVX); set, not opened.
    static void prepareDistricts(vetra::db::Query &lookup);
};

} // namespace vetra::canine_survey
