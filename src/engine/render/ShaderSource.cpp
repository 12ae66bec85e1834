#include "engine/render/ShaderSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

template <class T> using Choices = std::initializer_list<std::pair<std::string_view, T>>;

/// The words of one pragma. Throws at the first that does not fit.
class Words {
public:
    // A trailing comment is cut off first, so its words are not taken for arguments.
    explicit Words(const std::string& line) : m_stream(line.substr(0, line.find("//"))) {
        // Keeps the decimal point a point, whatever locale the program runs in.
        m_stream.imbue(std::locale::classic());
    }

    // Skips blanks before looking for the end, so trailing spaces do not count as another word.
    bool more() { return !(m_stream >> std::ws).eof(); }
    std::string word() { return next<std::string>("a word"); }
    float number() { return next<float>("a number"); }
    /// Takes the next word if it is that one.
    bool take(std::string_view expected) {
        const auto at = m_stream.tellg();
        std::string next;
        if (m_stream >> next && next == expected) return true;
        // The failed read may have left a flag that makes seekg do nothing, so the flags are
        // cleared first.
        m_stream.clear();
        m_stream.seekg(at);
        return false;
    }

    template <class T> T choice(Choices<T> choices) {
        const std::string chosen = word();
        for (const auto& [name, value] : choices)
            if (name == chosen) return value;
        throw std::invalid_argument("unknown word '" + chosen + "'");
    }

private:
    template <class T> T next(const char* what) {
        T value{};
        // Fails both when the line has run out and when the next word is not of the wanted type.
        if (!(m_stream >> value)) throw std::invalid_argument(std::string("expected ") + what);
        return value;
    }

    std::istringstream m_stream;
};

class Parser {
public:
    explicit Parser(const ShaderSource::Reader& read) : m_read(read) {}

    /// Each file goes in once, however often it is included.
    Status include(const std::string& file) {
        if (std::ranges::find(source.files, file) != source.files.end()) return {};
        const Result<std::string> text = m_read(file);
        if (!text) return Failure{text.error()};
        const size_t fileNumber = source.files.size();
        // Recorded before its lines are read, so a file that includes itself, directly or through
        // others, finds itself listed and stops.
        source.files.push_back(file);

        std::istringstream lines(*text);
        source.code += fmt::format("#line 1 {}\n", fileNumber);
        int lineNumber = 1;
        for (std::string line; std::getline(lines, line); ++lineNumber) {
            try {
                // While translate handles an include, it appends that file's text to the code.
                // What it returns therefore lands after the text.
                source.code += translate(line, lineNumber, fileNumber) + '\n';
            } catch (const std::invalid_argument& error) {
                // Each level of include puts its own place in front, as in "a.glsl:3: b.glsl:8:
                // expected a number".
                return Failure{fmt::format("{}:{}: {}", file, lineNumber, error.what())};
            }
        }
        return {};
    }

