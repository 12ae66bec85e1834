#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine {

/// Appends plain values and arrays to bytes as they lie in memory, and reads them back in the same order: for bytes
/// that only the same build reads back.
class ByteWriter {
public:
    template <class T> void put(const T& value) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), from, from + sizeof(T));
    }
    template <class T> void putArray(std::span<const T> values) {
        put<std::uint64_t>(values.size());
        const auto* from = reinterpret_cast<const std::uint8_t*>(values.data());
        bytes.insert(bytes.end(), from, from + values.size_bytes());
    }

    std::vector<std::uint8_t> bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    /// False once anything was read past the end; what it read then is zero.
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_ok && m_at == m_bytes.size(); }

    template <class T> T get() {
        T value{};
        if (take(sizeof(T))) std::memcpy(&value, m_bytes.data() + m_at - sizeof(T), sizeof(T));
        return value;
    }
    template <class T> std::vector<T> getArray() {
        const auto count = get<std::uint64_t>();
        std::vector<T> values;
        if (!m_ok || count > (m_bytes.size() - m_at) / sizeof(T)) {
            m_ok = false;
            return values;
        }
        values.resize(count);
        std::memcpy(values.data(), m_bytes.data() + m_at, count * sizeof(T));
        m_at += count * sizeof(T);
        return values;
    }

private:
    bool take(std::size_t size) {
        if (!m_ok || size > m_bytes.size() - m_at) return m_ok = false;
        m_at += size;
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

} // namespace engine
