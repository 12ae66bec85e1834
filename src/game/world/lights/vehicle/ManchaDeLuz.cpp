#include "game/world/lights/vehicle/ManchaDeLuz.h"

#include "engine/core/Jobs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/world/Desenho.h"

namespace KelsaLuzes {
namespace {

/// Where the beam's rows land on flat ground, in metres.
constexpr std::array kDistancias{1.3f, 2.1f, 3.1f, 4.4f, 6.0f, 8.2f, 11.0f, 14.5f, 19.0f, 25.0f};
constexpr int kColunasDoFeixe = 11;
constexpr int kRaiosPorVez = 8;
constexpr int kLadoDoChao = 6;
constexpr float kMeiaAbertura = 24;
constexpr float k_Recuo = 0.03f;
constexpr float k_Salto = 1.6f;
constexpr float k_NormalMinima = 0.3f;
constexpr float k_GanhoMaximo = 3;
constexpr float k_ApagaBaixo = 0.55f;
constexpr float k_ApagaAlto = 0.85f;
/// Beyond this the lamp has jumped rather than moved in a frame, and its patch is cast again.
constexpr float k_SaltoDaLampada = 1.5f;
constexpr float k_GiroDaLampada = 0.995f;

const PropertyId ID_Cor{"_Cor"}, ID_Radial{"_Radial"}, ID_Apaga{"_Apaga"};

/// From -1 for the first of `total` to 1 for the last.
float Espalhar(int indice, int total) {
    return 2.0f * indice / (total - 1) - 1;
}

float Razao(float a, float b, float piso) {
    return math::max(a, b) / math::max(math::min(a, b), piso);
}

/// The lamp's pose over level ground: where it stands and which way it faces, without its height, lean or pitch,
/// which would lift the carried patch off the road on one side and sink it under the road on the other.
std::optional<Pose> NoPlano(const Pose& lampada) {
    const Vec3 frente = (lampada.rotation * Vec3::forward()).flat();
    if (frente.length() < 0.1f) return std::nullopt;
    return Pose{lampada.position.flat(), Quat::look(frente.normalized())};
}

} // namespace

std::optional<ManchaDeLuz> ManchaDeLuz::Criar(SceneObject& pai, const std::string& nome, Modo modo,
                                              Asset<Shader> shader) {
    if (!shader) return std::nullopt;
    ManchaDeLuz mancha;
    mancha.m_Modo = modo;
    mancha.m_Colunas = modo == Modo::Feixe ? kColunasDoFeixe : kLadoDoChao;
    mancha.m_Linhas = modo == Modo::Feixe ? int(kDistancias.size()) : kLadoDoChao;
    mancha.m_Pontos.resize(mancha.m_Colunas * mancha.m_Linhas);
    const Asset<Material> material = Material::create(shader, nome);
    material->setFloat(ID_Radial, modo == Modo::Chao ? 1 : 0);
    mancha.m_Renderer = KelsaMundo::NovoEfeito(*SceneObject::create(nome, &pai), Mesh::create(nome), {material});
    return mancha;
}

void ManchaDeLuz::Esconder() {
    if (m_Renderer) m_Renderer->setEnabled(false);
}

bool ManchaDeLuz::Visivel() const {
    return m_Renderer && m_Renderer->enabled();
}

void ManchaDeLuz::Reiniciar(std::set<Ref<Collider>> proprios) {
    m_Proprios = std::move(proprios);
    m_AlturaNominal = -1;
    m_Carregados = kQuadrosCarregados;
}

// Where the patch is drawn (one pass into the screen) the main thread is most of a frame, and the rays took half a
// millisecond of it: on level ground the next frames' rays meet the road where the last ones did, moved as the lamp.
bool ManchaDeLuz::Carregar(const Transform& lampada, Color cor) {
    if (m_Carregados >= kQuadrosCarregados || !Visivel()) return false;
    ++m_Carregados;
    const Pose agora = lampada.pose();
    const bool perto = (agora.position - m_LampadaNoDisparo.position).length() < k_SaltoDaLampada &&
                       math::abs(dot(agora.rotation, m_LampadaNoDisparo.rotation)) > k_GiroDaLampada;
    const std::optional<Pose> plano = NoPlano(agora), antes = NoPlano(m_LampadaNoDisparo);
    if (!perto || !plano || !antes) return false;
    const Pose movida = *plano * antes->inverse();
    m_Renderer->transform()->setPose(movida.position, movida.rotation);
    m_Renderer->material()->setVector(ID_Cor, {cor.rgb(), 0});
    return true;
}

void ManchaDeLuz::Disparado(const Transform& lampada) {
    m_LampadaNoDisparo = lampada.pose();
    m_Carregados = 0;
    m_Renderer->transform()->setPose(Vec3(), Quat::identity());
}

void ManchaDeLuz::Destruir() {
    if (m_Renderer) destroy(m_Renderer->object());
}

std::optional<RayHit> ManchaDeLuz::RaioParaBaixo(Vec3 origem, float alcance, LayerMask mascara) const {
    std::array<RayHit, 8> toques;
    const int total = Physics::raycastAll(origem, Vec3::down(), toques, alcance, mascara, Triggers::Ignore);
    for (const RayHit& toque : std::span(toques).first(total)) {
        if (!m_Proprios.contains(toque.collider)) return toque;
    }
    return std::nullopt;
}

void ManchaDeLuz::MedirAlturaNominal(const Transform& lampada, LayerMask mascara) {
    const bool conhecida = m_AlturaNominal >= 0;
    if (conhecida && lampada.up().y <= 0.985f) return;
    const auto chao = RaioParaBaixo(lampada.position(), 4, mascara);
    if (conhecida && !chao) return;
    float altura = chao ? math::clamp(chao->distance, 0.35f, 2.5f) : 0.85f;
    if (conhecida) altura = math::lerp(m_AlturaNominal, altura, 0.02f);
    if (math::abs(altura - m_AlturaNominal) >= 0.002f) m_AlturaNominal = altura;
}

// A ray only reads the colliders, so a patch's rays are cast across the cores while the main thread waits: each
// costs some 25,000 instructions however far it reaches, and the main thread is most of a frame drawn into the screen.
// Fewer than eight rays would not pay for waking a worker.
void ManchaDeLuz::Disparar(Vec3 origem, LayerMask mascara) {
    m_Toques.resize(m_Pontos.size());
    Physics::sync();
    Jobs::parallelFor(
        int(m_Pontos.size()),
        [&](int k) {
            const Ponto& ponto = m_Pontos[size_t(k)];
            const auto toque = Physics::raycast(origem, ponto.direcao, ponto.alcance, mascara, Triggers::Ignore);
            m_Toques[size_t(k)] =
                toque ? Toque{toque->point, toque->normal, toque->distance, toque->collider} : Toque{};
        },
        kRaiosPorVez);
    for (size_t k = 0; k < m_Pontos.size(); ++k) {
        Ponto& ponto = m_Pontos[k];
        const Toque& toque = m_Toques[k];
        const bool acertou = toque.distancia >= 0 && !m_Proprios.contains(toque.collider);
        ponto.real = acertou ? toque.distancia : -1;
        ponto.normal = acertou ? toque.normal : Vec3::up();
        ponto.vertice = acertou ? toque.ponto + toque.normal * k_Recuo : origem + ponto.direcao * ponto.prevista;
        ponto.ganho = 0;
    }
}

void ManchaDeLuz::AtualizarFeixe(const Transform* lampada, LayerMask mascara, Color cor, float inclinacaoParaBaixo,
                                 float alto) {
    if (m_Modo != Modo::Feixe || !lampada) return Esconder();
    m_Renderer->material()->setFloat(ID_Apaga, math::lerp(k_ApagaBaixo, k_ApagaAlto, alto));
    if (Carregar(*lampada, cor)) return;
    MedirAlturaNominal(*lampada, mascara);
    const Quat mira = lampada->rotation() * Quat::euler(inclinacaoParaBaixo, 0, 0);
    for (int k = 0; k < int(m_Pontos.size()); ++k) {
        Ponto& ponto = m_Pontos[k];
        const int linha = k / m_Colunas;
        ponto.uv = {Espalhar(k % m_Colunas, m_Colunas), float(linha) / (m_Linhas - 1)};
        const Vec3 noChao(0, -m_AlturaNominal, kDistancias[linha]);
        ponto.prevista = noChao.length();
        ponto.direcao = mira * Quat::euler(0, ponto.uv.x * kMeiaAbertura, 0) * noChao.normalized();
        ponto.noPlano = ponto.direcao.y < -0.01f ? -1 / ponto.direcao.y : 0;
        ponto.alcance = math::min(2.6f * ponto.prevista + 2, 70);
    }
    Disparar(lampada->position(), mascara);
    for (Ponto& ponto : m_Pontos) {
        if (ponto.real < 0) continue;
        // 1 on flat ground; more on a wall that faces the lamp, or stands nearer.
        const float deFrente =
            math::max(0, -dot(ponto.normal, ponto.direcao)) / math::max(m_AlturaNominal / ponto.prevista, 0.02f);
        const float dePerto = math::square(ponto.prevista / math::max(ponto.real, 0.1f));
        ponto.ganho = math::min(math::min(deFrente, k_GanhoMaximo) * dePerto, k_GanhoMaximo);
    }
    Disparado(*lampada);
    Montar(cor);
}

void ManchaDeLuz::AtualizarChao(const Transform* lampada, LayerMask mascara, Color cor, float& altura) {
    altura = -1;
    if (m_Modo == Modo::Chao && lampada && Carregar(*lampada, cor)) {
        altura = m_AlturaDoChao;
        return;
    }
    const auto chao = m_Modo == Modo::Chao && lampada ? RaioParaBaixo(lampada->position(), 3, mascara) : std::nullopt;
    if (!chao) return Esconder();
    altura = m_AlturaDoChao = chao->distance;
    Disparado(*lampada);
    const Vec3 origem = lampada->position();
    const Vec3 plana = lampada->forward().flat();
    const Vec3 frente = (plana.length() < 0.01f ? -lampada->up().flat() : plana).normalized();
    const Vec3 lado = cross(Vec3::up(), frente);
    const float meio = math::clamp(1.7f * altura + 0.45f, 0.55f, 2.4f);
    const Vec3 centro = chao->point + frente * (0.55f * altura + 0.15f);
    for (int k = 0; k < int(m_Pontos.size()); ++k) {
        Ponto& ponto = m_Pontos[k];
        ponto.uv = {Espalhar(k % m_Colunas, m_Colunas), Espalhar(k / m_Colunas, m_Linhas)};
        const Vec3 caminho = centro + (lado * ponto.uv.x + frente * ponto.uv.y) * meio - origem;
        ponto.prevista = caminho.length();
        ponto.direcao = ponto.prevista < 0.0001f ? Vec3::down() : caminho / ponto.prevista;
        ponto.alcance = 1.6f * ponto.prevista + 0.4f;
    }
    Disparar(origem, mascara);
    for (Ponto& ponto : m_Pontos) {
        if (ponto.real < 0) continue;
        const float dePerto = math::square(0.55f / math::max(ponto.real, 0.05f));
        const float naMira = math::clamp01(0.6f * dot(lampada->forward(), ponto.direcao) + 0.45f);
        ponto.ganho = math::min(dePerto * math::max(0, -dot(ponto.normal, ponto.direcao)) * naMira, 4);
    }
    Montar(cor);
}

/// Whether two neighbours lie on one surface, with no edge between them.
bool ManchaDeLuz::Continua(const Ponto& a, const Ponto& b) {
    float esperada = Razao(a.prevista, b.prevista, 0.05f);
    if (a.noPlano > 0 && b.noPlano > 0) esperada = math::max(esperada, Razao(a.noPlano, b.noPlano, 0));
    return a.real >= 0 && b.real >= 0 && Razao(a.real, b.real, 0.05f) <= k_Salto * esperada;
}

void ManchaDeLuz::Montar(Color cor) {
    MeshData& malha = m_Renderer->mesh()->edit();
    malha.clear();
    for (const Ponto& ponto : m_Pontos) {
        malha.positions.push_back(ponto.vertice);
        malha.uvs.push_back(ponto.uv);
        malha.extraUvs[0].push_back({ponto.ganho, 0, 0, 0});
    }
    std::vector<uint32_t>& triangulos = malha.triangles();
    for (uint32_t perto = 0, longe = m_Colunas; longe < m_Pontos.size(); ++perto, ++longe) {
        if ((perto + 1) % m_Colunas == 0) continue;
        const Ponto &a = m_Pontos[perto], &b = m_Pontos[perto + 1], &c = m_Pontos[longe], &d = m_Pontos[longe + 1];
        const bool inteira = Continua(a, b) && Continua(c, d) && Continua(a, c) && Continua(b, d);
        const bool lisa = dot(a.normal, d.normal) >= k_NormalMinima && dot(b.normal, c.normal) >= k_NormalMinima;
        if (inteira && lisa && a.ganho + b.ganho + c.ganho + d.ganho > 0.001f) {
            triangulos.insert(triangulos.end(), {perto, longe, perto + 1, perto + 1, longe, longe + 1});
        }
    }
    m_Renderer->material()->setVector(ID_Cor, {cor.rgb(), 0});
    m_Renderer->setEnabled(!triangulos.empty());
}

} // namespace KelsaLuzes
