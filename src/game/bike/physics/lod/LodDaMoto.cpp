#include "game/bike/physics/lod/LodDaMoto.h"

#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MergedCaster.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace KelsaLods {
namespace {

constexpr float k_Intervalo = 0.25f;
constexpr float k_EsperaInicial = 4;
// Shares of the screen's height under which each level applies, and the hysteresis round them.
constexpr float k_AlturaL1 = 0.15f;
/// At "Baixo" the riding camera's bike (about 0.45 of the screen) draws its coarse parts: a cheap phone spends more
/// setting up the full ones' triangles than its screen shows. Closer views keep them.
constexpr float k_AlturaPertoNoBaixo = 0.7f;
constexpr float k_AlturaL2 = 0.06f;
constexpr float k_Folga = 1.15f;
/// The level that gives the parts their coarse meshes, or where there is none the first simpler one of those that
/// hold up near and the full one of the others.
constexpr int kPertoNoBaixo = -1;
// In metres.
constexpr float kSempreCompletaAte = 1;
constexpr float kMenorTamanho = 0.5f;
constexpr float kMaiorTamanho = 6;

/// The checks' spread, drawn apart from the shared stream: a bike coming into the world, such as one waiting to be
/// stolen, must not shift every later draw of the game.
Static<Rng> s_Espalhamento{Rng(0x10D)};

const Asset<Mesh>& Malha(const TabelaDeLods::Entrada& entrada, int nivel) {
    if (nivel == kPertoNoBaixo && entrada.Grossa) return entrada.Grossa;
    if (nivel == kPertoNoBaixo) nivel = entrada.PertoNoBaixo ? 1 : 0;
    if (nivel >= 2 && entrada.L2) return entrada.L2;
    return nivel >= 1 && entrada.L1 ? entrada.L1 : entrada.Original;
}

bool DaEntrada(const TabelaDeLods::Entrada& entrada, const Asset<Mesh>& malha) {
    return malha &&
           (malha == entrada.Original || malha == entrada.L1 || malha == entrada.L2 || malha == entrada.Grossa);
}

/// False when the renderer holds some other mesh by now. Where the quality level asks for it, the next simpler level
/// casts the shadow.
template <class Peca> bool Trocar(Peca* peca, const TabelaDeLods::Entrada& entrada, int nivel, bool sombraLeve) {
    if (!peca || !DaEntrada(entrada, peca->mesh())) return false;
    if (peca->mesh() != Malha(entrada, nivel)) peca->setMesh(Malha(entrada, nivel));
    peca->setShadowMesh(sombraLeve && nivel >= 0 ? Malha(entrada, nivel + 1) : Asset<Mesh>());
    return true;
}

} // namespace

Static<Ref<Camera>> LodDaMoto::CameraDaProva;

Ref<LodDaMoto> LodDaMoto::Por(Ref<SceneObject> raiz) {
    return raiz ? raiz->getOrAdd<LodDaMoto>() : nullptr;
}

void LodDaMoto::Zerar() {
    *CameraDaProva = nullptr;
}

void LodDaMoto::onStart() {
    if (!m_Tabela) {
        std::vector<Asset<Mesh>> malhas;
        for (const Ref<Renderer>& peca : getAllInChildren<Renderer>(Inactive::Include)) malhas.push_back(peca->mesh());
        // A bike that comes as its template is built would otherwise hold its first frame until the worker had
        // made every part's levels and coarse twin.
        if (std::string modelo = TabelaDeLods::ModeloDe(malhas); !modelo.empty() && !TabelaDeLods::Pronta(modelo)) {
            m_Esperando = std::move(modelo);
            return;
        }
    }
    Comecar();
}

bool LodDaMoto::Comecar() {
    m_Esperando.clear();
    Coletar();
    if (m_Vagas.empty()) {
        SoltarTabela();
        setEnabled(false);
        return false;
    }
    Medir();
    // Where the parts cast from their simpler levels, they cast as one draw, from the model that holds them.
    if (const Ref<LodGroup> modelo = m_Vagas.front().Peca->getInParent<LodGroup>())
        modelo->object()->getOrAdd<MergedCaster>();
    else
        object()->getOrAdd<MergedCaster>();
    // Spread, so that the bikes are not all checked in one frame.
    m_Proxima = Time::now() + k_EsperaInicial + (*s_Espalhamento).range(0.0f, k_Intervalo);
    return true;
}

