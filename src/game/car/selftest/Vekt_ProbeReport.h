#pragma once

#include <string>
#include <vector>

/// One named check of a probe's run, as its report lists it.
struct Vekt_ProbeCheckResult {
    std::string name;
    bool pass = false;
    std::string detail;
};

/// A probe's report: the checks in the order they were made.
struct Vekt_ProbeReport {
    bool allPass = true;
    std::vector<Vekt_ProbeCheckResult> checks;
};

/// The report as the probes write it: pretty-printed, "allPass" then "checks".
std::string Vekt_ProbeReportJson(const Vekt_ProbeReport& report);
