/*
 * Carries a theft from the sprung ignition to its outcome. AtualizarPartida decides when the
 * police are called, ConcluirRoubo records a success and Falhar undoes an attempt, with Fechar as
 * the shared way out of all screens and poses. Arrest and impound only note which bike was lost;
 * RetirarPerdida removes it once the arrest is over. m_Moto, m_Ponte and m_Trava describe one bike
 * and are dropped together.
 */
#include "game/crime/MissaoDaXJ6.h"

#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MercadoDoMotoca.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/PainelDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/Captura.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaXJ6 {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using ZavivuvAzuv::Captura;

constexpr float k_NovaMotoEm = 25;
constexpr float k_NovaMotoDepoisDoRoubo = 45;
constexpr float k_PartidaDepoisDe = 0.4f;
constexpr float k_PoliciaSemPartida = 5;
constexpr float k_PoliciaSemMontar = 8;
constexpr float k_PertoDoVendedor = 3.2f;

// Any state other than OnFoot counts as ridden, not just being fully mounted, so the bike is not
// removed halfway through a change.
bool Pilotada(const Ref<LqmBikeDriveSource>& ponte) {
    return ponte && ponte->State() != LqmBikeDriveSource::RideState::OnFoot;
}

void Remover(const Ref<SceneObject>& moto) {
    if (!moto) return;
    moto->setActive(false);
    destroy(moto.get());
}

std::string SemDecimais(Vec3 p) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f})", p.x, p.y, p.z);
}

} // namespace

void MissaoDaXJ6::Fechar() {
    if (m_Mercado) m_Mercado->Fechar();
    if (m_UI) m_UI->Fechar();
    if (m_Pose) m_Pose->Parar();
    if (m_Roda) m_Roda->Fechar();
    FecharClose();
    // The T is not put away while he is on his way to the lock or while it is turning. The
    // animation's own stage is checked as well as m_Girando, since Falhar lowers that flag before
    // it calls here.
    if (!m_IndoAMicha && !m_Girando)
        if (const Ref<AnimacaoDoT> t = AnimacaoDoT::Instancia(); t && t->Agora != AnimacaoDoT::Etapa::Girando)
            t->Guardar();
    if (m_Sons) m_Sons->Solda(Locais ? Locais->Desmanche : Vec3(), false);
    // Comes last and gives back the control that Loja takes with Travar.
    Destravar();
}

void MissaoDaXJ6::Falhar(std::string motivo, bool manterMoto) {
    // Lowered before Fechar, which would otherwise leave the T out.
    m_Girando = false;
    Estado = Fase::Procurar;
    Fechar();
    Aviso(motivo);
    // The bike is kept for another try only if the caller asks for it, no arrest is under way and
    // he is not on it. It is locked again and the spawn timer is left alone, since no new bike is
    // needed.
    if (manterMoto && m_Moto && m_Trava && !Captura::Prendendo() && !(m_Ponte && m_Ponte->Montado())) {
        m_Trava->Liberada = false;
        m_IndoAMicha = false;
        Log::info("[XJ6] micha sem abrir ({}): {} continua trancada no mesmo ponto {}.", motivo, m_ModeloAtual,
                  SemDecimais(m_PlanoPos));
        return;
    }
    m_Planejada = false;
    m_NascerAte = Time::now() + k_NovaMotoEm;
    if (!m_Moto) return;
    if (m_Trava) m_Trava->Liberada = false;
    // During an arrest the bike is left where it is. Its id is noted, and RetirarPerdida clears it
    // away afterwards.
    if (Captura::Prendendo()) {
        const Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo = m_Moto->get<KelsaVeiculos::VeiculoDaGaragem>();
        m_IdPerdido = veiculo ? veiculo->Id() : m_ModeloAtual;
        m_PerdaPendente = true;
    } else if (!Pilotada(m_Ponte)) {
        Remover(m_Moto);
        m_Moto = nullptr;
        m_Ponte = nullptr;
        m_Trava = nullptr;
    } else {
        // onUpdate removes it when he gets off.
        m_RetirarQuandoDescer = true;
    }
}

// Runs each frame until the police are called. If he mounts at second 10, the key is turned once
// after 10.4; the call comes as soon as the engine runs, or after second 15 if it does not. If he
// never mounts, it comes 8 seconds after the lock was released.
void MissaoDaXJ6::AtualizarPartida() {
    if (!m_Ponte) return;
    const float agora = Time::now();
    if (m_Ponte->Montado()) {
        // A negative value means he has not mounted yet. Getting off does not reset it, so the
        // time counts from the first mount.
        if (m_MontouEm < 0) m_MontouEm = agora;
        const float montado = agora - m_MontouEm;
        const Ref<KelsaBikeIntegration::LqmBikeEngineSound> motor =
            m_Moto->getInChildren<KelsaBikeIntegration::LqmBikeEngineSound>(Inactive::Include);
        if (motor && !motor->Ligada() && !m_PediuPartida && montado > k_PartidaDepoisDe && motor->PodeLigar()) {
            m_PediuPartida = true;
            motor->GirarChave();
        }
        // Waits only if there is an engine sound that is still off; with none found, the police
        // are called at once.
        if (motor && !motor->Ligada() && montado <= k_PoliciaSemPartida) return;
        ChamarPoliciaNoFim("ignição estourada"); // not translated
    } else if (agora - m_LiberadaEm > k_PoliciaSemMontar) {
        ChamarPoliciaNoFim("ignição estourada, não montou"); // not translated
    }
}

