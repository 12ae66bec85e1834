/*
 * Connects ModuloZevova's settings to the bikes that carry the module. Each frame onUpdate looks
 * for the mounted bike, and when nothing is paired it searches the garage at intervals; the bike
 * found goes through Ligar and is then paired. Ligar switches the module's part of the rev cut on
 * or off and renews the engine remap when the power factor has changed. Changes of the module come
 * back through AoMudar to the garage bikes with that id. The two maps share the bike's entity id
 * as key and are emptied of dead bikes together.
 */
#include "game/bike/tuning/AplicadorDoZevova.h"

#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/EscapeDoZevova.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/RemapDaMoto.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/hud/HudNq2.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <cmath>

namespace KelsaZevova {

using KelsaBikeIntegration::CorteDeGiro;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::RemapDaMoto;

void AplicadorDoZevova::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Zevova (sistema)", CriarSozinho);
}

void AplicadorDoZevova::Zerar() {
    *s_Instancia = nullptr;
}

void AplicadorDoZevova::onCreate() {
    // A duplicate destroys itself without registering, and the comparison in onDestroy leaves the
    // first one in place.
    if (*s_Instancia && *s_Instancia != Ref(this)) return destroy(object().get());
    *s_Instancia = this;
    m_Mortas.reserve(4);
}

void AplicadorDoZevova::onEnable() {
    // Removing first keeps a single registration even if this runs twice in a row.
    ModuloZevova::AoMudar.remove(this, &AplicadorDoZevova::AoMudar);
    ModuloZevova::AoMudar.add(this, &AplicadorDoZevova::AoMudar);
}

void AplicadorDoZevova::onDisable() {
    ModuloZevova::AoMudar.remove(this, &AplicadorDoZevova::AoMudar);
}

void AplicadorDoZevova::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void AplicadorDoZevova::onUpdate() {
    Ponte montada;
    for (const Ponte& ponte : LqmBikeDriveSource::Ativas())
        if (ponte && ponte->Montado()) {
            montada = ponte;
            break;
        }
    // A dismount counts as a change too: dead bikes are forgotten, but nothing new is linked.
    if (montada != m_Montada) {
        m_Montada = montada;
        EsquecerMortas();
        if (montada) {
            Ligar(montada);
            ModuloZevova::Parear(montada);
        }
    }
    ModuloZevova::ConferirPareada();
    if (ModuloZevova::Pareada()) return;

    // On foot, the phone app still reaches a garage bike that carries the module.
    const float agora = Time::unscaledNow();
    // The search walks the whole garage, so it runs once per k_Procura, on unscaled time so that
    // slowed or stopped game time does not delay it.
    if (agora < m_ProximaProcura) return;
    m_ProximaProcura = agora + k_Procura;
    for (const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo : KelsaVeiculos::VeiculoDaGaragem::Todos()) {
        const Ponte moto = veiculo ? veiculo->Moto() : nullptr;
        if (!moto || !ModuloZevova::Instalado(moto)) continue;
        Ligar(moto);
        ModuloZevova::Parear(moto);
        break;
    }
}

void AplicadorDoZevova::Ligar(Ponte ponte) {
    if (!ponte) return;
    const Ref<CorteDeGiro> corte = ponte->get<CorteDeGiro>();
    const EntityId chave = ponte.id();
    const std::string id = ModuloZevova::Id(ponte);
    // Held so that EsquecerMortas can tell later which ids belong to bikes that are gone.
    m_Motos[chave] = ponte;

    if (corte && ModuloZevova::Instalado(ponte)) {
        const ModuloZevova::Ajuste ajuste = ModuloZevova::Config(id);
        // Checked against this bike's numbers only when the rev cut does not hold this settings
        // object yet; the settings are saved when Validar returns true.
        if (ajuste && ajuste != corte->AjusteDoZevova() && ajuste->Validar(ModuloZevova::Numeros(ponte)))
            ModuloZevova::Salvar(id);
        corte->LigarZevova(ajuste, EscapeDoZevova::Garantir(corte));
        // Requested once per applier; the returned sprite is not used here.
        if (!std::exchange(m_ArteCarregada, true)) KelsaHud::HudNq2::Sprite("corte_2step");
    } else if (corte) {
        // Undoes an earlier link, so a bike whose module was removed loses both the rev cut
        // settings and the exhaust part.
        corte->DesligarZevova();
        EscapeDoZevova::Remover(corte);
    }

    const Ref<Brivo_Pro::BrivoBikeController> moto =
        ponte->Controlador() ? ponte->Controlador() : ponte->get<Brivo_Pro::BrivoBikeController>();
    if (!moto) return;
    const float fator = ModuloZevova::FatorDePotencia(moto);
    if (const auto achado = m_Fator.find(chave); achado != m_Fator.end()) {
        // The tolerance is relative: 1 and 1.0000005 count as the same factor, and the remap is
        // left alone. A bike without an entry always gets its remap.
        const float maior = std::max(std::abs(achado->second), std::abs(fator));
        if (std::abs(achado->second - fator) < maior * 1e-6f) return;
    }
    m_Fator[chave] = fator;
    RemapDaMoto::Aplicar(moto, RemapDaMoto::Carregar(id).Remapada);
}

void AplicadorDoZevova::AoMudar(const std::string& id) {
    // Several garage bikes can share one id, so the loop goes on after a match.
    for (const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo : KelsaVeiculos::VeiculoDaGaragem::Todos()) {
        const Ponte moto = veiculo ? veiculo->Moto() : nullptr;
        if (moto && ModuloZevova::Id(moto) == id) Ligar(moto);
    }
}

void AplicadorDoZevova::EsquecerMortas() {
    m_Mortas.clear();
    for (const auto& [chave, ponte] : m_Motos)
        if (!ponte) m_Mortas.push_back(chave);
    // Erased in a second pass, because erasing from m_Motos while walking it would invalidate the
    // iteration.
    for (const EntityId chave : m_Mortas) {
        m_Motos.erase(chave);
        m_Fator.erase(chave);
    }
}

void AplicadorDoZevova::onPause(bool pausado) {
    if (pausado) ModuloZevova::Gravar();
}

void AplicadorDoZevova::onQuit() {
    ModuloZevova::Gravar();
}

} // namespace KelsaZevova
