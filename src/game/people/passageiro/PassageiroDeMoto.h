#pragma once

#include "engine/Prelude.h"

#include "engine/animation/HumanPose.h"
#include "engine/animation/HumanPoser.h"
#include "engine/math/Rng.h"
#include "engine/physics/Queries.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

#include <array>
#include <optional>
#include <span>

namespace engine {
class AnimationClip;
class Animator;
class ClipMixer;
class Collider;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
struct ManobraDeMoto;
struct MembroDaManobra;
} // namespace KelsaBikeIntegration

namespace KelsaUber {

class CapaceteDoPassageiro;
class ClipesDoPassageiro;
class GarupaDaMoto;

/// A hips path and the end poses of the fall and get-up clips of one skin and avatar.
struct MedidaDaQueda {
    std::array<Vec3, 33> Caminho{};
    Vec3 Fim{};
    Vec3 FrenteNoFimDoLevantar{0, 0, 1};
    /// How far the head lies beyond the hips at the end of the fall, in metres.
    float PontaAlem = 0;
};

/// Where the hips are at the start and end of each climbing clip of one skin and avatar.
struct MedidaDosClipes {
    std::array<Vec3, 16> Inicio{};
    std::array<Vec3, 16> Fim{};
    std::array<Vec3, 16> Frente{};
    std::array<bool, 16> Medido{};
    Vec3 Sentado{};
};

/// A person made in code from a character skin who rides pillion: he waits, walks round to a free side of the bike,
/// puts a helmet on, climbs on, sits and moves with the bike and its tricks, falls and gets up, climbs off and walks
/// away. He can also ride a bike in the rider's seat. The ride-hailing job, the partner and the car wash drive him only
/// through the commands below; none of them touches his pose. See docs/people.md.
class PassageiroDeMoto : public Behaviour {
public:
    /// After the bike, its rider and the hands, pedals and tricks, so he reads their final pose of the frame.
    static constexpr int kOrder = 15300;

    enum class Modo : int32_t {
        Esperando = 0,
        IndoAteAMoto = 1,
        Virando = 2,
        PondoCapacete = 3,
        Subindo = 4,
        Sentado = 5,
        Descendo = 6,
        TirandoCapacete = 7,
        Saindo = 8,
        Parado = 9,
        Caindo = 10,
        Caido = 11,
        Levantando = 12,
        Pilotando = 13,
    };

    using Moto = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;
    using Garupas = std::shared_ptr<GarupaDaMoto>;
    using Dono = KelsaPersonagem::CatalogoDeCapacetes::Dono;

    // The mixer's entries. E is the left side, D the right.
    static constexpr int k_Parado = 0;
    static constexpr int k_Andando = 1;
    static constexpr int k_SubirE = 2;
    static constexpr int k_Sentado = 3;
    static constexpr int k_Freando = 4;
    static constexpr int k_Rapido = 5;
    static constexpr int k_DescerE = 6;
    static constexpr int k_SubirD = 7;
    static constexpr int k_DescerD = 8;
    static constexpr int k_Queda = 9;
    static constexpr int k_Levantar = 10;
    static constexpr int k_Correndo = 11;
    static constexpr int k_SubirPilotoE = 12;
    static constexpr int k_SubirPilotoD = 13;
    static constexpr int k_DescerPilotoE = 14;
    static constexpr int k_DescerPilotoD = 15;
    static constexpr int k_Entradas = 16;

    /// Sideways slack of the climb-off placement.
    static constexpr float k_FolgaDeLado = 0.06f;
    /// Samples along the fall clip: 33 points.
    static constexpr int k_Amostras = 32;
    static constexpr float k_TempoDeitado = 0.9f;
    static constexpr float k_VelocidadeDeSubir = 1.05f;
    static constexpr float k_VelocidadeDeDescer = 1.1f;
    /// The longest turn at the bike, at no urgency.
    static constexpr float k_TetoDoVirar = 2.5f;
    /// Into or out of the rider's seat without the clip.
    static constexpr float k_TempoDoBancoDoPiloto = 0.7f;
    static constexpr float k_TempoDoFimDaSubida = 0.3f;

    /// The entries whose time the climbing, falling and rider's-seat code sets each frame.
    static constexpr bool EhDeTempoNaMao(int entrada) {
        return entrada == k_SubirE || entrada == k_DescerE || entrada == k_SubirD || entrada == k_DescerD ||
               entrada == k_Queda || entrada == k_Levantar || entrada >= k_SubirPilotoE;
    }
    static constexpr bool ComPesNoChao(int entrada) {
        return entrada != k_Sentado && entrada != k_Freando && entrada != k_Rapido && entrada != k_Queda;
    }

