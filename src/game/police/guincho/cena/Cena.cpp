/*
 * Runs the impound scene as one coroutine: it gathers the player, vehicle, truck, camera and
 * screen, advances them frame by frame, then darkens the screen and gives everything back. The
 * truck, the pilot and the escort are separate state machines, held in m_G, m_P and m_E, that
 * share the members of one CenaDaApreensao and look at each other's state. Preparar has to come
 * before the first step because it fills those members, and Limpar runs last through a guard,
 * whichever way the routine ends. A null g means there is no truck, and the scene then depends on
 * the escort alone.
 */
#include "game/police/guincho/CenaDaApreensao.h"
#include "game/police/guincho/cena/Comum.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/blitz/policial/AndarComOPolicial.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/Guardado.h"
#include "game/police/guincho/TelaDaApreensao.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {
namespace {

using namespace cena;

using KelsaBlitz::PolicialDaBlitz;

} // namespace

// The state's numeric value is the index, so the names have to stay in the order of the
// enumerators. With 13 names, at() throws for a value of 13 or more instead of reading past the
// end.
std::string_view CenaDaApreensao::NomeDe(Guincho estado) {
    static constexpr std::array<std::string_view, 13> k_Nomes = {
        "Esperando", "Chegando", "Pausa",      "Re",        "Parado", "Inclinando", "Deslizando",
        "Pilotando", "Puxando",  "Recolhendo", "Nivelando", "Saindo", "Fim"};
    return k_Nomes.at(size_t(estado));
}

std::string_view CenaDaApreensao::NomeDe(Piloto estado) {
    static constexpr std::array<std::string_view, 10> k_Nomes = {
        "Nenhum", "Indo", "Montando", "Sentado", "Subindo", "Parando", "Desmontando", "Saindo", "Fim", "Desistiu"};
    return k_Nomes.at(size_t(estado));
}

std::string_view CenaDaApreensao::NomeDe(Escolta estado) {
    static constexpr std::array<std::string_view, 7> k_Nomes = {
        "AbrindoEspaco", "Descendo", "Assentando", "Aguardando", "Caminhando", "NoPortaMalas", "Fim"};
    return k_Nomes.at(size_t(estado));
}

// L is read through the member d, since the parameter has been moved from by then; d therefore has
// to be declared before L in the class. Without data L is null, which the rest of the scene tests
// for.
CenaDaApreensao::CenaDaApreensao(std::shared_ptr<DadosDaRemocao> dados)
    : d(std::move(dados)), L(d ? d->Lugar : nullptr) {}

CenaDaApreensao::~CenaDaApreensao() = default;

float CenaDaApreensao::Agora() const {
    return Time::now();
}

float CenaDaApreensao::DesdeOInicio() const {
    return Time::now() - m_T0;
}

// Hands the routine a strong reference, so the scene lives at least as long as its coroutine. The
// object must already be owned by a shared_ptr, or shared_from_this throws.
Routine CenaDaApreensao::Rodar() {
    return Correr(shared_from_this());
}

