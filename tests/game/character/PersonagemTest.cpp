/*
 * Drives a whole player in an empty city and checks the systems round him, from first person and
 * body cutting to helmet, uniforms and emotes. Most tests begin with start(), which lays a ground,
 * adds the player and lets him settle for a second; then they give an order, run the clock and
 * look at the result. motor() and body() look him up afresh at each call, so they follow a swap of
 * model. Some orders are accepted at once but carried out later, which is why checks often come in
 * pairs, before and after a run.
 */
#include "support/GameTest.h"

#include "content/player/Axe.h"
#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/JumpAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "framework/onfoot/items/Inventory.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/OlharSemVirarAtras.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/RetratoDoPersonagem.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/emotes/TocadorDeEmote.h"
#include "game/character/first_person/CameraPorMoto.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/Trabalhos.h"

namespace {

using namespace KelsaPersonagem;
using KelsaEmotes::TocadorDeEmote;

class PersonagemTest : public GameTest {
protected:
    static void start() {
        // The box is 1 m thick and centred at y -0.5, so its top lies at 0, the height from which
        // the emote test reads the feet.
        startInEmptyCity([] {
            const auto ground = SceneObject::create("Chao")->add<BoxCollider>();
            ground->setSize({100, 1, 100});
            ground->transform()->setPosition({0, -0.5f, 0});
            content::addPlayer(nullptr, {});
        });
        run(1);
    }
    static Ref<onfoot::CharacterMotor> motor() { return JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>(); }
    static Ref<Animator> body() { return JogadorAtivo::AnimadorHumanoide(JogadorAtivo::Objeto()); }
    // Starts the jump through the ability, without any input, and returns 0.2 s later with the
    // player still in the air. The uniform and emote tests rely on that to give an order before he
    // lands.
    static void jump() {
        motor()->ability<onfoot::JumpAbility>()->tryStart();
        run(0.2);
    }
};

TEST_F(PersonagemTest, ThePlayerIsTrustedWhileActiveAndAMissingOneIsSoughtOnceAFrame) {
    start();
    const Ref<SceneObject> player = JogadorAtivo::Objeto();
    ASSERT_TRUE(player && player->get<onfoot::CharacterMotor>());

    // Switched off, he is sought again at once; with nobody else about, that finds no one.
    player->setActive(false);
    EXPECT_FALSE(JogadorAtivo::Objeto());
    const Ref<SceneObject> stranger = SceneObject::create("Sem motor");
    stranger->setTag("Player");
    EXPECT_FALSE(JogadorAtivo::Objeto()) << "a failed search waits for the next frame";
    frame();
    EXPECT_EQ(JogadorAtivo::Objeto(), stranger) << "a tagged object stands in when none has a motor";

    // Back on, he is found through the camera once the stand-in's half second is up.
    player->setActive(true);
    EXPECT_EQ(JogadorAtivo::Objeto(), stranger);
    run(0.6);
    EXPECT_EQ(JogadorAtivo::Objeto(), player);

    // A swap of model within the animator's cached second is seen at once.
    const auto models = player->get<onfoot::ModelManager>();
    // Needs a second model: if the active one were alone, find_if would return the end, which must
    // not be dereferenced.
    const Ref<SceneObject> other = *std::ranges::find_if(
        models->models(), [&](const Ref<SceneObject>& model) { return model != models->activeModel(); });
    // This lookup also fills the cache that the swap has to get past, since no frame runs before
    // the next one.
    EXPECT_NE(body()->object(), other);
    models->setActiveModel(other);
    EXPECT_EQ(body()->object(), other);
}

TEST_F(PersonagemTest, FirstPersonLooksFromTheEyesAndGivesTheHeadBack) {
    start();
    const Ref<Transform> head = body()->bone(HumanBone::Head);
    // Read before the switch, because shrinking the head bone would draw in the eye that hangs
    // from it.
    const Vec3 eye = body()->bone(HumanBone::LeftEye)->position();
    const Vec3 anchorOffset = motor()->camera->anchorOffset;

    PrimeiraPessoa::Alternar();
    run(0.2);
    // Told of a teleport soon after the switch, first person has to be still on, and at the eyes,
    // a second later.
    PrimeiraPessoa::AposTeleporte(PrimeiraPessoa::Ligada());
    run(1);
    EXPECT_TRUE(PrimeiraPessoa::Ligada());
    EXPECT_TRUE(isNear(Camera::main()->transform()->position(), eye, 0.08f));
    // The head is hidden by shrinking its bone almost to nothing, which takes its shadow away too;
    // hence the separate object that casts a shadow and is not seen itself.
    EXPECT_LT(head->localScale().x, 0.01f);
    // The hidden head still throws its shadow, from where the skull is.
    const Ref<SceneObject> standIn = Find::byName("Sombra da cabeca escondida");
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->get<Renderer>()->shadowMode(), ShadowMode::ShadowsOnly);
    EXPECT_NEAR(standIn->transform()->position().y - head->position().y, 0.12f, 0.05f);
    EXPECT_LT(distance(standIn->transform()->position().flat(), head->position().flat()), 0.06f);