    // Creation

    /// Null, with a warning, when the skin finds no body or the clips are missing. `rumo` is in degrees.
    static Ref<PassageiroDeMoto> Criar(const std::string& skin, Vec3 lugar, float rumo);
    /// The size of the player's character, so that passengers match it.
    static float EscalaDoJogador();
    /// Forgets the clip measures and the once-a-run log lines.
    static void ZerarLog();
    /// Once, when the game loads: the caches start empty.
    static void NoBoot();

    // Set by the callers at any time

    /// He puts the helmet on by himself before climbing and takes it off after getting off.
    bool CapaceteAutomatico = true;
    /// 0..1: walks faster, towards a run.
    float Pressa = 0;
    /// 0..1: slides and turns onto the climbing point faster, and turns early to a walk's heading.
    float Urgencia = 0;
    /// What he faces while waiting or standing.
    Ref<Transform> Olhar;
    /// 0..1: wish to wave.
    float QuerAceno = 0;
    /// Whose chosen helmet he wears; none draws one.
    std::optional<Dono> DonoDoCapacete;

    // Commands. One given in a mode where it does not apply is ignored.

    void AcenarPor(float segundos);
    /// Walks to the standing point beside that pillion seat and waits there for `Subir`.
    void IrAteAMoto(Garupas garupa);
    void Subir();
    void DesistirDeSubir();
    void ExecutarPendente();
    /// Side > 0 is right, else left.
    void Descer(int lado);
    /// Pins his root there, to the bike's frame when the seat has one.
    void Prender(Vec3 lugar, Quat giro);
    /// Fades from the pose last shown over that many seconds.
    void Emendar(float segundos);
    /// `rumo` NaN keeps his heading. Queued while he is busy; `aoChegar` is called once, on arrival.
    void AndarAte(Vec3 destino, float rumo, Callback<> aoChegar = {});
    void Desgrudar();
    /// Busy: drops the queued walk only. Otherwise stands still and drops the arrival callback uncalled.
    void Parar();
    /// Takes him off the pillion at once.
    void Arrancar();
    /// Throws him off the pillion; ignored unless he is on it.
    void Cair();
    /// Destroys his root object.
    void Sumir();

    // Immediate orders

    void Teleportar(Vec3 lugar, float rumo);
    /// Puts him on the seat at once; false when he cannot sit there.
    bool SentarNaGarupaNaHora(Garupas garupa);
    void EsquecerAGarupa();
    /// Walks on to that point, whatever he was doing on foot.
    void SeguirPara(Vec3 destino);

    // The rider's seat

    /// Null unless he rides.
    Moto MotoPilotada() const;
    bool NoBancoDoPiloto() const;
    bool SubindoNoPiloto() const;
    /// The side chosen (-1 left, +1 right), with where he must stand and face (degrees) to climb on.
    int PontoDeSubirNoPiloto(Moto moto, int ladoPreferido, Vec3& lugar, float& rumo);
    /// False when refused.
    bool PilotarA(Moto moto, int lado);
    /// Gets off with a motion; `aoSair` is called once he stands.
    void DescerDaPilotagem(Vec3 lugar, float rumo, Callback<> aoSair = {});
    void SairDaPilotagemNaHora(Vec3 lugar, float rumo);

    // Helmet

    bool PorCapacete();
    bool TirarCapacete();
    void GarantirOCapacete();
    /// Builds the helmet again, as it was worn; after a change of the partner's helmet.
    void RefazerOCapacete();
    /// On or off at once.
    void CapaceteNaHora(bool posto);

    // Questions

    /// The side to climb off on.
    int LadoLivreParaDescer(int lado);
    int LadoLivreParaSubir(int lado);
    /// A free point about `distancia` metres away along `longe`.
    Vec3 DestinoLivreParaLonge(Vec3 longe, float distancia);
    /// True when the collider belongs to the bike of his seat.
    bool DaMoto(const Ref<Collider>& colisor) const;

    Modo Atual() const { return m_Atual; }
    void SetAtual(Modo modo) { m_Atual = modo; }
    bool Desceu() const { return m_Desceu; }
    void SetDesceu(bool desceu) { m_Desceu = desceu; }
    bool Caiu() const { return m_Caiu; }
    void SetCaiu(bool caiu) { m_Caiu = caiu; }
    float DistanciaAteAMoto() const { return m_DistanciaAteAMoto; }
    void SetDistanciaAteAMoto(float metros) { m_DistanciaAteAMoto = metros; }

