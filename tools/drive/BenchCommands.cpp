#include "Commands.h"
#include "Driver.h"

#include "content/cars/demo/DemoContent.h"
#include "engine/platform/Files.h"
#include "engine/ui/GuiView.h"
#include "game/boot/Cenas.h"
#include "game/car/selftest/aids/Vekt_StabilityTest.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

namespace drive {
namespace {

constexpr double kSecondsToLoad = 120;
/// Of game time: the longest suite takes well under it.
constexpr double kLongestSuiteSeconds = 300;

std::string nameOf(const Vekt_BehaviorTest::TestResult& result) {
    return result.testName;
}
std::string nameOf(const Vekt_ESPDetailedTest::TestResult& result) {
    return Vekt_ESPDetailedTest::TypeName(result.type);
}
std::string nameOf(const Vekt_StabilityTest::TestResult& result) {
    return Vekt_StabilityTest::TypeName(result.testType);
}

template <class Results> int passedIn(const Results& results) {
    int passed = 0;
    for (const auto& result : results) passed += result.passed;
    return passed;
}

/// Loads a bench's scene unless it is the one loaded, and gives its bench.
template <class Bench> Ref<Bench> benchIn(Driver& driver, const std::string& path) {
    if (Scenes::active().name() != path) {
        if (Scenes::active().name() == KelsaBoot::k_CenaInicial) driver.execute("menu");
        Scenes::load(path);
        if (!driver.runUntil([&] { return Scenes::active().name() == path; }, kSecondsToLoad))
            throw StepFailed("the bench's scene " + path + " did not load");
        driver.frame(); // its start hooks spawn the car in the frame after it wakes
    }
    const Ref<Bench> bench = Find::first<Bench>();
    if (!bench) throw StepFailed("no bench in " + path);
    return bench;
}

/// Presses a panel's button, as a player would; false when it was not there or disabled.
bool press(Driver& driver, const std::string& button) {
    Gui& gui = GuiView::shared()->gui();
    gui.press(button);
    driver.frame();
    return gui.pressFound();
}

/// Presses the bench's own run button, runs until the run ends and prints its results; with `start`, returns as soon
/// as the run has begun, for a script that plays the panel meanwhile.
template <class Bench>
void runBench(Driver& driver, const std::string& which, const std::string& scene, const std::string& button,
              bool start) {
    const Ref<Bench> bench = benchIn<Bench>(driver, scene);
    if (!press(driver, button)) throw StepFailed("the panel's run button is disabled: " + bench->testStatus);
    if (start) return;
    if (!driver.runUntil([&] { return !bench || !bench->testRunning; }, kLongestSuiteSeconds))
        throw StepFailed("the run did not end: " + bench->testStatus);
    if (!bench) throw StepFailed("the bench went with its scene");
    Driver::print(fmt::format("bench {}: {} of {} passed, {}", which, passedIn(bench->results), bench->results.size(),
                              bench->testStatus));
    for (const auto& result : bench->results)
        Driver::print(fmt::format("  {} {}: {} ({})", result.passed ? "PASS" : "FAIL", nameOf(result), result.summary,
                                  result.detail));
}

void bench(Driver& driver, const Step& step) {
    const std::string which = step.text(0);
    const bool start = step.count() > 1 && step.choice(1, {"start"}) == 0;
    if (which == "race" || which == "drift")
        return runBench<Vekt_BehaviorTest>(driver, which, content::demoScene::kBehaviorTest,
                                           which == "race" ? "Run Race Suite" : "Run Drift Suite", start);
    if (which == "esp")
        return runBench<Vekt_ESPDetailedTest>(driver, which, content::demoScene::kEspTest, "Run All Detailed Tests",
                                              start);
    if (which == "aids")
        return runBench<Vekt_StabilityTest>(driver, which, content::demoScene::kStabilityTest, "Run All Tests", start);
    throw StepFailed("bench takes race, drift, esp or aids, not " + which);
}

template <class Bench> Json fieldOf(const Bench& bench, const std::string& suite, const std::string& file) {
    Json fields = Json::object();
    fields.add("suite", suite);
    fields.add("status", bench.testStatus);
    fields.add("results", int(bench.results.size()));
    fields.add("passed", passedIn(bench.results));
    fields.add("file", file);
    return fields;
}

Json benchField() {
    if (const Ref<Vekt_ESPDetailedTest> esp = Find::first<Vekt_ESPDetailedTest>()) {
        const std::string& path = esp->lastCsvPath;
        return fieldOf(*esp, "esp", path.empty() || path == "(no samples)" ? std::string() : Files::nameOf(path));
    }
    // The aid bench writes no report.
    if (const Ref<Vekt_StabilityTest> aids = Find::first<Vekt_StabilityTest>()) return fieldOf(*aids, "aids", "");
    const Ref<Vekt_BehaviorTest> bench = Find::first<Vekt_BehaviorTest>();
    if (!bench) return Json();
    const std::string& path = bench->lastReportPath;
    return fieldOf(*bench, bench->results.empty() ? "None" : Vekt_BehaviorTest::SuiteName(bench->results.front().suite),
                   path.empty() || path == "(no results)" ? std::string() : Files::nameOf(path));
}

} // namespace

void addBenchCommands(Driver& driver) {
    driver.addCommand("bench race|drift|esp|aids [start]", [&driver](const Step& step) { bench(driver, step); });
    driver.addField("bench", benchField);
    // Any enabled button or toggle of the immediate-mode panels, by its text.
    driver.addCommand("press TEXT", [&driver](const Step& step) {
        if (!press(driver, step.text(0))) throw StepFailed("no enabled panel button reads " + step.text(0));
    });
}

} // namespace drive
