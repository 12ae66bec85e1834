/*
 * Plays a lock-picking game in which a needle turns round a dial and a tap near the mark is a hit.
 * Six hits open the lock; three misses, or an empty clock in a timed go, break it. The tests move
 * time by hand through Avancar: PorAgulha turns a wanted angle into a time step, and Esperar lets
 * the lock-out pass before the next tap. Angles are in degrees, and speed is in degrees per
 * second.
 */
#include "game/crime/roubo/DesafioDaMicha.h"

#include <gtest/gtest.h>

namespace {

using KelsaXJ6::DesafioDaMicha;
using Toque = DesafioDaMicha::Toque;

/// Runs the needle on its own way round until it stands `graus` past the mark (negative: short of it).
void PorAgulha(DesafioDaMicha& d, float graus) {
    // Turning the negative way from 50 to a mark at 200, the difference of 150 becomes a path of
    // -150, which wraps to 210: down past 0 and on to 200.
    const float destino = d.Alvo() + d.Sentido() * graus;
    float caminho = d.Sentido() * (destino - d.Angulo());
    // One fmod keeps the sign of a negative path, so a turn is added and the remainder taken
    // again, which leaves 0 up to but not including 360.
    caminho = std::fmod(std::fmod(caminho, 360.0f) + 360.0f, 360.0f);
    if (caminho > 0) d.Avancar(caminho / d.Velocidade());
}

/// Lets the lock-out after a tap run out without moving the needle far.
void Esperar(DesafioDaMicha& d) {
    // The extra millisecond keeps rounding from leaving the tap just inside the lock-out.
    d.Avancar(DesafioDaMicha::k_Trava + 0.001f);
}

TEST(DesafioDaMichaTest, SixHitsOpenTheLockWithTheNeedleTurningBackFasterAndTheWindowNarrowing) {
    DesafioDaMicha d(7, false);
    for (int i = 0; i < 6; ++i) {
        // Speed climbs from 145 to 210 at the sixth try while the window shrinks from 34 to 26.5,
        // and each hit reverses the needle.
        EXPECT_FLOAT_EQ(d.Velocidade(), 145 + 13 * i);
        EXPECT_FLOAT_EQ(d.Janela(), 34 - 1.5f * i);
        EXPECT_EQ(d.Sentido(), i % 2 == 0 ? 1 : -1);
        const float antes = d.Alvo();
        PorAgulha(d, 0);
        EXPECT_TRUE(d.NaFaixa());
        ASSERT_EQ(d.Clicar(), Toque::Acerto);
        EXPECT_EQ(d.UltimaFolga(), 0);
        if (i < 5) {
            // The next mark lies 100 to 250 degrees ahead of the needle, the positive way round.
            const float adiante = std::fmod(d.Alvo() - d.Angulo() + 360, 360.0f);
            EXPECT_GE(adiante, 100 - 1e-3f);
            EXPECT_LT(adiante, 250 + 1e-3f);
            EXPECT_NE(d.Alvo(), antes);
        } else {
            EXPECT_EQ(d.Alvo(), antes) << "the sixth hit draws no new mark";
        }
        Esperar(d);
    }
    EXPECT_TRUE(d.Abriu());
    EXPECT_TRUE(d.Terminou());
    EXPECT_FALSE(d.Quebrou());
    // The last hit still counts towards the speed: 145 + 13 * 6.
    EXPECT_FLOAT_EQ(d.Velocidade(), 223);
    // Open, the needle stops and taps are ignored.
    const float agulha = d.Angulo();
    d.Avancar(1);
    EXPECT_EQ(d.Angulo(), agulha);
    EXPECT_EQ(d.Clicar(), Toque::Nada);
    EXPECT_EQ(d.Acertos(), 6);
}

TEST(DesafioDaMichaTest, TheBandForgivesATouchLateAfterTheMarkButNotOneAsEarlyBeforeIt) {
    struct Caso {
        const char* nome;
        int acertos; // hits made first, to test both ways round
        float graus; // past the mark in the needle's direction
        Toque esperado;
    };
    // Half the window plus 3 degrees on either side; the far side also gets the distance turned in
    // 0.12 s. The first band therefore runs from -20 to 37.4, and the second from -19.25 to 38.21.
    const float borda0 = 34 / 2.0f + 3; // 20
    const float atraso0 = 145 * 0.12f;  // 17.4
    const float borda1 = 32.5f / 2 + 3;
    const float atraso1 = 158 * 0.12f;
    // The cases stand 0.01 to 0.1 degrees off an edge, enough to keep float rounding from deciding
    // them.
    const Caso casos[] = {
        {"just inside the near edge", 0, -borda0 + 0.01f, Toque::Acerto},
        {"just outside the near edge", 0, -borda0 - 0.05f, Toque::Erro},
        {"early by the touch delay is still a miss", 0, -borda0 - atraso0 + 0.05f, Toque::Erro},
        {"late by the touch delay", 0, borda0 + atraso0 - 0.05f, Toque::Acerto},
        {"later than the touch delay", 0, borda0 + atraso0 + 0.1f, Toque::Erro},
        {"late, the other way round", 1, borda1 + atraso1 - 0.05f, Toque::Acerto},
        {"early, the other way round", 1, -borda1 - 0.05f, Toque::Erro},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        DesafioDaMicha d(3, false);
        // One hit first reverses the needle, so the late side of the mark is then the other one.
        for (int i = 0; i < caso.acertos; ++i) {
            PorAgulha(d, 0);
            ASSERT_EQ(d.Clicar(), Toque::Acerto);
            Esperar(d);
        }
        PorAgulha(d, caso.graus);
        EXPECT_EQ(d.Clicar(), caso.esperado);
        if (caso.esperado == Toque::Erro) {
            EXPECT_GT(d.UltimaFolga(), 0);
            EXPECT_EQ(d.Erros(), 1);
        } else {
            EXPECT_EQ(d.UltimaFolga(), 0);
        }
    }
}

TEST(DesafioDaMichaTest, ATapWithinTheLockOutIsIgnoredAndThreeMissesJamTheLock) {
    DesafioDaMicha d(11, false);
    // The band ends 37.4 degrees past the mark at the starting speed, so 120 is a sure miss.
    PorAgulha(d, 120);
    ASSERT_EQ(d.Clicar(), Toque::Erro);
    d.Avancar(0.1f);
    EXPECT_EQ(d.Clicar(), Toque::Nada) << "0.23 s after a tap nothing counts";
    EXPECT_EQ(d.Erros(), 1);
    for (int i = 0; i < 2; ++i) {
        Esperar(d);
        PorAgulha(d, 120);
        ASSERT_EQ(d.Clicar(), Toque::Erro);
    }
    EXPECT_TRUE(d.Quebrou());
    EXPECT_TRUE(d.Terminou());
    const float agulha = d.Angulo();
    d.Avancar(1);
    EXPECT_EQ(d.Angulo(), agulha);
    Esperar(d);
    EXPECT_EQ(d.Clicar(), Toque::Nada);
    EXPECT_EQ(d.Erros(), 3);
    EXPECT_EQ(d.Restante(), 24) << "without a clock nothing counts down";
}

TEST(DesafioDaMichaTest, ABadTimeStepChangesNothing) {
    // The go is timed so that a bad step would show in the clock as well as in the needle. NaN
    // needs its own case because every ordered comparison with it is false.
    DesafioDaMicha d(5, true);
    for (const float dt :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        d.Avancar(dt);
        EXPECT_EQ(d.Angulo(), 0);
        EXPECT_EQ(d.Restante(), 24);
    }
}

TEST(DesafioDaMichaTest, ATimedGoLosesTimeForEachMissAndBreaksWhenItsClockRunsOut) {
    DesafioDaMicha d(9, true);
    d.Avancar(2);
    EXPECT_FLOAT_EQ(d.Restante(), 22);
    PorAgulha(d, 120);
    const float antes = d.Restante();
    ASSERT_EQ(d.Clicar(), Toque::Erro);
    EXPECT_FLOAT_EQ(d.Restante(), antes - 1.4f);
    // The limit of 40 only stops the test from hanging; fewer than 24 steps of 1 s empty the
    // clock.
    for (int i = 0; i < 40 && !d.Terminou(); ++i) d.Avancar(1);
    // The last step may be longer than the time left, and the clock still stops at exactly 0.
    EXPECT_EQ(d.Restante(), 0);
    EXPECT_TRUE(d.Quebrou());
    // One miss alone does not break the lock, so here it was the clock.
    EXPECT_EQ(d.Erros(), 1);
}

TEST(DesafioDaMichaTest, TheSameSeedGivesTheSameMarks) {
    DesafioDaMicha a(42, false), b(42, false), c(43, false);
    EXPECT_EQ(a.Alvo(), b.Alvo());
    EXPECT_NE(a.Alvo(), c.Alvo());
}

} // namespace
