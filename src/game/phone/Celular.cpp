/*
 * Runs the player's phone: its home screen of app icons, the one app open at a time, the clock and
 * battery, and the strip of notices with its ring and shake. Apps, icons, badges and job ids live
 * in four lists that share one index, which RegistrarApp keeps aligned and ArrumarAGrade reads to
 * lay out the grid. Opening the phone takes the character's input and frees the cursor, and
 * closing gives both back. Notices wait in a queue that a single routine shows one by one, whether
 * the phone is open or not. Its timing uses unscaled time, so it does not depend on the game's
 * time scale.
 */
#include "game/phone/Celular.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/tuning/FaixaDoTopo.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/Vibracao.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/hud/NotificacaoNoMinimapa.h"
#include "game/jobs/delivery/EntregaManager.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/LojaDeEmpregos.h"
#include "game/phone/shell/Animador.h"
#include "game/phone/shell/AppDoCelular.h"
#include "game/phone/shell/IconeDoCelular.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/police/Captura.h"
#include "game/police/school/HudDaAula.h"
#include "game/workshop/Vadarez.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaCelular {
namespace {

using namespace KelsaTrabalhos;
using PecasDoMolejo::Escrever;
using PecasDoMolejo::Ligar;

// The swing fades in a straight line from k_AnguloDaSacudida to nothing over this many seconds.
constexpr float k_TempoDaSacudida = 0.7f;
constexpr float k_AnguloDaSacudida = 9;
constexpr float k_RitmoDaSacudida = 22; ///< Hz.
constexpr float k_EntradaDoAviso = 0.14f;
constexpr float k_EscalaFechado = 0.9f;
constexpr int k_MinutosDoDia = 24 * 60;

// Set by the first phone created and emptied only by that same phone when it is destroyed.
Static<Ref<Celular>> s_Instancia;

// The four lists may differ in length, so an index past the end gives an empty value instead of
// reading outside the list.
template <class T> T Elemento(const std::vector<T>& lista, size_t indice) {
    return indice < lista.size() ? lista[indice] : T();
}

// Any gap before the index is filled with empty values, which keeps later entries at their own
// index.
template <class T> void Guardar(std::vector<T>& lista, size_t indice, T valor) {
    if (lista.size() <= indice) lista.resize(indice + 1);
    lista[indice] = std::move(valor);
}

Routine Surgir(const SceneEntity& tela, float deEscala) {
    return Animador::Aparecer(tela.get<UiRect>(), tela.get<UiGroup>(), deEscala, Animador::DuracaoDoApp);
}

/// A sine under half a sine, or silence outside its time.
float Bipe(float t, float inicio, float duracao, float radianosPorSegundo) {
    // The half sine starts and ends each note at zero, so it does not click. Midway, at 0.06 s of
    // a 0.12 s note, the envelope is 1 and the peak reaches 0.3.
    if (t < inicio || t >= inicio + duracao) return 0;
    return std::sin(t * radianosPorSegundo) * std::sin((t - inicio) / duracao * math::kPi) * 0.3f;
}

} // namespace

// Raised at the end of ArrumarAGrade, when the icons already stand in their places.
Static<Event<>> Celular::GradeArrumada;

Ref<Celular> Celular::Instancia() {
    return *s_Instancia;
}

Ref<Transform> Celular::AreaDosApps() const {
    return m_TelaInicial ? m_TelaInicial->transform()->parent() : nullptr;
}

