/*
 * Decides what the player reads and can press at a job's start point. `Mostrar` asks first whether
 * the job is barred, then whether another job holds the lock, then whether it is open, and fills
 * the prompt with a start button, a uniform button, both or neither.
 */
#include "game/jobs/services/PontoDeTrabalho.h"

#include "game/character/UniformeDeTrabalho.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaTrabalhos {
namespace {

using KelsaPersonagem::UniformeDeTrabalho;

struct Botao {
    std::string_view Rotulo; ///< Empty for no button.
    Callback<> Acao;
};

// Offers nothing while a job holds the lock, even this same one, so the uniform cannot be changed
// here during a service.
Botao BotaoDoUniforme(const std::string& emprego) {
    const Ref<UniformeDeTrabalho> uniforme = UniformeDeTrabalho::DoJogador();
    if (!uniforme || Trabalhos::Ocupado() || !uniforme->TemUniforme(emprego)) return {};
    if (uniforme->Vestido(emprego)) return {"TIRAR SKIN", {uniforme, &UniformeDeTrabalho::Tirar}};
    return {"PEGAR SKIN", {uniforme, [uniforme, emprego] { uniforme->VestirPorVontade(emprego); }}};
}

} // namespace

void PontoDeTrabalho::Recusar(std::string_view frase) {
    // The job that holds the lock may be far off and out of mind: the refusal is where he learns of it, so it offers
    // the way to end it.
    if (Trabalhos::PodeParar()) return AvisoDeAcao::Manter(frase, "ENCERRAR SERVIÇO", &Trabalhos::Parar);
    AvisoDeAcao::Manter(frase);
}

void PontoDeTrabalho::Deixar() {
    if (!AvisoDeAcao::Segurando()) AvisoDeAcao::Limpar();
}

void PontoDeTrabalho::Mostrar(std::string_view emprego, std::string_view mensagem, std::string_view rotuloIniciar,
                              Callback<> iniciar, bool soDeDia) {
    // Must come before the lock: `Livre` is also false for a barred job, which would then get a
    // refusal instead of silence.
    if (Trabalhos::Barrado(emprego)) return;
    if (!Trabalhos::Livre(emprego)) return Recusar(Trabalhos::Recusa());
    // Closing hours change the text and drop the start button, but the uniform button stays.
    const bool fechado = soDeDia && !Expediente::Aberto();
    const std::string texto = fechado ? Expediente::Mensagem() : std::string(mensagem);
    const Botao uniforme = BotaoDoUniforme(std::string(emprego));

    if (!fechado && iniciar && !rotuloIniciar.empty()) {
        // Asked for while the start is merely on offer, ahead of the press.
        VeiculosDeTrabalho::PreCarregar(emprego);
        AvisoDeAcao::Pedir(texto, rotuloIniciar, iniciar, uniforme.Rotulo, uniforme.Acao, IconesDeAcao::Trabalho());
    } else if (!uniforme.Rotulo.empty()) {
        AvisoDeAcao::Pedir(texto, uniforme.Rotulo, uniforme.Acao, IconesDeAcao::Trabalho());
    } else {
        AvisoDeAcao::Dizer(texto);
    }
}

} // namespace KelsaTrabalhos
