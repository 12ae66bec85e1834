/*
 * Builds a sport-bike touch screen with lamps on its frame, and handles the rider's taps and long
 * presses on it. The static actions change the bike's EstadoDaS1000, and the next draw reads that
 * state back, so no action touches a widget itself. Riding mode, clock format and units are stored
 * as soon as they change, whereas the choice of information line lasts only as long as the state
 * object. The actions and the enabling of the buttons both depend on PodeMexer, so one condition
 * governs what the rider can do.
 */
#include "game/hud/panels/TelaDaS1000.h"

#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/controls/ApertoLongo.h"

namespace KelsaPainel {

namespace {

using Tipo = SimboloXre::Tipo;

constexpr Vec2 k_Tela{400, 224};
// Seconds since the ignition came on: the length of the lamp check, and how long the engine lamp
// stays lit at first.
constexpr float k_PreRideCheck = 1.2f, k_MilPartida = 15;
constexpr double k_MilhasPorKm = 0.621371192237334;
constexpr Color Branco = FitaRpmS1000::Branco, Cyan{0.09, 0.7, 0.91}, k_Vermelho{1, 0.055, 0.025};
constexpr Color k_Verde{0.3, 1, 0.08}, k_Ambar{1, 0.65, 0.015}, k_Azul{0.09, 0.3, 1};
// The index is what gets stored as the mode, so a new order would change the meaning of saved
// settings. The modes from k_PrimeiroModoPro onwards must stay together at the end.
constexpr const char* k_Modos[] = {"RAIN", "ROAD", "DYNAMIC", "RACE", "RACE PRO 1", "RACE PRO 2", "RACE PRO 3"};
constexpr int k_PrimeiroModoPro = 4;
// Indexed by ModoOdometro. The entry for the tank is empty because the fuel drawing takes the
// place of the text.
constexpr const char* k_Informacoes[] = {"TOTAL", "TRIP 1", "TRIP 2", "", "RANGE"};
constexpr int k_Tanque = 3, k_Autonomia = 4;

Color CorDoNumero(int mil) {
    return mil < 12 ? Branco : k_Vermelho;
}

/// Changes a setting, when the rider can, and stores it at once.
void Ajustar(Ref<Moto> moto, void (*mudar)(EstadoDaS1000&)) {
    // Null means that the rider may not change anything now, and the tap is then ignored.
    EstadoDaS1000* e = TelaDaS1000::PodeMexer(moto);
    if (!e) return;
    mudar(*e);
    e->Sujo = true;
    TelaDaS1000::Gravar();
}

} // namespace

void EstadoDaS1000::Ler() {
    EstadoDoPainel::Ler();
    // The limits are the valid indexes of k_Modos, 0 to 6, which Desenhar uses without a check of
    // its own. The current value serves as the default.
    Modo = Settings::getIntWithin(Chave + ".modo", Modo, 0, int(std::size(k_Modos)) - 1);
    Formato24 = Settings::getBool(Chave + ".relogio24", true);
    Imperial = Settings::getBool(Chave + ".imperial");
}

// The keys have to match those in Ler. ModoOdometro is not written, so a new state starts on the
// total.
void EstadoDaS1000::Escrever() const {
    EstadoDoPainel::Escrever();
    Settings::setInt(Chave + ".modo", Modo);
    Settings::setBool(Chave + ".relogio24", Formato24);
    Settings::setBool(Chave + ".imperial", Imperial);
}

// Both checks latch once passed. The ABS one needs only the ignition, so a bike rolling at 6 km/h
// with its engine off completes it, while the DTC one also needs the engine running.
void EstadoDaS1000::Conferir(float kmh) {
    AbsConcluido |= Ligada && kmh >= 5;
    DtcConcluido |= Rodando && kmh >= 5;
}

void TelaDaS1000::SelecionarOdometro(Ref<Moto> moto) {
    // Steps through the five entries and wraps: from 4, (4 + 1) % 5 returns to 0.
    if (Estado* e = PodeMexer(moto)) e->ModoOdometro = (e->ModoOdometro + 1) % int(std::size(k_Informacoes));
}

void TelaDaS1000::ZerarTrip(Ref<Moto> moto) {
    // Writes to storage only if Zerar reports that it reset something for the entry on show.
    if (Estado* e = PodeMexer(moto); e && e->Zerar(e->ModoOdometro)) Gravar();
}

void TelaDaS1000::SelecionarModo(Ref<Moto> moto) {
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // that Ajustar takes.
    Ajustar(moto, [](Estado& e) { e.Modo = (e.Modo + 1) % int(std::size(k_Modos)); });
}

void TelaDaS1000::AlternarFormatoHorario(Ref<Moto> moto) {
    Ajustar(moto, [](Estado& e) { e.Formato24 = !e.Formato24; });
}

void TelaDaS1000::AlternarUnidade(Ref<Moto> moto) {
    Ajustar(moto, [](Estado& e) { e.Imperial = !e.Imperial; });
}

TelaDaS1000::TelaDaS1000(Ref<Moto> moto, const Lugar& lugar) : Mostrador("Painel S1000RR (primeira pessoa)", lugar) {
    Imagem("Vidro preto", m_Raiz, {}, m_Face, {0.002, 0.003, 0.004});
    m_Conteudo = Grade("TFT ligado", m_Raiz, k_Tela, m_Face)->add<UiGroup>();
    MontarTela();
    MontarLuzes();
    // Comes after m_Conteudo exists, since the touch areas are placed inside it. The buttons keep
    // the bike so that they can act on it later.
    MontarBotoes(moto);
}

void TelaDaS1000::MontarTela() {
    const SceneEntity* tft = m_Conteudo;
    Imagem("Separador cyan", tft, {-1, 89}, {361, 0.7}, Cyan);
    m_Modo = Texto("Modo de conducao", "RACE", tft, {124, 104}, {106, 20}, {15, Cyan});
    m_ModoOdometro = Texto("Origem da informacao", "TOTAL", tft, {-97, 103}, {58, 16}, {9.5, Branco});
    m_Odometro = Texto("Contador", "0 km", tft, {-19, 103}, {100, 18}, {13, Branco});
    // Groups the pump and the bars so that DesenharInformacao can show or hide them together. The
    // bars themselves are fixed: twelve, from x = -39 to 13.8.
    m_Tanque = Plano("Tanque cheio (sem consumo simulado)", tft, {-32, 103}, {135, 18})->object();
    Simbolo("Bomba", m_Tanque, Tipo::Bomba, {-52, 0}, {11, 14}, Branco);
    for (int i = 0; i < 12; ++i)
        Imagem(fmt::format("Combustivel {}", i), m_Tanque, {4.8f * i - 39, 0}, {3.4, 14}, Branco)
            ->transform()
            ->setLocalEulerAngles({0, 0, -12});

    m_Fita = Grafico<FitaRpmS1000>("Fita RPM curva", tft, {}, k_Tela, Branco);
    // Only even thousands are printed, so halving gives the slot: 0 goes to 0 and 14 to 7, the
    // last of the eight.
    for (int mil = 0; mil <= 14; mil += 2)
        m_NumerosRpm[mil / 2] = Texto(fmt::format("RPM {}", mil), std::to_string(mil), tft,
                                      FitaRpmS1000::PosicaoNumero(mil), {22, 13}, {10, CorDoNumero(mil), true, true});
    m_GiroNumerico = Grafico<NumeroS1000>("Graduacao RPM destacada", tft, {}, {42, 24}, Branco);
    m_GiroNumerico->CrescerParaEsquerda = false;
    Texto("Unidade giro", "RPM x 1000", tft, {17, -68}, {83, 10}, {6.5, {0.32, 0.37, 0.38}});
    m_Velocidade = Grafico<NumeroS1000>("Velocidade real", tft, {-74, 53}, {133, 54}, Branco);
    m_UnidadeVelocidade = Texto("Unidade velocidade", "km/h", tft, {-30, 39}, {41, 16}, {11, Branco});

    m_DtcBox = Plano("DTC no modo PRO (sem telemetria)", tft, {-5, 63}, {41, 42})->object();
    Grafico<CaixaDoPainel>("Contorno DTC", m_DtcBox, {}, {38, 30}, Cyan)->Peso = 0.85f;
    Texto("Legenda DTC", "DTC", m_DtcBox, {-5, 20}, {30, 12}, {8, Cyan});
    Texto("DTC indisponivel", "--", m_DtcBox, {}, {35, 30}, {26, Cyan});
    Imagem("Slot da marcha", tft, {143, -41}, {63, 60}, {0.025, 0.04, 0.04});
    m_Marcha = Texto("Marcha real", "N", tft, {143, -41}, {63, 62}, {55, k_Verde, true});
    m_Relogio = Texto("Relogio mundial", "00:00", tft, {137, -89}, {77, 22}, {15.5, Branco});
    Grafico<MotivoS1000>("Motivo", tft, {8, -96}, {99, 9}, Cyan);
}

void TelaDaS1000::MontarLuzes() {
    // The `auto` parameter hands the lamp back with its own type, which m_Geral needs for its
    // SomenteTriangulo field.
    const auto aFrente = [](float mm, auto luz) {
        Avancar(luz, mm);
        return luz;
    };
    m_SetaEsquerda = aFrente(1.72, Seta<SetaS1000>("Seta esquerda real", m_Raiz, {-88, 24}, {9, 7}, k_Verde, false));
    m_SetaDireita = aFrente(2.3, Seta<SetaS1000>("Seta direita real", m_Raiz, {90, 24}, {9, 7}, k_Verde, true));
    m_FarolAlto = aFrente(0.4, Simbolo("Farol alto real", m_Raiz, Tipo::FarolAlto, {-87, 7.5}, {8, 6.5}, k_Azul));
    m_Geral = aFrente(1.69, Grafico<AvisoDtcS1000>("Aviso geral pre-ride", m_Raiz, {90, 10.5}, {7, 6.5}, k_Ambar));
    m_Geral->SomenteTriangulo = true;
    m_Abs = aFrente(0.61, Simbolo("ABS verificacao inicial", m_Raiz, Tipo::Abs, {90, -3}, {7.5, 6.5}, k_Ambar));
    m_TextoAbs = aFrente(0.62, Texto("ABS letras", "ABS", m_Raiz, {90, -3}, {4.8, 3}, {1.9, k_Ambar}));
    m_Dtc = aFrente(0.4, Grafico<AvisoDtcS1000>("DTC verificacao inicial", m_Raiz, {90, -16}, {7, 6.5}, k_Ambar));
    m_Mil = aFrente(0.4, Simbolo("Motor verificacao inicial", m_Raiz, Tipo::Motor, {90, -29}, {8, 6.5}, k_Ambar));
}

void TelaDaS1000::MontarBotoes(Ref<Moto> moto) {
    using Acao = void (*)(Ref<Moto>);
    // Lays a transparent picture over part of the screen to receive the presses. `aoSegurar` may
    // be null, and the area then answers to taps alone. The handlers copy what they use, because
    // they outlive this method.
    const auto hotspot = [&](const char* nome, Vec2 centro, Vec2 tamanho, Acao aoClicar, Acao aoSegurar) {
        const Ref<Picture> area = Imagem(nome, m_Conteudo, centro, tamanho, Color::clear());
        Ref<KelsaControles::ApertoLongo> longo;
        if (aoSegurar) {
            longo = area->add<KelsaControles::ApertoLongo>();
            longo->AoSegurar = [=] { aoSegurar(moto); };
        }
        m_Botoes.push_back(Botao(area, [=] {
            // A long press that has already acted uses up the click that follows it, so holding to
            // reset a trip does not also move on to the next entry.
            if (!longo || !longo->GastarOClique()) aoClicar(moto);
        }));
    };
    hotspot("Modo (clique)", {124, 104}, {106, 20}, SelecionarModo, nullptr);
    hotspot("Status (clique/segurar)", {-51, 103}, {171, 22}, SelecionarOdometro, ZerarTrip);
    hotspot("Relogio (clique/segurar)", {137, -89}, {80, 24}, AlternarFormatoHorario, AlternarUnidade);
}

void TelaDaS1000::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Estado& e = EstadoDe(moto);
    m_Conteudo->setOpacity(e.Ligada);
    DesenharGiro(e);
    // Rounds after the conversion: 100 km/h becomes 62.14 and shows 62 mph.
    m_Velocidade->SetValor(math::roundToInt(leitura.kmh * (e.Imperial ? k_MilhasPorKm : 1)));
    m_UnidadeVelocidade->setText(e.Imperial ? "mph" : "km/h");
    m_Marcha->setText(leitura.neutro ? "N" : leitura.marcha);
    m_Marcha->setColor(leitura.neutro ? k_Verde : Branco);
    m_Modo->setText(k_Modos[e.Modo]);
    m_DtcBox->setActive(e.Modo >= k_PrimeiroModoPro);
    DesenharInformacao(e);
    const int minuto = MinutosDoMundo();
    // Minute 720 is noon, so the suffix changes to PM from there on.
    m_Relogio->setText(e.Formato24 ? Relogio24(minuto) : Relogio12(minuto) + (minuto >= 720 ? "PM" : "AM"));
    DesenharLuzes(e, leitura);
    // Checked on every draw, so the buttons follow the moment at which the rider gains or loses
    // the right to use them.
    for (const Ref<Button>& botao : m_Botoes) LigarBotao(*botao, PodeMexer(moto));
}

