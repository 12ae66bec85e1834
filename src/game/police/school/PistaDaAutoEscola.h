#pragma once

#include "engine/Prelude.h"

namespace KelsaAutoEscola {

enum class TipoDeParada : int32_t {
    /// The line before a stop sign.
    Pare = 0,
    /// A hill start: stop on the slope before the line.
    Rampa = 1,
};

/// A line on the yard where the rider must come to a stop first.
struct Parada {
    /// A point of the line, world x and z.
    Vec2 Ponto;
    /// The way across it, already of length 1.
    Vec2 Direcao;
    /// Half the width of the lane that it covers.
    float MeiaLargura = 0;
    TipoDeParada Tipo = TipoDeParada::Pare;

    /// Along the way across: negative before the line, positive past it.
    float Distancia(Vec3 p) const;
    /// Within the lane that the line covers.
    bool NaLargura(Vec3 p) const;
};

/// The map of the driving school's bike yard: its painted lines, the plank, the cones and the stop lines. Read once,
/// on the first question; without it every answer is that of an empty yard.
class PistaDaAutoEscola {
public:
    static constexpr std::string_view Caminho = "PistaDaAutoEscola";
    /// What a cell holds.
    static constexpr int k_Chao = 0;
    static constexpr int k_Linha = 1;
    static constexpr int k_Prancha = 2;

    static bool Pronta();
    /// The cell under the point; 0 off the map.
    static int Em(float x, float z);
    static int Em(Vec3 ponto) { return Em(ponto.x, ponto.z); }
    /// What a wheel's path over this frame touched: 1 a line, else 2 the plank, else 0. The flag tells whether the
    /// plank was touched at all.
    static int NoTrecho(Vec3 de, Vec3 para, bool& pisouNaPrancha);
    /// The path came within a cone's radius.
    static bool BateuEmCone(Vec3 de, Vec3 para);
    static bool NoPatio(Vec3 ponto);

    /// World x and z, as x and y.
    static Rect Prancha();
    static Rect Limites();
    static const std::vector<Vec2>& Cones();
    static float RaioDoCone();
    static const std::vector<Parada>& Paradas();

private:
    static void Garantir();
    static void Ler();
};

} // namespace KelsaAutoEscola
