#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

template <class... Args> class Event;

/// The key-value store that holds the player's settings and progress. Main thread only.
///
/// It is read from the data folder on first use. Writes stay in memory until `save`, which also runs when the
/// application goes to the background or ends. A key holds one kind of value:
/// asking for another kind gives the fallback. A damaged file is set aside and the last good copy used in its place;
/// a stored float that reads as infinity or NaN is forgotten, and so is a key stored twice (the last one stands) and a
/// value far larger than the game ever writes. Each forgotten value is warned of once.
class Settings {
public:
    /// The largest text kept on reading, in bytes: the game's largest values are some kilobytes.
    static constexpr std::size_t kLargestText = 16 << 20;

    /// While one lives, `save` only notes that a save is due, and the last one to end saves once: whatever is
    /// written under it reaches the disk in one save, whole or not at all. A payment and what it pays for:
    ///
    ///     { const Settings::OneSave together; Carteira::Debitar(...); Registro::Anotar(...); }
    class OneSave {
    public:
        OneSave();
        ~OneSave();
        OneSave(const OneSave&) = delete;
        OneSave& operator=(const OneSave&) = delete;
    };

    static int getInt(std::string_view key, int fallback = 0);
    /// Held to lowest..highest; a stored value outside is warned of, and the nearest bound used.
    static int getIntWithin(std::string_view key, int fallback, int lowest, int highest);
    static float getFloat(std::string_view key, float fallback = 0);
    static float getFloatWithin(std::string_view key, float fallback, float lowest, float highest);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    /// A flag is stored as the integer 1 or 0; any other integer reads as true.
    static bool getBool(std::string_view key, bool fallback = false) { return getInt(key, fallback ? 1 : 0) != 0; }

    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static void setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }

    static bool has(std::string_view key);
    static void remove(std::string_view key);
    static void removeAll();

    /// Writes the store to disk, atomically, if anything changed. A failure is logged and gives false; the changes
    /// stay in memory for the next save. Under a `OneSave` it gives true and waits for that to end.
    static bool save();
    /// After every write of the file that was tried: true when it reached the disk.
    static Event<bool>& saved();

    static std::string filePath();
};

} // namespace engine
