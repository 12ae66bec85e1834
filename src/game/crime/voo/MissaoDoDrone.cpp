/*
 * Runs the hunt for the keys: it finds where each one lies, shows them while a drone is flying and
 * picks them up when the drone comes near. LerPontos fills m_Pontos once at creation, onUpdate
 * shows or hides the keys as flights start and end, and Conferir tests the drone's position
 * against them. m_Pontos, m_Pegas and m_Chaves share one index per key, the same as the bit in
 * RegistroDoDrone. The last key starts Concluir, which ends the flight and hands over the reward.
 */
#include "game/crime/MissaoDoDrone.h"

#include "engine/core/Json.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "game/crime/ChaveDoDrone.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/jobs/map/VarreduraDoMapa.h"

#include <cmath>

namespace KelsaDrone {
namespace {

struct Ponto {
    std::string nome;
    float x = 0, y = 0, z = 0;

    void fields(JsonFields& field) {
        field("nome", nome);
        field("x", x);
        field("y", y);
        field("z", z);
    }
};

struct Lista {
    std::vector<Ponto> pontos;

    void fields(JsonFields& field) { field("pontos", pontos); }
};

// Fallback list of positions, used for keys that the scene itself does not place.
constexpr std::string_view k_Reserva = "Drone/PontosDasChaves";
constexpr int k_Total = RegistroDoDrone::TotalDeChaves;

Static<std::array<RayHit, 8>> s_Chao;

/// "Chave1" to "Chave5": exactly six characters, case-sensitive.
int DigitoDaChave(std::string_view nome) {
    if (nome.size() != 6 || !nome.starts_with("Chave")) return 0;
    const char d = nome[5];
    return d >= '1' && d <= '5' ? d - '0' : 0;
}

// A NaN x marks a key with no known position; the index stays filled so that the lists keep in
// step.
bool Sem(Vec3 ponto) {
    return std::isnan(ponto.x);
}

// Bit i stands for key i: a value of 5, binary 101, means that Chave1 and Chave3 are taken.
bool Marcada(int i) {
    return (static_cast<unsigned>(RegistroDoDrone::Bits()) >> i & 1u) != 0;
}

} // namespace

void MissaoDoDrone::NoBoot() {
    s_Instancia = nullptr;
}

Ref<MissaoDoDrone> MissaoDoDrone::Garantir() {
    if (*s_Instancia) return *s_Instancia;
    // onCreate fills s_Instancia. The object is not kept across scenes, and the manager makes a
    // new one when none is left.
    return SceneObject::create("Missao do drone")->add<MissaoDoDrone>();
}

void MissaoDoDrone::onCreate() {
    // A second mission removes itself and leaves the first as the instance.
    if (*s_Instancia && *s_Instancia != Ref<MissaoDoDrone>(this)) {
        destroy(object());
        return;
    }
    s_Instancia = Ref<MissaoDoDrone>(this);
    LerPontos();
}

void MissaoDoDrone::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the real one.
    if (*s_Instancia == Ref<MissaoDoDrone>(this)) s_Instancia = nullptr;
}

