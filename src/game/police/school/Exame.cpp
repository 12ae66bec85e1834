// The exam's step, every frame while it runs: the route, the time, and what fails a bike or a car exam.
#include "game/police/AutoEscolaManager.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ui/Vibracao.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/Navegador.h"
#include "game/police/school/BatidaDoExame.h"
#include "game/police/school/Colocar.h"
#include "game/police/school/PistaDaAutoEscola.h"
#include "game/police/school/TrajetoDaAula.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaAutoEscola {
namespace {

using Brivo_Pro::BrivoBikeController;

constexpr Color k_CorDoPoint{0.2f, 0.75f, 1, 1};

std::string_view NomeDaParada(TipoDeParada tipo) {
    return tipo == TipoDeParada::Rampa ? "Rampa" : "Pare";
}

} // namespace

// Covers two spans: while the plank's leg is the next to reach, and after m_Proximo has moved on
// for as long as ChecarLinhas still holds m_CobrandoAPrancha.
bool AutoEscolaManager::NaPrancha() const {
    return m_Estado == EstadoDaAula::Rodando && m_PernaDaPrancha >= 0 &&
           (m_PernaDaPrancha == m_Proximo || m_CobrandoAPrancha);
}

bool AutoEscolaManager::ContandoAParada() const {
    return m_ParadaAtiva >= 0 && m_ParadoDesde >= 0;
}

// Counts down from the moment ChecarParadas stored: a stop begun at 10.0 and read at 11.2 has
// k_SegundosParados minus 1.2 left. The clamp keeps a late frame from giving a negative number.
float AutoEscolaManager::SegundosDaParada() const {
    if (!ContandoAParada()) return k_SegundosParados;
    return std::max(0.f, m_ParadoDesde + k_SegundosParados - Time::now());
}

bool AutoEscolaManager::PodeSeguir() const {
    return Time::now() < m_SigaAte;
}

// The HUD asks this even with no stop active, so an index outside the list falls back to Pare
// instead of reading past its end.
TipoDeParada AutoEscolaManager::TipoDaParada() const {
    const std::vector<Parada>& paradas = PistaDaAutoEscola::Paradas();
    if (m_ParadaAtiva < 0 || m_ParadaAtiva >= static_cast<int>(paradas.size())) return TipoDeParada::Pare;
    return paradas[static_cast<size_t>(m_ParadaAtiva)].Tipo;
}

// The route is measured from the vehicle's centre of mass when it has a body. Without a vehicle
// the player's root stands in, and with neither the result is the origin.
Vec3 AutoEscolaManager::PosicaoDoExame() const {
    if (m_Veiculo) {
        if (const Ref<RigidBody> corpo = m_Veiculo->get<RigidBody>()) return corpo->worldCenterOfMass();
        return m_Veiculo->transform()->position();
    }
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    return raiz ? raiz->position() : Vec3{};
}

// The order decides which verdict wins: leaving the vehicle, then the clock, then the driving
// rules, then the route. A failure runs through Terminar to Encerrar, which empties m_Pontos, so
// the step must return right after it and not touch the route again.
void AutoEscolaManager::Passo() {
    if (m_Pontos.empty()) return Encerrar();
    const bool pilotando = Pilotando();
    const Vec3 posicao = PosicaoDoExame();
    const float agora = Time::now();
    const bool moto = m_Tipo == TipoDeAula::Moto;

    // Being on foot before the first mount is no fault, though the clock runs. After it,
    // m_APeDesde marks the first frame off and mounting again clears it, so k_FolgaAoDescer has to
    // pass in one unbroken stretch.
    if (pilotando) {
        m_JaMontou = true;
        m_APeDesde = -1;
    } else if (m_JaMontou) {
        if (m_APeDesde < 0) m_APeDesde = agora;
        if (agora - m_APeDesde >= k_FolgaAoDescer) {
            if (!moto) return Reprovar("SAIU DO CARRO");
            return Reprovar(m_Moto && m_Moto->Caida() ? "CAIU DA MOTO" : "DESCEU DA MOTO");
        }
        // Off the bike the stored wheel positions go stale. Dropping them stops ChecarLinhas from
        // sweeping a line from the old place to the new one on the next ride.
        m_TemRodasAnteriores = false;
    } else {
        m_APeDesde = -1;
        m_TemRodasAnteriores = false;
    }

    // Comes before the route, so reaching the last point in the very frame the time ends is still
    // a fail.
    if (Restante() <= 0) return Terminar(false, "O TEMPO ACABOU");
    if (moto) {
        if (pilotando && (ChecarLinhas() || m_Estado != EstadoDaAula::Rodando || RegrasDaMoto())) return;
    } else if (RegrasDoCarro(pilotando)) {
        return;
    }

    const float raio = TrajetoDaAula::Raio(m_Tipo);
    // A loop, so that two points inside the radius at once are both passed in this frame. Points
    // count in order: being near point 5 does nothing while point 4 is still the next.
    while (m_Proximo < Total() &&
           TrajetoDaAula::AoQuadrado(posicao, m_Pontos[static_cast<size_t>(m_Proximo)]) <= raio * raio)
        ++m_Proximo;
    if (m_Proximo < Total())
        Apontar();
    else
        Terminar(true);
}

