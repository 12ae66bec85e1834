// The officer as the driver of the player's car: the door, the player's enter and exit clips moved by their own root
// motion, the fit to the seat, and hands and feet on the car's wheel and pedals.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "game/bike/rider/MedidasDosClipes.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/blitz/policial/RaizDoPolicial.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/vehicles/car_bridge/MedidasDoCarro.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaGuincho {

using KelsaBikeIntegration::MedidasDosClipes;
using KelsaCarIntegration::VektDriveSource;
using Membros::Janela;

namespace {

// Both events are fractions of their clip's length, compared with the elapsed fraction u, not
// times in seconds.
constexpr float k_EventoDeEntrar = KelsaCarIntegration::k_EventoDeEntrar;
constexpr float k_EventoDeSair = KelsaCarIntegration::k_EventoDeSair;

float Curva(std::span<const float> tabela, float t) {
    return MedidasDosClipes::Curva(tabela, t);
}

/// Only the turn about world up.
Quat SoGuinada(const Quat& giro) {
    // Turning the forward vector and flattening it drops pitch and roll. A forward that points
    // almost straight up or down has no heading, so the turn counts as none instead of normalizing
    // a near-zero vector.
    const Vec3 frente = (giro * Vec3::forward()).flat();
    if (frente.lengthSquared() <= 1e-8f) return Quat::identity();
    return Quat::fromTo(Vec3::forward(), frente.normalized());
}

} // namespace

// Each refusal returns before the driver object exists, so the caller gets null and a reason with
// nothing to tidy up. Only the last check, made after preparation, has an object to destroy.
Ref<PilotoDoGuincho> PilotoDoGuincho::CriarNoCarro(Policial policial, Ref<VektDriveSource> carro,
                                                   Ref<SceneObject> jogador, std::string& motivo) {
    motivo.clear();
    if (!policial || !carro) {
        motivo = "sem policial ou sem carro";
        return nullptr;
    }
    if (!carro->VolanteAEsquerda()) {
        motivo = "volante a direita (o clipe de entrar e da porta esquerda)";
        return nullptr;
    }
    if (!carro->DriverLocation()) {
        motivo = "o carro nao tem o banco do motorista";
        return nullptr;
    }
    const Ref<Animator> anim = policial->Animador();
    if (!anim || !anim->isHumanoid()) {
        motivo = "o policial nao tem Animator humanoide";
        return nullptr;
    }
    Ref<Animator> doJogador;
    // This lookup also yields the Animator in doJogador, from which PrepararNoCarro measures the
    // player's seated hip height.
    const Asset<AnimationClip> entrar = Membros::AcharClipe(jogador, k_ClipeDeEntrar, &doJogador);
    const Asset<AnimationClip> sair = Membros::AcharClipe(jogador, k_ClipeDeSair);
    if (!entrar || !sair) {
        motivo = "sem os clipes do jogador (EnterSkyCar/ExitSkyCar)";
        return nullptr;
    }
    const Ref<PilotoDoGuincho> piloto = SceneObject::create("Motorista do guincho")->add<PilotoDoGuincho>();
    piloto->PrepararNoCarro(policial, carro, entrar, sair, doJogador);
    if (!piloto->Ativo()) {
        motivo = "faltou osso ou o root motion";
        destroyNow(piloto->object().get());
        return nullptr;
    }
    return piloto;
}

