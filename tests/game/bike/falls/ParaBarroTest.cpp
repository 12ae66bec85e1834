/*
 * Tests a fender that takes damage, loses pieces at set thresholds, bends at its tip, scrapes the
 * ground and drops its plate. Most tests build one from a plain box and change its fields on the
 * template, before the clone comes alive, because some values are read at that moment. They then
 * set height or damage by hand and run a few frames for the effects to follow. The last tests
 * check the angle calculations, the contact data stored in the real bike templates, and the pool
 * that reuses sets of splinters.
 */
#include "support/GameTest.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/falls/PoolDeLascas.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace {

using KelsaBikeIntegration::ParaBarroDanificavel;
using KelsaBikeIntegration::PoolDeLascas;

class ParaBarroTest : public GameTest {
protected:
    /// A fender alone, a plain box, with no bike around it; `antes` sets it up before it comes alive.
    static Ref<ParaBarroDanificavel> Sozinho(
        const std::function<void(ParaBarroDanificavel&)>& antes = [](ParaBarroDanificavel&) {},
        Asset<Material> material = Material::lit("plastico", Color::white())) {
        // The changes in `antes` go into the template, so the clone wakes with them already in
        // place. It starts 5 m up, clear of the ground until a test lowers it.
        const Ref<SceneObject> modelo = Resources::buildTemplate([&] {
            const Ref<SceneObject> objeto = SceneObject::create("para-barro");
            MeshRenderer::addTo(*objeto, content::toMesh(content::box({0.1f, 0.02f, 0.3f})), {material});
            antes(*objeto->add<ParaBarroDanificavel>());
            return objeto;
        });
        return clone(modelo.get(), Vec3::up() * 5, Quat::identity())->get<ParaBarroDanificavel>();
    }

    /// The fender alone with its tip at its origin, carrying a plate.
    static Ref<ParaBarroDanificavel> ComPlaca() {
        return Sozinho([](ParaBarroDanificavel& p) {
            // With the tip at the origin, the object's height is also the tip's height above the
            // ground.
            p.pontaNoObjeto = {};
            const Ref<SceneObject> placa = SceneObject::create("placa", p.object().get());
            MeshRenderer::addTo(*placa, content::toMesh(content::box({0.18f, 0.15f, 0.005f})),
                                {Material::lit("placa", Color::white())});
            placa->add<KelsaBikeIntegration::PlacaDoParaBarro>();
        });
    }

    /// Ground whose top is at y = 0.
    static void Chao() {
        // A box 1 m high centred at y = -0.5 has its top at 0.
        const Ref<SceneObject> chao = SceneObject::create("Chao");
        chao->add<BoxCollider>()->setSize({20, 1, 20});
        chao->transform()->setPosition({0, -0.5f, 0});
    }
};

TEST_F(ParaBarroTest, QuebrasSeguemOsLimiares) {
    const Ref<ParaBarroDanificavel> pb = Sozinho();
    // The first threshold is 0.2 and the other six share the remaining 0.8 evenly: 0.8 / 6 =
    // 0.1333 a step, so the second is 0.3333 and the last exactly 1.
    const std::array<float, 7> limiares{0.2f, 0.33333f, 0.46667f, 0.6f, 0.73333f, 0.86667f, 1.0f};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(pb->LimiarDaQuebra(k), limiares[size_t(k)], 1e-4f) << k;

    // A jump past several thresholds breaks once, and the next addition breaks again.
    pb->SomarDano(0.5f);
    // 0.5 lies past three thresholds (0.2, 0.3333, 0.4667), yet one call gives one break. The cut
    // follows the breaks, not the damage: 1/7.
    EXPECT_EQ(pb->Quebras(), 1);
    EXPECT_NEAR(pb->Corte(), 1.0f / 7, 1e-5f);
    pb->SomarDano(0.0001f);
    EXPECT_EQ(pb->Quebras(), 2);
    // Adding nothing still makes the check, which brings the third break that was due. The next
    // call finds 0.6 still ahead and changes nothing.
    pb->SomarDano(0);
    EXPECT_EQ(pb->Quebras(), 3);
    pb->SomarDano(0);
    EXPECT_EQ(pb->Quebras(), 3);

    // Setting the damage to 0 also takes back the breaks and the cut.
    pb->DefinirDano(0);
    EXPECT_EQ(pb->Quebras(), 0);
    EXPECT_EQ(pb->Corte(), 0);
    EXPECT_FALSE(pb->PrecisaDeConserto());

    // The test break adds just what the next threshold needs, until none is left.
    for (int k = 1; k <= 7; ++k) {
        pb->TestarQuebra();
        EXPECT_EQ(pb->Quebras(), k);
        // Each step ends 0.001 past its threshold, 0.201 for the first; the seventh would give
        // 1.001 and is held at 1.
        EXPECT_NEAR(pb->Dano(), math::min(limiares[size_t(k - 1)] + 0.001f, 1.0f), 1e-4f) << k;
    }
    pb->TestarQuebra();
    EXPECT_EQ(takeLog(LogLevel::Warning, "ja quebrou tudo"), 1);
}

