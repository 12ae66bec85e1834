#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaRodas {

class RodaModular;

/// The brake caliper of a modular wheel: it steers with the wheel but never spins.
class PincaDeFreio : public Behaviour {
public:
    static constexpr int kOrder = 32000; // after everything that moves the wheel

    Ref<RodaModular> Roda() const { return m_Roda; }

    void onCreate();
    void onLateUpdate();

    Ref<RodaModular> m_Roda;
    Quat m_RotacaoNaRoda = Quat::identity();

private:
    Ref<Renderer> m_Renderizador;
};

} // namespace KelsaRodas
