// The life of a ride: parked, approached, entered, driven and left.

#include "engine/physics/Physics.h"
#include "framework/onfoot/abilities/DeathAbility.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/FallAbility.h"
#include "framework/onfoot/abilities/KnockdownAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/vehicles/BotaoDeIgnicao.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/CorpoDoCarro.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaCarIntegration {
namespace {

using onfoot::DriveAbility;

constexpr const char* k_Onde = "[KelsaCar]";
// Above this speed ParadoParaSair says no.
constexpr float k_KmhParaSair = 5;
constexpr float k_DesisteAlemDe = 10;
constexpr int k_QuadrosEntreRecolhas = 10;
constexpr float k_IntervaloDaVigia = 0.25f;
constexpr float k_NoiteDosFarois = 0.5f;
constexpr float k_EsperaPeloClipe = 1;
constexpr float k_TempoParaCalibrar = 2;
constexpr float k_JaNoBanco = 0.02f;
constexpr float k_VelocidadeParaAssentar = 0.6f;
constexpr float k_TrocouDePorta = 0.5f;

Static<float> s_ProximaVigia;

// Takes an impounded car off the yard's books once someone drives it, but not while an arrest is
// going on.
void TirarDoPatio(const SceneEntity& carro) {
    const auto registro = carro.getInParent<KelsaVeiculos::VeiculoDaGaragem>();
    if (registro && KelsaCnh::VeiculosApreendidos::NoPatio(registro->m_Id) && !ZavivuvAzuv::Captura::Prendendo())
        KelsaCnh::VeiculosApreendidos::Soltar(registro->m_Id);
}

} // namespace

Ref<CharacterMotor> VektDriveSource::Locomocao() const {
    return m_Piloto ? m_Piloto->get<CharacterMotor>() : nullptr;
}

void VektDriveSource::Avisar(std::string_view texto) const {
    Log::warning("[KelsaCar] {}: {}", name(), texto);
}

Ref<Transform> VektDriveSource::DriverLocation() {
    // The cursor stays in use after the crossing's time is up, until TerminarATravessia clears the
    // flag. Otherwise he would jump back to the driver's seat first.
    return m_CursorDoAssento && (Deslizando() || m_Deslize.travessiaDeSaida) ? m_CursorDoAssento : m_DriverLocation;
}

float VektDriveSource::ParadoHa() const {
    // Infinite while someone drives; otherwise counted from the last exit.
    return m_Dirigindo ? math::kInfinity : Time::now() - m_SaiuEm;
}

bool VektDriveSource::ParadoParaSair() const {
    // A car without a controller counts as stopped, so he can still get out.
    return !m_Car || m_Car->absoluteSpeed() <= k_KmhParaSair;
}

void VektDriveSource::PedirSair() {
    if (m_Dirigindo && m_Dirigir) m_Dirigir->tryStop();
}

void VektDriveSource::onEnable() {
    if (!m_Dirigindo) SoltarCarro();
    // onStart enables again: one listener, not two.
    (*Vekt_InputManager::OnStartEngine).remove(this, &VektDriveSource::AoPedirPartida);
    (*Vekt_InputManager::OnStartEngine).add(this, &VektDriveSource::AoPedirPartida);
}

void VektDriveSource::onDisable() {
    (*Vekt_InputManager::OnStartEngine).remove(this, &VektDriveSource::AoPedirPartida);
    EsconderBotao();
    SoltarAMacaneta("carro desligado");
}

void VektDriveSource::onDestroy() {
    if (m_Botao) m_Botao->Destruir();
}

// Puts the car in its parked state. It runs on creation, on enabling and twice in each full exit,
// so it has to bear being repeated.
void VektDriveSource::SoltarCarro() {
    if (!m_Car) return;
    m_Car->canControl = false;
    if (const Ref<Vekt_Lights> luzes = m_Car->Lights()) luzes->lowBeamHeadlights = false;
    if (m_LigarMotorAoEntrar) m_Car->KillEngine();
    const Ref<Vekt_SceneManager> gerente = KelsaVeiculos::Frota::GerenteVkt();
    // Parked cars run this too when they are enabled, and must not take away the car the player is
    // driving at the time.
    if (gerente && gerente->activePlayerVehicle == m_Car) Vekt::DeRegisterPlayerVehicle();
}