void MissaoDoDrone::LerPontos() {
    m_Pontos.clear();
    m_Pegas.clear();
    std::array<std::optional<Vec3>, k_Total> vagas;
    const std::shared_ptr<const KelsaMapa::VarreduraDoMapa::Foto> foto =
        KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (std::size_t i = 0; i < foto->Todos.size() && i < foto->Nomes.size(); ++i) {
        const int digito = DigitoDaChave(foto->Nomes[i]);
        // Chave3 goes to slot 2. Names that are no key give 0, which max turns into slot 0 so the
        // index stays valid; the next line then turns them away. The first object found for a slot
        // keeps it.
        std::optional<Vec3>& vaga = vagas[static_cast<std::size_t>(std::max(digito, 1) - 1)];
        if (digito > 0 && !vaga && foto->Todos[i]) vaga = foto->Todos[i]->position();
    }
    std::optional<Lista> lista;
    if (const Asset<TextFile> arquivo = Resources::load<TextFile>(k_Reserva)) {
        if (Result<Lista> lida = json::read<Lista>(arquivo->text))
            lista = std::move(*lida);
        else
            Log::warning("[Drone] {} ilegivel: {}", k_Reserva, lida.error());
    }
    for (int i = 0; i < k_Total; ++i) {
        std::optional<Vec3>& vaga = vagas[static_cast<std::size_t>(i)];
        // The scene takes precedence; the list only fills slots still empty.
        if (!vaga && lista) {
            const std::string nome = "Chave" + std::to_string(i + 1);
            for (const Ponto& p : lista->pontos)
                if (p.nome == nome) {
                    vaga = Vec3(p.x, p.y, p.z);
                    break;
                }
        }
        if (!vaga) Log::warning("[Drone] Chave{} sem ponto na cena nem na reserva.", i + 1);
        m_Pontos.push_back(vaga ? *vaga : Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
        // A key without a position counts as taken, so that neither CriarChaves nor Conferir ever
        // handles it.
        m_Pegas.push_back(!vaga || Marcada(i));
    }
    const auto achados = std::ranges::count_if(m_Pontos, [](Vec3 p) { return !Sem(p); });
    Log::info("[Drone] pontos de chave: {}; pegas {}/{}{}.", achados, RegistroDoDrone::ChavesPegas(), k_Total,
              RegistroDoDrone::MissaoConcluida() ? " (missao concluida)" : "");
}

void MissaoDoDrone::onUpdate() {
    const bool mostrar = static_cast<bool>(ControleDoDrone::Atual());
    // Works only in the frame where a flight starts or ends.
    if (mostrar == m_Mostrando) return;
    m_Mostrando = mostrar;
    if (mostrar) CriarChaves();
    // A key in the middle of its pick-up is left alone, so that hiding the rest does not cut it
    // short.
    for (const Ref<ChaveDoDrone>& chave : m_Chaves)
        if (chave && !chave->Pegando()) chave->object()->setActive(mostrar);
}

void MissaoDoDrone::CriarChaves() {
    if (RegistroDoDrone::MissaoConcluida()) return;
    for (int i = 0; i < k_Total && i < static_cast<int>(m_Pontos.size()); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        m_Pegas[k] = Sem(m_Pontos[k]) || Marcada(i);
        // Keys from an earlier flight are reused rather than created again.
        if (m_Pegas[k] || m_Chaves[k]) continue;
        // Caught for each key by itself, so one failure does not cost the player the others.
        try {
            // The raised position is stored back, so that Conferir measures to where the key is
            // really seen.
            m_Pontos[k] = AcimaDoChao(m_Pontos[k]);
            m_Chaves[k] = ChaveDoDrone::Criar(i, m_Pontos[k]);
            if (m_Chaves[k]) m_Chaves[k]->transform()->setParent(transform(), Keep::World);
        } catch (...) {
            Log::exception("[Drone] criar a chave");
        }
    }
}

// Lifts a point that lies in or close to the ground to AlturaSobreOChao above it. The ray starts
// 1.5 over the point and reaches 6.5 below; a point already higher than that margin, or with no
// ground in reach, is returned unchanged.
Vec3 MissaoDoDrone::AcimaDoChao(Vec3 ponto) {
    std::array<RayHit, 8>& chao = *s_Chao;
    const int n =
        Physics::raycastAll(ponto + Vec3(0, 1.5f, 0), Vec3(0, -1, 0), chao, 8, Physics::kDefaultMask, Triggers::Ignore);
    std::optional<float> altura;
    float perto = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const RayHit& hit = chao[static_cast<std::size_t>(i)];
        // A parked or passing car is no ground for a key.
        if (hit.body || hit.normal.y < 0.5f) continue;
        // The hits are not assumed to come sorted, so the nearest is searched for.
        if (hit.distance < perto) {
            perto = hit.distance;
            altura = hit.point.y;
        }
    }
    // The buffer outlives the call, so it is emptied rather than left holding the last hits.
    for (RayHit& hit : chao) hit = {};
    if (!altura || ponto.y - *altura > AlturaSobreOChao) return ponto;
    return {ponto.x, *altura + AlturaSobreOChao, ponto.z};
}

void MissaoDoDrone::Conferir(Vec3 drone) {
    if (RegistroDoDrone::MissaoConcluida() || m_Concluindo) return;
    for (int i = 0; i < static_cast<int>(m_Pontos.size()); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // m_Pegas must be tested first: a comparison with NaN is false, so a key with no position
        // would otherwise pass the distance test and be picked up.
        if (m_Pegas[k] || (drone - m_Pontos[k]).lengthSquared() > RaioDePegar * RaioDePegar) continue;
        m_Pegas[k] = true;
        RegistroDoDrone::Pegar(i);
        if (m_Chaves[k]) m_Chaves[k]->Pegar();
        const int pegas = RegistroDoDrone::ChavesPegas();
        if (const Ref<ControleDoDrone> voo = ControleDoDrone::Atual()) voo->ChavePega(pegas);
        Log::info("[Drone] chave {} pega ({}/{}).", i + 1, pegas, k_Total);
        if (pegas >= k_Total && !m_Concluindo) {
            // Set before the routine starts, so that Conferir stops testing and
            // TerminarInterrompida leaves the reward to this mission.
            m_Concluindo = true;
            startRoutine(Concluir());
        }
    }
}

Routine MissaoDoDrone::Concluir() {
    // The two waits, 1.4 and 0.6, leave time for the last pick-up to be seen, then for the flight
    // to end, before the reward scene plays.
    co_await seconds(1.4f);
    if (const Ref<ControleDoDrone> voo = ControleDoDrone::Atual()) voo->Encerrar(false);
    co_await seconds(0.6f);
    // The reward comes before the mark that the mission is finished: if the game stops before that
    // mark, TerminarInterrompida still finds the hunt open and delivers.
    DesbloqueioDaAfricana::Desbloquear();
    RegistroDoDrone::Concluir();
    m_Concluindo = false;
}

// Brings the keys back into line with the register after it has changed: taken ones lose their
// object, the others can be picked up again. During a flight the missing ones are created at once;
// otherwise the next flight does it.
void MissaoDoDrone::Recarregar() {
    for (int i = 0; i < static_cast<int>(m_Pontos.size()); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (Sem(m_Pontos[k]) || Marcada(i)) {
            if (m_Chaves[k]) destroy(m_Chaves[k]->object());
            m_Chaves[k] = nullptr;
            m_Pegas[k] = true;
        } else {
            m_Pegas[k] = false;
        }
    }
    m_Concluindo = false;
    if (m_Mostrando) CriarChaves();
}

} // namespace KelsaDrone
