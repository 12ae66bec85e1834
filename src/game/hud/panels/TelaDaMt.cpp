/*
 * Builds and refreshes a motorcycle LCD panel in three looks, one per front. A table of millimetre
 * layouts drives the constructor, which makes the backing, the LCD group with its widgets, and the
 * warning lamps outside that group. Each draw then reads the bike's ignition state and the current
 * readings and pushes values into those widgets, with a short self-test taking their place just
 * after the ignition comes on. A lamp is known only by its position: its index in m_Luzes is its
 * AvisoMt value, both when it is built and when it is tested.
 */
#include "game/hud/panels/TelaDaMt.h"

#include "engine/platform/Settings.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaPainel {

namespace {

constexpr Color k_Apagado{0.36, 0.4, 0.39}, k_Tinta{0.05, 0.07, 0.07};
constexpr Color k_Verde{0.15, 1, 0.25}, k_Azul{0.15, 0.42, 1}, k_Ambar{1, 0.57, 0.02}, k_Vermelho{1, 0.08, 0.035};
// Seconds since the ignition came on. The figures and the rev counter leave their test at 1.2,
// while the lamps that take part in it stay lit until 2.
constexpr float k_Autoteste = 1.2f, k_TesteDasLuzes = 2;
// MontarLuz indexes this with the AvisoMt value, so the order here has to follow the enum. The
// text only ends up in object names.
constexpr const char* k_Avisos[] = {"Esquerda", "Direita", "Alto",        "Neutro",       "Injecao",
                                    "Oleo",     "Abs",     "Temperatura", "Imobilizador", "Tcs"};

struct Campo {
    Vec2 centro, tamanho;
};

struct Rotulo {
    const char* texto;
    Campo campo;
    float corpo;
};

/// One face, in millimetres.
struct Planta {
    Color aceso;
    std::vector<Vec2> contorno;
    // The offset is added to the y of every point that PerfilMt gives, so its sign decides on
    // which side of the rev curve the numbers sit.
    float desvioDosNumeros, corpoDosNumeros;
    Campo velocidade, marcha, caixaDaMarcha, relogio, odometro, combustivel;
    std::vector<Rotulo> rotulos;
    // The position in the list selects the warning, so a face can leave out lamps only from the
    // end: eight entries stop at the temperature, nine add the immobiliser and ten add the
    // traction control.
    std::vector<float> luzes; ///< The x of each lamp that it has.
    float tamanhoDaLuz, alturaDaLuz;
};

// The layouts are built once, on the first call, and live until the program ends, so callers may
// keep the reference. Any face other than Mt03 and Mt09 gets the Mt07 layout.
const Planta& PlantaDe(FaceMt face) {
    static const Planta k_07{.aceso = {0.74, 0.86, 0.83},
                             .contorno = {{-82.9, 15},
                                          {-64.4, 24},
                                          {-18.1, 24.6},
                                          {-8.1, 16.7},
                                          {8.1, 16.7},
                                          {18.1, 24.6},
                                          {64.4, 24},
                                          {82.9, 15},
                                          {75.4, -13.2},
                                          {34.7, -22.1},
                                          {15.1, -24.4},
                                          {0, -24.6},
                                          {-15.1, -24.4},
                                          {-34.7, -22.1},
                                          {-75.4, -13.2}},
                             .desvioDosNumeros = -5.1,
                             .corpoDosNumeros = 2.5,
                             .velocidade = {{49, 8}, {40, 18}},
                             .marcha = {{0, 0.5}, {13, 12}},
                             .caixaDaMarcha = {{0, 1}, {16, 15}},
                             .relogio = {{-50, 16}, {28, 5}},
                             .odometro = {{-40, -6}, {32, 4.4}},
                             .combustivel = {{-49, 6.5}, {38, 7}},
                             .rotulos = {{"GEAR", {{0, -9}, {17, 3}}, 2.2},
                                         {"ODO", {{-65, -5.5}, {9, 3}}, 2},
                                         {"km", {{-19, -6}, {7, 3}}, 1.9},
                                         {"km/h", {{61, -3}, {15, 3.5}}, 2.5},
                                         {"x1000 r/min", {{-55, -1}, {25, 2.5}}, 1.8},
                                         {"E", {{-69, 6.5}, {4, 3}}, 2}},
                             .luzes = {-74, 74, 50, 62, -26, -50, 38, -62, -38},
                             .tamanhoDaLuz = 6,
                             .alturaDaLuz = 2.1};
    static const Planta k_03{.aceso = {0.73, 0.84, 0.89},
                             .contorno = {{-67, 31.2},
                                          {-65.3, 32.7},
                                          {65.3, 32.7},
                                          {67, 31.2},
                                          {66.9, -31.1},
                                          {65.8, -32.7},
                                          {-65.8, -32.7},
                                          {-66.9, -31.1}},
                             .desvioDosNumeros = 3.4,
                             .corpoDosNumeros = 2.8,
                             .velocidade = {{22, -2}, {60, 20}},
                             .marcha = {{-45, -8}, {14, 15}},
                             .caixaDaMarcha = {{-45, -8}, {17, 18}},
                             .relogio = {{-48, -25.5}, {27, 5}},
                             .odometro = {{18, -25.5}, {41, 5}},
                             .combustivel = {{34, -19.5}, {42, 4}},
                             .rotulos = {{"GEAR", {{-45, 3.2}, {17, 3}}, 2.1},
                                         {"ODO", {{-12, -25.5}, {12, 3}}, 2},
                                         {"km", {{46, -26}, {6, 3}}, 2},
                                         {"km/h", {{56, -9}, {12, 3}}, 2.2},
                                         {"x1000 r/min", {{-45, 26}, {28, 3}}, 2},
                                         {"C", {{-59, -19.5}, {4, 3}}, 1.9},
                                         {"H", {{-15, -19.5}, {4, 3}}, 1.9},
                                         {"E", {{12, -19.5}, {4, 3}}, 1.9},
                                         {"F", {{56, -19.5}, {4, 3}}, 1.9}},
                             .luzes = {-26, 25, 42, -9, -60, -43, 59, 8},
                             .tamanhoDaLuz = 5.2,
                             .alturaDaLuz = 0};
    static const Planta k_09{
        .aceso = {0.8, 0.83, 0.76},
        .contorno =
            {{-69.3, -22}, {12.6, -22.3}, {70.6, -0.1}, {70.9, 21.2}, {-7.7, 22.3}, {-70.9, -2.3}, {-70.9, -20.1}},
        .desvioDosNumeros = 3.4,
        .corpoDosNumeros = 2.5,
        .velocidade = {{-5, -7}, {48, 14}},
        .marcha = {{-52, -17}, {10, 8}},
        .caixaDaMarcha = {{-52, -17}, {12, 9.5}},
        .relogio = {{41, -3.5}, {24, 4.5}},
        .odometro = {{-8, -18}, {37, 3.8}},
        .combustivel = {{43, 5.5}, {30, 4.5}},
        .rotulos = {{"GEAR", {{-52, -10}, {12, 2.2}}, 1.5},
                    {"ODO", {{-36, -18}, {10, 3}}, 1.8},
                    {"km/h", {{23, -9}, {11, 3}}, 2},
                    {"x1000 r/min", {{26, 20}, {24, 2.5}}, 1.7},
                    {"E", {{26, 5.5}, {3, 3}}, 1.8},
                    {"F", {{61, 5.5}, {3, 3}}, 1.8}},
        .luzes = {-40, 61, -29, -18, 50, 15, -62, 28, 39, -51},
        .tamanhoDaLuz = 5.2,
        .alturaDaLuz = 4};
    return face == FaceMt::Mt03 ? k_03 : face == FaceMt::Mt09 ? k_09 : k_07;
}

// Derives the y of a lamp from its x, so that the row follows the edge of the face. Mt03 has a
// straight row. On Mt09 the row drops to the left of x = -15: x = -40 gives 26 - 0.38 * 25 = 16.5.
// On Mt07 it is flat within 30 mm of the middle and then rises: x = 74 gives 0.17 * 44 - 29 =
// -21.52.
Vec2 LugarDaLuz(FaceMt face, float x) {
    if (face == FaceMt::Mt03) return {x, 38};
    if (face == FaceMt::Mt09) return {x, 26 + 0.38f * math::min(x + 15, 0)};
    return {x, 0.17f * math::max(math::abs(x) - 30, 0) - 29};
}

// Picks the revs for the shift light in order of preference: the value that the bike brings, then
// 90% of its rev limit, so a limit of 10000 gives 9000. A bike without a limiter component uses
// 9500, and one whose limiter has no positive limit uses 12500. `dados` may be null.
float GiroDaTroca(const Moto& moto, Ref<DadosDoPainelMt> dados) {
    if (dados && dados->GiroDaTroca > 0) return dados->GiroDaTroca;
    const auto corte = moto.get<KelsaBikeIntegration::CorteDeGiro>();
    return !corte ? 9500 : corte->Limite() > 0 ? 0.9f * corte->Limite() : 12500;
}

} // namespace

