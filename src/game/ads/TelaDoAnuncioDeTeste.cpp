#include "game/ads/TelaDoAnuncioDeTeste.h"

#include "game/ads/AnuncioDeTeste.h"

namespace KelsaAnuncios {

void TelaDoAnuncioDeTeste::Comecar(Asset<Font> fonte, Callback<bool> fim) {
    m_Fim = std::move(fim);
    m_Inicio = Time::unscaledNow();

    const auto Texto = [&](std::string nome, std::string_view texto, float tamanho, Color cor, float y, float altura) {
        return ui::label(this, std::move(nome), Placement::centered({0, y}, {1400, altura}), texto, tamanho, cor,
                         TextAlign::Center, fonte);
    };
    ui::panel(this, "Fundo", Placement::fill(), {0.05f, 0.05f, 0.06f, 0.97f})->setTouchable(true);
    Texto("Titulo", "ANÚNCIO DE TESTE", 96, Color::white(), 150, 140);
    Texto("Explica", "NENHUM SDK DE ANÚNCIO INSTALADO AINDA", 44, Color::white().withAlpha(0.6f), 60, 80);
    m_Contagem = Texto("Contagem", "", 60, {1, 0.53f, 0.04f}, -40, 100);
    m_Receber = Botao("Receber", fonte, "RECEBER", {0.647f, 0.173f, 1}, {0, -200}, {520, 130}, true);
    m_Receber->setActive(false);
    Botao("Cancelar", fonte, "CANCELAR", {0.25f, 0.25f, 0.27f}, {880, 440}, {300, 100}, false);
}

Ref<SceneObject> TelaDoAnuncioDeTeste::Botao(std::string nome, const Asset<Font>& fonte, std::string_view rotulo,
                                             Color cor, Vec2 pos, Vec2 tam, bool ganha) {
    const Ref<Picture> imagem = ui::panel(this, std::move(nome), Placement::centered(pos, tam), cor);
    ui::makeButton(imagem, {this, [this, ganha] { Acabar(ganha); }});
    ui::label(imagem, "Rotulo", Placement::fill(), rotulo, 52, Color::white(), TextAlign::Center, fonte);
    return imagem->object();
}

void TelaDoAnuncioDeTeste::onUpdate() {
    if (m_Acabou || m_Receber->activeSelf()) return;
    const float falta = m_Inicio + AnuncioDeTeste::Duracao - Time::unscaledNow();
    m_Contagem->setText(falta > 0 ? fmt::format("RECOMPENSA EM {}", math::ceilToInt(falta)) : "RECOMPENSA LIBERADA");
    m_Receber->setActive(falta <= 0);
}

void TelaDoAnuncioDeTeste::Acabar(bool ganhou) {
    if (std::exchange(m_Acabou, true)) return;
    destroy(object());
    std::exchange(m_Fim, nullptr)(ganhou);
}

void TelaDoAnuncioDeTeste::onDestroy() {
    Acabar(false);
}

} // namespace KelsaAnuncios