void VektDriveSource::AssumirOCarro() {
    if (m_UsarCameraDoCarro) TrocarParaCameraDoCarro();
    Vekt::RegisterPlayerVehicle(m_Car, false);
    // Exactly half night still leaves the headlights off.
    if (const Ref<Vekt_Lights> luzes = m_Car->Lights())
        luzes->lowBeamHeadlights = KelsaClima::SistemaClimatico::FatorDeNoite() > k_NoiteDosFarois;
    KelsaUI::ConfiguracoesControles::Reaplicar(m_Car->object());
    KelsaUI::ConfiguracoesGraficas::Reaplicar(false);
}

// Every frame

void VektDriveSource::onUpdate() {
    EscreverOPesoDaMacaneta();
    ManterPontosDeEntradaEmPe();
    VigiarPersonagemAPe();
    if (m_Entrando) AcompanharAproximacao();
    // Everything below needs a seated driver.
    if (!m_Dirigindo) return ManterParado();
    ManterOEncaixe();
    AtualizarDirigindo();
}

void VektDriveSource::onLateUpdate() {
    const bool correndo = Time::delta() > 0;
    if (m_Pegada || m_Entrada.armada) AtualizarAMaoNaMacaneta();
    // The entry's hands and AndarAsMaosAteOVolante are kept in separate branches, so the two do
    // not move the hands in the same frame.
    if (m_Entrada.armada && m_CorrigirEntrada && correndo) {
        PlantarOsPesNaEntrada();
        MaosNoVolanteDuranteAEntrada();
    } else {
        AndarAsMaosAteOVolante();
    }
    if (m_Saida.corrigida && correndo && m_Piloto) {
        AplicarOsMembrosNaSaida();
        PlantarOsPesNaSaida();
    }
}

/// A car on a slope must not leave him leaning for good.
void VektDriveSource::VigiarPersonagemAPe() {
    using namespace onfoot;
    // The time is shared by all the cars, so whichever updates first makes the check for the rest.
    // It looks at the active player, not at this car's driver.
    if (Time::now() < s_ProximaVigia) return;
    s_ProximaVigia = Time::now() + k_IntervaloDaVigia;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<CharacterMotor> locomocao = jogador ? jogador->get<CharacterMotor>() : nullptr;
    if (!locomocao || !locomocao->isGrounded()) return;
    // While one of these runs he is left as he is; in a car on a slope, for one, he has to lean
    // with it.
    const bool ocupado = locomocao->isActive<DriveAbility>() || locomocao->isActive<RideAbility>() ||
                         locomocao->isActive<MoveTowardsAbility>() || locomocao->isActive<KnockdownAbility>() ||
                         locomocao->isActive<DeathAbility>() || locomocao->isActive<FallAbility>();
    if (!ocupado) EndireitarOPiloto(locomocao);
}

void VektDriveSource::AcompanharAproximacao() {
    // Before he sits, losing him or having him more than 10 m away ends the approach.
    if (!m_Dirigindo &&
        (!m_Piloto || distance(m_Piloto->transform()->position(), transform()->position()) > k_DesisteAlemDe))
        return AproximacaoAbandonada();
    // Gathering the colliders is spread out: counted from zero, it happens on frames 1, 11, 21 and
    // so on.
    if (++m_FramesDaAproximacao % k_QuadrosEntreRecolhas == 1) RecolherColisoresAgora();
    // Repeated each frame, so that colliders he gains on the way are covered too.
    IgnorarColisoesComOPiloto(true);
}