void LodDaMoto::Coletar() {
    m_Vagas.clear();
    const std::vector<Ref<Renderer>> pecas = getAllInChildren<Renderer>(Inactive::Include);
    if (!m_Tabela) {
        std::vector<Asset<Mesh>> malhas;
        for (const Ref<Renderer>& peca : pecas) malhas.push_back(peca->mesh());
        m_Tabela = TabelaDeLods::DoVeiculo(malhas, m_Modelo);
    }
    if (!m_Tabela) return;
    for (const Ref<Renderer>& peca : pecas) {
        if (const TabelaDeLods::Entrada* entrada = m_Tabela->Da(peca->mesh())) m_Vagas.push_back({peca, *entrada});
    }
}

void LodDaMoto::Medir() {
    std::optional<Bounds> caixa;
    for (const Vaga& vaga : m_Vagas) {
        if (!vaga.Peca->object()->activeInHierarchy()) continue;
        if (caixa)
            caixa->encapsulate(vaga.Peca->bounds());
        else
            caixa = vaga.Peca->bounds();
    }
    if (!caixa) return;
    const Vec3 lados = caixa->size();
    m_Tamanho = math::clamp(std::max({lados.x, lados.y, lados.z}), kMenorTamanho, kMaiorTamanho);
    m_CentroLocal = transform()->inverseTransformPoint(caixa->center);
}

void LodDaMoto::onUpdate() {
    if (!m_Esperando.empty() && (!TabelaDeLods::Pronta(m_Esperando) || !Comecar())) return;
    if (Time::now() < m_Proxima) return;
    m_Proxima = Time::now() + k_Intervalo;
    Aplicar(NivelAgora());
}

int LodDaMoto::NivelAgora() const {
    const Ref<Camera> camera = CameraDaProva ? *CameraDaProva : Camera::main();
    if (!camera) return 0;
    const float distancia = distance(camera->transform()->position(), transform()->transformPoint(m_CentroLocal));
    if (distancia < kSempreCompletaAte) return 0;

    const float meiaAltura =
        camera->orthographic ? camera->orthographicSize : distancia * math::tanDeg(camera->fieldOfView / 2);
    const float fracao = m_Tamanho / (2 * math::max(meiaAltura, 0.01f));
    const auto maiorQue = [&](float altura, int nivelAbaixo) {
        return m_Nivel < nivelAbaixo ? fracao >= altura / k_Folga : fracao > altura * k_Folga;
    };
    if (maiorQue(k_AlturaL1, 1)) {
        if (!Quality::current().coarseRide) return 0;
        // The hysteresis as between any two levels, this one between the full and the first.
        const bool perto = m_Nivel == kPertoNoBaixo ? fracao <= k_AlturaPertoNoBaixo * k_Folga
                                                    : fracao < k_AlturaPertoNoBaixo / k_Folga;
        return perto ? kPertoNoBaixo : 0;
    }
    return maiorQue(k_AlturaL2, 2) ? 1 : 2;
}

void LodDaMoto::Aplicar(int nivel) {
    const bool sombraLeve = Quality::current().lightCasters;
    if (std::exchange(m_Nivel, nivel) == nivel && std::exchange(m_SombraLeve, sombraLeve) == sombraLeve) return;
    m_SombraLeve = sombraLeve;
    for (const Vaga& vaga : m_Vagas) {
        Trocar(dynamic_cast<SkinnedMeshRenderer*>(vaga.Peca.get()), vaga.E, nivel, sombraLeve);
        if (!Trocar(dynamic_cast<MeshRenderer*>(vaga.Peca.get()), vaga.E, nivel, sombraLeve)) continue;
        // A child may draw the same mesh again, as a coat over it.
        for (const Transform* filho : vaga.Peca->transform()->children())
            Trocar(filho->get<MeshRenderer>().get(), vaga.E, nivel, sombraLeve);
    }
}

void LodDaMoto::Original() {
    Aplicar(0);
    // Whoever takes the bike over next gets its own meshes casting.
    for (const Vaga& vaga : m_Vagas)
        if (vaga.Peca) vaga.Peca->setShadowMesh(Asset<Mesh>());
    m_SombraLeve = false;
}

void LodDaMoto::onDestroy() {
    Original();
    m_Vagas.clear();
    SoltarTabela();
}

void LodDaMoto::SoltarTabela() {
    if (m_Tabela) TabelaDeLods::Soltar(m_Modelo);
    m_Tabela = Asset<TabelaDeLods>();
    m_Modelo.clear();
}

} // namespace KelsaLods
