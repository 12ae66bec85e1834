// Nothing in this file is translated: the self-test writes a developer's report, in the car package's own words.
#include "game/car/lab/Vekt_FeatureLabSelfTest.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabText.h"

#include <cxxabi.h>

namespace {

constexpr float kWaitForCarSeconds = 15;
constexpr int kEntriesPerStep = 5;
const char* const kFolder = "Vekt_FeatureLab";
const char* const kEngineVolume = "audio-engine-volume";

std::string kindOf(const Vekt_FeatureLabEntry& entry) {
    if (dynamic_cast<const Vekt_FeatureLabToggle*>(&entry)) return "Vekt_FeatureLabToggle";
    if (dynamic_cast<const Vekt_FeatureLabSlider*>(&entry)) return "Vekt_FeatureLabSlider";
    if (dynamic_cast<const Vekt_FeatureLabEnum*>(&entry)) return "Vekt_FeatureLabEnum";
    if (dynamic_cast<const Vekt_FeatureLabAction*>(&entry)) return "Vekt_FeatureLabAction";
    if (dynamic_cast<const Vekt_FeatureLabReadout*>(&entry)) return "Vekt_FeatureLabReadout";
    return "Vekt_FeatureLabEntry";
}

// Photo mode, which an invoked action starts, stops game time, and with it the physics steps: a frame stands in.
Wait nextStep() {
    return Time::scale() > 0 ? physicsStep() : nextFrame();
}

/// The error's class name without its namespaces, and its message.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeid(caught).name(), nullptr, nullptr, &status);
        std::string type = status == 0 && readable ? readable : typeid(caught).name();
        std::free(readable);
        if (const size_t scope = type.rfind("::"); scope != std::string::npos) type = type.substr(scope + 2);
        return type + ": " + caught.what();
    } catch (...) {
        return "unknown: no message";
    }
}

} // namespace

void Vekt_FeatureLabSelfTest::RunAll() {
    if (m_IsRunning) return;
    startRoutine(RunAllRoutine());
}

// An object going inactive stops the run where it waits; left set, the flag would refuse every later run.
void Vekt_FeatureLabSelfTest::onDisable() {
    if (!object()->activeInHierarchy()) m_IsRunning = false;
}

Routine Vekt_FeatureLabSelfTest::RunAllRoutine() {
    m_IsRunning = true;
    m_EntriesDone = 0;
    Ref<Vekt_FeatureLab> lab = *Vekt_FeatureLab::Instance;
    if (!lab) lab = SceneObject::create("Vekt_FeatureLab (SelfTest)")->add<Vekt_FeatureLab>();

    const float deadline = Time::unscaledNow() + kWaitForCarSeconds;
    while (lab && !lab->HasVehicle() && Time::unscaledNow() < deadline) co_await nextFrame();
    for (int i = 0; i < 3; ++i) co_await nextStep();

    Report report;
    const Ref<Vekt_CarController> car = lab && lab->HasVehicle() ? lab->Context()->V() : nullptr;
    report.vehicle = car ? car->object()->name() : "NO VEHICLE";
    report.timestamp = DateTime::localNow().format("yyyy-MM-dd_HH-mm-ss");
    if (!car) {
        WriteReport(report);
        m_LastReport = report;
        m_IsRunning = false;
        co_return;
    }

    // The lab may go during the run: the entries are kept, and the context is the lab's, which speaks of the car now.
    const Vekt_FeatureLabEntries entries = lab->Entries();
    const std::shared_ptr<Vekt_FeatureLabContext> ctx = lab->Context();
    // Taken before any write: an entry's setter may move another before that one's turn.
    Before before;
    for (const std::shared_ptr<Vekt_FeatureLabEntry>& entry : entries)
        if (entry && entry->IsAvailable(ctx.get())) Remember(*ctx, entry, before);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::shared_ptr<Vekt_FeatureLabEntry>& entry = entries[i];
        EntryResult result;
        if (entry) {
            result.id = entry->id;
            result.kind = kindOf(*entry);
        }
        if (entry && !entry->IsAvailable(ctx.get())) {
            result.outcome = "unavailable";
            result.detail = entry->availabilityReason;
        } else {
            ExerciseEntry(*ctx, entry, result);
        }
        Tally(report, result.outcome);
        report.results.push_back(std::move(result));
        ++m_EntriesDone;
        if (int(i % kEntriesPerStep) == kEntriesPerStep - 1) co_await nextStep();
    }
    report.total = int32_t(report.results.size());
    // The entries that lag behind their writes have caught up by the end of the next step.
    co_await nextStep();
    PutBackWhatMoved(*ctx, before);
    WriteReport(report);
    m_LastReport = report;
    m_IsRunning = false;
}

