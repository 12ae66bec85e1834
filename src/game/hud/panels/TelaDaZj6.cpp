/*
 * Draws a panel with an analogue rev counter beside an LCD, plus a cluster of lamps. The dial's
 * ticks, numerals and needle share one centre and one table of uneven angles, so they agree at
 * each thousand. The constructor builds the widgets, and Desenhar then sets needle, digits and
 * lamps from the bike's state and the current reading. Selecionar and ZerarTrip change that state,
 * whose odometer mode is also kept in the settings.
 */
#include "game/hud/panels/TelaDaZj6.h"

#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaPainel {

namespace {

using MeshXre::Direcao;
using Tipo = SimboloXre::Tipo;

// Pivot of the dial. Face, numerals, needle and hub are all placed from it and have to move
// together.
constexpr Vec2 Centro{47.544, -0.566};
/// Of each thousand rpm; the printed dial is uneven.
constexpr float Angulos[] = {188.26, 177.05, 161.65, 144.54, 128.26, 112.39, 96.28,
                             79.26,  64.46,  48.26,  32.14,  16.18,  1.26,   -12.79};
constexpr Vec2 k_Janela[] = {{-87.5, 0.2}, {-91, 6},   {-88, 19},  {-83, 28.8}, {-62, 30.8}, {-27, 32.4}, {-19, 32.1},
                             {-9.5, 27.7}, {-6.6, 22}, {-7.2, 12}, {-8.8, 4},   {-13, 1.2},  {-45, 0.3}};
constexpr Color LcdAceso{0.78, 0.843, 0.725}, LcdApagadoCor{0.42, 0.45, 0.4}, Tinta{0.055, 0.022, 0.012};
constexpr Color Verde{0.08, 1, 0.16}, Ambar{1, 0.48, 0.015}, Vermelho{1, 0.045, 0.02};
// Seconds for which lamps and digits are all lit. The needle's sweep has its own length,
// k_Varredura.
constexpr float k_TesteDasLuzes = 1.5f;
constexpr const char* k_Modos[] = {"ODO", "TRIP A", "TRIP B"};

} // namespace

void EstadoDaZj6::Ler() {
    EstadoDoPainel::Ler();
    // A saved value is held to 0..2 because Modo indexes k_Modos directly.
    Modo = Settings::getIntWithin(Chave + ".modo", 0, 0, 2);
}

void EstadoDaZj6::Escrever() const {
    EstadoDoPainel::Escrever();
    Settings::setInt(Chave + ".modo", Modo);
}

// The key counts as turned with the engine running or starting, and also with it stopped while the
// bike is mounted.
bool EstadoDaZj6::ChaveGirada() const {
    return Rodando || Partindo || DaMoto->Montado();
}

void FaceZj6::buildMesh(UiMesh& vh) {
    std::vector<Vec2> mostrador;
    // Traces 240 degrees clockwise in 72 steps, from 200 at the left over the top to -40 at the
    // lower right. The two points added next continue in that direction and close the face with a
    // flat base.
    for (int i = 0; i <= 72; ++i) mostrador.push_back(Centro + Vec2{42.1, 43.2} * Direcao(200 - i * 240.0f / 72));
    mostrador.insert(mostrador.end(), {{77, -31.5}, {44, -31.5}});
    MeshXre::Preencher(vh, mostrador, {0.055, 0.061, 0.066});
    // Sixty-five intervals over 13000 rpm make one tick per 200 rpm, with a longer one at each
    // thousand. Red begins at tick 58, or 11600 rpm.
    for (int i = 0; i <= 65; ++i) {
        const Vec2 raio = Direcao(TelaDaZj6::AnguloDaEscala(i / 65.0f));
        const bool mil = i % 5 == 0;
        MeshXre::Linha(vh, Centro + raio * (mil ? 27.5f : 29.3f), Centro + raio * 31.4f, mil ? 0.75f : 0.4f,
                       i < 58 ? Color{0.85, 0.87, 0.9} : Color{1, 0.07, 0.025});
    }
}

void AvisoZj6::buildMesh(UiMesh& vh) {
    const Caneta caneta{vh, rect().size(), color()};
    // Points are fractions of the rectangle, so the stroke is divided by its height to keep one
    // thickness: 0.45 units is 0.09 of a height of 5.
    const float peso = 0.45f / rect().height;
    if (!Temperatura) {
        caneta.Contorno({{0.1, 0.75}, {0.3, 0.15}, {0.75, 0.15}, {1, 0.8}, {0.7, 0.65}}, peso);
        caneta.Caminho({{0.35, 0.7}, {0.35, 1}}, peso);
        return caneta.Caminho({{0.2, 1}, {0.5, 1}}, peso);
    }
    caneta.Caminho({{0.5, 0.25}, {0.5, 0.95}}, peso);
    caneta.Caminho({{0.32, 0.2}, {0.68, 0.2}}, peso);
    for (const float y : {0.6f, 0.73f, 0.86f}) caneta.Caminho({{0.5, y}, {0.75, y}}, peso);
    caneta.Caminho({{0.05, 0.05}, {0.95, 0.05}}, peso);
}

