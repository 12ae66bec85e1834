/*
 * Gathers what the maps can show into one list and decides, several times a second, which points
 * are visible and how opaque. The list joins a scan of fixed places, the markers, and moving
 * points rebuilt on each tick in reused slots. `Recompor` joins them and raises the version, which
 * tells the map drawers to lay out their icons again. The points are shared pointers, so a new
 * `Visivel` or `Alfa` reaches the drawers without a new list.
 */
#include "game/jobs/map/IconesDoMapa.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "game/boot/CenaDeJogo.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/CasasDoJogador.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/delivery/DeliveryRestaurant.h"
#include "game/jobs/freight/CarretoTransportadora.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/jobs/map/IconesNoMinimapa.h"
#include "game/jobs/map/MarcaNoMapa.h"
#include "game/jobs/map/ObjetivoDoMapa.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/LojaDeEmpregos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaMapa {
namespace {

using namespace KelsaTrabalhos;
using KelsaBoot::CenaDeJogo;
using KelsaVeiculos::VeiculoDaGaragem;
using ZavivuvAzuv::CoordenadorDaPolicia;
using Viatura = ZavivuvAzuv::PoliceChaseForKqoVehicleAI;
using Origem = PontoDoMapa::Origem;
using enum CategoriaDoMapa;

constexpr float k_Tick = 0.25f;
constexpr float k_RaioDoObjetivo = 15; // A place this near the objective would only hide it.
constexpr float k_PertoDoCavalo = 4;
constexpr float k_PertoDoVeiculoDoTrabalho = 8;
constexpr int k_MaximoDeViaturas = 6;
constexpr float k_AlfaFechado = 0.45f;
constexpr float k_AlfaProcurando = 0.5f;
// Seconds from a scan to each late search for the parcels depot, which may enter the scene after it.
constexpr std::array<float, 2> k_ProcurasDasEncomendas{6, 15};

Static<Ref<IconesDoMapa>> s_Instancia;
Static<int> s_Versao;

void Criar() {
    if (s_Instancia || !CenaDeJogo::EhDeJogo(Scenes::active())) return;
    const Ref<SceneObject> objeto = SceneObject::create("Icones do Mapa");
    objeto->add<IconesDoMapa>();
    objeto->add<IconesNoMinimapa>();
}

void AoCarregarCena(Scene, LoadMode) {
    Criar();
}

/// Changes when a scan would find something else.
int64_t AssinaturaDosRegistros() {
    // Packs the counts into one number to compare for change: 2 restaurants, 3 carriers, a car
    // wash and houses at version 1 give 2000 + 3 + 500 + 1000000 = 1002503. The parts stay apart
    // while there are fewer than 1000 restaurants and 500 carriers.
    return 1000 * std::ssize(KelsaDelivery::DeliveryRestaurant::Todos()) +
           std::ssize(KelsaCarreto::CarretoTransportadora::Todas()) +
           (KelsaLavaRapido::GerenteDoLavaRapido::Instancia() ? 500 : 0) +
           1'000'000 * int64_t(KelsaEconomia::CasasDoJogador::Versao());
}

std::string Coordenadas(Vec3 ponto) {
    return text::format("({0:0},{1:0})", ponto.x, ponto.z);
}

bool EhDoJogador(const Ref<VeiculoDaGaragem>& veiculo) {
    return veiculo && !KelsaXJ6::RegistroDaXJ6::Eh(veiculo->Id());
}

bool EstaPerseguindo(const Ref<Viatura>& viatura) {
    return viatura && viatura->isActiveAndEnabled() && viatura->Motorista() && viatura->Motorista()->enabled();
}

// Measured on the ground, so height does not count. With no player the answer is true, which
// leaves the point showing.
bool LongeDoJogador(const PontoDoMapa& ponto, float metros) {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    return !jogador || distance(jogador->position().xz(), ponto.PosicaoAgora().xz()) > metros;
}

// Expects `Alfa` to be 1 on entry, as `Decidir` sets it, because a police car that is searching
// lowers it here.
bool DecidirObjeto(PontoDoMapa& ponto) {
    switch (ponto.Categoria) {
    case Cavalo: return LongeDoJogador(ponto, k_PertoDoCavalo);
    case MinhaMoto:
    case MeuCarro: return EhDoJogador(ponto.Dono.as<VeiculoDaGaragem>()) && !ponto.Pilotado();
    case VeiculoDoTrabalho:
        // `PorOsObjetivos` adds a point of this same category when the job's objective is the
        // vehicle, so this one would be a double.
        if (ObjetivoDoMapa::TemTrabalho() && ObjetivoDoMapa::CategoriaDoTrabalho() == VeiculoDoTrabalho) return false;
        return LongeDoJogador(ponto, k_PertoDoVeiculoDoTrabalho);
    case ViaturaPerseguindo: {
        const Ref<Viatura> viatura = ponto.Dono.as<Viatura>();
        if (!EstaPerseguindo(viatura)) return false;
        if (viatura->Procurando()) ponto.Alfa = k_AlfaProcurando;
        return true;
    }
    case HelicopteroDaPolicia: return CoordenadorDaPolicia::Perseguindo();
    default: return true;
    }
}

bool JuntoDoObjetivo(Vec3 lugar) {
    const auto perto = [&](Vec3 objetivo) { return distance(lugar.xz(), objetivo.xz()) <= k_RaioDoObjetivo; };
    return (ObjetivoDoMapa::TemTrabalho() && perto(ObjetivoDoMapa::Trabalho())) ||
           (ObjetivoDoMapa::TemMarcado() && perto(ObjetivoDoMapa::Marcado()));
}

bool Aparece(PontoDoMapa& ponto) {
    // A dead point is rejected before its owner or position is consulted. One tied to a job in the
    // shop also waits until that job is ready.
    if (!ponto.Vivo() || (!ponto.EmpregoDaLoja.empty() && !LojaDeEmpregos::Pronto(ponto.EmpregoDaLoja))) return false;
    if (ponto.Fonte == Origem::Objeto) return DecidirObjeto(ponto);
    // Only fixed places give way to an objective. A marked destination lies 0 m from itself and
    // would vanish if it were tested too.
    return ponto.Fonte != Origem::Fixo || !JuntoDoObjetivo(ponto.Posicao);
}

} // namespace

