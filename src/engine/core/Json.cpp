/*
 * Holds one JSON value in a variant and reads it leniently: a value of another kind yields the
 * caller's fallback, an empty list or a shared null, so lookups can be chained through absent
 * members without checks. Writers instead replace a value of the wrong kind with an empty array or
 * object. Objects are plain lists of members in the order added, so names may repeat, and lookups
 * take the last.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Items = std::vector<Json>;
using Members = std::vector<JsonMember>;

const Json& nullValue() {
    static const Json null;
    return null;
}

// Bools and strings get the fallback, even a string of digits.
template <class Integer, class Variant> Integer toInteger(const Variant& variant, Integer fallback) {
    return std::visit(
        [fallback]<class T>(const T& value) {
            if constexpr (std::same_as<T, std::int64_t> || std::same_as<T, std::uint64_t>) {
                // Compares by value across signedness: a stored -1 read as unsigned gives the
                // fallback instead of wrapping.
                return std::in_range<Integer>(value) ? static_cast<Integer>(value) : fallback;
            } else if constexpr (std::is_floating_point_v<T>) {
                using Limits = std::numeric_limits<Integer>;
                const double whole = std::trunc(static_cast<double>(value));
                // The upper bound is a power of two because a double holds it exactly, while the
                // largest 64-bit integer would round up. For int, 2147483647.9 truncates and fits,
                // but 2147483648.0 does not. NaN fails both comparisons.
                const bool fits =
                    whole >= static_cast<double>(Limits::min()) && whole < std::ldexp(1.0, Limits::digits);
                return fits ? static_cast<Integer>(whole) : fallback;
            } else {
                return fallback;
            }
        },
        variant);
}

double nonFiniteNamed(std::string_view name, double fallback) {
    using Limits = std::numeric_limits<double>;
    if (name == "NaN") return Limits::quiet_NaN();
    if (name == "Infinity") return Limits::infinity();
    if (name == "-Infinity") return -Limits::infinity();
    return fallback;
}

} // namespace

Json::Json() = default;
Json::Json(bool value) : m_value(value) {}
Json::Json(float value) : m_value(value) {}
Json::Json(double value) : m_value(value) {}
Json::Json(std::int64_t value) : m_value(value) {}
Json::Json(std::uint64_t value) : m_value(value) {}
Json::Json(std::string value) : m_value(std::move(value)) {}
Json::Json(std::string_view value) : m_value(std::string(value)) {}
// Without this overload a string literal would convert to bool. The pointer must not be null.
Json::Json(const char* value) : m_value(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json& other) {
    // The copy is complete before the old value goes, so `other` may be a child of this value, and
    // a copy that throws changes nothing.
    return *this = Json(other);
}
Json::~Json() = default;

Json& Json::operator=(Json&& other) noexcept {
    // `other` may live inside this value, so it is taken out before the old value goes.
    auto taken = std::move(other.m_value);
    // The old value leaves with `taken` at the return. Moving a value onto itself restores its
    // content.
    m_value.swap(taken);
    return *this;
}

Json Json::array() {
    Json value;
    value.m_value.emplace<Items>();
    return value;
}

Json Json::object() {
    Json value;
    value.m_value.emplace<Members>();
    return value;
}

bool Json::isNull() const {
    return std::holds_alternative<std::monostate>(m_value);
}

bool Json::isBool() const {
    return std::holds_alternative<bool>(m_value);
}

bool Json::isNumber() const {
    // Defined by exclusion, so a new kind in the variant would count as a number until it is
    // listed here.
    return !isNull() && !isBool() && !isString() && !isArray() && !isObject();
}

bool Json::isString() const {
    return std::holds_alternative<std::string>(m_value);
}

bool Json::isArray() const {
    return std::holds_alternative<Items>(m_value);
}

bool Json::isObject() const {
    return std::holds_alternative<Members>(m_value);
}

bool Json::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(m_value) : fallback;
}

int Json::asInt(int fallback) const {
    return toInteger(m_value, fallback);
}

std::int64_t Json::asInt64(std::int64_t fallback) const {
    return toInteger(m_value, fallback);
}

std::uint64_t Json::asUint64(std::uint64_t fallback) const {
    return toInteger(m_value, fallback);
}

float Json::asFloat(float fallback) const {
    return static_cast<float>(asDouble(fallback));
}

double Json::asDouble(double fallback) const {
    return std::visit(
        [fallback]<class T>(const T& value) {
            // Only the three exact spellings of non-finite numbers are read from strings. Integers
            // beyond 2^53 may be rounded.
            if constexpr (std::same_as<T, std::string>)
                return nonFiniteNamed(value, fallback);
            else if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>)
                return static_cast<double>(value);
            else
                return fallback;
        },
        m_value);
}

std::string Json::asString(std::string_view fallback) const {
    return isString() ? std::get<std::string>(m_value) : std::string(fallback);
}

std::size_t Json::size() const {
    // A scalar or null counts as 0, through the empty list that items() returns.
    return isObject() ? members().size() : items().size();
}

const Items& Json::items() const {
    static const Items none;
    return isArray() ? std::get<Items>(m_value) : none;
}

const Json& Json::operator[](std::size_t index) const {
    return index < items().size() ? items()[index] : nullValue();
}

Json& Json::push(Json item) {
    // Whatever was here before is dropped, an object's members included.
    if (!isArray()) m_value.emplace<Items>();
    std::get<Items>(m_value).push_back(std::move(item));
    return *this;
}

const Members& Json::members() const {
    static const Members none;
    return isObject() ? std::get<Members>(m_value) : none;
}

const Json* Json::find(std::string_view name) const {
    const Members& all = members();
    // Searching from the back makes the last duplicate win: with a=1 then a=2, "a" finds 2. The
    // pointer holds only until the member list changes.
    const auto found = std::ranges::find(all.rbegin(), all.rend(), name, &JsonMember::name);
    return found == all.rend() ? nullptr : &found->value;
}

const Json& Json::operator[](std::string_view name) const {
    const Json* member = find(name);
    return member ? *member : nullValue();
}

Json& Json::set(std::string_view name, Json value) {
    // Replaces the value in place, so the member keeps its position and earlier duplicates stay.
    // On a non-object nothing is found, and add() makes the object.
    const Json* member = find(name);
    if (!member) return add(std::string(name), std::move(value));
    *const_cast<Json*>(member) = std::move(value);
    return *this;
}

// Does not look for an existing name, which spares a search for each member but keeps duplicates;
// set() is the one that replaces.
Json& Json::add(std::string name, Json value) {
    if (!isObject()) m_value.emplace<Members>();
    std::get<Members>(m_value).push_back({std::move(name), std::move(value)});
    return *this;
}

} // namespace engine
