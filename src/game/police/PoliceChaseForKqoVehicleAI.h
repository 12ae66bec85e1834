#pragma once

#include "engine/Prelude.h"
#include "engine/math/Curve.h"
#include "engine/physics/Contact.h"
#include "game/police/cars/MotoristaDaViatura.h"

#include <limits>

namespace engine {
class RigidBody;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KqoTPS::AI {
class VehicleAI;
}
namespace KqoTPS::VehicleSystem {
class CarController;
}

namespace ZavivuvAzuv {

class IVeiculoDoMotorista;
class MotoDaPolicia;

/// The pursuit brain of one chase unit, a police car or bike. It does not steer: every frame it tells its driver
/// where to go, whom to watch and how fast it may go, reports sightings to the radio, runs the siren, and moves a
/// fallen, overturned or stuck unit back onto the player's trail out of sight.
class PoliceChaseForKqoVehicleAI : public Behaviour {
public:
    static constexpr int k_AreaDaRua = 1;
    static constexpr float SireneCheiaAte = 8;
    static constexpr float SireneSomeEm = 110;
    /// A target whose flank lies farther than this from his middle is a car, not a rider.
    static constexpr float k_FlancoDeMoto = 0.6f;
    /// The gap a police bike keeps from a car's side or back.
    static constexpr float k_FolgaDoFlanco = 1;

    bool ReservaDaCena = false;
    float DistanciaDeParada = 8.5f;
    float DistanciaColando = 4.5f;
    float AfastamentoLateral = 3;
    Vec2 DistanciaDoReaparecimento{130, 200};
    float SegundosParadaParaRenascer = 5;
    float SegundosProcurandoAteDesistir = 100;
    bool IsChasing = false;
    /// The target; found when empty.
    Ref<SceneObject> PlayerToChase;
    Ref<KqoTPS::AI::VehicleAI> KqoVehicleAI;
    Ref<KqoTPS::VehicleSystem::CarController> vehicle;
    Asset<SoundClip> SireneClip;
    Ref<SoundSource> ViaturaAudioSource;
    float EntradaDaSirene = 3.5f;
    bool ExplodeCar = true;
    Ref<SceneObject> PreFireParticle;
    Ref<SceneObject> ExplosionParticle;
    float StoppedTimeToStartDeath = 5;
    float TimeToExplode = 2;
    float currentTime = 0;
    Vec3 lastPosition;
    float TetoDaBuscaKmh = 120;

    /// Every enabled chase unit, in the order they were enabled.
    static const std::vector<Ref<PoliceChaseForKqoVehicleAI>>& Ativas();
    /// Cars count one each, bikes in pairs: cars + (bikes + 1) / 2.
    static int Unidades();

    bool EhMoto() const;
    Ref<MotoristaDaViatura> Motorista() const { return m_Motorista; }
    /// It has lost sight of the player.
    bool Procurando() const { return m_Procurando; }
    int Vaga() const { return m_Vaga; }
    void SetVaga(int vaga) { m_Vaga = vaga; }
    int Renascimentos() const { return m_Renascimentos; }
    void SetRenascimentos(int n) { m_Renascimentos = n; }
    const std::string& UltimoReaparecimento() const { return m_UltimoReaparecimento; }
    void SetUltimoReaparecimento(std::string texto) { m_UltimoReaparecimento = std::move(texto); }
    bool EmModoDireto() const;
    std::string UltimoObstaculo() const;
    /// The unit's own body, which the light bars and the ride-along camera follow.
    Ref<RigidBody> Corpo() const { return m_Corpo; }
    /// The siren's source, silent until the unit moves.
    Ref<SoundSource> FonteDaSirene() const { return ViaturaAudioSource; }

    /// Leaves the pursuit: switched off when it belongs to the scene's reserve, destroyed otherwise.
    void Recolher();
    /// Applies a star profile (clamped to 1..5).
    void AplicarNivel(int estrelas);
    /// Fades the siren in again from now.
    void RecomecarSirene();
    void Teleportar(Vec3 posicao, Quat rotacao, Vec3 velocidade);
    void FindPlayer();

    /// The siren's fall-off over a fraction of its 110 m reach.
    static const Curve& QuedaDaSirene();
    /// Whether the point a metre above `ponto` shows on the screen's camera, within `alcance` and `margem`.
    static bool NaTela(Vec3 ponto, float alcance, float margem);

    static void Zerar();

    void onCreate();
    void onStart();
    void onEnable();
    void onDisable();
    void onUpdate();

private:
    void Relatar();
    bool NaFrente(Vec3 alvo, float d) const;
    bool LinhaLivre(Vec3 de, Vec3 para) const;
    Vec3 Destino(Vec3 alvo);
    Vec3 DestinoDaBusca();
    void Sirene();
    void Alcance();
    void HandleExplosionSystem();
    Routine Explodir(float espera);
    Routine ReligarInterpolacao(Ref<RigidBody> corpo);
    float VelocidadeFrente() const;
    bool NoChao() const;

    Ref<IVeiculoDoMotorista> m_Moto;
    Ref<MotoDaPolicia> m_MotoPolicial;
    Ref<MotoristaDaViatura> m_Motorista;
    Ref<RigidBody> m_Corpo;
    Ref<RigidBody> m_CorpoDoAlvo;
    Ref<SoundSource> m_FonteComAlcance;

    bool m_Procurando = false;
    int m_Vaga = 0;
    int m_Renascimentos = 0;
    std::string m_UltimoReaparecimento = "-";
    int m_NivelAplicado = -1;
    Vec3 m_PosAlvoAnterior;
    Vec3 m_VelAlvo;
    float m_ProximoCorpo = 0;
    float m_ProximaTentativa = 0;
    float m_CapotadaDesde = -1;
    float m_NoChaoEm = 0;
    float m_ProcurandoDesde = -1;
    float m_ProximoRadio = 0;
    float m_SireneDesde = 0;
    float m_VolumeDaSirene = 1;
    float m_AlcanceDeVisao = 130;
    Vec3 m_PontoDeBusca;
    bool m_TemPontoDeBusca = false;
    float m_ProximoPontoDeBusca = 0;
    bool m_ChegouNoProvavel = false;
    float m_ProximaVagaNaRua = 0;
    bool m_VagaNaRua = false;
    /// The target body's reach from its middle towards the bike's side and towards its back, measured with the street
    /// check; 0 without a body.
    float m_FlancoDoAlvo = 0;
    float m_TraseiraDoAlvo = 0;
    Vec3 m_Provavel;
    float m_ProximoProvavel = 0;
    bool m_ProcurarJogador = false;
    float m_ProximaProcura = 0;
};

} // namespace ZavivuvAzuv
