#pragma once

#include "game/world/lights/vehicle/ManchaDeLuz.h"

namespace engine {
class Light;
class SoundSource;
} // namespace engine

namespace KelsaLuzes {

class LuzesDoVeiculo;

/// Gives every vehicle its lamps, and the player's also a real headlight, a brake glow and the tick of its signals.
class SistemaDeFarois : public Behaviour {
public:
    static constexpr int kOrder = 32000;

    float forcaDoFarol = 6;
    float regulagemDoFarol = 0;    ///< Degrees further down.
    float forcaDaMancha = 0.0035f; ///< The patch's colour for each unit of the real headlight's intensity.
    float forcaDoFreioNoChao = 1.2f;
    float freioNoChaoDeDia = 0.3f; ///< The share that is left by day.
    float volumeDoTique = 0.45f;
    /// The shares of the headlight's light and of the rear lamps' that smoke and dust in them take.
    float farolNaFumaca = 0.15f;
    float lanternaNaFumaca = 0.5f;

    static void Criar();
    static void Zerar();
    /// A cone of light as the particles' program takes a vehicle's lamp: where it stands and the square of how far it
    /// reaches, its light (linear) with the cone's edge, and its axis; `abertura` and `miolo` are the cone's and its
    /// full core's widths, in degrees.
    static std::array<Vec4, 3> ConeNaFumaca(Vec3 onde, Vec3 eixo, Vec3 luz, float alcance, float abertura, float miolo);

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onDisable();

private:
    void AtualizarFacho(Ref<LuzesDoVeiculo> doJogador);
    void AtualizarMancha(float intensidade, const Transform* feixe);
    Quat RumoDoFacho(const Transform& feixe) const;
    void AtualizarFreio(Ref<LuzesDoVeiculo> doJogador);
    void AtualizarTique(Ref<LuzesDoVeiculo> doJogador);
    void AtualizarFumaca(Ref<LuzesDoVeiculo> doJogador, float intensidade);
    void AtualizarFaroisAlheios();

    // The vehicles as of the last scan.
    int m_VersaoDaFrota = -1;
    size_t m_MotosVistas = 0;
    EntityId m_UltimaMoto = 0;
    float m_ProximaVarredura = 0;

    Ref<Light> m_Facho;
    /// Stands in for the real headlight at the lowest level.
    std::optional<ManchaDeLuz> m_Mancha;
    Ref<LuzesDoVeiculo> m_DonoDaMancha;
    Ref<LuzesDoVeiculo> m_Atual;
    float m_Aceso = 0;
    float m_Alto = 0;
    /// Whether the vehicles' program was last given the headlight.
    bool m_FarolNosVeiculos = false;
    /// Whether smoke was last given the player's lamps.
    bool m_LuzesNaFumaca = false;
    bool m_AlheiosNaFumaca = false;

    std::optional<ManchaDeLuz> m_Freio;
    Ref<LuzesDoVeiculo> m_DonoDoFreio;

    Ref<SoundSource> m_Tique;
    Ref<LuzesDoVeiculo> m_DonoDoTique;
    bool m_TiqueAceso = false;
};

} // namespace KelsaLuzes
