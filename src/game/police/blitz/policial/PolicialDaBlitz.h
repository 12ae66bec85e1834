#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"

namespace engine {
class AnimationClip;
class Animator;
class ClipMixer;
class Renderer;
class RigidBody;
class SoundClip;
class SoundSource;
struct Contact;
} // namespace engine

namespace KelsaBlitz {

class MoldesDaBlitz;

/// Brings a humanoid body to life as a police officer, driven wholly from code: idle, walk and run clips blended by
/// how he moves plus one action clip his owners play, walking to a spot around obstacles on the ground, gestures
/// written on the arms and head after animation, a push when a vehicle hits him, and hiding far from the camera.
/// Used by the road block, the impound scene and the car wash. See docs/roadblocks.md.
class PolicialDaBlitz : public Behaviour {
public:
    /// After the bike's drive source, so the owners see the vehicles' final pose of the frame.
    static constexpr int kOrder = 15020;
    static constexpr float k_Sumir = 280;

    enum class Papel : int32_t { Abordagem = 0, Radio = 1, Vigia = 2 };
    enum class Modo : int32_t { Parado = 0, Andando = 1, Correndo = 2 };

    using AoAtingir = Callback<Ref<PolicialDaBlitz>, Ref<RigidBody>, float>;

    // Set by the owners at any time

    float QuerPare = 0;
    float QuerRadio = 0;
    float QuerApontar = 0;
    float QuerAceno = 0;
    /// Whom he looks, points and raises his palm at.
    Ref<SceneObject> Olhar;
    /// While standing, turn the body towards `Olhar`.
    bool VirarParaOAlvo = false;
    /// A moving body hit him: the officer, the body and their relative speed.
    AoAtingir AoSerAtingido;
    /// Ground height under a point, from an owner that knows better; not finite means no answer.
    Transient<std::function<float(Vec3)>> ChaoExterno;
    /// With its children, never an obstacle to his walk.
    Ref<SceneObject> IgnorarNoCaminho;
    /// Walk around vehicles too, not only around what stands still.
    bool DesviarDeVeiculos = false;

    void onUpdate();
    void onLateUpdate();
    void onContactBegin(const Contact& contato);
    void onDestroy();

    // Set-up and placing

    void Iniciar(MoldesDaBlitz* moldes, Papel papel, Vec3 posto, float rumo);
    void PorEm(Vec3 lugar, float rumo);
    void PorNoPosto();
    /// `rumoNoFim` NaN takes the post's heading. `aoChegar` is called once, on arrival or on giving up.
    void AndarAte(Vec3 destino, float rumoNoFim, Callback<> aoChegar = {});
    void CorrerAte(Vec3 destino, Callback<> aoChegar = {});
    void VoltarAoPosto();
    void Apitar(const Asset<SoundClip>& clipe);

    // One-off action clip, over the whole body

    bool Acao(const Asset<AnimationClip>& clipe);
    void AcaoEm(float segundos, float peso);
    void TocarAcao(float velocidade, float peso);
    void PesarAcao(float peso);
    void CongelarAcao(float segundos);
    float TempoDaAcao() const;
    void SoltarAcao(float duracao);
    /// The hips in his own frame with `clipe` posed at `segundos`, leaving the visible pose as it was.
    bool MedirAcao(const Asset<AnimationClip>& clipe, float segundos, Vec3& quadrilNaRaiz);

    // Reading

