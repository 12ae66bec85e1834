/*
 * Loads the resource on demand and tries again on each call until one is kept.
 */
#include "game/car/demo/Vekt_DemoContent.h"

Static<Asset<Vekt_DemoContent>> Vekt_DemoContent::instance;

Asset<Vekt_DemoContent> Vekt_DemoContent::Instance() {
    if (!*instance) *instance = Resources::load<Vekt_DemoContent>(kResource);
    return *instance;
}
