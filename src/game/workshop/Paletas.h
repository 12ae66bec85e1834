#pragma once

#include "engine/math/Color.h"

#include <string_view>

namespace KelsaVadarez {

/// The colours and finishes that the workshop offers. Saved configurations hold indices into the tables, so their
/// order never changes.
struct Paletas {
    struct Cor {
        std::string_view Nome;
        engine::Color Valor;
    };

    struct AcabamentoDeCaixa {
        std::string_view Nome;
        int Gerada = 0;    ///< A generated finish texture's number; 0 for none.
        engine::Color Tom; ///< Alpha 0: no tint.
        float Brilho = 0;
        float Metal = 0;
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
    /// 0 keeps the material's own finish.
    static constexpr std::string_view Acabamentos[] = {"Do carro", "Fosco", "Brilhante", "Metálico"};
    static constexpr Cor Pinca[] = {
        {"Vermelha", {0.78f, 0.06f, 0.05f}}, {"Preta", {0.08f, 0.08f, 0.08f}}, {"Amarela", {0.95f, 0.75f, 0.05f}},
        {"Azul", {0.1f, 0.3f, 0.8f}},        {"Prata", {0.65f, 0.65f, 0.68f}}, {"Verde", {0.1f, 0.6f, 0.2f}},
    };
    /// 0 is the rim's own colour; its white is never used as a tint.
    static constexpr Cor Aro[] = {
        {"Original", {1, 1, 1}},
        {"Preto", {0.04f, 0.04f, 0.05f}},
        {"Grafite", {0.22f, 0.23f, 0.25f}},
        {"Dourado", {0.85f, 0.62f, 0.18f}},
        {"Branco", {0.92f, 0.92f, 0.92f}},
        {"Vermelho", {0.75f, 0.05f, 0.05f}},
        {"Azul", {0.08f, 0.25f, 0.75f}},
        {"Bronze", {0.55f, 0.35f, 0.18f}},
    };
    static constexpr AcabamentoDeCaixa AcabamentosDaCaixa[] = {
        {"Carpete preto", 0, {0, 0, 0, 0}, 0, 0},
        {"Carpete cinza", 0, {0.42f, 0.42f, 0.44f, 1}, 0, 0},
        {"Carpete vermelho", 0, {0.55f, 0.06f, 0.06f, 1}, 0, 0},
        {"Carpete azul", 0, {0.08f, 0.18f, 0.55f, 1}, 0, 0},
        {"Fibra de carbono", 1, {0, 0, 0, 0}, 0.8f, 0.1f},
        {"Madeira", 2, {0, 0, 0, 0}, 0.35f, 0},
        {"Couro", 3, {0, 0, 0, 0}, 0.45f, 0},
        {"Alumínio", 4, {0, 0, 0, 0}, 0.7f, 0.9f},
    };
};

} // namespace KelsaVadarez
