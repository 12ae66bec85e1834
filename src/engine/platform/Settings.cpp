#include "engine/platform/Settings.h"

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/ProfileLock.h"
#include "engine/platform/SpillFile.h"
#include "engine/scene/Loop.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
struct Entry {
    Value value;
    /// Its kind is known this run, by a write or an ask: only a value read from the file as it stands may be under
    /// the wrong kind's section.
    bool known = false;
    /// A number read into a float as the file wrote it, which a float may round: 12345600.5 is no whole number.
    double written = std::numeric_limits<double>::quiet_NaN();
};
using Values = std::map<std::string, Entry, std::less<>>;
/// Values of other kinds than the first read for a key, one of each, kept until a caller asks for the key.
using Strays = std::map<std::string, std::vector<Entry>, std::less<>>;

/// The file has one object for each kind of value, in the order of `Value`.
constexpr std::array<std::string_view, std::variant_size_v<Value>> kSections = {"ints", "floats", "strings"};

struct Store {
    Values values;
    Strays strays;
    bool loaded = false;
    bool changed = false;
    /// For this run the last good copy stays as it is: what was read lost something that it still holds.
    bool keepBackup = false;
    /// Another game holds the data folder: this one reads what it stands at and writes nothing into it.
    bool visiting = false;
    /// The file the values were read from, and whether it is kept aside as it was.
    std::string readFrom;
    bool copiedAside = false;
    /// Keys read under another kind than the last good copy holds them, which keep the copy until they are known.
    std::vector<std::string> otherKindThanTheCopy;
    Settings::ReadDamage damage;
};

Static<Store> s_store;

std::string backupPath() {
    return Settings::filePath() + ".bak";
}

Json asJson(const Value& value) {
    return std::visit([](const auto& held) { return Json(held); }, value);
}

/// A key's values of other kinds go too while no caller has asked for it: until then, none is known to be wrong.
std::string serialise(const Values& values, const Strays& strays) {
    Json file = Json::object();
    for (std::size_t kind = 0; kind < kSections.size(); ++kind) {
        Json section = Json::object();
        for (const auto& [key, entry] : values)
            if (entry.value.index() == kind) section.add(key, asJson(entry.value));
        for (const auto& [key, others] : strays)
            for (const Entry& other : others)
                if (other.value.index() == kind && values.contains(key)) section.add(key, asJson(other.value));
        file.set(kSections[kind], std::move(section));
    }
    return file.write(JsonStyle::Pretty);
}

/// A number, also one written as text, as a hand or another tool may leave it. A flag is no number: `true` in place
/// of a balance would be one centavo.
std::optional<double> numberIn(const Json& value) {
    if (value.isNumber()) return value.asDouble();
    if (!value.isString()) return std::nullopt;
    const std::string written = text::trim(value.asString());
    const char* const last = written.data() + written.size();
    double number = 0;
    const auto [end, fault] = std::from_chars(written.data(), last, number);
    if (written.empty() || fault != std::errc() || end != last || !std::isfinite(number)) return std::nullopt;
    return number;
}

/// An integer that fits, or nothing: rubbish must read as absent, so that its reader's default applies and not a 0
/// that would mute a volume or empty a wallet.
std::optional<int> wholeNumber(double number) {
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) return std::nullopt;
    // 3.5 is not 3: a fraction is rubbish too, though 3.0 is 3.
    if (number != std::trunc(number)) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<int> wholeNumber(const Json& value) {
    const std::optional<double> number = numberIn(value);
    return number ? wholeNumber(*number) : std::nullopt;
}

std::optional<std::string> textIn(const Json& value) {
    if (value.isString()) return value.asString();
    if (value.isNumber()) return value.write();
    return std::nullopt;
}

