#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/controls/Aperto.h"

namespace KelsaControles {

/// A gear or clutch button: held or not, with no ramp.
class BotaoDoCambio : public Behaviour, public PressListener {
public:
    /// Hidden at first. `centroNoPsd` is measured from the top left of a mock-up 1080 high. A button of that name that
    /// `pai` already has is returned instead.
    static Ref<BotaoDoCambio> Criar(Ref<Transform> pai, const std::string& nome, std::string_view arte,
                                    Vec2 centroNoPsd, float lado);

    bool Segurando() const { return m_Dedo != k_SemDedo && isActiveAndEnabled(); }
    bool ConsumirOAperto() { return m_QuadroDoAperto.Consumir(); }
    void Soltar();

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onDisable() { Soltar(); }
    void onFocus(bool comFoco);
    void onPause(bool pausado);

private:
    int m_Dedo = k_SemDedo;
    Aperto m_QuadroDoAperto;
};

} // namespace KelsaControles
