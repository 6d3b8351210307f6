#pragma once
// The preference store: string values by key in one JSON file, replaced atomically on Save.

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

class PlayerPrefs {
public:
    /// Loads `<dataDir>/prefs.json` (creating the folder when needed); an empty dir means
    /// Application::persistentDataPath(). Drops unsaved values of an earlier Open. A file that
    /// cannot be parsed, nests too deeply or is larger than 8 MiB is moved aside to
    /// `prefs.json.corrupt-<UTC time>` with a warning, and the store starts empty; anything else
    /// in the file's place (a directory, a FIFO, a device) is left alone with an error line, and
    /// saves fail while it is there. Removes what writes of dead processes left in the folder. Hosts call it at start; any other call opens
    /// the default folder lazily.
    static void Open(const std::string& dataDir = {});
    /// The same store over `fileText` instead of a folder: the text is parsed as a file would be
    /// (a bad one gives empty preferences and a warning), and Save keeps its text in SavedText.
    /// What fuzzing and benchmarks use, so a run pays for no disk.
    static void OpenInMemory(std::string fileText);
    /// The text of the latest Save of an in-memory store; empty before it.
    static const std::string& SavedText();
    /// Forgets every value, the folder and the write seam without saving; the next call opens lazily again.
    static void Close();
    /// The file Save writes; empty until opened.
    static std::string FilePath();

    /// The stored text, or `defaultValue` when the key is absent.
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    /// The stored value read as a whole integer; `defaultValue` when absent or not an integer.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    /// The stored value read as a float; `defaultValue` when absent or not a number.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Stored as the shortest text that reads back as the same float.
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes every value to disk: a temporary file, flushed, renamed over the old one. False, with an
    /// error line, when that fails; the old file is then left whole and the values stay in memory.
    static bool Save();

    /// True when the latest Save since Open failed, so the file is older than the values in memory.
    static bool LastSaveFailed();

    /// Makes the next writes fail after `bytes` bytes of the temporary file (nullopt: never).
    static void FailWritesAfterForTests(std::optional<std::size_t> bytes);
    /// Makes the flush of the temporary file fail with EIO while set.
    static void FailSyncForTests(bool fail);
};

}  // namespace platform
