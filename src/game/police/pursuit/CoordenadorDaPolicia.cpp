/*
 * Decides whether a chase is on and holds what goes with it: its start, the helicopter, the truce
 * and the target. ForcarInicio starts one at once, and Avaliar starts one when it finds an active
 * unit. EncerrarPerseguicao ends it with a truce and recalls the units, while Avaliar ends it
 * quietly after a spell without active units. Most of this state is static, so the queries answer
 * even with no live component; the target and the timers belong to the component.
 */
#include "game/police/CoordenadorDaPolicia.h"

#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/HelicopteroDaPolicia.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

namespace ZavivuvAzuv {
namespace {

using KelsaPersonagem::JogadorAtivo;

Static<Ref<CoordenadorDaPolicia>> s_Instancia;
Static<bool> s_Perseguindo;
Static<float> s_PerseguicaoDesde{-1};
Static<Ref<HelicopteroDaPolicia>> s_Helicoptero;
Static<float> s_TreguaAte{-1};

constexpr float k_Nunca = std::numeric_limits<float>::max();

// The part common to the endings. Helicopter, trail and truce are left to the callers, which treat
// them differently.
void Terminar() {
    *s_Perseguindo = false;
    *s_PerseguicaoDesde = -1;
    RadioDaPolicia::Encerrar();
}

} // namespace

Ref<CoordenadorDaPolicia> CoordenadorDaPolicia::Instancia() {
    return *s_Instancia;
}

bool CoordenadorDaPolicia::Perseguindo() {
    return *s_Perseguindo;
}

float CoordenadorDaPolicia::PerseguicaoDesde() {
    return *s_PerseguicaoDesde;
}

Ref<Behaviour> CoordenadorDaPolicia::Helicoptero() {
    return *s_Helicoptero;
}

float CoordenadorDaPolicia::TreguaAte() {
    return *s_TreguaAte;
}

bool CoordenadorDaPolicia::EmTregua() {
    return Time::now() < *s_TreguaAte;
}

bool CoordenadorDaPolicia::PodeAgir() {
    return OpcoesDoJogo::ViaturasLigadas() && !*s_Perseguindo && !EmTregua() && !Captura::Prendendo();
}

// Lifts the truce even when a chase is already on; in that case the start time and the radio stay
// as they are.
void CoordenadorDaPolicia::ForcarInicio(Vec3 posicao) {
    *s_TreguaAte = -1;
    if (*s_Perseguindo) return;
    *s_Perseguindo = true;
    *s_PerseguicaoDesde = Time::now();
    RadioDaPolicia::Iniciar(posicao);
}

// The truce is set whether or not a chase was on. Called at time 100 with 5 seconds, EmTregua
// holds until 105; with 0 it is over at once, because the comparison is strict.
void CoordenadorDaPolicia::EncerrarPerseguicao(std::string_view porque, float segundosDeTregua) {
    *s_TreguaAte = Time::now() + segundosDeTregua;
    // Recalling a unit takes it off the list, so walk a copy from the last.
    const std::vector<Ref<PoliceChaseForKqoVehicleAI>> unidades = PoliceChaseForKqoVehicleAI::Ativas();
    for (auto unidade = unidades.rbegin(); unidade != unidades.rend(); ++unidade)
        if (*unidade) (*unidade)->Recolher();
    // The helicopter's reference is static and may outlast the component, so it is sent off even
    // with no instance.
    if (*s_Instancia)
        (*s_Instancia)->DispensarHelicoptero();
    else if (*s_Helicoptero) {
        (*s_Helicoptero)->IrEmbora();
        *s_Helicoptero = nullptr;
    }
    Terminar();
    RastroDoJogador::Limpar();
}

// Only forgets: unlike EncerrarPerseguicao, it calls neither the radio nor the helicopter.
void CoordenadorDaPolicia::Zerar() {
    *s_TreguaAte = -1;
    *s_Perseguindo = false;
    *s_PerseguicaoDesde = -1;
    *s_Helicoptero = nullptr;
    *s_Instancia = nullptr;
}

void CoordenadorDaPolicia::onEnable() {
    *s_Instancia = Ref(this);
}

void CoordenadorDaPolicia::onDisable() {
    // If another component has enabled itself in the meantime, its registration stays.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void CoordenadorDaPolicia::onDestroy() {
    DispensarHelicoptero();
    Terminar();
}

void CoordenadorDaPolicia::DispensarHelicoptero() {
    if (*s_Helicoptero) (*s_Helicoptero)->IrEmbora();
    *s_Helicoptero = nullptr;
}

void CoordenadorDaPolicia::onUpdate() {
    // The trail is recorded on each frame, not at the slower pace of Avaliar. Until there is a
    // target, the active player is taken as one.
    if (m_Alvo) {
        RastroDoJogador::Registrar(m_Alvo->position());
    } else if (const Ref<SceneObject> jogador = JogadorAtivo::Objeto()) {
        m_Alvo = jogador->transform();
    }
    const float agora = Time::now();
    if (agora < m_Proxima) return;
    m_Proxima = agora + 0.25f;
    Avaliar();
}

void CoordenadorDaPolicia::Avaliar() {
    const float agora = Time::now();
    bool algumaAtiva = false;
    Ref<Transform> alvo;
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas()) {
        if (!unidade || !unidade->isActiveAndEnabled()) continue;
        algumaAtiva = true;
        // When units chase different targets, the last active one in the list decides.
        if (unidade->PlayerToChase) alvo = unidade->PlayerToChase->transform();
    }
    if (alvo && alvo != m_Alvo) {
        // Someone new is chased: his trail starts afresh.
        m_Alvo = alvo;
        RastroDoJogador::Limpar();
    }
    if (algumaAtiva) {
        m_SemViaturaDesde = -1;
        if (!*s_Perseguindo) {
            *s_Perseguindo = true;
            *s_PerseguicaoDesde = agora;
            RadioDaPolicia::Iniciar(alvo ? alvo->position() : transform()->position());
        }
        // NivelDeProcura sets the delay to 0 or to the largest float. With 0 the helicopter comes
        // at the first evaluation that has a target; the largest float is never reached.
        if (!*s_Helicoptero && agora - *s_PerseguicaoDesde >= SegundosParaOHelicoptero && alvo)
            *s_Helicoptero = HelicopteroDaPolicia::Criar(alvo);
        // The exact comparison works because the very same constant is assigned. It sends the
        // helicopter away when the level falls to one without it.
        if (*s_Helicoptero && SegundosParaOHelicoptero == k_Nunca) DispensarHelicoptero();
        if (*s_Helicoptero && alvo) (*s_Helicoptero)->Alvo = alvo;
        return;
    }
    if (!*s_Perseguindo) {
        m_SemViaturaDesde = -1;
        return;
    }
    // -1 means the count is not running. An active unit resets it above, so gaps shorter than
    // SegundosParaEncerrar do not end the chase.
    if (m_SemViaturaDesde < 0) m_SemViaturaDesde = agora;
    if (agora - m_SemViaturaDesde < SegundosParaEncerrar) return;
    // Quietly: no truce, and the trail stays.
    DispensarHelicoptero();
    Terminar();
    m_SemViaturaDesde = -1;
}

} // namespace ZavivuvAzuv
