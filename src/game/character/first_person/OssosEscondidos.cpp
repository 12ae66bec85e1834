/*
 * Hides bones by shrinking them almost to nothing, and puts a shadow-only sphere where the hidden
 * head would be. Callers repeat Pedir for their bones before each Aplicar, which sets the scales,
 * forgets the bones that were not asked for and clears the requests. A bone that is not asked for
 * again thus gets its scale back at the next Aplicar.
 */
#include "game/character/first_person/OssosEscondidos.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace KelsaPersonagem {
namespace {

constexpr float k_EscalaDaCabecaEscondida = 0.001f;
/// Metres, on a body of standard scale: the skull's size, and its middle above the joint of the head.
constexpr Vec3 k_TamanhoDaCabeca{0.19f, 0.24f, 0.22f};
constexpr Vec3 k_MeioDaCabeca{0, 0.1f, 0.02f};

/// The head itself when the bone is the neck.
const Transform* CabecaDe(const Transform& osso) {
    for (const Transform* filho : osso.children())
        if (text::contains(filho->name(), "Head")) return filho;
    return nullptr;
}

Vec3 EscalaOriginal(const Transform& osso) {
    // A scale of 0.01 or less is taken for one already shrunk; keeping it as the original would
    // leave the bone hidden for good.
    if (osso.localScale().x > 10 * k_EscalaDaCabecaEscondida) return osso.localScale();
    Log::warning("[PrimeiraPessoa] o osso {} ja estava escondido ao ser capturado; assumindo escala 1.", osso.name());
    return Vec3::one();
}

} // namespace

void OssosEscondidos::Pedir(Ref<Transform> osso, bool esconder) {
    if (!osso) return;
    auto lembrado = std::ranges::find(m_Ossos, osso, &Osso::osso);
    if (lembrado == m_Ossos.end()) lembrado = m_Ossos.insert(lembrado, {osso, EscalaOriginal(*osso)});
    lembrado->pedido = true;
    // One request to hide outweighs the others of the same round.
    lembrado->esconder |= esconder;
}

void OssosEscondidos::PorSombra(Osso& cada) {
    const Ref<Transform> pai = cada.osso->parent();
    if (!pai) return;
    if (!cada.sombra) {
        // A child of the bone's parent, because under the bone itself it would shrink too.
        cada.sombra = SceneObject::create("Sombra da cabeca escondida", pai->object());
        cada.sombra->setLayer(cada.osso->object()->layer());
        MeshRenderer::addTo(*cada.sombra, primitives::sphere(), {Material::lit("Sombra da cabeca", Color::grey(0.3f))})
            ->setShadowMode(ShadowMode::ShadowsOnly);
    }
    // The bone's own scale is collapsed: the size of the body comes from its parent.
    const Vec3 escala = pai->worldScale();
    const Transform* cabeca = CabecaDe(*cada.osso);
    // For a neck, the head's local place is added unscaled, as the shrunken neck would pull it in.
    const Vec3 junta = pai->transformPoint(cada.osso->localPosition() + (cabeca ? cabeca->localPosition() : Vec3()));
    cada.sombra->transform()->setPosition(junta + pai->rotation() * (k_MeioDaCabeca * escala));
    cada.sombra->transform()->setLocalScale(k_TamanhoDaCabeca);
}

void OssosEscondidos::Aplicar() {
    for (Osso& cada : m_Ossos) {
        if (!cada.osso) {
            destroy(std::exchange(cada.sombra, nullptr));
            continue;
        }
        const Vec3 alvo = cada.escalaOriginal * (cada.esconder ? k_EscalaDaCabecaEscondida : 1);
        if (!approximately(cada.osso->localScale(), alvo)) cada.osso->setLocalScale(alvo);
        if (cada.esconder)
            PorSombra(cada);
        else
            destroy(std::exchange(cada.sombra, nullptr));
    }
    // Comes after the loop, which has by then restored the scale of the bones dropped here.
    std::erase_if(m_Ossos, [](const Osso& cada) { return !cada.pedido; });
    for (Osso& cada : m_Ossos) cada.pedido = cada.esconder = false;
}

void OssosEscondidos::RestaurarTudo() {
    // With no requests left, Aplicar restores each bone, destroys the shadows and empties the
    // list.
    for (Osso& cada : m_Ossos) cada.pedido = cada.esconder = false;
    Aplicar();
}

} // namespace KelsaPersonagem
