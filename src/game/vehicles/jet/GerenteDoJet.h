#pragma once

#include "engine/Prelude.h"

namespace KelsaReboque {
class CarretinhaAvulsa;
}

namespace KelsaJet {
class CarretinhaDoJet;
}

namespace KelsaJet {

/// Puts the player's jet trailer beside his garage door when the product is his and taken along, and offers the
/// trailer's actions on the banner: the ramp, taking a bike off and boarding the jet ski.
class GerenteDoJet : public Behaviour {
public:
    /// Metres from the garage door, tried in this order, each at 16 headings.
    static constexpr std::array<float, 6> k_Distancias{7, 10, 13, 16, 20, 26};
    /// Automatic spawns in a manager's life.
    static constexpr int k_TentativasMaximas = 5;
    /// The mass the trailer's springs are sized for: the trailer with two bikes, so that the loaded bed keeps its
    /// travel.
    static constexpr float k_MassaCarregada = 1000;

    static void CriarSozinho();
    static Ref<CarretinhaDoJet> Carretinha();
    static Ref<CarretinhaDoJet> Atual() { return Carretinha(); }
    /// A spawn place exists now.
    static bool TemLugar();
    /// Position and rotation are zero and identity when there is none.
    static bool Vaga(Vec3& posicao, Quat& rotacao);
    /// Creates the manager and spawns the trailer when missing, without the automatic spawn's attempt limit.
    static Ref<CarretinhaDoJet> Garantir();
    /// Puts catalogue wheels in place of a trailer model's wheel placeholders; how many were replaced.
    static int TrocarAsRodas(Ref<SceneObject> modelo);
    /// Whether the trailer fits at `ponto` facing `frente`, with the ground height found.
    static bool Livre(Vec3 ponto, Vec3 frente, float& chao);
    /// Turns a placed trailer model into a towed trailer, its springs sized for the loaded mass; null when the model
    /// lacks its hitch or wheels.
    static Ref<KelsaReboque::CarretinhaAvulsa> Rebocavel(Ref<SceneObject> modelo);
    static void NoBoot();

    void onCreate();
    void onDestroy();
    void onUpdate() { NoQuadro(); }

private:
    void NoQuadro();
    void Nascer();
    void OferecerAcoes();
    void AcaoDaRampa();
    void AcaoDeTirar();
    void AcaoDeSubir();

    static Static<Ref<GerenteDoJet>> s_Instancia;

    Ref<CarretinhaDoJet> m_Carretinha;
    float m_ProximaOlhada = 0;
    float m_Desde = 0;
    int m_Tentativas = 0;
    /// The banner tells offers apart by owner, so the three actions each have one.
    Ref<SceneObject> m_Rampa, m_Tirar, m_Subir;
    float m_ProximaCena = 0;
    bool m_NaCidade = false;
    float m_ProximoPerto = 0;
    bool m_Perto = false;
};

} // namespace KelsaJet
