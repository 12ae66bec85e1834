#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include "game/missions/cena/Falante.h"
#include "game/missions/motoca/RegistroDaMissao.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Vekt_CarController;

namespace engine {
class RigidBody;
}

namespace onfoot {
class ApproachPoint;
class CrouchAbility;
} // namespace onfoot

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaJet {
class CarretinhaDoJet;
}

namespace KelsaLavaRapido {
class GerenteDoLavaRapido;
}

namespace KelsaXJ6 {
class MissaoDaXJ6;
}

namespace KelsaMissaoMotoca {

class CenaDaMissao;
class ConsertoNaBancada;
class GestosDeConversa;
class MotoDoMotoca;
class ObjetivoNaTela;
struct ReceitaDaMissao;

/// The director of the story mission "A moto do Vozozu Rovo": fetch the Motoca's wrecked bike on his pickup's
/// trailer, repair it on the chop-shop bench, wash it, ride it back. One component of each city scene, made again
/// for every new one. The progress lives in `RegistroDaMissao`; the stage changes only inside scenes and their
/// callbacks, and every scene runs through `RodarCena`.
///
/// Its work is split by concern: the director itself (MissaoDoMotoca.cpp), the stage steps (Etapas.cpp), the
/// vehicles and ground probes (Veiculos.cpp), the spawning routines (Nascer.cpp), the conversation, loading and
/// delivery scenes with their staging (Cenas.cpp), the abandoned bike and unloading (CenasDaMoto.cpp), the bench
/// (CenasDoConserto.cpp) and the final wash (CenaDaLavagem.cpp).
class MissaoDoMotoca : public Behaviour {
public:
    static constexpr float k_AlturaDosOlhos = 1.6f;
    static constexpr float k_AlcanceDaSolda = 0.8f;
    static constexpr std::string_view k_FotoDoMotoca = "Personagens/VozozuRovo";
    static constexpr std::string_view k_Chamada =
        "Fala, parceiro! Preciso de uma força com a minha moto. Cola aqui pra gente trocar uma ideia.";
    static constexpr float k_ChegouNoDesmanche = 30;
    static constexpr std::string_view k_RuaDoDesmanche = "RuaDoDesmanche";
    static constexpr float k_RaioDaRua = 10;
    static constexpr int k_Prioridade = 52;
    static constexpr Color k_VermelhoDoFracasso{1, 0.32f, 0.26f, 1};

    using Etapa = RegistroDaMissao::Etapa;
    using Lugar = RegistroDaMissao::Lugar;

    // ---- The director (creation, driver, saving, locks, navigator, failure, pay) ----

    /// Program start, before any scene.
    static void NoBoot();
    static void LigarAsTravas();
    static std::optional<std::string> BarreiraDosEmpregos(std::string_view dono);
    /// After the first scene has loaded, and on every city entry.
    static void CriarSozinho();

    static Ref<MissaoDoMotoca> Instancia();
    /// Takes the mission's world away and builds it again from the record, as an entry into the city does.
    static Ref<MissaoDoMotoca> Refazer();
    Ref<MotoDoMotoca> Moto() const { return m_Moto; }
    Ref<ConsertoNaBancada> Conserto() const { return m_Conserto; }
    bool NaCena() const { return m_NaCena; }
    bool Pronto() const { return m_Pronto; }
    Ref<Vekt_CarController> Carro() const { return m_Carro; }
    Ref<KelsaJet::CarretinhaDoJet> Carretinha() const { return m_Carretinha; }
    /// The objective bar's text, none without a bar.
    std::optional<std::string> ObjetivoAtual() const;
    /// With the speakers' gestures as they are now.
    Falante Motoca() const;
    Falante Voce() const;

    /// Starts `RodarCena` unless a scene of the director or a mission cut-scene runs.
    void Rodar(Routine cena, bool assentar);
    /// Runs one scene with `m_NaCena` set; whatever happens, ends a cut-scene still running.
    Routine RodarCena(Routine cena, bool assentar);
    void Gps(std::string_view nome, Vec3 onde);
    void SemGps();
    bool PodeComecarCena(Ref<SceneObject> j, bool dirigindo) const;
    void Salvar();
    void Fracassar(std::string motivo);
    void AoSerPreso();
    void OlharAPrisao();
    /// Pays the reward once per completion record; only a wallet that takes it marks it paid.
    static void Pagar();
    static bool MotoJaLiberada();
    static void Desbloquear();
    /// Waits while the player gets off his bike (at most 4 s), then puts him down where he stands.
    static Routine Assentar();

