/*
 * Passes notices, prompt lines and the error sound on to the HUD and sound code, catching
 * exceptions so that the caller's step goes on; failures are logged, apart from the sound's.
 */
#include "game/people/uber/Servicos.h"

#include "game/boot/sound/Som.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"

namespace KelsaUber::Servicos {
namespace {

// Runs the action before returning, so the lambdas below may hold their arguments by reference.
template <class F> void Guardado(std::string_view onde, F&& acao) {
    try {
        acao();
    } catch (...) {
        Log::warning("[Uber] {} falhou: {}", onde, Log::exceptionMessage());
    }
}

} // namespace

void Publicar(const std::string& frase, const std::string& assunto) {
    Guardado("o aviso", [&] { KelsaTrabalhos::Avisos::Publicar(frase, assunto); });
}

void Retirar(const std::string& assunto) {
    Guardado("o aviso retirado", [&] { KelsaTrabalhos::Avisos::Retirar(assunto); });
}

void Oferecer() {
    Guardado("o sinal de oferta", [] { KelsaTrabalhos::Avisos::Oferecer(); });
}

void Dizer(const std::string& frase) {
    Guardado("a linha de aviso", [&] { KelsaTrabalhos::AvisoDeAcao::Dizer(frase); });
}

void Segurar(const std::string& frase, float segundos) {
    Guardado("a mensagem", [&] { KelsaTrabalhos::AvisoDeAcao::Segurar(frase, segundos); });
}

void TocarErro() {
    try {
        KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
    } catch (...) {
    }
}

// From (0, 0, 0) to (3, 10, 4) gives 5: the 10 m of height play no part.
float Plano(Vec3 a, Vec3 b) {
    const float x = a.x - b.x, z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

} // namespace KelsaUber::Servicos