void Celular::onCreate() {
    if (s_Instancia) {
        Log::warning("[Celular] Ja existe um celular na cena (em '{}'). Este, em '{}', foi desligado.",
                     s_Instancia->name(), name());
        // The second phone leaves before it hosts apps or listens to any event, so no notice is
        // handled twice.
        setEnabled(false);
        return;
    }
    s_Instancia = Ref<Celular>(this);
    if (!m_Entrega) m_Entrega = KelsaDelivery::EntregaManager::Instancia();
    // The search includes inactive objects, for a manager that Instancia does not give at this
    // moment.
    if (!m_Entrega) m_Entrega = Find::first<KelsaDelivery::EntregaManager>(Inactive::Include);
    m_AltoFalante = add<SoundSource>();
    m_AltoFalante->setVolume(m_VolumeDoToque);

    for (const Ref<AppDoCelular>& app : m_Apps)
        if (app) app->Hospedar(this);
    if (const Ref<Button> voltar = m_BarraDeVoltar ? m_BarraDeVoltar->get<Button>() : nullptr)
        voltar->clicked.add(this, &Celular::VoltarParaInicio);
    if (m_BotaoDeAbrir) m_BotaoDeAbrir->clicked.add(this, &Celular::Alternar);

    LojaDeEmpregos::AoMudar.add(this, &Celular::ArrumarAGrade);
    // The event only tells of later changes, so the first layout is made by hand.
    ArrumarAGrade();
    Avisos::AoAvisar.add(this, &Celular::Avisar);
    Avisos::AoRetirar.add(this, &Celular::Retirar);
    Avisos::AoOferecer.add(this, &Celular::AoOfertaNova);

    Ligar(m_Aparelho, false);
    Ligar(m_Aviso, false);
    // With no app open this still puts the home screen up and the back bar away.
    FecharOApp(false);
}

void Celular::onDestroy() {
    // A phone destroyed while open would otherwise leave the character without input and the
    // cursor free.
    if (m_Ligado) DevolverOJogo();
    if (s_Instancia.get() == this) s_Instancia = Ref<Celular>();
}

void Celular::onUpdate() {
    // The pause screen covers the phone, so its key would open it unseen under the pause.
    if (m_Tecla && Keyboard::pressed(*m_Tecla) && (m_Ligado || !KelsaControles::Pausa::Pausado())) {
        // An open phone answers its key even during the pause, so it can be closed there; only
        // opening is refused.
        Alternar();
    } else if (m_Ligado && !KelsaControles::Pausa::Pausado() && Keyboard::pressed(Key::Escape)) {
        // Escape, which is also a phone's back key, works as the back bar, and opens no pause behind it. Over the
        // pause it is the pause's.
        Keyboard::consume(Key::Escape);
        VoltarParaInicio();
    }
    Sacudir();
    if (!m_Ligado || Time::unscaledNow() < m_ProximaTela) return;
    m_ProximaTela = Time::unscaledNow() + k_IntervaloDeTela;
    AtualizarATela(false);
}

void Celular::Animar(RoutineHandle& animacao, Routine rotina) {
    // The running animation on this handle is stopped first, or two routines would pull the same
    // scale and opacity different ways.
    animacao.stop();
    animacao = startRoutine(std::move(rotina));
}

void Celular::Alternar() {
    m_Ligado ? Fechar() : Abrir();
}

void Celular::Abrir() {
    // The wardrobe and a drone's flight cover the game: under them the phone would come up unseen, and would take
    // the flight's touch controls with it. The theft's hold on him (the lock-pick, the black market, the bench's work)
    // draws its own screen over the phone, and closing the phone would hand back the controls that hold took. A
    // celebration holds his input and its card over the world until it ends.
    if (m_Ligado || KelsaVadarez::Vadarez::Aberta() || ZavivuvAzuv::Captura::Prendendo() ||
        KelsaPersonagem::TelaDoGuardaRoupa::Aberta() || KelsaDrone::ControleDoDrone::Atual() ||
        KelsaXJ6::MissaoDaXJ6::Interagindo() || KelsaEconomia::CenaDaMansao::Rodando())
        return;
    m_Ligado = true;
    Ligar(m_Aparelho, true);
    AtualizarOsAvisos();
    // Forced, so the clock and battery are written before the phone appears, even if the values
    // last shown look unchanged.
    AtualizarATela(true);
    TomarOJogo();
    AvisoDeAcao::Ocultar(true);
    Animar(m_AnimacaoDoAparelho,
           Animador::Aparecer(m_Corpo, m_GrupoDoAparelho, k_EscalaFechado, Animador::DuracaoDoAparelho));
}

