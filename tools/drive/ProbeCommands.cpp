#include "Commands.h"
#include "Driver.h"

#include "content/cars/demo/DemoContent.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/selftest/audio/Vekt_AudioProbe.h"
#include "game/car/selftest/cameras/Vekt_CameraModeProbe.h"
#include "game/car/selftest/crashcam/Vekt_CrashCamProbe.h"
#include "game/car/selftest/damage/Vekt_DamageProbe.h"
#include "game/car/selftest/timescale/Vekt_TimeScaleProbe.h"

namespace drive {
namespace {

/// The longest run of any probe, in game time.
constexpr double kLongestRunSeconds = 300;

/// The last report a probe left: which probe, and its file.
struct LastProbe {
    std::string name;
    std::string path;
};
LastProbe& lastProbe() {
    static LastProbe last;
    return last;
}

bool hasPlayerCar() {
    const Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>();
    return manager && manager->activePlayerVehicle;
}

/// Runs a probe in its own test scene, loaded unless it is the scene at hand or a demo scene with nobody's car in it
/// (the empty "Blank" plays the runs without a car): another bench's scene lacks what the probe looks at, such as the
/// crash camera's decoy. Then it waits for its report. With a number
/// of seconds it returns after them and leaves the run going, for a picture midway; the next call waits for that run.
template <class Probe>
void runProbe(Driver& driver, const Step& step, const std::string& name, const std::string& scenePath,
              const std::string& objectName) {
    Ref<Probe> probe = Find::first<Probe>();
    if (!probe || !probe->IsRunning()) {
        const bool noCarRun = inDemoScene() && !hasPlayerCar();
        if (Scenes::active().name() != scenePath && !noCarRun) loadDemoScene(driver, scenePath);
        probe = Find::first<Probe>();
        if (!probe) probe = SceneObject::create(objectName)->template add<Probe>();
        probe->RunAll();
    }
    if (step.count() > 1) {
        driver.runUntil([&] { return !probe || !probe->IsRunning(); }, step.number(1));
        if (probe && probe->IsRunning()) return;
    }
    // A frame cap the probe sets (the audio probe's 25 fps) is honoured by the driver's own frames.
    if (!driver.runUntil([&] { return !probe || !probe->IsRunning(); }, kLongestRunSeconds))
        throw StepFailed("the " + name + " probe did not end within 300 s");
    if (!probe || probe->LastReportPath().empty()) throw StepFailed("the " + name + " probe ended without a report");
    lastProbe() = {name, probe->LastReportPath()};
    Driver::print(fmt::format("probe {}: {}", name, Files::nameOf(probe->LastReportPath())));
}

void probe(Driver& driver, const Step& step) {
    using namespace content::demoScene;
    const std::string& which = step.text(0);
    if (which == "audio") return runProbe<Vekt_AudioProbe>(driver, step, "audio", kStabilityTest, "Vekt_AudioProbe");
    if (which == "damage") return runProbe<Vekt_DamageProbe>(driver, step, "damage", kDamage, "Vekt_DamageProbe");
    if (which == "crashcam")
        return runProbe<Vekt_CrashCamProbe>(driver, step, "crashcam", kProbeTest, "Vekt_CrashCamProbe");
    if (which == "cameras")
        return runProbe<Vekt_CameraModeProbe>(driver, step, "cameras", kProbeTest, "Vekt_CameraModeProbe");
    if (which == "timescale")
        return runProbe<Vekt_TimeScaleProbe>(driver, step, "timescale", kProbeTest, "Vekt_TimeScaleProbe");
    throw BadUsage("probe audio|crashcam|cameras|damage|timescale [SECONDS]");
}

/// A skip counts against a run, whatever the report's own verdict: a check named "-skipped" or a detail that begins
/// "SKIPPED", and a time-scale phase whose skid sampler saw too little to judge.
bool isSkip(const Json& entry) {
    return entry["name"].asString().ends_with("-skipped") || entry["detail"].asString().starts_with("SKIPPED") ||
           entry["note"].asString().find("skid sampler inconclusive") != std::string::npos;
}

/// Checks that a run records only when the car has what they look at, whose absence is a skip: a car without
/// detachable parts says nothing of their strength.
int absentChecks(const std::string& probe, const Json& list) {
    if (probe != "damage") return 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["name"].asString() == "part-strength-drops") return 0;
    return 1;
}

/// What a report judges one by one: its checks, the camera probe's cases or the time-scale probe's phases.
const Json& entriesOf(const Json& report) {
    for (const char* key : {"cases", "phases"})
        if (report[key].isArray()) return report[key];
    return report["checks"];
}

Json probeField() {
    const LastProbe& last = lastProbe();
    if (last.path.empty()) return Json();
    const Result<std::string> text = Files::readText(last.path);
    const Result<Json> report = text ? Json::parse(*text) : Result<Json>(Failure{text.error()});
    int checks = 0, failed = 0, skipped = 0;
    if (report) {
        const Json& list = entriesOf(*report);
        for (size_t i = 0; i < list.size(); ++i) {
            ++checks;
            if (!list[i]["pass"].asBool()) ++failed;
            if (isSkip(list[i])) ++skipped;
        }
        skipped += absentChecks(last.name, list);
    }
    Json field = Json::object();
    field.add("name", last.name);
    field.add("file", Files::nameOf(last.path));
    field.add("allPass", bool(report) && (*report)["allPass"].asBool() && failed == 0 && skipped == 0);
    field.add("checks", checks);
    field.add("failed", failed);
    field.add("skipped", skipped);
    return field;
}

} // namespace

void addProbeCommands(Driver& driver) {
    driver.addCommand("probe audio|crashcam|cameras|damage|timescale [SECONDS]",
                      [&driver](const Step& step) { probe(driver, step); });
    driver.addField("probe", probeField);
    // The clocks a probe changes and must give back.
    driver.addField("physicsstep", [] { return Json(Time::physicsStep()); });
    driver.addField("framecap", [] { return Json(Time::frameCap()); });
}

} // namespace drive
