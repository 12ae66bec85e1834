/*
 * Moves the player's character by code while a two-track mixer plays the idle and walk clips.
 * `Ligar` takes over the motor and the animator, `IrPara` sets a goal, and `Passo`, called with
 * each time step, turns, walks and blends the clips until the goal and its heading are reached.
 * `Desligar`, also run by the destructor, gives the motor its root motion setting back.
 */
#include "game/police/blitz/policial/AndarComOPolicial.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/police/blitz/policial/DesvioNoCaminho.h"

namespace KelsaGuincho {
namespace {

constexpr float k_RaioDoDesvio = 0.28f;

Quat Rumo(Vec3 direcao) {
    return Quat::look(direcao, Vec3::up());
}

} // namespace

std::unique_ptr<AndarComOPolicial> AndarComOPolicial::Ligar(Ref<onfoot::CharacterMotor> locomocao, Ref<Animator> anim,
                                                            Asset<AnimationClip> parado, Asset<AnimationClip> andando) {
    const char* motivo = nullptr;
    if (!locomocao) {
        motivo = "sem o CharacterMotor do personagem";
    } else if (!anim || !anim->isHumanoid()) {
        motivo = "sem Animator humanoide";
    } else if (!parado || !andando) {
        motivo = "sem os clipes do policial";
    }
    if (motivo) {
        Log::warning("[Apreensao] o jogador anda com a animacao dele mesmo ({}).", motivo);
        return nullptr;
    }
    std::unique_ptr<AndarComOPolicial> escolta(new AndarComOPolicial());
    escolta->m_LocomocaoDoJogador = locomocao;
    escolta->m_Corpo = locomocao->transform();
    // The old setting is saved before it is switched off. Left on, root motion would move the body
    // on top of what `Passo` does.
    escolta->m_RaizMovidaAntes = locomocao->rootMotionMoves;
    locomocao->rootMotionMoves = false;

    const float escala = anim->humanScale();
    // An implausible humanoid scale counts as 1. The speed follows the walk clip's own pace, so
    // that the feet match the ground: scale 0.9, world scale 1 and a clip at 1.5 m/s give 1.35.
    const float s = escala > 0.3f && escala < 3 ? escala : 1;
    escolta->m_Velocidade =
        std::clamp(s * std::abs(anim->transform()->worldScale().y) * andando->averageVelocity().length(), 0.8f, 2.2f);

    escolta->m_Mistura = anim->addMixer(2);
    escolta->m_Mistura->tracks[0] = {.clip = parado, .weight = 1};
    escolta->m_Mistura->tracks[1] = {.clip = andando, .weight = 0};
    Log::info("[Apreensao] jogador andando como o policial ({} / {}, {} m/s) ate o fim da cena.", parado->name(),
              andando->name(), text::fixed(escolta->m_Velocidade, 2));
    return escolta;
}

AndarComOPolicial::~AndarComOPolicial() {
    Desligar();
}

void AndarComOPolicial::IrPara(Vec3 destino, Quat rumo, float chegada) {
    m_Destino = destino;
    const Vec3 f = (rumo * Vec3::forward()).flat();
    // A `rumo` facing straight up or down has no horizontal part, so the present rotation becomes
    // the final one.
    if (f.lengthSquared() > 0.0001f) {
        m_RumoFinal = Rumo(f.normalized());
    } else {
        m_RumoFinal = m_Corpo ? m_Corpo->rotation() : Quat::identity();
    }
    m_Indo = true;
    m_Chegada = std::max(0.1f, chegada);
}

void AndarComOPolicial::Passo(float dt) {
    if (!m_Mistura || !m_Corpo || !m_LocomocaoDoJogador) return;
    float a = 0;
    if (dt > 0 && m_Indo) {
        const Vec3 p = m_Corpo->position();
        const Vec3 plano = m_Corpo->forward().flat();
        const Quat h = plano.lengthSquared() > 1e-8f ? Rumo(plano.normalized()) : m_Corpo->rotation();
        const Vec3 falta = (m_Destino - p).flat();
        const float d = falta.length();
        Quat r = h;
        Vec3 novo = p;
        // `m_Chegada` is at least 0.1, so the division by `d` below cannot be by zero.
        if (d > m_Chegada) {
            const Vec3 D = KelsaBlitz::DesvioNoCaminho::Direcao(p, falta / d, d, k_RaioDoDesvio, m_Corpo, nullptr,
                                                                false, m_LadoDoDesvio);
            r = rotateTowards(h, Rumo(D), k_Giro * dt);
            const Vec3 F = r * Vec3::forward();
            const float c = dot(D, F);
            // `c` is the cosine between the wanted way and the facing. Beyond about 72 degrees he
            // turns on the spot; nearer, the step grows with alignment and with the walk blend,
            // and does not exceed the distance left. With `c` 0.5, speed 1.4, `dt` 0.02 and a full
            // blend it is 0.014 m.
            const float passo = c > 0.3f ? std::min(d, c * m_Velocidade * dt * math::smooth01(m_Andar)) : 0;
            novo = p + F * passo;
            novo.y = Chao(novo);
            a = 1;
        } else {
            r = rotateTowards(h, m_RumoFinal, k_Giro * dt);
            // Within 2 degrees of the final heading the goal counts as done.
            if (angle(r, m_RumoFinal) < 2) m_Indo = false;
        }
        m_LocomocaoDoJogador->place(novo, r, {.snap = false, .stopAbilities = false});
    }
    // Runs without a goal too, so the walk fades out after `Parar`; a full blend takes a quarter
    // of a second.
    m_Andar = math::moveTowards(m_Andar, a, 4 * dt);
    const float w = math::smooth01(m_Andar);
    m_Mistura->tracks[0].weight = 1 - w;
    m_Mistura->tracks[1].weight = w;
}

// Looks from 0.7 m above the point to 1.8 m below it. Colliders with a rigid body are passed over,
// so he does not step up onto movable things; with no other hit the height stays.
float AndarComOPolicial::Chao(Vec3 p) {
    const int n = Physics::raycastAll(p + Vec3::up() * 0.7f, Vec3::down(), m_Toques, 2.5f, Physics::kDefaultMask,
                                      Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Toques[size_t(i)];
        if (toque.collider && !toque.collider->body()) return toque.point.y;
    }
    return p.y;
}

void AndarComOPolicial::Desligar() {
    m_Indo = false;
    if (m_LocomocaoDoJogador) m_LocomocaoDoJogador->rootMotionMoves = m_RaizMovidaAntes;
    // Dropping the motor keeps a second call, such as the destructor's, from writing the old
    // setting again.
    m_LocomocaoDoJogador = nullptr;
    m_Mistura.reset();
}

} // namespace KelsaGuincho
