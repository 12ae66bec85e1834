/*
 * Readies the player's models, then settles which one is shown and which idle it plays. onCreate
 * dresses the base and adds the light body before it needs the catalogue, so both happen even when
 * that fails to load. The chosen character becomes the active model if a model bears its Id;
 * otherwise the current model stays. AplicarIdle then swaps the clips on that model's animator.
 */
#include "game/character/SelecaoDePersonagem.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/outfit/CorpoLeve.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/character/outfit/VestirOBase.h"

namespace KelsaPersonagem {
namespace {

using onfoot::ModelManager;

constexpr const char* k_ClipesDeIdle[] = {"Idle1", "Idle2", "Idle3"};

Ref<SceneObject> ModeloChamado(const ModelManager& gerente, std::string_view nome) {
    for (const Ref<SceneObject>& modelo : gerente.models())
        if (modelo && modelo->name() == nome) return modelo;
    return nullptr;
}

/// The model "base" is the one that wears the wardrobe's clothes.
void PrepararOBase(const ModelManager& gerente) {
    const Ref<SceneObject> base = ModeloChamado(gerente, "base");
    if (!base) return;
    // The flag gates only the base outfit; the pieces go on either way.
    if (KelsaBoot::ProximaAtualizacao::GuardaRoupa) base->getOrAdd<VestirOBase>();
    base->getOrAdd<VestirAsPecas>();
}

} // namespace

void SelecaoDePersonagem::onCreate() {
    const Ref<ModelManager> gerente = get<ModelManager>();
    if (!gerente || gerente->models().empty()) return;
    PrepararOBase(*gerente);
    // The player's bodies; the showcases keep the full one close up.
    for (const Ref<SceneObject>& modelo : gerente->models())
        if (modelo) modelo->getOrAdd<CorpoLeve>();
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    if (!catalogo) return;

    const CatalogoDePersonagens::Personagem* personagem = catalogo->Escolhido();
    Ref<SceneObject> modelo = personagem ? ModeloChamado(*gerente, personagem->Id) : nullptr;
    if (modelo) {
        gerente->setActiveModel(modelo);
        Log::info("[Personagem] {} ({}) e o personagem do jogador.", personagem->Nome, modelo->name());
    } else {
        // No usable choice: the catalogue is searched by the name of the model already in use, so
        // the idle still belongs to the body on screen.
        modelo = ModeloAtivo(*gerente);
        personagem = modelo ? catalogo->Achar(modelo->name()) : nullptr;
    }

    if (!personagem || !personagem->Idle) return;
    if (CatalogoDePersonagens::IdleValido(personagem->Idle)) return AplicarIdle(modelo, personagem->Idle);
    Log::warning("[Personagem] o idle \"{}\" de {} nao serve ({:.2f} s, humanoide True): fica o idle padrao.",
                 personagem->Idle->name(), personagem->Nome, personagem->Idle->length());
}

void SelecaoDePersonagem::AplicarIdle(Ref<SceneObject> modelo, const Asset<AnimationClip>& clipe) {
    const Ref<Animator> animador = modelo ? modelo->get<Animator>() : nullptr;
    if (!animador || !clipe || !animador->graph()) return;
    // Undoes earlier swaps first, so the names below are looked up among the controller's own
    // clips.
    animador->restoreClips();
    int trocados = 0;
    // One match is enough: a controller with only Idle1 ends at 1, and the warning is kept for 0.
    for (const char* nome : k_ClipesDeIdle) trocados += animador->replaceClip(nome, clipe);
    if (trocados == 0)
        Log::warning("[Personagem] o controller {} nao tem Idle1/Idle2/Idle3: o idle proprio nao entrou.",
                     animador->graph()->name());
}

Ref<SceneObject> SelecaoDePersonagem::ModeloAtivo(const ModelManager& gerente) {
    // The condition groups as (active or empty). With no active model and an empty list it returns
    // the null active model, and front() is never called on an empty list.
    return gerente.activeModel() || gerente.models().empty() ? gerente.activeModel() : gerente.models().front();
}

} // namespace KelsaPersonagem