TEST_F(ParaBarroTest, DanoDoModeloEUmaSoQuebra) {
    // Damage already in the model is caught up at once on waking: all three breaks that 0.5 is
    // due, not one per call.
    EXPECT_EQ(Sozinho([](ParaBarroDanificavel& pb) { pb.dano = 0.5f; })->Quebras(), 3);
    EXPECT_NEAR(Sozinho([](ParaBarroDanificavel& pb) { pb.dano = 0.5f; })->Corte(), 3.0f / 7, 1e-5f);
    // With a single break the threshold stays at 0.2, so 0.19 is short of it and 0.20 reaches it.
    // That one break cuts everything, 1/1.
    const Ref<ParaBarroDanificavel> uma = Sozinho([](ParaBarroDanificavel& pb) { pb.numeroDeQuebras = 1; });
    uma->SomarDano(0.19f);
    EXPECT_EQ(uma->Quebras(), 0);
    uma->SomarDano(0.01f);
    EXPECT_EQ(uma->Quebras(), 1);
    EXPECT_EQ(uma->Corte(), 1);
}

TEST_F(ParaBarroTest, DobraAPontaEmArco) {
    const Ref<ParaBarroDanificavel> pb =
        Sozinho([](ParaBarroDanificavel& p) { p.pontaNoObjeto = p.eixoDaPonta.normalized() * p.fimDaPonta; });
    const Vec3 fim = pb->pontaNoObjeto;
    EXPECT_TRUE(isNear(pb->Deformar(fim, 0), fim)) << "no damage, no pressure";

    pb->DefinirDano(1);
    const Vec3 A = pb->eixoDaPonta.normalized();
    // The part of the bend direction that runs along the axis is taken out, so D is square to A
    // and the two can measure an angle.
    const Vec3 D = (pb->direcaoDaDobra - A * dot(pb->direcaoDaDobra, A)).normalized();
    // 1.2 tip lengths back from the end is 0.2 before the tip begins, where even full damage moves
    // nothing.
    const Vec3 antes = fim - A * (pb->fimDaPonta - pb->inicioDaPonta) * 1.2f;
    EXPECT_TRUE(isNear(pb->Deformar(antes, 0), antes)) << "before the tip";

    // The end turns by 0.9 radians on an arc as long as the tip: its chord leans 0.45 radians toward D.
    const Vec3 inicio = fim - A * (pb->fimDaPonta - pb->inicioDaPonta);
    const Vec3 corda = pb->Deformar(fim, 0) - inicio;
    // The chord of an arc leans by half the angle the arc turns.
    EXPECT_NEAR(std::atan2(dot(corda, D), dot(corda, A)), 0.45f, 1e-3f);
    const float L = pb->fimDaPonta - pb->inicioDaPonta;
    // An arc of length L turning 0.9 radians has radius L / 0.9, and its chord is twice the radius
    // times sin 0.45, about 0.967 L. The tip bends without getting longer.
    EXPECT_NEAR(corda.length(), 2 * L / 0.9f * std::sin(0.45f), 1e-4f);
    // Pressure bends it further, with the series and the closed form meeting smoothly.
    EXPECT_GT(dot(pb->Deformar(fim, 1) - inicio, D), dot(corda, D));
}

