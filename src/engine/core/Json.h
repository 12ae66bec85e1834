#pragma once

#include "engine/core/Result.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct JsonMember;

enum class JsonStyle { Compact, Pretty };

/// A JSON value. Objects keep the order of their members and 64-bit integers are exact.
/// Reading never fails: what is missing or of another kind reads as null, empty or the fallback.
class Json {
public:
    /// Texts nested deeper than this are refused, so that no file can overflow the stack.
    static constexpr int kMaxDepth = 128;

    Json();
    Json(bool value);
    Json(float value);
    Json(double value);
    Json(std::int64_t value);
    Json(std::uint64_t value);
    template <std::integral T>
    Json(T value) : Json(static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(value)) {}
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    static Json array();
    static Json object();

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Result<Json> parse(std::string_view text);
    /// JSON has no NaN or infinity: they are written as "NaN", "Infinity" and "-Infinity", and read back as numbers.
    std::string write(JsonStyle style = JsonStyle::Compact) const;

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    bool asBool(bool fallback = false) const;
    /// Fractions are cut off. A number that does not fit gives the fallback.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    std::uint64_t asUint64(std::uint64_t fallback = 0) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asString(std::string_view fallback = {}) const;

    /// The number of items or members.
    std::size_t size() const;
    const std::vector<Json>& items() const;
    const Json& operator[](std::size_t index) const;
    /// Appends an item, first turning a value of any other kind into an empty array.
    Json& push(Json item);

    const std::vector<JsonMember>& members() const;
    /// Of several members with one name, the last counts.
    const Json* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const Json& operator[](std::string_view name) const;
    /// Adds or replaces a member, first turning a value of any other kind into an empty object.
    Json& set(std::string_view name, Json value);
    /// Like `set`, without the search, for a name that is known to be new.
    Json& add(std::string name, Json value);

private:
    friend class JsonWriter;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, std::vector<Json>,
                 std::vector<JsonMember>>
        m_value;
};

struct JsonMember {
    std::string name;
    Json value;
};

/// What a record's `fields` function is handed. The one function serves reading and writing:
///
///     struct Score {
///         int points = 0;
///         std::vector<Vec3> path;
///
///         void fields(JsonFields& field) {
///             field("points", points);
///             field("path", path);
///         }
///     };
///
/// A field is a bool, number, enumeration (stored as its number), string, `Json`, vector or quaternion ({x, y, z, w}),
/// colour ({r, g, b, a}) or another record, or a `std::vector`, array, `std::optional` or string-keyed `std::map` of
/// those. When reading, a key that is absent or of the wrong kind keeps the field's value, unknown keys are ignored,
/// and lists are replaced.
class JsonFields {
public:
    static JsonFields reading(const Json& source) { return JsonFields(&source, nullptr); }
    static JsonFields writing(Json& target) { return JsonFields(nullptr, &target); }

    bool isReading() const { return m_source != nullptr; }

    template <class T> void operator()(std::string_view name, T& value);

private:
    JsonFields(const Json* source, Json* target) : m_source(source), m_target(target) {}

    const Json* m_source;
    Json* m_target;
};

