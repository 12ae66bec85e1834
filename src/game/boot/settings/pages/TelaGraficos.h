#pragma once

#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/boot/settings/pages/Linhas.h"

namespace KelsaUI {

/// The graphics page, in a basic and an advanced half. Its edits survive a change of tab, but not a new opening.
class TelaGraficos : public Behaviour {
public:
    // Set by the screen's builder.
    LinhaDeEscolha m_Pagina;
    Ref<SceneObject> m_PaginaBasico, m_PaginaAvancado;
    LinhaDeEscolha m_Qualidade, m_Fps, m_QualidadeSombra, m_Antisserrilhado, m_Texturas;
    LinhaDeInterruptor m_Sombras{0}, m_Reflexos{0}, m_PosProcessamento{0}, m_Oclusao{0};
    LinhaDePorcento m_Resolucao, m_Distancia, m_Neblina;
    BotoesDaPagina m_Botoes;

    void Mostrar(EstadoGrafico estado);
    void MostrarPagina(int indice);
    /// Replaces every pending value with that level's.
    void EscolherQualidade(int indice) { Mostrar(ConfiguracoesGraficas::Preset(indice)); }
    void Restaurar() { Mostrar(ConfiguracoesGraficas::Padrao()); }
    void Aplicar();
    /// Drops the pending edits and goes back to the basic half.
    void Descartar();

    void onCreate();
    void onEnable();

private:
    void TirarATaxaDeQuadros();
    void AtualizarDependencias();

    EstadoGrafico m_Pendente;
    bool m_TemRascunho = false;
    int m_PaginaAtual = 0;
};

} // namespace KelsaUI
