#include "game/car/damage/deformation/Vekt_JobHandle.h"

#include "engine/Prelude.h"
#include "engine/core/Jobs.h"

namespace {

using Chain = Vekt_JobHandle::Chain;

/// Every chain ever made; one that only the pool holds is free again.
Static<std::vector<std::shared_ptr<Chain>>> s_pool;
/// Scheduled, waiting for the batch to be released.
Static<std::vector<std::shared_ptr<Chain>>> s_unreleased;
Static<std::vector<Chain*>> s_running;

void run(Chain& chain) {
    for (int i = 0; i < chain.count; ++i) {
        try {
            chain.works[size_t(i)]();
        } catch (...) {
            chain.error = std::current_exception();
            break;
        }
    }
    // What the work held goes now, not when the chain is next used.
    for (int i = 0; i < chain.count; ++i) chain.works[size_t(i)].reset();
    chain.count = 0;
}

} // namespace

Vekt_JobHandle Vekt_JobHandle::Join(const Vekt_JobHandle& dependency) {
    // A dependency that has run is done: nothing to wait for.
    if (dependency.m_chain && !dependency.m_chain->ran) return dependency;
    std::shared_ptr<Chain> chain;
    for (const std::shared_ptr<Chain>& pooled : *s_pool)
        if (pooled.use_count() == 1) {
            chain = pooled;
            break;
        }
    if (!chain) chain = (*s_pool).emplace_back(std::make_shared<Chain>());
    chain->ran = false;
    chain->error = nullptr;
    (*s_unreleased).push_back(chain);
    return Vekt_JobHandle(std::move(chain));
}

void Vekt_JobHandle::ScheduleBatchedJobs() {
    if ((*s_unreleased).empty()) return;
    std::vector<Chain*>& running = *s_running;
    running.clear();
    for (const std::shared_ptr<Chain>& chain : *s_unreleased) {
        chain->ran = true;
        running.push_back(chain.get());
    }
    (*s_unreleased).clear();
    Chain* const* chains = running.data();
    Jobs::parallelFor(int(running.size()), [chains](int index) { run(*chains[index]); });
    running.clear();
}

void Vekt_JobHandle::Complete() {
    if (!m_chain) return;
    const std::shared_ptr<Chain> chain = std::move(m_chain);
    if (!chain->ran) ScheduleBatchedJobs();
    if (chain->error) std::rethrow_exception(std::exchange(chain->error, nullptr));
}
