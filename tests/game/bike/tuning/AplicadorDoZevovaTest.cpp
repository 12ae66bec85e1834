/*
 * Follows the module from purchase to removal on a spawned bike, together with the exhaust effects
 * it brings. A purchase goes through the wallet and the module's service, and the tests read the
 * results where they land: the setting and rpm limit on the limiter, the acceleration on the bike
 * controller, the exhaust object under the limiter's `ponteira`. A second test repeats the pairing
 * after a restart with nobody on the bike. The last one drives the exhaust directly, without a
 * purchase, and counts voices, particles and queued flames.
 */
#include "game/bike/tuning/AplicadorDoZevova.h"

#include "engine/audio/SoundClip.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/EscapeDoZevova.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/RemapDaMoto.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaZevova;
using Brivo_Pro::BrivoBikeController;
using KelsaBikeIntegration::CorteDeGiro;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::RemapDaMoto;
using KelsaEconomia::Carteira;

/// The town's Vevir as the garage spawns it, and the module's service in the city.
class AplicadorDoZevovaTest : public GameTest {
protected:
    Ref<LqmBikeDriveSource> ponte;
    Ref<CorteDeGiro> corte;

    // The garage id is set before the first frame, and the two components are taken from the bike
    // only after two frames have run. One more frame passes before the test body starts.
    void SetUp() override {
        startInEmptyCity();
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get());
        moto->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
        frame(2);
        ponte = moto->get<LqmBikeDriveSource>();
        corte = moto->get<CorteDeGiro>();
        frame();
    }

    // Searches anew on each call, so the same helper shows the exhaust arriving and leaving. Null
    // means nothing under `ponteira` has that name.
    Ref<EscapeDoZevova> Escape() const {
        const Ref<Transform> achado = corte->ponteira->find(EscapeDoZevova::k_Nome);
        return achado ? achado->get<EscapeDoZevova>() : nullptr;
    }
};

// Buying hands the setting and the exhaust to the limiter and the map's power to the bike; taking it out gives the
// bike back as it came.
TEST_F(AplicadorDoZevovaTest, TheModuleReachesTheLimiterAndTheBikeUntilItIsTakenOut) {
    ASSERT_TRUE(AplicadorDoZevova::s_Instancia) << "made on entering the city";
    const Ref<BrivoBikeController> moto = ponte->get<BrivoBikeController>();
    // Read before the purchase, because the later accelerations are checked as multiples of it.
    const float fabrica = RemapDaMoto::Fabrica(moto).Aceleracao;
    EXPECT_FALSE(corte->ComZevova());
    EXPECT_FALSE(Escape());

    // The purchase is paid from the wallet, so exactly the price is credited first.
    Carteira::Creditar(ModuloZevova::PrecoEmCentavos, "teste", KelsaEconomia::TipoDeLancamento::Gorjeta);
    std::string erro;
    ASSERT_TRUE(ModuloZevova::Comprar(ponte, erro)) << erro;
    EXPECT_EQ(corte->AjusteDoZevova(), ModuloZevova::Config(ModuloZevova::Id(ponte)));
    ASSERT_TRUE(Escape());
    EXPECT_EQ(Escape()->Fontes().size(), 3u);
    EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, fabrica * 1.05f) << "the sport map";
    EXPECT_EQ(corte->Limite(), ModuloZevova::Config(ModuloZevova::Id(ponte))->RpmDoCorte);

    // The new map's factor applies to the factory value, not to the current one: 1.05 and then
    // 0.95 piled up would give 0.9975 of it.
    ModuloZevova::Alterar(ponte, [](ConfigDoZevova& c) { c.Mapa = 0; });
    EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, fabrica * 0.95f);

    ModuloZevova::Remover(ponte);
    frame();
    EXPECT_FALSE(corte->ComZevova());
    EXPECT_FALSE(Escape());
    EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, fabrica);
}

