#include "game/jobs/gps/RedeDeRuas.h"

#include "engine/physics/Queries.h"
#include "game/jobs/services/Pecas.h"

namespace KelsaMapa {
namespace {

constexpr std::array<float, 5> k_Raios{35, 70, 140, 280, 560};
constexpr float k_VelocidadeDeAcesso = 6; // m/s, off the road.
constexpr size_t k_CandidatosPorPonta = 16;
constexpr float k_RaioDeAcesso = 250;
constexpr float k_PontaNaRua = 12;
constexpr float k_Tolerancia = 1.2f;     // Metres that simplifying may stray.
constexpr float k_Travessia = 25;        // Across a street, from one lane to the other.
constexpr size_t k_EspacoDoMonte = 1024; // Doubles when full.
// The way on foot from a lane to an end away from the roads is looked along at this height: over a gate's boom and
// a kerb, under a yard's fence and a wall.
constexpr float k_AlturaDoOlhar = 1.6f;

/// Whether a wall or a fence of the town stands between the two points; vehicles and people are no wall.
bool TemMuroEntre(Vec3 de, Vec3 ate) {
    std::array<RayHit, 8> acertos;
    const Vec3 rumo = ate - de;
    const int quantos = Physics::raycastAll(de, rumo, acertos, rumo.length(), Physics::kDefaultMask, Triggers::Ignore);
    return std::ranges::any_of(std::span(acertos).first(size_t(quantos)),
                               [](const RayHit& acerto) { return !acerto.body; });
}

float DistanciaAoSegmento(Vec3 ponto, Vec3 a, Vec3 b) {
    return RedeDeRuas::Horizontal(ponto, RedeDeRuas::ProjetarNoSegmento(ponto, a, b));
}

} // namespace

RedeDeRuas::Monte::Monte() : m_Nos(k_EspacoDoMonte), m_Chaves(k_EspacoDoMonte) {}

void RedeDeRuas::Monte::Por(int no, float chave) {
    if (m_Quantos == int(m_Nos.size())) {
        m_Nos.resize(m_Nos.size() * 2);
        m_Chaves.resize(m_Chaves.size() * 2);
    }
    int i = m_Quantos++;
    while (i > 0) {
        const int pai = (i - 1) / 2;
        if (!(chave < m_Chaves[pai])) break;
        m_Nos[i] = m_Nos[pai];
        m_Chaves[i] = m_Chaves[pai];
        i = pai;
    }
    m_Nos[i] = no;
    m_Chaves[i] = chave;
}

bool RedeDeRuas::Monte::Tirar(int& no, float& chave) {
    if (m_Quantos == 0) {
        no = -1;
        chave = 0;
        return false;
    }
    no = m_Nos[0];
    chave = m_Chaves[0];
    const int ultimo = --m_Quantos;
    const int movido = m_Nos[ultimo];
    const float chaveMovida = m_Chaves[ultimo];
    int i = 0;
    for (;;) {
        const int esquerdo = 2 * i + 1, direito = esquerdo + 1;
        if (esquerdo >= m_Quantos) break;
        const int filho = direito < m_Quantos && m_Chaves[direito] < m_Chaves[esquerdo] ? direito : esquerdo;
        if (chaveMovida <= m_Chaves[filho]) break;
        m_Nos[i] = m_Nos[filho];
        m_Chaves[i] = m_Chaves[filho];
        i = filho;
    }
    m_Nos[i] = movido;
    m_Chaves[i] = chaveMovida;
    return true;
}

void RedeDeRuas::ReservarABusca() {
    const size_t nos = m_Pos.size();
    for (std::vector<int>* lista : {&m_Visto, &m_Fechou, &m_FimCarimbo, &m_Pai}) lista->resize(nos);
    m_G.resize(nos);
    m_FimCusto.resize(nos);
    m_Inicios.reserve(k_CandidatosPorPonta + m_MelhorPorFaixa.size());
    m_Fins.reserve(k_CandidatosPorPonta + m_MelhorPorFaixa.size());
    m_Livres.reserve(k_CandidatosPorPonta + m_MelhorPorFaixa.size());
    m_Caminho.reserve(nos);
    m_Trechos.reserve(nos);
    m_Fica.reserve(nos + 2);
}

Vec3 RedeDeRuas::ProjetarNoSegmento(Vec3 ponto, Vec3 a, Vec3 b) {
    const Vec2 segmento = (b - a).xz();
    if (segmento.lengthSquared() < 1e-6f) return a;
    return lerp(a, b, dot((ponto - a).xz(), segmento) / segmento.lengthSquared());
}

bool RedeDeRuas::PontoMaisProximo(Vec3 onde, float raioMaximo, Vec3& ponto) {
    Vizinhos(onde, true, raioMaximo, m_Fins, 1);
    ponto = m_Fins.empty() ? onde : m_Pos[m_Fins.front().No];
    return !m_Fins.empty();
}

bool RedeDeRuas::BeiraDaRua(Vec3 onde, float raioMaximo, Vec3& ponto) {
    // A lane passes close between two of its nodes, which may stand well beyond the reach asked for; and the nearest
    // node's own edges may miss the lane that passes closest, so a few nodes' are looked at.
    Vizinhos(onde, true, k_Raios.front(), m_Fins, 4);
    ponto = onde;
    float perto = raioMaximo;
    bool achou = false;
    for (const Candidato& candidato : m_Fins) {
        const Vec3 beira = BeiraMaisPerta(candidato.No, onde);
        if (const float metros = Horizontal(beira, onde); metros <= perto) {
            perto = metros;
            ponto = beira;
            achou = true;
        }
    }
    return achou;
}

bool RedeDeRuas::Calcular(Vec3 origem, Vec3 destino, bool destinoSoNoPlano, std::vector<Vec3>& rota, float& segundos) {
    rota.clear();
    segundos = 0;
    m_DestinoDaBusca = destino;
    int fim = -1;
    // Across the town's short blocks, cutting through the houses would often beat the streets, and leave the line
    // far from the player or the door. So an end beside a road keeps to it, unless that road leads nowhere.
    for (const bool podeCortar : {false, true}) {
        Acessos(origem, false, podeCortar, m_Inicios);
        Acessos(destino, destinoSoNoPlano, podeCortar, m_Fins);
        TirarOsFinsAtrasDeMuros(destino);
        if (m_Inicios.empty() || m_Fins.empty()) return false;
        fim = Buscar(segundos);
        if (fim >= 0) break;
    }
    if (fim < 0) return false;

    m_Caminho.clear();
    for (int no = fim; no >= 0; no = m_Pai[no]) m_Caminho.push_back(no);
    rota.push_back(origem);
    for (auto no = m_Caminho.rbegin(); no != m_Caminho.rend(); ++no) rota.push_back(m_Pos[*no]);
    SeguirAteOMaisPerto(fim, destino, rota, segundos);
    rota.push_back(destino);
    Aparar(rota);
    Simplificar(rota);
    return true;
}

void RedeDeRuas::TirarOsFinsAtrasDeMuros(Vec3 destino) {
    if (m_Fins.empty()) return;
    const auto metros = [&](const Candidato& fim) { return Horizontal(m_Pos[fim.No], destino); };
    const Candidato perto = std::ranges::min(m_Fins, {}, metros);
    if (metros(perto) <= k_Raios.front()) return;
    const float chao = KelsaTrabalhos::Pecas::ChaoAbaixo(destino + Vec3::up() * 50, 100).value_or(destino.y);
    const Vec3 olhar = destino.withY(chao + k_AlturaDoOlhar);
    const auto atras = [&](const Candidato& fim) {
        return TemMuroEntre(BeiraMaisPerta(fim.No, destino) + Vec3::up() * k_AlturaDoOlhar, olhar);
    };
    if (!atras(perto)) return;
    m_Livres.clear();
    for (const Candidato& fim : m_Fins)
        if (!atras(fim)) m_Livres.push_back(fim);
    // Walled in on every side, the nearest lane is still the best guess.
    if (!m_Livres.empty()) std::swap(m_Fins, m_Livres);
}

Vec3 RedeDeRuas::BeiraMaisPerta(int no, Vec3 destino) const {
    Vec3 beira = m_Pos[no];
    for (int aresta = m_Inicio[no]; aresta < m_Inicio[no + 1]; ++aresta) {
        const Vec3 ponto = ProjetarNoSegmento(destino, m_Pos[no], m_Pos[m_Para[aresta]]);
        if (Horizontal(ponto, destino) < Horizontal(beira, destino)) beira = ponto;
    }
    return beira;
}

void RedeDeRuas::SeguirAteOMaisPerto(int fim, Vec3 destino, std::vector<Vec3>& rota, float& segundos) const {
    int no = fim;
    float perto = Horizontal(m_Pos[no], destino);
    for (;;) {
        int proximo = -1;
        float custo = 0;
        for (int aresta = m_Inicio[no]; aresta < m_Inicio[no + 1]; ++aresta) {
            const float metros = Horizontal(m_Pos[m_Para[aresta]], destino);
            if (metros >= perto) continue;
            perto = metros;
            proximo = m_Para[aresta];
            custo = m_Custo[aresta];
        }
        if (proximo < 0) break;
        segundos += custo;
        no = proximo;
        rota.push_back(m_Pos[no]);
    }
    Vec3 beira = BeiraMaisPerta(no, destino);
    if (Horizontal(beira, m_Pos[no]) > k_Tolerancia) rota.push_back(beira);
    // The lane of the door's own side is only linked at the corners: cross the street to it.
    int doOutroLado = -1;
    float maisPerto = Horizontal(beira, destino) - k_Tolerancia;
    m_Grade.Perto(destino, maisPerto, [&](int outro) {
        const float metros = Horizontal(m_Pos[outro], destino);
        if (metros < maisPerto && Horizontal(m_Pos[outro], beira) <= k_Travessia) {
            maisPerto = metros;
            doOutroLado = outro;
        }
    });
    const Vec3 antes = beira;
    if (doOutroLado >= 0) {
        beira = BeiraMaisPerta(doOutroLado, destino);
        rota.push_back(beira);
    }
    segundos += (Horizontal(antes, beira) + Horizontal(beira, destino) - Horizontal(m_Pos[fim], destino)) /
                k_VelocidadeDeAcesso;
}

std::optional<RedeDeRuas::Candidato> RedeDeRuas::Acesso(int no, Vec3 onde, bool soNoPlano, float raio) const {
    const float metros = Horizontal(m_Pos[no], onde);
    if (!(metros <= raio)) return std::nullopt;
    return Candidato{no, soNoPlano ? metros : metros + 2 * math::abs(m_Pos[no].y - onde.y)};
}

void RedeDeRuas::Inserir(std::vector<Candidato>& lista, Candidato novo, size_t limite) {
    lista.insert(std::ranges::upper_bound(lista, novo.Distancia, {}, &Candidato::Distancia), novo);
    if (lista.size() > limite) lista.pop_back();
}

void RedeDeRuas::Vizinhos(Vec3 onde, bool soNoPlano, float raioMaximo, std::vector<Candidato>& saida,
                          size_t limite) const {
    saida.clear();
    for (const float anel : k_Raios) {
        if (anel > raioMaximo && anel != k_Raios.front()) return;
        const float raio = math::min(anel, raioMaximo);
        m_Grade.Perto(onde, raio, [&](int no) {
            if (const auto candidato = Acesso(no, onde, soNoPlano, raio)) Inserir(saida, *candidato, limite);
        });
        if (!saida.empty()) return;
    }
}

/// The nearest nodes and then, away from the roads or with `podeCortar`, the best one of every lane around.
void RedeDeRuas::Acessos(Vec3 onde, bool soNoPlano, bool podeCortar, std::vector<Candidato>& saida) {
    Vizinhos(onde, soNoPlano, k_Raios.back(), saida, k_CandidatosPorPonta);
    if (!podeCortar && !saida.empty() && Horizontal(m_Pos[saida.front().No], onde) <= k_Raios.front()) return;
    std::ranges::fill(m_MelhorPorFaixa, Candidato());
    m_Grade.Perto(onde, k_RaioDeAcesso, [&](int no) {
        const auto candidato = Acesso(no, onde, soNoPlano, k_RaioDeAcesso);
        Candidato& melhor = m_MelhorPorFaixa[m_Faixa[no]];
        if (candidato && (melhor.No < 0 || candidato->Distancia < melhor.Distancia)) melhor = *candidato;
    });
    for (const Candidato& vizinho : saida)
        if (Candidato& melhor = m_MelhorPorFaixa[m_Faixa[vizinho.No]]; melhor.No == vizinho.No) melhor = {};
    for (const Candidato& melhor : m_MelhorPorFaixa)
        if (melhor.No >= 0) saida.push_back(melhor);
}

void RedeDeRuas::NovoCarimbo() {
    if (++m_Carimbo < std::numeric_limits<int>::max()) return;
    m_Carimbo = 1;
    for (std::vector<int>* marcas : {&m_Visto, &m_Fechou, &m_FimCarimbo}) std::ranges::fill(*marcas, 0);
}

void RedeDeRuas::MedirDosMarcos() {
    while (MedirUmMarco()) {
    }
}

bool RedeDeRuas::MedirUmMarco() {
    if (m_MarcosMedidos >= k_Marcos || m_Pos.empty()) return false;
    const size_t marco = m_MarcosMedidos++;
    const Vec3 rumo = Quat::euler(0, 360.0f * marco / k_Marcos, 0).forward();
    const auto extremo = std::ranges::max_element(m_Pos, {}, [&](Vec3 ponto) { return dot(ponto, rumo); });
    m_Inicios.assign(1, {int(extremo - m_Pos.begin()), 0});
    m_Fins.clear();
    // With no end to find, the search reaches all that it can; the landmarks measured so far are no bound for it.
    m_SemMarcos = true;
    float segundos = 0;
    Buscar(segundos);
    m_SemMarcos = false;
    for (size_t no = 0; no < m_Pos.size(); ++no) m_DosMarcos[no][marco] = m_Fechou[no] == m_Carimbo ? m_G[no] : 0;
    return m_MarcosMedidos < k_Marcos;
}

void RedeDeRuas::MarcarOsFins() {
    m_FimMaisCedo.fill(m_Fins.empty() ? 0 : math::kMaxFloat);
    m_FimMaisTarde.fill(0);
    for (const Candidato& fim : m_Fins) {
        const float custo = fim.Distancia / k_VelocidadeDeAcesso;
        m_FimCarimbo[fim.No] = m_Carimbo;
        m_FimCusto[fim.No] = custo;
        for (size_t marco = 0; marco < k_Marcos; ++marco) {
            m_FimMaisCedo[marco] = math::min(m_FimMaisCedo[marco], m_DosMarcos[fim.No][marco] + custo);
            m_FimMaisTarde[marco] = math::max(m_FimMaisTarde[marco], m_DosMarcos[fim.No][marco] - custo);
        }
    }
}

/// A straight line at top speed says little in a slow town. But two places are at least as far apart as their times
/// from any landmark differ.
float RedeDeRuas::Estimativa(int no) const {
    float segundos = Horizontal(m_Pos[no], m_DestinoDaBusca) / k_VelocidadeMaxima;
    if (m_SemMarcos) return segundos;
    const PorMarco& tempos = m_DosMarcos[no];
    for (size_t marco = 0; marco < k_Marcos; ++marco)
        segundos = std::max({segundos, m_FimMaisCedo[marco] - tempos[marco], tempos[marco] - m_FimMaisTarde[marco]});
    return segundos;
}

void RedeDeRuas::Relaxar(int no, float custo, int pai) {
    if (m_Fechou[no] == m_Carimbo || (m_Visto[no] == m_Carimbo && m_G[no] <= custo)) return;
    m_Visto[no] = m_Carimbo;
    m_G[no] = custo;
    m_Pai[no] = pai;
    m_Aberta.Por(no, custo + Estimativa(no));
}

/// A*, from all the start candidates at once.
int RedeDeRuas::Buscar(float& segundos) {
    NovoCarimbo();
    m_Aberta.Limpar();
    MarcarOsFins();
    for (const Candidato& inicio : m_Inicios) Relaxar(inicio.No, inicio.Distancia / k_VelocidadeDeAcesso, -1);

    int melhor = -1;
    segundos = math::kMaxFloat;
    int no = -1;
    float chave = 0;
    while (m_Aberta.Tirar(no, chave) && chave < segundos) {
        if (std::exchange(m_Fechou[no], m_Carimbo) == m_Carimbo) continue;
        if (m_FimCarimbo[no] == m_Carimbo && m_G[no] + m_FimCusto[no] < segundos) {
            segundos = m_G[no] + m_FimCusto[no];
            melhor = no;
        }
        for (int aresta = m_Inicio[no]; aresta < m_Inicio[no + 1]; ++aresta)
            Relaxar(m_Para[aresta], m_G[no] + m_Custo[aresta], no);
    }
    return melhor;
}

/// Drops the nodes that would make either end double back, and then an end that lies far from the road.
void RedeDeRuas::Aparar(std::vector<Vec3>& rota) {
    const Vec3 origem = rota.front(), destino = rota.back();
    while (rota.size() > 3 && Horizontal(origem, rota[2]) < Horizontal(origem, rota[1])) rota.erase(rota.begin() + 1);
    while (rota.size() > 3 && Horizontal(destino, rota.end()[-3]) < Horizontal(destino, rota.end()[-2]))
        rota.erase(rota.end() - 2);
    if (rota.size() > 2 && Horizontal(rota.end()[-2], destino) > k_PontaNaRua) rota.pop_back();
    if (rota.size() > 2 && Horizontal(rota[1], origem) > k_PontaNaRua) rota.erase(rota.begin());
}

/// Douglas-Peucker.
void RedeDeRuas::Simplificar(std::vector<Vec3>& rota) {
    if (rota.size() < 3) return;
    m_Fica.assign(rota.size(), false);
    m_Fica.front() = m_Fica.back() = true;
    m_Trechos.assign(1, {0, int(rota.size()) - 1});
    while (!m_Trechos.empty()) {
        const auto [primeiro, ultimo] = m_Trechos.back();
        m_Trechos.pop_back();
        int maisLonge = -1;
        float maior = k_Tolerancia;
        for (int i = primeiro + 1; i < ultimo; ++i) {
            const float desvio = DistanciaAoSegmento(rota[i], rota[primeiro], rota[ultimo]);
            if (desvio <= maior) continue;
            maior = desvio;
            maisLonge = i;
        }
        if (maisLonge < 0) continue;
        m_Fica[maisLonge] = true;
        m_Trechos.emplace_back(primeiro, maisLonge);
        m_Trechos.emplace_back(maisLonge, ultimo);
    }

    size_t ficaram = 0;
    for (size_t i = 0; i < rota.size(); ++i)
        if (m_Fica[i]) rota[ficaram++] = rota[i];
    rota.resize(ficaram);
}

} // namespace KelsaMapa