    /// The active player, or null.
    static Ref<SceneObject> Jogador();
    static Vec3 Bancada();
    static float RumoDaBancada();
    static Ref<Transform> MaquinaT();
    static Ref<KelsaXJ6::MissaoDaXJ6> XJ6();
    static Ref<KelsaLavaRapido::GerenteDoLavaRapido> Lava();
    static std::shared_ptr<const ReceitaDaMissao> R();

    // ---- The stage steps ----

    void NaoComecou(Ref<SceneObject> j, bool olhar);
    void Buscar(Ref<SceneObject> j, bool olhar);
    void Consertar(Ref<SceneObject> j, bool olhar);
    void Lavar(Ref<SceneObject> j, bool olhar);
    void Entregar(Ref<SceneObject> j, bool olhar);
    Ref<KelsaJet::CarretinhaDoJet> CarretinhaPerto();
    /// Why the loading would play nothing now (no bike, no player, no trailer still by it); none when it plays.
    std::optional<std::string> PorQueNaoCarrega();
    Ref<KelsaJet::CarretinhaDoJet> ServeParaAMoto(Ref<KelsaJet::CarretinhaDoJet> c, Vec3 mp);
    void OferecerARampa(Ref<SceneObject> j);
    bool ChegouNoDesmanche(Ref<KelsaJet::CarretinhaDoJet> c, Ref<SceneObject> j);
    bool BancadaLivre();
    Ref<SceneObject> RuaDoDesmanche();
    bool NaRua(Vec3 p);
    void ComecarALavagem();
    void AoTerminarALavagem(bool completa, float sobrou);

    // ---- Vehicles, placement and ground probes ----

    static float Chao(Vec3 de, float distancia, bool& achou);
    static float ChaoPerto(Vec3 p, bool& achou);
    static bool CapsulaLivre(Vec3 p, Ref<SceneObject> jogador);
    static Vec3 Plana(Vec3 v);
    static float Plano(Vec3 v);
    static float Distancia(Vec3 p);
    bool LugarParaOCarro(Vec3 perto, float rumo, Vec3& pos, float& yaw);
    static float AlturaDoCarro();
    static Vec3 EngateDoCarro(Ref<Vekt_CarController> carro);
    Ref<KelsaJet::CarretinhaDoJet> NascerACarretinha(Vec3 meio, Quat giro, std::optional<Vec3> alinharOEngateEm);
    void NaCarretinhaPrende(bool sim);
    void GuardarOsVeiculos();
    void GuardarAMoto();
    void DevolverOsVeiculos(bool agora);
    void PrepararAConserto();

    // ---- Spawning ----

    Routine Preparar();
    Routine NascerOsVeiculos();
    Routine NascerAMoto();
    Routine PorNaCarretinhaGravada();

    // ---- Scenes and their staging ----

