/*
 * Ties sliders and selectors to the fields of a page's pending settings, in both directions. Ligar
 * carries the player's choice into the field, and Mostrar carries a value to the control. Rows
 * without a control are skipped.
 */
#include "game/boot/settings/pages/Linhas.h"

namespace KelsaUI {

void LinhaDePorcento::Ligar(Component* pagina, int& campo) const {
    if (!Controle) return;
    // The row is copied into the listener but the field is held by reference, so the field must
    // stay at its address while the listener lives.
    Controle->changed.add(pagina, [linha = *this, &campo](float valor) {
        campo = math::roundToInt(valor);
        linha.MostrarPorcento(campo);
    });
}

void LinhaDePorcento::Mostrar(int valor) const {
    // Set silently, so that showing a value does not fire the listener above.
    if (Controle) Controle->setValueSilently(float(valor));
    MostrarPorcento(valor);
}

void LinhaDePorcento::MostrarPorcento(int valor) const {
    if (Valor) Valor->setText(fmt::format("{0}%", valor));
}

void LinhaDeEscolha::Ligar(Component* pagina, int& campo) const {
    if (Seletor) Seletor->AoEscolher.add(pagina, [&campo](int indice) { campo = indice; });
}

void LinhaDeEscolha::Mostrar(int indice) const {
    if (Seletor) Seletor->Mostrar(indice);
}

void LinhaDeInterruptor::Ligar(Component* pagina, bool& campo) const {
    if (!Seletor) return;
    Seletor->AoEscolher.add(pagina, [&campo, ligado = IndiceLigado](int indice) { campo = indice == ligado; });
}

void LinhaDeInterruptor::Mostrar(bool ligado) const {
    // With two options the other index is 1 minus this one: when 1 means true, false shows 0.
    if (Seletor) Seletor->Mostrar(ligado ? IndiceLigado : 1 - IndiceLigado);
}

void PorNaAltura(UiRect& linha, float y) {
    linha.setPosition({linha.position().x, y});
}

} // namespace KelsaUI
