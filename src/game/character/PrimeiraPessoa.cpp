/*
 * Decides when the player sees through the character's eyes, on foot, on horseback and on a
 * motorbike, and keeps the camera, the hidden bones and a screen button in line with it. s_Ligada
 * holds the wish: on foot it is copied from the camera, and through rides and suspensions it
 * stands by itself. The ability events only record what happened; onLateUpdate acts on it,
 * settling the suspension, the perspective, the view on foot and the bike's view before it hides
 * any bones. Alternar and AposTeleporte reach the one instance through s_Instancia and do nothing
 * without it.
 */
#include "game/character/PrimeiraPessoa.h"

#include "engine/input/Keyboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/cameras/CamerasDaMoto.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/phone/photo/SelfieDoCelular.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/police/PoseDeRendicao.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/workshop/Vadarez.h"

namespace KelsaPersonagem {
namespace {

using namespace onfoot;
using KelsaBikeIntegration::LqmBikeDriveSource;
using ZavivuvAzuv::CameraDaViatura;
using ZavivuvAzuv::Captura;

// In seconds.
constexpr float k_BuscaDoGerente = 2;
constexpr float k_AssentarAposMover = 0.6f;
constexpr float k_JanelaDoTeleporte = 3;

// Cosine of about 8 degrees, the lean beyond which he no longer counts as upright.
constexpr float k_CossenoDePe = 0.99f;
constexpr Vec2 k_TelaDeReferencia{1920, 1080};

Static<Ref<PrimeiraPessoa>> s_Instancia;
// The wish, which can differ from the camera's real state during a ride or a suspension.
Static<bool> s_Ligada;

bool NaEscada() {
    return bool(KelsaEletricista::EscadaDriveSource::Ativa());
}

bool SendoPresoAVista() {
    // The arrest stops counting here once NoPreto holds, whereas CameraDeFora goes by Prendendo
    // alone.
    return Captura::Prendendo() && !Captura::NoPreto();
}

bool Rendido(const CharacterCamera* camera) {
    if (!camera || !camera->character()) return false;
    const auto pose = camera->character()->get<ZavivuvAzuv::PoseDeRendicao>();
    return pose && pose->Ativa();
}

bool CelularAberto() {
    const auto celular = KelsaCelular::Celular::Instancia();
    return celular && celular->Ligado();
}

/// Grows the button until it is about 1.1 cm tall.
float FatorDoBotao() {
    // A reported dpi of 20 or less counts as unknown and becomes 160. On a 1920x1080 window 160
    // dpi gives a factor of about 1.57, and 400 dpi would give 3.9 and is held at 2.6.
    const float dpi = Device::current().facts.dpi > 20 ? Device::current().facts.dpi : 160;
    const Vec2 proporcao = Window::size() / k_TelaDeReferencia;
    return math::clamp(dpi / 2.54f * 1.1f / (44 * std::sqrt(proporcao.x * proporcao.y)), 1, 2.6f);
}

} // namespace

void PrimeiraPessoa::Reiniciar() {
    s_Instancia = nullptr;
    s_Ligada = false;
}

void PrimeiraPessoa::NoBoot() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Primeira pessoa (sistema)", NoBoot);
}

bool PrimeiraPessoa::Ligada() {
    return s_Ligada;
}

bool PrimeiraPessoa::NaMotoAgora() {
    return s_Instancia && s_Instancia->m_VistaNaMoto.Ativa();
}

bool PrimeiraPessoa::Suspensa() {
    return s_Instancia && s_Instancia->m_Suspensa;
}

bool PrimeiraPessoa::CameraDeFora() {
    return KelsaVadarez::Vadarez::Aberta() || KelsaCelular::CameraDrone::Aberta() ||
           KelsaMissaoMotoca::CenaDaMissao::CameraNaTela() || CameraDaViatura::Ativa() || Captura::Prendendo() ||
           KelsaDrone::ControleDoDrone::Atual() || KelsaJet::PilotoDoJet::Pilotando() ||
           KelsaEconomia::CenaDaMansao::Rodando() || KelsaGuincho::CameraDaApreensao::Ativa() ||
           KelsaBloqueador::CloseDoBloqueador::Ativo() || KelsaXJ6::CloseDoT::Ativo();
}

bool PrimeiraPessoa::VendoOCorpoDeFora() {
    // The selfie counts only here. It shows the body whole, but it does not stop
    // AlgumaPrimeiraPessoaNaTela from reporting a first-person view.
    return KelsaCelular::SelfieDoCelular::Ativa() || CameraDeFora();
}

