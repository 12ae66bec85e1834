/*
 * Counts the raised covers in one atomic number, so up stays true until the last is lowered.
 */
#include "engine/render/ScreenCover.h"

#include <atomic>
#include <cassert>

namespace engine::ScreenCover {
namespace {

std::atomic<int> g_raised = 0;

} // namespace

void raise() {
    ++g_raised;
}

void lower() {
    [[maybe_unused]] const int before = g_raised--;
    assert(before > 0);
}

bool up() {
    return g_raised > 0;
}

} // namespace engine::ScreenCover