TEST_F(ParaBarroTest, SemMotoEncostaPelaFolga) {
    Chao();
    const Ref<ParaBarroDanificavel> pb = Sozinho([](ParaBarroDanificavel& p) { p.pontaNoObjeto = {}; });
    frame();
    // 2 cm above the ground is clear, 5 mm already counts as touching but without pressure, 3 cm
    // deep gives half pressure and 10 cm full.
    for (const auto& [altura, encosta, pressao] :
         {std::tuple{0.02f, false, 0.0f}, {0.005f, true, 0.0f}, {-0.03f, true, 0.5f}, {-0.1f, true, 1.0f}}) {
        pb->transform()->setPosition({0, altura, 0});
        // The check is called by hand so that contact can be read at once; the pressure only
        // approaches its value over the following frames.
        pb->Checar(0.05f);
        EXPECT_EQ(pb->Raspando(), encosta) << altura;
        frame(8);
        EXPECT_NEAR(pb->Pressao(), pressao, 0.02f) << altura;
    }
}

TEST_F(ParaBarroTest, APlacaCaiNaPrimeiraRaspadaEVoltaNoConserto) {
    Chao();
    const Ref<ParaBarroDanificavel> pb = ComPlaca();
    const Ref<KelsaBikeIntegration::PlacaDoParaBarro> placa =
        pb->getInChildren<KelsaBikeIntegration::PlacaDoParaBarro>();
    const Ref<MeshRenderer> desenho = placa->get<MeshRenderer>();
    // High above the ground the plate stays on and no copy exists yet.
    frame(3);
    EXPECT_TRUE(desenho->enabled());
    EXPECT_FALSE(placa->Copia());

    // A touch of the road with no damage yet is enough.
    pb->transform()->setPosition({0, -0.01f, 0});
    frame(6);
    EXPECT_EQ(pb->Dano(), 0);
    EXPECT_TRUE(pb->PecaPresaCaiu);
    // The plate itself is only hidden; what falls is a separate copy, so a repair can show the
    // plate again while the copy still lies there.
    EXPECT_FALSE(desenho->enabled());
    const Ref<SceneObject> copia = placa->Copia();
    ASSERT_TRUE(copia);
    EXPECT_TRUE(copia->activeSelf());
    // A lost plate calls for repair even though the damage is 0.
    EXPECT_TRUE(pb->PrecisaDeConserto());

    // Lifted clear before the repair, or the next touch of the ground would knock the plate off
    // again.
    pb->transform()->setPosition({0, 1, 0});
    frame(6);
    pb->Reparar();
    frame(2);
    EXPECT_TRUE(desenho->enabled());
    EXPECT_FALSE(pb->PrecisaDeConserto());
    run(7);
    EXPECT_FALSE(copia->activeSelf()) << "the fallen copy goes after its life";
    pb->transform()->setPosition({0, -0.01f, 0});
    frame(6);
    // The expired copy was switched off, not destroyed, and serves again for the next fall.
    EXPECT_EQ(placa->Copia(), copia) << "the same copy falls again";
    EXPECT_TRUE(copia->activeSelf());
}

TEST_F(ParaBarroTest, UmaBatidaQueDanificaDerrubaAPlacaAntesDaRaspada) {
    // A knock at the wheelie's ceiling damages the fender in a frame where no scrape check has run: the plate that
    // flies then is fallen for good, not only hidden while the damage lasts.
    const Ref<ParaBarroDanificavel> pb = ComPlaca();
    const Ref<KelsaBikeIntegration::PlacaDoParaBarro> placa =
        pb->getInChildren<KelsaBikeIntegration::PlacaDoParaBarro>();
    const Ref<MeshRenderer> desenho = placa->get<MeshRenderer>();
    pb->transform()->setPosition({0, 5, 0});
    frame(3);
    ASSERT_TRUE(desenho->enabled());

    // Written straight into the field, so no call that adds damage runs and the plate has to
    // notice the value by itself in the next frame.
    pb->dano = 0.003f;
    frame();
    EXPECT_FALSE(pb->Raspando());
    EXPECT_TRUE(pb->PecaPresaCaiu);
    EXPECT_FALSE(desenho->enabled());
    ASSERT_TRUE(placa->Copia());
    EXPECT_TRUE(placa->Copia()->activeSelf());

    // Damage back at 0 is not a repair: the plate stays off until Reparar is called.
    pb->dano = 0;
    frame(2);
    EXPECT_FALSE(desenho->enabled()) << "only a repair puts it back";
    pb->Reparar();
    frame(2);
    EXPECT_TRUE(desenho->enabled());
}

