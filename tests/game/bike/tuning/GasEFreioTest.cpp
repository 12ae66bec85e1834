/*
 * Checks the throttle and brake tuning without a bike: its values, presets, storage and per-frame
 * shaping. Edits and presets write one shared setting; the shaping calls read it and move a grip
 * or squeeze that the caller keeps between frames, returning the shaped amount. Gravar writes the
 * setting to the store, and dropping the copy in memory before reading again stands in for the
 * next start. Gas and Freio are switched on and named separately, so editing one leaves the other
 * as it was.
 */
#include "game/bike/tuning/AjusteDoGasEFreio.h"

#include "allocations/AllocationCounter.h"
#include "engine/platform/Settings.h"
#include "game/bike/tuning/FailingSave.h"
#include "support/EngineTest.h"

namespace {

using namespace KelsaBikeIntegration::GasEFreio;
using enum ParteDoGasEFreio;
using Ajuste = AjusteDoGasEFreio;

const ItemDoGasEFreio* Item(std::string_view id) {
    for (const ItemDoGasEFreio& item : Ajuste::Itens())
        if (item.Id == id) return &item;
    return nullptr;
}

/// Frames of 1/60 s until the shaped throttle reaches `alvo`.
int QuadrosAte(float alvo) {
    // The grip's position is carried from frame to frame by reference. The small tolerance below
    // takes up the rounding of the summed steps, which could otherwise cost an extra frame; -1
    // means the target was not reached in 999 frames.
    float punho = 0;
    for (int quadro = 1; quadro < 1000; ++quadro)
        if (Ajuste::MoldarGas(punho, 1, 1.0f / 60) >= alvo - 1e-5f) return quadro;
    return -1;
}

class GasEFreioTest : public EngineTest {
protected:
    /// The store read afresh, as at the next start.
    static void Reler() {
        // Zerar drops the copy in memory but not the stored text; Config is then called for the
        // loading it does, not for its result.
        Ajuste::Zerar();
        Ajuste::Config();
    }
};

TEST_F(GasEFreioTest, NothingStoredLeavesBothPartsAlone) {
    EXPECT_FALSE(Ajuste::MoldaOGas());
    EXPECT_FALSE(Ajuste::MoldaOFreio());
    EXPECT_EQ(Ajuste::PerfilAtual(Gas), "ORIGINAL");
    EXPECT_EQ(Ajuste::PerfilAtual(Freio), "ORIGINAL");
    EXPECT_EQ(Ajuste::DaParte(Gas).size(), 4u);
    EXPECT_EQ(Ajuste::DaParte(Freio).size(), 5u);
}

TEST_F(GasEFreioTest, ValuesSnapToTheirItemsGridButPresetsKeepTheirOwn) {
    const struct {
        const char* item;
        float valor, esperado;
    } casos[] = {
        {"gas.abrir", 0.26f, 0.25f},
        {"gas.abrir", 0.33f, 0.35f},
        {"gas.abrir", 2, 1.5f},
        {"gas.abrir", NAN, 0},
        {"gas.curva", 2.5f, 0},
        {"gas.curva", 7.5f, 10},
        {"freio.trava", 0.4f, 0},
        {"freio.trava", 0.5f, 1},
        {"gas.maximo", 0, 30},
        // "ESPORTIVO" closes in 0.08 s, between two steps.
        {"gas.fechar", 0.08f, 0.08f},
        {"gas.fechar", 0.09f, 0.1f},
    };
    // 0.26 and 0.33 go to the nearest step of 0.05, 2 is held to the top of 1.5, and NaN becomes
    // 0. The lock is a switch that turns on from 0.5. 0.08 passes as it is because a preset uses
    // it, while 0.09 is rounded to 0.1.
    for (const auto& caso : casos)
        EXPECT_FLOAT_EQ(Item(caso.item)->Limitar(caso.valor), caso.esperado) << caso.item << " " << caso.valor;
}

TEST_F(GasEFreioTest, EditsSwitchShapingOnAndNameTheMatchingPreset) {
    // Set back to its own value, an edit still shapes: "ORIGINAL" is never matched.
    Ajuste::Mudar(Item("gas.abrir"), 0.25f);
    EXPECT_TRUE(Ajuste::MoldaOGas());
    EXPECT_FALSE(Ajuste::MoldaOFreio());
    EXPECT_EQ(Ajuste::PerfilAtual(Gas), "PERSONALIZADO");

    int mudancas = 0;
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] { ++mudancas; });
    Ajuste::Mudar(Item("gas.abrir"), 1.2f);
    Ajuste::Mudar(Item("gas.curva"), 60);
    // The maximum is 100 already, so this edit raises nothing; the edits to 1.2, 60 and 0.25 make
    // the three changes counted. The preset's name appears only once all four values match.
    Ajuste::Mudar(Item("gas.maximo"), 100);
    EXPECT_EQ(Ajuste::PerfilAtual(Gas), "PERSONALIZADO");
    Ajuste::Mudar(Item("gas.fechar"), 0.25f);
    EXPECT_EQ(Ajuste::PerfilAtual(Gas), "SUAVE");
    EXPECT_EQ(mudancas, 3) << "an unchanged value raises nothing";

    // The presets run from 0 to 5, and an index on either side is ignored.
    Ajuste::UsarPerfil(Gas, 6);
    Ajuste::UsarPerfil(Gas, -1);
    EXPECT_EQ(mudancas, 3);
    Ajuste::UsarPerfil(Gas, 0);
    EXPECT_FALSE(Ajuste::MoldaOGas());
    EXPECT_FLOAT_EQ(Ajuste::Config().GasFechar, 0.1f);
    Ajuste::AoMudar.remove(ouvinte);
}

