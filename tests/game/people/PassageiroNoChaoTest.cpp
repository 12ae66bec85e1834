#include "game/character/JogadorAtivo.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorGraph.h"
#include "game/bike/rider/RidingYard.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace {

using KelsaUber::ClipesDoPassageiro;
using KelsaUber::GarupaDaMoto;
using KelsaUber::PassageiroDeMoto;
using Modo = PassageiroDeMoto::Modo;

/// The riding yard with the player on the bike and a passenger of one of our skins on its pillion, who falls with the
/// player's own fall and get-up clips, or puts his hand down on the ground.
class PassageiroNoChaoTest : public RidingYard {
protected:
    Ref<PassageiroDeMoto> sentado() {
        auto clipes = std::make_shared<ClipesDoPassageiro>();
        const auto clipe = [](const char* nome) {
            return Resources::load<AnimationClip>(std::string("Clips/") + nome);
        };
        clipes->Parado = clipe("Idle1");
        clipes->Andando = clipe("Walk");
        clipes->Sentado = clipe("BikeRide");
        clipes->Subir = clipe("BikeEnter");
        clipes->SubirDireita = clipe("BikeEnterMirror");
        const Ref<Animator> doJogador = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(player->object().get());
        if (doJogador && doJogador->graph())
            for (const auto& c : doJogador->graph()->clips()) {
                if (c && c->name() == "AS_Fall_Down") clipes->Queda = c;
                if (c && c->name() == "AS_Fall_GetUp") clipes->Levantar = c;
            }
        EXPECT_TRUE(clipes->Queda && clipes->Levantar) << "the player's fall clips";

        getOn(-1);
        const Ref<SceneObject> raiz = SceneObject::create("Passageiro (drake)");
        const Ref<SceneObject> corpo = clone(Resources::loadTemplate("Personagens/drake"), Vec3(), Quat());
        corpo->transform()->setParent(raiz->transform(), Keep::Local);
        const Ref<PassageiroDeMoto> p = raiz->add<PassageiroDeMoto>();
        p->m_Clipes = clipes;
        p->m_Modelo = corpo;
        p->m_Skin = "drake";
        EXPECT_TRUE(p->Montar());
        EXPECT_TRUE(p->SentarNaGarupaNaHora(GarupaDaMoto::De(bike)));
        run(1);
        return p;
    }

    /// Frames until he stands again, noting the lowest hip, the time lying and the modes in their order.
    void cair(const Ref<PassageiroDeMoto>& p, const std::function<void()>& aCadaQuadro = {}) {
        p->Cair();
        ASSERT_EQ(p->Atual(), Modo::Caindo);
        modos.assign(1, Modo::Caindo);
        const bool ficou = runUntil(
            [&] {
                if (p->Atual() != modos.back()) modos.push_back(p->Atual());
                if (p->Atual() == Modo::Caido) deitado += Time::delta();
                if (p->NaQueda()) quadrilMaisBaixo = std::min(quadrilMaisBaixo, p->m_Quadril->position().y);
                if (aCadaQuadro && p->NaQueda()) aCadaQuadro();
                return p->Atual() == Modo::Parado;
            },
            8);
        ASSERT_TRUE(ficou) << "he stands again";
    }

    std::vector<Modo> modos;
    float deitado = 0;
    float quadrilMaisBaixo = math::kInfinity;
};

