/*
 * Takes the player from the impounded vehicle to the boot of the patrol car, with one officer
 * alongside and another waiting there. PassoDaEscolta runs the state in m_E each frame, and
 * FaseDaEscolta stamps each change so that states can time out instead of holding up the scene.
 * Assentar is the hinge: it settles the vehicle and measures the patrol car, whose boot position
 * the later walk needs. The player is moved by m_AndarComOPolicial when it exists, otherwise by
 * the character's own MoveTowardsAbility, whose settings are borrowed and given back by
 * DevolverCaminhada.
 */
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/guincho/cena/Comum.h"

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/policial/AndarComOPolicial.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/Guardado.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/vehicles/InteriorDaViatura.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {
namespace {

using namespace cena;

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBlitz::PolicialDaBlitz;

/// A car without a box of its own: the police car's.
constexpr Vec3 k_CentroDaViatura{0, 1.315f, -0.115f};
constexpr Vec3 k_TamanhoDaViatura{2.45f, 1.83f, 5.84f};

// A direction with less than 0.01 of horizontal length has no usable heading, and normalizing it
// would give noise, so the fallback rotation is returned.
Quat Olhando(Vec3 direcao, Quat reserva) {
    const Vec3 plana = direcao.flat();
    return plana.length() < 0.01f ? reserva : Quat::look(plana.normalized(), Vec3::up());
}

// Depth-first search that includes the starting object and returns the first match. Only the
// object's name is lowered, so nome has to be given in lower case: "Boot_Dummy" is found by
// "boot_dummy".
Ref<SceneObject> AcharPorNome(const Ref<SceneObject>& objeto, std::string_view nome) {
    if (!objeto) return nullptr;
    if (engine::text::lower(objeto->name()) == nome) return objeto;
    for (Transform* filho : objeto->transform()->children())
        if (const Ref<SceneObject> achado = AcharPorNome(filho->object(), nome)) return achado;
    return nullptr;
}

} // namespace

// State and start time change together here. Setting m_E directly would leave the new state with
// the old one's age and could trip its timeout at once.
void CenaDaApreensao::FaseDaEscolta(Escolta estado) {
    m_E = estado;
    m_EDesde = Agora();
}

// An active DriveAbility means not yet on foot, whatever the vehicle reports. After that the bike
// or car decides, and with neither the player counts as on foot.
bool CenaDaApreensao::APe() const {
    const Ref<onfoot::DriveAbility> dirigir =
        m_LocomocaoDoJogador ? m_LocomocaoDoJogador->ability<onfoot::DriveAbility>() : nullptr;
    if (dirigir && dirigir->isActive()) return false;
    if (m_Moto) return m_Moto->State() == LqmBikeDriveSource::RideState::OnFoot;
    if (m_Carro) return !m_Carro->Dirigindo();
    return true;
}

// Asks the same walker that IrPara gives its orders to; checking the other one would make a
// running walk look finished.
bool CenaDaApreensao::CaminhadaAtiva() const {
    if (m_AndarComOPolicial) return m_AndarComOPolicial->Indo();
    return m_Caminhada && m_Caminhada->isActive();
}

void CenaDaApreensao::PassoDaEscolta(float dt) {
    const float t = Agora() - m_EDesde;
    const Ref<PolicialDaBlitz> policial = d ? d->Policial : nullptr;
    switch (m_E) {
    case Escolta::AbrindoEspaco:
        // Moves on when the officer has stopped or is absent, and after 0.6 s in any case. Zeroing
        // m_ProximoPedido lets the first request to get off go out without delay.
        if (t > 0.6f || !policial || !policial->Andando()) {
            m_Pedidos = 0;
            m_ProximoPedido = 0;
            FaseDaEscolta(Escolta::Descendo);
        }
        return;
    case Escolta::Descendo: {
        if (APe()) return FaseDaEscolta(Escolta::Assentando);
        // Up to five requests, 0.7 s apart, so the last goes out about 2.8 s into the state.
        if (Agora() >= m_ProximoPedido && m_Pedidos < 5) {
            ++m_Pedidos;
            m_ProximoPedido = Agora() + 0.7f;
            if (m_Moto)
                m_Moto->PedirDescer();
            else if (m_Carro && m_Carro->Dirigindo())
                m_Carro->PedirSair();
        }
        const bool descendo = (m_Moto && m_Moto->State() == LqmBikeDriveSource::RideState::Dismounting) ||
                              (m_Carro && m_Carro->ProgressoDaSaida() < 1);
        // With no exit under way the scene gives up after 4.5 s; one in progress gets until 8 s.
        // Driving is then stopped by force and the scene goes on.
        if (t > 8 || (t > 4.5f && !descendo)) {
            Log::warning("[Apreensao] a descida normal nao aconteceu em {:.1f} s: parada forcada.", t);
            const Ref<onfoot::DriveAbility> dirigir =
                m_LocomocaoDoJogador ? m_LocomocaoDoJogador->ability<onfoot::DriveAbility>() : nullptr;
            if (dirigir && dirigir->isActive()) dirigir->forceStop();
            FaseDaEscolta(Escolta::Assentando);
        }
        return;
    }
    case Escolta::Assentando:
        // Holds for at least 0.6 s after the dismount, then waits for the player to be on foot,
        // but no longer than 2.5 s.
        if (t >= 0.6f && (APe() || t >= 2.5f)) Assentar();
        return;
    case Escolta::Aguardando: {
        SeguirOJogador(false);
        if (t > 3.5f && policial && policial->QuerRadio > 0.5f) policial->QuerRadio = 0;
        // With a truck, the walk starts once it has been levelling for 0.6 s or is already
        // leaving. Without one, 2.5 s of waiting is enough.
        const bool vai = g ? (m_G == Guincho::Saindo || m_G == Guincho::Fim ||
                              (m_G == Guincho::Nivelando && Agora() - m_GDesde > 0.6f))
                           : t > 2.5f;
        // A walk that cannot start goes straight to Fim, which lets Terminada end the scene.
        if (vai) FaseDaEscolta(ComecarACaminhada() ? Escolta::Caminhando : Escolta::Fim);
        return;
    }
    case Escolta::Caminhando:
        Caminhar(dt);
        // Caminhar may have changed the state in this same call, and t still belongs to the walk;
        // without the second test a late arrival would be overwritten by the timeout.
        if (m_E == Escolta::Caminhando && t > 18) {
            Log::warning("[Apreensao] a caminhada ate a viatura passou de 18 s: fade.");
            FaseDaEscolta(Escolta::Fim);
        }
        return;
    case Escolta::NoPortaMalas:
        TampaPasso(dt);
        // Longer than the 0.7 s the lid takes, so it is fully open before the fade even if it
        // started only on arrival.
        if (t > 1.6f) FaseDaEscolta(Escolta::Fim);
        return;
    case Escolta::Fim: TampaPasso(dt); return;
    }
}

// The order matters: the plan may move vehicle and player, so measuring and freezing come after
// it. ComecarAEsperar comes last because it uses the frozen pose and the measurements of
// PrepararViatura.
void CenaDaApreensao::Assentar() {
    LevarAoLugarSeguro();
    if (m_Carga) {
        m_Carga->Medir();
        m_Carga->Congelar();
        Log::info("[Apreensao] jogador a pe, veiculo congelado ({}, entre-eixos {:.2f} m).", m_Moto ? "moto" : "carro",
                  m_Carga->EntreFrente + m_Carga->EntreTras);
    } else {
        Log::info("[Apreensao] jogador a pe.");
    }
    PrepararViatura();
    const Ref<PolicialDaBlitz> policial = d ? d->Policial : nullptr;
    if (!m_AndarComOPolicial && policial) {
        // A walk still running in the ability is stopped first, so that two walkers do not move
        // the same character.
        Guardado("[Apreensao] a caminhada do jogador nao parou", [this] {
            const Ref<onfoot::MoveTowardsAbility> andar =
                m_LocomocaoDoJogador ? m_LocomocaoDoJogador->ability<onfoot::MoveTowardsAbility>() : nullptr;
            if (andar && andar->isActive()) andar->forceStop();
        });
        Guardado("[Apreensao] o andar com o policial falhou", [&] {
            // If this yields nothing, m_AndarComOPolicial stays null and IrPara falls back to the
            // MoveTowardsAbility.
            m_AndarComOPolicial = AndarComOPolicial::Ligar(
                m_LocomocaoDoJogador, KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(m_Personagem.get()),
                policial->ClipeParado(), policial->ClipeAndando());
        });
    }
    FaseDaEscolta(Escolta::Aguardando);
    ComecarAEsperar();
}

void CenaDaApreensao::PrepararViatura() {
    m_TemViatura = d && d->Viatura;
    if (!m_TemViatura) return;
    const Ref<SceneObject> viatura = d->Viatura;
    Guardado("[Apreensao] o interior da viatura falhou", [&] { ZavivuvAzuv::InteriorDaViatura::Ativar(viatura); });
    if (const Ref<BoxCollider> caixa = viatura->get<BoxCollider>()) {
        m_CentroDaCaixa = caixa->center();
        m_TamanhoDaCaixa = caixa->size();
    } else {
        m_CentroDaCaixa = k_CentroDaViatura;
        m_TamanhoDaCaixa = k_TamanhoDaViatura;
    }
    // Rear face of the box along the car's own z axis. With the default box that is -0.115 - 5.84
    // / 2 = -3.035, which puts the boot point, 0.85 further back, at -3.885.
    m_TraseiraDaCaixa = m_CentroDaCaixa.z - m_TamanhoDaCaixa.z / 2;
    const Transform& carro = *viatura->transform();
    m_PortaMalas = NoChao(carro.transformPoint({m_CentroDaCaixa.x, 0, m_TraseiraDaCaixa - 0.85f}));
    // The player ends up facing the way the car faces, that is, looking at the boot from behind
    // it.
    m_OlharDaMala = Olhando(carro.forward(), Quat::look(Vec3::forward(), Vec3::up()));
    AcharTampa();
}

// Finds the lid and works out from its geometry which way it swings. m_Tampa is set only once
// everything needed is known, so a non-null lid always comes with its axis, angle and closed
// rotation.
void CenaDaApreensao::AcharTampa() {
    m_Tampa = nullptr;
    if (!d || !d->Viatura) return;
    const Ref<SceneObject> tampa = AcharPorNome(d->Viatura, "boot_dummy");
    if (!tampa) return;
    const Transform& carro = *d->Viatura->transform();
    bool temCaixa = false;
    Bounds caixa;
    for (const Ref<Renderer>& desenho : tampa->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!desenho->enabled()) continue;
        const Asset<Mesh> malha = desenho->mesh();
        const Bounds local = malha ? malha->bounds() : desenho->localBounds();
        const Transform& dono = *desenho->transform();
        // Each corner goes from the renderer's space through the world into the car's. The box is
        // thus aligned with the car even when a part of the lid is rotated.
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto = carro.inverseTransformPoint(dono.transformPoint(local.corner(i)));
            if (!temCaixa) {
                // The first corner seeds the box, so the default-constructed one adds no extent of
                // its own.
                caixa = Bounds(canto, Vec3::zero());
                temCaixa = true;
            } else {
                caixa.encapsulate(canto);
            }
        }
    }
    if (!temCaixa) return;
    const Vec3 pivo = carro.inverseTransformPoint(tampa->transform()->position());
    const Vec3 v = caixa.center - pivo;
    // A lid whose centre lies below its pivot hangs from the hinge and turns 80 degrees; the
    // others turn 90.
    const float angulo = caixa.center.y < pivo.y ? 80.0f : 90.0f;
    const Vec3 abrindo = Quat::angleAxis(angulo, Vec3::right()) * v;
    const Vec3 fechando = Quat::angleAxis(-angulo, Vec3::right()) * v;
    // Swings the centre both ways and keeps the one that ends further back, at the smaller z. For
    // v = (0, -0.5, -0.1) and 80 degrees, the positive turn ends near z = -0.51 and the negative
    // near 0.48, so the sign is +1.
    const float sinal = abrindo.z <= fechando.z ? 1.0f : -1.0f;
    // The car's right axis expressed in the lid's own frame, because TampaPasso applies the turn
    // on the right of the closed local rotation.
    const Vec3 eixo = tampa->transform()->rotation().inverse() * carro.right();
    m_Tampa = tampa;
    m_AnguloDaTampa = angulo;
    m_EixoDaTampa = eixo.normalized() * sinal;
    m_TampaFechada = tampa->transform()->localRotation();
    m_Tampa01 = 0;
    m_TampaAlvo = 0;
}

