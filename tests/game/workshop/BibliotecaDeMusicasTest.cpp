/*
 * Drives a library of songs through its static calls: songs come in from files or links, load over
 * later frames, and are listed, removed and read back after a restart. The helpers make small
 * files in a folder outside the library, hand them to the import and return its error text, where
 * an empty text means success. The library's state is static, so each step is checked by asking
 * Faixas() again, and a load is followed by running frames until Carregando drops or Clipe
 * appears. The library reads its list when it is first asked for songs, so tests that plant a list
 * write it before that. Warnings are counted by a piece of their text, which shows how often a
 * load or a read was tried.
 */
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "support/CompressedSine.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttp.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/stat.h>

namespace {

using KelsaSomAutomotivo::BibliotecaDeMusicas;

// Sets up files outside the library and turns its callbacks into plain return values, so that a
// test can compare an import's answer in one line.
class BibliotecaDeMusicasTest : public EngineTest {
protected:
    /// A short WAV under `nome` in a folder of its own.
    std::string Wav(const std::string& nome) {
        const std::string caminho = Files::join(m_Fora, nome);
        // 8000 samples at 8000 a second make one second of sound. The level is constant, since
        // these tests look at the file and its length, not at what is heard.
        WavWriter(caminho, 1, 8000).write(std::vector<float>(8000, 0.25f));
        return caminho;
    }
    // Writes any bytes under any name, so that a file's content can contradict its extension. It
    // returns the path, so the call can stand inside Importar().
    std::string Bytes(const std::string& nome, std::string conteudo) {
        const std::string caminho = Files::join(m_Fora, nome);
        EXPECT_TRUE(Files::writeText(caminho, conteudo));
        return caminho;
    }
    // Gives back what the import answered. The text starts as "sem resposta", so a callback that
    // never ran cannot pass for success, which is the empty text. The callback writes to a local,
    // so this relies on the import answering before it returns; the load that follows goes on over
    // later frames.
    std::string Importar(const std::string& caminho, const std::string& nome = "") {
        std::string erro = "sem resposta";
        BibliotecaDeMusicas::Importar(caminho, nome, [&](const std::string& e) { erro = e; });
        return erro;
    }
    // Stands for closing and opening the game: what is listed next comes from the saved list. A
    // track pointer taken earlier stays valid, but Faixas() has to be asked again for the track
    // now listed.
    void Reiniciar() {
        BibliotecaDeMusicas::Reiniciar();
        frame();
    }

