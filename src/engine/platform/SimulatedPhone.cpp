/*
 * Answers each call from the object's public fields, read afresh every time, so a changed field
 * shows in the next call. Every result passes through answer, which throws PlatformError instead
 * while the call's name is in failing. openSystemScreen also records what it was asked for, and
 * callApp runs a handler registered in appMethods.
 */
#include "engine/platform/SimulatedPhone.h"

namespace engine {

namespace {

// A name that is not in the map reads as an empty string, not as a failure.
std::string valueOf(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

} // namespace

// Callers pass __func__, the bare function name: with "apiLevel" in failing, apiLevel throws
// "apiLevel failed". Renaming a method therefore changes the name a test must list.
template <class T> T SimulatedPhone::answer(const std::string& call, T value) const {
    if (failing.contains(call)) throw PlatformError(call + " failed");
    return value;
}

int SimulatedPhone::apiLevel() {
    return answer(__func__, level);
}

std::string SimulatedPhone::buildField(const std::string& name) {
    return answer(__func__, valueOf(buildFields, name));
}

std::vector<std::string> SimulatedPhone::supportedAbis() {
    return answer(__func__, abis);
}

std::string SimulatedPhone::runtimeProperty(const std::string& name) {
    return answer(__func__, valueOf(runtimeProperties, name));
}

std::string SimulatedPhone::systemProperty(const std::string& name) {
    return answer(__func__, valueOf(systemProperties, name));
}

std::string SimulatedPhone::globalSetting(const std::string& name) {
    return answer(__func__, valueOf(globalSettings, name));
}

bool SimulatedPhone::hasFeature(const std::string& name) {
    return answer(__func__, features.contains(name));
}

bool SimulatedPhone::pathExists(const std::string& path) {
    return answer(__func__, paths.contains(path));
}

std::optional<NetworkLink> SimulatedPhone::activeNetwork() {
    return answer(__func__, network);
}

std::vector<AttachedInput> SimulatedPhone::attachedInputs() {
    return answer(__func__, inputs);
}

std::optional<bool> SimulatedPhone::hasPointerCapture() {
    return answer(__func__, pointerCapture);
}

void SimulatedPhone::openSystemScreen(const std::string& action) {
    // The check runs before the push, so a call made to fail leaves no record.
    openedScreens.push_back(answer(__func__, action));
}

Json SimulatedPhone::callApp(const std::string& className, const std::string& method,
                             const std::vector<Json>& arguments, Reply reply) {
    const std::string name = className + "." + method;
    // With "callApp" in failing this throws first, so even an unregistered method reports "callApp
    // failed".
    const auto found = answer(__func__, appMethods.find(name));
    if (found == appMethods.end()) throw PlatformError(name + " is not part of this app");
    return found->second(arguments, reply);
}

} // namespace engine
