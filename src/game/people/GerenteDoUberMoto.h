#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "game/people/CorridaDeMoto.h"

#include <array>

namespace engine {
class Camera;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class ParaBarroDanificavel;
} // namespace KelsaBikeIntegration

namespace KelsaBlitz {
struct SituacaoDoJogador;
}

namespace KelsaUber {

class AvaliacaoDaCorrida;
class GarupaDaMoto;
class PassageiroDeMoto;

/// Runs the ride-hailing job "Vode Vova": online and offline, offers, the pick-up, the trip with its watch over the
/// bike and the passenger, the drop-off, the pay by the stars he gives, and the passenger who walks away afterwards. It
/// also answers, for the bike's input, mounting and tricks, whether a passenger on the pillion holds the bike.
class GerenteDoUberMoto : public Behaviour {
public:
    using Moto = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;
    using Garupas = std::shared_ptr<GarupaDaMoto>;

    static constexpr std::string_view NomeDoApp = "Vode Vova";
    static constexpr std::string_view k_Dono = "UberMoto";
    static constexpr std::string_view k_Fonte = "ubermoto";
    static constexpr std::string_view k_ChaveDoId = "KelsaUber.proximoId";
    static constexpr float k_Intervalo = 0.1f;
    static constexpr float k_DuracaoDaOferta = 25;
    static constexpr float k_TelaDoFim = 6;
    static constexpr float k_NascerPerto = 170;
    static constexpr float k_SumirLonge = 260;
    static constexpr float k_ChamarPerto = 24;
    /// Within this he looks at the player, so he is made even where the camera sees the pick-up.
    static constexpr float k_OlharPerto = 70;
    static constexpr float k_AvisarLonge = 22;
    static constexpr float k_DesistirLonge = 42;
    static constexpr float k_RaioDoDestino = 15;
    static constexpr float k_Parada = 0.6f;
    static constexpr float k_DistanciaMinimaDaViagem = 220;
    static constexpr float k_DistanciaMaximaDaViagem = 1100;
    static constexpr float k_SegundosRaspandoNoGrau = 0.35f;
    static constexpr float k_GrauMinimoDaRaspada = 12;
    static constexpr Color k_VermelhoDoFracasso{1.0f, 0.32f, 0.26f, 1.0f};

    static inline Static<Ref<GerenteDoUberMoto>> s_Instancia;
    /// Shared by every ground probe.
    static inline Static<std::array<RayHit, 8>> s_Toques;

    /// One place that offers can start or end at.
    struct Lugar {
        Ref<Transform> Ponto;
        std::string Endereco;
    };

    // State, in the order of the ride

    EstadoDaCorrida m_Estado = EstadoDaCorrida::Offline;
    std::shared_ptr<CorridaDeMoto> m_Corrida; ///< Null outside offers and rides.
    Ref<PassageiroDeMoto> m_Passageiro;
    Garupas m_Garupa;
    Transient<std::shared_ptr<AvaliacaoDaCorrida>> m_Avaliacao;

    // The departing passenger
    Ref<PassageiroDeMoto> m_Despedida;
    Garupas m_GarupaDaDespedida;
    float m_DespedidaAte = 0;
    bool m_DespedidaAndando = false;
    bool m_DespedidaAcenar = false;
    Vec3 m_DespedidaPara{};
    Vec3 m_UltimaPosDaDespedida{};
    bool m_TemPosDaDespedida = false;

    float m_ProximaOferta = 0;
    float m_OfertaAte = 0;
    float m_VoltarEm = 0;
    float m_ProximaMedida = 0;
    float m_ProximaHabilitacao = 0;
    float m_AceitoEm = 0;
    float m_Paciencia = 0;
    float m_ParadaDesde = -1;
    float m_LargadaDesde = -1;
    Vec3 m_OndeLargou{};
    /// The pause's respawn count while he last rode: one more, and it was a respawn that stood him off the bike.
    int m_RespawnsAoPilotar = 0;
    float m_AcenouEm = -100;
    float m_ViuBlitzEm = -100;
    bool m_Abandonou = false;
    std::string m_PorQueNaoSaiu;
    float m_ProcurandoDesde = -1;
    float m_ProximaQueixa = 0;
    Vec3 m_UltimaPosDaMoto{};
    bool m_TemUltimaPos = false;
    std::string m_UltimoReporte;
    float m_UltimoReporteEm = -100;
    float m_TempoRaspando = 0;
    Moto m_MotoDoParaBarro;
    Ref<KelsaBikeIntegration::ParaBarroDanificavel> m_ParaBarro;

    // Bike lock and dismount hand-off
    bool m_ParadaForcada = false;
    float m_ParadaForcadaAte = 0;
    float m_DescidaPedidaAte = -1;
    Moto m_MotoDaDescida;
    float m_AvisoDeMontarEm = 0;
    float m_AvisoDaDescidaEm = 0;
    bool m_ProcessarDescida = false;

    bool m_AbandonoSemCulpa = false;
    bool m_CapaceteDoPilotoPedido = false;

    Event<EstadoDaCorrida> AoMudarEstado;
    /// A complaint, and the stars that it costs.
    Event<const std::string&, float> AoReportar;