    // One frame is enough to undo it all: head scale, shadow object and camera offset.
    PrimeiraPessoa::Alternar();
    frame();
    EXPECT_EQ(head->localScale(), Vec3::one());
    EXPECT_FALSE(Find::byName("Sombra da cabeca escondida"));
    EXPECT_EQ(motor()->camera->anchorOffset, anchorOffset);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[PrimeiraPessoa]"), 0);
}

TEST_F(PersonagemTest, TheBodyCutKeepsTheLimbsAndIsUndone) {
    start();
    const auto skin = body()->getInChildren<SkinnedMeshRenderer>();
    const Asset<Mesh> whole = skin->mesh();
    CorteDoCorpo cut;
    // Ligar swaps a cut mesh into the renderer and returns how many triangles it took out. Each
    // call replaces the cut before it and does not add to it: the call with empty options further
    // down returns 0 and brings back the whole mesh.
    const int trunk = cut.Ligar(body(), {.tronco = true, .limiarDoBraco = 0.3f});
    EXPECT_EQ(skin->mesh()->triangleCount(), whole->triangleCount() - trunk);
    EXPECT_GT(trunk, 1000);
    EXPECT_GT(skin->mesh()->triangleCount(), 2000);
    EXPECT_GT(cut.Ligar(body(), {.tronco = true, .soDoCotovelo = true}), trunk);

    const Mat4 chest = CorteDoCorpo::Caixa(*body()->bone(HumanBone::Chest), {}, {});
    const int boxed = cut.Ligar(body(), {.comCaixa = true, .caixa = chest, .tamanhoDaCaixa = {0.3f, 0.3f, 0.5f}});
    EXPECT_TRUE(boxed > 0 && boxed < trunk) << boxed;
    EXPECT_EQ(cut.Ligar(body(), {}), 0);
    EXPECT_EQ(skin->mesh(), whole);

    // A second renderer of the same mesh gets a copy of its own, which the end of the cut does not keep.
    const Ref<SkinnedMeshRenderer> twin =
        clone(skin->object(), skin->transform()->parent())->get<SkinnedMeshRenderer>();
    EXPECT_EQ(cut.Ligar(body(), {.tronco = true, .limiarDoBraco = 0.3f}), 2 * trunk);
    const Asset<Mesh> kept = skin->mesh(), oneOff = twin->mesh();
    EXPECT_TRUE(kept != whole && oneOff != whole && oneOff != kept);
    cut.Desligar();
    EXPECT_TRUE(skin->mesh() == whole && twin->mesh() == whole);
    cut.Ligar(body(), {.tronco = true, .limiarDoBraco = 0.3f});
    EXPECT_EQ(skin->mesh(), kept) << "the cached copy serves the next cut";
    cut.Liberar();
    EXPECT_EQ(skin->mesh(), whole);
}

