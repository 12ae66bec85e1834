#include "content/town/look/Paintings.h"
#include "content/town/plan/Lots.h"

#include <gtest/gtest.h>

namespace content::town {
namespace {

// A window shows the inside of the shop that its sign names, not the same shelves for all.
TEST(TownLook, EachKindOfShopShowsAnInsideOfItsOwn) {
    const struct {
        std::string_view sign;
        Surface interior;
    } cases[] = {{"Açougue", Surface::ButcherWindow},         {"Peixaria", Surface::FishWindow},
                 {"Padaria Pão Quente", Surface::CafeWindow}, {"Bar do Tião", Surface::CafeWindow},
                 {"Modas Lili", Surface::ClothesWindow},      {"Barbearia", Surface::SalonWindow},
                 {"Borracharia", Surface::WorkshopWindow},    {"Vidiz Uvo", Surface::OfficeWindow},
                 {"Mercadinho", Surface::ShopWindow}};
    for (const auto& [sign, interior] : cases) EXPECT_EQ(signFor(sign).interior, interior) << sign;
    for (const char* restaurant : kRestaurantNames) EXPECT_EQ(signFor(restaurant).interior, Surface::CafeWindow);
    for (uint32_t pick = 0; pick < 64; ++pick) EXPECT_TRUE(isShopWindow(shopSign(pick).interior)) << pick;

    std::vector<std::vector<Color>> pictures;
    for (int surface = int(Surface::ShopWindow); surface <= int(Surface::OfficeWindow); ++surface) {
        Painting painting;
        paintFacade(Surface(surface), painting);
        for (const std::vector<Color>& other : pictures) EXPECT_NE(painting.color.pixels(), other) << surface;
        pictures.push_back(painting.color.pixels());
    }
}

} // namespace
} // namespace content::town