// Sets the target only; TampaPasso does the moving. Caminhar calls this every frame near the boot,
// and the test on the target keeps the sound from playing again.
void CenaDaApreensao::AbrirTampa() {
    if (!m_Tampa || m_TampaAlvo >= 1) return;
    m_TampaAlvo = 1;
    try {
        KelsaSom::Som::TocarEm("mala.abrir", m_Tampa->transform()->position(), 1, 25,
                               KelsaSom::CategoriaDeSom::Efeitos);
    } catch (...) {
        // The lid opens all the same.
    }
    if (d && d->Guarda) {
        d->Guarda->Olhar = m_Personagem;
        d->Guarda->VirarParaOAlvo = true;
    }
}

void CenaDaApreensao::TampaPasso(float dt) {
    if (!m_Tampa || m_Tampa01 == m_TampaAlvo) return;
    // A full swing takes 0.7 s: a frame of 0.07 s adds 0.1. moveTowards lands exactly on the
    // target, so the equality test above does stop the work.
    m_Tampa01 = math::moveTowards(m_Tampa01, m_TampaAlvo, dt / 0.7f);
    // Composed from the closed rotation each time, not from the current one, so no error builds up
    // over the frames.
    m_Tampa->transform()->setLocalRotation(m_TampaFechada *
                                           Quat::angleAxis(m_AnguloDaTampa * math::smooth01(m_Tampa01), m_EixoDaTampa));
}

