/*
 * Builds packs in memory, imports them and checks the resulting bank, its log or the error thrown.
 * The good cases cover a nested pack and a loose container. The bad ones spoil chosen fields, pile
 * up compressed data or change random bytes. Banks that survive the random changes go on to the
 * synthesiser, so the whole path from bytes to samples is exercised.
 */
#include "PackBuilder.h"
#include "engine/math/Rng.h"
#include "game/bike/engine/granular/MotorGranular.h"
#include "game/bike/engine/granular/importer/ImportadorZozV.h"

#include <gmock/gmock.h>

namespace {

using namespace KelsaBikeIntegration;
using namespace KelsaBikeIntegration::ImportadorZozV;
using namespace packs;
using testing::ElementsAre;
using testing::HasSubstr;

Data spoiled(const std::function<void(Pack&)>& spoil) {
    Pack pack;
    spoil(pack);
    return pack.bytes();
}

TEST(Importador, BuildsABankFromANestedAndCompressedPack) {
    std::string log;
    // The start at 200 is left out on purpose. The bank must still list it: the double-length
    // grain from 100 to 300 is split in two.
    const BancoGranular banco =
        Importar(spoiled([](Pack& pack) { pack.streams[0].grainStarts = {0, 100, 300, 400, 500, 600, 700}; }), log);
    EXPECT_TRUE(banco.Valido());
    EXPECT_EQ(banco.Nome, "moto");
    EXPECT_EQ(banco.Pcm.size(), 2000u) << "shared streams are stored once";
    EXPECT_THAT(banco.Canais[3].GraoInicio, ElementsAre(0, 100, 200, 300, 400, 500, 600, 700));
    EXPECT_THAT(banco.Canais[3].LacoGraos, ElementsAre(1, 2));
    EXPECT_EQ(banco.Canais[3].VolumeMb, -300);
    EXPECT_EQ(banco.Canais[3].GraosPorCiclo, 1);
    // Volumes add up along the chain of sounds: -300 on the ignition sound and -100 on the simple
    // one it points to.
    EXPECT_EQ(banco.Arranque.VolumeMb, -400);
    // The pop list names three sounds, but 0xBAD has no object and is skipped with a log line.
    EXPECT_EQ(banco.Pipocos.size(), 2u);
    EXPECT_EQ(banco.Zoz->MasterVolume, 700);
    EXPECT_EQ(banco.Zoz->RevLimiterVolumeCut, 0.2f);
    EXPECT_THAT(log, HasSubstr("relogios (10, 75.5), LoopRandomisation 0.01 / 0.05\n"));
    EXPECT_THAT(log, HasSubstr("  (som 00000BAD fora do pacote: ignorado)\n"));
    EXPECT_EQ(banco.Relatorio, log);
}

TEST(Importador, ARecordTooShortForThePopHashHasNoPops) {
    std::string log;
    const Data bytes = spoiled([](Pack& pack) {
        // The record now ends before byte 152, where the pop hash would be. Object 99 sorts right
        // after it and puts a valid pop hash exactly there (148 + 4), so a read past the record's
        // end would find pops and fail the test.
        pack.game[Pack::Granular].padTo(148);
        pack.game[99] = Data().put(0).put(Pack::Pops);
    });
    EXPECT_TRUE(Importar(bytes, log).Pipocos.empty());
}

TEST(Importador, ReadsALooseContainerByItsStreamNames) {
    std::vector<Stream> streams;
    for (const char* name :
         {"engine_accel", "exhaust_accel", "engine_decel", "exhaust_decel", "engine_idle", "exhaust_idle", "shut_down"})
        streams.push_back({Joaat(name) & k_MascaraDoId});
    // The tone has a period of 100 samples, so grains of 50 hold half a wave each, by turns
    // positive and negative. Two of them make a cycle.
    streams[1].grainStarts = {0, 50, 100, 150, 200, 250, 300, 350};
    std::string log;
    const BancoGranular banco = Importar(awc(streams), "C:\\packs\\Fan.awc", log);
    EXPECT_EQ(banco.Nome, "Fan");
    EXPECT_EQ(banco.Desligamento.TomCents, -300);
    EXPECT_EQ(banco.Canais[1].GraosPorCiclo, 2) << "every other grain is upside down";
    EXPECT_THAT(log, HasSubstr("Arranque: (nenhum)\n"));
    EXPECT_EQ(NomeDoContainer("C:\\packs\\Fan.awc"), "packs/fan");
    EXPECT_EQ(Joaat("A"), 0xCA2E9442);
}

TEST(Importador, RefusesBadAndHostilePacks) {
    // Four wrappers around a pack that already holds an inner archive make six levels.
    Data deep = Pack().bytes();
    for (int level = 0; level < 4; ++level) deep = rpf({{"x.rpf", deep}});
    // No directory here contains itself, but both entries of each pair list the same next pair: 1
    // and 2 both lead to 3 and 4, and so on to 59 and 60. The paths double at every pair, so a
    // walk without a limit would take about 2^30 steps.
    Data maze = Data().put(0x52504637).put(61).put(0).put(0);
    for (int entry = 0; entry < 61; ++entry)
        maze.put(0).put(0x7FFFFF00).put((entry + 1) / 2 * 2 + 1).put(entry < 59 ? 2 : 0);

    // The offsets follow the layout that `rpf` and `awc` write. In an archive, 4 is the entry
    // count, 12 the encryption word, 24 the root's first child (0 makes the root its own child),
    // 40 the first file's size, and 516 the block length inside that file, whose data begins at
    // 512. In a loose container, 8 is the stream count.
    const std::pair<Data, const char*> cases[] = {
        {{}, "curto demais"},
        {Pack().bytes().set(12, 7), "O .rpf esta criptografado (00000007)"},
        {Pack().bytes().set(4, 0x7FFFFFFF), "Tabela do .rpf corrompida."},
        {Pack().bytes().set(24, 0), "Diretorios do .rpf em laco."},
        {maze, "Diretorios do .rpf em laco."},
        {deep, "RPF aninhado demais."},
        {Pack().bytes().set(40, 0xFFFFFFFF), "Entrada /a.dat151.rel fora do .rpf."},
        {Pack().bytes().set(516, 0xFFFFFF), "bloco de dados corrompido."},
        {awc({{1}}).set(8, 0x7FFFFFFF), "Falha ao importar o .rpf: "},
        {spoiled([](Pack& p) { p.sounds.erase(Pack::Grains); }), "(EngineAccel) nao esta"},
        {spoiled([](Pack& p) { p.streams[0].codec = 7; }), "com codec 7"},
        {spoiled([](Pack& p) { p.streams[0].hasAudio = false; }), "nao tem dados de audio"},
        {spoiled([](Pack& p) { p.streams[0] = {.id = 1, .codec = 4, .samples = 0x7FFFFFFF}; }), "limite de amostras"},
        {spoiled([](Pack& p) {
             // Gaps between starts are filled with grains, so this single huge gap would ask for
             // millions of them.
             p.streams[0].grainStarts = {0, 2'000'000'000};
         }),
         "limite de graos"},
        {spoiled([](Pack& p) {
             // The audio has 1000 samples, so a grain starting at 1050 lies past its end.
             p.streams[0].grainStarts = {0, 1050};
         }),
         "graos fora do audio"},
        {spoiled([](Pack& p) {
             // The list names itself three times, so following it triples the work at each step.
             p.sounds[Pack::Pops] = sound(7).put(3, 1).put(Pack::Pops).put(Pack::Pops).put(Pack::Pops);
         }),
         "limite de sons"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string log;
        EXPECT_THAT([&] { Importar(bytes, log); }, testing::ThrowsMessage<DadosInvalidos>(HasSubstr(message)));
        EXPECT_THAT(log, HasSubstr("ERRO: "));
    }
}

TEST(Importador, OneImportInflatesAtMostTwoHundredAndFiftySixMegabytes) {
    // A few kilobytes each, that inflate to 64 MB of zeros.
    Data zeros;
    zeros.resize(64 << 20);
    // The last field marks the data as deflated already, so `rpf` stores it as it is.
    const File bomb{"zeros.bin", rawDeflate(zeros), false, zeros.size()};
    // Frees the 64 MB before the imports allocate their own.
    zeros = {};
    Pack pack;
    pack.others.assign(3, bomb);
    std::string log;
    EXPECT_TRUE(Importar(pack.bytes(), log).Valido());
    // Three entries inflate to 192 MB and pass. Four make 256 MB by themselves, and the pack has a
    // compressed entry of its own on top.
    pack.others.push_back(bomb);
    EXPECT_THAT([&] { Importar(pack.bytes(), log); },
                testing::ThrowsMessage<DadosInvalidos>(HasSubstr("limite de bytes extraidos excedido")));
}

/// Spoiled bytes anywhere, in the pack or in a loose container, either make a bank or fail the import plainly. A bank
/// that comes out is played, or refused by the synthesiser as invalid.
TEST(Importador, SurvivesSpoiledBytes) {
    const Data pack = Pack().bytes(), loose = awc(Pack().streams);
    // The fixed seed repeats the same damage on every run, so a traced attempt number can be
    // reproduced.
    engine::Rng rng(13);
    int banks = 0, played = 0;
    for (int attempt = 0; attempt < 3000; ++attempt) {
        Data bytes = attempt % 3 == 0 ? loose : pack;
        for (int change = rng.rangeInt(1, 9); change > 0; --change)
            bytes[size_t(rng.rangeInt(0, int(bytes.size())))] = uint8_t(rng.rangeInt(0, 256));
        // Every seventh attempt is also cut short, possibly to nothing.
        if (attempt % 7 == 0) bytes.resize(size_t(rng.rangeInt(0, int(bytes.size()))));
        SCOPED_TRACE(attempt);
        std::string log;
        std::optional<BancoGranular> banco;
        try {
            // Just `DadosInvalidos` is caught below; any other exception type escapes and fails
            // the test.
            banco = Importar(bytes, log);
        } catch (const DadosInvalidos&) {
            EXPECT_THAT(log, HasSubstr("ERRO: "));
            continue;
        }
        ++banks;
        const auto shared = std::make_shared<const BancoGranular>(std::move(*banco));
        if (!shared->Valido()) {
            EXPECT_THROW(MotorGranular(shared, {}, 48000, 1), std::invalid_argument);
            continue;
        }
        MotorGranular motor(shared, {}, 48000, 1);
        motor.Comandos.Ligado = true;
        motor.Comandos.Rpm = 3000;
        std::vector<float> engine(4800), exhaust(4800);
        motor.Renderizar(engine, exhaust);
        EXPECT_TRUE(std::ranges::all_of(exhaust, [](float sample) { return std::isfinite(sample); }));
        ++played;
    }
    // The spoiling must leave some packs whole enough to reach the synthesiser.
    EXPECT_GT(played, 100);
    EXPECT_GE(banks, played);
}

TEST(Importador, DecodesAdpcmAndResamples) {
    // From predictor 100 and step index 0 (step 7), the low nibble 7 adds 15 * 7 / 8 = 13, giving
    // 113, and moves the index to 8 (step 16). The high nibble 9 is negative and takes off 3 * 16
    // / 8 = 6, giving 107. The data ends there, so the third sample is 0.
    EXPECT_THAT(DecodificarImaAdpcm(Data().put(0, 2).put(100, 2).put(0x97, 1), 3), ElementsAre(113, 107, 0));
    std::vector<int16_t> tone;
    for (int i = 0; i < 400; ++i) tone.push_back(int16_t(9000 * std::sin(i * 0.3)));
    const std::vector<int16_t> faster = Reamostrar(tone, 32000, 48000);
    ASSERT_EQ(faster.size(), 600u);
    // At 1.5 times the rate, the angle per sample falls from 0.3 to 0.2. The 50 samples at each
    // end are not compared.
    for (int i = 50; i < 550; ++i) ASSERT_NEAR(faster[i], 9000 * std::sin(i * 0.2), 5);
}

} // namespace
