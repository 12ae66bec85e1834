/*
 * Registers two resources: the officer's template, and an animator graph whose one state plays the
 * riding clip. His model can be made ahead of time and kept. The template's recipe takes that
 * model if one is waiting and otherwise models the same kOfficer look on the spot, so both routes
 * lead to the same man.
 */
#include "content/kit/MadeAhead.h"
#include "content/people/Look.h"
#include "content/people/People.h"
#include "content/vehicles/Assembly.h"
#include "engine/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"

#include <optional>

// The motorcycle officer of the military police, and the controller that seats him on his bike.
namespace content {
namespace {

using namespace people;

constexpr const char* kRig = "ZavivuvAzuv/Policia Militar/PolicialRig";
constexpr const char* kController = "Biker Animation Controller";

constexpr Look kOfficer{.id = "PolicialRig",
                        .build = {0.97f, 1.0795f},
                        .face = {Color::hex(0xa9754f), Color::hex(0x1f1814), Haircut::Short, Beard::Moustache},
                        .top = {TopCut::Jacket,
                                TopPattern::Plain,
                                Color::hex(0x5d6a74),
                                Color::hex(0x2a2e33),
                                "POLÍCIA MILITAR",
                                {},
                                Color::hex(0xf2f2f0)},
                        .bottom = {BottomCut::WorkTrousers, Color::hex(0x2b3038), Color::hex(0x1c1f24)},
                        .shoes = {ShoeKind::Boots, Color::hex(0x121214), Color::hex(0x26262a), Color::hex(0x0d0d0e)},
                        .extras = {.hat = Hat::Helmet,
                                   .hatColor = Color::hex(0xf3f3f1),
                                   .hatTrim = Color::hex(0x17181b),
                                   .gloves = Color::hex(0x141416)}};

/// The officer modelled on a worker before his template is built.
MadeAhead<PersonModel>& modelledAhead() {
    // Created on the first call, which C++ guards against two threads at once; the preparing step
    // and the recipe share this one object.
    static MadeAhead<PersonModel> ahead;
    return ahead;
}

PersonModel takeModel() {
    // An empty optional means nothing was kept, and the recipe pays for the modelling itself
    // below.
    if (std::optional<PersonModel> made = modelledAhead().take()) return *std::move(made);
    return people::modelPerson(kOfficer);
}

Asset<AnimatorGraph> riderController() {
    AnimatorLayer layer{
        .name = "Base",
        .states = {{.name = "Pilotando", .clips = {{Resources::load<AnimationClip>("Clips/BikeRide")}}}}};
    // The parameter list is empty because one state in one layer leaves nothing to switch between.
    return makeAsset<AnimatorGraph>(kController, std::vector<AnimatorParameter>{}, std::vector{std::move(layer)});
}

} // namespace

void installPoliceOfficer() {
    Resources::defineTemplate(
        kRig,
        [] {
            // Out on the streets at night the lamps over him light him as they light his bike.
            PersonModel model = takeModel();
            // Done before createPerson receives the model, so the person is put together from
            // materials already set for the lamps.
            for (const Asset<Material>& material : model.materials) litByStreetLamps(*material);
            return people::createPerson(kOfficer, model);
        },
        [] { modelledAhead().keep(people::modelPerson(kOfficer)); });
    // The same constant names the resource here and the graph inside riderController, so the two
    // names can't drift apart.
    Resources::define<AnimatorGraph>(kController, riderController);
}

} // namespace content