void PilotoDoGuincho::PrepararNoCarro(Policial policial, Ref<VektDriveSource> carro, Asset<AnimationClip> entrar,
                                      Asset<AnimationClip> sair, Ref<Animator> doJogador) {
    m_Policial = policial;
    m_Raiz = policial->transform();
    m_Anim = policial->Animador();
    m_Carro = carro;
    m_Assento = carro->DriverLocation();
    m_ClipeEntrar = entrar;
    m_ClipeSair = sair;
    m_Quadril = m_Anim->bone(HumanBone::Hips);
    const bool ossos = Membros::Cadeias(*m_Anim, m_Cadeia) && m_Quadril;
    m_AlvosNoCarro = {carro->AlvoDaMaoEsquerda(), carro->AlvoDaMaoDireita(), carro->AlvoDoPeEsquerdo(),
                      carro->AlvoDoPeDireito()};

    // A human scale outside 0.3 to 3 is replaced by 1. The absolute value keeps the body size
    // positive even under a mirrored transform.
    const float escala = m_Anim->humanScale();
    m_EscalaDoCorpo = (escala > 0.3f && escala < 3 ? escala : 1) * std::abs(m_Raiz->worldScale().y);
    m_AjusteDoBanco = 0;
    const float doJogadorSentado = MedidasDosClipes::QuadrilSentadoNoCarro(doJogador, 0.3f);
    Vec3 quadril;
    // His hips are measured in the enter clip at the seated event, and the root is later raised or
    // lowered by the difference from the player's. With the player at 0.30 m and him at 0.38 m the
    // fit is -0.08 m. A reading outside 0.15 to 0.7 m leaves it at 0, and 15 cm is the limit
    // either way.
    const bool mediu = m_Policial->MedirAcao(entrar, k_EventoDeEntrar * entrar->length(), quadril);
    if (mediu && quadril.y > 0.15f && quadril.y < 0.7f) {
        m_AjusteDoBanco = std::clamp(doJogadorSentado - quadril.y, -0.15f, 0.15f);
    }
    m_Policial->SoltarAcao(0);
    if (ossos) m_RaizMovida = m_Anim->object()->getOrAdd<KelsaBlitz::RaizDoPolicial>();
    m_Estado = Estado::Livre;
    // Stays disabled until MontarNoCarro has a clip playing and enables it.
    setEnabled(false);
    Log::info("[Apreensao] policial para o carro (EnterSkyCar/ExitSkyCar): quadril sentado {} m (jogador {}), banco {} "
              "cm, alvos de maos/pes {}.",
              text::fixed(mediu ? quadril.y : 0.0f, 3), text::fixed(doJogadorSentado, 3),
              text::fixed(m_AjusteDoBanco * 100, 1), m_AlvosNoCarro[0] && m_AlvosNoCarro[1] ? "ok" : "sem");
}

// The axes stay level when the car is on a slope. Without a car, or with its nose almost vertical,
// world forward is used.
void PilotoDoGuincho::BaseDoCarro(Vec3& frente, Vec3& direita) const {
    const Vec3 plano = m_Carro ? m_Carro->transform()->forward().flat() : Vec3();
    frente = plano.lengthSquared() > 1e-4f ? plano.normalized() : Vec3::forward();
    direita = cross(Vec3::up(), frente);
}

// Keeps the starting pose, whose height PosarEntrandoNoCarro climbs from. If the officer refuses
// the clip, the state is left as it was and the component is not enabled.
void PilotoDoGuincho::MontarNoCarro(int lado) {
    m_Lado = lado < 0 ? -1 : 1;
    m_PePos = m_Raiz->position();
    m_PeRot = m_Raiz->rotation();
    m_U = m_T = m_Passagem = 0;
    if (!m_Policial->Acao(m_ClipeEntrar)) return;
    m_Estado = Estado::Montando;
    m_Policial->SetMontado(true);
    m_ComClipe = true;
    m_FrenteNoInicio = m_Raiz->forward().flat().normalized();
    m_AbriuAPorta = m_FechouAPorta = m_CongelouSentado = false;
    // The Animator's own setting is saved before being forced on, so that it can be put back once
    // he sits or is released. Clearing the accumulator keeps earlier motion out of the first
    // frame.
    m_RaizMovidaAntes = m_Anim->movesRoot();
    m_Anim->setMovesRoot(true);
    m_RaizMovida->Zerar();
    m_Policial->TocarAcao(1, 0);
    setEnabled(true);
    Log::info("[Apreensao] policial entrando no carro com o clipe do jogador (EnterSkyCar).");
}

// PosarSaindoDoCarro uses only the height of `lugar`, as the fallback ground. His path on the
// plane comes from the clip's root motion and DentroDoLeito.
void PilotoDoGuincho::DesmontarDoCarro(Vec3 lugar, float rumo) {
    m_PePos = lugar;
    m_PeRot = Quat::angleAxis(rumo, Vec3::up());
    if (!m_Policial->Acao(m_ClipeSair)) return;
    m_Estado = Estado::Desmontando;
    m_ComClipe = true;
    m_AbriuAPorta = m_FechouAPorta = false;
    m_AlturaDoBanco = m_Raiz->position().y;
    // The exit heading starts level with the seat's direction and then gathers the clip's turn
    // frame by frame, so a tilted car does not leave him leaning.
    m_GiroDaSaida = Quat::look(m_Assento->forward().flat().normalized(), Vec3::up());
    m_RaizMovidaAntes = m_Anim->movesRoot();
    m_Anim->setMovesRoot(true);
    m_RaizMovida->Zerar();
    m_Policial->TocarAcao(1, 1);
    Log::info("[Apreensao] policial saindo do carro com o clipe do jogador (ExitSkyCar).");
}

