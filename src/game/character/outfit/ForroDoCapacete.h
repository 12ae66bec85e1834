#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <optional>

namespace engine {
class Material;
class Mesh;
class Renderer;
} // namespace engine

namespace KelsaPersonagem {

/// The fabric and rubber inside a helmet's shell, from the built-in file "Capacete/Forro/" + model id, with the
/// correction that seats the helmet. Files are read once a run and each piece's mesh is built once.
class ForroDoCapacete {
public:
    static constexpr std::string_view Pasta = "Capacete/Forro/";
    static constexpr std::string_view NomeDoTecido = "ForroTecido";
    static constexpr std::string_view NomeDaBorracha = "ForroBorracha";
    static constexpr int k_Tecido = 1;
    static constexpr int k_Borracha = 2;

    struct Peca {
        std::string Nome;
        /// The hinge that carries a new piece ("Viseira", ...); empty for the helmet body.
        std::string Alvo;
        /// The shell object whose mesh this piece replaces; empty for a liner piece.
        std::string Substitui;
        std::vector<Vec3> V;
        std::vector<Vec3> N;
        std::vector<Vec2> Uv;
        std::vector<int32_t> Tipo;
        std::vector<std::vector<int32_t>> Indices;
        /// Built on first use; every helmet of the model shares it.
        Asset<Mesh> Malha;
    };

    struct Dados {
        Vec3 Escala = Vec3::one();
        Vec3 Deslocamento;
        std::vector<Peca> Pecas;
    };

    using AcharDobradica = std::function<Ref<Transform>(std::string_view parte)>;

    /// Null without a file, or with a damaged one (logged once).
    static std::shared_ptr<Dados> De(std::string_view modelo);
    /// Throws on any fault.
    static Dados Ler(std::span<const uint8_t> bytes);
    /// Gives the liner's own renderers, which lie inside the shell.
    static std::vector<Ref<Renderer>> Aplicar(const std::shared_ptr<Dados>& dados, const Ref<Transform>& raiz,
                                              const Ref<Transform>& espaco, const AcharDobradica& dobradica);
    static Asset<Mesh> MalhaDe(Peca& peca, const Mat4& matriz);
    static Asset<Material> Tecido();
    /// The fabric while the rubber is missing.
    static Asset<Material> Borracha();
    static void Esquecer();

private:
    static inline Static<std::unordered_map<std::string, std::shared_ptr<Dados>>> s_Cache;
    static inline Static<Asset<Material>> s_Tecido;
    static inline Static<Asset<Material>> s_Borracha;
};

} // namespace KelsaPersonagem
