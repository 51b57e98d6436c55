// Tolerant field readers for exported JSON: a missing or null field takes its default, booleans may be
// written as numbers or strings, and a field of the wrong type is a format error. Errors name the way to
// the element they are about and quote the file's text only as a short, escaped excerpt.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mv::skeleton {

using Json = nlohmann::json;

// Thrown inside the parsers only and turned into their error result.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole text as one JSON object; a syntax error is reported with its line and column, a number too
// large for a double without quoting it.
Json parseObject(std::string_view text);

// Text of the file made fit for a log line: a short, escaped excerpt in quotes, whatever the file holds.
std::string quotedText(std::string_view text);
// "bone 'arm'" for a list element with a readable name, else its place in the list ("bone[3]").
std::string elementLabel(const char* kind, const Json& element, std::size_t index);
// "translateFrame[2]"
std::string indexLabel(const char* list, std::size_t index);

// Puts the place in front of errors raised while reading it, values of the wrong type included, so that
// an error names the whole way to what is wrong.
template <typename Read>
auto within(const std::string& place, Read read) {
    try {
        return read();
    } catch (const FormatError& error) {
        throw FormatError(place + ": " + error.what());
    } catch (const Json::exception& error) {
        // A value that nlohmann reads for us (lists of numbers, zOrder pairs); its text quotes none of it.
        throw FormatError(place + ": malformed value: " + error.what());
    }
}

// Reads each element of a list, named in the errors it raises by `elementLabel`.
template <typename ReadElement>
void forEachElement(const Json& list, const char* kind, ReadElement read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        within(elementLabel(kind, list[i], i), [&] { read(list[i]); });
    }
}

// The field, or null when it is missing or explicitly null.
const Json* field(const Json& object, const char* key);
float numberField(const Json& object, const char* key, float fallback);
// Rounded to the nearest whole number; one that an int cannot hold is a format error, not another number.
int integerField(const Json& object, const char* key, int fallback);
// The numbers of the array under `key`, read as `integerField` reads one; empty when the field is missing.
std::vector<int> integerList(const Json& object, const char* key);
bool flagField(const Json& object, const char* key, bool fallback);
std::string textField(const Json& object, const char* key, const std::string& fallback = "");
// The array under `key`; an empty one when the field is missing.
const Json& arrayField(const Json& object, const char* key);

}  // namespace mv::skeleton
