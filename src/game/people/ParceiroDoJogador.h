#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
#include "engine/render/Renderer.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/police/blitz/SituacaoDoJogador.h"

#include <array>
#include <functional>
#include <limits>
#include <optional>

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class LqmBikeEngineSound;
} // namespace KelsaBikeIntegration

namespace KelsaParceiro {

/// The partner whom the player calls from the phone: he follows on foot along the player's track, rides the player's
/// pillion, and comes and goes behind the black curtain. One per city; he stores nothing. See docs/people.md.
class ParceiroDoJogador : public Behaviour {
public:
    using Passageiro = KelsaUber::PassageiroDeMoto;
    using Moto = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;
    using Garupas = std::shared_ptr<KelsaUber::GarupaDaMoto>;
    using Situacao_ = KelsaBlitz::SituacaoDoJogador;

    enum class Fase : int32_t {
        Nenhum = 0,
        Ausente = 1,
        Seguindo = 2,
        IndoNaGarupa = 3,
        NaGarupa = 4,
        VigiandoAMoto = 5,
        IndoPilotar = 6,
        Fugindo = 7,
        NoDesmanche = 8,
        /// Nothing enters it.
        IndoEmbora = 9,
    };

    static constexpr float k_JogadorNaBancada = 14;
    static constexpr float k_DentroDaMoto = 1.5f;
    static constexpr float k_Atras = 2;
    static constexpr float k_Perto = 2.6f;
    static constexpr float k_ReaparecerLonge = 45;
    static constexpr float k_SumirLonge = 70;
    static constexpr float k_Parada = 0.6f;
    static constexpr int32_t k_MaximoDoRastro = 400;
    static constexpr float k_TempoDaCortina = 0.35f;
    /// The curtain opens again more slowly than it closes.
    static constexpr float k_TempoDeAbrir = 0.45f;
    static constexpr float k_VelocidadeDeFuga = 22;
    static constexpr float k_AceleracaoNaCurva = 5.5f;
    static constexpr float k_FreadaDaFuga = 4.5f;
    static constexpr float k_DistanciaDaVaga = 10;

    // Static interface: every member is safe without an instance.

    static inline Static<Ref<ParceiroDoJogador>> s_Instancia;
    /// Raised when a partner is called, before the curtain, and after one is dismissed; not on phase changes.
    static inline Static<Event<>> Mudou;
    /// A veto on calling: a text returned refuses the call with it.
    static inline Static<std::function<std::optional<std::string>()>> Barreira;
    static inline Static<int32_t> s_Oclusores{-1}, s_Obstaculos{-1}, s_ObstaculosDaMoto{-1}, s_ParedesEPostes{-1};

    /// Before any scene: no instance, nobody listening.
    static void Zerar();
    /// Null outside the city.
    static Ref<ParceiroDoJogador> Instancia();
    /// The partner stands; his app no longer says that he is coming.
    static bool AindaPorVir() { return false; }
    /// The partner's character id; empty without one.
    static std::string Skin();
    /// He is around: rides are refused while he is.
    static bool Ativo();
    /// Null while there is no body.
    static Ref<Passageiro> Corpo();
    static Fase FaseAtual();
    static std::string Situacao();
    static std::vector<std::string> Candidatos();
    static std::string NomeDe(const std::string& skin);
    /// Returns the refusal, or nothing when he comes.
    static std::string Chamar(const std::string& skin);
    static void Dispensar();
    /// That body is the partner's: he joins the bike's tricks on the pillion.
    static bool EhOParceiro(const KelsaUber::PassageiroDeMoto* corpo);
    /// The partner rides pillion on that bike.
    static bool GarupaOcupada(Moto moto);
    // The same locks on the player's bike as a ride passenger's, asked first.
    static bool TravaAMoto();
    static bool SeguraADescida(Moto moto);
    static bool BloqueiaMontar(Moto moto);
    static const char* NomeDaFase(Fase fase);
    static const char* SituacaoDe(Fase fase, bool cumprimentar);
    static bool Igual(std::string_view a, std::string_view b);
    static bool ForaDaLista(std::string_view id);

    void onCreate();
    void onUpdate();
    void onDestroy();

    // Core
    std::string ChamarAgora(const std::string& skin);
    void DispensarAgora();
    static Routine ChamarAtrasDaCortina(Ref<ParceiroDoJogador> dono, std::string skin);
    static Routine DispensarAtrasDaCortina(Ref<ParceiroDoJogador> dono);
    /// Closes the curtain, runs the step behind it, waits that many frames and opens it again.
    static Routine AtrasDaCortina(Ref<ParceiroDoJogador> dono, std::function<void(ParceiroDoJogador&)> passo,
                                  const char* oQue, int quadros);
    void AparecerAoLado(const std::string& skin);
    void SumirAgora();
    void FicarAusente();
    Ref<Passageiro> Nascer(const std::string& skin, Vec3 lugar, float rumo, const Situacao_& jogador);
    void AnotarOJogador(const Situacao_& jogador, float dt);
    void AnotarAMotoPropria(const Moto& montada);
    void EspelharOCapacete();
    void AoMudarOCapaceteNoMenu();
    void SoltarAMotoDaFuga();
    void Passo(float dt);
    /// Standing close before the lens, between the camera and the player, his body would fill the picture: only its
    /// shadow is drawn then.
    void TirarDaFrenteDaCamera();
    /// Whether a body standing at `pe` is in the way of a camera at `lente` filming the player at `jogador`; `ja`
    /// is whether it already was, so that it does not flicker at the edge.
    static bool NaFrenteDaLente(Vec3 lente, Vec3 jogador, Vec3 pe, bool ja);

