/*
 * Draws a white-on-black LCD panel on a plate with a measured outline, with lamps along its frame
 * and touch zones over the bike's own buttons. Positions are written on a 400 by 160 grid from the
 * lower left corner, and Ponto moves them to the centred coordinates of the widgets. The
 * constructor builds plate, LCD, lamps and buttons in turn. The buttons change the odometer mode
 * or the trip in the bike's state, which Desenhar reads back when it fills the widgets.
 */
#include "game/hud/panels/TelaDaXre.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/controls/ApertoLongo.h"

namespace KelsaPainel {

namespace {

using Tipo = SimboloXre::Tipo;

constexpr Vec2 k_Grade{400, 160};
constexpr float k_MilPartida = 2;
constexpr Color Branco{0.9, 0.95, 0.94}, k_Chapa{0.011, 0.016, 0.017};
constexpr Color k_Verde{0.19, 1, 0.24}, k_Ambar{1, 0.66, 0.045}, k_Azul{0.16, 0.38, 1};
constexpr const char* k_Modos[] = {"TOTAL", "TRIP A", "TRIP B"};

// Outline of the plate in grid units from the lower left corner. A few points fall slightly
// outside the grid, which is harmless to Ponto as it merely shifts them.
constexpr Vec2 k_Contorno[] = {{313.725, 160.003}, {193.980, 159.956}, {78.796, 159.910},  {10.684, 155.115},
                               {3.060, 150.604},   {0.950, 148.076},   {-0.036, 144.843},  {0.177, 120.148},
                               {0.158, 114.266},   {3.421, 76.370},    {5.149, 48.720},    {8.709, 12.286},
                               {9.016, 7.028},     {10.914, 1.620},    {13.071, -0.011},   {26.178, -0.117},
                               {159.488, 0.804},   {161.678, 1.886},   {163.418, 4.998},   {172.562, 39.718},
                               {175.261, 43.852},  {181.107, 47.203},  {204.300, 47.544},  {217.908, 47.326},
                               {386.535, 47.794},  {389.549, 50.328},  {391.267, 53.273},  {392.008, 57.185},
                               {394.469, 74.664},  {395.443, 81.163},  {399.563, 118.270}, {399.832, 124.704},
                               {399.583, 144.123}, {397.494, 148.242}, {391.004, 154.146}, {353.581, 159.697}};

/// From the grid's lower left corner to its centre.
constexpr Vec2 Ponto(float x, float y) {
    // Subtracts half the grid: (200, 80) becomes (0, 0) and (0, 0) becomes (-200, -80).
    return Vec2{x, y} - k_Grade / 2;
}

// Centre line of the rev tape for a value in thousands of rpm. Its three straight pieces have to
// meet: both formulas give (25, 126) at 1 and (43, 132) at 2, so changing one piece means changing
// its neighbour. Beyond 2 it rises by one unit per thousand and reaches (205, 141) at 11.
Vec2 Centro(float mil) {
    if (mil < 1) return Ponto(13 + 12 * mil, 109 + 17 * mil);
    if (mil < 2) return Ponto(25 + 18 * (mil - 1), 126 + 6 * (mil - 1));
    return Ponto(43 + 18 * (mil - 2), 132 + (mil - 2));
}

} // namespace

Vec2 FitaRpmXre::PosicaoNumero(int i) {
    // The first two numerals are placed by hand around the bend. From 2 onwards they advance 18
    // units per thousand, the same as Centro, and so stay above their place on the tape.
    return i == 0 ? Ponto(9, 119) : i == 1 ? Ponto(23, 140) : Ponto(43 + 18.0f * (i - 2), 147 + 0.75f * (i - 2));
}

void FitaRpmXre::buildMesh(UiMesh& vh) {
    const Faixa faixa = [](UiMesh& vh, float ini, float fim, Color cor) { AoLongo(vh, Centro, 4.1f, ini, fim, cor); };
    // Fifty-five segments of 0.2 cover 0 to 11 thousand. Trimming 0.018 from both ends leaves a
    // gap of 0.036: segment 5 runs from 1.018 to 1.182. Fracao() is scaled by the same 11 to
    // compare with them.
    for (int i = 0; i < 55; ++i)
        Trecho(vh, faixa, 0.2f * i + 0.018f, 0.2f * (i + 1) - 0.018f, Fracao() * 11, {{0.24, 0.29, 0.28}, Branco});
}

void TelaDaXre::SelecionarOdometro(Ref<Moto> moto) {
    if (Estado* estado = PodeMexer(moto)) estado->Modo = (estado->Modo + 1) % 3;
}

void TelaDaXre::ZerarTrip(Ref<Moto> moto) {
    // Gravar runs only when Zerar reports success, so a refused reset causes no save.
    if (Estado* estado = PodeMexer(moto); estado && estado->Zerar(estado->Modo)) Gravar();
}

TelaDaXre::TelaDaXre(Ref<Moto> moto, const Lugar& lugar) : Mostrador("Painel da XRE (primeira pessoa)", lugar) {
    const auto chapa = Grade("Chapa preta (contorno da XRE)", m_Raiz, k_Grade, m_Face)->add<FundoDoPainel>();
    chapa->setColor(k_Chapa);
    // The plate covers the whole face and is mere background, so it is kept from taking presses
    // meant for the button zones.
    chapa->setTouchable(false);
    for (const Vec2 ponto : k_Contorno) chapa->Contorno.push_back(Ponto(ponto.x, ponto.y));
    MontarLcd();
    MontarLuzes();
    MontarBotoes(moto);
}

void TelaDaXre::MontarLcd() {
    // Everything added to this group fades together through its opacity. The plate stays outside
    // and remains visible with the ignition off.
    m_Conteudo = Grade("LCD ligado", m_Raiz, k_Grade, m_Face)->add<UiGroup>();
    const SceneEntity* lcd = m_Conteudo;
    m_Fita = Grafico<FitaRpmXre>("Fita de RPM", lcd, {}, k_Grade, Branco);
    for (int i = 0; i <= 11; ++i)
        Texto(fmt::format("RPM {}", i), std::to_string(i), lcd, FitaRpmXre::PosicaoNumero(i), {15, 11},
              {i < 10 ? 9.3f : 8.1f, Branco, true});
    Texto("Unidade RPM", "x1000 r/min", lcd, Ponto(162, 113), {87, 11}, {6.8, Branco});
    m_Relogio = Grafico<DigitosXre>("Relogio", lcd, Ponto(55, 90), {74, 17}, Branco);
    m_ModoOdometro = Texto("Modo do odometro", k_Modos[0], lcd, Ponto(136, 86), {85, 13}, {9.2, Branco, true});
    m_Odometro = Grafico<DigitosXre>("Odometro", lcd, Ponto(112, 62), {188, 23}, Branco);
    Texto("Unidade odometro", "km", lcd, Ponto(200, 57), {17, 12}, {8, Branco});
    m_Velocidade = Grafico<NumeroXre>("Velocidade", lcd, Ponto(285, 102), {140, 85}, Branco);
    Texto("Unidade velocidade", "km/h", lcd, Ponto(342, 53), {40, 13}, {10, Branco});
    Texto("Tanque cheio", "F", lcd, Ponto(383, 150), {15, 12}, {9.5, Branco});
    Texto("Tanque vazio", "E", lcd, Ponto(383, 53), {15, 12}, {9.5, Branco});
    Imagem("Contorno do tanque", lcd, Ponto(383, 102), {18, 80}, Branco.scaledRgb(0.5).withAlpha(0.5));
    Imagem("Interior do tanque", lcd, Ponto(383, 102), {16.5, 78.5}, k_Chapa);
    // Bars stand 10 units apart from y = 67 to 137 and are 7.2 high, so they span 63.4 to 140.6,
    // just inside the tank's interior of 62.75 to 141.25.
    for (int i = 0; i < 8; ++i)
        m_Combustivel[i] = Imagem(fmt::format("Combustivel {}", i), lcd, Ponto(383, 67 + 10.0f * i), {13, 7.2}, Branco);
    Simbolo("Bomba de combustivel", lcd, Tipo::Bomba, Ponto(361, 102), {13, 16}, Branco);
}

void TelaDaXre::MontarLuzes() {
    // A grid of its own, outside the LCD group, so the LCD's opacity has no effect on the lamps.
    const Ref<UiRect> luzes = Grade("Luzes da moldura", m_Raiz, k_Grade, m_Face);
    m_Abs = Simbolo("ABS (moldura)", luzes, Tipo::Abs, Ponto(24, 21), {23, 22}, k_Ambar);
    m_TextoAbs = Texto("Texto ABS", "ABS", luzes, Ponto(24, 21), {22, 14}, {7.3, k_Ambar, true});
    m_FarolAlto = Simbolo("Farol alto (moldura)", luzes, Tipo::FarolAlto, Ponto(54, 21), {23, 19}, k_Azul);
    m_Setas = Simbolo("Setas (moldura)", luzes, Tipo::Setas, Ponto(85, 21), {26, 16}, k_Verde);
    m_Mil = Simbolo("Injecao (moldura)", luzes, Tipo::Motor, Ponto(117, 21), {24, 19}, k_Ambar);
    m_N = Texto("Neutro (moldura)", "N", luzes, Ponto(145, 21), {22, 26}, {19, k_Verde, true});
}

void TelaDaXre::MontarBotoes(Ref<Moto> moto) {
    // The buttons themselves are part of the bike's model.
    const auto zona = [this](const std::string& legenda, Vec2 centro, Callback<> aoClicar) {
        // A fully transparent picture serves as the touch area, leaving the modelled button in
        // view.
        const Ref<Picture> toque = Imagem(legenda + " (botao fisico)", m_Raiz, centro, {13, 13}, Color::clear());
        Avancar(toque, 0.4f);
        Avancar(Texto(legenda + " (legenda fisica)", legenda, m_Raiz, centro + Vec2{12.5, 0}, {12.5, 6},
                      {2.4, Color::black(), true}),
                0.5f);
        return Botao(toque, std::move(aoClicar));
    };
    m_BotaoSel = zona("SEL", {-87, 5}, [moto] { SelecionarOdometro(moto); });
    // RESET has no click action. Its work hangs on the long press added below, so a short tap
    // doesn't zero the trip.
    m_BotaoReset = zona("RESET", {-83.2, -16.1}, nullptr);
    // The callback captures moto by value because it runs long after this method has returned.
    m_BotaoReset->add<KelsaControles::ApertoLongo>()->AoSegurar = [moto] { ZerarTrip(moto); };
}

void TelaDaXre::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Estado& e = EstadoDe(moto);
    const float t = e.DesdeIgnicao();
    const bool teste = e.Ligada && t < k_Varredura;
    m_Conteudo->setOpacity(e.Ligada);

