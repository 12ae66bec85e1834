#pragma once

#include "game/bike/falls/ParaBarroDanificavel.h"

// What both cap tables share while they measure a fairing.
namespace KelsaBikeIntegration::parabarro {

/// The fairing's triangles in its scaled space, with the flags of their materials.
struct PreparoDaTampa {
    std::vector<Vec3> vertices;
    std::vector<float> d; ///< Each vertex's side of the current cut; above 0 is cut away.
    std::vector<uint32_t> triangulos;
    std::vector<bool> vidro, banco;
    bool pedeBanco = false;
    float minima = 0;
    int cols = 0;
    float s = 1;
    Vec3 cimaDaMoto;
};

bool PrepararTampa(const MeshRenderer* carenagem, const Transform* wheelie, float inicio, int cols,
                   std::span<const Asset<Material>> doBanco, PreparoDaTampa& preparo);
void CortarSecao(PreparoDaTampa& p, const Transform& carenagem, const Transform& wheelie, Vec3 eixoNoMundo, float raio,
                 float angulo, bool semOrdem, ParaBarroDanificavel::Secao& secao);
/// The foam bottom of the column at `uq`, or 9; `lo` and `hi` are the outline's least and greatest v there.
float Cruzamentos(std::span<const Vec4> segmentos, const std::vector<bool>& vidro, const std::vector<bool>& banco,
                  float uq, bool emBaixo, bool pedeBanco, float minima, std::vector<float>& cruzamentos, float& lo,
                  float& hi);
void MedianaDosFundos(std::span<float> fundos, std::vector<float>& janela, std::vector<float>& copia);
/// Merges the pair of spans with the smallest gap until two are left.
void ReduzirADois(std::vector<Vec2>& trechos);

} // namespace KelsaBikeIntegration::parabarro
