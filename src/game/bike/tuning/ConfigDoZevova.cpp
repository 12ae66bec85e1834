/*
 * Turns a ready setting into concrete values for one bike and keeps the settings inside that
 * bike's bounds. AplicarPreset copies a table column, works out the rpm from the bike's numbers
 * and ends in Limitar; Validar first fills in missing rpm and then goes through Limitar too.
 * Limitar rounds before it clamps, and it must settle the rev cut before the two-step, whose
 * ceiling hangs on it.
 */
#include "game/bike/tuning/ConfigDoZevova.h"

#include <cmath>

namespace KelsaZevova {

namespace {

// Halves go to the even neighbour under the default rounding mode.
int Arredondar(double valor) {
    return int(std::nearbyint(valor));
}

/// One ready setting's column; the rpm are worked out per bike.
struct Coluna {
    // The table fills these fields by position, so a reorder here needs the same reorder in each
    // row.
    TipoDeCorte Tipo;
    int Histerese;
    int TiroNaTroca;
    bool TiroNoCorte;
    ModoDoTwoStep TwoStep;
    float FracaoDoTwoStep;
    int HistereseDoTwoStep;
    int Injecao;
    int Angulo;
    bool Lenta;
    int Pops;
    int Intensidade;
    int Rajadao;
    int RpmMinimo;
    int Fogo;
    MapaDoZevova Mapa;
    int Avanco;
};

// By ready setting: original, street, show, track.
// clang-format off
constexpr Coluna k_Colunas[] = {
    {TipoDeCorte::Injecao, 570, 0, false, ModoDoTwoStep::Desabilitado, 0.75f, 300, 5, 2, false, 0, 3, 3, 3000, 70, MapaDoZevova::Original, 0},
    {TipoDeCorte::Ignicao, 570, 0, false, ModoDoTwoStep::Ignicao, 0.75f, 300, 5, 2, false, 1, 3, 3, 3000, 70, MapaDoZevova::Esportivo, 0},
    {TipoDeCorte::Ignicao, 400, 2, true, ModoDoTwoStep::Ignicao, 0.70f, 250, 8, 1, true, 2, 5, 5, 2500, 100, MapaDoZevova::Esportivo, 1},
    {TipoDeCorte::Ambos, 700, 2, false, ModoDoTwoStep::Ambos, 0.80f, 400, 4, 5, false, 1, 2, 2, 3500, 40, MapaDoZevova::Pista, 2},
};
// clang-format on

} // namespace

// 8250 is 82.5 hundreds and gives 8200, while 8350 is 83.5 and gives 8400.
int ConfigDoZevova::Centena(float rpm) {
    return Arredondar(double(rpm / 100.0f)) * 100;
}

// The step must not be zero. Passo(570, 50) rounds 11.4 to 11 and gives 550.
int ConfigDoZevova::Passo(int valor, int passo) {
    return passo * Arredondar(double(float(valor) / float(passo)));
}

ConfigDoZevova ConfigDoZevova::Padrao(const NumerosDaMoto& n) {
    ConfigDoZevova c;
    c.AplicarPreset(int(PresetDoZevova::Rua), n);
    return c;
}

void ConfigDoZevova::AplicarPreset(int p, const NumerosDaMoto& n) {
    if (p == int(PresetDoZevova::Personalizado)) return;
    Preset = p;
    Versao = 1;
    LimitadorKmh = 0;
    RpmDaLenta = n.Idle + 800;
    HistereseDaLenta = 600;
    const int f = n.Fabrica;
    const int m = n.Maximo;
    const Coluna& c = k_Colunas[p == 0 || p == 2 || p == 3 ? p : 1];
    TipoDoCorte = c.Tipo;
    // With a factory cut of 9000 and a maximum of 10000, original gets 9000, street 9500, show
    // 9900 and track 10000.
    RpmDoCorte = p == 0 ? f : p == 2 ? std::min(m, f + 900) : p == 3 ? m : std::min(m, f + 500);
    Histerese = c.Histerese;
    TiroNaTroca = c.TiroNaTroca;
    TiroNoCorte = c.TiroNoCorte;
    TwoStep = c.TwoStep;
    // For street on a 9000 cut, 0.75 gives 6750, which rounds to 6800.
    RpmDoTwoStep = Centena(c.FracaoDoTwoStep * float(f));
    HistereseDoTwoStep = c.HistereseDoTwoStep;
    InjecaoNoCorte = c.Injecao;
    AnguloNoCorte = c.Angulo;
    Lenta = c.Lenta;
    ModoDosPops = c.Pops;
    IntensidadeDosPops = c.Intensidade;
    DuracaoDoRajadao = c.Rajadao;
    RpmMinimoDosPops = c.RpmMinimo;
    Fogo = c.Fogo;
    Mapa = int(c.Mapa);
    Avanco = c.Avanco;
    // The table isn't on Limitar's grid: its 570 hysteresis is stored as 550.
    Limitar(n);
}

bool ConfigDoZevova::Validar(const NumerosDaMoto& n) {
    // Taken before any repair, so mere rounding also counts as a change.
    const std::string antes = Texto();
    if (RpmDoCorte < 1 && RpmDoTwoStep < 1) {
        const bool instalado = Instalado;
        const int32_t pipocoDeAntes = PipocoDeAntes;
        AplicarPreset(int(PresetDoZevova::Rua), n);
        Instalado = instalado;
        PipocoDeAntes = pipocoDeAntes;
    } else if (RpmDoCorte < 1 || RpmDoTwoStep < 1) {
        // One of them lost from a fitted setting: only it takes the street value, the rest is the player's.
        ConfigDoZevova rua;
        rua.AplicarPreset(int(PresetDoZevova::Rua), n);
        if (RpmDoCorte < 1) RpmDoCorte = rua.RpmDoCorte;
        if (RpmDoTwoStep < 1) RpmDoTwoStep = rua.RpmDoTwoStep;
    }
    // Also holds a street two-step under the player's own cut, which may be lower than the street
    // one.
    Limitar(n);
    return Texto() != antes;
}

void ConfigDoZevova::Limitar(const NumerosDaMoto& n) {
    using engine::math::clamp;
    TipoDoCorte = TipoDeCorte(clamp(int(TipoDoCorte), 0, 2));
    const int menor = std::max(n.MinimoDoCorte, 1000);
    // Keeps the range from inverting: a minimum of 6000 and a maximum of 5500 both become 6000.
    const int maior = std::max(menor, n.Maximo);
    RpmDoCorte = clamp(Centena(float(RpmDoCorte)), menor, maior);
    Histerese = clamp(Passo(Histerese, 50), 150, 900);
    TiroNaTroca = clamp(TiroNaTroca, 0, 3);
    TwoStep = ModoDoTwoStep(clamp(int(TwoStep), 0, 3));
    // Idle 1400 and a cut of 9500 allow 3000 to 9200. When the cut is too low for the 300 rpm gap,
    // the floor wins.
    RpmDoTwoStep = clamp(Centena(float(RpmDoTwoStep)), n.Idle + 1600, std::max(n.Idle + 1600, RpmDoCorte - 300));
    HistereseDoTwoStep = clamp(Passo(HistereseDoTwoStep, 50), 150, 900);
    InjecaoNoCorte = clamp(InjecaoNoCorte, 0, 10);
    AnguloNoCorte = clamp(AnguloNoCorte, 0, 15);
    RpmDaLenta = clamp(Centena(float(RpmDaLenta)), n.Idle + 200, n.Idle + 1800);
    HistereseDaLenta = clamp(Passo(HistereseDaLenta, 100), 200, 1200);
    ModoDosPops = clamp(ModoDosPops, 0, 2);
    PipocoDeAntes = clamp(PipocoDeAntes, 0, 2);
    IntensidadeDosPops = clamp(IntensidadeDosPops, 1, 5);
    DuracaoDoRajadao = clamp(DuracaoDoRajadao, 1, 6);
    RpmMinimoDosPops = clamp(Passo(RpmMinimoDosPops, 250), 1500, 5000);
    Fogo = clamp(Passo(Fogo, 10), 0, 100);
    Mapa = clamp(Mapa, 0, 3);
    Avanco = clamp(Avanco, -3, 3);
    // On a 120 km/h bike, 118 rounds to 120 and is held at 115; 1 rounds to 0 and is raised to 20,
    // not switched off.
    LimitadorKmh = LimitadorKmh < 1 ? 0 : clamp(Passo(LimitadorKmh, 5), 20, std::max(n.KmhMaximo - 5, 20));
    if (Preset < -1 || Preset > 3) Preset = int(PresetDoZevova::Personalizado);
}

} // namespace KelsaZevova
