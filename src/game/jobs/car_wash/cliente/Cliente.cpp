/*
 * Takes a customer through the whole visit as a state machine. Criar builds vehicle and rider,
 * then Quadro calls the method of the current phase once a frame: mount, drive in, stop, get off,
 * wait, go to the player, come back, mount and drive away. Mudar sets the phase and restarts the
 * clock that NaFaseHa reads, on which the time limits rest. EhCarro splits most steps in two: a
 * car uses m_Carro, m_Corpo and m_Motorista, a bike m_Moto and m_P. The job steps in through
 * IrPagar, IrEmbora and EstacionarNaHora, and Sumir ends it all.
 */
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/VeiculoDoCliente.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>

namespace KelsaLavaRapido {

using KelsaAutoEscola::CortinaDaAula;
using KelsaBlitz::MoldesDaBlitz;
using KelsaBlitz::PolicialDaBlitz;
using KelsaGuincho::PilotoDoGuincho;
using KelsaPersonagem::JogadorAtivo;
using KelsaUber::ElencoDePassageiros;
using KelsaUber::PassageiroDeMoto;

namespace {

// The player's body and the rider's need this much room between them as he gets off.
constexpr float k_FolgaDoJogador = 0.6f;
// Where the leg starts to swing out, from the bike's middle.
constexpr float k_SaiDoBanco = 0.25f;
// A player further above or below the side point than this does not block the way.
constexpr float k_AlturaDoCaminho = 1.5f;

/// Both brakes on, the engine off and the car handed back from the customer's driving.
void Parar(Vekt_CarController& carro) {
    if (const Ref<Vekt_Input> input = carro.Inputs()) {
        Vekt_Inputs parado;
        parado.brakeInput = 1;
        parado.handbrakeInput = 1;
        input->OverrideInputs(parado);
    }
    carro.KillEngine();
    carro.externalControl = false;
}

} // namespace

const char* ClienteDoLavaRapido::NomeDaFase(Fase f) {
    switch (f) {
    case Fase::Subindo: return "Subindo";
    case Fase::Chegando: return "Chegando";
    case Fase::Parando: return "Parando";
    case Fase::Descendo: return "Descendo";
    case Fase::IndoEsperar: return "IndoEsperar";
    case Fase::Esperando: return "Esperando";
    case Fase::IndoAoJogador: return "IndoAoJogador";
    case Fase::NoJogador: return "NoJogador";
    case Fase::VoltandoAoVeiculo: return "VoltandoAoVeiculo";
    case Fase::Montando: return "Montando";
    case Fase::Saindo: return "Saindo";
    case Fase::Foi: return "Foi";
    case Fase::Falhou: return "Falhou";
    }
    // Reached by a value outside the cases above, so a new phase needs its own case to be named in
    // logs.
    return "?";
}

// Shared helpers

bool ClienteDoLavaRapido::Visivel(Vec3 p) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return false;
    // Tests a point 0.8 above `p`, with a margin of a tenth of the screen on each side and a reach
    // of 200. Walls are not considered: a vehicle behind a building still counts as visible.
    // Without a camera nothing does.
    const Vec3 v = camera->worldToViewport(p + Vec3::up() * 0.8f);
    return v.z > 0 && v.z < 200 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

float ClienteDoLavaRapido::Rumo(Vec3 d) {
    // A direction with almost no horizontal length has no heading and gives 0.
    if (d.x * d.x + d.z * d.z <= 0.000001f) return 0;
    // Degrees from +z towards +x, in 0 to 360: (1, 0, 0) gives 90 and (-1, 0, 0) gives 270.
    return math::repeat(std::atan2(d.x, d.z) * math::kRadToDeg, 360);
}

float ClienteDoLavaRapido::Chao(Vec3 p, float reserva) {
    // The ray starts 1.5 above `p` and is 4 long, so it finds ground down to 2.5 below.
    const int n =
        Physics::raycastAll(p + Vec3::up() * 1.5f, Vec3::down(), m_Toques, 4, Physics::kDefaultMask, Triggers::Ignore);
    float melhor = reserva, perto = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[size_t(i)];
        // Colliders with a body, such as vehicles, are not ground.
        if (!h.collider || h.collider->body()) continue;
        // The nearest hit is searched for, so the order of the hits does not matter; with none
        // left the result is `reserva`.
        if (h.distance < perto) {
            perto = h.distance;
            melhor = h.point.y;
        }
    }
    return melhor;
}

