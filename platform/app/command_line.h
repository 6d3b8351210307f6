#pragma once
// A small table of command-line options shared by the programs; each layer adds its own.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandLine {
public:
    /// Receives the option's value (empty for a flag); returns an error text, empty when fine.
    using Handler = std::function<std::string(const std::string& value)>;

    /// The table starts with `--help`, which prints the usage.
    explicit CommandLine(std::string program);

    /// `--name VALUE` (also `--name=VALUE`) when valueName is not empty, else a flag `--name`.
    void Add(std::string name, std::string valueName, std::string help, Handler handler);
    /// Runs the handlers in the order given. False on an unknown option, a missing value or a
    /// handler's error; `error` then says which.
    bool Parse(int argc, const char* const* argv);
    const std::string& error() const { return _error; }
    /// Parses; on an error prints it and the usage to stderr and gives 2; after --help prints the
    /// usage to stdout and gives 0; empty when the program should go on.
    std::optional<int> ParseOrExitCode(int argc, const char* const* argv);
    bool helpAsked() const { return _help; }
    void PrintUsage(std::ostream& out) const;

    /// Parsers for handlers; false when the text is not entirely a number in range.
    static bool ParseInt(std::string_view text, long long& out);
    static bool ParseFloat(std::string_view text, double& out);

private:
    struct Option {
        std::string name, valueName, help;
        Handler handler;
    };
    std::string _program;
    std::vector<Option> _options;
    std::string _error;
    bool _help = false;
};

}  // namespace platform