    Moto MotoDoJogador() const;
    bool PodeIrNaGarupa(const Moto& moto) const;
    static bool EhMotoRoubada(const Moto& moto);
    static bool EhDoMotoca(const Moto& moto);
    bool JogadorNaRoubada(const Situacao_& jogador) const;
    bool MotoPropriaParada(Vec3 ponto, float raio) const;
    static float Velocidade(const Moto& moto);
    bool EmCima(const Moto& moto) const;

    void Dizer(const std::string& texto);
    void Segurar(const std::string& texto, float segundos);
    void Avisar(const std::string& texto) { Segurar(texto, 3); }

    Fase GetFase() const { return m_FaseValor; }
    void SetFase(Fase fase);

    // On foot and on the pillion
    void Ausente(const Situacao_& jogador);
    void Seguir(const Situacao_& jogador);
    void IndoNaGarupa(const Situacao_& jogador);
    void NaGarupa(const Situacao_& jogador);
    void CuidarDaDescidaDoPiloto(float dt);
    void AndarNoRastro(const Situacao_& jogador, float dist);
    /// The target, with the track length still to walk.
    std::pair<Vec3, float> AlvoNoRastro(Vec3 de, Vec3 jogador);
    void ReaparecerAtras(const Situacao_& jogador);
    void ProcessarADescida(const Moto& moto);
    void AvisoDaDescida(const std::string& texto);
    bool NoCaminho(const Moto& moto) const;
    /// The side opposite the rider's, when that side is free.
    int LadoDeDescer(const Moto& moto);

    // The errands with the player's own bike
    void Vigiar(const Situacao_& jogador);
    void IrPilotar(const Moto& moto);
    void IndoPilotar(const Situacao_& jogador);
    void ComecarFuga(const Moto& moto);
    void Fugir(const Situacao_& jogador, float dt);
    void EstacionarNaHora();
    void DescerNaVaga();
    void ChegouNoDesmanche(const Moto& moto);
    /// Beside the bike, with the heading to have there.
    std::pair<Vec3, float> LadoParaFicar(const Moto& moto);
    void NoDesmanche(const Situacao_& jogador);
    void FicarDoLadoDaMoto();
    void LiberarARoubada(const Moto& roubada);
    void LevarAMotoSemEle(const Situacao_& jogador);
    bool AparecerPertoDaMotoPropria(const Situacao_& jogador);
    bool EsperarForaDaBancada(const Situacao_& jogador);
    bool AcharLugarNaBancada(Vec3 centro, float raio, Vec3 de, Vec3 jogador, Vec3& lugar);
    bool MotoPropriaNoDesmanche() const;
    static KelsaXJ6::MissaoDaXJ6::Fase EstadoDoRoubo();
    static bool TarjaDaMissao();
    /// The chop-shop point; false without the mission's places.
    static bool Desmanche(Vec3& ponto);

    // The riding controller
    void Pilotar(const Moto& moto, float dt);
    bool PrecisaSairDeRe(const Moto& moto);
    float LivreNaDirecao(const Moto& moto, Vec3 direcao, float alcance);
    std::pair<Vec3, float> PontoAdiante(Vec3 p, float adiante) const;
    float VelocidadeDaCurva(Vec3 p);

    // The chop-shop parking spot
    struct Vaga {
        bool achou = false;
        Vec3 lugar{};
        float rumo = 0;
    };
    Vaga AcharVaga();
    Vaga AcharVagaDentro(Vec3 centro);
    bool NaoAchouDentro(const std::string& motivo);

    // Probes
    struct Ponto {
        bool achou = false;
        Vec3 lugar{};
        float rumo = 0;
    };
    static float Plano(Vec3 v);
    static Vec3 PlanoOuFrente(Vec3 v);
    static LayerMask Obstaculos();
    static LayerMask ObstaculosDaMoto();
    static LayerMask ParedesEPostes();
    static LayerMask Oclusores();
    static void ZerarMascaras();
    Vec3 Chao(Vec3 p, float seNada);
    bool ChaoAndavel(Vec3 p, float referencia, Vec3& chao);
    bool LugarLivre(Vec3 p);
    bool LivreParaFicar(Vec3 p);
    bool LivreDoLadoDaMoto(Vec3 p, const Moto& moto);
    bool CaminhoLivre(Vec3 a, Vec3 b);
    bool Visivel(Vec3 p);
    bool CabeAMoto(Vec3 chao, Quat giro);
    float Livre(Vec3 de, Vec3 direcao, float alcance, float raio);
    bool LivreEntre(Vec3 a, Vec3 b, float raio);
    Ponto AcharPontoAoLado(const Situacao_& jogador);
    Ponto AcharPontoEscondido(const Situacao_& jogador, float minimo, float maximo);

