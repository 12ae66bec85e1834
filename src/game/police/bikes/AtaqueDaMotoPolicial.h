#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>

namespace engine {
class Animator;
class RigidBody;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace ZavivuvAzuv {

class MotoDaPolicia;
class PilotoDaMotoPolicial;
class PoliceChaseForKqoVehicleAI;

/// The police rider's attack on a player fleeing on a bike: draws and holsters the baton, rides alongside him
/// through the bike's override command, and swings; a swing that reaches his torso knocks him off.
class AtaqueDaMotoPolicial : public Behaviour {
public:
    static constexpr int kOrder = 30;

    float DistanciaParaSacar = 45;
    float DistanciaParaGuardar = 80;
    float DistanciaParaEscoltar = 16;
    float Afastamento = 1.3f;
    float IntervaloEntreGolpes = 1.5f;
    float RaioDoAcerto = 0.32f;
    float VelocidadeMinimaDoJogadorKmh = 9;
    float RaioMinimoParaEscoltar = 13;

    /// Riding alongside the player this frame.
    bool Escoltando = false;

    /// A hit that reaches him still counts and pauses the escort, but leaves him riding: for measuring a whole
    /// chase. Off in the game.
    static Static<bool> GolpeSemQueda;

    static int& Derrubadas();
    static std::string& UltimaDerrubada();
    static float& DerrubadoEm();
    /// A police bike knocked the player down less than this many seconds ago.
    static bool DerrubadoHa(float segundos);
    static void Zerar();

    /// The closest the pending swing's baton came to him, m.
    float MenorDistancia() const { return m_MenorDistancia; }

    void onCreate();
    void onDisable();
    void onUpdate();

private:
    void Buscar(Ref<SceneObject> jogador);
    bool Escoltar(Vec3 P, Vec3 velJ, float vJ);
    void ResolverGolpe();
    void ApontarSePuder(float dist);
    bool ObstaculoNaFrente();
    bool CaminhoBloqueado(Vec3 A);
    bool Solido(const RayHit& hit) const;
    static void Pedais(float e, float& acelerador, float& freio);

    Ref<MotoDaPolicia> m_Moto;
    Ref<PilotoDaMotoPolicial> m_Piloto;
    Ref<PoliceChaseForKqoVehicleAI> m_Cerebro;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_MotoDoJogador;
    Ref<RigidBody> m_CorpoDoJogador;
    Ref<SceneObject> m_JogadorDoAnimador;
    Ref<Animator> m_AnimadorDoJogador;
    Ref<Transform> m_PeitoJ, m_QuadrilJ, m_CabecaJ;
    bool m_EscoltavaAntes = false;
    float m_ProximaBusca = 0;
    float m_ProximoGolpe = 0;
    float m_ProximoApontar = 0;
    float m_ProximoRelato = 0;
    float m_SemEscoltaAte = 0;
    int m_GolpeVisto = -1;
    bool m_GolpeResolvido = true;
    float m_MenorDistancia = 0;
    LayerMask m_MascaraParede = 0;
    std::array<RayHit, 8> m_Toques{};
    Vec3 m_FrenteJAntes;
    float m_GiroJ = 0;
    float m_CandidataDesde = -1;
    int m_CandidataNoQuadro = -10;
};

} // namespace ZavivuvAzuv
