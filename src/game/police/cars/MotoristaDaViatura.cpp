/*
 * Chases a moving target by reducing each frame to one aim point and one speed limit. onCreate
 * finds the vehicle and onStart measures it; onUpdate then aims straight at the target or along
 * the route, lowers the limit for one reason after another, and turns both into steering, throttle
 * and brake. Comandar hides whether a car or a motorcycle receives them. onPhysicsStep adds the
 * forces the wheels do not give, including the push that onUpdate leaves in m_Ajuda.
 * onContactBegin feeds back through m_RecuarAte, which makes onUpdate hang back after a nose hit
 * on the target.
 */
#include "game/police/cars/MotoristaDaViatura.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/VehicleAI.h"

#include <cmath>

namespace ZavivuvAzuv {

using KqoTPS::VehicleSystem::CarController;

Static<bool> MotoristaDaViatura::LogDeBatidas{false};

namespace {

constexpr float kMaior = std::numeric_limits<float>::max();

// Turns a direction a quarter turn to the right on the ground plane: (0, 0, 1) becomes (1, 0, 0).
Vec3 direitaDe(Vec3 d) {
    return {d.z, 0, -d.x};
}

} // namespace

// The clock restarts on 6 m of net movement, on a route reset, and while the unit stands settled
// by its target.
float MotoristaDaViatura::SegundosSemProgresso() const {
    return Time::now() - m_ProgressoEm;
}

std::string MotoristaDaViatura::TextoDoMotivo() const {
    // Compares text, not pointers. m_Motivo must not be null here, since a string_view cannot be
    // built from null; MotivoDoLimite checks that first.
    if (m_Motivo == std::string_view(k_MotivoEsquina)) {
        return fmt::format("esquina {:.0f}g a {:.0f}m ({:.0f} la)", m_EsquinaGiro, m_EsquinaDist,
                           m_EsquinaVEntrada * 3.6f);
    }
    if (m_Motivo == std::string_view(k_MotivoObstaculo)) return "obstaculo " + UltimoObstaculo();
    return m_Motivo;
}

std::string MotoristaDaViatura::MotivoDoLimite() const {
    if (!m_Motivo) return "-";
    return fmt::format("{} (cabe {:.0f})", TextoDoMotivo(), m_VCabeDoMotivo * 3.6f);
}

std::string MotoristaDaViatura::UltimoObstaculo() const {
    if (!m_TemObstaculo) return "-";
    return fmt::format("{}@{:.0f}", m_ObstaculoCol ? m_ObstaculoCol->name() : std::string("?"), m_ObstaculoDist);
}

void MotoristaDaViatura::ReiniciarRota() {
    m_N = 0;
    // Zero makes the time test in onUpdate pass at once, so the next active frame plans again.
    m_ProximaRota = 0;
    m_ReAte = -1;
    m_SemAndar = 0;
    m_Desvio = m_DesvioAlvo = 0;
    m_PosProgresso = transform()->position();
    m_ProgressoEm = Time::now();
}

bool MotoristaDaViatura::TemVeiculo() const {
    return m_Carro || m_Moto;
}

bool MotoristaDaViatura::VeiculoLigado() const {
    if (m_Carro) return m_Carro->IsOn && m_Carro->enabled();
    if (m_Moto) return m_Moto->Ligado();
    return false;
}

float MotoristaDaViatura::VelocidadeDoVeiculo() const {
    if (m_Carro) return m_Carro->ForwardSpeed();
    if (m_Moto) return m_Moto->VelocidadeFrente();
    return 0;
}

bool MotoristaDaViatura::VeiculoNoChao() const {
    if (m_Carro) return m_Carro->IsGrounded;
    if (m_Moto) return m_Moto->NoChao();
    return false;
}

float MotoristaDaViatura::FatorDeEsterco() const {
    if (m_Carro) return m_Carro->CurrentSteerVsSpeed;
    if (m_Moto) return m_Moto->FatorDeEsterco();
    return 1;
}

void MotoristaDaViatura::Comandar(float acelerador, float direcao, float freio) {
    if (m_Carro) {
        m_Carro->SetVertical(acelerador);
        m_Carro->SetHorizontal(direcao);
        m_Carro->SetBrake(freio);
    } else if (m_Moto) {
        m_Moto->Comandar(acelerador, direcao, freio);
    }
}

// Projects the eight corners of each solid collider's bounds on the forward axis and keeps the
// farthest, then clamps it. Without such colliders the result is minimo.
float MotoristaDaViatura::Extremo(const Transform& raiz, bool frente, float minimo, float maximo) {
    float extremo = 0;
    const Vec3 origem = raiz.position(), eixo = raiz.forward();
    for (const Ref<Collider>& collider : raiz.getAllInChildren<Collider>()) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        const Bounds caixa = collider->bounds();
        for (int canto = 0; canto < 8; ++canto) {
            const float projecao = dot(caixa.corner(canto) - origem, eixo);
            extremo = math::max(extremo, frente ? projecao : -projecao);
        }
    }
    return math::clamp(extremo, minimo, maximo);
}

