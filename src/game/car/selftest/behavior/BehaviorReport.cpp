// Nothing in this file is translated: the report is a developer's record, in the car package's own words.
#include "engine/core/DateTime.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Version.h"
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/behavior/Vekt_BehaviorTest.h"
#include "game/car/settings/Vekt_BehaviorType.h"

namespace {

using namespace Vekt_SelfTestText;

// Builds the test results as one indented JSON document and returns it as a string. ReportJson
// writes the header fields, the vehicle's behavior settings and then one object per result, using
// Members to place keys and commas. Nested values are finished in strings of their own and then
// inserted whole under their key, so the order of the calls is the order in the output. It reads
// the results and the current vehicle as they stand, so it belongs after the tests have run.
const char* const kScenePath = "Vekt_Demo/BehaviorTest";

// The switch has no default, so the final return covers a value outside the listed ones and
// reports it as Open.
const char* DifferentialName(Vekt_Differential::DifferentialType type) {
    switch (type) {
    case Vekt_Differential::DifferentialType::Open: return "Open";
    case Vekt_Differential::DifferentialType::Limited: return "Limited";
    case Vekt_Differential::DifferentialType::FullLocked: return "FullLocked";
    case Vekt_Differential::DifferentialType::Direct: return "Direct";
    }
    return "Open";
}

/// Members of one object, each on its line, commas between them.
class Members {
public:
    // Keeps a reference to the output string, which must outlive this object. The opening and
    // closing braces are left to the caller, who can therefore choose the indent of the closing
    // one.
    Members(std::string& out, int indent) : m_out(out), m_indent(indent) {}
    // Inserts the value as it stands, so it must already be valid JSON: a number, a literal or a
    // finished object. Plain text has to go through text() instead.
    void raw(std::string_view key, std::string_view value) {
        next();
        m_out += std::string(size_t(m_indent), ' ') + JsonStr(key) + ": " + std::string(value);
    }
    void text(std::string_view key, std::string_view value) { raw(key, JsonStr(value)); }
    void flag(std::string_view key, bool value) { raw(key, value ? "true" : "false"); }
    void number(std::string_view key, double value) { raw(key, JsonFloat(value)); }
    // Call once after the last member and before writing the closing brace. It adds only a line
    // break, as JSON allows no comma there.
    void end() { m_out += '\n'; }

private:
    // Writes the comma before a member instead of after it, so nobody needs to know which one is
    // last. Three members get two commas, and the first gets none.
    void next() {
        if (m_any) m_out += ",\n";
        m_any = true;
    }
    std::string& m_out;
    int m_indent;
    bool m_any = false;
};

// Writes the settings as an object nested one level down: members at indent 4, closing brace at 2,
// to line up with the top-level keys at 2. There is no line break after the brace, because the
// caller's next comma or end() supplies it. Several keys are shorter than their fields, such as
// counterSteeringMin for counterSteeringMinimum, so renaming a field need not change the report.
void BehaviorObject(std::string& out, const Vekt_BehaviorType& b) {
    out += "{\n";
    Members m(out, 4);
    m.text("name", b.behaviorName);
    m.flag("abs", b.ABS);
    m.flag("esp", b.ESP);
    m.flag("tcs", b.TCS);
    m.flag("steeringHelper", b.steeringHelper);
    m.flag("tractionHelper", b.tractionHelper);
    m.flag("angularDragHelper", b.angularDragHelper);
    m.text("differentialType", DifferentialName(b.differentialType));
    m.number("steeringSensitivity", b.steeringSensitivity);
    m.flag("counterSteering", b.counterSteering);
    m.flag("limitSteering", b.limitSteering);
    m.number("counterSteeringMin", b.counterSteeringMinimum);
    m.number("counterSteeringMax", b.counterSteeringMaximum);
    m.number("steeringSpeedMin", b.steeringSpeedMinimum);
    m.number("steeringSpeedMax", b.steeringSpeedMaximum);
    m.number("steeringHelperStrengthMin", b.steeringHelperStrengthMinimum);
    m.number("steeringHelperStrengthMax", b.steeringHelperStrengthMaximum);
    m.number("tractionHelperStrengthMin", b.tractionHelperStrengthMinimum);
    m.number("tractionHelperStrengthMax", b.tractionHelperStrengthMaximum);
    m.number("angularDragHelperMin", b.angularDragHelperMinimum);
    m.number("angularDragHelperMax", b.angularDragHelperMaximum);
    m.number("suspensionSpringMultiplier", b.suspensionSpringMultiplier);
    m.number("suspensionDamperMultiplier", b.suspensionDamperMultiplier);
    m.number("antiRollMinimum", b.antiRollMinimum);
    m.number("angularDrag", b.angularDrag);
    m.number("gearShiftingThreshold", b.gearShiftingThreshold);
    m.number("gearShiftingDelayMin", b.gearShiftingDelayMinimum);
    m.number("gearShiftingDelayMax", b.gearShiftingDelayMaximum);
    m.number("forwardExtremumSlip_F", b.forwardExtremumSlip_F);
    m.number("forwardExtremumValue_F", b.forwardExtremumValue_F);
    m.number("forwardAsymptoteSlip_F", b.forwardAsymptoteSlip_F);
    m.number("forwardAsymptoteValue_F", b.forwardAsymptoteValue_F);
    m.number("forwardExtremumSlip_R", b.forwardExtremumSlip_R);
    m.number("forwardExtremumValue_R", b.forwardExtremumValue_R);
    m.number("forwardAsymptoteSlip_R", b.forwardAsymptoteSlip_R);
    m.number("forwardAsymptoteValue_R", b.forwardAsymptoteValue_R);
    m.number("sidewaysExtremumSlip_F", b.sidewaysExtremumSlip_F);
    m.number("sidewaysExtremumValue_F", b.sidewaysExtremumValue_F);
    m.number("sidewaysAsymptoteSlip_F", b.sidewaysAsymptoteSlip_F);
    m.number("sidewaysAsymptoteValue_F", b.sidewaysAsymptoteValue_F);
    m.number("sidewaysExtremumSlip_R", b.sidewaysExtremumSlip_R);
    m.number("sidewaysExtremumValue_R", b.sidewaysExtremumValue_R);
    m.number("sidewaysAsymptoteSlip_R", b.sidewaysAsymptoteSlip_R);
    m.number("sidewaysAsymptoteValue_R", b.sidewaysAsymptoteValue_R);
    m.flag("driftMode", b.driftMode);
    m.flag("driftAngleLimiter", b.driftAngleLimiter);
    m.number("driftAngleLimit", b.driftAngleLimit);
    m.number("driftAngleCorrectionFactor", b.driftAngleCorrectionFactor);
    m.number("driftYawTorqueMultiplier", b.driftYawTorqueMultiplier);
    m.number("driftForwardForceMultiplier", b.driftForwardForceMultiplier);
    m.number("driftSidewaysForceMultiplier", b.driftSidewaysForceMultiplier);
    m.number("driftMinSpeed", b.driftMinSpeed);
    m.number("driftFullForceSpeed", b.driftFullForceSpeed);
    m.number("driftThrottleYawFactor", b.driftThrottleYawFactor);
    m.number("driftRearSidewaysStiffnessMin", b.driftRearSidewaysStiffnessMin);
    m.number("driftRearForwardStiffnessMin", b.driftRearForwardStiffnessMin);
    m.number("driftFrontSidewaysStiffnessMin", b.driftFrontSidewaysStiffnessMin);
    m.number("driftFrictionResponseSpeed", b.driftFrictionResponseSpeed);
    m.number("driftFrictionRecoverySpeed", b.driftFrictionRecoverySpeed);
    m.number("driftMaxAngularVelocity", b.driftMaxAngularVelocity);
    m.number("driftCounterSteerRecoveryBoost", b.driftCounterSteerRecoveryBoost);
    m.number("driftMomentumMaintenanceForce", b.driftMomentumMaintenanceForce);
    m.number("driftForceSmoothing", b.driftForceSmoothing);
    m.end();
    out += "  }";
}

} // namespace

