// The human-readable level definition: JSON that reads into the state data and that any state data
// print back to, one level per line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/StateData.h"

struct DefinitionResult {
    std::optional<StateData> data;
    // Each names the block and level it is about.
    std::vector<std::string> errors;
};

// Checks the form (fields, their types, indices matching their places); playability is for the
// validator.
[[nodiscard]] DefinitionResult parseDefinition(const std::string& text);
[[nodiscard]] std::string printDefinition(const StateData& data);