Ref<Transform> ClienteDoLavaRapido::Nav() const {
    // Prefers the driving component's transform to the vehicle's root. Null once the vehicle is
    // gone, so most callers bring a fallback.
    if (m_Carro) return m_Carro->transform();
    if (m_Moto) return m_Moto->transform();
    return Veiculo ? Veiculo->transform() : nullptr;
}

Vec3 ClienteDoLavaRapido::Frente() const {
    // A bike's heading comes from its own Rumo, which keeps its lean out of the direction.
    if (!EhCarro && m_Moto) return Quat::angleAxis(m_Moto->Rumo(), Vec3::up()) * Vec3::forward();
    const Ref<Transform> nav = Nav();
    if (!nav) return Vec3::forward();
    const Vec3 f = nav->forward().flat();
    // A nose pointing nearly straight up leaves no flat direction, hence the fixed one.
    return f.lengthSquared() <= 0.0001f ? Vec3::forward() : f.normalized();
}

float ClienteDoLavaRapido::EscalaDoJogador() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Animator> anim = jogador ? JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
    if (!anim) return 1;
    const float s = std::abs(anim->transform()->worldScale().y);
    // A scale outside 0.3 to 3 is taken as unusable and replaced by 1.
    return s > 0.3f && s < 3 ? s : 1;
}

float ClienteDoLavaRapido::NaFaseHa() const {
    return Time::now() - m_FaseDesde;
}

std::string ClienteDoLavaRapido::Nome() const {
    return ElencoDePassageiros::NomeNoTexto(Skin);
}

Ref<Transform> ClienteDoLavaRapido::Corpo() const {
    // A car's customer is moved by the holder object; the visible body hangs below it at a zero
    // local pose.
    if (EhCarro) return m_Segurador ? m_Segurador->transform() : nullptr;
    return m_P ? m_P->transform() : nullptr;
}

void ClienteDoLavaRapido::Mudar(Fase f) {
    Atual = f;
    m_FaseDesde = Time::now();
    // Both driving phases also open a window of 4 s in m_PartidaAte.
    if (f == Fase::Saindo || f == Fase::Chegando) m_PartidaAte = Time::now() + 4;
}

// Creation

Ref<ClienteDoLavaRapido>
ClienteDoLavaRapido::Criar(Ref<SceneObject> molde, const std::string& modelo, bool carro, const std::string& skin,
                           Vec3 nascer, float rumo, const std::vector<Vec3>& chegada, Vec3 vaga, float rumoDaVaga,
                           Vec3 espera, float rumoDaEspera, const std::vector<Vec3>& saidaDoLote,
                           const std::vector<Vec3>& saidaDeRe, Vec3 saidaLonge, float sujeira, std::string& motivo) {
    // Cleared first, so that whatever it holds after a null result belongs to this call.
    motivo.clear();
    if (!molde) {
        motivo = "o " + modelo + " nao tem modelo de veiculo";
        return nullptr;
    }
    const Ref<SceneObject> go = SceneObject::create("Cliente do lava-rapido (" + skin + ", " + modelo + ")");
    const Ref<ClienteDoLavaRapido> c = go->add<ClienteDoLavaRapido>();
    c->EhCarro = carro;
    c->Skin = skin;
    c->Modelo = modelo;
    c->m_Vaga = vaga;
    c->m_RumoDaVaga = rumoDaVaga;
    c->m_Espera = espera;
    c->m_RumoDaEspera = rumoDaEspera;
    c->m_SaidaDoLote = saidaDoLote;
    c->m_SaidaDeRe = saidaDeRe;
    c->m_SaidaLonge = saidaLonge;
    c->m_Rota.insert(c->m_Rota.end(), chegada.begin(), chegada.end());
    const bool nasceu =
        carro ? c->NascerDeCarro(molde, nascer, rumo, motivo) : c->NascerDeMoto(molde, nascer, rumo, motivo);
    if (!nasceu) {
        // A failure halfway leaves some parts made; Sumir releases those that exist.
        c->Sumir();
        return nullptr;
    }
    // Kept for Sujar, which puts the dirt on when the drive begins or when the vehicle is parked
    // at once.
    c->m_SujeiraInicial = sujeira;
    c->m_FaseDesde = Time::now();
    Log::info("[LavaRapido] cliente {} vindo de {} ({}) de ({:.0f}, {:.0f}, {:.0f}), rota de {} pontos.", skin, modelo,
              carro ? "carro" : "moto", nascer.x, nascer.y, nascer.z, chegada.size());
    return c;
}

