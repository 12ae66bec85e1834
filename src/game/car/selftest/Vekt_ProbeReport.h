#pragma once

#include <string>
#include <string_view>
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

/// Writes a report to `prefix` + the local "yyyyMMdd_HHmmss" + ".json" in `folder` of the data folder. It is written
/// beside the old one and moved over it, so that a run killed meanwhile leaves a whole report or none. Returns the
/// path, or nothing when it could not be written, which is logged as the `owner`'s error.
std::string Vekt_WriteProbeReport(std::string_view owner, const std::string& folder, std::string_view prefix,
                                  std::string_view json);
