/*
 * Keeps which job is running, so that only one runs at a time, together with the way to stop it.
 * Each change of holder goes through `PassarPara`, which forgets the old stop and then raises the
 * event; only `NoBoot` clears the state silently. A barrier can refuse jobs on top of the lock.
 */
#include "game/jobs/services/Trabalhos.h"

#include "game/jobs/services/NomeNoTexto.h"

namespace KelsaTrabalhos {
namespace {

Static<std::string> s_Dono;
Static<Callback<>> s_Parar;

void PassarPara(std::string novo) {
    const std::string anterior = std::exchange(*s_Dono, novo);
    // Taking the lock again under the same name raises no event and keeps the stored stop.
    if (anterior == novo) return;
    *s_Parar = nullptr;
    Trabalhos::AoMudarDono.raise(anterior, novo);
}

void AoCarregarCena(Scene, LoadMode modo) {
    // A scene added to the current one leaves the lock alone.
    if (modo != LoadMode::Replace || !Trabalhos::Ocupado()) return;
    Log::info("[Trabalhos] a cena trocou com o servico de '{}' aberto: a tranca foi solta.", *s_Dono);
    PassarPara({});
}

} // namespace

Static<Event<const std::string&, const std::string&>> Trabalhos::AoMudarDono;
Static<Trabalhos::Barragem> Trabalhos::Barreira;

bool Trabalhos::Ocupado() {
    return !s_Dono.empty();
}

std::string Trabalhos::Dono() {
    return Ocupado() ? *s_Dono : Barrado({}).value_or("");
}

std::optional<std::string> Trabalhos::Barrado(std::string_view emprego) {
    std::optional<std::string> barragem;
    if (Barreira) guarded("the job barrier", [&] { barragem = Barreira(emprego); });
    return barragem;
}

bool Trabalhos::Livre(std::string_view emprego) {
    // The holder finds the lock free for itself, so its own `Tomar` succeeds again.
    return !Barrado(emprego) && (!Ocupado() || *s_Dono == emprego);
}

std::string Trabalhos::Recusa() {
    return "Termine o serviço de " + std::string(NomeNoTexto(Dono())) + " primeiro.";
}

bool Trabalhos::SemOfertas() {
    return *s_Dono == "Autoescola";
}

bool Trabalhos::Tomar(std::string_view emprego) {
    if (emprego.empty() || !Livre(emprego)) return false;
    PassarPara(std::string(emprego));
    return true;
}

void Trabalhos::Soltar(std::string_view emprego) {
    if (*s_Dono == emprego) PassarPara({});
}

void Trabalhos::QuandoParar(std::string_view emprego, Callback<> parar) {
    // Ignored from a job that is not the holder, so it must take the lock first.
    if (*s_Dono == emprego) *s_Parar = std::move(parar);
}

bool Trabalhos::PodeParar() {
    return Ocupado() && bool(*s_Parar);
}

void Trabalhos::Parar() {
    PararPor("por um ponto que o recusava");
}

void Trabalhos::PararPor(std::string_view por) {
    // The lock is not released here: that is left to the holder's own stop.
    if (!PodeParar()) return;
    const std::string dono = *s_Dono;
    // A copy: stopping gives the lock back, which forgets the stored one while it runs.
    const Callback<> parar = *s_Parar;
    Log::info("[Trabalhos] o jogador encerrou o servico de '{}' {}.", dono, por);
    guarded("the job's stop", [&] { parar(); });
}

void Trabalhos::NoBoot() {
    s_Dono.clear();
    *s_Parar = nullptr;
    AoMudarDono.clear();
    // Removed before it is added, so that a repeated boot leaves one subscription.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

} // namespace KelsaTrabalhos