Pontos TelaDaZj6::Lcd() {
    return k_Janela;
}

// Interpolates between the two printed marks around the value. A fraction of 0.5 is 6.5 thousand,
// halfway between 96.28 and 79.26, giving 87.77 degrees. The index stops at 12 so that full scale
// uses the last pair instead of reading past the table.
float TelaDaZj6::AnguloDaEscala(float fracao) {
    const float mil = math::clamp01(fracao) * 13;
    const int i = math::min(int(mil), 12);
    return math::lerp(Angulos[i], Angulos[i + 1], mil - float(i));
}

void TelaDaZj6::Selecionar(Ref<Moto> moto) {
    Estado* e = PodeMexer(moto);
    if (!e) return;
    e->Modo = (e->Modo + 1) % 3;
    // Marks the state as changed because the mode is among the saved values.
    e->Sujo = true;
}

void TelaDaZj6::ZerarTrip(Ref<Moto> moto) {
    if (Estado* e = PodeMexer(moto); e && e->Zerar(e->Modo)) Gravar();
}

TelaDaZj6::TelaDaZj6(const Lugar& lugar) : Mostrador("Painel da XJ6 (primeira pessoa)", lugar) {
    Grafico<FaceZj6>("Face analogica e LCD", m_Raiz, {}, m_Face, Color::white());
    Avancar(Fundo("LCD apagado", m_Raiz, k_Janela, m_Face, LcdApagadoCor), AlturaDoLcd);
    MontarLcd();
    for (int i = 0; i <= 13; ++i)
        Texto(fmt::format("Escala {}", i), std::to_string(i), m_Raiz, Centro + Direcao(Angulos[i]) * 35.8f, {9, 6},
              {5.3, Color::white()});
    Texto("Unidade RPM", "x1000 r/min", m_Raiz, Centro + Vec2{0, 14}, {33, 5}, {3.2, {0.8, 0.83, 0.86}});
    m_Ponteiro = Fundo("Ponteiro", m_Raiz, {{-1.1, -4.9}, {-0.8, 25}, {0, 30.1}, {0.8, 25}, {1.1, -4.9}}, {3, 35},
                       Color::white())
                     ->get<UiRect>();
    // The tail reaches 4.9 below the hub, and 4.9 of the height of 35 is 0.14, so the needle turns
    // about the hub and not about its middle.
    m_Ponteiro->setPivot({0.5, 0.14});
    m_Ponteiro->setPosition(Centro);
    Grafico<DiscoDoPainel>("Eixo", m_Raiz, Centro, {10, 10}, {0.13, 0.14, 0.15});
    MontarLuzes();
}

void TelaDaZj6::MontarLcd() {
    m_Lcd = Plano("LCD ligado", m_Raiz, {}, m_Face)->add<UiGroup>();
    Avancar(m_Lcd, AlturaDoLcd);
    Fundo("Luz do LCD", m_Lcd, k_Janela, m_Face, LcdAceso);
    Texto("Temperatura sem sensor", "-- °C", m_Lcd, {-70, 26}, {20, 5}, {4.3, Tinta});
    Simbolo("Combustivel", m_Lcd, Tipo::Bomba, {-81, 19}, {4, 5}, Tinta);
    Texto("Nivel sem sensor", "E  --  F", m_Lcd, {-69, 18}, {19, 5}, {3.8, Tinta});
    m_Velocidade = Grafico<NumeroXre>("Velocidade", m_Lcd, {-32, 21}, {33, 16}, Tinta);
    Texto("Unidade", "km/h", m_Lcd, {-13, 16}, {10, 4}, {3, Tinta});
    m_Relogio = Grafico<DigitosXre>("Relogio", m_Lcd, {-74, 7}, {21, 6}, Tinta);
    m_Modo = Texto("Modo odometro", k_Modos[0], m_Lcd, {-53, 10}, {15, 3}, {2.8, Tinta});
    m_Odometro = Grafico<DigitosXre>("Odometro", m_Lcd, {-35, 5.7}, {37, 5.5}, Tinta);
    Texto("Km odometro", "km", m_Lcd, {-12, 5.5}, {6, 3}, {2.5, Tinta});
}

