#pragma once

#include "engine/core/Json.h"
#include "engine/platform/PlatformError.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// How the phone's active network looks up names.
struct NetworkLink {
    std::string privateDnsServer;        ///< empty when there is none
    std::vector<std::string> dnsServers; ///< addresses as text, perhaps with a "%zone" suffix
};

/// A keyboard, mouse or other input device that the phone knows of.
struct AttachedInput {
    std::string name;
    bool isVirtual = false;
    bool isExternal = false;
    int sources = 0;      ///< the system's source bits
    int keyboardType = 0; ///< 2 is alphabetic
};

/// The bridge to the phone's system services and to the app's own classes on the phone's side.
/// Any call may throw `PlatformError`. Main thread only.
class PhoneServices {
public:
    /// Receives the texts that an app class answers with. It may be called on any thread.
    using Reply = std::function<void(const std::vector<std::string>&)>;

    virtual ~PhoneServices() = default;

    virtual int apiLevel() = 0;
    /// A text of the system's build record, such as "MODEL". Here and below, a name that is not set gives "".
    virtual std::string buildField(const std::string& name) = 0;
    virtual std::vector<std::string> supportedAbis() = 0;
    /// A property of the app's runtime, such as "os.arch".
    virtual std::string runtimeProperty(const std::string& name) = 0;
    virtual std::string systemProperty(const std::string& name) = 0;
    virtual std::string globalSetting(const std::string& name) = 0;
    virtual bool hasFeature(const std::string& name) = 0;
    virtual bool pathExists(const std::string& path) = 0;

    virtual std::optional<NetworkLink> activeNetwork() = 0;
    virtual std::vector<AttachedInput> attachedInputs() = 0;
    /// No answer when the game's view cannot be found.
    virtual std::optional<bool> hasPointerCapture() = 0;

    /// Opens one of the system's screens, named by its action, as a task of its own.
    virtual void openSystemScreen(const std::string& action) = 0;

    /// Calls a static method of one of the app's own classes. The bridge supplies the current activity to the
    /// methods that take it.
    virtual Json callApp(const std::string& className, const std::string& method,
                         const std::vector<Json>& arguments = {}, Reply reply = {}) = 0;
};

} // namespace engine
