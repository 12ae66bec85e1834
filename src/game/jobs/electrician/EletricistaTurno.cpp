// Building a shift: the company, its car, the poles far enough apart, and each call's pay.

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaEletricista {
namespace {

// Takes the first live, enabled entry in list order and gives null when there is none, which
// callers must test.
template <class T> Ref<T> Primeira(const std::vector<Ref<T>>& lista) {
    for (const Ref<T>& item : lista)
        if (item && item->isActiveAndEnabled()) return item;
    return nullptr;
}

bool MesmoNome(std::string_view a, std::string_view b) {
    return text::equalsIgnoreCase(text::trim(a), text::trim(b));
}

} // namespace

// Leaves out the height, so a pole on a hill counts no farther than one on the flat: (0, 5, 0) and
// (3, 0, 4) are 5 apart.
float EletricistaManager::Horizontal(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.z - b.z}.length();
}

// The saved value is the next id to hand out: with 7 in m_ProximoId this returns 7 and stores 8.
int EletricistaManager::ProximoId() {
    const int id = m_ProximoId++;
    Settings::setInt(std::string(k_ChaveDoId), m_ProximoId);
    return id;
}

// Acts only when no pole is active. It records just the poles it switched on itself, so that
// DesligarOsPostesQueLiguei leaves the others as they were.
void EletricistaManager::LigarOsPostesDesligados() {
    if (Primeira(PosteDeEnergia::Todos())) return;
    const Scene cena = object()->scene().isValid() ? object()->scene() : Scenes::active();
    Ref<Transform> grupo;
    const std::vector<Ref<SceneObject>> raizes = cena.roots();
    // A root with the group's name wins over a child with it, and the search goes no deeper than
    // the roots' direct children.
    for (const Ref<SceneObject>& raiz : raizes)
        if (!grupo && MesmoNome(raiz->name(), k_GrupoDosPostes)) grupo = raiz->transform();
    for (const Ref<SceneObject>& raiz : raizes) {
        for (int i = 0; !grupo && i < raiz->transform()->childCount(); ++i)
            if (MesmoNome(raiz->transform()->child(i)->name(), k_GrupoDosPostes)) grupo = raiz->transform()->child(i);
    }
    // Poles under an inactive group would stay inactive even after setActive(true), so nothing is
    // switched.
    if (!grupo || !grupo->object()->activeInHierarchy()) return;
    for (const Ref<PosteDeEnergia>& poste : grupo->getAllInChildren<PosteDeEnergia>(Inactive::Include)) {
        if (poste->object()->activeSelf()) continue;
        poste->object()->setActive(true);
        m_PostesQueLiguei.push_back(poste->object());
    }
    if (!m_PostesQueLiguei.empty())
        engine::Log::info("[Eletricista] {} poste(s) do 'PostesEletricista' estavam DESLIGADOS na cena: ligados para o "
                          "turno (desligam de novo no fim). Para deixa-los sempre na cena, ligue-os no Inspector.",
                          m_PostesQueLiguei.size());
}

void EletricistaManager::DesligarOsPostesQueLiguei() {
    for (const Ref<SceneObject>& poste : m_PostesQueLiguei)
        if (poste) poste->setActive(false);
    m_PostesQueLiguei.clear();
}

// A partial shuffle in place: after step i, candidatos[0..i] holds the chosen poles in visiting
// order, and each is measured from the one before. The caller then reads the first n entries.
void EletricistaManager::EscolherOsPostes(std::vector<Ref<PosteDeEnergia>>& candidatos, int n,
                                          const EmpresaDeEnergia& empresa) {
    // The first pole is spaced from the player when he exists, although Montar measures pay from
    // the company.
    Vec3 aqui = m_Quem && m_Quem->Existe() ? m_Quem->Posicao() : empresa.Posicao();
    const float folga = std::max(m_DistanciaMinimaDoPoste, 0.0f);
    for (int i = 0; i < n && i < int(candidatos.size()); ++i) {
        int sorteado = -1, contados = 0, maisLonge = -1;
        float maior = -1;
        for (int j = i; j < int(candidatos.size()); ++j) {
            const float d = Horizontal(aqui, candidatos[size_t(j)]->PontoDaEscada());
            // One-pass draw among the poles far enough away: the k-th one replaces the pick with
            // chance 1 in k, so each of three ends with 1/3. This relies on rangeInt leaving out
            // its upper bound.
            if (d >= folga && Random::rangeInt(0, ++contados) == 0) sorteado = j;
            if (d > maior) {
                maior = d;
                maisLonge = j;
            }
        }
        // With no pole beyond the spacing, the farthest one is taken. Its index is valid because
        // maior starts below any distance.
        const int escolhido = sorteado >= 0 ? sorteado : maisLonge;
        std::swap(candidatos[size_t(i)], candidatos[size_t(escolhido)]);
        aqui = candidatos[size_t(i)]->PontoDaEscada();
    }
}

