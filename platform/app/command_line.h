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

    /// The table starts with `--help` (also `-h`), which prints the usage. `about` is the one
    /// line the usage starts with: what the program is.
    explicit CommandLine(std::string program, std::string about = {});

    /// `--name VALUE` (also `--name=VALUE`) when valueName is not empty, else a flag `--name`.
    void Add(std::string name, std::string valueName, std::string help, Handler handler);
    /// `--name VALUE...`: one or more values, up to the next option; the handler hears each.
    void AddList(std::string name, std::string valueName, std::string help, Handler handler);
    /// `--name N` for a whole number in least..most; `set` receives it.
    void AddWholeNumber(std::string name, std::string valueName, std::string help, long long least, long long most,
                        std::function<void(long long)> set);
    /// A flag `--name`; `set` runs when it is given.
    void AddFlag(std::string name, std::string help, std::function<void()> set);
    /// `--name FILE` whose value may not be empty ("needs a file name").
    void AddFileName(std::string name, std::string valueName, std::string help,
                     std::function<void(const std::string&)> set);
    /// `--name X` for a finite number in least..most; `set` receives it.
    void AddNumber(std::string name, std::string valueName, std::string help, double least, double most,
                   std::function<void(double)> set);
    /// `--name S` for seconds, finite, at most `most` and at least `least` (above it when
    /// `leastAllowed` is false); `set` receives them.
    void AddSeconds(std::string name, std::string help, double least, bool leastAllowed, double most,
                    std::function<void(double)> set);
    /// A key the program answers to, listed under the options by --help.
    void AddKey(std::string key, std::string what);
    /// Runs the handlers in the order given. False on an unknown option, a missing value or a
    /// handler's error; `error` then says which.
    [[nodiscard]] bool Parse(int argc, const char* const* argv);
    const std::string& error() const { return _error; }
    /// Parses; on an error prints it and the usage to stderr and gives 2; after --help prints the
    /// usage to stdout and gives 0; empty when the program should go on.
    [[nodiscard]] std::optional<int> ParseOrExitCode(int argc, const char* const* argv);
    bool helpAsked() const { return _help; }
    void PrintUsage(std::ostream& out) const;

    /// Parsers for handlers; false when the text is not entirely a number in range.
    [[nodiscard]] static bool ParseInt(std::string_view text, long long& out);
    [[nodiscard]] static bool ParseFloat(std::string_view text, double& out);

private:
    struct Option {
        std::string name, valueName, help;
        Handler handler;
        bool list = false;
    };
    std::string _program, _about;
    std::vector<Option> _options;
    std::vector<std::pair<std::string, std::string>> _keys;
    std::string _error;
    bool _help = false;
};

}  // namespace platform