Ref<IconesDoMapa> IconesDoMapa::Instancia() {
    return s_Instancia;
}

const PontosDoMapa& IconesDoMapa::Pontos() {
    static const PontosDoMapa s_Vazia;
    return s_Instancia ? s_Instancia->m_Pontos : s_Vazia;
}

int IconesDoMapa::Versao() {
    return s_Versao;
}

// Outside a game scene it leaves itself to be called on entering one. Removing the handler before
// adding it keeps a single subscription however often this runs, and `Criar` is called directly
// because the current scene has already loaded.
void IconesDoMapa::AoIniciar() {
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(AoIniciar);
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Criar();
}

void IconesDoMapa::onCreate() {
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
}

void IconesDoMapa::onStart() {
    Varrer();
}

void IconesDoMapa::onUpdate() {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    const GpsDoMapa::Fonte fonte = gps ? gps->FonteDoDestino() : GpsDoMapa::Fonte::Nenhuma;
    // A change of navigation or of where the GPS gets its destination is handled in the same
    // frame; the rest waits for the quarter second.
    if (Navegador::Versao() == m_VersaoDoNavegador && fonte == m_FonteDoGps && Time::unscaledNow() < m_ProximoTick)
        return;
    m_VersaoDoNavegador = Navegador::Versao();
    m_FonteDoGps = fonte;
    m_ProximoTick = Time::unscaledNow() + k_Tick;
    Tick();
}

void IconesDoMapa::onDestroy() {
    // Tells the drawers that these points are gone, so that they lay out again.
    ++s_Versao;
}

void IconesDoMapa::Tick() {
    const float agora = Time::unscaledNow();
    if (agora >= m_ProximoSegundo) {
        m_ProximoSegundo = agora + 1;
        m_Aberto = Expediente::Aberto();
        if (AssinaturaDosRegistros() != m_AssinaturaDosRegistros) Varrer();
    }
    if (m_ProcurarEncomendasEm >= 0 && agora >= m_ProcurarEncomendasEm) ProcurarEncomendas();
    if (MarcaNoMapa::Versao() != m_VersaoDasMarcas) RefazerMarcas();
    // A point that just moved needs no new list, since the drawers share it; one is made when a
    // slot changed hands.
    if (RefazerMoveis()) Recompor();
    Decidir();
}

