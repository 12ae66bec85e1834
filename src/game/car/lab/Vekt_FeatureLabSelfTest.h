#pragma once

#include "engine/Prelude.h"

#include "game/car/lab/Vekt_FeatureLabEntry.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Checks every entry of the tuning lab against the player car: each value entry is written a test value, read back
/// and given its old value again; actions and readouts are only called. Each run writes one report under
/// "Vekt_FeatureLab" in the data folder and logs a summary line. Nothing of the game calls it; a lab scene's control
/// does.
class Vekt_FeatureLabSelfTest : public Behaviour {
public:
    struct EntryResult {
        std::string id;
        std::string kind;
        std::string outcome;
        std::optional<std::string> detail;
    };

    struct Report {
        std::string vehicle;
        std::string timestamp;
        int32_t total = 0;
        int32_t passed = 0;
        int32_t mismatched = 0;
        int32_t skipped = 0;
        int32_t unavailable = 0;
        int32_t errors = 0;
        std::vector<EntryResult> results;
    };

    bool invokeActions = false;
    /// The share of a slider's range within which a read-back counts as the value written.
    float sliderTolerance = 0.075f;
    /// Entries whose read-back may lag behind the write: a mismatch of theirs passes.
    std::vector<std::string> latencyExemptIds{"phys-behavior-preset", "phys-wheel-substeps", "engine-running"};

    bool IsRunning() const { return m_IsRunning; }
    const std::string& LastReportPath() const { return m_LastReportPath; }
    /// The report of the run that ended last; none before.
    const std::optional<Report>& LastReport() const { return m_LastReport; }
    /// How many entries the run in progress, or the last one, has been through.
    int EntriesDone() const { return m_EntriesDone; }

    /// Does nothing while a run is in progress.
    void RunAll();
    Routine RunAllRoutine();
    void ExerciseEntry(const Vekt_FeatureLabContext& ctx, const std::shared_ptr<Vekt_FeatureLabEntry>& entry,
                       EntryResult& result);
    std::string ResolveMismatch(const std::string& id, EntryResult& result, std::string detail) const;
    static void Tally(Report& report, const std::string& outcome);
    /// False, with the error logged, when the report could not be written.
    bool WriteReport(const Report& report);

    /// "selftest_" + the car's name with every character but letters, digits, "_" and "-" made "_", "_" + the time.
    static std::string ReportFileName(const Report& report);
    static std::string ReportJson(const Report& report);

    void onDisable();

private:
    using Before = std::vector<std::pair<std::shared_ptr<Vekt_FeatureLabEntry>, Vekt_FeatureLabValue>>;

    void Remember(const Vekt_FeatureLabContext& ctx, const std::shared_ptr<Vekt_FeatureLabEntry>& entry,
                  Before& before) const;
    void PutBackWhatMoved(const Vekt_FeatureLabContext& ctx, const Before& before);
    void Exercise(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabEntry& entry, EntryResult& result);

    bool m_IsRunning = false;
    int m_EntriesDone = 0;
    std::string m_LastReportPath;
    Transient<std::optional<Report>> m_LastReport;
};
