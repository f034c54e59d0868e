#pragma once
// The key of a field bulletin, which its samples, its releases and its deletion log share.

namespace vetra::canine_survey {

struct BulletinKey
{
    int numinca = 0;
    int numdistrito = 0;
    int numboletim = 0;

    friend bool operator==(const BulletinKey &, const BulletinKey &) = default;
};

} // namespace vetra::canine_survey
