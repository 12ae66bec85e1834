#pragma once

#include "engine/Prelude.h"

#include "game/people/CorridaDeMoto.h"

#include <array>
#include <functional>
#include <map>

namespace engine {
class Collider;
class RigidBody;
} // namespace engine

namespace KelsaBikeIntegration {
class RLDaMoto;
}

namespace KelsaUber {

class BatidaDaMoto;
class GarupaDaMoto;

/// Turns dangerous or slow riding with a passenger on the pillion into his complaints, each costing stars on the ride.
/// The job makes one when the trip begins, measures it every frame of the trip and ends it with the ride.
class AvaliacaoDaCorrida {
public:
    using AoReportar_t = std::function<void(const std::string&, float)>;

    static constexpr float k_GrauMinimo = 12;
    static constexpr float k_RLMinimo = 8;
    static constexpr float k_TempoDeGrau = 0.6f;
    static constexpr float k_RaioDeCarro = 2.8f;
    static constexpr float k_PertoDemais = 1.0f;
    static constexpr float k_VelocidadeDoPerto = 6;
    static constexpr float k_MassaDeCarro = 300;
    static constexpr float k_JanelaDeLento = 30;
    static constexpr float k_LentoKmh = 8;

    AvaliacaoDaCorrida(std::shared_ptr<CorridaDeMoto> corrida, std::shared_ptr<GarupaDaMoto> garupa,
                       AoReportar_t aoReportar);
    AvaliacaoDaCorrida(const AvaliacaoDaCorrida&) = delete;
    AvaliacaoDaCorrida& operator=(const AvaliacaoDaCorrida&) = delete;
    ~AvaliacaoDaCorrida();

    void Medir(float dt);
    /// Takes its listener off the bike's body; call it when the ride ends.
    void Encerrar();
    float Esperado() const { return m_Esperado; }
    /// What a collision that began on the bike's body costs.
    void AoBater(const Contact& contato);

private:
    void Reportar(const std::string& texto, float peso);
    void Perigo(float dt, float agora);
    void Perto(float agora);
    void Demora();
    void Lentidao(bool preso, float agora);

    std::shared_ptr<CorridaDeMoto> m_Corrida;
    std::shared_ptr<GarupaDaMoto> m_Garupa;
    AoReportar_t m_AoReportar;
    std::array<Ref<Collider>, 24> m_Perto{};
    std::map<Ref<RigidBody>, float> m_UltimoPorCarro;
    Ref<KelsaBikeIntegration::RLDaMoto> m_RL;
    bool m_ProcurouRL = false;
    float m_Perigo = 0;
    float m_ProximoPerigo = 0;
    float m_EpisodioDesde = -1;
    bool m_ReportouEpisodio = false;
    float m_ProximoPerto = 0;
    float m_ProximaBatida = 0;
    float m_TempoUtil = 0;
    float m_Esperado = 0;
    bool m_Demorou1 = false;
    bool m_Demorou2 = false;
    float m_JanelaDesde = 0;
    float m_JanelaMetros = 0;
    float m_ProximoLento = 0;
    Vec3 m_UltimaPosicao{};
    bool m_TemUltima = false;
    Ref<BatidaDaMoto> m_Ouvido;
};

} // namespace KelsaUber
