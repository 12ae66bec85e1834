#include "Commands.h"
#include "Driver.h"

#include "framework/ad_service/AdService.h"

namespace drive {

void addAdCommands(Driver& driver) {
    driver.addCommand("ads ok|fail|stall", [](const Step& step) {
        ad_service::conduct().setAll(ad_service::Response(step.choice(0, {"ok", "fail", "stall"})));
    });
}

} // namespace drive
