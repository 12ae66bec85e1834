// Nothing in this file is translated: the places' names go only to the log.

#include "game/jobs/map/VarreduraDoMapa.h"

#include "engine/core/Text.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/GuardaRoupaDasCasas.h"
#include "game/economy/CasasDoJogador.h"
#include "game/economy/GerenteDoBanco.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/delivery/DeliveryRestaurant.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/freight/CarretoTransportadora.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/workshop/Vadarez.h"

namespace KelsaMapa {
namespace {

using KelsaBoot::ProximaAtualizacao;
using KelsaEconomia::CasasDoJogador;
using enum CategoriaDoMapa;

// Only these roots are searched inside. Any other root is tested itself, but its children are not.
constexpr std::array<std::string_view, 3> k_Raizes{"--- SISTEMAS ---", "--- MUNDO ---", "--- PERSONAGEM ---"};
// Levels below a root: its children are 1 and its grandchildren 2, and nothing deeper is visited.
constexpr int k_Fundura = 2;
constexpr std::string_view k_PrefixoDaLenha = "ArvoreLenha";
constexpr double k_SoltarSemUso = 30;

// What Varrer reports as missing when neither a name in the scene nor a service has given it.
constexpr std::array k_Esperados{Vadarez,           Dinamometro, Garagem,        Delegacia,        PatioDaPolicia,
                                 Autoescola,        Cavalo,      TrabalhoFrutas, TrabalhoLenhador, TrabalhoEletricista,
                                 TrabalhoEncomendas};

// Names in the scene, compared whole and with their capitals after trimming. Several names may
// lead to one category, and the first object found keeps it.
constexpr std::pair<std::string_view, CategoriaDoMapa> k_Nomes[] = {
    {"Vadarez", Vadarez},
    {"Ponto da Vadarez", Vadarez},
    {"DinamometroMoto", Dinamometro},
    {"GaragemPoint", Garagem},
    {"DelegaciaPoint", Delegacia},
    {"PatioPoint", PatioDaPolicia},
    {"Iniciar Aula", Autoescola},
    {"Cavalo", Cavalo},
    {"Ponto de Fruta", TrabalhoFrutas},
    {"EletricistaPoint", TrabalhoEletricista},
    {VarreduraDoMapa::NomeDoPontoDasEncomendas, TrabalhoEncomendas},
};

constexpr std::pair<CategoriaDoMapa, const char*> k_NomesLegiveis[] = {
    {Vadarez, "Vadarez"},
    {Dinamometro, "Dinamometro"},
    {Garagem, "Garagem"},
    {Delegacia, "Delegacia"},
    {PatioDaPolicia, "PatioDaPolicia"},
    {Autoescola, "Autoescola"},
    {Cavalo, "Cavalo"},
    {TrabalhoFrutas, "Ponto de Fruta"},
    {TrabalhoLenhador, "Lenhador"},
    {TrabalhoEletricista, "Eletricista"},
    {TrabalhoEncomendas, "Encomendas"},
    {TrabalhoLavaRapido, "Lava-rápido"},
};

// Kept between calls because collecting every transform again is costly. Callers share ownership,
// so a photo in use survives Esquecer.
Static<std::shared_ptr<const VarreduraDoMapa::Foto>> s_Foto;
Static<double> s_UltimoUsoDaFoto;

/// Given an object and its trimmed name, says whether it is the one wanted.
using Teste = std::function<bool(Transform&, std::string_view)>;

// Depth first: an object is tested before its children, and the first match ends the search.
// `nivel` is the level of the children of `pai`.
Ref<Transform> AcharAbaixo(const Transform& pai, int nivel, const Teste& teste) {
    for (Transform* filho : pai.children()) {
        if (teste(*filho, text::trimmed(filho->name()))) return filho;
        if (nivel >= k_Fundura) continue;
        if (const Ref<Transform> achado = AcharAbaixo(*filho, nivel + 1, teste)) return achado;
    }
    return nullptr;
}

// Returns the first object that the test accepts, in the order of the roots. A test that always
// refuses turns this into a visit to everything within reach, which is how Varrer uses it.
Ref<Transform> Achar(const Teste& teste) {
    if (!Scenes::active().isValid()) return nullptr;
    for (const Ref<SceneObject>& raiz : Scenes::active().roots()) {
        const std::string_view nome = text::trimmed(raiz->name());
        if (teste(*raiz->transform(), nome)) return raiz->transform();
        if (std::ranges::count(k_Raizes, nome) == 0) continue;
        if (const Ref<Transform> achado = AcharAbaixo(*raiz->transform(), 1, teste)) return achado;
    }
    return nullptr;
}

/// What was found by name.
struct Achados {
    /// In the order found. A null object says that a service has given the place instead.
    std::vector<std::pair<CategoriaDoMapa, Ref<Transform>>> Lugares;
    // Trees are not listed one by one. Their sum and count give a single mark at the mean: trees
    // at x = 10 and x = 30 put it at 20.
    Vec3 SomaDasArvores;
    int Arvores = 0;

