#include "game/car/selftest/Vekt_ProbeReport.h"

#include "engine/Prelude.h"
#include "engine/core/Json.h"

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
    root.add("allPass", report.allPass);
    root.add("checks", std::move(checks));
    return root.write(JsonStyle::Pretty);
}
