/*
 * Mirrors the car chooser's warm-up on a loading panel. onEnable finds the chooser and subscribes
 * to its completion, onUpdate polls its state for the panel, bar and label, and
 * HandleWarmUpCompleted hides the panel and passes the news on through onLoadingFinished.
 */
#include "game/car/demo/Vekt_UI_VehicleSelectionLoading.h"

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/car/demo/Vekt_CarSelectionExample.h"

std::string Vekt_UI_VehicleSelectionLoading::Line(std::string_view format, float progress) {
    std::string line(format);
    // A progress of 0.125 gives 12.5, which becomes 12.
    const std::string percent = std::to_string(math::roundToInt(progress * 100));
    // The search resumes behind the inserted digits, so each placeholder is replaced once and the
    // new text is not scanned.
    for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + percent.size()))
        line.replace(at, 3, percent);
    return line;
}

void Vekt_UI_VehicleSelectionLoading::onEnable() {
    // A chooser that is already set is kept; the scene is searched only without one.
    if (!carSelection) carSelection = Find::first<Vekt_CarSelectionExample>();
    if (!carSelection) {
        Log::warning("Vekt_UI_VehicleSelectionLoading on '{}' found no Vekt_CarSelectionExample in the scene. The "
                     "loading panel will stay hidden.",
                     object()->name());
        return;
    }
    carSelection->onWarmUpCompleted.add(this, &Vekt_UI_VehicleSelectionLoading::HandleWarmUpCompleted);
    subscribed = true;
}

void Vekt_UI_VehicleSelectionLoading::onDisable() {
    if (subscribed && carSelection)
        carSelection->onWarmUpCompleted.remove(this, &Vekt_UI_VehicleSelectionLoading::HandleWarmUpCompleted);
    subscribed = false;
}

void Vekt_UI_VehicleSelectionLoading::onUpdate() {
    if (!carSelection) return;
    const bool warming = carSelection->warmingUp;
    // The panel is switched only when its state differs, not on each frame.
    if (loadingPanel && loadingPanel->activeSelf() != warming) loadingPanel->setActive(warming);
    if (!warming) return;
    const float progress = carSelection->WarmUpProgress();
    if (progressFill) progressFill->setFillAmount(progress);
    if (progressLabel) progressLabel->setText(Line(labelFormat, progress));
}

void Vekt_UI_VehicleSelectionLoading::HandleWarmUpCompleted() {
    if (loadingPanel) loadingPanel->setActive(false);
    onLoadingFinished.raise();
}