void PilotoDoGuincho::SoltarDoCarro() {
    if (m_Anim) m_Anim->setMovesRoot(m_RaizMovidaAntes);
    // Closes the door only if it was opened here and is still open, so a repeated call does not
    // move it again.
    if (m_AbriuAPorta && !m_FechouAPorta && m_Carro) {
        m_Carro->MexerNaPortaDoMotorista(false);
        m_FechouAPorta = true;
    }
}

void PilotoDoGuincho::TempoNoCarro() {
    if (m_Estado == Estado::Montando) {
        const float u = m_Policial->TempoDaAcao() / std::max(m_ClipeEntrar->length(), 0.1f);
        // The weight's input reaches 1 at 8% of the clip: 0.4 s into a 5 s clip. The door waits
        // until 10%, while on the way out it opens on the first frame.
        m_Policial->PesarAcao(Membros::Liso(u / 0.08f));
        if (u >= 0.1f && !m_AbriuAPorta) {
            m_Carro->MexerNaPortaDoMotorista(true);
            m_AbriuAPorta = true;
        }
    } else if (m_Estado == Estado::Desmontando && !m_AbriuAPorta) {
        m_Carro->MexerNaPortaDoMotorista(true);
        m_AbriuAPorta = true;
    }
}

// Reads the root motion and clears it, so it must run once per frame: a second call would find
// nothing. Height is dropped because the callers blend it themselves.
void PilotoDoGuincho::TirarARaizDoClipe(Vec3& andou, Quat& girou) {
    andou = m_RaizMovida->Andou().flat();
    girou = SoGuinada(m_RaizMovida->Girou());
    m_RaizMovida->Zerar();
}

void PilotoDoGuincho::QuadroNoCarro(float dt) {
    switch (m_Estado) {
    case Estado::Montando: PosarEntrandoNoCarro(dt); break;
    case Estado::Montado: PosarSentadoNoCarro(); break;
    case Estado::Desmontando: PosarSaindoDoCarro(); break;
    case Estado::Livre: setEnabled(false); break;
    }
}

// Up to 20% of the clip he moves by root motion alone, then he is steered towards the seat, and
// from the seated event he is placed exactly over it.
void PilotoDoGuincho::PosarEntrandoNoCarro(float dt) {
    const float duracao = std::max(m_ClipeEntrar->length(), 0.1f);
    const float u = m_Policial->TempoDaAcao() / duracao;
    const Vec3 alvo = m_Assento->position() + Vec3::up() * m_AjusteDoBanco;
    Vec3 andou;
    Quat girou;
    TirarARaizDoClipe(andou, girou);
    const Vec3 proximo = m_Raiz->position() + andou;
    Vec3 pos = proximo;
    if (u >= k_EventoDeEntrar) {
        m_ErroNoBanco = (alvo - proximo).flat().length();
        pos.x = alvo.x;
        pos.z = alvo.z;
    } else if (u > 0.2f) {
        const Vec3 F = m_FrenteNoInicio;
        const Vec3 R = cross(Vec3::up(), F);
        // Predicts the ground the clip has still to cover, from the player's curves turned to his
        // starting direction and scaled to his body. At body scale 1 the factor is 1 / 1.1616, so
        // 1 m left on the curve becomes about 0.86 m.
        const Vec3 resto = (R * (Curva(KelsaCarIntegration::k_CurvaDaEntradaX, k_EventoDeEntrar) -
                                 Curva(KelsaCarIntegration::k_CurvaDaEntradaX, u)) +
                            F * (Curva(KelsaCarIntegration::k_CurvaDaEntradaZ, k_EventoDeEntrar) -
                                 Curva(KelsaCarIntegration::k_CurvaDaEntradaZ, u))) *
                           (m_EscalaDoCorpo / k_EscalaDoKelsa);
        const Vec3 erro = (alvo - (proximo + resto)).flat();
        // Spreads the predicted miss over the time left: with 0.5 s to go and a 0.02 s frame, 4%
        // is corrected now. The floor of dt makes the last step take the whole remainder instead
        // of overshooting.
        const float k = math::clamp01(dt / std::max(duracao * (k_EventoDeEntrar - u), dt));
        pos = proximo + erro * k;
    }
    // Height ignores the clip and goes from the starting ground to the seat between 35% and 80%.
    // Halfway in weight, from 0.10 to 0.50 m, he is at 0.30 m.
    pos.y = m_PePos.y + (alvo.y - m_PePos.y) * math::clamp01(Janela(u, 0.35f, 0.8f));
    const Quat giro = slerp(girou * m_Raiz->rotation(), m_Assento->rotation(), Janela(u, 0.8f, k_EventoDeEntrar));
    m_Raiz->setPose(pos, giro);
    MaosEPesNoCarro(Janela(u, 0.75f, k_EventoDeEntrar), Janela(u, 0.8f, k_EventoDeEntrar));
    if (u >= k_EventoDeEntrar) {
        m_Estado = Estado::Montado;
        m_Anim->setMovesRoot(m_RaizMovidaAntes);
        Log::info("[Apreensao] policial sentado no carro (o clipe chegou a {} cm do banco; o resto foi no encaixe).",
                  text::fixed(m_ErroNoBanco * 100, 1));
    }
}