    ShaderSource source;

private:
    std::string translate(const std::string& line, int lineNumber, size_t fileNumber) {
        // Seen only at the very start of a line; an indented directive is copied like other code.
        if (line.starts_with("#pragma ")) {
            Words words(line);
            words.word();
            return pragma(words);
        }
        if (!line.starts_with("#include ")) return line;
        const size_t open = line.find('"');
        // With no quote at all, open + 1 wraps round to 0 and this search fails as well, so one
        // check covers both quotes.
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos) throw std::invalid_argument("expected a file name in quotes");
        if (Status status = include(line.substr(open + 1, close - open - 1)); !status)
            throw std::invalid_argument(status.error());
        return fmt::format("#line {} {}", lineNumber + 1, fileNumber);
    }

    /// Gives the code that takes the pragma's place.
    std::string pragma(Words& words) {
        const std::string name = words.word();
        if (name == "property") return declareProperty(words);
        if (name == "keywords") {
            while (words.more()) addKeyword(words.word());
        } else if (name == "feature") {
            // Then a number's threshold, and whether its code only adds.
            ShaderSource::Switch feature{words.word(), words.word()};
            // A word other than "adds" is put back by take and read as the threshold. "0.5 adds"
            // sets both, while "adds" alone leaves the threshold at 0.
            if (words.more() && !(feature.adds = words.take("adds"))) feature.threshold = words.number();
            // Whatever still follows must be "adds"; another word throws.
            if (words.more()) feature.adds = words.choice<bool>({{"adds", true}});
            addSwitch(std::move(feature));
        } else if (name == "pass") {
            const PropertyId pass(words.word());
            source.passes.push_back(pass);
            if (words.more()) {
                // The words after the name are that pass's whole state, from the plain one.
                const RenderState shared = std::exchange(source.state, RenderState());
                while (words.more()) setState(words.word(), words);
                source.passStates.emplace_back(pass, std::exchange(source.state, shared));
            }
        } else if (name == "direct_blend") {
            source.directBlend.emplace().setBlend(blendMode(words));
        } else if (name == "queue") {
            source.queue = static_cast<int>(words.number());
        } else if (name == "lit") {
            source.lit = true;
        } else if (name == "mergeable") {
            source.mergeable = true;
        } else if (name == "depth_first") {
            source.depthFirst = true;
        } else {
            // The rest must be render state; setState throws at a name it does not know.
            setState(name, words);
        }
        // No code takes its place, but the caller's line break keeps the line count right.
        return {};
    }

    static BlendMode blendMode(Words& words) {
        using enum BlendMode;
        return words.choice<BlendMode>({{"off", Opaque},
                                        {"alpha", Alpha},
                                        {"premultiplied", Premultiplied},
                                        {"additive", Additive},
                                        {"multiply", Multiply},
                                        {"min", Minimum}});
    }

    void setState(const std::string& name, Words& words) {
        RenderState& state = source.state;
        if (name == "blend") {
            state.setBlend(blendMode(words));
        } else if (name == "cull") {
            using enum CullMode;
            state.cull = words.choice<CullMode>({{"off", Off}, {"front", Front}, {"back", Back}});
        } else if (name == "depth_write") {
            state.depthWrite = words.choice<bool>({{"on", true}, {"off", false}});
        } else if (name == "depth_test") {
            using enum Comparison;
            state.depthTest = words.choice<Comparison>({{"always", Always},
                                                        {"less", Less},
                                                        {"less_equal", LessEqual},
                                                        {"equal", Equal},
                                                        {"greater", Greater}});
        } else if (name == "depth_bias") {
            state.depthBias = words.number();
        } else {
            throw std::invalid_argument("unknown pragma '" + name + "'");
        }
    }

    std::string declareProperty(Words& words) {
        using Kind = PropertyKind;
        const std::string kindWord = words.word();
        if (kindWord == "volume") {
            // Read as clear while unset; the precision is the language's demand for 3D samplers.
            const std::string name = words.word();
            source.defaults.setTexture(name, nullptr);
            return "uniform highp sampler3D " + name + ";";
        }
        Kind kind = Kind::Float;
        if (kindWord == "vector")
            kind = Kind::Vector;
        else if (kindWord == "color")
            kind = Kind::Color;
        else if (kindWord == "texture")
            kind = Kind::Texture;
        else if (kindWord != "float")
            throw std::invalid_argument("unknown word '" + kindWord + "'");
        const std::string name = words.word();
        if (kind == Kind::Float) {
            // The default is required: a float without a number throws.
            source.defaults.setFloat(name, words.number());
            return "uniform float " + name + ";";
        }
        if (kind == Kind::Texture) {
            using enum BlankTexture;
            source.defaults.setTexture(name, nullptr);
            source.blanks.emplace_back(
                name, words.choice<BlankTexture>(
                          {{"white", White}, {"black", Black}, {"grey", Grey}, {"clear", Clear}, {"normal", Normal}}));
            return "uniform sampler2D " + name + ";";
        }
        // Braces read the four numbers from left to right, an order that the arguments of a plain
        // call would not promise.
        const Vec4 value{words.number(), words.number(), words.number(), words.number()};
        // Both kinds are a vec4 in the shader; only the way the default is stored differs.
        if (kind == Kind::Color)
            source.defaults.setColor(name, Color(value.x, value.y, value.z, value.w));
        else
            source.defaults.setVector(name, value);
        return "uniform vec4 " + name + ";";
    }

    // The keyword's name serves as both the macro and the property.
    void addKeyword(const std::string& keyword) { addSwitch({keyword, keyword, true, 0}); }

    void addSwitch(ShaderSource::Switch added) {
        // The limit is for the file and its includes together: with 32 in, the next one fails the
        // parse.
        if (source.switches.size() == ShaderSource::kMostSwitches)
            throw std::invalid_argument("too many keywords and features");
        source.switches.push_back(std::move(added));
    }

    // Borrowed from the caller of parse, so a parser must not outlive that call.
    const ShaderSource::Reader& m_read;
};

} // namespace

Result<ShaderSource> ShaderSource::parse(const std::string& file, const Reader& read) {
    Parser parser(read);
    if (Status status = parser.include(file); !status) return Failure{status.error()};
    // The move is spelled out because a member of a local is not moved by itself.
    return std::move(parser.source);
}

const RenderState* ShaderSource::passState(PropertyId pass) const {
    for (const auto& [id, state] : passStates)
        if (id == pass) return &state;
    return nullptr;
}

int ShaderSource::passIndex(PropertyId pass) const {
    // With passes A and B declared, A gives 1 and B gives 2.
    const auto found = std::ranges::find(passes, pass);
    return found == passes.end() ? 0 : static_cast<int>(found - passes.begin()) + 1;
}

} // namespace engine
