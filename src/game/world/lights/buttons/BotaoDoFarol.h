#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

namespace KelsaLuzes {

/// The headlight's button. It keeps no state of the lamp: the player's vehicle shows it and collects its presses.
class BotaoDoFarol : public Behaviour, public PressListener {
public:
    /// Hiding drops a press that was waiting.
    static void Mostrar(bool mostrar, bool aceso);
    static bool ConsumirToque();
    /// Builds it now, hidden, or adopts the one that the interface has.
    static Ref<BotaoDoFarol> MontarNaCena();
    static void Zerar();

    void onPress(PointerEvent&) override;
    void onDestroy();

private:
    static Ref<BotaoDoFarol> AcharNaCena();
    static Ref<BotaoDoFarol> Construir();
    void Pintar(bool aceso);

    Ref<Picture> m_Fundo;
    Ref<Label> m_Texto;
    std::optional<bool> m_Pintado;
    Ref<SceneObject> m_CanvasProprio;
};

} // namespace KelsaLuzes
