#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "game/police/IVeiculoDoMotorista.h"

#include <array>

namespace engine {
class RigidBody;
class SoundSource;
} // namespace engine

namespace KelsaBikeIntegration {
class RoncoGranular;
}

namespace ZavivuvAzuv {

class AtaqueDaMotoPolicial;
class PatrulhaDaMotoPolicial;
class PilotoDaMotoPolicial;
class PoliceChaseForKqoVehicleAI;

/// A police motorcycle: one rigid body that only pitches and yaws, driven by its patrol, by the chase driver or by
/// the baton attack alongside the player. Lean, steering, wheel spin, the rider's foot and the engine are shown.
class MotoDaPolicia : public Behaviour, public IVeiculoDoMotorista {
public:
    static constexpr int kOrder = -20;

    enum class Modo { Parada = 0, Patrulha = 1, Perseguicao = 2 };

    // Settings
    float VelocidadeMaximaKmh = 205;
    float AceleracaoMaxima = 7.8f;
    float Frenagem = 9.5f;
    float AderenciaMaxima = 11;
    float EstercoGraus = 32;
    float VelocidadeDeRe = 1.6f;
    float Mola = 260;
    float Amortecedor = 26;
    float FatorDaInclinacao = 0.6f;
    float InclinacaoMaxima = 34;
    float InclinacaoParada = 5.5f;
    float InclinacaoNoDescanso = 9;
    float TempoDaInclinacao = 0.16f;
    float GuidaoNaCurva = 0.35f;
    float VolumeDoRonco = 0.9f;

    // Geometry, set by the assembly
    float entreEixos = 1.38f;
    float zFrente = 0.69f;
    float zTras = -0.69f;
    float raioFrente = 0.34f;
    float raioTras = 0.33f;
    float meiaLargura = 0.42f;
    float frenteZ = 1.05f;
    Vec3 banco{0, 0.95f, -0.34f};

    // Parts, set by the assembly
    Ref<Transform> inclinacao;
    Ref<Transform> visual;
    Ref<Transform> garfo;
    Ref<Transform> guidao;
    Ref<Transform> rodaFrente;
    Ref<Transform> rodaTras;
    Ref<SceneObject> descanso;
    Ref<Transform> manoplaDireita;
    Ref<Transform> manoplaEsquerda;
    Vec3 eixoDaDirecaoNoGarfo = Vec3::up();
    Vec3 eixoDaDirecaoNoGuidao = Vec3::up();
    Vec3 eixoDaRodaFrente = Vec3::right();
    Vec3 eixoDaRodaTras = Vec3::right();
    Ref<SoundSource> motorBaixo;
    Ref<SoundSource> motorAlto;
    Ref<KelsaBikeIntegration::RoncoGranular> ronco;

    // The pair
    Ref<MotoDaPolicia> Parceira;
    int LadoNaDupla = 0;
    float LadoDoCacetete() const { return LadoNaDupla == 0 ? 1.f : -1.f; }

    /// Every enabled police motorcycle, in enabling order.
    static const std::vector<Ref<MotoDaPolicia>>& Todas();
    static void Zerar();
    /// The layers the bikes stand on: all but the vehicles, people, water and effects.
    static LayerMask MascaraDoChao();

    // IVeiculoDoMotorista
    bool Ligado() const override;
    bool NoChao() const override { return m_NoChao; }
    float VelocidadeFrente() const override { return m_VF; }
    float FatorDeEsterco() const override { return FatorPara(math::abs(m_VF)); }
    float EstercoMaximo() const override { return EstercoGraus; }
    float EntreEixos() const override { return entreEixos; }
    float MeiaLargura() const override { return meiaLargura; }
    float FrenteZ() const override { return frenteZ; }
    float AderenciaLateral() const override { return AderenciaMaxima; }
    void Comandar(float acelerador, float direcao, float freio) override;

    /// The command of the patrol or of the attack, which fades in over the driver's.
    void Sobrepor(float acelerador, float direcao, float freio);
    /// The share of the full lock usable at speed v without losing grip.
    float FatorPara(float v) const;
    void DefinirModo(Modo modo, Ref<SceneObject> jogador);
    void IniciarPerseguicao(Ref<SceneObject> jogador, float entradaDaSirene);
    void Colocar(Vec3 pos, Quat rot, float velocidade);
    /// Whether the point a metre above the bike is in the picture of the camera that draws the screen.
    bool NaTela(float margem, float alcance) const;
    Vec3 NoQuadroDaMoto(Vec3 local) const;