void PrimeiraPessoa::Alternar() {
    PrimeiraPessoa* const sistema = s_Instancia.get();
    if (!sistema) return;
    // On a bike or during a suspension only the wish changes, and the next onLateUpdate carries it
    // out. Otherwise the camera is switched, and onUpdate copies the wish from it.
    if (sistema->m_Moto || sistema->m_Suspensa)
        s_Ligada = !s_Ligada;
    else if (sistema->CameraNoComando())
        sistema->m_Camera->setFirstPerson(!sistema->m_Camera->isFirstPerson());
}

void PrimeiraPessoa::AposTeleporte(bool estavaLigada) {
    PrimeiraPessoa* const sistema = s_Instancia.get();
    if (!sistema) return;
    // Starts both the settling time before a new measurement and the window in which AtualizarAPe
    // may snap the camera.
    sistema->m_QuandoTeleportou = Time::now();
    sistema->m_APe.EsquecerMedida();
    // In a vehicle the view and the wish are left as they are.
    if (sistema->NumVeiculo()) return;
    sistema->SairDaMoto();
    s_Ligada = estavaLigada;
    if (sistema->m_Camera) sistema->m_Camera->setFirstPerson(estavaLigada);
    sistema->EncaixarCamera();
}

void PrimeiraPessoa::onCreate() {
    Scenes::loaded.add(this, [this](Scene, LoadMode modo) {
        // Dropped on an additive load too, so that GarantirCamera looks for the camera afresh.
        m_Camera = nullptr;
        // A ride that ended with the old scene's character must not set the new one's perspective.
        if (modo == LoadMode::Replace) m_DriveComecou = m_DriveTerminou = false;
    });
}

void PrimeiraPessoa::onDestroy() {
    SairDaMoto();
    m_VistaNaMoto.Liberar();
    // The character can outlive this object and would otherwise keep its bones hidden.
    m_Ossos.RestaurarTudo();
    SoltarEventos();
}

void PrimeiraPessoa::onUpdate() {
    GarantirCamera();
    // On foot the wish follows the real perspective.
    if (CameraNoComando() && !m_DriveComecou && !m_DriveTerminou && !m_Suspensa) s_Ligada = m_Camera->isFirstPerson();
    // A pilot's keys steer the drone: the view and the body stay as they were until it lands.
    if (Keyboard::pressed(Key::V) && !CelularAberto() && !KelsaDrone::ControleDoDrone::Atual()) AoApertarV();
    AtualizarBotao();
}

void PrimeiraPessoa::onLateUpdate() {
    // The order counts. ManterPerspectiva compares this frame's suspension with the last one's,
    // which AtualizarSuspensao has just stored, and AplicarOcultacao needs the head from
    // AtualizarAPe and the view that AtualizarNaMoto left.
    AtualizarModoDePrimeiraPessoa();
    AtualizarSuspensao();
    ManterPerspectiva();
    AtualizarAPe();
    AtualizarNaMoto();
    AplicarOcultacao();
}

void PrimeiraPessoa::GarantirCamera() {
    // A camera that still has a character is kept; one that has lost it is replaced only when
    // another with a character is found.
    if (m_Camera && m_Camera->character()) return;
    const Ref<CharacterCamera> camera = CharacterCamera::following(JogadorAtivo::Objeto());
    if (!camera || !camera->character()) return;
    m_Camera = camera;
    camera->firstPersonView = CameraView::FirstPerson;
    OlhosAPe::LimitarOlharNoCavalo(*camera);
    AssinarEventos(camera->character());
}

void PrimeiraPessoa::AssinarEventos(Ref<CharacterMotor> personagem) {
    // The same character must not be subscribed to twice.
    if (personagem == m_LocomocaoDosEventos) return;
    SoltarEventos();
    m_LocomocaoDosEventos = personagem;
    personagem->abilityActiveChanged.add(this, &PrimeiraPessoa::AoMudarAbility);
}

void PrimeiraPessoa::SoltarEventos() {
    if (m_LocomocaoDosEventos)
        m_LocomocaoDosEventos->abilityActiveChanged.remove(this, &PrimeiraPessoa::AoMudarAbility);
    m_LocomocaoDosEventos = nullptr;
    // The character let go can no longer report the end of a ride, so the flags are cleared by
    // hand.
    m_NoCavalo = m_DriveAtiva = false;
}

