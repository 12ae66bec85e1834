#pragma once

#include "engine/Prelude.h"
#include "engine/core/Text.h"

#include <exception>
#include <string>

/// How readouts write their values: the car package speaks English, so its numbers use the English separators.
struct Vekt_FeatureLabText {
    /// The shortest text that reads back as the same float.
    static std::string Number(float value) { return text::number(value, "", text::Culture::English); }
    static std::string Flag(bool value) { return std::string(text::boolean(value)); }
    /// What an accessor's error says, for the log and the rows.
    static std::string MessageOf(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown error";
        }
    }
};
