#include "game/boot/ui/AvisoDeGravacao.h"

#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"

#include <cstdlib>

namespace KelsaUI {
namespace {

/// Over every screen, the pause, the menu's curtain and the consent's and adverts' own included: a start that could
/// not read its progress meets the consent first.
constexpr int k_Ordem = 32100;
constexpr Vec2 k_Tamanho{1100, 180};
constexpr float k_DistanciaDoTopo = 24; // clear of the consent's panel below it
constexpr float k_Entrar = 0.25f;
constexpr float k_Sair = 0.5f;

constexpr Color k_Fundo{0.05f, 0.05f, 0.06f, 0.9f};
constexpr Color k_Alerta{1, 0.62f, 0.15f, 1};
constexpr Color k_Faixa{0.86f, 0.16f, 0.16f, 1};

Static<Ref<AvisoDeGravacao>> s_Instancia;
Static<bool> s_Avisado;
Static<int> s_Mostrados;
Static<bool> s_Ligado;
/// The read's card has been shown this run: a value found damaged later adds none.
Static<bool> s_LeituraContada;
Static<std::vector<std::string>> s_Danos;
Static<size_t> s_DanosMostrados;
/// Cards asked for while another is on screen, shown in turn.
Static<std::vector<std::pair<std::string, std::string>>> s_Fila;

/// Copies of one key beyond these are not kept: rubbish written over and over would fill the store.
constexpr int k_MaisCopias = 9;

} // namespace

void AvisoDeGravacao::NoBoot() {
    *s_Ligado = true;
    Settings::saved().add(AoSalvar);
    // Once the start has read what it needs, whatever it could not read is told, and so is a value found damaged as
    // the game first asks for it.
    Jobs::postToMain(ConferirLeitura);
    Settings::damageFound().add(AoAcharDano);
}

void AvisoDeGravacao::AoSalvar(bool gravou) {
    if (gravou || *s_Avisado) return;
    *s_Avisado = true;
    // A save may come from anywhere, a scene being torn down included: the card waits for the next frame.
    Jobs::postToMain([texto = TextoDaFalha()] { Mostrar(k_Titulo, texto); });
}

void AvisoDeGravacao::AoAcharDano() {
    Jobs::postToMain(ConferirLeitura); // found as a value is first asked for, which may be anywhere
}

const char* AvisoDeGravacao::TextoDaFalha() {
    switch (Settings::saveTrouble()) {
    case Files::Trouble::NoRoom: return k_Texto;
    case Files::Trouble::Refused: return k_TextoSemPermissao;
    default: return k_TextoDeOutraFalha;
    }
}

void AvisoDeGravacao::ConferirLeitura() {
    const Settings::ReadDamage& dano = Settings::readDamage();
    if (!dano.any() || std::exchange(*s_LeituraContada, true)) return;
    if (dano.fromBackup) return Mostrar(k_TituloDeParte, k_TextoDaCopia);
    if (dano.valuesSetAside == 0 && dano.flagsReadAsNumbers > 0) return Mostrar(k_TituloDeParte, k_TextoLidoNoQuePode);
    if (dano.valuesSetAside == 0 && dano.valuesFromBackup > 0) return Mostrar(k_TituloDeParte, k_TextoRecuperado);
    if (dano.valuesSetAside == 0 && dano.valuesStoredTwice > 0) return Mostrar(k_TituloDeParte, k_TextoRepetido);
    if (!dano.startedFresh) return Mostrar(k_TituloDeParte, k_TextoDeParte);
    const std::string pasta = dano.keptAside.empty() ? Files::dataFolder() : Files::folderOf(dano.keptAside[0]);
    Mostrar(k_TituloDoZero, text::format(k_TextoDoZero, KelsaIdioma::Idioma::Nome(PastaParaOJogador(pasta))));
}

void AvisoDeGravacao::AvisarDano(std::string texto) {
    if (std::ranges::find(*s_Danos, texto) != s_Danos.end()) return;
    s_Danos.push_back(std::move(texto));
    // Found as a record is first read, which may be in the middle of a scene's building.
    if (*s_Ligado) Jobs::postToMain(MostrarDanos);
}

const std::vector<std::string>& AvisoDeGravacao::Danos() {
    return *s_Danos;
}

void AvisoDeGravacao::MostrarDanos() {
    while (*s_DanosMostrados < s_Danos.size()) Mostrar(k_TituloDeParte, (*s_Danos)[(*s_DanosMostrados)++]);
}

std::string AvisoDeGravacao::GuardarCopia(std::string_view chave, std::string_view texto) {
    for (int numero = 1; numero <= k_MaisCopias; ++numero) {
        const std::string copia = fmt::format("{}.danificado{}", chave, numero == 1 ? "" : fmt::format("-{}", numero));
        if (Settings::has(copia)) {
            if (Settings::getString(copia) == texto) return copia;
            continue;
        }
        Settings::setString(copia, texto);
        return copia;
    }
    return {};
}

std::string AvisoDeGravacao::PastaParaOJogador(const std::string& pasta) {
    const char* casa = std::getenv("HOME"); // not translated
    const std::string_view inicio = casa ? casa : "";
    if (inicio.size() > 1 && pasta.starts_with(inicio) &&
        (pasta.size() == inicio.size() || pasta[inicio.size()] == '/'))
        return "~" + pasta.substr(inicio.size());
    return pasta;
}

float AvisoDeGravacao::Opacidade() {
    return *s_Instancia && (*s_Instancia)->isActiveAndEnabled() ? (*s_Instancia)->m_Grupo->opacity() : 0;
}

int AvisoDeGravacao::Mostrados() {
    return *s_Mostrados;
}

Ref<AvisoDeGravacao> AvisoDeGravacao::Montar() {
    const Ref<Canvas> canvas = ui::overlay("Aviso de gravacao", k_Ordem, CanvasScaling::blend(ui::kReferenceSize));
    canvas->object()->keepAcrossScenes();
    const Ref<AvisoDeGravacao> aviso = canvas->add<AvisoDeGravacao>();
    aviso->m_Grupo = canvas->add<UiGroup>();
    aviso->m_Grupo->setOpacity(0);
    aviso->m_Grupo->setInteractable(false);
    aviso->m_Grupo->setTouchable(false);

    const Ref<UiRect> area = AreaSegura::Criar(canvas);
    const Ref<Picture> cartao =
        ui::panel(area, "Cartao", Placement::at(anchor::kTop, {0, -k_DistanciaDoTopo}, k_Tamanho), k_Fundo, 26);
    ui::panel(cartao, "Faixa", Placement::between({0, 0}, {0, 1}, {0, 0}, {14, 0}), k_Faixa, 7);
    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    aviso->m_Titulo = ui::label(cartao, "Titulo", Placement::topLeft(50, 22, 1020, 60), k_Titulo, 50, k_Alerta,
                                TextAlign::Left, fonte);
    aviso->m_Titulo->setOutline(0.15f, Color::black());
    aviso->m_Titulo->setAutoSize(34, 50);
    // The body in the plain face: a folder is told as it is written, and the title's face has capitals only.
    aviso->m_Texto =
        ui::label(cartao, "Texto", Placement::topLeft(50, 88, 1020, 84), k_Texto, 30, Color::white(), TextAlign::Left);
    aviso->m_Texto->setWrap(true);
    aviso->m_Texto->setAutoSize(22, 30);
    return aviso;
}

void AvisoDeGravacao::Mostrar(std::string titulo, std::string texto) {
    if (Loop::quitRequested()) return;
    if (*s_Instancia && (*s_Instancia)->object()->activeSelf()) {
        s_Fila.emplace_back(std::move(titulo), std::move(texto));
        return;
    }
    if (!*s_Instancia) *s_Instancia = Montar();
    (*s_Instancia)->m_Titulo->setText(std::move(titulo));
    (*s_Instancia)->m_Texto->setText(std::move(texto));
    (*s_Instancia)->object()->setActive(true);
    (*s_Instancia)->m_Inicio = Time::unscaledNow();
    *s_Mostrados += 1;
    Log::info("[Gravacao] aviso mostrado ao jogador: {}", (*s_Instancia)->m_Titulo->text());
}

void AvisoDeGravacao::onUpdate() {
    const float t = Time::unscaledNow() - m_Inicio;
    m_Grupo->setOpacity(math::clamp01(math::min(t / k_Entrar, (k_Duracao + k_Sair - t) / k_Sair)));
    if (t < k_Duracao + k_Sair) return;
    object()->setActive(false);
    if (s_Fila.empty()) return;
    auto [titulo, texto] = std::move(s_Fila.front());
    s_Fila.erase(s_Fila.begin());
    Mostrar(std::move(titulo), std::move(texto));
}

} // namespace KelsaUI
