#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Sprite.h"
#include "game/economy/CasasDoJogador.h"

namespace KelsaPersonagem {

/// Offers the wardrobe at its point in each of the player's houses, on foot, and tells the map where they are. The
/// houses' manager adds it while the wardrobe is on.
class GuardaRoupaDasCasas : public Behaviour {
public:
    static constexpr Vec3 NaCasaPadrao{355.8f, 3.21f, 491.6f};
    static constexpr Vec3 NaMansao{610.54f, 34.8574f, 671.14f};
    static constexpr float k_Raio = 1.7f;
    static constexpr float k_Altura = 1.6f;
    static constexpr int k_Prioridade = 20;

    /// Where the map's marker stands: the house's marker sits on its front, where the map can show it.
    static Vec3 PontoNoMapa(KelsaEconomia::CasasDoJogador::Casa casa);
    static bool Perto(Vec3 p, Vec3 ponto);

    void onStart();
    void onUpdate();
    /// The banner's action.
    void Abrir();

private:
    Asset<Sprite> m_Icone;
    Callback<> m_Abrir;
};

} // namespace KelsaPersonagem