TEST_F(PassageiroNoChaoTest, ThrownOffHeFliesBackLiesBreathingAndGetsUpBesideTheBike) {
    const Ref<PassageiroDeMoto> p = sentado();
    ASSERT_EQ(p->Atual(), Modo::Sentado);
    const Vec3 banco = p->m_Quadril->position();
    cair(p);
    EXPECT_EQ(modos, (std::vector<Modo>{Modo::Caindo, Modo::Caido, Modo::Levantando, Modo::Parado}));
    EXPECT_NEAR(deitado, PassageiroDeMoto::k_TempoDeitado, 0.05f);
    EXPECT_GT(quadrilMaisBaixo, 0.02f) << "never under the ground";
    EXPECT_TRUE(p->Caiu());
    EXPECT_FALSE(p->NaGarupa());
    // Standing on the ground, behind where he sat and within a few steps of it.
    const Vec3 pe = p->transform()->position();
    EXPECT_NEAR(pe.y, 0, 0.05f);
    EXPECT_LT(distance(pe.flat(), banco.flat()), 3.5f);
    EXPECT_LT(bike->LevelFrame()->inverseTransformPoint(pe).z, 0.3f);
    EXPECT_TRUE(p->OssosDoPilotoCaido().empty()) << "forgotten once he stands";
}

// The fall clip's flight is root motion, which his animator leaves off: he must carry it himself, scaled by the speed.
TEST_F(PassageiroNoChaoTest, HeIsThrownBackAndToOneSideTheFartherTheFasterTheBikeWent) {
    const Ref<PassageiroDeMoto> p = sentado();
    ASSERT_EQ(p->Atual(), Modo::Sentado);
    const Ref<Transform> quadro = bike->LevelFrame();
    const Vec3 banco = quadro->inverseTransformPoint(p->m_Quadril->position());
    struct Caso {
        float velocidade, atrasAoMenos, atrasAoMais;
    };
    // 45 % of the clip's way at a walking pace, all of it from 14 m/s.
    for (const Caso caso : {Caso{0, 0.45f, 1.1f}, Caso{14, 1.05f, 2.2f}}) {
        SCOPED_TRACE(caso.velocidade);
        if (!p->NaGarupa()) {
            p->EsquecerAGarupa();
            ASSERT_TRUE(p->SentarNaGarupaNaHora(GarupaDaMoto::De(bike)));
            run(1);
        }
        p->m_VelDaMotoAntes = quadro->forward() * caso.velocidade;
        Vec3 deitado{};
        cair(p, [&] {
            if (p->Atual() == Modo::Caido) deitado = quadro->inverseTransformPoint(p->m_Quadril->position());
        });
        const Vec3 voo = deitado - banco;
        EXPECT_GT(-voo.z, caso.atrasAoMenos) << "behind where he sat";
        EXPECT_LT(-voo.z, caso.atrasAoMais);
        EXPECT_GT(std::abs(voo.x), 0.25f * -voo.z) << "and off to one side";
    }
}

