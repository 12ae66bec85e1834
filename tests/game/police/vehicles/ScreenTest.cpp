/*
 * Drives the police station's livery page in the running city and reads back when it is offered,
 * opens and closes, and what its cards, import button and bike tab do. The fixture places the
 * player relative to the station's point, taps keys for whole frames and reaches the page through
 * the point's instance, so the city must have started before a helper is called. The last test
 * makes a page of its own in an empty city instead. The page, the chosen livery and the bike flag
 * are reached through statics, so order within a test matters.
 */
#include "content/cars/CarDimensions.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/TelaDaViatura.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/vehicles/PontoDaViatura.h"
#include "game/police/vehicles/SkinDaViatura.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "support/GameTest.h"

#include <filesystem>

namespace ZavivuvAzuv {
namespace {

class Screen : public GameTest {
protected:
    Screen() {
        startInCity();
        run(1);
    }

    static TelaDaViatura& tela() { return *PontoDaViatura::Instancia()->Tela(); }

    // The offset is in world axes from the point. Placing him only moves him; the short run
    // afterwards gives the point time to notice that he came or went.
    static void stand(Vec3 offset) {
        const Vec3 point = Find::byName(PontoDaViatura::NomeNaCena)->transform()->position();
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(point + offset, Quat::identity());
        run(0.3);
    }

    // One frame with the key down and one with it up, so the page, which closes a frame after the
    // key, has already closed when this returns.
    static void press(Key key) {
        for (const bool down : {true, false}) {
            SimulatedInput::key(key, down);
            frame();
        }
    }

