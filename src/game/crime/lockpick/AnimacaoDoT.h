#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"
#include "game/crime/lockpick/MaoNoCilindro.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Animator;
}

namespace KelsaXJ6 {

class ModeloDoT;

/// Animates the lock-pick T with the player's arms, hands, fingers, torso and head while he breaks an ignition with
/// it: carried in the right hand, seated in the cylinder, slapped once a judged tap, turned a quarter turn. It decides
/// nothing; the mission tells it what happened. A T it turned stays in the ignition and follows the bike.
class AnimacaoDoT : public Behaviour {
public:
    /// After the animation, the riding, the HUD and the prompts; before the close-up camera frames the T.
    static constexpr int kOrder = 32400;

    enum class Etapa : int32_t { Nada, NaMao, Encaixando, Batendo, Girando };

    static constexpr float k_Encaixe = 0.7f;
    static constexpr float k_Pegar = 0.35f;
    static constexpr float k_Queda = 0.08f;
    static constexpr float k_Contato = 0.05f;
    static constexpr float k_Volta = 0.30f;
    static constexpr float k_IrABarra = 0.25f;
    static constexpr float k_Giro = 0.45f;
    static constexpr float k_Soltar = 0.25f;
    static constexpr float k_PorAcerto = 0.004f;
    static constexpr float k_FundoInicial = 0.012f;
    static constexpr float k_NaBarra = 0.052f;
    static constexpr float k_MaoNaHaste = 0.15f;
    static constexpr float k_PalmaErguida = 0.13f;
    static constexpr float k_Estendido = 35;
    static constexpr float k_Torto = 0.05f;
    static constexpr float k_Alcance = 0.85f;
    static constexpr float k_ChegarMais = 0.22f;
    static constexpr float k_PassoMaximo = 0.55f;

    /// Finger bends in degrees, knuckle first: round the stem, round the bar, and the open slapping hand.
    static constexpr Vec3 k_Haste{78, 62, 40};
    static constexpr Vec3 k_Barra{80, 64, 40};
    static constexpr Vec3 k_Palma{10, 12, 6};

    /// Thumb, index, middle, ring and little finger, three bones each from the knuckle out.
    using OssosDosDedos = std::array<Ref<Transform>, 15>;

    /// One arm of the player.
    struct Braco {
        Ref<Transform> ombro, cotovelo, mao;
        OssosDosDedos dedos;
        bool direita = false;
        Vec3 cotoveloAntes;
        bool temCotovelo = false;
        float comprimento = 0;
        float Esticado = 0;
    };

    /// A T left in an ignition, in the space of what it follows.
    struct Deixado {
        Ref<ModeloDoT> T;
        Ref<Transform> Seguir;
        Vec3 Pos;
        Quat Giro;
    };

    struct PoseDoT {
        Vec3 pos;
        Quat rot;
    };

    /// The whole target of one hand.
    struct Pegada {
        Vec3 pulso;
        Vec3 dedos;
        Vec3 palma;
        Vec3 contato;
        Vec3 curva;
        Vec3 p0, p1, p2;
        bool martelo = false;
        bool envolve = false;
        Vec3 eixo;
        float raio = 0;
    };

    static Ref<AnimacaoDoT> Instancia();
    /// Creates "T da micha" when there is none.
    static Ref<AnimacaoDoT> Garantir();

    Etapa Agora = Etapa::Nada;
    /// Metres between the right palm's base and the contact point at the last impact; -1 before one.
    float ErroDoUltimoImpacto = -1;
    /// Degrees the T has been turned, 0..90.
    float Girado = 0;

    /// Puts the T in the right hand of the player.
    void Carregar(Ref<SceneObject> jogador);
    /// Starts seating the T in the cylinder whose axis `eixo` points out of the lock at `ignicao`; the seated T follows
    /// `seguir`. `lugarDoCorpo`, when given, is where the body should stand.
    void Encaixar(Ref<SceneObject> jogador, Ref<Transform> seguir, Vec3 ignicao, Vec3 eixo, Vec3 frenteDaMoto,
                  std::optional<Vec3> lugarDoCorpo);
    /// Seated, and taps are taken.
    bool Pronto() const;
    /// One judged tap.
    void Bater(bool certo);
    /// The quarter turn; `fim` comes once, when it is complete, or at once when the T is not seated.
    void Girar(std::function<void()> fim);
    /// Takes the T in play away; Ts left in ignitions stay.
    void Guardar();