// Bumper-to-bumper gap to a target ahead and roughly in lane; otherwise a huge value, so that
// comparisons with FolgaAtras fail. A target 9 m ahead, with a front of 2.5 and a rear of 2.1,
// leaves 4.4. Overlap gives a negative gap.
float MotoristaDaViatura::VaoAteOAlvo(Vec3 posicao) {
    if (!Alvo) return kMaior;
    // Walking all the target's colliders is costly, so its rear is measured again only when the
    // body changes.
    if (CorpoDoAlvo != m_CorpoMedido) {
        m_CorpoMedido = CorpoDoAlvo;
        m_TraseiraDoAlvo = CorpoDoAlvo ? Extremo(*CorpoDoAlvo->transform(), false, 0.6f, 4) : 0.4f;
    }
    const Vec3 alvo = CorpoDoAlvo ? CorpoDoAlvo->transform()->position() : Alvo->position();
    const Ref<Transform> eu = transform();
    const Vec3 para = (alvo - posicao).flat();
    const float frente = dot(para, eu->forward().flat());
    if (frente <= 0) return kMaior;
    if (math::abs(dot(para, eu->right().flat())) > m_MeiaLargura + 0.6f) return kMaior;
    return frente - m_FrenteMedida - m_TraseiraDoAlvo;
}

void MotoristaDaViatura::onCreate() {
    m_Carro = get<CarController>();
    // The motorcycle interface is sought only without a car, so the car wins wherever both are
    // tested.
    if (!m_Carro) m_Moto = get<IVeiculoDoMotorista>();
    m_Corpo = get<RigidBody>();
    m_Nav.corners.reserve(k_PontosDaRota);
    m_NavFrente.corners.reserve(k_PontosDaRota);
}

void MotoristaDaViatura::Medir() {
    const Ref<Transform> eu = transform();
    if (EhMoto()) {
        m_EntreEixos = math::max(m_Moto->EntreEixos(), 0.5f);
        m_MeiaLargura = math::max(m_Moto->MeiaLargura(), 0.3f);
        m_FrenteZ = math::max(m_Moto->FrenteZ(), 0.5f);
        m_MaxEsterco = math::max(m_Moto->EstercoMaximo(), 5.f);
    } else {
        const std::vector<Ref<WheelCollider>> rodas = getAllInChildren<WheelCollider>(Inactive::Include);
        // With fewer than two wheels the default sizes stay. Wheels at z 1.4 and -1.3 give a
        // wheelbase of 2.7, and an x of 0.75 gives a half width of 1.1 after the margin for tyre
        // and body.
        if (rodas.size() >= 2) {
            float zMin = kMaior, zMax = -kMaior, xMax = 0;
            for (const Ref<WheelCollider>& roda : rodas) {
                const Vec3 local = eu->inverseTransformPoint(roda->transform()->position());
                zMin = math::min(zMin, local.z);
                zMax = math::max(zMax, local.z);
                xMax = math::max(xMax, math::abs(local.x));
            }
            m_EntreEixos = math::clamp(zMax - zMin, 2.f, 4.5f);
            m_MeiaLargura = math::clamp(xMax + 0.35f, 0.9f, 1.6f);
        }
        m_FrenteZ = 1.8f;
        for (const Ref<BoxCollider>& caixa : getAll<BoxCollider>())
            m_FrenteZ = math::max(m_FrenteZ, caixa->center().z + caixa->size().z / 2);
        if (m_Carro) {
            float maior = 0;
            for (const auto& eixo : m_Carro->WheelAxles()) maior = math::max(maior, math::abs(eixo.MaxSteerAngle));
            // An axle angle of 5 degrees or less is not taken as usable, and 40 stands in, because
            // onUpdate divides by this value.
            m_MaxEsterco = maior > 5 ? maior : 40;
        }
    }
    m_FrenteMedida = math::max(m_FrenteZ, Extremo(*eu, true, 0.5f, 4));
}

