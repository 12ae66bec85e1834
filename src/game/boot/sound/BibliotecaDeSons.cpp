/*
 * Finds the sound library asset once and answers key lookups from it. Instancia() remembers a
 * failed load as well, so a missing asset costs a single search until NoBoot() clears both
 * statics. Sortear() goes through Achar(), which builds its index on first need.
 */
#include "game/boot/sound/BibliotecaDeSons.h"

#include "engine/audio/SoundClip.h"

namespace KelsaSom {
namespace {

Static<Asset<BibliotecaDeSons>> s_Instancia;
Static<bool> s_Procurou;

} // namespace

void BibliotecaDeSons::NoBoot() {
    *s_Instancia = nullptr;
    s_Procurou = false;
}

Asset<BibliotecaDeSons> BibliotecaDeSons::Instancia() {
    if (!s_Procurou) {
        s_Procurou = true;
        *s_Instancia = Resources::load<BibliotecaDeSons>(Caminho);
        if (!s_Instancia) Log::warning("[Som] nao achei Resources/BibliotecaDeSons: o jogo fica sem os sons novos.");
    }
    return *s_Instancia;
}

const BibliotecaDeSons::Entrada* BibliotecaDeSons::Achar(std::string_view chave) {
    // The index holds views and pointers into m_Entradas. They stay valid because that vector is
    // const and the object can't be copied.
    if (m_PorChave.empty()) {
        for (const Entrada& entrada : m_Entradas)
            if (!entrada.Chave.empty()) m_PorChave[entrada.Chave] = &entrada;
    }
    const auto achada = m_PorChave.find(chave);
    return achada == m_PorChave.end() ? nullptr : achada->second;
}

Asset<SoundClip> BibliotecaDeSons::Sortear(std::string_view chave, const Entrada*& entrada) {
    entrada = Achar(chave);
    if (!entrada || entrada->Clipes.empty()) return nullptr;
    return entrada->Clipes[Random::rangeInt(0, int(entrada->Clipes.size()))];
}

} // namespace KelsaSom