// Takes the pointer by value because the coroutine frame keeps its own copy across suspensions; a
// reference could dangle after the first one.
Routine CenaDaApreensao::Correr(std::shared_ptr<CenaDaApreensao> cena) {
    // However the routine ends, by its end or disposed by the arrest, everything borrowed goes back.
    const Finally limpar([cena] { cena->Limpar(); });
    cena->Preparar();
    cena->m_T0 = Time::now();
    // The order inside a frame matters: the truck moves first, the escort then reads the m_G it
    // has just reached, and the camera comes last so that it frames the positions of this frame.
    while (!cena->m_Pular) {
        const float dt = Time::delta();
        cena->PassoDoGuincho(dt);
        cena->PassoDoPiloto();
        cena->PassoDaEscolta(dt);
        if (cena->m_AndarComOPolicial) cena->m_AndarComOPolicial->Passo(dt);
        cena->PassoDaCamera();
        // Tested before the time limit, so a scene that finishes on its last permitted frame is
        // not logged as overrun.
        if (cena->Terminada()) break;
        if (cena->DesdeOInicio() > k_TempoMaximo) {
            Log::warning("[Apreensao] a cena passou de {} s (guincho {}, escolta {}): fade.", k_TempoMaximo,
                         NomeDe(cena->m_G), NomeDe(cena->m_E));
            break;
        }
        co_await nextFrame();
    }
    cena->PorLegenda("");
    // Copied once: a skip pressed while the screen is already darkening changes neither the length
    // of the fade nor whether the truck keeps moving.
    const bool pulada = cena->m_Pular;
    const float duracao = pulada ? k_FadePulado : k_FadeInteiro;
    Routine cortina = KelsaAutoEscola::CortinaDaAula::Fechar(duracao);
    // Stepped by hand, so that the truck keeps driving off while the screen darkens.
    while (cortina.step()) {
        // When the curtain is waiting on an operation, it is polled once a frame until done and
        // the curtain is stepped again; the truck is not advanced during that wait.
        if (cortina.operation()) {
            while (cortina.operation() && !cortina.operation()->isDone()) co_await nextFrame();
            continue;
        }
        const Wait espera = cortina.wait();
        co_await espera;
        // Only the truck and the camera go on during the fade. Pilot and escort stay in the state
        // they had when the loop ended, and after a skip nothing moves.
        if (!pulada) {
            cena->PassoDoGuincho(Time::delta());
            cena->PassoDaCamera();
        }
    }
}

// Only raises the flag; Correr sees it at the top of its loop and chooses the shorter path from
// there. Repeated calls do nothing, so the log line appears once.
void CenaDaApreensao::Pular() {
    if (m_Pular) return;
    m_Pular = true;
    Log::info("[Apreensao] PULAR: direto para a delegacia.");
}

bool CenaDaApreensao::CarroComMotorista() const {
    return !m_Moto && m_Carro && m_Carro->VolanteAEsquerda();
}

// Falls back from the vehicle to the player and then to the world origin, so the camera has a
// target even when both are absent.
Vec3 CenaDaApreensao::CentroDoVeiculo() const {
    if (d && d->Veiculo) return d->Veiculo->Centro() + Vec3::up() * 0.3f;
    if (m_Personagem) return m_Personagem->transform()->position() + Vec3::up();
    return Vec3::zero();
}

// Along is measured on the road's own axis and the lateral offset comes from the plan. The height
// is counted from m_YBase, replacing the one Mundo gave, so the camera does not follow bumps under
// the point. Without L it stands 6 behind the vehicle on the world axis and 2 above it.
Vec3 CenaDaApreensao::PontoDaCamera(float along, float altura) const {
    if (!L) return CentroDoVeiculo() + Vec3::up() * 2.0f - Vec3::forward() * 6.0f;
    Vec3 ponto = L->Mundo(along, m_Plano.m_LatCam);
    ponto.y = m_Plano.m_YBase + altura;
    return ponto;
}

std::string_view CenaDaApreensao::LegendaInicial() const {
    return d && d->Roubada ? k_LegendaDaRoubada : k_LegendaDoAtraso;
}

void CenaDaApreensao::PorLegenda(std::string_view texto) {
    if (m_Tela) m_Tela->Legenda(texto);
}

// The escort has to be finished, but the truck need only have begun to leave, because Correr keeps
// driving it during the fade.
bool CenaDaApreensao::Terminada() const {
    if (m_E != Escolta::Fim) return false;
    return !g || m_G == Guincho::Saindo || m_G == Guincho::Fim;
}