bool ClienteDoLavaRapido::NascerDeMoto(Ref<SceneObject> molde, Vec3 nascer, float rumo, std::string& motivo) {
    const Quat giro = Quat::angleAxis(rumo, Vec3::up());
    Veiculo = clone(molde, nascer + Vec3::up() * 0.4f, giro);
    Veiculo->setName("Moto do cliente (" + Modelo + ")");
    std::vector<Ref<KelsaVadarez::PecasDaMoto>> pecas;
    Veiculo->getAllInChildren<KelsaVadarez::PecasDaMoto>(pecas, Inactive::Include);
    for (const auto& p : pecas) p->SemCustomizacao = true;
    // With the marker on the root, VeiculoDoCliente::Bloqueia holds for each object below it.
    Veiculo->add<VeiculoDoCliente>();
    m_Moto = Veiculo->getInChildren<KelsaBikeIntegration::LqmBikeDriveSource>(Inactive::Include);
    if (!m_Moto) {
        motivo = Modelo + " sem a ponte da Lqm";
        return false;
    }
    m_Moto->SetRecuperarMotoPerdida(false);
    m_Moto->RecolocarEmPe(nascer, rumo);
    m_MotorDaMoto = Veiculo->getInChildren<KelsaBikeIntegration::LqmBikeEngineSound>(Inactive::Include);

    const Vec3 esquerda = giro * Vec3::left();
    m_P = PassageiroDeMoto::Criar(Skin, nascer + esquerda * 0.9f, rumo);
    if (!m_P) {
        motivo = "a skin " + Skin + " nao virou corpo";
        return false;
    }
    m_P->object()->setName("Cliente (" + Skin + ")");
    // The helmet is handled by the phases here: off in FaseDescendo, on again in Voltando.
    m_P->CapaceteAutomatico = false;
    m_P->CapaceteNaHora(true);
    Vec3 lugar;
    float rumoDeSubir = 0;
    m_LadoDeMontar = m_P->PontoDeSubirNoPiloto(m_Moto, -1, lugar, rumoDeSubir);
    // Put at the mounting point before PilotarA, so there is no walk to the bike at the start.
    m_P->Teleportar(lugar, rumoDeSubir);
    if (!m_P->PilotarA(m_Moto, m_LadoDeMontar)) {
        motivo = "nao subiu na " + Modelo;
        return false;
    }
    Gesto = GestoDoCliente::De(m_P->Animador());
    // Needs Veiculo and m_Moto in place, since it measures from Nav along Frente.
    MedirOCentro();
    return true;
}

bool ClienteDoLavaRapido::NascerDeCarro(Ref<SceneObject> molde, Vec3 nascer, float rumo, std::string& motivo) {
    const Quat giro = Quat::angleAxis(rumo, Vec3::up());
    Veiculo = clone(molde, nascer + Vec3::up() * 0.3f, giro);
    Veiculo->setName("Carro do cliente (" + Modelo + ")");
    Veiculo->add<VeiculoDoCliente>();
    m_Ponte = Veiculo->getInChildren<KelsaCarIntegration::VektDriveSource>(Inactive::Include);
    m_Carro = Veiculo->getInChildren<Vekt_CarController>(Inactive::Include);
    if (!m_Ponte || !m_Carro) {
        motivo = Modelo + " sem Vekt/ponte";
        return false;
    }
    const Ref<SceneObject> corpo = ElencoDePassageiros::CriarCorpo(Skin);
    if (!corpo) {
        motivo = "a skin " + Skin + " nao virou corpo";
        return false;
    }
    m_Segurador = SceneObject::create("Cliente (" + Skin + ")");
    m_Segurador->transform()->setPosition(nascer);
    m_Segurador->transform()->setRotation(giro);
    // Parented with a zero local pose, so moving the holder is enough to move the body.
    corpo->transform()->setParent(m_Segurador->transform(), Keep::Local);
    corpo->transform()->setLocalPosition({});
    corpo->transform()->setLocalRotation(Quat::identity());
    corpo->transform()->setLocalScale(Vec3::one() * EscalaDoJogador());
    corpo->setActive(true);

    m_Corpo = m_Segurador->add<PolicialDaBlitz>();
    m_Moldes = std::make_shared<MoldesDaBlitz>(object());
    m_Moldes->GarantirClipes();
    // Iniciar gets a bare pointer, so m_Moldes has to be kept with the body; Liberar drops it
    // after the holder.
    m_Corpo->Iniciar(m_Moldes.get(), PolicialDaBlitz::Papel::Vigia, nascer, rumo);
    const Ref<Animator> anim = m_Corpo->Animador();
    if (!anim) {
        motivo = "o corpo da skin " + Skin + " nao tem animador humanoide";
        return false;
    }
    if (!anim->object()->get<KelsaUber::ReceptorDoPassageiro>()) anim->object()->add<KelsaUber::ReceptorDoPassageiro>();
    m_Corpo->IgnorarNoCaminho = m_Carro->object();
    m_Corpo->DesviarDeVeiculos = true;

    std::string porque;
    m_Motorista = PilotoDoGuincho::CriarNoCarro(m_Corpo, m_Ponte, JogadorAtivo::Objeto(), porque);
    if (!m_Motorista) {
        motivo = "o motorista nao entra no " + Modelo + ": " + porque;
        return false;
    }
    m_Motorista->object()->setName("Motorista do cliente");
    Vec3 lugar;
    // The car is mounted at side -1 throughout, so the place must be asked for with the same side
    // as Montar below.
    m_Motorista->LugarDeMontar(-1, lugar);
    lugar.y = Chao(lugar, nascer.y);
    m_Corpo->PorEm(lugar, Rumo(m_Motorista->FrenteDeMontar()));
    m_Motorista->Montar(-1);
    Gesto = GestoDoCliente::De(anim);
    MedirOCentro();
    return true;
}

