// What the rest of the game may ask of the wardrobe: whether it is open, and what its last save said.

#include "game/character/TelaDoGuardaRoupa.h"

namespace KelsaPersonagem {
namespace {

Static<bool> s_Aberta;
// Kept apart from s_Aberta, so Instancia() may give a screen that is closed; callers who need an
// open one must ask Aberta() too.
Static<Ref<TelaDoGuardaRoupa>> s_Instancia;
Static<std::string> s_UltimoAviso;

} // namespace

Static<Event<>> TelaDoGuardaRoupa::Fechou;

bool TelaDoGuardaRoupa::Aberta() {
    return *s_Aberta;
}

Ref<TelaDoGuardaRoupa> TelaDoGuardaRoupa::Instancia() {
    return *s_Instancia;
}

const std::string& TelaDoGuardaRoupa::UltimoAviso() {
    // A reference to the shared text, not a copy: the next DefinirUltimoAviso or Zerar changes
    // what the caller sees.
    return *s_UltimoAviso;
}

// Puts all the shared state back to its start and drops the listeners of Fechou, which must
// subscribe again afterwards.
void TelaDoGuardaRoupa::Zerar() {
    *s_Aberta = false;
    *s_Instancia = nullptr;
    Fechou.clearAll();
    s_UltimoAviso.clear();
}

std::string_view TelaDoGuardaRoupa::NomeDe(PecaDeCima peca) {
    switch (peca) {
    case PecaDeCima::Jaqueta: return "Jaqueta";
    case PecaDeCima::SemCamiseta: return "SemCamiseta";
    // A value outside the list also falls back to the shirt, so there is a name for any input.
    default: return "Camiseta";
    }
}

std::string_view TelaDoGuardaRoupa::NomeDe(PecaDeBaixo peca) {
    return peca == PecaDeBaixo::Bermuda ? "Bermuda" : "Calca";
}

std::string_view TelaDoGuardaRoupa::NomeDe(PecaDoPe peca) {
    return peca == PecaDoPe::Chinelo ? "Chinelo" : "Tenis";
}

void TelaDoGuardaRoupa::MarcarAberta(bool aberta) {
    *s_Aberta = aberta;
}

void TelaDoGuardaRoupa::DefinirInstancia(Ref<TelaDoGuardaRoupa> tela) {
    *s_Instancia = tela;
}

void TelaDoGuardaRoupa::DefinirUltimoAviso(std::string aviso) {
    *s_UltimoAviso = std::move(aviso);
}

} // namespace KelsaPersonagem