    Routine CenaDaConversa();
    Routine CenaCarregar();
    Routine CarregarNoPreto(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m, Ref<KelsaJet::CarretinhaDoJet> c);
    Routine CenaDaEntrega();
    Routine CenaDaMotoAbandonada();
    Routine TentarLigar(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m);
    Routine Partida(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m);
    Routine Descer(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    Routine CenaDescarregar();
    Routine TirarDoCarro(Ref<KelsaJet::CarretinhaDoJet> c);
    Routine NoAlcanceDaSolda(Vec3 solda, Vec3 lado, float deQue);
    Routine CenaDaMaquina();
    Routine CenaDoConsertoFinal();
    Routine CenaDaLavagemFinal();

    /// The spots on a spiral round the asked one that the staging tries, out to 4.7 m.
    static constexpr int k_VoltasDoPalco = 16;
    /// Stands him on the ground at the spot, or the nearest free one round it, facing the point.
    static void PorJogador(Vec3 pos, Vec3 olharPara);
    static void NoPontoDeMontar(Ref<SceneObject> j, Ref<onfoot::ApproachPoint> ponto);
    void PlanoDaChave(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m);
    static void Corte(bool forte);
    void Gestos(Ref<SceneObject> motocaOlha, Ref<SceneObject> jogadorOlha);
    void PararGestos();
    static Ref<Transform> Cabeca(Ref<SceneObject> quem);
    static Vec3 PosDaCabeca(Ref<SceneObject> quem);
    static Vec3 CabecaDoJogador();
    void Agachar(bool sim);
    static void Parar(const std::vector<Ref<RigidBody>>& corpos);
    Vec3 PalcoDaEntrega(Vec3 vp, Vec3 deOnde, Ref<SceneObject> j, Ref<SceneObject> motoca, Ref<MotoDoMotoca> moto,
                        bool& espelho);

    // Written by the scenes.
    bool AcelerouNaCena = false;
    /// The last welding reach record.
    Vec4 UltimaSolda;

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();
    void onPause(bool pausado);
    void onQuit();

    // ---- State (fields of every concern; the files above share them) ----

    static inline Static<Ref<MissaoDoMotoca>> s_Instancia;
    /// Only while the director itself asks the car wash for the mission's wash.
    static inline Static<bool> s_LavagemDaMissao{false};
    /// The Motoca's minimap call was shown in this run of the program.
    static inline Static<bool> s_ChamouNestaSessao{false};
    static inline Static<std::array<Ref<Collider>, 16>> s_Encostados;
    static inline Static<std::array<Ref<Collider>, 24>> s_NoPalco;
    static inline Static<std::array<RayHit, 16>> s_LinhaDoPalco;
    static inline Static<std::array<RayHit, 16>> s_Toques;

    Ref<GestosDeConversa> m_GestosDoMotoca, m_GestosDoJogador;
    Ref<onfoot::CrouchAbility> m_AgachadoNaSolda;
    Ref<MotoDoMotoca> m_Moto;
    Ref<ConsertoNaBancada> m_Conserto;
    Ref<ObjetivoNaTela> m_Objetivo;
    bool m_Pronto = false;
    bool m_NaCena = false;
    bool m_Nascendo = false;
    float m_Entrou = 0;
    float m_ProximaOlhada = 0;
    float m_ProximoSalvar = 0;
    float m_ProximoGps = 0;
    float m_ProximaChamada = 0;
    float m_ChamouAos = -1;
    float m_ProximoDescarregar = 0;
    float m_ProximoLogDaChamada = 0;
    Ref<SceneObject> m_Rua;
    Bounds m_CaixaDaRua;
    bool m_RuaTemCaixa = false;
    float m_ProximaBuscaDaRua = 0;
    std::optional<std::string> m_AlvoDoGps;
    Transient<Callback<>> m_AcDescarregar, m_AcMaquina, m_AcLavar, m_AcRampa, m_AcTirar, m_AcCarregar;
    bool m_PertoDaMoto = false;
    bool m_Registrada = false;
    bool m_PresoNaMissao = false;
    float m_SoltaDesde = 0;
    Ref<Vekt_CarController> m_Carro;
    Ref<KelsaJet::CarretinhaDoJet> m_Carretinha;
    Falante m_Motoca;
    Falante m_Voce;

    /// Takes the reward; tests put a wallet that refuses in its place.
    static Static<std::function<bool(int)>> CreditarNaCarteira;
    /// The Motoca's spot: the chop-shop seller, else the seller's point of the places, else the fixed point.
    static Vec3 Vendedor();

private:
    static bool CreditarDeVerdade(int centavos);
    void Objetivo(std::optional<std::string_view> texto);
    void CriarAsOfertas();
    void PagarODevido();
    void Desligar();
    void Desmontar();
    void AoDescarregar();
    void AoLigarAMaquina();
    void AoCarregar();
    void AoMexerNaRampa();
    void AoTirarAMoto();
    void PedirParaDescer();
    void AbrirAsMissoes();

    /// Owners of the trailer's two offers, apart from the director's own.
    Ref<SceneObject> m_DonoDaRampa, m_DonoDoTirar;
    /// The vehicles' poses have been written once by this director.
    bool m_GuardouUmaVez = false;
};

} // namespace KelsaMissaoMotoca