void VektDriveSource::AtualizarDirigindo() {
    if (!m_BancoCalibrado) AjustarOBancoAoRig(true);
    GirarOVolante();
    // The limbs are fastened once, after both the slide and the entry clip are over. The flag
    // drops first, so a failure is not tried again each frame.
    if (m_PrenderAoChegar && !Deslizando() && EntradaTerminou()) {
        m_PrenderAoChegar = false;
        CimaDoMundoNoPiloto();
        guarded(k_Onde, [&] { PrenderOsMembros(); });
    }
    // This can end the ride through PedirSair, so m_Dirigindo is asked again before anything else
    // moves him.
    if (m_Deslize.travessiaDeSaida && !Deslizando()) TerminarATravessia();
    if (!m_Dirigindo) return;
    // After the crossing's end, so that a slide back gets its first step in this same frame.
    Deslizar();
    AcompanharOMotor();
    AplicarTravas();
    if (m_Portas.temEntradaHorizontal && m_AnimatorDaPorta && m_Dirigir)
        m_AnimatorDaPorta->setFloat("HorizontalInput", m_Dirigir->animationBlend());
    LerAIgnicao();
}

// Colliders

void VektDriveSource::RecolherColisoresAgora() {
    getAllInChildren(m_Colliders);
    std::erase_if(m_Colliders, [](const Ref<Collider>& cada) { return !cada->enabled() || !EhDaLataria(*cada); });
}

void VektDriveSource::IgnorarColisoesComOPiloto(bool ignorar) {
    // The driver's list is gathered anew only when ignoring. Undoing it uses the list from the
    // last time, so it works even after m_Piloto is gone.
    if (ignorar && m_Piloto) {
        m_Piloto->getAllInChildren(m_ColisoresDoPiloto, Inactive::Include);
        std::erase_if(m_ColisoresDoPiloto, [](const Ref<Collider>& cada) { return cada->isTrigger(); });
    }
    for (const Ref<Collider>& doCarro : m_Colliders)
        for (const Ref<Collider>& doPiloto : m_ColisoresDoPiloto) Physics::setIgnored(doCarro, doPiloto, ignorar);
    if (!ignorar) m_ColisoresDoPiloto.clear();
}

// The drive ability's four calls

void VektDriveSource::EnterVehicle(Ref<DriveAbility> ability) {
    m_Dirigir = ability;
    m_Piloto = ability ? ability->object() : nullptr;
    // The approach has gathered them already, unless one has gone since.
    if (m_Colliders.empty() || std::ranges::any_of(m_Colliders, [](const Ref<Collider>& cada) { return !cada; }))
        RecolherColisoresAgora();
    m_Entrando = true;
    m_InicioDaEntrada = Time::now();
    // The engine's bank is made on a worker while he climbs in, ready when he sits.
    if (const auto ronco = get<KelsaBikeIntegration::RoncoGranular>(); ronco && ronco->Adormecido())
        ronco->PrepararOPacote();
    IgnorarColisoesComOPiloto(true);
    guarded(k_Onde, [&] {
        if (ResolverIK()) InstalarOCorretor();
    });
    if (const Ref<CharacterMotor> locomocao = Locomocao()) {
        // Removed before it is added, so that entering again after an entry cut short does not
        // leave two listeners.
        locomocao->animationEvent.remove(this, &VektDriveSource::AoEventoDoClipe);
        locomocao->animationEvent.add(this, &VektDriveSource::AoEventoDoClipe);
    }
    if (m_PortaDoPassageiro) m_PortaDoPassageiro->object()->setActive(m_PermitirEntradaPeloPassageiro);
    // The side comes first, since it sets the clip id and m_EntrandoPeloPassageiro for the rest of
    // the entry. The handle left from an earlier entry is then let go before the new one is armed.
    EscolherLadoDaEntrada();
    SoltarAMacaneta("nova entrada");
    // If arming fails, the entry goes on without its corrections.
    if (!guarded(k_Onde, [&] { ArmarEntrada(); })) m_Entrada.armada = false;
}