    Ref<Animator> Animador() const { return m_Anim; }
    bool NaGarupa() const { return m_Atual == Modo::Subindo || m_Atual == Modo::Sentado || m_Atual == Modo::Descendo; }
    bool NoPeDaMoto() const {
        return m_Atual == Modo::Virando || m_Atual == Modo::PondoCapacete ||
               (m_Atual == Modo::IndoAteAMoto && m_Chegou);
    }
    bool Subiu() const { return m_Atual == Modo::Sentado; }
    bool NaQueda() const { return m_Atual == Modo::Caindo || m_Atual == Modo::Caido || m_Atual == Modo::Levantando; }
    bool Ocupado() const;
    int Lado() const { return m_Lado; }
    bool ComCapacete() const;
    const std::string& Skin() const { return m_Skin; }
    const Garupas& Garupa() const { return m_Garupa; }
    bool Correndo() const { return m_Correndo; }
    /// Arrived at the end of his walk.
    bool Chegou() const { return m_Chegou; }
    bool MexendoNoCapacete() const;
    /// The mode's name, as the driver shows it.
    static const char* NomeDoModo(Modo modo);

    void onUpdate();
    void onLateUpdate();
    void onPhysicsStep();
    void onDestroy();

    // Inner steps, shared by the passenger's own files and open to the tests.

    // Body and clips
    bool Montar();
    void Ossos();
    void MedirOsClipes();
    void MedirAQueda();
    Vec3 QuadrilEm(int entrada, float tempo);
    Vec3 FrenteDoCorpo() const;
    /// A body-space offset scaled by the body's size and turned by `giro`.
    Vec3 NoMundo(Vec3 noCorpo, Quat giro) const;
    static std::string ChaveDasMedidas(const std::string& skin, const Ref<Animator>& anim);

    // Frame update and climbing
    void VirarPara(Vec3 alvo, float dt);
    void ManterNoChao();
    float PesoDoAndarNoLugar();
    int Virar(float dt);
    void IniciarSubida();
    void Subindo(float dt);
    void Descendo(float dt);
    int AtualizarASubidaDoPiloto(float dt);
    void Misturar(int entrada, float dt);
    /// The clip's length, or 0.6 s without one.
    float DuracaoDe(int entrada) const;
    /// Progress `m_T` of a code-driven motion from `m_Tempo`, and the entry's time.
    void TocarAte(int entrada);

    // Walking
    bool AndarAteAMoto(float dt);
    bool AndarAteOAlvo(float dt);
    /// Towards the path point, or the target once the path point is reached.
    Vec3 RumoDoCaminho(Vec3 posicao) const;
    /// Between the walk and the run, by the hurry.
    float VelocidadeBase() const;
    float Passo(Vec3& posicao, Vec3 direcao, float velocidade, float maiorPasso, float dt);
    void Girar(Quat alvo, float grausPorSegundo, float dt);
    float AlturaDoChao(Vec3 posicao, float dt);
    float Chao(Vec3 ponto, float seNada);
    Vec3 Desviar(Vec3 posicao, Vec3 direcao, float distanciaAoAlvo);
    bool Livre(Vec3 posicao, Vec3 direcao, float alcance);
    Vec3 LongeDasParedes(Vec3 posicao, Vec3 direcao, float distanciaAoAlvo);
    bool LugarLivre(Vec3 noChao);
    bool PontoDeSubir(int lado, Vec3& raiz, Vec3& corpo);
    bool PontoDeSubir(Vec3& raiz, Vec3& corpo) { return PontoDeSubir(m_Lado, raiz, corpo); }
    Vec3 PousoDaDescida(int lado);
    float LivreDe(Vec3 posicao, Vec3 direcao, std::optional<Vec3> ponto, float folga);
    bool PilotoPronto() const;
    void AjustarORitmoDoAndar();
    float PesoDosPesNoChao() const;
    void PesNoChao(float dt, float peso, bool podeBaixarOQuadril);
    static void Mola(float& valor, float& taxa, float alvo, float rigidez, float amortecimento, float dt);
    static float S5(float x);
    /// Smoothstep of x clamped to 0..1: 3x² - 2x³.
    static float Suave(float x);
    static int MascaraDeObstaculo();
    static void ZerarMascara();
    /// Never an obstacle: his bike, the player and himself.
    bool Ignorar(const Ref<Collider>& colisor) const;
    struct AlvoDoPe {
        float peso = 0;
        float altura = 0; ///< Of the ground, against his root.
        Vec3 normal = Vec3::up();
    };
    AlvoDoPe AlvoDoPeDe(const Ref<Transform>& pe);
    void AjustarOPe(const Ref<Transform>& coxa, const Ref<Transform>& canela, const Ref<Transform>& pe, float subida,
                    Vec3 normal, float peso);

