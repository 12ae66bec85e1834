#pragma once

#include "engine/Prelude.h"

#include "engine/animation/HumanPose.h"
#include "engine/animation/HumanPoser.h"
#include "engine/physics/Queries.h"
#include "game/bike/rider/MaosNaMotoPorPersonagem.h"
#include "game/bike/rider/Membro.h"

namespace engine {
class CapsuleCollider;
class Camera;
class Renderer;
struct AnimationId;
} // namespace engine

namespace onfoot {
class CameraControls;
class CharacterCamera;
class CharacterMotor;
} // namespace onfoot

namespace KelsaBikeIntegration {

class CorteDeGiro;
class TomboDaMoto;

/// For each arm, the first bones of the middle, index and little fingers.
using OssosDaPalma = std::array<std::array<Ref<Transform>, 3>, 2>;

/// The rider rig at rest. Targets on the bike are read as offsets from it.
struct NeutroDoPiloto {
    bool valido = false;
    Vec3 hips;                  ///< In the rig's space.
    float jogado = 0;           ///< Sideways tilt of the torso, degrees.
    std::array<Pose, 4> ossos;  ///< Hands and feet in `Limb` order, in the rig's space.
    std::array<Pose, 2> palmas; ///< In the space of each hand target's parent.
};

/// What `LqmBikeDriveSource` keeps between frames, by concern. Pairs are left, then right; a side is -1 or +1; times
/// are scaled seconds.
namespace estado {

/// The normalised time of a mount, lift or exit clip. It never runs back, and runs by itself if the clip never starts.
struct RelogioDoClipe {
    Ref<Animator> animador;
    int camada = -1;
    float inicio = 0;
    float tempo = 0;
    bool viuOEstado = false;