// Called every frame of the route, but acts when the target changes. m_Apontado begins at -1, so
// the first point counts as a change too.
void AutoEscolaManager::Apontar() {
    if (m_Proximo == m_Apontado) return;
    m_Apontado = m_Proximo;
    const Vec3 ponto = m_Pontos[static_cast<size_t>(m_Proximo)];
    if (m_Tipo == TipoDeAula::Carro) {
        KelsaTrabalhos::Navegador::Apontar(Emprego, ponto, k_CorDoPoint,
                                           fmt::format("Autoescola: point {}", m_Proximo));
    } else if (m_Marcadores) {
        m_Marcadores->Comecar();
        m_Marcadores->Acao(ponto);
        m_Marcadores->Terminar();
    }
}

// Judges the path a wheel covered since the last frame, not just where it stands, so that a fast
// wheel does not jump a thin line between two frames. True means Reprovar has already closed the
// lesson.
bool AutoEscolaManager::ChecarLinhas() {
    const Ref<BrivoBikeController> bike = m_Moto ? m_Moto->Controlador() : nullptr;
    if (!PistaDaAutoEscola::Pronta() || !bike) return false;
    const Ref<Transform>& frente = bike->bikeReferences.FrontWheel;
    const Ref<Transform>& tras = bike->bikeReferences.RearWheel;
    if (!frente || !tras) return false;
    const Vec3 f = frente->position();
    const Vec3 r = tras->position();
    // With no earlier position the path starts and ends in the same place, so this frame judges
    // where the wheels stand.
    if (!m_TemRodasAnteriores) {
        m_RodaFrenteAntes = f;
        m_RodaTrasAntes = r;
        m_TemRodasAnteriores = true;
    }
    // The charge stays on after m_Proximo moves ahead, because the point can be reached with a
    // wheel still on the plank.
    if (m_Estado == EstadoDaAula::Rodando && m_PernaDaPrancha >= 0 && m_PernaDaPrancha == m_Proximo)
        m_CobrandoAPrancha = true;

    bool frenteNaPrancha = false;
    bool trasNaPrancha = false;
    const int naFrente = PistaDaAutoEscola::NoTrecho(m_RodaFrenteAntes, f, frenteNaPrancha);
    const int atras = PistaDaAutoEscola::NoTrecho(m_RodaTrasAntes, r, trasNaPrancha);
    // The third test runs from the rear wheel to the front one, for a cone between them that
    // neither wheel's own path touched.
    const bool cone = PistaDaAutoEscola::BateuEmCone(m_RodaFrenteAntes, f) ||
                      PistaDaAutoEscola::BateuEmCone(m_RodaTrasAntes, r) || PistaDaAutoEscola::BateuEmCone(r, f);
    const char* motivo = nullptr;
    if (cone) {
        motivo = "DERRUBOU UM CONE";
    } else if (naFrente == PistaDaAutoEscola::k_Linha || atras == PistaDaAutoEscola::k_Linha) {
        motivo = "PISOU NA LINHA";
    } else if (m_CobrandoAPrancha) {
        const Rect prancha = PistaDaAutoEscola::Prancha();
        // The Rect lies on the ground plane, so its y and height are world z. The longer side
        // gives the direction: a plank 0.5 wide and 6 high runs along z, from y to yMax.
        const bool aoLongoDeZ = prancha.height >= prancha.width;
        const float baixo = aoLongoDeZ ? prancha.y : prancha.x;
        const float alto = aoLongoDeZ ? prancha.yMax() : prancha.xMax();
        // Looks at the lengthwise coordinate alone. On a plank from z 10 to 16, a wheel at z 12
        // has to be on it, while one at z 9.5 has not come to it yet.
        const auto noVao = [&](Vec3 roda) {
            const float c = aoLongoDeZ ? roda.z : roda.x;
            return c >= baixo && c <= alto;
        };
        const bool frenteNoVao = noVao(f);
        const bool trasNoVao = noVao(r);
        // The wheels are judged apart, since they get on and off at different moments. With both
        // beyond the ends the charge drops; ahead of the plank that changes nothing, as it is set
        // again next frame while the leg is still the next.
        if ((frenteNoVao && !frenteNaPrancha) || (trasNoVao && !trasNaPrancha))
            motivo = "SAIU DA PRANCHA";
        else if (!frenteNoVao && !trasNoVao)
            m_CobrandoAPrancha = false;
    }
    m_RodaFrenteAntes = f;
    m_RodaTrasAntes = r;
    if (!motivo) return false;
    // The logged place is the front wheel's, also when the rear one made the fault.
    Log::info("[Autoescola] foi em ({:.2f}, {:.2f}, {:.2f}).", f.x, f.y, f.z);
    Reprovar(motivo);
    return true;
}