void PrimeiraPessoa::AoMudarAbility(Ref<Ability> ability, bool ativa) {
    if (ability.as<RideAbility>()) m_NoCavalo = ativa;
    const Ref<DriveAbility> drive = ability.as<DriveAbility>();
    if (!drive) return;

    const Ref<LqmBikeDriveSource> moto = drive->source().as<LqmBikeDriveSource>();
    m_DriveAtiva = ativa;
    // False once the ride has ended, even if it was on a bike. m_UltimaMoto stays set, because
    // PoseNeutraParaMedir watches that bike's pose fade out.
    m_DriveDeMoto = ativa && moto;
    if (moto) m_UltimaMoto = moto;
    if (ativa) {
        m_DriveComecou = true;
        return;
    }
    m_DriveTerminou = true;
    m_QuandoADriveTerminou = Time::now();
    // What was measured before the ride is given up, to be taken again once the pose has settled.
    m_APe.EsquecerMedida();
}

bool PrimeiraPessoa::NoCavalo() const {
    // The flag follows the events; the direct question covers a character who was already riding
    // when they were subscribed.
    return m_NoCavalo || (m_LocomocaoDosEventos && m_LocomocaoDosEventos->isActive<RideAbility>());
}

bool PrimeiraPessoa::NumVeiculo() const {
    // The ladder also runs as a drive, but on it the character's own camera stays in command.
    return m_DriveAtiva && !NaEscada();
}

bool PrimeiraPessoa::CameraNoComando() const {
    return m_Camera && m_Camera->enabled() && !NumVeiculo();
}

bool PrimeiraPessoa::AlgumaPrimeiraPessoaNaTela() const {
    return !CameraDeFora() && (m_VistaNaMoto.Ativa() || (m_Camera && m_Camera->isFirstPerson()));
}

Ref<Vekt_SceneManager> PrimeiraPessoa::GerenteDoVkt() {
    // While no manager is found, the scene is searched at most once every two seconds.
    if (!m_GerenteDoVkt && Time::unscaledNow() >= m_ProximoGerente) {
        m_ProximoGerente = Time::unscaledNow() + k_BuscaDoGerente;
        m_GerenteDoVkt = Find::first<Vekt_SceneManager>();
    }
    return m_GerenteDoVkt;
}

bool PrimeiraPessoa::NumCarro() {
    // The call refreshes m_GerenteDoVkt, so the member can be read right after it. A true result
    // also tells AoApertarV that the pointer is set.
    return GerenteDoVkt() && m_GerenteDoVkt->activePlayerVehicle;
}

void PrimeiraPessoa::AoApertarV() {
    // The key goes to the first that takes it: the police car's camera, the car's cameras, the
    // bike's own cameras, and last the switch of perspective. On a bike that switch comes only
    // when ProximaDaMotoAtiva returns false.
    const bool numCarro = !m_Moto && !CameraNoComando() && NumCarro();
    if (CameraDaViatura::Trocar()) return;
    if (numCarro) return m_GerenteDoVkt->ChangeCamera();
    const bool alterna = m_Moto ? !KelsaBikeIntegration::CamerasDaMoto::ProximaDaMotoAtiva() : CameraNoComando();
    if (alterna) Alternar();
}

// Gives the reason to suspend first person, or null. The texts are literals, so
// m_MotivoDaSuspensao may keep the pointer.
const char* PrimeiraPessoa::MotivoParaSuspender() const {
    // Comes first: on the ladder none of the reasons below applies.
    if (NaEscada()) return nullptr;
    // A bike is no reason to suspend, since it has a first-person view of its own.
    if (m_DriveAtiva && !m_DriveDeMoto) return "dentro de um veiculo (a camera e dele)";
    if (KelsaVadarez::Vadarez::Aberta() && !m_DriveAtiva) return "vadarez aberta (camera de fora)";
    if (KelsaJet::PilotoDoJet::Pilotando()) return "no jet ski (a camera e dele)";
    if (KelsaMissaoMotoca::CenaDaMissao::CameraNaTela()) return "cena da missao (camera de fora)";
    if (SendoPresoAVista()) return "prisao em andamento";
    return Rendido(m_Camera) ? "pose de rendicao" : nullptr;
}