void VektDriveSource::EscolherLadoDaEntrada() {
    m_EntrandoPeloPassageiro = false;
    if (m_PermitirEntradaPeloPassageiro && m_PortaDoMotorista && m_PortaDoPassageiro && m_AssentoDoPassageiro &&
        m_Piloto) {
        const Transform& raiz = *m_Piloto->transform();
        const auto distanciaAte = [&](Ref<Transform> ponto) {
            // Measured flat to his own up, so the height of the points does not sway the choice.
            return projectOnPlane(ponto->position() - raiz.position(), raiz.up()).length();
        };
        // A tie goes to the driver's door.
        m_EntrandoPeloPassageiro = distanciaAte(m_PortaDoPassageiro) < distanciaAte(m_PortaDoMotorista);
        // The side is chosen again from where he stands now, so it can differ from the door he
        // walked to; more than half a metre from that door earns a warning.
        if (m_PortaEscolhida && distanciaAte(m_PortaEscolhida) > k_TrocouDePorta)
            Avisar(fmt::format("andou para {} mas a Drive comecou em {} -- a chegada trocou de porta.",
                               m_PortaEscolhida->name(),
                               (m_EntrandoPeloPassageiro ? m_PortaDoPassageiro : m_PortaDoMotorista)->name()));
    }
    m_IdEmUso = m_EntrandoPeloPassageiro ? m_IdEspelhado : m_AnimatorId;
    // A passenger door with its own hinge does not need this; it is for cars whose door has only
    // an animator.
    m_Portas.segurar = m_EntrandoPeloPassageiro && !m_PivoDaPortaDoPassageiro && m_AnimatorDaPorta;
}

void VektDriveSource::EnteredVehicle(Ref<DriveAbility> ability) {
    TirarDoPatio(*this);
    m_Dirigindo = true;
    m_Entrando = false;
    if (const auto ronco = get<KelsaBikeIntegration::RoncoGranular>()) ronco->Acordar();
    if (ability) {
        m_Dirigir = ability;
        m_Piloto = ability->object();
    }
    SoltarAMacaneta("sentou");
    m_Entrada.armada = false;
    // Only a request: AtualizarDirigindo fastens the limbs when he has arrived.
    m_PrenderAoChegar = true;
    // From the passenger's side he still has to cross, so he is held this way until the limbs go
    // to the wheel.
    if (m_EntrandoPeloPassageiro) guarded(k_Onde, [&] { PrenderNoColo(); });
    m_EsperarEntradaAte = Time::now() + k_EsperaPeloClipe;
    guarded(k_Onde, [&] { AssumirOCarro(); });

    // Opens a window of 2 s for measuring his hips. The first try comes before the distance to the
    // seat is taken below, so a seat that moves now is already counted; it starts no slide, as one
    // is chosen below.
    m_BancoCalibrado = false;
    m_CalibrarAte = Time::now() + k_TempoParaCalibrar;
    AjustarOBancoAoRig(false);
    // Learns how long the entry really takes. Implausible times and changes of up to 0.02 s are
    // dropped, and the start is then cleared so that it is not used twice.
    const float levou = Time::now() - m_InicioDaEntrada;
    if (m_InicioDaEntrada >= 0 && DuracaoPlausivel(levou) && math::abs(levou - m_DuracaoDaEntrada) > 0.02f)
        m_DuracaoDaEntrada = levou;
    m_InicioDaEntrada = -1;

    if (m_Piloto && m_DriverLocation) {
        const Vec3 onde = m_Piloto->transform()->position();
        const float falta = distance(onde, m_DriverLocation->position());
        // From the passenger's door he always crosses over. From the driver's, more than 2 cm is
        // closed at 0.6 m/s or slower: 0.3 m takes at least 0.5 s.
        if (m_EntrandoPeloPassageiro)
            ComecarATravessia(onde, m_DriverLocation);
        else if (falta > k_JaNoBanco)
            ComecarODeslize(onde, math::max(m_TempoParaAssentar, falta / k_VelocidadeParaAssentar));
    }
    // Cleared only now, because the choice of slide above still needs the side.
    m_EntrandoPeloPassageiro = m_Portas.segurar = false;
    m_IdEmUso = m_AnimatorId;
    // The passenger's approach point is off during the ride; ExitedVehicle turns it back on.
    if (m_PortaDoPassageiro) m_PortaDoPassageiro->object()->setActive(false);
    if (!m_IgnicaoObrigatoria) Ligar();
}