/// What one file holds, and what of it could not be taken in.
struct Read {
    Values values;
    Strays strays;
    /// Flags found where a number belongs, read as 1 or 0 where the last good copy does not hold the key.
    std::map<std::string, int, std::less<>> flags;
    /// Keys none of whose values could be read as their kind: absent, unless the last good copy has them.
    std::set<std::string, std::less<>> unreadable;
    /// Keys stored more than once with values that differ, of which the first that reads stands.
    int storedTwice = 0;
    /// Sections of a kind's name that hold no values, beside the one that does.
    int brokenSections = 0;
    /// A key stored more than once with one value, which the next save writes once.
    bool twiceAlike = false;
};

/// A value of the section's kind, or why it is none.
std::variant<Value, std::string> valueOf(std::size_t kind, const Json& held) {
    static constexpr std::string_view kNotOfItsKind = "which is not a value of its kind";
    if (kind == 0) {
        if (const std::optional<int> whole = wholeNumber(held)) return Value(*whole);
        return std::string(kNotOfItsKind);
    }
    if (kind == 1) {
        const std::optional<double> number = numberIn(held);
        if (!number) return std::string(kNotOfItsKind);
        // No caller keeps infinity or NaN here, and 1e39 is infinity as a float: one read back would stick on a
        // meter or a record for good.
        if (!std::isfinite(static_cast<float>(*number))) return std::string("which is not a number it could mean");
        return Value(static_cast<float>(*number));
    }
    std::optional<std::string> text = textIn(held);
    if (!text) return std::string(kNotOfItsKind);
    // Kept, it would be written again at every save, on the main thread.
    if (text->size() > Settings::kLargestText)
        return fmt::format("{} bytes, far more than the game ever stores", text->size());
    return Value(std::move(*text));
}

/// The first value of a key that reads stands, wherever its section is: a second section appended to the file, or
/// the key again under another kind, must not hide what the first held. `tell` warns of each value not taken in.
Result<Read> readValues(const std::string& path, bool tell) {
    const Result<std::string> text = Files::readText(path);
    if (!text) return Failure{text.error()};
    const Result<Json> file = Json::parse(*text);
    if (!file) return Failure{file.error()};
    for (const std::string_view section : kSections)
        if (std::ranges::none_of(file->members(), [&](const JsonMember& member) {
                return member.name == section && member.value.isObject();
            }))
            return Failure{"no \"" + std::string(section) + "\" object"};

    Read read;
    for (const JsonMember& section : file->members()) {
        const auto kind = static_cast<std::size_t>(std::ranges::find(kSections, section.name) - kSections.begin());
        if (kind == kSections.size()) continue;
        if (!section.value.isObject()) {
            ++read.brokenSections;
            if (tell)
                Log::warning("[Settings] a \"{}\" section holds {}, not values; it is forgotten", section.name,
                             section.value.write());
            continue;
        }
        for (const auto& [key, held] : section.value.members()) {
            std::variant<Value, std::string> value = valueOf(kind, held);
            const double written = kind == 1 ? numberIn(held).value_or(std::numeric_limits<double>::quiet_NaN())
                                             : std::numeric_limits<double>::quiet_NaN();
            const auto standing = read.values.find(key);
            if (standing != read.values.end()) {
                // Written twice alike loses nothing; the next save writes it once.
                if (const Value* same = std::get_if<Value>(&value); same && *same == standing->second.value) {
                    read.twiceAlike = true;
                    continue;
                }
                ++read.storedTwice;
                if (tell)
                    Log::warning("[Settings] {} is stored more than once; the first value that reads is kept, or the "
                                 "one of the kind the game asks for",
                                 key);
                // Of another kind, it may be the one the game asks for: a tool that sorts the sections puts
                // "floats" before "ints".
                if (Value* other = std::get_if<Value>(&value);
                    other && other->index() != standing->second.value.index()) {
                    std::vector<Entry>& others = read.strays[key];
                    if (std::ranges::none_of(others,
                                             [&](const Entry& kept) { return kept.value.index() == other->index(); }))
                        others.push_back(Entry{std::move(*other), false, written});
                }
            } else if (Value* good = std::get_if<Value>(&value)) {
                read.values.emplace(key, Entry{std::move(*good), false, written});
                if (read.unreadable.erase(key) > 0) {
                    ++read.storedTwice;
                    if (tell) Log::warning("[Settings] {} is stored more than once; the value that reads is kept", key);
                }
            } else if (read.unreadable.insert(key).second) {
                // A flag is told once it is known whether the last good copy holds the number.
                if (kind == 0 && held.isBool())
                    read.flags.emplace(key, held.asBool() ? 1 : 0);
                else if (tell)
                    Log::warning("[Settings] {} held {}, {}; it is forgotten", key,
                                 held.isString() && held.asString().size() > Settings::kLargestText ? "a text"
                                                                                                    : held.write(),
                                 std::get<std::string>(value));
            }
        }
    }
    return read;
}

