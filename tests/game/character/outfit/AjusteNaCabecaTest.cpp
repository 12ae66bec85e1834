/*
 * Tests how AjusteNaCabeca fits helmet space to a character's head from the vertices of its
 * skinned meshes. Corpo builds a character whose skull and height are known numbers, MedirAgora
 * measures it afresh, and Origem carries the resulting head-bone pose back into root space, where
 * it can be compared with Ancora. Medir goes through a cache that lasts until NoBoot, so a test
 * that changes a mesh after calling it still gets the earlier answer. The last tests turn a fit
 * into local and world poses, try it on the real skins, and lay the helmet's and the character's
 * corrections over it.
 */
#include "support/GameTest.h"

#include "engine/animation/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/ChapeuDaSkin.h"

using namespace KelsaPersonagem;

namespace {

// The helpers are static and keep no state, so each call to Corpo gives a new character. They all
// carry the same skeleton and object names, "teste" and "Teste".
class AjusteNaCabecaTest : public GameTest {
protected:
    /// A standard skeleton with one skinned mesh: `cabeca` points on the head bone round the reference skull, and two
    /// points on the hips, at its crown and `altura` metres below, which give the body's height.
    static Ref<Animator> Corpo(int cabeca, float altura = 1.9f, const char* nome = "Corpo") {
        const Ref<SceneObject> pessoa = SceneObject::create("Teste");
        const auto esqueleto = makeAsset<HumanSkeleton>("teste", HumanShape::standard());
        esqueleto->createBones(*pessoa->transform());
        const Ref<Animator> anim = pessoa->add<Animator>();
        anim->setSkeleton(esqueleto);
        Pele(anim, cabeca, nome, altura);
        return anim;
    }

    // Adds one more skinned mesh under the character, bound to the same bones, and can be called
    // again to lay further meshes over the head. `inchar` adds metres to the skull's half width
    // and half depth, while its height stays the same. The name matters, since some names are left
    // out of the measurement.
    static Ref<SkinnedMeshRenderer> Pele(const Ref<Animator>& anim, int cabeca, const char* nome, float altura = 1.9f,
                                         float inchar = 0) {
        MeshData dados;
        const HumanShape forma = HumanShape::standard();
        for (int i = 0; i < cabeca; ++i) {
            // A spiral over an egg: 0.17 m wide, 0.22 deep, crown at 1.896.
            const float u = (i + 0.5f) / float(cabeca), a = i * 2.4f;
            // The square root crowds the points towards the crown: half of them lie above 1.68 +
            // 0.216 * 0.707, about 1.833 m. Each point also turns 2.4 radians on from the last,
            // which spreads even a few points round the skull.
            const float y = 1.68f + 0.216f * std::sqrt(u);
            // The radius follows an ellipse centred at 1.77 m with a half height of 0.126 m, so it
            // closes at 1.896. Rounding can push the value just below zero near the crown, and the
            // clamp keeps the square root from giving NaN.
            const float r = std::sqrt(std::max(0.f, 1 - math::square((y - 1.77f) / 0.126f)));
            dados.positions.push_back(
                {(0.085f + inchar) * r * std::sin(a), y, -0.002f + (0.108f + inchar) * r * std::cos(a)});
            dados.boneWeights.push_back({{uint8_t(indexOf(HumanBone::Head))}, {1, 0, 0, 0}});
        }
        // These two points follow the head's, at indices `cabeca` and `cabeca` + 1. They hang on
        // bone 0, so they stretch the body's height without counting as head points.
        for (const float y : {1.896f - altura, 1.896f}) {
            dados.positions.push_back({0, y, 0.3f});
            dados.boneWeights.push_back({{0}, {1, 0, 0, 0}});
        }
        // The bind pose is a plain translation back from each joint, so the vertex positions above
        // read directly as metres in the character's root space.
        for (int b = 0; b < kHumanBoneCount; ++b) dados.bindPoses.push_back(Mat4::translate(-forma.joints[size_t(b)]));
        const Ref<SkinnedMeshRenderer> pele = SceneObject::create(nome, anim->object())->add<SkinnedMeshRenderer>();
        pele->setMesh(Mesh::create(nome, std::move(dados)));
        std::vector<Ref<Transform>> ossos;
        for (int b = 0; b < kHumanBoneCount; ++b) ossos.push_back(anim->bone(humanBone(b)));
        pele->setBones(ossos);
        return pele;
    }

