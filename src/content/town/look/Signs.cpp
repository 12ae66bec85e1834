#include "content/town/look/Paintings.h"

#include <algorithm>
#include <stdexcept>

namespace content::town {
namespace {

struct SignDesign {
    std::string_view text;
    uint32_t background;
    uint32_t ink;
};

constexpr uint32_t kRed = 0xc92f27, kYellow = 0xf7c92e, kBlue = 0x1d56a8, kGreen = 0x1c8446, kWhite = 0xf7f4ea,
                   kBlack = 0x23252b, kOrange = 0xf07418, kPurple = 0x5c2a80;

// clang-format off
constexpr SignDesign kSigns[] = {
    {"Padaria Pão Quente", kYellow, kRed}, {"Farmácia", kWhite, kGreen}, {"Mercadinho", kRed, kYellow},
    {"Bar do Tião", kYellow, kBlack}, {"Borracharia", kBlack, kYellow}, {"Açougue", kWhite, kRed},
    {"Salão da Cida", 0xe8679c, kWhite}, {"Barbearia", kBlack, kWhite}, {"Moto Peças", kOrange, kBlack},
    {"Lotérica", kBlue, kWhite}, {"Sorveteria", 0x52c4d8, kWhite}, {"Ótica Visão", kWhite, kBlue},
    {"Tudo por 1,99", kYellow, kBlue}, {"Calçados", kPurple, kWhite}, {"Ferragens", kGreen, kWhite},
    {"Papelaria", kBlue, kYellow}, {"Sacolão", kGreen, kYellow}, {"Celulares", kBlack, 0x58d8f0},
    {"Modas Lili", kWhite, 0xd83c80}, {"Chaveiro 24h", kRed, kWhite}, {"Peixaria", 0x2c8cc8, kWhite},
    {"Gás e Água", kOrange, kWhite}, {"Pet Amigo", 0x7cc242, kBlack}, {"Móveis Lar", 0x7a4a2a, kWhite},
    {"Academia", kBlack, kOrange}, {"Adega", 0x70202c, kYellow}, {"Eletrônica", kWhite, kBlack},
    {"Casa de Tintas", kBlue, kWhite},

    {"Lanchonete do Ponto", kRed, kWhite}, {"Burger da Esquina", kOrange, kBlack}, {"Pizzaria Bella", kGreen, kWhite},
    {"Espetinho do Careca", kBlack, kOrange}, {"Açaí da Praça", kPurple, kYellow}, {"Pastelaria do Zé", kYellow, kRed},
    {"Marmitaria Central", kWhite, kRed}, {"Sushi Express", kBlack, kWhite},

    {"Água de Coco", kGreen, kWhite}, {"Hotel Maré Alta", kBlue, kWhite}, {"Depósito", kWhite, kBlue},
    {"Serralheria", kBlue, kWhite}, {"Vadarez", kBlack, kYellow}, {"Posto Farol", kGreen, kYellow},
    {"Conveniência", kRed, kWhite}, {"Ferro-velho", 0x6a4a34, kWhite}, {"Autoescola", kYellow, kBlack},
    {"Estádio Municipal", kGreen, kWhite}, {"Vidiz Uvo", kOrange, kWhite}, {"Polícia", 0x1b2c50, kWhite},
    {"Pátio", kWhite, 0x1b2c50}, {"Dinamômetro", kRed, kWhite}, {"Lava-rápido", 0x2c9cd8, kWhite},
    {"Transportadora", kBlue, kYellow}, {"Encomendas", kYellow, kBlue}, {"Frutas Frescas", kGreen, kWhite},
    {"Luz do Litoral", kOrange, kWhite}, {"Garagem", kBlue, kWhite}, {"Lenha", 0x6a4a34, kYellow},
    {"Túnel da Serra", kGreen, kWhite}, {"Caixa 24h", kRed, kWhite}, {"Ônibus", kBlue, kWhite},
};
// clang-format on
constexpr size_t kShopSigns = 28;
static_assert(std::size(kSigns) <= (kAtlasColumns * kAtlasColumns - size_t(Surface::FirstSigns)) * kSignsPerCell);

Sign signAt(size_t index) {
    const auto cell = static_cast<Surface>(static_cast<size_t>(Surface::FirstSigns) + index / kSignsPerCell);
    return {{cell, Color::white(), static_cast<int>(index % kSignsPerCell)}, Color::hex(kSigns[index].background)};
}

} // namespace

Sign signFor(std::string_view text) {
    const auto found = std::ranges::find(kSigns, text, &SignDesign::text);
    if (found == std::end(kSigns)) {
        throw std::out_of_range("No sign reads " + std::string(text));
    }
    return signAt(static_cast<size_t>(found - kSigns));
}

Sign shopSign(uint32_t pick) {
    return signAt(pick % kShopSigns);
}

void paintSigns(int cell, Painting& painting) {
    constexpr float kHeight = Painting::kSide / kSignsPerCell;
    painting.mask.rect({}, {Painting::kSide, Painting::kSide}, {0, 0.6f, 0});
    for (int strip = 0; strip < kSignsPerCell; ++strip) {
        const auto index = static_cast<size_t>(cell * kSignsPerCell + strip);
        if (index >= std::size(kSigns)) {
            return;
        }
        const SignDesign& sign = kSigns[index];
        const Vec2 corner{0, kHeight * static_cast<float>(strip)};
        const Vec2 middle = corner + Vec2{Painting::kSide, kHeight - 3} / 2;
        const bool wordy = sign.text.size() > 13;
        painting.color.rect(corner, corner + Vec2{Painting::kSide, kHeight}, Color::hex(sign.background));
        painting.color.text(sign.text, middle, wordy ? 26 : 31, Color::hex(sign.ink), 238, wordy ? 0.15f : 0.19f);
    }
}

} // namespace content::town