// Replaces the base version without calling it, so the total is the one value written here.
void EstadoDaMt::Escrever() const {
    Settings::setFloat(Chave + ".total", float(Total));
}

// Any one of the three is enough: a running engine, or one being started, counts as a turned key
// even when ChaveDaMoto reports nothing for this bike.
bool EstadoDaMt::ChaveGirada() const {
    return Rodando || Partindo || KelsaBikeIntegration::ChaveDaMoto::GirandoNa(DaMoto);
}

// An unknown `frente` falls back to the Mt07 look. An empty `idNaVadarez` takes the name of the
// look instead, and Viva() compares that id with the active front to decide whether this display
// still fits.
TelaDaMt::TelaDaMt(const Lugar& lugar, Ref<KelsaVadarez::FrentesDaMt> frentes, const std::string& frente,
                   std::string idNaVadarez)
    : Mostrador("Painel da NT-07 (" + frente + ", primeira pessoa)", lugar), m_Frentes(frentes),
      m_Frente(frente == "mt03"   ? FaceMt::Mt03
               : frente == "mt09" ? FaceMt::Mt09
                                  : FaceMt::Mt07),
      m_IdNaVadarez(idNaVadarez.empty() ? frente : std::move(idNaVadarez)) {
    const Planta& planta = PlantaDe(m_Frente);
    // The backing hangs from the root and not from the LCD group, so it stays visible in its unlit
    // colour when the group fades out.
    m_Fundo = Fundo("Fundo do LCD", m_Raiz, planta.contorno, m_Face, k_Apagado);
    m_Lcd = Plano("LCD ligado", m_Raiz, {}, m_Face)->add<UiGroup>();
    m_Giro = Grafico<GiroMt>("Conta-giros " + frente, m_Lcd, {}, m_Face, k_Tinta);
    m_Giro->Face = m_Frente;
    MontarLcd();
    // The size is read before the new lamp is added, so the first lamp gets warning 0, the second
    // 1, and so on. Desenhar relies on that match.
    for (const float x : planta.luzes) m_Luzes.push_back(MontarLuz(AvisoMt(m_Luzes.size()), LugarDaLuz(m_Frente, x)));
}

