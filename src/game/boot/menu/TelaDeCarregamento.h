#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"

namespace KelsaMenu {

/// The screen between the menu and the city: a bar, a status line, and pictures that take turns.
class TelaDeCarregamento : public Behaviour {
public:
    // Set in the scene; any may be missing.
    Ref<UiGroup> loadingCanvasGroup;
    Ref<Picture> loadingBar;
    Ref<Label> loadingPercent;
    Ref<Label> loadingStatus;
    std::vector<Ref<UiGroup>> loadingRenders;
    /// The art of each, on the render's own picture: held from a little before its turn until the turn ends, so that
    /// those of the start screen and the menu are not held beside the city's first draw.
    std::vector<std::string> loadingArt;

    /// From the first picture, opaque, and catching every touch.
    void Mostrar();
    void SetProgress(float value, std::string_view status);
    /// Lets touches through at once.
    Routine FadeOutLoading(float duration);

    void onUpdate() { AtualizarRendersDoCarregamento(Time::unscaledDelta()); }

private:
    void AtualizarRendersDoCarregamento(float delta);

    float m_LoadingRenderTime = 0;
};

} // namespace KelsaMenu
