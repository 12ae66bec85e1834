/*
 * Goes over the traffic cars about once a second and replaces their wheels with modular ones,
 * hiding the original drawings. Each car is tracked by id: once it is swapped, exempt, or has
 * failed five times, it isn't tried again. Trocar draws the look, measures each wheel, builds the
 * new one, and only then hides the old. Both the static switch and the catalogue's own flag must
 * be on for the automatic path to run.
 */
#include "game/workshop/car/rodas/RodasDoTrafego.h"

#include "engine/core/Text.h"
#include "engine/math/Rng.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/look/CarroDeTrafego.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace KelsaRodas {

Static<bool> RodasDoTrafego::k_TrocarRodasDoTrafego{false};
Static<Ref<RodasDoTrafego>> RodasDoTrafego::s_Instancia;

void RodasDoTrafego::CriarSozinho() {
    if (!*k_TrocarRodasDoTrafego) return;
    KelsaBoot::CriarNaCidade(*s_Instancia, "Rodas do Trafego", CriarSozinho);
}

void RodasDoTrafego::NoBoot() {
    *s_Instancia = nullptr;
}

void RodasDoTrafego::onUpdate() {
    if (Time::unscaledNow() < m_Proxima) return;
    // Set before the catalogue check, so a missing catalogue is also retried only once a second.
    // Unscaled time keeps the pace independent of the game's time scale.
    m_Proxima = Time::unscaledNow() + 1;
    const Asset<CatalogoDeRodas> catalogo = CatalogoDeRodas::Carregar();
    if (!catalogo || !catalogo->Valido() || !catalogo->TrocarRodasDoTrafego) return;
    for (const Ref<Qzt_CarController>& carro : KelsaVeiculos::Frota::Trafego()) {
        if (!carro || m_Trocados.contains(carro.id())) continue;
        const Ref<KelsaVeiculos::CarroDeTrafego> visual = carro->get<KelsaVeiculos::CarroDeTrafego>();
        if (visual && visual->ManterRodasOriginais) {
            m_Trocados.insert(carro.id());
            continue;
        }
        const int tentativas = ++m_Tentativas[carro.id()];
        // One swapped wheel is enough to settle the car; wheels skipped in that pass are not
        // retried from here.
        if (Trocar(*catalogo, *carro) > 0 || tentativas >= 5) m_Trocados.insert(carro.id());
    }
}

int RodasDoTrafego::Trocar(const CatalogoDeRodas& catalogo, Qzt_CarController& carro) {
    // Counts as success, so the caller doesn't spend five attempts on a car with no wheels to
    // swap.
    if (carro.wheels.empty()) return 1;
    Rng sorte(carro.object().id()); // the same car object always draws the same wheels

    EscolhaDeRodas escolha;
    if (text::containsAnyIgnoreCase(carro.name(), {"bus", "van", "truck"}))
        escolha.Medida = "195/65R16";
    else
        escolha.Medida = k_MedidasDePasseio[std::size_t(sorte.rangeInt(0, int(std::size(k_MedidasDePasseio))))];
    escolha.Banda = 0;
    escolha.AjustarAoOriginal = true;
    escolha.DiscoEPinca = true;
    // Size, colour and rim are drawn from one sequence, so adding or reordering draws changes the
    // look of existing cars.
    escolha.CorDaPinca = k_CoresDaPinca[std::size_t(sorte.rangeInt(0, int(std::size(k_CoresDaPinca))))];

    const MedidaDePneu* medida = catalogo.Medida(escolha.Medida);
    if (!medida) return 0;
    // The lookup may have fallen back to the first size. Its real name is stored so that Montar
    // finds the same size and the rim index drawn next fits its list.
    escolha.Medida = medida->Nome;
    escolha.Modelo = medida->Modelos.size() < 2 ? 0 : sorte.rangeInt(0, int(medida->Modelos.size()));

    const Transform& raiz = *carro.transform();
    int trocadas = 0;
    for (const Qzt_CarController::Wheel& roda : carro.wheels) {
        if (!roda.wheelModel || !roda.wheelCollider) continue;
        if (roda.wheelModel->getInChildren<RodaModular>(Inactive::Include)) continue;
        // Collected before the new wheel is built under the same model, so it holds just the
        // originals.
        const std::vector<Ref<Renderer>> desenhos = roda.wheelModel->getAllInChildren<Renderer>(Inactive::Include);
        Vec3 centro;
        float raio, largura;
        if (!RodaModular::Medir(desenhos, roda.wheelModel->rotation(), centro, raio, largura)) continue;

        const Vec3 eixo = roda.wheelModel->right();
        const Vec3 origem = roda.wheelModel->position();
        if (eixo.lengthSquared() > 0) {
            const Vec3 direcao = eixo.normalized();
            // Keeps the measured centre's offset along the axle and drops the rest, so the wheel
            // turns about its pivot without wobbling. With the axle on x, an offset of (0.10,
            // 0.02, 0) becomes (0.10, 0, 0).
            centro = origem + direcao * dot(centro - origem, direcao);
        } else {
            centro = origem;
        }
        // The side comes from the collider's x in the car's frame; exactly zero counts as
        // positive.
        const int lado = raiz.inverseTransformPoint(roda.wheelCollider->transform()->position()).x >= 0 ? 1 : -1;
        // Hung beside the wheel model, not under it, so the model's rotation doesn't carry the
        // caliper.
        const Ref<Transform> paiDaPinca = roda.wheelModel->parent() ? roda.wheelModel->parent() : carro.transform();
        const Ref<RodaModular> nova = RodaModular::Montar(
            &catalogo, &escolha, roda.wheelModel, paiDaPinca, lado, roda.isSteering, false,
            [this](Color cor) { return MaterialDaPinca(cor); }, centro, roda.wheelModel->rotation(), raio, largura);
        if (!nova) continue;
        nova->LigarAoColisor(roda.wheelCollider);
        // Reached only when the build succeeded; a refused wheel keeps its original drawing. The
        // new pieces sit under the same model and are left enabled.
        for (const Ref<Renderer>& desenho : desenhos)
            if (desenho && !desenho->getInParent<RodaModular>(Inactive::Include)) desenho->setEnabled(false);
        ++trocadas;
    }
    return trocadas;
}

Asset<Material> RodasDoTrafego::MaterialDaPinca(Color cor) {
    return CatalogoDeRodas::PincaDaCor(m_MateriaisDaPinca, cor, "Pinca do trafego");
}

void RodasDoTrafego::onDestroy() {
    // Clears the shared reference only if it still points here, so another instance stored
    // meanwhile survives.
    if (*s_Instancia == Ref<RodasDoTrafego>(this)) *s_Instancia = nullptr;
    m_MateriaisDaPinca.clear();
}

} // namespace KelsaRodas
