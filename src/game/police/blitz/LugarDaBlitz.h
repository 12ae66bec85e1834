#pragma once

#include "engine/Prelude.h"

namespace KelsaBlitz {

enum class TipoDeVia : int32_t { Rodovia = 0, Rua = 1, Avenida = 2 };
std::string_view NomeDoTipo(TipoDeVia tipo);

/// One of the town's road-block places, with its local frame: along is metres along `Frente`, the watched traffic
/// (negative upstream), lateral metres along `ParaACalcada`, towards the kerb of the watched lane. Every post of the
/// block follows from the road's measures. A place never changes once built.
class LugarDaBlitz {
public:
    LugarDaBlitz(std::string id, std::string nome, std::string bairro, Vec3 ponto, float rumo, int lado, float borda,
                 float guia, float livre, float alturaDaGuia, TipoDeVia tipo, int faixasAEsquerda,
                 std::vector<float> janelas);

    std::string Id;
    std::string Nome;
    std::string Bairro;
    Vec3 Ponto;
    float Rumo = 0;
    /// +1 with the kerb right of the traffic, -1 left.
    int Lado = 1;
    float Borda = 0; ///< Lateral of the watched lane's edge.
    float Guia = 0;  ///< Lateral of the kerb line.
    float Livre = 0; ///< Lateral of the end of usable room beyond the kerb.
    float AlturaDaGuia = 0;
    TipoDeVia Tipo = TipoDeVia::Rodovia;
    int FaixasAEsquerda = 0;
    /// Pairs of start and end hours; a pair may cross midnight.
    std::vector<float> Janelas;

    Vec3 Frente;
    Vec3 ParaACalcada;
    Vec2 Parada;
    Vec2 Policial;
    Vec2 Policial2;
    Vec2 Policial3;
    Vec2 Viatura1;
    Vec2 Viatura2;
    float AnguloDasViaturas = 0;
    std::vector<Vec2> Cones;
    float LatMinima = 0;
    float LatMaxima = 0;

    /// The frame is flat: the height is the point's.
    Vec3 Mundo(Vec2 local) const { return Mundo(local.x, local.y); }
    Vec3 Mundo(float along, float lateral) const { return Ponto + Frente * along + ParaACalcada * lateral; }
    Vec2 Local(Vec3 mundo) const;
    bool NaJanela(float hora) const;
    /// "06h-11h, 16h-20h".
    std::string TextoDosHorarios() const;
    float RumoContraOTransito() const { return Rumo + 180; }
    float RumoParaAPista() const { return Rumo - 90.0f * float(Lado); }
};

/// The six places, built once and kept for the life of the program.
class LugaresDaBlitz {
public:
    static const std::vector<std::shared_ptr<const LugarDaBlitz>>& Todos();

private:
    static std::vector<std::shared_ptr<const LugarDaBlitz>> Montar();
};

/// An hour wrapped into 0..24.
float HoraDoDia(float hora);

} // namespace KelsaBlitz
