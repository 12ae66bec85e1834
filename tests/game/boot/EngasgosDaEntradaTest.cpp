#include "game/boot/memory/EngasgosDaEntrada.h"

#include "support/GameTest.h"

namespace {

using KelsaBoot::EngasgosDaEntrada;

class EngasgosDaEntradaTest : public GameTest {};

// Each arrival in the city starts the watch; quick trips to the menu and back must not pile them up.
TEST_F(EngasgosDaEntradaTest, ArrivingAgainRestartsTheOneWatch) {
    startInEmptyCity();
    for (int arrival = 0; arrival < 3; ++arrival) {
        EngasgosDaEntrada::Vigiar(30);
        frame();
    }
    EXPECT_EQ(Find::all<EngasgosDaEntrada>(Inactive::Include).size(), 1u);
}

} // namespace
