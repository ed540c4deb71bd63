// The call trace: when a test or a maintainer hands one to the application,
// each registration call of a world definition, the registration state set
// before each definition and the preference load are recorded in call order
// as one line each, "Name(arg, arg, ...) -> result". The application holds a
// pointer only, null by default, so a run without a trace pays one test per
// call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

class aTrace {
public:
    // name(args...) -> result
    template <typename R, typename... A>
    void Record(const char* name, const R& result, const A&... args) {
        std::string line(name);
        line += '(';
        [[maybe_unused]] bool first = true;
        (Append(line, args, first), ...);
        line += ") -> ";
        bool none = true;
        Append(line, result, none);
        lines_.push_back(std::move(line));
    }
    // name(args...), for a call without a result.
    template <typename... A>
    void Call(const char* name, const A&... args) {
        std::string line(name);
        line += '(';
        [[maybe_unused]] bool first = true;
        (Append(line, args, first), ...);
        line += ')';
        lines_.push_back(std::move(line));
    }
    // A line as given.
    void Note(std::string line) { lines_.push_back(std::move(line)); }

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    template <typename T>
    static void Append(std::string& line, const T& value, bool& first) {
        if (!first) line += ", ";
        first = false;
        if constexpr (std::is_same_v<T, bool>) {
            line += value ? "1" : "0";
        } else if constexpr (std::is_same_v<T, char>) {
            line += '\'';
            line += value;
            line += '\'';
        } else if constexpr (std::is_floating_point_v<T>) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
            line += text;
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            line += std::to_string(static_cast<long long>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            line += '"';
            line += value;
            line += '"';
        } else {
            // texts: quoted, a null as null
            const char* text = value;
            if (!text) {
                line += "null";
                return;
            }
            line += '"';
            line += text;
            line += '"';
        }
    }

    std::vector<std::string> lines_;
};