    // The rider's seat
    Vec3 QuadrilDoBoneco(const Moto& moto) const;
    Vec3 ChaoDoPiloto(const Moto& moto, Vec3 ponto);
    bool ComoSobeNoPiloto(const Moto& moto, int lado, Vec3& raiz, Vec3& pe, Vec3& correcao);
    /// Where to set him down when his bike is gone: beside its seat as last seen.
    Vec3 AoLadoDoBancoVisto(float& rumo);
    void DedosNaManopla(std::span<float> musculos, float peso);
    bool PulsoNaManopla(const Moto& moto, int braco, const Ref<Transform>& mao, Vec3& punho, Quat& giro);
    float FaltaDoBraco(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                       Vec3 punho) const;
    void DobrarOTroncoAteAsManoplas(Vec3 punhoE, Vec3 punhoD, float peso);
    void Alcancar(const Ref<Transform>& raiz, const Ref<Transform>& meio, const Ref<Transform>& fim, Vec3 alvo,
                  float peso);
    void AlcancarComGiro(const Ref<Transform>& raiz, const Ref<Transform>& meio, const Ref<Transform>& fim,
                         const Ref<Transform>& alvo, float peso);
    void PorAMao(bool achou, const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                 Vec3 punho, Quat giro, const Ref<Transform>& reserva, float peso);
    void PorOPeNoPonto(const Moto& moto, int pe, const Ref<Transform>& coxa, const Ref<Transform>& canela,
                       const Ref<Transform>& osso, const Ref<Transform>& dedos, float peso);
    void PontaDoPeNoChao(const Moto& moto, const Ref<Transform>& pe, const Ref<Transform>& dedos, float peso);
    void InclinarAteOPeNoChao(const Moto& moto, bool sentado, float dt);
    static LayerMask MascaraDoChao(const Moto& moto);

    // Pose pass
    void PosarComoPiloto(float dt);
    float PesoDoBanco() const;
    void RodarParaOBanco();
    Vec3 CompensacaoDaMistura() const;
    void AplicarAEmenda(float dt);
    void GuardarAMoto();
    void GuardarAPoseNaMoto();

    // Fall, seated reactions and limb finishing, in files of their own
    void ZerarQueda();
    /// The bones of a rider lying after a fall, to keep clear of; empty without one.
    std::span<const Vec3> OssosDoPilotoCaido() const;
    int AtualizarAQueda(float dt);
    void PorOCorpoNaQueda(float dt);
    void SegurarAPoseDaMoto();
    void CorrigirNoChao(float dt);
    void LerAManobra(float dt);
    void Molejo(float dt);
    void AplicarMolejo(float peso);
    void Respirar(float peso);
    void ManobraTronco(float dt);
    void OlharSentado(float dt, float peso);
    void NaoEntrarNoPiloto(float dt);
    void SuavizarOsMembros(float dt);
    void PernasEMaos(float dt);
    void ManobraMembros(float dt);
    void LimitarOTornozelo(const Ref<Transform>& canela, const Ref<Transform>& pe, const Ref<Transform>& dedos);
    void MedirOPePlano();
    void Gestos();
    void LimitarTrancos(float dt);

    // Body
    Ref<SceneObject> m_Modelo;
    Ref<Animator> m_Anim;
    std::string m_Skin;
    std::shared_ptr<ClipesDoPassageiro> m_Clipes;
    Ref<Transform> m_Quadril, m_Coluna, m_Peito, m_PeitoAlto, m_Pescoco, m_Cabeca;
    Ref<Transform> m_BracoE, m_BracoD, m_AntebracoE, m_AntebracoD, m_MaoE, m_MaoD;
    Ref<Transform> m_MedioE, m_MedioD, m_IndicadorE, m_IndicadorD, m_MinimoE, m_MinimoD;
    Ref<Transform> m_CoxaE, m_CoxaD, m_CanelaE, m_CanelaD, m_PeE, m_PeD, m_DedosE, m_DedosD;

    // The mixer "Passageiro de moto"
    Transient<std::shared_ptr<ClipMixer>> m_Mistura;
    std::array<Asset<AnimationClip>, k_Entradas> m_ClipeDe{};
    std::array<bool, k_Entradas> m_Tem{};
    std::array<float, k_Entradas> m_Peso{};
    std::array<float, k_Entradas> m_PesoEfetivo{};
    float m_VelAndar = 1.35f;
    float m_VelCorrer = 4.2f;
    bool m_Correndo = false;

