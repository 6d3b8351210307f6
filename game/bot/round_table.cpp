/*
 * Turns finished round results into text, either padded columns or one JSON object per line, and
 * reduces them to totals or to means per set. Print and PrintJson write the rounds in order and
 * close with the result of Total, using Line and ToJson for the form; PrintSweep goes through
 * Summarize, which feeds MeanSpread one column of numbers at a time. No state is kept between
 * calls.
 */
#include "game/bot/round_table.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include <nlohmann/json.hpp>

namespace Sources {
namespace {

// A name's position is its index into RoundResult::killed, so this order has to follow the
// numbering of the robot kinds.
constexpr const char* kKinds[4] = {"spider_little", "spider_big", "insect_little", "insect_big"};

// The widths match the header text in Print, so a column changed here has to change there too. A
// line longer than the buffer is cut short by snprintf, not written past its end.
std::string Line(const std::string& label, const RoundResult& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%-6s %7d %7d %5d %8d %10.1f %11d %14d %14d %11d %14d %11d", label.c_str(), r.score, r.attack, r.wave,
                  r.landing, r.seconds, r.barricades, r.annihilations, r.killed[0], r.killed[1], r.killed[2], r.killed[3]);
    return buf;
}

nlohmann::ordered_json ToJson(const RoundResult& r) {
    nlohmann::ordered_json j;
    j["score"] = r.score;
    j["attack"] = r.attack;
    j["wave"] = r.wave;
    j["landing"] = r.landing;
    // Rounded to the millisecond for reading: 12.34567 becomes 12346 / 1000 = 12.346.
    j["game_seconds"] = std::round(r.seconds * 1000.0) / 1000.0;
    j["barricades"] = r.barricades;
    j["annihilations"] = r.annihilations;
    nlohmann::ordered_json killed;
    for (int k = 0; k < 4; ++k) killed[kKinds[k]] = r.killed[k];
    j["killed"] = killed;
    return j;
}

// The sum of squares is divided by the count, not by the count less one. The values 2 and 4 give
// mean 3 and spread sqrt((1 + 1) / 2) = 1, and a single value gives spread 0.
void MeanSpread(const std::vector<double>& v, double& mean, double& spread) {
    mean = spread = 0;
    // No values leave both at 0 and avoid a division by zero.
    if (v.empty()) return;
    for (double x : v) mean += x;
    mean /= double(v.size());
    for (double x : v) spread += (x - mean) * (x - mean);
    spread = std::sqrt(spread / double(v.size()));
}

}  // namespace

RoundTable::SetSummary RoundTable::Summarize(const SweepRow& row) {
    std::vector<double> scores, attacks, seconds;
    for (const RoundResult& r : row.rounds) {
        scores.push_back(r.score);
        attacks.push_back(r.attack);
        seconds.push_back(r.seconds);
    }
    SetSummary s;
    MeanSpread(scores, s.scoreMean, s.scoreSpread);
    MeanSpread(attacks, s.attackMean, s.attackSpread);
    MeanSpread(seconds, s.secondsMean, s.secondsSpread);
    return s;
}

RoundResult RoundTable::Total(const std::vector<RoundResult>& rounds) {
    RoundResult total;
    for (const RoundResult& r : rounds) {
        total.score += r.score;
        // Tuples compare from the left, so attack 3 wave 1 beats attack 2 wave 9. The three fields
        // move together; taking each maximum alone would give attack 3 wave 9, which no round
        // reached.
        if (std::tie(r.attack, r.wave, r.landing) > std::tie(total.attack, total.wave, total.landing)) {
            total.attack = r.attack;
            total.wave = r.wave;
            total.landing = r.landing;
        }
        total.seconds += r.seconds;
        total.barricades += r.barricades;
        total.annihilations += r.annihilations;
        for (int k = 0; k < 4; ++k) total.killed[k] += r.killed[k];
    }
    return total;
}

void RoundTable::Print(std::ostream& out, const std::vector<RoundResult>& rounds) {
    out << "round    score  attack  wave  landing  game_time  barricades  annihilations  spider_little  spider_big  insect_little  insect_big\n";
    for (std::size_t i = 0; i < rounds.size(); ++i) out << Line(std::to_string(i + 1), rounds[i]) << "\n";
    out << Line("total", Total(rounds)) << "\n";
}

void RoundTable::PrintJson(std::ostream& out, const std::vector<RoundResult>& rounds) {
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        nlohmann::ordered_json j;
        j["round"] = i + 1;
        // Merged in after "round", which therefore stays the first key of the line.
        j.update(ToJson(rounds[i]));
        out << j.dump() << "\n";
    }
    nlohmann::ordered_json j;
    j["round"] = "total";
    j.update(ToJson(Total(rounds)));
    out << j.dump() << "\n";
}

void RoundTable::PrintSweep(std::ostream& out, const std::vector<SweepRow>& rows, bool json) {
    if (!json) out << "set  rounds  score_mean  score_spread  attack_mean  attack_spread  seconds_mean  seconds_spread  values\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SetSummary summary = Summarize(rows[i]);
        const double sm = summary.scoreMean, ss = summary.scoreSpread, am = summary.attackMean, as = summary.attackSpread,
                     tm = summary.secondsMean, ts = summary.secondsSpread;
        if (json) {
            nlohmann::ordered_json j;
            j["set"] = i + 1;
            j["values"] = rows[i].label;
            j["rounds"] = rows[i].rounds.size();
            j["score_mean"] = sm;
            j["score_spread"] = ss;
            j["attack_mean"] = am;
            j["attack_spread"] = as;
            j["seconds_mean"] = tm;
            j["seconds_spread"] = ts;
            out << j.dump() << "\n";
            continue;
        }
        char buf[200];
        std::snprintf(buf, sizeof buf, "%-4zu %6zu %11.2f %13.2f %12.2f %14.2f %13.1f %15.1f  ", i + 1, rows[i].rounds.size(), sm, ss, am, as,
                      tm, ts);
        // The label has no fixed length, so it comes last and stays out of the fixed buffer.
        out << buf << rows[i].label << "\n";
    }
}

}  // namespace Sources
