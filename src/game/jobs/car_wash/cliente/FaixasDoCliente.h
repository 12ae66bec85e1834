#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class Qzt_Waypoint;

namespace KelsaLavaRapido {

/// Lays the customer's ways over the traffic lanes: where it appears and how it drives to the entrance, which lane it
/// joins on leaving, and whether a straight path is free. Every question answers failure by its result.
class FaixasDoCliente {
public:
    using Ponto = Ref<Qzt_Waypoint>;

    struct Trecho {
        Ponto A, B;
        Vec3 PA, PB;
        Vec3 Dir;
        float Len = 0;
    };

    static bool Chegada(Vec3 entrada, float largura, float minimo, float maximo, const std::function<bool(Vec3)>& serve,
                        std::vector<Vec3>& rota, Vec3& nascer, float& rumo, std::string& conta);
    static bool Saida(Vec3 de, Vec3 frente, float largura, float comprimento, std::span<const Ref<Transform>> ignorar,
                      std::vector<Vec3>& rota, std::string& conta);
    static bool FaixaEmFrente(Vec3 entrada, float largura, std::span<const Ref<Transform>> ignorar,
                              std::span<const Ponto> pontos, Trecho& melhor, Vec3& virar, float& lado);
    static Vec3 SentidoEmFrente(Vec3 entrada, float largura, float& lado);
    static bool CaminhoLivre(Vec3 de, Vec3 para, float largura, std::span<const Ref<Transform>> ignorar);
    /// Ground height, or NaN.
    static float ChaoEm(Vec3 p, std::span<const Ref<Transform>> ignorar);

    static bool TrechoDe(const Ponto& w, Trecho& t);
    static Vec3 NoTrecho(const Trecho& t, float andado, float deslocamento);
    static Ponto Seguinte(const Ponto& w);
    static bool Ligado(const Ponto& w);
    static std::string NomeDa(const Ponto& w);
    static void Juntar(std::unordered_map<Qzt_Waypoint*, std::vector<Ponto>>& mapa, const Ponto& chave, const Ponto& w);
    static bool Ignorado(const Ref<Transform>& t, std::span<const Ref<Transform>> ignorar);
    static float Plano(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

private:
    static inline Static<std::array<RayHit, 24>> s_Toques{};
};

} // namespace KelsaLavaRapido