void TelaDaMt::MontarLcd() {
    const Planta& planta = PlantaDe(m_Frente);
    const PerfilMt& perfil = PerfilMt::De(m_Frente);
    // The division is cut to a whole number, so only full thousands within the scale get a number:
    // an end of 12500 would print 1 to 12. Zero is left out.
    for (int i = 1; i <= int(perfil.Fim / 1000); ++i)
        Texto(fmt::format("RPM {}", i), std::to_string(i), m_Lcd,
              perfil.Ponto(i * 1000.0f) + Vec2{0, planta.desvioDosNumeros}, {5.6, 3.8},
              {.corpo = planta.corpoDosNumeros, .cor = k_Tinta, .italico = true});

    const auto digitos = [this](const char* nome, const Campo& campo) {
        const auto novos = Grafico<DigitosMt>(nome, m_Lcd, campo.centro, campo.tamanho, k_Tinta);
        novos->Estilo = m_Frente;
        return novos;
    };
    m_Velocidade = digitos("Velocidade", planta.velocidade);
    m_Velocidade->Direita = true;
    m_Marcha = digitos("Marcha", planta.marcha);
    m_Relogio = digitos("Relogio", planta.relogio);
    m_Odometro = digitos("Odometro", planta.odometro);
    Grafico<CaixaDoPainel>("Caixa da marcha", m_Lcd, planta.caixaDaMarcha.centro, planta.caixaDaMarcha.tamanho,
                           k_Tinta);
    for (const Rotulo& rotulo : planta.rotulos)
        Texto(rotulo.texto, rotulo.texto, m_Lcd, rotulo.campo.centro, rotulo.campo.tamanho, {rotulo.corpo, k_Tinta});
    m_Combustivel =
        Grafico<FaixaSensorMt>("Combustivel", m_Lcd, planta.combustivel.centro, planta.combustivel.tamanho, k_Tinta);
    if (m_Frente == FaceMt::Mt07) Simbolo("Bomba", m_Lcd, SimboloXre::Tipo::Bomba, {-25, 6.5}, {4.5, 5}, k_Tinta);
    // Only this face has the gauge; on the others m_Temperatura stays null and Desenhar has to
    // check it. At 42 mm wide around x = -37 it runs from -58 to -16, between the C and H labels
    // of the layout.
    if (m_Frente == FaceMt::Mt03)
        m_Temperatura = Grafico<FaixaSensorMt>("Temperatura", m_Lcd, {-37, -19.5}, {42, 4}, k_Tinta);
}