// Returns nothing when the company, car or poles are lacking, with the reason in m_Falta.
// Switching the poles off again is left to DesligarOsPostesQueLiguei.
std::optional<TurnoDeEnergia> EletricistaManager::Montar() {
    LigarOsPostesDesligados();
    const Ref<EmpresaDeEnergia> empresa = Primeira(EmpresaDeEnergia::Todas());
    if (!empresa) {
        m_Falta = "nenhuma EmpresaDeEnergia ativa";
        return std::nullopt;
    }
    // Must come before Carro(), which finds only cars that are already enabled.
    KelsaTrabalhos::VeiculosDeTrabalho::Garantir(k_Dono);
    const Ref<CarroDoEletricista> carro = empresa->Carro();
    if (!carro) {
        m_Falta = "a empresa '" + empresa->Nome() + "' sem CarroDoEletricista (a vaga do buccanee nao o fez nascer?)";
        return std::nullopt;
    }
    std::vector<Ref<PosteDeEnergia>> candidatos;
    for (const Ref<PosteDeEnergia>& poste : PosteDeEnergia::Todos())
        if (poste && poste->isActiveAndEnabled()) candidatos.push_back(poste);
    if (candidatos.empty()) {
        m_Falta = "nenhum PosteDeEnergia ativo (nem no grupo 'PostesEletricista')";
        return std::nullopt;
    }
    // The list is not empty here, so the upper limit is at least 1 and a shift has at least one
    // call.
    const int n = math::clamp(m_ChamadosPorTurno, 1, int(candidatos.size()));
    EscolherOsPostes(candidatos, n, *empresa);

    // Both limits are in cents. A maximum below the minimum is raised to it, which keeps the clamp
    // range valid.
    const float minimo = std::max(m_MinimoPorChamado, 0.0f) * 100;
    const float maximo = std::max(minimo, m_MaximoPorChamado * 100);
    TurnoDeEnergia turno;
    Vec3 antes = empresa->Posicao();
    for (int i = 0; i < n; ++i) {
        const Ref<PosteDeEnergia>& poste = candidatos[size_t(i)];
        const Vec3 ponto = poste->PontoDaEscada();
        const float d = Horizontal(antes, ponto);
        // With a base of 20 and 10 per km, a pole 1500 m away pays (20 + 1.5 * 10) * 100 = 3500
        // cents before the limits.
        const float centavos = math::clamp((m_BasePorChamado + d / 1000 * m_PorKm) * 100, minimo, maximo);
        ChamadoDeEnergia chamado;
        chamado.Id = ProximoId();
        chamado.Poste = poste;
        chamado.Endereco = poste->Endereco();
        chamado.SetCentavos(math::roundToInt(centavos));
        turno.Chamados.push_back(std::move(chamado));
        turno.Metros += d;
        antes = ponto;
    }
    // The way back to the company adds to the distance and time, but no call pays for it.
    turno.Metros += Horizontal(antes, empresa->Posicao());
    // Driving time plus 4 minutes a call: 6000 m at 30 km/h with 3 calls gives 12 + 12 = 24. The
    // floor of 5 on the speed also prevents a division by zero.
    turno.Minutos = std::max(math::roundToInt(turno.Metros / 1000 / std::max(m_VelocidadeMedia, 5.0f) * 60) + 4 * n, 1);
    turno.Id = m_ProximoTurno++;
    turno.Empresa = empresa;
    turno.Carro = carro;
    turno.Indice = 0;
    return turno;
}

} // namespace KelsaEletricista