    /// Where helmet space's origin lands in the character's root space.
    static Vec3 Origem(const Ref<Animator>& anim, const AjusteNaCabeca::Ajuste& a) {
        // The fit is stored relative to the head bone, so it goes through that bone to the world
        // and back into the root. This makes the result independent of where the character stands.
        const Mat4 cabeca = anim->transform()->worldToLocal() * anim->bone(HumanBone::Head)->localToWorld();
        return (cabeca * Mat4::trs(a.Posicao, a.Rotacao, a.Escala)).position();
    }
};

// The middle of {3, 1, 2} is 2 only after sorting, and the caller's vector stays sorted
// afterwards. Peso gives the weight when the bone's flag is set, and zero for an unset flag or for
// index 2, which is past the end of the two flags.
TEST_F(AjusteNaCabecaTest, PercentileSortsInPlaceAndEmptyGivesZero) {
    std::vector<float> v{3, 1, 2};
    EXPECT_EQ(AjusteNaCabeca::Percentil(v, 0.5f), 2);
    EXPECT_EQ(v, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(AjusteNaCabeca::Percentil(v, 1), 3);
    std::vector<float> vazio;
    EXPECT_EQ(AjusteNaCabeca::Percentil(vazio, 0.5f), 0);
    EXPECT_EQ(AjusteNaCabeca::Peso({false, true}, 1, 0.7f), 0.7f);
    EXPECT_EQ(AjusteNaCabeca::Peso({false, true}, 0, 0.7f), 0);
    EXPECT_EQ(AjusteNaCabeca::Peso({false, true}, 2, 0.7f), 0);
}

TEST_F(AjusteNaCabecaTest, TheReferenceHeadPutsHelmetSpaceAtTheAnchor) {
    const Ref<Animator> anim = Corpo(400);
    const AjusteNaCabeca::Ajuste a = AjusteNaCabeca::MedirAgora(anim);
    ASSERT_TRUE(a.Medido);
    EXPECT_TRUE(isNear(a.Escala, Vec3::one(), 1e-4f));
    // The skull is sampled at 400 points rather than known exactly, so its origin is held to
    // within a centimetre of the anchor.
    EXPECT_TRUE(isNear(Origem(anim, a), AjusteNaCabeca::Ancora, 0.01f));
    // Names are the cache's: the character as the catalogue knows him.
    const AjusteNaCabeca::Ajuste medido = AjusteNaCabeca::Medir(anim);
    EXPECT_EQ(medido.Avatar, "teste");
    EXPECT_EQ(medido.Objeto, "Teste");
}

TEST_F(AjusteNaCabecaTest, TheHeadsDepthTakesTheNearerOfBackAndFrontOrNoneWhenTheyDisagree) {
    // The reference skull runs from about -0.110 to 0.106 in z. Shrunk by 0.02 and moved forward
    // 0.03 it runs from -0.060 to 0.116: the back is off by 0.050 and the front by 0.010, so the
    // front decides. Moved back it runs from -0.120 to 0.056 and the back decides. Swollen by
    // 0.03, the back asks for -0.030 and the front for +0.030, and opposite signs give no shift.
    struct Caso {
        float inchar, avanco, z;
    };
    // A big skull sticks out both ways; a small one moved forward is fitted by its forehead, moved back by its nape.
    for (const Caso c : {Caso{0.03f, 0, 0}, {-0.02f, 0.03f, 0.006f}, {-0.02f, -0.03f, -0.014f}}) {
        const Ref<SceneObject> pessoa = SceneObject::create("Teste");
        const auto esqueleto = makeAsset<HumanSkeleton>("teste", HumanShape::standard());
        esqueleto->createBones(*pessoa->transform());
        const Ref<Animator> anim = pessoa->add<Animator>();
        anim->setSkeleton(esqueleto);
        MeshData& dados = Pele(anim, 300, "Corpo", 1.9f, c.inchar)->mesh()->edit();
        // Moves the 300 head points and leaves the two hip points after them in place, so the
        // measured height does not change.
        for (int i = 0; i < 300; ++i) dados.positions[size_t(i)].z += c.avanco;
        const AjusteNaCabeca::Ajuste a = AjusteNaCabeca::MedirAgora(anim);
        ASSERT_TRUE(a.Medido);
        EXPECT_NEAR(Origem(anim, a).z, c.z, c.z == 0 ? 1e-5f : 0.006f) << c.inchar << " " << c.avanco;
    }
}

// Also covers a null character, which gives an unmeasured fit.
TEST_F(AjusteNaCabecaTest, ThirtyHeadPointsAreEnoughAndTwentyNineAreNot) {
    EXPECT_FALSE(AjusteNaCabeca::MedirAgora(Corpo(29)).Medido);
    EXPECT_TRUE(AjusteNaCabeca::MedirAgora(Corpo(30)).Medido);
    EXPECT_FALSE(AjusteNaCabeca::Medir(nullptr).Medido);
}

TEST_F(AjusteNaCabecaTest, TheBodysHeightScalesTheFitWithinLimits) {
    struct Caso {
        float altura, escala;
    };
    // The scale is the height over 1.9 m, held between 0.8 and 1.25. So 2.09 gives 1.1, while 2.5
    // would give 1.32 and stops at 1.25, and 1.0 would give 0.53 and stops at 0.8.
    for (const Caso c : {Caso{2.09f, 1.1f}, {2.5f, 1.25f}, {1.0f, 0.8f}, {1.9f, 1.0f}}) {
        const AjusteNaCabeca::Ajuste a = AjusteNaCabeca::MedirAgora(Corpo(200, c.altura));
        ASSERT_TRUE(a.Medido);
        EXPECT_NEAR(a.Escala.y, c.escala, 1e-4f) << c.altura;
    }
    // Only the head's own vertices when they span 0.3 m or less: no scale.
    const Ref<Animator> so = Corpo(200, 1.9f);
    Ref<SkinnedMeshRenderer> pele = so->getInChildren<SkinnedMeshRenderer>();
    MeshData& dados = pele->mesh()->edit();
    // Cuts off the two hip points, leaving a span of about 0.2 m. Taken as a height, that would
    // fall to the 0.8 limit instead of 1. Positions and weights are parallel arrays, so both are
    // cut to the same length.
    dados.positions.resize(200);
    dados.boneWeights.resize(200);
    EXPECT_NEAR(AjusteNaCabeca::MedirAgora(so).Escala.y, 1.0f, 1e-4f);
}

TEST_F(AjusteNaCabecaTest, TheBalaclavaTheSkinsHatAndOutfitPiecesLeaveTheFitAloneAndUnreadableMeshesAreSkipped) {
    const Ref<Animator> anim = Corpo(300);
    const Vec3 antes = Origem(anim, AjusteNaCabeca::MedirAgora(anim));
    // Swollen copies over the head, named as the worn balaclava and the skin's own hat are.
    Pele(anim, 300, "Balaclava (vestida)", 1.9f, 0.03f)->transform()->setLocalPosition({0, 0.05f, 0});
    Pele(anim, 300, ChapeuDaSkin::NomeDoObjeto, 1.9f, 0.02f)->transform()->setLocalPosition({0, 0.03f, 0.04f});
    EXPECT_TRUE(isNear(Origem(anim, AjusteNaCabeca::MedirAgora(anim)), antes, 1e-5f));

    const Ref<Animator> fechado = Corpo(300);
    // This is the character's one mesh, so once its vertices cannot be read there is nothing to
    // measure, and the fit comes back unmeasured.
    fechado->getInChildren<SkinnedMeshRenderer>()->mesh()->releaseVerticesOnUpload();
    EXPECT_FALSE(AjusteNaCabeca::MedirAgora(fechado).Medido);
}

TEST_F(AjusteNaCabecaTest, AHeadIsMeasuredOnceARunEvenWhenItFailed) {
    // Twenty points are under the minimum of thirty, so the first answer is a failure, and it is
    // kept like any other.
    const Ref<Animator> anim = Corpo(20);
    EXPECT_FALSE(AjusteNaCabeca::Medir(anim).Medido);
    // More head points now: the cached answer stands until the game starts again.
    Pele(anim, 300, "Outra");
    EXPECT_FALSE(AjusteNaCabeca::Medir(anim).Medido);
    AjusteNaCabeca::NoBoot();
    EXPECT_TRUE(AjusteNaCabeca::Medir(anim).Medido);
}

TEST_F(AjusteNaCabecaTest, WithoutPartsTheLocalPoseIsTheFitAndTheWorldPoseFollowsTheHead) {
    const Ref<Animator> anim = Corpo(300);
    // Moved before measuring: the fit must not take in the character's place in the world, which
    // PoseNoMundo adds back at the end.
    anim->transform()->setPosition({5, 0, 2});
    const AjusteNaCabeca::Ajuste a = AjusteNaCabeca::Medir(anim);
    Vec3 p, e;
    Quat r;
    AjusteNaCabeca::PoseLocal(a, nullptr, p, r, e);
    EXPECT_TRUE(isNear(p, a.Posicao, 1e-6f));
    EXPECT_TRUE(isNear(e, a.Escala, 1e-6f));
    AjusteNaCabeca::PoseNoMundo(anim, p, r, e);
    EXPECT_TRUE(isNear(p, AjusteNaCabeca::Ancora + Vec3(5, 0, 2), 0.01f));

    // An unmeasured head: a little above and in front of the head bone, as the body turns.
    const Ref<Animator> careca = Corpo(5);
    // Both characters here have the same names, yet the first is posed by its fit and this one,
    // with five head points, by the fallback.
    AjusteNaCabeca::PoseNoMundo(careca, p, r, e);
    EXPECT_TRUE(isNear(p, careca->bone(HumanBone::Head)->position() + Vec3(0, 0.09f, 0.015f)));
    EXPECT_TRUE(isNear(e, Vec3::one()));
}

TEST_F(AjusteNaCabecaTest, EverySkinIsMeasuredWithHelmetSpaceOverItsHead) {
    for (const char* skin : {"kelsa", "base", "drake", "mandraka", "skinframengo", "vozozurovo", "Entregador",
                             "eletricista", "LenhadorFinal", "FazendeiroEntregador"}) {
        // Cloned at the origin without a turn, so root space and world space agree, and Origem can
        // be compared with the head bone's world position.
        const Ref<SceneObject> corpo =
            clone(Resources::loadTemplate(std::string("Personagens/") + skin), Vec3(), Quat());
        const Ref<Animator> anim = corpo->get<Animator>();
        const AjusteNaCabeca::Ajuste a = AjusteNaCabeca::Medir(anim);
        ASSERT_TRUE(a.Medido) << skin;
        const Vec3 cabeca = anim->bone(HumanBone::Head)->position();
        const Vec3 origem = Origem(anim, a);
        // Centred, and between the eyes and the crown of that head.
        EXPECT_NEAR(origem.x, 0, 0.01f) << skin;
        EXPECT_GT(origem.y, cabeca.y + 0.06f) << skin;
        EXPECT_LT(origem.y, cabeca.y + 0.2f) << skin;
        EXPECT_NEAR(origem.z, cabeca.z, 0.05f) << skin;
        // These bounds are tighter than the 0.8 and 1.25 limits, so a skin whose height ran into a
        // limit would fail here.
        EXPECT_GT(a.Escala.x, 0.85f) << skin;
        EXPECT_LT(a.Escala.x, 1.15f) << skin;
    }
}

} // namespace

namespace {

TEST_F(AjusteNaCabecaTest, TheLinerAndTheCharactersOwnCorrectionGoOverTheFit) {
    const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Carregar()->Achar("LS2");
    ASSERT_TRUE(modelo);
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(*modelo, nullptr);
    const AjusteDaSkin* dele = modelo->AjusteNaSkin("drake", "drake");
    ASSERT_TRUE(dele);
    AjusteNaCabeca::Ajuste a;
    a.Medido = true;
    a.Posicao = {0, 0.1f, 0};
    // With a quarter turn and a scale of 2, a correction added without being turned or scaled by
    // the fit would land elsewhere. An identity fit would hide that.
    a.Rotacao = Quat::angleAxis(90, Vec3::up());
    a.Escala = {2, 2, 2};
    Vec3 p, e;
    Quat r;
    a.Avatar = "ninguem";
    AjusteNaCabeca::PoseLocal(a, pecas.get(), p, r, e);
    const Vec3 d = pecas->DeslocamentoDaCorrecao();
    // The liner's offset is given in helmet space: it is doubled by the fit's scale, turned by its
    // rotation, and then added to its position.
    EXPECT_TRUE(isNear(p, a.Posicao + a.Rotacao * (d * 2), 1e-5f));
    EXPECT_TRUE(isNear(e, pecas->EscalaDaCorrecao() * 2, 1e-5f));
    // The avatar's name alone picks up the character's own correction; Objeto is still unset. Its
    // offset joins the liner's before the scale and the turn.
    a.Avatar = "drake";
    AjusteNaCabeca::PoseLocal(a, pecas.get(), p, r, e);
    EXPECT_TRUE(isNear(p, a.Posicao + a.Rotacao * ((d + dele->Deslocamento) * 2), 1e-5f));
    // A character scale of zero or less stands for none given, and counts as 1.
    EXPECT_TRUE(isNear(e, pecas->EscalaDaCorrecao() * 2 * (dele->Escala > 0 ? dele->Escala : 1), 1e-5f));
    EXPECT_EQ(r, a.Rotacao);
}

} // namespace
