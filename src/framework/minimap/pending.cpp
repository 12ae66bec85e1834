/*
 * Answers with null, so callers that test it do nothing.
 */
#include "framework/minimap/HalvikMarksSystem.h"

Ref<minimap::HalvikMarksSystem> minimap::HalvikMarksSystem::Instance() {
    return nullptr;
}