void PrimeiraPessoa::AtualizarSuspensao() {
    // Last frame's value, which lets ManterPerspectiva act once more on the frame in which the
    // suspension ends.
    m_EstavaSuspensa = m_Suspensa;
    if (const char* motivo = MotivoParaSuspender()) {
        m_MotivoDaSuspensao = motivo;
        m_Suspensa = true;
        m_QuietoDesde = -1;
        return;
    }
    if (!m_Suspensa) return;
    // A reason suspends at once, but the return waits for a quiet spell. With a wait of 0.5 s and
    // the last reason gone at 10.0, it ends at 10.5; a new reason at 10.3 starts the count over.
    if (m_QuietoDesde < 0) m_QuietoDesde = Time::now();
    if (Time::now() - m_QuietoDesde < AjusteDaPrimeiraPessoa::Atual().voltarAPrimeiraPessoaEm) return;
    m_MotivoDaSuspensao = nullptr;
    m_Suspensa = false;
    m_QuietoDesde = -1;
}

void PrimeiraPessoa::AtualizarModoDePrimeiraPessoa() {
    if (!CameraNoComando()) return;
    m_Camera->firstPersonView = NoCavalo() ? CameraView::FreeLook : CameraView::FirstPerson;
    // Only a camera already in first person is moved to the new view, so that mounting a horse
    // leaves third person alone.
    if (m_Camera->isFirstPerson()) m_Camera->setView(m_Camera->firstPersonView);
}

void PrimeiraPessoa::ManterPerspectiva() {
    // The exchange stands first so that the flag is used up even when the start was on the ladder
    // and does not count.
    const bool comecou = std::exchange(m_DriveComecou, false) && (m_DriveDeMoto || !NaEscada());
    if (!m_Camera) return;
    // Read after the camera check: without a camera the end of a ride stays pending until there is
    // one.
    const bool terminou = std::exchange(m_DriveTerminou, false);
    // On an ordinary frame on foot nothing is imposed, which leaves the camera free to set the
    // wish.
    if (comecou || terminou || m_Suspensa || m_EstavaSuspensa || NumVeiculo()) TrocarPerspectiva(PrimeiraPessoaAgora());
}

void PrimeiraPessoa::TrocarPerspectiva(bool primeiraPessoa) {
    // With no change there must be no snap, as this runs on each frame of a ride.
    if (m_Camera->isFirstPerson() == primeiraPessoa) return;
    m_Camera->setFirstPerson(primeiraPessoa);
    EncaixarCamera();
}

void PrimeiraPessoa::EncaixarCamera() {
    // While it is switched off a vehicle's camera has the picture, and a snap would flash over it.
    if (m_Camera && m_Camera->enabled()) m_Camera->snap();
}

// Names what keeps the pose from being neutral, or gives null when the head can be measured.
const char* PrimeiraPessoa::PoseNeutraParaMedir() const {
    if (NumVeiculo()) return "Drive ativa";
    if (m_UltimaMoto && m_UltimaMoto->PesoDoPiloto() > 0.001f) return "pose da moto ainda desvanecendo";
    // The later of the two moments counts: a ride that ended at 20.0 and a teleport at 20.3 hold
    // the measurement back until 20.9.
    if (Time::now() - math::max(m_QuandoADriveTerminou, m_QuandoTeleportou) < k_AssentarAposMover)
        return "acabou de descer ou de ser teleportado";
    if (SendoPresoAVista()) return "prisao em andamento";
    if (Rendido(m_Camera)) return "pose de rendicao";
    if (m_Camera->character()->transform()->up().y < k_CossenoDePe) return "personagem inclinado";

    const CharacterMotor* const locomocao = m_LocomocaoDosEventos;
    if (!locomocao) return nullptr;
    if (locomocao->isActive<MoveTowardsAbility>()) return "caminhando ate um veiculo";
    if (locomocao->up().y < k_CossenoDePe) return "gravidade do personagem inclinada";
    // On foot he must stand on the ground, except on the ladder. On a horse the ground is not
    // asked about; he only has to be seated.
    if (!NoCavalo()) return NaEscada() || locomocao->isGrounded() ? nullptr : "no ar";
    const Ref<RideAbility> montaria = locomocao->ability<RideAbility>();
    return montaria && montaria->isActive() && montaria->stage() != RideStage::Seated ? "subindo ou descendo do cavalo"
                                                                                      : nullptr;
}

void PrimeiraPessoa::AtualizarAPe() {
    if (!m_APe.AcharCabeca(m_Camera)) return;
    const bool noCavalo = NoCavalo();
    // The pose is examined only when a measurement is due.
    const bool mediu = m_APe.PrecisaMedir(noCavalo) && m_APe.Medir(noCavalo, PoseNeutraParaMedir());
    // The settling time puts the first measurement at least 0.6 s after a teleport. One that comes
    // within 3 s and while NoPreto holds snaps the camera to the new eye position.
    if (mediu && Time::now() - m_QuandoTeleportou < k_JanelaDoTeleporte && Captura::NoPreto()) EncaixarCamera();
    m_APe.Acompanhar(noCavalo);
}