/// A name beside `path` that no file has yet, for a damaged copy kept so that it can still be mended by hand.
std::string nameAside(const std::string& path) {
    std::string aside;
    for (int number = 1; aside.empty() || Files::exists(aside); ++number)
        aside = fmt::format("{}.damaged-{}", path, number);
    return aside;
}

void setAside(const std::string& path, const std::string& damage, Settings::ReadDamage& told) {
    const std::string aside = nameAside(path);
    const Status moved = Files::move(path, aside);
    if (moved) told.keptAside.push_back(aside);
    Log::warning("[Settings] {} is damaged ({}); {}", path, damage,
                 moved ? "it is kept as " + aside : "it could not be set aside: " + moved.error());
}

std::optional<Read> readOrSetAside(const std::string& path, Settings::ReadDamage& told) {
    if (!Files::exists(path)) return std::nullopt;
    Result<Read> read = readValues(path, true);
    if (read) return std::move(*read);
    setAside(path, read.error(), told);
    return std::nullopt;
}

/// Values read from the last good copy, without telling its own damage, which is told if it ever stands in for the
/// file.
Result<Read> lookIntoTheLastGoodCopy() {
    if (!Files::exists(backupPath())) return Failure{"no last good copy"};
    return readValues(backupPath(), false);
}

/// Takes each value that could not be read from the last good copy, where that holds it as a value of its kind;
/// gives how many it took.

int takeFromTheLastGoodCopy(Read& read) {
    if (read.unreadable.empty()) return 0;
    Result<Read> backup = lookIntoTheLastGoodCopy();
    if (!backup) return 0;
    int taken = 0;
    for (auto key = read.unreadable.begin(); key != read.unreadable.end();) {
        const auto kept = backup->values.find(*key);
        if (kept == backup->values.end()) {
            ++key;
            continue;
        }
        Log::warning("[Settings] {} is taken from the last good copy, {}", *key, backupPath());
        read.values.insert_or_assign(*key, std::move(kept->second));
        key = read.unreadable.erase(key);
        ++taken;
    }
    return taken;
}

/// A flag where a number belongs that the last good copy does not hold: 1 or 0 is what a flag's reader means, and
/// forgetting it would take a licence or a purchase away. Gives how many it read so.
int readFlagsAsNumbers(Read& read) {
    int taken = 0;
    for (const auto& [key, number] : read.flags) {
        if (read.unreadable.erase(key) == 0) continue;
        Log::warning("[Settings] {} held {}, a flag where a number belongs, which the last good copy does not hold; it "
                     "is read as {}",
                     key, number == 1 ? "true" : "false", number);
        read.values.insert_or_assign(key, Entry{number});
        ++taken;
    }
    return taken;
}

/// The file as it was, for mending by hand, since the next save writes it without what it lost.
void keepAside(Store& store) {
    if (store.readFrom.empty() || std::exchange(store.copiedAside, true)) return;
    const std::string aside = nameAside(store.readFrom);
    if (const Status copied = Files::copy(store.readFrom, aside); copied)
        store.damage.keptAside.push_back(aside);
    else
        Log::warning("[Settings] {} could not be kept aside: {}", store.readFrom, copied.error());
}

