#include "Commands.h"
#include "Driver.h"

#include "engine/platform/SimulatedDevice.h"
#include "framework/ad_service/AdService.h"

namespace drive {
namespace {

// The game's own phone class that counts the app's returns to the foreground, as the one shipped beside it does.
constexpr const char* kReturnCounter = "com.kelsa.anuncios.VoltaDoApp";

Static<int> s_returns;

void countReturn(bool paused) {
    if (!paused) s_returns += 1;
}

void installReturnCounter() {
    SimulatedDevice& device = SimulatedDevice::current();
    if (device.facts.kind != PlatformKind::Android) return;
    const std::string name = kReturnCounter;
    device.phone.appMethods[name + ".ligar"] = [](const std::vector<Json>&, const PhoneServices::Reply&) {
        return Json();
    };
    device.phone.appMethods[name + ".voltas"] = [](const std::vector<Json>&, const PhoneServices::Reply&) {
        return Json(*s_returns);
    };
    Loop::pauseChanged.add(countReturn);
}

} // namespace

void addAdCommands(Driver& driver) {
    installReturnCounter();
    driver.addCommand("ads ok|fail|stall", [](const Step& step) {
        ad_service::conduct().setAll(ad_service::Response(step.choice(0, {"ok", "fail", "stall"})));
    });
}

} // namespace drive
