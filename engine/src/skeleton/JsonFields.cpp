// Tolerant field readers for exported JSON.
#include "skeleton/JsonFields.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/Log.h"

namespace mv::skeleton {

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw FormatError(std::string("'") + key + "' is not " + expected);
}

// The number rounded half away from zero, or nothing when an int cannot hold it.
std::optional<int> roundedInteger(const Json& number) {
    const double rounded = std::round(number.get<double>());
    // Tested before the cast, because converting a double that an int cannot hold is undefined.
    // The negated form also rejects NaN, which fails both comparisons.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

}  // namespace

// Each failure caught here leaves as a FormatError, and so does valid JSON whose top level is not
// an object. nlohmann counts the failing byte from 1, so one is taken off to get an offset; 0
// stays 0, since the unsigned subtraction would wrap.
Json parseObject(std::string_view text) {
    Json file;
    try {
        file = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // Its message quotes the text it stumbled on; the place is enough.
        throw FormatError("not a JSON object: a syntax error at " +
                          lineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1));
    } catch (const Json::out_of_range&) {
        // A number past the range of a double; the message quotes all its digits and gives no place.
        throw FormatError("not a JSON object: it holds a number too large to read");
    }
    if (!file.is_object()) {
        throw FormatError("not a JSON object");
    }
    return file;
}

std::string quotedText(std::string_view text) {
    return "'" + escapedPrefix(text) + "'";
}

// Must cope with malformed elements, because forEachElement builds the label before within()
// starts catching errors. An element that is not an object has no name here and gets its index.
std::string elementLabel(const char* kind, const Json& element, std::size_t index) {
    const Json* name = field(element, "name");
    if (name && name->is_string()) {
        return std::string(kind) + " " + quotedText(name->get_ref<const std::string&>());
    }
    return indexLabel(kind, index);
}

std::string indexLabel(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Folds three cases into null: not an object, no such key, and an explicit null. The pointer leads
// into `object`, so it is good only while that object lives unchanged.
const Json* field(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

float numberField(const Json& object, const char* key, float fallback) {
    const Json* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_number()) {
        wrongType(key, "a number");
    }
    const float number = value->get<float>();
    // Checked after the conversion, because a valid double such as 1e39 is beyond a float and
    // becomes infinite.
    if (!std::isfinite(number)) {
        wrongType(key, "a finite number");
    }
    return number;
}

int integerField(const Json& object, const char* key, int fallback) {
    const Json* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_number()) {
        wrongType(key, "a number");
    }
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3, while 3000000000 does not fit a
    // 32-bit int and is an error.
    const std::optional<int> integer = roundedInteger(*value);
    if (!integer) {
        throw FormatError(std::string("'") + key + "' is out of range");
    }
    return *integer;
}

std::vector<int> integerList(const Json& object, const char* key) {
    std::vector<int> integers;
    for (const Json& value : arrayField(object, key)) {
        // A null inside the list is an error, unlike a null field, which takes a default. Both
        // failures end up as an empty optional, so the type is tested again below to pick the
        // message.
        const std::optional<int> integer = value.is_number() ? roundedInteger(value) : std::nullopt;
        if (!integer) {
            throw FormatError(std::string("'") + key + "' holds " +
                              (value.is_number() ? "a number out of range" : "a value that is not a number"));
        }
        integers.push_back(*integer);
    }
    return integers;
}

// Zero, "", "0" and "false" are false; other numbers and strings are true. A list or an object
// reaches wrongType, which throws, so the function needs no final return.
bool flagField(const Json& object, const char* key, bool fallback) {
    const Json* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0;
    }
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        return !(text.empty() || text == "0" || text == "false");
    }
    wrongType(key, "a flag");
}

std::string textField(const Json& object, const char* key, const std::string& fallback) {
    const Json* value = field(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        wrongType(key, "a string");
    }
    return value->get<std::string>();
}

const Json& arrayField(const Json& object, const char* key) {
    // One shared empty array lets a missing field return a reference too. Otherwise the result
    // refers into `object`, which has to outlive it.
    static const Json empty = Json::array();
    const Json* value = field(object, key);
    if (!value) {
        return empty;
    }
    if (!value->is_array()) {
        wrongType(key, "a list");
    }
    return *value;
}

}  // namespace mv::skeleton
