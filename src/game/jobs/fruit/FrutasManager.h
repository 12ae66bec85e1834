/*
 * Drives a delivery run as a state machine: a timed check in onUpdate reads the state and the
 * positions of player and car, shows one banner and hands it the action to call. Actions check
 * their conditions again, move crates between ground, hands and trunk by showing and hiding
 * objects, and change the state through Transicionar. Montar must succeed before a run can start,
 * and the route is drawn only once the loaded car is being driven. Encerrar brings crates, lid,
 * banner and state back to rest however the run ends.
 */
#pragma once

#include "engine/Prelude.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"

#include <memory>
#include <optional>

namespace KelsaCarIntegration {
class VektDriveSource;
}
namespace KelsaDelivery {
class DeliveryDestination;
}
namespace KelsaVadarez {
class PortaMalas;
}

namespace KelsaFrutas {

class CaixaNasMaos;

// A normal run goes down this list, but NaParada, PegandoDaMala and LevandoCaixa repeat for each
// crate, and the run returns to IndoParaParada for each further stop. Encerrar leads back to Livre
// from anywhere.
enum class EstadoDaFruta : int {
    Livre,
    Carregando,
    ProntoParaSair,
    IndoParaParada,
    NaParada,
    PegandoDaMala,
    LevandoCaixa,
    Voltando,
};

std::string_view NomeDoEstado(EstadoDaFruta estado);

/// Fruit crates carried by hand from the collection point into a work car's trunk, then from the trunk to each client
/// of a route, and the car brought back to be paid.
class FrutasManager : public Behaviour {
public:
    // The key under which this job claims the shift, the vehicle, the map marker and the payment;
    // the same text must be used for claiming and releasing.
    static constexpr std::string_view k_Dono = "Frutas";
    static constexpr std::string_view k_ChaveDoId = "KelsaFrutas.proximoId";
    static constexpr float k_IntervaloDeMedida = 0.1f;
    // Widens a radius once the player or car is already there, so standing on the edge does not
    // flip the state: a car arrives within 16 but leaves only beyond 21.6.
    static constexpr float k_FolgaParaSair = 1.35f;

    // When empty, Montar looks it up by m_NomeDoPonto. Its children that have a renderer are the
    // crates on the ground.
    Ref<SceneObject> m_Ponto;
    std::string m_NomeDoPonto = "Ponto de Fruta";
    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;
    std::string m_NomeDoCarro = "journey";
    std::string m_NomeDaCarga = "Carga";
    std::string m_NomeDaMala = "boot_dummy";
    int m_MinimoPorEntrega = 1;
    int m_MaximoPorEntrega = 3;
    float m_RaioDoPonto = 8;
    float m_AlcanceDaCaixa = 1.8f;
    float m_RaioDaTraseira = 2.2f;
    float m_AtrasDaMala = 0.9f;
    float m_RaioDoCarroNaParada = 16;
    float m_RaioAPe = 3;
    float m_RaioDaDevolucao = 16;
    float m_DistanciaEntreParadas = 50;
    // CarroParado never uses less than 0.5, so a zero here still lets a car count as stopped.
    float m_VelocidadeParada = 4;
    float m_AnguloDaMala = 80;
    float m_TempoDaMala = 0.6f;
    // Filled by AplicarTabela at creation, which overwrites whatever was set before.
    float m_Base = 0, m_PorCaixa = 0, m_BonusPorCaixaExtra = 0, m_PorKm = 0, m_Minimo = 0, m_Maximo = 0;
    Color m_CorDaEntrega{0.95f, 0.45f, 0.2f, 1};
    Color m_CorDoPonto{0.4f, 0.85f, 0.3f, 1};
    bool m_Logar = false;

    static void CriarSozinho();
    static void ZerarInstancia();
    static Ref<FrutasManager> Instancia();

    EstadoDaFruta Estado() const { return m_Estado; }
    void AplicarTabela();

    bool Montar();
    void ResolverCarro(std::vector<std::string>* falta, Ref<SceneObject> veiculo);
    void MedirAMala();
    bool MontarARota();
    /// How long the lid takes; 0 when it is missing or already so.
    float Mala(bool abrir);
    // Also stops a swing in progress, which would otherwise go on turning the lid.
    void FecharAMalaNaHora();

    void Iniciar();
    void PegarDoChao();
    void ColocarNaMala();
    void PegarDaMala();
    void Entregar();
    void Devolver();
    void Encerrar();
    // Holds a short message on the banner. It serves for refusals and also for good news, such as
    // a finished delivery.
    void NaoDeu(const std::string& motivo);