    // Mode
    Modo m_Atual = Modo::Esperando;
    bool m_Desceu = false;
    bool m_Caiu = false;
    float m_DistanciaAteAMoto = 0;
    float m_AcenoAte = -1;

    // Helmet
    Transient<std::shared_ptr<CapaceteDoPassageiro>> m_Capacete;
    float m_CapaceteEm = -1;

    // Seat and side
    Garupas m_Garupa;
    int m_Lado = -1;
    bool m_Seguindo = false;
    Vec3 m_RaizNoQuadro{};
    Quat m_GiroNoQuadro = Quat::identity();

    // Walk
    Vec3 m_Alvo{};
    Vec3 m_Caminho{};
    float m_RumoNoAlvo = std::numeric_limits<float>::quiet_NaN();
    bool m_Chegou = false;
    float m_ProximoAlvo = 0;
    Callback<> m_AoChegar;
    bool m_AndarPendente = false;
    Vec3 m_PendenteDestino{};
    float m_PendenteRumo = std::numeric_limits<float>::quiet_NaN();
    Callback<> m_PendenteAoChegar;
    float m_AtravessarAte = 0;

    // Walking and the way round what stands in it
    float m_VelAtual = 0;
    Vec3 m_VelPlano{};
    float m_VelSuave = 0;
    bool m_GirandoNoLugar = false;
    float m_GiroVel = 0;
    float m_ProximoDesvio = 0;
    float m_AnguloDoDesvio = 0, m_AnguloQuer = 0;
    int m_LadoDoDesvio = 1;
    float m_PresoDesde = -1;
    bool m_SemSaida = false;
    bool m_Encurralado = false;
    std::array<RayHit, 12> m_Batidas{};
    std::array<Ref<Collider>, 12> m_Encostos{};
    std::array<RayHit, 8> m_Toques{};
    float m_PelveDesce = 0, m_PelveVel = 0;

    // Climbing
    float m_VirandoDesde = 0;
    int m_ClipeDoLado = k_SubirE;
    float m_Tempo = 0;
    float m_T = 0;
    std::array<Vec3, k_Entradas> m_QuadrilNoInicio{};
    std::array<Vec3, k_Entradas> m_QuadrilNoFim{};
    std::array<Vec3, k_Entradas> m_FrenteNoFim{};
    std::array<bool, k_Entradas> m_Medido{};
    Vec3 m_QuadrilSentado{};
    bool m_ComMedida = false;
    Vec3 m_CorrecaoH{}, m_CorrecaoV{};
    float m_PesoH = 0, m_PesoV = 0;
    float m_PousoInicioY = 0, m_PousoY = 0;

    // Splice
    bool m_PedirEmenda = false;
    float m_EmendaT = 1;
    float m_EmendaDuracao = 0.25f;
    Vec3 m_Emenda{};

    // Fall measure
    MedidaDaQueda m_MQ;
    bool m_QuedaMedida = false;

    // Shared by every passenger of a skin and avatar
    static inline Static<std::unordered_map<std::string, MedidaDosClipes>> s_MedidasDosClipes;
    static inline Static<std::unordered_map<std::string, MedidaDaQueda>> s_MedidasDaQueda;
    static inline Static<int> s_MascaraDeObstaculo{-1};
    static inline Static<bool> s_LogouMedidas, s_LogouQueda;

    // Frame update
    float m_ProximoChaoParado = 0;
    float m_Aceno = 0;
    float m_Olhar = 0;
    Vec3 m_VelFisica{}, m_AcelFisica{};
    bool m_TemVelFisica = false;

    // Weights of the seat, the pins and the limbs
    float m_Prender = 0;
    float m_SoltarPino = 0;
    Vec3 m_PinoSolto{};
    float m_PesoDaGarupa = 0;
    float m_PesoDasMaos = 0;
    float m_PesoDasPernas = 0;
    int m_EntradaQueSai = -1;
    Quat m_GiroQueSai = Quat::identity();

    // Pose pass
    float m_Pula = 0, m_Recuo = 0;
    Vec3 m_QuadrilAnterior{};
    bool m_TemQuadrilAnterior = false;
    float m_RumoDaMoto = 0;
    Vec3 m_VelDaMotoAntes{};
    int m_LadoDaInclinacao = 1;
    std::array<Ref<Transform>, 17> m_OssosDaPose{};
    std::array<Quat, 17> m_PoseNaMoto{};
    bool m_TemPoseNaMoto = false;
    bool m_OssosDaPoseProcurados = false;
    int m_LimQuadros = 0;
    float m_TravaDasCostas = 0;
    float m_PesoDaRaspada = 0;

