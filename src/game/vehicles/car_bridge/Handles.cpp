// Finds each front door's handle: authored, known for the model, or guessed from the door's mesh.

#include "engine/core/Text.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/CorpoDoCarro.h"

namespace KelsaCarIntegration {
namespace {

// A handle position measured from the hinge along the car's axes. It is stored for a leaf whose
// outward side is positive x, and MacanetaNoCarro mirrors it for the other side.
struct ModeloComMacaneta {
    std::string_view id;
    Vec3 naDobradica; ///< x points outwards.
    bool rasa;
    float folgaDoPonto;
};

constexpr ModeloComMacaneta k_ModelosComMacaneta[] = {
    {"sabre", {0.0302f, 0.1704f, -1.3546f}, false, 0.22f},   {"SW4NQ", {0.0035f, 0.1536f, -0.922f}, false, 0.32f},
    {"monsterb", {0.0055f, 0.0733f, -1.32f}, false, 0.18f},  {"vizoduvo", {-0.034f, 0.1265f, -1.3155f}, false, 0.28f},
    {"burrito", {0.007f, 0.0382f, -0.8721f}, true, 0.32f},   {"journey", {0.0844f, 0.0019f, -1.003f}, false, 0.22f},
    {"yankee", {0.0419f, -0.1752f, -0.9165f}, false, 0.28f}, {"windsor", {-0.0138f, -0.0589f, -0.9643f}, true, 0.4f},
};
constexpr float k_FolgaDoPontoPadrao = 0.25f;
// Added to the box's full size, so a measured point may lie up to 0.12 beyond the leaf on either
// side.
constexpr float k_FolgaDaFolha = 0.24f;
constexpr float k_MacanetaAntesDaBorda = 0.2f;

/// The id of the nearest ancestor named id + "_modelo".
std::optional<std::string_view> ModeloDaFolha(Ref<Transform> pivo, Ref<Transform> carro) {
    constexpr std::string_view k_Sufixo = "_modelo";
    // Stops before the car itself, so the car's own name is not taken for a model. A node named
    // "sabre_modelo" gives "sabre".
    for (Ref<Transform> no = pivo ? pivo->parent() : nullptr; no && no != carro; no = no->parent()) {
        const std::string_view nome = no->name();
        if (text::endsWithIgnoreCase(nome, k_Sufixo)) return nome.substr(0, nome.size() - k_Sufixo.size());
    }
    return std::nullopt;
}

const ModeloComMacaneta* ModeloConhecido(int indice) {
    return indice >= 0 ? &k_ModelosComMacaneta[indice] : nullptr;
}

/// Along z, from the hinge to the free edge.
float SentidoDaBorda(const Bounds& folha, Vec3 dobradica) {
    // A leaf centred at z -0.6 with its hinge at 0 gives -1, so its free edge lies towards the
    // rear. Equal values also give -1.
    return folha.center.z <= dobradica.z ? -1 : 1;
}

} // namespace

// Gives -1 when no ancestor carries the suffix, when nothing stands before it, or when the id is
// not in the table; ModeloConhecido turns that into null.
int VektDriveSource::IndiceDoModelo(Ref<Transform> pivo) const {
    const std::optional<std::string_view> id = ModeloDaFolha(pivo, transform());
    for (int indice = 0; id && !id->empty() && indice < int(std::size(k_ModelosComMacaneta)); ++indice)
        if (text::equalsIgnoreCase(*id, k_ModelosComMacaneta[indice].id)) return indice;
    return -1;
}

// Without an assigned handle this dereferences the door's pivot, so callers must know beforehand
// that the pivot exists.
Ref<Transform> VektDriveSource::MacanetaAutorada(int porta) const {
    const Ref<Transform> apontada = porta == 0 ? m_MacanetaDoMotorista : m_MacanetaDoPassageiro;
    return apontada ? apontada : FilhoChamado(*Pivo(porta), "Macaneta");
}

// Gives the handle's place in car space, without m_AjusteDaMacaneta, which callers add. The
// authored handle wins, then the measured model, then a guess from the leaf's box; with none of
// these the result is empty.
std::optional<VektDriveSource::Macaneta> VektDriveSource::MacanetaNoCarro(int porta) const {
    const Ref<Transform> pivo = Pivo(porta);
    if (!pivo) return std::nullopt;
    if (const Ref<Transform> autorada = MacanetaAutorada(porta)) return Macaneta{NoCarro(autorada->position())};

    const std::optional<Bounds> folha = LimitesDaFolha(*transform(), *pivo);
    const Vec3 dobradica = NoCarro(pivo->position());
    const float fora = ForaDaFolha(*pivo);
    if (const ModeloComMacaneta* modelo = ModeloConhecido(IndiceDoModelo(pivo))) {
        const Vec3 medida = dobradica + Espelhado(modelo->naDobradica, fora < 0);
        // With no box to compare against, the measured point is accepted as it is.
        if (!folha || Bounds(folha->center, folha->size() + Vec3::one() * k_FolgaDaFolha).contains(medida))
            return Macaneta{medida, modelo->rasa};
        Avisar(fmt::format(
            "a macaneta medida do modelo {} cai fora da folha {} -- a porta deste carro nao e a que foi medida. Usando a estimativa pela malha; acerte com o 'Ajuste Da Macaneta' ou pondo um filho 'Macaneta' na folha.",
            modelo->id, pivo->name()));
    }
    if (!folha) return std::nullopt;
    // Half a length of 0.6 puts the guess 0.4 from the leaf's centre, which is 0.2 short of the
    // free edge.
    const float ateAMacaneta = SentidoDaBorda(*folha, dobradica) * (folha->extents.z - k_MacanetaAntesDaBorda);
    return Macaneta{folha->center + Vec3(folha->extents.x * fora, 0, ateAMacaneta), true};
}

void VektDriveSource::PrepararAsMacanetas() {
    for (int porta = 0; porta < 2; ++porta) {
        const std::optional<Macaneta> achada = MacanetaNoCarro(porta);
        if (!achada) continue;
        // A handle was found, which MacanetaNoCarro reports only for an existing pivot, so this
        // dereference holds.
        Transform& pivo = *Pivo(porta);
        estado::Folha& folha = m_Portas.folhas[porta];
        folha.macanetaNoCarro = achada->ponto;
        folha.rasa = achada->rasa;
        folha.macaneta = MacanetaAutorada(porta);
        // A handle outside the pivot would not swing with the door, so a child stands in for it;
        // the position taken from the authored one is kept.
        if (!folha.macaneta || !folha.macaneta->isChildOf(&pivo)) folha.macaneta = FilhoChamado(pivo, "Macaneta");
        if (!folha.macaneta) folha.macaneta = SceneObject::create("Macaneta", &pivo)->transform();
        // Car axes are turned into leaf axes at the leaf's present angle, so the door has to be
        // closed here for the directions to fit later.
        folha.foraLocal = pivo.inverseTransformDirection(transform()->right() * ForaDaFolha(pivo));
        if (const std::optional<Bounds> caixa = LimitesDaFolha(*transform(), pivo)) {
            const float sentido = SentidoDaBorda(*caixa, NoCarro(pivo.position()));
            folha.bordaSoltaZ = caixa->center.z + sentido * caixa->extents.z;
            folha.paraABordaLocal = pivo.inverseTransformDirection(transform()->forward() * sentido);
        }
    }
    PorAsMacanetasNoLugar();
}

// Starts from the stored point and not from the handle's current position, so repeated calls do
// not add the adjustment twice. The doors must be closed, as the point is fixed in car space.
void VektDriveSource::PorAsMacanetasNoLugar() {
    for (int porta = 0; porta < 2; ++porta) {
        const estado::Folha& folha = m_Portas.folhas[porta];
        if (!folha.macaneta || !Pivo(porta)) continue;
        const Vec3 ajuste = Espelhado(m_AjusteDaMacaneta, ForaDaFolha(*Pivo(porta)) < 0);
        folha.macaneta->setPosition(transform()->transformPoint(folha.macanetaNoCarro + ajuste));
    }
    m_Portas.ajusteAplicado = m_AjusteDaMacaneta;
}

void VektDriveSource::MedirAsFolhasFechadas() {
    m_Portas.fechadas = {};
    for (const Ref<Transform>& pivo : {m_PivoDaPorta, m_PivoDaPortaDoPassageiro})
        if (const std::optional<Bounds> caixa = pivo ? LimitesDaFolha(*transform(), *pivo) : std::nullopt)
            m_Portas.fechadas[caixa->center.x > 0] = estado::FolhaFechada{*caixa, NoCarro(pivo->position()).z};
}

/// Where the knuckles close on the driver's handle.
std::optional<Vec3> VektDriveSource::MacanetaParaOPonto() const {
    if (!m_PontoPelaMacaneta || !m_MaoNaMacaneta || !m_PivoDaPorta) return std::nullopt;
    const estado::Folha& folha = m_Portas.folhas[0];
    const std::optional<Macaneta> macaneta =
        folha.macaneta ? Macaneta{folha.macanetaNoCarro, folha.rasa} : MacanetaNoCarro(0);
    if (!macaneta) return std::nullopt;
    // The adjustment and the knuckle offset are both written with x outwards, so they are summed
    // first and mirrored together.
    const Vec3 ateOsNos = m_AjusteDaMacaneta + Vec3(NosParaFora(macaneta->rasa), -k_NosAbaixoDaMacaneta, 0);
    return macaneta->ponto + Espelhado(ateOsNos, ForaDaFolha(*m_PivoDaPorta) < 0);
}

float VektDriveSource::FolgaDoPontoPelaMacaneta() const {
    if (m_FolgaDoPontoPelaMacaneta > 0) return m_FolgaDoPontoPelaMacaneta;
    const ModeloComMacaneta* modelo = ModeloConhecido(IndiceDoModelo(m_PivoDaPorta));
    return modelo ? modelo->folgaDoPonto : k_FolgaDoPontoPadrao;
}

} // namespace KelsaCarIntegration