void MissaoDaXJ6::ChamarPoliciaNoFim(std::string motivo) {
    // Set even if AcionarPolicia then reports failure. Otherwise onUpdate would come back here on
    // each frame and the phase could never become Fugir.
    m_PoliciaVeio = true;
    const bool chamada = AcionarPolicia(false);
    AlarmeDaMoto::Disparar(m_Moto, "roubo com o T: " + motivo);
    Log::info("[XJ6] T: {} -> polícia {}.", motivo, chamada ? "chamada" : "NÃO chamada (indisponível)");
}

void MissaoDaXJ6::ConcluirRoubo() {
    RegistroDaXJ6::Furtar(m_ModeloAtual);
    Estado = Fase::Procurar;
    // The references are dropped but the bike is not destroyed: he is riding it and still has to
    // take it to the bench.
    m_Moto = nullptr;
    m_Ponte = nullptr;
    m_Trava = nullptr;
    // The earliest time for the next bike. onUpdate also waits for QuebradaFria, so 45 seconds is
    // a minimum.
    m_NascerAte = Time::now() + k_NovaMotoDepoisDoRoubo;
    m_Planejada = false;
    Aviso(fmt::format("MISSÃO CONCLUÍDA! LEVE A MOTO PARA O DESMANCHE. A QUEBRADA ESFRIA: PRÓXIMO ROUBO EM {} MIN.",
                      EconomiaDoCrime::MinutosParaEsfriar),
          true);
    if (m_Sons) m_Sons->Concluiu();
    if (const Ref<KelsaVeiculos::GaragemDoJogador> garagem = KelsaVeiculos::GaragemDoJogador::Instancia())
        garagem->Salvar();
}

void MissaoDaXJ6::Loja() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador || !m_Mercado || !PertoDoVendedor(jogador->transform()->position(), k_PertoDoVendedor) ||
        !EstaAPe(jogador))
        return;
    // Must come before Travar, because Fechar ends by releasing the controls and would undo the
    // lock.
    Fechar();
    Travar(false);
    // Fechar is passed as the callback, so the market can lead back to the common exit, which
    // frees the player again.
    m_Mercado->Mostrar(Callback<>(this, &MissaoDaXJ6::Fechar));
    m_Rotulo.clear();
    m_Contexto = nullptr;
}

void MissaoDaXJ6::AoPrender() {
    if (Estado != Fase::Procurar) Falhar("MISSÃO FALHOU: A POLÍCIA TE PEGOU", false);
    // Repeated after Falhar because an arrest can also come while idle, with the market open or a
    // strip under way.
    Fechar();
    InterromperDesmanche();
    const int perdido = DinheiroSujo::PerderPendente("preso");
    if (perdido > 0)
        KelsaTrabalhos::Avisos::Publicar(
            fmt::format("A polícia apreendeu o dinheiro do roubo: {}.", KelsaEconomia::Carteira::Formatar(perdido)));
}

// Only stolen vehicles are noted as lost; one that is not stolen returns early. Nothing is removed
// here, as that is left to RetirarPerdida.
void MissaoDaXJ6::AoLevar(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo) {
    if (!veiculo) return;
    // A road block's impound seized it as it began, which cleared the stolen flag: its decision holds here.
    if (!KelsaGuincho::ApreensaoDoVeiculo::ApreendidaComoRoubada(veiculo)) {
        if (!RegistroDaXJ6::RoubadaParaAPolicia(veiculo->Id())) return;
        RegistroDaXJ6::Apreender(veiculo->Id());
    }
    m_IdPerdido = veiculo->Id();
    m_PerdaPendente = true;
}

void MissaoDaXJ6::AoSoltar() {
    Destravar();
    RetirarPerdida();
}

void MissaoDaXJ6::RetirarPerdida() {
    // Called on each frame and again on release. The pending flag makes the removal happen once
    // per loss, and an arrest under way postpones it.
    if (!m_PerdaPendente || Captura::Prendendo()) return;
    m_PerdaPendente = false;
    // Taking the id also empties it, so it cannot be applied to a later loss. Without one, the
    // current model is assumed.
    const std::string id = m_IdPerdido.empty() ? m_ModeloAtual : std::exchange(m_IdPerdido, {});
    // A local list, so removing vehicles does not disturb the loop over them.
    const std::vector<Ref<KelsaVeiculos::VeiculoDaGaragem>> vivos = KelsaVeiculos::VeiculoDaGaragem::Todos();
    for (const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo : vivos)
        if (veiculo && veiculo->Id() == id) Remover(veiculo->object());
    // Seized, it is no longer his: nothing of it waits in the yard for him.
    KelsaCnh::VeiculosApreendidos::Soltar(id);
    // A bike of another model that was waiting to be stolen would stay locked with no way to start it.
    Remover(m_Moto);
    m_Moto = nullptr;
    m_Ponte = nullptr;
    m_Trava = nullptr;
    m_Planejada = false;
    if (const Ref<KelsaVeiculos::GaragemDoJogador> garagem = KelsaVeiculos::GaragemDoJogador::Instancia())
        garagem->Salvar();
    m_NascerAte = Time::now() + k_NovaMotoEm;
}

} // namespace KelsaXJ6
