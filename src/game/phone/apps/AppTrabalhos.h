#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// The store from which the player downloads job apps.
class AppTrabalhos : public AppDoCelular {
public:
    static constexpr float k_TempoDoDownload = 2.2f;

    struct Linha {
        Ref<SceneObject> Raiz;
        Ref<Picture> Tijolo;
        Ref<Picture> Glifo;
        Ref<Label> Cargo;
        Ref<Label> App;
        Ref<Label> Descricao;
        Ref<Button> Botao;
        Ref<Picture> FundoDoBotao;
        Ref<Label> TextoDoBotao;
        Ref<Picture> Barra; ///< Drawn by its fill amount.
        Ref<SceneObject> GrupoDaBarra;
    };

    std::vector<Linha> m_Linhas;
    Color m_Verde{0.18f, 0.78f, 0.42f, 1};
    Color m_Azul{0.18f, 0.55f, 0.92f, 1};
    Color m_Apagado{0.22f, 0.23f, 0.27f, 1};
    Color m_TextoApagado{0.35f, 0.37f, 0.42f, 1};

    /// While a job that gave a way to end it holds the lock, this stands in place of the legend: the job's name and
    /// that way, so that a job without an app of its own can be left from the phone too.
    Ref<SceneObject> m_Legenda;
    Ref<SceneObject> m_EmServico;
    Ref<Label> m_NomeDoServico;
    Ref<Button> m_Encerrar;

    void AoHospedar() override;
    void AoAbrir() override { Redesenhar(); }
    void Atualizar() override { MostrarOServico(); }
    void Apertou(int indice);
    void Encerrar();

    /// Closing the store stops the download, which may then be started again.
    void onDisable();

private:
    void Redesenhar();
    void MostrarOServico();
    void Desenhar(int indice);
    Routine Baixar(int indice);

    int m_Baixando = -1;
};

} // namespace KelsaCelular