void IconesDoMapa::Varrer() {
    const double milissegundos = VarreduraDoMapa::Varrer(m_Fixos, &m_Faltaram);
    m_AssinaturaDosRegistros = AssinaturaDosRegistros();

    std::vector<std::string> lugares;
    for (const auto& ponto : m_Fixos) lugares.push_back(ponto->Nome + " " + Coordenadas(ponto->Posicao));
    Log::info("[Icones] {} lugares: {}; faltaram: {}; varredura {:.1f} ms.", lugares.size(), text::join(lugares, ", "),
              m_Faltaram.empty() ? "-" : text::join(m_Faltaram, ", "), milissegundos);

    const bool semEncomendas = std::ranges::count(m_Faltaram, VarreduraDoMapa::NomeLegivel(TrabalhoEncomendas)) > 0;
    // A scan that found the depot calls off the late search, which would add it a second time.
    m_ProcurarEncomendasEm = -1;
    // The count of late searches survives a rescan: after one search the next wait is 15 s, and
    // after two there is no further one.
    if (semEncomendas && m_TentativasDasEncomendas < std::ssize(k_ProcurasDasEncomendas))
        m_ProcurarEncomendasEm = Time::unscaledNow() + k_ProcurasDasEncomendas[m_TentativasDasEncomendas];
    Recompor();
}

void IconesDoMapa::ProcurarEncomendas() {
    m_ProcurarEncomendasEm = -1;
    ++m_TentativasDasEncomendas;
    if (const Ref<Transform> galpao = VarreduraDoMapa::AcharPorNome(VarreduraDoMapa::NomeDoPontoDasEncomendas)) {
        Acrescentar(m_Fixos, TrabalhoEncomendas, galpao->position(), VarreduraDoMapa::NomeLegivel(TrabalhoEncomendas));
        Log::info("[Icones] ponto das encomendas achado depois {}.", Coordenadas(galpao->position()));
        Recompor();
    } else if (m_TentativasDasEncomendas == 1) {
        // The second delay also counts from the scan: a scan at 100 s is followed by searches at
        // 106 s and, 15 - 6 = 9 s later, at about 115 s.
        m_ProcurarEncomendasEm = Time::unscaledNow() + k_ProcurasDasEncomendas[1] - k_ProcurasDasEncomendas[0];
    }
}

void IconesDoMapa::RefazerMarcas() {
    m_VersaoDasMarcas = MarcaNoMapa::Versao();
    m_Marcas.clear();
    for (const Ref<MarcaNoMapa>& marca : MarcaNoMapa::Todas()) {
        PontoDoMapa& ponto = Acrescentar(m_Marcas, marca->Categoria(), marca->transform()->position(), marca->Nome());
        ponto.Dono = marca;
        if (!marca->Segue()) continue;
        ponto.Fonte = Origem::Objeto;
        ponto.Seguir = marca->transform();
    }
    Recompor();
}

// Fills the slots from the front and returns whether the set changed. With 5 slots before and 3
// claimed now, the last 2 go to the reserve and the answer is true, which makes `Tick` drop them
// from the joined list.
bool IconesDoMapa::RefazerMoveis() {
    m_VagasUsadas = 0;
    m_VagasMudaram = false;
    PorOsVeiculos();
    PorAPolicia();
    PorOsObjetivos();
    while (m_Moveis.size() > m_VagasUsadas) {
        m_Reserva.emplace_back(std::move(m_Moveis.back()))->Zerar();
        m_Moveis.pop_back();
        m_VagasMudaram = true;
    }
    return m_VagasMudaram;
}

