// The end of every lesson: the result on screen, the licence on a pass, and the way back on foot in the dark.
#include "game/police/AutoEscolaManager.h"

#include "engine/audio/SoundClip.h"
#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ui/Vibracao.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/police/Captura.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/police/school/BatidaDoExame.h"
#include "game/police/school/Colocar.h"
#include "game/police/school/HudDaAula.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/services/SonoPorDistancia.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

namespace KelsaAutoEscola {
namespace {

using KelsaHud::AplicadorDoHud;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaTrabalhos::AvisoDeAcao;

Static<Asset<SoundClip>> s_SomDeReprovado;
Static<bool> s_AvisouDoSom;

/// Runs one step of the end; a failure is told and the next step runs all the same.
template <class Passo> void Guardado(std::string_view passo, Passo&& fazer) {
    // Catches what derives from std::exception. The steps hold no co_await, so Voltar does its
    // waiting between them, and code after a step must cope with it having stopped halfway.
    try {
        fazer();
    } catch (const std::exception& erro) {
        Log::error("[Autoescola] o fim de aula falhou ao {} (seguiu assim mesmo): {}", passo, erro.what());
    }
}

/// The school's bike leaves the scene; its car goes back to its bay, drivable again.
void Devolver(const Ref<SceneObject>& veiculo, bool motoEhMinha, Vec3 voltaPara, Quat voltaRot) {
    if (!veiculo) return;
    if (motoEhMinha) {
        // Takes it out of sight at once, without depending on when destroy takes effect.
        veiculo->setActive(false);
        destroy(veiculo);
        Log::info("[Autoescola] a moto da escola saiu da cena.");
        return;
    }
    KelsaVeiculos::SonoPorDistancia::Acordar(veiculo);
    // Undoes the canControl = false of Terminar. Controllers on inactive children are included, or
    // they would stay locked.
    for (const Ref<Vekt_CarController>& carro : veiculo->getAllInChildren<Vekt_CarController>(Inactive::Include))
        carro->canControl = true;
    Pousar(veiculo, voltaPara, voltaRot);
    Log::info("[Autoescola] o CarroAutoEscola voltou para {}.", NomeDaPosicao(voltaPara));
}

// Undoes the two hides made by Terminar. Encerrar calls it when there is nothing to bring back,
// and otherwise both branches of Voltar do; a way out without it would leave the game's HUD
// hidden.
void MostrarOJogo() {
    AplicadorDoHud::Esconder(false);
    AvisoDeAcao::Ocultar(false);
}

} // namespace

// Loaded on first need and kept across lessons. A failed load is tried again on the next call but
// warned about once, and the null goes on to the result screen.
Asset<SoundClip> AutoEscolaManager::SomDeReprovado() {
    if (!*s_SomDeReprovado) s_SomDeReprovado = Resources::load<SoundClip>(k_SomDeReprovado);
    if (!*s_SomDeReprovado && !*s_AvisouDoSom) {
        s_AvisouDoSom = true;
        Log::warning("[Autoescola] nao achei Resources/SomDeReprovado: a reprovacao fica sem som proprio.");
    }
    return *s_SomDeReprovado;
}

// For a fault that ends the exam on the spot. The time running out goes straight to Terminar, so
// it adds no fault and gives no vibration. On return the lesson's fields are already wiped, so the
// caller must leave its step.
void AutoEscolaManager::Reprovar(const std::string& motivo) {
    m_UltimaFalta = motivo;
    ++m_Faltas;
    KelsaUI::Vibracao::Tocar();
    Log::info("[Autoescola] REPROVADO na hora: {}.", motivo);
    Terminar(false, motivo);
}

// The result comes first because it reads m_Pontos and m_Proximo, which Encerrar wipes. Encerrar
// stands outside the try, so a result screen that throws does not keep the vehicle from being
// given back.
void AutoEscolaManager::Terminar(bool aprovado, const std::string& motivo) {
    m_UltimoMotivo = aprovado ? std::string() : motivo;
    try {
        AplicadorDoHud::Esconder(true);
        AvisoDeAcao::Ocultar(true);
        if (m_Moto) m_Moto->AplicarMotorDesligadoAndando(true);
        if (m_Carro && m_Carro->Carro()) m_Carro->Carro()->canControl = false;
        const float t = Time::now() - m_Comecou;
        const bool moto = m_Tipo == TipoDeAula::Moto;
        if (aprovado) {
            // The answer tells a first licence from a repeated pass and picks the message below.
            const bool primeira = Habilitacao::Aprovar(m_Tipo, t);
            const std::string tempo = Habilitacao::Relogio(t);
            const std::string limite = Habilitacao::Relogio(m_Limite);
            const std::string extra = m_Faltas == 0 ? fmt::format("Tempo {} de {}   •   sem faltas", tempo, limite)
                                      : m_Faltas == 1
                                          ? fmt::format("Tempo {} de {}   •   {} falta", tempo, limite, m_Faltas)
                                          : fmt::format("Tempo {} de {}   •   {} faltas", tempo, limite, m_Faltas);
            if (primeira)
                KelsaTrabalhos::TelaDeConclusao::MostrarMensagem(moto ? "HABILITAÇÃO DE MOTO" : "HABILITAÇÃO DE CARRO",
                                                                 moto ? "Aprovado! Você tirou a habilitação de moto."
                                                                      : "Aprovado! Você tirou a habilitação de carro.",
                                                                 extra);
            else
                KelsaTrabalhos::TelaDeConclusao::MostrarMensagem(
                    "APROVADO DE NOVO", moto ? "Aprovado no exame de moto." : "Aprovado no exame de carro.", extra);
            // The text is chosen while running, and fmt checks plain format strings at compile
            // time, hence fmt::runtime.
            KelsaTrabalhos::Avisos::Publicar(fmt::format(
                fmt::runtime(moto ? "Aprovado no exame de moto em {}." : "Aprovado no exame de carro em {}."), tempo));
            Log::info("[Autoescola] APROVADO em {}: {:.1f} s, {} falta(s).", NomeDoTipo(m_Tipo), t, m_Faltas);
        } else {
            // The first point is left out of both numbers: with 6 points and m_Proximo at 4 the
            // screen says 3 de 5. The clamps hold a fail before the first point, or without a
            // route, at 0.
            const int feitos = std::max(0, m_Proximo - 1);
            const int total = std::max(0, (m_Pontos.empty() ? 1 : Total()) - 1);
            KelsaTrabalhos::TelaDeConclusao::MostrarComSom("REPROVADO", motivo.empty() ? "Exame encerrado." : motivo,
                                                           fmt::format("{} de {} pontos cumpridos", feitos, total),
                                                           SomDeReprovado(), k_VermelhoDaReprovacao);
            KelsaTrabalhos::Avisos::Publicar(
                fmt::format(fmt::runtime(moto ? "Reprovado no exame de moto: {}." : "Reprovado no exame de carro: {}."),
                            motivo.empty() ? "encerrado" : motivo));
            Log::info("[Autoescola] REPROVADO em {}: {} ({} points).", NomeDoTipo(m_Tipo),
                      motivo.empty() ? "-" : motivo, feitos);
        }
    } catch (const std::exception& erro) {
        Log::error("[Autoescola] o resultado da aula nao apareceu: {}", erro.what());
    }
    Encerrar();
}

// Closes a lesson at whatever stage it is. Shared things are released one by one, each under its
// own guard so that one failure does not hold back the rest; then the fields are wiped, and Voltar
// does the slow part behind the curtain.
void AutoEscolaManager::Encerrar() {
    // Read before ZerarCampos, which changes both fields. A lesson not yet running and without a
    // vehicle needs no curtain and no way back.
    const bool nadaATrazer = m_Estado != EstadoDaAula::Rodando && !m_Veiculo;
    // A lesson given up while it was being prepared must not go on to start.
    m_Preparando.stop();
    Guardado("limpar o GPS", [] { KelsaTrabalhos::Navegador::Limpar(Emprego); });
    Guardado("limpar os marcadores", [this] {
        m_MarcadorAceso = false;
        if (m_Marcadores) m_Marcadores->Limpar();
    });
    Guardado("fechar o HUD da aula", [] { HudDaAula::Fechar(); });
    Guardado("tirar o vigia de batida", [this] {
        if (m_Batida) destroy(m_Batida);
    });
    Guardado("devolver a rua ao transito", [this] { KelsaVeiculos::ZonaSemTrafego::Fechar(m_RuaLivre); });
    Guardado("soltar a tranca do emprego", [] { KelsaTrabalhos::Trabalhos::Soltar(Emprego); });
    // Has to come before ZerarCampos, which drops m_Moto and with it the way to this flag.
    Guardado("soltar o freio da parada", [this] {
        if (m_Moto && m_Moto->Controlador()) m_Moto->Controlador()->externalBrakeHolds = false;
    });
    // Copies for Voltar, which is still running long after the fields have been wiped.
    const Ref<SceneObject> veiculo = m_Veiculo;
    const bool motoEhMinha = m_MotoEhMinha;
    const Vec3 voltaPara = m_CarroVoltaPara;
    const Quat voltaRot = m_CarroVoltaRot;
    ZerarCampos();
    if (nadaATrazer) return MostrarOJogo();
    // Marks the end as still under way; both branches of Voltar clear it as their last act.
    m_Encerrando = true;
    // Arrested in the lesson, he is released at the police station: the school takes back only its vehicle.
    const bool preso = ZavivuvAzuv::Captura::Prendendo();
    CortinaDaAula::Rodar(Voltar(this, m_Point, veiculo, motoEhMinha, voltaPara, voltaRot, preso));
}

// Indexes and start times that may be absent go to -1, since 0 is a valid value for them. The last
// result (m_UltimoMotivo, m_UltimaFalta, m_Faltas) is left as it is.
void AutoEscolaManager::ZerarCampos() {
    m_Veiculo = nullptr;
    m_Moto = nullptr;
    m_Carro = nullptr;
    m_MotoEhMinha = false;
    m_Batida = nullptr;
    m_Pontos.clear();
    m_Proximo = 0;
    m_PernaDaPrancha = -1;
    m_Apontado = -1;
    m_JaMontou = false;
    m_APeDesde = -1;
    m_TemRodasAnteriores = false;
    m_CobrandoAPrancha = false;
    m_ExigirCapacete = false;
    m_Derrapagem = 0;
    m_PernaDaParada.clear();
    m_ParadaCumprida.clear();
    m_ParadaAtiva = -1;
    m_ParadoDesde = -1;
    m_SigaAte = 0;
    m_Estado = EstadoDaAula::Livre;
}

// Takes its arguments by value because it outlives the call that started it, and tests dono at the
// end because the manager may be gone after so many waits.
Routine AutoEscolaManager::Voltar(Ref<AutoEscolaManager> dono, Ref<Transform> point, Ref<SceneObject> veiculo,
                                  bool motoEhMinha, Vec3 carroVoltaPara, Quat carroVoltaRot, bool preso) {
    // On an arrest there is no curtain and no teleport. The vehicle is left in place until the
    // arrest is over, and then given back.
    if (preso) {
        Log::info("[Autoescola] fim de aula numa prisao: o aluno fica onde a policia o soltar.");
        while (ZavivuvAzuv::Captura::Prendendo()) co_await nextFrame();
        Guardado("tirar o veiculo", [&] { Devolver(veiculo, motoEhMinha, carroVoltaPara, carroVoltaRot); });
        MostrarOJogo();
        if (dono) dono->m_Encerrando = false;
        co_return;
    }
    Log::info("[Autoescola] fim de aula: resultado na tela; a cortina fecha em {:.0f} s.", k_TempoLendoOResultado);
    const float lendo = k_TempoLendoOResultado;
    co_await realSeconds(lendo);
    auto fechar = CortinaDaAula::Fechar(k_FechandoACortina);
    co_await fechar;

    // Declared outside the guards because later steps need them. They can still be null after the
    // search, hence the tests on drive and jogador.
    Ref<SceneObject> jogador;
    Ref<onfoot::CharacterMotor> motor;
    Ref<KelsaBikeIntegration::BikeDrive> drive;
    bool primeiraPessoa = false;
    Guardado("achar o aluno", [&] {
        jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        motor = jogador ? jogador->getInParent<onfoot::CharacterMotor>() : nullptr;
        primeiraPessoa = PrimeiraPessoa::Ligada();
        if (!motor) return;
        if (const auto andar = motor->ability<onfoot::MoveTowardsAbility>(); andar && andar->isActive())
            andar->forceStop();
        drive = motor->ability<KelsaBikeIntegration::BikeDrive>();
    });
    // Ten tries at most with two frames after each, so 20 frames in the worst case. After that the
    // end goes on regardless, or a ride that will not stop would leave the screen dark for good.
    for (int vez = 0; vez < 10 && drive && drive->isActive(); ++vez) {
        drive->forceStop();
        co_await nextFrame();
        co_await nextFrame();
    }
    if (drive && drive->isActive()) Log::warning("[Autoescola] a Drive nao parou: o aluno vai a pe assim mesmo.");

    // Turns true after ColocarAPe has returned. Without a point, or after an exception, it stays
    // false and the camera step is skipped.
    bool levado = false;
    Guardado("levar o aluno", [&] {
        if (!point) return;
        const Quat rosto = jogador ? jogador->transform()->rotation() : Quat::identity();
        ColocarAPe(jogador, motor, NoChao(point->position()) + Vec3::up() * 0.1f, rosto);
        levado = true;
    });
    if (levado) {
        co_await nextFrame();
        // Gets the first-person setting read before the ride was stopped and the student moved,
        // not the one in force now.
        PrimeiraPessoa::AposTeleporte(primeiraPessoa);
    }
    Log::info("[Autoescola] fim de aula: aluno {}.", levado ? "na autoescola, a pe" : "NAO foi levado (sem o point)");

    // Comes after the student has been set on foot; destroying the bike earlier would take it from
    // under him.
    Guardado("tirar o veiculo", [&] { Devolver(veiculo, motoEhMinha, carroVoltaPara, carroVoltaRot); });

    const float escuro = k_NoEscuro;
    co_await realSeconds(escuro);
    // Done while the curtain is still closed, so the HUD is back before the picture is.
    MostrarOJogo();
    auto abrir = CortinaDaAula::Abrir(k_AbrindoACortina);
    co_await abrir;
    if (dono) dono->m_Encerrando = false;
}

} // namespace KelsaAutoEscola
