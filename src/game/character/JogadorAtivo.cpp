/*
 * Finds the player's object and a character's humanoid animator, and keeps both in statics so that
 * frequent callers do not search the scene each time. Objeto searches again when the object is
 * gone, inactive or past its half second. AnimadorHumanoide holds one entry, for the character
 * last asked about, and drops it as soon as the active model changes. The other queries fall back
 * to a neutral value when a part is missing, and NoBoot empties the whole cache.
 */
#include "game/character/JogadorAtivo.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "framework/onfoot/model/ModelManager.h"

namespace KelsaPersonagem {
namespace {

using namespace onfoot;

// How long each answer is trusted, in unscaled seconds.
constexpr float k_Intervalo = 0.5f;
constexpr float k_IntervaloDoAnimador = 1;

Static<Ref<SceneObject>> s_Jogador;
Static<Ref<CharacterCamera>> s_Camera;
Static<float> s_ProximaConferencia;
// Frame of the last search that found nobody, or -1. It limits failed searches to one a frame.
Static<int> s_QuadroDaBuscaVazia{-1};

Static<Ref<SceneObject>> s_AnimadorDe;
Static<Ref<ModelManager>> s_ModelosDe;
Static<Ref<SceneObject>> s_ModeloVisto;
Static<Ref<Animator>> s_Animador;
// True when s_Animador sits on the model's own object, false when it came from the search through
// the children.
Static<bool> s_PeloModelo;
Static<float> s_AnimadorVence;

Ref<SceneObject> Resolver() {
    // An inactive camera will do as well, since only the character it follows matters here.
    if (!s_Camera) s_Camera = Find::first<CharacterCamera>(Inactive::Include);
    if (const Ref<CharacterMotor> filmado = s_Camera ? s_Camera->character() : nullptr)
        if (filmado->object()->activeInHierarchy()) return filmado->object();

    const std::vector<Ref<SceneObject>> marcados = Find::allByTag("Player");
    // Several objects can carry the tag; one with a CharacterMotor wins over one that merely comes
    // first.
    for (const Ref<SceneObject>& marcado : marcados)
        if (marcado->get<CharacterMotor>()) return marcado;
    if (!marcados.empty()) return marcados.front();

    const Ref<CharacterMotor> qualquer = Find::first<CharacterMotor>();
    return qualquer ? qualquer->object() : nullptr;
}

Ref<SceneObject> ModeloAtivo(const ModelManager* modelos) {
    return modelos ? modelos->activeModel() : nullptr;
}

bool AnimadorGuardadoServe(const SceneEntity& personagem) {
    // A model swap makes the active model differ from the one seen, which voids the entry before
    // its second is up. An animator found among the children must also still be active.
    return personagem.object() == *s_AnimadorDe && s_Animador && Time::unscaledNow() < s_AnimadorVence &&
           ModeloAtivo(s_ModelosDe) == *s_ModeloVisto && (s_PeloModelo || s_Animador->object()->activeInHierarchy());
}

Ref<Animator> PrimeiroHumanoide(const SceneEntity& personagem) {
    for (const Ref<Animator>& animador : personagem.getAllInChildren<Animator>())
        if (animador->isHumanoid()) return animador;
    return nullptr;
}

} // namespace

Ref<SceneObject> JogadorAtivo::Objeto() {
    const float agora = Time::unscaledNow();
    if (s_Jogador && s_Jogador->activeInHierarchy() && agora < s_ProximaConferencia) return s_Jogador;
    if (Time::frameCount() == s_QuadroDaBuscaVazia) return nullptr;
    s_ProximaConferencia = agora + k_Intervalo;
    s_Jogador = Resolver();
    s_QuadroDaBuscaVazia = s_Jogador ? -1 : Time::frameCount();
    return s_Jogador;
}

Ref<Transform> JogadorAtivo::Raiz() {
    const Ref<SceneObject> jogador = Objeto();
    return jogador ? jogador->transform() : nullptr;
}

Ref<Animator> JogadorAtivo::AnimadorHumanoide(const SceneEntity* personagem) {
    if (!personagem) return nullptr;
    if (AnimadorGuardadoServe(*personagem)) return s_Animador;

    s_AnimadorDe = personagem->object();
    s_ModelosDe = personagem->get<ModelManager>();
    // Kept even when null, so that a model that turns up later no longer matches and forces a new
    // search.
    s_ModeloVisto = ModeloAtivo(s_ModelosDe);
    const Ref<Animator> doModelo = s_ModeloVisto ? s_ModeloVisto->get<Animator>() : nullptr;
    s_PeloModelo = doModelo && doModelo->isHumanoid();
    // A null result is not held: the next call fails the s_Animador test and searches again.
    s_Animador = s_PeloModelo ? doModelo : PrimeiroHumanoide(*personagem);
    s_AnimadorVence = Time::unscaledNow() + k_IntervaloDoAnimador;
    return s_Animador;
}

float JogadorAtivo::EscalaHumana(const SceneEntity* personagem) {
    const Ref<Animator> animador = AnimadorHumanoide(personagem);
    const float escala = animador ? animador->humanScale() : 1;
    // The limits themselves are refused: 0.9 is kept, while 0.2 or 3 gives 1.
    return escala > 0.3f && escala < 3 ? escala : 1;
}

bool JogadorAtivo::AcordarOIK(const SceneEntity* personagem) {
    if (!personagem) return false;
    const Ref<SceneObject> modelo = ModeloAtivo(personagem->get<ModelManager>());
    const Ref<CharacterIk> ik = modelo ? modelo->get<CharacterIk>() : personagem->getInChildren<CharacterIk>();
    if (!ik) return false;
    // It needs a camera to take the look from.
    if (CharacterCamera::following(personagem)) ik->setEnabled(true);
    // With no camera following him, an IK that was off stays off, and the answer is false although
    // the model has one.
    return ik->enabled();
}

float JogadorAtivo::AlturaDoCotovelo(Ref<Transform> raiz, Ref<Animator> animador, float padrao) {
    if (!raiz || !animador || !animador->isHumanoid()) return padrao;
    float soma = 0;
    int ossos = 0;
    for (HumanBone qual : {HumanBone::LeftLowerArm, HumanBone::RightLowerArm}) {
        const Ref<Transform> osso = animador->bone(qual);
        if (!osso) continue;
        soma += raiz->inverseTransformPoint(osso->position()).y;
        ++ossos;
    }
    // Only the bones found count: elbows at 1.02 and 1.06 give 1.04, and a single one gives its
    // own height. With none the mean is 0, which fails the range and yields `padrao`.
    const float media = ossos > 0 ? soma / ossos : 0;
    return media > 0.75f && media < 1.4f ? media : padrao;
}

void JogadorAtivo::NoBoot() {
    s_Jogador = s_AnimadorDe = s_ModeloVisto = nullptr;
    s_Camera = nullptr;
    s_ModelosDe = nullptr;
    s_Animador = nullptr;
    s_ProximaConferencia = s_AnimadorVence = 0;
    s_QuadroDaBuscaVazia = -1;
}

} // namespace KelsaPersonagem
