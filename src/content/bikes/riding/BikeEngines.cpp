/*
 * Gives a rigged bike its engine sounds, ignition, gearbox, rev limiter, hot exhaust and choice of
 * exhausts. fitBikeEngine finds the exhaust and its tip in the model, adds a granular engine and
 * then a clip engine that starts disabled. The clip engine is passed on to the ignition and to the
 * exhaust options, which take clips and distances from it, so it has to be fitted before them.
 * installBikeEngines defines the sound group that the exhaust options load by name, and so belongs
 * before the first bike is fitted.
 */
#include "content/bikes/riding/BikeEngines.h"

#include "content/bikes/ExhaustHeat.h"
#include "content/bikes/riding/BikeTuning.h"
#include "content/sounds/ClipEngines.h"
#include "content/sounds/GrainEngines.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/clip_engine/ExhaustCrackle.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/EscapamentoQuente.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/engine/continuity/R1200AkrapovicContinuity.h"
#include "game/bike/engine/continuity/S1000AkevolineContinuity.h"
#include "game/bike/engine/granular/RoncoGranular.h"

namespace content {

using namespace KelsaBikeIntegration;
using clip_engine::FnxEngineSound;

namespace {

constexpr const char* kStraightPipeGroup = "Sons/Grupos/CanoDireto";
constexpr const char* kFactoryExhaustId = "original";
/// What the throttle gives at a standstill, as a share of the ceiling.
constexpr float kFreeRevShare = 0.55f;

// Handed to Resources::define as the maker of the group. The volume and the two lower bands are
// tied to constants of EscapamentosDaMoto; the high shelf has only its own value.
Asset<SoundGroup> straightPipeGroup() {
    using Shape = SoundGroup::Band::Shape;
    const auto group = makeAsset<SoundGroup>();
    group->volume = {0, EscapamentosDaMoto::k_ExpostoVolume};
    group->bands = {{Shape::LowShelf, 140, {1.6f, EscapamentosDaMoto::k_ExpostoGrave}},
                    {Shape::Peak, 320, {1.4f, EscapamentosDaMoto::k_ExpostoCorpo}, 0.8f},
                    {Shape::HighShelf, 5000, {0.7f}}};
    return group;
}

// The folder comes from the engine named in the bike's tuning, not from the bike's id, so bikes
// tuned to one engine share its recordings. The name is appended as it is, so the folder must end
// in its separator.
Asset<SoundClip> engineClip(std::string_view id, const char* name) {
    return Resources::load<SoundClip>(sounds::engineFolder(bikeTuning(id).engine) + name);
}

/// Heard only where the granular sound cannot be.
Ref<FnxEngineSound> addClipEngine(const Transform& body, std::string_view id) {
    const Ref<FnxEngineSound> loops = SceneObject::create("Som do Motor", &body)->add<FnxEngineSound>();
    sounds::fitClipEngine(*loops, bikeTuning(id).engine);
    // Set after the fit, so that these values stand whatever the fit put there.
    loops->maxRPMLimit = sounds::engineVoice(id).model.limitRpm;
    loops->minDistance = 4;
    loops->dopplerLevel = 0;
    loops->setEnabled(false);
    SceneObject::create("Estalos", loops.get())->add<clip_engine::ExhaustCrackle>()->clips =
        Resources::loadAll<SoundClip>("EstalosDoCorte");

    // Ids are compared letter for letter, capitals included, here and in the exhaust options.
    if (id == "s1000rr") {
        loops->useAggression = true;
        loops->add<S1000Akevoline::S1000AkevolineContinuity>();
    }
    if (id == "R1250") loops->add<R1200Akrapovic::R1200AkrapovicContinuity>();
    return loops;
}

// The idle speed and the limit come from the same engine model that limits the clip engine, so the
// two agree on the ceiling. A limit of 10000 would give 5500 for the throttle at a standstill.
void addIgnition(SceneObject& root, Ref<FnxEngineSound> loops, std::string_view id) {
    const sounds::EngineModel& model = sounds::engineVoice(id).model;
    LqmBikeEngineSound& motor = *root.add<LqmBikeEngineSound>();
    motor.ConfigurarPecas(loops, nullptr, engineClip(id, "partida"), engineClip(id, "desligamento"));
    motor.m_IdleRpm = model.idleRpm;
    motor.m_MaxRpm = model.limitRpm;
    motor.m_RevRpm = kFreeRevShare * model.limitRpm;
    motor.m_SilenciarTrocaDeMarcha = false;
}

// The pipe must have at least one material: three give slot 2, while none would give -1. The heat
// material is made from the one already in that slot and replaces it there; the other slots keep
// theirs.
void addGlow(SceneObject& root, const Ref<Renderer>& pipe) {
    const Ref<EscapamentoQuente> glow = root.add<EscapamentoQuente>();
    glow->escapamento = pipe;
    // Painted heat shields come first, and the bare metal last.
    glow->material = int(pipe->materials().size()) - 1;
    pipe->setMaterial(heatMaterial(*pipe->material(glow->material)), glow->material);
}

// Takes its layers and distance from the clip engine, which must already be fitted. A null `group`
// leaves the profile without an output mixer.
Asset<PerfilDeRoncoDaMoto> recordedProfile(FnxEngineSound& loops, std::string_view id, Asset<SoundGroup> group) {
    const auto profile = makeAsset<PerfilDeRoncoDaMoto>();
    // The layer's number is also its place in `camadas`, so both must keep the same order.
    for (int layer = 0; layer < clip_engine::kLayerCount; ++layer)
        profile->exterior.camadas[layer] = loops.clip(clip_engine::Layer(layer));
    profile->exterior.partida = engineClip(id, "partida");
    profile->exterior.desligamento = engineClip(id, "desligamento");
    profile->somenteExterior = profile->continuidadeExterior = true;
    profile->distanciaMinima = loops.minDistance;
    profile->mixerDeSaida = std::move(group);
    return profile;
}

/// They differ in sound only, and share the bike's own pipe and tip.
void addExhaustOptions(SceneObject& root, FnxEngineSound& loops, std::string_view id) {
    EscapamentosDaMoto& exhausts = *root.add<EscapamentosDaMoto>();
    // The three entries differ only in their id and in CanoDireto, which is true for the straight
    // pipe alone.
    for (const std::string_view option : {kFactoryExhaustId, sounds::kSportExhaustId, sounds::kStraightPipeId}) {
        exhausts.opcoes.push_back({.Id = std::string(option),
                                   .MaterialDoCalor = -1,
                                   .RotacaoDaPonteira = {0, 0, 0, 0},
                                   .CanoDireto = option == sounds::kStraightPipeId});
    }
    exhausts.mixerDoCanoDireto = Resources::load<SoundGroup>(kStraightPipeGroup);
    // Both profiles hold the same recordings; only the mixer sets the straight pipe apart. For
    // other bikes these two fields are left as the component made them.
    if (id == "ZJ6" || id == "MT07") {
        exhausts.roncoOriginal = recordedProfile(loops, id, nullptr);
        exhausts.roncoDoCanoDireto = recordedProfile(loops, id, exhausts.mixerDoCanoDireto);
    }
}

} // namespace

void installBikeEngines() {
    Resources::define<SoundGroup>(kStraightPipeGroup, straightPipeGroup);
}

// The model must have an exhaust with a parent and a renderer, since all three are used without a
// check.
void fitBikeEngine(SceneObject& root, std::string_view id) {
    const Ref<Transform> exhaust = root.transform()->findDeep(bikeNode::kExhaust);
    const Ref<Transform> tip = exhaust->findDeep(bikeNode::kExhaustTip);

    const Ref<RoncoGranular> grains = root.add<RoncoGranular>();
    sounds::fitGrainEngine(*grains, id);
    grains->pontoDoEscape = tip;

    const Ref<FnxEngineSound> loops = addClipEngine(*exhaust->parent(), id);
    addIgnition(root, loops, id);
    root.add<CambioDaMoto>();
    root.add<CorteDeGiro>()->ponteira = tip;
    addGlow(root, exhaust->get<Renderer>());
    addExhaustOptions(root, *loops, id);
}

} // namespace content