// After a restart nothing is paired: on foot, the search of the garage finds the bike that carries the module, within
// a second, and hands it its setting again.
TEST_F(AplicadorDoZevovaTest, OnFootTheGarageBikeWithTheModuleIsFoundAgain) {
    Carteira::Creditar(ModuloZevova::PrecoEmCentavos, "teste", KelsaEconomia::TipoDeLancamento::Gorjeta);
    std::string erro;
    ASSERT_TRUE(ModuloZevova::Comprar(ponte, erro)) << erro;
    restartGame();
    startInEmptyCity();
    const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get());
    moto->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
    frame(2);
    // Both references still point at the bike from before the restart, so they are taken again
    // from the new one.
    ponte = moto->get<LqmBikeDriveSource>();
    corte = moto->get<CorteDeGiro>();
    ASSERT_TRUE(AplicadorDoZevova::s_Instancia) << "made on entering the city";
    // Shows that the spawn alone does not pair the bike, so the wait below really measures the
    // search. Its 1.1 s leave a tenth over the promised second.
    EXPECT_FALSE(corte->ComZevova());
    ASSERT_TRUE(runUntil([&] { return corte->ComZevova(); }, 1.1));
    EXPECT_EQ(ModuloZevova::Pareada(), ponte);
    EXPECT_TRUE(ModuloZevova::AppDisponivel());
    EXPECT_TRUE(Escape());
}

// Three voices at the most, the newest never cut; four flames wait, the fifth is dropped; the flame's count follows
// its strength.
TEST_F(AplicadorDoZevovaTest, TheExhaustKeepsItsVoicesQueueAndCaps) {
    const Ref<EscapeDoZevova> escape = EscapeDoZevova::Garantir(corte);
    ASSERT_TRUE(escape);
    EXPECT_EQ(EscapeDoZevova::Garantir(corte), escape) << "made once";
    ASSERT_TRUE(escape->Chama()) << "the particle shader exists";
    EXPECT_EQ(escape->Clarao()->maxParticles, 4);
    EXPECT_EQ(escape->Chama()->maxParticles, 40);
    EXPECT_EQ(escape->ChamaAzul()->maxParticles, 40);
    EXPECT_EQ(escape->Fumaca()->maxParticles, 12);

    // One second of sound, and no frame runs between the shots, so none can end by itself: the
    // fourth has to take over one of the three voices.
    const Asset<SoundClip> clipe = SoundClip::fromSamples("pop", std::vector<float>(48000, 0.1f), 1, 48000);
    for (int i = 0; i < 4; ++i) escape->Estourar(clipe, 1, 1, 0, 0, 0);
    int tocando = 0;
    for (const Ref<SoundSource>& fonte : escape->Fontes()) tocando += fonte->isPlaying();
    EXPECT_EQ(tocando, 3);

    struct Caso {
        float fogo, azul;
        int laranja, azuis, fumaca;
    };
    // Fire 0.02 still gives three flames but no smoke, while 0.4 gives three flames and one puff;
    // blue 0.5 adds two blue flames beside the orange ones.
    for (const Caso& caso : {Caso{1.5f, 0, 10, 0, 1}, Caso{0.02f, 0, 3, 0, 0}, Caso{0.4f, 0.5f, 3, 2, 1}}) {
        // Cleared before each shot, so that the counts belong to that shot alone.
        for (const auto& p : {escape->Clarao(), escape->Chama(), escape->ChamaAzul(), escape->Fumaca()}) p->clear();
        escape->Estourar(nullptr, 1, 1, caso.fogo, 0, caso.azul);
        EXPECT_EQ(escape->Chama()->particleCount(), caso.laranja) << caso.fogo;
        EXPECT_EQ(escape->ChamaAzul()->particleCount(), caso.azuis) << caso.fogo;
        EXPECT_EQ(escape->Fumaca()->particleCount(), caso.fumaca) << caso.fogo;
        EXPECT_EQ(escape->Clarao()->particleCount(), 1);
    }

    escape->Chama()->clear();
    // The fifth argument delays the flame. At 0.2 s nothing is emitted yet and the shots wait in
    // the queue; the 0.3 s run below outlasts the delay and empties it.
    for (int i = 0; i < 5; ++i) escape->Estourar(nullptr, 1, 1, 1, 0.2f, 0);
    EXPECT_EQ(escape->ChamasPendentes(), 4);
    EXPECT_EQ(escape->Chama()->particleCount(), 0);
    run(0.3);
    EXPECT_EQ(escape->ChamasPendentes(), 0);
    EXPECT_GT(escape->Chama()->particleCount(), 0);

    // A stray object of that name is replaced by a working one.
    EscapeDoZevova::Remover(corte);
    // Lets the removal finish before a bare object takes the same name.
    frame();
    SceneObject::create(std::string(EscapeDoZevova::k_Nome), corte->ponteira.get());
    EXPECT_TRUE(EscapeDoZevova::Garantir(corte)->Chama());
}

} // namespace
