// Lays the running trick over the rider's pose, after the bridge has put him on the bike.
#include "engine/animation/Animator.h"
#include "engine/animation/HumanPose.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/PosesDoEsqueleto.h"

namespace KelsaBikeIntegration {
namespace {

using Brivo_Pro::BrivoBikeController;
using Geo = PoseDaMaoNoAsfalto;

/// A turn in world space, before the bone's own.
void Girar(Transform& osso, Quat giro) {
    // The bone's position stays put, so its children swing around it.
    osso.setRotation(giro * osso.rotation());
}

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace

// The order matters: trunk first, then arms and legs, then fingers and head. Moving the trunk
// drags the hands away from the bars, so ResolverMembros must come after it to bring them back to
// e.PosicaoAntes, where indexes 0 and 1 are hands and 2 and 3 are feet. Feet-on-seat tricks leave
// early with a pose of their own, and hand-on-asphalt tricks replace the trunk step with
// PoseDaMaoNoAsfalto.
void ManobrasDaMoto::Aplicar(Ref<LqmBikeDriveSource> moto, Estado& e, const ManobraDeMoto& manobra, float peso) {
    const Ref<BrivoBikeController> c = moto->Controlador();
    const Ref<Transform> corpoDaMoto =
        c && c->bikeReferences.LeanTransform ? c->bikeReferences.LeanTransform : moto->transform();
    Quat nivel;
    if (!NivelDoCorpo(*corpoDaMoto, *moto->transform(), nivel)) return;
    const Vec3 direita = nivel * Vec3::right();
    const Vec3 frenteNivelada = nivel * Vec3::forward();
    // B is the body's full rotation and sets the limb directions, while nivel supplies the trunk
    // axes and the elbow pole.
    const Quat B = corpoDaMoto->rotation();
    const Ref<RigidBody> rb = c ? c->bikeReferences.BikeRb : nullptr;
    const Vec3 horizontal = rb ? Horizontal(rb->velocity()) : Vec3{};

    // This branch returns at its end, so none of the trunk, limb, finger and head steps below run
    // on top of the seat pose.
    if (DoisPesNoBanco(manobra)) {
        PoseDePeNoBanco::Entrada entrada;
        entrada.baseDaMoto = corpoDaMoto.get();
        entrada.banco = moto->PontoDoBancoParaManobra();
        entrada.frenteNivelada = frenteNivelada;
        entrada.posicaoAntes = e.PosicaoAntes;
        entrada.rotacaoAntes = e.RotacaoAntes;
        entrada.peso = peso;
        entrada.pesoLinear = e.Peso;
        entrada.dt = Time::delta();
        entrada.balanco = &e.Balanco;
        entrada.grau = c->wheelieAngle;
        entrada.mascaraDoChao = c->bikeSettings.drivableLayerMask;
        entrada.moto = moto->transform().get();
        PoseDePeNoBanco::Aplicar(e.CorpoNoBanco, e.MemoriaNoBanco, manobra, entrada);

        // A negative side means no foot is scraping, so it must be tested before it indexes
        // PontoDoPe. The 0.8 speed floor also keeps the normalized direction away from a zero
        // vector.
        const int lado = e.MemoriaNoBanco.LadoRaspando();
        if (manobra.PoeiraNoPe && lado >= 0 && horizontal.length() > 0.8f) {
            e.RaspandoNoChao = true;
            e.PontoDaRaspada = e.MemoriaNoBanco.PontoDoPe[size_t(lado)] + Vec3::up() * 0.02f;
            e.TrasDaRaspada = -horizontal.normalized();
            e.VelocidadeDaRaspada = horizontal.length();
        }
        return;
    }

    const BalancoDoCorpo balanco = e.Balanco.Vezes(peso);
    const bool algumBalanco = balanco.Algum();
    const Ref<Transform> raizDoTronco = e.Coluna ? e.Coluna : e.Quadril;
    const bool maoNoAsfalto = RaspaAMao(manobra);
    bool troncoMexeu = false;

    if (!maoNoAsfalto) {
        // Straightens a trunk that hangs to one side of the bike, before AplicarTronco adds the
        // trick's own lean.
        if (!manobra.SomenteAndando) {
            const Ref<Transform> topo = e.Cabeca ? e.Cabeca : e.Peito;
            if (raizDoTronco && e.Quadril && topo) {
                const Vec3 v = topo->position() - e.Quadril->position();
                // Taking out the part along the bike's forward axis leaves the sideways view of
                // the trunk, so leaning forward or back does not count as roll.
                const Vec3 p = v - project(v, frenteNivelada);
                const Vec3 cimaDaMoto = cross(frenteNivelada, corpoDaMoto->right());
                // 0.04 on squared lengths means the sideways part must exceed a fifth of the
                // trunk's length. For a rider lying almost along the bike the roll angle would
                // swing wildly on tiny changes.
                if (p.lengthSquared() > 0.04f * v.lengthSquared() && cimaDaMoto.lengthSquared() > 0.0001f) {
                    // The correction is the opposite of the measured angle, scaled by peso: a 10
                    // degree hang at peso 0.5 is turned back 5 degrees. A 60 degree hang counts as
                    // 45. Half a degree or less is ignored, which leaves troncoMexeu as it was.
                    const float angulo = math::clamp(signedAngle(cimaDaMoto, p, frenteNivelada), -45, 45);
                    if (math::abs(angulo) > 0.5f) {
                        Girar(*raizDoTronco, Quat::angleAxis(-angulo * peso, frenteNivelada));
                        troncoMexeu = true;
                    }
                }
            }
            if (algumBalanco) {
                // Shifting the animator's root carries the whole rider sideways, hands and feet
                // included. Raising troncoMexeu below makes ResolverMembros return all four to
                // their recorded places.
                const Ref<Transform> raiz = e.Animador->transform();
                raiz->setPosition(raiz->position() + direita * (balanco.Lateral * 0.6f));
                if (raizDoTronco)
                    Girar(*raizDoTronco, Quat::angleAxis(-balanco.Rolagem, frenteNivelada) *
                                             Quat::angleAxis(balanco.Arfagem, direita));
                troncoMexeu = true;
            }
        }
        e.PoseRaspadaInicializada = false;
        AplicarTronco(e, manobra, peso, direita, frenteNivelada);
    } else {
        const Ref<Transform> guidao = c ? c->bikeReferences.BikeSteering : nullptr;
        // Turns the 0 to 360 Euler angle into a signed one, so 350 becomes -10 and can be added to
        // GuidaoDoCorpo further down.
        e.GuidaoDaBrivo = guidao ? math::deltaAngle(0, guidao->localEulerAngles().y) : 0;
        // The search runs once per Estado and a null result is kept too, so a bike without the
        // part is not searched every frame.
        if (!e.ProcurouParaBarro) {
            e.ProcurouParaBarro = true;
            e.ParaBarro = c ? c->getInChildren<ParaBarroDanificavel>(Inactive::Include) : nullptr;
        }
        // Infinity stands for no limit from the seat, and it stays when any of the needed parts is
        // absent.
        float recuoAteOFimDoBanco = math::kInfinity;
        const Ref<Transform> roda = c ? c->bikeReferences.RearWheel : nullptr;
        const Ref<Transform> empinar = c ? c->bikeReferences.WheelieTransform : nullptr;
        if (e.ParaBarro && roda && empinar && e.CorpoNaMao.Quadril) {
            const Vec3 f = empinar->forward();
            const Vec3 fimDoBanco = roda->position() + f * e.ParaBarro->bancoAtras;
            // Measures along the bike how far the hips are ahead of the seat's end, less the
            // margin. Hips 0.5 ahead with a margin of 0.1 leave 0.4 to slide back; the result is
            // negative once they are past that point.
            recuoAteOFimDoBanco = dot(f, e.CorpoNaMao.Quadril->position() - fimDoBanco) -
                                  math::max(0, manobra.BundaAntesDoFimDoBancoNaRaspada);
        }

        // Second limit on sliding back: how far the hips can go before a leg stretches too much
        // with its foot still on the peg. A PernaNoEstriboNaRaspada of 1.199 or more turns this
        // limit off and leaves infinity.
        float recuoQueAsPernasAguentam = math::kInfinity;
        e.PernaSentada = e.PernaSentadaDireita = 0;
        const float estribo = math::clamp(manobra.PernaNoEstriboNaRaspada, 0.6f, 1.2f);
        const float folga = math::clamp(manobra.FolgaDaPernaNaRaspada, 0, 0.15f);
        if (estribo < 1.199f) {
            for (int lado = 0; lado < 2; ++lado) {
                const auto& perna = e.Cadeias[size_t(2 + lado)];
                const float L = Geo::Comprimento(perna[0].get(), perna[1].get(), perna[2].get());
                // Skips a leg without usable length, which would otherwise divide by zero in the
                // ratio below.
                if (L <= 0.0001f) continue;
                const Vec3 pe = e.PosicaoAntes[size_t(2 + lado)];
                const float s = distance(perna[0]->position(), pe) / L;
                (lado == 0 ? e.PernaSentada : e.PernaSentadaDireita) = s;
                // The allowed stretch is the seated stretch plus the slack, capped by estribo.
                // With L 1, s 0.8, folga 0.1 and estribo 0.95, r is 0.9.
                const float r = L * math::min(s + folga, estribo);
                const Vec3 d = pe - perna[0]->position();
                const float b = -dot(d, corpoDaMoto->forward());
                // Solves for the slide x that puts the hip exactly r from the foot: x is b plus
                // the root of b squared minus d squared plus r squared. With the foot 0.8 straight
                // below, b is 0 and r 0.9, so x is the root of 0.17, about 0.41. A negative
                // radicand or result gives 0, and the tighter leg decides.
                const float raiz = b * b - d.lengthSquared() + r * r;
                const float recuo = raiz >= 0 && b + std::sqrt(raiz) >= 0 ? b + std::sqrt(raiz) : 0;
                recuoQueAsPernasAguentam = math::min(recuoQueAsPernasAguentam, recuo);
            }
        }
        PoseDaMaoNoAsfalto::Entrada entrada;
        entrada.baseDaMoto = corpoDaMoto.get();
        entrada.frenteNivelada = frenteNivelada;
        entrada.posicaoAntes = {e.PosicaoAntes[0], e.PosicaoAntes[1]};
        entrada.rotacaoAntes = {e.RotacaoAntes[0], e.RotacaoAntes[1]};
        entrada.peso = peso;
        entrada.dt = Time::delta();
        entrada.mascaraDoChao = c->bikeSettings.drivableLayerMask;
        entrada.moto = moto->transform().get();
        entrada.eixoDoGuidao = guidao.get();
        entrada.guidaoAtual = moto->GuidaoDoCorpo() + e.GuidaoDaBrivo;
        entrada.grau = c->wheelieAngle;
        entrada.tetoDoGrau = c->externalWheelieLimit;
        entrada.preparoDesde = e.GrauDoPreparoDesde;
        entrada.preparoAte = e.GrauDoPreparoAte;
        entrada.saindo = e.Saindo;
        entrada.recuoAteOFimDoBanco = recuoAteOFimDoBanco;
        entrada.recuoQueAsPernasAguentam = recuoQueAsPernasAguentam;
        entrada.tetoDoGuidaoDaMoto = moto->TetoDoGuidaoNaMaoNoAsfalto();
        entrada.toqueDaMoto = moto->MaoNoChaoAcimaDeNaMoto();
        // Must run before the dust and contact code below, which reads what this call leaves in
        // MemoriaNaMao.
        PoseDaMaoNoAsfalto::Aplicar(e.CorpoNaMao, e.MemoriaNaMao, manobra, entrada);

        const Geo::Memoria& memoria = e.MemoriaNaMao;
        if (manobra.PoeiraNaMao && memoria.Raspando && horizontal.length() > 0.8f) {
            e.RaspandoNoChao = true;
            e.PontoDaRaspada = memoria.PontoDaRaspada + Vec3::up() * 0.02f;
            e.TrasDaRaspada = horizontal.length() > 0.00001f ? -horizontal.normalized() : Vec3{};
            e.VelocidadeDaRaspada = horizontal.length();
        }
        // Counts unbroken contact: any frame with the contact weight under 0.999 sets the time
        // back to 0.
        e.TempoNoContato = memoria.PesoDoContato >= 0.999f ? e.TempoNoContato + Time::delta() : 0;
        troncoMexeu = false;
    }

    ResolverMembros(e, manobra, peso, *moto->transform(), B, nivel, maoNoAsfalto, troncoMexeu);

    // Blends from the fingers' current local rotations to the stored ones. Being local, they hold
    // whatever ResolverMembros did to the arm.
    for (int mao = 0; mao < 2; ++mao) {
        if (!manobra.Membro(mao).Arminha) continue;
        const float w = PesoDoMembro(&manobra.Membro(mao), peso);
        for (size_t d = 0; d < 15; ++d)
            if (const Ref<Transform>& dedo = e.Dedos[size_t(mao)][d])
                dedo->setLocalRotation(slerp(dedo->localRotation(), e.PoseArminha[size_t(mao)][d], w));
    }
    if (e.Cabeca && math::abs(manobra.CabecaParaCima) > 0.01f)
        Girar(*e.Cabeca, Quat::angleAxis(-manobra.CabecaParaCima * peso, direita));
    // Turns the head against the sway. The balance values were already scaled by peso through
    // Vezes, so peso is not applied again.
    if (troncoMexeu && e.Cabeca)
        Girar(*e.Cabeca, Quat::angleAxis(balanco.GiroDaCabeca, Vec3::up()) *
                             Quat::angleAxis(-balanco.InclinacaoDaCabeca, frenteNivelada));
}

// Bends the trunk as far as the gripping hands allow. Up to five tries are made, each at 0.65 of
// the last: 1, 0.65, 0.42, 0.27 and 0.18. The first one that keeps both held hands in reach stays;
// if none does, the pose of the fifth remains.
void ManobrasDaMoto::AplicarTronco(Estado& e, const ManobraDeMoto& manobra, float peso, Vec3 direita, Vec3 frente) {
    if (math::abs(manobra.TroncoParaTras) < 0.01f && math::abs(manobra.TroncoDeLado) < 0.01f &&
        math::abs(manobra.GiroDoTronco) < 0.01f)
        return;
    // When chest and spine are the same bone it is listed once, or it would be turned twice. The
    // swap below keeps a lone bone in slot 0, which the rest of the method relies on.
    std::array<Transform*, 2> ossos{e.Coluna.get(), e.Peito != e.Coluna ? e.Peito.get() : nullptr};
    if (!ossos[0]) std::swap(ossos[0], ossos[1]);
    if (!ossos[0]) return;
    const int n = ossos[1] ? 2 : 1;
    std::array<Quat, 2> antes{};
    for (int i = 0; i < n; ++i) antes[size_t(i)] = ossos[size_t(i)]->localRotation();

    float f = 1;
    for (int tentativa = 1; tentativa <= 5; ++tentativa, f *= 0.65f) {
        // Each try starts again from the saved rotations; without this the turns of failed tries
        // would add up.
        for (int i = 0; i < n; ++i) ossos[size_t(i)]->setLocalRotation(antes[size_t(i)]);
        // The angle is split between the bones because the chest also inherits the spine's turn.
        // For 20 degrees at full weight each bone gets 10, and the chest ends up turned by 20.
        const float k = peso * f / float(n);
        const Quat giro = Quat::angleAxis(-manobra.TroncoParaTras * k, direita) *
                          Quat::angleAxis(-manobra.TroncoDeLado * k, frente) *
                          Quat::angleAxis(manobra.GiroDoTronco * k, Vec3::up());
        for (int i = 0; i < n; ++i) Girar(*ossos[size_t(i)], giro);

        bool alcanca = true;
        for (int mao = 0; mao < 2 && alcanca; ++mao) {
            // A released hand has no grip to keep, so it does not restrict the lean.
            if (manobra.Membro(mao).Solto) continue;
            const auto& braco = e.Cadeias[size_t(mao)];
            if (!braco[0] || !braco[1] || !braco[2]) continue;
            const float L = Geo::Comprimento(braco[0].get(), braco[1].get(), braco[2].get());
            const float d = distance(braco[0]->position(), e.PosicaoAntes[size_t(mao)]);
            // The shoulder must stay between 0.3 and 0.92 of the arm's length from the old hand
            // position: 0.18 to 0.552 for an arm of 0.6. The upper bound is tighter than the 0.97
            // of ResolverMembros, which leaves the elbow some bend.
            alcanca = d >= 0.3f * L && d <= 0.92f * L;
        }
        if (alcanca) return;
    }
}

// Gives the foot's place on its way across the bike, from inicio, out beside the hip, to a point
// past the right hip. Offsets are fractions of the leg's length in the given frame: with a length
// of 0.9, lado lies 0.252 to the left of the hip.
Vec3 ManobrasDaMoto::AlvoDaPernaCruzada(Vec3 inicio, Vec3 quadril, Vec3 quadrilDireito, Quat nivel, float comprimento,
                                        float t) {
    const auto em = [&](Vec3 v) { return nivel * (v * comprimento); };
    const float s = Geo::Suave5(t);
    const Vec3 ergue = inicio + em({-0.32f, 0.2f, -0.06f});
    const Vec3 lado = quadril + em({-0.28f, 0.1f, 0.22f});
    const Vec3 sobre = quadrilDireito + em({0.24f, -0.04f, 0.3f});
    const Vec3 tangente = em({0.22f, 0, 0.035f});
    // Each half of s runs one curve from 0 to 1, so s 0.25 is the middle of the first and s 0.75
    // the middle of the second. Both meet at lado with the same tangent on either side, so the
    // foot passes without a kink or a jump in speed.
    if (s < 0.5f) return Geo::BezierCubica(inicio, ergue, lado - tangente, lado, 2 * s);
    return Geo::BezierCubica(lado, lado + tangente, sobre + em({0, 0.12f, 0}), sobre, 2 * (s - 0.5f));
}

// For each limb it picks a target, limits it to the limb's reach, solves the two-bone chain,
// corrects the elbow or knee and then sets the hand or foot rotation. Blending starts from
// PosicaoAntes and RotacaoAntes, so a limb at weight 0 is held where it was while the trunk moves.
void ManobrasDaMoto::ResolverMembros(Estado& e, const ManobraDeMoto& manobra, float peso, const Transform& moto, Quat B,
                                     Quat N, bool maoNoAsfalto, bool troncoMexeu) {
    // The crossed leg follows this linear weight instead of peso, because its path and poles apply
    // their own easing.
    const float r = math::clamp01(e.Peso);
    for (int m = 0; m < 4; ++m) {
        const bool mao = m < 2;
        if (mao && maoNoAsfalto) continue;
        auto& cadeia = e.Cadeias[size_t(m)];
        if (!cadeia[0] || !cadeia[1] || !cadeia[2]) continue;
        Transform& raiz = *cadeia[0];
        Transform& meio = *cadeia[1];
        Transform& ponta = *cadeia[2];
        const MembroDaManobra& membro = manobra.Membro(m);
        // Weight 0 sends such a limb back to its recorded position when it is solved here.
        const bool noBanco = membro.Solto && membro.Trajetoria == TrajetoriaDoMembro::PesNoBanco;
        const float l = noBanco ? 0 : PesoDoMembro(&membro, peso);
        // AplicarTronco does not raise troncoMexeu, so a back or side lean is checked here to
        // return the arms to the bars. The legs hang from the hips and do not move with the spine.
        const bool troncoDobrou =
            mao && (math::abs(manobra.TroncoParaTras) > 0.01f || math::abs(manobra.TroncoDeLado) > 0.01f);
        // With no reason to move, the limb keeps its animated pose untouched.
        if (!(maoNoAsfalto || troncoMexeu || l > 0.0001f || troncoDobrou)) continue;

        const float L = distance(raiz.position(), meio.position()) + distance(meio.position(), ponta.position());
        // Has to be read before the solver moves the joints, as it is the bend restored or blended
        // from afterwards.
        const Vec3 dobraAntes = Geo::Dobra(raiz, meio, ponta);
        const Vec3 antes = e.PosicaoAntes[size_t(m)];
        const Vec3 cima = raiz.position();
        const bool cruzada = m == 2 && membro.Solto && membro.Trajetoria == TrajetoriaDoMembro::PernaCruzada;
        const bool chute = !mao && membro.Solto && membro.Trajetoria == TrajetoriaDoMembro::ChuteNoVento;
        const Vec3 direcao = membro.Direcao.lengthSquared() > 0.0001f ? B * membro.Direcao.normalized()
                             : chute                                  ? B * Vec3::forward()
                                                                      : Vec3::up();
        const float alcance = math::clamp(membro.Alcance, 0.5f, 0.98f);

        Vec3 alvo;
        if (l <= 0.0001f) {
            alvo = antes;
        } else if (cruzada) {
            // No blend with l here: the path itself starts at antes and advances with r.
            alvo = AlvoDaPernaCruzada(antes, cadeia[0]->position(), e.Cadeias[3][0]->position(), B, L, r);
        } else if (chute) {
            // One kick per cycle: out until 0.4, held until 0.5, back for the rest. With
            // Frequencia 1 and Relogio 2.45 the phase is 0.45, so the leg is fully out. The 0.2
            // floor keeps a zero frequency from freezing the kick.
            const float fase = math::repeat(math::max(membro.Frequencia, 0.2f) * e.Relogio, 1);
            const float s = fase < 0.4f   ? Geo::Suave5(fase / 0.4f)
                            : fase < 0.5f ? 1.0f
                                          : Geo::Suave5(1 - (fase - 0.5f) * 2);
            const Vec3 fora = cima + direcao * (L * alcance);
            const Vec3 dentro = cima + direcao * (L * 0.72f);
            const Vec3 meta = dentro + (fora - dentro) * s;
            alvo = antes + (meta - antes) * math::clamp01(l);
            Vec3 chao;
            // Lifts the blended target, not the solved foot, so the knee absorbs the correction
            // when the chain is solved.
            if (ChaoSobOPe(alvo, &moto, chao) && alvo.y - chao.y < k_PeAcimaDoChaoNoChute)
                alvo.y = chao.y + k_PeAcimaDoChaoNoChute;
        } else {
            // The swing is scaled by l here and once more in the blend below, so it fades in with
            // the square of l: at l 0.5 an Amplitude of 0.1 peaks at 0.025.
            Vec3 meta = cima + direcao * (L * alcance);
            if (membro.Amplitude > 0.0001f && membro.EixoDoMovimento.lengthSquared() > 0.0001f)
                meta += (B * membro.EixoDoMovimento.normalized()) *
                        (l * membro.Amplitude * std::sin(math::kTau * membro.Frequencia * e.Relogio));
            alvo = antes + (meta - antes) * math::clamp01(l);
        }

        // Keeps the joint from locking straight, where its bend has no direction, and from folding
        // shut. A limb of 0.8 may reach from 0.24 to 0.776.
        alvo = cima + Geo::LimitarAlcance(alvo - cima, 0.3f * L, 0.97f * L);
        // Full solver weight, because the blending is already in alvo.
        LqmBikeDriveSource::SolveTwoBoneIK(&raiz, &meio, &ponta, alvo, 1);

        if (mao && l > 0.0001f && membro.Trajetoria == TrajetoriaDoMembro::Direta) {
            const Vec3 polo = N * Vec3{m == 0 ? -0.6f : 0.6f, -0.6f, -0.4f};
            // Smoothstep of l, so the elbow leaves and arrives gently: l 0.25 gives about 0.16 and
            // l 0.5 gives 0.5. The pole points outward, down and back, mirrored for the two hands.
            const float w = 3 * l * l - 2 * l * l * l;
            Geo::OrientarDobra(raiz, meio, ponta, slerp(dobraAntes.normalized(), polo.normalized(), w), 1);
        } else if (!cruzada) {
            Geo::CorrigirDobra(raiz, meio, ponta, dobraAntes);
        }
        if (chute && l > 0.0001f) {
            const Vec3 polo = B * Vec3{m == 2 ? -0.2f : 0.2f, 0.75f, 0.6f};
            Geo::OrientarDobra(raiz, meio, ponta, slerp(dobraAntes, polo, l), 1);
        }
        if (cruzada && l > 0.0001f) {
            // The knee's pole swings while r goes from 0.4 to 0.85, from (-0.8, 0.08, 0.6) to
            // (-0.25, -0.22, 1). Its weight argument reaches 1 at r 0.25, before that swing
            // begins.
            const float u = Geo::Suave5((r - 0.4f) / 0.45f);
            const Vec3 polo = B * Vec3{0.55f * u - 0.8f, 0.08f - 0.3f * u, 0.6f + 0.4f * u};
            Geo::OrientarDobra(raiz, meio, ponta, polo, Geo::Suave5(math::min(1, 4 * r)));
        }

        // Solving the chain turned the hand or foot along with its parents, so the recorded world
        // rotation goes back first; the blends below start from it.
        ponta.setRotation(e.RotacaoAntes[size_t(m)]);
        if (chute && l > 0.0001f) {
            const Quat giro = Quat::fromTo(B * Vec3::down(), direcao);
            ponta.setRotation(slerp(e.RotacaoAntes[size_t(m)], giro * e.RotacaoAntes[size_t(m)], l));
        } else if (cruzada && l > 0.0001f) {
            // A quarter turn from the bike's down to its right lays the foot over with the crossed
            // leg, while r goes from 0.25 to 0.95.
            const Quat giro = Quat::fromTo(B * Vec3::down(), B * Vec3::right());
            ponta.setRotation(
                slerp(e.RotacaoAntes[size_t(m)], giro * e.RotacaoAntes[size_t(m)], Geo::Suave5((r - 0.25f) / 0.7f)));
        } else if (mao && l > 0.0001f && e.DedoMedio[size_t(m)]) {
            // Straightens the wrist by lining the middle finger up with the forearm. Positions are
            // read after the rotation was restored above, and near-zero vectors are skipped
            // because they have no direction to align.
            const Vec3 paraODedo = e.DedoMedio[size_t(m)]->position() - ponta.position();
            const Vec3 antebraco = ponta.position() - meio.position();
            if (paraODedo.lengthSquared() > 1e-6f && antebraco.lengthSquared() > 1e-6f) {
                const Quat reto = Quat::fromTo(paraODedo, antebraco) * ponta.rotation();
                ponta.setRotation(slerp(ponta.rotation(), reto, l));
            }
        }
    }
}

// Samples two finger poses from the skeleton itself: it writes muscle values, then reads back the
// bones' local rotations. Without a humanoid animator the output arrays are left as they came.
void ManobrasDaMoto::PoseDosDedos(Ref<Animator> animador, std::array<std::array<Ref<Transform>, 15>, 2>& dedos,
                                  std::array<std::array<Quat, 15>, 2>& arminha, std::array<Quat, 15>& maoAberta) {
    if (!animador || !animador->isHumanoid()) return;
    // Built before the first write and destroyed after the last read, so both temporary poses fall
    // within its lifetime.
    const GuardaDoEsqueleto guarda(*animador->transform());
    const HumanPoser& poser = animador->poser();
    HumanPose pose;
    poser.read(pose);
    const auto tem = [](std::string_view nome, std::string_view palavra) {
        return nome.find(palavra) != std::string_view::npos;
    };
    // Thumb and index are set straight and the other three fingers curled. Muscles that match no
    // finger keep the values just read.
    for (int m = 0; m < kMuscleCount; ++m) {
        const std::string_view nome = muscleName(m);
        float& valor = pose.muscles[size_t(m)];
        if (tem(nome, "Stretched")) {
            if (tem(nome, "Thumb") || tem(nome, "Index"))
                valor = 1;
            else if (tem(nome, "Middle") || tem(nome, "Ring") || tem(nome, "Little"))
                valor = -1;
        } else if (tem(nome, "Spread")) {
            if (tem(nome, "Thumb"))
                valor = 1;
            else if (tem(nome, "Index") || tem(nome, "Middle") || tem(nome, "Ring") || tem(nome, "Little"))
                valor = 0;
        }
    }
    poser.write(pose);
    for (int lado = 0; lado < 2; ++lado)
        for (int d = 0; d < 15; ++d) {
            // Fifteen entries are five fingers of three joints: d 7 is finger 2, joint 1. A
            // missing bone stores identity so the indexes stay aligned.
            const Ref<Transform> osso = animador->bone(fingerBone(lado, d / 3, d % 3));
            dedos[size_t(lado)][size_t(d)] = osso;
            arminha[size_t(lado)][size_t(d)] = osso ? osso->localRotation() : Quat::identity();
        }
    // The second pose changes the left hand alone, starting from the first, so it must come after
    // the loop that stored arminha.
    for (int m = 0; m < kMuscleCount; ++m) {
        const std::string_view nome = muscleName(m);
        if (!nome.starts_with("Left ")) continue;
        if (tem(nome, "Stretched"))
            pose.muscles[size_t(m)] = 0.8f;
        else if (tem(nome, "Spread"))
            pose.muscles[size_t(m)] = 0;
    }
    poser.write(pose);
    for (int d = 0; d < 15; ++d)
        maoAberta[size_t(d)] = dedos[0][size_t(d)] ? dedos[0][size_t(d)]->localRotation() : Quat::identity();
}

} // namespace KelsaBikeIntegration
