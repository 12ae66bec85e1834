#include "support/GameTest.h"

#include "game/jobs/gps/RedeDeRuas.h"
#include "game/people/GerenteDoUberMoto.h"

#include <gtest/gtest.h>

using namespace KelsaUber;
using KelsaMapa::RedeDeRuas;

class DestinosTest : public GameTest {};

// The ride ends only once the bike stops within the drop-off radius, so a route that stops short of it leaves the
// passenger on the pillion for good. Every place of the town is a destination, reached from every other.
TEST_F(DestinosTest, EveryRouteBetweenTheRidesPlacesEndsWithinTheDropOffRadius) {
    startInCity();
    RedeDeRuas* rede = RedeDeRuas::Atual();
    ASSERT_TRUE(rede);
    const std::vector<GerenteDoUberMoto::Lugar> lugares = GerenteDoUberMoto::Lugares();
    ASSERT_GE(lugares.size(), 40u);
    std::vector<Vec3> rota;
    for (const GerenteDoUberMoto::Lugar& para : lugares) {
        const Vec3 porta = para.Ponto->position();
        float pior = 0;
        std::string dePior;
        for (const GerenteDoUberMoto::Lugar& de : lugares) {
            if (&de == &para) continue;
            float segundos = 0;
            ASSERT_TRUE(rede->Calcular(de.Ponto->position(), porta, false, rota, segundos))
                << de.Endereco << " -> " << para.Endereco;
            if (const float fim = RedeDeRuas::Horizontal(rota.back(), porta); fim > pior) {
                pior = fim;
                dePior = de.Endereco;
            }
        }
        EXPECT_LT(pior, GerenteDoUberMoto::k_RaioDoDestino) << "from " << dePior << " to " << para.Endereco;
    }
}
