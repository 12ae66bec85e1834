#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The key-value store that holds the player's settings and progress. Main thread only.
///
/// It is read from the data folder on first use. Writes stay in memory until `save`, which also runs when the
/// application goes to the background or ends. A key holds one kind of value:
/// asking for another kind gives the fallback. A damaged file is set aside and the last good copy used in its place;
/// a stored float that reads as infinity or NaN is forgotten.
class Settings {
public:
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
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
    /// stay in memory for the next save.
    static bool save();

    static std::string filePath();
};

} // namespace engine
