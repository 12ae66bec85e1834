/*
 * Each late frame this moves and tilts the whole rider over the bike during the burnout, then
 * bends the limbs so that hands and feet go back to where the earlier animation had put them.
 * Aplicar records those places before it moves a bone, and the later steps rely on them: root
 * shift, hip tilt, shoulder turn, limb solve and head, in that order. A Corpo per bike carries the
 * cached bones, the fading weight and the reach limits between those steps and from frame to
 * frame. When a trick takes over or the rider's weight drops, the pose fades out rather than
 * snapping off.
 */
#include "game/bike/stunts/PoseDoBorrachao.h"

#include "engine/animation/Animator.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/boot/CenaDeJogo.h"

namespace KelsaBikeIntegration {
namespace {

using HB = HumanBone;

// The lift waits for this weight while the torso tilts from the start: at weight 0.2 the lift is
// still 0 and the torso is already at about 0.2 of its tilt.
constexpr float k_Entrada = 0.2f;
constexpr float k_AlinharOmbros = 0.8f;
constexpr float k_GiroDosOmbrosMaximo = 35;
constexpr float k_DobraMinima = -10;
constexpr float k_DobraMaxima = 35;
constexpr float k_DobraExtraMaxima = 25; ///< The largest extra bend that the search tries.
constexpr float k_AlcanceDaPerna = 0.93f;
// The second leg pass allows slightly longer legs than the first, so it takes back less of the
// shift made for the hands.
constexpr float k_AlcanceDaPernaNoAperto = 0.96f;
constexpr float k_AlcanceDoBraco = 0.93f;
constexpr float k_BracoMinimo = 0.35f;
constexpr float k_IKMinimo = 0.3f;
constexpr float k_IKMaximo = 0.97f;
// The next two build the elbow's direction: outward to its own side, and back along the torso
// toward the hips.
constexpr float k_CotoveloParaFora = 0.75f;
constexpr float k_CotoveloParaTras = 0.65f;
constexpr float k_OlharAbaixo = 8;
constexpr float k_CabecaMaxima = 50;
constexpr float k_ParteDoPescoco = 0.4f;
constexpr float k_RitmoDaVibracao = 14;

Static<Ref<PoseDoBorrachao>> s_Instancia;

// Smoothstep, flat at both ends so the motion starts and stops without a jerk: 0.25 gives about
// 0.16 and 0.5 gives 0.5.
float Suave(float w) {
    w = math::clamp01(w);
    return 3 * w * w - 2 * w * w * w;
}

// Leaves the part of v that lies across the axis. The axis must have unit length, or the wrong
// amount is taken away.
Vec3 Atravessado(Vec3 v, Vec3 eixo) {
    return v - eixo * dot(v, eixo);
}

} // namespace

Static<float> PoseDoBorrachao::Subir{k_Subir};
Static<float> PoseDoBorrachao::Avanco{k_Avanco};
Static<float> PoseDoBorrachao::TroncoAlvo{k_TroncoAlvo};
Static<float> PoseDoBorrachao::AbanoLateral{k_AbanoLateral};
Static<float> PoseDoBorrachao::Vibracao{k_Vibracao};
// Aplicar counts a negative scale as 0.
Static<float> PoseDoBorrachao::EscalaDaSubida{1.0f};
Static<float> PoseDoBorrachao::EscalaDoTronco{1.0f};

// Three bones per limb, from root to tip. Entry i goes to chain i / 3, slot i % 3, so entry 7, the
// left lower leg, lands in chain 2, slot 1. The rest of the code counts on chains 0 and 1 being
// the left and right arm, and 2 and 3 the left and right leg.
const std::array<HumanBone, 12> PoseDoBorrachao::s_Ossos{
    HB::LeftUpperArm, HB::LeftLowerArm, HB::LeftHand, HB::RightUpperArm, HB::RightLowerArm, HB::RightHand,
    HB::LeftUpperLeg, HB::LeftLowerLeg, HB::LeftFoot, HB::RightUpperLeg, HB::RightLowerLeg, HB::RightFoot};

// Drops the pose at once but keeps the cached bones and components. The gaze reference goes too,
// so the next entry takes a new one from the animation of that moment.
void PoseDoBorrachao::Corpo::Zerar() {
    Peso = Tremor = Dobra = DobraExtra = 0;
    TemOlhar = false;
}

void PoseDoBorrachao::Padrao() {
    *Subir = k_Subir;
    *Avanco = k_Avanco;
    *TroncoAlvo = k_TroncoAlvo;
    *AbanoLateral = k_AbanoLateral;
    *Vibracao = k_Vibracao;
}

void PoseDoBorrachao::NoBoot() {
    *s_Instancia = nullptr;
    // Padrao leaves the two scales alone, so they are set back separately.
    Padrao();
    *EscalaDaSubida = *EscalaDoTronco = 1;
}

void PoseDoBorrachao::CriarSozinho() {
    // Outside a game scene it only hands itself to AoEntrar, to be run again later.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Pose do Borrachao");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<PoseDoBorrachao>();
}

void PoseDoBorrachao::onDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the live
    // one in place.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

// Gives the eased weight without the rider's own weight mixed in, and 0 for a bike that has no
// entry yet.
float PoseDoBorrachao::PesoDaPose(Ref<LqmBikeDriveSource> ponte) {
    if (!*s_Instancia || !ponte) return 0;
    for (const auto& [chave, corpo] : (*s_Instancia)->m_Corpos)
        if (chave == ponte) return Suave(corpo.Peso);
    return 0;
}

std::string PoseDoBorrachao::Medir(const Corpo* c, Ref<Brivo_Pro::BrivoBikeController> moto) {
    if (!c || !moto || !c->Quadril) return "borrachao pose: sem corpo";
    for (const auto& linha : c->Cadeias)
        for (const Ref<Transform>& osso : linha)
            if (!osso) return "borrachao pose: sem corpo";
    // The angle at the elbow or knee: 180 is a straight limb, smaller is more bent.
    const auto dobra = [&](int m) {
        const auto& k = c->Cadeias[size_t(m)];
        return angle(k[0]->position() - k[1]->position(), k[2]->position() - k[1]->position());
    };
    const Transform& ref =
        moto->bikeReferences.LeanTransform ? *moto->bikeReferences.LeanTransform : *moto->transform();
    const Ref<Transform> topo = c->Pescoco ? c->Pescoco : c->Cabeca;
    // NaN marks a value that could not be measured, so it can't be mistaken for a real 0 in the
    // line.
    float tronco = math::kNaN;
    if (topo) {
        const Vec3 v = Atravessado(topo->position() - c->Quadril->position(), ref.right());
        if (v.length() >= 0.001f) tronco = signedAngle(ref.up(), v, ref.right());
    }
    float pes = 0;
    for (int p = 0; p < 2; ++p)
        pes = math::max(pes, distance(c->Cadeias[size_t(2 + p)][2]->position(), c->AlvoDoPe[size_t(p)]));
    float cabeca = math::kNaN;
    if (c->TemOlhar && c->Cabeca) {
        const Vec3 olhar = c->Cabeca->rotation() * c->OlharLocal;
        // Positive is looking down: a gaze with y = -0.5 reads as 30 degrees.
        cabeca = -math::asinDeg(math::clamp(olhar.normalized().y, -1, 1));
    }
    return fmt::format("borrachao pose: peso={:.2f} tronco={:.1f} joelhoE={:.0f} joelhoD={:.0f} cotoveloE={:.0f} "
                       "cotoveloD={:.0f} maos={:.1f}cm pes={:.1f}cm quadril={:.3f}m subiu={:.3f}m cabeca={:.1f} "
                       "dobra={:.1f}+{:.1f}",
                       c->Peso, tronco, dobra(2), dobra(3), dobra(0), dobra(1), c->ErroDasMaos * 100, pes * 100,
                       dot(c->Quadril->position() - ref.position(), ref.up()),
                       dot(c->Quadril->position() - c->QuadrilAntes, ref.up()), cabeca, c->Dobra, c->DobraExtra);
}

void PoseDoBorrachao::onLateUpdate() {
    // A long frame counts as 0.05 s at most, so a hitch of 0.2 s moves the weight by 0.25 and not
    // by the full 1.
    const float dt = math::min(Time::delta(), 0.05f);
    // The loop walks its own copy, so a change to the active list during the loop can't break the
    // iteration.
    m_Motos.assign(LqmBikeDriveSource::Ativas().begin(), LqmBikeDriveSource::Ativas().end());
    for (const Ref<LqmBikeDriveSource>& moto : m_Motos) {
        if (!moto || !moto->isActiveAndEnabled() || !moto->Controlador()) continue;
        Corpo* achado = nullptr;
        for (auto& [chave, corpo] : m_Corpos)
            if (chave == moto) achado = &corpo;
        // Adding may move the whole vector, so the pointer is taken from the new element, and
        // references into the list must not be kept past this turn of the loop.
        if (!achado) achado = &m_Corpos.emplace_back(moto, Corpo()).second;
        Corpo& c = *achado;
        const Ref<Brivo_Pro::BrivoBikeController> controlador = moto->Controlador();
        if (!c.Borrachao || c.Borrachao->Moto() != controlador)
            c.Borrachao = BorrachaoEmMovimento::Garantir(controlador);
        // Component lookups are repeated only when the bike's controller changes.
        if (c.Controlador != controlador) {
            c.Controlador = controlador;
            c.Rl = controlador->get<RLDaMoto>();
            c.Boneco = controlador->getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
        }
        if (!moto->AnimadorDoPiloto() || !c.Borrachao) {
            c.Zerar();
            continue;
        }
        float ponte;
        bool soltar;
        // The rider is fully on the bike. A trick or the RL then asks for release, which sets the
        // target to 0; Aplicar still runs, so a full weight fades out over 0.2 s.
        if (moto->Montado() && moto->PesoDoPiloto() >= 0.999f) {
            ponte = 1;
            soltar = ManobrasDaMoto::PesNoBancoAtiva(moto) || ManobrasDaMoto::MaoNoAsfaltoAtiva(moto) ||
                     ManobrasDaMoto::PernaCruzadaAtiva(moto) || (c.Rl && (c.Rl->EmRL() || c.Rl->DonoDoFreio()));
        } else if (c.Peso > 0 && moto->PesoDoPiloto() > 0.001f) {
            // With the rider only partly in control, a pose already running fades out scaled by
            // his weight, but a new one can't start.
            ponte = moto->PesoDoPiloto();
            soltar = true;
        } else {
            c.Zerar();
            continue;
        }
        Aplicar(c, ponte, soltar, dt);
    }
    // Removes entries whose bike reference has gone null. A bike that is only inactive keeps its
    // entry.
    if (m_Motos.size() < m_Corpos.size()) std::erase_if(m_Corpos, [](const auto& par) { return !par.first; });
}

// Bones are looked up again only when the Animator changes. The hips and all twelve limb bones are
// required; spine, chest, neck and head may be null, and the code that uses them checks for it.
bool PoseDoBorrachao::ResolverOssos(Corpo& c, Ref<Animator> animador) {
    if (animador != c.Animador) {
        c.Animador = animador;
        c.TemOlhar = false;
        c.Quadril = animador->bone(HB::Hips);
        c.Coluna = animador->bone(HB::Spine);
        c.Peito = animador->bone(HB::Chest) ? animador->bone(HB::Chest) : animador->bone(HB::UpperChest);
        c.Pescoco = animador->bone(HB::Neck);
        c.Cabeca = animador->bone(HB::Head);
        for (size_t i = 0; i < s_Ossos.size(); ++i) c.Cadeias[i / 3][i % 3] = animador->bone(s_Ossos[i]);
    }
    if (!c.Quadril) return false;
    for (const auto& linha : c.Cadeias)
        for (const Ref<Transform>& osso : linha)
            if (!osso) return false;
    return true;
}

void PoseDoBorrachao::Aplicar(Corpo& c, float ponte, bool soltar, float dt) {
    const Ref<LqmBikeDriveSource> moto = c.Controlador->get<LqmBikeDriveSource>();
    const Ref<Animator> piloto = moto ? moto->AnimadorDoPiloto() : nullptr;
    if (!piloto || !piloto->isHumanoid() || !ResolverOssos(c, piloto)) return;

    const Transform& ref = c.Controlador->bikeReferences.LeanTransform ? *c.Controlador->bikeReferences.LeanTransform
                                                                       : *c.Controlador->transform();
    // This must come before the root moves, as these are the targets that hands and feet return
    // to. Comprimento is the sum of the two bones and AlcanceAntes the straight distance from root
    // to tip, so a bent limb has a reach shorter than its length.
    for (size_t m = 0; m < 4; ++m) {
        const auto& k = c.Cadeias[m];
        c.PosicaoAntes[m] = k[2]->position();
        c.RotacaoAntes[m] = k[2]->rotation();
        c.Comprimento[m] = distance(k[0]->position(), k[1]->position()) + distance(k[1]->position(), k[2]->position());
        c.AlcanceAntes[m] = distance(k[0]->position(), k[2]->position());
    }
    c.QuadrilAntes = c.Quadril->position();

    const float alvo = soltar ? 0 : math::clamp01(c.Borrachao->PesoDePe());
    c.Peso = math::moveTowards(c.Peso, alvo, 5 * dt);
    if (c.Peso <= 0) {
        c.Zerar();
        return;
    }
    if (c.Boneco) c.Boneco->pernasNoEstribo = true;

    // Three curves from one weight: H for the whole pose, T for the torso, full at 0.7, and R for
    // the lift, which starts at 0.2. At weight 0.5 with the rider fully mounted they are 0.5,
    // about 0.80 and about 0.32.
    const float p = math::clamp01(c.Peso), B = math::clamp01(ponte);
    const float H = Suave(p) * B, T = Suave(p / 0.7f) * B, R = Suave((p - k_Entrada) / 0.8f) * B;
    if (H <= 0.0001f || c.Comprimento[0] < 0.05f || c.Comprimento[1] < 0.05f || c.Comprimento[2] < 0.1f ||
        c.Comprimento[3] < 0.1f)
        return;

    const Vec3 cima = ref.up();
    Vec3 direita = ref.right();
    Vec3 frente = cross(direita, cima);
    // The hands lie ahead of the hips, so they tell which way is forward. Both axes flip together
    // to keep the pair consistent.
    if (dot((c.PosicaoAntes[0] + c.PosicaoAntes[1]) * 0.5f - c.QuadrilAntes, frente) < 0) {
        frente = -frente;
        direita = -direita;
    }
    // The levelled axes leave out the bike's lean, so the head is aimed against the horizon.
    Vec3 direitaNivelada{direita.x, 0, direita.z};
    if (direitaNivelada.length() > 0.01f) direitaNivelada = direitaNivelada.normalized();
    Vec3 frenteNivelada = cross(direitaNivelada, Vec3::up());
    frenteNivelada = frenteNivelada.length() > 0.001f ? frenteNivelada.normalized() : frente;

    if (!c.TemOlhar && c.Cabeca) {
        // Stores forward in the head bone's own space, so the gaze can be found later whatever way
        // the bone's axes point.
        c.OlharLocal = c.Cabeca->rotation().inverse() * frenteNivelada;
        c.TemOlhar = true;
    }
    c.AlvoDoPe = {c.PosicaoAntes[2], c.PosicaoAntes[3]};

    // 100 s holds a whole number of cycles of both sines, 1400 and 930, so the wrap causes no jump
    // in the shake.
    c.Fase = std::fmod(c.Fase + dt, 100.0f);
    c.Tremor = math::moveTowards(c.Tremor, c.Borrachao->Rolando() ? 1.0f : 0.0f, dt / 0.3f);
    // The factors 0.7 and 0.3 add up to 1, so the shake never exceeds Vibracao, 4 mm by default.
    const float V = H *
                    (0.7f * std::sin(math::kTau * k_RitmoDaVibracao * c.Fase) +
                     0.3f * std::sin(math::kTau * 9.3f * c.Fase + 1.3f)) *
                    *Vibracao * c.Tremor;
    // Sways against the sign of the wag. The ratio stops at 1.5, so the default 0.03 gives at most
    // 0.045, and the floor of 1 keeps the division from blowing up.
    const float S =
        -H * math::clamp(c.Borrachao->Abano() / math::max(c.Borrachao->abano, 1), -1.5f, 1.5f) * *AbanoLateral;

    const Ref<Transform> raiz = piloto->transform();
    const float subida = c.Borrachao->subirODePe, avanco = c.Borrachao->avancoDePe;
    // The last term also centres the hips sideways on the bike.
    raiz->setPosition(raiz->position() + frente * (R * avanco) +
                      cima * (R * subida * math::max(*EscalaDaSubida, 0) + V) +
                      direita * (S + H * dot(direita, ref.position() - c.QuadrilAntes)));

    TravarAsPernas(c, k_AlcanceDaPerna, H);
    for (size_t b = 0; b < 2; ++b) {
        const float L = c.Comprimento[b], r = c.AlcanceAntes[b];
        // At low weight the limits stretch to whatever the animation already used, so nothing is
        // pulled at the start. For an arm of 0.6 with a reach of 0.58, the far limit goes from
        // 0.58 at weight 0 to 0.558 at full weight.
        c.LimiteLonge[b] = math::lerp(math::max(r, k_AlcanceDoBraco * L), k_AlcanceDoBraco * L, math::clamp01(H));
        c.LimitePerto[b] = math::lerp(math::min(r, k_BracoMinimo * L), k_BracoMinimo * L, math::clamp01(H));
    }

    const float inclinacao = c.Borrachao->troncoDePe * math::max(*EscalaDoTronco, 0);
    // Saved so that every bend and shoulder turn below starts from the animated pose and does not
    // add to the one before.
    const Quat colunaAntes = c.Coluna ? c.Coluna->localRotation() : Quat::identity();
    const Quat peitoAntes = c.Peito ? c.Peito->localRotation() : Quat::identity();
    const Quat quadrilAntes = c.Quadril->rotation();
    const Ref<Transform> topo = c.Pescoco ? c.Pescoco : c.Cabeca;
    const Vec3 ponto = topo ? topo->position() : (c.Cadeias[0][0]->position() + c.Cadeias[1][0]->position()) * 0.5f;
    const Vec3 v = Atravessado(ponto - c.Quadril->position(), direita);
    // The tilt still missing, within -10 to 35 degrees: with a target of 45, a torso at 20 gets 25
    // and an upright one gets 35.
    const float b0 = v.length() >= 0.001f
                         ? T * math::clamp(inclinacao - signedAngle(cima, v, direita), k_DobraMinima, k_DobraMaxima)
                         : 0;
    Dobrar(c, b0, quadrilAntes, direita);
    AlinharOsOmbros(c, T, colunaAntes, peitoAntes);
    // The search measures the arms with the shoulders already turned and leaves the hips at its
    // last trial, so the bend and the shoulder turn are both done again with the angle it returns.
    const float melhor = Buscar(c, b0, quadrilAntes, direita);
    Dobrar(c, melhor, quadrilAntes, direita);
    AlinharOsOmbros(c, T, colunaAntes, peitoAntes);
    c.Dobra = b0;
    c.DobraExtra = melhor - b0;

    // Pulls the whole body toward the grip of the arm that is most out of reach, by just the
    // excess: a distance of 0.60 with a limit of 0.558 moves it 0.042. That can put the other arm
    // out of reach, hence the repeats.
    for (int volta = 0; volta < 3; ++volta) {
        int pior = -1;
        float excesso = 0;
        for (size_t b = 0; b < 2; ++b) {
            const float e = distance(c.Cadeias[b][0]->position(), c.PosicaoAntes[b]) - c.LimiteLonge[b];
            if (e > excesso) {
                excesso = e;
                pior = int(b);
            }
        }
        if (pior < 0 || excesso <= 0.0001f) break;
        const Vec3 d = (c.PosicaoAntes[size_t(pior)] - c.Cadeias[size_t(pior)][0]->position()).normalized();
        raiz->setPosition(raiz->position() + d * excesso);
    }
    // The pull toward the grips may have overstretched a leg. The feet have the last word, and
    // what the hands then miss shows in ErroDasMaos.
    TravarAsPernas(c, k_AlcanceDaPernaNoAperto, H);

    c.ErroDasMaos = c.ErroDosPes = 0;
    for (int p2 = 0; p2 < 2; ++p2) ResolverMembro(c, 2 + p2, c.AlvoDoPe[size_t(p2)], H, direita, cima);
    // The elbows follow the torso as it stands now, so its axis is measured after all root moves.
    Vec3 eixo = (topo ? topo->position() : (c.Cadeias[0][0]->position() + c.Cadeias[1][0]->position()) * 0.5f) -
                c.Quadril->position();
    eixo = eixo.length() > 0.001f ? eixo.normalized() : cima;
    for (int b = 0; b < 2; ++b) ResolverMembro(c, b, c.PosicaoAntes[size_t(b)], H, direita, eixo);

    if (c.Cabeca && c.TemOlhar) {
        const Vec3 olhar = Atravessado(c.Cabeca->rotation() * c.OlharLocal, direitaNivelada);
        const Vec3 quer =
            Atravessado(Quat::angleAxis(k_OlharAbaixo, direitaNivelada) * frenteNivelada, direitaNivelada);
        if (olhar.length() > 0.001f && quer.length() > 0.001f) {
            // The head hangs from the neck, so the two turns add up: 30 degrees is 12 at the neck
            // and 18 more at the head.
            const float a = math::clamp(signedAngle(olhar, quer, direitaNivelada), -k_CabecaMaxima, k_CabecaMaxima) * H;
            if (c.Pescoco) {
                c.Pescoco->setRotation(Quat::angleAxis(k_ParteDoPescoco * a, direitaNivelada) * c.Pescoco->rotation());
                c.Cabeca->setRotation(Quat::angleAxis((1 - k_ParteDoPescoco) * a, direitaNivelada) *
                                      c.Cabeca->rotation());
            } else {
                c.Cabeca->setRotation(Quat::angleAxis(a, direitaNivelada) * c.Cabeca->rotation());
            }
        }
    }
}

// Moves the root toward the foot of the most overstretched leg until both feet can be reached,
// with up to three passes because helping one leg can hurt the other.
void PoseDoBorrachao::TravarAsPernas(Corpo& c, float k, float H) {
    const Ref<Transform> raiz = c.Animador->transform();
    for (int passe = 0; passe < 3; ++passe) {
        float excesso = 0;
        Vec3 direcao;
        for (size_t p = 0; p < 2; ++p) {
            const float L = c.Comprimento[2 + p], r = c.AlcanceAntes[2 + p];
            const Vec3 d = c.AlvoDoPe[p] - c.Cadeias[2 + p][0]->position();
            const float permitido = math::lerp(math::max(r, k * L), k * L, math::clamp01(H));
            if (d.length() - permitido > excesso) {
                excesso = d.length() - permitido;
                direcao = d.normalized();
            }
        }
        if (excesso <= 0.0001f) break;
        raiz->setPosition(raiz->position() + direcao * excesso);
    }
}

// Starts from the saved rotation, not the current one, so angles can be tried in any order.
void PoseDoBorrachao::Dobrar(Corpo& c, float graus, Quat quadrilAntes, Vec3 direita) {
    c.Quadril->setRotation(Quat::angleAxis(graus, direita) * quadrilAntes);
}

// Turns the line between the upper arms toward the line between the recorded hands, so that both
// arms reach about as far. Spine and chest are first put back, which lets this run twice in a
// frame.
void PoseDoBorrachao::AlinharOsOmbros(Corpo& c, float T, Quat colunaAntes, Quat peitoAntes) {
    if (c.Coluna) c.Coluna->setLocalRotation(colunaAntes);
    if (c.Peito) c.Peito->setLocalRotation(peitoAntes);
    if (T <= 0.0001f) return;
    const Vec3 ombros = c.Cadeias[1][0]->position() - c.Cadeias[0][0]->position();
    const Vec3 maos = c.PosicaoAntes[1] - c.PosicaoAntes[0];
    if (ombros.length() <= 0.001f || maos.length() <= 0.001f) return;
    float angulo;
    Vec3 eixo;
    Quat::fromTo(ombros, maos).toAngleAxis(angulo, eixo);
    // Takes the short way round: 350 becomes -10.
    if (angulo > 180) angulo -= 360;
    if (math::abs(angulo) < 0.05f || !std::isfinite(eixo.x + eixo.y + eixo.z) || eixo.length() < 0.7f) return;
    // At most 35 * 0.8 = 28 degrees. With both bones present each takes half, and as the chest
    // rides on the spine the halves add up; a chest that is the same bone as the spine counts
    // once.
    const float giro = math::clamp(angulo, -k_GiroDosOmbrosMaximo, k_GiroDosOmbrosMaximo) * k_AlinharOmbros * T;
    std::array<Transform*, 2> ossos{c.Coluna.get(), c.Peito != c.Coluna ? c.Peito.get() : nullptr};
    const int n = int(ossos[0] != nullptr) + int(ossos[1] != nullptr);
    for (Transform* osso : ossos)
        if (osso) osso->setRotation(Quat::angleAxis(giro / float(n), eixo) * osso->rotation());
}

// How far the worse arm lies outside its limits; 0 or less means both hands can reach. With limits
// 0.21 and 0.558, a distance of 0.6 costs 0.042 and one of 0.4 gives -0.158.
float PoseDoBorrachao::Custo(const Corpo& c) const {
    float custo = -math::kInfinity;
    for (size_t b = 0; b < 2; ++b) {
        const float d = distance(c.Cadeias[b][0]->position(), c.PosicaoAntes[b]);
        custo = std::max({custo, d - c.LimiteLonge[b], c.LimitePerto[b] - d});
    }
    return custo;
}

// Finds the smallest extra bend that lets both arms reach. Coarse steps come first, keeping the
// reaching angle nearest to b0; if none reaches, the cheapest trial is returned.
float PoseDoBorrachao::Buscar(Corpo& c, float b0, Quat quadrilAntes, Vec3 direita) {
    if (Custo(c) <= 0) return b0;
    float melhorCusto = Custo(c), melhor = b0;
    bool alcancou = false;
    float alcance = b0;
    for (const float d : {-20.0f, -15.0f, -10.0f, -5.0f, 5.0f, 10.0f, 15.0f, 20.0f, k_DobraExtraMaxima}) {
        Dobrar(c, b0 + d, quadrilAntes, direita);
        const float custo = Custo(c);
        if (custo <= 0) {
            if (!alcancou || math::abs(d) < math::abs(alcance - b0)) alcance = b0 + d;
            alcancou = true;
        } else if (!alcancou && custo < melhorCusto) {
            melhorCusto = custo;
            melhor = b0 + d;
        }
    }
    if (!alcancou) return melhor;
    float fora = b0;
    // Halves the gap between an angle that fails and one that reaches. Six rounds bring a gap of
    // 25 degrees down to about 0.4, and alcance always holds an angle that was tested and reached.
    for (int i = 0; i < 6; ++i) {
        const float meio = (fora + alcance) / 2;
        Dobrar(c, meio, quadrilAntes, direita);
        (Custo(c) <= 0 ? alcance : fora) = meio;
    }
    return alcance;
}

// Solves one limb at full strength and uses w only for the length limit and the swing of the elbow
// or knee. The caller has to be done with the root, since moving it afterwards would carry hands
// and feet off their targets.
void PoseDoBorrachao::ResolverMembro(Corpo& c, int m, Vec3 alvo, float w, Vec3 direita, Vec3 eixoDoTronco) {
    auto& k = c.Cadeias[size_t(m)];
    Transform& raiz = *k[0];
    Transform& meio = *k[1];
    Transform& ponta = *k[2];
    const float L = c.Comprimento[size_t(m)], r = c.AlcanceAntes[size_t(m)];
    // A limb that was nearly straight may stay so at low weight: with a ratio of 0.99 and w = 0.5
    // the cap is 0.98 of its length.
    const float razao = L < 0.0001f ? 0.97f : math::clamp(r / L, 0.97f, 0.999f);
    const float teto = L * math::lerp(razao, k_IKMaximo, math::clamp01(w));
    Vec3 desvio = alvo - raiz.position();
    desvio = desvio.length() < 0.0001f ? Vec3::up() * (k_IKMinimo * L)
                                       : desvio.normalized() * math::clamp(desvio.length(), k_IKMinimo * L, teto);
    const auto dobraDe = [&] {
        const Vec3 eixo = ponta.position() - raiz.position();
        const Vec3 braco = meio.position() - raiz.position();
        return eixo.lengthSquared() < 1e-8f ? Vec3{} : braco - project(braco, eixo);
    };
    const Vec3 antes = dobraDe();
    LqmBikeDriveSource::SolveTwoBoneIK(&raiz, &meio, &ponta, raiz.position() + desvio, 1);
    const Vec3 eixoCheio = ponta.position() - raiz.position();
    if (eixoCheio.lengthSquared() > 1e-8f) {
        const Vec3 eixo = eixoCheio.normalized();
        const Vec3 agora = dobraDe();
        // The solve bent the joint to the opposite side. Half a turn about the line from root to
        // tip brings it back without moving the tip, which lies on that line.
        if (antes.lengthSquared() > 1e-8f && agora.lengthSquared() > 1e-8f &&
            dot(antes.normalized(), agora.normalized()) < -0.2f)
            raiz.setRotation(Quat::angleAxis(180, eixo) * raiz.rotation());
        // Knees keep the bend they had before the solve, while elbows get a built direction.
        const Vec3 polo =
            m >= 2 ? antes
                   : direita * (m == 1 ? k_CotoveloParaFora : -k_CotoveloParaFora) - eixoDoTronco * k_CotoveloParaTras;
        const Vec3 a = Atravessado(dobraDe(), eixo), b = Atravessado(polo, eixo);
        if (a.lengthSquared() > 1e-8f && b.lengthSquared() > 1e-8f)
            raiz.setRotation(Quat::angleAxis(w * signedAngle(a, b, eixo), eixo) * raiz.rotation());
    }
    // Turning the upper bones carried the hand or foot along, so its recorded rotation is put back
    // last.
    ponta.setRotation(c.RotacaoAntes[size_t(m)]);
    float& erro = m >= 2 ? c.ErroDosPes : c.ErroDasMaos;
    erro = math::max(erro, distance(ponta.position(), alvo));
}

} // namespace KelsaBikeIntegration
