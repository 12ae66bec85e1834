/*
 * Checks the surrender pose: a hidden puppet plays the clip and the player's muscles are compared
 * with it, he is moved aside when a wall leaves no room to kneel, and a missing piece is answered
 * with a reason. The tests start the pose with Comecar, which returns an empty string on success,
 * and two of them end it with PararNo. The player stands on a flat floor, and his pose and place
 * are read afresh whenever they are needed.
 */
#include "game/police/PoseDeRendicao.h"

#include "content/player/Player.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/Muscles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/arrest/AnimacoesDaPrisao.h"
#include "support/GameTest.h"

namespace {

using namespace ZavivuvAzuv;
using KelsaPersonagem::JogadorAtivo;
using Situacao = PoseDeRendicao::Situacao;

// Sorts muscles by a case-sensitive search in their names. Fingers count as part of the arm; a
// muscle that matches no entry counts as legs or body.
bool DoBraco(int musculo) {
    const std::string_view nome = muscleName(musculo);
    for (const std::string_view parte : {"Arm", "Hand", "Shoulder", "Thumb", "Index", "Middle", "Ring", "Little"})
        if (nome.find(parte) != std::string_view::npos) return true;
    return false;
}

/// The player standing on a flat square, facing north.
class PoseDeRendicaoTest : public GameTest {
protected:
    // The floor box is 2 m high and centred at -1, so its top is at height 0. The second that
    // follows lets the player settle before a test measures him.
    PoseDeRendicaoTest() {
        startInEmptyCity([] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setSize({200, 2, 200});
            chao->transform()->setPosition({0, -1, 0});
            content::addPlayer(nullptr, {});
        });
        run(1);
    }

    static Ref<Animator> Animador() { return JogadorAtivo::AnimadorHumanoide(JogadorAtivo::Objeto().get()); }

    static HumanPose PoseDoJogador() {
        HumanPose pose;
        Animador()->poser().read(pose);
        return pose;
    }

    // Moves are measured on the motor's transform, found from the player's object upwards, because
    // that is the body that place() sets down.
    static Ref<Transform> Corpo() { return JogadorAtivo::Objeto()->getInParent<onfoot::CharacterMotor>()->transform(); }
};

// The clip's time is its own seconds of real time: a quarter-speed slow motion does not slow the surrender, and the
// pose at 0.6 s is the clip's at 0.6 s.
TEST_F(PoseDeRendicaoTest, TheSurrenderPlaysOnAHiddenPuppetInRealTimeAndOnABikeOnlyTheArmsFollowIt) {
    const Asset<AnimacoesDaPrisao> animacoes = AnimacoesDaPrisao::Carregar();
    ASSERT_TRUE(animacoes);
    // Set before the pose starts, so the whole surrender runs in slow motion. A clip on game time
    // would be only 0.15 s in after 0.6 s of real time, and the comparison below would show it.
    Time::setScale(0.25f);
    ASSERT_EQ(PoseDeRendicao::Comecar(JogadorAtivo::Objeto(), Situacao::Moto), "");
    const Ref<SceneObject> boneco = Find::byName("Boneco da rendicao");
    ASSERT_TRUE(boneco) << "the clips play on a copy of the puppet";
    // Inactive children are included, so a renderer left enabled under a switched-off object is
    // caught too.
    for (const Ref<Renderer>& desenho : boneco->getAllInChildren<Renderer>(Inactive::Include))
        EXPECT_FALSE(desenho->enabled());

    run(0.6);
    HumanPose clipe;
    const Asset<AnimationClip>& maos = animacoes->MaosParaCima;
    HumanPose doBoneco;
    boneco->getInChildren<Animator>(Inactive::Include)->poser().read(doBoneco);
    // The clip is sampled by fraction of its length, not by seconds, hence the division.
    maos->sample(0.6f / maos->length(), clipe);
    const HumanPose jogador = PoseDoJogador();
    int bracos = 0, outros = 0;
    for (int m = 0; m < kMuscleCount; ++m) {
        // Two comparisons in a chain: the puppet must match the clip within 0.03, and the player's
        // arms must match the puppet within 0.001.
        EXPECT_NEAR(doBoneco.muscles[size_t(m)], clipe.muscles[size_t(m)], 0.03f) << muscleName(m);
        if (DoBraco(m)) {
            ++bracos;
            EXPECT_NEAR(jogador.muscles[size_t(m)], doBoneco.muscles[size_t(m)], 1e-3f) << muscleName(m);
        } else if (std::abs(jogador.muscles[size_t(m)] - doBoneco.muscles[size_t(m)]) > 1e-3f) {
            // Other muscles may happen to agree with the puppet, so they are only counted when
            // they differ, and one is enough.
            ++outros;
        }
    }
    // Guards the check above: if the names stopped matching, no arm would be compared and the loop
    // would pass without testing anything.
    EXPECT_GT(bracos, 20);
    EXPECT_GT(outros, 0) << "on a bike his legs and body keep their own pose";

    PoseDeRendicao::PararNo(JogadorAtivo::Objeto().get());
    frame();
    EXPECT_FALSE(Find::byName("Boneco da rendicao")) << "the puppet goes with the pose";
    Time::setScale(1);
}

