#include "game/car/damage/deformation/Vekt_JobHandle.h"

#include "engine/Prelude.h"
#include "engine/core/Jobs.h"

struct Vekt_JobHandle::Chain {
    std::vector<std::function<void()>> works;
    Task task;
    bool started = false;

    void start() {
        if (started) return;
        started = true;
        task = Jobs::run([works = std::move(works)] {
            for (const auto& work : works) work();
        });
    }
};

namespace {

Static<std::vector<std::shared_ptr<Vekt_JobHandle::Chain>>> s_unreleased;

std::vector<std::shared_ptr<Vekt_JobHandle::Chain>>& unreleased() {
    return *s_unreleased;
}

} // namespace

Vekt_JobHandle Vekt_JobHandle::Schedule(std::function<void()> work, const Vekt_JobHandle& dependency) {
    if (dependency.m_chain && !dependency.m_chain->started) {
        dependency.m_chain->works.push_back(std::move(work));
        return dependency;
    }
    auto chain = std::make_shared<Chain>();
    if (dependency.m_chain) {
        // Already running: wait for it on the worker, which cannot block a queue of its own.
        chain->works.push_back([before = dependency.m_chain->task] { before.wait(); });
    }
    chain->works.push_back(std::move(work));
    unreleased().push_back(chain);
    return Vekt_JobHandle(chain);
}

void Vekt_JobHandle::ScheduleBatchedJobs() {
    for (const auto& chain : unreleased()) chain->start();
    unreleased().clear();
}

void Vekt_JobHandle::Complete() {
    if (!m_chain) return;
    const std::shared_ptr<Chain> chain = std::move(m_chain);
    chain->start();
    std::erase(unreleased(), chain);
    chain->task.wait();
}
