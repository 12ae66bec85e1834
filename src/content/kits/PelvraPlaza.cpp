// What the humanoid kit's plaza lays out for its arms: the weapons and collectables, floors of every kind to walk,
// crates and drums to blow about, and the player's HUD with the kit's manager.
#include "content/kit/Export.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/kits/PelvraContent.h"
#include "content/physics/GameLayers.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/kits/pelvra/FloorType.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/hud/GameManager.h"
#include "game/kits/pelvra/items/ItemPickup.h"

namespace content::pelvra {
namespace {

using Pelvra::Core::FloorType;
using Pelvra::Core::GameManager;
using Pelvra::Core::ItemPickup;
using Pelvra::Player::HumanoidCore;
using Pelvra::Player::HumanoidHealth;

// The white base colour leaves the texture's own colours to show. Tiling is how many times the
// texture repeats across a face, so callers derive it from the patch's size.
Asset<Material> textured(std::string name, Asset<Texture> art, float smoothness, Vec2 tiling) {
    Asset<Material> material = Material::lit(std::move(name), Color::white(), smoothness);
    material->setBaseMap(std::move(art));
    material->setTiling(tiling);
    return material;
}

/// Weathered deck boards, running along the texture's height, with dark gaps and the odd knot.
Asset<Texture> boardsArt() {
    // This dark fill is what shows between the boards, which are painted over it.
    Painter art(256, 256, Color::hex(0x3a2a1c));
    art.setTiling(true);
    // The seed is fixed, so the boards come out alike on every run. The draws share one sequence:
    // adding or removing one changes the look of everything after it.
    Rng rng(5);
    for (int board = 0; board < 8; ++board) {
        // Each board is 29 pixels wide on a pitch of 32. Board 0 spans 1.5 to 30.5 and board 1
        // starts at 33.5, a gap of 3. Eight pitches fill the 256 pixels, and the half gaps of 1.5
        // at either side join into a whole one where the texture repeats.
        const float x = board * 32.f + 1.5f;
        const Color wood = Color::hex(0x9a7248).scaledRgb(rng.range(0.85f, 1.08f));
        art.rect({x, 0}, {x + 29, 256}, wood);
        for (int grain = 0; grain < 6; ++grain) {
            // The grain starts 3 to 26 pixels into the board and drifts by 2 at most, so it stays
            // within the 29 and never crosses a gap.
            const float gx = x + rng.range(3.f, 26.f);
            art.line({gx, 0}, {gx + rng.range(-2.f, 2.f), 256}, 0.8f, wood.scaledRgb(0.82f).withAlpha(0.6f));
        }
        // About half the boards get a knot, kept far enough from the edges that its radius of 2.5
        // doesn't spill into a gap or over the texture's ends.
        if (rng.chance(0.5f))
            art.circle({x + rng.range(6.f, 23.f), rng.range(20.f, 236.f)}, 2.5f, wood.scaledRgb(0.6f));
    }
    art.mottle(32, 0.06f, 6);
    return toTexture(art);
}

/// A lawn: mottled greens with a fine speckle of blades.
Asset<Texture> grassArt() {
    Painter art(256, 256, Color::hex(0x4f7a34));
    art.setTiling(true);
    Rng rng(9);
    for (int blade = 0; blade < 2400; ++blade) {
        const Vec2 at{rng.range(0.f, 256.f), rng.range(0.f, 256.f)};
        art.line(at, at + Vec2{rng.range(-1.5f, 1.5f), rng.range(2.f, 5.f)}, 0.9f,
                 Color::hex(rng.chance(0.5f) ? 0x6f9a44 : 0x3d6428).withAlpha(0.8f));
    }
    // The coarse mottle varies the lawn in broad patches and the finer one breaks it up. Both come
    // after the blades, so they shade the blades as well as the ground.
    art.mottle(12, 0.12f, 10).mottle(48, 0.05f, 11, 2);
    return toTexture(art);
}

/// Packed red earth with scattered pebbles.
Asset<Texture> earthArt() {
    Painter art(256, 256, Color::hex(0x8a5a3a));
    art.setTiling(true);
    Rng rng(13);
    for (int pebble = 0; pebble < 260; ++pebble)
        art.circle({rng.range(0.f, 256.f), rng.range(0.f, 256.f)}, rng.range(0.8f, 2.6f),
                   Color::hex(rng.chance(0.5f) ? 0xa78a6c : 0x5e3d28));
    art.mottle(10, 0.14f, 14).mottle(40, 0.06f, 15, 2);
    return toTexture(art);
}

/// Diamond tread plate: raised bars on grey steel.
Asset<Texture> treadArt() {
    Painter art(128, 128, Color::hex(0x7d8287));
    art.setTiling(true);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            // Odd rows shift by 8, half the pitch of 16, which staggers the bars. Eight pitches
            // make 128 both ways, so the pattern meets itself at the edges. In even rows column 0
            // is centred on x = 0, so half of that bar lies beyond the edge.
            const Vec2 c{column * 16.f + (row % 2) * 8.f, row * 16.f + 8};
            // This is half a bar, from its centre to one end. Neighbours along a row alternate
            // between the flatter {4, 2} and the steeper {2, 4}.
            const Vec2 d = (row + column) % 2 ? Vec2{4, 2} : Vec2{2, 4};
            art.line(c - d, c + d, 2.6f, Color::hex(0xa9aeb3));
            // A thinner dark line, set 0.8 pixels to one side and painted over the bar, shades one
            // flank so that it looks raised. Drawn before the bar it would be mostly covered.
            art.line(c - d + Vec2{0.8f, -0.8f}, c + d + Vec2{0.8f, -0.8f}, 1, Color::hex(0x55595d).withAlpha(0.7f));
        }
    art.mottle(16, 0.05f, 17);
    return toTexture(art);
}

/// A floor patch of some kind, its top flush a few millimetres over the paving, marked for the footsteps.
void addFloor(const char* name, Vec3 centre, Vec2 size, const Asset<Material>& look, FloorType::Types kind,
              const SceneEntity* parent) {
    constexpr float kThick = 0.04f;
    const Ref<SceneObject> patch = SceneObject::create(name, parent);
    patch->setLayer(GameLayer::kGround);
    // The slab's middle is lifted by 0.02 - 0.012 = 0.008, so it reaches from 0.012 below the
    // given height to 0.028 above it. The sunken part keeps its underside from showing as a gap.
    patch->transform()->setPosition(centre + Vec3(0, kThick / 2 - 0.012f, 0));
    patch->transform()->setLocalScale({size.x, kThick, size.y});
    MeshRenderer::addTo(*patch, primitives::cube(), {look});
    patch->add<BoxCollider>();
    patch->add<FloorType>()->type = kind;
}

void addFloors(const SceneEntity* parent) {
    const Ref<SceneObject> floors = SceneObject::create("Pisos", parent);
    // One repeat covers 2 units, so the 8 by 6 deck takes 4 by 3 repeats. With eight boards to a
    // repeat, each board is a quarter of a unit wide. Keep the divisor in step with the size, or
    // the boards stretch.
    addFloor("Deque", {-10, 0, -18}, {8, 6}, textured("Deque do kit", boardsArt(), 0.2f, {8 / 2.f, 6 / 2.f}),
             FloorType::Types::Wood, floors.get());
    addFloor("Gramado", {27, 0, 17}, {9, 12}, textured("Gramado do kit", grassArt(), 0.05f, {9 / 3.f, 12 / 3.f}),
             FloorType::Types::Grass, floors.get());
    addFloor("Chapa", {-1, 0, -16}, {3, 3}, textured("Chapa xadrez do kit", treadArt(), 0.55f, {3, 3}),
             FloorType::Types::Metal, floors.get());
    // The float divisor matters here: 5 / 3.f gives about 1.67 repeats, where whole numbers would
    // give 1 and stretch the earth.
    addFloor("Caminho de terra", {-14, 0, -3}, {5, 8},
             textured("Terra batida do kit", earthArt(), 0.05f, {5 / 3.f, 8 / 3.f}), FloorType::Types::Dirt,
             floors.get());
}

/// A pickup lying on the plaza: a mesh over a faint glow, bobbing and spinning in a trigger box.
Ref<SceneObject> addCollectable(const char* name, Vec3 at, ItemPickup::Type type, int record, bool automatic,
                                const Asset<Mesh>& mesh, const Asset<Material>& look, const SceneEntity* parent) {
    const Ref<SceneObject> item = SceneObject::create(name, parent);
    item->setTag("Item");
    item->transform()->setPosition(at);
    const Ref<BoxCollider> box = item->add<BoxCollider>();
    box->setSize({0.7f, 0.9f, 0.7f});
    // As a trigger the box reports whoever enters it without blocking the way.
    box->setTrigger(true);
    item->add<SoundSource>()->setSpatialBlend(1);
    // The mesh has a child object to itself, while the trigger, the sound and the pickup stay on
    // the root. The pickup reaches the mesh through the renderer handed to it below.
    const Ref<SceneObject> shape = SceneObject::create("Modelo", item.get());
    const Ref<MeshRenderer> renderer = MeshRenderer::addTo(*shape, mesh, {look});
    const Ref<ItemPickup> pickup = item->add<ItemPickup>();
    pickup->type = type;
    pickup->inventoryId = record;
    pickup->automaticPickup = automatic;
    pickup->distance = 0.12f;
    pickup->meshRenderer = renderer;
    pickup->pickupSound = Resources::load<SoundClip>("Kits/Pelvra/Sons/Coletar");
    return item;
}

/// The first-aid kit: a white case with a red cross.
Asset<Mesh> firstAidMesh() {
    MeshBuilder kit;
    kit.add(box({0.42f, 0.3f, 0.14f}, 0.03f).tint(Color::hex(0xeeeeea)));
    // The cross is 0.145 deep against the case's 0.14, so it stands 0.0025 proud on both front and
    // back. At equal depth the red and white faces would flicker through each other.
    kit.add(box({0.2f, 0.06f, 0.145f}).tint(Color::hex(0xc8262a)));
    kit.add(box({0.06f, 0.2f, 0.145f}).tint(Color::hex(0xc8262a)));
    kit.add(box({0.16f, 0.03f, 0.04f}, 0.01f).tint(Color::hex(0x2a2a2a)).move({0, 0.17f, 0}));
    return toMesh(kit, "Kit de primeiros socorros");
}

/// A vest: a dark green torso with pockets.
Asset<Mesh> vestMesh() {
    MeshBuilder vest;
    vest.add(box({0.44f, 0.52f, 0.16f}, 0.05f).tint(Color::hex(0x3d4a30)));
    // Each pocket is centred at z = 0.09 and is 0.04 deep, from 0.07 to 0.11. The torso's front is
    // at 0.08, so the pocket is rooted 0.01 inside it and sticks out by 0.03.
    for (const float x : {-0.12f, 0.f, 0.12f})
        vest.add(box({0.1f, 0.13f, 0.04f}, 0.01f).tint(Color::hex(0x34402a)).move({x, -0.1f, 0.09f}));
    vest.add(box({0.36f, 0.04f, 0.17f}).tint(Color::hex(0x1f241b)).move({0, 0.12f, 0}));
    return toMesh(vest, "Colete");
}

/// A walkie-talkie with its aerial.
Asset<Mesh> radioMesh() {
    MeshBuilder radio;
    radio.add(box({0.09f, 0.2f, 0.05f}, 0.012f).tint(Color::hex(0x2a2c2e)));
    // The aerial starts at y = 0.1, the top of a body 0.2 tall centred on the origin, and stands
    // to one side.
    radio.add(cylinder({0.025f, 0.1f, 0}, {0.025f, 0.26f, 0}, 0.008f, 8).tint(Color::hex(0x18191a)));
    // The screen spans z from 0.0235 to 0.0285, across the body's front at 0.025, so it is seated
    // in the case and still visible.
    radio.add(box({0.06f, 0.05f, 0.005f}).tint(Color::hex(0x6fae4a)).move({0, 0.04f, 0.026f}));
    radio.add(box({0.07f, 0.06f, 0.004f}).tint(Color::hex(0x555a5e)).move({0, -0.05f, 0.026f}));
    return toMesh(radio, "Radio");
}

void addCollectables(const SceneEntity* parent) {
    const Ref<SceneObject> items = SceneObject::create("Coletaveis", parent);
    // One white material serves all the collectables made here, since their colours are tinted
    // into the meshes.
    const Asset<Material> look = Material::lit("Coletaveis do kit", Color::white(), 0.35f);
    // The weapons lie in a row before him, collected by walking into them.
    const std::pair<const char*, Vec3> weapons[] = {
        {kPistolPath, {-2, 0.95f, -2}}, {kRiflePath, {0, 0.95f, -2}}, {kLauncherPath, {2, 0.95f, -2}}};
    // A weapon whose template can't be loaded is left out, and the rest of the row still appears.
    for (const auto& [path, at] : weapons)
        if (const Ref<SceneObject> weapon = Resources::loadTemplate(path)) {
            const Ref<SceneObject> made = clone(weapon.get(), at, Quat::euler(0, 90, 0));
            made->transform()->setParent(items->transform());
        }
    // Armour is taken by walking into it; the others wait for the pick-up key.
    addCollectable("Kit medico", {-4, 0.8f, 2}, ItemPickup::Type::InstantUseItem, kFirstAidRecord, false,
                   firstAidMesh(), look, items.get());
    addCollectable("Kit medico", {6, 0.8f, 12}, ItemPickup::Type::InstantUseItem, kFirstAidRecord, false,
                   firstAidMesh(), look, items.get());
    addCollectable("Colete", {4, 0.8f, 2}, ItemPickup::Type::InstantUseItem, kVestRecord, true, vestMesh(), look,
                   items.get());
    addCollectable("Radio", {0, 0.8f, 6}, ItemPickup::Type::InventoryItem, kRadioRecord, false, radioMesh(), look,
                   items.get());
}

/// Wooden crates and oil drums to be blown about, standing loose about a far corner of the plaza.
void addCrates(const SceneEntity* parent) {
    const Ref<SceneObject> crates = SceneObject::create("Caixotes", parent);
    Painter art(128, 128, Color::hex(0x9c7446));
    // Planks are 28 pixels tall on a pitch of 32, leaving dark gaps of 4. Their brightness climbs
    // from 0.94 to 1.06 in steps of 0.04, so no two match.
    for (int plank = 0; plank < 4; ++plank)
        art.rect({2, plank * 32.f + 2}, {126, plank * 32.f + 30},
                 Color::hex(0xa9804f).scaledRgb(0.94f + 0.04f * plank));
    // Order matters: the diagonal brace goes over the planks, then the top and bottom battens
    // cover its ends.
    art.line({6, 6}, {122, 122}, 9, Color::hex(0x7c5a34)).rect({0, 0}, {128, 8}, Color::hex(0x6e4f2e));
    art.rect({0, 120}, {128, 128}, Color::hex(0x6e4f2e)).mottle(20, 0.08f, 3);
    const Asset<Material> wood = Material::lit("Caixote do kit", Color::white(), 0.15f);
    wood->setBaseMap(toTexture(art));
    const Asset<Material> drum = Material::lit("Tambor do kit", Color::hex(0x2f6fa8), 0.45f, 0.3f);
    Rng rng(21);
    for (int i = 0; i < 9; ++i) {
        // Every third piece is a drum: 2, 5 and 8, which makes three drums and six crates.
        const bool isDrum = i % 3 == 2;
        // Five pieces stand in the first row at z = 24 and four in the second at 25.4; piece 7,
        // for one, is third in the second row. The height is half the piece's own, so that it
        // rests on y = 0 rather than dropping or starting inside the floor.
        const Vec3 at{-4 + 1.3f * float(i % 5) + rng.range(-0.2f, 0.2f), isDrum ? 0.45f : 0.4f,
                      24 + 1.4f * float(i / 5)};
        const Ref<SceneObject> piece = SceneObject::create(isDrum ? "Tambor" : "Caixote", crates.get());
        piece->transform()->setPose(at, Quat::euler(0, rng.range(0.f, 90.f), 0));
        if (isDrum) {
            piece->transform()->setLocalScale({0.58f, 0.45f, 0.58f});
            MeshRenderer::addTo(*piece, primitives::cylinder(), {drum});
            // The cylinder mesh is 1 across and 2 tall before scaling, so this size gives a box of
            // 0.58 by 0.9 by 0.58 around the drum. Being a box, it has the drum tumble over flat
            // sides rather than roll.
            piece->add<BoxCollider>()->setSize({1, 2, 1});
        } else {
            piece->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
            MeshRenderer::addTo(*piece, primitives::cube(), {wood});
            piece->add<BoxCollider>();
        }
        // The heavier drums are thrown less far than the crates by the same push.
        piece->add<RigidBody>()->setMass(isDrum ? 40 : 25);
    }
}

/// The player's HUD: health lower left, the weapon's picture and rounds lower right, the crosshair in the middle.
void addHud(const Ref<SceneObject>& player) {
    const Ref<Canvas> canvas = ui::overlay("Hud do Pelvra", 20);
    // The manager sits on the canvas's own object, so hiding the weapon card below doesn't switch
    // it off. The widgets are handed to it as they are built.
    const Ref<GameManager> manager = canvas->object()->add<GameManager>();
    manager->humanoidCore = player->get<HumanoidCore>();
    manager->humanoidHealth = player->get<HumanoidHealth>();
    manager->inventoryDatabase = Resources::load<Pelvra::Core::Scriptables::InventoryDatabase>(kItemDatabasePath);

    const Color card = Color::hex(0x101316, 0.62f), ink = Color::hex(0xf2efe8);
    const Ref<Picture> health = ui::panel(
        canvas.get(), "Vida", Placement::at(anchor::kBottomLeft, anchor::kBottomLeft, {48, 44}, {250, 96}), card, 20);
    // The clear background is white, not black, so that smoothing along the cross's edges doesn't
    // pull in a dark fringe.
    Painter cross(64, 64, Color::white().withAlpha(0));
    cross.rect({22, 6}, {42, 58}, Color::hex(0xe04646), 3).rect({6, 22}, {58, 42}, Color::hex(0xe04646), 3);
    ui::picture(health.get(), "Cruz", Placement::at(anchor::kLeft, anchor::kLeft, {22, 0}, {56, 56}),
                Sprite::create(toTexture(cross)));
    manager->healthText =
        ui::label(health.get(), "Valor", Placement::at(anchor::kLeft, anchor::kLeft, {96, 2}, {140, 80}), "100", 60,
                  ink, TextAlign::Left, Font::display());

    const Ref<Picture> weapon =
        ui::panel(canvas.get(), "Arma", Placement::at(anchor::kBottomRight, anchor::kBottomRight, {-48, 44}, {470, 96}),
                  card, 20);
    // The manager gets the card's whole object, through which the panel, picture and rounds can be
    // shown or hidden together.
    manager->weaponInfo = weapon->object();
    manager->weaponIcon = ui::picture(weapon.get(), "Icone",
                                      Placement::at(anchor::kLeft, anchor::kLeft, {18, 0}, {200, 75}), Sprite::white());
    manager->weaponAmmo =
        ui::label(weapon.get(), "Municao", Placement::at(anchor::kRight, anchor::kRight, {-22, 2}, {240, 80}), "", 56,
                  ink, TextAlign::Right, Font::display());
    // The card starts hidden, its blank white icon and empty rounds with it.
    weapon->object()->setActive(false);

    manager->centerCross =
        ui::picture(canvas.get(), "Mira", Placement::centered({}, {220, 220}), Resources::load<Sprite>(kCrosshairPath));
    // Only the picture is disabled here; its object stays active, unlike the weapon card's.
    manager->centerCross->setEnabled(false);
}

} // namespace

// Without a player the floors, collectables and crates are still laid out, but there is no HUD and
// so no manager from here. The HUD gets its own overlay canvas, not a place under the plaza.
void layOutArms(const SceneEntity* plaza, const Ref<SceneObject>& player) {
    addFloors(plaza);
    addCollectables(plaza);
    addCrates(plaza);
    if (player) addHud(player);
}

} // namespace content::pelvra
