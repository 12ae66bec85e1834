#pragma once

#include "engine/math/Color.h"

#include <string_view>

// Nothing in this file is translated: so far the names only label materials.

namespace KelsaVadarez {

/// The colours and finishes that the workshop offers. Saved configurations hold their indices.
struct Paletas {
    struct Cor {
        std::string_view Nome;
        engine::Color Valor;
    };

    static constexpr Cor Pintura[] = {
        {"Branco", {0.95f, 0.95f, 0.95f}},      {"Prata", {0.72f, 0.73f, 0.75f}},
        {"Grafite", {0.3f, 0.31f, 0.33f}},      {"Preto", {0.05f, 0.05f, 0.06f}},
        {"Vermelho", {0.8f, 0.05f, 0.05f}},     {"Vinho", {0.4f, 0.03f, 0.08f}},
        {"Laranja", {0.95f, 0.4f, 0.05f}},      {"Amarelo", {0.98f, 0.8f, 0.05f}},
        {"Verde limão", {0.55f, 0.9f, 0.1f}},   {"Verde", {0.05f, 0.45f, 0.18f}},
        {"Azul claro", {0.25f, 0.65f, 0.95f}},  {"Azul", {0.05f, 0.25f, 0.8f}},
        {"Azul marinho", {0.04f, 0.08f, 0.3f}}, {"Roxo", {0.4f, 0.1f, 0.65f}},
        {"Rosa", {0.95f, 0.35f, 0.65f}},        {"Marrom", {0.35f, 0.2f, 0.1f}},
        {"Dourado", {0.85f, 0.65f, 0.2f}},      {"Bege", {0.85f, 0.78f, 0.62f}},
    };
    static constexpr std::string_view Acabamentos[] = {"Fosco", "Do carro", "Brilhante", "Metálico"};
};

} // namespace KelsaVadarez