    bool Tem(CategoriaDoMapa categoria) const {
        // Trees never enter Lugares, so their count answers for this category.
        if (categoria == TrabalhoLenhador) return Arvores > 0;
        return std::ranges::any_of(Lugares, [&](const auto& lugar) { return lugar.first == categoria; });
    }

    // Gives the category this object, whether or not the scan had found one. With null the
    // category still counts as found, but AcrescentarOsAchados adds no point for it.
    void Trocar(CategoriaDoMapa categoria, Ref<Transform> objeto) {
        if (!Tem(categoria)) Lugares.emplace_back(categoria, objeto);
        for (auto& lugar : Lugares)
            if (lugar.first == categoria) lugar.second = objeto;
    }

    void Anotar(Transform& objeto, std::string_view nome) {
        if (nome.starts_with(k_PrefixoDaLenha)) {
            SomaDasArvores += objeto.position();
            ++Arvores;
        }
        for (const auto& [nomeNaCena, categoria] : k_Nomes)
            if (nome == nomeNaCena && !Tem(categoria)) Lugares.emplace_back(categoria, &objeto);
    }
};

// The standard house is always added. The mansion is added either as the player's or as for sale,
// and its wardrobe only if he owns it.
void AcrescentarAsCasas(PontosDoMapa& saida) {
    using Qual = CasasDoJogador::Casa;
    const bool temMansao = CasasDoJogador::Tem(Qual::Mansao);
    const bool moraNaMansao = CasasDoJogador::Principal() == Qual::Mansao;
    const Vec3 mansao = CasasDoJogador::PontoNoMapa(Qual::Mansao);
    Acrescentar(saida, Casa, CasasDoJogador::PontoNoMapa(Qual::Padrao),
                moraNaMansao ? "Sua casa" : "Sua casa (principal)");
    if (temMansao)
        Acrescentar(saida, Casa, mansao, moraNaMansao ? "Sua mansão (principal)" : "Sua mansão");
    else
        Acrescentar(saida, CasaAVenda, mansao, "Mansão à venda");

    if (!ProximaAtualizacao::GuardaRoupa) return;
    using KelsaPersonagem::GuardaRoupaDasCasas;
    Acrescentar(saida, GuardaRoupa, GuardaRoupaDasCasas::PontoNoMapa(Qual::Padrao), "Guarda-roupa");
    if (temMansao)
        Acrescentar(saida, GuardaRoupa, GuardaRoupaDasCasas::PontoNoMapa(Qual::Mansao), "Guarda-roupa da mansão");
}

void AcrescentarAsGaragens(PontosDoMapa& saida) {
    const auto garagem = KelsaVeiculos::GaragemDoJogador::Instancia();
    if (!garagem) return;
    // The main zone is skipped here. The scan by name adds a garage of its own, from the object
    // called GaragemPoint.
    for (const auto& zona : garagem->Zonas())
        if (!zona.Principal && zona.Objeto) Acrescentar(saida, Garagem, zona.Objeto->position(), "Garagem");
}

void AcrescentarOsAchados(PontosDoMapa& saida, const Achados& achados) {
    for (const auto& [categoria, objeto] : achados.Lugares) {
        // A service has already added this point, so a second one would lie on top of it.
        if (!objeto) continue;
        PontoDoMapa& ponto = Acrescentar(saida, categoria, objeto->position(), VarreduraDoMapa::NomeLegivel(categoria));
        // Other places keep the position read during the scan. The horse can move, so its point
        // follows the object and is known by it in later refreshes.
        if (categoria != Cavalo) continue;
        ponto.Fonte = PontoDoMapa::Origem::Objeto;
        ponto.Seguir = objeto;
        ponto.Dono = objeto;
    }
    if (achados.Arvores > 0) Acrescentar(saida, TrabalhoLenhador, achados.SomaDasArvores / achados.Arvores, "Lenhador");
}

void AcrescentarOsEmpregos(PontosDoMapa& saida) {
    for (const auto& restaurante : KelsaDelivery::DeliveryRestaurant::Todos())
        Acrescentar(saida, RestauranteDelivery, restaurante->Posicao(), restaurante->Nome());
    const auto lavaRapido = KelsaLavaRapido::GerenteDoLavaRapido::Instancia();
    if (ProximaAtualizacao::LavaRapido && lavaRapido)
        Acrescentar(saida, TrabalhoLavaRapido, lavaRapido->Centro(), "Lava-rápido");
    // The point is marked with the job app that must be ready before it shows.
    for (const auto& patio : KelsaCarreto::CarretoTransportadora::Todas())
        if (patio) Acrescentar(saida, Transportadora, patio->Posicao(), patio->Nome()).EmpregoDaLoja = "carreto";
}

// Runs when a scene has loaded. If the photo already holds the scene's first root, it was taken
// with that scene present and is kept; otherwise it is out of date. A scene with no roots cannot
// be checked, so the photo is dropped.
void EsquecerAFoto(Scene cena, LoadMode) {
    if (!s_Foto) return;
    const std::vector<Ref<SceneObject>> raizes = cena.roots();
    if (raizes.empty() || std::ranges::count(s_Foto->Todos, raizes.front()->transform()) == 0)
        VarreduraDoMapa::Esquecer();
}

} // namespace

// Collects by name first, then lets the services add or replace places, and only then turns the
// finds into points. Returns the milliseconds taken. `saida` is emptied first, and `faltaram` may
// be null when nobody needs the missing names.
double VarreduraDoMapa::Varrer(PontosDoMapa& saida, std::vector<std::string>* faltaram) {
    const Stopwatch relogio;
    saida.clear();
    Achados achados;
    Achar([&](Transform& objeto, std::string_view nome) {
        achados.Anotar(objeto, nome);
        // Refusing each object keeps the search going to the end.
        return false;
    });

    if (Vec3 oficina; KelsaVadarez::Vadarez::PontoNoMapa(oficina)) {
        Acrescentar(saida, Vadarez, oficina, "Vadarez");
        // Must come before AcrescentarOsAchados, or the workshop would appear twice when the scene
        // also has an object with its name.
        achados.Trocar(Vadarez, nullptr);
    }
    if (Vec3 banco; KelsaEconomia::GerenteDoBanco::PontoNoMapa(banco)) Acrescentar(saida, Banco, banco, "Vidiz Uvo");
    AcrescentarAsCasas(saida);
    AcrescentarAsGaragens(saida);
    if (const auto eletricista = KelsaEletricista::EletricistaManager::Instancia(); eletricista && eletricista->Ponto())
        achados.Trocar(TrabalhoEletricista, eletricista->Ponto());
    AcrescentarOsAchados(saida, achados);
    AcrescentarOsEmpregos(saida);

    if (faltaram) {
        faltaram->clear();
        // Checked after the replacements, so a place that a service gave is not reported as
        // missing.
        for (const CategoriaDoMapa categoria : k_Esperados)
            if (!achados.Tem(categoria))
                faltaram->push_back(categoria == TrabalhoLenhador ? "Lenhador (ArvoreLenha*)" : NomeLegivel(categoria));
    }
    return relogio.milliseconds();
}

std::string VarreduraDoMapa::NomeLegivel(CategoriaDoMapa categoria) {
    for (const auto& [qual, nome] : k_NomesLegiveis)
        if (qual == categoria) return nome;
    // Categories without a name in the table above take the one from the icon catalogue.
    return CatalogoDeIconesDoMapa::Padrao(categoria).Nome;
}

Ref<Transform> VarreduraDoMapa::AcharPorNome(std::string_view alvo) {
    // Capitals must match here, unlike in AcharNosGrupos; both see trimmed names and the same
    // limited depth.
    return Achar([&](Transform&, std::string_view nome) { return nome == alvo; });
}

Ref<Transform> VarreduraDoMapa::AcharNosGrupos(std::string_view alvo) {
    // An empty target would otherwise match the first object whose trimmed name is empty.
    if (alvo.empty()) return nullptr;
    return Achar([&](Transform&, std::string_view nome) { return text::equalsIgnoreCase(nome, alvo); });
}

std::shared_ptr<const VarreduraDoMapa::Foto> VarreduraDoMapa::TodosOsTransforms() {
    // Before the city there is nothing worth keeping: the empty photo is not stored, so the first
    // call afterwards takes a real one.
    if (KelsaBoot::CenaDeJogo::AntesDaCidade()) return std::make_shared<Foto>();
    s_UltimoUsoDaFoto = Time::real();
    if (!s_Foto) {
        // Inactive objects are included, so one that is switched on later is already in the photo.
        Foto foto{.Todos = Find::all<Transform>(Inactive::Include)};
        for (const Ref<Transform>& objeto : foto.Todos) foto.Nomes.push_back(objeto->name());
        *s_Foto = std::make_shared<Foto>(std::move(foto));
    }
    return *s_Foto;
}

void VarreduraDoMapa::Esquecer() {
    s_Foto.reset();
}

void VarreduraDoMapa::SoltarAFotoNoBoot() {
    Esquecer();
    // Removing first leaves a single registration however often this is called.
    Scenes::loaded.remove(EsquecerAFoto);
    Scenes::loaded.add(EsquecerAFoto);
}

void VarreduraDoMapa::SoltarSemUso() {
    if (s_Foto && Time::real() - s_UltimoUsoDaFoto >= k_SoltarSemUso) Esquecer();
}

} // namespace KelsaMapa
