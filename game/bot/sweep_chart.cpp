/*
 * Draws the summaries of a sweep by writing a data file and a gnuplot script into a temporary
 * folder, running gnuplot there and copying the picture to the requested path. Draw leads the
 * work: it checks the extension, makes the Scratch folder, writes both inputs, calls RunGnuplot
 * and reads the picture back before the folder goes away. The order matters, as each step uses
 * files left by the one before. Each failure ends the call with false and a text in `error`.
 */
#include "game/bot/sweep_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/app/child_process.h"
#include "platform/io/atomic_file.h"
#include "platform/io/file_text.h"

namespace Sources {
namespace {

// A chart of a few dozen sets is some tens of kilobytes.
constexpr platform::FileCap kPictureCap{64u << 20, "a chart"};

// gnuplot reads its script as commands: only plain characters of a label or title reach it.
std::string Plain(const std::string& text) {
    // Replaces byte for byte, so a'b becomes a_b and a letter outside ASCII turns into several
    // underscores. Quotes and line breaks are replaced too, which matters because the results are
    // placed inside quoted strings in the data and the script.
    std::string out;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '=' ||
                           c == '.' || c == '_' || c == '-' || c == '/' || c == ',' || c == ':';
        out += plain ? c : '_';
    }
    return out;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A private folder, removed with everything in it when the chart is done.
class Scratch {
public:
    Scratch() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string that is
        // its own copy. On failure it returns null and _path stays empty, which Draw tests for.
        std::string pattern = (std::filesystem::temp_directory_path() / "axe-chart-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) _path = made;
    }
    ~Scratch() {
        // The overload with an error code does not throw on a file system error, as an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    // Two copies would own one folder, and the first to go would delete it under the other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// gnuplot on the script, its own output to its own log; true when it ran and exited 0.
// Run in the folder, so the script names its files without any path.
bool RunGnuplot(const std::filesystem::path& folder, const std::filesystem::path& log, std::string& error) {
    std::string why;
    const std::optional<pid_t> pid = platform::ChildProcess::Start({{"gnuplot", "sweep.gp"}, folder, log}, why);
    if (!pid) {
        error = "gnuplot: " + why + "; scripts/install-deps installs it";
        return false;
    }
    // Waiting comes before the log is opened, so the text read below is what gnuplot had written
    // by its exit.
    if (platform::ChildProcess::Wait(*pid) == 0) return true;
    std::ifstream in(log);
    std::stringstream said;
    said << in.rdbuf();
    error = "gnuplot failed" + (said.str().empty() ? std::string() : ": " + said.str());
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return false;
}

}  // namespace

bool SweepChart::Supports(const std::filesystem::path& path) {
    const std::string ext = Lower(path.extension().string());
    return ext == ".svg" || ext == ".png";
}

bool SweepChart::Draw(const std::vector<RoundTable::SweepRow>& rows, const std::string& title, const std::filesystem::path& path,
                      std::string& error) {
    // Tested before any folder or process is made. It also lets the next choice be a plain
    // either-or: what is not .svg must be .png.
    if (!Supports(path)) {
        error = "draws FILE.svg or FILE.png";
        return false;
    }
    const bool svg = Lower(path.extension().string()) == ".svg";
    // Lives until Draw returns, by whichever path, so the picture has to be read out before then.
    Scratch scratch;
    if (scratch.path().empty()) {
        error = "no private folder for the chart's work";
        return false;
    }
    const std::filesystem::path data = scratch.path() / "sweep.dat", script = scratch.path() / "sweep.gp",
                                picture = scratch.path() / (svg ? "chart.svg" : "chart.png");
    // The largest round count among the rows, used only in the chart's title.
    std::size_t seeds = 0;
    {
        // The enclosing block closes the stream at its end, which flushes the data before gnuplot
        // opens the file.
        std::ofstream out(data);
        out << "# row label attack attack_sd seconds seconds_sd score score_sd\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            seeds = std::max(seeds, rows[i].rounds.size());
            const RoundTable::SetSummary s = RoundTable::Summarize(rows[i]);
            // The script picks these columns by position: 1 is the row, 2 the label, 3 and 4
            // attack, 5 and 6 seconds, 7 and 8 score. A new column in the middle would shift the
            // numbers in `panels`.
            out << i + 1 << " \"" << Plain(rows[i].label) << "\" " << s.attackMean << " " << s.attackSpread << " " << s.secondsMean << " "
                << s.secondsSpread << " " << s.scoreMean << " " << s.scoreSpread << "\n";
        }
        if (!out) {
            error = "the chart's data could not be written";
            return false;
        }
    }
    {
        std::ofstream out(script);
        out << (svg ? "set terminal svg size 900,1100 dynamic font 'DejaVu Sans,13' background rgb 'white'\n"
                    : "set terminal pngcairo size 900,1100 font 'DejaVu Sans,11' background rgb 'white'\n");
        out << "set output '" << picture.filename().string() << "'\n";
        out << "set datafile separator whitespace\n";
        out << "set style fill solid 0.65 border -1\nset boxwidth 0.6\nset grid ytics\nset key off\n";
        // The upper end is the row count with .6 put behind it as text: 3 rows give [0.4:3.6].
        // Boxes 0.6 wide centred on 1 and 3 span 0.7 to 3.3, so they fit inside.
        out << "set xrange [0.4:" << rows.size() << ".6]\nset yrange [0:*]\nset xtics rotate by -15 left\n";
        out << "set xlabel 'balance set (a row of the sheet)'\n";
        out << "set multiplot layout 3,1 title 'Sweep of " << Plain(title) << ": mean over " << seeds
            << " seeds per set, bars one standard deviation' font ',15'\n";
        // Per panel: the column of the mean, the column of its spread, and the caption.
        const char* panels[3][3] = {{"3", "4", "attack reached"}, {"5", "6", "survival time (s of game time)"}, {"7", "8", "score (robots killed)"}};
        for (const auto& p : panels) {
            out << "set ylabel '" << p[2] << "'\nset title '" << p[2] << "'\n";
            // The fourth value of the boxes is the row number again, read by "lc variable" as the
            // colour. The empty file name in the second half makes gnuplot reuse the same data for
            // the error bars.
            out << "plot '" << data.filename().string() << "' using 1:" << p[0] << ":(0.6):1:xtic(2) with boxes lc variable, '' using 1:" << p[0]
                << ":" << p[1] << " with yerrorbars lc rgb 'black' pt 7 ps 0.6 lw 1.5\n";
        }
        // An empty "set output" closes the picture file, so its last bytes are written.
        out << "unset multiplot\nset output\n";
        if (!out) {
            error = "the chart's script could not be written";
            return false;
        }
    }
    if (!RunGnuplot(scratch.path(), scratch.path() / "gnuplot.log", error)) return false;
    // Written as the programs write every file the user names: whole, and only over a plain file.
    std::string drawn;
    if (platform::FileText::Read(picture, kPictureCap, drawn, error) != platform::FileText::Result::Read) {
        error = "gnuplot's picture: " + error;
        return false;
    }
    platform::AtomicFile::Options options;
    options.createFolders = false;
    options.mode = 0666;
    if (!platform::AtomicFile::Write(path.string(), drawn, &error, options)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace Sources
