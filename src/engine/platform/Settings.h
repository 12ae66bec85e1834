#pragma once

#include "engine/platform/Files.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class... Args> class Event;

/// The key-value store that holds the player's settings and progress. Main thread only.
///
/// It is read from the data folder on first use. Writes stay in memory until `save`, which also runs when the
/// application goes to the background or ends. A key holds one kind of value:
/// asking for another kind gives the fallback. A damaged file is set aside and the last good copy used in its place.
/// A stored value is read as its kind where it can be (a number written as text, 3.0 as a whole number); one that
/// cannot (a fraction or a number too large for an int, a flag, infinity or NaN, a text far larger than the game ever
/// writes) is taken from the last good copy where that holds it, and forgotten where it does not, but for a flag where
/// a number belongs, which is then read as 1 or 0. Of a key stored twice, in one section or in two of one kind, the
/// first value that reads stands. A key read from the file under another kind than its caller asks for gives, on the
/// first ask, its value of that kind stored besides, else one that reads as exactly that kind (a whole float or a
/// number written as text for an int, an int for a float; never a text from a number), else the last good copy's;
/// the next save writes it under its kind. Each value not taken in as it stood is warned of once, the file as it was
/// is kept aside where something was lost, and the last good copy is kept as it stands for the rest of the run; the
/// next save holds whatever that copy gave back, so it never replaces the copy without it.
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
    /// stay in memory for the next save, which also comes by itself: as soon as the file fits where the disk had no
    /// room for it (until then the spill file takes no more of the disk), and every second for any other refusal.
    /// Under a `OneSave` it gives true and waits for that to end.
    static bool save();
    /// True when another game holds the data folder, which the store holds from its first read for as long as the
    /// process lives: this game then reads the values as they stand, never saves, and must not play them.
    static bool profileInUse();
    /// Tries a save that failed again, by itself.
    static void install();
    /// Why the last write of the file failed, for the player; `None` once one reached the disk.
    static Files::Trouble saveTrouble();
    /// After every write of the file that was tried: true when it reached the disk.
    static Event<bool>& saved();

    /// What the read of the stored file could not take in, for the game to tell the player.
    struct ReadDamage {
        /// Values that could not be read as their kind, nor taken from the last good copy: their keys read as absent.
        int valuesSetAside = 0;
        /// Values that could not be read as their kind, taken from the last good copy instead.
        int valuesFromBackup = 0;
        /// Keys stored more than once with values that differ: the first that reads stands, or the one of the kind
        /// the game asks for.
        int valuesStoredTwice = 0;
        /// Flags where a number belongs that the last good copy does not hold, read as 1 or 0.
        int flagsReadAsNumbers = 0;
        /// The file could not be read, and the last good copy stands in for it.
        bool fromBackup = false;
        /// Neither could be read: every value starts from its default.
        bool startedFresh = false;
        /// The damaged files, kept under names of their own so that they can be mended by hand.
        std::vector<std::string> keptAside;

        bool any() const {
            return valuesSetAside > 0 || valuesFromBackup > 0 || valuesStoredTwice > 0 || flagsReadAsNumbers > 0 ||
                   fromBackup || startedFresh;
        }
    };
    static const ReadDamage& readDamage();
    /// Raised when a value that a caller asks for after the read is found damaged (one under another kind's section
    /// that does not read as its caller's kind): `readDamage` has grown.
    static Event<>& damageFound();

    static std::string filePath();
};

} // namespace engine
