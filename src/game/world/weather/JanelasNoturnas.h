#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
}

namespace KelsaClima {

/// Lights the town's windows at night, through the emission of their materials.
class JanelasNoturnas : public Behaviour {
public:
    static constexpr const char* CaminhoNoResources = "JanelasNoturnas";

    float m_Brilho = 3.2f;
    Color m_Tom{1, 0.88f, 0.68f};

    /// Those without an emission map are skipped. The ones it had before go dark.
    void SetMateriais(std::vector<Asset<Material>> materiais);

    static void Criar();
    static void Reiniciar();

    void onCreate();
    void onUpdate();
    void onDestroy() { Soltar(); }

private:
    struct Janela {
        Asset<Material> material;
        Color original;
        float variacao; ///< Keeps the facades from looking alike.
    };

    void Adotar();
    void Soltar();
    void Atualizar(bool forcar);

    std::vector<Asset<Material>> m_Materiais;
    Transient<std::vector<Janela>> m_Janelas;
    float m_ProximaAtualizacao = 0;
    Color m_UltimaCor{-1, -1, -1};
};

} // namespace KelsaClima
