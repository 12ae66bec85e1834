#include "Commands.h"
#include "Driver.h"

#include "content/cars/demo/DemoContent.h"
#include "engine/platform/Files.h"
#include "engine/ui/GuiView.h"
#include "game/boot/Cenas.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

namespace drive {
namespace {

constexpr double kSecondsToLoad = 120;
/// Of game time: the longest suite takes well under it.
constexpr double kLongestSuiteSeconds = 300;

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

/// Presses the panel's own button, as a player would; false when it was not there or disabled.
bool press(Driver& driver, const char* button) {
    Gui& gui = GuiView::shared()->gui();
    gui.press(button);
    driver.frame();
    return gui.pressFound();
}

/// The stability program's eight scenarios from the panel's "Run All Detailed Tests", to their end.
void espBench(Driver& driver) {
    const Ref<Vekt_ESPDetailedTest> bench = benchIn<Vekt_ESPDetailedTest>(driver, content::demoScene::kEspTest);
    if (!press(driver, "Run All Detailed Tests"))
        throw StepFailed("the panel's run button is disabled: " + bench->testStatus);
    if (!driver.runUntil([&] { return !bench || !bench->testRunning; }, kLongestSuiteSeconds))
        throw StepFailed("the run did not end: " + bench->testStatus);
    if (!bench) throw StepFailed("the bench went with its scene");
    int passed = 0;
    for (const auto& result : bench->results) passed += result.passed;
    Driver::print(fmt::format("bench esp: {} of {} passed, {}", passed, bench->results.size(), bench->testStatus));
    for (const auto& result : bench->results)
        Driver::print(fmt::format("  {} {}: {} ({})", result.passed ? "PASS" : "FAIL",
                                  Vekt_ESPDetailedTest::TypeName(result.type), result.summary, result.detail));
}

/// Presses the panel's own button for the suite, as a player would, and runs until the suite ends.
void bench(Driver& driver, const Step& step) {
    const std::string which = step.text(0);
    if (which == "esp") return espBench(driver);
    if (which != "race" && which != "drift") throw StepFailed("bench takes race, drift or esp, not " + which);
    const Ref<Vekt_BehaviorTest> bench = benchIn<Vekt_BehaviorTest>(driver, content::demoScene::kBehaviorTest);
    if (!press(driver, which == "race" ? "Run Race Suite" : "Run Drift Suite"))
        throw StepFailed("the panel's run button is disabled: " + bench->testStatus);
    if (!driver.runUntil([&] { return !bench || !bench->testRunning; }, kLongestSuiteSeconds))
        throw StepFailed("the suite did not end: " + bench->testStatus);
    if (!bench) throw StepFailed("the bench went with its scene");
    int passed = 0;
    for (const auto& result : bench->results) passed += result.passed;
    Driver::print(
        fmt::format("bench {}: {} of {} passed, {}", which, passed, bench->results.size(), bench->testStatus));
    for (const auto& result : bench->results)
        Driver::print(fmt::format("  {} {}: {} ({})", result.passed ? "PASS" : "FAIL", result.testName, result.summary,
                                  result.detail));
}

Json espField(const Vekt_ESPDetailedTest& bench) {
    int passed = 0;
    for (const auto& result : bench.results) passed += result.passed;
    Json fields = Json::object();
    fields.add("suite", "esp");
    fields.add("status", bench.testStatus);
    fields.add("results", int(bench.results.size()));
    fields.add("passed", passed);
    const std::string& path = bench.lastCsvPath;
    fields.add("file", path.empty() || path == "(no samples)" ? std::string() : Files::nameOf(path));
    return fields;
}

} // namespace

void addBenchCommands(Driver& driver) {
    driver.addCommand("bench race|drift|esp", [&driver](const Step& step) { bench(driver, step); });
    driver.addField("bench", []() -> Json {
        if (const Ref<Vekt_ESPDetailedTest> esp = Find::first<Vekt_ESPDetailedTest>()) return espField(*esp);
        const Ref<Vekt_BehaviorTest> bench = Find::first<Vekt_BehaviorTest>();
        if (!bench) return Json();
        int passed = 0;
        for (const auto& result : bench->results) passed += result.passed;
        Json fields = Json::object();
        fields.add("suite",
                   bench->results.empty() ? "None" : Vekt_BehaviorTest::SuiteName(bench->results.front().suite));
        fields.add("status", bench->testStatus);
        fields.add("results", int(bench->results.size()));
        fields.add("passed", passed);
        const std::string& path = bench->lastReportPath;
        fields.add("file", path.empty() || path == "(no results)" ? std::string() : Files::nameOf(path));
        return fields;
    });
}

} // namespace drive
