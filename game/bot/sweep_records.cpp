/*
 * Writes sweep rounds as JSON lines and joins such lines back into table rows. Line puts the
 * sweep's settings beside the round's result; Read parses lines, checks them against the settings
 * already taken and adds to `records`, and ReadFile feeds it from disk. Rows comes last, after all
 * the inputs have been read, because it demands exactly one record for each set and round.
 */
#include "game/bot/sweep_records.h"

#include <algorithm>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/io/file_text.h"

namespace Sources {
namespace {

// A shard of a large sweep: some hundred bytes a round.
constexpr platform::FileCap kRecordsCap{256u << 20, "a sweep's records"};

// These are the keys under "killed", both written and read. Renaming one makes lines written
// earlier fail in Read, which requires each key.
constexpr const char* kKinds[4] = {"spider_little", "spider_big", "insect_little", "insect_big"};

}  // namespace

bool SweepRecords::InShard(const Sweep& sweep, const Record& record, int shard, int shards) {
    // Counts rounds from 0, set after set: with 4 rounds per set, set 2 round 3 is 1 * 4 + 2 = 6.
    // Among 3 shards 6 % 3 = 0, so it goes to shard 1. The cast comes before the product to keep
    // it from overflowing int. `shards` is a divisor and must be at least 1.
    const long long index = static_cast<long long>(record.set - 1) * sweep.rounds + (record.round - 1);
    return index % shards == shard - 1;
}

std::string SweepRecords::Line(const Sweep& sweep, const Record& record) {
    nlohmann::ordered_json j;
    j["sheet"] = sweep.sheet;
    j["sets"] = sweep.sets;
    j["rounds"] = sweep.rounds;
    j["seed"] = sweep.seed;
    j["skill"] = sweep.skill;
    j["start_attack"] = sweep.startAttack;
    j["round_seconds"] = sweep.roundSeconds;
    j["set"] = record.set;
    j["round"] = record.round;
    j["values"] = record.values;
    const RoundResult& r = record.result;
    j["score"] = r.score;
    j["attack"] = r.attack;
    j["wave"] = r.wave;
    j["landing"] = r.landing;
    // Exact, so the merged table is the one a single run prints.
    j["game_seconds"] = r.seconds;
    j["barricades"] = r.barricades;
    j["annihilations"] = r.annihilations;
    for (int k = 0; k < 4; ++k) j["killed"][kKinds[k]] = r.killed[k];
    return j.dump();
}

bool SweepRecords::ReadFile(const std::filesystem::path& path, std::string& error) {
    std::string text, problem;
    if (platform::FileText::Read(path, kRecordsCap, text, problem) != platform::FileText::Result::Read) {
        error = path.string() + ": " + problem;
        return false;
    }
    return Read(text, path.string(), error);
}

bool SweepRecords::Read(std::string_view text, std::string_view name, std::string& error) {
    std::size_t at = 0;
    for (int line = 1; at < text.size(); ++line) {
        // Without a final newline find returns npos, and min turns that into the end of the text,
        // so the last line still counts.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view row = text.substr(at, end - at);
        at = end + 1;
        // A blank line is skipped, yet the loop still counts it, so line numbers in errors match
        // the file.
        if (row.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const std::string where = std::string(name) + ":" + std::to_string(line) + ": ";
        // With exceptions switched off here, broken JSON yields a discarded value. That is not an
        // object, so it ends in the same error as a missing key or a wrong type.
        const nlohmann::json j = nlohmann::json::parse(row, nullptr, false);
        Sweep s;
        Record r;
        try {
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            s.sheet = j.at("sheet").get<std::string>();
            s.sets = j.at("sets").get<int>();
            s.rounds = j.at("rounds").get<int>();
            s.seed = j.at("seed").get<std::uint32_t>();
            s.skill = j.at("skill").get<float>();
            s.startAttack = j.at("start_attack").get<int>();
            s.roundSeconds = j.at("round_seconds").get<double>();
            r.set = j.at("set").get<int>();
            r.round = j.at("round").get<int>();
            r.values = j.at("values").get<std::string>();
            r.result.score = j.at("score").get<int>();
            r.result.attack = j.at("attack").get<int>();
            r.result.wave = j.at("wave").get<int>();
            r.result.landing = j.at("landing").get<int>();
            r.result.seconds = j.at("game_seconds").get<double>();
            r.result.barricades = j.at("barricades").get<int>();
            r.result.annihilations = j.at("annihilations").get<int>();
            for (int k = 0; k < 4; ++k) r.result.killed[k] = j.at("killed").at(kKinds[k]).get<int>();
        } catch (const std::exception&) {
            error = where + "not a sweep record this program wrote";
            return false;
        }
        // Rows relies on this check: it looks only at sets and rounds from 1 up to the sweep's
        // counts, so a record outside them would be dropped unnoticed.
        if (s.sets < 1 || s.rounds < 1 || r.set < 1 || r.set > s.sets || r.round < 1 || r.round > s.rounds) {
            error = where + "set or round out of the sweep's range";
            return false;
        }
        // The first record sets the sweep, and later ones must equal it in each field. Comparing
        // the floating-point settings exactly works because the JSON library writes them so that
        // they read back to the same value.
        if (_haveSweep && !(s == sweep)) {
            error = where + "a record of another sweep (sheet, sets, rounds, seed, skill, start attack or round cap differ)";
            return false;
        }
        sweep = s;
        _haveSweep = true;
        records.push_back(std::move(r));
    }
    return true;
}

bool SweepRecords::Rows(std::vector<RoundTable::SweepRow>& rows, std::string& error) const {
    // Holds pointers into `records`, which stays unchanged during this const call. The key pair
    // finds repeats and lets records arrive in any order.
    std::map<std::pair<int, int>, const Record*> cells;
    for (const Record& r : records)
        if (!cells.emplace(std::make_pair(r.set, r.round), &r).second) {
            error = "set " + std::to_string(r.set) + " round " + std::to_string(r.round) + " was read twice";
            return false;
        }
    // Sized first so that set 1 lands in row 0. A repeat found above leaves `rows` untouched,
    // while a gap found below leaves it partly filled.
    rows.assign(static_cast<std::size_t>(sweep.sets), {});
    for (int set = 1; set <= sweep.sets; ++set)
        for (int round = 1; round <= sweep.rounds; ++round) {
            auto it = cells.find({set, round});
            if (it == cells.end()) {
                error = "set " + std::to_string(set) + " round " + std::to_string(round) + " is missing";
                return false;
            }
            RoundTable::SweepRow& row = rows[static_cast<std::size_t>(set - 1)];
            // Set again for each round, so the label of the set's last round is the one that
            // stays.
            row.label = it->second->values;
            row.rounds.push_back(it->second->result);
        }
    return true;
}

}  // namespace Sources
