#pragma once

#include "engine/Prelude.h"

namespace engine {
class UiGroup;
}

namespace KelsaJet {

/// The jet ski's overlay: for now its black curtain, which covers a teleport. Built the first time it is needed.
class TelaDoJet : public Behaviour {
public:
    static constexpr int k_Ordem = 237;

    static Ref<TelaDoJet> Garantir();
    static Ref<TelaDoJet> Instancia();
    static Routine Escurecer(float segundos);
    static Routine Clarear(float segundos);
    /// 0..1 while the curtain is shown, else 0.
    static float Escuridao();
    /// The speed panel shows this many km/h; below 0 it hides.
    static void Velocidade(float kmh);
    static void NoBoot();

    Routine Cortina(float alvo, float segundos);

    void onCreate();
    void onDestroy();

private:
    Ref<UiGroup> m_Cortina;
};

} // namespace KelsaJet