void TelaDaS1000::DesenharGiro(const Estado& e) {
    m_RpmSuave = AmortecerGiro(m_RpmSuave, FracaoDoGiro(e.Som, 14000));
    m_Fita->SetFracao(m_RpmSuave);
    // Finds the last even thousand reached on a scale of 14000: at 9000 the fraction times 7 is
    // 4.5, which floors to 4 and gives 8. The tiny addition keeps a rounding error from dropping
    // an exact mark to the one before.
    const int destaque = math::clamp(2 * math::floorToInt(m_RpmSuave * 7 + 0.00001f), 0, 14);
    m_GiroNumerico->SetValor(destaque);
    m_GiroNumerico->setColor(CorDoNumero(destaque));
    m_GiroNumerico->get<UiRect>()->setPosition(FitaRpmS1000::PosicaoNumero(destaque) + Vec2{0, 9});
    // Hides the small number at the highlighted mark, where the large one is drawn, and brings
    // back the others.
    for (int i = 0; i < 8; ++i) m_NumerosRpm[i]->setEnabled(2 * i != destaque);
}

void TelaDaS1000::DesenharInformacao(const Estado& e) {
    const int modo = e.ModoOdometro;
    const char* unidade = e.Imperial ? "mi" : "km";
    // Counted in tenths so that whole-number division can print both forms: 123 shows as 12 for
    // the total and as 12.3 for a trip.
    const int64_t decimos = Contagem(e.Distancia(modo) * (e.Imperial ? k_MilhasPorKm : 1), 10);
    m_Tanque->setActive(modo == k_Tanque);
    m_ModoOdometro->setText(k_Informacoes[modo]);
    m_Odometro->setText(modo == k_Tanque      ? ""
                        : modo == k_Autonomia ? fmt::format("-- {}", unidade)
                        : modo == 0           ? fmt::format("{} {}", decimos / 10, unidade)
                                              : fmt::format("{}.{} {}", decimos / 10, decimos % 10, unidade));
}

