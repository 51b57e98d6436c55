// Paths that resource files name, such as an atlas's image: they are data, so they may only lead to
// files beside the resource that names them, never elsewhere on the machine.
#pragma once

#include <optional>
#include <string>

namespace mv {

class ResourcePath {
public:
    // `reference` joined to the folder of `file` and made plain (with every "x/.." taken out).
    // A file given as a resource name keeps its references inside the resource root; a file given by
    // absolute path (a tool's own file) keeps them inside its own folder. Nothing, logged, for an
    // absolute reference or one that climbs out with "..".
    [[nodiscard]] static std::optional<std::string> beside(const std::string& file,
                                                           const std::string& reference);
};

}  // namespace mv