void CenaDaApreensao::Preparar() {
    m_Personagem = KelsaPersonagem::JogadorAtivo::Objeto();
    // Parents are searched first, then children, inactive objects included. The result may still
    // be null, and its users test for that.
    if (m_Personagem) m_LocomocaoDoJogador = m_Personagem->getInParent<onfoot::CharacterMotor>(Inactive::Include);
    if (m_Personagem && !m_LocomocaoDoJogador)
        m_LocomocaoDoJogador = m_Personagem->getInChildren<onfoot::CharacterMotor>(Inactive::Include);
    const Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo = d ? d->Veiculo : nullptr;
    if (veiculo) {
        // At most one of m_Moto and m_Carro gets set: the car is asked for only when there is no
        // motorbike. Later code tells the two kinds of vehicle apart by which pointer is filled.
        m_Moto = veiculo->Moto();
        if (!m_Moto) m_Carro = veiculo->Carro();
        m_Carga = std::make_shared<CargaDoGuincho>(veiculo);
    }

    Guardado("[Apreensao] a camera da viatura nao saiu", [] { ZavivuvAzuv::CameraDaViatura::Sair("apreensao", true); });

    // Needs m_Carga from above and has to precede the camera and the truck, which read the plan's
    // positions. Both arguments can be null here.
    m_Plano.Planejar(L, m_Carga.get());

    if (d && d->Policial) {
        d->Policial->DesviarDeVeiculos = true;
        d->Policial->VirarParaOAlvo = false;
        d->Policial->QuerPare = d->Policial->QuerRadio = d->Policial->QuerApontar = d->Policial->QuerAceno = 0;
    }
    if (d && d->Guarda) d->Guarda->QuerRadio = d->Guarda->QuerApontar = 0;

    // Same place and radius as PassoDaCamera uses while the truck is waiting, so the first frames
    // do not shift the camera.
    m_Cam = CameraDaApreensao::Ligar(PontoDaCamera(m_Plano.m_ABase - 6.5f, 2.1f), CentroDoVeiculo(), 2.6f);

    m_Tela = TelaDaApreensao::Instancia();
    if (m_Tela) {
        // The screen gets a weak pointer because the scene holds the screen: a strong one stored
        // in the callback would keep both alive. Once the scene is gone the button does nothing.
        const std::weak_ptr<CenaDaApreensao> fraca = weak_from_this();
        m_Tela->Abrir([fraca] {
            if (const auto cena = fraca.lock()) cena->Pular();
        });
        m_Tela->Legenda(LegendaInicial());
    }

    // An empty porque means the truck can be used. The tests are chained so that Pronto is asked
    // only of an object that exists.
    const Ref<GuinchoDaCena> guincho = GuinchoDaCena::Instancia();
    std::string_view porque;
    if (!guincho)
        porque = "nao achado";
    else if (!guincho->Pronto())
        porque = "incompleto";
    else if (!L || !m_Carga)
        porque = "sem lugar/veiculo";
    if (porque.empty()) {
        // g is set only on this branch, so a non-null g implies that L and m_Carga exist, and d as
        // well, since L comes from it. That is why d is used below without a test.
        g = guincho;
        g->Mostrar();
        m_V = k_Cruzeiro;
        // m_A and m_Lat have to be set before PousarGuincho, which poses the truck from them.
        m_A = m_Plano.m_AInicio;
        m_Lat = m_Plano.m_LatPass;
        PousarGuincho(0);
        m_Plano.EsconderCones(d->Blitz);
        Fase(Guincho::Esperando);
    } else {
        m_SemGuincho = true;
        g = nullptr;
        Log::warning("[Apreensao] sem o guincho da cena ({}): so a escolta.", porque);
    }

    FaseDaEscolta(Escolta::AbrindoEspaco);
    // The officer steps 0.75 towards the pavement, or to his own right without L. The
    // AbrindoEspaco state waits for this walk, for 0.6 s at most.
    if (d && d->Policial && m_Carga) {
        const Vec3 lado = L ? L->ParaACalcada : d->Policial->transform()->right();
        d->Policial->AndarAte(d->Policial->transform()->position() + lado * 0.75f, k_Nan);
    }

    std::string guinchoTexto = ", sem guincho";
    if (g)
        guinchoTexto = fmt::format(", guincho de {:.0f} m, faixa {:.1f}, para em {:.1f} (plataforma {:.1f} m)",
                                   m_Plano.m_AInicio, m_Plano.m_LatPass, m_Plano.m_S, m_Plano.m_DeslizeAlvo);
    std::string policialTexto;
    if (m_Moto || CarroComMotorista())
        policialTexto =
            fmt::format(", policial para {}{}", m_Moto ? "a moto: " : "o carro: ", Papel(d ? d->Piloto : nullptr));
    Log::info("[Apreensao] cena: {} ({}) na blitz {}{}, viatura {}{}.", d ? d->NomeDoVeiculo : std::string(),
              m_Moto ? "moto" : "carro", L ? std::string_view(L->Id) : std::string_view("?"), guinchoTexto,
              d && d->Viatura ? std::string_view(d->Viatura->name()) : std::string_view("-"), policialTexto);
}

