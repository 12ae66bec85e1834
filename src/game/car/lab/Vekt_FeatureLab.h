#pragma once

#include "engine/Prelude.h"

#include "game/car/lab/Vekt_FeatureLabEntry.h"

#include <map>
#include <memory>
#include <string>

/// The car package's run-time tuning lab: keeps the catalogue, captures every entry's value when a car becomes the
/// player car, puts them back on request, and tells the panel when all values may have changed and when to refresh.
class Vekt_FeatureLab : public Behaviour {
public:
    static inline Static<Ref<Vekt_FeatureLab>> Instance;

    Ref<Transform> spawnAnchor;
    Ref<Transform> trailerAnchor;

    std::shared_ptr<Vekt_FeatureLabContext> Context() const { return m_Context; }
    void SetContext(std::shared_ptr<Vekt_FeatureLabContext> context) { m_Context = std::move(context); }
    const Vekt_FeatureLabEntries& Entries() const { return m_Entries; }
    void SetEntries(Vekt_FeatureLabEntries entries) { m_Entries = std::move(entries); }

    /// Every value may have changed.
    Event<> OnRebound;
    /// Every 0.1 s of real time, outside photo mode.
    Event<> OnTick;

    bool HasVehicle() const;
    bool HasDefaultFor(const std::string& entryId) const;
    void ScheduleCapture();
    bool ResetEntry(const std::shared_ptr<Vekt_FeatureLabEntry>& entry);
    int ResetCategory(Vekt_FeatureLabCategory category);
    int ResetAll();

    void OnVehicleChanged(Ref<Vekt_CarController> newVehicle);
    void OnBehaviorChanged();

    Routine CaptureDefaults();
    Routine ReboundAfterBake();
    Routine TickLoop();

    void onCreate();
    void onEnable();
    void onDisable();
    void onDestroy();

private:
    /// Logs and returns false when the entry's setter fails.
    bool RestoreOne(const Vekt_FeatureLabEntry& entry, const Vekt_FeatureLabValue& value);
    int ResetWhere(bool oneCategory, Vekt_FeatureLabCategory category);

    std::shared_ptr<Vekt_FeatureLabContext> m_Context;
    Vekt_FeatureLabEntries m_Entries;
    Transient<std::map<std::string, Vekt_FeatureLabValue>> capturedDefaults;
    RoutineHandle captureRoutine;
    /// A second lab in the scene, which removes itself.
    bool m_Duplicate = false;
};
