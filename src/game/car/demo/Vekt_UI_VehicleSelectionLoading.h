// Nothing in this file is translated: the demo scenes are the car package's own, in its own words.
#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

class Vekt_CarSelectionExample;

/// Covers the chooser's warm-up with a bar and a percentage.
class Vekt_UI_VehicleSelectionLoading : public Vekt_GenericComponent {
public:
    Ref<Vekt_CarSelectionExample> carSelection;
    Ref<SceneObject> loadingPanel;
    Ref<Picture> progressFill;
    Ref<Label> progressLabel;
    /// {0} is the whole percentage.
    std::string labelFormat = "Preparing vehicles...  {0}%";
    Event<> onLoadingFinished;
    bool subscribed = false;

    void HandleWarmUpCompleted();

    /// The line for that progress (0..1): halves go to the even percentage.
    static std::string Line(std::string_view format, float progress);

    void onEnable();
    void onDisable();
    void onUpdate();
};
