#pragma once
#include <string>
#include <string_view>

namespace platform {

// Int, float and string values by key, kept in one file of the private directory. A change is written
// at the end of the frame it happened in (EndOfFrame) and at pause and quit (Save); reads never touch
// the disk after the first load. Each write keeps the previous file as prefs.json.bak. A missing file
// starts empty; an unreadable one is moved aside and the backup, else the defaults, is used. Main
// thread only.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes now if anything changed; false when the write failed (logged; the values stay in memory).
    // The file is replaced at once; Storage::FlushNow() then makes it durable.
    static bool Save();
    // Called once a frame: writes if anything changed. After a failed write it waits for the next
    // change (or Save) instead of retrying every frame.
    static void EndOfFrame();
    // True from a write that failed until the next one that works (the save banner shows meanwhile).
    static bool SavesFailing();

    // Reads the file again, dropping unsaved changes. The first use loads it by itself.
    static void Load();
    // The values in memory from the text of a prefs file (what Load does after reading it); false,
    // with `why` set and nothing in memory, when the text is not a prefs file. Bad entries are skipped.
    static bool LoadText(std::string_view text, std::string* why = nullptr);
    // The file text of the values in memory (what Save writes).
    static std::string Text();
    // Forgets everything in memory and loads afresh on the next use (tests, a new data directory).
    static void Unload();

    static constexpr std::string_view kFileName = "prefs.json";
};

}  // namespace platform