/// Keys that the file holds under another kind than the last good copy does, with none of the copy's kind besides:
/// the game may ask for one as the copy's kind only after some saves, and take it from the copy then.
std::vector<std::string> heldAsAnotherKindThanTheLastGoodCopy(const Store& store) {
    std::vector<std::string> keys;
    const Result<Read> backup = lookIntoTheLastGoodCopy();
    if (!backup) return keys;
    for (const auto& [key, kept] : backup->values) {
        const auto found = store.values.find(key);
        if (found == store.values.end() || found->second.value.index() == kept.value.index()) continue;
        const auto strays = store.strays.find(key);
        if (strays == store.strays.end() || std::ranges::none_of(strays->second, [&](const Entry& other) {
                return other.value.index() == kept.value.index();
            }))
            keys.push_back(key);
    }
    return keys;
}

/// The last good copy stays while a key that it holds as another kind is not yet known as the kind that the file
/// holds it: asked for or written so, it no longer needs the copy.
bool copyStillNeeded(Store& store) {
    std::erase_if(store.otherKindThanTheCopy, [&](const std::string& key) {
        const auto found = store.values.find(key);
        return found == store.values.end() || found->second.known;
    });
    return !store.otherKindThanTheCopy.empty();
}

void saveOnPause(bool paused) {
    if (paused) Settings::save();
}

/// Held before anything is read: the last of two games on one folder to save would wipe out what the other kept.
bool heldByAnotherGame() {
    const std::string folder = Files::dataFolder();
    switch (ProfileLock::hold(folder)) {
    case ProfileLock::Hold::Ours: return false;
    case ProfileLock::Hold::InUse:
        Log::info("[Settings] another game holds {}: this one reads it and writes nothing into it", folder);
        return true;
    case ProfileLock::Hold::Unavailable: break;
    }
    Log::warning("[Settings] {} cannot be held for this game alone; a second game on it would save over this one's",
                 folder);
    return false;
}

/// The values as the other game's last save left them, or its last good copy; nothing is set aside or told, which
/// is that game's to do.
void visit(Store& store) {
    store.visiting = true;
    for (const std::string& path : {Settings::filePath(), backupPath()})
        if (Result<Read> read = readValues(path, false); read) {
            store.values = std::move(read->values);
            return;
        }
}

void load(Store& store) {
    store.loaded = true;
    Loop::pauseChanged.add(saveOnPause);
    Loop::stopped.add(Settings::save);
    SpillFile::giveWay(false); // what waited for room went with the store before this one
    if (heldByAnotherGame()) return visit(store);

    Settings::ReadDamage& told = store.damage;
    std::string readFrom = Settings::filePath();
    Read read;
    if (std::optional<Read> file = readOrSetAside(readFrom, told)) {
        read = std::move(*file);
        told.valuesFromBackup = takeFromTheLastGoodCopy(read);
    } else if (std::optional<Read> backup = readOrSetAside(backupPath(), told)) {
        readFrom = backupPath();
        Log::warning("[Settings] going on from the last good copy, {}", readFrom);
        read = std::move(*backup);
        store.changed = true;
        told.fromBackup = true;
    } else if (!told.keptAside.empty()) {
        Log::warning("[Settings] nothing stored could be read; the game starts afresh");
        told.startedFresh = true;
    }
    told.flagsReadAsNumbers = readFlagsAsNumbers(read);
    store.values = std::move(read.values);
    store.strays = std::move(read.strays);
    store.readFrom = readFrom;
    told.valuesSetAside = static_cast<int>(read.unreadable.size()) + read.brokenSections;
    told.valuesStoredTwice = read.storedTwice;
    if (read.twiceAlike) store.changed = true;
    const bool lostSome = told.valuesSetAside > 0 || told.valuesFromBackup > 0 || told.valuesStoredTwice > 0 ||
                          told.flagsReadAsNumbers > 0;
    if (lostSome) {
        store.changed = true;
        keepAside(store);
    }
    // A file that lost values, or one that stood in for a damaged file, must not take the good copy's place.
    store.keepBackup = told.fromBackup || lostSome;
    if (!store.keepBackup) store.otherKindThanTheCopy = heldAsAnotherKindThanTheLastGoodCopy(store);
}

