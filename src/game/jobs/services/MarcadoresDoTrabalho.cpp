/*
 * Keeps a pool of cloned markers and moves them each frame. A round of placing frees the slots,
 * claims one for each target, cloning a template only when no free slot of that kind is left, and
 * finally hides the unclaimed ones. Placing only records the anchor and offsets; the late update
 * turns them into a pose, after following the anchor, bobbing or finding the ground. Each clone is
 * measured once, so that its bottom rather than its pivot lands on the computed point.
 */
#include "game/jobs/services/MarcadoresDoTrabalho.h"

#include "engine/render/Renderer.h"
#include "game/jobs/services/MarcadoresDoMapa.h"
#include "game/jobs/services/Pecas.h"

namespace KelsaTrabalhos {
namespace {

constexpr Vec3 k_SobreOPivo{0, 2, 0}; // For a target that draws nothing.
constexpr float k_AlturaMinima = 0.05f;
constexpr float k_AlturaCorrigida = 1.2f;
constexpr float k_RitmoDoBalanco = 2.2f; // Radians a second.

constexpr float k_AcimaDoChao = 0.03f;
constexpr float k_InicioDaSonda = 2.5f;
constexpr float k_AlcanceDaSonda = 12;
constexpr float k_PassoParaSondar = 0.05f;
constexpr float k_ValidadeDoChao = 1;

void Somar(std::optional<Bounds>& total, const Bounds& caixa) {
    // Starts from the first box, so that the total is not stretched to take in a default one.
    if (!total) total = caixa;
    total->encapsulate(caixa);
}

// Refilled by each look, so that a job marking many targets ten times a second allocates nothing.
Static<std::vector<Ref<Renderer>>> s_Desenhos;

std::optional<Vec3> Topo(const Transform& alvo) {
    std::optional<Bounds> caixa;
    alvo.getAllInChildren(*s_Desenhos);
    for (const Ref<Renderer>& desenho : *s_Desenhos) {
        const RendererKind tipo = desenho->kind();
        // Effects are left out because their bounds spread and shift as they play, which would
        // lift the marker off the object itself.
        const bool efeito =
            tipo == RendererKind::Particles || tipo == RendererKind::Trail || tipo == RendererKind::Line;
        if (desenho->enabled() && !efeito) Somar(caixa, desenho->bounds());
    }
    if (!caixa) return std::nullopt;
    return caixa->center.withY(caixa->max().y);
}

std::optional<Bounds> CaixaInteira(const SceneObject& objeto) {
    std::optional<Bounds> caixa;
    // Inactive parts count here, because a clone may be measured while parts of it, or all of it,
    // are switched off.
    for (const Ref<Renderer>& desenho : objeto.getAllInChildren<Renderer>(Inactive::Include))
        Somar(caixa, desenho->bounds());
    return caixa;
}

} // namespace

void MarcadoresDoTrabalho::Comecar() {
    // Only the claims are dropped; the objects stay active until the round ends, so a marker
    // placed again does not blink.
    for (Marca& marca : m_Marcas) marca.Usada = false;
}

void MarcadoresDoTrabalho::Indicar(Ref<Transform> alvo) {
    if (!alvo) return;
    const std::optional<Vec3> topo = Topo(*alvo);
    // The offset is kept in world axes and added to the target's position each frame, so the
    // marker stays above a target that tilts. The top is measured only now: a target that changes
    // shape must be placed again.
    Colocar(Tipo::Indicacao, alvo, topo ? *topo - alvo->position() : k_SobreOPivo, {});
}

void MarcadoresDoTrabalho::Indicar(Vec3 ponto) {
    Colocar(Tipo::Indicacao, nullptr, {}, ponto);
}

void MarcadoresDoTrabalho::Acao(Vec3 ponto) {
    Colocar(Tipo::Acao, nullptr, {}, ponto);
}

void MarcadoresDoTrabalho::Acao(Ref<Transform> ancora, Vec3 local) {
    if (ancora) Colocar(Tipo::Acao, ancora, local, {});
}

void MarcadoresDoTrabalho::Terminar() {
    for (const Marca& marca : m_Marcas)
        if (!marca.Usada && marca.Objeto) marca.Objeto->setActive(false);
}

void MarcadoresDoTrabalho::Limpar() {
    Comecar();
    Terminar();
}

void MarcadoresDoTrabalho::Colocar(Tipo tipo, Ref<Transform> ancora, Vec3 local, Vec3 mundo) {
    // The pointer leads into the pool's vector, which may move when it grows, so it must not be
    // kept past the next claim.
    Marca* marca = Pegar(tipo);
    if (!marca) return;
    marca->Usada = true;
    marca->Ancora = ancora;
    marca->Local = local;
    marca->Mundo = mundo;
    marca->Objeto->setActive(true);
}

MarcadoresDoTrabalho::Marca* MarcadoresDoTrabalho::Pegar(Tipo tipo) {
    // Slots are claimed in pool order, so targets placed in the same order get the same markers
    // back, with their phase and turn.
    for (Marca& marca : m_Marcas)
        if (marca.Tipo == tipo && !marca.Usada && marca.Objeto) return &marca;

    const Ref<SceneObject> modelo = tipo == Tipo::Acao ? MarcadoresDoMapa::Acao() : MarcadoresDoMapa::Indicacao();
    if (!modelo) return nullptr;
    if (!m_Raiz) m_Raiz = SceneObject::create("Marcadores (" + name() + ")");

    Marca& marca = m_Marcas.emplace_back();
    marca.Tipo = tipo;
    marca.Objeto = clone(modelo.get(), m_Raiz.get());
    Pecas::TirarAFisica(*marca.Objeto);
    for (const Ref<Renderer>& desenho : marca.Objeto->getAllInChildren<Renderer>(Inactive::Include)) {
        desenho->setShadowMode(ShadowMode::Off);
        desenho->setReceivesShadows(false);
    }
    // Random phase and turn keep neighbouring markers from moving in step.
    marca.Fase = Random::range(0, math::kTau);
    marca.Giro = Random::range(0, 360);
    Medir(marca);
    return &marca;
}

void MarcadoresDoTrabalho::Medir(Marca& marca) const {
    Transform& copia = *marca.Objeto->transform();
    // With the clone upright at the origin, world bounds read directly as distances from its
    // pivot.
    copia.setPose({}, Quat::identity());
    std::optional<Bounds> caixa = CaixaInteira(*marca.Objeto);
    if (!caixa) return;
    const float altura = caixa->size().y;
    if (altura > m_AlturaMaxima || altura < k_AlturaMinima) {
        // A template 12 m tall is scaled by 1.2 / 12 = 0.1. The lower limit on the height avoids
        // dividing by zero for a flat one, and the box is taken again because the pivot's distance
        // to the bottom has shrunk as well.
        copia.setLocalScale(copia.localScale() * (k_AlturaCorrigida / math::max(altura, 0.0001f)));
        caixa = CaixaInteira(*marca.Objeto);
        const Vec3 tamanho = caixa->size();
        Log::warning("[Marcadores] {}: {:.2f} x {:.2f} x {:.2f} m depois de reduzir (a altura original era {:.2f} m).",
                     copia.name(), tamanho.x, tamanho.y, tamanho.z, altura);
    }
    // A bottom at -0.4 gives 0.4, the amount by which the pivot must be raised; a pivot already at
    // the bottom gives 0.
    marca.DoPivoAoFundo = -caixa->min().y;
}

void MarcadoresDoTrabalho::onLateUpdate() {
    for (Marca& marca : m_Marcas) {
        if (!marca.Usada || !marca.Objeto || !marca.Objeto->activeSelf()) continue;
        // A nonzero id on a reference that no longer resolves means that the anchor was destroyed.
        // A marker placed at a bare point has id 0 and must stay visible.
        const bool perdeuAAncora = marca.Ancora.id() != 0 && !marca.Ancora;
        if (perdeuAAncora)
            marca.Objeto->setActive(false);
        else
            Animar(marca);
    }
}

void MarcadoresDoTrabalho::Animar(Marca& marca) const {
    Vec3 base = marca.Mundo;
    float giroPorSegundo = m_GiroPorSegundo;
    if (marca.Tipo == Tipo::Acao) {
        if (marca.Ancora) base = marca.Ancora->transformPoint(marca.Local);
        // The anchor's own height serves only as the start of the search and as the fallback.
        base.y = Chao(marca, base) + k_AcimaDoChao;
        giroPorSegundo *= 0.5f;
    } else {
        if (marca.Ancora) base = marca.Ancora->position() + marca.Local;
        // Maps the sine to 0 to 1, so the bob only adds to the gap: with the default settings the
        // marker moves between 0.5 and 0.75 m above the base.
        const float onda = std::sin(k_RitmoDoBalanco * Time::now() + marca.Fase) * 0.5f + 0.5f;
        base.y += m_FolgaAcimaDoAlvo + m_Balanco * onda;
    }
    marca.Giro = math::repeat(marca.Giro + giroPorSegundo * Time::delta(), 360);
    marca.Objeto->transform()->setPose(base + Vec3::up() * marca.DoPivoAoFundo, Quat::euler(0, marca.Giro, 0));
}

float MarcadoresDoTrabalho::Chao(Marca& marca, Vec3 base) {
    // Probes on first use, after a second, or once the point has moved over 5 cm. A still marker
    // thus skips the search on most frames, yet notices within a second that the ground under it
    // has changed.
    if (!marca.TemChao || Time::now() >= marca.ChaoVence || distance(base, marca.PontoDoChao) > k_PassoParaSondar) {
        marca.TemChao = true;
        marca.PontoDoChao = base;
        // Starting above the point finds ground that is slightly higher than it; with no ground
        // found, the point's own height is used.
        marca.AlturaDoChao = Pecas::ChaoAbaixo(base + Vec3::up() * k_InicioDaSonda, k_AlcanceDaSonda).value_or(base.y);
        marca.ChaoVence = Time::now() + k_ValidadeDoChao;
    }
    return marca.AlturaDoChao;
}

} // namespace KelsaTrabalhos
