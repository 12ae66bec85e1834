#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
#include "game/bike/falls/CascoDaMoto.h"

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Takes a ridden bike whose tail hit the road over backwards with its rider, from the pose of the frame before, and
/// hands it back to the bridge lying on its side, facing the other way. Also knows where a fallen bike touches the
/// ground.
class TomboDaMoto : public Behaviour {
public:
    /// After the bridge has posed the bike for the frame and the fender has asked for a tip-over.
    static constexpr int kOrder = 15200;
    static constexpr float k_DuracaoDoQuique = 0.2f;
    static constexpr float k_Histerese = 0.01f;

    enum class Fase { Parado, Caindo, Pousada, Repasse };

    bool tombar = true;
    float anguloDeVirada = 100;   ///< Degrees of pitch beyond which gravity takes over.
    float gravidadeDoTombo = 700; ///< deg/s²
    float empurraoMinimo = 80;    ///< deg/s², the least push below the turning angle + 10.
    float velocidadeInicial = 22; ///< deg/s
    float quique = 5;             ///< Degrees of the largest bounce.
    float duracaoDoRepasse = 0.25f;
    float meiaLarguraDoPneu = 0.06f;

    bool Tombando() const { return m_Fase != Fase::Parado; }
    /// Still going over on the tail's own point.
    bool ApoiadoNaRabeta() const { return (m_Fase == Fase::Caindo || m_Fase == Fase::Pousada) && m_Pivo == 0; }
    /// A pose of the last frame to start from.
    bool TemPoseGravada() const;
    /// Whether it can go over to side `sinal` (+1 or -1) with its tail on that point; `porque` tells why not.
    bool PodeTombar(float sinal, Vec3 apoioNoMundo, std::string& porque);
    /// Asks for a tip-over in this frame about that point; it starts when the bridge throws the rider this frame.
    void PedirTombo(Vec3 apoioNoMundo);
    /// Stops at once, moving nothing.
    void Cancelar();
    Fase FaseAtual() const { return m_Fase; }
    float Teta() const { return m_Teta; }

    /// How far the bike's lowest point is above the ground under it; nothing when there is no ground.
    std::optional<float> FolgaDoCasco();
    /// Builds the hull that the bike goes over on, from the pose in which it stood on `chao`. Its first point is
    /// `apoioLocal`, where the tail touches.
    const CascoDaMoto& MontarCasco(Vec3 apoioLocal, const Pose& gravada, const Plane& chao);

    void onCreate();
    void onDisable();
    void onLateUpdate();

private:
    Quat Modelo(float teta, float phi) const;
    void Gravar();
    void Iniciar();
    void Passo(float dt);
    void Aplicar(Vec3 posicao, Quat rotacao);
    float Apoio(Vec3 posicao, Quat rotacao);
    bool MedirChao(Vec3 ponto);
    bool DaMoto(const Collider* colisor) const;
    void ComecarRepasse();
    void GirarMeiaVolta();
    void Encerrar();

    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Transform> m_Rotator, m_Wheelie, m_Lean;
    Ref<RigidBody> m_Corpo;

    bool m_Gravado = false;
    int m_QuadroGravado = -1;
    Vec3 m_PosGravada, m_RaizGravada;
    Quat m_RotGravada, m_RotatorGravado;
    float m_TetaGravado = 0, m_OmegaGravado = 0, m_RollGravado = 0;

    int m_EstadoAnterior = 0;
    int m_QuadroDoPedido = -1;
    Vec3 m_ApoioLocal;
    Fase m_Fase = Fase::Parado;
    float m_Tempo = 0, m_TempoNaFase = 0, m_Assentamento = 0, m_Progresso = 0;
    float m_Teta = 0, m_Omega = 0, m_Teta0 = 0, m_Phi0 = 0, m_PhiFinal = 0, m_OmegaDoPouso = 0;
    Quat m_Base, m_Correcao, m_Deitada, m_Rot, m_RotRepasse;
    Vec3 m_Pos, m_RaizAnterior, m_PosRepasse;
    bool m_Girou = false, m_ProntoParaRepasse = false;
    bool m_TemWheelieVivo = false;
    Vec3 m_WheelieVivoPos;
    Quat m_WheelieVivoRot;
    int m_Pivo = -1;
    Vec3 m_ChaoPonto, m_ChaoNormal = Vec3::up();
    Vec3 m_AjusteDoPouso;

    std::optional<CascoDaMoto> m_Casco;
    /// The whole bike as it is now; parts may come and go while it is ridden.
    std::optional<CascoDaMoto> m_Apoio;
};

} // namespace KelsaBikeIntegration
