#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

/// A vehicle as the chase brain and its driver see one, moved by the test.
class VeiculoDeTeste : public Behaviour, public IVeiculoDoMotorista {
public:
    float Velocidade = 0;
    bool Chao = true;

    bool Ligado() const override { return true; }
    bool NoChao() const override { return Chao; }
    float VelocidadeFrente() const override { return Velocidade; }
    float FatorDeEsterco() const override { return 1; }
    float EstercoMaximo() const override { return 30; }
    float EntreEixos() const override { return 2.6f; }
    float MeiaLargura() const override { return 0.9f; }
    float FrenteZ() const override { return 2.2f; }
    float AderenciaLateral() const override { return 14; }
    void Comandar(float, float, float) override {}
};

class ChaseBrain : public GameTest {
protected:
    ChaseBrain() {
        startInEmptyCity();
        jogador = SceneObject::create("Jogador");
        jogador->setTag("Player");
    }

    /// With a siren of that volume, when given.
    Ref<PoliceChaseForKqoVehicleAI> unidade(Vec3 onde, float sirene = 0) const {
        const Ref<SceneObject> objeto = SceneObject::create("Unidade");
        objeto->transform()->setPosition(onde);
        objeto->add<RigidBody>()->setKinematic(true);
        objeto->add<VeiculoDeTeste>();
        Ref<SoundSource> fonte;
        if (sirene > 0) {
            fonte = objeto->add<SoundSource>();
            fonte->setVolume(sirene);
        }
        // Its siren is taken as it is created, the way a template brings it.
        objeto->setActive(false);
        const Ref<PoliceChaseForKqoVehicleAI> cerebro = objeto->add<PoliceChaseForKqoVehicleAI>();
        cerebro->ViaturaAudioSource = fonte;
        cerebro->PlayerToChase = jogador;
        objeto->setActive(true);
        return cerebro;
    }

    Ref<SceneObject> jogador;
};

TEST_F(ChaseBrain, TheSirenFadesInOverItsEntryWithAQuadraticRise) {
    const Ref<PoliceChaseForKqoVehicleAI> cerebro = unidade({0, 0, -40}, 0.8f);
    const Ref<SoundSource> sirene = cerebro->FonteDaSirene();
    cerebro->SireneClip = SoundClip::fromSamples("sirene", std::vector<float>(22050, 0.2f), 1, 22050);
    frame();
    cerebro->get<VeiculoDeTeste>()->Velocidade = 10;
    cerebro->Teleportar({0, 0, -60}, {}, {});
    const float fator = 0.8f * KelsaUI::ConfiguracoesAudio::FatorSirene();
    frame();
    EXPECT_NEAR(sirene->volume(), 0, 0.01f);
    EXPECT_TRUE(sirene->isPlaying());
    run(1.75);
    EXPECT_NEAR(sirene->volume(), 0.25f * fator, 0.02f);
    run(2);
    EXPECT_NEAR(sirene->volume(), fator, 1e-4f);
    EXPECT_EQ(sirene->maxDistance(), 110);
    EXPECT_NEAR(sirene->gainAtDistance(55), 8.f / 55, 0.01f);
    EXPECT_NEAR(sirene->gainAtDistance(110), 0, 0.01f);
}

} // namespace
} // namespace ZavivuvAzuv