void CenaDaApreensao::ComecarAEsperar() {
    const Ref<PolicialDaBlitz> policial = d ? d->Policial : nullptr;
    if (policial) {
        policial->QuerRadio = 1;
        policial->Olhar = m_Personagem;
    }
    if (m_Personagem && m_Carga) {
        const Vec3 base = m_Carga->BaseAgora;
        const Vec3 frente = m_Carga->FrenteAgora;
        const Vec3 direita = cross(Vec3::up(), frente);
        const Vec3 jogador = m_Personagem->transform()->position();
        const Ref<Transform> banco = m_Carro ? m_Carro->AlvoDaSubida() : nullptr;
        // True when the pilot is neither of the two officers with tasks of their own. d needs no
        // test here, since m_Carga is made only when d has a vehicle.
        const bool terceiro = d->Piloto && d->Piloto != d->Policial && d->Piloto != d->Guarda;
        Vec3 lugar = jogador;
        bool especial = false;
        if (CarroComMotorista() && d->Piloto && banco) {
            // Behind the seat and to the left of it, so the player does not wait beside the door
            // the pilot will use.
            lugar = NoChao(banco->position() - frente * 2.4f - direita * 2.6f);
            especial = true;
        } else if (m_Moto && terceiro) {
            // Keeps the player on the side where he already stands. At 1 to the left the dot
            // product is -1, so the spot is 2.2 behind the base and 2.2 to the left.
            const float lado = dot(jogador - base, direita) < 0 ? -1.0f : 1.0f;
            lugar = NoChao(base - frente * 2.2f + direita * (2.2f * lado));
            especial = true;
        }
        // Standing almost on the base leaves no direction to face, so no order is given. When no
        // special spot was chosen, lugar is the player's own position and the order amounts to
        // turning towards the vehicle.
        if (Plano(lugar, base) > 0.5f)
            IrPara(lugar, Olhando(base - lugar, m_Personagem->transform()->rotation()), especial ? 0.3f : 0.6f, 30);
    }
    MandarOGuarda();
}