    float Giro() const { return m_Giro; }
    float Inclinacao() const { return m_Inclinacao; }
    float Esterco() const { return m_Esterco; }
    float EstercoVisto() const { return m_EstercoVisto; }
    float AceleracaoLongitudinal() const { return m_AcelSuave; }
    bool PeNoChao() const { return m_PeNoChao; }
    bool DeRe() const { return m_VF < -0.25f; }
    float VelocidadeKmh() const { return math::abs(m_VF) * 3.6f; }
    Modo ModoAtual() const { return m_Modo; }
    Ref<RigidBody> Corpo() const { return m_Corpo; }
    Ref<PilotoDaMotoPolicial> Piloto() const { return m_Piloto; }
    Ref<PoliceChaseForKqoVehicleAI> Perseguicao() const { return m_Perseguicao; }
    Ref<AtaqueDaMotoPolicial> Ataque() const { return m_Ataque; }
    Ref<PatrulhaDaMotoPolicial> Patrulha() const { return m_Patrulha; }
    /// The override and the frame it was given in, which the patrol and its tests read.
    Vec3 ComandoSobreposto() const { return m_CmdSobreposto; }
    int QuadroSobreposto() const { return m_QuadroSobreposto; }
    float PesoSobreposto() const { return m_PesoSobreposto; }
    int Marcha() const { return m_Marcha; }
    float Rpm() const { return m_Rpm; }

    /// Throttle, steering and brake of this moment, as the physics step takes them.
    Vec3 ComandoDoQuadro();

    void onCreate();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onPhysicsStep();
    void onUpdate();

private:
    struct Toque {
        bool tocou = false;
        float distancia = 0;
        Vec3 ponto;
    };

    Toque Sondar(float z, float raio, Physics::NearbyStatics& perto);
    void AlimentarRonco(float v, float t, float dt);
    void AtualizarSom(float v, float t);
    void Visuais(float dt);

    static constexpr float k_Lenta = 1400;
    static constexpr float k_Corte = 8500;
    static constexpr float k_PeDaMarcha = 0.62f;
    static constexpr float k_SubidaPorMarcha = 0.045f;
    static constexpr float k_GiroDaSaida = 4800;
    static constexpr std::array<float, 5> k_Trocas{3, 9, 15, 20, 27};

    Ref<RigidBody> m_Corpo;
    Ref<PilotoDaMotoPolicial> m_Piloto;
    Ref<PoliceChaseForKqoVehicleAI> m_Perseguicao;
    Ref<AtaqueDaMotoPolicial> m_Ataque;
    Ref<PatrulhaDaMotoPolicial> m_Patrulha;
    Modo m_Modo = Modo::Parada;

    Vec3 m_CmdMotorista;
    int m_QuadroDoMotorista = -10;
    Vec3 m_CmdSobreposto;
    int m_QuadroSobreposto = -10;
    float m_PesoSobreposto = 0;
    float m_AceleradorDoQuadro = 0;

    float m_VF = 0;
    float m_VFAntes = 0;
    float m_Giro = 0;
    float m_Esterco = 0;
    float m_Pitch = 0;
    float m_Acel = 0;
    float m_DirFiltrada = 0;
    bool m_NoChao = false;

    float m_GiroVisto = 0;
    float m_Inclinacao = 0;
    float m_VelInclinacao = 0;
    float m_EstercoVisto = 0;
    float m_VelEsterco = 0;
    float m_AcelSuave = 0;
    bool m_PeNoChao = true;
    float m_GiroRodaF = 0;
    float m_GiroRodaT = 0;
    Quat m_GarfoBase = Quat::identity();
    Quat m_GuidaoBase = Quat::identity();
    Quat m_RodaFBase = Quat::identity();
    Quat m_RodaTBase = Quat::identity();

    LayerMask m_MascaraDoChao = 0;
    std::array<RayHit, 8> m_Toques{};
    /// The town around each wheel's ray, which moves little from one step to the next.
    /// Round its ground rays, cast down every step: the road's leaves are kept too.
    Physics::NearbyStatics m_PertoDaFrente{3, Physics::NearbyStatics::Leaves::Keep},
        m_PertoDeTras{3, Physics::NearbyStatics::Leaves::Keep};

    bool m_RoncoLigado = false;
    int m_Marcha = 1;
    float m_Rpm = 1400;
    float m_Rotacao = 0;
};

} // namespace ZavivuvAzuv