void IconesDoMapa::PorOsVeiculos() {
    // The body is set again after `Vaga`, which returns a matching slot untouched, so a changed
    // body is picked up.
    for (const Ref<VeiculoDaGaragem>& veiculo : VeiculoDaGaragem::Todos())
        if (EhDoJogador(veiculo) && (veiculo->Moto() || veiculo->Carro()))
            Vaga(veiculo->Moto() ? MinhaMoto : MeuCarro, Origem::Objeto, veiculo, true).Corpo = veiculo->Corpo();

    if (!Trabalhos::Ocupado()) return;
    if (const Ref<VeiculoDeTrabalho> veiculo = VeiculosDeTrabalho::Vivo(Trabalhos::Dono()))
        Vaga(VeiculoDoTrabalho, Origem::Objeto, veiculo, true).Corpo = veiculo->get<RigidBody>();
}

void IconesDoMapa::PorAPolicia() {
    // Cars that are not chasing use up none of the 6 places, since `&&` skips the increment for
    // them. The helicopter is outside that limit.
    int viaturas = 0;
    for (const Ref<Viatura>& viatura : Viatura::Ativas())
        if (EstaPerseguindo(viatura) && ++viaturas <= k_MaximoDeViaturas)
            Vaga(ViaturaPerseguindo, Origem::Objeto, viatura, false);
    if (CoordenadorDaPolicia::Perseguindo() && CoordenadorDaPolicia::Helicoptero())
        Vaga(HelicopteroDaPolicia, Origem::Objeto, CoordenadorDaPolicia::Helicoptero(), false);
}

void IconesDoMapa::PorOsObjetivos() {
    // With no owner, these slots match by category and source alone, so a target that moves has
    // its position rewritten in place and no new list is made.
    if (ObjetivoDoMapa::TemTrabalho())
        Vaga(ObjetivoDoMapa::CategoriaDoTrabalho(), Origem::AlvoDoTrabalho, nullptr, false).Posicao = Navegador::Alvo();
    if (ObjetivoDoMapa::TemMarcado())
        Vaga(DestinoMarcado, Origem::DestinoMarcado, nullptr, false).Posicao = ObjetivoDoMapa::Marcado();
}

// Claims slots in order, so a slot keeps its point as long as nothing before it changes. If owners
// A, B, C become B, C, slots 0 and 1 are remade, the third goes to the reserve, and the list is
// rebuilt.
PontoDoMapa& IconesDoMapa::Vaga(CategoriaDoMapa categoria, Origem fonte, SceneEntity* dono, bool tocavel) {
    if (m_VagasUsadas == m_Moveis.size()) {
        if (m_Reserva.empty()) m_Reserva.push_back(std::make_shared<PontoDoMapa>());
        m_Moveis.push_back(std::move(m_Reserva.back()));
        m_Reserva.pop_back();
    }
    PontoDoMapa& ponto = *m_Moveis[m_VagasUsadas++];
    if (ponto.Categoria == categoria && ponto.Fonte == fonte && ponto.Dono == dono) return ponto;

    // Assigning a whole new value returns the fields not named here to their defaults, so no body
    // or opacity is left over from the slot's former use.
    ponto = {.Categoria = categoria, .Fonte = fonte, .Dono = dono, .Visivel = true, .Tocavel = tocavel};
    if (dono) {
        ponto.Seguir = dono->transform();
        ponto.Posicao = ponto.Seguir->position();
    }
    m_VagasMudaram = true;
    return ponto;
}

void IconesDoMapa::Recompor() {
    m_Pontos.clear();
    for (const PontosDoMapa* lista : {&m_Fixos, &m_Marcas, &m_Moveis})
        m_Pontos.insert(m_Pontos.end(), lista->begin(), lista->end());
    ++s_Versao;
}

void IconesDoMapa::Decidir() {
    const CatalogoDeIconesDoMapa& catalogo = CatalogoDeIconesDoMapa::Atual();
    for (const auto& ponto : m_Pontos) {
        const IconeDoMapa& icone = catalogo.Pegar(ponto->Categoria);
        // Reset first, because `Aparece` may lower it. Outside work hours 0.45 replaces that value
        // rather than multiplying it, so 0.5 would become 0.45 in a category that dims.
        ponto->Alfa = 1;
        ponto->Visivel = icone.Ligado && Aparece(*ponto);
        if (ponto->Visivel && icone.ApagarFechado && !m_Aberto) ponto->Alfa = k_AlfaFechado;
    }
}

} // namespace KelsaMapa