    // The sweep is written into the smoothed value itself, so the tape moves on from the sweep's
    // last position towards the engine speed. Switching off sets it to 0, and the next start
    // doesn't inherit an old reading.
    m_RpmSuave = !e.Ligada ? 0 : teste ? Varredura(t) : SeguirGiro(m_RpmSuave, FracaoDoGiro(e.Som, 11000));
    m_Fita->SetFracao(m_RpmSuave);
    m_Velocidade->SetValor(teste ? math::roundToInt(math::lerp(188, 0, t / k_Varredura)) : leitura.Velocidade(999));
    // Rounds to the nearest bar, so half a sweep lights 4 of 8. After the test all the bars stay
    // lit, as no fuel level is read here.
    const int barras = teste ? math::roundToInt(Varredura(t) * 8) : 8;
    for (int i = 0; i < 8; ++i) m_Combustivel[i]->setEnabled(i < barras);

    m_Relogio->SetTexto(teste ? "18:88" : Relogio24(MinutosDoMundo()));
    m_ModoOdometro->setText(k_Modos[e.Modo]);
    // The count stops at 999999 instead of wrapping: 999999 km for the total, which counts
    // kilometres, and 99999.9 for a trip, which counts tenths. A trip count of 1234 prints as
    // 00123.4.
    const int64_t contagem = math::min(Contagem(e.Distancia(e.Modo), e.Modo == 0 ? 1 : 10), 999999);
    m_Odometro->SetTexto(teste         ? "888888.8"
                         : e.Modo == 0 ? fmt::format("{:06}", contagem)
                                       : fmt::format("{:05}.{}", contagem / 10, contagem % 10));

    for (const Ref<Graphic>& abs : {m_Abs, m_TextoAbs}) abs->setEnabled(e.Ligada && !e.AbsConcluido);
    m_Mil->setEnabled(e.Ligada && (t < k_MilPartida || leitura.injecao));
    m_N->setEnabled(e.Ligada && leitura.neutro);
    m_FarolAlto->setEnabled(leitura.FarolAltoAceso());
    m_Setas->setEnabled(leitura.setaEsquerda || leitura.setaDireita);
    // Checked on each draw, so the buttons follow PodeMexer as the bike's state changes.
    for (const Ref<Button>& botao : {m_BotaoSel, m_BotaoReset}) LigarBotao(*botao, PodeMexer(moto));
}

} // namespace KelsaPainel