// Out of a looped wheelie the rider is thrown back past the pillion, and may lie where the passenger lands.
TEST_F(PassageiroNoChaoTest, ThrownOffTogetherTheyLieApartWithNoLimbOverTheRider) {
    park("XRE");
    const Ref<PassageiroDeMoto> p = sentado();
    launch(2.8f);
    // The loop-out of a wheelie pinned past the crash angle; the fender, which would end it its own way, stands aside.
    if (const auto fender = controller().getInChildren<KelsaBikeIntegration::ParaBarroDanificavel>())
        fender->setEnabled(false);
    for (int i = 0; i < 600 && !p->NaQueda(); ++i) {
        controller().externalWheelieMin = controller().externalWheelieLimit = 120;
        controller().wheelieAngularVelocity = 0;
        const Ref<RigidBody> corpo = bike->get<RigidBody>();
        corpo->setVelocity(bike->BikeFlatForward() * 2.8f + Vec3::up() * corpo->velocity().y);
        frame();
    }
    ASSERT_TRUE(p->NaQueda());
    using enum HumanBone;
    using Trecho = std::pair<HumanBone, HumanBone>;
    const Trecho dele[] = {{Hips, Chest},
                           {Chest, Head},
                           {LeftUpperLeg, LeftLowerLeg},
                           {LeftLowerLeg, LeftFoot},
                           {RightUpperLeg, RightLowerLeg},
                           {RightLowerLeg, RightFoot},
                           {LeftUpperArm, LeftLowerArm},
                           {LeftLowerArm, LeftHand},
                           {RightUpperArm, RightLowerArm},
                           {RightLowerArm, RightHand}};
    const Trecho doPiloto[] = {{Hips, Chest},
                               {Chest, Head},
                               {LeftUpperLeg, LeftLowerLeg},
                               {LeftLowerLeg, LeftFoot},
                               {RightUpperLeg, RightLowerLeg},
                               {RightLowerLeg, RightFoot}};
    // In plan, between the axes of two limbs, which lie on the ground side by side at best.
    const auto distancia = [](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        a = a.flat(), b = b.flat(), c = c.flat(), d = d.flat();
        const auto lado = [](Vec3 o, Vec3 u, Vec3 v) { return (u.x - o.x) * (v.z - o.z) - (u.z - o.z) * (v.x - o.x); };
        if ((lado(a, b, c) > 0) != (lado(a, b, d) > 0) && (lado(c, d, a) > 0) != (lado(c, d, b) > 0)) return 0.0f;
        return std::min({PassageiroDeMoto::DistanciaAoSegmento(a, c, d), PassageiroDeMoto::DistanciaAoSegmento(b, c, d),
                         PassageiroDeMoto::DistanciaAoSegmento(c, a, b),
                         PassageiroDeMoto::DistanciaAoSegmento(d, a, b)});
    };
    const Ref<Animator> ele = p->Animador();
    // Where the rider's loop-out throws him in town: the passenger's hips 0.6 m from his, across his legs.
    ASSERT_TRUE(runUntil([&] { return p->Atual() == Modo::Caido; }, 3));
    const Vec3 quadril = ele->bone(Hips)->position();
    const Vec3 afastado = (quadril - at(Hips)).flat();
    p->transform()->setPosition(p->transform()->position() + afastado.normalized() * 0.6f - afastado);
    run(0.5);
    float perto = math::kInfinity;
    ASSERT_TRUE(runUntil(
        [&] {
            float agora = math::kInfinity;
            if (p->Atual() == Modo::Caido)
                for (const auto& [a, b] : dele)
                    for (const auto& [c, d] : doPiloto)
                        agora = std::min(agora,
                                         distancia(ele->bone(a)->position(), ele->bone(b)->position(), at(c), at(d)));
            perto = std::min(perto, agora);
            return p->Atual() == Modo::Levantando;
        },
        4));
    EXPECT_GT(perto, 0.15f) << "no limb of his lies over the rider's";
}

TEST_F(PassageiroNoChaoTest, AWallBehindShortensTheFlightAndKeepsHisBodyOutOfIt) {
    const Ref<PassageiroDeMoto> p = sentado();
    // A wall 0.6 m behind his hips, across the whole yard.
    const float face = p->m_Quadril->position().z - 0.6f;
    addBlock({0, 1.5f, face - 0.25f}, {12, 3, 0.5f});
    frame();
    float maisAtras = math::kInfinity;
    cair(p, [&] {
        for (const Ref<Transform>& osso : {p->m_Quadril, p->m_Cabeca, p->m_Peito})
            if (osso) maisAtras = std::min(maisAtras, osso->position().z);
    });
    EXPECT_GT(maisAtras, face + 0.05f) << "hips, chest and head stay out of the wall";
    EXPECT_GT(p->transform()->position().z, face);
}