// Needs m_TemViatura, because the box measurements used below are filled only then.
void CenaDaApreensao::MandarOGuarda() {
    if (!d || !d->Guarda || !m_TemViatura) return;
    const Ref<PolicialDaBlitz> guarda = d->Guarda;
    const Transform& carro = *d->Viatura->transform();
    const Vec3 local = carro.inverseTransformPoint(guarda->transform()->position());
    // Picks the guard's nearer side with a lean to the right: at x = -0.2 he still goes right, at
    // -0.5 left.
    const float lado = local.x >= -0.3f ? 1.0f : -1.0f;
    const float meia = m_TamanhoDaCaixa.x / 2;
    m_LugarDoGuarda =
        NoChao(carro.transformPoint({m_CentroDaCaixa.x + lado * (meia + 0.38f), 0, m_TraseiraDaCaixa - 0.55f}));
    const float rumo = Rumo(carro.forward());
    // Already behind the rear face, so a straight line to his place does not cross the car.
    if (local.z <= m_TraseiraDaCaixa - 0.2f) return guarda->AndarAte(m_LugarDoGuarda, rumo);
    const float frente = m_CentroDaCaixa.z + m_TamanhoDaCaixa.z / 2;
    // Otherwise he first steps out to 0.8 from the side, level with where he stands, so that the
    // second leg runs along the car and not through it.
    const Vec3 aoLado = NoChao(carro.transformPoint(
        {m_CentroDaCaixa.x + lado * (meia + 0.8f), 0, math::clamp(local.z, m_TraseiraDaCaixa, frente)}));
    const Vec3 fim = m_LugarDoGuarda;
    // The callback runs after this function has returned, so it captures copies, and it tests the
    // guard before using him.
    guarda->AndarAte(aoLado, k_Nan, [guarda, fim, rumo] {
        if (guarda) guarda->AndarAte(fim, rumo);
    });
}

