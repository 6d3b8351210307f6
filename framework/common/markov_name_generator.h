#pragma once
// New, pronounceable names from sample names with a letter-level Markov chain; never the same
// name twice until Reset().

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class MarkovNameGenerator {
public:
    /// The built-in samples: 220 given names.
    static const std::vector<std::string> NameSamples;

    /// Each sample may hold several names separated by ","; an order or minimum length below 2
    /// counts as 1.
    MarkovNameGenerator(const std::vector<std::string>& samples, int order, int minLength);

    /// A name not returned before, at least the minimum length long, first letter upper-case.
    /// The empty text, with a warning, when the samples cannot give a new one any more.
    std::string GetNextName();
    /// Forgets the names returned so far.
    void Reset() { m_used.clear(); }
    /// A random letter that followed `token` in the samples; '?' when none did.
    char GetLetter(std::string_view token) const;

    /// The next name of the default generator (built-in samples, order 1, minimum length 4).
    static std::string GetName();

private:
    std::string Capitalise(const std::string& name) const;

    std::unordered_map<std::string, std::vector<char>> m_chains;
    std::vector<std::string> m_samples;
    std::unordered_set<std::string> m_used;
    int m_order = 1;
    int m_minLength = 1;
};
