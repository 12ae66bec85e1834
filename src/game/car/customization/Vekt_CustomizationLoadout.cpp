/*
 * Turns stored text into a loadout and copies upgrade managers' state back into one. Read parses
 * the text, reads it once, and writes that result out again to see which members survived
 * unchanged. Kept strips those that did not, a second read fills a fresh loadout from the rest,
 * and range checks finish the job. Names of rejected members gather in the caller's list, so the
 * caller can report them. UpdateLoadout works the other way, taking from one manager only the
 * fields it is responsible for.
 */
#include "game/car/customization/Vekt_CustomizationLoadout.h"

#include <algorithm>
#include <limits>

#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"

namespace {

// Must agree with Vekt_VehicleUpgrade_Level::kMaximumLevel: if only that one were raised, a car
// saved at the new top level would read back as level 0.
constexpr int kHighestLevel = 5;

/// Whether a stored member reads back as it was, numbers to a float's precision.
bool Same(const Json& stored, const Json& read) {
    // The tolerance grows with the value, as a float's rounding does. A stored 0.1 comes back
    // about 1.5e-9 off and passes, while a stored 2.5 that comes back as 2 from a whole-number
    // field is 0.5 off and fails.
    if (stored.isNumber() && read.isNumber()) {
        const double a = stored.asDouble(), b = read.asDouble();
        return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a));
    }
    // Numbers need no test of their own: a number paired with another kind differs in that kind's
    // flag.
    if (stored.isBool() != read.isBool() || stored.isString() != read.isString() ||
        stored.isArray() != read.isArray() || stored.isObject() != read.isObject() || stored.isNull() != read.isNull())
        return false;
    if (stored.isBool()) return stored.asBool() == read.asBool();
    if (stored.isString()) return stored.asString() == read.asString();
    // One differing element fails the whole array, so Kept drops an array entirely or not at all.
    if (stored.isArray()) {
        if (stored.size() != read.size()) return false;
        for (size_t i = 0; i < stored.size(); ++i)
            if (!Same(stored[i], read[i])) return false;
        return true;
    }
    if (stored.isObject())
        return std::ranges::all_of(stored.members(), [&](const JsonMember& member) {
            // A member the record does not have is no mismatch, which lets text with extra members
            // still pass.
            const Json* back = read.find(member.name);
            return !back || Same(member.value, *back);
        });
    // Only two nulls get this far.
    return true;
}

/// The stored object without the members that did not read back, each named in `dropped` by its path. Members the
/// record does not know are kept, as reading ignores them.
Json Kept(const Json& stored, const Json& read, const std::string& path, std::vector<std::string>& dropped) {
    // Nested objects are filtered member by member, so one damaged entry does not cost its
    // neighbours. A damaged member x inside customizationData is reported as
    // "customizationData.x".
    Json kept = Json::object();
    for (const JsonMember& member : stored.members()) {
        const Json* back = read.find(member.name);
        const std::string name = path.empty() ? member.name : path + "." + member.name;
        if (back && member.value.isObject() && back->isObject())
            kept.add(member.name, Kept(member.value, *back, name, dropped));
        else if (!back || Same(member.value, *back))
            kept.add(member.name, member.value);
        else
            dropped.push_back(name);
    }
    return kept;
}

} // namespace

Result<Vekt_CustomizationLoadout> Vekt_CustomizationLoadout::Read(std::string_view text,
                                                                  std::vector<std::string>& dropped) {
    // Both failures return before anything is added to `dropped`.
    const Result<Json> parsed = Json::parse(text);
    if (!parsed) return Failure{parsed.error()};
    if (!parsed->isObject()) return Failure{"expected a JSON object"};
    Vekt_CustomizationLoadout first;
    json::fromValue(*parsed, first);
    // The second read starts from a fresh object, because `first` may hold whatever a damaged
    // member was converted to. Members that Kept removed simply keep their defaults here.
    Vekt_CustomizationLoadout loadout;
    json::fromValue(Kept(*parsed, json::toValue(first), "", dropped), loadout);
    // Puts a value outside low..high back to stock and reports it; an engineLevel of 7 becomes 0.
    // The stock values lie within their ranges, so a member already dropped by Kept is not named a
    // second time.
    const auto within = [&](int& value, std::string_view name, int low, int high, int stock) {
        if (value >= low && value <= high) return;
        dropped.push_back(std::string(name));
        value = stock;
    };
    within(loadout.engineLevel, "engineLevel", 0, kHighestLevel, 0);
    within(loadout.handlingLevel, "handlingLevel", 0, kHighestLevel, 0);
    within(loadout.brakeLevel, "brakeLevel", 0, kHighestLevel, 0);
    within(loadout.speedLevel, "speedLevel", 0, kHighestLevel, 0);
    // -1 is none; how many there are is the managers' to say.
    constexpr int kMost = std::numeric_limits<int>::max();
    within(loadout.spoiler, "spoiler", -1, kMost, -1);
    within(loadout.siren, "siren", -1, kMost, -1);
    within(loadout.wheel, "wheel", -1, kMost, -1);
    within(loadout.decalIndexFront, "decalIndexFront", -1, kMost, -1);
    within(loadout.decalIndexBack, "decalIndexBack", -1, kMost, -1);
    within(loadout.decalIndexLeft, "decalIndexLeft", -1, kMost, -1);
    within(loadout.decalIndexRight, "decalIndexRight", -1, kMost, -1);
    within(loadout.neonIndex, "neonIndex", -1, kMost, -1);
    return loadout;
}

// The component's dynamic type decides which fields are copied, and the others stay as they are. A
// component of none of these types changes nothing. A new kind of manager needs its own branch
// here, or its state never reaches the loadout.
void Vekt_CustomizationLoadout::UpdateLoadout(const Vekt_UpgradeComponent& component) {
    auto& any = const_cast<Vekt_UpgradeComponent&>(component); // the level getters make missing parts
    if (const auto* wheels = dynamic_cast<const Vekt_VehicleUpgrade_WheelManager*>(&component)) {
        wheel = wheels->wheelIndex;
    } else if (auto* upgrades = dynamic_cast<Vekt_VehicleUpgrade_UpgradeManager*>(&any)) {
        engineLevel = upgrades->EngineLevel();
        brakeLevel = upgrades->BrakeLevel();
        handlingLevel = upgrades->HandlingLevel();
        speedLevel = upgrades->SpeedLevel();
    } else if (const auto* paints = dynamic_cast<const Vekt_VehicleUpgrade_PaintManager*>(&component)) {
        paint = paints->color;
    } else if (const auto* spoilers = dynamic_cast<const Vekt_VehicleUpgrade_SpoilerManager*>(&component)) {
        spoiler = spoilers->spoilerIndex;
    } else if (const auto* sirens = dynamic_cast<const Vekt_VehicleUpgrade_SirenManager*>(&component)) {
        siren = sirens->sirenIndex;
    } else if (const auto* looks = dynamic_cast<const Vekt_VehicleUpgrade_CustomizationManager*>(&component)) {
        customizationData = looks->customizationData;
    } else if (const auto* decals = dynamic_cast<const Vekt_VehicleUpgrade_DecalManager*>(&component)) {
        decalIndexFront = decals->index_decalFront;
        decalIndexBack = decals->index_decalBack;
        decalIndexLeft = decals->index_decalLeft;
        decalIndexRight = decals->index_decalRight;
    } else if (const auto* neons = dynamic_cast<const Vekt_VehicleUpgrade_NeonManager*>(&component)) {
        neonIndex = neons->index;
    }
}