// On foot he kneels where he stands when there is room; with a wall right before him he moves aside first, never
// into it; boxed in all round he kneels where he is.
TEST_F(PoseDeRendicaoTest, OnFootHeFindsRoomToKneelAndNeverGoesIntoAWall) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<Vec3, Vec3>> paredes; // centre and size, from where he stands
        float deslocamento;                         // metres he is moved
    };
    // Offsets are from his centre. The single wall's near face is 0.75 - 0.1 = 0.65 m ahead, and
    // he is expected to move 0.6 m. The four walls of the last case have their faces 0.45 m away
    // on each side, which leaves nowhere to go, so he stays.
    const Caso casos[] = {
        {"rua aberta", {}, 0},
        {"parede a 0,3 m", {{{0, 1, 0.75f}, {6, 2, 0.2f}}}, 0.6f},
        {"encaixotado",
         {{{0, 1, 0.55f}, {4, 2, 0.2f}},
          {{0, 1, -0.55f}, {4, 2, 0.2f}},
          {{0.55f, 1, 0}, {0.2f, 2, 4}},
          {{-0.55f, 1, 0}, {0.2f, 2, 4}}},
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Puts him back at the start, since the case before may have moved him. The origin is read
        // two frames later, from where he really came to rest.
        JogadorAtivo::Objeto()->getInParent<onfoot::CharacterMotor>()->place({0, 0.05f, 0}, Quat::identity(),
                                                                             {.snap = true, .stopAbilities = true});
        frame(2);
        const Vec3 origem = Corpo()->position();
        std::vector<Ref<SceneObject>> paredes;
        for (const auto& [centro, tamanho] : caso.paredes) {
            const Ref<BoxCollider> parede = SceneObject::create("Parede")->add<BoxCollider>();
            parede->setSize(tamanho);
            parede->transform()->setPosition(origem + centro);
            paredes.push_back(parede->object());
        }
        // The new walls get a frame before the pose looks for room.
        frame();
        ASSERT_EQ(PoseDeRendicao::Comecar(JogadorAtivo::Objeto(), Situacao::APe), "");
        frame();
        const Vec3 agora = Corpo()->position();
        EXPECT_NEAR(distance(agora.flat(), origem.flat()), caso.deslocamento, 0.05f);
        // The wall is towards +z. Together with the distance above, this means that his 0.6 m must
        // go sideways or back.
        EXPECT_LT(agora.z, origem.z + 0.3f) << "never towards the wall";
        PoseDeRendicao::PararNo(JogadorAtivo::Objeto().get());
        for (const Ref<SceneObject>& parede : paredes) destroyNow(parede.get());
        frame();
    }
}

// Missing pieces only give the reason back: the arrest goes on without a pose.
TEST_F(PoseDeRendicaoTest, AMissingClipOrCharacterGivesItsReasonAndNoPuppet) {
    // Replaces the set of clips with one that holds only the raised hands and the puppet. Moto can
    // still play from it, while Carro finds its clip empty.
    Resources::define<AnimacoesDaPrisao>(std::string(AnimacoesDaPrisao::NoResources), [] {
        const auto animacoes = makeAsset<AnimacoesDaPrisao>();
        animacoes->MaosParaCima = Resources::load<AnimationClip>("ZavivuvAzuv/AnimacoesDaPrisao/MaosParaCima");
        animacoes->Boneco = Resources::loadTemplate("ZavivuvAzuv/AnimacoesDaPrisao/Boneco");
        return animacoes;
    });
    AnimacoesDaPrisao::Zerar();
    EXPECT_EQ(PoseDeRendicao::Comecar(JogadorAtivo::Objeto(), Situacao::Carro), "clipe da situacao Carro vazio");
    EXPECT_EQ(PoseDeRendicao::Comecar(nullptr, Situacao::Moto), "sem personagem");
    // Checked after both refusals, so neither may leave a puppet behind.
    EXPECT_FALSE(Find::byName("Boneco da rendicao"));
    EXPECT_EQ(PoseDeRendicao::Comecar(JogadorAtivo::Objeto(), Situacao::Moto), "");
    EXPECT_TRUE(Find::byName("Boneco da rendicao"));
}

} // namespace