Store& store() {
    if (!s_store.loaded) load(s_store);
    return s_store;
}

/// A second name for the file about to be replaced costs no write. Not every file system has them.
void keepLastGoodCopy() {
    const std::string path = Settings::filePath();
    const std::string link = backupPath() + ".tmp";
    if (!Files::exists(path)) return;
    Files::remove(link);
    if (::link(path.c_str(), link.c_str()) == 0)
        Files::move(link, backupPath());
    else
        Files::copy(path, backupPath());
    Files::remove(link); // left behind when both names were already the same file
}

/// The `OneSave`s alive, and whether a save waits for the last of them.
Static<int> s_holding;
Static<bool> s_saveDue;

/// A save that failed, tried again by itself: as soon as the file fits on a disk that had no room for it, and every
/// second for any other refusal, which the player may mend (a folder made writable again) with no save to come.
struct Waiting {
    std::int64_t bytes = 0;
    /// The disk had no room for it: it is tried once it has, and more than when it failed.
    bool forRoom = false;
    std::int64_t roomThen = 0;
    float nextLook = 0;
    float nextTry = 0;
    std::string failure;
};
Static<std::optional<Waiting>> s_waiting;
Static<Files::Trouble> s_trouble;

/// Seconds between looks at the disk, a call cheap enough for every frame.
constexpr float kLookEvery = 0.25f;
/// Seconds between tries of a save that the disk refused for another reason than room.
constexpr float kTryEvery = 1;

void stopWaiting() {
    if (!(*s_waiting).has_value()) return;
    if ((*s_waiting)->forRoom) SpillFile::giveWay(false);
    (*s_waiting).reset();
}

void waitToTryAgain(std::int64_t bytes, const std::string& failure) {
    const Result<std::int64_t> room = Files::freeBytes(Settings::filePath());
    // The file needs its own size: the old one goes as it is replaced, and the last good copy is a second name.
    const bool forRoom = room && *room < bytes;
    const bool gaveWay = (*s_waiting).has_value() && (*s_waiting)->forRoom;
    if (forRoom != gaveWay) SpillFile::giveWay(forRoom);
    const float now = Time::unscaledNow();
    *s_waiting = Waiting{bytes, forRoom, room ? *room : 0, now + kLookEvery, now + kTryEvery, failure};
}

bool writeStore(bool byItself);

void tryAgain() {
    std::optional<Waiting>& waiting = *s_waiting;
    const float now = Time::unscaledNow();
    if (!waiting || now < waiting->nextLook) return;
    waiting->nextLook = now + kLookEvery;
    if (waiting->forRoom) {
        const Result<std::int64_t> room = Files::freeBytes(Settings::filePath());
        if (!room || *room < waiting->bytes || *room <= waiting->roomThen) return;
        Log::info("[Settings] the disk has room again; the waiting save is tried");
    } else if (now < waiting->nextTry) {
        return;
    }
    if (*s_holding == 0) writeStore(true); // else the last `OneSave` to end saves
}

template <class T> T within(std::string_view key, T value, T lowest, T highest) {
    if (value >= lowest && value <= highest) return value;
    const T held = value < lowest ? lowest : highest;
    Log::warning("[Settings] {} held {}, outside {} to {}; {} is used", key, value, lowest, highest, held);
    return held;
}

template <class T>
constexpr std::size_t kKind = std::is_same_v<T, int>     ? 0
                              : std::is_same_v<T, float> ? 1
                                                         : 2; // in `kSections`

