/*
 * Turns named objects of the scene into an ordered route for each lesson, and finds which leg of a
 * route crosses the plank or a stop line. Montar picks the start, the numbered markers and the
 * finish out of a snapshot of the transforms. LerAmbos builds both routes from a single snapshot
 * and keeps copies, which PegarDoPainel hands over once. Legs are named by the index of the point
 * they end at, so leg 1 runs from point 0 to point 1.
 */
#include "game/police/school/TrajetoDaAula.h"

#include "engine/core/Text.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/school/PistaDaAutoEscola.h"

namespace KelsaAutoEscola {
namespace {

using KelsaMapa::VarreduraDoMapa;

/// Car first, then bike, as the values of `TipoDeAula`.
Static<std::array<std::optional<std::vector<Vec3>>, 2>> s_DoPainel;

struct Marcador {
    int Numero;
    std::string Nome;
    Vec3 Posicao;
};

float DistanciaAoTrecho(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float dd = dot(d, d);
    // A leg of no length has no direction to project on, so the distance to its start is used.
    if (dd <= 1e-6f) return (p - a).length();
    const float t = std::clamp(dot(p - a, d) / dd, 0.f, 1.f);
    return (p - (a + d * t)).length();
}

Vec2 Plano(Vec3 p) {
    return {p.x, p.z};
}

// Ignores case. The casts are needed because std::tolower is undefined for a negative char, which
// an accented letter can be.
bool ComecaCom(std::string_view nome, std::string_view prefixo) {
    if (nome.size() < prefixo.size()) return false;
    for (size_t i = 0; i < prefixo.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(nome[i])) != std::tolower(static_cast<unsigned char>(prefixo[i])))
            return false;
    }
    return true;
}

} // namespace

// Taken once and passed to Montar, so both routes come from the same state of the scene.
struct TrajetoDaAula::Varredura {
    std::shared_ptr<const VarreduraDoMapa::Foto> Foto = VarreduraDoMapa::TodosOsTransforms();
};

// Height counts for half, so 3 m along and 8 m up give 9 + 16 = 25, as if 5 m away. Compare it
// with a squared radius.
float TrajetoDaAula::AoQuadrado(Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    return d.x * d.x + d.z * d.z + (d.y * 0.5f) * (d.y * 0.5f);
}

float TrajetoDaAula::Raio(TipoDeAula tipo) {
    return tipo == TipoDeAula::Moto ? AutoEscolaManager::k_RaioMoto : AutoEscolaManager::k_RaioCarro;
}

std::vector<Vec3> TrajetoDaAula::Montar(TipoDeAula tipo, const Varredura& varredura) {
    const bool moto = tipo == TipoDeAula::Moto;
    const std::string_view prefixo = moto ? PrefixoMoto : PrefixoCarro;
    const std::string_view largada = moto ? PointLargadaMoto : PointLargadaCarro;
    // The car's lesson ends where it began, so one object supplies both its first and its last
    // point.
    const std::string_view chegada = moto ? PointChegadaMoto : PointLargadaCarro;
    std::optional<Vec3> inicio;
    std::optional<Vec3> fim;
    std::vector<Marcador> marcadores;
    if (varredura.Foto) {
        const VarreduraDoMapa::Foto& foto = *varredura.Foto;
        for (size_t i = 0; i < foto.Todos.size(); ++i) {
            const std::string& nome = foto.Nomes[i];
            const Ref<Transform>& t = foto.Todos[i];
            if (nome.empty() || !t) continue;
            const bool ehLargada = nome == largada;
            const bool ehChegada = nome == chegada;
            if (ehLargada && !inicio) inicio = t->position();
            if (ehChegada && !fim) fim = t->position();
            // The start and finish are kept out even if their names begin with the prefix, and so
            // are duplicates of them: the first found wins and the rest are dropped.
            if (!ehLargada && !ehChegada && ComecaCom(nome, prefixo))
                marcadores.push_back({NumeroNoNome(nome), nome, t->position()});
        }
    }
    // By number first, so marker 2 comes before marker 10, which sorting by text would reverse.
    // Names without a number count as -1 and lead; equal numbers go by name.
    std::ranges::stable_sort(marcadores, [](const Marcador& a, const Marcador& b) {
        return a.Numero != b.Numero ? a.Numero < b.Numero : a.Nome < b.Nome;
    });
    const std::string_view nomeDoTipo = NomeDoTipo(tipo);
    std::vector<Vec3> rota;
    if (inicio)
        rota.push_back(*inicio);
    else
        Log::warning(
            "[Autoescola] nao achei o point '{}' na cena: a largada de {} fica no primeiro marcador do percurso.",
            largada, nomeDoTipo);
    for (const Marcador& m : marcadores) rota.push_back(m.Posicao);
    if (fim)
        rota.push_back(*fim);
    else
        Log::warning(
            "[Autoescola] nao achei o point '{}' na cena: a chegada de {} fica no ultimo marcador do percurso.",
            chegada, nomeDoTipo);

    // A route that never leaves its start's reach would be passed on its first frame.
    const float raio = Raio(tipo);
    if (rota.size() >= 2 &&
        std::ranges::all_of(rota, [&](Vec3 p) { return AoQuadrado(rota.front(), p) <= raio * raio; })) {
        Log::warning("[Autoescola] o trajeto de {} fica todo a menos de {:.0f} m da largada: conta como nao montado.",
                     nomeDoTipo, raio);
        // One point is below the two that the panel asks for. This also catches a car route
        // without markers, which is just the start twice.
        rota.resize(1);
    }
    return rota;
}

