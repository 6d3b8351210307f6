/*
 * Builds names by walking letter chains learned from sample names. The constructor splits, trims
 * and upper-cases the samples and records which letters followed each run of m_order letters.
 * GetNextName takes a length and starting letters from a random sample, extends them through
 * GetLetter, and retries until the capitalised result is long enough and not yet in m_used.
 * Accepted names stay in m_used until Reset, so a given sample set can run dry.
 */
#include "framework/common/markov_name_generator.h"

#include <cctype>
#include <sstream>

#include "platform/app/debug.h"
#include "platform/app/random.h"

namespace {

// Enough tries to find the rare new name late in a long run, few enough to give up promptly
// once the samples are spent.
constexpr int kMaxAttempts = 20000;

std::string Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

const std::vector<std::string> MarkovNameGenerator::NameSamples = {
    "Aiden", "Jackson", "Mason", "Liam", "Jacob", "Jayden", "Ethan", "Noah", "Lucas", "Logan",
    "Caleb", "Caden", "Jack", "Ryan", "Connor", "Michael", "Elijah", "Brayden", "Benjamin", "Nicholas",
    "Alexander", "William", "Matthew", "James", "Landon", "Nathan", "Dylan", "Evan", "Luke", "Andrew",
    "Gabriel", "Gavin", "Joshua", "Owen", "Daniel", "Carter", "Tyler", "Cameron", "Christian", "Wyatt",
    "Henry", "Eli", "Joseph", "Max", "Isaac", "Samuel", "Anthony", "Grayson", "Zachary", "David",
    "Christopher", "John", "Isaiah", "Levi", "Jonathan", "Oliver", "Chase", "Cooper", "Tristan", "Colton",
    "Austin", "Colin", "Charlie", "Dominic", "Parker", "Hunter", "Thomas", "Alex", "Ian", "Jordan",
    "Cole", "Julian", "Aaron", "Carson", "Miles", "Blake", "Brody", "Adam", "Sebastian", "Adrian",
    "Nolan", "Sean", "Riley", "Bentley", "Xavier", "Hayden", "Jeremiah", "Jason", "Jake", "Asher",
    "Micah", "Jace", "Brandon", "Josiah", "Hudson", "Nathaniel", "Bryson", "Ryder", "Justin", "Bryce",
    "Sophia", "Emma", "Isabella", "Olivia", "Ava", "Lily", "Chloe", "Madison", "Emily", "Abigail",
    "Addison", "Mia", "Madelyn", "Ella", "Hailey", "Kaylee", "Avery", "Kaitlyn", "Delilah", "Aubrey",
    "Brooklyn", "Peyton", "Layla", "Hannah", "Charlotte", "Bella", "Natalie", "Sarah", "Grace", "Amelia",
    "Kylie", "Arianna", "Anna", "Elizabeth", "Sophie", "Claire", "Lila", "Aaliyah", "Gabriella", "Elise",
    "Lillian", "Samantha", "Makayla", "Audrey", "Alyssa", "Ellie", "Alexis", "Isabelle", "Savannah", "Evelyn",
    "Leah", "Keira", "Allison", "Maya", "Lucy", "Sydney", "Taylor", "Molly", "Lauren", "Harper",
    "Scarlett", "Brianna", "Victoria", "Liliana", "Aria", "Kayla", "Annabelle", "Gianna", "Kennedy", "Stella",
    "Reagan", "Julia", "Bailey", "Alexandra", "Jordyn", "Nora", "Carly", "Kimberly", "Morgan", "Jasmine",
    "Rachel", "Mackenzie", "Zoe", "Eva", "Paige", "Vanessa", "Naomi", "Piper", "Ruby", "Violet",
    "Alice", "Eleanor", "Hazel", "Ivy", "Iris", "Jade", "Josephine", "Lydia", "Margaret", "Miriam",
    "Nadia", "Olive", "Penelope", "Quinn", "Rose", "Sadie", "Tessa", "Vera", "Willow", "Yvonne",
    "Abel", "Barnaby", "Cyrus", "Desmond", "Edgar", "Felix", "Gideon", "Hector", "Ivan", "Jasper",
};

MarkovNameGenerator::MarkovNameGenerator(const std::vector<std::string>& samples, int order, int minLength)
    : m_order(order < 2 ? 1 : order), m_minLength(minLength < 2 ? 1 : minLength) {
    const auto tokenLength = static_cast<std::size_t>(m_order);
    for (const std::string& sample : samples) {
        std::stringstream pieces(sample);
        std::string piece;
        while (std::getline(pieces, piece, ',')) {
            std::string name = Trim(piece);
            for (char& c : name) c = Upper(c);
            // A kept sample has at least one letter beyond the token, so it adds at least one
            // chain entry and leaves GetNextName a non-empty range of start positions.
            if (name.size() >= tokenLength + 1) m_samples.push_back(std::move(name));
        }
    }
    for (const std::string& sample : m_samples) {
        // Stops while a following letter still exists. With order 1, "ANNA" records A to N, N to N
        // and N to A; the final A adds nothing.
        for (std::size_t i = 0; i + tokenLength < sample.size(); ++i) {
            // Followers are stored with repeats, so a uniform pick in GetLetter favours letters in
            // proportion to how often they followed the token.
            m_chains[sample.substr(i, tokenLength)].push_back(sample[i + tokenLength]);
        }
    }
}

char MarkovNameGenerator::GetLetter(std::string_view token) const {
    auto found = m_chains.find(std::string(token));
    if (found == m_chains.end() || found->second.empty()) return '?';
    const auto& letters = found->second;
    return letters[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(letters.size())))];
}

