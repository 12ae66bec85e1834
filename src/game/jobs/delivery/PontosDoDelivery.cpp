// Nothing in this file is translated: restaurants and streets keep their names.

#include "game/jobs/delivery/PontosDoDelivery.h"

#include "engine/core/Text.h"
#include "game/boot/CenaDeJogo.h"
#include "game/jobs/delivery/DeliveryRestaurant.h"
#include "game/jobs/map/VarreduraDoMapa.h"

namespace KelsaDelivery {
namespace {

using KelsaBoot::CenaDeJogo;
using Marcas = std::vector<Ref<Transform>>;

// Compared whole, apart from case and outer spaces, so "Entrega10" does not match "Entrega1".
constexpr std::array k_ForaDasEncomendasEFrutas{"Entrega1", "Entrega2", "Entrega3", "Entrega4"};
// Points whose names begin with these two prefixes are samples, switched off by `Montar`.
constexpr const char* k_ExemploDeLugar = "Estabelecimento - ";
constexpr const char* k_ExemploDeDestino = "Destino - ";
constexpr float k_Raio = 6;

struct Lugar {
    const char* Nome;
    const char* Endereco;
};

// Dealt out by the marker's place in the sorted list, starting over after the last one. A marker
// with a name of its own replaces `Nome` but still takes `Endereco`.
constexpr Lugar k_Lugares[] = {
    {"Lanchonete do Ponto", "Av. Brasil, 120"},    {"Burger da Esquina", "Rua Dois de Julho, 45"},
    {"Pizzaria Bella", "Rua das Flores, 210"},     {"Espetinho do Careca", "Rua do Morro, 172"},
    {"Açaí da Praça", "Ladeira do Cruzeiro, 105"}, {"Pastelaria do Zé", "Travessa São Jorge, 36"},
    {"Marmitaria Central", "Av. Central, 900"},    {"Sushi Express", "Av. Rio Branco, 77"}};

constexpr std::array k_Ruas{"Av. Brasil",         "Rua da Paz",          "Rua Santa Luzia",   "Beco do Sol",
                            "Rua Nova Esperança", "Av. Central",         "Rua das Flores",    "Rua do Morro",
                            "Travessa São Jorge", "Ladeira do Cruzeiro", "Rua Dois de Julho", "Av. Rio Branco"};

// Set only once both pickups and destinations were found, so an attempt that fell short can be
// repeated in the same scene.
Static<Scene> s_CenaMontada;

bool Comeca(std::string_view nome, std::string_view prefixo) {
    return text::startsWithIgnoreCase(text::trim(nome), prefixo);
}

/// What follows the prefix, when that is a name rather than a copy's number; else empty.
std::string SufixoUtil(std::string_view nome, std::string_view prefixo) {
    if (!Comeca(nome, prefixo)) return {};
    // "RetiradaDelivery (2)" leaves "2", which has no letter and so gives an empty result;
    // "RetiradaDelivery - Cantina" gives "Cantina".
    const std::string sufixo = text::trim(text::trim(nome).substr(prefixo.size()), " ()-_.");
    return text::hasLetter(sufixo) ? sufixo : "";
}

// Looks at the scene's roots first and then at their direct children. A parent nested any deeper
// is not found, and the result is null.
Ref<Transform> AcharOPai() {
    const auto ehOPai = [](const SceneEntity& objeto) {
        return text::equalsIgnoreCase(text::trim(objeto.name()), PontosDoDelivery::PaiDosPontos);
    };
    const std::vector<Ref<SceneObject>> raizes = Scenes::active().roots();
    for (const Ref<SceneObject>& raiz : raizes)
        if (ehOPai(*raiz)) return raiz->transform();
    for (const Ref<SceneObject>& raiz : raizes)
        for (Transform* filho : raiz->transform()->children())
            if (ehOPai(*filho)) return filho;
    return nullptr;
}

Marcas AcharNaCena(std::string_view prefixo) {
    Marcas marcas;
    const auto foto = KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    // The list is a snapshot, so an object may be gone by now; names are read from the snapshot
    // too, at the same index.
    for (size_t i = 0; i < foto->Todos.size(); ++i)
        if (foto->Todos[i] && Comeca(foto->Nomes[i], prefixo)) marcas.push_back(foto->Todos[i]);
    return marcas;
}

// Under the parent, a named child without the pickup prefix counts as a destination, whatever it
// is called. The search of the whole scene is a fallback for each kind still empty, and there a
// destination does need its prefix.
void AcharAsMarcas(Marcas& retiradas, Marcas& destinos) {
    if (const Ref<Transform> pai = AcharOPai())
        for (Transform* filho : pai->children())
            if (!filho->name().empty())
                (Comeca(filho->name(), PontosDoDelivery::PrefixoDaRetirada) ? retiradas : destinos).push_back(filho);
    if (retiradas.empty()) retiradas = AcharNaCena(PontosDoDelivery::PrefixoDaRetirada);
    if (destinos.empty()) destinos = AcharNaCena(PontosDoDelivery::PrefixoDoDestino);
}

// Returns how many it switched off, for the log. Points already disabled are neither touched nor
// counted.
template <class T> int DesligarOsDeExemplo(std::string_view prefixo) {
    int quantos = 0;
    for (const Ref<T>& ponto : Find::all<T>()) {
        if (!ponto->enabled() || !Comeca(ponto->name(), prefixo)) continue;
        ponto->setEnabled(false);
        ++quantos;
    }
    return quantos;
}

/// By position, so that each marker keeps its address whatever the order of the objects.
void Ordenar(Marcas& marcas) {
    // Sorts by x and then z, rounded to whole units so that tiny shifts do not reorder markers.
    // Those that round to the same pair stay in the order they were found.
    std::ranges::stable_sort(marcas, {}, [](const Ref<Transform>& marca) {
        return std::pair(math::roundToInt(marca->position().x), math::roundToInt(marca->position().z));
    });
}

/// Returns its name.
std::string AbrirORestaurante(Transform& marca, size_t indice) {
    const Lugar& lugar = k_Lugares[indice % std::size(k_Lugares)];
    // With 8 places, index 9 gives place 1 on lap 1, hence "Burger da Esquina 2". The first lap
    // has no number, and the address is the same on every lap.
    const size_t volta = indice / std::size(k_Lugares);
    std::string nome = SufixoUtil(marca.name(), PontosDoDelivery::PrefixoDaRetirada);
    if (nome.empty()) nome = lugar.Nome + (volta > 0 ? " " + std::to_string(volta + 1) : "");
    // `getOrAdd` reuses a restaurant already on the marker, so configuring it again does not add a
    // second one.
    marca.getOrAdd<DeliveryRestaurant>()->Configurar(nome, lugar.Endereco, k_Raio);
    return nome;
}

std::string EnderecoDoDestino(const Transform& marca, size_t indice) {
    const std::string proprio = SufixoUtil(marca.name(), PontosDoDelivery::PrefixoDoDestino);
    if (!proprio.empty()) return proprio;
    const size_t rua = indice % k_Ruas.size();
    // Index 14 is street 2 on lap 1: 24 + 74 + 6 gives "Rua Santa Luzia, 104". The step of 6 per
    // lap keeps addresses on the same street apart.
    return k_Ruas[rua] + (", " + std::to_string(24 + 37 * rua + 6 * (indice / k_Ruas.size())));
}

// Missing markers deserve a warning only in a game scene; before the city has loaded they are
// expected, so that case is only logged as information.
void ReclamarDaFalta(bool semRetirada) {
    if (CenaDeJogo::EhDeJogo(Scenes::active()))
        Log::warning(
            "[Entrega] falta {} no mapa: crie RetiradaDelivery (retirada do motoboy) e filhos no 'PointEntregas' (entregas de delivery, encomendas, frutas e carreto).",
            semRetirada ? "retirada (RetiradaDelivery)" : "destino (filho do PointEntregas)");
    else
        Log::info("[Entrega] a cidade ainda nao entrou: os pontos do mapa ficam para a proxima passada do boot.");
}

} // namespace

void PontosDoDelivery::Montar() {
    if (*s_CenaMontada == Scenes::active()) return;
    Marcas retiradas, destinos;
    AcharAsMarcas(retiradas, destinos);
    // Done before the check for missing markers, so the samples go off even when the city's own
    // points are incomplete.
    const int lugaresDeExemplo = DesligarOsDeExemplo<DeliveryRestaurant>(k_ExemploDeLugar);
    const int destinosDeExemplo = DesligarOsDeExemplo<DeliveryDestination>(k_ExemploDeDestino);
    if (retiradas.empty() || destinos.empty()) return ReclamarDaFalta(retiradas.empty());
    *s_CenaMontada = Scenes::active();

    // Must come before the loops below, because a marker's index decides its name, street and
    // number.
    Ordenar(retiradas);
    Ordenar(destinos);
    std::vector<std::string> nomes;
    for (size_t i = 0; i < retiradas.size(); ++i) nomes.push_back(AbrirORestaurante(*retiradas[i], i));
    for (size_t i = 0; i < destinos.size(); ++i)
        destinos[i]->getOrAdd<DeliveryDestination>()->Configurar(EnderecoDoDestino(*destinos[i], i), k_Raio);

    std::string desligados;
    if (lugaresDeExemplo > 0) desligados += text::format("; {0} lugar(es) de exemplo desligados", lugaresDeExemplo);
    if (destinosDeExemplo > 0) desligados += text::format("; {0} destino(s) de exemplo desligados", destinosDeExemplo);
    Log::info("[Entrega] pontos do mapa: {} retirada(s) e {} entrega(s) suas{}. Retiradas: {}.", retiradas.size(),
              destinos.size(), desligados, text::join(nomes, ", "));
}

// False for a null destination.
bool PontosDoDelivery::ForaDasEncomendasEFrutas(Ref<DeliveryDestination> destino) {
    return destino && std::ranges::any_of(k_ForaDasEncomendasEFrutas, [&](const char* nome) {
               return text::equalsIgnoreCase(text::trim(destino->name()), nome);
           });
}

// Forgets the scene that was set up, so the next `Montar` goes through the markers again.
void PontosDoDelivery::Zerar() {
    *s_CenaMontada = Scene();
}

void PontosDoDelivery::NoBoot() {
    // Outside a game scene it hands itself over to be called on entering one. A repeated call does
    // no harm, since `Montar` skips a scene it has already set up.
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(NoBoot);
    Montar();
}

} // namespace KelsaDelivery