    // The rider's seat
    Moto m_MotoPilotada;
    float m_PesoPiloto = 0;
    float m_AlvoPiloto = 0;
    float m_TempoDaMistura = 0.35f;
    Vec3 m_PeAoLadoPos{};
    Quat m_PeAoLadoGiro = Quat::identity();
    Callback<> m_AoSairDaPilotagem;
    bool m_SubindoNoPiloto = false;
    bool m_SubiuPeloClipe = false;
    int m_ClipeDoPiloto = k_SubirPilotoE;
    float m_InclinacaoPedida = 0;
    float m_ParadaDesde = -1;
    int m_LadoDoPiloto = -1;
    Vec3 m_BancoVisto{};
    float m_RumoVisto = 0;
    bool m_TemBancoVisto = false;
    Vec3 m_CorrecaoDoPiloto{};
    float m_PesoDaCorrecaoV = 0;
    HumanPoser m_PoseDoBoneco, m_PoseMinha;
    Ref<Animator> m_BonecoDaPose;
    HumanPose m_PoseB, m_PoseBase, m_PoseMistura;

    // ---- Limb reach, seated reactions, limb finishing, tricks, hand on the asphalt and the fall ----

    using Manobra = KelsaBikeIntegration::ManobraDeMoto;
    using Membro = KelsaBikeIntegration::MembroDaManobra;

    static constexpr float k_RecuoMaximoDaMao = 0.12f;
    static constexpr float k_InclinaMaximaPeloBraco = 10;
    static constexpr float k_Defasagem = 0.23f;
    static constexpr float k_LadoDoPiloto = 0.65f;
    static constexpr float k_LadoSemPiloto = 0.6f;
    static constexpr float k_FrenteNaFreada = 6;
    static constexpr float k_CascoComprido = 1.3f;
    static constexpr float k_MolaDosMembros = 20;
    static constexpr float k_PeAcimaDoChaoNoChute = 0.13f;
    static constexpr float k_ToqueAntesDoPiloto = 8;
    static constexpr float k_LadoMaximoDaRaspada = 70;
    static constexpr float k_LadoMinimoDaRaspada = 35;
    static constexpr float k_PeleDaPalma = 0.016f;
    static constexpr float k_PeleDosDedos = 0.021f;
    static constexpr float k_PulsoAcimaDaPalma = 0.012f;
    static constexpr float k_PeleDoCotovelo = 0.055f;
    static constexpr float k_GrausParaOLado = 28;
    static constexpr float k_InclinacaoMaxima = 35;

    /// A rotation as axis times radians, the short way round; zero for none.
    static Vec3 VetorDoGiro(Quat q);
    static float DistanciaAoSegmento(Vec3 p, Vec3 a, Vec3 b);
    static float DistanciaAoSegmento(Vec3 p, const Ref<Transform>& a, const Ref<Transform>& b);
    /// How far the target lies beyond 93 % of the arm.
    static float Falta(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                       Vec3 alvo);
    /// How far the target must move back along `frente` to come within 96 % of the arm, 0..0.12.
    static float Recuo(const Ref<Transform>& braco, const Ref<Transform>& antebraco, const Ref<Transform>& mao,
                       Vec3 alvo, Vec3 frente);
    /// Degrees of the foot-to-toes line above the horizontal.
    static float Angulo(const Ref<Transform>& pe, const Ref<Transform>& dedos);
    /// The ankle angle kept softly within 60..160 degrees.
    static float AnguloDoTornozelo(float graus);
    /// The allowed change of speed of a limb end per frame, and the most a correction may move it.
    static void LimiteDoTranco(Modo modo, bool correndo, float pesoDaManobra, float dt, float& permitido, float& teto);
    /// From a limb end's last two places: 0 it moves as it did, 1 held to `corrigido`, 2 a teleport left alone.
    static int SegurarOTranco(Vec3 p, Vec3 ultimo, Vec3 penultimo, float permitido, float teto, Vec3& corrigido);
    static bool GarupaFaz(const Manobra* manobra);
    static float PesoDoMembroDaManobra(const Membro* membro, float peso);
    static bool MembroSolto(const Membro* membro);
    static bool PeForaDoAlcance(const Membro* membro);
    static bool ManobraRaspaAMao(const Manobra* manobra);
    static bool Afastar(Vec3& p, Vec3 a, Vec3 b, float minimo, Vec3 preferida);
    static Vec3 LimitarAlcanceDoMembro(Vec3 v, float minimo, float maximo);
    static Vec3 DobraDoMembro(const Ref<Transform>& raiz, const Ref<Transform>& meio, const Ref<Transform>& fim);
    static Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
    /// The hand's descent over the wheelie: 0 up to `top - faixa`, 1 from `top`.
    static void FaixaDaRaspada(float acimaDe, float acimaDeNaMoto, float faixa, float limiteExterno, float& baixo,
                               float& topo);
    /// Eight halvings between an angle that fails and one that serves: the least that serves, as its upper bound.
    template <class Serve> static float MenorQueServe(float falha, float serve, Serve&& testar) {
        for (int i = 0; i < 8; ++i) {
            const float meio = (falha + serve) * 0.5f;
            (testar(meio) ? serve : falha) = meio;
        }
        return serve;
    }
    /// Sub-steps of the limb spring: at most 8.
    static int PassosDaMola(float dt);

