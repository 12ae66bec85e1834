/*
 * Applies one exhaust option to the bike: moves the tip, points the glow at another renderer and
 * slot, and changes the engine's sound. The workshop's choice comes in at start or through
 * AoMudarOpcao, Achar turns it into an index, and Aplicar does the rest. The bike's own values are
 * read once, before the first change, and the retuning works from them and not from the current
 * state, so switching back and forth does not add up.
 */
#include "game/bike/engine/EscapamentosDaMoto.h"

#include "engine/render/Renderer.h"
#include "framework/clip_engine/ExhaustCrackle.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/EscapamentoQuente.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaBikeIntegration {

using namespace clip_engine;
using namespace KelsaVadarez;

Curve EscapamentosDaMoto::CurvaPadrao() {
    // The tangent 2.857 is 1 / (0.8 - 0.45), the average slope of the rise from silence at 0.45 to
    // full volume at 0.8.
    return {{0, 0}, {0.45f, 0}, {0.65f, 0.55f, 2.857f, 2.857f}, {0.8f, 1}, {1, 1}};
}

const OpcaoDeEscapamento* EscapamentosDaMoto::Montada() const {
    return m_Aplicada >= 0 && m_Aplicada < int(opcoes.size()) ? &opcoes[m_Aplicada] : nullptr;
}

void EscapamentosDaMoto::LerOriginais() {
    // Aplicar calls this too, so the originals are taken before the first change even if an option
    // arrives ahead of onCreate. A second reading would record an already modified bike.
    if (std::exchange(m_Lido, true)) return;
    if (const auto corte = get<CorteDeGiro>(); corte && !ponteira) ponteira = corte->ponteira;
    if (!calor) calor = getInChildren<EscapamentoQuente>(Inactive::Include);
    if (const auto motor = get<LqmBikeEngineSound>(); motor && !fnx) fnx = motor->Fnx();
    if (!fnx) fnx = getInChildren<FnxEngineSound>(Inactive::Include);

    if (ponteira) {
        m_Originais.posicao = ponteira->localPosition();
        m_Originais.rotacao = ponteira->localRotation();
    }
    if (calor) {
        m_Originais.escapamentoDoCalor = calor->escapamento;
        m_Originais.slotDoCalor = calor->material;
    }
    if (fnx) LerOriginaisDoFnx();
}

void EscapamentosDaMoto::LerOriginaisDoFnx() {
    m_Originais.agressividade = fnx->useAggression;
    m_Originais.mestreDaAgressividade = fnx->aggressionLevel;
    m_Originais.curvaDaAgressividade = fnx->volumeCurve(Step::Aggression);
    m_Originais.distancia = fnx->minDistance;
    m_Originais.reducaoDoLimitador = fnx->limiterDucking;
    m_Originais.corte = fnx->useLimiter;
    m_Originais.curvaDoCorte = fnx->limiterVolumeCurve;
    m_Originais.otimizacao = fnx->pauseWhenFar;
    m_Originais.mixer = fnx->audioMixer;
    for (int degrau = 0; degrau < kSteadyStepCount; ++degrau)
        m_Originais.curvasDeTom[degrau] = fnx->pitchCurve(Step(degrau));
    for (const Ref<ExhaustCrackle>& estalo : fnx->getAllInChildren<ExhaustCrackle>(Inactive::Include))
        m_Estalos.push_back({estalo, estalo->minDistance});
}

void EscapamentosDaMoto::onStart() {
    // Takes the option that is already mounted; later changes come through AoMudarOpcao.
    if (const auto pecas = get<PecasDaMoto>()) Aplicar(Achar(pecas->OpcaoAtual(idDaPeca), pecas->Peca(idDaPeca)));
}

void EscapamentosDaMoto::onLateUpdate() {
    if (m_PerfilAplicado)
        ManterRoncoGravado();
    else
        CompensarPico();
}

void EscapamentosDaMoto::AoMudarOpcao(Ref<PecasDaMoto>, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) {
    if (peca && opcao && peca->Id == idDaPeca) Aplicar(Achar(opcao, peca));
}

int EscapamentosDaMoto::Achar(const OpcaoDaPeca* opcao, const PecaDaMoto* peca) {
    if (!opcao || opcoes.empty()) return -1;
    if (const auto igual = std::ranges::find(opcoes, opcao->Id, &OpcaoDeEscapamento::Id); igual != opcoes.end())
        return int(igual - opcoes.begin());

    // No option has this Id, so the position in the workshop's list is used instead. The match is
    // by address: opcao must point into peca->Opcoes, and a copy would give -1. Positions past the
    // end of the shorter list are not considered.
    int posicao = -1;
    for (size_t i = 0; peca && i < math::min(peca->Opcoes.size(), opcoes.size()); ++i)
        if (&peca->Opcoes[i] == opcao) posicao = int(i);
    if (!std::exchange(m_Avisou, true)) {
        Log::warning("[Escapamento] {}: a opcao '{}' nao esta nas opcoes do EscapamentosDaMoto{}", name(), opcao->Id,
                     posicao >= 0 ? "; usei a da mesma posicao." : "; nada mudou.");
    }
    return posicao;
}

