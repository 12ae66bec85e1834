#pragma once

#include "game/jobs/dispatch/Despachante.h"
#include "game/jobs/parcels/GalpaoDeEncomendas.h"
#include "game/jobs/services/FichaDeTrabalho.h"

namespace KelsaDelivery {
class DeliveryDestination;
}

namespace KelsaFrutas {
class CaixaNasMaos;
}

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
class PecaNoCorpo;
} // namespace KelsaTrabalhos

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace KelsaEncomendas {

enum class EstadoDaEncomenda {
    Offline = 0,
    Searching = 1,
    OfferAvailable = 2,
    GoingToWarehouse = 3,
    AtWarehouse = 4,
    GoingToStop = 5,
    AtStop = 6,
    AtRearDoors = 7,
    HoldingParcel = 8,
    ReturningVan = 9,
    Completed = 10,
};

/// The rules of those states.
class EncomendaEstado {
public:
    static bool Pode(EstadoDaEncomenda de, EstadoDaEncomenda para);
    /// From the way to the warehouse to the van's return.
    static bool EmRota(EstadoDaEncomenda estado);
    /// The van has to be driven or parked.
    static bool PrecisaDaVan(EstadoDaEncomenda estado);
    static bool ComPacote(EstadoDaEncomenda estado);
    static std::string Instrucao(EstadoDaEncomenda estado);
    /// The enumerator's name, as logs and scripts read it.
    static std::string Nome(EstadoDaEncomenda estado);
};

class VanDeEncomendas;

/// One route of parcels: a loop from the warehouse yard through its stops and back, paid whole at the end.
struct RotaDeEncomendas {
    int Id = 0;
    Ref<GalpaoDeEncomendas> Galpao;
    Ref<VanDeEncomendas> Van;
    std::vector<Ref<KelsaDelivery::DeliveryDestination>> Paradas; ///< In visiting order.
    std::vector<std::string> Clientes;
    std::vector<bool> Entregues;
    int m_Centavos = 0; ///< Fixed when the route is built.
    float Metros = 0;
    int Minutos = 0;
    int Indice = 0; ///< The current stop; -1 once all are delivered.

    int Centavos() const { return m_Centavos; }
    int Total() const;
    int Feitas() const;
    int Faltam() const { return Total() - Feitas(); }
    bool Acabou() const { return Total() > 0 && Feitas() >= Total(); }
    std::string Pagamento() const;
    float TotalKm() const { return Metros / 1000; }
    Ref<KelsaDelivery::DeliveryDestination> Atual() const;
    std::string ClienteAtual() const;
    std::string EnderecoAtual() const;
    bool Valida() const;
    std::string Progresso() const;
    /// Delivers the current stop and moves on; false when there is nothing left, or no current stop.
    bool Marcar();
    /// To the next stop not delivered, wrapping round; false, with no current stop, when all are.
    bool Avancar();
};

/// The parcel routes: started on foot at the job point, driven in the warehouse's van from stop to stop, a parcel
/// carried from the van's rear doors to each client's door, and paid whole once the van is back in the yard.
class EncomendasManager : public KelsaDelivery::Despachante {
public:
    /// The van's collider bounds, in its root's frame.
    struct FormaDaVan {
        Vec3 Centro;
        Vec3 Meias{1.1f, 1.15f, 2.7f}; ///< Width, height, length.
        float AlturaDaRaiz = 1;        ///< Above the lowest point of the bounds.
    };

    static constexpr const char* k_Dono = "Encomendas";
    static constexpr const char* k_ChaveDoId = "KelsaEncomendas.proximoId";

    int m_Paradas = 10;
    float m_DistanciaEntreParadas = 60; ///< Straight-line, between any two stops.
    float m_RaioDaVan = 16;             ///< Least arrival radius of the van at a stop.
    float m_RaioAPe = 3;                ///< Least radius of a client's door.
    float m_PorParada = 72;             ///< Reais; set from the pay table at creation.
    std::string m_NomeDoPonto = "PointEncomendas";
    float m_RaioDoPonto = 6;                   ///< At least 1.5 m is used.
    Ref<KelsaTrabalhos::PecaNoCorpo> m_Pacote; ///< Shown when the hands cannot take the parcel.
    Vec3 m_TamanhoDoPacote{0.4f, 0.26f, 0.32f};
    Ref<KelsaFrutas::CaixaNasMaos> m_Maos;
    Color m_CorDoGalpao{0.95f, 0.65f, 0.2f, 1};
    Color m_CorDaParada{0.25f, 0.85f, 0.45f, 1};
    /// The job point; the van's own place stands for it while there is none.
    Ref<Transform> m_Ponto;

    static constexpr std::array<float, 8> s_Aneis{7, 10, 13, 16, 19, 23, 27, 31};
    static constexpr std::array<float, 2> s_AlturasDoCaminho{0.9f, 1.6f};
    static constexpr float k_VagaLongeDoPonto = 35;
    static constexpr float k_SaidaMinima = 6;
    static constexpr float k_SaidaMedida = 40;
    static constexpr float k_AlturaDoCeu = 60;
    static constexpr float k_FolgaDoJogador = 1.5f;
    static constexpr float k_TentarAVanDeNovo = 3;

    Event<EstadoDaEncomenda> AoMudarEstado;
    Event<const RotaDeEncomendas&> AoOferecer;

    EncomendasManager();

    static Ref<EncomendasManager> Instancia();
    /// The app asks; the job is here.
    static bool AindaPorVir() { return false; }
    static KelsaTrabalhos::FichaDeTrabalho& Ficha();

    EstadoDaEncomenda Estado() const { return m_Estado; }
    /// The offer or the running route; null when there is neither.
    const RotaDeEncomendas* Rota() const { return m_Rota ? &*m_Rota : nullptr; }
    bool Online() const { return m_Estado != EstadoDaEncomenda::Offline; }
    std::string Instrucao() const { return EncomendaEstado::Instrucao(m_Estado); }
    /// The door sequence is running.
    bool Ocupado() const { return m_Ocupado; }

    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();
    /// The job point's start button: brings the van, builds a route and takes it.
    void IniciarNoPonto();
    void CarregarNoGalpao();
    void AbrirEPegar();
    void EntregarPacote();
    /// An offer on the frame's timer, which nothing runs: routes start at the job point.
    void TentarOferecer();
    /// The running route's arrival check and banner, as its step every 0.1 s runs them.
    void ConferirAgora();

    /// Where he has to be now, and how near; zero and 0 outside a route.
    Vec3 Alvo() const;
    float RaioDoAlvo() const;
    bool NaPortaDoCliente();
    bool AtrasDaVan(float fator);

    /// The parcel he carries, copied from one inactive template kept for the dispatcher's life.
    Ref<SceneObject> MoldeDoPacote(const Ref<VanDeEncomendas>& van);
    static Asset<Mesh> MalhaDoPacote(Vec3 tamanho);
    /// The van's cardboard when it has one, else plain brown.
    static Asset<Material> MaterialDoPacote(const Ref<VanDeEncomendas>& van);

    /// The scene name of the job point: ours trimmed, or the usual one.
    std::string NomeDoPonto() const;
    /// Trimmed and in any case; never for an empty name.
    static bool MesmoNome(std::string_view nome, std::string_view procurado);
    /// Among the scene's roots, and with `fundo` in its groups and then everywhere. Nothing once a point is known.
    void AcharOPonto(bool fundo);
    /// Looks again every two seconds, and makes one beside the warehouse when the town has none.
    void GarantirOPonto();
    /// The start button at the point and its marker, while no route runs.
    void AtualizarOPonto();
    /// Holds the reason and tries the start again in three seconds, while he waits there.
    void VanDeNovo(const std::string& motivo);
    bool PontoProvisorio() const { return m_PontoProvisorio; }
    bool VanPendente() const { return m_VanPendente; }

    /// Puts the van on free, level ground near the job point, facing the longest free way out. False when no spot
    /// passed; a van that he drives stays where it is.
    bool ColocarAVan(Ref<SceneObject> van);
    static FormaDaVan MedirAVan(const Ref<Transform>& raiz);
    /// The ground within 2.5 m of `altura` under the spot, and whether something lies over it.
    static bool AcharChao(Vec3 lugar, float altura, const Ref<Transform>& raiz, Vec3& chao, Vec3& normal,
                          bool& coberto);
    static bool Alcancavel(Vec3 chaoDoPonto, Vec3 chaoDoLugar, const Ref<Transform>& raiz);
    static bool Cabe(Vec3 chao, Quat rotacao, const FormaDaVan& forma, const Ref<Transform>& raiz,
                     const Ref<Transform>& jogador, float& base, std::string& motivo);
    static float Saida(Vec3 chao, float base, Quat rotacao, const FormaDaVan& forma, const Ref<Transform>& raiz);
    static bool Avaliar(Vec3 lugar, float rumo, bool temRumo, const FormaDaVan& forma, const Ref<Transform>& raiz,
                        const Ref<Transform>& jogador, Vec3 chaoDoPonto, Vec3& posicao, Quat& rotacao, float& livre,
                        std::string& motivo);

    void onCreate();
    void onStart();
    void onUpdate();
    void onDisable();
    void onDestroy();

private:
    static constexpr const char* k_Indisponivel = "Essa rota não está mais disponível.";

    bool Transicionar(EstadoDaEncomenda para);
    void Limpar();
    void NaoDeu(const std::string& motivo);
    void ConferirChegada();
    void AtualizarATarja();
    void PagarEFechar();
    std::optional<RotaDeEncomendas> Montar();
    Ref<GalpaoDeEncomendas> PrimeiroGalpao() const;
    float RaioDoPatio() const;
    float RaioDaParada() const;
    bool NoPonto();

    Routine SequenciaDaPorta();
    Routine Esperar(float segundos);
    void PorOPacoteNasMaos(const Ref<VanDeEncomendas>& van);
    void TirarOPacote();
    void PacoteSaiuDasMaos();

    Ref<SceneObject> m_MoldeDoPacote;
    bool m_PacoteNasMaos = false;
    EstadoDaEncomenda m_Estado = EstadoDaEncomenda::Offline;
    std::optional<RotaDeEncomendas> m_Rota;
    bool m_TarjaDoPontoEMinha = false;
    bool m_PontoProvisorio = false;
    float m_ProcurarOPontoEm = 0;
    float m_DesistirDeProcurarEm = 0;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    bool m_Ocupado = false;
    RoutineHandle m_Sequencia;
    bool m_AvisouQueFalta = false;
    bool m_VanPendente = false;
    float m_VanDeNovoEm = 0;
    std::string m_TextoDaTarja;
    int m_ChaveDaTarja = -1;
};

} // namespace KelsaEncomendas
