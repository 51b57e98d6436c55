// The key string of the state file and the initial data resource: ten decimal digits set when building.
#pragma once

#include <string>

const std::string& gameKey();
