#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundClip;
}

namespace KelsaSom {

/// The data asset that maps a dotted key, such as "porta.carro.abrir", to its clips.
class BibliotecaDeSons : public Resource {
public:
    static constexpr std::string_view Caminho = "BibliotecaDeSons";

    struct Entrada {
        std::string Chave;
        std::vector<Asset<SoundClip>> Clipes; ///< Alternatives; one is drawn for every play.
        float Volume = 1;
        float VariacaoDeTom = 0.05f; ///< A play's pitch is 1, give or take up to this.
    };

    /// Of two entries with one key, the later wins.
    explicit BibliotecaDeSons(std::vector<Entrada> entradas) : m_Entradas(std::move(entradas)) {}
    BibliotecaDeSons(const BibliotecaDeSons&) = delete;

    /// Loads it on first use. Null, after one warning, when it is missing.
    static Asset<BibliotecaDeSons> Instancia();
    static void NoBoot();

    const std::vector<Entrada>& Entradas() const { return m_Entradas; }
    /// Null for a key without an entry.
    const Entrada* Achar(std::string_view chave);
    /// One of the key's clips at random, or null; `entrada` is what Achar() gives.
    Asset<SoundClip> Sortear(std::string_view chave, const Entrada*& entrada);

private:
    const std::vector<Entrada> m_Entradas;
    std::unordered_map<std::string_view, const Entrada*> m_PorChave;
};

} // namespace KelsaSom
