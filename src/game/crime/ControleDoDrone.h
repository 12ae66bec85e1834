#pragma once

#include "engine/Prelude.h"
#include "game/controls/TomadaDaTela.h"
#include "game/phone/photo/VistaEmprestada.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Collider;
class Renderer;
class SoundClip;
class SoundSource;
} // namespace engine

namespace onfoot {
class CharacterControls;
class CharacterMotor;
} // namespace onfoot

namespace engine {
class Animator;
class Material;
} // namespace engine

namespace KelsaDrone {

class ModeloDoDrone;
class TelaDoDrone;

/// One drone flight, on the object "Drone em voo" that lives only while it runs: take-off in front of the player,
/// a kinematic flight under the stick or the keys within a ceiling and the signal's range, its own camera and
/// screen, and an end by landing, by crashing (the drone is lost) or cut short. However it ends, the camera,
/// screens, touch controls and character come back.
class ControleDoDrone : public Behaviour {
public:
    static constexpr int kOrder = 32600; // After the HUD applier: poses and the camera follow the frame's.

    enum class Fase : int32_t { Decolando = 0, Voando = 1, Pousando = 2, Caido = 3 };

    static Ref<ControleDoDrone> Atual() { return *s_Atual; }

    static constexpr float VelocidadeMaxima = 13;
    static constexpr float Subida = 4.5f;
    static constexpr float GiroMaximo = 95;
    static constexpr float AceleracaoH = 9;
    static constexpr float AceleracaoV = 8;
    static constexpr float AlturaMaxima = 120;
    static constexpr float Raio = 0.3f;
    static constexpr float SinalCheioAte = 350;
    static constexpr float AlcanceDoSinal = 750;
    static constexpr float PousoSeguro = 1.6f;
    static constexpr float InclinacaoDoGimbal = 32;

    /// Every layer but 1, 5, 8, 11, 25, 28 and 29.
    static constexpr LayerMask Mascara = static_cast<LayerMask>(0xCDFFF6DDu);
    /// The player character's layers, 30 and 31.
    static constexpr LayerMask CamadasDoPersonagem = static_cast<LayerMask>(0xC0000000u);
    /// The tag of the town's invisible edge fence, which holds the drone back rather than crashing it.
    static constexpr std::string_view TagDaBorda = "Invisivel";

    /// Registers the start-up hook.
    static void Instalar();
    static void NoBoot();
    /// Why a flight may not start now: none when it may, empty for a refusal without a message.
    static std::optional<std::string> PorQueNaoVoa();
    /// Starts a flight unless one runs or it may not; a refusal with a reason is shown with the error sound.
    static bool Iniciar();

    bool Comecar();
    /// Ends the flight once; `bateu` after a crash.
    void Encerrar(bool bateu);
    /// The hunt took a key: the chime and the count on the screen.
    void ChavePega(int pegas);

    Fase FaseAtual() const { return m_Fase; }
    const Ref<ModeloDoDrone>& Modelo() const { return m_Modelo; }
    Vec3 Velocidade() const { return m_Vel; }
    Vec3 Origem() const { return m_Origem; }
    float Rumo() const { return m_Rumo; }
    float TempoDeVoo() const { return m_TempoDeVoo; }
    bool Terceira() const { return m_Terceira; }
    const Ref<Camera>& Cam() const { return m_Cam; }
    /// The screen's landing button: lands while flying, or calls the landing off.
    void AlternarPouso();

    void onUpdate();
    void onLateUpdate();
    void onEnable();
    void onDisable();
    void onDestroy();

private:
    // The flight itself.
    void LigarSom();
    void LerComando(Vec2& analogico, float& sobe, float& desce);
    void CancelarPouso();
    void AvisarLimite(std::string_view texto);
    /// False once the move has ended or crashed the flight.
    bool Mover(Vec3 passo);
    void AtualizarSom(float sobe, float desce, Vec2 analogico);
    bool DoProprioDrone(const Collider* colisor) const;
    static bool NaBordaDoMapa(const Collider* colisor);
    /// At the map's edge: the drone keeps to this side of it, sliding along, and a push against it is told.
    void Conter(Vec3 normal);
    void Pousou();
    void Bater(Vec3 normal, const Ref<Collider>& colisor);
    void Tocar2D(const Asset<SoundClip>& clip, float volume);
    void Tentar(const std::function<void()>& passo);
    void Avisar(std::string_view texto, float segundos);
    LayerMask MascaraDoMovimento() const;

    // The view and the controls taken over, and given back.
    void LigarCamera();
    void Posicionar(float dt);
    void LigarControles();
    void EsconderCanvases(bool esconder);
    /// The gimbal camera hangs under the body: around its draws alone the drone's own parts are switched off.
    void AntesDaCamera(Camera& camera);
    void DepoisDaCamera(Camera& camera);
    void AcenderProprios();
    /// The ending's restoring steps, each run on its own: camera, listener, drone camera, then the canvases and
    /// the recorded active states one a step.
    std::vector<std::function<void()>> PassosDeDevolver();

    // The pilot standing with the remote.
    void TravarPersonagem();
    void SegurarPersonagem();
    /// Gives his input and gameplay controls back.
    void SoltarPersonagem();
    Ref<SceneObject> CriarControle(const Ref<Transform>& raiz);
    static void Bloco(const Ref<Transform>& pai, bool caixa, const Asset<Material>& material, Vec3 pos, Vec3 escala,
                      Vec3 giro);
    static void Braco(const Ref<Transform>& ombro, const Ref<Transform>& cotovelo, const Ref<Transform>& mao, Vec3 alvo,
                      Vec3 polo);

    static inline Static<Ref<ControleDoDrone>> s_Atual;
    static inline Static<Ref<TelaDoDrone>> s_Tela;

    Fase m_Fase = Fase::Decolando;
    Ref<ModeloDoDrone> m_Modelo;
    std::vector<Ref<Renderer>> m_Proprios;
    std::vector<Ref<Renderer>> m_Apagados;
    Vec3 m_Vel;
    Vec3 m_Origem;
    float m_Rumo = 0;
    float m_Inclina = 0;
    float m_Rola = 0;
    float m_Desde = 0;
    float m_TempoDeVoo = 0;
    float m_ProximoAvisoDoLimite = 0;

    bool m_Terceira = false;
    Ref<Camera> m_Cam;
    /// The main camera blanked and its listener, as every view borrowing them, so that the last to give them back
    /// restores them.
    KelsaCelular::VistaEmprestada m_Vista;

    Ref<SoundSource> m_Motor;
    Ref<SoundSource> m_Chiado;
    Ref<TelaDoDrone> m_Tela;

    /// The touch controls cut down to the stick and the two buttons, and the other screens hidden.
    KelsaControles::TomadaDaTela m_Tomada;

    Ref<SceneObject> m_Jogador;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<onfoot::CharacterControls> m_Handler;
    bool m_DevolverHandler = true;
    Vec3 m_Fixo;
    Quat m_GiroFixo;
    Ref<Animator> m_Animador;
    Ref<Transform> m_OmbroE, m_CotoveloE, m_MaoE, m_OmbroD, m_CotoveloD, m_MaoD, m_Pescoco, m_Cabeca;
    /// The holding pose's weight, 0 to 1 in 0.4 s.
    float m_Pose = 0;
    /// The remote in his hands.
    Ref<SceneObject> m_Controle;

    bool m_Encerrado = false;
    bool m_Descarregando = false;
};

} // namespace KelsaDrone