// Builds a dark lens with a coloured symbol on it and returns only the symbol. Switching the
// result off therefore leaves the unlit lens in view.
Ref<Graphic> TelaDaMt::MontarLuz(AvisoMt aviso, Vec2 lugar) {
    const Planta& planta = PlantaDe(m_Frente);
    const Vec2 tamanho{planta.tamanhoDaLuz, planta.tamanhoDaLuz};
    const Ref<UiRect> luz = Plano(fmt::format("Luz {}", k_Avisos[int(aviso)]), m_Raiz, lugar, tamanho);
    Avancar(luz, planta.alturaDaLuz);
    Grafico<DiscoDoPainel>("Lente", luz, {}, tamanho, {0.035, 0.04, 0.045});

    // `corpo` is a fraction of the lamp's size, so the letters scale with the face: 0.72 on a 6 mm
    // lamp gives 4.32.
    const auto letras = [&](const char* texto, float corpo, Color cor) -> Ref<Graphic> {
        return Texto("Simbolo", texto, luz, {}, tamanho * 0.86f, {corpo * tamanho.y, cor, true});
    };
    const auto icone = [&](Color cor) -> Ref<Graphic> {
        const auto desenho = Grafico<IconeMt>("Simbolo", luz, {}, tamanho * 0.72f, cor);
        desenho->Aviso = aviso;
        return desenho;
    };
    switch (aviso) {
    case AvisoMt::Esquerda:
    case AvisoMt::Direita:
        return Seta<SetaZj6>("Simbolo", luz, {}, tamanho * 0.72f, k_Verde, aviso == AvisoMt::Direita);
    case AvisoMt::Alto: return icone(k_Azul);
    case AvisoMt::Neutro: return letras("N", 0.72f, k_Verde);
    case AvisoMt::Injecao: return icone(k_Ambar);
    case AvisoMt::Abs: return letras("ABS", 0.3f, k_Ambar);
    case AvisoMt::Tcs: return letras("TCS", 0.3f, k_Ambar);
    // Oil, temperature and immobiliser leave the switch here and get the red icon below, except
    // where the temperature lamp serves as a shift light.
    default: break;
    }
    if (aviso == AvisoMt::Temperatura && m_Frente == FaceMt::Mt03)
        return Grafico<DiscoDoPainel>("Shift light", luz, {}, tamanho * 0.6f, Color::white());
    return icone(k_Vermelho);
}

