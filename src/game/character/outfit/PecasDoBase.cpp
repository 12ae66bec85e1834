/*
 * Keeps the tables of separate outfit pieces and puts a chosen piece on a character as a skinned
 * object of its own. A stored choice, read from the settings on first use, is an index into these
 * tables, and the shoes decide which bottom table applies. CriarPele loads the piece's template
 * through Carregar, which leaves it in the table entry for later wearers, and binds a new renderer
 * to the character's own bones by name. A changed choice raises Mudou; Reiniciar empties the
 * entries and the mesh caches.
 */
#include "game/character/outfit/PecasDoBase.h"

#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"

#include <unordered_map>

namespace KelsaPersonagem {
namespace {

using Roupa = PecasDoBase::Roupa;
using Tabela = std::vector<std::optional<Roupa>>;

// The T-shirt, the trousers and the trainers are painted on the body itself: their entries stay empty.
Static<Tabela> s_Cima{Tabela{
    std::nullopt,
    Roupa("Jaqueta", "JaquetaMaterial", "JaquetaTira", "Jaqueta (vestida)", 1201),
    Roupa("TroncoNu", "TroncoNuMaterial", "TroncoNuTira", "Tronco nu (vestido)", 1058),
}};
Static<Tabela> s_Baixo{Tabela{
    std::nullopt,
    Roupa("Bermuda", "BermudaMaterial", "BermudaTira", "Bermuda (vestida)", 1266),
}};
// Flip-flops come as one piece with the bottom, so the shoes choose this table.
Static<Tabela> s_BaixoComChinelo{Tabela{
    Roupa("Chinelo", "ChineloMaterial", "ChineloTira", "Chinelo (vestido)", 550),
    Roupa("BermudaChinelo", "BermudaChineloMaterial", "BermudaChineloTira", "Bermuda com chinelo (vestida)", 1580),
}};

constexpr std::string_view k_PrefixoDoAcessorio = "Acessorio Nq2 ";

// An index below `menor`, past the table's end or at an empty entry gives null, and CriarPele
// makes nothing for null. The pointer leads into the static table itself, so what Carregar stores
// through it is shared by every wearer.
Roupa* Entrada(Tabela& tabela, int indice, int menor) {
    if (indice < menor || indice >= std::ssize(tabela)) return nullptr;
    auto& entrada = tabela[size_t(indice)];
    return entrada ? &*entrada : nullptr;
}

// Visits a parent before its children, and try_emplace keeps the first entry, so a later transform
// of the same name never displaces the one already found.
void Mapear(Transform& t, std::unordered_map<std::string, Ref<Transform>>& porNome) {
    porNome.try_emplace(t.name(), Ref<Transform>(&t));
    for (Transform* filho : t.children()) Mapear(*filho, porNome);
}

} // namespace

template <class Peca, int Quantas, const std::string_view& Chave>
Peca EscolhaDePeca<Peca, Quantas, Chave>::Escolhida() {
    // -1 marks a choice not read yet. Ler cannot give it back with a default of 0, so one read is
    // enough until Reiniciar.
    if (*s_Escolha == -1) *s_Escolha = PecasDoBase::Ler(k_Chave, 0, Quantas);
    return Peca(*s_Escolha);
}

template <class Peca, int Quantas, const std::string_view& Chave>
void EscolhaDePeca<Peca, Quantas, Chave>::Escolher(Peca peca, bool salvar) {
    // Must come before the overwrite: on first use it loads the stored choice, so that the
    // comparison below sees a real change.
    const Peca antes = Escolhida();
    *s_Escolha = std::int32_t(peca);
    if (salvar) {
        Settings::setInt(k_Chave, std::int32_t(peca));
        Settings::save();
    }
    if (peca != antes) PecasDoBase::AvisarQueMudou();
}

// The member bodies live in this source file, so other files can link to them only through these
// instantiations. Count and key must match the aliases in the header, or they would name another
// type.
template class EscolhaDePeca<PecaDeCima, 3, k_ChaveDeCima>;
template class EscolhaDePeca<PecaDeBaixo, 2, k_ChaveDeBaixo>;
template class EscolhaDePeca<PecaDoPe, 2, k_ChaveDoPe>;

int PecasDoBase::Ler(std::string_view chave, int padrao, int quantas) {
    const int lido = Settings::getInt(chave, padrao);
    // With three choices, a stored 3 or -1 gives the default, while 0 to 2 pass.
    return lido >= 0 && lido < quantas ? lido : padrao;
}

void PecasDoBase::AvisarQueMudou() {
    if (!Mudou.empty()) Mudou.raiseUnguarded();
}

PecasDoBase::Roupa* PecasDoBase::De(PecaDeCima p) {
    return Entrada(s_Cima, int(p), 1);
}

PecasDoBase::Roupa* PecasDoBase::De(PecaDeBaixo p) {
    return Entrada(s_Baixo, int(p), 1);
}

// With flip-flops index 0 is a piece too: the trousers give "Chinelo" and the shorts
// "BermudaChinelo".
PecasDoBase::Roupa* PecasDoBase::De(PecaDeBaixo p, PecaDoPe pe) {
    if (pe != PecaDoPe::Chinelo) return De(p);
    return Entrada(s_BaixoComChinelo, int(p), 0);
}

bool PecasDoBase::EhPeca(std::string_view nomeDoObjeto) {
    if (nomeDoObjeto.empty()) return false;
    if (nomeDoObjeto.starts_with(k_PrefixoDoAcessorio)) return true;
    for (Tabela* tabela : {&*s_Cima, &*s_Baixo, &*s_BaixoComChinelo})
        for (const auto& entrada : *tabela)
            if (entrada && entrada->NomeDoObjeto == nomeDoObjeto) return true;
    return false;
}

// The names and the expected count stay. The failure marks go along with the loaded data, so a
// piece that failed once is tried again.
void PecasDoBase::Zerar(Roupa* r) {
    if (!r) return;
    r->Modelo = nullptr;
    r->Mat = {};
    r->Poligonos.reset();
    r->Grade.reset();
    r->SemFbx = r->SemCorte = false;
    r->EscalaU = 1;
}

void PecasDoBase::Reiniciar() {
    Mudou.clearAll();
    for (Roupa* r : Todas()) Zerar(r);
    s_Copias.clear();
    s_Leves.clear();
    s_LevesAdiantados.clear();
    // These are bare addresses, kept valid by the two caches cleared above; left behind, they
    // could match a new mesh at a reused address.
    s_SaoCopias.clear();
}

std::vector<PecasDoBase::Roupa*> PecasDoBase::Todas() {
    std::vector<Roupa*> todas;
    for (Tabela* tabela : {&*s_Cima, &*s_Baixo, &*s_BaixoComChinelo})
        for (auto& entrada : *tabela)
            if (entrada) todas.push_back(&*entrada);
    return todas;
}

// Both outcomes are remembered: `Modelo` for success, `SemFbx` for failure, so a missing template
// is searched for and logged once. A missing material is no failure, as CriarPele then takes the
// template's own.
bool PecasDoBase::Carregar(Roupa& r) {
    if (r.Modelo) return true;
    if (r.SemFbx) return false;
    const Ref<SceneObject> modelo = Resources::loadTemplate(r.Recurso);
    const Ref<SkinnedMeshRenderer> pele =
        modelo ? modelo->getInChildren<SkinnedMeshRenderer>(Inactive::Include) : Ref<SkinnedMeshRenderer>();
    if (!pele || !pele->mesh()) {
        Log::warning("[PecasDoBase] nao achei Resources/{}: fica a peca do FBX.", r.Recurso);
        r.SemFbx = true;
        return false;
    }
    r.Modelo = pele;
    r.Mat = Resources::load<engine::Material>(r.Material);
    if (!r.Mat) Log::warning("[PecasDoBase] sem Resources/{}: fica o material do FBX.", r.Material);
    return true;
}

Ref<SkinnedMeshRenderer> PecasDoBase::CriarPele(Roupa* r, const Ref<Transform>& modelo,
                                                const Ref<SkinnedMeshRenderer>& corpo, bool deBermuda) {
    if (!r || !modelo || !Carregar(*r)) return nullptr;
    const SkinnedMeshRenderer& molde = *r->Modelo;

    std::unordered_map<std::string, Ref<Transform>> porNome;
    porNome.reserve(256);
    Mapear(*modelo, porNome);

    std::vector<Ref<Transform>> ossos;
    ossos.reserve(molde.bones().size());
    int semPar = 0;
    for (const Ref<Transform>& osso : molde.bones()) {
        const auto achado = osso ? porNome.find(osso->name()) : porNome.end();
        if (achado == porNome.end()) {
            // Skin weights name bones by their position in this list, so an unmatched bone still
            // needs an entry; skipping it would shift those after it.
            ossos.push_back(modelo);
            ++semPar;
        } else {
            ossos.push_back(achado->second);
        }
    }
    if (semPar > 0)
        Log::warning("[PecasDoBase] {} osso(s) de {} sem par em {} (presos na raiz).", semPar, r->Recurso,
                     modelo->name());

    const Ref<SceneObject> objeto = SceneObject::create(r->NomeDoObjeto, modelo.get());
    objeto->setLayer(corpo ? corpo->object()->layer() : modelo->object()->layer());
    objeto->transform()->setLocalPose({}, Quat::identity());
    objeto->transform()->setLocalScale(Vec3::one());

    const Ref<SkinnedMeshRenderer> pele = objeto->add<SkinnedMeshRenderer>();
    const Asset<Mesh> malha = MateriaisDoPersonagem::Separada(molde.mesh());
    pele->setMesh(malha);
    if (!MateriaisDoPersonagem::Vestir(pele, malha, deBermuda)) {
        if (r->Mat)
            pele->setMaterials({r->Mat});
        else
            pele->setMaterials(molde.materials());
    }
    pele->setBones(std::move(ossos));
    Ref<Transform> raiz;
    // The root bone is the one of the same name, else the body's, else the model's root.
    if (molde.rootBone())
        if (const auto achada = porNome.find(molde.rootBone()->name()); achada != porNome.end()) raiz = achada->second;
    if (!raiz) raiz = corpo ? corpo->rootBone() : modelo;
    pele->setRootBone(raiz ? raiz : modelo);
    pele->setShadowMode(ShadowMode::On);
    if (corpo) pele->setReceivesShadows(corpo->receivesShadows());
    return pele;
}

} // namespace KelsaPersonagem