    /// An MP3 of about `segundos` whose header claims hours: the stream refuses it, and only a decode reads it.
    std::string Mp3QueMente(const std::string& nome, int segundos) {
        // The encoded piece lasts about two seconds, hence the `segundos / 2` copies: 300 gives
        // 150 of them. Each copy carries the same altered header.
        const std::string trecho = compressedSine(m_Fora, "trecho.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
        std::string bytes = *Files::readText(trecho);
        const size_t xing = bytes.find("Xing");
        EXPECT_NE(xing, std::string::npos) << "the encoder writes a frame count";
        // In a Xing header the four-letter tag and four bytes of flags come before the frame
        // count, so the count sits 8 bytes in, highest byte first. 00 ff ff ff claims 16,777,215
        // frames. The length 4 is given because the text begins with a zero byte, which would
        // otherwise end it at once.
        if (xing != std::string::npos) bytes.replace(xing + 8, 4, std::string("\x00\xff\xff\xff", 4));
        std::string tudo;
        for (int i = 0; i < segundos / 2; ++i) tudo += bytes;
        return Bytes(nome, std::move(tudo));
    }
    // Carregando drops on failure as well as on success, so callers still have to look at Clipe.
    // The ASSERT leaves only this helper, and the calling test goes on after it.
    void Esperar(const std::shared_ptr<BibliotecaDeMusicas::Faixa>& faixa) {
        ASSERT_TRUE(runUntil([&] { return !faixa->Carregando; }, 60)) << faixa->Nome;
    }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    std::string m_Fora = *Files::createTemporaryFolder();
};

/// One line of the process's status, in MB.
double Status(std::string_view campo) {
    // `campo` includes its colon, as in "VmRSS:". The cut skips one more character, stod passes
    // over the blanks and stops at the unit, and the system's kB become MB: 2048 kB gives 2.
    std::ifstream status("/proc/self/status");
    for (std::string linha; std::getline(status, linha);)
        if (linha.starts_with(campo)) return std::stod(linha.substr(campo.size() + 1)) / 1024;
    // Also the answer where the file cannot be opened, as the loop then reads no line.
    return 0;
}

/// The most the process's resident memory rose over `fazer`; none where the system keeps no mark that can be reset.
std::optional<double> PicoDurante(const std::function<void()>& fazer) {
    // On Linux, writing 5 here sets the peak mark (VmHWM) back to the current resident size. The
    // unnamed stream closes at the end of the condition, so the reset is done before `antes` is
    // read. Where the file does not open, `fazer` is not run at all.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) return std::nullopt;
    const double antes = Status("VmRSS:");
    fazer();
    // The peak, not the final size, so memory taken and given back within `fazer` counts too: from
    // 120 MB with a peak of 131 the answer is 11.
    return Status("VmHWM:") - antes;
}

// Follows a song from import to removal. The shown name is the file's without its extension and
// with spaces for underscores, while the copy in the library gets a name of its own: twelve hex
// digits and the extension.
TEST_F(BibliotecaDeMusicasTest, AnImportedSongLoadsStreamedAndSurvivesARestart) {
    EXPECT_EQ(Importar(Wav("Samba_da_rua.wav")), "");
    ASSERT_EQ(BibliotecaDeMusicas::Faixas().size(), 1u);
    const auto faixa = BibliotecaDeMusicas::Faixas()[0];
    EXPECT_EQ(faixa->Nome, "Samba da rua");
    EXPECT_TRUE(std::regex_match(faixa->Arquivo, std::regex("[0-9a-f]{12}\\.wav")));
    // The import has already answered, but the clip is opened over the next frames, so it has to
    // be waited for.
    ASSERT_TRUE(runUntil([&] { return bool(faixa->Clipe); }, 2));
    EXPECT_TRUE(faixa->Clipe->isStreamed());
    EXPECT_EQ(faixa->Clipe->name(), "Samba da rua");

    // The same file twice is two tracks; a long name is cut to 60 characters.
    EXPECT_EQ(Importar(Wav("x.wav"), std::string(80, 'a')), "");
    EXPECT_EQ(BibliotecaDeMusicas::Faixas()[1]->Nome, std::string(60, 'a'));

    // The tracks are listed at once after a restart, but none is ready yet. They then load without
    // a call to Carregar, unlike a track that came from a link.
    Reiniciar();
    EXPECT_EQ(BibliotecaDeMusicas::Faixas().size(), 2u);
    EXPECT_TRUE(BibliotecaDeMusicas::Prontas().empty());
    ASSERT_TRUE(runUntil([] { return BibliotecaDeMusicas::Prontas().size() == 2; }, 3));
    const auto* antes = &BibliotecaDeMusicas::Prontas();
    EXPECT_EQ(&BibliotecaDeMusicas::Prontas(), antes); // one list, reused

    BibliotecaDeMusicas::Remover(BibliotecaDeMusicas::Faixas()[0]);
    EXPECT_EQ(Files::list(BibliotecaDeMusicas::Pasta()).size(), 2u); // the list and one song
}

// Both kinds have to stream, under either extension, and keep the two seconds that were encoded.
TEST_F(BibliotecaDeMusicasTest, Mp3AndOggSongsAreKnownByTheirContentAndStream) {
    // Named as the other kind, so that only the content can tell them apart.
    const std::pair<const char*, int> formatos[] = {{"Forro.ogg", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
                                                    {"Piseiro.mp3", SF_FORMAT_OGG | SF_FORMAT_VORBIS}};
    for (const auto& [nome, formato] : formatos) {
        const std::string caminho = compressedSine(m_Fora, nome, formato);
        ASSERT_FALSE(caminho.empty()) << nome;
        EXPECT_EQ(Importar(caminho), "") << nome;
    }
    ASSERT_EQ(BibliotecaDeMusicas::Faixas().size(), 2u);
    for (const auto& faixa : BibliotecaDeMusicas::Faixas()) {
        // Waits for the end of the load rather than for a clip, so that a failed load ends the
        // wait and shows its own error below.
        ASSERT_TRUE(runUntil([&] { return !faixa->Carregando; }, 2)) << faixa->Nome;
        ASSERT_TRUE(faixa->Clipe) << faixa->Nome << ": " << faixa->Erro;
        EXPECT_TRUE(faixa->Clipe->isStreamed()) << faixa->Nome;
        EXPECT_NEAR(faixa->Clipe->length(), 2, 0.1f) << faixa->Nome;
    }
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao abriu"), 0);
}

// Refusals happen at import, before anything is listed, and the message depends on what the first
// bytes are.
TEST_F(BibliotecaDeMusicasTest, TheContentDecidesWhatIsRefused) {
    const std::string aac = "Esse arquivo é M4A/AAC, que não toca aqui. Converta para MP3 e importe de novo.";
    const std::string flac = "FLAC não é aceito. Use MP3, WAV, OGG.";
    const std::string formato = "Formato não aceito. Use MP3, WAV, OGG.";
    struct Caso {
        std::string nome, bytes, erro;
    };
    // The signatures decide: "fLaC" opens a FLAC file, FF F1 an AAC stream, and "ftyp" after a
    // four-byte size marks the MP4 family. Texts holding zero bytes are built with a length, or
    // they would end at the first zero. An empty `erro` means that the file is let in.
    const Caso casos[] = {
        {"a.mp3", std::string("fLaC") + std::string(20, '\0'), flac},
        {"b.mp3", "\xFF\xF1\x50\x80 aac stream", aac},
        {"c.ogg", std::string("\0\0\0\x20", 4) + "ftypM4A stuff", aac},
        {"d.txt", "nothing known", formato},
        {"e.ogg", "x", ""}, // too short for a header: judged by its name
    };
    for (const Caso& caso : casos) EXPECT_EQ(Importar(Bytes(caso.nome, caso.bytes)), caso.erro) << caso.nome;
    EXPECT_EQ(Importar(Files::join(m_Fora, "nao existe.mp3")), "Arquivo não encontrado.");
    // The unreadable one that was let in fails as a load, and stays listed with its error.
    ASSERT_EQ(BibliotecaDeMusicas::Faixas().size(), 1u);
    // The import of "e.ogg" answered with success; its error shows up on the track only once the
    // load has run.
    EXPECT_TRUE(runUntil([] { return !BibliotecaDeMusicas::Faixas()[0]->Erro.empty(); }, 2));
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao abriu"), 2); // streamed, then whole
}

// The list is a file that anyone can edit, so its entries must not lead outside the folder,
// neither when songs are listed nor when one is deleted.
TEST_F(BibliotecaDeMusicasTest, OnlyPlainFileNamesAreKeptAndDeleted) {
    const std::string pasta = BibliotecaDeMusicas::Pasta();
    ASSERT_TRUE(Files::createFolder(pasta));
    // Stands one level above the songs, exactly where "../precioso.wav" leads, so a followed entry
    // would find a real file to play or delete.
    const std::string vizinho = Files::join(Files::folderOf(pasta), "precioso.wav");
    WavWriter(vizinho, 1, 8000).write(std::vector<float>(800, 0.1f));
    WavWriter(Files::join(pasta, "000000000001.wav"), 1, 8000).write(std::vector<float>(800, 0.1f));
    // One entry climbs out of the folder, one gives an absolute path, one names a file that does
    // not exist, and only the last is a plain name with its file present.
    ASSERT_TRUE(Files::writeText(BibliotecaDeMusicas::CaminhoDaLista(), R"({"Faixas": [
        {"Nome": "Fora", "Arquivo": "../precioso.wav", "Url": ""},
        {"Nome": "Absoluto", "Arquivo": ")" + vizinho + R"(", "Url": ""},
        {"Nome": "Sumiu", "Arquivo": "999999999999.wav", "Url": ""},
        {"Nome": "Boa", "Arquivo": "000000000001.wav", "Url": ""}]})"));
    ASSERT_EQ(BibliotecaDeMusicas::Faixas().size(), 1u);
    EXPECT_EQ(BibliotecaDeMusicas::Faixas()[0]->Nome, "Boa");
    // Removing a song also saves the list, which is why the entries that were dropped on reading
    // are gone from the file afterwards.
    BibliotecaDeMusicas::Remover(BibliotecaDeMusicas::Faixas()[0]);
    EXPECT_TRUE(Files::exists(vizinho));
    EXPECT_FALSE(Files::exists(Files::join(pasta, "000000000001.wav")));
    EXPECT_EQ(Files::readText(BibliotecaDeMusicas::CaminhoDaLista())->find("precioso"), std::string::npos);
}

// First a list that cannot be read, then one that cannot be written. The folder holds no songs
// yet, so the broken list leaves an empty library, and its text is kept under ".ilegivel".
TEST_F(BibliotecaDeMusicasTest, AnUnreadableListIsSetAsideAndAFailedSaveIsReported) {
    const std::string lista = BibliotecaDeMusicas::CaminhoDaLista();
    ASSERT_TRUE(Files::writeText(lista, "{\"Faixas\": [ estragado"));
    EXPECT_TRUE(BibliotecaDeMusicas::Faixas().empty());
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Spotfile] nao li a lista de musicas: "), 1);
    EXPECT_EQ(*Files::readText(lista + ".ilegivel"), "{\"Faixas\": [ estragado");
    EXPECT_EQ(Importar(Wav("a.wav")), "");
    EXPECT_TRUE(Files::exists(lista + ".ilegivel"));