void MotoristaDaViatura::onStart() {
    Medir();
    if (EhMoto()) FolgaAtras = 1.2f;
    m_Mascara = Physics::kDefaultMask;
    if (const Ref<KqoTPS::AI::VehicleAI> ia = get<KqoTPS::AI::VehicleAI>(); ia && ia->FrontCheck.RayLayerMask != 0)
        m_Mascara = ia->FrontCheck.RayLayerMask;
    m_Mascara |= Layers::bit(Layers::find("BikeSolid")) | Layers::bit(Layers::find("BikeBlocker"));
    if (m_Carro) {
        m_Carro->UsePlayerInputs = false;
        // KqoWheeledVehicle::Tick brakes with this value when throttle is under 0.1, which is what
        // slows the car in onUpdate's coasting branch.
        m_Carro->Engine.AutoBrakeForce = FreioAoSoltar;
        // The car's own cap never binds before the driver's.
        m_Carro->Engine.MaxForwardSpeed = math::max(VelocidadeMaximaKmh / 3.6f * 2, 100.f);
    }
    m_PosProgresso = transform()->position();
    m_ProgressoEm = Time::now();
}

void MotoristaDaViatura::onUpdate() {
    if (!TemVeiculo() || !m_Corpo || !VeiculoLigado()) return;
    const Ref<Transform> eu = transform();
    const float dt = Time::delta(), agora = Time::now();
    const Vec3 p = eu->position(), frente = eu->forward();
    const float v = VelocidadeDoVeiculo(), s = math::abs(v);
    const bool moto = EhMoto();

    // Measured from a fixed anchor, so circling or rocking within 6 m does not count as progress.
    if (distance(p, m_PosProgresso) > 6) {
        m_PosProgresso = p;
        m_ProgressoEm = agora;
    }
    if (agora >= m_ProximaRota) {
        m_ProximaRota = agora + (distance(Destino, p) > 150 ? 0.6f : 0.3f);
        CalcularRota(v);
    }
    const float w = (Destino - p).flat().length();

    if (agora >= m_ProximoDireto) {
        m_ProximoDireto = agora + 0.2f;
        // RetaLivre stands last so that the cheap tests can spare its call.
        m_DiretoOk = w < 70 && PodeMirarDireto && math::abs(Destino.y - p.y) < 3 && RetaLivre(p, Destino);
        if (w >= DistanciaDeParada + 10) {
            m_PertoAVista = false;
        } else {
            const Vec3 de = p + Vec3::up(), para = Destino + Vec3::up();
            const std::optional<RayHit> hit = Physics::raycastBetween(de, para, m_Mascara, Triggers::Ignore);
            // A hit within 4 m of the destination counts as the target itself, and a hit on the
            // unit's own parts does not block the view.
            m_PertoAVista = !hit || distance(hit->point, para) <= 4 ||
                            (hit->collider && hit->collider->transform()->isChildOf(eu.get()));
        }
    }

    m_EmModoDireto = m_DiretoOk;
    // From here on speeds are in m/s. A cap that lowers limite brings its own motivo, so the
    // reported reason matches the speed chosen.
    float limite = math::min(VelocidadeMaximaKmh, TetoExtraKmh) / 3.6f;
    const char* motivo = TetoExtraKmh < VelocidadeMaximaKmh ? "teto da busca" : "teto";

    Vec3 mira;
    float restante;
    int segmento = 0;
    if (m_EmModoDireto || m_N < 2) {
        if (m_EmModoDireto) {
            // Leads the target by the time needed to reach it, at most 1.2 s. At 24 m and 30 m/s
            // that is 0.8 s, so a target doing 20 m/s is aimed at 16 m ahead.
            const float antecipa = math::min(w / math::max(s, 8.f), 1.2f);
            mira = Destino + VelocidadeDoAlvo * antecipa;
            // Stops the lead point at the edge of the navigation mesh, so that a fast target does
            // not draw the aim through a wall or off the road mesh.
            if (const std::optional<NavHit> perto = Navigation::nearestPoint(Destino, 4)) {
                const std::optional<NavHit> area = Navigation::nearestPoint(perto->position, 2);
                const AreaMask areas = area && area->area == 1 ? AreaMask(1) : Navigation::kAllAreas;
                if (const std::optional<NavHit> borda = Navigation::raycast(perto->position, mira, areas))
                    mira = borda->position;
            }
        } else if (m_N <= 1) {
            mira = Destino;
            motivo = "sem rota";
            limite = math::min(limite, 10.f);
        }
        restante = w;
    } else {
        mira = SeguirRota(p, s, segmento, restante, limite, motivo);
    }

    const Vec3 u = w > 0.1f ? (Destino - p).flat().normalized() : frente;
    // Only the part of the target's speed that carries it away counts; one coming closer gives
    // zero.
    const float fechando = math::max(0.f, dot(VelocidadeDoAlvo, u));
    // A partial route ends short of the target, so its length may not undercut the straight
    // distance. Clear sight then caps the length at that distance; with both flags set, the result
    // is exactly w.
    if (m_RotaParcial) restante = math::max(restante, w);
    if (m_PertoAVista) restante = math::min(restante, w);
    const float folga = restante - DistanciaDeParada;

    // Speed above the target's from which 4 m/s² of braking still stops in the remaining gap: 8 m
    // allows 8 m/s more. Inside the stopping distance the target's own speed is scaled down, to
    // half at -1.5 m and to zero at -3.
    const float aproximacao =
        folga < 0 ? fechando * math::clamp(folga / 3 + 1, 0.f, 1.f) : fechando + std::sqrt(8 * math::max(folga, 0.f));
    if (aproximacao < limite) {
        limite = aproximacao;
        motivo = "aproximacao";
    }
    if (w < k_ColadaNoAlvo && fechando < limite) {
        limite = fechando;
        motivo = "colada no alvo";
    }
    const float vao = VaoAteOAlvo(p);
    // Stays slower than the target when too close. With the target at 15 m/s, a gap of 1.5 and
    // FolgaAtras 2.5, the cap is 12.5; for 1.5 s after a nose hit the deficit counts as at least
    // 1.5, which gives 11.75.
    if (agora < m_RecuarAte || vao < FolgaAtras) {
        const float vt = math::max(0.f, dot(VelocidadeDoAlvo, frente));
        const float deficit = FolgaAtras - math::min(vao, FolgaAtras);
        const float piso = agora < m_RecuarAte ? 1.5f : 0;
        const float teto = math::max(0.f, vt - 1 - 1.5f * math::max(deficit, piso));
        if (teto < limite) {
            limite = teto;
            motivo = "nao empurra";
        }
    }

    Vec3 d = (mira - p).flat();
    if (d.lengthSquared() < 0.01f) d = frente.flat();
    d = d.normalized();

    const float obstaculo = Obstaculos(p, d, s, segmento);
    if (obstaculo < limite) {
        limite = obstaculo;
        motivo = k_MotivoObstaculo;
    }

    // The sidestep changes by 6 m a second, so a 3 m dodge takes half a second instead of jerking
    // the wheel.
    m_Desvio = math::moveTowards(m_Desvio, m_DesvioAlvo, 6 * math::max(dt, 0.0001f));
    if (math::abs(m_Desvio) > 0.05f) mira += direitaDe(d) * m_Desvio;

    // Finds the arc through the aim point, with curvature 2x / distance². An aim 2 m right and 10
    // m ahead gives 0.038, and a 3 m wheelbase then needs about 6.6 degrees. The 4 m minimum keeps
    // a near aim from demanding extreme angles.
    const Vec3 local = eu->inverseTransformPoint(mira);
    const float alcance = math::max(std::sqrt(local.x * local.x + local.z * local.z), 4.f);
    const float kappa = 2 * local.x / (alcance * alcance);
    const float k = moto ? 1 : 1.3f;
    float delta = std::atan(kappa * m_EntreEixos) * math::kRadToDeg;
    const float velo = math::max(s, 4.f);
    // Largest angle the lateral grip allows at this speed: a car with wheelbase 3 at 20 m/s gets
    // about 8.9 degrees.
    const float maximo = std::atan(m_EntreEixos * AderenciaLateral * k / (velo * velo)) * math::kRadToDeg;
    delta = math::clamp(delta, -maximo, maximo);
    // Must follow the clamp: an aim behind the unit needs a hard turn whatever the grip limit
    // says.
    if (local.z < 0) delta = local.x >= 0 ? 45.f : -45.f;

    const float alfa = signedAngle(frente.flat(), d, Vec3::up());
    if (math::abs(alfa) > 100 && w > DistanciaDeParada + 2 && limite > 8) {
        limite = 8;
        motivo = "meia-volta";
    }
    if (m_EmModoDireto) {
        // The bend speed for that curvature, v = sqrt(grip / kappa). It applies only in direct
        // mode, where no route has judged the bend.
        const float curva = std::sqrt(AderenciaLateral * (moto ? 0.9f : 1.4f) / math::max(math::abs(kappa), 0.002f));
        if (curva < limite) {
            limite = math::max(curva, 8.f);
            motivo = "curva direta";
        }
    }

    // Dividing by the speed-dependent steering factor cancels the reduction the vehicle makes
    // later. For 8 degrees with a maximum of 40 and a factor of 0.5, the command is 0.4, and 0.4 *
    // 0.5 * 40 is 8 again.
    const float n = math::clamp(delta / math::max(m_MaxEsterco * math::max(FatorDeEsterco(), 0.05f), 1.f), -1.f, 1.f);
    float q = Quinas(p);
    if (moto) {
        // The exponential form smooths over about 0.12 s at any frame rate. The correction then
        // fades from full at 8 m/s to 35% at 25 m/s.
        m_QuinasSuave += math::clamp(1 - std::exp(-dt / 0.12f), 0.f, 1.f) * (q - m_QuinasSuave);
        q = m_QuinasSuave * (1 - 0.65f * math::clamp((s - 8) / 17, 0.f, 1.f));
    }
    const float direcao = math::clamp(n + q, -1.f, 1.f);

    m_Motivo = motivo;
    m_VelocidadeDesejada = m_VCabeDoMotivo = limite;

    const float velAlvo = VelocidadeDoAlvo.length();
    bool assentada = folga < 1.5f && velAlvo < 2.5f;
    m_QuerAndar = limite > 2.5f && !assentada;
    bool colada = false;
    if (s < 3 && m_QuerAndar) colada = FrenteColada(p);
    // Near a slow target, being blocked counts as having arrived, and the unit holds for 2 s. The
    // 1 s threshold lies below the 1.2 s that starts reversing, so holding comes first.
    if (velAlvo < 2.5f && w < DistanciaDeParada + 12) {
        if (colada || (m_QuerAndar && s < 0.8f && m_SemAndar > 1)) m_EncostadaAte = agora + 2;
        if (agora < m_EncostadaAte) {
            colada = false;
            assentada = true;
            m_QuerAndar = false;
            m_SemAndar = 0;
        }
    }

    // A negative m_ReAte means no reversing is under way. The stuck timer drains twice as fast as
    // it fills, so brief slow moments do not add up to a manoeuvre.
    if (m_ReAte < 0) {
        if (m_QuerAndar && s < 0.8f) {
            m_SemAndar += math::max(dt, 0.0001f);
        } else {
            m_SemAndar = math::max(0.f, m_SemAndar - 2 * math::max(dt, 0.0001f));
        }
        if (m_SemAndar > 1.2f || colada) {
            m_SemAndar = 0;
            ++m_Manobras;
            m_ReAte = agora + 1.4f;
            // The tail swings so that the nose turns towards the aim.
            m_ReEsterco = alfa < 0 ? 1.f : -1.f;
        }
    }

    float acelerador, freio, empurrao = 0, volante = direcao;
    if (m_ReAte >= 0) {
        // Clears the mark for the next frame; this one still reverses.
        if (agora > m_ReAte) m_ReAte = -1;
        m_Estado = "re";
        // Backs up hard until 4 m/s, then only holds the pace.
        acelerador = v > -4 ? -0.9f : -0.2f;
        volante = m_ReEsterco;
        freio = 0;
    } else if (assentada) {
        m_Estado = "encostada";
        // Standing here is intended, so the progress clock is kept fresh.
        m_PosProgresso = p;
        m_ProgressoEm = agora;
        // Just above the 0.1 limit in KqoWheeledVehicle::Tick, so that a car obeys the brake value
        // instead of AutoBrakeForce.
        acelerador = 0.11f;
        freio = s > 0.3f ? 0.9f : 0.6f;
    } else {
        m_Estado = m_EmModoDireto ? "direto" : "rota";
        // Speed still missing, negative when too fast. 0.6 m/s short gives throttle 0.5; from 0.3
        // short to 0.8 over, a light 0.15 holds the pace.
        const float e = limite - v;
        if (e >= 0.3f) {
            acelerador = math::clamp(e / 3 + 0.3f, 0.3f, 1.f);
            freio = 0;
        } else if (e >= -0.8f) {
            acelerador = 0.15f;
            freio = 0;
        } else if (moto) {
            // A motorcycle brakes in proportion at once: 2.3 m/s too fast gives about 0.62.
            acelerador = 0;
            freio = math::clamp((-0.8f - e) / 3 + 0.12f, 0.12f, 1.f);
        } else if (e >= -3) {
            // Up to 3 m/s over, a car just releases the throttle.
            acelerador = 0;
            freio = 0;
        } else {
            acelerador = 0.11f;
            // 4.5 m/s too fast gives brake 0.75.
            freio = math::clamp(e / -6, 0.25f, 1.f);
        }
        const float longe = Alvo ? distance(p, Alvo->position()) : w;
        // Catch-up push, only when grounded, nearly straight and well below the limit. It grows
        // from zero at DistanciaDaAjuda to full 80 m beyond: by default 3.5 m/s² at 60 m.
        if (math::abs(alfa) < 12 && math::abs(direcao) < 0.35f && e > 1.5f && v > 4 && VeiculoNoChao())
            empurrao = AjudaDeAlcance * math::clamp((longe - DistanciaDaAjuda) / 80, 0.f, 1.f);
    }
    m_Ajuda = empurrao;
    Comandar(acelerador, volante, freio);
}