    // Core
    Ref<Passageiro> m_P;
    std::string m_Skin;
    Fase m_FaseValor = Fase::Nenhum;
    Garupas m_Garupa;
    Moto m_MotoPropria;
    Moto m_RoubadaLiberada;
    std::vector<Vec3> m_Rastro;
    Vec3 m_UltimaPos{};
    bool m_TemUltima = false;
    float m_VelDoJogador = 0;
    float m_APeDesde = -1;
    float m_ParadoNaMotoDesde = -1;
    float m_ProximaOrdem = 0;
    float m_ProximaVolta = 0;
    bool m_Cumprimentar = false;
    bool m_CapaceteDoJogador = false;
    float m_CapaceteMudouEm = -10;
    float m_ProximoCapacete = 0;
    std::array<RayHit, 8> m_Toques{};
    bool m_NaCortina = false;
    std::array<Ref<Collider>, 16> m_Encostos{};
    float m_ProximaMotoPropria = 0;
    bool m_Assinado = false;
    /// The body drawn as its shadow only while he stands before the lens, and its renderers with the mode each had.
    Ref<SceneObject> m_SoSombra;
    Transient<std::vector<std::pair<Ref<Renderer>, ShadowMode>>> m_SoASombra;
    float m_ProximaSombra = 0;

    // On foot and on the pillion
    float m_ProximaOlhada = 0;
    float m_ParadaDesde = -1;
    Moto m_MotoDaDescida;
    float m_DescidaAte = -1;
    float m_VelDaDescida = 0;
    bool m_ProcessarDescida = false;
    bool m_AfastandoDaSaida = false;
    bool m_Montando = false;
    float m_AvisoEm = 0;
    float m_AvisoDeMontarEm = 0;
    Vec3 m_PosDaGarupa{};
    bool m_TemPosDaGarupa = false;
    Vec3 m_UltimoAlvo{};
    Vec3 m_PosDoPreso{};
    float m_PresoDesde = 0;

    // Waiting outside the chop-shop bench
    Vec3 m_LugarNaBancada{};
    bool m_TemLugarNaBancada = false;
    Vec3 m_PosNaBancada{};
    float m_ParadoNaBancadaDesde = 0;
    float m_ProximaTentativaNaBancada = 0;

    // The errands with the player's own bike
    bool m_IndoVigiar = false;
    bool m_ChegouNaMoto = false;
    bool m_AcenouNoDesmanche = false;
    float m_IndoPilotarDesde = 0;
    Vec3 m_PontoDeMontar{};
    float m_RumoDeMontar = 0;
    Moto m_MotoDaFuga;
    Ref<KelsaBikeIntegration::LqmBikeEngineSound> m_MotorDaFuga;
    Vec3 m_Vaga{};
    float m_RumoDaVaga = 0;
    bool m_TemVaga = false;
    float m_FugaDesde = 0;
    float m_ProximaOlhadaDaFuga = 0;
    bool m_Estacionando = false;
    float m_EstacionandoDesde = 0;
    bool m_SaidaDeRe = false;
    int32_t m_LadoDeMontar = -1;
    float m_ProximaMotoSemEle = 0;

    // The riding controller
    std::vector<Vec3> m_Rota;
    int32_t m_Trecho = 0;
    float m_DevagarDesde = -1;
    float m_ReAte = -1;
    float m_DirecaoSuave = 0;
    float m_UltimaRe = -10;
    float m_ProximoSensor = 0;
    float m_LivreNaFrente = 99;
    float m_OlhadaNaFrente = 3;
    float m_DesvioQuer = 0;
    float m_Desvio = 0;
    std::array<RayHit, 16> m_BatidasDaFuga{};
    float m_ProximaCurva = 0;
    float m_LimiteDaCurva = 99;
    float m_RumoAnteriorDaFuga = std::numeric_limits<float>::quiet_NaN();
    float m_GuinadaDaFuga = 0;
    float m_TempoDoRumoDaFuga = 0;
    float m_ParaEm = 3.5f;
    bool m_PeloPortao = false;
    std::array<Vec3, 25> m_PontosDaCurva{};

    // The chop-shop parking spot
    std::vector<Vec3> m_Entrada;
};

/// Makes the partner's system in every city.
class BootDoParceiro {
public:
    static void NoBoot();
    static void Criar();
};

} // namespace KelsaParceiro
