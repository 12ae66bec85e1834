/*
 * Builds a colour instrument screen on a 400 by 216 grid and refreshes it from the bike's
 * readings. The constructor makes every widget once, and Desenhar then changes only values,
 * colours and visibility. The screen content hangs from one group whose opacity follows the
 * ignition, while the three lamps on the frame hang from the root and do not fade with it. The
 * fuel bars, the riding mode and the ambient temperature are set at construction and not updated
 * afterwards.
 */
#include "game/hud/panels/TelaDaR1250.h"

#include "game/hud/panels/PainelDaMoto.h"

namespace KelsaPainel {

namespace {

using Tipo = SimboloR1250::Tipo;

constexpr Vec2 k_Tela{400, 216};
constexpr int k_TemperaturaAmbiente = 23;
constexpr Color Branco{0.93, 0.97, 0.96}, Verde{0.37, 1, 0.16}, Ouro{0.86, 0.66, 0.2}, Azul{0.18, 0.51, 1};

// Positions given through this are in the space that FitaRpmR1250::Ponto takes. Bare pairs such as
// {0, 76.5} go to the builders as they are, so the two kinds must not be mixed.
constexpr Vec2 Ponto(float x, float y) {
    return FitaRpmR1250::Ponto({x, y});
}

Ref<SimboloR1250> Glifo(const char* nome, const SceneEntity* pai, Tipo tipo, Vec2 centro, Vec2 tamanho, Color cor) {
    const auto simbolo = Grafico<SimboloR1250>(nome, pai, centro, tamanho, cor);
    simbolo->SetDesenho(tipo);
    return simbolo;
}

} // namespace

TelaDaR1250::TelaDaR1250(const Lugar& lugar) : Mostrador("Painel da R1250 (primeira pessoa)", lugar) {
    Imagem("Vidro preto", m_Raiz, {}, m_Face, {0.004, 0.006, 0.007});
    m_Conteudo = Grade("TFT ligado", m_Raiz, k_Tela, m_Face)->add<UiGroup>();

    const SceneEntity* tft = m_Conteudo;
    Glifo("Combustivel", tft, Tipo::Bomba, Ponto(157, 222), {13, 16}, Branco);
    // Twelve slanted bars, 5.1 apart, from x = -30 to 26.1. No reference to them is kept, so they
    // always show a full row.
    for (int i = 0; i < 12; ++i)
        Imagem(fmt::format("Nivel de combustivel {}", i), tft, {5.1f * i - 30, 91.8}, {3.6, 15}, Branco)
            ->transform()
            ->setLocalEulerAngles({0, 0, -10});
    Glifo("Modo Enduro", tft, Tipo::Modo, Ponto(247, 222), {16, 16}, Branco);
    Texto("Modo", "ENDURO PRO", tft, Ponto(317, 222), {127, 22}, {19, Ouro});
    Imagem("Linha dourada", tft, {0, 76.5}, {372, 0.85}, Ouro);
    m_Injecao =
        Simbolo("Injecao (motor estragado)", tft, SimboloXre::Tipo::Motor, {-72, 91.8}, {19, 15}, {1, 0.6, 0.05});
    m_Fita = Grafico<FitaRpmR1250>("Fita de RPM", tft, {}, k_Tela, Branco);
    // The 10 gets a smaller body because it has two digits, and the numbers from 6 upwards are
    // red.
    for (int i = 0; i <= 10; ++i)
        Texto(fmt::format("RPM {}", i), std::to_string(i), tft, FitaRpmR1250::Ponto(FitaRpmR1250::PosicaoDoNumero(i)),
              {25, 19}, {i < 10 ? 16.0f : 14.0f, i <= 5 ? Branco : FitaRpmR1250::Vermelho, true});
    Texto("Unidade RPM", "RPM\nx1000", tft, Ponto(90, 42), {43, 27}, {8.5, Branco})->setLineSpacing(-3);
    m_Velocidade = Grafico<NumeroR1250>("Velocidade", tft, {9, -18.9}, {236, 65}, Branco);
    Texto("Unidade velocidade", "km/h", tft, Ponto(263, 87), {44, 20}, {13, Branco});
    Imagem("Fundo da marcha", tft, {166, -0.9}, {42, 45}, {0.015, 0.025, 0.018});
    m_Marcha = Texto("Marcha", "N", tft, Ponto(366, 119), {45, 57}, {50, Verde, true});
    m_Marcha->transform()->setLocalScale({0.88, 1, 1});
    Texto("Temperatura ambiente", fmt::format("+{}°C", k_TemperaturaAmbiente), tft, Ponto(35, 13), {60, 23},
          {15, Branco});
    m_FarolNaTela =
        Glifo("Farol na tela (glifo da referencia)", tft, Tipo::FarolNaTela, Ponto(96, 14), {21, 17}, Branco);
    Glifo("Detalhe dourado", tft, Tipo::Motivo, Ponto(200, 28), {73, 11}, Ouro);
    m_Relogio = Texto("Relogio", "00:00", tft, Ponto(362, 14), {68, 24}, {17, Branco});

    m_SetaEsquerda = Glifo("Seta esquerda (moldura)", m_Raiz, Tipo::SetaEsquerda, {-86, 32}, {7, 6}, Verde);
    m_SetaDireita = Glifo("Seta direita (moldura)", m_Raiz, Tipo::SetaDireita, {86, 32}, {7, 6}, Verde);
    m_Farol = Glifo("Farol (moldura)", m_Raiz, Tipo::FarolBaixo, {-86, -8}, {7, 6}, Verde);
    for (const Ref<SimboloR1250>& luz : {m_SetaEsquerda, m_SetaDireita, m_Farol}) Avancar(luz, 0.3f);
}

void TelaDaR1250::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Estado& e = EstadoDe(moto);
    const float t = e.DesdeIgnicao();
    m_Conteudo->setOpacity(e.Ligada);
    // IgnicaoDaR1250 has an empty Andar, so the distance is handed on here instead, once per draw
    // and whatever the ignition state.
    PainelDaMoto::Hodometro::Somar(leitura.kmh, Time::delta());

    // With the ignition off the value is held at 0; the opening sweep then replaces the revs until
    // k_Varredura, and after that the tape follows the engine from wherever the sweep left it.
    // Full scale is 10000.
    m_Suave = !e.Ligada ? 0 : t < k_Varredura ? Varredura(t) : SeguirGiro(m_Suave, FracaoDoGiro(e.Som, 10000));
    m_Fita->SetFracao(m_Suave);
    m_Velocidade->SetValor(leitura.Velocidade(999));
    m_Marcha->setText(leitura.neutro ? "N" : leitura.marcha);
    m_Marcha->setColor(leitura.neutro ? Verde : Branco);
    m_Relogio->setText(Relogio24(MinutosDoMundo()));

    m_SetaEsquerda->setEnabled(leitura.setaEsquerda);
    m_SetaDireita->setEnabled(leitura.setaDireita);
    // One lamp serves both beams. The high beam takes priority and turns it blue with its own
    // glyph, even if the low beam is off, while the glyph on the screen follows the low beam
    // alone.
    m_Farol->setEnabled(leitura.farol || leitura.alto);
    m_Farol->SetDesenho(leitura.alto ? Tipo::FarolAlto : Tipo::FarolBaixo);
    m_Farol->setColor(leitura.alto ? Azul : Verde);
    m_FarolNaTela->setEnabled(leitura.farol);
    m_Injecao->setEnabled(leitura.injecao);
}

} // namespace KelsaPainel