void EscapamentosDaMoto::Aplicar(int indice) {
    // An index of -1 from Achar ends here and leaves the mounted exhaust as it is. So does the
    // index already applied, which means that edits to a mounted option do not show until another
    // one is applied.
    if (indice < 0 || indice >= int(opcoes.size()) || indice == m_Aplicada) return;
    LerOriginais();
    m_Aplicada = indice;
    const OpcaoDeEscapamento& opcao = opcoes[indice];
    if (ponteira) MoverPonteira(opcao);
    if (calor) TrocarCalor(opcao);
    AplicarSom(opcao);
}

void EscapamentosDaMoto::MoverPonteira(const OpcaoDeEscapamento& opcao) {
    // The dot product is the squared length: 0 for an all-zero rotation, 1 for a unit one.
    // Anything below 0.5 counts as not set, which also keeps normalized() away from a zero length.
    if (dot(opcao.RotacaoDaPonteira, opcao.RotacaoDaPonteira) < 0.5f)
        ponteira->setLocalPose(m_Originais.posicao, m_Originais.rotacao);
    else
        ponteira->setLocalPose(opcao.PosicaoDaPonteira, opcao.RotacaoDaPonteira.normalized());
}

void EscapamentosDaMoto::TrocarCalor(const OpcaoDeEscapamento& opcao) {
    Ref<Renderer> cano = opcao.Renderer;
    int slot = opcao.MaterialDoCalor;
    if (slot < 0) {
        if (!cano) cano = m_Originais.escapamentoDoCalor;
        // The bike's own slot only makes sense on the bike's own renderer; with another pipe a
        // negative slot becomes 0.
        slot = cano == m_Originais.escapamentoDoCalor ? m_Originais.slotDoCalor : 0;
    }
    if (cano && slot >= int(cano->materials().size())) {
        Log::warning("[Escapamento] {}: '{}' nao tem o material {}; o calor vai no 0.", name(), cano->name(), slot);
        slot = 0;
    }
    // Leaves an unchanged target alone, because the switch below would throw away the heat built
    // up so far.
    if (calor->escapamento == cano && calor->material == slot) return;

    // Disabling it takes the glow off the old pipe, and the new one starts cold.
    const bool ligado = calor->enabled();
    calor->setEnabled(false);
    calor->escapamento = cano;
    calor->material = slot;
    calor->setEnabled(ligado);
}

void EscapamentosDaMoto::AplicarSom(const OpcaoDeEscapamento& opcao) {
    const bool direto = opcao.CanoDireto;
    // Zero or less counts as not set and gives full volume; the rest is held to 0.01..1, so an
    // option can soften the starter but not boost it.
    m_FatorDaIgnicao = opcao.volumeDaIgnicao > 0 ? math::clamp(opcao.volumeDaIgnicao, 0.01f, 1) : 1;
    if (!fnx) return;
    // The option's own recording wins over the bike-wide pair. For the pair, one of the two being
    // set is enough to leave the retuning path.
    if (opcao.Ronco) return AplicarRoncoGravado(opcao.Ronco, direto);
    if (roncoOriginal || roncoDoCanoDireto)
        return AplicarRoncoGravado(direto ? roncoDoCanoDireto : roncoOriginal, direto);
    // The engine's tuning depends only on direto here, so with the same value just the starter is
    // refreshed, as its volume factor may differ between two options of the same kind.
    if (std::exchange(m_SomDireto, direto) == direto) return Partida(direto);

    // Kept from before the retuning, to tell below whether a rebuild is needed.
    const Asset<SoundGroup> mixerAntes = fnx->audioMixer;
    const float distanciaAntes = fnx->minDistance;
    if (direto) {
        AfinarCanoDireto();
    } else {
        Soltar();
        DevolverAgressividade(m_Originais.agressividade);
        fnx->audioMixer = m_Originais.mixer;
        fnx->minDistance = m_Originais.distancia;
    }
    Estalos(direto);
    Partida(direto);
    FontesDaPonteira();
    // Another group rebuilds the layers by itself.
    const bool soOAlcanceMudou =
        fnx->audioMixer == mixerAntes && !math::approximately(fnx->minDistance, distanciaAntes);
    // A disabled engine is not rebuilt here.
    if (fnx->isActiveAndEnabled() && soOAlcanceMudou) fnx->rebuild();
}

