/*
 * Looks for the tow truck by name after the boot and after each game scene loads, and hands what
 * it finds to `GuinchoDaCena`. One object kept across scenes does it and also carries the impound
 * screen. `Agendar` only sets a time, and `onUpdate` searches once it has passed, trying again a
 * few times before giving up with a warning.
 */
#include "game/police/guincho/SistemaDoGuincho.h"

#include "engine/scene/Scenes.h"
#include "game/boot/CenaDeJogo.h"
#include "game/police/guincho/TelaDaApreensao.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"

namespace KelsaGuincho {
namespace {

using KelsaBoot::CenaDeJogo;

Static<Ref<SistemaDoGuincho>> s_Instancia;

constexpr float k_PrimeiraBusca = 0.5f;
constexpr float k_EntreBuscas = 2;
// Failures before giving up: with nothing found, the searches fall about 0.5, 2.5, 4.5 and 6.5 s
// after `Agendar`.
constexpr int k_Buscas = 4;
/// The roots and three levels below them.
constexpr int k_Fundo = 2;

} // namespace

Ref<SistemaDoGuincho> SistemaDoGuincho::Instancia() {
    return *s_Instancia;
}

void SistemaDoGuincho::NoBoot() {
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(NoBoot);
    if (*s_Instancia) return (*s_Instancia)->Agendar(k_PrimeiraBusca);
    const Ref<SceneObject> objeto = SceneObject::create("Guincho (sistema)");
    objeto->keepAcrossScenes();
    objeto->add<SistemaDoGuincho>();
}

void SistemaDoGuincho::Zerar() {
    *s_Instancia = nullptr;
}

void SistemaDoGuincho::onCreate() {
    // A duplicate removes its whole object before it adds a screen or subscribes; `onDestroy` then
    // leaves the real instance in place.
    if (*s_Instancia && *s_Instancia != Ref(this)) {
        destroy(object().get());
        return;
    }
    *s_Instancia = Ref(this);
    object()->add<TelaDaApreensao>();
    Scenes::loaded.add(this, &SistemaDoGuincho::AoCarregar);
    Agendar(k_PrimeiraBusca);
}

void SistemaDoGuincho::onDestroy() {
    Scenes::loaded.remove(this, &SistemaDoGuincho::AoCarregar);
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void SistemaDoGuincho::Agendar(float segundos) {
    m_Tentativas = 0;
    m_ProcurarEm = Time::unscaledNow() + segundos;
}

void SistemaDoGuincho::AoCarregar(Scene cena, LoadMode) {
    if (CenaDeJogo::EhDeJogo(cena)) Agendar(k_PrimeiraBusca);
}

void SistemaDoGuincho::onUpdate() {
    if (m_ProcurarEm < 0 || Time::unscaledNow() < m_ProcurarEm) return;
    // Disarmed first, so that every return below ends the search; only a failure with tries left
    // arms it again.
    m_ProcurarEm = -1;
    const Ref<GuinchoDaCena> guincho = GuinchoDaCena::Instancia();
    if (guincho && guincho->Pronto()) return;
    const Scene cena = Scenes::active();
    if (!CenaDeJogo::EhDeJogo(cena)) return;
    if (const Ref<SceneObject> flatbed = AcharFlatbed(cena)) {
        GuinchoDaCena::Preparar(flatbed);
        return;
    }
    if (++m_Tentativas >= k_Buscas) {
        Log::warning("[Guincho] nao achei o 'flatbed' na cena (raiz ou ate 3 niveis dentro dos grupos): a apreensao "
                     "roda sem o guincho (direto para a escolta).");
        return;
    }
    m_ProcurarEm = Time::unscaledNow() + k_EntreBuscas;
}

Ref<SceneObject> SistemaDoGuincho::AcharFlatbed(Scene cena) const {
    for (const Ref<SceneObject>& raiz : cena.roots())
        if (const Ref<SceneObject> achado = Procurar(raiz, 0)) return achado;
    return nullptr;
}

Ref<SceneObject> SistemaDoGuincho::Procurar(const Ref<SceneObject>& objeto, int profundidade) {
    if (!objeto) return nullptr;
    if (objeto->name() == NomeDoFlatbed) return objeto;
    // Tested after the name, so an object at depth 3 can still match but its children are not
    // visited.
    if (profundidade > k_Fundo) return nullptr;
    for (Transform* filho : objeto->transform()->children())
        if (const Ref<SceneObject> achado = Procurar(filho->object(), profundidade + 1)) return achado;
    return nullptr;
}

} // namespace KelsaGuincho