    std::string m_Recusa;
    float m_RecusaEm = -100;

    // Static questions

    static Ref<GerenteDoUberMoto> Instancia() { return *s_Instancia; }
    /// A ride is under way: from the acceptance to the passenger's getting off.
    static bool EmCorrida();
    /// His vehicle was impounded at a road block: a ride under way is cancelled.
    static void AvisarApreensao();
    /// The player holds the motorcycle licence.
    static bool Habilitado();
    /// The job stands; its app shows it rather than a notice that it is coming.
    static bool AindaPorVir() { return false; }
    static void Zerar();

    // The bike locks
    /// A passenger is getting on or off, or the bike is held after a scrape: it must stand still.
    static bool TravaAMoto();
    /// Someone rides pillion on that bike: the partner, or a passenger being carried or dropped off.
    static bool GarupaOcupada(Moto moto);
    /// The ride's or the departing passenger sits on a pillion, on any bike.
    static bool PassageiroNaGarupa();
    /// A passenger must get off first, and is asked to; the rider follows once he is clear.
    static bool SeguraADescida(Moto moto);
    /// A passenger is on the parked bike or in the way; it tells the player to wait.
    static bool BloqueiaMontar(Moto moto);

    // What the phone reads and does

    EstadoDaCorrida Estado() const { return m_Estado; }
    const std::shared_ptr<CorridaDeMoto>& Corrida() const { return m_Corrida; }
    Ref<PassageiroDeMoto> Passageiro() const { return m_Passageiro; }
    bool Online() const { return m_Estado != EstadoDaCorrida::Offline; }
    float SegundosDaOferta() const;
    float DuracaoDaOferta() const { return k_DuracaoDaOferta; }
    // Empty again a few seconds later.
    std::string UltimoReporte() const;
    std::string UltimaRecusa() const;
    float UltimaRecusaEm() const { return m_RecusaEm; }
    std::string Instrucao() const;
    bool PodeFicarOnline(std::string& motivo) const;

    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void CancelarPeloMotorista();

    void onCreate();
    void onDestroy();
    void onUpdate();

    // Inner steps, open to the tests

    bool Transicionar(EstadoDaCorrida para);
    void Limpar(bool tudo);
    void TentarOferecer();
    void RecusarAceite(const std::string& motivo);
    void Concluir();
    void Cancelar(const std::string& motivo, bool culpa, bool comEle, int estrelas);
    void Encerrar(const std::string& motivo);
    void AoReclamar(const std::string& texto, float peso);
    void AoSerPreso();
    static std::string Metros(float m);
    void Log(std::string_view texto) const;
    std::string Nome() const;

    // Offers and the passenger's spawn
    static std::vector<Lugar> Lugares();
    static std::string Endereco(const std::string& e, const std::string& reserva);
    std::shared_ptr<CorridaDeMoto> MontarCorrida();
    static int ProximoId();
    static Vec3 ChaoDe(Vec3 p);
    void NascerOPassageiro(const KelsaBlitz::SituacaoDoJogador& s);
    /// The main camera would see a body at `p`: on screen, with no wall or house in between.
    static bool AVista(Vec3 p);
    void Queixar();

    // The departing passenger
    void Despedir(Ref<PassageiroDeMoto> p, Vec3 para, bool acenar);
    void CuidarDaDespedida();
    static bool NaTela(const Ref<Camera>& cam, Vec3 p);

    // Bike locks and dismount hand-off
    bool SeAjeitando(const Ref<PassageiroDeMoto>& p) const;
    static bool EmCimaDe(const Ref<PassageiroDeMoto>& p, const Garupas& garupa, const Moto& moto);
    bool QuemEstaEmCima(const Moto& moto, Ref<PassageiroDeMoto>& p, Garupas& garupa, bool& daCorrida) const;
    bool PassageiroNoCaminho(const Moto& moto, Ref<PassageiroDeMoto>& quem) const;
    std::string NomeDe(const Ref<PassageiroDeMoto>& p) const;
    bool SegurarADescida(const Moto& moto);
    void CuidarDaDescidaDoPiloto();
    void ProcessarADescida(const Moto& moto);
    void AvisoDaDescida(const std::string& frase);

    // Supervision
    void IndoBuscar();
    void Embarcando();
    void ComecarAViagem();
    void EmViagem();
    /// He is off the bike by no fault of his: the passenger climbs off towards him and the ride ends unpaid.
    void DesembarcarSemCulpa(const KelsaBlitz::SituacaoDoJogador& s, Vec3 destino);
    void Desembarcando();
    bool ConferirAMotoDoPassageiro();
    bool RaspandoNoGrau(const Moto& moto, float dt);
    void CancelarPelaQueda();
    void MissaoFracassada(const std::string& motivo, const std::string& extra, const std::string& titulo);
    bool RecemNaBlitz() const;
    void PilotoPoeOCapacete();
    static int LadoParaDescer(const Garupas& g, Vec3 para);
    /// The first ridden bike among the active ones that has a controller.
    static Moto MotoDoJogador();
    static bool TraseiraRaspada(const Moto& moto);
    static bool Parada(const Garupas& g);
};

} // namespace KelsaUber