void ClienteDoLavaRapido::MedirOCentro() {
    m_CentroAFrente = 0;
    const Ref<Transform> nav = Nav();
    if (!Veiculo || !nav) return;
    std::vector<Ref<MeshRenderer>> renders;
    Veiculo->getAllInChildren<MeshRenderer>(renders);
    bool tem = false;
    Bounds caixa;
    for (const Ref<MeshRenderer>& r : renders) {
        // Hidden parts would shift the measured middle, so they are left out.
        if (!r->enabled() || !r->object()->activeInHierarchy()) continue;
        const Bounds b = r->bounds();
        // The first box is copied instead of merged, so the starting value of `caixa` takes no
        // part in the result.
        if (!tem)
            caixa = b;
        else
            caixa.encapsulate(b);
        tem = true;
    }
    // How far the middle of the visible vehicle lies ahead of its driving origin, negative when
    // behind; AlvoDaVaga takes it off again.
    if (tem) m_CentroAFrente = dot(caixa.center - nav->position(), Frente());
}

// Every frame

void ClienteDoLavaRapido::onUpdate() {
    int64_t b0 = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(b0);
    try {
        Quadro(Time::delta());
    } catch (...) {
        // Closes the measurement before the exception travels on, so Comecar and Parar stay
        // paired.
        CronometroDoLavaRapido::Parar(t0, b0);
        throw;
    }
    CronometroDoLavaRapido::Parar(t0, b0);
}

void ClienteDoLavaRapido::Quadro(float dt) {
    // The two end phases are exempt: they have nothing left to do with the vehicle.
    if (!Veiculo && Atual != Fase::Foi && Atual != Fase::Falhou) return Falhar("o veiculo sumiu");
    // Runs before the phase, so that IndoAoJogador already sees the current step.
    if (APe()) AndarPelosPassos();
    switch (Atual) {
    case Fase::Subindo: return FaseSubindo();
    case Fase::Chegando: return Conduzir(dt, true);
    case Fase::Parando: return FaseParando();
    case Fase::Descendo: return FaseDescendo();
    // Nothing to do per frame: the callback given in IrEsperar switches to Esperando.
    case Fase::IndoEsperar: return;
    case Fase::Esperando: return OlharParaOJogador();
    case Fase::IndoAoJogador: return IndoAoJogador();
    case Fase::NoJogador: OlharParaOJogador(); return SeguirOJogador();
    case Fase::VoltandoAoVeiculo: return Voltando();
    case Fase::Montando: return FaseMontando();
    // Sumindo comes last because it may destroy this customer.
    case Fase::Saindo: Conduzir(dt, false); return Sumindo();
    case Fase::Foi:
    case Fase::Falhou: return;
    }
}

void ClienteDoLavaRapido::OlharParaOJogador() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (EhCarro) {
        if (!m_Corpo) return;
        m_Corpo->Olhar = jogador;
        // While waiting, the driver follows the player with his eyes; he turns his whole body once
        // he stands before him.
        m_Corpo->VirarParaOAlvo = Atual == Fase::NoJogador;
    } else if (m_P) {
        m_P->Olhar = jogador ? jogador->transform() : nullptr;
    }
}

void ClienteDoLavaRapido::ComecarADirigir() {
    // The bridge stays off while the customer drives. PararDeDirigir switches it back on and,
    // through Parar, gives up the external control.
    m_Ponte->setEnabled(false);
    m_Carro->canControl = true;
    m_Carro->externalControl = true;
    m_Carro->StartEngine();
    m_Dirigindo = true;
}

