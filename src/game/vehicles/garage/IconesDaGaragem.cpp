/*
 * Scans the scene once, when the single instance starts, and keeps a turning, bobbing sign for
 * each garage point it accepts. AoIniciar registers Criar to run on entry, and Criar adds the
 * behaviour only in game scenes. Varrer fills m_Icones with signs already placed in the scene and
 * with clones of the template. Each late update then drops the entries whose sign or garage has
 * gone, before it animates the rest, so Animar may dereference both freely.
 */
#include "game/vehicles/garage/IconesDaGaragem.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/boot/CenaDeJogo.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace KelsaVeiculos {
namespace {

using KelsaBoot::CenaDeJogo;

constexpr float k_RitmoDoBalanco = 2.2f; ///< Radians a second.

Static<Ref<IconesDaGaragem>> s_Instancia;

void Criar() {
    if (!*s_Instancia && CenaDeJogo::EhDeJogo(Scenes::active()))
        SceneObject::create("Icones da Garagem")->add<IconesDaGaragem>();
}

bool EhPontoDeGaragem(const Transform& t) {
    return IconesDaGaragem::TemNomeDePonto(t.name()) && t.object()->activeInHierarchy() &&
           !t.getInParent<GaragemDoJogador>();
}

bool EhOProprioIcone(const Transform& t) {
    const Ref<MeshRenderer> desenho = t.get<MeshRenderer>();
    return desenho && desenho->mesh() && desenho->mesh()->name() == IconesDaGaragem::k_NomeDaMalha;
}

// The first collider found gives the bounds, then the first renderer. With neither, the result is
// a box of no size at the point itself, so Topo still yields a usable position.
Bounds CaixaDe(const Transform& t) {
    if (const Ref<Collider> colisor = t.getInChildren<Collider>()) {
        // A zone switches its box off, and then the box reports no bounds.
        const auto* caixa = dynamic_cast<const BoxCollider*>(colisor.get());
        if (!caixa) return colisor->bounds();
        // The box's centre and size are local to its own transform, so they are carried into world
        // space here.
        return Bounds(caixa->center(), caixa->size()).transformed(caixa->transform()->localToWorld());
    }
    const Ref<Renderer> desenho = t.getInChildren<Renderer>();
    return desenho ? desenho->bounds() : Bounds(t.position(), {});
}

Vec3 Topo(const Transform& t) {
    const Bounds caixa = CaixaDe(t);
    return caixa.center.withY(caixa.max().y);
}

} // namespace

void IconesDaGaragem::AoIniciar() {
    CenaDeJogo::AoEntrar(Criar);
}

// A prefix is enough for the model's name, so a numbered copy such as "PointGaragem (1)" also
// counts.
bool IconesDaGaragem::TemNomeDePonto(std::string_view nome) {
    return nome != ZonaDaGaragem::NomeNaCena && (ZonaDaGaragem::EhNomeDeGaragem(nome) || nome.starts_with(k_Modelo));
}

void IconesDaGaragem::onCreate() {
    if (*s_Instancia) return destroy(object());
    *s_Instancia = this;
}

void IconesDaGaragem::onStart() {
    const Ref<SceneObject> modelo = Resources::loadTemplate(k_Modelo);
    if (!modelo) Log::warning("[IconesDaGaragem] nao achei o modelo '{}': as garagens ficam sem icone.", k_Modelo);
    Varrer(modelo);
}

void IconesDaGaragem::Varrer(Ref<SceneObject> modelo) {
    const auto cena = KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (const Ref<Transform>& ponto : cena->Todos) {
        // Its own signs carry the sign's name too.
        if (!ponto || ponto->isChildOf(transform()) || m_Vistos.contains(ponto) || !EhPontoDeGaragem(*ponto)) continue;
        m_Vistos.insert(ponto);
        const float fase = Random::value() * math::kTau;
        // A placed sign is animated where it stands and keeps its yaw; having no Alvo, it gets no
        // clone above it.
        if (EhOProprioIcone(*ponto)) {
            m_Icones.push_back({ponto, std::nullopt, ponto->position(), fase, ponto->eulerAngles().y});
        } else if (modelo) {
            const Vec3 base = Topo(*ponto) + Vec3::up() * m_Folga;
            const Ref<SceneObject> icone = clone(modelo, base, Quat::identity(), this);
            icone->setName(fmt::format("{} ({})", k_Modelo, ponto->name()));
            m_Icones.push_back({icone->transform(), ponto, base, fase, Random::value() * 360});
        }
    }
}

void IconesDaGaragem::onLateUpdate() {
    std::erase_if(m_Icones, [](const Icone& icone) {
        // An empty optional marks a placed sign; an optional holding a null Ref means that the
        // garage was destroyed, and its clone goes too.
        const bool semAlvo = icone.Alvo && !*icone.Alvo;
        if (icone.Objeto && semAlvo) destroy(icone.Objeto->object());
        return !icone.Objeto || semAlvo;
    });
    for (Icone& icone : m_Icones) Animar(icone);
}

void IconesDaGaragem::Animar(Icone& icone) const {
    if (icone.Alvo) icone.Objeto->object()->setActive((*icone.Alvo)->object()->activeInHierarchy());
    icone.Giro = math::repeat(icone.Giro + m_GiroPorSegundo * Time::delta(), 360);
    // The sine is moved from -1..1 to 0..1, so the sign never sinks below its base: with m_Balanco
    // at 0.25, a sine of 0 lifts it 0.125 m.
    const float balanco = (std::sin(Time::now() * k_RitmoDoBalanco + icone.Fase) * 0.5f + 0.5f) * m_Balanco;
    icone.Objeto->setPose(icone.Base + Vec3::up() * balanco, Quat::euler(0, icone.Giro, 0));
}

} // namespace KelsaVeiculos