TEST_F(PersonagemTest, StoredCameraTuningIsClampedAndRoundTrips) {
    // A part that is no number is told of; a missing one is not.
    const std::tuple<const char*, AjusteDaCameraDaMoto, int> cases[] = {{"30;0.1", {50, 0.1f}, 0},
                                                                        {"-5;1;-1;x;100", {0, 0.4f, -0.3f, 0, 25}, 1},
                                                                        {"1e2;;;;", {100}, 0},
                                                                        {"NaN;rubbish", {}, 1}};
    // Parts left out keep their defaults. 30 is raised to 50 but -5 becomes 0, so zero is allowed
    // below the usual minimum; 1, -1 and 100 are held to 0.4, -0.3 and 25. Two bad parts in one
    // string still give one warning.
    for (const auto& [stored, expected, warned] : cases) {
        // Without this, De could answer with the values of the case before instead of reading the
        // new string.
        CameraPorMoto::Zerar();
        Settings::setString("KelsaCameraMoto.v1.Vevir", stored);
        EXPECT_EQ(CameraPorMoto::De("Vevir"), expected) << stored;
        EXPECT_EQ(takeLog(LogLevel::Warning, "tem partes que nao sao numeros"), warned) << stored;
    }
    CameraPorMoto::Mudar("Vevir", {95, 0.1f, 0, -0.05f, 5});
    CameraPorMoto::Gravar();
    EXPECT_EQ(Settings::getString("KelsaCameraMoto.v1.Vevir"), "95;0.1;0;-0.05;5");
    // Default values are not written out as zeros: saving them removes the key.
    CameraPorMoto::Mudar("Vevir", {});
    CameraPorMoto::Gravar();
    EXPECT_FALSE(Settings::has("KelsaCameraMoto.v1.Vevir"));
}

TEST_F(PersonagemTest, TheHeadStopsAtTheShoulderAndSwingsAcrossSmoothly) {
    start();
    const auto look = Find::first<OlharSemVirarAtras>();
    // The first turn puts the camera at 100 degrees and the second at 200, which is 160 the other
    // way round. The head stays at the same shoulder all the same, so passing straight behind the
    // back is not enough to make it cross.
    for (float turn : {100, 100}) {
        motor()->camera->turn({turn, 0});
        run(1);
        EXPECT_EQ(look->Guinada(), 60);
    }
    // 270 degrees is 90 on the other side, and now the head crosses. After 0.15 s it must be
    // between the two stops; a jump from 60 to -60 would fail here.
    motor()->camera->turn({70, 0});
    run(0.15);
    EXPECT_LT(math::abs(look->Guinada()), 59);
    run(1);
    EXPECT_EQ(look->Guinada(), -60);
}

TEST_F(PersonagemTest, TheHelmetIsOnAtStartTogglesAtOnceAndAUniformTakesItOff) {
    start();
    run(0.1);
    EXPECT_TRUE(Capacete::Posto());
    EXPECT_TRUE(Capacete::NaCabeca());
    // Posto changes with the order, NaCabeca only once the movement has run its course, hence the
    // 2 s before each check of it.
    Capacete::Alternar();
    EXPECT_FALSE(Capacete::Posto()) << "as soon as the take-off is accepted";
    run(2);
    EXPECT_FALSE(Capacete::NaCabeca());
    Capacete::Alternar();
    EXPECT_TRUE(Capacete::Posto());
    run(2);
    EXPECT_TRUE(Capacete::NaCabeca());

    const auto uniform = UniformeDeTrabalho::DoJogador();
    jump();
    uniform->VestirPorVontade("Lenhador");
    run(2);
    ASSERT_TRUE(uniform->Vestido("Lenhador"));
    EXPECT_FALSE(Capacete::Posto());
}

TEST_F(PersonagemTest, AUniformWaitsForTheGroundAndGivesWayToTheChosenCharacter) {
    // Chosen before start() so that he is created with this model, the one he must also return to
    // when the uniform comes off.
    CatalogoDePersonagens::Escolher("drake");
    start();
    EXPECT_EQ(body()->name(), "drake");

    const auto uniform = UniformeDeTrabalho::DoJogador();
    jump();
    uniform->VestirPorVontade("Lenhador");
    frame();
    // The uniform counts as worn from the moment it is asked for, while the body keeps its model
    // until he has landed.
    EXPECT_TRUE(uniform->Vestido("Lenhador"));
    EXPECT_EQ(body()->name(), "drake");
    run(2);
    EXPECT_EQ(body()->name(), "LenhadorFinal");

    // While the job is held, Tirar leaves the uniform on; once it is released, the same call
    // brings the chosen character back.
    KelsaTrabalhos::Trabalhos::Tomar("Lenhador");
    uniform->Tirar();
    frame();
    EXPECT_TRUE(UniformeDeTrabalho::JogadorDeUniforme());
    KelsaTrabalhos::Trabalhos::Soltar("Lenhador");
    uniform->Tirar();
    frame();
    EXPECT_EQ(body()->name(), "drake");
}

