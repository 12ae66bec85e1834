/*
 * Handles the jet trailer as a product: whether it is owned or rented, whether it appears at the
 * house, its recipe and its showroom copy. A rental made for the city is remembered in a flag, and
 * the scene-load handler hands it back once a scene outside the game replaces the city. The
 * product entry, the recipe and the showroom copy all follow one build flag, so a cached recipe is
 * used only while its own flag agrees with that one.
 */
#include "game/vehicles/jet/ProdutoDoJet.h"

#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/vehicles/jet/GerenteDoJet.h"

namespace KelsaJet {
namespace {

using KelsaVeiculos::PosseDeVeiculos;

Static<Asset<ReceitaDoJet>> s_Receita;
/// Rented for this visit to the city, and so handed back when he leaves it.
Static<bool> s_AluguelNaCidade;

/// Its renderers' centre, or the node's own place without any.
Vec3 CentroDe(const Transform& no) {
    // The loop returns on its first pass, so the first renderer found stands for the whole node.
    for (const Ref<Renderer>& r : no.getAllInChildren<Renderer>(Inactive::Include)) return r->bounds().center;
    return no.position();
}

// Stands both ramps up and folds their end pieces. The hinge axis runs from one ramp to the other,
// so with either of them missing nothing is turned.
void ErguerRampas(Transform& copia) {
    const Ref<Transform> d = copia.findDeep("Rampa_D"), e = copia.findDeep("Rampa_E");
    if (!d || !e) return;
    const Vec3 eixo = (d->position() - e->position()).normalized();
    const Vec3 origem = copia.position();
    for (const auto& [rampa, nomeDaDobra] : {std::pair{d, "Rampa_D_Dobra"}, std::pair{e, "Rampa_E_Dobra"}}) {
        const Ref<Transform> dobra = copia.findDeep(nomeDaDobra);
        if (!dobra) continue;
        const float antes = dobra->position().y;
        rampa->rotateAround(rampa->position(), eixo, 90);
        // If the quarter turn took the fold downwards, half a turn back leaves the ramp at -90
        // degrees, pointing up.
        if (dobra->position().y < antes) rampa->rotateAround(rampa->position(), eixo, -180);
        // Without a renderer the centre would be the pivot itself, which no turn moves, so the two
        // sides could not be told apart.
        if (dobra->getAllInChildren<Renderer>(Inactive::Include).empty()) continue;
        dobra->rotateAround(dobra->position(), eixo, 178);
        const float d1 = (CentroDe(*dobra) - origem).flat().length();
        dobra->rotateAround(dobra->position(), eixo, -356);
        const float d2 = (CentroDe(*dobra) - origem).flat().length();
        // The fold now stands at -178 degrees. If that brought its centre nearer the trailer's
        // origin than +178 did, it goes back, so the farther side is kept: with d1 = 1.30 and d2 =
        // 1.25 it ends at +178.
        if (d2 < d1) dobra->rotateAround(dobra->position(), eixo, 356);
    }
}

} // namespace

void ProdutoDoJet::NoBoot() {
    s_Receita = nullptr;
    s_AluguelNaCidade = false;
    // Taken off before it is added, so that a second call does not subscribe the handler twice.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

void ProdutoDoJet::AoCarregarCena(Scene cena, LoadMode modo) {
    // A scene loaded on top of the current one neither starts nor ends a visit.
    if (modo != LoadMode::Replace) return;
    if (KelsaBoot::CenaDeJogo::EhDeJogo(cena)) {
        s_AluguelNaCidade = Alugado();
        return;
    }
    // The exchange clears the flag as it reads it, so one visit hands back at most once.
    if (std::exchange(*s_AluguelNaCidade, false)) PosseDeVeiculos::Devolver(Veiculo());
}

// A rental made during the visit is noted here, since the scene load that would note it has
// already passed.
void ProdutoDoJet::Alugar() {
    PosseDeVeiculos::Alugar(Veiculo());
    // Refused for a bought one: then there is nothing to hand back.
    if (KelsaBoot::CenaDeJogo::Ativa() && !KelsaBoot::CenaDeJogo::AntesDaCidade()) s_AluguelNaCidade = Alugado();
}

bool ProdutoDoJet::ComJet() {
    return KelsaBoot::ProximaAtualizacao::JetSki;
}

bool ProdutoDoJet::Selecionada() {
    return Settings::getInt(k_ChaveSelecionada) == 1;
}

void ProdutoDoJet::SetSelecionada(bool selecionada) {
    Settings::setInt(k_ChaveSelecionada, selecionada ? 1 : 0);
    Settings::save();
    // Announced after the setting is stored, so that a listener asking Selecionada() gets the new
    // choice.
    PosseDeVeiculos::AvisarMudanca();
}

// A rented trailer comes out regardless of the selection. A bought one does so with the jet flag
// on, and otherwise only when selected.
bool ProdutoDoJet::NasceAoEntrar() {
    if (Alugado()) return true;
    if (Comprado()) return ComJet() || Selecionada();
    return false;
}

const KelsaVeiculos::CatalogoDeVeiculos::Veiculo* ProdutoDoJet::Veiculo() {
    using Produto = KelsaVeiculos::CatalogoDeVeiculos::Veiculo;
    // Both variants carry the same id and live as long as the program, so the returned pointer may
    // be kept.
    static const Produto comJet{"JetSki", "JET SKI", "JET + CARRETINHA", {}, {}, 1'800'000};
    static const Produto semJet{"JetSki", "CARRETINHA", "LEVA 2 MOTOS", {}, {}, 1'500'000};
    return KelsaBoot::ProximaAtualizacao::JetSki ? &comJet : &semJet;
}

Asset<ReceitaDoJet> ProdutoDoJet::Receita() {
    if (*s_Receita && s_Receita->ComJet == ComJet()) return *s_Receita;
    EsquecerReceitaDaOutraBandeira();
    s_Receita = Resources::load<ReceitaDoJet>(CaminhoDaReceita);
    return *s_Receita;
}

// Leaves s_Receita unfilled; a later Receita() call stores the recipe there.
std::shared_ptr<ResourceLoad<Asset<ReceitaDoJet>>> ProdutoDoJet::CarregarReceitaAsync() {
    EsquecerReceitaDaOutraBandeira();
    return Resources::loadAsync<ReceitaDoJet>(std::string(CaminhoDaReceita));
}

void ProdutoDoJet::EsquecerReceitaDaOutraBandeira() {
    // The recipe makes the jet only with the flag on: one made before the flag changed is made anew.
    if (*s_Receita && s_Receita->ComJet != ComJet()) s_Receita = nullptr;
    if (const Asset<ReceitaDoJet> feita = Resources::made<ReceitaDoJet>(CaminhoDaReceita);
        feita && feita->ComJet != ComJet())
        Resources::forget<ReceitaDoJet>(CaminhoDaReceita);
}

Ref<SceneObject> ProdutoDoJet::ModeloDaVitrine(Asset<ReceitaDoJet> receita) {
    if (!receita || !receita->Modelo) return nullptr;
    const Ref<SceneObject> vitrine = SceneObject::create("Jet ski (vitrine)");
    vitrine->transform()->setPosition({0, -5000, 0});
    const Ref<Transform> modelo = receita->Modelo->transform();
    const Ref<SceneObject> copia = clone(receita->Modelo.get(), vitrine.get());
    copia->transform()->setLocalPose(modelo->localPosition(), modelo->localRotation());
    // Gathered first and destroyed afterwards, so the tree does not change during the walk. The
    // null check covers a node that went with its LOD1 parent.
    std::vector<Ref<SceneObject>> lod1;
    for (const Ref<Transform>& t : copia->transform()->getAllInChildren<Transform>(Inactive::Include))
        if (t->name().ends_with("LOD1")) lod1.push_back(t->object());
    for (const Ref<SceneObject>& o : lod1)
        if (o) destroyNow(o);
    if (!ComJet())
        if (const Ref<Transform> jet = copia->transform()->findDeep("JetSki")) destroyNow(jet->object());
    GerenteDoJet::TrocarAsRodas(copia);
    ErguerRampas(*copia->transform());
    return vitrine;
}

} // namespace KelsaJet
