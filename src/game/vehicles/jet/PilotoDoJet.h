#pragma once

#include "engine/Prelude.h"
#include "engine/animation/AnimationClip.h"
#include "game/character/first_person/CorteDoCorpo.h"
#include "game/controls/TomadaDaTela.h"
#include "game/phone/photo/VistaEmprestada.h"
#include "game/vehicles/jet/JetSki.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class AnimationClip;
class Camera;
class ClipMixer;
class Collider;
} // namespace engine

namespace onfoot {
class CharacterControls;
class CharacterMotor;
} // namespace onfoot

namespace KelsaPersonagem {
struct AjusteDaPrimeiraPessoa;
}

namespace KelsaJet {

/// The player on a jet ski, on the object "Piloto do jet" that lives only while he rides: his character frozen into
/// the seat and posed on it, the touch controls cut down to steering, throttle, brake and the camera button, his input
/// driving the jet, the launch, retrieve and get-off actions on the banner, and a camera of its own. However the ride
/// ends, the character, the controls and the main camera come back.
class PilotoDoJet : public Behaviour {
public:
    static constexpr int kOrder = 32600; // After first person, the instrument panel and the HUD.

    enum class Visao : int { Normal = 0, Longe = 1, Primeira = 2 };

    /// A damped spring, stepped explicitly.
    struct Mola {
        float X = 0;
        float V = 0;
        void Passo(float alvo, float frequencia, float amortecimento, float dt);
    };

    // Finger ordinals: a finger's first bone is entry 3 × ordinal of a hand's list.
    static constexpr int k_Polegar = 0;
    static constexpr int k_Indicador = 1;
    static constexpr int k_Medio = 2;
    static constexpr int k_Minimo = 4;
    static constexpr float k_NoAcimaDaBorracha = 0.017f;
    static constexpr float k_MeioDoDedo = 0.0085f;
    static constexpr float k_MeioDaPegada = 0.05f;
    static constexpr float k_BaixarNoMaximoNoJet = 30;

    static constexpr const char* k_Clipes[6] = {"Jet/Pose/AS_Idle_Riding",
                                                "Jet/Pose/AS_Turn_V1_Left_Loop",
                                                "Jet/Pose/AS_Turn_V1_Right_Loop",
                                                "Jet/Pose/AS_Drive_Fast_Loop",
                                                "Jet/Pose/AS_Brake",
                                                "Jet/Pose/AS_In_Air_Jump_Loop"};

    static void NoBoot();

    static Ref<PilotoDoJet> Atual() { return *s_Atual; }
    static bool Pilotando() { return bool(*s_Atual); }
    /// None when he may board now; an empty text when boarding is silently impossible.
    static std::optional<std::string> PorQueNaoSobe(Ref<JetSki> jet);
    static bool Subir(Ref<JetSki> jet);
    /// The last chase view chosen; it outlives rides.
    static Visao UltimaDeFora() { return *s_UltimaDeFora; }

    bool Comecar(Ref<JetSki> jet);
    /// Gets him off beside the jet, when there is a place.
    void Descer();
    /// Ends the ride once, giving back everything it took.
    void Encerrar();

    Visao VisaoAtual() const { return m_Visao; }
    void SetVisaoAtual(Visao visao) { m_Visao = visao; }
    /// Chase, far chase, first person, and round again.
    void TrocarCamera();

    const Ref<JetSki>& Jet() const { return m_Jet; }
    const Ref<Camera>& Cam() const { return m_Cam; }
    float Entrada() const { return m_Entrada; }
    bool Encerrado() const { return m_Encerrado; }
    const std::array<float, 6>& Pesos() const { return m_Pesos; }
    float Curva() const { return m_Curva; }
    const Mola& Inclina() const { return m_Inclina; }
    float Enquadrar() const { return m_Enquadrar; }
    float OlharGuinada() const { return m_OlharGuinada; }
    float OlharArfagem() const { return m_OlharArfagem; }

    /// A place beside the jet to stand on, and the heading that faces it.
    bool LugarParaDescer(Vec3& onde, float& rumo, bool avisar);
    /// The blend of the six clips for this frame.
    void AtualizarClipes(float dt);
    /// Places and poses him on the seat for this frame.
    void SegurarNoAssento();
    void PosicionarCamera(float dt);

    /// Two-bone reach for an arm or a leg.
    static void Braco(const Ref<Transform>& ombro, const Ref<Transform>& cotovelo, const Ref<Transform>& mao, Vec3 alvo,
                      Vec3 polo);
    /// The fingertip of a finger from its middle and last bones.
    static Vec3 PontaDoDedo(const Ref<Transform>& meio, const Ref<Transform>& distal);
    /// The grip's radius `t` metres in from its outer end.
    static float RaioDaManopla(float t) { return JetSki::RaioDaManopla(t); }

    /// The input to the jet, the clips and the actions, with every frame's updates.
    void NoQuadro();
    /// The seat hold and the camera, after them.
    void DepoisDoQuadro();

    void onUpdate() { NoQuadro(); }
    void onLateUpdate() { DepoisDoQuadro(); }
    void onDestroy();

private:
    using Dedos = std::array<Ref<Transform>, 15>;

