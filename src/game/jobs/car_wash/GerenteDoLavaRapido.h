/*
 * Declares the car-wash job as a state machine: a current stage, one private handler for each
 * stage, and the data a wash needs as it moves from arrival to payment and departure. The bay's
 * geometry, the tool objects and the subject of the wash are kept in separate groups of members. A
 * customer's vehicle, a player's own bike and a handed-over bike each have their own reference,
 * and the last two also have their own ending method. The getters expose this state to the
 * collaborating objects without letting them change the stage directly.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Resources.h"
#include "game/jobs/car_wash/Ferramenta.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaGuincho {
class CameraDaApreensao;
}

namespace KelsaLavaRapido {

class ClienteDoLavaRapido;
class FerramentasDoLavador;
class MangueiraDaLavadora;
class MaquinaDaLavadora;
class PainelDoLavaRapido;
class SujeiraDoVeiculo;

/// The car-wash job at "AreaLavaRapido": one wash at a time, of a customer's vehicle, of one of the player's own
/// bikes, or of a bike that a mission hands over. It surveys its bay once, owns the machine, the hose, the tools and
/// the screen, brings the customer and pays for the wash.
class GerenteDoLavaRapido : public Behaviour {
public:
    using VeiculoDaGaragem = KelsaVeiculos::VeiculoDaGaragem;

    static constexpr int kOrder = 0;
    static constexpr std::string_view Dono = "Lava-Rápido";
    static constexpr std::string_view Fonte = "LavaRapido";
    static constexpr std::string_view NomeDaArea = "AreaLavaRapido";
    static constexpr float Completo = 0.92f;
    static constexpr std::string_view k_ChaveDoId = "KelsaLavaRapido.proximoId";
    static constexpr float k_RaioDoPonto = 4;
    static constexpr std::string_view k_Limpar = "LIMPAR  <size=70%>ANÚNCIO</size>";
    // Half sizes, so the full box is 6 by 1.5 by 11.
    static constexpr Vec3 k_MeiaCaixa{3, 0.75f, 5.5f};

    // Pay, in reais and seconds.
    static constexpr float LavaRapidoCarro = 800;
    static constexpr float LavaRapidoMoto = 550;
    // These two are the seconds: three and a half minutes for a car, two and a half for a bike.
    static constexpr float LavaRapidoRapidoCarro = 210;
    static constexpr float LavaRapidoRapidoMoto = 150;
    // A share rather than an amount: a quarter of the 800 for a car would be 200.
    static constexpr float LavaRapidoCaixinhaMaxima = 0.25f;

    // Each stage pairs with a private handler named No plus the stage, so a new value needs a
    // handler of its own as well as a text in NomeDaEtapa.
    enum class Etapa : int32_t { Livre = 0, Chegando = 1, Lavando = 2, ClienteVindo = 3, Pagando = 4, Saindo = 5 };

    using AoTerminar = std::function<void(bool completa, float restante)>;

    /// While set the player counts as wanted; for tests.
    static inline Static<bool> ProcuradoNaProva{false};

    std::string ForcarVeiculo;
    int32_t UltimoPago = 0;
    float UltimaQualidade = 0;
    int32_t UltimaCaixinha = 0;
    int32_t UltimoValor = 0;
    /// Keeps the screen covered; a cut-scene sets it.
    bool EsconderPainel = false;

    static Ref<GerenteDoLavaRapido> Criar(Ref<SceneObject> area);
    static Ref<GerenteDoLavaRapido> Instancia();
    static const char* NomeDaEtapa(Etapa e);

    // The ways to start share one shape, a bool result and a text passed by reference; Recusar
    // takes the same text, so a refusal can fill it and return in one step.
    bool Iniciar(std::string& motivo);
    bool IniciarMinha(Ref<VeiculoDaGaragem> moto, std::string& motivo);
    // The outcome comes back later through aoTerminar, not through the return value, which only
    // answers the request to start.
    bool IniciarEspecial(Ref<SceneObject> moto, AoTerminar aoTerminar, std::string& motivo);
    void Entregar(std::string_view porque);
    void Receber(bool dobro);
    void ReceberEmDobro();
    void Cancelar(std::string_view motivo, bool avisar);
    void Mudar(Etapa e);
    float NaEtapaHa() const;

    // Static and fed by the dirt alone, so the advice can be worked out without a running job.
    static Ferramenta Sugerida(const SujeiraDoVeiculo& s);
    static float EspumaAgindoResta(const SujeiraDoVeiculo& s);

    void CalcularPagamento(float q, float tempo);

    // The bay survey and its probes.
    void MedirOLugar();
    // The heading is a second result, written to rumo, and belongs with the returned position.
    Vec3 MaquinaNoLugar(float& rumo);
    float ChaoEstatico(Vec3 p, float reserva);
    float Livre(Vec3 de, Vec3 dir, float alcance);
    bool CabeUmaPessoa(Vec3 chao);
    bool VagaOcupada();
    Ref<VeiculoDaGaragem> MotoNaVaga();
    bool VeiculoPerto(Vec3 p, float raio);
    float DistanciaDaArea(Vec3 p) const;
    static float Plano(Vec3 v);
    static float Rumo(Vec3 dir);
    Vec3 EmpurrarAMangueira(Vec3 p);

    // The customer's arrival.
    void EscolherOVeiculo();
    // The optional keeps "no text at all" apart from a text that happens to be empty.
    static std::optional<std::string> ElencoDeClientes();
    bool NascerOCliente(Ref<SceneObject> modelo);
    // Position, heading and route come back together through the references; check the bool before
    // using them.
    bool LugarDeNascer(Vec3& nascer, float& rumo, std::vector<Vec3>& rota);
    Vec3 SaidaLonge(Vec3 direcao);

    void LigarACena();
    void DesligarACena();
    void EnquadrarAEntrega();

    Etapa Atual() const { return m_Atual; }
    Ref<ClienteDoLavaRapido> Cliente() const { return m_Cliente; }
    Ref<ClienteDoLavaRapido> ClienteIndo() const { return m_ClienteIndo; }
    // No member backs this getter: the dirt is looked up at the call, so don't hold on to the
    // result from one wash to the next.
    Ref<SujeiraDoVeiculo> Sujeira() const;
    Ref<VeiculoDaGaragem> Propria() const { return m_Propria; }
    Ref<SceneObject> Especial() const { return m_Especial; }
    Ref<FerramentasDoLavador> Ferramentas() const { return m_Ferramentas; }
    Ref<PainelDoLavaRapido> Painel() const { return m_Painel; }
    Ref<MaquinaDaLavadora> Maquina() const { return m_Maquina; }
    Ref<MangueiraDaLavadora> Mangueira() const { return m_Mangueira; }
    Vec3 Centro() const { return m_Vaga; }
    float RumoDaVaga() const { return m_RumoDaVaga; }
    const Bounds& Caixa() const { return m_Caixa; }
    Vec3 Eixo() const { return m_Eixo; }
    Vec3 Aberto() const { return m_Aberto; }
    Vec3 Entrada() const { return m_Entrada; }
    Vec3 Espera() const { return m_Espera; }
    float RumoDaEspera() const { return m_RumoDaEspera; }
    float ChaoDaVaga() const { return m_Chao; }
    // Both exit routes are returned by reference: copy them if they must outlive this object or a
    // new survey of the bay.
    const std::vector<Vec3>& SaidaDoLote() const { return m_SaidaDoLote; }
    const std::vector<Vec3>& SaidaDeRe() const { return m_SaidaDeRe; }
    Vec3 FrenteDepoisDaRe() const { return m_FrenteDepoisDaRe; }
    const std::string& ModeloPedido() const { return m_ModeloPedido; }
    bool CarroPedido() const { return m_CarroPedido; }
    int32_t Id() const { return m_Id; }
    int32_t Valor() const { return m_Valor; }
    int32_t Caixinha() const { return m_Caixinha; }
    bool SemPagar() const { return m_SemPagar; }
    bool EsperandoDobro() const { return m_EsperandoDobro; }

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();

private:
    void Montar();
    void NoLivre();
    void NoChegando();
    void NoLavando();
    void NoClienteVindo();
    void NoPagando();
    void NoSaindo();
    void VigiarAsRegras();
    void Avisar(SujeiraDoVeiculo& s);
    void Encerrar();
    void TerminarMinha(std::string_view motivo, bool completa);
    void TerminarEspecial(std::string_view motivo, bool completa);
    bool TelaCoberta() const;
    bool Procurado() const;
    bool Recusar(std::string_view reason, std::string_view log, std::string& motivo);
    bool ComecarALavar(SujeiraDoVeiculo& s);
    Routine DespedidaDoCliente();
    void DobroAcabou(bool ganhou);
    void DobroIndisponivel();
    void LimparMinha();
    void LimparPerto();
    void LavarMinha();
    void IniciarPeloBotao();
    /// The player ends the wash himself, from the banner or another job's point.
    void PararPeloJogador();
    void NoEscolher(Ferramenta f);
    void NoSegurarLavar(bool sim);
    void NoEntregar();
    void NoReceber();
    void NoReceberEmDobro();

    Etapa m_Atual = Etapa::Livre;
    Ref<SceneObject> m_Area;
    Bounds m_Caixa;

    Vec3 m_Vaga;
    // Unit vectors at right angles even before the survey has run, so a direction built from them
    // is never of zero length.
    Vec3 m_Eixo{0, 0, 1};
    Vec3 m_Aberto{1, 0, 0};
    Vec3 m_Entrada;
    float m_RumoDaVaga = 0;
    float m_Chao = 0;
    Vec3 m_Espera;
    float m_RumoDaEspera = 0;
    std::vector<Vec3> m_SaidaDoLote;
    std::vector<Vec3> m_SaidaDeRe;
    Vec3 m_FrenteDepoisDaRe;

    Ref<MaquinaDaLavadora> m_Maquina;
    Ref<MangueiraDaLavadora> m_Mangueira;
    Ref<FerramentasDoLavador> m_Ferramentas;
    Ref<PainelDoLavaRapido> m_Painel;
    // Empty until a player state has been stored, so test it before reading.
    Transient<std::optional<KelsaDelivery::EstadoDoJogador>> m_Quem;
    bool m_TarjaMinha = false;

    Ref<ClienteDoLavaRapido> m_Cliente;
    // A slot apart from m_Cliente, so that a departing customer can still be tracked once the main
    // slot is released.
    Ref<ClienteDoLavaRapido> m_ClienteIndo;
    Ref<VeiculoDaGaragem> m_Propria;
    Ref<SceneObject> m_Especial;
    Transient<AoTerminar> m_AoTerminarEspecial;

    // A load can span several frames, so its handle is kept here between updates; it is null when
    // nothing has been requested.
    Transient<std::shared_ptr<ResourceLoad<Ref<SceneObject>>>> m_Carga;
    std::string m_ModeloPedido;
    bool m_CarroPedido = false;

    float m_EtapaDesde = 0;
    // Here and in the next field -1 stands for "not running", because 0 is a legitimate time.
    float m_LongeDesde = -1;
    float m_InicioDaLavagem = -1;

    int32_t m_Id = 0;
    int32_t m_Valor = 0;
    int32_t m_Caixinha = 0;
    bool m_SemPagar = false;
    // Integer centavos, a hundred to the real; convert before mixing this with the pay constants,
    // which are in reais.
    int32_t m_CentavosParaConcluir = 0;

    // One flag for each hint already given, which stops Avisar from repeating it on every update;
    // a new wash has to start with them false.
    bool m_AvisouEspuma = false;
    bool m_AvisouAgir = false;
    bool m_AvisouAgua = false;
    bool m_AvisouSecar = false;
    bool m_AvisouCedo = false;

    Ref<KelsaGuincho::CameraDaApreensao> m_Cena;
    bool m_CartaoNaTela = false;
    float m_ProximaOlhada = 0;
    /// A rewarded advert is awaited for the double pay; taps meanwhile are ignored.
    bool m_EsperandoDobro = false;

    // Buffers of fixed size, reused between probes to avoid allocating; no more than 16 hits and
    // 24 colliders fit, so a crowded spot may not be seen whole.
    std::array<RayHit, 16> m_Toques;
    std::array<Ref<Collider>, 24> m_Perto;

    // The prompt's buttons, made once.
    Transient<Callback<>> m_AoLavarMinha;
    Transient<Callback<>> m_AoIniciar;
    Transient<Callback<>> m_AoLimparMinha;
    Transient<Callback<>> m_AoLimparPerto;
    Transient<Callback<>> m_AoParar;
    // Buttons made once cannot capture a bike that changes from one prompt to the next, so the one
    // on offer is kept here for them.
    Ref<VeiculoDaGaragem> m_MotoOferecida;
};

} // namespace KelsaLavaRapido
