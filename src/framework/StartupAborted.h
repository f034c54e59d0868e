#pragma once

#include <stdexcept>

namespace vetra::framework {

// The data module could not come up; the user has been told and the program must end.
class StartupAborted : public std::runtime_error
{
public:
    StartupAborted() : std::runtime_error("start-up aborted") {}
};

} // namespace vetra::framework