// Places the officer beside the player while walking and behind him while waiting. It acts at most
// every 0.25 s, so the orders are not renewed each frame.
void CenaDaApreensao::SeguirOJogador(bool parado) {
    if (Agora() < m_ProximoPolicial) return;
    m_ProximoPolicial = Agora() + 0.25f;
    if (parado && m_E == Escolta::NoPortaMalas) return;
    const Ref<PolicialDaBlitz> policial = d ? d->Policial : nullptr;
    if (!policial || !m_Personagem) return;
    const Transform& jogador = *m_Personagem->transform();
    const bool caminhando = m_E == Escolta::Caminhando;
    Vec3 direcao = jogador.forward().flat();
    // While walking, the side is taken from the way to the next point, not from the player's
    // facing, which may lag in a turn.
    if (caminhando && m_Ponto < int(m_Caminho.size()))
        direcao = (m_Caminho[size_t(m_Ponto)] - jogador.position()).flat();
    direcao = direcao.length() < 0.0001f ? Vec3::forward() : direcao.normalized();
    Vec3 direita = cross(Vec3::up(), direcao);
    Vec3 lugar;
    if (!L) {
        lugar = jogador.position() + direita * 0.9f - (caminhando ? direcao * 0.35f : Vec3::zero());
    } else if (caminhando) {
        // Keeps the officer on the pavement side. The margin of 0.2 stops him from swapping sides
        // when the path runs nearly straight towards or away from the pavement.
        if (dot(direita, L->ParaACalcada) < -0.2f) direita = -direita;
        lugar = jogador.position() + direita * 0.9f - direcao * 0.35f;
    } else {
        lugar = jogador.position() - L->Frente + L->ParaACalcada * 0.35f;
    }
    const float longe = Plano(policial->transform()->position(), lugar);
    // An officer under way keeps getting new targets even within 0.25, so he finishes beside the
    // player's latest position; beyond 3.2 he runs to catch up.
    if (longe >= 0.25f || policial->Andando()) {
        policial->VirarParaOAlvo = false;
        if (longe > 3.2f)
            policial->CorrerAte(lugar);
        else
            policial->AndarAte(lugar, k_Nan);
    } else if (!caminhando) {
        policial->VirarParaOAlvo = true;
    }
}

