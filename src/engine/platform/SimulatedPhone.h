#pragma once

#include "engine/platform/PhoneServices.h"

#include <map>
#include <set>

namespace engine {

/// The system services of an ordinary phone, answered from plain data that a test or a script may change.
class SimulatedPhone : public PhoneServices {
public:
    using AppMethod = std::function<Json(const std::vector<Json>& arguments, const Reply& reply)>;

    int level = 33;
    std::map<std::string, std::string> buildFields = {
        {"FINGERPRINT", "example/handset/handset:13/1:user/release-keys"},
        {"MODEL", "Handset 1"},
        {"MANUFACTURER", "Example"},
        {"BRAND", "example"},
        {"DEVICE", "handset"},
        {"PRODUCT", "handset"},
        {"HARDWARE", "handset"},
        {"BOARD", "handset"},
    };
    std::vector<std::string> abis = {"arm64-v8a"};
    std::map<std::string, std::string> runtimeProperties = {{"os.arch", "aarch64"}};
    std::map<std::string, std::string> systemProperties;
    std::map<std::string, std::string> globalSettings;
    std::set<std::string> features;
    std::set<std::string> paths;
    std::optional<NetworkLink> network = NetworkLink{"", {"192.0.2.1"}};
    std::vector<AttachedInput> inputs;
    std::optional<bool> pointerCapture;
    std::vector<std::string> openedScreens;
    /// By "<class>.<method>". Calling one that is not here fails, as a missing class does.
    std::map<std::string, AppMethod> appMethods;
    /// The calls that throw, by the name of their function: "activeNetwork".
    std::set<std::string> failing;

    int apiLevel() override;
    std::string buildField(const std::string& name) override;
    std::vector<std::string> supportedAbis() override;
    std::string runtimeProperty(const std::string& name) override;
    std::string systemProperty(const std::string& name) override;
    std::string globalSetting(const std::string& name) override;
    bool hasFeature(const std::string& name) override;
    bool pathExists(const std::string& path) override;
    std::optional<NetworkLink> activeNetwork() override;
    std::vector<AttachedInput> attachedInputs() override;
    std::optional<bool> hasPointerCapture() override;
    void openSystemScreen(const std::string& action) override;
    Json callApp(const std::string& className, const std::string& method, const std::vector<Json>& arguments = {},
                 Reply reply = {}) override;

private:
    template <class T> T answer(const std::string& call, T value) const;
};

} // namespace engine
