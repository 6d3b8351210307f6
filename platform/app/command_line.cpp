/*
 * Parses program options through a table of handlers. The Add functions wrap a typed setter in a
 * handler that checks the text first; Parse finds the option, works out its value and runs the
 * handler at once. A handler returns an empty string to accept, or the problem, which Parse puts
 * after the option's name in _error. Since setters run during parsing, options before a faulty one
 * have already taken effect when Parse returns false.
 */
#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <iostream>
#include <limits>
#include <sstream>

namespace platform {

CommandLine::CommandLine(std::string program, std::string about) : _program(std::move(program)), _about(std::move(about)) {
    // An empty value name makes this a flag. The handler holds `this`, so it sets the flag of the
    // very object it was registered on.
    Add("help", "", "show this text", [this](const std::string&) {
        _help = true;
        return std::string();
    });
}

// Empty means carry on; a number is the exit code to end with. Errors are tested before help, so
// "--help --bogus" prints the error and gives 2. Requested help goes to standard output, help
// after an error to standard error.
std::optional<int> CommandLine::ParseOrExitCode(int argc, const char* const* argv) {
    if (!Parse(argc, argv)) {
        std::cerr << _program << ": " << _error << "\n";
        PrintUsage(std::cerr);
        return 2;
    }
    if (_help) {
        PrintUsage(std::cout);
        return 0;
    }
    return std::nullopt;
}

void CommandLine::Add(std::string name, std::string valueName, std::string help, Handler handler) {
    _options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(handler)});
}

// The final true marks a list: its handler runs once for each value, not once for the option.
void CommandLine::AddList(std::string name, std::string valueName, std::string help, Handler handler) {
    _options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(handler), true});
}

void CommandLine::AddWholeNumber(std::string name, std::string valueName, std::string help, long long least,
                                 long long most, std::function<void(long long)> set) {
    // Both limits are allowed values. With 1 to 8, "9" is answered by "needs a whole number, 1 to
    // 8"; the largest long long as upper limit stands for no limit and reads "1 or more".
    Add(std::move(name), std::move(valueName), std::move(help), [least, most, set = std::move(set)](const std::string& v) {
        long long n = 0;
        if (!ParseInt(v, n) || n < least || n > most)
            return "needs a whole number, " + std::to_string(least) +
                   (most == std::numeric_limits<long long>::max() ? " or more" : " to " + std::to_string(most));
        set(n);
        return std::string();
    });
}

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> set) {
    Add(std::move(name), "", std::move(help), [set = std::move(set)](const std::string&) {
        set();
        return std::string();
    });
}

void CommandLine::AddFileName(std::string name, std::string valueName, std::string help,
                              std::function<void(const std::string&)> set) {
    Add(std::move(name), std::move(valueName), std::move(help), [set = std::move(set)](const std::string& v) {
        // "--name=" reaches the handler with an empty value, so emptiness has to be tested here.
        if (v.empty()) return std::string("needs a file name");
        set(v);
        return std::string();
    });
}

void CommandLine::AddNumber(std::string name, std::string valueName, std::string help, double least, double most,
                            std::function<void(double)> set) {
    // The limits are captured by copy because the handler runs long after this call has returned.
    Add(std::move(name), std::move(valueName), std::move(help), [=, set = std::move(set)](const std::string& v) {
        double x = 0;
        if (!ParseFloat(v, x) || x < least || x > most) {
            std::ostringstream range;
            range << "needs a number from " << least << " to " << most;
            return range.str();
        }
        set(x);
        return std::string();
    });
}

void CommandLine::AddSeconds(std::string name, std::string help, double least, bool leastAllowed, double most,
                             std::function<void(double)> set) {
    Add(std::move(name), "S", std::move(help), [=, set = std::move(set)](const std::string& v) {
        double s = 0;
        // With least 0 and leastAllowed false, "0" is refused with "needs seconds above 0", while
        // 0.001 passes.
        if (!ParseFloat(v, s) || s < least || (!leastAllowed && s == least) || s > most) {
            std::ostringstream range;
            range << "needs seconds " << (leastAllowed ? "from " : "above ") << least;
            // An infinite upper limit means none, so the message leaves it out.
            if (std::isfinite(most)) range << ", at most " << most;
            return range.str();
        }
        set(s);
        return std::string();
    });
}

void CommandLine::AddKey(std::string key, std::string what) { _keys.emplace_back(std::move(key), std::move(what)); }

bool CommandLine::Parse(int argc, const char* const* argv) {
    _error.clear();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h") arg = "--help";
        std::string value;
        bool inlineValue = false;
        // Only the first "=" splits, so "--set=a=b" gives the value "a=b". Arguments without the
        // leading "--" are left whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = nullptr;
        // The search does not stop at a match, so of two options with the same name the one added
        // last is used.
        for (const auto& o : _options)
            if ("--" + o.name == arg) option = &o;
        if (!option) {
            _error = "unknown option '" + arg + "'";
            return false;
        }
        // Takes values up to the next argument that begins with "--"; a single dash does not end
        // the list, so "-3" is a value. The form "--name=value" skips this branch and passes just
        // that one value.
        if (option->list && !inlineValue) {
            const int first = i + 1;
            for (; i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0; ++i)
                if (std::string problem = option->handler(argv[i + 1]); !problem.empty()) {
                    _error = arg + ": " + problem;
                    return false;
                }
            // i has not moved, so no value followed. For "--in a b" at i = 1, first is 2 and i
            // ends at 3, and 4 differs from 2.
            if (i + 1 == first) {
                _error = "option '" + arg + "' needs a value (" + option->valueName + ")";
                return false;
            }
            continue;
        }
        if (!option->valueName.empty() && !inlineValue) {
            if (i + 1 >= argc) {
                _error = "option '" + arg + "' needs a value (" + option->valueName + ")";
                return false;
            }
            // The next argument is taken as it stands, leading dashes included, which lets a
            // negative number through.
            value = argv[++i];
        } else if (option->valueName.empty() && inlineValue) {
            _error = "option '" + arg + "' takes no value";
            return false;
        }
        if (std::string problem = option->handler(value); !problem.empty()) {
            _error = arg + ": " + problem;
            return false;
        }
    }
    return true;
}

void CommandLine::PrintUsage(std::ostream& out) const {
    if (!_about.empty()) out << _program << ": " << _about << "\n";
    out << "usage: " << _program << " [options]\n";
    for (const auto& o : _options) {
        std::string left = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        if (o.name == "help") left = "  -h, --help";
        // Pads to 28 columns so that the help texts line up; a longer left side is kept whole and
        // pushes its own text right.
        if (left.size() < 28) left.resize(28, ' ');
        out << left << " " << o.help << "\n";
    }
    if (_keys.empty()) return;
    out << "keys:\n";
    for (const auto& [key, what] : _keys) {
        std::string left = "  " + key;
        if (left.size() < 28) left.resize(28, ' ');
        out << left << " " << what << "\n";
    }
}

// The whole text must be a number: "12abc" stops early and fails, as do a leading space, a "+" and
// a value too large for long long. `out` may have been written even then (12 here), so use it only
// after true.
bool CommandLine::ParseInt(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool CommandLine::ParseFloat(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan". The finite test refuses them, and the range checks
    // need that, because a NaN compares false with both limits and would pass.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

}  // namespace platform
