/*
 * Gives each label a filter that translates its text as it is shown. Labels get theirs when their
 * text changes, when a scene loads or in the sweep at boot, and a language change makes the
 * translated ones run their filter again.
 */
#include "game/boot/language/TradutorDeTextos.h"

#include "engine/ui/TextField.h"
#include "game/boot/language/Idioma.h"

namespace KelsaIdioma {

namespace {

// Labels hold the address of these shared objects, and Varrer recognises a translated label by
// that address.
const TradutorDeTextos s_Tradutor;
const TradutorDeTextos::SemTraducao s_Nenhum;
Static<bool> s_Ligado;

// What the player types in a field must appear as typed.
bool Protegido(const Label& texto) {
    return texto.getInParent<TextField>(Inactive::Include) != nullptr;
}

/// The label applies a filter given here at once, so a text made at run time is translated from its first frame.
void AoGerarTexto(Label& texto) {
    // Replacing a filter that is already there would lose a NoContexto and its context.
    if (texto.filter()) return;
    if (Protegido(texto))
        texto.setFilter(&s_Nenhum);
    else
        texto.setFilter(&s_Tradutor);
}

void Varrer(bool refazer) {
    for (const Ref<Label>& texto : Find::all<Label>(Inactive::Include)) {
        AoGerarTexto(*texto);
        if (refazer &&
            (texto->filter() == &s_Tradutor || dynamic_cast<const TradutorDeTextos::NoContexto*>(texto->filter())))
            texto->markTextChanged();
    }
}

void AoCarregarCena(Scene, LoadMode) {
    Varrer(false);
}

void AoMudarIdioma() {
    Varrer(true);
}

} // namespace

std::string TradutorDeTextos::filter(const std::string& texto) const {
    return Idioma::Traduzir(texto);
}

std::string TradutorDeTextos::NoContexto::filter(const std::string& texto) const {
    return Idioma::TraduzirNoContexto(Contexto, texto);
}

void TradutorDeTextos::NoBoot() {
    if (s_Ligado) return;
    s_Ligado = true;
    Label::anyChanged().add(AoGerarTexto);
    Scenes::loaded.add(AoCarregarCena);
    Idioma::AoMudar.add(AoMudarIdioma);
    Varrer(false);
}

void TradutorDeTextos::Zerar() {
    if (!s_Ligado) return;
    s_Ligado = false;
    Label::anyChanged().remove(AoGerarTexto);
    // The AoMudar handler is dropped by Idioma::Zerar, which clears that event.
    Scenes::loaded.remove(AoCarregarCena);
}

} // namespace KelsaIdioma