    Ref<ModeloDoT> Modelo() const { return m_T; }
    float Fundo() const { return m_Fundo; }
    Vec3 Ignicao() const;
    int Deixados() const { return int(m_Deixados.size()); }
    float EsticadoEsquerdo() const { return m_E.mao ? m_E.Esticado : 0; }
    float EsticadoDireito() const { return m_D.mao ? m_D.Esticado : 0; }
    /// The palm's height after the last tap at a time: 1 raised, 0 on the head.
    float AlturaDaPalma(float agora) const;
    /// Degrees of wobble after a wrong impact.
    float Balanco() const;
    /// The T's pose in the cylinder, with the seated axis and bar direction.
    PoseDoT PoseNoMiolo(float balanco, Vec3& eixo, Vec3& barra) const;

    void onCreate();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

    // The hand's grips, built from the T's pose.
    bool Eixos(const Ref<Transform>& mao, const OssosDosDedos& dedos, Vec3& f, Vec3& lado) const;
    float Palmo(const Braco& braco) const;
    Vec3 BaseDaPalma(const Braco& braco) const;
    void MedirPalma();
    Pegada Cilindro(const Braco& braco, Vec3 centro, Vec3 eixo, float raio, Vec3 indicador, Vec3 dobras) const;
    Pegada NaHaste(const Braco& braco) const;
    Pegada NaBarraDoLado(const Braco& braco, float x) const;
    Pegada Palmada(const Braco& braco, float altura, Vec3 eixo, Vec3 barra) const;
    static Pegada Misturar(const Pegada& a, const Pegada& b, float s);
    Pegada ArcoPorFora(Pegada g, float s) const;

    // The arms, the body and the head, posed onto the grips.
    Braco NovoBraco(bool direita) const;
    OssosDosDedos Dedos(HumanBone primeiro) const;
    Ref<Transform> Osso(HumanBone osso) const;
    Vec3 CorpoAgora() const;
    Vec3 Frente() const;
    Vec3 Direita() const;
    void PorBraco(Braco& braco, const Pegada& g, float peso);
    static void IK(Transform& ombro, Transform& cotovelo, Transform& mao, Vec3 alvo, Vec3 polo);
    bool CotoveloNoTronco(const Braco& braco) const;
    static void Orientar(const Ref<Transform>& mao, const OssosDosDedos& dedos, Vec3 f, Vec3 n, bool direita,
                         float peso);
    void Corpo(float quanto, const Pegada* a, const Pegada* b);
    void Aproximar(float quanto);
    void Inclinar(float peso);
    void Olhar(float peso);
    /// Refills the T's two capsules from its transform.
    void CapsulasDoT();

    // Read by the grips and the posing.
    Ref<ModeloDoT> m_T;
    Ref<SceneObject> m_Jogador;
    Ref<Animator> m_Anim;
    float m_Escala = 1;
    Braco m_E, m_D;
    Ref<Transform> m_Quadril, m_Coluna, m_Peito, m_PeitoAlto, m_Pescoco, m_Cabeca;
    Ref<Transform> m_Seguir;
    Vec3 m_IgnicaoLocal;
    Vec3 m_EixoLocal;
    Vec3 m_BarraLocal;
    float m_Desde = 0;
    float m_ProntoEm = 0;
    float m_Fundo = 0;
    Vec3 m_PosDeSaida;
    Quat m_GiroDeSaida;
    float m_BateuEm = -10;
    float m_AlturaNoToque = 1;
    float m_TortoDesde = -10;
    float m_AfundouEm = -10;
    bool m_Certo = false;
    bool m_Impactou = true;
    Vec3 m_DoPulsoABase;
    Transient<std::function<void()>> m_AoGirar;
    bool m_Girou = false;
    bool m_EsquerdaNoMais = false;
    Pegada m_DaEsquerda, m_DaDireita;
    bool m_TemDaEsquerda = false, m_TemDaDireita = false;
    Transient<std::vector<Deixado>> m_Deixados;
    std::array<Capsula, 2> m_CapsT{};
    Vec3 m_PassoAlvo;
    Vec3 m_Passo;
    float m_Extra = 0;
    Ref<Transform> m_Modelo;
    Vec3 m_ModeloLocal;
    bool m_Deslocado = false;

private:
    bool Prender(Ref<SceneObject> jogador);
    void GarantirModelo();
    void PoseNaMao(float peso);
    void Encaixando(float t);
    void Batendo(float t);
    void Girando(float t);
    void GuardarPartida();
    void Deixar();
    void AtualizarDeixados();
    void DevolverModelo();
    void ColocarT(const PoseDoT& pose);
};

} // namespace KelsaXJ6