void VektDriveSource::ExitVehicle(Ref<DriveAbility>) {
    SoltarAMacaneta("saida");
    CimaDoMundoNoPiloto();
    // Done before the start of the exit is recorded below, so that the start is measured from the
    // seat he leaves by.
    PorNoAssentoDaSaida();
    m_Dirigindo = m_BancoCalibrado = false;
    // Two clocks start here: one for ParadoHa, and one from which ExitedVehicle learns the length
    // of the exit.
    m_SaiuEm = m_Saida.inicio = Time::now();
    m_Saida.inicioLocal = m_Piloto ? NoCarro(m_Piloto->transform()->position()) : Vec3();
    m_Saida.armada = m_Saida.alvo != nullptr;

    // The exit correction takes over the limbs if it can. When it is off, has no driver or fails,
    // they are let go bit by bit instead.
    if (!m_CorrigirSaida || !m_Piloto || !guarded(k_Onde, [&] { SoltarParaASaida(); }))
        guarded(k_Onde, [&] { SoltarOsMembrosAosPoucos(); });
    LimparIgnicao();
    // Leaving to the right plays the mirrored clip, by its own id.
    if (m_Saida.armada) m_IdEmUso = m_Saida.paraADireita ? m_IdEspelhado : m_AnimatorId;
    if (m_Saida.peloPassageiro) m_Portas.segurar = !m_PivoDaPortaDoPassageiro && m_AnimatorDaPorta;
    SoltarCarro();
    // If this fails, the correction is dropped and the clip plays as it is.
    if (!guarded(k_Onde, [&] { ArmarSaida(); })) m_Saida.corrigida = false;
}

void VektDriveSource::ExitedVehicle(Ref<DriveAbility> ability) {
    // An ability still active at this call counts as having finished its exit; otherwise it was
    // cut short, and no duration is learned from it.
    const bool terminou = ability && ability->isActive();
    if (ability) m_Piloto = ability->object();
    const Ref<CharacterMotor> locomocao = Locomocao();
    m_Dirigindo = m_Entrando = m_Portas.segurar = false;
    m_SaiuEm = Time::now();

    SoltarAMacaneta("parada da ability", terminou);
    m_Entrada.armada = m_Saida.corrigida = false;
    EndireitarOPiloto(locomocao);
    guarded(k_Onde, [&] { SoltarOsMembros(); });
    if (locomocao) locomocao->animationEvent.remove(this, &VektDriveSource::AoEventoDoClipe);

    FecharDepoisDaSaida();
    LimparIgnicao();
    if (m_PortaDoPassageiro && m_PermitirEntradaPeloPassageiro) m_PortaDoPassageiro->object()->setActive(true);
    if (locomocao) {
        // He is taken off the car as a platform and gets his root motion back before Pousar sets
        // him down.
        locomocao->setPlatform(nullptr);
        locomocao->rootMotionMoves = locomocao->rootMotionTurns = true;
        Pousar(terminou);
    }
    // An exit cut short would teach too small a duration.
    if (const float levou = Time::now() - m_Saida.inicio; terminou && m_Saida.inicio >= 0 && DuracaoPlausivel(levou))
        m_Saida.duracao = levou;
    // The notice is cleared only if this car raised it, and the flag drops in the same step.
    if (std::exchange(m_Saida.gritouBloqueado, false)) KelsaTrabalhos::AvisoDeAcao::Limpar();

    m_Saida.armada = m_Saida.peloPassageiro = false;
    m_Saida.inicio = -1;
    m_Saida.alvo = nullptr;
    // GirarOVolante stops with the ride, so the rim would otherwise stay turned.
    if (m_Volante && m_VolanteNoRepouso) m_Volante->setLocalRotation(*m_VolanteNoRepouso);
    // Kept until here because the steps above still work on him.
    m_Piloto = nullptr;
    SoltarCarro();
    if (m_UsarCameraDoCarro) TrocarParaCameraDoPersonagem();
    KelsaUI::ConfiguracoesGraficas::Reaplicar(false);
}

} // namespace KelsaCarIntegration
