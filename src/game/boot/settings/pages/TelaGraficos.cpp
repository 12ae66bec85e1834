/*
 * Shows the graphics settings on a basic and an advanced subpage, and edits a draft of them.
 * Unlike a plain reload on each opening, the draft and the chosen subpage outlive hiding the page,
 * until Descartar drops them. Aplicar hands the draft to the game and then refreshes the rows that
 * depend on the level in use. At creation the frame-rate row is taken out and the rows beneath it
 * close the gap.
 */
#include "game/boot/settings/pages/TelaGraficos.h"

namespace KelsaUI {
namespace {

/// Halfway between the frame-rate row's two options.
constexpr int k_FpsDoMeio = 44;

} // namespace

void TelaGraficos::Mostrar(EstadoGrafico estado) {
    m_Pendente = estado;
    m_Qualidade.Mostrar(estado.Qualidade);
    // A rate of 44 or less shows the first option, 45 or more the second. The draft keeps the
    // exact number, as showing it writes nothing back.
    m_Fps.Mostrar(estado.Fps > k_FpsDoMeio ? 1 : 0);
    m_Sombras.Mostrar(estado.Sombras);
    m_Reflexos.Mostrar(estado.Reflexos);
    m_QualidadeSombra.Mostrar(estado.QualidadeSombra);
    m_Antisserrilhado.Mostrar(estado.Antisserrilhado);
    m_Texturas.Mostrar(estado.Texturas);
    m_PosProcessamento.Mostrar(estado.PosProcessamento);
    m_Oclusao.Mostrar(estado.Oclusao);
    AtualizarDependencias();
    m_Resolucao.Mostrar(estado.Resolucao);
    m_Distancia.Mostrar(estado.Distancia);
    m_Neblina.Mostrar(estado.Neblina);
}

void TelaGraficos::MostrarPagina(int indice) {
    // Remembered so that onEnable can return to the same subpage.
    m_PaginaAtual = indice;
    if (m_PaginaBasico) m_PaginaBasico->setActive(indice == 0);
    if (m_PaginaAvancado) m_PaginaAvancado->setActive(indice == 1);
}

void TelaGraficos::Aplicar() {
    ConfiguracoesGraficas::Aplicar(m_Pendente);
    AtualizarDependencias(); // The new level may offer occlusion where the old one did not.
}

void TelaGraficos::Descartar() {
    // Only marks the draft as stale; the next onEnable loads the current settings over it.
    m_TemRascunho = false;
    m_PaginaAtual = 0;
}

void TelaGraficos::onCreate() {
    if (m_Pagina.Seletor) m_Pagina.Seletor->AoEscolher.add(this, &TelaGraficos::MostrarPagina);
    // Goes to a handler of its own, where the other rows write straight into one field.
    if (m_Qualidade.Seletor) m_Qualidade.Seletor->AoEscolher.add(this, &TelaGraficos::EscolherQualidade);
    TirarATaxaDeQuadros();

    m_Sombras.Ligar(this, m_Pendente.Sombras);
    m_Reflexos.Ligar(this, m_Pendente.Reflexos);
    m_PosProcessamento.Ligar(this, m_Pendente.PosProcessamento);
    // A second listener on the same selector, beside the one that stores the flag, refreshes the
    // dependent rows.
    if (m_PosProcessamento.Seletor)
        m_PosProcessamento.Seletor->AoEscolher.add(this, [this](int) { AtualizarDependencias(); });
    m_Oclusao.Ligar(this, m_Pendente.Oclusao);
    m_QualidadeSombra.Ligar(this, m_Pendente.QualidadeSombra);
    m_Antisserrilhado.Ligar(this, m_Pendente.Antisserrilhado);
    m_Texturas.Ligar(this, m_Pendente.Texturas);
    m_Resolucao.Ligar(this, m_Pendente.Resolucao);
    m_Distancia.Ligar(this, m_Pendente.Distancia);
    m_Neblina.Ligar(this, m_Pendente.Neblina);
    m_Botoes.Ligar(this);
}

void TelaGraficos::onEnable() {
    // Loads the settings only when there is no draft, so coming back to the page keeps unapplied
    // edits.
    if (!m_TemRascunho) Mostrar(ConfiguracoesGraficas::Atual());
    m_TemRascunho = true;
    m_Pagina.Mostrar(m_PaginaAtual);
    MostrarPagina(m_PaginaAtual);
}

void TelaGraficos::TirarATaxaDeQuadros() {
    const Ref<UiRect> linha = m_Fps.Seletor ? m_Fps.Seletor->get<UiRect>() : nullptr;
    // An inactive row counts as already removed. Without this test a second call would shift the
    // rows below again.
    if (!linha || !linha->transform()->parent() || !linha->object()->activeSelf()) return;

    const float vaga = linha->position().y;
    std::vector<Ref<UiRect>> abaixo;
    float maisAlta = -math::kInfinity;
    for (const Transform* irma : linha->transform()->parent()->children()) {
        const Ref<UiRect> outra = irma->get<UiRect>();
        // Lower rows have a smaller y. The margin of 1 leaves out the row itself and whatever
        // shares its line.
        if (!outra || outra->position().y >= vaga - 1) continue;
        abaixo.push_back(outra);
        maisAlta = math::max(maisAlta, outra->position().y);
    }
    // Moves them all by one amount, so the highest lands in the vacancy and the spacing stays:
    // with the vacancy at -200, rows at -300 and -400 go to -200 and -300. With no rows below, the
    // infinite start value is never used.
    for (const Ref<UiRect>& outra : abaixo) PorNaAltura(*outra, outra->position().y + vaga - maisAlta);
    linha->object()->setActive(false);
}

void TelaGraficos::AtualizarDependencias() {
    if (m_Antisserrilhado.Seletor) m_Antisserrilhado.Seletor->object()->setActive(true);
    // Hiding the row leaves the draft's occlusion flag as it was, so the choice returns with the
    // row.
    if (m_Oclusao.Seletor) m_Oclusao.Seletor->object()->setActive(ConfiguracoesGraficas::PodeOclusao());
}

} // namespace KelsaUI
