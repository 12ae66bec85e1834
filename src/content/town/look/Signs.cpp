/*
 * Holds the table of the town's painted boards and turns an entry into both its picture in the
 * atlas and the `Sign` that points at it. An entry's place in the table is the one link between
 * the two: `signAt` divides it into a cell and a strip, and `paintSigns` multiplies the same
 * numbers back together. A change to one side's arithmetic has to be made in the other, or walls
 * show the wrong board.
 */
#include "content/town/look/Paintings.h"

#include <algorithm>
#include <stdexcept>

namespace content::town {
namespace {

struct SignDesign {
    std::string_view text;
    uint32_t background;
    uint32_t ink;
    // Entries that name no interior get the plain shop window.
    Surface interior = Surface::ShopWindow;
};

constexpr Surface kButcher = Surface::ButcherWindow, kFish = Surface::FishWindow, kCafe = Surface::CafeWindow,
                  kClothes = Surface::ClothesWindow, kSalon = Surface::SalonWindow, kWorkshop = Surface::WorkshopWindow,
                  kOffice = Surface::OfficeWindow;

constexpr uint32_t kRed = 0xc92f27, kYellow = 0xf7c92e, kBlue = 0x1d56a8, kGreen = 0x1c8446, kWhite = 0xf7f4ea,
                   kBlack = 0x23252b, kOrange = 0xf07418, kPurple = 0x5c2a80;

// clang-format off
constexpr SignDesign kSigns[] = {
    {"Padaria Pão Quente", kYellow, kRed, kCafe}, {"Farmácia", kWhite, kGreen}, {"Mercadinho", kRed, kYellow},
    {"Bar do Tião", kYellow, kBlack, kCafe}, {"Borracharia", kBlack, kYellow, kWorkshop}, {"Açougue", kWhite, kRed, kButcher},
    {"Salão da Cida", 0xe8679c, kWhite, kSalon}, {"Barbearia", kBlack, kWhite, kSalon}, {"Moto Peças", kOrange, kBlack, kWorkshop},
    {"Lotérica", kBlue, kWhite, kOffice}, {"Sorveteria", 0x52c4d8, kWhite, kCafe}, {"Ótica Visão", kWhite, kBlue, kClothes},
    {"Tudo por 1,99", kYellow, kBlue}, {"Calçados", kPurple, kWhite, kClothes}, {"Ferragens", kGreen, kWhite, kWorkshop},
    {"Papelaria", kBlue, kYellow}, {"Sacolão", kGreen, kYellow}, {"Celulares", kBlack, 0x58d8f0},
    {"Modas Lili", kWhite, 0xd83c80, kClothes}, {"Chaveiro 24h", kRed, kWhite, kWorkshop}, {"Peixaria", 0x2c8cc8, kWhite, kFish},
    {"Gás e Água", kOrange, kWhite}, {"Pet Amigo", 0x7cc242, kBlack}, {"Móveis Lar", 0x7a4a2a, kWhite, kOffice},
    {"Academia", kBlack, kOrange, kSalon}, {"Adega", 0x70202c, kYellow}, {"Eletrônica", kWhite, kBlack},
    {"Casa de Tintas", kBlue, kWhite, kWorkshop},

    {"Lanchonete do Ponto", kRed, kWhite, kCafe}, {"Burger da Esquina", kOrange, kBlack, kCafe},
    {"Pizzaria Bella", kGreen, kWhite, kCafe}, {"Espetinho do Careca", kBlack, kOrange, kCafe},
    {"Açaí da Praça", kPurple, kYellow, kCafe}, {"Pastelaria do Zé", kYellow, kRed, kCafe},
    {"Marmitaria Central", kWhite, kRed, kCafe}, {"Sushi Express", kBlack, kWhite, kCafe},

    {"Água de Coco", kGreen, kWhite, kCafe}, {"Hotel Maré Alta", kBlue, kWhite, kOffice}, {"Depósito", kWhite, kBlue},
    {"Serralheria", kBlue, kWhite, kWorkshop}, {"Vadarez", kBlack, kYellow, kWorkshop}, {"Posto Farol", kGreen, kYellow},
    {"Conveniência", kRed, kWhite}, {"Ferro-velho", 0x6a4a34, kWhite, kWorkshop}, {"Autoescola", kYellow, kBlack, kOffice},
    {"Estádio Municipal", kGreen, kWhite}, {"Vidiz Uvo", kOrange, kWhite, kOffice}, {"Polícia", 0x1b2c50, kWhite, kOffice},
    {"Pátio", kWhite, 0x1b2c50, kOffice}, {"Dinamômetro", kRed, kWhite, kWorkshop}, {"Lava-rápido", 0x2c9cd8, kWhite, kWorkshop},
    {"Transportadora", kBlue, kYellow, kOffice}, {"Encomendas", kYellow, kBlue, kOffice}, {"Frutas Frescas", kGreen, kWhite},
    {"Luz do Litoral", kOrange, kWhite, kOffice}, {"Garagem", kBlue, kWhite, kWorkshop}, {"Lenha", 0x6a4a34, kYellow},
    {"Túnel da Serra", kGreen, kWhite}, {"Caixa 24h", kRed, kWhite, kOffice}, {"Ônibus", kBlue, kWhite}, {"PARE", kRed, kWhite},
};
// clang-format on
constexpr size_t kShopSigns = 28;
// With 54 surfaces before the signs, 18 of the 72 cells are left, room for 72 signs. One more
// would get a cell past the atlas's last row.
static_assert(std::size(kSigns) <= (kAtlasColumns * kAtlasRows - size_t(Surface::FirstSigns)) * kSignsPerCell);

// Index 30 gives 30 / 4 = 7 cells after `FirstSigns` and strip 30 % 4 = 2. The tint is white
// because the strip already has its colours painted in.
Sign signAt(size_t index) {
    const auto cell = static_cast<Surface>(static_cast<size_t>(Surface::FirstSigns) + index / kSignsPerCell);
    return {{cell, Color::white(), static_cast<int>(index % kSignsPerCell)},
            Color::hex(kSigns[index].background),
            kSigns[index].interior};
}

} // namespace

// Compares the whole text exactly, accents and capitals included, and takes the first match if two
// entries read the same.
Sign signFor(std::string_view text) {
    const auto found = std::ranges::find(kSigns, text, &SignDesign::text);
    if (found == std::end(kSigns)) {
        throw std::out_of_range("No sign reads " + std::string(text));
    }
    return signAt(static_cast<size_t>(found - kSigns));
}

// The remainder accepts any pick and keeps to the table's first 28 entries, so 30 gives entry 2.
// An entry added or moved among those shifts what a pick returns, and `kShopSigns` has to follow.
Sign shopSign(uint32_t pick) {
    return signAt(pick % kShopSigns);
}

void paintSigns(int cell, Painting& painting) {
    constexpr float kHeight = Painting::kSide / kSignsPerCell;
    // The whole cell glows at night and has no glass, strips without a sign included.
    painting.mask.rect({}, {Painting::kSide, Painting::kSide}, {0, 0.6f, 0});
    for (int strip = 0; strip < kSignsPerCell; ++strip) {
        const auto index = static_cast<size_t>(cell * kSignsPerCell + strip);
        // The table may end partway through a cell, and later cells have no signs at all; what is
        // left keeps its cleared colour.
        if (index >= std::size(kSigns)) {
            return;
        }
        const SignDesign& sign = kSigns[index];
        const Vec2 corner{0, kHeight * static_cast<float>(strip)};
        const Vec2 middle = corner + Vec2{Painting::kSide, kHeight - 3} / 2;
        // `size()` counts bytes, and an accented letter takes two in UTF-8: "Açaí da Praça" has 13
        // characters but 16 bytes, so it gets the smaller, thinner lettering.
        const bool wordy = sign.text.size() > 13;
        painting.color.rect(corner, corner + Vec2{Painting::kSide, kHeight}, Color::hex(sign.background));
        painting.color.text(sign.text, middle, wordy ? 26 : 31, Color::hex(sign.ink), 238, wordy ? 0.15f : 0.19f);
    }
}

} // namespace content::town