/// A value of another kind that reads as exactly a T: a whole float or a number written as text for an int, an int
/// for a float. A text is never made from a number, nor a float from a text.
template <class T> std::optional<T> exactly(const Entry& entry) {
    const Value& value = entry.value;
    if constexpr (std::is_same_v<T, int>) {
        if (const float* number = std::get_if<float>(&value); number && std::isfinite(*number))
            return wholeNumber(std::isnan(entry.written) ? double(*number) : entry.written);
        if (const std::string* text = std::get_if<std::string>(&value)) return wholeNumber(Json(*text));
    } else if constexpr (std::is_same_v<T, float>) {
        if (const int* number = std::get_if<int>(&value); number && double(float(*number)) == double(*number))
            return float(*number);
    }
    return std::nullopt;
}

/// As the file wrote it, and where.
std::string told(const Entry& entry) {
    const Json written = std::isnan(entry.written) ? asJson(entry.value) : Json(entry.written);
    return fmt::format("{} under \"{}\"", written.write(), kSections[entry.value.index()]);
}

/// A key read from the file under another kind than its caller asks for, as a tool that sorts or rewrites the file
/// may leave it: its value of the asked kind stored besides, one that reads as exactly that kind, or the last good
/// copy's, each written back under its kind at the next save.
template <class T> const T* takeInAs(Store& held, Values::iterator found) {
    const std::string& key = found->first;
    std::vector<Entry> others{found->second};
    const auto strays = held.strays.find(key);
    if (strays != held.strays.end()) others.insert(others.end(), strays->second.begin(), strays->second.end());
    const auto take = [&](T value) {
        if (strays != held.strays.end()) held.strays.erase(strays);
        found->second.value = std::move(value);
        held.changed = true;
        held.keepBackup = true; // the file was not as the game writes it
        return std::get_if<T>(&found->second.value);
    };
    for (const Entry& other : others)
        if (const T* same = std::get_if<T>(&other.value)) return take(*same); // already told as stored twice
    for (const Entry& other : others)
        if (const std::optional<T> same = exactly<T>(other)) {
            Log::warning("[Settings] {} held {}; it is read as the same {} and saved under \"{}\"", key, told(other),
                         kKind<T> == 0 ? "whole number" : "number", kSections[kKind<T>]);
            return take(*same);
        }
    keepAside(held);
    if (Result<Read> backup = lookIntoTheLastGoodCopy(); backup) {
        const auto kept = backup->values.find(key);
        const T* same = kept == backup->values.end() ? nullptr : std::get_if<T>(&kept->second.value);
        const std::optional<T> alike = kept == backup->values.end() || same ? std::nullopt : exactly<T>(kept->second);
        if (same || alike) {
            Log::warning(
                "[Settings] {} held {}, which is not a value of its kind; it is taken from the last good copy, "
                "{}",
                key, told(found->second), backupPath());
            ++held.damage.valuesFromBackup;
            const T* taken = take(same ? *same : *alike);
            Settings::damageFound().raise();
            return taken;
        }
    }
    Log::warning("[Settings] {} held {}, which is not a value of its kind; the game's own default is used", key,
                 told(found->second));
    ++held.damage.valuesSetAside;
    held.keepBackup = true;
    // Forgotten as a value that does not read is, since the file as it was is kept aside: written back, it would be
    // told again at every start.
    if (strays != held.strays.end()) held.strays.erase(strays);
    held.values.erase(found);
    held.changed = true;
    Settings::damageFound().raise();
    return nullptr;
}

template <class T> const T* find(std::string_view key) {
    Store& held = store();
    const auto found = held.values.find(key);
    if (found == held.values.end()) return nullptr;
    if (const T* value = std::get_if<T>(&found->second.value)) {
        found->second.known = true;
        if (!held.strays.empty()) {
            const auto strays = held.strays.find(key);
            if (strays != held.strays.end()) {
                held.strays.erase(strays); // the key's kind is known: the next save writes it once
                held.changed = true;
            }
        }
        return value;
    }
    // Only once: what the caller asks for is then written under its kind, or it is told what it could not read.
    if (held.visiting || std::exchange(found->second.known, true)) return nullptr;
    return takeInAs<T>(held, found);
}

