#pragma once

#include "engine/Prelude.h"

namespace KelsaLavaRapido {
class MangueiraDaLavadora;
}

namespace KelsaXJ6 {

class ModeloDoMacarico;

/// The cutting-torch machine against a wall beside the chop-shop bench: a box with a hook that holds the torch, and
/// a hose from its outlet to the torch, on the hook or in the player's hand.
class MaquinaDoMacarico : public Behaviour {
public:
    static constexpr int kOrder = 30000; // after the mechanic has put the torch in his hand
    static constexpr std::string_view k_Modelo = "MaquinaDoMacarico/MaquinaDoMacarico";
    static constexpr std::string_view k_Materiais = "MaquinaDoMacarico/Materiais/";
    static constexpr float Alcance = 8.5f;
    static constexpr float k_Mangueira = 9.5f;
    static constexpr Vec3 k_Caixa{0.7f, 0.95f, 0.39f};
    static constexpr Vec3 k_CentroDaCaixa{0, 0.475f, -0.04f};
    static constexpr Vec3 k_Volume{0.74f, 1.3f, 0.46f};
    static constexpr Vec3 k_CentroDoVolume{0, 0.65f, -0.02f};

    /// The torch in the player's hand; the mission sets it.
    Ref<ModeloDoMacarico> NaMao;

    /// Finds a wall spot beside the bench and builds the machine there; null, with a warning, without one.
    static Ref<MaquinaDoMacarico> Criar(Vec3 bancada, float rumo);
    void Montar();
    static Ref<Transform> Achar(const Transform* t, std::string_view nome);
    void PorNoGancho();
    /// A hose point inside the machine's volume, moved out through its nearer side face.
    Vec3 EmpurrarDaMaquina(Vec3 p) const;

    Ref<Transform> Saida() const { return m_Saida ? m_Saida : transform(); }
    Ref<KelsaLavaRapido::MangueiraDaLavadora> Mangueira() const { return m_Mangueira; }
    Ref<ModeloDoMacarico> NoGancho() const { return m_NoGancho; }
    Ref<Transform> Gancho() const { return m_Gancho; }

    void onLateUpdate();

private:
    Ref<Transform> m_Saida;
    Ref<Transform> m_Gancho;
    Ref<Transform> m_GanchoFrente;
    Ref<Transform> m_GanchoCima;
    Ref<KelsaLavaRapido::MangueiraDaLavadora> m_Mangueira;
    Ref<ModeloDoMacarico> m_NoGancho;
    float m_NoGanchoDesde = -1;
};

} // namespace KelsaXJ6