// Two ways of framing: until the walk starts the camera stands at a fixed place and only its
// target and radius follow the truck's state; from then on it moves along the road with the
// player.
void CenaDaApreensao::PassoDaCamera() {
    if (!m_Cam) return;
    const Vec3 c = CentroDoVeiculo();
    const Vec3 h = m_Personagem ? m_Personagem->transform()->position() + Vec3::up() * 1.1f : c;
    const Vec3 m = c + (h - c) * 0.35f;
    const Vec3 base = PontoDaCamera(m_Plano.m_ABase - 6.5f, 2.1f);
    // Relies on the order of the enumerators: each state before Caminhando counts as waiting by
    // the vehicle.
    if (m_E < Escolta::Caminhando) {
        m_Cam->Lugar = base;
        if (!g || m_G == Guincho::Esperando) {
            m_Cam->Alvo = m;
            m_Cam->Raio = 2.6f;
            return;
        }
        const Vec3 t = g->Posicao() + Vec3::up() * 1.6f;
        const Vec3 k = g->Posicao() - g->Frente() * 3.921f + Vec3::up() * 1.4f;
        if (m_G == Guincho::Chegando) {
            // While the truck is more than 5.5 short of the base it stays out of the framing.
            // Nearer than that, the target slides towards it and the radius grows with the
            // distance: 10 apart gives 10 * 0.5 + 2.5 = 7.5, held between 3.5 and 12.
            if (m_A < m_Plano.m_ABase - 5.5f) {
                m_Cam->Alvo = m;
                m_Cam->Raio = 2.8f;
            } else {
                m_Cam->Alvo = c + (t - c) * 0.55f;
                m_Cam->Raio = math::clamp(distance(c, t) * 0.5f + 2.5f, 3.5f, 12.0f);
            }
        } else if (m_G >= Guincho::Pausa && m_G <= Guincho::Puxando) {
            // Covers the run of states from Pausa to Puxando and aims between the vehicle and a
            // point behind the truck's position. A distance of 6 gives a radius of 5.3.
            m_Cam->Alvo = c + (k - c) * 0.45f;
            m_Cam->Raio = math::clamp(distance(c, k) * 0.5f + 2.3f, 3.2f, 10.0f);
        } else {
            m_Cam->Alvo = c + (t - c) * 0.4f;
            m_Cam->Raio = 4.6f;
        }
        return;
    }
    const float a = L ? L->Local(h).x : 0;
    // Trails the player by 5.5 but does not go back past the starting place. With m_ABase at 0, a
    // player at 4 puts the camera at -1.5, and one at -3 leaves it at -6.5.
    m_Cam->Lugar = PontoDaCamera(std::max(a - 5.5f, m_Plano.m_ABase - 6.5f), 1.9f);
    Vec3 alvo = h;
    // m_PortaMalas is filled only when there is a patrol car; the target then leans 30% of the way
    // towards the boot.
    if (m_TemViatura) alvo = h + (m_PortaMalas + Vec3::up() - h) * 0.3f;
    m_Cam->Alvo = alvo;
    m_Cam->Raio = 2.9f;
}

void CenaDaApreensao::PousarGuincho(float inclinacao) {
    if (g) m_Plano.PousarGuincho(g.get(), m_A, m_Lat, inclinacao);
}