// Expects upper-case input, as the constructor leaves it: the first letter of a name is kept and
// the rest are lowered. "MARY ANN" becomes "Mary Ann".
std::string MarkovNameGenerator::Capitalise(const std::string& name) const {
    if (name.find(' ') == std::string::npos) {
        std::string result = name;
        for (std::size_t i = 1; i < result.size(); ++i) result[i] = Lower(result[i]);
        return result;
    }
    std::string result;
    std::stringstream words(name);
    std::string word;
    // Extraction skips runs of whitespace, so leading, trailing and doubled spaces vanish and the
    // result can be shorter than the input.
    while (words >> word) {
        if (!result.empty()) result += ' ';
        if (word.size() == 1) {
            result += Upper(word[0]);
            continue;
        }
        result += word[0];
        for (std::size_t i = 1; i < word.size(); ++i) result += Lower(word[i]);
    }
    return result;
}

std::string MarkovNameGenerator::GetNextName() {
    if (m_samples.empty()) {
        platform::Debug::LogWarning("MarkovNameGenerator: no sample is long enough to make names from");
        return {};
    }
    const auto order = static_cast<std::size_t>(m_order);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string& sample =
            m_samples[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(m_samples.size())))];
        const std::size_t n = sample.size();
        // The start stays below n - order, so the first token is one that has a recorded follower.
        // For "ANNA" with order 1 it is 0, 1 or 2.
        const auto start = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(n - order)));
        std::string name = sample.substr(start, order);
        while (name.size() < n) {
            // Only the last m_order letters choose the next one, so the walk can cross from one
            // sample's spelling into another's.
            char next = GetLetter(std::string_view(name).substr(name.size() - order));
            // A token seen only at the end of samples has no follower. The shorter name is kept,
            // and the length test below decides whether it counts.
            if (next == '?') break;
            name += next;
        }
        name = Capitalise(name);
        // Both tests need the capitalised form: capitalising may shorten the name, and m_used
        // stores names in that form. A rejected name uses up one attempt.
        if (name.size() < static_cast<std::size_t>(m_minLength) || m_used.contains(name)) continue;
        m_used.insert(name);
        return name;
    }
    platform::Debug::LogWarning("MarkovNameGenerator: no new name after " + std::to_string(kMaxAttempts) +
                                " attempts; call Reset() to allow repeats");
    return {};
}

std::string MarkovNameGenerator::GetName() {
    // Built on the first call and shared by all callers, so a name given to one is not given to
    // another. NameSamples must already be initialised by then, which rules out calls from other
    // files' static initialisers.
    static MarkovNameGenerator generator(NameSamples, 1, 4);
    return generator.GetNextName();
}
