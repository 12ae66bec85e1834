/*
 * Loads the character list as a resource and looks entries up in it by id. The settings hold only
 * the chosen id, which is resolved again on each query, so an id that matches nothing falls back
 * to the first entry.
 */
#include "game/character/CatalogoDePersonagens.h"

#include "engine/animation/AnimationClip.h"
#include "engine/platform/Settings.h"

namespace KelsaPersonagem {
namespace {

constexpr const char* k_Chave = "KelsaPersonagem.Escolhido";
constexpr float k_IdleMaisCurto = 0.2f;

Static<Asset<CatalogoDePersonagens>> s_Cache;

} // namespace

Static<Event<>> CatalogoDePersonagens::AoMudar;

Asset<CatalogoDePersonagens> CatalogoDePersonagens::Carregar() {
    // A failed load leaves the cache empty, so the next call tries again.
    if (!s_Cache) s_Cache = Resources::load<CatalogoDePersonagens>(Caminho);
    return s_Cache;
}

void CatalogoDePersonagens::Escolher(std::string_view id) {
    Settings::setString(k_Chave, id);
    Settings::save();
    // Raised last, so that a listener that calls Escolhido reads the new id.
    AoMudar.raise();
}

bool CatalogoDePersonagens::IdleValido(const Asset<AnimationClip>& clipe) {
    return clipe && clipe->length() >= k_IdleMaisCurto;
}

std::shared_ptr<ResourceLoad<Ref<SceneObject>>> CatalogoDePersonagens::CarregarModeloAsync(const std::string& id) {
    return Resources::loadTemplateAsync(Pasta + id);
}

const CatalogoDePersonagens::Personagem* CatalogoDePersonagens::Achar(std::string_view id) const {
    const auto achado = std::ranges::find(Personagens, id, &Personagem::Id);
    return id.empty() || achado == Personagens.end() ? nullptr : &*achado;
}

const CatalogoDePersonagens::Personagem* CatalogoDePersonagens::Escolhido() const {
    const Personagem* escolhido = Achar(Settings::getString(k_Chave));
    return escolhido ? escolhido : Padrao();
}

Asset<AnimationClip> CatalogoDePersonagens::IdleDe(const Personagem* personagem) const {
    // A clip of 0.1 s is too short and gives way to IdlePadrao, which is not checked itself.
    return personagem && IdleValido(personagem->Idle) ? personagem->Idle : IdlePadrao;
}

} // namespace KelsaPersonagem