TEST_F(GasEFreioTest, TheGripTakesThePresetsOpeningTime) {
    Ajuste::UsarPerfil(Gas, 1); // "SUAVE": 1.2 s
    // 1.2 s at 60 frames a second is 72 frames.
    EXPECT_EQ(QuadrosAte(1), 72);
    Ajuste::UsarPerfil(Gas, 4); // "NO TALO"
    EXPECT_EQ(QuadrosAte(1), 1);
    float punho = 1;
    EXPECT_EQ(Ajuste::MoldarGas(punho, 0, 1.0f / 60), 0);

    Ajuste::UsarPerfil(Gas, 5); // "CHUVA": opens to 70 %, along a soft curve
    punho = 0.5f;
    // The grip is already where it is asked to be, so only the curve and the maximum act: 0.5 to
    // the power of 2.6 is about 0.165, and 70 % of that is about 0.115.
    EXPECT_NEAR(Ajuste::MoldarGas(punho, 0.5f, 1.0f / 60), 0.7f * std::pow(0.5f, 2.6f), 1e-5f);
    EXPECT_NEAR(Ajuste::TempoAte(Gas, 1), 1.5f, 1e-5f);
    // The curve setting becomes a power of the grip: at half grip, 100 gives 0.5 cubed = 0.125,
    // -100 gives about 0.76 and 0 leaves 0.5.
    EXPECT_FLOAT_EQ(Ajuste::Expoente(100), 3);
    EXPECT_FLOAT_EQ(Ajuste::Expoente(-100), 0.4f);
    EXPECT_FLOAT_EQ(Ajuste::Expoente(0), 1);
}

TEST_F(GasEFreioTest, TheBrakesForceFadesInWithSpeedAndLocksOnlyWhenAllThreeHold) {
    Ajuste::Mudar(Item("freio.apertar"), 0);
    Ajuste::Mudar(Item("freio.maximo"), 30);
    // Near standstill and in reverse the brake keeps its full force; at a speed of 2 it is down to
    // the 30 % maximum, and 1.0 lies halfway: (1 + 0.3) / 2 = 0.65. The squeeze time of 0 set
    // above lets a single frame show the full result.
    const struct { float velocidade, forca; } forcas[] = {{0.3f, 1}, {-4, 1}, {1.0f, 0.65f}, {2, 0.3f}};
    for (const auto& [velocidade, forca] : forcas) {
        float aperto = 0;
        // Starts true so that the call has to clear it.
        bool trava = true;
        EXPECT_NEAR(Ajuste::MoldarFreio(aperto, 1, false, 1.0f / 60, velocidade, trava), forca, 1e-5f) << velocidade;
        EXPECT_FALSE(trava) << "the lock is off";
    }

    Ajuste::UsarPerfil(Freio, 4); // "TRAVA NA HORA"
    // A lock needs the preset's lock switch, a full press by key or by a touch of 1, and a forward
    // speed above 1.5: 1.6 locks, while 1.5, a touch of 0.9 and a speed of -10 do not.
    const struct {
        float toque;
        bool tecla;
        float velocidade;
        bool trava;
    } travas[] = {{0, true, 1.6f, true},
                  {1, false, 10, true},
                  {0.9f, false, 10, false},
                  {0, true, 1.5f, false},
                  {0, true, -10, false}};
    for (const auto& caso : travas) {
        float aperto = 0;
        bool trava = false;
        Ajuste::MoldarFreio(aperto, caso.toque, caso.tecla, 1.0f / 60, caso.velocidade, trava);
        EXPECT_EQ(trava, caso.trava) << caso.toque << " " << caso.tecla << " " << caso.velocidade;
    }
}

