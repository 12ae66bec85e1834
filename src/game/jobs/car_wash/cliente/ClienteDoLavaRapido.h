/*
 * Models a car-wash customer as a behaviour driven by phases: Atual holds the current step, and
 * the methods split into driving a route, walking, going round the vehicle on foot and getting
 * unstuck. A job creates the customer through Criar, then reads the public fields and the small
 * inline queries derived from Atual. Those queries compare phases by number, so the order of the
 * enum is part of the logic. Bikes and cars share this one class: EhCarro selects the limits, and
 * each kind has its own Ref fields. The route state is public, while timers and sensor readings
 * stay private.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace engine {
// Forward declarations are enough here because these types appear only inside handles and
// reference parameters. A source file that uses their members needs the full definitions.
class Collider;
class MeshRenderer;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class LqmBikeEngineSound;
} // namespace KelsaBikeIntegration
namespace KelsaCarIntegration {
class VektDriveSource;
}
class Vekt_CarController;
namespace KelsaUber {
class PassageiroDeMoto;
}
namespace KelsaBlitz {
class PolicialDaBlitz;
class MoldesDaBlitz;
} // namespace KelsaBlitz
namespace KelsaGuincho {
class PilotoDoGuincho;
}

namespace KelsaLavaRapido {

class GestoDoCliente;

/// One customer of the car wash: spawns on a lane with a bike or a car, drives into the bay, gets off, waits, pays
/// when called, drives away and removes itself. Every failure ends in `Falhou` with a reason that the job reads; it
/// never talks to the player and never moves money.
class ClienteDoLavaRapido : public Behaviour {
public:
    // The numeric order matters: APe() and ForaDoVeiculo() test ranges with >= and <=. A phase
    // inserted between IndoEsperar and VoltandoAoVeiculo would count as on foot without any edit
    // to those methods, and one placed outside that range would not.
    enum class Fase : int32_t {
        Subindo = 0,
        Chegando = 1,
        Parando = 2,
        Descendo = 3,
        IndoEsperar = 4,
        Esperando = 5,
        IndoAoJogador = 6,
        NoJogador = 7,
        VoltandoAoVeiculo = 8,
        Montando = 9,
        Saindo = 10,
        Foi = 11,
        Falhou = 12,
    };

    static const char* NomeDaFase(Fase f);

    // Constants by vehicle kind (car, bike).
    static constexpr float k_MaximaCarro = 13, k_MaximaMoto = 16;
    static constexpr float k_LarguraCarro = 1.7f, k_LarguraMoto = 0.8f;

    /// Null, with `motivo` set, when the vehicle or its body cannot be made.
    static Ref<ClienteDoLavaRapido> Criar(Ref<SceneObject> molde, const std::string& modelo, bool carro,
                                          const std::string& skin, Vec3 nascer, float rumo,
                                          const std::vector<Vec3>& chegada, Vec3 vaga, float rumoDaVaga, Vec3 espera,
                                          float rumoDaEspera, const std::vector<Vec3>& saidaDoLote,
                                          const std::vector<Vec3>& saidaDeRe, Vec3 saidaLonge, float sujeira,
                                          std::string& motivo);

    void IrPagar(Ref<Transform> jogador);
    void IrEmbora();
    void EstacionarNaHora();
    void Sumir();
    // Atual is a public field, so assigning it directly changes the phase without running this
    // method.
    void Mudar(Fase f);

    // Read by the job
    Fase Atual = Fase::Subindo;
    // Starts as false, so until it is set Maxima() answers with the bike's limit.
    bool EhCarro = false;
    Ref<SceneObject> Veiculo;
    std::string Skin, Modelo;
    std::string Motivo;
    float AndouSaindo = 0;
    Ref<GestoDoCliente> Gesto;

    // Covers phases 4 to 8, including the walk back to the vehicle. Descendo (3) and Montando (9)
    // fall outside, so getting off and getting on do not count as being on foot.
    bool APe() const { return Atual >= Fase::IndoEsperar && Atual <= Fase::VoltandoAoVeiculo; }
    // Stops at NoJogador (7), one phase short of APe(). In VoltandoAoVeiculo (8) APe() is true and
    // this is false.
    bool ForaDoVeiculo() const { return Atual >= Fase::IndoEsperar && Atual <= Fase::NoJogador; }
    float NaFaseHa() const;
    // Gives 0 in every phase but Saindo, so 0 alone does not tell a customer that has just set off
    // from one that is not leaving.
    float SaindoHa() const { return Atual == Fase::Saindo ? NaFaseHa() : 0; }
    std::string Nome() const;
    Ref<Transform> Corpo() const;
    // Reports the flag as it stands, whatever the phase, so true does not prove that Atual is
    // Saindo.
    bool SaindoDeRe() const { return m_DeRe; }
    // Returns a reference to the live route, not a copy. Copy it if it must outlast the customer
    // or stay unchanged while the route is edited.
    const std::vector<Vec3>& Rota() const { return m_Rota; }

    static bool Visivel(Vec3 p);
    static float Rumo(Vec3 d);
    // Length on the ground plane, with height ignored: (3, 10, 4) gives 5.
    static float Plano(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
    float Chao(Vec3 p, float reserva);
    Ref<Transform> Nav() const;
    Vec3 Frente() const;
    static float EscalaDoJogador();

    // Diagnostics only: nothing in the game sets it.
    static inline Static<bool> RelatarConducao{false};
    // These measurements are static, so there is one set for the whole class rather than one per
    // customer.
    static inline Static<int> ReQuadros{0};
    static inline Static<int> ReDerrapando{0};
    static inline Static<float> ReMaiorPatinada{0};
    static inline Static<float> ReMaiorVelocidade{0};
    static inline Static<std::string> ReOndeDerrapou{};
    static void ZerarAMedidaDaRe();

    // Driving
    void Conduzir(float dt, bool chegando);
    void Comandar(float gas, float freio, float direcao, bool freioDeMao);
    void ComandarCarro(float gas, float freio, float direcao, bool freioDeMao);
    void DarRe(float gas, float freio, float direcao, bool parar);
    float Velocidade() const;
    // 13 for a car and 16 for a bike.
    float Maxima() const { return EhCarro ? k_MaximaCarro : k_MaximaMoto; }
    // Being const, it cannot advance m_Trecho: it looks along the route without consuming it. The
    // second result comes back through restante.
    Vec3 PontoAdiante(Vec3 pos, float distancia, float& restante) const;
    float VelocidadeDaCurva(Vec3 pos);
    float Livre(Vec3 dir, float alcance, bool deTras);
    // Both quer and razao are references, so one call can change the value and the reason
    // together. razao holds a bare pointer, so the text it points to must stay alive while it is
    // read.
    static void Limitar(float& quer, float limite, const char* motivo, const char*& razao);
    void SeguirPelaRua(Vec3 de, Vec3 frente);
    void TerminarARe();
    bool EngatarARe();
    void SoltarARe();
    void MedirARe(float v, float pedal, float trava);

    // On foot
    void Caminhar(Vec3 destino, float rumo, Callback<> aoChegar);
    void IrAoPasso();
    void AndarPelosPassos();
    void OlharParaOJogador();
    void IndoAoJogador();
    void ChegouNoJogador(Vec3 onde, float rumo);
    void SeguirOJogador();
    void VoltarAoVeiculo();
    void Voltando();

    // Detour round the vehicle
    void Contorno(Vec3 a, Vec3 b, std::vector<Vec3>& saida);
    // The box comes back through the five reference parameters, so check the bool before using
    // them.
    bool CaixaNoChao(Vec3& centro, Vec3& frente, Vec3& direita, float& meiaX, float& meiaZ);
    // The rectangle is centred on the origin and hx and hz are half sizes; the y of the Vec2 is
    // measured against hz. The comparison is strict, so a point on the edge is outside: with hx =
    // 1 and hz = 2, (0.9, -1.9) is inside and (1, 0) is not.
    static bool Dentro(Vec2 p, float hx, float hz) { return std::abs(p.x) < hx && std::abs(p.y) < hz; }
    static Vec2 Borda(Vec2 p, float hx, float hz);
    static bool Cruza(Vec2 p, Vec2 q, float hx, float hz);
    static void MontarAsRotas();
    // Keeps x and z and replaces only the height, handing the point's own y to Chao as reserva.
    Vec3 NoChao(Vec3 p) { return {p.x, Chao(p, p.y), p.z}; }

    // Unsticking and rescue
    void ComecarManobra(float lado);
    void Manobrar();
    void Resgatar();
    void Pular();
    bool OcupadoPorVeiculo(Vec3 p);

    void onUpdate();
    void onDestroy();

    // Driving state, open to the tests that set up a scene by hand.
    std::vector<Vec3> m_Rota;
    int m_Trecho = 0;
    bool m_DeRe = false;
    bool m_Dirigindo = false;
    float m_ManobraAte = -1;
    int m_Tentativas = 0;
    bool m_Resgatando = false;

private:
    using Moto = Ref<KelsaBikeIntegration::LqmBikeDriveSource>;
    using Sequencia = std::array<int8_t, 3>;
    // seq and tamanho are parallel arrays sharing an index. Sequences have room for three entries
    // and start zeroed, so a 0 in seq does not by itself mark an unused slot.
    struct Rotas {
        std::array<Sequencia, 20> seq{};
        std::array<int, 20> tamanho{};
    };

    bool NascerDeMoto(Ref<SceneObject> molde, Vec3 nascer, float rumo, std::string& motivo);
    bool NascerDeCarro(Ref<SceneObject> molde, Vec3 nascer, float rumo, std::string& motivo);
    void MedirOCentro();
    void Quadro(float dt);
    void Falhar(const std::string& motivo);
    void Sujar();
    void FaseSubindo();
    void FaseParando();
    void FaseDescendo();
    void FaseMontando();
    void Sumindo();
    void ComecarADirigir();
    void PararDeDirigir();
    void Desembarcar();
    void IrEsperar();
    Vec3 LadoDaMoto(int lado, float& rumo);
    bool LadoLivreParaDescer();
    bool JogadorNoCaminho(Vec3 lado) const;
    Vec3 AlvoDaVaga() const;
    void EstacionarAgora();
    void Liberar();
    bool Meu(const Ref<Collider>& c) const;
    bool DoJogador(const Ref<Collider>& c) const;
    // These routines are static and take the customer's handle by value, so they work through
    // their own copy instead of an implicit this.
    static Routine EstacionarAtrasDaCortina(Ref<ClienteDoLavaRapido> cliente);
    static Routine PularAoJogador(Ref<ClienteDoLavaRapido> cliente);
    static Routine ResgatarAtrasDaCortina(Ref<ClienteDoLavaRapido> cliente);
    static const Rotas& s_Rotas();

    // Parts of the vehicle and body
    Moto m_Moto;
    Ref<KelsaBikeIntegration::LqmBikeEngineSound> m_MotorDaMoto;
    Ref<KelsaUber::PassageiroDeMoto> m_P;
    int m_LadoDeMontar = -1;
    bool m_Desceu = false;
    Ref<KelsaCarIntegration::VektDriveSource> m_Ponte;
    Ref<Vekt_CarController> m_Carro;
    Ref<KelsaBlitz::PolicialDaBlitz> m_Corpo;
    Ref<KelsaGuincho::PilotoDoGuincho> m_Motorista;
    Transient<std::shared_ptr<KelsaBlitz::MoldesDaBlitz>> m_Moldes;
    Ref<SceneObject> m_Segurador;

    float m_SujeiraInicial = 0.9f;
    float m_SentouEm = -1;
    float m_FaseDesde = 0;
    Vec3 m_Vaga;
    float m_RumoDaVaga = 0;
    float m_CentroAFrente = 0;
    Vec3 m_Espera;
    float m_RumoDaEspera = 0;
    std::vector<Vec3> m_SaidaDoLote, m_SaidaDeRe;
    Vec3 m_SaidaLonge;
    bool m_IrEmboraAoChegar = false;
    Ref<Transform> m_Jogador;
    bool m_PondoCapacete = false;
    float m_CapaceteEm = -1;
    Vec3 m_SaidaAntes;
    // Fixed buffers: a query writing here can deliver at most 16 results.
    std::array<RayHit, 16> m_Toques{};
    std::array<Ref<Collider>, 16> m_Perto{};

    // Driving
    float m_DirecaoSuave = 0;
    float m_ProximoSensor = 0;
    float m_LivreNaFrente = 99;
    float m_OlhadaNaFrente = 3;
    float m_DesvioQuer = 0, m_LivreNoDesvio = 99;
    float m_Desvio = 0;
    bool m_UltimoTapouGente = false, m_UltimoTapouVeiculo = false;
    bool m_GenteNaFrente = false, m_VeiculoNaFrente = false;
    float m_VeiculoDesde = -1;
    // The starting limit of 99 is above both top speeds, so taking the smaller of it and Maxima()
    // still leaves 13 or 16.
    float m_ProximaCurva = 0, m_LimiteDaCurva = 99;
    std::array<Vec3, 19> m_PontosDaCurva{};
    float m_PartidaAte = -1;
    float m_ParadoAte = -1;
    float m_BloqueadoDesde = -1, m_EmpurrandoDesde = -1;
    float m_UltimoGas = 0;
    Vec3 m_LugarConferido;
    float m_ConferidaEm = -1, m_ProximaConferida = 0;
    bool m_FimDaRota = false;
    bool m_ReNaCaixa = false;
    float m_ReParadaDesde = -1;
    float m_ProximoRelatoDeConducao = 0;

    // On foot
    std::vector<Vec3> m_Passos;
    int m_Passo = -1;
    // NaN stands apart from every real heading, 0 included. It compares unequal even to itself, so
    // test it with std::isnan, not ==.
    float m_RumoDoFim = std::numeric_limits<float>::quiet_NaN();
    Transient<Callback<>> m_AoChegarNoFim;
    Vec3 m_PassoDe;
    float m_PassoDesde = 0;
    float m_ProximaOrdem = 0, m_ProximoRelato = 0;
    // Starts far from any ordinary destination, so a distance check against it sees the first one
    // as new: a target at x = 50 is 999,950 away.
    Vec3 m_UltimoDestino{1000000, 0, 0};
    bool m_PulandoAoJogador = false;
    Vec3 m_LugarDeMontar;
    float m_RumoDeMontar = 0;
    bool m_ChegouParaMontar = false;

    // Detour
    std::array<Vec2, 4> m_Cantos{};
    // Pairs compare by the float first and by the int only on a tie, so sorting this list orders
    // it by the float.
    std::vector<std::pair<float, int>> m_Caminhos;
    std::vector<Vec2> m_ContornoAntes, m_ContornoDepois;
    std::array<Ref<Transform>, 2> m_IgnorarNoContorno{};
    std::vector<Ref<MeshRenderer>> m_RendersDoVeiculo;
    Ref<SceneObject> m_RendersDe;

    // Unsticking
    float m_ManobraVira = 1;
    bool m_ManobraParaTras = false;
    Vec3 m_LugarDaTentativa;
};

} // namespace KelsaLavaRapido
