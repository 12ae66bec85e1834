#pragma once

#include "engine/Prelude.h"
#include "game/bike/rider/Membro.h"

class Vekt_Camera;

namespace engine {
class Camera;
class SoundListener;
} // namespace engine

namespace onfoot {
class ApproachPoint;
class CameraControls;
class CharacterCamera;
class CharacterIk;
} // namespace onfoot

/// The run-time state of a `VektDriveSource`, by concern. Points are in the car's space; pairs are left then right.
namespace KelsaCarIntegration::estado {

using KelsaBikeIntegration::Membro;

struct Ignicao {
    bool ligada = false;
    bool partindo = false;
    float partidaAte = 0;
    float quandoLigou = -1;
    bool gasSolto = true; ///< The throttle was let go since it last started the engine.
    bool desligadoNaChave = false;
    bool travadoPelaPrisao = false;
};

struct Cameras {
    Ref<Vekt_Camera> doCarro;
    float extensaoDoCorpo = 0;
    float alturaDoCorpo = 0;
    // The character's, switched off while he drives.
    Ref<onfoot::CharacterCamera> seguidora;
    Ref<onfoot::CameraControls> comandos;
    Ref<Camera> lente;
    Ref<SoundListener> ouvido;
};

/// The drive ability asks for the entry point several times a frame.
struct PortaAvaliada {
    Ref<SceneObject> para;
    Vec3 onde; ///< In the world.
    float ate = -1;
    Ref<onfoot::ApproachPoint> ponto;
    std::string_view motivo;
};

struct PontoEmPe {
    Ref<Transform> ponto;
    Quat rotacaoLocal;
};

/// Follows a clip's progress, and never runs back.
struct Relogio {
    Ref<Animator> animador;
    int camada = -1;
    float tempo = 0;
};

struct PeNaEntrada {
    Membro perna;
    float parado = math::kInfinity; ///< Its lowest height over the root so far.
    Vec3 planoNoApoio;              ///< The servo's correction when it was planted.
    float peso = 0;
};

struct Entrada {
    bool armada = false;
    bool espelhada = false;
    Ref<Transform> banco;
    Relogio relogio;
    float tempoAnterior = 0;
    float escala = 1;
    Vec3 inicioLocal;
    Vec3 frenteLocal; ///< Zero when he started with no heading.
    Vec3 aplicadoXZ;
    float giroResiduo = 0; ///< Degrees that the clip's own turn falls short of the seat's.
    float giroAplicado = 0;
    float giroAntes = 0;
    std::array<PeNaEntrada, 2> pes;
    bool maosPresas = false;
    bool tentouAMacaneta = false;
};

/// A front door's poses and handle.
struct Folha {
    Quat fechadaLocal, abertaLocal;
    Ref<Transform> macaneta;
    Vec3 macanetaNoCarro; ///< Without the author's adjustment.
    bool rasa = false;
    Vec3 foraLocal, paraABordaLocal; ///< In the hinge's space.
    std::optional<float> bordaSoltaZ;
};

struct FolhaFechada {
    Bounds caixa;
    float dobradicaZ = 0;
};

struct Portas {
    std::array<Folha, 2> folhas; ///< The driver's, then the passenger's.
    std::array<std::optional<FolhaFechada>, 2> fechadas;
    Vec3 ajusteAplicado;
    bool aberta = false;
    Ref<Transform> pivoAberto;
    RoutineHandle giro;
    bool somDeAberta = false; ///< The last sound was of opening.
    bool segurar = false;     ///< The animator's door is not the one in use, so only sounds play.
    bool temGatilho = false;
    bool temEntradaHorizontal = false;
};

/// The hand on a door handle.
struct Pegada {
    Ref<onfoot::CharacterIk> ik;
    int porta = 0;
    int mao = 0;
    float fora = -1;
    Membro braco;
    float comprimento = 0;
    Ref<Transform> nos;
    Ref<Transform> alvo, dicaDoCotovelo;
    Vec3 dedosNoOsso, palmaNoOsso; ///< Zero without finger bones.
    float giroDaPalma = 0;
    float ateABorda = 0;
    float tempo = 0;
    float peso = 0;
    float zerouEm = -1;
    float pesoAntes = 0, velocidadeAntes = 0;
};

struct PesosDoIK {
    float pe, maoEsquerda, maoDireita, velocidadeDaMao, velocidadeDoPe;
};

/// The limbs on the wheel, the pedals or the lap. It lasts one ride.
struct Encaixe {
    Ref<onfoot::CharacterIk> ik;
    std::optional<PesosDoIK> pesosAntes;
    unsigned goalsPresos = 0; ///< A bit for each IK slot.
    bool corretorInstalado = false;
    bool poseDaMaoCapturada = false;
    float inicio = -1;
    std::optional<std::array<Quat, 2>> tornozelosNeutros; ///< Against his root.
    bool jaMediuOVolante = false;

    bool noColo = false;
    std::array<Ref<Transform>, 2> colo;

    bool maosSoNaPosicao = false; ///< They are on their way to the wheel, turned as the clip has them.
    std::array<Ref<Transform>, 2> ida;
    std::array<Vec3, 2> idaDe; ///< In his root's space.
    float idaComecou = -1;

    bool soltando = false;
    float inicioDaSoltura = 0;
    std::array<std::optional<Quat>, 2> rotacaoNaSoltura;
};

/// A slide onto a seat, or across to the other one.
struct Deslize {
    Ref<Transform> alvo; ///< Null for the driver's seat.
    float comecou = -1;
    float duracao = 0;
    Vec3 deLocal;
    float arco = 0;
    bool travessiaDeSaida = false;
    bool travessiaJaTentada = false;
};

/// Metres forward that keep the hips clear of the door frame.
struct Avanco {
    float durante = 0;
    float noFim = 0;
};

struct MembroNaSaida {
    Membro ossos;
    Pose noCarro;
    std::optional<Pose> delta; ///< From the clip's pose to the car's, in his root's axes.
};

struct PeNaSaida {
    float parado = math::kInfinity;
    float peso = 0;
    float avancoNoApoio = 0;
};

struct Saida {
    Ref<Transform> alvo;
    bool peloPassageiro = false;
    bool paraADireita = false;
    Vec3 pivoLocal, inicioLocal;
    float inicio = -1;
    bool armada = false;
    bool corrigida = false;
    bool gritouBloqueado = false;
    std::string motivoDaRecusa;

    Relogio relogio;
    std::array<Avanco, 2> avancoDoLado;
    Avanco avanco;
    float avancoAplicado = 0;
    std::array<MembroNaSaida, kLimbCount> membros;
    std::array<PeNaSaida, 2> pes;

    // Learned from earlier exits.
    float duracao = 2.1f;
    std::optional<Vec3> medidaXZ; ///< To the left, for each unit of human scale.

    Ref<SceneObject> pilotoConferido;
    bool temEspelhada = false;
};

} // namespace KelsaCarIntegration::estado