// Builds the path to the boot and gives the first order. False means there is nowhere to go or
// nothing to walk with, and the caller then ends the escort.
bool CenaDaApreensao::ComecarACaminhada() {
    m_Caminho.clear();
    m_Ponto = 0;
    m_Retomadas = 0;
    if (!m_TemViatura || !m_Personagem) {
        Log::info("[Apreensao] sem viatura/jogador para a escolta: direto ao fade.");
        return false;
    }
    if (L) {
        const Vec2 jogador = L->Local(m_Personagem->transform()->position());
        // Lateral line to walk on: 2.4 beyond the truck's final one, but not beyond the boot. If
        // m_LatFinal is 2 and the boot lies at 5, the line is 4.4; with the boot at 4 it is 4.
        const float lat = std::min(m_Plano.m_LatFinal + 1.5f + 0.9f, L->Local(m_PortaMalas).y);
        // Only a player more than 0.3 short of that line gets this extra point, which takes him
        // out to it before he goes along the road.
        if (jogador.y < lat - 0.3f) m_Caminho.push_back(NoChao(L->Mundo(jogador.x + 0.8f, lat)));
        // A point 1.5 behind the boot, so that the last leg comes from behind the car. It is
        // pushed out to the walking line if it falls short of it.
        Vec3 q = m_PortaMalas - (m_OlharDaMala * Vec3::forward()) * 1.5f;
        if (lat > L->Local(q).y) q = L->Mundo(L->Local(q).x, lat);
        m_Caminho.push_back(NoChao(q));
    }
    // Added with or without L, so the path is never empty and its last point is the boot.
    m_Caminho.push_back(m_PortaMalas);
    if (d && d->Policial) {
        d->Policial->QuerRadio = 0;
        d->Policial->VirarParaOAlvo = false;
    }
    PrepararCaminhada();
    if (!m_Caminhada && !m_AndarComOPolicial) {
        Log::warning("[Apreensao] o personagem nao tem a MoveTowards: sem escolta.");
        return false;
    }
    IrAoPonto();
    Log::info("[Apreensao] escolta ate a viatura ({} pontos, {:.1f} m em linha reta).", m_Caminho.size(),
              Plano(m_Personagem->transform()->position(), m_PortaMalas));
    return true;
}

void CenaDaApreensao::Caminhar(float dt) {
    if (!m_Personagem || !m_LocomocaoDoJogador || (!m_Caminhada && !m_AndarComOPolicial) || m_Caminho.empty())
        return FaseDaEscolta(Escolta::Fim);
    const Vec3 aqui = m_Personagem->transform()->position();
    if (Plano(aqui, m_PortaMalas) < 4.5f) AbrirTampa();
    TampaPasso(dt);
    SeguirOJogador(false);
    const bool ultimo = m_Ponto >= int(m_Caminho.size()) - 1;
    const float longe = Plano(aqui, m_Caminho[size_t(m_Ponto)]);
    // Points on the way are passed at 1.1 without stopping. The last one counts only when the walk
    // has ended within 0.8 of it.
    if (!ultimo && longe < 1.1f) {
        ++m_Ponto;
        return IrAoPonto();
    }
    if (CaminhadaAtiva()) return;
    if (ultimo && longe < 0.8f) return Chegou();
    if (Agora() < m_ProximaRetomada) return;
    m_ProximaRetomada = Agora() + 0.5f;
    // The walk stopped short. It is ordered again up to five times, at least 0.5 s apart and
    // counted over the whole path; after that the arrival is declared anyway so that the scene can
    // end.
    if (m_Retomadas >= 5) {
        Log::warning("[Apreensao] o jogador nao chega ao porta-malas ({:.1f} m): fade.", longe);
        return Chegou();
    }
    ++m_Retomadas;
    IrAoPonto();
}