    // Limb reach
    void Pernas(float peso);
    void Maos(float dt, float peso);
    float MaosNaCintura() const { return m_TemCintura ? m_MaosNoPiloto : 0; }
    void GirarOsso(const Ref<Transform>& osso, float parte, Vec3 eixoDaInclinacao, Vec3 eixoDoLado, float lado,
                   float peso);
    void AplicarATrava();
    bool LongeDasPernas(Vec3 p) const;
    /// Metres by which his chest or head overlap the rider (negative: clear).
    float Excesso(const Ref<Transform>& peito, float raioDoPeito, float costas, Vec3 quadrilDoPiloto,
                  Vec3 pescocoDoPiloto, float raioDaCabecaDoPiloto, float raioDaCabeca, Vec3 cascoDoPiloto,
                  bool comCasco, Vec3 cascoNaCabeca, const Ref<Transform>& referencia) const;

    // Trick limbs and the hand on the asphalt
    void ZerarAManobra();
    void OssosDoPiloto();
    void PrepararOsDedos();
    void MaoSoltaDaManobra(int mao, const Membro& membro, float peso, Quat nivel);
    void ChuteDaManobra(int pe, const Membro& membro, float peso);
    void AfastarDoPiloto(Vec3& ponto, float raio, Vec3 preferida) const;
    void PalmaComOAntebraco(const Ref<Transform>& antebraco, const Ref<Transform>& mao, const Ref<Transform>& medio,
                            const Ref<Transform>& indicador, const Ref<Transform>& minimo, bool direita, Vec3 dedos,
                            Vec3 palma, float peso);
    static float AnguloDaMinhaPalma(const Ref<Transform>& mao, const Ref<Transform>& medio,
                                    const Ref<Transform>& indicador, const Ref<Transform>& minimo, bool direita,
                                    Vec3 palma);
    Vec3 EixoDoMeuTronco() const;
    void RodarOTronco(Quat giro, float pelve);
    float MenorLadoQueAlcanca(Vec3 alvo, float alcance, float menor, float maior, Vec3 eixo);
    void TroncoDaRaspada(float dt, Quat nivel, float peso);
    void MaoNoAsfaltoDoGarupa(float dt, const Membro* membro, float peso, Quat nivel);

    // The fall
    void TerminarAQueda();
    /// Where the fall or get-up clip has carried him by that time, in world space: his animator leaves root motion off.
    Vec3 ViagemNaQueda(int entrada, float tempo) const;
    bool ChaoDaQueda(Vec3 p, float teto, float& altura, float alcance);
    int EscolherOLadoDaQueda(Vec3 baixo, float rumo, float angulo);
    float DistanciaLivre(Vec3 de, Vec3 direcao, float alcance);
    Vec3 Corte(Vec3 de, Vec3 para, float raio, float topo);
    void SomarNormal(Vec3 p, Vec3& soma);
    bool ChaoDoOsso(Vec3 p, float& altura);
    bool ContinuaARampa(Vec3 p);
    void EncostarOsPes(float peso);
    /// The flat push that takes his limbs clear of the fallen rider's, all in one direction away from the rider.
    Vec3 AfastarDoPiloto();
    static void DoisOssosNoPlano(const Ref<Transform>& raiz, const Ref<Transform>& meio, const Ref<Transform>& ponta,
                                 Vec3 alvo);
    bool IgnorarNaQueda(const Ref<Collider>& colisor) const;
    static int MascaraDaQueda();
    static void ZerarQuedas();
    bool RaioDoOsso(Vec3 p, RayHit& toque);