bool AutoEscolaManager::RegrasDaMoto() {
    const Ref<BrivoBikeController> bike = m_Moto ? m_Moto->Controlador() : nullptr;
    if (m_ExigirCapacete && !KelsaPersonagem::Capacete::Posto()) {
        Reprovar("TIROU O CAPACETE");
        return true;
    }
    if (bike && bike->wheelieAngle > k_GrauQueReprova) {
        Reprovar("EMPINOU A MOTO");
        return true;
    }
    const Ref<Transform> frente = bike ? bike->bikeReferences.FrontWheel : nullptr;
    const Ref<Transform> tras = bike ? bike->bikeReferences.RearWheel : nullptr;
    if (PistaDaAutoEscola::Pronta() && frente && tras) {
        const Vec3 m = (frente->position() + tras->position()) * 0.5f;
        const Rect y = PistaDaAutoEscola::Limites();
        // There are two borders, the yard and a wider one with k_FolgaDoPatio around it. Entering
        // needs the inner one and leaving the outer one, so riding along the edge starts no clock.
        // Until the bike has been inside once, being outside is no fault.
        const bool naFolga = m.x >= y.x - k_FolgaDoPatio && m.x <= y.xMax() + k_FolgaDoPatio &&
                             m.z >= y.y - k_FolgaDoPatio && m.z <= y.yMax() + k_FolgaDoPatio;
        if (naFolga) {
            if (!m_EntrouNoPatio && y.contains({m.x, m.z})) m_EntrouNoPatio = true;
            m_ForaDoPatioDesde = -1;
        } else if (m_EntrouNoPatio) {
            if (m_ForaDoPatioDesde < 0) m_ForaDoPatioDesde = Time::now();
            if (Time::now() - m_ForaDoPatioDesde >= k_TempoForaDoPatio) {
                Log::info(
                    "[Autoescola] saiu do patio em ({:.1f}, {:.1f}, {:.1f}) (patio x {:.1f} z {:.1f} {:.1f} x {:.1f}).",
                    m.x, m.y, m.z, y.x, y.y, y.width, y.height);
                Reprovar("SAIU DA AUTOESCOLA");
                return true;
            }
        }
    }
    if (ChecarParadas()) return true;
    // Must follow ChecarParadas, which has just chosen or cleared the active stop; the flag thus
    // drops in the same frame a stop is fulfilled.
    if (bike) bike->externalBrakeHolds = m_ParadaAtiva >= 0 && m_Estado == EstadoDaAula::Rodando;
    return false;
}

