#pragma once
// A sweep drawn as a chart by gnuplot: per row of the sweep, the attack reached, the survival
// time and the score, each as the mean over the seeds with its spread (standard deviation), one
// colour per row, and a title naming the sheet. gnuplot is run without a shell on a script and
// data this program writes into a fresh private folder; the picture is made there and copied to
// where it was asked for, so no name from the command line ever becomes part of a command.

#include <filesystem>
#include <string>
#include <vector>

#include "game/bot/round_table.h"

namespace Sources {

class SweepChart {
public:
    /// True for the kinds of picture it draws: FILE.svg or FILE.png.
    static bool Supports(const std::filesystem::path& path);
    /// Draws `rows` into `path`; `title` names the sheet. False with `error` when gnuplot is
    /// missing or fails, or the picture cannot be written.
    static bool Draw(const std::vector<RoundTable::SweepRow>& rows, const std::string& title, const std::filesystem::path& path,
                     std::string& error);
};

}  // namespace Sources
