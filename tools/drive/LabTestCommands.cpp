/*
 * Runs the feature lab's self-test from a script and makes its last report readable. The `labtest`
 * command starts the test and keeps the game running until it ends or 60 seconds have passed, then
 * prints the counts. The field of the same name starts nothing: it reads the latest report and is
 * null until there is one.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/platform/Files.h"
#include "game/car/lab/Vekt_FeatureLabSelfTest.h"

namespace drive {
namespace {

/// The longest run: 15 s waiting for a car, then five entries a physics step.
constexpr double kLongestRunSeconds = 60;

/// Runs the lab's self-test of the scene to its end, and prints its counts.
void labTest(Driver& driver) {
    const Ref<Vekt_FeatureLabSelfTest> selfTest = Find::first<Vekt_FeatureLabSelfTest>();
    if (!selfTest) throw StepFailed("no lab self-test in this scene (demo FeatureLab loads the lab)");
    selfTest->RunAll();
    // The component may be destroyed while the game runs on, so the wait also ends when the
    // reference goes empty. The check after it then turns that case into a failure.
    if (!driver.runUntil([&] { return !selfTest || !selfTest->IsRunning(); }, kLongestRunSeconds))
        throw StepFailed("the self-test did not end");
    if (!selfTest || !selfTest->LastReport()) throw StepFailed("the self-test ended without a report");
    const Vekt_FeatureLabSelfTest::Report& report = *selfTest->LastReport();
    // Mismatches and errors are only printed and do not fail the step; a script that cares must
    // read the field.
    Driver::print(fmt::format("labtest {}: total {}, pass {}, mismatch {}, skipped {}, unavailable {}, errors {}",
                              report.vehicle, report.total, report.passed, report.mismatched, report.skipped,
                              report.unavailable, report.errors));
}

} // namespace

void addLabTestCommands(Driver& driver) {
    driver.addCommand("labtest", [&driver](const Step&) { labTest(driver); });
    driver.addField("labtest", []() -> Json {
        // Unlike the command, the field also searches inactive objects, so a report stays readable
        // after its object is switched off.
        const Ref<Vekt_FeatureLabSelfTest> selfTest = Find::first<Vekt_FeatureLabSelfTest>(Inactive::Include);
        if (!selfTest || !selfTest->LastReport()) return Json();
        const Vekt_FeatureLabSelfTest::Report& report = *selfTest->LastReport();
        Json counts = Json::object();
        counts.add("total", report.total);
        counts.add("passed", report.passed);
        counts.add("mismatched", report.mismatched);
        counts.add("skipped", report.skipped);
        counts.add("unavailable", report.unavailable);
        counts.add("errors", report.errors);
        // Empty when the report could not be written.
        counts.add("file",
                   selfTest->LastReportPath().empty() ? std::string() : Files::nameOf(selfTest->LastReportPath()));
        return counts;
    });
}

} // namespace drive
