// Builds the graph; the searches are in RouteSearch.cpp.

#include "game/jobs/gps/RedeDeRuas.h"

#include "game/jobs/gps/FaixasSoDoGps.h"
#include "game/vehicles/traffic/Qzt_Lane.h"

#include <numeric>

namespace KelsaMapa {
namespace {

constexpr float k_EsperaAposFalhar = 5;
constexpr float k_VelocidadeMinima = 20 / 3.6f;
constexpr float k_CustoDeConversao = 2;
constexpr float k_CustoDeTrocaDeFaixa = 3;

// Metres within which one may cross from a lane to another that is not linked to it.
constexpr float k_RaioDeGeometria = 12;
constexpr float k_AlturaDeGeometria = 2;
constexpr float k_AvancoDeGeometria = 1;
constexpr float k_LateralMesmoSentido = 5;
constexpr float k_LateralSentidoOposto = 9;
constexpr float k_Paralelas = 0.9f; // The cosine from which two lanes count as parallel.

Static<std::unique_ptr<RedeDeRuas>> s_Atual;
Static<Scene> s_CenaDaRede;
Static<float> s_TentarDeNovoEm;
Static<std::vector<Ref<Qzt_Waypoint>>> s_WaypointsDoQuadro;
Static<int> s_QuadroDosWaypoints{-1};
Static<bool> s_AosPoucos;

Ref<Qzt_Waypoint> IrmaoSeguinte(const Qzt_Waypoint& waypoint) {
    const Ref<Transform> pai = waypoint.transform()->parent();
    const int seguinte = waypoint.transform()->siblingIndex() + 1;
    if (!pai || !pai->get<Qzt_Lane>() || seguinte >= pai->childCount()) return nullptr;
    return pai->child(seguinte)->get<Qzt_Waypoint>();
}

// Both directions must be unit vectors. A step of 4 m ahead and 7 m aside is refused between
// parallel lanes of one direction, where 5 m is the limit, but allowed between opposite ones,
// where it is 9. Lanes at an angle have no sideways limit besides the 12 m reach.
bool PodeTrocarDeFaixa(Vec3 passo, Vec2 direcao, Vec2 direcaoDaOutra) {
    if (math::abs(passo.y) > k_AlturaDeGeometria || passo.xz().length() > k_RaioDeGeometria) return false;
    if (dot(passo.xz(), direcao) < k_AvancoDeGeometria) return false;
    const float lateral = math::abs(cross(passo.xz(), direcao));
    const float alinhamento = dot(direcao, direcaoDaOutra);
    if (alinhamento >= k_Paralelas) return lateral <= k_LateralMesmoSentido;
    return alinhamento > -k_Paralelas || lateral <= k_LateralSentidoOposto;
}

} // namespace

RedeDeRuas* RedeDeRuas::Atual() {
    RedeDeRuas* rede = AtualSemOsMarcos();
    if (rede && !s_AosPoucos) rede->MedirDosMarcos();
    return rede;
}

RedeDeRuas* RedeDeRuas::AtualSemOsMarcos() {
    if (s_QuadroDosWaypoints != Time::frameCount()) s_WaypointsDoQuadro.clear();
    const bool mesmaCena = *s_CenaDaRede == Scenes::active();
    // A new scene is tried at once, whatever wait is pending; only a failure in the same scene has
    // to sit out its five seconds.
    if (!mesmaCena || (!s_Atual && Time::unscaledNow() >= s_TentarDeNovoEm)) {
        *s_CenaDaRede = Scenes::active();
        *s_Atual = Construir();
        if (!s_Atual) s_TentarDeNovoEm = Time::unscaledNow() + k_EsperaAposFalhar;
    }
    return s_Atual.get();
}

void RedeDeRuas::Aquecer() {
    // Must come before the call, or Atual would measure all the landmarks at once.
    s_AosPoucos = true;
    Atual();
}

bool RedeDeRuas::MedirUmMarcoSeFaltar() {
    if (!s_AosPoucos) return false;
    RedeDeRuas* rede = Atual();
    // The call that measures the last landmark lowers the flag but still returns true; the next
    // one returns false. Without a network the flag falls too.
    s_AosPoucos = rede && rede->MedirUmMarco();
    return rede != nullptr;
}

std::vector<Ref<Qzt_Waypoint>> RedeDeRuas::WaypointsLigados() {
    std::vector<Ref<Qzt_Waypoint>> achados = std::exchange(*s_WaypointsDoQuadro, {});
    if (achados.empty() || s_QuadroDosWaypoints != Time::frameCount()) Find::all(achados);
    return achados;
}

std::unique_ptr<RedeDeRuas> RedeDeRuas::Construir() {
    std::vector<Ref<Qzt_Waypoint>> waypoints = Find::all<Qzt_Waypoint>();
    *s_WaypointsDoQuadro = waypoints;
    s_QuadroDosWaypoints = Time::frameCount();
    // Added after the frame's list was stored, so WaypointsLigados does not return them. The
    // active ones are skipped because the search above has already found them, and a second copy
    // would become a second node.
    for (const Ref<Qzt_Waypoint>& waypoint : FaixasSoDoGps::WaypointsSoDoGps(Scenes::active()))
        if (waypoint && !waypoint->object()->activeInHierarchy()) waypoints.push_back(waypoint);
    if (waypoints.size() < 2) {
        Log::warning("[GPS] nenhuma faixa de trafego (Qzt_Waypoint) na cena: o GPS vai tracar linha reta.");
        return nullptr;
    }

    std::unique_ptr<RedeDeRuas> rede(new RedeDeRuas);
    rede->Numerar(waypoints);
    std::vector<Aresta> arestas = rede->LigarPelasFaixas(waypoints);
    rede->LigarPelaGeometria(waypoints, arestas);
    // The count is fixed first, because the loop appends to the list it reads: 3 to 7 at 2.5 s
    // gains 7 to 3 at 2.5 s, and that one is not turned round again.
    for (size_t i = 0, deIda = arestas.size(); i < deIda; ++i)
        arestas.push_back({arestas[i].Para, arestas[i].De, arestas[i].Custo});
    rede->Comprimir(arestas);
    rede->ReservarABusca();
    // Zeros until measured: Estimativa then gets no more from a landmark than the cheapest end's
    // own cost, so early searches stay correct.
    rede->m_DosMarcos.resize(rede->m_Pos.size());
    return rede;
}

float RedeDeRuas::Velocidade(const Qzt_Waypoint& waypoint) {
    // From km/h to m/s: 10 is raised to 5.56 and 200 lowered to 33.33. Without the upper limit,
    // Estimativa could exceed the real time and the search miss the quickest way.
    return math::clamp(waypoint.targetSpeed / 3.6f, k_VelocidadeMinima, k_VelocidadeMaxima);
}

void RedeDeRuas::Numerar(std::span<const Ref<Qzt_Waypoint>> waypoints) {
    std::unordered_map<EntityId, int> faixas;
    for (const Ref<Qzt_Waypoint>& waypoint : waypoints) {
        // Before the push, Quantidade() is the number that this node is about to get. Node numbers
        // thus equal indices into `waypoints`, which both linking steps rely on.
        m_Grade.Por(Quantidade(), waypoint->transform()->position());
        m_Pos.push_back(waypoint->transform()->position());
        m_Faixa.push_back(faixas.try_emplace(waypoint->transform()->parent().id(), int(faixas.size())).first->second);
    }
    m_MelhorPorFaixa.resize(faixas.size());
}

std::vector<RedeDeRuas::Aresta> RedeDeRuas::LigarPelasFaixas(std::span<const Ref<Qzt_Waypoint>> waypoints) const {
    std::unordered_map<Ref<Qzt_Waypoint>, int> indices;
    for (int no = 0; no < Quantidade(); ++no) indices[waypoints[no]] = no;

    std::vector<Aresta> arestas;
    for (int no = 0; no < Quantidade(); ++no) {
        const Qzt_Waypoint& waypoint = *waypoints[no];
        const auto ligar = [&](const Ref<Qzt_Waypoint>& outro, float custoFixo) {
            const auto indice = indices.find(outro);
            // Drops missing links, links to waypoints outside the list, and links to itself.
            if (indice == indices.end() || indice->second == no) return;
            // Timed at the speed of the waypoint being left: 50 m at 36 km/h take 5 s, or 7 s as a
            // turn.
            const float viagem = distance(m_Pos[no], m_Pos[indice->second]) / Velocidade(waypoint);
            arestas.push_back({no, indice->second, viagem + custoFixo});
        };
        Ref<Qzt_Waypoint> proximo = waypoint.nextWaypoint, conversao = waypoint.interConnectionWaypoint;
        FaixasSoDoGps::LigacoesOriginais(Scenes::active(), waypoints[no], proximo, conversao);
        ligar(proximo ? proximo : IrmaoSeguinte(waypoint), 0);
        ligar(conversao, k_CustoDeConversao);
    }
    return arestas;
}

/// Along each node's first edge out, else its first edge in; zero when it has neither.
std::vector<Vec2> RedeDeRuas::Direcoes(std::span<const Aresta> arestas) const {
    std::vector<Vec2> direcoes(m_Pos.size());
    // The first pass fills only the nodes where edges start; the second only those still at zero
    // where edges end. That is how an edge out wins.
    for (const int Aresta::*ponta : {&Aresta::De, &Aresta::Para})
        for (const Aresta& aresta : arestas) {
            const Vec2 passo = (m_Pos[aresta.Para] - m_Pos[aresta.De]).xz();
            Vec2& direcao = direcoes[aresta.*ponta];
            if (direcao == Vec2() && passo.lengthSquared() > 1e-6f) direcao = passo.normalized();
        }
    return direcoes;
}

void RedeDeRuas::LigarPelaGeometria(std::span<const Ref<Qzt_Waypoint>> waypoints, std::vector<Aresta>& arestas) const {
    const std::vector<Vec2> direcoes = Direcoes(arestas);
    GradeDeNos grade(k_RaioDeGeometria);
    // Nodes without a direction stay out, since changing lanes is judged along it.
    for (int no = 0; no < Quantidade(); ++no)
        if (direcoes[no] != Vec2()) grade.Por(no, m_Pos[no]);

    for (int no = 0; no < Quantidade(); ++no) {
        if (direcoes[no] == Vec2()) continue;
        const float velocidade = Velocidade(*waypoints[no]);
        grade.Perto(m_Pos[no], k_RaioDeGeometria, [&](int outro) {
            const Vec3 passo = m_Pos[outro] - m_Pos[no];
            // The grid also visits nodes in the corners of its cells, beyond the radius;
            // PodeTrocarDeFaixa makes the exact cut.
            if (m_Faixa[outro] != m_Faixa[no] && PodeTrocarDeFaixa(passo, direcoes[no], direcoes[outro]))
                arestas.push_back({no, outro, passo.xz().length() / velocidade + k_CustoDeTrocaDeFaixa});
        });
    }
}

void RedeDeRuas::Comprimir(std::span<const Aresta> arestas) {
    // Counts are stored one place ahead, so that their running sum gives the starts. With three
    // nodes and edges leaving 0, 0 and 2, the counts 0, 2, 0, 1 become 0, 2, 2, 3: node 1 has an
    // empty range.
    m_Inicio.assign(m_Pos.size() + 1, 0);
    for (const Aresta& aresta : arestas) ++m_Inicio[aresta.De + 1];
    std::partial_sum(m_Inicio.begin(), m_Inicio.end(), m_Inicio.begin());

    m_Para.resize(arestas.size());
    m_Custo.resize(arestas.size());
    // A copy to advance as each node's places fill up; m_Inicio itself must keep the starts for
    // the searches.
    std::vector<int> livre = m_Inicio;
    for (const Aresta& aresta : arestas) {
        const int vaga = livre[aresta.De]++;
        m_Para[vaga] = aresta.Para;
        m_Custo[vaga] = aresta.Custo;
    }
}

} // namespace KelsaMapa
