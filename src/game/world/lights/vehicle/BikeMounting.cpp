// Puts a bike's lamps on its model: on markers where it has them, else where its glass or its boxes suggest.

#include "engine/render/Renderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/AcessoriosDoGuidao.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "game/world/lights/vehicle/LentesDaMoto.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"

namespace KelsaLuzes {
namespace {

/// A lens this near the main lamp is that lamp's own.
constexpr float kRaioDaLampada = 0.12f;
constexpr float kMeiaDistanciaDasSetas = 0.14f;

bool Sob(Ref<Transform> filho, Ref<Transform> pai) {
    return filho && pai && filho->isChildOf(pai);
}

// Used when neither a mesh nor a lens tells where the signals go. The origins stay empty, so
// NoParaBarro answers false for such a pair. A negative acima hangs the signals below the lamp.
LentesDaMoto::ParDeSetas AosLados(const Transform& modelo, Vec3 lampada, float acima) {
    const Vec3 meio = lampada + modelo.up() * acima;
    return {meio - modelo.right() * kMeiaDistanciaDasSetas, meio + modelo.right() * kMeiaDistanciaDasSetas, {}, {}};
}

} // namespace

bool LuzesDaMoto::NoParaBarro(Ref<Transform> peca) const {
    return m_ParaBarro && Sob(peca, m_ParaBarro->transform());
}

// Mounts the front, then the tail, then lets the markers move what was mounted, and last replays
// what was asked for before the lamps existed. Without a controller, a front or a body nothing is
// mounted, m_LampadasProntas is not set, and requests go on being stored.
void LuzesDaMoto::MontarLampadas() {
    if (!m_Moto) return;
    const auto& partes = m_Moto->bikeReferences;
    Ref<Transform> frente = partes.BikeSteering ? partes.BikeSteering : partes.BikeModel;
    const Ref<Transform> corpo = partes.BodyMesh ? partes.BodyMesh : partes.BikeModel;
    if (!frente || !corpo) return;
    // A fairing's headlight does not turn with the handlebar.
    if (Marcador("Farol") && partes.BikeSteering && !Sob(Marcador("Farol"), partes.BikeSteering)) frente = corpo;

    const LentesDaMoto lentes(partes.BikeModel ? partes.BikeModel : transform());
    // Taken from the steering's parent, so that a turned handlebar does not skew the beam for good.
    const bool noGuidao = frente == partes.BikeSteering && partes.BikeSteeringParent;
    // A lamp's rotation is local to its parent, so the frame's rotation is taken out of the
    // model's. With the handlebar turned 20 degrees while mounting, using the handlebar itself
    // would store 20 degrees the other way, and the lamp would look aside once the bar is
    // straight.
    MontarFrente(lentes, frente,
                 (noGuidao ? partes.BikeSteeringParent : frente)->rotation().inverse() * lentes.Modelo().rotation());
    MontarTraseira(lentes, corpo);
    TrocarPorAjuste(true, frente);
    TrocarPorAjuste(false, corpo);
    if (Marcador("Farol") && m_LenteDaFrente) {
        const Ref<Transform> lente = m_LenteDaFrente->transform();
        m_SetasSeguemAFrente = Sob(m_OrigemSetaFrenteE, lente) && Sob(m_OrigemSetaFrenteD, lente);
    }

    // From here on the setters act at once; the steps below apply what they stored while this was
    // false.
    m_LampadasProntas = true;
    if (m_LentePedida) VigiarLente(m_LentePedida);
    AplicarFarois();
    if (const auto acessorios = getInChildren<KelsaVadarez::AcessoriosDoGuidao>(Inactive::Include)) {
        acessorios->ReaplicarSetas();
    } else if (m_SetaPedidaE && m_SetaPedidaD) {
        AplicarSetas();
    }
}

void LuzesDaMoto::MontarFrente(const LentesDaMoto& lentes, Ref<Transform> frente, Quat rotacao) {
    // This point serves for a single headlight, for the beam, and as the centre of the zone in
    // which signal lenses are passed over.
    Vec3 ponto;
    if (const Ref<Transform> marcador = Marcador("Farol")) {
        ponto = marcador->position();
        const Ref<Renderer> peca = LentesDaMoto::PecaDoPonto(marcador);
        const Ref<Renderer> lente = lentes.LenteNoPonto(ponto, peca);
        // The glass at the marker is watched if there is any, otherwise the part the marker hangs
        // from. That may be null, which switches the watch off.
        VigiarLente(lente ? lente : peca);
    } else if (const auto achada = lentes.LenteNaFrente(*frente)) {
        ponto = achada->posicao;
        VigiarLente(achada->lente);
    } else {
        ponto = lentes.FrenteDosBounds(*frente);
    }

    const Ref<Transform> esquerdo = Marcador("Farol Esquerdo"), direito = Marcador("Farol Direito");
    if (esquerdo && direito) {
        NovoFarol(frente, frente->inverseTransformPoint(esquerdo->position()), rotacao, k_BrilhoDoFarolDuplo);
        NovoFarol(frente, frente->inverseTransformPoint(direito->position()), rotacao, k_BrilhoDoFarolDuplo);
    } else {
        NovoFarol(frente, frente->inverseTransformPoint(ponto), rotacao, k_BrilhoDoFarol);
    }
    NovoFeixe(frente, frente->inverseTransformPoint(ponto), rotacao);

    // Tried in order: a known mesh, two separate lenses, one wide lens apart from the headlight,
    // then any wide lens, since a radius of 0 excludes nothing. AosLados cannot fail, so setas is
    // filled by the time it is read.
    auto setas = lentes.SetasMedidasNoFBX(*frente, true);
    if (!setas) setas = lentes.SetasPorParDeLentes(*frente, ponto);
    if (!setas) setas = lentes.SetasPelaLente(*frente, true, ponto, kRaioDaLampada);
    if (!setas) setas = lentes.SetasPelaLente(*frente, true, ponto, 0);
    if (!setas) setas = AosLados(lentes.Modelo(), ponto, 0.03f);
    NovaSeta(frente, frente->inverseTransformPoint(setas->esquerda), rotacao, true, false);
    NovaSeta(frente, frente->inverseTransformPoint(setas->direita), rotacao, false, false);
    m_OrigemSetaFrenteE = setas->origemEsquerda;
    m_OrigemSetaFrenteD = setas->origemDireita;
}

void LuzesDaMoto::MontarTraseira(const LentesDaMoto& lentes, Ref<Transform> corpo) {
    const Transform& modelo = lentes.Modelo();
    const Ref<Transform> marcador = Marcador("Lanterna");
    auto lanterna = marcador ? std::nullopt : lentes.LenteAtras(*corpo);
    if (!lanterna) {
        const Vec3 ponto = marcador ? marcador->position() : lentes.TrasDosBounds(*corpo);
        // Without a lens the middle is taken 2 cm ahead of the lamp, so that the lamp still lies
        // behind it as it does on real glass.
        lanterna = {ponto, ponto + modelo.forward() * 0.02f, {}};
    }
    m_Corpo = corpo;
    m_MeioDaLente = corpo->inverseTransformPoint(lanterna->meio);
    m_LanternaNoParaBarro = NoParaBarro(marcador);
    const Quat rotacao = corpo->rotation().inverse() * Quat::look(-modelo.forward(), modelo.up());
    NovaLanterna(corpo, corpo->inverseTransformPoint(lanterna->posicao), rotacao);

    auto setas = lentes.SetasMedidasNoFBX(*corpo, false);
    // Unlike at the front, there is no second try with a radius of 0: a lens centred within 12 cm
    // of the tail lamp is never split into signals.
    if (!setas) setas = lentes.SetasPelaLente(*corpo, false, lanterna->posicao, kRaioDaLampada);
    if (!setas) setas = AosLados(modelo, lanterna->posicao, -0.18f);
    NovaSeta(corpo, corpo->inverseTransformPoint(setas->esquerda), rotacao, true, true);
    NovaSeta(corpo, corpo->inverseTransformPoint(setas->direita), rotacao, false, true);
    // Testing the left origin is enough, as the rear sources give both sides the same origin or
    // none.
    m_SetasNoParaBarro = NoParaBarro(setas->origemEsquerda);
}

/// The model's own markers have the last word on the signals.
void LuzesDaMoto::TrocarPorAjuste(bool frente, Ref<Transform> pai) {
    const Ref<Transform> esquerda = Marcador(frente ? "Seta Frente Esquerda" : "Seta Tras Esquerda");
    const Ref<Transform> direita = Marcador(frente ? "Seta Frente Direita" : "Seta Tras Direita");
    if (frente && esquerda && direita) {
        m_OrigemSetaFrenteE = esquerda;
        m_OrigemSetaFrenteD = direita;
        const Ref<Renderer> peca = LentesDaMoto::PecaDoPonto(esquerda);
        if (peca == LentesDaMoto::PecaDoPonto(direita) && peca != m_LenteDaFrente) m_PecaDasSetasDaFrente = peca;
    }
    if (!frente && NoParaBarro(esquerda) && NoParaBarro(direita)) m_SetasNoParaBarro = true;

    const Ref<Transform> guidao = m_Moto->bikeReferences.BikeSteering;
    const auto ajustar = [&](const Lampadas& setas, Ref<Transform> marcador) {
        for (const Ref<LampadaDeVeiculo>& seta : setas) {
            // The parent alone does not tell front from rear: with a fixed fairing both ends hang
            // from the body, so EhTraseira sorts them.
            if (!marcador || !seta || seta->transform()->parent() != pai || EhTraseira(seta) == frente) continue;
            seta->transform()->setPosition(marcador->position());
            // It turns with the handlebar only if its marker does.
            if (frente && Sob(pai, guidao) != Sob(marcador, guidao)) seta->transform()->setParent(marcador->parent());
        }
    };
    ajustar(m_SetasEsquerdas, esquerda);
    ajustar(m_SetasDireitas, direita);
}

void LuzesDaMoto::VigiarLente(Ref<Renderer> lente) {
    m_LenteDaFrente = lente;
    m_VigiaAFrente = bool(lente);
    m_FrenteInteira = LerFrente();
}

// Once the lamps are ready, a null lens stops the watch. A null one stored earlier is passed over
// by MontarLampadas, which keeps the lens it found.
void LuzesDaMoto::TrocarLenteDaFrente(Ref<Renderer> lente) {
    m_LentePedida = lente;
    if (m_LampadasProntas) VigiarLente(lente);
}

void LuzesDaMoto::ApontarFarois(std::vector<Ref<Transform>> pontos) {
    m_FaroisPedidos = std::move(pontos);
    if (m_LampadasProntas) AplicarFarois();
}

void LuzesDaMoto::AplicarFarois() {
    std::erase(m_FaroisPedidos, nullptr);
    if (m_FaroisPedidos.empty() || m_Farois.empty() || !m_Farois.front()) return;
    // Read before the loop destroys the lamp they come from. The new lamps keep its parent and aim
    // and take just their places from the points.
    const Ref<Transform> pai = m_Farois.front()->transform()->parent();
    const Quat rotacao = m_Farois.front()->transform()->localRotation();
    for (const Ref<LampadaDeVeiculo>& farol : std::exchange(m_Farois, {})) {
        if (farol) destroy(farol->object());
    }
    const float tamanho = m_FaroisPedidos.size() == 1 ? k_BrilhoDoFarol : k_BrilhoDoFarolDuplo;
    Vec3 soma;
    for (const Ref<Transform>& ponto : m_FaroisPedidos) {
        NovoFarol(pai, pai->inverseTransformPoint(ponto->position()), rotacao, tamanho);
        soma += ponto->position();
    }
    // The one beam starts from the mean of the points: lamps at -0.2 and 0.2 m from the middle put
    // it in the middle. The early return on an empty list keeps the divisor above 0.
    if (m_Feixe) m_Feixe->setPosition(soma / float(m_FaroisPedidos.size()));
}

void LuzesDaMoto::ApontarSetasDaFrente(Ref<Transform> esquerda, Ref<Transform> direita, Ref<Renderer> dono) {
    m_SetaPedidaE = esquerda;
    m_SetaPedidaD = direita;
    m_DonoPedidoDasSetas = dono;
    if (m_LampadasProntas) AplicarSetas();
}

void LuzesDaMoto::AplicarSetas() {
    // The measured poses are taken before the first move. Taking them again after it would record
    // the requested places and lose the way back.
    if (m_PoseMedidaDasSetas.empty()) {
        m_DonoMedidoDasSetas = m_PecaDasSetasDaFrente;
        for (const bool esquerda : {true, false}) {
            for (const Ref<LampadaDeVeiculo>& seta : esquerda ? m_SetasEsquerdas : m_SetasDireitas) {
                if (!seta || EhTraseira(seta)) continue;
                const Transform& onde = *seta->transform();
                m_PoseMedidaDasSetas.push_back(
                    {seta, esquerda, onde.parent(), {onde.localPosition(), onde.localRotation()}});
            }
        }
    }
    const bool pedido = m_SetaPedidaE && m_SetaPedidaD;
    for (const PoseDaSeta& medida : m_PoseMedidaDasSetas) {
        const Ref<Transform> pai = !pedido ? medida.pai : medida.esquerda ? m_SetaPedidaE : m_SetaPedidaD;
        if (!medida.lampada || !pai) continue;
        // The default pose puts a lamp right on its requested parent. The measured pose counts
        // from the measured parent, so parent and pose must change together. If either side of the
        // request is missing, both signals go back.
        const Pose local = pedido ? Pose() : medida.local;
        medida.lampada->transform()->setParent(pai, Keep::Local);
        medida.lampada->transform()->setLocalPose(local.position, local.rotation);
    }
    m_PecaDasSetasDaFrente = pedido ? m_DonoPedidoDasSetas : m_DonoMedidoDasSetas;
}

} // namespace KelsaLuzes