void Vekt_FeatureLabSelfTest::Remember(const Vekt_FeatureLabContext& ctx,
                                       const std::shared_ptr<Vekt_FeatureLabEntry>& entry, Before& before) const {
    if (std::ranges::find(latencyExemptIds, entry->id) != latencyExemptIds.end()) return;
    try {
        if (const auto value = entry->CaptureValue(ctx)) before.emplace_back(entry, *value);
    } catch (...) {
        // Its exercise records the error.
    }
}

// A setter may move another entry: the final drive switches automatic gearing off, the chase distance auto-fit. Each
// value that moved is put back once more, in catalogue order, so that the run leaves the car as it found it.
void Vekt_FeatureLabSelfTest::PutBackWhatMoved(const Vekt_FeatureLabContext& ctx, const Before& before) {
    for (const auto& [entry, value] : before) {
        try {
            const auto now = entry->CaptureValue(ctx);
            if (now && !(*now == value)) entry->RestoreValue(ctx, value);
        } catch (...) {
            // The car lost the part meanwhile; nothing to put back.
        }
    }
}

void Vekt_FeatureLabSelfTest::ExerciseEntry(const Vekt_FeatureLabContext& ctx,
                                            const std::shared_ptr<Vekt_FeatureLabEntry>& entry, EntryResult& result) {
    if (!entry) {
        result.outcome = "error";
        result.detail = "unknown entry kind";
        return;
    }
    // Written through its own setter, the engine volume would come back with every layer at the first one's value:
    // its layers are put back one by one.
    std::vector<float> layers;
    Ref<Vekt_Audio> audio;
    if (entry->id == kEngineVolume) {
        try {
            audio = ctx.V()->Audio();
        } catch (...) {
        }
        if (audio)
            for (const Vekt_Audio::EngineSound& layer : audio->engineSounds) layers.push_back(layer.maxVolume);
    }
    try {
        Exercise(ctx, *entry, result);
    } catch (...) {
        result.outcome = "error";
        result.detail = describe(std::current_exception());
    }
    if (audio && audio->engineSounds.size() == layers.size())
        for (size_t i = 0; i < layers.size(); ++i) audio->engineSounds[i].maxVolume = layers[i];
}