void Celular::Fechar() {
    if (!m_Ligado) return;
    m_Ligado = false;
    // The controls come back at once, without waiting for the phone to fade out.
    DevolverOJogo();
    AvisoDeAcao::Ocultar(false);
    Animar(m_AnimacaoDoAparelho, FecharDeVerdade());
}

// Runs on the same handle as the opening animation. Reopening during the fade stops this routine
// before its last steps, so the phone is not switched off and the app that was open stays open.
Routine Celular::FecharDeVerdade() {
    auto sumir = Animador::Sumir(m_Corpo, m_GrupoDoAparelho, k_EscalaFechado, Animador::DuracaoDoAparelho);
    co_await sumir;
    Ligar(m_Aparelho, false);
    FecharOApp(false);
}

void Celular::DarEntradaAoPersonagem(bool ligada) {
    if (const auto motor = m_Personagem ? m_Personagem->get<onfoot::CharacterMotor>() : nullptr)
        motor->setTakesGameplayInput(ligada);
}

void Celular::TomarOJogo() {
    // The character is looked up on first use and kept after that.
    if (!m_Personagem) m_Personagem = Find::byTag("Player");
    DarEntradaAoPersonagem(false);
    // The cursor state is saved only once per hold. A second save would record the phone's own
    // free cursor, and closing would then never lock it again.
    if (m_CursorSolto) return;
    m_TravaAntes = Mouse::locked();
    m_CursorVisivelAntes = Mouse::visible();
    Mouse::setLocked(false);
    Mouse::setVisible(true);
    m_CursorSolto = true;
}

void Celular::DevolverOJogo() {
    DarEntradaAoPersonagem(true);
    // Without a saved state there is nothing to restore, so a repeated call leaves the cursor
    // alone.
    if (!m_CursorSolto) return;
    Mouse::setLocked(m_TravaAntes);
    Mouse::setVisible(m_CursorVisivelAntes);
    m_CursorSolto = false;
}

bool Celular::Instalado(size_t indice) const {
    return LojaDeEmpregos::Instalado(Elemento(m_Empregos, indice));
}

// Entry by index, where the job must be installed and the app available. The overload that takes a
// Ref makes neither check.
void Celular::AbrirApp(int indice) {
    if (indice < 0 || indice >= int(m_Apps.size())) return;
    const Ref<AppDoCelular> app = m_Apps[indice];
    if (!Instalado(indice)) {
        Log::info("[Celular] o app {} nao esta instalado (id '{}'): nao abre.",
                  app ? app->Titulo() : std::to_string(indice), m_Empregos[indice]);
        return;
    }
    if (app && app->Disponivel()) AbrirApp(app);
}

void Celular::AbrirApp(std::string_view idDoEmprego) {
    const auto achado = std::ranges::find(m_Empregos, idDoEmprego);
    // An empty id is refused because RegistrarApp may pad the list with empty ids, and the search
    // would land on one of those. A match goes through the index overload and so through its
    // checks.
    if (!idDoEmprego.empty() && achado != m_Empregos.end()) AbrirApp(int(achado - m_Empregos.begin()));
}

void Celular::AbrirApp(Ref<AppDoCelular> app) {
    if (!app || app == m_Aberto) return;
    // Closes the previous app with no animation. It also shows the home screen and hides the back
    // bar, which is why both are set again below.
    FecharOApp(false);
    m_Aberto = app;
    Ligar(app, true);
    Ligar(m_TelaInicial, false);
    Ligar(m_BarraDeVoltar, true);
    Log::info("[Celular] abrindo o app {}", app->Titulo());
    // Called when the app's object is already on and m_Aberto already points to it.
    app->AoAbrir();
    Animar(m_AnimacaoDoApp, Surgir(*app, 0.94f));
}

// Goes back one step at a time: first out of the app, then out of the phone.
void Celular::VoltarParaInicio() {
    m_Aberto ? FecharOApp(true) : Fechar();
}