    void TravarPersonagem();
    void LigarControles();
    void LerComando(float& guidao, float& acelerador, float& freio);
    void OferecerAcoes();
    void Tentar(const std::function<void()>& passo);

    // The pose.
    void LigarPose();
    static Asset<AnimationClip> Clipe(const char* caminho);
    void PegarManopla(const Ref<Transform>& ombro, const Ref<Transform>& cotovelo, const Ref<Transform>& mao,
                      const Dedos& dedos, const Ref<Transform>& ponta, const Ref<Transform>& fimDaManopla, Vec3 polo,
                      const JetSki& jet, float peso);
    void Enrolar(const Dedos& dedos, int dedo, Vec3 p0, Vec3 dentro, float sentido, bool soTirarDeDentro, float peso);
    void ApoiarPe(const Ref<Transform>& coxa, const Ref<Transform>& joelho, const Ref<Transform>& pe,
                  const Ref<Transform>& dedos, Vec3 tornozelo, Vec3 frente, Vec3 cima, Vec3 polo, float peso);

    // The camera.
    void LigarCamera();
    void NosOlhos(float dt, const KelsaPersonagem::AjusteDaPrimeiraPessoa& ajuste);
    void Olhar(const KelsaPersonagem::AjusteDaPrimeiraPessoa& ajuste);
    bool EmCimaDaInterface(Vec2 naTela) const;
    float EnquadrarMaos(Vec3 olhos, Quat rumo, const KelsaPersonagem::AjusteDaPrimeiraPessoa& ajuste) const;
    static float AbaixoDaBorda(Vec3 mao, Vec3 olhos, Quat rumo, float limite);
    void EsconderCabeca(bool sim, const KelsaPersonagem::AjusteDaPrimeiraPessoa& ajuste);

    static inline Static<Ref<PilotoDoJet>> s_Atual;
    static inline Static<Visao> s_UltimaDeFora{Visao::Normal};
    static inline Static<std::array<Asset<AnimationClip>, 6>> s_Clipes;

    Ref<JetSki> m_Jet;
    Ref<SceneObject> m_Jogador;
    Ref<onfoot::CharacterMotor> m_Loc;
    Ref<onfoot::CharacterControls> m_Handler;
    bool m_DevolverHandler = true;
    bool m_Gravidade = true;
    /// The motor has one collision flag for both directions; both are kept as the ride found them.
    bool m_ColisaoH = true, m_ColisaoV = true;
    Transient<std::vector<std::pair<Ref<Collider>, Ref<Collider>>>> m_Ignorados;

    Ref<Animator> m_Anim;
    Transient<std::shared_ptr<ClipMixer>> m_Grafo, m_Mistura;
    float m_Curva = 0;
    float m_Peso = 0;
    float m_FreioSuave = 0;
    float m_NoAr = 0;
    float m_Tempo = 0;
    Mola m_Inclina, m_Lado, m_Agacha;
    std::array<float, 6> m_Pesos{1, 0, 0, 0, 0, 0};
    Ref<Transform> m_Coluna, m_Pescoco, m_DedosDoPeE, m_DedosDoPeD;
    Dedos m_DedosDaMaoE, m_DedosDaMaoD;
    Ref<Transform> m_Quadril, m_OmbroE, m_CotoveloE, m_MaoE, m_OmbroD, m_CotoveloD, m_MaoD, m_CoxaE, m_JoelhoE, m_PeE,
        m_CoxaD, m_JoelhoD, m_PeD;

    Ref<Camera> m_Cam;
    /// The main camera silenced and its listener taken, as every view that borrows them.
    KelsaCelular::VistaEmprestada m_Vista;
    Vec3 m_CamVel;
    float m_RolagemDaCamera = 0;
    float m_Rumo = 0;
    Visao m_Visao = Visao::Normal;
    bool m_LigadaAntes = false;
    bool m_Saltar = true;
    bool m_PescocoEscondido = false;
    Vec3 m_EscalaDoPescoco{1, 1, 1};
    Ref<Transform> m_Cabeca;
    Vec3 m_CabecaNoPescoco;
    bool m_CabecaMedida = false;
    Transient<KelsaPersonagem::CorteDoCorpo> m_Corte;
    float m_OlharGuinada = 0;
    float m_OlharArfagem = 0;
    float m_UltimoOlhar = -10;
    float m_Enquadrar = -1;
    int m_DedoDoOlhar = -1;
    Vec2 m_UltimaPosicaoDoDedo;

    /// The touch controls cut down, each change recorded for the giving back.
    KelsaControles::TomadaDaTela m_Tomada;

    float m_Entrada = 0;
    Vec3 m_DePos;
    Quat m_DeRot;
    bool m_Encerrado = false;
    Callback<> m_AcaoSoltar, m_AcaoPrender, m_AcaoDescer;
    /// Owns the get-off offer, so that the banner holds it beside the rider's own.
    Ref<SceneObject> m_DonoDoDescer;
    float m_ProximaPergunta = 0;
    JetSki::Fase m_FaseDaPergunta = JetSki::Fase::NaCarretinha;
    bool m_PerguntouAlguma = false;
    std::optional<std::string> m_PorqueSolta, m_PorquePrende;
    bool m_PodeDescer = false;
    std::vector<Vec3> m_Lados;
};

} // namespace KelsaJet
