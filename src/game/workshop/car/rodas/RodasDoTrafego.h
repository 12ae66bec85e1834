#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
}

class Qzt_CarController;

namespace KelsaRodas {

class CatalogoDeRodas;

/// Gives traffic cars modular wheels of common road sizes, a rim design and caliper colour each.
class RodasDoTrafego : public Behaviour {
public:
    static constexpr std::string_view k_MedidasDePasseio[] = {"225/40R18", "245/45R17", "275/35R19", "195/65R16",
                                                              "275/30R20"};
    static constexpr Color k_CoresDaPinca[] = {{0.78f, 0.06f, 0.05f, 1},
                                               {0.08f, 0.08f, 0.08f, 1},
                                               {0.95f, 0.75f, 0.05f, 1},
                                               {0.1f, 0.3f, 0.8f, 1},
                                               {0.65f, 0.65f, 0.68f, 1}};
    /// Off in this build; the driver's flag turns it on for a play script.
    static Static<bool> k_TrocarRodasDoTrafego;

    static void CriarSozinho();
    static void NoBoot();
    static Ref<RodasDoTrafego> Instancia() { return *s_Instancia; }

    /// How many wheels it swapped; 1 for a car without wheel entries.
    int Trocar(const CatalogoDeRodas& catalogo, Qzt_CarController& carro);
    Asset<Material> MaterialDaPinca(Color cor);

    void onUpdate();
    void onDestroy();

private:
    static Static<Ref<RodasDoTrafego>> s_Instancia;

    Transient<std::set<EntityId>> m_Trocados;
    Transient<std::map<EntityId, int>> m_Tentativas;
    Transient<std::vector<std::pair<Color, Asset<Material>>>> m_MateriaisDaPinca;
    float m_Proxima = 0;
};

} // namespace KelsaRodas
