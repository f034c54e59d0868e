#pragma once
// The key of a spraying bulletin, which its sprayed houses share. Handed from the header editor
// to the sprayed-house editor.

namespace vetra::spraying {

struct BulletinKey
{
    int numbole = 0;
    int numIdtoOper = 0;
    int nridedis = 0;

    friend bool operator==(const BulletinKey &, const BulletinKey &) = default;
};

} // namespace vetra::spraying