// The suite argument only labels the report. All entries in results are counted and written, each
// with its own suite name.
std::string Vekt_BehaviorTest::ReportJson(Suite suite) {
    int passed = 0;
    // A bool adds as 0 or 1, so this counts the passes, and the failures follow as total minus
    // passed.
    for (const TestResult& result : results) passed += result.passed;
    const int total = int(results.size());

    // Stays "(none)" when there is no vehicle list, the index is out of range or the slot is
    // empty. The sign is tested before the cast because a negative index would turn into a huge
    // unsigned one.
    std::string prefab = "(none)";
    if (const Asset<Vekt_DemoVehicles> list = Vekt_DemoVehicles::Instance())
        if (selectedVehicleIndex >= 0 && size_t(selectedVehicleIndex) < list->vehicles.size())
            if (const Ref<Vekt_CarController>& slot = list->vehicles[size_t(selectedVehicleIndex)])
                prefab = slot->object()->name();

    std::string out = "{\n";
    Members top(out, 2);
    // Passed as raw so that the version appears as a number and not as a quoted string.
    top.raw("schemaVersion", "1");
    top.text("timestamp", DateTime::utcNow().format("yyyy-MM-ddTHH:mm:ssZ"));
    top.text("vektVersion", Vekt_Version::version);
    top.text("scenePath", kScenePath);
    top.text("vehiclePrefab", prefab);
    top.text("suite", SuiteName(suite));
    // Doubled braces are how fmt writes a literal one. Four passes out of five give { "passed": 4,
    // "failed": 1, "total": 5 }.
    top.raw("summary",
            fmt::format("{{ \"passed\": {}, \"failed\": {}, \"total\": {} }}", passed, total - passed, total));
    // With no vehicle or no behavior type the key is still written, with a JSON null, so a reader
    // finds it in each report.
    const Vekt_BehaviorType* behavior = vehicle ? vehicle->GetVehicleBehaviorType() : nullptr;
    if (behavior) {
        std::string object;
        BehaviorObject(object, *behavior);
        top.raw("behavior", object);
    } else {
        top.raw("behavior", "null");
    }
    std::string tests = "[\n";
    // With no results the loop adds nothing, and the brackets around it still form a valid empty
    // array.
    for (size_t i = 0; i < results.size(); ++i) {
        const TestResult& result = results[i];
        tests += "    {\n";
        // A new writer for each result, because the comma state belongs to one object; a shared
        // one would put a comma before the first member of the second result.
        Members m(tests, 6);
        m.text("name", result.testName);
        m.text("suite", SuiteName(result.suite));
        m.flag("passed", result.passed);
        m.text("summary", result.summary);
        m.text("detail", result.detail);
        // Handled apart so that a result without metrics gets a compact {} instead of braces
        // around a blank line.
        if (result.metrics.empty()) {
            m.raw("metrics", "{}");
        } else {
            // Built in its own string because raw() writes the key and the value together. Entries
            // sit at indent 8 and the brace at 6, level with the metrics key.
            std::string metrics = "{\n";
            Members entries(metrics, 8);
            for (const auto& [name, value] : result.metrics) entries.number(name, value);
            entries.end();
            metrics += "      }";
            m.raw("metrics", metrics);
        }
        m.end();
        // Array elements are outside Members, so the comma is decided here: each object but the
        // last gets one. Adding 1 to i avoids size() - 1, which would wrap around on an empty
        // vector.
        tests += i + 1 < results.size() ? "    },\n" : "    }\n";
    }
    tests += "  ]";
    top.raw("tests", tests);
    top.end();
    out += "}\n";
    return out;
}
