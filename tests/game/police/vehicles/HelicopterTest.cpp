/*
 * Flies the police helicopter over an empty city and checks its beam tables, approach, sight,
 * searchlight and departure. The fixture first builds a ground slab, a camera and, unless told
 * otherwise, the scene's helicopter; Criar then makes the police one from it, so that object has
 * to exist before the call. The tests steer the result by moving the player, pinning the hour and
 * writing its public fields. RadioDaPolicia is shared static state: the last known position goes
 * in through it and the tracking flag comes out.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/world/weather/SistemaClimatico.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

using Estado = HelicopteroDaPolicia::Estado;

/// The scene's helicopter as the sky builds it: a body with a collider, two rotors and a child without a mesh.
void HelicopteroDaCena() {
    const Ref<SceneObject> heli = SceneObject::create("Helicoptero");
    heli->transform()->setPosition({0, -200, 0});
    MeshRenderer::addTo(*heli, primitives::cube(), {});
    heli->add<BoxCollider>();
    const Ref<SceneObject> rotor = SceneObject::create("Helice Principal", heli.get());
    rotor->transform()->setLocalScale({10, 0.1f, 10});
    MeshRenderer::addTo(*rotor, primitives::cube(), {});
    const Ref<SceneObject> cauda = SceneObject::create("HeliceTraseira", heli.get());
    cauda->transform()->setLocalScale({0.1f, 2, 2});
    MeshRenderer::addTo(*cauda, primitives::cube(), {});
    // Has the same name as a child the copy must not have, so the test can tell that it was left
    // behind.
    SceneObject::create("Som", heli.get());
}

class Helicopter : public GameTest {
protected:
    // The flag is captured by value, so the scene builder does not depend on this parameter still
    // being alive when it runs.
    explicit Helicopter(bool comHelicoptero = true) {
        startInEmptyCity([comHelicoptero] {
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            // Centred half a metre down and one metre thick, so the top face lies at y = 0, the
            // height at which the searchlight's end is checked.
            chao->setCenter({0, -0.5f, 0});
            chao->setSize({2000, 1, 2000});
            const Ref<SceneObject> olho = SceneObject::create("Camera");
            olho->add<Camera>();
            olho->setTag("MainCamera");
            if (comHelicoptero) HelicopteroDaCena();
        });
        m_Jogador = SceneObject::create("Jogador")->transform();
        // Static, so a position left by an earlier test would otherwise decide where the next
        // helicopter comes from.
        RadioDaPolicia::PosicaoConhecida = Vec3();
    }

    Ref<Transform> m_Jogador;
};

TEST_F(Helicopter, MaskAndBeamTablesAreThoseOfTheSearchlight) {
    const Asset<Texture> cookie = HelicopteroDaPolicia::FazerCookie();
    ASSERT_EQ(cookie->width(), 256);
    const Image& imagem = cookie->image();
    EXPECT_EQ(imagem.at(128, 128).r, 255);
    EXPECT_EQ(imagem.at(128, 128).a, 255);
    // Whole to 0.27 of the half-size, gone from 0.3: pixel 128 + 34 is at 0.27, 128 + 38 at 0.30.
    EXPECT_EQ(imagem.at(128 + 33, 128).r, 255);
    // 39 / 128 is 0.305, just past the outer edge, while 33 / 128 above is 0.258, just inside the
    // whole part.
    EXPECT_EQ(imagem.at(128 + 39, 128).r, 0);
    EXPECT_EQ(imagem.at(0, 0).r, 0);
    EXPECT_FALSE(cookie->options().mipmaps);
    // Clamping repeats the border pixels outside the mask, and a repeating texture would show the
    // disc again beside itself.
    EXPECT_EQ(cookie->options().wrap, TextureWrap::Clamp);
    // The light narrows its cone to the mask's disc.
    Light luz;
    luz.cookie = cookie;
    EXPECT_NEAR(luz.cookieDisc().x, 0.27f, 0.01f);
    EXPECT_NEAR(luz.cookieDisc().y, 0.30f, 0.01f);

    const std::vector<uint32_t>& triangulos = HelicopteroDaPolicia::TriangulosDoFeixe();
    // Two cones of 10 bands by 48 segments, two triangles to a segment: 2 * 10 * 48 * 6 = 5760
    // indices.
    ASSERT_EQ(triangulos.size(), 5760u);
    EXPECT_EQ(std::vector<uint32_t>(triangulos.begin(), triangulos.begin() + 6),
              (std::vector<uint32_t>{0, 49, 1, 1, 49, 50}));
    EXPECT_EQ(*std::ranges::max_element(triangulos), 1077u);
    const std::vector<Vec2>& uv = HelicopteroDaPolicia::UVDoFeixe();
    // Each cone has 11 rings of 49 vertices, the last closing the seam with its own UV: 2 * 11 *
    // 49 = 1078. The second cone therefore starts at 539, and 539 + 490 + 48 is the last vertex,
    // 1077.
    ASSERT_EQ(uv.size(), 1078u);
    EXPECT_EQ(uv[539 + 10 * 49 + 48], Vec2(1, 1));
    // Vertex 49 opens the second ring, so x grows by a tenth per ring and y runs around the cone.
    EXPECT_EQ(uv[49], Vec2(0.1f, 0));
}

TEST_F(Helicopter, ComesFrom550mAsACopyThatOnlySees) {
    RadioDaPolicia::PosicaoConhecida = Vec3(10, 0, 20);
    const Ref<HelicopteroDaPolicia> heli = HelicopteroDaPolicia::Criar(m_Jogador);
    ASSERT_TRUE(heli);
    EXPECT_EQ(heli->object()->name(), "Helicoptero da Policia");
    EXPECT_EQ(heli->EstadoAtual(), Estado::Chegando);
    const Vec3 onde = heli->transform()->position();
    // Measured on the flat from the last known position (10, 20), not from the player, who is
    // still at the origin.
    EXPECT_NEAR(Vec2(onde.x - 10, onde.z - 20).length(), 550, 0.01f);
    EXPECT_NEAR(onde.y, 90, 0.01f);
    EXPECT_EQ(heli->Helices(), 2);
    EXPECT_FALSE(heli->transform()->find("Som"));
    EXPECT_TRUE(heli->transform()->find("Holofote"));
    // Inactive children are included, since a collider left enabled on one would come back to life
    // with its object.
    for (const Ref<Collider>& c : heli->object()->getAllInChildren<Collider>(Inactive::Include))
        EXPECT_FALSE(c->enabled());
    ASSERT_TRUE(heli->Spot());
    EXPECT_EQ(heli->Spot()->type, LightType::Spot);
    EXPECT_TRUE(heli->Spot()->cookie);
    EXPECT_TRUE(heli->Feixe());
    EXPECT_TRUE(heli->Brilho());
    EXPECT_TRUE(heli->Som());

    // It flies in and starts searching around the last known position, the player far beyond it, out of its sight
    // wherever it came from.
    const Vec3 longe = Vec3(10 - onde.x, 0, 20 - onde.z).normalized() * 700;
    // On the line from the starting point through the known position and 700 m past it, so the
    // player begins 550 + 700 = 1250 m from the helicopter.
    m_Jogador->setPosition(Vec3(10, 0, 20) + longe);
    ASSERT_TRUE(runUntil([&] { return heli->EstadoAtual() == Estado::Procurando; }, 40));
    EXPECT_LT(Vec2(heli->transform()->position().x - 10, heli->transform()->position().z - 20).length(), 56);
    // The floor works out at 33.6 - 1 = 32.6 m, so the descent from 90 m has to stop well above
    // the ground.
    EXPECT_GE(heli->transform()->position().y, 0.8f * 42 - 1);
}

TEST_F(Helicopter, SeesWithinItsRangeAndLosesHimTenSecondsLater) {
    const Ref<HelicopteroDaPolicia> heli = HelicopteroDaPolicia::Criar(m_Jogador);
    ASSERT_TRUE(heli);
    heli->AlcanceDeVisao = 200;
    // Frozen in place, so only the distance counts.
    heli->Aceleracao = 0;
    heli->transform()->setPosition({0, 60, 0});
    // Range counts on the flat: from 60 m up, the player at 199 m is really about 208 m away in a
    // straight line, yet has to be seen with a range of 200.
    m_Jogador->setPosition({201, 0, 0});
    run(0.5);
    EXPECT_FALSE(heli->VendoOAlvo()) << "201 m away";
    m_Jogador->setPosition({199, 0, 0});
    run(0.5);
    EXPECT_TRUE(heli->VendoOAlvo()) << "199 m away";
    EXPECT_EQ(heli->EstadoAtual(), Estado::Rastreando);
    // The radio's flag has to follow the state, both here and when the target is lost below.
    EXPECT_TRUE(*RadioDaPolicia::HelicopteroRastreando);
    EXPECT_TRUE(isNear(heli->Foco(), {199, 0, 0}));

    m_Jogador->setPosition({400, 0, 0});
    // Nine seconds stay inside the ten of grace, and the 1.5 that follow bring the total to 10.5,
    // just past them.
    run(9);
    EXPECT_EQ(heli->EstadoAtual(), Estado::Rastreando);
    EXPECT_TRUE(*RadioDaPolicia::HelicopteroRastreando);
    run(1.5);
    EXPECT_EQ(heli->EstadoAtual(), Estado::Procurando);
    EXPECT_FALSE(*RadioDaPolicia::HelicopteroRastreando);
}

TEST_F(Helicopter, TheSearchlightIsLitOnlyAtNight) {
    const Ref<HelicopteroDaPolicia> heli = HelicopteroDaPolicia::Criar(m_Jogador);
    ASSERT_TRUE(heli);
    EXPECT_EQ(heli->FatorDaLuz(0.03f), 0);
    // The ramp has to start gently: a straight one from 0.03 to 0.35 would already give about
    // 0.017 here.
    EXPECT_LE(heli->FatorDaLuz(0.0355f), 0.001f);
    EXPECT_GT(heli->FatorDaLuz(0.04f), 0.001f);
    EXPECT_EQ(heli->FatorDaLuz(0.35f), 1);

    KelsaClima::SistemaClimatico::FixarHora(12);
    run(1);
    EXPECT_FALSE(heli->Spot()->enabled());
    EXPECT_FALSE(heli->Feixe()->enabled());
    EXPECT_FALSE(heli->Brilho()->enabled());

    KelsaClima::SistemaClimatico::FixarHora(23);
    // Brought within about 14 m of the player on the flat, so that the lit beam has a target close
    // below it.
    heli->transform()->setPosition({0, 60, 0});
    m_Jogador->setPosition({10, 0, 10});
    run(1);
    ASSERT_TRUE(heli->Spot()->enabled());
    EXPECT_GT(heli->Spot()->intensity, 20);
    EXPECT_TRUE(heli->Feixe()->enabled());
    EXPECT_TRUE(heli->Brilho()->enabled());
    EXPECT_NEAR(heli->PontoDoHolofote().y, 0, 0.5f) << "the beam stops on the ground";
    // The beam's normals are its cones' own, as averaging its faces would give them but for the facets, whichever
    // way round the faces turn (the beam's shader sees either side alike).
    const MeshData& feixe = heli->Feixe()->mesh()->data();
    // A copy, because computeNormals overwrites the normals that are to be compared.
    MeshData mediado = feixe;
    mediado.computeNormals();
    ASSERT_EQ(feixe.normals.size(), mediado.normals.size());
    // Keeps the smallest cosine between the two sets, with the sign dropped; above 0.995 means no
    // normal is off by more than about 6 degrees.
    float pior = 1;
    for (size_t i = 0; i < feixe.normals.size(); ++i)
        pior = math::min(pior, math::abs(dot(feixe.normals[i], mediado.normals[i])));
    EXPECT_GT(pior, 0.995f);

    // Paused, it freezes: helicopter, rotors and light.
    const Vec3 antes = heli->transform()->position();
    const Quat rotor = heli->transform()->find("Helice Principal")->localRotation();
    Time::setScale(0);
    // Frames still run while game time stands still, so the exact comparisons below catch whatever
    // moves per frame instead of per second.
    frame(10);
    EXPECT_EQ(heli->transform()->position(), antes);
    EXPECT_EQ(heli->transform()->find("Helice Principal")->localRotation(), rotor);
    // Time has to run again, or the departure below would make no headway.
    Time::setScale(1);

    // Sent away, it puts out the light at once, climbs and is gone; the scene's helicopter flies again.
    heli->IrEmbora();
    EXPECT_EQ(heli->EstadoAtual(), Estado::IndoEmbora);
    // No frame has run since the call, so the light must go out inside IrEmbora itself and not in
    // a later update.
    EXPECT_FALSE(heli->Feixe()->enabled());
    EXPECT_EQ(heli->Spot()->intensity, 0);
    float maisBaixo = antes.y;
    ASSERT_TRUE(runUntil(
        [&] {
            // The reference turns empty once the helicopter is destroyed, and the last poll comes
            // after that, so the height may be read only while it is set.
            if (heli) maisBaixo = math::min(maisBaixo, heli->transform()->position().y);
            return !heli;
        },
        60));
    EXPECT_GT(maisBaixo, 30) << "it never comes down to the ground";
}

class HelicopterlessScene : public Helicopter {
protected:
    // Leaves the helicopter out of the scene but keeps the ground, camera and player, so its
    // absence is the one difference.
    HelicopterlessScene() : Helicopter(false) {}
};

TEST_F(HelicopterlessScene, WarnsOnceAndGoesWithout) {
    EXPECT_FALSE(HelicopteroDaPolicia::Criar(m_Jogador));
    EXPECT_FALSE(HelicopteroDaPolicia::Criar(m_Jogador));
    // One count for both calls: the second has to fail silently.
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem o objeto 'Helicoptero' na cena"), 1);
}

} // namespace
} // namespace ZavivuvAzuv
