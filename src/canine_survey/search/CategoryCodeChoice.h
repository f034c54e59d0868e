#pragma once
// What the canine-survey search hands its multiple-category dialog: where the chosen codes go.
// The dialog empties the list with "&Limpar" and "&Cancelar" and fills it with "&OK"; closing it
// by the window's close box leaves the list as it was.

#include "canine_survey/records/search/CanineSearch.h"

#include <QList>
#include <functional>

namespace vetra::canine_survey {

struct CategoryCodeChoice
{
    std::function<void(const QList<CategoryCode> &)> set;
};

} // namespace vetra::canine_survey