void ClienteDoLavaRapido::Sujar() {
    // Reached from both FaseSubindo and EstacionarAgora; an existing dirt layer makes the second
    // call do nothing.
    if (!Veiculo || Veiculo->get<SujeiraDoVeiculo>()) return;
    if (!SujeiraDoVeiculo::Sujar(Veiculo, m_SujeiraInicial))
        Log::warning("[LavaRapido] o {} nao ficou sujo (sem pecas).", Modelo);
}

void ClienteDoLavaRapido::FaseSubindo() {
    if (EhCarro) {
        if (!m_Motorista) return Falhar("o motorista sumiu");
        if (m_Motorista->Atual() != PilotoDoGuincho::Estado::Montado) {
            if (NaFaseHa() > 9) Falhar("nao entrou no carro em 9 s");
            return;
        }
        // Below 0 means not yet seated. The engine starts 0.6 s after he sits, and the value goes
        // back to -1 because FaseMontando uses it for the same wait.
        if (m_SentouEm < 0) m_SentouEm = Time::now();
        if (Time::now() - m_SentouEm < 0.6f) return;
        m_SentouEm = -1;
        ComecarADirigir();
    } else {
        if (!m_P) return Falhar("o corpo sumiu subindo");
        if (!m_P->NoBancoDoPiloto()) {
            if (NaFaseHa() > 8) Falhar("nao sentou na moto em 8 s");
            return;
        }
        if (!m_Moto || !m_Moto->ComecarPilotoNpc()) return Falhar("a moto nao aceitou o piloto");
        if (m_MotorDaMoto) m_MotorDaMoto->LigarPeloParceiro();
    }
    Sujar();
    Mudar(Fase::Chegando);
    m_Trecho = 0;
}

void ClienteDoLavaRapido::FaseParando() {
    Comandar(0, 1, 0, true);
    // Whichever comes first, so a vehicle that keeps creeping does not hold the phase for more
    // than 3 s.
    if (Velocidade() <= 0.25f || NaFaseHa() > 3) {
        // A rider never steps off into the player: the other side, or he stays on, braking, until there is room.
        if (!EhCarro && !LadoLivreParaDescer()) return;
        PararDeDirigir();
        Desembarcar();
    }
}

void ClienteDoLavaRapido::PararDeDirigir() {
    if (EhCarro) {
        if (m_Carro) Parar(*m_Carro);
        if (m_Ponte) m_Ponte->setEnabled(true);
        m_Dirigindo = false;
    } else if (m_Moto) {
        m_Moto->PararPilotoNpc();
        if (m_MotorDaMoto) m_MotorDaMoto->Desligar(true);
    }
}

Vec3 ClienteDoLavaRapido::LadoDaMoto(int lado, float& rumo) {
    const Ref<Transform> nav = Nav();
    const Vec3 pos = nav ? nav->position() : Vec3();
    const float rumoDaMoto = m_Moto ? m_Moto->Rumo() : (Veiculo ? Veiculo->transform()->eulerAngles().y : 0);
    const Vec3 direita = Quat::angleAxis(rumoDaMoto, Vec3::up()) * Vec3::right();
    // Zero and above mean the right side, below zero the left, 0.85 from the bike's middle.
    Vec3 p = pos + direita * (lado >= 0 ? 0.85f : -0.85f);
    p.y = Chao(p, pos.y);
    // He faces away from the bike: at heading 300 the right side gives 390, wrapped to 30.
    rumo = math::repeat(rumoDaMoto + (lado >= 0 ? 90.0f : -90.0f), 360);
    return p;
}

bool ClienteDoLavaRapido::LadoLivreParaDescer() {
    float rumo = 0;
    // The side already chosen is tried first and kept if the player leaves it free.
    if (!JogadorNoCaminho(LadoDaMoto(m_LadoDeMontar, rumo))) return true;
    const int outro = m_LadoDeMontar >= 0 ? -1 : 1;
    if (JogadorNoCaminho(LadoDaMoto(outro, rumo))) return false;
    Log::info("[LavaRapido] {} desce do outro lado: o jogador esta no caminho.", Skin);
    // Kept for Desembarcar and for the later climb back on. When both sides are blocked the choice
    // stays, and FaseParando asks again on the next frame.
    m_LadoDeMontar = outro;
    return true;
}

