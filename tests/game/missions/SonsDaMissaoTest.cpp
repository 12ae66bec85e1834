/*
 * Checks how the mission's sounds are named, made, found and played. Voices are looked up by a
 * hash of their line, the beep is computed from a formula, and the other clips come from one
 * recipe resource. That recipe is looked for once and the answer kept, even when there is none, so
 * a test that replaces it must do so before its first call to Receita.
 */
#include "game/missions/motoca/SonsDaMissao.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Sprite.h"
#include "support/GameTest.h"

#include <cmath>

namespace {

using namespace KelsaMissaoMotoca;

class SonsDaMissaoTest : public GameTest {
protected:
    SonsDaMissaoTest() { SonsDaMissao::NoBoot(); }
};

TEST_F(SonsDaMissaoTest, VoiceNamesHashTheLinesUtf16Units) {
    EXPECT_EQ(VozesDaMissao::Nome("abc"), "v_1a47e90b");
    // "ã" is one unit, 0x00E3, not its two UTF-8 bytes.
    uint32_t hash = 2166136261u;
    // This is the FNV-1a step, taken over whole UTF-16 units instead of bytes, with the product
    // wrapping at 32 bits. The name is the hash as eight hex digits, padded with zeros.
    for (const uint32_t unidade : {0x6Du, 0xE3u, 0x65u}) hash = (hash ^ unidade) * 16777619u;
    EXPECT_EQ(VozesDaMissao::Nome("mãe"), fmt::format("v_{:08x}", hash));
    EXPECT_FALSE(VozesDaMissao::Carregar(""));
    EXPECT_FALSE(VozesDaMissao::Carregar("Nada. Morreu de vez.")) << "voices are optional";
    EXPECT_EQ(takeLog(LogLevel::Info, "[Voz]"), 0);
}

TEST_F(SonsDaMissaoTest, TheBeepIsMadeOnceAndFollowsItsFormula) {
    const Asset<SoundClip> bipe = SonsDaMissao::Bipe();
    ASSERT_TRUE(bipe);
    EXPECT_EQ(bipe->name(), "Bipe da fala");
    // The beep lasts 0.048 s: at 22050 samples a second that is 1058.4, cut to 1058.
    EXPECT_EQ(bipe->frames(), 1058);
    EXPECT_EQ(bipe->sampleRate(), 22050);
    EXPECT_EQ(bipe->channels(), 1);
    EXPECT_EQ(SonsDaMissao::Bipe(), bipe);
    SonsDaMissao::NoBoot();
    EXPECT_EQ(SonsDaMissao::Bipe(), bipe) << "the beep outlives a program start";

    EXPECT_FLOAT_EQ(SonsDaMissao::AmostraDoBipe(0), 0);
    // Sample 300 lies at about 0.0136 s, where e is about 0.78 and its square 0.60. The squared
    // sine is zero at both ends of the beep, so it starts and stops without a jump.
    const float t = 300.f / 22050, e = std::sin(float(M_PI) * t / 0.048f);
    const float esperada =
        0.9f * e * e *
        (0.55f * std::sin(1319.469f * t) + 0.28f * std::sin(4775.221f * t) + 0.17f * std::sin(7665.4863f * t));
    EXPECT_NEAR(SonsDaMissao::AmostraDoBipe(300), esperada, 1e-6f);
    EXPECT_NEAR(bipe->samples()[300], esperada, 1e-6f);
}

TEST_F(SonsDaMissaoTest, TheRecipeHasEveryClipAndTheFrame) {
    const auto receita = SonsDaMissao::Receita();
    ASSERT_TRUE(receita);
    // The clips are listed by hand, so one added to the recipe is checked only once it is added
    // here.
    for (const Asset<SoundClip>* clipe :
         {&receita->Corte, &receita->CorteForte, &receita->Inicio, &receita->Conclusao, &receita->Ambiente,
          &receita->Maquina, &receita->Solda, &receita->Faisca, &receita->Metal, &receita->Caixa, &receita->Ar,
          &receita->Partida, &receita->MotorLigado, &receita->Rangido, &receita->Dinheiro, &receita->Concluiu,
          &receita->Riso, &receita->Uau})
        EXPECT_TRUE(*clipe);
    EXPECT_EQ(receita->Ferramentas.size(), 4u);
    ASSERT_TRUE(receita->Canto);
    EXPECT_GT(receita->Canto->border().left, 0) << "a frame for slicing";
    EXPECT_TRUE(SonsDaMissao::Ferramenta());
    EXPECT_EQ(SonsDaMissao::Receita(), receita) << "looked for once";
}

TEST_F(SonsDaMissaoTest, AMissingRecipeWarnsOnceAndEverySoundStaysSilent) {
    // Has to come before the first Receita call, which would otherwise keep the real recipe.
    Resources::define<ReceitaDaMissao>(std::string(ReceitaDaMissao::Caminho), [] { return Asset<ReceitaDaMissao>(); });
    EXPECT_FALSE(SonsDaMissao::Receita());
    EXPECT_FALSE(SonsDaMissao::Receita());
    EXPECT_EQ(takeLog(LogLevel::Warning, "a missao roda sem os sons"), 1);
    EXPECT_FALSE(SonsDaMissao::Ferramenta());
    EXPECT_FALSE(SonsDaMissao::Laco(nullptr, nullptr, 1, 10, false));
    SonsDaMissao::TocarEm(nullptr, {}, 1, 10);
    // A null clip must not leave an empty object behind in the scene.
    EXPECT_FALSE(Find::byName("Som da missao"));
}

TEST_F(SonsDaMissaoTest, ShotsGoAwayAfterTheirClipAndLoopsWhenStopped) {
    const auto receita = SonsDaMissao::Receita();
    ASSERT_TRUE(receita);
    SonsDaMissao::TocarEm(receita->Metal, {1, 2, 3}, 0.5f, 25);
    const Ref<SceneObject> tiro = Find::byName("Som da missao");
    ASSERT_TRUE(tiro);
    const Ref<SoundSource> fonte = tiro->get<SoundSource>();
    EXPECT_FLOAT_EQ(fonte->spatialBlend(), 1);
    EXPECT_FLOAT_EQ(fonte->minDistance(), 2);
    EXPECT_FLOAT_EQ(fonte->maxDistance(), 25);
    EXPECT_EQ(fonte->rolloff(), Rolloff::Linear);
    // The two runs bracket the shot's life: still there 0.1 s after the clip's end, gone by 0.3 s
    // after it.
    run(receita->Metal->length() + 0.1f);
    EXPECT_TRUE(tiro) << "it lasts its clip and a little more";
    run(0.2f);
    EXPECT_FALSE(tiro);

    const Ref<SceneObject> pai = SceneObject::create("Bancada");
    Ref<SoundSource> laco = SonsDaMissao::Laco(receita->Solda, pai->transform(), 0.8f, 12, false);
    ASSERT_TRUE(laco);
    EXPECT_EQ(laco->object()->name(), "Laco da missao: " + receita->Solda->name());
    EXPECT_EQ(laco->transform()->parent(), pai->transform());
    EXPECT_TRUE(laco->looping());
    EXPECT_TRUE(laco->isPlaying());
    SonsDaMissao::Parar(laco);
    // The handle is empty as soon as Parar returns, while the child object is only looked for
    // after a frame has passed.
    EXPECT_FALSE(laco);
    frame();
    EXPECT_FALSE(pai->transform()->find("Laco da missao: " + receita->Solda->name()));

    EXPECT_EQ(SonsDaMissao::Fonte2D(), SonsDaMissao::Fonte2D());
    EXPECT_FLOAT_EQ(SonsDaMissao::Fonte2D()->spatialBlend(), 0);
}

} // namespace
