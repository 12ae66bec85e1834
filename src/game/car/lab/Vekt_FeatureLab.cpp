/*
 * Stores an entry's value under its id once a new car has settled, and writes it back through that
 * entry's own setter on reset. onCreate has to run first, since it claims Instance and builds the
 * entries; onEnable then subscribes to the car events and starts the tick loop. A car change
 * empties the store and schedules a capture, and the reset methods find nothing until that capture
 * has run. OnRebound follows whatever may have moved many values at once, while OnTick is the
 * steady refresh.
 */
#include "game/car/lab/Vekt_FeatureLab.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabText.h"

#include <cmath>

bool Vekt_FeatureLab::HasVehicle() const {
    return m_Context && m_Context->V();
}

bool Vekt_FeatureLab::HasDefaultFor(const std::string& entryId) const {
    return capturedDefaults.contains(entryId);
}

void Vekt_FeatureLab::ScheduleCapture() {
    // Two car changes in quick succession must leave one capture running, the one that counts its
    // physics steps from the latest change.
    if (captureRoutine) captureRoutine.stop();
    captureRoutine = startRoutine(CaptureDefaults());
}

bool Vekt_FeatureLab::RestoreOne(const Vekt_FeatureLabEntry& entry, const Vekt_FeatureLabValue& value) {
    try {
        entry.RestoreValue(*m_Context, value);
        return true;
    } catch (...) {
        // Whatever a setter throws ends here, so one failing entry cannot break off the walk in
        // ResetWhere.
        Log::warning("Vekt_FeatureLab: reset failed for '" + entry.id +
                     "': " + Vekt_FeatureLabText::MessageOf(std::current_exception()));
        return false;
    }
}

// False covers a null entry, no car, no captured default and a failed setter; OnRebound is raised
// only after a successful restore.
bool Vekt_FeatureLab::ResetEntry(const std::shared_ptr<Vekt_FeatureLabEntry>& entry) {
    if (!entry || !HasVehicle()) return false;
    const auto found = capturedDefaults.find(entry->id);
    if (found == capturedDefaults.end()) return false;
    if (!RestoreOne(*entry, found->second)) return false;
    OnRebound.raise();
    return true;
}

int Vekt_FeatureLab::ResetCategory(Vekt_FeatureLabCategory category) {
    return ResetWhere(true, category);
}

int Vekt_FeatureLab::ResetAll() {
    // With false as the first argument the category is never compared, so Assists is just a
    // filler.
    return ResetWhere(false, Vekt_FeatureLabCategory::Assists);
}

int Vekt_FeatureLab::ResetWhere(bool oneCategory, Vekt_FeatureLabCategory category) {
    if (!HasVehicle()) return 0;
    int restored = 0;
    for (const std::shared_ptr<Vekt_FeatureLabEntry>& entry : m_Entries) {
        if (!entry || (oneCategory && entry->category != category)) continue;
        const auto found = capturedDefaults.find(entry->id);
        if (found == capturedDefaults.end()) continue;
        // Only this first pass counts. Three entries restored, one of them repeated below, still
        // return 3.
        if (RestoreOne(*entry, found->second)) ++restored;
    }
    // Some setters move another entry (the final drive switches automatic gearing off): what the walk moved after
    // putting it back is put back once more, so that a reset leaves the car as it came.
    for (const std::shared_ptr<Vekt_FeatureLabEntry>& entry : m_Entries) {
        if (!entry || (oneCategory && entry->category != category)) continue;
        const auto found = capturedDefaults.find(entry->id);
        if (found == capturedDefaults.end() || !entry->IsAvailable(m_Context.get())) continue;
        try {
            const std::optional<Vekt_FeatureLabValue> now = entry->CaptureValue(*m_Context);
            // Skips entries that still hold their default, so their setters do not run twice.
            // Suppose automatic gearing is restored to on and the final drive's setter then turns
            // it off: the value read here is off, differs from the stored on, and is written
            // again.
            if (!now || *now == found->second) continue;
        } catch (...) {
            continue;
        }
        RestoreOne(*entry, found->second);
    }
    if (restored > 0) OnRebound.raise();
    return restored;
}