void PrimeiraPessoa::AtualizarNaMoto() {
    if (const Ref<LqmBikeDriveSource> montada = LqmBikeDriveSource::Montada(); montada != m_Moto) {
        // The view is left while m_Moto still names the old bike. This also covers getting off,
        // when `montada` is null.
        SairDaMoto();
        m_Moto = montada;
    }
    // Tested on each frame, so the view comes back by itself once the bike is no longer down and
    // its camera is in use.
    if (!m_Moto || !PrimeiraPessoaAgora() || !m_Moto->CameraNaMoto() || m_Moto->Caida()) return SairDaMoto();
    if (!m_VistaNaMoto.Ativa()) m_VistaNaMoto.EntrarNaMoto(m_Moto);
    // Asked again because entering may not have made the view active. A failed placement ends the
    // view, and the next frame tries anew.
    if (m_VistaNaMoto.Ativa() && !m_VistaNaMoto.PosicionarNaMoto(VendoOCorpoDeFora())) SairDaMoto();
}

void PrimeiraPessoa::SairDaMoto() {
    // Lets callers ask for the exit on each frame without testing for a view first.
    if (!m_VistaNaMoto.Ativa()) return;
    if (s_Ligada) EncaixarCamera();
    m_VistaNaMoto.Sair();
}

void PrimeiraPessoa::AplicarOcultacao() {
    const bool deFora = VendoOCorpoDeFora();
    bool esconderCabeca = m_APe.EsconderCabeca();
    if (!AlgumaPrimeiraPessoaNaTela()) {
        // The head is shown in both cases, but the warning is kept for when no outside view
        // explains the change.
        if (std::exchange(esconderCabeca, false) && !deFora)
            Log::warning("[PrimeiraPessoa] a cabeca ia ficar escondida em terceira pessoa; mostrando o corpo inteiro.");
        m_VistaNaMoto.DesfazerCorte();
    }
    // Both requests are renewed on each frame, false ones included, before Aplicar acts on them.
    m_Ossos.Pedir(m_APe.Cabeca(), esconderCabeca && !deFora);
    m_Ossos.Pedir(m_VistaNaMoto.Escondido(), AjusteDaPrimeiraPessoa::Atual().esconderPescocoECabeca && !deFora);
    m_Ossos.Aplicar();
}

void PrimeiraPessoa::AtualizarBotao() {
    const bool aparece = !m_Moto && !NumCarro() && m_Camera && !NaEscada() && !KelsaJet::PilotoDoJet::Pilotando();
    // Built when first needed; from then on it is only switched on and off.
    if (aparece && !m_Botao) CriarBotao();
    if (!m_Botao) return;
    m_Botao->setActive(aparece);
    // It names the view that a tap switches to.
    if (m_Rotulo) m_Rotulo->setText(s_Ligada ? "3ª PESSOA" : "1ª PESSOA");
}

void PrimeiraPessoa::CriarBotao() {
    const Ref<Canvas> tela =
        ui::overlay("Canvas do botao de primeira pessoa", 65, CanvasScaling::blend(k_TelaDeReferencia), this);
    const float fator = FatorDoBotao();
    // The offset includes the button's own height: a factor of 1 puts it at -222, and 2.6, with a
    // height of 156, at -318.
    const auto lugar = engine::Placement::at(anchor::kTopRight, {-24, -150 - 60 * fator - 12}, Vec2(150, 60) * fator);
    const Ref<Picture> fundo =
        ui::panel(KelsaUI::AreaSegura::Criar(tela), "Botao PRIMEIRA PESSOA", lugar, {0.06f, 0.06f, 0.08f, 0.75f});
    ui::makeButton(fundo, [] {
        Pointers::select(nullptr);
        // While that camera is active CameraDeFora holds and no first-person view counts as shown,
        // so it is left before the switch.
        CameraDaViatura::Sair("botao de primeira pessoa", false);
        Alternar();
    });
    m_Rotulo = ui::label(fundo, "Rotulo", engine::Placement::fill(), "", 22 * fator);
    m_Botao = fundo->object();
    KelsaHud::HudNq2::VestirAgora(fundo->transform());
}

} // namespace KelsaPersonagem
