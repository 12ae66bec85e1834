#pragma once

#include "engine/Prelude.h"

#include <gtest/gtest.h>

/// Starts each test with no objects, no modules, a virtual clock and an empty profile.
/// An error or exception that is logged, and not claimed with takeLog(), fails the test.
class EngineTest : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    /// Each frame first waits for the worker tasks.
    static void frame(int count = 1, double seconds = kFrame);
    static void run(double seconds);
    /// False if the condition still does not hold after so many seconds.
    static bool runUntil(const std::function<bool()>& condition, double seconds);
    /// Quits and starts from nothing again, on the same profile.
    static void restartEngine();

    /// How many lines logged at that level contain the text. They are forgotten.
    int takeLog(LogLevel level, std::string_view text = {});

private:
    struct Line {
        LogLevel level;
        std::string text;
    };

    std::vector<Line> m_log;
    std::string m_profile;
};

/// Whether two points are within the tolerance of each other.
testing::AssertionResult isNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);
