// Tolerant field readers for exported JSON: a missing or null field takes its default, booleans may be
// written as numbers or strings, and a field of the wrong type is a format error.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace mv::skeleton {

using Json = nlohmann::json;

// Thrown inside the parsers only and turned into their error result.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The field, or null when it is missing or explicitly null.
const Json* field(const Json& object, const char* key);
float numberField(const Json& object, const char* key, float fallback);
int integerField(const Json& object, const char* key, int fallback);
bool flagField(const Json& object, const char* key, bool fallback);
std::string textField(const Json& object, const char* key, const std::string& fallback = "");
// The array under `key`; an empty one when the field is missing.
const Json& arrayField(const Json& object, const char* key);

}  // namespace mv::skeleton
