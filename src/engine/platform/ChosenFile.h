#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A file that the player chose from anywhere on the device, read as such a file deserves: only an ordinary file is
/// read (a pipe would wait for ever, a device never ends), its size is known before a byte is read, and no more than
/// the limit is ever read, whatever it grows to meanwhile. A link is followed to what it names. Any thread.
class ChosenFile {
public:
    enum class Refusal : std::uint8_t { None, Missing, NotAFile, TooLarge, Unreadable };

    struct Read {
        Refusal refusal = Refusal::None;
        std::vector<std::uint8_t> bytes;
        /// The system's reason, for the log, when it could not be opened or read.
        std::string error;

        explicit operator bool() const { return refusal == Refusal::None; }
    };

    static Read read(const std::string& path, std::int64_t limit);
};

} // namespace engine
