#include "game/jobs/gps/RedeDeRuas.h"

namespace KelsaMapa {
namespace {

constexpr std::array<float, 5> k_Raios{35, 70, 140, 280, 560};
constexpr float k_VelocidadeDeAcesso = 6; // m/s, off the road.
constexpr size_t k_CandidatosPorPonta = 16;
constexpr float k_RaioDeAcesso = 250;
constexpr float k_PontaNaRua = 12;
constexpr float k_Tolerancia = 1.2f; // Metres that simplifying may stray.
constexpr size_t k_EspacoDoMonte = 4096;

float DistanciaAoSegmento(Vec3 ponto, Vec3 a, Vec3 b) {
    return RedeDeRuas::Horizontal(ponto, RedeDeRuas::ProjetarNoSegmento(ponto, a, b));
}

} // namespace

RedeDeRuas::Monte::Monte() {
    m_Entradas.reserve(k_EspacoDoMonte);
}

void RedeDeRuas::Monte::Por(int no, float chave) {
    m_Entradas.push_back({no, chave});
    std::ranges::push_heap(m_Entradas, std::greater(), &Entrada::Chave);
}

bool RedeDeRuas::Monte::Tirar(int& no, float& chave) {
    if (m_Entradas.empty()) return false;
    no = m_Entradas.front().No;
    chave = m_Entradas.front().Chave;
    std::ranges::pop_heap(m_Entradas, std::greater(), &Entrada::Chave);
    m_Entradas.pop_back();
    return true;
}

void RedeDeRuas::ReservarABusca() {
    const size_t nos = m_Pos.size();
    for (std::vector<int>* lista : {&m_Visto, &m_Fechou, &m_FimCarimbo, &m_Pai}) lista->resize(nos);
    m_G.resize(nos);
    m_FimCusto.resize(nos);
    m_Inicios.reserve(k_CandidatosPorPonta + m_MelhorPorFaixa.size());
    m_Fins.reserve(k_CandidatosPorPonta + m_MelhorPorFaixa.size());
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

bool RedeDeRuas::Calcular(Vec3 origem, Vec3 destino, bool destinoSoNoPlano, std::vector<Vec3>& rota, float& segundos) {
    rota.clear();
    segundos = 0;
    Acessos(origem, false, m_Inicios);
    Acessos(destino, destinoSoNoPlano, m_Fins);
    if (m_Inicios.empty() || m_Fins.empty()) return false;
    m_DestinoDaBusca = destino;
    const int fim = Buscar(segundos);
    if (fim < 0) return false;

    m_Caminho.clear();
    for (int no = fim; no >= 0; no = m_Pai[no]) m_Caminho.push_back(no);
    rota.push_back(origem);
    for (auto no = m_Caminho.rbegin(); no != m_Caminho.rend(); ++no) rota.push_back(m_Pos[*no]);
    rota.push_back(destino);
    Aparar(rota);
    Simplificar(rota);
    return true;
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

/// The nearest nodes may all lie on a road that leads the wrong way, so every lane around adds its best.
void RedeDeRuas::Acessos(Vec3 onde, bool soNoPlano, std::vector<Candidato>& saida) {
    Vizinhos(onde, soNoPlano, k_Raios.back(), saida, k_CandidatosPorPonta);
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

void RedeDeRuas::Relaxar(int no, float custo, int pai) {
    if (m_Fechou[no] == m_Carimbo || (m_Visto[no] == m_Carimbo && m_G[no] <= custo)) return;
    m_Visto[no] = m_Carimbo;
    m_G[no] = custo;
    m_Pai[no] = pai;
    m_Aberta.Por(no, custo + Horizontal(m_Pos[no], m_DestinoDaBusca) / k_VelocidadeMaxima);
}

/// A*, from all the start candidates at once.
int RedeDeRuas::Buscar(float& segundos) {
    NovoCarimbo();
    m_Aberta.Limpar();
    for (const Candidato& fim : m_Fins) {
        m_FimCarimbo[fim.No] = m_Carimbo;
        m_FimCusto[fim.No] = fim.Distancia / k_VelocidadeDeAcesso;
    }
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