// Distance to the mark is negative before it and positive past it. The loop picks the first
// pending stop within reach, and the rest times the standstill in front of its mark. True means
// the exam has failed.
bool AutoEscolaManager::ChecarParadas() {
    m_ParadaAtiva = -1;
    const std::vector<Parada>& paradas = PistaDaAutoEscola::Paradas();
    const Ref<BrivoBikeController> bike = m_Moto ? m_Moto->Controlador() : nullptr;
    const Ref<Transform> frente = bike ? bike->bikeReferences.FrontWheel : nullptr;
    if (paradas.empty() || m_PernaDaParada.size() != paradas.size() || !frente) return false;

    const Vec3 p = frente->position();
    float a = 0;
    bool naLargura = false;
    for (size_t i = 0; i < paradas.size(); ++i) {
        const int perna = m_PernaDaParada[i];
        // With m_Proximo at 4 the stops of legs 4 and 5 are looked at, so one can be approached,
        // and even fulfilled, before point 4 is reached.
        if (m_ParadaCumprida[i] || (perna != m_Proximo && perna != m_Proximo + 1)) continue;
        const float distancia = paradas[i].Distancia(p);
        const bool dentro = paradas[i].NaLargura(p);
        if (distancia > 0) {
            // Crossing the mark fails on the current leg and within the stop's width. A stop of
            // the following leg is passed over, as the route has not led there yet.
            if (perna == m_Proximo && dentro) {
                Reprovar(paradas[i].Tipo == TipoDeParada::Rampa ? "NÃO PAROU NA RAMPA" : "NÃO RESPEITOU O PARE");
                return true;
            }
            continue;
        }
        if (distancia >= -k_AvisoDaParada) {
            m_ParadaAtiva = static_cast<int>(i);
            a = distancia;
            naLargura = dentro;
            break;
        }
    }
    // A stop ahead but off to the side stays active for the HUD and the brake, yet its count
    // starts over.
    if (m_ParadaAtiva < 0 || !naLargura) {
        m_ParadoDesde = -1;
        return false;
    }

    const size_t ativa = static_cast<size_t>(m_ParadaAtiva);
    const Ref<RigidBody> corpo = CorpoDe(m_Veiculo);
    const Vec3 velocidade = corpo ? corpo->velocity() : Vec3{};
    const float v = Vec2{velocidade.x, velocidade.z}.length();
    const float limite = m_ParadoDesde < 0 ? k_VelocidadeDeParado : k_VelocidadeContando;
    const float agora = Time::now();
    // The front wheel must stand inside a window before the mark. Were it 0.2 m to 4 m, a at -1.5
    // would count, -0.1 would be too close and -5 too far.
    if (a >= -k_LongeDemaisDaMarca && a <= -k_FolgaAntesDaMarca && v <= limite) {
        if (m_ParadoDesde < 0) {
            m_ParadoDesde = agora;
            Log::info("[Autoescola] contando a parada de {}: roda da frente a {:.2f} m da marca, {:.2f} m/s{}.",
                      NomeDaParada(paradas[ativa].Tipo), -a, v,
                      m_PernaDaParada[ativa] == m_Proximo + 1 ? " (ainda chegando na perna)" : "");
        } else if (agora - m_ParadoDesde >= k_SegundosParados) {
            m_ParadaCumprida[ativa] = true;
            m_ParadaAtiva = -1;
            m_ParadoDesde = -1;
            m_SigaAte = agora + k_TempoDoSiga;
            KelsaUI::Vibracao::Tocar();
            Log::info("[Autoescola] parada de {} cumprida.", NomeDaParada(paradas[ativa].Tipo));
        }
    } else {
        m_ParadoDesde = -1;
        // Logs once for the same stop, not once a frame while the rider waits in the wrong place.
        if (v <= k_VelocidadeDeParado && m_ParadaJaLogada != m_ParadaAtiva) {
            m_ParadaJaLogada = m_ParadaAtiva;
            Log::info("[Autoescola] parado na tarja de {} FORA da janela: roda da frente a {:.2f} m da marca (vale de "
                      "{:.2f} a {:.0f} m).",
                      NomeDaParada(paradas[ativa].Tipo), -a, k_FolgaAntesDaMarca, k_LongeDemaisDaMarca);
        }
    }
    return false;
}

// A crash fails at once, while a skid fills m_Derrapagem from 0 and fails when it reaches 1. On
// foot the watcher is still asked, but its answer is dropped.
bool AutoEscolaManager::RegrasDoCarro(bool pilotando) {
    float forca = 0;
    if (!pilotando) {
        if (m_Batida) m_Batida->Bateu(forca);
        return false;
    }
    if (m_Batida && m_Batida->Bateu(forca)) {
        Log::info("[Autoescola] batida de {:.1f} m/s.", forca);
        Reprovar("BATEU O CARRO");
        return true;
    }
    const Ref<RigidBody> corpo = m_Veiculo ? m_Veiculo->get<RigidBody>() : nullptr;
    if (!corpo) return false;
    const Vec3 v = corpo->velocity().withY(0);
    float taxa = -1 / k_SegundosParaEsvaziar;
    if (v.length() >= k_VelocidadeDeDerrapagem) {
        const Vec3 frente = m_Veiculo->transform()->forward().withY(0);
        float graus = v.lengthSquared() > 0 && frente.lengthSquared() > 0 ? angle(v, frente) : 0;
        // Treats reversing like driving forward: 170 degrees off the nose becomes 10, while 90,
        // fully sideways, stays 90.
        if (graus > 90) graus = 180 - graus;
        if (graus > k_AnguloDeDerrapagem) taxa = 1 / k_SegundosDeDerrapagem;
    }
    // The rate is a share of the bar per second. Were it to fill in 2 s, a frame of 0.02 s would
    // add 0.01; without a skid the rate is negative and the bar drains, down to 0.
    m_Derrapagem = std::clamp(m_Derrapagem + taxa * Time::delta(), 0.f, 1.f);
    if (m_Derrapagem < 1) return false;
    Reprovar("CAVALINHO DE PAU");
    return true;
}

} // namespace KelsaAutoEscola
