#pragma once

#include "engine/Prelude.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"
#include "game/jobs/electrician/CarroDoEletricista.h"
#include "game/jobs/electrician/EmpresaDeEnergia.h"
#include "game/jobs/electrician/PosteDeEnergia.h"
#include "game/jobs/electrician/TurnoDeEnergia.h"
#include "game/jobs/services/FichaDeTrabalho.h"

#include <optional>

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}
namespace KelsaVeiculos {
class ZonaSemTrafego;
}

namespace KelsaEletricista {

class EscadaDriveSource;
class EscadaNasMaos;

enum class EstadoDoEletricista : std::int32_t {
    Offline,
    Searching,
    OfferAvailable,
    GoingToCompany,
    AtCompany,
    GoingToPole,
    AtPole,
    AtLadderRack,
    CarryingLadder,
    LadderPlaced,
    Climbing,
    AtTop,
    Descending,
    ReturningLadder,
    ReturningCar,
    Completed,
};

/// The rules of those states.
class EletricistaEstado {
public:
    static bool Pode(EstadoDoEletricista de, EstadoDoEletricista para);
    static bool EmServico(EstadoDoEletricista estado);
    static bool ComEscadaNasMaos(EstadoDoEletricista estado);
    static bool NaEscada(EstadoDoEletricista estado);
    static bool EscadaNoPoste(EstadoDoEletricista estado);
    static std::string Instrucao(EstadoDoEletricista estado);
    static std::string_view Nome(EstadoDoEletricista estado);
};

/// The electrician's job: a shift of power cuts at poles, driven in the company's car, with a ladder to climb and a
/// power panel at the top of each pole. Offered at its job point and, as alerts, on the phone.
class EletricistaManager : public Behaviour {
public:
    static constexpr std::string_view k_Dono = "Eletricista";
    static constexpr float k_IntervaloDeMedida = 0.1f;
    static constexpr float k_FolgaParaSair = 1.35f;
    static constexpr std::string_view k_ChaveDoId = "KelsaEletricista.proximoId";
    static constexpr std::string_view k_GrupoDosPostes = "PostesEletricista";

    std::string m_NomeDoPonto = "EletricistaPoint";
    float m_RaioDoPonto = 5;
    float m_TempoDaConclusao = 3;
    int m_ChamadosPorTurno = 3;
    float m_RaioDoCarroNoPoste = 0;
    float m_DistanciaMinimaDoPoste = 150;
    float m_RaioSemTrafego = 40;
    float m_BasePorChamado = 310;
    float m_PorKm = 13;
    float m_MinimoPorChamado = 260;
    float m_MaximoPorChamado = 830;
    float m_VelocidadeMedia = 28;
    Ref<EscadaNasMaos> m_EscadaNasMaos;
    Color m_CorDaCompanhia{0.95f, 0.8f, 0.15f, 1};
    Color m_CorDoPoste{0.25f, 0.75f, 1, 1};
    Color m_CorDoCarro{0.95f, 0.55f, 0.2f, 1};
    bool m_Logar = false;
    /// Alerts on the phone, once the player has asked for them: a shift is offered after a wait in `Searching`, and
    /// stays offered until it is answered or its time runs out. Game seconds.
    float m_EsperaMinimaDoAlerta = 20;
    float m_EsperaMaximaDoAlerta = 40;
    float m_DuracaoDoAlerta = 90;
    float m_DescansoAoRecusar = 30;

    Event<EstadoDoEletricista> AoMudarEstado;
    Event<const TurnoDeEnergia&> AoOferecer;
    Event<int> AoConcluirChamado; ///< With the centavos.
    Event<int> AoConcluir;        ///< With the centavos.
    Event<const std::string&> AoAvisar;

    static Ref<EletricistaManager> Instancia();
    static void ZerarInstancia();
    /// The job is built: its app no longer says it is still to come.
    static bool AindaPorVir() { return false; }
    static KelsaTrabalhos::FichaDeTrabalho& Ficha();

    EstadoDoEletricista Estado() const { return m_Estado; }
    /// The offer or the running shift; null when there is neither.
    const TurnoDeEnergia* Turno() const { return m_Turno ? &*m_Turno : nullptr; }
    const ChamadoDeEnergia* ChamadoAtual() const { return m_Turno ? m_Turno->Atual() : nullptr; }
    Ref<PosteDeEnergia> PosteAtual() const;
    /// Where the car is driven to for a pole: the street beside it.
    static Vec3 ParadaNoPoste(PosteDeEnergia& poste);
    Ref<EscadaDriveSource> AncoraAtual() const;
    bool Online() const { return m_Estado != EstadoDoEletricista::Offline; }
    std::string Instrucao() const { return EletricistaEstado::Instrucao(m_Estado); }
    bool PainelResolvido() const { return m_ChamadoResolvido; }
    bool NaCompanhia() { return NaEmpresa(k_FolgaParaSair); }
    Ref<Transform> Ponto() const { return m_Ponto; }
    bool Ocupado() const { return m_Ocupado; }
    /// The next frame's tick now, whenever the last one was.
    void ConferirAgora();
    /// Why building the last shift failed.
    const std::string& Falta() const { return m_Falta; }

