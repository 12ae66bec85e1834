/*
 * Ties a home-screen button to an app: `Preencher` stores the phone and an index, and a click
 * passes that index to `AbrirApp`, or logs a warning while no phone is set.
 */
#include "game/phone/shell/IconeDoCelular.h"

#include "engine/ui/Button.h"
#include "game/phone/Celular.h"

namespace KelsaCelular {

void IconeDoCelular::Preencher(Ref<Celular> celular, int indice) {
    m_Celular = celular;
    m_Indice = indice;
}

void IconeDoCelular::onCreate() {
    if (const Ref<Button> botao = get<Button>()) botao->clicked.add(this, &IconeDoCelular::Abrir);
}

void IconeDoCelular::Abrir() {
    if (m_Celular) return m_Celular->AbrirApp(m_Indice);
    Log::warning("[Celular] o icone '{}' nao tem celular ligado. Rode Tools/Celular/Montar o celular.", name());
}

} // namespace KelsaCelular
