#include "engine/core/Jobs.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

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
thread_local int t_serially = 0;

int cores() {
#if defined(__linux__)
    // The cores this process may run on, which a container or `taskset` can make fewer than the machine's.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

/// One fewer than the cores, or fewer where `KELSA_WORKERS` asks: the test suite runs fifteen games at once. At least
/// two, so that one blocked task cannot hold up a load.
int workerCount() {
    const int spare = cores() - 1;
    const char* asked = std::getenv("KELSA_WORKERS");
    const std::optional<std::int64_t> wanted = asked ? text::parseInt64(asked) : std::nullopt;
    return std::max<int>(2, wanted && *wanted > 0 ? std::min<std::int64_t>(*wanted, spare) : spare);
}

constexpr std::chrono::microseconds kCallerSpin{50};

/// Tells the core that this thread only waits.
void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

/// One parallelFor: its caller and any idle worker take shares of `grain` indices until none is left.
struct Batch {
    const std::function<void(int)>& work;
    const int count, grain;
    std::atomic<int> next = 0;
    /// Workers inside it; changed under the scheduler's mutex.
    std::atomic<int> helpers = 0;
    std::exception_ptr error; ///< The first thrown, under the mutex.

    bool open() const { return next.load(std::memory_order_relaxed) < count; }
};

struct Queued {
    std::shared_ptr<Task::State> state;
    std::function<void()> work;
};

struct Scheduler {
    Scheduler();

    const int workers = workerCount();
    std::mutex mutex;
    /// Idle workers sleep here: a frame's short bursts would otherwise leave every core spinning between them.
    std::condition_variable wake;
    std::condition_variable taskEnded, helpersLeft;
    std::deque<Queued> queued;
    std::vector<Batch*> batches;
    std::vector<Task::State*> running;
    std::vector<std::function<void()>> posted;
    int sleeping = 0;
};

/// Never destroyed: a task stuck in a system call may outlive main().
Scheduler& scheduler() {
    static auto* instance = new Scheduler;
    return *instance;
}

void finish(Batch& batch, std::exception_ptr error) {
    const std::scoped_lock lock(scheduler().mutex);
    if (!batch.error) batch.error = std::move(error);
    // What is left would only be thrown away.
    batch.next = batch.count;
}

void runShares(Batch& batch) {
    for (;;) {
        const int first = batch.next.fetch_add(batch.grain, std::memory_order_relaxed);
        if (first >= batch.count) return;
        try {
            for (int index = first, last = std::min(first + batch.grain, batch.count); index < last; ++index)
                batch.work(index);
        } catch (...) {
            return finish(batch, std::current_exception());
        }
    }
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

void workerLoop(Scheduler& jobs) {
    std::unique_lock lock(jobs.mutex);
    for (;;) {
        // Someone waits on a burst, and a task can wait its turn. The oldest burst first: a newer one inside a share
        // of it has its own caller working on it, while an index of the older one that nobody has taken, a long one
        // such as a part of the town's modelling, waits for a worker.
        const auto batch = std::ranges::find_if(jobs.batches, &Batch::open);
        if (batch != jobs.batches.end()) {
            Batch& joined = **batch;
            ++joined.helpers;
            lock.unlock();
            runShares(joined);
            lock.lock();
            if (--joined.helpers == 0) jobs.helpersLeft.notify_all();
            continue;
        }
        if (!jobs.queued.empty()) {
            Queued next = std::move(jobs.queued.front());
            jobs.queued.pop_front();
            lock.unlock();
            execute(*next.state, next.work);
            next = {};
            lock.lock();
            continue;
        }
        ++jobs.sleeping;
        jobs.wake.wait(lock);
        --jobs.sleeping;
    }
}

Scheduler::Scheduler() {
    for (int index = 0; index < workers; ++index) {
        std::thread thread(workerLoop, std::ref(*this));
#if defined(__linux__)
        pthread_setname_np(thread.native_handle(), "kelsa-worker");
#endif
        thread.detach();
    }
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
    Scheduler& jobs = scheduler();
    {
        const std::scoped_lock lock(jobs.mutex);
        jobs.running.push_back(state.get());
        jobs.queued.push_back({state, std::move(work)});
    }
    jobs.wake.notify_one();
    return Task(state);
}

bool cancelled() {
    return t_currentTask && t_currentTask->cancelled;
}

void parallelFor(int count, const std::function<void(int)>& work, int leastShare) {
    if (count <= 0) return;
    Scheduler& jobs = scheduler();
    // Some four shares a thread even out uneven indices; fewer than `leastShare` are not worth waking a thread for.
    const int threads = jobs.workers + 1;
    const int grain = std::max({1, leastShare, (count + 4 * threads - 1) / (4 * threads)});
    if (t_serially > 0 || count <= grain) {
        for (int index = 0; index < count; ++index) work(index);
        return;
    }
    Batch batch{work, count, grain};
    int woken = 0;
    {
        const std::scoped_lock lock(jobs.mutex);
        jobs.batches.push_back(&batch);
        woken = std::min(jobs.sleeping, (count + grain - 1) / grain - 1);
    }
    for (int i = 0; i < woken; ++i) jobs.wake.notify_one();
    // The caller takes shares too, and waits only for those that helpers hold: no unrelated task runs here.
    runShares(batch);
    std::unique_lock lock(jobs.mutex);
    std::erase(jobs.batches, &batch);
    if (batch.helpers > 0) {
        // What the helpers still hold is a share each, mostly done within microseconds: a caller put to sleep for it
        // wakes later, often on a core whose caches hold nothing of its frame.
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kCallerSpin;
        while (batch.helpers.load() > 0 && std::chrono::steady_clock::now() < until) relax();
        lock.lock();
        jobs.helpersLeft.wait(lock, [&] { return batch.helpers == 0; });
    }
    if (batch.error) std::rethrow_exception(batch.error);
}

void serially(const std::function<void()>& work) {
    ++t_serially;
    const Finally after([] { --t_serially; });
    work();
}

void postToMain(std::function<void()> action) {
    const std::scoped_lock lock(scheduler().mutex);
    scheduler().posted.push_back(std::move(action));
}

bool onMainThread() {
    return std::this_thread::get_id() == g_mainThread;
}

int coreCount() {
    static const int count = cores();
    return count;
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
