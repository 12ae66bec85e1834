#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

/// Why an operation failed. Converts to a failed `Status` or `Result`: `return Failure{"disk full"};`.
struct Failure {
    std::string message;
};

/// Success, or the reason for a failure.
class Status {
public:
    Status() = default;
    Status(Failure failure) : m_error(std::move(failure.message)), m_ok(false) {}

    explicit operator bool() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
    bool m_ok = true;
};

/// A value, or the reason why there is none. Reading the value of a failure throws.
template <class T> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_error(std::move(failure.message)) {}

    explicit operator bool() const { return m_value.has_value(); }
    const std::string& error() const { return m_error; }

    T& operator*() { return m_value.value(); }
    const T& operator*() const { return m_value.value(); }
    T* operator->() { return &m_value.value(); }
    const T* operator->() const { return &m_value.value(); }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }

private:
    std::optional<T> m_value;
    std::string m_error;
};

} // namespace engine