void Celular::FecharOApp(bool animar) {
    // m_Aberto is emptied before AoFechar runs, so a call back into this method from there would
    // not close the app twice.
    if (const Ref<AppDoCelular> app = std::exchange(m_Aberto, nullptr)) {
        app->AoFechar();
        Ligar(app, false);
    }
    Ligar(m_TelaInicial, true);
    Ligar(m_BarraDeVoltar, false);
    AtualizarOsAvisos();
    if (!m_TelaInicial) return;
    if (animar) return Animar(m_AnimacaoDoApp, Surgir(*m_TelaInicial, 0.96f));
    // An app opened in the middle of the home screen's fade would leave it half transparent.
    m_TelaInicial->transform()->setLocalScale(Vec3::one());
    if (const Ref<UiGroup> grupo = m_TelaInicial->get<UiGroup>()) grupo->setOpacity(1);
}

// Returns the app's index, the existing one if it is already registered, or -1 for a null app or
// when there is no icon to copy.
int Celular::RegistrarApp(Ref<AppDoCelular> app, Color cor, Asset<Sprite> desenho, std::string emprego) {
    if (!app) return -1;
    if (const auto achado = std::ranges::find(m_Apps, app); achado != m_Apps.end()) return int(achado - m_Apps.begin());
    const auto molde = std::ranges::find_if(m_Icones, [](const Ref<UiRect>& icone) { return bool(icone); });
    if (molde == m_Icones.end()) {
        Log::warning("[Celular] sem icone para copiar: o app {} nao entrou.", app->Titulo());
        return -1;
    }
    // The longest list sets the index, so the new entry is free in all four. With sizes 5, 3, 5
    // and 4 it is 5, and Guardar pads the badges at 3 and 4 and the job ids at 4.
    const size_t indice = std::max({m_Apps.size(), m_Avisos.size(), m_Icones.size(), m_Empregos.size()});
    const Ref<Picture> avisoDoMolde = Elemento(m_Avisos, size_t(molde - m_Icones.begin()));

    const Ref<UiRect> icone = clone(*molde, (*molde)->transform()->parent().get());
    icone->object()->setName("Icone " + app->Titulo());
    Ligar(icone, true);
    PecasDoMolejo::Cor(icone->get<Picture>(), cor);
    if (const Ref<Picture> glifo = Filho<Picture>(icone, "Glifo"); glifo && desenho) {
        glifo->setSprite(desenho);
        Ligar(glifo, true);
    }
    Escrever(Filho<Label>(icone, "Nome"), app->Titulo());
    // The copy's badge is found by the name of the template's badge, so an icon copied from one
    // without a badge has none either.
    const Ref<Picture> aviso = avisoDoMolde ? Filho<Picture>(icone, avisoDoMolde->name()) : nullptr;
    Ligar(aviso, false);
    if (const auto toque = icone->get<IconeDoCelular>()) toque->Preencher(this, int(indice));

    Guardar(m_Apps, indice, app);
    Guardar(m_Icones, indice, icone);
    Guardar(m_Avisos, indice, aviso);
    Guardar(m_Empregos, indice, std::move(emprego));
    // The app stays off until AbrirApp turns it on.
    Ligar(app, false);
    app->Hospedar(this);
    // Must come after the four lists are filled, since the grid reads them by index.
    ArrumarAGrade();
    return int(indice);
}

void Celular::ArrumarAGrade() {
    // At least one column, or the remainder and division below would be by zero.
    const int colunas = std::max(1, m_GradeColunas);
    int postos = 0;
    for (size_t i = 0; i < m_Icones.size(); ++i) {
        if (!m_Icones[i]) continue;
        const Ref<AppDoCelular> app = Elemento(m_Apps, i);
        // An icon with no app behind it depends only on its job being installed.
        const bool mostrar = Instalado(i) && (!app || app->Disponivel());
        Ligar(m_Icones[i], mostrar);
        if (!mostrar) continue;
        // postos counts only the icons shown, so hidden ones leave no hole. With 4 columns the
        // sixth shown icon has postos 5 and lands in column 1, row 1, both counted from zero.
        const Vec2 lugar = m_GradeInicio + m_GradePasso * Vec2(postos % colunas, postos / colunas);
        // The grid measures downwards and positions grow upwards, hence the minus sign.
        m_Icones[i]->setPosition({lugar.x, -lugar.y});
        ++postos;
    }
    AtualizarOsAvisos();
    GradeArrumada.raise();
}

