/*
 * Puts a set of recordings into a clip engine and tunes its layers to one firing cadence. Each
 * step above idle gets the common frequency curve divided by the cadence it was recorded at, so
 * that they agree at the same revs. With continuity the idle is tuned too, and the limiter's
 * volume curve is made to start from silence. The calibration is checked before the engine's
 * curves are touched, so a refusal leaves them unchanged.
 */
#include "game/bike/engine/exhaust/PerfilDeRoncoDaMoto.h"

namespace KelsaBikeIntegration {

using namespace clip_engine;

namespace {

bool Presente(const Asset<SoundClip>& clipe) {
    return bool(clipe);
}

bool Positivo(float valor) {
    return std::isfinite(valor) && valor > 0;
}

Curve Escalada(const Curve& curva, float fator) {
    std::vector<CurveKey> chaves = curva.keys();
    // The slopes scale with the values, or the curve would change shape between its keys.
    for (CurveKey& chave : chaves)
        chave = {chave.time, chave.value * fator, chave.inSlope * fator, chave.outSlope * fator};
    return Curve(std::move(chaves));
}

Curve MudaEmGiroBaixo(const Curve& curva) {
    std::vector<CurveKey> chaves = curva.keys();
    // Needs at least one key; the caller skips empty curves.
    chaves.front().value = chaves.front().inSlope = 0;
    if (chaves.front().time > 0) chaves.insert(chaves.begin(), CurveKey{});
    return Curve(std::move(chaves));
}

} // namespace

bool ClipesDeRoncoDaMoto::Completo() const {
    return std::ranges::all_of(camadas, Presente) && partida && desligamento;
}

bool ClipesDeRoncoDaMoto::TemLacos() const {
    return std::all_of(camadas.begin(), camadas.begin() + kSteadyLayerCount, Presente);
}

void ClipesDeRoncoDaMoto::Aplicar(FnxEngineSound& fnx) const {
    for (int camada = 0; camada < kLayerCount; ++camada) fnx.clip(Layer(camada)) = camadas[camada];
}

bool PerfilDeRoncoDaMoto::CalibracaoValida(bool continuidade) const {
    if (continuidade && !(Positivo(frequenciaNativaDaLenta) && Positivo(proporcaoCadenciaDaLenta))) return false;
    return frequenciaPorGiro.size() >= 2 && frequenciasNativas.size() == k_Degraus &&
           std::ranges::all_of(frequenciasNativas, Positivo);
}

bool PerfilDeRoncoDaMoto::AplicarTomAlinhado(FnxEngineSound& fnx) const {
    // A calibration made for the exterior set alone would put the helmet's out of tune.
    if (!alinharTomEntreFaixas || (EmHelmet(fnx) && continuidadeExterior && !continuidadeHelmet)) return true;
    const bool continuidade = UsarContinuidade(fnx);
    if (!CalibracaoValida(continuidade)) return false;

    // Index 0 is the first step above idle. A step recorded at 100 Hz gets a pitch of 1.5 where
    // the curve asks for 150.
    for (int degrau = 0; degrau < k_Degraus; ++degrau)
        fnx.pitchCurve(Step(degrau + 1)) = Escalada(frequenciaPorGiro, 1 / frequenciasNativas[degrau]);
    if (!continuidade) return true;

    fnx.pitchCurve(Step::Idle) = Escalada(frequenciaPorGiro, proporcaoCadenciaDaLenta / frequenciaNativaDaLenta);
    // A paused layer would fall out of step.
    fnx.pauseWhenFar = false;
    if (!fnx.limiterVolumeCurve.empty()) fnx.limiterVolumeCurve = MudaEmGiroBaixo(fnx.limiterVolumeCurve);
    return true;
}

} // namespace KelsaBikeIntegration
