#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/GestoDoCapacete.h"
#include "game/hud/TelasPorCima.h"

namespace engine {
class Animator;
class Button;
class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace engine

namespace onfoot {
class CharacterIk;
class CharacterMotor;
} // namespace onfoot

namespace KelsaBikeIntegration {
class BorrachaoEmMovimento;
class LqmBikeDriveSource;
class RLDaMoto;
class TomboDaMoto;
} // namespace KelsaBikeIntegration

namespace KelsaEmotes {
class TocadorDeEmote;
}

namespace KelsaPersonagem {

class Balaclava;
class PecasDoCapacete;
class PoseDoCapacete;
class PoseGravadaDoCapacete;

/// The player's helmet: owns its object, knows whether it is worn, and runs every gesture that touches the head (the
/// helmet with both hands, a visor, chin bar or goggles with the left, the cap with the right, the balaclava). Other
/// systems only read its static queries and call its static requests.
class Capacete : public Behaviour {
public:
    /// After the rider's pose, levers, tricks and key; before the balaclava, first person and the HUD.
    static constexpr int kOrder = 15260;

    enum class Parte { Viseira, Queixeira, Oculos };
    enum class Acao : int32_t { Nada, Por, Tirar, Peca, BalaclavaPor, BalaclavaTirar, BoneTirar, BonePor };

    using LqmBikeDriveSource = KelsaBikeIntegration::LqmBikeDriveSource;

    static constexpr const char* k_NomeDoObjeto = "Capacete (por e tirar)";
    static constexpr const char* k_CaminhoDaPose = "Capacete/PoseDoCapacete";
    static constexpr float k_SaidaDoAborto = 0.15f;
    static constexpr float k_TempoDoAviso = 1.8f;
    static constexpr float k_VelocidadeMaximaNaMoto = 1.5f;

    // The helmet gesture's timeline, in seconds since it started.
    static constexpr float k_DuracaoPor = 1.66f;
    static constexpr float k_AparecePor = 0.32f;
    static constexpr float k_EncaixaPor = 1.18f;
    static constexpr float k_DuracaoTirar = 1.8f;
    static constexpr float k_SaiTirar = 0.62f;
    static constexpr float k_SomeTirar = 1.4f;
    static constexpr float k_GestoIda = 0.38f;
    static constexpr float k_GestoDisparo = 0.44f;
    static constexpr float k_GestoFimDoAperto = 0.5f;
    static constexpr float k_GestoVolta = 0.36f;
    static constexpr float k_GestoClique = 0.08f;
    static constexpr float k_QuadroDoGesto = 0.73f;

    // The cap's.
    static constexpr float k_DuracaoBoneTirar = 1.15f;
    static constexpr float k_DuracaoBonePor = 1.2f;
    static constexpr float k_PegaBone = 0.38f;
    static constexpr float k_SomeBone = 0.86f;
    static constexpr float k_ApareceBone = 0.30f;
    static constexpr float k_EncaixaBone = 0.80f;
    static constexpr std::array<float, 4> k_TemposBoneTirar{0.38f, 0.52f, 0.68f, 0.86f};
    static constexpr std::array<float, 4> k_TemposBonePor{0.30f, 0.46f, 0.62f, 0.80f};

    // The balaclava's.
    static constexpr float k_DuracaoBalaclavaPor = 1.7f;
    static constexpr float k_DuracaoBalaclavaTirar = 1.85f;
    static constexpr float k_EnroladoDaBochecha = 7.0f / 19.0f;

    // Limits of the hands.
    static constexpr float k_DobraMaximaDoPunho = 45;
    static constexpr float k_PunhoNatural = 50;
    static constexpr float k_CotoveloAbaixo = 0.03f;

    // The helmet object's fallbacks.
    static constexpr Color k_Cor{0.55f, 0.08f, 0.08f, 1};
    static constexpr Vec2 k_NaCabeca{0.09f, 0.015f};