void Celular::AtualizarOsAvisos() {
    for (size_t i = 0; i < m_Avisos.size(); ++i) {
        const Ref<AppDoCelular> app = Elemento(m_Apps, i);
        // An entry without an app has its badge turned off.
        Ligar(m_Avisos[i], app && app->TemAviso());
    }
}

int Celular::CargaEmPorcento() {
    // -1 stands for a device that reports no level, which is shown as a full 100. A level of 0.456
    // shows 46.
    const float nivel = Device::current().batteryLevel().value_or(-1);
    return nivel < 0 ? 100 : std::clamp(math::roundToInt(nivel * 100), 0, 100);
}

void Celular::AtualizarATela(bool forcar) {
    const float hora = math::repeat(KelsaClima::SistemaClimatico::HoraAtual(), 24);
    // The hour is wrapped into one day first: 25.5 becomes 1.5, which is minute 90 and reads
    // 01:30.
    const int minuto = math::floorToInt(hora * 60) % k_MinutosDoDia;
    // The label is rewritten only when the minute changes, or when forced.
    if (forcar || minuto != m_MinutoMostrado) {
        m_MinutoMostrado = minuto;
        Escrever(m_Hora, text::format("{0:00}:{1:00}", minuto / 60, minuto % 60));
    }
    const int carga = CargaEmPorcento();
    if (forcar || carga != m_BateriaMostrada) {
        m_BateriaMostrada = carga;
        Escrever(m_Bateria, std::to_string(carga) + "%");
        if (m_CargaDaBateria)
            m_CargaDaBateria->setAnchors(m_CargaDaBateria->anchorMin(),
                                         {carga / 100.0f, m_CargaDaBateria->anchorMax().y});
    }
    // The badges are hidden behind an open app, so then only the app is refreshed.
    m_Aberto ? m_Aberto->Atualizar() : AtualizarOsAvisos();
}

void Celular::Avisar(const std::string& frase, const std::string& assunto) {
    if (frase.empty()) return;
    // The card over the minimap already shows these words: the phone rings and keeps them, with no second strip.
    if (!KelsaHud::NotificacaoNoMinimapa::Dizendo(frase)) {
        m_Fila.push_back({frase, assunto});
        // One routine serves the whole queue. If it is already running, its loop reaches the new
        // notice by itself.
        if (!m_RotinaDoAviso.isRunning()) m_RotinaDoAviso = startRoutine(MostrarAFila());
    }
    Notificou();
}

Routine Celular::MostrarAFila() {
    const Ref<UiRect> faixa = m_Aviso ? m_Aviso->get<UiRect>() : nullptr;
    while (!m_Fila.empty()) {
        Escrever(m_TextoDoAviso, m_Fila.front().Frase);
        // The subject is moved out before pop_front destroys the entry, and it tells Retirar which
        // notice is on the strip.
        m_AssuntoNaFaixa = std::move(m_Fila.front().Assunto);
        // Reset for each notice, so that withdrawing one does not cut the next short.
        m_FaixaRetirada = false;
        m_Fila.pop_front();
        Ligar(m_Aviso, true);
        PorOAviso(faixa);
        auto aparecer = Animador::Aparecer(faixa, m_GrupoDoAviso, 0.92f, k_EntradaDoAviso);
        co_await aparecer;
        for (float resta = k_TempoDoAviso; resta > 0 && !m_FaixaRetirada; resta -= Time::unscaledDelta()) {
            // Placed again each frame, because what stands at the top of the screen can change
            // while the notice is up.
            PorOAviso(faixa);
            co_await nextFrame();
        }
        auto sumir = Animador::Sumir(faixa, m_GrupoDoAviso, 0.98f, k_EntradaDoAviso);
        co_await sumir;
        Ligar(m_Aviso, false);
    }
}

