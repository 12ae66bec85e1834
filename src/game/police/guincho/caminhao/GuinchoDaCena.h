#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>
#include <memory>

namespace engine {
class BoxCollider;
class Collider;
class RigidBody;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KelsaGuincho {

class CargaDoGuincho;
class TransitoDaCena;

/// The police flatbed of the city, driven by the impound scene: it follows the ground on its six wheels, tilts its
/// platform about the hinge and slides it back to the road, carries the impounded vehicle and makes itself solid or
/// passable for traffic. It decides nothing; the scene tells it every frame where to be. The city's model is wrapped
/// once, kept hidden and handed back untouched after each impound.
///
/// Body frame: origin on the ground under the truck's reference point, +z forward, +y up. Platform coordinates
/// (r, f, u) in metres: f along the deck, u along its normal, r to the truck's right.
class GuinchoDaCena : public Behaviour {
public:
    /// After the bikes' drive sources, before the officer driver and the impound camera.
    static constexpr int kOrder = 15100;

    static constexpr float AlturaDoPivo = 1.503f;
    static constexpr float RaioDaRoda = 0.5335f;
    static constexpr float EixoDaFrente = 1.986f;
    static constexpr float EixoDeTras = 2.77f;
    static constexpr float Dianteira = 3.5f;
    static constexpr float TraseiraDaCaixa = 4.921f;
    static constexpr float MeiaLargura = 1.5f;
    static constexpr float Rabo = -4.921f;
    static constexpr float Topo = -0.243f;
    static constexpr float Fundo = -0.343f;
    static constexpr float Cabeceira = 1.251f;
    static constexpr float DobradicaF = -4.85f;
    static constexpr float DobradicaU = -0.343f;
    static constexpr std::string_view k_CaminhoDaPlataforma = "chassis_dummy/chassis/f_extras_1_2/plataforma_pj_0-1";
    /// The first two steer.
    static constexpr std::array<std::string_view, 6> k_Rodas = {"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lm_dummy",
                                                                "wheel_rm_dummy", "wheel_lb_dummy", "wheel_rb_dummy"};

    /// Once per root; the same instance again for the same root. Null, with a warning, for a model without its
    /// platform or with a rigid body anywhere in it.
    static Ref<GuinchoDaCena> Preparar(Ref<SceneObject> raiz);
    static Ref<GuinchoDaCena> Instancia();
    /// Forgets the instance; a reset of static state.
    static void Zerar();

    /// The model root and its platform are there.
    bool Pronto() const;
    Ref<SceneObject> Raiz() const { return m_Raiz; }
    bool EmUso() const { return m_EmUso; }
    float Theta() const { return m_Theta; }
    float Deslize() const { return m_Deslize; }
    bool Solidos() const { return m_Solido; }
    Vec3 Frente() const;
    Vec3 Posicao() const;

    /// Shows it for an impound.
    void Mostrar();
    /// Hands the model back and hides everything.
    void Devolver();

    /// Sets the body on the ground at the reference point `noPlano`, heading `frente`, and turns the wheels.
    void Pousar(Vec3 noPlano, Vec3 frente, float yReserva);
    /// Tilt in degrees (positive lowers the tail) and slide back along the deck in metres.
    void PorPlataforma(float thetaGraus, float deslize);
    /// The tilt at which the platform slid back by `deslize` touches the ground: 2..28 degrees.
    float AnguloParaEncostar(float deslize);
    Vec3 PontoDaPlataforma(float r, float f, float u) const;
    /// (r, f, u) of a world point.
    Vec3 NaPlataforma(Vec3 ponto) const;
    /// Height u of the rolling surface at f: the deck, or the ground behind the tilted tail.
    float Superficie(float f) const;
    /// f where the deck's surface line meets the ground behind the tail.
    float EncontroComOChao() const;
    /// Along-truck position of the tail of a platform slid by `deslize` and tilted by `thetaGraus`.
    static float ZDoToque(float thetaGraus, float deslize);
    /// Something blocks the truck within `distancia` ahead, or behind when reversing.
    bool Obstaculo(float distancia, bool deRe, Ref<SceneObject> ignorar);
    void Solido(bool ligado);

    /// Starts carrying the load from where it stands; gives its place on the platform.
    void Carregar(std::shared_ptr<CargaDoGuincho> carga, float& f, float& lat, float& psi);
    /// The weight (0..1) fades the pick-up offset.
    void MoverCarga(float f, float lat, float psi, float pesoDoErro);
    void Descarregar();
    bool Carregando() const { return m_PosarCarga && m_Carga != nullptr; }

    void Motor(float rotacao01, bool ligado);
    void Re(bool ligado);

    void onUpdate();
    void onLateUpdate();
    void onDestroy();

private:
    void Montar(Ref<SceneObject> raiz, Ref<SceneObject> plataforma);
    int Limpar();
    void LigarSolidos(bool ligado);
    void AtualizarRampa();
    bool Sobreposto(const BoxCollider& caixa);
    Vec3 Chao(Vec3 p, float yRef);
    Ref<SoundSource> NovaFonte(std::string_view nome, float minimo, float maximo);
    void PoseDaBase(const CargaDoGuincho& carga, float f, float lat, float psi, Vec3& pos, Quat& rot) const;
    float SuperficieCom(float f, float tangente) const;
    float EscalaDaPlataforma() const;
    float EscalaDoPai() const;

    bool m_EmUso = false;
    float m_Theta = 0;
    float m_Deslize = 0;
    Ref<SceneObject> m_Raiz;
    Ref<Transform> m_PaiOriginal;
    Vec3 m_PosOriginal;
    Vec3 m_EscalaOriginal = Vec3::one();
    Quat m_RotOriginal;
    int m_IrmaoOriginal = -1;
    Ref<SceneObject> m_Plataforma;
    Vec3 m_P0;
    Quat m_R0;
    Vec3 m_Dobradica;
    std::array<Ref<Transform>, 6> m_Roda;
    std::array<Quat, 6> m_RodaR0;
    float m_Giro = 0;
    float m_Esterco = 0;
    bool m_TemPose = false;
    Vec3 m_UltimaPos;
    Vec3 m_UltimaFrente = Vec3::forward();
    float m_UltimoChaoY = 0;
    Ref<RigidBody> m_Corpo;
    Ref<BoxCollider> m_Caixa;
    Ref<BoxCollider> m_Rampa;
    bool m_RampaLonga = false;
    bool m_Solido = false;
    float m_ProximoTesteSolido = 0;
    float m_LivreDesde = -1;
    std::array<Ref<Collider>, 24> m_Sobrepostos;
    Ref<TransitoDaCena> m_Transito;
    bool m_TransitoAberto = false;
    Ref<SoundSource> m_Motor;
    Ref<SoundSource> m_Bip;
    float m_VolumeDoMotor = 1;
    float m_Rotacao = 0;
    bool m_MotorCarregado = false;
    Asset<SoundClip> m_ClipeDoBip;
    Transient<std::shared_ptr<CargaDoGuincho>> m_Carga;
    bool m_PosarCarga = false;
    float m_CargaF = 0;
    float m_CargaLat = 0;
    float m_CargaPsi = 0;
    float m_PesoDoErro = 0;
    Vec3 m_ErroPos;
    Quat m_ErroRot;
    std::array<RayHit, 8> m_Toques;
};

/// The generated reversing beep: a 1100 Hz tone with its harmonic for 0.45 s, then silence, one second long.
Asset<SoundClip> BipDeRe();

} // namespace KelsaGuincho