    // The buttons.
    static constexpr const char* k_NomeDoBotao = "Botao CAPACETE";
    static constexpr std::array<const char*, 3> NomesDosBotoesDasPecas{"Botao VISEIRA", "Botao QUEIXEIRA",
                                                                       "Botao OCULOS"};

    // The helmet's path between the chest and the head: offsets from the seat along the body's up and forward axes, in
    // body-scale units, and when each is reached.
    static constexpr std::array<Vec2, 5> k_Nos{Vec2{-0.47f, 0.285f}, Vec2{-0.17f, 0.325f}, Vec2{0.25f, 0.185f},
                                               Vec2{0.21f, 0.025f}, Vec2{0, 0}};
    static constexpr std::array<float, 5> k_TemposPor{0.32f, 0.60f, 0.84f, 0.98f, 1.18f};
    static constexpr std::array<float, 5> k_InclinaPor{20, 10, 0, 0, 0};
    static constexpr std::array<float, 5> k_TemposTirar{0.62f, 0.80f, 0.96f, 1.16f, 1.40f};
    static constexpr std::array<float, 5> k_InclinaTirar{0, 0, 0, 10, 20};

    // ---- What other systems read and ask (all false, zero or nothing without the service)

    /// The helmet is worn: set when a put-on is accepted, cleared when a take-off is.
    static bool Posto();
    /// An action is running.
    static bool Ocupado();
    /// The running action is a part's.
    static bool Gesticulando();
    /// The cap is off the head, or covered by the helmet.
    static bool BoneFora();
    /// The helmet is on the head or passing over it, from the top of its path down onto the head until it is back
    /// there: what a hat modelled on the skin hides under.
    static bool CobreACabeca();
    static bool AnimandoEm(const Ref<Animator>& animador);
    /// 0..1: how busy that hand (0 left, 1 right) of that rider is with the helmet.
    static float PesoDaMao(Ref<Animator> piloto, int mao);
    static bool ParteAberta(Parte parte);
    /// The shell of the helmet on his head, in the world: false, with a zero centre and radius, while none is worn.
    static bool CascoNaCabeca(Vec3& centro, float& raio);
    static std::shared_ptr<PoseGravadaDoCapacete> GravadaDoJogador();
    /// The running action, `Nada` when idle.
    static Acao AcaoAtual();
    static std::string_view NomeDaAcao(Acao acao);
    /// The helmet object sits on the head bone.
    static bool NaCabeca();
    /// Whether the helmet has that part, and whether it is open; false without parts.
    static bool TemParte(Parte parte);
    /// A cap is worn and sits on his head.
    static bool BoneNaCabecaDoJogador();
    static Ref<Capacete> Instancia();

    /// Puts the helmet on when it is off and takes it off when it is on.
    static void Alternar();
    static void AlternarParte(Parte parte);
    /// False without the helmet or the balaclava service.
    static bool AlternarBalaclava();
    /// Without a gesture: a work uniform goes on.
    static void TirarTudoNaHora(std::string_view motivo);
    /// For scripts: worn or not at once, with no refusal and no gesture; a running action ends first.
    static void DefinirNaHora(bool posto);

    static void Reiniciar();
    static void EsvaziarMalhasDoBone();
    static void Boot();
    static void Garantir();

    void onCreate();
    void onDestroy();
    void onUpdate();
    void onLateUpdate();

    // ---- The service (public for the tests' fixtures)

    void Pedir(bool por);
    void PedirGesto(Parte parte);
    void PedirBalaclava(bool por, Balaclava& b);
    void Abortar(std::string_view motivo, bool agora);
    void Terminar();
    void ProximaDaFila();
    float Tau(float agora) const;
    float Fade(float agora) const;
    struct PesosAgora {
        float Braco = 0, Contato = 0, Dedos = 0, Tau = 0;
    };
    PesosAgora Pesos(float agora) const;
    bool PegarOAnimador();

    // Refusals and interruptions.
    std::optional<std::string> PorQueNaoPode(std::string_view mexerEm);
    std::optional<std::string> PorQueNaoPodeGesto(Parte parte, bool& trocarNaHora);
    bool Travou(std::string& motivo);
    static Ref<LqmBikeDriveSource> MotoMontada();