void TelaDaMt::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Estado& e = EstadoDe(moto);
    // Covers the figures, the gauges and the rev counter. The lamps have their own, longer test in
    // Aviso.
    const bool teste = e.Ligada && e.DesdeIgnicao() < k_Autoteste;
    // Reads the flag and clears it in one step, so just one draw counts as the first.
    const bool primeira = std::exchange(m_PrimeiraLeitura, false);
    // Looked up once per display, so the component has to be on the bike before the first draw.
    // Without it the pointer is null and the gauges receive NaN.
    if (primeira) m_Dados = moto->get<DadosDoPainelMt>();
    m_Lcd->setOpacity(e.Ligada);
    m_Fundo->setColor(e.Ligada ? PlantaDe(m_Frente).aceso : k_Apagado);

    const float fim = PerfilMt::De(m_Frente).Fim;
    // The engine sound is read only while the engine runs, and the result is kept within the scale
    // of the face.
    const float alvo = e.Rodando ? math::clamp(e.Som->Rpm(), 0, fim) : 0;
    // The test sweep comes first. The first draw, or one with no time elapsed, jumps straight to
    // the target. Otherwise the value closes part of the gap by an exponential that does not
    // depend on the frame rate, faster upwards than downwards: a 16 ms frame covers about 30% of a
    // rise and 18% of a fall.
    if (teste)
        m_RpmMostrado = fim * Varredura(e.DesdeIgnicao(), k_Autoteste);
    else if (primeira || Time::delta() <= 0)
        m_RpmMostrado = alvo;
    else
        m_RpmMostrado =
            math::lerp(m_RpmMostrado, alvo, 1 - std::exp(-Time::delta() / (alvo > m_RpmMostrado ? 0.045f : 0.08f)));
    m_Giro->SetRpm(m_RpmMostrado);

    // No gear and reverse show as a dash. Neutral does so only on the Mt07 face; the other two
    // print the N.
    const bool semMarcha =
        leitura.marcha.empty() || leitura.marcha == "R" || (leitura.marcha == "N" && m_Frente == FaceMt::Mt07);
    m_Velocidade->SetTexto(std::to_string(teste ? 188 : leitura.Velocidade(299)));
    m_Marcha->SetTexto(teste ? "8" : semMarcha ? "-" : leitura.marcha);
    m_Relogio->SetTexto(teste ? "18:88" : Relogio12(MinutosDoMundo()));
    // Six digits padded with zeros, which roll over at a million: 42 shows 000042 and 1234567
    // shows 234567.
    m_Odometro->SetTexto(teste ? "888888" : fmt::format("{:06}", Contagem(e.Total) % 1'000'000));
    m_Combustivel->SetNivel(teste ? 1 : m_Dados ? m_Dados->Combustivel : math::kNaN);
    // Maps 40 to 120 °C onto 0 to 1, so 80 °C gives 0.5. A NaN reading stays NaN through the
    // arithmetic and still reaches the gauge as a missing sensor.
    if (m_Temperatura) m_Temperatura->SetNivel(teste ? 1 : m_Dados ? (m_Dados->Temperatura - 40) / 80 : math::kNaN);
    // Runs over the lamps that this face has, so the warnings missing from the end of its list are
    // not asked for.
    for (size_t i = 0; i < m_Luzes.size(); ++i) m_Luzes[i]->setEnabled(Aviso(AvisoMt(i), e, leitura));
}

bool TelaDaMt::Aviso(AvisoMt luz, const Estado& e, const Leitura& leitura) const {
    // With the ignition off, only the immobiliser lamp may light: a flash of 0.12 s every 2 s,
    // from 30 s until 24 h after switching off. A negative DesligouEm means that it was never
    // switched off, and the infinite wait then fails the upper limit and keeps the lamp dark.
    if (!e.Ligada) {
        const float desligadaHa = e.DesligouEm < 0 ? math::kInfinity : Time::now() - e.DesligouEm;
        return luz == AvisoMt::Imobilizador && desligadaHa >= 30 && desligadaHa < 86400 &&
               math::repeat(Time::unscaledNow(), 2) < 0.12f;
    }
    const bool teste = e.DesdeIgnicao() < k_TesteDasLuzes;
    switch (luz) {
    case AvisoMt::Esquerda: return leitura.setaEsquerda;
    case AvisoMt::Direita: return leitura.setaDireita;
    case AvisoMt::Alto: return leitura.FarolAltoAceso();
    case AvisoMt::Neutro: return leitura.marcha == "N";
    // A damaged bike lights it whenever the engine is stopped; once the engine runs, the reading
    // decides.
    case AvisoMt::Injecao: return teste || e.Partindo || (leitura.estragado && (!e.Rodando || leitura.injecao));
    // Stays lit until the engine has started and is running by itself, and after that only for a
    // reported fault.
    case AvisoMt::Oleo: return teste || !e.Rodando || e.Partindo || (m_Dados && m_Dados->FalhaDeOleo);
    // Has no timed test: it goes out when Conferir has seen the bike reach 10 km/h with the engine
    // running.
    case AvisoMt::Abs: return !e.AbsConcluido || (m_Dados && m_Dados->FalhaDeAbs);
    case AvisoMt::Temperatura:
        // On this face the lamp is a shift light.
        if (m_Frente == FaceMt::Mt03) return teste || (e.Rodando && e.Som->Rpm() >= GiroDaTroca(*e.DaMoto, m_Dados));
        // A comparison with NaN is false, so a bike without the sensor does not light the lamp
        // once the test is over.
        return teste || (m_Dados && m_Dados->Temperatura >= 116);
    case AvisoMt::Imobilizador: return teste;
    case AvisoMt::Tcs: return teste || (m_Dados && m_Dados->TcsIntervindo);
    }
    return false;
}

} // namespace KelsaPainel
