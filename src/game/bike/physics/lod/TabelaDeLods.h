#pragma once

#include "engine/Prelude.h"
#include "engine/render/Mesh.h"

namespace KelsaLods {

/// The simpler versions of one model's meshes. A table stays cached while some bike uses it.
class TabelaDeLods : public Resource {
public:
    static constexpr const char* PastaDosModelos = "KelsaLods/Modelos/";

    /// Either simpler mesh may be missing.
    struct Entrada {
        Asset<Mesh> Original;
        Asset<Mesh> L1;
        Asset<Mesh> L2;
        /// Its first simpler level looks the same from the riding camera, where "Baixo" draws it. Lettering and
        /// coils, which simplifying wipes out, keep the full mesh there.
        bool PertoNoBaixo = false;
        /// The same part modelled with fewer segments round its curves, which "Baixo" draws from the riding camera in
        /// place of the others; null where the recipe gives no such part.
        Asset<Mesh> Grossa;
    };

    std::vector<Entrada> Entradas;

    static Asset<TabelaDeLods> Pegar(const std::string& modelo);
    /// The model that most of these meshes belong to; empty for none.
    static std::string ModeloDe(std::span<const Asset<Mesh>> malhas);
    /// The table of the model that most of these meshes belong to. Pair it with `Soltar`.
    static Asset<TabelaDeLods> DoVeiculo(std::span<const Asset<Mesh>> malhas, std::string& modelo);
    /// False while the model's table would have to wait for its levels being made on a worker.
    static bool Pronta(const std::string& modelo);
    /// Says whether a model's levels are still being made; whoever defines the tables sets it.
    static void AoPerguntarSeFaltaEsperar(std::function<bool(std::string_view modelo)> faltaEsperar);
    static void Soltar(const std::string& modelo);
    /// A mesh's entry in whichever model has it.
    static std::optional<Entrada> De(const Asset<Mesh>& malha);
    /// The models in use, with their counts.
    static std::string Seguras();
    static void Recarregar();

    /// Null when the table lacks that full mesh.
    const Entrada* Da(const Asset<Mesh>& malha);
    /// Call after changing `Entradas`.
    void Esquecer() { m_PorMalha.clear(); }

private:
    std::unordered_map<const Mesh*, size_t> m_PorMalha;
};

} // namespace KelsaLods
