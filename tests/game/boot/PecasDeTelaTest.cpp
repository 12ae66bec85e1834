/*
 * Checks small parts of the screen and two watchers against a simulated device: room for a notch,
 * the advert badge, vibration, memory warnings and hitches. The tests set the device's state or
 * signal it, let frames pass and read back the layout, the counters or the log.
 */
#include "engine/core/Jobs.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "game/boot/memory/EngasgosDaEntrada.h"
#include "game/boot/memory/VigiaDeMemoria.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/IndicadorDeAnuncio.h"
#include "game/boot/ui/Vibracao.h"
#include "support/EngineTest.h"

namespace {

using namespace KelsaUI;

class PecasDeTelaTest : public EngineTest {
protected:
    PecasDeTelaTest() { installUi(); }
};

TEST_F(PecasDeTelaTest, ABlockStaysClearOfANotch) {
    Window::setSize(2200, 1080);
    const Ref<UiRect> block = AjusteDoBloco::Criar(AreaSegura::Criar(ui::overlay("screen")));
    SimulatedDevice::current().facts.insets.left = 300;
    frame(2);
    EXPECT_GT(block->screenRect().x, 300);
    EXPECT_LT(block->screenRect().xMax(), 2200);
    // The notch takes 300 of the 2200 pixels, so the block shrinks to fit the remaining 1900.
    EXPECT_NEAR(block->transform()->localScale().x, 1900.0f / 2248, 1e-3f);
}

TEST_F(PecasDeTelaTest, TheAdvertBadgeTakesItsRoomOnceAndGivesItBack) {
    const Ref<Button> button = ui::button(ui::overlay("screen"), "button", Placement::centered({}, {400, 60}), "A", {});
    const Ref<Label> label = button->getInChildren<Label>();
    const TextStyle style = label->style();

    // Done twice because the screen may be configured again: the margin has to be 92.8 and not
    // grow with the second call.
    for (int i = 0; i < 2; ++i) IndicadorDeAnuncio::Configurar(button, label, true, Color::red());
    EXPECT_FLOAT_EQ(label->margins().left, 64.8f + 28);
    IndicadorDeAnuncio::Configurar(button, label, false, Color::red());
    EXPECT_EQ(label->margins(), Insets());
    EXPECT_EQ(label->style(), style);
}

TEST_F(PecasDeTelaTest, VibrationsRestBetweenThem) {
    for (int i = 0; i < 3; ++i) {
        Vibracao::Tocar();
        run(0.12);
    }
    // The calls come at 0, 0.12 and 0.24 s. The middle one falls within the rest after the first
    // and is dropped.
    EXPECT_EQ(SimulatedDevice::current().vibrations, 2);
}

using VigiasTest = EngineTest;

TEST_F(VigiasTest, MemorySignalsFromAWorkerAreHandledOnTheNextFrame) {
    KelsaBoot::VigiaDeMemoria::Armar();
    KelsaBoot::VigiaDeMemoria::Armar();
    Jobs::run(Device::signalLowMemory).wait();
    // The worker's signal is only noted, and the handling waits for a frame. The two signals sent
    // before it make one warning, and arming twice does not double it.
    EXPECT_EQ(KelsaBoot::VigiaDeMemoria::Avisos(), 0);
    Device::signalMemoryBand(MemoryBand::High);
    frame();
    EXPECT_EQ(KelsaBoot::VigiaDeMemoria::Avisos(), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, ", faixa High;"), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "[streaming ligado: 0 texturas, desejado 0, alvo 0, fixo 0, orcamento 384 MB]"),
              1);
}

TEST_F(VigiasTest, HitchesAreAllCountedButOnlyTwelveAreListed) {
    KelsaBoot::EngasgosDaEntrada::Vigiar(6);
    frame(20, 0.25);
    // Frames of 0.249 s fall just short of a hitch, so the total stays at 20. They also carry the
    // time from 5 s past the 6 s of the watch, which then writes its total and removes itself.
    frame(6, 0.249);
    EXPECT_EQ(takeLog(LogLevel::Info, "engasgo de 0.25"), 12);
    EXPECT_EQ(takeLog(LogLevel::Info, "20 engasgo(s)"), 1);
    EXPECT_FALSE(Find::first<KelsaBoot::EngasgosDaEntrada>());
}

} // namespace