    // What the route, the pay and the driver read.
    int CentavosDaVolta() const;
    const std::vector<Ref<KelsaDelivery::DeliveryDestination>>& Paradas() const { return m_Paradas; }
    const std::vector<int>& Quantidades() const { return m_Quantidades; }
    float Metros() const { return m_Metros; }
    int Total() const { return m_Total; }
    int Carregadas() const { return m_Carregadas; }
    int CaixasEntregues() const { return m_CaixasEntregues; }
    int Feitas() const { return m_Feitas; }
    int EntreguesNaParada() const { return m_EntreguesNaParada; }
    int QuantidadeDaVez() const;
    const std::vector<Ref<SceneObject>>& CaixasNoChao() const { return m_NoChao; }
    bool Montado() const { return m_Montado; }
    bool MalaAberta() const { return m_MalaAberta; }
    Vec3 EixoDaMala() const { return m_EixoDaMala; }
    Ref<Transform> TampaDaMala() const { return m_Mala; }
    Ref<CaixaNasMaos> Maos() const { return m_Maos; }
    /// Ground, trunk, hands and delivered: together always the run's count.
    struct Contagem {
        int Chao = 0, Mala = 0, Maos = 0, Entregues = 0;
    };
    Contagem Contar() const;
    Ref<KelsaDelivery::DeliveryDestination> ParadaAtual() const;

    void onCreate();
    void onStart();
    void onUpdate();
    /// The check at once, whatever its interval: what a benchmark measures.
    void ConferirAgora();
    void onDisable();
    void onDestroy();

private:
    friend struct FrutasTeste;

    void Transicionar(EstadoDaFruta para);
    void MostrarDaVez();
    void Pedir(std::string_view mensagem, std::string_view rotulo, void (FrutasManager::*acao)());
    void Dizer(std::string_view mensagem);
    /// The banner's text, written into one buffer kept across checks, so that saying it again allocates nothing.
    template <class... Partes> std::string_view Escrever(fmt::format_string<Partes...> forma, Partes&&... partes) {
        // The buffer is shared, so the view returned by an earlier call stops being valid here;
        // use each text before writing the next.
        m_Texto.clear();
        fmt::format_to(std::back_inserter(m_Texto), forma, std::forward<Partes>(partes)...);
        return m_Texto;
    }
    void CaixaCaiuDasMaos();
    Routine GirarAMala(bool abrir);
    Routine SequenciaDaMala();
    Routine Esperar(float segundos);
    void Log(const std::string& texto) const;

    bool AtrasDoCarro();
    Ref<SceneObject> CaixaMaisPerto();
    bool CarroParado() const;
    bool CarroNaParada(float folga) const;
    bool NaPortaDoCliente();
    bool CarroNoPonto() const;
    Ref<SceneObject> UltimaCaixaNaMala() const;
    /// The car's name as the texts give it.
    std::string_view NomeDoCarroNaCena() const;
    Vec3 CentroDaMala() const;
    std::shared_ptr<KelsaVadarez::PortaMalas> PortaDoCarro() const;

    EstadoDaFruta m_Estado = EstadoDaFruta::Livre;
    std::optional<KelsaDelivery::EstadoDoJogador> m_Quem; ///< Made at creation.
    Ref<CaixaNasMaos> m_Maos;
    std::vector<Ref<SceneObject>> m_NoChao;
    // The crates inside the car, in the order they fill. They are shown and hidden, not created or
    // moved.
    std::vector<Ref<SceneObject>> m_NaCarga;
    Ref<SceneObject> m_Molde;
    // The ground crate hidden while its copy is in the hands, so that a drop during loading can
    // show that same one again.
    Ref<SceneObject> m_CaixaDoChaoNaMao;
    int m_Total = 0;
    // Deliveries do not lower it; what is still aboard is this minus m_CaixasEntregues.
    int m_Carregadas = 0;
    Ref<Transform> m_Mala;
    Quat m_MalaFechada;
    Vec3 m_EixoDaMala = Vec3::right();
    bool m_MalaAberta = false;
    RoutineHandle m_GiroDaMala;
    // Where the player must stand to reach the trunk, in the car's space.
    Vec3 m_TraseiraLocal;
    bool m_Montado = false;
    std::vector<Ref<KelsaDelivery::DeliveryDestination>> m_Paradas;
    std::vector<std::string> m_Clientes;
    std::vector<int> m_Quantidades;
    // Stops completed, and so the index of the current one. After the last delivery it equals the
    // route's length, which is why readers clamp it.
    int m_Feitas = 0;
    int m_EntreguesNaParada = 0;
    int m_CaixasEntregues = 0;
    int m_IdDaVolta = 0;
    float m_Metros = 0;
    float m_ProximaMedida = 0;
    // True while the trunk routine runs. It silences the timed check and refuses another pick-up.
    bool m_Ocupado = false;
    // Tells whether the banner on screen was put there by this job, so that it clears only its
    // own.
    bool m_TarjaMinha = false;
    bool m_AvisouSemRota = false;
    RoutineHandle m_SequenciaDaMala;
    std::string m_Texto;
};

} // namespace KelsaFrutas
