/*
 * Turns JSON text into Json values and back. For reading, the library's SAX parser feeds a
 * JsonBuilder, which keeps the containers still open on an explicit stack and hands each finished
 * value to the container around it, or to the root when none is open. For writing, a JsonWriter
 * walks the value recursively and appends to one string. Each builder or writer serves a single
 * text: its result is moved out at the end, so takeValue and takeText come last.
 */
#include "engine/core/Json.h"
#include "engine/core/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

/// Builds a value from the parser's events, which come without recursion, so depth is refused before it can hurt.
class JsonBuilder final : public nlohmann::json::json_sax_t {
public:
    Json takeValue() { return std::move(m_root); }
    const std::string& error() const { return m_error; }

    bool null() override { return add(Json()); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    // The name waits in the open object until its value arrives. For {"a":[1]} it stays there
    // while the array is pushed, filled and popped, and only then is the array added as "a".
    bool key(string_t& name) override {
        m_open.back().pendingName = std::move(name);
        return true;
    }

    // Syntax errors arrive here. A refusal by open stops the parser without this call, so the
    // message about depth stays in m_error.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        m_error = text::format("malformed JSON at byte {0}", position);
        return false;
    }

private:
    struct OpenContainer {
        Json value;
        std::string pendingName;
    };

    bool add(Json value) {
        if (m_open.empty())
            m_root = std::move(value);
        else if (OpenContainer& parent = m_open.back(); parent.value.isArray())
            parent.value.push(std::move(value));
        else
            parent.value.add(std::move(parent.pendingName), std::move(value));
        return true;
    }

    bool open(Json container) {
        // The root container opens at size 0, so 128 nested containers pass and the 129th is
        // refused.
        if (m_open.size() >= Json::kMaxDepth) {
            m_error = text::format("JSON nested deeper than {0} levels", Json::kMaxDepth);
            return false;
        }
        m_open.push_back({std::move(container), {}});
        return true;
    }

    bool close() {
        // Moved out before the pop destroys the entry. After the pop, the back of the stack is the
        // parent that add needs.
        Json container = std::move(m_open.back().value);
        m_open.pop_back();
        return add(std::move(container));
    }

    std::vector<OpenContainer> m_open;
    Json m_root;
    std::string m_error;
};

} // namespace

/// Our own writer, since the library would widen 0.1f to 0.10000000149011612 and turn NaN into null.
class JsonWriter {
public:
    explicit JsonWriter(JsonStyle style) : m_pretty(style == JsonStyle::Pretty) {}

    std::string takeText() { return std::move(m_text); }

    void write(const Json& json) {
        // The alternative held picks the writeValue overload; containers come back here for their
        // items through writeContainer.
        std::visit([this](const auto& value) { writeValue(value); }, json.m_value);
    }

private:
    static constexpr std::size_t kIndent = 4;

    void writeValue(std::monostate) { m_text += "null"; }
    void writeValue(bool value) { m_text += value ? "true" : "false"; }
    void writeValue(std::int64_t value) { m_text += std::to_string(value); }
    void writeValue(std::uint64_t value) { m_text += std::to_string(value); }

    template <std::floating_point T> void writeValue(T value) {
        const std::string digits = text::number(value);
        // NaN and the infinities become quoted strings, since digits is a std::string and picks
        // that overload.
        if (!std::isfinite(value)) return writeValue(digits);
        m_text += digits;
        // Digits such as 3 become 3.0, so that the parser reports a float and not an integer.
        if (digits.find_first_of(".E") == std::string::npos) m_text += ".0";
    }

    /// Bytes that are not UTF-8 are replaced, or the text could not be read back.
    void writeValue(const std::string& value) {
        // The arguments ask for a single line, unescaped non-ASCII characters and U+FFFD for
        // invalid bytes, where the default handler would throw.
        m_text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    void writeValue(const std::vector<Json>& items) { writeContainer('[', items, ']'); }
    void writeValue(const std::vector<JsonMember>& members) { writeContainer('{', members, '}'); }

    void write(const JsonMember& member) {
        writeValue(member.name);
        m_text += m_pretty ? ": " : ":";
        write(member.value);
    }

    template <class Element> void writeContainer(char opening, const std::vector<Element>& elements, char closing) {
        m_text += opening;
        ++m_depth;
        for (const Element& element : elements) {
            // Compares addresses, so equal elements are still told apart and only the first goes
            // without a comma.
            if (&element != &elements.front()) m_text += ',';
            startLine();
            write(element);
        }
        --m_depth;
        // Runs after the depth has dropped, so the closing bracket aligns with the line that
        // opened it. An empty container stays [] or {} in pretty style too.
        if (!elements.empty()) startLine();
        m_text += closing;
    }

    void startLine() {
        if (m_pretty) m_text.append(1, '\n').append(m_depth * kIndent, ' ');
    }

    std::string m_text;
    std::size_t m_depth = 0;
    bool m_pretty;
};

Result<Json> Json::parse(std::string_view text) {
    JsonBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) return Failure{builder.error()};
    return builder.takeValue();
}

std::string Json::write(JsonStyle style) const {
    JsonWriter writer(style);
    writer.write(*this);
    return writer.takeText();
}

} // namespace engine