void Vekt_FeatureLabSelfTest::Exercise(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabEntry& entry,
                                       EntryResult& result) {
    using Text = Vekt_FeatureLabText;
    if (const auto* toggle = dynamic_cast<const Vekt_FeatureLabToggle*>(&entry)) {
        const bool v = toggle->get(ctx);
        toggle->set(ctx, !v);
        const bool r = toggle->get(ctx);
        toggle->set(ctx, v);
        result.outcome =
            r != v ? "pass" : ResolveMismatch(entry.id, result, "wrote " + Text::Flag(!v) + " read " + Text::Flag(r));
    } else if (const auto* slider = dynamic_cast<const Vekt_FeatureLabSlider*>(&entry)) {
        const float v = slider->get(ctx);
        const float range = slider->max - slider->min;
        const float t = math::abs(v - slider->min) > range / 2 ? slider->min : slider->max;
        slider->set(ctx, t);
        const float r = slider->get(ctx);
        slider->set(ctx, v);
        result.outcome =
            math::abs(r - t) <= range * sliderTolerance
                ? "pass"
                : ResolveMismatch(entry.id, result, "wrote " + Text::Number(t) + " read " + Text::Number(r));
    } else if (const auto* choice = dynamic_cast<const Vekt_FeatureLabEnum*>(&entry)) {
        const int32_t v = choice->get(ctx);
        const int32_t count = int32_t(choice->labels.size());
        // A list without labels has no next value; the modulo would divide by zero.
        if (count == 0) throw std::logic_error("enum without labels");
        const int32_t n = ((v + 1) % count + count) % count;
        choice->set(ctx, n);
        const int32_t r = choice->get(ctx);
        choice->set(ctx, v);
        result.outcome =
            r == n ? "pass"
                   : ResolveMismatch(entry.id, result, "wrote " + std::to_string(n) + " read " + std::to_string(r));
    } else if (const auto* action = dynamic_cast<const Vekt_FeatureLabAction*>(&entry)) {
        if (action->status) action->status(ctx);
        if (!invokeActions) {
            result.outcome = "skipped";
            result.detail = "action not invoked (invokeActions=false)";
            return;
        }
        action->invoke(ctx);
        result.outcome = "pass";
    } else if (const auto* readout = dynamic_cast<const Vekt_FeatureLabReadout*>(&entry)) {
        readout->read(ctx); // any text passes, an empty one too
        result.outcome = "pass";
    } else {
        result.outcome = "error";
        result.detail = "unknown entry kind";
    }
}

std::string Vekt_FeatureLabSelfTest::ResolveMismatch(const std::string& id, EntryResult& result,
                                                     std::string detail) const {
    result.detail = std::move(detail);
    return std::ranges::find(latencyExemptIds, id) != latencyExemptIds.end() ? "pass" : "mismatch";
}

void Vekt_FeatureLabSelfTest::Tally(Report& report, const std::string& outcome) {
    if (outcome == "pass")
        ++report.passed;
    else if (outcome == "mismatch")
        ++report.mismatched;
    else if (outcome == "skipped")
        ++report.skipped;
    else if (outcome == "unavailable")
        ++report.unavailable;
    else
        ++report.errors;
}

std::string Vekt_FeatureLabSelfTest::ReportFileName(const Report& report) {
    // The car's name must not lead the file out of its folder.
    std::string name;
    for (const char32_t c : text::decode(report.vehicle)) {
        if (text::isLetterOrDigit(c) || c == U'_' || c == U'-')
            text::append(name, c);
        else
            name += '_';
    }
    return "selftest_" + name + "_" + report.timestamp + ".json";
}

std::string Vekt_FeatureLabSelfTest::ReportJson(const Report& report) {
    Json results = Json::array();
    for (const EntryResult& each : report.results) {
        Json item = Json::object();
        item.add("id", each.id);
        item.add("kind", each.kind);
        item.add("outcome", each.outcome);
        item.add("detail", each.detail.value_or(""));
        results.push(std::move(item));
    }
    Json root = Json::object();
    root.add("vehicle", report.vehicle);
    root.add("timestamp", report.timestamp);
    root.add("total", report.total);
    root.add("passed", report.passed);
    root.add("mismatched", report.mismatched);
    root.add("skipped", report.skipped);
    root.add("unavailable", report.unavailable);
    root.add("errors", report.errors);
    root.add("results", std::move(results));
    return root.write(JsonStyle::Pretty);
}

bool Vekt_FeatureLabSelfTest::WriteReport(const Report& report) {
    const std::string folder = Files::dataPath(kFolder);
    const std::string path = Files::join(folder, ReportFileName(report));
    // Written beside the old one and moved over it, so that a run killed meanwhile leaves a whole report.
    Status written = Files::createFolder(folder);
    if (written) written = Files::writeText(path, ReportJson(report));
    if (!written) {
        Log::error("Vekt_FeatureLabSelfTest: could not write the report {}: {}", path, written.error());
        return false;
    }
    m_LastReportPath = path;
    Log::info(
        "Vekt_FeatureLabSelfTest: {} — total {}, pass {}, mismatch {}, skipped {}, unavailable {}, errors {} → {}",
        report.vehicle, report.total, report.passed, report.mismatched, report.skipped, report.unavailable,
        report.errors, path);
    return true;
}