    // The helmet object.
    void GarantirObjeto();
    void Refazer();
    void Mostrar(bool sim);
    void ColocarNaCabeca(bool naCabeca);
    void PoseDeEncaixe(Vec3& posicao, Quat& rotacao, Vec3& escala) const;
    Mat4 MatrizDaCabeca() const;
    float Escala() const;
    float MeiaLarguraDoCapacete() const;
    Ref<Transform> Objeto() const { return m_Objeto.Objeto; }
    bool EhCubo() const { return m_Objeto.EhCubo; }

    // The gestures.
    void ComecarCapacete(bool por);
    void AtualizarPorTirar();
    void AtualizarGesto();
    void NoCaminho(float tau, bool tirando);
    void ComecarBone(bool por);
    void AtualizarBone();
    bool BoneNaCabeca() const;
    static Ref<SkinnedMeshRenderer> PeleDoBone();
    void ComecarBalaclava(bool por, Balaclava& b);
    void AtualizarBalaclava();

    // The hands.
    Mat4 MatrizDoCapacete() const;
    void MedirOCapacete();
    Vec3 NoCapacete(Vec3 p) const;
    Vec3 DirecaoNoCapacete(Vec3 d) const;
    void GuardarBase();
    void MaosNoCapacete(float contato, float soltando, float paraTras);
    void PontoEDirecoes(float t, Vec3& ponto, Vec3& aprox, Vec3& dedos, Vec3& palma) const;
    void IndicadorNaPeca(float t, float braco, float dedos);
    void MaoNatural(int lado, Vec3 ponto, Quat rotacao, Vec3 poloDesejado, float contato, float volta);
    static Vec3 PoloNatural(const Transform& corpo, float escala, Vec3 meio, Vec3 ombro, Vec3 pulso, float la, float lb,
                            Vec3 desejado, float lado);
    void CaminhoDoBone(float tau, bool tirando, const Mat4& cabeca, Vec3& palma, Quat& rotacao, float& noPeito) const;
    bool PrepararBoneNaMao(SkinnedMeshRenderer& pele);
    void PosarBalaclava(Balaclava& b, const Mat4& cabeca, bool tirando, bool abortado, float tau, float fade);
    void MaosNaBalaclava(Balaclava& b, const Mat4& cabeca, float enrolado, float contato, float soltando);

    // Buttons, key and shadows.
    static bool TeclaN();
    static bool CelularAberto();
    /// The pause, the workshop, the wardrobe or another screen covers him: N would change him unseen.
    bool TelaPorCima();
    void AtualizarBotao();
    void AcharBotao();
    static void AoTocar();
    static void AoTocarNaPeca(Parte parte);
    void AtualizarSombras();
    bool PassaPelaLenteDaMoto() const;

    // The gesture's curves, as functions of the action's time.
    static void PesosPorTirar(float t, bool tirando, float& braco, float& contato, float& soltando, float& tClip);
    static float DedosParaTras(float t, bool tirando);
    static void Caminho(float tau, bool tirando, Vec2& p, float& inclinacao);
    static void PesosDoGesto(float t, float fim, float& p, float& dedos);
    static float FolgaDoGesto(float t, float fim, bool clique);
    static float MisturaDoIndicador(float t, float fim, bool clique);
    static void PesosDoBone(float t, bool tirando, float& braco, float& contato, float& soltando, float& tClip);
    struct CurvasDaBalaclava {
        float Braco = 0, Contato = 0, Soltando = 0, TempoDoClipe = 0, Enrolado = 0;
        bool Visivel = false;
    };
    static CurvasDaBalaclava PesosDaBalaclava(float t, bool tirando);

private:
    static void AoCarregar(Scene cena, LoadMode modo);
    static bool Animando(Acao acao);
    static bool DeBone(Acao acao) { return acao == Acao::BoneTirar || acao == Acao::BonePor; }
    static bool DeBalaclava(Acao acao) { return acao == Acao::BalaclavaPor || acao == Acao::BalaclavaTirar; }
    void Avisar(std::string_view texto) const;
    void Comecar(Acao acao);
    void PorOuTirarNaHora(bool por);
    void AoMudarOCatalogo();

