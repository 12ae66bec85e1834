/*
 * Plays a fixed sequence with one officer: he gestures, mounts and leaves a bike, then gets into a
 * car and drives it. onUpdate picks the work from the current step and the seconds since it began,
 * and Ir changes the step and restarts that clock together. A step ends by time, by the state the
 * pilot reports or, for the two walks, by a callback given to AndarAte. The officer stays the same
 * throughout, while m_Piloto is closed and replaced between bike and car. The camera is optional
 * and is re-aimed after the step's work.
 */
#include "game/police/guincho/piloto/EnsaioDosPoliciais.h"

#include "engine/animation/Animator.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/input/Vekt_Input.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {
namespace {

using KelsaBlitz::PolicialDaBlitz;

// The spawn, the officer's post and the opening shot are all measured from this point, so they
// move together.
constexpr Vec3 k_Partida{-4.5f, 0, -5};

// Yaw in degrees about the up axis, 0 along +z and 90 along +x: a direction of (1, 0, 0) gives
// atan2(1, 0) = 90.
float Guinada(Vec3 direcao) {
    return math::atan2Deg(direcao.x, direcao.z);
}

// Drops the height to zero, so the walk and dismount targets made with it assume ground at y = 0.
Vec3 NoChao(Vec3 p) {
    return {p.x, 0, p.z};
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr to MoldesDaBlitz needs the
// complete type, which the header only declares.
EnsaioDosPoliciais::EnsaioDosPoliciais() = default;
EnsaioDosPoliciais::~EnsaioDosPoliciais() = default;

const char* EnsaioDosPoliciais::Nome(Passo passo) {
    switch (passo) {
    case Passo::Inicio: return "Inicio";
    case Passo::Gestos: return "Gestos";
    case Passo::IndoAMoto: return "IndoAMoto";
    case Passo::Montando: return "Montando";
    case Passo::NaMoto: return "NaMoto";
    case Passo::Descendo: return "Descendo";
    case Passo::IndoAoCarro: return "IndoAoCarro";
    case Passo::Entrando: return "Entrando";
    case Passo::NoCarro: return "NoCarro";
    case Passo::Dirigindo: return "Dirigindo";
    case Passo::Fim: return "Fim";
    }
    return "?";
}

// Restarting the clock is what makes the times in onUpdate count from the step's own start. Going
// to the current step again would replay its timeline.
void EnsaioDosPoliciais::Ir(Passo passo) {
    m_Passo = passo;
    m_Desde = Time::now();
    Log::info("[Apreensao] ensaio: {}", Nome(passo));
}

// The pilot goes first because Encerrar still calls into the officer, who came from the moulds
// destroyed last. The guards cover a rehearsal that ends before these pieces exist.
void EnsaioDosPoliciais::onDestroy() {
    if (m_Piloto) m_Piloto->Encerrar();
    if (m_Camera) m_Camera->Desligar();
    if (m_Moldes) m_Moldes->Destruir();
}

void EnsaioDosPoliciais::Comecar() {
    m_Moldes = std::make_unique<KelsaBlitz::MoldesDaBlitz>(object());
    m_Moldes->GarantirClipes();
    const Ref<SceneObject> corpo = m_Moldes->NovoPolicial(k_Partida, Quat::angleAxis(30, Vec3::up()), transform());
    if (!corpo) {
        Log::warning("[Apreensao] ensaio sem policial.");
        // With no officer the sequence jumps to its end; m_Policial stays null and Filmar returns
        // early.
        return Ir(Passo::Fim);
    }
    m_Policial = corpo->add<PolicialDaBlitz>();
    m_Policial->Iniciar(m_Moldes.get(), PolicialDaBlitz::Papel::Vigia, k_Partida, 30);
    // Ligar returns null without a main camera; the rehearsal then runs on unfilmed.
    m_Camera = CameraDaApreensao::Ligar(k_Partida + Vec3(4, 2.2f, -3), k_Partida + Vec3(0, 1, 0), 2);
    if (m_Camera) {
        m_Camera->TempoDoLugar = 0.9f;
        m_Camera->TempoDoOlhar = 0.45f;
        // Filmar works out the shot from the officer's actual pose, and Cortar is handed those
        // same three values, so the opening shot agrees with the one computed every frame
        // afterwards.
        Filmar();
        m_Camera->Cortar(m_Camera->Lugar, m_Camera->Alvo, m_Camera->Raio);
    }

    // He stops the traffic, points, waves it on and calls on his radio before he goes.
    m_Policial->Olhar = Jogador;
    m_Policial->VirarParaOAlvo = true;
    Ir(Passo::Gestos);
}

void EnsaioDosPoliciais::IrAMoto() {
    // The gesture wishes are written only during Gestos, and the radio is still at 1 when that
    // step ends, so they have to be cleared here or they would last into the walk.
    m_Policial->QuerPare = m_Policial->QuerApontar = m_Policial->QuerAceno = m_Policial->QuerRadio = 0;
    m_Policial->Olhar = nullptr;
    m_Policial->VirarParaOAlvo = false;
    std::string motivo;
    m_Piloto = PilotoDoGuincho::Criar(m_Policial, Moto, Jogador, motivo);
    if (!m_Piloto) {
        Log::warning("[Apreensao] ensaio sem a moto: {}.", motivo);
        // A bike that cannot be used does not end the rehearsal: it goes straight on to the car.
        return IrAoCarro();
    }
    Vec3 lugar;
    // The pilot knows a place only when it has the player's clips; otherwise the bike's own mount
    // point on the left (-1) is used.
    if (!m_Piloto->LugarDeMontar(-1, lugar)) {
        lugar = Moto->MountPointGround(-1);
    }
    const float rumo = Guinada(m_Piloto->FrenteDeMontar());
    m_Policial->AndarAte(NoChao(lugar), rumo, {this, [this] {
                                                   // The arrival may come after the step has changed or
                                                   // the pilot has gone, so both are checked before
                                                   // mounting.
                                                   if (m_Passo != Passo::IndoAMoto || !m_Piloto) return;
                                                   m_Piloto->Montar(-1);
                                                   Ir(Passo::Montando);
                                               }});
    Ir(Passo::IndoAMoto);
}

// Reached after the dismount, or directly from IrAMoto when the bike failed. The old pilot is
// closed before the new one is created, so two of them never hold the same officer.
void EnsaioDosPoliciais::IrAoCarro() {
    if (m_Piloto) m_Piloto->Encerrar();
    m_Piloto = nullptr;
    std::string motivo;
    m_Piloto = PilotoDoGuincho::CriarNoCarro(m_Policial, Carro, Jogador, motivo);
    if (!m_Piloto) {
        Log::warning("[Apreensao] ensaio sem o carro: {}.", motivo);
        return Ir(Passo::Fim);
    }
    Vec3 lugar;
    m_Piloto->LugarDeMontar(-1, lugar);
    const float rumo = Guinada(m_Piloto->FrenteDeMontar());
    m_Policial->AndarAte(NoChao(lugar), rumo, {this, [this] {
                                                   if (m_Passo != Passo::IndoAoCarro || !m_Piloto) return;
                                                   m_Piloto->Montar(-1);
                                                   Ir(Passo::Entrando);
                                               }});
    Ir(Passo::IndoAoCarro);
}

// The two walking steps have no case here: they fall to the default and wait for the arrival
// callback, while the camera keeps following.
void EnsaioDosPoliciais::onUpdate() {
    const float ha = Time::now() - m_Desde;
    switch (m_Passo) {
    case Passo::Inicio:
        if (Time::now() > 0.5f || ha > 0.5f) Comecar();
        break;
    case Passo::Gestos:
        // Stop runs from 0 to 1.5 s, pointing to 2.7 s, the wave to 4.2 s, and the radio from 1.5
        // s to the end. At 3 s, for example, the wave and the radio are on and the other two are
        // off.
        m_Policial->QuerPare = ha < 1.5f ? 1 : 0;
        m_Policial->QuerApontar = ha >= 1.5f && ha < 2.7f ? 1 : 0;
        m_Policial->QuerAceno = ha >= 2.7f && ha < 4.2f ? 1 : 0;
        m_Policial->QuerRadio = ha >= 1.5f ? 1 : 0;
        if (ha > 5) IrAMoto();
        break;
    case Passo::Montando:
        if (m_Piloto && m_Piloto->Atual() == PilotoDoGuincho::Estado::Montado) Ir(Passo::NaMoto);
        break;
    case Passo::NaMoto:
        if (ha > 2.5f) {
            const Vec3 frente = Moto->transform()->forward().flat().normalized();
            // Up crossed with forward gives the bike's right, so the place below is 0.9 m to its
            // left and the heading faces away from it.
            const Vec3 lado = cross(Vec3::up(), frente);
            m_Piloto->Desmontar(NoChao(Moto->transform()->position() - lado * 0.9f), Guinada(-lado));
            Ir(Passo::Descendo);
        }
        break;
    case Passo::Descendo:
        // Waits for the pilot to report him free, and for at least 0.3 s of this step, before a
        // new pilot takes him.
        if (m_Piloto && m_Piloto->Atual() == PilotoDoGuincho::Estado::Livre && ha > 0.3f) IrAoCarro();
        break;
    case Passo::Entrando:
        if (m_Piloto && m_Piloto->Atual() == PilotoDoGuincho::Estado::Montado) Ir(Passo::NoCarro);
        break;
    case Passo::NoCarro:
        if (ha > 1.5f) {
            // The drive source holds a car nobody drives; the officer drives it himself.
            if (const Ref<Vekt_CarController> carro = Carro->Carro()) {
                Carro->setEnabled(false);
                carro->canControl = true;
                carro->StartEngine();
            }
            Ir(Passo::Dirigindo);
        }
        break;
    case Passo::Dirigindo:
        if (const Ref<Vekt_CarController> carro = Carro->Carro(); carro && carro->Inputs()) {
            Vekt_Inputs pedais;
            // Coasts for 0.6 s, holds 35% throttle until 4 s, then brakes fully until the step
            // ends at 6 s.
            pedais.throttleInput = ha > 0.6f && ha < 4 ? 0.35f : 0;
            pedais.brakeInput = ha >= 4 ? 1 : 0;
            carro->Inputs()->OverrideInputs(pedais);
        }
        if (ha > 6) {
            // Gives back what the drive took: the pedal override ends and the drive source
            // disabled in NoCarro is enabled again.
            if (const Ref<Vekt_CarController> carro = Carro->Carro(); carro && carro->Inputs()) {
                carro->Inputs()->DisableOverrideInputs();
            }
            Carro->setEnabled(true);
            Ir(Passo::Fim);
        }
        break;
    default: break;
    }
    Filmar();
}

void EnsaioDosPoliciais::Filmar() {
    if (!m_Camera || !m_Policial) return;
    // This range relies on the order of the enum: Entrando, NoCarro, Dirigindo and Fim are framed
    // on the car, and a step inserted among them would be too.
    const bool noCarro = m_Passo >= Passo::Entrando && m_Passo <= Passo::Fim && Carro;
    const Vec3 alvo = m_Policial->transform()->position() + Vec3::up() * (noCarro ? 0.9f : 1.0f);
    const Ref<Transform> referencia = noCarro ? Carro->transform() : m_Policial->transform();
    const Vec3 frente = referencia->forward().flat().normalized();
    const Vec3 lado = cross(Vec3::up(), frente);
    // A three-quarter view from his left and ahead, as the cut-scenes frame people.
    const float longe = noCarro ? 5.5f : 3.6f;
    // With weights 0.8 ahead and 1 to the left, the 3.6 m shot stands about 2.25 m ahead and 2.81
    // m to the left, 0.7 m above the target.
    m_Camera->Lugar = alvo + (frente * 0.8f - lado).normalized() * longe + Vec3::up() * 0.7f;
    m_Camera->Alvo = alvo;
    m_Camera->Raio = noCarro ? 1.9f : 1.3f;
}

} // namespace KelsaGuincho