TEST_F(ParaBarroTest, SoTransparenteNaoDanifica) {
    Asset<Material> vidro = Material::lit("vidro", Color::white());
    vidro->makeTransparent();
    const Ref<ParaBarroDanificavel> pb = Sozinho([](ParaBarroDanificavel&) {}, vidro);
    // With no opaque material there is nothing to damage, so the fender warns once and switches
    // itself off.
    EXPECT_EQ(takeLog(LogLevel::Warning, "nenhum material opaco em 'para-barro'"), 1);
    EXPECT_FALSE(pb->enabled());
}

TEST_F(ParaBarroTest, AnguloDeContatoEPuxadaComum) {
    const float R = 0.3f;
    // Points are measured from the axle and the ground lies at y = -R. This one is at -0.35, below
    // -0.3, so no turn is needed.
    EXPECT_EQ(ParaBarroDanificavel::AnguloDeContato({0, -0.35f, -0.2f}, R), 0) << "already on the ground";
    // It lies only 0.14 from the axle, less than the radius, so no turn can bring it to the ground
    // and the answer is infinity.
    EXPECT_TRUE(std::isinf(ParaBarroDanificavel::AnguloDeContato({0, 0.1f, -0.1f}, R))) << "inside the wheel";
    // A point straight behind the axle at twice the radius touches when it has turned 30 degrees down.
    EXPECT_NEAR(ParaBarroDanificavel::AnguloDeContato({0, 0, -0.6f}, R), 30, 1e-3f);

    // The result stays between 104 and 125: ceilings of 70 and 72 both give the lower limit, and
    // 200 and infinity both give the upper one.
    for (const auto& [teto, batida] : {std::pair{70.0f, 104.0f},
                                       {72.0f, 104.0f},
                                       {76.0f, 106.5f},
                                       {90.0f, 117.0f},
                                       {102.5f, 124.25f},
                                       {200.0f, 125.0f},
                                       {math::kInfinity, 125.0f}})
        EXPECT_NEAR(ParaBarroDanificavel::BatidaDaPuxadaComum(teto), batida, 1e-4f) << teto;
    // NaN compares false with everything, so it needs a defined result of its own, the lower
    // limit.
    EXPECT_EQ(ParaBarroDanificavel::BatidaDaPuxadaComum(math::kNaN), 104);
}

