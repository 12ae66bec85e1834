#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/TelaDaViatura.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/vehicles/PontoDaViatura.h"
#include "game/police/vehicles/SkinDaViatura.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

class Screen : public GameTest {
protected:
    Screen() {
        startInCity();
        run(1);
    }

    static TelaDaViatura& tela() { return *PontoDaViatura::Instancia()->Tela(); }

    static void stand(Vec3 offset) {
        const Vec3 point = Find::byName(PontoDaViatura::k_Delegacia)->transform()->position();
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(point + offset, Quat::identity());
        run(0.3);
    }

    static void press(Key key) {
        for (const bool down : {true, false}) {
            SimulatedInput::key(key, down);
            frame();
        }
    }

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

    SimulatedInput::key(Key::P, true);
    frame();
    EXPECT_TRUE(tela().Aberta()) << "closes on the next frame";
    SimulatedInput::key(Key::P, false);
    frame();
    EXPECT_FALSE(tela().Aberta());

    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    stand({10, 0, 0});
    EXPECT_FALSE(tela().Aberta()) << "walking off the point closes it";
}

TEST_F(Screen, ChoosingACarLiveryPaintsEveryCarAndSaysSo) {
    stand({0, 0, 0});
    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    const std::vector<std::string> cards = names();
    ASSERT_EQ(cards.size(), 4U);
    EXPECT_EQ(cards.front(), "BRANCA");
    EXPECT_EQ(tela().NomeGrande(), "BRANCA");
    EXPECT_FLOAT_EQ(tela().AlturaDaLista(), 4 * 170);

    tela().Escolher("guarda", "AZUL DA GUARDA");
    EXPECT_EQ(SkinDaViatura::Atual(), "guarda");
    EXPECT_EQ(tela().Aviso(), "AZUL DA GUARDA EM TODAS AS VIATURAS");
    EXPECT_EQ(tela().NomeGrande(), "AZUL DA GUARDA");

    tela().Escolher("nenhuma", "NENHUMA");
    EXPECT_EQ(SkinDaViatura::Atual(), "guarda") << "a refused livery leaves the choice";
    EXPECT_TRUE(tela().Aviso().starts_with("NÃO DEU: ")) << tela().Aviso();

    tela().Importar();
    EXPECT_EQ(tela().Aviso(), "IMPORTAR NÃO FUNCIONA NESTE APARELHO");
    EXPECT_EQ(tela().RotuloDoImportar(), "IMPORTAR IMAGEM");
    EXPECT_FALSE(tela().Ocupado());
    run(3.6);
    EXPECT_EQ(tela().Aviso(), "") << "the notice hides";
}

TEST_F(Screen, TheBikeTabPaintsTheBikesAndHidesWithItsFlag) {
    stand({0, 0, 0});
    press(Key::P);
    tela().MostrarAba(true);
    ASSERT_TRUE(tela().NaMoto());
    EXPECT_EQ(names(), (std::vector<std::string>{"ROCAM SP", "ROCAM RJ"}));
    EXPECT_FLOAT_EQ(tela().AlturaDaLista(), 340);
    tela().Escolher(TelaDaViatura::k_RocamRJ, "ROCAM RJ");
    EXPECT_TRUE(runUntil([] { return !tela().Aviso().empty(); }, 5));
    EXPECT_EQ(tela().Aviso(), "ROCAM RJ EM TODAS AS MOTOS");
    EXPECT_EQ(MontagemDaMotoPolicial::PinturaEscolhida(), TelaDaViatura::k_RocamRJ);
    EXPECT_TRUE(runUntil([] { return tela().TextoCarregando().empty(); }, 5)) << tela().TextoCarregando();
    tela().Fechar();

    KelsaBoot::ProximaAtualizacao::MotosDaPolicia = false;
    press(Key::P);
    ASSERT_TRUE(tela().Aberta());
    EXPECT_FALSE(tela().AbaDaMotoVisivel());
    tela().MostrarAba(true);
    EXPECT_FALSE(tela().NaMoto()) << "the bike list cannot be reached";
    KelsaBoot::ProximaAtualizacao::MotosDaPolicia = true;
}

} // namespace
} // namespace ZavivuvAzuv