TEST_F(PersonagemTest, AnEmoteKeepsItsFeetDownAndEndsByItselfOrOnAJump) {
    start();
    const auto player = TocadorDeEmote::De(JogadorAtivo::Objeto());
    const auto ik = body()->get<onfoot::CharacterIk>();
    const auto wave = Resources::load<AnimationClip>("Emotes/Aceno"),
               samba = Resources::load<AnimationClip>("Emotes/Samba");
    // An empty result means the emote started; a value means it was refused, as happens in mid-air
    // at the end of this test.
    EXPECT_EQ(player->Tocar(wave), std::nullopt);
    EXPECT_FALSE(ik->enabled());
    run(wave->length() + 0.1);
    EXPECT_FALSE(player->Tocando());
    EXPECT_TRUE(ik->enabled());

    player->Tocar(wave);
    run(0.5);
    player->Tocar(samba);
    run(5);
    EXPECT_EQ(player->Atual(), samba);
    // The lower foot is taken because a dance may lift the other. The bone sits at the ankle, so
    // about 0.15 above the ground at 0 is a foot on the floor.
    EXPECT_NEAR(
        math::min(body()->bone(HumanBone::LeftFoot)->position().y, body()->bone(HumanBone::RightFoot)->position().y),
        0.15, 0.06);
    jump();
    EXPECT_FALSE(player->Atual());
    EXPECT_TRUE(player->Tocar(wave));
}

TEST_F(PersonagemTest, AnEmoteGivesWayToTheStickAfterAMomentAndToAnItemTakenInHand) {
    start();
    const auto player = TocadorDeEmote::De(JogadorAtivo::Objeto());
    const auto samba = Resources::load<AnimationClip>("Emotes/Samba");
    const auto controls = JogadorAtivo::Objeto()->get<onfoot::CharacterControls>();
    // Keeps the controls from writing their own move input over the one set by hand below.
    controls->setEnabled(false);

    ASSERT_EQ(player->Tocar(samba), std::nullopt);
    motor()->setMoveInput({0, 1});
    frame(3);
    motor()->setMoveInput({});
    run(1);
    EXPECT_EQ(player->Atual(), samba) << "a push in the first moments does not end it";
    motor()->setMoveInput({0, 1});
    frame(3);
    motor()->setMoveInput({});
    EXPECT_FALSE(player->Atual());
    // Atual is empty at once, but the pose still has to fade, so Tocando is asked only after this
    // wait.
    run(0.35);
    EXPECT_FALSE(player->Tocando()) << "faded out";

    const auto inventory = JogadorAtivo::Objeto()->get<onfoot::Inventory>();
    const auto axe = Resources::load<onfoot::ItemType>(content::kAxe);
    // Added before the emote starts, so that equipping is the only thing left to end it.
    inventory->addItem(axe);
    ASSERT_EQ(player->Tocar(samba), std::nullopt);
    run(0.5);
    inventory->equip(axe);
    frame();
    EXPECT_FALSE(player->Atual());
}

TEST_F(PersonagemTest, APortraitIsRoundCachedAndLeavesNoStage) {
    // No city is started here, so a camera found at the end would have been left behind by the
    // portrait.
    const Asset<Texture> portrait = RetratoDoPersonagem::De("Personagens/mandraka");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->image().at(0, 0).a, 0);
    const Color32 face = portrait->image().at(128, 128);
    EXPECT_TRUE(face.a == 255 && face.r > face.b) << "skin, and not the blue-grey backdrop";
    EXPECT_EQ(RetratoDoPersonagem::De("Personagens/mandraka"), portrait);
    EXPECT_FALSE(RetratoDoPersonagem::De("Personagens/ninguem"));
    EXPECT_FALSE(Find::first<Camera>(Inactive::Include));
}

} // namespace
