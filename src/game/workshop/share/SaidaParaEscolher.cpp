/*
 * Takes the game out to a system screen and back. Abrir warns the ads, then a routine turns the
 * guard on, frees memory and runs the action a frame later; the answer returns through Responder,
 * which undoes this on the main thread and delivers it after a pause. s_Protegendo stays on from
 * that routine until Responder with voltou or NaoAbriu, so each trip must end in one of them.
 */
#include "game/workshop/share/SaidaParaEscolher.h"

#include "engine/core/Jobs.h"
#include "engine/platform/Device.h"
#include "engine/platform/PhoneServices.h"
#include "game/ads/Anuncios.h"
#include "game/boot/language/Idioma.h"

namespace KelsaVadarez {

namespace {

constexpr std::string_view k_Guarda = "com.kelsa.vadarez.GuardaDaEscolha";

/// Runs the trips' routines on an object that outlives scene changes.
class Corredor : public Behaviour {};

Static<Ref<Corredor>> s_Um;
Static<bool> s_Protegendo;

// Created on first use and kept across scenes, so a trip's routine is not cut short by a scene
// change.
Ref<Corredor> Rodador() {
    if (!*s_Um) {
        const Ref<SceneObject> objeto = SceneObject::create("Saida para escolher");
        objeto->keepAcrossScenes();
        s_Um = objeto->add<Corredor>();
    }
    return *s_Um;
}

// Keeps an exception from the action out of the routine or posted job that runs it; an empty
// action does nothing.
void Rodar(std::string_view oQue, const std::function<void()>& acao) {
    try {
        if (acao) acao();
    } catch (const std::exception& e) {
        Log::error("[Vadarez] {}: {}", oQue, e.what());
    }
}

// Each preparation has its own try, so a failure in one still lets the screen open. The action is
// taken by value because it must live until after the wait.
Routine AbrirDepoisDeSoltar(std::function<void()> acao) {
    SaidaParaEscolher::ProtegerOJogo(true);
    try {
        const int soltos = KelsaAnuncios::Anuncios::SoltarGuardados(SaidaParaEscolher::k_AnunciosSemCarga);
        if (soltos > 0)
            Log::info("[Vadarez] seletor do sistema: {} anuncio(s) guardado(s) solto(s) antes de abrir.", soltos);
    } catch (const std::exception& e) {
        Log::error("[Vadarez] soltar anuncios antes do seletor: {}", e.what());
    }
    // The system screen may push the game out of memory: what nothing holds goes first.
    // The engine lets go of them at once, so there is no release to wait for.
    try {
        Resources::unloadUnused();
    } catch (const std::exception&) {
    }
    co_await nextFrame();
    Rodar("abrir o seletor do sistema", acao);
}

Routine ResponderDepois(std::function<void()> resposta) {
    // Counts real time, so a paused or slowed game clock does not hold back the answer.
    const double prazo = Time::real() + SaidaParaEscolher::k_EsperaDaVolta;
    while (Time::real() < prazo) co_await nextFrame();
    Rodar("resposta do seletor", resposta);
}

} // namespace

void RetornoDoAndroid::aoTerminar(const std::vector<std::string>& textos) const {
    std::string caminho = textos.size() > 0 ? textos[0] : std::string();
    std::string erro = textos.size() > 1 ? textos[1] : std::string();
    // The texts are path, then error, and missing ones count as empty. An empty path reaches m_Fim
    // as no file. The lambda owns its copies because it runs later.
    SaidaParaEscolher::Responder(
        [fim = m_Fim, caminho = std::move(caminho), erro = std::move(erro)] {
            if (fim) fim(caminho.empty() ? std::nullopt : std::optional<std::string>(caminho), erro);
        },
        m_Voltou);
}

void SaidaParaEscolher::Saindo() {
    KelsaAnuncios::Anuncios::SaindoParaEscolher();
}

void SaidaParaEscolher::Abrir(std::function<void()> acao) {
    Saindo();
    if (acao) Rodador()->startRoutine(AbrirDepoisDeSoltar(std::move(acao)));
}

void SaidaParaEscolher::Responder(std::function<void()> resposta, bool voltou) {
    if (!resposta) return;
    try {
        Jobs::postToMain([resposta = std::move(resposta), voltou]() mutable {
            // Without voltou there is no trip to undo, so the answer runs at once, with no pause
            // and the guard untouched.
            if (!voltou) return Rodar("resposta do seletor", resposta);
            KelsaAnuncios::Anuncios::VoltouDaEscolha();
            ProtegerOJogo(false);
            Rodador()->startRoutine(ResponderDepois(std::move(resposta)));
        });
    } catch (const std::exception& e) {
        Log::error("[Vadarez] resposta do seletor perdida: {}", e.what());
    }
}

// Ends a trip whose screen never opened: the same undoing as in Responder, but at once and with no
// answer.
void SaidaParaEscolher::NaoAbriu() {
    KelsaAnuncios::Anuncios::VoltouDaEscolha();
    ProtegerOJogo(false);
}

bool SaidaParaEscolher::Protegendo() {
    return s_Protegendo;
}

void SaidaParaEscolher::ProtegerOJogo(bool ligar) {
    // Set before the mobile test, so Protegendo also tells the truth on a desktop. A failed call
    // to the phone is only logged and the trip goes on.
    s_Protegendo = ligar;
    Device& aparelho = Device::current();
    if (!aparelho.isMobile()) return;
    try {
        PhoneServices& telefone = aparelho.phoneServices();
        if (ligar)
            telefone.callApp(std::string(k_Guarda), "ligar",
                             {Json(KelsaIdioma::Idioma::T("Escolher arquivos")), Json(aparelho.facts.productName),
                              Json(KelsaIdioma::Idioma::T("O jogo continua aberto enquanto você escolhe."))});
        else
            telefone.callApp(std::string(k_Guarda), "desligar");
    } catch (const std::exception& e) {
        Log::warning("[Vadarez] jogo em primeiro plano no seletor: {}", e.what());
    }
}

} // namespace KelsaVadarez
