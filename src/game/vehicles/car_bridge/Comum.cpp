/*
 * Small helpers for the entry, driving and exit of a car. Some read the player's input or put the
 * character upright; others find and remove nodes. The clip clock and the foot functions work
 * together: `Avancar` tells how far a clip has come, `PeApoiado` and `PeSobreOChao` give a foot
 * its weight and target, and `FixarOPe` bends the leg to them. Clocks and weights belong to the
 * caller and must be kept between frames.
 */
#include "game/vehicles/car_bridge/Comum.h"

#include "engine/core/Text.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_InputManager.h"

namespace KelsaCarIntegration {

const Vekt_Inputs& PedidoDoJogador(Ref<Vekt_Input> entrada) {
    // Static because a reference to it is returned.
    static const Vekt_Inputs nenhum;
    if (!entrada) return nenhum;
    if (entrada->overridePlayerInputs) return *entrada->inputs;
    return *Vekt_InputManager::Instance()->GetInputs();
}

Quat EmPe(Quat rotacao) {
    // Someone lying on his back has a forward axis that flattens to almost nothing; his up axis
    // then gives the heading.
    for (const Vec3 rumo : {rotacao.forward().flat(), rotacao.up().flat()})
        if (rumo.length() >= 0.01f) return Quat::look(rumo);
    return {};
}

void EndireitarOPiloto(Ref<CharacterMotor> locomocao) {
    if (!locomocao) return;
    if (angle(locomocao->up(), Vec3::up()) >= 0.5f || angle(locomocao->rotation().up(), Vec3::up()) >= 1)
        locomocao->transform()->setRotation(EmPe(locomocao->rotation()));
}

Ref<Transform> FilhoChamado(const Transform& pai, std::string_view nome) {
    for (Transform* filho : pai.children())
        if (text::equalsIgnoreCase(filho->name(), nome)) return filho;
    return nullptr;
}

void Apagar(Ref<Transform>& no) {
    if (no) {
        // Taken first, since the warning needs the name when the destruction throws.
        const std::string nome = no->name();
        try {
            destroy(no->object());
        } catch (const std::exception& erro) {
            Log::warning("[KelsaCar] nao consegui remover {}: {}", nome, erro.what());
        }
    }
    no = nullptr;
}

estado::Relogio RelogioDe(Ref<SceneObject> personagem) {
    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(personagem);
    return {animador, MedidasDosClipes::CamadaDoCorpoInteiro(animador)};
}

float Avancar(estado::Relogio& relogio, std::span<const AnimationId> estados, float semClipe) {
    constexpr float k_TempoMaximo = 1.5f;
    const float t = MedidasDosClipes::TempoDoEstado(relogio.animador, relogio.camada, estados).value_or(semClipe);
    // The clock never runs back: after 0.7, a blend that reports 0.4 leaves it at 0.7.
    return relogio.tempo = math::max(relogio.tempo, math::min(t, k_TempoMaximo));
}

float PeApoiado(float altura, float maisBaixo) {
    constexpr float k_ComecaASubir = 0.09f, k_Subida = 0.07f;
    // A foot 0.09 m above its lowest point still has full weight; at 0.16 m it has none.
    return 1 - math::smooth01((altura - maisBaixo - k_ComecaASubir) / k_Subida);
}

Vec3 PeSobreOChao(Vec3 pe, const Transform& raiz, float chaoY) {
    const Vec3 cima = raiz.up();
    // The foot's height along the root's up axis is taken off, leaving the root's level beneath
    // it. With a foot at 1.2, a root at 1.0 and ground at 0.9, the foot moves down to 1.1.
    const float nivelDaRaiz = pe.y - cima.y * dot(cima, pe - raiz.position());
    return pe + cima * ((chaoY - nivelDaRaiz) / math::max(cima.y, 0.5f));
}

bool FixarOPe(const Membro& perna, std::optional<Vec3> alvo, float querido, float& peso) {
    constexpr float k_TempoDoPino = 0.12f, k_FolgaDoAlcance = 0.25f, k_MenorDesvio = 0.005f;
    // Without a target the weight eases out instead of dropping, so the leg does not snap.
    querido = alvo ? querido * perna.Alcance(*alvo, k_FolgaDoAlcance) : 0;
    peso = math::moveTowards(peso, querido, Time::delta() / k_TempoDoPino);
    if (peso <= k_PesoNulo) return false;
    if (alvo && distance(*alvo, perna.end->position()) >= k_MenorDesvio) {
        const Quat doPe = perna.end->rotation();
        perna.Levar(*alvo, peso);
        perna.end->setRotation(doPe);
    }
    return true;
}

} // namespace KelsaCarIntegration
