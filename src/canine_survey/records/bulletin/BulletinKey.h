#pragma once
// The key of a field bulletin, which its samples, its releases and its deletion log share.

namespace vetra::db {
class Database;
}

namespace vetra::canine_survey {

struct BulletinKey
{
    int numinca = 0;
    int numdistrito = 0;
    int numboletim = 0;

    friend bool operator==(const BulletinKey &, const BulletinKey &) = default;
};

// Serialises the writers of one bulletin's samples until the caller's transaction ends: a sample
// save and a deletion that counts the collars to give back cannot interleave, so a sample saved
// by another workstation is either counted or waits for the deletion. Taken first in the
// transaction, before anything of the bulletin is read. Needs an open transaction.
void lockBulletin(vetra::db::Database &db, const BulletinKey &bulletin);

} // namespace vetra::canine_survey