void Vekt_FeatureLab::OnVehicleChanged(Ref<Vekt_CarController> newVehicle) {
    // These values belong to the previous car and must not be written to the new one. Until the
    // capture ends, HasDefaultFor answers false.
    capturedDefaults.clear();
    if (newVehicle) ScheduleCapture();
    OnRebound.raise();
}

// The stored defaults stay as they are; listeners are merely told to read the values again once
// the steps have passed.
void Vekt_FeatureLab::OnBehaviorChanged() {
    if (isActiveAndEnabled()) startRoutine(ReboundAfterBake());
}

Routine Vekt_FeatureLab::CaptureDefaults() {
    // A new car applies its preset and customisation in its first steps: what it has after them is its default.
    co_await physicsStep();
    co_await physicsStep();
    // The car may have gone during the two waits, so it is checked again before any getter runs.
    if (!m_Context || !m_Context->V()) co_return;
    for (const std::shared_ptr<Vekt_FeatureLabEntry>& entry : m_Entries) {
        if (!entry || !entry->IsAvailable(m_Context.get())) continue;
        try {
            // An entry that yields no value gets no default, and resets pass over it.
            if (std::optional<Vekt_FeatureLabValue> value = entry->CaptureValue(*m_Context))
                capturedDefaults.insert_or_assign(entry->id, *value);
        } catch (...) {
            Log::warning("Vekt_FeatureLab: default capture failed for '" + entry->id +
                         "': " + Vekt_FeatureLabText::MessageOf(std::current_exception()));
        }
    }
    // Marks the capture as finished, so the next ScheduleCapture has nothing to stop.
    captureRoutine = nullptr;
    OnRebound.raise();
}

Routine Vekt_FeatureLab::ReboundAfterBake() {
    // The cars re-apply the preset in their next steps.
    co_await physicsStep();
    co_await physicsStep();
    OnRebound.raise();
}

Routine Vekt_FeatureLab::TickLoop() {
    // Real time, so that slow motion and a stopped game still refresh the rows.
    const Wait tick = realSeconds(0.1f);
    for (;;) {
        co_await tick;
        // Photo mode only mutes the event; the loop keeps running, so ticks resume without a
        // restart.
        if (!Vekt_PhotoMode::IsActive()) OnTick.raise();
    }
}

void Vekt_FeatureLab::onCreate() {
    if (*Instance && *Instance != Ref<Vekt_FeatureLab>(this)) {
        // onEnable and onDisable test this flag, so a duplicate neither subscribes nor resets the
        // time scale.
        m_Duplicate = true;
        destroy(object());
        return;
    }
    *Instance = Ref<Vekt_FeatureLab>(this);
    m_Context = std::make_shared<Vekt_FeatureLabContext>();
    m_Entries = Vekt_FeatureLabCatalog::Build();
}

void Vekt_FeatureLab::onEnable() {
    if (m_Duplicate) return;
    Vekt_Events::OnVehicleChangedToVehicle.add(this, &Vekt_FeatureLab::OnVehicleChanged);
    Vekt_Events::OnBehaviorChanged.add(this, &Vekt_FeatureLab::OnBehaviorChanged);
    startRoutine(TickLoop());
    // A car already present will not announce itself to the handler just added, so its capture is
    // started here.
    if (HasVehicle()) ScheduleCapture();
}

void Vekt_FeatureLab::onDisable() {
    if (m_Duplicate) return;
    Vekt_Events::OnVehicleChangedToVehicle.remove(this, &Vekt_FeatureLab::OnVehicleChanged);
    Vekt_Events::OnBehaviorChanged.remove(this, &Vekt_FeatureLab::OnBehaviorChanged);
    stopAllRoutines();
    captureRoutine = nullptr;
    // Photo mode owns the time scale while it is on; otherwise the lab's slow motion ends with it.
    if (!Vekt_PhotoMode::IsActive()) {
        const float scale = Time::scale();
        // The tolerance is relative, 1e-6 around a scale of 1. A slow motion of 0.3 is off by 0.7
        // and is set back to 1; a scale already at 1 is not written.
        if (std::abs(scale - 1) >= 1e-6f * std::max(std::abs(scale), 1.0f)) Time::setScale(1);
    }
}

void Vekt_FeatureLab::onDestroy() {
    // Only the registered lab clears the reference; a duplicate being destroyed leaves the first
    // one in place.
    if (*Instance == Ref<Vekt_FeatureLab>(this)) *Instance = nullptr;
}