void Celular::PorOAviso(const Ref<UiRect>& faixa) {
    if (!faixa) return;
    constexpr float k_FolgaDaFaixa = 12;
    // Its own place is where the content put it: the height down from the top, as a negative offset.
    if (!m_AlturaDoAviso) m_AlturaDoAviso = faixa->position().y;
    float fundo = FaixaDoTopo::Fundo();
    // An exam's banner stands across the top too: its give-up button lay under the card.
    if (const float aula = KelsaAutoEscola::HudDaAula::FundoNaTela(); aula > 0)
        fundo = math::max(fundo, aula / faixa->rootCanvas()->scaleFactor());
    // The lower of the two places wins. With its own place at -20 and a banner reaching 40 down,
    // the strip goes to -52; with nothing at the top it returns to -20.
    const float y = fundo > 0 ? math::min(*m_AlturaDoAviso, -(fundo + k_FolgaDaFaixa)) : *m_AlturaDoAviso;
    if (faixa->position().y != y) faixa->setPosition({faixa->position().x, y});
}

void Celular::Retirar(const std::string& assunto) {
    // Only notices still waiting are erased, and those on other subjects keep their order.
    std::erase_if(m_Fila, [&](const Aviso& aviso) { return aviso.Assunto == assunto; });
    // Already read in part, it leaves the usual way, only sooner.
    if (m_RotinaDoAviso.isRunning() && m_AssuntoNaFaixa == assunto) m_FaixaRetirada = true;
}

void Celular::Notificou() {
    // Comes before the test below because it creates m_Toque on the first ring. The general sound
    // is used only when the phone has no speaker or no clip.
    Tocar();
    if (!m_AltoFalante || !m_Toque) KelsaSom::Som::Tocar("ui.notificacao");
    KelsaUI::Vibracao::Tocar();
    m_SacudirAte = Time::unscaledNow() + k_TempoDaSacudida;
    AtualizarOsAvisos();
}

void Celular::Tocar() {
    if (!m_AltoFalante) return;
    if (!m_Toque) m_Toque = GerarToque();
    // The volume is worked out at each ring, so a change in the effects setting counts from the
    // next one.
    m_AltoFalante->setVolume(m_VolumeDoToque * KelsaUI::ConfiguracoesAudio::FatorEfeitos());
    m_AltoFalante->playOnce(m_Toque);
}

Asset<SoundClip> Celular::GerarToque() {
    constexpr int taxa = 44100;
    constexpr float primeiraNota = 6572.212f; // 1046 Hz.
    constexpr float segundaNota = 9852.035f;  // A fifth above.
    // Half a second in mono, 22050 samples. The notes fill 0 to 0.12 s and 0.18 to 0.32 s, and the
    // rest is silence.
    std::vector<float> amostras(taxa / 2);
    for (size_t i = 0; i < amostras.size(); ++i) {
        const float t = float(i) / taxa;
        amostras[i] = Bipe(t, 0, 0.12f, primeiraNota) + Bipe(t, 0.18f, 0.14f, segundaNota);
    }
    return SoundClip::fromSamples("ToqueDoCelular", std::move(amostras), 1, taxa);
}

void Celular::Sacudir() {
    // A negative value means no shake is under way.
    if (m_SacudirAte < 0) return;
    const float agora = Time::unscaledNow();
    const float forca = math::clamp01((m_SacudirAte - agora) / k_TempoDaSacudida);
    // When the strength reaches zero the shake ends, but the angle is still written once below, as
    // 0, so the button is left upright. With 0.35 s left the strength is 0.5 and the swing at most
    // 4.5 degrees.
    if (forca <= 0 || !m_BotaoDeAbrir) m_SacudirAte = -1;
    if (!m_BotaoDeAbrir) return;
    const float angulo = forca * std::sin(agora * k_RitmoDaSacudida * math::kTau) * k_AnguloDaSacudida;
    m_BotaoDeAbrir->transform()->setLocalEulerAngles({0, 0, angulo});
}

} // namespace KelsaCelular
