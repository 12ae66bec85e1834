// Where a command that stands him before something would stand him, without moving him: the window plays walk
// there by the keys, as a player walks up to what he sees.

#include "Commands.h"
#include "Driver.h"
#include "Spot.h"

namespace drive {
namespace {

/// Thrown by `standPlayer` while `spot` asks, so that nothing after the move runs either.
struct Stood {
    Vec3 at;
    Quat facing;
    float within = 0;
};

bool s_asking = false;

void spot(Driver& driver, const Step& step) {
    std::string line;
    for (int i = 0; i < step.count(); ++i) {
        const std::string& word = step.text(i);
        line += (i ? " " : "") + (word.find(' ') == std::string::npos ? word : '"' + word + '"');
    }
    if (line.empty()) throw BadUsage("which command");
    s_asking = true;
    const Finally done([] { s_asking = false; });
    try {
        driver.execute(line);
    } catch (const Stood& stood) {
        const Vec3 forward = stood.facing.forward();
        const float heading = math::repeat(std::atan2(forward.x, forward.z) * math::kRadToDeg, 360);
        Driver::print(
            fmt::format(R"({{"spot":[{:.3f},{:.3f},{:.1f},{:.2f}]}})", stood.at.x, stood.at.z, heading, stood.within));
        return;
    }
    throw StepFailed("'" + line + "' stands him nowhere");
}

} // namespace

void standPlayer(onfoot::CharacterMotor& player, Vec3 at, Quat facing, onfoot::Placement options) {
    if (s_asking) throw Stood{at, facing};
    player.place(at, facing, options);
}

void walkingTo(Vec3 at, float within) {
    if (s_asking) throw Stood{at, Quat::identity(), within};
}

void addSpotCommands(Driver& driver) {
    driver.addCommand("spot COMMAND...", [&driver](const Step& step) { spot(driver, step); });
}

} // namespace drive