    void Armar(Ref<Animator> quem);
    float Avancar(std::span<const AnimationId> estados, float porSegundo);
    /// Whether the animator may still be on its way to the clip.
    bool Esperando() const;
};

/// The bike's hidden rider, whose pose the character copies.
struct Boneco {
    std::vector<Ref<Renderer>> renderers;
    Ref<Transform> hips;
    Ref<Transform> chest;
    std::array<Ref<Transform>, 4> limbs;
    OssosDaPalma palmBones;
    HumanPoser poseHandler;
};

struct Neutro {
    NeutroDoPiloto atual;
    NeutroDoPiloto salvo;
    std::array<Ref<Transform>, 2> palmFrame;
    std::optional<Vec3> hipsInRotator;
    std::optional<Vec3> wheelieRestLocalPosition;
};

/// The character whose body is on the bike.
struct Piloto {
    bool bound = false;
    Ref<Animator> animador;
    Ref<Transform> root;
    Ref<Transform> model;
    Pose modelStartLocal;
    HumanPoser poseHandler;
    Ref<Transform> hips;
    Ref<Transform> spine;
    Ref<Transform> chest;
    std::array<Membro, 2> bracos;
    std::array<Membro, 2> pernas;
    OssosDaPalma palmBones;
    std::optional<MaosNaMotoPorPersonagem::Ajuste> ajusteDasMaos;
};

/// The blend between the character's own pose (0) and the rig's (1).
struct Transferencia {
    float weight = 0;
    float weightTarget = 0;
    /// The model's world pose when it was bound, blended from together with `base` until he starts to get off.
    std::optional<Pose> anchor;
    HumanPose base;
    HumanPose source;
    HumanPose blended;
    /// Hands that held their grips, and how exactly the hips sat, when the mount ended.
    std::array<bool, 2> maoPresaNaEntrada{};
    float pinoCheioNaMontada = 0;
    bool provaDoBlend = false;
    float provaMaiorPuxao = 0;
};

/// A foot while the character gets on or off.
struct PeEmTransicao {
    float parado = math::kInfinity; ///< The lowest it has been above his root.
    std::optional<Pose> final;      ///< Its last fit, put back at the hand-over.
    /// Set once it stands on the ground in the exit: how much of the root's correction had been applied by then.
    std::optional<float> extraNoApoio;
};

struct Montagem {
    bool armada = false;
    RelogioDoClipe relogio;
    Ref<Transform> personagem;
    Ref<Transform> quadril;
    Vec3 inicioLocal;
    Vec3 quadrilPrevisto; ///< At the clip's end, in the character's frame, for a mount from the left.
    float subida = 0;
    std::array<Membro, 2> pernas;
    std::array<PeEmTransicao, 2> pes;
    std::array<float, 2> pesoDaMao{};
    std::array<std::optional<Pose>, 2> maoFinal;
};

struct Levantamento {
    bool handsActive = false; ///< A lift is under way.
    bool isPush = false;
    bool mirrored = false;
    RelogioDoClipe relogio;
    float timer = 0;
    Ref<Transform> character;
    Ref<Transform> hips;
    Vec3 rootStartLocal;
    float groundY = 0;
    Vec3 endHips;
    float subida = 0;
    float fracao = 0; ///< How far the bike has risen.
    std::array<Membro, 2> pernas;
    std::array<PeEmTransicao, 2> pes;
    float piorSentado = 0;
    float motoEmPeEm = -1;
};

/// Points and directions are in the bike's space, so that they travel with it.
struct Descida {
    bool armada = false;
    RelogioDoClipe relogio;
    Vec3 raizLocal;
    Vec3 chegadaLocal;
    Vec3 extraLocal; ///< From where the clip would end to the arrival.
    Vec3 frenteLocal;
    Vec3 direitaLocal;
    float escala = 1;
    float sinal = 1; ///< -1 mirrors the clip, for an exit to the right.
    Vec3 quadril;
    std::array<Membro, 2> pernas;
    std::array<PeEmTransicao, 2> pes;
};

/// Asked off in a wheelie at a walk: the front is let down first, then he gets off.
struct DescidaPedida {
    float ate = -1; ///< When the request lapses.
};

struct Saida {
    std::optional<Vec3> pertoLocal; ///< The exit clip is bent to end here.
    std::optional<Vec3> longeMundo; ///< He is put here once it has ended.
};

/// Catches a rider who drops through the floor just after being put down.
struct RedeDaSaida {
    Ref<onfoot::CharacterMotor> locomocao;
    Pose ponto;
    float ate = -1;
};

/// The last ground test of one mount point.
struct StanceCache {
    Vec3 local;
    Vec3 bike;
    Vec3 heading;
    std::optional<Vec3> ground;
    float time = -10;
};

/// Whether the stances beside the player have room, looked at again a few times a second while he stands alongside.
struct EspacoJuntoDoJogador {
    float proximaOlhada = -10;
    int lado = 0;
    bool desteLivre = true;
    bool outroLivre = false;
};

struct Descanso {
    float weight = 1; ///< 1 is down.
    float chuteComecou = -1;
};

struct PeDeApoio {
    float peso = 0;
    float pesoPorVelocidade = 0;
    float liberadoPeloGrau = 1;
    bool ligado = false;
    float desde = 0;
    std::optional<float> querLevantarDesde;
    bool valido = false;
    Vec3 ultimoDestino;
    Vec3 normal = Vec3::up();
};

struct Apoio {
    std::array<PeDeApoio, 2> pes;
    float deForaPeso = 0;
    bool peRecolhidoPeloGrau = false;
    /// How far the hips move back and down to reach the ground, and what this frame asks for.
    float recuo = 0;
    float queda = 0;
    float recuoAlvo = 0;
    float quedaAlvo = 0;
};

struct Pes {
    /// The ankle goals that the foot targets gave, and in which frame.
    std::array<Pose, 2> legado;
    std::array<int, 2> legadoQuadro{-1, -1};
    std::optional<Pose> esquerdoNoEstribo;
};

struct ConversaoDosPes {
    int passo = -1;
    float inicio = 0;
    std::string resultado;
    std::array<std::array<Pose, 2>, 3> medidas; ///< By leg phase and foot.
    Pose moto;
};

struct Mao {
    /// Where the wrist must be, and how far the arm reaches.
    std::optional<Vec3> segurarPulso;
    float segurarAlcance = 0;
    Pose ideal;
    int quadroDaMaoIdeal = -1;
    /// The grip of ordinary riding, in the handlebar's space.
    std::optional<Pose> palmaNoGuidao;
    /// The palm's target before the learnt grip, with what it was worked out from, while a rider fit lasts.
    struct PalmaGuardada {
        bool valida = false;
        uint32_t peso = 0;
        std::array<uint64_t, 8> versoes{};
        Pose palma;
        std::optional<Pose> noGuidao; ///< The same in the handlebar's space.
    };
    PalmaGuardada palmaGuardada;
    /// The character's wrist against his palm, with the hand and palm bones it was worked out from.
    struct PulsoGuardado {
        EntityId mao = 0;
        std::array<uint32_t, 4> versoes{};
        Pose daPalma;
    };
    mutable PulsoGuardado pulsoGuardado;
};

/// The worst that the arms were stretched in one wheelie or one stop.
struct RegistroDasMaos {
    std::optional<float> inicio;
    int quadro = -10;
    float maiorFalta = 0;
    float grauNaMaiorFalta = 0;
    float maiorDobra = 0;
};

struct Maos {
    std::array<Mao, 2> lado;
    float gestoAcelerador = 0;
    float gestoFreio = 0;
    Ref<CorteDeGiro> corteDeGiro;
    bool procurouCorteDeGiro = false;
    float pesoDoGrau = 0;
    float pesoSempreNaManopla = 0;
    float faltaForaDoGrau = 0;  ///< The arms' shortfall in ordinary riding, which counts as normal.
    bool guardarPalmas = false; ///< Inside a rider fit: each palm's target is worked out once.
    bool ancoraAnotada = false;
    float ultimoDobrou = 0;
    float ultimoFaltou = 0;
    RegistroDasMaos noGrau;
    RegistroDasMaos parado;
};

struct Guidao {
    float normal = 0;
    float totalDaMao = 0;
    float doCorpo = 0;
    Ref<Transform> eixo;
    Quat repouso;
};

struct Estacionada {
    float desde = -1000;
    std::optional<Quat> steering;
    float leanWeight = 0;
    float restHeight = 0.08f; ///< Of the root above flat ground.
    int quadrosAssentada = 0;
    bool restAssentado = false;
};

/// What one obstacle has done to the bike in one physics step. The engine reports each pair of colliders apart, so a
/// step that stops the bike's lower shell and touches its upper one on the same fence arrives in pieces.
struct Batida {
    Ref<SceneObject> com;
    float passo = -1; ///< The step's physics time.
    float altura = -math::kInfinity;
    float impulso = 0;
    float aproximacao = 0;
};

struct Queda {
    bool downed = false;
    bool sliding = false;
    float sign = 1; ///< +1 lies on its left.
    float leanWeight = 0;
    float savedLinearDamping = 0;
    Ref<Animator> riderAnimator;
    Ref<TomboDaMoto> tombo;
    int tomboProcuradoEm = -1000;
    Batida batida;
};

struct Perdida {
    std::optional<Vec3> ultimoBomLugar;
    float ultimoBomYaw = 0;
    float desde = -1;
};

struct Cascas {
    bool created = false;
    std::vector<Ref<Renderer>> visuais;
    Ref<Transform> deTras;
    Vec3 posicaoDaCaixaDeTras;
    /// Round the ray that holds the rear box above the ground, cast every frame.
    Physics::NearbyStatics pertoDaCaixaDeTras;
    Ref<CapsuleCollider> doPiloto;
    float escala = 1;
    float alturaCheia = 1.05f;
    float grau = math::kNaN; ///< The wheelie angle that the rider's shell was last sized for.
    Vec3 centroSemSubir;
};

struct Bloqueador {
    Ref<CapsuleCollider> capsule;
    Ref<onfoot::CharacterMotor> character;
    float mountChainUntil = 0;
    /// As made; thinner while he stands where the whole of it would take him in, and no shorter along the bike.
    float fullRadius = 0;
    float fullHeight = 0;
    /// Game time of the next look at whether a fallen bike has left it behind.
    float lyingCheckAt = 0;
    std::string_view motivo = "-";
};

struct Npc {
    bool pilotando = false;
    float inclinacaoParado = 0;
    float inclinacaoAplicada = 0;
};

struct TrocaDeCamera {
    Ref<Camera> main;
    /// Held switched off while the bike's camera films.
    Ref<onfoot::CharacterCamera> controller;
    Ref<onfoot::CameraControls> handler;
    bool blending = false;
    Pose blendFrom;
    float blendFromFov = 0;
    float blendTime = 0;
    Ref<Transform> fallFocusHips;
    float fallFocusWeight = 0;
};

struct Telemetria {
    Ref<onfoot::CharacterMotor> locomotion;
    Ref<Animator> animator;
    bool rideWasActive = false;
    float fullRateUntil = 0;
    float slowNext = 0;
};

} // namespace estado
} // namespace KelsaBikeIntegration