    Papel Funcao() const { return m_Funcao; }
    const Vec3& Posto() const { return m_Posto; }
    float RumoDoPosto() const { return m_RumoDoPosto; }
    void SetRumoDoPosto(float rumo) { m_RumoDoPosto = rumo; }
    bool Andando() const { return m_Modo != Modo::Parado; }
    Modo ModoAtual() const { return m_Modo; }
    bool Montado() const { return m_Montado; }
    /// Mounted, he neither moves nor turns nor gestures: whoever rides him poses him.
    void SetMontado(bool montado);
    Ref<Animator> Animador() const { return m_Anim; }
    const Asset<AnimationClip>& ClipeParado() const { return m_ClipeParado; }
    const Asset<AnimationClip>& ClipeAndando() const { return m_ClipeAndando; }
    bool Escondido() const { return m_Escondido; }
    float VelAndar() const { return m_VelAndar; }
    float VelCorrer() const { return m_VelCorrer; }
    /// Current weights of the stop palm, radio, pointing, waving and looking.
    std::array<float, 5> PesosDosGestos() const { return {m_Pare, m_Radio, m_Apontar, m_Aceno, m_Olhar}; }
    /// Standing at his heading with every gesture where it is wanted and none that follows the clock or a target:
    /// nothing of him would change but the idle clip.
    bool EmRepouso() const;
    /// Writes his pose and gestures now, whether seen or not.
    void PosarAgora();
    /// Blend weights of idle, walk and run before the action is laid over them.
    const std::array<float, 3>& PesosDoAndar() const { return m_Peso; }
    float PesoDaAcao() const { return m_PesoDaAcao; }

private:
    void MontarGrafo(MoldesDaBlitz& moldes);
    void Pesar();
    void Mover(float dt);
    void Ir(Modo modo, Vec3 destino, float rumo, Callback<> aoChegar);
    float Chao(Vec3 p, float reserva);
    void Girar(const Quat& alvo, float grausPorSegundo, float dt);
    void ConferirDistancia();
    void PesarGestos(float dt);
    void Gestos();
    /// Whether the pass would turn any bone: the visibility test costs more than the pass.
    bool TemGesto() const;
    bool Visivel() const;
    static void Mirar(Ref<Transform> osso, Ref<Transform> filho, Vec3 direcao, float peso);
    static void Palma(Ref<Transform> mao, Ref<Transform> medio, Ref<Transform> indicador, Ref<Transform> minimo,
                      bool direita, Vec3 paraOnde, float peso);

    Papel m_Funcao = Papel::Abordagem;
    Vec3 m_Posto{};
    float m_RumoDoPosto = 0;
    Asset<AnimationClip> m_ClipeParado;
    Asset<AnimationClip> m_ClipeAndando;
    int m_LadoDoDesvio = 1;
    bool m_Montado = false;
    Ref<Animator> m_Anim;
    Transient<std::shared_ptr<ClipMixer>> m_Mistura;
    std::array<float, 3> m_Peso{1, 0, 0};
    Asset<AnimationClip> m_ClipeDaAcao;
    float m_PesoDaAcao = 0;
    float m_SoltarAcaoPorSegundo = 0;
    bool m_TemAndar = false;
    bool m_TemCorrer = false;
    float m_VelAndar = 1.4f;
    float m_VelCorrer = 4.6f;
    Modo m_Modo = Modo::Parado;
    Vec3 m_Destino{};
    float m_RumoNoDestino = std::numeric_limits<float>::quiet_NaN();
    float m_DesistirEm = 0;
    Callback<> m_AoChegar;
    Vec3 m_Empurrao{};
    float m_Pare = 0, m_Radio = 0, m_Apontar = 0, m_Aceno = 0, m_Olhar = 0;
    Ref<Transform> m_BracoD, m_AntebracoD, m_MaoD, m_MedioD, m_IndicadorD, m_MinimoD;
    Ref<Transform> m_BracoE, m_AntebracoE, m_MaoE, m_MedioE;
    Ref<Transform> m_Pescoco, m_Cabeca;
    Transient<std::vector<Ref<Renderer>>> m_Renderers;
    bool m_Escondido = false;
    float m_ProximaDistancia = 0;
    float m_AnimarSempreAte = 0;
    Ref<SoundSource> m_Som;
    std::array<RayHit, 6> m_Toques{};
    float m_ProximoChao = 0;
};

} // namespace KelsaBlitz
