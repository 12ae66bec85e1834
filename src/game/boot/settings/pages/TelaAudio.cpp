/*
 * Shows the sound settings and collects edits in a pending copy, which reaches the game only
 * through Aplicar. At creation the page first completes its rows, then ties each to a field of
 * that copy. Showing a state replaces the whole copy, so unapplied edits are dropped when the page
 * is enabled again.
 */
#include "game/boot/settings/pages/TelaAudio.h"

namespace KelsaUI {
namespace {

constexpr float k_PassoComSirene = 84;

} // namespace

void TelaAudio::Mostrar(EstadoAudio estado) {
    m_Pendente = estado;
    m_Geral.Mostrar(estado.Geral);
    m_Musica.Mostrar(estado.Musica);
    m_Efeitos.Mostrar(estado.Efeitos);
    m_Motor.Mostrar(estado.Motor);
    m_Ambiente.Mostrar(estado.Ambiente);
    m_Sirene.Mostrar(estado.Sirene);
    m_Mudo.Mostrar(estado.Mudo);
}

void TelaAudio::onCreate() {
    // Has to precede the bindings, or a siren row made here would have no listener.
    MontarASirene();
    m_Geral.Ligar(this, m_Pendente.Geral);
    m_Musica.Ligar(this, m_Pendente.Musica);
    m_Efeitos.Ligar(this, m_Pendente.Efeitos);
    m_Motor.Ligar(this, m_Pendente.Motor);
    m_Ambiente.Ligar(this, m_Pendente.Ambiente);
    m_Sirene.Ligar(this, m_Pendente.Sirene);
    m_Mudo.Ligar(this, m_Pendente.Mudo);
    m_Botoes.Ligar(this);
}

void TelaAudio::MontarASirene() {
    if (m_Sirene.Controle) return;
    std::vector<Ref<UiRect>> linhas;
    for (const LinhaDePorcento* nivel : {&m_Geral, &m_Musica, &m_Efeitos, &m_Motor, &m_Ambiente}) {
        linhas.push_back(LinhaDe(nivel->Controle));
        // Leaves before anything is changed if a level's row cannot be found.
        if (!linhas.back()) return;
    }
    const float topo = linhas[0]->position().y;
    // The space the five rows took, counting the gap after the last.
    const float alturaAntiga = (topo - linhas[1]->position().y) * float(linhas.size());

    const Ref<UiRect> sirene = clone(linhas.back(), transform());
    sirene->object()->setName("Linha SOM DA SIRENE");
    sirene->transform()->setSiblingIndex(linhas.back()->transform()->siblingIndex() + 1);
    // Points at the clone's own slider and text, not at those of the row it was copied from.
    m_Sirene = {sirene->getInChildren<Slider>(Inactive::Include), PecaDe<Label>(*sirene, "Valor")};
    if (const Ref<Label> rotulo = PecaDe<Label>(*sirene, "Rotulo")) rotulo->setText("SOM DA SIRENE");
    linhas.push_back(sirene);

    for (size_t i = 0; i < linhas.size(); ++i) PorNaAltura(*linhas[i], topo - k_PassoComSirene * float(i));
    // Moves the mute row by the growth of the block: five rows 100 apart took 500 and six at 84
    // take 504, so it goes down 4.
    if (const Ref<UiRect> mudo = LinhaDe(m_Mudo.Seletor))
        PorNaAltura(*mudo, mudo->position().y - (k_PassoComSirene * float(linhas.size()) - alturaAntiga));
}

Ref<UiRect> TelaAudio::LinhaDe(const Component* controle) const {
    // Climbs from the control to the ancestor directly under the page, and runs out to null if
    // there is none.
    Ref<Transform> linha = controle ? controle->transform() : nullptr;
    while (linha && linha->parent() != transform()) linha = linha->parent();
    return linha ? linha->get<UiRect>() : nullptr;
}

} // namespace KelsaUI
