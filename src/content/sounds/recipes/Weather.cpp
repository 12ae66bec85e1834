/*
 * Makes the weather sounds by layering shaped noise and lists them under their resource paths.
 * Both rains come from one recipe, bent between a light and a heavy extreme by a single factor,
 * while thunder has its own. Each recipe levels its layers as it mixes them into the take's output
 * and overdrives the sum last.
 */
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

#include <cmath>

namespace content::sounds {
namespace {

/// `heaviness` goes from 0 for a drizzle to 1 for a downpour.
Sound rain(float heaviness) {
    // Captured by value, because the recipe outlives this call.
    const auto recipe = [heaviness](Take& take) {
        Signal patter = take.silence();
        take.scatter(patter, std::lerp(260.0f, 1500.0f, heaviness),
                     [&] { return take.noise(0.004f).strike(0, 0.0006f); });
        Signal drips = take.silence();
        take.scatter(drips, std::lerp(14.0f, 45.0f, heaviness), [&] { return bubble(take.between(1100, 4200)); });
        Signal wash =
            take.noise().band(std::lerp(1400.0f, 450.0f, heaviness), 3800).multiply(take.drift(0.6f, 0.75f, 1));

        take.out.add(patter.band(700, 5500).scaleToRms(0.7f)).add(drips.scaleToRms(0.2f));
        take.out.add(wash.scaleToRms(std::lerp(0.55f, 1.2f, heaviness)));
        take.out.add(take.noise().band(70, 450).scaleToRms(std::lerp(0.15f, 0.75f, heaviness))).overdrive(1.4f);
    };
    return {recipe, 9, Form::WideLoop};
}

void thunder(Take& take) {
    // The far parts of the bolt arrive later, and the air has taken more of their treble.
    Signal claps = take.silence();
    // The longest possible gap grows with the time reached, from 0.2 at the start to 0.8 at 3, so
    // the claps thin out. The least gap, 0.04, keeps the loop advancing.
    for (float at = 0; at < 3.6f; at += take.between(0.04f, 0.2f + 0.2f * at)) {
        // Falls from 4550 at the first clap to about 1895 at 0.45.
        const float treble = 350 + 4200 * std::exp(-at / 0.45f);
        const float level = take.between(0.4f, 1) * std::exp(-at / 1.5f);
        claps.add(burst(take, 60, treble, 0.07f + 0.08f * at, 0.004f + 0.03f * at), level, at);
    }
    Signal rumble = take.noise().band(45, 230).lowPass(300).multiply(take.drift(5, 0.25f, 1)).strike(0.25f, 1.7f);
    take.out.add(claps.scaleToPeak()).add(rumble.scaleToPeak(), 0.9f);
    take.out.add(crackle(take, 0.6f, 450, 600, 5000).strike(0.003f, 0.15f), 0.5f).echo(0.37f, 0.3f).overdrive(1.8f);
}

} // namespace

void listWeather(SoundList& list) {
    list.addResources({
        {"Sons/Clima/chuva_leve", rain(0)},
        {"Sons/Clima/chuva_forte", rain(1)},
        {"Sons/Clima/trovao", {thunder, 6.5f}},
    });
}

} // namespace content::sounds
