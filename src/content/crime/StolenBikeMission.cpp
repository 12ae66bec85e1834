/*
 * Registers the mission's places, sounds and seller under resource paths, and separately builds
 * the mission's object tree from them. The two halves share only those paths, so
 * installStolenBikeMission has to run before addStolenBikeMission looks them up. Each sound is a
 * recipe that layers synthesised signals into a take's output. The seller's model may be prepared
 * early and is passed through a single shared slot to the code that builds his template. While the
 * tree is built, the mission component is created along with its sounds, and later steps fill in
 * its remaining references.
 */
#include "content/crime/StolenBikeMission.h"
#include "content/kit/MadeAhead.h"

#include "content/crime/BlackMarket.h"
#include "content/crime/MissionPanel.h"
#include "content/people/Look.h"
#include "content/people/People.h"
#include "content/policecar/PoliceCars.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/kit/Sound.h"
#include "content/town/TownPlan.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "framework/onfoot/ApproachPoint.h"
#include "game/crime/LugaresDaXJ6.h"
#include "game/crime/MercadoDoMotoca.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"

#include <cmath>
#include <optional>

namespace content {
namespace {

using namespace sounds;

// The same path defines the template, loads it for cloning and names it in
// stolenBikeMissionTemplates, so all three must agree.
constexpr const char* kSeller = "XJ6/Vendedor";
constexpr int kChaseCars = 5;

// VozozuRovo, the black-market seller of the favela square: hoodie, cap turned back, gold chain and shades.
constexpr people::Look kSellerLook{
    .id = "VozozuRovo",
    .build = {0.97f, 1.1f, 0.03f},
    .face = {Color::hex(0x7a4b30), Color::hex(0x15100c), people::Haircut::Fade, people::Beard::Goatee},
    .top = {people::TopCut::Hoodie, people::TopPattern::Zigzag, Color::hex(0x1d2a2f), Color::hex(0x4ae6c9)},
    .bottom = {people::BottomCut::TrackTrousers, Color::hex(0x18191c), Color::hex(0xe8e8e8)},
    .shoes = {people::ShoeKind::Trainers, Color::hex(0xf1f1ee), Color::hex(0x2fb59b)},
    .extras = {.hat = people::Hat::CapBackwards,
               .hatColor = Color::hex(0x101214),
               .hatTrim = Color::hex(0xe2b84a),
               .eyewear = people::Eyewear::Shades,
               .chain = true,
               .watch = true}};

/// The seller modelled on a worker before his template is built.
MadeAhead<people::PersonModel>& modelledAhead() {
    // A function-local static is built on first use, and C++ makes that thread-safe, so a worker
    // and the thread building the template can both reach this one slot.
    static MadeAhead<people::PersonModel> ahead;
    return ahead;
}

// Uses the model kept in the slot if there is one and otherwise models the seller on the spot.
// Both routes start from kSellerLook, so running the early step affects only when the work is
// done.
people::PersonModel takeSellerModel() {
    if (std::optional<people::PersonModel> made = modelledAhead().take()) return *std::move(made);
    return people::modelPerson(kSellerLook);
}

// Returns the position and writes the heading through the reference, so one lookup fills both
// halves of a place. Whatever heading held before is overwritten.
Vec3 placeOf(const town::TownPlan& plan, std::string_view name, float& heading) {
    const town::Placement& placement = plan.place(name).placement;
    heading = placement.heading;
    return placement.position;
}

Asset<KelsaXJ6::LugaresDaXJ6> places() {
    const town::TownPlan& plan = town::townPlan();
    auto lugares = makeAsset<KelsaXJ6::LugaresDaXJ6>();
    lugares->Desmanche = placeOf(plan, "BancadaDoDesmanche", lugares->RumoDoDesmanche);
    lugares->Vendedor = placeOf(plan, "VendedorDaFavela", lugares->RumoDoVendedor);
    // The fallback spots are the kerbside ones the town's markers stand on.
    for (const town::Place& spot : plan.bikeSpots)
        lugares->Vagas.push_back({spot.placement.position, spot.placement.heading, "Rua"});
    lugares->PrecoDaMicha = 80000;
    lugares->PrecoDaBomba = 40000;
    lugares->PrecoDaXJ6 = 0;
    return lugares;
}

// A hit: the T's head rings under the palm, a short bright knock of steel.
void hit(Take& take) {
    take.out.add(metalClank(take, take.about(2900, 0.03f), 0.035f), 0.8f);
    take.out.add(chime(hertzOfNote(93), 0.06f), 0.55f, 0.004f).add(burst(take, 3500, 9000, 0.0012f), 0.25f);
}

// A miss: a dull slap that skids off the barrel, and the cylinder grinding.
void miss(Take& take) {
    take.out.add(thump(150, 0.03f), 0.9f).add(burst(take, 300, 1500, 0.02f), 0.35f);
    take.out.add(tone(0.14f, hertzOfNote(45), 7, 1.2f).fade(0.002f, 0.08f), 0.35f, 0.02f);
    // The filter comes last so that it dulls every layer mixed so far; a layer added after it
    // would keep its high frequencies.
    take.out.lowPass(2600);
}

// A part falls off onto the pile: a heavy clank that bounces.
void metal(Take& take) {
    // A function is passed instead of a finished signal, so a clank can be made afresh for each
    // bounce.
    take.out.add(bounces(take, 3, 0.09f, [&] { return metalClank(take, take.about(1400, 0.2f), 0.08f); }));
    take.out.add(thump(90, 0.05f), 0.7f);
}

// The torch: the roar of the flame, its hiss and the crackle of the cut.
void torch(Take& take) {
    Signal roar = take.noise().band(180, 1400);
    // Only the roar is multiplied by the drift, so the flame wavers while the hiss added next
    // stays steady.
    roar.multiply(take.drift(6, 0.75f, 1));
    take.out.add(roar, 0.7f).add(take.noise().band(3500, 9000), 0.25f);
    // The crackles gather in their own silent signal first, so that one gain sets their level in
    // the mix.
    Signal crackling = take.silence();
    take.scatter(crackling, 22, [&] { return burst(take, 2000, 7000, take.between(0.002f, 0.01f)); });
    take.out.add(crackling, 0.5f);
}

// The job is done: three rising notes and a bright ring.
void done(Take& take) {
    // The note numbers climb by 4, 3 and 5 (74, 78, 81, 86), so the final ring lies 12 above the
    // first note. Each chime enters 0.1 after the one before.
    take.out.add(chime(hertzOfNote(74), 0.12f), 0.7f).add(chime(hertzOfNote(78), 0.12f), 0.75f, 0.1f);
    take.out.add(chime(hertzOfNote(81), 0.14f), 0.8f, 0.2f).add(chime(hertzOfNote(86), 0.4f), 1, 0.3f);
    take.out.echo(0.15f, 0.2f);
}

// The lambda captures path and sound by value because it can outlive this call. The clip is named
// after the last part of the path: "XJ6/Sons/Erro" gives "Erro". Without a slash, rfind returns
// npos, adding 1 wraps to 0, and the whole path is used.
void defineSound(const std::string& path, Sound sound) {
    Resources::define<SoundClip>(path, [path, sound] { return makeClip(path.substr(path.rfind('/') + 1), sound); });
}

// Puts the source on a child object of its own. Rolloff and range are set only for a positional
// source, as a blend of 0 leaves distance out of the sound.
Ref<SoundSource> addSource(SceneObject& parent, std::string name, bool positional) {
    const Ref<SoundSource> source = SceneObject::create(std::move(name), &parent)->add<SoundSource>();
    source->setSpatialBlend(positional ? 1.0f : 0.0f);
    if (positional) {
        source->setRolloff(Rolloff::Linear);
        source->setMaxDistance(40);
    }
    return source;
}

void addSounds(SceneObject& mission) {
    const Ref<KelsaXJ6::SonsDaXJ6> sons = mission.add<KelsaXJ6::SonsDaXJ6>();
    sons->m_UI = addSource(mission, "Som da XJ6", false);
    sons->m_Vadarez = addSource(mission, "Som do desmanche", true);
    sons->m_Acerto = Resources::load<SoundClip>("XJ6/Sons/Acerto");
    sons->m_Erro = Resources::load<SoundClip>("XJ6/Sons/Erro");
    sons->m_Metal = Resources::load<SoundClip>("XJ6/Sons/Metal");
    sons->m_Solda = Resources::load<SoundClip>("XJ6/Sons/Solda");
    sons->m_Concluiu = Resources::load<SoundClip>("XJ6/Sons/Concluiu");
    // The mission component is created here, not in addStolenBikeMission, which fetches it with
    // get. This function must therefore run before that fetch.
    mission.add<KelsaXJ6::MissaoDaXJ6>()->m_Sons = sons;
}

void addPose(SceneObject& mission, KelsaXJ6::MissaoDaXJ6& missao) {
    const Ref<SceneObject> object = SceneObject::create("Pose do mecanico", &mission);
    const Ref<KelsaXJ6::AnimacaoDeMecanicoXJ6> pose = object->add<KelsaXJ6::AnimacaoDeMecanicoXJ6>();
    pose->m_TrabalhoBaixo = Resources::load<AnimationClip>("Clips/XJ6/TrabalhoBaixo");
    pose->m_TrabalhoAlto = Resources::load<AnimationClip>("Clips/XJ6/TrabalhoAlto");
    // The sparks and the lamp are optional: if a clone comes back empty, its field is left alone
    // and the pose is still handed to the mission.
    if (const Ref<SceneObject> sparks = clone(Resources::loadTemplate("Macarico/Faiscas"), object.get()))
        pose->m_Faiscas = sparks->get<ParticleSystem>();
    if (const Ref<SceneObject> lamp = clone(Resources::loadTemplate("Macarico/Luz"), object.get()))
        pose->m_Luz = lamp->get<Light>();
    missao.m_Pose = pose;
}

void addSeller(SceneObject& mission, KelsaXJ6::MissaoDaXJ6& missao) {
    const town::TownPlan& plan = town::townPlan();
    float heading = 0;
    // This is the same plan entry that places() gives the mission, so the figure stands where the
    // mission expects its seller.
    const Vec3 at = placeOf(plan, "VendedorDaFavela", heading);
    missao.m_Vendedor = clone(Resources::loadTemplate(kSeller), at, Quat::euler(0, heading, 0));
    if (missao.m_Vendedor) missao.m_Vendedor->setName("VozozuRovo");
}

void addChaseCars(KelsaXJ6::MissaoDaXJ6& missao) {
    const Ref<SceneObject> model = Resources::loadTemplate(kChaseCar);
    if (!model) return;
    for (int i = 0; i < kChaseCars; ++i) {
        const Ref<SceneObject> car = clone(model.get());
        // Numbered from 1, so the cars run from "Viatura da XJ6 (1)" to "Viatura da XJ6 (5)".
        car->setName(fmt::format("Viatura da XJ6 ({})", i + 1));
        // Switched off, and kept, when the pursuit is over: the next theft calls it again.
        const Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI> chase = car->get<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
        if (chase) chase->ReservaDaCena = true;
        car->setActive(false);
        missao.m_Viaturas.push_back(chase);
    }
}

} // namespace

void installStolenBikeMission() {
    Resources::define<KelsaXJ6::LugaresDaXJ6>(std::string(KelsaXJ6::LugaresDaXJ6::Caminho), places);
    defineSound("XJ6/Sons/Acerto", {hit, 0.35f, Form::Once, 0.22f});
    defineSound("XJ6/Sons/Erro", {miss, 0.4f, Form::Once, 0.2f});
    defineSound("XJ6/Sons/Metal", {metal, 0.6f, Form::Once, 0.22f});
    defineSound("XJ6/Sons/Solda", {torch, 2, Form::Loop, 0.18f});
    defineSound("XJ6/Sons/Concluiu", {done, 1.1f, Form::Once, 0.2f});
    // The first function builds the person; the second only models him and leaves the result in
    // the slot for the first to take. If the second has not run, the first does the modelling
    // itself.
    Resources::defineTemplate(
        kSeller, [] { return people::createPerson(kSellerLook, takeSellerModel()); },
        [] { modelledAhead().keep(people::modelPerson(kSellerLook)); });
}

// Lists just the seller, the one template that installStolenBikeMission defines.
std::vector<std::string> stolenBikeMissionTemplates() {
    return {kSeller};
}

// addSounds goes first because it creates the component fetched on the next line; the pose, seller
// and chase cars are then stored in that component.
Ref<SceneObject> addStolenBikeMission(SceneObject& systems) {
    const Ref<SceneObject> mission = SceneObject::create("Missao da XJ6", &systems);
    addSounds(*mission);
    const Ref<KelsaXJ6::MissaoDaXJ6> missao = mission->get<KelsaXJ6::MissaoDaXJ6>();
    missao->m_UI = addMissionPanel(*mission);
    addPose(*mission, *missao);
    addSeller(*mission, *missao);
    missao->m_Mercado = addBlackMarket(*mission);
    missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico", mission.get())->add<onfoot::ApproachPoint>();
    mission->add<KelsaXJ6::VadarezDaXJ6>();
    addChaseCars(*missao);
    return mission;
}

} // namespace content