TEST_F(ParaBarroTest, AMotoTrazOParaBarroMedido) {
    for (const char* id : {"Vevir", "XRE", "s1000rr"}) {
        const Ref<SceneObject> moto = Resources::loadTemplate(std::string("Veiculos/") + id);
        // The template is read without cloning it, so inactive objects have to be included in the
        // search.
        const Ref<ParaBarroDanificavel> pb = moto->getInChildren<ParaBarroDanificavel>(Inactive::Include);
        ASSERT_TRUE(pb) << id;
        const auto& c = *moto->get<Brivo_Pro::BrivoBikeController>();
        // The fender has to touch before the wheelie reaches its crash angle, or it would never
        // scrape.
        EXPECT_GT(pb->anguloDoResto, 40) << id;
        EXPECT_LT(pb->anguloDoResto, c.bikeWheelie.crashAngle) << id;
        ASSERT_TRUE(pb->carenagem) << id;
        EXPECT_EQ(pb->carenagem->object()->name(), "rabeta") << id;
        ASSERT_FALSE(pb->contatosDaCarenagem.empty()) << id;
        // Each entry holds a contact point in x, y, z and its angle in w, from the fairing's first
        // contact up to the measured maximum.
        EXPECT_FLOAT_EQ(pb->contatosDaCarenagem.front().w, pb->anguloDaCarenagem) << id;
        EXPECT_LE(pb->contatosDaCarenagem.back().w, pb->MaximoDaCarenagemMedido(c) + 0.01f) << id;

        // What the template stores is what a fresh measurement finds.
        const std::vector<Vec4> denovo = ParaBarroDanificavel::TabelaDaCarenagem(
            *pb->carenagem, *c.bikeReferences.WheelieTransform,
            c.bikeReferences.WheelieTransform->inverseTransformPoint(ParaBarroDanificavel::EixoTraseiro(c, false)),
            c.bikeGeometry.RearWheelRadius, pb->anguloDaCarenagem, pb->MaximoDaCarenagemMedido(c));
        // The sizes have to match before the loop below indexes both tables together.
        ASSERT_EQ(denovo.size(), pb->contatosDaCarenagem.size()) << id;
        for (size_t i = 0; i < denovo.size(); ++i)
            EXPECT_TRUE(isNear(denovo[i].xyz(), pb->contatosDaCarenagem[i].xyz(), 1e-5f)) << id << " " << i;
    }
}

TEST_F(ParaBarroTest, LascasReusamOJogoMaisVelho) {
    std::vector<Asset<Mesh>> malhas;
    const Ref<SceneObject> modelo = KelsaBikeIntegration::LascasDoParaBarro::CriarModelo(
        Material::lit("plastico", Color::white()), {0.5f, 0.5f}, 2, malhas);
    ASSERT_EQ(malhas.size(), 3U);
    for (const Asset<Mesh>& malha : malhas) {
        // Side walls face away from the middle whatever the order of the outline.
        const MeshData& d = malha->data();
        Vec3 meio;
        for (const Vec3 p : d.positions) meio += p;
        meio = meio / float(d.positions.size());
        // Only normals that lean sideways belong to the walls; top and bottom faces are skipped.
        for (size_t v = 0; v < d.positions.size(); ++v)
            if (math::abs(d.normals[v].y) < 0.5f) {
                EXPECT_GT(dot(d.positions[v] - meio, d.normals[v]), 0);
            }
    }

    // Room for two sets that live 4 s each. The first two drops, at times 0 and 1, end at 4 and 5,
    // so the third, at time 2, takes over set 0 and moves its end to 6.
    PoolDeLascas pool(*modelo, 2, 4, 2, 1, "teste");
    pool.Soltar({0, 1, 0}, {}, {}, Vec3::right(), Vec3::up(), Vec3::back(), {}, 0, nullptr);
    pool.Soltar({5, 1, 0}, {}, {}, Vec3::right(), Vec3::up(), Vec3::back(), {}, 1, nullptr);
    pool.Soltar({9, 1, 0}, {}, {}, Vec3::right(), Vec3::up(), Vec3::back(), {}, 2, nullptr);
    EXPECT_EQ(pool.Ativos(), 2);
    EXPECT_TRUE(isNear(pool.Jogos()[0].Raiz->transform()->position(), {9, 1, 0})) << "the first to end went again";
    EXPECT_FLOAT_EQ(pool.Jogos()[0].Fim, 6);

    // Set 1 ends at 5. With 0.15 s to go its pieces are at half size, which fits shrinking over
    // the last 0.3 s.
    pool.Atualizar(5 - 0.15f);
    EXPECT_TRUE(isNear(pool.Jogos()[1].Corpos[0]->transform()->localScale(), Vec3::one() * 0.5f));
    pool.Atualizar(5);
    // The end time itself already counts as over, so set 1 goes at exactly 5 while set 0 stays
    // until 6.
    EXPECT_FALSE(pool.Jogos()[1].Raiz->activeSelf());
    EXPECT_EQ(pool.Ativos(), 1);
    pool.Destruir();
}

} // namespace