// The leg swings over from the seat to the side point: the player blocks it anywhere along that way.
bool ClienteDoLavaRapido::JogadorNoCaminho(Vec3 lado) const {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Transform> nav = Nav();
    if (!jogador || !nav) return false;
    const Vec3 p = jogador->transform()->position();
    if (std::abs(p.y - lado.y) > k_AlturaDoCaminho) return false;
    const Vec3 centro = nav->position().flat();
    const Vec3 fora = lado.flat() - centro;
    const float comprido = fora.length();
    if (comprido < 0.001f) return false;
    const Vec3 rumo = fora / comprido;
    // Finds the point of the leg's way nearest to the player. One standing 1.3 out is held to
    // 0.85, leaving 0.45, and blocks; at 1.5 the gap is 0.65 and the way is free. The side point
    // lies 0.85 out, so the lower limit of the clamp stays below the upper one.
    const float ao = std::clamp(dot(p.flat() - centro, rumo), k_SaiDoBanco, comprido);
    return distance(p.flat(), centro + rumo * ao) < k_FolgaDoJogador;
}

void ClienteDoLavaRapido::Desembarcar() {
    // Reset before the descent is ordered, since its callback sets it.
    m_Desceu = false;
    Mudar(Fase::Descendo);
    if (!EhCarro) {
        if (!m_P) return;
        float rumo = 0;
        const Vec3 lugar = LadoDaMoto(m_LadoDeMontar, rumo);
        const Ref<ClienteDoLavaRapido> eu(this);
        m_P->DescerDaPilotagem(lugar, rumo, {this, [eu] {
                                                 if (eu) eu->m_Desceu = true;
                                             }});
    } else if (m_Motorista) {
        Vec3 lugar;
        m_Motorista->LugarDeMontar(-1, lugar);
        const Ref<Transform> nav = Nav();
        lugar.y = Chao(lugar, nav ? nav->position().y : lugar.y);
        // The mounting direction reversed, so he ends up with his back to the car.
        m_Motorista->Desmontar(lugar, Rumo(-m_Motorista->FrenteDeMontar()));
    }
}

void ClienteDoLavaRapido::IrEsperar() {
    Mudar(Fase::IndoEsperar);
    const Ref<ClienteDoLavaRapido> eu(this);
    Caminhar(m_Espera, m_RumoDaEspera, {this, [eu] {
                                            // The phase is checked because the job may have sent
                                            // him to the player meanwhile; a late arrival must not
                                            // pull him back to waiting.
                                            if (eu && eu->Atual == Fase::IndoEsperar) eu->Mudar(Fase::Esperando);
                                        }});
}

void ClienteDoLavaRapido::FaseDescendo() {
    if (EhCarro) {
        if (!m_Motorista || !m_Corpo) return Falhar("o motorista sumiu descendo");
        if (m_Motorista->Atual() != PilotoDoGuincho::Estado::Livre) {
            if (NaFaseHa() > 6) {
                m_Motorista->Encerrar();
                m_Motorista = nullptr;
            }
            return;
        }
        // A departure asked for during the arrival takes effect here, without the walk to the
        // waiting place.
        if (m_IrEmboraAoChegar) return VoltarAoVeiculo();
        return IrEsperar();
    }
    if (!m_P) return Falhar("o corpo sumiu descendo");
    if (!m_Desceu) {
        if (m_P->Atual() == PassageiroDeMoto::Modo::Pilotando) {
            if (NaFaseHa() > 4) {
                float rumo = 0;
                const Vec3 lugar = LadoDaMoto(m_LadoDeMontar, rumo);
                // After 4 s still in the saddle he is set down beside the bike without the
                // movement.
                m_P->SairDaPilotagemNaHora(lugar, rumo);
                m_Desceu = true;
            }
            return;
        }
        // No longer riding counts as down, even when the callback did not come.
        m_Desceu = true;
    }
    // A rider takes his helmet off once he stands.
    if (!m_PondoCapacete) {
        // Here the flag means that taking the helmet off has begun; it is cleared below because
        // Voltando uses it for putting the helmet on.
        m_PondoCapacete = true;
        if (m_P->ComCapacete()) {
            if (!m_P->TirarCapacete()) m_P->CapaceteNaHora(false);
            return;
        }
    }
    // Waits for the gesture, but not beyond 6 s from the start of the phase.
    if (m_P->MexendoNoCapacete() && NaFaseHa() < 6) return;
    m_PondoCapacete = false;
    if (m_IrEmboraAoChegar) return VoltarAoVeiculo();
    m_P->Pressa = 0;
    IrEsperar();
}