void PilotoDoGuincho::PosarSentadoNoCarro() {
    // Root motion is discarded here because the seat alone places him; the pose is rewritten each
    // frame so that he follows the moving car.
    m_RaizMovida->Zerar();
    const float fim = 0.99f * std::max(m_ClipeEntrar->length(), 0.1f);
    if (!m_CongelouSentado && m_Policial->TempoDaAcao() >= fim) {
        // Held just short of the clip's end, at 3.96 s of a 4 s clip, and only once per ride.
        m_Policial->CongelarAcao(fim);
        m_CongelouSentado = true;
    }
    if (!m_FechouAPorta) {
        m_Carro->MexerNaPortaDoMotorista(false);
        m_FechouAPorta = true;
    }
    m_Raiz->setPose(m_Assento->position() + Vec3::up() * m_AjusteDoBanco, m_Assento->rotation());
    MaosEPesNoCarro(1, 1);
}

void PilotoDoGuincho::PosarSaindoDoCarro() {
    const float u = m_Policial->TempoDaAcao() / std::max(m_ClipeSair->length(), 0.1f);
    Vec3 andou;
    Quat girou;
    TirarARaizDoClipe(andou, girou);
    m_GiroDaSaida = girou * m_GiroDaSaida;
    Vec3 p = m_Raiz->position() + andou;
    // The pull into the allowed area grows between 15% and 55% of the clip, so he is not shifted
    // sideways while leaving the seat. Only x and z are taken from it.
    if (DentroDoLeito) {
        const Vec3 q = DentroDoLeito(p);
        const float k = math::clamp01(Janela(u, 0.15f, 0.55f));
        p.x = math::lerp(p.x, q.x, k);
        p.z = math::lerp(p.z, q.z, k);
    }
    // The ground is sampled after that correction, under the spot he will really occupy. No
    // callback or a NaN falls back to the height given to DesmontarDoCarro.
    const float medido = ChaoDoPe ? ChaoDoPe(p) : math::kNaN;
    const float chao = std::isfinite(medido) ? medido : m_PePos.y;
    const float altura = m_AlturaDoBanco + (chao - m_AlturaDoBanco) * math::clamp01(Janela(u, 0.25f, 0.6f));
    m_Raiz->setPose({p.x, altura, p.z}, slerp(m_Assento->rotation(), m_GiroDaSaida, Janela(u, 0, 0.3f)));
    MaosEPesNoCarro(1 - Janela(u, 0.05f, 0.2f), 1 - Janela(u, 0.1f, 0.3f));
    if (u >= k_EventoDeSair) {
        if (!m_FechouAPorta) {
            m_Carro->MexerNaPortaDoMotorista(false);
            m_FechouAPorta = true;
        }
        // Control goes back to the officer here; QuadroNoCarro disables the component when it next
        // runs and finds Livre.
        m_Estado = Estado::Livre;
        m_ComClipe = false;
        m_Anim->setMovesRoot(m_RaizMovidaAntes);
        m_Policial->SetMontado(false);
        m_Policial->SoltarAcao(0.3f);
    }
}

// Call it after the root is placed: the targets are world positions, so moving the root afterwards
// would drag hands and feet off them.
void PilotoDoGuincho::MaosEPesNoCarro(float maos, float pes) {
    Vec3 frente, direita;
    BaseDoCarro(frente, direita);
    const Vec3 up = Vec3::up();
    SalvarFins();
    // Bend directions in the order of the limb chains, hands first and then feet: elbows go
    // outwards and down, knees towards the car's front. A limb without a target keeps the clip's
    // pose.
    const std::array<Vec3, 4> polos{direita * -0.6f - up * 0.6f, direita * 0.6f - up * 0.6f, frente, frente};
    for (size_t i = 0; i < 4; ++i) {
        if (m_AlvosNoCarro[i])
            Membros::DoisOssos(m_Cadeia[i], m_AlvosNoCarro[i]->position(), polos[i], i < 2 ? maos : pes);
    }
    RestaurarFins(1, -1);
}

} // namespace KelsaGuincho