namespace json {

namespace detail {

template <class T>
concept Record = requires(T& value, JsonFields& field) {
    value.fields(field);
};
template <class T>
concept Optional = requires(T& value) {
    value.has_value();
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
template <class T>
concept List = requires(T& value) {
    std::size(value);
};

template <class T> void visitFields(T& value, JsonFields& field) {
    if constexpr (Record<T>) {
        value.fields(field);
    } else if constexpr (requires { value.x + value.y; }) {
        field("x", value.x);
        field("y", value.y);
        if constexpr (requires { +value.z; }) field("z", value.z);
        if constexpr (requires { +value.w; }) field("w", value.w);
        if constexpr (requires { value.width + value.height; }) {
            field("width", value.width);
            field("height", value.height);
        }
    } else {
        static_assert(
            requires { value.r + value.g + value.b + value.a; }, "a record needs a `fields` function");
        field("r", value.r);
        field("g", value.g);
        field("b", value.b);
        field("a", value.a);
    }
}

} // namespace detail

template <class T> Json toValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string> || std::same_as<T, Json>) {
        return Json(value);
    } else if constexpr (!detail::Record<T> && detail::Optional<T>) {
        return value ? toValue(*value) : Json();
    } else if constexpr (!detail::Record<T> && detail::Map<T>) {
        Json object = Json::object();
        for (const auto& [name, item] : value) object.add(name, toValue(item));
        return object;
    } else if constexpr (!detail::Record<T> && detail::List<T>) {
        Json array = Json::array();
        for (const auto& item : value) array.push(toValue(item));
        return array;
    } else {
        Json object = Json::object();
        JsonFields field = JsonFields::writing(object);
        detail::visitFields(const_cast<T&>(value), field); // writing only reads the fields
        return object;
    }
}

/// Overwrites what `source` holds and keeps the rest of `value`.
template <class T> void fromValue(const Json& source, T& value) {
    if constexpr (std::same_as<T, Json>) {
        value = source;
    } else if constexpr (std::same_as<T, bool>) {
        value = source.asBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        fromValue(source, number);
        value = static_cast<T>(number);
    } else if constexpr (std::same_as<T, std::uint64_t>) {
        value = source.asUint64(value);
    } else if constexpr (std::is_integral_v<T>) {
        const std::int64_t number = source.asInt64(value);
        if (std::in_range<T>(number)) value = static_cast<T>(number);
    } else if constexpr (std::same_as<T, float>) {
        value = source.asFloat(value);
    } else if constexpr (std::same_as<T, double>) {
        value = source.asDouble(value);
    } else if constexpr (std::same_as<T, std::string>) {
        value = source.asString(value);
    } else if constexpr (!detail::Record<T> && detail::Optional<T>) {
        if (source.isNull())
            value.reset();
        else
            fromValue(source, value ? *value : value.emplace());
    } else if constexpr (!detail::Record<T> && detail::Map<T>) {
        if (!source.isObject()) return;
        value.clear();
        for (const JsonMember& member : source.members()) fromValue(member.value, value[member.name]);
    } else if constexpr (!detail::Record<T> && requires { value.resize(0); }) {
        if (!source.isArray()) return;
        value.clear();
        for (const Json& item : source.items()) {
            typename T::value_type element{};
            fromValue(item, element);
            value.push_back(std::move(element));
        }
    } else if constexpr (!detail::Record<T> && detail::List<T>) {
        for (std::size_t i = 0; i < std::size(value) && i < source.items().size(); ++i) fromValue(source[i], value[i]);
    } else {
        JsonFields field = JsonFields::reading(source);
        detail::visitFields(value, field);
    }
}

template <class T> std::string write(const T& record, JsonStyle style = JsonStyle::Compact) {
    return toValue(record).write(style);
}

/// Overwrites the fields that the text holds. On failure the record is untouched.
template <class T> Status read(std::string_view text, T& record) {
    const Result<Json> parsed = Json::parse(text);
    if (!parsed) return Failure{parsed.error()};
    constexpr bool wantsArray = !detail::Record<T> && !detail::Map<T> && detail::List<T>;
    if (wantsArray ? !parsed->isArray() : !parsed->isObject())
        return Failure{wantsArray ? "expected a JSON array" : "expected a JSON object"};
    fromValue(*parsed, record);
    return {};
}

/// Reads into a default-constructed record.
template <class T> Result<T> read(std::string_view text) {
    T record{};
    if (const Status status = json::read(text, record); !status) return Failure{status.error()};
    return record;
}

} // namespace json

template <class T> void JsonFields::operator()(std::string_view name, T& value) {
    if (m_target)
        m_target->add(std::string(name), json::toValue(value));
    else if (const Json* member = m_source->find(name))
        json::fromValue(*member, value);
}

} // namespace engine
