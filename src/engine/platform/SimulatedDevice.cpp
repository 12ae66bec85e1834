/*
 * Stands in for a real machine with canned facts and plain fields: a test sets what the calls
 * answer, and what the game does is recorded beside it. The kind given at construction picks the
 * facts and later decides whether the simulated phone answers phoneServices. install hands the
 * object to Device, so callers reach it again through current.
 */
#include "engine/platform/SimulatedDevice.h"

namespace engine {

namespace {

constexpr float kPhoneBattery = 0.8f;
/// From the range that is reserved for documentation.
constexpr const char* kOrdinaryAddress = "192.0.2.10";

DeviceFacts desktopFacts() {
    DeviceFacts facts;
    facts.model = "Desktop";
    facts.system = "Linux";
    facts.memoryMb = 16384;
    facts.processorCount = 8;
    facts.processorMhz = 3000;
    facts.graphicsName = "Simulated graphics";
    facts.graphicsMemoryMb = 4096;
    facts.dpi = 96;
    return facts;
}

/// A mid-range phone held sideways, with its camera cut-out on the left.
DeviceFacts phoneFacts(PlatformKind kind) {
    // What is not set below keeps the desktop's value: a phone too reports 8 processors.
    DeviceFacts facts = desktopFacts();
    facts.kind = kind;
    facts.model = "Handset 1";
    facts.system = kind == PlatformKind::Ios ? "iOS" : "Android";
    facts.memoryMb = 4096;
    facts.processorMhz = 2200;
    facts.graphicsMemoryMb = 1024;
    facts.dpi = 400;
    facts.insets.left = 40;
    return facts;
}

} // namespace

SimulatedDevice::SimulatedDevice(PlatformKind kind) {
    facts = kind == PlatformKind::Desktop ? desktopFacts() : phoneFacts(kind);
    // Otherwise the optional stays empty, so batteryLevel gives no value rather than a charge of
    // 0.
    if (isMobile()) battery = kPhoneBattery;
}

SimulatedDevice& SimulatedDevice::install(PlatformKind kind) {
    Device::install(std::make_unique<SimulatedDevice>(kind));
    return current();
}

SimulatedDevice& SimulatedDevice::current() {
    return dynamic_cast<SimulatedDevice&>(Device::current());
}

Result<std::vector<std::string>> SimulatedDevice::lookUpName(const std::string& host) {
    // Checked before the table, so without a network even a host listed in hosts fails.
    if (network == Reachability::None) return Failure{host + ": no network"};
    const auto answer = hosts.find(host);
    if (answer == hosts.end()) return std::vector<std::string>{kOrdinaryAddress};
    if (answer->second.empty()) return Failure{host + ": no such host"};
    return answer->second;
}

Status SimulatedDevice::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    return {};
}

PhoneServices& SimulatedDevice::phoneServices() {
    // Only Android gets the simulated services; iOS and the desktop keep whatever the base class
    // gives.
    return facts.kind == PlatformKind::Android ? phone : Device::phoneServices();
}

} // namespace engine
