#pragma once

#include "engine/Prelude.h"

namespace engine {
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaCelular {

/// The phone's tweens, on unscaled time. Targets and groups may be null.
class Animador {
public:
    static constexpr float DuracaoDoAparelho = 0.22f;
    static constexpr float DuracaoDoApp = 0.16f;

    static float Suave(float t) { return math::smooth01(t); }
    static Routine Aparecer(Ref<UiRect> alvo, Ref<UiGroup> grupo, float deEscala, float duracao);
    static Routine Sumir(Ref<UiRect> alvo, Ref<UiGroup> grupo, float paraEscala, float duracao);
    /// Swells by `quanto` and comes back to scale 1.
    static Routine Pulo(Ref<UiRect> alvo, float quanto, float duracao);
    /// Hands over a value every frame, and always ends with `para`.
    static Routine Contar(int de, int para, float duracao, Callback<int> escrever);
};

} // namespace KelsaCelular
