#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

/// The outfit pieces and accessories a character can wear over his base body.
class PecasDoBase {
public:
    /// One separate piece, shared by everyone who puts it on. The run-time fields fill in on its first use.
    class Roupa {
    public:
        Roupa(std::string recurso, std::string material, std::string corte, std::string nomeDoObjeto,
              int32_t tiradosEsperados)
            : Recurso(std::move(recurso)), Material(std::move(material)), Corte(std::move(corte)),
              NomeDoObjeto(std::move(nomeDoObjeto)), TiradosEsperados(tiradosEsperados) {}

        std::string Recurso;
        std::string Material;
        std::string Corte;
        std::string NomeDoObjeto;
        int32_t TiradosEsperados = 0;
        Ref<engine::SkinnedMeshRenderer> Modelo;
        Asset<engine::Material> Mat;
        bool SemFbx = false;
        bool SemCorte = false;
        float EscalaU = 1;
    };

    /// Whether an object of that name is a worn outfit piece or accessory; false for an empty name.
    static bool EhPeca(std::string_view nomeDoObjeto);
    /// Loads the piece's template once; false when it has none.
    static bool Carregar(Roupa& r);
    /// Puts the piece on the model whose root is `modelo`, bound to its bones by name; null when it cannot.
    static Ref<engine::SkinnedMeshRenderer> CriarPele(Roupa* r, Ref<Transform> modelo,
                                                      Ref<engine::SkinnedMeshRenderer> corpo, bool deBermuda);
};

} // namespace KelsaPersonagem
