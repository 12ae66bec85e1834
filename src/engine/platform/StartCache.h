#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Work that every start of one build does alike, kept in files between starts, for the test suite's thousand starts
/// of the game. Only a folder named by `kVariable` holds it: without one every start makes everything afresh, as a
/// player's game does. An entry belongs to the build that wrote it (the build ids of the program and of every
/// library loaded), carries a checksum, and is written whole under a name of its own and then renamed; whatever is off
/// makes the work again. Any thread.
class StartCache {
public:
    static constexpr const char* kVariable = "KELSA_START_CACHE";

    /// Empty while the cache is off.
    static std::string folder();

    /// What this build stored under `name`: nothing when the cache is off, the entry is missing or another build's,
    /// or it is damaged (which warns, since a healthy cache never is).
    static std::optional<std::vector<std::uint8_t>> read(std::string_view name);
    /// Replaces the entry; a failure only warns, since the work can always be done again.
    static void write(std::string_view name, std::span<const std::uint8_t> bytes);

    /// The entry decoded, or `make()` stored by `encode` for the next start. A `decode` that finds the bytes unsound
    /// gives nothing, which warns and makes it again.
    template <class T>
    static T keep(std::string_view name, const std::function<T()>& make,
                  const std::function<std::vector<std::uint8_t>(const T&)>& encode,
                  const std::function<std::optional<T>(std::span<const std::uint8_t>)>& decode) {
        if (folder().empty()) return make();
        if (std::optional<std::vector<std::uint8_t>> bytes = read(name)) {
            if (std::optional<T> kept = decode(*bytes)) return std::move(*kept);
            warnUnsound(name);
        }
        T made = make();
        write(name, encode(made));
        return made;
    }

    /// Of the build running now; 0 when it has no build id, and then nothing is kept.
    static std::uint64_t buildKey();
    /// Says that the entry, whole, holds what this build cannot read back.
    static void warnUnsound(std::string_view name);
};

} // namespace engine
