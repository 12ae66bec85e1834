/*
 * Turns a probe's results into JSON text and writes such text to a file named by the time; the two
 * steps are separate, so the writer takes text from any source.
 */
#include "game/car/selftest/Vekt_ProbeReport.h"

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"

std::string Vekt_ProbeReportJson(const Vekt_ProbeReport& report) {
    Json checks = Json::array();
    for (const Vekt_ProbeCheckResult& each : report.checks) {
        Json item = Json::object();
        item.add("name", each.name);
        item.add("pass", each.pass);
        item.add("detail", each.detail);
        checks.push(std::move(item));
    }
    Json root = Json::object();
    // Copied as it stands, not worked out from the checks: whoever fills the report keeps the two
    // in step.
    root.add("allPass", report.allPass);
    root.add("checks", std::move(checks));
    return root.write(JsonStyle::Pretty);
}

std::string Vekt_WriteProbeReport(std::string_view owner, const std::string& folder, std::string_view prefix,
                                  std::string_view json) {
    const std::string where = Files::dataPath(folder);
    // Written at 14:05:09, the name ends in "_140509.json". Reports with one prefix in the same
    // second share a path.
    const std::string path =
        Files::join(where, std::string(prefix) + DateTime::localNow().format("yyyyMMdd_HHmmss") + ".json");
    Status written = Files::createFolder(where);
    // Skipped when the folder failed, so `written` still holds that first error for the log.
    if (written) written = Files::writeText(path, json);
    if (!written) {
        Log::error("{}: could not write the report {}: {}", owner, path, written.error());
        return {};
    }
    return path;
}
