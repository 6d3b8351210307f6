/*
 * Stores the bot's command-line options, checks that they fit together, and plays, sweeps, merges
 * or replays as they ask. AddOptions must have its values filled in by the parser before Run,
 * which refuses bad combinations and then hands over to one Run method. Rounds that need no shared
 * state go through RoundJobs, each as a PlayOneRound call whose seed depends on its number alone,
 * and the results are gathered afterwards. RunSweep and RunMerge meet in Tabulate, so a sweep
 * played in shards is tabulated by the same code as one played whole. Results go to `out`, while
 * progress and errors go to `err`.
 */
#include "game/bot/bot_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/bot/balance_sheet.h"
#include "game/bot/bot_run.h"
#include "game/bot/round_jobs.h"
#include "game/bot/round_table.h"
#include "game/bot/sweep_chart.h"
#include "game/bot/sweep_records.h"
#include "platform/app/command_line.h"
#include "platform/app/debug.h"
#include "platform/app/resident_memory.h"
#include "platform/io/writable_path.h"

namespace Sources {
namespace {

// `last` is the line before, so the factor of the stretch since then shows beside the whole run's.
void ProgressLine(std::ostream& err, const BotRun::Progress& p, BotRun::Progress& last) {
    char buf[200];
    // Both factors fall back to 0 while no real time has passed. If the last line stood at 600
    // game seconds after 2 real ones and this one stands at 1200 after 5, the whole run shows 240x
    // and the recent stretch (1200 - 600) / (5 - 2) = 200x.
    const double factor = p.realSeconds > 0 ? p.gameSeconds / p.realSeconds : 0;
    const double real = p.realSeconds - last.realSeconds;
    const double recent = real > 0 ? (p.gameSeconds - last.gameSeconds) / real : 0;
    std::snprintf(buf, sizeof buf, "bot: %d/%d rounds, %.0f s game time, %.0fx real time (%.0fx lately), %d robots, %ld MB resident",
                  p.roundsDone, p.rounds, p.gameSeconds, factor, recent, p.robots, platform::ResidentMemory::CurrentKb() / 1024);
    err << buf << "\n";
    // Becomes the base for the next line's recent factor, so the caller has to keep one `last` for
    // the whole run.
    last = p;
}

void Summary(std::ostream& err, const BotRun::Outcome& o) {
    char buf[200];
    // Rounds may have been played in child processes, so the peak is the larger of this process's
    // and the children's figure, not their sum.
    std::snprintf(buf, sizeof buf, "bot: %lld frames, %.1f s game time in %.2f s: %.0fx real time, peak %ld MB resident", o.frames, o.gameSeconds,
                  o.realSeconds, o.realSeconds > 0 ? o.gameSeconds / o.realSeconds : 0, std::max(platform::ResidentMemory::PeakKb(), platform::ResidentMemory::PeakOfChildrenKb()) / 1024);
    err << buf << "\n";
}

bool LoadSheet(const std::string& path, std::optional<BalanceSheet>& sheet, std::ostream& err) {
    std::string text, error;
    BalanceSheet parsed;
    // Parse runs only if the read succeeded, and either one leaves its reason in `error`.
    if (!BalanceSheet::ReadFile(path, text, error) || !BalanceSheet::Parse(text, path, parsed, error)) {
        err << "axe-defence-sim: --config: " << error << "\n";
        return false;
    }
    err << "bot: " << path << " holds " << parsed.Summary() << " over any published sheet for this run\n";
    // Set only on success, so a failed load leaves the caller's sheet as it was.
    sheet = std::move(parsed);
    return true;
}

// A steady clock, so a change of the system's time during a run cannot bend the speed factors.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Round `round` (from 0) of a run played from a fresh start with the run's seed plus its number,
// so it comes out the same in whichever process and in whatever order it is played.
RoundJobs::Result PlayOneRound(BotRun::Options options, int round) {
    // `options` is this call's own copy, so these changes do not reach the other rounds made from
    // the same base.
    options.rounds = 1;
    // With seed 7, rounds 0, 1 and 2 play with 7, 8 and 9. The sum is unsigned and simply wraps at
    // the top of the range.
    options.seed += static_cast<std::uint32_t>(round);
    // Whoever collects the results reports progress, as each round's result comes in.
    options.progress = nullptr;
    const BotRun::Outcome outcome = BotRun::Play(options);
    RoundJobs::Result r;
    r.frames = outcome.frames;
    r.gameSeconds = outcome.gameSeconds;
    r.error = outcome.error;
    // A run that gives neither an error nor a round is made an error here, so callers may use
    // `round` whenever `error` is empty.
    if (r.error.empty() && outcome.rounds.empty()) r.error = "round " + std::to_string(round + 1) + " was not played";
    if (!outcome.rounds.empty()) r.round = outcome.rounds.front();
    return r;
}

}  // namespace

void BotCommand::AddSkillOption(platform::CommandLine& cl, float& skill) {
    cl.AddNumber("skill", "S", "the bot's skill from 0 (slow, wild aim) to 1 (quick, sure aim); default 0.8", 0, 1,
                 [&skill](double s) { skill = static_cast<float>(s); });
}

// The handlers store into this object through `this`, so it must stay in place until the command
// line has been parsed. A handler returns empty text to accept a value and the complaint
// otherwise. Only single values are judged here; Run checks combinations, since options may come
// in any order.
void BotCommand::AddOptions(platform::CommandLine& cl) {
    cl.Add("bot", "", "let the bot play rounds from the start and print what they came to", [this](const std::string&) {
        _bot = true;
        return std::string();
    });
    // The upper bound fits an int, so the narrowing cast loses nothing.
    cl.AddWholeNumber("rounds", "K", "rounds the bot plays (default 1)", 1, 100000, [this](long long n) { _rounds = static_cast<int>(n); });
    AddSkillOption(cl, _skill);
    cl.Add("config", "FILE.csv", "balance values over the shipped ones, held over any published sheet the run loads: a header row, then Key,Value rows", [this](const std::string& v) {
        if (v.empty()) return std::string("needs a file name");
        _config = v;
        return std::string();
    });
    cl.Add("json", "", "print the bot's rounds (or the sweep) as JSON lines", [this](const std::string&) {
        _json = true;
        return std::string();
    });
    cl.Add("sweep", "FILE.csv", "play --rounds with every row of balance values (a header row of keys) and tabulate them",
           [this](const std::string& v) {
               if (v.empty()) return std::string("needs a file name");
               _sweep = v;
               return std::string();
           });
    cl.AddWholeNumber("jobs", "N", "rounds played at once, each in a process of its own with its own seed (default: one per core)", 1, 4096,
                      [this](long long n) { _jobs = static_cast<int>(n); });
    cl.AddSeconds("round-seconds", "end a bot round still going after this much game time (default: no end)", 0, false, 1e7,
                  [this](double s) { _roundSeconds = s; });
    cl.Add("record", "FILE", "keep the bot's run as a replay: seed, balance values, every frame's step and input", [this](const std::string& v) {
        if (v.empty()) return std::string("needs a file name");
        _record = v;
        return std::string();
    });
    cl.Add("replay", "FILE", "play a replay back and check that it ends in the recorded state", [this](const std::string& v) {
        if (v.empty()) return std::string("needs a file name");
        _replay = v;
        return std::string();
    });
    cl.Add("chart", "FILE.svg|png", "draw the sweep (or the merged one) with gnuplot: attack, survival time and score per set", [this](const std::string& v) {
        // The file type is settled by the name now, before any round is played for the chart.
        if (!SweepChart::Supports(v)) return std::string("needs a file name ending in .svg or .png");
        _chart = v;
        return std::string();
    });
    cl.Add("shard", "K/N", "play only share K of N of the sweep's rounds and print them as JSON lines, for --merge", [this](const std::string& v) {
        const std::size_t slash = v.find('/');
        long long k = 0, n = 0;
        // "2/4" gives k = 2 and n = 4, while "0/4", "5/4" and "2" are refused. The missing slash
        // is tested first, because the substr calls below rely on a real position. The bound on n
        // keeps both casts to int exact.
        if (slash == std::string::npos || !platform::CommandLine::ParseInt(v.substr(0, slash), k) ||
            !platform::CommandLine::ParseInt(v.substr(slash + 1), n) || n < 1 || n > 100000 || k < 1 || k > n)
            return std::string("needs K/N with 1 <= K <= N, as 2/4");
        _shard = static_cast<int>(k);
        _shards = static_cast<int>(n);
        return std::string();
    });
    cl.AddList("merge", "FILES...", "put the JSON lines of a sweep's shards together and print the table (and --chart) of the whole sweep",
               [this](const std::string& v) {
                   if (v.empty()) return std::string("needs file names");
                   // Called with one file name at a time, so the names gather in the order given.
                   _merge.push_back(v);
                   return std::string();
               });
}

int BotCommand::Run(const Context& context, std::ostream& out, std::ostream& err) const {
    // The table alone on the output, for a designer's pipe; the game's log lines go with the errors.
    platform::Debug::SetConsoleEnabled(false);
    // The sink keeps a reference to `err` and is not taken out again here, so the stream has to
    // outlive any later logging.
    platform::Debug::AddSink([&err](const platform::LogEntry& e) {
        const char* tag = e.channel == platform::LogChannel::Info ? "" : e.channel == platform::LogChannel::Warning ? "[warning] " : "[error] ";
        err << tag << e.text << "\n";
    });
    // Counts the modes asked for. None at all passes too and ends up in RunRounds below.
    if ((_bot ? 1 : 0) + (_sweep ? 1 : 0) + (_replay ? 1 : 0) + (_merge.empty() ? 0 : 1) > 1) {
        err << "axe-defence-sim: give one of --bot, --sweep, --replay and --merge\n";
        return 2;
    }
    // Shares count from 1, so a nonzero _shard means that --shard was given.
    if (_shard && !_sweep) {
        err << "axe-defence-sim: --shard goes with --sweep\n";
        return 2;
    }
    // A shard holds only part of the rounds and prints lines rather than a table, so there is
    // nothing whole to chart yet.
    if (_chart && (_shard || (!_sweep && _merge.empty()))) {
        err << "axe-defence-sim: --chart goes with --sweep or --merge (a shard's lines are charted once merged)\n";
        return 2;
    }
    if (_record && !_bot) {
        err << "axe-defence-sim: --record goes with --bot\n";
        return 2;
    }
    if (context.audioTap && !_bot) {
        err << "axe-defence-sim: --audio-out goes with --bot, not with a sweep, a merge or a replay\n";
        return 2;
    }
    // Before the run: a recording or a chart that could not be written would cost the whole run.
    for (const auto& [option, file] : {std::pair{"--record", &_record}, std::pair{"--chart", &_chart}}) {
        // The pair holds a pointer to the optional: the first star reaches the optional, the
        // second its file name. An option that was not given is passed over.
        if (!*file) continue;
        if (const std::string why = platform::WritablePath::FileProblem(**file); !why.empty()) {
            err << "axe-defence-sim: " << option << ": " << **file << ": " << why << "\n";
            return 2;
        }
    }
    // The check above left at most one mode set, so the order of these lines does not matter.
    // Plain rounds are what remains.
    if (_replay) return RunReplay(context, out, err);
    if (!_merge.empty()) return RunMerge(out, err);
    if (_sweep) return RunSweep(context, out, err);
    return RunRounds(context, out, err);
}

int BotCommand::RunRounds(const Context& context, std::ostream& out, std::ostream& err) const {
    BotRun::Options options;
    // The sheet is read and checked before the first round, so a bad one costs no playing time and
    // counts as bad input.
    if (_config && !LoadSheet(*_config, options.config, err)) return 2;
    options.rounds = _rounds;
    options.seed = context.seed;
    options.skill = _skill;
    options.dt = context.dt;
    options.dataDir = context.dataDir;
    options.startAttack = context.startAttack;
    options.roundSeconds = _roundSeconds;
    options.audioTap = context.audioTap;
    options.record = _record.has_value();
    // Rounds apart, unless they must share one player: a recording of the whole run, or a data
    // folder whose saves carry from round to round.
    if (_rounds > 1 && !_record && context.dataDir.empty()) return RunRoundsApart(options, out, err);
    // The progress callback holds `last` by reference; it lives in this function's frame and so
    // outlasts the Play call below.
    BotRun::Progress last;
    options.progress = [&err, &last](const BotRun::Progress& p) { ProgressLine(err, p, last); };
    const BotRun::Outcome outcome = BotRun::Play(options);
    if (!outcome.error.empty()) {
        err << "axe-defence-sim: " << outcome.error << "\n";
        return 1;
    }
    if (_json)
        RoundTable::PrintJson(out, outcome.rounds);
    else
        RoundTable::Print(out, outcome.rounds);
    Summary(err, outcome);
    // The table is already printed by now, so a failed save loses the replay but not the results,
    // though the exit code is still 1.
    if (_record) {
        std::string error;
        if (!outcome.replay.Save(*_record, error)) {
            err << "axe-defence-sim: --record: " << error << "\n";
            return 1;
        }
        err << "bot: replay of " << outcome.frames << " frames written to " << *_record << "\n";
    }
    return 0;
}

// Zero, the default, leaves the number to RoundJobs; a number from --jobs wins.
int BotCommand::Jobs() const { return _jobs > 0 ? _jobs : RoundJobs::DefaultJobs(); }

int BotCommand::RunRoundsApart(const BotRun::Options& options, std::ostream& out, std::ostream& err) const {
    const auto started = std::chrono::steady_clock::now();
    BotRun::Progress progress{0, _rounds, 0, 0}, last;
    const std::vector<RoundJobs::Result> results = RoundJobs::Run(
        _rounds, Jobs(), [&](int round) { return PlayOneRound(options, round); },
        [&](int, const RoundJobs::Result& r) {
            // The callback keeps running totals for the progress lines only. The final sums are
            // made again from `results` below.
            ++progress.roundsDone;
            progress.gameSeconds += r.gameSeconds;
            progress.realSeconds = SecondsSince(started);
            ProgressLine(err, progress, last);
        });
    BotRun::Outcome outcome;
    for (const RoundJobs::Result& r : results) {
        // One failed round fails the run: its error is printed and no table follows, even if other
        // rounds were played.
        if (!r.error.empty()) {
            err << "axe-defence-sim: " << r.error << "\n";
            return 1;
        }
        outcome.rounds.push_back(r.round);
        outcome.frames += r.frames;
        outcome.gameSeconds += r.gameSeconds;
    }
    // Time on the clock for the whole batch, not the sum of the rounds' own times, so the factor
    // includes the gain from playing at once. Eight rounds of 300 game seconds done in 10 real
    // seconds show 240x.
    outcome.realSeconds = SecondsSince(started);
    if (_json)
        RoundTable::PrintJson(out, outcome.rounds);
    else
        RoundTable::Print(out, outcome.rounds);
    Summary(err, outcome);
    return 0;
}

int BotCommand::RunSweep(const Context& context, std::ostream& out, std::ostream& err) const {
    std::string text, error;
    std::vector<BalanceSheet> sets;
    if (!BalanceSheet::ReadFile(*_sweep, text, error) || !BalanceSheet::ParseSweep(text, *_sweep, sets, error)) {
        err << "axe-defence-sim: --sweep: " << error << "\n";
        return 2;
    }
    // The sweep's settings are filled in beside its records, since both the shard test and every
    // printed line need them.
    SweepRecords records;
    // The sheet by its file name alone, so shards run from different folders still match.
    records.sweep = {std::filesystem::path(*_sweep).filename().string(), static_cast<int>(sets.size()), _rounds, context.seed, _skill,
                     context.startAttack, _roundSeconds};
    // Every round of every set on its own from a new player's stocks and the seed plus its
    // number, so the sets compare fairly and any share of the rounds can be played anywhere.
    std::vector<SweepRecords::Record> cells;
    // Cells run set by set and then by round: two sets of two rounds give (1,1), (1,2), (2,1),
    // (2,2). This order fixes the job numbers used below.
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (int round = 1; round <= _rounds; ++round) {
            // Sets and rounds count from 1 in a record. The result stays empty until the jobs are
            // done.
            SweepRecords::Record record{static_cast<int>(i) + 1, round, sets[i].Summary(), {}};
            // Without --shard every cell is kept. With it, cells of other shares are dropped here,
            // before anything is played, and their numbers stay as in the whole sweep.
            if (!_shard || SweepRecords::InShard(records.sweep, record, _shard, _shards)) cells.push_back(std::move(record));
        }
    // Holds what all cells have in common. Each job copies it and adds its own set of values, so
    // no set's values reach another.
    BotRun::Options base;
    base.rounds = 1;
    base.seed = context.seed;
    base.skill = _skill;
    base.dt = context.dt;
    base.startAttack = context.startAttack;
    base.roundSeconds = _roundSeconds;
    const int total = static_cast<int>(cells.size());
    const auto started = std::chrono::steady_clock::now();
    BotRun::Progress progress{0, total, 0, 0}, last;
    const std::vector<RoundJobs::Result> results = RoundJobs::Run(
        total, Jobs(),
        [&](int job) {
            const SweepRecords::Record& cell = cells[static_cast<std::size_t>(job)];
            BotRun::Options options = base;
            // Records count sets from 1 and the vector from 0, hence the step down.
            options.config = sets[static_cast<std::size_t>(cell.set - 1)];
            // PlayOneRound counts from 0, so round 1 plays with the sweep's own seed. Round 3 of
            // every set shares one seed, which leaves the balance values as the difference between
            // them.
            return PlayOneRound(options, cell.round - 1);
        },
        [&](int, const RoundJobs::Result& r) {
            ++progress.roundsDone;
            progress.gameSeconds += r.gameSeconds;
            progress.realSeconds = SecondsSince(started);
            err << "sweep: ";
            ProgressLine(err, progress, last);
        });
    // Result and cell are paired by job number, so `cells` must keep its order and size from the
    // start of the jobs to here.
    for (int job = 0; job < total; ++job) {
        const RoundJobs::Result& r = results[static_cast<std::size_t>(job)];
        if (!r.error.empty()) {
            err << "axe-defence-sim: " << r.error << "\n";
            return 1;
        }
        cells[static_cast<std::size_t>(job)].result = r.round;
    }
    // A share ends with its raw lines, each carrying the sweep's settings beside the cell. The
    // table waits for --merge.
    if (_shard) {
        for (const SweepRecords::Record& cell : cells) out << SweepRecords::Line(records.sweep, cell) << "\n";
        return 0;
    }
    records.records = std::move(cells);
    return Tabulate(records, out, err);
}

int BotCommand::RunMerge(std::ostream& out, std::ostream& err) const {
    SweepRecords records;
    // All files are read into the same object, so their records add up. The first file that cannot
    // be taken in ends the merge.
    for (const std::string& file : _merge) {
        std::string error;
        if (!records.ReadFile(file, error)) {
            err << "axe-defence-sim: --merge: " << error << "\n";
            return 2;
        }
    }
    // Files can be read without error and still hold no record, which would leave nothing to
    // tabulate.
    if (records.records.empty()) {
        err << "axe-defence-sim: --merge: the files hold no sweep records\n";
        return 2;
    }
    return Tabulate(records, out, err);
}

int BotCommand::Tabulate(const SweepRecords& records, std::ostream& out, std::ostream& err) const {
    std::vector<RoundTable::SweepRow> rows;
    std::string error;
    // Rows turns the single records into one row per set or says why it cannot. Nothing has been
    // printed at that point.
    if (!records.Rows(rows, error)) {
        err << "axe-defence-sim: --merge: " << error << "\n";
        return 2;
    }
    // Printed before the chart is drawn, so a failing chart still leaves the table on the output.
    RoundTable::PrintSweep(out, rows, _json);
    if (!_chart) return 0;
    if (!SweepChart::Draw(rows, records.sweep.sheet, *_chart, error)) {
        err << "axe-defence-sim: --chart: " << error << "\n";
        return 1;
    }
    err << "sweep: chart of " << rows.size() << " sets written to " << *_chart << "\n";
    return 0;
}

int BotCommand::RunReplay(const Context& context, std::ostream& out, std::ostream& err) const {
    Replay replay;
    std::string error;
    if (!replay.Load(*_replay, error)) {
        err << "axe-defence-sim: --replay: " << error << "\n";
        return 2;
    }
    const BotRun::Playback playback = BotRun::PlayBack(replay, context.dataDir);
    char hash[32];
    // Padded to 16 hex digits, so hashes of different runs line up and compare as text.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(playback.finalHash));
    out << "replay: " << playback.frames << " frames, score " << playback.score << ", state " << hash << "\n";
    // Frame 0 can be a mismatch, so only a negative number means that none was found. A replay
    // that parted gives exit code 1.
    if (playback.firstMismatch >= 0) {
        out << "replay: parted from the recording at frame " << playback.firstMismatch << "\n";
        return 1;
    }
    out << "replay: ends in the recorded state\n";
    return 0;
}

}  // namespace Sources