std::vector<Vec3> TrajetoDaAula::Ler(TipoDeAula tipo) {
    return Montar(tipo, Varredura{});
}

void TrajetoDaAula::LerAmbos(std::vector<Vec3>& carro, std::vector<Vec3>& moto) {
    const Varredura varredura;
    carro = Montar(TipoDeAula::Carro, varredura);
    moto = Montar(TipoDeAula::Moto, varredura);
    (*s_DoPainel)[0] = carro;
    (*s_DoPainel)[1] = moto;
}

// Moves the route out and forgets both, so a later start can't pick up points from an old scene.
// It returns an empty route if nothing was kept.
std::vector<Vec3> TrajetoDaAula::PegarDoPainel(TipoDeAula tipo) {
    const auto indice = static_cast<size_t>(tipo);
    std::vector<Vec3> rota;
    if (indice < 2 && (*s_DoPainel)[indice]) rota = std::move(*(*s_DoPainel)[indice]);
    (*s_DoPainel)[0].reset();
    (*s_DoPainel)[1].reset();
    return rota;
}

// Straight lines in three dimensions, with height in full, unlike AoQuadrado. A route of fewer
// than two points measures 0.
float TrajetoDaAula::Comprimento(const std::vector<Vec3>& rota) {
    float total = 0;
    for (size_t i = 1; i < rota.size(); ++i) total += (rota[i] - rota[i - 1]).length();
    return total;
}

// Reads the first run of digits only, so "P12 (3)" gives 12. A run too long for an int stays at
// the largest int instead of wrapping.
int TrajetoDaAula::NumeroNoNome(std::string_view nome) {
    const auto primeiro = std::ranges::find_if(nome, [](char c) { return c >= '0' && c <= '9'; });
    if (primeiro == nome.end()) return -1;
    int64_t numero = 0;
    for (auto c = primeiro; c != nome.end() && *c >= '0' && *c <= '9'; ++c) {
        numero = std::min<int64_t>(numero * 10 + (*c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(numero);
}

// Takes the leg passing nearest the plank's centre, within 2 m, and longer than 0.7 of the plank's
// extent in z, so that a short leg nearby isn't chosen. Returns -1 without a map or a match; on a
// tie the earlier leg stays.
int TrajetoDaAula::PernaDaPrancha(const std::vector<Vec3>& rota) {
    if (!PistaDaAutoEscola::Pronta() || rota.size() < 2) return -1;
    const Rect prancha = PistaDaAutoEscola::Prancha();
    const Vec2 c = prancha.center();
    int melhor = -1;
    float menor = math::kInfinity;
    for (size_t i = 1; i < rota.size(); ++i) {
        const Vec2 a = Plano(rota[i - 1]);
        const Vec2 b = Plano(rota[i]);
        const float distancia = DistanciaAoTrecho(c, a, b);
        if (distancia < menor && distancia < 2 && (b - a).length() > 0.7f * prancha.height) {
            menor = distancia;
            melhor = static_cast<int>(i);
        }
    }
    return melhor;
}

int TrajetoDaAula::PernaDaParada(const std::vector<Vec3>& rota, const Parada& parada) {
    if (rota.size() < 2) return -1;
    int melhor = -1;
    float menor = math::kInfinity;
    for (size_t i = 1; i < rota.size(); ++i) {
        const Vec2 a = Plano(rota[i - 1]);
        const Vec2 b = Plano(rota[i]);
        const Vec2 d = b - a;
        // A leg of no length can't be normalised for the direction test below.
        if (dot(d, d) < 1e-6f) continue;
        const float distancia = DistanciaAoTrecho(parada.Ponto, a, b);
        // A dot product of at least 0.5 means within 60 degrees of the line's direction, so a leg
        // that passes the same spot the other way is not matched.
        if (distancia < menor && distancia <= 2.5f && dot(d.normalized(), parada.Direcao) >= 0.5f) {
            menor = distancia;
            melhor = static_cast<int>(i);
        }
    }
    return melhor;
}

} // namespace KelsaAutoEscola