void ClienteDoLavaRapido::FaseMontando() {
    bool sentado = false;
    if (EhCarro) {
        if (m_Motorista && m_Motorista->Atual() == PilotoDoGuincho::Estado::Montado) {
            if (m_SentouEm < 0) m_SentouEm = Time::now();
            if (Time::now() - m_SentouEm >= 0.6f) {
                m_SentouEm = -1;
                ComecarADirigir();
                sentado = true;
            }
        }
    } else if (m_P && m_P->NoBancoDoPiloto()) {
        if (!m_Moto || !m_Moto->ComecarPilotoNpc()) return Falhar("a moto nao aceitou o piloto na saida");
        if (m_MotorDaMoto) m_MotorDaMoto->LigarPeloParceiro();
        sentado = true;
    }
    if (!sentado) {
        if (NaFaseHa() > 9) Falhar("nao montou para ir embora");
        return;
    }
    const Ref<Transform> nav = Nav();
    const Vec3 pos = nav ? nav->position() : Veiculo->transform()->position();
    m_Rota.clear();
    // The route starts where the vehicle stands, so the first leg has a beginning.
    m_Rota.push_back(pos);
    m_Tentativas = 0;
    // A car with reversing points gets those alone for now; the lot and street parts go into the
    // route of the other branch.
    if (EhCarro && !m_SaidaDeRe.empty()) {
        m_Rota.insert(m_Rota.end(), m_SaidaDeRe.begin(), m_SaidaDeRe.end());
        m_DeRe = true;
    } else {
        m_DeRe = false;
        m_Rota.insert(m_Rota.end(), m_SaidaDoLote.begin(), m_SaidaDoLote.end());
        const Vec3 fim = m_Rota.back();
        // The street is followed in the direction of the last leg: from (0, 0, 10) to (0, 0, 20)
        // that is +z. With no exit points the vehicle's own heading serves.
        const Vec3 dir = m_Rota.size() >= 2 ? m_Rota.back() - m_Rota[m_Rota.size() - 2] : Frente();
        SeguirPelaRua(fim, dir);
    }
    m_FimDaRota = false;
    m_Trecho = 0;
    m_SaidaAntes = pos;
    AndouSaindo = 0;
    Mudar(Fase::Saindo);
    Log::info("[LavaRapido] {} foi embora de {} (rota de {} pontos).", Skin, Modelo, m_Rota.size());
}

void ClienteDoLavaRapido::Sumindo() {
    if (!Veiculo) return Sumir();
    const Ref<Transform> nav = Nav();
    const Vec3 pos = nav->position();
    // The greatest distance from the start of the exit, so turning back does not lower it.
    AndouSaindo = std::max(AndouSaindo, Plano(pos - m_SaidaAntes));
    const Ref<Camera> camera = Camera::main();
    // Without a camera the distance counts as 999, which removes the customer at once.
    const float d = camera ? distance(camera->transform()->position(), pos) : 999;
    const bool v = Visivel(pos);
    const float ha = NaFaseHa();
    // At 40 away he goes as soon as he is out of view, but in view he stays until 110 away or 120
    // s. Closer by and unseen, he goes after 60 s or at the end of the route.
    if (d > 110 || (d > 35 && !v) || (!v && ha > 60) || ha > 120 || (!v && m_FimDaRota)) {
        Log::info("[LavaRapido] o cliente {} sumiu longe ({:.0f} m, {:.0f} s).", Skin, d, ha);
        Sumir();
    }
}

// Asked by the job

void ClienteDoLavaRapido::IrPagar(Ref<Transform> jogador) {
    m_Jogador = jogador;
    // Not on foot, he keeps his phase; just the player is remembered.
    if (!APe()) return;
    Mudar(Fase::IndoAoJogador);
    m_ProximaOrdem = 0;
}

void ClienteDoLavaRapido::IrEmbora() {
    if (Gesto) Gesto->Quer = 0;
    // Relies on the order of Fase: the arrival phases must be declared no later than Descendo. The
    // wish is then kept until he is off the vehicle.
    if (Atual <= Fase::Descendo)
        m_IrEmboraAoChegar = true;
    else if (APe())
        VoltarAoVeiculo();
}

Vec3 ClienteDoLavaRapido::AlvoDaVaga() const {
    // Shifts the target back so that the visible middle lands on the bay: with the middle 0.5
    // ahead and heading 0, the origin goes 0.5 towards -z.
    return m_Vaga - Quat::angleAxis(m_RumoDaVaga, Vec3::up()) * Vec3::forward() * m_CentroAFrente;
}

void ClienteDoLavaRapido::EstacionarNaHora() {
    // Applies during the arrival alone; once he is getting off, the vehicle is already in place.
    if (Atual != Fase::Subindo && Atual != Fase::Chegando && Atual != Fase::Parando) return;
    const Ref<Transform> nav = Nav();
    // The curtain is used when either end of the jump is in view, so the player does not see the
    // vehicle vanish or appear.
    if ((nav && Visivel(nav->position())) || Visivel(m_Vaga))
        CortinaDaAula::Rodar(EstacionarAtrasDaCortina(Ref<ClienteDoLavaRapido>(this)));
    else
        EstacionarAgora();
}

