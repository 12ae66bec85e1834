#include "engine/core/Jobs.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct Task::State {
    ~State() {
        if (exception && !observed) guarded("a worker task", [&] { std::rethrow_exception(exception); });
    }

    std::atomic<bool> done = false, cancelled = false, observed = false;
    std::exception_ptr exception;
};

namespace {

const std::thread::id g_mainThread = std::this_thread::get_id();
thread_local const Task::State* t_currentTask = nullptr;

/// One fewer than the cores, or fewer where `KELSA_WORKERS` asks: the test suite runs fifteen games at once, and the
/// waiting of so many idle workers costs each some 14 % of its CPU. At least two, so that one blocked task cannot hold
/// up a load.
int workerCount() {
    const int spare = tbb::info::default_concurrency() - 1;
    const char* asked = std::getenv("KELSA_WORKERS");
    const std::optional<std::int64_t> wanted = asked ? text::parseInt64(asked) : std::nullopt;
    return std::max<int>(2, wanted && *wanted > 0 ? std::min<std::int64_t>(*wanted, spare) : spare);
}

struct Scheduler {
    const int workers = workerCount();
    tbb::global_control threads{tbb::global_control::max_allowed_parallelism, size_t(workers + 1)};
    tbb::task_arena arena{workers, 0};
    std::mutex mutex;
    std::condition_variable taskEnded;
    std::vector<Task::State*> running;
    std::vector<std::function<void()>> posted;
};

/// Never destroyed: a task stuck in a system call may outlive main().
Scheduler& scheduler() {
    static auto* instance = new Scheduler;
    return *instance;
}

void execute(Task::State& state, std::function<void()>& work) {
    const Task::State* outer = std::exchange(t_currentTask, &state);
    try {
        work();
    } catch (...) {
        state.exception = std::current_exception();
    }
    work = nullptr;
    t_currentTask = outer;

    const std::scoped_lock lock(scheduler().mutex);
    state.done = true;
    std::erase(scheduler().running, &state);
    scheduler().taskEnded.notify_all();
}

} // namespace

bool Task::isDone() const {
    return !m_state || m_state->done;
}

bool Task::failed() const {
    if (!m_state || !m_state->done) return false;
    m_state->observed = true;
    return m_state->exception != nullptr;
}

void Task::wait() const {
    {
        std::unique_lock lock(scheduler().mutex);
        scheduler().taskEnded.wait(lock, [&] { return isDone(); });
    }
    if (failed()) std::rethrow_exception(m_state->exception);
}

void Task::cancel() const {
    if (m_state) m_state->cancelled = true;
}

namespace Jobs {

Task run(std::function<void()> work) {
    auto state = std::make_shared<Task::State>();
    {
        const std::scoped_lock lock(scheduler().mutex);
        scheduler().running.push_back(state.get());
    }
    scheduler().arena.enqueue(
        [state, work = std::make_shared<std::function<void()>>(std::move(work))] { execute(*state, *work); });
    return Task(state);
}

bool cancelled() {
    return t_currentTask && t_currentTask->cancelled;
}

void parallelFor(int count, const std::function<void(int)>& work) {
    // Isolated, so that a thread waiting here does not pick up an unrelated long task.
    tbb::this_task_arena::isolate([&] { tbb::parallel_for(0, count, [&](int index) { work(index); }); });
}

void postToMain(std::function<void()> action) {
    const std::scoped_lock lock(scheduler().mutex);
    scheduler().posted.push_back(std::move(action));
}

bool onMainThread() {
    return std::this_thread::get_id() == g_mainThread;
}

int coreCount() {
    return tbb::info::default_concurrency();
}

static std::vector<std::function<void()>> takePosted() {
    const std::scoped_lock lock(scheduler().mutex);
    return std::exchange(scheduler().posted, {});
}

void runPosted() {
    for (const auto& action : takePosted()) guarded("work posted to the main thread", action);
}

void waitForAll() {
    std::unique_lock lock(scheduler().mutex);
    scheduler().taskEnded.wait(lock, [] { return scheduler().running.empty(); });
}

void abandonAll() {
    {
        const std::scoped_lock lock(scheduler().mutex);
        for (Task::State* state : scheduler().running) state->cancelled = true;
    }
    waitForAll();
    takePosted();
}

} // namespace Jobs
} // namespace engine
