/*
 * Keeps the distances and ignition state of each bike and stores the distances in the settings.
 * RegistroDoPainel makes one state per bike object; each frame it reads the ignition, lets the
 * state check itself against the speed, adds distance for the ridden bike and writes the others.
 * Sujo marks distances that differ from the stored ones, so a write follows only a change, and the
 * settings are saved once per round.
 */
#include "game/hud/panels/Estado.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/hud/panels/PainelDaMoto.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/workshop/Vadarez.h"

#include <limits>

namespace KelsaPainel {

namespace {

std::string IdDaMoto(const Moto& moto) {
    const auto veiculo = moto.getInParent<KelsaVeiculos::VeiculoDaGaragem>(Inactive::Include);
    // Two objects with the same id or cleaned name share one set of keys.
    if (veiculo && !veiculo->Id().empty()) return text::lower(veiculo->Id());
    return text::lower(text::trim(text::replace(moto.name(), "(Clone)", "")));
}

} // namespace

bool AoAlcanceDoPiloto(Ref<Moto> moto) {
    return moto && moto->Montado() && !KelsaControles::Pausa::Pausado() && Time::scale() > 0 &&
           !KelsaVadarez::Vadarez::Aberta();
}

double EstadoDoPainel::LerKm(const char* sufixo) const {
    return Settings::getFloatWithin(Chave + sufixo, 0, 0, std::numeric_limits<float>::max());
}

void EstadoDoPainel::Ler() {
    Total = LerKm(".total");
    TripA = LerKm(".tripA");
    TripB = LerKm(".tripB");
}

void EstadoDoPainel::Escrever() const {
    // The stored copy is a float: above 8192 km it moves in steps of about a metre, while the
    // double in memory stays finer.
    Settings::setFloat(Chave + ".total", float(Total));
    Settings::setFloat(Chave + ".tripA", float(TripA));
    Settings::setFloat(Chave + ".tripB", float(TripB));
}

bool EstadoDoPainel::GravarEstado() {
    if (!std::exchange(Sujo, false)) return false;
    Escrever();
    return true;
}

bool EstadoDoPainel::Zerar(int modo) {
    if (modo != 1 && modo != 2) return false;
    (modo == 1 ? TripA : TripB) = 0;
    return Sujo = true;
}

void EstadoDoPainel::LerIgnicao() {
    if (!Som) Som = PainelDaMoto::RodaDoGiro(DaMoto);
    // Rodando and Partindo must be renewed first, since ChaveGirada reads them by default; the old
    // values serve to find the change.
    const bool rodava = std::exchange(Rodando, Som && Som->Ligada());
    const bool partia = std::exchange(Partindo, Som && Som->Partindo());
    const bool estavaLigada = std::exchange(Ligada, ChaveGirada());
    if (Ligada && (!estavaLigada || RecomecaOTeste(rodava, partia))) {
        Inicio = Time::now();
        AbsConcluido = false;
        AoLigar();
    }
    if (!Ligada && estavaLigada) AoDesligar();
}

void EstadoDoPainel::Andar(float kmh) {
    // One addition per frame, however often this is called.
    if (std::exchange(m_QuadroDaDistancia, Time::frameCount()) == Time::frameCount()) return;
    if (kmh <= 0.1f || Time::delta() <= 0) return;
    const double km = double(kmh) * Time::delta() / 3600;
    Total += km;
    TripA += km;
    TripB += km;
    Sujo = true;
}

EstadoDoPainel& RegistroDoPainel::EstadoDe(Ref<Moto> moto) {
    for (const auto& estado : m_Estados) {
        if (estado->DaMoto != moto) continue;
        estado->LerIgnicao();
        return *estado;
    }
    // Another object of the same bike may hold distances that are newer than the stored ones.
    Gravar();
    // The vector holds pointers, so this reference stays good when it grows.
    EstadoDoPainel& novo = *m_Estados.emplace_back(m_Regras.criar());
    novo.DaMoto = moto;
    novo.Chave = m_Regras.prefixo + IdDaMoto(*moto);
    novo.Ler();
    novo.LerIgnicao();
    return novo;
}

void RegistroDoPainel::Acompanhar(Ref<Moto> montada) {
    if (montada) EstadoDe(montada);
    bool escreveu = false;
    for (const auto& estado : m_Estados) {
        if (estado->DaMoto) {
            const float kmh = PainelDaMoto::Kmh(estado->DaMoto);
            estado->LerIgnicao();
            estado->Conferir(kmh);
            // The ridden bike changes nearly every frame on the move, so its write waits for the
            // timed Gravar; the others are written as soon as they are dirty.
            if (estado->DaMoto == montada) {
                estado->Andar(kmh);
                continue;
            }
        }
        escreveu |= estado->GravarEstado();
    }
    // A state whose bike is gone has just had its last write above.
    std::erase_if(m_Estados, [](const auto& estado) { return !estado->DaMoto; });
    if (escreveu) Settings::save();
    m_DesdeGravacao += Time::delta();
    if (m_DesdeGravacao >= m_Regras.entreGravacoes) Gravar();
}

void RegistroDoPainel::Gravar() {
    bool escreveu = false;
    for (const auto& estado : m_Estados) escreveu |= estado->GravarEstado();
    if (escreveu) Settings::save();
    m_DesdeGravacao = 0;
}

} // namespace KelsaPainel