    // Limb reach state
    bool m_TemCintura = false;
    Vec3 m_CinturaLocal{}, m_CinturaVel{};
    Vec3 m_DireitaLocal{1, 0, 0}, m_FrenteLocal{0, 0, 1};
    float m_MaosNoPiloto = 0;
    float m_PegadaT = 0.7f, m_PegadaTPernas = 0.7f;
    float m_RecuoE = 0, m_RecuoD = 0;
    float m_InclinaPeloBraco = 0;

    // Seated reactions
    float m_Inclina = 0, m_InclinaVel = 0;
    float m_Lateral = 0, m_LateralVel = 0;
    float m_PulaVel = 0;
    float m_InclinaAlcance = 0;
    float m_Empina = 0;
    float m_FaseDaRespiracao = -1;
    float m_OlharYaw = 0, m_OlharYawVel = 0, m_OlharPitch = 0, m_OlharPitchVel = 0;
    float m_OlharYawAlvo = 0, m_OlharPitchAlvo = 0, m_ProximaOlhada = 0;
    int m_LadoDoOlhar = 1;
    Rng m_Sorte{0x9a55u};
    const Manobra* m_Manobra = nullptr;
    int m_IndiceDaManobra = -1;
    float m_PesoDaManobra = 0, m_RelogioDaManobra = 0;
    bool m_ManobraSaindo = false, m_ManobraSoMinha = false;
    float m_FadeDaManobra = 0;
    std::array<float, 2> m_MaoLivre{};

    // The hand on the asphalt
    float m_RaspaDescida = 0, m_RaspaDescidaVel = 0;
    float m_RaspaLado = 0, m_RaspaLadoVel = 0, m_RaspaLadoResolvido = 0;
    bool m_RaspaChaoValido = false;
    Vec3 m_RaspaChaoLocal{}, m_RaspaNormalLocal{0, 1, 0};
    float m_RaspaFatorDoChao = 0, m_RaspaTempoSemChao = 0;
    bool m_RaspaRaspando = false, m_RaspaLogou = false;
    float m_RaspaTempoNoContato = 0;
    float m_RaspaFolgaDaMao = std::numeric_limits<float>::infinity();

    // Trick limbs
    std::array<Ref<Transform>, 16> m_OssosDoPilotoDaMoto{};
    Ref<Animator> m_AnimadorDoPilotoVisto, m_AnimadorDosDedos;
    std::array<std::array<Ref<Transform>, 15>, 2> m_Dedos{};
    std::array<std::array<Quat, 15>, 2> m_Arminha{};
    std::array<Quat, 15> m_MaoAberta{};

    // Limb finishing
    std::array<Quat, 17> m_MembroGiro{}, m_MembroAlvoAnt{};
    std::array<Vec3, 17> m_MembroVel{};
    bool m_MembrosIniciados = false;
    bool m_MolaSoNosPes = false;
    float m_PesoDaMola = 0;
    float m_PePlano = 0;
    bool m_TemPePlano = false;
    int m_AmostrasDoPePlano = 0;
    std::array<Vec3, 4> m_LimAnt1{}, m_LimAnt2{};
    Ref<Transform> m_LimRef;
    bool m_LimNoMundo = true;

    // The fall
    float m_QuedaK = 1;
    int m_K0 = 0;
    float m_TempoQueda = 0, m_TempoInicial = 0, m_TempoCaido = 0, m_TempoLevantar = 0;
    Vec3 m_QuedaInicio{};
    Quat m_GiroInicio = Quat::identity();
    Vec3 m_QuedaBloqueio{}, m_DeslocaFixo{}, m_QuedaUltimoQuadril{}, m_CabecaAnterior{};
    bool m_TemCabecaAnterior = false;
    float m_QuedaChaoY = 0;
    Quat m_QuedaRampa = Quat::identity();
    Vec3 m_QuedaEmpurrao{}, m_EmpurraoDoPiloto{}, m_EmpurraoDoPilotoVel{};
    Ref<SceneObject> m_MotoDaQueda;
    /// Hips, chest, head, and the upper leg, lower leg and foot of the left and then the right leg.
    std::array<Ref<Transform>, 9> m_OssosDoPiloto{}, m_CorpoDoPilotoCaido{};
    int m_MascaraDoChao = -1;
    std::array<Ref<Transform>, 16> m_OssosDaQueda{};
    bool m_OssosDaQuedaProcurados = false;
    float m_PesoDosPesNaQueda = 0;
    // With the walk's buffers, so that a fall allocates nothing.
    std::array<RayHit, 8> m_Toques2{};
    std::array<Vec3, 9> m_PontosDoPilotoCaido{};
    int m_QuantosDoPilotoCaido = 0;
    static inline Static<int> s_MascaraDaQueda{-1};
};

} // namespace KelsaUber
