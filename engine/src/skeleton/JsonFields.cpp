// Tolerant field readers for exported JSON.
#include "skeleton/JsonFields.h"

#include <cmath>

#include "engine/Log.h"

namespace mv::skeleton {

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw FormatError(std::string("'") + key + "' is not " + expected);
}

}  // namespace

Json parseObject(std::string_view text) {
    Json file;
    try {
        file = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // Its message quotes the text it stumbled on; the place is enough.
        throw FormatError("not a JSON object: a syntax error at " +
                          lineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1));
    }
    if (!file.is_object()) {
        throw FormatError("not a JSON object");
    }
    return file;
}

std::string quotedText(std::string_view text) {
    return "'" + escapedPrefix(text) + "'";
}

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
    if (!std::isfinite(number)) {
        wrongType(key, "a finite number");
    }
    return number;
}

int integerField(const Json& object, const char* key, int fallback) {
    return static_cast<int>(std::lround(numberField(object, key, static_cast<float>(fallback))));
}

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