TEST_F(GasEFreioTest, ValuesReadAsThePlayerSeesThem) {
    const struct {
        const char* item;
        float valor;
        const char* texto;
    } casos[] = {
        {"gas.abrir", 0.004f, "NA HORA"}, {"gas.abrir", 0.1f, "0,10 s"},   {"gas.abrir", 1.25f, "1,25 s"},
        {"gas.curva", 2.5f, "MACIA 2%"},  {"gas.curva", -20, "BRAVA 20%"}, {"gas.curva", 0, "LINEAR"},
        {"gas.maximo", 100, "100%"},      {"freio.trava", 0.5f, "LIGADO"}, {"freio.trava", 0, "DESLIGADO"},
    };
    for (const auto& caso : casos) EXPECT_EQ(Item(caso.item)->Formatar(caso.valor), caso.texto);
}

TEST_F(GasEFreioTest, StoredTextIsReadOverTheDefaultsAndValidated) {
    // Only some keys; a throttle marked as untouched keeps the untouched values whatever it holds.
    Settings::setString(Ajuste::k_Chave, R"({"GasOriginal":true,"GasAbrir":1.4,"FreioOriginal":false,)"
                                         R"("PerfilDoFreio":"","FreioMaximo":47,"Outra":3})");
    Reler();
    EXPECT_FALSE(Ajuste::MoldaOGas());
    EXPECT_FLOAT_EQ(Ajuste::Config().GasAbrir, 0.25f);
    EXPECT_TRUE(Ajuste::MoldaOFreio());
    EXPECT_FLOAT_EQ(Ajuste::Config().FreioMaximo, 45);
    EXPECT_FLOAT_EQ(Ajuste::Config().FreioApertar, 0.3f);
    EXPECT_EQ(Ajuste::PerfilAtual(Freio), "PERSONALIZADO");

    Settings::setString(Ajuste::k_Chave, "{\"GasOriginal\":fals");
    Reler();
    EXPECT_EQ(takeLog(LogLevel::Warning, "[GasEFreio] configuracao guardada estragada, usando o ORIGINAL: "), 1);
    EXPECT_FALSE(Ajuste::MoldaOFreio());
}

TEST_F(GasEFreioTest, APresetOffTheGridKeepsItsNameAcrossASave) {
    // This preset closes in 0.08 s; rounding that to 0.1 on loading would break the match and turn
    // the name into PERSONALIZADO.
    Ajuste::UsarPerfil(Gas, 3);
    Ajuste::Gravar();
    Reler();
    EXPECT_EQ(Ajuste::PerfilAtual(Gas), "ESPORTIVO");
    EXPECT_FLOAT_EQ(Ajuste::Config().GasFechar, 0.08f);
    EXPECT_EQ(CatalogoDoGasEFreio::Casar(Ajuste::Config(), Gas), 3);
}

TEST_F(GasEFreioTest, ExportAndImportCarryTheWholeRecordAndRefuseBrokenText) {
    Ajuste::UsarPerfil(Freio, 5);
    const std::string texto = Ajuste::Exportar();
    Ajuste::UsarPerfil(Freio, 0);

    int mudancas = 0;
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] { ++mudancas; });
    Ajuste::Importar("[1,");
    Ajuste::Importar("");
    // One warning for two imports: the empty text is passed over in silence.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[GasEFreio] JSON estragado, nada mudou: "), 1);
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(Ajuste::PerfilAtual(Freio), "ORIGINAL");

    Ajuste::Importar(texto);
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(Ajuste::PerfilAtual(Freio), "CHUVA");
    EXPECT_FLOAT_EQ(Ajuste::Config().FreioMaximo, 65);
    Ajuste::AoMudar.remove(ouvinte);
}

TEST_F(GasEFreioTest, AFailedWriteIsTriedAgainAtTheNextSavePoint) {
    Ajuste::UsarPerfil(Gas, 1);
    // Three saves are tried: the first fails, the second writes the edit and the third finds
    // nothing due. A result of 0 would mean that the failure lost the edit, 2 that a save writes
    // even without a change.
    EXPECT_EQ(SavesAfterAFailedOne(Ajuste::Gravar), 1) << "the edit is still due, and written once";
    EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
}

TEST_F(GasEFreioTest, ShapingAllocatesNothing) {
    Ajuste::UsarPerfil(Gas, 2);
    Ajuste::UsarPerfil(Freio, 4);
    float punho = 0, aperto = 0;
    bool trava = false;
    // Read after the presets are chosen, so only the per-frame calls are held to no allocation.
    const uint64_t antes = allocationCount();
    for (int quadro = 0; quadro < 100; ++quadro) {
        Ajuste::MoldarGas(punho, quadro % 2, 1.0f / 60);
        Ajuste::MoldarFreio(aperto, 0, quadro % 3 == 0, 1.0f / 60, 8, trava);
        Ajuste::MoldaOGas(), Ajuste::MoldaOFreio();
    }
    EXPECT_EQ(allocationCount(), antes);
}

} // namespace