    // Refusals' helpers.
    void CachesDaMoto(const Ref<LqmBikeDriveSource>& moto, bool procurar);
    void GuardarDoPersonagem(const Ref<SceneObject>& jogador, const Ref<onfoot::CharacterMotor>& locomocao);
    bool MaosOcupadas(const Ref<Animator>& animador) const;
    bool CabecaEscondida() const;
    bool NoVeiculo() const;
    bool MontandoNumaMoto() const;
    static bool CaindoDaMoto(const Ref<SceneObject>& jogador);

    void SoltarBoneNaMao();

    struct Estado {
        bool Posto = false;
        bool NaCabeca = false;
        Acao Atual = Acao::Nada;
        float Inicio = 0;
        float AbortadoEm = math::kNaN;
        float TauDoAborto = 0;
        Ref<LqmBikeDriveSource> MotoDaAcao;
        std::vector<Capacete::Acao> Fila;
        bool BoneFora = false;
        bool Refazer = false;
    } m_Estado;

    struct ObjetoDoCapacete {
        Ref<Transform> Objeto;
        Ref<PecasDoCapacete> Pecas;
        std::vector<Ref<Renderer>> Pinturas;
        bool EhCubo = false;
        Vec3 EscalaSolta = Vec3::one();
    } m_Objeto;

    Asset<PoseDoCapacete> m_Pose;
    std::shared_ptr<PoseGravadaDoCapacete> m_Gravada;
    Ref<Animator> m_Animador;
    Ref<SceneObject> m_Jogador;
    Ref<onfoot::CharacterIk> m_Ik;

    struct Recusas {
        Ref<onfoot::CharacterMotor> Locomocao;
        Ref<KelsaEmotes::TocadorDeEmote> Emote;
        Ref<LqmBikeDriveSource> MotoDosCaches;
        Ref<KelsaBikeIntegration::RLDaMoto> Rl;
        Ref<KelsaBikeIntegration::TomboDaMoto> Tombo;
        Ref<KelsaBikeIntegration::BorrachaoEmMovimento> Borrachao;
    } m_Recusas;

    struct Botoes {
        Ref<SceneObject> Botao;
        std::array<Ref<SceneObject>, 3> DasPecas;
        float ProximaProcura = 0;
        int32_t Procuras = 0;
        bool AvisouSemBotao = false;
        KelsaHud::TelasPorCima Telas;
    } m_Botoes;

    /// The part gesture, set when it starts.
    struct GestoDaPeca {
        Parte DoBotao = Parte::Viseira;
        Parte DaMao = Parte::Viseira;
        bool Abrindo = false, Disparou = false, DoisTempos = false, Clique = false;
        float TauFim = 0, TauC = 0;
        Vec3 PontoDob, Trava;
        // Where and how the index meets the part, in helmet space.
        float Alcance = 1;
        bool NaCasca = false;
        Vec3 AproxAbrir, DedosAbrir, AproxFechar, DedosFechar;
    } m_Gesto;

    /// The hands: the helmet's frame this frame, the recorded arms' bases and each side's bend memory.
    struct Maos {
        Mat4 Mcap = Mat4::identity();
        Vec3 CapPos;
        Quat CapRot;
        float CapEscala = 1;
        BaseDosBracos Base;
    } m_Maos;

    struct Bone {
        Ref<SceneObject> NaMao;
        Ref<MeshRenderer> Renderer;
        /// The cap whose copy it wears.
        Ref<SkinnedMeshRenderer> Pele;
        Vec3 PegaNaCabeca;
        Mat4 NaPega = Mat4::identity();
        bool Preso = false;
    } m_Bone;

    /// Scratch for the head matrix's walk.
    mutable std::array<Transform*, 8> m_CaminhoDaCabeca{};
};

} // namespace KelsaPersonagem
