#include "game/character/first_person/OssosEscondidos.h"

namespace KelsaPersonagem {
namespace {

constexpr float k_EscalaDaCabecaEscondida = 0.001f;

Vec3 EscalaOriginal(const Transform& osso) {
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
    lembrado->esconder |= esconder;
}

void OssosEscondidos::Aplicar() {
    for (const Osso& cada : m_Ossos) {
        if (!cada.osso) continue;
        const Vec3 alvo = cada.escalaOriginal * (cada.esconder ? k_EscalaDaCabecaEscondida : 1);
        if (!approximately(cada.osso->localScale(), alvo)) cada.osso->setLocalScale(alvo);
    }
    std::erase_if(m_Ossos, [](const Osso& cada) { return !cada.pedido; });
    for (Osso& cada : m_Ossos) cada.pedido = cada.esconder = false;
}

void OssosEscondidos::RestaurarTudo() {
    for (Osso& cada : m_Ossos) cada.pedido = cada.esconder = false;
    Aplicar();
}

} // namespace KelsaPersonagem