// The trick reaches the pillion only through the partner: the test hands the catalogue's default
// hand-on-the-road values over each frame, on top of the pose the pass gave him.
TEST_F(PassageiroNoChaoTest, InAHighWheelieHisLeftHandGoesDownFlatOnTheAsphaltAndComesBackWhenItEnds) {
    const Ref<PassageiroDeMoto> p = sentado();
    KelsaBikeIntegration::ManobraDeMoto manobra;
    manobra.MaoEsquerda.Trajetoria = KelsaBikeIntegration::TrajetoriaDoMembro::RasparMaoNoChao;
    holdWheelie(78, 6, 1);
    const auto passo = [&](bool saindo) {
        holdWheelie(78, 6, kFrame);
        Quat nivel;
        ASSERT_TRUE(KelsaBikeIntegration::ManobrasDaMoto::NivelDaMoto(bike, nivel));
        p->m_Manobra = &manobra;
        p->m_ManobraSaindo = saindo;
        p->TroncoDaRaspada(kFrame, nivel, 1);
        p->PrepararOsDedos();
        p->OssosDoPiloto();
        p->m_RaspaRaspando = false;
        p->MaoNoAsfaltoDoGarupa(kFrame, &manobra.MaoEsquerda, 1, nivel);
    };
    float menorFolga = math::kInfinity;
    for (int i = 0; i < 90; ++i) {
        passo(false);
        if (i > 30) menorFolga = std::min(menorFolga, p->m_RaspaFolgaDaMao);
    }
    EXPECT_TRUE(p->m_RaspaChaoValido);
    EXPECT_NEAR(p->m_RaspaDescida, 1, 0.01f);
    EXPECT_GE(p->m_RaspaLado, PassageiroDeMoto::k_LadoMinimoDaRaspada - 0.5f) << "leaned over to reach the road";
    EXPECT_LE(p->m_RaspaLado, PassageiroDeMoto::k_LadoMaximoDaRaspada + 0.5f);
    EXPECT_TRUE(p->m_RaspaRaspando) << "clearance " << p->m_RaspaFolgaDaMao << ", lean " << p->m_RaspaLado;
    EXPECT_GT(menorFolga, -0.005f) << "the fingers stay above the surface";
    // Scraping at 6 m/s, the bike is told where to spray dust.
    const Ref<KelsaBikeIntegration::ManobrasDaMoto> manobras = KelsaBikeIntegration::ManobrasDaMoto::Instancia();
    ASSERT_TRUE(manobras && manobras->EstadoDe(bike));
    EXPECT_GE(manobras->EstadoDe(bike)->QuadroDaRaspadaDoGarupa, Time::frameCount() - 1);

    for (int i = 0; i < 90; ++i) passo(true);
    EXPECT_LT(p->m_RaspaDescida, 0.01f);
    EXPECT_FALSE(p->m_RaspaRaspando);
}

TEST_F(PassageiroNoChaoTest, SeatedHeLeansInUnderBrakingRisesWithAWheelieAndNeverEntersTheRider) {
    const Ref<PassageiroDeMoto> p = sentado();
    run(1);
    const float repouso = p->m_Inclina;
    // Closest his chest and head come to the rider's spine, from hips to neck.
    float perto = math::kInfinity;
    const auto medir = [&] {
        const Vec3 quadril = at(HumanBone::Hips), pescoco = at(HumanBone::Neck);
        for (const Ref<Transform>& osso : {p->m_PeitoAlto ? p->m_PeitoAlto : p->m_Peito, p->m_Cabeca})
            perto = std::min(perto, PassageiroDeMoto::DistanciaAoSegmento(osso->position(), quadril, pescoco));
    };

    launch(10);
    run(0.5);
    hold(Key::S);
    float freando = repouso;
    for (int i = 0; i < int(0.6 / kFrame); ++i) {
        frame();
        medir();
        freando = std::max(freando, p->m_Inclina);
    }
    hold(Key::S, false);
    EXPECT_GT(freando, repouso + 2) << "leans forward under braking";

    holdWheelie(30, 6, 1.5);
    medir();
    EXPECT_GT(p->m_Inclina, repouso + 5) << "a wheelie of 30 degrees asks 7.5 more";
    EXPECT_EQ(p->Atual(), Modo::Sentado);
    EXPECT_GT(perto, 0.2f) << "his chest and head stay out of the rider";
}

} // namespace
