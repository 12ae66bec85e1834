#pragma once

#include "engine/Prelude.h"
#include "engine/render/PropertyId.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class ParaBarroDanificavel;
} // namespace KelsaBikeIntegration

namespace KelsaVadarez {

class PecasDaMoto;

/// Wears a bike's engine guard away where it scrapes the road in deep leans: each half of the guard gets the fender's
/// damage look, cut at the ground or a little above its lowest point. Wear lasts as long as the bike, and is never
/// saved; the workshop mends it.
class DesgasteDoProtetorDeMotor : public Behaviour {
public:
    static constexpr int kOrder = 14950;          // After the footpeg scrape has published this frame's contacts.
    static constexpr float k_Velocidade = 0.008f; ///< Wear a second of scraping, m.
    static constexpr float k_Maximo = 0.02f;
    static constexpr int k_PontosPorLado = 160;

    static const PropertyId ID_Dano, ID_EixoDaPonta, ID_DirecaoDaDobra, ID_ForcaDaDobra, ID_DobraAoRaspar, ID_Amassado,
        ID_CorDaBorda, ID_ArranhaoForca, ID_CorDoArranhao, ID_ArranhaoMap, ID_ModoPlano, ID_PlanoDoCorte,
        ID_CorDaEspuma, ID_CorDoMiolo, ID_TamparBuracos, ID_EspumaBase, ID_CullDaFrente;

    /// Finds the guard's mesh under its object and gets the bike ready to wear it.
    static void Preparar(Ref<SceneObject> protetor, Ref<PecasDaMoto> pecas);
    void Montar(Ref<MeshRenderer> renderer);
    /// Both halves as new.
    void Consertar();

    Ref<MeshRenderer> Peca() const { return m_Renderer; }
    /// Goes up whenever the guard's mesh or materials change, for what draws over it.
    int VersaoDoQueSeVe() const { return m_Versao; }
    float Gasto(int metade) const { return m_Gasto[size_t(metade)]; }
    bool Esquerda(int metade) const { return m_Esquerda[size_t(metade)]; }
    const std::vector<Vec3>& Pontos(int metade) const { return m_Pontos[size_t(metade)]; }
    /// The half's damage material, once it has scraped.
    Asset<Material> MaterialCriado(int metade) const;

    void onLateUpdate();
    void onDestroy();

private:
    void Cortar(int metade, const Mat4& matriz, Vec3 normal, float altura);
    Asset<Material> MaterialDeDano(int metade);

    Ref<MeshRenderer> m_Renderer;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<KelsaBikeIntegration::ParaBarroDanificavel> m_ParaBarro;
    std::array<std::vector<Vec3>, 2> m_Pontos;
    std::array<bool, 2> m_Esquerda{};
    std::array<float, 2> m_Gasto{};
    Transient<std::array<Asset<Material>, 2>> m_Criados;
    Transient<std::vector<Asset<Mesh>>> m_MalhasCriadas;
    Transient<std::vector<Asset<Material>>> m_Originais;
    int m_Versao = 0;
};

} // namespace KelsaVadarez