void MotoristaDaViatura::onPhysicsStep() {
    if (!m_Corpo) return;
    const Ref<Transform> eu = transform();
    if (m_Carro) {
        if (!m_Carro->enabled()) return;
        if (!m_Carro->IsGrounded) {
            // Extra pull brings an airborne car down sooner; the forces below need tyre contact,
            // so they are skipped.
            m_Corpo->addForce(Vec3::down() * 15, Push::Acceleration);
            return;
        }
        const Vec3 velocidade = m_Corpo->velocity();
        const Vec3 cima = eu->up(), direita = eu->right(), frente = eu->forward();
        // Presses the car down with the square of speed: 2.4 m/s² at 20 m/s, capped at 6 from
        // about 32 m/s.
        m_Corpo->addForce(-cima * math::min(0.006f * velocidade.lengthSquared(), 6.f), Push::Acceleration);
        // Opposes sideways slip: 2 m/s of slip gives 5 m/s² by default, and the cap of 9 still
        // lets the car slide.
        m_Corpo->addForce(direita * math::clamp(-dot(velocidade, direita) * AderenciaExtra, -9.f, 9.f),
                          Push::Acceleration);
        if (m_Ajuda > 0) m_Corpo->addForce(frente * m_Ajuda, Push::Acceleration);
        // About the sine of the roll angle, so 0.12 is near 7 degrees. The torque works as a
        // spring towards upright plus a damper on the roll rate, and stays off for ordinary body
        // lean.
        const float rolagem = dot(frente, cross(cima, Vec3::up()));
        const float taxa = dot(frente, m_Corpo->angularVelocity());
        if (math::abs(rolagem) > 0.12f || math::abs(taxa) > 0.5f)
            m_Corpo->addTorque(frente * (12 * rolagem - 3 * taxa), Push::Acceleration);
    } else if (m_Moto && m_Ajuda > 0 && m_Moto->Ligado() && m_Moto->NoChao()) {
        m_Corpo->addForce(eu->forward() * m_Ajuda, Push::Acceleration);
    }
}