    // Kept in the cards' own order, so comparing the result with a list checks the order as well
    // as the names.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& [id, name] : tela().Cartoes()) out.push_back(name);
        return out;
    }
};

TEST_F(Screen, OpensOnThePointOnlyAndClosesAFrameAfterTheKey) {
    ASSERT_TRUE(PontoDaViatura::Instancia()) << "the station's point was found";
    stand({10, 0, 0});
    press(Key::P);
    EXPECT_FALSE(tela().Aberta()) << "off the point";

    stand({1, 0, 1});
    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    EXPECT_FALSE(tela().NaMoto());
    EXPECT_TRUE(tela().AbaDaMotoVisivel());

    // The key is worked by hand here, because press would run both frames and hide the one in
    // between, in which the page is still open.
    SimulatedInput::key(Key::P, true);
    frame();
    EXPECT_TRUE(tela().Aberta()) << "closes on the next frame";
    SimulatedInput::key(Key::P, false);
    frame();
    EXPECT_FALSE(tela().Aberta());

    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    // No key is touched, so only the distance can have closed the page.
    stand({10, 0, 0});
    EXPECT_FALSE(tela().Aberta()) << "walking off the point closes it";
}

// Only a player on foot and out of a chase is offered the page.
TEST_F(Screen, OffersNothingInAChaseOrBehindTheWheel) {
    const auto oferecida = [] { return KelsaTrabalhos::AcaoNoLugar::EDaTela(&tela()); };
    stand({0, 0, 0});
    // The offer has to be there first, or its absence during the chase would prove nothing.
    ASSERT_TRUE(oferecida());

    NivelDeProcura::IniciarTeste(1);
    run(0.3);
    ASSERT_TRUE(CoordenadorDaPolicia::Perseguindo());
    EXPECT_FALSE(oferecida()) << "in a chase";
    press(Key::P);
    EXPECT_FALSE(tela().Aberta());
    NivelDeProcura::EncerrarTeste();
    run(0.3);
    EXPECT_TRUE(oferecida()) << "once it is over";

    // A car whose left door stands on the point: he gets in and is still on it.
    const content::CarDimensions& tamanho = content::carDimensions("vizoduvo");
    const Vec3 ponto = Find::byName(PontoDaViatura::NomeNaCena)->transform()->position();
    // Solved backwards from the door. The car is unrotated, so its left is towards negative x: a
    // man 0.9 m outside the left flank and 0.3 m ahead of the door's rear edge then stands exactly
    // on the point. The origin's height puts the wheels on the ground.
    const Vec3 carro = ponto + Vec3{tamanho.halfWidth + 0.9f, tamanho.originHeight, -(tamanho.doorRearZ + 0.3f)};
    const Ref<KelsaCarIntegration::VektDriveSource> fonte =
        clone(Resources::loadTemplate("Veiculos/vizoduvo"), carro, Quat::identity())
            ->get<KelsaCarIntegration::VektDriveSource>();
    run(1);
    press(Key::F);
    ASSERT_TRUE(runUntil([&] { return fonte->Dirigindo(); }, 6));
    run(1);
    // Heights are dropped, since the seat is above the ground. Being still within the radius shows
    // that the refusal below comes from driving and not from distance.
    EXPECT_LT(distance(KelsaPersonagem::JogadorAtivo::Objeto()->transform()->position().withY(0), ponto.withY(0)),
              PontoDaViatura::k_Raio);
    EXPECT_FALSE(oferecida()) << "behind the wheel";
    press(Key::P);
    EXPECT_FALSE(tela().Aberta());
}

TEST_F(Screen, ChoosingACarLiveryPaintsEveryCarAndSaysSo) {
    stand({0, 0, 0});
    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    const std::vector<std::string> cards = names();
    ASSERT_EQ(cards.size(), 4U);
    EXPECT_EQ(cards.front(), "BRANCA");
    EXPECT_EQ(tela().NomeGrande(), "BRANCA");
    // Each card takes 170 units, so four make a list of 680.
    EXPECT_FLOAT_EQ(tela().AlturaDaLista(), 4 * 170);

    tela().Escolher("guarda", "AZUL DA GUARDA");
    EXPECT_EQ(SkinDaViatura::Atual(), "guarda");
    EXPECT_EQ(tela().Aviso(), "AZUL DA GUARDA EM TODAS AS VIATURAS");
    EXPECT_EQ(tela().NomeGrande(), "AZUL DA GUARDA");

    // An id that the catalogue lacks: the earlier choice must survive, and the notice carries the
    // reason after its fixed prefix.
    tela().Escolher("nenhuma", "NENHUMA");
    EXPECT_EQ(SkinDaViatura::Atual(), "guarda") << "a refused livery leaves the choice";
    EXPECT_TRUE(tela().Aviso().starts_with("NÃO DEU: ")) << tela().Aviso();

    // The import stays busy until the picker is either cancelled or answered, so the test has to
    // do one of them before the button can be checked again.
    tela().Importar();
    EXPECT_EQ(tela().RotuloDoImportar(), "ABRINDO A GALERIA...");
    EXPECT_TRUE(tela().Ocupado()) << "the desktop's own picker is open";
    ASSERT_TRUE(FilePicker::cancel());
    run(0.2);
    EXPECT_EQ(tela().RotuloDoImportar(), "IMPORTAR IMAGEM") << "a cancelled pick gives the button back";
    EXPECT_FALSE(tela().Ocupado());
    // With the 0.2 s above, 3.8 s have passed since the refusal was told.
    run(3.6);
    EXPECT_EQ(tela().Aviso(), "") << "the notice hides";

    // A picture that cannot be stored is told in the player's words, never by the system's path.
    const std::string pasta = KelsaVadarez::ImagensDaVadarez::Pasta();
    // A plain file takes the folder's place, so nothing can be stored inside it. The parent must
    // exist, or that file could not be written either.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(std::filesystem::path(pasta).parent_path());
    ASSERT_TRUE(Files::writeText(pasta, "um arquivo onde as imagens ficariam"));
    const std::string imagem = Files::cachePath("viatura.png");
    // A well-formed PNG, so that the storing fails and not the picture.
    ASSERT_TRUE(Files::writeBytes(imagem, *Image(8, 8, Color32(0, 90, 200, 255)).encodePng()));
    tela().Importar();
    ASSERT_TRUE(FilePicker::answer(imagem));
    run(0.2);
    EXPECT_EQ(tela().Aviso(), "A IMAGEM NÃO VEIO: O ARQUIVO NÃO FOI ENCONTRADO.");
    std::filesystem::remove(pasta);
}

TEST_F(Screen, ACatalogueWithoutTheOriginalGetsItsCardBelowItsOwn) {
    // Two liveries with empty names and no original among them, which makes the page fall back on
    // ids and add the missing card itself.
    Resources::define<SkinsDaViatura>(SkinsDaViatura::NoResources, [] {
        Asset<SkinsDaViatura> catalogo = makeAsset<SkinsDaViatura>();
        for (const char* id : {"azul", "cinza"})
            catalogo->Skins.push_back({id, "", Texture::create(Image(2, 2, Color32(Color::grey(0.5f))))});
        return catalogo;
    });
    // The fixture started the city before this catalogue was defined, so the boot step is called
    // by hand to come after it.
    SkinsDaViatura::NoBoot();
    stand({0, 0, 0});
    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    EXPECT_EQ(names(), (std::vector<std::string>{"AZUL", "CINZA", "ORIGINAL"})) << "a name left empty shows the id";
    EXPECT_FLOAT_EQ(tela().AlturaDaLista(), 3 * 170);
    // The original is the last card here, so the large name follows the choice and not the first
    // card.
    EXPECT_EQ(tela().NomeGrande(), "ORIGINAL") << "the car's own paint is the one chosen";
}

TEST_F(Screen, TheBikeTabPaintsTheBikesAndHidesWithItsFlag) {
    stand({0, 0, 0});
    press(Key::P);
    tela().MostrarAba(true);
    ASSERT_TRUE(tela().NaMoto());
    EXPECT_EQ(names(), (std::vector<std::string>{"ROCAM SP", "ROCAM RJ"}));
    EXPECT_FLOAT_EQ(tela().AlturaDaLista(), 340);
    tela().Escolher(TelaDaViatura::k_RocamRJ, "ROCAM RJ");
    // The bikes are not painted at once: the notice and the end of the loading text are each
    // awaited for up to 5 s.
    EXPECT_TRUE(runUntil([] { return !tela().Aviso().empty(); }, 5));
    EXPECT_EQ(tela().Aviso(), "ROCAM RJ EM TODAS AS MOTOS");
    EXPECT_EQ(MontagemDaMotoPolicial::PinturaEscolhida(), TelaDaViatura::k_RocamRJ);
    EXPECT_TRUE(runUntil([] { return tela().TextoCarregando().empty(); }, 5)) << tela().TextoCarregando();
    tela().Fechar();

    // The flag is static and outlives the test, so it is set back at the end. The page was closed
    // first and opens afresh with the flag off.
    KelsaBoot::ProximaAtualizacao::MotosDaPolicia = false;
    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    EXPECT_FALSE(tela().AbaDaMotoVisivel());
    tela().MostrarAba(true);
    EXPECT_FALSE(tela().NaMoto()) << "the bike list cannot be reached";
    KelsaBoot::ProximaAtualizacao::MotosDaPolicia = true;
}

// With no other screen's back button to copy, the page makes its own, and its label follows the theme with it.
class ScreenAlone : public GameTest {
protected:
    ScreenAlone() { startInEmptyCity(); }
};

TEST_F(ScreenAlone, ItsOwnBackButtonStaysReadableInTheDarkTheme) {
    const Ref<TelaDaViatura> tela = TelaDaViatura::Criar(nullptr);
    if (!KelsaUI::TemaDaInterface::Escuro()) KelsaUI::TemaDaInterface::Alternar();
    // Nothing walks him onto a point in this city, so the page is told directly that he is there,
    // before it is opened.
    tela->JogadorNoPonto(true);
    tela->Abrir();
    ASSERT_TRUE(tela->Aberta());
    const Ref<Transform> voltar = tela->transform()->findDeep("Botao voltar");
    ASSERT_TRUE(voltar);
    // The red channel alone serves as the measure of brightness: above 0.8 for the button and
    // below 0.2 for its label keeps them at least 0.6 apart.
    const Color fundo = voltar->object()->get<Picture>()->color();
    const Color texto = voltar->find("Rotulo")->object()->get<Label>()->color();
    EXPECT_GT(fundo.r, 0.8f) << "the dark button turns light";
    EXPECT_LT(texto.r, 0.2f) << "and its white label dark";
    KelsaUI::TemaDaInterface::Alternar();
}

} // namespace
} // namespace ZavivuvAzuv
