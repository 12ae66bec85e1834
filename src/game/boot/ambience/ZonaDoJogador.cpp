/*
 * Reads the player's surroundings four times a second: whether he is in a tunnel, and how much
 * town and how much wood stands around him, as shares from 0 to 1. The tunnel is found with rays
 * cast upwards, the shares by counting nearby static colliders according to their names. Each
 * collider's class is cached by its id, and the cache is emptied when a scene unloads. The static
 * getters read the one instance and answer with false or zeros while there is none.
 */
#include "game/boot/ambience/ZonaDoJogador.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaSom {
namespace {

constexpr float k_Intervalo = 0.25f;
constexpr float k_Raio = 70;
constexpr float k_AlturaDosOlhos = 1.6f;
constexpr float k_AlturaDoTeto = 12;
constexpr int k_LeiturasParaSair = 2;
// This count and the next give a full share. Being floats, they also keep the divisions below from
// being cut to whole numbers.
constexpr float k_ConstrucoesDaCidade = 18;
constexpr float k_ArvoresDaMata = 14;
// A share takes eight readings, about 2 s, to go from 0 to 1, so whatever follows it changes
// gradually.
constexpr float k_PassoPorLeitura = 0.125f;
constexpr size_t k_MaximoDeClasses = 65536;

enum Classe : int8_t { k_Nada, k_Arvore, k_Construcao };

Static<Ref<ZonaDoJogador>> s_Instancia;
Static<std::unordered_map<EntityId, Classe>> s_Classes;
Static<std::array<Ref<Collider>, 384>> s_Perto;
Static<std::array<RayHit, 8>> s_Acima;

bool ComecaCom(std::string_view nome, std::initializer_list<std::string_view> prefixos) {
    return std::ranges::any_of(prefixos, [&](std::string_view prefixo) { return nome.starts_with(prefixo); });
}

Classe Classificar(std::string_view nome) {
    // Trees are tested first, so "TreeLow" is a tree despite the ending that marks a building.
    // Upper and lower case matter here.
    if (ComecaCom(nome, {"Colis", "ColliderArvore", "Tree", "tree"}) || text::contains(nome, "Arvore")) return k_Arvore;
    const bool construcao =
        ComecaCom(nome, {"Casa", "Predio", "Loja", "Igreja", "Prefeitura", "Escola", "Conveniencia"}) ||
        text::containsAny(nome, {"Building", "Barraco", "Mercado"}) || nome.ends_with("Low");
    return construcao ? k_Construcao : k_Nada;
}

Classe ClasseDe(const Collider& colisor) {
    if (const auto conhecida = s_Classes.find(colisor.id()); conhecida != s_Classes.end()) return conhecida->second;
    // Emptying the whole cache loses nothing but time, since a class can be worked out again from
    // the name.
    if (s_Classes.size() >= k_MaximoDeClasses) s_Classes.clear();
    return s_Classes[colisor.id()] = Classificar(colisor.name());
}

/// Ids are never reused, so a scene's colliders would stay counted long after they are gone.
void EsquecerAsClasses(Scene) {
    s_Classes.clear();
}

/// Two of three rays must meet a ceiling, so that passing under its edge does not count.
bool SobTunel(Vec3 posicao) {
    int raios = 0;
    for (float desvio : {-1, 0, 1}) {
        const int quantos = Physics::raycastAll(posicao + Vec3(desvio, k_AlturaDosOlhos, 0), Vec3::up(), *s_Acima,
                                                k_AlturaDoTeto, Layers::kAll, Triggers::Ignore);
        // The ceiling is known by this exact name; other things overhead do not count.
        raios += std::ranges::any_of(std::span(*s_Acima).first(quantos),
                                     [](const RayHit& acerto) { return acerto.collider->name() == "T"; });
    }
    return raios >= 2;
}

} // namespace

Static<Event<bool>> ZonaDoJogador::AoMudarTunel;

bool ZonaDoJogador::NoTunel() {
    return s_Instancia && s_Instancia->m_NoTunel;
}

float ZonaDoJogador::Cidade() {
    return s_Instancia ? s_Instancia->m_Cidade : 0;
}

float ZonaDoJogador::Mata() {
    return s_Instancia ? s_Instancia->m_Mata : 0;
}

Vec3 ZonaDoJogador::Posicao() {
    return s_Instancia ? s_Instancia->m_Posicao : Vec3();
}

void ZonaDoJogador::NoBoot() {
    s_Instancia = nullptr;
    AoMudarTunel.clear();
    s_Classes.clear();
    // Removing first leaves a single subscription however many times this runs.
    Scenes::unloaded.remove(EsquecerAsClasses);
    Scenes::unloaded.add(EsquecerAsClasses);
}

size_t ZonaDoJogador::ColisoresConhecidos() {
    return s_Classes.size();
}

void ZonaDoJogador::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Zona do Jogador", CriarSozinho);
}

void ZonaDoJogador::onCreate() {
    // A second copy destroys its own object and leaves the first in charge.
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
    s_Classes.reserve(4096);
}

void ZonaDoJogador::onUpdate() {
    if (Time::unscaledNow() < m_Proxima) return;
    m_Proxima = Time::unscaledNow() + k_Intervalo;
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    // Without a player the last readings stand.
    if (!raiz) return;
    m_Posicao = raiz->position();
    LerTunel();
    LerVizinhanca();
}

// Entering takes one reading, leaving takes two in a row. The first reading outside counts 1,
// below the limit, and still reports the tunnel; the second reaches 2 and ends it. This keeps a
// short gap overhead from raising the event twice.
void ZonaDoJogador::LerTunel() {
    bool noTunel = SobTunel(m_Posicao);
    if (noTunel)
        m_LeiturasFora = 0;
    else if (m_NoTunel)
        noTunel = ++m_LeiturasFora < k_LeiturasParaSair;
    if (std::exchange(m_NoTunel, noTunel) != noTunel) AoMudarTunel.raise(noTunel);
}

void ZonaDoJogador::LerVizinhanca() {
    int contagem[3] = {};
    // Only what stands still counts: asked of the static world alone, the town's buildings and trees are the same
    // ones in the same order, without looking past the vehicles near him and up each one's parents for its body.
    const int quantos =
        Physics::overlapStatics(Probe::sphere(m_Posicao, k_Raio), *s_Perto, Layers::kAll, Triggers::Ignore);
    for (const Ref<Collider>& colisor : std::span(*s_Perto).first(quantos))
        if (colisor) ++contagem[ClasseDe(*colisor)];

    const float cidade = math::clamp01(contagem[k_Construcao] / k_ConstrucoesDaCidade);
    // Town holds the wood down: 9 buildings give 0.5, and 14 trees among them then give 0.65
    // instead of 1.
    const float mata = math::clamp01(contagem[k_Arvore] / k_ArvoresDaMata) * (1 - 0.7f * cidade);
    m_Cidade = math::moveTowards(m_Cidade, cidade, k_PassoPorLeitura);
    m_Mata = math::moveTowards(m_Mata, mata, k_PassoPorLeitura);
}

} // namespace KelsaSom
