/*
 * Covers how files enter and leave the game on a desktop and on a simulated Android phone. Copies
 * live in a temporary folder, and their names hold their state: importar_ marks a picked file,
 * guardado_ with the kind marks one kept for later, and avisado marks one the player was told
 * about. On the desktop, sharing saves a file and the answers come during the call. On the phone,
 * a request opens its screen some frames later and turns on a keeper meanwhile, so those tests
 * have to run frames before they check anything.
 */
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "engine/core/DateTime.h"
#include "engine/core/Jobs.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/ads/Anuncios.h"
#include "game/workshop/DownloadDeTextura.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/images/SeletorDeImagem.h"
#include "game/workshop/share/ArquivoDeCustomizacao.h"
#include "game/workshop/share/EscolhaNoComputador.h"
#include "game/workshop/share/FormatoDoArquivo.h"
#include "game/workshop/share/SaidaParaEscolher.h"
#include "game/workshop/stereo/SeletorDeAudio.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace KelsaVadarez {
namespace {

using A = ArquivosDoAparelho;
using KelsaAnuncios::Anuncios;

class Aparelho : public GameTest {
protected:
    // Writes a small file and moves its modification time back by the given hours, because both
    // the choice of the newest kept file and the deletion of old ones go by that time.
    static std::string Escrever(const std::string& pasta, std::string_view nome, double horasAtras = 0) {
        const std::string caminho = Files::join(pasta, nome);
        EXPECT_TRUE(Files::writeBytes(caminho, std::vector<std::uint8_t>{1, 2, 3}));
        // By the game's calendar, which a test runs on a clock of its own.
        const std::int64_t segundos = DateTime::utcNow().unixSeconds() - static_cast<std::int64_t>(horasAtras * 3600);
        const auto quando = std::chrono::system_clock::time_point(std::chrono::seconds(segundos));
        // The file clock may count from another starting point than the system clock, so the time
        // is converted before it is set.
        std::filesystem::last_write_time(caminho, std::chrono::file_clock::from_sys(quando));
        return caminho;
    }
};

TEST_F(Aparelho, KeptFilesAreFoundByKindNewestFirstAndToldAboutOnce) {
    const std::string pasta = A::PastaTemporaria();
    EXPECT_TRUE(Files::folderExists(pasta));
    // The kind is the extension without its dot, in lower case. A lone dot leaves nothing, so a
    // general word takes its place in the file name.
    EXPECT_EQ(A::Tipo(".nq2moto"), "nq2moto");
    EXPECT_EQ(A::Tipo(".NQ2Carro"), "nq2carro");
    EXPECT_EQ(A::Tipo("."), "arquivo");

    // At 25 hours this one is past the limit of a day, and looking for a kept file is what deletes
    // it. The ones of 20 and 1 hours are within it, so the newer is returned. The nq2carro file is
    // newer still, but its kind keeps it out of the first search.
    const std::string velho = Escrever(pasta, "guardado_nq2moto_velho.nq2moto", 25);
    Escrever(pasta, "guardado_nq2moto_ontem.nq2moto", 20);
    const std::string novo = Escrever(pasta, "guardado_nq2moto_hoje.nq2moto", 1);
    Escrever(pasta, "guardado_nq2carro_agora.nq2carro", 0);
    EXPECT_EQ(A::Guardado(".nq2moto"), novo);
    EXPECT_FALSE(Files::exists(velho)) << "a day old: deleted";
    EXPECT_EQ(A::Guardado(".nq2carro"), Files::join(pasta, "guardado_nq2carro_agora.nq2carro"));
    EXPECT_EQ(A::Guardado(".nq2capacete"), std::nullopt);

    EXPECT_FALSE(A::JaAvisado(novo));
    // Marking renames the file and returns the new path, so callers have to go on with that one;
    // the old path no longer leads to the file.
    const std::string avisado = A::MarcarAvisado(novo);
    EXPECT_EQ(Files::nameOf(avisado), "guardado_nq2moto_avisado_hoje.nq2moto");
    EXPECT_TRUE(Files::exists(avisado));
    EXPECT_TRUE(A::JaAvisado(avisado));
    // Marking twice changes nothing, and neither does marking a file that is not one of the kept
    // ones: both return the path they were given.
    EXPECT_EQ(A::MarcarAvisado(avisado), avisado);
    EXPECT_EQ(A::MarcarAvisado(Files::join(pasta, "importar_x")), Files::join(pasta, "importar_x"));
    EXPECT_FALSE(A::JaAvisado(""));
}

TEST_F(Aparelho, OnlyUsedCopiesInsideTheTemporaryFolderAreDeleted) {
    const std::string pasta = A::PastaTemporaria();
    // A sibling whose name only extends the folder's is another folder.
    const std::string vizinha = pasta + "2";
    ASSERT_TRUE(Files::createFolder(vizinha));
    const std::string dentro = Escrever(pasta, "importar_abc.nq2moto");
    const std::string guardado = Escrever(pasta, "guardado_nq2moto_x.nq2moto");
    const std::string doJogador = Escrever(pasta, "MT07 customizada.nq2moto");
    const std::string aoLado = Escrever(vizinha, "importar_abc.nq2moto");
    const std::string fora = Escrever(Files::dataFolder(), "importar_abc.nq2moto");
    // A file is deleted only if its name has one of the game's prefixes and it lies in the
    // temporary folder. The player's own export fails on the name, and the copies in the
    // neighbouring and data folders fail on the place.
    A::ApagarCopia(dentro);
    A::ApagarCopia(guardado);
    A::ApagarCopia(doJogador);
    A::ApagarCopia(aoLado);
    A::ApagarCopia(fora);
    // As text this path begins with the temporary folder, yet it leads to the neighbour's copy.
    // Comparing beginnings would delete that file, so the path has to be resolved first.
    A::ApagarCopia(pasta + "/../" + Files::nameOf(vizinha) + "/importar_abc.nq2moto");
    A::ApagarCopia("");
    EXPECT_FALSE(Files::exists(dentro));
    EXPECT_FALSE(Files::exists(guardado));
    EXPECT_TRUE(Files::exists(doJogador));
    EXPECT_TRUE(Files::exists(aoLado));
    EXPECT_TRUE(Files::exists(fora));
    // The dots are worked out before the comparison, and the folder a does not have to exist. The
    // folder itself does not count as being inside.
    EXPECT_TRUE(A::DentroDe(pasta + "/./a/../importar_y", pasta));
    EXPECT_FALSE(A::DentroDe(pasta, pasta));
}

TEST_F(Aparelho, OnTheDesktopSharingSavesTheFileAndThePickerHandsOverACopy) {
    EXPECT_TRUE(A::SoGrava());
    std::vector<std::pair<bool, std::string>> partilhas;
    // Keeps each answer in order. No frame is run before they are counted, so each share has to
    // answer once, during the call.
    const auto partilhar = [&](const std::string& caminho) {
        A::Compartilhar(caminho, "Customização MT07", [&](bool ok, std::string erro) {
            partilhas.push_back({ok, erro});
        });
    };
    partilhar(Files::join(A::PastaTemporaria(), "nao existe.nq2moto"));
    partilhar("");
    const std::string feito = Escrever(A::PastaTemporaria(), "MT07 customizada.nq2moto");
    partilhar(feito);
    ASSERT_EQ(partilhas.size(), 3u);
    EXPECT_EQ(partilhas[0], (std::pair<bool, std::string>{false, "o arquivo não foi criado"}));
    EXPECT_EQ(partilhas[1], (std::pair<bool, std::string>{false, "o arquivo não foi criado"}));
    EXPECT_EQ(partilhas[2], (std::pair<bool, std::string>{true, ""}));
    EXPECT_TRUE(Files::exists(Files::join(A::PastaNoComputador(), "MT07 customizada.nq2moto")));

    std::vector<std::pair<std::optional<std::string>, std::string>> escolhas;
    // The title and the extension can be left out: the second call below passes only the callback
    // and gets the motorcycle's kind.
    A::Abrir(
        [&](std::optional<std::string> caminho, std::string erro) {
            escolhas.push_back({caminho, erro});
        },
        "Importar customização do carro", ".nq2carro");
    ASSERT_TRUE(FilePicker::open());
    EXPECT_EQ(FilePicker::open()->extensions, std::vector<std::string>{".nq2carro"});
    ASSERT_TRUE(FilePicker::answer(feito));
    A::Abrir([&](std::optional<std::string> caminho, std::string erro) { escolhas.push_back({caminho, erro}); });
    EXPECT_EQ(FilePicker::open()->extensions, std::vector<std::string>{".nq2moto"});
    ASSERT_TRUE(FilePicker::cancel());
    ASSERT_EQ(escolhas.size(), 2u);
    ASSERT_TRUE(escolhas[0].first);
    // The caller receives a copy in the game's folder, never the player's file, so it may be
    // deleted after use.
    EXPECT_TRUE(Files::nameOf(*escolhas[0].first).starts_with("importar_"));
    EXPECT_EQ(*Files::readBytes(*escolhas[0].first), *Files::readBytes(feito));
    // Cancelling gives no path and an empty error, which is how a caller tells it from a failure
    // and knows to stay silent.
    EXPECT_EQ(escolhas[1], (std::pair<std::optional<std::string>, std::string>{std::nullopt, ""}));
    A::ApagarCopia(*escolhas[0].first);
    EXPECT_FALSE(Files::exists(*escolhas[0].first));
    EXPECT_TRUE(Files::exists(feito));
}

// A pipe held the game for good and a link to a device ran it out of memory: what no reader would open is refused
// before a byte of it is read, and nothing is copied in.
TEST_F(Aparelho, ThePickersTakeInOnlyOrdinaryFilesWithinTheirLimit) {
    const std::string pasta = *Files::createTemporaryFolder();
    const std::string cano = Files::join(pasta, "cano.nq2moto");
    // Opening a pipe to read waits until somebody opens it to write, and here nobody does, so a
    // picker that tried would hang this test.
    ASSERT_EQ(::mkfifo(cano.c_str(), 0600), 0);
    const std::string zero = Files::join(pasta, "zero.nq2moto");
    // The device behind this link can be read without end and reports no length, so a check of the
    // size alone would not stop it.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string grande = Files::join(pasta, "grande.nq2moto");
    ASSERT_TRUE(Files::writeBytes(grande, {}));
    // Grows the file to one byte over the limit without writing its contents, which keeps the test
    // quick.
    std::filesystem::resize_file(grande, FormatoDoArquivo::k_MaximoDoArquivo + 1);
    const std::string imagemGrande = Files::join(pasta, "grande.png");
    ASSERT_TRUE(Files::writeBytes(imagemGrande, {}));
    std::filesystem::resize_file(imagemGrande, ImagensDaVadarez::k_BytesDoArquivo + 1);
    // One declaration makes both tables: arquivos for the picker of shared files and imagens for
    // the picture picker, which has its own limit and its own message.
    const struct Caso {
        std::string caminho;
        std::string_view erro;
    } arquivos[] = {{grande, "o arquivo é grande demais"},
                    {cano, "isso não é um arquivo comum"},
                    {zero, "isso não é um arquivo comum"}},
      imagens[] = {{Files::join(pasta, "cano.png"), "isso não é um arquivo comum"},
                   {imagemGrande, "Arquivo grande demais: use uma imagem de até 256 MB."}};
    // The same pipe under a picture's name, so that the refusal comes from the kind of file and
    // not from its extension.
    ASSERT_EQ(::symlink(cano.c_str(), imagens[0].caminho.c_str()), 0);

    std::optional<std::string> copia;
    std::string erro;
    const auto receber = [&](std::optional<std::string> caminho, std::string porque) {
        copia = std::move(caminho);
        erro = std::move(porque);
    };
    for (const Caso& caso : arquivos) {
        A::Abrir(receber, "Importar customização da moto", ".nq2moto");
        ASSERT_TRUE(FilePicker::answer(caso.caminho));
        EXPECT_FALSE(copia) << caso.caminho;
        EXPECT_EQ(erro, caso.erro) << caso.caminho;
        std::string lido;
        // The reader is asked directly as well, since a path can reach it without going through a
        // picker.
        EXPECT_FALSE(FormatoDoArquivo::Ler(ArquivoDeCustomizacao::k_Tipo, caso.caminho, {}, lido)) << caso.caminho;
        EXPECT_EQ(lido, caso.erro) << "the reader refuses it alike";
    }
    for (const Caso& caso : imagens) {
        SeletorDeImagem::Escolher(receber);
        ASSERT_TRUE(FilePicker::answer(caso.caminho));
        EXPECT_FALSE(copia) << caso.caminho;
        EXPECT_EQ(erro, caso.erro) << caso.caminho;
    }
    const std::string musicaCano = Files::join(pasta, "cano.mp3");
    const std::string musicaZero = Files::join(pasta, "zero.mp3");
    ASSERT_EQ(::symlink(cano.c_str(), musicaCano.c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", musicaZero.c_str()), 0);
    for (const std::string& musica : {musicaCano, musicaZero}) {
        // Starts as a mark that is not an answer: the song picker reports failure with an empty
        // path, so an empty string below proves that the callback ran.
        std::string copiaDaMusica = "?", porque;
        KelsaSomAutomotivo::SeletorDeAudio::Escolher(
            [&](const std::string& caminho, const std::string&, const std::string& erroDaMusica) {
                copiaDaMusica = caminho;
                porque = erroDaMusica;
            });
        ASSERT_TRUE(FilePicker::answer(musica));
        EXPECT_EQ(copiaDaMusica, "") << musica;
        EXPECT_EQ(porque, "isso não é um arquivo comum") << musica;
    }
    // A refused file must not leave even a partial copy behind, so both folders where copies could
    // land are searched.
    for (const std::string& caminho : Files::list(A::PastaTemporaria()))
        EXPECT_FALSE(Files::nameOf(caminho).starts_with("importar_")) << caminho;
    for (const std::string& caminho : Files::list(Files::cacheFolder()))
        EXPECT_FALSE(Files::nameOf(caminho).starts_with("importar_")) << caminho;
}

TEST_F(Aparelho, ATextureLeavesAsAPictureUnderASafeName) {
    std::vector<std::pair<bool, std::string>> respostas;
    const auto fim = [&](bool ok, std::string texto) { respostas.push_back({ok, texto}); };
    // With no texture there is nothing to save, but the callback still has to be answered.
    DownloadDeTextura::Baixar(nullptr, "Viatura_molde", fim);
    Image molde(4, 2, Color32(10, 20, 30));
    // The slash would make the name point into another folder and the colon is not allowed in
    // names on some systems; each becomes an underscore, giving viatura_molde_1.png.
    DownloadDeTextura::Baixar(Texture::create(molde), "viatura/molde:1", fim);
    ASSERT_EQ(respostas.size(), 2u);
    EXPECT_EQ(respostas[0], (std::pair<bool, std::string>{false, "Textura indisponível."}));
    EXPECT_EQ(respostas[1], (std::pair<bool, std::string>{true, ""}));
    const Result<Image> salva = Image::load(Files::join(A::PastaNoComputador(), "viatura_molde_1.png"));
    ASSERT_TRUE(salva);
    // The last pixel of the 4 by 2 picture. PNG loses nothing, so the colour has to match exactly.
    EXPECT_EQ(salva->at(3, 1), Color32(10, 20, 30));
}

TEST_F(Aparelho, TheDesktopsOwnPickerListsTheKindAskedForAndClosesWhenAnswered) {
    // The picker's list is a component in the scene, so a scene has to be running for it to
    // appear.
    startInEmptyCity();
    const std::string documentos = Files::documentsFolder();
    ASSERT_TRUE(Files::createFolder(A::PastaNoComputador()));
    const std::string velha = Escrever(documentos, "velha.png", 2);
    // The extension is in capitals on purpose: the filter must not depend on case.
    const std::string nova = Escrever(A::PastaNoComputador(), "nova.JPG", 1);
    Escrever(documentos, "notas.txt");
    Escrever(A::PastaNoComputador(), "MT07 customizada.nq2moto");
    std::optional<std::string> escolhida;
    SeletorDeImagem::Escolher([&](std::optional<std::string> caminho, std::string) { escolhida = caminho; });
    // Files from both folders come as one list sorted by age, the one of 1 hour before the one of
    // 2. The text file and the motorcycle file are left out as no pictures.
    EXPECT_EQ(EscolhaNoComputador::Arquivos(), (std::vector<std::string>{nova, velha}));
    // The request exists at once, but its list on the screen needs a frame to come up, and later
    // some frames to go.
    frame();
    ASSERT_TRUE(Find::first<EscolhaNoComputador>());
    ASSERT_TRUE(FilePicker::answer(velha));
    ASSERT_TRUE(escolhida);
    EXPECT_EQ(*Files::readBytes(*escolhida), *Files::readBytes(velha));
    frame(2);
    EXPECT_FALSE(Find::first<EscolhaNoComputador>()) << "the list goes with the request";

    // Songs are looked for where a desktop keeps them too.
    const std::string cancao = Escrever(Files::join(Files::folderOf(documentos), "Music"), "baile.mp3");
    KelsaSomAutomotivo::SeletorDeAudio::Escolher([](const std::string&, const std::string&, const std::string&) {});
    // Asks only that the song is in the list, whatever else those folders hold.
    EXPECT_THAT(EscolhaNoComputador::Arquivos(), testing::Contains(cancao));
    // Answers the open request so that it does not outlast the test.
    FilePicker::cancel();
}

// Runs the tests on a simulated Android phone, installed before anything else in the fixture. The
// phone knows only the methods registered by name, and a call to another one fails, which the
// first test uses. The two registered here are the keeper's switches, and each writes down its
// call.
class NoCelular : public GameTest {
protected:
    NoCelular() : m_Telefone(SimulatedDevice::install(PlatformKind::Android).phone) {
        m_Telefone.appMethods["com.kelsa.vadarez.GuardaDaEscolha.ligar"] = [this](const auto& argumentos, const auto&) {
            m_Guarda.push_back("ligar " + argumentos.at(0).asString());
            return Json();
        };
        m_Telefone.appMethods["com.kelsa.vadarez.GuardaDaEscolha.desligar"] = [this](const auto&, const auto&) {
            m_Guarda.push_back("desligar");
            return Json();
        };
    }

    SimulatedPhone& m_Telefone;
    // The keeper's calls in the order they came, so a test can see that each switch on was
    // followed by a switch off.
    std::vector<std::string> m_Guarda;
};

TEST_F(NoCelular, APickerThatNeverOpensClearsTheKeeperAndTheAdvertsMark) {
    // No picker class on this phone: the call fails.
    std::vector<std::pair<std::optional<std::string>, std::string>> respostas;
    SeletorDeImagem::Escolher([&](std::optional<std::string> caminho, std::string erro) {
        respostas.push_back({caminho, erro});
    });
    EXPECT_TRUE(respostas.empty()) << "the trip opens the screen a frame later";
    // The mark for the adverts is set when the player asks, before the screen opens, so the frames
    // in between are covered too.
    EXPECT_TRUE(Anuncios::EscolhaRecente());
    // Enough frames for the screen to be called, for the call to fail and for the answer to come
    // back.
    frame(3);
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(respostas[0].first, std::nullopt);
    // Unlike a cancelled choice, a screen that did not open gives a reason.
    EXPECT_NE(respostas[0].second, "");
    EXPECT_EQ(m_Guarda, (std::vector<std::string>{"ligar Escolher arquivos", "desligar"}));
    EXPECT_FALSE(SaidaParaEscolher::Protegendo());
    // The mark does not end with the failed call but some time later, so time has to pass before
    // checking that it is gone.
    run(11);
    EXPECT_FALSE(Anuncios::EscolhaRecente()) << "no trip is left open";

    // The same path through the picker of shared files: its answers go in the same list, so the
    // count goes from 1 to 2.
    A::Abrir([&](std::optional<std::string> caminho, std::string erro) { respostas.push_back({caminho, erro}); });
    frame(3);
    ASSERT_EQ(respostas.size(), 2u);
    EXPECT_EQ(m_Guarda.back(), "desligar");
    run(11);
    EXPECT_FALSE(Anuncios::EscolhaRecente());

    // The share sheet too.
    const std::string arquivo = Files::join(A::PastaTemporaria(), "MT07 customizada.nq2moto");
    ASSERT_TRUE(Files::writeBytes(arquivo, std::vector<std::uint8_t>{1}));
    std::optional<bool> partilhou;
    A::Compartilhar(arquivo, "Customização MT07", [&](bool ok, std::string) { partilhou = ok; });
    frame(3);
    // Compares the optional itself: if the callback had not run it would be empty, and an empty
    // optional is not equal to false.
    EXPECT_EQ(partilhou, false);
    EXPECT_EQ(m_Guarda.back(), "desligar");
    EXPECT_FALSE(SaidaParaEscolher::Protegendo());
}

TEST_F(NoCelular, TheAnswerFromThePhonesThreadReachesTheCallerOnTheMainThreadAMomentAfterItsBack) {
    std::vector<std::string> argumentos;
    PhoneServices::Reply resposta;
    // Keeps the reply instead of calling it, as a real picker does that returns at once and
    // answers when the player has chosen. The test then decides when the answer comes.
    m_Telefone.appMethods["com.kelsa.vadarez.ArquivoDaVadarez.abrir"] = [&](const auto& a, const auto& r) {
        for (const Json& j : a) argumentos.push_back(j.asString());
        resposta = r;
        return Json();
    };
    std::optional<std::string> recebido;
    bool noPrincipal = false;
    double quando = 0;
    // The thread and the time are noted inside the callback, since afterwards there is no telling
    // where or when it ran.
    A::Abrir([&](std::optional<std::string> caminho, std::string) {
        recebido = caminho;
        noPrincipal = Jobs::onMainThread();
        quando = Time::real();
    });
    frame(3);
    ASSERT_TRUE(resposta);
    // The phone is told where to put the copy and which kind is wanted, without the dot.
    EXPECT_EQ(argumentos, (std::vector<std::string>{A::PastaTemporaria(), "nq2moto"}));
    EXPECT_TRUE(SaidaParaEscolher::Protegendo());
    // The answer comes from another thread, as the phone's do. Joining at once means it has been
    // given before the next frame, so the test does not depend on timing.
    std::thread([&] { resposta({Files::join(A::PastaTemporaria(), "importar_1.nq2moto"), ""}); }).join();
    // One frame brings the answer to the main thread. That turns the keeper off, but the caller
    // has to wait a little longer, which the two checks below separate.
    frame();
    const double voltou = Time::real();
    EXPECT_FALSE(SaidaParaEscolher::Protegendo()) << "the keeper goes off as soon as the player is back";
    EXPECT_FALSE(recebido);
    ASSERT_TRUE(runUntil([&] { return recebido.has_value(); }, 1));
    EXPECT_TRUE(noPrincipal);
    // The wait is at least 0.3 from the return. The tiny allowance is for rounding in the
    // subtraction of two times.
    EXPECT_GE(quando - voltou, 0.3 - 1e-6);
    EXPECT_EQ(Files::nameOf(*recebido), "importar_1.nq2moto");

    // The share sheet answers at once and leaves the keeper to the phone.
    const std::string arquivo = Files::join(A::PastaTemporaria(), "MT07 customizada.nq2moto");
    ASSERT_TRUE(Files::writeBytes(arquivo, std::vector<std::uint8_t>{1}));
    // This one replies inside the call itself, before returning, so sharing must cope with an
    // answer that comes that early. The reply's second text is the error, and one that is not
    // empty means the share failed.
    m_Telefone.appMethods["com.kelsa.vadarez.ArquivoDaVadarez.compartilhar"] = [&](const auto&, const auto& r) {
        r({"", "cancelado pelo sistema"});
        return Json();
    };
    std::optional<std::pair<bool, std::string>> partilha;
    A::Compartilhar(arquivo, "Customização MT07", [&](bool ok, std::string erro) { partilha = {ok, erro}; });
    frame(4);
    ASSERT_TRUE(partilha);
    EXPECT_EQ(*partilha, (std::pair<bool, std::string>{false, "cancelado pelo sistema"}));
    // Unlike the picker, which turns the keeper off on its answer, a share leaves it on even when
    // the answer is a failure.
    EXPECT_TRUE(SaidaParaEscolher::Protegendo());
}

} // namespace
} // namespace KelsaVadarez