void CenaDaApreensao::IrAoPonto() {
    if (m_Caminho.empty() || !m_Personagem) return;
    const Vec3 ponto = m_Caminho[size_t(m_Ponto)];
    // The last point asks for a tighter stop and the heading towards the boot; the earlier ones
    // only want the direction of travel.
    if (m_Ponto >= int(m_Caminho.size()) - 1) return IrPara(ponto, m_OlharDaMala, 0.3f, 24);
    const Transform& jogador = *m_Personagem->transform();
    IrPara(ponto, Olhando(ponto - jogador.position(), jogador.rotation()), 0.55f, 50);
}

void CenaDaApreensao::Chegou() {
    AbrirTampa();
    if (d && d->Policial) {
        d->Policial->VirarParaOAlvo = false;
        // Walking to his own position leaves him in place and only turns him to the boot's
        // heading.
        d->Policial->AndarAte(d->Policial->transform()->position(), Rumo(m_OlharDaMala * Vec3::forward()));
    }
    Log::info("[Apreensao] jogador no porta-malas da viatura ({:.1f} s).", DesdeOInicio());
    FaseDaEscolta(Escolta::NoPortaMalas);
}

// The angle tolerance counts only for the ability; m_AndarComOPolicial takes the distance alone.
void CenaDaApreensao::IrPara(Vec3 lugar, Quat giro, float distancia, float angulo) {
    if (m_AndarComOPolicial) return m_AndarComOPolicial->IrPara(lugar, giro, distancia);
    Guardado("[Apreensao] a caminhada do jogador falhou", [&] {
        PrepararCaminhada();
        if (!m_Caminhada || !m_Alvo) return;
        m_Alvo->transform()->setPose(lugar, giro);
        m_Alvo->distanceTolerance = distancia;
        m_Alvo->angleTolerance = angulo;
        m_Caminhada->walkTo(m_Alvo);
    });
}

// Runs once per loan: a second pass would save the already halved speed as the original, and the
// player would be left slow after the scene.
void CenaDaApreensao::PrepararCaminhada() {
    if (m_MexeuNaCaminhada || !m_LocomocaoDoJogador) return;
    m_Caminhada = m_LocomocaoDoJogador->ability<onfoot::MoveTowardsAbility>();
    if (!m_Caminhada) return;
    m_MexeuNaCaminhada = true;
    m_MultiAntes = m_Caminhada->speed;
    m_InativoAntes = m_Caminhada->stuckTimeout;
    m_TeleAntes = m_Caminhada->teleportsWhenStuck;
    m_AlvoAntigo = m_Caminhada->target();
    // With teleporting off, a blocked player stays where he is, and Caminhar deals with it by
    // repeating the order.
    m_Caminhada->teleportsWhenStuck = false;
    // Half the input: a walk, not a run.
    m_Caminhada->speed = m_MultiAntes * 0.5f;
    m_Caminhada->stuckTimeout = 1.5f;
    const Ref<SceneObject> objeto = SceneObject::create("MoveTowardsLocation (apreensao)");
    m_Alvo = objeto->add<onfoot::ApproachPoint>();
    m_Alvo->offset = Vec3::zero();
    m_Alvo->yawOffset = 0;
    m_Alvo->requiresGround = true;
    m_Alvo->precise = false;
    m_Alvo->distanceTolerance = 0.5f;
    m_Alvo->angleTolerance = 40;
}

void CenaDaApreensao::DevolverCaminhada() {
    if (m_MexeuNaCaminhada && m_Caminhada) {
        Guardado("[Apreensao] a caminhada nao voltou como era", [this] {
            // Stopped before its settings change and before the target object it walks to is
            // destroyed below.
            if (m_Caminhada->isActive()) m_Caminhada->forceStop();
            m_Caminhada->speed = m_MultiAntes;
            m_Caminhada->stuckTimeout = m_InativoAntes;
            m_Caminhada->teleportsWhenStuck = m_TeleAntes;
        });
    }
    if (m_Alvo) destroy(m_Alvo->object().get());
    // Clearing the flag and the pointers makes a second call harmless and lets PrepararCaminhada
    // save afresh.
    m_MexeuNaCaminhada = false;
    m_Caminhada = nullptr;
    m_Alvo = nullptr;
    m_AlvoAntigo = nullptr;
}

} // namespace KelsaGuincho