template <class T> void put(std::string_view key, T value) {
    Store& held = store();
    if (const auto strays = held.strays.find(key); strays != held.strays.end()) held.strays.erase(strays);
    const auto old = held.values.find(key);
    if (const T* same = old == held.values.end() ? nullptr : std::get_if<T>(&old->second.value);
        same && *same == value) {
        old->second.known = true;
        return;
    }
    held.values.insert_or_assign(std::string(key), Entry{std::move(value), true});
    held.changed = true;
}

/// `byItself` for a try of a waiting save, which tells the log only what it did not know.
bool writeStore(bool byItself) {
    if (!store().keepBackup && !copyStillNeeded(store())) keepLastGoodCopy();
    const std::string text = serialise(store().values, store().strays);
    if (const Status written = Files::writeText(Settings::filePath(), text); !written) {
        if (!byItself)
            Log::error("[Settings] could not save: {}", written.error());
        else if (written.error() != (*s_waiting)->failure)
            Log::info("[Settings] the waiting save failed again: {}", written.error());
        *s_trouble = Files::troubleOf(written.error());
        waitToTryAgain(static_cast<std::int64_t>(text.size()), written.error());
        Settings::saved().raise(false);
        return false;
    }
    if (byItself) Log::info("[Settings] the waiting save reached the disk");
    stopWaiting();
    *s_trouble = Files::Trouble::None;
    store().changed = false;
    Settings::saved().raise(true);
    return true;
}

} // namespace

int Settings::getInt(std::string_view key, int fallback) {
    const int* value = find<int>(key);
    return value ? *value : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) {
    const float* value = find<float>(key);
    return value ? *value : fallback;
}

int Settings::getIntWithin(std::string_view key, int fallback, int lowest, int highest) {
    const int* value = find<int>(key);
    return value ? within(key, *value, lowest, highest) : fallback;
}

float Settings::getFloatWithin(std::string_view key, float fallback, float lowest, float highest) {
    const float* value = find<float>(key);
    return value ? within(key, *value, lowest, highest) : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Settings::setInt(std::string_view key, int value) {
    put(key, value);
}

void Settings::setFloat(std::string_view key, float value) {
    put(key, value);
}

void Settings::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

bool Settings::has(std::string_view key) {
    return store().values.contains(key);
}

void Settings::remove(std::string_view key) {
    if (const auto strays = store().strays.find(key); strays != store().strays.end()) store().strays.erase(strays);
    if (store().values.erase(std::string(key)) > 0) store().changed = true;
}

void Settings::removeAll() {
    store().values.clear();
    store().strays.clear();
    store().changed = true;
}

bool Settings::save() {
    if (!store().changed) return true;
    if (store().visiting) return false;
    if (*s_holding > 0) return *s_saveDue = true;
    return writeStore(false);
}

bool Settings::profileInUse() {
    return store().visiting;
}

void Settings::install() {
    Loop::add(Phase::EndOfFrame, &tryAgain);
}

Event<bool>& Settings::saved() {
    static Static<Event<bool>> event;
    return event;
}

Event<>& Settings::damageFound() {
    static Static<Event<>> event;
    return event;
}

Settings::OneSave::OneSave() {
    ++*s_holding;
}

Settings::OneSave::~OneSave() {
    *s_holding = std::max(*s_holding - 1, 0); // a reset under it has let go already
    if (*s_holding > 0 || !std::exchange(*s_saveDue, false)) return;
    save();
}

Files::Trouble Settings::saveTrouble() {
    return *s_trouble;
}

const Settings::ReadDamage& Settings::readDamage() {
    return store().damage;
}

std::string Settings::filePath() {
    return Files::dataPath("settings.json");
}

} // namespace engine