// The target's colliders may hang under its own transform or under the body it moves with, so both
// are tried.
bool MotoristaDaViatura::PertenceAoAlvo(const Collider& collider) const {
    const Ref<Transform> dele = collider.transform();
    if (Alvo && dele->isChildOf(Alvo.get())) return true;
    if (!CorpoDoAlvo) return false;
    return collider.body() == CorpoDoAlvo || dele->isChildOf(CorpoDoAlvo->transform().get());
}

void MotoristaDaViatura::onContactBegin(const Contact& contact) {
    if (!contact.otherCollider) return;
    const float vr = contact.relativeVelocity.length();
    const Ref<Transform> eu = transform();
    if (PertenceAoAlvo(*contact.otherCollider)) {
        // Only a contact ahead of the unit's origin starts the 1.5 s of hanging back; being hit
        // from behind does not slow it.
        if (!contact.points.empty() && dot(contact.points[0].point - eu->position(), eu->forward()) > 0)
            m_RecuarAte = Time::now() + 1.5f;
        NivelDeProcura::BateuNaPolicia(vr);
        return;
    }
    // Knocks under 6 m/s, about 22 km/h, are not counted.
    if (vr < 6) return;
    ++m_Batidas;
    // The count above runs regardless, but the navigation queries and text below are spent only
    // when logging is on.
    if (!*LogDeBatidas) return;

    const Collider& outro = *contact.otherCollider;
    const Vec3 ponto = contact.points.empty() ? eu->position() : contact.points[0].point;
    const float ny = contact.points.empty() ? 1.f : contact.points[0].normal.y;
    std::string navAoPonto = "-", euNoNav = "fora";
    if (const std::optional<NavHit> nav = Navigation::nearestPoint(ponto, 3))
        navAoPonto = fmt::format("{:.1f}", (nav->position - ponto).flat().length());
    if (const std::optional<NavHit> nav = Navigation::nearestPoint(eu->position(), 2))
        euNoNav = fmt::format("{:.1f}", nav->distance);
    const Vec3 local = eu->inverseTransformPoint(ponto);
    const std::string vira = m_Carro ? fmt::format("{:.2f}", m_Carro->Horizontal()) : "?";
    m_UltimaBatida = fmt::format("{} [{}{}] a {:.0f} km/h n.y={:.2f} estado={} navAoPonto={} euNoNav={} "
                                 "local=({:.1f},{:.1f}) vira={} t={:.0f}",
                                 outro.name(), Layers::name(outro.object()->layer()), outro.body() ? ",rb" : "",
                                 vr * 3.6f, ny, m_Estado, navAoPonto, euNoNav, local.x, local.z, vira, Time::now());
    const std::string velocidade = m_Carro ? fmt::format("{:.0f}", m_Carro->ForwardSpeed() * 3.6f) : "?";
    Log::info("[ZavivuvAzuv] batida {}: {} v={} motivo={} desvio={:.1f}", name(), m_UltimaBatida, velocidade,
              MotivoDoLimite(), m_Desvio);
}

} // namespace ZavivuvAzuv
