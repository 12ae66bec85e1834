/*
 * Composes character textures from outfits holding one flat-coloured picture and checks the
 * pixels, the answers and the files that come out. A request goes in with a callback; the tests
 * run the game until it fires, decode the ETC2 result and compare sampled texels with the colour
 * that was put in. The answer comes before the cache file is certain to be on disk, so a frame has
 * to pass before the file is looked at. Restarting the game between two requests separates what is
 * answered from memory from what is read back from the file.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCompression.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/TexturaDoPersonagem.h"

#include <cstring>

namespace {

using namespace KelsaPersonagem;
using Roupa = CustomizacaoDoPersonagem;
using Compositor = TexturaDoPersonagem::Compositor;

class TexturaDoPersonagemTest : public GameTest {
protected:
    // The picture is stored first and the outfit then holds only the name the store gave back. A
    // flat colour makes the result easy to recognise after blending and compression.
    static Roupa ComCamiseta(Color32 cor) {
        std::string erro;
        Roupa c;
        c.DefinirTextura("camiseta", *Roupa::GuardarTextura(*Image(64, 64, cor).encodePng(), erro));
        return c;
    }
    /// Asks for the body and waits for the answer.
    static Asset<Texture> Corpo(const Roupa& c) {
        // The optional separates "no answer yet" from "answered with null": a null texture also
        // ends the wait, and a timeout comes out as null too.
        std::optional<Asset<Texture>> recebida;
        TexturaDoPersonagem::Pedir(c, [&](Asset<Texture> t) { recebida = t; });
        EXPECT_TRUE(runUntil([&] { return recebida.has_value(); }, 30));
        frame(); // the cache file is written by a worker, which the frame waits for
        return recebida.value_or(nullptr);
    }
    // k_Cache is a bare file name. LerCache takes it as it is, while the Files calls need this
    // full path.
    static std::string Cache() { return Files::join(Roupa::Pasta(), TexturaDoPersonagem::k_Cache); }
    /// The texel of the finished body at a point of the texture, decoded as the chip samples it.
    static Color32 Texel(const Texture& t, Vec2 uv) {
        // On a side of 1024, {0.52, 0.23} lands on texel 532, 235. Both coordinates must stay
        // below 1, since 1 would index one past the last texel. ETC2 loses some colour, which is
        // why the tests compare against thresholds and not exact values.
        const Image imagem = TextureCompression::decodeEtc2Rgb(t.bytes(), t.width(), t.height());
        return imagem.at(int(uv.x * t.width()), int(uv.y * t.height()));
    }
    // Overwrites one 32-bit header field in place; the buffer must hold at least four bytes from
    // that offset.
    static void Cabecalho(std::vector<uint8_t>& bytes, size_t onde, int32_t valor) {
        std::memcpy(bytes.data() + onde, &valor, 4);
    }
};

TEST_F(TexturaDoPersonagemTest, TheTargetIsTheNearestPowerOfTwoWithinItsRange) {
    // Nearest is measured by plain distance: 1500 is 476 from 1024 and 548 from 2048, so it goes
    // down, while 1536 is exactly halfway and goes up. 100 and 5000 are held to the limits, 256
    // and 2048.
    for (const auto& [pedido, lado] :
         std::vector<std::pair<int, int>>{{1500, 1024}, {1536, 2048}, {100, 256}, {5000, 2048}, {1024, 1024}}) {
        Compositor compositor(pedido);
        EXPECT_EQ(compositor.Rt()->width(), lado) << pedido;
        EXPECT_TRUE(compositor.Pronto());
    }
    Compositor ultimo(512);
    ultimo.Dispose();
    // Disposing twice must be harmless; the second call finds nothing left to release.
    ultimo.Dispose();
    EXPECT_FALSE(ultimo.Pronto());
    EXPECT_FALSE(ultimo.Rt());
    Compositor outro(512);
    EXPECT_TRUE(outro.Pronto()) << "the last one let the mask go; the next loads it again";

    // With no name to go by, the flag alone decides whether group 1 is shorts or trousers. The
    // jacket gets null because it has no part in the body texture; it is requested through
    // PedirPeca.
    EXPECT_STREQ(TexturaDoPersonagem::PecaDoGrupo("", 1, true), "bermuda");
    EXPECT_STREQ(TexturaDoPersonagem::PecaDoGrupo("", 1, false), "calca");
    EXPECT_STREQ(TexturaDoPersonagem::PecaDoGrupo("Chinelo", 6, false), "chinelo");
    EXPECT_EQ(TexturaDoPersonagem::PecaDoGrupo("Jaqueta", 0, false), nullptr);
}

TEST_F(TexturaDoPersonagemTest, ABodyComposedWithOnePictureIsCachedAndReadBackAfterARestart) {
    const Roupa c = ComCamiseta(Color32(220, 20, 30, 255));
    const Asset<Texture> corpo = Corpo(c);
    ASSERT_TRUE(corpo);
    EXPECT_EQ(corpo->format(), TextureFormat::Etc2Rgb);
    EXPECT_EQ(corpo->width(), TexturaDoPersonagem::LadoFinal());
    // One such line stands for one build, so the count of zero at the end of the test shows that
    // the restart built nothing.
    EXPECT_EQ(takeLog(LogLevel::Info, "[Roupa] textura do personagem pronta"), 1);
    EXPECT_EQ(TexturaDoPersonagem::Pronta(), corpo);

    // The T-shirt's front island takes the picture; the face keeps the body's own texture.
    const Color32 camiseta = Texel(*corpo, {0.52f, 0.23f});
    EXPECT_GT(camiseta.r, 180);
    EXPECT_LT(camiseta.g, 70);
    // The picture's red exceeds its green by 200, so a gap under 120 on the face shows that the
    // picture did not spill onto it.
    EXPECT_LT(Texel(*corpo, {0.75f, 0.78f}).r - Texel(*corpo, {0.75f, 0.78f}).g, 120);

    const size_t lado = size_t(corpo->width());
    ASSERT_TRUE(Files::exists(Cache()));
    // A header of 24 bytes, then ETC2 RGB at half a byte per texel: a side of 1024 gives 24 +
    // 524288 = 524312 bytes.
    EXPECT_EQ(*Files::size(Cache()), int64_t(24 + lado * lado / 2));
    EXPECT_FALSE(Files::exists(Cache() + ".tmp"));

    // The same outfit again answers at once from memory.
    Asset<Texture> deNovo;
    TexturaDoPersonagem::Pedir(c, [&](Asset<Texture> t) { deNovo = t; });
    EXPECT_EQ(deNovo, corpo);

    restartGame();
    Asset<Texture> lida;
    TexturaDoPersonagem::Pedir(c, [&](Asset<Texture> t) { lida = t; });
    ASSERT_TRUE(lida) << "answered from the file, without a build";
    // The name tells a texture read from the file from one that was just composed.
    EXPECT_EQ(lida->name(), "Roupa do personagem (cache)");
    EXPECT_EQ(std::vector<uint8_t>(lida->bytes().begin(), lida->bytes().end()),
              std::vector<uint8_t>(corpo->bytes().begin(), corpo->bytes().end()));
    // Gives a build started by mistake time to finish and write its log line.
    run(0.5);
    EXPECT_EQ(takeLog(LogLevel::Info, "[Roupa] textura do personagem pronta"), 0);
}

TEST_F(TexturaDoPersonagemTest, AStaleOrDamagedCacheIsRebuiltWithoutAWord) {
    const Roupa c = ComCamiseta(Color32(20, 200, 30, 255));
    ASSERT_TRUE(Corpo(c));
    // The flag is false because this outfit was composed without shorts; it has to match, or the
    // good file would be refused as well.
    const uint32_t assinatura = TexturaDoPersonagem::AssinaturaDoCorpo(&c, false);
    const std::vector<uint8_t> boa = *Files::readBytes(Cache());
    // The intact file must be accepted first, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(TexturaDoPersonagem::LerCache(TexturaDoPersonagem::k_Cache, assinatura));
    EXPECT_FALSE(TexturaDoPersonagem::LerCache(TexturaDoPersonagem::k_Cache, assinatura + 1)) << "another outfit";

    std::vector<std::vector<uint8_t>> estragadas;
    // The 24 header bytes are whole, but only three bytes of texels follow.
    estragadas.emplace_back(boa.begin(), boa.begin() + 27);
    // The side is stored at offset 12. Neither of these sides agrees with the amount of data in
    // the file.
    for (const int32_t lado : {4097, 63}) {
        estragadas.push_back(boa);
        Cabecalho(estragadas.back(), 12, lado);
    }
    // A shorter side whose data still fills the file: the length no longer fits the side.
    estragadas.push_back(boa);
    // The side is taken from the good header, not assumed. For 1024, half is 512, which needs
    // 131072 bytes of texels where the file still holds 524288.
    int32_t lado = 0;
    std::memcpy(&lado, boa.data() + 12, 4);
    Cabecalho(estragadas.back(), 12, lado / 2);
    estragadas.push_back(boa);
    // Only the first byte changes; the length and the side stay right, so the refusal must come
    // from the start of the header.
    estragadas.back()[0] = 'X';
    estragadas.push_back(boa);
    estragadas.back().pop_back();
    for (size_t i = 0; i < estragadas.size(); ++i) {
        // The signature passed in stays the right one, so only the damage can cause the refusal.
        ASSERT_TRUE(Files::writeBytes(Cache(), estragadas[i]));
        EXPECT_FALSE(TexturaDoPersonagem::LerCache(TexturaDoPersonagem::k_Cache, assinatura)) << i;
    }
    // A damaged cache counts as a plain miss and must not fill the log with warnings.
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);

    // With shorts but no trousers or shorts picture, the body is the same texture.
    EXPECT_EQ(TexturaDoPersonagem::AssinaturaDoCorpo(&c, true), assinatura);
    Roupa comBermuda = c;
    // Now the flag matters: with shorts the outfit has a picture to paint, with trousers it has
    // none, so the two bodies differ.
    comBermuda.DefinirTextura("bermuda", c.Textura("camiseta"));
    EXPECT_NE(TexturaDoPersonagem::AssinaturaDoCorpo(&comBermuda, true),
              TexturaDoPersonagem::AssinaturaDoCorpo(&comBermuda, false));
}

TEST_F(TexturaDoPersonagemTest, RequestsDuringABuildAllGetTheLastOutfitsTexture) {
    // Red against blue, so that a single texel tells whose outfit was composed.
    const Roupa primeira = ComCamiseta(Color32(220, 20, 30, 255));
    const Roupa segunda = ComCamiseta(Color32(20, 20, 220, 255));
    std::vector<Asset<Texture>> respostas;
    TexturaDoPersonagem::Pedir(primeira, [&](Asset<Texture> t) { respostas.push_back(t); });
    // Arrives while the first request is still being built. Neither callback may be answered with
    // the red body: both wait for the texture of the last outfit.
    TexturaDoPersonagem::Pedir(segunda, [&](Asset<Texture> t) { respostas.push_back(t); });
    ASSERT_TRUE(runUntil([&] { return respostas.size() == 2; }, 60));
    ASSERT_TRUE(respostas[0]);
    EXPECT_EQ(respostas[0], respostas[1]);
    EXPECT_GT(Texel(*respostas[0], {0.52f, 0.23f}).b, 150) << "the second outfit's picture";
    frame();
    // The file must carry the second outfit's signature; one left over from the first would be
    // refused here.
    EXPECT_TRUE(TexturaDoPersonagem::LerCache(TexturaDoPersonagem::k_Cache,
                                              TexturaDoPersonagem::AssinaturaDoCorpo(&segunda, false)));
}

TEST_F(TexturaDoPersonagemTest, APieceIsBuiltOnceAndItsCacheFileServesTheNextRun) {
    std::string erro;
    Roupa c;
    c.DefinirTextura("jaqueta", *Roupa::GuardarTextura(*Image(64, 64, Color32(250, 200, 0, 255)).encodePng(), erro));
    // A piece needs building only when the outfit has a picture for it; this one has a picture for
    // the jacket and none for the shorts.
    EXPECT_TRUE(TexturaDoPersonagem::PrecisaMontar(&c, "Jaqueta"));
    EXPECT_FALSE(TexturaDoPersonagem::PrecisaMontar(&c, "Bermuda"));
    const Asset<Texture> original = TexturaDoPersonagem::OriginalDoRecurso("Jaqueta");
    ASSERT_TRUE(original);
    std::optional<Asset<Texture>> feita;
    TexturaDoPersonagem::PedirPeca(c, "Jaqueta", original, TexturaDoPersonagem::MascaraParaMontar("Jaqueta"),
                                   [&](Asset<Texture> t) { feita = t; });
    ASSERT_TRUE(runUntil([&] { return feita.has_value(); }, 30));
    ASSERT_TRUE(*feita);
    EXPECT_EQ((*feita)->name(), "Roupa do personagem (Jaqueta)");
    EXPECT_GT(Texel(**feita, {0.5f, 0.5f}).g, 150) << "the jacket starts from its own imported picture";
    frame();
    EXPECT_TRUE(Files::exists(Files::join(Roupa::Pasta(), "peca_Jaqueta.gpu")));
    takeLog(LogLevel::Info);

    restartGame();
    Asset<Texture> lida;
    // No frame runs before the check below, so the callback has to fire inside the call itself.
    TexturaDoPersonagem::PedirPeca(c, "Jaqueta", original, TexturaDoPersonagem::MascaraParaMontar("Jaqueta"),
                                   [&](Asset<Texture> t) { lida = t; });
    EXPECT_TRUE(lida) << "from its file, at once";
    // Letting the pieces go also removes their files from the disk, not just the textures from
    // memory.
    TexturaDoPersonagem::SoltarPecas();
    EXPECT_FALSE(Files::exists(Files::join(Roupa::Pasta(), "peca_Jaqueta.gpu")));
}

} // namespace