    // A list that cannot be written: the song is not kept, and the player is told.
    ASSERT_TRUE(Files::remove(lista));
    // A folder in the list's place makes the save fail. The count of one below is "a.wav" from
    // before; "b.wav" must not be added to it.
    ASSERT_TRUE(Files::createFolder(lista));
    const std::string erro = Importar(Wav("b.wav"));
    EXPECT_TRUE(erro.starts_with("Não deu para importar: ")) << erro;
    EXPECT_EQ(BibliotecaDeMusicas::Faixas().size(), 1u);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao gravei a lista"), 1);
}

/// Whatever stands where the list should, the songs still in the folder are listed again, under the names that the
/// damaged list still gives them; the damaged list is kept aside, and the player told once.
TEST_F(BibliotecaDeMusicasTest, ADamagedListGivesBackTheSongsStillInTheFolder) {
    using KelsaUI::AvisoDeGravacao;
    EXPECT_EQ(Importar(Wav("a.wav"), "Primeira"), "");
    EXPECT_EQ(Importar(Wav("b.wav"), "Segunda"), "");
    const std::string lista = BibliotecaDeMusicas::CaminhoDaLista();
    const std::string boa = *Files::readText(lista);
    std::vector<std::string> arquivos;
    // The stored file names, in import order, are what each damaged case has to give back.
    for (const auto& faixa : BibliotecaDeMusicas::Faixas()) arquivos.push_back(faixa->Arquivo);
    ASSERT_EQ(arquivos.size(), 2u);
    // The inner function keeps its own copy of the text, since it runs long after `escrever` has
    // returned; `lista` is only referred to, as it outlives the cases.
    const auto escrever = [&](std::string texto) { return [&lista, texto] { Files::writeText(lista, texto); }; };
    // Looks random but is the same on every run: the bytes begin 13, 151, 38 and stay below 251.
    const std::string aleatorio = [] {
        std::string bytes;
        for (int i = 0; i < 4000; ++i) bytes += char((i * 7919 + 13) % 251);
        return bytes;
    }();
    struct Caso {
        const char* nome;
        std::function<void()> estragar;
        std::vector<std::string> nomes; ///< the songs' names, in the order they came in
    };
    // A name survives only if its whole entry can still be read. Cut after "Seg", the first song
    // keeps "Primeira" and the second becomes "Música". In the last case the first song has lost
    // its name and the second its file name, so "Segunda" can no longer be tied to a song.
    const Caso casos[] = {
        {"cut", escrever(boa.substr(0, boa.find("Segunda") + 3)), {"Primeira", "Música"}},
        {"cut inside the first song", escrever(boa.substr(0, boa.find("Primeira") + 3)), {"Música", "Música"}},
        {"random", escrever(aleatorio), {"Música", "Música"}},
        {"empty", escrever(""), {"Música", "Música"}},
        // Past the largest list, it is not read at all. Sparse: it costs no disk.
        {"50 MB", [&] { std::filesystem::resize_file(lista, 50 << 20); }, {"Música", "Música"}},
        {"a folder",
         [&] { Files::remove(lista), Files::createFolder(Files::join(lista, "dentro")); },
         {"Música", "Música"}},
        {"a pipe", [&] { Files::remove(lista), ::mkfifo(lista.c_str(), 0600); }, {"Música", "Música"}},
        {"a link to a device that never ends",
         [&] { Files::remove(lista), std::filesystem::create_symlink("/dev/zero", lista); },
         {"Música", "Música"}},
        {"no list of songs", escrever(R"({"Faixas": {"Nome": "Primeira"}})"), {"Música", "Música"}},
        {"songs of other kinds",
         escrever(text::replace(text::replace(boa, "\"" + arquivos[1] + "\"", "12"), "\"Primeira\"", "[1]")),
         {"Música", "Música"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts with nothing loaded and the good list in place, so that the first
        // Faixas() below is the call that meets the damage.
        Loop::reset();
        Files::writeText(lista, boa);
        caso.estragar();
        std::vector<std::string> nomes, lidos;
        // Opening a pipe that has no writer would wait for ever, and /dev/zero would never run
        // out, so merely getting past this loop is part of the test.
        for (const auto& faixa : BibliotecaDeMusicas::Faixas()) {
            nomes.push_back(faixa->Nome);
            lidos.push_back(faixa->Arquivo);
        }
        EXPECT_EQ(lidos, arquivos) << "the songs came back in their order";
        EXPECT_EQ(nomes, caso.nomes);
        EXPECT_EQ(takeLog(LogLevel::Warning, "[Spotfile] nao li a lista de musicas: "), 1);
        EXPECT_EQ(AvisoDeGravacao::Danos(), std::vector<std::string>{AvisoDeGravacao::k_ListaDeMusicas});
        // Kept aside as it stood, and the list written again whole.
        std::error_code erro;
        // symlink_status looks at the entry itself. Following it would judge /dev/zero instead of
        // the link that was set aside.
        EXPECT_NE(std::filesystem::symlink_status(lista + ".ilegivel", erro).type(),
                  std::filesystem::file_type::not_found);
        EXPECT_TRUE(Files::exists(lista));
        Reiniciar();
        EXPECT_EQ(BibliotecaDeMusicas::Faixas().size(), 2u);
        EXPECT_EQ(takeLog(LogLevel::Warning), 0) << "the list as written again reads whole";
        // The copy may be a folder with something in it, hence remove_all. Left in place, it would
        // push the next case's copy to another name.
        std::filesystem::remove_all(lista + ".ilegivel");
    }
    // A second damage keeps the first one's copy.
    Loop::reset();
    Files::writeText(lista, "um");
    EXPECT_EQ(BibliotecaDeMusicas::Faixas().size(), 2u);
    Loop::reset();
    Files::writeText(lista, "dois");
    EXPECT_EQ(BibliotecaDeMusicas::Faixas().size(), 2u);
    EXPECT_EQ(*Files::readText(lista + ".ilegivel"), "um");
    EXPECT_EQ(*Files::readText(lista + ".ilegivel-2"), "dois");
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Spotfile] nao li a lista de musicas: "), 2);
}

// The cap is checked twice because a file can grow after it was let in. One byte over is enough,
// and the WAV is otherwise good, so only its size can be the reason.
TEST_F(BibliotecaDeMusicasTest, ASongOverTheCapIsRefusedAtImportAndAtLoad) {
    const std::string grande = Wav("grande.wav");
    std::filesystem::resize_file(grande, BibliotecaDeMusicas::k_MaiorArquivo + 1); // sparse: costs no disk
    EXPECT_EQ(Importar(grande), "Não deu para importar: arquivo grande demais (passa de 200 MB)");
    EXPECT_TRUE(BibliotecaDeMusicas::Faixas().empty());

    EXPECT_EQ(Importar(Wav("a.wav")), "");
    const auto faixa = BibliotecaDeMusicas::Faixas()[0];
    // The first load has to be over before the restart and before its file is changed.
    ASSERT_TRUE(runUntil([&] { return !faixa->Carregando; }, 2));
    Reiniciar();
    // `faixa` is from before the restart but still names the stored file; the load below is given
    // the track listed now.
    std::filesystem::resize_file(Files::join(BibliotecaDeMusicas::Pasta(), faixa->Arquivo),
                                 BibliotecaDeMusicas::k_MaiorArquivo + 1);
    std::string erro = "sem resposta";
    BibliotecaDeMusicas::Carregar(BibliotecaDeMusicas::Faixas()[0], [&](const std::string& e) { erro = e; });
    ASSERT_TRUE(runUntil([&] { return erro != "sem resposta"; }, 2));
    EXPECT_EQ(erro, "arquivo grande demais (passa de 200 MB)");
    EXPECT_EQ(BibliotecaDeMusicas::Faixas()[0]->Erro, erro);
}

/// A song is copied in and opened in pieces: a large one costs the process no more than a few MB at its peak, as a
/// phone in the light mode has room for, whether it streams or has to be decoded first.
TEST_F(BibliotecaDeMusicasTest, ALargeSongComesInWithinAFewMegabytes) {
    // Both songs are made before the measuring starts, and the inner block closes the writer, so
    // that the file is complete when it is imported.
    const std::string wav = Files::join(m_Fora, "Longa.wav");
    {
        WavWriter escrita(wav, 1, 8000);
        const std::vector<float> bloco(1 << 20, 0.25f);
        // 48 blocks of 1,048,576 samples at 8000 a second last about 6291 seconds, far beyond the
        // 290 asked for below.
        for (int i = 0; i < 48; ++i) escrita.write(bloco); // 96 MB
    }
    const std::string mp3 = Mp3QueMente("Mentirosa.mp3", 300);
    for (const auto& [caminho, decodificada] : {std::pair{wav, false}, {mp3, true}}) {
        SCOPED_TRACE(caminho);
        // Covers the copy into the library and the load together, as either one could hold the
        // whole song in memory.
        const std::optional<double> pico = PicoDurante([&] {
            EXPECT_EQ(Importar(caminho), "");
            Esperar(BibliotecaDeMusicas::Faixas().back());
        });
        if (!pico) GTEST_SKIP() << "no resettable peak of resident memory here";
        const auto& faixa = BibliotecaDeMusicas::Faixas().back();
        ASSERT_TRUE(faixa->Clipe) << faixa->Erro;
        EXPECT_TRUE(faixa->Clipe->isStreamed());
        EXPECT_GT(faixa->Clipe->length(), 290);
        EXPECT_EQ(!faixa->Decodificada.empty(), decodificada);
        // The MP3 is first tried as a stream, which logs one warning, and then decoded to a file
        // that streams; the WAV streams at the first try.
        EXPECT_EQ(takeLog(LogLevel::Warning, "em streaming"), decodificada ? 1 : 0);
        std::printf("[ peak ] %s (%.1f MB): %.1f MB\n", Files::nameOf(caminho).c_str(),
                    double(*Files::size(caminho)) / (1 << 20), *pico);
        // Far below the 96 MB of the WAV, so the limit cannot be met by reading it whole.
        EXPECT_LT(*pico, 16);
    }
    // The decoded copy goes with its song.
    const std::string copia = BibliotecaDeMusicas::Faixas().back()->Decodificada;
    EXPECT_TRUE(Files::exists(copia));
    BibliotecaDeMusicas::Remover(BibliotecaDeMusicas::Faixas().back());
    EXPECT_FALSE(Files::exists(copia));
}

// A link is tried before it is listed, so a failed one leaves an error and no track. The server
// runs on this machine and answers 404 for a path it was not given.
TEST_F(BibliotecaDeMusicasTest, ALinkIsAddedOnlyOnceItPlays) {
    const std::string wav = *Files::readText(Wav("som.wav"));
    LoopbackHttp server{{
        {"/download",
         {200, "Content-Type: audio/wav\r\nContent-Disposition: attachment; filename=\"Meu_Som.wav\"\r\n", wav}},
        {"/pagina.mp3", {200, "Content-Type: text/html; charset=utf-8\r\n", "<html></html>"}},
        {"/lixo.mp3", {200, "", std::string(3000, 'x')}},
    }};
    const auto adicionar = [&](const std::string& link) {
        std::string erro = "sem resposta";
        BibliotecaDeMusicas::AdicionarLink(link, [&](const std::string& e) { erro = e; });
        // The server answers in real time, which the virtual clock does not wait for.
        for (int i = 0; i < 1000 && erro == "sem resposta"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            frame();
        }
        return erro;
    };
    EXPECT_EQ(adicionar("  ftp://x/y.mp3"), "Cole um link que comece com http:// ou https://.");
    EXPECT_EQ(adicionar(server.url("/pagina.mp3")),
              "O link não abriu como música: o link abre uma página, não um arquivo de música (no Drive, arquivo "
              "acima de ~100 MB não tem link direto)");
    EXPECT_EQ(takeLog(LogLevel::Warning, "em streaming"), 0); // no second try for a page
    EXPECT_TRUE(adicionar(server.url("/lixo.mp3")).starts_with("O link não abriu como música: "));
    // Bytes that are no music, sent without a content type, do get the second try, and so one
    // warning.
    EXPECT_EQ(takeLog(LogLevel::Warning, "em streaming"), 1);
    EXPECT_TRUE(adicionar(server.url("/nada.mp3")).starts_with("O link não abriu como música: HTTP 404"));
    EXPECT_TRUE(BibliotecaDeMusicas::Faixas().empty());

    // A path that names nothing takes the server's file name.
    EXPECT_EQ(adicionar(server.url("/download")), "");
    ASSERT_EQ(BibliotecaDeMusicas::Faixas().size(), 1u);
    const auto faixa = BibliotecaDeMusicas::Faixas()[0];
    EXPECT_EQ(faixa->Nome, "Meu Som");
    // No waiting is needed here: success is answered only once the clip is open.
    ASSERT_TRUE(faixa->Clipe);
    EXPECT_TRUE(faixa->Clipe->isStreamed());

    // After a restart it is listed, and loads only when asked.
    Reiniciar();
    EXPECT_EQ(BibliotecaDeMusicas::Faixas()[0]->Url, server.url("/download"));
    EXPECT_TRUE(BibliotecaDeMusicas::Prontas().empty());
    // Ten frames pass without a load, as a link would have to be fetched from the network again.
    frame(10);
    EXPECT_FALSE(BibliotecaDeMusicas::Faixas()[0]->Clipe);
}

} // namespace