void TelaDaS1000::DesenharLuzes(const Estado& e, const Leitura& leitura) {
    const float t = e.DesdeIgnicao();
    // Starting the engine ends the check early.
    const bool teste = e.Ligada && !e.Rodando && t < k_PreRideCheck;
    // Half a second on and half a second off, beginning lit: t = 0.4 gives 0, which is even, and t
    // = 0.6 gives 1.
    const bool pulso = math::floorToInt(t * 2) % 2 == 0;
    // The check lights every lamp passed here; with the ignition off they are all dark, whatever
    // the second argument says.
    const auto acender = [&](Ref<Graphic> luz, bool acesa) { luz->setEnabled(teste || (e.Ligada && acesa)); };
    acender(m_Abs, pulso && !e.AbsConcluido);
    acender(m_TextoAbs, pulso && !e.AbsConcluido);
    acender(m_Dtc, pulso && !e.DtcConcluido);
    acender(m_Mil, t < k_MilPartida || leitura.injecao);
    // With `false` this lamp lights during the check alone, red for the first 0.6 s and amber for
    // the rest.
    acender(m_Geral, false);
    if (teste) m_Geral->setColor(t < k_PreRideCheck / 2 ? Color{1, 0.04, 0.015} : k_Ambar);
    acender(m_FarolAlto, leitura.FarolAltoAceso());
    acender(m_SetaEsquerda, leitura.setaEsquerda);
    acender(m_SetaDireita, leitura.setaDireita);
}

} // namespace KelsaPainel
