/*
 * Pins down the arithmetic of the module's settings record without a scene or a bike. A record is
 * filled from a ready setting and a bike's rpm numbers, brought into range by `Limitar`, fitted on
 * first use by `Validar`, turned into a power factor, and written to and read from JSON. Most
 * cases share one set of bike numbers, so the expected values can be worked out by hand.
 */
#include "game/bike/tuning/ConfigDoZevova.h"

#include <gtest/gtest.h>

namespace {

using namespace KelsaZevova;

// With these numbers the cut may lie from 6000 to 10300 rpm.
constexpr NumerosDaMoto k_Moto{.Idle = 1400, .Fabrica = 9000, .Maximo = 10300, .MinimoDoCorte = 6000};

ConfigDoZevova Preset(int p, NumerosDaMoto n = k_Moto) {
    ConfigDoZevova c;
    c.AplicarPreset(p, n);
    return c;
}

// Each ready setting's rpm follow the bike's factory cut and ceiling; halves round to even.
TEST(ConfigDoZevova, PresetsFollowTheBike) {
    struct Caso {
        int preset, corte, twoStep;
        ModoDoTwoStep modo;
        int pops, mapa;
    };
    // The cuts of settings 1 and 2 lie 500 and 900 above the factory's 9000, and setting 3 reaches
    // the ceiling of 10300.
    for (const Caso caso :
         {Caso{0, 9000, 6800, ModoDoTwoStep::Desabilitado, 0, 1}, Caso{1, 9500, 6800, ModoDoTwoStep::Ignicao, 1, 2},
          Caso{2, 9900, 6300, ModoDoTwoStep::Ignicao, 2, 2}, Caso{3, 10300, 7200, ModoDoTwoStep::Ambos, 1, 3}}) {
        const ConfigDoZevova c = Preset(caso.preset);
        EXPECT_EQ(c.Preset, caso.preset);
        EXPECT_EQ(c.RpmDoCorte, caso.corte) << caso.preset;
        EXPECT_EQ(c.RpmDoTwoStep, caso.twoStep) << caso.preset;
        EXPECT_EQ(c.TwoStep, caso.modo) << caso.preset;
        EXPECT_EQ(c.ModoDosPops, caso.pops) << caso.preset;
        EXPECT_EQ(c.Mapa, caso.mapa) << caso.preset;
        EXPECT_EQ(c.RpmDaLenta, 2200) << caso.preset;
    }
    const ConfigDoZevova show = Preset(2);
    EXPECT_TRUE(show.TiroNoCorte && show.Lenta);
    EXPECT_EQ(show.Fogo, 100);
    EXPECT_EQ(show.Avanco, 1);

    NumerosDaMoto baixa = k_Moto;
    baixa.Maximo = 9600;
    // 9000 + 900 would be 9900, above this bike's 9600.
    EXPECT_EQ(Preset(2, baixa).RpmDoCorte, 9600) << "the bike's most caps the show cut";

    // An unknown number writes the street values and ends custom; -1 touches nothing, not even bad fields.
    const ConfigDoZevova sete = Preset(7);
    // The values match those of setting 1, but the number itself is not kept.
    EXPECT_EQ(sete.Preset, -1);
    EXPECT_EQ(sete.RpmDoCorte, 9500);
    ConfigDoZevova intocado;
    // 9 is outside the range that `Limitar` allows, so its survival shows that -1 returns before
    // any limiting.
    intocado.Avanco = 9;
    intocado.AplicarPreset(-1, k_Moto);
    EXPECT_EQ(intocado.Avanco, 9);
    EXPECT_EQ(intocado.RpmDoCorte, 0);
}

TEST(ConfigDoZevova, LimitsKeepEveryFieldInItsRange) {
    // 90.5 hundreds go to the even 90 and 91.5 to the even 92. In steps of 50, 575 is 11.5 steps
    // and becomes 12, or 600, while 525 is 10.5 and becomes 10, or 500.
    EXPECT_EQ(ConfigDoZevova::Centena(9050), 9000);
    EXPECT_EQ(ConfigDoZevova::Centena(9150), 9200);
    EXPECT_EQ(ConfigDoZevova::Centena(9149), 9100);
    EXPECT_EQ(ConfigDoZevova::Passo(575, 50), 600);
    EXPECT_EQ(ConfigDoZevova::Passo(525, 50), 500);

    struct Caso {
        // A pointer to member lets one loop set and read back a different field in each case.
        int ConfigDoZevova::*campo;
        int dado, esperado;
    };
    // For the speed limiter 0 means off and stays 0, and negatives become 0, but a small positive
    // value rises to 20 instead of switching it off. A preset number out of range becomes -1,
    // custom, rather than the nearest valid one.
    const Caso casos[] = {
        {&ConfigDoZevova::RpmDoCorte, 9050, 9000},
        {&ConfigDoZevova::RpmDoCorte, 20000, 10300},
        {&ConfigDoZevova::RpmDoCorte, 10, 6000},
        {&ConfigDoZevova::Histerese, 575, 600},
        {&ConfigDoZevova::Histerese, 5000, 900},
        {&ConfigDoZevova::LimitadorKmh, 1, 20},
        {&ConfigDoZevova::LimitadorKmh, 3, 20},
        {&ConfigDoZevova::LimitadorKmh, 500, 115},
        {&ConfigDoZevova::LimitadorKmh, -4, 0},
        {&ConfigDoZevova::LimitadorKmh, 0, 0},
        {&ConfigDoZevova::Preset, 7, -1},
        {&ConfigDoZevova::Preset, -3, -1},
        {&ConfigDoZevova::Avanco, -5, -3},
        {&ConfigDoZevova::Fogo, 75, 80},
        {&ConfigDoZevova::Fogo, 65, 60},
        {&ConfigDoZevova::RpmMinimoDosPops, 1000, 1500},
        {&ConfigDoZevova::HistereseDaLenta, 250, 200},
        {&ConfigDoZevova::RpmDaLenta, 9000, 3200},
    };
    for (const Caso& caso : casos) {
        // Starts from a valid record each time, so the field under test is the only one out of
        // place.
        ConfigDoZevova c = Preset(1);
        c.*caso.campo = caso.dado;
        c.Limitar(k_Moto);
        EXPECT_EQ(c.*caso.campo, caso.esperado) << "given " << caso.dado;
    }

    // The two-step's range follows the cut of the same pass.
    ConfigDoZevova c = Preset(1);
    // The lowest cut allowed, so limiting leaves it alone; the two-step is then held between 3000
    // and 5700, below that cut.
    c.RpmDoCorte = 6000;
    for (const auto& [dado, esperado] : {std::pair{1000, 3000}, std::pair{9000, 5700}}) {
        c.RpmDoTwoStep = dado;
        c.Limitar(k_Moto);
        EXPECT_EQ(c.RpmDoTwoStep, esperado);
    }
}

// A record that never met a bike is fitted with the street setting, keeping what the service owns.
TEST(ConfigDoZevova, ValidatingFitsAFreshRecordOnce) {
    ConfigDoZevova c;
    c.Instalado = true;
    c.PipocoDeAntes = 2;
    // True reports that the record was changed. The second call finds nothing to do and returns
    // false.
    EXPECT_TRUE(c.Validar(k_Moto));
    EXPECT_EQ(c.RpmDoCorte, 9500);
    EXPECT_TRUE(c.Instalado);
    EXPECT_EQ(c.PipocoDeAntes, 2);
    EXPECT_FALSE(c.Validar(k_Moto));
}

TEST(ConfigDoZevova, PowerFactorAndTextKeepTheirForm) {
    ConfigDoZevova c = Preset(1);
    EXPECT_FLOAT_EQ(c.FatorDePotencia(), 1.05f);
    c.Mapa = 3;
    c.Avanco = 2;
    // The map and the advance multiply: 1.10 × 1.02 = 1.122, where adding the gains would give
    // 1.12. Below, 0.95 × 0.97 = 0.9215.
    EXPECT_FLOAT_EQ(c.FatorDePotencia(), 1.122f);
    c.Mapa = 0;
    c.Avanco = -3;
    EXPECT_FLOAT_EQ(c.FatorDePotencia(), 0.9215f);

    // Other copies of the game read these names in this order.
    const std::string texto = ConfigDoZevova().Texto();
    EXPECT_EQ(texto.substr(0, 60), R"({"Versao":1,"Instalado":false,"Preset":1,"TipoDoCorte":1,"Rp)");
    // The closing brace in the pattern also fixes `LimitadorKmh` as the last field.
    EXPECT_NE(texto.find(R"("Mapa":2,"Avanco":0,"LimitadorKmh":0})"), std::string::npos) << texto;
    ConfigDoZevova lido;
    ASSERT_TRUE(json::read(Preset(2).Texto(), lido));
    // Comparing the texts covers each written field at once, so a name that is written but not
    // read back shows up here.
    EXPECT_EQ(lido.Texto(), Preset(2).Texto());
}

} // namespace