    /// The player looks at the job's app or goes online: alerts come from now on, until he goes offline.
    void LigarOsAlertas();
    bool AlertasLigados() const { return m_AlertasLigados; }

    // The phone app's buttons.
    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();
    /// Starts the shift, at the company.
    void Iniciar();

    /// The job point's button.
    void PegarNoPonto();
    // The banner's buttons at the pole.
    void PegarEscada();
    void Subir();
    void AbrirPainel();
    void Descer();
    void GuardarEscada();

    // Shift building.
    std::optional<TurnoDeEnergia> Montar();
    void DesligarOsPostesQueLiguei();
    int ProximoId();
    static float Horizontal(Vec3 a, Vec3 b);
    void AplicarTabela();

    void onCreate();
    void onStart();
    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    friend struct EletricistaTeste;

    bool Transicionar(EstadoDoEletricista para);
    void Limpar();
    void Avisar(const std::string& texto);
    void NaoDeu(const std::string& texto);
    void Recusa(const std::string& texto);
    void Log(const std::string& texto) const;
    void EsquecerOTurno();

    // The job point and the alerts.
    void AcharOPonto(bool profundo);
    void AtualizarOPonto();
    void AtualizarOAlerta();
    void ArmarOAlerta(float espera);
    bool Oferecer(TurnoDeEnergia turno);
    bool NaEmpresa(float folga);

    // Shift building.
    void LigarOsPostesDesligados();
    void EscolherOsPostes(std::vector<Ref<PosteDeEnergia>>& candidatos, int n, const EmpresaDeEnergia& empresa);

    // The work at the pole.
    void ConferirChegada();
    void AtualizarATarja();
    bool NoPontoDaEscadaDoCarro(float folga);
    bool NoPeDaEscada(float folga);
    bool CarroNoPoste(float folga, bool exigirParado);
    void EncostarEscadaNoPoste();
    void GuardarEscadaNoCarro();
    void SegurarAEscada(bool segurar);
    void AssinarAncora(Ref<EscadaDriveSource> ancora);
    void DesassinarAncora();
    void AoComecarASubida();
    void AoChegarNoTopo();
    void AoTerminarASubida(bool completo);
    void AoResolverOPainel(int erros);
    void ProximoOuVoltar();
    void FecharOTurno();
    void AbrirAZona();
    void FecharAZona();
    void Pedir(std::string_view texto, std::string_view rotulo, void (EletricistaManager::*acao)());
    /// Points the waypoint there unless it already is.
    void Apontar(Vec3 ponto, Color cor, std::string_view nome);
    /// Into one kept buffer, so that the banner's line allocates nothing once it has grown.
    template <class... Partes> std::string_view Escrever(fmt::format_string<Partes...> forma, Partes&&... partes) {
        m_Texto.clear();
        fmt::format_to(std::back_inserter(m_Texto), forma, std::forward<Partes>(partes)...);
        return m_Texto;
    }
    Routine PegarAEscadaDoCarro();
    Routine GuardarAEscadaNoCarro();
    Routine Esperar(float segundos);

    EstadoDoEletricista m_Estado = EstadoDoEletricista::Offline;
    std::optional<TurnoDeEnergia> m_Turno;
    std::optional<KelsaDelivery::EstadoDoJogador> m_Quem; ///< Made at creation.
    Ref<EscadaDriveSource> m_AncoraAssinada;
    Ref<Transform> m_Ponto;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    float m_ProcurarOPontoEm = 0;
    bool m_TarjaDoPontoEMinha = false;
    Ref<KelsaVeiculos::ZonaSemTrafego> m_Zona;
    float m_ProximaMedida = 0;
    float m_VoltarAProcurarEm = 0;
    int m_ProximoId = 1;
    int m_ProximoTurno = 1;
    bool m_Ocupado = false;
    bool m_AvisouQueFalta = false;
    bool m_ChamadoResolvido = false;
    std::vector<Ref<SceneObject>> m_PostesQueLiguei;
    std::string m_Falta;
    float m_ProximoAlerta = 0;
    float m_AlertaAte = 0;
    bool m_AlertaPeloCelular = false;
    bool m_AlertasLigados = false;
    RoutineHandle m_Sequencia;
    std::string m_Texto;
    Ref<Transform> m_WaypointSegue; ///< The object the waypoint was last made to follow, if it follows one.
};

} // namespace KelsaEletricista