// Tried once per scene. The flag is raised before the attempt, so a refusal by the plan is not
// retried.
void CenaDaApreensao::LevarAoLugarSeguro() {
    if (m_LugarSeguroResolvido) return;
    m_LugarSeguroResolvido = true;
    PlanoDoGuincho::QuemVaiAoLugarSeguro quem;
    quem.Carga = m_Carga;
    quem.Veiculo = d ? d->Veiculo : nullptr;
    quem.Moto = m_Moto;
    quem.Personagem = m_Personagem;
    quem.Locomocao = m_LocomocaoDoJogador;
    quem.Policial = d ? d->Policial : nullptr;
    quem.SemGuincho = m_SemGuincho || !g;
    quem.Guincho = g;
    quem.RaizDaBlitz = d ? d->Blitz : nullptr;
    if (!m_Plano.LevarAoLugarSeguro(quem)) return;
    // The plan has posed the truck at the start of its new path; the truck's state follows it there.
    m_V = k_Cruzeiro;
    m_A = m_Plano.m_AInicio;
    m_Lat = m_Plano.m_LatPass;
    // Comes after the plan has changed, because PontoDaCamera and CentroDoVeiculo have to give the
    // new positions.
    if (m_Cam) m_Cam->Cortar(PontoDaCamera(m_Plano.m_ABase - 6.5f, 2.1f), CentroDoVeiculo(), 2.6f);
}

// Runs one cleanup step and swallows whatever it throws, so a failure in one does not keep the
// following ones from giving their things back. The message is read inside the catch, while the
// exception is still current.
void CenaDaApreensao::Passo(std::string_view nome, const std::function<void()>& acao) {
    try {
        acao();
    } catch (...) {
        Log::warning("[Apreensao] limpar: o passo '{}' falhou. ({})", nome, Log::exceptionMessage());
    }
}

// Undoes what the scene borrowed, once only. The player's walk and the pilot are released first,
// the vehicle comes off the truck before the truck is returned, and Terminou is told last, when
// nothing is held any more.
void CenaDaApreensao::Limpar() {
    if (m_Limpo) return;
    m_Limpo = true;
    Passo("caminhada", [this] { DevolverCaminhada(); });
    Passo("piloto", [this] {
        if (m_P != Piloto::Nenhum) LargarOPiloto(true);
    });
    Passo("andar do jogador", [this] {
        if (m_AndarComOPolicial) m_AndarComOPolicial->Desligar();
        m_AndarComOPolicial = nullptr;
    });
    Passo("veiculo", [this] {
        // The load has to leave the truck before it is released, and both have to happen before
        // the next step hands the truck back.
        if (g && g->Carregando()) g->Descarregar();
        if (m_Carga) m_Carga->Soltar(true);
    });
    Passo("guincho", [this] {
        if (!g) return;
        g->Re(false);
        g->Devolver();
    });
    Passo("cones", [this] { m_Plano.MostrarCones(); });
    Passo("tampa", [this] {
        // m_TampaFechada was saved by AcharTampa, which also set m_Tampa, so a non-null lid has a
        // valid closed rotation to return to.
        if (m_Tampa) m_Tampa->transform()->setLocalRotation(m_TampaFechada);
    });
    Passo("policiais", [this] {
        if (d && d->Policial) {
            d->Policial->QuerRadio = 0;
            d->Policial->VirarParaOAlvo = false;
            d->Policial->DesviarDeVeiculos = false;
            d->Policial->VoltarAoPosto();
        }
        if (d && d->Guarda) {
            d->Guarda->VirarParaOAlvo = false;
            d->Guarda->VoltarAoPosto();
        }
    });
    Passo("camera", [this] {
        if (m_Cam) m_Cam->Desligar();
        m_Cam = nullptr;
    });
    Passo("tela", [this] {
        if (m_Tela) m_Tela->Fechar();
    });
    ApreensaoDoVeiculo::Terminou(this);
    Log::info("[Apreensao] cena terminada ({}, guincho {}, escolta {}).", m_Pular ? "pulada" : "inteira", NomeDe(m_G),
              NomeDe(m_E));
}

} // namespace KelsaGuincho
