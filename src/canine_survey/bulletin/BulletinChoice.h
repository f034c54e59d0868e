#pragma once
// What the field bulletin hands its search dialog: where the bulletin the user chooses goes.
// The dialog calls chosen once, on OK, when its current row is a bulletin.

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <functional>

namespace vetra::canine_survey {

struct BulletinChoice
{
    std::function<void(const BulletinKey &)> chosen;
};

} // namespace vetra::canine_survey
