// What the customer drives, who it is, where it shows up and where it heads when it leaves.
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace KelsaLavaRapido {

namespace {

// Turns a vector a quarter turn about the vertical axis and drops its height: (0, 0, 1) becomes
// (1, 0, 0).
Vec3 Lado(Vec3 a) {
    return {a.z, 0, -a.x};
}

} // namespace

// Leaves its choice in m_ModeloPedido and m_CarroPedido. The model load, the lane width in
// LugarDeNascer and the exit chosen in NascerOCliente depend on these two, so they must be set
// together.
void GerenteDoLavaRapido::EscolherOVeiculo() {
    using KelsaVeiculos::CatalogoDeVeiculos;
    std::vector<std::string> motos, carros;
    if (const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar()) {
        for (const CatalogoDeVeiculos::Veiculo& v : catalogo->Veiculos()) {
            // An entry whose id resolves to another model's id is skipped, so only base models
            // enter the draw.
            if (v.Id.empty() || CatalogoDeVeiculos::ModeloDe(v.Id) != v.Id) continue;
            if (v.Tipo == "MOTO")
                motos.push_back(v.Id);
            else if (v.Tipo == "CARRO")
                carros.push_back(v.Id);
        }
    }
    // Keeps the fallback list from being empty, even when the catalogue fails to load, because the
    // draw below indexes it without a check.
    if (motos.empty()) motos.push_back("Vevir");
    // A forced vehicle serves one customer and is then cleared. An id that is not among the cars
    // is treated as a motorcycle.
    if (!ForcarVeiculo.empty()) {
        m_ModeloPedido = ForcarVeiculo;
        m_CarroPedido = std::ranges::find(carros, ForcarVeiculo) != carros.end();
        ForcarVeiculo.clear();
        return;
    }
    // With no cars listed the random test is skipped and a motorcycle comes; otherwise about 35
    // services in 100 bring a car.
    m_CarroPedido = !carros.empty() && Random::value() < 0.35f;
    const std::vector<std::string>& lista = m_CarroPedido ? carros : motos;
    m_ModeloPedido = lista[size_t(Random::rangeInt(0, int(lista.size())))];
}

// Leaves the player's partner out of the customers unless that skin is the only candidate. The
// result can hold no skin, which NascerOCliente checks.
std::optional<std::string> GerenteDoLavaRapido::ElencoDeClientes() {
    std::vector<std::string> skins = KelsaUber::ElencoDePassageiros::Candidatos();
    const std::string parceiro = KelsaParceiro::ParceiroDoJogador::Skin();
    if (!parceiro.empty() && skins.size() > 1) std::erase(skins, parceiro);
    if (skins.empty()) return KelsaUber::ElencoDePassageiros::Sortear();
    return skins[size_t(Random::rangeInt(0, int(skins.size())))];
}

// Tries a traffic lane, then a GPS route from a waypoint, then a point beside the entrance. It
// fails only if that last point has a vehicle too close.
bool GerenteDoLavaRapido::LugarDeNascer(Vec3& nascer, float& rumo, std::vector<Vec3>& rota) {
    nascer = {};
    rumo = 0;
    rota.clear();
    const float largura = m_CarroPedido ? 1.7f : 0.8f;
    std::string conta;
    if (FaixasDoCliente::Chegada(
            m_Entrada, largura, 30, 60, [this](Vec3 p) { return !VeiculoPerto(p, 3.5f); }, rota, nascer, rumo, conta)) {
        nascer.y = ChaoEstatico(nascer, nascer.y);
        Log::info("[LavaRapido] o cliente vem pela {}.", conta);
        return true;
    }
    rota.clear();
    Log::warning("[LavaRapido] sem faixa do trafego ate a entrada: o cliente vem pela rota do GPS.");
    std::vector<Vec3> candidatos;
    for (const Ref<Qzt_Waypoint>& w : KelsaMapa::RedeDeRuas::WaypointsLigados()) {
        if (!w) continue;
        const Vec3 p = w->KnownPosition();
        const float d = Plano(p - m_Entrada);
        if (d > 45 && d < 120) candidatos.push_back(p);
    }
    // Shuffles first; the stable partition then moves the points out of view to the front and
    // keeps the random order within both groups.
    for (int i = int(candidatos.size()) - 1; i >= 1; --i)
        std::swap(candidatos[size_t(i)], candidatos[size_t(Random::rangeInt(0, i + 1))]);
    std::ranges::stable_partition(candidatos, [](Vec3 p) { return !ClienteDoLavaRapido::Visivel(p); });
    std::vector<Vec3> caminho;
    // Caps the route searches made in one call, since each candidate may cost a full calculation.
    const int examinar = std::min(int(candidatos.size()), 24);
    for (int i = 0; i < examinar; ++i) {
        Vec3 p = candidatos[size_t(i)];
        p.y = ChaoEstatico(p, p.y);
        if (VeiculoPerto(p, 3.5f)) continue;
        KelsaMapa::RedeDeRuas* rede = KelsaMapa::RedeDeRuas::Atual();
        float segundos = 0;
        caminho.clear();
        // Two points are the minimum because the heading is taken from the second one.
        if (!rede || !rede->Calcular(p, m_Entrada, false, caminho, segundos) || caminho.size() < 2) continue;
        float comprimento = 0;
        for (size_t k = 1; k < caminho.size(); ++k) comprimento += Plano(caminho[k] - caminho[k - 1]);
        // Being near in a straight line is not enough: a waypoint 100 units away is dropped if its
        // route winds for 180.
        if (comprimento > 150) continue;
        if (std::abs(p.y - m_Entrada.y) > 4) continue;
        nascer = p;
        rumo = Rumo(caminho[1] - nascer);
        rota = caminho;
        return true;
    }
    nascer = m_Entrada + Lado(m_Eixo) * 60;
    nascer.y = ChaoEstatico(nascer, m_Entrada.y);
    rumo = Rumo(m_Entrada - nascer);
    // The route holds just the starting point here; NascerOCliente appends the entrance and the
    // bay to whichever route was found.
    rota = {nascer};
    return !VeiculoPerto(nascer, 3);
}

// Draws a waypoint 150 to 260 units from the entrance. Given a unit direction, it prefers those
// within about 66 degrees of it (cosine 0.4) and falls back to the whole ring when none qualifies.
Vec3 GerenteDoLavaRapido::SaidaLonge(Vec3 direcao) {
    std::vector<Vec3> todos, adiante;
    const bool comDirecao = direcao.lengthSquared() > 0.01f;
    for (const Ref<Qzt_Waypoint>& w : KelsaMapa::RedeDeRuas::WaypointsLigados()) {
        if (!w) continue;
        const Vec3 p = w->KnownPosition();
        const Vec3 plano{p.x - m_Entrada.x, 0, p.z - m_Entrada.z};
        const float d = Plano(plano);
        if (d < 150 || d > 260) continue;
        todos.push_back(p);
        if (comDirecao && dot(plano / d, direcao) >= 0.4f) adiante.push_back(p);
    }
    const std::vector<Vec3>& lista = !adiante.empty() ? adiante : todos;
    if (lista.empty()) return m_Entrada + Lado(m_Eixo) * 200;
    return lista[size_t(Random::rangeInt(0, int(lista.size())))];
}

// Gathers skin, place and route before creating anything, so a failed step leaves m_Cliente
// untouched and NoChegando can cancel the service.
bool GerenteDoLavaRapido::NascerOCliente(Ref<SceneObject> modelo) {
    if (!modelo) {
        Log::warning("[LavaRapido] {} nao tem modelo de veiculo.", m_ModeloPedido);
        return false;
    }
    const std::optional<std::string> skin = ElencoDeClientes();
    if (!skin || skin->empty()) {
        Log::warning("[LavaRapido] sem skin para o cliente.");
        return false;
    }
    Vec3 nascer;
    float rumo = 0;
    std::vector<Vec3> rota;
    if (!LugarDeNascer(nascer, rumo, rota)) {
        Log::warning("[LavaRapido] sem lugar na rua para o cliente nascer.");
        return false;
    }
    // Whatever the route, it ends through the entrance and a point 4.5 units along the bay's axis,
    // so the last stretch into the bay runs along that axis.
    rota.push_back(m_Entrada);
    rota.push_back(m_Vaga + m_Eixo * 4.5f);
    rota.push_back(m_Vaga);
    // A car leaves with a preferred direction, the way it faces after reversing; a motorcycle
    // passes zero, which accepts the whole ring.
    const Vec3 longe = SaidaLonge(m_CarroPedido ? m_FrenteDepoisDaRe : Vec3{});
    const float sujeira = Random::range(0.75f, 1);
    std::string motivo;
    const Ref<ClienteDoLavaRapido> cliente = ClienteDoLavaRapido::Criar(
        modelo, m_ModeloPedido, m_CarroPedido, *skin, nascer, rumo, std::move(rota), m_Vaga, m_RumoDaVaga, m_Espera,
        m_RumoDaEspera, m_SaidaDoLote, m_SaidaDeRe, longe, sujeira, motivo);
    if (!cliente) {
        Log::warning("[LavaRapido] o cliente nao nasceu: {}", motivo);
        return false;
    }
    m_Cliente = cliente;
    return true;
}

} // namespace KelsaLavaRapido
