/*
 * Exercises the Jobs thread pool from the caller's side: bursts through parallelFor, single tasks
 * through run, and serially, which keeps a burst on one thread. One helper collects the ids of the
 * threads that ran a burst. Another adds up the processor time of the other threads from Linux's
 * per-thread statistics, so that idle workers can be shown to sleep.
 */
#include "engine/core/Jobs.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

TEST(JobsTest, EveryIndexRunsOnce) {
    struct Case {
        int count, leastShare;
    };
    // The shapes include an empty burst, a single index, and a burst smaller than one share (5
    // indices in shares of 8).
    for (const Case& shape : {Case{0, 1}, Case{1, 1}, Case{7, 1}, Case{1000, 1}, Case{1000, 64}, Case{5, 8}}) {
        // The counters are atomic so that an index run twice at once still shows as 2.
        std::vector<std::atomic<int>> runs(size_t(shape.count));
        Jobs::parallelFor(
            shape.count, [&](int index) { ++runs[size_t(index)]; }, shape.leastShare);
        for (int index = 0; index < shape.count; ++index)
            EXPECT_EQ(runs[size_t(index)], 1) << index << " of " << shape.count << ", shares of " << shape.leastShare;
    }
}

std::set<std::thread::id> threadsOf(int count, int leastShare) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    Jobs::parallelFor(
        count,
        [&](int) {
            // Sleeping outside the lock lets the waits overlap and gives other threads time to
            // wake and take indices; with an empty body the caller could finish 40 of them alone.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::scoped_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
        },
        leastShare);
    return threads;
}

TEST(JobsTest, ABurstTooSmallToShareRunsOnTheCaller) {
    EXPECT_EQ(threadsOf(6, 8), std::set{std::this_thread::get_id()});
    std::set<std::thread::id> alone;
    // Shares of one would spread these 40 indices, so only serially can hold them on this thread.
    Jobs::serially([&] { alone = threadsOf(40, 1); });
    EXPECT_EQ(alone, std::set{std::this_thread::get_id()});
    EXPECT_GT(threadsOf(40, 1).size(), 1u);
}

TEST(JobsTest, NestedBurstsAndTasksFinish) {
    std::atomic<int> sum = 0;
    const auto nested = [&] {
        // The inner burst is waited for from inside the outer one, so a waiting thread must not
        // block the work it waits for.
        Jobs::parallelFor(16, [&](int outer) { Jobs::parallelFor(16, [&](int inner) { sum += outer * 16 + inner; }); });
    };
    nested();
    std::vector<Task> tasks;
    for (int i = 0; i < 4; ++i) tasks.push_back(Jobs::run(nested));
    for (const Task& task : tasks) task.wait();
    // One direct call and four tasks each add 0 to 255, which is 32640, so the total is 163200.
    EXPECT_EQ(sum, 5 * (255 * 256 / 2));
}

TEST(JobsTest, AThrowingIndexThrowsAtTheCallerAndTheWorkersGoOn) {
    EXPECT_THROW(Jobs::parallelFor(200,
                                   [](int index) {
                                       if (index == 150) throw std::runtime_error("index 150");
                                   }),
                 std::runtime_error);
    std::atomic<int> runs = 0;
    // A full burst after the failed one shows that the exception left no worker dead and no index
    // behind.
    Jobs::parallelFor(200, [&](int) { ++runs; });
    EXPECT_EQ(runs, 200);
    const Task failing = Jobs::run([] { throw std::runtime_error("task"); });
    EXPECT_THROW(failing.wait(), std::runtime_error);
}

#if defined(__linux__)
/// Seconds on a core of every thread of this process but the calling one, to the nanosecond.
std::optional<double> otherThreadsSeconds() {
    // The entries of /proc/self/task are named by kernel thread id, which std::thread::id does not
    // give.
    const std::string self = std::to_string(gettid());
    double seconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0;
        // The first number in schedstat is the time spent on a processor, in nanoseconds.
        if (!(stat >> nanoseconds)) return std::nullopt;
        seconds += nanoseconds * 1e-9;
    }
    return seconds;
}

// A frame's bursts, a few milliseconds apart: workers that spun between them took most of every core.
TEST(JobsTest, WorkersSleepBetweenBursts) {
    const auto work = [](int) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < until) {
        }
    };
    constexpr int kBursts = 50;
    double idle = 0;
    for (int burst = 0; burst < kBursts; ++burst) {
        Jobs::parallelFor(64, work);
        // Measured after the burst has returned, so that its own work stays out of the idle
        // figure.
        const std::optional<double> before = otherThreadsSeconds();
        if (!before) GTEST_SKIP() << "no schedstat here";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        idle += *otherThreadsSeconds() - *before;
    }
    // The limit is the sum over the other threads: one worker spinning through a 2 ms pause would
    // use about twenty times as much.
    EXPECT_LT(idle / kBursts, 0.1e-3);
}
#endif

} // namespace
} // namespace engine
