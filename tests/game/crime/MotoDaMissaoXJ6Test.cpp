/*
 * Checks when a mission bike refuses its rider and which reason it gives. The answer combines the
 * marker's two flags with the register of stolen bikes, and being on the bench outranks both ways
 * of opening it.
 */
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace {

using KelsaXJ6::MotoDaMissaoXJ6;

using MotoDaMissaoXJ6Test = GameTest;

TEST_F(MotoDaMissaoXJ6Test, ALockedMissionBikeKeepsHimOffByAnyOfItsPartsUntilTheTOpensIt) {
    startInEmptyCity();
    const Ref<SceneObject> moto = SceneObject::create("Roubada_XRE");
    const Ref<SceneObject> roda = SceneObject::create("Roda", moto.get());
    const Ref<MotoDaMissaoXJ6> marca = moto->add<MotoDaMissaoXJ6>();
    const Ref<SceneObject> outra = SceneObject::create("Vevir");

    EXPECT_TRUE(MotoDaMissaoXJ6::Bloqueia(moto));
    // The wheel carries no marker of its own, so the answer has to come from its parent.
    EXPECT_TRUE(MotoDaMissaoXJ6::Bloqueia(roda));
    EXPECT_EQ(MotoDaMissaoXJ6::Motivo(roda), "MOTO TRANCADA: USE O T");
    EXPECT_FALSE(MotoDaMissaoXJ6::Bloqueia(outra));
    EXPECT_FALSE(MotoDaMissaoXJ6::Bloqueia(nullptr));

    marca->Liberada = true;
    EXPECT_FALSE(MotoDaMissaoXJ6::Bloqueia(roda));
    // On the bench it stays put, opened or not.
    marca->EmDesmanche = true;
    EXPECT_TRUE(MotoDaMissaoXJ6::Bloqueia(roda));
    EXPECT_EQ(MotoDaMissaoXJ6::Motivo(moto), "MOTO NO DESMANCHE: NÃO DÁ PARA MONTAR");
}

TEST_F(MotoDaMissaoXJ6Test, ABikeHeGotAwayWithIsHisToRideThoughItsLockWasReset) {
    startInEmptyCity();
    const Ref<SceneObject> moto = SceneObject::create("Roubada_Tiger");
    // The register knows bikes by id, so this has to match the one passed to Furtar.
    moto->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Roubada_Tiger";
    const Ref<MotoDaMissaoXJ6> marca = moto->add<MotoDaMissaoXJ6>();
    EXPECT_TRUE(MotoDaMissaoXJ6::Bloqueia(moto));
    KelsaXJ6::RegistroDaXJ6::Furtar("Roubada_Tiger");
    // Liberada was not set here; the register's entry alone lets him ride.
    EXPECT_FALSE(MotoDaMissaoXJ6::Bloqueia(moto));
    marca->EmDesmanche = true;
    EXPECT_TRUE(MotoDaMissaoXJ6::Bloqueia(moto));
}

} // namespace