void EscapamentosDaMoto::AfinarCanoDireto() {
    if (fnx->clip(Layer::AggressionOn)) {
        fnx->useAggression = true;
        fnx->aggressionLevel = agressividadeDoCanoDireto;
        if (!curvaDaAgressividade.empty()) fnx->volumeCurve(Step::Aggression) = curvaDaAgressividade;
    } else {
        Log::warning(
            "[Escapamento] {}: o Fnx nao tem o clipe da agressividade; o cano direto fica so com o alcance e o mixer.",
            name());
    }
    // The straight pipe can only widen the range: with the default 3, an original of 1 becomes 3
    // and an original of 5 stays 5.
    fnx->minDistance = math::max(m_Originais.distancia, distanciaMinimaDoCanoDireto);
    if (mixerDoCanoDireto) fnx->audioMixer = mixerDoCanoDireto;
    m_Pico.reducao = 0;
}

void EscapamentosDaMoto::DevolverAgressividade(bool ligada) {
    fnx->useAggression = ligada;
    fnx->aggressionLevel = m_Originais.mestreDaAgressividade;
    fnx->volumeCurve(Step::Aggression) = m_Originais.curvaDaAgressividade;
}

void EscapamentosDaMoto::Partida(bool canoDireto) {
    // The starter's values are captured on the first call, before they are overwritten. If there
    // is no such child, an empty Starter is stored, so the search is not repeated and later calls
    // stop at the null source.
    if (!m_Partida) {
        const Ref<Transform> filho = fnx->transform()->find("Starter");
        const Ref<SoundSource> achada = filho ? filho->get<SoundSource>() : nullptr;
        m_Partida = achada ? Starter{achada, achada->minDistance(), achada->volume(), achada->group()} : Starter{};
    }
    const Starter& original = *m_Partida;
    if (!original.fonte) return;

    SoundSource& fonte = *original.fonte;
    // Scaled from the original volume and not the current one, so repeated calls do not multiply
    // the factor.
    fonte.setVolume(m_FatorDaIgnicao * original.volume);
    if (m_PerfilAplicado) {
        fonte.setMinDistance(fnx->minDistance);
        fonte.setGroup(fnx->audioMixer);
    } else {
        fonte.setMinDistance(canoDireto ? math::max(original.distancia, fnx->minDistance) : original.distancia);
        fonte.setGroup(canoDireto && mixerDoCanoDireto ? mixerDoCanoDireto : original.mixer);
    }
}

void EscapamentosDaMoto::Estalos(bool canoDireto) {
    for (Estalo& original : m_Estalos) {
        if (!original.componente) continue;
        ExhaustCrackle& estalo = *original.componente;
        if (canoDireto) {
            estalo.minDistance = math::max(original.distancia, distanciaDoEstaloDoCanoDireto);
            // Must run once per switch to the straight pipe: a second such call in a row would
            // record the straight pipe's group as the one to go back to. The check on m_SomDireto
            // in AplicarSom keeps to this.
            original.mixer = estalo.audioMixer;
            if (estalo.audioMixer && mixerDoCanoDireto) estalo.audioMixer = mixerDoCanoDireto;
        } else {
            estalo.minDistance = original.distancia;
            // A crackle that had no group before may have been given the straight pipe's since. It
            // then follows the engine's group, which AplicarSom has restored by this point.
            if (original.mixer)
                estalo.audioMixer = original.mixer;
            else if (mixerDoCanoDireto && estalo.audioMixer == mixerDoCanoDireto)
                estalo.audioMixer = fnx->audioMixer;
        }
        if (const Ref<SoundSource> fonte = estalo.get<SoundSource>()) {
            fonte->setMinDistance(estalo.minDistance);
            fonte->setGroup(estalo.audioMixer ? estalo.audioMixer : fnx->audioMixer);
        }
    }
}

void EscapamentosDaMoto::FontesDaPonteira() {
    if (!ponteira) return;
    for (const Ref<SoundSource>& fonte : ponteira->getAllInChildren<SoundSource>(Inactive::Include)) {
        // Sources under the tip follow the engine's range but never go below 1. Their own earlier
        // values are not kept, so this has to run again after each change of the engine's range or
        // group.
        fonte->setMinDistance(math::max(fnx->minDistance, 1));
        if (fnx->audioMixer) fonte->setGroup(fnx->audioMixer);
    }
}

} // namespace KelsaBikeIntegration