void TelaDaZj6::MontarLuzes() {
    m_N = Texto("Neutro", "N", m_Raiz, {53, -16}, {7, 7}, {6, Verde});
    m_SetaEsquerda = Seta<SetaZj6>("Seta esquerda", m_Raiz, {62, -16}, {5, 5}, Verde, false);
    m_SetaDireita = Seta<SetaZj6>("Seta direita", m_Raiz, {69, -16}, {5, 5}, Verde, true);
    m_Oleo = Grafico<AvisoZj6>("Oleo", m_Raiz, {79, -16}, {7, 5}, Vermelho);
    const auto termometro = Grafico<AvisoZj6>("Temperatura", m_Raiz, {57, -27}, {5, 7}, Vermelho);
    termometro->Temperatura = true;
    m_Temperatura = termometro;
    m_Abs = Simbolo("ABS", m_Raiz, Tipo::Abs, {69, -27}, {9, 7}, Ambar);
    // A child of the symbol, so switching the symbol's object on or off in Desenhar takes the
    // letters with it.
    Texto("Legenda ABS", "ABS", m_Abs, {}, {6, 3}, {2.4, Ambar});
    m_Injecao = Simbolo("Injecao", m_Raiz, Tipo::Motor, {81, -27}, {7, 5.5}, Ambar);
    m_FarolAlto = Simbolo("Farol alto", m_Raiz, Tipo::FarolAlto, {36, -17}, {7, 5}, {0.04, 0.3, 1});
    m_FarolBaixo = Simbolo("Farol baixo", m_Raiz, Tipo::FarolAlto, {36, -26}, {7, 5}, Verde);
}

void TelaDaZj6::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Estado& e = EstadoDe(moto);
    const float t = e.DesdeIgnicao();
    const bool teste = e.Ligada && t < k_TesteDasLuzes;
    m_Lcd->setOpacity(e.Ligada);

    // The sweep goes into m_Suave, and smoothing resumes from wherever it ended. With the engine
    // stopped the target is 0, so the needle falls back gradually.
    m_Suave =
        e.Ligada && t < k_Varredura ? Varredura(t) : SeguirGiro(m_Suave, e.Rodando ? FracaoDoGiro(e.Som, 13000) : 0);
    const float angulo = AnguloDaEscala(m_Suave);
    // Skips turns of up to 0.02 degrees, too small to see.
    if (math::abs(angulo - m_UltimoAngulo) > 0.02f) {
        // The needle is drawn pointing up, while scale angles start from the right, hence the 90
        // taken off: 188.26 at zero rpm becomes a turn of 98.26 to the left.
        m_Ponteiro->transform()->setLocalEulerAngles({0, 0, angulo - 90});
        m_UltimoAngulo = angulo;
    }

    m_Velocidade->SetValor(teste ? 188 : leitura.Velocidade(299));
    m_Relogio->SetTexto(teste ? "18:88" : Relogio24(MinutosDoMundo()));
    // Kilometres for the total and tenths for the trips, wrapping after 999999 so that the text
    // keeps its width. A trip count of 1234 prints as 00123.4.
    const int64_t contagem = Contagem(e.Distancia(e.Modo), e.Modo == 0 ? 1 : 10) % 1'000'000;
    m_Modo->setText(k_Modos[e.Modo]);
    m_Odometro->SetTexto(teste         ? "888888"
                         : e.Modo == 0 ? fmt::format("{:06}", contagem)
                                       : fmt::format("{:05}.{}", contagem / 10, contagem % 10));

    // No lamp is lit with the ignition off, and all of them are lit during the test. Activating
    // the object instead of the graphic includes its children.
    const auto acender = [&](Ref<Graphic> luz, bool acesa) { luz->object()->setActive(e.Ligada && (teste || acesa)); };
    acender(m_SetaEsquerda, leitura.setaEsquerda);
    acender(m_SetaDireita, leitura.setaDireita);
    acender(m_N, leitura.neutro);
    // Lit with the engine stopped as well as on damage, so it stays on between turning the key and
    // starting.
    acender(m_Oleo, leitura.estragado || !e.Rodando);
    acender(m_Temperatura, leitura.estragado);
    acender(m_Injecao, leitura.injecao);
    acender(m_Abs, !e.AbsConcluido);
    acender(m_FarolAlto, leitura.FarolAltoAceso());
    // Low beam gives way to the high beam setting, so the two lamps aren't lit together outside
    // the test.
    acender(m_FarolBaixo, leitura.farol && !leitura.alto);
}

} // namespace KelsaPainel