Routine ClienteDoLavaRapido::EstacionarAtrasDaCortina(Ref<ClienteDoLavaRapido> cliente) {
    auto fechar = CortinaDaAula::Fechar(0.35f);
    co_await fechar;
    // The customer may have gone while the curtain closed; it is opened again in either case.
    if (cliente) cliente->EstacionarAgora();
    co_await nextFrame();
    auto abrir = CortinaDaAula::Abrir(0.45f);
    co_await abrir;
}

void ClienteDoLavaRapido::EstacionarAgora() {
    if (!Veiculo) return;
    const Vec3 alvo = AlvoDaVaga();
    const Quat giro = Quat::angleAxis(m_RumoDaVaga, Vec3::up());
    // The vehicle may not have started driving yet, in which case it still has no dirt.
    Sujar();
    if (EhCarro) {
        if (m_Motorista) m_Motorista->Encerrar();
        m_Motorista = nullptr;
        if (m_Carro) {
            Parar(*m_Carro);
            if (const Ref<RigidBody> rb = m_Carro->Rigid()) {
                // Old speed would carry the car out of the bay after the move.
                rb->setVelocity({});
                rb->setAngularVelocity({});
                rb->setPosition(alvo + Vec3::up() * 0.3f);
                rb->setRotation(giro);
            }
            // Body and transform get the same pose, so whatever reads either one this frame finds
            // the car in the bay.
            m_Carro->transform()->setPosition(alvo + Vec3::up() * 0.3f);
            m_Carro->transform()->setRotation(giro);
        }
        if (m_Ponte) m_Ponte->setEnabled(true);
        m_Dirigindo = false;
        if (m_Corpo) {
            // Freed from the seat and its action before being placed, since he leaves the car
            // without the usual movement.
            m_Corpo->SetMontado(false);
            m_Corpo->SoltarAcao(0);
            m_Corpo->PorEm(m_Espera, m_RumoDaEspera);
        }
    } else {
        if (m_Moto) {
            m_Moto->PararPilotoNpc();
            if (m_MotorDaMoto) m_MotorDaMoto->Desligar(false);
            m_Moto->RecolocarEmPe(alvo, m_RumoDaVaga);
        }
        if (m_P) {
            float rumo = 0;
            const Vec3 lado = LadoDaMoto(m_LadoDeMontar, rumo);
            // He leaves the saddle first and is then moved to the waiting place.
            m_P->SairDaPilotagemNaHora(lado, rumo);
            m_P->CapaceteNaHora(false);
            m_P->Teleportar(m_Espera, m_RumoDaEspera);
        }
    }
    Mudar(Fase::Esperando);
    Log::info("[LavaRapido] chegada empacada: {} posto na vaga e {} esperando.", Modelo, Skin);
    // Comes after the change to Esperando, so a departure already asked for starts from a customer
    // on foot.
    if (m_IrEmboraAoChegar) VoltarAoVeiculo();
}

void ClienteDoLavaRapido::Falhar(const std::string& motivo) {
    Motivo = motivo;
    // Vehicle and body are kept: Quadro does nothing more in this phase, and they last until Sumir
    // or the destruction of this object.
    Atual = Fase::Falhou;
    m_FaseDesde = Time::now();
    Log::warning("[LavaRapido] cliente {} falhou: {}.", Skin, motivo);
}

void ClienteDoLavaRapido::Liberar() {
    // Driver and rider let go before the vehicle is destroyed. Each reference is emptied, so the
    // second run, from onDestroy after Sumir, finds nothing to do.
    if (m_Motorista) m_Motorista->Encerrar();
    m_Motorista = nullptr;
    if (m_P) m_P->Sumir();
    m_P = nullptr;
    if (m_Segurador) destroy(m_Segurador.get());
    m_Segurador = nullptr;
    if (m_Moldes) m_Moldes->Destruir();
    m_Moldes.reset();
    if (Veiculo) destroy(Veiculo.get());
    Veiculo = nullptr;
}

void ClienteDoLavaRapido::Sumir() {
    // A failure stays readable as Falhou instead of turning into a normal departure.
    if (Atual != Fase::Falhou) Atual = Fase::Foi;
    Liberar();
    destroy(object().get());
}

void ClienteDoLavaRapido::onDestroy() {
    // Covers an end that did not come through Sumir: vehicle and body are objects of their own,
    // not children of this one.
    Liberar();
}

} // namespace KelsaLavaRapido
