#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
}

namespace KelsaVadarez {

/// The car-audio parts on offer: boxes, speakers, horns, tweeters and their textures.
class CatalogoDaVadarez : public Resource {
public:
    static constexpr std::string_view NoResources = "CatalogoDaVadarez";

    struct Caixa {
        std::string Nome;
        Ref<SceneObject> Modelo;
        float Litros = 100;
        bool Duto = false;
    };
    struct Opcao {
        std::string Nome;
        Ref<SceneObject> Modelo;
    };
    struct Textura {
        std::string Nome;
        Asset<Texture> Imagem;
    };

    std::vector<Caixa> Caixas;
    Ref<SceneObject> CaixaDeCorneta;
    float LitrosDaCaixaDeCorneta = 50;
    std::vector<Opcao> AltoFalantes;
    Ref<SceneObject> Corneta;
    Ref<SceneObject> ConjuntoDeCornetas;
    Ref<SceneObject> Tweeter;
    std::vector<Textura> TexturasDoFalante;
    std::vector<Textura> TexturasDaCorneta;
    std::vector<Textura> TexturasDoTweeter;
    Asset<Texture> TexturaDaCaixa;

    /// Loaded once; null, with a warning, while the asset is missing.
    static Asset<CatalogoDaVadarez> Carregar();
    /// The entry at the index held to the list; null for an empty list.
    template <class T> static const T* Item(const std::vector<T>& lista, int indice) {
        if (lista.empty()) return nullptr;
        return &lista[static_cast<std::size_t>(std::clamp(indice, 0, static_cast<int>(lista.size()) - 1))];
    }
    /// The start-up hook: forgets the loaded asset.
    static void Esquecer();

private:
    static Static<Asset<CatalogoDaVadarez>> s_Carregado;
};

} // namespace KelsaVadarez
